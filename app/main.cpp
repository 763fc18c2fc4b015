// zpkmake: the authoring tool's GUI.
#include "hotlink/connect_hotlink.h"
#include "panels/connect_panels.h"
#include "shell/operations.h"
#include "shell/startup.h"
#include "zoom/connect_zoom.h"

int main(int argc, char** argv) {
    // Each panel, editor and publishing step joins the tool here with one line.
    ToolOperations operations;
    connect_panels(operations);
    connect_hotlink(operations);
    connect_zoom(operations);
    return tool_main(argc, argv, operations);
}
