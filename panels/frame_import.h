#pragma once
// Bringing image files into a Document: frames of the animation and the thumbnail. No window
// code here, so that the panels and `zpk` share it.
#include <cstdint>

#include "model/records.h"

// How an image file is taken, told by its first bytes: a photo named ".jpeg" is a JPEG, a text
// file named ".jpg" is none. Only a file that cannot be opened as a plain file (gone, a folder, a
// FIFO) is told by its name (".jpg", ".gif", ".png", ".webp" in any case), so that reading it
// fails and is reported as the other failures are.
enum ImageFileKind { IMAGE_FILE_OTHER, IMAGE_FILE_JPEG, IMAGE_FILE_GIF, IMAGE_FILE_PNG_WEBP };
ImageFileKind image_file_kind(const char* path);

// What an import can end with besides the model's statuses (numbered apart from them).
enum ImportStatus : int {
    IMPORT_CUT_SHORT = 20,   // a GIF stopped early: its frames before that were imported
    IMPORT_TOO_WIDE = 21,    // a picture to store as JPEG (a GIF's strip too) is longer than JPEG_MAX_SIDE
};

// JPEG and GIF frames are cut at this compression level (60 % of the standard tables).
inline constexpr int GIF_FRAME_COMPRESSION_LEVEL = 65;

// Imports one GIF file into the animation: a file with one image is added unchanged (media type
// 0x30); a file with several is cut into its frames, each added as JPEG (0x31), all with
// `frame_tag`. The frames are encoded on `threads` workers (0: one per core) while the file is
// decoded; the project's bytes are the same for any number. Returns 0, IMPORT_CUT_SHORT (the
// frames before the file stopped were added), 2 (no memory, or no picture decoded), 5 (the file
// cannot be read whole) or the model's status.
int import_gif_frames(Document* doc, const char* path, uint32_t frame_tag, unsigned threads = 0);

// Imports one image file as the animation's next frame(s) with `frame_tag`: JPEG whole (0x31),
// GIF through import_gif_frames, PNG and WebP as one JPEG frame (0x31, transparency on white);
// any other name adds nothing and returns 0.
int import_frame_file(Document* doc, const char* path, uint32_t frame_tag);

// The thumbnail from a GIF file: several images become one JPEG strip, one image stays a GIF.
// Returns 0, 2, 5, IMPORT_TOO_WIDE (a strip past JPEG's width) or the model's status.
int import_gif_thumbnail(Document* doc, const char* path);
// The thumbnail from an image file by its name: JPEG whole, GIF through import_gif_thumbnail, PNG
// and WebP as JPEG; any other name stores nothing and returns 1.
int import_thumbnail_file(Document* doc, const char* path);
