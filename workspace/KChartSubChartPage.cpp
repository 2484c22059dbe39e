/*
 * Edits the indicator, parameters and visibility of the sub charts separately for each frequency.
 * Load copies the mode data into one Record per frequency, ShowRecord puts the selected record
 * into the controls, StoreRecord reads the controls back, and Save writes the records to the mode
 * data. The parameter forms run by RunForm call back into the editor to label, range and fill the
 * controls, using the frequency selected in the combo box, so that selection must be right before
 * a form runs. CKChartSubChartPage forwards the page's events to the editor.
 */
#include "KChartSubChartPage.h"

#include <algorithm>

#include "DrawHelpers.h"
#include "IndicatorCatalog.h"
#include "KChartGeneralPage.h"
#include "KChartModeData.h"
#include "TradeUtil.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"workspace.subchart"};

// Control ids are computed, with k the sub chart and j its parameter slot, both from 0. The second
// spin box of sub chart 2 is 1121 + 3 * 2 + 1 = 1128. The dialog template has to keep these runs
// contiguous.
enum : int {
  kApplyAll = 1101,
  kPicker = 1116,   // + k
  kSpin = 1121,     // + 3k + j
  kTextEdit = 1136,  // + k
  kLabel = 1141,    // + 3k + j
  kTextLabel = 1156,  // + k
  kRadio = 1161,    // + 2k (+1)
  kShown = 1181,    // + k, 1186 the sixth slot
  kSwitch = 1187,   // + k
  kShowPan = 1195,
  kUnit = 1222,     // + 3k + j
  kEntry = 1242,    // + k
  kGroup = 1247,    // + k
  kFreq = 1252,
};

// The order matters: a name's position becomes its combo box index, which is used directly as the
// catalogue group index.
constexpr UINT kGroupNames[kIndicatorGroupCount] = {44100, 44121, 44128, 44190, 44191};
constexpr UINT kIdsNoChart = 43520;
constexpr UINT kIdsPickerTip = 43610;
constexpr UINT kIdsCommTitle1 = 41450, kIdsCommTitle2 = 41451;
constexpr UINT kBitmapIcons = 55;

CString Text(UINT nID) {
  CString s;
  if (nID) s.LoadString(nID);
  return s;
}

}  // namespace

// -1 marks a value not loaded yet. ShowRecord and Save read a negative group as 0, and option 1
// stands for the first radio button.
CKChartSubChartEditor::Record::Record() {
  for (int& n : shown) n = 0;
  for (int k = 0; k < kSubs; k++) {
    group[k] = entry[k] = labelType[k] = -1;
    option[k] = 1;
  }
  for (int& n : param) n = -1;
}

CKChartModeData* CKChartSubChartEditor::Data() const { return m_fnData ? m_fnData() : nullptr; }

const CKChartSubChartEditor::Record* CKChartSubChartEditor::GetRecord(int nFreq) const {
  auto it = m_records.find(nFreq);
  return it == m_records.end() ? nullptr : &it->second;
}

// Turns an indicator id into combo box positions. Groups 0 and 1 are computed, so their catalogue
// entries must be numbered without gaps from 1001 and 2001: 1004 becomes group 0, entry 3. The
// other groups are searched entry by entry.
void CKChartSubChartEditor::MapIndicator(int nID, int& nGroup, int& nEntry) {
  nGroup = nEntry = 0;
  if (nID >= 1001 && nID < 1001 + GetIndicatorCatalogCount(0)) {
    nEntry = nID - 1001;
    return;
  }
  if (nID >= 2001 && nID < 2001 + GetIndicatorCatalogCount(1)) {
    nGroup = 1;
    nEntry = nID - 2001;
    return;
  }
  for (int g = 2; g < kIndicatorGroupCount; g++) {
    IndicatorCatalogEntry e;
    for (int i = 0; GetIndicatorCatalogEntry(e, GetIndicatorGroupId(g), i); i++)
      if (e.nIndicatorId == nID) {
        nGroup = g;
        nEntry = i;
        return;
      }
  }
  // Not in the catalogue: the first entry, which is what saving stores.
}

