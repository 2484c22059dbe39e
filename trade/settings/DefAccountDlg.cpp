#include "DefAccountDlg.h"

#include "AccountMgr.h"
#include "DealMgr.h"
#include "MultiAccSetDlg.h"
#include "TradeSettingDlg.h"
#include "UserIDStore.h"
#include "ZephtRecItem.h"
#include "TextArgs.h"
#include "ZephtRecItemActions.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"
#include "zephCommon.h"

namespace {

enum : int { IDC_ANCHOR = 1101, COL_DEFAULT = 2, ID_ROW_REMOVE = 6902 };

// Account kinds 1-3: name, list letter, the messages for two defaults and for none.
struct Kind {
  int nKind;
  UINT nName;
  const char* letter;
  UINT nTwo, nNone;
};
const Kind kKinds[3] = {{1, 47808, "S", 47810, 47812}, {2, 47809, "F", 47811, 47813}, {3, 47814, "H", 47815, 47816}};
const UINT kRemoveText = 47807;

// The columns: user id, display text, default, kind, account, action.
const ZephtReportColDef kColumns[] = {
    {RUNTIME_CLASS(CZephtReportCol), 0, 47817, 96, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 47818, 130, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 47819, 38, -1, 0, 5, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 3, 47804, 76, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 4, 47805, 130, -1, 0, 4, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 5, 47806, 38, -1, 0, 5, 0, 1, 0},
};

CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

CString Fixed(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }

int KindIndex(int nKind) { return nKind >= 1 && nKind <= 3 ? nKind - 1 : -1; }

}  // namespace

void CMultiAccountRecord::CreateItems() {
  AddItem(new CXTPReportRecordItemText(strUID));
  AddItem(new CXTPReportRecordItemText(strDisplay));
  auto* check = new CZephtBaseRecItemText("");
  check->HasCheckbox(TRUE);
  check->SetChecked(nDefault == 1);
  check->SetEditable(TRUE);
  AddItem(check);
  AddItem(new CXTPReportRecordItemText(strKind));
  AddItem(new CXTPReportRecordItemText(strAccount));
  if (nDeletable) {
    AddItem(new CZephtRecItemActions({CTextArgs(ID_ROW_REMOVE, Text(kRemoveText))}));
  }
}

BEGIN_MESSAGE_MAP(CDefAccountDlg, CDialog)
  ON_WM_CREATE()
  ON_NOTIFY(ZEPHT_RECITEM_NM_ACTION, IDC_GRID, OnRowAction)
  ON_BN_CLICKED(IDC_ANCHOR, OnMultiAccount)
END_MESSAGE_MAP()

void CDefAccountDlg::OnMultiAccount() {
  CMultiAccSetDlg dlg(this, m_pAccountMgr);
  if (zephDoModal(&dlg) != IDOK || !m_pAccountMgr) return;
  m_pAccountMgr->Save("");
  Fill();
}

CDefAccountDlg::CDefAccountDlg(CWnd* pOwner, CAccountMgr* pAccountMgr) : CDialog(IDD, pOwner), m_pAccountMgr(pAccountMgr) {}

CDefAccountDlg::~CDefAccountDlg() {
  if (m_grid.GetSafeHwnd()) m_grid.ResetContent();
}

int CDefAccountDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  return m_grid.CreateCtrl(this, IDC_GRID, CRect(0, 0, 0, 0)) ? 0 : -1;
}

BOOL CDefAccountDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client, anchor, ok;
  GetClientRect(&client);
  if (CWnd* a = GetDlgItem(IDC_ANCHOR)) {
    a->GetWindowRect(&anchor);
    ScreenToClient(&anchor);
  }
  if (CWnd* o = GetDlgItem(IDOK)) {
    o->GetWindowRect(&ok);
    ScreenToClient(&ok);
  }
  m_grid.MoveWindow(10, anchor.bottom + 5, client.Width() - 21, ok.top - 5 - (anchor.bottom + 5));
  BuildZephtReportColumns(&m_grid, kColumns, static_cast<int>(std::size(kColumns)));
  Fill();
  return TRUE;
}

