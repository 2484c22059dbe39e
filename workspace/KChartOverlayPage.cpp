/*
 * Moves overlay indicator values between a page's controls, one record of ints per frequency, and
 * the main chart settings. Load fills the records and Show puts one of them on the controls. Check
 * boxes go into the record as they are clicked, while spins and combos are read back by Store, so
 * Store has to run before another record is shown or the records are saved. The page class drives
 * this editor from its messages and remembers the frequency on show, because the combo has already
 * moved on when a change is reported.
 */
#include "KChartOverlayPage.h"

#include <zephCommon.h>

#include <cmath>

#include "IndicatorCatalog.h"
#include "KChartGeneralPage.h"
#include "KChartModeData.h"

namespace {

constexpr UINT kIdsSarOrder = 43517;
constexpr UINT kIdsCalcFirst = 44090, kIdsBasisFirst = 44093;
constexpr int kCalcTypes = 3, kBases = 6;

// Record ints.
constexpr int kPeriod = 0, kShown = 6, kCalc = 12, kBasis = 18, kAlligator = 24, kChannel = 25,
              kChannelShown = 29, kBand = 30, kBandShown = 34, kSar = 35, kSarShown = 38, kCdp = 39;

// Spin box ids by row: periods 1121-1126, channel 1127-1130, band 1131-1134, SAR 1135-1137.
UINT SpinId(int nRow) { return 1121 + nRow; }

// Values are stored as whole numbers scaled by the row's decimals: with 2 decimals a stored 150 is
// shown as 150 / 100 = 1.5.
double Scale(int nDecimals) { return std::pow(10.0, nDecimals); }

// The string ids must be consecutive and the combo unsorted, because the list index is itself the
// stored type: index 2 of the list from 44090 is string 44092. An index outside the list leaves
// nothing selected.
void FillTexts(CComboBox& combo, UINT nFirst, int nCount, int nSelect) {
  combo.ResetContent();
  for (int i = 0; i < nCount; i++) {
    CString s;
    s.LoadString(nFirst + i);
    combo.AddString(s);
  }
  combo.SetCurSel(nSelect);
}

// Rows run without gaps, but a record has switches and types between its value groups, so each
// group needs its own offset. With the channel starting at row 6, row 8 is the third channel
// value: 25 + 8 - 6 = 27.
int RecordIndexOfRow(int nRow) {
  if (nRow < kRowChannel1) return kPeriod + nRow;
  if (nRow < kRowBand1) return kChannel + nRow - kRowChannel1;
  if (nRow < kRowSAR1) return kBand + nRow - kRowBand1;
  return kSar + nRow - kRowSAR1;
}

// The check box that switches a spin's row on.
UINT CheckOfRow(int nRow) {
  // Each moving average has its own box, so row 3 gives 1184; the rows of the channel, the band
  // and the SAR share one box per group.
  if (nRow < kRowChannel1) return 1181 + nRow;
  if (nRow < kRowBand1) return 1188;
  if (nRow < kRowSAR1) return 1189;
  return 1190;
}

}  // namespace

// ---- the editor

void CKChartOverlayEditor::Attach(CWnd* pPage) {
  // Runs on every data exchange. A control that is already attached must not be subclassed again,
  // hence the handle tests; they also let the controls attach anew when the page window has been
  // recreated.
  m_pPage = pPage;
  for (int i = 0; i < CMainChartSetting::kMACount; i++) {
    if (!m_cbCalc[i].GetSafeHwnd()) m_cbCalc[i].SubclassDlgItem(1243 + i, pPage);
    if (!m_cbBasis[i].GetSafeHwnd()) m_cbBasis[i].SubclassDlgItem(1249 + i, pPage);
  }
  for (int r = 0; r < kOverlayRowCount; r++)
    if (!m_spins[r].GetSafeHwnd()) m_spins[r].SubclassDlgItem(SpinId(r), pPage);
}

// The pointer leads into the map and is valid until the next Load clears it.
const CKChartOverlayEditor::Record* CKChartOverlayEditor::Find(int nFreq) const {
  auto it = m_records.find(nFreq);
  return it == m_records.end() ? nullptr : &it->second;
}

