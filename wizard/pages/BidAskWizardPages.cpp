/*
 * Three wizard pages edit one settings object of kind 7 in parts. Each page copies its part into
 * members in ReadModeData, shows them in RefreshControls, lets its handlers change them and puts
 * them back in WriteModeData. The symbol page also writes its choice to the live object at once,
 * because the display page reads the symbol from there when it becomes active. The chart page
 * keeps its lists in a settings object of its own and leaves the list handling to a chooser.
 */
#include "BidAskWizardPages.h"

#include "PageHelpers.h"
#include "TradeUtil.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 7;
// kMarket and kLine can share 1242 because they sit in different dialogs, 268 and 269.
// kFirstColumn starts a run of consecutive check boxes: column i is kFirstColumn + i.
enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104,
  kCycle = 1121,
  kFrame = 1142,
  kFreq105 = 1162,
  kFreq101 = 1163,
  kDataModeInc = 1164,
  kDataModeSum = 1165,
  kLimitOn = 1166,
  kLimitOff = 1167,
  kDataAll = 1168,
  kDataChosen = 1169,
  kFreq115 = 1170,
  kShowTab = 1181,
  kShowChart = 1182,
  kShowTable = 1183,
  kRotate = 1184,
  kFirstColumn = 1185,
  kAvailable = 1202,
  kChosen = 1203,
  kMarket = 1242,
  kLine = 1242,
  kType = 1243,
};
// EnableByHalves learns this dialog's control IDs from here; the values must follow the field
// order of HalfIds.
const CBidAskGeneralPage::HalfIds kIds = {kLine, kRotate, kFirstColumn};
constexpr UINT kNoHalf = 43504, kNoColumn = 43524, kNoDataBox = 43533;
}  // namespace

// ---- the index page

BEGIN_MESSAGE_MAP(CBidAskWizardSymbolPage, CWizardSettingPage)
  ON_CBN_SELCHANGE(kMarket, OnMarket)
END_MESSAGE_MAP()

CBidAskWizardSymbolPage::CBidAskWizardSymbolPage() : CWizardSettingPage(268, kKind, TRUE) {}

// dynamic_cast gives null for a null pointer as well as for another type, so both return FALSE
// with m_strID unchanged.
BOOL CBidAskWizardSymbolPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBidAskModeData*>(pData);
  if (!p) return FALSE;
  m_strID = p->GetID();
  return TRUE;
}

void CBidAskWizardSymbolPage::WriteModeData(CModeData* pData) {
  if (auto* p = dynamic_cast<CBidAskModeData*>(pData)) p->SetID(m_strID);
}

void CBidAskWizardSymbolPage::OnInitPage() { m_cbMarket.SubclassDlgItem(kMarket, this); }

// A symbol no row carries shows the first row and stays until one is picked.
void CBidAskWizardSymbolPage::RefreshControls() {
  // m_rows grows in step with the combo box, so one row number serves both. This holds only while
  // the combo box does not sort its entries.
  m_cbMarket.ResetContent();
  m_rows.clear();
  int at = 0;
  for (const BidAskMarket& m : GetBidAskMarkets()) {
    m_cbMarket.AddString(m.strName);
    // When the third market matches, m_rows holds two entries so far and at becomes 2.
    if (m.strSymbols == m_strID) at = int(m_rows.size());
    m_rows.push_back(m.strSymbols);
  }
  m_cbMarket.SetCurSel(m_rows.empty() ? -1 : at);
  CWizardSettingPage::RefreshControls();
}

// The display page offers the market's own box by the symbol: it is told at once.
void CBidAskWizardSymbolPage::OnMarket() {
  const int sel = m_cbMarket.GetCurSel();
  // GetCurSel returns -1 without a selection, which must be caught before the cast to size_t.
  if (sel < 0 || sel >= int(m_rows.size())) return;
  // The member has to change along with the live object, or a later WriteModeData would put the
  // former symbol back.
  m_strID = m_rows[size_t(sel)];
  if (auto* p = dynamic_cast<CBidAskModeData*>(GetLiveModeData())) p->SetID(m_strID);
}

