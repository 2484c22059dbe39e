/*
 * Chooses the context menu for a frame's bars and paints bars, toolbar buttons, docking captions
 * and gallery items. The toolkit calls the theme overrides; both GroupView themes send their plain
 * buttons through one shared helper, which either measures or calls back into the theme's own
 * DrawControlEntry and then writes the caption. In the gradient theme that callback also leaves
 * the caption's text colour on the device context, so the face has to come before the text. The
 * source of the mode flag is one pointer shared by all bar managers. The docking theme installs
 * its tab painter first and then sets its metrics.
 */
#include "BarsManager.h"

#include <XTPControlPopup.h>
#include <XTPDockingPaneManager.h>
#include <XTPDrawHelpers.h>
#include <XTPImageManager.h>
#include <XTPPopupBar.h>

#include <algorithm>
#include <cstring>

#include "MainStatusBar.h"
#include "TradeColors.h"
#include "TradeUtil.h"
#include "ZephLog.h"
#include "ZephtButtonTheme.h"

IMPLEMENT_DYNCREATE(CZephBarsMgr, CXTPCommandBars)

namespace {

// Not owned, and shared by every CZephBarsMgr: the object must stay alive until SetFrameModeFlag
// replaces it. While this is null the normal menu is chosen.
IFrameModeFlag* g_pModeFlag = nullptr;

constexpr UINT kMenuNormal = 10;
constexpr UINT kMenuMode1 = 21;
constexpr int kTradeViewTabMode = 3;
constexpr int kPaneKindScript = 14;

BOOL IsCaptionStyle(XTPButtonStyle style) { return style == xtpButtonCaption || style == xtpButtonIconAndCaption; }

BOOL IsPopupType(XTPControlType type) {
  return type == xtpControlPopup || type == xtpControlButtonPopup || type == xtpControlSplitButtonPopup;
}

// The icon size of the control's toolbar.
CSize IconSizeOf(CXTPControl* pControl) {
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  return pBar ? pBar->GetIconSize() : CSize(16, 16);
}

// On a toolbar the bar's answer counts, elsewhere the control's own style. Automatic is taken as
// icon only, which keeps such buttons off the caption path.
XTPButtonStyle StyleOf(CXTPControl* pControl) {
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  XTPButtonStyle style = pBar ? pBar->GetButtonStyleOf(pControl) : pControl->GetStyle();
  return style == xtpButtonAutomatic ? xtpButtonIcon : style;
}

// The shared drawing and measuring of the GroupView themes' buttons:
// extraWidth 2 (context tabs) or 5 (gradient); the caption width rule differs.
CSize GroupViewButton(CXTPPaintManager* pm, CDC* pDC, CXTPControl* pControl, BOOL bDraw, int extraWidth,
                      BOOL bGradient) {
  const CSize icon = IconSizeOf(pControl);
  // Two extra rows leave one pixel above and below the icon: a 16 x 16 icon gives 18 x 18 for the
  // context tabs and 21 x 18 for the gradient.
  const CSize base(icon.cx + extraWidth, icon.cy + 2);
  XTPButtonStyle style = StyleOf(pControl);
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  if (IsCaptionStyle(style)) {
    if (!bDraw) {
      // When measuring, a button size set on the bar wins, but only with both sides above zero;
      // otherwise the caption decides.
      CSize button = pBar ? pBar->GetButtonSize() : CSize(0, 0);
      if (button.cx > 0 && button.cy > 0) return button;
    }
    CString caption = pControl->GetCaption();
    CXTPPaintManager::StripMnemonics(caption);
    CSize text(0, 0);
    // Without a usable device context the text counts as 0 x 0, so with a 16-pixel icon the width
    // becomes 18 for the context tabs and 7 for the gradient.
    if (pDC && pDC->GetSafeHdc()) {
      CFont* pOld = pDC->SelectObject(pm->GetRegularFont());
      text = pDC->GetTextExtent(caption);
      pDC->SelectObject(pOld);
    }
    // A text of 40 x 13 with a 16-pixel icon gives 44 x 19 for the context tabs and 47 x 19 for
    // the gradient, which has no minimum width.
    CSize size(bGradient ? text.cx + 7 : std::max(int(base.cx), int(text.cx) + 4),
               std::max(int(base.cy), int(text.cy) + 6));
    if (!bDraw) return size;
    // The background goes first, as the text is laid over it. pm is the calling theme, so its own
    // DrawControlEntry runs; the gradient theme's version sets the text colour, which is why the
    // colour is set below only for the other theme.
    pm->DrawControlEntry(pDC, pControl);
    CRect rcText = pControl->GetRect();
    if (pControl->GetPressed()) rcText.OffsetRect(1, 1);
    CFont* pOld = pDC->SelectObject(pm->GetRegularFont());
    pDC->SetBkMode(TRANSPARENT);
    if (!bGradient)
      pDC->SetTextColor(pm->GetRectangleTextColor(pControl->GetSelected(), pControl->GetPressed(),
                                                  pControl->GetEnabled(), pControl->GetChecked(),
                                                  pControl->GetPopuped(), xtpBarTypeNormal, xtpBarTop));
    pm->DrawControlText(pDC, pControl, rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOld);
    return size;
  }
  if (bDraw) {
    pm->DrawControlEntry(pDC, pControl);
    // The hot and checked pictures where the bar has them (GroupView's 1015, 1016).
    const XTPImageState state = pControl->GetChecked() ? xtpImageChecked
                                : pControl->GetSelected() ? xtpImageHot
                                                          : xtpImageNormal;
    // A missing picture just leaves the icon out; the returned size does not depend on it.
    if (CXTPImageManagerIcon* pImage = XTPImageManager()->GetImage(UINT(pControl->GetIconId()), icon.cx, state)) {
      CRect rc = pControl->GetRect();
      CPoint pt(rc.left + (rc.Width() - icon.cx) / 2, rc.top + 1);
      pm->DrawImage(pDC, pt, icon, pImage, pControl->GetSelected(), pControl->GetPressed(), pControl->GetEnabled(),
                    pControl->GetChecked(), pControl->GetPopuped());
    }
  }
  return base;
}

}  // namespace

