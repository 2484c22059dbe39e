/*
 * Runs the commands of bar controls, opens their menus and keeps the list of controls that a bar
 * holds. An executed control first notifies the site of its bar; if no handler answers with a
 * non-zero result, a WM_COMMAND with the control's id is posted. A pop-up control opens the bar it
 * owns instead, and watches for its own deletion while site handlers run. Ownership goes
 * downwards: the list deletes its controls and a pop-up control deletes its bar. Clone and Copy
 * duplicate a control without placing it in a bar.
 */
#include "XTPControl.h"

#include <cstdio>

#include "DeletionWatch.h"
#include "XTPCommandBar.h"
#include "XTPCommandBars.h"
#include "XTPControlButton.h"
#include "XTPControlComboBox.h"
#include "XTPControlEdit.h"
#include "XTPControlPopup.h"
#include "XTPControls.h"
#include "XTPPopupBar.h"
#include "XtpDiag.h"

IMPLEMENT_DYNCREATE(CXTPControl, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlPopup, CXTPControlButton)

void CXTPControl::OnClick(BOOL, CPoint) {
  if (m_bEnabled) OnExecute();
}

CXTPControl* CXTPControl::FromUI(CCmdUI* pCmdUI) {
  auto* pUI = dynamic_cast<CXTPControlCmdUI*>(pCmdUI);
  return pUI ? pUI->m_pControl : nullptr;
}

// Returns the handler's result, or 0 both when there is no site window and when no handler took
// the notification. Callers cannot tell these cases apart, so 0 means "carry on with the default".
LRESULT CXTPControl::NotifySite(UINT nCode) {
  CWnd* pSite = m_pParent ? m_pParent->GetSite() : nullptr;
  if (!pSite || !pSite->m_hWnd) return 0;
  NMXTPCONTROL nm;
  nm.hdr.hwndFrom = m_pParent->m_hWnd;
  // Going through UINT keeps a negative id from being sign-extended to 64 bits: -1 becomes
  // 0xFFFFFFFF.
  nm.hdr.idFrom = UINT_PTR(UINT(m_nId));
  nm.hdr.code = nCode;
  nm.pControl = this;
  LRESULT lResult = 0;
  // MFC handlers for WM_NOTIFY receive this pair. The result pointer refers to the local above, so
  // it is valid only during the OnCmdMsg call.
  AFX_NOTIFY notify{&lResult, &nm.hdr};
  // The id is the control's, not the bar window's (a WM_NOTIFY would be taken
  // by the sender window's own id).
  if (!pSite->OnCmdMsg(UINT(m_nId), int(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr)) return 0;
  return lResult;
}

void CXTPControl::OnExecute() {
  CWnd* pSite = m_pParent ? m_pParent->GetSite() : nullptr;
  if (!pSite || !pSite->m_hWnd) {
    zxtp::diag::kCommandBar.Error("CXTPControl::OnExecute: control %d has no site to send its command to", m_nId);
    return;
  }
  // A non-zero answer means the site has dealt with the click, and the plain command is not sent
  // as well.
  if (NotifySite(CBN_XTP_EXECUTE)) return;
  // As a menu does: the command arrives after the click has been handled.
  pSite->PostMessage(WM_COMMAND, MAKEWPARAM(m_nId, 0), 0);
}

BOOL CXTPControl::OnSetPopup(BOOL) { return FALSE; }

// The object is made from the run-time class, so a derived control yields its own type, provided
// that class is DYNCREATE. The caller owns the result until it is added to a list.
CXTPControl* CXTPControl::Clone(BOOL bRecursive) {
  CObject* pObject = GetRuntimeClass()->CreateObject();
  auto* pControl = dynamic_cast<CXTPControl*>(pObject);
  if (!pControl) {
    delete pObject;
    return nullptr;
  }
  pControl->Copy(this, bRecursive);
  return pControl;
}

// The parent bar, the owning list and the rectangle are not taken over: the copy has its own
// place, or none yet. Overrides call this first and then add their own state.
void CXTPControl::Copy(CXTPControl* pControl, BOOL) {
  if (!pControl || pControl == this) return;
  m_controlType = pControl->m_controlType;
  m_nId = pControl->m_nId;
  m_nIconId = pControl->m_nIconId;
  m_strCaption = pControl->m_strCaption;
  m_strTooltip = pControl->m_strTooltip;
  m_strDescription = pControl->m_strDescription;
  m_strParameter = pControl->m_strParameter;
  m_buttonStyle = pControl->m_buttonStyle;
  m_dwTag = pControl->m_dwTag;
  m_bEnabled = pControl->m_bEnabled;
  m_bChecked = pControl->m_bChecked;
  m_bVisible = pControl->m_bVisible;
  m_bBeginGroup = pControl->m_bBeginGroup;
  m_dwHideFlags = pControl->m_dwHideFlags;
  m_dwFlags = pControl->m_dwFlags;
  m_nWidth = pControl->m_nWidth;
  m_arrDocTemplates = pControl->m_arrDocTemplates;
}

void CXTPControl::AssignDocTemplate(UINT nIDResource) {
  // An empty list counts as "shown for all", so the emptiness test is needed to store the first
  // id. From empty, assigning 5 gives {5}; assigning 5 again changes nothing; assigning 7 gives
  // {5, 7}.
  if (!IsShownForDocTemplate(nIDResource) || m_arrDocTemplates.empty()) m_arrDocTemplates.push_back(nIDResource);
}

BOOL CXTPControl::IsShownForDocTemplate(UINT nIDResource) const {
  if (m_arrDocTemplates.empty()) return TRUE;
  for (UINT id : m_arrDocTemplates)
    if (id == nIDResource) return TRUE;
  return FALSE;
}

// ---- pop-up control

CXTPControlPopup::~CXTPControlPopup() {
  // Tells an OpenPopup still on the stack that its object is gone, so that it returns without
  // touching a member.
  if (m_pDeleted) *m_pDeleted = true;
  delete m_pCommandBar;
}

CXTPControlPopup* CXTPControlPopup::CreateControlPopup(XTPControlType controlType) {
  auto* p = new CXTPControlPopup;
  // Any type other than the two button variants keeps the type set by the constructor.
  if (controlType == xtpControlButtonPopup || controlType == xtpControlSplitButtonPopup) p->m_controlType = controlType;
  return p;
}

// Takes ownership of the bar and deletes the previous one. Setting the same bar again must return
// early, or the bar would be deleted and then kept.
void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar) {
  if (pBar == m_pCommandBar) return;
  delete m_pCommandBar;
  m_pCommandBar = pBar;
  if (m_pCommandBar) m_pCommandBar->SetControlPopup(this);
}

