#include "NotifyPopup.h"

#include "ZephLog.h"

namespace {

const UINT kIdsAppTitle = 57344;
const UINT kIdsSubject = 37027;  // plus the kind
const UINT kIdsMore = 37065;
const COLORREF kBlue = RGB(0, 61, 178);
const COLORREF kBrown = RGB(178, 61, 0);
const COLORREF kTextBack = RGB(250, 250, 190);

CString Load(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

void MakeFont(CFont& font, BOOL bold, BOOL underline) {
  font.CreateFont(-16, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

}  // namespace

BEGIN_MESSAGE_MAP(CNotifyPopup, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CNotifyPopup::Show(CWnd* pOwner, const CPopupFields& fields) {
  Close();
  m_fields = fields;
  m_hOwner = pOwner ? pOwner->GetSafeHwnd() : NULL;
  const int height = HasLink() || m_fields.nKind != 0 ? 170 : 130;
  RECT work{0, 0, 1024, 768};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const CRect r(work.right - kWidth - 8, work.bottom - height - 8, work.right - 8, work.bottom - 8);
  LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                   (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, cls, "", WS_POPUP | WS_BORDER, r, CWnd::FromHandle(m_hOwner), 0)) {
    CZephLog log;
    log(8).Write("CNotifyPopup::Show - window not created (%lu)", (unsigned long)::GetLastError());
    return FALSE;
  }
  ShowWindow(SW_SHOWNOACTIVATE);
  UpdateWindow();
  return TRUE;
}

void CNotifyPopup::Close() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

CRect CNotifyPopup::GetTextRect() const { return CRect(12, 61, 290, m_fields.nKind == 0 && !HasLink() ? 124 : 134); }
CRect CNotifyPopup::GetLinkRect() const {
  const int shift = m_fields.nKind == 3 ? 38 : 0;
  return CRect(112 - shift, 141, 296 - shift, 159);
}
CRect CNotifyPopup::GetCloseRect() const { return CRect(280, 6, 296, 22); }

CString CNotifyPopup::GetSubject() const {
  if (!m_fields.strTitle.IsEmpty()) return m_fields.strTitle;
  return Load(kIdsSubject + static_cast<UINT>(m_fields.nKind < 0 || m_fields.nKind > 3 ? 0 : m_fields.nKind));
}

CString CNotifyPopup::GetLinkLabel() const {
  if (m_fields.nKind == 0 || m_fields.nKind == 2 || m_fields.strLinkText.IsEmpty()) return Load(kIdsMore);
  return m_fields.strLinkText;
}

void CNotifyPopup::Paint(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  dc.SetBkMode(TRANSPARENT);
  CFont bold, plain, link;
  MakeFont(bold, TRUE, FALSE);
  MakeFont(plain, FALSE, FALSE);
  MakeFont(link, TRUE, TRUE);
  CFont* old = dc.SelectObject(&bold);
  dc.SetTextColor(kBlue);
  CRect title(50, 14, 276, 36);
  dc.DrawText(Load(kIdsAppTitle), &title, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(&plain);
  dc.SetTextColor(kBrown);
  CRect subject(50, 36, 290, 58);
  dc.DrawText(GetSubject(), &subject, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The mark at the left of the title: a round badge in the title colour.
  CBrush badge(kBlue);
  CBrush* oldBrush = dc.SelectObject(&badge);
  dc.Ellipse(12, 16, 40, 44);
  dc.SelectObject(oldBrush);
  // Close: an x.
  CPen pen;
  pen.CreatePen(PS_SOLID, 2, RGB(96, 96, 96));
  CPen* oldPen = dc.SelectObject(&pen);
  const CRect x = GetCloseRect();
  dc.MoveTo(x.left + 4, x.top + 4);
  dc.LineTo(x.right - 4, x.bottom - 4);
  dc.MoveTo(x.right - 4, x.top + 4);
  dc.LineTo(x.left + 4, x.bottom - 4);
  dc.SelectObject(oldPen);

  CRect text = GetTextRect();
  dc.FillSolidRect(&text, kTextBack);
  CRect inner = text;
  inner.DeflateRect(4, 3);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(m_fields.strText, &inner, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (HasLink()) {
    dc.SelectObject(&link);
    dc.SetTextColor(kBlue);
    CRect row = GetLinkRect();
    dc.DrawText(GetLinkLabel(), &row, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  dc.SelectObject(old);
}

void CNotifyPopup::OnPaint() {
  CPaintDC dc(this);
  Paint(dc);
}

BOOL CNotifyPopup::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint p;
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  if (nHitTest == HTCLIENT && ((HasLink() && GetLinkRect().PtInRect(p)) || GetCloseRect().PtInRect(p))) {
    ::SetCursor(::LoadCursorA(NULL, IDC_HAND));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CNotifyPopup::OnLButtonUp(UINT, CPoint point) {
  if (GetCloseRect().PtInRect(point)) {
    Close();
    return;
  }
  if (!HasLink() || !GetLinkRect().PtInRect(point)) return;
  const UINT command = m_fields.nCommand;
  const HWND owner = m_hOwner;
  Close();
  if (owner && ::IsWindow(owner)) ::PostMessageA(owner, WM_COMMAND, command, 0);
}
