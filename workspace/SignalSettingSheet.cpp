#include "SignalSettingSheet.h"

#include "ChooserButtons.h"
#include "SettingsFontControls.h"

namespace {

constexpr const char* kGuid = "A02525CC-0C58-487b-B3C6-62344183FE66";
enum : int {
  kUp = 1101,
  kDown = 1102,
  kAdd = 1103,
  kRemove = 1104,
  kPageDisplay = 1115,
  kPageAlerts = 1116,
  kPageConditions = 1117,
  kPageFilter = 1118,
  kCycle = 1122,
  kMarquee = 1161,
  kBoard = 1162,
  kShowTab = 1181,
  kRotate = 1182,
  kShowDB = 1183,
  kColumns = 1202,
  kAvailable = 1202,
  kChosen = 1203,
  kMarket = 1242,
  kGroup = 1243,
  kSize = 1243,
  kTextFace = 1244,
  kSpeed = 1245,
  kDigitFace = 1246,
};
constexpr UINT kIdsSpeedFirst = 44002, kIdsColumnFirst = 60066;  // + field id - 2
constexpr UINT kIdsNoColumn = 43529, kIdsNoSelection = 43500, kIdsNoAlert = 43523, kIdsNoActive = 43509;

}  // namespace

// ======================================================================
// The sheet

BEGIN_MESSAGE_MAP(CSignalSettingSheet, CModeSettingSheet)
  ON_COMMAND_RANGE(kPageDisplay, kPageFilter, OnPageMnemonic)
END_MESSAGE_MAP()

CSignalSettingSheet::CSignalSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 8) {
  AddPage(&m_display);
  AddPage(&m_alerts);
  AddPage(&m_conditions);
  AddPage(&m_filter);
}

