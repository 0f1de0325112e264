"""Instruments and effects for the music: band-limited additive oscillators
with filter envelopes, synthesised drums, delay and a small reverb."""
import numpy as np

RATE = 22050
NYQ = RATE / 2


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def lowpass_gain(freq, cutoff):
    x = freq / cutoff
    x = x * x
    return 1.0 / np.sqrt(1 + x * x)


TABLE = 4096


def _amp(wave, k):
    if wave == "saw":
        return 1.0 / k
    if wave == "square":
        return 0.0 if k % 2 == 0 else 1.0 / k
    if wave == "pulse":  # 25 % pulse
        return abs(np.sin(np.pi * k * 0.25)) / k
    if wave == "tri":
        return 0.0 if k % 2 == 0 else 1.0 / (k * k)
    raise ValueError(wave)


def osc(freq, n, wave="saw", cutoff=4000.0, reso=0.0, phase_seed=0, max_k=60, detune_ratio=1.0):
    """A band-limited oscillator built from harmonics, each weighted by a
    (possibly time-varying) low-pass response; reso lifts the harmonics near
    the cutoff like a resonant filter. A fixed cutoff is played from a
    one-period wavetable."""
    f = freq * detune_ratio
    t = np.arange(n) / RATE
    cmax = float(np.max(cutoff))
    K = int(min(NYQ * 0.92 / f, max_k, 6 * cmax / f + 1))
    rng = np.random.RandomState(phase_seed)
    phases = rng.uniform(0, 2 * np.pi, K + 1)
    if np.ndim(cutoff) == 0:
        th = np.arange(TABLE) / TABLE
        table = np.zeros(TABLE)
        for k in range(1, K + 1):
            a = _amp(wave, k)
            if a:
                g = lowpass_gain(k * f, cutoff) * (1 + reso * np.exp(-((k * f - cutoff) / (0.25 * cutoff)) ** 2))
                table += a * g * np.sin(2 * np.pi * k * th + phases[k])
        table = np.append(table, table[0])
        return np.interp((f * t % 1.0) * TABLE, np.arange(TABLE + 1), table)
    out = np.zeros(n)
    inv = 1.0 / np.asarray(cutoff, dtype=float)
    for k in range(1, K + 1):
        a = _amp(wave, k)
        if not a:
            continue
        hk = k * f
        x = hk * inv
        x = x * x
        g = 1.0 / np.sqrt(1 + x * x)
        if reso:
            g = g * (1 + reso * np.exp(-((hk * inv - 1) / 0.25) ** 2))
        out += a * g * np.sin(2 * np.pi * hk * t + phases[k])
    return out


def adsr(n, a, d, s, r, gate):
    """Envelope of n samples; gate is the held length in seconds."""
    t = np.arange(n) / RATE
    e = np.where(t < a, t / max(a, 1e-4), s + (1 - s) * np.exp(-(t - a) / max(d, 1e-4)))
    g = min(gate, n / RATE)
    rel = np.exp(-np.clip(t - g, 0, None) / max(r, 1e-4))
    return e * np.where(t > g, rel, 1.0)


