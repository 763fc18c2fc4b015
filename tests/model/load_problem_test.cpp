// What a load tells about a file it could not read whole, and what a file without file
// information becomes: the facts the model gives and the one sentence made of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/load_message.h"
#include "model/media.h"
#include "model/project_file.h"
#include "sample_projects.h"
#include "tests/support/regression_manifest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes saved(Document& doc) {
    Bytes bytes;
    EXPECT_EQ(project_save_bytes(&doc, bytes), STATUS_OK);
    return bytes;
}

// The user's words: the message up to its technical detail in parentheses.
std::string users_words(const LoadProblem& problem) {
    const std::string message = load_problem_message(problem);
    return message.substr(0, message.find(" (record "));
}

// Each hostile file of the regression folder, told in a user's words first. A file whose first
// record is file information is a project; the damage decides the rest.
TEST(LoadProblem, RegressionFilesAreToldInUsersWords) {
    const std::map<std::string, std::string> told = {
        {"unwritten_action_tables_flag.zpk",
         "the file ends early, in its file information: what came before was opened"},   // a second one
        {"file_information_cut.zpk", "the file ends early, in its file information: nothing of it could be opened"},
        {"file_texts_cut.zpk", "the file ends early, in its file information: nothing of it could be opened"},
        {"directory_entry_missing.zpk", "the file ends early, in its file information: nothing of it could be opened"},
        {"thumbnail_data_past_end.zpk", "the file ends early, in its thumbnail picture: what came before was opened"},
        {"media_record_size_0.zpk", "the file is damaged: what came before was opened"},
        {"hotlink_table_record_size_11.zpk", "the file is damaged: what came before was opened"},
        {"media_record_size_19.zpk", "the file is damaged: what came before was opened"},
        {"media_record_size_ffffffff.zpk", "the file ends early, in its animation: what came before was opened"},
        {"unknown_kind_bad_size.zpk", "the file is damaged: what came before was opened"},
        {"stray_bytes_after_end.zpk", "the file ends early, in the middle of a record: what came before was opened"},
    };
    const fs::path folder = fs::path(VARNELIO_TEST_DATA) / "project_regressions";
    for (const auto& [name, status] : read_regression_manifest(folder)) {
        SCOPED_TRACE(name);
        LoadProblem problem;
        ASSERT_TRUE(project_load((folder / name).c_str(), &problem));
        const bool damaged = status.starts_with("damaged ");
        EXPECT_EQ(problem.found, damaged);
        if (!damaged) {
            EXPECT_EQ(load_problem_message(problem), "");
            continue;
        }
        ASSERT_TRUE(told.contains(name)) << "a damaged file without its sentence in this table";
        EXPECT_EQ(users_words(problem), told.at(name));
        // Then, for those who look into the bytes, where it stopped.
        EXPECT_NE(load_problem_message(problem).find(" (record " + std::to_string(problem.record) + ", byte offset " +
                                                     std::to_string(problem.offset) + ": " + problem.what + ")"),
                  std::string::npos);
    }
}

// An animation of 71 frames of 100 bytes, the frame list last in the file.
Bytes animation_of_71() {
    auto doc = document_new();
    add_animation(*doc, 71, 100);
    return saved(*doc);
}
constexpr size_t FRAME_ENTRY_BYTES = 8 + 100;

