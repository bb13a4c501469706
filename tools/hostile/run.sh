#!/usr/bin/env bash
# Builds and runs the plug-in's hostile-conditions tests, each within a time bound:
#   1. Release build: the bad-host-input tables and the real-time safety test, then the
#      Ardour end-to-end test on build/Quellarn.so;
#   2. build-tsan: the three-thread stress test under ThreadSanitizer;
#   3. build-fuzz (clang, ASan + UBSan): the libFuzzer targets replay the regression
#      corpus in tests/hostile/fuzz/corpus, then fuzz side by side with their dictionaries.
# Prints the figures: allocations counted, seconds of stress, executions and executions
# per second per fuzz target.
# QUELLARN_FUZZ_SECONDS (default 60) and QUELLARN_STRESS_SECONDS (default 5) set the bounds;
# QUELLARN_FUZZ_WORKERS (default 1) runs that many fuzzing processes per target.
# "run.sh fuzz" runs the fuzz section alone (a long campaign, see the README).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"

jobs="$(nproc)"
fuzz_seconds="${QUELLARN_FUZZ_SECONDS:-60}"
fuzz_workers="${QUELLARN_FUZZ_WORKERS:-1}"
only_fuzz=0
[ "${1:-}" = "fuzz" ] && only_fuzz=1
stress_seconds="${QUELLARN_STRESS_SECONDS:-5}"
started="$(date +%s)"
figures=()

bash tools/hostile/install.sh

section() { echo; echo "=== $* ($(( $(date +%s) - started )) s)"; }

if [ "$only_fuzz" -eq 0 ]; then
    section "Release build: bad host input and real-time safety"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build build -j"$jobs"
    build/tests/hostile/QuellarnHostileTests --gtest_brief=1
    HOME="$root/build/test-home" build/tests/hostile/QuellarnHostileHostTests --gtest_brief=1
    build/tests/hostile/QuellarnRealtimeTests | tee build/hostile-realtime.log
    figures+=("$(grep -h '\[ figures  \]' build/hostile-realtime.log | sed 's/^\[ figures  \] /real-time: /')")

    section "Ardour end to end"
    ardour_status=0
    bash tests/hostile/ardour/run-ardour-test.sh build/Quellarn.so build/hostile-ardour || ardour_status=$?
    case "$ardour_status" in
        0)  figures+=("ardour: passed") ;;
        77) figures+=("ardour: part SKIPPED (see above)") ;;
        *)  echo "FAIL: Ardour end to end"; exit 1 ;;
    esac

    section "ThreadSanitizer: stress for $stress_seconds s"
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLARN_SANITIZE_THREAD=ON > /dev/null
    cmake --build build-tsan -j"$jobs" --target QuellarnStressTest
    TSAN_OPTIONS="halt_on_error=1 abort_on_error=1 second_deadlock_stack=1" \
        timeout $(( stress_seconds + 120 )) build-tsan/tests/hostile/QuellarnStressTest "$stress_seconds" | tee build-tsan/stress.log
    figures+=("$(grep -h '\[ figures  \]' build-tsan/stress.log | sed 's/^\[ figures  \] /tsan /')")
fi

section "libFuzzer: the regression corpus, then $fuzz_seconds s per target ($fuzz_workers worker(s) each)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLARN_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
targets=(FuzzStateChunk FuzzPresetFile FuzzProcessBlock)
cmake --build build-fuzz -j"$jobs" --target QuellarnFuzzSeeds "${targets[@]/#/Quellarn}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
regression="$root/tests/hostile/fuzz/corpus"
declare -A seeds=([FuzzStateChunk]=state [FuzzPresetFile]=preset [FuzzProcessBlock]=block)
declare -A dictionary=([FuzzStateChunk]=chunk.dict [FuzzPresetFile]=preset.dict [FuzzProcessBlock]=)

fuzz="$root/build-fuzz/hostile-fuzz"
rm -rf "$fuzz"
mkdir -p "$fuzz"
(cd "$fuzz" && "$root/build-fuzz/tests/hostile/QuellarnFuzzSeeds" seeds)

# Every input that ever stopped a target, run once under the sanitizers: a fault that was
# fixed stays fixed without waiting for the fuzzer to find it again.
fuzz_failed=0
for target in "${targets[@]}"; do
    mkdir -p "$fuzz/$target"
    status=0
    ( cd "$fuzz/$target" && timeout 600 "$root/build-fuzz/tests/hostile/Quellarn$target" -rss_limit_mb=4096 \
          "$regression/$target"/* > replay.log 2>&1 ) || status=$?
    replayed="$(grep -c '^Executed ' "$fuzz/$target/replay.log" || true)"
    figures+=("regression $target: $replayed inputs replayed")
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $target stopped on its regression corpus (exit $status)"
        grep -h -B2 -A30 'ERROR\|SUMMARY\|property violated\|runtime error' "$fuzz/$target/replay.log" | head -n 60 || true
        fuzz_failed=1
    fi
done

pids=()
# New inputs go to the first corpus folder; the regression corpus and the seeds are only read.
for target in "${targets[@]}"; do
    mkdir -p "$fuzz/$target/corpus" "$fuzz/$target/artifacts"
    options=(-max_total_time="$fuzz_seconds" -timeout=20 -rss_limit_mb=4096 -max_len=131072
             -print_final_stats=1 -artifact_prefix=artifacts/)
    [ -n "${dictionary[$target]}" ] && options+=(-dict="$root/tests/hostile/fuzz/${dictionary[$target]}")
    [ "$fuzz_workers" -gt 1 ] && options+=(-fork="$fuzz_workers")
    ( cd "$fuzz/$target" && timeout $(( fuzz_seconds + 300 )) "$root/build-fuzz/tests/hostile/Quellarn$target" \
            "${options[@]}" corpus "$regression/$target" "$fuzz/seeds/${seeds[$target]}" > run.log 2>&1 ) &
    pids+=($!)
done

for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    status=0
    wait "${pids[$i]}" || status=$?
    # One process prints its final count; with several workers the last status line
    # ("#N ...") holds the total.
    executions="$(grep -h 'stat::number_of_executed_units' "$fuzz/$target/run.log" | awk '{ print $2 }' | tail -n 1 || true)"
    [ -z "$executions" ] && executions="$(grep -ho '^#[0-9]*' "$fuzz/$target/run.log" | tr -d '#' | tail -n 1 || true)"
    executions="${executions:-0}"
    figures+=("fuzz $target: $executions executions in $fuzz_seconds s, $(( executions / fuzz_seconds )) per second ($fuzz_workers worker(s))")
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $target (exit $status); the input is in $fuzz/$target/artifacts"
        grep -h -A30 'ERROR\|SUMMARY\|property violated\|runtime error' "$fuzz/$target/run.log" | head -n 60 || true
        fuzz_failed=1
    fi
done

section "Figures"
printf '%s\n' "${figures[@]}"
echo "tools/hostile/run.sh took $(( $(date +%s) - started )) s"
exit "$fuzz_failed"
