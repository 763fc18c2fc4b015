#!/usr/bin/python3
"""Writes the small GIF fixtures of the imaging tests into this folder.

Each file shows one rule of the decoder; the tests state what each must decode to. The pictures/
folder holds pictures as they come from the wild, which the tests compare with a reference
decoder; some of those are written with Pillow (Debian python3-pil). Run it again after changing
it and commit the output: /usr/bin/python3 tests/data/make_fixtures.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class BitWriter:
    def __init__(self):
        self.bytes = bytearray()
        self.acc = 0
        self.count = 0

    def write(self, code, size):
        self.acc |= code << self.count
        self.count += size
        while self.count >= 8:
            self.bytes.append(self.acc & 0xFF)
            self.acc >>= 8
            self.count -= 8

    def finish(self):
        if self.count:
            self.bytes.append(self.acc & 0xFF)
        return bytes(self.bytes)


def lzw(indices, min_size, with_end=True):
    """GIF LZW: a clear code first, a clear whenever the table is full, the end code last."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    out = BitWriter()
    size, next_code, table = min_size + 1, end + 1, {}
    out.write(clear, size)
    prefix = None
    for c in indices:
        if prefix is None:
            prefix = c
            continue
        if (prefix, c) in table:
            prefix = table[(prefix, c)]
            continue
        out.write(prefix, size)
        if next_code < 4096:
            table[(prefix, c)] = next_code
            if next_code == (1 << size) and size < 12:
                size += 1
            next_code += 1
        else:
            out.write(clear, size)
            size, next_code, table = min_size + 1, end + 1, {}
        prefix = c
    if prefix is not None:
        out.write(prefix, size)
        # The decoder adds an entry after this last code too, which may widen the end code.
        if next_code == (1 << size) and size < 12:
            size += 1
    if with_end:
        out.write(end, size)
    return out.finish()


def raw_codes(codes, size):
    """Packs codes of one fixed size, for streams no encoder would write."""
    out = BitWriter()
    for c in codes:
        out.write(c, size)
    return out.finish()


def sub_blocks(data, chunk=255):
    out = bytearray()
    for i in range(0, len(data), chunk):
        piece = data[i:i + chunk]
        out += bytes([len(piece)]) + piece
    return bytes(out + b"\0")


def table_bits(colours):
    """Size code of a colour table holding `colours` entries (padded to a power of two)."""
    code = 0
    while (2 << code) < len(colours):
        code += 1
    return code


def colour_table(colours):
    n = 2 << table_bits(colours)
    padded = list(colours) + [(0, 0, 0)] * (n - len(colours))
    return b"".join(bytes(c) for c in padded)


def header(width, height, global_colours=None, background=0):
    flags = 0
    table = b""
    if global_colours:
        flags = 0x80 | 0x70 | table_bits(global_colours)
        table = colour_table(global_colours)
    return b"GIF89a" + struct.pack("<HHBBB", width, height, flags, background, 0) + table


def image(left, top, width, height, indices, local_colours=None, interlaced=False, min_size=None, data=None):
    flags = 0x40 if interlaced else 0
    table = b""
    if local_colours:
        flags |= 0x80 | table_bits(local_colours)
        table = colour_table(local_colours)
    if min_size is None:
        min_size = max(2, max(indices).bit_length() if indices else 2)
    if data is None:
        data = lzw(indices, min_size)
    return (b"\x2C" + struct.pack("<HHHHB", left, top, width, height, flags) + table + bytes([min_size]) +
            sub_blocks(data))


def graphic_control(transparent=None, disposal=0):
    flags = (1 if transparent is not None else 0) | disposal << 2
    return b"\x21\xF9\x04" + struct.pack("<BHB", flags, 10, transparent or 0) + b"\0"


def comment(text):
    return b"\x21\xFE" + sub_blocks(text)


TRAILER = b"\x3B"
RGB = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]


def interlace_order(height):
    rows = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        rows += list(range(start, height, step))
    return rows


