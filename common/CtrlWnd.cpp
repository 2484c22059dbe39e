#include "CtrlWnd.h"

#include "BtnWnd.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "OffscreenDC.h"

IMPLEMENT_DYNCREATE(CCtrlWnd, CWnd)

namespace {

// One surface for every strip, kept to the end of the program (UI thread only).
COffscreenDC& SharedOffscreen() {
  static auto* s = new COffscreenDC;
  return *s;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

CSize TextSize(CDC& dc, CFont& font, const CString& strText) {
  CFont* pOld = font.GetSafeHandle() ? dc.SelectObject(&font) : nullptr;
  CSize size = dc.GetTextExtent(strText);
  if (pOld) dc.SelectObject(pOld);
  return size;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCtrlWnd::~CCtrlWnd() {
  if (m_hWnd) DestroyWindow();
}

int CCtrlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect rcNone(0, 0, 0, 0);
  const DWORD dwStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
  if (!m_stcTitle.Create(LoadText(IDS_CTRLWND_TITLE), dwStatic, rcNone, this, IDC_CTRLWND_TITLE) ||
      !m_stcDate.Create(LoadText(IDS_CTRLWND_DATE), dwStatic | 0x4000, rcNone, this, IDC_CTRLWND_DATE) ||
      !m_stcLabel.Create(LoadText(IDS_CTRLWND_LABEL), dwStatic, rcNone, this, IDC_CTRLWND_LABEL))
    return -1;
  for (int i = 0; i < CTRLWND_BUTTON_COUNT; i++) {
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    if (!m_btn[i].Create(LoadText(IDS_CTRLWND_FIRST + i), dwStyle, rcNone, this, IDC_CTRLWND_FIRST + i)) return -1;
  }
  m_clrBack = RGB(255, 255, 255);
  m_clrText = RGB(0, 0, 0);
  if (!m_brBack.CreateSolidBrush(m_clrBack)) return -1;
  const CString strFace = GetFontMgr2()->GetSystemFontFace();
  CFont title, body;
  if (title.CreatePointFont(120, strFace)) SetTitleFont(&title);
  if (body.CreatePointFont(120, strFace)) SetBodyFont(&body);
  m_nChosen = 0;
  m_btn[0].SetCheck(BST_CHECKED);
  return 0;
}

void CCtrlWnd::OnDestroy() {
  for (CButton& b : m_btn)
    if (b.GetSafeHwnd()) b.DestroyWindow();
  for (CStatic* p : {&m_stcTitle, &m_stcDate, &m_stcLabel})
    if (p->GetSafeHwnd()) p->DestroyWindow();
  m_brBack.DeleteObject();
  m_fontTitle.DeleteObject();
  m_fontBody.DeleteObject();
  CWnd::OnDestroy();
}

void CCtrlWnd::CopyFont(CFont& font, CFont* pFrom) {
  LOGFONTA lf{};
  if (!pFrom->GetLogFont(&lf)) return;
  CFont made;
  if (!made.CreateFontIndirect(&lf)) return;
  font.DeleteObject();
  font.Attach(made.Detach());
}

void CCtrlWnd::SetTitleFont(CFont* pFont) {
  if (!pFont || !pFont->GetSafeHandle()) return;
  CopyFont(m_fontTitle, pFont);
  if (m_stcTitle.GetSafeHwnd())
    m_stcTitle.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontTitle.GetSafeHandle()), TRUE);
}

void CCtrlWnd::SetBodyFont(CFont* pFont) {
  if (!pFont || !pFont->GetSafeHandle()) return;
  CopyFont(m_fontBody, pFont);
  const WPARAM wFont = reinterpret_cast<WPARAM>(m_fontBody.GetSafeHandle());
  for (CWnd* p : {static_cast<CWnd*>(&m_stcDate), static_cast<CWnd*>(&m_stcLabel)})
    if (p->GetSafeHwnd()) p->SendMessage(WM_SETFONT, wFont, TRUE);
  for (CButton& b : m_btn)
    if (b.GetSafeHwnd()) b.SendMessage(WM_SETFONT, wFont, TRUE);
}

