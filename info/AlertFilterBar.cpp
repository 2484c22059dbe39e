#include "AlertFilterBar.h"

#include <afxcmn.h>

#include "AlertGridHost.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"

namespace {

constexpr UINT kIdsMode0 = 64135, kIdsMode1 = 64136, kIdsTip0 = 64127, kIdsTip1 = 64128;

CString Load(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

CColorScheme* SchemeOf(CWnd* p) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn && p ? fn(p) : nullptr;
}

}  // namespace

// ---- the toggle

BEGIN_MESSAGE_MAP(CAlertToggleBtn, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CAlertToggleBtn::Create(LPCSTR lpszCaption, const RECT& rc, CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), lpszCaption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc,
                      pParent, nID);
}

void CAlertToggleBtn::SetState(BOOL bPressed) {
  if (m_bPressed == (bPressed ? TRUE : FALSE)) return;
  m_bPressed = bPressed ? TRUE : FALSE;
  if (m_hWnd) Invalidate();
}

void CAlertToggleBtn::SetColors(int nFace0, int nFace1, int nText0, int nText1, int nBorder0, int nBorder1) {
  m_face[0] = nFace0, m_face[1] = nFace1, m_text[0] = nText0, m_text[1] = nText1;
  m_border[0] = nBorder0, m_border[1] = nBorder1;
  if (m_hWnd) Invalidate();
}

void CAlertToggleBtn::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* s = SchemeOf(this);
  const int k = m_bPressed ? 1 : 0;
  auto Col = [&](int n, COLORREF def) { return s ? s->GetColor(n) : def; };
  dc.FillSolidRect(&rc, Col(m_face[k], k ? RGB(96, 96, 96) : RGB(32, 32, 32)));
  CBrush frame(Col(m_border[k], RGB(128, 128, 128)));
  dc.FrameRect(&rc, &frame);
  CString text;
  GetWindowText(text);
  CFont* pOld = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(Col(m_text[k], RGB(255, 255, 255)));
  dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (pOld) dc.SelectObject(pOld);
}

void CAlertToggleBtn::OnLButtonDown(UINT, CPoint) {
  if (CWnd* p = GetParent()) p->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

// ---- the bar

BEGIN_MESSAGE_MAP(CAlertFilterBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_COMMAND(CAlertFilterBar::kIdClear, OnClearClicked)
  ON_EN_CHANGE(CAlertFilterBar::kIdEdit, OnEditChange)
  ON_COMMAND_RANGE(CAlertFilterBar::kIdMode0, CAlertFilterBar::kIdMode1, OnModeClicked)
  ON_MESSAGE(CAlertFilterBar::kMsgSubmit, OnSubmit)
END_MESSAGE_MAP()

CColorScheme* CAlertFilterBar::Scheme() { return SchemeOf(this); }

BOOL CAlertFilterBar::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

int CAlertFilterBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1 || !Scheme()) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_btnMode0.Create(Load(kIdsMode0), none, this, kIdMode0) ||
      !m_btnMode1.Create(Load(kIdsMode1), none, this, kIdMode1) || !m_btnClear.Create("x", none, this, kIdClear))
    return -1;
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, none, this, kIdEdit)) return -1;
  m_edit.LimitText(kMaxText);
  m_font.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "");
  m_edit.SetFont(&m_font);
  m_btnMode0.SetState(m_bMode0);
  m_btnMode1.SetState(m_bMode1);
  SetTimer(kTypingTimer, 700, nullptr);
  return 0;
}

void CAlertFilterBar::OnDestroy() {
  KillTimer(kTypingTimer);
  CWnd::OnDestroy();
}

void CAlertFilterBar::SetTitleFont(CFont* pFont) {
  m_pTitleFont = pFont;
  m_btnMode0.SetFont(pFont);
  m_btnMode1.SetFont(pFont);
  m_btnClear.SetFont(pFont);
}

int CAlertFilterBar::GetMinWidth() {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  CFont* pOld = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
  const int w = dc.GetTextExtent("國國 ").cx;
  if (pOld) dc.SelectObject(pOld);
  return 2 * w + 129;
}

void CAlertFilterBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_edit.m_hWnd) return;
  int w = 0;
  {
    CClientDC dc(this);
    CFont* pOld = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
    w = dc.GetTextExtent("國國 ").cx;
    if (pOld) dc.SelectObject(pOld);
  }
  const BOOL show = cx >= 2 * w + 129 && cy >= 2;
  if (show) {
    m_btnClear.MoveWindow(cx - 16, 3, 16, cy - 6);
    m_btnMode0.MoveWindow(cx - 2 * w - 131, 2, w - 3, cy - 4);
    m_btnMode1.MoveWindow(cx - w - 128, 2, w + 3, cy - 4);
    m_edit.MoveWindow(cx - 124, 3, 108, cy - 6);
  }
  const int sw = show ? SW_SHOW : SW_HIDE;
  m_btnMode0.ShowWindow(sw);
  m_btnMode1.ShowWindow(sw);
  m_btnClear.ShowWindow(sw);
  m_edit.ShowWindow(sw);
  Invalidate();
}

void CAlertFilterBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* s = Scheme();
  dc.FillSolidRect(&rc, s ? s->GetColor(20) : RGB(0, 0, 0));
  rc.DeflateRect(0, 2);
  dc.FillSolidRect(&rc, s ? s->GetColor(484) : RGB(24, 24, 24));
}

void CAlertFilterBar::SetToolTip(CToolTipCtrl* pTip) {
  if (!pTip) return;
  m_pToolTip = pTip;
  if (pTip->m_hWnd) {
    pTip->AddTool(&m_btnMode0, Load(kIdsTip0));
    pTip->AddTool(&m_btnMode1, Load(kIdsTip1));
  }
}

BOOL CAlertFilterBar::PreTranslateMessage(MSG* pMsg) {
  if (m_edit.m_hWnd && ::GetFocus() == m_edit.m_hWnd) {
    ::TranslateMessage(pMsg);
    ::DispatchMessageA(pMsg);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

CString CAlertFilterBar::GetText() const {
  CString s;
  if (m_edit.m_hWnd) m_edit.GetWindowText(s);
  return s;
}

void CAlertFilterBar::Submit() {
  if (m_pReceiver) m_pReceiver->OnAlertViewSelected(m_bMode0 ? 0 : 1, GetText());
}

void CAlertFilterBar::OnClearClicked() {
  if (m_btnClear.GetState()) {
    m_bSubmitNow = TRUE;
    m_edit.SetWindowText("");  // the change submits
  }
  m_btnClear.SetState(!GetText().IsEmpty());
}

void CAlertFilterBar::OnEditChange() {
  const CString text = GetText();
  if (m_bSubmitNow || text.IsEmpty()) {
    m_bSubmitNow = m_bPending = FALSE;
    Submit();
  } else {
    m_bPending = TRUE;
  }
  m_btnClear.SetState(!text.IsEmpty());
}

void CAlertFilterBar::OnModeClicked(UINT nID) {
  SetMode(nID == kIdMode0 ? 0 : 1);
  if (!GetText().IsEmpty()) Submit();
}

void CAlertFilterBar::SetMode(int nMode) {
  if (nMode != 0 && nMode != 1) return;
  m_bMode0 = nMode == 0;
  m_bMode1 = nMode == 1;
  m_btnMode0.SetState(m_bMode0);
  m_btnMode1.SetState(m_bMode1);
}

void CAlertFilterBar::SetModeAndText(int nMode, const CString& strText) {
  SetMode(nMode);
  m_bSubmitNow = TRUE;
  if (GetText() == strText) {
    m_bSubmitNow = FALSE;
    Submit();
  } else if (m_edit.m_hWnd) {
    m_edit.SetWindowText(strText);
  }
  Invalidate();
}

void CAlertFilterBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTypingTimer) return;
  if (m_bPending) PostMessage(kMsgSubmit);
  m_bPending = FALSE;
}

LRESULT CAlertFilterBar::OnSubmit(WPARAM, LPARAM) {
  Submit();
  return 0;
}

void CAlertFilterBar::OnColorSchemeChange() {
  m_btnMode0.SetColors(480, 481, 482, 483, 481, 481);
  m_btnMode1.SetColors(480, 481, 482, 483, 481, 481);
  if (m_hWnd) Invalidate();
}
