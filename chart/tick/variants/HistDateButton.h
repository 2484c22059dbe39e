#pragma once
// The past-day chart's calendar button and its popup: a click opens a month
// calendar under the button, limited to the selectable days; a picked day
// (a click on a day or Enter) goes to the chart as 0xA40 with a CTime*.
// Escape, Cancel and the focus leaving the calendar close it sending nothing.
#include <afxwin.h>

#include <XTMonthCalCtrl.h>
#include <ZephIconButton.h>

constexpr UINT WM_HIST_DATE_CHOSEN = 0xA40;

// The calendar hands its focus loss to the popup, which closes on it.
class CHistMonthCalCtrl : public CXTMonthCalCtrl {
 protected:
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()
};

class CHistDatePopup : public CDialog {
 public:
  CHistDatePopup(CWnd* pTarget, const RECT& rcAnchor);

  CTime m_timeInit, m_timeSel, m_timeMin, m_timeMax;  // a time of 0 or less is unset
  RECT m_rcAnchor;  // in screen coordinates: the popup opens under its left-bottom corner
  CWnd* m_pTargetWnd;
  CHistMonthCalCtrl& GetCalendar() { return m_wndCalendar; }
  // The day s after the range's clamp: above the last day the last, below the first the first.
  static CTime ClampDay(CTime s, CTime tMin, CTime tMax);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg LRESULT OnCalendarLostFocus(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CHistMonthCalCtrl m_wndCalendar;
};

class CHistDateButton : public CZephIconButton {
 public:
  explicit CHistDateButton(CWnd* pTarget) : m_pTargetWnd(pTarget) {}
  void SetDate(CTime t) { m_timeDate = t; }
  CTime GetDate() const { return m_timeDate; }
  void SetDateRange(CTime tMin, CTime tMax) {
    m_timeMin = tMin;
    m_timeMax = tMax;
  }
  CTime GetRangeMin() const { return m_timeMin; }
  CTime GetRangeMax() const { return m_timeMax; }
  // Runs the popup; TRUE when a day was picked (and sent to the target).
  BOOL RunPopup();

 protected:
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CTime m_timeDate{-1}, m_timeMin{-1}, m_timeMax{-1};
  CWnd* m_pTargetWnd;
};
