#include "zoom/zoom_generate.h"

#include <algorithm>
#include <new>
#include <vector>

#include "imaging/work_pool.h"
#include "model/animation_settings.h"
#include "model/default_transition.h"
#include "model/document.h"
#include "model/media.h"

namespace {

// Every JPEG stream holds at least its markers and tables, and each 8 x 8 luminance block at least
// a DC code and an end-of-block code.
constexpr uint64_t LEAST_JPEG_HEADER_BYTES = 200;

uint64_t least_jpeg_bytes(uint64_t width, uint64_t height) {
    return LEAST_JPEG_HEADER_BYTES + (width / 8) * (height / 8) / 4;
}

// Bytes the animation's frame list can still take before its 32-bit record size would wrap.
uint64_t frame_list_room(Document* doc) {
    const MediaRecord* record = media_find(doc, SUBTYPE_DATA, MEDIA_ANIMATION);
    const uint64_t used = (record ? media_data_size(*record) : 0) + media_field::image_bytes;
    return used >= UINT32_MAX ? 0 : UINT32_MAX - used;
}

ZoomStatus check_before_start(const ZoomPlan& plan, const ZoomJob& job, uint64_t room) {
    for (const ZoomStep& step : plan.steps) {
        const uint64_t bytes = zoom_step_pixel_bytes(step, job.size);
        if (bytes == 0 || bytes > job.max_pixel_bytes) return ZOOM_OUT_OF_MEMORY;
    }
    return zoom_least_output_bytes(plan, job.size) > room ? ZOOM_TOO_LARGE_FOR_FILE : ZOOM_OK;
}

// One rendered image waiting for its turn to be added.
struct Slot {
    ZoomJpeg jpeg;
    ZoomStatus status = ZOOM_OK;
};

// Makes the images of a plan on the pool's workers into numbered slots; the thread that runs the
// job takes them in step order, so what is added never depends on how the work was shared.
class StepRenderer {
public:
    StepRenderer(const ZoomPlan& plan, const ZoomJob& job, unsigned threads)
        : plan_(plan), job_(job), slots_(plan.steps.size()), workspaces_(std::max(1u, threads)), pool_(threads) {
        for (size_t index = 0; index < slots_.size(); ++index)
            pool_.submit([this, index](unsigned worker) { render(index, &workspaces_[worker]); });
    }

    // Waits for slot `index` and returns it.
    Slot& take(size_t index) {
        pool_.wait(index);
        return slots_[index];
    }

private:
    // Runs on worker threads too, where an escaping exception would end the process.
    void render(size_t index, ZoomWorkspace* workspace) {
        Slot& slot = slots_[index];
        try {
            slot.status = zoom_render_step(*job_.source, plan_.steps[index], job_.size, job_.max_pixel_bytes,
                                           job_.encoder, workspace, &slot.jpeg);
        } catch (const std::bad_alloc&) {
            slot.status = ZOOM_OUT_OF_MEMORY;
        }
    }

