"""The tool's artwork: textures, tab column, joins, captions, button faces, flow-chart shapes,
splash, icon and cursor. Everything is drawn from a few named colours so the pieces read as one
product: dark slate chrome (toolbar and tab column) around a mid-slate work area, light button
faces, and one calm teal accent (with a warm amber for the decision diamond and the cursor star).

Shapes are anti-aliased by 4 x 4 supersampling of their coverage."""
import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFont

INK = (36, 43, 52)            # toolbar band
SIDEBAR = (44, 52, 62)        # tab column
PANEL = (66, 78, 91)          # work area texture, mean colour
ACCENT = (86, 176, 164)       # teal
ACCENT_DARK = (52, 122, 114)
AMBER = (226, 170, 74)
FACE_TOP = (244, 246, 248)    # button face, released
FACE_BOTTOM = (214, 221, 228)
FACE_EDGE = (120, 132, 145)
PRESSED_TOP = (186, 196, 206)
PRESSED_BOTTOM = (214, 221, 228)
CAPTION = (160, 172, 184)     # tab caption, not selected
CAPTION_SELECTED = (246, 248, 250)
SHAPE_FACE = (236, 240, 243)  # flow-chart disc and diamond
KEY = (0, 0, 255)             # transparent key of the keyed pictures


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


PRESSED_EDGE = lerp(FACE_EDGE, INK, 0.3)
FACE_MIDDLE = lerp(FACE_TOP, FACE_BOTTOM, 0.5)
SHAPE_SHADE = lerp(SHAPE_FACE, PANEL, 0.25)
BUTTON_CORNER = lerp(INK, PANEL, 0.5)  # buttons sit on the toolbar and on the work area alike

UI_COLOURS = [INK, SIDEBAR, PANEL, ACCENT, ACCENT_DARK, AMBER, FACE_TOP, FACE_BOTTOM, FACE_EDGE,
              PRESSED_TOP, CAPTION, SHAPE_FACE, PRESSED_EDGE, FACE_MIDDLE, SHAPE_SHADE, BUTTON_CORNER]

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SS = 4  # supersampling factor per axis

# Main window geometry the pictures have to fit (client coordinates).
BODY_TOP = 64
TAB_TOP, TAB_HEIGHT, TAB_LEFT, TAB_WIDTH = 69, 34, 2, 118
CAPTION_X = [28, 26, 27, 41, 41, 21]
TEXTURE = 34
# The column strip right of the tabs (x 120..122) is tiled from a 2-wide picture, so columns
# 120 and 122 show the same picture column: the panel texture is mirror-symmetric about
# texture column 19 (x = 121), which makes that strip match the texture exactly.
MIRROR_AXIS = 19


def _grain(size, amplitude, seed, mirror_axis=None):
    rng = random.Random(seed)
    noise = np.array([[rng.uniform(-1, 1) for _ in range(size)] for _ in range(size)])
    # A soft grain: each pixel averaged with its wrapped neighbours.
    noise = (noise + np.roll(noise, 1, 0) + np.roll(noise, 1, 1) + np.roll(noise, -1, 1)) / 4
    if mirror_axis is not None:
        mirrored = noise[:, [(2 * mirror_axis - x) % size for x in range(size)]]
        noise = (noise + mirrored) / 2
    return noise * amplitude / max(1e-9, np.abs(noise).max())


def _texture(colour, size, amplitude, seed, mirror_axis=None):
    g = _grain(size, amplitude, seed, mirror_axis)
    arr = np.clip(np.array(colour, float)[None, None, :] + g[:, :, None], 0, 255)
    return Image.fromarray(arr.round().astype(np.uint8), "RGB")


def panel_texture():
    return _texture(PANEL, TEXTURE, 3.0, 204, MIRROR_AXIS)


def toolbar_texture():
    return _texture(INK, 30, 2.0, 202)


def separator():
    rows = [(28, 34, 41), ACCENT_DARK, ACCENT, (47, 58, 69)]
    img = Image.new("RGB", (30, 4))
    for y, c in enumerate(rows):
        img.paste(c, (0, y, 30, y + 1))
    return img


def tile(img, tex, left, top, right, bottom, ox, oy):
    """Tiles `tex` over [left, right) x [top, bottom) on a grid anchored at (ox, oy)."""
    w, h = tex.size
    region = Image.new("RGB", (right - left, bottom - top))
    x0 = ox + (left - ox) // w * w
    y0 = oy + (top - oy) // h * h
    for y in range(y0, bottom, h):
        for x in range(x0, right, w):
            region.paste(tex, (x - left, y - top))
    img.paste(region, (left, top))


