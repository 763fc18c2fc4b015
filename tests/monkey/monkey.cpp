/*
 * Plays a random user against the running application. Each step chooses one event, usually aimed
 * at an open pane or dialog, and then lets the pending messages run. Answers to message boxes,
 * file choosers and modal dialogs are queued before the event, because a prompt may come up while
 * the event is still being handled. A few rare steps follow a fixed route to places that random
 * clicks seldom reach. Along the way the monkey keeps the latest events and counts of event kinds
 * and windows seen, for reports.
 */
#include "tests/monkey/monkey.h"

#include <array>
#include <utility>

#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/scroll_bar.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/command_ids.h"
#include "zoom/zoom_editor_state.h"

namespace {

constexpr size_t RECENT_EVENTS = 30;
constexpr int DIALOG_ACTIONS = 6;    // the most a user does in one dialog before leaving it
constexpr int TRACKS_FIELD = 1000;   // Animation Options' tracks

// The texts cover an empty field, ordinary and negative numbers, 65536 as the first value beyond
// 16 bits, a number too large for 64 bits, a fraction, and text that is no number. A hex escape
// swallows every hex digit after it, so a letter from a to f that follows one must be written as
// an escape too.
const std::array<const char*, 12> TEXTS = {"",
                                           "0",
                                           "1",
                                           "7",
                                           "-5",
                                           "250",
                                           "65536",
                                           "99999999999999999999",
                                           "3.5",
                                           "abc",
                                           "\xC3\x9Cn\xC3\xAF\x63\xC3\xB8\x64\xC3\xA9 \xE2\x9C\x93",
                                           "x y"};
const std::array<unsigned, 14> KEYS = {KEY_LEFT,      KEY_RIGHT,  KEY_UP,    KEY_DOWN,    KEY_DELETE,
                                       KEY_BACKSPACE, KEY_HOME,   KEY_END,   KEY_PAGE_UP, KEY_PAGE_DOWN,
                                       KEY_RETURN,    KEY_ESCAPE, KEY_SPACE, 'A'};
// The answer is drawn before any box is on screen, so it doesn't depend on which buttons the box
// shows.
const std::array<int, 7> BOX_ANSWERS = {ANSWER_OK,   ANSWER_CANCEL,  ANSWER_YES, ANSWER_NO,
                                        ANSWER_SAVE, ANSWER_DISCARD, ANSWER_KEEP};

// Where a user would put the mouse: often on something clickable, sometimes anywhere.
std::pair<int, int> point_in(const Button& button) {
    return {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
}

}   // namespace

// The application is held by plain pointer and must outlive the monkey.
Monkey::Monkey(AppState* app, uint32_t seed, MonkeyFiles files) : app_(app), random_(seed), files_(std::move(files)) {}

// The first word of an event is its kind for the summary. Events inside a dialog are indented, so
// leading blanks are skipped: "  click item 12" counts as "click", together with clicks on a pane.
// The text must hold at least one character that is not a space, or substr throws.
void Monkey::log(std::string event) {
    const size_t first_word = event.find_first_not_of(' ');
    ++counts_[event.substr(first_word, event.find(' ', first_word) - first_word)];
    recent_.push_back(std::move(event));
    // Dropping the oldest entry keeps the list at 30 events however long the run is.
    if (recent_.size() > RECENT_EVENTS) recent_.pop_front();
}

std::string Monkey::recent_events() const {
    std::string out;
    for (const std::string& event : recent_) out += "  " + event + "\n";
    return out;
}

std::string Monkey::summary() const {
    std::string out;
    for (const auto& [kind, count] : counts_) out += " " + kind + " " + std::to_string(count);
    out += "; windows open (events):";
    for (const auto& [window, count] : windows_seen_) out += " " + window + " " + std::to_string(count);
    return out;
}

// The name is one of those given in targets(), or "dialog " followed by a modal dialog's template
// number. A window that has not been seen gives 0.
uint32_t Monkey::events_in(const std::string& window) const {
    const auto found = windows_seen_.find(window);
    return found == windows_seen_.end() ? 0 : found->second;
}

// The list is built afresh for each random event, since the one before may have opened or closed
// windows. Building it also counts: every open window gains one, not just the window that is then
// chosen.
std::vector<Monkey::Target> Monkey::targets() {
    std::vector<Target> found;
    // The names are looked up by pane index, so their order must follow the values of PANE_MAIN,
    // PANE_HOTLINK and PANE_ZOOM.
    const std::array<const char*, 3> pane_names = {"main", "hotlink-editor", "zoom-editor"};
    for (int pane_index : {PANE_MAIN, PANE_HOTLINK, PANE_ZOOM}) {
        const Pane* pane = app_->panes[pane_index].get();
        if (!pane || !pane->window || !is_window(pane->window)) continue;
        found.push_back({pane->window, pane_index, int(pane->width), int(pane->height)});
        ++windows_seen_[pane_names[pane_index]];
    }
    const OpenDialogs& d = app_->dialogs;
    const std::pair<WindowHandle, const char*> dialogs[] = {
        {d.add_frames_dialog, "add-frames"},         {d.animation_options_dialog, "animation-options"},
        {d.image_effects_dialog, "image-effects"},   {d.file_options_dialog, "file-options"},
        {d.transition_options_dialog, "transition"}, {d.hotlink_properties_dialog, "hotlink-properties"},
        {d.zoom_frames_dialog, "zoom-frames"},       {d.zoom_sizes_dialog, "zoom-sizes"}};
    for (const auto& [dialog, name] : dialogs) {
        if (!dialog || !is_window(dialog)) continue;
        const Rect client = test_dialog_client(dialog);
        // The index -1 marks a dialog; step() uses it to tell dialogs from panes.
        found.push_back({dialog, -1, client.right - client.left, client.bottom - client.top});
        ++windows_seen_[name];
    }
    return found;
}

std::string Monkey::random_text() { return TEXTS[pick(int(TEXTS.size()))]; }

std::vector<std::string> Monkey::random_files() {
    std::vector<std::string> chosen;
    // A fifth of the calls choose no file. Of the others, three in ten choose one to four files
    // and the rest exactly one, as pick(1) can only give 0. The same file may be chosen twice.
    const int count = chance(0.2) ? 0 : 1 + pick(chance(0.3) ? 4 : 1);
    for (int i = 0; i < count; ++i) chosen.push_back(files_.to_open[pick(int(files_.to_open.size()))]);
    return chosen;
}

// Counts the modal dialogs raised since the last call, by their template number, and forgets
// every prompt.
void Monkey::count_and_clear_prompts() {
    for (const TestPrompt& prompt : test_prompts())
        if (prompt.kind == TestPrompt::ModalDialog) ++windows_seen_["dialog " + prompt.text];
    test_clear_prompts();
}

// Every prompt the next event raises gets a random answer: one of each kind waits in line.
void Monkey::queue_answers() {
    count_and_clear_prompts();
    // Answers left over from an earlier event stay in line and no new set is added, so unused
    // answers don't pile up over a long run.
    if (test_unused_answers() > 0) return;
    test_answer_message_box(BOX_ANSWERS[pick(int(BOX_ANSWERS.size()))]);
    test_answer_open_file(random_files());
    test_answer_save_file(chance(0.2) ? std::string() : files_.to_save[pick(int(files_.to_save.size()))]);
    // The callback runs later, when a modal dialog appears, and uses this monkey, which must still
    // exist by then.
    test_answer_modal_dialog([this](WindowHandle dialog) { act_on_dialog(dialog); });
    // Four times in five the value is -1, otherwise a number from 0 to 19.
    test_cancel_progress_at(chance(0.2) ? pick(20) : -1);
}

// Typing and clicking in a dialog's controls, then leaving it one way or another.
void Monkey::act_on_dialog(WindowHandle dialog) {
    const std::vector<TestControl> controls = test_dialog_controls(dialog);
    // The count runs from 0 to 5, so a dialog may be left untouched. The window is checked before
    // each action because a click can close it, while the list of controls was read once at the
    // start.
    for (int i = pick(DIALOG_ACTIONS); i > 0 && !controls.empty() && is_window(dialog); --i) {
        const TestControl& control = controls[pick(int(controls.size()))];
        if (control.class_name == "edit") {
            const std::string text = random_text();
            log("  type \"" + text + "\" into " + std::to_string(control.id));
            test_type_into(dialog, control.id, text);
        } else {
            log("  click item " + std::to_string(control.id));
            if (before_dialog_action_) before_dialog_action_();
            test_click_item(dialog, control.id);
        }
    }
    if (!is_window(dialog)) return;
    const unsigned key = chance(0.5) ? KEY_RETURN : KEY_ESCAPE;
    log(std::string("  dialog ") + (key == KEY_RETURN ? "Enter" : "Escape"));
    if (before_dialog_action_) before_dialog_action_();
    test_dialog_key(dialog, key);
}

void Monkey::act_on_window(const Target& target) {
    const WindowHandle w = target.window;
    // These pointers into app_->buttons are good only until an event changes the list. That is why
    // every point, a drag's end included, is worked out before the first event is sent.
    std::vector<const Button*> buttons;
    for (const Button& b : app_->buttons)
        if (int(b.pane_index) == target.pane_index && b.kind != BUTTON_SCROLL_BAR) buttons.push_back(&b);
    auto random_point = [&] {
        if (!buttons.empty() && chance(0.6)) return point_in(*buttons[pick(int(buttons.size()))]);
        // The lower bound of 1 gives pick() a valid range even when a pane has no width or height.
        return std::pair{pick(std::max(1, target.width)), pick(std::max(1, target.height))};
    };
    const std::string where = "pane " + std::to_string(target.pane_index);
    const auto [x, y] = random_point();
    const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
    // One event in five has a modifier, Shift or Control with equal odds. Only the key case passes
    // it on.
    const unsigned modifiers = chance(0.2) ? (chance(0.5) ? unsigned{MOUSE_SHIFT} : unsigned{MOUSE_CONTROL}) : 0u;
    // Clicks have two of the eight cases, so they come twice as often as each other kind.
    switch (pick(8)) {
    case 0:
    case 1:
        log("click " + where + at);
        test_click(w, x, y, chance(0.9) ? TestButton::Left : TestButton::Right);
        break;
    case 2:
        log("double-click " + where + at);
        test_double_click(w, x, y);
        break;
    case 3: {
        const auto [to_x, to_y] = random_point();
        log("drag " + where + at + " to " + std::to_string(to_x) + "," + std::to_string(to_y));
        test_mouse_down(w, x, y);
        // The pointer moves in quarters of the way: from 10 to 50 it visits 20, 30, 40 and 50. The
        // last move lands exactly on the end point despite integer division, so the button is
        // released where the pointer already is.
        for (int i = 1; i <= 4; ++i) test_mouse_move(w, x + (to_x - x) * i / 4, y + (to_y - y) * i / 4);
        if (chance(0.3)) test_advance_clock(uint32_t(pick(1500)));   // held at an edge: the grid scrolls
        test_mouse_up(w, to_x, to_y);
        break;
    }
    case 4: {
        const unsigned key = KEYS[pick(int(KEYS.size()))];
        log("key " + std::to_string(key) + " modifiers " + std::to_string(modifiers) + " in " + where);
        test_key(w, key, modifiers);
        break;
    }
    case 5:
        log("wheel " + where + at);
        // The wheel turns one to three notches in either direction.
        test_wheel(w, x, y, (chance(0.5) ? 1 : -1) * WHEEL_NOTCH * (1 + pick(3)), chance(0.2));
        break;
    case 6: {
        std::vector<WindowHandle> bars;
        for (const Button& b : app_->buttons)
            if (int(b.pane_index) == target.pane_index && b.scroll_window && is_window(b.scroll_window))
                bars.push_back(b.scroll_window);
        if (bars.empty()) break;
        // The added 1 makes SCROLL_END itself a possible code.
        const unsigned code = unsigned(pick(SCROLL_END + 1));
        log("scroll " + std::to_string(code) + " in " + where);
        // Positions run from -100 to 1899, so values below zero are tried as well.
        test_scroll(bars[pick(int(bars.size()))], code, pick(2000) - 100);
        break;
    }
    case 7: {
        std::vector<std::string> dropped = random_files();
        // One drop in ten has a web address at its end. As random_files() may return nothing, a
        // drop can also be empty or hold the address alone.
        if (chance(0.1)) dropped.push_back("http://example.com/frame.jpg");
        log("drop " + std::to_string(dropped.size()) + " files on " + where + at);
        test_drop_files(w, x, y, dropped);
        break;
    }
    }
}

// Clicks a pane's button for a command, as a user finds it; false when it is not there.
bool Monkey::click_command(uint32_t pane_index, uint32_t command_id) {
    const Pane* pane = pane_of(app_, pane_index);
    for (const Button& b : app_->buttons) {
        if (b.pane_index != pane_index || b.command_id != command_id || !pane || !pane->window) continue;
        const auto [x, y] = point_in(b);
        test_click(pane->window, x, y);
        test_pump();
        return true;
    }
    return false;
}

// Now and then the user means it: the Animation tab, Add Frame, "Create Zoom Sequence(s)" and OK,
// a picture imported, a rectangle drawn across the middle of it and, half the time, OK, a path
// random clicks seldom string together. How the questions on the way are answered is random.
void Monkey::open_zoom_editor() {
    log("open the zoom editor");
    count_and_clear_prompts();
    // This answer must be queued before Add Frame is clicked, as the dialog is handled within that
    // click. Enter is sent even if no radio button mentions Zoom, so the dialog is not left
    // waiting.
    test_answer_modal_dialog([this](WindowHandle dialog) {
        for (const TestControl& control : test_dialog_controls(dialog)) {
            if (control.class_name == "radio" && control.text.find("Zoom") != std::string::npos) {
                test_click_item(dialog, control.id);
                break;
            }
        }
        test_dialog_key(dialog, KEY_RETURN);
    });
    // Add Frame is tried only after the tab's button was found and clicked.
    if (!click_command(PANE_MAIN, uint32_t{CMD_FIRST_TAB} + ANIMATION_TAB) || !click_command(PANE_MAIN, CMD_ADD_FRAME))
        return count_and_clear_prompts();
    count_and_clear_prompts();
    test_answer_open_file({files_.zoom_picture});
    click_command(PANE_ZOOM, CMD_IMPORT_ZOOM_IMAGE);
    const Pane* editor = pane_of(app_, PANE_ZOOM);
    // The random answers or the state of the project may have kept the editor from opening, and
    // then there is nothing to draw on.
    if (!editor || !editor->window) return;
    queue_answers();
    // The drag covers 120 by 90 pixels around the centre: in a pane of 400 by 300 it goes from
    // 140,105 to 260,195.
    const int x = int(editor->width) / 2, y = int(editor->height) / 2;
    test_mouse_down(editor->window, x - 60, y - 45);
    test_mouse_move(editor->window, x, y);
    test_mouse_up(editor->window, x + 60, y + 45);
    test_pump();
    // Without a rectangle there is nothing to confirm. Leaving the editor open otherwise lets
    // later random events work in it.
    if (zoom_state(app_).rectangles.empty() || chance(0.5)) return;
    // The drag may have used up the earlier answers, so OK gets its own.
    queue_answers();
    click_command(PANE_ZOOM, CMD_ZOOM_OK);
}

// A user drawing a hotlink: a frame's cell double-clicked on the Animation tab, then a drag across
// the middle of the editor's picture, which brings up Hotlink Properties. Half the time Animation
// Options is open meanwhile and the editor's OK follows, the pairing in which an edit in place
// once closed the user's dialogs.
void Monkey::draw_hotlink() {
    log("draw a hotlink");
    queue_answers();
    if (!click_command(PANE_MAIN, uint32_t{CMD_FIRST_TAB} + ANIMATION_TAB)) return;
    const bool with_options = chance(0.5);
    if (with_options) click_command(PANE_MAIN, CMD_ANIMATION_OPTIONS);
    // The cells are collected after the clicks above, since those can change the button list.
    std::vector<const Button*> cells;
    for (const Button& b : app_->buttons)
        if (b.pane_index == PANE_MAIN && command_in_range(b.command_id, CMD_FIRST_FRAME_CELL, 1024))
            cells.push_back(&b);
    const Pane* main = pane_of(app_, PANE_MAIN);
    if (cells.empty() || !main) return;
    const auto [x, y] = point_in(*cells[pick(int(cells.size()))]);
    test_double_click(main->window, x, y);
    test_pump();
    const Pane* editor = pane_of(app_, PANE_HOTLINK);
    if (!editor || !editor->window) return;
    queue_answers();
    const int w = int(editor->width), h = int(editor->height);
    // In an editor of 400 by 300 the drag starts at 100,75, passes 200,100 and ends at 200,150.
    test_mouse_down(editor->window, w / 4, h / 4);
    test_mouse_move(editor->window, w / 2, h / 3);
    test_mouse_up(editor->window, w / 2, h / 2);
    test_pump();
    // The OK is an event of its own, so that the oracles see the dialog open before it.
    ok_hotlink_editor_next_ = with_options;
}

// Transition Options, behind the Composite tab's button that shows with a thumbnail and frames.
void Monkey::open_transition_options() {
    log("open Transition Options");
    queue_answers();
    // Either button may be absent, in which case the event ends without opening anything.
    if (click_command(PANE_MAIN, uint32_t{CMD_FIRST_TAB} + COMPOSITE_TAB))
        click_command(PANE_MAIN, CMD_TRANSITION_OPTIONS);
}

// Two or three tracks typed into Animation Options and OK: random typing seldom gives a track count
// that leaves frames over, past tracks x columns, which the grid must still show.
void Monkey::set_tracks() {
    log("set the tracks");
    queue_answers();
    if (!click_command(PANE_MAIN, uint32_t{CMD_FIRST_TAB} + ANIMATION_TAB) ||
        !click_command(PANE_MAIN, CMD_ANIMATION_OPTIONS))
        return;
    // The handle is read after the click, which is what opens the dialog if it was closed.
    const WindowHandle dialog = app_->dialogs.animation_options_dialog;
    if (!dialog) return;
    // Set before the hook runs, so that by then it already names the dialog about to be acted on.
    aimed_at_ = dialog;
    test_type_into(dialog, TRACKS_FIELD, chance(0.5) ? "2" : "3");
    if (before_dialog_action_) before_dialog_action_();
    test_dialog_key(dialog, KEY_RETURN);
}

// Every call clears aimed_at_ first, so it names a dialog only when the current event acts
// directly on one that was open. The rare routes return early; all other events share the message
// pump at the end.
void Monkey::step() {
    aimed_at_ = nullptr;
    // The exchange clears the flag even if the editor has gone meanwhile, so the pending OK is
    // tried once at most.
    if (std::exchange(ok_hotlink_editor_next_, false) && pane_of(app_, PANE_HOTLINK)) {
        log("OK in the hotlink editor");
        queue_answers();
        click_command(PANE_HOTLINK, CMD_HOTLINK_OK);
        return test_pump();
    }
    // These draws come one after another, so each route gets its chance only when those before it
    // were not taken. The zoom route is skipped while its editor is open.
    if (pick(150) == 0 && !pane_of(app_, PANE_ZOOM)) return open_zoom_editor();
    if (pick(100) == 0) return draw_hotlink();
    if (pick(100) == 0) return open_transition_options();
    if (pick(150) == 0) return set_tracks();
    queue_answers();
    const std::vector<Target> open = targets();
    if (open.empty()) return;
    const Target& target = open[pick(int(open.size()))];
    if (target.pane_index < 0) aimed_at_ = target.window;
    // Kind 0 suits every target, 1 only the main window and 2 everything but the main window. A
    // kind that doesn't suit falls through to ordinary input: kind 2 on the main window becomes an
    // action in the pane, not a close. Each target thus gets ordinary input in 18 of 20 cases.
    const int kind = pick(20);
    if (kind == 0) {
        const uint32_t ms = uint32_t(pick(3000));
        log("clock +" + std::to_string(ms));
        test_advance_clock(ms);
    } else if (kind == 1 && target.pane_index == PANE_MAIN) {
        // Widths run from 200 to 1099 and heights from 150 to 849.
        const int width = 200 + pick(900), height = 150 + pick(700);
        log("resize main window to " + std::to_string(width) + "x" + std::to_string(height));
        test_resize_by_user(target.window, width, height);
    } else if (kind == 2 && target.pane_index != PANE_MAIN) {
        log("close box of " +
            std::string(target.pane_index < 0 ? "a dialog" : "pane " + std::to_string(target.pane_index)));
        send_message(target.window, MSG_CLOSE, 0, 0);
    } else if (target.pane_index < 0) {
        log("in a dialog:");
        act_on_dialog(target.window);
    } else {
        act_on_window(target);
    }
    test_pump();
}
