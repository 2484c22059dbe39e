/*
 * Carries the signal settings between a CSignalModeData and the controls of three wizard pages.
 * ReadModeData copies the object's values into members, RefreshControls puts them into the
 * controls, the click handlers keep the members up to date, UpdatePageData reads the controls back
 * and can refuse, and WriteModeData stores the result. The exchange ticks, the watch list and the
 * column order come from the live mode object during RefreshControls. A mode object of another
 * class is left alone.
 */
#include "SignalWizardPages.h"

#include "ChooserButtons.h"
#include "PageHelpers.h"
#include "SignalSettingSheet.h"

using namespace wizardpages;

namespace {

constexpr int kKind = 8;
constexpr int kMarkets = CSignalModeData::kMarkets;

CSignalModeData* SignalOf(CModeData* p) { return dynamic_cast<CSignalModeData*>(p); }

// The filter page's controls: per market m a box, a spin box and a label
// for the price (1181, 1121, 1141 + m) and for the average volume (1187,
// 1127, 1147 + m).
enum : int {
  kPriceBox = 1181,
  kPriceSpin = 1121,
  kPriceLabel = 1141,
  kAvgVolBox = 1187,
  kAvgVolSpin = 1127,
  kAvgVolLabel = 1147,
  kExchList = 1202,
  kExchBox = 1193,
  kWatchBox = 1194,
  kWatchName = 1133,
  kChooseList = 1101,
};
constexpr int kPriceMin = 100, kPriceMax = 99999900;  // 1 to 999999 in hundredths
constexpr int kAvgVolMin = 1, kAvgVolMax = 100000;
constexpr UINT kIdsNoExch = 43512, kIdsNoColumn = 43529;

}  // namespace

// ======================================================================
// The market filter page

BEGIN_MESSAGE_MAP(CSignalWizardFilterPage, CWizardSettingPage)
  ON_CONTROL_RANGE(BN_CLICKED, kPriceBox, kPriceBox + kMarkets - 1, OnPriceBox)
  ON_CONTROL_RANGE(BN_CLICKED, kAvgVolBox, kAvgVolBox + kMarkets - 1, OnAvgVolBox)
  ON_BN_CLICKED(kExchBox, OnExchBox)
  ON_CLBN_CHKCHANGE(kExchList, OnExchCheck)
  ON_BN_CLICKED(kWatchBox, OnWatchBox)
  ON_BN_CLICKED(kChooseList, OnChooseList)
END_MESSAGE_MAP()

// Back and Next without the caption rule.
CSignalWizardFilterPage::CSignalWizardFilterPage() : CWizardSettingPage(273, kKind, FALSE) {}

// Only the thresholds of switched-on filters are taken; the others stay the page's.
BOOL CSignalWizardFilterPage::ReadModeData(CModeData* pData) {
  CSignalModeData* p = SignalOf(pData);
  if (!p) return FALSE;
  for (int m = 0; m < kMarkets; m++) {
    m_priceOn[m] = p->IsPriceFilterOn(m) > 0 ? 1 : 0;
    m_avgVolOn[m] = p->IsAvgVolFilterOn(m) > 0 ? 1 : 0;
    if (m_priceOn[m]) m_price[m] = p->GetPriceThreshold(m);
    if (m_avgVolOn[m]) m_avgVol[m] = p->GetAvgVolThreshold(m);
  }
  m_nFilterByExch = p->GetFilterByExch();
  m_nWatch = p->GetUseWatchList();
  return TRUE;
}

