/*
 * Runs zoom_generate on jobs that must fail or be cancelled and checks that the saved bytes of the
 * project stay the same. A failure case takes the working job of job_for, changes it through its
 * adjust function and names the status it expects. The progress test runs the same job with
 * log_step as its hook, which records the reported steps and can raise the cancel flag from inside
 * the run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/document.h"
#include "model/media.h"
#include "tests/support/project_bytes.h"
#include "zoom/zoom_generate.h"
#include "zoom_fixtures.h"

namespace {

// Three intermediate images make 5 steps; two make 4 and are padded by one, so a full run has 2 x
// 5 = 10 steps. The progress test counts on that total.
const ZoomRectangle RECTS[] = {{100, 300, 50, 250, 3, ZOOM_LINEAR, 75}, {0, 200, 0, 150, 2, ZOOM_TRIGONOMETRIC, 75}};

// A project with frames, a layout and a cleared transition bit, to see that a failed run leaves
// every byte of it alone.
std::unique_ptr<Document> project_with_frames() {
    auto doc = document_new();
    const std::vector<uint8_t> frame = {0xFF, 0xD8, 9, 0xFF, 0xD9};
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    return doc;
}

ZoomJob job_for(const Raster& picture) {
    ZoomJob job;
    job.source = &picture;
    job.rectangles = RECTS;
    job.size = {true, 64, 48};
    job.threads = 2;
    return job;
}

struct FailureCase {
    const char* what;
    void (*adjust)(ZoomJob* job);
    ZoomStatus status;
};

TEST(ZoomFailures, LeaveTheProjectAsItWas) {
    const FailureCase cases[] = {
        {"pixel ceiling below one image", [](ZoomJob* j) { j->max_pixel_bytes = 64 * 48 * 4 - 1; }, ZOOM_OUT_OF_MEMORY},
        {"ceiling reached only by the unresized whole picture",
         [](ZoomJob* j) {
             // An empty size turns resizing off, so the first image is the whole 400 x 300
             // picture: 480000 bytes against a ceiling of 300000.
             j->size = {};
             j->max_pixel_bytes = 300 * 250 * 4;
         },
         ZOOM_OUT_OF_MEMORY},
        {"encoder fails on the fourth image",
         [](ZoomJob* j) {
             // The counter is a global shared by the cases, so it has to start again from 0 before
             // a call number means anything.
             encoder_calls = 0;
             failing_encoder_call = 4;
             j->encoder = failing_encoder;
         },
         ZOOM_ENCODE_FAILED},
        {"encoder fails on the last image, one thread",
         [](ZoomJob* j) {
             encoder_calls = 0;
             // Nine images and one pad make ten calls: the tenth is the pad that fills up the
             // second rectangle, so pads must pass through the encoder too.
             failing_encoder_call = 10;
             j->encoder = failing_encoder;
             j->threads = 1;
         },
         ZOOM_ENCODE_FAILED},
        // 100 tracks of 101 frames of 16000 x 16000 pass the pixel ceiling one by one, but even at
        // their least they cannot fit one frame list: refused before any image is made.
        {"frames that cannot fit the file",
         [](ZoomJob* j) {
             static const std::vector<ZoomRectangle> many(100, ZoomRectangle{0, 200, 0, 150, 99, ZOOM_LINEAR, 75});
             j->rectangles = many;
             j->size = {true, 16000, 16000};
         },
         ZOOM_TOO_LARGE_FOR_FILE},
        {"a rectangle outside the picture",
         [](ZoomJob* j) {
             static const ZoomRectangle outside[] = {{100, 401, 0, 100, 1, ZOOM_LINEAR, 75}};
             j->rectangles = outside;
         },
         ZOOM_RECTANGLE_OUTSIDE},
        {"no picture", [](ZoomJob* j) { j->source = nullptr; }, ZOOM_NO_PICTURE},
    };
    const Raster picture = pattern_picture(400, 300);
    for (const FailureCase& c : cases) {
        auto doc = project_with_frames();
        const auto before = saved_bytes(doc.get());
        ZoomJob job = job_for(picture);
        c.adjust(&job);
        EXPECT_EQ(zoom_generate(doc.get(), job), c.status) << c.what;
        EXPECT_EQ(saved_bytes(doc.get()), before) << c.what;
        // The frame list is the one record here; a layout record left behind by a failed run would
        // make it two.
        EXPECT_EQ(doc->media.size(), 1u) << c.what;
    }
}

struct ProgressLog {
    ZoomProgress* progress = nullptr;
    std::vector<uint32_t> steps;
    uint32_t cancel_after = 0;
};

// Packs rectangle and step into one number: step 4 of rectangle 1 is logged as 104. The list has
// no lock, so the hook must be called by one thread at a time.
void log_step(void* context, const ZoomStep& step, uint32_t done, uint32_t total) {
    auto* log = static_cast<ProgressLog*>(context);
    log->steps.push_back(step.rectangle * 100 + step.step);
    EXPECT_EQ(total, 10u);
    EXPECT_EQ(done, log->steps.size());
    // The first call has done = 1, so a cancel_after of 0 never matches and that run goes to its
    // end.
    if (done == log->cancel_after) log->progress->cancel = true;
}

TEST(ZoomProgressHooks, StepsReportInOrderAndCancelChangesNothing) {
    const Raster picture = pattern_picture(400, 300);
    for (uint32_t cancel_after : {0u, 3u}) {
        auto doc = project_with_frames();
        const auto before = saved_bytes(doc.get());
        ZoomProgress progress;
        ProgressLog log{&progress, {}, cancel_after};
        progress.on_step = log_step;
        progress.context = &log;
        ZoomJob job = job_for(picture);
        job.progress = &progress;
        job.threads = 3;
        const ZoomStatus status = zoom_generate(doc.get(), job);
        if (cancel_after == 0) {
            EXPECT_EQ(status, ZOOM_OK);
            EXPECT_EQ(log.steps, (std::vector<uint32_t>{0, 1, 2, 3, 4, 100, 101, 102, 103, 104}));
            EXPECT_EQ(progress.steps_done, 10u);
        } else {
            EXPECT_EQ(status, ZOOM_CANCELLED);
            // Cancelling during the third report must let no fourth one through, even with three
            // threads at work.
            EXPECT_EQ(log.steps, (std::vector<uint32_t>{0, 1, 2}));
            EXPECT_EQ(saved_bytes(doc.get()), before);
        }
    }
}

}   // namespace
