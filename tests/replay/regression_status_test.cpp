// Every file of a regression folder has the status its expected.txt gives, through the reader's
// own entry point; and every file there is listed, so none is kept without a stated outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "imaging/bitmap_font.h"
#include "imaging/dib.h"
#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "tests/support/regression_manifest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The outcome of one file in the words of its folder's expected.txt.
using Outcome = std::string (*)(const Bytes& bytes);

std::string gif_outcome(const Bytes& bytes) {
    Raster raster;
    int images = -1;
    const int result = decode_gif(bytes.data(), bytes.size(), &raster, &images);
    return std::to_string(result) + " " + std::to_string(images);
}

std::string jpeg_outcome(const Bytes& bytes) {
    Raster raster;
    return std::to_string(decode_jpeg(bytes.data(), bytes.size(), &raster));
}

std::string dib_outcome(const Bytes& bytes) {
    Dib plain, masked;
    return std::to_string(dib_parse(bytes, plain)) + " " + std::to_string(dib_parse_masked(bytes, masked));
}

std::string font_outcome(const Bytes& bytes) {
    BitmapFont font;
    return std::to_string(font_parse(bytes, font));
}

// What a user does right after opening: every frame is read whole, and moving a frame must end
// with every loaded hotlink, whatever elements it has. Under the sanitizers a read past a
// record's bytes fails the test.
void use_loaded(Document& doc) {
    unsigned sum = 0;
    for (const auto& media : doc.media)
        for (int i = 0; i < frame_total(&doc, media_id(*media)); ++i)
            for (uint8_t byte : frame_image(frame_get(&doc, media_id(*media), i))) sum += byte;
    volatile unsigned sink = sum;
    (void)sink;
    std::vector<uint8_t> hotlinked;   // gathered first: a move may rewrite the tables
    for (const auto& table : doc.hotlink_tables) hotlinked.push_back(table_media_id(*table));
    for (uint8_t id : hotlinked) hotlinks_follow_frame_move(&doc, id, 0, 1);
}

// What could be read saves, loads again without a problem and saves to the same bytes.
std::string project_outcome(const Bytes& bytes) {
    LoadProblem problem;
    auto doc = project_load_bytes(bytes, &problem);
    if (!doc) return "no document";
    std::string outcome = problem.found ? "damaged " + std::to_string(problem.record) : "ok";
    outcome += " " + std::to_string(doc->media.size());

    Bytes saved, resaved;
    if (project_save_bytes(doc.get(), saved) != STATUS_OK) return outcome + ", and its save fails";
    LoadProblem again;
    auto reloaded = project_load_bytes(saved, &again);
    if (again.found) return outcome + ", and its save loads with a problem: " + again.what;
    if (project_save_bytes(reloaded.get(), resaved) != STATUS_OK || resaved != saved)
        return outcome + ", and its save does not save to the same bytes";

    // On a load of its own: the save above may have dropped hotlinks the file holds.
    use_loaded(*project_load_bytes(bytes));
    return outcome;
}

struct Folder {
    const char* name;
    Outcome outcome;
};
void PrintTo(const Folder& folder, std::ostream* out) { *out << folder.name; }

const Folder FOLDERS[] = {
    {"gif_regressions", gif_outcome},         {"jpeg_regressions", jpeg_outcome},
    {"dib_regressions", dib_outcome},         {"bitmap_font_regressions", font_outcome},
    {"project_regressions", project_outcome},
};

class RegressionFolder : public testing::TestWithParam<Folder> {};

TEST_P(RegressionFolder, EveryFileHasItsExpectedStatus) {
    const fs::path folder = fs::path(VARNELIO_TEST_DATA) / GetParam().name;
    const auto expected = read_regression_manifest(folder);
    EXPECT_FALSE(expected.empty());
    for (const auto& [name, outcome] : expected) {
        Bytes bytes;
        ASSERT_EQ(read_whole_file((folder / name).c_str(), bytes), STATUS_OK) << name;
        EXPECT_EQ(GetParam().outcome(bytes), outcome) << name;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == REGRESSION_MANIFEST || expected.count(name))
            << name << " has no line in " << REGRESSION_MANIFEST;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, RegressionFolder, testing::ValuesIn(FOLDERS),
                         [](const testing::TestParamInfo<Folder>& info) { return std::string(info.param.name); });

}   // namespace
