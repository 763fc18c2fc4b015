/*
 * Builds the player page and the data scripts in memory from the saved project file, then puts
 * them on disk one by one. The project is read back as bytes, cut into parts and encoded, while
 * the page takes its texts and size from the Document. One reference string ties the two together:
 * it is the page's data-zpk attribute and the key under which the scripts store their data. The
 * PublishRun carries the paths in, and the list of written files and the failed path out.
 */
#include "publish/player_files.h"

#include <algorithm>
#include <vector>

#include "model/atomic_file.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/status.h"
#include "player/player_script.h"
#include "publish/paths.h"
#include "publish/relative_references.h"
#include "publish/text_escape.h"

namespace {

constexpr std::string_view PLAYER_PAGE_SUFFIX = "-player";
// The first data script is small so that the page from disk shows the first frames at once; each
// one after it twice the size, up to a size that keeps the number of files low.
constexpr size_t FIRST_DATA_PART = 256 << 10, LARGEST_DATA_PART = 8 << 20;

// Packs three bytes into a 24-bit group and reads it as four 6-bit digits. Missing bytes count as
// zero and their digits become "=": the bytes 4D 61 give "TWE=", and 4D alone gives "TQ==".
std::string base64(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        size_t left = bytes.size() - at;
        uint32_t group =
            uint32_t{bytes[at]} << 16 | (left > 1 ? uint32_t{bytes[at + 1]} << 8 : 0) | (left > 2 ? bytes[at + 2] : 0);
        out += digits[group >> 18];
        out += digits[group >> 12 & 63];
        out += left > 1 ? digits[group >> 6 & 63] : '=';
        out += left > 2 ? digits[group & 63] : '=';
    }
    return out;
}

// The script as the page holds it: nothing in it may end the script element early.
std::string inline_script(std::string_view script) {
    std::string out(script);
    // Inside a JavaScript string "<\/" still means "</", so the script's string values do not
    // change. The step of 3 moves past the replacement just made.
    for (size_t at = 0; (at = out.find("</", at)) != std::string::npos; at += 3) out.replace(at, 2, "<\\/");
    return out;
}

int write_file(PublishRun& run, const std::string& path, std::string_view text) {
    AtomicFile file;
    if (same_file(path, run.project_path) || same_file(path, run.html_path) || !atomic_file_open(file, path.c_str())) {
        run.failed_path = path;
        return STATUS_FILE_ERROR;
    }
    atomic_file_write(file, text.data(), text.size());
    if (!atomic_file_commit(file)) {
        run.failed_path = path;
        return STATUS_FILE_ERROR;
    }
    run.written.push_back(path);
    return STATUS_OK;
}

}   // namespace

std::string player_page_path(std::string_view html_path) {
    size_t name = file_name_start(html_path);
    size_t dot = html_path.rfind('.');
    // A dot before the file name belongs to a folder: "/a.b/demo" has its last dot at 2 and its
    // name at 5, so the suffix goes at the end.
    if (dot == std::string_view::npos || dot < name) dot = html_path.size();
    return std::string(html_path.substr(0, dot)) + std::string(PLAYER_PAGE_SUFFIX) + std::string(html_path.substr(dot));
}

std::string project_data_path(std::string_view project_path, size_t part) {
    return std::string(project_path) + (part ? "." + std::to_string(part) : "") + ".js";
}

// The characters are escaped in a single pass, so the "%" of an added escape is not escaped again:
// "100% a.zpk" becomes "100%25%20a.zpk". The percent sign itself must be encoded, or a browser
// would read it as the start of an escape.
std::string player_project_reference(std::string_view project_path, std::string_view page_path) {
    std::string relative =
        relative_path(page_path, file_name_start(page_path), project_path, file_name_start(project_path));
    std::string reference;
    for (char c : relative) {
        switch (c) {
        case '\\': reference += '/'; break;
        case ' ': reference += "%20"; break;
        case '#': reference += "%23"; break;
        case '%': reference += "%25"; break;
        case '?': reference += "%3F"; break;
        default: reference += c;
        }
    }
    return reference;
}

