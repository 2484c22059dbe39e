#pragma once
// An edit box (the password boxes of the trade dialogs) with a balloon tip
// that warns while Caps Lock is on: shown when the box has the focus and
// Caps Lock is on, hidden when it loses the focus, when Caps Lock goes off,
// when its time-out ends (a one-shot timer) or when the owner hides it
// (the dialog moved).
#include <afxcmn.h>
#include <afxwin.h>

class CBalloonEdit : public CEdit {
 public:
  CBalloonEdit() = default;
  ~CBalloonEdit() override;
  CBalloonEdit(const CBalloonEdit&) = delete;
  CBalloonEdit& operator=(const CBalloonEdit&) = delete;

  // What the balloon shows and how long (ms; 0 until hidden).
  void SetBalloonTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  void SetBalloonContent(LPCSTR lpszContent) { m_strContent = lpszContent ? lpszContent : ""; }
  void SetBalloonTimeout(UINT nMilliseconds) { m_nTimeout = nMilliseconds; }
  CString GetBalloonTitle() const { return m_strTitle; }
  CString GetBalloonContent() const { return m_strContent; }
  UINT GetBalloonTimeout() const { return m_nTimeout; }

  // Shows the balloon under the box now; FALSE without a window or a content.
  BOOL ShowBalloon();
  void HideBalloon();
  BOOL IsBalloonShown() const { return m_bShown; }
  // The balloon's tip window; null before it is first shown.
  HWND GetBalloonWindow() const { return m_tip.m_hWnd; }

 protected:
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // Shows or hides the balloon by the Caps Lock state.
  void FollowCapsLock();

  CString m_strTitle, m_strContent;
  UINT m_nTimeout = 10000;
  CToolTipCtrl m_tip;
  BOOL m_bShown = FALSE;
};
