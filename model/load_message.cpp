/*
 * Builds the one-line message for a project that did not load whole. The failure code picks the
 * opening words, the record and frame counters tell where reading stopped and what was kept, and
 * the record number, byte offset and problem text follow in brackets.
 */
#include "model/load_message.h"

#include "model/records.h"

namespace {

// The part of the project a record of this kind holds, as the user knows it.
const char* part_of_project(int kind) {
    switch (kind) {
    case KIND_FILE_INFO: return "in its file information";
    case KIND_THUMBNAIL: return "in its thumbnail picture";
    case KIND_MEDIA: return "in its animation";
    case KIND_ACTION_TABLE: return "in its hotlink actions";
    case KIND_HOTLINK_TABLE: return "in its hotlinks";
    default: return "in the middle of a record";
    }
}

std::string what_was_opened(const LoadProblem& problem) {
    return problem.records_read == 0 ? "nothing of it could be opened" : "what came before was opened";
}

// The frame counters are used only when the cut lies among frames; otherwise the record kind names
// the place. With 3 frames read, 10 expected gives "after frame 3 of 10", while 2 expected gives
// just "after frame 3".
std::string where_the_cut_is(const LoadProblem& problem) {
    // The brackets make the right side a std::string first; two plain character pointers cannot be
    // added.
    if (!problem.cut_in_frames) return part_of_project(problem.record_kind) + (": " + what_was_opened(problem));
    if (problem.frames_read == 0) return "in its first frame: no frame could be opened";
    std::string where = "after frame " + std::to_string(problem.frames_read);
    // A layout block that announced fewer frames than arrived says nothing trustworthy.
    if (problem.frames_expected >= problem.frames_read) where += " of " + std::to_string(problem.frames_expected);
    return where + ": the frames before were opened";
}

std::string in_users_words(const LoadProblem& problem) {
    switch (problem.failure) {
    case LOAD_COMPLETE: return {};
    case LOAD_NOT_A_PROJECT: return "not a Varnelio project";
    case LOAD_ENDS_EARLY: return "the file ends early, " + where_the_cut_is(problem);
    case LOAD_BAD_RECORD: return "the file is damaged: " + what_was_opened(problem);
    case LOAD_OUT_OF_MEMORY: return "there is not enough memory to open all of it: " + what_was_opened(problem);
    }
    // Reached only by a failure value that no case lists.
    return {};
}

}   // namespace

// Without a found problem the result is empty, whatever the other fields hold.
std::string load_problem_message(const LoadProblem& problem) {
    if (!problem.found) return {};
    return in_users_words(problem) + " (record " + std::to_string(problem.record) + ", byte offset " +
           std::to_string(problem.offset) + ": " + problem.what + ")";
}
