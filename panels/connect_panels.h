#pragma once
// Joins the media panels to the shell's operations table (the executable and the GUI tests call
// it, so tests run the real wiring).
#include "shell/operations.h"

void connect_panels(ToolOperations& ops);
