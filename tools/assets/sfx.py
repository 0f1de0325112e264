"""Synthesised sound effects: 22050 Hz, 16-bit mono WAV files."""
import wave

import numpy as np

RATE = 22050


def times(dur):
    return np.arange(int(RATE * dur)) / RATE


def noise(n, seed):
    return np.random.RandomState(seed).uniform(-1, 1, n)


def band(x, lo=None, hi=None, order=4):
    """Zero-phase Butterworth-like band filter in the frequency domain."""
    n = len(x)
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    g = np.ones_like(f)
    if lo:
        g *= 1 / np.sqrt(1 + (lo / np.maximum(f, 1e-3)) ** (2 * order))
    if hi:
        g *= 1 / np.sqrt(1 + (f / hi) ** (2 * order))
    return np.fft.irfft(spec * g, n)


def tone(freq, t, shape="sine"):
    """freq may be an array (a sweep)."""
    freq = np.broadcast_to(freq, t.shape)
    ph = 2 * np.pi * np.cumsum(freq) / RATE
    if shape == "sine":
        return np.sin(ph)
    if shape == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    if shape == "square":
        return np.sign(np.sin(ph))
    raise ValueError(shape)


def env(t, attack, decay):
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.clip(t - attack, 0, None) / decay)


def fade_out(x, ms=8):
    n = int(RATE * ms / 1000)
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n) ** 2
    return x


def normalise(x, rms_db, peak_db=-1.0):
    """Scale to a target loudness (RMS over the loud part), keeping the
    peak below peak_db."""
    loud = x[np.abs(x) > np.abs(x).max() * 0.05]
    rms = np.sqrt(np.mean(loud ** 2)) if len(loud) else 1.0
    g = 10 ** (rms_db / 20) / rms
    peak = np.abs(x).max() * g
    limit = 10 ** (peak_db / 20)
    if peak > limit:
        # soft-limit the few peaks instead of lowering everything
        y = x * g
        return np.tanh(y / limit) * limit
    return x * g


def write(path, x):
    data = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# ------------------------------------------------------------ effects
def gunshot():
    t = times(0.22)
    crack = band(noise(len(t), 1), 1500, 9000) * env(t, 0.0005, 0.012)
    body = band(noise(len(t), 2), 200, 2500) * env(t, 0.001, 0.04)
    thump = tone(180 * np.exp(-t / 0.03) + 60, t) * env(t, 0.001, 0.05)
    mech = band(noise(len(t), 3), 3000, 7000) * env(np.clip(t - 0.06, 0, None), 0.001, 0.01) * (t > 0.06)
    x = 0.8 * crack + 0.6 * body + 0.9 * thump + 0.25 * mech
    return fade_out(x)


def grapple():
    t = times(0.5)
    # launch: a sharp metallic clack
    clack = sum(np.sin(2 * np.pi * f * t) * np.exp(-t / d) for f, d in ((1870, 0.03), (2930, 0.02), (4410, 0.012)))
    clack = clack * env(t, 0.0005, 0.05) + band(noise(len(t), 4), 2000, 8000) * env(t, 0.0003, 0.006)
    # the chain paying out: fast rattling clicks that slow down
    rng = np.random.RandomState(5)
    rattle = np.zeros_like(t)
    pos = 0.035
    gap = 0.011
    while pos < 0.45:
        i = int(pos * RATE)
        n = int(0.012 * RATE)
        f = rng.uniform(2500, 4200)
        seg = np.sin(2 * np.pi * f * t[:n]) * np.exp(-t[:n] / 0.003) * rng.uniform(0.5, 1.0)
        rattle[i:i + n] += seg[:len(rattle[i:i + n])]
        pos += gap * rng.uniform(0.8, 1.25)
        gap *= 1.09
    rattle *= np.exp(-t / 0.25)
    whoosh = band(noise(len(t), 6), 600, 3000) * env(t, 0.02, 0.12) * 0.35
    x = 0.7 * clack + 0.55 * rattle + whoosh
    return fade_out(x)


def collide():
    t = times(0.45)
    thud = tone(95 * np.exp(-t / 0.05) + 45, t) * env(t, 0.001, 0.07)
    partials = [(223, 0.22), (411, 0.16), (587, 0.12), (893, 0.09), (1307, 0.06), (1741, 0.05)]
    clang = sum(np.sin(2 * np.pi * f * t + k) * np.exp(-t / d) for k, (f, d) in enumerate(partials))
    hit = band(noise(len(t), 7), 300, 4000) * env(t, 0.0005, 0.015)
    x = 1.0 * thud + 0.28 * clang + 0.6 * hit
    return fade_out(x)


