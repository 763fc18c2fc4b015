/*
 * Builds the HTML page that runs a project in a Java applet and writes it to the run's html_path.
 * page_text joins fixed markup, the document's title and applet size, and the class and project
 * locations already set in the PublishRun, then converts the line ends once. page_write passes
 * that finished text to an atomic file. No state survives a call, but doc.info must be set
 * beforehand, as it is dereferenced without a test.
 */
#include "publish/page.h"

#include "model/atomic_file.h"
#include "model/document.h"
#include "model/status.h"
#include "publish/paths.h"
#include "publish/text_escape.h"

namespace {

constexpr size_t TIPS_BOX_CLOSE_COLUMN = 86;   // where "|-->" begins on every line of the box
constexpr std::string_view TIPS_BOX_CLOSE = "|-->";

// The tips are split into three blocks because an example line built at run time goes after the
// first and after the second. Each escaped quote takes two places here but one in the page, so
// some closing bars look shifted: the cabbase line has 82 characters and four spaces, which
// reaches 86.
constexpr std::string_view TIPS_DOWNLOAD =
    "<!--| ----- Additional tips for using Varnelio ---------------------------------------|-->\n"
    "<!--| OPTIMIZING INITIAL DOWNLOAD                                                     |-->\n"
    "<!--| 1) VN3x.zip (uncompressed zip)      use for all but Internet Explorer 3         |-->\n"
    "<!--|                   syntax                 ARCHIVE=VN3x.zip                       |-->\n"
    "<!--| 2) VN.zip   (compressed zip)        use for all but Netscape Navigator 3        |-->\n"
    "<!--|                   syntax                 ARCHIVE=VN.zip                         |-->\n"
    "<!--| 3) VN.cab   (compressed MS cab)     use only on Internet Explorer 4 and higher  |-->\n"
    "<!--|                   syntax                 PARAM NAME=\"cabbase\" VALUE=\"VN.cab\"    |-->\n"
    "\n"
    "<!--| OPTIONAL APPLET PARAMETERS:                                                     |-->\n"
    "<!--| 1) Click-through URL; ### delimiter; _self (or _blank, _parent ..) target frame |-->\n"
    "<!--|      from thumbnail                                                             |-->\n";
constexpr std::string_view TIPS_FROM_ANIMATION =
    "<!--|      from animation                                                             |-->\n";
constexpr std::string_view TIPS_HOTLINKS =
    "\n"
    "<!--| 2) Show (hide) hotlink rectangles                                               |-->\n"
    "<!--|      PARAM NAME=\"ShowALink\" VALUE = \"y\"                                         |-->\n"
    "<!--|------ End-Additional tips for using Varnelio -----------------------------------|-->\n";

// One click-through example: `lead` then the parameter, padded so that the box closes at `column`.
std::string example_line(std::string_view lead, std::string_view parameter, size_t column) {
    std::string line = "<!--|";
    line += lead;
    line += "PARAM NAME=\"";
    line += parameter;
    line += "\" VALUE = \"";
    line += EXAMPLE_WEB_ADDRESS;
    line += "###_self\"";
    // The test also protects the unsigned subtraction: a line already past `column` gets no
    // padding and its box simply closes further right.
    if (line.size() < column) line.append(column - line.size(), ' ');
    line += TIPS_BOX_CLOSE;
    line += '\n';
    return line;
}

// Every line break becomes CR LF, as a text-mode write does on the platform the page was made for.
std::string with_crlf(std::string_view text) {
    std::string out;
    // The extra sixteenth is a guess at the number of line breaks, 100 for 1600 characters; more
    // breaks than that only make the string grow.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // A CR already in the text would be doubled, so the page is put together with plain '\n'
        // throughout.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}   // namespace

std::string page_text(const Document& doc, const PublishRun& run) {
    const FileInfo& info = *doc.info;
    std::string page = "<html>\n<head>\n";
    if (!info.texts[TEXT_TITLE].empty()) page += "<TITLE>" + markup_ascii(info_text(info, TEXT_TITLE)) + "</TITLE>\n";
    page += "</head>\n\n<body>\n";
    page += "\n<br>\nQor Varnelio\n";
    page += "<br><br><br>\n\n";
    page += "<!--applet starts here----------------------------- -->\n";
    // This note stands before the tag because an HTML comment cannot sit inside one. It depends on
    // code_base being empty, while the attribute below depends on class_found.
    if (run.code_base.empty())
        page += "<!-- CODEBASE=\"directory containing " + std::string(APPLET_CLASS_NAME) +
                " (as found in CLASSPATH)\" -->\n";
    page += "<APPLET\n";
    if (run.class_found) page += "  CODEBASE=\"" + markup_ascii(run.code_base) + "\"\n";
    page += "  CODE=\"" + std::string(APPLET_CLASS_NAME) + "\" \n  NAME=\"Varnelio\"\n";
    const AppletSize applet = info_applet_size(&doc);
    page += "  WIDTH=" + std::to_string(applet.width) + "\n";
    // The '>' after the height ends the start tag: further attributes belong above this line,
    // PARAM elements below it.
    page += "  HEIGHT=" + std::to_string(applet.height) + ">\n";
    // A run without a project_ref falls back to the bare file name.
    const std::string& project = run.project_ref.empty() ? run.project_file_name : run.project_ref;
    page += "  <PARAM NAME=\"zpkfile\" value=\"" + markup_ascii(project) + "\">\n</APPLET>\n";
    page += "<!--applet ends here------------------------------- -->\n\n\n\n\n";
    page += TIPS_DOWNLOAD;
    // The tab follows five characters, so with stops every 8 it fills three columns while counting
    // as one character. Padding to 84 therefore shows the bar at 86.
    page += example_line("\t    ", "T1URL", TIPS_BOX_CLOSE_COLUMN - 2);   // the tab shows wider
    page += TIPS_FROM_ANIMATION;
    page += example_line("        ", "T2URL", TIPS_BOX_CLOSE_COLUMN);
    page += TIPS_HOTLINKS;
    page += "</body>\n</html>\n";
    // Converting last covers the title and every other inserted text too.
    return with_crlf(page);
}

int page_write(const Document& doc, const PublishRun& run) {
    std::string text = page_text(doc, run);
    // The text is complete before the file is opened, and success is reported only after the
    // commit.
    AtomicFile file;
    if (!atomic_file_open(file, run.html_path.c_str())) return STATUS_FILE_ERROR;
    atomic_file_write(file, text.data(), text.size());
    return atomic_file_commit(file) ? STATUS_OK : STATUS_FILE_ERROR;
}
