/*
 * Checks what publishing adds for the script player: the player page, the scripts that carry the
 * project's bytes as base64, and the names and references that join them. The upper tests call the
 * text and path functions directly with literal results. The PlayerPublish tests run publish_page
 * in a scratch folder and decode the scripts with a decoder kept here, so an encoder error cannot
 * cancel itself out. The link to keep intact is the reference: the player page's data-zpk and the
 * key in each data script must be the same string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "model/project_file.h"
#include "model/status.h"
#include "player/player_script.h"
#include "publish/page.h"
#include "publish/player_files.h"
#include "publish/text_escape.h"
#include "tests/support/fixture_files.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Standard base64 with '=' padding, written apart from the publisher's encoder; nullopt for a
// character outside the alphabet.
std::optional<std::vector<uint8_t>> base64_decoded(std::string_view text) {
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    // Works as a shift register: each character adds 6 bits at the low end, and a byte is taken
    // once 8 or more are held. For "TWE=", T (19) and W (22) give 1238 with 12 bits held; 1238 >>
    // 4 is 77, 'M', and 4 bits stay. E (4) makes 10 held and yields 97, 'a'. Older bits remain
    // above, and the cast to uint8_t cuts them off.
    uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        // Padding ends the data; the 2 or 4 bits still held are filler and are dropped.
        if (c == '=') break;
        const size_t value = ALPHABET.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | uint32_t(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(uint8_t(bits >> held));
        }
    }
    return bytes;
}

// The bytes one data script carries, read as a browser would run it: the assignment under the
// reference, its part count and total size, and the base64 text. Empty when the script is not so.
std::vector<uint8_t> decoded_data_script(const std::string& script, size_t parts, size_t bytes) {
    // Both numbers describe the whole project, not this one script, so the scripts of a split
    // project share the same head.
    const std::string head =
        "(window.VNPlayerData=window.VNPlayerData||{})[\"data/Demo.zpk\"]={parts:" + std::to_string(parts) +
        ",bytes:" + std::to_string(bytes) + ",data:\"";
    const std::string tail = "\"};\n";
    EXPECT_TRUE(script.starts_with(head) && script.ends_with(tail)) << script.substr(0, 200);
    // EXPECT only records the failure, and ASSERT is not possible in a function that returns a
    // value. Without this return, substr would throw on a script shorter than the head.
    if (!script.starts_with(head) || !script.ends_with(tail)) return {};
    return base64_decoded(script.substr(head.size(), script.size() - head.size() - tail.size()))
        .value_or(std::vector<uint8_t>{});
}

TEST(TextEscape, WritesEveryCharacterOutsideAsciiAsANumber) {
    struct Case {
        const char* text;
        const char* markup;
        const char* js;
    };
    const Case cases[] = {
        {"plain <b>\"R&D\"</b>", "plain &lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;",
         "plain \\u003Cb>\\\"R&D\\\"\\u003C/b>"},
        {"Caf\xC3\xA9", "Caf&#233;", "Caf\\u00E9"},   // UTF-8
        {"\xE2\x82\xAC 5", "&#8364; 5", "\\u20AC 5"},
        {"\xF0\x9F\x98\x80", "&#128512;", "\\uD83D\\uDE00"},   // beyond the first 65536
        {"Caf\xE9", "Caf&#233;", "Caf\\u00E9"},                // Windows-1252
        {"\x80\x9F", "&#8364;&#376;", "\\u20AC\\u0178"},
        {"\xC3(", "&#195;(", "\\u00C3("},                 // broken UTF-8 is read as 1252
        {"\xC0\xAF", "&#192;&#175;", "\\u00C0\\u00AF"},   // overlong form is not UTF-8
        {"a\\b\tc", "a\\b\tc", "a\\\\b\\u0009c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markup_ascii(c.text), c.markup) << c.text;
        EXPECT_EQ(js_string_ascii(c.text), c.js) << c.text;
    }
}

TEST(PageText, NonAsciiTitleAndPathsAsNumericReferences) {
    auto doc = document_new();
    info_set_texts(doc.get(), "Caf\xC3\xA9 \xE2\x80\x94 Men\xC3\xBC", nullptr, nullptr, nullptr);
    PublishRun run;
    run.project_file_name = "m\xC3\xA9nu.zpk";
    run.class_found = true;
    run.code_base = "../cl\xC3\xA4sses";
    run.project_ref = "../p\xC3\xA4ges/m\xC3\xA9nu.zpk";
    std::string page = page_text(*doc, run);
    EXPECT_NE(page.find("<TITLE>Caf&#233; &#8212; Men&#252;</TITLE>\r\n"), std::string::npos);
    EXPECT_NE(page.find("  CODEBASE=\"../cl&#228;sses\"\r\n"), std::string::npos);
    EXPECT_NE(page.find("value=\"../p&#228;ges/m&#233;nu.zpk\">"), std::string::npos);
    // char may be signed, and a byte such as 0xE9 would then be negative and pass the comparison;
    // the cast prevents that.
    for (char c : page) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

TEST(PlayerFiles, Names) {
    const std::pair<const char*, const char*> pages[] = {
        {"/w/pages/demo.htm", "/w/pages/demo-player.htm"},
        {"/w/pages/index.html", "/w/pages/index-player.html"},
        {"/w/v1.2/page", "/w/v1.2/page-player"},   // a dot in a folder is no extension
        {"/w/a.b.htm", "/w/a.b-player.htm"},
    };
    for (auto [page, player] : pages) EXPECT_EQ(player_page_path(page), player);
    // The first script has no number, with or without an explicit index 0, so a project that fits
    // in one script has just the plain .js name. Later scripts carry their index.
    EXPECT_EQ(project_data_path("/w/Demo.ZPK"), "/w/Demo.ZPK.js");
    EXPECT_EQ(project_data_path("/w/Demo.ZPK", 0), "/w/Demo.ZPK.js");
    EXPECT_EQ(project_data_path("/w/Demo.ZPK", 12), "/w/Demo.ZPK.12.js");
}

TEST(PlayerFiles, ReferenceIsRelativeToThePageWithCaseKept) {
    // References are percent-encoded because they are used as URLs: a bare '#' or '?' would end
    // the path there, and a bare '%' would start an escape.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/s/pages/Demo.ZPK", "/s/pages/demo-player.htm", "Demo.ZPK"},
        {"/s/Data/Demo.zpk", "/s/pages/demo-player.htm", "../Data/Demo.zpk"},
        {"/s/pages/sub/d.zpk", "/s/pages/demo-player.htm", "sub/d.zpk"},
        {"/s/pages/My Demo #1 50%?.zpk", "/s/pages/p.htm", "My%20Demo%20%231%2050%25%3F.zpk"},
        {"/s/ab/d.zpk", "/s/a/p.htm", "../ab/d.zpk"},   // folders sharing a beginning are not shared
    };
    for (auto [project, page, reference] : cases)
        EXPECT_EQ(player_project_reference(project, page), reference) << project;
}

TEST(PlayerFiles, DataScriptHoldsTheBytesInBase64UnderTheReference) {
    const uint8_t bytes[] = {'M', 'a', 'n', 'M', 'a', 0xFF};
    // The lengths cover the three padding cases: 3 bytes need none, 5 need one '=', and 1 needs
    // two. Byte 0xFF splits into 63 and 48, which gives "/w". An empty project still yields one
    // script with parts:1, and the quote in the first reference is escaped for JavaScript.
    const std::tuple<const char*, std::span<const uint8_t>, const char*> cases[] = {
        {"d\"x.zpk", std::span(bytes, 3), R"(["d\"x.zpk"]={parts:1,bytes:3,data:"TWFu"};)"},
        {"d.zpk", std::span(bytes, 5), R"(["d.zpk"]={parts:1,bytes:5,data:"TWFuTWE="};)"},
        {"d.zpk", std::span(bytes + 5, 1), R"(["d.zpk"]={parts:1,bytes:1,data:"/w=="};)"},
        {"d.zpk", {}, R"(["d.zpk"]={parts:1,bytes:0,data:""};)"},
    };
    for (auto [reference, part, text] : cases)
        EXPECT_EQ(project_data_scripts(reference, part),
                  std::vector<std::string>{"(window.VNPlayerData=window.VNPlayerData||{})" + std::string(text) + "\n"});
}

// The first part is small so that the first frames come at once; the parts after it double up
// to 8 MB and together hold every byte in order.
TEST(PlayerFiles, ALargeProjectIsSplitIntoDataScriptsThatGrow) {
    const std::vector<uint8_t> project(19 << 20, 0x5A);
    const std::vector<std::string> scripts = project_data_scripts("d.zpk", project);
    // The first six sizes add up to 16128 KB. The project has 19456 KB, so 3328 KB are left for
    // the seventh script.
    const size_t kb = 1024, sizes[] = {256 * kb, 512 * kb, 1024 * kb, 2048 * kb, 4096 * kb, 8192 * kb, 3328 * kb};
    ASSERT_EQ(scripts.size(), std::size(sizes));
    const std::string head = "(window.VNPlayerData=window.VNPlayerData||{})[\"d.zpk\"]={parts:7,bytes:19922944,data:\"";
    for (size_t part = 0; part < scripts.size(); part++) {
        EXPECT_EQ(scripts[part].substr(0, head.size()), head) << part;
        // Each script is padded on its own, hence the rounding up per part: 262144 bytes make
        // 87382 groups, or 349528 characters. The last 4 are the closing quote, brace, semicolon
        // and line feed.
        EXPECT_EQ(scripts[part].size(), head.size() + (sizes[part] + 2) / 3 * 4 + 4) << part;
    }
}

TEST(PlayerFiles, PageCarriesTextsSizeReferenceAndTheScript) {
    auto doc = document_new();
    info_set_texts(doc.get(), "Spin <&>", "Ann", "(c) 2026", "A turning cube");
    info_set_applet_size(doc.get(), 400, 300);
    // An HTML parser ends a script element at the first "</script", even inside a string literal.
    // The page therefore writes "<\/script>", which JavaScript reads as the same text. The
    // reference is already encoded, and its %20 must not be encoded again.
    std::string page = player_page_text(*doc, "demo.zpk", "sub/d%20x.zpk", "var a = '</script>';\n");
    const char* present[] = {"<!doctype html>\n",
                             "<meta charset=\"utf-8\">\n",
                             "<title>Spin &lt;&amp;&gt;</title>\n",
                             "<meta name=\"author\" content=\"Ann\">\n",
                             "<meta name=\"description\" content=\"A turning cube\">\n",
                             "<meta name=\"generator\" content=\"Qor Varnelio\">\n",
                             "<div class=\"vn-player\" data-zpk=\"sub/d%20x.zpk\" "
                             "style=\"width:400px;aspect-ratio:400/300;max-width:100%\">",
                             "<figcaption>(c) 2026 &#8212; Ann</figcaption>",
                             "<script>\nvar a = '<\\/script>';\n</script>\n</body>\n</html>\n"};
    for (const char* text : present) EXPECT_NE(page.find(text), std::string::npos) << text;

    info_set_texts(doc.get(), nullptr, nullptr, nullptr, nullptr);
    // One zero side is enough to leave the size out, although the height here is usable.
    info_set_applet_size(doc.get(), 0, 200);
    page = player_page_text(*doc, "demo.zpk", "demo.zpk", "");
    EXPECT_NE(page.find("<title>demo.zpk</title>"), std::string::npos);
    EXPECT_EQ(page.find("style="), std::string::npos);   // no usable size: the player takes the frame's
    EXPECT_EQ(page.find("<figcaption>"), std::string::npos);
}

TEST(PlayerFiles, TheEmbeddedScriptIsThePlayer) {
    std::string_view script = player_script();
    EXPECT_EQ(script.substr(0, 17), "/*! vnplayer.js 1");
    EXPECT_NE(script.find("VNPlayer"), std::string_view::npos);
    // The script is placed inline in the player page, where this sequence would end the element
    // early.
    EXPECT_EQ(script.find("</script"), std::string_view::npos);
}

class PlayerPublish : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "site/data");
        // Must be set before publish_begin and publish_set_project, which take env and turn
        // "data/Demo.zpk" into a path below this folder.
        env.current_dir = (root / "site").string();
        doc = document_new();
        EXPECT_EQ(project_save(doc.get(), (root / "site/data/Demo.zpk").c_str()), STATUS_OK);
        publish_begin(run, env);
        publish_set_project(run, "data/Demo.zpk", env);
    }
    size_t files_in(const fs::path& dir) { return std::distance(fs::directory_iterator(dir), {}); }

    ScratchFolder root;
    PublishEnvironment env;
    std::unique_ptr<Document> doc;
    PublishRun run;
};

TEST_F(PlayerPublish, WritesThePageThePlayerPageAndTheDataScript) {
    ASSERT_EQ(publish_page(doc.get(), run, "demo.htm", env), STATUS_OK);
    // The comparison includes the order: page, data script, player page. The script lies beside
    // the project in data/, while the player page lies beside the page.
    const std::vector<std::string> written = {(root / "site/demo.htm").string(),
                                              (root / "site/data/Demo.zpk.js").string(),
                                              (root / "site/demo-player.htm").string()};
    EXPECT_EQ(run.written, written);
    EXPECT_NE(read_fixture_text(root / "site/demo-player.htm").find("data-zpk=\"data/Demo.zpk\""), std::string::npos);
    // The data script, decoded here, gives back the project file's bytes under its reference.
    const std::vector<uint8_t> project = read_fixture_bytes(root / "site/data/Demo.zpk");
    EXPECT_EQ(decoded_data_script(read_fixture_text(root / "site/data/Demo.zpk.js"), 1, project.size()), project);
}

TEST_F(PlayerPublish, ALargeProjectGetsItsDataScriptsInOrderBesideIt) {
    // Replaces the file that SetUp saved while the document in memory stays as it was, so the
    // scripts can match only if publishing takes the bytes from disk. 300 KB is just over the
    // first part's 256 KB and leaves 44 KB for a second.
    const std::vector<uint8_t> project(300 << 10, 7);   // a project file's bytes as publishing reads them back
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before publish_page reads them.
    std::ofstream(root / "site/data/Demo.zpk", std::ios::binary)
        .write(reinterpret_cast<const char*>(project.data()), project.size());
    ASSERT_EQ(publish_page(doc.get(), run, "demo.htm", env), STATUS_OK);
    // Two scripts, each a piece of the bytes in order: 256 KB, then the rest.
    std::vector<uint8_t> joined =
        decoded_data_script(read_fixture_text(root / "site/data/Demo.zpk.js"), 2, project.size());
    EXPECT_EQ(joined.size(), 256u << 10);
    const std::vector<uint8_t> second =
        decoded_data_script(read_fixture_text(root / "site/data/Demo.zpk.1.js"), 2, project.size());
    joined.insert(joined.end(), second.begin(), second.end());
    EXPECT_EQ(joined, project);
    EXPECT_FALSE(std::filesystem::exists(root / "site/data/Demo.zpk.2.js"));
    // The page, two data scripts and the player page.
    EXPECT_EQ(run.written.size(), 4u);
}

TEST_F(PlayerPublish, WithoutThePlayerOnlyThePage) {
    run.with_player = false;
    ASSERT_EQ(publish_page(doc.get(), run, "demo.htm", env), STATUS_OK);
    EXPECT_EQ(run.written, std::vector<std::string>{(root / "site/demo.htm").string()});
    EXPECT_EQ(files_in(root / "site"), 2u);   // the page and the data folder
    EXPECT_EQ(files_in(root / "site/data"), 1u);
}

TEST_F(PlayerPublish, AFileThatCannotBeWrittenIsNamedAndLeavesNothingHalfWritten) {
    // A folder that is not empty stands where the player page should go, so the last of the three
    // writes fails after the earlier ones have succeeded.
    fs::create_directories(root / "site/demo-player.htm/kept");
    EXPECT_EQ(publish_page(doc.get(), run, "demo.htm", env), STATUS_FILE_ERROR);
    EXPECT_EQ(run.failed_path, (root / "site/demo-player.htm").string());
    EXPECT_TRUE(fs::is_directory(root / "site/demo-player.htm/kept"));
    EXPECT_EQ(files_in(root / "site"), 3u);   // page, data folder, the folder in the way: no temporary file
    // The project and its data script: files finished before the failure stay in place.
    EXPECT_EQ(files_in(root / "site/data"), 2u);

    // The folder still blocks the player page, yet the path reported now is the project's. Reading
    // the project therefore comes before writing the player page.
    fs::remove_all(root / "site/data/Demo.zpk");
    EXPECT_EQ(publish_page(doc.get(), run, "demo.htm", env), STATUS_FILE_ERROR);   // the project cannot be read back
    EXPECT_EQ(run.failed_path, (root / "site/data/Demo.zpk").string());
}

TEST_F(PlayerPublish, NeverReplacesTheProject) {
    // A project named like a player page: publishing "Demo.htm" in data/ would write Demo-player.htm,
    // and a project saved as that name must survive.
    publish_set_project(run, "data/Demo-player.htm", env);
    ASSERT_EQ(project_save(doc.get(), run.project_path.c_str()), STATUS_OK);
    std::string before = read_fixture_text(run.project_path);
    EXPECT_EQ(publish_page(doc.get(), run, "data/Demo.htm", env), STATUS_FILE_ERROR);
    EXPECT_EQ(read_fixture_text(run.project_path), before);
}

}   // namespace
