// The zoom editor's OK: the images of every rectangle made into the animation, with a progress
// window whose Cancel leaves the project as it was.
#include <optional>
#include <string>

#include "model/document.h"
#include "model/media.h"
#include "panels/animation_options.h"
#include "platform/common_dialogs.h"
#include "platform/progress.h"
#include "platform/window.h"
#include "shell/dialog_plumbing.h"
#include "shell/history_steps.h"
#include "shell/main_window.h"
#include "shell/project_change.h"
#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_editor.h"
#include "zoom/zoom_generate.h"

namespace {

constexpr const char* PROGRESS_TEXT = "Making the zoom frames...";

// What a run's progress reports reach.
struct RunWatch {
    AppState* app = nullptr;
    ProgressHandle window = nullptr;
    ZoomProgress progress;
};

// Each finished image: its outline in the view, and a turn for the progress window, where the
// user may press Cancel (or do something that takes the project away: that stops the run too).
void on_step(void* context, const ZoomStep& step, uint32_t steps_done, uint32_t) {
    auto* run = static_cast<RunWatch*>(context);
    if (!step.pad) draw_zoom_step_outline(run->app, step.left, step.top, step.right, step.bottom);
    if (!progress_step(run->window, int(steps_done)) || zoom_state(run->app).zoom_stop_requested)
        run->progress.cancel = true;
}

// Frames a run adds: one track of the plan's columns per rectangle.
uint32_t step_count(const std::vector<ZoomRectangle>& rectangles) {
    return zoom_plan_columns(rectangles) * uint32_t(rectangles.size());
}

// Frames already in the animation move into the grid a run lays out: the user agrees first.
std::string count_of(uint64_t n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

std::string relayout_question(uint32_t frames_before, uint32_t frames_added, const ZoomLayoutAfter& layout) {
    const uint64_t past_grid = uint64_t{frames_before} + frames_added - uint64_t{layout.tracks} * layout.columns;
    std::string text =
        "The animation already has " + count_of(frames_before, "frame") +
        ". It will be laid out again as one track per zoom rectangle: " + count_of(layout.tracks, "track") + " by " +
        count_of(layout.columns, "column") + ", and the existing frames move into that grid";
    if (past_grid > 0)
        text += "; " + count_of(past_grid, "frame") + (past_grid == 1 ? " falls" : " fall") + " past its last column";
    return text + ". Make the zoom sequences?";
}

bool relayout_agreed(AppState* app) {
    const int frames_before = frame_total(app->document.get(), MEDIA_ANIMATION);
    if (frames_before <= 0) return true;
    const std::vector<ZoomRectangle>& rectangles = zoom_state(app).rectangles;
    const ZoomLayoutAfter layout = zoom_layout_after(uint32_t(frames_before), rectangles);
    const std::string question = relayout_question(uint32_t(frames_before), step_count(rectangles), layout);
    return ask_yes_no(pane_of(app, PANE_ZOOM), question) == ANSWER_YES;
}

// Makes the images into the project: true when they were added.
bool run_generation(AppState* app, const ZoomImageSize& size) {
    ZoomEditorState& zoom = zoom_state(app);
    // An open hotlink editor's OK would otherwise put its older copy over the new frames.
    begin_project_change(app);
    Document* doc = app->document.get();
    // The run's own copy: the steps are read while the toolkit gets its turns.
    const std::vector<ZoomRectangle> rectangles = zoom_state(app).rectangles;
    RunWatch run;
    run.app = app;
    run.progress.on_step = on_step;
    run.progress.context = &run;
    ZoomJob job;
    job.source = zoom_source_picture(app);
    job.rectangles = rectangles;
    job.size = size;
    job.transition_chosen = app->transition_chosen != 0;
    job.progress = &run.progress;

    set_cursor(app->wait_cursor);
    zoom.zoom_generating = true;
    zoom.zoom_stop_requested = false;
    zoom.zoom_close_requested = false;
    const Pane* editor = pane_of(app, PANE_ZOOM);
    run.window = progress_begin(editor ? editor->window : nullptr, PROGRESS_TEXT, int(step_count(rectangles)));
    const ZoomStatus status = zoom_generate(doc, job);
    progress_end(run.window);
    zoom.zoom_generating = false;
    set_cursor(app->arrow_cursor);
    if (zoom.zoom_close_requested) {   // the tool is quitting
        close_zoom_editor(app, true);
        return false;
    }
    if (status == ZOOM_OK) {
        history_record(app, "Zoom sequences");
        return true;
    }
    if (status != ZOOM_CANCELLED) show_message(pane_of(app, PANE_ZOOM), zoom_status_message(status));
    redraw_zoom_view(app);   // the green outlines go
    return false;
}

}   // namespace

void generate_zoom_sequences(AppState* app, bool close_window) {
    if (zoom_state(app).zoom_generating) return;
    if (!zoom_state(app).rectangles.empty()) {
        if (!relayout_agreed(app)) return;
        const std::optional<ZoomImageSize> size = choose_zoom_image_size(app);
        if (!size || !run_generation(app, *size)) return;
    }
    close_zoom_editor(app, close_window);
    if (Pane* main = pane_of(app, PANE_MAIN)) invalidate_window(main->window, nullptr, true);
    redraw_main_window(app);
    refresh_animation_options(app);
}
