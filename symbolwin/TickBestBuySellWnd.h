#pragma once
// CTickBestBuySellWnd: the best five bid and ask levels of the pane's symbol
// in the best-price grid (volume bars where the window is wide enough);
// prices and volumes are double clicked into the trade pane.
#include <vector>

#include "TickChildWnd.h"

class CTickBestBuySellWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBestBuySellWnd)

 public:
  static constexpr int kLevels = 5;
  // The book field of a level (0-based): bid prices 17-21, bid volumes
  // 22-26, ask prices 27-31, ask volumes 32-36.
  static int BookField(BOOL bAsk, BOOL bVolume, int nLevel) {
    return (bAsk ? 27 : 17) + (bVolume ? 5 : 0) + nLevel;
  }
  // A book value: the same levels are also served as fields 397-416.
  static int GetBookValue(CStockKey* pKey, BOOL bAsk, BOOL bVolume, int nLevel);

  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  // The symbol's depth tick list: 5 for the index-like types (2-4, 11, 15),
  // 9 for emerging stocks (12, 27), else none (0).
  static int GetDepthTickList(int nSymbolType);
  void OnSymbolChange() override;
  void OnShowChild(BOOL bShown) override;
  // Only the symbol's own notices count; each kind repaints by its own rule
  // (see NeedsRepaint).
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // Whether a matched notice changes what the window shows: a reset only
  // reads the depth list again; a quote change (3) of the symbol does, and
  // so does one (3, 4) with new limit prices; trades and lists (4, 5) naming the depth list or list 1 (or none
  // at all) do, as does any for a symbol without a depth list; a list change
  // (6) of those lists; information data (11) of set 1 for emerging stocks,
  // 5 for type 27.
  BOOL NeedsRepaint(CStockKey* pKey, int nKind, const void* pRecord);
  const std::vector<CQuoteHitArea>& GetHitAreas() const { return m_hitAreas; }

  // 0 nothing, 1 the five levels (types 1, 6, 9, 12), 2 the depth table (16).
  virtual int GetTableKind(CStockKey* pKey);
  // A field's text as the window shows it; returns the raw value. Prices
  // not valid for the symbol give "--"; volumes need the field and the
  // reference price, and go through the quote formatter (an emerging
  // stock's as its text times the reference price); the totals are "0"
  // when 0 or unset; any other field is empty.
  virtual int FormatField(int nField, CString& strText);
  // A value cell's text and colour number: prices against the reference,
  // boxed (347/348) at the limits; totals as "(n)" in 27; volumes in 91.
  CString GetCellText(int nField, int* pColour);

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  // Asks the key for the symbol's depth list.
  void RefreshDepthList();
  // A level volume's text (the FormatField rule; also the ten levels' 236-250).
  int FormatVolume(int nField, CString& strText);
  // A side total's text, "0" when 0 or unset.
  int FormatTotal(int nField, CString& strText);
  // Draws the levels in the best-price grid by this window's cell rules.
  void DrawLevels(CDC* pDC, const CRect& rcArea, CStockKey* pKey, int nLevels);

  std::vector<CQuoteHitArea> m_hitAreas;
};
