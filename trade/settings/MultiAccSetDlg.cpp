#include "MultiAccSetDlg.h"

#include <afxdlgs.h>
#include <mbstring.h>

#include "AccountMgr.h"
#include "DealMgr.h"
#include "TradeSettingDlg.h"
#include "UserIDStore.h"
#include "ZephtRecItem.h"
#include "TextArgs.h"
#include "ZephtRecItemActions.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"
#include "zephCommon.h"

namespace {

enum : int {
  IDC_ADD = 1101,
  IDC_DELETE = 1102,
  IDC_UID = 1121,
  IDC_PASSWORD = 1122,
  IDC_PLACE = 665,
  IDC_KEY_ID = 1121,
  IDC_KEY_PATH = 1122,
  IDC_KEY_PW = 1123,
  IDC_BROWSE = 1101,
  IDC_METHOD0 = 1161,
  COL_CHECK = 0,
  ID_ROW_KEY = 6902,
};
const UINT kNoUID = 59394, kNoPassword = 59388, kNoneChecked = 47714, kKeyText = 47713;

const ZephtReportColDef kColumns[] = {
    {RUNTIME_CLASS(CZephtReportCol), 0, 60998, 36, -1, 0, 4, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 47710, 110, -1, 0, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 2, 47711, 110, -1, 0, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 3, 60998, 38, -1, 0, 5, 0, 1, 0},
};

CMultiAccSetDlg::FurtherLogin& Further() {
  static CMultiAccSetDlg::FurtherLogin fn;
  return fn;
}

BOOL SameUID(LPCSTR a, LPCSTR b) {
  return _mbsicmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b)) == 0;
}

}  // namespace

// ---- the key settings

BEGIN_MESSAGE_MAP(CUIDKeyDlg, CDialog)
  ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

BOOL CUIDKeyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_KEY_ID, m_strID);
  CString path = m_strKeyPath;
  if (path.IsEmpty()) {
    char dir[MAX_PATH] = {0};
    ::GetCurrentDirectoryA(MAX_PATH, dir);
    path = dir;
  }
  SetDlgItemText(IDC_KEY_PATH, path);
  SetDlgItemText(IDC_KEY_PW, m_strPassword);
  CheckRadioButton(IDC_METHOD0, IDC_METHOD0 + 2, IDC_METHOD0 + (m_nMethod == 1 || m_nMethod == 2 ? m_nMethod : 0));
  return TRUE;
}

void CUIDKeyDlg::OnBrowse() {
  CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY, NULL, this);
  if (dlg.DoModal() == IDOK) SetDlgItemText(IDC_KEY_PATH, dlg.GetPathName());
}

void CUIDKeyDlg::OnOK() {
  GetDlgItemText(IDC_KEY_ID, m_strID);
  GetDlgItemText(IDC_KEY_PATH, m_strKeyPath);
  GetDlgItemText(IDC_KEY_PW, m_strPassword);
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(IDC_METHOD0 + i) == BST_CHECKED) {
      m_nMethod = i;
      break;
    }
  CDialog::OnOK();
}

// ---- the rows

CMultiAccSetRec::CMultiAccSetRec(LPCSTR lpszUID, LPCSTR lpszName, BOOL bDeletable)
    : m_strUID(lpszUID), m_bDeletable(bDeletable) {
  auto* check = new CZephtBaseRecItemText("");
  check->HasCheckbox(TRUE);
  check->SetEditable(bDeletable);
  AddItem(check);
  AddItem(new CXTPReportRecordItemText(lpszUID));
  AddItem(new CXTPReportRecordItemText(lpszName));
  CString key;
  key.LoadString(kKeyText);
  AddItem(new CZephtRecItemActions({CTextArgs(ID_ROW_KEY, key)}));
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CMultiAccSetDlg, CDialog)
  ON_BN_CLICKED(IDC_ADD, OnAdd)
  ON_BN_CLICKED(IDC_DELETE, OnDelete)
  ON_NOTIFY(ZEPHT_RECITEM_NM_ACTION, IDC_GRID, OnRowAction)
END_MESSAGE_MAP()

void CMultiAccSetDlg::SetFurtherLogin(FurtherLogin fn) { Further() = std::move(fn); }

CMultiAccSetDlg::~CMultiAccSetDlg() {
  if (m_grid.GetSafeHwnd()) m_grid.ResetContent();
}

