#include <cstdio>
#include <cstdlib>

#include "XTPReportControl.h"
#include "XTPReportSubListControl.h"
#include "XtpDiag.h"

IMPLEMENT_DYNAMIC(CXTPReportSubListControl, CListBox)

BEGIN_MESSAGE_MAP(CXTPReportSubListControl, CListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CAPTURECHANGED()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPReportSubListControl::~CXTPReportSubListControl() {
  SetReportCtrl(nullptr);
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPReportSubListControl::SetReportCtrl(CXTPReportControl* pControl) {
  if (m_pControl && m_pControl != pControl && m_pControl->GetReportHeader()->GetSubListCtrl() == this)
    m_pControl->GetReportHeader()->SetSubListCtrl(nullptr);
  m_pControl = pControl;
  if (pControl) pControl->GetReportHeader()->SetSubListCtrl(this);
  UpdateList();
  return TRUE;
}

void CXTPReportSubListControl::UpdateList() {
  if (!m_hWnd) return;
  ResetContent();
  if (!m_pControl) return;
  CXTPReportColumns* columns = m_pControl->GetColumns();
  for (int i = 0; i < columns->GetCount(); i++) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (c->IsVisible() || !c->IsShowInFieldChooser()) continue;
    int at = AddString(c->GetCaption());
    // By item index: the column set may delete columns while the list shows them.
    if (at >= 0) SetItemData(at, (DWORD_PTR)c->GetItemIndex());
  }
}

CXTPReportColumn* CXTPReportSubListControl::GetColumnAt(int nIndex) const {
  if (!m_pControl || !m_hWnd || nIndex < 0 || nIndex >= GetCount()) return nullptr;
  CXTPReportColumn* c = m_pControl->GetColumns()->Find((int)GetItemData(nIndex));
  return c && !c->IsVisible() ? c : nullptr;
}

BOOL CXTPReportSubListControl::ShowColumn(int nIndex, int nPosition) {
  CXTPReportColumn* c = GetColumnAt(nIndex);
  if (!c) return FALSE;
  CXTPReportColumns* columns = m_pControl->GetColumns();
  if (nPosition >= 0) {
    int from = columns->IndexOf(c);
    columns->ChangeColumnOrder(nPosition > from ? nPosition - 1 : nPosition, c->GetItemIndex());
  }
  c->SetVisible(TRUE);
  UpdateList();
  m_pControl->RedrawControl();
  m_pControl->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_COLUMNORDERCHANGED, nullptr);
  return TRUE;
}

int CXTPReportSubListControl::EntryFromPoint(CPoint point) const {
  BOOL outside = TRUE;
  int index = (int)ItemFromPoint(point, outside);
  return outside || index >= GetCount() ? -1 : index;
}

void CXTPReportSubListControl::OnLButtonDown(UINT nFlags, CPoint point) {
  CListBox::OnLButtonDown(nFlags, point);
  m_nPressed = EntryFromPoint(point);
  m_bDragging = FALSE;
  m_ptDown = point;
  // The list box let the capture go with the button; the drag keeps it.
  if (m_nPressed >= 0) SetCapture();
}

void CXTPReportSubListControl::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_nPressed >= 0 && (nFlags & MK_LBUTTON) && !m_bDragging &&
      (abs(point.x - m_ptDown.x) > 3 || abs(point.y - m_ptDown.y) > 3))
    m_bDragging = TRUE;
  if (!m_bDragging) {
    CListBox::OnMouseMove(nFlags, point);
    return;
  }
  if (!m_pControl || !m_pControl->GetSafeHwnd()) return;
  CPoint pt = point;
  MapWindowPoints(m_pControl, &pt, 1);
  m_pControl->SetDropMarker(-1);
  if (m_pControl->IsHeaderVisible() && m_pControl->GetHeaderRect().PtInRect(pt)) {
    CXTPReportColumns* columns = m_pControl->GetColumns();
    int x = m_pControl->GetHeaderRect().left + m_pControl->GetReportHeader()->GetWidth();
    for (int i = 0; i < columns->GetCount(); i++) {
      CRect rc = columns->GetAt(i)->GetRect();
      if (columns->GetAt(i)->IsVisible() && pt.x + m_pControl->GetLeftOffset() < (rc.left + rc.right) / 2) {
        x = rc.left;
        break;
      }
    }
    m_pControl->SetDropMarker(x - m_pControl->GetLeftOffset());
  }
  m_pControl->RedrawControl();
}

