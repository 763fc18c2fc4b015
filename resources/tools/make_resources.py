#!/usr/bin/python3
"""Writes every resource of the tool into resources/ (bitmaps, font, icon, cursor) and a contact
sheet for looking at them. Reproducible: same inputs, same bytes.

Debian packages: python3-pil, python3-numpy, fonts-dejavu-core.
Run: /usr/bin/python3 resources/tools/make_resources.py [--sheet OUT.png]
"""
import argparse
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rsrc_art as art  # noqa: E402
import rsrc_files as files  # noqa: E402
import rsrc_font as font  # noqa: E402
import rsrc_sheet as sheet  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_FACE = art.FONT_DIR + "DejaVuSans.ttf"
FONT_SIZE = 9

# The sizes the windows lay the pictures out for.
SIZES = {200: (112, 40), 201: (112, 40), 202: (30, 30), 203: (30, 4), 204: (34, 34),
         **{i: (118, 34) for i in range(205, 211)}, 211: (2, 34), 212: (2, 34), 213: (118, 34),
         214: (118, 34), 215: (15, 10), 216: (20, 16), 217: (35, 12), 218: (72, 10), 219: (40, 13),
         220: (69, 11), 221: (68, 10), 222: (40, 10), 223: (36, 10), 224: (79, 17), 225: (72, 10),
         226: (40, 14), 227: (69, 11), 228: (68, 10), 229: (40, 10), 230: (36, 10), 231: (78, 16),
         232: (114, 24), 233: (74, 74), 234: (67, 67), 235: (60, 60)}


def crop(img, x, y, size):
    return img.crop((x, y, x + size[0], y + size[1]))


def tab_faces(scenes):
    face = (art.TAB_WIDTH, art.TAB_HEIGHT)
    return {
        205: crop(scenes[0], art.TAB_LEFT, art.tab_top(2), face),   # plain tab
        206: crop(scenes[1], art.TAB_LEFT, art.tab_top(2), face),   # tab under the selected one
        207: crop(scenes[0], art.TAB_LEFT, art.tab_top(0), face),   # first tab, selected
        208: crop(scenes[0], art.TAB_LEFT, art.tab_top(3), face),   # spare plain tab
        209: crop(scenes[3], art.TAB_LEFT, art.tab_top(0), face),   # first tab, not selected
        210: crop(scenes[2], art.TAB_LEFT, art.tab_top(2), face),   # other tabs, selected
    }


def joins(scenes):
    texture = art.panel_texture()
    strip = [(art.MIRROR_AXIS - 1) % art.TEXTURE, art.MIRROR_AXIS]
    line_above = Image.new("RGB", (2, 34))
    line_below = Image.new("RGB", (2, 34))
    for i, column in enumerate(strip):
        line_above.paste(texture.crop((column, 0, column + 1, 34)), (i, 0))
        # The strip below the selected tab is anchored 16 texture rows further down.
        rolled = texture.crop((column, 0, column + 1, 34))
        line_below.paste(rolled.crop((0, 16, 1, 34)), (i, 0))
        line_below.paste(rolled.crop((0, 0, 1, 16)), (i, 18))
    fill = Image.new("RGB", (118, 34), art.SIDEBAR)
    return {
        211: line_above, 212: line_below, 213: fill, 214: fill.copy(),
        215: crop(scenes[3], 117, 62, SIZES[215]),
        216: crop(scenes[2], 102, 55 + 34 * 2, SIZES[216]),
        217: crop(scenes[0], 102, 62, SIZES[217]),
    }


def captions():
    """Captions cut from windows with the text drawn in place, so their background is exactly
    the tab face (and work-area texture) they are copied onto."""
    names = art.TAB_CAPTIONS
    out = {}
    for t in range(6):
        for selected, base in ((True, 218), (False, 225)):
            scene = art.main_window(t if selected else (1 if t == 0 else 0), captions=None)
            box = art.caption_box(t, selected)
            x, y = art.CAPTION_X[t], art.tab_top(t) + 11
            art.draw_caption(scene, names[t], x, y, box, art.CAPTION_SELECTED if selected else art.CAPTION)
            out[base if t == 0 else base + 1 + t] = crop(scene, x, y, box)
    # "Image" is never placed on a tab; it is drawn on the second tab's faces for completeness.
    for selected, id_ in ((True, 219), (False, 226)):
        scene = art.main_window(1 if selected else 0)
        box = SIZES[id_]
        x, y = 41, art.tab_top(1) + 11
        art.draw_caption(scene, "Image", x, y, box, art.CAPTION_SELECTED if selected else art.CAPTION)
        out[id_] = crop(scene, x, y, box)
    return out


def bitmaps():
    # Each piece is cut from a window where its neighbours look as they do wherever it is used:
    # a plain tab from one far from the selected tab, a join from one that needs it.
    scenes = {s: art.main_window(s) for s in range(4)}
    result = {
        200: art.button_face(112, 40, True), 201: art.button_face(112, 40, False),
        202: art.toolbar_texture(), 203: art.separator(), 204: art.panel_texture(),
        232: art.button_face(114, 24, False), 233: art.emblem(74, art.PANEL).convert("RGB"),
        234: art.diamond(), 235: art.disc(),
    }
    result.update(tab_faces(scenes))
    result.update(joins(scenes))
    result.update(captions())
    for id_, size in SIZES.items():
        assert result[id_].size == size, (id_, result[id_].size, size)
    return result


def check_pieces_fit(pictures, font_data):
    """The tab column put together from the pieces by the window's layout rules must match the
    window they were cut from, for every selected tab whose pieces can show it whole (with the
    last tab selected the fill below covers the pill's bottom rows, as the layout intends)."""
    for selected in range(5):
        ideal = art.main_window(selected, 600, 361, captions=art.TAB_CAPTIONS).crop((0, 64, 125, 361))
        built = sheet.main_window(pictures, font_data, selected).crop((0, 64, 125, 361))
        worst = max(max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(ideal.getdata(), built.getdata()))
        assert worst <= 2, f"tab pieces do not fit with tab {selected} selected (off by {worst})"


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sheet", help="write a contact sheet PNG here")
    args = parser.parse_args()

    palette = files.build_palette(art.UI_COLOURS)
    pictures = bitmaps()
    pictures[500] = art.splash()
    for id_, img in sorted(pictures.items()):
        write(f"bitmaps/{id_}.bmp", files.bmp_bytes(img))
        write(f"bitmaps/{id_ + 100}.bmp", files.bmp_bytes(img, palette))
    font_data = font.build(FONT_FACE, FONT_SIZE)
    check_pieces_fit(pictures, font_data)
    write("fonts/2.pfnt", font_data)
    write("icons/101.ico", files.ico_bytes([art.emblem(s) for s in (16, 32, 48)]))
    write("cursors/104.cur", files.cur_bytes(art.cursor(), 1, 1))
    if args.sheet:
        sheet.contact_sheet(pictures, palette, font_data).save(args.sheet)


if __name__ == "__main__":
    main()