def fixtures():
    f = {}
    # 3 x 2 picture in a 2 x 1 screen: the frame takes the larger image size.
    f["single_image.gif"] = header(2, 1, RGB) + image(0, 0, 3, 2, [0, 1, 2, 3, 2, 1]) + TRAILER
    # No colour table at all: every pixel shows its index as grey.
    f["no_table.gif"] = header(4, 1) + image(0, 0, 4, 1, [0, 7, 128, 255], min_size=8) + TRAILER
    # Interlaced, one column: the stream holds rows in pass order, each pixel naming its row.
    for height in (10, 3):
        order = interlace_order(height)
        f["interlaced_%d.gif" % height] = (header(1, height) + image(0, 0, 1, height, order, interlaced=True,
                                                                     min_size=4) + TRAILER)
    # Second image brings its own table, with black in it (black only lifts in the global table).
    f["local_table.gif"] = (header(2, 1, [(0, 0, 0), (10, 20, 30)]) + graphic_control() +
                            image(0, 0, 2, 1, [0, 1]) +
                            image(0, 0, 2, 1, [0, 1], local_colours=[(0, 0, 0), (200, 100, 50)]) + TRAILER)
    # Transparent index 1 stays black and still shows; entry 0 (black) becomes (1, 1, 1).
    f["transparency.gif"] = (header(3, 1, [(0, 0, 0), (0, 0, 0), (9, 9, 9), (0, 0, 0)]) + graphic_control(1) +
                             image(0, 0, 3, 1, [0, 1, 2]) + TRAILER)
    # A graphic control after the first image changes nothing any more.
    f["late_control.gif"] = (header(1, 1, [(0, 0, 0), (5, 5, 5)]) + image(0, 0, 1, 1, [0]) +
                             graphic_control() + image(0, 0, 1, 1, [0]) + TRAILER)
    # Screen 6 x 4 with background index 5; the second image covers only 2 x 2 at (3, 1).
    f["partial_frames.gif"] = (header(6, 4, RGB * 2, background=5) + image(0, 0, 6, 4, [1] * 24) +
                               image(3, 1, 2, 2, [2, 2, 2, 2]) + TRAILER)
    # Comment, plain text and application (looping) extensions are skipped.
    plain_text = b"\x21\x01\x0C" + struct.pack("<HHHHBBBB", 0, 0, 8, 8, 8, 8, 1, 0) + sub_blocks(b"hello")
    looping = b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    f["extensions.gif"] = (header(2, 1, RGB) + comment(b"made by hand") + looping + plain_text +
                           image(0, 0, 2, 1, [3, 0]) + TRAILER)
    # An extension of a label nobody defined is skipped by its sub-blocks: both images count.
    f["unknown_extension.gif"] = (header(1, 1, RGB) + image(0, 0, 1, 1, [1]) + b"\x21\x99\x01\x00\x00" +
                                  image(0, 0, 1, 1, [2]) + TRAILER)
    # Cut in the middle of the second image's data.
    two = header(4, 4, RGB) + image(0, 0, 4, 4, [1] * 16) + image(0, 0, 4, 4, list(range(4)) * 4)
    f["truncated.gif"] = two[:len(two) - 3]
    # Clear, index 1, then code 7 while the next free code is 6.
    f["bad_code.gif"] = (header(2, 1, RGB) + image(0, 0, 2, 1, [0, 0]) +
                         image(0, 0, 2, 1, [], min_size=2, data=raw_codes([4, 1, 7, 5], 3)) + TRAILER)
    # The code not yet in the table right after a clear.
    f["undefined_after_clear.gif"] = (header(2, 1, RGB) +
                                      image(0, 0, 2, 1, [], min_size=2, data=raw_codes([4, 6, 5], 3)) + TRAILER)
    # Minimum code sizes outside 2..8 stop the decode at that image.
    for size in (1, 9):
        f["min_code_size_%d.gif" % size] = (header(1, 1, RGB) + image(0, 0, 1, 1, [1]) +
                                            image(0, 0, 1, 1, [], min_size=size, data=b"\x00") + TRAILER)
    # Image, 999 comments, image (block 1001, still handled), image (block 1002, never reached).
    f["many_blocks.gif"] = (header(1, 1, RGB) + image(0, 0, 1, 1, [1]) + comment(b"x") * 999 +
                            image(0, 0, 1, 1, [2]) + image(0, 0, 1, 1, [3]) + TRAILER)
    # Placed at (2, 2) with size 4 x 4 in a 4 x 4 screen: only its top-left 2 x 2 lands in the frame.
    f["overhanging.gif"] = header(4, 4, RGB) + image(2, 2, 4, 4, [1, 2, 0, 0] * 4) + TRAILER
    # More pixels than the image holds (9 for a 2 x 2 image): the rest is dropped.
    f["extra_pixels.gif"] = header(2, 2, RGB) + image(0, 0, 2, 2, [1, 2, 3, 1, 2, 2, 2, 2, 2]) + TRAILER
    # Data ends with its block terminator and no end code: the image ends there, whole.
    f["missing_end_code.gif"] = (header(2, 1, RGB) + image(0, 0, 2, 1, [], min_size=2,
                                                           data=raw_codes([4, 1, 2], 3)) + TRAILER)
    # Padding sub-blocks after the end code do not end the walk.
    padded = image(0, 0, 1, 1, [1])
    padded = padded[:-1] + b"\x02\xAA\xBB\x00"
    f["padded_data.gif"] = header(1, 1, RGB) + padded + image(0, 0, 1, 1, [2]) + TRAILER
    # Four 50 x 40 images, each one flat colour (red, green, blue, white): an animation to import.
    f["animated_4x50x40.gif"] = (header(50, 40, RGB) + b"".join(image(0, 0, 50, 40, [k] * 2000) for k in range(4)) +
                                 TRAILER)
    # Three 4 x 2 images, the third damaged: two frames decode in a strip three frames wide.
    f["third_image_bad.gif"] = (header(4, 2, RGB) + image(0, 0, 4, 2, [0] * 8) + image(0, 0, 4, 2, [2] * 8) +
                                image(0, 0, 4, 2, [], min_size=2, data=raw_codes([4, 7], 3)) + TRAILER)
    # A full-frame image whose end code comes after 3 of its 6 pixels: the rows it did not
    # complete show the background index 5.
    f["early_end_code.gif"] = header(2, 3, RGB, background=5) + image(0, 0, 2, 3, [1, 2, 3]) + TRAILER
    # Interlaced 1 x 10, data ending after rows 0, 8 and 4: the other rows keep the background.
    f["interlaced_cut.gif"] = (header(1, 10, background=5) +
                               image(0, 0, 1, 10, [], interlaced=True, min_size=4,
                                     data=raw_codes([16, 0, 8, 4], 5)) + TRAILER)
    f.update({"pictures/" + name: data for name, data in composited_fixtures().items()})
    return f


