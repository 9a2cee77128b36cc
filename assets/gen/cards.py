"""Card faces of the six decks, the nine backs, pile places, glows and the previews."""
import math

import numpy as np
from PIL import Image, ImageFilter

from . import canvas as C

SUIT_WORDS = {1: "Kreuz", 2: "Pik", 3: "Herz", 4: "Karo"}
RANKS = {1: "A", 11: "J", 12: "Q", 13: "K"}
RED, BLACK = (200, 22, 34, 255), (22, 22, 28, 255)

# Card size in pixels at set factor 1 ("sd"); the "hd" set doubles it.
CARD_W, CARD_H = 60, 84

PIPS = {
    1: [],
    2: [(0.5, 0), (0.5, 1)],
    3: [(0.5, 0), (0.5, 0.5), (0.5, 1)],
    4: [(0, 0), (1, 0), (0, 1), (1, 1)],
    5: [(0, 0), (1, 0), (0.5, 0.5), (0, 1), (1, 1)],
    6: [(0, 0), (1, 0), (0, 0.5), (1, 0.5), (0, 1), (1, 1)],
    7: [(0, 0), (1, 0), (0.5, 0.25), (0, 0.5), (1, 0.5), (0, 1), (1, 1)],
    8: [(0, 0), (1, 0), (0.5, 0.25), (0, 0.5), (1, 0.5), (0.5, 0.75), (0, 1), (1, 1)],
    9: [(0, 0), (1, 0), (0, 1 / 3), (1, 1 / 3), (0.5, 0.5), (0, 2 / 3), (1, 2 / 3), (0, 1), (1, 1)],
    10: [(0, 0), (1, 0), (0.5, 1 / 6), (0, 1 / 3), (1, 1 / 3), (0, 2 / 3), (1, 2 / 3), (0.5, 5 / 6), (0, 1), (1, 1)],
}

# Face designs: paper colour, border, index font and size (fraction of the card height),
# centre style, red and black ink.
DESIGNS = {
    1: dict(name="Classic", paper=(255, 255, 255), edge=(120, 120, 120), face="serif-bold", index=0.17,
            centre="pips", red=RED, black=BLACK, court=(38, 70, 160)),
    2: dict(name="Large index", paper=(255, 255, 255), edge=(90, 90, 90), face="sans-bold", index=0.25,
            centre="big", red=RED, black=BLACK, court=(200, 150, 30), both_corners=True),
    3: dict(name="Modern", paper=(250, 248, 240), edge=(160, 150, 130), face="roboto-bold", index=0.18,
            centre="rank", red=(214, 40, 60, 255), black=(30, 34, 44, 255), court=(30, 34, 44)),
    4: dict(name="Vintage", paper=(246, 236, 212), edge=(120, 84, 40), face="dejavu-serif-bold", index=0.16,
            centre="pips", red=(168, 32, 28, 255), black=(34, 26, 20, 255), court=(120, 84, 40), double=True),
    5: dict(name="Bold", paper=(255, 255, 255), edge=(60, 60, 60), face="dejavu-bold", index=0.18,
            centre="pips", red=RED, black=BLACK, court=(170, 20, 40), frame=True),
    6: dict(name="Pastel", paper=(232, 240, 250), edge=(110, 130, 160), face="sans-bold", index=0.19,
            centre="pips", red=(210, 36, 70, 255), black=(26, 36, 60, 255), court=(90, 120, 190), both_corners=True),
}


def rank_text(rank):
    return RANKS.get(rank, str(rank))


def ink(design, suit):
    return design["red"] if suit in (3, 4) else design["black"]


def _paper(L, W, H, d, k):
    r = W * 0.08
    L.rrect(0, 0, W, H, r, fill=d["paper"] + (255,))
    L.rrect(0.5, 0.5, W - 0.5, H - 0.5, r, outline=d["edge"] + (255,), width=max(1.0, W / 60.0))
    if d.get("double"):
        m = W * 0.06
        L.rrect(m, m, W - m, H - m, r * 0.6, outline=d["edge"] + (200,), width=max(0.8, W / 90.0))
    if d.get("frame"):
        m = W * 0.05
        L.rrect(m, m, W - m, H - m, r * 0.6, outline=(200, 200, 205, 255), width=max(1.0, W / 40.0))