// ---- command bars

void CZephBarsMgr::SetFrameModeFlag(IFrameModeFlag* pSource) { g_pModeFlag = pSource; }

// The trade view tab is tested before the mode flag, so it suppresses the menu in every mode.
// Without a site window, or with a status bar that is not a CMainStatusBar, the flag alone
// decides.
UINT CZephBarsMgr::ContextMenuResource() const {
  CWnd* pSite = GetSite();
  if (pSite && pSite->GetSafeHwnd()) {
    HWND hStatus = ::GetDlgItem(pSite->m_hWnd, AFX_IDW_STATUS_BAR);
    auto* pStatus = dynamic_cast<CMainStatusBar*>(CWnd::FromHandlePermanent(hStatus));
    if (pStatus && pStatus->GetTabMode(pStatus->GetCurTabKey()) == kTradeViewTabMode) return 0;
  }
  return g_pModeFlag && g_pModeFlag->GetModeFlag() == 1 ? kMenuMode1 : kMenuNormal;
}

int CZephBarsMgr::ContextMenu(CXTPCommandBar*, CPoint ptScreen) {
  UINT nMenu = ContextMenuResource();
  if (nMenu == 0) return 3;  // the trade view tab has no bar menu
  CMenu menu;
  if (!menu.LoadMenu(nMenu)) {
    CZephLog log;
    log(4).Write("CZephBarsMgr::ContextMenu: menu resource %u is missing", nMenu);
    return 0;
  }
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) {
    menu.DestroyMenu();
    return 0;
  }
  // The menu is loaded afresh on each call, so deleting entries here touches this copy alone, and
  // they are back once the kind is allowed again.
  if (!CTradeUtil::IsKindAllowedInMode(kPaneKindScript)) {
    pPopup->DeleteMenu(6262, MF_BYCOMMAND);
    pPopup->DeleteMenu(6263, MF_BYCOMMAND);
  }
  int nResult = int(TrackPopupMenu(pPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, GetSite()));
  // Destroying the menu takes its submenu with it, so tracking has to be finished by now.
  menu.DestroyMenu();
  return nResult;
}

