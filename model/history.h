#pragma once
// The undo history: states of the project, oldest first, one per step the user took. A state is a
// copy of the Document whose records share their bytes with the Document and with the other states
// (shared_bytes.h), so a state costs the records' headers, and a step holds new bytes only for the
// records its operation changed; a frame list shares frame by frame (frame_entries.h), so a step
// that moves, deletes or adds frames holds a new frame index (a pointer per frame) and the added
// frames' bytes, never a copy of the other frames. The history sits beside the model's operations: an operation runs
// on the Document as always, then the caller commits the step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"

// Blocks that only the history holds may take this much before the oldest steps go.
constexpr size_t HISTORY_MEMORY_CAP = size_t{1} << 30;
// Steps kept at most, whatever their bytes: each state still copies every record's header, and a
// commit looks at every state's blocks.
constexpr size_t HISTORY_MAX_STEPS = 1000;

struct HistoryState {
    std::string name;                    // the step that led here; empty for the first state
    std::unique_ptr<Document> project;   // shares its records' bytes
    uint32_t marks = 0;                  // what the tool keeps beside the project, restored with it
};

// Every block the states hold, with how many states hold it, and their bytes counted once; kept as
// states come and go, so that the cap is checked without walking every state's frames.
struct HeldBlocks {
    std::unordered_map<const void*, size_t> holders;
    size_t bytes = 0;
};

// Change `states` only through the functions below, which keep `held` in step.
struct History {
    std::vector<HistoryState> states;   // oldest first; one at least once started
    HeldBlocks held;
    size_t current = 0;   // the state the Document was last brought in step with
    size_t memory_cap = HISTORY_MEMORY_CAP;
    size_t max_steps = HISTORY_MAX_STEPS;
};

// A new history whose one state is the Document as it is now (New, Open, start-up).
void history_start(History* history, const Document* doc, uint32_t marks = 0);
// Ends a step: when the Document differs from the current state, it becomes a new state named
// `name` after the current one and the steps that could be redone go; then the oldest steps go
// while the history holds more than its cap or more steps than max_steps. With the Document
// unchanged only the marks are kept. Records whose bytes were copied but came out the same share
// the state's bytes again. True when a step was added.
bool history_commit(History* history, Document* doc, const std::string& name, uint32_t marks = 0);
// Puts the previous (next) state in place of the Document's records: 0, or 1 when there is none.
// `marks` gives the tool's marks now (kept with the current state) and receives those of the state
// put in place. The Document is taken to be the current state: every change is committed as its
// step, and drawing never changes the Document.
int history_undo(History* history, Document* doc, uint32_t* marks = nullptr);
int history_redo(History* history, Document* doc, uint32_t* marks = nullptr);
// What an undo (redo) would take back (do again); empty when there is nothing.
std::string history_undo_name(const History* history);
std::string history_redo_name(const History* history);

// Bytes the states hold in blocks that the Document does not hold, each block counted once; a
// frame index counts a pointer per frame.
size_t history_unshared_bytes(const History* history, const Document* doc);
// Whether both hold the same project: the same records in the same order, with the same bytes and
// headers apart from what a save fills in (record numbers, positions, links and file flags).
bool document_same(const Document& a, const Document& b);
// For each frame of `before`: the number the same frame has in `after` (the same entry block, or
// the same bytes at the same number), -1 when `after` no longer has it; so that a frame's decoded
// picture follows it through an undo or redo.
std::vector<int64_t> frames_renumbered(const Document* before, const Document* after, uint8_t media_id);
