#pragma once
// The context rule shared by the drawing operations: use the pane's dc when it has one,
// otherwise take the window's context for the one call, keep it in the pane meanwhile (so that
// the operations it calls use it too) and give it back, clearing dc, at the end.
#include "imaging/pane.h"
#include "platform/dc.h"

class PaneContext {
public:
    explicit PaneContext(Pane* pane);
    ~PaneContext();
    PaneContext(const PaneContext&) = delete;
    PaneContext& operator=(const PaneContext&) = delete;
    // Null when the pane has no window to draw in.
    DcHandle dc() const { return pane_ ? pane_->dc : nullptr; }

private:
    Pane* pane_;
    bool acquired_ = false;
};
