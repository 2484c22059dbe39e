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

void SignalDisplayControls::Attach(CWnd* pPage) {
  speed.SubclassDlgItem(kSpeed, pPage);
  size.SubclassDlgItem(kSize, pPage);
  text.SubclassDlgItem(kTextFace, pPage);
  digit.SubclassDlgItem(kDigitFace, pPage);
  cycle.SubclassDlgItem(kCycle, pPage);
  cycle.SetRange(3, 180);
  cycle.SetDecimals(0);
  columns.SubclassDlgItem(kColumns, pPage);
  columns.SetCheckStyle(BS_AUTOCHECKBOX);
  up.SubclassDlgItem(kUp, pPage);
  down.SubclassDlgItem(kDown, pPage);
}

BOOL CSignalDisplayPage::OnInitDialog() {
  m_c.Attach(this);
  CModePropertyPage::OnInitDialog();
  chooser::InitMoveButtons(this, m_tip, m_c.up, m_c.down);
  LoadFromModeData();
  return TRUE;
}

void CSignalDisplayPage::LoadFromModeData() {
  CSignalModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_c.text, m_c.digit);
  CheckDlgButton(kBoard, pCopy->GetType() == 1);
  CheckDlgButton(kMarquee, pCopy->GetType() != 1);
  m_c.speed.ResetContent();
  for (UINT i = 0; i < 3; i++) {
    CString s;
    s.LoadString(kIdsSpeedFirst + i);
    m_c.speed.AddString(s);
  }
  m_c.speed.SetCurSel(pCopy->GetSpeed() == 1 ? 0 : pCopy->GetSpeed() == 2 ? 1 : 2);
  settingsfont::ShowFontSet(m_c.size, m_c.text, m_c.digit, *pCopy);
  FillColumns(m_c.columns, pCopy->GetAllFieldSort(), pCopy->GetSelectField());
  CheckDlgButton(kRotate, pCopy->GetRotate());
  CheckDlgButton(kShowTab, pCopy->GetShowTab());
  m_nCycle = pCopy->GetCycleTime();
  m_c.cycle.SetValue(m_nCycle);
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
    m_c.up.EnableWindow(FALSE);
    m_c.down.EnableWindow(FALSE);
  }
}

void CSignalDisplayPage::UpdateColumnMoves(const CCheckListBox& list, CWnd& up, CWnd& down) {
  const int n = list.GetCount(), sel = list.GetCurSel();
  const BOOL inside = sel >= 0 && sel < n;
  up.EnableWindow(inside && sel != 0);
  down.EnableWindow(inside && sel != n - 1);
}

void CSignalDisplayPage::MoveColumn(CCheckListBox& list, CWnd& up, CWnd& down, int nBy) {
  const int sel = list.GetCurSel(), to = sel + nBy;
  if (sel < 0 || to < 0 || to >= list.GetCount()) return;
  chooser::SwapEntries(list, sel, to);
  list.SetCurSel(to);
  UpdateColumnMoves(list, up, down);
}

void CSignalDisplayPage::OnKind() { EnableByKind(); }
void CSignalDisplayPage::OnUp() { MoveColumn(m_c.columns, m_c.up, m_c.down, -1); }
void CSignalDisplayPage::OnDown() { MoveColumn(m_c.columns, m_c.up, m_c.down, 1); }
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
  if (CSignalModeData* p = Copy()) settingsfont::StoreSize(m_c.size, *p);
}

void CSignalDisplayPage::FillColumns(CCheckListBox& list, const CUIntArray& order, const CUIntArray& shown) {
  list.ResetContent();
  for (INT_PTR i = 0; i < order.GetSize() && i < CSignalModeData::kFields; i++) {
    const UINT f = order[i];
    if (f < 2 || f > 6) continue;
    CString s;
    s.LoadString(kIdsColumnFirst + f - 2);
    s.Trim();
    const int at = list.AddString(s);
    list.SetItemData(at, f);
    BOOL on = FALSE;
    for (INT_PTR j = 0; j < shown.GetSize(); j++) on |= shown[j] == f;
    list.SetCheck(at, on ? 1 : 0);
  }
  list.SetCurSel(list.GetCount() - 1);
}

BOOL CSignalDisplayPage::ReadColumns(const CCheckListBox& list, CUIntArray& order, CUIntArray& shown) {
  std::vector<std::pair<int, BOOL>> entries;
  for (int i = 0; i < list.GetCount(); i++)
    entries.emplace_back(static_cast<int>(list.GetItemData(i)), list.GetCheck(i) ? TRUE : FALSE);
  return ColumnsOf(entries, order, shown);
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
  const int speed = m_c.speed.GetCurSel();
  pCopy->SetSpeed(speed == 0 ? 1 : speed == 1 ? 2 : 3);
  settingsfont::StoreSize(m_c.size, *pCopy);
  settingsfont::StoreFaces(m_c.text, m_c.digit, *pCopy);
  if (pCopy->GetRotate() && UpdateData(TRUE)) pCopy->SetCycleTime(m_nCycle);
  CUIntArray order, shown;
  if (!ReadColumns(m_c.columns, order, shown)) {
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
  pCopy->CopyAlertIDs(chosen);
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
  static const int heads[6] = {1181, 1182, 1183, 1184, 1185, 1186};
  static const int spins[6] = {1121, 1122, 1123, 1124, 1125, 1126};
  static const int slots[6] = {0, 1, 2, 3, 4, 5};
  m_cond.SetTable(SignalConditionTable(heads, spins, slots));
  m_cond.Attach(this);
  CModePropertyPage::OnInitDialog();
  m_cond.SetAmountSteps();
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
