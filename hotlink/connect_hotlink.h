#pragma once
// Joins the hotlink editor and its Hotlink Properties dialog to the shell's operations table.
#include "shell/operations.h"

void connect_hotlink(ToolOperations& ops);
