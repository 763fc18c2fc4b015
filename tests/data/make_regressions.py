#!/usr/bin/env python3
"""Writes the hostile files of the regression folders (tests/data/*_regressions/).

Each file is one hostile input a test has met, rebuilt byte by byte from the field layout of its
format. The expected status of every file, and why it is kept, is in expected.txt beside it; files
kept exactly as a fuzzer found them are listed there too but are not written here. Run it again
after changing it and commit the output: python3 tests/data/make_regressions.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


# --- GIF (little-endian) ---------------------------------------------------------------------

def gif_screen(width, height, flags=0):
    # signature, logical screen width and height, flags (bit 7: global table), background, aspect
    return b"GIF89a" + struct.pack("<HHBBB", width, height, flags, 0, 0)


def gif_files():
    f = {}
    # One 1 x 1 image whose data is clear, index 1, end (codes 4, 1, 5 at 3 bits) in a 65535 x
    # 65535 screen: the frame alone would be 16 GiB of pixels.
    f["screen_65535_square.gif"] = (gif_screen(0xFFFF, 0xFFFF) +
                                    b"\x2C" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) +
                                    b"\x02" + b"\x02\x4C\x01" + b"\x00" + b"\x3B")
    # A 4 x 4 screen and the trailer straight after it: a file without images.
    f["no_images.gif"] = gif_screen(4, 4) + b"\x3B"
    # A 0 x 2 screen holding one 0 x 2 image whose data is clear, end (codes 4, 5 at 3 bits):
    # frames with no pixels, which reached the frame importer with no block to copy.
    f["zero_width.gif"] = (gif_screen(0, 2) +
                           b"\x2C" + struct.pack("<HHHHB", 0, 0, 0, 2, 0) +
                           b"\x02" + b"\x01\x2C" + b"\x00" + b"\x3B")
    return f


# --- JPEG (big-endian markers) -----------------------------------------------------------------

def segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body


def jpeg(width, height, components, blocks_scan=None, comment=b""):
    """A baseline stream whose every 8 x 8 block is flat: one quantisation table of ones, and
    DC and AC Huffman tables holding one 1-bit code each (DC difference 0, end of block)."""
    out = b"\xFF\xD8"                                            # start of image
    if comment:
        out += segment(0xFE, comment)
    out += segment(0xDB, b"\x00" + b"\x01" * 64)                 # table 0, 8-bit, all ones
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, components) +
                   b"".join(bytes([c + 1, 0x11, 0]) for c in range(components)))  # id, 1x1, table 0
    one_code = b"\x01" + b"\x00" * 15 + b"\x00"                  # one code of length 1: symbol 0
    out += segment(0xC4, b"\x00" + one_code)                     # DC table 0
    out += segment(0xC4, b"\x10" + one_code)                     # AC table 0
    out += segment(0xDA, bytes([components]) + b"".join(bytes([c + 1, 0]) for c in range(components)) +
                   b"\x00\x3F\x00")                              # full spectrum, no approximation
    blocks = ((width + 7) // 8) * ((height + 7) // 8) * components
    if blocks_scan is not None:
        blocks = blocks_scan
    bits = "00" * blocks                                         # per block: DC 0, end of block
    bits += "1" * (-len(bits) % 8)                               # pad the last byte with ones
    out += bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return out + b"\xFF\xD9"                                     # end of image


def jpeg_files():
    f = {}
    f["empty.jpg"] = b""
    # What a mislabelled GIF starts with, and the NUL of the C string the test used.
    f["not_a_jpeg.jpg"] = b"GIF89a not a jpeg\x00"
    # Four components (CMYK): decoded to the colours browsers show.
    f["four_components.jpg"] = jpeg(8, 8, 4)
    # 64 x 64 grey cut 4 bytes into its scan data: the library fills the rows that never came.
    whole = jpeg(64, 64, 1)
    f["cut_in_scan.jpg"] = whole[:whole.index(b"\xFF\xDA") + 2 + 8 + 4]
    # 65535 x 65535 pixels claimed by the frame header: 16 GiB, refused before decoding starts.
    f["picture_above_ceiling.jpg"] = jpeg(0xFFFF, 0xFFFF, 1, blocks_scan=1)
    # Exactly two 4096-byte chunks of the memory source: a comment pads the stream to 8192 bytes,
    # so the end-of-image marker is the last byte pair of the second chunk.
    bare = len(jpeg(8, 8, 3, comment=b"x")) - 1
    f["two_whole_chunks.jpg"] = jpeg(8, 8, 3, comment=b"x" * (8192 - bare))
    return f


# --- Device-independent bitmaps (little-endian) -------------------------------------------------

def dib_header(width=3, height=2, bits=24, size=40, planes=1, compression=0, colours_used=0):
    # header size, width, height (positive: bottom row first), planes, bits per pixel,
    # compression, image size, pixels per metre x and y, colours used, colours important
    return struct.pack("<IiiHHIIiiII", size, width, height, planes, bits, compression, 0, 2835, 2835,
                       colours_used, 0)


def dib_files():
    rows = b"\x00" * 24  # exactly the rows of a 3 x 2 24-bit picture (9 bytes padded to 12, twice)
    cases = {
        "core_header": dict(size=12),
        "v5_header": dict(size=124),
        "run_length_compressed": dict(compression=1),
        "two_planes": dict(planes=2),
        "four_bits": dict(bits=4),
        "sixteen_bits": dict(bits=16),
        "zero_width": dict(width=0),
        "negative_width": dict(width=-3),
        "top_down": dict(height=-2),
        "most_negative_height": dict(height=-0x80000000),
        "huge_width": dict(width=0x7FFFFFFF),
        "huge_height": dict(height=0x40000000),
        "table_past_256": dict(colours_used=257),
        "table_of_2_32_minus_1": dict(colours_used=0xFFFFFFFF),
        "table_beyond_the_bytes": dict(colours_used=200),
        "rows_beyond_the_bytes": dict(height=3),
    }
    f = {name + ".dib": dib_header(**fields) + rows for name, fields in cases.items()}
    # 8 x 2 at 32 bits with its 1-bit mask (header height 4): colour rows 2 x 32 bytes, mask rows
    # 2 x 4 bytes, the very last mask byte missing.
    f["mask_cut_short.dib"] = dib_header(width=8, height=4, bits=32) + b"\x80" * (2 * 32 + 2 * 4 - 1)
    # Header height 3 cannot split into colour and mask rows.
    f["odd_masked_height.dib"] = dib_header(width=8, height=3, bits=32) + b"\x00" * 200
    return f


# --- Bitmap font (16-bit signed little-endian) --------------------------------------------------

def font(lefts=(0, 2, 3), count=3, strip=7, rows=2):
    """Three glyphs in a 7-column, 2-row strip, with header fields that can be damaged; the bytes
    always hold the 14 coverage bytes of 7 x 2."""
    out = struct.pack("<hhh", count, strip, rows)                 # glyph count, strip width, rows
    out += struct.pack("<hhh", *lefts)                            # left column of each glyph
    out += struct.pack("<hhh", 0, -1, 1)                          # extra advance of each glyph
    return out + bytes(16 * (i % 16) for i in range(7 * 2))      # coverage, row by row


def font_files():
    return {
        "negative_count.pfnt": font(count=-1),
        "negative_strip.pfnt": font(strip=-7),
        "negative_rows.pfnt": font(rows=-2),
        "columns_fall_back.pfnt": font(lefts=(0, 3, 2)),
        "column_past_the_strip.pfnt": font(lefts=(0, 2, 8)),
        "negative_first_column.pfnt": font(lefts=(-1, 2, 3)),
        "count_larger_than_its_tables.pfnt": font(count=2000),
        "strip_larger_than_the_bytes.pfnt": font(strip=30000, rows=30000),
    }


# --- Project files (big-endian records) ---------------------------------------------------------

def record_header(kind, size, sequence=0, middle=b"\x00\x00\x00"):
    # sequence, three bytes the record kind uses (or 0), kind, record_size
    return struct.pack(">I", sequence) + middle + bytes([kind]) + struct.pack(">I", size)


def file_information(entry_count=0, text_size=33):
    """The file information of a new project: 320 x 200, titled "untitled", 49 bytes."""
    title = b"untitled\x00"
    size = 40 + len(title)
    return (record_header(0, size, middle=b"\x00\x0A\x00") +         # kind 0, version 10
            struct.pack(">II", 0, text_size) +                        # flags, text_size
            struct.pack(">HH", 320, 200) +                            # applet width, height
            struct.pack(">BBHHH", entry_count, 0, len(title), 0, 0) +  # entries, author, title,
            struct.pack(">II", size, 0) +                             # copyright, description,
            title)                                                    # file_length, reserved


def media_header(size):
    # kind 1; media type 0x31 (JPEG frames), media id 0x66, subtype 0 (frame list); next_offset none
    return (record_header(1, size, middle=b"\x31\x66\x00") + struct.pack(">I", 0) +
            struct.pack(">I", 0xFFFFFFFF))


def project_files():
    info = file_information()
    frame = b"\xFF\xD8\xFF\xE0" + b"\x11" * 12
    frame_list = media_header(20 + 8 + len(frame)) + struct.pack(">II", 7, len(frame)) + frame
    # kind 4, count 1, media id 0x66; one hotlink: kind 2, one element, 18 bytes, id 1, and only
    # a rectangle element (type 3, left, top, right, bottom): no frame range, so it holds every frame.
    hotlink = struct.pack(">BBHI", 2, 1, 18, 1) + struct.pack(">HHHHH", 3, 10, 20, 40, 60)
    hotlink_table = record_header(4, 12 + len(hotlink), middle=b"\x00\x01\x66") + hotlink
    # The frame list again, its one entry claiming 1000 bytes of the 16 the record holds.
    long_frame = media_header(20 + 8 + len(frame)) + struct.pack(">II", 7, 1000) + frame
    return {
        "file_information_cut.zpk": info[:30],
        "file_texts_cut.zpk": info[:45],
        "directory_entry_missing.zpk": file_information(entry_count=1),
        "text_size_disagrees.zpk": file_information(text_size=0xFFFFFFFF),
        # Thumbnail: kind 6, JPEG, data_length 1000 with 100 bytes present.
        "thumbnail_data_past_end.zpk": (info + record_header(6, 20 + 1000, middle=b"\x11\x00\x00") +
                                        struct.pack(">II", 0, 1000) + b"\x11" * 100),
        "media_record_size_0.zpk": info + media_header(0)[:12],
        "hotlink_table_record_size_11.zpk": info + record_header(4, 11),
        "media_record_size_19.zpk": info + record_header(1, 19) + b"\x00" * 7,
        "media_record_size_ffffffff.zpk": info + record_header(1, 0xFFFFFFFF),
        "unknown_kind_skipped.zpk": info + record_header(7, 12) + frame_list,
        "unknown_kind_bad_size.zpk": info + record_header(9, 0xFFFFFF),
        "stray_bytes_after_end.zpk": info + b"\x01\x02\x03",
        "ten_thousand_empty_records.zpk": info + record_header(5, 12) * 10000,
        "hotlink_without_frame_range.zpk": info + hotlink_table + frame_list,
        "frame_longer_than_its_record.zpk": info + long_frame,
    }


FOLDERS = {
    "gif_regressions": gif_files,
    "jpeg_regressions": jpeg_files,
    "dib_regressions": dib_files,
    "bitmap_font_regressions": font_files,
    "project_regressions": project_files,
}


def main():
    for folder, files in FOLDERS.items():
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
        for name, data in files().items():
            with open(os.path.join(HERE, folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