# --- coverage helpers (numpy, supersampled) ---

def _sample_grid(width, height):
    ys, xs = np.mgrid[0:height * SS, 0:width * SS]
    return (xs + 0.5) / SS, (ys + 0.5) / SS


def _downsample(mask, width, height):
    return mask.reshape(height, SS, width, SS).mean(axis=(1, 3))


def _rounded_box(x, y, left, top, right, bottom, radius):
    """Inside test for a box [left, right) x [top, bottom) with corners rounded by radius[i]
    (top-left, top-right, bottom-right, bottom-left)."""
    inside = (x >= left) & (x < right) & (y >= top) & (y < bottom)
    for (cx, cy, r, sx, sy) in ((left, top, radius[0], 1, 1), (right, top, radius[1], -1, 1),
                                (right, bottom, radius[2], -1, -1), (left, bottom, radius[3], 1, -1)):
        if r <= 0:
            continue
        ccx, ccy = cx + sx * r, cy + sy * r
        in_corner = ((x - ccx) * sx < 0) & ((y - ccy) * sy < 0)
        inside &= ~(in_corner & ((x - ccx) ** 2 + (y - ccy) ** 2 > r * r))
    return inside


def composite(img, coverage, colour, offset=(0, 0)):
    """Blends `colour` over `img` by a coverage array (0..1), placed at offset."""
    h, w = coverage.shape
    ox, oy = offset
    base = np.array(img.crop((ox, oy, ox + w, oy + h)), float)
    col = np.array(colour, float)[None, None, :]
    out = base + (col - base) * coverage[:, :, None]
    img.paste(Image.fromarray(out.round().astype(np.uint8), "RGB"), (ox, oy))


# --- the main window's tab column, drawn whole so that its pieces cut from it fit together ---

def tab_top(t):
    return TAB_TOP + TAB_HEIGHT * t


def sidebar_coverage(width, height, selected):
    """Coverage of the tab column for a selected tab: a dark column with rounded top corners;
    the selected tab is a pill of work-area colour opening to the right, with the column's
    corners next to the opening rounded off."""
    x, y = _sample_grid(width, height)
    top = tab_top(selected)
    pill_left = TAB_LEFT + 4
    right = TAB_LEFT + TAB_WIDTH
    if selected == 0:
        # The pill opens upwards too; the thin strip left of it gets a rounded cap.
        column = _rounded_box(x, y, TAB_LEFT, TAB_TOP, right, height + 10, (2, 6, 0, 0))
        pill = _rounded_box(x, y, pill_left, top, 200, top + TAB_HEIGHT, (0, 0, 0, 6))
        cap = _rounded_box(x, y, TAB_LEFT, TAB_TOP, pill_left, height + 10, (2, 2, 0, 0))
        column &= cap | (x >= pill_left)
    else:
        column = _rounded_box(x, y, TAB_LEFT, TAB_TOP, right, height + 10, (6, 6, 0, 0))
        pill = _rounded_box(x, y, pill_left, top, 200, top + TAB_HEIGHT, (6, 0, 0, 6))
    shape = column & ~pill
    r = 8
    for corner_y, sy in ((top, -1), (top + TAB_HEIGHT, 1)):
        cx, cy = right - r, corner_y + sy * r
        near = (x > cx) & ((y - corner_y) * sy >= 0) & ((y - cy) * sy < 0)
        shape &= ~(near & ((x - cx) ** 2 + (y - cy) ** 2 > r * r))
    return _downsample(shape.astype(float), width, height)


def accent_bar_coverage(width, height, selected):
    x, y = _sample_grid(width, height)
    top = tab_top(selected)
    bar = _rounded_box(x, y, TAB_LEFT + 5, top + 9, TAB_LEFT + 8, top + TAB_HEIGHT - 9, (1.5,) * 4)
    return _downsample(bar.astype(float), width, height)


