/*
 * Wraps loading and saving for commands that change a project and turns failures into text they
 * can hand to fail. A document comes back only when the load reported no damage.
 */
#include "cli/project_edit.h"

#include "model/load_message.h"
#include "model/project_file.h"
#include "model/status.h"

std::string damage_report(const std::string& path, const LoadProblem& problem) {
    return path + ": " + load_problem_message(problem);
}

std::unique_ptr<Document> load_for_edit(const std::string& path, std::string* error) {
    LoadProblem problem;
    auto doc = project_load(path.c_str(), &problem);
    // Null means nothing was loaded; a damaged file can still give a document, with problem.found
    // set.
    if (!doc) {
        *error = "cannot open " + path;
        return nullptr;
    }
    if (problem.found) {
        *error = damage_report(path, problem) + "; it is left as it is";
        return nullptr;
    }
    return doc;
}

std::string save_edited(Document* doc, const std::string& path) {
    if (int status = project_save(doc, path.c_str()))
        return "cannot write " + path + ": " + status_message(status) + "; the file is left as it was";
    return {};
}
