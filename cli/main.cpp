// zpk: inspect and script Varnelio projects from the command line.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "cli/command.h"

// Gives back 1 so that a command can print its message and set the exit status in one return
// statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "zpk: %s\n", message.c_str());
    return 1;
}

static void print_help() {
    std::printf("usage: zpk COMMAND [ARGS]\n\ncommands:\n");
    for (const Command& command : zpk_commands()) std::printf("  %-12s %s\n", command.name, command.summary);
    std::printf("\n`zpk COMMAND --help` describes one command.\n");
}

int main(int argc, char** argv) {
    // With argc 0 the length is held at 0, since -1 cast to size_t would be huge.
    std::span<char*> args(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0));
    if (args.empty() || !std::strcmp(args[0], "--help") || !std::strcmp(args[0], "-h")) {
        print_help();
        // Help that was asked for succeeds; a bare `zpk` prints the same text but exits with 1.
        return args.empty() ? 1 : 0;
    }
    for (const Command& command : zpk_commands()) {
        if (std::strcmp(args[0], command.name) != 0) continue;
        auto rest = args.subspan(1);
        // Looks through all the arguments before the command runs, so `zpk new a.zpk --help`
        // writes no file.
        for (char* arg : rest)
            if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
                std::printf("%s\n", command.usage);
                return 0;
            }
        return command.run(rest);
    }
    return fail(std::string("unknown command '") + args[0] + "' (zpk --help lists them)");
}
