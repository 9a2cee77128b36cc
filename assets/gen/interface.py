"""Interface frames: bars, buttons, panels, headlines, toggles, calendar cells, crowns, icons."""
import math

from PIL import Image, ImageFilter

from . import canvas as C

WHITE = (255, 255, 255, 255)
GREEN = ((96, 200, 90), (30, 130, 40), (20, 90, 25))
BLUE = ((90, 160, 240), (30, 90, 190), (20, 60, 130))
RED = ((240, 100, 90), (190, 40, 40), (130, 25, 25))
GREY = ((170, 170, 175), (110, 110, 118), (70, 70, 76))
GOLD = (236, 180, 40, 255)
PANEL = ((52, 60, 74), (28, 32, 42))


def button(w, h, colours, r=None):
    top, bottom, edge = colours
    r = h * 0.32 if r is None else r
    img = C.gradient_panel(w, h, r, top, bottom, border=edge + (255,), border_w=max(1.0, h / 22))
    return img


def panel(w, h, k, r=12):
    img = C.gradient_panel(w, h, r * k, PANEL[0], PANEL[1], border=(200, 200, 210, 255), border_w=1.5 * k, gloss=False)
    L = C.Layer(w, h)
    L.rrect(3 * k, 3 * k, w - 3 * k, h - 3 * k, (r - 2) * k, outline=(255, 255, 255, 50), width=1 * k)
    img.alpha_composite(L.finish())
    return img


