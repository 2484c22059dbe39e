/*
 * Runs the settings sheet for pane kind 9 and its general page, which edits the sheet's own copy
 * of the settings. Loading builds the group lists from a stock table, fills the controls from the
 * copy, then applies the chart, table and national rules that enable controls and correct stored
 * values. Most switches write to the copy when clicked, while the times, field boxes and font
 * faces wait for SaveToModeData. The rules read the check boxes as well as the copy, so the order
 * in which loading sets boxes and runs rules matters.
 */
#include "SectorSettingSheet.h"

#include <algorithm>
#include <cmath>

#include "SettingsFontControls.h"
#include "TradeUtil.h"
#include "zephStock.h"

namespace {

constexpr const char* kGuid = "FA7BF1CA-48C2-4475-9638-0D18DA89F87A";
constexpr int kSectorTable = 26;
// kType1 to kType3 must stay consecutive because loading computes the button from the stored type:
// type 2 gives 1161 + 2 - 1 = 1162. The message map also treats kShowHeader to kShowIdxInfo as one
// range.
enum : int {
  kCycleSec = 1121,
  kRotateSec = 1122,
  kLine1 = 1141,
  kLine2 = 1142,
  kType1 = 1161,
  kType2 = 1162,
  kType3 = 1163,
  kLayout1 = 1166,
  kLayout2 = 1167,
  kShowTab = 1181,
  kShowTable = 1182,
  kShowChart = 1183,
  kShowTitle = 1184,
  kCycleMode = 1185,
  kChartRotate = 1186,
  kShowHeader = 1188,
  kUpDown = 1189,
  kShowIdxInfo = 1190,
  kShowScatter = 1198,
  kSubGroup = 1242,
  kSize = 1243,
  kGroup = 1244,
  kTextFace = 1245,
  kDigitFace = 1246,
};
// The position here is the field's index in the settings, so reordering the ids would change which
// field a box stores. Ids() repeats the list and has to match it.
constexpr int kFieldBoxes[CSectorModeData::kFields] = {1187, 1191, 1192, 1193, 1194, 1195, 1196, 1197};
// Messages for a refused save: the first when neither table nor chart is ticked, the second when
// no field is left on.
constexpr UINT kNoHalf = 43504, kNoField = 43522;

void Tell(CWnd* pPage, UINT nID) {
  // Without the hook nothing is shown, but the caller still refuses the save.
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(pPage, nID, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// ======================================================================
// The sheet

CSectorSettingSheet::CSectorSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 9) { AddPage(&m_general); }

void CSectorSettingSheet::RestoreDefault() { RestoreDefaultKeepingSwitches(9, m_data); }

BOOL CSectorSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(9, m_data); }

// ======================================================================
// The groups

void CSectorGeneralPage::Groups::Build(const CPtrArray* pRows) {
  // Everything is cleared first, so a rebuild never mixes with old rows, and a null table leaves
  // the lists empty. Columns 0 to 4 of a row are used as group name, group key, flag, sub-group
  // name and sub-group key.
  keys.clear();
  names.clear();
  flags.clear();
  subNames.clear();
  subKeys.clear();
  CString group, sub, flag;
  std::vector<CString> collected;
  bool started = false;
  for (INT_PTR r = 0; pRows && r < pRows->GetSize(); r++) {
    const auto* row = static_cast<const CStringArray*>(pRows->GetAt(r));
    // Column 4 is read below, so rows with fewer than five columns are skipped.
    if (!row || row->GetSize() < 5) continue;
    CString subName;
    // A change of group key starts a new group, so the rows of one group must be adjacent. A key
    // that came back later would be listed twice and its earlier sub-groups replaced.
    if (!started || row->GetAt(1) != group) {
      if (started && !collected.empty()) subKeys[group] = collected;
      collected.clear();
      started = true;
      group = row->GetAt(1);
      flag = row->GetAt(2);
      // A flag of "0" marks a national group. It gets a single entry with an empty sub key and a
      // blank name, so group 7 yields just "7,".
      const bool own = flag != "0";
      sub = own ? row->GetAt(4) : CString();
      subName = own ? row->GetAt(3) : CString();
      keys.push_back(group);
      names[group] = row->GetAt(0);
      flags[group] = flag;
    } else {
      // Only neighbouring repeats are dropped: sub keys 10, 10, 11 in group 1 give "1,10" and
      // "1,11". Further rows of a national group add nothing.
      if (row->GetAt(4) == sub || flag == "0") continue;
      sub = row->GetAt(4);
      subName = row->GetAt(3);
    }
    const CString key = group + "," + sub;
    collected.push_back(key);
    subNames[key] = subName;
  }
  // The loop stores a group's sub keys when the next group begins, so the last group has to be
  // stored here.
  if (started && !collected.empty()) subKeys[group] = collected;
}

// Returns -1 for an unknown group; FillGroups turns that into the first row.
int CSectorGeneralPage::Groups::IndexOfGroup(const CString& group) const {
  for (size_t i = 0; i < keys.size(); i++)
    if (keys[i].CompareNoCase(group) == 0) return static_cast<int>(i);
  return -1;
}

int CSectorGeneralPage::Groups::IndexOfKey(const CString& group, const CString& key) const {
  // A group without sub keys ends the loop at once and gives -1, the same as an unknown key.
  auto it = subKeys.find(group);
  for (size_t i = 0; it != subKeys.end() && i < it->second.size(); i++)
    if (it->second[i].CompareNoCase(key) == 0) return static_cast<int>(i);
  return -1;
}

BOOL CSectorGeneralPage::Groups::IsNational(const CString& group) const {
  // An unknown or empty group counts as not national.
  auto it = flags.find(group);
  return it != flags.end() && it->second == "0";
}

// ======================================================================
// The page

BEGIN_MESSAGE_MAP(CSectorGeneralPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CBN_SELCHANGE(kGroup, OnGroupChanged)
  ON_CBN_SELCHANGE(kSubGroup, OnSubGroupChanged)
  ON_CBN_SELCHANGE(kSize, OnSizeChanged)
  ON_BN_CLICKED(kType1, OnType)
  ON_BN_CLICKED(kType2, OnType)
  ON_BN_CLICKED(kType3, OnType)
  ON_BN_CLICKED(kLayout1, OnLayout)
  ON_BN_CLICKED(kLayout2, OnLayout)
  ON_BN_CLICKED(kShowChart, OnShowChart)
  ON_BN_CLICKED(kShowTable, OnShowTable)
  ON_BN_CLICKED(kCycleMode, OnCycleMode)
  ON_BN_CLICKED(kChartRotate, OnChartRotate)
  ON_CONTROL_RANGE(BN_CLICKED, kShowTab, kShowTab, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, kShowTitle, kShowTitle, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, kShowHeader, kShowIdxInfo, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, kShowScatter, kShowScatter, OnSwitch)
END_MESSAGE_MAP()

CSectorModeData* CSectorGeneralPage::Copy() const {
  // Null when the page sits in another kind of sheet, so callers test the result before touching
  // the settings.
  auto* pSheet = dynamic_cast<CSectorSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

void CSectorGeneralPage::Enable(int nID, BOOL bEnable) {
  if (CWnd* p = GetDlgItem(nID)) p->EnableWindow(bEnable);
}

// The rotation times count, and are checked, only while their switches are on.
void CSectorGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // When the controls are being filled, both times are exchanged whatever the switches say; the
  // switches matter only on the way back.
  if (!pDX->m_bSaveAndValidate || IsDlgButtonChecked(kCycleMode)) {
    DDX_SpinBox(pDX, kCycleSec, m_nCycleSec);
    DDV_MinMaxSpinBox(pDX, kCycleSec, m_nCycleSec, 3, 180);
  }
  if (!pDX->m_bSaveAndValidate || IsDlgButtonChecked(kChartRotate)) {
    DDX_SpinBox(pDX, kRotateSec, m_nRotateSec);
    DDV_MinMaxSpinBox(pDX, kRotateSec, m_nRotateSec, 3, 180);
  }
}

BOOL CSectorGeneralPage::OnInitDialog() {
  // The controls are attached and given their ranges before the base class's OnInitDialog, since
  // that runs the data exchange, which uses the spin boxes.
  m_cbGroup.SubclassDlgItem(kGroup, this);
  m_cbSub.SubclassDlgItem(kSubGroup, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_spinCycle.SubclassDlgItem(kCycleSec, this);
  m_spinRotate.SubclassDlgItem(kRotateSec, this);
  for (CZephSpinBox* s : {&m_spinCycle, &m_spinRotate}) {
    s->SetRange(3, 180);
    s->SetDecimals(0);
  }
  CModePropertyPage::OnInitDialog();
  // These two items only mark where OnPaint draws its lines, so they stay hidden.
  for (int id : {kLine1, kLine2})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CSectorGeneralPage::OnPaint() {
  CPaintDC dc(this);
  for (int id : {kLine1, kLine2}) CTradeUtil::DrawDlgItemUnderline(&dc, this, id, 7);
}

CString CSectorGeneralPage::ChosenGroup() const {
  const int sel = m_cbGroup.GetSafeHwnd() ? m_cbGroup.GetCurSel() : -1;
  // Combo rows are added in the order of keys, so the row number is also the index into keys; a
  // sorted combo would break this. No selection gives an empty string.
  return sel >= 0 && sel < static_cast<int>(m_groups.keys.size()) ? m_groups.keys[static_cast<size_t>(sel)] : CString();
}

void CSectorGeneralPage::FillGroups() {
  CSectorModeData* pCopy = Copy();
  m_cbGroup.ResetContent();
  // at() would throw on a missing name, but Build stores a name for every key it adds.
  for (const CString& key : m_groups.keys) m_cbGroup.AddString(m_groups.names.at(key));
  // A stored group that is no longer in the table gives -1, raised to 0 so that the first group is
  // selected.
  const int at = pCopy ? std::max(m_groups.IndexOfGroup(pCopy->GetGroupIdx()), 0) : 0;
  m_cbGroup.SetCurSel(m_groups.keys.empty() ? -1 : at);
  // Must follow SetCurSel, because ChosenGroup reads the combo's selection.
  m_bNational = m_groups.IsNational(ChosenGroup());
  if (pCopy) pCopy->SetNationalIndex(m_bNational ? 1 : 0);
}

void CSectorGeneralPage::FillSubGroups() {
  CSectorModeData* pCopy = Copy();
  const CString g = ChosenGroup();
  if (!pCopy || g.IsEmpty()) return;
  m_cbSub.ResetContent();
  auto it = m_groups.subKeys.find(g);
  if (it != m_groups.subKeys.end()) {
    for (const CString& key : it->second) m_cbSub.AddString(m_groups.subNames[key]);
    // After a change from group 1 to group 2 the copy may still hold "1,10". That is not found
    // among group 2's keys, so row 0 is selected and its key stored below. The list is never empty
    // here, as Build stores only filled ones.
    const int at = std::max(m_groups.IndexOfKey(g, pCopy->GetGroupSubIdx()), 0);
    m_cbSub.SetCurSel(at);
    pCopy->SetGroupSubIdx(it->second[static_cast<size_t>(at)]);
  }
  Enable(kSubGroup, !m_bNational);
}

const SectorDisplayIds& CSectorGeneralPage::Ids() {
  // EnableChart and EnableTable reach the controls through this table and the page passed to them,
  // not through this page's members.
  static const SectorDisplayIds ids = {kShowHeader, kUpDown, kCycleMode, kCycleSec,
                                       {1187, 1191, 1192, 1193, 1194, 1195, 1196, 1197},
                                       {kType1, kType2, kType3}, {kLayout1, kLayout2}, kShowTab, kChartRotate, kRotateSec};
  return ids;
}

void CSectorGeneralPage::EnableChart(CWnd* pPage, const SectorDisplayIds& ids, BOOL bChart, BOOL bNational) {
  auto enable = [pPage](int id, BOOL b) {
    if (CWnd* w = pPage->GetDlgItem(id)) w->EnableWindow(b);
  };
  if (!bChart) {
    for (int id : {ids.type[0], ids.type[1], ids.type[2], ids.layout[0], ids.layout[1], ids.showTab, ids.rotate,
                   ids.rotateSec})
      enable(id, FALSE);
    return;
  }
  enable(ids.type[0], TRUE);
  // A national group allows only the first chart type and no rotation, so the type buttons are
  // changed here too, not just disabled. ChartRule puts the same choice into the copy.
  if (bNational) {
    pPage->CheckDlgButton(ids.type[0], 1);
    pPage->CheckDlgButton(ids.type[1], 0);
    pPage->CheckDlgButton(ids.type[2], 0);
    for (int id : {ids.type[1], ids.type[2], ids.rotate, ids.rotateSec}) enable(id, FALSE);
  } else {
    for (int id : {ids.type[1], ids.type[2], ids.rotate}) enable(id, TRUE);
    // The rotation time follows its check box as it is now, so the box should be set before this
    // runs, or the state corrected afterwards as loading does.
    enable(ids.rotateSec, pPage->IsDlgButtonChecked(ids.rotate));
  }
  for (int id : {ids.layout[0], ids.layout[1], ids.showTab}) enable(id, TRUE);
}

void CSectorGeneralPage::EnableTable(CWnd* pPage, const SectorDisplayIds& ids, BOOL bTable, BOOL bNational) {
  auto enable = [pPage](int id, BOOL b) {
    if (CWnd* w = pPage->GetDlgItem(id)) w->EnableWindow(b);
  };
  for (int id : {ids.header, ids.upDown, ids.cycleMode}) enable(id, bTable);
  for (int id : ids.fields) enable(id, bTable);
  enable(ids.cycleSec, bTable && pPage->IsDlgButtonChecked(ids.cycleMode));
  // The loops above enabled every field box; this takes those from index 4 on away again for a
  // national group.
  if (bTable)
    for (int i = 4; i < CSectorModeData::kFields; i++) enable(ids.fields[i], !bNational);
}

void CSectorGeneralPage::ChartRule() {
  CSectorModeData* pCopy = Copy();
  if (!pCopy) return;
  const BOOL chart = IsDlgButtonChecked(kShowChart);
  EnableChart(this, Ids(), chart, m_bNational);
  pCopy->SetShowChart(chart ? 1 : 0);
  // With the chart off, the stored layout, type and rotation are left as they were.
  if (!chart) return;
  // The layout comes from the buttons, so they must already show the stored layout when loading
  // calls this.
  pCopy->SetLayout(IsDlgButtonChecked(kLayout2) ? 2 : 1);
  if (m_bNational) {
    pCopy->SetType(1);
    pCopy->SetChartRotate(0);
  }
}

void CSectorGeneralPage::TableRule() { EnableTable(this, Ids(), IsDlgButtonChecked(kShowTable), m_bNational); }

void CSectorGeneralPage::NationalRule() {
  CSectorModeData* pCopy = Copy();
  Enable(kShowIdxInfo, !m_bNational);
  Enable(kShowScatter, !m_bNational);
  if (!pCopy) return;
  // The copy gets 0 for a national group, but the boxes keep their ticks. Changing back to another
  // group therefore stores the ticked values again.
  pCopy->SetShowIdxInfo(m_bNational ? 0 : IsDlgButtonChecked(kShowIdxInfo) ? 1 : 0);
  pCopy->SetShowScatter(m_bNational ? 0 : IsDlgButtonChecked(kShowScatter) ? 1 : 0);
}

void CSectorGeneralPage::LoadFromModeData() {
  CSectorModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  m_groups.Build(CStockKey::GetInfoArray(kSectorTable));
  FillGroups();
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  CheckDlgButton(kShowChart, pCopy->GetShowChart() ? 1 : 0);
  CheckDlgButton(kLayout1, 0);
  CheckDlgButton(kLayout2, 0);
  // Set before ChartRule, which writes the button's state back to the copy; otherwise a stored
  // layout 2 would become 1.
  CheckDlgButton(pCopy->GetLayout() == 2 ? kLayout2 : kLayout1, 1);
  ChartRule();
  // Comes after ChartRule, which may have set the type to 1 for a national group. A type outside 1
  // to 3 leaves all three buttons clear.
  for (int id : {kType1, kType2, kType3}) CheckDlgButton(id, 0);
  if (pCopy->GetType() >= 1 && pCopy->GetType() <= 3) CheckDlgButton(kType1 + pCopy->GetType() - 1, 1);
  CheckDlgButton(kShowTable, pCopy->GetShowTable() ? 1 : 0);
  TableRule();
  FillSubGroups();
  CheckDlgButton(kShowTab, pCopy->GetShowTab() ? 1 : 0);
  m_nCycleSec = pCopy->GetCycleSec();
  // Brings a stored time into the spin box's range: 0 is shown as 3, and 200 as 180.
  m_spinCycle.SetValue(std::min(180, std::max(3, m_nCycleSec)));
  // TableRule ran before the cycle box was set, so the time's state is settled again from the
  // copy.
  if (pCopy->GetShowTable()) Enable(kCycleSec, pCopy->GetCycleMode());
  CheckDlgButton(kCycleMode, pCopy->GetCycleMode() ? 1 : 0);
  CheckDlgButton(kShowHeader, pCopy->GetShowHeader() ? 1 : 0);
  CheckDlgButton(kUpDown, pCopy->GetShowUpDownSymbol() ? 1 : 0);
  m_nRotateSec = pCopy->GetChartCycleTime();
  m_spinRotate.SetValue(std::min(180, std::max(3, m_nRotateSec)));
  // Same correction for rotation: ChartRule read the rotation box before it was filled.
  if (m_bNational) {
    Enable(kRotateSec, FALSE);
    Enable(kChartRotate, FALSE);
  } else if (pCopy->GetShowChart()) {
    Enable(kRotateSec, pCopy->GetChartRotate());
  }
  CheckDlgButton(kChartRotate, pCopy->GetChartRotate() ? 1 : 0);
  for (int i = 0; i < CSectorModeData::kFields; i++) CheckDlgButton(kFieldBoxes[i], pCopy->GetShowField(i) ? 1 : 0);
  CheckDlgButton(kShowIdxInfo, pCopy->GetShowIdxInfo() ? 1 : 0);
  CheckDlgButton(kShowScatter, pCopy->GetShowScatter() ? 1 : 0);
  // Has to come last: it stores the state of the two boxes just set, and run earlier it would
  // overwrite the copy with their old state.
  NationalRule();
}

void CSectorGeneralPage::OnGroupChanged() {
  CSectorModeData* pCopy = Copy();
  if (!pCopy) return;
  const CString g = ChosenGroup();
  pCopy->SetGroupIdx(g);
  // The flag is updated before the calls below, since all of them decide by m_bNational.
  m_bNational = m_groups.IsNational(g);
  pCopy->SetNationalIndex(m_bNational ? 1 : 0);
  // With the table off the field boxes stay disabled, whatever the group.
  if (IsDlgButtonChecked(kShowTable))
    for (int i = 4; i < CSectorModeData::kFields; i++) Enable(kFieldBoxes[i], !m_bNational);
  FillSubGroups();
  ChartRule();
  NationalRule();
}

void CSectorGeneralPage::OnSubGroupChanged() {
  CSectorModeData* pCopy = Copy();
  auto it = m_groups.subKeys.find(ChosenGroup());
  const int sel = m_cbSub.GetCurSel();
  if (pCopy && it != m_groups.subKeys.end() && sel >= 0 && sel < static_cast<int>(it->second.size()))
    pCopy->SetGroupSubIdx(it->second[static_cast<size_t>(sel)]);
}

void CSectorGeneralPage::OnType() {
  // Stores 0 when no type button is checked.
  if (CSectorModeData* pCopy = Copy())
    pCopy->SetType(IsDlgButtonChecked(kType3) ? 3 : IsDlgButtonChecked(kType2) ? 2 : IsDlgButtonChecked(kType1) ? 1 : 0);
}

void CSectorGeneralPage::OnLayout() {
  if (CSectorModeData* pCopy = Copy()) pCopy->SetLayout(IsDlgButtonChecked(kLayout2) ? 2 : 1);
}

// ChartRule also stores the switch, so nothing else is needed here.
void CSectorGeneralPage::OnShowChart() { ChartRule(); }

void CSectorGeneralPage::OnShowTable() {
  if (CSectorModeData* pCopy = Copy()) pCopy->SetShowTable(IsDlgButtonChecked(kShowTable) ? 1 : 0);
  TableRule();
}

void CSectorGeneralPage::OnSwitch(UINT nID) {
  CSectorModeData* pCopy = Copy();
  if (!pCopy) return;
  const int on = IsDlgButtonChecked(static_cast<int>(nID)) ? 1 : 0;
  // Serves the plain switches, which have no effect on other controls; a new one needs a case here
  // and an entry in the message map.
  switch (nID) {
    case kShowTitle: pCopy->SetShowTitle(on); break;
    case kShowTab: pCopy->SetShowTab(on); break;
    case kShowHeader: pCopy->SetShowHeader(on); break;
    case kUpDown: pCopy->SetShowUpDownSymbol(on); break;
    case kShowIdxInfo: pCopy->SetShowIdxInfo(on); break;
    case kShowScatter: pCopy->SetShowScatter(on); break;
    default: break;
  }
}

void CSectorGeneralPage::OnCycleMode() {
  if (CSectorModeData* pCopy = Copy()) pCopy->SetCycleMode(IsDlgButtonChecked(kCycleMode) ? 1 : 0);
  Enable(kCycleSec, IsDlgButtonChecked(kCycleMode));
}

void CSectorGeneralPage::OnChartRotate() {
  CSectorModeData* pCopy = Copy();
  if (!pCopy) return;
  if (m_bNational) {
    pCopy->SetChartRotate(0);
    return;
  }
  pCopy->SetChartRotate(IsDlgButtonChecked(kChartRotate) ? 1 : 0);
  Enable(kRotateSec, IsDlgButtonChecked(kChartRotate));
}

void CSectorGeneralPage::OnSizeChanged() {
  if (CSectorModeData* pCopy = Copy()) settingsfont::StoreSize(m_cbSize, *pCopy);
}

BOOL CSectorGeneralPage::SaveToModeData() {
  CSectorModeData* pCopy = Copy();
  if (!pCopy) return TRUE;
  // Checked before anything is stored, so this refusal leaves the copy unchanged.
  if (!IsDlgButtonChecked(kShowTable) && !IsDlgButtonChecked(kShowChart)) {
    Tell(this, kNoHalf);
    return FALSE;
  }
  m_nCycleSec = static_cast<int>(std::lround(m_spinCycle.GetValue()));
  m_nRotateSec = static_cast<int>(std::lround(m_spinRotate.GetValue()));
  // Fails when a time whose switch is on lies outside 3 to 180; a time whose switch is off is not
  // checked, nor stored below.
  if (!UpdateData(TRUE)) return FALSE;
  if (pCopy->GetCycleMode()) pCopy->SetCycleSec(m_nCycleSec);
  if (pCopy->GetChartRotate()) pCopy->SetChartCycleTime(m_nRotateSec);
  // Ticks left on disabled boxes do not count: for a national group, fields from index 4 on are
  // stored as 0 even when checked.
  for (int i = 0; i < CSectorModeData::kFields; i++)
    pCopy->SetShowField(i, i >= 4 && m_bNational ? 0 : IsDlgButtonChecked(kFieldBoxes[i]) ? 1 : 0);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  // Asked after the fields are stored, because it tests the copy. With a national group and only
  // box 5 ticked, every field was stored as 0 and the save is refused.
  if (!pCopy->HasShowField()) {
    Tell(this, kNoField);
    return FALSE;
  }
  return TRUE;
}

// The base class's OnApply runs only after a successful save.
BOOL CSectorGeneralPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }
