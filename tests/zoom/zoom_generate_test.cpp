/*
 * Runs zoom_render_step and zoom_generate on a patterned picture and checks what lands in the
 * document: frames, tags, pads, layout record and transition flag. Most tests use raw_encoder, so
 * that read_raw gives back the exact pixels handed to the encoder; the thread test uses
 * encode_jpeg and compares whole saved projects. generate() wraps a run on a new document, while
 * tests that need frames, a layout or a thumbnail beforehand build the document and the job
 * themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/raster_scale.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/media.h"
#include "tests/support/project_bytes.h"
#include "zoom/zoom_generate.h"
#include "zoom_fixtures.h"

namespace {

// Just a JPEG start marker, three filler bytes and an end marker: enough to be stored as a frame,
// but no picture to decode.
const std::vector<uint8_t> FAKE_FRAME = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};

// Rasters are stored bottom row first: the crop's first memory row is the lower picture row.
TEST(ZoomRender, CropsAreCutUprightFromTheSource) {
    const Raster picture = pattern_picture(4, 3);
    ZoomWorkspace workspace;
    ZoomJpeg out;
    // Right and bottom are exclusive: columns 1 to 3 and rows 0 to 2 give a crop of 2 x 2.
    const ZoomStep step{0, 0, false, 1, 0, 3, 2, 75};   // columns 1-2, picture rows 0-1
    ASSERT_EQ(zoom_render_step(picture, step, {}, RASTER_MAX_BYTES, raw_encoder, &workspace, &out), ZOOM_OK);
    const RawImage raw = read_raw({out.bytes.get(), out.length});
    EXPECT_EQ(raw.width, 2u);
    EXPECT_EQ(raw.height, 2u);
    // (blue = x, green = y from the top): bottom memory row is picture row 1.
    const std::vector<uint8_t> expected = {1, 1, 20, 0, 2, 1, 27, 0, 1, 0, 7, 0, 2, 0, 14, 0};
    // The third byte is x * 7 + y * 13, so the pixel at x = 2, y = 1 holds 14 + 13 = 27. Swapped
    // rows or columns would change the list.
    EXPECT_EQ(raw.pixels, expected);
}

// Owns the document, so the frames a test looks at stay valid for as long as it keeps this result.
struct Generated {
    std::unique_ptr<Document> doc = document_new();
    ZoomOutcome outcome;
    ZoomStatus status = ZOOM_OK;
};

Generated generate(std::span<const ZoomRectangle> rects, ZoomImageSize size, unsigned threads = 2,
                   ZoomEncoder encoder = raw_encoder) {
    // Static, so the picture is built once and outlives the pointer the job keeps to it.
    static const Raster picture = pattern_picture(400, 300);
    Generated g;
    ZoomJob job;
    job.source = &picture;
    job.rectangles = rects;
    job.size = size;
    job.threads = threads;
    job.encoder = encoder;
    g.status = zoom_generate(g.doc.get(), job, &g.outcome);
    return g;
}

// One intermediate image makes 3 images and three make 5, since the whole picture and the
// rectangle itself are added. Run together, the first track therefore needs 2 pads.
const ZoomRectangle TWO_RECTS[] = {{100, 300, 50, 250, 1, ZOOM_LINEAR, 75}, {0, 200, 0, 150, 3, ZOOM_GEOMETRIC, 60}};

TEST(ZoomGenerate, TracksOfTaggedFramesPadsAndTheLayout) {
    Generated g = generate(TWO_RECTS, {true, 40, 30});
    ASSERT_EQ(g.status, ZOOM_OK);
    EXPECT_EQ(g.outcome.rectangles, 2u);
    EXPECT_EQ(g.outcome.columns, 5u);
    EXPECT_EQ(g.outcome.frames, 10u);
    ASSERT_EQ(frame_total(g.doc.get(), MEDIA_ANIMATION), 10);
    uint64_t bytes = 0;
    for (int i = 0; i < 10; ++i) {
        const auto entry = frame_get(g.doc.get(), MEDIA_ANIMATION, i);
        // Frames are stored track after track: 0 to 4 carry tag 0, and 5 to 9 carry tag 1, the
        // index of their rectangle.
        EXPECT_EQ(frame_tag(entry), uint32_t(i / 5)) << i;
        const RawImage raw = read_raw(frame_image(entry));
        bytes += frame_image(entry).size();
        if (i == 3 || i == 4) {   // the first track's own 3 images end at step 2
            EXPECT_EQ(raw.width, 50u);
            EXPECT_EQ(raw.height, 50u);
            // Pads stay 50 x 50 with zero bytes throughout, whatever size the real images are
            // given.
            EXPECT_EQ(raw.pixels, std::vector<uint8_t>(50 * 50 * 4, 0));
        } else {
            EXPECT_EQ(raw.width, 40u);
            EXPECT_EQ(raw.height, 30u);
        }
    }
    // The reported byte count is the sum of the encoded images with the pads included.
    EXPECT_EQ(g.outcome.bytes, bytes);
    // Step 0 is the whole picture resized.
    const Raster picture = pattern_picture(400, 300);
    Raster whole;
    ASSERT_EQ(raster_resize(&picture, &whole, 40, 30), 0);
    EXPECT_EQ(read_raw(frame_image(frame_get(g.doc.get(), MEDIA_ANIMATION, 0))).pixels,
              std::vector<uint8_t>(whole.pixels.get(), whole.pixels.get() + 40 * 30 * 4));

    const std::vector<uint8_t> layout(media_layout(g.doc.get(), MEDIA_ANIMATION).begin(),
                                      media_layout(g.doc.get(), MEDIA_ANIMATION).end());
    EXPECT_EQ(layout, (std::vector<uint8_t>{1, 0, 0, 0, 10, 0, 2, 0, 5, 0, 2, 0, 1, 0, 0, 0}));
    // The layout record comes before the frame list; one directory entry of JPEG frames.
    ASSERT_EQ(g.doc->media.size(), 2u);
    EXPECT_EQ(media_subtype(*g.doc->media[0]), SUBTYPE_LAYOUT);
    EXPECT_EQ(media_type(*g.doc->media[1]), MEDIA_JPEG_FRAMES);
    ASSERT_EQ(g.doc->info->entries.size(), 1u);
    EXPECT_EQ(g.doc->info->entries[0].image[entry_field::media_type], MEDIA_JPEG_FRAMES);
}

TEST(ZoomGenerate, WithoutResizingEachImageKeepsItsStepSize) {
    Generated g = generate(std::span(TWO_RECTS).first(1), {});
    ASSERT_EQ(g.status, ZOOM_OK);
    // The middle step lies halfway between picture and rectangle: from 50 to 350 across and 25 to
    // 275 down, which is 300 x 250.
    const std::pair<uint32_t, uint32_t> sizes[] = {{400, 300}, {300, 250}, {200, 200}};
    for (int i = 0; i < 3; ++i) {
        const RawImage raw = read_raw(frame_image(frame_get(g.doc.get(), MEDIA_ANIMATION, i)));
        EXPECT_EQ(std::make_pair(raw.width, raw.height), sizes[i]) << i;
    }
}

TEST(ZoomGenerate, AnExistingLayoutIsPatchedAndAShortOneLeftAlone) {
    struct Case {
        std::vector<uint8_t> before, after;
    };
    // Two frames already there, then one rectangle of 3 images: 5 frames, 1 track of 5 columns.
    const Case cases[] = {
        {{9, 0, 0, 0, 2, 0, 1, 0, 2, 0, 1, 0, 1, 0xAA, 0xBB, 0xCC},
         {9, 0, 0, 0, 5, 0, 2, 0, 5, 0, 1, 0, 1, 0xAA, 0xBB, 0xCC}},
        {{1, 0, 0, 0, 2, 0, 1, 0, 2, 0xEE}, {1, 0, 0, 0, 2, 0, 1, 0, 2, 0xEE}},
    };
    // In the 16-byte record the bytes at 4, 6 and 8 change, while the first four and those from 12
    // on have to survive. The 10-byte record must come through the run untouched, although the
    // frames are still added.
    for (const Case& c : cases) {
        auto doc = document_new();
        for (int i = 0; i < 2; ++i)
            media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, FAKE_FRAME.data(), FAKE_FRAME.size(),
                            MEDIA_ANIMATION, 7);
        ASSERT_EQ(media_add_layout(doc.get(), MEDIA_JPEG_FRAMES, c.before, MEDIA_ANIMATION), STATUS_OK);
        static const Raster picture = pattern_picture(400, 300);
        ZoomJob job;
        job.source = &picture;
        job.rectangles = std::span(TWO_RECTS).first(1);
        job.size = {true, 8, 6};
        job.encoder = raw_encoder;
        ASSERT_EQ(zoom_generate(doc.get(), job), ZOOM_OK);
        EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 5);
        const auto layout = media_layout(doc.get(), MEDIA_ANIMATION);
        EXPECT_EQ(std::vector<uint8_t>(layout.begin(), layout.end()), c.after);
        EXPECT_EQ(doc->media.size(), 2u);   // never a second block
    }
}

// The layout the editor names before a run is the one the run leaves, also when frames were
// there before and some fall past the grid.
TEST(ZoomGenerate, TheLayoutNamedBeforehandIsTheLayoutLeft) {
    // In these cases the columns are the frames in total divided by the tracks, rounded down: 3 +
    // 10 = 13 frames in 2 tracks give 6 columns and leave one frame over.
    const struct Case {
        int frames_before;
        std::span<const ZoomRectangle> rects;
        uint32_t tracks, columns;
    } cases[] = {
        {0, TWO_RECTS, 2, 5},
        {3, std::span(TWO_RECTS).first(1), 1, 6},
        {3, TWO_RECTS, 2, 6},     // 13 frames: one past the grid
        {51, TWO_RECTS, 2, 30},   // 61 frames: the re-laid animation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames_before);
        auto doc = document_new();
        for (int i = 0; i < c.frames_before; ++i)
            media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, FAKE_FRAME.data(), FAKE_FRAME.size(),
                            MEDIA_ANIMATION, 0);
        // Asked before the run, from the old frame count and the rectangles alone; afterwards the
        // document has to agree with it.
        const ZoomLayoutAfter named = zoom_layout_after(uint32_t(c.frames_before), c.rects);
        EXPECT_EQ(named.tracks, c.tracks);
        EXPECT_EQ(named.columns, c.columns);
        static const Raster picture = pattern_picture(400, 300);
        ZoomJob job;
        job.source = &picture;
        job.rectangles = c.rects;
        job.size = {true, 8, 6};
        job.encoder = raw_encoder;
        ASSERT_EQ(zoom_generate(doc.get(), job), ZOOM_OK);
        const AnimationLayout left = layout_of(doc.get(), MEDIA_ANIMATION);
        EXPECT_EQ(left.tracks, named.tracks);
        EXPECT_EQ(left.columns, named.columns);
    }
}

TEST(ZoomGenerate, AutomaticTransitionOnlyWhenNotChosenAndNoThumbnail) {
    struct Case {
        bool thumbnail, chosen, automatic;
    };
    // The four combinations of thumbnail and chosen: the flag is expected just where both are
    // false.
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}, Case{true, true, false}}) {
        auto doc = document_new();
        if (c.thumbnail) thumbnail_set_data(doc.get(), FAKE_FRAME.data(), FAKE_FRAME.size(), THUMB_JPEG);
        static const Raster picture = pattern_picture(400, 300);
        ZoomJob job;
        job.source = &picture;
        job.rectangles = std::span(TWO_RECTS).first(1);
        job.size = {true, 8, 6};
        job.encoder = raw_encoder;
        job.transition_chosen = c.chosen;
        ASSERT_EQ(zoom_generate(doc.get(), job), ZOOM_OK);
        // Read straight from the big-endian info block, so the test sees the bit that would be
        // saved.
        const uint32_t flags = load_be32(doc->info->image.data() + info_field::flags);
        EXPECT_EQ((flags & INFO_AUTOMATIC_TRANSITION) != 0, c.automatic) << c.thumbnail << c.chosen;
    }
}

TEST(ZoomGenerate, NoRectanglesChangeNothing) {
    auto doc = document_new();
    const auto before = saved_bytes(doc.get());
    ZoomJob job;   // no source either: with nothing to do, nothing is looked at
    // Starts at ones, so a frame count of 0 shows that the run wrote the outcome even with nothing
    // to do.
    ZoomOutcome outcome{1, 1, 1, 1};
    EXPECT_EQ(zoom_generate(doc.get(), job, &outcome), ZOOM_OK);
    EXPECT_EQ(outcome.frames, 0u);
    EXPECT_EQ(saved_bytes(doc.get()), before);
}

// The images are made on any number of threads; what lands in the project never depends on it.
TEST(ZoomGenerate, OneThreadAndSeveralGiveTheSameProject) {
    // The tracks have 7, 4 and 11 images, so the first two are padded by 4 and 7 and the threads
    // share 33 steps of uneven cost.
    const ZoomRectangle rects[] = {{10, 390, 5, 290, 5, ZOOM_TRIGONOMETRIC, 75},
                                   {100, 300, 50, 250, 2, ZOOM_GEOMETRIC, 90},
                                   {0, 40, 0, 30, 9, ZOOM_LINEAR, 50}};
    // Once with a common size and once with the images left at the size of their step.
    for (ZoomImageSize size : {ZoomImageSize{true, 64, 48}, ZoomImageSize{}}) {
        Generated one = generate(rects, size, 1, encode_jpeg);
        ASSERT_EQ(one.status, ZOOM_OK);
        const auto expected = saved_bytes(one.doc.get());
        for (unsigned threads : {2u, 3u, 7u}) {
            Generated many = generate(rects, size, threads, encode_jpeg);
            ASSERT_EQ(many.status, ZOOM_OK);
            EXPECT_EQ(saved_bytes(many.doc.get()), expected) << threads << " threads";
        }
    }
}

}   // namespace
