#!/usr/bin/env python3
"""Checks of the Ardour end-to-end run: the rendered files, and the plug-in state chunk
that Ardour keeps in its session files.

  check.py renders DIR TEMPO          compares DIR/{input,dry,bypass,...}.wav
  check.py capture LEFT RIGHT INPUT   the output recorded while Ardour bypassed Quellarn
                                      against the input render
  check.py chunk-inject IN OUT        checks the chunk in session file IN, writes OUT
                                      with a chunk of other values and learned controllers
  check.py chunk-verify FILE PARAMS   checks the chunk Ardour saved after the reopen and
                                      the parameters it read back (PARAMS: its printout)
"""

import array
import base64
import math
import re
import struct
import sys

SKIP = 77
CHUNK_MAGIC = 0x21324356
SAMPLE_RATE = 44100


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


# ---------------------------------------------------------------------------
# Rendered files

def read_float_wav(path, channels=2):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        fail(path + " is not a WAV file")
    fmt, samples, i = None, None, 12
    while i + 8 <= len(data):
        chunk_id = data[i:i + 4]
        size = struct.unpack("<I", data[i + 4:i + 8])[0]
        if chunk_id == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[i + 8:i + 24])
        elif chunk_id == b"data":
            samples = array.array("f")
            samples.frombytes(data[i + 8:i + 8 + size])
        i += 8 + size + (size & 1)
    if fmt is None or samples is None:
        fail(path + " has no format or no data")
    if fmt[0] != 3 or fmt[1] != channels or fmt[2] != SAMPLE_RATE or fmt[5] != 32:
        fail("%s is not 32-bit float with %d channels at 44100 Hz: %s" % (path, channels, fmt))
    return samples


def rms(values):
    return math.sqrt(sum(v * v for v in values) / max(1, len(values)))


def difference(a, b, begin, end, lag=0):
    """RMS of a[frame + lag] - b[frame] over frames begin..end, both channels."""
    return rms([a[i + 2 * lag] - b[i] for i in range(2 * begin, 2 * end)])


# Separate ardour7-export runs of one take can start a few samples apart (seen once under
# load: 16 samples), so renders are compared at the best lag within this many frames.
MAX_LAG = 64


def best_lag(a, b, begin, end):
    return min(range(-MAX_LAG, MAX_LAG + 1), key=lambda lag: difference(a, b, begin, end, lag))


def check_renders(folder, tempo):
    names = ["input", "dry", "bypass", "metalizer", "reducer", "pattern"]
    renders = {n: read_float_wav("%s/%s.wav" % (folder, n)) for n in names}
    frames = len(renders["input"]) // 2

    for name, samples in renders.items():
        if len(samples) != 2 * frames:
            fail("%s.wav has %d samples, the input %d" % (name, len(samples), 2 * frames))
        if not all(math.isfinite(v) for v in samples):
            fail(name + ".wav holds samples that are not finite")

    source = renders["input"]
    level = rms(source)
    print("input: %d frames, rms %.4f" % (frames, level))
    if level < 0.01 or frames < 20000:
        fail("the input render is silent or short")

    # Past the take's fade-in, clear of the ends for any lag.
    window = (2000, 6000)
    whole = (MAX_LAG, frames - MAX_LAG)

    for name, limit in (("dry", 1e-5), ("bypass", 1e-6)):
        lag = best_lag(source, renders[name], *window)
        d = difference(source, renders[name], *whole, lag) / level
        print("%s vs input: relative rms difference %.3g (at a lag of %d frames)" % (name, d, lag))
        if d > limit:
            fail(name + " does not leave the input unchanged")

    for name in ("metalizer", "reducer"):
        d = min(difference(source, renders[name], *window, lag) for lag in range(-MAX_LAG, MAX_LAG + 1)) / level
        print("%s vs input: relative rms difference at least %.3g at any lag" % (name, d))
        if d < 0.01:
            fail("the wet " + name + " is not measurably different from the input")

    # Sixteenth-note steps at the session's tempo: even steps dry, so the input exactly,
    # odd steps the wet reducer, measurably different from the input at any lag. The
    # middle of each step keeps the check clear of the step edges; at another tempo the
    # steps would drift across them within a few steps.
    step = SAMPLE_RATE * 60.0 / tempo / 4.0
    middle = lambda k: (int(k * step + 0.2 * step), int(k * step + 0.8 * step))
    pattern = renders["pattern"]
    lag = best_lag(source, pattern, *middle(2))
    checked = 0
    k = 1
    while (k + 1) * step + MAX_LAG <= frames:
        if k % 2 == 0:
            d = difference(source, pattern, *middle(k), lag) / level
            wrong = d > 1e-4
        else:
            d = min(difference(source, pattern, *middle(k), other) for other in range(-MAX_LAG, MAX_LAG + 1)) / level
            wrong = d < 0.01
        if wrong:
            fail("pattern step %d (frames %d..%d) is %s: relative rms difference %.3g from the input"
                 % ((k,) + middle(k) + ("not dry" if k % 2 == 0 else "not wet", d)))
        checked += 1
        k += 1
    print("pattern: %d steps of %.3f frames follow the tempo %g (lag %d)" % (checked, step, tempo, lag))
    if checked < 8:
        fail("the take is too short for the pattern check")


