/*
 * Edits the board's symbol list through the board itself and keeps no copy of it. A button that
 * steps, moves, deletes or places calls one board operation and passes it the addresses of
 * m_strCurrentID, m_bFirst and m_bLast, and AfterMove then redraws from those members. Typed text
 * goes another way: ResolveInput turns it into m_strResolvedID, which the placing handlers hand to
 * the board. Leaving the input box checks that this id still belongs to the text shown there.
 */
#include "SymbolListEditDlg.h"

#include <SysParam.h>
#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include <cstring>

#include "IStockMgr.h"
#include "ModeData.h"
#include "QuotePaneWnd.h"

namespace {

// The image of each button in bitmap 55, 1101 first.
constexpr int kImages[] = {3, 4, 7, 3, 4, 2, 8, 9, 10};

// Null when the hook is unset or returns nothing, so callers test the result before using it.
IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSymbolListEditDlg, CDialog)
  ON_BN_CLICKED(IDC_PREV, OnPrev)
  ON_BN_CLICKED(IDC_NEXT, OnNext)
  ON_BN_CLICKED(IDC_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_UP, OnUp)
  ON_BN_CLICKED(IDC_DOWN, OnDown)
  ON_BN_CLICKED(IDC_SEARCH, OnSearch)
  ON_COMMAND_RANGE(IDC_REPLACE, IDC_BEFORE, OnPlace)
  ON_EN_KILLFOCUS(IDC_INPUT, OnInputKillFocus)
END_MESSAGE_MAP()

CSymbolListEditDlg::CSymbolListEditDlg(CString strCurrentID, bool bFirst, bool bLast, CQuotePaneWnd* pBoard)
    : CDialog(IDD, pBoard), m_pBoard(pBoard), m_strCurrentID(strCurrentID), m_bFirst(bFirst), m_bLast(bLast) {}

CSymbolListEditDlg::~CSymbolListEditDlg() = default;

void CSymbolListEditDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DISPLAY, m_display);
  DDX_Control(pDX, IDC_INPUT, m_input);
  // The nine button ids run from 1101 to 1109 without a gap, so id minus IDC_PREV is the index in
  // m_buttons. Search, 1106, is index 5. A new id in between would shift this mapping and that of
  // kImages.
  for (int i = 0; i < 9; i++) DDX_Control(pDX, IDC_PREV + i, m_buttons[i]);
}

BOOL CSymbolListEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_tip.Create(this)) {
    CString tip;
    tip.LoadString(kIdsSearchTip);
    m_tip.AddWindowTool(&m_buttons[IDC_SEARCH - IDC_PREV], tip);
  }
  CFont* pFont = GetFont();
  for (int i = 0; i < 9; i++) {
    if (IDC_PREV + i != IDC_SEARCH && pFont) m_buttons[i].SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), TRUE);
    m_buttons[i].SetBitmap(kImageBitmap, 16, 16, kImages[i], RGB(192, 192, 192));
  }
  UpdateButtons();
  ShowCurrentSymbol();
  m_input.SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it away from the
  // input box to the first tab stop.
  return FALSE;
}

BOOL CSymbolListEditDlg::LookUpInfo(const CString& strID, SymbolInfo& info) const {
  // Cleared before the early return, so a caller that gets FALSE for an empty id or a missing
  // manager still holds a blank record.
  memset(&info, 0, sizeof info);
  IStockMgr* pStock = StockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  if (!pMgr || strID.IsEmpty()) return FALSE;
  const ExchInfo* table = nullptr;
  const int count = CStockKey::GetExchInfo(&table);
  return pMgr->GetSymbolInfo(strID, table, count, &info);
}

CString CSymbolListEditDlg::FormatSymbolText(CZephSymbolListMgr* pMgr, const SymbolInfo& info) {
  // The length is bounded by the array size, so a field filled to its last byte without a
  // terminator is not read past its end.
  CString id(info.id, static_cast<int>(strnlen(info.id, sizeof info.id)));
  const CString name(info.name, static_cast<int>(strnlen(info.name, sizeof info.name)));
  const int dot = id.Find('.');
  // On a default exchange "2330.TW" becomes "2330". The test is for a dot after position 0,
  // because an id that starts with a dot would be cut to nothing.
  if (pMgr && pMgr->IsDefaultExchange(info.exchange) && dot > 0) id = id.Left(dot);
  CString text;
  text.Format("%s %s", LPCSTR(id), LPCSTR(name));
  return text;
}

int CSymbolListEditDlg::ResolveInput(int* pLookedUp, BOOL bSearchNow) {
  if (pLookedUp) *pLookedUp = 0;
  CString text;
  m_input.GetWindowText(text);
  text.Trim();
  IStockMgr* pStock = StockMgr();
  CString id;
  bool found = false;
  if (!bSearchNow && pStock) {
    // The name look-up runs only when the symbol table has no match, and both write their result
    // to id.
    found = pStock->LookUpSymbolString(1, text, "", id) || pStock->LookUpNameGetSymbolID(text, id);
    if (found && pLookedUp) *pLookedUp = 1;
  }
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  if (!found) {
    // The search needs the list manager. Past this line pStock is set too, since pMgr could only
    // come from it.
    if (!pMgr) return 0;
    CUIntArray order;
    if (g_pSysParam) g_pSysParam->GetUserDefExchOrder(order);
    // The user's exchange order is loaded into the manager before the search dialog opens on it.
    pMgr->LoadDefExchOrder(order);
    SymbolInfo chosen;
    memset(&chosen, 0, sizeof chosen);
    if (!CZephSymbolListMgr::DoSearchUI(pMgr, pStock->GetSymbolTableMgr(), GetSafeHwnd(), text, &chosen, 1, nullptr))
      return 0;
    id = CString(chosen.id, static_cast<int>(strnlen(chosen.id, sizeof chosen.id)));
  }
  SymbolInfo info;
  if (LookUpInfo(id, info)) {
    m_strResolvedID = id;
    m_strResolvedText = FormatSymbolText(pMgr, info);
    // The box now holds exactly m_strResolvedText, which is how OnInputKillFocus recognises that
    // m_strResolvedID still fits.
    m_input.SetWindowText(m_strResolvedText);
  }
  return 1;
}

