/*
 * Lets the wizard set up a match report through two pages, one for the display and one for the
 * accounts. Each page copies its own share of the settings from the mode data into a private
 * m_values, works on that copy, and writes only that share back. The display page updates its copy
 * at every control change, while the account page gathers its list rows in UpdatePageData, which
 * has to run before WriteModeData for edits to count. Adding, verifying and deleting accounts is
 * left to the editor object.
 */
#include "MatchReportWizardPages.h"

#include <OrloProxy.h>

#include "TradeUtil.h"

namespace {
constexpr int kKind = 14;
constexpr int kUnderlineMargin = 7;
enum : int {
  kAdd = 1101,
  kDelete = 1102,
  kFrame1 = 1141,
  kFrame2 = 1142,
  kTypeList = 1161,
  kTypeStrip = 1162,
  kDisType2 = 1183,
  kShowTitle = 1181,
  kAccounts = 1202,
  kSpeed = 1242,
  kDigitFace = 1245,
};

// Serves both directions, reading into the page and writing out of it, so a new display setting
// added here is carried both ways. Accounts and owner are left out on purpose of the split: the
// display page cannot overwrite what the account page stores.
void CopyDisplay(CMatchReportModeData& to, CMatchReportModeData& from) {
  to.SetShowType(from.GetShowType());
  to.SetSpeed(from.GetSpeed());
  to.SetFontSize(from.GetFontSize());
  to.SetTextFontFace(from.GetTextFontFace());
  to.SetDigitFontFace(from.GetDigitFontFace());
  to.SetShowTitle(from.GetShowTitle());
  CUIntArray types;
  from.GetDisTypes(&types);
  to.SetDisTypes(&types);
}
}  // namespace

// ---- the display page

BEGIN_MESSAGE_MAP(CMatchReportWizardDisplayPage, CWizardSettingPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CMatchReportWizardDisplayPage::CMatchReportWizardDisplayPage() : CWizardSettingPage(288, kKind, TRUE) {}

// A null pointer or the mode data of another kind fails the cast; the page then keeps its values
// and reports FALSE.
BOOL CMatchReportWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMatchReportModeData*>(pData);
  if (!p) return FALSE;
  CopyDisplay(m_values, *p);
  return TRUE;
}

void CMatchReportWizardDisplayPage::WriteModeData(CModeData* pData) {
  if (auto* p = dynamic_cast<CMatchReportModeData*>(pData)) CopyDisplay(*p, m_values);
}

void CMatchReportWizardDisplayPage::OnInitPage() { m_controls.Attach(this); }

void CMatchReportWizardDisplayPage::RefreshControls() {
  m_controls.Show(m_values);
  CWizardSettingPage::RefreshControls();
}

// Every control writes into the page's values at once.
BOOL CMatchReportWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // Clicks count for 1161 to 1162 and 1181 to 1183. The outer bounds span 1161 to 1183 and the
  // last bracket cuts out the gap, so a click from 1170 goes to the base class.
  const bool bClick = code == BN_CLICKED && id >= kTypeList && id <= kDisType2 && (id <= kTypeStrip || id >= kShowTitle);
  const bool bPick = code == CBN_SELCHANGE && id >= kSpeed && id <= kDigitFace;
  if (!bClick && !bPick) return CWizardSettingPage::OnCommand(wParam, lParam);
  // A change between list and strip reaches the controls first, so that Read then takes their
  // state after the switch.
  if (id == kTypeList || id == kTypeStrip) m_controls.OnType();
  m_controls.Read(m_values);
  return TRUE;
}

void CMatchReportWizardDisplayPage::OnPaint() {
  CPaintDC dc(this);
  for (int id : {kFrame1, kFrame2}) CTradeUtil::DrawDlgItemUnderline(&dc, this, id, kUnderlineMargin);
  DrawSeparator(dc);
}

// ---- the account page

BEGIN_MESSAGE_MAP(CMatchReportWizardAccountPage, CWizardSettingPage)
  ON_WM_DESTROY()
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kDelete, OnDelete)
  ON_NOTIFY(NM_CLICK, kAccounts, OnListClick)
  ON_NOTIFY(LVN_ITEMCHANGED, kAccounts, OnListClick)
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
END_MESSAGE_MAP()

CMatchReportWizardAccountPage::CMatchReportWizardAccountPage() : CWizardSettingPage(289, kKind, FALSE) {}

// The accounts travel through a local array, and the owner goes with them, so the page holds both
// parts of the pair.
BOOL CMatchReportWizardAccountPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMatchReportModeData*>(pData);
  if (!p) return FALSE;
  CStringArray accounts;
  p->GetAccounts(&accounts);
  m_values.SetAccounts(&accounts);
  m_values.SetOwner(p->GetOwner());
  return TRUE;
}

// The verification's answer comes through the stock manager's notices.
void CMatchReportWizardAccountPage::OnInitPage() {
  m_editor.Init();
  m_list.SubclassDlgItem(kAccounts, this);
  m_btnAdd.SubclassDlgItem(kAdd, this);
  m_btnDelete.SubclassDlgItem(kDelete, this);
  CMatchReportAccountPage::SetButtonImages(m_btnAdd, m_btnDelete);
}

void CMatchReportWizardAccountPage::RefreshControls() {
  CWizardSettingPage::RefreshControls();
  // Before the dialog window exists the list has no handle and there is nothing to fill.
  if (!m_list.GetSafeHwnd()) return;
  CMatchReportAccountPage::FillList(m_list, m_values);
  m_editor.UpdateDeleteButton();
}

BOOL CMatchReportWizardAccountPage::UpdatePageData() {
  // Without a window the accounts taken by ReadModeData stand unchanged, so a page that was never
  // opened does not lose them.
  if (m_list.GetSafeHwnd()) CMatchReportAccountPage::StoreList(m_list, m_values);
  return TRUE;
}

// Writes from m_values and not from the list control, so rows not yet stored by UpdatePageData are
// not included.
void CMatchReportWizardAccountPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMatchReportModeData*>(pData);
  if (!p) return;
  CStringArray accounts;
  m_values.GetAccounts(&accounts);
  p->SetOwner(m_values.GetOwner());
  p->SetAccounts(&accounts);
}

// Bound to both the click and the item-changed notice, so the delete button also follows a
// selection moved by keyboard. The code uses neither notice's details, hence the unnamed first
// parameter.
void CMatchReportWizardAccountPage::OnListClick(NMHDR*, LRESULT* pResult) {
  m_editor.UpdateDeleteButton();
  if (pResult) *pResult = 0;
}

// The editor sees each message first; what it takes does not reach the dialog's own key handling.
BOOL CMatchReportWizardAccountPage::PreTranslateMessage(MSG* pMsg) {
  return m_editor.PreTranslateMessage(pMsg) || CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CMatchReportWizardAccountPage::OnDestroy() {
  // The editor is shut down first, while the page's window and its child controls still exist.
  m_editor.Destroy();
  CWizardSettingPage::OnDestroy();
}
