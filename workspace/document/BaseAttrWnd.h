#pragma once
// The basic-attribute window: one line with the symbol's title cell, its
// time, then five label and value cells of its quote, owner-drawn through
// an off-screen surface every such window shares. It draws the same picture
// into a printer's or a preview's DC.
#include <afxwin.h>

#include <vector>

class CStockKey;

class CBaseAttrWnd : public CWnd {
 public:
  static constexpr int kCells = 12;
  static constexpr UINT kFirstLabel = 42061;

  CBaseAttrWnd() = default;

  // The off-screen DC shared by all basic-attribute windows, at least cx x cy
  // (exactly with bRecreate); null when it cannot be made.
  static CDC* GetMemDC(int cx, int cy, BOOL bRecreate);
  void DrawBackground(CDC* pDC);
  // The cells as they look now; only with a stock key.
  void DrawFields(CDC* pDC);
  // Into another DC whose origin the caller put at the window's top-left and
  // whose mapping holds the scale; the picture goes through the shared
  // surface: one block in print preview, 50 x 50 tiles for a printer.
  void PrintTo(CDC* pDC, int nScale);

  BOOL IsHover() const { return m_bHover; }
  void SetHover(BOOL bHover) { m_bHover = bHover; }

  // The cells from left to right (title, time, then label and value pairs).
  virtual void LayoutCells(CDC* pDC, std::vector<CRect>& cells);
  virtual CString GetTitleText();
  // The key of the parent's current symbol; null without one.
  virtual CStockKey* GetStockKey();
  virtual CRect GetTitleRect();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CFont* TextFont();
  BOOL IsPreviewing();

  BOOL m_bHover = FALSE;
};
