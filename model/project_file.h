#pragma once
// The project file: the records written one after another, grouped by media item, with record
// numbers, positions and forward links filled in by the save layout just before writing.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/status.h"

// Drops hotlinks without action and fills sequence numbers, positions and flags.
int save_layout(Document* doc);
// Writes the project through a temporary file in the same folder that replaces `path` only when
// every byte reached the disk; 5 on any failure, with the previous file left as it was.
int project_save(Document* doc, const char* path);
// The same bytes into memory.
int project_save_bytes(Document* doc, std::vector<uint8_t>& bytes);

// Where a damaged project file stops making sense. `record` counts records from 0.
struct LoadProblem {
    bool found = false;
    std::string what;
    uint32_t record = 0;
    uint64_t offset = 0;
    uint32_t skipped_records = 0;   // records of kinds this tool does not know, passed over
};

// A Document holding what the file contains (what could be read of a damaged one, with the
// problem reported), or none when the file cannot be opened.
std::unique_ptr<Document> project_load(const char* path, LoadProblem* problem = nullptr);
std::unique_ptr<Document> project_load_bytes(std::span<const uint8_t> bytes, LoadProblem* problem = nullptr);