void CKChartOverlayEditor::Exchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate || !m_pPage) return;  // records are shown by Show
  for (int r = 0; r < kOverlayRowCount; r++) {
    // A row that is switched off is not checked, so a bad number in it cannot hold the user on the
    // page.
    if (m_pPage->IsDlgButtonChecked(CheckOfRow(r)) != BST_CHECKED) continue;
    // nValue is thrown away: the call is made for its range check, and Store reads the spin itself
    // later.
    const IndicatorParamRow& row = GetOverlayParamRow(r);
    int nValue = row.nDefault;
    DDX_ZephSpinBox(pDX, SpinId(r), nValue, row.nMin, row.nMax, row.nDecimals);
  }
}

void CKChartOverlayEditor::Load(CKChartModeData& data) {
  m_records.clear();
  for (int f : CKChartModeData::SettingFrequencies()) {
    const CMainChartSetting& m = *data.GetMainChartSetting(f);
    Record& rec = m_records[f];
    // Ints 40 to 51 of the 52 have no meaning here and stay 0.
    rec.fill(0);
    for (int i = 0; i < CMainChartSetting::kMACount; i++) {
      rec[kShown + i] = m.IsMAShown(i) ? 1 : 0;
      rec[kPeriod + i] = GetOverlayParamRow(kRowMA1 + i).Checked(m.GetMAPeriod(i));
      rec[kCalc + i] = m.GetMACalcType(i);
      rec[kBasis + i] = m.GetMABasisType(i);
    }
    rec[kAlligator] = m.IsAlligatorShown() ? 1 : 0;
    rec[kChannelShown] = m.IsMAChannelShown() ? 1 : 0;
    for (int i = 0; i < 4; i++) rec[kChannel + i] = GetOverlayParamRow(kRowChannel1 + i).Checked(m.GetMAChannelParam(i));
    rec[kBandShown] = m.IsBBandShown() ? 1 : 0;
    for (int i = 0; i < 4; i++) rec[kBand + i] = GetOverlayParamRow(kRowBand1 + i).Checked(m.GetBBandParam(i));
    rec[kSarShown] = m.IsSARShown() ? 1 : 0;
    for (int i = 0; i < 3; i++) rec[kSar + i] = GetOverlayParamRow(kRowSAR1 + i).Checked(m.GetSARParam(i));
    rec[kCdp] = m.IsCDPShown() ? 1 : 0;
  }
}

void CKChartOverlayEditor::Show(int nFreq) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end() || !m_pPage) return;
  const Record& rec = it->second;
  for (int i = 0; i < CMainChartSetting::kMACount; i++) {
    // CheckDlgButton sends no click notification, so showing a record does not come back through
    // OnCheck.
    m_pPage->CheckDlgButton(1181 + i, rec[kShown + i] ? BST_CHECKED : BST_UNCHECKED);
    FillTexts(m_cbCalc[i], kIdsCalcFirst, kCalcTypes, rec[kCalc + i]);
    FillTexts(m_cbBasis[i], kIdsBasisFirst, kBases, rec[kBasis + i]);
  }
  for (int r = 0; r < kOverlayRowCount; r++) {
    const IndicatorParamRow& row = GetOverlayParamRow(r);
    CZephSpinBox& spin = Spin(r);
    spin.SetDecimals(row.nDecimals);
    // The limits are scaled like the values, so range and value are divided by the same power of
    // ten.
    spin.SetRange(row.nMin / Scale(row.nDecimals), row.nMax / Scale(row.nDecimals));
    spin.SetValue(rec[RecordIndexOfRow(r)] / Scale(row.nDecimals));
  }
  m_pPage->CheckDlgButton(1187, rec[kAlligator] ? BST_CHECKED : BST_UNCHECKED);
  m_pPage->CheckDlgButton(1188, rec[kChannelShown] ? BST_CHECKED : BST_UNCHECKED);
  m_pPage->CheckDlgButton(1189, rec[kBandShown] ? BST_CHECKED : BST_UNCHECKED);
  m_pPage->CheckDlgButton(1190, rec[kSarShown] ? BST_CHECKED : BST_UNCHECKED);
  // The low byte alone counts as the switch, here and in Save.
  m_pPage->CheckDlgButton(1191, (rec[kCdp] & 0xFF) ? BST_CHECKED : BST_UNCHECKED);
}

// UpdateData runs the page's DoDataExchange and through it Exchange. The combo already shows nNew
// at this point, so after a refused value it is set back to nShown. Choosing the same frequency
// again also gives FALSE, with nothing stored.
BOOL CKChartOverlayEditor::LeaveFrequency(CComboBox& cbFreq, int nShown, int nNew) {
  if (nNew == nShown) return FALSE;
  if (!m_pPage->UpdateData(TRUE)) {
    kchartpage::SelectFrequency(cbFreq, nShown);
    return FALSE;
  }
  // The spins and combos still hold the values of nShown, so they belong in its record.
  Store(nShown);
  return TRUE;
}