// ---- the display page

BEGIN_MESSAGE_MAP(CBidAskWizardDisplayPage, CWizardSettingPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CBidAskWizardDisplayPage::CBidAskWizardDisplayPage() : CWizardSettingPage(269, kKind, FALSE) {}

BOOL CBidAskWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBidAskModeData*>(pData);
  if (!p) return FALSE;
  m_nShowChart = p->GetShowChart();
  m_nShowTable = p->GetShowTable();
  m_nType = p->GetType();
  m_nShowTab = p->GetShowTab();
  m_nRotate = p->GetRotate();
  m_nCycle = p->GetCycleTime();
  m_nColumns = 0;
  // Each flag is stored as 0 or 1 and added up: flags 1, 0, 1 give a count of 2. OnCommand keeps
  // the count current and UpdatePageData relies on it.
  for (int i = 0; i < kCols; i++) m_nColumns += (m_cols[i] = p->GetShowCol(i) ? 1 : 0);
  m_nFreq = p->GetFreq();
  m_nLineWidth = p->GetLineWidth();
  m_nDataMode = p->GetDataMode();
  m_nDataType = p->GetDataType();
  for (int i = 0; i < 6; i++) m_flags[i] = p->GetBidAskSet(i) ? 1 : 0;
  m_nUpDownLimit = p->GetUpDownLimit();
  return TRUE;
}

void CBidAskWizardDisplayPage::OnInitPage() {
  m_cbType.SubclassDlgItem(kType, this);
  m_cbLine.SubclassDlgItem(kLine, this);
  m_spinCycle.SubclassDlgItem(kCycle, this);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  // The frame is hidden but its ID is still used: OnPaint passes it to the underline drawing.
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
}

// The rotation time counts, and is checked, only while the rotation is on.
void CBidAskWizardDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // Fail throws, so a failed check never reaches the last line and m_bRead stays FALSE.
  // WriteModeData uses it to tell whether m_nCycle came from a successful read-back.
  m_bRead = FALSE;
  if (pDX->m_bSaveAndValidate && !Checked(this, kShowChart) && !Checked(this, kShowTable)) {
    Tell(this, kNoHalf);
    pDX->Fail();
  }
  // Loading always fills the spin box. A read-back with the rotation off skips it, so a bad time
  // there cannot block the page and m_nCycle keeps its value.
  if (!pDX->m_bSaveAndValidate || Checked(this, kRotate)) {
    DDX_SpinBox(pDX, kCycle, m_nCycle);
    DDV_MinMaxSpinBox(pDX, kCycle, m_nCycle, 3, 180);
  }
  // The boxes are read into a scratch array, so this check leaves m_flags alone.
  int flags[6];
  if (pDX->m_bSaveAndValidate && Checked(this, kDataChosen) &&
      CBidAskGeneralPage::ReadDataBoxes(this, flags) == 0) {
    Tell(this, kNoDataBox);
    pDX->Fail();
  }
  m_bRead = pDX->m_bSaveAndValidate;
}

BOOL CBidAskWizardDisplayPage::UpdatePageData() {
  if (!UpdateData(TRUE)) return FALSE;
  // This runs only after the exchange succeeded. No columns are accepted as long as the table is
  // off.
  if (m_nColumns <= 0 && m_nShowTable) {
    Tell(this, kNoColumn);
    return FALSE;
  }
  OnPageDataUpdated();
  return TRUE;
}

void CBidAskWizardDisplayPage::OnPageDataUpdated() { WriteModeData(GetLiveModeData()); }

void CBidAskWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBidAskModeData*>(pData);
  if (!p) return;
  p->SetShowChart(m_nShowChart);
  p->SetShowTable(m_nShowTable);
  p->SetDataMode(m_nDataMode);
  p->SetType(m_nType);
  p->SetShowTab(m_nShowTab);
  p->SetRotate(m_nRotate);
  // Otherwise the object keeps its own time: with the rotation off, an m_nCycle of 20 does not
  // replace a stored 5.
  if (m_nRotate && m_bRead) p->SetCycleTime(m_nCycle);
  for (int i = 0; i < kCols; i++) p->SetShowCol(i, m_cols[i]);
  p->SetFreq(m_nFreq);
  p->SetLineWidth(m_nLineWidth);
  p->SetDataType(m_nDataType);
  for (int i = 0; i < 6; i++) p->SetBidAskSet(i, m_flags[i]);
  p->SetUpDownLimit(m_nUpDownLimit);
}

// With all data chosen the type is 0 without a look at the boxes, so the second line reads them to
// keep m_flags current. Type 0 from the chosen set means that no box is ticked, which
// DoDataExchange refuses.
void CBidAskWizardDisplayPage::ReadDataType() {
  m_nDataType = Checked(this, kDataAll) ? 0 : CBidAskGeneralPage::ReadDataBoxes(this, m_flags);
  if (m_nDataType == 0) CBidAskGeneralPage::ReadDataBoxes(this, m_flags);
}

// A stored frequency none of the buttons stands for shows as five minutes
// and goes back unchanged unless a button is clicked.
void CBidAskWizardDisplayPage::RefreshControls() {
  Check(this, kShowChart, m_nShowChart);
  Check(this, kShowTable, m_nShowTable);
  Check(this, kDataModeInc, m_nDataMode);
  Check(this, kDataModeSum, !m_nDataMode);
  CBidAskGeneralPage::FillTypes(m_cbType);
  // Types and line widths count from 1, rows from 0: type 3 selects row 2, and OnCommand adds the
  // 1 again.
  m_cbType.SetCurSel(m_nType - 1);
  Check(this, kShowTab, m_nShowTab);
  for (int id : {kFreq105, kFreq101, kFreq115}) Check(this, id, FALSE);
  Check(this, m_nFreq == 101 ? kFreq101 : m_nFreq == 115 ? kFreq115 : kFreq105, TRUE);
  Check(this, kRotate, m_nRotate);
  m_spinCycle.SetValue(m_nCycle);
  if (m_cbLine.GetCount() == 0) m_cbLine.FillWidths();
  m_cbLine.SetCurSel(m_nLineWidth - 1);
  for (int i = 0; i < kCols; i++) Check(this, kFirstColumn + i, m_cols[i]);
  Check(this, kDataAll, m_nDataType == 0);
  Check(this, kDataChosen, m_nDataType != 0);
  for (int i = 0; i < 6; i++) {
    Check(this, CBidAskGeneralPage::kDataBoxes[i], m_flags[i]);
    Enable(this, CBidAskGeneralPage::kDataBoxes[i], m_nDataType != 0);
  }
  Check(this, kLimitOn, m_nUpDownLimit);
  Check(this, kLimitOff, !m_nUpDownLimit);
  // The call gets the dialog and the IDs but none of the members, so the ticks above have to be
  // set first.
  CBidAskGeneralPage::EnableByHalves(this, kIds);
  CWizardSettingPage::RefreshControls();
}

// The index chosen on the first page decides the market's own box.
BOOL CBidAskWizardDisplayPage::OnSetActive() {
  const BOOL bResult = CWizardSettingPage::OnSetActive();
  auto* p = dynamic_cast<CBidAskModeData*>(GetLiveModeData());
  // When ShowMarketBox reports a change that matters, the boxes are read again so that m_flags and
  // m_nDataType match the dialog.
  if (p && GetSafeHwnd() && CBidAskGeneralPage::ShowMarketBox(this, p->GetID()) && Checked(this, kDataChosen))
    ReadDataType();
  return bResult;
}

