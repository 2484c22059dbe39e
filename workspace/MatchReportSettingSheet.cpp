#include "MatchReportSettingSheet.h"

#include <OrloProxy.h>

#include <cstring>

#include "LoginChannel.h"
#include "MatchReportPaneWnd.h"
#include "SettingsFontControls.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "ZephLog.h"

namespace {

constexpr const char* kGuid = "019A0778-1123-44b5-9F83-D36B924ABEBE";
constexpr int kUnderlineMargin = 7;
constexpr UINT kBmpButtons = 55;
enum : int {
  kAdd = 1101,
  kDelete = 1102,
  kAccountEdit = 1121,
  kSecondEdit = 1122,
  kFrame1 = 1141,
  kFrame2 = 1142,
  kTypeList = 1161,
  kTypeStrip = 1162,
  kShowTitle = 1181,
  kDisType1 = 1182,
  kDisType2 = 1183,
  kAccounts = 1202,
  kSpeed = 1242,
  kFontSize = 1243,
  kTextFace = 1244,
  kDigitFace = 1245,
};
constexpr UINT kIdsSpeed[3] = {44002, 44003, 44004};

CZephLog& Log() {
  static CZephLog log;
  return log;
}

void ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  if (fn) fn(pOwner, nID, MB_OK | MB_ICONINFORMATION);
}

void Put(char* dst, size_t size, const CString& text) {
  std::memset(dst, 0, size);
  std::strncpy(dst, text, size - 1);
}

// Through a volatile pointer, so that the clearing is not dropped as a dead store.
void Wipe(void* p, size_t n) {
  volatile char* v = static_cast<volatile char*>(p);
  while (n--) *v++ = 0;
}

// The order-routing login's item (first) and branch; FALSE without that login.
BOOL RoutingLogin(CString& strItem, CString& strBranch) {
  const auto& fn = CLoginChPanel::Hooks().loginInfo;
  return fn && fn(strItem, strBranch) && !strItem.IsEmpty();
}

}  // namespace

// ---- the sheet

CMatchReportSettingSheet::CMatchReportSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, CMatchReportModeData::kPaneKind) {
  AddPage(&m_display);
  AddPage(&m_accounts);
}

BOOL CMatchReportSettingSheet::OnInitDialog() {
  const BOOL bResult = CModeSettingSheet::OnInitDialog();
  static const char* const kCaptions[] = {"(&G)", "(&I)"};
  static const int kPages[] = {0, 1};
  AddPageMnemonics(1115, kCaptions, kPages, 2);
  return bResult;
}

void CMatchReportSettingSheet::RestoreDefault() { RestoreDefaultOf(CMatchReportModeData::kPaneKind, m_data); }

BOOL CMatchReportSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CMatchReportModeData::kPaneKind, m_data); }

// ---- the display page