BOOL CSignalWizardFilterPage::OnInitDialog() {
  m_lbExch.SubclassDlgItem(kExchList, this);
  for (int m = 0; m < kMarkets; m++) {
    m_spinPrice[m].SubclassDlgItem(kPriceSpin + m, this);
    // This range is in whole units with two decimals, while DoDataExchange checks hundredths: 1
    // here and kPriceMin, 100, are the same limit.
    m_spinPrice[m].SetRange(1, 999999);
    m_spinPrice[m].SetDecimals(2);
    m_spinAvgVol[m].SubclassDlgItem(kAvgVolSpin + m, this);
    m_spinAvgVol[m].SetRange(kAvgVolMin, kAvgVolMax);
    m_spinAvgVol[m].SetDecimals(0);
  }
  return CWizardSettingPage::OnInitDialog();
}

// A threshold is read, and checked, only while its market's filter is ticked.
void CSignalWizardFilterPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  for (int m = 0; m < kMarkets; m++) {
    // On loading, the left operand lets every market through. On saving, the tick is asked of the
    // box itself, so an odd number left behind in a switched-off market cannot hold up the page.
    if (!pDX->m_bSaveAndValidate || Checked(this, kPriceBox + m))
      DDX_ZephSpinBox(pDX, kPriceSpin + m, m_price[m], kPriceMin, kPriceMax, 2);
    if (!pDX->m_bSaveAndValidate || Checked(this, kAvgVolBox + m))
      DDX_ZephSpinBox(pDX, kAvgVolSpin + m, m_avgVol[m], kAvgVolMin, kAvgVolMax, 0);
  }
}

void CSignalWizardFilterPage::RefreshControls() {
  // The markets the alert catalogue offers; the others cannot be filtered here.
  const int flags = CSignalFilterPage::MarketFlags();
  for (int m = 0; m < kMarkets; m++) {
    if (!(flags & CSignalFilterDlg::MarketBit(m))) continue;
    Check(this, kAvgVolBox + m, m_avgVolOn[m]);
    m_spinAvgVol[m].SetValue(m_avgVol[m]);
    Check(this, kPriceBox + m, m_priceOn[m]);
    // The member holds hundredths and the box shows units: 1250 appears as 12.50. Dividing by
    // 100.0 rather than 100 keeps the decimals.
    m_spinPrice[m].SetValue(m_price[m] / 100.0);
  }
  signalfilter::EnableMarketRows(this, kAvgVolBox, kAvgVolSpin, kAvgVolLabel, flags, m_avgVolOn);
  signalfilter::EnableMarketRows(this, kPriceBox, kPriceSpin, kPriceLabel, flags, m_priceOn);
  m_lbExch.Fill();
  Check(this, kExchBox, m_nFilterByExch);
  CSignalModeData* pLive = SignalOf(GetLiveModeData());
  if (pLive) m_lbExch.Show(*pLive);
  Check(this, kWatchBox, m_nWatch);
  if (pLive) m_list = pLive->GetWatchList();
  SetDlgItemText(kWatchName, signalfilter::WatchListName(m_list));
  CWizardSettingPage::RefreshControls();
}

BOOL CSignalWizardFilterPage::UpdatePageData() {
  // The flag can be on with nothing ticked, as OnExchBox sets it from the box alone, so the list
  // itself is asked.
  if (m_nFilterByExch && !m_lbExch.AnyChecked()) {
    Tell(this, kIdsNoExch);
    return FALSE;
  }
  return ReadControls();
}

void CSignalWizardFilterPage::WriteModeData(CModeData* pData) {
  CSignalModeData* p = SignalOf(pData);
  if (!p) return;
  for (int m = 0; m < kMarkets; m++) {
    // An off filter leaves the stored threshold as it was, so the old value is there when the
    // filter is switched on again. The switch itself is written either way.
    if (m_avgVolOn[m]) p->SetAvgVolThreshold(m_avgVol[m], m);
    p->SetAvgVolFilterOn(m_avgVolOn[m], m);
  }
  for (int m = 0; m < kMarkets; m++) {
    if (m_priceOn[m]) p->SetPriceThreshold(m_price[m], m);
    p->SetPriceFilterOn(m_priceOn[m], m);
  }
  p->SetFilterByExch(m_nFilterByExch);
  // The exchange ticks live in the list box and have no copy in a member. Before the dialog exists
  // there is nothing to store, and the object keeps its own.
  if (m_lbExch.GetSafeHwnd()) m_lbExch.Store(*p);
  p->SetUseWatchList(m_nWatch);
  p->SetSymbolList(m_list);
}

