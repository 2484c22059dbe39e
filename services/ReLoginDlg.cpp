/*
 * Lets the user pick an account kind, a branch of that kind and an account with its password, then
 * hands them to the trade services and asks for a new login. The chosen kind decides which
 * branches are listed, and a branch item carries its index in the configuration, so OnOK reads the
 * record back by that index. SetConfig has to run before the dialog opens, since OnInitDialog
 * fills the branches from the configuration. m_bBusy links OnOK with OnCancel: a cancel during the
 * login call clears it, and OnOK then returns without a message.
 */
#include "ReLoginDlg.h"

#include <cstring>

#include "QuillProxy2.h"
#include "ResText.h"
#include "TradeDialogServices.h"
#include "UserProfile.h"

IMPLEMENT_DYNAMIC(ZEVReLoginDlg, CDialog)

BEGIN_MESSAGE_MAP(ZEVReLoginDlg, CDialog)
  ON_CBN_SELCHANGE(ZEVReLoginDlg::kIdKind, OnSelChangeKind)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ZEVReLoginDlg::ZEVReLoginDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

ZEVReLoginDlg::~ZEVReLoginDlg() {
  if (m_pConfig) m_pConfig->Release();
}

void ZEVReLoginDlg::SetConfig(int nIndex, ITSConfig* pConfig, LPCSTR lpszTSID) {
  // The new reference is taken before the old one is dropped, so passing the configuration already
  // held cannot release its last reference in between.
  if (pConfig) pConfig->AddRef();
  if (m_pConfig) m_pConfig->Release();
  m_pConfig = pConfig;
  m_nIndex = nIndex;
  m_strTSID = lpszTSID ? lpszTSID : "";
}

// "123" becomes "0000123" and null becomes seven zeros; an id of seven or more characters comes
// back unchanged.
CString ZEVReLoginDlg::PadAccountId(LPCSTR lpszId) {
  CString id = lpszId ? lpszId : "";
  while (id.GetLength() < kIdLength) id = "0" + id;
  return id;
}

BOOL ZEVReLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cbKind.Attach(GetDlgItem(kIdKind)->GetSafeHwnd());
  m_cbBranch.Attach(GetDlgItem(kIdBranch)->GetSafeHwnd());
  m_edAccount.Attach(GetDlgItem(kIdAccount)->GetSafeHwnd());
  m_edPassword.Attach(GetDlgItem(kIdPassword)->GetSafeHwnd());
  // The kinds come first, because FillBranches takes its market from the kind selected here.
  FillKinds();
  FillBranches();
  return TRUE;
}

void ZEVReLoginDlg::OnDestroy() {
  m_edPassword.SetWindowText("");
  // The controls belong to the dialog, so the wrappers let go of their handles before the windows
  // are destroyed.
  for (CWnd* w : {static_cast<CWnd*>(&m_cbKind), static_cast<CWnd*>(&m_cbBranch), static_cast<CWnd*>(&m_edAccount),
                  static_cast<CWnd*>(&m_edPassword)})
    if (w->GetSafeHwnd()) w->Detach();
  CDialog::OnDestroy();
}

void ZEVReLoginDlg::FillKinds() {
  const TradeDialogServices& s = GetTradeDialogServices();
  const int method = s.tradeMethod ? s.tradeMethod() : 0;
  m_cbKind.ResetContent();
  // Item 0 stays selected when the current method is neither 2 nor 4.
  int selected = 0;
  const struct {
    UINT text;
    int kind;
  } kinds[] = {{37497, 2}, {37498, 4}};
  for (const auto& k : kinds) {
    const int i = m_cbKind.AddString(LoadText(k.text));
    m_cbKind.SetItemData(i, k.kind);
    if (k.kind == method) selected = i;
  }
  m_cbKind.SetCurSel(selected);
}

int ZEVReLoginDlg::SelectedKind() const {
  const int i = m_cbKind.GetCurSel();
  return i < 0 ? 0 : static_cast<int>(m_cbKind.GetItemData(i));
}

void ZEVReLoginDlg::FillBranches() {
  m_cbBranch.ResetContent();
  const int kind = SelectedKind();
  // Kind 2 lists the branches of market 'S' and kind 4 those of 'F'; without a kind the 0 keeps
  // the loop below from running.
  const char market = kind == 2 ? 'S' : kind == 4 ? 'F' : 0;
  const int count = m_pConfig ? m_pConfig->GetBranchCount() : 0;
  for (int i = 0; market && i < count; ++i) {
    QUILLP_BRANCH_INFO rec{};
    if (!m_pConfig->GetBranch(i, &rec) || !rec.id[0] || rec.cMarket != market) continue;
    CString text;
    // strnlen stops at the field's size, so a text that fills its field without a terminator is
    // still read within it.
    const CString name(rec.name, static_cast<int>(strnlen(rec.name, sizeof(rec.name))));
    const CString code(rec.id, static_cast<int>(strnlen(rec.id, sizeof(rec.id))));
    text.Format("%s-%s", (LPCSTR)name, (LPCSTR)code);
    const int item = m_cbBranch.AddString(text);
    // Skipped records make the list shorter than the configuration, so the configuration's own
    // index is kept: if record 0 is of another market, the item made from record 1 carries 1.
    m_cbBranch.SetItemData(item, i);
  }
  m_cbBranch.SetCurSel(0);
}

void ZEVReLoginDlg::OnSelChangeKind() { FillBranches(); }

void ZEVReLoginDlg::OnOK() {
  const TradeDialogServices& s = GetTradeDialogServices();
  m_bBusy = TRUE;
  CString id, password;
  m_edAccount.GetWindowText(id);
  m_edPassword.GetWindowText(password);
  id.Trim();
  password.Trim();
  if (id.IsEmpty()) {
    TradeDlgMessageId(this, 59394, MB_OK);
    m_edAccount.SetFocus();
    return;
  }
  if (password.IsEmpty()) {
    TradeDlgMessageId(this, 59388, MB_OK);
    m_edPassword.SetFocus();
    return;
  }
  id = PadAccountId(id);
  m_edAccount.SetWindowText(id);
  const int item = m_cbBranch.GetCurSel();
  QUILLP_BRANCH_INFO rec{};
  if (item < 0 || !m_pConfig || !m_pConfig->GetBranch(static_cast<int>(m_cbBranch.GetItemData(item)), &rec)) {
    WipeText(password);
    TradeDlgMessageId(this, 37092, MB_OK);
    return;
  }
  const CString branch(rec.id, static_cast<int>(strnlen(rec.id, sizeof(rec.id))));
  if (s.hasCurrentUserAccount && s.hasCurrentUserAccount(m_strTSID, branch + "-" + id)) {
    WipeText(password);
    TradeDlgMessageId(this, 37050, MB_OK);
    return;
  }
  const int kind = SelectedKind() == 2 ? 2 : 4;
  // The choice is stored before the login call, which is given only the service id, this dialog
  // and a text for the error.
  if (s.storeReLogin) s.storeReLogin(branch, kind, id, password);
  WipeText(password);
  CString error;
  if (s.reLogin && s.reLogin(m_strTSID, this, error)) {
    EndDialog(IDOK);
    return;
  }
  if (!m_bBusy) return;  // cancelled while waiting: the dialog is ending
  TradeDlgMessage(this, error, MB_OK);
}

void ZEVReLoginDlg::OnCancel() {
  if (m_bBusy) {
    const TradeDialogServices& s = GetTradeDialogServices();
    if (s.abortRequest) s.abortRequest();
    m_bBusy = FALSE;
  }
  EndDialog(IDCANCEL);
}
