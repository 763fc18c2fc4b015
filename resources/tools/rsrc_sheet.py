"""A contact sheet for looking at the resources: the main window put together from the pictures
by the tool's own layout rules for every selected tab, every picture enlarged in its 24-bit and
8-bit form, the font strip and a line of bitmap text."""
from PIL import Image, ImageDraw

import rsrc_art as art
import rsrc_files as files
import rsrc_font as font

BACK = (250, 250, 250)
LABEL = (40, 40, 40)


def _tile(img, bmp, left, top, right, bottom):
    # Right and bottom edges included; grid anchored at the rectangle's own corner.
    art.tile(img, bmp, left, top, right + 1, bottom + 1, left, top)


def _button(img, pictures, font_data, left, top, right, bottom, label, pressed=False):
    face = pictures[200 if pressed else 201]
    w, h = right - left, bottom - top
    # Stretch by dropping or repeating rows and columns (nearest source pixel).
    img.paste(face.resize((w, h), Image.NEAREST), (left, top))
    width = font.text_width(label, font_data)
    x = left + int((w - width) / 2) + (2 if pressed else 0)
    y = top + int((h - 9) / 2) + (2 if pressed else 0)
    font.draw_text(img, x, y, (48, 48, 48) if pressed else (64, 64, 64), label, font_data)


def _keyed(img, bmp, x, y):
    px = bmp.load()
    out = img.load()
    for j in range(bmp.size[1]):
        for i in range(bmp.size[0]):
            if px[i, j] != art.KEY:
                out[x + i, y + j] = px[i, j]


def _arrow(img, x1, y1, x2, y2):
    d = ImageDraw.Draw(img)
    for colour, off in (((24, 24, 24), 0), ((235, 235, 235), -1)):
        d.line([(x1 + off, y1 + off), (x2 + off, y2 + off)], fill=colour)
        d.line([(x2 + off, y2 + off), (x2 + off - 3, y2 + off - 6)], fill=colour)
        d.line([(x2 + off, y2 + off), (x2 + off + 3, y2 + off - 6)], fill=colour)


