// Toolbars, the menu bar, the command bars' docked bars and pop-up menus, and
// the paint manager's drawing of controls.
#include "XTPToolBar.h"

#include <afxext.h>
#include <commctrl.h>

#include <algorithm>

#include "XTPCommandBars.h"
#include "XTPControlButton.h"
#include "XTPControlComboBox.h"
#include "XTPControlEdit.h"
#include "XTPControlPopup.h"
#include "XTPImageManager.h"
#include "XTPPaintManager.h"
#include "XTPPopupBar.h"
#include "XtpDiag.h"

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)
IMPLEMENT_DYNCREATE(CXTPControlLabel, CXTPControl)

namespace {
constexpr int kBarPad = 2;    // inside the bar's edge
constexpr int kGroupGap = 6;  // a group break: room for the separator line
constexpr int kCaptionPad = 6;
}  // namespace

// ---- control painting and state

CXTPPaintManager* CXTPControl::GetPaintManager() const {
  return m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
}

BOOL CXTPControl::GetSelected() const {
  return m_pParent && m_pControls && m_pParent->GetSelected() == m_pControls->IndexOf(this) &&
         m_pParent->GetSelected() >= 0;
}

BOOL CXTPControl::GetPopuped() const {
  return m_pParent && m_pControls && m_pParent->GetPopuped() >= 0 &&
         m_pParent->GetPopuped() == m_pControls->IndexOf(this);
}

void CXTPControl::OnCalcDynamicSize(DWORD dwMode) {
  // Edits and combos make no sense in a column: hidden while docked vertically.
  if (m_controlType == xtpControlEdit || m_controlType == xtpControlComboBox)
    SetHideFlag(xtpHideDocking, (dwMode & LM_VERTDOCK) != 0);
}

CSize CXTPControl::GetSize(CDC* pDC) { return GetPaintManager()->GetControlSize(this, pDC); }

void CXTPControl::Draw(CDC* pDC) { GetPaintManager()->DrawControl(pDC, this); }

CSize CXTPControlPopup::GetSize(CDC* pDC) {
  CSize sz = CXTPControlButton::GetSize(pDC);
  if (GetType() == xtpControlSplitButtonPopup) sz.cx += kSplitArrowWidth;
  return sz;
}

void CXTPControlPopup::Draw(CDC* pDC) {
  CXTPControlButton::Draw(pDC);
  if (GetType() != xtpControlSplitButtonPopup) return;
  // The arrow part of a split button: a line before it and a small arrow.
  CRect rc = GetRect();
  int x = rc.right - kSplitArrowWidth;
  if (GetSelected() || GetPopuped())
    pDC->FillSolidRect(x, rc.top + 2, 1, rc.Height() - 4, GetXtremeColor(XPCOLOR_HIGHLIGHT_BORDER));
  COLORREF clr = GetEnabled() ? GetXtremeColor(XPCOLOR_TOOLBAR_TEXT) : GetXtremeColor(XPCOLOR_DISABLED);
  int cx = x + kSplitArrowWidth / 2, cy = rc.top + rc.Height() / 2;
  for (int i = 0; i < 3; i++) pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, clr);
}

// ---- command bar state

CXTPPaintManager* CXTPCommandBar::GetPaintManager() const {
  return m_pCommandBars ? m_pCommandBars->GetPaintManager() : XTPPaintManager();
}

CXTPImageManager* CXTPCommandBar::GetImageManager() const { return XTPImageManager(); }

BOOL CXTPCommandBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL) {
  BOOL bOld = m_bTracking;
  m_bTracking = bMode ? TRUE : FALSE;
  if (m_pCommandBars) {
    if (m_bTracking) m_pCommandBars->SetTrackingBar(this);
    else if (m_pCommandBars->GetTrackingBar() == this) m_pCommandBars->SetTrackingBar(nullptr);
  }
  if (!m_bTracking) {
    SetPopuped(-1);
    SetSelected(-1);
  } else if (bSelectFirst && m_nSelected < 0) {
    for (int i = 0; i < m_pControls->GetCount(); i++)
      if (m_pControls->GetAt(i)->IsVisible() && !(m_pControls->GetAt(i)->GetFlags() & xtpFlagSkipFocus)) {
        SetSelected(i);
        break;
      }
  }
  return bOld != m_bTracking;
}

BOOL CXTPCommandBar::SetSelected(int nSelected, BOOL) {
  if (nSelected < -1 || nSelected >= m_pControls->GetCount()) nSelected = -1;
  if (nSelected == m_nSelected) return FALSE;
  m_nSelected = nSelected;
  Redraw();
  return TRUE;
}

