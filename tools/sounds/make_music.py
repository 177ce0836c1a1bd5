#!/usr/bin/env python3
"""Turns the score tools/sounds/tune.txt into the looping background music.

    tools/sounds/make_music.py [SCORE] [--out content/sounds/music/bgm.ogg] [--keep DIR]

Steps:
  1. read the score and check that every bar of every voice is full;
  2. write a Standard MIDI File (format 1) with our own byte writer;
  3. render it with fluidsynth and the FluidR3 General MIDI soundfont to a WAV file,
     rendering `tail` seconds past the loop point so that ringing notes and the reverb
     die away;
  4. fold that tail back: the samples after the loop point are added onto the first
     samples of the loop, which is exactly what is heard when the loop plays on, and the
     result is cut at the loop length to the sample;
  5. level it (music sits below the effects) and encode it as Ogg Vorbis with sox;
  6. decode the Ogg file again and check the seam: the length is the loop length to the
     sample, and the step from the last sample to the first is no bigger than the steps
     the music makes anyway around that point.

Needs (only for making the file): python3, fluidsynth, fluid-soundfont-gm, sox with
libsox-fmt-all. Standard library only.
"""
from __future__ import annotations

import argparse
import array
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
PPQ = 480  # MIDI ticks per quarter note

LENGTHS = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25}
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

TARGET_RMS_DB = -20.0  # whole-file RMS of the music
PEAK_DB = -1.0


class ScoreError(Exception):
    pass


@dataclass
class Voice:
    name: str
    program: int | None = None
    channel: int = 0
    volume: int = 100
    pan: int = 64
    reverb: int = 40
    chorus: int = 0
    tokens: list[str] = field(default_factory=list)
    # (start beat, length in beats, key, velocity)
    notes: list[tuple[float, float, int, int]] = field(default_factory=list)


@dataclass
class Score:
    tempo: float = 100.0
    meter: int = 4
    bars: int = 16
    tail: float = 4.0
    voices: dict[str, Voice] = field(default_factory=dict)

    @property
    def beats(self) -> int:
        return self.meter * self.bars

    @property
    def loop_seconds(self) -> float:
        return self.beats * 60.0 / self.tempo


def pitch(text: str) -> int:
    if text.isdigit():
        key = int(text)
    else:
        m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", text)
        if not m:
            raise ScoreError(f"not a pitch: {text!r}")
        key = 12 * (int(m.group(3)) + 1) + STEPS[m.group(1)]
        key += {"#": 1, "b": -1, "": 0}[m.group(2)]
    if not 0 <= key <= 127:
        raise ScoreError(f"pitch out of range: {text!r}")
    return key


def length(text: str) -> float:
    m = re.fullmatch(r"([whqes])(\.?)", text)
    if not m:
        raise ScoreError(f"not a length: {text!r}")
    beats = LENGTHS[m.group(1)]
    return beats * 1.5 if m.group(2) else beats


def expand_repeats(tokens: list[str]) -> list[str]:
    out: list[str] = []
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t == "{":
            depth, j = 1, i + 1
            while j < len(tokens) and depth:
                if tokens[j] == "{":
                    depth += 1
                elif re.fullmatch(r"\}\*\d+", tokens[j]):
                    depth -= 1
                j += 1
            if depth:
                raise ScoreError("a { has no closing }*N")
            times = int(tokens[j - 1][2:])
            out.extend(expand_repeats(tokens[i + 1 : j - 1]) * times)
            i = j
        elif re.fullmatch(r"\}\*\d+", t):
            raise ScoreError("a }*N has no opening {")
        else:
            out.append(t)
            i += 1
    return out


def parse(path: Path) -> Score:
    score = Score()
    current: Voice | None = None
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        try:
            head = line.split()[0]
            m = re.match(r"(\w+):\s*(.*)$", line)
            if m and m.group(1) in score.voices:
                current = score.voices[m.group(1)]
                current.tokens += m.group(2).split()
            elif head in ("tempo", "meter", "bars", "tail"):
                value = float(line.split()[1])
                setattr(score, head, int(value) if head in ("meter", "bars") else value)
            elif head == "voice":
                parts = line.split()
                voice = Voice(parts[1])
                for kv in parts[2:]:
                    k, v = kv.split("=")
                    if k not in ("program", "channel", "volume", "pan", "reverb", "chorus"):
                        raise ScoreError(f"unknown voice setting {k!r}")
                    setattr(voice, k, int(v))
                score.voices[voice.name] = voice
                current = None
            elif current is not None and not m:
                current.tokens += line.split()  # a continuation line
            else:
                raise ScoreError(f"cannot read {line!r}")
        except (ScoreError, ValueError, IndexError) as e:
            raise ScoreError(f"{path.name}:{number}: {e}") from None
    for voice in score.voices.values():
        place(score, voice)
    return score


