#pragma once
// The benchmark page (kind 26) of the single-symbol pane: the market
// benchmark chosen for the pane (the first symbol of the benchmark list in
// use, else "TSE.TW"), drawn from a quote key of its own: its name as a link,
// six quote figures in two rows and its intraday line against the day's
// sessions. It keeps the pane's scale setting, which the pane hands on
// whenever the scale changes.
#include <memory>

#include "TickChildWnd.h"

class CBenchMarkWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CBenchMarkWnd)

 public:
  static constexpr int kKind = 26;
  static constexpr UINT kMsgSetSymbol = WM_USER + 513;  // 1537
  CBenchMarkWnd() = default;
  ~CBenchMarkWnd() override;

  // Takes the pane's YScale and Percent again and repaints.
  void Rescale();
  void OnSettingsChange() override { Rescale(); }
  // No tab offers the page until its tick axis and value levels are built.
  BOOL IsAvailable() override { return FALSE; }
  int GetYScale() const { return m_nYScale; }
  int GetPercent() const { return m_nPercent; }

  // The benchmark again for the pane's symbol and settings.
  void OnSymbolChange() override;
  // Shown: the benchmark is chosen again; hidden: its key goes.
  void OnShowChild(BOOL bShown) override;
  void OnPaneShow(BOOL bShown) override { OnShowChild(bShown); }
  // Resets the benchmark's key took, and records of the pane's symbol (its
  // quote, its trades of list 1) or of the benchmark, refresh the key and
  // repaint the page.
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // Whether a record of kind 3-6 concerns the pane's own symbol (kinds 4-6:
  // its list 1).
  BOOL IsRecordForSymbol(int nKind, const void* pRecord);
  void OnDraw(CDC* pDC) override { PaintBuffered(pDC); }
  void DrawTo(CDC* pDC, int) override {
    m_bCopying = TRUE;
    DrawContentTo(pDC);
    m_bCopying = FALSE;
  }
  void DrawContent(CDC* pDC, const CRect& rc) override;

  // Makes the benchmark's key through the stock manager: item 0 of the
  // settings' benchmark list in use, else "TSE.TW" (the old key kept when
  // that cannot be made). The new key, or null.
  CStockKey* ChooseBenchmark();
  CStockKey* GetBenchKey() const { return m_pBenchKey.get(); }
  // The name's rectangle of the last paint (a click there links the benchmark).
  const CRect& GetTitleRect() const { return m_rcTitle; }
  // The six figures, 48 78 51 over 47 79 52.
  static constexpr int kQuoteFields[6] = {48, 78, 51, 47, 79, 52};
  // A figure's label (the price's by symbol type).
  static CString GetFieldTitle(int nField, int nSymbolType);
  // A figure's text of the benchmark ("--" when it has none); its raw value.
  int FormatFieldValue(int nField, CString& strText) const;
  // An index's market table: the buy, sell and trade rows of 40 41 117,
  // 42 43 118 and 97 98 119, then the buy side less the sell side.
  static constexpr int kMarketFields[9] = {40, 41, 117, 42, 43, 118, 97, 98, 119};
  // "%+.2f" of (a - b) x scale and its colour number (28 up, 27 even, 29 down).
  static CString FormatDifference(int a, int b, double dScale, int* pColour);
  // Whether the page shows the market table: a type-2 benchmark on screen,
  // one of sub-exchange "T" when copied or printed.
  BOOL ShowsMarketTable() const;
  // The market table's rectangle of the last paint (empty when not drawn).
  const CRect& GetMarketRect() const { return m_rcMarket; }
  // Field 48's mark beside the value: the exchange's day marks (e, d, c),
  // the state codes of field 5 (s ! * #), else the arrow against field 82
  // (nArrow 1 up, 0 level, -1 down; 2 none). Empty text and nArrow 2: none.
  static CString PriceMarkOf(int nExch, int nState714, int nState5, int nField82, int nValue, int* pColour, int* pArrow);
  // Field 51's colour: an index-like type (2, 3, 4, 11) by the last price
  // against the one before (field 82 against 48), others by the side of the
  // last trade (field 53's text: 1 at the bid, 2 at the ask).
  static int VolumeColourOf(int nSymbolType, int nSide53, int nField82, int nField48);
  static constexpr UINT kMarketHeaders[3] = {42031, 42032, 42030};
  static constexpr UINT kMarketTitles[4] = {39011, 39012, 39001, 40443};
  // The tables' columns in a width for a label width, a value width and a
  // gap: three columns sharing the width while three labels and values fit
  // with two gaps, else as many label-and-value columns as fit.
  struct Columns {
    int count, width, gap;
  };
  static Columns FitColumns(int nWidth, int nLabel, int nValue, int nGap);
  // Cell nCol of a row: a column, the first that does not fit running to the
  // right edge, empty past it.
  static CRect ColumnCell(const Columns& c, const CRect& rc, int nCol, int nHeight);

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  // 1537: a symbol id (wParam) for the pane's settings, unless they are locked.
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DropKey() { m_pBenchKey.reset(); }
  void DrawQuoteTable(CDC* pDC, CRect& rc);
  void DrawMarketTable(CDC* pDC, CRect& rc);
  void MeasureColumns(CDC* pDC, int& nLabel, int& nValue, int& nGap);
  // A cell's label in its left nLabel pixels and its value right-aligned in the rest.
  void DrawLabelValue(CDC* pDC, const CRect& cell, const CString& label, int nLabelColour, const CString& value,
                      int nValueColour, int nLabel, int nRightInset = 0);
  // Field 48's mark in its column; field 78's triangle at the left of its value column.
  void DrawPriceMark(CDC* pDC, const CRect& rcMark, int nValue);
  void DrawChart(CDC* pDC, const CRect& rc);
  std::unique_ptr<CStockKey> m_pBenchKey;
  CRect m_rcTitle;
  CRect m_rcMarket;
  BOOL m_bCopying = FALSE;
  int m_nYScale = 0;
  int m_nPercent = 0;
};
