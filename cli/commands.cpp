// The table of `zpk` commands; each command lives in its own file.
#include "cli/command.h"

int run_new(std::span<char*> args);
int run_info(std::span<char*> args);

extern const char* const new_usage;
extern const char* const info_usage;

static const Command commands[] = {
    {"new", "write a new, empty project", new_usage, run_new},
    {"info", "print everything a project holds", info_usage, run_info},
};

std::span<const Command> zpk_commands() { return commands; }