BEGIN_MESSAGE_MAP(CMatchReportDisplayPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(kTypeList, OnTypeClicked)
  ON_BN_CLICKED(kTypeStrip, OnTypeClicked)
END_MESSAGE_MAP()

CMatchReportModeData* CMatchReportDisplayPage::Copy() const {
  auto* pSheet = dynamic_cast<CMatchReportSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CMatchReportDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_cbSpeed.SubclassDlgItem(kSpeed, this);
  m_cbSize.SubclassDlgItem(kFontSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  for (int id : {kFrame1, kFrame2})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CMatchReportDisplayPage::OnTypeClicked() {
  const BOOL bStrip = IsDlgButtonChecked(kTypeStrip);
  CheckDlgButton(kTypeList, !bStrip);
  m_cbSpeed.EnableWindow(bStrip);
}

void CMatchReportDisplayPage::LoadFromModeData() {
  CMatchReportModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  if (pCopy->GetShowType() == 0 || pCopy->GetShowType() == 1) {
    CheckDlgButton(kTypeList, pCopy->GetShowType() == 0);
    CheckDlgButton(kTypeStrip, pCopy->GetShowType() == 1);
    m_cbSpeed.EnableWindow(pCopy->GetShowType() == 1);
  }
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  m_cbSize.FillSizes();
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  m_cbSpeed.ResetContent();
  for (UINT id : kIdsSpeed) {
    CString text;
    text.LoadString(id);
    m_cbSpeed.AddString(text);
  }
  m_cbSpeed.SetCurSel(pCopy->GetSpeed() == 1 ? 0 : pCopy->GetSpeed() == 2 ? 1 : 2);
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  CheckDlgButton(kDisType1, 0);
  CheckDlgButton(kDisType2, 0);
  for (UINT t : pCopy->GetDisTypeList()) {
    if (t == 1) CheckDlgButton(kDisType1, 1);
    if (t == 2) CheckDlgButton(kDisType2, 1);
  }
}

BOOL CMatchReportDisplayPage::SaveToModeData() {
  CMatchReportModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return TRUE;
  pCopy->SetShowType(!IsDlgButtonChecked(kTypeList) && IsDlgButtonChecked(kTypeStrip) ? 1 : 0);
  const int sel = m_cbSpeed.GetCurSel();
  pCopy->SetSpeed(sel == 0 ? 1 : sel == 1 ? 2 : 3);
  pCopy->SetFontSize(m_cbSize.GetSelectedSize());
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  CUIntArray types;
  if (IsDlgButtonChecked(kDisType1)) types.Add(1);
  if (IsDlgButtonChecked(kDisType2)) types.Add(2);
  pCopy->SetDisTypes(&types);
  return TRUE;
}

void CMatchReportDisplayPage::OnPaint() {
  CPaintDC dc(this);
  for (int id : {kFrame1, kFrame2}) CTradeUtil::DrawDlgItemUnderline(&dc, this, id, kUnderlineMargin);
}

// ---- the account page

BEGIN_MESSAGE_MAP(CMatchReportAccountPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kDelete, OnDelete)
  ON_NOTIFY(NM_CLICK, kAccounts, OnListClick)
  ON_NOTIFY(LVN_ITEMCHANGED, kAccounts, OnListClick)
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
END_MESSAGE_MAP()

CMatchReportAccountPage::~CMatchReportAccountPage() {
  if (m_bPending && m_hRequest && CLoginChPanel::Hooks().release) CLoginChPanel::Hooks().release(m_hRequest);
}

void CMatchReportAccountPage::OnDestroy() {
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  if (m_bPending) EndRequest();
  CModePropertyPage::OnDestroy();
}

void CMatchReportAccountPage::Message(UINT nID) { ShowMessage(this, nID); }

BOOL CMatchReportAccountPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // The verification's answer comes through the stock manager's notices.
  if (g_pStockMgr && !m_bRegistered) m_bRegistered = g_pStockMgr->AddNotifyWnd(m_hWnd);
  m_list.SubclassDlgItem(kAccounts, this);
  if (CWnd* p = GetDlgItem(kFrame1)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  m_btnAdd.SubclassDlgItem(kAdd, this);
  m_btnDelete.SubclassDlgItem(kDelete, this);
  m_btnAdd.SetBitmap(kBmpButtons, 16, 16, 5, RGB(192, 192, 192));
  m_btnDelete.SetBitmap(kBmpButtons, 16, 16, 7, RGB(192, 192, 192));
  m_btnAdd.SetStyle(16);
  m_btnDelete.SetStyle(16);
  SendDlgItemMessage(kAccountEdit, EM_LIMITTEXT, 7);
  SendDlgItemMessage(kSecondEdit, EM_LIMITTEXT, 10);
  return FALSE;
}

BOOL CMatchReportAccountPage::NormalizeAccount(CString& strAccount) {
  if (strAccount.IsEmpty()) return FALSE;
  for (int i = 0; i < strAccount.GetLength(); i++)
    if (strAccount[i] < '0' || strAccount[i] > '9') return FALSE;
  const int n = atoi(strAccount);
  if (n == 0) return FALSE;
  strAccount.Format("%.7d", n);
  return TRUE;
}

void CMatchReportAccountPage::LoadFromModeData() {
  auto* pSheet = dynamic_cast<CMatchReportSettingSheet*>(GetParentSheet());
  if (!pSheet || !m_list.m_hWnd) return;
  m_list.DeleteAllItems();
  while (m_list.DeleteColumn(0)) {
  }
  m_list.InsertColumn(0, "", LVCFMT_LEFT, 120);
  const auto& isMatch = GetMatchReportPaneHooks().fnIsMatchAccount;
  CString item, branch;
  // Without the order-routing login no list is shown: whose it is cannot be told.
  if (RoutingLogin(item, branch)) {
    CStringArray accounts;
    if (pSheet->GetData().GetAccounts(&accounts, item)) {
      for (INT_PTR i = 0; i < accounts.GetSize() && i < CMatchReportModeData::kMaxAccounts; i++)
        if (!accounts[i].IsEmpty() && isMatch && isMatch(accounts[i]))
          m_list.InsertItem(m_list.GetItemCount(), accounts[i]);
    } else {
      Log()(8).Write("CMatchReportAccountPage - the saved accounts are another order-routing login's: not shown");
    }
  }
  UpdateDeleteButton();
}

BOOL CMatchReportAccountPage::SaveToModeData() {
  auto* pSheet = dynamic_cast<CMatchReportSettingSheet*>(GetParentSheet());
  if (!pSheet || !m_list.m_hWnd) return TRUE;
  CString item, branch;
  if (!RoutingLogin(item, branch)) return TRUE;  // list and owner stay as they were
  CMatchReportModeData& data = pSheet->GetData();
  if (!data.GetAccounts(nullptr, item) && !data.GetOwner().IsEmpty() && data.GetOwner() != item) {
    // Another login's list was not shown: this page's list replaces it only when it holds accounts.
    if (m_list.GetItemCount() == 0) return TRUE;
  }
  CStringArray accounts;
  for (int i = 0; i < m_list.GetItemCount(); i++) accounts.Add(m_list.GetItemText(i, 0));
  data.SetOwner(item);
  data.SetAccounts(&accounts);
  return TRUE;
}

int CMatchReportAccountPage::Selected() const {
  for (int i = 0; m_list.m_hWnd && i < m_list.GetItemCount(); i++)
    if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) return i;
  return -1;
}

void CMatchReportAccountPage::UpdateDeleteButton() {
  if (CWnd* p = GetDlgItem(kDelete)) p->EnableWindow(m_list.GetItemCount() > 0 && Selected() >= 0);
}

void CMatchReportAccountPage::LockButtons(BOOL bEnable) {
  if (CWnd* p = GetDlgItem(kAdd)) p->EnableWindow(bEnable);
  if (CWnd* p = GetDlgItem(kDelete)) p->EnableWindow(bEnable && Selected() >= 0);
}

void CMatchReportAccountPage::AddAccount() {
  if (m_bPending) return;  // one request at a time: a second would orphan the first handle
  LoginChHooks& h = CLoginChPanel::Hooks();
  const MatchReportPaneHooks& pane = GetMatchReportPaneHooks();
  if (!pane.fnIsLogin || !pane.fnIsLogin()) {
    Message(57602);
    return;
  }
  if (!pane.fnKindAllowed || !pane.fnKindAllowed()) {
    Message(57603);
    return;
  }
  CString account, second;
  GetDlgItemText(kAccountEdit, account);
  GetDlgItemText(kSecondEdit, second);
  NormalizeAccount(account);
  SetDlgItemText(kAccountEdit, account);
  if (account.IsEmpty()) {
    Message(57605);
    return;
  }
  CString item, branch;
  if (!RoutingLogin(item, branch)) {
    Log()(8).Write("CMatchReportAccountPage - no order-routing login: the account is not verified");
    Message(57607);
    return;
  }
  OrloParamVerify rec{};
  Put(rec.szBrokerID, sizeof rec.szBrokerID, branch);
  Put(rec.szRouting, sizeof rec.szRouting, item);
  Put(rec.szAccount, sizeof rec.szAccount, account);
  Put(rec.szUser, sizeof rec.szUser, h.userId ? h.userId() : CString());
  Put(rec.szSecond, sizeof rec.szSecond, second);
  Log()(256).Write("Send Add account Message to Server\n");
  LPARAM hRequest = 0;
  const BOOL bSent = h.verify && h.verify(&rec, &hRequest);
  // The library keeps its own copy: the password leaves this record now.
  Wipe(&rec, sizeof rec);
  second.Empty();
  if (!bSent || !hRequest) {
    Message(50273);
    return;
  }
  Log()(256).Write("LockButton\n");
  m_hRequest = hRequest;
  m_bPending = TRUE;
  LockButtons(FALSE);
}

void CMatchReportAccountPage::AppendAccount(const CString& strAccount) {
  for (int i = 0; i < m_list.GetItemCount(); i++)
    if (m_list.GetItemText(i, 0) == strAccount) {
      Message(50274);
      return;
    }
  if (m_list.GetItemCount() >= CMatchReportModeData::kMaxAccounts) {
    Message(50278);
    return;
  }
  m_list.InsertItem(m_list.GetItemCount(), strAccount);
}

void CMatchReportAccountPage::EndRequest() {
  if (m_hRequest && CLoginChPanel::Hooks().release) CLoginChPanel::Hooks().release(m_hRequest);
  m_hRequest = 0;
  m_bPending = FALSE;
}

LRESULT CMatchReportAccountPage::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  Log()(256).Write("Get Server Notify\n");
  if (!m_bPending || lParam != m_hRequest) return 0;
  switch (static_cast<int>(wParam)) {
    case ORLO_NOTIFY_READY: {
      const auto& answer = CLoginChPanel::Hooks().answer;
      const OrloVerifyAnswer* pAnswer = answer ? answer(CLoginChPanel::kModeVerify, m_hRequest) : nullptr;
      if (!pAnswer) break;
      int nResult = 0;
      std::memcpy(&nResult, reinterpret_cast<const char*>(pAnswer) + 11, sizeof nResult);
      switch (nResult) {
        case ORLO_VERIFY_OK: {
          CString account;
          GetDlgItemText(kAccountEdit, account);
          AppendAccount(account);
          SetDlgItemText(kAccountEdit, "");
          SetDlgItemText(kSecondEdit, "");
          break;
        }
        case ORLO_VERIFY_BADPWD: Message(50300); break;
        case ORLO_VERIFY_NOACCOUNT: Message(50301); break;
        case ORLO_VERIFY_NOTUSERS: Message(50302); break;
        case ORLO_VERIFY_NOBROKER: Message(57604); break;
        case ORLO_VERIFY_BADROUTING: Message(50303); break;
        default: break;
      }
      break;
    }
    case 1: Message(50276); break;
    case 2: case 9: Message(50308); break;
    case 3: Message(57607); break;
    case 4: Message(57606); break;
    case 5: Message(50304); break;
    default: break;
  }
  if (CWnd* pEdit = GetDlgItem(kAccountEdit)) {
    pEdit->SetFocus();
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    pEdit->SendMessage(EM_SCROLLCARET);
  }
  EndRequest();
  Log()(256).Write("Enable Button\n");
  LockButtons(TRUE);
  return 1;
}

void CMatchReportAccountPage::DeleteSelected() {
  const int sel = Selected();
  if (sel < 0) return;
  m_list.DeleteItem(sel);
  CStringArray kept;
  for (int i = 0; i < m_list.GetItemCount(); i++)
    if (!m_list.GetItemText(i, 0).IsEmpty()) kept.Add(m_list.GetItemText(i, 0));
  m_list.DeleteAllItems();
  for (INT_PTR i = 0; i < kept.GetSize(); i++) m_list.InsertItem(static_cast<int>(i), kept[i]);
  m_list.SetFocus();
  const int n = m_list.GetItemCount();
  if (n > 0) {
    const int at = sel < n ? sel : n - 1;
    m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  UpdateDeleteButton();
}

void CMatchReportAccountPage::OnListClick(NMHDR*, LRESULT* pResult) {
  UpdateDeleteButton();
  if (pResult) *pResult = 0;
}

BOOL CMatchReportAccountPage::EditKey() {
  CString account, second;
  GetDlgItemText(kAccountEdit, account);
  GetDlgItemText(kSecondEdit, second);
  NormalizeAccount(account);
  SetDlgItemText(kAccountEdit, account);
  CWnd* pFocus = GetFocus();
  CWnd* pAccount = GetDlgItem(kAccountEdit);
  CWnd* pSecond = GetDlgItem(kSecondEdit);
  if (pFocus && pFocus == pAccount && !account.IsEmpty()) {
    if (!second.IsEmpty()) {
      AddAccount();
      pAccount->SetFocus();
    } else if (pSecond) {
      pSecond->SetFocus();
    }
    return TRUE;
  }
  if (pFocus && pFocus == pSecond) {
    AddAccount();
    if (pAccount) pAccount->SetFocus();
    return TRUE;
  }
  return FALSE;
}

BOOL CMatchReportAccountPage::PreTranslateMessage(MSG* pMsg) {
  const bool sys = pMsg->message == WM_SYSKEYDOWN, key = pMsg->message == WM_KEYDOWN;
  if ((sys && pMsg->wParam == 'A') || (key && pMsg->wParam == VK_RETURN)) {
    if (m_bPending) return TRUE;  // the pending request stands alone
    if (EditKey()) return TRUE;
  } else if (sys && pMsg->wParam == 'D') {
    DeleteSelected();
    return TRUE;
  } else if (key && pMsg->wParam == VK_ESCAPE && m_bPending) {
    EndRequest();
    LockButtons(TRUE);
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CMatchReportAccountPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame1, kUnderlineMargin);
}