// The inverse of MapIndicator. A position the catalogue does not know yields 1001, the same entry
// MapIndicator falls back to.
int CKChartSubChartEditor::IndicatorAt(int nGroup, int nEntry) {
  IndicatorCatalogEntry e;
  if (!GetIndicatorCatalogEntry(e, GetIndicatorGroupId(nGroup), nEntry)) return 1001;
  return e.nIndicatorId;
}

// Without a selection, or before the combo box is bound, the last shown frequency stands in.
int CKChartSubChartEditor::SelectedFreq() const {
  const int n = m_cbFreq.GetSafeHwnd() ? m_cbFreq.GetCurSel() : CB_ERR;
  return n == CB_ERR ? m_nShownFreq : static_cast<int>(m_cbFreq.GetItemData(n));
}

int CKChartSubChartEditor::SelectedIndicator(int k) const {
  return IndicatorAt(m_cbGroup[k].GetCurSel(), m_cbEntry[k].GetCurSel());
}

// ---- data exchange

void CKChartSubChartEditor::Exchange(CDataExchange* pDX) {
  DDX_Control(pDX, kFreq, m_cbFreq);
  for (int k = 0; k < kSubs; k++) {
    DDX_Control(pDX, kGroup + k, m_cbGroup[k]);
    DDX_Control(pDX, kEntry + k, m_cbEntry[k]);
  }
  if (!pDX->m_bSaveAndValidate) {
    if (CKChartModeData* p = Data()) m_nBoundFreq = p->GetFreq();
    return;  // the forms set the spin boxes
  }
  for (int k = 0; k < kSubs; k++) {
    // A sub chart that is switched off is not validated, so its leftover values cannot block
    // saving.
    if (!m_pPage->IsDlgButtonChecked(kShown + k)) continue;
    const int nID = SelectedIndicator(k);
    // The second period is never below the first.
    if (nID == 1004 || nID == 1009) m_spin[3 * k + 1].SetRange(m_spin[3 * k].GetValue(), m_spin[3 * k + 1].GetMax());
    for (int j = 0; j < 3; j++) {
      CZephSpinBox& spin = m_spin[3 * k + j];
      // The slot's own flag: the page itself may be hidden behind another.
      if (!(spin.GetStyle() & WS_VISIBLE)) continue;
      // Each used slot against its form's range, or 1 to the cap.
      int nValue = 0;
      DDX_SpinBox(pDX, kSpin + 3 * k + j, nValue);
      // 1004's and 1009's second row starts at the first's value.
      const int nMin = m_nCap ? std::max(1, static_cast<int>(spin.GetMin())) : static_cast<int>(spin.GetMin());
      const int nMax = m_nCap ? m_nCap : static_cast<int>(spin.GetMax());
      DDV_MinMaxSpinBox(pDX, kSpin + 3 * k + j, nValue, nMin, nMax);
    }
  }
}

// ---- initialisation and loading

void CKChartSubChartEditor::Attach(CDialog* pPage, std::function<CKChartModeData*()> fnData, int nCap) {
  // The dialog's controls must already exist, because SubclassDlgItem looks them up by id.
  m_pPage = pPage;
  m_fnData = std::move(fnData);
  m_nCap = nCap;
  for (int i = 0; i < kSubs * 3; i++) m_spin[i].SubclassDlgItem(kSpin + i, pPage);
  for (int k = 0; k < kSubs; k++) m_picker[k].SubclassDlgItem(kPicker + k, pPage);
}

