#!/usr/bin/python3
"""Writes what a reference decoder (Pillow) shows of each picture: every frame flattened on white,
as browsers show a picture on a white page, one binary PPM per frame: OUT/NAME.FRAME.ppm.

Usage: reference_frames.py OUT PICTURE...
"""
import os
import sys

from PIL import Image, ImageOps, ImageSequence


def flattened(frame):
    rgba = frame.convert("RGBA")
    page = Image.new("RGBA", rgba.size, (255, 255, 255, 255))
    return Image.alpha_composite(page, rgba).convert("RGB")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        name = os.path.basename(path)
        with Image.open(path) as picture:
            for index, frame in enumerate(ImageSequence.Iterator(picture)):
                # Browsers turn a JPEG as its EXIF orientation says.
                shown = ImageOps.exif_transpose(frame) if picture.format == "JPEG" else frame
                flattened(shown).save(os.path.join(out, "%s.%d.ppm" % (name, index)))


if __name__ == "__main__":
    main()
