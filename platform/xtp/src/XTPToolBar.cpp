// Toolbars, the menu bar, the command bars' docked bars and pop-up menus, and
// the paint manager's drawing of controls.
#include "XTPToolBar.h"

#include <afxext.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "XTPCommandBars.h"
#include "XTPDockBar.h"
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
constexpr int kExpandWidth = 11;  // the expand button at a bar's end
// Lies far above real control indices. GetPressed compares the bar's pressed index with IndexOf,
// so no control reads as pressed while the expand button is held, and the button-up handler
// ignores this value.
constexpr int kExpandIndex = 0x7fff;  // m_nPressed while the expand button is down
}  // namespace

// ---- control painting and state

CXTPPaintManager* CXTPControl::GetPaintManager() const {
  // A control outside a bar still needs colours and metrics, so it falls back to the global paint
  // manager.
  return m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
}

// The bar keeps the selection as an index, so the control looks up its own position to compare.
// IndexOf gives -1 for a control that is not in the list and the bar uses -1 for no selection; the
// test for >= 0 stops those two from matching.
BOOL CXTPControl::GetSelected() const {
  return m_pParent && m_pControls && m_pParent->GetSelected() == m_pControls->IndexOf(this) &&
         m_pParent->GetSelected() >= 0;
}

int CXTPControl::GetPressed() const {
  return m_pParent && m_pControls && m_pParent->GetPressedIndex() >= 0 &&
                 m_pParent->GetPressedIndex() == m_pControls->IndexOf(this)
             ? 1
             : 0;
}

// Same index comparison as GetSelected, against the bar's open pop-up; here too the >= 0 test
// keeps "not in the list" from equalling "none open".
BOOL CXTPControl::GetPopuped() const {
  return m_pParent && m_pControls && m_pParent->GetPopuped() >= 0 &&
         m_pParent->GetPopuped() == m_pControls->IndexOf(this);
}

// CalcDynamicLayout calls this before it asks IsVisible, on each pass. The flag is written both
// ways, so a bar dragged from a side back to the top gets its edits and combos back.
void CXTPControl::OnCalcDynamicSize(DWORD dwMode) {
  // Edits and combos make no sense in a column: hidden while docked vertically.
  if (m_controlType == xtpControlEdit || m_controlType == xtpControlComboBox)
    SetHideFlag(xtpHideDocking, (dwMode & LM_VERTDOCK) != 0);
}

// On a toolbar the size comes through DrawControlToolBarParent with bDraw FALSE, so a paint
// manager that draws toolbar controls in its own way also measures them; Draw takes the same path
// with TRUE. The two must stay paired, or controls are painted at sizes they were not laid out
// for.
CSize CXTPControl::GetSize(CDC* pDC) {
  if (dynamic_cast<CXTPToolBar*>(m_pParent)) return GetPaintManager()->DrawControlToolBarParent(pDC, this, FALSE);
  return GetPaintManager()->GetControlSize(this, pDC);
}

void CXTPControl::Draw(CDC* pDC) {
  if (dynamic_cast<CXTPToolBar*>(m_pParent)) GetPaintManager()->DrawControlToolBarParent(pDC, this, TRUE);
  else GetPaintManager()->DrawControl(pDC, this);
}

// The arrow part is added on top of the button's own size, a fixed width included. DrawControl
// takes the same kSplitArrowWidth off the content area, so icon and caption stay clear of the
// arrow.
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
  // Three rows of 5, 3 and 1 pixels, each starting one pixel further right, make a downward
  // triangle centred on cx. With cx 50 they cover 48-52, 49-51 and 50.
  for (int i = 0; i < 3; i++) pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, clr);
}

// ---- command bar state

CXTPPaintManager* CXTPCommandBar::GetPaintManager() const {
  // The bar's own manager wins, then the one of its command bars, then the global one.
  if (m_pPaintManager) return m_pPaintManager;
  return m_pCommandBars ? m_pCommandBars->GetPaintManager() : XTPPaintManager();
}

// The bar owns the manager it is given and deletes the one before it. Setting the same pointer
// again must return early, or the manager still in use would be deleted. Null puts the bar back on
// the shared manager.
void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager) {
  if (pPaintManager == m_pPaintManager) return;
  delete m_pPaintManager;
  m_pPaintManager = pPaintManager;
  if (m_hWnd) Redraw();
}

CXTPImageManager* CXTPCommandBar::GetImageManager() const { return XTPImageManager(); }

// Returns whether the mode changed, not whether the bar is tracking now. Even a call that changes
// nothing registers the bar again or clears its selection again.
BOOL CXTPCommandBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL) {
  BOOL bOld = m_bTracking;
  m_bTracking = bMode ? TRUE : FALSE;
  if (m_pCommandBars) {
    // Ending the tracking clears the shared tracking bar just when it is this one, so a bar that
    // stops late does not cancel another that has already taken over.
    if (m_bTracking) m_pCommandBars->SetTrackingBar(this);
    else if (m_pCommandBars->GetTrackingBar() == this) m_pCommandBars->SetTrackingBar(nullptr);
  }
  if (!m_bTracking) {
    // The open pop-up is closed before the selection goes.
    SetPopuped(-1);
    SetSelected(-1);
  } else if (bSelectFirst && m_nSelected < 0) {
    // Picks the first visible control that accepts the focus. A selection made earlier is kept,
    // and if no control qualifies the bar tracks with nothing selected.
    for (int i = 0; i < m_pControls->GetCount(); i++)
      if (m_pControls->GetAt(i)->IsVisible() && !(m_pControls->GetAt(i)->GetFlags() & xtpFlagSkipFocus)) {
        SetSelected(i);
        break;
      }
  }
  return bOld != m_bTracking;
}

BOOL CXTPCommandBar::SetSelected(int nSelected, BOOL) {
  // An index out of range means no selection. With 5 controls, 5 and -2 both become -1, so callers
  // may pass the result of a failed search.
  if (nSelected < -1 || nSelected >= m_pControls->GetCount()) nSelected = -1;
  if (nSelected == m_nSelected) return FALSE;
  m_nSelected = nSelected;
  Redraw();
  return TRUE;
}

// Records which control's pop-up is open and tells the previous one to close. It does not open the
// new pop-up itself.
BOOL CXTPCommandBar::SetPopuped(int nPopuped, BOOL) {
  if (nPopuped < -1 || nPopuped >= m_pControls->GetCount()) nPopuped = -1;
  if (nPopuped == m_nPopuped) return FALSE;
  CXTPControl* pOld = m_pControls->GetAt(m_nPopuped);
  // The new index is stored before the old control hears of it: if OnSetPopup leads back here with
  // the same value, the call finds nothing to change and returns instead of closing the pop-up
  // twice.
  m_nPopuped = nPopuped;
  if (pOld) pOld->OnSetPopup(FALSE);
  Redraw();
  return TRUE;
}

// Update handlers written for menu items call these overrides, which pass the state on to the
// bar's control. m_bEnableChanged is the CCmdUI member that tells the framework a handler has
// decided the enabled state.
void CXTPControlCmdUI::Enable(BOOL bOn) {
  m_pControl->SetEnabled(bOn);
  m_bEnableChanged = TRUE;
}
void CXTPControlCmdUI::SetCheck(int nCheck) { m_pControl->SetChecked(nCheck != 0); }
void CXTPControlCmdUI::SetRadio(BOOL bOn) { m_pControl->SetChecked(bOn); }
void CXTPControlCmdUI::SetText(LPCSTR lpszText) { m_pControl->SetCaption(lpszText); }

// Asks the site about each command by sending CN_UPDATE_COMMAND_UI straight through OnCmdMsg.
// CCmdUI::DoUpdate is not used, so its automatic disabling of commands without a handler does not
// take place here: such a control keeps the state it had.
void CXTPCommandBar::OnUpdateCmdUI() {
  CWnd* pSite = GetSite();
  if (!pSite) return;
  // The site's update handlers set each control's state, as for menu items.
  BOOL bChanged = FALSE;
  for (int i = 0; i < m_pControls->GetCount(); i++) {
    CXTPControl* p = m_pControls->GetAt(i);
    // Controls without a positive id have no command to ask about, and those flagged for manual
    // update keep the state the program gave them.
    if (p->GetID() <= 0 || (p->GetFlags() & xtpFlagManualUpdate)) continue;
    BOOL bEnabled = p->GetEnabled(), bChecked = p->GetChecked();
    CXTPControlCmdUI state;
    state.m_pControl = p;
    state.m_nID = UINT(p->GetID());
    state.m_nIndex = UINT(i);
    state.m_nIndexMax = UINT(m_pControls->GetCount());
    pSite->OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    // The states are compared before and after, so an idle update that alters nothing causes no
    // repaint.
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

// Searches this list completely before going into any pop-up, so a direct control wins over one
// with the same id in a sub-menu. xtpControlError serves as "any type". With bVisible, a hidden
// pop-up is skipped together with all it contains.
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
  // CS_DBLCLKS makes the second press of a fast pair arrive as WM_LBUTTONDBLCLK, which WindowProc
  // leaves to the base class.
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
  if (!CreateEx(0, cls, GetTitle(), dwStyle | WS_CHILD, CRect(0, 0, 0, GetPaintManager()->GetButtonHeight() + 4),
                pParent, nID)) {
    zxtp::diag::kCommandBar.Error("CXTPToolBar: the window of bar %u could not be made", nID);
    return FALSE;
  }
  // The controls' tips (OnToolHitTest), unless the bars' options turn them off.
  CXTPCommandBars* pBars = GetCommandBars();
  if (!pBars || pBars->GetCommandBarsOptions()->bToolBarScreenTips) EnableToolTips(TRUE);
  return TRUE;
}

// Replaces the bar's controls with one per non-zero id. A zero marks a group break before the next
// control: {101, 0, 102} gives two controls, the second beginning a group. Several zeros in a row
// make one break, and a trailing zero has no effect. With a null array each entry counts as zero,
// so the bar ends up empty.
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
    // The site gets the first chance to supply the control. If it declines, a plain button is
    // made, which still takes a button style left in cs.
    CXTPControl* pControl = GetCommandBars() ? GetCommandBars()->CreateControlFromSite(cs) : nullptr;
    if (!pControl) {
      pControl = new CXTPControlButton;
      if (cs.buttonStyle != xtpButtonAutomatic) pControl->SetStyle(cs.buttonStyle);
    }
    GetControls()->Add(pControl, int(nID));
    pControl->SetBeginGroup(bGroup);
    bGroup = FALSE;
  }
  // The layout is marked stale even without a window; it is then done at the first paint. The site
  // is told last, when the whole set of controls exists.
  DelayLayout();
  if (m_hWnd) Layout();
  NotifyControlsCreated();
  return TRUE;
}

// Sent rather than posted, so the site has finished changing the new controls when this returns.
// LoadMenu relies on that and asks for the frame layout afterwards.
void CXTPToolBar::NotifyControlsCreated() {
  CWnd* pSite = GetCommandBars() ? GetCommandBars()->GetSite() : nullptr;
  if (pSite && pSite->m_hWnd) pSite->SendMessage(WM_XTP_AFTERCREATECONTROLS, 0, reinterpret_cast<LPARAM>(this));
}

// Builds the bar from a toolbar resource: icons first, then the size, then the buttons. SetButtons
// may lay the bar out at once, and GetControlSize looks at both the icons and the icon size, so
// that order has to stay.
BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons) {
  CUIntArray ids;
  CSize sizeImage;
  if (!AfxLoadToolBarResource(MAKEINTRESOURCEA(nIDResource), ids, sizeImage)) return FALSE;
  if (bLoadIcons) {
    // The bitmap holds one image per button, separators left out.
    std::vector<UINT> commands;
    // Images are matched to commands by position. For ids {101, 0, 102} the bitmap has two images,
    // so the zero has to be dropped or 102 would lose its picture.
    for (INT_PTR i = 0; i < ids.GetSize(); i++)
      if (ids[i]) commands.push_back(ids[i]);
    // A toolbar resource without a bitmap is no error: the buttons are still made and show their
    // captions where no icon is found.
    if (!commands.empty() && ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource), RT_BITMAP))
      XTPImageManager()->SetIcons(nIDResource, commands.data(), int(commands.size()), sizeImage);
  }
  SetIconSize(sizeImage);
  return SetButtons(ids.GetData(), int(ids.GetSize()));
}

// Resolves the automatic style in steps: the control's own style, then the bar's, then icon. The
// result is not automatic, so measuring and drawing can switch on it directly.
XTPButtonStyle CXTPToolBar::GetButtonStyleOf(const CXTPControl* pControl) const {
  XTPButtonStyle style = pControl->GetStyle();
  if (style == xtpButtonAutomatic) style = m_buttonStyle;
  if (style == xtpButtonAutomatic) style = xtpButtonIcon;
  return style;
}

// Places the controls one after another along the bar and returns the bar's size. Without
// LM_COMMIT the control rectangles stay as they are, but the wrap and docking hide flags,
// m_rcExpand and m_dwLayoutMode change even in a pass that is only asked for a size.
CSize CXTPToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  BOOL bVert = (dwMode & LM_VERTDOCK) != 0;
  // Must be set before GetBorders, which reads it to decide whether the gripper takes room at the
  // top or at the left. LM_COMMIT is left out because it belongs to one call, while Layout reuses
  // the rest of the mode later.
  m_dwLayoutMode = dwMode & ~LM_COMMIT;
  // The controls only measure: a memory DC measures as the bar's own does,
  // without a window DC made for each of the many layouts a frame runs.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // Captions are measured in whatever font the DC holds, so this has to be the font DrawCommandBar
  // selects for painting.
  CFont* pOld = dc.SelectObject(GetPaintManager()->GetRegularFont());
  const int nButton = GetPaintManager()->GetButtonHeight();
  // Borders along and across the bar (left/top start, right/bottom end).
  const CRect b = GetBorders();
  const int startPad = bVert ? b.top : b.left, endPad = bVert ? b.bottom : b.right;
  const int acrossStart = bVert ? b.left : b.top, acrossEnd = bVert ? b.right : b.bottom;
  // A bar is at least one button thick, even when it is empty. A length of zero or less means
  // there is no limit.
  int pos = startPad, across = nButton;
  int limit = nLength > 0 ? nLength - endPad : INT_MAX;
  std::vector<CRect> rects(size_t(GetControls()->GetCount()));
  std::vector<int> ends(size_t(GetControls()->GetCount()), 0);
  BOOL bHidden = FALSE;
  for (int i = 0; i < GetControls()->GetCount(); i++) {
    CXTPControl* p = GetControls()->GetAt(i);
    // Cleared before the visibility test, so a control pushed out by an earlier, narrower layout
    // gets its chance again when the bar has grown.
    p->SetHideFlag(xtpHideWrap, FALSE);
    p->OnCalcDynamicSize(dwMode);
    if (!p->IsVisible()) continue;
    // No gap goes before the first placed control, even if it begins a group.
    if (p->GetBeginGroup() && pos > startPad) pos += kGroupGap;
    CSize sz = p->GetSize(&dc);
    int len = bVert ? sz.cy : sz.cx;
    // Once one control does not fit, all after it are hidden too, even a narrower one that would
    // fit. What the expand menu offers is therefore the tail of the bar, without holes.
    if (bHidden || (pos + len > limit && (dwMode & LM_STRETCH))) {
      p->SetHideFlag(xtpHideWrap, TRUE);
      bHidden = TRUE;
      continue;
    }
    across = std::max(across, int(bVert ? sz.cx : sz.cy));
    rects[size_t(i)] = bVert ? CRect(acrossStart, pos, acrossStart + sz.cx, pos + sz.cy)
                             : CRect(pos, acrossStart, pos + sz.cx, acrossStart + sz.cy);
    pos += len;
    // The end positions are kept because the expand button may need to push out controls that had
    // fitted.
    ends[size_t(i)] = pos;
  }
  // The expand button needs its room: controls at the end give way to it.
  m_rcExpand.SetRectEmpty();
  if (m_bShowExpandButton && (bHidden || (GetCommandBars() &&
                                          GetCommandBars()->GetCommandBarsOptions()->bShowExpandButtonAlways))) {
    // On a stretched bar the button sits at the far end, otherwise right behind the last control.
    // With length 200 and an end border of 2 it ends at 198 and starts at 187.
    const int expandEnd = nLength > 0 && (dwMode & LM_STRETCH) ? limit : pos + kExpandWidth;
    // Goes backwards and hides placed controls until one ends before the button starts. In the
    // example above a control ending at 190 is hidden, and one ending at 187 stays and stops the
    // loop.
    for (int i = GetControls()->GetCount() - 1; i >= 0 && bHidden; i--) {
      if (rects[size_t(i)].IsRectEmpty()) continue;
      if (ends[size_t(i)] <= expandEnd - kExpandWidth) break;
      GetControls()->GetAt(i)->SetHideFlag(xtpHideWrap, TRUE);
      rects[size_t(i)].SetRectEmpty();
    }
    int x = expandEnd - kExpandWidth;
    m_rcExpand = bVert ? CRect(acrossStart, x, acrossStart + across, x + kExpandWidth)
                       : CRect(x, acrossStart, x + kExpandWidth, acrossStart + across);
    if (!bHidden) pos += kExpandWidth;
  }
  dc.SelectObject(pOld);
  // Right-aligned controls go to the far end of a stretched bar.
  if ((dwMode & LM_STRETCH) && nLength > 0) {
    // Going backwards stacks the right-aligned controls from the end inwards and keeps their
    // order. With length 200, end border 2 and no expand button, the last one, 30 wide, takes 168
    // to 198 and the one before it ends at 168.
    int end = nLength - endPad - (m_rcExpand.IsRectEmpty() ? 0 : kExpandWidth);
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
    // Controls that are not shown get an empty rectangle, which HitTest and DrawCommandBar both
    // pass over. OnRectChanged follows SetRect, so it sees the new position. With a thickness of
    // 22, a control 18 high moves down by 2.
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
  // A stretched bar reports the length it was given, any other the length its controls need.
  int length = (dwMode & LM_STRETCH) && nLength > 0 ? nLength : pos + endPad;
  CSize sz(length, across + acrossStart + acrossEnd);
  if (bVert) sz = CSize(across + acrossStart + acrossEnd, length);
  return sz;
}

// Fits the controls to the window's present size, in the orientation of the last layout.
// LM_STRETCH makes the client length a hard limit, so controls that do not fit are hidden instead
// of being cut off at the edge.
void CXTPToolBar::Layout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  BOOL bVert = (m_dwLayoutMode & LM_VERTDOCK) != 0;
  CalcDynamicLayout(bVert ? rc.Height() : rc.Width(), m_dwLayoutMode | LM_STRETCH | LM_COMMIT);
}

// Rectangles exclude their right and bottom edges, so neighbours that touch do not both match:
// with 10-30 and 30-50, x = 30 belongs to the second.
CXTPControl* CXTPToolBar::HitTest(CPoint point) const {
  for (int i = 0; i < GetControls()->GetCount(); i++) {
    CXTPControl* p = GetControls()->GetAt(i);
    if (p->IsVisible() && p->GetRect().PtInRect(point)) return p;
  }
  return nullptr;
}

// Asks the site for the tip of a control and returns an empty string when no handler answers,
// which lets OnToolHitTest fall back to the control's own texts. A bar that is its own site is not
// asked.
CString CXTPToolBar::SiteToolTipText(CXTPControl* pControl) const {
  CWnd* pSite = GetSite();
  if (!pSite || !pSite->m_hWnd || pSite == this) return CString();
  // As the tooltip control asks its tool's window: id 0 (the tip's own), the
  // tool (the control id) in idFrom. The site may answer with a text of its own.
  NMTTDISPINFOA di{};
  di.hdr.hwndFrom = m_hWnd;
  di.hdr.idFrom = UINT_PTR(UINT(pControl->GetID()));
  di.hdr.code = UINT(TTN_NEEDTEXTA);
  LRESULT lResult = 0;
  AFX_NOTIFY notify{&lResult, &di.hdr};
  // For notifications, MFC's command routing expects the message in the high word of the code and
  // the notification in the low word; with another packing the site's ON_NOTIFY handlers would not
  // be found.
  if (!pSite->OnCmdMsg(0, int(MAKELONG(UINT(TTN_NEEDTEXTA), WM_NOTIFY)), &notify, nullptr)) return CString();
  // A handler may answer in three ways: a string resource id in place of the pointer, a pointer to
  // its own text, or text copied into szText. The id must be tested first, since it is not an
  // address that can be read.
  if (di.lpszText && IS_INTRESOURCE(di.lpszText)) {
    CString text;
    text.LoadString(UINT(reinterpret_cast<ULONG_PTR>(di.lpszText)));
    return text;
  }
  if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACKA) return CString(di.lpszText);
  // The length is bounded by the buffer because a handler can fill szText to its last character
  // and leave no terminator.
  return CString(di.szText, int(strnlen(di.szText, sizeof di.szText)));
}

// Tells MFC's tooltip code which control is under the point; -1 means no tool there. Labels have
// no tip. The text comes from the site, then from the control's tooltip, then from its caption
// without mnemonic marks.
INT_PTR CXTPToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  CXTPControl* p = HitTest(point);
  if (!p || p->GetType() == xtpControlLabel) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(p->GetID());
    pTI->rect = p->GetRect();
    CString tip = SiteToolTipText(p);
    if (tip.IsEmpty()) tip = p->GetTooltip();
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

// Walks the controls in steps of 1 or -1, wrapping at the ends, and returns the first index that
// take accepts, or -1. It makes one full round and tests nFrom itself last, so a sole match is
// found again. An empty bar never enters the loop, so there is no division by zero.
int CXTPToolBar::NextControl(int nFrom, int nStep, const std::function<bool(CXTPControl*)>& take) const {
  const int n = GetControls()->GetCount();
  for (int k = 0, i = nFrom; k < n; k++) {
    // Adding n keeps the remainder from going negative: with 5 controls, stepping back from 0
    // gives (0 - 1 + 5) % 5 = 4.
    i = (i + nStep + n) % n;
    if (take(GetControls()->GetAt(i))) return i;
  }
  return -1;
}

int CXTPToolBar::NextFocusable(int nFrom, int nStep) const {
  return NextControl(nFrom, nStep, [](CXTPControl* p) {
    return p->IsVisible() && p->GetType() != xtpControlLabel && !(p->GetFlags() & xtpFlagSkipFocus);
  });
}

// The focus marks are removed from the controls before the base class drops pop-up and selection.
BOOL CXTPToolBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard) {
  if (!bMode)
    for (int i = 0; i < GetControls()->GetCount(); i++) GetControls()->GetAt(i)->SetFocused(FALSE);
  return CXTPCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

BOOL CXTPToolBar::SetSelected(int nSelected, BOOL bKeyboard) {
  // When the selection stays the same the function ends here, so selecting an edit again does not
  // move the focus a second time.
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

// Handles one navigation key. FALSE means the key was not used and the caller may pass it on; TRUE
// means it is consumed, even where nothing visible happened.
int CXTPToolBar::ProcessSpecialKey(XTPSpecialKey key) {
  switch (key) {
    case xtpKeyNext:
    case xtpKeyPrev: {
      // With nothing selected the search starts just outside the range, so Next finds the first
      // focusable control and Prev, stepping back from 0, wraps round to the last.
      int n = NextFocusable(GetSelected() < 0 ? (key == xtpKeyNext ? -1 : 0) : GetSelected(),
                            key == xtpKeyNext ? 1 : -1);
      if (n < 0) return FALSE;
      // The first arrow press also puts the bar into tracking mode. bSelectFirst is FALSE because
      // the line below chooses the control.
      if (!IsTrackingMode()) SetTrackingMode(TRUE, FALSE, TRUE);
      SetSelected(n, TRUE);
      return TRUE;
    }
    case xtpKeyEscape: {
      if (!IsTrackingMode()) return FALSE;
      // Tracking ends before the focus goes back to the site, so the bar no longer holds a
      // selection when the site gets the keyboard.
      SetTrackingMode(FALSE);
      CWnd* pSite = GetSite();
      if (pSite && pSite->m_hWnd) pSite->SetFocus();
      return TRUE;
    }
    case xtpKeyReturn: {
      // The control is fetched first because leaving tracking mode clears the selection.
      CXTPControl* p = GetSelectedControl();
      if (!p || !IsTrackingMode()) return FALSE;
      // A pop-up opens and the bar stays in tracking mode, so the keyboard can go on from the open
      // menu.
      if (dynamic_cast<CXTPControlPopup*>(p)) {
        p->OnClick(TRUE);
        return TRUE;
      }
      // Tracking ends before the command runs, because a command may open a dialog or change the
      // bar. Return on a disabled control also ends tracking but runs nothing.
      SetTrackingMode(FALSE);
      if (p->GetEnabled()) p->OnExecute();
      return TRUE;
    }
    case xtpKeyHome:
    case xtpKeyEnd: {
      // Home searches forward from before the first control, End backward from 0, which wraps to
      // the last one.
      int n = NextFocusable(key == xtpKeyHome ? -1 : 0, key == xtpKeyHome ? 1 : -1);
      if (n < 0) return FALSE;
      SetSelected(n, TRUE);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Paints from back to front: background, gripper, expand button, then each control with its
// separator. The regular font is selected for all of them, since DrawControl draws captions in the
// DC's current font.
void CXTPToolBar::DrawCommandBar(CDC* pDC, CRect rcClient) {
  CXTPPaintManager* pm = GetPaintManager();
  (void)rcClient;
  pm->FillCommandBarEntry(pDC, this);
  pm->DrawCommandBarGripper(pDC, this, TRUE);
  if (!m_rcExpand.IsRectEmpty()) pm->DrawExpandButton(pDC, this, m_rcExpand, m_nPressed == kExpandIndex);
  CFont* pOld = pDC->SelectObject(GetPaintManager()->GetRegularFont());
  BOOL bVert = (m_dwLayoutMode & LM_VERTDOCK) != 0;
  for (int i = 0; i < GetControls()->GetCount(); i++) {
    CXTPControl* p = GetControls()->GetAt(i);
    if (!p->IsVisible() || p->GetRect().IsRectEmpty()) continue;
    if (p->GetBeginGroup() && i > 0) {
      CRect r = p->GetRect();
      // The line falls inside the gap that the layout left before the control. If the control
      // starts at 100, the gap covers 94 to 99 and the line stands at 96.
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
      // A layout put off by DelayLayout is done here at the latest, so the controls are painted at
      // current rectangles.
      if (m_bLayoutDirty) Layout();
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      DrawCommandBar(&dc, rc);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the erasing as done. FillCommandBarEntry covers the whole client area during
      // WM_PAINT, and erasing first would make the bar flicker.
      return 1;
    case WM_SIZE:
      Layout();
      Invalidate();
      break;
    case WM_MOUSEMOVE: {
      // During tracking the selection belongs to the keyboard or the open menu, so the pointer
      // does not move it.
      if (IsTrackingMode()) break;
      CXTPControl* p = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      // Labels and disabled controls count as empty space, so no highlight appears on them and the
      // one before is taken away.
      int n = p && p->GetEnabled() && p->GetType() != xtpControlLabel ? GetControls()->IndexOf(p) : -1;
      if (n != GetSelected()) {
        SetSelected(n);
        if (CWnd* pSite = GetSite(); pSite && pSite->m_hWnd)
          pSite->SendMessage(WM_XTP_CONTROLSELECTED, n >= 0, reinterpret_cast<LPARAM>(GetControls()->GetAt(n)));
        if (n >= 0) {
          // Windows delivers WM_MOUSELEAVE once per request, so it is asked for again each time a
          // control becomes selected. Without it the highlight would stay when the pointer leaves
          // the bar.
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
      if (!m_rcExpand.IsRectEmpty() && m_rcExpand.PtInRect(pt)) {
        // The button is drawn pressed while OnExpandButton runs its menu, which returns when the
        // menu has closed; then it is released again.
        m_nPressed = kExpandIndex;
        Redraw();
        OnExpandButton();
        m_nPressed = -1;
        Redraw();
        return 0;
      }
      CXTPControl* p = HitTest(pt);
      if (!p) {
        // The bar's own background: dragging moves the bar.
        if (GetCommandBars() && !GetCommandBars()->IsCustomizeMode() && GetType() != xtpBarTypeMenuBar) {
          // The start is kept in screen coordinates, the same as the release point it is compared
          // with. The capture brings that release here even if the button goes up outside the bar.
          m_bDragging = TRUE;
          m_ptDragStart = pt;
          ClientToScreen(&m_ptDragStart);
          SetCapture();
        }
        return 0;
      }
      // While customizing, a press picks the control up for dragging and does not run it.
      if (GetCommandBars() && GetCommandBars()->IsCustomizeMode()) {
        GetCommandBars()->SetDragControl(p);
        return 0;
      }
      m_nPressed = GetControls()->IndexOf(p);
      // Pop-ups, edits and combos act at the press; buttons at the release over them.
      if (dynamic_cast<CXTPControlPopup*>(p) || p->GetType() == xtpControlEdit ||
          p->GetType() == xtpControlComboBox) {
        // Nothing stays pressed, so the later button-up returns without clicking the control a
        // second time.
        m_nPressed = -1;
        p->OnClick(FALSE, pt);
      } else {
        SetCapture();
        Redraw();
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (m_bDragging) {
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&pt);
        // A short move counts as a click on the background, not as a drag. The sum of both
        // distances must exceed 4: 2 right and 2 down leaves the bar alone, 3 right and 2 down
        // drops it.
        if (std::abs(pt.x - m_ptDragStart.x) + std::abs(pt.y - m_ptDragStart.y) > 4) DropAt(pt);
        return 0;
      }
      if (m_nPressed < 0 || m_nPressed == kExpandIndex) return 0;
      // The control is taken from the index before the index is cleared. Releasing the capture
      // sends WM_CAPTURECHANGED at once, and its handler resets the index as well.
      CXTPControl* p = GetControls()->GetAt(m_nPressed);
      m_nPressed = -1;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      Redraw();
      CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // The button runs only if it is released over the control that was pressed, so sliding off
      // cancels the click.
      if (p && p->GetRect().PtInRect(pt)) p->OnClick(FALSE, pt);
      return 0;
    }
    // Also arrives when another window takes the capture during a press or drag. Both are dropped
    // then, so no later button-up acts on an old press.
    case WM_CAPTURECHANGED:
      m_nPressed = -1;
      m_bDragging = FALSE;
      break;
    case WM_CONTEXTMENU:
      if (GetCommandBars() && !GetCommandBars()->IsCustomizeMode()) {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (pt.x == -1 && pt.y == -1) {  // from the keyboard: the bar's corner
          pt = CPoint(0, 0);
          ClientToScreen(&pt);
        }
        GetCommandBars()->ContextMenu(this, pt);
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

// Looks at the window's own WS_VISIBLE style, not at its parents, so a shown bar counts as visible
// while the frame itself is hidden. A floating bar also needs its floating frame shown.
BOOL CXTPToolBar::IsVisible() const {
  if (!m_hWnd || !(GetStyle() & WS_VISIBLE)) return FALSE;
  return !m_pFloatingFrame || !m_pFloatingFrame->m_hWnd || (m_pFloatingFrame->GetStyle() & WS_VISIBLE);
}

void CXTPToolBar::SetVisible(BOOL bVisible) {
  // Stops when nothing would change, which also avoids marking the state dirty and laying the
  // frame out for nothing.
  if (!m_hWnd || IsVisible() == (bVisible ? TRUE : FALSE)) return;
  if (!bVisible && IsTrackingMode()) SetTrackingMode(FALSE);
  // SW_SHOWNA shows the bar without activating it, so the focus stays where the user was working.
  ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  if (m_pFloatingFrame && m_pFloatingFrame->m_hWnd) m_pFloatingFrame->ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  if (GetCommandBars()) {
    GetCommandBars()->GetCommandBarsOptions()->bDirtyState = TRUE;
    GetCommandBars()->RecalcFrameLayout();
  }
}

// Sets the docking flags that are given and removes the other docking flags. The mask keeps both
// arguments to those bits, so stray flags in dwFlags are ignored and unrelated flags of the bar
// survive.
void CXTPToolBar::EnableDocking(DWORD dwFlags) {
  const DWORD dock = xtpFlagAlignAny | xtpFlagFloating | xtpFlagStretched;
  SetFlags(dwFlags & dock, dock & ~dwFlags);
}

// Any side will do when no alignment flag is set. Once one is set, just the flagged sides are
// allowed, and a position that is not one of the four sides is refused.
BOOL CXTPToolBar::CanDock(XTPBarPosition barPosition) const {
  DWORD sides = GetFlags() & xtpFlagAlignAny;
  if (!sides) return TRUE;  // nothing said: anywhere
  switch (barPosition) {
    case xtpBarTop: return (sides & xtpFlagAlignTop) != 0;
    case xtpBarBottom: return (sides & xtpFlagAlignBottom) != 0;
    case xtpBarLeft: return (sides & xtpFlagAlignLeft) != 0;
    case xtpBarRight: return (sides & xtpFlagAlignRight) != 0;
    default: return FALSE;
  }
}

// Adds the gripper's room to the paint manager's borders at the leading end: top for a vertical
// bar, left for a horizontal one. The gripper is measured with a null DC and FALSE for drawing, so
// an override has to cope with a null DC.
CRect CXTPToolBar::GetBorders() const {
  CXTPPaintManager* pm = GetPaintManager();
  CRect rc = pm->GetCommandBarBorders(const_cast<CXTPToolBar*>(this));
  CSize grip = pm->DrawCommandBarGripper(nullptr, const_cast<CXTPToolBar*>(this), FALSE);
  if (m_dwLayoutMode & LM_VERTDOCK) rc.top += grip.cy;
  else rc.left += grip.cx;
  return rc;
}

void CXTPToolBar::DropAt(CPoint ptScreen) {
  CXTPCommandBars* pBars = GetCommandBars();
  CWnd* pSite = pBars ? pBars->GetSite() : nullptr;
  if (!pSite || !pSite->m_hWnd) return;
  CPoint pt = ptScreen;
  pSite->ScreenToClient(&pt);
  CRect client;
  pSite->GetClientRect(&client);
  // Near an edge of the site (or over its dock bar): docked there, in the row
  // under the point; elsewhere floating at the point.
  const int zone = 20;
  const XTPBarPosition sides[4] = {xtpBarTop, xtpBarBottom, xtpBarLeft, xtpBarRight};
  // The order decides in the corners: at (5, 5) both the top and the left zone match, and top wins
  // if the bar may dock there, otherwise left.
  for (XTPBarPosition side : sides) {
    CRect rcZone = client;
    if (CXTPDockBar* pDock = pBars->GetDockBar(side); pDock && pDock->m_hWnd) {
      CRect rcDock;
      pDock->GetWindowRect(&rcDock);
      pSite->ScreenToClient(&rcDock);
      if (!rcDock.IsRectEmpty() && rcDock.PtInRect(pt) && CanDock(side)) {
        // Over an existing dock bar the point goes along as a one-pixel rectangle, which tells the
        // docking where the bar was dropped. The edge zone below passes no rectangle.
        pBars->DockCommandBar(this, side, CRect(pt, CSize(1, 1)));
        return;
      }
    }
    // Cuts the client area down to a strip along this side. In a client area 800 wide, the right
    // strip covers x from 780 to 799.
    switch (side) {
      case xtpBarTop: rcZone.bottom = rcZone.top + zone; break;
      case xtpBarBottom: rcZone.top = rcZone.bottom - zone; break;
      case xtpBarLeft: rcZone.right = rcZone.left + zone; break;
      default: rcZone.left = rcZone.right - zone; break;
    }
    if (rcZone.PtInRect(pt) && CanDock(side)) {
      pBars->DockCommandBar(this, side);
      return;
    }
  }
  pBars->FloatCommandBar(this, ptScreen);
}

// Shows the controls that found no room in a temporary pop-up under the expand button. The site is
// notified after the pop-up is filled and before it opens, so it can still change the entries.
// Popup returns when the menu is closed, and the bar can then be deleted.
void CXTPToolBar::OnExpandButton() {
  CXTPCommandBars* pBars = GetCommandBars();
  if (!pBars || !m_hWnd) return;
  CXTPPopupBar* pExpand = CXTPPopupBar::CreatePopupBar(pBars);
  pExpand->SetTitle(GetTitle());
  pBars->GetHiddenControls(this, pExpand);
  CPoint pt(m_rcExpand.left, m_rcExpand.bottom);
  ClientToScreen(&pt);
  pBars->NotifyInitPopup(pExpand);
  pExpand->Popup(pt.x, pt.y);
  delete pExpand;
}

// ---- menu bar

BOOL CXTPMenuBar::LoadMenu(CMenu* pMenu, BOOL bRemoveAll) {
  // The menu is checked before anything is removed, so a failed call leaves the present menu in
  // place.
  if (!pMenu || !pMenu->GetSafeHmenu()) {
    zxtp::diag::kCommandBar.Error("CXTPMenuBar::LoadMenu: no menu");
    return FALSE;
  }
  if (bRemoveAll) {
    // Selection and open menu name controls that go now: the keyboard tracking ends.
    SetTrackingMode(FALSE);
    for (int i = 0; i < GetControls()->GetCount(); i++) GetControls()->GetAt(i)->OnRemoved();
    GetControls()->RemoveAll();
  }
  CXTPCommandBars* pBars = GetCommandBars();
  // Stands in for the conversion when the bar belongs to no command bars. It is declared before
  // pItems is made and so outlives it.
  CXTPCommandBars local;
  CXTPPopupBar* pItems = (pBars ? pBars : &local)->PopupBarFromMenu(pMenu, nullptr);
  // The items move over to this bar, captions shown.
  CXTPControls* pFrom = pItems->GetControls();
  while (pFrom->GetCount() > 0) {
    // Each item is cloned and its source removed from the front, so index 0 is the next item in
    // each round. The removal comes before the null check; otherwise an item that cannot be cloned
    // would keep the loop running forever.
    CXTPControl* p = pFrom->GetAt(0)->Clone(TRUE);
    pFrom->Remove(0);
    if (!p) continue;
    if (p->GetStyle() == xtpButtonAutomatic) p->SetStyle(xtpButtonCaption);
    GetControls()->Add(p);
  }
  delete pItems;
  DelayLayout();
  if (m_hWnd) Invalidate();
  NotifyControlsCreated();
  // The site's layout lays a docked bar out, after the site has seen the new
  // controls (it may hide some or change their captions): a layout before it
  // would measure captions for nothing. A bar it leaves is laid out when drawn.
  if (GetCommandBars()) GetCommandBars()->RecalcFrameLayout();
  else if (m_hWnd) Layout();
  return TRUE;
}

// The return value says whether the bar took the menu over. A bar flagged to ignore the message,
// or a null menu, leaves the bar's controls untouched.
BOOL CXTPMenuBar::OnSiteSetMenu(HMENU hMenu) {
  if (GetFlags() & xtpFlagIgnoreSetMenuMessage) return FALSE;
  return hMenu ? LoadMenu(CMenu::FromHandle(hMenu)) : FALSE;
}

// ---- paint manager: controls

void CXTPPaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                     BOOL bChecked, BOOL bPopuped) {
  // A disabled control gets no fill, just a grey frame when selected, so the keyboard user still
  // sees where the selection is.
  if (!bEnabled) {
    if (bSelected) pDC->FrameRect(&rc, CBrush::FromHandle(::GetSysColorBrush(COLOR_GRAYTEXT)));
    return;
  }
  COLORREF fill = COLORREF_NULL, frame = COLORREF_NULL;
  // An open or pressed control outranks a selected one, and that outranks a checked one. With none
  // of these the fill stays COLORREF_NULL and the bar's background shows through.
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
  // The icon is drawn on plain white in memory, and each pixel that is no longer white is copied
  // as shadow colour. The white pixels are skipped, so the background at the target stays.
  mem.FillSolidRect(0, 0, sz.cx, sz.cy, RGB(255, 255, 255));
  pImage->Draw(&mem, CPoint(0, 0), sz);
  const COLORREF shadow = GetXtremeColor(XPCOLOR_ICONSHADOW);
  for (int y = 0; y < sz.cy; y++)
    for (int x = 0; x < sz.cx; x++)
      if (mem.GetPixel(x, y) != RGB(255, 255, 255)) pDC->SetPixel(pt.x + x, pt.y + y, shadow);
  mem.SelectObject(pOld);
}

// Works out the room a control needs. DrawControl makes the same choices of style, icon size and
// caption, so a change in one has to be made in the other, or captions are cut off.
CSize CXTPPaintManager::GetControlSize(CXTPControl* pControl, CDC* pDC) {
  const int h = GetButtonHeight();
  if (!pControl) return CSize(0, 0);
  // A width set by the program overrides all measuring; the height is then the button height.
  if (pControl->GetWidth() > 0) return CSize(pControl->GetWidth(), h);
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  XTPButtonStyle style = pBar ? pBar->GetButtonStyleOf(pControl) : pControl->GetStyle();
  if (style == xtpButtonAutomatic) style = xtpButtonIcon;
  CSize icon = pBar ? pBar->GetIconSize() : CSize(16, 16);
  // An icon button without an icon shows its caption (as it is drawn).
  if (style == xtpButtonIcon && !XTPImageManager()->GetImage(UINT(pControl->GetIconId()), icon.cx) &&
      !pControl->GetCaption().IsEmpty())
    style = xtpButtonCaption;
  // Only a shown caption is measured: an icon button's caption is its tip's.
  CSize text(0, 0);
  if ((style == xtpButtonCaption || style == xtpButtonIconAndCaption) && pDC && pDC->GetSafeHdc()) {
    CString caption = pControl->GetCaption();
    StripMnemonics(caption);
    text = pDC->GetTextExtent(caption);
  }
  BOOL bBelow = pBar && pBar->IsTextBelowIcons();
  int cx = h;
  int cy = h;
  switch (style) {
    case xtpButtonCaption:
      // For a caption 40 wide this gives 52. Beside an icon 16 wide it gives 16 + 40 + 18 = 74,
      // and below the icon the larger of 24 and 52.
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
  // Room for the small arrow; DrawControl takes the same 10 pixels off the content area.
  if (pControl->GetType() == xtpControlButtonPopup) cx += 10;
  return CSize(cx, cy);
}

// Draws one control in its rectangle: highlight, icon, caption, then the pop-up arrow. Icon and
// caption are placed within rcContent, which leaves the arrow part out.
void CXTPPaintManager::DrawControl(CDC* pDC, CXTPControl* pControl) {
  if (!pControl) return;
  CRect rc = pControl->GetRect();
  BOOL bEnabled = pControl->GetEnabled();
  BOOL bSelected = pControl->GetSelected(), bPopuped = pControl->GetPopuped();
  if (pControl->GetType() != xtpControlLabel) DrawControlEntry(pDC, pControl);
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
  // An icon button whose icon is missing shows its caption, in step with the fallback in
  // GetControlSize.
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
    DrawControlText(pDC, pControl, rcText, fmt);
  }
  if (pControl->GetType() == xtpControlButtonPopup) {
    COLORREF clr = bEnabled ? GetXtremeColor(XPCOLOR_TOOLBAR_TEXT) : GetXtremeColor(XPCOLOR_DISABLED);
    int cx = rc.right - 6, cy = rc.top + rc.Height() / 2;
    for (int i = 0; i < 3; i++) pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, clr);
  }
}

// Returns the size whether it draws or not, so one override can change both the look and the
// measure of a toolbar control.
CSize CXTPPaintManager::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  if (bDraw) DrawControl(pDC, pControl);
  return GetControlSize(pControl, pDC);
}

// FALSE is passed for pressed, so the pushed colours appear here just for a control whose pop-up
// is open.
void CXTPPaintManager::DrawControlEntry(CDC* pDC, CXTPControl* pControl) {
  CXTPCommandBar* pBar = pControl->GetParent();
  DrawRectangle(pDC, pControl->GetRect(), pControl->GetSelected(), FALSE, pControl->GetEnabled(),
                pControl->GetChecked(), pControl->GetPopuped(), pBar ? pBar->GetType() : xtpBarTypeNormal,
                pBar ? pBar->GetPosition() : xtpBarTop);
}

void CXTPPaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                     BOOL bPopuped, XTPBarType, XTPBarPosition) {
  DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped);
}

// Tests the states in the same order as DrawRectangle, so the text colour belongs to the fill that
// was chosen.
COLORREF CXTPPaintManager::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                 BOOL bPopuped, XTPBarType, XTPBarPosition) {
  if (!bEnabled) return GetXtremeColor(XPCOLOR_DISABLED);
  if (bPopuped || (bSelected && bPressed)) return GetXtremeColor(XPCOLOR_PUSHED_TEXT);
  if (bSelected) return GetXtremeColor(XPCOLOR_HIGHLIGHT_TEXT);
  if (bChecked) return GetXtremeColor(XPCOLOR_CHECKED_TEXT);
  return GetXtremeColor(XPCOLOR_TOOLBAR_TEXT);
}

void CXTPPaintManager::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  CRect rc;
  pBar->GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetXtremeColor(pBar->GetType() == xtpBarTypeMenuBar ? XPCOLOR_TOOLBAR_FACE
                                                                                 : XPCOLOR_TOOLBAR_FACE));
}

CRect CXTPPaintManager::GetCommandBarBorders(CXTPCommandBar*) { return CRect(kBarPad, kBarPad, kBarPad, kBarPad); }

// Draws no gripper and asks for no room, so GetBorders adds nothing for it.
CSize CXTPPaintManager::DrawCommandBarGripper(CDC*, CXTPCommandBar*, BOOL) { return CSize(0, 0); }

void CXTPPaintManager::DrawExpandButton(CDC* pDC, CXTPCommandBar* pBar, CRect rc, BOOL bPressed) {
  (void)pBar;
  if (bPressed) pDC->FillSolidRect(&rc, GetXtremeColor(XPCOLOR_HIGHLIGHT_PUSHED));
  // Two small chevrons over a bar: more controls than room.
  COLORREF clr = GetXtremeColor(XPCOLOR_TOOLBAR_TEXT);
  int cx = rc.left + rc.Width() / 2, cy = rc.bottom - 8;
  for (int i = 0; i < 3; i++) pDC->FillSolidRect(cx - 2 + i, cy + i, 5 - 2 * i, 1, clr);
  pDC->FillSolidRect(cx - 2, cy - 3, 5, 1, clr);
}

void CXTPPaintManager::DrawControlText(CDC* pDC, CXTPControl* pControl, CRect rc, UINT nFormat) {
  CString caption = pControl->GetCaption();
  CXTPCommandBar* pBar = pControl->GetParent();
  CXTPCommandBars* pBars = pBar ? pBar->GetCommandBars() : nullptr;
  // Without keyboard cues the mnemonic marks are not underlined.
  if (pBars && !pBars->IsKeyboardCuesVisible()) nFormat |= DT_HIDEPREFIX;
  pDC->DrawText(caption, &rc, nFormat);
}
