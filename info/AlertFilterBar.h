#pragma once
// The alert list's search bar: two toggles choose what the text is matched
// against (mode 0 symbols and names, 1 conditions), an edit box takes the
// text and a toggle clears it. Typing is submitted 700 ms after the last
// key (message 1624); a cleared text, a mode click and SetModeAndText at once.
#include <afxcmn.h>
#include <afxwin.h>

class CColorScheme;
class IAlertViewSelectSink;

// A flat text button with two states, drawn from the colour scheme: the
// owner sets the state; a click tells the parent (WM_COMMAND, BN_CLICKED).
class CAlertToggleBtn : public CWnd {
 public:
  BOOL Create(LPCSTR lpszCaption, const RECT& rc, CWnd* pParent, UINT nID);
  void SetState(BOOL bPressed);
  BOOL GetState() const { return m_bPressed; }
  void SetFont(CFont* pFont) { m_pFont = pFont; }
  // Face, text and border colours per state (scheme entries).
  void SetColors(int nFace0, int nFace1, int nText0, int nText1, int nBorder0, int nBorder1);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bPressed = FALSE;
  CFont* m_pFont = nullptr;
  int m_face[2] = {480, 481}, m_text[2] = {482, 483}, m_border[2] = {480, 480};
};

class CAlertFilterBar : public CWnd {
 public:
  static constexpr UINT kIdMode0 = 1101, kIdMode1 = 1102, kIdClear = 26083, kIdEdit = 8470;
  static constexpr UINT kMsgSubmit = WM_USER + 600;  // 1624
  static constexpr UINT_PTR kTypingTimer = 1;
  static constexpr int kMaxText = 50;

  BOOL Create(CWnd* pParent, UINT nID);
  void SetReceiver(IAlertViewSelectSink* pReceiver) { m_pReceiver = pReceiver; }
  void SetToolTip(CToolTipCtrl* pTip);
  void SetTitleFont(CFont* pFont);
  void SetMode(int nMode);
  int GetMode() const { return m_bMode0 ? 0 : 1; }
  // Puts the text in and submits it at once.
  void SetModeAndText(int nMode, const CString& strText);
  CString GetText() const;
  void OnColorSchemeChange();
  // The width the bar wants in a title row of its font.
  int GetMinWidth();
  BOOL IsPending() const { return m_bPending; }
  // Keys typed into the edit box are its own, never the page's typed command.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CAlertToggleBtn m_btnMode0, m_btnMode1, m_btnClear;
  CEdit m_edit;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnClearClicked();
  afx_msg void OnEditChange();
  afx_msg void OnModeClicked(UINT nID);
  afx_msg LRESULT OnSubmit(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Submit();
  CColorScheme* Scheme();

  BOOL m_bMode0 = TRUE, m_bMode1 = FALSE;
  CFont m_font;
  CFont* m_pTitleFont = nullptr;
  IAlertViewSelectSink* m_pReceiver = nullptr;
  CToolTipCtrl* m_pToolTip = nullptr;
  BOOL m_bPending = FALSE;
  BOOL m_bSubmitNow = FALSE;
};
