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

  void GetChartClientRect(CRect* pRect) override;
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override;
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override;
  int GetField(CStockKey* pKey, int nField) override;
  void GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) override;
  // The pane's settings with the scale this chart's coordinate type asks for
  // (1: the odd-lot limits, else fitted to the data); the menu writes the pane's.
  CTickModeData* GetModeData() override;

  // The regular periods, then each odd-lot period that starts after every
  // session before it ended (at most once; an overlapping one is left out).
  static std::vector<int> JoinOddLotPeriods(const std::vector<int>& regular, const std::vector<int>& odd);
  // The display menu's commands and their checks, kept equal to the settings.
  void OnOddMenuCommand(UINT nID);
  BOOL IsMenuChecked(UINT nID);
  // The title line's text as it fits a width (items dropped from the least wanted).
  CString BuildTitle(CDC* pDC, int nWidth);
  // The strip a notification last invalidated for the regular-lot line (tests).
  const CRect& GetLastLotStrip() const { return m_rcLastLotStrip; }
  // m_nLastField5 / m_nLastField12 keep the odd-lot status codes 872 and 826.
  int m_nLastField5 = 0, m_nLastField12 = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnOddMenuButton();
  afx_msg void OnMenuCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void Subscribe(BOOL bOn);
  int TitleHeight(CDC* pDC);
  void DrawLotLine(CDC* pDC, CStockKey* pKey, const CRect& price);
  CRect LotStrip(CStockKey* pKey);

  std::unique_ptr<CTickModeData> m_pView;
  CZephIconButton m_btnOddMenu;
  std::map<int, bool> m_mapOddMenuChecks;
  CRect m_rcLastLotStrip;
};