BOOL CMultiAccSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pAccountMgr || !m_grid.CreateCtrl(this, IDC_GRID, CRect(0, 0, 0, 0))) return TRUE;
  CRect place, ok;
  if (CWnd* p = GetDlgItem(IDC_PLACE)) {
    p->GetWindowRect(&place);
    ScreenToClient(&place);
    p->ShowWindow(SW_HIDE);
  }
  if (CWnd* o = GetDlgItem(IDOK)) {
    o->GetWindowRect(&ok);
    ScreenToClient(&ok);
  }
  m_grid.MoveWindow(place.left, place.top, place.Width(), ok.top - 6 - place.top);
  // Without a further login there is nothing to add with.
  if (CWnd* add = GetDlgItem(IDC_ADD)) add->EnableWindow(Further() != nullptr);
  BuildZephtReportColumns(&m_grid, kColumns, static_cast<int>(std::size(kColumns)));
  Fill();
  return TRUE;
}

void CMultiAccSetDlg::Fill() {
  m_grid.GetRecords()->RemoveAll();
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), CDealMgr::GetActServiceTSID());
  const CString mainUID = store ? store->GetMainUID() : CString();
  BOOL anyDeletable = FALSE;
  for (int i = 0; i < m_pAccountMgr->GetCount(); ++i) {
    const CString uid = m_pAccountMgr->GetAt(i)->GetID();
    CString name;
    if (CUserIDEntry* entry = store ? store->FindEntry(uid) : nullptr)
      if (entry->GetAccountCount() > 0) {
        const CString display(entry->GetAccount(0)->displayUserId);
        const int dash = display.Find('-');
        if (dash >= 0) name = display.Mid(dash + 1).Trim();
      }
    const BOOL deletable = !SameUID(uid, mainUID);
    anyDeletable = anyDeletable || deletable;
    m_grid.AddRecord(new CMultiAccSetRec(uid, name, deletable));
  }
  if (CWnd* del = GetDlgItem(IDC_DELETE)) del->EnableWindow(anyDeletable);
  m_grid.Populate();
  m_grid.AutoFitColumns(TRUE, ZephtAutoFitCol{1, 60});
}

void CMultiAccSetDlg::OnAdd() {
  CString uid, password;
  GetDlgItemText(IDC_UID, uid);
  GetDlgItemText(IDC_PASSWORD, password);
  uid.Trim();
  password.Trim();
  if (uid.IsEmpty()) {
    ShowTradeSettingMessage(this, kNoUID);
    GetDlgItem(IDC_UID)->SetFocus();
    return;
  }
  if (password.IsEmpty()) {
    ShowTradeSettingMessage(this, kNoPassword);
    GetDlgItem(IDC_PASSWORD)->SetFocus();
    return;
  }
  CString error;
  const BOOL in = Further() && Further()(CDealMgr::GetActServiceTSID(), uid, password, this, error);
  // The password goes no further than the login.
  SetDlgItemText(IDC_PASSWORD, "");
  password.Empty();
  if (!in) {
    zephShowMessageStr(GetSafeHwnd(), error, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_pAccountMgr->FindOrAddUID(uid);
  Fill();
}

void CMultiAccSetDlg::OnDelete() {
  BOOL any = FALSE;
  CXTPReportRecords* records = m_grid.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CMultiAccSetRec*>(records->GetAt(i));
    CXTPReportRecordItem* check = rec ? rec->GetItem(COL_CHECK) : nullptr;
    if (!check || !check->IsChecked() || !rec->m_bDeletable) continue;
    m_pAccountMgr->RemoveUID(rec->m_strUID);
    any = TRUE;
  }
  if (!any) ShowTradeSettingMessage(this, kNoneChecked);
  Fill();
}

INT_PTR CMultiAccSetDlg::RunKeyDlg(CUIDKeyDlg& dlg) { return zephDoModal(&dlg); }

void CMultiAccSetDlg::EditKey(int nRow) {
  auto* rec = dynamic_cast<CMultiAccSetRec*>(m_grid.GetRecords()->GetAt(nRow));
  CUIDRecord* uid = m_pAccountMgr ? m_pAccountMgr->GetAt(nRow) : nullptr;
  if (!rec || !uid) return;
  CUIDKeyInfo& key = uid->GetKeyInfo();
  CUIDKeyDlg dlg(this);
  dlg.m_strID = rec->m_strUID;
  dlg.m_strKeyPath = key.KeyPath;
  dlg.m_strPassword = key.CaPW;
  dlg.m_nMethod = key.CaMethod;
  if (RunKeyDlg(dlg) != IDOK) return;
  key.ID = rec->m_strUID;
  key.KeyPath = dlg.m_strKeyPath;
  key.CaPW = dlg.m_strPassword;
  key.CaMethod = dlg.m_nMethod;
}

void CMultiAccSetDlg::OnRowAction(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNMHDR);
  if (nm && nm->pRow && nm->pt.x == ID_ROW_KEY) EditKey(m_grid.GetRecords()->IndexOf(nm->pRow->GetRecord()));
  if (pResult) *pResult = 1;
}