void CCtrlWnd::SetBackColor(COLORREF clr) {
  m_clrBack = clr;
  CBrush brush;
  if (brush.CreateSolidBrush(clr)) {
    m_brBack.DeleteObject();
    m_brBack.Attach(brush.Detach());
  }
  if (m_hWnd) Invalidate();
}

void CCtrlWnd::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  if (m_hWnd) Invalidate();
}

void CCtrlWnd::SetDateText(LPCSTR lpszText) {
  if (m_stcDate.GetSafeHwnd()) m_stcDate.SetWindowText(LoadText(IDS_CTRLWND_DATE) + (lpszText ? lpszText : ""));
}

void CCtrlWnd::LayoutControls() {
  if (!m_hWnd) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  const int W = rcClient.Width();
  CClientDC dc(this);

  CString strTitle;
  m_stcTitle.GetWindowText(strTitle);
  const CSize szTitle = TextSize(dc, m_fontTitle, strTitle);
  m_stcTitle.MoveWindow((W - szTitle.cx) / 2, 20, szTitle.cx, szTitle.cy, TRUE);

  const CSize szDate = TextSize(dc, m_fontBody, LoadText(IDS_CTRLWND_DATE) + "9999/99/99");
  m_stcDate.MoveWindow(W - szDate.cx - 20, szTitle.cy + 30, szDate.cx, szDate.cy, TRUE);

  // The label and the buttons flow in rows from x = 20.
  CWnd* flow[1 + CTRLWND_BUTTON_COUNT] = {&m_stcLabel};
  for (int i = 0; i < CTRLWND_BUTTON_COUNT; i++) flow[1 + i] = &m_btn[i];
  int x = 20, y = szTitle.cy + szDate.cy + 40, nRowHeight = 0;
  for (CWnd* p : flow) {
    CString strText;
    p->GetWindowText(strText);
    const CSize sz = TextSize(dc, m_fontBody, strText);
    const int w = sz.cx + 25, h = sz.cy + 2;
    if (x > 20 && x + w > W) {
      y += nRowHeight;
      x = 20;
    }
    p->MoveWindow(x, y, w, h, TRUE);
    nRowHeight = h;
    x += w;
  }
  m_rcUsed.SetRect(rcClient.left, rcClient.top, rcClient.right, y + nRowHeight + 10);
  Invalidate();
}

void CCtrlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutControls();
}

BOOL CCtrlWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CCtrlWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CDC mem;
  CBitmap bmp;
  if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    dc.FillSolidRect(&rc, m_clrBack);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bmp);
  mem.FillSolidRect(&rc, m_clrBack);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
}

HBRUSH CCtrlWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (!m_brBack.GetSafeHandle()) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  return m_brBack;
}

void CCtrlWnd::Choose(int nIndex) {
  m_nChosen = nIndex;
  for (int i = 0; i < CTRLWND_BUTTON_COUNT; i++)
    if (m_btn[i].GetSafeHwnd()) m_btn[i].SetCheck(i == nIndex ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_COMMAND, IDC_CTRLWND_FIRST + nIndex, 0);
}

BOOL CCtrlWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (nID >= IDC_CTRLWND_FIRST && nID <= IDC_CTRLWND_LAST && HIWORD(wParam) == BN_CLICKED) {
    Choose(static_cast<int>(nID - IDC_CTRLWND_FIRST));
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// Tab clicks the next button as the mouse would; the key goes on.
BOOL CCtrlWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
    const int nNext = (m_nChosen + 1) % CTRLWND_BUTTON_COUNT;
    if (m_btn[nNext].GetSafeHwnd()) {
      m_btn[nNext].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
      m_btn[nNext].SendMessage(WM_LBUTTONUP, 0, 0);
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CCtrlWnd::PrintTo(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL bPreview = CbtnWnd::IsPrintPreview(this);
  CDC* pMem = SharedOffscreen().GetDC(rc.Width(), rc.Height(), !bPreview);
  CDC* pTarget = pMem ? pMem : pDC;
  pTarget->FillSolidRect(&rc, m_clrBack);
  SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pTarget->GetSafeHdc()), PRF_CLIENT | PRF_CHILDREN | PRF_OWNED);
  if (pMem) BlitBackBuffer(pDC, pMem, rc.left, rc.top, rc.right, rc.bottom, bPreview);
}
