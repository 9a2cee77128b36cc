"""Drawing helpers: supersampled shapes, suit marks, rounded panels, text and alpha bleed."""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor for anti-aliased shapes

FONT_DIRS = {
    "sans": "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "sans-bold": "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "serif": "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
    "serif-bold": "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
    "mono-bold": "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf",
    "dejavu": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "dejavu-bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "dejavu-serif-bold": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "roboto": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
    "roboto-bold": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
}

_font_cache = {}


def font(name, size):
    key = (name, int(size))
    if key not in _font_cache:
        path = FONT_DIRS[name]
        if not os.path.exists(path):
            path = FONT_DIRS["sans-bold" if "bold" in name else "sans"]
        _font_cache[key] = ImageFont.truetype(path, max(1, int(size)))
    return _font_cache[key]


class Layer:
    """An RGBA image drawn at SS times its size and reduced on finish, for smooth edges."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)
        self._scratch = None

    def s(self, v):
        return v * SS

    def _target(self, *colours):
        """The draw target: the image itself for opaque colours; a scratch layer, composited
        afterwards by _done, for translucent ones (drawing replaces pixels, it does not blend)."""
        if any(c is not None and len(c) == 4 and c[3] < 255 for c in colours):
            self._scratch = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            return ImageDraw.Draw(self._scratch)
        self._scratch = None
        return self.d

    def _done(self):
        if self._scratch is not None:
            self.img.alpha_composite(self._scratch)
            self._scratch = None

    def box(self, x0, y0, x1, y1):
        return [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1]

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        self._target(fill, outline).rounded_rectangle(self.box(x0, y0, x1, y1), radius=max(0, r * SS), fill=fill,
                                                      outline=outline, width=int(round(width * SS)))
        self._done()

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        self._target(fill, outline).ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                                            width=int(round(width * SS)))
        self._done()

    def poly(self, pts, fill=None, outline=None):
        self._target(fill, outline).polygon([(x * SS, y * SS) for x, y in pts], fill=fill, outline=outline)
        self._done()

    def line(self, pts, fill, width):
        self._target(fill).line([(x * SS, y * SS) for x, y in pts], fill=fill,
                                width=max(1, int(round(width * SS))), joint="curve")
        self._done()

    def paste(self, im, x, y):
        """Pastes a finished (1x) image, scaled up, with alpha compositing."""
        big = im.resize((im.width * SS, im.height * SS), Image.LANCZOS)
        self.img.alpha_composite(big, (int(x * SS), int(y * SS)))

    def finish(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def text_size(fnt, text):
    x0, y0, x1, y1 = fnt.getbbox(text)
    return x1 - x0, y1 - y0, x0, y0


def draw_text(img, text, cx, cy, size, fill, face="sans-bold", stroke=0, stroke_fill=None,
              anchor="mm"):
    """Draws text on a 1x RGBA image centred on (cx, cy)."""
    d = ImageDraw.Draw(img)
    d.text((cx, cy), text, font=font(face, size), fill=fill, anchor=anchor,
           stroke_width=int(stroke), stroke_fill=stroke_fill)


def fit_text_size(text, face, max_w, max_h):
    size = max(4, int(max_h))
    while size > 4:
        w, h, _, _ = text_size(font(face, size), text)
        if w <= max_w and h <= max_h:
            break
        size -= 1
    return size


# Suit marks, drawn into a box (x, y, size) on a Layer; y grows downwards.

def heart(L, x, y, s, fill):
    r = s * 0.27
    L.ellipse(x + s * 0.5 - 2 * r + s * 0.02, y + s * 0.08, x + s * 0.5 + s * 0.02, y + s * 0.08 + 2 * r, fill=fill)
    L.ellipse(x + s * 0.5 - s * 0.02, y + s * 0.08, x + s * 0.5 + 2 * r - s * 0.02, y + s * 0.08 + 2 * r, fill=fill)
    L.poly([(x + s * 0.5 - 2 * r + s * 0.035, y + s * 0.08 + r * 1.25), (x + s * 0.5 + 2 * r - s * 0.035, y + s * 0.08 + r * 1.25),
            (x + s * 0.5, y + s * 0.95)], fill=fill)


def diamond(L, x, y, s, fill):
    L.poly([(x + s * 0.5, y + s * 0.02), (x + s * 0.88, y + s * 0.5), (x + s * 0.5, y + s * 0.98),
            (x + s * 0.12, y + s * 0.5)], fill=fill)


def spade(L, x, y, s, fill):
    r = s * 0.25
    cy = y + s * 0.55
    L.ellipse(x + s * 0.5 - 2 * r + s * 0.02, cy - r, x + s * 0.5 + s * 0.02, cy + r, fill=fill)
    L.ellipse(x + s * 0.5 - s * 0.02, cy - r, x + s * 0.5 + 2 * r - s * 0.02, cy + r, fill=fill)
    L.poly([(x + s * 0.5 - 2 * r + s * 0.03, cy - r * 0.2), (x + s * 0.5 + 2 * r - s * 0.03, cy - r * 0.2),
            (x + s * 0.5, y + s * 0.02)], fill=fill)
    L.poly([(x + s * 0.5, y + s * 0.6), (x + s * 0.64, y + s * 0.98), (x + s * 0.36, y + s * 0.98)], fill=fill)


def club(L, x, y, s, fill):
    r = s * 0.2
    L.ellipse(x + s * 0.5 - r, y + s * 0.04, x + s * 0.5 + r, y + s * 0.04 + 2 * r, fill=fill)
    L.ellipse(x + s * 0.1, y + s * 0.36, x + s * 0.1 + 2 * r, y + s * 0.36 + 2 * r, fill=fill)
    L.ellipse(x + s * 0.9 - 2 * r, y + s * 0.36, x + s * 0.9, y + s * 0.36 + 2 * r, fill=fill)
    L.ellipse(x + s * 0.5 - r * 0.7, y + s * 0.3, x + s * 0.5 + r * 0.7, y + s * 0.3 + r * 1.6, fill=fill)
    L.poly([(x + s * 0.5, y + s * 0.45), (x + s * 0.64, y + s * 0.98), (x + s * 0.36, y + s * 0.98)], fill=fill)


SUIT_DRAW = {1: club, 2: spade, 3: heart, 4: diamond}


def suit(L, suit_no, x, y, s, fill, flip=False):
    if not flip:
        SUIT_DRAW[suit_no](L, x, y, s, fill)
        return
    sub = Layer(1, 1)
    sub.img = Image.new("RGBA", (int(math.ceil(s * SS)) + 2, int(math.ceil(s * SS)) + 2), (0, 0, 0, 0))
    sub.d = ImageDraw.Draw(sub.img)
    SUIT_DRAW[suit_no](sub, 0, 0, s, fill)
    L.img.alpha_composite(sub.img.rotate(180), (int(x * SS), int(y * SS)))


def suit_image(suit_no, size, fill):
    L = Layer(size, size)
    suit(L, suit_no, 0, 0, size, fill)
    return L.finish()


def star(L, cx, cy, r_out, r_in, points, fill, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    L.poly(pts, fill=fill)


def vertical_gradient(w, h, top, bottom):
    t = np.linspace(0.0, 1.0, h, dtype=np.float32)[:, None, None]
    a = np.array(top, np.float32)[None, None, :]
    b = np.array(bottom, np.float32)[None, None, :]
    arr = a + (b - a) * t
    arr = np.broadcast_to(arr, (h, w, len(top)))
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA" if len(top) == 4 else "RGB")


def masked(fill_img, mask_img):
    """fill_img (RGBA) with its alpha multiplied by mask_img's alpha."""
    out = fill_img.copy()
    a = np.asarray(out.getchannel("A"), np.float32) * (np.asarray(mask_img.getchannel("A"), np.float32) / 255.0)
    out.putalpha(Image.fromarray(a.astype(np.uint8), "L"))
    return out


