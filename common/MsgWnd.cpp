/*
 * Shows one centred line of text on a background from the colour scheme. Painting goes through
 * DrawTo, which also accepts a device context from a caller, and closing hides the window before
 * the owner frame hears of it.
 */
#include "MsgWnd.h"

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"

IMPLEMENT_DYNCREATE(CMsgWnd, CWnd)

BEGIN_MESSAGE_MAP(CMsgWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CMsgWnd::~CMsgWnd() {
  if (m_hWnd) DestroyWindow();
}

int CMsgWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSet.ResetFontSize();
  return 0;
}

void CMsgWnd::ShowMessage(int nShow) {
  // The flag is kept even while no window exists; only the ShowWindow call needs a handle.
  m_nShown = nShow ? 1 : 0;
  if (m_hWnd) ShowWindow(nShow ? SW_SHOW : SW_HIDE);
}

void CMsgWnd::CloseMessage() {
  ShowMessage(0);
  if (m_pOwnerFrame) m_pOwnerFrame->SetMessageState(0);
}

void CMsgWnd::DrawTo(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  if (!pScheme) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, pScheme->GetColor(20));
  CFontRef* pRef = m_fontSet.GetFontRef(FONTKIND_TEXT, TRUE);
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  if (!pFont || m_strText.IsEmpty()) return;
  CFont* pOld = pDC->SelectObject(pFont);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(pScheme->GetColor(21));
  pDC->DrawText(m_strText, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  // The caller's device context gets its colour, mode and font back, since it may go on drawing
  // with it.
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOld);
}

void CMsgWnd::OnPaint() {
  CPaintDC dc(this);
  DrawTo(&dc);
}

// DrawTo fills the whole client area itself, so erasing first would only flicker.
BOOL CMsgWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CMsgWnd::OnSize(UINT, int, int) {}
