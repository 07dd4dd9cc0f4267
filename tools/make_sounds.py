#!/usr/bin/env python3
"""Writes the game's sounds, synthesised from sines, sweeps and filtered noise, as mono
IMA ADPCM WAV files in assets/Audio/, with one AudioClip asset beside each.

Effects are 22,050 Hz, the music loops 11,025 Hz; ADPCM stores 4 bits a sample, so every
sound together stays far under half a megabyte. The random numbers are seeded: running the
script again writes the same bytes. Standard library only.
"""
import json
import math
import os
import random
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in tools/ by the import below
import generated  # noqa: E402

OUT = os.path.join(generated.REPO, "assets", "Audio")  # main() moves it under --out
EFFECT_RATE = 22050
MUSIC_RATE = 11025
BLOCK_ALIGN = 512  # bytes per ADPCM block: a 4-byte header and 1,016 samples' worth of nibbles

# ---------------------------------------------------------------- IMA ADPCM

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
         658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
         16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]


def adpcm_step(predictor, index, nibble):
    """The decoder's update, which the encoder runs too so both stay in step."""
    step = STEPS[index]
    diff = step >> 3
    if nibble & 1:
        diff += step >> 2
    if nibble & 2:
        diff += step >> 1
    if nibble & 4:
        diff += step
    predictor = max(-32768, min(32767, predictor - diff if nibble & 8 else predictor + diff))
    index = max(0, min(88, index + INDEX_MOVES[nibble & 7]))
    return predictor, index


def adpcm_nibble(predictor, index, sample):
    step = STEPS[index]
    diff = sample - predictor
    nibble = 8 if diff < 0 else 0
    diff = abs(diff)
    for bit in (4, 2, 1):
        if diff >= step:
            nibble |= bit
            diff -= step
        step >>= 1
    return nibble


def adpcm_encode(samples):
    per_block = (BLOCK_ALIGN - 4) * 2 + 1
    out = bytearray()
    index = 0
    for start in range(0, len(samples), per_block):
        block = samples[start:start + per_block]
        predictor = block[0]
        out += struct.pack("<hBB", predictor, index, 0)
        rest = block[1:]
        if len(rest) % 2:
            rest = rest + [rest[-1]]
        nibbles = []
        for s in rest:
            n = adpcm_nibble(predictor, index, s)
            predictor, index = adpcm_step(predictor, index, n)
            nibbles.append(n)
        for lo, hi in zip(nibbles[0::2], nibbles[1::2]):
            out.append(lo | (hi << 4))
    return bytes(out)


def write_clip(name, signal, rate):
    samples = [max(-32767, min(32767, int(round(v * 32767)))) for v in signal]
    data = adpcm_encode(samples)
    per_block = (BLOCK_ALIGN - 4) * 2 + 1
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK_ALIGN // per_block, BLOCK_ALIGN, 4, 2, per_block)
    fact = struct.pack("<I", len(samples))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
    body += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        clip = {"type": "AudioClip", "fields": {"file": f"Audio/{name}.wav"}}
        json.dump(generated.marked(clip, "tools/make_sounds.py"), f, indent=1)
        f.write("\n")
    return 8 + len(body)


# ---------------------------------------------------------------- building blocks

def seconds(duration, rate=EFFECT_RATE):
    return [i / rate for i in range(int(duration * rate))]


def envelope(t, duration, attack=0.01, curve=4.0):
    """A quick rise and an exponential fall that reaches silence at the end."""
    if t < attack:
        return t / attack
    x = (t - attack) / max(1e-6, duration - attack)
    return max(0.0, (1.0 - x)) * math.exp(-curve * x)


def sweep(t, f0, f1, duration):
    """The phase of a sine gliding from f0 to f1 (exponentially) over the duration."""
    k = math.log(f1 / f0) / duration
    return 2 * math.pi * f0 * (math.exp(k * t) - 1) / k if abs(k) > 1e-9 else 2 * math.pi * f0 * t


def noise(seed, count, smooth=0.0):
    """White noise, or darker with `smooth` near 1 (a one-pole low-pass)."""
    rng = random.Random(seed)
    out, y = [], 0.0
    for _ in range(count):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(y)
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak for v in out]


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def scaled(signal, peak):
    top = max(abs(v) for v in signal) or 1.0
    return [v * peak / top for v in signal]


def note(freq, duration, rate=EFFECT_RATE, partials=(1.0, 0.4, 0.15), curve=5.0, attack=0.005):
    return [envelope(t, duration, attack, curve) * sum(a * math.sin(2 * math.pi * freq * (k + 1) * t)
                                                       for k, a in enumerate(partials)) for t in seconds(duration, rate)]


def sequence(notes, step, rate=EFFECT_RATE, length=None, **kw):
    """Notes (Hz, or None for a rest) one `step` apart, each ringing for `length`."""
    out = [0.0] * int((len(notes) * step + (length or step)) * rate)
    for i, f in enumerate(notes):
        if f:
            for j, v in enumerate(note(f, length or step, rate, **kw)):
                out[int(i * step * rate) + j] += v
    return out


