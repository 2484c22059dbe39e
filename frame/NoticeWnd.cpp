#include "NoticeWnd.h"

namespace {

const UINT kIdsWarning = 64960;
const UINT kIdsWarningType = 64965;  // plus the type, 1 to 4
const COLORREF kBack = RGB(200, 32, 32);
const int kWidth = 260, kHeight = 24;

CString Load(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CNoticeWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CNoticeWnd::Create(CWnd* pFrame) {
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_HAND), NULL);
  return CreateEx(0, cls, "", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, kWidth, kHeight), pFrame, 0);
}

CString CNoticeWnd::GetText() const {
  return m_nType >= 1 && m_nType <= 4 ? Load(kIdsWarningType + static_cast<UINT>(m_nType)) : Load(kIdsWarning);
}

void CNoticeWnd::SetWarning(int nType, int nFlag) {
  if (!::IsWindow(m_hWnd)) return;
  if (!nFlag) {
    if (nType == m_nType) {
      m_nType = 0;
      ShowWindow(SW_HIDE);
    }
    return;
  }
  m_nType = nType;
  CRect parent;
  GetParent()->GetClientRect(&parent);
  SetWindowPos(&CWnd::wndTop, parent.right - kWidth - 4, 4, kWidth, kHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void CNoticeWnd::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, kBack);
  CFont font;
  font.CreateFont(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  r.DeflateRect(6, 0);
  dc.DrawText(GetText(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(old);
}

void CNoticeWnd::OnLButtonUp(UINT, CPoint) { ShowWindow(SW_HIDE); }