void CDefAccountDlg::Fill() {
  for (BOOL& seen : m_bSeen) seen = FALSE;
  m_grid.GetRecords()->RemoveAll();
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), CDealMgr::GetActServiceTSID());
  if (!store || !m_pAccountMgr) {
    m_grid.Populate();
    return;
  }
  const CString mainUID = store->GetMainUID();
  CString defaults[3];
  for (int k = 0; k < 3; ++k) {
    defaults[k] = m_pAccountMgr->GetDefAccount(kKinds[k].letter);
    if (!defaults[k].IsEmpty()) continue;
    // No default yet: the main user id's first account of the kind.
    if (CUserIDEntry* main = store->FindEntry(mainUID))
      for (int a = 0; a < main->GetAccountCount() && defaults[k].IsEmpty(); ++a)
        if (main->GetAccount(a)->nKind == kKinds[k].nKind) defaults[k] = Fixed(main->GetAccount(a)->id, 32);
  }
  for (int u = 0; u < m_pAccountMgr->GetCount(); ++u) {
    const CString uid = m_pAccountMgr->GetAt(u)->GetID();
    CUserIDEntry* entry = store->FindEntry(uid);
    if (!entry) continue;
    for (int a = 0; a < entry->GetAccountCount(); ++a) {
      const QUILLP_ACCINFO* acc = entry->GetAccount(a);
      auto* rec = new CMultiAccountRecord;
      const int k = KindIndex(acc->nKind);
      rec->strAccount = Fixed(acc->id, sizeof acc->id);
      if (a == 0) {
        rec->strUID = uid;
        const CString display = Fixed(acc->displayUserId, sizeof acc->displayUserId);
        const int dash = display.Find('-');
        rec->strDisplay = dash >= 0 ? display.Mid(dash + 1) : CString();
        rec->nDeletable = uid != mainUID ? 1 : 0;
      }
      if (k >= 0) {
        m_bSeen[k] = TRUE;
        rec->strKind = Text(kKinds[k].nName);
        rec->nDefault = rec->strAccount == defaults[k] ? 1 : 0;
      }
      rec->CreateItems();
      m_grid.AddRecord(rec);
    }
  }
  m_grid.Populate();
}

void CDefAccountDlg::RemoveRowUID(int nRow) {
  CXTPReportRecords* records = m_grid.GetRecords();
  auto* first = dynamic_cast<CMultiData*>(records->GetAt(nRow));
  if (!first || first->strUID.IsEmpty()) return;
  m_arrRemoved.Add(first->strUID);
  // The row and the rest of that user id's accounts.
  records->RemoveAt(nRow);
  while (auto* next = dynamic_cast<CMultiData*>(records->GetAt(nRow))) {
    if (!next->strUID.IsEmpty()) break;
    records->RemoveAt(nRow);
  }
  m_grid.Populate();
}

void CDefAccountDlg::OnRowAction(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNMHDR);
  if (nm && nm->pRow && nm->pt.x == ID_ROW_REMOVE) {
    auto* rec = dynamic_cast<CMultiData*>(nm->pRow->GetRecord());
    if (rec && rec->nDeletable) RemoveRowUID(m_grid.GetRecords()->IndexOf(rec));
  }
  if (pResult) *pResult = 1;
}

void CDefAccountDlg::OnOK() {
  CString chosen[3];
  CXTPReportRecords* records = m_grid.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CMultiData*>(records->GetAt(i));
    CXTPReportRecordItem* check = rec ? rec->GetItem(COL_DEFAULT) : nullptr;
    if (!check || !check->IsChecked()) continue;
    for (int k = 0; k < 3; ++k) {
      if (rec->strKind != Text(kKinds[k].nName)) continue;
      if (!chosen[k].IsEmpty()) {
        ShowTradeSettingMessage(this, kKinds[k].nTwo);
        return;
      }
      chosen[k] = rec->strAccount;
    }
  }
  for (int k = 0; k < 3; ++k)
    if (m_bSeen[k] && chosen[k].IsEmpty()) {
      ShowTradeSettingMessage(this, kKinds[k].nNone);
      return;
    }
  if (m_pAccountMgr) {
    for (INT_PTR i = 0; i < m_arrRemoved.GetSize(); ++i) m_pAccountMgr->RemoveUID(m_arrRemoved[i]);
    m_arrRemoved.RemoveAll();
    for (int k = 0; k < 3; ++k) m_pAccountMgr->SetDefAccount(kKinds[k].letter, chosen[k]);
    m_pAccountMgr->Save("");
  }
  CDialog::OnOK();
}

void OpenDefAccountDlg(CWnd* pOwner, CAccountMgr* pAccountMgr) {
  if (!pAccountMgr) return;
  CDefAccountDlg dlg(pOwner, pAccountMgr);
  zephDoModal(&dlg);
}
