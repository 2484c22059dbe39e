#include "WarnIndicator.h"

#include "XTPControl.h"
#include "ResText.h"
#include "zwin/FaceNames.h"

namespace {

std::function<BOOL()> g_allowed;
std::function<void()> g_onClick;

const COLORREF kTeal = RGB(0x16, 0xA1, 0x9B), kRed = RGB(0xD4, 0x14, 0x14), kAmber = RGB(0xFF, 0xCA, 0x13),
               kBrown = RGB(0xA4, 0x71, 0x0D), kIdle = RGB(0xD7, 0xD7, 0xE5);

}  // namespace

void CWarnIndicator::SetAllowedSource(std::function<BOOL()> allowed) { g_allowed = std::move(allowed); }

bool CWarnIndicator::HasAllowedSource() { return static_cast<bool>(g_allowed); }
void CWarnIndicator::SetClickHandler(std::function<void()> onClick) { g_onClick = std::move(onClick); }

BEGIN_MESSAGE_MAP(CWarnIndicator, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CWarnIndicator::ShowIndicator(BOOL bShow) {
  if (m_hWnd) ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  if (m_pControl) m_pControl->SetVisible(bShow);
}

void CWarnIndicator::SetControl(CXTPControl* pControl) {
  if (pControl) m_pControl = pControl;
}

void CWarnIndicator::SetWarning(int nWarningID, BOOL bOn) {
  if (!bOn) {
    m_warnings.erase(nWarningID);
    if (m_warnings.empty()) {
      Clear();
      if (m_hWnd) Invalidate(FALSE);
    }
    return;
  }
  if (g_allowed && !g_allowed()) return;
  m_warnings.insert(nWarningID);
  if (m_hWnd) SetTimer(kTimerBlink, kBlinkMs, NULL);
  m_nCountdown = kBlinks;
  m_nState = kLit;
  ShowIndicator(TRUE);
  if (m_hWnd) Invalidate(FALSE);
}

void CWarnIndicator::Clear() {
  if (m_hWnd) KillTimer(kTimerBlink);
  m_nState = kHidden;
  ShowIndicator(FALSE);
  m_warnings.clear();
  m_nCountdown = 0;
}

void CWarnIndicator::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerBlink) {
    CStatic::OnTimer(nIDEvent);
    return;
  }
  if (m_nState == kLit) {
    m_nState = kBlinkA;
  } else {
    --m_nCountdown;
    m_nState = m_nState == kBlinkA ? kBlinkB : kBlinkA;
    if (m_nCountdown <= 0) {
      KillTimer(kTimerBlink);
      m_nState = kLit;
    }
  }
  Invalidate(FALSE);
}

void CWarnIndicator::OnMouseMove(UINT, CPoint) {
  if (m_bTracking) return;
  TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER | TME_LEAVE, m_hWnd, 10};
  m_bTracking = ::TrackMouseEvent(&tme);
}

LRESULT CWarnIndicator::OnMouseHover(WPARAM, LPARAM) {
  if (m_nState == kLit) {
    m_nState = kHovered;
    Invalidate(FALSE);
  }
  return 0;
}

void CWarnIndicator::OnMouseLeave() {
  m_bTracking = FALSE;
  if (m_nState == kHovered) {
    m_nState = kLit;
    Invalidate(FALSE);
  }
}

void CWarnIndicator::OnLButtonUp(UINT, CPoint) {
  if (m_nState != kHidden && g_onClick) g_onClick();
}

void CWarnIndicator::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (m_nState == kHidden) {
    dc.FillSolidRect(rc, kIdle);
    return;
  }
  COLORREF back = kRed, text = RGB(255, 255, 255);
  if (m_nState == kBlinkA) back = kTeal;
  if (m_nState == kHovered) back = kAmber, text = kBrown;
  dc.FillSolidRect(rc, back);
  CFont font;
  font.CreateFont(24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                  zwin::FaceName(u8"微軟正黑體").c_str());
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(text);
  dc.DrawText(LoadText(48216), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(old);
}
