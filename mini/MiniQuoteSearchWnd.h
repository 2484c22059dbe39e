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
  // The status mark after a price: a letter ("e", "d", "c", "s", "!", "*",
  // "#"), or a direction ('^' up, 'v' down, '=' level; 0 none), and its
  // colour. nState is quote field 5, n82 field 82, v the price, nState714
  // field 714.
  struct StatusMark {
    char cMark;
    int nColour;
  };
  // A formatted value's number and the unit word after it ("1.5萬" -> "1.5", "萬").
  static void SplitUnit(const CString& strText, CString& strNumber, CString& strUnit);
  static StatusMark PickStatusMark(int v, int nState, int n82, BOOL bListed, int nExch, int nState714);
  // Draws the shown items from x in the text area; the widths they took.
  int DrawItems(CDC* pDC, int x);
  CRect GetTextRect() const { return m_rcText; }

 protected:
  CMiniTradeQuoteWnd* GetStrip() const;
  CStockKey* GetKey() const;
  IColorScheme* GetScheme() const;
  COLORREF Color(int n) const;
  int DrawItem(CDC* pDC, UINT nKind, int x);
  // The price's status mark at x within the text area; the width it took (0 none).
  int DrawStatusMark(CDC* pDC, CStockKey* pKey, int v, int x);
  // The field an item reads: the alternate period's for a marked listed stock.
  static int ItemField(CStockKey* pKey, int nField);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CRect m_rcText;
  CUIntArray m_arrHidden;
};
