#!/usr/bin/env python3
"""Writes the seed corpora for the fuzz harnesses from a game data set.

Usage: seeds.py <game folder> <corpus folder>
Each harness gets a folder of small valid inputs, with the leading bytes its
harness reads as settings before the file itself.
"""
import os
import struct
import sys


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def bmp(width, height, bits, top_down=False, rle=False):
    """A small BMP of the given depth, with a palette where it needs one."""
    colours = 1 << bits if bits <= 8 else 0
    palette = b"".join(struct.pack("<BBBB", i * 37 % 256, i * 91 % 256, i * 13 % 256, 0) for i in range(colours))
    row_bytes = (width * bits + 31) // 32 * 4
    if rle:
        pixels = b""
        for y in range(height):
            pixels += bytes([width, y % colours]) + b"\x00\x00"
        pixels += b"\x00\x01"
    else:
        pixels = b"".join(bytes((x * 7 + y) % 256 for x in range(row_bytes)) for y in range(height))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                       1 if rle else 0, len(pixels), 2835, 2835, colours, 0)
    return header + info + palette + pixels


def main():
    game, out = sys.argv[1], sys.argv[2]
    baze = os.path.join(game, "BAZE")
    maps = sorted((os.path.join(baze, "ZEM", n) for n in os.listdir(os.path.join(baze, "ZEM"))), key=os.path.getsize)
    scenario = read(os.path.join(baze, "SCEN", "SCENARIO.FLS"))
    takt = read(os.path.join(baze, "TAKT.TXT"))
    names = read(os.path.join(baze, "IME", "F30_NUSA.TXT"))

    for i, m in enumerate(maps[:6]):
        text = read(m)
        write(os.path.join(out, "map_file"), "map%d" % i, bytes([i * 8]) + text)
        write(os.path.join(out, "validator"), "map%d" % i, b"\x00" + text)
        write(os.path.join(out, "maps"), "map%d" % i, text)
        write(os.path.join(out, "text_file"), "map%d" % i, bytes([0, 3, 0, 0, 0, 3, 2, 5]) + text[:1500])
    for i in range(4):
        write(os.path.join(out, "scenario"), "scen%d" % i, bytes([1 + i * 7, 10 * i, i]) + scenario)
        write(os.path.join(out, "campaign"), "scen%d" % i, bytes([240 + i, i]) + scenario)
        write(os.path.join(out, "typed_file"), "scen%d" % i, bytes([259 % 64 + i, i]) + scenario[:2600])
    for key in (90, 20, 40):
        write(os.path.join(out, "task_force"), "takt%d" % key, bytes([key, 0, key % 2, 4]) + takt)
    write(os.path.join(out, "validator"), "takt", b"\x01" + takt)
    write(os.path.join(out, "validator"), "scenario", b"\x02" + scenario)
    write(os.path.join(out, "validator"), "names", b"\x03" + names)
    for key in (2, 43, 80, 109):
        write(os.path.join(out, "name_file"), "names%d" % key, bytes([key, key]) + names)
    write(os.path.join(out, "text_file"), "names", bytes([1 + 8 * 4, 3, 1 + 8 * 16, 2, 0, 6, 4, 5]) + names[:2000])

    # Hall-of-fame tables: the empty ones of the data set, and a full table
    # (the rank file's text rides along as the same input's second reading).
    ranks = read(os.path.join(baze, "RANK", "1RANK.TXT"))
    for n in (1, 2, 3):
        write(os.path.join(out, "hall_of_fame"), "sk%d" % n, bytes([n, 0, n]) + read(os.path.join(baze, "SK%d.OBJ" % n)))
    table = b""
    for i in range(15):
        name, mission = b"PLAYER %d" % i, b"MISSION %d" % (i * 7)
        table += (bytes([len(name)]) + name.ljust(15, b"\0") + bytes([1 + i % 12, i * 9 % 256]) +
                  bytes([len(mission)]) + mission.ljust(25, b"\0") + bytes([1 + i % 3, 0]) +
                  struct.pack("<H", 2000 - 100 * i) + bytes([i % 3, 1, i % 2, 1 + i]))
    write(os.path.join(out, "hall_of_fame"), "full", bytes([16, 0x40, 0x06]) + table)
    write(os.path.join(out, "hall_of_fame"), "ranks", bytes([16, 0, 0]) + ranks)

    pictures = os.path.join(out, "bmp")
    for bits in (1, 4, 8, 24, 32):
        write(pictures, "bmp%d" % bits, bmp(5, 3, bits))
        write(pictures, "bmp%d-top" % bits, bmp(3, 2, bits, top_down=True))
    write(pictures, "rle8", bmp(4, 3, 8, rle=True))
    for root, _, files in os.walk(os.path.join(game, "BMP")):
        for n in files:
            path = os.path.join(root, n)
            if n.upper().endswith(".BMP") and os.path.getsize(path) < 8192:
                write(pictures, n, read(path))
            if n.upper().endswith(".JPG") and os.path.getsize(path) < 16384:
                write(os.path.join(out, "jpeg"), n, read(path))


if __name__ == "__main__":
    main()