def icon_tile(w, h, colours, glyph):
    """A rounded tile in the colours with a white glyph drawn by glyph(L, w, h)."""
    img = button(w, h, colours, r=w * 0.28)
    L = C.Layer(w, h)
    glyph(L, w, h)
    img.alpha_composite(C.drop_shadow(L.finish(), max(1, w // 30), 110, (0, max(1, w // 40))))
    return img


BAR_TILE = 0.68  # of the frame's height: the tile of a bar button, at the frame's top


def bar_icon(w, h, colours, glyph):
    """A bar button: the icon tile in the upper part of a transparent frame, so the caption the
    bar sets under the button's centre and the screen's bottom edge stay clear of it."""
    side = int(round(h * BAR_TILE))
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.alpha_composite(icon_tile(side, side, colours, glyph), ((w - side) // 2, int(round(h * 0.02))))
    return img


def g_play(L, w, h):
    L.poly([(w * 0.36, h * 0.24), (w * 0.36, h * 0.76), (w * 0.76, h * 0.5)], fill=WHITE)


def g_bulb(L, w, h):
    L.ellipse(w * 0.3, h * 0.16, w * 0.7, h * 0.56, fill=WHITE)
    L.poly([(w * 0.36, h * 0.46), (w * 0.64, h * 0.46), (w * 0.58, h * 0.68), (w * 0.42, h * 0.68)], fill=WHITE)
    L.rrect(w * 0.41, h * 0.7, w * 0.59, h * 0.8, w * 0.03, fill=WHITE)


def g_undo(L, w, h):
    pts = [(w * 0.5 + w * 0.22 * math.cos(a), h * 0.54 + h * 0.22 * math.sin(a))
           for a in [math.radians(d) for d in range(200, 500, 10)]]
    L.line(pts, fill=WHITE, width=w * 0.09)
    x, y = pts[0]
    L.poly([(x - w * 0.14, y - h * 0.02), (x + w * 0.1, y - h * 0.04), (x - w * 0.02, y + h * 0.16)], fill=WHITE)


def g_gear(L, w, h):
    cx, cy, R = w / 2, h / 2, w * 0.28
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        r = R if (i // 2) % 2 == 0 else R * 0.78
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    L.poly(pts, fill=WHITE)
    L.ellipse(cx - R * 0.35, cy - R * 0.35, cx + R * 0.35, cy + R * 0.35, fill=(0, 0, 0, 0))


def g_trophy(L, w, h):
    L.poly([(w * 0.3, h * 0.22), (w * 0.7, h * 0.22), (w * 0.64, h * 0.5), (w * 0.36, h * 0.5)], fill=WHITE)
    L.ellipse(w * 0.36, h * 0.36, w * 0.64, h * 0.6, fill=WHITE)
    L.rrect(w * 0.46, h * 0.58, w * 0.54, h * 0.7, 0, fill=WHITE)
    L.rrect(w * 0.34, h * 0.7, w * 0.66, h * 0.78, w * 0.02, fill=WHITE)


def g_star(L, w, h):
    C.star(L, w / 2, h * 0.52, w * 0.32, w * 0.14, 5, WHITE)


def g_check(L, w, h):
    L.line([(w * 0.26, h * 0.52), (w * 0.44, h * 0.7), (w * 0.76, h * 0.3)], fill=WHITE, width=w * 0.13)


def g_cross(L, w, h):
    L.line([(w * 0.3, h * 0.3), (w * 0.7, h * 0.7)], fill=WHITE, width=w * 0.12)
    L.line([(w * 0.7, h * 0.3), (w * 0.3, h * 0.7)], fill=WHITE, width=w * 0.12)


def g_thumb(L, w, h):
    L.rrect(w * 0.16, h * 0.44, w * 0.3, h * 0.82, w * 0.02, fill=WHITE)
    L.poly([(w * 0.34, h * 0.46), (w * 0.5, h * 0.18), (w * 0.58, h * 0.22), (w * 0.54, h * 0.42),
            (w * 0.82, h * 0.44), (w * 0.78, h * 0.82), (w * 0.34, h * 0.82)], fill=WHITE)


def g_phone(landscape):
    def draw(L, w, h):
        if landscape:
            L.rrect(w * 0.16, h * 0.3, w * 0.84, h * 0.7, w * 0.06, outline=WHITE, width=w * 0.08)
        else:
            L.rrect(w * 0.3, h * 0.16, w * 0.7, h * 0.84, w * 0.06, outline=WHITE, width=w * 0.08)
    return draw


def g_auto(L, w, h):
    pts = [(w / 2 + w * 0.26 * math.cos(math.radians(a)), h / 2 + h * 0.26 * math.sin(math.radians(a))) for a in range(-60, 230, 10)]
    L.line(pts, fill=WHITE, width=w * 0.08)
    x, y = pts[-1]
    L.poly([(x - w * 0.14, y), (x + w * 0.1, y - h * 0.06), (x + w * 0.02, y + h * 0.16)], fill=WHITE)


def g_chevron_down(L, w, h):
    L.line([(w * 0.36, h * 0.38), (w * 0.5, h * 0.62), (w * 0.64, h * 0.38)], fill=WHITE, width=h * 0.12)


def g_arrow_left(L, w, h):
    L.poly([(w * 0.25, h * 0.5), (w * 0.65, h * 0.2), (w * 0.65, h * 0.8)], fill=WHITE)


def toggle(w, h, on):
    colours = GREEN if on else GREY
    img = button(w, h, colours, r=h / 2)
    L = C.Layer(w, h)
    d = h * 0.76
    x = w - d - h * 0.12 if on else h * 0.12
    L.ellipse(x, h * 0.12, x + d, h * 0.12 + d, fill=(250, 250, 250, 255), outline=(0, 0, 0, 60), width=1)
    img.alpha_composite(L.finish())
    return img


def bar(w, h, k):
    img = C.vertical_gradient(w, h, (58, 64, 76, 235), (22, 24, 30, 245))
    L = C.Layer(w, h)
    L.rrect(0, 0, w, 1.5 * k, 0, fill=(255, 255, 255, 90))
    img.alpha_composite(L.finish())
    return img


def hide_tab(w, h, selected):
    L = C.Layer(w, h)
    L.rrect(0, 0, w, h * 1.4, h * 0.5, fill=(30, 34, 42, 230) if not selected else (70, 80, 96, 240),
            outline=(255, 255, 255, 120), width=max(1.0, h / 16))
    # Shown upright while the bar is up (a tap hides it), turned over while it is down.
    g_chevron_down(L, w, h)
    return L.finish()


def headline_band(w, h, k, colour=(40, 120, 60)):
    img = C.gradient_panel(w, h, h * 0.45, tuple(min(255, c + 40) for c in colour), colour,
                           border=(255, 255, 255, 120), border_w=1 * k)
    return img


def separator(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    L = C.Layer(w, h)
    L.rrect(0, 0, w, h, h / 2, fill=(255, 255, 255, 255))
    m = L.finish()
    fade = C.vertical_gradient(h, w, (255, 255, 255, 255), (255, 255, 255, 255)).rotate(90, expand=True)
    img.alpha_composite(m)
    # soft ends
    import numpy as np
    a = np.asarray(img.getchannel("A"), np.float32)
    x = np.linspace(0, 1, w)
    ramp = np.clip(np.minimum(x, 1 - x) * 6, 0, 1)
    img.putalpha(Image.fromarray((a * ramp[None, :]).astype(np.uint8), "L"))
    del fade
    return img


def outline_frame(w, h, k, colour, width, r=5):
    L = C.Layer(w, h)
    L.rrect(width / 2, width / 2, w - width / 2, h - width / 2, r * k, outline=colour, width=width)
    return L.finish()


def crown(w, h, colour=GOLD, big=False):
    L = C.Layer(w, h)
    base = h * 0.85
    L.poly([(w * 0.06, base), (w * 0.06, h * 0.25), (w * 0.3, h * 0.55), (w * 0.5, h * 0.1), (w * 0.7, h * 0.55),
            (w * 0.94, h * 0.25), (w * 0.94, base)], fill=colour)
    L.rrect(w * 0.06, base - h * 0.04, w * 0.94, h * 0.98, h * 0.05, fill=colour)
    for x in (0.06, 0.5, 0.94):
        r = h * 0.09
        L.ellipse(w * x - r, h * (0.25 if x != 0.5 else 0.1) - r, w * x + r, h * (0.25 if x != 0.5 else 0.1) + r, fill=colour)
    if big:
        L.ellipse(w * 0.42, h * 0.6, w * 0.58, h * 0.78, fill=(220, 40, 60, 255))
    return C.drop_shadow(L.finish(), max(1, h // 14), 120)


def trophy(w, h, colour=GOLD):
    L = C.Layer(w, h)
    L.poly([(w * 0.22, h * 0.1), (w * 0.78, h * 0.1), (w * 0.7, h * 0.5), (w * 0.3, h * 0.5)], fill=colour)
    L.ellipse(w * 0.3, h * 0.3, w * 0.7, h * 0.62, fill=colour)
    L.ellipse(w * 0.08, h * 0.14, w * 0.34, h * 0.42, outline=colour, width=w * 0.06)
    L.ellipse(w * 0.66, h * 0.14, w * 0.92, h * 0.42, outline=colour, width=w * 0.06)
    L.rrect(w * 0.44, h * 0.6, w * 0.56, h * 0.76, 0, fill=colour)
    L.rrect(w * 0.26, h * 0.76, w * 0.74, h * 0.92, w * 0.03, fill=colour)
    return C.drop_shadow(L.finish(), max(1, h // 16), 120)


def sparkle(w, h):
    L = C.Layer(w, h)
    C.star(L, w / 2, h / 2, w * 0.5, w * 0.09, 4, (255, 255, 255, 255), rot=0)
    img = L.finish()
    g = img.filter(ImageFilter.GaussianBlur(max(1, w // 10)))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(g)
    out.alpha_composite(g)
    out.alpha_composite(img)
    return out


def five_stars(w, h):
    L = C.Layer(w, h)
    for i in range(5):
        C.star(L, w * (i + 0.5) / 5, h * 0.54, h * 0.48, h * 0.2, 5, GOLD)
    return C.drop_shadow(L.finish(), max(1, h // 12), 110)


def checkbox(s, k, on):
    L = C.Layer(s, s)
    L.rrect(1, 1, s - 1, s - 1, s * 0.2, fill=(250, 250, 250, 255), outline=(90, 90, 90, 255), width=1.2 * k)
    if on:
        L.line([(s * 0.24, s * 0.52), (s * 0.44, s * 0.72), (s * 0.78, s * 0.28)], fill=(30, 140, 50, 255), width=s * 0.14)
    return L.finish()


def round_mark(s, colour, glyph):
    L = C.Layer(s, s)
    L.ellipse(0, 0, s, s, fill=(255, 255, 255, 255))
    L.ellipse(s * 0.1, s * 0.1, s * 0.9, s * 0.9, fill=colour)
    glyph(L, s, s)
    return L.finish()


def smiley(s):
    L = C.Layer(s, s)
    L.ellipse(0, 0, s, s, fill=(250, 200, 40, 255), outline=(170, 120, 10, 255), width=s * 0.04)
    L.rrect(s * 0.18, s * 0.3, s * 0.82, s * 0.46, s * 0.06, fill=(20, 20, 20, 255))  # sunglasses
    L.line([(s * 0.3, s * 0.64), (s * 0.5, s * 0.74), (s * 0.7, s * 0.64)], fill=(90, 40, 0, 255), width=s * 0.06)
    return L.finish()


def info_mark(s):
    L = C.Layer(s, s)
    L.ellipse(0, 0, s, s, fill=(60, 140, 230, 255), outline=WHITE, width=s * 0.06)
    img = L.finish()
    C.draw_text(img, "?", s / 2, s / 2 + s * 0.02, int(s * 0.7), WHITE, "dejavu-bold")
    return img


def calendar_cell(w, h, k, done):
    # An open day is a slate tile, so its white number reads.
    colours = ((120, 210, 120), (40, 150, 60), (20, 90, 30)) if done else ((120, 136, 164), (86, 100, 128), (52, 62, 84))
    return button(w, h, colours, r=h * 0.25)


def picture_icon(w, h, k):
    L = C.Layer(w, h)
    L.rrect(0, 0, w, h, 4 * k, fill=(70, 80, 100, 255), outline=WHITE, width=1.5 * k)
    L.poly([(w * 0.12, h * 0.82), (w * 0.4, h * 0.38), (w * 0.6, h * 0.66), (w * 0.72, h * 0.5), (w * 0.9, h * 0.82)], fill=(120, 200, 120, 255))
    L.ellipse(w * 0.66, h * 0.16, w * 0.82, h * 0.38, fill=(255, 220, 80, 255))
    return L.finish()


def opener(w, h, k):
    """Transparent over the preview or text it opens, with a small chevron box at its right
    edge (wide enough that the box clears a variant name centred left of the frame's centre)."""
    L = C.Layer(w, h)
    x0, x1 = w - h * 0.36, w - h * 0.04
    L.rrect(x0, h * 0.26, x1, h * 0.74, h * 0.12, fill=(20, 20, 20, 170), outline=(255, 255, 255, 200), width=1 * k)
    mid = (x0 + x1) / 2
    L.line([(mid - h * 0.04, h * 0.38), (mid + h * 0.04, h * 0.5), (mid - h * 0.04, h * 0.62)], fill=WHITE, width=h * 0.06)
    # The sheet trims the empty rest; the frame keeps its full size (and the item its touch
    # size) through the sheet's source size.
    return L.finish()


def solitaire_frames(k):
    """Frames of "SolitaireSheet", sizes in pixels at set factor k."""
    f = {}
    def px(v):
        return int(round(v * k))
    f["ButtonBackgroundGreen.png"] = button(px(160), px(40), GREEN)
    f["ButtonBackgroundBlue.png"] = button(px(160), px(40), BLUE)
    f["ButtonBackgroundRed.png"] = button(px(160), px(40), RED)
    f["ButtonBackgroundGreenRate.png"] = button(px(160), px(40), GREEN)
    f["ButtonBackgroundGreenSmall.png"] = button(px(110), px(34), GREEN)
    f["ButtonBackgroundGreenSmallRate.png"] = button(px(110), px(34), GREEN)
    f["ButtonBackgroundBlueSmall.png"] = button(px(110), px(34), BLUE)
    f["ButtonBackgroundRedSmall.png"] = button(px(110), px(34), RED)
    f["ButtonCloseX.png"] = round_mark(px(28), (200, 40, 40, 255), g_cross)
    f["ButtonDeleteOK.png"] = icon_tile(px(40), px(34), GREEN, g_check)
    f["ButtonDeleteNO.png"] = icon_tile(px(40), px(34), RED, g_cross)
    f["ButtonEnabled.png"] = toggle(px(34), px(18), True)
    f["ButtonDisabled.png"] = toggle(px(34), px(18), False)
    for name, draw in (("portrait", g_phone(False)), ("landscape", g_phone(True)), ("auto", g_auto)):
        f["%sEnabledButton.png" % name] = icon_tile(px(19), px(19), GREEN, draw)
        f["%sDisabledButton.png" % name] = icon_tile(px(19), px(19), GREY, draw)
    f["SuitButtonSel.png"] = button(px(19), px(19), GREEN, r=px(5))
    f["SuitButtonDeSel.png"] = button(px(19), px(19), GREY, r=px(5))
    f["moreBacks.png"] = opener(px(140), px(66), k)
    f["newGCButton.png"] = icon_tile(px(40), px(40), BLUE, g_trophy)
    f["facebookLikeButton.png"] = icon_tile(px(60), px(30), BLUE, g_thumb)
    f["SettingsHeadlinesBG.png"] = headline_band(px(240), px(24), k)
    f["HeaderBackgroundStat.png"] = headline_band(px(300), px(44), k, (30, 90, 160))
    f["HeadlineGrafik.png"] = headline_band(px(220), px(12), k, (150, 110, 30))
    f["trennlinie.png"] = separator(px(300), px(4))
    f["checkGreen.png"] = round_mark(px(14), (40, 170, 60, 255), g_check)
    f["checkGrey.png"] = round_mark(px(14), (140, 140, 146, 255), g_check)
    f["selectedFrame.png"] = outline_frame(px(80), px(58), k, (255, 210, 40, 255), 3 * k)
    f["backgroundFrame.png"] = outline_frame(px(72), px(52), k, (235, 235, 240, 255), 2 * k, r=4)
    f["redFrame.png"] = outline_frame(px(78), px(58), k, (230, 40, 40, 255), 3 * k)
    f["bottomBar.png"] = bar(px(280), px(60), k)
    f["buttonHide.png"] = hide_tab(px(60), px(24), False)
    f["buttonHideSel.png"] = hide_tab(px(60), px(24), True)
    f["buttonFastSettings.png"] = icon_tile(px(26), px(26), GREY, g_gear)
    f["playButton.png"] = bar_icon(px(44), px(44), GREEN, g_play)
    f["hintButton.png"] = bar_icon(px(44), px(44), ((250, 210, 80), (210, 150, 20), (140, 95, 10)), g_bulb)
    f["undoButton.png"] = bar_icon(px(44), px(44), BLUE, g_undo)
    f["settingsButton.png"] = bar_icon(px(44), px(44), GREY, g_gear)
    f["buttonGameCenter.png"] = bar_icon(px(44), px(44), BLUE, g_trophy)
    f["starButton.png"] = bar_icon(px(44), px(44), ((250, 200, 70), (220, 120, 20), (150, 80, 10)), g_star)
    f["Sparkle.png"] = sparkle(px(16), px(16))
    f["5StarRating.png"] = five_stars(px(160), px(32))
    f["donotAgainDisabled.png"] = checkbox(px(20), k, False)
    f["donotAgainEnabled.png"] = checkbox(px(20), k, True)
    f["DidYouSymbol.png"] = info_mark(px(30))
    f["coolSmiley.png"] = smiley(px(40))
    f["nextMonth.png"] = icon_tile(px(20), px(20), BLUE, g_arrow_left)
    f["ChallengeBG.png"] = panel(px(220), px(150), k, r=8)
    f["SelectedChallenge.png"] = calendar_cell(px(28), px(19), k, True)
    f["NotSelectedChallenge.png"] = calendar_cell(px(28), px(19), k, False)
    f["ChallengeCrown.png"] = crown(px(20), px(16))
    f["BigChallengeCrown.png"] = crown(px(24), px(19), big=True)
    f["singleKrone.png"] = crown(px(40), px(32))
    f["Trophy.png"] = trophy(px(30), px(30))
    f["noTrophy.png"] = trophy(px(30), px(30), (150, 150, 156, 255))
    f["AdBackground.png"] = C.vertical_gradient(px(280), px(44), (30, 30, 36, 230), (10, 10, 14, 230))
    f["AdBackgroundPad.png"] = C.vertical_gradient(px(380), px(60), (30, 30, 36, 230), (10, 10, 14, 230))
    return f


def back_blacks(k):
    # The dimmers scale this by 10 to 25 from a point near the bottom bar and must still
    # reach the top edge of the tallest screen.
    return {"BackBlackButton.png": Image.new("RGBA", (192 * k, 192 * k), (0, 0, 0, 255))}
