// Local pages opened through the desktop's URL handler, or recorded for the test driver.
#include <QDesktopServices>
#include <QUrl>

#include "platform/core/prompts.h"
#include "platform/desktop.h"

bool open_local_page(const std::string& path) {
    if (prompts_scripted()) return prompts_open_page(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