def place(score: Score, voice: Voice) -> None:
    """Lays a voice's tokens out in time and checks its bars."""
    beat, bar_start, bar, velocity = 0.0, 0.0, 1, 80
    arp: list[int] = []
    arp_step = 0.5

    def where() -> str:
        return f"voice {voice.name}, bar {bar}"

    for t in expand_repeats(voice.tokens):
        if t == "|":
            if abs(beat - bar_start - score.meter) > 1e-9:
                raise ScoreError(f"{where()} holds {beat - bar_start:g} beats, not {score.meter}")
            bar_start, bar = beat, bar + 1
        elif m := re.fullmatch(r"v(\d+)", t):
            velocity = int(m.group(1))
            if not 1 <= velocity <= 127:
                raise ScoreError(f"{where()}: velocity {velocity} out of range")
        elif m := re.fullmatch(r"arp\((\d+(?:,\d+)*)\)/(\S+)", t):
            arp, arp_step = [int(x) for x in m.group(1).split(",")], length(m.group(2))
        elif t.startswith("arp("):
            raise ScoreError(f"{where()}: write an arpeggio as arp(1,3,2,3)/e: {t!r}")
        elif "@" in t:
            chord, dur = t.split("@")
            keys = [pitch(p) for p in chord.split("+")]
            total = length(dur)
            if not arp:
                raise ScoreError(f"{where()}: {t} comes before any arp(...)")
            steps = round(total / arp_step)
            if abs(steps * arp_step - total) > 1e-9:
                raise ScoreError(f"{where()}: {t} is not a whole number of arpeggio steps")
            for i in range(steps):
                index = arp[i % len(arp)]
                if not 1 <= index <= len(keys):
                    raise ScoreError(f"{where()}: the arpeggio asks for tone {index} of {t}")
                # each broken-chord tone rings on for two steps, like a plucked string
                voice.notes.append((beat + i * arp_step, 2 * arp_step, keys[index - 1], velocity))
            beat += total
        elif "/" in t:
            what, dur = t.rsplit("/", 1)
            beats = length(dur)
            if what != "r":
                for p in what.split("+"):
                    voice.notes.append((beat, beats, pitch(p), velocity))
            beat += beats
        else:
            raise ScoreError(f"{where()}: cannot read token {t!r}")
    if abs(beat - score.beats) > 1e-9:
        raise ScoreError(f"voice {voice.name} lasts {beat:g} beats, the loop {score.beats}")
    if abs(beat - bar_start) > 1e-9 and bar != score.bars:
        raise ScoreError(f"voice {voice.name}: bars do not add up")


# ---------------------------------------------------------------------------- MIDI bytes


def varlen(value: int) -> bytes:
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def chunk(kind: bytes, data: bytes) -> bytes:
    return kind + struct.pack(">I", len(data)) + data


def track(events: list[tuple[int, int, bytes]], end_tick: int) -> bytes:
    """events: (tick, order, message bytes). Note-offs sort before note-ons at one tick."""
    data = bytearray()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += varlen(tick - now) + message
        now = tick
    data += varlen(max(0, end_tick - now)) + b"\xff\x2f\x00"  # end of track
    return chunk(b"MTrk", bytes(data))


