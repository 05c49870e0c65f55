#!/usr/bin/env python3
"""Writes notify.wav beside this script: the new-items chime, two short soft tones
(8-bit mono PCM, 22,050 Hz, about a third of a second).

Usage: make_notify_wav.py [OUTPUT]
"""
import math
import os
import struct
import sys

RATE = 22050


def tone(freq, seconds, volume):
    n = int(RATE * seconds)
    out = bytearray()
    for i in range(n):
        # A quick rise and an exponential fall keep the tone free of clicks.
        attack = min(1.0, i / (RATE * 0.005))
        decay = math.exp(-4.0 * i / n)
        value = volume * attack * decay * math.sin(2 * math.pi * freq * i / RATE)
        out.append(128 + int(round(127 * value)))
    return bytes(out)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "notify.wav")
    data = tone(880.0, 0.14, 0.5) + tone(1318.5, 0.2, 0.45)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + \
        b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main()
