/*
 * Checks the text of a published applet page and the writing of that page to disk. The page_text
 * tests fill a PublishRun by hand, need no project on disk and look for exact markup with CR LF
 * line ends. The PublishFiles tests go the longer way: they lay out folders, let publish_begin and
 * publish_set_project fill the run from the environment, call publish_page and read the disk back.
 * Both ways are compared with the same stored page, which ties the hand-filled run to the one the
 * path code produces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/document.h"
#include "model/file_read.h"
#include "model/project_file.h"
#include "model/status.h"
#include "publish/page.h"
#include "publish/paths.h"
#include "tests/support/fixture_files.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The run of a page in pages/ whose applet lies in the sibling folder classes/.
PublishRun siblings_run() {
    // The two references start from different folders: code_base leads from the page to the class,
    // project_ref from the class to the project. That is why project_ref climbs out of classes/
    // and back into pages/ although page and project lie side by side.
    PublishRun run;
    run.project_file_name = "demo.zpk";
    run.class_found = true;
    run.code_base = "../classes";
    run.project_ref = "../pages/demo.zpk";
    return run;
}

TEST(PageText, MatchesTheExpectedPageByteForByte) {
    auto doc = document_new();
    // Spacing and line ends count here, so a change to the page's wording needs the stored file
    // changed with it. The PublishFiles test of the siblings layout reads that same file.
    EXPECT_EQ(page_text(*doc, siblings_run()),
              read_fixture_text(fs::path(VARNELIO_TEST_DATA) / "published_page_siblings.htm"));
}

TEST(PageText, TipsBoxClosesAtOneColumn) {
    auto doc = document_new();
    std::istringstream page(page_text(*doc, siblings_run()));
    int box_lines = 0;
    for (std::string line; std::getline(page, line);) {
        // getline cuts at LF and leaves the CR in place. This must be an ASSERT, because pop_back
        // on an empty string is undefined.
        ASSERT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
        line.pop_back();
        // With a start of 0, rfind can match at index 0 and nowhere else, which makes this a
        // prefix test.
        if (line.rfind("<!--|", 0) != 0) continue;
        ++box_lines;
        // The thumbnail example holds a tab, which shows wider: its box closes two columns earlier.
        bool has_tab = line.find('\t') != std::string::npos;
        EXPECT_EQ(line.size(), has_tab ? 88u : 90u) << line;
        EXPECT_EQ(line.rfind("|-->"), line.size() - 4) << line;
        if (line.find("URL\" VALUE") != std::string::npos) {
            EXPECT_NE(line.find(EXAMPLE_WEB_ADDRESS), std::string::npos) << line;
        }
    }
    // Without this count the test would pass on a page that has no box, since the width checks
    // would never run.
    EXPECT_EQ(box_lines, 17);
}

struct PageCase {
    // Becomes part of the test's name, so GoogleTest needs it unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    const char* title;   // nullptr: the document has no title
    PublishRun run;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. Failures then show the case name instead of raw bytes.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

// The file name stays fixed because the page falls back to it when project_ref is empty:
// ClassNotFound passes "" and still expects value="demo.zpk".
PublishRun run_with(bool class_found, const char* code_base, const char* project_ref) {
    PublishRun run;
    run.project_file_name = "demo.zpk";
    run.class_found = class_found;
    run.code_base = code_base;
    run.project_ref = project_ref;
    return run;
}

class PageVariants : public testing::TestWithParam<PageCase> {};

TEST_P(PageVariants, Hold) {
    const PageCase& c = GetParam();
    auto doc = document_new();
    info_set_texts(doc.get(), c.title, nullptr, nullptr, nullptr);
    std::string page = page_text(*doc, c.run);
    for (const char* text : c.present) EXPECT_NE(page.find(text), std::string::npos) << "missing: " << text;
    for (const char* text : c.absent) EXPECT_EQ(page.find(text), std::string::npos) << "unexpected: " << text;
}

// class_found is false in two cases with different output. With empty references the page carries
// a CODEBASE remark, while with code_base "." it does not mention CODEBASE at all. The remark is
// also why ClassNotFound forbids the word with two leading spaces: that form matches the attribute
// and not the remark.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageVariants,
    testing::Values(
        PageCase{"DefaultTitle", "untitled", siblings_run(), {"<head>\r\n<TITLE>untitled</TITLE>\r\n</head>"}, {}},
        PageCase{"NoTitle", nullptr, siblings_run(), {"<head>\r\n</head>"}, {"TITLE"}},
        PageCase{"TitleWithMarkupEscaped",
                 "A <b>\"R&D\"</b>",
                 siblings_run(),
                 {"<TITLE>A &lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;</TITLE>\r\n"},
                 {"<b>"}},
        PageCase{"ClassNotFound",
                 "untitled",
                 run_with(false, "", ""),
                 {"<!-- CODEBASE=\"directory containing VN.class (as found in CLASSPATH)\" -->\r\n<APPLET\r\n  CODE=",
                  "value=\"demo.zpk\">"},
                 {"  CODEBASE="}},
        PageCase{"ClassBesidePage",
                 "untitled",
                 run_with(false, ".", "demo.zpk"),
                 {"<APPLET\r\n  CODE=\"VN.class\" \r\n", "value=\"demo.zpk\">"},
                 {"CODEBASE"}},
        PageCase{"FolderNamesEscaped",
                 "untitled",
                 run_with(true, "../a\"b&c", "../x<y>/demo.zpk"),
                 {"  CODEBASE=\"../a&quot;b&amp;c\"\r\n", "value=\"../x&lt;y&gt;/demo.zpk\">"},
                 {"x<y>"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageText, CarriesTheAppletSize) {
    auto doc = document_new();
    // 65535 is the largest unsigned 16-bit value; read as a signed 16-bit number it would print as
    // -1.
    info_set_applet_size(doc.get(), 400, 65535);
    std::string page = page_text(*doc, siblings_run());
    EXPECT_NE(page.find("  WIDTH=400\r\n  HEIGHT=65535>\r\n"), std::string::npos);
}

struct PageNameCase {
    const char* project;
    const char* page;
};

void PrintTo(const PageNameCase& c, std::ostream* out) { *out << c.project; }

class DefaultPageName : public testing::TestWithParam<PageNameCase> {};

// The extension goes whatever its case, and the new one is lower case: Demo.ZPK gives Demo.htm. A
// name without an extension gets .htm appended.
TEST_P(DefaultPageName, ReplacesTheExtension) { EXPECT_EQ(default_page_name(GetParam().project), GetParam().page); }

INSTANTIATE_TEST_SUITE_P(Names, DefaultPageName,
                         testing::Values(PageNameCase{"/w/pages/demo.zpk", "/w/pages/demo.htm"},
                                         PageNameCase{"/w/pages/Demo.ZPK", "/w/pages/Demo.htm"},
                                         PageNameCase{"/w/v1.2/demo",
                                                      "/w/v1.2/demo.htm"},   // a dot in a folder is no extension
                                         PageNameCase{"demo.zpk", "demo.htm"}));

class PublishFiles : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "w/pages");
        fs::create_directories(root / "w/classes");
        std::ofstream(root / "w/classes/VN.class") << "class";
        env.current_dir = (root / "w/pages").string();
        // Relative to current_dir, so it leads from w/pages to w/classes, where VN.class was just
        // written.
        env.class_path_variable = "../classes";
    }
    // Counts the direct entries, folders included, without going into them.
    size_t files_in(const fs::path& dir) { return std::distance(fs::directory_iterator(dir), {}); }

    ScratchFolder root;
    PublishEnvironment env;
};

TEST_F(PublishFiles, RelativePathsGiveThePageOfTheSiblingsLayout) {
    auto doc = document_new();
    // The project has to be on disk before publishing, which reads its bytes back for the player's
    // data script.
    ASSERT_EQ(project_save(doc.get(), (root / "w/pages/demo.zpk").c_str()), STATUS_OK);
    PublishRun run;
    publish_begin(run, env);
    publish_set_project(run, "demo.zpk", env);
    EXPECT_EQ(publish_page(doc.get(), run, "./demo.htm", env), STATUS_OK);
    EXPECT_EQ(run.html_path, (root / "w/pages/demo.htm").string());
    EXPECT_EQ(read_fixture_text(root / "w/pages/demo.htm"),
              read_fixture_text(fs::path(VARNELIO_TEST_DATA) / "published_page_siblings.htm"));
}

TEST_F(PublishFiles, APageThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    auto doc = document_new();
    PublishRun run;
    publish_begin(run, env);
    publish_set_project(run, "demo.zpk", env);
    // A folder where the page should go cannot be replaced: the folder and its content stay.
    fs::create_directories(root / "w/pages/demo.htm");
    std::ofstream(root / "w/pages/demo.htm/kept") << "kept";
    EXPECT_EQ(publish_page(doc.get(), run, "demo.htm", env), STATUS_FILE_ERROR);
    EXPECT_EQ(read_fixture_text(root / "w/pages/demo.htm/kept"), "kept");
    // The one entry is the demo.htm folder itself. The count therefore also shows that the failed
    // page stopped the run before a data script or player page was written here.
    EXPECT_EQ(files_in(root / "w/pages"), 1u);   // no temporary file left
    EXPECT_EQ(publish_page(doc.get(), run, "missing/demo.htm", env), STATUS_FILE_ERROR);
    EXPECT_FALSE(fs::exists(root / "w/pages/missing"));
}

TEST_F(PublishFiles, APageNeverReplacesTheProjectFile) {
    auto doc = document_new();
    ASSERT_EQ(project_save(doc.get(), (root / "w/pages/demo.zpk").c_str()), STATUS_OK);
    std::string project_bytes = read_fixture_text(root / "w/pages/demo.zpk");
    PublishRun run;
    publish_begin(run, env);
    publish_set_project(run, "demo.zpk", env);
    // From w/pages this leads back to the project itself. The two paths differ as typed, so the
    // refusal has to rest on the resolved ones.
    EXPECT_EQ(publish_page(doc.get(), run, "../pages/demo.zpk", env), STATUS_FILE_ERROR);
    EXPECT_EQ(read_fixture_text(root / "w/pages/demo.zpk"), project_bytes);
}

TEST_F(PublishFiles, RefusesWithoutDocument) {
    PublishRun run;
    publish_set_project(run, "demo.zpk", env);
    // A null document has a status of its own, apart from the file errors, and is refused before a
    // page is created.
    EXPECT_EQ(publish_page(nullptr, run, "demo.htm", env), STATUS_MISSING);
    EXPECT_FALSE(fs::exists(root / "w/pages/demo.htm"));
}

}   // namespace
