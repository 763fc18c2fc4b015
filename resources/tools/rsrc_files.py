"""Writers for the resource file formats and the shared 8-bit colour table.

Pictures are lists of rows (top row first) of (r, g, b) or (r, g, b, a) tuples, or PIL images.
"""
import struct

# The 20 colours every 8-bit palette display reserves: 10 at the start, 10 at the end.
STATIC_LOW = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
              (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240)]
STATIC_HIGH = [(255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
RED_LEVELS = [0, 42, 85, 127, 170, 212, 255]
GREEN_LEVELS = [0, 31, 63, 95, 127, 159, 191, 223, 255]
BLUE_LEVELS = [0, 85, 170, 255]
PURE_BLUE = (0, 0, 255)


def build_palette(ui_colours):
    """256 entries: static colours at 0-9 and 246-255; between them our interface colours (so
    8-bit displays show them exactly) and the colour grid without the entries that repeat a
    static colour or lie closest to one already present. Pure blue stays in the grid."""
    fixed = STATIC_LOW + STATIC_HIGH + list(ui_colours)
    grid = [(r, g, b) for r in RED_LEVELS for g in GREEN_LEVELS for b in BLUE_LEVELS]
    grid = [c for c in grid if c == PURE_BLUE or c not in fixed]
    wanted = 236 - len(ui_colours)

    def distance_to_fixed(c):
        return min(sum((a - b) ** 2 for a, b in zip(c, f)) for f in fixed)

    while len(grid) > wanted:
        victim = min((c for c in grid if c != PURE_BLUE), key=lambda c: (distance_to_fixed(c), c))
        grid.remove(victim)
    palette = STATIC_LOW + list(ui_colours) + grid + STATIC_HIGH
    assert len(palette) == 256 and PURE_BLUE in palette
    return palette


def nearest_index(palette, colour, cache={}):
    key = (id(palette), colour)
    if key not in cache:
        r, g, b = colour
        # Weighted distance: green differences show most, blue least.
        cache[key] = min(range(256), key=lambda i: 3 * (palette[i][0] - r) ** 2 +
                         4 * (palette[i][1] - g) ** 2 + 2 * (palette[i][2] - b) ** 2)
    return cache[key]


def _rows(image):
    w, h = image.size
    px = image.convert("RGB").load()
    return [[px[x, y] for x in range(w)] for y in range(h)]


def _info_header(width, height, bits, image_size, colours_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835,
                       colours_used, 0)


def _pad(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def bmp_bytes(image, palette=None):
    """A bottom-up uncompressed BMP file: 24-bit, or 8-bit through `palette` (256 entries)."""
    rows = _rows(image)
    w, h = image.size
    if palette is None:
        body = b"".join(_pad(bytes(v for r, g, b in row for v in (b, g, r))) for row in reversed(rows))
        table, bits = b"", 24
    else:
        body = b"".join(_pad(bytes(nearest_index(palette, c) for c in row)) for row in reversed(rows))
        table, bits = b"".join(bytes((b, g, r, 0)) for r, g, b in palette), 8
    info = _info_header(w, h, bits, len(body))
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset) + info + table + body


def _masked_dib(image):
    """A 32-bit image with alpha followed by its 1-bit transparency mask, as icons and cursors
    store them (the header height counts both)."""
    img = image.convert("RGBA")
    w, h = img.size
    px = img.load()
    colour = b"".join(bytes(v for x in range(w) for v in (px[x, y][2], px[x, y][1], px[x, y][0],
                                                          px[x, y][3])) for y in reversed(range(h)))
    mask = b""
    for y in reversed(range(h)):
        bits = 0
        row = bytearray()
        for x in range(w):
            bits = bits << 1 | (1 if px[x, y][3] == 0 else 0)
            if x % 8 == 7:
                row.append(bits)
                bits = 0
        if w % 8:
            row.append(bits << (8 - w % 8))
        mask += _pad(bytes(row))
    return _info_header(w, 2 * h, 32, len(colour) + len(mask)) + colour + mask


def ico_bytes(images):
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for img in images:
        dib = _masked_dib(img)
        w, h = img.size
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(dib), offset + len(blobs))
        blobs += dib
    return struct.pack("<HHH", 0, 1, len(images)) + entries + blobs


def cur_bytes(image, hot_x, hot_y):
    dib = _masked_dib(image)
    w, h = image.size
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, hot_x, hot_y, len(dib), 22)
    return struct.pack("<HHH", 0, 2, 1) + entry + dib
