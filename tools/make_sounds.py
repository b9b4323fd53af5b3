#!/usr/bin/env python3
"""Synthesises the game's sound clips in data/Sounds/ as Ogg Vorbis files.

Each clip is a few soft sine tones with short attack and exponential decay,
so they stay gentle at any volume. They are made as 16-bit mono WAV and
encoded with oggenc (Debian's vorbis-tools), about a tenth of the size, which
matters for the browser's download. Run again after changing a recipe:
    python3 tools/make_sounds.py
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Sounds")

NOTE = {"C4": 261.63, "E4": 329.63, "G4": 392.00, "A4": 440.00, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99, "A5": 880.00, "C6": 1046.50}


def tone(freq, seconds, volume=0.5, decay=6.0, attack=0.005, harmonics=(1.0, 0.3, 0.1)):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        s = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(volume * env * s / sum(harmonics))
    return out


def mix(*tracks):
    length = max(start + len(samples) for start, samples in tracks)
    out = [0.0] * length
    for start, samples in tracks:
        for i, v in enumerate(samples):
            out[start + i] += v
    return out


def at(seconds):
    return int(RATE * seconds)


def write(name, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(32767 * v * scale)) for v in samples))
        subprocess.run(["oggenc", "--quiet", "-q", "2", "-o", os.path.join(OUT, name + ".ogg"), wav], check=True)


def main():
    if not shutil.which("oggenc"):
        sys.exit("oggenc is missing: install Debian's vorbis-tools")
    os.makedirs(OUT, exist_ok=True)
    # A soft wooden tick when a number lands on the board.
    write("CELL_ADD", tone(NOTE["G5"], 0.12, 0.5, decay=40, harmonics=(1.0, 0.5, 0.25)))
    # A number going back to the pool: the same tick, lower.
    write("CELL_RETURN", tone(NOTE["C5"], 0.12, 0.4, decay=40, harmonics=(1.0, 0.5, 0.25)))
    # An equation turned right: a rising third.
    write("EQUATION_SUCCESS", mix((0, tone(NOTE["E5"], 0.35, 0.5, decay=9)), (at(0.08), tone(NOTE["G5"], 0.4, 0.5, decay=8))))
    # The whole board right: a major arpeggio.
    write("COMPLETE", mix(*[(at(0.09 * i), tone(NOTE[n], 0.6, 0.45, decay=5)) for i, n in enumerate(["C5", "E5", "G5", "C6"])]))
    # The level-complete panel: a warm chord.
    write("LEVEL_COMPLETE", mix((0, tone(NOTE["C5"], 1.2, 0.4, decay=3)), (at(0.05), tone(NOTE["E5"], 1.2, 0.35, decay=3)),
                                (at(0.1), tone(NOTE["G5"], 1.2, 0.35, decay=3)), (at(0.3), tone(NOTE["C6"], 1.0, 0.3, decay=3.5))))
    write("TUTORIAL_COMPLETE", mix(*[(at(0.12 * i), tone(NOTE[n], 0.7, 0.45, decay=4.5)) for i, n in enumerate(["G4", "C5", "E5", "G5", "C6"])]))
    # A button press.
    write("CLICK", tone(NOTE["A5"], 0.06, 0.35, decay=60, harmonics=(1.0, 0.2)))
    # Quiet looping music: eight bars of a slow arpeggio over a soft pad, 12.8 s.
    bar = 1.6
    chords = [["C4", "E4", "G4", "C5"], ["A4", "C5", "E5", "A5"], ["E4", "G4", "B4", "E5"], ["G4", "B4", "D5", "G5"]] * 2
    tracks = []
    for b, chord in enumerate(chords):
        for k in range(8):
            n = chord[k % 4] if k < 4 else chord[3 - (k % 4)]
            tracks.append((at(b * bar + k * bar / 8), tone(NOTE[n], 0.9, 0.22, decay=3.5, harmonics=(1.0, 0.15))))
        tracks.append((at(b * bar), tone(NOTE[chord[0]] / 2, bar, 0.12, decay=0.8, attack=0.3, harmonics=(1.0,))))
    music = mix(*tracks)
    loop = at(len(chords) * bar)
    # Fold the tail back onto the start so the loop point is seamless.
    for i in range(loop, len(music)):
        music[i - loop] += music[i]
    write("MUSIC", music[:loop])


if __name__ == "__main__":
    main()