# ---------------------------------------------------------------- voices
class Voices:
    """Renders notes, caching identical ones (patterns repeat a lot)."""

    def __init__(self, style):
        self.style = style
        self.cache = {}

    def note(self, inst, midi, dur, vel):
        key = (inst, midi, round(dur, 3), round(vel, 2))
        if key not in self.cache:
            self.cache[key] = getattr(self, "_" + inst)(midi, dur, vel)
        return self.cache[key]

    def _bass(self, midi, dur, vel):
        f = midi_hz(midi)
        n = int((dur + 0.08) * RATE)
        t = np.arange(n) / RATE
        st = self.style
        cut = st.get("bass_cut", 900) * (0.45 + 0.9 * np.exp(-t / st.get("bass_decay", 0.09))) * (0.6 + 0.5 * vel)
        x = osc(f, n, st.get("bass_wave", "saw"), cut, reso=st.get("bass_reso", 0.8), phase_seed=midi, max_k=40)
        x += 0.6 * np.sin(2 * np.pi * f * t)  # sub
        drive = st.get("bass_drive", 1.0)
        if drive > 1.0:
            x = np.tanh(x * drive) / np.tanh(drive)
        return x * adsr(n, 0.003, 0.2, 0.8, 0.04, dur) * vel

    def _pad(self, midi, dur, vel):
        f = midi_hz(midi)
        n = int((dur + 0.6) * RATE)
        t = np.arange(n) / RATE
        cut = float(self.style.get("pad_cut", 1400))
        swell = 1 + 0.12 * np.sin(2 * np.pi * 0.3 * t)
        left = osc(f, n, "saw", cut, phase_seed=1, max_k=24, detune_ratio=1.004) + \
            osc(f, n, "saw", cut, phase_seed=2, max_k=24, detune_ratio=0.997)
        right = osc(f, n, "saw", cut, phase_seed=3, max_k=24, detune_ratio=0.996) + \
            osc(f, n, "saw", cut, phase_seed=4, max_k=24, detune_ratio=1.003)
        e = adsr(n, min(0.35, dur * 0.4), 0.8, 0.85, 0.45, dur) * vel * swell
        return np.stack([left * e, right * e], axis=1) * 0.5

    def _arp(self, midi, dur, vel):
        f = midi_hz(midi)
        n = int((dur + 0.15) * RATE)
        t = np.arange(n) / RATE
        cut = 500 + self.style.get("arp_cut", 3500) * np.exp(-t / 0.06) * vel
        x = osc(f, n, self.style.get("arp_wave", "pulse"), cut, reso=0.6, phase_seed=5, max_k=30)
        return x * adsr(n, 0.002, 0.12, 0.25, 0.06, dur) * vel

    def _lead(self, midi, dur, vel):
        f = midi_hz(midi)
        n = int((dur + 0.25) * RATE)
        t = np.arange(n) / RATE
        vib = 1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.18) / 0.2, 0, 1)
        st = self.style
        cut = st.get("lead_cut", 2600) * (0.7 + 0.5 * np.exp(-t / 0.15))
        # a vibrato is a frequency change: integrate the phase per harmonic
        K = int(min(NYQ * 0.9 / (f * 1.01), 30))
        ph = 2 * np.pi * np.cumsum(f * vib) / RATE
        x = np.zeros(n)
        wave = st.get("lead_wave", "saw")
        for k in range(1, K + 1):
            if wave == "square" and k % 2 == 0:
                continue
            a = 1.0 / k
            if wave == "mix":
                a = (1.0 / k) * (1.0 if k % 2 else 0.45)
            x += a * lowpass_gain(k * f, cut) * np.sin(k * ph + k)
        if st.get("lead_drive", 1.0) > 1.0:
            d = st["lead_drive"]
            x = np.tanh(x * d) / np.tanh(d)
        return x * adsr(n, 0.012, 0.25, 0.75, 0.12, dur) * vel

    def _bell(self, midi, dur, vel):
        f = midi_hz(midi)
        n = int((dur + 1.2) * RATE)
        t = np.arange(n) / RATE
        mod = np.sin(2 * np.pi * f * 3.5 * t) * 2.2 * np.exp(-t / 0.4)
        x = np.sin(2 * np.pi * f * t + mod)
        return x * np.exp(-t / 0.9) * np.clip(t / 0.003, 0, 1) * vel


