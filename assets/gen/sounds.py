"""Synthesized sound effects, the sound bank file and the looping music."""
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
MUSIC_RATE = 44100


def _t(seconds, rate=RATE):
    return np.arange(int(seconds * rate)) / rate


def _env(n, attack, decay, rate=RATE):
    t = np.arange(n) / rate
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-t / decay)


def _noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def _highpass(x, a=0.9):
    y = np.zeros_like(x)
    prev_x = prev_y = 0.0
    for i, v in enumerate(x):
        prev_y = a * (prev_y + v - prev_x)
        prev_x = v
        y[i] = prev_y
    return y


def _lowpass(x, a):
    y = np.zeros_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc += a * (v - acc)
        y[i] = acc
    return y


def tone(freq, seconds, decay, harmonics=((1, 1.0),), attack=0.004, rate=RATE):
    t = _t(seconds, rate)
    out = sum(amp * np.sin(2 * np.pi * freq * mult * t) for mult, amp in harmonics)
    return out * _env(len(t), attack, decay, rate)


def flick(seed, seconds=0.07):
    n = int(seconds * RATE)
    x = _highpass(_noise(n, seed), 0.7) * _env(n, 0.002, 0.018)
    return x + 0.3 * tone(2400, seconds, 0.01)


def mix(parts, seconds):
    out = np.zeros(int(seconds * RATE))
    for start, clip, gain in parts:
        i = int(start * RATE)
        j = min(len(out), i + len(clip))
        out[i:j] += clip[: j - i] * gain
    return out


def button():
    return tone(1250, 0.06, 0.012, ((1, 1.0), (2, 0.25)))


def beep():
    return tone(880, 0.35, 0.09, ((1, 1.0), (2, 0.35), (3, 0.12))) + np.concatenate(
        [np.zeros(int(0.06 * RATE)), tone(1320, 0.29, 0.08, ((1, 0.6), (2, 0.2)))])


def no_move():
    t = _t(0.24)
    buzz = np.tanh(3 * np.sin(2 * np.pi * 150 * t)) * 0.5
    gate = ((t < 0.09) | ((t > 0.12) & (t < 0.21))).astype(float)
    return _lowpass(buzz * gate, 0.25) * 1.3


def sweep(f0, f1, seconds, decay):
    t = _t(seconds)
    f = f0 + (f1 - f0) * t / seconds
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(phase) * _env(len(t), 0.01, decay)


def whoosh(seconds, rising, seed):
    n = int(seconds * RATE)
    t = np.arange(n) / n
    shape = np.sin(np.pi * (t if rising else 1 - t) ** 0.7) ** 2
    return _lowpass(_noise(n, seed), 0.35) * shape * 1.4


def deal():
    return mix([(i * 0.07, flick(10 + i), 0.9) for i in range(8)], 0.7)


def jingle(notes, step, seed):
    parts = []
    for i, f in enumerate(notes):
        parts.append((i * step, tone(f, 0.9, 0.28, ((1, 1.0), (2, 0.3), (4, 0.08))), 0.55))
    chord_at = len(notes) * step
    for f in notes[-3:]:
        parts.append((chord_at, tone(f, 1.2, 0.45, ((1, 1.0), (2, 0.25))), 0.4))
    parts.append((chord_at, flick(seed, 0.05), 0.3))
    return mix(parts, chord_at + 1.2)


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def effects():
    C5, E5, G5, C6 = note(72), note(76), note(79), note(84)
    return {
        "Button": button(),
        "takeCard": flick(2),
        "beep": beep(),
        "noMove": no_move(),
        "pushDeck": deal(),
        "pushUndo": whoosh(0.18, False, 3) * 0.8 + np.concatenate([np.zeros(int(0.12 * RATE)), flick(4)])[: int(0.18 * RATE)],
        "pushSlide": whoosh(0.26, True, 5),
        "Delete": sweep(620, 180, 0.32, 0.12),
        "Won1": jingle([C5, E5, G5, C6], 0.11, 6),
        "Won2": jingle([note(67), note(71), note(74), note(79)], 0.1, 7),
        "Won3": jingle([note(69), note(72), note(76), note(81), note(84)], 0.09, 8),
        "Won4": jingle([note(65), note(69), note(72), note(77)], 0.13, 9),
        "Won5": jingle([note(74), note(78), note(81), note(86), note(90)], 0.08, 10),
    }


