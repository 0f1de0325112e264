"""A squared, chamfered stroke font for every word drawn into the game's
images. Glyphs are polylines on a grid 6 units high; strokes are drawn with
round caps on a supersampled canvas, so any size comes out anti-aliased."""

O = [(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]
P = [(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]

GLYPHS = {
    "A": [[(0, 6), (0, 1), (1, 0), (3, 0), (4, 1), (4, 6)], [(0, 3.5), (4, 3.5)]],
    "B": [[(0, 3), (3, 3), (4, 2), (4, 1), (3, 0), (0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3)]],
    "C": [[(4, 0), (1, 0), (0, 1), (0, 5), (1, 6), (4, 6)]],
    "D": [[(0, 0), (3, 0), (4, 1), (4, 5), (3, 6), (0, 6), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.4), (2.2, 3.4)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(0, 0), (2, 0)], [(1, 0), (1, 6)], [(0, 6), (2, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (1, 3), (0, 3)], [(1, 3), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2.5, 3.5), (5, 0), (5, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [O],
    "P": [P],
    "Q": [O, [(2.6, 4.6), (4, 6)]],
    "R": [P, [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (0, 3), (2, 6), (4, 3), (4, 0)]],
    "W": [[(0, 0), (0, 6), (2.5, 3.5), (5, 6), (5, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [O, [(3.3, 1.2), (0.7, 4.8)]],
    "1": [[(0.6, 1.2), (2, 0), (2, 6)], [(0.6, 6), (3.4, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (1.8, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (0, 6)]],
    "6": [[(3.6, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.6), (3, 2.6), (0, 2.6)]],
    "7": [[(0, 0), (4, 0), (4, 1), (1.5, 6)]],
    "8": [[(1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1, 3), (0, 4), (0, 5),
           (1, 6), (3, 6), (4, 5), (4, 4), (3, 3)]],
    "9": [[(4, 3.4), (1, 3.4), (0, 2.4), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (0.4, 6)]],
    "-": [[(0.5, 3), (3.5, 3)]],
    "+": [[(2, 1.5), (2, 4.5)], [(0.5, 3), (3.5, 3)]],
    ":": [[(0.5, 1.6)], [(0.5, 5.0)]],
    ".": [[(0.5, 6)]],
    ",": [[(0.8, 5.4), (0.2, 7)]],
    "!": [[(0.5, 0), (0.5, 4)], [(0.5, 6)]],
    "'": [[(0.5, 0), (0.5, 1.6)]],
    "/": [[(0, 6), (3, 0)]],
    "<": [[(3, 0.5), (0.5, 3), (3, 5.5)]],
    ">": [[(0.5, 0.5), (3, 3), (0.5, 5.5)]],
    "&": [[(4, 6), (0.8, 2.2), (0.8, 0.8), (1.6, 0), (2.6, 0), (3.2, 0.8), (3.2, 1.8), (0, 4), (0, 5),
           (1, 6), (2.4, 6), (4, 3.6)]],
}


def glyph_width(ch):
    if ch == " ":
        return 2.6
    pts = [p for stroke in GLYPHS.get(ch, []) for p in stroke]
    return max(p[0] for p in pts) if pts else 2.6


def text_width(text, size, spacing=1.6):
    u = size / 6.0
    w = sum(glyph_width(c) + spacing for c in text) - spacing
    return w * u


def text_strokes(text, x, y, size, spacing=1.6, align="left", italic=0.0):
    """Polylines of the text in final pixels; (x, y) is the top of the cap
    line at the left edge, the centre or the right edge (align)."""
    u = size / 6.0
    w = text_width(text, size, spacing)
    if align == "center":
        x -= w / 2
    elif align == "right":
        x -= w
    out = []
    cx = x
    for ch in text:
        for stroke in GLYPHS.get(ch, []):
            out.append([(cx + px * u + italic * (6 - py) * u, y + py * u) for px, py in stroke])
        cx += (glyph_width(ch) + spacing) * u
    return out


def text_mask(canvas, text, x, y, size, weight, spacing=1.6, align="left", italic=0.0):
    """Mask of the text drawn on canvas with stroke width weight (pixels)."""
    import numpy as np
    from PIL import Image, ImageDraw
    ss = canvas.ss
    img = Image.new("L", (canvas.W, canvas.H), 0)
    d = ImageDraw.Draw(img)
    wd = max(1, int(round(weight * ss)))
    r = wd / 2.0
    for stroke in text_strokes(text, x, y, size, spacing, align, italic):
        p = [(px * ss, py * ss) for px, py in stroke]
        if len(p) > 1:
            d.line(p, fill=255, width=wd, joint="curve")
        for px, py in p:
            d.ellipse((px - r, py - r, px + r, py + r), fill=255)
    return np.asarray(img, dtype=float) / 255.0
