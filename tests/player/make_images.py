#!/usr/bin/env python3
"""Writes the solid-colour GIF images the player fixtures are made of into OUTDIR.

Frame (c, t) of a grid is RGB(40c, 40t, 128); strip.gif holds one image per thumbnail frame (zpk makes a JPEG strip of it), strip_single.gif
the same frames side by side in one image (stored as it is).
Sizes are multiples of 16 so that JPEG blocks never straddle two colours.
usage: make_images.py OUTDIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_fixtures import TRAILER, header, image  # noqa: E402

W, H = 64, 48
STRIP = [(200, 0, 0), (0, 200, 0), (0, 0, 200), (200, 200, 0)]


def solid(colour):
    return header(W, H, [colour]) + image(0, 0, W, H, [0] * (W * H)) + TRAILER


def animated(colours):
    return header(W, H, colours) + b"".join(image(0, 0, W, H, [k] * (W * H)) for k in range(len(colours))) + TRAILER


def strip_image(colours):
    """One image holding the strip frames side by side: stored whole, its colours stay exact."""
    width = W * len(colours)
    indices = [x // W for _ in range(H) for x in range(width)]
    return header(width, H, colours) + image(0, 0, width, H, indices) + TRAILER


def main(out):
    os.makedirs(out, exist_ok=True)
    files = {"frame_%d_%d.gif" % (c, t): solid((40 * c, 40 * t, 128)) for c in range(3) for t in range(2)}
    files["other.gif"] = solid((250, 250, 0))
    files["strip.gif"] = animated(STRIP)
    files["strip_single.gif"] = strip_image(STRIP)
    files["jpeg_frames.gif"] = animated([(40 * c, 0, 128) for c in range(3)])
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
