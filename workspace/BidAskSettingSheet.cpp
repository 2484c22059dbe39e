/*
 * Edits a copy of a pane's settings (kind 7) on two pages: a general page for the market, the
 * chart and table halves and the data shown, and a page that picks and orders the chart types. On
 * the general page some handlers write to the copy at once, while columns, data mode, limit, data
 * type, rotation time, line width and faces are held until SaveToModeData. Its checks come before
 * those held values are written. The chart list is run by CBidAskChartChooser, which reads the
 * copy in Show and writes it back in Save.
 */
#include "BidAskSettingSheet.h"

#include <cmath>

#include "ChooserButtons.h"
#include "SettingsFontControls.h"
#include "TradeUtil.h"

namespace {

constexpr const char* kGuid = "C7ACBC65-0FE9-4031-889D-62EA06D65AC0";
enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104,
  kPageGeneral = 1115,
  kPageTypes = 1116,
  kCycle = 1121,
  kLine1 = 1141,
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
  kShowTitle = 1184,
  kRotate = 1185,
  kFirstColumn = 1186,
  kLastColumn = 1197,
  kAvailable = 1202,
  kChosen = 1203,
  kMarket = 1242,
  kType = 1243,
  kSize = 1244,
  kLine = 1245,
  kTextFace = 1246,
  kDigitFace = 1247,
  kBoxTSE = 1285,
  kBoxOTC = 1286,
};
// Chart ids run from 0 to 9 here, so their names are strings 44030 to 44039.
constexpr UINT kTypeNames = 44030;  // + chart id
constexpr UINT kNoSelection = 43500, kNoHalf = 43504, kNoColumn = 43524, kNoDataBox = 43533;

