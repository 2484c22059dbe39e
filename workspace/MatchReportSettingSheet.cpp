#include "MatchReportSettingSheet.h"

#include <OrloProxy.h>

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

void CMatchReportAccountPage::OnDestroy() {
  m_editor.Destroy();
  CModePropertyPage::OnDestroy();
}

BOOL CMatchReportAccountPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // The verification's answer comes through the stock manager's notices.
  m_editor.Init();
  m_list.SubclassDlgItem(kAccounts, this);
  if (CWnd* p = GetDlgItem(kFrame1)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  m_btnAdd.SubclassDlgItem(kAdd, this);
  m_btnDelete.SubclassDlgItem(kDelete, this);
  m_btnAdd.SetBitmap(kBmpButtons, 16, 16, 5, RGB(192, 192, 192));
  m_btnDelete.SetBitmap(kBmpButtons, 16, 16, 7, RGB(192, 192, 192));
  m_btnAdd.SetStyle(16);
  m_btnDelete.SetStyle(16);
  return FALSE;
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
  m_editor.UpdateDeleteButton();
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

void CMatchReportAccountPage::OnListClick(NMHDR*, LRESULT* pResult) {
  m_editor.UpdateDeleteButton();
  if (pResult) *pResult = 0;
}

BOOL CMatchReportAccountPage::PreTranslateMessage(MSG* pMsg) {
  return m_editor.PreTranslateMessage(pMsg) || CModePropertyPage::PreTranslateMessage(pMsg);
}

void CMatchReportAccountPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame1, kUnderlineMargin);
}
