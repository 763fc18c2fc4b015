#pragma once
// The toolkit dialog built from a template, and the state the layer keeps for it.
#include <QDialog>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/window_record.h"

struct DialogState {
    const DialogTemplate* source = nullptr;
    std::vector<PlatformWindow*> controls;   // template order
    int base_x = 0;                          // average character width of the dialog font
    int base_y = 0;                          // character height of the dialog font
    bool modal = false;
    bool ended = false;
    intptr_t end_value = 0;
};

class DialogWidget : public QDialog {
public:
    DialogWidget(PlatformWindow* window, QWidget* owner);
    void forget_window() { window_ = nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    PlatformWindow* window_;
    bool watching_exposure_ = false;
    bool paint_posted_ = false;
};

// Builds the dialog and its controls from the template (hidden); null when there is none.
PlatformWindow* dialog_build(int template_id, PlatformWindow* owner, DialogProc procedure);
// Sends the control's command to the dialog procedure.
void dialog_send_command(PlatformWindow* control, unsigned notification);
// The default push button's id, ID_OK when the template has none.
int dialog_default_id(PlatformWindow* dialog);
void dialog_forget(PlatformWindow* dialog);
PlatformWindow* dialog_control(PlatformWindow* dialog, int id);