void CZephBarsMgr::GetHiddenControls(CXTPToolBar* pToolBar, CXTPCommandBar* pExpandBar) {
  if (!pToolBar || !pExpandBar) return;
  // Set before the base class fills the pop-up. The setting is only switched on here, never off.
  if (pToolBar->IsTextBelowIcons()) pExpandBar->ShowTextBelowIcons(TRUE);
  CXTPCommandBars::GetHiddenControls(pToolBar, pExpandBar);
}

// ---- frame theme

CZephFrameTheme::CZephFrameTheme() {
  m_bFlatToolBar = TRUE;
  m_bFlatMenuBar = TRUE;
  m_bThemedStatusBar = TRUE;
  m_bShowShadow = FALSE;
  RefreshMetrics();
  // Assigned after RefreshMetrics, so these two hold whatever that call sets.
  m_bSelectImageInPopupBar = TRUE;
  m_bThemedCheckBox = TRUE;
}

CSize CZephFrameTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  // Naming CXTPPaintManager bypasses any version of this drawing that the ribbon theme has.
  return CXTPPaintManager::DrawControlToolBarParent(pDC, pControl, bDraw);
}

void CZephFrameTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  CXTPControl* pParent = pBar->GetControlPopup();
  // Only a pop-up whose opening control carries xtpFlagPopupBarFrame gets the plain framed look;
  // other bars go to the ribbon theme.
  if (pBar->GetPosition() == xtpBarPopup && pParent && (pParent->GetFlags() & xtpFlagPopupBarFrame)) {
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetXtremeColor(30));
    CBrush border(GetXtremeColor(43));
    pDC->FrameRect(&rc, &border);
    if (pBar->GetType() == xtpBarTypePopup) {
      CRect grip(rc.left + 1, rc.top + 2, rc.left + 1 + GetPopupBarGripperWidth() + 5, rc.bottom - 4);
      pDC->FillSolidRect(&grip, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
    }
    // Where the pop-up meets its control the border stays open.
    CRect shared(rc.left + 1, rc.top, rc.left + std::max(1, pParent->GetRect().Width() - 1), rc.top + 1);
    // Comes last because it paints over the frame's top line: below a control 60 wide it clears
    // the pixels from left + 1 to left + 58.
    pDC->FillSolidRect(&shared, GetXtremeColor(30));
    return;
  }
  CXTPRibbonTheme::FillCommandBarEntry(pDC, pBar);
}

// ---- context-tab theme

CString ContextTabColorName(int nColor) {
  switch (nColor) {
    case 1: return "BLUE";
    case 2: return "YELLOW";
    case 3: return "GREEN";
    case 4: return "RED";
    case 5: return "PURPLE";
    case 6: return "CYAN";
    case 7: return "ORANGE";
    default: return "";
  }
}

CSize CZephContextTabTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  // Controls with a drop-down keep the ribbon theme's drawing, as the shared helper has no step
  // for a drop-down arrow.
  if (IsPopupType(pControl->GetType())) return CXTPRibbonTheme::DrawControlToolBarParent(pDC, pControl, bDraw);
  return GroupViewButton(this, pDC, pControl, bDraw, 2, FALSE);
}

void CZephContextTabTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  CXTPRibbonTheme::FillCommandBarEntry(pDC, pBar);
}

void CZephContextTabTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl) {
  CRect rc = pControl->GetRect();
  // Negative amounts shrink: the right edge moves in by one while top and bottom both move up by
  // one, so (10, 5, 34, 25) becomes (10, 4, 33, 24).
  rc.InflateRect(0, 1, -1, -1);
  BOOL bHot = pControl->GetSelected(), bChecked = pControl->GetChecked();
  if (!bHot && !bChecked) return;
  // The theme always uses the first colour.
  if (CXTPOffice2007Image* pImage = LoadImage("CONTEXTTAB" + ContextTabColorName(1))) {
    // Checked, or hot and pressed together, takes picture 4; merely hot takes 3.
    int part = (bHot && pControl->GetPressed()) || bChecked ? 4 : 3;
    pImage->DrawImage(pDC, rc, pImage->GetSource(part, 5), CRect(5, 5, 5, 5));
  }
  CXTPOffice2007Image* pSep = LoadImage("CONTEXTTABSEPARATOR");
  if (!pSep || !pControl->GetBeginGroup()) return;
  CRect src = pSep->GetSource(0, 1);
  pSep->DrawImage(pDC, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), src, CRect(0, 0, 0, 0));
  // And at its right edge, unless the next visible control starts a group.
  CXTPControls* pControls = pControl->GetControls();
  // Hidden controls are passed over, so the search ends at the neighbour the user sees. With none
  // after this one pNext stays null and the right separator is drawn.
  CXTPControl* pNext = nullptr;
  for (int i = pControls ? pControls->IndexOf(pControl) + 1 : 0; pControls && i < pControls->GetCount(); i++)
    if (pControls->GetAt(i)->IsVisible()) {
      pNext = pControls->GetAt(i);
      break;
    }
  if (!pNext || !pNext->GetBeginGroup())
    pSep->DrawImage(pDC, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), src, CRect(0, 0, 0, 0));
}

