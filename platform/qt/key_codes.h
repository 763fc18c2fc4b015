#pragma once
// Toolkit key codes to the layer's KEY_* codes and back.
#include <Qt>

unsigned key_code_from_qt(int qt_key);
Qt::Key qt_key_from_code(unsigned key);