// Leaves the switches alone, as OnCheck has already recorded them.
void CKChartOverlayEditor::Store(int nFreq) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return;
  Record& rec = it->second;
  // Rounds because scaling back is inexact: 0.29 * 100 comes out just under 29, and a plain cast
  // would store 28.
  for (int r = 0; r < kOverlayRowCount; r++)
    rec[RecordIndexOfRow(r)] = int(std::lround(Spin(r).GetValue() * Scale(GetOverlayParamRow(r).nDecimals)));
  for (int i = 0; i < CMainChartSetting::kMACount; i++) {
    rec[kCalc + i] = m_cbCalc[i].GetCurSel();
    rec[kBasis + i] = m_cbBasis[i].GetCurSel();
  }
}

// Switches are copied along with the values. nFreq must be a loaded frequency, since indexing the
// map would add a zero record for another one.
void CKChartOverlayEditor::CopyToAll(int nFreq) {
  const Record rec = m_records[nFreq];
  for (auto& [f, r] : m_records)
    if (f != nFreq) r = rec;
}

void CKChartOverlayEditor::OnCheck(int nFreq, UINT nID) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end() || !m_pPage) return;
  Record& rec = it->second;
  const int bOn = m_pPage->IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
  // The six line switches are read together, whichever of them was clicked.
  if (nID >= 1181 && nID <= 1186) {
    for (int i = 0; i < CMainChartSetting::kMACount; i++)
      rec[kShown + i] = m_pPage->IsDlgButtonChecked(1181 + i) == BST_CHECKED;
  } else if (nID == 1187) {
    rec[kAlligator] = bOn;
  } else if (nID == 1188) {
    rec[kChannelShown] = bOn;
  } else if (nID == 1189) {
    rec[kBandShown] = bOn;
  } else if (nID == 1190) {
    rec[kSarShown] = bOn;
  } else if (nID == 1191) {
    rec[kCdp] = bOn;
  }
}

// Equal values are refused too: the first SAR value has to be strictly below the third. The second
// is not compared.
BOOL CKChartOverlayEditor::CheckSarOrder() const {
  if (!m_pPage || m_pPage->IsDlgButtonChecked(1190) != BST_CHECKED ||
      m_spins[kRowSAR1].GetValue() < m_spins[kRowSAR1 + 2].GetValue())
    return TRUE;
  CString text;
  text.LoadString(kIdsSarOrder);
  zephShowMessageStr(m_pPage->GetSafeHwnd(), text, 0);
  return FALSE;
}

void CKChartOverlayEditor::Save(CKChartModeData& data) const {
  for (const auto& [f, rec] : m_records) {
    CMainChartSetting& m = *data.GetMainChartSetting(f);
    for (int i = 0; i < CMainChartSetting::kMACount; i++) {
      m.SetMAShown(i, rec[kShown + i]);
      if (!rec[kShown + i]) continue;  // a line not shown keeps its values
      m.SetMAPeriod(i, rec[kPeriod + i]);
      m.SetMACalcType(i, rec[kCalc + i]);
      m.SetMABasisType(i, rec[kBasis + i]);
    }
    m.SetAlligatorShown(rec[kAlligator]);
    m.SetMAChannelShown(rec[kChannelShown]);
    m.SetBBandShown(rec[kBandShown]);
    m.SetSARShown(rec[kSarShown]);
    m.SetCDPShown(rec[kCdp] & 0xFF);
    // Numbers typed into a group that is off are dropped here. Exchange did not check them, so
    // they must not reach the settings.
    if (rec[kChannelShown])
      for (int i = 0; i < 4; i++) m.SetMAChannelParam(i, rec[kChannel + i]);
    if (rec[kBandShown])
      for (int i = 0; i < 4; i++) m.SetBBandParam(i, rec[kBand + i]);
    if (rec[kSarShown])
      for (int i = 0; i < 3; i++) m.SetSARParam(i, rec[kSar + i]);
  }
}

// ---- the settings sheet's page

CKChartModeData* CKChartOverlayPage::Data() const { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); }