// Files cut inside their frame list keep their whole frames, and say how many of how many.
TEST(LoadProblem, CutAnimationKeepsItsWholeFrames) {
    const Bytes whole = animation_of_71();
    const size_t list_data = whole.size() - 71 * FRAME_ENTRY_BYTES;   // where frame 0's entry starts
    struct Case {
        const char* name;
        size_t length;
        uint32_t frames;
        const char* told;
    };
    const Case cases[] = {
        {"cut inside frame 26", list_data + 25 * FRAME_ENTRY_BYTES + 50, 25,
         "the file ends early, after frame 25 of 71: the frames before were opened"},
        {"cut right after frame 25", list_data + 25 * FRAME_ENTRY_BYTES, 25,
         "the file ends early, after frame 25 of 71: the frames before were opened"},
        {"cut in frame 71's head", whole.size() - 100 - 4, 70,
         "the file ends early, after frame 70 of 71: the frames before were opened"},
        {"cut inside the first frame", list_data + 30, 0,
         "the file ends early, in its first frame: no frame could be opened"},
        {"cut in the frame list's header", list_data - 5, 0,
         "the file ends early, in its animation: what came before was opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadProblem problem;
        auto doc = project_load_bytes(Bytes(whole.begin(), whole.begin() + c.length), &problem);
        ASSERT_TRUE(doc);
        EXPECT_EQ(problem.failure, LOAD_ENDS_EARLY);
        EXPECT_EQ(users_words(problem), c.told);
        EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), int(c.frames));
        for (uint32_t i = 0; i < c.frames; ++i) {
            const auto image = frame_image(frame_get(doc.get(), MEDIA_ANIMATION, int(i)));
            EXPECT_EQ(Bytes(image.begin(), image.end()), fake_jpeg(100, uint8_t(i)));
        }
        // What was opened saves and loads again whole, to the same bytes.
        const Bytes resaved = saved(*doc);
        LoadProblem again;
        auto reloaded = project_load_bytes(resaved, &again);
        EXPECT_FALSE(again.found) << again.what;
        EXPECT_EQ(saved(*reloaded), resaved);
    }
}

TEST(LoadProblem, CutFrameListWithoutLayoutBlockDoesNotGuessTheCount) {
    auto doc = document_new();
    for (int i = 0; i < 3; ++i) {
        const Bytes frame = fake_jpeg(100, uint8_t(i));
        media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    }
    const Bytes whole = saved(*doc);
    LoadProblem problem;
    project_load_bytes(Bytes(whole.begin(), whole.end() - 1), &problem);
    EXPECT_EQ(users_words(problem), "the file ends early, after frame 2: the frames before were opened");
}

// Files that are no project at all: nothing read, and they do not begin with file information.
TEST(LoadProblem, ForeignFilesAreNotProjects) {
    const fs::path data = VARNELIO_TEST_DATA;
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const Bytes text = {'h', 'e', 'l', 'l', 'o', '\n'};
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"GIF picture", read_file_bytes(data / "single_image.gif")},
        {"JPEG picture", read_file_bytes(data / "pictures" / "orientation_1.jpg")},
        {"start of a PNG picture", png},
        {"a line of text", text},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.empty());
        LoadProblem problem;
        project_load_bytes(bytes, &problem);
        EXPECT_EQ(problem.failure, LOAD_NOT_A_PROJECT);
        EXPECT_EQ(users_words(problem), "not a Varnelio project");
        EXPECT_EQ(problem.records_read, 0u);
    }
}

// A file of records without file information (none this tool writes) opens with the default
// information, whose directory names each media item, and gains that record on its next save.
// Files that have one save to the bytes they had: the other tests of the project file hold them.
TEST(LoadProblem, FileWithoutFileInformationGainsTheDefaultOnSave) {
    auto source = document_new();
    add_animation(*source, 2, 50);
    const Bytes with_info = saved(*source);
    const size_t info_size = record_size(source->info->image);
    const Bytes records(with_info.begin() + info_size, with_info.end());

    LoadProblem problem;
    auto doc = project_load_bytes(records, &problem);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(problem.found) << problem.what;
    EXPECT_EQ(info_text(*doc->info, TEXT_TITLE), "untitled");
    ASSERT_EQ(doc->info->entries.size(), 1u);
    EXPECT_EQ(doc->info->entries[0].image[entry_field::media_id], MEDIA_ANIMATION);
    EXPECT_EQ(doc->info->entries[0].image[entry_field::media_type], MEDIA_JPEG_FRAMES);
    // The project made with the same records and a new Document's information saves the same.
    EXPECT_EQ(saved(*doc), with_info);
}

}   // namespace