BOOL CXTPControlPopup::OnSetPopup(BOOL bPopup) {
  m_bPopup = bPopup && m_pCommandBar != nullptr;
  // The site may fill the pop-up before it opens.
  if (m_bPopup) {
    CXTPCommandBars* pBars = m_pCommandBar->GetCommandBars();
    if (!pBars && GetParent()) pBars = GetParent()->GetCommandBars();
    if (pBars) pBars->NotifyInitPopup(m_pCommandBar);
  }
  // Opening fails without a bar to show; closing succeeds in either case.
  return bPopup ? m_pCommandBar != nullptr : TRUE;
}

// A keyboard click, or one on a control that has no rectangle yet, opens the menu even for a split
// button, since there is no position to judge by.
void CXTPControlPopup::OnClick(BOOL bKeyboard, CPoint pt) {
  if (!GetEnabled()) return;
  // The left part of a split button is a button of its own.
  if (GetType() == xtpControlSplitButtonPopup && !bKeyboard && !GetRect().IsRectEmpty() &&
      pt.x < GetRect().right - kSplitArrowWidth) {
    OnExecute();
    return;
  }
  OpenPopup();
}

void CXTPControlPopup::OpenPopup() {
  if (!GetEnabled()) return;
  // The site's handlers, run while the menu opens or is open, may rebuild the
  // bar this control lies in.
  CDeletionWatch watch(m_pDeleted);
  // The order matters: if the pop-up was refused the object is still alive, and if a handler
  // deleted it nothing after this line may run.
  if (!OnSetPopup(TRUE) || watch.Deleted()) return;
  CPoint pt;
  CXTPCommandBar* pParentBar = GetParent();
  int nIndex = GetControls() ? GetControls()->IndexOf(this) : -1;
  // The parent bar records which control has its menu open; the same index is compared after the
  // menu closes.
  if (pParentBar && nIndex >= 0) pParentBar->SetPopuped(nIndex);
  auto* pPopup = dynamic_cast<CXTPPopupBar*>(m_pCommandBar);
  if (pPopup) {
    // Below the control, as a bar's drop-down opens; the pointer when it was not laid out.
    ::GetCursorPos(&pt);
    CXTPCommandBar* pParent = GetParent();
    CRect rc = GetRect();
    if (pParent && pParent->m_hWnd && !rc.IsRectEmpty()) {
      pt = CPoint(rc.left, rc.bottom);
      pParent->ClientToScreen(&pt);
    }
    pPopup->Popup(pt.x, pt.y);
    if (watch.Deleted()) return;
  }
  // Read before the state is reset below; -1 means that no neighbour is to be opened.
  const int nNext = pPopup ? pPopup->TakeMenuBarSwitch() : -1;
  // The bar forgets the open menu (that closes this control's pop-up state too).
  if (pParentBar && pParentBar->GetPopuped() == nIndex && nIndex >= 0) pParentBar->SetPopuped(-1);
  else OnSetPopup(FALSE);
  // The user moved on to a neighbour of the menu bar: its menu opens now.
  if (nNext >= 0 && pParentBar)
    if (auto* pNext = dynamic_cast<CXTPControlPopup*>(pParentBar->GetControls()->GetAt(nNext))) pNext->OpenPopup();
}

void CXTPControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive) {
  CXTPControlButton::Copy(pControl, bRecursive);
  auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
  // A shallow copy stops here and has no bar, because sharing the pointer would make two controls
  // delete the same one.
  if (!bRecursive || !pPopup || !pPopup->m_pCommandBar || pPopup == this) return;
  // A deep copy gets a pop-up bar of its own with copies of the controls.
  CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(pPopup->m_pCommandBar->GetCommandBars());
  pBar->SetTitle(pPopup->m_pCommandBar->GetTitle());
  CXTPControls* pFrom = pPopup->m_pCommandBar->GetControls();
  for (int i = 0; i < pFrom->GetCount(); i++) {
    CXTPControl* pCopy = pFrom->GetAt(i)->Clone(TRUE);
    if (pCopy) pBar->GetControls()->Add(pCopy);
  }
  // Attached only once it is filled; this also deletes a bar the copy already had and links the
  // new one back to this control.
  SetCommandBar(pBar);
}

// ---- controls

CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nId, LPCSTR lpszParameter, int nBefore, BOOL) {
  // The list owns the control from here on. An id of 0 or a null parameter keeps what the control
  // already has. With three controls, nBefore 1 inserts before the second, while -1 or 3 appends.
  if (!pControl) return nullptr;
  if (nId != 0) pControl->m_nId = nId;
  if (lpszParameter) pControl->m_strParameter = lpszParameter;
  pControl->m_pControls = this;
  pControl->m_pParent = m_pParent;
  if (nBefore < 0 || nBefore >= GetCount())
    m_arrControls.push_back(pControl);
  else
    m_arrControls.insert(m_arrControls.begin() + nBefore, pControl);
  return pControl;
}

CXTPControl* CXTPControls::Add(XTPControlType controlType, int nId, LPCSTR lpszParameter, int nBefore,
                               BOOL bTemporary) {
  CXTPControl* pControl = nullptr;
  switch (controlType) {
    case xtpControlButton:
      pControl = new CXTPControlButton;
      break;
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
      pControl = CXTPControlPopup::CreateControlPopup(controlType);
      break;
    case xtpControlComboBox:
      pControl = new CXTPControlComboBox;
      break;
    case xtpControlEdit:
      pControl = new CXTPControlEdit;
      break;
    case xtpControlLabel:
      pControl = new CXTPControlLabel;
      break;
    default:
      zxtp::diag::kCommandBar.Unsupported("CXTPControls::Add: control type %d is not available", (int)controlType);
      return nullptr;
  }
  return Add(pControl, nId, lpszParameter, nBefore, bTemporary);
}

void CXTPControls::Remove(CXTPControl* pControl) {
  for (auto it = m_arrControls.begin(); it != m_arrControls.end(); ++it) {
    if (*it != pControl) continue;
    // Out of the list before OnRemoved and the destructor run, so neither finds a half-removed
    // entry. The loop must end here, as the erase invalidates the iterator. A control that is not
    // in the list is left alone.
    m_arrControls.erase(it);
    pControl->OnRemoved();
    delete pControl;
    return;
  }
}

void CXTPControls::RemoveAll() {
  // Taken out first: a control's destructor may look at its bar.
  std::vector<CXTPControl*> controls;
  controls.swap(m_arrControls);
  for (CXTPControl* p : controls) delete p;
}

CXTPControl* CXTPControls::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[size_t(nIndex)] : nullptr;
}

// Returns the first match in bar order and does not look into the menus of pop-up controls.
CXTPControl* CXTPControls::FindControl(int nId) const {
  for (CXTPControl* p : m_arrControls)
    if (p->GetID() == nId) return p;
  return nullptr;
}

void CXTPControls::SetCommandBar(CXTPCommandBar* pBar) {
  m_pParent = pBar;
  // Controls already in the list hold their own parent pointer, so they must follow the change;
  // later ones get it in Add.
  for (CXTPControl* p : m_arrControls) p->m_pParent = pBar;
}
