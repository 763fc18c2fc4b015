// The preferences file: where it lives, what is read from it, and how a value is stored.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before setenv or unsetenv runs, because the
        // pointer from getenv may not survive a change to the environment.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts back what the constructor saw. Objects in one scope are destroyed in reverse order, so
    // nested overrides of the same variable unwind correctly.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals, which do.
    const char* name_;
    // No value means the variable was not set, in which case the destructor unsets it.
    std::optional<std::string> old_;
};

TEST(SettingsPath, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/tmp/conf", "/home/ann", "/tmp/conf/varnelio/settings"},
        {std::nullopt, "/home/ann", "/home/ann/.config/varnelio/settings"},
        {"", "/home/ann", "/home/ann/.config/varnelio/settings"},
        {"relative/conf", "/home/ann", "/home/ann/.config/varnelio/settings"},   // relative: ignored
        {std::nullopt, "relative", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Both overrides live for one pass of the loop, so each row starts from the environment
        // the process came with.
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(settings_path(), c.expected) << c.xdg.value_or("(unset)") << " / " << c.home.value_or("(unset)");
    }
}

TEST(SettingsParse, TakesWellFormedLinesAndSkipsTheRest) {
    // One byte over the limit is the smallest length that must be refused, for the value here and
    // for the key below.
    const std::string long_value(SETTINGS_MAX_VALUE_BYTES + 1, 'v');
    const std::string long_key(SETTINGS_MAX_KEY_BYTES + 1, 'k');
    const std::string text =
        "last_image_folder=/home/ann/Pictures/\n"
        "spaced=/a b/c d/\n"
        "equals=a=b\n"
        "empty=\n"
        "twice=first\n"
        "twice=second\n"
        "# a note\n"
        "no equals sign\n"
        "Upper=x\n"
        " lead=x\n"
        "=nokey\n"
        "crlf=x\r\n"
        "long=" +
        long_value + "\n" + long_key +
        "=x\n"
        "nul=a" +
        std::string(1, '\0') +
        "b\n"
        "last=no newline";
    // The split is at the first equals sign, so "equals=a=b" yields "a=b", and of two lines with
    // one key the later wins. Comparing the whole map also catches a bad line that slips in under
    // any key.
    const Settings expected = {{"last_image_folder", "/home/ann/Pictures/"},
                               {"spaced", "/a b/c d/"},
                               {"equals", "a=b"},
                               {"empty", ""},
                               {"twice", "second"},
                               {"last", "no newline"}};
    EXPECT_EQ(settings_parse(text), expected);
}

TEST(SettingsParse, ReadsNoFurtherThanTheLimitAndNeverHalfALine) {
    // Filler lines up to just below the limit, then a line that crosses it.
    std::string text;
    // A filler line is 2 + 98 + 1 = 101 bytes. The loop stops between 111 and 11 bytes short of
    // the limit, which leaves room for the next line but not for the one after it.
    const std::string filler = "k=" + std::string(98, 'x') + "\n";
    while (text.size() + filler.size() < SETTINGS_MAX_FILE_BYTES - 10) text += filler;
    // These 9 bytes end at least 2 bytes below the limit, so the line is read whole.
    text += "kept=yes\n";
    // This line is 110 bytes long and starts at most 102 bytes before the limit, so it ends at
    // least 8 bytes past it.
    text += "crossing=" + std::string(100, 'y') + "\n";
    text += "after=no\n";
    const Settings read = settings_parse(text);
    EXPECT_EQ(settings_get(read, "kept"), "yes");
    EXPECT_FALSE(read.contains("crossing")) << "cut short, a value would be another folder";
    EXPECT_FALSE(read.contains("after"));
}

TEST(SettingsParse, FormatReadsBackToTheSameValues) {
    const Settings values = {{"a", "/x/"}, {"b_2", "with = and # and spaces "}, {"c", ""}};
    EXPECT_EQ(settings_parse(settings_format(values)), values);
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the tests' folders apart, and the space in the path puts such
        // paths to use in every test. Removing the folder first clears what an aborted run left.
        root_ = fs::temp_directory_path() / (std::string("varnelio settings ") + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The config folder is only named here, not created, so a store has to make it.
        xdg_.emplace("XDG_CONFIG_HOME", (root_ / "config").string());
    }
    void TearDown() override {
        xdg_.reset();
        fs::remove_all(root_);
    }
    fs::path file() const { return root_ / "config" / "varnelio" / "settings"; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_;
    // Optional because the override can only be built once root_ is known, and so that a test can
    // end it early.
    std::optional<ScopedEnv> xdg_;
};

TEST_F(SettingsStore, MakesAPrivateFolderAndKeepsWhatOthersStored) {
    ASSERT_EQ(settings_store("last_image_folder", "/pictures/"), 0);
    EXPECT_EQ(read(file()), "last_image_folder=/pictures/\n");
    struct stat folder;
    ASSERT_EQ(stat(file().parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // Another running copy of the tool stored a key meanwhile: it stays.
    std::ofstream(file(), std::ios::app) << "last_project_folder=/projects/\n";
    // The second store has to read the file again and replace one key. Writing only its own key
    // would lose the line appended above.
    ASSERT_EQ(settings_store("last_image_folder", "/other pictures/"), 0);
    const Settings stored = settings_load();
    EXPECT_EQ(settings_get(stored, "last_image_folder"), "/other pictures/");
    EXPECT_EQ(settings_get(stored, "last_project_folder"), "/projects/");
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1) << "no temporary file left";
}

TEST_F(SettingsStore, RefusesWhatCannotBeReadBackAndWritesNothing) {
    EXPECT_EQ(settings_store("folder", "/a\nb=/c/"), 1) << "a newline would add another key";
    EXPECT_EQ(settings_store("Folder", "/a/"), 1);
    EXPECT_EQ(settings_store("folder", std::string(SETTINGS_MAX_VALUE_BYTES + 1, 'x')), 1);
    // The refusal comes before the folder is created, so a bad key or value leaves no trace on
    // disk.
    EXPECT_FALSE(fs::exists(file().parent_path()));
    // Ends the fixture's override early. TearDown resets the optional again, which does nothing
    // when it is empty.
    xdg_.reset();
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(settings_store("folder", "/a/"), 1) << "no configuration folder at all";
}

TEST_F(SettingsStore, AFailedReplaceLeavesNoTemporaryFile) {
    // A folder where the file belongs: the temporary file is written, the rename fails.
    fs::create_directories(file());
    // A failed write gives 5, which callers can tell from the 1 for input that was refused.
    EXPECT_EQ(settings_store("folder", "/a/"), 5);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1) << "the temporary file is removed";
}

TEST_F(SettingsStore, AFileInPlaceOfTheFolderFailsCleanly) {
    fs::create_directories(root_ / "config");
    // A plain file takes the name the settings folder needs, so the folder cannot be made.
    std::ofstream(root_ / "config" / "varnelio") << "not a folder";
    EXPECT_EQ(settings_store("folder", "/a/"), 5);
    EXPECT_TRUE(settings_load().empty());
}

}   // namespace
