/*
 * Ties the text of an edit to a resolved symbol. m_strDisplay holds the text of the last symbol
 * shown or resolved, and a comparison with the edit, ignoring case, tells whether something new
 * was typed. Search, Return, loss of focus and leaving the page all end in Resolve, which hands
 * the id to the page through m_fnStore; m_bSuppress keeps OnKillFocus from starting it a second
 * time.
 */
#include "SymbolBox.h"

#include "PageHelpers.h"
#include "TradeUtil.h"

void CWizardSymbolBox::Attach(CWnd* pPage, int nEditID, int nSearchID, StoreFn fnStore) {
  m_pPage = pPage;
  m_fnStore = std::move(fnStore);
  m_edit.SubclassDlgItem(nEditID, pPage);
  m_btnSearch.SubclassDlgItem(nSearchID, pPage);
  if (!m_tip.GetSafeHwnd()) m_tip.Create(pPage);
  CString text;
  text.LoadString(43610);
  m_tip.AddTool(&m_btnSearch, text);
  m_btnSearch.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
  m_btnSearch.SetButtonValue(CZephIconButton::kValueFocusFace, TRUE);
}

CString CWizardSymbolBox::Text() const {
  CString text;
  if (m_edit.GetSafeHwnd()) m_edit.GetWindowText(text);
  return text;
}

void CWizardSymbolBox::Show(const CString& strID) {
  m_bSuppress = FALSE;
  CString display;
  if (strID.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(strID, display)) {
    if (m_bMayBeEmpty) {
      m_strDisplay.Empty();
      if (m_edit.GetSafeHwnd()) m_edit.SetWindowText("");
    }
    return;
  }
  m_strDisplay = display;
  if (m_edit.GetSafeHwnd()) m_edit.SetWindowText(display);
}

// A code followed by a blank and a name resolves from the code; an unknown
// text opens the search; a cancelled search changes nothing.
BOOL CWizardSymbolBox::Resolve(const CString& strText) {
  if (!wizardpages::ListMgr() || !m_pPage) return FALSE;
  CString text = strText;
  // A blank at the very start does not cut: "ABC Name" gives "ABC", but " ABC" stays whole.
  if (const int nBlank = text.Find(' '); nBlank > 0) text = text.Left(nBlank);
  CString id, display;
  const BOOL bHeld = m_bSuppress;
  // The search can take the focus from the edit, which would start OnKillFocus. The former value
  // is put back afterwards, as callers may hold longer.
  m_bSuppress = TRUE;
  const BOOL bOk = CTradeUtil::ResolveSymbolText(m_pPage->GetSafeHwnd(), text, id, display);
  m_bSuppress = bHeld;
  if (!bOk) {
    if (m_bUnknownClears && !strText.IsEmpty()) Clear();
    return FALSE;
  }
  m_strDisplay = display;
  m_edit.SetWindowText(display);
  if (m_fnStore) m_fnStore(id);
  return TRUE;
}

void CWizardSymbolBox::OnSearch() {
  const CString text = Text();
  Resolve(text.CompareNoCase(m_strDisplay) == 0 ? CString() : text);
}

void CWizardSymbolBox::OnKillFocus() {
  CWnd* pFocus = CWnd::GetFocus();
  CWnd* pSheet = m_pPage ? m_pPage->GetParent() : nullptr;
  // GetFocus is null when the focus went to another program; the text then waits unresolved.
  if (!pFocus || m_bSuppress || (pSheet && pFocus == pSheet->GetDlgItem(IDCANCEL))) return;
  const CString text = Text();
  if (text.CompareNoCase(m_strDisplay) == 0) return;
  if (text.IsEmpty()) {
    if (m_bMayBeEmpty) Clear();
    return;
  }
  // Without m_bUnknownClears the focus returns to the edit even after a success.
  if (!Resolve(text) || !m_bUnknownClears) m_edit.SetFocus();
}

void CWizardSymbolBox::Clear() {
  m_strDisplay.Empty();
  m_edit.SetWindowText("");
  if (m_fnStore) m_fnStore(CString());
}

void CWizardSymbolBox::OnLeave(const std::function<void()>& fnEmpty) {
  const CString text = Text();
  if (text.CompareNoCase(m_strDisplay) == 0 && !text.IsEmpty()) {
    m_bSuppress = FALSE;
    return;
  }
  // Stays set after leaving; Show or Release lifts it.
  m_bSuppress = TRUE;
  if (!text.IsEmpty()) Resolve(text);
  else if (fnEmpty) fnEmpty();
}

BOOL CWizardSymbolBox::PreTranslate(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') && m_btnSearch.GetSafeHwnd() &&
      m_btnSearch.IsWindowEnabled()) {
    OnSearch();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_edit.GetSafeHwnd()) {
    const CString text = Text();
    if (text.CompareNoCase(m_strDisplay) != 0 || (m_bUnknownClears && text.IsEmpty())) {
      m_bSuppress = TRUE;
      Resolve(text);
      m_edit.SetFocus();
      m_bSuppress = FALSE;
    }
    // Return is used up even when nothing was resolved.
    return TRUE;
  }
  return FALSE;
}