def main_window(selected, width=600, height=360, captions=None):
    """The ideal main window chrome for a selected tab (optionally with tab captions)."""
    img = Image.new("RGB", (width, height))
    tile(img, toolbar_texture(), 0, 0, width, 60, 0, 0)
    tile(img, separator(), 0, 60, width, 64, 0, 60)
    tile(img, panel_texture(), 0, BODY_TOP, width, height, 0, BODY_TOP)
    composite(img, sidebar_coverage(width, height, selected), SIDEBAR)
    composite(img, accent_bar_coverage(width, height, selected), ACCENT)
    if captions:
        for t, text in enumerate(captions):
            colour = CAPTION_SELECTED if t == selected else CAPTION
            draw_caption(img, text, CAPTION_X[t], tab_top(t) + 11, caption_box(t, t == selected), colour)
    return img


# --- captions ---

TAB_CAPTIONS = ["Thumbnail", "Animation", "Panorama", "Audio", "Video", "Composite"]
CAPTION_SIZES_SELECTED = [(72, 10), (40, 13), (69, 11), (68, 10), (40, 10), (36, 10), (79, 17)]
CAPTION_SIZES_NORMAL = [(72, 10), (40, 14), (69, 11), (68, 10), (40, 10), (36, 10), (78, 16)]
CAPTION_BASELINE = 10  # rows of the caption picture above the text's baseline (ascenders take 10)


def caption_font():
    return ImageFont.truetype(FONT_DIR + "DejaVuSans.ttf", 12)


def caption_box(tab, selected):
    """Size of the caption picture of tab 0..5 (the "Image" caption is not on a tab)."""
    sizes = CAPTION_SIZES_SELECTED if selected else CAPTION_SIZES_NORMAL
    return sizes[0] if tab == 0 else sizes[tab + 1]


def draw_caption(img, text, x, y, box, colour):
    """Draws text centred across a caption box at (x, y), baseline fixed, hinted and smooth."""
    font = caption_font()
    mask = Image.new("L", box, 0)
    width = font.getlength(text)
    ImageDraw.Draw(mask).text((round((box[0] - width) / 2), CAPTION_BASELINE), text, fill=255,
                              font=font, anchor="ls")
    layer = Image.new("RGB", box, colour)
    region = img.crop((x, y, x + box[0], y + box[1]))
    region.paste(layer, (0, 0), mask)
    img.paste(region, (x, y))


# --- button faces ---

def button_face(width, height, pressed):
    """A light face with a slim border and rounded corners. Borders are two rows thick at the
    bottom so that they survive when the face is squeezed by dropping rows."""
    x, y = _sample_grid(width, height)
    outer = _rounded_box(x, y, 0, 0, width, height, (4,) * 4)
    inner = _rounded_box(x, y, 1, 1, width - 1, height - 2, (3,) * 4)
    outer_c = _downsample(outer.astype(float), width, height)
    inner_c = _downsample(inner.astype(float), width, height)
    top, bottom = (PRESSED_TOP, PRESSED_BOTTOM) if pressed else (FACE_TOP, FACE_BOTTOM)
    img = Image.new("RGB", (width, height), BUTTON_CORNER)
    composite(img, outer_c, PRESSED_EDGE if pressed else FACE_EDGE)
    face = Image.new("RGB", (width, height))
    for row in range(height):
        t = row / (height - 1)
        face.paste(lerp(top, bottom, t * t if pressed else t), (0, row, width, row + 1))
    if pressed:  # an inner shadow along the top edge reads as pushed in
        for row, amount in ((1, 0.35), (2, 0.18)):
            face.paste(lerp(lerp(top, bottom, 0), INK, amount), (0, row, width, row + 1))
    else:  # a bright first line under the border
        face.paste((255, 255, 255), (0, 1, width, 2))
    base = np.array(img, float)
    out = base + (np.array(face, float) - base) * inner_c[:, :, None]
    return Image.fromarray(out.round().astype(np.uint8), "RGB")


# --- flow-chart shapes keyed on pure blue ---

def _keyed(width, height, inside_fn, ring_colour):
    """A light shape with a coloured ring. Edges are smoothed against the work-area colour and
    every pixel outside the shape is exactly the key colour."""
    x, y = _sample_grid(width, height)
    outer = inside_fn(x, y, 0.0)
    ring_inner = inside_fn(x, y, 2.2)
    face_cov = _downsample(ring_inner.astype(float), width, height)
    outer_cov = _downsample(outer.astype(float), width, height)
    img = Image.new("RGB", (width, height), PANEL)
    composite(img, outer_cov, ring_colour)
    face = Image.new("RGB", (width, height))
    for row in range(height):
        face.paste(lerp(SHAPE_FACE, SHAPE_SHADE, row / (height - 1)), (0, row, width, row + 1))
    base = np.array(img, float)
    out = base + (np.array(face, float) - base) * face_cov[:, :, None]
    img = Image.fromarray(out.round().astype(np.uint8), "RGB")
    px = img.load()
    for yy in range(height):
        for xx in range(width):
            if outer_cov[yy, xx] == 0:
                px[xx, yy] = KEY
    return img