void CSignalWizardFilterPage::OnPriceBox(UINT nID) {
  // The message map passes only the ids of the price boxes, so the difference is a valid market
  // index: 1181 gives 0, 1182 gives 1.
  const int m = static_cast<int>(nID) - kPriceBox;
  m_priceOn[m] = Checked(this, int(nID));
  m_spinPrice[m].EnableWindow(m_priceOn[m]);
}

void CSignalWizardFilterPage::OnAvgVolBox(UINT nID) {
  const int m = static_cast<int>(nID) - kAvgVolBox;
  m_avgVolOn[m] = Checked(this, int(nID));
  m_spinAvgVol[m].EnableWindow(m_avgVolOn[m]);
}

// Box and list follow each other: switching the filter off clears the ticks, and in OnExchCheck
// the first tick switches it on and the last one removed switches it off.
void CSignalWizardFilterPage::OnExchBox() {
  m_nFilterByExch = Checked(this, kExchBox);
  if (!m_nFilterByExch) m_lbExch.UncheckAll();
}

void CSignalWizardFilterPage::OnExchCheck() {
  m_nFilterByExch = m_lbExch.AnyChecked();
  Check(this, kExchBox, m_nFilterByExch);
}

void CSignalWizardFilterPage::OnWatchBox() { m_nWatch = Checked(this, kWatchBox); }

void CSignalWizardFilterPage::OnChooseList() {
  // A FALSE here leaves list, caption and switch as they were. A chosen list also switches the
  // filter on, so the box and m_nWatch are set together.
  if (!signalfilter::ChooseWatchList(this, m_list)) return;
  SetDlgItemText(kWatchName, signalfilter::WatchListName(m_list));
  Check(this, kWatchBox, TRUE);
  m_nWatch = 1;
}

// ======================================================================
// The alert-condition page

BEGIN_MESSAGE_MAP(CSignalWizardConditionPage, CWizardSettingPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1186, OnHead)
END_MESSAGE_MAP()

CSignalWizardConditionPage::CSignalWizardConditionPage() : CWizardSettingPage(294, kKind, TRUE) {}

BOOL CSignalWizardConditionPage::ReadModeData(CModeData* pData) {
  CSignalModeData* p = SignalOf(pData);
  if (!p) return FALSE;
  m_conditions = p->GetConditions();
  return TRUE;
}

// Per market the amount's head and value, then the ratio's.
BOOL CSignalWizardConditionPage::OnInitDialog() {
  // The three arrays run in parallel. Position 2 joins head 1182, value box 1122 and slot 4, and
  // position 3 joins 1185, 1125 and slot 5: the second market sits in slots 4 and 5, the third in
  // 2 and 3. Reordering one array alone would tie a head to another condition's value.
  static const int heads[6] = {1181, 1184, 1182, 1185, 1183, 1186};
  static const int spins[6] = {1121, 1124, 1122, 1125, 1123, 1126};
  static const int slots[6] = {0, 1, 4, 5, 2, 3};
  m_cond.SetTable(SignalConditionTable(heads, spins, slots));
  m_cond.Attach(this);
  return CWizardSettingPage::OnInitDialog();
}

void CSignalWizardConditionPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  m_cond.Exchange(pDX);
}

void CSignalWizardConditionPage::RefreshControls() {
  m_cond.EnableHeads();
  m_cond.Load(m_conditions);
  m_cond.EnableAllChildren();
  CWizardSettingPage::RefreshControls();
}

