/*
 * Fills a check list with the groups of the schedule tree and, on OK, writes each row's check mark
 * back to its group as a policy, for checked rows together with a fitted time window. A row
 * carries the pointer to its group, so GroupAt leads from a list index straight to the object to
 * change. The buttons for default, all and none alter check marks alone; the groups stay untouched
 * until OnOK has accepted the window. Clock arithmetic is done on hhmm integers.
 */
#include "HistBatchSchDlg.h"

#include <algorithm>
#include <vector>

#include "FrameMgr.h"
#include "HistSchGroup.h"
#include "HistWindowPickers.h"

namespace {

// mktime carries a day past the month's end into the next month, so nDays needs no check. tm_isdst
// of -1 makes it work out daylight saving for the resulting day instead of reusing today's.
time_t TodayAt(int nDays, int nHour, int nMinute) {
  const time_t now = CHistSchGroup::Now();
  tm x{};
  localtime_r(&now, &x);
  x.tm_mday += nDays;
  x.tm_hour = nHour;
  x.tm_min = nMinute;
  x.tm_sec = 0;
  x.tm_isdst = -1;
  return mktime(&x);
}

}  // namespace

BEGIN_MESSAGE_MAP(CHistBatchSchDlg, CDialog)
  ON_BN_CLICKED(kIdDefault, OnDefault)
  ON_BN_CLICKED(kIdAll, OnAll)
  ON_BN_CLICKED(kIdNone, OnNone)
END_MESSAGE_MAP()

CHistBatchSchDlg::CHistBatchSchDlg(CHistExchMap* pExchMap, CWnd* pParent)
    : CDialog(IDD, pParent), m_tStart(TodayAt(0, 23, 0)), m_tEnd(TodayAt(1, 6, 0)), m_pExchMap(pExchMap) {}

// Takes the later start and the earlier end. With a default of 22:00 for eight hours, d is 2200
// and de is 600 + 2400 = 3000; a chosen 2300 to 2900 gives "23:00-05:00".
CString CHistBatchSchDlg::FitWindow(int nStart, int nEnd, time_t tDefaultStart, int nDefaultDuration) {
  const int d = HistHourMinute(tDefaultStart);
  int de = HistHourMinute(tDefaultStart + nDefaultDuration);
  if (de / 100 < d / 100) de += 2400;
  int start = d < nStart ? nStart : d;
  // The test start < nEnd drops a chosen end that lies before the default window begins: 0100 to
  // 0300 against 09:00-15:00 keeps 1500 as the end and so yields the whole default window.
  int end = nEnd < de && start < nEnd ? nEnd : de;
  // A chosen window that misses the default one would run from its start to
  // the default end the next day, outside the default: the default is kept.
  if (start >= end) {
    start = d;
    end = de;
  }
  CString text;
  // Only the end can pass 2400, since both possible starts are plain times of day.
  text.Format("%02d:%02d-%02d:%02d", start / 100, start % 100, (end / 100) % 24, end % 100);
  return text;
}

void CHistBatchSchDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, kIdNone, m_btnNone);
  DDX_Control(pDX, kIdDefault, m_btnDefault);
  DDX_Control(pDX, kIdAll, m_btnAll);
  DDX_Control(pDX, kIdList, m_list);
  ExchangeHistWindow(pDX, kIdStart, m_wndStart, m_tStart, kIdEnd, m_wndEnd, m_tEnd);
}

BOOL CHistBatchSchDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the member controls to their windows; they
  // cannot be used before it.
  CDialog::OnInitDialog();
  if (!m_pExchMap) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (CXTButton* button : {&m_btnOK, &m_btnCancel, &m_btnNone, &m_btnDefault, &m_btnAll})
    button->SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus);
  m_wndStart.SetFormat("HH:mm");
  m_wndEnd.SetFormat("HH:mm");
  // Exchanges without a name are not listed (the service named none of them).
  for (CHistExch* exch : SortedHistChildren<CHistExch>(*m_pExchMap)) {
    if (exch->m_strName.IsEmpty()) continue;
    for (CHistSymType* type : SortedHistChildren<CHistSymType>(*exch))
      for (CHistSchGroup* group : SortedHistChildren<CHistSchGroup>(*type)) {
        CString text;
        text.Format("%s %s %s", (LPCSTR)exch->m_strName, (LPCSTR)type->m_strName, (LPCSTR)group->m_strName);
        const int i = m_list.AddString(text);
        // The list holds plain pointers into the tree, so the map must keep its groups while the
        // dialog is open.
        m_list.SetItemDataPtr(i, group);
        m_list.SetCheck(i, group->GetPolicy() == 1 ? BST_CHECKED : BST_UNCHECKED);
      }
  }
  UpdateData(FALSE);
  return TRUE;
}

CHistSchGroup* CHistBatchSchDlg::GroupAt(int i) const { return static_cast<CHistSchGroup*>(m_list.GetItemDataPtr(i)); }

void CHistBatchSchDlg::OnDefault() {
  for (int i = 0; i < m_list.GetCount(); i++)
    m_list.SetCheck(i, GroupAt(i)->m_nDefault == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CHistBatchSchDlg::OnAll() {
  for (int i = 0; i < m_list.GetCount(); i++) m_list.SetCheck(i, BST_CHECKED);
}

void CHistBatchSchDlg::OnNone() {
  for (int i = 0; i < m_list.GetCount(); i++) m_list.SetCheck(i, BST_UNCHECKED);
}

void CHistBatchSchDlg::OnOK() {
  UpdateData(TRUE);
  const int s = HistHourMinute(m_tStart);
  int e = HistHourMinute(m_tEnd);
  // Hours alone are compared: 23:00 to 06:00 becomes 2300 to 3000, while 23:30 to 23:10 gets no
  // extra day and is refused below.
  if (e / 100 < s / 100) e += 2400;
  if (s >= e) {
    CString text;
    text.LoadString(kIdsBadWindow);
    ShowAppMessage(text, this, MB_OK | MB_ICONWARNING);
    // Leaves the dialog open before any group has been touched.
    return;
  }
  for (int i = 0; i < m_list.GetCount(); i++) {
    CHistSchGroup* group = GroupAt(i);
    // Done for checked and unchecked rows alike, before the policy or the window changes.
    group->CancelDownload();
    if (m_list.GetCheck(i) != BST_CHECKED) {
      group->SetPolicy(0);
      continue;
    }
    // A group without a default window keeps its own; it is switched on all the same.
    if (group->m_tDefaultStart != -1) {
      time_t start = 0;
      int duration = 0;
      if (group->ParseWindow(FitWindow(s, e, group->m_tDefaultStart, group->m_nDefaultDuration), start, duration))
        group->SetWindow(start, duration);
    }
    group->SetPolicy(1);
  }
  EndDialog(IDOK);
}
