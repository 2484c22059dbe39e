/*
 * Lets the user choose the sector board's group and its display options on two wizard pages. The
 * group page builds the groups from a symbol table and refills the sub-group combo whenever the
 * group changes. It writes at once to the live CSectorModeData whether the group is national. The
 * display page reads that flag from there when it refreshes, becomes active or is validated, so
 * the pages share it without knowing each other. A national index keeps only the first four table
 * fields and is stored without rotation, index info or scatter.
 */
#include "SectorWizardPages.h"

#include <algorithm>

#include "PageHelpers.h"
#include "zephStock.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 9;
// The table number given to CStockKey::GetInfoArray; its entries are what the groups are built
// from.
constexpr int kSectorTable = 26;
enum : int { kSubGroup = 1242, kGroup = 1243 };
}  // namespace

BEGIN_MESSAGE_MAP(CSectorWizardGroupPage, CWizardSettingPage)
  ON_CBN_SELCHANGE(kGroup, OnGroup)
  ON_CBN_SELCHANGE(kSubGroup, OnSubGroup)
END_MESSAGE_MAP()

CSectorWizardGroupPage::CSectorWizardGroupPage() : CWizardSettingPage(275, kKind, TRUE) {}

// The board finds its group by "GroupIdx"; "GroupID" is the older form of
// the same choice, which the board converts and then clears.
BOOL CSectorWizardGroupPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSectorModeData*>(pData);
  if (!p) return FALSE;
  m_strGroup = p->GetGroupIdx();
  // Kept only to be handed back by WriteModeData when no groups could be built.
  m_strLegacyID = p->GetGroupID();
  m_strKey = p->GetGroupSubIdx();
  m_bNational = p->GetNationalIndex() != 0;
  return TRUE;
}

BOOL CSectorWizardGroupPage::OnInitDialog() {
  // Bound before the base class initialises, since RefreshControls fills both combos through these
  // members.
  m_cbGroup.SubclassDlgItem(kGroup, this);
  m_cbSub.SubclassDlgItem(kSubGroup, this);
  return CWizardSettingPage::OnInitDialog();
}

void CSectorWizardGroupPage::TellNational() {
  // Written now and not left to WriteModeData, because the display page takes the flag from the
  // live object through ReadNational.
  if (auto* p = dynamic_cast<CSectorModeData*>(GetLiveModeData())) p->SetNationalIndex(m_bNational ? 1 : 0);
}

// A stored group the table no longer holds gives way to the first group.
void CSectorWizardGroupPage::RefreshControls() {
  m_groups.Build(CStockKey::GetInfoArray(kSectorTable));
  m_cbGroup.ResetContent();
  // Combo positions are used as indexes into keys, so the combo must keep this order. The at()
  // call throws for a key without a name, so Build has to supply one for each.
  for (const CString& key : m_groups.keys) m_cbGroup.AddString(m_groups.names.at(key));
  // With no groups the stored group and national flag stay as loaded, and the live object is not
  // touched.
  if (!m_groups.keys.empty()) {
    // A negative index for an unknown group is raised to 0, while a found index such as 3 passes
    // unchanged.
    const int at = std::max(m_groups.IndexOfGroup(m_strGroup), 0);
    m_cbGroup.SetCurSel(at);
    m_strGroup = m_groups.keys[size_t(at)];
    m_bNational = m_groups.IsNational(m_strGroup);
    TellNational();
  }
  FillSubGroups();
  CWizardSettingPage::RefreshControls();
}

// A stored key the group does not hold gives way to its first.
void CSectorWizardGroupPage::FillSubGroups() {
  // Emptied before the lookup, so a group without sub-groups shows an empty combo; the stored key
  // is then kept.
  m_cbSub.ResetContent();
  auto it = m_groups.subKeys.find(m_strGroup);
  if (m_cbGroup.GetCurSel() >= 0 && it != m_groups.subKeys.end() && !it->second.empty()) {
    for (const CString& key : it->second) m_cbSub.AddString(m_groups.subNames[key]);
    const int at = std::max(m_groups.IndexOfKey(m_strGroup, m_strKey), 0);
    m_cbSub.SetCurSel(at);
    m_strKey = it->second[size_t(at)];
  }
  // A national index has no sub-group to choose, so the combo is greyed although it may show a
  // first entry.
  Enable(this, kSubGroup, !m_bNational);
}

