#pragma once
// The option board's page buttons (1102-1105): the arrow buttons of the
// signal board with the forward arrow on 1102 and 1103 (the next column of
// the call and the put grid) and the back arrow on 1104 and 1105; a press
// shows sunken, and the keys go back to the pane on release.
#include "SignalBoardGrid.h"

class COptionPageButton : public CSignalArrowButton {
 public:
  static constexpr UINT kCallNext = 1102, kPutNext = 1103, kCallPrev = 1104, kPutPrev = 1105;
  int GetArrowImage() override { return GetDlgCtrlID() == kCallNext || GetDlgCtrlID() == kPutNext ? 1 : 0; }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawFrame(BOOL bPressed);
};
