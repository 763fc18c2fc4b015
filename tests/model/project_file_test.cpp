#include <gtest/gtest.h>

#include <filesystem>

#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "sample_projects.h"

namespace {

// One name per test: ctest runs the tests of this file in parallel processes.
std::string temp_path(const std::string& name) {
    return testing::TempDir() + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

std::vector<uint8_t> saved_bytes(Document& doc, const std::string& name = "p.zpk") {
    std::string path = temp_path(name);
    EXPECT_EQ(project_save(&doc, path.c_str()), STATUS_OK);
    return read_file_bytes(path);
}

uint32_t info_u32(const Document& doc, size_t field) { return load_be32(doc.info->image.data() + field); }
uint32_t entry_u32(const Document& doc, size_t field) {
    return load_be32(doc.info->entries.at(0).image.data() + field);
}

TEST(ProjectFile, NewDocumentIs49Bytes) {
    auto doc = document_new();
    auto bytes = saved_bytes(*doc);
    const uint8_t expected[49] = {
        0,   0,   0,   0,   0,   10,  0,   0,   0, 0,  0, 49,    // sequence, version, kind, size
        0,   0,   0,   0,   0,   0,   0,   33,  1, 64, 0, 200,   // flags, text_size, 320 x 200
        0,   0,   0,   9,   0,   0,   0,   0,                    // entries, author, title, copyright, description
        0,   0,   0,   49,  0,   0,   0,   0,                    // file_length, reserved
        'u', 'n', 't', 'i', 't', 'l', 'e', 'd', 0};
    ASSERT_EQ(bytes.size(), 49u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected));

    auto loaded = project_load(temp_path("p.zpk").c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(saved_bytes(*loaded, "q.zpk"), bytes);
}

TEST(ProjectFile, EmptyOrMissingFile) {
    write_file_bytes(temp_path("empty.zpk"), {});
    LoadProblem problem;
    auto doc = project_load(temp_path("empty.zpk").c_str(), &problem);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(problem.found);
    EXPECT_EQ(info_text(*doc->info, TEXT_TITLE), "untitled");
    EXPECT_FALSE(project_load(temp_path("missing.zpk").c_str()));
    EXPECT_FALSE(project_load(testing::TempDir().c_str()));   // a folder is no project
}

TEST(ProjectFile, FullProjectRoundTripsByteForByte) {
    auto doc = sample_full_project();
    auto first = saved_bytes(*doc, "full1.zpk");
    std::vector<uint8_t> in_memory;
    ASSERT_EQ(project_save_bytes(doc.get(), in_memory), STATUS_OK);
    EXPECT_EQ(in_memory, first);
    LoadProblem problem;
    auto loaded = project_load(temp_path("full1.zpk").c_str(), &problem);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(problem.found) << problem.what;
    EXPECT_EQ(saved_bytes(*loaded, "full2.zpk"), first);
    EXPECT_EQ(info_text(*loaded->info, TEXT_DESCRIPTION), "A walk in the park");
    EXPECT_EQ(frame_total(loaded.get(), MEDIA_ANIMATION), 3);
    EXPECT_EQ(info_u32(*loaded, info_field::flags),
              uint32_t{INFO_AUTOMATIC_TRANSITION | INFO_HAS_ACTIONS | INFO_HAS_THUMBNAIL | INFO_HAS_MEDIA});
    // Positions leave out the 12-byte header of every table record.
    size_t tables = loaded->hotlink_tables.size() + loaded->action_tables.size();
    EXPECT_EQ(tables, 3u);
    EXPECT_EQ(info_u32(*loaded, info_field::file_length), first.size() - 12 * tables);
}

TEST(ProjectFile, ThumbnailAndFrameListPositionsAreTrueOffsets) {
    auto doc = document_new();
    auto thumb = fake_jpeg(1000);
    thumbnail_set_data(doc.get(), thumb.data(), thumb.size(), THUMB_JPEG);
    auto frame = fake_jpeg(5000 - 20 - 8);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    auto bytes = saved_bytes(*doc);
    uint32_t info_size = record_size(doc->info->image);
    EXPECT_EQ(record_sequence(doc->thumbnail->image), 1u);
    EXPECT_EQ(record_sequence(doc->media[0]->image), 2u);
    EXPECT_EQ(entry_u32(*doc, entry_field::first_sequence), 2u);
    EXPECT_EQ(entry_u32(*doc, entry_field::first_offset), info_size + 1020);
    EXPECT_EQ(load_be32(doc->media[0]->image.data() + media_field::next_offset), NEXT_OFFSET_NONE);
    EXPECT_EQ(info_u32(*doc, info_field::file_length), info_size + 6020);
    EXPECT_EQ(bytes.size(), info_size + 6020);
    EXPECT_EQ(info_u32(*doc, info_field::flags), uint32_t{INFO_HAS_THUMBNAIL | INFO_HAS_MEDIA});
}

TEST(ProjectFile, TablesGoBeforeTheirMediaAndCountWithoutHeaders) {
    auto doc = document_new();
    auto frame = fake_jpeg(100);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    uint32_t id = hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1, 2, 3, 4, "a.zpk", nullptr);
    ASSERT_EQ(record_size(doc->hotlink_tables[0]->image), 40u);
    auto bytes = saved_bytes(*doc);
    uint32_t info_size = record_size(doc->info->image);
    uint32_t tables = 40 + record_size(doc->action_tables[0]->image);
    // Hotlink table, its action table, then the frame list.
    EXPECT_EQ(bytes[info_size + 7], KIND_HOTLINK_TABLE);
    EXPECT_EQ(bytes[info_size + 40 + 7], KIND_ACTION_TABLE);
    EXPECT_EQ(bytes[info_size + tables + 7], KIND_MEDIA);
    EXPECT_EQ(record_sequence(doc->hotlink_tables[0]->image), 1u);
    EXPECT_EQ(record_sequence(doc->action_tables[0]->image), 2u);
    EXPECT_EQ(record_sequence(doc->media[0]->image), 3u);
    EXPECT_EQ(entry_u32(*doc, entry_field::first_offset), info_size + tables - 24);
    EXPECT_EQ(info_u32(*doc, info_field::file_length), bytes.size() - 24);
    EXPECT_NE(id, 0u);
}

TEST(ProjectFile, UnreachableTablesAndHotlinksWithoutActionAreLeftOut) {
    auto doc = document_new();
    auto frame = fake_jpeg(100);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    uint32_t kept = hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1, 2, 3, 4, "a", nullptr);
    uint32_t orphan = hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 5, 6, 7, 8, "b", nullptr);
    hotlink_create(doc.get(), 9, ACTION_REPLACE_FILE, 0, 0, 1, 1, 1, 1, "c", nullptr);   // media 9 has no record
    action_delete(doc.get(), action_table_find(doc.get(), orphan), orphan);
    auto bytes = saved_bytes(*doc);

    HotlinkTable* table = hotlink_table_find(doc.get(), MEDIA_ANIMATION);
    ASSERT_TRUE(table);
    EXPECT_EQ(table_count(table->image), 1);
    EXPECT_EQ(hotlink_next_at_frame(table, 0, 0), kept);
    auto loaded = project_load(temp_path("p.zpk").c_str());
    EXPECT_EQ(loaded->hotlink_tables.size(), 1u);
    EXPECT_EQ(loaded->action_tables.size(), 1u);
    EXPECT_EQ(doc->hotlink_tables.size(), 2u);   // the unreachable table stays in memory
}

TEST(ProjectFile, FlagsDescribeWhatIsWritten) {
    // Hotlinks whose frames were all deleted stay in memory but are not written: the saved file
    // must not claim actions or media it does not hold.
    auto doc = document_new();
    auto frame = fake_jpeg(100);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1, 2, 3, 4, "a", nullptr);
    frame_delete(doc.get(), MEDIA_ANIMATION, 0);
    auto bytes = saved_bytes(*doc);
    EXPECT_EQ(bytes.size(), 49u);
    EXPECT_EQ(info_u32(*doc, info_field::flags), 0u);
}

TEST(ProjectFile, NextOffsetSpansRecordsOfOtherMedia) {
    auto doc = document_new();
    uint8_t setting[8] = {0, 2, 0, 8, 0, 0, 5, 0xDC};
    auto frame = fake_jpeg(50);
    media_add_setting(doc.get(), MEDIA_JPEG_FRAMES, setting, MEDIA_ANIMATION);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), 5, 0);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    ASSERT_EQ(media_id(*doc->media[1]), 5);   // the frame list of id 5 sits between the two
    saved_bytes(*doc);
    EXPECT_EQ(load_be32(doc->media[0]->image.data() + media_field::next_offset), 28u + 78);
    EXPECT_EQ(load_be32(doc->media[2]->image.data() + media_field::next_offset), NEXT_OFFSET_NONE);
}

