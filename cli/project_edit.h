#pragma once
// Loading a project that a command is about to change, and saving it only when all went well.
#include <memory>
#include <string>

#include "model/records.h"

// The project at `path`, or none with `error` set: a file that cannot be opened, or a damaged
// one (saving what could be read of it would lose the rest).
std::unique_ptr<Document> load_for_edit(const std::string& path, std::string* error);

// Saves through a temporary file; an empty result means success, else the reason.
std::string save_edited(Document* doc, const std::string& path);
