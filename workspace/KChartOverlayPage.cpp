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

double Scale(int nDecimals) { return std::pow(10.0, nDecimals); }

void FillTexts(CComboBox& combo, UINT nFirst, int nCount, int nSelect) {
  combo.ResetContent();
  for (int i = 0; i < nCount; i++) {
    CString s;
    s.LoadString(nFirst + i);
    combo.AddString(s);
  }
  combo.SetCurSel(nSelect);
}

}  // namespace

CKChartModeData* CKChartOverlayPage::Data() const { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); }

CZephSpinBox& CKChartOverlayPage::Spin(int nRow) { return m_spins[nRow]; }

int CKChartOverlayPage::RecordIndexOfRow(int nRow) {
  if (nRow < kRowChannel1) return kPeriod + nRow;
  if (nRow < kRowBand1) return kChannel + nRow - kRowChannel1;
  if (nRow < kRowSAR1) return kBand + nRow - kRowBand1;
  return kSar + nRow - kRowSAR1;
}

const CKChartOverlayPage::Record* CKChartOverlayPage::GetRecord(int nFreq) const {
  auto it = m_records.find(nFreq);
  return it == m_records.end() ? nullptr : &it->second;
}

int CKChartOverlayPage::SelectedFrequency() const {
  const int n = m_cbFreq.GetCurSel();
  return n == CB_ERR ? m_nShownFreq : int(m_cbFreq.GetItemData(n));
}

void CKChartOverlayPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, 1242, m_cbFreq);
  for (int i = 0; i < CMainChartSetting::kMACount; i++) {
    DDX_Control(pDX, 1243 + i, m_cbCalc[i]);
    DDX_Control(pDX, 1249 + i, m_cbBasis[i]);
  }
  for (int r = 0; r < kOverlayRowCount; r++)
    if (!m_spins[r].GetSafeHwnd()) m_spins[r].SubclassDlgItem(SpinId(r), this);
  if (!pDX->m_bSaveAndValidate) return;  // records are shown by ShowRecord
  // Only what is shown is checked: a moving average by its box, each group by its own.
  for (int r = 0; r < kOverlayRowCount; r++) {
    UINT nCheck = 0;
    if (r < kRowChannel1) nCheck = 1181 + r;
    else if (r < kRowBand1) nCheck = 1188;
    else if (r < kRowSAR1) nCheck = 1189;
    else nCheck = 1190;
    if (IsDlgButtonChecked(nCheck) != BST_CHECKED) continue;
    const IndicatorParamRow& row = GetOverlayParamRow(r);
    int nValue = row.nDefault;
    DDX_ZephSpinBox(pDX, SpinId(r), nValue, row.nMin, row.nMax, row.nDecimals);
  }
}

BOOL CKChartOverlayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  LoadFromModeData();
  return TRUE;
}

void CKChartOverlayPage::LoadFromModeData() {
  CKChartModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return;
  const std::vector<int> freqs = CKChartModeData::SettingFrequencies();
  m_records.clear();
  for (int f : freqs) {
    Record& rec = m_records[f];
    rec.fill(0);
    for (int r = 0; r < kOverlayRowCount; r++) rec[RecordIndexOfRow(r)] = -1;
  }
  kchartpage::FillFrequencies(m_cbFreq);
  kchartpage::SelectFrequency(m_cbFreq, pData->GetFreq());
  for (int f : freqs) {
    const CMainChartSetting& m = *pData->GetMainChartSetting(f);
    Record& rec = m_records[f];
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
  m_nShownFreq = SelectedFrequency();
  ShowRecord(m_nShownFreq);
}

void CKChartOverlayPage::ShowRecord(int nFreq) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return;
  const Record& rec = it->second;
  for (int i = 0; i < CMainChartSetting::kMACount; i++) {
    CheckDlgButton(1181 + i, rec[kShown + i] ? BST_CHECKED : BST_UNCHECKED);
    FillTexts(m_cbCalc[i], kIdsCalcFirst, kCalcTypes, rec[kCalc + i]);
    FillTexts(m_cbBasis[i], kIdsBasisFirst, kBases, rec[kBasis + i]);
  }
  for (int r = 0; r < kOverlayRowCount; r++) {
    const IndicatorParamRow& row = GetOverlayParamRow(r);
    CZephSpinBox& spin = Spin(r);
    spin.SetDecimals(row.nDecimals);
    spin.SetRange(row.nMin / Scale(row.nDecimals), row.nMax / Scale(row.nDecimals));
    spin.SetValue(rec[RecordIndexOfRow(r)] / Scale(row.nDecimals));
  }
  CheckDlgButton(1187, rec[kAlligator] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1188, rec[kChannelShown] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1189, rec[kBandShown] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1190, rec[kSarShown] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1191, (rec[kCdp] & 0xFF) ? BST_CHECKED : BST_UNCHECKED);
  CKChartModeData* pData = Data();
  CheckDlgButton(1195, pData && pData->GetShowPan(2) ? BST_CHECKED : BST_UNCHECKED);
}

