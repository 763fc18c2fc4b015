#pragma once
// The embedded icon and cursor resources as toolkit images.
#include <QCursor>
#include <QIcon>

// An empty icon when the resource is missing or damaged.
QIcon icon_from_resource(int id);
// False when the resource is missing or damaged.
bool cursor_from_resource(int id, QCursor* cursor);