def midi_bytes(score: Score) -> bytes:
    ticks = lambda beats: round(beats * PPQ)  # noqa: E731
    # Every track ends after the tail, so that the renderer keeps going while notes ring.
    end_tick = ticks(score.beats + score.tail * score.tempo / 60.0)
    usec = round(60_000_000 / score.tempo)
    conductor = [
        (0, 0, b"\xff\x03" + varlen(len(b"Paper Garden")) + b"Paper Garden"),
        (0, 1, b"\xff\x51\x03" + usec.to_bytes(3, "big")),
        (0, 2, bytes([0xFF, 0x58, 0x04, score.meter, 2, 24, 8])),
    ]
    tracks = [track(conductor, end_tick)]
    for voice in score.voices.values():
        ch = voice.channel
        ev: list[tuple[int, int, bytes]] = []
        name = voice.name.encode()
        ev.append((0, 0, b"\xff\x03" + varlen(len(name)) + name))
        if voice.program is not None:
            ev.append((0, 1, bytes([0xC0 | ch, voice.program])))
        for order, (cc, value) in enumerate(
            ((7, voice.volume), (10, voice.pan), (91, voice.reverb), (93, voice.chorus)), 2
        ):
            ev.append((0, order, bytes([0xB0 | ch, cc, value])))
        for start, beats, key, vel in voice.notes:
            on, off = ticks(start), ticks(start + beats)
            # a note-off comes first at its tick (order 10), then note-ons (order 20),
            # so a repeated key is released before it is struck again
            ev.append((off - 1 if off - 1 > on else off, 10, bytes([0x80 | ch, key, 0])))
            ev.append((on, 20, bytes([0x90 | ch, key, vel])))
        tracks.append(track(ev, end_tick))
    header = chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), PPQ))
    return header + b"".join(tracks)


# ------------------------------------------------------------------------------- audio


def read_wav(path: Path) -> tuple[int, array.array]:
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise SystemExit(f"make_music: {path} is not 16-bit {RATE} Hz")
        channels = w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return channels, samples


def write_wav(path: Path, channels: int, samples: array.array) -> None:
    data = array.array("h", samples)
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def fold_tail(channels: int, render: list[float], loop_frames: int) -> list[float]:
    """Adds everything after the loop point onto the start and cuts at the loop point."""
    n = loop_frames * channels
    if len(render) < n:
        raise SystemExit(
            f"make_music: the render has {len(render) // channels} frames, "
            f"fewer than the loop's {loop_frames}"
        )
    out = render[:n]
    tail = render[n:]
    if len(tail) > n:
        raise SystemExit("make_music: the tail is longer than the loop")
    for i, v in enumerate(tail):
        out[i] += v
    return out


SEAM_FACTOR = 5.0  # how much sharper than an ordinary moment the seam may bend


