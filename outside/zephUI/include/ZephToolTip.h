#pragma once
// The dialogs' tool tip: one tool per child window, the tip window watching
// the tool's mouse messages itself, so the owner relays nothing.
#include <afxcmn.h>

#include <vector>

class CZephToolTip : public CToolTipCtrl {
 public:
  // The tip window owned by pParent; FALSE when it cannot be made.
  BOOL Create(CWnd* pParent, DWORD dwStyle = 0) override;
  // A tool for the whole of pWnd with a copy of the text; FALSE without a tip
  // window, a window or a text.
  BOOL AddWindowTool(CWnd* pWnd, LPCSTR lpszText);
  // The text of pWnd's tool; empty when it has none.
  CString GetWindowToolText(CWnd* pWnd) const;
  // A tool for a rectangle of pWnd (its client coordinates) with a copy of the
  // text; the window tools stay apart from these.
  BOOL AddRectTool(CWnd* pWnd, LPCRECT lpRect, LPCSTR lpszText);
  // Removes the rectangle tools: all of them, or those meeting lpWithin.
  void ClearAllToolTip(LPCRECT lpWithin = NULL);
  // Removes the rectangle tool of pWnd with exactly this rectangle.
  void DelRectTool(CWnd* pWnd, LPCRECT lpRect);
  int GetRectToolCount() const { return static_cast<int>(m_rects.size()); }
  CRect GetRectToolRect(int i) const { return i >= 0 && i < GetRectToolCount() ? m_rects[size_t(i)].rc : CRect(); }
  // The text of the rectangle tool holding pt (pWnd's client coordinates); empty when none.
  CString GetRectToolText(CWnd* pWnd, POINT pt) const;

 private:
  struct RectTool {
    HWND hWnd;
    UINT_PTR uId;
    CRect rc;
  };
  std::vector<RectTool> m_rects;
  UINT_PTR m_nNextId = 1;
};
