#pragma once
// The project file the tool works on and the project as it was when that file was last read or
// written: what tells whether there is work that closing the project would lose.
#include <memory>
#include <string>

#include "model/records.h"

struct SavedProject {
    std::string path;   // the file Save writes; empty until the project was opened or saved
    // A copy of the project as the file holds it (it shares its bytes with the project, so it is
    // cheap); none when the file is not known to hold what the tool has, as after New or after a
    // damaged file opened in part.
    std::unique_ptr<Document> snapshot;
};