// Radio pairs and switches start hidden, and RunForm reveals them for the indicators that use
// them. Forms that cannot be built end the initialisation before anything is loaded, whereas a
// failed tooltip merely leaves the pickers without tips.
BOOL CKChartSubChartEditor::Init() {
  for (int i = 0; i < 2 * kSubs; i++)
    if (CWnd* p = m_pPage->GetDlgItem(kRadio + i)) p->ShowWindow(SW_HIDE);
  if (!m_forms.Build()) {
    kLog.Error("the parameter forms could not be built");
    return FALSE;
  }
  const BOOL bTip = m_tip.Create(m_pPage);
  for (int k = 0; k < kSubs; k++) {
    if (bTip) m_tip.AddWindowTool(&m_picker[k], Text(kIdsPickerTip));
    m_picker[k].SetBitmap(kBitmapIcons, 16, 16, 2, RGB(192, 192, 192));
    m_picker[k].SetStyle(2);
    if (CWnd* p = m_pPage->GetDlgItem(kSwitch + k)) p->ShowWindow(SW_HIDE);
  }
  Load();
  return TRUE;
}

void CKChartSubChartEditor::Load() {
  if (!m_pPage || !m_pPage->GetSafeHwnd() || !Data()) return;
  // Edits not yet saved are discarded here, since the records are rebuilt from the mode data.
  m_records.clear();
  for (int f : CKChartModeData::SettingFrequencies()) m_records[f] = Record();
  FillFrequencyAndBuffer();
  ShowRecord(SelectedFreq());
}

void CKChartSubChartEditor::FillFrequencyAndBuffer() {
  CKChartModeData* pCopy = Data();
  kchartpage::FillFrequencies(m_cbFreq);
  for (int g = 0; g < kIndicatorGroupCount; g++) m_counts[g] = GetIndicatorCatalogCount(g);
  for (int k = 0; k < kSubs; k++) {
    m_cbGroup[k].ResetContent();
    for (UINT nName : kGroupNames) m_cbGroup[k].AddString(Text(nName));
  }
  for (int f : CKChartModeData::SettingFrequencies()) {
    pCopy->SyncIndicatorParams(f);
    kchartpage::SelectFrequency(m_cbFreq, f);
    // The frequencies are loaded through the real controls: each one is selected in turn, its
    // forms run, and the resulting spin values are read back. The records therefore hold what the
    // forms would display, not raw stored numbers.
    m_nShownFreq = f;  // the forms read the frequency the combo would give
    Record& rec = RecordOf(f);
    for (int k = 0; k <= kSubs; k++) {
      CSubChartSetting* s = pCopy->GetSubChartSetting(f, k);
      if (!s) continue;
      rec.shown[k] = s->IsShown() ? 1 : 0;
      // The last slot has a visibility flag only; there are no combo boxes or parameters for it.
      if (k == kSubs) break;
      MapIndicator(s->GetID(1), rec.group[k], rec.entry[k]);
      rec.labelType[k] = s->GetLabelShowType();
      // Indicator 1030 keeps its radio choice in parameter 1; for the others the option is simply
      // 1.
      rec.option[k] = IndicatorAt(rec.group[k], rec.entry[k]) == 1030 ? s->GetParam(1) : 1;
      m_cbGroup[k].SetCurSel(rec.group[k]);
      FillEntries(k, rec.group[k]);
      m_cbEntry[k].SetCurSel(rec.entry[k]);
      // FillEntries has already run the form for entry 0, so it must run again for the entry now
      // selected. The record's parameters are still -1 at this point, and SetSpinFromBuffer takes
      // the fallback whenever that lies below the range.
      RunForm(k);
      for (int j = 0; j < 3; j++) rec.param[3 * k + j] = static_cast<int>(m_spin[3 * k + j].GetValue());
      rec.text[k] = s->GetParamText();
    }
  }
  // The loop leaves the combo box on the last frequency, so the mode data's own one is selected
  // again and synchronised once more.
  kchartpage::SelectFrequency(m_cbFreq, pCopy->GetFreq());
  m_nShownFreq = SelectedFreq();
  pCopy->SyncIndicatorParams(m_nShownFreq);
}