// Uses doc.info without a check, so the Document must have its file information. In publish_page
// this holds because page_write runs first and returns 4 without it. The texts go through
// markup_ascii as they enter the page; the script goes through inline_script instead, because
// character references are not decoded inside a script element.
std::string player_page_text(const Document& doc, std::string_view project_file_name, std::string_view reference,
                             std::string_view script) {
    const FileInfo& info = *doc.info;
    const std::string title = info_text(info, TEXT_TITLE), author = info_text(info, TEXT_AUTHOR);
    const std::string copyright = info_text(info, TEXT_COPYRIGHT), description = info_text(info, TEXT_DESCRIPTION);
    const AppletSize applet = info_applet_size(&doc);
    const unsigned width = applet.width, height = applet.height;

    std::string page = "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>" + markup_ascii(title.empty() ? std::string(project_file_name) : title) + "</title>\n";
    if (!author.empty()) page += "<meta name=\"author\" content=\"" + markup_ascii(author) + "\">\n";
    if (!description.empty()) page += "<meta name=\"description\" content=\"" + markup_ascii(description) + "\">\n";
    page += "<meta name=\"generator\" content=\"Qor Varnelio\">\n</head>\n<body>\n<figure>\n";
    page += "<div class=\"vn-player\" data-zpk=\"" + markup_ascii(reference) + "\"";
    // Note: a stored size of 0 (a first frame that could not be decoded) leaves the size to the player.
    if (width && height)
        page += " style=\"width:" + std::to_string(width) + "px;aspect-ratio:" + std::to_string(width) + "/" +
                std::to_string(height) + ";max-width:100%\"";
    page += "><noscript>This project plays in a browser with JavaScript turned on.</noscript></div>\n";
    std::string caption = copyright;
    if (!author.empty()) caption += (caption.empty() ? "" : " \xE2\x80\x94 ") + author;
    if (!caption.empty()) page += "<figcaption>" + markup_ascii(caption) + "</figcaption>\n";
    page += "</figure>\n<script>\n" + inline_script(script) + "</script>\n</body>\n</html>\n";
    return page;
}

std::vector<std::string> project_data_scripts(std::string_view reference, std::span<const uint8_t> project_bytes) {
    std::vector<std::span<const uint8_t>> parts;
    size_t at = 0, size = FIRST_DATA_PART;
    // The body runs once even for zero bytes, which gives the single empty part. A project of 1 MB
    // is cut into 256 KB, 512 KB and a last part of 256 KB, which is all that is left.
    do {
        parts.push_back(project_bytes.subspan(at, std::min(size, project_bytes.size() - at)));
        at += parts.back().size();
        size = std::min(size * 2, LARGEST_DATA_PART);
    } while (at < project_bytes.size());
    // The head holds the number of parts, so it can be built only after the cutting is done. It is
    // the same in all the scripts: they assign to the same key, and the part number shows in the
    // file name alone.
    const std::string head = "(window.VNPlayerData=window.VNPlayerData||{})[\"" + js_string_ascii(reference) +
                             "\"]={parts:" + std::to_string(parts.size()) +
                             ",bytes:" + std::to_string(project_bytes.size()) + ",data:\"";
    std::vector<std::string> scripts;
    // Each part is encoded separately with its own padding. The first full part has 262144 bytes,
    // one more than a multiple of 3, and so ends in "=="; the encoded texts cannot simply be
    // joined and decoded as one.
    for (auto part : parts) scripts.push_back(head + base64(part) + "\"};\n");
    return scripts;
}

// The data scripts go first and the page last, so a script that fails stops the run before the
// player page is touched. Files committed before the failure stay on disk and in run.written.
int player_files_write(const Document& doc, PublishRun& run) {
    std::vector<uint8_t> project;
    if (read_whole_file(run.project_path.c_str(), project) != STATUS_OK) {
        run.failed_path = run.project_path;
        return STATUS_FILE_ERROR;
    }
    const std::string page_path = player_page_path(run.html_path);
    const std::string reference = player_project_reference(run.project_path, page_path);
    const std::vector<std::string> scripts = project_data_scripts(reference, project);
    for (size_t part = 0; part < scripts.size(); part++)
        if (int status = write_file(run, project_data_path(run.project_path, part), scripts[part])) return status;
    return write_file(run, page_path, player_page_text(doc, run.project_file_name, reference, player_script()));
}
