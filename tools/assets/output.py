"""Where the generated files go, and the four groups of them."""
import os

from . import tuning

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "gamedata"))


def path(rel):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def save_png(img, rel):
    # Written without ancillary chunks so the bytes depend only on the pixels.
    img.save(path(rel), optimize=True)


def write_data():
    """The tuning file and the maps (text files)."""
    from . import maps
    with open(path("data"), "w") as f:
        f.write(tuning.data_text())
    maps.write_all(path)


def write_images():
    from . import sprites, effects, world, ui
    for module in (sprites, effects, world, ui):
        module.write_all(save_png)


def write_sounds():
    from . import sfx
    sfx.write_all(path)


def write_music():
    from . import music
    music.write_all(path)


def write_icons():
    from . import icon
    icon.write_all()
