#pragma once
// Folders of the tool's own under the system's temporary folder, for pages the browser opens.
#include <string>

// A new folder only this user may enter, named `prefix` and a random part, with a closing '/';
// empty when none can be made. Being new, no other user can have laid a link in it beforehand.
std::string make_private_temp_folder(const char* prefix);
