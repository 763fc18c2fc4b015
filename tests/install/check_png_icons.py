#!/usr/bin/env python3
"""Checks each installed icon: a PNG whose chunks are sound, of the size its folder names, 8-bit
RGBA, with transparent corners and an opaque middle (the tool's rounded square).

usage: check_png_icons.py HICOLOR_DIR NAME SIZE...
"""
import pathlib
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if len(body) != length or zlib.crc32(kind + body) != crc:
            raise ValueError(f"damaged {kind!r} chunk")
        yield kind, body
        at += 12 + length


def check(path, size):
    found = list(chunks(path.read_bytes()))
    kinds = [kind for kind, _ in found]
    if kinds[0] != b"IHDR" or kinds[-1] != b"IEND":
        raise ValueError(f"chunk order {kinds}")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", found[0][1])
    if (width, height, depth, colour, interlace) != (size, size, 8, 6, 0):
        raise ValueError(f"header {width}x{height} depth {depth} colour {colour} interlace {interlace}")
    rows = zlib.decompress(b"".join(body for kind, body in found if kind == b"IDAT"))
    stride = 1 + 4 * size
    if len(rows) != stride * size or any(rows[y * stride] != 0 for y in range(size)):
        raise ValueError("rows of the wrong length or filter")

    def alpha(x, y):
        return rows[y * stride + 1 + 4 * x + 3]

    # The area averaging truncates, so a shrunk opaque middle may come out one step below 255.
    if alpha(0, 0) != 0 or alpha(size - 1, size - 1) != 0 or alpha(size // 2, size // 2) < 254:
        raise ValueError("corners not transparent or middle not opaque")


def main():
    root, name, sizes = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3:]
    faults = 0
    for size in map(int, sizes):
        path = root / f"{size}x{size}" / "apps" / f"{name}.png"
        try:
            check(path, size)
        except (OSError, ValueError, zlib.error, struct.error) as fault:
            print(f"{path}: {fault}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