void CSignalWizardConditionPage::WriteModeData(CModeData* pData) {
  CSignalModeData* p = SignalOf(pData);
  // The table is set in OnInitDialog. Without it there are no controls to read, and the object
  // keeps its conditions.
  if (!p || !m_cond.HasTable()) return;
  m_conditions = m_cond.Read(p->GetConditions());
  p->GetConditions() = m_conditions;
}

// ======================================================================
// The display page

namespace {
enum : int {
  kUp = 1101,
  kDown = 1102,
  kCycle = 1122,
  kLine = 1161,
  kTable = 1162,
  kShowTab = 1181,
  kRotate = 1182,
  kColumns = 1202,
  kSize = 1243,
  kTextFace = 1244,
  kSpeed = 1245,
  kDigitFace = 1246,
};
constexpr UINT kIdsSpeedFirst = 44002;
}  // namespace

BEGIN_MESSAGE_MAP(CSignalWizardDisplayPage, CWizardSettingPage)
  ON_BN_CLICKED(kLine, OnType)
  ON_BN_CLICKED(kTable, OnType)
  ON_BN_CLICKED(kShowTab, OnShowTab)
  ON_BN_CLICKED(kRotate, OnRotate)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
  ON_CBN_SELCHANGE(kSpeed, OnSpeed)
  ON_CBN_SELCHANGE(kSize, OnFonts)
  ON_CBN_SELCHANGE(kTextFace, OnFonts)
  ON_CBN_SELCHANGE(kDigitFace, OnFonts)
  ON_LBN_SELCHANGE(kColumns, OnColumnSel)
END_MESSAGE_MAP()

// The kind's last page: Back and Finish, no caption rule.
CSignalWizardDisplayPage::CSignalWizardDisplayPage() : CWizardSettingPage(274, kKind, FALSE) { m_fonts.nSize = 15; }

BOOL CSignalWizardDisplayPage::ReadModeData(CModeData* pData) {
  CSignalModeData* p = SignalOf(pData);
  if (!p) return FALSE;
  m_nType = p->GetType();
  m_nSpeed = p->GetSpeed();
  m_nShowTab = p->GetShowTab();
  m_nRotate = p->GetRotate();
  m_nCycle = p->GetCycleTime();
  m_fonts.Load(*p);
  // CUIntArray has no assignment, so it is emptied and appended to. The column order is not read
  // here; m_order stays empty until RefreshControls or UpdatePageData fills it, which
  // WriteModeData relies on.
  m_shown.RemoveAll();
  m_shown.Append(p->GetSelectField());
  return TRUE;
}

// The rotation time counts, and is checked, only while the tabs rotate.
void CSignalWizardDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // Cleared first and set at the very end, so a range check that leaves by MFC's exception keeps
  // it FALSE. Loading the controls leaves it FALSE too.
  m_bRead = FALSE;
  if (!pDX->m_bSaveAndValidate || Checked(this, kRotate)) {
    DDX_SpinBox(pDX, kCycle, m_nCycle);
    DDV_MinMaxSpinBox(pDX, kCycle, m_nCycle, 3, 180);
  }
  m_bRead = pDX->m_bSaveAndValidate;
}

void CSignalWizardDisplayPage::OnInitPage() {
  m_c.Attach(this);
  chooser::InitMoveButtons(this, m_tip, m_c.up, m_c.down);
}

void CSignalWizardDisplayPage::ApplyType(int nType) {
  Check(this, kLine, nType == 2);
  Check(this, kTable, nType == 1);
  // The loop treats the table's six controls alike. Only then are the rotation time and the move
  // buttons narrowed down by the rotation switch and the selected column, so these steps must
  // follow it. For the line type all six stay disabled.
  for (int id : {kShowTab, kRotate, kCycle, kColumns, kUp, kDown}) Enable(this, id, nType == 1);
  Enable(this, kSpeed, nType == 2);
  if (nType != 1) return;
  Enable(this, kCycle, m_nRotate != 0);
  CSignalDisplayPage::UpdateColumnMoves(m_c.columns, m_c.up, m_c.down);
}

