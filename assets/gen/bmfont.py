"""The bitmap font "arial.fnt" (text format, one page) rendered with FreeType from free fonts."""
from PIL import Image, ImageDraw, ImageFont

from .sheets import MaxRects, save_texture, smallest_sheet

SIZE = 62  # labels scale the font by size x 1.0625 / 62
MAIN = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # Arabic letters


def charset(texts):
    chars = set(range(32, 127)) | set(range(160, 256))
    for t in texts:
        chars.update(ord(c) for c in t if ord(c) >= 32)
    return sorted(chars)


def _has_glyph(fnt, ch):
    try:
        return fnt.getmask(ch).getbbox() is not None or ch.isspace()
    except Exception:
        return False


def build(texts, out_dir, name="arial"):
    main = ImageFont.truetype(MAIN, SIZE)
    fallback = ImageFont.truetype(FALLBACK, int(SIZE * 0.92))
    ascent, descent = main.getmetrics()
    line_height = ascent + descent
    glyphs = []
    for code in charset(texts):
        ch = chr(code)
        fnt = main if _has_glyph(main, ch) and not (0x0600 <= code <= 0x06FF) else fallback
        if not _has_glyph(fnt, ch):
            continue
        advance = int(round(fnt.getlength(ch)))
        bbox = fnt.getbbox(ch, anchor="ls")
        if ch.isspace() or bbox[2] <= bbox[0]:
            glyphs.append((code, None, 0, 0, advance))
            continue
        x0, y0, x1, y1 = bbox
        img = Image.new("L", (x1 - x0 + 2, y1 - y0 + 2), 0)
        ImageDraw.Draw(img).text((1 - x0, 1 - y0), ch, font=fnt, fill=255, anchor="ls")
        glyphs.append((code, img, x0 - 1, ascent + y0 - 1, advance))
    drawn = sorted((g for g in glyphs if g[1] is not None), key=lambda g: -g[1].height)

    def fits(W, H):
        bin_ = MaxRects(W, H)
        spots = {}
        for code, img, *_ in drawn:
            spot = bin_.insert(img.width + 1, img.height + 1, False)
            if spot is None:
                return None
            spots[code] = spot
        return spots

    area = sum((img.width + 1) * (img.height + 1) for _, img, *_ in drawn)
    found = smallest_sheet(fits, min_area=area)
    if found is None:
        raise RuntimeError("the glyphs do not fit into one page")
    W, H, spots = found
    page = Image.new("RGBA", (W, H), (255, 255, 255, 0))
    lines = ['info face="Arial" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1' % SIZE,
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, ascent, W, H),
             'page id=0 file="%s.png"' % name,
             "chars count=%d" % len(glyphs)]
    for code, img, xoff, yoff, adv in sorted(glyphs, key=lambda g: g[0]):
        if img is None:
            x = y = w = h = 0
        else:
            x, y, _ = spots[code]
            w, h = img.width, img.height
            white = Image.new("RGBA", img.size, (255, 255, 255, 0))
            white.putalpha(img)
            page.alpha_composite(white, (x, y))
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (code, x, y, w, h, xoff, yoff, adv))
    save_texture(page, "%s/%s.png" % (out_dir, name))
    with open("%s/%s.fnt" % (out_dir, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return len(glyphs), (W, H)