def rrect_mask(w, h, r):
    L = Layer(w, h)
    L.rrect(0, 0, w, h, r, fill=(255, 255, 255, 255))
    return L.finish()


def gradient_panel(w, h, r, top, bottom, border=None, border_w=0, gloss=True):
    """A rounded panel with a vertical gradient, an optional border and a soft top gloss."""
    base = masked(vertical_gradient(w, h, top + (255,), bottom + (255,)), rrect_mask(w, h, r))
    if gloss:
        g = Layer(w, h)
        g.rrect(border_w + 1, border_w + 1, w - border_w - 1, h * 0.5, max(0, r - 1), fill=(255, 255, 255, 60))
        base.alpha_composite(g.finish())
    if border:
        b = Layer(w, h)
        b.rrect(border_w / 2, border_w / 2, w - border_w / 2, h - border_w / 2, r, outline=border, width=border_w)
        base.alpha_composite(b.finish())
    return base


def drop_shadow(img, radius, opacity=120, offset=(0, 0)):
    """img over a blurred dark copy of its alpha, on a canvas of the same size."""
    a = img.getchannel("A").filter(ImageFilter.GaussianBlur(radius))
    a = a.point(lambda v: v * opacity // 255)
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh.putalpha(a)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(sh, offset)
    out.alpha_composite(img)
    return out


def bleed(img):
    """Gives fully transparent pixels the colour of their nearest visible neighbours, so that
    bilinear filtering of straight-alpha textures shows no dark fringes."""
    arr = np.asarray(img.convert("RGBA"), np.float32)
    alpha = arr[..., 3:4] / 255.0
    if alpha.min() > 0 or alpha.max() == 0:
        return img
    pm = Image.fromarray(np.clip(np.concatenate([arr[..., :3] * alpha, alpha * 255], axis=2), 0, 255).astype(np.uint8), "RGBA")
    r = max(2, min(img.width, img.height) // 8)
    blur = np.asarray(pm.filter(ImageFilter.BoxBlur(r)), np.float32)
    ba = blur[..., 3:4] / 255.0
    fill = np.where(ba > 1e-3, blur[..., :3] / np.maximum(ba, 1e-3), 0)
    rgb = np.where(arr[..., 3:4] == 0, fill, arr[..., :3])
    out = np.concatenate([rgb, arr[..., 3:4]], axis=2)
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")