void CXTPReportSubListControl::OnLButtonUp(UINT nFlags, CPoint point) {
  int pressed = m_nPressed;
  BOOL dragging = m_bDragging;
  m_nPressed = -1;
  m_bDragging = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (!dragging || !m_pControl || !m_pControl->GetSafeHwnd()) {
    CListBox::OnLButtonUp(nFlags, point);
    return;
  }
  m_pControl->SetDropMarker(-1);
  CPoint pt = point;
  MapWindowPoints(m_pControl, &pt, 1);
  if (!m_pControl->IsHeaderVisible() || !m_pControl->GetHeaderRect().PtInRect(pt)) {
    m_pControl->RedrawControl();
    return;  // dropped elsewhere: the column stays hidden
  }
  // Lands before the visible column whose middle is right of the point.
  CXTPReportColumns* columns = m_pControl->GetColumns();
  int position = columns->GetCount();
  for (int i = 0; i < columns->GetCount(); i++) {
    CXTPReportColumn* c = columns->GetAt(i);
    CRect rc = c->GetRect();
    if (c->IsVisible() && pt.x + m_pControl->GetLeftOffset() < (rc.left + rc.right) / 2) {
      position = i;
      break;
    }
  }
  ShowColumn(pressed, position);
}

void CXTPReportSubListControl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CListBox::OnLButtonDblClk(nFlags, point);
  int index = EntryFromPoint(point);
  if (index >= 0) ShowColumn(index);
}

void CXTPReportSubListControl::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_bDragging) {
    // The drag was taken away: nothing moves.
    m_bDragging = FALSE;
    m_nPressed = -1;
    if (m_pControl && m_pControl->GetSafeHwnd()) {
      m_pControl->SetDropMarker(-1);
      m_pControl->RedrawControl();
    }
  }
  CListBox::OnCaptureChanged(pWnd);
}

void CXTPReportSubListControl::OnDestroy() {
  m_nPressed = -1;
  m_bDragging = FALSE;
  CListBox::OnDestroy();
}

// ---- the chooser window

BEGIN_MESSAGE_MAP(CXTPReportFieldChooserWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CXTPReportFieldChooserWnd::~CXTPReportFieldChooserWnd() {
  m_wndSubList.SetReportCtrl(nullptr);
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPReportFieldChooserWnd::Create(CXTPReportControl* pControl) {
  if (!pControl || !pControl->GetSafeHwnd()) return FALSE;
  CRect rc;
  pControl->GetWindowRect(&rc);
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  CWnd* top = pControl->GetTopLevelParent();
  if (!cls || !CreateEx(WS_EX_TOOLWINDOW, cls, "Field Chooser", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                        CRect(rc.right - 160, rc.top + 20, rc.right, rc.top + 220), top, 0)) {
    zxtp::diag::kReport.Error("the field chooser window could not be made");
    return FALSE;
  }
  CRect client;
  GetClientRect(&client);
  if (!m_wndSubList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, client, this, 100)) {
    zxtp::diag::kReport.Error("the field chooser list could not be made");
    DestroyWindow();
    return FALSE;
  }
  m_wndSubList.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
  m_wndSubList.SetReportCtrl(pControl);
  return TRUE;
}

void CXTPReportFieldChooserWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_wndSubList.GetSafeHwnd()) m_wndSubList.MoveWindow(0, 0, cx, cy);
}

// Closing only hides it: the control shows it again.
void CXTPReportFieldChooserWnd::OnClose() { ShowWindow(SW_HIDE); }
