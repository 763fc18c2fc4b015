/*
 * Checks how a published page refers to the applet class and to the project.
 * common_directory_prefix finds how much of two paths is shared folder, and relative_references
 * turns the three paths in a PublishRun into code_base and project_ref. The cases are plain path
 * strings for which no files are created. They fix the rules the results rest on: whole folder
 * names, either slash, and case that counts.
 */
#include <gtest/gtest.h>

#include "publish/relative_references.h"

namespace {

struct PrefixCase {
    const char* name;
    const char* a;
    const char* b;
    // A length in characters, including the last shared separator; 0 means the paths share no
    // folder.
    size_t expected;
};

void PrintTo(const PrefixCase& c, std::ostream* out) { *out << c.name; }

class CommonDirectoryPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(CommonDirectoryPrefix, EndsAfterTheLastSharedSeparator) {
    const PrefixCase& c = GetParam();
    std::string_view a = c.a, b = c.b;
    // Each limit is the length of the folder part with its separator, 9 for "/w/pages/VN.class",
    // which keeps file names out of the comparison. Without a separator npos + 1 wraps to 0, so
    // the limit is empty.
    size_t a_limit = a.find_last_of("/\\") + 1, b_limit = b.find_last_of("/\\") + 1;
    EXPECT_EQ(common_directory_prefix(a, b, a_limit, b_limit), c.expected);
}

// SharedBeginningIsNoFolder shows why the result goes back to a separator: "/w/a/" and "/w/ab/"
// agree for 4 characters, but the last separator they share ends at 3.
INSTANTIATE_TEST_SUITE_P(Paths, CommonDirectoryPrefix,
                         testing::Values(PrefixCase{"SameFolder", "/w/pages/VN.class", "/w/pages/demo.htm", 9},
                                         PrefixCase{"SiblingFolders", "/w/classes/VN.class", "/w/pages/demo.zpk", 3},
                                         // a/ is not a folder of ab/: only whole components before a separator count.
                                         PrefixCase{"SharedBeginningIsNoFolder", "/w/a/VN.class", "/w/ab/demo.zpk", 3},
                                         PrefixCase{"SlashAndBackslashMatch", "/w\\pages/VN.class",
                                                    "/w/pages\\demo.htm", 9},
                                         PrefixCase{"CaseCounts", "/w/Pages/VN.class", "/w/pages/demo.htm", 3},
                                         PrefixCase{"OnlyTheRoot", "/opt/VN.class", "/home/demo.htm", 1},
                                         PrefixCase{"NothingShared", "lib/VN.class", "/w/demo.htm", 0},
                                         PrefixCase{"DeeperFolders", "/w/x/y/VN.class", "/w/x/z/demo.htm", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReferenceCase {
    const char* name;
    const char* class_path;   // empty: the class was not found
    const char* project_path;
    const char* html_path;
    const char* project_ref;
    const char* code_base;
    // ClassBesidePage goes in with the class found and comes out false, with code_base ".": a
    // class in the page's own folder needs no attribute.
    bool class_found;   // after the references: false means no code base attribute
};

void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name; }

class RelativeReferences : public testing::TestWithParam<ReferenceCase> {};

TEST_P(RelativeReferences, PointFromThePageToTheClassAndFromTheClassToTheProject) {
    const ReferenceCase& c = GetParam();
    PublishRun run;
    run.class_path = c.class_path;
    // Set from the path before the call because relative_references works on the run in place and
    // may clear it. The expectation below is about the value afterwards.
    run.class_found = !run.class_path.empty();
    run.project_path = c.project_path;
    run.html_path = c.html_path;
    relative_references(run);
    EXPECT_EQ(run.project_ref, c.project_ref);
    EXPECT_EQ(run.code_base, c.code_base);
    EXPECT_EQ(run.class_found, c.class_found);
}

// In ClassTwoLevelsAway the page folder /w/site/pages/ and the class folder /w/lib/java/ share
// "/w/". Two page folders remain, so code_base is "../.." followed by "lib/java", without a
// closing slash. project_ref starts at the class instead: two steps up from lib/java, then
// site/data/demo.zpk. Where the class lies above the page, as in ClassInTheRoot, code_base is made
// of steps up alone.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RelativeReferences,
    testing::Values(ReferenceCase{"PagesAndClassesSiblings", "/w/classes/VN.class", "/w/pages/demo.zpk",
                                  "/w/pages/demo.htm", "../pages/demo.zpk", "../classes", true},
                    ReferenceCase{"ClassBesidePage", "/w/pages/VN.class", "/w/pages/demo.zpk", "/w/pages/demo.htm",
                                  "demo.zpk", ".", false},
                    ReferenceCase{"NotFound", "", "/w/pages/demo.zpk", "/w/pages/demo.htm", "", "", false},
                    ReferenceCase{"SharedBeginningIsNoFolder", "/w/a/VN.class", "/w/ab/demo.zpk", "/w/ab/demo.htm",
                                  "../ab/demo.zpk", "../a", true},
                    ReferenceCase{"MixedSeparators", "/w\\classes/VN.class", "/w/pages\\demo.zpk", "/w\\pages/demo.htm",
                                  "../pages/demo.zpk", "../classes", true},
                    ReferenceCase{"CaseKept", "/W/Classes/VN.class", "/W/Site/Demo.zpk", "/W/Site/Demo.htm",
                                  "../Site/Demo.zpk", "../Classes", true},
                    // Folders that differ only in case are different folders here.
                    ReferenceCase{"CaseDiffers", "/w/Pages/VN.class", "/w/pages/demo.zpk", "/w/pages/demo.htm",
                                  "../pages/demo.zpk", "../Pages", true},
                    ReferenceCase{"ClassTwoLevelsAway", "/w/lib/java/VN.class", "/w/site/data/demo.zpk",
                                  "/w/site/pages/index.htm", "../../site/data/demo.zpk", "../../lib/java", true},
                    ReferenceCase{"ClassAbovePage", "/w/VN.class", "/w/site/data/demo.zpk", "/w/site/index.htm",
                                  "site/data/demo.zpk", "..", true},
                    ReferenceCase{"ClassBelowPage", "/w/site/classes/VN.class", "/w/site/demo.zpk", "/w/site/index.htm",
                                  "../demo.zpk", "classes", true},
                    ReferenceCase{"ClassInTheRoot", "/VN.class", "/home/ann/demo.zpk", "/home/ann/demo.htm",
                                  "home/ann/demo.zpk", "../..", true}),
    [](const auto& info) { return std::string(info.param.name); });

}   // namespace
