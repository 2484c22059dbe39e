#include "AlertListView.h"

#include "AlertSourceDlg.h"
#include "ModalGuard.h"
#include "TickChild.h"
#include "ZEVModeData.h"
#include "ZEVPaneWnd.h"

CAlertListView::~CAlertListView() = default;

BOOL CAlertListView::Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int) {
  if (!m_grid.CreateView(pParent)) return FALSE;
  if (pClient && pTitle) m_grid.MoveView(*pClient, *pTitle);
  return TRUE;
}

void CAlertListView::DestroyView() { m_grid.DestroyView(); }

void CAlertListView::Setup(CListID*, ZEVModeData* pSettings) {
  if (m_grid.m_hWnd) m_grid.ApplySettings(pSettings ? pSettings : GetAlertSettings());
}

void CAlertListView::ApplyFonts() {
  m_grid.OnColorSchemeChange();
  m_grid.BuildColumns();
}

void CAlertListView::RefreshLayout(int) { m_grid.BuildColumns(); }

void CAlertListView::OnDataReset(const RECT*, const RECT*) {
  if (m_grid.m_hWnd) m_grid.ApplySettings(GetAlertSettings());
}

void CAlertListView::Move(const RECT* pClient, const RECT* pTitle, int) {
  if (pClient && pTitle) m_grid.MoveView(*pClient, *pTitle);
}

void CAlertListView::DrawTitle(CDC* pDC, const RECT* pTitle, CFont*) {
  if (pTitle) m_grid.DrawTitleRow(pDC, *pTitle);
}

int CAlertListView::SetPaused(int nPaused) {
  const int old = m_nPaused;
  m_nPaused = nPaused;
  if (nPaused) m_grid.DisableNotify();
  else {
    m_grid.EnableNotify();
    if (old) m_grid.FlushNotify();
  }
  return old;
}

int CAlertListView::GetSelectedSymbols(CString* pSymbols) { return m_grid.JoinTabSymbols(pSymbols); }

int CAlertListView::OnDataNotify(int nKind, const void*) {
  m_grid.OnQuoteNotify(nKind);
  return 0;
}

BOOL CAlertListView::OnPaneCommand(WPARAM wParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == CAlertGrid::kTabId && code == CZephTabCtrl::TCN_ZEPH_SELCHANGE) {
    m_grid.OnTabChanged();
    return TRUE;
  }
  return code == BN_CLICKED && m_grid.OnTitleCommand(id);
}

ZEVModeData* CAlertListView::GetAlertSettings() { return m_pPane ? m_pPane->GetTSModeData() : nullptr; }
int CAlertListView::GetColumnFieldID(int nColumn) { return m_pPane ? m_pPane->GetColumnFieldID(nColumn) : CAlertGrid::kNone; }
int CAlertListView::GetColumnKind(int nColumn) { return m_pPane ? m_pPane->GetColumnKind(nColumn) : CAlertGrid::kNone; }

CString CAlertListView::GetColumnCaption(int nFieldID) {
  CString s;
  ZEVModeData* p = GetAlertSettings();
  // The name column's caption follows the name shown.
  static const int kNameCaptions[] = {1, 12, 13, 14, 15};
  const int n = p ? p->GetNameField() : 0;
  ZEVPaneWnd::LoadColumnTitle(nFieldID == 1 && n >= 0 && n <= 4 ? kNameCaptions[n] : nFieldID, &s);
  return s;
}

void CAlertListView::GetTitleRect(RECT* pOut) {
  if (!pOut || !m_pPane || !m_pPane->m_hWnd) return;
  CRect client;
  m_pPane->GetClientRect(&client);
  m_pPane->GetTitleRect(pOut, &client);
}

void CAlertListView::RelayoutView() {
  if (m_pPane) m_pPane->RecalcLayout();
}
void CAlertListView::SetTextSetting(const CString& strSymbol) {
  if (m_pPane) m_pPane->SetTextSetting(strSymbol);
}
void CAlertListView::LinkSymbol(const CString& strSymbol) {
  if (!m_pPane) return;
  m_pPane->SyncSymbol(strSymbol);
  m_pPane->SendSymbolLink(strSymbol, nullptr, "");
}
void CAlertListView::ShowTitleBar() {
  if (m_pPane) m_pPane->ShowTitleBar();
}
void CAlertListView::ShowAlertRowMenu(int x, int y, int nType, int nSubType, const CString& strSymbol) {
  if (m_pPane) m_pPane->ShowSymbolTypeMenu(x, y, nType, nSubType, &strSymbol);
}
void CAlertListView::ShowPaneMenu(int x, int y) {
  if (m_pPane) m_pPane->ShowPaneMenu(x, y);
}
void CAlertListView::SetSettingsModified() {
  if (m_pPane) m_pPane->SetDocModified(2, 1, 0);
}
void CAlertListView::OnSourcesChosen() {
  if (m_pPane) m_pPane->Reload();
}

CWnd* CAlertListView::GetAlertMarkBar() {
  const auto& fn = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fn && m_pPane ? fn(m_pPane) : nullptr;
  return pBar && pBar->GetSafeHwnd() ? pBar : nullptr;
}

void CAlertListView::OpenSourceChooser() {
  ZEVModeData* p = GetAlertSettings();
  if (!p || !m_pPane) return;
  CModalGuard guard(m_pPane);
  if (!guard) return;
  CAlertSourceDlg dlg(CAlertSourceDlg::BuildItems(p->GetTriggerSource()), m_pPane);
  if (dlg.DoModal() != IDOK) return;
  p->SetTriggerSource(CAlertSourceDlg::CheckedIds(dlg.GetItems()));
  SetSettingsModified();
  OnSourcesChosen();
}
