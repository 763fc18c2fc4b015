#pragma once
// What a user is told when a project file could not be read whole: the shell's Open and every
// zpk command say it in the same words.
#include <string>

#include "model/project_file.h"

// One line: first what happened and what was opened, in a user's words; then, in parentheses,
// the record and byte offset where reading stopped, for those who look into the bytes. Empty when
// nothing stopped the load.
std::string load_problem_message(const LoadProblem& problem);
