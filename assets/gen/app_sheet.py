"""Frames of "AppSpecPlist": panels, popups, game tiles, loading images, previews, win cards."""
from PIL import Image

from . import canvas as C
from . import cards, felt, interface as I

# Preview size of a background at set factor 1; drawn at 0.793 so it matches its frame at 0.65.
MINI_W, MINI_H = 59, 43


def mini_cards(k, n, ordered):
    """A tiny FreeCell table for the game-mode tiles: n columns of cards."""
    w, h = 120 * k, 86 * k
    L = C.Layer(w, h)
    L.rrect(0, 0, w, h, 8 * k, fill=(26, 112, 54, 255), outline=(255, 255, 255, 255), width=2 * k)
    img = L.finish()
    cw, ch = int(11 * k), int(15 * k)
    for col in range(n):
        depth = 4 if ordered else 3 + (col * 5) % 3
        for row in range(depth):
            if ordered:
                rank, suit = 13 - row, (1, 3, 2, 4)[(col + row) % 4]
            else:
                rank, suit = (col * 7 + row * 5) % 13 + 1, (col + row * 3) % 4 + 1
            c = cards.face(1, rank, suit, 1).resize((cw, ch), Image.LANCZOS)
            img.alpha_composite(c, (int(6 * k + col * (cw + 2 * k)), int(24 * k + row * 8 * k)))
    for i in range(4):
        L2 = C.Layer(w, h)
        x = 6 * k + i * (cw + 2 * k) + (0 if i < 2 else 50 * k)
        L2.rrect(x, 6 * k, x + cw, 6 * k + ch, 2 * k, outline=(255, 255, 255, 160), width=1 * k)
        img.alpha_composite(L2.finish())
    return img


def game_tile(k, kind):
    w, h = 72 * k, 90 * k
    colours = {"Klondike": ((70, 150, 230), (20, 70, 160)), "FreeCell": ((80, 190, 100), (20, 110, 40)),
               "Spider": ((170, 90, 200), (80, 30, 120)), "Pyramid": ((240, 170, 60), (170, 90, 10))}[kind]
    img = C.gradient_panel(w, h, 14 * k, colours[0], colours[1], border=(255, 255, 255, 255), border_w=2 * k)
    card = cards.face(1, {"Klondike": 13, "FreeCell": 1, "Spider": 12, "Pyramid": 11}[kind],
                      {"Klondike": 3, "FreeCell": 2, "Spider": 2, "Pyramid": 4}[kind], k)
    small = card.resize((int(30 * k), int(42 * k)), Image.LANCZOS)
    for i, ang in enumerate((14, 0, -14)):
        r = small.rotate(ang, expand=True, resample=Image.BICUBIC)
        img.alpha_composite(C.drop_shadow(r, k, 90), (int(w / 2 - r.width / 2 + (i - 1) * 12 * k), int(h * 0.46 - r.height / 2)))
    L = C.Layer(w, h)
    if kind == "Spider":
        cx, cy, r = w / 2, h * 0.82, 7 * k
        for dx in (-1, 1):
            for a in range(3):
                L.line([(cx, cy), (cx + dx * (r + 6 * k), cy - 6 * k + a * 6 * k)], fill=(20, 20, 20, 255), width=1.4 * k)
        L.ellipse(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, fill=(20, 20, 20, 255))
    elif kind == "Pyramid":
        L.poly([(w / 2, h * 0.72), (w / 2 + 14 * k, h * 0.92), (w / 2 - 14 * k, h * 0.92)], fill=(255, 240, 200, 255))
    elif kind == "FreeCell":
        for i in range(4):
            x = w / 2 - 17 * k + i * 9 * k
            L.rrect(x, h * 0.76, x + 7 * k, h * 0.76 + 10 * k, 1.5 * k, outline=(255, 255, 255, 255), width=1.2 * k)
    else:
        for i in range(3):
            x = w / 2 - 13 * k + i * 9 * k
            L.rrect(x, h * 0.76, x + 7 * k, h * 0.76 + 10 * k, 1.5 * k, fill=(255, 255, 255, 255))
    img.alpha_composite(L.finish())
    return img


def loading_logo(k):
    w = h = 120 * k
    L = C.Layer(w, h)
    L.rrect(0, 0, w, h, 24 * k, fill=(26, 112, 54, 255))
    img = L.finish()
    for i, (rank, suit) in enumerate(((1, 2), (1, 3), (1, 1), (1, 4))):
        c = cards.face(5, rank, suit, k).resize((int(34 * k), int(48 * k)), Image.LANCZOS)
        c = c.rotate(24 - 16 * i, expand=True, resample=Image.BICUBIC)
        img.alpha_composite(C.drop_shadow(c, k, 100), (int(w / 2 - c.width / 2 + (i - 1.5) * 16 * k), int(h * 0.38 - c.height / 2)))
    size = C.fit_text_size("FreeCell", "dejavu-bold", w * 0.86, 26 * k)
    C.draw_text(img, "FreeCell", w / 2, h * 0.8, size, (255, 255, 255, 255), "dejavu-bold", stroke=max(1, k), stroke_fill=(10, 60, 30, 255))
    return img


def progress_dot(k, colour):
    s = 32 * k  # large enough to sit below the loading logo
    L = C.Layer(s, s)
    C.suit(L, colour, s * 0.05, s * 0.05, s * 0.9, cards.RED if colour in (3, 4) else cards.BLACK)
    return L.finish()


