#pragma once
// CTickTSWnd (kind 3): the time and sales of the pane's symbol (tick list 1),
// one trade a row, the newest at the bottom. It follows new trades while the
// last row is in view; scrolled back it stays where it is. Hong Kong and
// mainland shares show the extended list 52 instead, whose entries point back
// to list 1 (field 874); a time index of every 2000th entry finds them.
#include <FlatScrollbar.h>

#include <functional>
#include <utility>
#include <vector>

#include "TickChildWnd.h"

class CTickTSWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickTSWnd)

 public:
  static constexpr int kColumns = 5;  // time, bid, ask, price, volume
  static constexpr int kListID = 1;
  static constexpr int kExtendedListID = 52;
  static constexpr int kTimeIndexStep = 2000;
  // The tick field of a column.
  static int ColumnField(int nColumn) {
    static const int fields[kColumns] = {47, 49, 50, 48, 51};
    return nColumn >= 0 && nColumn < kColumns ? fields[nColumn] : 0;
  }
  // The colour number of a trade's side (tick field 53): "2" (or 'B') a
  // trade at the ask, 28; "1" (or 'S') at the bid, 29; else 27.
  static int SideColorNumber(int nSide);
  // The first row shown for a count of trades, rows that fit, and a wanted
  // first row (-1: the end).
  static int ClampFirstRow(int nCount, int nVisible, int nFirst);
  // The rows a list moves by for a key or a scroll-bar code (nPage: the rows
  // shown, nFirst: the first shown); 0 for any other.
  static int KeyScrollRows(UINT nChar, int nPage);
  static int BarScrollRows(UINT nSBCode, UINT nPos, int nFirst, int nPage);

  // Type 16 with sub-type 2, 201-205 or 301-304 reads list 52.
  static BOOL IsExtendedListType(int nType, int nSubType);
  BOOL UsesExtendedList();
  // The list shown and its columns (the time and sales of list 1, or list 52).
  virtual int GetListID() { return UsesExtendedList() ? kExtendedListID : kListID; }
  // The column set of a symbol type: 0 (47, 49, 50, 48, 51, 52) for stocks,
  // futures, options, emerging, depth and summary symbols; 1 (47, 48, 51, 52)
  // for the index-like types; 2 (47, 48) for 7, 10, 14, 19; 3 (47, 49, 50, 99)
  // for 17; 4 (47, 49, 50, 51, 52) for the rest.
  static int GetColumnLayout(int nSymbolType);
  static const std::vector<int>& GetLayoutFields(int nLayout);
  // The header text of a column's field for a symbol type; 0 for a field without one.
  static UINT FieldTitle(int nField, int nSymbolType);
  // The columns of the symbol's type (layout 1 without a key).
  virtual int GetColumnCount();
  virtual int GetColumnField(int nColumn);
  virtual UINT GetColumnTitle(int nColumn);
  // A volume's text.
  virtual CString FormatVolume(int nVolume);
  // A volume cell's text (fields 51 and 52) of trade nIndex, in the volume unit.
  virtual CString FormatVolumeText(CStockKey* pKey, int nIndex, int nField, int nValue);
  // Quote field 128 (1 when the quote has none); a sub-type-2 trade marked
  // "D", "M" or "P" counts its volume (51) in single units.
  int GetVolumeUnit(int nField, CStockKey* pKey, int nIndex);
  static int VolumeUnit(int nField, int nSubType, const CString& strMarker, int nQuoteUnit);
  // The trade-kind marker of a trade (tick field 197), empty when none.
  virtual CString GetTickMarker(CStockKey* pKey, int nIndex);
  // One field's text of trade nIndex of the list shown, as the cache formats
  // it (nFormat its format); the field's value.
  virtual int GetTickFieldString(CStockKey* pKey, int nIndex, int nField, CString& strText, int nFormat);
  // The cache's format of a trade price: 3 for a sub-type-2 trade marked "P", else 0.
  int GetPriceFormat(int nField, CStockKey* pKey, int nIndex);
  static int PriceFormat(int nField, int nSubType, const CString& strMarker);
  // The text, colour and background numbers of a price cell (48, 49, 50):
  // no price shows 39128 and a market order (999999999, not 48) 63594, both
  // in 27; a price at the upper limit is 347 on 31, at the lower 348 on 33,
  // else it is coloured against the reference.
  void GetPriceCellLook(CStockKey* pKey, int nIndex, int nField, int nValue, CString& strText, int& nColour,
                        int& nBack);
  void GetPriceCellColours(CStockKey* pKey, int nField, int nValue, int& nColour, int& nBack);
  // The word a price cell shows instead of a price (39128, 63594), 0 for a price.
  int PriceCellWord(CStockKey* pKey, int nField, int nValue);
  // Whether the further prices (49, 50) must pass the symbol's value check
  // to show (else only a missing or zero price shows 39128).
  virtual BOOL ChecksPriceValues() { return TRUE; }
  static constexpr int kMarketPrice = 999999999;
  // A volume's colour: the index-like types (2-4, 11, 15, 17) by the price
  // against the trade before, the others by the trade's side.
  int VolumeColorNumber(CStockKey* pKey, int nIndex);
  // The cell text rule: a text that fits stays; one that does not is drawn
  // with an end ellipsis while "9..." ("國..." for a title) fits the width;
  // else it becomes the too-narrow mark (39123). Whether the text was kept.
  static BOOL FitCellText(CDC* pDC, CString& strText, int nWidth, BOOL bDigitCell);
  // Room at the price column's right for the marker: half a space and one
  // CJK character of the DC's font for extended-list symbols, else 0.
  int GetMarkerSlot(CDC* pDC);

  // Column widths: measured titles and visible cells, kept growing until a
  // reset (symbol, font, show, reload).
  BOOL RecalcColumnWidths(CDC* pDC, BOOL bHeader, BOOL bData);
  void ResetColumnWidths() { m_aColWidths.clear(); }
  const std::vector<int>& GetColumnWidths() const { return m_aColWidths; }
  // The merge of measured widths into the current ones; whether a width changed.
  static BOOL MergeColumnWidths(std::vector<int>& cur, const std::vector<int>& head, const std::vector<int>& data,
                                BOOL bHeader, BOOL bData);
  // Column lefts from nLeft over nWidth pixels: the gap between columns is
  // the room left over the widths shared out, 10 to 70 pixels (0 for one
  // column); what remains beyond is split either side. Returns the gap.
  static int LayoutColumns(const std::vector<int>& widths, int nLeft, int nWidth, std::vector<int>& lefts);
  // The cells' spans of the last layout (left, right) in client pixels.
  const std::vector<std::pair<int, int>>& GetColumnSpans() const { return m_aColSpans; }
  void OnFontChange() override;
  void OnReload() override;

  // A list other than 1 is read at a symbol change, a show and the symbol's
  // notifications, and released while hidden.
  void OnSymbolChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // Whether a notice of the symbol changes what the list shows: a reset; a
  // quote change (3); trades (4, 5) of the list shown, of list 52 or of no
  // list named, or (4) a new reference or limit price; a list (6) that is
  // the one shown or 52. Records of another id or display id change nothing.
  virtual BOOL NoticeChangesList(int nKind, const void* pRecord);
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  // The time of every 2000th entry of list 52 (appended to what is held, or anew).
  void RebuildTimeIndex(BOOL bClear);
  const std::vector<int>& GetTimeIndex() const { return m_aTimeIndex; }
  // A list-1 index in the list shown; -1 when list 52 holds no such trade.
  int MapTickIndex(int nIndex);
  // The list-52 entry of the list-1 trade nWant - 1 at time nTime, over nCount
  // entries whose fields field(entry, id) reads; -1 when none.
  static int FindExtendedEntry(const std::vector<int>& timeIndex, int nTime, int nWant, int nCount,
                               const std::function<int(int, int)>& field);
  // Scrolls to the chart cursor's trade (the top when the list lacks it).
  void SetCursorTickIndex(int nIndex) override;
  // Scrolls by rows (negative: back); the end follows new trades again.
  void ScrollRows(int nDelta);
  int GetFirstRow() const { return m_nFirst; }
  BOOL IsFollowingEnd() const { return m_nFirst < 0; }
  int GetVisibleRows(CDC* pDC);
  // Where the rows go in a client rectangle (below the header), as drawn.
  virtual CRect GetRowsArea(const CRect& rcClient, int rowH) {
    return CRect(rcClient.left, rcClient.top + rowH, rcClient.right, rcClient.bottom);
  }
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }
  static constexpr UINT kScrollBarID = 7600;

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // New data repaint the rows that changed; following the end, the rows
  // shown move up and only the new ones are drawn.
  void InvalidateForData() override;
  // A cell's own text and colour number; FALSE leaves the cell to the list's rules.
  // nBack: the cell's background colour number (20 unless the window says).
  virtual BOOL FormatCell(CStockKey*, int, int, CString&, int&, int&) { return FALSE; }
  // The entries of the list and one field of an entry (the key's list by
  // default), and the rows the list shows of them.
  virtual int GetListSize(CStockKey* pKey);
  virtual int GetListCount(CStockKey* pKey) { return GetListSize(pKey); }
  virtual int GetListField(CStockKey* pKey, int nIndex, int nField);
  // The cells of one row at nTop, in the columns of the last layout.
  void DrawRowCells(CDC* pDC, CStockKey* pKey, int nIndex, int nTop, int rowH);
  // A cell's text as drawn (the price without its marker).
  CString CellText(CStockKey* pKey, int nIndex, int nField);
  // The visible rows of the list rectangle rc: first and count.
  void GetRowsInView(const CRect& rc, CStockKey* pKey, int rowH, int& nFirst, int& nVisible);
  // A trade measured beside the rows shown (-1: none).
  virtual int GetExtraMeasuredIndex(CStockKey*) { return -1; }
  // A line above the list; returns its height (none by default).
  virtual int DrawTitleLine(CDC*, const CRect&, CStockKey*) { return 0; }
  // A notice in place of the list; TRUE when it drew one.
  virtual BOOL DrawListNotice(CDC*, const CRect&, CStockKey*) { return FALSE; }
  // The space between the header and the rows; with one, the scroll bar
  // runs beside the rows only (none by default: the bar is full height).
  virtual int GetRowsGap(int) { return 0; }
  // Whether the column titles are drawn in the list's rectangle (always by default).
  virtual BOOL HeaderFits(const CRect&, int) { return TRUE; }
  void DrawRows(CDC* pDC, const CRect& rc, CStockKey* pKey, int columns, int barW, int rowH);
  // Shown while the trades do not fit (never in the main frame's display mode 2): range over the trades, page the rows, position the first row.
  void SyncScrollBar(const CRect& rc, int nCount, int nVisible, int nFirst);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  // Reads the list shown when it is not list 1 (the pane keeps list 1).
  void RefreshOwnList(CStockKey* pKey, BOOL bClearIndex);
  // Notes the reference (6) and limit prices (10, 11); TRUE when one moved.
  BOOL NoteQuotePrices(CStockKey* pKey);
  int m_nRefPrice = static_cast<int>(0x80000000u);

  CFlatScrollbar m_wndScrollBar;
  std::vector<int> m_aTimeIndex;
  std::vector<int> m_aColWidths;
  std::vector<std::pair<int, int>> m_aColSpans;
  int m_nMarkerSlot = 0;
  CRect m_rcListArea;  // the rows' rectangle of the last pass, header included
  int m_nFirst = -1;  // -1: the last rows
  int m_nRowHeight = 0;
  // The first row and the rows' rectangle of the last pass over the rows.
  int m_nDrawnFirst = 0;
  CRect m_rcDrawnRows;
};
