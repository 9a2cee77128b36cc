#!/usr/bin/env python3
"""What a step of the host session left on disk: the depth and move counter in the settings
store and the position the save file holds at that depth, checked against the dealt game.

    session_state.py WRITABLE_DIR DEAL_FILE STEP

STEP is one of
    dealt     depth 0 and a fresh deal: 52 distinct cards in the eight columns (kept in DEAL_FILE)
    moved     depth 1, one move made: the top card of the first column lies in a free cell,
              every other card where it was dealt
    undone    depth 0 again with the dealt position
    replayed  depth 0, no moves counted, the same deal in the same places
Exits 1 with the reason when the step's outcome is not on disk.
"""
import json
import os
import plistlib
import struct
import sys

SNAPSHOT = 2496
RECORD = 48


def fail(message):
    print(f"session_state: {message}")
    sys.exit(1)


def load_store(directory):
    with open(os.path.join(directory, "settings.plist"), "rb") as f:
        return plistlib.load(f)


def position(directory, depth):
    """(pile, row, card id) of every card of snapshot `depth`, sorted."""
    path = os.path.join(directory, "kartendata.data")
    if not os.path.exists(path):
        fail("no save file")
    with open(path, "rb") as f:
        data = f.read()
    snapshot = data[SNAPSHOT * depth:SNAPSHOT * (depth + 1)]
    if len(snapshot) < SNAPSHOT:
        fail(f"the save file ({len(data)} bytes) holds no snapshot {depth}")
    cards = []
    for i in range(52):
        record = snapshot[RECORD * i:RECORD * (i + 1)]
        column, row, _stack, card_id = struct.unpack("<4h", record[34:42])
        cards.append((column, row, card_id))
    return sorted(cards)


def is_fresh_deal(cards):
    ids = sorted(c[2] for c in cards)
    if ids != list(range(1, 53)):
        return False
    for pile in range(1, 9):
        rows = sorted(r for p, r, _ in cards if p == pile)
        if rows != list(range(1, len(rows) + 1)):
            return False
    return all(1 <= p <= 8 for p, _, _ in cards)


def top_of_first_column(cards):
    return max((c for c in cards if c[0] == 1), key=lambda c: c[1])


def main():
    directory, deal_file, step = sys.argv[1:4]
    store = load_store(directory)
    depth = int(store.get("UndoCounter", 0))
    moves = int(store.get("lastMoves", 0))
    expected_depth = {"dealt": 0, "moved": 1, "undone": 0, "replayed": 0}[step]
    if depth != expected_depth:
        fail(f"{step}: depth {depth}, expected {expected_depth}")
    cards = position(directory, depth)

    if step == "dealt":
        if not is_fresh_deal(cards):
            fail(f"dealt: not a fresh deal in the columns: {cards}")
        with open(deal_file, "w") as f:
            json.dump(cards, f)
        print(f"dealt: 52 cards in the columns, the first column's top card {top_of_first_column(cards)}")
        return

    with open(deal_file) as f:
        deal = [tuple(c) for c in json.load(f)]
    if step == "moved":
        top = top_of_first_column(deal)
        moved = [c for c in cards if c[2] == top[2]]
        if not moved or not 13 <= moved[0][0] <= 16:
            fail(f"moved: the first column's top card {top} is at {moved}, not in a free cell")
        if sorted(c for c in cards if c[2] != top[2]) != sorted(c for c in deal if c[2] != top[2]):
            fail("moved: other cards left their places")
        print(f"moved: depth 1, card {top[2]} in free cell {moved[0][0] - 12}")
    elif cards != deal:
        fail(f"{step}: the position differs from the deal")
    elif step == "replayed" and moves != 0:
        fail(f"replayed: {moves} moves still counted")
    else:
        print(f"{step}: depth 0, the dealt position, {moves} moves counted")


if __name__ == "__main__":
    main()
