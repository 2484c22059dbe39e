#pragma once
// The warning indicator of a main frame: a small window that shows a blinking
// "！" while the quote service reports warnings in force, and opens the
// frame manager's communication log when clicked.
#include <afxwin.h>

#include <functional>
#include <set>

class CXTPControl;

class CWarnIndicator : public CStatic {
 public:
  enum { kTimerBlink = 1000, kBlinkMs = 500, kBlinks = 10 };
  // The display states.
  enum { kHidden = 0, kBlinkA = 1, kBlinkB = 2, kHovered = 3, kLit = 4 };

  CWarnIndicator() = default;
  ~CWarnIndicator() override = default;

  // A warning in force (bOn) or lifted. In force it shows only while the
  // system parameters allow warning indicators.
  void SetWarning(int nWarningID, BOOL bOn);
  void Clear();
  // The toolbar control shown and hidden with the indicator; NULL is ignored.
  void SetControl(CXTPControl* pControl);
  int GetState() const { return m_nState; }
  int GetCountdown() const { return m_nCountdown; }
  BOOL HasWarning(int nWarningID) const { return m_warnings.count(nWarningID) != 0; }

  // Whether warning indicators are wanted (the system parameter); unset: yes.
  static void SetAllowedSource(std::function<BOOL()> allowed);
  static bool HasAllowedSource();
  // What a click opens (the frame manager's communication log).
  static void SetClickHandler(std::function<void()> onClick);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseHover(WPARAM, LPARAM);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  // Shows or hides the window (and the control).
  virtual void ShowIndicator(BOOL bShow);

 private:
  CXTPControl* m_pControl = nullptr;  // not owned
  int m_nState = kHidden;
  std::set<int> m_warnings;
  int m_nCountdown = 0;
  BOOL m_bTracking = FALSE;
};
