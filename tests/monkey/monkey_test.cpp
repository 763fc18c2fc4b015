// The whole tool under random use: for each seed, thousands of events over every open window and
// dialog; every few hundred events the document must save, and what was saved must load and save
// again to the same bytes. A watchdog ends the run when one event takes minutes (a hang).
//   monkey_tests [--seeds=1,2,3] [--events=1000] [gtest options]
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "hotlink/connect_hotlink.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/connect_panels.h"
#include "tests/monkey/monkey.h"
#include "tests/monkey/monkey_oracles.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/project_bytes.h"
#include "zoom/connect_zoom.h"

namespace {

constexpr uint32_t EVENTS_BETWEEN_CHECKS = 250;
constexpr auto HANG_LIMIT = std::chrono::minutes(3);   // far above the slowest import under sanitizers

// Every window and modeless dialog of the tool, as the monkey names them.
// Every window and dialog of the tool; modal dialogs by their template. Each must be reached by
// the seeds of a run together: a kind no seed reaches is one the monkey does not try.
constexpr const char* WINDOWS_TO_REACH[] = {"main",
                                            "hotlink-editor",
                                            "zoom-editor",
                                            "animation-options",
                                            "image-effects",
                                            "file-options",
                                            "transition",
                                            "hotlink-properties",
                                            "dialog 128" /* Add/Create Animation Frames */,
                                            "dialog 129" /* Enter Zoom Frames */,
                                            "dialog 130" /* Set Zoom Image Sizes */};
std::map<std::string, uint32_t> g_reached;   // over the seeds run so far

std::vector<uint32_t> g_seeds = {1, 2, 3};
uint32_t g_events = 1000;

// Aborts the process when the event counter stops moving: a test cannot fail a hang any other way.
class Watchdog {
public:
    explicit Watchdog(const std::atomic<uint64_t>& heartbeat)
        : thread_([this, &heartbeat] {
              uint64_t last = heartbeat.load();
              auto since = std::chrono::steady_clock::now();
              while (!stop_.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  if (heartbeat.load() != last) {
                      last = heartbeat.load();
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since > HANG_LIMIT) {
                      std::fprintf(stderr, "monkey: no event finished for minutes (event %llu): a hang\n",
                                   static_cast<unsigned long long>(last));
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class MonkeyTest : public ShellTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MonkeyTest, TheToolSurvivesRandomUseAndItsProjectAlwaysSaves) {
    start("", [] {
        ToolOperations ops;
        connect_panels(ops);
        connect_hotlink(ops);
        connect_zoom(ops);
        return ops;
    }());
    test_use_manual_clock(0);
    const std::filesystem::path files = folder() / "files";
    std::filesystem::create_directories(files);
    Monkey monkey(app(), GetParam(), make_monkey_files(files));

    std::atomic<uint64_t> heartbeat{0};
    Watchdog watchdog(heartbeat);
    MonkeyOracles oracles(app());
    monkey.before_dialog_action([&] { oracles.note_shown_fields(); });
    for (uint32_t event = 1; event <= g_events; ++event) {
        oracles.before_event();
        monkey.step();
        heartbeat = event;
        for (const std::string& broken : oracles.after_event(monkey.aimed_at()))
            ADD_FAILURE() << "seed " << GetParam() << ", event " << event << ": " << broken << "; the last events:\n"
                          << monkey.recent_events();
        if (HasFailure()) return;
        if (event % EVENTS_BETWEEN_CHECKS == 0 || event == g_events) {
            SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", after event " + std::to_string(event) +
                         "; the last events:\n" + monkey.recent_events());
            expect_save_load_save(app()->document.get());
            if (HasFailure()) return;
        }
    }
    std::printf("seed %u, %u events:%s; %d frames at the end\n", GetParam(), g_events, monkey.summary().c_str(),
                frame_total(app()->document.get(), MEDIA_ANIMATION));
    for (const char* window : WINDOWS_TO_REACH) g_reached[window] += monkey.events_in(window);
    if (GetParam() != g_seeds.back()) return;
    for (const char* window : WINDOWS_TO_REACH) EXPECT_GT(g_reached[window], 0u) << "no seed reached " << window;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(g_seeds));

std::vector<uint32_t> parse_seeds(const std::string& list) {
    std::vector<uint32_t> seeds;
    for (size_t at = 0; at < list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        seeds.push_back(uint32_t(std::stoul(list.substr(at, comma - at))));
        at = comma + 1;
    }
    return seeds;
}

}   // namespace

int main(int argc, char** argv) {
    // The seeds and the event count are read before the parameterised suite is expanded.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--seeds=", 0) == 0) g_seeds = parse_seeds(arg.substr(8));
        if (arg.rfind("--events=", 0) == 0) g_events = uint32_t(std::stoul(arg.substr(9)));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