def to_int16(x, peak=0.85):
    m = np.max(np.abs(x)) or 1.0
    return np.round(x / m * peak * 32767).astype("<i2")


def write_bank(path, clips):
    """Little-endian: "FCKB", version 1, clip count; per clip: name length (u16), UTF-8 name,
    sample rate (u32), channels (u16, 1), frame count (u32), int16 samples."""
    with open(path, "wb") as f:
        f.write(b"FCKB" + struct.pack("<II", 1, len(clips)))
        for name in sorted(clips):
            samples = to_int16(clips[name])
            raw = name.encode("utf-8")
            f.write(struct.pack("<H", len(raw)) + raw + struct.pack("<IHI", RATE, 1, len(samples)))
            f.write(samples.tobytes())


# Music ---------------------------------------------------------------------------------------

BPM = 120
BAR = 4 * 60.0 / BPM
PROGRESSION = [  # ii-V-I-VI turnarounds in C, with a move to F
    (50, [62, 65, 69, 72]), (43, [59, 62, 65, 69]), (48, [60, 64, 67, 71]), (45, [61, 64, 67, 70]),
    (50, [62, 65, 69, 72]), (43, [59, 62, 65, 69]), (48, [60, 64, 67, 71]), (48, [60, 64, 67, 70]),
    (41, [60, 64, 65, 69]), (46, [62, 65, 68, 70]), (52, [59, 62, 64, 68]), (45, [61, 64, 67, 69]),
    (50, [62, 65, 69, 72]), (43, [59, 62, 65, 69]), (48, [60, 64, 67, 71]), (43, [59, 62, 65, 67]),
]
BARS = 32  # 64 s


def _put(buf, start, clip):
    i = int(start * MUSIC_RATE) % len(buf)
    n = len(clip)
    first = min(n, len(buf) - i)
    buf[i:i + first] += clip[:first]
    if first < n:  # wrap into the start so the loop is seamless
        buf[: n - first] += clip[first:]


def music():
    total = BARS * BAR
    buf = np.zeros(int(total * MUSIC_RATE))
    beat = BAR / 4
    swing = beat * 2 / 3
    rng = np.random.default_rng(42)
    ride = _highpass(_noise(int(0.25 * MUSIC_RATE), 99), 0.95)
    for bar in range(BARS):
        root, chord = PROGRESSION[bar % len(PROGRESSION)]
        t0 = bar * BAR
        # piano comping on beat 1 and the swung "and" of 2
        for at, vel in ((0, 0.22), (beat + swing, 0.16)):
            for n in chord:
                _put(buf, t0 + at, vel * tone(note(n), 1.4, 0.5, ((1, 1.0), (2, 0.4), (3, 0.1)), 0.006, MUSIC_RATE))
        # walking bass: root, third, fifth, approach note
        walk = [root, root + (3 if chord[1] - chord[0] == 3 else 4), root + 7, root + 8 + rng.integers(0, 3)]
        for i, n in enumerate(walk):
            _put(buf, t0 + i * beat, 0.45 * tone(note(n), 0.6, 0.22, ((1, 1.0), (2, 0.5), (3, 0.15)), 0.008, MUSIC_RATE))
        # ride cymbal in swung eighths, brush on 2 and 4
        for i in range(4):
            _put(buf, t0 + i * beat, 0.05 * ride * _env(len(ride), 0.001, 0.12, MUSIC_RATE))
            if i % 2 == 1:
                _put(buf, t0 + i * beat + swing, 0.035 * ride * _env(len(ride), 0.001, 0.06, MUSIC_RATE))
                brush = _lowpass(_noise(int(0.2 * MUSIC_RATE), bar * 4 + i), 0.3)
                _put(buf, t0 + i * beat, 0.06 * brush * _env(len(brush), 0.01, 0.07, MUSIC_RATE))
        # a light vibraphone line every other bar
        if bar % 2 == 1:
            for j, n in enumerate(sorted(chord, reverse=bar % 4 == 1)[:3]):
                _put(buf, t0 + j * beat * 1.0 + (swing if j % 2 else 0), 0.12 * tone(note(n + 12), 1.0, 0.35, ((1, 1.0), (4, 0.15)), 0.003, MUSIC_RATE))
    return buf


def write_music(path):
    samples = to_int16(music(), 0.7)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "jazz01.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(MUSIC_RATE)
            w.writeframes(samples.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", "3", "-s", "20240", "-o", path, wav], check=True)
