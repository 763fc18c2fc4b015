#pragma once
// The order in which records go into the project file, shared by the layout pass and the writer.
#include <variant>
#include <vector>

#include "model/records.h"

using PlacedRecord = std::variant<HotlinkTable*, ActionTable*, MediaRecord*>;

// After the FileInfo and the thumbnail: for each MediaRecord in list order, first every hotlink
// table of its media id not yet placed, each followed by the action tables of its hotlinks, then
// the record itself. Tables this walk never reaches are not written.
std::vector<PlacedRecord> file_order(const Document& doc);
