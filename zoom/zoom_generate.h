#pragma once
// Zoom generation without a window: plan every step, make the images on a few worker threads,
// then add them to the animation all at once, in order, with the layout block. The editor and
// `zpk zoom` both run it.
#include <atomic>
#include <cstdint>
#include <span>

#include "imaging/jpeg_codec.h"
#include "model/records.h"
#include "zoom/zoom_plan.h"
#include "zoom/zoom_render.h"
#include "zoom/zoom_sizes.h"
#include "zoom/zoom_status.h"

// Watched and steered from outside while a run goes on (a progress dialog, say).
struct ZoomProgress {
    std::atomic<uint32_t> steps_done{0};
    std::atomic<bool> cancel{false};   // set from anywhere; the run ends without changing the project
    // Called on the thread that runs zoom_generate, once per finished image, in step order.
    void (*on_step)(void* context, const ZoomStep& step, uint32_t steps_done, uint32_t steps_total) = nullptr;
    void* context = nullptr;
};

struct ZoomJob {
    const Raster* source = nullptr;
    std::span<const ZoomRectangle> rectangles;
    ZoomImageSize size;
    // Whether the user has confirmed the transition options in this session; when not, a project
    // without thumbnail gets the automatic transition.
    bool transition_chosen = false;
    unsigned threads = 0;   // 0: one per core
    uint64_t max_pixel_bytes = RASTER_MAX_BYTES;
    ZoomEncoder encoder = encode_jpeg;
    ZoomProgress* progress = nullptr;
};

struct ZoomOutcome {
    uint32_t rectangles = 0;
    uint32_t columns = 0;
    uint32_t frames = 0;
    uint64_t bytes = 0;   // JPEG bytes of the frames added
};

// The layout a run leaves: one track per rectangle, and as many columns as all the animation's
// frames fill (the frames already there move into that grid).
struct ZoomLayoutAfter {
    uint32_t tracks = 0;
    uint32_t columns = 0;
};
ZoomLayoutAfter zoom_layout_after(uint32_t frames_before, std::span<const ZoomRectangle> rectangles);

// The least number of bytes the run's frames can take (headers and a few bits per 8 x 8 block of
// each image), entry heads included: a run whose least size does not fit cannot succeed.
uint64_t zoom_least_output_bytes(const ZoomPlan& plan, const ZoomImageSize& size);

// Adds one track of plan.columns frames per rectangle to the animation. On any failure (a bad
// rectangle, a block over the ceiling, a failed encoder, no room in the frame list, cancel) the
// project is left exactly as it was. No rectangles: nothing changes, ZOOM_OK.
ZoomStatus zoom_generate(Document* doc, const ZoomJob& job, ZoomOutcome* outcome = nullptr);
