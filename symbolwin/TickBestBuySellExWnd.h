#pragma once
// CTickBestBuySellExWnd (kind 30 as the pane makes it): the five levels of
// its base for every symbol, and for a mainland stock (type 16 on exchange 8
// or 9) whose depth the login grants, ten levels per side as a ladder (asks
// 10..1 over bids 1..10) or in two columns. The bottom-right button toggles
// the two views; the choice is kept in the pane's settings.
#include <FlatScrollbar.h>
#include <ZephTwoStateBtn.h>

#include <vector>

#include "TickBestBuySellWnd.h"

class CTickBestBuySellExWnd : public CTickBestBuySellWnd {
  DECLARE_DYNCREATE(CTickBestBuySellExWnd)

 public:
  static constexpr UINT kScrollID = 7600;
  static constexpr UINT kViewCmd = 8987;
  enum { kLadder = 3, kTwoColumns = 4 };

  // One row of the ten-level views: a level (its price field; the volume is
  // field + 5) or a side's total row (caption and volume 259/260, price
  // 251/252).
  struct DepthRow {
    int nCaption, nPrice, nVolume;
    BOOL bTotal;
    BOOL bAsk;
  };
  // The ladder's rows top-down; a side's rows (total, levels 1-10). Exchange 9 has no total rows.
  static std::vector<DepthRow> LadderRows(BOOL bNoTotals);
  static std::vector<DepthRow> SideRows(BOOL bAsk, BOOL bNoTotals);
  // The price field of a side's level 1-10.
  static int LevelPriceField(BOOL bAsk, int nLevel) {
    return nLevel <= 5 ? (bAsk ? 27 : 17) + nLevel - 1 : (bAsk ? 241 : 231) + nLevel - 6;
  }

  // 0 nothing, 1 five levels, 2 the depth table, 3 the ten-level views.
  int GetTableKind(CStockKey* pKey) override;
  // The kind as drawn: 3 becomes 4 in the two-column view.
  int GetViewKind(CStockKey* pKey);
  int GetViewType() const { return m_nViewType; }
  CString GetCaptionText(int nField);
  // The text of a field as the views show it; returns the raw value.
  int FormatField(int nField, CString& strText) override;
  // Where a side's own price (251/252) lies against its levels: the level
  // (1-10) whose price text it equals, else 0; *pTriangles the triangles
  // beyond level 10 (0 none, 1 within ten ticks, 2 further).
  int FindMarker(CStockKey* pKey, BOOL bAsk, int* pTriangles);
  // The view toggle (command 8987).
  void ToggleView();

  void OnSymbolChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void DrawTo(CDC* pDC, int nScale) override;

  CFlatScrollbar& GetScrollBar() { return m_wndScroll; }
  CZephTwoStateBtn& GetViewButton() { return m_btnView; }
  // The view button's face takes the scheme's background, border and highlight.
  void ApplyButtonTheme();
  const CRect& GetArea() const { return m_rcArea; }
  // The row height of the ten-level views.
  int GetDepthRowHeight(CDC* pDC);

 protected:
  // Whether the login grants the exchange's depth (8 or 9).
  virtual BOOL IsDepthGranted(int nExchange);
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawLadder(CDC* pDC, const CRect& rcArea, CStockKey* pKey);
  void DrawTwoColumns(CDC* pDC, const CRect& rcArea, CStockKey* pKey);
  void CalcLadderWidths(CDC* pDC, CStockKey* pKey);
  // Draws rows from the scroll position down; returns the level rows' rectangles by price field.
  // The ladder rules its ask total off above and below (bTotalLines).
  void DrawRows(CDC* pDC, const CRect& rcColumn, CStockKey* pKey, const std::vector<DepthRow>& rows,
                std::vector<std::pair<int, CRect>>* pLevelRects, BOOL bTotalLines);
  void DrawDepthRow(CDC* pDC, const CRect& rcRow, CStockKey* pKey, const DepthRow& row);
  void DrawDepthValue(CDC* pDC, const CRect& rcCell, CStockKey* pKey, int nField);
  void DrawMarkers(CDC* pDC, CStockKey* pKey, BOOL bAsk, const std::vector<std::pair<int, CRect>>& levelRects,
                   int nRowHeight);
  // Places the button and the scroll bar for the kind (3 or 4); hides both otherwise.
  void LayoutForKind(int nKind);
  void LayoutScrollBar(int nKind);
  int GetScrollPosition();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
  afx_msg void OnViewButton();
  DECLARE_MESSAGE_MAP()

  CFlatScrollbar m_wndScroll;
  CZephTwoStateBtn m_btnView;
  CXTButtonTheme m_btnTheme;  // the view button's face in the scheme's colours
  int m_nViewType = kLadder;
  int m_anLadderWidth[3] = {0, 0, 0};
  CRect m_rcArea;
};