def main_window(pictures, font_data, selected, width=600, height=361):
    img = Image.new("RGB", (width, height))
    _tile(img, pictures[202], 0, 0, width, 60)
    _tile(img, pictures[203], 0, 60, width, 63)
    _tile(img, pictures[204], 0, 64, width, height)
    for i, (name, left) in enumerate((("New", 20), ("Open", 166), ("Options", 313), ("Publish", 460))):
        _button(img, pictures, font_data, left, 10, left + 114, 44, name, pressed=(i == 1 and selected == 1))
    s = selected
    for t in range(6):
        top = 69 + 34 * t
        if t == 0:
            img.paste(pictures[207 if s == 0 else 209], (2, top))
            if s == 0:
                img.paste(pictures[217], (102, 62))
            else:
                img.paste(pictures[215], (117, 62))
                _tile(img, pictures[211], 120, 64, 122, 34 * s + 54)
        else:
            img.paste(pictures[210 if s == t else 206 if s == t - 1 else 205], (2, top))
            if s == t:
                img.paste(pictures[216], (102, 55 + 34 * s))
        x = [28, 26, 27, 41, 41, 21][t]
        caption = (218 if t == 0 else 219 + t) if s == t else (225 if t == 0 else 226 + t)
        img.paste(pictures[caption], (x, 80 + 34 * t))
    if s <= 4:
        _tile(img, pictures[213], 2, 271, 119, height)
        _tile(img, pictures[212], 120, 34 * s + 114, 122, height)
    else:
        _tile(img, pictures[214], 2, 271, 119, height)
    if s in (0, 1):
        labels = (("Open Thumbnail", "Delete Thumbnail", "Image Effects") if s == 0 else
                  ("Add Frame", "Delete Frame", "Animation Options"))
        for left, label in zip((150, 300, 450), labels):
            _button(img, pictures, font_data, left, 100, left + 114, 124, label)
    elif s == 5:
        _button(img, pictures, font_data, width - 150, 100, width - 36, 124, "Transition Options")
        x0 = (width - 184) // 2 + 124
        _keyed(img, pictures[235], x0, 94)
        font.draw_text(img, x0 + (60 - font.text_width("Thumbnail", font_data)) // 2, 119, (48, 48, 48), "Thumbnail", font_data)
        _arrow(img, x0 + 30, 155, x0 + 30, 185)
        x1 = (width - 191) // 2 + 124
        _keyed(img, pictures[234], x1, 184)
        for text, y in (("Mouse", 207), ("Click", 217)):
            font.draw_text(img, x1 + (67 - font.text_width(text, font_data)) // 2, y, (48, 48, 48), text, font_data)
        _arrow(img, x1 + 33, 252, x1 + 33, 282)
        _keyed(img, pictures[235], x0, 281)
        font.draw_text(img, x0 + (60 - font.text_width("Animation", font_data)) // 2, 306, (48, 48, 48), "Animation", font_data)
    else:
        ImageDraw.Draw(img).text((200, 144), "This option will be supported in a future version.", fill=(255, 255, 255))
    return img


def _eight_bit(img, palette):
    out = Image.new("RGB", img.size)
    out.putdata([palette[files.nearest_index(palette, c)] for c in img.convert("RGB").getdata()])
    return out


def contact_sheet(pictures, palette, font_data):
    windows = [main_window(pictures, font_data, s) for s in range(6)]
    sheet = Image.new("RGB", (1860, 2200), BACK)
    d = ImageDraw.Draw(sheet)
    for i, w in enumerate(windows):
        x, y = 10 + (i % 3) * 615, 10 + (i // 3) * 390
        d.text((x, y), f"main window, tab {i} selected", fill=LABEL)
        sheet.paste(w, (x, y + 14))
    x, y, row_h = 10, 800, 0
    for id_ in sorted(pictures):
        img = pictures[id_]
        scale = 1 if img.size[0] > 200 else 2 if img.size[0] > 60 else 3
        big = img.resize((img.size[0] * scale, img.size[1] * scale), Image.NEAREST)
        small = _eight_bit(img, palette).resize(big.size, Image.NEAREST)
        need = big.size[0] * 2 + 30
        if x + need > sheet.size[0]:
            x, y, row_h = 10, y + row_h + 24, 0
        d.text((x, y), f"{id_} / {id_ + 100}  {img.size[0]}x{img.size[1]}", fill=LABEL)
        sheet.paste(big, (x, y + 12))
        sheet.paste(small, (x + big.size[0] + 6, y + 12))
        x += need
        row_h = max(row_h, big.size[1] + 12)
    y += row_h + 30
    strip = Image.new("RGB", (618, 9))
    glyphs, rows = font.parse(font_data)
    strip.putdata([(255 - v,) * 3 for r in rows for v in r])
    d.text((10, y), "font 2: coverage strip (x3)", fill=LABEL)
    sheet.paste(strip.resize((618 * 3, 27), Image.NEAREST), (10, y + 12))
    sample = Image.new("RGB", (620, 40), art.FACE_TOP)
    font.draw_text(sample, 4, 4, (64, 64, 64), "Qor Varnelio v1.0.7a - The quick brown fox jumps over the lazy dog. 0123456789", font_data)
    font.draw_text(sample, 4, 16, (64, 64, 64), "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}", font_data)
    font.draw_text(sample, 4, 28, (48, 48, 48), "Open Thumbnail  Delete Frame  Animation Options  Transition Options", font_data)
    sheet.paste(sample.resize((1240, 80), Image.NEAREST), (10, y + 50))
    y += 150
    d.text((10, y), "icon 101 (48, 32, 16) and cursor 104 (x4, on light and dark)", fill=LABEL)
    xx = 10
    for s in (48, 32, 16):
        e = art.emblem(s)
        sheet.paste(e, (xx, y + 14), e)
        xx += s + 10
    c = art.cursor().resize((128, 128), Image.NEAREST)
    for bg in ((240, 240, 240), art.PANEL):
        tile_ = Image.new("RGB", (128, 128), bg)
        tile_.paste(c, (0, 0), c)
        sheet.paste(tile_, (xx, y + 14))
        xx += 140
    return sheet.crop((0, 0, sheet.size[0], min(sheet.size[1], y + 160)))