def looped(signal, fade):
    """Folds the tail over the head so the clip repeats without a click."""
    body, tail = signal[:-fade], signal[-fade:]
    for i, v in enumerate(tail):
        w = i / fade
        body[i] = body[i] * w + v * (1 - w)
    return body


def hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


# ---------------------------------------------------------------- the sounds

def stroke():
    d, fade = 0.6, 2000
    ts = seconds(d + fade / EFFECT_RATE)
    hiss = noise(1, len(ts), 0.6)
    return looped([0.35 * hiss[i] * (0.75 + 0.25 * math.sin(2 * math.pi * 5 * t)) for i, t in enumerate(ts)], fade)


def recognised():
    return scaled(sequence([hz(12), hz(19)], 0.09, length=0.3, partials=(1.0, 0.3, 0.1)), 0.6)


def failed():
    d = 0.35
    return scaled([envelope(t, d, 0.01, 2.0) * math.copysign(1.0, math.sin(sweep(t, 200, 120, d)))
                   * 0.5 for t in seconds(d)], 0.45)


def fizzle():
    """No Match: a soft, dark hiss that sinks away, quieter than a refusal's buzz."""
    d = 0.4
    ts = seconds(d)
    hiss = noise(11, len(ts), 0.85)
    return scaled([envelope(t, d, 0.02, 3.0) * hiss[i] for i, t in enumerate(ts)], 0.22)


def whoosh(seed, d, f0, f1, smooth, tone=0.0):
    ts = seconds(d)
    n = noise(seed, len(ts), smooth)
    return [envelope(t, d, d * 0.3, 2.0) * (n[i] + tone * math.sin(sweep(t, f0, f1, d))) for i, t in enumerate(ts)]


def cast_fireball():
    return scaled(whoosh(2, 0.45, 120, 400, 0.85, 0.6), 0.7)


def cast_frost():
    d = 0.45
    return scaled(mix(*[[envelope(t, d, 0.02, 3.0) * math.sin(2 * math.pi * f * t) for t in seconds(d)]
                        for f in (1568, 2093, 2637, 3136)], whoosh(3, d, 1, 1, 0.2)), 0.55)


def cast_lightning():
    d = 0.35
    rng = random.Random(4)
    crackle = [rng.uniform(-1, 1) if rng.random() < 0.08 else 0.0 for _ in seconds(d)]
    return scaled([envelope(t, d, 0.003, 3.0) * v for t, v in zip(seconds(d), mix(crackle, whoosh(5, d, 1, 1, 0.3)))],
                  0.65)


def cast_arcane():
    d = 0.45
    return scaled([envelope(t, d, 0.03, 2.0) * math.sin(sweep(t, 330, 660, d) + 3 * math.sin(2 * math.pi * 12 * t))
                   for t in seconds(d)], 0.55)


def boom(seed, d, smooth, low):
    ts = seconds(d)
    n = noise(seed, len(ts), smooth)
    return [envelope(t, d, 0.004, 5.0) * (n[i] + 0.8 * math.sin(sweep(t, low, low * 0.5, d))) for i, t in enumerate(ts)]


def impact_fireball():
    return scaled(boom(6, 0.55, 0.9, 90), 0.85)


def impact_frost():
    d = 0.5
    rng = random.Random(7)
    shards = [[envelope(t, d, 0.002, 6.0 + 4 * k) * math.sin(2 * math.pi * rng.uniform(2500, 5000) * t)
               for t in seconds(d)] for k in range(6)]
    return scaled(mix(*shards, [0.6 * v for v in boom(8, 0.2, 0.1, 400)]), 0.7)


def impact_lightning():
    return scaled(mix(boom(9, 0.7, 0.5, 60), [1.5 * v for v in boom(10, 0.08, 0.0, 2000)]), 0.9)


def impact_arcane():
    d = 0.45
    return scaled(mix([envelope(t, d, 0.003, 4.0) * math.sin(sweep(t, 1200, 300, d)) for t in seconds(d)],
                      [0.4 * v for v in boom(11, 0.15, 0.5, 200)]), 0.7)


def barrier(f0, f1, d):
    return scaled([envelope(t, d, d * 0.25, 2.0) * (math.sin(sweep(t, f0, f1, d)) +
                                                   0.4 * math.sin(sweep(t, f0 * 1.5, f1 * 1.5, d)))
                   for t in seconds(d)], 0.5)


def barrier_block():
    d = 0.55
    return scaled(mix(*[[envelope(t, d, 0.002, 4.0 + k) * math.sin(2 * math.pi * f * t) for t in seconds(d)]
                        for k, f in enumerate((520, 1230, 1890, 2670))]), 0.75)


def growl(seed, d, f0, f1, grit):
    ts = seconds(d)
    n = noise(seed, len(ts), 0.7)
    out = []
    for i, t in enumerate(ts):
        saw = ((sweep(t, f0, f1, d) / (2 * math.pi)) % 1.0) * 2 - 1
        out.append(envelope(t, d, 0.05, 1.5) * (saw * (0.7 + 0.3 * math.sin(2 * math.pi * 23 * t)) + grit * n[i]))
    return out