def tutorial_image(k):
    """A labelled diagram of the table: free cells, foundations and the eight columns."""
    w, h = 510 * k, 300 * k
    L = C.Layer(w, h)
    L.rrect(0, 0, w, h, 14 * k, fill=(26, 112, 54, 255), outline=(20, 70, 30, 255), width=3 * k)
    img = L.finish()
    cw, ch = int(44 * k), int(62 * k)
    gap = (w - 8 * cw) / 9
    L2 = C.Layer(w, h)
    for i in range(4):
        x = gap + i * (cw + gap)
        L2.rrect(x, 12 * k, x + cw, 12 * k + ch, 4 * k, fill=(255, 255, 255, 40), outline=(255, 255, 255, 160), width=1.5 * k)
        x2 = w - gap - cw - i * (cw + gap)
        L2.rrect(x2, 12 * k, x2 + cw, 12 * k + ch, 4 * k, fill=(255, 255, 255, 40), outline=(255, 255, 255, 160), width=1.5 * k)
    img.alpha_composite(L2.finish())
    # foundations get aces, one free cell holds a card
    for i, s in enumerate((2, 3)):
        img.alpha_composite(cards.face(1, 1, s, 2 * k).resize((cw, ch), Image.LANCZOS), (int(gap + i * (cw + gap)), int(12 * k)))
    img.alpha_composite(cards.face(1, 9, 1, 2 * k).resize((cw, ch), Image.LANCZOS), (int(w - gap - cw), int(12 * k)))
    layout = [[(13, 1), (12, 3), (11, 2)], [(5, 4), (10, 2), (9, 3)], [(7, 1), (8, 4)], [(4, 2), (6, 3), (5, 1)],
              [(12, 2), (3, 4)], [(2, 1), (11, 4), (10, 1)], [(6, 4), (13, 3)], [(8, 2), (7, 3), (6, 2)]]
    for col, stack in enumerate(layout):
        for row, (rank, suit) in enumerate(stack):
            c = cards.face(1, rank, suit, 2 * k).resize((cw, ch), Image.LANCZOS)
            img.alpha_composite(c, (int(gap + col * (cw + gap)), int(96 * k + row * 24 * k)))
    for text, x in (("Free cells", w - 2 * (cw + gap)), ("Foundations", 2 * (cw + gap))):
        C.draw_text(img, text, x, 12 * k + ch + 10 * k, int(13 * k), (255, 255, 255, 255), "sans-bold")
    # an arrow from column 4's top card to column 3
    L3 = C.Layer(w, h)
    x0 = gap + 3 * (cw + gap) + cw / 2
    x1 = gap + 2 * (cw + gap) + cw / 2
    y = 96 * k + 2 * 24 * k + ch + 14 * k
    L3.line([(x0, y), (x0, y + 20 * k), (x1, y + 20 * k), (x1, y - 8 * k)], fill=(255, 220, 60, 255), width=4 * k)
    L3.poly([(x1 - 8 * k, y), (x1 + 8 * k, y), (x1, y - 12 * k)], fill=(255, 220, 60, 255))
    img.alpha_composite(L3.finish())
    return img


def win_effect(k):
    w, h = 220 * k, 90 * k
    img = C.gradient_panel(w, h, 20 * k, (255, 200, 60), (220, 120, 20), border=(255, 255, 255, 255), border_w=3 * k)
    L = C.Layer(w, h)
    for x in (0.12, 0.88):
        C.star(L, w * x, h / 2, 14 * k, 6 * k, 5, (255, 255, 255, 230))
    img.alpha_composite(L.finish())
    return img


def win_card(k, rank, suit):
    return cards.face(5, rank, suit, 2 * k).resize((30 * k, 42 * k), Image.LANCZOS)


def loading_sheet_frames(k):
    """The loading screen's logo and progress sprites, also in the app sheet: a small texture
    that decodes at once, so the first frames need not wait for the app sheet."""
    f = {"loadingame.png": loading_logo(k)}
    for i in range(1, 5):
        f["loadPilz%d.png" % i] = progress_dot(k, i)
    return f


def app_sheet_frames(k, backgrounds):
    f = {}
    f["gameVarianteOne.png"] = mini_cards(k, 8, False)
    f["gameVarianteTwo.png"] = mini_cards(k, 8, True)
    for name, kind in (("Klondike", "Klondike"), ("FreeCell", "FreeCell"), ("Spider", "Spider"), ("Spiderette", "Pyramid")):
        f["SettingsButton%sSmall.png" % name] = game_tile(k, kind)
    f["playBG.png"] = I.panel(230 * k, 700 * k, k, r=10)
    f["GewonnenPopUpNew.png"] = I.panel(320 * k, 300 * k, k, r=16)
    f["StatisticPopUp.png"] = I.panel(330 * k, 340 * k, k, r=14)
    f["TutorialImage.png"] = tutorial_image(k)
    f["loadingame.png"] = loading_logo(k)
    for i in range(1, 5):
        f["loadPilz%d.png" % i] = progress_dot(k, i)
    f["WonEffectBG.png"] = win_effect(k)
    for letter, (rank, suit) in zip("ABCD", ((1, 2), (13, 3), (12, 1), (11, 4))):
        f["WonEffectCard%s.png" % letter] = win_card(k, rank, suit)
    for n in range(1, 7):
        f["cardFacePreview_%d.png" % n] = cards.face_preview(n, k)
    for n in range(1, 10):
        f["cardBackPreview_%d.png" % n] = cards.back_preview(n, k)
    for n, bg in backgrounds.items():
        f["BackgroundMini_%d.png" % n] = felt.mini(bg, MINI_W * k, MINI_H * k)
    f["customBackground.png"] = I.picture_icon(MINI_W * k, MINI_H * k, k)
    return f
