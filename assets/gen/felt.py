"""Table backgrounds: felt colours and textures, and their small previews."""
import numpy as np
from PIL import Image, ImageFilter

# colour, texture kind
FELTS = {
    1: ((26, 112, 54), "felt"),
    2: ((22, 70, 140), "felt"),
    3: ((140, 26, 34), "felt"),
    4: ((16, 110, 118), "weave"),
    5: ((78, 40, 110), "felt"),
    6: ((70, 74, 80), "weave"),
    7: ((110, 66, 30), "wood"),
    8: ((12, 64, 36), "vignette"),
}

SIDE = 700  # pixels at set factor 1: square, so it covers both orientations


def felt(no, side):
    colour, kind = FELTS[no]
    rng = np.random.default_rng(no)
    base = np.array(colour, np.float32)[None, None, :]
    noise = rng.normal(0, 1, (side, side)).astype(np.float32)
    fine = np.asarray(Image.fromarray(((noise * 40) + 128).clip(0, 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(0.7)), np.float32) - 128
    coarse_small = rng.normal(0, 1, (side // 32 + 2, side // 32 + 2)).astype(np.float32)
    coarse = np.asarray(Image.fromarray(((coarse_small * 40) + 128).clip(0, 255).astype(np.uint8)).resize((side, side), Image.BICUBIC), np.float32) - 128
    shade = fine * 0.25 + coarse * 0.15
    yy, xx = np.mgrid[0:side, 0:side].astype(np.float32) / side
    if kind == "weave":
        shade += (np.sin(xx * side * 0.9) * np.sin(yy * side * 0.9)) * 6
    elif kind == "wood":
        grain = np.sin((yy * 40 + np.sin(xx * 6) * 1.5 + coarse / 60) * np.pi) * 14
        shade += grain
    r = np.sqrt((xx - 0.5) ** 2 + (yy - 0.5) ** 2)
    vignette = 1.0 - (0.55 if kind == "vignette" else 0.3) * np.clip(r / 0.7, 0, 1) ** 2
    img = (base + shade[..., None]) * vignette[..., None] * 1.05
    return Image.fromarray(img.clip(0, 255).astype(np.uint8), "RGB")


def mini(background, w, h):
    """A preview of the background, cropped to the preview's shape."""
    side = background.width
    ch = int(side * h / w)
    crop = background.crop((0, (side - ch) // 2, side, (side - ch) // 2 + ch))
    return crop.resize((w, h), Image.LANCZOS).convert("RGBA")