BOOL CBidAskWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && (id == kType || id == kLine)) {
    // The cast gives both branches the common type CComboBox, which the conditional needs.
    const int sel = (id == kType ? static_cast<CComboBox&>(m_cbType) : m_cbLine).GetCurSel();
    if (sel >= 0) (id == kType ? m_nType : m_nLineWidth) = sel + 1;
    return TRUE;
  }
  if (code != BN_CLICKED) return CWizardSettingPage::OnCommand(wParam, lParam);
  const int on = Checked(this, id);
  if (id >= kFirstColumn && id < kFirstColumn + kCols) {
    int& col = m_cols[id - kFirstColumn];
    // The count moves only when the state really differs, so a repeated notification is not
    // counted twice.
    if (on != col) m_nColumns += on ? 1 : -1;
    col = on;
    return TRUE;
  }
  for (int box : CBidAskGeneralPage::kDataBoxes)
    if (id == box) {
      ReadDataType();
      return TRUE;
    }
  switch (id) {
    case kShowChart: m_nShowChart = on; break;
    case kShowTable: m_nShowTable = on; break;
    case kShowTab: m_nShowTab = on; break;
    case kRotate: m_nRotate = on; break;
    case kFreq105: case kFreq101: case kFreq115:
      // The value comes from the ticks and not from the clicked ID, with 105 when none is ticked.
      // Only here is an unlisted stored frequency replaced.
      m_nFreq = Checked(this, kFreq105) ? 105 : Checked(this, kFreq101) ? 101 : Checked(this, kFreq115) ? 115 : 105;
      return TRUE;
    case kDataModeInc: case kDataModeSum:
      m_nDataMode = Checked(this, kDataModeInc) ? 1 : Checked(this, kDataModeSum) ? 0 : 1;
      return TRUE;
    case kLimitOn: case kLimitOff:
      m_nUpDownLimit = Checked(this, kLimitOn) ? 1 : 0;
      Check(this, kLimitOff, !m_nUpDownLimit);
      return TRUE;
    case kDataAll: case kDataChosen:
      for (int box : CBidAskGeneralPage::kDataBoxes) Enable(this, box, !Checked(this, kDataAll));
      ReadDataType();
      return TRUE;
    default: return CWizardSettingPage::OnCommand(wParam, lParam);
  }
  // Only the chart, table, tab and rotation switches get here; the other cases have returned.
  CBidAskGeneralPage::EnableByHalves(this, kIds);
  return TRUE;
}

void CBidAskWizardDisplayPage::OnPaint() {
  // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
  DrawSeparator(dc);
}

// ---- the chart list page

BEGIN_MESSAGE_MAP(CBidAskWizardChartPage, CWizardSettingPage)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_LBN_SELCHANGE(kChosen, OnChosenSel)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
END_MESSAGE_MAP()

CBidAskWizardChartPage::CBidAskWizardChartPage() : CWizardSettingPage(270, kKind, FALSE) {}

BOOL CBidAskWizardChartPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBidAskModeData*>(pData);
  if (!p) return FALSE;
  m_values.SetChartIDs(p->GetChartIDs());
  m_values.SetSelectChartIDs(p->GetSelectChartIDs());
  return TRUE;
}

void CBidAskWizardChartPage::OnInitPage() {
  // The chooser needs its dialog before InitButtons, which is not given one.
  m_chooser.Attach(this);
  m_chooser.InitButtons();
}

// The pane's own list shows: a run over a pane keeps its charts.
void CBidAskWizardChartPage::RefreshControls() {
  m_chooser.Show(m_values);
  CWizardSettingPage::RefreshControls();
}

void CBidAskWizardChartPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBidAskModeData*>(pData);
  if (!p) return;
  // Without a window there are no lists to read. A page that was never opened then writes back
  // what ReadModeData copied, so the charts stay as they were.
  if (GetSafeHwnd()) m_chooser.Save(m_values);
  p->SetSelectChartIDs(m_values.GetSelectChartIDs());
  p->SetChartIDs(m_values.GetChartIDs());
}

BOOL CBidAskWizardChartPage::PreTranslateMessage(MSG* pMsg) {
  // The chooser sees each message before the base class can consume it, and does not stop it.
  m_chooser.RelayEvent(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}