def _index(img, L, W, H, d, rank, suit, k):
    """Rank and suit in the top-left corner and, turned, in the bottom-right one."""
    colour = ink(d, suit)
    size = int(H * d["index"])
    text = rank_text(rank)
    fnt = C.font(d["face"], size)
    tw, th, ox, oy = C.text_size(fnt, text)
    narrow = text == "10"
    scale_x = 0.82 if narrow else 1.0
    corner = Image.new("RGBA", (int(W * 0.5), int(H * 0.5)), (0, 0, 0, 0))
    glyph = Image.new("RGBA", (tw + 4, th + 4), (0, 0, 0, 0))
    C.draw_text(glyph, text, 2 - ox, 2 - oy, size, colour, d["face"], anchor="la")
    if narrow:
        glyph = glyph.resize((max(1, int(glyph.width * scale_x)), glyph.height), Image.LANCZOS)
    x0 = int(W * 0.05)
    y0 = int(H * 0.035)
    if d["index"] >= 0.24:  # large index: rank at the left, suit at the right of the top strip
        corner.alpha_composite(glyph, (x0, y0))
        s = H * 0.2
        sl = C.Layer(corner.width, corner.height)
        C.suit(sl, suit, 0, 0, s, colour)
        suit_img = sl.finish().crop((0, 0, int(s) + 2, int(s) + 2))
        img.alpha_composite(suit_img, (int(W - s - W * 0.06), y0 + int(th * 0.08)))
    else:
        cx = x0 + glyph.width / 2
        corner.alpha_composite(glyph, (x0, y0))
        s = H * d["index"] * 0.72
        sl = C.Layer(corner.width, corner.height)
        C.suit(sl, suit, cx - s / 2, y0 + th + H * 0.025, s, colour)
        corner.alpha_composite(sl.finish())
        if d.get("both_corners"):
            img.alpha_composite(corner.transpose(Image.FLIP_LEFT_RIGHT), (W - corner.width, 0))
    img.alpha_composite(corner, (0, 0))
    img.alpha_composite(corner.rotate(180), (W - corner.width, H - corner.height))


def _pips(L, W, H, d, rank, suit):
    colour = ink(d, suit)
    if rank == 1:
        s = W * 0.5
        C.suit(L, suit, W / 2 - s / 2, H / 2 - s / 2, s, colour)
        return
    s = W * 0.19
    x0, x1 = W * 0.33, W * 0.67
    y0, y1 = H * 0.2, H * 0.8
    for px, py in PIPS[rank]:
        cx = x0 + (x1 - x0) * px
        cy = y0 + (y1 - y0) * py
        C.suit(L, suit, cx - s / 2, cy - s / 2, s, colour, flip=py > 0.5)


def _court(img, L, W, H, d, rank, suit):
    colour = ink(d, suit)
    court = d["court"]
    x0, y0, x1, y1 = W * 0.22, H * 0.2, W * 0.78, H * 0.8
    L.rrect(x0, y0, x1, y1, W * 0.05, fill=court + (40,), outline=court + (255,), width=max(1.0, W / 50.0))
    cx, cy = W / 2, H / 2
    # emblem: a crown for the king, a coronet for the queen, a cap for the jack
    ew, eh = W * 0.34, H * 0.11
    ey = y0 + H * 0.05
    gold = (222, 170, 40, 255)
    if rank == 13:
        L.poly([(cx - ew / 2, ey + eh), (cx - ew / 2, ey), (cx - ew / 4, ey + eh * 0.55), (cx, ey - eh * 0.1),
                (cx + ew / 4, ey + eh * 0.55), (cx + ew / 2, ey), (cx + ew / 2, ey + eh)], fill=gold)
    elif rank == 12:
        L.rrect(cx - ew / 2, ey + eh * 0.45, cx + ew / 2, ey + eh, eh * 0.2, fill=gold)
        for i in range(5):
            px = cx - ew / 2 + ew * (i + 0.5) / 5
            L.ellipse(px - eh * 0.16, ey + eh * 0.1, px + eh * 0.16, ey + eh * 0.42, fill=gold)
    else:
        L.poly([(cx - ew / 2, ey + eh), (cx, ey), (cx + ew / 2, ey + eh)], fill=gold)
        L.ellipse(cx - eh * 0.18, ey - eh * 0.2, cx + eh * 0.18, ey + eh * 0.16, fill=gold)
    letter_size = int(H * 0.3)
    txt = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    C.draw_text(txt, rank_text(rank), cx, cy + H * 0.03, letter_size, court + (255,), d["face"])
    s = W * 0.2
    sl = C.Layer(W, H)
    C.suit(sl, suit, cx - s / 2, y1 - s - H * 0.035, s, colour)
    return txt, sl.finish()


