/*
 * Compares the state of the tool after a random event with notes taken before it and returns a
 * line of text for each rule found broken. before_event records field texts, open option dialogs,
 * a clone of the hotlink editor's document, the history position and the frame count; after_event
 * sets them against the current state, so the two must bracket the event in that order.
 * note_shown_fields may run again in between, to catch the texts as they stand just before a click
 * or key. If another project took over, the comparison stops at once.
 */
#include "tests/monkey/monkey_oracles.h"

#include <algorithm>
#include <optional>

#include "hotlink/hotlink_editor_state.h"
#include "model/animation_grid.h"
#include "model/document.h"
#include "model/media.h"
#include "panels/animation_option_values.h"
#include "panels/frame_grid_state.h"
#include "panels/option_values.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialogs/animation_options_ids.h"
#include "resources/dialogs/file_options_ids.h"
#include "shell/app_state.h"

namespace {

using animation_options_ids::FRAME_INTERVAL;
using animation_options_ids::TRACKS;
using file_options_ids::APPLET_HEIGHT;
using file_options_ids::APPLET_WIDTH;
using file_options_ids::TITLE;

// The order matters: after_event pairs the list from before the event with the new one by index,
// and takes entry 0 for File Options.
std::vector<std::pair<const char*, WindowHandle>> option_dialogs(const AppState* app) {
    const OpenDialogs& d = app->dialogs;
    return {{"File Options", d.file_options_dialog},
            {"Animation Options", d.animation_options_dialog},
            {"Image Effects", d.image_effects_dialog},
            {"Transition Options", d.transition_options_dialog}};
}

// Blocks are compared by their data in list order, not by address, because the editor's document
// is held as a clone.
bool same_hotlinks(const Document& a, const Document& b) {
    auto same_blocks = [](const auto& x, const auto& y) {
        return std::ranges::equal(x, y, [](const auto& p, const auto& q) { return p->data == q->data; });
    };
    return same_blocks(a.hotlink_tables, b.hotlink_tables) && same_blocks(a.action_tables, b.action_tables);
}

// A negative total counts as 0, so the casts to uint32_t below cannot wrap.
int frame_count(const AppState* app) { return std::max(frame_total(app->document.get(), MEDIA_ANIMATION), 0); }

}   // namespace

void MonkeyOracles::note_shown_fields() {
    // Starting afresh drops the fields of a dialog that has closed since the last call.
    shown_.clear();
    if (WindowHandle d = app_->dialogs.file_options_dialog)
        for (int id : {TITLE, APPLET_WIDTH, APPLET_HEIGHT}) shown_.push_back({d, id, dialog_item_text(d, id)});
    if (WindowHandle d = app_->dialogs.animation_options_dialog)
        for (int id : {TRACKS, FRAME_INTERVAL}) shown_.push_back({d, id, dialog_item_text(d, id)});
}

void MonkeyOracles::before_event() {
    note_shown_fields();
    open_dialogs_ = option_dialogs(app_);
    editor_copy_ = app_->panes[PANE_HOTLINK] ? document_clone(hotlink_state(app_).hotlink_document.get()) : nullptr;
    // The address serves as the project's identity: it is compared, not followed.
    first_state_ = app_->history.states.empty() ? nullptr : app_->history.states.front().project.get();
    current_step_ = app_->history.current;
    frames_ = frame_count(app_);
}

