/*
 * Provides a plain edit box and a combo box for typing symbols on a toolkit command bar, the combo
 * with a drop-down list of recent symbols. Typing or clicking refills the list from the recent
 * symbols, filtered by what was typed, and the list draws each code with its name beside it. Keys
 * arrive through the OnHookKeyDown methods, which decide whether the box, the toolkit or the main
 * frame gets them. Two flags steer much of this: m_bComposing holds keys and clicks back during
 * input-method composition, and m_bResizing keeps the list open while its edge is dragged. What
 * depends on the surrounding program goes through the replaceable hooks.
 */
#include "SymbolComboBox.h"

#include <algorithm>

#include <XTPCommandBars.h>
#include <XTPPaintManager.h>
#include <XTPToolBar.h>

#include "RecentSymbols.h"
#include "ZephLog.h"
#include "TradeUtilSources.h"
#include "zephSymbol.h"

// The run-time classes registered here are what both Clone methods use to create a copy through
// CreateObject.
IMPLEMENT_SERIAL(CSymbolEditCtrl, CXTPControlEditCtrl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSymbolEditBox, CXTPControlEdit, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSymbolComboBoxList, CXTPControlComboBoxList, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSymbolComboEditCtrl, CXTPControlComboBoxEditCtrl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSymbolComboBox, CXTPControlComboBox, VERSIONABLE_SCHEMA | 1)

SymbolBoxHooks& GetSymbolBoxHooks() {
  // Built at the first call with defaults that work without a main frame. Callers get a reference
  // to the one instance, so a hook assigned later takes effect for all boxes.
  static SymbolBoxHooks hooks = [] {
    SymbolBoxHooks h;
    h.fnMainFrame = [](CWnd* pWnd) -> CWnd* {
      // The default frame is the top-level window above the given one. A null or windowless pWnd
      // gives null, which SymbolBoxLeaveToFrame tests for.
      HWND hTop = pWnd && pWnd->m_hWnd ? ::GetAncestor(pWnd->m_hWnd, GA_ROOT) : NULL;
      return hTop ? CWnd::FromHandle(hTop) : nullptr;
    };
    h.fnActivePaneKind = [](CWnd*) { return -1; };
    h.fnRemRecentSymbol = [] { return TRUE; };
    h.fnUserDefExch = [](CUIntArray& exch) { exch.RemoveAll(); };
    h.fnSetMoreResults = [](CWnd*) {
      static CZephLog log;
      log(8).Write("SymbolBoxHooks - no main frame takes the symbol search's more item");
    };
    return h;
  }();
  return hooks;
}

namespace {

// The composition flag of a box's edit window follows the input method.
void TrackComposition(int& bComposing, UINT message) {
  // Losing the focus clears the flag as well; if it stayed set, the combo would go on ignoring
  // clicks and passing Enter and the arrows by.
  if (message == WM_IME_STARTCOMPOSITION) bComposing = 1;
  else if (message == WM_IME_ENDCOMPOSITION || message == WM_KILLFOCUS) bComposing = 0;
}

BOOL HasFocus(CWnd* pEdit) { return pEdit && pEdit->m_hWnd && ::GetFocus() == pEdit->m_hWnd; }

// The input-method state the boxes want: a composition is cancelled when the
// box gets the focus and completed when it loses it.
void SetBoxImeStatus(CWnd* pEdit) {
  pEdit->SendMessage(EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING,
                     EIMES_CANCELCOMPSTRINFOCUS | EIMES_COMPLETECOMPSTRKILLFOCUS);
}

// The quick-entry bar hides when its box loses the focus.
void HideQuickEntryBar(CXTPControl* pControl) {
  // The cast gives null for a missing parent and for a bar that is no toolbar, so boxes on other
  // bars hide nothing.
  auto* pBar = dynamic_cast<CXTPToolBar*>(pControl->GetParent());
  if (pBar && pBar->GetBarID() == kQuickEntryBarID && pBar->m_hWnd) pBar->SetVisible(FALSE);
}

}  // namespace

BOOL SymbolBoxLookUpName(const CString& code, const CString& market, CString& name) {
  ITradeStockMgr* pStock = tradeutil::TheSources().stockMgr;
  CSymbolTableMgr* pTables = pStock ? pStock->GetSymbolTableMgr() : nullptr;
  // A name that is found but empty counts as not found, so callers never show an empty name
  // column.
  return pTables && pTables->LookUpSymbolGetString(2, code, market, name) && !name.IsEmpty();
}

// Brings the typed text to the form of the keys in SymbolBoxMatches, upper case without dots:
// "1234.ab" becomes "1234AB".
CString SymbolBoxFilter(const CString& strTyped) {
  CString filter = strTyped;
  filter.MakeUpper();
  filter.Remove('.');
  return filter;
}

BOOL SymbolBoxMatches(const CString& entry, const CString& filter) {
  if (filter.IsEmpty()) return TRUE;
  CString key = entry;
  const int dot = entry.Find('.');
  // An entry with no dot, or with one at the very start, has no code to look up and is compared as
  // it stands.
  if (dot > 0) {
    CString code = entry.Left(dot), market = entry.Mid(dot + 1), name;
    key = code + market;
    // With the name appended, one search covers code, market and name. The entry "1234.AB" is
    // found by "34A" as well as by a part of its name.
    if (SymbolBoxLookUpName(code, market, name)) key += name;
  }
  // Comes after the name is added, so that the name is matched without regard to case too.
  key.MakeUpper();
  return key.Find(filter) >= 0;
}

void SymbolBoxDrawRowBack(CXTPCommandBar* pList, CDC* pDC, const CRect& rc, BOOL bSelected) {
  if (bSelected) {
    // This text colour stays set in the DC for the row's text; DrawItem puts the old one back
    // afterwards.
    pDC->SetTextColor(GetXtremeColor(XPCOLOR_HIGHLIGHT_TEXT));
    pList->GetPaintManager()->DrawRectangle(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE);
  } else {
    pDC->FillSolidRect(&rc, pDC->GetBkColor());
  }
}

void SymbolBoxLeaveToFrame(CXTPControl* pControl, CWnd* pEdit) {
  // The focus moves first, which also runs the box's focus-loss handling. The bar is then
  // repainted and updated, and leaves tracking mode last. A control without a bar only gives up
  // the focus.
  CWnd* pFrame = GetSymbolBoxHooks().fnMainFrame(pEdit);
  if (pFrame && pFrame->m_hWnd) pFrame->SetFocus();
  CXTPCommandBar* pBar = pControl->GetParent();
  if (!pBar) return;
  if (pBar->m_hWnd) pBar->Invalidate();
  pBar->OnUpdateCmdUI();
  if (pBar->IsTrackingMode()) pBar->SetTrackingMode(FALSE);
}

// ---- the plain box

void CSymbolEditCtrl::OnCreateWindow() { SetBoxImeStatus(this); }

LRESULT CSymbolEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The flag is updated before the toolkit handles the message, so code called from there sees the
  // new state.
  TrackComposition(m_bComposing, message);
  // The focus goes to the control first, then the edit's own handling.
  return CXTPControlEditCtrl::WindowProc(message, wParam, lParam);
}

int CSymbolEditBox::OnHookKeyDown(UINT nChar) {
  // The hook may be asked while another window has the focus; those keys are left alone.
  if (!HasFocus(GetEditCtrl())) return xtpHookKeyNotHandled;
  switch (nChar) {
    case VK_ESCAPE:
      SymbolBoxLeaveToFrame(this, GetEditCtrl());
      return xtpHookKeyHandled;
    case VK_INSERT:
    case VK_F7:
    case VK_F8:
    case VK_F9:
      // The focus is already with the frame when the key is passed on, unlike Escape, which is
      // used up here.
      SymbolBoxLeaveToFrame(this, GetEditCtrl());
      return xtpHookKeyPass;
    default:
      return xtpHookKeyNotHandled;
  }
}

CXTPControl* CSymbolEditBox::Clone(BOOL bRecursive) {
  // Creating from the run-time class gives a derived box a copy of its own type, provided it
  // registers one.
  auto* pCopy = dynamic_cast<CXTPControl*>(GetRuntimeClass()->CreateObject());
  if (pCopy) pCopy->Copy(this, bRecursive);
  return pCopy;
}

CXTPControlEditCtrl* CSymbolEditBox::CreateEditControl() { return new CSymbolEditCtrl; }

void CSymbolEditBox::OnSetFocus(CWnd* pWndOld) { CXTPControlEdit::OnSetFocus(pWndOld); }

void CSymbolEditBox::OnKillFocus() {
  CXTPControlEdit::OnKillFocus();
  HideQuickEntryBar(this);
}

// ---- the combo's edit window

void CSymbolComboEditCtrl::OnCreateWindow() { SetBoxImeStatus(this); }

LRESULT CSymbolComboEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CXTPControlComboBox* pCombo = GetComboBox();
  // A focus loss is left out here because it may be undone below, when the list is being resized;
  // a composition must then stay marked. The ordinary path clears the flag itself.
  if (message != WM_KILLFOCUS) TrackComposition(m_bComposing, message);
  switch (message) {
    case WM_SETFOCUS: {
      CXTPCommandBars* pBars = pCombo && pCombo->GetParent() ? pCombo->GetParent()->GetCommandBars() : nullptr;
      // While the bars are being customised the message goes straight to CEdit, passing over the
      // toolkit's focus handling.
      if (pBars && pBars->IsCustomizeMode()) return CEdit::WindowProc(message, wParam, lParam);
      // The control hears of it first (it keeps the text to restore), then the
      // caret goes after the last character.
      LRESULT r = CXTPControlComboBoxEditCtrl::WindowProc(message, wParam, lParam);
      int len = GetWindowTextLength();
      SetSel(len, len);
      SendMessage(EM_SCROLLCARET, 0, 0);
      return r;
    }
    case WM_KILLFOCUS: {
      auto* pList = pCombo ? dynamic_cast<CSymbolComboBoxList*>(pCombo->GetComboList()) : nullptr;
      // Returning without calling the base class means the control is not told of a focus loss,
      // which would end the drop-down in the middle of the drag.
      if (pList && pList->m_bResizing) {
        // The user dragged the list's edge: keep its height, keep the focus.
        pList->m_bResizing = 0;
        CRect rc;
        if (pList->m_hWnd) {
          pList->GetWindowRect(&rc);
          // Popup reads this height back for a list that has not been sized yet.
          CRecentSymbols::SetSymbolWindowHeight(rc.Height());
          pList->Invalidate();
        }
        ::SetFocus(m_hWnd);
        return 0;
      }
      m_bComposing = 0;
      // Left alone, the box shows the id from its start, not the tail the caret kept in view.
      LRESULT r = CXTPControlComboBoxEditCtrl::WindowProc(message, wParam, lParam);
      SetSel(0, 0);
      SendMessage(EM_SCROLLCARET, 0, 0);
      return r;
    }
    default:
      break;
  }
  return CXTPControlComboBoxEditCtrl::WindowProc(message, wParam, lParam);
}

// ---- the combo box

CSymbolComboBox::CSymbolComboBox(CWnd* pOwnerWnd) : CXTPControlComboBox(new CSymbolComboBoxList(pOwnerWnd)) {}
CSymbolComboBox::CSymbolComboBox(CSymbolComboBoxList* pList) : CXTPControlComboBox(pList) {}

// FALSE as well when there is no edit window or it is of another class.
BOOL CSymbolComboBox::IsComposing() const {
  auto* pEdit = dynamic_cast<CSymbolComboEditCtrl*>(GetEditCtrl());
  return pEdit && pEdit->m_bComposing;
}

void CSymbolComboBox::FillRecentList(const CString& strFilter) {
  ResetContent();
  // Normalised once here, since every entry is compared with the same filter. An empty filter
  // keeps all entries that are not blank.
  const CString filter = SymbolBoxFilter(strFilter);
  CRecentSymbols& recent = GetRecentSymbols();
  for (int i = 0; i < recent.GetCount(); i++) {
    CString entry = recent.GetAt(i);
    if (!entry.IsEmpty() && SymbolBoxMatches(entry, filter)) AddString(entry);
  }
}

int CSymbolComboBox::OnHookKeyDown(UINT nChar) {
  if (!HasFocus(GetEditCtrl())) return xtpHookKeyNotHandled;
  CXTPControlComboBoxList* pList = GetComboList();
  // Leaves the list alone unless it is dropped, so the keys below can call it in either state.
  auto closeList = [&] {
    if (GetDroppedState() && pList) pList->SetTrackingMode(FALSE);
  };
  switch (nChar) {
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
      // During a composition these keys belong to the input method, for choosing and confirming
      // characters.
      if (IsComposing()) return xtpHookKeyPass;
      if (nChar == VK_RETURN) return xtpHookKeyNotHandled;  // the toolkit runs the control
      // An arrow key acts like a mouse click, so it goes through TakeClick and normally opens the
      // whole recent list.
      OnClick(FALSE, CPoint(0, 0));
      return xtpHookKeyHandled;
    case VK_ESCAPE: {
      // The list closes first, then the remembered selection and text are put back, and only then
      // does the focus leave, so the box is already restored when its focus-loss handling runs.
      closeList();
      SetCurSel(m_nLastSel);
      SetEditText(m_strLastText);
      SetFocused(FALSE);
      SymbolBoxLeaveToFrame(this, GetEditCtrl());
      return xtpHookKeyHandled;
    }
    case VK_INSERT:
    case VK_F7:
    case VK_F8:
    case VK_F9:
      closeList();
      SymbolBoxLeaveToFrame(this, GetEditCtrl());
      return xtpHookKeyPass;
    case VK_DELETE: {
      CWnd* pFrame = GetSymbolBoxHooks().fnMainFrame(GetEditCtrl());
      // Delete edits the text as usual unless the active pane is of the kind that takes the key
      // for itself.
      if (GetSymbolBoxHooks().fnActivePaneKind(pFrame) != kDeleteTakingPaneKind) return xtpHookKeyNotHandled;
      closeList();
      SymbolBoxLeaveToFrame(this, GetEditCtrl());
      // GetFocus is asked after the focus has moved, so the key is posted to the window that has
      // it now and not to the edit window.
      if (HWND hFocus = ::GetFocus()) ::PostMessageA(hFocus, WM_KEYDOWN, VK_DELETE, 0);
      return xtpHookKeyPass;
    }
    default:
      return xtpHookKeyNotHandled;
  }
}

// TRUE means the click is used up and OnClick must not open the list.
BOOL CSymbolComboBox::TakeClick(BOOL bKeyboard) {
  // A click during a composition is swallowed; opening the list would disturb the unfinished text.
  if (IsComposing()) return TRUE;
  CXTPCommandBar* pBar = GetParent();
  CXTPCommandBars* pBars = pBar ? pBar->GetCommandBars() : nullptr;
  if (pBars && pBars->IsCustomizeMode()) {
    // In customise mode a click picks the control up for dragging: any open or selected item of
    // the bar is dropped first.
    pBar->SetPopuped(-1);
    pBar->SetSelected(-1);
    pBars->SetDragControl(this);
    return TRUE;
  }
  if (bKeyboard && GetEnabled()) {
    // From the keyboard, the first activation brings the focus and the next one, with the focus
    // already here, executes the command.
    if (IsFocused()) OnExecute();
    else SetFocus();
    return TRUE;
  }
  // A second click on the open list of the focused box closes it.
  if (GetDropDownListStyle() && IsFocused() && GetDroppedState()) {
    if (GetComboList()) GetComboList()->SetTrackingMode(FALSE);
    return TRUE;
  }
  return FALSE;
}

void CSymbolComboBox::OnClick(BOOL bKeyboard, CPoint) {
  if (TakeClick(bKeyboard)) return;
  // An empty filter shows every recent symbol, whatever the box contains.
  FillRecentList(CString());
  PopupList();
}

CXTPControl* CSymbolComboBox::Clone(BOOL bRecursive) {
  auto* pCopy = dynamic_cast<CSymbolComboBox*>(GetRuntimeClass()->CreateObject());
  if (!pCopy) return nullptr;
  // The copy gets a list of the same kind for the same owner.
  if (CXTPControlComboBoxList* pList = GetComboList(); pList && pList->GetRuntimeClass() != RUNTIME_CLASS(CXTPControlComboBoxList)) {
    // The list is replaced before Copy runs, so the copy already has its own list by then.
    // CSymbolComboBoxList::Clone carries the owner window over, which CreateListBox needs.
    if (CXTPControlComboBoxList* pNew = pList->Clone()) {
      pCopy->SetComboList(pNew);
      pNew->CreateListBox();
    }
  }
  pCopy->Copy(this, bRecursive);
  return pCopy;
}

void CSymbolComboBox::OnEditChanged() {
  CXTPControlComboBox::OnEditChanged();
  // A current selection means the text matches a list entry, so the list is not refilled under it.
  if (GetCurSel() >= 0) return;
  CString text = GetEditText();
  text.Trim();
  FillRecentList(text);
  // An open list has just been refilled in place. A closed one opens only if the hook allows it
  // and something matched.
  if (GetSymbolBoxHooks().fnRemRecentSymbol() && GetCount() >= 1 && !GetDroppedState()) PopupList();
}

CXTPControlEditCtrl* CSymbolComboBox::CreateEditControl() { return new CSymbolComboEditCtrl; }

void CSymbolComboBox::OnKillFocus() {
  CXTPControlComboBox::OnKillFocus();
  HideQuickEntryBar(this);
}

// ---- the list

BOOL CSymbolComboBoxList::CreateListBox() {
  // A second call is harmless: the existing window is kept.
  if (m_hWnd) return TRUE;
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) {
    // WS_THICKFRAME makes the list sizable, and LBS_NOINTEGRALHEIGHT keeps Windows from rounding
    // the height to whole rows while it is dragged.
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | WS_THICKFRAME | LBS_NOINTEGRALHEIGHT |
                  LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    if (!CreateEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW, "LISTBOX", "", style, CRect(0, 0, 0, 0), m_pOwnerWnd, 0))
      return FALSE;
    // A pop-up owned by the window, so it floats over the bars.
    ::SetParent(m_hWnd, NULL);
    // Created as a child and turned into a pop-up afterwards: the parent is removed, the style
    // switched and the owner set, in this order.
    ModifyStyle(WS_CHILD, WS_POPUP);
    ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_pOwnerWnd->m_hWnd));
  } else if (!CXTPControlComboBoxList::CreateListBox()) {
    return FALSE;
  }
  SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  CClientDC dc(this);
  CFont* pFont = GetFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int cy = dc.GetTextExtent(CString("國")).cy;
  if (pOld) dc.SelectObject(pOld);
  // Five text lines and 6 pixels more: a text height of 12 gives 66. Popup, WM_GETMINMAXINFO and
  // WM_SIZING all hold the list to this height.
  m_nMinHeight = 5 * cy + 6;
  return TRUE;
}

BOOL CSymbolComboBoxList::Popup(CXTPControlComboBox* pComboBox) {
  if (!BeginPopup(pComboBox)) return FALSE;

  int h = 0;
  // After the first opening the window's own height is the truth, including what the user dragged
  // it to.
  if (m_bSizeInit) {
    CRect rc;
    GetWindowRect(&rc);
    h = rc.Height();
  } else {
    h = CRecentSymbols::GetSymbolWindowHeight();
    // A stored height outside 0 to 65535 counts as none, and the height is worked out from the
    // entries instead.
    if (h < 0 || h > 65535) {
      CRecentSymbols& recent = GetRecentSymbols();
      int n = 0;
      for (int i = 0; i < recent.GetCount(); i++) n += recent.GetAt(i).IsEmpty() ? 0 : 1;
      const int m = pComboBox->GetMaxVisibleItems();
      // With a maximum of 20 rows, 3 entries give a height of 10 rows, 15 give 15, and 30 give 20.
      n = n > m ? m : std::max(n, 10);
      h = n * GetItemHeight() + 4;
    }
    m_bSizeInit = 1;
  }
  // Whatever the source of the height, the minimum applies last.
  EndPopup(std::max(h, m_nMinHeight));
  return TRUE;
}

int CSymbolComboBoxList::OnHookKeyDown(UINT nChar) {
  CXTPControlComboBox* pCombo = GetComboBox();
  if (!pCombo) return CXTPControlComboBoxList::OnHookKeyDown(nChar);
  auto* pSymbol = dynamic_cast<CSymbolComboBox*>(pCombo);
  const BOOL bComposing = pSymbol && pSymbol->IsComposing();
  // Tested before any key is looked at, so the list cannot take keys meant for the input method.
  if (bComposing) return xtpHookKeyPass;
  switch (nChar) {
    case VK_ESCAPE:
      // Left unhandled so that CSymbolComboBox::OnHookKeyDown can restore the text as well as
      // close the list.
      if (pCombo->IsFocused()) return xtpHookKeyNotHandled;  // the combo puts its text back
      return CXTPControlComboBoxList::OnHookKeyDown(nChar);
    case VK_TAB:
      return xtpHookKeyNotHandled;
    case VK_RETURN:
      pCombo->OnExecute();
      return xtpHookKeyHandled;
    default:
      return CXTPControlComboBoxList::OnHookKeyDown(nChar);
  }
}

BOOL CSymbolComboBoxList::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard) {
  // Closing ends a resize too; a flag left set would make the next focus loss look like a drag and
  // pull the focus back.
  if (!bMode) m_bResizing = 0;
  return CXTPControlComboBoxList::SetTrackingMode(bMode, bSelectFirst, bKeyboard);
}

CXTPControlComboBoxList* CSymbolComboBoxList::Clone() const {
  CXTPControlComboBoxList* p = CXTPControlComboBoxList::Clone();
  // The owner window is this class's own addition, so it is copied here. The copy uses the same
  // window and does not own it.
  if (auto* pList = dynamic_cast<CSymbolComboBoxList*>(p)) pList->m_pOwnerWnd = m_pOwnerWnd;
  return p;
}

LRESULT CSymbolComboBoxList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case WM_SETFONT:
      // Rows or font are about to change, so the measured width no longer holds; NameColumn
      // measures again when it finds a negative value.
      m_nWidestCode = -1;
      break;
    case WM_NCHITTEST: {
      LRESULT hit = CXTPControlComboBoxList::WindowProc(message, wParam, lParam);
      // Only the bottom edge sizes the list.
      switch (hit) {
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
          // HTBORDER tells Windows that this part of the frame cannot be dragged.
          return HTBORDER;
        default:
          return hit;
      }
    }
    case WM_NCCALCSIZE: {
      LRESULT r = CXTPControlComboBoxList::WindowProc(message, wParam, lParam);
      // With wParam set, lParam points to an NCCALCSIZE_PARAMS whose first rectangle is the one to
      // change; otherwise it is a plain RECT.
      RECT* rc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      const int dx = 1 - ::GetSystemMetrics(SM_CXDLGFRAME) + ::GetSystemMetrics(SM_CXFRAME);
      const int dy = 1 - ::GetSystemMetrics(SM_CYDLGFRAME) + ::GetSystemMetrics(SM_CYFRAME);
      // Widens the client area over most of the thick frame. With frame metrics of 3 (dialog) and
      // 4 (sizing), dx and dy are 2. The bottom gets 5 less, which leaves room for the grip strip
      // that PaintSizingFrame draws.
      rc->left -= dx;
      rc->right += dx;
      rc->top -= dy;
      rc->bottom += dy - 5;
      return r;
    }
    case WM_NCPAINT:
    case WM_PAINT: {
      // The list box redraws its border ring after its rows: the frame goes on top.
      LRESULT r = CXTPControlComboBoxList::WindowProc(message, wParam, lParam);
      // Drawn after the base class has painted; in the other order the list box would cover it.
      PaintSizingFrame();
      return r;
    }
    case WM_NCLBUTTONDOWN: {
      CXTPCommandBars* pBars = GetCommandBars();
      if (pBars && pBars->IsHelpMode()) {
        // Non-client messages carry screen coordinates, while WM_LBUTTONDOWN expects client ones.
        // In help mode a click on the frame thus counts as a click in the list.
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ScreenToClient(&pt);
        return SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
      }
      // Set before the base class starts the sizing, because the focus loss this causes is
      // recognised by the flag.
      m_bResizing = wParam == HTBOTTOM;
      break;
    }
    case WM_NCLBUTTONUP:
      m_bResizing = 0;
      break;
    case WM_GETMINMAXINFO: {
      // A drag the desktop runs sends no WM_SIZING: the same floor.
      LRESULT r = CXTPControlComboBoxList::WindowProc(message, wParam, lParam);
      // Written after the base class, so its own minimum cannot replace this one.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.y = m_nMinHeight;
      return r;
    }
    case WM_SIZING: {
      RECT* rc = reinterpret_cast<RECT*>(lParam);
      // Only the bottom edge can be dragged, so that is the edge to correct; the top stays where
      // it is.
      if (rc->bottom - rc->top < m_nMinHeight) rc->bottom = rc->top + m_nMinHeight;
      break;
    }
    default:
      break;
  }
  return CXTPControlComboBoxList::WindowProc(message, wParam, lParam);
}

void CSymbolComboBoxList::PaintSizingFrame() {
  CWindowDC dc(this);
  CRect rc;
  GetWindowRect(&rc);
  // A window DC has its origin at the window's corner, so the screen rectangle is shifted to 0,0.
  rc.OffsetRect(-rc.left, -rc.top);
  const COLORREF frame = GetXtremeColor(XPCOLOR_MENUBAR_BORDER);
  dc.FillSolidRect(0, 0, rc.Width(), 1, frame);
  dc.FillSolidRect(0, rc.bottom - 1, rc.Width(), 1, frame);
  dc.FillSolidRect(0, 0, 1, rc.Height(), frame);
  dc.FillSolidRect(rc.right - 1, 0, 1, rc.Height(), frame);
  // The grip strip along the bottom edge.
  dc.FillSolidRect(1, rc.bottom - 6, rc.Width() - 2, 5, GetXtremeColor(XPCOLOR_3DFACE));
  const int w2 = rc.Width() / 2;
  const int centre = w2;
  // Half the length of the grip's row of dots: 32, or less in a narrow list. The two cases meet at
  // w2 = 42.
  const int d = w2 <= 42 ? w2 - 10 : 32;
  const int mid = rc.bottom - 6 + 2;
  const COLORREF light = GetXtremeColor(COLOR_BTNHIGHLIGHT), dark = GetXtremeColor(XPCOLOR_TOOLBAR_GRIPPER);
  // One dot every 4 pixels. With w2 = 100, x - 3 runs from 68 to 128, which makes 16 dots; a list
  // too narrow for a positive d gets none.
  for (int x = centre - d + 3; x - 3 < centre + d; x += 4) {
    // The dark square overlaps the light one by a pixel up and to the left, so the order gives the
    // raised look.
    dc.FillSolidRect(x - 2, mid, 2, 2, light);
    dc.FillSolidRect(x - 3, mid - 1, 2, 2, dark);
  }
}

BOOL CSymbolComboBoxList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The owner-draw request comes back to the list through this call; drawing it here keeps the
  // owner window out of it.
  if (message != WM_DRAWITEM) return CXTPControlComboBoxList::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}

int CSymbolComboBoxList::NameColumn(CDC* pDC, const CRect& rcRow) const {
  const int usual = pDC->GetTextExtent(CString("XXXXXXXXXXX.XX")).cx;
  // Measured once and kept until WindowProc sees a change, since this runs for every row drawn.
  if (m_nWidestCode < 0) {
    int widest = 0;
    // Only the longest texts can be the widest: the others are not measured.
    const int count = GetCount();
    int longest = 0;
    CString text;
    for (int i = 0; i < count; ++i) {
      GetText(i, text);
      longest = std::max(longest, text.GetLength());
    }
    for (int i = 0; i < count; ++i) {
      GetText(i, text);
      // Texts up to two characters shorter than the longest are measured too, because in a
      // proportional font a shorter text can be wider.
      if (text.GetLength() + 2 >= longest) widest = std::max(widest, int(pDC->GetTextExtent(text).cx));
    }
    m_nWidestCode = widest;
  }
  const int widest = m_nWidestCode;
  const int left = rcRow.left + 3;
  // The names start past the widest code, but never before the usual width and otherwise at no
  // more than 60% of the row. In a row 203 wide with usual 90, a need of 150 is cut to 120 and one
  // of 80 raised to 90, so the names start at 123 or 93 from the row's left.
  return left + std::max(usual, std::min(widest + kCodeGap, (rcRow.Width() - 3) * 6 / 10));
}

void CSymbolComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // An empty list can ask for item -1, which has no text to fetch.
  if (!lpDIS || int(lpDIS->itemID) < 0) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc = lpDIS->rcItem;
  // The DC belongs to the list box, so its colours and mode are saved here and restored at the
  // end.
  const COLORREF oldText = pDC->GetTextColor(), oldBack = pDC->GetBkColor();
  const int oldMode = pDC->GetBkMode();
  SymbolBoxDrawRowBack(this, pDC, rc, lpDIS->itemState & ODS_SELECTED);
  pDC->SetBkMode(TRANSPARENT);
  CString text;
  GetText(int(lpDIS->itemID), text);
  CRect rcText = rc;
  rcText.left += 3;
  const UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  const int dot = text.Find('.');
  CString name;
  if (dot > 0 && SymbolBoxLookUpName(text.Left(dot), text.Mid(dot + 1), name)) {
    const int x = NameColumn(pDC, rc);
    CRect rcCode = rcText;
    // The code ends before the name column begins; one that is too long gets an ellipsis instead
    // of running into the name.
    rcCode.right = x - kCodeGap;
    pDC->DrawText(text, &rcCode, fmt);
    rcText.left = x;
    pDC->SetTextColor(RGB(0, 0, 255));
    pDC->DrawText(name, &rcText, fmt);
  } else {
    // Without a name the entry may use the whole row.
    pDC->DrawText(text, &rcText, fmt);
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  pDC->SetBkMode(oldMode);
}
