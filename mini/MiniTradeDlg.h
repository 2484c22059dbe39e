#pragma once
// The compact trade dialog: a small floating order window with one tab per
// order window kind of the active trading service (the trading library's
// mini order windows), shown over a main frame by the frame manager, which
// routes orders to it and tells it of trading log-in and log-out. Its caption
// holds a pin button (always on top); only an expanded dialog can be
// resized, and only in width. Minimising hides it.
#include <afxwin.h>

#include "ZephToolTip.h"

#include "MiniTradeMainTab.h"
#include "OwnerDrawCaptionDlg.h"

class COrder;
class CMiniTradeBase;

class CMiniTradeDlg : public COwnerDrawCaptionDlg {
 public:
  enum { IDD = 25170 };
  static constexpr UINT kSysTopMost = 16;
  static constexpr UINT kMsgOrder = WM_USER + 311;       // 1335
  static constexpr UINT kMsgExpand = WM_USER + 380;      // 1404
  static constexpr UINT kMsgTabSwitch = WM_USER + 481;   // 1505
  static constexpr UINT kMsgScheme = WM_USER + 516;      // 1540
  static constexpr UINT kMsgEnable = WM_USER + 778;      // 1802
  static constexpr UINT kBmpPin = 25147, kIdsPin = 62721, kIdsPinned = 62722, kIdsTopMost = 63115;

  explicit CMiniTradeDlg(CWnd* pParent = NULL, HICON hIcon = NULL);
  ~CMiniTradeDlg() override;

  void HideAllTabs() { m_tabs.HideAllTabs(); }
  // Inserts the tabs of the kind (-1 all) the service and its accounts trade.
  void ShowTabs(int nKind);
  // Log-in (tabs rebuilt) or log-out: every mini window hears the state.
  BOOL OnTradeLogin(LPCSTR lpszTSID, BOOL bLogin);
  // Selects the order's tab and gives it the order; 0 for a null order.
  BOOL RouteOrder(const COrder* pOrder, int nPriceFlag);
  // Always on top or not.
  void SetTopMost(BOOL bTopMost);
  void ToggleTopMost();
  // The pin button in window coordinates (empty before the window exists).
  CRect GetPinRect() const;
  // The pin's tip (its text follows the pin's state).
  CZephToolTip& GetPinTip() { return m_pinTip; }
  // The frame's hit test as the dialog answers it: no sizing unless expanded.
  static LRESULT FilterHitTest(LRESULT nHit, BOOL bExpanded);

  CMiniTradeMainTab& GetTab() { return m_tabs.m_tab; }
  const std::vector<CMiniTradeBase*>& GetMiniDlgs() const { return m_tabs.m_arrMiniDlgs; }

  HICON m_hIcon;
  int m_bTopMost = 0;
  CWnd* m_pTargetFrame = nullptr;
  int m_bExpanded = 0;
  int m_nExtraWidth = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  // Close and cancel hide it: the frame manager keeps it.
  void OnCancel() override { ShowWindow(SW_HIDE); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg LRESULT OnOrderMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExpand(WPARAM, LPARAM);
  afx_msg LRESULT OnTabSwitch(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScheme(WPARAM, LPARAM) { return 1; }
  afx_msg LRESULT OnEnableMsg(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void DrawPin(BOOL bHot);
  void UpdatePinTip();

  CMiniTradeTabs m_tabs;
  CRect m_rcPin{0, 0, 0, 0};
  CBitmap m_bmPin;
  BOOL m_bPinHot = FALSE;
  CZephToolTip m_pinTip;
  CRect m_rcPinTip{0, 0, 0, 0};  // client coordinates of the tip's tool
  int m_nPinTipState = -1;       // the pin state its text is for
};
