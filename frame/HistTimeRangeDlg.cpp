/*
 * Edits the daily window of one group: the pickers start from its next run and duration, and OnOK
 * converts them to hhmm, has CheckRange test them and hands the result to the group as text
 * through ParseWindow and SetWindow. A refused window leaves both the dialog open and the group
 * unchanged.
 */
#include "HistTimeRangeDlg.h"

#include "FrameMgr.h"
#include "HistSchGroup.h"
#include "HistWindowPickers.h"

namespace {

CString TimeText(time_t t) {
  tm x{};
  localtime_r(&t, &x);
  char text[16];
  strftime(text, sizeof text, "%H:%M", &x);
  return text;
}

// An unnamed exchange, type or group is shown by its number.
CString NameOr(const CString& strName, int nID) {
  if (!strName.IsEmpty()) return strName;
  CString s;
  s.Format("%d", nID);
  return s;
}

}  // namespace

CHistTimeRangeDlg::CHistTimeRangeDlg(CHistSchGroup* pTask, int nEnable, CWnd* pParent)
    : CDialog(IDD, pParent), m_pTask(pTask), m_nEnable(nEnable) {
  // A default start of -1 means the group has no default window; the pickers' times then stay 0
  // and OnOK refuses whatever is chosen.
  if (m_pTask && m_pTask->m_tDefaultStart != -1) {
    m_tStart = m_pTask->GetNextRun();
    m_tEnd = m_tStart + m_pTask->GetDuration();
  }
}

// Allowed 2200 to 600 becomes 2200 to 3000. A chosen 2300 to 500 fits as 2300 to 2900, since 500
// is inside only after adding 2400; a start of 2100 fits neither as 2100 nor as 4500 and is
// refused.
BOOL CHistTimeRangeDlg::CheckRange(int nWindowStart, int nWindowEnd, int& nStart, int& nEnd) {
  const int w = nWindowStart;
  const int e = nWindowEnd / 100 < nWindowStart / 100 ? nWindowEnd + 2400 : nWindowEnd;
  auto inside = [&](int& t) {
    if (w <= t && t <= e) return true;
    if (w <= t + 2400 && t + 2400 <= e) {
      t += 2400;
      return true;
    }
    return false;
  };
  // The test works on copies because inside may add 2400; the caller's values change only on
  // success.
  int s = nStart, t = nEnd;
  if (!inside(s) || !inside(t) || s >= t) return FALSE;
  nStart = s;
  nEnd = t;
  return TRUE;
}

void CHistTimeRangeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  ExchangeHistWindow(pDX, kIdStart, m_wndStart, m_tStart, kIdEnd, m_wndEnd, m_tEnd);
}

BOOL CHistTimeRangeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pTask) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const CHistSymType* pType = m_pTask->m_pParent;
  const CHistExch* pExch = m_pTask->GetExch();
  CString title;
  title.Format("%s %s\n%s", (LPCSTR)NameOr(pExch ? pExch->m_strName : CString(), pExch ? pExch->m_nID : 0),
               (LPCSTR)NameOr(pType ? pType->m_strName : CString(), pType ? pType->m_nID : 0),
               (LPCSTR)NameOr(m_pTask->m_strName, m_pTask->m_nID));
  SetDlgItemText(kIdTitle, title);
  m_wndStart.SetFormat("HH:mm");
  m_wndEnd.SetFormat("HH:mm");
  // The two statics carry two "%s" slots each in the template's text.
  auto fill = [this](int nID, time_t from, time_t to) {
    // The control's own text serves as the format and is then overwritten, so fill can run just
    // once for each static.
    CString format, text;
    GetDlgItemText(nID, format);
    text.Format(format, (LPCSTR)TimeText(from), (LPCSTR)TimeText(to));
    SetDlgItemText(nID, text);
  };
  const time_t run = m_pTask->GetNextRun();
  fill(kIdCurrent, run, run + m_pTask->GetDuration());
  fill(kIdAllowed, m_pTask->m_tDefaultStart, m_pTask->m_tDefaultStart + m_pTask->m_nDefaultDuration);
  UpdateData(FALSE);
  return TRUE;
}

void CHistTimeRangeDlg::OnOK() {
  if (!m_pTask) return EndDialog(IDCANCEL);
  UpdateData(TRUE);
  int start = HistHourMinute(m_tStart), end = HistHourMinute(m_tEnd);
  const time_t w = m_pTask->m_tDefaultStart;
  // The -1 test comes first, so no hours are taken from a missing window. On success start and end
  // may have grown by 2400.
  const BOOL valid = w != -1 && CheckRange(HistHourMinute(w), HistHourMinute(w + m_pTask->m_nDefaultDuration), start, end);
  if (!valid || !m_pTask->m_pParent || !m_pTask->GetExch()) {
    CString text;
    text.LoadString(kIdsOutside);
    ShowAppMessage(text, this, MB_OK | MB_ICONWARNING);
    return;
  }
  if (m_nEnable) m_pTask->SetPolicy(1);
  CString range;
  // Both hours are reduced, as the start too may lie after midnight: 2530 is written as 01:30.
  range.Format("%02d:%02d-%02d:%02d", (start / 100) % 24, start % 100, (end / 100) % 24, end % 100);
  time_t tStart = 0;
  int nDuration = 0;
  if (m_pTask->ParseWindow(range, tStart, nDuration)) m_pTask->SetWindow(tStart, nDuration);
  // The state is asked for after the new window has been passed on, not before.
  if (m_pTask->GetState() == 2) m_pTask->AdvanceNextRun();
  EndDialog(IDOK);
}