# Colours of the composited animations: 0 red, 1 green, 2 blue, 3 yellow, 4 the transparent index.
PALETTE = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (90, 90, 90)]
T = 4


def square(width, height, inner, outer=T):
    """Indices of a width x height image: `inner` with a frame of `outer` one pixel wide."""
    return [inner if 0 < x < width - 1 and 0 < y < height - 1 else outer for y in range(height) for x in range(width)]


def composited_fixtures():
    """Animations a browser composites: each compared with a reference decoder frame by frame."""
    f = {}
    # A 12 x 10 red screen left in place, then a small green square with a transparent border at
    # (2, 2) and a blue one at (6, 4), each with the disposal method named, then yellow at (0, 0).
    for method, name in ((0, "none"), (1, "leave"), (2, "background"), (3, "previous")):
        f["dispose_%s.gif" % name] = (header(12, 10, PALETTE, background=1) +
                                      graphic_control(T, 1) + image(0, 0, 12, 10, [0] * 120) +
                                      graphic_control(T, method) + image(2, 2, 5, 4, square(5, 4, 1)) +
                                      graphic_control(T, method) + image(6, 4, 4, 5, square(4, 5, 2)) +
                                      graphic_control(T, 0) + image(0, 0, 3, 3, [3] * 9) + TRAILER)
    # The first image covers half the screen and is partly transparent: the page shows elsewhere.
    f["transparent_first.gif"] = (header(8, 6, PALETTE) + graphic_control(T, 1) +
                                  image(0, 0, 4, 6, square(4, 6, 2)) + graphic_control(T, 1) +
                                  image(4, 0, 4, 6, [3] * 24) + TRAILER)
    # Images reaching past the right and bottom edges, and one wholly off the screen.
    f["off_screen.gif"] = (header(8, 8, PALETTE) + graphic_control(T, 1) + image(0, 0, 8, 8, [1] * 64) +
                           graphic_control(T, 2) + image(5, 6, 6, 4, [2] * 24) +
                           graphic_control(T, 1) + image(20, 20, 3, 3, [0] * 9) + TRAILER)
    # The second of three images ends with its block terminator, no end code, all pixels there.
    codes = lzw([1] * 16, 3, with_end=False)
    f["terminator_without_end_code.gif"] = (header(4, 4, PALETTE) + graphic_control(T, 1) +
                                            image(0, 0, 4, 4, [0] * 16) + graphic_control(T, 1) +
                                            image(0, 0, 4, 4, [], min_size=3, data=codes) + graphic_control(T, 1) +
                                            image(1, 1, 2, 2, [2] * 4) + TRAILER)
    return f


