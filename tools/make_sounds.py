#!/usr/bin/env python3
"""Synthesizes the game's sound effects, voices, ambience and music loops into assets/sounds/.

Everything is made from oscillators, noise and filters, with fixed seeds, so running it again
gives the same files:
    python3 tools/make_sounds.py
Each sound is written as OGG Vorbis with oggenc (Debian's vorbis-tools): a tenth of the WAV's
size, which the browser build downloads.
"""
import math
import random
import shutil
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "sounds"
SR = 22050
SEED = 20240611
TAU = 2.0 * math.pi


# ----------------------------------------------------------------------------- building blocks

def n_samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def rng_for(name):
    # Seeding with text is stable across runs, unlike hash().
    return random.Random(f"{SEED}-{name}")


def note_hz(name):
    """'A4', 'C#5', 'Eb3' to a frequency."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + (int(rest) - 4) * 12) / 12.0)


def poly_blep(t, dt):
    """Smooths the jump of a naive waveform at phase wrap, so squares and saws alias less."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, freq, seconds, duty=0.5, phase=0.0):
    """One oscillator; freq is a number or a function of time in seconds."""
    out = []
    fn = freq if callable(freq) else (lambda _t, f=freq: f)
    p = phase
    for i in range(n_samples(seconds)):
        f = fn(i / SR)
        dt = f / SR
        if kind == "sine":
            v = math.sin(TAU * p)
        elif kind == "triangle":
            v = 1.0 - 4.0 * abs(p - 0.5)
        elif kind == "saw":
            v = 2.0 * p - 1.0 - poly_blep(p, dt)
        elif kind == "square":
            v = (1.0 if p < duty else -1.0) + poly_blep(p, dt) - poly_blep((p - duty) % 1.0, dt)
            v -= 2.0 * duty - 1.0  # a narrow pulse would otherwise sit off centre
        else:
            raise ValueError(kind)
        out.append(v)
        p = (p + dt) % 1.0
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def env_exp(seconds, decay, attack=0.002):
    """Fast attack, exponential decay with the given time constant."""
    out = []
    a = max(1, n_samples(attack))
    for i in range(n_samples(seconds)):
        t = i / SR
        rise = min(1.0, i / a)
        out.append(rise * math.exp(-t / decay))
    return out


def env_adsr(seconds, attack, decay, sustain, release):
    out = []
    total = n_samples(seconds)
    rel_start = max(0, total - n_samples(release))
    for i in range(total):
        t = i / SR
        if t < attack:
            v = t / attack
        elif t < attack + decay:
            v = 1.0 - (1.0 - sustain) * (t - attack) / decay
        else:
            v = sustain
        if i >= rel_start:
            v *= 1.0 - (i - rel_start) / max(1, total - rel_start)
        out.append(v)
    return out