void CSignalWizardDisplayPage::RefreshControls() {
  m_fonts.Fill(m_c.size, m_c.text, m_c.digit);
  m_fonts.Read(m_c.size, m_c.text, m_c.digit);
  m_c.speed.ResetContent();
  for (UINT i = 0; i < 3; i++) {
    CString s;
    s.LoadString(kIdsSpeedFirst + i);
    m_c.speed.AddString(s);
  }
  // Speed 1 is entry 0. A stored speed outside 1 to 3 selects nothing and stays in m_nSpeed until
  // the user picks one.
  m_c.speed.SetCurSel(m_nSpeed - 1);
  Check(this, kShowTab, m_nShowTab);
  Check(this, kRotate, m_nRotate);
  m_c.cycle.SetValue(m_nCycle);
  if (CSignalModeData* pLive = SignalOf(GetLiveModeData())) {
    m_order.RemoveAll();
    m_order.Append(pLive->GetAllFieldSort());
    m_shown.RemoveAll();
    m_shown.Append(pLive->GetSelectField());
  }
  CSignalDisplayPage::FillColumns(m_c.columns, m_order, m_shown);
  ApplyType(m_nType);
  CWizardSettingPage::RefreshControls();
}

BOOL CSignalWizardDisplayPage::UpdatePageData() {
  if (!ReadControls()) return FALSE;
  // Ticks and moves change the list box alone; m_order and m_shown catch up here, so WriteModeData
  // needs this call to have gone before.
  if (!CSignalDisplayPage::ReadColumns(m_c.columns, m_order, m_shown)) {
    Tell(this, kIdsNoColumn);
    return FALSE;
  }
  return TRUE;
}

void CSignalWizardDisplayPage::WriteModeData(CModeData* pData) {
  CSignalModeData* p = SignalOf(pData);
  if (!p) return;
  p->SetType(m_nType);
  p->SetSpeed(m_nSpeed);
  p->SetShowTab(m_nShowTab);
  p->SetRotate(m_nRotate);
  // m_bRead keeps a time that failed its check, or was never read back, from reaching the object.
  if (m_nRotate && m_bRead) p->SetCycleTime(m_nCycle);
  // An empty order means the columns were never loaded, and storing it would wipe out the object's
  // own.
  if (m_order.GetSize() > 0) {
    p->SetAllFieldSort(m_order);
    p->SetSelectField(m_shown);
    CUIntArray starts;
    // The object works out the start columns from its own fields, so the new order and selection
    // must be in it first.
    p->ComputeStartColumns(starts);
    p->SetStartColumns(starts);
  }
  m_fonts.Save(*p);
}

BOOL CSignalWizardDisplayPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CSignalWizardDisplayPage::OnType() {
  m_nType = Checked(this, kLine) ? 2 : Checked(this, kTable) ? 1 : m_nType;
  ApplyType(m_nType);
}

void CSignalWizardDisplayPage::OnSpeed() { m_nSpeed = m_c.speed.GetCurSel() + 1; }
void CSignalWizardDisplayPage::OnShowTab() { m_nShowTab = Checked(this, kShowTab); }

void CSignalWizardDisplayPage::OnRotate() {
  m_nRotate = Checked(this, kRotate);
  Enable(this, kCycle, m_nRotate);
}

void CSignalWizardDisplayPage::OnFonts() { m_fonts.Read(m_c.size, m_c.text, m_c.digit); }
void CSignalWizardDisplayPage::OnUp() { CSignalDisplayPage::MoveColumn(m_c.columns, m_c.up, m_c.down, -1); }
void CSignalWizardDisplayPage::OnDown() { CSignalDisplayPage::MoveColumn(m_c.columns, m_c.up, m_c.down, 1); }
void CSignalWizardDisplayPage::OnColumnSel() { CSignalDisplayPage::UpdateColumnMoves(m_c.columns, m_c.up, m_c.down); }
