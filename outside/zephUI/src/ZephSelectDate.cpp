/*
 * Lets the user pick a date in a modal dialog built without a dialog resource. zephSelectDate
 * supplies the start date, the dialog makes its calendar and buttons in OnInitDialog, and OnOK
 * stores the choice in m_time for the caller to read.
 */
#include "ZephSelectDate.h"

#include <afxcmn.h>

#include <vector>

namespace {

constexpr UINT kCalendarID = 1001;
constexpr int kMargin = 8, kButtonW = 72, kButtonH = 24, kCalW = 240, kCalH = 170;

// A dialog without items: the calendar and the two buttons are made in OnInitDialog.
struct EmptyDialogTemplate {
  DLGTEMPLATE head;
  // These words must directly follow the head in memory, as Windows reads them there: zeros mean
  // no menu, the standard dialog class and an empty title.
  WORD menu = 0, windowClass = 0, title = 0;
};

class CZephDateDlg : public CDialog {
 public:
  CZephDateDlg(CWnd* pParent, const CTime& t) : m_time(t) { m_pParentWnd = pParent; }
  CTime m_time;

  INT_PTR DoModal() override {
    m_template.head = DLGTEMPLATE{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 0, 0};
    // The template is a member because it must stay valid until CDialog::DoModal has created the
    // window. A failure returns -1, which the caller treats like Cancel.
    if (!InitModalIndirect(&m_template.head, m_pParentWnd)) return -1;
    return CDialog::DoModal();
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText("");
    const CRect rcCal(kMargin, kMargin, kMargin + kCalW, kMargin + kCalH);
    if (!m_calendar.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rcCal, this, kCalendarID)) {
      EndDialog(IDCANCEL);
      return FALSE;
    }
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(m_time.GetYear());
    st.wMonth = static_cast<WORD>(m_time.GetMonth());
    st.wDay = static_cast<WORD>(m_time.GetDay());
    m_calendar.SetCurSel(&st);
    const int y = rcCal.bottom + kMargin, right = rcCal.right;
    const bool simplified = SUBLANGID(LANGIDFROMLCID(::GetThreadLocale())) == SUBLANG_CHINESE_SIMPLIFIED;
    // The buttons speak the region's language (GBK bytes: Big5 lacks 确).
    m_ok.Create(simplified ? "\xC8\xB7\xB6\xA8" : "確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                CRect(right - 2 * kButtonW - kMargin, y, right - kButtonW - kMargin, y + kButtonH), this, IDOK);
    m_cancel.Create(simplified ? "\xC8\xA1\xCF\xFB" : "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    CRect(right - kButtonW, y, right, y + kButtonH), this, IDCANCEL);
    // The client size follows from the items: right is 248 and y is 186, so 256 by 218, which is
    // then enlarged by caption and borders.
    CRect outer(0, 0, right + kMargin, y + kButtonH + kMargin);
    ::AdjustWindowRectEx(&outer, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(NULL, 0, 0, outer.Width(), outer.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_calendar.SetFocus();
    // FALSE tells Windows that the focus was set here and must not be moved.
    return FALSE;
  }
  void OnOK() override {
    SYSTEMTIME st{};
    // Earlier years are not taken over: m_time keeps the start date, and the dialog still closes
    // with OK.
    if (m_calendar.GetSafeHwnd() && m_calendar.GetCurSel(&st) && st.wYear >= 1971)
      m_time = CTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
    CDialog::OnOK();
  }

 private:
  EmptyDialogTemplate m_template{};
  CMonthCalCtrl m_calendar;
  CButton m_ok, m_cancel;
};

}  // namespace

// A time of zero or less opens the calendar on today. On OK, t becomes midnight of the chosen day;
// otherwise it is untouched.
BOOL zephSelectDate(CWnd* pParent, CTime& t) {
  const CTime start = t.GetTime() > 0 ? t : CTime::GetCurrentTime();
  CZephDateDlg dlg(pParent, CTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0));
  if (dlg.DoModal() != IDOK) return FALSE;
  t = dlg.m_time;
  return TRUE;
}