CSize CZephContextTabTheme::DrawCommandBarGripper(CDC*, CXTPCommandBar*, BOOL) { return CSize(0, 0); }

CRect CZephContextTabTheme::GetCommandBarBorders(CXTPCommandBar*) { return CRect(3, 3, 3, 0); }

// ---- gradient theme

CZephGradientTheme::CZephGradientTheme() : m_clrTop(GetColor(4)), m_clrBottom(GetColor(6)) {}

CSize CZephGradientTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  if (IsPopupType(pControl->GetType())) return CXTPRibbonTheme::DrawControlToolBarParent(pDC, pControl, bDraw);
  return GroupViewButton(this, pDC, pControl, bDraw, 5, TRUE);
}

void CZephGradientTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  if (pBar->GetType() != xtpBarTypeNormal) return;
  CRect rc;
  pBar->GetClientRect(&rc);
  // The gradient covers the whole client area first; the one-pixel stripes are then laid over it.
  CXTPDrawHelpers::GradientFill(pDC, &rc, m_clrTop, m_clrBottom, FALSE);
  const int h = rc.bottom - rc.top;
  if (h <= 0) return;
  // Every third row from the one below the top: a stripe blended top to bottom.
  for (int y = rc.top + 1; y < rc.bottom; y += 3) {
    // The weight of the top colour falls from nearly 1 to nearly 0. In a bar 32 high the row 16
    // below the top has w = 0.5, and the default stripe colours mix to RGB(98, 130, 176).
    double w = 1.0 - double(y - rc.top) / double(h);
    auto mix = [w](int a, int b) { return int(a * w + b * (1.0 - w) + 0.5); };
    COLORREF clr = RGB(mix(GetRValue(m_clrStripeTop), GetRValue(m_clrStripeBottom)),
                       mix(GetGValue(m_clrStripeTop), GetGValue(m_clrStripeBottom)),
                       mix(GetBValue(m_clrStripeTop), GetBValue(m_clrStripeBottom)));
    pDC->FillSolidRect(rc.left, y, rc.Width(), 1, clr);
  }
}

void CZephGradientTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl) {
  CRect rc = pControl->GetRect();
  // With a caption only an icon-sized box at the centre gets the button face: a control of 80 x 22
  // at the origin with a 16-pixel icon gives (32, 3, 48, 19). Adding the full icon size to the
  // left and top edges keeps odd sizes whole.
  if (IsCaptionStyle(StyleOf(pControl))) {
    CSize icon = IconSizeOf(pControl);
    CPoint c = rc.CenterPoint();
    rc = CRect(c.x - icon.cx / 2, c.y - icon.cy / 2, c.x - icon.cx / 2 + icon.cx, c.y - icon.cy / 2 + icon.cy);
  }
  CXTPCommandBar* pBar = pControl->GetParent();
  DrawButtonFace(pDC, rc, pControl->GetEnabled(), pControl->GetSelected(), pControl->GetPressed(),
                 pControl->GetChecked(), pControl->GetPopuped(), pBar ? pBar->GetPosition() : xtpBarTop);
}