def face(design_no, rank, suit, k):
    d = DESIGNS[design_no]
    W, H = CARD_W * k, CARD_H * k
    L = C.Layer(W, H)
    _paper(L, W, H, d, k)
    overlays = []
    colour = ink(d, suit)
    if rank > 10:
        overlays = list(_court(None, L, W, H, d, rank, suit))
    elif d["centre"] == "pips":
        _pips(L, W, H, d, rank, suit)
    elif d["centre"] == "big":
        s = W * (0.62 if rank == 1 else 0.5)
        C.suit(L, suit, W / 2 - s / 2, H * 0.58 - s / 2, s, colour)
    else:  # "rank": a big rank over a suit mark
        s = W * 0.32
        C.suit(L, suit, W / 2 - s / 2, H * 0.6, s, colour)
        t = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        C.draw_text(t, rank_text(rank), W / 2, H * 0.43, int(H * 0.32), colour, d["face"])
        overlays.append(t)
    img = L.finish()
    for o in overlays:
        img.alpha_composite(o)
    _index(img, L, W, H, d, rank, suit, k)
    return img


# Backs ---------------------------------------------------------------------------------------

BACKS = {
    1: ((30, 80, 170), (230, 238, 255), "lattice"),
    2: ((180, 30, 40), (255, 220, 220), "dots"),
    3: ((20, 120, 70), (215, 245, 220), "stripes"),
    4: ((96, 50, 150), (235, 220, 255), "checks"),
    5: ((220, 110, 20), (255, 240, 210), "waves"),
    6: ((10, 130, 140), (210, 250, 250), "diamonds"),
    7: ((20, 30, 80), (250, 220, 90), "stars"),
    8: ((120, 20, 50), (250, 200, 160), "frames"),
    9: ((30, 30, 30), (220, 180, 60), "chevrons"),
}


def _pattern(kind, W, H, fg, bg):
    L = C.Layer(W, H)
    L.rrect(0, 0, W, H, 0, fill=bg + (255,))
    f = fg + (255,)
    step = W / 6.0
    if kind == "lattice":
        for i in range(-12, 24):
            L.line([(i * step, 0), (i * step + H, H)], fill=f, width=W / 40)
            L.line([(i * step, 0), (i * step - H, H)], fill=f, width=W / 40)
    elif kind == "dots":
        r = step * 0.28
        for yi in range(int(H / step) + 2):
            for xi in range(8):
                x = xi * step + (step / 2 if yi % 2 else 0)
                L.ellipse(x - r, yi * step - r, x + r, yi * step + r, fill=f)
    elif kind == "stripes":
        for i in range(-20, 30):
            x = i * step * 0.7
            L.poly([(x, 0), (x + step * 0.35, 0), (x + step * 0.35 + H * 0.6, H), (x + H * 0.6, H)], fill=f)
    elif kind == "checks":
        for yi in range(int(H / step) + 1):
            for xi in range(7):
                if (xi + yi) % 2 == 0:
                    L.rrect(xi * step, yi * step, (xi + 1) * step, (yi + 1) * step, 0, fill=f)
    elif kind == "waves":
        for yi in range(-1, int(H / (step * 0.7)) + 2):
            pts = [(x, yi * step * 0.7 + math.sin(x / W * 4 * math.pi) * step * 0.25) for x in np.linspace(0, W, 40)]
            L.line(pts, fill=f, width=W / 22)
    elif kind == "diamonds":
        for yi in range(int(H / step) + 2):
            for xi in range(8):
                x = xi * step + (step / 2 if yi % 2 else 0)
                y = yi * step
                L.poly([(x, y - step * 0.45), (x + step * 0.3, y), (x, y + step * 0.45), (x - step * 0.3, y)], fill=f)
    elif kind == "stars":
        L.rrect(0, 0, W, H, 0, fill=fg + (255,))
        for yi in range(int(H / step) + 2):
            for xi in range(8):
                x = xi * step + (step / 2 if yi % 2 else 0)
                C.star(L, x, yi * step, step * 0.32, step * 0.13, 5, bg + (255,))
    elif kind == "frames":
        L.rrect(0, 0, W, H, 0, fill=fg + (255,))
        for i in range(8):
            m = i * W / 16.0
            if m * 2 >= W:
                break
            L.rrect(m, m, W - m, H - m, W * 0.05, outline=bg + (255,) if i % 2 == 0 else fg + (255,), width=W / 40)
    elif kind == "chevrons":
        L.rrect(0, 0, W, H, 0, fill=fg + (255,))
        for yi in range(-1, int(H / (step * 0.8)) + 2):
            y = yi * step * 0.8
            pts = []
            for xi in range(8):
                pts.append((xi * step, y + (step * 0.35 if xi % 2 else 0)))
            L.line(pts, fill=bg + (255,), width=W / 30)
    return L.finish()


