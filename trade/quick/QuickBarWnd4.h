#pragma once
// The strip along the top of the quick-trade window: it holds the trading
// library's order bars, one per deal kind, shows one at a time and stands
// between them and the window (IQuickTradeHost). Bars are made the first
// time their kind is selected.
#include <afxwin.h>

#include <afxcoll.h>

#include "QuickBarBase4.h"

class CQTModeData;
class IQuickTradeHost;

class CQuickBarWnd4 : public CWnd {
  DECLARE_DYNAMIC(CQuickBarWnd4)

 public:
  enum { kIdFirstBar = 30335, kBarCount = 4 };
  CQuickBarWnd4() = default;
  ~CQuickBarWnd4() override;

  BOOL Create(CWnd* pParent, UINT nID);
  // Kept, not owned; the settings give the volumes and the clear rules.
  void SetHost(IQuickTradeHost* pHost, CQTModeData* pSetting) { m_pHost = pHost, m_pSetting = pSetting; }

  void SelectBar(UINT nID);
  // 0, 1 and 2 select the stock, futures and options bar; then the bar shows
  // the symbol. Other kinds change nothing.
  void SelectBarForDeal(int nDealKind, CString strSymbol);
  // The shown bar; null when none could be made.
  CQuickBarBase4* GetActiveBar() const;
  int GetCurrentIndex() const { return m_nCurrent; }
  BOOL GetAccount(QUILLP_ACCINFO* pInfo) const;
  BOOL FillOrder(COrder* pOrder) const;
  BOOL SupplyProduct(CString& strSymbol, int& nDealKind) const;
  // The bar's quantity and options by the settings: kept after an order
  // unless the kind's clear rule is on.
  void ApplyVolumeSetting(BOOL bAfterOrder);
  // The bar's last order fields into the settings record.
  void StoreBarState();
  void SetVolumes(const CUIntArray& volumes);
  void Relayout();
  int GetReportWidth() const;
  virtual BOOL OnDigit(int nDigit);
  // The volume and clear kind of a bar command: 0 stock, 2 options, else 1.
  static int BarKindOf(UINT nID);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnBarCommand(UINT nID);
  afx_msg void OnUpdateBarCommand(CCmdUI* pCmdUI);
  afx_msg LRESULT OnBarPickMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSideBarMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFocusMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL OnBarPick(BOOL bReset);

  CPtrArray m_bars;  // QTBarCtx4*, owned; entry 3 null
  IQuickTradeHost* m_pHost = nullptr;
  CQTModeData* m_pSetting = nullptr;
  int m_nCurrent = 0;
  CUIntArray m_volumes;
};