def thrust():
    """A seamless loop: every component repeats exactly over the length
    (noise shaped in the frequency domain of the whole loop, hum partials
    with whole cycles), so end and start join with matching value and slope."""
    n = RATE  # one second
    spec = np.fft.rfft(noise(n, 8))
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    shape = 1 / (1 + (f / 260) ** 2) ** 1.5 + 0.12 / (1 + ((f - 700) / 400) ** 2) + 0.02 / (1 + (f / 3000) ** 2)
    shape[f < 25] = 0
    roar = np.fft.irfft(spec * shape, n)
    roar /= np.abs(roar).max()
    t = np.arange(n) / RATE
    hum = sum(a * np.sin(2 * np.pi * k * t + k) for k, a in ((55, 0.5), (110, 0.25), (165, 0.12), (37, 0.3)))
    # a slow swell, also whole cycles per loop
    swell = 1 + 0.12 * np.sin(2 * np.pi * 3 * t) + 0.06 * np.sin(2 * np.pi * 7 * t + 1)
    return (roar * 0.9 + hum * 0.35) * swell


def bfg():
    t = times(1.3)
    charge_t = 0.35
    whine = tone(300 + 1500 * (t / charge_t) ** 2, t, "saw") * (t < charge_t) * np.clip(t / charge_t, 0, 1) ** 2
    whine = band(whine, 200, 5000) * 0.35
    tb = np.clip(t - charge_t, 0, None)
    on = (t >= charge_t)
    boom = tone(70 * np.exp(-tb / 0.25) + 32, t) * env(tb, 0.004, 0.35) * on
    wob = 1 + 0.5 * np.sin(2 * np.pi * 9 * tb)
    roar = band(noise(len(t), 9), 60, 900) * env(tb, 0.005, 0.3) * on * wob
    zap = band(noise(len(t), 10), 2000, 8000) * env(tb, 0.001, 0.05) * on
    sub = tone(48, t) * env(tb, 0.01, 0.5) * on
    x = whine + 1.0 * boom + 0.7 * roar + 0.4 * zap + 0.5 * sub
    return fade_out(x, 30)


def explode():
    t = times(1.4)
    boom = tone(85 * np.exp(-t / 0.15) + 30, t) * env(t, 0.003, 0.3)
    rumble = band(noise(len(t), 11), 30, 400) * env(t, 0.01, 0.45)
    blast = band(noise(len(t), 12), 300, 5000) * env(t, 0.001, 0.08)
    # crackle: sparse pops after the blast
    rng = np.random.RandomState(13)
    crackle = np.zeros_like(t)
    for _ in range(70):
        p = rng.uniform(0.03, 1.0) ** 1.6
        i = int(p * RATE)
        n = int(0.006 * RATE)
        seg = noise(n, rng.randint(1 << 30)) * np.exp(-np.arange(n) / (0.0015 * RATE))
        crackle[i:i + n] += seg[:len(crackle[i:i + n])] * rng.uniform(0.2, 1.0) * np.exp(-p / 0.5)
    crackle = band(crackle, 800, 7000)
    x = 1.0 * boom + 0.9 * rumble + 0.6 * blast + 0.45 * crackle
    return fade_out(x, 40)


def lightning():
    t = times(0.6)
    rng = np.random.RandomState(14)
    # a buzzing arc: a saw whose pitch jitters, gated in bursts
    jitter = np.repeat(rng.uniform(0.7, 1.4, int(len(t) / 220) + 1), 220)[:len(t)]
    buzz = tone(110 * jitter, t, "saw") + 0.5 * tone(167 * jitter, t, "square")
    gate = np.repeat((rng.rand(int(len(t) / 400) + 1) > 0.3).astype(float), 400)[:len(t)]
    gate = np.convolve(gate, np.ones(60) / 60, mode="same")
    crack = band(noise(len(t), 15), 2500, 10000) * gate
    snap = band(noise(len(t), 16), 1000, 10000) * env(t, 0.0005, 0.02)
    x = (0.5 * band(buzz, 80, 4000) * gate + 0.45 * crack) * env(t, 0.002, 0.22) + 0.9 * snap
    return fade_out(x, 15)


SOUNDS = [
    # file, generator, loudness (dB RMS): frequent sounds a little lower
    ("QVmachinesgunshot.wav", gunshot, -15.0),
    ("QVGrapple.wav", grapple, -17.0),
    ("QVCollide.wav", collide, -14.0),
    ("QVThrust.wav", thrust, -12.0),
    ("QVBfg.wav", bfg, -13.0),
    ("QVexplode.wav", explode, -13.0),
    ("QVlightning.wav", lightning, -16.0),
]


def write_all(path):
    for name, fn, loud in SOUNDS:
        x = fn()
        if name == "QVThrust.wav":
            # a plain gain keeps the loop seamless (no limiter on a loop)
            x = x * (10 ** (loud / 20) / np.sqrt(np.mean(x ** 2)))
            x = x * min(1.0, 0.89 / np.abs(x).max())
        else:
            x = normalise(x, loud)
        write(path("sounds/" + name), x)