BOOL CXTPCommandBar::SetPopuped(int nPopuped, BOOL) {
  if (nPopuped < -1 || nPopuped >= m_pControls->GetCount()) nPopuped = -1;
  if (nPopuped == m_nPopuped) return FALSE;
  CXTPControl* pOld = m_pControls->GetAt(m_nPopuped);
  m_nPopuped = nPopuped;
  if (pOld) pOld->OnSetPopup(FALSE);
  Redraw();
  return TRUE;
}

void CXTPCommandBar::OnUpdateCmdUI() {
  CWnd* pSite = GetSite();
  if (!pSite) return;
  // The site's update handlers set each control's state, as for menu items.
  struct CControlCmdUI : CCmdUI {
    CXTPControl* pControl = nullptr;
    void Enable(BOOL bOn) override {
      pControl->SetEnabled(bOn);
      m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { pControl->SetChecked(nCheck != 0); }
    void SetRadio(BOOL bOn) override { pControl->SetChecked(bOn); }
    void SetText(LPCSTR lpszText) override { pControl->SetCaption(lpszText); }
  };
  BOOL bChanged = FALSE;
  for (int i = 0; i < m_pControls->GetCount(); i++) {
    CXTPControl* p = m_pControls->GetAt(i);
    if (p->GetID() <= 0 || (p->GetFlags() & xtpFlagManualUpdate)) continue;
    BOOL bEnabled = p->GetEnabled(), bChecked = p->GetChecked();
    CControlCmdUI state;
    state.pControl = p;
    state.m_nID = UINT(p->GetID());
    state.m_nIndex = UINT(i);
    state.m_nIndexMax = UINT(m_pControls->GetCount());
    pSite->OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    bChanged |= bEnabled != p->GetEnabled() || bChecked != p->GetChecked();
  }
  if (bChanged) Redraw();
}

// ---- controls: search and positions

int CXTPControls::IndexOf(const CXTPControl* pControl) const {
  for (size_t i = 0; i < m_arrControls.size(); i++)
    if (m_arrControls[i] == pControl) return int(i);
  return -1;
}

CXTPControl* CXTPControls::FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL bRecursive) const {
  for (CXTPControl* p : m_arrControls) {
    if (bVisible && !p->IsVisible()) continue;
    if ((type == xtpControlError || p->GetType() == type) && p->GetID() == nId) return p;
  }
  if (!bRecursive) return nullptr;
  for (CXTPControl* p : m_arrControls) {
    if (bVisible && !p->IsVisible()) continue;
    auto* pPopup = dynamic_cast<CXTPControlPopup*>(p);
    if (!pPopup || !pPopup->GetCommandBar()) continue;
    if (CXTPControl* pFound = pPopup->GetCommandBar()->GetControls()->FindControl(type, nId, bVisible, TRUE))
      return pFound;
  }
  return nullptr;
}

// ---- command bars

CXTPCommandBars::~CXTPCommandBars() {
  std::vector<CXTPToolBar*> bars;
  bars.swap(m_arrBars);
  for (CXTPToolBar* p : bars) delete p;
}

CXTPToolBar* CXTPCommandBars::Add(LPCSTR lpszName, UINT nBarID, CRuntimeClass* pToolBarClass) {
  if (!m_pSite || !m_pSite->m_hWnd) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::Add: toolbar %u has no site window", nBarID);
    return nullptr;
  }
  CXTPToolBar* pBar = nullptr;
  if (pToolBarClass) {
    CObject* pObject = pToolBarClass->CreateObject();
    pBar = dynamic_cast<CXTPToolBar*>(pObject);
    if (!pBar) {
      delete pObject;
      zxtp::diag::kCommandBar.Error("CXTPCommandBars::Add: %s is not a toolbar class",
                                    pToolBarClass->m_lpszClassName);
      return nullptr;
    }
  } else {
    pBar = new CXTPToolBar;
  }
  pBar->SetCommandBars(this);
  pBar->SetBarID(nBarID);
  pBar->SetTitle(lpszName);
  if (!pBar->CreateToolBar(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, m_pSite, nBarID)) {
    delete pBar;
    return nullptr;
  }
  m_arrBars.push_back(pBar);
  RecalcFrameLayout();
  return pBar;
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[size_t(nIndex)] : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const {
  for (CXTPToolBar* p : m_arrBars)
    if (p->GetBarID() == nBarID) return p;
  return nullptr;
}

void CXTPCommandBars::Remove(CXTPToolBar* pToolBar) {
  auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pToolBar);
  if (it == m_arrBars.end()) return;
  m_arrBars.erase(it);
  if (m_pTracking == pToolBar) m_pTracking = nullptr;
  delete pToolBar;
  RecalcFrameLayout();
}

