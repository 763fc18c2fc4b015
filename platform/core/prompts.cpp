/*
 * Answers message boxes, file dialogs, menus and modal dialogs from queues filled beforehand
 * instead of showing them. The test_answer_ functions push onto one first-in, first-out queue per
 * kind; the matching prompts_ call takes the front entry or keeps a cancelling default, then
 * appends a TestPrompt to a shared log that tests read back. Everything lives in file-level state
 * that prompts_set_scripted empties, so answers have to be queued after that call.
 */
#include "platform/core/prompts.h"

#include <deque>

#include "platform/test_driver.h"

namespace {

bool g_scripted = false;
std::deque<int> g_box_answers;
std::deque<std::vector<std::string>> g_open_answers;
// -1 means no cancel is planned.
int g_progress_cancel_at = -1;   // the step at which a test presses a progress window's Cancel
std::deque<std::string> g_save_answers;
std::deque<int> g_menu_answers;
std::vector<std::string> g_opened_pages;
std::deque<std::function<void(WindowHandle)>> g_modal_answers;
std::vector<TestPrompt> g_prompts;

// Leaves *value untouched when the queue is empty, which is how the default each caller sets
// beforehand survives as the answer. The result tells the two cases apart and ends up in
// TestPrompt::answered.
template <typename T>
bool take(std::deque<T>& queue, T* value) {
    if (queue.empty()) return false;
    *value = std::move(queue.front());
    queue.pop_front();
    return true;
}

// Keeps what the tool asked, with whether the mouse was still held by a window then: under a
// grab a real prompt would get no clicks.
void record(TestPrompt prompt) {
    prompt.mouse_grabbed = test_mouse_grabbed();
    g_prompts.push_back(std::move(prompt));
}

}   // namespace

bool prompts_scripted() { return g_scripted; }

// Clears on switching off as well as on, so the log, the opened pages and test_unused_answers have
// to be read before this call.
void prompts_set_scripted(bool scripted) {
    g_scripted = scripted;
    g_box_answers.clear();
    g_open_answers.clear();
    g_save_answers.clear();
    g_modal_answers.clear();
    g_menu_answers.clear();
    g_opened_pages.clear();
    g_prompts.clear();
    g_progress_cancel_at = -1;
}

// Compares with >= because progress may jump over the chosen step: with 3 set, a value of 2 gives
// false, while 3 or 5 gives true, and it stays true for higher values.
bool prompts_progress_cancelled(int value) { return g_progress_cancel_at >= 0 && value >= g_progress_cancel_at; }

int prompts_message_box(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    TestPrompt prompt{TestPrompt::MessageBox, text, caption, kind, {}, false, false, {}};
    // Unanswered, each box takes what Escape would give it.
    int answer = kind == MESSAGE_BOX_OK ? ANSWER_OK : kind == MESSAGE_BOX_YES_NO ? ANSWER_NO : ANSWER_CANCEL;
    prompt.answered = take(g_box_answers, &answer);
    record(prompt);
    return answer;
}

// An empty list means cancelled. A test may also queue an empty list, which cancels too but is
// logged as answered.
std::vector<std::string> prompts_open_file(const FileDialogRequest& request) {
    TestPrompt prompt{TestPrompt::OpenFile, request.title, {}, MESSAGE_BOX_OK, request, false, false, {}};
    std::vector<std::string> paths;
    prompt.answered = take(g_open_answers, &paths);
    record(prompt);
    return paths;
}

std::string prompts_save_file(const FileDialogRequest& request) {
    TestPrompt prompt{TestPrompt::SaveFile, request.title, {}, MESSAGE_BOX_OK, request, false, false, {}};
    std::string path;
    prompt.answered = take(g_save_answers, &path);
    record(prompt);
    return path;
}

// 0 stands for a menu closed without a choice.
int prompts_popup_menu(const std::vector<MenuItem>& items) {
    TestPrompt prompt{TestPrompt::Menu, {}, {}, MESSAGE_BOX_OK, {}, false, false, {}};
    prompt.menu = items;
    int chosen = 0;
    prompt.answered = take(g_menu_answers, &chosen);
    record(prompt);
    return chosen;
}

// Kept in its own list, not in the prompt log, so test_clear_prompts leaves it alone.
bool prompts_open_page(const std::string& path) {
    g_opened_pages.push_back(path);
    return true;
}

// Only hands the script back; the prompt is logged before the caller can run it, so prompts the
// script itself raises come later in the log.
std::function<void(WindowHandle)> prompts_modal_dialog(int template_id) {
    TestPrompt prompt{TestPrompt::ModalDialog, std::to_string(template_id), {}, MESSAGE_BOX_OK, {}, false, false, {}};
    std::function<void(WindowHandle)> script;
    prompt.answered = take(g_modal_answers, &script);
    record(prompt);
    return script;
}

void test_answer_message_box(int answer) { g_box_answers.push_back(answer); }
void test_answer_open_file(std::vector<std::string> paths) { g_open_answers.push_back(std::move(paths)); }
void test_answer_save_file(std::string path) { g_save_answers.push_back(std::move(path)); }
void test_answer_modal_dialog(std::function<void(WindowHandle)> script) {
    g_modal_answers.push_back(std::move(script));
}
void test_answer_popup_menu(int id) { g_menu_answers.push_back(id); }
const std::vector<std::string>& test_opened_pages() { return g_opened_pages; }
void test_cancel_progress_at(int value) { g_progress_cancel_at = value; }
// Refers to the live log: a later prompt may reallocate it, so don't hold references to single
// entries across one.
const std::vector<TestPrompt>& test_prompts() { return g_prompts; }
void test_clear_prompts() { g_prompts.clear(); }
// Counts what is still queued over all five kinds; a planned progress cancel is not included.
int test_unused_answers() {
    return int(g_box_answers.size() + g_open_answers.size() + g_save_answers.size() + g_modal_answers.size() +
               g_menu_answers.size());
}
