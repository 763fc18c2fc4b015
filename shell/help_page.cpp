/*
 * Builds the help text as a single HTML string and hands it to the browser as a file. The string
 * is a fixed head, one table row for each shortcut in the shell's list, and a fixed tail; the head
 * leaves the table open and the tail adds the last rows and closes it, so the three only fit in
 * that order. Showing the page goes from folder to file to browser, and a failure on the way is
 * told on the main pane and gives false.
 */
#include "shell/help_page.h"

#include <fstream>

#include "platform/desktop.h"
#include "shell/dialog_plumbing.h"
#include "shell/shortcuts.h"
#include "shell/temp_folder.h"

namespace {

constexpr const char* HELP_HEAD = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Qor Varnelio: help</title>
<style>body{font-family:sans-serif;max-width:44em;margin:2em auto;line-height:1.4}
td,th{padding:.2em .8em;text-align:left}kbd{font-family:monospace}</style></head><body>
<h1>Qor Varnelio</h1>
<p>Build a rich media project from JPEG and GIF pictures: a thumbnail, an animation of tracks and
columns of frames, hotlinks on frames and zoom sequences. Save it as a <code>.zpk</code> project
file and publish it as a web page.</p>
<h2>Commands</h2>
<p>The toolbar holds New, Open, Options and Publish. Every command below is also in the menu
that a right click opens where the window has no button.</p>
<table><tr><th>Command</th><th>Key</th></tr>
)";

constexpr const char* HELP_TAIL =
    R"(<tr><td>Undo, Redo</td><td><kbd>Ctrl+Z</kbd>, <kbd>Ctrl+Shift+Z</kbd> or <kbd>Ctrl+Y</kbd></td></tr>
<tr><td>Cancel an editor</td><td><kbd>Escape</kbd></td></tr>
<tr><td>Delete the selected hotlink or zoom rectangle</td><td><kbd>Delete</kbd> in its editor</td></tr>
</table>
<h2>Saving</h2>
<p><b>Save</b> writes the project file you opened, or last saved or published; a project that has
no file yet asks for a name, as <b>Save As</b> does. <b>Publish</b> saves the project, then writes
the applet page, the player page (<i>name</i>-player.htm, the one that plays in today's browsers)
and the project's data file, and offers to open the player page. <b>Preview in browser</b>
publishes into a temporary folder and opens the player page from there, leaving your files as they
are.</p>
<p>New, Open, dropping a project on the window and Quit ask first when the project has changes
that are not saved: <b>Save</b> saves them and goes on, <b>Discard</b> goes on without them,
<b>Cancel</b> (also Escape) keeps everything as it is.</p>
</body></html>
)";

}   // namespace

std::string help_page_text() {
    std::string page = HELP_HEAD;
    for (const Shortcut& s : tool_shortcuts()) {
        // A command without a key gets an empty cell, so its row still has two columns.
        const std::string key = shortcut_text(s);
        page += "<tr><td>" + std::string(s.name) + "</td><td>" + (key.empty() ? "" : "<kbd>" + key + "</kbd>") +
                "</td></tr>\n";
    }
    return page + HELP_TAIL;
}

bool show_help_page(AppState* app) {
    Pane* pane = app->panes[PANE_MAIN].get();
    const std::string folder = make_private_temp_folder("varnelio-help");
    const std::string path = folder + "help.htm";
    bool written = false;
    // An empty folder name means that no folder was made: nothing is opened then, and `written`
    // stays false.
    if (!folder.empty()) {
        std::ofstream file(path, std::ios::binary);
        file << help_page_text();
        // Closing before the test pushes out buffered text, so a disk that is full by then also
        // counts as a failure.
        file.close();
        written = bool(file);
    }
    if (!written) {
        show_message(pane, "The help page could not be written to the temporary folder.");
        return false;
    }
    if (open_local_page(path)) return true;
    // The file stays where it is, so the user can open it by hand.
    show_message(pane, "No browser could be started for the help page. It is here:\n" + path);
    return false;
}
