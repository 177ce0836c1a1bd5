#!/usr/bin/env python3
"""Prints the gain in dB that brings a 16-bit WAV file to a target loudness.

    loudness.py FILE TARGET_DB PEAK_DB

Loudness here is the RMS of the loudest 50 ms window (10 ms steps), which follows what
the ear hears in a short effect better than the peak or the RMS of the whole file. The
gain is lowered when needed so that no sample would go above PEAK_DB dBFS.
Standard library only.
"""
import array
import math
import sys
import wave


def main() -> int:
    path, target_db, peak_db = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            print("loudness.py: expects 16-bit samples", file=sys.stderr)
            return 1
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    if not samples:
        print("loudness.py: empty file", file=sys.stderr)
        return 1
    x = [s / 32768.0 for s in samples[::channels]]  # the first channel is enough here
    win, hop = max(1, rate // 20), max(1, rate // 100)
    squares = [0.0]
    for v in x:
        squares.append(squares[-1] + v * v)
    loudest = 0.0
    for start in range(0, max(1, len(x) - win + 1), hop):
        end = min(len(x), start + win)
        loudest = max(loudest, (squares[end] - squares[start]) / (end - start))
    rms_db = 10 * math.log10(max(loudest, 1e-12))
    peak = max(abs(v) for v in x)
    peak_now_db = 20 * math.log10(max(peak, 1e-9))
    gain = min(target_db - rms_db, peak_db - peak_now_db)
    print(f"{gain:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
