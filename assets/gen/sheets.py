"""Packs frames into one texture and writes the frame table as an XML property list."""
from xml.sax.saxutils import escape

from PIL import Image, PngImagePlugin

from .canvas import bleed

PAD = 2
MAX_SIDE = 2048


def trim(img):
    """The visible part of img and its rect (x, y, w, h) in img; a blank image keeps 1x1."""
    bbox = img.getchannel("A").getbbox()
    if bbox is None:
        return img.crop((0, 0, 1, 1)), (0, 0, 1, 1)
    x0, y0, x1, y1 = bbox
    return img.crop(bbox), (x0, y0, x1 - x0, y1 - y0)


class MaxRects:
    """Maximal-rectangles bin packing, best short side fit."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, w, h, allow_rotate):
        best = None
        for fx, fy, fw, fh in self.free:
            for rw, rh, rot in ((w, h, False), (h, w, True)) if allow_rotate else ((w, h, False),):
                if rw <= fw and rh <= fh:
                    score = (min(fw - rw, fh - rh), max(fw - rw, fh - rh))
                    if best is None or score < best[0]:
                        best = (score, fx, fy, rw, rh, rot)
        if best is None:
            return None
        _, x, y, rw, rh, rot = best
        self._split((x, y, rw, rh))
        return x, y, rot

    def _split(self, used):
        ux, uy, uw, uh = used
        out = []
        for fx, fy, fw, fh in self.free:
            if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
                out.append((fx, fy, fw, fh))
                continue
            if ux > fx:
                out.append((fx, fy, ux - fx, fh))
            if ux + uw < fx + fw:
                out.append((ux + uw, fy, fx + fw - ux - uw, fh))
            if uy > fy:
                out.append((fx, fy, fw, uy - fy))
            if uy + uh < fy + fh:
                out.append((fx, uy + uh, fw, fy + fh - uy - uh))
        self.free = [r for i, r in enumerate(out)
                     if not any(j != i and _contains(o, r) and (o != r or j < i) for j, o in enumerate(out))]


def _contains(a, b):
    return a[0] <= b[0] and a[1] <= b[1] and a[0] + a[2] >= b[0] + b[2] and a[1] + a[3] >= b[1] + b[3]


def _try_pack(items, W, H):
    bin_ = MaxRects(W, H)
    placed = {}
    for name, img, rotate in items:
        w, h = img.width + PAD, img.height + PAD
        if rotate == "force":
            spot = bin_.insert(h, w, False)
            if spot:
                spot = (spot[0], spot[1], True)
        else:
            spot = bin_.insert(w, h, rotate)
        if spot is None:
            return None
        placed[name] = spot
    return placed


WIDTHS = (64, 128, 256, 512, 1024, 2048)
HEIGHT_STEP = 16  # texture heights are multiples of this, not powers of two: less empty texture


def smallest_sheet(fits, widths=WIDTHS, min_area=0):
    """The (W, H, result) of least area, ties to the squarer sheet, for which fits(W, H) gives a
    result other than None; W from widths, H a multiple of HEIGHT_STEP up to MAX_SIDE, at least
    min_area in all. None when nothing fits. For each W the least H is found by halving, which
    takes a fit as holding for every larger H (a packer may miss a few; the sheet is then a
    little taller than it could be)."""
    best = None
    for W in widths:
        result = fits(W, MAX_SIDE)
        if result is None:
            continue
        lo = max(1, -(-min_area // (W * HEIGHT_STEP)))  # in steps; no fewer than the area needs
        hi = MAX_SIDE // HEIGHT_STEP
        while lo < hi:
            mid = (lo + hi) // 2
            trial = fits(W, mid * HEIGHT_STEP)
            if trial is None:
                lo = mid + 1
            else:
                hi, result = mid, trial
        H = hi * HEIGHT_STEP  # result is the fit at this height
        key = (W * H, max(W, H))
        if best is None or key < best[0]:
            best = (key, W, H, result)
    return None if best is None else best[1:]


def pack(frames, rotate_names=()):
    """frames: dict name -> RGBA image. Returns (texture, table) where table maps each name to
    (x, y, w, h, rotated, trim_rect, source_size) with w, h the stored image's unrotated size."""
    items = []
    meta = {}
    for name, img in frames.items():
        t, rect = trim(img)
        meta[name] = (rect, img.size)
        items.append((name, t, "force" if name in rotate_names else True))
    items.sort(key=lambda it: (-max(it[1].size), -it[1].width * it[1].height, it[0]))
    area = sum((img.width + PAD) * (img.height + PAD) for _, img, _ in items)
    found = smallest_sheet(lambda W, H: _try_pack(items, W, H), min_area=area)
    if found is None:
        raise RuntimeError("frames do not fit into %dx%d" % (MAX_SIDE, MAX_SIDE))
    W, H, placed = found
    tex = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    table = {}
    for name, img, _ in items:
        x, y, rot = placed[name]
        stored = img.transpose(Image.ROTATE_270) if rot else img  # 90 degrees clockwise
        tex.alpha_composite(stored, (x + 1, y + 1))
        rect, src = meta[name]
        table[name] = (x + 1, y + 1, img.width, img.height, rot, rect, src)
    return bleed(tex), table


def _fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def plist_xml(table, texture_name, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name in sorted(table):
        x, y, w, h, rot, (tx, ty, tw, th), (sw, sh) = table[name]
        ox = tx + tw / 2.0 - sw / 2.0
        oy = sh / 2.0 - (ty + th / 2.0)
        out += ["        <key>%s</key>" % escape(name), "        <dict>",
                "            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                "            <key>offset</key>", "            <string>{%s,%s}</string>" % (_fmt(float(ox)), _fmt(float(oy))),
                "            <key>rotated</key>", "            <%s/>" % ("true" if rot else "false"),
                "            <key>sourceColorRect</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (tx, ty, tw, th),
                "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % (sw, sh),
                "        </dict>"]
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>format</key>", "        <integer>2</integer>",
            "        <key>premultipliedAlpha</key>", "        <true/>",
            "        <key>size</key>", "        <string>{%d,%d}</string>" % size,
            "        <key>textureFileName</key>", "        <string>%s</string>" % escape(texture_name),
            "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


# The loader takes a PNG carrying this text entry as premultiplied already.
PREMULTIPLIED_TEXT = ("Alpha", "premultiplied")


def save_texture(img, path):
    """Writes an RGBA texture with its colours multiplied by alpha (rounded to nearest, as the
    engine does for pixel-made textures) and marked so, so loading needs no pass of its own."""
    premultiplied = Image.frombytes("RGBA", img.size, img.convert("RGBA").convert("RGBa").tobytes())
    info = PngImagePlugin.PngInfo()
    info.add_text(*PREMULTIPLIED_TEXT)
    premultiplied.save(path, optimize=False, compress_level=6, pnginfo=info)


def write_sheet(directory, name, frames, rotate_names=()):
    tex, table = pack(frames, rotate_names)
    save_texture(tex, "%s/%s.png" % (directory, name))
    with open("%s/%s.plist" % (directory, name), "w", encoding="utf-8") as f:
        f.write(plist_xml(table, name + ".png", tex.size))
    return tex.size, table
