#pragma once
// Small projects built through the model operations, shared by the tests and the fuzz seed writer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/records.h"

// Bytes that look like the start of a JPEG file, `length` long.
std::vector<uint8_t> fake_jpeg(size_t length, uint8_t fill = 0x11);

// The animation as the panels build it: frames, the 16-byte layout block and settings 0, 1, 2.
void add_animation(Document& doc, int frame_count, size_t frame_bytes);

// Every kind of record: thumbnail, animation with layout and settings, two hotlinks with actions.
std::unique_ptr<Document> sample_full_project();

std::vector<uint8_t> read_file_bytes(const std::string& path);
void write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
