#pragma once
// A careless user with a fixed seed: random clicks, double-clicks, drags, keys, wheel turns,
// scroll bar moves, typing and drops over every window and dialog the tool has open, and random
// answers to every prompt, file dialogs answered from a folder of good and damaged files.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "tests/monkey/monkey_files.h"

struct AppState;

class Monkey {
public:
    Monkey(AppState* app, uint32_t seed, MonkeyFiles files);
    // One event, with the answers the prompts it may raise will get.
    void step();
    // The dialog the last event was aimed at; null when it went to a window or nowhere.
    WindowHandle aimed_at() const { return aimed_at_; }
    // Runs before every click and key the monkey gives a dialog.
    void before_dialog_action(std::function<void()> hook) { before_dialog_action_ = std::move(hook); }
    // The last events, oldest first, for a failure report.
    std::string recent_events() const;
    // How many events of each kind ran and which windows they reached: a run that never reached a
    // window says so.
    std::string summary() const;
    // How many events found the window open, by its name in the summary ("main", "zoom-editor",
    // "file-options", ...); 0 for one never reached.
    uint32_t events_in(const std::string& window) const;

private:
    struct Target {
        WindowHandle window;
        int pane_index;   // -1 for a dialog
        int width, height;
    };
    std::vector<Target> targets();
    void count_and_clear_prompts();
    void queue_answers();
    void act_on_dialog(WindowHandle dialog);
    void act_on_window(const Target& target);
    void open_zoom_editor();
    void draw_hotlink();
    void open_transition_options();
    void set_tracks();
    bool click_command(uint32_t pane_index, uint32_t command_id);
    std::string random_text();
    std::vector<std::string> random_files();
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    void log(std::string event);

    AppState* app_;
    WindowHandle aimed_at_ = nullptr;
    bool ok_hotlink_editor_next_ = false;   // the hotlink trip left the editor open for its OK
    std::function<void()> before_dialog_action_;
    std::mt19937 random_;
    MonkeyFiles files_;
    std::deque<std::string> recent_;
    std::map<std::string, uint32_t> counts_;
    std::map<std::string, uint32_t> windows_seen_;   // events that found the window open; modal dialogs raised
};