def attack_sounds():
    d = 0.7
    ts = seconds(d)
    hiss = noise(13, len(ts), 0.1)
    return {
        "AttackTroll": scaled(growl(12, 0.6, 95, 70, 0.5), 0.7),
        "AttackDementor": scaled([envelope(t, d, 0.2, 1.0) * (0.5 * hiss[i] + 0.5 * math.sin(sweep(t, 600, 450, d)))
                                  for i, t in enumerate(ts)], 0.5),
        "AttackMage": scaled([envelope(t, 0.5, 0.3, 1.0) * math.sin(sweep(t, 200, 1600, 0.5))
                              * (0.6 + 0.4 * math.sin(2 * math.pi * 30 * t)) for t in seconds(0.5)], 0.55),
        "AttackSpider": scaled([envelope(t, 0.4, 0.01, 2.0) * hiss[i] * (1 if math.sin(2 * math.pi * 18 * t) > 0 else 0.3)
                                for i, t in enumerate(seconds(0.4))], 0.5),
        "AttackFireball": scaled(whoosh(14, 0.6, 80, 200, 0.92, 0.4), 0.7),
        "AttackDragon": scaled(growl(15, 0.8, 75, 55, 0.9), 0.8),
    }


def player_death():
    return scaled(mix(sequence([hz(3), hz(0), hz(-4), hz(-9)], 0.14, length=0.5, partials=(1.0, 0.5, 0.3)),
                      [0.7 * v for v in boom(16, 0.4, 0.9, 70)]), 0.7)


def level_won():
    return scaled(sequence([hz(3), hz(7), hz(10), hz(15), None, hz(15)], 0.12, length=0.5,
                           partials=(1.0, 0.5, 0.25)), 0.7)


def click():
    d = 0.04
    return scaled([envelope(t, d, 0.001, 8.0) * math.sin(2 * math.pi * 1800 * t) for t in seconds(d)], 0.5)


# Each level's loop: a key (semitones from A4) and an arpeggio over 4 s, eight steps of 0.5 s.
MUSIC = [
    ("MusicLevel1", -9, [0, 7, 12, 7, 4, 7, 12, 7]),
    ("MusicLevel2", -7, [0, 3, 7, 10, 7, 3, 0, 3]),
    ("MusicLevel3", -5, [0, 5, 9, 12, 9, 5, 7, 4]),
    ("MusicLevel4", -10, [0, 3, 8, 3, 7, 3, 10, 3]),
    ("MusicLevel5", -8, [0, 7, 3, 10, 7, 12, 10, 15]),
]
MUSIC_SECONDS = 4.0


def music(key, steps):
    """A soft pad of whole cycles (so it loops cleanly) under an arpeggio that dies within its step."""
    def whole(f):
        return round(f * MUSIC_SECONDS) / MUSIC_SECONDS
    ts = seconds(MUSIC_SECONDS, MUSIC_RATE)
    root = hz(key - 12)
    pad = [0.25 * (math.sin(2 * math.pi * whole(root) * t) + 0.6 * math.sin(2 * math.pi * whole(root * 1.5) * t))
           * (0.8 + 0.2 * math.sin(2 * math.pi * t / MUSIC_SECONDS)) for t in ts]
    arp = sequence([hz(key + s) for s in steps], MUSIC_SECONDS / len(steps), MUSIC_RATE,
                   length=MUSIC_SECONDS / len(steps) * 0.95, partials=(1.0, 0.2), curve=4.0)[:len(ts)]
    return scaled(mix(pad, [0.35 * v for v in arp]), 0.5)


def main():
    global OUT
    OUT = os.path.join(generated.output_root(__doc__.splitlines()[0]), "assets", "Audio")
    sounds = {
        "Stroke": stroke(), "Recognised": recognised(), "Failed": failed(), "Fizzle": fizzle(),
        "CastFireball": cast_fireball(), "CastFrost": cast_frost(), "CastLightning": cast_lightning(),
        "CastArcane": cast_arcane(),
        "ImpactFireball": impact_fireball(), "ImpactFrost": impact_frost(), "ImpactLightning": impact_lightning(),
        "ImpactArcane": impact_arcane(),
        "BarrierUp": barrier(300, 900, 0.45), "BarrierDown": barrier(700, 250, 0.35), "BarrierBlock": barrier_block(),
        "PlayerDeath": player_death(), "LevelWon": level_won(), "Click": click(),
    }
    sounds.update(attack_sounds())
    total = sum(write_clip(name, signal, EFFECT_RATE) for name, signal in sounds.items())
    total += sum(write_clip(name, music(key, steps), MUSIC_RATE) for name, key, steps in MUSIC)
    print(f"{len(sounds) + len(MUSIC)} sounds, {total} bytes of WAV")


if __name__ == "__main__":
    main()
