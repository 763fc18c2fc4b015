#!/usr/bin/env python3
"""Writes the zpk manual page (troff) from the texts `zpk --help` and `zpk COMMAND --help` print.

usage: zpk_manual.py ZPK VERSION OUTPUT

Each command's text: its "usage:" lines become the command's synopsis, lines that start with
spaces stay as they are (option tables), the other lines are filled into paragraphs.
"""
import re
import subprocess
import sys

COMMAND_LINE = re.compile(r"^  (\S+)\s+(.*)$")


def run(zpk, *args):
    done = subprocess.run([zpk, *args], capture_output=True, text=True, check=True)
    return done.stdout


def escape(text):
    # Backslashes print as themselves; '-' must stay the ASCII hyphen that options are typed with.
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def commands_of(help_text):
    listed = help_text.split("commands:", 1)[1]
    return [m.groups() for m in map(COMMAND_LINE.match, listed.splitlines()) if m]


def command_section(name, summary, usage):
    out = [".SS " + escape(name), escape(summary[:1].upper() + summary[1:]) + ".", ".PP", ".nf"]
    lines = usage.rstrip("\n").splitlines()
    synopsis = True
    mode = "nf"
    for line in lines:
        if synopsis and (line.startswith("usage: ") or line.startswith(" ")):
            out.append(escape(line.removeprefix("usage: ").strip()))
            continue
        if synopsis:
            out += [".fi", ".PP"]
            synopsis, mode = False, "fi"
        if line.startswith(" "):
            if mode != "nf":
                out += [".nf"]
                mode = "nf"
            out.append(escape(line))
        else:
            if mode != "fi":
                out += [".fi", ".PP"]
                mode = "fi"
            out.append(escape(line))
    if mode == "nf":
        out.append(".fi")
    return out


def main():
    zpk, version, output = sys.argv[1:4]
    help_text = run(zpk, "--help")
    page = [
        f'.TH ZPK 1 "" "Varnelio {version}" "User Commands"',
        ".nh",
        ".SH NAME",
        "zpk \\- inspect and script Varnelio projects from the command line",
        ".SH SYNOPSIS",
        ".B zpk",
        ".I COMMAND",
        ".RI [ ARGS ]",
        ".br",
        ".B zpk",
        ".I COMMAND",
        ".B \\-\\-help",
        ".SH DESCRIPTION",
        ".B zpk",
        "does from the command line what the",
        ".BR zpkmake (1)",
        "window does with a project file",
        ".RB ( .zpk ),",
        "through the same code.",
        "Commands that change a project save it only when every step succeeded;",
        "otherwise they name the file and the reason and leave it untouched.",
        ".SH COMMANDS",
    ]
    for name, summary in commands_of(help_text):
        page += command_section(name, summary, run(zpk, name, "--help"))
    page += [
        ".SH EXIT STATUS",
        "0 on success; 1 when a command fails, a file cannot be read or written, or the arguments",
        "are not understood (a one-line message on standard error says why).",
        ".SH SEE ALSO",
        ".BR zpkmake (1)",
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