int CXTPCommandBars::RecalcFrameLayout() {
  if (!m_pSite || !m_pSite->m_hWnd) return 0;
  CRect rc;
  m_pSite->GetClientRect(&rc);
  int y = 0;
  for (CXTPToolBar* p : m_arrBars) {
    if (!p->m_hWnd || !(p->GetStyle() & WS_VISIBLE)) continue;
    CSize sz = p->CalcDynamicLayout(rc.Width(), LM_HORZ | LM_HORZDOCK | LM_STRETCH);
    p->SetWindowPos(NULL, 0, y, rc.Width(), sz.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    p->CalcDynamicLayout(rc.Width(), LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT);
    y += sz.cy;
  }
  return y;
}

CXTPControl* CXTPCommandBars::FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const {
  for (CXTPToolBar* p : m_arrBars) {
    if (bVisible && p->m_hWnd && !(p->GetStyle() & WS_VISIBLE)) continue;
    if (CXTPControl* pFound = p->GetControls()->FindControl(type, int(nId), bVisible, bRecursive)) return pFound;
  }
  return nullptr;
}

CXTPControl* CXTPCommandBars::CreateControlFromSite(XTP_COMMANDBARS_CREATECONTROL& cs) const {
  cs.pControl = nullptr;
  if (!m_pSite || !m_pSite->m_hWnd) return nullptr;
  cs.hWnd = m_pSite->m_hWnd;
  if (!m_pSite->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs))) cs.pControl = nullptr;
  return cs.pControl;
}

CXTPPopupBar* CXTPCommandBars::PopupBarFromMenu(CMenu* pMenu, CWnd* pWndOwner) {
  CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(this);
  pBar->SetOwnerWnd(pWndOwner);
  if (!pMenu || !pMenu->GetSafeHmenu()) return pBar;
  HMENU hMenu = pMenu->GetSafeHmenu();
  const int n = ::GetMenuItemCount(hMenu);
  BOOL bGroup = FALSE;
  for (int i = 0; i < n; i++) {
    char text[256] = {0};
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = text;
    mii.cch = sizeof(text) - 1;
    if (!::GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii)) continue;
    if (mii.fType & MFT_SEPARATOR) {
      bGroup = TRUE;
      continue;
    }
    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.lpszCaption = text;
    cs.pMenu = pMenu;
    cs.nID = mii.hSubMenu ? 0 : mii.wID;
    cs.nIndex = pBar->GetControls()->GetCount();
    cs.controlType = mii.hSubMenu ? xtpControlPopup : xtpControlButton;
    cs.pCommandBar = pBar;
    CXTPControl* pControl = CreateControlFromSite(cs);
    if (!pControl) {
      pControl = mii.hSubMenu ? static_cast<CXTPControl*>(CXTPControlPopup::CreateControlPopup(xtpControlPopup))
                              : new CXTPControlButton;
      pControl->SetID(int(cs.nID));
      pControl->SetCaption(text);
    }
    if (auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl); pPopup && mii.hSubMenu && !pPopup->GetCommandBar())
      pPopup->SetCommandBar(PopupBarFromMenu(CMenu::FromHandle(mii.hSubMenu), pWndOwner));
    pControl->SetEnabled(!(mii.fState & MFS_DISABLED));
    pControl->SetChecked((mii.fState & MFS_CHECKED) != 0);
    pControl->SetBeginGroup(bGroup);
    bGroup = FALSE;
    pBar->GetControls()->Add(pControl);
  }
  return pBar;
}

CXTPToolBar* CXTPCommandBars::ToolBarContextMenu(CPoint ptScreen) {
  if (m_arrBars.empty()) return nullptr;
  CXTPPopupBar* pMenu = CXTPPopupBar::CreatePopupBar(this);
  // Items are numbered from 1 by bar; the menu only returns the choice.
  for (size_t i = 0; i < m_arrBars.size(); i++) {
    CXTPControl* p = pMenu->GetControls()->Add(xtpControlButton, int(i + 1));
    CString title = m_arrBars[i]->GetTitle();
    p->SetCaption(title.IsEmpty() ? CString("(untitled)") : title);
    p->SetChecked(m_arrBars[i]->IsVisible());
  }
  UINT nChosen = pMenu->Popup(ptScreen.x, ptScreen.y, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD);
  delete pMenu;
  if (nChosen == 0 || nChosen > m_arrBars.size()) return nullptr;
  CXTPToolBar* pBar = m_arrBars[nChosen - 1];
  pBar->SetVisible(!pBar->IsVisible());
  return pBar;
}

UINT CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner) {
  if (!pMenu || !pMenu->GetSafeHmenu()) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::TrackPopupMenu: no menu");
    return 0;
  }
  CXTPPopupBar* pBar = PopupBarFromMenu(pMenu, pWndOwner);
  UINT nCmd = pBar->Popup(x, y, nFlags);
  delete pBar;
  return nCmd;
}

