#!/usr/bin/python3
"""Writes the whole asset tree (sd and hd sets, fonts, language tables, sounds) and contact
sheets. Usage: generate.py OUT_DIR CONTACT_DIR [STAMP_FILE]"""
import os
import plistlib
import shutil
import sys
import time
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import app_sheet, bmfont, cards, contact, felt, interface, sheets, sounds, texts  # noqa: E402

SETS = {"sd": 1, "hd": 2}
ROTATED = {"trennlinie.png", "SettingsHeadlinesBG.png", "playBG.png", "cardShadow.png"}
FONT_FILES = {  # copies of free fonts from Debian packages, under the names the game asks for
    "arial.ttf": "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "Arial.ttf": "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "Roboto-Medium.ttf": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
}


def deck_job(args):
    set_name, k, design, out, contact_dir = args
    frames = cards.deck_frames(design, k)
    size, _ = sheets.write_sheet(os.path.join(out, set_name), "Kartendeck_%d" % design, frames, ROTATED)
    if set_name == "hd":
        faces = {n: im for n, im in frames.items() if "_1.png" in n}
        contact.sheet(faces, os.path.join(contact_dir, "deck_%d.png" % design), columns=13, label=False)
        if design == 1:
            backs = {n: im for n, im in frames.items() if n.startswith("cardBack_")}
            contact.sheet(backs, os.path.join(contact_dir, "backs.png"), columns=9)
            extras = {n: im for n, im in frames.items() if "_1.png" not in n and not n.startswith("cardBack_")}
            contact.sheet(extras, os.path.join(contact_dir, "deck_extras.png"), columns=8)
    return "Kartendeck_%d" % design, set_name, size


def interface_job(args):
    set_name, k, out, contact_dir = args
    backgrounds = {n: felt.felt(n, felt.SIDE * k) for n in felt.FELTS}
    for n, bg in backgrounds.items():
        bg.save(os.path.join(out, set_name, "Background_%d.jpg" % n), quality=88, optimize=True)
    groups = {
        "SolitaireSheet": interface.solitaire_frames(k),
        "AppSpecPlist": app_sheet.app_sheet_frames(k, backgrounds),
        "BackBlacks": interface.back_blacks(k),
        "LoadingSheet": app_sheet.loading_sheet_frames(k),
    }
    sizes = []
    for name, frames in groups.items():
        size, _ = sheets.write_sheet(os.path.join(out, set_name), name, frames, ROTATED)
        sizes.append((name, set_name, size))
        if set_name == "hd":
            contact.sheet(frames, os.path.join(contact_dir, "%s.png" % name), columns=8, cell=(240, 180), bg=(60, 70, 90))
    if set_name == "hd":
        contact.sheet({"Background_%d.jpg" % n: bg.resize((350, 350)) for n, bg in backgrounds.items()},
                      os.path.join(contact_dir, "backgrounds.png"), columns=4)
    return sizes


def write_languages(out):
    lan = os.path.join(out, "lan")
    for lang in texts.LANGS:
        with open(os.path.join(lan, lang + ".plist"), "wb") as f:
            plistlib.dump(texts.table(lang), f, fmt=plistlib.FMT_XML, sort_keys=True)


def write_fonts(out):
    fonts = os.path.join(out, "fonts")
    for name, src in FONT_FILES.items():
        shutil.copyfile(src, os.path.join(fonts, name))
    all_texts = [s for values in texts.T.values() for s in values]
    return bmfont.build(all_texts, fonts)


def tree_size(path):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(path) for f in files)


def main():
    start = time.time()
    out, contact_dir = sys.argv[1], sys.argv[2]
    stamp = sys.argv[3] if len(sys.argv) > 3 else None
    if os.path.isdir(out):
        shutil.rmtree(out)
    for sub in ["sd", "hd", "sd/FreeCell", "hd/FreeCell", "lan", "sounds", "fonts"]:
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    os.makedirs(contact_dir, exist_ok=True)
    jobs = [(s, k, d, out, contact_dir) for s, k in SETS.items() for d in cards.DESIGNS]
    with Pool(min(len(jobs) + 2, os.cpu_count() or 4)) as pool:
        ui = pool.map_async(interface_job, [(s, k, out, contact_dir) for s, k in SETS.items()])
        decks = pool.map_async(deck_job, jobs)
        write_languages(out)
        glyphs, page = write_fonts(out)
        sounds.write_bank(os.path.join(out, "sounds", "allsoundeffects.ckb"), sounds.effects())
        sounds.write_music(os.path.join(out, "sounds", "jazz01.ogg"))
        sheet_sizes = decks.get() + [s for group in ui.get() for s in group]
    for name, set_name, (w, h) in sorted(sheet_sizes, key=lambda s: (s[1], s[0])):
        print("assets: %s/%s.png %dx%d" % (set_name, name, w, h))
    print("assets: arial.fnt %d glyphs on a %dx%d page" % (glyphs, page[0], page[1]))
    for part in ["sd", "hd", "lan", "sounds", "fonts"]:
        print("assets: set %-6s %8.1f KiB" % (part, tree_size(os.path.join(out, part)) / 1024.0))
    print("assets: generated in %.1f s" % (time.time() - start))
    if stamp:
        with open(stamp, "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