const CKChartOverlayPage::Record* CKChartOverlayPage::GetRecord(int nFreq) const { return m_editor.Find(nFreq); }

// The frequency is the item data of the selected entry, not its index; without a selection the
// last shown frequency stands in.
int CKChartOverlayPage::SelectedFrequency() const {
  const int n = m_cbFreq.GetCurSel();
  return n == CB_ERR ? m_nShownFreq : int(m_cbFreq.GetItemData(n));
}

void CKChartOverlayPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, 1242, m_cbFreq);
  // Attach comes first, because Exchange needs the page pointer and the attached spins.
  m_editor.Attach(this);
  m_editor.Exchange(pDX);
}

BOOL CKChartOverlayPage::OnInitDialog() {
  // The base call has to come first: it runs DoDataExchange, which attaches the controls that
  // LoadFromModeData fills.
  CModePropertyPage::OnInitDialog();
  LoadFromModeData();
  return TRUE;
}

void CKChartOverlayPage::LoadFromModeData() {
  CKChartModeData* pData = Data();
  // Without a window there are no controls to fill; OnInitDialog loads once they exist.
  if (!pData || !GetSafeHwnd()) return;
  kchartpage::FillFrequencies(m_cbFreq);
  kchartpage::SelectFrequency(m_cbFreq, pData->GetFreq());
  m_editor.Load(*pData);
  m_nShownFreq = SelectedFrequency();
  ShowRecord(m_nShownFreq);
}

// The check box 1195 is not part of a record: its state comes straight from the mode data.
void CKChartOverlayPage::ShowRecord(int nFreq) {
  m_editor.Show(nFreq);
  CKChartModeData* pData = Data();
  CheckDlgButton(1195, pData && pData->GetShowPan(2) ? BST_CHECKED : BST_UNCHECKED);
}

void CKChartOverlayPage::OnFrequencyChange() {
  const int nNew = SelectedFrequency();
  if (!m_editor.LeaveFrequency(m_cbFreq, m_nShownFreq, nNew)) return;
  ShowRecord(nNew);
  // Changed last, since LeaveFrequency stores the controls under the old value.
  m_nShownFreq = nNew;
}

void CKChartOverlayPage::OnApplyToAll() {
  if (!UpdateData(TRUE)) return;
  const int nFreq = SelectedFrequency();
  // CopyToAll copies the record, not the controls, so the values on show are stored first.
  m_editor.Store(nFreq);
  m_editor.CopyToAll(nFreq);
}

BOOL CKChartOverlayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  // Opening the list notes the frequency before a choice can change the selection.
  if (nID == 1242 && nCode == CBN_DROPDOWN) {
    m_nShownFreq = SelectedFrequency();
    return TRUE;
  }
  if (nID == 1242 && nCode == CBN_SELCHANGE) {
    OnFrequencyChange();
    return TRUE;
  }
  if (nCode == BN_CLICKED) {
    if (nID == 1101) {
      OnApplyToAll();
      return TRUE;
    }
    if (nID >= 1181 && nID <= 1191) {
      m_editor.OnCheck(SelectedFrequency(), nID);
      return TRUE;
    }
    if (nID == 1195) {
      if (CKChartModeData* pData = Data()) pData->SetShowPan(2, IsDlgButtonChecked(1195) == BST_CHECKED);
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// Follows the mode data's current frequency without loading the records again, so edits not yet
// saved survive a change of page.
BOOL CKChartOverlayPage::OnSetActive() {
  if (CKChartModeData* pData = Data(); pData && GetSafeHwnd()) {
    kchartpage::SelectFrequency(m_cbFreq, pData->GetFreq());
    m_nShownFreq = SelectedFrequency();
    ShowRecord(m_nShownFreq);
  }
  return CModePropertyPage::OnSetActive();
}

BOOL CKChartOverlayPage::OnKillActive() {
  // OnSetActive shows the record again and would overwrite values that were on the controls alone.
  m_editor.Store(SelectedFrequency());
  return CModePropertyPage::OnKillActive();
}

// A page that was never created has no edits and counts as saved. Otherwise the mode data is
// written last, after both the range check and the SAR check have passed.
BOOL CKChartOverlayPage::SaveToModeData() {
  CKChartModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  if (!UpdateData(TRUE)) return FALSE;
  m_editor.Store(SelectedFrequency());
  if (!m_editor.CheckSarOrder()) return FALSE;
  m_editor.Save(*pData);
  return TRUE;
}
