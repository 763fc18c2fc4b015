#pragma once
// Loading a project that a command is about to change, saving it only when all went well, and the
// wording the commands share for what went wrong.
#include <memory>
#include <string>

#include "model/project_file.h"
#include "model/records.h"

// "PATH: " and what stopped the load in a user's words, then the record and byte offset.
std::string damage_report(const std::string& path, const LoadProblem& problem);

// The project at `path`, or none with `error` set: a file that cannot be opened, or a damaged
// one (saving what could be read of it would lose the rest).
std::unique_ptr<Document> load_for_edit(const std::string& path, std::string* error);

// Saves through a temporary file; an empty result means success, else the reason.
std::string save_edited(Document* doc, const std::string& path);