void CSymbolListEditDlg::ShowCurrentSymbol() {
  SymbolInfo info;
  IStockMgr* pStock = StockMgr();
  // pStock is read only after LookUpInfo succeeds, which needs a stock manager. An id without a
  // record is shown as it stands.
  m_strCurrentText = LookUpInfo(m_strCurrentID, info) ? FormatSymbolText(pStock->GetSymbolListMgr(), info)
                                                      : m_strCurrentID;
  m_display.SetWindowText(m_strCurrentText);
  m_display.SendMessage(EM_SETREADONLY, 1, 0);
}

void CSymbolListEditDlg::UpdateButtons() {
  const bool rows = m_pBoard && m_pBoard->GetSymbolRowCount() > 0;
  const struct {
    UINT id;
    bool on;
  } states[] = {
      {IDC_PREV, rows && !m_bFirst}, {IDC_NEXT, rows && !m_bLast}, {IDC_DELETE, rows},
      {IDC_UP, rows && !m_bFirst},   {IDC_DOWN, rows && !m_bLast}, {IDC_BEFORE, rows},
  };
  for (const auto& s : states) m_buttons[s.id - IDC_PREV].EnableWindow(s.on);
}

// Must follow the board call, since both steps read the id and end flags that the call was given
// to fill in.
void CSymbolListEditDlg::AfterMove() {
  UpdateButtons();
  ShowCurrentSymbol();
}

void CSymbolListEditDlg::OnPrev() {
  if (m_pBoard) m_pBoard->SelectPrevSymbol(&m_strCurrentID, &m_bFirst, &m_bLast);
  AfterMove();
}

void CSymbolListEditDlg::OnNext() {
  if (m_pBoard) m_pBoard->SelectNextSymbol(&m_strCurrentID, &m_bFirst, &m_bLast);
  AfterMove();
}

void CSymbolListEditDlg::OnDelete() {
  if (m_pBoard) m_pBoard->DeleteSelectedSymbol(&m_strCurrentID, &m_bFirst, &m_bLast);
  AfterMove();
}

void CSymbolListEditDlg::OnUp() {
  if (m_pBoard) m_pBoard->MoveSymbolUp(&m_strCurrentID, &m_bFirst, &m_bLast);
  AfterMove();
}

void CSymbolListEditDlg::OnDown() {
  if (m_pBoard) m_pBoard->MoveSymbolDown(&m_strCurrentID, &m_bFirst, &m_bLast);
  AfterMove();
}

void CSymbolListEditDlg::OnSearch() {
  int lookedUp = 0;
  // TRUE skips both look-ups. The choice is kept and shown in the box, but the list stays as it
  // is.
  ResolveInput(&lookedUp, TRUE);
}

void CSymbolListEditDlg::OnPlace(UINT nID) {
  int lookedUp = 0;
  // A cancelled search returns here, before the box is cleared, so the typed text stays for
  // another try.
  if (!ResolveInput(&lookedUp, FALSE) || !m_pBoard) return;
  switch (nID) {
    case IDC_REPLACE: m_pBoard->ReplaceSelectedSymbol(&m_strCurrentID, m_strResolvedID, &m_bFirst, &m_bLast); break;
    case IDC_AFTER: m_pBoard->InsertSymbolAfter(&m_strCurrentID, m_strResolvedID, &m_bFirst, &m_bLast); break;
    case IDC_BEFORE: m_pBoard->InsertSymbolBefore(&m_strCurrentID, m_strResolvedID, &m_bFirst, &m_bLast); break;
    default: return;
  }
  AfterMove();
  m_input.SetWindowText("");
}

// Enter in the input box adds what a look-up found after the focused row and
// never closes the dialog; a text that needed the search is only shown.
BOOL CSymbolListEditDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_input.GetSafeHwnd() &&
      ::GetFocus() == m_input.GetSafeHwnd()) {
    int lookedUp = 0;
    // ResolveInput also returns 1 after a search, so lookedUp is tested separately to tell a
    // direct match from a chosen one.
    if (ResolveInput(&lookedUp, FALSE) && lookedUp == 1 && m_pBoard) {
      m_pBoard->InsertSymbolAfter(&m_strCurrentID, m_strResolvedID, &m_bFirst, &m_bLast);
      m_input.SetWindowText("");
      m_input.SetFocus();
      AfterMove();
    }
    // Swallows the key even when nothing was added; passed on, Enter would reach the dialog's
    // default button handling.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// Text typed over the last resolution forgets it, unless the text is itself
// an id the list manager knows.
void CSymbolListEditDlg::OnInputKillFocus() {
  CString text;
  m_input.GetWindowText(text);
  if (text.CompareNoCase(m_strResolvedText) == 0) return;
  // Emptied before the look-up, so unknown or empty text leaves no id behind.
  m_strResolvedID.Empty();
  SymbolInfo info;
  if (LookUpInfo(text, info)) m_strResolvedID = CString(info.id, static_cast<int>(strnlen(info.id, sizeof info.id)));
}