def disc(size=60):
    c = (size) / 2
    return _keyed(size, size, lambda x, y, inset: (x - c) ** 2 + (y - c) ** 2 <= (c - 1 - inset) ** 2, ACCENT)


def diamond(size=67):
    c = size / 2

    def inside(x, y, inset):
        # A square turned 45 degrees with softly rounded tips.
        d = np.abs(x - c) + np.abs(y - c)
        return d <= c - 1.5 - inset * 1.414
    return _keyed(size, size, inside, AMBER)


# --- emblem, splash, icon, cursor ---

def emblem(size, background=None):
    """The product mark: a teal "V" of two strokes on a dark rounded tile, with an amber spark."""
    big = size * SS
    img = Image.new("RGBA", (big, big), background + (255,) if background else (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, big - 1, big - 1), radius=big * 0.22, fill=INK + (255,))
    d.rounded_rectangle((big * 0.03, big * 0.03, big * 0.97, big * 0.97), radius=big * 0.2,
                        outline=ACCENT_DARK + (255,), width=max(1, round(big * 0.025)))
    stroke = big * 0.13
    d.line([(big * 0.24, big * 0.26), (big * 0.5, big * 0.76), (big * 0.76, big * 0.26)],
           fill=ACCENT + (255,), width=round(stroke), joint="curve")
    for px_, py_ in ((big * 0.24, big * 0.26), (big * 0.76, big * 0.26)):
        d.ellipse((px_ - stroke / 2, py_ - stroke / 2, px_ + stroke / 2, py_ + stroke / 2), fill=ACCENT + (255,))
    r = big * 0.075
    d.ellipse((big * 0.74 - r, big * 0.7 - r, big * 0.74 + r, big * 0.7 + r), fill=AMBER + (255,))
    return img.resize((size, size), Image.LANCZOS)


def splash(width=352, height=65):
    img = Image.new("RGB", (width, height))
    for x in range(width):
        img.paste(lerp(INK, SIDEBAR, x / (width - 1)), (x, 0, x + 1, height))
    img.paste(ACCENT, (0, height - 3, width, height - 1))
    img.paste(ACCENT_DARK, (0, height - 1, width, height))
    mark = emblem(44)
    img.paste(mark, (12, 9), mark)
    d = ImageDraw.Draw(img)
    title = ImageFont.truetype(FONT_DIR + "DejaVuSans-Bold.ttf", 24)
    small = ImageFont.truetype(FONT_DIR + "DejaVuSans.ttf", 11)
    d.text((68, 31), "Qor Varnelio", font=title, fill=CAPTION_SELECTED, anchor="ls")
    d.text((69, 49), "Rich media authoring", font=small, fill=CAPTION, anchor="ls")
    d.text((width - 12, 49), "v1.0.7a", font=small, fill=ACCENT, anchor="rs")
    return img


# The arrow drawn pixel by pixel so its outline stays sharp: X outline, . fill. Its tip is the
# cursor's hot spot (1, 1).
ARROW = [
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "     X..X",
    "      X..X",
    "       XX",
]


def cursor():
    """The pointing cursor: a white arrow outlined in black and a small amber star below its
    right side."""
    big = 32 * SS
    star_layer = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(star_layer)
    cx, cy, ro, ri = 18.5 * SS, 20.0 * SS, 6.2 * SS, 2.7 * SS
    star = [(cx + (ro if k % 2 == 0 else ri) * math.sin(k * math.pi / 5),
             cy - (ro if k % 2 == 0 else ri) * math.cos(k * math.pi / 5)) for k in range(10)]
    d.polygon(star, fill=AMBER + (255,))
    d.line(star + [star[0]], fill=(60, 40, 10, 255), width=SS, joint="curve")
    img = star_layer.resize((32, 32), Image.LANCZOS)
    px = img.load()
    for y, row in enumerate(ARROW):
        for x, mark in enumerate(row):
            if mark != " ":
                px[1 + x, 1 + y] = (0, 0, 0, 255) if mark == "X" else (255, 255, 255, 255)
    return img