void CKChartSubChartEditor::FillEntries(int k, int nGroup) {
  m_cbEntry[k].ResetContent();
  IndicatorCatalogEntry e;
  for (int i = 0; GetIndicatorCatalogEntry(e, GetIndicatorGroupId(nGroup), i); i++) m_cbEntry[k].AddString(e.strName);
  // Setting the selection from code sends no CBN_SELCHANGE, so the form has to be run explicitly.
  m_cbEntry[k].SetCurSel(0);
  RunForm(k);
}

// The combo box must already stand on nFreq, since the forms run from here look up their record
// through SelectedFreq.
void CKChartSubChartEditor::ShowRecord(int nFreq) {
  const Record& rec = RecordOf(nFreq);
  for (int k = 0; k <= kSubs; k++) m_pPage->CheckDlgButton(kShown + k, rec.shown[k] ? 1 : 0);
  for (int k = 0; k < kSubs; k++) {
    const int nGroup = rec.group[k] < 0 ? 0 : rec.group[k];
    m_cbGroup[k].ResetContent();
    for (UINT nName : kGroupNames) m_cbGroup[k].AddString(Text(nName));
    m_cbGroup[k].SetCurSel(nGroup);
    FillEntries(k, nGroup);
    m_cbEntry[k].SetCurSel(rec.entry[k] < 0 ? 0 : rec.entry[k]);
    m_labelType[k] = rec.labelType[k];
    RunForm(k);
  }
  if (CKChartModeData* p = Data()) m_pPage->CheckDlgButton(kShowPan, p->GetShowPan(3) ? 1 : 0);
}

void CKChartSubChartEditor::RunForm(int k) {
  const int g = m_cbGroup[k].GetCurSel(), e = m_cbEntry[k].GetCurSel();
  if (g < 0 || e < 0) return;
  // The forms count groups and entries from 1, the combo boxes from 0: group 0, entry 3 runs form
  // 1, 4.
  if (!m_forms.Run(*this, SelectedFreq(), k, g + 1, e + 1)) return;
  const int nKey = CIndicatorParamForms::Key(g + 1, e + 1);
  const int nShowPair = nKey == CIndicatorParamForms::kOptionKey ? SW_SHOW : SW_HIDE;
  for (int i = 0; i < 2; i++)
    if (CWnd* p = m_pPage->GetDlgItem(kRadio + 2 * k + i)) p->ShowWindow(nShowPair);
  if (CWnd* p = m_pPage->GetDlgItem(kSwitch + k)) p->ShowWindow(nKey == CIndicatorParamForms::kSwitchKey ? SW_SHOW : SW_HIDE);
}

// ---- the forms' operations

void CKChartSubChartEditor::SetParamLabel(int nSlot, BOOL bShown, UINT nIDText) {
  m_pPage->SetDlgItemText(kLabel + nSlot, Text(nIDText));
  // Hiding a spin box also takes it out of validation, because Exchange skips boxes without
  // WS_VISIBLE.
  for (int id : {kLabel + nSlot, kSpin + nSlot, kUnit + nSlot})
    if (CWnd* p = m_pPage->GetDlgItem(id)) p->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
}

void CKChartSubChartEditor::SetSpinRange(int nSlot, int nMin, int nMax) { m_spin[nSlot].SetRange(nMin, nMax); }

void CKChartSubChartEditor::SetSpinFromBuffer(int nSlot, int nMin, int nMax, int nFallback) {
  const int k = nSlot / 3;
  const Record& rec = RecordOf(SelectedFreq());
  const int v = rec.param[nSlot];
  // The buffered value counts only while the record's indicator is still the selected one. A 20
  // stored for 1004 returns for 1004 if it is in range, but picking another indicator starts from
  // that form's fallback.
  const bool same = rec.group[k] >= 0 && IndicatorAt(rec.group[k], rec.entry[k]) == SelectedIndicator(k);
  m_spin[nSlot].SetUseInnerMinMax(TRUE);
  m_spin[nSlot].SetValue(same && v >= nMin && v <= nMax ? v : nFallback);
}

