#pragma once
// One `zpk` command: its name, a line of help, its usage text and what runs it.
#include <span>
#include <string>

struct Command {
    const char* name;
    const char* summary;
    const char* usage;                   // shown by `zpk COMMAND --help`
    int (*run)(std::span<char*> args);   // the arguments after the command name; returns the exit status
};

std::span<const Command> zpk_commands();

// Prints "zpk: MESSAGE" on stderr and returns exit status 1.
int fail(const std::string& message);