def back(no, W, H):
    fg, bg, kind = BACKS[no]
    r = W * 0.08
    L = C.Layer(W, H)
    L.rrect(0, 0, W, H, r, fill=(255, 255, 255, 255), outline=(150, 150, 150, 255), width=max(1.0, W / 60))
    img = L.finish()
    m = int(round(W * 0.07))
    inner = _pattern(kind, W - 2 * m, H - 2 * m, fg, bg)
    inner = C.masked(inner, C.rrect_mask(inner.width, inner.height, r * 0.6))
    img.alpha_composite(inner, (m, m))
    # a centre medallion keeps the backs distinct at a glance even when small
    L2 = C.Layer(W, H)
    rr = W * 0.17
    L2.ellipse(W / 2 - rr, H / 2 - rr, W / 2 + rr, H / 2 + rr, fill=(255, 255, 255, 235), outline=fg + (255,), width=W / 40)
    C.suit(L2, 1 + (no - 1) % 4, W / 2 - rr * 0.6, H / 2 - rr * 0.6, rr * 1.2, fg + (255,))
    img.alpha_composite(L2.finish())
    return img


# Pile places, shadow and glows -----------------------------------------------------------------

def empty_place(W, H, ace=False):
    L = C.Layer(W, H)
    L.rrect(1, 1, W - 1, H - 1, W * 0.08, fill=(255, 255, 255, 40), outline=(255, 255, 255, 150), width=max(1.0, W / 40))
    img = L.finish()
    if ace:
        C.draw_text(img, "A", W / 2, H / 2, int(H * 0.4), (255, 255, 255, 110), "serif-bold")
    return img


def glow(W, H, margin, colour, strength=230, open_top=False):
    """A soft rim round a card of W x H, centred in a frame with the margin on every side.
    With open_top the rim stops at the card's top edge, so it never lies over the card beneath
    in a column, whose index shows just above."""
    full_w, full_h = W + 2 * margin, H + 2 * margin
    L = C.Layer(full_w, full_h)
    L.rrect(margin * 0.5, margin * 0.5, full_w - margin * 0.5, full_h - margin * 0.5, W * 0.12, fill=colour + (strength,))
    img = L.finish()
    a = img.getchannel("A").filter(ImageFilter.GaussianBlur(margin * 0.45))
    if open_top:
        a.paste(0, (0, 0, full_w, margin))
    out = Image.new("RGBA", img.size, colour + (0,))
    out.putalpha(a)
    return out


def shadow(W, H, k):
    m = 3 * k
    return glow(W, H, m, (0, 0, 0), 255)


def suit_logo(suit, size):
    fill = RED if suit in (3, 4) else BLACK
    L = C.Layer(size, size)
    C.suit(L, suit, size * 0.06, size * 0.06, size * 0.88, (255, 255, 255, 255))
    C.suit(L, suit, size * 0.12, size * 0.12, size * 0.76, fill)
    return L.finish()


def deck_frames(design_no, k):
    """Every frame of the sheet "Kartendeck_<design_no>" at set factor k."""
    W, H = CARD_W * k, CARD_H * k
    frames = {}
    for suit in range(1, 5):
        for rank in range(1, 14):
            frames["%d_%s_1.png" % (rank, SUIT_WORDS[suit])] = face(design_no, rank, suit, k)
    for no in BACKS:
        frames["cardBack_%d.png" % no] = back(no, W, H)
    frames["cardShadow.png"] = shadow(W, H, k)
    frames["Hinteffect.png"] = glow(W, H, 5 * k, (255, 214, 60), open_top=True)
    frames["Hinteffecta.png"] = glow(W, H, 5 * k, (110, 230, 255))
    frames["emptyCard.png"] = empty_place(W, H)
    frames["emptyCardAss.png"] = empty_place(W, H, ace=True)
    for suit in range(1, 5):
        frames["suitLogo_%d.png" % suit] = suit_logo(suit, 28 * k)
    return frames


# Previews ---------------------------------------------------------------------------------------

PREVIEW_W, PREVIEW_H = 72, 52


def face_preview(design_no, k):
    W, H = PREVIEW_W * k, PREVIEW_H * k
    L = C.Layer(W, H)
    L.rrect(0, 0, W, H, 4 * k, fill=(24, 110, 60, 255))
    img = L.finish()
    ch = int(H * 0.86)
    cw = int(ch * CARD_W / CARD_H)
    for i, (rank, suit) in enumerate(((1, 2), (13, 3), (7, 4))):
        card = face(design_no, rank, suit, 2 * k).resize((cw, ch), Image.LANCZOS)
        card = card.rotate(12 - 12 * i, expand=True, resample=Image.BICUBIC)
        x = int(W * 0.5 + (i - 1) * cw * 0.62 - card.width / 2)
        y = int(H / 2 - card.height / 2)
        img.alpha_composite(C.drop_shadow(card, 2 * k, 90), (x, y))
    return img


def back_preview(no, k):
    W, H = PREVIEW_W * k, PREVIEW_H * k
    b = back(no, H, W)  # a card lying on its side
    return b.rotate(90, expand=True)
