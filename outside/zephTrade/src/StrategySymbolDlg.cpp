/*
 * Lets the user name one contract by product, month, strike, call or put, and side, out of the
 * chains that StockMgr holds. Each list depends on the one before: choosing a product refills the
 * months, which refills the strikes. OnOK stores the contract found for the selections, and
 * StrategyGetSymbol runs the dialog and copies the result out. The contract is a pointer into the
 * chains, not a copy.
 */
#include "StrategySymbolDlg.h"

#include "StockMgr2.h"
#include "TradeTexts.h"

BEGIN_MESSAGE_MAP(CStrategySymbolDlg, CDialog)
  ON_CBN_SELCHANGE(CStrategySymbolDlg::IDC_PRODUCT, OnProductChange)
  ON_CBN_SELCHANGE(CStrategySymbolDlg::IDC_MONTH, OnMonthChange)
END_MESSAGE_MAP()

namespace {

// The lists are the template's combo boxes, spoken to by their messages.
void Add(CWnd* pDlg, int nID, LPCSTR lpszText) { pDlg->SendDlgItemMessage(nID, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszText)); }
void Reset(CWnd* pDlg, int nID) { pDlg->SendDlgItemMessage(nID, CB_RESETCONTENT); }
int Count(CWnd* pDlg, int nID) { return static_cast<int>(pDlg->SendDlgItemMessage(nID, CB_GETCOUNT)); }
void Select(CWnd* pDlg, int nID, int nIndex) { pDlg->SendDlgItemMessage(nID, CB_SETCURSEL, static_cast<WPARAM>(nIndex)); }
void Enable(CWnd* pDlg, int nID, BOOL bEnable) {
  if (CWnd* w = pDlg->GetDlgItem(nID)) w->EnableWindow(bEnable);
}

// CB_ERR is -1, so a missing control and an empty selection look the same to the callers.
int Selected(const CWnd* pDlg, int nID) {
  CWnd* w = pDlg->GetDlgItem(nID);
  return w ? static_cast<int>(w->SendMessage(CB_GETCURSEL)) : CB_ERR;
}

}  // namespace

const CFutOptTarget* CStrategySymbolDlg::Product() const {
  const int i = Selected(this, IDC_PRODUCT);
  return i >= 0 && i < static_cast<int>(m_products.size()) ? m_products[static_cast<size_t>(i)] : nullptr;
}

BOOL CStrategySymbolDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CFutOptTargetArray& chains = m_nDealKind == 1 ? StockMgr()->arrFutures : StockMgr()->arrOption;
  for (int i = 0; i < chains.GetCount(); ++i) {
    const CFutOptTarget* t = chains.GetAt(i);
    if (!t || t->GetMonthCount() == 0) continue;
    // Grows in step with the combo box, whose row number Product uses as an index here. The box
    // must therefore keep the order of insertion.
    m_products.push_back(t);
    Add(this, IDC_PRODUCT, t->m_strTargetID);
  }
  // The index's product first chosen: the strategies are built on it.
  int first = m_products.empty() ? -1 : 0;
  for (size_t i = 0; i < m_products.size(); ++i)
    if (m_products[i]->m_strTargetID == (m_nDealKind == 1 ? "TXF" : "TXO")) first = static_cast<int>(i);
  Select(this, IDC_PRODUCT, first);
  // The order of these rows has meaning: GetChosen takes row 1 as a put and anything else as a
  // call.
  Add(this, IDC_CALLPUT, TradeText(52709));
  Add(this, IDC_CALLPUT, TradeText(52710));
  Select(this, IDC_CALLPUT, 0);
  // OnOK reads row 1 of this list as 'S' and any other as 'B'.
  Add(this, IDC_SIDE, TradeText(52450));
  Add(this, IDC_SIDE, TradeText(52451));
  Select(this, IDC_SIDE, 0);
  // A future has no strike and no call or put; a retaken leg keeps its side.
  Enable(this, IDC_STRIKE, m_nDealKind != 1);
  Enable(this, IDC_CALLPUT, m_nDealKind != 1);
  Enable(this, IDC_SIDE, m_bAskSide);
  FillMonths();
  return TRUE;
}