// ---- toolbar

CXTPToolBar::~CXTPToolBar() {
  // The controls' windows are children of the bar: they go first.
  for (int i = 0; i < GetControls()->GetCount(); i++) GetControls()->GetAt(i)->OnRemoved();
}

BOOL CXTPToolBar::CreateToolBar(DWORD dwStyle, CWnd* pParent, UINT nID) {
  if (!pParent || !pParent->m_hWnd) {
    zxtp::diag::kCommandBar.Error("CXTPToolBar: no parent window for bar %u", nID);
    return FALSE;
  }
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
  if (!CreateEx(0, cls, GetTitle(), dwStyle | WS_CHILD, CRect(0, 0, 0, GetPaintManager()->GetButtonHeight() + 4),
                pParent, nID)) {
    zxtp::diag::kCommandBar.Error("CXTPToolBar: the window of bar %u could not be made", nID);
    return FALSE;
  }
  return TRUE;
}

BOOL CXTPToolBar::SetButtons(const UINT* pIDArray, int nCount) {
  GetControls()->RemoveAll();
  BOOL bGroup = FALSE;
  for (int i = 0; i < nCount; i++) {
    UINT nID = pIDArray ? pIDArray[i] : 0;
    if (nID == 0) {
      bGroup = TRUE;
      continue;
    }
    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.nID = nID;
    cs.bToolBar = TRUE;
    cs.nIndex = GetControls()->GetCount();
    cs.pCommandBar = this;
    CXTPControl* pControl = GetCommandBars() ? GetCommandBars()->CreateControlFromSite(cs) : nullptr;
    if (!pControl) {
      pControl = new CXTPControlButton;
      if (cs.buttonStyle != xtpButtonAutomatic) pControl->SetStyle(cs.buttonStyle);
    }
    GetControls()->Add(pControl, int(nID));
    pControl->SetBeginGroup(bGroup);
    bGroup = FALSE;
  }
  DelayLayout();
  if (m_hWnd) Layout();
  return TRUE;
}

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons) {
  CUIntArray ids;
  CSize sizeImage;
  if (!AfxLoadToolBarResource(MAKEINTRESOURCEA(nIDResource), ids, sizeImage)) return FALSE;
  if (bLoadIcons) {
    // The bitmap holds one image per button, separators left out.
    std::vector<UINT> commands;
    for (INT_PTR i = 0; i < ids.GetSize(); i++)
      if (ids[i]) commands.push_back(ids[i]);
    if (!commands.empty() && ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource), RT_BITMAP))
      XTPImageManager()->SetIcons(nIDResource, commands.data(), int(commands.size()), sizeImage);
  }
  SetIconSize(sizeImage);
  return SetButtons(ids.GetData(), int(ids.GetSize()));
}

XTPButtonStyle CXTPToolBar::GetButtonStyleOf(const CXTPControl* pControl) const {
  XTPButtonStyle style = pControl->GetStyle();
  if (style == xtpButtonAutomatic) style = m_buttonStyle;
  if (style == xtpButtonAutomatic) style = xtpButtonIcon;
  return style;
}

CSize CXTPToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  BOOL bVert = (dwMode & LM_VERTDOCK) != 0;
  m_dwLayoutMode = dwMode & ~LM_COMMIT;
  CClientDC dc(m_hWnd ? this : nullptr);
  CFont* pOld = dc.SelectObject(GetPaintManager()->GetRegularFont());
  const int nButton = GetPaintManager()->GetButtonHeight();
  int pos = kBarPad, across = nButton;
  int limit = nLength > 0 ? nLength - kBarPad : INT_MAX;
  std::vector<CRect> rects(size_t(GetControls()->GetCount()));
  for (int i = 0; i < GetControls()->GetCount(); i++) {
    CXTPControl* p = GetControls()->GetAt(i);
    p->SetHideFlag(xtpHideWrap, FALSE);
    p->OnCalcDynamicSize(dwMode);
    if (!p->IsVisible()) continue;
    if (p->GetBeginGroup() && pos > kBarPad) pos += kGroupGap;
    CSize sz = p->GetSize(&dc);
    int len = bVert ? sz.cy : sz.cx;
    if (pos + len > limit && (dwMode & LM_STRETCH)) {
      p->SetHideFlag(xtpHideWrap, TRUE);
      continue;
    }
    across = std::max(across, int(bVert ? sz.cx : sz.cy));
    rects[size_t(i)] = bVert ? CRect(kBarPad, pos, kBarPad + sz.cx, pos + sz.cy)
                             : CRect(pos, kBarPad, pos + sz.cx, kBarPad + sz.cy);
    pos += len;
  }
  dc.SelectObject(pOld);
  // Right-aligned controls go to the far end of a stretched bar.
  if ((dwMode & LM_STRETCH) && nLength > 0) {
    int end = nLength - kBarPad;
    for (int i = GetControls()->GetCount() - 1; i >= 0; i--) {
      CXTPControl* p = GetControls()->GetAt(i);
      if (!(p->GetFlags() & xtpFlagRightAlign) || rects[size_t(i)].IsRectEmpty()) continue;
      CRect& r = rects[size_t(i)];
      int len = bVert ? r.Height() : r.Width();
      if (bVert) r = CRect(r.left, end - len, r.right, end);
      else r = CRect(end - len, r.top, end, r.bottom);
      end -= len;
    }
  }
  if (dwMode & LM_COMMIT) {
    for (int i = 0; i < GetControls()->GetCount(); i++) {
      CXTPControl* p = GetControls()->GetAt(i);
      CRect r = rects[size_t(i)];
      // Centred across the bar.
      if (bVert) r.OffsetRect((across - r.Width()) / 2, 0);
      else r.OffsetRect(0, (across - r.Height()) / 2);
      p->SetRect(r);
      p->OnRectChanged();
    }
    m_bLayoutDirty = FALSE;
  }
  int length = (dwMode & LM_STRETCH) && nLength > 0 ? nLength : pos + kBarPad;
  CSize sz(length, across + 2 * kBarPad);
  if (bVert) sz = CSize(across + 2 * kBarPad, length);
  return sz;
}

