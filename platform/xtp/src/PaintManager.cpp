/*
 * Holds the program's single paint manager and does the default painting of status bars.
 * XTPPaintManager makes a plain manager on first use, SetTheme changes the theme values on
 * whichever manager is installed, and SetCustomTheme puts another object in its place. The status
 * bar methods draw background, pane frames, pane contents and size grip separately, taking their
 * default colours from GetXtremeColor.
 */
#include <zwin/ControlLook.h>

#include <memory>

#include "XTPPaintManager.h"
#include "XTPStatusBar.h"

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 2;
}  // namespace

CXTPPaintManager::CXTPPaintManager() = default;
CXTPPaintManager::~CXTPPaintManager() = default;

namespace {
std::unique_ptr<CXTPPaintManager>& ProgramManager() {
  static std::unique_ptr<CXTPPaintManager> manager;
  return manager;
}
}  // namespace

// Also makes a new default manager after SetCustomTheme was given null, so the result is not null.
CXTPPaintManager* AFX_CDECL XTPPaintManager() {
  auto& m = ProgramManager();
  if (!m) m.reset(new CXTPPaintManager);
  return m.get();
}

// The manager object stays the same. xtpThemeCustom names no built-in look, so the base theme
// keeps its earlier value.
void AFX_CDECL CXTPPaintManager::SetTheme(XTPPaintTheme paintTheme) {
  CXTPPaintManager* pm = XTPPaintManager();
  pm->m_themeCurrent = paintTheme;
  if (paintTheme != xtpThemeCustom) pm->m_themeBase = paintTheme;
}

// Takes ownership of pTheme and deletes the previous manager, so pointers obtained from
// XTPPaintManager before this call are no longer valid.
void AFX_CDECL CXTPPaintManager::SetCustomTheme(CXTPPaintManager* pTheme) {
  auto& m = ProgramManager();
  // Installing the current manager again has to stop here, since a reset to the same pointer would
  // delete it.
  if (m.get() == pTheme) return;
  m.reset(pTheme);
  if (pTheme) {
    pTheme->m_themeCurrent = xtpThemeCustom;
    pTheme->RefreshMetrics();
  }
}

CFont* CXTPPaintManager::GetRegularFont() {
  // FromHandle may return a temporary MFC object, so callers should use the result at once and not
  // store it.
  if (!m_fontRegular.GetSafeHandle()) return CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
  return &m_fontRegular;
}

// The manager owns hFont from here on and deletes it on the next call. Null goes back to the stock
// GUI font.
void CXTPPaintManager::SetFontHandle(HFONT hFont) {
  m_fontRegular.DeleteObject();
  if (hFont) m_fontRegular.Attach(hFont);
}

XTP_BUTTON_THEME_COLORS CXTPPaintManager::GetButtonThemeColors() const {
  zwin::LookColors look = zwin::CurrentLook();
  return XTP_BUTTON_THEME_COLORS{look.face, look.pressed, look.hot, look.window};
}

void CXTPPaintManager::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar) {
  CRect rc;
  pBar->GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetXtremeColor(COLOR_BTNFACE));
}

void CXTPPaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) {
  COLORREF clr = GetXtremeColor(COLOR_BTNSHADOW);
  if (pPane->GetStyle() & SBPS_POPOUT) clr = GetXtremeColor(COLOR_BTNHIGHLIGHT);
  pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr);
  pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
  pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
  // The right and bottom of a CRect lie just outside it, so the last pixel column is at right - 1.
  pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
}

void CXTPPaintManager::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) {
  if (!pPane) return;
  BOOL bBorders = !(pPane->GetStyle() & SBPS_NOBORDERS);
  if (pPane->GetBackgroundColor() != COLORREF_NULL) {
    CRect rcBack = rc;
    // Keeps the fill off the one-pixel border.
    if (bBorders) rcBack.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcBack, pPane->GetBackgroundColor());
  }
  CRect rcText = rc;
  rcText.DeflateRect(2, 1);
  BOOL bEnabled = pPane->IsEnabled();
  // The icon stands before the text.
  HICON hIcon = bEnabled ? pPane->GetIcon() : pPane->GetDisabledIcon();
  // In a pane 100 by 22 at the origin the text area is (2, 1, 98, 21). The icon goes to y = 1 +
  // (20 - 16) / 2 = 3 and the text then starts at 2 + 16 + 2 = 20. A text area narrower than 16
  // drops the icon and keeps the text.
  if (hIcon && rcText.Width() >= kIconSize) {
    int y = rcText.top + (rcText.Height() - kIconSize) / 2;
    ::DrawIconEx(pDC->GetSafeHdc(), rcText.left, y, hIcon, kIconSize, kIconSize, 0, NULL, DI_NORMAL);
    rcText.left += kIconSize + kIconGap;
  }
  COLORREF clrText = pPane->GetTextColor();
  // Grey wins over the pane's own text colour while it is disabled.
  if (!bEnabled) clrText = GetXtremeColor(COLOR_GRAYTEXT);
  else if (clrText == COLORREF_NULL) clrText = GetXtremeColor(COLOR_BTNTEXT);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clrText);
  CString text = pPane->GetText();
  pDC->DrawText(text, &rcText,
                (UINT)pPane->GetTextAlignment() | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CXTPPaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient) {
  CRect grip(rcClient.right - 14, rcClient.bottom - 14, rcClient.right, rcClient.bottom);
  ::DrawFrameControl(pDC->GetSafeHdc(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}