def quadrants(mode, size, colours):
    """A picture whose four quadrants have the given colours (top left, top right, bottom left,
    bottom right), with a diagonal ramp over it, so that every turn and mirror shows."""
    from PIL import Image
    width, height = size
    picture = Image.new(mode, size)
    for y in range(height):
        for x in range(width):
            colour = colours[(2 if y >= height // 2 else 0) + (1 if x >= width // 2 else 0)]
            ramp = (x + y) * 2
            picture.putpixel((x, y), tuple(min(255, c + ramp) if i < 3 else c for i, c in enumerate(colour)))
    return picture


def written_pictures():
    """Pictures other programs write, made with Pillow (Debian python3-pil)."""
    from PIL import Image
    folder = os.path.join(HERE, "pictures")
    # Photoshop's CMYK: Pillow, like it, writes the samples inverted under Adobe's marker.
    quadrants("CMYK", (40, 24), [(0, 200, 200, 0), (200, 0, 200, 0), (0, 0, 0, 160), (30, 0, 220, 40)]).save(
        os.path.join(folder, "cmyk_inverted.jpg"), quality=95)
    # A phone's photo in each EXIF orientation: the stored pixels as they are, the tag says how to turn them.
    upright = quadrants("RGB", (40, 24), [(200, 30, 30), (30, 200, 30), (30, 30, 200), (200, 200, 30)])
    for orientation in range(1, 9):
        exif = Image.Exif()
        exif[0x0112] = orientation
        upright.save(os.path.join(folder, "orientation_%d.jpg" % orientation), quality=95, subsampling=0,
                     exif=exif.tobytes())
    # A screenshot with transparency, and a palette picture with a transparent entry.
    translucent = quadrants("RGBA", (32, 20), [(200, 30, 30, 255), (30, 200, 30, 128), (30, 30, 200, 0),
                                               (200, 200, 30, 60)])
    translucent.save(os.path.join(folder, "transparent.png"))
    translucent.convert("RGB").quantize(16).save(os.path.join(folder, "palette.png"), transparency=0)
    # WebP as the web gives it: lossy, and lossless with transparency.
    upright.save(os.path.join(folder, "lossy.webp"), quality=80)
    translucent.save(os.path.join(folder, "transparent.webp"), lossless=True)


def main():
    os.makedirs(os.path.join(HERE, "pictures"), exist_ok=True)
    for name, data in fixtures().items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)
    written_pictures()


if __name__ == "__main__":
    main()