std::vector<std::string> MonkeyOracles::after_event(WindowHandle acted_on) {
    std::vector<std::string> broken;
    const History& history = app_->history;
    const bool replaced = history.states.empty() || history.states.front().project.get() != first_state_;
    if (replaced) return broken;   // New or Open: everything of the old project went, as it should
    // An event that leaves the history where it was, or moves it back, gets an empty step name,
    // and the checks tied to a name are skipped.
    const bool new_step = history.current == current_step_ + 1;
    const std::string step = new_step ? history.states[history.current].name : "";
    Document* doc = app_->document.get();

    // Dialogs close only when asked.
    const auto now_open = option_dialogs(app_);
    for (size_t i = 0; i < open_dialogs_.size(); ++i)
        if (open_dialogs_[i].second && !now_open[i].second && open_dialogs_[i].second != acted_on)
            broken.push_back(std::string(open_dialogs_[i].first) + " closed though the event was not aimed at it");

    // An OK stores what the fields showed.
    for (const ShownField& field : shown_) {
        const bool file_options = field.dialog == open_dialogs_[0].second;
        if (step != (file_options ? "File Options" : "Animation Options")) continue;
        const std::optional<int64_t> typed = parse_typed_int(field.text);
        const AppletSize applet = info_applet_size(doc);
        // The two are set together, so a value in expected means there is one in stored to print;
        // a field that does not parse leaves both empty and is not compared.
        std::optional<int64_t> expected, stored;
        if (field.control == APPLET_WIDTH && typed) expected = clamp_applet_side(*typed), stored = applet.width;
        if (field.control == APPLET_HEIGHT && typed) expected = clamp_applet_side(*typed), stored = applet.height;
        // Only with frames: without them the dialog's fields store nothing of an animation.
        const bool with_frames = frames_ > 0 && field.text.size() <= 9;
        // The limit is the frame count from before the event: 50 typed with 12 frames is expected
        // as 12.
        if (field.control == TRACKS && typed && with_frames)
            expected = clamp_tracks(*typed, uint32_t(frames_)), stored = layout_of(doc, MEDIA_ANIMATION).tracks;
        if (field.control == FRAME_INTERVAL && with_frames)
            if (const std::optional<uint32_t> interval = parse_frame_interval(field.text))
                expected = *interval, stored = settings_of(doc, MEDIA_ANIMATION).interval_ms;
        if (field.control == TITLE && !field.text.empty() && field.text.size() < 200 &&
            info_text(*doc->info, TEXT_TITLE) != field.text)
            broken.push_back("File Options OK stored the title \"" + info_text(*doc->info, TEXT_TITLE) +
                             "\" while its field showed \"" + field.text + "\"");
        if (expected && stored != expected)
            broken.push_back(step + " OK stored " + std::to_string(*stored) + " for control " +
                             std::to_string(field.control) + " while its field showed \"" + field.text + "\"");
    }

    // The editor's OK brings its hotlinks in unchanged.
    if (editor_copy_ && !app_->panes[PANE_HOTLINK] && step == "Hotlinks" && !same_hotlinks(*doc, *editor_copy_))
        broken.push_back("the project's hotlinks differ from the hotlink editor's after its edits were accepted");

    // The layout follows the frames, and the grid shows every frame.
    const int frames = frame_count(app_);
    const std::span<uint8_t> block = media_layout(doc, MEDIA_ANIMATION);
    // A block shorter than the layout's fields is not read.
    if (frames != frames_ && frames > 0 && block.size() >= layout_field::field_bytes) {
        const AnimationLayout stored = layout_read(block);
        // Worked out from the stored layout itself, so the check asks whether its columns agree
        // with the new number of frames.
        const AnimationLayout expected = layout_for_frames(stored, uint32_t(frames));
        if (stored.image_count != uint32_t(frames) || stored.columns != expected.columns)
            broken.push_back("after the frames became " + std::to_string(frames) + " the layout block says " +
                             std::to_string(stored.image_count) + " images in " + std::to_string(stored.columns) +
                             " columns");
    }
    const FrameGridState& grid = grid_state(app_);
    // A grid last laid out for another number of frames is not judged.
    if (grid.cells.frames == uint32_t(frames) && frames > 0) {
        uint32_t drawn = 0;
        // With 7 frames in 2 tracks of 4 columns, 8 cells are asked and 7 hold a frame.
        for (uint32_t track = 0; track < grid.track_count; ++track)
            for (uint32_t column = 0; column < grid.column_count; ++column)
                drawn += grid_frame_at(grid.cells, {track, column}).has_value();
        if (drawn != uint32_t(frames))
            broken.push_back(std::to_string(frames - int(drawn)) + " frames have no cell in the grid");
    }
    return broken;
}
