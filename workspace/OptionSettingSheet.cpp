#include "OptionSettingSheet.h"

#include <ZephTitleMgr.h>
#include <zephStock.h>

#include <cstdlib>

#include "ChooserButtons.h"
#include "SettingsFontControls.h"
#include "TradeUtil.h"

namespace {

constexpr const char* kGuid = "90509C04-73F6-4620-A16A-05F2FEE41C07";
enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104,
  kCycleSpin = 1121,
  kFrame = 1141,
  kTypeExpiry = 1161,
  kTypeStrike = 1162,
  kShowBoth = 1163,
  kShowCalls = 1164,
  kShowPuts = 1165,
  kSortUp = 1166,
  kSortDown = 1167,
  kField1 = 1168,
  kField2 = 1169,
  kShowSpread = 1170,
  kShowQuote = 1181,
  kShowArbitrage = 1182,
  kCycle = 1185,
  kAvailable = 1202,
  kChosen = 1203,
  kItem = 1242,
  kSize = 1243,
  kTextFace = 1244,
  kDigitFace = 1245,
  kGroup = 1246,
  kSub = 1247,
};
constexpr UINT kNoSelection = 43500, kNoColumn = 43524;
constexpr const char kEndMark[] = " ";

void Tell(CWnd* pPage, UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(pPage, nID, MB_OK | MB_ICONINFORMATION);
}

// The catalogue's shown records (five fields at least, field 5 not 1).
template <class F>
void ForEachRecord(F f) {
  CPtrArray* pTable = CStockKey::GetInfoArray(17);
  for (INT_PTR i = 0; pTable && i < pTable->GetSize(); i++) {
    auto* r = static_cast<CStringArray*>(pTable->GetAt(i));
    if (!r || r->GetSize() < 5) continue;
    if (r->GetSize() >= 6 && std::atoi(r->GetAt(5)) == 1) continue;
    f(*r);
  }
}

void AddOnce(CStringArray& a, const CString& s) {
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] == s) return;
  a.Add(s);
}

int IndexOf(const CStringArray& a, const CString& s) {
  for (INT_PTR i = a.GetSize() - 1; i >= 0; i--)
    if (!s.IsEmpty() && a[i] == s) return static_cast<int>(i);
  return 0;
}

CString FieldName(UINT nField) {
  static CZephTitleMgr names;
  char text[260] = {};
  names.GetFieldName(static_cast<int>(nField), text, sizeof text);
  return text;
}

}  // namespace

// ---- the sheet

COptionSettingSheet::COptionSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 6) {
  AddPage(&m_general);
  AddPage(&m_columns);
}

BOOL COptionSettingSheet::OnInitDialog() {
  const BOOL bResult = CModeSettingSheet::OnInitDialog();
  static const char* const kCaptions[] = {"(&D)", "(&Q)"};
  static const int kPages[] = {0, 1};
  AddPageMnemonics(1115, kCaptions, kPages, 2);
  return bResult;
}

void COptionSettingSheet::RestoreDefault() { RestoreDefaultOf(6, m_data); }

BOOL COptionSettingSheet::SaveAsDefault() {
  // The default keeps no widths, starts at the first column and the top row.
  COptionModeData kept;
  kept = m_data;
  m_data.SetCallGridColWidthArray(CUIntArray());
  m_data.SetPutGridColWidthArray(CUIntArray());
  m_data.SetSpreadQuoteGridColWidthArray(CUIntArray());
  m_data.SetFirstCol(0);
  m_data.SetScrollPosInfo(m_data.GetActiveItem() + ",0");
  const BOOL ok = SaveAsDefaultOf(6, m_data);
  m_data = kept;
  return ok;
}

// ---- the general page

