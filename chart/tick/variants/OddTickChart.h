#pragma once
// COddTickChart: the intraday chart of a symbol's odd-lot trading, child
// kind 44. The tick chart reads the odd-lot lists through its data hooks
// (trades 58 for 1, minutes 60 for 50) and the odd-lot reference and limit
// prices (850, 853, 854 for 6, 10, 11); its sessions add the odd-lot periods
// after the regular ones. A title line names the symbol and its odd-lot
// quote; its button opens the display menu (26514): the regular-lot line,
// the price difference band, the highest/lowest marks and the scale.
#include <map>
#include <memory>
#include <vector>

#include <ZephIconButton.h>

#include "TickChartWnd.h"

class COddTickChart : public CTickChartWnd {
  DECLARE_DYNCREATE(COddTickChart)

 public:
  COddTickChart() = default;
  static constexpr int kKind = 44;
  static constexpr UINT kMenuButtonID = 8988;

  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // Its own status caption is drawn over the curves (DrawDataStatusText), not the base's.
  CString GetDataStatusText(CStockKey*, COLORREF*) override { return CString(); }
  // The kind's notice instead of the chart while the layout does not show it or
  // the symbol has no odd-lot period (never the system-page text).
  BOOL DrawSubchartUnavailable(CDC* pDC) override;
  BOOL HasOddLotSession();
  // The difference band: centred on the price/volume border, half the volume
  // area's height up and down; *pBaseY is the border.
  static CRect PriceDifBand(const CRect& chart, const CRect& volume, int* pBaseY);

  void GetChartClientRect(CRect* pRect) override;
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override;
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override;
  int GetTickFieldString(CStockKey* pKey, int nList, int nIndex, int nField, CString& strOut, int nForm) override;
  int GetField(CStockKey* pKey, int nField) override;
  void GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) override;
  // The regular-lot minutes widen the range too, so their line is never cut off.
  void WidenDataRange(CStockKey* pKey, int* pHigh, int* pLow) override;
  // The pane's settings with the scale this chart's coordinate type asks for
  // (1: the odd-lot limits, else fitted to the data); the menu writes the pane's.
  CTickModeData* GetModeData() override;

  // The regular periods, then each odd-lot period that starts after every
  // session before it ended (at most once; an overlapping one is left out).
  static std::vector<int> JoinOddLotPeriods(const std::vector<int>& regular, const std::vector<int>& odd);
  // The display menu's commands and their checks, kept equal to the settings.
  void OnOddMenuCommand(UINT nID);
  BOOL IsMenuChecked(UINT nID);
  // The scale's limits: the wider of the regular and odd-lot limits (an odd-lot
  // lower limit of 0 means none).
  static void OddLimitRange(int n10, int n853, int n11, int n854, int* pHigh, int* pLow);
  // One quote item of the title line: its code ('/', '0', 'N', 'O', '4'), text
  // and colour, the last price's state mark, a limit box and a change triangle.
  struct TitleItem {
    char code = 0;
    CString text, unit, mark;
    COLORREF colour = 0, markColour = 0, box = 0, boxText = 0;
    BOOL bBoxed = FALSE;
    int nArrow = 0;     // mark drawn as an arrow: 1 up, -1 down, 2 even
    int nTriangle = 0;  // 1 up, -1 down
  };
  // The items in fitting priority ('0', 'N', '4', 'O', '/').
  std::vector<TitleItem> MakeTitleItems(CStockKey* pKey);
  // The codes kept by a width: priority order, each while it ends before the right edge.
  static CString FitTitleItems(const CString& codes, const std::vector<int>& widths, int nWidth);
  // The last price's state mark: "e" day over, "d" delayed, "c" closed, "s"/"!" by
  // field 872, "*" a locked limit (826); else "" and *pArrow against the previous price.
  static CString StateMark(int nExch, int n714, int n872, int n826, int n867, int nPrice, int* pArrow);
  // The caption across the chart: the action caption of 872/826, the delay, the day's end.
  CString GetDataStatusText(CStockKey* pKey, BOOL* pStrong = nullptr);
  // The title line's text as it fits a width (items dropped from the least wanted).
  CString BuildTitle(CDC* pDC, int nWidth);
  // The strip a notification last invalidated for the regular-lot line (tests).
  const CRect& GetLastLotStrip() const { return m_rcLastLotStrip; }
  // ---- the data window and the status bar over the odd-lot trades (list 58)
  int GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue, double dValue,
                        BOOL bPriceArea, const CRect& rcVolume) override;
  // With the regular-lot line shown: the regular-lot minute at the trade's time (the line's list 50).
  int GetBenchmarkDataRows(int nRow, CStockKey* pKey, int nTime, InspectRow* pRows) override;
  UINT GetStatusFormatID() override { return 64998; }
  // The side of an odd-lot trade (field 53): '1' colour 29, '2' 28, else 27.
  COLORREF GetTickSideColor(CStockKey* pKey, int nTrade, InspectRow* pRow);
  // The odd-lot price difference of the trade's minute (list 60, field 518); kNoValue none.
  int FindMinutePriceDif(CStockKey* pKey, int nTrade);
  // A drawn point is not placed while the day is over, nor on a closed day's
  // quote whose odd-lot state (872) still reads as trading.
  static BOOL RefusesPoints(int nExch, int n714, int n872);
  // The active page layout's cross-line switch (FALSE outside a page view).
  BOOL PageShowsCrossLine();
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbBoth) override;

  // The base's m_nLastField5 / m_nLastField12 keep the odd-lot status codes 872 and 826 here.

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  // No CDP balloon here; the cross line follows a move without the button
  // too while the page shows it.
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnOddMenuButton();
  afx_msg void OnMenuCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void Subscribe(BOOL bOn);
  int TitleHeight(CDC* pDC);
  CString TitleHead(CStockKey* pKey);
  int DrawTitleItem(CDC* pDC, const TitleItem& item, int x, const CRect& rc, BOOL bMeasure);
  void DrawTitle(CDC* pDC, const CRect& rc);
  void DrawDataStatusText(CDC* pDC, const CRect& rc);
  void DrawLotLine(CDC* pDC, CStockKey* pKey, const CRect& price);
  void DrawPriceDif(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  CRect LotStrip(CStockKey* pKey);

  // One notification or paint reads the view settings many times: copied once while a hold lives.
  struct ViewHold {
    explicit ViewHold(COddTickChart* p) : w(p) {
      if (w->m_nViewHold++ == 0) w->m_bViewValid = FALSE;
    }
    ~ViewHold() { --w->m_nViewHold; }
    COddTickChart* w;
  };
  std::unique_ptr<CTickModeData> m_pView;
  int m_nViewHold = 0;
  BOOL m_bViewValid = FALSE;
  CZephIconButton m_btnOddMenu;
  std::map<int, bool> m_mapOddMenuChecks;
  CRect m_rcLastLotStrip;
};