void CXTPToolBar::Layout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  BOOL bVert = (m_dwLayoutMode & LM_VERTDOCK) != 0;
  CalcDynamicLayout(bVert ? rc.Height() : rc.Width(), m_dwLayoutMode | LM_STRETCH | LM_COMMIT);
}

CXTPControl* CXTPToolBar::HitTest(CPoint point) const {
  for (int i = 0; i < GetControls()->GetCount(); i++) {
    CXTPControl* p = GetControls()->GetAt(i);
    if (p->IsVisible() && p->GetRect().PtInRect(point)) return p;
  }
  return nullptr;
}

INT_PTR CXTPToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  CXTPControl* p = HitTest(point);
  if (!p || p->GetType() == xtpControlLabel) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(p->GetID());
    pTI->rect = p->GetRect();
    CString tip = p->GetTooltip();
    if (tip.IsEmpty()) {
      tip = p->GetCaption();
      CXTPPaintManager::StripMnemonics(tip);
    }
    // The caller frees the text, as with the class library's tool records.
    pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
    if (pTI->lpszText) memcpy(pTI->lpszText, LPCSTR(tip), size_t(tip.GetLength()) + 1);
  }
  return p->GetID();
}

int CXTPToolBar::NextFocusable(int nFrom, int nStep) const {
  const int n = GetControls()->GetCount();
  if (n == 0) return -1;
  int i = nFrom;
  for (int k = 0; k < n; k++) {
    i = (i + nStep + n) % n;
    CXTPControl* p = GetControls()->GetAt(i);
    if (p->IsVisible() && p->GetType() != xtpControlLabel && !(p->GetFlags() & xtpFlagSkipFocus)) return i;
  }
  return -1;
}