void CKChartOverlayPage::StoreControls(int nFreq) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return;
  Record& rec = it->second;
  for (int r = 0; r < kOverlayRowCount; r++)
    rec[RecordIndexOfRow(r)] = int(std::lround(Spin(r).GetValue() * Scale(GetOverlayParamRow(r).nDecimals)));
  for (int i = 0; i < CMainChartSetting::kMACount; i++) {
    rec[kCalc + i] = m_cbCalc[i].GetCurSel();
    rec[kBasis + i] = m_cbBasis[i].GetCurSel();
  }
}

void CKChartOverlayPage::OnFrequencyChange() {
  const int nNew = SelectedFrequency();
  if (nNew == m_nShownFreq) return;
  if (!UpdateData(TRUE)) {
    kchartpage::SelectFrequency(m_cbFreq, m_nShownFreq);
    return;
  }
  StoreControls(m_nShownFreq);
  ShowRecord(nNew);
  m_nShownFreq = nNew;
}

void CKChartOverlayPage::OnApplyToAll() {
  if (!UpdateData(TRUE)) return;
  const int nFreq = SelectedFrequency();
  StoreControls(nFreq);
  const Record rec = m_records[nFreq];
  for (auto& [f, r] : m_records)
    if (f != nFreq) r = rec;
}

void CKChartOverlayPage::OnCheck(UINT nID) {
  auto it = m_records.find(SelectedFrequency());
  if (it == m_records.end()) return;
  Record& rec = it->second;
  const int bOn = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
  if (nID >= 1181 && nID <= 1186) {
    for (int i = 0; i < CMainChartSetting::kMACount; i++) rec[kShown + i] = IsDlgButtonChecked(1181 + i) == BST_CHECKED;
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

BOOL CKChartOverlayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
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
      OnCheck(nID);
      return TRUE;
    }
    if (nID == 1195) {
      if (CKChartModeData* pData = Data()) pData->SetShowPan(2, IsDlgButtonChecked(1195) == BST_CHECKED);
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CKChartOverlayPage::OnSetActive() {
  if (CKChartModeData* pData = Data(); pData && GetSafeHwnd()) {
    kchartpage::SelectFrequency(m_cbFreq, pData->GetFreq());
    m_nShownFreq = SelectedFrequency();
    ShowRecord(m_nShownFreq);
  }
  return CModePropertyPage::OnSetActive();
}

BOOL CKChartOverlayPage::OnKillActive() {
  StoreControls(SelectedFrequency());
  return CModePropertyPage::OnKillActive();
}

BOOL CKChartOverlayPage::SaveToModeData() {
  CKChartModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  if (!UpdateData(TRUE)) return FALSE;
  StoreControls(SelectedFrequency());
  for (int f : CKChartModeData::SettingFrequencies()) {
    CMainChartSetting& m = *pData->GetMainChartSetting(f);
    const Record& rec = m_records[f];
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
    if (rec[kChannelShown])
      for (int i = 0; i < 4; i++) m.SetMAChannelParam(i, rec[kChannel + i]);
    if (rec[kBandShown])
      for (int i = 0; i < 4; i++) m.SetBBandParam(i, rec[kBand + i]);
    // The SAR starts below its maximum (the values shown).
    if (IsDlgButtonChecked(1190) == BST_CHECKED && Spin(kRowSAR1).GetValue() >= Spin(kRowSAR1 + 2).GetValue()) {
      CString text;
      text.LoadString(kIdsSarOrder);
      zephShowMessageStr(GetSafeHwnd(), text, 0);
      return FALSE;
    }
    if (rec[kSarShown])
      for (int i = 0; i < 3; i++) m.SetSARParam(i, rec[kSar + i]);
  }
  return TRUE;
}
