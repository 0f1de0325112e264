#!/usr/bin/python3
"""Writes every media file of the game data folder (first, simple version).

Run with Debian's own interpreter: /usr/bin/python3 tools/generate_assets.py
Needs python3-pil, python3-numpy and oggenc (vorbis-tools).
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np
from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gamedata")
RATE = 22050


def path(rel):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def disc(size, colour, rim=None):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((1, 1, size - 2, size - 2), fill=colour, outline=rim)
    return img


def ship_image(size, colour):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(size - 2, size // 2), (2, 2), (size // 4, size // 2), (2, size - 3)], fill=colour)
    return img


def save(img, rel):
    img.save(path(rel))


def images():
    for i in range(10):
        img = Image.new("RGBA", (14, 20), (0, 0, 0, 0))
        ImageDraw.Draw(img).text((3, 4), str(i), fill=(120, 255, 160, 255))
        save(img, "main/%d.png" % i)
    hud = Image.new("RGBA", (200, 200), (20, 40, 60, 160))
    save(hud, "main/HUD.png")
    radar = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    ImageDraw.Draw(radar).ellipse((0, 0, 199, 199), fill=(10, 40, 20, 150), outline=(80, 200, 120, 255))
    save(radar, "main/radar.png")
    cursor = Image.new("RGBA", (21, 21), (0, 0, 0, 0))
    d = ImageDraw.Draw(cursor)
    d.line((10, 0, 10, 20), fill=(255, 255, 255, 255))
    d.line((0, 10, 20, 10), fill=(255, 255, 255, 255))
    save(cursor, "main/cursor.png")
    for name, colour in (("gameover", (200, 40, 40, 200)), ("victory", (40, 200, 80, 200))):
        img = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
        ImageDraw.Draw(img).rectangle((200, 250, 600, 350), fill=colour)
        save(img, "main/%s.png" % name)
    title = Image.new("RGBA", (800, 600), (8, 10, 30, 255))
    save(title, "main/titlescreen.png")
    save(Image.new("RGBA", (4, 4), (0, 0, 0, 0)), "sprites/null.png")
    for i, colour in enumerate(((80, 140, 255, 255), (80, 255, 255, 255), (255, 90, 80, 255))):
        save(ship_image(40, colour), "sprites/ship%d.png" % (i + 1))
    for k in range(12):
        r = ENEMY_RADII[k]
        save(ship_image(2 * r, (200, 60 + 15 * k, 60, 255)), "sprites/enemy%d.png" % (k + 1))
    for t in range(4):
        save(disc(12, (220, 220, 220, 255)), "sprites/turret%d.png" % (t + 1))
    save(disc(12, (200, 200, 220, 255)), "sprites/hook.png")
    save(disc(16, (180, 180, 120, 255)), "sprites/node.png")
    save(disc(200, (60, 120, 200, 255)), "worldsprites/planet.png")
    save(disc(200, (255, 200, 60, 255)), "worldsprites/sun.png")
    for i in range(1, 4):
        img = Image.new("RGBA", (20, 60), (0, 0, 0, 0))
        ImageDraw.Draw(img).polygon([(0, 30), (19, 0), (19, 59)], fill=(255, 160, 40, 255))
        img = img.resize((200, 375))
        save(img, "effects/flame%d.png" % i)
    for i in range(10):
        save(disc(40 + 8 * i, (60, 255, 60, 200 - 18 * i)), "effects/bfgflame%d.png" % i)
        save(disc(40 + 6 * i, (255, 150 - 10 * i, 40, 220 - 20 * i)), "effects/explosion%d.png" % i)
    save(disc(300, (200, 200, 200, 255)), "effects/shredder.png")
    save(disc(80, (60, 255, 60, 230)), "effects/bfg.png")
    save(disc(64, (200, 60, 60, 255)), "effects/mine.png")
    save(disc(100, (100, 180, 255, 80), rim=(200, 230, 255, 255)), "effects/forcefield.png")
    chain = Image.new("RGBA", (16, 8), (0, 0, 0, 0))
    ImageDraw.Draw(chain).ellipse((0, 0, 15, 7), outline=(200, 200, 200, 255))
    save(chain, "effects/gChain.png")
    rng = np.random.RandomState(7)
    for i in range(1, 4):
        img = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        for _ in range(30 // i):
            x, y = rng.randint(0, 256, 2)
            d.point((int(x), int(y)), fill=(255, 255, 255, 255))
        save(img, "worldsprites/space%d.png" % i)
    save(Image.new("RGBA", (256, 256), (4, 4, 16, 255)), "worldsprites/space4.png")


ENEMY_RADII = [20, 24, 22, 22, 20, 22, 24, 26, 22, 18, 20, 40]


def write_wav(rel, samples):
    samples = np.clip(samples, -1, 1)
    data = (samples * 32000).astype("<i2")
    with wave.open(path(rel), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def tone(freq, seconds, decay=5.0):
    t = np.arange(int(RATE * seconds)) / RATE
    return 0.5 * np.sin(2 * np.pi * freq * t) * np.exp(-decay * t)


def sounds():
    write_wav("sounds/QVmachinesgunshot.wav", tone(600, 0.15, 30))
    write_wav("sounds/QVGrapple.wav", tone(900, 0.2, 15))
    write_wav("sounds/QVCollide.wav", tone(200, 0.2, 20))
    t = np.arange(RATE) / RATE
    write_wav("sounds/QVThrust.wav", 0.3 * np.sin(2 * np.pi * 80 * t))
    write_wav("sounds/QVBfg.wav", tone(150, 0.8, 3))
    write_wav("sounds/QVexplode.wav", tone(90, 0.8, 4))
    write_wav("sounds/QVlightning.wav", tone(1200, 0.4, 8))


def music():
    for n in range(1, 10):
        t = np.arange(RATE * 4) / RATE
        left = 0.2 * np.sin(2 * np.pi * (110 * 2 ** (n / 12)) * t)
        stereo = np.stack([left, left], axis=1)
        with tempfile.TemporaryDirectory() as tmp:
            wav_path = os.path.join(tmp, "t.wav")
            with wave.open(wav_path, "wb") as w:
                w.setnchannels(2)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes((stereo * 32000).astype("<i2").tobytes())
            subprocess.run(["oggenc", "-Q", "-q", "1", "-o", path("music/track%d.ogg" % n), wav_path],
                           check=True)


def main():
    images()
    sounds()
    music()


if __name__ == "__main__":
    sys.exit(main())
