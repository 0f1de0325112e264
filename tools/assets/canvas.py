"""Supersampled RGBA drawing: shapes are drawn as masks at SS times the final
size, lit from the top-left, composited in premultiplied float colour and
box-filtered down to the stored size."""
import numpy as np
from PIL import Image, ImageDraw

SS = 4  # supersampling factor of every sprite

# One light for the whole game: from the top-left, a little in front.
LIGHT = np.array([-0.55, -0.62, 0.56])
LIGHT = LIGHT / np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0])
HALF = HALF / np.linalg.norm(HALF)


def rgb(hex_or_tuple):
    if isinstance(hex_or_tuple, str):
        h = hex_or_tuple.lstrip("#")
        return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])
    return np.array(hex_or_tuple[:3], dtype=float) / (255.0 if max(hex_or_tuple[:3]) > 1 else 1.0)


def mix(a, b, t):
    return np.asarray(a) * (1 - t) + np.asarray(b) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


class Canvas:
    """A w x h sprite drawn at SS x resolution. Coordinates given to the
    drawing methods are in final-image pixels (floats); (0, 0) is the
    top-left corner of the top-left pixel."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.rgb = np.zeros((self.H, self.W, 3))  # premultiplied
        self.a = np.zeros((self.H, self.W))
        ys, xs = np.mgrid[0:self.H, 0:self.W]
        self.x = (xs + 0.5) / ss
        self.y = (ys + 0.5) / ss

    # ----- masks -------------------------------------------------------
    def poly(self, pts):
        img = Image.new("L", (self.W, self.H), 0)
        ImageDraw.Draw(img).polygon([(px * self.ss, py * self.ss) for px, py in pts], fill=255)
        return np.asarray(img, dtype=float) / 255.0

    def ellipse(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        d = ((self.x - cx) / rx) ** 2 + ((self.y - cy) / ry) ** 2
        edge = 1.0 / (self.ss * min(rx, ry))
        return np.clip((1 - d) / (2 * edge) + 0.5, 0, 1)

    def lines(self, pts, width, closed=False):
        img = Image.new("L", (self.W, self.H), 0)
        d = ImageDraw.Draw(img)
        p = [(px * self.ss, py * self.ss) for px, py in pts]
        if closed:
            p = p + [p[0]]
        wd = max(1, int(round(width * self.ss)))
        d.line(p, fill=255, width=wd, joint="curve")
        r = wd / 2.0
        for px, py in p:
            d.ellipse((px - r, py - r, px + r, py + r), fill=255)
        return np.asarray(img, dtype=float) / 255.0

    def blur(self, m, radius):
        """Gaussian blur of a mask, computed only around where it is set."""
        sigma = radius * self.ss
        rows = np.nonzero(m.any(axis=1))[0]
        cols = np.nonzero(m.any(axis=0))[0]
        if len(rows) == 0:
            return np.zeros_like(m, dtype=float)
        pad = int(4 * sigma) + 2
        y0, y1 = max(rows[0] - pad, 0), min(rows[-1] + pad + 1, m.shape[0])
        x0, x1 = max(cols[0] - pad, 0), min(cols[-1] + pad + 1, m.shape[1])
        out = np.zeros_like(m, dtype=float)
        out[y0:y1, x0:x1] = gauss_blur(m[y0:y1, x0:x1], sigma)
        return out

    # ----- lighting ----------------------------------------------------
    def bbox(self, m, pad=0):
        """Slices around the set part of a mask (None when it is empty)."""
        rows = np.nonzero(m.any(axis=1))[0]
        if len(rows) == 0:
            return None
        cols = np.nonzero(m.any(axis=0))[0]
        y0, y1 = max(rows[0] - pad, 0), min(rows[-1] + pad + 1, m.shape[0])
        x0, x1 = max(cols[0] - pad, 0), min(cols[-1] + pad + 1, m.shape[1])
        return np.s_[y0:y1, x0:x1]

    def normals(self, mask, bevel, dome=0.0):
        """Surface normals of a raised plate: a bevelled edge of width bevel
        (final pixels) plus an optional overall dome."""
        hgt = gauss_blur(mask, bevel * 0.6 * self.ss)
        hgt = smoothstep(0.0, 1.0, hgt) * bevel * self.ss
        if dome:
            hgt = hgt + dome * gauss_blur(mask, bevel * 2.5 * self.ss) * bevel * self.ss * 2
        gy, gx = np.gradient(hgt)
        n = np.stack([-gx, -gy, np.ones_like(gx)], axis=-1)
        return n / np.sqrt((n * n).sum(axis=-1, keepdims=True))

    def lit(self, mask, colour, bevel=1.5, dome=0.0, ambient=0.42, diffuse=0.75,
            spec=0.5, shininess=24.0, texture=None):
        """Colour of a lit plate as an (H, W, 3) array (not premultiplied);
        only computed where the mask is set."""
        out = np.zeros((self.H, self.W, 3))
        bb = self.bbox(mask > 0, int(bevel * self.ss * 6) + 2)
        if bb is None:
            return out
        n = self.normals(mask[bb], bevel, dome)
        ndl = np.clip(n @ LIGHT, 0, 1)
        ndh = np.clip(n @ HALF, 0, 1)
        if np.ndim(colour) == 1:
            base = np.broadcast_to(np.asarray(colour, dtype=float), n.shape)
        else:
            base = colour[bb]
        if texture is not None:
            base = base * texture[bb][..., None]
        out[bb] = base * (ambient + diffuse * ndl)[..., None] + spec * (ndh ** shininess)[..., None]
        return out

    # ----- compositing -------------------------------------------------
    def _colour(self, colour, bb):
        if np.ndim(colour) == 1:
            return np.asarray(colour, dtype=float)
        return colour[bb]

    def over(self, mask, colour, alpha=1.0):
        bb = self.bbox(mask > 0)
        if bb is None:
            return
        a = np.clip(mask[bb] * alpha, 0, 1)
        col = self._colour(colour, bb)
        self.rgb[bb] = col * a[..., None] + self.rgb[bb] * (1 - a[..., None])
        self.a[bb] = a + self.a[bb] * (1 - a)

    def add(self, mask, colour, alpha_gain=1.0):
        """Additive light (glows): adds colour, raises alpha by the light's
        brightness so it shows over empty space."""
        bb = self.bbox(mask > 1e-4)
        if bb is None:
            return
        light = self._colour(colour, bb) * mask[bb][..., None]
        self.rgb[bb] = self.rgb[bb] + light
        self.a[bb] = np.clip(self.a[bb] + alpha_gain * np.clip(light.max(axis=-1), 0, 1) * (1 - self.a[bb]), 0, 1)

    def darken(self, mask, amount):
        bb = self.bbox(mask > 0)
        if bb is None:
            return
        k = 1 - np.clip(mask[bb] * amount, 0, 1)
        self.rgb[bb] = self.rgb[bb] * k[..., None]

    def image(self):
        """Downsampled RGBA image (premultiplied average, then divided)."""
        ss = self.ss
        H, W = self.h, self.w
        rgb = np.clip(self.rgb, 0, None)
        a = self.a
        # Colours may exceed 1 before alpha division (additive glows); clamp
        # as light, keeping the hue.
        rgb = rgb.reshape(H, ss, W, ss, 3).mean(axis=(1, 3))
        a = a.reshape(H, ss, W, ss).mean(axis=(1, 3))
        with np.errstate(invalid="ignore", divide="ignore"):
            col = np.where(a[..., None] > 1e-6, rgb / np.maximum(a[..., None], 1e-6), 0)
        col = tone(col)
        out = np.dstack([col, a])
        return Image.fromarray((np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


def tone(col):
    """Soft clip of over-bright colours: saturated light runs to white."""
    m = col.max(axis=-1, keepdims=True)
    over = np.clip(m - 1.0, 0, None)
    col = np.where(m > 1.0, col / np.maximum(m, 1e-6), col)
    return col + (1 - col) * np.clip(over, 0, 1) * 0.8


def _box(arr, r, axis, wrap):
    """Box filter of width 2r+1 along axis (zero or wrapped edges)."""
    if r <= 0:
        return arr
    n = arr.shape[axis]
    if wrap:
        pad = np.concatenate([np.take(arr, range(n - r - 1, n), axis=axis), arr,
                              np.take(arr, range(0, r), axis=axis)], axis=axis)
    else:
        shape = list(arr.shape)
        shape[axis] = r + 1
        z = np.zeros(shape)
        shape[axis] = r
        pad = np.concatenate([z, arr, np.zeros(shape)], axis=axis)
    c = np.cumsum(pad, axis=axis)
    hi = np.take(c, range(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, range(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


def gauss_blur(arr, sigma, wrap=False):
    """Approximate Gaussian blur (three box passes per axis)."""
    if sigma <= 0.3:
        return arr
    w = np.sqrt(4 * sigma * sigma + 1)
    r = max(1, int(round((w - 1) / 2)))
    out = np.asarray(arr, dtype=float)
    for axis in (0, 1):
        for _ in range(3):
            out = _box(out, r, axis, wrap)
    return out


def to_image(rgb_arr, alpha=None):
    if alpha is None:
        arr = np.clip(rgb_arr, 0, 1)
        return Image.fromarray((arr * 255 + 0.5).astype(np.uint8), "RGB")
    out = np.dstack([np.clip(rgb_arr, 0, 1), np.clip(alpha, 0, 1)])
    return Image.fromarray((out * 255 + 0.5).astype(np.uint8), "RGBA")


def downsample(arr, f):
    h, w = arr.shape[0] // f, arr.shape[1] // f
    if arr.ndim == 2:
        return arr.reshape(h, f, w, f).mean(axis=(1, 3))
    return arr.reshape(h, f, w, f, arr.shape[2]).mean(axis=(1, 3))
