/*
 * Builds the stock of files that the monkey's file dialogs and drops draw from. make_monkey_files
 * copies test data and corpus files into one folder through copy_all, adds generated JPEGs, pipes,
 * a directory and missing names, and gathers the paths in lists. Some paths stand in both the open
 * and the save list, so a save may replace what a later open reads.
 */
#include "tests/monkey/monkey_files.h"

#include <sys/stat.h>

#include "tests/panels/test_images.h"

namespace fs = std::filesystem;

namespace {

// Copies every file of `from` whose extension is `extension` into `to`, returning the copies.
std::vector<std::string> copy_all(const fs::path& from, const std::string& extension, const fs::path& to) {
    // The scan stays in the folder itself, and the extension must match in case too, so a .JPG is
    // passed over when .jpg is asked for. A file jpeg_regressions/a.jpg is copied as
    // jpeg_regressions_a.jpg.
    std::vector<std::string> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        // Folders hold files of one name (expected.txt, seeds): prefix the folder to keep each.
        const fs::path copy = to / (from.filename().string() + "_" + entry.path().filename().string());
        // Without overwrite_existing, copying onto a name already there would throw.
        fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
        copies.push_back(copy.string());
    }
    return copies;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}   // namespace

MonkeyFiles make_monkey_files(const fs::path& folder) {
    const fs::path data = VARNELIO_TEST_DATA, corpus = VARNELIO_FUZZ_CORPUS;
    MonkeyFiles files;
    append(files.to_open, copy_all(data, ".gif", folder));
    append(files.to_open, copy_all(data / "gif_regressions", ".gif", folder));
    append(files.to_open, copy_all(data / "jpeg_regressions", ".jpg", folder));
    append(files.to_open, copy_all(corpus / "jpeg", ".jpg", folder));
    append(files.to_open, copy_all(corpus / "project_load", ".zpk", folder));
    append(files.to_open, copy_all(data / "project_regressions", ".zpk", folder));
    files.to_open.push_back(write_jpeg((folder / "red.jpg").string(), 64, 48, 200, 30, 30));
    files.to_open.push_back(write_jpeg((folder / "wide.JPG").string(), 320, 40, 30, 30, 200));
    files.zoom_picture = write_jpeg((folder / "view.jpg").string(), 400, 300, 30, 160, 60);
    files.to_open.push_back(files.zoom_picture);

    // Opening a FIFO for reading would wait for a writer forever.
    for (const char* name : {"pipe.jpg", "pipe.zpk"}) {
        mkfifo((folder / name).c_str(), 0600);
        files.to_open.push_back((folder / name).string());
    }
    fs::create_directory(folder / "folder.gif");
    files.to_open.push_back((folder / "folder.gif").string());
    // Nothing here creates these two, so opening them meets a missing file.
    files.to_open.push_back((folder / "gone.jpg").string());
    files.to_open.push_back((folder / "gone.zpk").string());

    // The parent folder of x.zpk is not created here, while red.jpg, pipe.jpg and folder.gif are
    // already there as a file, a pipe and a directory.
    files.to_save = {(folder / "saved.zpk").string(),         (folder / "saved.htm").string(),
                     (folder / "second.zpk").string(),        (folder / "folder.gif").string(),
                     (folder / "missing" / "x.zpk").string(), (folder / "red.jpg").string(),
                     (folder / "pipe.jpg").string()};
    return files;
}
