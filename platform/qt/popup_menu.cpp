// The popup menu: the toolkit's own, or the test driver's answer.
#include <QAction>
#include <QMenu>

#include "platform/core/prompts.h"
#include "platform/popup_menu.h"
#include "platform/qt/window_record.h"

int popup_menu(WindowHandle owner, int x, int y, const std::vector<MenuItem>& items) {
    release_capture();   // a grab would keep every click from the menu
    if (prompts_scripted()) return prompts_popup_menu(items);
    QWidget* widget = owner_widget(owner);
    QMenu menu(widget);
    for (const MenuItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.id);
        // The shortcut text only shows the key: the keys themselves reach the window as keys.
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
        action->setShortcutVisibleInContextMenu(true);
    }
    const QPoint at = widget ? widget->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}