// Damaged and hostile files: each loads what precedes the damage, reports where, and never
// reads past the end.
TEST(ProjectFile, DamagedFilesStopAtTheBadRecord) {
    auto doc = sample_full_project();
    auto good = saved_bytes(*doc);
    uint32_t info_size = record_size(doc->info->image);
    size_t thumb_end = info_size + 20 + doc->thumbnail->data.size();

    // A bare 12-byte record header: sequence 0 (bytes 0-3), bytes 4-6 zero, the kind at byte 7 and
    // record_size at bytes 8-11 (big-endian), with none of the record's own bytes after it.
    auto with_header = [](uint8_t kind, uint32_t size) {
        std::vector<uint8_t> record(12);
        record[7] = kind;
        store_be32(record.data() + 8, size);
        return record;
    };
    auto head = [&](size_t length) { return std::vector<uint8_t>(good.begin(), good.begin() + length); };
    auto plus = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Kind 5 is no kind this tool knows; each record is exactly its header (record_size 12).
    std::vector<uint8_t> empty_records;
    for (int i = 0; i < 10000; ++i) empty_records = plus(std::move(empty_records), with_header(5, 12));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool damaged;
        uint32_t record;
        size_t media;   // media records taken in
    };
    const Case cases[] = {
        {"whole file", good, false, 0, 3},
        // Cuts: 30 of the 40-byte file information image; the image and 5 bytes of the title;
        // 100 bytes into the thumbnail's data, whose data_length promises more; one byte short.
        {"cut in file information", head(30), true, 0, 0},
        {"cut in file texts", head(45), true, 0, 0},
        {"cut in thumbnail data", head(info_size + 100), true, 1, 0},
        // The last record is the frame list: its whole frames are kept.
        {"cut in the last record", head(good.size() - 1), true, 0, 3},
        // Three bytes after the last record: too few for a header, but not nothing.
        {"stray bytes after the end", plus(good, {1, 2, 3}), true, 0, 3},
        // Sizes that cannot frame a record: 0 would never move the walk on; 11 is short of any
        // header; 19 (with those 19 bytes present) is one short of the media record's 20-byte
        // image; 0xFFFFFFFF would be read as 4 GiB of record.
        {"record_size 0", plus(head(thumb_end), with_header(KIND_MEDIA, 0)), true, 2, 0},
        {"record_size 11", plus(head(thumb_end), with_header(KIND_HOTLINK_TABLE, 11)), true, 2, 0},
        {"record_size 19 for media", plus(head(thumb_end), plus(with_header(KIND_MEDIA, 19), std::vector<uint8_t>(7))),
         true, 2, 0},
        {"record_size 0xFFFFFFFF", plus(head(thumb_end), with_header(KIND_MEDIA, 0xFFFFFFFF)), true, 2, 0},
        // An unknown kind (7) with a size that fits is passed over and the rest still loads; one
        // (9) whose size runs past the end cannot be passed over, so the load ends there.
        {"unknown kind skipped",
         plus(plus(head(thumb_end), with_header(7, 12)), std::vector<uint8_t>(good.begin() + thumb_end, good.end())),
         false, 0, 3},
        {"unknown kind with bad size", plus(head(thumb_end), with_header(9, 0xFFFFFF)), true, 2, 0},
        // Nothing but file information and many headers: no limit on the number of records.
        {"10,000 empty records", plus(head(info_size), empty_records), false, 0, 0},
    };
    for (const Case& c : cases) {
        LoadProblem problem;
        auto loaded = project_load_bytes(c.bytes, &problem);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(problem.found, c.damaged) << c.name << ": " << problem.what;
        if (c.damaged && c.record) {
            EXPECT_EQ(problem.record, c.record) << c.name;
        }
        EXPECT_EQ(loaded->media.size(), c.media) << c.name;
        // Whatever was taken in saves and loads again without complaint, to the same bytes.
        std::vector<uint8_t> resaved, again_saved;
        project_save_bytes(loaded.get(), resaved);
        LoadProblem again;
        auto reloaded = project_load_bytes(resaved, &again);
        EXPECT_FALSE(again.found) << c.name << ": " << again.what;
        project_save_bytes(reloaded.get(), again_saved);
        EXPECT_EQ(again_saved, resaved) << c.name;
    }
}

