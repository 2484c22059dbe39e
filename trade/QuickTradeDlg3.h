#pragma once
// A floating quick-trade dialog of the frame manager (template 244): one of
// at most five, numbered 1 to 5 in its caption. Its whole client area is the
// quick-trade window (control 6631). The caption carries three buttons
// (settings, help, stay on top), the system menu the same three entries;
// it is resized by dragging its top or bottom edge, never in width, and
// hands its placement back to the owner (1497) when it is destroyed.
#include <OwnerDrawCaptionDlg.h>
#include <afxcmn.h>

#include <memory>

#include "QuickTradeWnd4.h"

// To the dialog: wParam 1 enables the quick-trade window, anything else
// disables it (1802).
#define WM_QT_ENABLE (WM_USER + 778)

class CQuickTradeDlg3 : public COwnerDrawCaptionDlg {
 public:
  enum { IDD = 244 };
  // System-menu entries: stay on top, help, settings.
  enum { kSysTopMost = 16, kSysHelp = 32, kSysSetting = 48 };
  // The caption buttons, right to left from the caption's end.
  enum { kBtnNone = -1, kBtnSetting = 0, kBtnHelp = 1, kBtnPin = 2, kButtons = 3 };
  // Which edge a resize drag holds.
  enum { kEdgeNone = 0, kEdgeTop = 1, kEdgeBottom = 2 };
  explicit CQuickTradeDlg3(int nSlot);
  ~CQuickTradeDlg3() override;
  int GetSlot() const { return m_nSlot; }
  // Modeless, owned by pOwner (hidden until shown); the caption gets " n".
  BOOL CreateFor(CWnd* pOwner);
  // Each time the owner shows the dialog: the window takes the slot's
  // record, the dialog its font, size and band. FALSE without a window.
  BOOL OnOpen(const CQTModeData* pMode);
  // The owner's record of this slot changed under it (shared settings).
  BOOL OnSettingChanged(const CQTModeData* pMode);
  // Null when the window could not be made.
  CQuickTradeWnd4* GetQuickTradeWnd() const { return m_pWnd && m_pWnd->GetSafeHwnd() ? m_pWnd.get() : nullptr; }
  // The slot's FontSize (0 to 3) gives every child its font and the dialog
  // its size, wider by 3/7 with the side list; other sizes change nothing.
  void FitToFont();
  // Shown centred on pNear (the screen's middle without one).
  void ShowNear(CWnd* pNear);
  // The active service's risk warning before a dialog opens (its key-mode
  // form with bKeyMode); TRUE when the user may go on. Once accepted it is
  // not shown again in this run.
  static BOOL ShowMsg(CWnd* pParent, BOOL bKeyMode);
  // TRUE until the risk warning has been accepted in this run.
  static BOOL& RiskWarningPending();
  // The service's help page (one button); confirming it counts as having
  // accepted the risk warning.
  void ShowHelp();
  // The dialog stays above others while the slot's TopMost is on (the
  // system menu's entry checked); bNotify hands the record to the owner.
  void ApplyTopMost(BOOL bNotify);
  void ToggleTopMost();
  // The window's record, with the dialog's handle, to the owner.
  void SendToOwner(UINT nMsg);
  // The lowest height a drag may leave: frame, caption and the bar's band.
  int GetMinHeight() const;
  // A caption button's place in window coordinates.
  CRect GetButtonRect(int nButton) const;
  // The caption button under a screen point, kBtnNone for none.
  int ButtonAt(CPoint ptScreen) const;
  // The tool tip of a caption button (the pin's by TopMost).
  CString GetButtonTip(int nButton) const;
  // The edge (kEdgeTop, kEdgeBottom) a screen point is within 4 pixels of.
  int ResizeEdgeAt(CPoint ptScreen) const;
  BOOL IsDragging() const { return m_nDragEdge != kEdgeNone; }

 protected:
  BOOL OnInitDialog() override;
  // The dialog ends only by WM_CLOSE (Esc or the caption's close box).
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  // The bar's state goes into the record; the owner destroys the dialog (1495).
  afx_msg void OnClose();
  // The placement (none for a minimised dialog) goes back to the owner.
  afx_msg void OnDestroy();
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg LRESULT OnEnableWnd(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The caption buttons in their frames (the mouse over one: its second).
  void DrawButtons(int nHot);
  void ShowTip(int nButton);

  int m_nSlot;
  std::unique_ptr<CQuickTradeWnd4> m_pWnd;
  CRect m_rcButtons[kButtons];
  CBitmap m_bmButtons[kButtons];
  CFont m_fonts[4];  // FitToFont's, by FontSize: children keep the handle
  CToolTipCtrl m_tip;
  int m_nTipButton = kBtnNone;
  int m_nDragEdge = kEdgeNone;
};
