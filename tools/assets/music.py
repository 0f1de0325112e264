"""The nine music tracks: each a composed piece with a chord progression,
bassline, drums, arpeggio, pads and a lead melody built from motifs with
answers and variations, arranged in sections (intro, verse, chorus,
breakdown, return, outro). Encoded to 22050 Hz stereo Ogg Vorbis."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .synth import RATE, Voices, drum_kit, delay, reverb

MODES = {
    "aeolian": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
}

# Drum patterns on 16 steps: k kick, s snare, c clap, h hat, o open hat.
DRUMS = {
    "drive": {"k": [0, 4, 8, 12], "s": [4, 12], "h": [2, 6, 10, 14], "o": [], "hh": [1, 3, 5, 7, 9, 11, 13, 15]},
    "break": {"k": [0, 7, 10], "s": [4, 12], "h": [0, 2, 4, 6, 8, 10, 12, 14], "o": [14], "hh": [11]},
    "funk": {"k": [0, 3, 8, 10], "s": [4, 12], "h": list(range(16)), "o": [6], "hh": []},
    "half": {"k": [0, 10], "s": [8], "h": [0, 2, 4, 6, 8, 10, 12, 14], "o": [], "hh": []},
    "heavy": {"k": [0, 2, 3, 8, 10, 11], "s": [4, 12], "h": [0, 4, 8, 12], "o": [2, 6, 10, 14], "hh": []},
    "gallop": {"k": [0, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15], "s": [4, 12], "h": [], "o": [0, 8], "hh": []},
}

BASS = {
    "eighths": [(s, 2) for s in range(0, 16, 2)],
    "offbeat": [(2, 2), (6, 2), (10, 2), (14, 2)],
    "sync": [(0, 3), (3, 3), (6, 2), (8, 3), (11, 3), (14, 2)],
    "roll": [(s, 1) for s in range(16)],
    "gallop": [(0, 1), (2, 1), (3, 1), (4, 1), (6, 1), (7, 1), (8, 1), (10, 1), (11, 1), (12, 2), (14, 2)],
    "long": [(0, 6), (6, 2), (8, 6), (14, 2)],
}

# The tracks. Tracks 2-6 play in ordinary levels, 1, 7, 8, 9 in boss levels.
TRACKS = {
    1: dict(name="event-horizon", root=38, mode="phrygian", bpm=150, prog=[0, 1, 0, 6], prog_b=[5, 1, 4, 0],
            drums="heavy", drums_b="gallop", bass="gallop", seconds=88, seed=101, dark=True,
            style=dict(bass_drive=3.0, bass_cut=700, lead_wave="square", lead_drive=2.0, lead_cut=2200,
                       pad_cut=900, kick_pitch=45, arp_wave="saw")),
    2: dict(name="first-light", root=45, mode="aeolian", bpm=128, prog=[0, 5, 2, 6], prog_b=[3, 0, 4, 4],
            drums="drive", drums_b="drive", bass="offbeat", seconds=84, seed=202,
            style=dict(bass_cut=1100, lead_wave="mix", lead_cut=3200, arp_wave="pulse")),
    3: dict(name="slingshot", root=40, mode="dorian", bpm=136, prog=[0, 3, 0, 6], prog_b=[5, 6, 0, 4],
            drums="break", drums_b="drive", bass="sync", seconds=80, seed=303,
            style=dict(bass_cut=1300, bass_reso=1.4, lead_wave="saw", lead_cut=2800, arp_wave="saw")),
    4: dict(name="tow-line", root=43, mode="dorian", bpm=118, prog=[0, 3, 4, 3], prog_b=[6, 2, 3, 4],
            drums="funk", drums_b="funk", bass="sync", seconds=86, seed=404,
            style=dict(bass_cut=900, bass_wave="square", lead_wave="square", lead_cut=2400, arp_wave="pulse")),
    5: dict(name="perihelion", root=37, mode="aeolian", bpm=146, prog=[0, 6, 5, 6], prog_b=[3, 4, 0, 4],
            drums="drive", drums_b="break", bass="eighths", seconds=78, seed=505,
            style=dict(bass_cut=1000, lead_wave="mix", lead_cut=3600, arp_wave="saw", arp_cut=4500)),
    6: dict(name="solar-wind", root=41, mode="mixolydian", bpm=112, prog=[0, 6, 3, 0], prog_b=[1, 4, 6, 4],
            drums="break", drums_b="drive", bass="long", seconds=90, seed=606,
            style=dict(bass_cut=800, lead_wave="saw", lead_cut=3000, pad_cut=1800, arp_wave="pulse")),
    7: dict(name="dreadnought", root=36, mode="harmonic", bpm=96, prog=[0, 5, 3, 4], prog_b=[0, 1, 5, 4],
            drums="half", drums_b="heavy", bass="long", seconds=92, seed=707, dark=True,
            style=dict(bass_drive=2.5, bass_cut=600, lead_wave="square", lead_drive=1.8, lead_cut=1800,
                       pad_cut=800, kick_pitch=42, kick_decay=0.35)),
    8: dict(name="juggernaut", root=39, mode="phrygian", bpm=160, prog=[0, 0, 1, 0], prog_b=[5, 6, 1, 4],
            drums="gallop", drums_b="heavy", bass="roll", seconds=80, seed=808, dark=True,
            style=dict(bass_drive=3.5, bass_cut=800, lead_wave="mix", lead_drive=2.5, lead_cut=2400,
                       pad_cut=1000, kick_pitch=48)),
    9: dict(name="singularity", root=35, mode="harmonic", bpm=140, prog=[0, 1, 5, 4], prog_b=[3, 1, 0, 4],
            drums="heavy", drums_b="half", bass="sync", seconds=90, seed=909, dark=True,
            style=dict(bass_drive=2.8, bass_cut=700, lead_wave="saw", lead_drive=1.6, lead_cut=2000,
                       pad_cut=900, kick_pitch=44, arp_wave="saw")),
}


class Song:
    def __init__(self, spec):
        self.spec = spec
        self.scale = MODES[spec["mode"]]
        self.root = spec["root"]
        self.step = 60.0 / spec["bpm"] / 4  # a sixteenth note in seconds
        self.rng = np.random.RandomState(spec["seed"])
        self.voices = Voices(spec["style"])
        self.kit = drum_kit(spec["seed"], spec["style"])
        bars = int(round(spec["seconds"] / (16 * self.step)))
        self.bars = max(bars - bars % 4, 24)
        n = int((self.bars * 16 * self.step + 3.0) * RATE)
        self.bus = {k: np.zeros((n, 2)) for k in ("drums", "bass", "pad", "arp", "lead", "fx")}
        self.duck = np.ones(n)
        # registers: the octave (relative to the root) that puts each part's
        # root in its range, whatever the key
        r = self.root
        self.ob = -((r - 33) // 12)       # bass root between A1 and G#2
        self.op = -((r - 48) // 12)       # pad root between C3 and B3
        self.ol = -((r - 57) // 12)       # lead root between A3 and G#4

    # --- pitch helpers
    def degree(self, d, octave=0):
        """MIDI note of scale degree d (any integer) above the root."""
        o, i = divmod(d, 7)
        return self.root + 12 * (o + octave) + self.scale[i]

    def chord(self, d):
        return [d, d + 2, d + 4]

    # --- placing sounds
    def put(self, bus, sample, at_step, gain=1.0, pan=0.0):
        i = int(round(at_step * self.step * RATE))
        buf = self.bus[bus]
        if i >= len(buf):
            return
        if sample.ndim == 1:
            m = min(len(sample), len(buf) - i)
            left = np.cos((pan + 1) * np.pi / 4)
            right = np.sin((pan + 1) * np.pi / 4)
            buf[i:i + m, 0] += sample[:m] * gain * left * 1.414
            buf[i:i + m, 1] += sample[:m] * gain * right * 1.414
        else:
            m = min(len(sample), len(buf) - i)
            buf[i:i + m] += sample[:m] * gain

    def note(self, bus, inst, midi, at_step, steps, vel, pan=0.0):
        self.put(bus, self.voices.note(inst, midi, steps * self.step, vel), at_step, 1.0, pan)

    # --- parts
    def drums(self, bar, pattern, fill=False, crash=False, sparse=False, turn=False):
        p = DRUMS[pattern]
        s0 = bar * 16
        dark = self.spec.get("dark")
        for s in p["k"]:
            if sparse and s not in (0, 8):
                continue
            self.put("drums", self.kit["kick"], s0 + s, 1.0)
            i = int(round((s0 + s) * self.step * RATE))
            n = int(0.18 * RATE)
            seg = self.duck[i:i + n]
            seg *= 1 - 0.45 * np.exp(-np.arange(len(seg)) / (0.06 * RATE))
        if not sparse:
            for s in p["s"]:
                self.put("drums", self.kit["snare"], s0 + s, 0.75, 0.05)
                if not dark:
                    self.put("drums", self.kit["clap"], s0 + s, 0.35, -0.1)
        for s in p["h"]:
            vel = 0.17 if s % 4 == 2 else 0.11
            self.put("drums", self.kit["hat"], s0 + s, vel * self.rng.uniform(0.85, 1.1), 0.35)
        for s in p["hh"]:
            self.put("drums", self.kit["hat"], s0 + s, 0.09, 0.4)
        for s in p["o"]:
            self.put("drums", self.kit["ohat"], s0 + s, 0.18, -0.3)
        if crash:
            self.put("drums", self.kit["crash"], s0, 0.45, -0.2)
        if turn and not fill:
            # the end of a four-bar line: a pickup into the next one
            self.put("drums", self.kit["snare"], s0 + 14, 0.3, 0.1)
            self.put("drums", self.kit["snare"], s0 + 15, 0.45, 0.1)
            self.put("drums", self.kit["kick"], s0 + 15, 0.6)
        if fill:
            for j, s in enumerate((12, 13, 14, 15)):
                self.put("drums", self.kit["tom_hi" if j < 2 else "tom_lo"], s0 + s, 0.6, 0.3 - 0.2 * j)
            self.put("drums", self.kit["snare"], s0 + 15, 0.5)

    def bass(self, bar, deg, next_deg, pattern):
        s0 = bar * 16
        for s, ln in BASS[pattern]:
            m = self.degree(deg, self.ob)
            if s == 14 and next_deg is not None and pattern in ("eighths", "offbeat", "sync", "long"):
                # approach the next chord from a step away
                m = self.degree(next_deg - 1 if next_deg > deg else next_deg + 1, self.ob)
            elif pattern in ("eighths", "roll") and s % 4 == 2:
                m += 12
            vel = 0.95 if s % 4 == 0 else 0.78
            self.note("bass", "bass", m, s0 + s, ln * 0.9, vel)

    def pad(self, bar, deg, bars=1, vel=0.55):
        for d in self.chord(deg):
            self.note("pad", "pad", self.degree(d, self.op), bar * 16, 16 * bars, vel)
        self.note("pad", "pad", self.degree(deg, self.op - 1), bar * 16, 16 * bars, vel * 0.6)

    def arp(self, bar, deg, shape, octave=1, vel=0.5):
        octave += self.op
        notes = [self.degree(d, octave) for d in self.chord(deg)] + [self.degree(deg + 7, octave)]
        order = {"up": [0, 1, 2, 3], "down": [3, 2, 1, 0], "updown": [0, 1, 2, 3, 2, 1],
                 "pulse": [0, 2, 1, 2]}[shape]
        for s in range(16):
            m = notes[order[s % len(order)]]
            acc = 1.0 if s % 4 == 0 else 0.7
            self.note("arp", "arp", m, bar * 16 + s, 0.8, vel * acc, pan=0.35 * np.sin(s * 0.7))

    # --- melody
    def motif(self, density):
        """A two-bar rhythm: (step, length) pairs."""
        rng = self.rng
        cells = [[(0, 4)], [(0, 2), (2, 2)], [(0, 3), (3, 1)], [(0, 1), (1, 1), (2, 2)], [(0, 2), (2, 1), (3, 1)],
                 [(0, 6)], [(0, 2)]]
        weights = np.array([3, 4, 3, 2 * density, 2 * density, 1.5, 1.0])
        out = []
        s = 0
        while s < 28:
            cell = cells[rng.choice(len(cells), p=weights / weights.sum())]
            ln = max(c[0] + c[1] for c in cell)
            if s + ln > 30:
                break
            out += [(s + a, b) for a, b in cell]
            s += ln + (rng.choice([0, 0, 0, 2]) if s > 4 else 0)
        # end the motif on a held note
        last = out[-1]
        out[-1] = (last[0], max(last[1], 32 - last[0] - 2))
        return out

    def contour(self, rhythm, chords, start, rng):
        """Scale degrees for a rhythm over a chord per bar: chord tones on
        the beats, steps between, an arch-shaped path."""
        pitches = []
        cur = start
        n = len(rhythm)
        for i, (s, ln) in enumerate(rhythm):
            strong = s % 4 == 0
            target_up = i < n * 0.55
            deg = chords[min(s // 16, len(chords) - 1)]
            if strong:
                tones = [d for d in range(deg - 7, deg + 15) if (d - deg) % 7 in (0, 2, 4)]
                tones = [d for d in tones if abs(d - cur) <= 3] or tones
                pref = [d for d in tones if (d >= cur) == target_up] or tones
                cur = pref[rng.randint(len(pref))]
            else:
                cur += rng.choice([1, 1, 2, -1]) if target_up else rng.choice([-1, -1, -2, 1])
            cur = self.fold(cur)  # turn back at the edges of the range instead of sticking
            pitches.append(cur)
        return pitches

    def phrase(self, bars, prog, rhythm_a, rhythm_b, octave, vel, vary=False, memory=None):
        """A phrase of two-bar halves: motif, answer, motif again (moved with
        the chords), answer closing on the root or fifth. memory keeps the
        pitches of a section's first statement so that its return repeats
        the tune (with ornaments when vary is set)."""
        rng = self.rng
        n = len(bars)
        made = {}
        for half in range(0, n, 2):
            idx = half // 2
            b = bars[half]
            deg = prog[half % len(prog)]
            rhythm = rhythm_a if idx % 2 == 0 else rhythm_b
            if memory is not None and idx in memory:
                pitches = list(memory[idx])
            elif idx >= 2:
                # the motif (or answer) again, moved by the change of chord
                shift = deg - prog[(half - 4) % len(prog)]
                pitches = [self.fold(p + shift) for p in made[idx - 2]]
                if half + 2 < n and len(pitches) > 2:
                    pitches[-1] = self.fold(pitches[-1] + rng.choice([-2, -1, 1, 2]))
            else:
                start = deg + (4 if half == 0 else 2) + (0 if deg < 4 else -7)
                start = start if start >= 0 else start + 7
                chords = [deg, prog[(half + 1) % len(prog)]]
                pitches = self.contour(rhythm, chords, start, rng)
            if half + 2 >= n:  # cadence: land on the root or the fifth
                pitches[-1] = 0 if pitches[-1] < 6 else 7
            made[idx] = pitches
            if memory is not None and idx not in memory:
                memory[idx] = list(pitches)
            for (s, ln), p in zip(rhythm, pitches):
                m = self.degree(p, self.ol + octave - 1)
                if vary and ln >= 2 and rng.rand() < 0.35:
                    # an ornament: a quick neighbour note before the beat
                    self.note("lead", "lead", self.degree(p + 1, self.ol + octave - 1), b * 16 + s, 1, vel * 0.7,
                              pan=-0.1)
                    self.note("lead", "lead", m, b * 16 + s + 1, ln - 1.1, vel, pan=-0.1)
                else:
                    self.note("lead", "lead", m, b * 16 + s, ln - 0.1, vel * (1.0 if s % 4 == 0 else 0.85),
                              pan=-0.1)

    @staticmethod
    def fold(p):
        """Keeps a melody degree inside the lead's range by turning back."""
        if p > 11:
            p = 22 - p
        return abs(p)

    # --- arrangement
    def compose(self):
        sp = self.spec
        B = self.bars
        prog_a, prog_b = sp["prog"], sp["prog_b"]
        # section plan: intro 4, A 8, B 8, break 4, A' 8, B' 8 ... outro 4
        plan = [("intro", 4), ("A", 8), ("B", 8), ("break", 4), ("A2", 8), ("B2", 8)]
        used = sum(n for _, n in plan)
        while used + 8 + 4 <= B:
            plan.append(("A2" if len(plan) % 2 else "B2", 8))
            used += 8
        plan.append(("outro", B - used))
        rhythm_a1, rhythm_a2 = self.motif(1.0), self.motif(1.4)
        rhythm_b1, rhythm_b2 = self.motif(0.8), self.motif(1.6)
        tune_a, tune_b = {}, {}
        bar = 0
        dark = sp.get("dark")
        for name, n in plan:
            prog = prog_b if name.startswith("B") else prog_a
            for i in range(n):
                b = bar + i
                deg = prog[i % len(prog)]
                nxt = prog[(i + 1) % len(prog)]
                last = i == n - 1
                if name == "intro":
                    if i % 2 == 0:
                        self.pad(b, deg, 2, 0.45 + 0.05 * i)
                    self.arp(b, deg, "up", 1, 0.2 + 0.07 * i)
                    if i >= 2:
                        self.drums(b, sp["drums"], fill=last, sparse=True)
                    if dark:
                        self.note("fx", "bell", self.degree(deg, self.op + 1), b * 16, 8, 0.4)
                elif name == "break":
                    if i % 2 == 0:
                        self.pad(b, deg, 2, 0.6)
                    self.arp(b, deg, "updown", 2, 0.22)
                    self.note("bass", "bass", self.degree(deg, self.ob), b * 16, 15, 0.7)
                    if last:
                        self.drums(b, sp["drums"], fill=True, sparse=True)
                elif name == "outro":
                    if i % 2 == 0:
                        self.pad(b, deg, 2, 0.5 - 0.08 * i)
                    self.note("bass", "bass", self.degree(deg, self.ob), b * 16, 14, 0.6)
                    if i == 0:
                        self.drums(b, sp["drums"], crash=True, sparse=True)
                        self.note("lead", "lead", self.degree(0, self.ol), b * 16, 24, 0.55)
                    self.arp(b, deg, "down", 1, max(0.05, 0.25 - 0.06 * i))
                else:
                    pattern = sp["drums_b"] if name.startswith("B") else sp["drums"]
                    self.drums(b, pattern, fill=last, crash=(i == 0), turn=(i % 4 == 3))
                    self.bass(b, deg, nxt, sp["bass"])
                    if i % 2 == 0:
                        self.pad(b, deg, 2, 0.38)
                    if name in ("A2", "B2") or dark:
                        self.arp(b, deg, "pulse" if name.startswith("B") else "up", 1, 0.24)
            if name in ("A", "A2"):
                self.phrase(list(range(bar, bar + n)), prog_a, rhythm_a1, rhythm_a2, 1, 0.55,
                            vary=(name == "A2"), memory=tune_a)
            elif name in ("B", "B2"):
                self.phrase(list(range(bar, bar + n)), prog_b, rhythm_b1, rhythm_b2, 1, 0.5,
                            vary=(name == "B2"), memory=tune_b)
            elif name == "break":
                # a slow counter-melody over the pads
                for i in range(0, n, 2):
                    d = prog_a[i % len(prog_a)]
                    inst = "bell" if dark else "lead"
                    self.note("lead", inst, self.degree(d + 4, self.ol), (bar + i) * 16, 12, 0.35)
                    self.note("lead", inst, self.degree(d + 2, self.ol), (bar + i) * 16 + 12, 18, 0.3)
            bar += n
        return self.mix()

    def mix(self):
        sp = self.spec
        dark = sp.get("dark")
        levels = {"drums": 0.55, "bass": 0.42, "pad": 0.16, "arp": 0.13, "lead": 0.22, "fx": 0.2}
        out = np.zeros_like(self.bus["drums"])
        for k, lv in levels.items():
            b = self.bus[k] * lv
            if k in ("pad", "bass", "arp"):
                b = b * self.duck[:, None]
            out += b
        beat = 60.0 / sp["bpm"]
        lead = self.bus["lead"] * levels["lead"]
        echo_l = delay(lead[:, 0] + lead[:, 1], beat * 0.75, 0.35)
        echo_r = delay(lead[:, 0] + lead[:, 1], beat * 0.5, 0.35)
        out[:, 0] += echo_l * 0.28
        out[:, 1] += echo_r * 0.28
        send = (self.bus["pad"] * 0.16 + lead * 0.8 + self.bus["fx"] * 0.3 + self.bus["arp"] * 0.08 +
                self.bus["drums"] * 0.05)
        size = 1.3 if dark else 1.0
        out[:, 0] += reverb(send[:, 0], size, 0.72 if dark else 0.65, seed=0) * 0.5
        out[:, 1] += reverb(send[:, 1], size, 0.72 if dark else 0.65, seed=7) * 0.5
        # master: gentle saturation, then every track at the same loudness,
        # low enough to leave room for the sound effects on top
        out = np.tanh(out * 1.2) / 1.2
        out *= 10 ** (MUSIC_RMS_DB / 20) / np.sqrt(np.mean(out ** 2))
        out *= min(1.0, 0.85 / np.abs(out).max())
        end = int((self.bars * 16 * self.step + 2.5) * RATE)
        out = out[:end]
        fade = int(2.0 * RATE)
        out[-fade:] *= np.linspace(1, 0, fade)[:, None] ** 2
        return out


def encode(stereo, ogg_path, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "track.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(np.round(np.clip(stereo, -1, 1) * 32767).astype("<i2").tobytes())
        # a fixed serial number keeps the file the same from run to run
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "1", "-o", ogg_path, wav_path], check=True)


QUALITY = 1
MUSIC_RMS_DB = -16.0


def render(n):
    return Song(TRACKS[n]).compose()


def write_all(path, tracks=None):
    for n in tracks or range(1, 10):
        encode(render(n), path("music/track%d.ogg" % n), QUALITY)
