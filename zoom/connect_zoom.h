#pragma once
// Joins the zoom editor and its two dialogs to the shell's operations table.
#include "shell/operations.h"

void connect_zoom(ToolOperations& ops);