BOOL CSignalSettingSheet::OnInitDialog() {
  CModeSettingSheet::OnInitDialog();
  m_btnDisplay.Create("(&G)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageDisplay);
  m_btnAlerts.Create("(&F)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageAlerts);
  m_btnConditions.Create("(&H)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageConditions);
  m_btnFilter.Create("(&I)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageFilter);
  return TRUE;
}

void CSignalSettingSheet::OnPageMnemonic(UINT nID) { SetActivePage(static_cast<int>(nID - kPageDisplay)); }

void CSignalSettingSheet::RestoreDefault() { RestoreDefaultKeepingSwitches(8, m_data); }

BOOL CSignalSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(8, m_data); }

// ======================================================================
// The display page

BEGIN_MESSAGE_MAP(CSignalDisplayPage, CModePropertyPage)
  ON_BN_CLICKED(kMarquee, OnKind)
  ON_BN_CLICKED(kBoard, OnKind)
  ON_BN_CLICKED(kRotate, OnRotate)
  ON_BN_CLICKED(kShowTab, OnShowTab)
  ON_BN_CLICKED(kShowDB, OnShowDB)
  ON_CBN_SELCHANGE(kSize, OnSizeChanged)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
  ON_LBN_SELCHANGE(kColumns, OnColumnSel)
END_MESSAGE_MAP()

CSignalModeData* CSignalDisplayPage::Copy() const {
  auto* pSheet = dynamic_cast<CSignalSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

// The rotation time counts, and is checked, only while the rotation is on.
void CSignalDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate || IsDlgButtonChecked(kRotate)) {
    DDX_SpinBox(pDX, kCycle, m_nCycle);
    DDV_MinMaxSpinBox(pDX, kCycle, m_nCycle, 3, 180);
  }
}

BOOL CSignalDisplayPage::OnInitDialog() {
  m_cbSpeed.SubclassDlgItem(kSpeed, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_spinCycle.SubclassDlgItem(kCycle, this);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_lbColumns.SubclassDlgItem(kColumns, this);
  m_lbColumns.SetCheckStyle(BS_AUTOCHECKBOX);
  m_btnUp.SubclassDlgItem(kUp, this);
  m_btnDown.SubclassDlgItem(kDown, this);
  CModePropertyPage::OnInitDialog();
  chooser::InitMoveButtons(this, m_tip, m_btnUp, m_btnDown);
  LoadFromModeData();
  return TRUE;
}

void CSignalDisplayPage::LoadFromModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  CheckDlgButton(kBoard, pCopy->GetType() == 1);
  CheckDlgButton(kMarquee, pCopy->GetType() != 1);
  m_cbSpeed.ResetContent();
  for (UINT i = 0; i < 3; i++) {
    CString s;
    s.LoadString(kIdsSpeedFirst + i);
    m_cbSpeed.AddString(s);
  }
  m_cbSpeed.SetCurSel(pCopy->GetSpeed() == 1 ? 0 : pCopy->GetSpeed() == 2 ? 1 : 2);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  // The movable columns (fields 2-6) in their order; the item data is the field id.
  m_lbColumns.ResetContent();
  const CUIntArray& order = pCopy->GetAllFieldSort();
  for (INT_PTR i = 0; i < order.GetSize() && i < CSignalModeData::kFields; i++) {
    const UINT f = order[i];
    if (f < 2 || f > 6) continue;
    CString s;
    s.LoadString(kIdsColumnFirst + f - 2);
    s.Trim();
    const int at = m_lbColumns.AddString(s);
    m_lbColumns.SetItemData(at, f);
    BOOL shown = FALSE;
    for (INT_PTR j = 0; j < pCopy->GetSelectField().GetSize(); j++) shown |= pCopy->GetSelectField()[j] == f;
    m_lbColumns.SetCheck(at, shown ? 1 : 0);
  }
  m_lbColumns.SetCurSel(m_lbColumns.GetCount() - 1);
  CheckDlgButton(kRotate, pCopy->GetRotate());
  CheckDlgButton(kShowTab, pCopy->GetShowTab());
  m_nCycle = pCopy->GetCycleTime();
  m_spinCycle.SetValue(m_nCycle);
  CheckDlgButton(kShowDB, pCopy->GetShowDB());
  EnableByKind();
}

void CSignalDisplayPage::EnableByKind() {
  const BOOL board = IsDlgButtonChecked(kBoard);
  if (CWnd* p = GetDlgItem(kSpeed)) p->EnableWindow(!board);
  for (int id : {kRotate, kShowTab, kColumns})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(board);
  if (CWnd* p = GetDlgItem(kCycle)) p->EnableWindow(board && IsDlgButtonChecked(kRotate));
  if (board) {
    UpdateMoveButtons();
  } else {
    m_btnUp.EnableWindow(FALSE);
    m_btnDown.EnableWindow(FALSE);
  }
}

void CSignalDisplayPage::UpdateMoveButtons() {
  const int n = m_lbColumns.GetCount(), sel = m_lbColumns.GetCurSel();
  const BOOL inside = sel >= 0 && sel < n;
  m_btnUp.EnableWindow(inside && sel != 0);
  m_btnDown.EnableWindow(inside && sel != n - 1);
}

void CSignalDisplayPage::Move(int nBy) {
  const int sel = m_lbColumns.GetCurSel(), to = sel + nBy;
  if (sel < 0 || to < 0 || to >= m_lbColumns.GetCount()) return;
  chooser::SwapEntries(m_lbColumns, sel, to);
  m_lbColumns.SetCurSel(to);
  UpdateMoveButtons();
}

void CSignalDisplayPage::OnKind() { EnableByKind(); }
void CSignalDisplayPage::OnUp() { Move(-1); }
void CSignalDisplayPage::OnDown() { Move(1); }
void CSignalDisplayPage::OnColumnSel() { UpdateMoveButtons(); }

void CSignalDisplayPage::OnRotate() {
  if (CSignalModeData* p = Copy()) p->SetRotate(IsDlgButtonChecked(kRotate));
  EnableByKind();
}

void CSignalDisplayPage::OnShowTab() {
  if (CSignalModeData* p = Copy()) p->SetShowTab(IsDlgButtonChecked(kShowTab));
}

void CSignalDisplayPage::OnShowDB() {
  if (CSignalModeData* p = Copy()) p->SetShowDB(IsDlgButtonChecked(kShowDB));
}

void CSignalDisplayPage::OnSizeChanged() {
  if (CSignalModeData* p = Copy()) settingsfont::StoreSize(m_cbSize, *p);
}

BOOL CSignalDisplayPage::ColumnsOf(const std::vector<std::pair<int, BOOL>>& entries, CUIntArray& order,
                                   CUIntArray& shown) {
  order.RemoveAll();
  shown.RemoveAll();
  if (entries.size() < 5) {
    for (UINT i = 0; i < CSignalModeData::kFields; i++) order.Add(i);
  } else {
    order.Add(0);
    order.Add(1);
    for (size_t i = 0; i < 5; i++) order.Add(static_cast<UINT>(entries[i].first));
    order.Add(7);
  }
  for (const auto& [field, checked] : entries)
    if (checked) shown.Add(static_cast<UINT>(field));
  return shown.GetSize() > 0;
}

BOOL CSignalDisplayPage::SaveToModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return TRUE;
  pCopy->SetType(IsDlgButtonChecked(kMarquee) ? 2 : 1);
  const int speed = m_cbSpeed.GetCurSel();
  pCopy->SetSpeed(speed == 0 ? 1 : speed == 1 ? 2 : 3);
  settingsfont::StoreSize(m_cbSize, *pCopy);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  if (pCopy->GetRotate() && UpdateData(TRUE)) pCopy->SetCycleTime(m_nCycle);
  std::vector<std::pair<int, BOOL>> entries;
  for (int i = 0; i < m_lbColumns.GetCount(); i++)
    entries.emplace_back(static_cast<int>(m_lbColumns.GetItemData(i)), m_lbColumns.GetCheck(i) ? TRUE : FALSE);
  CUIntArray order, shown;
  if (!ColumnsOf(entries, order, shown)) {
    if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(this, kIdsNoColumn, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  pCopy->SetAllFieldSort(order);
  pCopy->SetSelectField(shown);
  return TRUE;
}

BOOL CSignalDisplayPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

// ======================================================================
// The alert page

BEGIN_MESSAGE_MAP(CSignalAlertPage, CModePropertyPage)
  ON_CBN_SELENDOK(kMarket, OnMarket)
  ON_CBN_SELENDOK(kGroup, OnGroup)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
  ON_LBN_SELCHANGE(kChosen, OnChosenSel)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CSignalModeData* CSignalAlertPage::Copy() const {
  auto* pSheet = dynamic_cast<CSignalSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

void CSignalAlertPage::Tell(UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(this, nID, MB_OK | MB_ICONINFORMATION);
}

BOOL CSignalAlertPage::OnInitDialog() {
  m_picker.Attach(this, {kMarket, kGroup, kAvailable, kChosen, kAdd, kRemove, kUp, kDown});
  CModePropertyPage::OnInitDialog();
  chooser::InitMoveButtons(this, m_tip, m_picker.GetUpButton(), m_picker.GetDownButton());
  LoadFromModeData();
  return TRUE;
}

BOOL CSignalAlertPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CSignalAlertPage::OnDestroy() {
  m_picker.Free();
  CModePropertyPage::OnDestroy();
}

void CSignalAlertPage::LoadFromModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  m_picker.Load(pCopy->GetAlertSelectIDs(), pCopy->GetAlertIDs());
}

void CSignalAlertPage::OnAdd() {
  if (!m_picker.Add()) Tell(kIdsNoSelection);
}

void CSignalAlertPage::OnRemove() {
  if (!m_picker.Remove()) Tell(kIdsNoSelection);
}

void CSignalAlertPage::OnUp() {
  if (!m_picker.Move(FALSE)) Tell(kIdsNoSelection);
}

void CSignalAlertPage::OnDown() {
  if (!m_picker.Move(TRUE)) Tell(kIdsNoSelection);
}

BOOL CSignalAlertPage::SaveToModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return TRUE;
  CStringArray chosen, active;
  m_picker.Read(chosen, active);
  if (chosen.GetSize() == 0) {
    Tell(kIdsNoAlert);
    return FALSE;
  }
  if (active.GetSize() == 0) {
    Tell(kIdsNoActive);
    return FALSE;
  }
  pCopy->SetAlertSelectIDs(chosen);
  pCopy->SetAlertIDs(active);
  return TRUE;
}

BOOL CSignalAlertPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

// ======================================================================
// The condition page

BEGIN_MESSAGE_MAP(CSignalConditionPage, CModePropertyPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1186, OnHead)
END_MESSAGE_MAP()

CSignalModeData* CSignalConditionPage::Copy() const {
  auto* pSheet = dynamic_cast<CSignalSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CSignalConditionPage::OnInitDialog() {
  // Per market (1 Taiwan, 7 Hong Kong, 8 mainland) the amount (0) and the
  // ratio (1) condition: a head and its value.
  std::vector<ConditionControlInfo> table;
  struct Row {
    int market, kind, value, max;
  };
  const Row rows[] = {{1, 0, 100, 999999}, {1, 1, 3, 10}, {7, 0, 15, 999999},
                      {7, 1, 3, 10},       {8, 0, 1000, 999999}, {8, 1, 3, 10}};
  for (int i = 0; i < 6; i++) {
    const Row& r = rows[i];
    table.push_back({r.market, r.kind, 0, 1181 + i, -1, i, 0, -1, -1, -1});
    table.push_back({r.market, 2, 1, 1121 + i, 1181 + i, i, r.value, r.value, r.max, 0});
  }
  m_cond.SetTable(std::move(table));
  m_cond.Attach(this);
  CModePropertyPage::OnInitDialog();
  m_cond.Spin(0).SetDelta(50);
  m_cond.Spin(2).SetDelta(5);
  m_cond.Spin(4).SetDelta(500);
  LoadFromModeData();
  return TRUE;
}

void CSignalConditionPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  m_cond.Exchange(pDX);
}

void CSignalConditionPage::LoadFromModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd() || !m_cond.HasTable()) return;
  m_cond.EnableHeads();
  m_cond.Load(pCopy->GetConditions());
  m_cond.EnableAllChildren();
}

BOOL CSignalConditionPage::SaveToModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd() || !m_cond.HasTable()) return TRUE;
  pCopy->GetConditions() = m_cond.Read(pCopy->GetConditions());
  return TRUE;
}