def check_capture(left_path, right_path, input_path):
    """The take recorded from the track's output while Ardour bypassed the plug-in,
    against the input render: the same audio, at the recording's own latency."""
    left, right = read_float_wav(left_path, 1), read_float_wav(right_path, 1)
    source = read_float_wav(input_path)
    captured = array.array("f", [0.0] * (2 * len(left)))
    captured[0::2], captured[1::2] = left, right[:len(left)]
    frames = min(len(left), len(source) // 2)
    if frames < 30000:
        fail("the bypassed capture holds only %d frames" % frames)

    # The recording starts wherever Ardour's capture alignment put it.
    search = 4096
    window = (search + 8000, search + 10000)
    lag = min(range(-search, search + 1),
              key=lambda l: difference(source, captured, window[0], window[1], l))
    begin, end = search + 4000, frames - search
    d = difference(source, captured, begin, end, lag) / rms(source[2 * begin:2 * end])
    print("bypassed capture vs input: relative rms difference %.3g (at a lag of %d frames, %d frames)"
          % (d, lag, end - begin))
    if d > 1e-5:
        fail("with Ardour's bypass on, the track's output is not the input")


# ---------------------------------------------------------------------------
# State chunk

def chunk_of(session_text):
    """The base64 text of the Quellarn processor's chunk as (start, end) offsets into
    session_text, or None when Ardour stored none."""
    processor = re.search(r'<Processor [^>]*name="Quellarn"[^>]*type="lxvst".*?</Processor>', session_text, re.S)
    if not processor:
        fail("the session file has no Quellarn processor")
    chunk = re.search(r"<chunk[^>]*>(.*?)</chunk>", processor.group(0), re.S)
    if not chunk:
        return None
    return processor.start(0) + chunk.start(1), processor.start(0) + chunk.end(1)


def decode_chunk(b64):
    data = base64.b64decode(b64)
    if len(data) < 9:
        fail("the chunk has only %d bytes" % len(data))
    magic, n = struct.unpack("<Ii", data[:8])
    if magic != CHUNK_MAGIC:
        fail("the chunk's magic is 0x%08x" % magic)
    if len(data) != n + 9 or data[8 + n] != 0:
        fail("the chunk of %d bytes does not hold %d text bytes and a zero" % (len(data), n))
    text = data[8:8 + n].decode("ascii")
    m = re.fullmatch(r'<QUELLARN_STATE((?: [A-Za-z0-9_]+="[^"]*")*)/>', text)
    if not m:
        fail("the chunk's text is not one QUELLARN_STATE element: " + text[:80])
    attributes = re.findall(r' ([A-Za-z0-9_]+)="([^"]*)"', m.group(1))
    if len(attributes) != 171 or attributes[0][0] != "PresetName":
        fail("the chunk holds %d attributes, PresetName first expected of 171" % len(attributes))
    parameters = []
    for i in range(85):
        (name, value), (cc_name, cc) = attributes[1 + 2 * i], attributes[2 + 2 * i]
        if cc_name != name + "CC":
            fail("attribute %s follows %s" % (cc_name, name))
        parameters.append((name, as_float32(float(value)), int(cc)))
    return attributes[0][1], parameters


def encode_chunk(preset_name, parameters):
    text = '<QUELLARN_STATE PresetName="%s"' % preset_name
    for name, value, cc in parameters:
        text += ' %s="%.9g" %sCC="%d"' % (name, value, name, cc)
    text = (text + "/>").encode("ascii")
    return base64.b64encode(struct.pack("<Ii", CHUNK_MAGIC, len(text)) + text + b"\0").decode("ascii")


def as_float32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


# The values the session script gave the parameters, and the ones the injected chunk holds.
def saved_value(i):
    return as_float32(((i * 37) % 97 + 1) / 100)


def injected_value(i):
    return as_float32(((i * 53) % 89 + 5) / 100)


def injected_controller(i):
    return (i * 7) % 128


INJECTED_NAME = "Reopened &amp; saved"


def chunk_inject(path_in, path_out):
    text = open(path_in).read()
    chunk = chunk_of(text)
    if chunk is None:
        print("SKIP: Ardour stored no state chunk for Quellarn (getStateInformation wrote nothing)")
        sys.exit(SKIP)
    preset_name, parameters = decode_chunk(text[chunk[0]:chunk[1]])
    if preset_name != "Init":
        fail("the saved chunk names the preset " + preset_name)
    for i, (name, value, cc) in enumerate(parameters):
        if value != saved_value(i) or cc != -1:
            fail("the saved chunk holds %s=%r CC %d, expected %r CC -1" % (name, value, cc, saved_value(i)))
    print("saved chunk: 85 parameters as set through Ardour, no controllers")

    injected = [(name, injected_value(i), injected_controller(i)) for i, (name, _, _) in enumerate(parameters)]
    out = text[:chunk[0]] + encode_chunk(INJECTED_NAME, injected) + text[chunk[1]:]
    open(path_out, "w").write(out)


def chunk_verify(path, params_path):
    read_back = {}
    for line in open(params_path):
        m = re.match(r"param (\d+) (\S+)", line)
        if m:
            read_back[int(m.group(1))] = float(m.group(2))
    if len(read_back) != 85:
        fail("Ardour read back %d parameters" % len(read_back))
    for i in range(85):
        if abs(read_back[i] - injected_value(i)) > 1e-6:
            fail("after the reopen Ardour reads parameter %d as %r, the chunk holds %r"
                 % (i, read_back[i], injected_value(i)))
    print("reopened: Ardour reads all 85 parameters as the chunk holds them")

    text = open(path).read()
    chunk = chunk_of(text)
    if chunk is None:
        fail("the re-saved session has no chunk")
    preset_name, parameters = decode_chunk(text[chunk[0]:chunk[1]])
    if preset_name != INJECTED_NAME:
        fail("the re-saved chunk names the preset " + preset_name)
    for i, (name, value, cc) in enumerate(parameters):
        if value != injected_value(i) or cc != injected_controller(i):
            fail("the re-saved chunk holds %s=%r CC %d, expected %r CC %d"
                 % (name, value, cc, injected_value(i), injected_controller(i)))
    print("re-saved chunk: every parameter, learned controller and the preset name restored")


if __name__ == "__main__":
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "renders" and len(sys.argv) == 4:
        check_renders(sys.argv[2], float(sys.argv[3]))
    elif command == "capture" and len(sys.argv) == 5:
        check_capture(sys.argv[2], sys.argv[3], sys.argv[4])
    elif command == "chunk-inject" and len(sys.argv) == 4:
        chunk_inject(sys.argv[2], sys.argv[3])
    elif command == "chunk-verify" and len(sys.argv) == 4:
        chunk_verify(sys.argv[2], sys.argv[3])
    else:
        print(__doc__)
        sys.exit(2)