def env_bell(seconds, peak=0.5):
    """Smooth rise to a peak at the given fraction, then fall: the shape of a whoosh."""
    out = []
    total = n_samples(seconds)
    for i in range(total):
        x = i / max(1, total - 1)
        if x < peak:
            v = math.sin(0.5 * math.pi * x / peak) ** 2
        else:
            v = math.cos(0.5 * math.pi * (x - peak) / (1.0 - peak)) ** 2
        out.append(v)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def mix_into(dest, src, at_seconds=0.0, level=1.0, wrap=False):
    """Adds src into dest from a time on; with wrap, what runs past the end goes to the start."""
    start = n_samples(at_seconds)
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * level
    return dest


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff is a number or a function of the sample index's time."""
    fn = cutoff if callable(cutoff) else (lambda _t, c=cutoff: c)
    y = 0.0
    out = []
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-TAU * fn(i / SR) / SR)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def svf(x, cutoff, q=0.707, mode="band"):
    """Zero-delay state-variable filter: stable at any cutoff, so it can sweep freely."""
    fn = cutoff if callable(cutoff) else (lambda _t, c=cutoff: c)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = []
    for i, v in enumerate(x):
        fc = min(fn(i / SR), SR * 0.45)
        g = math.tan(math.pi * fc / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = v - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "band":
            out.append(v1 * k)  # unity gain at the centre
        elif mode == "low":
            out.append(v2)
        else:
            out.append(v - k * v1 - v2)
    return out


def sweep(f0, f1, seconds, curve="exp"):
    """A frequency that glides from f0 to f1 over the given time, then holds."""
    def fn(t):
        x = min(1.0, t / seconds)
        if curve == "exp":
            return f0 * (f1 / f0) ** x
        return f0 + (f1 - f0) * x
    return fn


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends so a one-shot never starts or stops with a click."""
    a = n_samples(fade_in)
    b = n_samples(fade_out)
    n = len(x)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def normalize(x, peak):
    top = max((abs(v) for v in x), default=0.0)
    if top <= 0.0:
        return x
    return [v * peak / top for v in x]


def loop_crossfade(x, length_seconds, fade_seconds):
    """Folds the tail past the loop length over the head, so the wrap point is continuous."""
    n = n_samples(length_seconds)
    f = n_samples(fade_seconds)
    assert len(x) >= n + f
    out = x[:n]
    for i in range(f):
        t = i / f
        # Equal power: the two ends are uncorrelated noise.
        out[i] = x[i] * math.sin(0.5 * math.pi * t) + x[n + i] * math.cos(0.5 * math.pi * t)
    return out


# Vorbis quality (-1..10): 4 keeps the music's highs and the clicks' attack at 22 kHz mono.
OGG_QUALITY = 4


def write_wav(path, samples):
    clipped = [max(-1.0, min(1.0, v)) for v in samples]
    frames = struct.pack("<%dh" % len(clipped), *(int(round(v * 32767)) for v in clipped))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames)


def write_ogg(name, samples, scratch):
    """The sound as assets/sounds/NAME.ogg. A fixed stream serial keeps the bytes the same on
    every run."""
    OUT.mkdir(parents=True, exist_ok=True)
    wav = Path(scratch) / f"{name}.wav"
    write_wav(wav, samples)
    subprocess.run(["oggenc", "--quiet", "-q", str(OGG_QUALITY), "--serial", "1",
                    "-o", str(OUT / f"{name}.ogg"), str(wav)], check=True)


# ----------------------------------------------------------------------------- instruments

def bell(freq, seconds, decay=0.35):
    """A soft bell: a sine with a few quieter, faster-dying partials."""
    out = silence(seconds)
    for ratio, level, d in ((1.0, 1.0, decay), (2.0, 0.35, decay * 0.6),
                            (3.01, 0.15, decay * 0.4), (4.2, 0.06, decay * 0.25)):
        if freq * ratio < SR * 0.45:
            mix_into(out, mul(osc("sine", freq * ratio, seconds), env_exp(seconds, d)), 0, level)
    return out


def chip(kind, freq, seconds, level=1.0, duty=0.5, release=0.03, vibrato=0.0):
    """One chiptune note with a short attack and release inside its length."""
    fn = freq
    if vibrato:
        fn = lambda t, f=freq: f * (1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.15))
    tone = osc(kind, fn, seconds, duty=duty)
    return gain(mul(tone, env_adsr(seconds, 0.005, 0.05, 0.7, release)), level)


def bubble(freq, seconds, rng_rise=1.8):
    """A bubble pops as a sine whose pitch rises while it dies away."""
    return mul(osc("sine", sweep(freq, freq * rng_rise, seconds), seconds), env_exp(seconds, seconds / 3))


def kick(seconds=0.18):
    body = osc("sine", sweep(150.0, 45.0, 0.08), seconds)
    return mul(body, env_exp(seconds, 0.06))


def hat(rng, seconds=0.04):
    return mul(highpass(noise(seconds, rng), 6000.0), env_exp(seconds, 0.012))


def snare(rng, seconds=0.16):
    tone = gain(mul(osc("triangle", sweep(240.0, 160.0, 0.05), seconds), env_exp(seconds, 0.04)), 0.5)
    body = mul(svf(noise(seconds, rng), 2500.0, q=0.8), env_exp(seconds, 0.05))
    return [a + b for a, b in zip(tone, body)]


def voice(f0, formants, seconds, breath=0.04, rng=None):
    """A vowel: a buzzing pulse train through formant resonators that glide over time.

    formants: list of (time, [(freq, bandwidth, level), ...]) keyframes; f0 is a function of time.
    """
    source = osc("saw", f0, seconds)
    if rng:
        source = [s + breath * rng.uniform(-1.0, 1.0) for s in source]

    def at(t, index, field):
        # Linear glide between keyframes.
        if t <= formants[0][0]:
            return formants[0][1][index][field]
        for (t0, a), (t1, b) in zip(formants, formants[1:]):
            if t <= t1:
                x = (t - t0) / (t1 - t0)
                return a[index][field] + (b[index][field] - a[index][field]) * x
        return formants[-1][1][index][field]

    out = silence(seconds)
    for idx in range(len(formants[0][1])):
        freq = lambda t, i=idx: at(t, i, 0)
        bw = at(0.0, idx, 1)
        level_track = [at(i / SR, idx, 2) for i in range(len(out))]
        band = svf(source, freq, q=max(0.5, at(0.0, idx, 0) / bw))
        mix_into(out, mul(band, level_track))
    return out


# ----------------------------------------------------------------------------- the sounds

def footstep(name, thump_hz, cutoff):
    rng = rng_for(name)
    length = 0.14
    scuff = mul(lowpass(lowpass(noise(length, rng), cutoff), cutoff), env_exp(length, 0.025))
    thump = mul(osc("sine", sweep(thump_hz * 1.6, thump_hz, 0.03), length), env_exp(length, 0.035))
    out = [0.8 * a + 0.6 * b for a, b in zip(scuff, thump)]
    return normalize(fade_edges(out), 0.55)


def swim(name, centre, length):
    rng = rng_for(name)
    spray = svf(noise(length, rng), sweep(centre, centre * 2.2, length * 0.4), q=1.2)
    out = mul(spray, env_adsr(length, 0.03, 0.08, 0.5, length * 0.6))
    for _ in range(4):
        at = rng.uniform(0.05, length * 0.6)
        mix_into(out, bubble(rng.uniform(500.0, 900.0), 0.06), at, 0.35)
    return normalize(fade_edges(lowpass(out, 5000.0)), 0.5)


def slide():
    rng = rng_for("slide")
    length = 0.65
    out = svf(noise(length, rng), sweep(3200.0, 500.0, length), q=1.5)
    out = mul(out, env_adsr(length, 0.04, 0.1, 0.75, 0.3))
    return normalize(fade_edges(out), 0.5)


def prone():
    rng = rng_for("prone")
    length = 0.6
    rustle = lowpass(svf(noise(length, rng), 450.0, q=0.9), 900.0)
    shuffle = [0.35 + 0.65 * max(0.0, math.sin(TAU * 5.0 * i / SR)) ** 2 for i in range(len(rustle))]
    out = mul(mul(rustle, shuffle), env_adsr(length, 0.03, 0.1, 0.8, 0.2))
    return normalize(fade_edges(out), 0.5)


def jump():
    length = 0.2
    tone = osc("square", sweep(320.0, 960.0, 0.16), length, duty=0.25)
    out = lowpass(mul(tone, env_adsr(length, 0.005, 0.05, 0.6, 0.08)), 3500.0)
    return normalize(fade_edges(out), 0.45)


def land():
    rng = rng_for("land")
    length = 0.3
    body = mul(osc("sine", sweep(130.0, 48.0, 0.12), length), env_exp(length, 0.07))
    dust = mul(lowpass(noise(length, rng), 700.0), env_exp(length, 0.04))
    out = [a + 0.7 * b for a, b in zip(body, dust)]
    return normalize(fade_edges(out), 0.6)


def turn():
    rng = rng_for("turn")
    length = 0.5
    cutoff = lambda t: 600.0 + 2600.0 * math.sin(math.pi * min(1.0, t / length))
    out = mul(svf(noise(length, rng), cutoff, q=2.0), env_bell(length, 0.45))
    return normalize(fade_edges(out), 0.45)


def drown():
    rng = rng_for("drown")
    length = 1.0
    out = mul(lowpass(noise(length, rng), 350.0), env_adsr(length, 0.05, 0.2, 0.4, 0.5))
    out = gain(out, 0.6)
    t = 0.0
    while t < length - 0.12:
        # The bubbles thin out and sink in pitch as the runner goes under.
        depth = t / length
        freq = rng.uniform(280.0, 700.0) * (1.0 - 0.45 * depth)
        mix_into(out, bubble(freq, rng.uniform(0.05, 0.1), 2.0), t, 0.8 * (1.0 - 0.6 * depth))
        t += rng.uniform(0.025, 0.07) * (1.0 + 1.5 * depth)
    return normalize(fade_edges(out), 0.55)


def knock(freq, seconds, decay):
    """A hard object struck: a few inharmonic partials that die fast, the higher ones faster."""
    out = silence(seconds)
    for ratio, level in ((1.0, 1.0), (1.58, 0.6), (2.31, 0.4), (3.7, 0.2)):
        mix_into(out, mul(osc("triangle", freq * ratio, seconds), env_exp(seconds, decay / ratio)), 0, level)
    return out


def thud(seconds, f0, f1, decay, rng, cutoff):
    """A body landing: a sinking low sine and a dull burst of noise."""
    body = mul(osc("sine", sweep(f0, f1, 0.1), seconds), env_exp(seconds, decay))
    dull = mul(lowpass(lowpass(noise(seconds, rng), cutoff), cutoff), env_exp(seconds, decay * 0.4))
    return [a + 0.8 * b for a, b in zip(body, dull)]


def collide():
    """Running into a hurdle: the body hits the bar, the hurdle clatters over on the track and
    bounces, and the runner thumps down after it."""
    rng = rng_for("collide")
    length = 0.85
    out = silence(length)
    mix_into(out, thud(0.3, 140.0, 55.0, 0.07, rng, 900.0), 0.0, 1.0)
    # The bar rattling down and bouncing, each bounce quieter and closer to the one before.
    for at, level, hz in ((0.015, 0.55, 610.0), (0.13, 0.45, 640.0), (0.21, 0.3, 600.0),
                          (0.26, 0.2, 650.0), (0.295, 0.12, 620.0)):
        hit = knock(hz * rng.uniform(0.97, 1.03), 0.2, 0.06)
        rattle = mul(svf(noise(0.2, rng), 2600.0, q=3.0), env_exp(0.2, 0.015))
        mix_into(out, [a + 0.5 * b for a, b in zip(hit, rattle)], at, level)
    mix_into(out, thud(0.4, 95.0, 40.0, 0.09, rng, 600.0), 0.3, 0.75)
    scuff = mul(svf(noise(0.3, rng), sweep(1800.0, 500.0, 0.3), q=0.9), env_exp(0.3, 0.08))
    mix_into(out, scuff, 0.31, 0.35)
    return normalize(fade_edges(out, fade_out=0.05), 0.7)


def splash():
    """Something heavy going into water: a burst of noise whose filter falls as the water closes,
    a low plunge under it, then droplets falling back."""
    rng = rng_for("splash")
    length = 1.0
    burst = svf(noise(length, rng), sweep(5000.0, 420.0, 0.45), q=0.8)
    burst = mul(burst, env_adsr(length, 0.006, 0.12, 0.35, 0.7))
    burst = mul(burst, env_exp(length, 0.3))
    plunge = mul(lowpass(lowpass(noise(length, rng), 260.0), 260.0), env_exp(length, 0.12))
    out = [a + 1.6 * b for a, b in zip(burst, plunge)]
    t = 0.12
    while t < length - 0.08:
        # Droplets: small rising blips, thinning out as the spray comes down.
        fall = (t - 0.12) / (length - 0.2)
        drop = bubble(rng.uniform(900.0, 2400.0), rng.uniform(0.018, 0.04), rng.uniform(1.4, 2.2))
        mix_into(out, drop, t, rng.uniform(0.15, 0.35) * (1.0 - 0.7 * fall))
        t += rng.uniform(0.015, 0.05) * (1.0 + 2.0 * fall)
    return normalize(fade_edges(lowpass(out, 7000.0), fade_out=0.06), 0.6)


def grade_perfect():
    length = 1.0
    out = silence(length)
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(out, bell(note_hz(n), length - i * 0.07, 0.4), i * 0.07, 0.8)
    return normalize(fade_edges(out, fade_out=0.05), 0.6)


def grade_good():
    length = 0.7
    out = silence(length)
    mix_into(out, bell(note_hz("G5"), length, 0.3), 0.0, 0.7)
    mix_into(out, bell(note_hz("C6"), length - 0.08, 0.3), 0.08, 0.7)
    return normalize(fade_edges(out, fade_out=0.05), 0.45)


def grade_bad():
    length = 0.45
    out = silence(length)
    for i in range(2):
        # Two short "bzz"es, the second lower.
        part = 0.18
        tone = osc("saw", sweep(120.0 - 15 * i, 100.0 - 15 * i, part), part)
        mix_into(out, mul(lowpass(tone, 900.0), env_adsr(part, 0.01, 0.03, 0.8, 0.05)), i * 0.22)
    return normalize(fade_edges(out), 0.45)


def start():
    length = 0.5
    tone = [0.6 * a + 0.4 * b for a, b in zip(osc("square", 880.0, length, duty=0.5),
                                               osc("sine", 1760.0, length))]
    out = lowpass(mul(tone, env_adsr(length, 0.005, 0.05, 0.8, 0.25)), 4000.0)
    return normalize(fade_edges(out), 0.45)


def countdown():
    length = 0.22
    out = lowpass(mul(osc("square", 440.0, length), env_adsr(length, 0.005, 0.03, 0.7, 0.1)), 3000.0)
    return normalize(fade_edges(out), 0.4)


def fanfare(notes, hold, length, level=0.5):
    """Notes as (name, start, duration); the last chord rings out."""
    out = silence(length)
    for name, at, dur in notes:
        mix_into(out, chip("square", note_hz(name), dur, 0.5, duty=0.25, release=0.05), at)
        mix_into(out, chip("triangle", note_hz(name) / 2, dur, 0.6, release=0.05), at)
    for name in hold[1]:
        dur = length - hold[0]
        mix_into(out, chip("square", note_hz(name), dur, 0.3, duty=0.25, release=dur * 0.6,
                           vibrato=0.004), hold[0])
    mix_into(out, chip("triangle", note_hz(hold[1][0]) / 2, length - hold[0], 0.7,
                       release=(length - hold[0]) * 0.6), hold[0])
    return normalize(fade_edges(lowpass(out, 5000.0), fade_out=0.05), level)


def win():
    s = 0.11
    notes = [("C5", 0.0, s), ("E5", s, s), ("G5", 2 * s, s), ("C6", 3 * s, s * 1.5),
             ("G5", 4.6 * s, s * 0.8), ("C6", 5.5 * s, s)]
    return fanfare(notes, (6.6 * s, ("C6", "E6", "G6")), 1.7)


def game_complete():
    s = 0.13
    notes = [("G4", 0, s), ("C5", s, s), ("E5", 2 * s, s), ("G5", 3 * s, s), ("E5", 4 * s, s),
             ("G5", 5 * s, s * 2), ("A5", 7 * s, s), ("B5", 8 * s, s), ("C6", 9 * s, s * 2),
             ("B5", 11 * s, s), ("C6", 12 * s, s)]
    out = fanfare(notes, (13.2 * s, ("C6", "E6", "G6", "C7")), 3.0, level=0.5)
    rng = rng_for("game_complete")
    for _ in range(10):
        # Sparkles over the last chord.
        at = rng.uniform(13.2 * s, 2.6)
        mix_into(out, bell(rng.choice((note_hz("C7"), note_hz("E7"), note_hz("G7"))), 0.3, 0.1), at, 0.08)
    return normalize(fade_edges(out, fade_out=0.05), 0.55)


def lose():
    length = 1.8
    out = silence(length)
    for i, n in enumerate(("G4", "F#4", "F4")):
        mix_into(out, chip("triangle", note_hz(n), 0.34, 0.8, release=0.08), i * 0.36)
        mix_into(out, chip("square", note_hz(n), 0.34, 0.18, duty=0.5, release=0.08), i * 0.36)
    last = length - 3 * 0.36
    mix_into(out, chip("triangle", note_hz("E4"), last, 0.8, release=last * 0.7, vibrato=0.012), 3 * 0.36)
    mix_into(out, chip("square", note_hz("E4"), last, 0.18, release=last * 0.7, vibrato=0.012), 3 * 0.36)
    return normalize(fade_edges(lowpass(out, 3000.0), fade_out=0.05), 0.5)


def voice_win():
    rng = rng_for("voice_win")
    length = 0.5
    f0 = lambda t: 260.0 + 120.0 * min(1.0, t / 0.18) - 40.0 * max(0.0, (t - 0.3) / 0.2)
    # "y" glides into "ay".
    formants = [(0.0, [(300, 80, 1.0), (2250, 150, 0.5), (3000, 200, 0.25)]),
                (0.12, [(550, 90, 1.0), (1850, 150, 0.5), (2600, 200, 0.25)]),
                (0.32, [(560, 90, 1.0), (1800, 150, 0.45), (2600, 200, 0.2)]),
                (0.5, [(380, 80, 0.9), (2100, 150, 0.45), (2800, 200, 0.2)])]
    out = voice(f0, formants, length, rng=rng)
    out = mul(out, env_adsr(length, 0.04, 0.1, 0.85, 0.15))
    return normalize(fade_edges(out), 0.5)


def voice_lose():
    rng = rng_for("voice_lose")
    length = 0.75
    f0 = lambda t: 240.0 - 80.0 * min(1.0, t / length)
    # "aw": an open back vowel that closes a little.
    formants = [(0.0, [(700, 100, 1.0), (1100, 120, 0.6), (2500, 200, 0.15)]),
                (0.4, [(600, 100, 1.0), (900, 120, 0.55), (2450, 200, 0.12)]),
                (0.75, [(500, 100, 0.9), (800, 120, 0.5), (2400, 200, 0.1)])]
    out = voice(f0, formants, length, rng=rng)
    out = mul(out, env_adsr(length, 0.06, 0.1, 0.8, 0.3))
    return normalize(fade_edges(out), 0.5)


def fireworks():
    rng = rng_for("fireworks")
    length = 2.6
    out = silence(length)
    for start_at in (0.0, 0.8, 1.5):
        boom_len = 0.5
        boom = mul(lowpass(lowpass(noise(boom_len, rng), 300.0), 300.0), env_exp(boom_len, 0.12))
        mix_into(out, boom, start_at, 2.5)
        # The crackle: sparse clicks that thin out.
        t = start_at + 0.08
        end = start_at + 0.8
        while t < min(end, length - 0.02):
            click_len = 0.006
            click = mul(highpass(noise(click_len, rng), 2500.0), env_exp(click_len, 0.0015, 0.0002))
            mix_into(out, click, t, rng.uniform(0.3, 0.8) * (1.0 - (t - start_at) / 0.9))
            t += rng.expovariate(1.0 / 0.012) + 0.002
    # A crowd cheering under the bangs: many voices of breathy vowel noise that swell and fade.
    crowd = silence(length)
    for _ in range(14):
        f0 = rng.uniform(160.0, 420.0)
        at = rng.uniform(0.0, 0.5)
        cheer_len = rng.uniform(1.4, length - at - 0.05)
        shout = svf(noise(cheer_len, rng), sweep(f0 * 3.0, f0 * 4.5, cheer_len), q=2.5)
        mix_into(crowd, mul(shout, env_adsr(cheer_len, 0.25, 0.3, 0.7, cheer_len * 0.5)), at, 0.5)
    out = [a + 0.35 * b for a, b in zip(out, normalize(crowd, 1.0))]
    return normalize(fade_edges(out, fade_out=0.05), 0.6)


def button_click():
    rng = rng_for("button_click")
    length = 0.06
    tick = mul(osc("sine", sweep(1800.0, 1200.0, 0.02), length), env_exp(length, 0.008, 0.0005))
    snap = mul(highpass(noise(length, rng), 3000.0), env_exp(length, 0.003, 0.0003))
    out = [a + 0.3 * b for a, b in zip(tick, snap)]
    return normalize(fade_edges(out, fade_in=0.0005, fade_out=0.005), 0.45)


def water_ambient():
    rng = rng_for("water_ambient")
    loop = 4.0
    fade = 0.5
    length = loop + fade
    wash = svf(noise(length, rng), 500.0, q=0.5, mode="low")
    wash = lowpass(wash, 900.0)
    # Waves swell with periods that divide the loop, so the swell itself loops too.
    swell = [0.55 + 0.3 * math.sin(TAU * i / SR / 2.0) + 0.15 * math.sin(TAU * i / SR / 1.0 + 1.3)
             for i in range(len(wash))]
    out = loop_crossfade(mul(wash, swell), loop, fade)
    for _ in range(9):
        mix_into(out, bubble(rng.uniform(400.0, 900.0), rng.uniform(0.05, 0.09)),
                 rng.uniform(0.0, loop), 0.12, wrap=True)
    return normalize(out, 0.35)


def render_music(length, events):
    """events: (start seconds, samples). Tails past the end wrap to the start: a seamless loop."""
    out = silence(length)
    for at, samples in events:
        mix_into(out, samples, at, wrap=True)
    return out


def transpose(note, semis):
    """A note name moved by some semitones, as a frequency."""
    return note_hz(note) * 2.0 ** (semis / 12.0)


def music(name, bpm, sections, arrangement, arp_kind="square"):
    """Sections of four bars of 4/4 (chords, lead line, drum pattern), played in the order the
    arrangement gives, each moved by its own number of semitones: a bass, an arpeggio, the lead
    and drums. The last section leads back into the first, so the piece loops without a seam."""
    rng = rng_for(name)
    beat = 60.0 / bpm
    bar = 4 * beat
    sixteenth = beat / 4
    events = []
    start = 0.0
    for key, semis in arrangement:
        chords, lead, drums = sections[key]
        for b, chord in enumerate(chords):
            root = transpose(chord[0], semis) / 2
            for e in range(8):
                # Eighth-note bass, octave on the off-beats.
                f = root * (2 if e % 2 else 1)
                events.append((start + b * bar + e * beat / 2, chip("triangle", f, beat / 2 * 0.9, 0.55)))
            for n in range(16):
                f = transpose(chord[n % len(chord)], semis) * 2
                events.append((start + b * bar + n * sixteenth,
                               chip(arp_kind, f, sixteenth * 0.8, 0.12, duty=0.125, release=0.02)))
        t = 0.0
        for note, steps in lead:
            dur = steps * sixteenth
            if note != "-":
                events.append((start + t, chip("square", transpose(note, semis), dur * 0.92, 0.22, duty=0.25,
                                               release=min(0.06, dur * 0.3), vibrato=0.003)))
            t += dur
        assert abs(t - bar * len(chords)) < 1e-6, f"{name} {key}: the lead is {t} s, the section {bar * 4} s"
        for b in range(len(chords)):
            for n in range(16):
                at = start + b * bar + n * sixteenth
                if "k" in drums[n]:
                    events.append((at, gain(kick(), 0.6)))
                if "s" in drums[n]:
                    events.append((at, gain(snare(rng), 0.3)))
                if "h" in drums[n]:
                    events.append((at, gain(hat(rng), 0.12 if n % 4 else 0.18)))
        start += bar * len(chords)
    out = render_music(start, events)
    return normalize(out, 0.6)


def music_menu():
    a = ([("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
         [("E5", 4), ("G5", 2), ("E5", 2), ("D5", 4), ("C5", 4),
          ("C5", 4), ("E5", 2), ("C5", 2), ("A4", 6), ("-", 2),
          ("F5", 4), ("E5", 2), ("D5", 2), ("C5", 4), ("A4", 4),
          ("B4", 4), ("D5", 2), ("G5", 2), ("G5", 6), ("-", 2)],
         ["k", "", "h", "", "", "", "h", "", "ks", "", "h", "", "", "", "h", ""])
    b = ([("F3", "A3", "C4"), ("G3", "B3", "D4"), ("E3", "G3", "B3"), ("A3", "C4", "E4")],
         [("A4", 2), ("C5", 2), ("F5", 4), ("E5", 2), ("D5", 2), ("C5", 4),
          ("B4", 2), ("D5", 2), ("G5", 4), ("F5", 4), ("D5", 4),
          ("E5", 4), ("B4", 4), ("G4", 4), ("B4", 4),
          ("C5", 4), ("E5", 4), ("A5", 6), ("-", 2)],
         ["k", "", "h", "h", "s", "", "h", "", "k", "k", "h", "", "s", "", "h", "h"])
    quiet = (a[0], [("C5", 8), ("B4", 8), ("A4", 8), ("G4", 8), ("A4", 8), ("C5", 8), ("D5", 8), ("-", 8)],
             ["k", "", "", "", "", "", "h", "", "", "", "", "", "", "", "h", ""])
    sections = {"a": a, "b": b, "quiet": quiet}
    order = [("a", 0), ("a", 0), ("b", 0), ("quiet", 0), ("a", 2), ("b", 2), ("b", 0), ("a", 0)]
    return music("music_menu", 128, sections, order, arp_kind="triangle")


def music_race():
    a = ([("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")],
         [("A5", 2), ("E5", 2), ("A5", 2), ("C6", 2), ("B5", 2), ("A5", 2), ("G5", 2), ("E5", 2),
          ("F5", 2), ("A5", 2), ("C6", 4), ("A5", 2), ("F5", 2), ("E5", 4),
          ("G5", 2), ("E5", 2), ("G5", 2), ("C6", 2), ("D6", 2), ("C6", 2), ("G5", 2), ("E5", 2),
          ("D5", 2), ("G5", 2), ("B5", 4), ("D6", 4), ("B5", 4)],
         ["kh", "h", "h", "h", "sh", "h", "kh", "h", "kh", "h", "kh", "h", "sh", "h", "h", "h"])
    b = ([("D4", "F4", "A4"), ("A3", "C4", "E4"), ("E3", "G#3", "B3"), ("A3", "C4", "E4")],
         [("D5", 2), ("F5", 2), ("A5", 4), ("G5", 2), ("F5", 2), ("E5", 4),
          ("C5", 2), ("E5", 2), ("A5", 4), ("E5", 4), ("C5", 4),
          ("B4", 2), ("E5", 2), ("G#5", 4), ("B5", 4), ("G#5", 4),
          ("A5", 4), ("E5", 4), ("C5", 4), ("A4", 4)],
         ["kh", "h", "sh", "h", "kh", "h", "sh", "h", "kh", "kh", "sh", "h", "kh", "h", "sh", "sh"])
    breakdown = (a[0], [("A5", 8), ("G5", 8), ("E5", 8), ("C5", 4), ("E5", 4),
                        ("F5", 8), ("E5", 8), ("D5", 8), ("B4", 8)],
                 ["k", "", "h", "", "k", "", "h", "", "k", "", "h", "", "k", "", "h", "h"])
    sections = {"a": a, "b": b, "break": breakdown}
    order = [("a", 0), ("a", 0), ("b", 0), ("b", 0), ("break", 0), ("a", 3), ("b", 3), ("a", 0)]
    return music("music_race", 128, sections, order)


def music_results():
    """The results' own loop: calm and bright after the race, under the stars and the coins."""
    a = ([("F3", "A3", "C4"), ("C4", "E4", "G4"), ("D4", "F4", "A4"), ("A3", "C4", "E4")],
         [("C5", 4), ("F5", 4), ("E5", 2), ("C5", 2), ("G4", 4),
          ("A4", 4), ("D5", 2), ("F5", 2), ("E5", 8),
          ("F5", 4), ("A5", 4), ("G5", 2), ("F5", 2), ("D5", 4),
          ("C5", 4), ("E5", 4), ("A4", 6), ("-", 2)],
         ["k", "", "h", "", "", "", "h", "", "k", "", "h", "", "", "", "h", ""])
    b = ([("Bb3", "D4", "F4"), ("F3", "A3", "C4"), ("G3", "Bb3", "D4"), ("C4", "E4", "G4")],
         [("D5", 4), ("F5", 4), ("Bb5", 8),
          ("A5", 4), ("F5", 4), ("C5", 8),
          ("Bb4", 4), ("D5", 4), ("G5", 4), ("F5", 4),
          ("E5", 4), ("G5", 4), ("C6", 6), ("-", 2)],
         ["k", "", "h", "", "s", "", "h", "", "k", "", "h", "", "s", "", "h", "h"])
    sections = {"a": a, "b": b}
    order = [("a", 0), ("b", 0)]
    return normalize(music("music_results", 104, sections, order, arp_kind="triangle"), 0.45)


def coin_tick():
    """One coin into the counter: a short bright ping, quick enough to repeat twenty times."""
    out = silence(0.09)
    mix_into(out, bell(note_hz("E6"), 0.08, 0.03), 0.0, 0.7)
    mix_into(out, bell(note_hz("B6"), 0.06, 0.02), 0.012, 0.4)
    return normalize(fade_edges(out, fade_out=0.01), 0.5)


SOUNDS = {
    "footstep_left": lambda: footstep("footstep_left", 90.0, 900.0),
    "footstep_right": lambda: footstep("footstep_right", 115.0, 1200.0),
    "swim_left": lambda: swim("swim_left", 900.0, 0.4),
    "swim_right": lambda: swim("swim_right", 1200.0, 0.38),
    "slide": slide,
    "prone": prone,
    "jump": jump,
    "land": land,
    "turn": turn,
    "drown": drown,
    "collide": collide,
    "splash": splash,
    "grade_perfect": grade_perfect,
    "grade_good": grade_good,
    "grade_bad": grade_bad,
    "start": start,
    "win": win,
    "lose": lose,
    "voice_win": voice_win,
    "voice_lose": voice_lose,
    "fireworks": fireworks,
    "button_click": button_click,
    "countdown": countdown,
    "game_complete": game_complete,
    "water_ambient": water_ambient,
    "music_menu": music_menu,
    "music_race": music_race,
    "music_results": music_results,
    "coin_tick": coin_tick,
}


def main():
    if not shutil.which("oggenc"):
        raise SystemExit("make_sounds: oggenc missing (vorbis-tools, scripts/install-deps.sh)")
    for old in OUT.glob("*.wav"):  # earlier versions wrote WAV files
        old.unlink()
    total = 0
    with tempfile.TemporaryDirectory() as scratch:
        for name, make in SOUNDS.items():
            total += make_one(name, make, scratch)
    print(f"total {total / 1024 / 1024:.2f} MiB")


def make_one(name, make, scratch):
    samples = make()
    peak = max(abs(v) for v in samples)
    assert peak < 0.9, f"{name} peaks at {peak:.2f}"
    write_ogg(name, samples, scratch)
    size = (OUT / f"{name}.ogg").stat().st_size
    print(f"{name:16s} {len(samples) / SR:5.2f} s  peak {peak:.2f}  {size // 1024:4d} KiB")
    return size


if __name__ == "__main__":
    main()
