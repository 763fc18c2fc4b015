#pragma once
// A small command-line parser: positional arguments, `--name value` options and `--flag` switches.
#include <map>
#include <span>
#include <string>
#include <vector>

struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;   // "--title" -> "Spring"; switches map to ""
    std::string error;                            // empty when the arguments made sense

    bool has(const std::string& name) const { return options.count(name) != 0; }
};

// `valued` lists the options that take a value, `switches` those that do not. Anything else that
// starts with "--" is an error; "--" alone ends the options.
ParsedArgs parse_args(std::span<char*> args, const std::vector<std::string>& valued,
                      const std::vector<std::string>& switches);