def seam_report(channels: int, x: list[float], label: str, window: int = 2048) -> list[str]:
    """Checks that the loop runs on from its last frame into its first without a click.

    A click is a sudden break in the wave's curve. At each sample the curve's bend is the
    second difference x[i+1] - 2 x[i] + x[i-1]. Played as a loop, the bends at the seam
    (at the last frame, with the first after it, and at the first frame, with the last
    before it) must stay within SEAM_FACTOR times the median bend of the music within
    `window` frames on either side. A plain cut of this tune bends 13 to 30 times the
    median there; the folded loop about 0.4 times, and after Vorbis coding 1 to 3 times.
    Returns the problems, empty when the seam is clean.
    """
    frames = len(x) // channels
    problems = []
    for c in range(channels):
        ch = [x[i * channels + c] for i in range(frames)]
        seg = ch[-window:] + ch[:window]  # the seam lies between seg[window-1] and seg[window]
        bends = [abs(seg[i + 1] - 2 * seg[i] + seg[i - 1]) for i in range(1, len(seg) - 1)]
        # bends[k] is the bend at seg[k + 1]: the seam's two are at the last and first frame
        seam = max(bends[window - 2], bends[window - 1])
        others = sorted(bends[: window - 2] + bends[window:])
        median = others[len(others) // 2]
        limit = SEAM_FACTOR * median
        verdict = "clean" if seam <= limit else "CLICKS"
        print(
            f"make_music: {label}, channel {c}: last {ch[-1]:+.5f}, first {ch[0]:+.5f}, "
            f"bend {seam:.5f} = {seam / max(median, 1e-12):.1f} x the median nearby "
            f"(limit {SEAM_FACTOR:g} x): {verdict}"
        )
        if seam > limit:
            problems.append(f"channel {c}: the seam bends {seam:.5f}, more than {limit:.5f}")
    return problems


def run(cmd: list[str]) -> None:
    print("make_music: $ " + " ".join(cmd))
    subprocess.run(cmd, check=True)


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("score", nargs="?", default=str(HERE / "tune.txt"))
    ap.add_argument("--out", default=str(ROOT / "content" / "sounds" / "music" / "bgm.ogg"))
    ap.add_argument("--quality", default="2", help="Vorbis quality (sox -C)")
    ap.add_argument("--keep", help="keep the MIDI and WAV files in this folder")
    args = ap.parse_args()

    for tool in ("fluidsynth", "sox"):
        if not shutil.which(tool):
            raise SystemExit(f"make_music: {tool} is missing")
    if not SOUNDFONT.is_file():
        raise SystemExit(f"make_music: {SOUNDFONT} is missing (apt-get install fluid-soundfont-gm)")

    try:
        score = parse(Path(args.score))
    except ScoreError as e:
        raise SystemExit(f"make_music: {e}")
    loop_frames = round(score.loop_seconds * RATE)
    print(
        f"make_music: {len(score.voices)} voices, {score.bars} bars at {score.tempo:g} bpm = "
        f"{score.loop_seconds:.3f} s = {loop_frames} frames, tail {score.tail:g} s"
    )

    work = Path(args.keep) if args.keep else Path(tempfile.mkdtemp())
    work.mkdir(parents=True, exist_ok=True)
    try:
        mid = work / "tune.mid"
        mid.write_bytes(midi_bytes(score))
        raw = work / "render.wav"
        run(["fluidsynth", "-q", "-n", "-i", "-r", str(RATE), "-g", "0.6",
             "-o", "synth.reverb.active=1", "-o", "synth.chorus.active=1",
             "-F", str(raw), "-T", "wav", "-O", "s16", str(SOUNDFONT), str(mid)])
        channels, samples = read_wav(raw)
        render = [s / 32768.0 for s in samples]
        print(f"make_music: rendered {len(render) // channels / RATE:.3f} s, {channels} channels")
        if len(render) // channels < loop_frames + int(score.tail * RATE * 0.9):
            raise SystemExit("make_music: the render stops before the tail; nothing to fold")
        tail = render[loop_frames * channels :]
        tail_peak = max((abs(v) for v in tail[-channels * RATE // 10 :]), default=0.0)
        if tail_peak > 0.002:
            raise SystemExit(f"make_music: the sound still rings at the end of the tail "
                             f"(peak {tail_peak:.4f}); make `tail` longer")

        loop = fold_tail(channels, render, loop_frames)

        # Level: whole-file RMS to TARGET_RMS_DB, never above PEAK_DB at any sample.
        rms = math.sqrt(sum(v * v for v in loop) / len(loop))
        peak = max(abs(v) for v in loop)
        gain_db = min(TARGET_RMS_DB - 20 * math.log10(rms), PEAK_DB - 20 * math.log10(peak))
        g = 10 ** (gain_db / 20)
        print(f"make_music: level {20 * math.log10(rms):.1f} dB RMS, peak {20 * math.log10(peak):.1f} dB, "
              f"gain {gain_db:+.2f} dB")
        pcm = array.array("h", (max(-32768, min(32767, round(v * g * 32768))) for v in loop))

        # For comparison, a plain cut at the loop point without the fold:
        seam_report(channels, render[: loop_frames * channels], "seam of a plain cut (not used)")
        problems = seam_report(channels, [s / 32768 for s in pcm], "seam after folding")
        if problems:
            raise SystemExit("make_music: the loop clicks before encoding: " + "; ".join(problems))
        looped = work / "loop.wav"
        write_wav(looped, channels, pcm)

        out = Path(args.out)
        out.parent.mkdir(parents=True, exist_ok=True)
        run(["sox", "-V1", "-R", str(looped), "-C", args.quality, str(out)])  # -R: a fixed stream serial

        # Check what the game will actually read: the decoded Ogg file.
        decoded = work / "decoded.wav"
        run(["sox", "-V1", str(out), "-b", "16", str(decoded)])
        dch, dec = read_wav(decoded)
        frames = len(dec) // dch
        if frames != loop_frames:
            raise SystemExit(f"make_music: {out} decodes to {frames} frames, not {loop_frames}")
        problems = seam_report(dch, [s / 32768 for s in dec], f"seam of {out.name}")
        if problems:
            raise SystemExit(f"make_music: {out} clicks at the loop point: " + "; ".join(problems))
        size = out.stat().st_size
        print(f"make_music: wrote {out} ({size // 1024} KB, {frames} frames, seamless loop)")
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