TEST(ProjectFile, ProblemNamesRecordAndOffset) {
    auto doc = document_new();
    auto bytes = saved_bytes(*doc);
    // A media record header (kind at byte 7) whose record_size (bytes 8-11) claims 1000 bytes,
    // with nothing after it.
    std::vector<uint8_t> bad(12);
    bad[7] = KIND_MEDIA;
    store_be32(bad.data() + 8, 1000);
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    LoadProblem problem;
    project_load_bytes(bytes, &problem);
    ASSERT_TRUE(problem.found);
    EXPECT_EQ(problem.record, 1u);
    EXPECT_EQ(problem.offset, 49u);
    EXPECT_NE(problem.what.find("record_size 1000"), std::string::npos) << problem.what;
}

TEST(ProjectFile, LastFileInformationWinsAndNamedEntriesAreRead) {
    auto first = document_new();
    info_set_texts(first.get(), "first", nullptr, nullptr, nullptr);
    auto second = document_new();
    info_set_texts(second.get(), "second", nullptr, nullptr, nullptr);
    auto bytes = saved_bytes(*first, "a.zpk");
    auto more = saved_bytes(*second, "b.zpk");
    // An 88-byte entry carries a name.
    std::vector<uint8_t> info = more;
    info[info_field::entry_count] = 1;
    std::vector<uint8_t> entry(88);
    entry[3] = 88;   // entry_size (bytes 0-3, big-endian): the long form, name included
    entry[entry_field::media_id] = 3;
    entry[entry_field::flags] = entry_field::has_name;
    entry[entry_field::name] = 'n';
    info.insert(info.end(), entry.begin(), entry.end());
    bytes.insert(bytes.end(), info.begin(), info.end());
    LoadProblem problem;
    auto doc = project_load_bytes(bytes, &problem);
    EXPECT_FALSE(problem.found) << problem.what;
    EXPECT_EQ(info_text(*doc->info, TEXT_TITLE), "second");
    ASSERT_EQ(doc->info->entries.size(), 1u);
    EXPECT_EQ(entry_bytes(doc->info->entries[0]), 88u);
    EXPECT_EQ(doc->info->entries[0].image[entry_field::name], 'n');
}

}   // namespace

// Files that once broke the load-save round trip, kept as they were found.
TEST(ProjectFile, RegressionFilesRoundTrip) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VARNELIO_TEST_DATA) / "project_regressions")) {
        if (entry.path().extension() != ".zpk") continue;   // expected.txt lists their statuses
        ++files;
        auto loaded = project_load(entry.path().c_str());
        ASSERT_TRUE(loaded) << entry.path();
        std::vector<uint8_t> saved, resaved;
        project_save_bytes(loaded.get(), saved);
        LoadProblem problem;
        auto reloaded = project_load_bytes(saved, &problem);
        EXPECT_FALSE(problem.found) << entry.path() << ": " << problem.what;
        project_save_bytes(reloaded.get(), resaved);
        EXPECT_EQ(resaved, saved) << entry.path();
    }
    EXPECT_GT(files, 0);
}
