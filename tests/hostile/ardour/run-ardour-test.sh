#!/usr/bin/env bash
# End to end in a real host: headless Ardour scans the built plug-in, records a take on
# its dummy backend, runs it through Quellarn in several settings, renders each with
# ardour7-export, and saves, reopens and re-saves the session to prove the state chunk.
# Usage: run-ardour-test.sh PLUGIN.so WORK_DIR. Exits 77 when Ardour is not installed.
set -euo pipefail

plugin="$(realpath "$1")"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
tempo=96

if ! command -v ardour7-lua > /dev/null || ! command -v ardour7-export > /dev/null; then
    echo "SKIP: Ardour 7 is not installed (tools/hostile/install.sh installs it)"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/renders"
work="$(realpath "$work")"

# Ardour's configuration and caches, and the plug-in's own settings and presets, live
# in a home of their own, so the run neither sees nor changes the user's.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"

export QUELLARN_LXVST_DIR="$(dirname "$plugin")"
export QUELLARN_SESSION_DIR="$work/session"
export LXVST_PATH="$QUELLARN_LXVST_DIR"

quiet() { grep -v -E 'MIDI buffer of size|queue call-slot|Butler drops pool trash|Falling back to Reasonable Synth' || true; }

# Headless Ardour only reads its plug-in cache, and takes an entry only when it is
# strictly newer than the plug-in file, to the second: scan after the file's second.
while [ "$(date +%s)" -le "$(stat -c %Y "$plugin")" ]; do sleep 0.2; done
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -f -q "$plugin"
cache="$(grep -l -F "binary=\"$plugin\"" "$XDG_CACHE_HOME"/ardour7/vst/*.v2i 2>/dev/null | head -n 1 || true)"
[ -n "$cache" ] || { echo "FAIL: the scanner wrote no cache entry for $plugin"; exit 1; }
[ "$(stat -c %Y "$cache")" -gt "$(stat -c %Y "$plugin")" ] || { echo "FAIL: the cache entry is not newer than the plug-in"; exit 1; }

echo "== session: record a take, snapshots of the settings"
timeout 300 ardour7-lua "$here/make-session.lua" 2>&1 | quiet | tee "$work/session.log"
grep -q '^session done' "$work/session.log" || { echo "FAIL: the session script did not finish"; exit 1; }

echo "== renders with ardour7-export"
for snapshot in input dry bypass metalizer reducer pattern; do
    timeout 300 ardour7-export -b float -o "$work/renders/$snapshot.wav" "$QUELLARN_SESSION_DIR" "$snapshot" 2>&1 | quiet > "$work/export-$snapshot.log"
    [ -s "$work/renders/$snapshot.wav" ] || { cat "$work/export-$snapshot.log"; echo "FAIL: no render of $snapshot"; exit 1; }
done
python3 "$here/check.py" renders "$work/renders" "$tempo"
capture=("$QUELLARN_SESSION_DIR"/interchange/*/audiofiles/*Capture*%L.wav)
python3 "$here/check.py" capture "${capture[0]}" "${capture[0]/\%L/%R}" "$work/renders/input.wav"

echo "== state: save, reopen, read back, save again"
status=0
python3 "$here/check.py" chunk-inject "$QUELLARN_SESSION_DIR/state.ardour" "$QUELLARN_SESSION_DIR/injected.ardour" || status=$?
if [ "$status" -eq 77 ]; then
    exit 77
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
QUELLARN_SNAPSHOT_IN=injected QUELLARN_SNAPSHOT_OUT=resaved \
    timeout 300 ardour7-lua "$here/reopen-session.lua" 2>&1 | quiet > "$work/reopen.log"
grep -q '^reopen done' "$work/reopen.log" || { cat "$work/reopen.log"; echo "FAIL: the reopen script did not finish"; exit 1; }
python3 "$here/check.py" chunk-verify "$QUELLARN_SESSION_DIR/resaved.ardour" "$work/reopen.log"

echo "Ardour end to end: passed"