// Returns with the text colour and transparent mode still set on the device context;
// GroupViewButton relies on this for the gradient theme's captions.
void CZephGradientTheme::DrawButtonFace(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, int nPressed,
                                        BOOL bChecked, BOOL bPopped, XTPBarPosition barPosition) {
  DrawRectangle(pDC, rc, bSelected, nPressed != 0, bEnabled, bChecked, bPopped, XTPBarType(3), barPosition);
  // The first match wins, so disabled outranks every other state and an open pop-up outranks
  // checked and hot. Enabled and at rest gives 46 on a bar and 44 in a pop-up; hot alone gives 45,
  // hot and pressed 47.
  UINT color;
  if (!bEnabled) color = 40;
  else if (bPopped) color = 46;
  else if (bChecked && !bSelected && !nPressed) color = 45;
  else if (nPressed == 2) color = 47;
  else if (bSelected) color = nPressed || bChecked ? 47 : 45;
  else if (nPressed) color = 45;
  else color = barPosition == xtpBarPopup ? 44 : 46;
  pDC->SetTextColor(GetXtremeColor(color));
  pDC->SetBkMode(TRANSPARENT);
}

// A checked button gets the same face as a pressed one; the popped state, bar type and bar
// position have no effect on it.
void CZephGradientTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                       BOOL bChecked, BOOL, XTPBarType, XTPBarPosition) {
  CZephtButtonTheme::DrawZephtButton(pDC, rc, 1, bPressed || bChecked, bEnabled, bSelected);
}

CSize CZephGradientTheme::DrawCommandBarGripper(CDC*, CXTPCommandBar*, BOOL) { return CSize(0, 0); }

CRect CZephGradientTheme::GetCommandBarBorders(CXTPCommandBar* pBar) {
  if (pBar->GetType() == xtpBarTypePopup) return CRect(1, 1, 1, 1);
  if (pBar->GetType() == xtpBarTypeNormal) return CRect(0, 5, 0, 5);
  return CRect(0, 0, 0, 0);
}

// ---- docking themes

void CZephDockingTabTheme::RefreshMetrics() {
  // The base class runs first, so the fonts made below are the ones left in place.
  CXTPTabPaintManager::RefreshMetrics();
  LOGFONTA lf{};
  if (IsUseStandardFont()) ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
  else ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  // At most 31 bytes go into the 32-byte field, and strncpy pads a shorter name with zeros, so no
  // tail of the previous name follows it.
  std::strncpy(lf.lfFaceName, XTP_VERTICAL_FONT_FACE, sizeof(lf.lfFaceName) - 1);
  // A negative height asks for a character height of 12 rather than a cell height.
  lf.lfHeight = -12;
  // Escapement counts in tenths of a degree: 2700 turns the baseline by 270 degrees, so the text
  // runs downwards.
  lf.lfEscapement = 2700;
  lf.lfOrientation = 900;
  HFONT hVert = ::CreateFontIndirectA(&lf);
  // Only the weight changes between the two calls, so the bold font matches the other in face,
  // size and angle.
  lf.lfWeight = FW_BOLD;
  HFONT hVertBold = ::CreateFontIndirectA(&lf);
  SetFonts(NULL, NULL, hVert, hVertBold);
}

CZephDockingTheme::CZephDockingTheme() {
  // Must precede RefreshMetrics, which configures whatever GetTabPaintManager returns. Called from
  // this constructor, RefreshMetrics is this class's own override.
  SetTabPaintManager(new CZephDockingTabTheme);
  RefreshMetrics();
}

void CZephDockingTheme::RefreshMetrics() {
  // Base values come first and are then overridden; in the reverse order the base class could undo
  // them.
  CXTPDockingPaneOffice2003Theme::RefreshMetrics();
  SetCaptionButtonStyle(3);
  // The flags are added to the present ones, so options already set stay on.
  SetCaptionOptions(GetCaptionOptions() | xtpPaneCaptionHorizontal | xtpPaneCaptionGradient |
                    xtpPaneCaptionShowTitle | xtpPaneCaptionFixedHeight);
  SetGradientMode(2);
  if (CXTPTabPaintManager* tabs = GetTabPaintManager()) {
    tabs->SetAppearance(6);
    tabs->SetColor(32);
    tabs->SetLayout(1);
    tabs->SetHotTracking(TRUE);
    tabs->ShowIcons(FALSE);
    tabs->SetBoldSelected(FALSE);
    tabs->SetClipHeader(FALSE);
    tabs->SetClientMargin(2);
  }
  NONCLIENTMETRICSA ncm{};
  // The query fails unless cbSize holds the structure's size; on failure the stock GUI font serves
  // as the template.
  ncm.cbSize = sizeof(ncm);
  LOGFONTA lf{};
  if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) lf = ncm.lfCaptionFont;
  else ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  std::strncpy(lf.lfFaceName, XTP_VERTICAL_FONT_FACE, sizeof(lf.lfFaceName) - 1);
  lf.lfHeight = -12;
  lf.lfEscapement = 2700;
  lf.lfOrientation = 900;
  SetCaptionFontVertical(::CreateFontIndirectA(&lf));
  SetCaptionHeight(18);
}

