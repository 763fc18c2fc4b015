#pragma once
// The toolkit widget behind a tool window: presents the backing surface and turns events into
// the window's messages.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/qt/window_record.h"

class ToolWidget : public QWidget {
public:
    ToolWidget(PlatformWindow* window, QWidget* owner, unsigned style);
    void forget_window() { window_ = nullptr; }
    // A user's move or resize: the first event of a burst opens it with MSG_ENTER_SIZE_MOVE, and
    // a pause in the burst (or end_user_size_move) closes it with MSG_EXIT_SIZE_MOVE.
    void user_size_move();
    void end_user_size_move();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void mouse(QMouseEvent* event, unsigned left, unsigned right, unsigned middle);

    PlatformWindow* window_;
    // A user's move or resize arrives as a burst of events; the burst's end is when it pauses.
    QTimer size_move_end_;
};

// The surface (or the part of it in `area`) as an opaque toolkit image, for presenting and saving.
QImage surface_image(const Surface& surface, const QRect& area = QRect());