void CStrategySymbolDlg::FillMonths() {
  Reset(this, IDC_MONTH);
  if (const CFutOptTarget* t = Product())
    for (const CStrikeMonth& m : t->m_months) {
      CString text;
      text.Format("%04d/%02d", m.m_nYear, m.m_nMonth);
      Add(this, IDC_MONTH, text);
    }
  Select(this, IDC_MONTH, Count(this, IDC_MONTH) > 0 ? 0 : -1);
  // Called directly because setting a selection by message sends no CBN_SELCHANGE, so
  // OnMonthChange would not run.
  FillStrikes();
}

void CStrategySymbolDlg::FillStrikes() {
  Reset(this, IDC_STRIKE);
  const CFutOptTarget* t = Product();
  const int m = Selected(this, IDC_MONTH);
  const COptSymbolList* list = t && m_nDealKind != 1 ? t->GetMonthList(m) : nullptr;
  if (!list) return;
  // Calls and puts share the strikes: one row a strike, the middle one chosen.
  for (int i = 0; i < list->GetCount(); ++i) {
    const CSymbolInfoFutOpt* c = list->GetOptSymbolInfo(i);
    // Only the calls add a row, so a strike listed with both appears once.
    if (c && c->bCall) Add(this, IDC_STRIKE, c->strStrike);
  }
  const int n = Count(this, IDC_STRIKE);
  // Five strikes select row 2 and four also select row 2; an empty list selects nothing.
  Select(this, IDC_STRIKE, n > 0 ? n / 2 : -1);
}

void CStrategySymbolDlg::OnProductChange() { FillMonths(); }
void CStrategySymbolDlg::OnMonthChange() { FillStrikes(); }

const CSymbolInfoFutOpt* CStrategySymbolDlg::GetChosen() const {
  // Once the dialog has closed there are no lists to read, so the choice saved by OnOK is
  // returned. StrategyGetSymbol relies on this after DoModal.
  if (!m_hWnd) return m_pChosen;
  const CFutOptTarget* t = Product();
  const int m = Selected(this, IDC_MONTH);
  if (!t || m < 0 || m >= t->GetMonthCount()) return nullptr;
  const CStrikeMonth& month = t->m_months[static_cast<size_t>(m)];
  if (m_nDealKind == 1) {
    for (int i = 0; i < t->GetFuturesCount(); ++i) {
      const CSymbolInfoFutOpt* f = t->GetFutures(i);
      // Matched by year and month, not by row, since GetFutures passes over months without
      // contracts and its index can differ from the list's.
      if (f && f->nYear == month.m_nYear && f->nMonth == month.m_nMonth) return f;
    }
    return nullptr;
  }
  CString strike;
  const int row = Selected(this, IDC_STRIKE);
  if (row >= 0) {
    const int len = static_cast<int>(SendDlgItemMessage(IDC_STRIKE, CB_GETLBTEXTLEN, static_cast<WPARAM>(row)));
    if (len > 0) {
      SendDlgItemMessage(IDC_STRIKE, CB_GETLBTEXT, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(strike.GetBuffer(len + 1)));
      strike.ReleaseBuffer();
    }
  }
  const COptSymbolList* list = t->GetMonthList(m);
  return list && !strike.IsEmpty() ? list->GetOptSymbolInfo(strike, Selected(this, IDC_CALLPUT) != 1) : nullptr;
}

void CStrategySymbolDlg::OnOK() {
  // Saved before the base class closes the dialog, while the lists can still be read.
  m_pChosen = GetChosen();
  if (!m_pChosen) return;  // nothing named yet: the dialog stays
  m_cSide = Selected(this, IDC_SIDE) == 1 ? 'S' : 'B';
  CDialog::OnOK();
}

// Returns 1 if a contract was chosen. Otherwise it returns 0 and leaves the outputs as they were;
// cSide is also left alone unless nFlag is 1.
int StrategyGetSymbol(int nDealKind, int nFlag, CWnd* pParent, CString& strID, CString& strName, char& cSide) {
  if (nDealKind != 1 && nDealKind != 2) return 0;
  CStrategySymbolDlg dlg(nDealKind, nFlag == 1, pParent);
  if (dlg.DoModal() != IDOK || !dlg.GetChosen()) return 0;
  strID = dlg.GetChosen()->strID;
  strName = dlg.GetChosen()->strName;
  if (nFlag == 1) cSide = dlg.GetSide();
  return 1;
}
