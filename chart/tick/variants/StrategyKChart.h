#pragma once
// CStrategyKChart: the K chart of the index beside the option strategy order
// list. It is the small candlestick chart standing on its own: no pane above
// it, the symbol fixed at "TSE.TW" from the trading library's key pool, its
// own settings that no page saves, and no drawing tool on it. It hears the
// quote notices of the trading library's stock manager itself. The strategy
// order list makes it by class name.
#include "OffscreenDC.h"
#include "StrategyKChartModeData.h"
#include "TickKWnd.h"

class CStrategyKChart : public CTickKWnd {
  DECLARE_DYNCREATE(CStrategyKChart)

 public:
  CStrategyKChart();
  ~CStrategyKChart() override;

  static constexpr UINT kCtrlID = 346;
  static constexpr const char* kSymbol = "TSE.TW";

  // The pool's key of the symbol; null while the pool has none.
  CStockKey* GetStockKey() override;
  CTickModeData* GetModeData() override { return &m_data; }
  CStrategyKChartModeData& GetSettings() { return m_data; }
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate) override;
  // Its parent takes the focus back after the frequency menu.
  CWnd* GetOwnerPane() override { return m_hWnd ? GetParent() : nullptr; }
  BOOL UsesDrawingTools() override { return FALSE; }
  BOOL AcceptsTool(int) override { return FALSE; }
  BOOL CanUseTool(int) override { return FALSE; }
  const CString& GetSymbol() const { return m_strSymbol; }

  // One quote notice of the trading library's stock manager (kind, record).
  void OnDataNotify(int nKind, const void* pRecord);
  // Flag 0: the frequency shown; flag 1: the bars read again and repainted
  // (1 when they were). 0 without the key.
  int Refresh(int nFlag);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CStrategyKChartModeData m_data;
  COffscreenDC m_offscreen;
  CString m_strSymbol = kSymbol;
  BOOL m_bPooled = FALSE;
};
