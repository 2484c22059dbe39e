/*
 * Lets the user pick a day from a calendar that drops down below a button. Releasing the mouse
 * runs a modal popup, which is given the button's date and limits, and a picked day travels back
 * through m_timeSel to the button and on to the target window as a message. The popup closes on a
 * pick, on OK, or when the focus leaves both it and its calendar; in the last case the button
 * keeps its old date.
 */
#include "HistDateButton.h"

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr UINT kPopupTemplate = 26070;
constexpr UINT WM_CALENDAR_LOST_FOCUS = WM_APP + 0x140;
constexpr int kPopupWidth = 280, kPopupHeight = 160;

// The members start as CTime(-1) for "no date"; 0 counts as unset too.
BOOL IsSet(const CTime& t) { return t.GetTime() > 0; }

}  // namespace

// ---- the calendar

BEGIN_MESSAGE_MAP(CHistMonthCalCtrl, CXTMonthCalCtrl)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CHistMonthCalCtrl::OnKillFocus(CWnd* pNewWnd) {
  CXTMonthCalCtrl::OnKillFocus(pNewWnd);
  // Posted: the popup must not end inside the focus change that is still running.
  if (CWnd* pParent = GetParent())
    pParent->PostMessage(WM_CALENDAR_LOST_FOCUS, 0, reinterpret_cast<LPARAM>(pNewWnd ? pNewWnd->m_hWnd : NULL));
}

// ---- the popup

BEGIN_MESSAGE_MAP(CHistDatePopup, CDialog)
  ON_WM_KILLFOCUS()
  ON_MESSAGE(WM_CALENDAR_LOST_FOCUS, OnCalendarLostFocus)
END_MESSAGE_MAP()

CHistDatePopup::CHistDatePopup(CWnd* pTarget, const RECT& rcAnchor)
    : CDialog(kPopupTemplate, pTarget), m_timeInit(-1), m_timeSel(-1), m_timeMin(-1), m_timeMax(-1),
      m_rcAnchor(rcAnchor), m_pTargetWnd(pTarget) {}

// With limits of 3 May and 20 May, 25 May becomes 20 May, 1 May becomes 3 May, and 10 May stays.
CTime CHistDatePopup::ClampDay(CTime s, CTime tMin, CTime tMax) {
  if (!IsSet(tMax)) return s;
  if (s > tMax) return tMax;
  if (IsSet(tMin) && s < tMin) return tMin;
  return s;
}

BOOL CHistDatePopup::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_wndCalendar.Create(WS_CHILD, CRect(0, 0, kPopupWidth, kPopupHeight), this, 0)) {
    // Without a calendar there is no day to pick: close, sending nothing.
    Log()(64).Write("CHistDatePopup::OnInitDialog - the month calendar cannot be made");
    // RunPopup accepts IDOK alone, so this result leaves the button's date untouched.
    EndDialog(IDABORT);
    return FALSE;
  }
  m_wndCalendar.ShowWindow(SW_SHOW);
  CTime today(-1);
  // The system clock steps in when the control cannot tell its own today.
  if (!m_wndCalendar.GetToday(today)) today = CTime::GetCurrentTime();
  CTime s = IsSet(m_timeInit) ? m_timeInit : today;
  m_wndCalendar.SetRange(IsSet(m_timeMin) ? &m_timeMin : nullptr, IsSet(m_timeMax) ? &m_timeMax : nullptr);
  // The calendar refuses a selection outside its range, so the start day is brought inside before
  // it is selected.
  s = ClampDay(s, m_timeMin, m_timeMax);
  m_wndCalendar.SetCurSel(s);
  if (!m_wndCalendar.GetCurSel(m_timeSel)) m_timeSel = s;
  // The anchor is the button's rectangle in screen coordinates; the popup's top left corner meets
  // the button's bottom left.
  SetWindowPos(nullptr, m_rcAnchor.left, m_rcAnchor.bottom, kPopupWidth, kPopupHeight, SWP_NOZORDER);
  Invalidate();
  m_wndCalendar.SetFocus();
  return FALSE;  // the focus is set
}

void CHistDatePopup::OnOK() {
  m_wndCalendar.GetCurSel(m_timeSel);
  EndDialog(IDOK);
}

// MCN_SELECT reports a day the user picked. MCN_SELCHANGE, which also comes when the month is
// scrolled, is left alone so that browsing does not close the popup.
BOOL CHistDatePopup::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr && pHdr->hwndFrom == m_wndCalendar.m_hWnd && pHdr->code == static_cast<UINT>(MCN_SELECT)) {
    m_wndCalendar.GetCurSel(m_timeSel);
    EndDialog(IDOK);
    if (m_pTargetWnd && m_pTargetWnd->m_hWnd) m_pTargetWnd->SetFocus();
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Focus moving into the calendar, as OnInitDialog causes, must not close the popup.
void CHistDatePopup::OnKillFocus(CWnd* pNewWnd) {
  if (!pNewWnd || pNewWnd->m_hWnd != m_wndCalendar.m_hWnd) EndDialog(IDCANCEL);
  CDialog::OnKillFocus(pNewWnd);
}

// Handles the posted half of the calendar's focus loss. A null handle, as when another program
// takes the focus, differs from both windows and cancels.
LRESULT CHistDatePopup::OnCalendarLostFocus(WPARAM, LPARAM lParam) {
  const HWND hNew = reinterpret_cast<HWND>(lParam);
  if (m_hWnd && hNew != m_wndCalendar.m_hWnd && hNew != m_hWnd) EndDialog(IDCANCEL);
  return 0;
}

// ---- the button

BEGIN_MESSAGE_MAP(CHistDateButton, CZephIconButton)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CHistDateButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // The button finishes its own mouse handling before the modal loop starts.
  CZephIconButton::OnLButtonUp(nFlags, point);
  RunPopup();
}

// Returns TRUE once a day was chosen and stored. The button's date is updated before the target is
// told, so a handler that reads it back finds the new day.
BOOL CHistDateButton::RunPopup() {
  CRect rc;
  GetWindowRect(&rc);
  CHistDatePopup popup(m_pTargetWnd, rc);
  popup.m_timeInit = m_timeDate;
  popup.m_timeMin = m_timeMin;
  popup.m_timeMax = m_timeMax;
  if (popup.DoModal() != IDOK || !IsSet(popup.m_timeSel)) return FALSE;
  CTime d = popup.m_timeSel;
  m_timeDate = d;
  // The message carries the address of a local CTime, so it has to be sent, not posted, and the
  // receiver must copy the value before it returns.
  if (m_pTargetWnd && m_pTargetWnd->m_hWnd)
    m_pTargetWnd->SendMessage(WM_HIST_DATE_CHOSEN, 0, reinterpret_cast<LPARAM>(&d));
  return TRUE;
}
