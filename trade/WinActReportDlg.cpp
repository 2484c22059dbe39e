#include "WinActReportDlg.h"

#include "Order.h"

BEGIN_MESSAGE_MAP(CWinActReportDlg, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CWinActReportDlg::CWinActReportDlg() = default;
CWinActReportDlg::~CWinActReportDlg() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CWinActReportDlg::Create(CWnd* pOwner) {
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
  if (!CreateEx(WS_EX_TOOLWINDOW, cls, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, CRect(0, 0, 420, 220),
                pOwner, 0))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  return m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, rc, this, kIdList);
}

void CWinActReportDlg::Add(COrder* pOrder, LPCSTR lpszHeadline, LPCSTR lpszSubject, LPCSTR lpszDetail,
                           LPCSTR lpszTime) {
  m_orders.emplace_back(pOrder);
  CString line;
  line.Format("%s %s %s %s", lpszTime ? lpszTime : "", lpszHeadline ? lpszHeadline : "",
              lpszSubject ? lpszSubject : "", lpszDetail ? lpszDetail : "");
  line.Replace("\n", " ");
  line.Trim();
  if (::IsWindow(m_list.m_hWnd)) m_list.SetCurSel(m_list.AddString(line));
}

void CWinActReportDlg::Reset() {
  m_orders.clear();
  if (::IsWindow(m_list.m_hWnd)) m_list.ResetContent();
}

const COrder* CWinActReportDlg::GetOrder(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_orders[nIndex].get() : nullptr;
}

CString CWinActReportDlg::GetLine(int nIndex) const {
  CString s;
  if (::IsWindow(m_list.m_hWnd) && nIndex >= 0 && nIndex < m_list.GetCount()) m_list.GetText(nIndex, s);
  return s;
}

void CWinActReportDlg::OnSize(UINT, int cx, int cy) {
  if (::IsWindow(m_list.m_hWnd)) m_list.MoveWindow(0, 0, cx, cy);
}

// Closed, it hides: the notices stay for the next look.
void CWinActReportDlg::OnClose() { ShowWindow(SW_HIDE); }
