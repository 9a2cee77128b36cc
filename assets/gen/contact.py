"""Contact sheets: labelled grids of frames for people to look at."""
from PIL import Image, ImageDraw

from .canvas import font


def sheet(frames, path, columns=10, cell=None, bg=(40, 110, 60), label=True):
    names = list(frames)
    if cell is None:
        cw = max(im.width for im in frames.values())
        ch = max(im.height for im in frames.values())
    else:
        cw, ch = cell
    lab = 14 if label else 0
    cols = min(columns, len(names))
    rows = (len(names) + cols - 1) // cols
    out = Image.new("RGBA", (cols * (cw + 8) + 8, rows * (ch + 8 + lab) + 8), bg + (255,))
    d = ImageDraw.Draw(out)
    f = font("sans", 11)
    for i, name in enumerate(names):
        im = frames[name].convert("RGBA")
        if im.width > cw or im.height > ch:
            im = im.copy()
            im.thumbnail((cw, ch), Image.LANCZOS)
        x = 8 + (i % cols) * (cw + 8)
        y = 8 + (i // cols) * (ch + 8 + lab)
        d.rectangle([x - 1, y - 1, x + cw, y + ch], outline=(255, 255, 255, 50))
        out.alpha_composite(im, (x + (cw - im.width) // 2, y + (ch - im.height) // 2))
        if label:
            d.text((x, y + ch + 2), name[:int(cw / 6) + 2], font=f, fill=(255, 255, 255, 255))
    out.convert("RGB").save(path)
