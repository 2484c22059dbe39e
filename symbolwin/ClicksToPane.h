#pragma once
// A single-symbol child that only tells its pane of the mouse: presses and
// moves go to the pane (a report view's tick pane makes itself the focused
// one), the context menu is dropped and the cursor stays an arrow. One piece
// for every child kind such a pane holds (the chart in chart/tick, the quote
// table here).
#include <afxwin.h>

// TRUE when message is one the child leaves to pPane (*pResult its answer).
BOOL ClicksToPane(CWnd* pPane, UINT message, LRESULT* pResult);

template <class TChild>
class TClicksToPane : public TChild {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT lResult = 0;
    if (ClicksToPane(this->GetOwnerPane(), message, &lResult)) return lResult;
    return TChild::WindowProc(message, wParam, lParam);
  }
};
