#pragma once
// The dialogs' tool tip: one tool per child window, the tip window watching
// the tool's mouse messages itself, so the owner relays nothing.
#include <afxcmn.h>

class CZephToolTip : public CToolTipCtrl {
 public:
  // The tip window owned by pParent; FALSE when it cannot be made.
  BOOL Create(CWnd* pParent, DWORD dwStyle = 0) override;
  // A tool for the whole of pWnd with a copy of the text; FALSE without a tip
  // window, a window or a text.
  BOOL AddWindowTool(CWnd* pWnd, LPCSTR lpszText);
  // The text of pWnd's tool; empty when it has none.
  CString GetWindowToolText(CWnd* pWnd) const;
};
