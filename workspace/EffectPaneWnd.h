#pragma once
// The effect pane (kind 16): a main symbol compared with up to six others by
// percentage change over a date range. It owns the symbols' quote keys, the
// comparison chart, the date-range bar under it and a header line with the
// main symbol's newest bar; it steps or rotates through a watch list.
#include <afxcmn.h>

#include <functional>
#include <memory>
#include <vector>

#include "DateRangeBar.h"
#include "EffectCompareWnd.h"
#include "HookMembers.h"
#include "ListID.h"
#include "PaneWnd.h"
#include "zephStock.h"

class CEffectModeData;
class CStockList;

// What the pane asks of the main frame; set by the program's wiring.
struct EffectPaneHooks {
  // Whether the pane's page is the frame's active one (the rotation runs only there).
  std::function<BOOL(CWnd* pPane)> fnIsInActivePage;
};
ZEPH_HOOKS(EffectPaneHooks, fnIsInActivePage)
EffectPaneHooks& GetEffectPaneHooks();

class CEffectPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CEffectPaneWnd)

 public:
  enum : UINT {
    kRangeBarID = 9207,
    kRotateTimer = 3,
    kHoverTimer = 8996,
    kMenu = 9653,
    ID_RANGE_FIRST = 60026,
    ID_RANGE_LAST = 60035,
    ID_FREQ_FIRST = 8610,
    ID_FREQ_LAST = 8615,
    ID_HIDE_PRICE = 60074,
    ID_DRAW_TITLE = 60075,
    ID_PREV_SYMBOL = 6204,
    ID_NEXT_SYMBOL = 6205,
    ID_ADD_COMPARE = 6123,
    ID_REMOVE_COMPARE = 6134,
    ID_ADD_TO_LIST = 6118,
    ID_FORWARD_6121 = 6121,
  };
  // The main symbol's newest bar as the header shows it (kStockNoValue: unknown).
  struct HeaderValues {
    int nDate = kStockNoValue, nTime = kStockNoValue;
    int nOpen = kStockNoValue, nClose = kStockNoValue, nHigh = kStockNoValue, nLow = kStockNoValue;
    int nChange = kStockNoValue, nRatio = kStockNoValue, nPrevClose = kStockNoValue;
    int nVolume = kStockNoValue, nLimitUp = kStockNoValue, nLimitDown = kStockNoValue;
  };
  // A bar as the header reads it: date, time, close and the rest.
  struct BarRecord {
    int nRequested = 0, nDate = 0, nTime = 0;
    double dVolume = 0;
    int nClose = 0, nOpen = 0, nHigh = 0, nLow = 0;
  };

  // What the newest bar takes from the quote: the trading date, the day's
  // open, high and low, the price and the day's volume in lots.
  struct QuoteDay {
    int nToday = 0;
    int nOpen = kStockNoValue, nHigh = kStockNoValue, nLow = kStockNoValue;
    int nPrice = kStockNoValue;
    double dVolume = 0;
  };

  CEffectPaneWnd();
  ~CEffectPaneWnd() override;

  // ---- what the comparison chart reads
  CEffectModeData* GetSettings();
  CStockKey* GetMainKey();
  CStockKey* GetCompareKey(int nSlot) const;
  int GetFrequency(CStockKey* pKey, CEffectModeData* pData);
  // Clears nothing: adds the main and compare series with their frequencies.
  void FeedCompareWnd();

  // ---- CPaneWnd
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  // Printing and copying: through the effect panes' shared back buffer at
  // scale 1, else straight into the DC with the children at nScale.
  void DrawToDC(CDC* pDC, BOOL nScale) override;
  void PrintPaneAt(CDC* pDC, BOOL nScale, int, const CRect&, int, int) override { DrawToDC(pDC, nScale); }
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  CListID* GetSymbolSource() override;
  INT_PTR FindPaneForSymbol(LPCSTR lpszSymbol) override;
  CWnd* GetToolHostWnd() override { return m_compare.m_hWnd ? &m_compare : nullptr; }
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;
  void ApplyModeData(CModeData* pData) override;

  // ---- operations the commands and messages use
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, BOOL bForced);
  // 6204/6205 and the rotation: the watch list's previous or next entry.
  BOOL StepSymbol(BOOL bNext, BOOL bLink);
  // Empties entries equal to the main symbol or to an earlier entry; TRUE when any went.
  static BOOL RemoveDuplicates(const CString& strMain, CString (&ids)[6]);
  // The header values of two bars (the older and the newer one in either order).
  static BOOL ComputeHeader(const BarRecord (&bars)[2], HeaderValues& out);
  // The newest two bars at a frequency from the history's newest bars (oldest
  // first) and today's quote: a history that has no bar of today's period
  // gets one from the quote, a period bar without today's trades takes them.
  static void MakeBarRecords(const ZephHistData* pHist, int nCount, int nAckDate, int nFreq, const QuoteDay& q,
                             BarRecord (&bars)[2]);
  // The quote's part of the newest bar, volume in the frequency's lots.
  static QuoteDay ReadQuoteDay(CStockKey& key, int nFreq);
  // Whether a market-data record (symbol id at its start) is the key's symbol.
  static BOOL RecordIsOf(const void* pRecord, CStockKey& key);
  // Whether a trade record lists no tick series or lists series 1.
  static BOOL RecordHasTrades(const void* pRecord);
  // The header price's colour numbers: limit up 347 on 31 and limit down 348
  // on 33 at daily frequencies, else 28 / 29 / 21 by the previous close;
  // *pBack CLR_INVALID without a background of its own.
  static void PriceColors(const HeaderValues& h, int nFreq, COLORREF* pText, COLORREF* pBack);
  void AddCompareSymbol(const CString& strSymbol);
  void RemoveCompareSymbol(const CString& strSymbol);

  const HeaderValues& GetHeader() const { return m_header; }
  const CString& GetCompareId(int nSlot) const { return m_compareIds[nSlot < 0 || nSlot > 5 ? 0 : nSlot]; }
  CEffectCompareWnd& GetCompareWnd() { return m_compare; }
  CDateRangeBar& GetRangeBar() { return m_rangeBar; }
  CRect GetTitleRect() const { return m_rcTitle; }
  CRect GetChartRect() const { return m_rcChart; }
  // Where the header drew the symbol's name (empty before a paint).
  CRect GetLinkRect() const { return m_rcLink; }
  CRect GetStatusIconRect() const { return m_rcStatusIcon; }
  CRect GetAlertIconRect() const { return m_rcAlertIcon; }
  CRect GetRangeStripRect() const { return m_rcRangeStrip; }
  // The header items drawn at the last paint, in order (2, 47, 48, 78, 79, 51, 52).
  const std::vector<int>& GetDrawnItems() const { return m_drawnItems; }
  // The colour number of the 51 value: by the last two trades for stock
  // types 2, 3, 4 and 11, else by quote field 53.
  static int VolumeColor(int nSymbolType, int nLastPrice, int nPrevPrice, int nTicks, int nField53);
  BOOL IsRotating() const { return m_nRotating != 0; }
  void Layout(const CRect& rc);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSettings();
  afx_msg void OnRange(UINT nID);
  afx_msg void OnUpdateRange(CCmdUI* pCmdUI);
  afx_msg void OnFreq(UINT nID);
  afx_msg void OnUpdateFreq(CCmdUI* pCmdUI);
  afx_msg void OnHidePrice();
  afx_msg void OnUpdateHidePrice(CCmdUI* pCmdUI);
  afx_msg void OnDrawTitle();
  afx_msg void OnUpdateDrawTitle(CCmdUI* pCmdUI);
  afx_msg void OnFontCmd(UINT nID);
  afx_msg void OnPrevSymbol() { StepSymbol(FALSE, TRUE); }
  afx_msg void OnNextSymbol() { StepSymbol(TRUE, TRUE); }
  afx_msg void OnUpdateStep(CCmdUI* pCmdUI);
  afx_msg void OnAddCompare();
  afx_msg void OnAddToList();
  afx_msg void OnForward6121();
  afx_msg void OnRemoveCompare();
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetListMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncValue(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CStockkeyPoolMgr& Pool();
  void OpenWatchList();
  void ReleaseWatchList();
  BOOL GetWatchListIds(CStringArray& ids);
  void LoadMainSymbol();
  void LoadCompareSymbols();
  void LoadHistoryAndHeader();
  void RefillCompareWnd();
  void LogComparison();
  void ApplyRange();
  void StartRotation();
  void StopRotation();
  void DrawHeader(CDC* pDC);
  void DrawAlertIcon(CDC* pDC, int& x, int nSide, int a);
  int RangeBarWidth();
  void RemoveAlertIcon();
  void CloseTradeBar();
  // The pane frame shows its active pane again (a new symbol came by stepping).
  void ReshowActivePane();

  CEffectCompareWnd m_compare;
  CDateRangeBar m_rangeBar;
  CRect m_rcTitle, m_rcChart, m_rcRangeStrip, m_rcLink, m_rcStatusIcon, m_rcAlertIcon;
  CString m_strAlertId;
  std::unique_ptr<CToolTipCtrl> m_pTip;
  int m_nLinkHover = 1;
  BOOL m_bPrinting = FALSE;
  std::vector<int> m_drawnItems;
  CStockKey* m_pMainKey = nullptr;
  CStockKey* m_compareKeys[6] = {};
  CString m_compareIds[6];
  CStockkeyPoolMgr m_pool;
  bool m_bPoolInit = false;
  CStockList* m_pWatchList = nullptr;
  CListID m_watchListId;
  HeaderValues m_header;
  BarRecord m_bars[2];
  int m_nRotating = 0;
};