BOOL CXTPToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard) {
  if (!bMode)
    for (int i = 0; i < GetControls()->GetCount(); i++) GetControls()->GetAt(i)->SetFocused(FALSE);
  return CXTPCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

BOOL CXTPToolBar::SetSelected(int nSelected, BOOL bKeyboard) {
  if (!CXTPCommandBar::SetSelected(nSelected, bKeyboard)) return FALSE;
  // A keyboard selection of an edit or combo puts the caret into it.
  CXTPControl* p = GetControls()->GetAt(nSelected);
  if (bKeyboard && p) {
    if (auto* pEdit = dynamic_cast<CXTPControlEdit*>(p)) pEdit->SetFocus();
    else if (auto* pCombo = dynamic_cast<CXTPControlComboBox*>(p); pCombo && pCombo->GetDropDownListStyle())
      pCombo->SetFocus();
  }
  return TRUE;
}

int CXTPToolBar::ProcessSpecialKey(XTPSpecialKey key) {
  switch (key) {
    case xtpKeyNext:
    case xtpKeyPrev: {
      int n = NextFocusable(GetSelected() < 0 ? (key == xtpKeyNext ? -1 : 0) : GetSelected(),
                            key == xtpKeyNext ? 1 : -1);
      if (n < 0) return FALSE;
      if (!IsTrackingMode()) SetTrackingMode(TRUE, FALSE, TRUE);
      SetSelected(n, TRUE);
      return TRUE;
    }
    case xtpKeyEscape: {
      if (!IsTrackingMode()) return FALSE;
      SetTrackingMode(FALSE);
      CWnd* pSite = GetSite();
      if (pSite && pSite->m_hWnd) pSite->SetFocus();
      return TRUE;
    }
    case xtpKeyReturn: {
      CXTPControl* p = GetSelectedControl();
      if (!p || !IsTrackingMode()) return FALSE;
      if (dynamic_cast<CXTPControlPopup*>(p)) {
        p->OnClick(TRUE);
        return TRUE;
      }
      SetTrackingMode(FALSE);
      if (p->GetEnabled()) p->OnExecute();
      return TRUE;
    }
    case xtpKeyHome:
    case xtpKeyEnd: {
      int n = NextFocusable(key == xtpKeyHome ? -1 : 0, key == xtpKeyHome ? 1 : -1);
      if (n < 0) return FALSE;
      SetSelected(n, TRUE);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CXTPToolBar::DrawCommandBar(CDC* pDC, CRect rcClient) {
  pDC->FillSolidRect(&rcClient, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
  CFont* pOld = pDC->SelectObject(GetPaintManager()->GetRegularFont());
  BOOL bVert = (m_dwLayoutMode & LM_VERTDOCK) != 0;
  for (int i = 0; i < GetControls()->GetCount(); i++) {
    CXTPControl* p = GetControls()->GetAt(i);
    if (!p->IsVisible() || p->GetRect().IsRectEmpty()) continue;
    if (p->GetBeginGroup() && i > 0) {
      CRect r = p->GetRect();
      COLORREF clr = GetXtremeColor(XPCOLOR_SEPARATOR);
      if (bVert) pDC->FillSolidRect(r.left + 2, r.top - kGroupGap / 2 - 1, r.Width() - 4, 1, clr);
      else pDC->FillSolidRect(r.left - kGroupGap / 2 - 1, r.top + 2, 1, r.Height() - 4, clr);
    }
    p->Draw(pDC);
  }
  pDC->SelectObject(pOld);
}

LRESULT CXTPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      if (m_bLayoutDirty) Layout();
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      DrawCommandBar(&dc, rc);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZEPARENT: {
      // A frame's layout: a shown bar docked at the top takes its height there,
      // the frame's view gets what is left below.
      auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
      if (!pLayout || !(GetStyle() & WS_VISIBLE) || (m_dwLayoutMode & LM_VERTDOCK)) return 0;
      const int cx = pLayout->rect.right - pLayout->rect.left;
      CSize sz = CalcDynamicLayout(cx, LM_HORZ | LM_HORZDOCK | LM_STRETCH);
      if (pLayout->hDWP)
        pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, NULL, pLayout->rect.left, pLayout->rect.top, cx, sz.cy,
                                         SWP_NOZORDER | SWP_NOACTIVATE);
      pLayout->rect.top += sz.cy;
      pLayout->sizeTotal.cy += sz.cy;
      return 0;
    }
    case WM_SIZE:
      Layout();
      Invalidate();
      break;
    case WM_MOUSEMOVE: {
      if (IsTrackingMode()) break;
      CXTPControl* p = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      int n = p && p->GetEnabled() && p->GetType() != xtpControlLabel ? GetControls()->IndexOf(p) : -1;
      if (n != GetSelected()) {
        SetSelected(n);
        if (n >= 0) {
          TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
          ::TrackMouseEvent(&tme);
        }
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      if (!IsTrackingMode()) SetSelected(-1);
      return 0;
    case WM_LBUTTONDOWN: {
      CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      CXTPControl* p = HitTest(pt);
      if (!p) return 0;
      if (GetCommandBars() && GetCommandBars()->IsCustomizeMode()) {
        GetCommandBars()->SetDragControl(p);
        return 0;
      }
      m_nPressed = GetControls()->IndexOf(p);
      // Pop-ups, edits and combos act at the press; buttons at the release over them.
      if (dynamic_cast<CXTPControlPopup*>(p) || p->GetType() == xtpControlEdit ||
          p->GetType() == xtpControlComboBox) {
        m_nPressed = -1;
        p->OnClick(FALSE, pt);
      } else {
        SetCapture();
        Redraw();
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (m_nPressed < 0) return 0;
      CXTPControl* p = GetControls()->GetAt(m_nPressed);
      m_nPressed = -1;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      Redraw();
      CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (p && p->GetRect().PtInRect(pt)) p->OnClick(FALSE, pt);
      return 0;
    }
    case WM_CAPTURECHANGED:
      m_nPressed = -1;
      break;
    case WM_CONTEXTMENU:
      if (GetCommandBars() && !GetCommandBars()->IsCustomizeMode()) {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (pt.x == -1 && pt.y == -1) {  // from the keyboard: the bar's corner
          pt = CPoint(0, 0);
          ClientToScreen(&pt);
        }
        GetCommandBars()->ToolBarContextMenu(pt);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CXTPControl* p = HitTest(pt);
        // A pointer over the bar's buttons, the edit's own cursor over edits.
        if (!p || p->GetType() != xtpControlEdit) {
          ::SetCursor(::LoadCursorA(NULL, IDC_ARROW));
          return TRUE;
        }
      }
      break;
    default:
      break;
  }
  return CXTPCommandBar::WindowProc(message, wParam, lParam);
}

void CXTPToolBar::SetVisible(BOOL bVisible) {
  if (!m_hWnd || IsVisible() == (bVisible ? TRUE : FALSE)) return;
  if (!bVisible && IsTrackingMode()) SetTrackingMode(FALSE);
  ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  if (GetCommandBars()) GetCommandBars()->RecalcFrameLayout();
}

// ---- menu bar

BOOL CXTPMenuBar::LoadMenu(CMenu* pMenu, BOOL bRemoveAll) {
  if (!pMenu || !pMenu->GetSafeHmenu()) {
    zxtp::diag::kCommandBar.Error("CXTPMenuBar::LoadMenu: no menu");
    return FALSE;
  }
  if (bRemoveAll) {
    for (int i = 0; i < GetControls()->GetCount(); i++) GetControls()->GetAt(i)->OnRemoved();
    GetControls()->RemoveAll();
  }
  CXTPCommandBars* pBars = GetCommandBars();
  CXTPCommandBars local;
  CXTPPopupBar* pItems = (pBars ? pBars : &local)->PopupBarFromMenu(pMenu, nullptr);
  // The items move over to this bar, captions shown.
  CXTPControls* pFrom = pItems->GetControls();
  while (pFrom->GetCount() > 0) {
    CXTPControl* p = pFrom->GetAt(0)->Clone(TRUE);
    pFrom->Remove(0);
    if (!p) continue;
    if (p->GetStyle() == xtpButtonAutomatic) p->SetStyle(xtpButtonCaption);
    GetControls()->Add(p);
  }
  delete pItems;
  DelayLayout();
  if (m_hWnd) {
    Layout();
    Invalidate();
  }
  return TRUE;
}

// ---- paint manager: controls

void CXTPPaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                     BOOL bChecked, BOOL bPopuped) {
  if (!bEnabled) {
    if (bSelected) pDC->FrameRect(&rc, CBrush::FromHandle(::GetSysColorBrush(COLOR_GRAYTEXT)));
    return;
  }
  COLORREF fill = COLORREF_NULL, frame = COLORREF_NULL;
  if (bPopuped || (bSelected && bPressed)) {
    fill = GetXtremeColor(XPCOLOR_HIGHLIGHT_PUSHED);
    frame = GetXtremeColor(XPCOLOR_HIGHLIGHT_PUSHED_BORDER);
  } else if (bSelected) {
    fill = GetXtremeColor(XPCOLOR_HIGHLIGHT);
    frame = GetXtremeColor(XPCOLOR_HIGHLIGHT_BORDER);
  } else if (bChecked) {
    fill = GetXtremeColor(XPCOLOR_HIGHLIGHT_CHECKED);
    frame = GetXtremeColor(XPCOLOR_HIGHLIGHT_CHECKED_BORDER);
  }
  if (fill == COLORREF_NULL) return;
  pDC->FillSolidRect(&rc, fill);
  CBrush br(frame);
  pDC->FrameRect(&rc, &br);
}

void CXTPPaintManager::DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL, BOOL,
                                 BOOL bEnabled, BOOL, BOOL) {
  if (!pImage) return;
  if (bEnabled) {
    pImage->Draw(pDC, pt, sz);
    return;
  }
  // Disabled: the icon's shape in the shadow colour.
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(pDC, sz.cx, sz.cy);
  CBitmap* pOld = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, sz.cx, sz.cy, RGB(255, 255, 255));
  pImage->Draw(&mem, CPoint(0, 0), sz);
  const COLORREF shadow = GetXtremeColor(XPCOLOR_ICONSHADOW);
  for (int y = 0; y < sz.cy; y++)
    for (int x = 0; x < sz.cx; x++)
      if (mem.GetPixel(x, y) != RGB(255, 255, 255)) pDC->SetPixel(pt.x + x, pt.y + y, shadow);
  mem.SelectObject(pOld);
}

CSize CXTPPaintManager::GetControlSize(CXTPControl* pControl, CDC* pDC) {
  const int h = GetButtonHeight();
  if (!pControl) return CSize(0, 0);
  if (pControl->GetWidth() > 0) return CSize(pControl->GetWidth(), h);
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  XTPButtonStyle style = pBar ? pBar->GetButtonStyleOf(pControl) : pControl->GetStyle();
  if (style == xtpButtonAutomatic) style = xtpButtonIcon;
  CSize icon = pBar ? pBar->GetIconSize() : CSize(16, 16);
  // An icon button without an icon shows its caption (as it is drawn).
  if (style == xtpButtonIcon && !XTPImageManager()->GetImage(UINT(pControl->GetIconId()), icon.cx) &&
      !pControl->GetCaption().IsEmpty())
    style = xtpButtonCaption;
  CString caption = pControl->GetCaption();
  StripMnemonics(caption);
  CSize text(0, 0);
  if (pDC && pDC->GetSafeHdc()) text = pDC->GetTextExtent(caption);
  BOOL bBelow = pBar && pBar->IsTextBelowIcons();
  int cx = h;
  int cy = h;
  switch (style) {
    case xtpButtonCaption:
      cx = text.cx + 2 * kCaptionPad;
      break;
    case xtpButtonIconAndCaption:
      if (bBelow) {
        cx = std::max(int(icon.cx) + 8, int(text.cx) + 2 * kCaptionPad);
        cy = icon.cy + text.cy + 8;
      } else {
        cx = icon.cx + text.cx + 3 * kCaptionPad;
      }
      break;
    default:
      cx = std::max(h, int(icon.cx) + 6);
      break;
  }
  if (pControl->GetType() == xtpControlButtonPopup) cx += 10;
  return CSize(cx, cy);
}

void CXTPPaintManager::DrawControl(CDC* pDC, CXTPControl* pControl) {
  if (!pControl) return;
  CRect rc = pControl->GetRect();
  BOOL bEnabled = pControl->GetEnabled();
  BOOL bSelected = pControl->GetSelected(), bPopuped = pControl->GetPopuped();
  if (pControl->GetType() != xtpControlLabel)
    DrawRectangle(pDC, rc, bSelected, FALSE, bEnabled, pControl->GetChecked(), bPopuped);
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  XTPButtonStyle style = pBar ? pBar->GetButtonStyleOf(pControl) : pControl->GetStyle();
  if (style == xtpButtonAutomatic) style = xtpButtonIcon;
  CSize icon = pBar ? pBar->GetIconSize() : CSize(16, 16);
  CRect rcContent = rc;
  if (pControl->GetType() == xtpControlSplitButtonPopup) rcContent.right -= CXTPControlPopup::kSplitArrowWidth;
  if (pControl->GetType() == xtpControlButtonPopup) rcContent.right -= 10;
  CXTPImageManagerIcon* pImage = nullptr;
  if (style != xtpButtonCaption) pImage = XTPImageManager()->GetImage(UINT(pControl->GetIconId()), icon.cx);
  BOOL bBelow = pBar && pBar->IsTextBelowIcons() && style == xtpButtonIconAndCaption;
  if (pImage) {
    CPoint pt;
    if (style == xtpButtonIcon || bBelow) pt = CPoint(rcContent.left + (rcContent.Width() - icon.cx) / 2, rcContent.top + 3);
    else pt = CPoint(rcContent.left + kCaptionPad / 2 + 1, rcContent.top + (rcContent.Height() - icon.cy) / 2);
    if (style == xtpButtonIcon) pt.y = rcContent.top + (rcContent.Height() - icon.cy) / 2;
    DrawImage(pDC, pt, icon, pImage, bSelected, FALSE, bEnabled, pControl->GetChecked(), bPopuped);
  }
  BOOL bText = style == xtpButtonCaption || style == xtpButtonIconAndCaption ||
               (style == xtpButtonIcon && !pImage);
  if (bText) {
    CString caption = pControl->GetCaption();
    CRect rcText = rcContent;
    UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;
    if (style == xtpButtonIconAndCaption && pImage) {
      if (bBelow) {
        rcText.top += icon.cy + 4;
        fmt = DT_SINGLELINE | DT_TOP | DT_CENTER | DT_END_ELLIPSIS;
      } else {
        rcText.left += icon.cx + kCaptionPad;
      }
    }
    if (pControl->GetType() == xtpControlLabel) {
      fmt = (fmt & ~DT_CENTER) | DT_LEFT;
      rcText.left += 2;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bEnabled ? GetXtremeColor(bSelected ? XPCOLOR_HIGHLIGHT_TEXT : XPCOLOR_TOOLBAR_TEXT)
                               : GetXtremeColor(XPCOLOR_DISABLED));
    pDC->DrawText(caption, &rcText, fmt);
  }
  if (pControl->GetType() == xtpControlButtonPopup) {
    COLORREF clr = bEnabled ? GetXtremeColor(XPCOLOR_TOOLBAR_TEXT) : GetXtremeColor(XPCOLOR_DISABLED);
    int cx = rc.right - 6, cy = rc.top + rc.Height() / 2;
    for (int i = 0; i < 3; i++) pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, clr);
  }
}
