// Progress windows: the toolkit's own progress dialog, shown late, or the test driver's Cancel.
#include <QApplication>
#include <QProgressDialog>
#include <memory>

#include "platform/clock.h"
#include "platform/core/prompts.h"
#include "platform/progress.h"
#include "platform/qt/window_record.h"

struct ProgressWindow {
    std::unique_ptr<QProgressDialog> dialog;   // none while a test answers instead
    uint32_t started_ms = 0;
};

ProgressHandle progress_begin(WindowHandle owner, const std::string& text, int maximum) {
    auto* progress = new ProgressWindow;
    progress->started_ms = clock_milliseconds();
    if (prompts_scripted()) return progress;
    progress->dialog = std::make_unique<QProgressDialog>(QString::fromStdString(text), QStringLiteral("Cancel"), 0,
                                                         maximum, owner_widget(owner));
    progress->dialog->setWindowModality(Qt::WindowModal);
    // Shown by progress_step on the tool's clock, not by the dialog's own timer.
    progress->dialog->setMinimumDuration(INT32_MAX);
    progress->dialog->setAutoReset(false);
    progress->dialog->setAutoClose(false);
    return progress;
}

bool progress_step(ProgressHandle progress, int value) {
    if (!progress) return true;
    if (!progress->dialog) return !prompts_progress_cancelled(value);
    QProgressDialog& dialog = *progress->dialog;
    if (!dialog.isVisible() && clock_milliseconds() - progress->started_ms >= PROGRESS_DELAY_MS) dialog.show();
    dialog.setValue(value);
    QApplication::processEvents();
    return !dialog.wasCanceled();
}

void progress_end(ProgressHandle progress) { delete progress; }