    const ZoomPlan& plan_;
    const ZoomJob& job_;
    std::vector<Slot> slots_;
    std::vector<ZoomWorkspace> workspaces_;
    WorkPool pool_;   // last, so that its workers stop before the slots go
};

unsigned worker_count(const ZoomJob& job, size_t steps) {
    const unsigned wanted = job.threads ? job.threads : work_pool_cores();
    return static_cast<unsigned>(std::min<size_t>(wanted, steps));
}

// Renders every step, in order as far as the caller sees; stops at the first failure, on cancel
// or as soon as the frames no longer fit `room`. `streams` receives the JPEG streams in step order.
ZoomStatus render_all(const ZoomPlan& plan, const ZoomJob& job, uint64_t room, std::vector<ZoomJpeg>* streams,
                      uint64_t* jpeg_bytes) {
    StepRenderer renderer(plan, job, worker_count(job, plan.steps.size()));
    const auto total = static_cast<uint32_t>(plan.steps.size());
    uint64_t needed = 0;
    for (uint32_t i = 0; i < total; ++i) {
        if (job.progress && job.progress->cancel) return ZOOM_CANCELLED;
        Slot& slot = renderer.take(i);
        if (slot.status != ZOOM_OK) return slot.status;
        needed += uint64_t{slot.jpeg.length} + FRAME_HEAD_BYTES;
        if (needed > room) return ZOOM_TOO_LARGE_FOR_FILE;
        *jpeg_bytes += slot.jpeg.length;
        streams->push_back(std::move(slot.jpeg));
        if (job.progress) {
            job.progress->steps_done = i + 1;
            if (job.progress->on_step) job.progress->on_step(job.progress->context, plan.steps[i], i + 1, total);
        }
    }
    return job.progress && job.progress->cancel ? ZOOM_CANCELLED : ZOOM_OK;
}

uint32_t layout_columns(uint64_t frames, uint32_t tracks) {
    return static_cast<uint32_t>(std::min<uint64_t>(frames / tracks, UINT16_MAX));
}

// Adds the frames and sets the layout, all or nothing. A missing layout record is made first, so
// that the frames, the one large step, come last and fail alone.
ZoomStatus append_frames(Document* doc, const ZoomPlan& plan, const std::vector<ZoomJpeg>& streams, uint32_t tracks) {
    std::vector<FrameBytes> frames;
    frames.reserve(streams.size());
    for (size_t i = 0; i < streams.size(); ++i)
        frames.push_back({plan.steps[i].rectangle, {streams[i].bytes.get(), streams[i].length}});
    const bool had_layout = media_find(doc, SUBTYPE_LAYOUT, MEDIA_ANIMATION) != nullptr;
    if (!had_layout && layout_store(doc, MEDIA_ANIMATION, {0, LAYOUT_FIXED_TRACKS, 0, 0, 1}) != STATUS_OK)
        return ZOOM_OUT_OF_MEMORY;
    if (int status = media_add_images(doc, MEDIA_JPEG_FRAMES, frames, MEDIA_ANIMATION)) {
        if (!had_layout) {
            std::erase_if(doc->media, [](const auto& record) {
                return media_subtype(*record) == SUBTYPE_LAYOUT && media_id(*record) == MEDIA_ANIMATION;
            });
            media_entries_prune(doc);
        }
        return status == STATUS_NO_MEMORY ? ZOOM_OUT_OF_MEMORY : ZOOM_NO_DOCUMENT;
    }
    // Note: a block too short to hold the tracks is left as it was rather than patched in part.
    std::span<const uint8_t> block = media_layout(doc, MEDIA_ANIMATION);
    if (block.size() < layout_field::tracks + 2) return ZOOM_OK;
    AnimationLayout layout = layout_read(block);
    layout.image_count = static_cast<uint32_t>(frame_total(doc, MEDIA_ANIMATION));
    layout.mode = LAYOUT_FIXED_TRACKS;
    layout.tracks = static_cast<uint16_t>(tracks);
    layout.columns = static_cast<uint16_t>(layout_columns(layout.image_count, tracks));
    layout_store(doc, MEDIA_ANIMATION, layout);
    return ZOOM_OK;
}

}   // namespace

ZoomLayoutAfter zoom_layout_after(uint32_t frames_before, std::span<const ZoomRectangle> rectangles) {
    const auto tracks = static_cast<uint32_t>(rectangles.size());
    if (tracks == 0) return {};
    const uint64_t frames = uint64_t{frames_before} + uint64_t{tracks} * zoom_plan_columns(rectangles);
    return {tracks, layout_columns(frames, tracks)};
}

uint64_t zoom_least_output_bytes(const ZoomPlan& plan, const ZoomImageSize& size) {
    uint64_t least = 0;
    for (const ZoomStep& step : plan.steps) {
        uint64_t width = ZOOM_PAD_SIDE, height = ZOOM_PAD_SIDE;
        if (!step.pad) {
            width = size.resize ? size.width : step.right - step.left;
            height = size.resize ? size.height : step.bottom - step.top;
        }
        least += least_jpeg_bytes(width, height) + FRAME_HEAD_BYTES;
    }
    return least;
}

ZoomStatus zoom_generate(Document* doc, const ZoomJob& job, ZoomOutcome* outcome) {
    if (outcome) *outcome = {};
    if (job.rectangles.empty()) return ZOOM_OK;
    if (!doc) return ZOOM_NO_DOCUMENT;
    if (!job.source || !raster_has_picture(*job.source) || job.source->bytes_per_pixel != 4) return ZOOM_NO_PICTURE;
    ZoomPlan plan;
    if (ZoomStatus status = zoom_plan(job.source->width, job.source->height, job.rectangles, &plan)) return status;
    const uint64_t room = frame_list_room(doc);
    if (ZoomStatus status = check_before_start(plan, job, room)) return status;

    const auto tracks = static_cast<uint32_t>(job.rectangles.size());
    std::vector<ZoomJpeg> streams;
    uint64_t jpeg_bytes = 0;
    try {
        streams.reserve(plan.steps.size());
        if (ZoomStatus status = render_all(plan, job, room, &streams, &jpeg_bytes)) return status;
        if (ZoomStatus status = append_frames(doc, plan, streams, tracks)) return status;
    } catch (const std::bad_alloc&) {   // before anything was changed
        return ZOOM_OUT_OF_MEMORY;
    }
    if (!job.transition_chosen) transition_follow_frames(doc);
    if (outcome) *outcome = {tracks, plan.columns, static_cast<uint32_t>(plan.steps.size()), jpeg_bytes};
    return ZOOM_OK;
}
