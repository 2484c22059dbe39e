#pragma once
// The basic-attribute strip: one line with the symbol as a link ("name(code)",
// underlined under the pointer; a left press opens its linked page, a right
// click its symbol menu with "add to a list"), then the time and five title
// and value cells of its quote, owner-drawn through an off-screen surface every
// such strip shares. It draws the same picture into a printer's or a preview's
// DC. The quote key and the fonts are the parent view's.
#include <afxwin.h>

class CFontRef;
class CStockKey;

class CBaseAttrWnd : public CWnd {
 public:
  static constexpr int kCells = 12;
  static constexpr UINT kFirstTitle = 42061;
  // The symbol menu's entry that adds the symbol to a list.
  static constexpr UINT kCmdAddToList = 6118, kIdsAddToList = 40034;

  CBaseAttrWnd() = default;

  // The off-screen DC shared by all basic-attribute strips, at least cx x cy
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

  // The twelve cells: the symbol, the time, then title and value pairs.
  virtual void CalcCellRects(CDC* pDC, CRect rects[kCells]);
  // "name(code)" of the key's symbol; empty without a key.
  virtual void GetSymbolText(CString& strOut);
  // The key of the parent's current symbol; null without one.
  virtual CStockKey* GetStockKey();
  virtual CRect GetSymbolRect(CDC* pDC);
  // Whether a quote notice's record names the key's symbol (its id or read id).
  static BOOL IsRecordOfKey(CStockKey* pKey, const char* record);
  // The symbol into one of the user's lists (the list manager's dialog),
  // offered the parent page's list.
  virtual void OnAddToSymbolList();

  // The text and colour of cell i (1..11) for the key.
  CString CellText(CStockKey* pKey, int nCell);
  COLORREF CellColor(CStockKey* pKey, int nCell, const CString& strText);
  // The background of cell i: colour 20, for the last price at a limit 31 (up) or 33 (down).
  COLORREF CellBackColor(CStockKey* pKey, int nCell);

 protected:
  // The parent view's font of role 0 (null without one).
  virtual CFontRef* GetCellFontRef();
  // The parent page's symbol list as text (empty without one).
  virtual CString GetListText();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CRect SymbolRect();
  BOOL IsPreviewing();

  BOOL m_bHover = FALSE;
};