void CZephDockingTheme::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton) {
  CXTPDockingPaneOffice2003Theme::DrawCaptionButton(pDC, pButton, clrButton);
  // Only button 6620 has a picture of its own; others are finished once the base class has drawn
  // them.
  if (pButton->GetID() != 6620) return;
  CRect rc = pButton->GetRect();
  if (pButton->IsHot() || pButton->IsPressed()) {
    CBrush fill(pButton->IsPressed() ? m_clrPressed : m_clrHot);
    CPen border(PS_SOLID, 1, GetXtremeColor(43));
    CBrush* pOldBrush = pDC->SelectObject(&fill);
    CPen* pOldPen = pDC->SelectObject(&border);
    pDC->RoundRect(&rc, CPoint(6, 6));
    // The old pen and brush go back before border and fill leave scope, because GDI does not
    // delete a pen or brush that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
  }
  // A double chevron at the centre: two 7-point lines one pixel apart.
  CPen pen(PS_SOLID, 1, clrButton);
  CPen* pOld = pDC->SelectObject(&pen);
  CPoint c = rc.CenterPoint();
  for (int k = 0; k < 2; k++) {
    POINT pts[7];
    // With the centre at (10, 10) the first line runs from (7, 8) down to (10, 11) and up again to
    // (13, 8); the second repeats it one row lower.
    for (int i = 0; i < 7; i++) pts[i] = POINT{c.x - 3 + i, c.y - 2 + k + (i < 4 ? i : 6 - i)};
    pDC->Polyline(pts, 7);
  }
  pDC->SelectObject(pOld);
}

void CZephDockingTheme::DrawSplitter(CDC* pDC, CRect rc, BOOL bHorizontal) {
  // Goes straight to CXTPDockingPanePaintManager, past any splitter drawing of the Office 2003
  // theme.
  CXTPDockingPanePaintManager::DrawSplitter(pDC, rc, bHorizontal);
}

// ---- gallery item

CZephGalleryItem::CZephGalleryItem(int nId, LPCSTR lpszCaption) {
  SetID(nId);
  SetCaption(lpszCaption);
  SetToolTip(lpszCaption);
}

void CZephGalleryItem::Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected,
                            BOOL bPressed, BOOL bChecked) {
  if (!pGallery->IsItemsOwnerDraw()) {
    pGallery->DrawItemDefault(pDC, this, rc, bSelected);
    return;
  }
  CXTPPaintManager* pm = pGallery->GetPaintManager();
  CSize item = pGallery->GetItems()->GetItemSize();
  // A negative index means no image. The smaller side of the item sets the requested size, so an
  // item of 40 x 24 asks for 24 pixels. With an image the caption is not drawn.
  CXTPImageManagerIcon* pImage =
      GetImageIndex() >= 0 ? XTPImageManager()->GetImage(UINT(GetImageIndex()), std::min(item.cx, item.cy)) : nullptr;
  if (pImage) {
    pm->DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, xtpBarTypePopup, xtpBarPopup);
    // Centring uses the picture's real size, which may differ from the size asked for.
    CSize sz(pImage->GetWidth(), pImage->GetHeight());
    pm->DrawImage(pDC, CPoint(rc.left + (rc.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2), sz, pImage,
                  bSelected, bPressed, bEnabled, bChecked, FALSE);
    return;
  }
  rc.DeflateRect(2, 2);
  pm->DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, xtpBarTypePopup, xtpBarPopup);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pm->GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, FALSE, xtpBarTypePopup,
                                              xtpBarPopup));
  CFont* pOld = pDC->SelectObject(pm->GetRegularFont());
  // DT_NOPREFIX shows an ampersand in the caption as it is, not as an underline.
  pDC->DrawText(GetCaption(), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}
