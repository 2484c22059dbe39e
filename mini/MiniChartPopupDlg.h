#pragma once
// The compact mode's chart popup: a small top-most window beside the compact
// window with its own caption (name and code, a close button) over one
// compact chart strip for the symbol the compact window asked for. An order
// the strip's quote table raises (1335, -11) goes to the route its owner set.
#include <afxwin.h>

#include <functional>
#include <memory>

#include "LumoApp.h"
#include "ZephToolTip.h"

class COrder;
class CMiniLumoChartWnd;
class IColorScheme;
class IMiniLumo;

class CMiniChartPopupDlg : public CWnd {
 public:
  static constexpr UINT kIdChart = 1009;
  static constexpr UINT kMsgOrder = WM_USER + 311;  // 1335
  static constexpr int kCaptionHeight = 22;
  static constexpr UINT kBmpClose = 25530, kBmpCloseHot = 25531;
  static constexpr UINT kIdsClose = 63106;  // the close button's tip
  static constexpr int kWidth = 340, kHeight = 420;  // the popup's size until the user changes it

  CMiniChartPopupDlg() = default;
  ~CMiniChartPopupDlg() override;

  BOOL Create(CWnd* pOwner, IColorScheme* pScheme);
  void SetSymbol(const CString& strID);
  void SetChartValue(int nValue);
  void SetChartStyle(int nStyle);
  // Where the quote table's orders go (the first main frame's compact trade dialog).
  void SetOrderRoute(std::function<void(const COrder&)> fn) { m_fnRoute = std::move(fn); }
  // The inspection bar the alert mark's manager shows under the mark.
  void SetAlertBarSource(std::function<CWnd*()> fn) { m_fnAlertBar = std::move(fn); }
  // Leaving compact mode for the symbol: the text "symbol|list id" goes to the first main frame.
  void SetOpenInMain(std::function<void(const CString&)> fn) { m_fnOpenInMain = std::move(fn); }
  // The alert mark after the caption text (client coordinates; empty: none placed).
  const SymbolAlertIconItem& GetAlertItem() const { return m_alertItem; }
  CZephToolTip* GetToolTip() const { return m_pToolTip.get(); }
  // A click on the alert mark (client coordinates): the manager takes it and,
  // when it agrees (or without a manager), the symbol opens in the main window.
  void OnMarkClick(CPoint point);
  // "name(code)", with each "&" shown as it is.
  static CString BuildTitle(const CString& strID, const CString& strName);
  const CString& GetTitle() const { return m_strTitle; }
  CMiniLumoChartWnd* GetChartWnd() const { return m_pChartWnd; }
  CRect GetCloseRect() const;
  // The compact window it stands beside (told of the mouse and the opacity).
  void SetCompanion(IMiniLumo* pCompanion) { m_pCompanion = pCompanion; }
  // Fading on (timer 12 every 50 ms) for n steps, off for 0.
  void SetFadeSteps(int n);
  // Makes the window layered with that opacity; unless the owner set it, the
  // compact window is told it and the fade step.
  void SetAlpha(int nAlpha, BOOL bFromOwner);
  // The opacity of a fade step: 255 at step 0, 0 at step 10.
  static int FadeAlpha(int nStep) { return (10 - nStep) * 2550 / 100; }
  // One tick of fading: the next step with the mouse over the popup (down),
  // away from both windows (up) or over the compact window (kept); -1 when
  // the step stays (at its end, or over the compact window).
  static int NextFadeStep(int nStep, int nSteps, BOOL bOverPopup, BOOL bOverCompact);
  // One tick for a cursor position (screen coordinates).
  void FadeTick(CPoint ptCursor);
  // The cut-corner outline of a W x H window: two pixels in, corners bevelled by one.
  static void RegionPoints(int cx, int cy, POINT pts[8]);
  // A quote notice (1124) of the shown symbol: the caption repaints when its
  // limit prices (10, 11) or its status (5) changed. 0 without a symbol.
  LRESULT OnQuoteNotice(WPARAM wParam, LPARAM lParam);

  int m_bMoved = 0;
  int m_nFadeStep = 0;
  int m_nFadeSteps = 0;
  int m_bFading = 0;
  int m_nLastStatus = -1;
  int m_nLastValue10 = static_cast<int>(0x80000000u), m_nLastValue11 = static_cast<int>(0x80000000u);
  int m_nLastValue12 = static_cast<int>(0x80000000u);
  int m_nCaptionPaints = 0;  // caption repaints asked by quote notices
  // The status badge of a symbol's market state (field 5) and side (field
  // 12): its caption and colours; FALSE when the state has none.
  static BOOL GetStatusBadge(int nField5, int nField12, IColorScheme* pScheme, CString& strCaption, COLORREF& clrText,
                             COLORREF& clrBox);
  // F5 reloads every window inside and reaches the owner's keys.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  static constexpr UINT kFadeTimer = 12, kFadeMs = 50;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOrder(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnClose();
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) { return OnQuoteNotice(wParam, lParam); }
  DECLARE_MESSAGE_MAP()

  CMiniLumoChartWnd* m_pChartWnd = nullptr;  // owned
  IColorScheme* m_pScheme = nullptr;
  CString m_strTitle, m_strSymbol;
  std::function<void(const COrder&)> m_fnRoute;
  IMiniLumo* m_pCompanion = nullptr;  // not owned
  void DrawCloseButton(CDC* pDC);
  // Registers, moves or replaces the caption's alert mark, then has the manager draw it.
  void SyncAlertMark(CDC* pDC, const CRect& rcMark);
  void UpdateCloseTip();
  std::unique_ptr<CZephToolTip> m_pToolTip;
  SymbolAlertIconItem m_alertItem;
  CRect m_rcCloseTip{0, 0, 0, 0};
  std::function<CWnd*()> m_fnAlertBar;
  std::function<void(const CString&)> m_fnOpenInMain;
  BOOL m_bDragging = FALSE;
  BOOL m_bCloseHot = FALSE;  // the cursor is over the close button
  CPoint m_ptDrag{0, 0};  // where the caption was taken, client coordinates
};