void CKChartSubChartEditor::ClearSlot(int nSlot) {
  m_spin[nSlot].SetUseInnerMinMax(FALSE);
  m_spin[nSlot].SetValue(2);
}

void CKChartSubChartEditor::ShowTextControls(int nSub, BOOL bShow) {
  for (int id : {kTextLabel + nSub, kTextEdit + nSub, kPicker + nSub})
    if (CWnd* p = m_pPage->GetDlgItem(id)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CKChartSubChartEditor::SetTextReadOnly(int nSub, BOOL bReadOnly) {
  m_pPage->SendDlgItemMessage(kTextEdit + nSub, EM_SETREADONLY, bReadOnly, 0);
}

// m_text holds the stored id while the edit box shows a readable name. For kind 37 an empty id or
// a failed lookup leaves strDisplay on screen, and the id is kept as it was.
void CKChartSubChartEditor::ShowTextParam(int nSub, const CString& strDisplay, int nKind) {
  const CString stored = RecordOf(SelectedFreq()).text[nSub];
  CString display = strDisplay;
  if (nKind == 37) {
    CString d;
    if (!stored.IsEmpty() && CTradeUtil::GetSymbolDisplayText(stored, d)) display = d;
    m_text[nSub] = stored;
  } else if (const int nList = indicatortext::InfoList(nKind)) {
    indicatortext::Resolve(nList, stored, m_text[nSub], display);
  }
  m_pPage->SetDlgItemText(kTextEdit + nSub, display);
}

void CKChartSubChartEditor::SetOptionPairFromBuffer(int nSub) {
  const bool second = RecordOf(m_nBoundFreq).option[nSub] == 2;
  m_pPage->CheckDlgButton(kRadio + 2 * nSub, second ? 0 : 1);
  m_pPage->CheckDlgButton(kRadio + 2 * nSub + 1, second ? 1 : 0);
}

void CKChartSubChartEditor::SetSwitchCheck(int nSub, BOOL bChecked) { m_pPage->CheckDlgButton(kSwitch + nSub, bChecked ? 1 : 0); }

void CKChartSubChartEditor::GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText,
                                      int& nFlag) {
  // Without mode data the output arguments keep the values the caller gave them.
  if (CKChartModeData* p = Data()) p->GetSubChartParams(nFreq, nSub, nID, p1, p2, p3, strText, nFlag);
}

CString CKChartSubChartEditor::SymbolDisplayText(const CString& strID) {
  CString d;
  CTradeUtil::GetSymbolDisplayText(strID, d);
  return d;
}

// ---- storing

BOOL CKChartSubChartEditor::CommitSymbol(int k, const CString& strText) {
  CString strID, strDisplay;
  // A failed lookup returns before anything changes, so the edit box and m_text keep their
  // contents.
  if (!CTradeUtil::ResolveSymbolText(m_pPage->GetSafeHwnd(), strText, strID, strDisplay)) return FALSE;
  m_pPage->SetDlgItemText(kTextEdit + k, strDisplay);
  m_text[k] = strID;
  return TRUE;
}

BOOL CKChartSubChartEditor::CheckSymbolText(int k, BOOL bAllowEmpty) {
  if (!RecordOf(SelectedFreq()).shown[k]) return TRUE;
  CString strText;
  m_pPage->GetDlgItemText(kTextEdit + k, strText);
  if (strText.IsEmpty() && bAllowEmpty) return TRUE;
  // m_bBusy keeps the EN_KILLFOCUS handler from starting a second check if the lookup moves the
  // focus. It is cleared before GotoDlgCtrl sends the user back to the rejected text.
  m_bBusy = true;
  const BOOL bOk = CommitSymbol(k, strText);
  m_bBusy = false;
  if (!bOk) m_pPage->GotoDlgCtrl(m_pPage->GetDlgItem(kTextEdit + k));
  return bOk;
}

BOOL CKChartSubChartEditor::StoreRecord(int nFreq) {
  // nFreq names the record to fill and may differ from the combo box: OnFrequencyChange passes the
  // old frequency after the selection has moved. The shown flags are not read here because
  // OnCommand records each click at once.
  m_nBoundFreq = SelectedFreq();
  Record& rec = RecordOf(nFreq);
  for (int k = 0; k < kSubs; k++) {
    rec.group[k] = m_cbGroup[k].GetCurSel();
    rec.entry[k] = m_cbEntry[k].GetCurSel();
    rec.labelType[k] = m_labelType[k];
    for (int j = 0; j < 3; j++) rec.param[3 * k + j] = static_cast<int>(m_spin[3 * k + j].GetValue());
    if (!rec.shown[k]) continue;
    // The check comes before the copy below because it may replace m_text with the resolved id. On
    // FALSE, the sub charts before k are already stored.
    if (SelectedIndicator(k) == 37 && !CheckSymbolText(k, FALSE)) return FALSE;
    rec.text[k] = m_text[k];
  }
  return TRUE;
}

BOOL CKChartSubChartEditor::Save() {
  CKChartModeData* pCopy = Data();
  if (!pCopy || !m_pPage || !m_pPage->GetSafeHwnd()) return FALSE;
  CMainChartSetting* pMain = pCopy->GetMainChartSetting(pCopy->GetFreq());
  // Validation and the current controls come first; only then are the records of all frequencies
  // written out.
  if (!m_pPage->UpdateData(TRUE) || !StoreRecord(SelectedFreq())) return FALSE;
  const int nSelected = SelectedFreq();
  for (int f : CKChartModeData::SettingFrequencies()) {
    Record& rec = RecordOf(f);
    for (int k = 0; k <= kSubs; k++) {
      CSubChartSetting* s = pCopy->GetSubChartSetting(f, k);
      if (!s) continue;
      s->SetShown(rec.shown[k] != 0);
      // A hidden sub chart has just its flag written and keeps its earlier indicator and
      // parameters in the mode data.
      if (!rec.shown[k] || k == kSubs) continue;
      const int nGroup = rec.group[k] < 0 ? 0 : rec.group[k];
      const int nID = IndicatorAt(nGroup, rec.entry[k]);
      const int nGroupId = GetIndicatorGroupId(nGroup);
      s->SetID(0, nGroupId < 0 ? 1000 : nGroupId);
      s->SetID(1, nID);
      for (int j = 0; j < 3; j++) s->SetParam(j, rec.param[3 * k + j]);
      // Only these indicators carry a text; for the rest it is emptied, so that a text from a
      // previously chosen indicator does not linger.
      switch (nID) {
        case 37:
          if (rec.text[k] != m_text[k] && f == nSelected) rec.text[k] = m_text[k];
          s->SetParamText(rec.text[k]);
          break;
        case 38:
        case 39:
        case 46: s->SetParamText(rec.text[k]); break;
        case 40:
          s->SetParamText(rec.text[k]);
          s->SetLabelShowType(rec.labelType[k]);
          break;
        default: s->SetParamText(""); break;
      }
      // For 47 and 1030, parameter 1 comes from a check box or radio pair. This must follow the
      // loop above, which has just put the spin box value there.
      if (nID == 47) s->SetParam(1, m_pPage->IsDlgButtonChecked(kSwitch + k) ? 1 : 0);
      if (nID == 1030) {
        const int v = m_pPage->IsDlgButtonChecked(kRadio + 2 * k) ? 1 : m_pPage->IsDlgButtonChecked(kRadio + 2 * k + 1) ? 2 : 0;
        if (v == 1 || v == 2) {
          rec.option[k] = v;
          s->SetParam(1, v);
        }
      }
    }
  }
  bool anyShown = false;
  for (int k = 0; k < kSubs; k++) anyShown = anyShown || m_pPage->IsDlgButtonChecked(kShown + k);
  // Main chart type 5 needs at least one visible sub chart, not counting the last slot. The
  // message depends on a hook, but FALSE is returned either way.
  if (pMain && pMain->GetType() == 5 && !anyShown) {
    if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(m_pPage, kIdsNoChart, MB_OK);
    return FALSE;
  }
  return TRUE;
}

// ---- activation

void CKChartSubChartEditor::Activate() {
  if (!m_pPage || !m_pPage->GetSafeHwnd()) return;
  if (CKChartModeData* p = Data()) kchartpage::SelectFrequency(m_cbFreq, p->GetFreq());
  m_nShownFreq = SelectedFreq();
  ShowRecord(m_nShownFreq);
}

BOOL CKChartSubChartEditor::Deactivate() {
  if (!StoreRecord(SelectedFreq())) return FALSE;
  m_bBusy = true;
  const BOOL bSaved = Save();
  m_bBusy = false;
  return bSaved;
}

// ---- the controls

void CKChartSubChartEditor::OnFrequencyChange() {
  const int nNew = SelectedFreq();
  const int nOld = m_nShownFreq;
  if (nNew == nOld) return;
  // The controls still show the old frequency's record.
  if (m_pPage->UpdateData(TRUE) && StoreRecord(nOld)) {
    if (CKChartModeData* p = Data()) p->SyncIndicatorParams(nNew);
    ShowRecord(nNew);
    m_nShownFreq = nNew;
    return;
  }
  // Rejected input puts the combo box back on the old frequency, whose values the controls still
  // show.
  kchartpage::SelectFrequency(m_cbFreq, nOld);
}

void CKChartSubChartEditor::OnApplyToAll() {
  if (!m_pPage->UpdateData(TRUE)) return;
  const int nFreq = SelectedFreq();
  if (!StoreRecord(nFreq)) return;
  const Record rec = RecordOf(nFreq);
  // Whole records are replaced, including shown flags, texts and options. The mode data itself
  // changes at the next Save.
  for (auto& [f, other] : m_records)
    if (f != nFreq) other = rec;
}

void CKChartSubChartEditor::OnPicker(int k) {
  const int nID = SelectedIndicator(k);
  if (nID == 37) {
    m_bBusy = true;
    CommitSymbol(k, CString());
    m_bBusy = false;
    return;
  }
  CString strID, strExtra;
  if (!indicatortext::Search(m_pPage->GetSafeHwnd(), nID, m_text[k], strID, strExtra)) return;
  CString strName;
  FormatInfoSymbolName(strName, strID, indicatortext::InfoList(nID));
  m_pPage->SetDlgItemText(kTextEdit + k, strName);
  // The id is remembered while the name is displayed; both reach the record at the next
  // StoreRecord.
  m_text[k] = strID;
  if (nID == 40) m_labelType[k] = atoi(strExtra);
}

BOOL CKChartSubChartEditor::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && id >= kGroup && id < kGroup + kSubs) {
    FillEntries(id - kGroup, m_cbGroup[id - kGroup].GetCurSel());
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id >= kEntry && id < kEntry + kSubs) {
    RunForm(id - kEntry);
    return TRUE;
  }
  if (id == kFreq && code == CBN_DROPDOWN) {
    // Opening the list notes the frequency being left, which OnFrequencyChange needs as the one to
    // store.
    m_nShownFreq = SelectedFreq();
    return TRUE;
  }
  if (id == kFreq && code == CBN_SELCHANGE) {
    OnFrequencyChange();
    return TRUE;
  }
  if (code == EN_KILLFOCUS && id >= kTextEdit && id < kTextEdit + kSubs) {
    const int k = id - kTextEdit;
    CWnd* pFocus = CWnd::GetFocus();
    // Moving to the sheet's Cancel button skips the check, so a wrong symbol cannot hold up
    // cancelling.
    const bool toCancel = pFocus && pFocus->GetDlgCtrlID() == IDCANCEL && pFocus->GetParent() == m_pPage->GetParent();
    if (!m_bBusy && !toCancel && SelectedIndicator(k) == 37) CheckSymbolText(k, TRUE);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    // The upper bound is inclusive because the last slot also has a check box, 1186.
    if (id >= kShown && id <= kShown + kSubs) {
      RecordOf(SelectedFreq()).shown[id - kShown] = m_pPage->IsDlgButtonChecked(id) ? 1 : 0;
      return TRUE;
    }
    if (id >= kRadio && id < kRadio + 2 * kSubs) {
      // Id 1166 is offset 5: sub chart 5 / 2 = 2, and the odd remainder means the second button,
      // option 2.
      if (m_nBoundFreq >= 2) RecordOf(m_nBoundFreq).option[(id - kRadio) / 2] = (id - kRadio) % 2 ? 2 : 1;
      return TRUE;
    }
    if (id == kShowPan) {
      // This flag goes straight into the mode data, without waiting for Save.
      if (CKChartModeData* p = Data()) p->SetShowPan(3, m_pPage->IsDlgButtonChecked(kShowPan) ? 1 : 0);
      return TRUE;
    }
    if (id == kApplyAll) {
      OnApplyToAll();
      return TRUE;
    }
    if (id >= kPicker && id < kPicker + kSubs) {
      OnPicker(id - kPicker);
      return TRUE;
    }
  }
  return FALSE;
}

