// File dialogs and message boxes: the toolkit's own, or the test driver's answers.
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "platform/common_dialogs.h"
#include "platform/core/prompts.h"
#include "platform/qt/window_record.h"

namespace {

// Builds the toolkit's filter string: a description "Images" with the pattern "*.png;*.bmp"
// becomes "Images (*.png *.bmp)". The toolkit separates patterns by blanks, so each ';' is
// replaced, and ";;" is left to separate whole entries.
QString filter_text(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const FileFilter& f : filters) {
        QString patterns = QString::fromStdString(f.pattern);
        patterns.replace(';', ' ');
        parts << QStringLiteral("%1 (%2)").arg(QString::fromStdString(f.description), patterns);
    }
    return parts.join(QStringLiteral(";;"));
}

// Empty request fields are skipped, which leaves the toolkit's own defaults. The folder is set
// before the name, so that a name carrying its own path is not overridden by the folder.
void prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
    if (!request.filters.empty()) dialog.setNameFilter(filter_text(request.filters));
    if (!request.initial_folder.empty()) dialog.setDirectory(QString::fromStdString(request.initial_folder));
    if (!request.initial_name.empty()) dialog.selectFile(QString::fromStdString(request.initial_name));
}

// Save (or Keep), Discard, Cancel in the desktop's own order; Cancel is the default and Escape.
void add_three_choices(QMessageBox& box, MessageBoxKind kind) {
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Only the label changes: the button stays the standard Save button, and answer_of relies on
    // that to recognise it.
    if (kind == MESSAGE_BOX_KEEP_DISCARD_CANCEL) box.button(QMessageBox::Save)->setText(QStringLiteral("Keep"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
}

// Maps the pressed standard button back to the layer's answer. It needs the same kind the box was
// built with, since one button can mean two answers.
int answer_of(const QMessageBox& box, MessageBoxKind kind) {
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    switch (pressed) {
    case QMessageBox::Ok: return ANSWER_OK;
    case QMessageBox::Yes: return ANSWER_YES;
    case QMessageBox::No: return ANSWER_NO;
    case QMessageBox::Save: return kind == MESSAGE_BOX_KEEP_DISCARD_CANCEL ? ANSWER_KEEP : ANSWER_SAVE;
    case QMessageBox::Discard: return ANSWER_DISCARD;
    case QMessageBox::Cancel: return ANSWER_CANCEL;
    // Reached when no known button was recorded. The answer is then the one that commits to least
    // among those the box offered: No for a yes/no box, Cancel for the three-button ones; an OK
    // box has just the one.
    default: return kind == MESSAGE_BOX_OK ? ANSWER_OK : kind == MESSAGE_BOX_YES_NO ? ANSWER_NO : ANSWER_CANCEL;
    }
}

}   // namespace

// Returns the chosen paths, or an empty list when the user cancels.
std::vector<std::string> open_file_dialog(const FileDialogRequest& request) {
    release_capture();   // a grab would keep every click from the prompt
    if (prompts_scripted()) return prompts_open_file(request);
    QFileDialog dialog(owner_widget(request.owner));
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // `multiple` wins over `must_exist`: with both set, several existing files can be picked. With
    // neither set, a name that does not exist yet is accepted too.
    dialog.setFileMode(request.multiple     ? QFileDialog::ExistingFiles
                       : request.must_exist ? QFileDialog::ExistingFile
                                            : QFileDialog::AnyFile);
    std::vector<std::string> chosen;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& path : dialog.selectedFiles()) chosen.push_back(path.toStdString());
    return chosen;
}

std::string save_file_dialog(const FileDialogRequest& request) {
    release_capture();
    if (prompts_scripted()) return prompts_save_file(request);
    QFileDialog dialog(owner_widget(request.owner));
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is added just to names typed without one: with "txt", "notes" comes back as
    // "notes.txt".
    if (!request.default_extension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.default_extension));
    // The toolkit's option is the negative one, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    // Cancelling and an empty selection both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

int message_box(WindowHandle owner, const std::string& text, const std::string& caption, MessageBoxKind kind) {
    release_capture();
    if (prompts_scripted()) return prompts_message_box(text, caption, kind);
    QMessageBox box(owner_widget(owner));
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(caption));
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    switch (kind) {
    case MESSAGE_BOX_OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MESSAGE_BOX_YES_NO:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MESSAGE_BOX_YES_NO_CANCEL:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Enter pressed by reflex, or Escape, must not pick Yes or No, so both lead to Cancel.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MESSAGE_BOX_SAVE_DISCARD_CANCEL:
    case MESSAGE_BOX_KEEP_DISCARD_CANCEL: add_three_choices(box, kind); break;
    }
    // The result of exec is not used; answer_of asks the box which button was clicked.
    box.exec();
    return answer_of(box, kind);
}
