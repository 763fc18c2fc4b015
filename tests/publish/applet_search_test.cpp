#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "publish/applet_search.h"
#include "tests/support/fifo_probe.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct DataDirCase {
    const char* tool_path;
    const char* data_dir;
};

void PrintTo(const DataDirCase& c, std::ostream* out) { *out << '"' << c.tool_path << '"'; }

class DevelopmentDataDir : public testing::TestWithParam<DataDirCase> {};

TEST_P(DevelopmentDataDir, IsWorkVnDataBesideTheToolFolder) {
    EXPECT_EQ(development_data_dir(GetParam().tool_path), GetParam().data_dir);
}

INSTANTIATE_TEST_SUITE_P(ToolPaths, DevelopmentDataDir,
                         testing::Values(DataDirCase{"/opt/varnelio/bin/zpkmake", "/opt/varnelio/work/vn/data/"},
                                         DataDirCase{"/bin/zpk", "/work/vn/data/"},
                                         DataDirCase{"/zpk", "/"},   // a tool in the root: the root itself
                                         DataDirCase{"zpk", ""},     // no folder to start from
                                         DataDirCase{"", ""}));

// A folder tree (one per case and process: ctest runs cases in parallel) holding the places the search visits; each
// case puts the class file into some of them and expects the first in search order.
//   T/tool/bin/zpk          the tool (never created); its data folder is T/tool/work/vn/data/
//   T/cwd/                  the current folder
//   T/cp_empty/, T/cp/      the CLASSPATH folders, in this order (the first never holds the class)
//   T/project/sub/demo.zpk  the project
//   T/page/sub/demo.htm     the page
struct SearchCase {
    const char* name;
    std::vector<const char*> class_files;   // relative to T
    const char* expected;                   // relative to T, empty: not found
    bool class_path_set = true;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class FindAppletClass : public testing::TestWithParam<SearchCase> {
protected:
    void SetUp() override {
        for (const char* dir : {"tool/work/vn/data", "cwd", "cp_empty", "cp", "project/sub", "page/sub"})
            fs::create_directories(root / dir);
    }
    ScratchFolder root;
};

TEST_P(FindAppletClass, TakesTheFirstHitInSearchOrder) {
    const SearchCase& c = GetParam();
    for (const char* file : c.class_files) std::ofstream(root / file) << "class";

    PublishEnvironment env;
    env.tool_path = (root / "tool/bin/zpk").string();
    env.current_dir = (root / "cwd").string();
    // The second entry is relative: it is taken from the current folder.
    if (c.class_path_set) env.class_path_variable = (root / "cp_empty").string() + "::../cp";
    PublishRun run;
    publish_begin(run, env);
    publish_set_project(run, (root / "project/sub/demo.zpk").string(), env);
    run.html_path = (root / "page/sub/demo.htm").string();

    find_applet_class(run, env);
    if (*c.expected) {
        EXPECT_TRUE(run.class_found);
        EXPECT_EQ(run.class_path, (root / c.expected).string());
    } else {
        EXPECT_FALSE(run.class_found);
        EXPECT_EQ(run.class_path, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, FindAppletClass,
    testing::Values(
        SearchCase{
            "DataFolderSiblingFirst",
            {"tool/work/vn/VN.class", "cwd/VN.class", "cp/VN.class", "project/sub/VN.class", "page/sub/VN.class"},
            "tool/work/vn/VN.class"},
        // Only the folder above the data folder counts, not the data folder itself.
        SearchCase{"NotInsideTheDataFolder", {"tool/work/vn/data/VN.class", "page/sub/VN.class"}, "page/sub/VN.class"},
        SearchCase{
            "CurrentFolderBeforeClassPath", {"cwd/VN.class", "cp/VN.class", "project/sub/VN.class"}, "cwd/VN.class"},
        SearchCase{"ClassPathEntriesInOrder", {"cp/VN.class", "project/sub/VN.class"}, "cp/VN.class"},
        SearchCase{"ClassPathUnset", {"cp/VN.class", "page/VN.class"}, "page/VN.class", false},
        SearchCase{"ProjectFolderBeforeItsParents",
                   {"project/sub/VN.class", "project/VN.class", "page/sub/VN.class"},
                   "project/sub/VN.class"},
        SearchCase{"ProjectParentsBeforePageFolder", {"project/VN.class", "page/sub/VN.class"}, "project/VN.class"},
        SearchCase{"ThenThePageFolder", {"page/sub/VN.class", "page/VN.class"}, "page/sub/VN.class"},
        SearchCase{"ThenThePageParents", {"page/VN.class"}, "page/VN.class"}, SearchCase{"NowhereAtAll", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindAppletClassFiles, AFolderNamedLikeTheClassIsNoHit) {
    const ScratchFolder root;
    fs::create_directories(root / "cwd/VN.class");
    fs::create_directories(root / "page");
    std::ofstream(root / "VN.class") << "class";

    PublishEnvironment env;
    env.current_dir = (root / "cwd").string();
    PublishRun run;
    run.project_dir = (root / "page/").string();
    run.html_path = (root / "page/demo.htm").string();
    find_applet_class(run, env);
    EXPECT_EQ(run.class_path, (root / "VN.class").string());
}

TEST(FindAppletClassFiles, AFifoNamedLikeTheClassIsNoHitAndIsNotWaitedOn) {
    const ScratchFolder root;
    fs::create_directories(root / "cwd");
    ASSERT_EQ(::mkfifo((root / "cwd/VN.class").c_str(), 0600), 0);

    PublishEnvironment env;
    env.current_dir = (root / "cwd").string();
    PublishRun run;
    run.project_dir = (root / "page/").string();
    run.html_path = (root / "page/demo.htm").string();
    EXPECT_FALSE(waits_on_fifo((root / "cwd/VN.class").string(), [&] { find_applet_class(run, env); }));
    EXPECT_EQ(run.class_path, "");
}

}   // namespace