void TellOn(CWnd* pPage, UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(pPage, nID, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// The order matters: a box's place here is its place in the flags and its decimal digit in the
// data type. The first box counts 100000, kBoxTSE 10 and kBoxOTC 1.
const int CBidAskGeneralPage::kDataBoxes[6] = {1198, 1199, 1200, 1201, kBoxTSE, kBoxOTC};
namespace {
// This page's ids for the controls that EnableByHalves takes as parameters. The other ids it uses
// are fixed, so a page that calls it must number those controls alike.
const CBidAskGeneralPage::HalfIds kGeneralIds = {kLine, kRotate, kFirstColumn};
}  // namespace

// ======================================================================
// The sheet

BEGIN_MESSAGE_MAP(CBidAskSettingSheet, CModeSettingSheet)
  ON_COMMAND_RANGE(kPageGeneral, kPageTypes, OnPageMnemonic)
END_MESSAGE_MAP()

CBidAskSettingSheet::CBidAskSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 7) {
  // The order of the pages fixes their indexes, and OnPageMnemonic depends on it.
  AddPage(&m_general);
  AddPage(&m_types);
}

BOOL CBidAskSettingSheet::OnInitDialog() {
  CModeSettingSheet::OnInitDialog();
  // The two buttons have no size and exist for their mnemonics: Alt+J and Alt+T press them, and
  // the click arrives at OnPageMnemonic. They keep WS_VISIBLE because dialog keyboard handling
  // passes over hidden controls.
  m_btnGeneral.Create("(&J)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageGeneral);
  m_btnTypes.Create("(&T)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageTypes);
  return TRUE;
}

// Button ids follow the page order: 1115 - 1115 gives page 0 and 1116 - 1115 gives page 1.
void CBidAskSettingSheet::OnPageMnemonic(UINT nID) { SetActivePage(static_cast<int>(nID - kPageGeneral)); }

void CBidAskSettingSheet::RestoreDefault() {
  RestoreDefaultKeepingSwitches(7, m_data);
}

BOOL CBidAskSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(7, m_data); }

// ======================================================================
// The general page

BEGIN_MESSAGE_MAP(CBidAskGeneralPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CBN_SELCHANGE(kMarket, OnMarketChanged)
  ON_CBN_SELCHANGE(kType, OnTypeChanged)
  ON_CBN_SELCHANGE(kSize, OnSizeChanged)
  ON_BN_CLICKED(kShowChart, OnHalves)
  ON_BN_CLICKED(kShowTable, OnHalves)
  ON_BN_CLICKED(kShowTab, OnShowTab)
  ON_BN_CLICKED(kShowTitle, OnShowTitle)
  ON_BN_CLICKED(kRotate, OnRotate)
  ON_BN_CLICKED(kFreq105, OnFreq)
  ON_BN_CLICKED(kFreq101, OnFreq)
  ON_BN_CLICKED(kFreq115, OnFreq)
  ON_BN_CLICKED(kDataModeInc, OnDataMode)
  ON_BN_CLICKED(kDataModeSum, OnDataMode)
  ON_BN_CLICKED(kLimitOn, OnUpDownLimit)
  ON_BN_CLICKED(kLimitOff, OnUpDownLimit)
  ON_BN_CLICKED(kDataAll, OnDataTypeMode)
  ON_BN_CLICKED(kDataChosen, OnDataTypeMode)
  ON_BN_CLICKED(1198, OnDataBox)
  ON_BN_CLICKED(1199, OnDataBox)
  ON_BN_CLICKED(1200, OnDataBox)
  ON_BN_CLICKED(1201, OnDataBox)
  ON_BN_CLICKED(kBoxTSE, OnDataBox)
  ON_BN_CLICKED(kBoxOTC, OnDataBox)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstColumn, kLastColumn, OnColumn)
END_MESSAGE_MAP()

CBidAskModeData* CBidAskGeneralPage::Copy() const {
  auto* pSheet = dynamic_cast<CBidAskSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

void CBidAskGeneralPage::Tell(UINT nID) { TellOn(this, nID); }

// Packs six switches into one decimal number, the first as the highest digit. Flags 1,0,0,0,1,0
// give 100000 + 10 = 100010, and no flags give 0. The power is rounded because pow works in
// floating point and a plain cast could cut off a unit.
int CBidAskGeneralPage::DataTypeOf(const int flags[6]) {
  int v = 0;
  for (int i = 0; i < 6; i++)
    if (flags[i]) v += static_cast<int>(std::lround(std::pow(10.0, 5 - i)));
  return v;
}

// The rotation time counts, and is checked, only while the rotation is on.
void CBidAskGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // Filling the dialog always passes, so the time is shown even with the rotation off; only
  // reading it back depends on the check box.
  if (!pDX->m_bSaveAndValidate || IsDlgButtonChecked(kRotate)) {
    DDX_SpinBox(pDX, kCycle, m_nCycle);
    DDV_MinMaxSpinBox(pDX, kCycle, m_nCycle, 3, 180);
  }
}

BOOL CBidAskGeneralPage::OnInitDialog() {
  m_cbMarket.SubclassDlgItem(kMarket, this);
  m_cbType.SubclassDlgItem(kType, this);
  m_cbLine.SubclassDlgItem(kLine, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_spinCycle.SubclassDlgItem(kCycle, this);
  // The same limits, 3 to 180, stand in DoDataExchange; change both together.
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  CModePropertyPage::OnInitDialog();
  for (int id = kLine1; id <= kLine1 + 2; id++)
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CBidAskGeneralPage::FillMarketList() {
  CBidAskModeData* pCopy = Copy();
  m_cbMarket.ResetContent();
  // m_strMarkets runs parallel to the combo, with one comma-separated symbol entry for each market
  // in the order added. OnMarketChanged cuts it up again and picks the entry by row number, so an
  // entry must be neither empty nor contain a comma.
  m_strMarkets.Empty();
  int at = 0;
  const std::vector<BidAskMarket> markets = GetBidAskMarkets();
  for (size_t i = 0; i < markets.size(); i++) {
    m_cbMarket.AddString(markets[i].strName);
    m_strMarkets += markets[i].strSymbols + ",";
    // If the copy's symbol matches no market, row 0 is shown but the copy is left alone until the
    // user selects a market.
    if (pCopy && markets[i].strSymbols == pCopy->GetID()) at = static_cast<int>(i);
  }
  m_cbMarket.SetCurSel(m_cbMarket.GetCount() ? at : -1);
  if (!m_strMarkets.IsEmpty()) m_strMarkets.Delete(m_strMarkets.GetLength() - 1);
}

// Enables the controls of each half by its check box. The type, tab, line and rotation controls
// follow the chart; the columns and data mode follow the table.
void CBidAskGeneralPage::EnableByHalves(CWnd* pPage, const HalfIds& ids) {
  const BOOL chart = pPage->IsDlgButtonChecked(kShowChart), table = pPage->IsDlgButtonChecked(kShowTable);
  for (int id : {int(kType), int(kShowTab), ids.nLine, ids.nRotate})
    if (CWnd* p = pPage->GetDlgItem(id)) p->EnableWindow(chart);
  // The rotation time needs both the chart and the rotation switched on.
  if (CWnd* p = pPage->GetDlgItem(kCycle)) p->EnableWindow(chart && pPage->IsDlgButtonChecked(ids.nRotate));
  for (int id = ids.nFirstColumn; id < ids.nFirstColumn + CBidAskModeData::kColumns - 1; id++)
    if (CWnd* p = pPage->GetDlgItem(id)) p->EnableWindow(table);
  for (int id : {kDataModeInc, kDataModeSum})
    if (CWnd* p = pPage->GetDlgItem(id)) p->EnableWindow(table);
}

void CBidAskGeneralPage::EnableByHalves() { EnableByHalves(this, kGeneralIds); }

BOOL CBidAskGeneralPage::ShowMarketBox(CWnd* pPage, const CString& strID) {
  // Both boxes are hidden first, so a symbol that is neither of the two below leaves none visible
  // and returns FALSE.
  for (int id : {kBoxTSE, kBoxOTC})
    if (CWnd* p = pPage->GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  int shown = 0, cleared = 0;
  if (strID == "TSE.TW") shown = kBoxTSE, cleared = kBoxOTC;
  else if (strID == "OTC.TW") shown = kBoxOTC, cleared = kBoxTSE;
  else return FALSE;
  if (CWnd* p = pPage->GetDlgItem(shown)) p->ShowWindow(SW_SHOW);
  // The box going out of sight is also unchecked, or its digit would still count in the data type.
  // Going from TSE.TW to OTC.TW with the first box and the TSE box checked turns 100010 into
  // 100000.
  pPage->CheckDlgButton(cleared, 0);
  return TRUE;
}

void CBidAskGeneralPage::ShowMarketBox() {
  CBidAskModeData* pCopy = Copy();
  // The digits are added up again only when a market box is in use and chosen data is on; in the
  // mode for all data the type has to stay 0.
  if (pCopy && ShowMarketBox(this, pCopy->GetID()) && IsDlgButtonChecked(kDataChosen)) RecalcDataType();
}

int CBidAskGeneralPage::ReadDataBoxes(CWnd* pPage, int flags[6]) {
  for (int i = 0; i < 6; i++) flags[i] = pPage->IsDlgButtonChecked(kDataBoxes[i]) ? 1 : 0;
  return DataTypeOf(flags);
}

void CBidAskGeneralPage::RecalcDataType() { m_nDataType = ReadDataBoxes(this, m_flags); }

void CBidAskGeneralPage::FillTypes(CComboBox& combo) {
  combo.ResetContent();
  for (UINT i = 0; i < 10; i++) {
    CString s;
    s.LoadString(kTypeNames + i);
    combo.AddString(s);
  }
}

void CBidAskGeneralPage::LoadFromModeData() {
  CBidAskModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  FillMarketList();
  CheckDlgButton(kShowChart, pCopy->GetShowChart() ? 1 : 0);
  FillTypes(m_cbType);
  // Types count from 1 and rows from 0: type 1 is row 0, and OnTypeChanged adds the 1 back.
  m_cbType.SetCurSel(pCopy->GetType() - 1);
  CheckDlgButton(kShowTab, pCopy->GetShowTab() ? 1 : 0);
  CheckDlgButton(kShowTable, pCopy->GetShowTable() ? 1 : 0);
  // CheckDlgButton sets a single button and does not clear the rest of its group, so all three are
  // cleared before one is set.
  for (int id : {kFreq105, kFreq101, kFreq115}) CheckDlgButton(id, 0);
  // A frequency other than 101 or 115 is shown as 105.
  CheckDlgButton(pCopy->GetFreq() == 101 ? kFreq101 : pCopy->GetFreq() == 115 ? kFreq115 : kFreq105, 1);
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  CheckDlgButton(kRotate, pCopy->GetRotate() ? 1 : 0);
  m_nCycle = pCopy->GetCycleTime();
  m_spinCycle.SetValue(m_nCycle);
  if (m_cbLine.GetCount() == 0) m_cbLine.FillWidths();
  m_cbLine.SetCurSel(pCopy->GetLineWidth() - 1);
  // The count is built afresh with the column flags; OnColumn keeps it up to date and
  // SaveToModeData uses it to refuse a table without columns.
  m_nColumns = 0;
  for (int i = 0; i < 12; i++) {
    m_cols[i] = pCopy->GetShowCol(i) ? 1 : 0;
    m_nColumns += m_cols[i];
    CheckDlgButton(kFirstColumn + i, m_cols[i]);
  }
  m_nDataMode = pCopy->GetDataMode() ? 1 : 0;
  CheckDlgButton(kDataModeInc, m_nDataMode);
  CheckDlgButton(kDataModeSum, !m_nDataMode);
  m_nDataType = pCopy->GetDataType();
  // A data type of 0 stands for all data, and another value for the checked boxes. The boxes are
  // enabled only in the second case.
  CheckDlgButton(kDataAll, m_nDataType == 0);
  CheckDlgButton(kDataChosen, m_nDataType != 0);
  for (int i = 0; i < 6; i++) {
    m_flags[i] = pCopy->GetBidAskSet(i) ? 1 : 0;
    CheckDlgButton(kDataBoxes[i], m_flags[i]);
    if (CWnd* p = GetDlgItem(kDataBoxes[i])) p->EnableWindow(m_nDataType != 0);
  }
  m_nUpDownLimit = pCopy->GetUpDownLimit() ? 1 : 0;
  CheckDlgButton(kLimitOn, m_nUpDownLimit);
  CheckDlgButton(kLimitOff, !m_nUpDownLimit);
  // These two come last because they read the check boxes set above, and ShowMarketBox may work
  // out the data type again from them.
  EnableByHalves();
  ShowMarketBox();
}

void CBidAskGeneralPage::OnMarketChanged() {
  CBidAskModeData* pCopy = Copy();
  if (!pCopy) return;
  CStringArray pieces;
  int at = 0;
  // Tokenize sets the position to -1 once no piece is left, which ends the loop.
  for (CString s = m_strMarkets.Tokenize(",", at); at >= 0; s = m_strMarkets.Tokenize(",", at))
    if (!s.IsEmpty()) pieces.Add(s);
  const int sel = m_cbMarket.GetCurSel();
  if (sel >= 0 && sel < pieces.GetSize()) pCopy->SetID(pieces[sel]);
  // Must follow SetID, since it reads the symbol from the copy to decide which market box to show.
  ShowMarketBox();
}

void CBidAskGeneralPage::OnTypeChanged() {
  if (CBidAskModeData* pCopy = Copy()) pCopy->SetType(m_cbType.GetCurSel() + 1);
}

void CBidAskGeneralPage::OnSizeChanged() {
  if (CBidAskModeData* pCopy = Copy()) settingsfont::StoreSize(m_cbSize, *pCopy);
}

void CBidAskGeneralPage::OnHalves() {
  CBidAskModeData* pCopy = Copy();
  if (!pCopy) return;
  pCopy->SetShowChart(IsDlgButtonChecked(kShowChart) ? 1 : 0);
  pCopy->SetShowTable(IsDlgButtonChecked(kShowTable) ? 1 : 0);
  EnableByHalves();
}

void CBidAskGeneralPage::OnShowTab() {
  if (CBidAskModeData* pCopy = Copy()) pCopy->SetShowTab(IsDlgButtonChecked(kShowTab) ? 1 : 0);
}

void CBidAskGeneralPage::OnShowTitle() {
  if (CBidAskModeData* pCopy = Copy()) pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
}

void CBidAskGeneralPage::OnRotate() {
  if (CBidAskModeData* pCopy = Copy()) pCopy->SetRotate(IsDlgButtonChecked(kRotate) ? 1 : 0);
  // The chart switch need not be tested here, because EnableByHalves disables the rotation box
  // itself while the chart is off.
  if (CWnd* p = GetDlgItem(kCycle)) p->EnableWindow(IsDlgButtonChecked(kRotate));
}

void CBidAskGeneralPage::OnFreq() {
  CBidAskModeData* pCopy = Copy();
  if (!pCopy) return;
  if (IsDlgButtonChecked(kFreq105)) pCopy->SetFreq(105);
  else if (IsDlgButtonChecked(kFreq101)) pCopy->SetFreq(101);
  else if (IsDlgButtonChecked(kFreq115)) pCopy->SetFreq(115);
}

void CBidAskGeneralPage::OnDataMode() {
  // With neither button checked the mode falls back to 1.
  m_nDataMode = IsDlgButtonChecked(kDataModeInc) ? 1 : IsDlgButtonChecked(kDataModeSum) ? 0 : 1;
}

void CBidAskGeneralPage::OnUpDownLimit() {
  m_nUpDownLimit = IsDlgButtonChecked(kLimitOn) ? 1 : 0;
  CheckDlgButton(kLimitOff, !m_nUpDownLimit);
}

void CBidAskGeneralPage::OnDataTypeMode() {
  // Switching to all data disables the boxes but keeps their marks, so switching back gives the
  // same data type again.
  const BOOL chosen = !IsDlgButtonChecked(kDataAll);
  for (int id : kDataBoxes)
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(chosen);
  if (chosen) RecalcDataType();
  else m_nDataType = 0;
}

void CBidAskGeneralPage::OnDataBox() { RecalcDataType(); }

void CBidAskGeneralPage::OnColumn(UINT nID) {
  const int i = static_cast<int>(nID) - kFirstColumn;
  if (i < 0 || i >= 12) return;
  const int now = IsDlgButtonChecked(nID) ? 1 : 0;
  // Counts only a real change of state, so a repeated notice for the same state does not shift the
  // total. With three columns on, checking a fourth gives 4, and clearing it gives 3.
  if (now != m_cols[i]) m_nColumns += now ? 1 : -1;
  m_cols[i] = now;
}

BOOL CBidAskGeneralPage::SaveToModeData() {
  CBidAskModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  // At least one half must stay on. The handlers have already put both switches into the copy, so
  // a refusal here does not take them back.
  if (!IsDlgButtonChecked(kShowChart) && !IsDlgButtonChecked(kShowTable)) {
    Tell(kNoHalf);
    return FALSE;
  }
  int flags[6];
  if (IsDlgButtonChecked(kDataChosen) && ReadDataBoxes(this, flags) == 0) {
    Tell(kNoDataBox);
    return FALSE;
  }
  if (m_nColumns <= 0) {
    Tell(kNoColumn);
    return FALSE;
  }
  m_nCycle = static_cast<int>(std::lround(m_spinCycle.GetValue()));
  // The time is stored only when the exchange accepts it and the rotation is on; otherwise the
  // copy keeps its earlier time and the rest is still saved.
  if (UpdateData(TRUE) && IsDlgButtonChecked(kRotate)) pCopy->SetCycleTime(m_nCycle);
  if (m_cbLine.GetCurSel() >= 0) pCopy->SetLineWidth(m_cbLine.GetCurSel() + 1);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  for (int i = 0; i < 12; i++) pCopy->SetShowCol(i, m_cols[i]);
  pCopy->SetDataMode(m_nDataMode);
  pCopy->SetUpDownLimit(m_nUpDownLimit);
  pCopy->SetDataType(m_nDataType);
  for (int i = 0; i < 6; i++) pCopy->SetBidAskSet(i, flags[i]);
  return TRUE;
}

// A refused save returns FALSE without calling the base class.
BOOL CBidAskGeneralPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

void CBidAskGeneralPage::OnPaint() {
  CPaintDC dc(this);
  for (int id = kLine1; id <= kLine1 + 2; id++) CTradeUtil::DrawDlgItemUnderline(&dc, this, id, 7);
}

// ======================================================================
// The chart-type page

BEGIN_MESSAGE_MAP(CBidAskChartTypePage, CModePropertyPage)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_LBN_SELCHANGE(kChosen, OnChosenSel)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
END_MESSAGE_MAP()

CBidAskModeData* CBidAskChartTypePage::Copy() const {
  auto* pSheet = dynamic_cast<CBidAskSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CBidAskChartTypePage::OnInitDialog() {
  // The lists and buttons are bound before the base call, and the move buttons are set up after
  // it. The list is filled last.
  m_chooser.Attach(this);
  CModePropertyPage::OnInitDialog();
  m_chooser.InitButtons();
  LoadFromModeData();
  return TRUE;
}

BOOL CBidAskChartTypePage::PreTranslateMessage(MSG* pMsg) {
  m_chooser.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CBidAskChartTypePage::LoadFromModeData() {
  CBidAskModeData* pCopy = Copy();
  if (pCopy && GetSafeHwnd()) m_chooser.Show(*pCopy);
}

BOOL CBidAskChartTypePage::SaveToModeData() {
  CBidAskModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  m_chooser.Save(*pCopy);
  return TRUE;
}

BOOL CBidAskChartTypePage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

// ======================================================================
// The shared chart list

void CBidAskChartChooser::Tell(UINT nID) { TellOn(m_pPage, nID); }

void CBidAskChartChooser::Attach(CWnd* pPage) {
  m_pPage = pPage;
  chooser::AttachControls(pPage, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
}

void CBidAskChartChooser::InitButtons() { chooser::InitMoveButtons(m_pPage, m_tip, m_btnUp, m_btnDown); }

void CBidAskChartChooser::RelayEvent(MSG* pMsg) {
  // The tip window exists only after InitButtons, while messages may come earlier.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
}

// Every type less the chosen ones (by id), the first selected.
void CBidAskChartChooser::RebuildAvailable() {
  m_lbAvailable.ResetContent();
  for (UINT id = 0; id < 10; id++) {
    BOOL chosen = FALSE;
    // Compares ids, not texts, and stops at the first match. Leaving chosen types out here is what
    // keeps a type from being added twice.
    for (int i = 0; i < m_lbChosen.GetCount() && !chosen; i++) chosen = m_lbChosen.GetItemData(i) == id;
    if (chosen) continue;
    CString s;
    s.LoadString(kTypeNames + id);
    const int at = m_lbAvailable.AddString(s);
    m_lbAvailable.SetItemData(at, id);
  }
  m_lbAvailable.SetCurSel(m_lbAvailable.GetCount() ? 0 : -1);
}

void CBidAskChartChooser::Show(CBidAskModeData& data) {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  CUIntArray ids, chosen;
  // Works on its own copies of both arrays, so filling the controls does not depend on the
  // settings object's arrays.
  ids.Copy(data.GetChartIDs());
  chosen.Copy(data.GetSelectChartIDs());
  m_lbChosen.ResetContent();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    // An id of 10 or more has no name here and is dropped, so a later Save no longer contains it.
    if (ids[i] >= 10) continue;
    CString s;
    s.LoadString(kTypeNames + ids[i]);
    const int at = m_lbChosen.AddString(s);
    m_lbChosen.SetItemData(at, ids[i]);
  }
  // Has to wait until the chosen list is filled, as it offers what that list lacks.
  RebuildAvailable();
  m_lbChosen.SetCurSel(m_lbChosen.GetCount() - 1);
  chooser::UpdateMove(m_pPage, m_lbChosen, m_lbChosen.GetCurSel());
  // Checks the row of each selected id; an id missing from the list is passed over.
  for (INT_PTR k = 0; k < chosen.GetSize(); k++)
    for (int i = 0; i < m_lbChosen.GetCount(); i++)
      if (m_lbChosen.GetItemData(i) == chosen[k]) {
        m_lbChosen.SetCheck(i, 1);
        break;
      }
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void CBidAskChartChooser::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  const DWORD_PTR id = m_lbAvailable.GetItemData(sel);
  CString text;
  m_lbAvailable.GetText(sel, text);
  // Goes in below the selected row, or at the top when nothing is selected (-1 + 1 = 0), and
  // starts checked.
  const int at = m_lbChosen.InsertString(m_lbChosen.GetCurSel() + 1, text);
  m_lbChosen.SetItemData(at, id);
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  chooser::UpdateMove(m_pPage, m_lbChosen, at);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  // The next type moves into the freed row and is selected; after the last row is taken the new
  // last one is. With three rows, adding row 2 leaves n = 2 and selects row 1.
  m_lbAvailable.SetCurSel(n == 0 ? -1 : sel < n ? sel : n - 1);
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void CBidAskChartChooser::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  m_lbChosen.DeleteString(sel);
  const int n = m_lbChosen.GetCount();
  const int next = n == 0 ? -1 : sel < n ? sel : n - 1;
  m_lbChosen.SetCurSel(next);
  chooser::UpdateMove(m_pPage, m_lbChosen, next);
  // The whole available list is built again, so the removed type returns to it and the selection
  // there goes to the first row.
  RebuildAvailable();
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
}

void CBidAskChartChooser::Move(int nBy) {
  // A failed move is answered with the same message as adding or removing without a selection.
  if (!chooser::MoveSelected(m_pPage, m_lbChosen, nBy)) Tell(kNoSelection);
}

void CBidAskChartChooser::OnChosenSel() { chooser::UpdateMove(m_pPage, m_lbChosen, m_lbChosen.GetCurSel()); }

void CBidAskChartChooser::Save(CBidAskModeData& data) const {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  // GetCheck is not a const member in MFC, so the const is cast away; the list is only read.
  auto& chosenList = const_cast<CCheckListBox&>(m_lbChosen);
  CUIntArray ids, chosen;
  for (int i = 0; i < chosenList.GetCount(); i++) {
    ids.Add(static_cast<UINT>(chosenList.GetItemData(i)));
    if (chosenList.GetCheck(i)) chosen.Add(static_cast<UINT>(chosenList.GetItemData(i)));
  }
  // Both lists are stored as they stand, in list order; an empty one is stored too, without a
  // message.
  data.SetChartIDs(ids);
  data.SetSelectChartIDs(chosen);
}