void CSectorWizardGroupPage::OnGroup() {
  const int sel = m_cbGroup.GetCurSel();
  if (sel < 0 || sel >= int(m_groups.keys.size())) return;
  m_strGroup = m_groups.keys[size_t(sel)];
  m_bNational = m_groups.IsNational(m_strGroup);
  TellNational();
  // Must follow the change of m_strGroup, by which the sub-groups are looked up. The former key
  // stays selected if the new group also holds it.
  FillSubGroups();
}

void CSectorWizardGroupPage::OnSubGroup() {
  auto it = m_groups.subKeys.find(m_strGroup);
  const int sel = m_cbSub.GetCurSel();
  // The position is checked against the stored keys as well, because it indexes them directly.
  if (m_cbGroup.GetCurSel() >= 0 && it != m_groups.subKeys.end() && sel >= 0 && sel < int(it->second.size()))
    m_strKey = it->second[size_t(sel)];
}

// Without table 26 the loaded values go back as they were.
void CSectorWizardGroupPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSectorModeData*>(pData);
  if (!p) return;
  p->SetGroupIdx(m_strGroup);
  // Once groups exist the choice is held by the index alone, so the older id is written empty.
  p->SetGroupID(m_groups.keys.empty() ? m_strLegacyID : CString());
  p->SetGroupSubIdx(m_strKey);
  p->SetNationalIndex(m_bNational ? 1 : 0);
  // Reads back the flag set just above. The display page's WriteModeData also takes it from the
  // object it is given, so for a newly chosen group to count there, this page has to write to that
  // object first.
  if (p->GetNationalIndex())
    for (int i = 4; i < CSectorModeData::kFields; i++) p->SetShowField(i, 0);
}

// ======================================================================
// The display page

namespace {
// The field boxes run without a gap from kFirstField, field i having the id kFirstField + i; 1192
// is field 3. RefreshControls and OnCommand both rely on this.
enum : int {
  kCycleSec = 1121,
  kRotateSec = 1122,
  kShowTab = 1181,
  kShowTable = 1182,
  kShowChart = 1183,
  kIdxInfo = 1184,
  kCycleMode = 1185,
  kRotate = 1186,
  kUpDown = 1187,
  kHeader = 1188,
  kFirstField = 1189,
  kScatter = 1197,
};
// Describes this page's controls to the static rules of CSectorGeneralPage, so they can work on
// these ids. The entries are matched by position.
const SectorDisplayIds kIds = {kHeader, kUpDown, kCycleMode, kCycleSec,
                               {1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196},
                               {1161, 1162, 1163}, {1166, 1167}, kShowTab, kRotate, kRotateSec};
// The first is shown when table and chart are both off, the second when no table field is on.
constexpr UINT kIdsNoHalf = 43504, kIdsNoField = 43522;
}  // namespace

CSectorWizardDisplayPage::CSectorWizardDisplayPage() : CWizardSettingPage(276, kKind, FALSE) {}

BOOL CSectorWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSectorModeData*>(pData);
  if (!p) return FALSE;
  m_nShowTable = p->GetShowTable();
  m_nShowHeader = p->GetShowHeader();
  m_nUpDown = p->GetShowUpDownSymbol();
  m_nCycleMode = p->GetCycleMode();
  m_nCycleSec = p->GetCycleSec();
  for (int i = 0; i < CSectorModeData::kFields; i++) m_fields[i] = p->GetShowField(i);
  m_nShowChart = p->GetShowChart();
  m_nType = p->GetType();
  m_nLayout = p->GetLayout();
  m_nShowTab = p->GetShowTab();
  m_nRotate = p->GetChartRotate();
  m_nRotateSec = p->GetChartCycleTime();
  m_nIdxInfo = p->GetShowIdxInfo();
  m_nScatter = p->GetShowScatter();
  m_bNational = p->GetNationalIndex() != 0;
  return TRUE;
}

