#pragma once
// CTickPreMarketSimWnd (kind 40): the pre-market simulated matching of a
// futures or options contract, as a list (CTickPMSTSWnd, tick list 48) or a
// chart (CTickPMSChartWnd, made by its class name: the charts sit above
// this library), one at a time, switched by two buttons; the choice is the
// pane's PreMarketSim setting. Other symbols show a notice.
#include <ZephTwoStateBtn.h>

#include <algorithm>
#include <memory>

#include "TickChildWnd.h"

class CTickPMSTSWnd;

class CTickPreMarketSimWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickPreMarketSimWnd)

 public:
  static constexpr int kKind = 40;
  static constexpr UINT kListButton = 1101, kChartButton = 1102;
  static constexpr UINT kListCtrl = 7713, kChartCtrl = 7714;
  static constexpr UINT kListBitmap = 7662, kChartBitmap = 7668;
  static constexpr int kButtonWidth = 32, kButtonStep = 36, kButtonRow = 20, kStrip = 2;
  static constexpr const char* kChartClass = "CTickPMSChartWnd";

  CTickPreMarketSimWnd();
  ~CTickPreMarketSimWnd() override;

  // Futures and options of the futures exchange (2): a futures contract (not a spread) or an option.
  static BOOL IsSupportedSymbol(CStockKey* pKey);
  // The bitmap of a button for a colour style (a style above 5 counts as 3).
  static UINT ButtonBitmap(UINT nBase, int nStyle) { return nBase + static_cast<UINT>(nStyle > 5 ? 3 : nStyle); }

  int GetShown() const { return m_nShow; }
  CTickPMSTSWnd* GetListWnd() const { return m_pTSWnd.get(); }
  CWnd* GetChartWnd() const { return m_pChartWnd; }
  CZephTwoStateBtn& GetButton(UINT nID) { return nID == kChartButton ? m_btnChart : m_btnList; }
  const CRect& GetButtonRow() const { return m_rcButtons; }
  const CRect& GetChildArea() const { return m_rcChild; }
  // Shows the list (1) or the chart (2) and keeps the choice; FALSE when it was shown already.
  BOOL ShowView(int nShow);

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL DrawSubchartUnavailable(CDC* pDC) override;
  BOOL DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey) override;

 protected:
  // The buttons and the chosen half shown, or all hidden behind a notice.
  void ShowParts(BOOL bShow);
  void Layout();
  // Button 0 (list) or 1 (chart) has its place in the row.
  BOOL ButtonFits(int nIndex) const;
  void LoadButtonBitmaps();
  void DrawContent(CDC* pDC, const CRect& rc) override;
  ITickChild* Chart() const { return m_pChart; }
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnListButton();
  afx_msg void OnChartButton();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CTickPMSTSWnd> m_pTSWnd;
  void ReleaseChart();
  CObject* m_pChartObject = nullptr;  // owned; null while no chart class is registered
  CWnd* m_pChartWnd = nullptr;
  ITickChild* m_pChart = nullptr;
  CZephTwoStateBtn m_btnChart;  // 1102
  CZephTwoStateBtn m_btnList;   // 1101
  int m_nShow = 1;              // 1 list, 2 chart
  CRect m_rcStrip, m_rcButtons, m_rcChild;
  int m_nTickList = 48;
};
