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

// What stopped a load, as a user would tell it apart.
enum LoadFailure : uint8_t {
    LOAD_COMPLETE = 0,    // nothing stopped it
    LOAD_NOT_A_PROJECT,   // nothing was read and the file does not begin with file information
    LOAD_ENDS_EARLY,      // a record claims more bytes than the file has left: a cut file
    LOAD_BAD_RECORD,      // a record that cannot be framed, or bytes after the last record
    LOAD_OUT_OF_MEMORY,
};

// Where a damaged project file stops making sense. `record` counts records from 0; `what` and
// the kind are for those who look into the bytes, load_problem_message (load_message.h) says it
// for everyone.
struct LoadProblem {
    bool found = false;
    LoadFailure failure = LOAD_COMPLETE;
    std::string what;
    uint32_t record = 0;
    uint64_t offset = 0;
    int record_kind = -1;           // of the record where it stopped; -1 when its header was cut
    uint32_t records_read = 0;      // taken into the Document before the problem
    uint32_t skipped_records = 0;   // records of kinds this tool does not know, passed over
    // A file cut inside a frame list keeps its whole frames: how many, and how many the layout
    // block read before it announced (0 when none did).
    bool cut_in_frames = false;
    uint32_t frames_read = 0;
    uint32_t frames_expected = 0;
};

// A Document holding what the file contains (what could be read of a damaged one, with the
// problem reported), or none when the file cannot be opened.
std::unique_ptr<Document> project_load(const char* path, LoadProblem* problem = nullptr);
std::unique_ptr<Document> project_load_bytes(std::span<const uint8_t> bytes, LoadProblem* problem = nullptr);