// The intervals count, and are checked, only while their switches are on.
void CSectorWizardDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // Set again only at the end, so a save that is broken off leaves it FALSE and WriteModeData
  // stores neither interval.
  m_bRead = FALSE;
  if (pDX->m_bSaveAndValidate && !Checked(this, kShowTable) && !Checked(this, kShowChart)) {
    Tell(this, kIdsNoHalf);
    // Fail throws, so nothing below runs when both halves are switched off.
    pDX->Fail();
  }
  // On loading both intervals go to the controls. On saving, 2 seconds is refused while cycling is
  // on and not looked at while it is off.
  if (!pDX->m_bSaveAndValidate || Checked(this, kCycleMode)) {
    DDX_SpinBox(pDX, kCycleSec, m_nCycleSec);
    DDV_MinMaxSpinBox(pDX, kCycleSec, m_nCycleSec, 3, 180);
  }
  if (!pDX->m_bSaveAndValidate || Checked(this, kRotate)) {
    DDX_SpinBox(pDX, kRotateSec, m_nRotateSec);
    DDV_MinMaxSpinBox(pDX, kRotateSec, m_nRotateSec, 3, 180);
  }
  m_bRead = pDX->m_bSaveAndValidate;
}

void CSectorWizardDisplayPage::OnInitPage() {
  for (CZephSpinBox* pSpin : {&m_spinCycle, &m_spinRotate}) {
    pSpin->SubclassDlgItem(pSpin == &m_spinCycle ? kCycleSec : kRotateSec, this);
    // The same 3..180 as in DoDataExchange; change both together.
    pSpin->SetRange(3, 180);
    pSpin->SetDecimals(0);
    pSpin->SetUseInnerMinMax(TRUE);
  }
}

BOOL CSectorWizardDisplayPage::ReadNational() {
  // Without a live sector object the flag from the last ReadModeData stays.
  if (auto* p = dynamic_cast<CSectorModeData*>(GetLiveModeData())) m_bNational = p->GetNationalIndex() != 0;
  return m_bNational;
}

// The table's and the chart's controls follow their switches and the group;
// a national index has no panels and no rotation.
void CSectorWizardDisplayPage::ApplyRules() {
  CSectorGeneralPage::EnableTable(this, kIds, m_nShowTable, m_bNational);
  CSectorGeneralPage::EnableChart(this, kIds, m_nShowChart, m_bNational);
  // The member itself is changed, so type 1 is also what WriteModeData stores.
  if (m_nShowChart && m_bNational) m_nType = 1;
  Check(this, kIdxInfo, m_nIdxInfo);
  Check(this, kScatter, m_nScatter);
  Enable(this, kIdxInfo, !m_bNational);
  Enable(this, kScatter, !m_bNational);
  Check(this, kRotate, m_nRotate);
  // Comes after EnableChart so that this has the last word on the rotation controls for a national
  // index.
  if (m_bNational) {
    Enable(this, kRotate, FALSE);
    Enable(this, kRotateSec, FALSE);
  } else if (m_nShowChart) {
    // The interval can be edited only while rotation is on. With the chart hidden, the state that
    // EnableChart set is left alone.
    Enable(this, kRotateSec, m_nRotate != 0);
  }
}

void CSectorWizardDisplayPage::RefreshControls() {
  // Comes first because ApplyRules below depends on the flag.
  ReadNational();
  Check(this, kShowTable, m_nShowTable);
  Check(this, kCycleMode, m_nCycleMode);
  m_spinCycle.SetValue(m_nCycleSec);
  for (int i = 0; i < CSectorModeData::kFields; i++) Check(this, kFirstField + i, m_fields[i]);
  Check(this, kHeader, m_nShowHeader);
  Check(this, kUpDown, m_nUpDown);
  Check(this, kShowChart, m_nShowChart);
  // Any stored layout other than 2 checks the first radio, so 0 shows as layout 1 while the member
  // keeps 0 until a radio is clicked.
  for (int i = 0; i < 2; i++) Check(this, kIds.layout[i], m_nLayout == i + 1 || (i == 0 && m_nLayout != 2));
  for (int i = 0; i < 3; i++) Check(this, kIds.type[i], m_nType == i + 1);
  Check(this, kShowTab, m_nShowTab);
  m_spinRotate.SetValue(m_nRotateSec);
  ApplyRules();
  CWizardSettingPage::RefreshControls();
}

