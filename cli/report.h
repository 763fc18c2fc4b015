#pragma once
// An ordered tree of named values that prints either as indented text or as JSON, so that each
// command describes what it found once.
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Report {
    enum Kind { OBJECT, LIST, TEXT, NUMBER, BOOLEAN };
    Kind kind = OBJECT;
    std::string value;   // TEXT, NUMBER and BOOLEAN
    struct Member;
    std::vector<Member> members;   // OBJECT: named, LIST: unnamed

    static Report object();
    static Report list();

    Report& add(const std::string& name, Report child);
    Report& add(const std::string& name, const std::string& text);
    Report& add(const std::string& name, const char* text) { return add(name, std::string(text)); }
    template <std::integral Number>
    Report& add(const std::string& name, Number number) {
        return add_number(name, static_cast<int64_t>(number));
    }
    Report& add_number(const std::string& name, int64_t number);
    Report& add_flag(const std::string& name, bool on);
    Report& push(Report child);
};

// A named member holds a whole Report, so it can only be complete after Report is.
struct Report::Member {
    std::string name;
    Report value;
};

inline Report Report::object() { return {}; }
inline Report Report::list() { return {LIST, {}, {}}; }
inline Report& Report::push(Report child) { return add("", std::move(child)); }

void print_text(FILE* out, const Report& report);
void print_json(FILE* out, const Report& report);
