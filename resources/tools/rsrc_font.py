"""The "pfnt" bitmap font: 93 glyphs "!".."}" in a 618-column, 9-row strip of 16 coverage
levels, rendered with FreeType's hinting from a real sans face so that small captions stay crisp.

Cell widths keep room for each glyph's ink; the extra advance brings the pen back to the face's
own advance, so text set in this font spaces like the face itself."""
import struct

from PIL import Image, ImageDraw, ImageFont

FIRST, LAST = 0x21, 0x7D
STRIP_WIDTH, HEIGHT = 618, 9
BASELINE = 7  # rows 0-6 carry capitals, rows 7-8 descenders
# Cells the layout of the font fixes: "!" and '"' 6 wide, "#" 8, "A" 8 (advance 7), "}" 4.
FIXED_WIDTHS = {"!": 6, '"': 6, "#": 8, "A": 8, "}": 4}
FIXED_EXTRA = {"A": -1}
MIN_EXTRA, MAX_EXTRA = -3, 1


def _glyph_coverage(font, ch, pen_x, width):
    img = Image.new("L", (width, HEIGHT), 0)
    ImageDraw.Draw(img).text((pen_x, BASELINE), ch, fill=255, font=font, anchor="ls")
    return img


def _ink_span(font, ch):
    """Columns of ink (first, last + 1) when drawn at pen x = 8 in a wide box, relative to the pen."""
    img = _glyph_coverage(font, ch, 8, 40)
    box = img.getbbox()
    return (0, 0) if box is None else (box[0] - 8, box[2] - 8)


def layout(font):
    """Cell width, extra advance and pen offset inside the cell for every glyph."""
    chars = [chr(c) for c in range(FIRST, LAST + 1)]
    cells = {}
    for ch in chars:
        advance = round(font.getlength(ch))
        first, end = _ink_span(font, ch)
        if ch in FIXED_WIDTHS:
            # Centre the ink in the fixed cell; ink wider than the cell keeps its middle part.
            width = FIXED_WIDTHS[ch]
            pen = (width - (end - first)) // 2 - first
        else:
            pen = max(0, -first)  # ink left of the pen moves into the cell
            width = max(advance + pen, end + pen, 1)
        cells[ch] = [width, 0, pen, advance]
    # Spread the columns the strip still holds over the free glyphs as trailing padding.
    free = [ch for ch in chars if ch not in FIXED_WIDTHS]
    spare = STRIP_WIDTH - sum(c[0] for c in cells.values())
    assert spare >= 0, spare
    order = sorted(free, key=lambda ch: (-cells[ch][0], ch))
    i = 0
    while spare:
        ch = order[i % len(order)]
        if cells[ch][3] + cells[ch][2] - (cells[ch][0] + 1) >= MIN_EXTRA:
            cells[ch][0] += 1
            spare -= 1
        i += 1
        assert i < 100 * len(order)
    for ch, cell in cells.items():
        width, _, pen, advance = cell
        cell[1] = FIXED_EXTRA.get(ch, max(MIN_EXTRA, min(MAX_EXTRA, advance + pen - width)))
    return chars, cells


def quantise(value):
    """0..255 coverage to one of 16 levels, stored as a multiple of 16 (0..240)."""
    return min(15, (value * 15 + 127) // 255) * 16


def build(font_path, size):
    font = ImageFont.truetype(font_path, size)
    chars, cells = layout(font)
    strip = Image.new("L", (STRIP_WIDTH, HEIGHT), 0)
    lefts, extras, x = [], [], 0
    for ch in chars:
        width, extra, pen, _ = cells[ch]
        strip.paste(_glyph_coverage(font, ch, pen, width), (x, 0))
        lefts.append(x)
        extras.append(extra)
        x += width
    assert x == STRIP_WIDTH
    coverage = bytes(quantise(v) for v in strip.getdata())
    n = len(chars)
    data = struct.pack("<hhh", n, STRIP_WIDTH, HEIGHT) + struct.pack(f"<{n}h", *lefts) + \
        struct.pack(f"<{n}h", *extras) + coverage
    assert len(data) == 5940, len(data)
    return data


def parse(data):
    """The font as (glyph dict, strip rows) for drawing previews: char -> (left, width, extra)."""
    n, width, height = struct.unpack_from("<hhh", data)
    lefts = struct.unpack_from(f"<{n}h", data, 6)
    extras = struct.unpack_from(f"<{n}h", data, 6 + 2 * n)
    strip = data[6 + 4 * n:]
    glyphs = {}
    for g in range(n):
        end = lefts[g + 1] if g + 1 < n else width
        glyphs[chr(FIRST + g)] = (lefts[g], end - lefts[g], extras[g])
    return glyphs, [strip[r * width:(r + 1) * width] for r in range(height)]


def draw_text(image, x, y, colour, text, font_data):
    """Blends text into an RGB image exactly as the tool draws its bitmap text."""
    glyphs, rows = parse(font_data)
    px = image.load()
    w, h = image.size
    for ch in text:
        if ch not in glyphs:
            x += 2
            continue
        left, width, extra = glyphs[ch]
        for j in range(len(rows)):
            for i in range(width):
                a = rows[j][left + i]
                if 0 <= x + i < w and 0 <= y + j < h:
                    old = px[x + i, y + j]
                    px[x + i, y + j] = tuple((o * (255 - a) // 256 + c * a // 256) & 255
                                             for o, c in zip(old, colour))
        x += width + extra
    return x


def text_width(text, font_data):
    glyphs, _ = parse(font_data)
    return sum(glyphs[ch][1] + glyphs[ch][2] if ch in glyphs else 2 for ch in text)
