#pragma once
// The floating frame of the program's dialog bars and the bar base: the
// frame sizes itself by its borders (never below 160 x 40) and, closed, asks
// its bar first and then only hides; the bar keeps its floating size.
#include <afxext.h>
#include <afxwin.h>

class CFloatBar;

class CZephDockFrame : public CMiniFrameWnd {
 public:
  static constexpr int kMinWidth = 160, kMinHeight = 40;
  // The tracking rectangle for a drag of the border `nHitTest` (HTLEFT ..
  // HTBOTTOMRIGHT) by `delta` from `start`: the dragged sides follow, the
  // opposite ones stay, and the size stops at the floor.
  static CRect TrackRect(const CRect& start, UINT nHitTest, CPoint delta);

  CZephDockFrame() { m_bDocFrame = TRUE; }  // deletes itself with its window
  CFloatBar* m_pFloatBar = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_nHitTest = 0;
  CPoint m_ptStart;
  CRect m_rcStart, m_rcTrack;
  BOOL m_bDragging = FALSE;
  void EndSizing(CPoint ptScreen);
};

class CFloatBar : public CDialogBar {
 public:
  enum { IDD = 9486 };
  ~CFloatBar() override;
  virtual CSize GetFloatSize() { return m_sizeFloat; }
  virtual void SetFloatSize(int cx, int cy) { m_sizeFloat = CSize(cx, cy); }
  // Before its frame hides: 1 lets it.
  virtual int OnFrameClose() { return 1; }
  virtual void PaintBar(CDC* pDC) {}
  // Makes the bar's window (template 9486) in the owner and floats it in a
  // frame of its own at the point, hidden.
  BOOL CreateFloating(CFrameWnd* pOwner, UINT nIDCaption, UINT nID, CPoint pt);
  // Null once the frame's window went (it deletes itself then).
  CZephDockFrame* GetDockFrame() const { return m_hDockFrame && ::IsWindow(m_hDockFrame) ? m_pDockFrame : nullptr; }
  BOOL IsFloatingBar() const { return m_bFloating; }
  // Shows the frame at its place with the bar's floating size.
  void ShowFloating();
  // Lays the bar's children out at the size.
  virtual void LayoutChildren(int cx, int cy) {}

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CSize m_sizeFloat{200, 120};
  CSize m_sizeDocked{200, 120};
  BOOL m_bFloating = FALSE;
  CZephDockFrame* m_pDockFrame = nullptr;
  HWND m_hDockFrame = NULL;
};
