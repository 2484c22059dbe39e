#pragma once
// The compact strip's quote line: the symbol's name, price, change with its
// up or down mark, change in percent and volume, in the scheme's colours.
// Symbol, key, settings and scheme all come from the strip above it.
#include <afxtempl.h>
#include <afxwin.h>

class CStockKey;
class CTickModeData;
class CMiniTradeQuoteWnd;
class IColorScheme;

class CMiniQuoteSearchWnd : public CWnd {
  DECLARE_DYNCREATE(CMiniQuoteSearchWnd)

 public:
  static constexpr int kNoValue = static_cast<int>(0x80000000u);
  // The items in drawing order: name, price, change, change percent, volume.
  static constexpr UINT kItems[5] = {2, 48, 78, 79, 52};

  void SetHiddenItems(const CUIntArray& items) { m_arrHidden.Copy(items); }
  BOOL IsItemHidden(UINT nKind) const;
  // The strip shows a new symbol.
  void SetSymbolText(const CString& strText);
  // A quote notice the strip passed on: kinds 1 to 6 of its symbol repaint.
  virtual void OnDataNotify(int nKind, const void* pRecord, BOOL bMatched);
  // An item's value and text; kNoValue (text empty) without a key.
  virtual int GetItemText(UINT nKind, CString& strText);
  virtual CTickModeData* GetModeData();
  // Draws the shown items from x in the text area; the widths they took.
  int DrawItems(CDC* pDC, int x);
  CRect GetTextRect() const { return m_rcText; }

 protected:
  CMiniTradeQuoteWnd* GetStrip() const;
  CStockKey* GetKey() const;
  IColorScheme* GetScheme() const;
  COLORREF Color(int n) const;
  int DrawItem(CDC* pDC, UINT nKind, int x);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CRect m_rcText;
  CUIntArray m_arrHidden;
};