// A group chosen on the group page counts as soon as this page shows.
BOOL CSectorWizardDisplayPage::OnSetActive() {
  if (GetSafeHwnd()) {
    ReadNational();
    // The rules are applied again because the flag may have changed since the controls were last
    // refreshed.
    ApplyRules();
  }
  return CWizardSettingPage::OnSetActive();
}

BOOL CSectorWizardDisplayPage::UpdatePageData() {
  if (!ReadControls()) return FALSE;
  ReadNational();
  // One field switched on is enough, and the test applies even while the table is hidden.
  for (int f : m_fields)
    if (f) return TRUE;
  Tell(this, kIdsNoField);  // the finish loop shows this page
  return FALSE;
}

BOOL CSectorWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED || id < 1161 || id > kScatter || (id > 1167 && id < kShowTab))
    return CWizardSettingPage::OnCommand(wParam, lParam);
  const int on = Checked(this, id);
  switch (id) {
    case kShowTable: m_nShowTable = on; break;
    case kHeader: m_nShowHeader = on; break;
    case kUpDown: m_nUpDown = on; break;
    case kCycleMode: m_nCycleMode = on; break;
    case kShowChart: m_nShowChart = on; break;
    case kShowTab: m_nShowTab = on; break;
    case kRotate: m_nRotate = on; break;
    case kIdxInfo: m_nIdxInfo = on; break;
    case kScatter: m_nScatter = on; break;
    case 1161: case 1162: case 1163:
      // The first checked radio decides, and type 1 stands in when none is checked; the layout is
      // settled in the same way.
      m_nType = Checked(this, 1161) ? 1 : Checked(this, 1162) ? 2 : Checked(this, 1163) ? 3 : 1;
      break;
    case 1166: case 1167: m_nLayout = Checked(this, 1166) ? 1 : Checked(this, 1167) ? 2 : 1; break;
    default: m_fields[id - kFirstField] = on; break;
  }
  if (id == kShowTable || id == kCycleMode) CSectorGeneralPage::EnableTable(this, kIds, m_nShowTable, m_bNational);
  // The rotation switch needs the full rules because it also governs the interval box.
  if (id == kShowChart || id == kRotate) ApplyRules();
  return TRUE;
}

void CSectorWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSectorModeData*>(pData);
  if (!p) return;
  // Taken from the object being written and not from m_bNational, so the result fits the group
  // stored in that same object.
  const BOOL national = p->GetNationalIndex() != 0;
  p->SetShowTable(m_nShowTable);
  p->SetCycleMode(m_nCycleMode);
  if (m_nCycleMode && m_bRead) p->SetCycleSec(m_nCycleSec);
  // The members are cleared too, so these fields stay off if another group is chosen later.
  if (national)
    for (int i = 4; i < CSectorModeData::kFields; i++) m_fields[i] = 0;
  for (int i = 0; i < CSectorModeData::kFields; i++) p->SetShowField(i, m_fields[i]);
  p->SetShowHeader(m_nShowHeader);
  p->SetShowUpDownSymbol(m_nUpDown);
  p->SetShowChart(m_nShowChart);
  p->SetType(m_nType);
  p->SetLayout(m_nLayout);
  p->SetShowTab(m_nShowTab);
  if (m_nRotate && m_bRead) p->SetChartCycleTime(m_nRotateSec);
  // Here only the stored value is masked. The members for rotation, index info and scatter keep
  // the user's choice, which counts again once the group is not national.
  p->SetChartRotate(m_nRotate && !national ? 1 : 0);
  p->SetShowIdxInfo(m_nIdxInfo && !national ? 1 : 0);
  p->SetShowScatter(m_nScatter && !national ? 1 : 0);
}
