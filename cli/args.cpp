/*
 * Sorts the arguments in one pass from left to right and stops at the first error. What was parsed
 * up to then stays in the result, so callers must look at error before using the rest.
 */
#include "cli/args.h"

#include <algorithm>

ParsedArgs parse_args(std::span<char*> args, const std::vector<std::string>& valued,
                      const std::vector<std::string>& switches) {
    ParsedArgs parsed;
    auto known = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    bool options_ended = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (options_ended || arg.rfind("--", 0) != 0) {
            parsed.positional.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (known(switches, arg)) {
            parsed.options[arg] = "";
        } else if (known(valued, arg)) {
            if (i + 1 == args.size()) {
                parsed.error = arg + " needs a value";
                return parsed;
            }
            // The next argument is taken as the value even if it starts with "--". A repeated
            // option keeps its last value.
            parsed.options[arg] = args[++i];
        } else {
            parsed.error = "unknown option " + arg;
            return parsed;
        }
    }
    return parsed;
}
