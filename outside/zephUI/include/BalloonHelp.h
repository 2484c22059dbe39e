#pragma once
// CBalloonHelp: a small tip window with a title and a text, shown beside an
// anchor point of its parent without taking the focus, that closes itself
// when its time-out ends. The owner deletes the object; a closed balloon
// keeps no window. Main thread only.
#include <afxwin.h>

class CBalloonHelp : public CWnd {
 public:
  CBalloonHelp();
  ~CBalloonHelp() override;
  CBalloonHelp(const CBalloonHelp&) = delete;
  CBalloonHelp& operator=(const CBalloonHelp&) = delete;

  void SetBackgroundColor(COLORREF clr) { m_clrBack = clr; }
  void SetForegroundColor(COLORREF clr) { m_clrText = clr; }
  // The default time-out of Create's 0 (ms).
  void SetTimeout(UINT nMilliseconds) { m_nTimeout = nMilliseconds; }

  // Shows the balloon with its top-left corner at ptAnchor (the parent's
  // client coordinates). Options, link and icon are not used by this
  // library's callers (kept for the call's shape). A zero time-out takes
  // SetTimeout's. FALSE for no parent or no text.
  BOOL Create(LPCSTR lpszTitle, LPCSTR lpszText, CPoint ptAnchor, UINT nOptions, CWnd* pParent, LPCSTR lpszUrl,
              UINT nTimeout, HICON hIcon);
  CString GetTitle() const { return m_strTitle; }
  CString GetText() const { return m_strText; }
  UINT GetTimeout() const { return m_nTimeout; }
  COLORREF GetBackgroundColor() const { return m_clrBack; }
  COLORREF GetForegroundColor() const { return m_clrText; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  CSize Measure(CDC* pDC, CRect* pTitle, CRect* pText);
  CString m_strTitle, m_strText;
  COLORREF m_clrBack, m_clrText;
  UINT m_nTimeout = 2000;
};
