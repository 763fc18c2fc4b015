/*
 * Builds report trees and prints them as text or JSON. The typed add methods turn a value into a
 * scalar child and append it in call order; both printers then walk the members recursively. A
 * scalar's text is fixed when it is added, so a printer needs only the kind to decide on quotes.
 */
#include "cli/report.h"

// Does not look for an equal name, so adding a name twice prints it twice.
Report& Report::add(const std::string& name, Report child) {
    members.push_back({name, std::move(child)});
    return *this;
}

Report& Report::add(const std::string& name, const std::string& text) { return add(name, Report{TEXT, text, {}}); }

Report& Report::add_number(const std::string& name, int64_t number) {
    return add(name, Report{NUMBER, std::to_string(number), {}});
}

Report& Report::add_flag(const std::string& name, bool on) {
    return add(name, Report{BOOLEAN, on ? "true" : "false", {}});
}

// Objects and lists keep their content in members, the other kinds in value.
static bool is_scalar(const Report& report) { return report.kind != Report::OBJECT && report.kind != Report::LIST; }

// Text form: "name: value" lines, nested members indented, list items numbered from 0.
static void print_text_members(FILE* out, const Report& report, int depth) {
    size_t index = 0;
    for (const auto& [name, child] : report.members) {
        std::string label = report.kind == Report::LIST ? "[" + std::to_string(index++) + "]" : name;
        // The width applies to an empty string, so this prints depth * 2 spaces: four at depth 2.
        std::fprintf(out, "%*s%s:", depth * 2, "", label.c_str());
        if (is_scalar(child)) {
            std::fprintf(out, " %s\n", child.value.c_str());
        } else if (child.members.empty()) {
            // Gives an empty list or object a visible value, so its label does not look like the
            // start of a nested block.
            std::fprintf(out, " %s\n", child.kind == Report::LIST ? "none" : "-");
        } else {
            std::fprintf(out, "\n");
            print_text_members(out, child, depth + 1);
        }
    }
}

void print_text(FILE* out, const Report& report) { print_text_members(out, report, 0); }

static void print_json_string(FILE* out, const std::string& text) {
    std::fputc('"', out);
    // Unsigned, so bytes from 0x80 up are not negative and do not pass the test for control
    // characters; they go out unchanged. A newline is written as an escape with the digits 000a.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            std::fprintf(out, "\\%c", c);
        else if (c < 0x20)
            std::fprintf(out, "\\u%04x", c);
        else
            std::fputc(c, out);
    }
    std::fputc('"', out);
}

static void print_json_value(FILE* out, const Report& report, int depth) {
    if (report.kind == Report::TEXT) return print_json_string(out, report.value);
    if (is_scalar(report)) return (void)std::fputs(report.value.c_str(), out);
    bool is_list = report.kind == Report::LIST;
    std::fputc(is_list ? '[' : '{', out);
    bool first = true;
    for (const auto& [name, child] : report.members) {
        // The comma is written ahead of every member but the first, so none follows the last one.
        std::fprintf(out, "%s\n%*s", first ? "" : ",", (depth + 1) * 2, "");
        first = false;
        if (!is_list) {
            print_json_string(out, name);
            std::fputs(": ", out);
        }
        print_json_value(out, child, depth + 1);
    }
    // Skipped for an empty list or object, which stays on one line as [] or {}.
    if (!report.members.empty()) std::fprintf(out, "\n%*s", depth * 2, "");
    std::fputc(is_list ? ']' : '}', out);
}

void print_json(FILE* out, const Report& report) {
    print_json_value(out, report, 0);
    std::fputc('\n', out);
}
