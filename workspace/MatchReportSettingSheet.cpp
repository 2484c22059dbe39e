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

// ---- the shared display controls

void MatchDisplayControls::Attach(CWnd* pPage) {
  m_pPage = pPage;
  speed.SubclassDlgItem(kSpeed, pPage);
  size.SubclassDlgItem(kFontSize, pPage);
  text.SubclassDlgItem(kTextFace, pPage);
  digit.SubclassDlgItem(kDigitFace, pPage);
  for (int id : {kFrame1, kFrame2})
    if (CWnd* p = pPage->GetDlgItem(id)) p->ShowWindow(SW_HIDE);
}

void MatchDisplayControls::OnType() {
  const BOOL bStrip = m_pPage->IsDlgButtonChecked(kTypeStrip);
  m_pPage->CheckDlgButton(kTypeList, !bStrip);
  speed.EnableWindow(bStrip);
}

void MatchDisplayControls::Show(const CMatchReportModeData& data) {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  if (data.GetShowType() == 0 || data.GetShowType() == 1) {
    m_pPage->CheckDlgButton(kTypeList, data.GetShowType() == 0);
    m_pPage->CheckDlgButton(kTypeStrip, data.GetShowType() == 1);
    speed.EnableWindow(data.GetShowType() == 1);
  }
  settingsfont::FillFaceCombos(text, digit);
  size.FillSizes();
  settingsfont::ShowFontSet(size, text, digit, data);
  speed.ResetContent();
  for (UINT id : kIdsSpeed) {
    CString name;
    name.LoadString(id);
    speed.AddString(name);
  }
  speed.SetCurSel(data.GetSpeed() == 1 ? 0 : data.GetSpeed() == 2 ? 1 : 2);
  m_pPage->CheckDlgButton(kShowTitle, data.GetShowTitle() ? 1 : 0);
  m_pPage->CheckDlgButton(kDisType1, 0);
  m_pPage->CheckDlgButton(kDisType2, 0);
  for (UINT t : data.GetDisTypeList()) {
    if (t == 1) m_pPage->CheckDlgButton(kDisType1, 1);
    if (t == 2) m_pPage->CheckDlgButton(kDisType2, 1);
  }
}

void MatchDisplayControls::Read(CMatchReportModeData& data) const {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  data.SetShowType(!m_pPage->IsDlgButtonChecked(kTypeList) && m_pPage->IsDlgButtonChecked(kTypeStrip) ? 1 : 0);
  const int sel = speed.GetCurSel();
  data.SetSpeed(sel == 0 ? 1 : sel == 1 ? 2 : 3);
  data.SetFontSize(size.GetSelectedSize());
  settingsfont::StoreFaces(text, digit, data);
  data.SetShowTitle(m_pPage->IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  CUIntArray types;
  if (m_pPage->IsDlgButtonChecked(kDisType1)) types.Add(1);
  if (m_pPage->IsDlgButtonChecked(kDisType2)) types.Add(2);
  data.SetDisTypes(&types);
}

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
  m_controls.Attach(this);
  LoadFromModeData();
  return TRUE;
}

void CMatchReportDisplayPage::OnTypeClicked() { m_controls.OnType(); }

void CMatchReportDisplayPage::LoadFromModeData() {
  CMatchReportModeData* pCopy = Copy();
  if (pCopy && GetSafeHwnd()) m_controls.Show(*pCopy);
}

BOOL CMatchReportDisplayPage::SaveToModeData() {
  CMatchReportModeData* pCopy = Copy();
  if (pCopy && GetSafeHwnd()) m_controls.Read(*pCopy);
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
  SetButtonImages(m_btnAdd, m_btnDelete);
  return FALSE;
}

void CMatchReportAccountPage::SetButtonImages(CZephIconButton& add, CZephIconButton& remove) {
  add.SetBitmap(kBmpButtons, 16, 16, 5, RGB(192, 192, 192));
  remove.SetBitmap(kBmpButtons, 16, 16, 7, RGB(192, 192, 192));
  add.SetStyle(16);
  remove.SetStyle(16);
}

void CMatchReportAccountPage::LoadFromModeData() {
  auto* pSheet = dynamic_cast<CMatchReportSettingSheet*>(GetParentSheet());
  if (!pSheet || !m_list.m_hWnd) return;
  FillList(m_list, pSheet->GetData());
  m_editor.UpdateDeleteButton();
}

void CMatchReportAccountPage::FillList(CListCtrl& list, const CMatchReportModeData& data) {
  list.DeleteAllItems();
  while (list.DeleteColumn(0)) {
  }
  list.InsertColumn(0, "", LVCFMT_LEFT, 120);
  const auto& isMatch = GetMatchReportPaneHooks().fnIsMatchAccount;
  CString item, branch;
  // Without the order-routing login no list is shown: whose it is cannot be told.
  if (RoutingLogin(item, branch)) {
    CStringArray accounts;
    if (data.GetAccounts(&accounts, item)) {
      for (INT_PTR i = 0; i < accounts.GetSize() && i < CMatchReportModeData::kMaxAccounts; i++)
        if (!accounts[i].IsEmpty() && isMatch && isMatch(accounts[i]))
          list.InsertItem(list.GetItemCount(), accounts[i]);
    } else {
      Log()(8).Write("CMatchReportAccountPage - the saved accounts are another order-routing login's: not shown");
    }
  }
}

BOOL CMatchReportAccountPage::SaveToModeData() {
  auto* pSheet = dynamic_cast<CMatchReportSettingSheet*>(GetParentSheet());
  if (pSheet && m_list.m_hWnd) StoreList(m_list, pSheet->GetData());
  return TRUE;
}

void CMatchReportAccountPage::StoreList(const CListCtrl& list, CMatchReportModeData& data) {
  CString item, branch;
  if (!RoutingLogin(item, branch)) return;  // list and owner stay as they were
  if (!data.GetAccounts(nullptr, item) && !data.GetOwner().IsEmpty() && data.GetOwner() != item) {
    // Another login's list was not shown: this page's list replaces it only when it holds accounts.
    if (list.GetItemCount() == 0) return;
  }
  CStringArray accounts;
  for (int i = 0; i < list.GetItemCount(); i++) accounts.Add(list.GetItemText(i, 0));
  data.SetOwner(item);
  data.SetAccounts(&accounts);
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