// Enter in a symbol box looks the symbol up and is consumed, so it does not press the sheet's
// default button. In other boxes it passes through.
BOOL CKChartSubChartEditor::PreTranslate(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    for (int i = 0; i < kSubs; i++) {
      if (pMsg->hwnd != ::GetDlgItem(m_pPage->m_hWnd, kTextEdit + i) || SelectedIndicator(i) != 37) continue;
      CString strText;
      m_pPage->GetDlgItemText(kTextEdit + i, strText);
      m_bBusy = true;
      CommitSymbol(i, strText);
      m_bBusy = false;
      return TRUE;
    }
  }
  return FALSE;
}

// ---- the settings sheet's page

BOOL CKChartSubChartPage::OnInitDialog() {
  // Attach has to come before the base call, which runs the first data exchange and thereby
  // Exchange. The lambda asks for the mode data on each use; data of another type gives null, and
  // Load then does nothing.
  m_editor.Attach(this, [this] { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); });
  CModePropertyPage::OnInitDialog();
  return m_editor.Init();
}

void CKChartSubChartPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  m_editor.Exchange(pDX);
}

void CKChartSubChartPage::LoadFromModeData() {
  if (GetSafeHwnd()) m_editor.Load();
}

// Without a window there are no controls to read, so the result is FALSE.
BOOL CKChartSubChartPage::SaveToModeData() { return GetSafeHwnd() && m_editor.Save(); }

BOOL CKChartSubChartPage::OnSetActive() {
  m_editor.Activate();
  return CModePropertyPage::OnSetActive();
}

// FALSE keeps this page active, so input that cannot be stored stays in front of the user.
BOOL CKChartSubChartPage::OnKillActive() { return m_editor.Deactivate() ? CModePropertyPage::OnKillActive() : FALSE; }

void CKChartSubChartPage::OnCancel() {
  m_editor.Hold();
  CModePropertyPage::OnCancel();
}

BOOL CKChartSubChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  return m_editor.OnCommand(wParam, lParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CKChartSubChartPage::PreTranslateMessage(MSG* pMsg) {
  return m_editor.PreTranslate(pMsg) || CModePropertyPage::PreTranslateMessage(pMsg);
}
