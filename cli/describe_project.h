#pragma once
// Decodes everything a Document holds into a Report, for `zpk info`.
#include "cli/report.h"
#include "model/records.h"

Report describe_project(const Document& doc);