BEGIN_MESSAGE_MAP(COptionGeneralPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CBN_SELCHANGE(kGroup, OnGroup)
  ON_CBN_SELCHANGE(kSub, OnSubGroup)
  ON_CBN_SELCHANGE(kItem, StoreSeries)
  ON_CBN_SELCHANGE(kSize, OnSize)
  ON_BN_CLICKED(kTypeExpiry, OnType)
  ON_BN_CLICKED(kTypeStrike, OnType)
  ON_BN_CLICKED(kShowBoth, OnShowType)
  ON_BN_CLICKED(kShowCalls, OnShowType)
  ON_BN_CLICKED(kShowPuts, OnShowType)
  ON_BN_CLICKED(kShowSpread, OnShowType)
  ON_BN_CLICKED(kSortUp, OnPriceSort)
  ON_BN_CLICKED(kSortDown, OnPriceSort)
  ON_BN_CLICKED(kField1, OnFieldType)
  ON_BN_CLICKED(kField2, OnFieldType)
  ON_BN_CLICKED(kShowQuote, OnShowQuote)
  ON_BN_CLICKED(kShowArbitrage, OnShowArbitrage)
  ON_BN_CLICKED(kCycle, OnCycle)
END_MESSAGE_MAP()

void COptionGeneralPage::CatalogGroups(CStringArray& names, CStringArray& keys) {
  names.RemoveAll();
  keys.RemoveAll();
  ForEachRecord([&](const CStringArray& r) {
    for (INT_PTR i = 0; i < names.GetSize(); i++)
      if (names[i] == r[0]) return;
    names.Add(r[0]);
    keys.Add(r[1]);
  });
}

void COptionGeneralPage::CatalogSubGroups(const CString& key, CStringArray& subs) {
  subs.RemoveAll();
  ForEachRecord([&](const CStringArray& r) {
    if (r[1] == key) AddOnce(subs, r[2]);
  });
}

void COptionGeneralPage::CatalogItems(const CString& key, const CString& sub, CStringArray& texts, CStringArray& ids) {
  texts.RemoveAll();
  ids.RemoveAll();
  ForEachRecord([&](const CStringArray& r) {
    if (r[1] != key || r[2] != sub) return;
    texts.Add(r[3] + " " + r[2]);
    ids.Add(r[4]);
  });
}

COptionModeData* COptionGeneralPage::Copy() const {
  auto* pSheet = dynamic_cast<COptionSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL COptionGeneralPage::OnInitDialog() {
  m_cbGroup.SubclassDlgItem(kGroup, this);
  m_cbSub.SubclassDlgItem(kSub, this);
  m_cbItem.SubclassDlgItem(kItem, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_spinCycle.SubclassDlgItem(kCycleSpin, this);
  CModePropertyPage::OnInitDialog();
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void COptionGeneralPage::LoadFromModeData() {
  COptionModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  // The record of the current underlying picks the group, sub-group and item.
  CString symbol;
  pCopy->GetActiveSymbol(symbol);
  CString recGroup, recKey, recSub, recText;
  ForEachRecord([&](const CStringArray& r) {
    if (recKey.IsEmpty() && r[4] == symbol) {
      recGroup = r[0];
      recKey = r[1];
      recSub = r[2];
      recText = r[3] + " " + r[2];
    }
  });
  CStringArray names;
  CatalogGroups(names, m_groupKeys);
  m_cbGroup.ResetContent();
  // The group's name (field 1) is shown: this market's field 0 is a number.
  for (INT_PTR i = 0; i < m_groupKeys.GetSize(); i++) m_cbGroup.AddString(m_groupKeys[i]);
  m_cbGroup.SetCurSel(names.GetSize() ? IndexOf(names, recGroup) : -1);
  FillSubGroups(recSub);
  FillItems(recText, symbol);
  StoreSeries();
  CheckRadioButton(kTypeExpiry, kTypeStrike, pCopy->GetType() == 2 ? kTypeStrike : kTypeExpiry);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  CheckDlgButton(kCycle, pCopy->GetCycleMode() ? 1 : 0);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(std::clamp(pCopy->GetCycleSec(), 3, 180));
  m_spinCycle.EnableWindow(pCopy->GetCycleMode() != 0);
  static const int kShow[] = {kShowBoth, kShowCalls, kShowPuts, kShowSpread};
  for (int id : kShow) CheckDlgButton(id, 0);
  CheckDlgButton(kShow[std::clamp(pCopy->m_nShowType, 1, 4) - 1], 1);
  CheckRadioButton(kSortUp, kSortDown, pCopy->m_nPriceSortType == 2 ? kSortDown : kSortUp);
  CheckRadioButton(kField1, kField2, pCopy->m_nFieldType == 2 ? kField2 : kField1);
  CheckDlgButton(kShowQuote, pCopy->m_bShowQuote ? 1 : 0);
  CheckDlgButton(kShowArbitrage, pCopy->m_bShowArbitrage ? 1 : 0);
  UpdateShowTypeControls();
}

void COptionGeneralPage::FillSubGroups(const CString& strSub) {
  m_cbSub.ResetContent();
  m_subs.RemoveAll();
  const int g = m_cbGroup.GetCurSel();
  if (g >= 0 && g < m_groupKeys.GetSize()) CatalogSubGroups(m_groupKeys[g], m_subs);
  for (INT_PTR i = 0; i < m_subs.GetSize(); i++) m_cbSub.AddString(m_subs[i]);
  m_cbSub.SetCurSel(m_subs.GetSize() ? IndexOf(m_subs, strSub) : -1);
}

void COptionGeneralPage::FillItems(const CString& strText, const CString& strID) {
  m_cbItem.ResetContent();
  m_itemIDs.RemoveAll();
  const int g = m_cbGroup.GetCurSel(), s = m_cbSub.GetCurSel();
  CStringArray texts;
  if (g >= 0 && g < m_groupKeys.GetSize() && s >= 0 && s < m_subs.GetSize())
    CatalogItems(m_groupKeys[g], m_subs[s], texts, m_itemIDs);
  int sel = 0;
  for (INT_PTR i = 0; i < texts.GetSize(); i++) {
    m_cbItem.AddString(texts[i]);
    if (texts[i] == strText && m_itemIDs[i] == strID) sel = static_cast<int>(i);
  }
  m_cbItem.SetCurSel(texts.GetSize() ? sel : -1);
}

void COptionGeneralPage::StoreSeries() {
  COptionModeData* pCopy = Copy();
  const int g = m_cbGroup.GetCurSel(), s = m_cbSub.GetCurSel(), i = m_cbItem.GetCurSel();
  if (!pCopy || g < 0 || g >= m_groupKeys.GetSize() || s < 0 || s >= m_subs.GetSize() || i < 0 ||
      i >= m_itemIDs.GetSize())
    return;
  pCopy->SetSymbolGroupInfo(m_groupKeys[g] + "," + m_subs[s] + "," + m_itemIDs[i]);
}

void COptionGeneralPage::OnGroup() {
  FillSubGroups("");
  FillItems("", "");
  StoreSeries();
}

void COptionGeneralPage::OnSubGroup() {
  FillItems("", "");
  StoreSeries();
}

void COptionGeneralPage::OnSize() {
  if (COptionModeData* pCopy = Copy()) settingsfont::StoreSize(m_cbSize, *pCopy);
}

void COptionGeneralPage::OnType() {
  if (COptionModeData* pCopy = Copy()) pCopy->SetType(IsDlgButtonChecked(kTypeStrike) ? 2 : 1);
}

void COptionGeneralPage::OnShowType() {
  COptionModeData* pCopy = Copy();
  if (!pCopy) return;
  pCopy->m_nShowType = IsDlgButtonChecked(kShowSpread) ? 4 : IsDlgButtonChecked(kShowPuts) ? 3
                       : IsDlgButtonChecked(kShowCalls) ? 2 : 1;
  UpdateShowTypeControls();
}

void COptionGeneralPage::OnPriceSort() {
  if (COptionModeData* pCopy = Copy()) pCopy->m_nPriceSortType = IsDlgButtonChecked(kSortDown) ? 2 : 1;
}

void COptionGeneralPage::OnFieldType() {
  if (COptionModeData* pCopy = Copy()) pCopy->m_nFieldType = IsDlgButtonChecked(kField2) ? 2 : 1;
}

void COptionGeneralPage::OnShowQuote() {
  if (COptionModeData* pCopy = Copy()) pCopy->m_bShowQuote = IsDlgButtonChecked(kShowQuote) ? 1 : 0;
}

void COptionGeneralPage::OnShowArbitrage() {
  if (COptionModeData* pCopy = Copy()) pCopy->m_bShowArbitrage = IsDlgButtonChecked(kShowArbitrage);
}

void COptionGeneralPage::OnCycle() {
  COptionModeData* pCopy = Copy();
  if (!pCopy) return;
  pCopy->SetCycleMode(IsDlgButtonChecked(kCycle) ? 1 : 0);
  m_spinCycle.EnableWindow(pCopy->GetCycleMode() != 0);
}

void COptionGeneralPage::UpdateShowTypeControls() {
  COptionModeData* pCopy = Copy();
  const BOOL spread = IsDlgButtonChecked(kShowSpread);
  for (int id : {kTypeExpiry, kTypeStrike, kSortUp, kSortDown, kField1, kField2, kShowQuote})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(!spread);
  if (CWnd* p = GetDlgItem(kShowArbitrage)) p->EnableWindow(!spread && pCopy && pCopy->m_nShowType == 1);
}

BOOL COptionGeneralPage::SaveToModeData() {
  COptionModeData* pCopy = Copy();
  const int i = m_cbItem.GetCurSel();
  // Without an item the sheet stays open.
  if (!pCopy || !GetSafeHwnd() || i < 0 || i >= m_itemIDs.GetSize()) return FALSE;
  if (pCopy->GetCycleMode()) {
    const int sec = static_cast<int>(m_spinCycle.GetValue());
    if (sec >= 3 && sec <= 180) pCopy->SetCycleSec(sec);
  }
  const BOOL ok = pCopy->SetActiveSymbol(m_itemIDs[i], 1, 0);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  return ok;
}

BOOL COptionGeneralPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

void COptionGeneralPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
}

// ---- the column page

const UINT COptionColumnPage::kOffered[] = {49,  50,  48,  78,  79,  51,  52,  101, 102, 8,   9,   7,
                                            6,   77,  80,  37,  38,  39,  114, 151, 141, 147, 143, 137,
                                            138, 139, 140, 144, 142, 148, 145, 146, 272, 273};
const int COptionColumnPage::kOfferedCount = static_cast<int>(std::size(COptionColumnPage::kOffered));

BEGIN_MESSAGE_MAP(COptionColumnPage, CModePropertyPage)
  ON_LBN_SELCHANGE(kAvailable, OnAvailableSel)
  ON_LBN_SELCHANGE(kChosen, OnChosenSel)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
END_MESSAGE_MAP()

COptionModeData* COptionColumnPage::Copy() const {
  auto* pSheet = dynamic_cast<COptionSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL COptionColumnPage::OnInitDialog() {
  chooser::AttachControls(this, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
  CModePropertyPage::OnInitDialog();
  chooser::InitMoveButtons(this, m_tip, m_btnUp, m_btnDown);
  LoadFromModeData();
  return TRUE;
}

BOOL COptionColumnPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL COptionColumnPage::IsChosen(const CString& strText) const {
  for (int i = 0; i < ChosenFields(); i++) {
    CString t;
    m_lbChosen.GetText(i, t);
    if (t == strText) return TRUE;
  }
  return FALSE;
}

// The offered fields that have a name and are not chosen.
void COptionColumnPage::FillAvailable() {
  m_lbAvailable.ResetContent();
  for (int i = 0; i < kOfferedCount; i++) {
    const CString name = FieldName(kOffered[i]);
    if (name.IsEmpty() || IsChosen(name)) continue;
    const int at = m_lbAvailable.AddString(name);
    m_lbAvailable.SetItemData(at, kOffered[i]);
  }
  m_lbAvailable.SetCurSel(m_lbAvailable.GetCount() ? 0 : -1);
}

void COptionColumnPage::LoadFromModeData() {
  COptionModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  m_lbChosen.ResetContent();
  const CUIntArray& ids = *pCopy->GetTitleIDArray();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    const CString name = FieldName(ids[i]);
    if (name.IsEmpty()) continue;  // a field without a name is dropped
    const int at = m_lbChosen.AddString(name);
    m_lbChosen.SetItemData(at, ids[i]);
  }
  const int end = m_lbChosen.AddString(kEndMark);
  m_lbChosen.SetItemData(end, static_cast<DWORD_PTR>(-1));
  m_lbChosen.SetCurSel(end);
  FillAvailable();
  UpdateButtons();
}

void COptionColumnPage::UpdateButtons() {
  chooser::UpdateAddRemove(this, m_lbAvailable, m_lbChosen);
  const int s = m_lbChosen.GetCurSel();
  const BOOL field = s >= 0 && s < ChosenFields();
  if (CWnd* p = GetDlgItem(kRemove)) p->EnableWindow(field);
  if (CWnd* p = GetDlgItem(kUp)) p->EnableWindow(field && s > 0);
  if (CWnd* p = GetDlgItem(kDown)) p->EnableWindow(field && s < ChosenFields() - 1);
}

void COptionColumnPage::OnAvailableSel() { UpdateButtons(); }
void COptionColumnPage::OnChosenSel() { UpdateButtons(); }

void COptionColumnPage::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(this, kNoSelection);
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  if (IsChosen(text)) return;
  // Before the chosen entry (the end mark: at the end of the fields).
  const int before = std::max(m_lbChosen.GetCurSel(), 0);
  const int at = m_lbChosen.InsertString(before, text);
  m_lbChosen.SetItemData(at, m_lbAvailable.GetItemData(sel));
  m_lbChosen.SetCurSel(at + 1);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  m_lbAvailable.SetCurSel(n == 0 ? -1 : std::min(sel, n - 1));
  UpdateButtons();
}

void COptionColumnPage::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0 || sel >= ChosenFields()) {
    Tell(this, kNoSelection);
    return;
  }
  m_lbChosen.DeleteString(sel);
  m_lbChosen.SetCurSel(ChosenFields() == 0 ? -1 : std::min(sel, ChosenFields() - 1));
  FillAvailable();
  UpdateButtons();
}

void COptionColumnPage::Move(int nBy) {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Tell(this, kNoSelection);
    return;
  }
  const int to = sel + nBy;
  // The end mark stays last.
  if (sel >= ChosenFields() || to < 0 || to >= ChosenFields()) return;
  CString a, b;
  m_lbChosen.GetText(sel, a);
  m_lbChosen.GetText(to, b);
  const DWORD_PTR da = m_lbChosen.GetItemData(sel), db = m_lbChosen.GetItemData(to);
  m_lbChosen.DeleteString(sel);
  m_lbChosen.InsertString(sel, b);
  m_lbChosen.SetItemData(sel, db);
  m_lbChosen.DeleteString(to);
  m_lbChosen.InsertString(to, a);
  m_lbChosen.SetItemData(to, da);
  m_lbChosen.SetCurSel(to);
  UpdateButtons();
}

void COptionColumnPage::OnUp() { Move(-1); }
void COptionColumnPage::OnDown() { Move(1); }

BOOL COptionColumnPage::SaveToModeData() {
  COptionModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  if (ChosenFields() == 0) {
    Tell(this, kNoColumn);
    return FALSE;
  }
  CUIntArray ids;
  for (int i = 0; i < ChosenFields(); i++) ids.Add(static_cast<UINT>(m_lbChosen.GetItemData(i)));
  pCopy->SetTitleIDArray(ids);
  pCopy->SetCallGridColWidthArray(CUIntArray());
  pCopy->SetPutGridColWidthArray(CUIntArray());
  return TRUE;
}

BOOL COptionColumnPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }
