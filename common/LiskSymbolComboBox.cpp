#include "LiskSymbolComboBox.h"

#include <XTPCommandBars.h>
#include <XTPPaintManager.h>

#include "KorrProxy.h"
#include "RecentSymbols.h"
#include "SymbolMatchRanking.h"
#include "ThreadPool.h"
#include "TradeUtilSources.h"
#include "ZephLog.h"
#include "zephSymbol.h"

IMPLEMENT_SERIAL(CLiskSymbolComboBoxList, CSymbolComboBoxList, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLiskSymbolComboEditCtrl, CSymbolComboEditCtrl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLiskSymbolComboBox, CSymbolComboBox, VERSIONABLE_SCHEMA | 1)

const char kSymbolListSeparator[] = "-";
const char kSymbolListMore[] = ">";

namespace {

CZephLog theLog;

constexpr int kMoreTextID = 60560;

CLiskSymbolComboEditCtrl* SearchEditOf(CXTPControlComboBox* pCombo) {
  return pCombo ? dynamic_cast<CLiskSymbolComboEditCtrl*>(pCombo->GetEditCtrl()) : nullptr;
}

// Appends the numbers of a "1,2,5" text that the order does not hold yet.
void AppendExchNumbers(const char* text, CUIntArray& order) {
  CString s(text);
  int start = 0;
  while (start <= s.GetLength()) {
    int comma = s.Find(',', start);
    if (comma < 0) comma = s.GetLength();
    CString item = s.Mid(start, comma - start);
    item.Trim();
    const int n = item.IsEmpty() ? 0 : atoi(item);
    bool held = n <= 0;
    for (INT_PTR i = 0; !held && i < order.GetSize(); i++) held = order[i] == UINT(n);
    if (!held) order.Add(UINT(n));
    start = comma + 1;
  }
}

// The user's exchanges in search order: the system parameter's list, else the
// data service's user item 6; then the authorised exchanges of item 0.
void UserExchangeOrder(CUIntArray& order) {
  GetSymbolBoxHooks().fnUserDefExch(order);
  char buf[KORR_USERINFO_SIZE] = {};
  if (order.GetSize() == 0 && KorrGetUserInfo(6, buf, NULL) >= 0) AppendExchNumbers(buf, order);
  buf[0] = 0;
  if (KorrGetUserInfo(0, buf, NULL) >= 0) AppendExchNumbers(buf, order);
}

// The text from x on one line, the part at [at, at + len) in the bold font.
// Every "&" is doubled for the drawing so that it shows as itself; the pieces
// advance by the widths of the texts as shown.
void DrawWithBoldPart(CDC* pDC, const CString& text, int at, int len, CFont* pBold, CRect rc, int x, UINT fmt) {
  auto piece = [&](const CString& raw, CFont* pFont) {
    if (raw.IsEmpty()) return;
    CString shown = raw;
    shown.Replace("&", "&&");
    CFont* pOld = pFont && pFont->GetSafeHandle() ? pDC->SelectObject(pFont) : nullptr;
    rc.left = x;
    pDC->DrawText(shown, &rc, fmt);
    x += pDC->GetTextExtent(raw).cx;
    if (pOld) pDC->SelectObject(pOld);
  };
  piece(text.Left(at), nullptr);
  piece(text.Mid(at, len), pBold);
  piece(text.Mid(at + len), nullptr);
}

}  // namespace

// ---- the combo box

CLiskSymbolComboBox::CLiskSymbolComboBox(CWnd* pOwnerWnd) : CSymbolComboBox(new CLiskSymbolComboBoxList(pOwnerWnd)) {}

int CLiskSymbolComboBox::FillRecentList(const CString& strText) {
  if (auto* pList = dynamic_cast<CLiskSymbolComboBoxList*>(GetComboList())) pList->m_strFilter = strText;
  CRecentSymbols& recent = GetRecentSymbols();
  if (!recent.GetList()) return 0;
  ResetContent();
  const CString filter = SymbolBoxFilter(strText);
  CStringArray matches, ranked;
  for (int i = 0; i < recent.GetCount(); i++) {
    CString entry = recent.GetAt(i);
    if (!entry.IsEmpty() && SymbolBoxMatches(entry, filter)) matches.Add(entry);
  }
  RankSymbolMatches(&matches, &ranked, strText);
  for (INT_PTR i = 0; i < ranked.GetSize(); i++) AddString(ranked[i]);
  return int(ranked.GetSize());
}

void CLiskSymbolComboBox::ShowResults(const CString& strText, const CStringArray& ids) {
  ResetContent();
  if (auto* pList = dynamic_cast<CLiskSymbolComboBoxList*>(GetComboList())) pList->m_strFilter = strText;
  const int nRecent = FillRecentList(strText);
  if (ids.GetSize() == 0) return;
  if (nRecent > 0) AddString(kSymbolListSeparator);
  const CString filter = SymbolBoxFilter(strText);
  int shown = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    if (shown == kSymbolSearchShown) {
      AddString(kSymbolListMore);
      break;
    }
    if (SymbolBoxMatches(ids[i], filter)) {
      AddString(ids[i]);
      shown++;
    }
  }
}

int CLiskSymbolComboBox::OnHookKeyDown(UINT nChar) { return CSymbolComboBox::OnHookKeyDown(nChar); }

void CLiskSymbolComboBox::OnClick(BOOL bKeyboard, CPoint) {
  if (TakeClick(bKeyboard)) return;
  if (CLiskSymbolComboEditCtrl* pEdit = SearchEditOf(this)) pEdit->StartSearch(this, GetEditText());
  ShowListIfAny();
}

void CLiskSymbolComboBox::ShowListIfAny() {
  if (GetCount() > 0) {
    if (!GetDroppedState()) PopupList();
  } else if (GetDroppedState()) {
    // Nothing matches what stands in the box: no empty list hangs under it.
    if (CXTPControlComboBoxList* pList = GetComboList()) pList->SetTrackingMode(FALSE);
  }
}

CXTPControl* CLiskSymbolComboBox::Clone(BOOL bRecursive) { return CSymbolComboBox::Clone(bRecursive); }

void CLiskSymbolComboBox::OnEditChanged() {
  CXTPControlComboBox::OnEditChanged();
  if (m_bSettingText || GetCurSel() >= 0) return;
  CString text = GetEditText();
  text.Trim();
  // The recent matches show at once; the search follows when the typing stops.
  FillRecentList(text);
  if (CXTPControlEditCtrl* pEdit = GetEditCtrl(); pEdit && pEdit->m_hWnd)
    pEdit->SetTimer(kSymbolSearchTimerID, kSymbolSearchDelayMs, NULL);
  if (GetSymbolBoxHooks().fnRemRecentSymbol()) ShowListIfAny();
}

CXTPControlEditCtrl* CLiskSymbolComboBox::CreateEditControl() { return new CLiskSymbolComboEditCtrl; }

// ---- the edit window

BOOL CLiskSymbolComboEditCtrl::StartSearch(CLiskSymbolComboBox* pCombo, const CString& strText) {
  if (!pCombo) return FALSE;
  m_strText = strText;
  pCombo->FillRecentList(strText);

  ITradeStockMgr* pStock = tradeutil::TheSources().stockMgr;
  CZephSymbolListMgr* pListMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  CSymbolTableMgr* pTableMgr = pStock ? pStock->GetSymbolTableMgr() : nullptr;
  CUIntArray order;
  UserExchangeOrder(order);
  if (pListMgr) pListMgr->LoadDefExchOrder(order);

  if (!m_pGate) m_pGate = std::make_shared<CSymbolSearchAnswerGate>(m_hWnd);
  CSymbolSearchQuery query(m_hWnd, strText, pListMgr, pTableMgr, kSymbolSearchLimit);
  query.m_pGate = m_pGate;
  POSITION pos = m_lstTasks.AddTail(query);
  // The pool's worker runs a copy of its own and frees it: this window may
  // be gone before the answer comes.
  auto* pRun = new CSymbolSearchQuery(query);
  ThreadTask task{kSymbolSearchTaskTag, &CSymbolSearchQuery::RunTask, reinterpret_cast<ULONG_PTR>(pRun), 0};
  CThreadPool* pPool = GetThreadPool();
  if (!pPool || !pPool->QueueTask(&task)) {
    theLog(16).Write("CLiskSymbolComboEditCtrl - the search for %s could not be queued", strText.GetString());
    delete pRun;
    m_lstTasks.RemoveAt(pos);
  }
  return TRUE;
}

CLiskSymbolComboEditCtrl::~CLiskSymbolComboEditCtrl() {
  if (m_pGate) m_pGate->Close();
}

LRESULT CLiskSymbolComboEditCtrl::OnSearchResult(CSymbolSearchResult* pResult) {
  if (!pResult) return 0;
  auto* pCombo = dynamic_cast<CLiskSymbolComboBox*>(GetComboBox());
  // Only the answer for the latest text is shown; older ones arrive late.
  if (pCombo && pResult->m_strText.CompareNoCase(m_strText) == 0 && pResult->m_arrIDs.GetSize() > 0) {
    pCombo->ShowResults(m_strText, pResult->m_arrIDs);
    // The list held back while nothing matched drops now that the search found some.
    if (::GetFocus() == m_hWnd && GetSymbolBoxHooks().fnRemRecentSymbol()) pCombo->ShowListIfAny();
  }
  for (POSITION pos = m_lstTasks.GetHeadPosition(); pos;) {
    POSITION at = pos;
    if (m_lstTasks.GetNext(pos).m_strText.CompareNoCase(pResult->m_strText) == 0) {
      m_lstTasks.RemoveAt(at);
      break;
    }
  }
  delete pResult;
  return 1;
}

LRESULT CLiskSymbolComboEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      LRESULT r = CSymbolComboEditCtrl::WindowProc(message, wParam, lParam);
      SetTimer(kSymbolSearchTimerID, kSymbolSearchDelayMs, NULL);
      return r;
    }
    case WM_KILLFOCUS: {
      CXTPControlComboBox* pCombo = GetComboBox();
      auto* pList = pCombo ? dynamic_cast<CSymbolComboBoxList*>(pCombo->GetComboList()) : nullptr;
      // A drag of the list's edge keeps the focus here, and the timer with it.
      const BOOL bResizing = pList && pList->m_bResizing;
      LRESULT r = CSymbolComboEditCtrl::WindowProc(message, wParam, lParam);
      if (!bResizing) KillTimer(kSymbolSearchTimerID);
      return r;
    }
    case WM_TIMER:
      if (wParam != kSymbolSearchTimerID) break;
      if (auto* pCombo = dynamic_cast<CLiskSymbolComboBox*>(GetComboBox())) {
        CString text = pCombo->GetEditText();
        text.Trim();
        // A row the list's keys put in the edit is not typed text: the rows stay.
        const int sel = pCombo->GetCurSel();
        const BOOL bRow = sel >= 0 && pCombo->GetDroppedState() && pCombo->GetListText(sel) == pCombo->GetEditText();
        if (!bRow && text.CompareNoCase(m_strText) != 0) StartSearch(pCombo, text);
      }
      return 0;
    case WM_LBUTTONUP: {
      LRESULT r = CSymbolComboEditCtrl::WindowProc(message, wParam, lParam);
      SetSel(0, GetWindowTextLength());
      SendMessage(EM_SCROLLCARET, 0, 0);
      return r;
    }
    case WM_DESTROY:
      // Answers still on their way are freed, not posted to a window that is gone.
      if (m_pGate) m_pGate->Close();
      break;
    case WM_SYMBOL_SEARCH_DONE:
      return OnSearchResult(reinterpret_cast<CSymbolSearchResult*>(wParam));
    default:
      break;
  }
  return CSymbolComboEditCtrl::WindowProc(message, wParam, lParam);
}

// ---- the list

BOOL CLiskSymbolComboBoxList::CreateListBox() { return CSymbolComboBoxList::CreateListBox(); }

CXTPControlComboBoxList* CLiskSymbolComboBoxList::Clone() const { return CSymbolComboBoxList::Clone(); }

void CLiskSymbolComboBoxList::TakeSelection(int nIndex, BOOL bFromKey) {
  CXTPControlComboBox* pCombo = GetComboBox();
  if (!pCombo) return;
  CString text;
  if (nIndex >= 0) GetText(nIndex, text);
  if (text == kSymbolListMore) {
    // The main frame's search dialog opens for what was typed, not for ">".
    GetSymbolBoxHooks().fnSetMoreResults(this);
    pCombo->SetEditText(m_strFilter);
    if (!bFromKey) pCombo->OnExecute();
    return;
  }
  if (nIndex >= 0 && text != kSymbolListSeparator) {
    SetCurSel(nIndex);
    pCombo->OnSelChanged();
  }
  pCombo->OnExecute();
}

void CLiskSymbolComboBoxList::OnRowClicked(int nIndex) {
  CString text;
  if (nIndex >= 0) GetText(nIndex, text);
  if (nIndex < 0 || text == kSymbolListSeparator) return;
  SetCurSel(nIndex);
  TakeSelection(nIndex, FALSE);
}

int CLiskSymbolComboBoxList::OnHookKeyDown(UINT nChar) {
  CXTPControlComboBox* pCombo = GetComboBox();
  if (!pCombo) return CXTPControlComboBoxList::OnHookKeyDown(nChar);
  auto* pSymbol = dynamic_cast<CSymbolComboBox*>(pCombo);
  if (pSymbol && pSymbol->IsComposing()) return xtpHookKeyPass;
  const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
  switch (nChar) {
    case VK_ESCAPE:
      if (pCombo->IsFocused()) return xtpHookKeyNotHandled;  // the combo puts its text back
      return CXTPControlComboBoxList::OnHookKeyDown(nChar);
    case VK_TAB:
      return xtpHookKeyNotHandled;
    case VK_RETURN: {
      CString text;
      const int sel = GetCurSel();
      if (sel >= 0) GetText(sel, text);
      TakeSelection(sel, TRUE);
      // ">": the toolkit runs the box with the typed text.
      return text == kSymbolListMore ? xtpHookKeyNotHandled : xtpHookKeyHandled;
    }
    default:
      break;
  }
  if (pCombo->GetDropDownListStyle()) {
    if (bAlt || (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN))
      return xtpHookKeyNotHandled;
    const int before = GetCurSel();
    CXTPControlComboBoxList::OnHookKeyDown(nChar);
    const int sel = GetCurSel();
    CString text;
    if (sel >= 0) GetText(sel, text);
    if (text == kSymbolListSeparator) {
      // Never left on the separator: one more step the same way, or back
      // where it was when there is none.
      const int next = sel + (nChar == VK_UP || nChar == VK_PRIOR ? -1 : 1);
      SetCurSel(next >= 0 && next < GetCount() ? next : before);
      pCombo->OnSelChanged();
    }
    return xtpHookKeyHandled;
  }
  // A list-only box: the list window navigates as a dialog would.
  if ((nChar == VK_F4 && !bAlt) || (bAlt && (nChar == VK_UP || nChar == VK_DOWN))) return xtpHookKeyNotHandled;
  MSG msg{m_hWnd, WM_KEYDOWN, WPARAM(nChar), 0, 0, {0, 0}};
  ::IsDialogMessageA(m_hWnd, &msg);
  MSG next;
  if (::PeekMessageA(&next, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&next);
    ::DispatchMessageA(&next);
  }
  return xtpHookKeyHandled;
}

BOOL CLiskSymbolComboBoxList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CSymbolComboBoxList::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}

void CLiskSymbolComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS || int(lpDIS->itemID) < 0 || int(lpDIS->itemID) >= GetCount()) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rc = lpDIS->rcItem;
  CString text;
  GetText(int(lpDIS->itemID), text);
  if (text == kSymbolListSeparator) {
    const int y = rc.top + rc.Height() / 2;
    pDC->MoveTo(rc.left + 3, y);
    pDC->LineTo(rc.right, y);
    return;
  }
  const COLORREF oldText = pDC->GetTextColor(), oldBack = pDC->GetBkColor();
  const int oldMode = pDC->GetBkMode();
  SymbolBoxDrawRowBack(this, pDC, rc, lpDIS->itemState & ODS_SELECTED);
  pDC->SetBkMode(TRANSPARENT);

  CFont* pFont = GetFont();
  LOGFONTA lf{};
  CFont bold;
  if (pFont && pFont->GetLogFont(&lf)) {
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
  }
  CRect rcText = rc;
  rcText.left += 3;
  if (text == kSymbolListMore) {
    CString more;
    more.LoadString(kMoreTextID);
    CFont boldLine;
    lf.lfUnderline = TRUE;
    CFont* pOld = pFont && boldLine.CreateFontIndirect(&lf) ? pDC->SelectObject(&boldLine) : nullptr;
    pDC->SetTextColor(RGB(0, 0, 255));
    pDC->DrawText(more, &rcText, DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (pOld) pDC->SelectObject(pOld);
  } else {
    const UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    const int at = m_strFilter.IsEmpty() ? -1 : text.Find(m_strFilter);
    const int dot = text.Find('.');
    CString name;
    const BOOL named = dot > 0 && SymbolBoxLookUpName(text.Left(dot), text.Mid(dot + 1), name);
    const int x = named ? NameColumn(pDC, rc) : rc.right + kCodeGap;
    CRect rcCode = rcText;
    rcCode.right = x - kCodeGap;
    if (at >= 0) DrawWithBoldPart(pDC, text, at, m_strFilter.GetLength(), &bold, rcCode, rcCode.left, fmt);
    else DrawWithBoldPart(pDC, text, 0, 0, nullptr, rcCode, rcCode.left, fmt);
    if (named) {
      pDC->SetTextColor(RGB(0, 0, 255));
      const int nameAt = at < 0 && !m_strFilter.IsEmpty() ? name.Find(m_strFilter) : -1;
      DrawWithBoldPart(pDC, name, nameAt < 0 ? 0 : nameAt, nameAt < 0 ? 0 : m_strFilter.GetLength(), &bold, rcText, x,
                       fmt);
    }
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  pDC->SetBkMode(oldMode);
}