# ----------------------------------------------------------------- drums
def drum_kit(seed, style):
    rng = np.random.RandomState(seed)

    def noise(n):
        return rng.uniform(-1, 1, n)

    def hp(x, f):
        spec = np.fft.rfft(x)
        fr = np.fft.rfftfreq(len(x), 1.0 / RATE)
        return np.fft.irfft(spec / np.sqrt(1 + (f / np.maximum(fr, 1)) ** 4), len(x))

    def bp(x, lo, hi):
        spec = np.fft.rfft(x)
        fr = np.fft.rfftfreq(len(x), 1.0 / RATE)
        g = 1 / np.sqrt(1 + (lo / np.maximum(fr, 1)) ** 4) / np.sqrt(1 + (fr / hi) ** 4)
        return np.fft.irfft(spec * g, len(x))

    kit = {}
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    k0 = style.get("kick_pitch", 52)
    f = k0 + 110 * np.exp(-t / 0.035)
    kick = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / style.get("kick_decay", 0.22))
    kick += 0.35 * bp(noise(n), 1500, 6000) * np.exp(-t / 0.004)
    kit["kick"] = np.tanh(kick * style.get("kick_drive", 1.4))
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.05) + 0.5 * np.sin(2 * np.pi * 330 * t) * np.exp(-t / 0.03)
    rattle = bp(noise(n), 1200, 8000) * np.exp(-t / style.get("snare_decay", 0.12))
    kit["snare"] = 0.55 * body + 0.8 * rattle
    clap = np.zeros(n)
    for d in (0.0, 0.011, 0.022):
        i = int(d * RATE)
        clap[i:] += bp(noise(n - i), 900, 4500) * np.exp(-t[:n - i] / (0.012 if d < 0.02 else 0.09))
    kit["clap"] = clap * 0.8
    n = int(0.08 * RATE)
    t = np.arange(n) / RATE
    kit["hat"] = hp(noise(n), 7000) * np.exp(-t / 0.018)
    n = int(0.4 * RATE)
    t = np.arange(n) / RATE
    kit["ohat"] = hp(noise(n), 6500) * np.exp(-t / 0.14)
    n = int(1.6 * RATE)
    t = np.arange(n) / RATE
    kit["crash"] = hp(noise(n), 4000) * np.exp(-t / 0.6) * 0.8
    for name, p in (("tom_hi", 180), ("tom_lo", 110)):
        n = int(0.4 * RATE)
        t = np.arange(n) / RATE
        f = p * (1 + 0.6 * np.exp(-t / 0.04))
        kit[name] = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.18) + \
            0.2 * bp(noise(n), 300, 3000) * np.exp(-t / 0.02)
    return kit


# ---------------------------------------------------------------- effects
def _recursive(x, D, fn):
    """Runs y[n] = fn(x block, y delayed by D) over blocks of D samples."""
    y = np.zeros_like(x)
    prev = np.zeros(D)
    xprev = np.zeros(D)
    for i in range(0, len(x), D):
        blk = x[i:i + D]
        m = len(blk)
        out = fn(blk, prev[:m], xprev[:m])
        y[i:i + m] = out
        prev = np.concatenate([out, prev[m:]]) if m < D else out
        xprev = np.concatenate([blk, xprev[m:]]) if m < D else blk
    return y


def delay(x, seconds, feedback, damp=3000.0):
    D = int(seconds * RATE)
    wet = _recursive(x, D, lambda b, yd, xd: xd + feedback * yd)
    return _damp(wet, damp)


def _damp(x, cutoff):
    spec = np.fft.rfft(x)
    fr = np.fft.rfftfreq(len(x), 1.0 / RATE)
    return np.fft.irfft(spec / np.sqrt(1 + (fr / cutoff) ** 2), len(x))


def reverb(x, size=1.0, decay=0.8, damp=4500.0, seed=0):
    """A Schroeder reverb: four parallel combs and two allpasses."""
    x = _damp(x, damp)
    out = np.zeros_like(x)
    for D in (1116, 1188, 1277, 1356):
        d = int(D * size * 0.5 + seed)
        g = decay ** (d / (0.1 * RATE))
        out += _recursive(x, d, lambda b, yd, xd, g=g: b + g * yd)
    out /= 4
    for D, g in ((225, 0.5), (556, 0.5)):
        d = int(D * size * 0.5) + 1
        out = _recursive(out, d, lambda b, yd, xd, g=g: -g * b + xd + g * yd)
    return out
