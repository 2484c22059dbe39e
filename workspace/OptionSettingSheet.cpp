/*
 * Runs the option settings sheet, whose two pages edit one set of option data held by the sheet
 * and reached through each page's Copy(). On the general page, most display choices and the
 * series' group text go into that data as soon as they change, while the active symbol, the font
 * faces and the cycle seconds wait for apply. The column page keeps its edits in its list boxes
 * and writes them on apply only. Each page's OnApply goes on to the base class only when its
 * SaveToModeData succeeds. Three small helpers do the work behind the pages: the cascading series
 * combos, the display controls and the column editor.
 */
#include "OptionSettingSheet.h"

#include <ZephTitleMgr.h>
#include <zephStock.h>

#include <cstdlib>

#include "ChooserButtons.h"
#include "ExchEntitlement.h"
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
  // CheckRadioButton clears every button from its first to its last id, so the pairs 1161-1162,
  // 1166-1167 and 1168-1169 must stay adjacent, with no foreign id between them.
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

// The message goes out through a hook of the sheet's host; with no hook set nothing is shown, and
// callers just carry on with their early return.
void Tell(CWnd* pPage, UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(pPage, nID, MB_OK | MB_ICONINFORMATION);
}

// The catalogue's shown records (five fields at least, field 5 not 1).
template <class F>
void ForEachRecord(F f) {
  CPtrArray* pTable = CStockKey::GetInfoArray(17);
  // The null test in the loop condition turns a missing table into an empty walk, so callers see
  // no records and their lists stay empty.
  for (INT_PTR i = 0; pTable && i < pTable->GetSize(); i++) {
    auto* r = static_cast<CStringArray*>(pTable->GetAt(i));
    // This test lets every callback read r[0] to r[4] without checking the size itself.
    if (!r || r->GetSize() < 5) continue;
    // Field 5 is optional: a record of exactly five fields is shown, and the size must be tested
    // before index 5 is read.
    if (r->GetSize() >= 6 && std::atoi(r->GetAt(5)) == 1) continue;
    f(*r);
  }
}

// Keeps the order of first appearance, which matters because a combo's row number is later used as
// an index into the same array.
void AddOnce(CStringArray& a, const CString& s) {
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] == s) return;
  a.Add(s);
}

// Returns 0 both for a match in the first place and for no match or an empty text, so the result
// serves directly as the row to select. It can't tell the caller whether the text was found, and
// an empty array needs its own check.
int IndexOf(const CStringArray& a, const CString& s) {
  for (INT_PTR i = a.GetSize() - 1; i >= 0; i--)
    if (!s.IsEmpty() && a[i] == s) return static_cast<int>(i);
  return 0;
}

// An item shows its product with the underlying's name.
CString ItemText(const CStringArray& r) { return r[3] + " " + r[2]; }

// The buffer starts zeroed, so a lookup that writes nothing yields an empty string; the column
// editor takes an empty name as a field it can't show. The title manager is created on the first
// call and shared by later ones.
CString FieldName(UINT nField) {
  static CZephTitleMgr names;
  char text[260] = {};
  names.GetFieldName(static_cast<int>(nField), text, sizeof text);
  return text;
}

}  // namespace

// ---- the sheet

COptionSettingSheet::COptionSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 6) {
  // The order of these calls gives the page numbers, general 0 and columns 1, which kPages in
  // OnInitDialog pairs with the captions.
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
  // The whole data is copied before any field is blanked, because the sheet is still open and its
  // pages go on editing m_data.
  kept = m_data;
  m_data.SetCallGridColWidthArray(CUIntArray());
  m_data.SetPutGridColWidthArray(CUIntArray());
  m_data.SetSpreadQuoteGridColWidthArray(CUIntArray());
  m_data.SetFirstCol(0);
  m_data.SetScrollPosInfo(m_data.GetActiveItem() + ",0");
  const BOOL ok = SaveAsDefaultOf(6, m_data);
  // Restores the user's data whether or not the save worked; the result was taken beforehand so
  // that it survives this step.
  m_data = kept;
  return ok;
}

// ---- the option series

void COptionSeriesCombos::Attach(CWnd* pPage, Ids ids, BOOL bEntitled) {
  // Read by Show when it fills the groups, so Attach has to run first.
  m_bEntitled = bEntitled;
  m_cbGroup.SubclassDlgItem(ids.nGroup, pPage);
  m_cbSub.SubclassDlgItem(ids.nSub, pPage);
  m_cbItem.SubclassDlgItem(ids.nItem, pPage);
}

void COptionSeriesCombos::Show(const CString& strSymbol) {
  m_recGroup.Empty();
  m_recKey.Empty();
  m_recSub.Empty();
  m_recText.Empty();
  m_recSymbol = strSymbol;
  // Finds the record of the symbol; the test on m_recKey makes the first match win. When no record
  // matches, the remembered texts stay empty and each combo falls back to its first row.
  ForEachRecord([&](const CStringArray& r) {
    if (m_recKey.IsEmpty() && r[4] == strSymbol) {
      m_recGroup = r[0];
      m_recKey = r[1];
      m_recSub = r[2];
      m_recText = ItemText(r);
    }
  });
  CStringArray names;
  names.RemoveAll();
  m_groupKeys.RemoveAll();
  // Groups are unique by r[0], and the key kept is that of the first record with that name. The
  // return inside the lambda skips just this record, not the whole walk.
  ForEachRecord([&](const CStringArray& r) {
    for (INT_PTR i = 0; i < names.GetSize(); i++)
      if (names[i] == r[0]) return;
    names.Add(r[0]);
    m_groupKeys.Add(r[1]);
  });
  // names and m_groupKeys run in parallel, and the loop below reads both at the same index, so a
  // filter has to drop entries from both.
  if (m_bEntitled) KeepEntitledCatalogGroups(names, m_groupKeys);
  m_cbGroup.ResetContent();
  int sel = 0;
  for (INT_PTR i = 0; i < m_groupKeys.GetSize(); i++) {
    m_cbGroup.AddString(m_groupKeys[i]);
    if (!m_recKey.IsEmpty() && names[i] == m_recGroup && m_groupKeys[i] == m_recKey) sel = static_cast<int>(i);
  }
  // With no groups the selection is -1, which the two fill steps below take as "nothing to list".
  // They run top down because each reads the selection of the combo above it.
  m_cbGroup.SetCurSel(m_groupKeys.GetSize() ? sel : -1);
  FillSubGroups();
  FillItems();
}

void COptionSeriesCombos::FillSubGroups() {
  m_cbSub.ResetContent();
  m_subs.RemoveAll();
  const int g = m_cbGroup.GetCurSel();
  if (g >= 0 && g < m_groupKeys.GetSize())
    ForEachRecord([&](const CStringArray& r) {
      if (r[1] == m_groupKeys[g]) AddOnce(m_subs, r[2]);
    });
  for (INT_PTR i = 0; i < m_subs.GetSize(); i++) m_cbSub.AddString(m_subs[i]);
  // m_recSub changes only in Show, so after the user picks another group, the remembered sub-group
  // is selected again if that group has it, otherwise the first one.
  m_cbSub.SetCurSel(m_subs.GetSize() ? IndexOf(m_subs, m_recSub) : -1);
}

// Lists the records that match both the chosen group and sub-group. m_itemIDs gets one symbol per
// combo row, so the row number finds the symbol; without a valid choice above, both end up empty.
void COptionSeriesCombos::FillItems() {
  m_cbItem.ResetContent();
  m_itemIDs.RemoveAll();
  const int g = m_cbGroup.GetCurSel(), s = m_cbSub.GetCurSel();
  int sel = 0;
  if (g >= 0 && g < m_groupKeys.GetSize() && s >= 0 && s < m_subs.GetSize())
    ForEachRecord([&](const CStringArray& r) {
      if (r[1] != m_groupKeys[g] || r[2] != m_subs[s]) return;
      const CString text = ItemText(r);
      // The count is taken before AddString, so it is the index this row is about to get: with two
      // rows present, the third is row 2.
      if (text == m_recText && r[4] == m_recSymbol) sel = m_cbItem.GetCount();
      m_cbItem.AddString(text);
      m_itemIDs.Add(r[4]);
    });
  m_cbItem.SetCurSel(m_itemIDs.GetSize() ? sel : -1);
}

void COptionSeriesCombos::OnGroup() {
  FillSubGroups();
  FillItems();
}

void COptionSeriesCombos::OnSubGroup() { FillItems(); }

// An empty result means that no item is selected, and the general page then refuses to save.
CString COptionSeriesCombos::Symbol() const {
  const int i = m_cbItem.GetCurSel();
  return i >= 0 && i < m_itemIDs.GetSize() ? m_itemIDs[i] : CString();
}

// Joins group key, sub-group and symbol with commas: key "A", sub-group "B" and symbol "C" give
// "A,B,C". The text is empty unless all three selections are valid, so a partial choice is never
// passed on.
CString COptionSeriesCombos::GroupInfo() const {
  const int g = m_cbGroup.GetCurSel(), s = m_cbSub.GetCurSel(), i = m_cbItem.GetCurSel();
  if (g < 0 || g >= m_groupKeys.GetSize() || s < 0 || s >= m_subs.GetSize() || i < 0 || i >= m_itemIDs.GetSize())
    return "";
  return m_groupKeys[g] + "," + m_subs[s] + "," + m_itemIDs[i];
}

// ---- the display controls

void COptionDisplayControls::Attach(CWnd* pPage, FontIds ids) {
  m_pPage = pPage;
  m_cbSize.SubclassDlgItem(ids.nSize, pPage);
  m_cbText.SubclassDlgItem(ids.nText, pPage);
  m_cbDigit.SubclassDlgItem(ids.nDigit, pPage);
  // The spin's id is fixed here, unlike the font combos' ids, so the page that is attached must
  // contain kCycleSpin.
  m_spinCycle.SubclassDlgItem(kCycleSpin, pPage);
}

void COptionDisplayControls::Show(COptionModeData& data) {
  CWnd* p = m_pPage;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  p->CheckRadioButton(kTypeExpiry, kTypeStrike, data.GetType() == 2 ? kTypeStrike : kTypeExpiry);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, data);
  p->CheckDlgButton(kCycle, data.GetCycleMode() ? 1 : 0);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  // Only the displayed value is clamped: stored seconds of 0 show as 3 and 500 as 180, while the
  // data keeps its number until Store runs.
  m_spinCycle.SetValue(std::clamp(data.GetCycleSec(), 3, 180));
  m_spinCycle.EnableWindow(data.GetCycleMode() != 0);
  // Ordered by m_nShowType, so type n is at index n - 1; 0 is clamped to 1 and shows kShowBoth.
  // The boxes are set one by one because kShowSpread (1170) lies beyond the sort and field
  // buttons, and a CheckRadioButton from 1163 to 1170 would clear those too.
  static const int kShow[] = {kShowBoth, kShowCalls, kShowPuts, kShowSpread};
  for (int id : kShow) p->CheckDlgButton(id, 0);
  p->CheckDlgButton(kShow[std::clamp(data.m_nShowType, 1, 4) - 1], 1);
  p->CheckRadioButton(kSortUp, kSortDown, data.m_nPriceSortType == 2 ? kSortDown : kSortUp);
  p->CheckRadioButton(kField1, kField2, data.m_nFieldType == 2 ? kField2 : kField1);
  p->CheckDlgButton(kShowQuote, data.m_bShowQuote ? 1 : 0);
  p->CheckDlgButton(kShowArbitrage, data.m_bShowArbitrage ? 1 : 0);
  // Has to come after the show-type buttons are set, since it reads the spread state from the
  // button and not from the data.
  UpdateShowTypeControls(data);
}

// Returns TRUE only for a notification it has handled and stored in the data; for the rest the
// caller must pass the command on.
BOOL COptionDisplayControls::OnCommand(int nID, int nCode, COptionModeData& data) {
  CWnd* p = m_pPage;
  auto on = [p](int id) { return p->IsDlgButtonChecked(id) == BST_CHECKED; };
  if (nCode == CBN_SELCHANGE && nID == m_cbSize.GetDlgCtrlID()) {
    settingsfont::StoreSize(m_cbSize, data);
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE && (nID == m_cbText.GetDlgCtrlID() || nID == m_cbDigit.GetDlgCtrlID())) {
    settingsfont::StoreFaces(m_cbText, m_cbDigit, data);
    return TRUE;
  }
  if (nCode != BN_CLICKED) return FALSE;
  switch (nID) {
    case kTypeExpiry: case kTypeStrike: data.SetType(on(kTypeStrike) ? 2 : 1); break;
    case kShowBoth: case kShowCalls: case kShowPuts: case kShowSpread:
      // The type is worked out from the buttons' state and not from nID, with 1 as the result when
      // none of the other three is checked. It must be stored before the update below, which tests
      // it for the arbitrage box.
      data.m_nShowType = on(kShowSpread) ? 4 : on(kShowPuts) ? 3 : on(kShowCalls) ? 2 : 1;
      UpdateShowTypeControls(data);
      break;
    case kSortUp: case kSortDown: data.m_nPriceSortType = on(kSortDown) ? 2 : 1; break;
    case kField1: case kField2: data.m_nFieldType = on(kField2) ? 2 : 1; break;
    case kShowQuote: data.m_bShowQuote = on(kShowQuote) ? 1 : 0; break;
    case kShowArbitrage: data.m_bShowArbitrage = on(kShowArbitrage) ? 1 : 0; break;
    case kCycle:
      data.SetCycleMode(on(kCycle) ? 1 : 0);
      m_spinCycle.EnableWindow(data.GetCycleMode() != 0);
      break;
    default: return FALSE;
  }
  return TRUE;
}

// The spread display disables these controls without touching their values, so they come back
// unchanged. The arbitrage box needs more than the others: it is enabled for show type 1 alone.
void COptionDisplayControls::UpdateShowTypeControls(const COptionModeData& data) {
  const BOOL spread = m_pPage->IsDlgButtonChecked(kShowSpread);
  for (int id : {kTypeExpiry, kTypeStrike, kSortUp, kSortDown, kField1, kField2, kShowQuote})
    if (CWnd* w = m_pPage->GetDlgItem(id)) w->EnableWindow(!spread);
  if (CWnd* w = m_pPage->GetDlgItem(kShowArbitrage)) w->EnableWindow(!spread && data.m_nShowType == 1);
}

void COptionDisplayControls::Store(COptionModeData& data) {
  if (data.GetCycleMode()) {
    // The seconds are taken only while cycling is on, and the cast drops any fraction. A value
    // outside 3 to 180 leaves the stored one as it was.
    const int sec = static_cast<int>(m_spinCycle.GetValue());
    if (sec >= 3 && sec <= 180) data.SetCycleSec(sec);
  }
  settingsfont::StoreFaces(m_cbText, m_cbDigit, data);
}

// ---- the general page

BEGIN_MESSAGE_MAP(COptionGeneralPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CBN_SELCHANGE(kGroup, OnGroup)
  ON_CBN_SELCHANGE(kSub, OnSubGroup)
  ON_CBN_SELCHANGE(kItem, StoreSeries)
END_MESSAGE_MAP()

COptionModeData* COptionGeneralPage::Copy() const {
  // Null when the parent is not this kind of sheet, so callers test the result. The pointer leads
  // to the sheet's own data, and a write through it is seen at once by the other page.
  auto* pSheet = dynamic_cast<COptionSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL COptionGeneralPage::OnInitDialog() {
  // The controls are attached before the base class runs, and the values are loaded last, since
  // loading needs both the attached combos and the page's window. FALSE leaves the group list
  // unfiltered by entitlement.
  m_series.Attach(this, {kGroup, kSub, kItem}, FALSE);
  m_display.Attach(this, {kSize, kTextFace, kDigitFace});
  CModePropertyPage::OnInitDialog();
  // The frame control is hidden but still used: OnPaint passes it to the underline drawing.
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void COptionGeneralPage::LoadFromModeData() {
  COptionModeData* pCopy = Copy();
  // A page without a window yet has no controls to fill; OnInitDialog loads it once they exist.
  if (!pCopy || !GetSafeHwnd()) return;
  CString symbol;
  pCopy->GetActiveSymbol(symbol);
  m_series.Show(symbol);
  // If the symbol isn't in the catalogue, the combos have fallen back to their first rows; storing
  // now makes the group text match what is displayed. The active symbol itself changes only on
  // save.
  StoreSeries();
  m_display.Show(*pCopy);
}

void COptionGeneralPage::StoreSeries() {
  COptionModeData* pCopy = Copy();
  const CString info = m_series.GroupInfo();
  if (pCopy && !info.IsEmpty()) pCopy->SetSymbolGroupInfo(info);
}

void COptionGeneralPage::OnGroup() {
  m_series.OnGroup();
  StoreSeries();
}

void COptionGeneralPage::OnSubGroup() {
  m_series.OnSubGroup();
  StoreSeries();
}

BOOL COptionGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  COptionModeData* pCopy = Copy();
  // The faces are taken on apply only.
  const int id = LOWORD(wParam);
  // A command handled by the display controls ends here and doesn't reach the message map. The
  // series combos' changes aren't handled there, so they go on to the base class and from it to
  // OnGroup, OnSubGroup and StoreSeries.
  if (pCopy && id != kTextFace && id != kDigitFace && m_display.OnCommand(id, HIWORD(wParam), *pCopy)) return TRUE;
  return CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL COptionGeneralPage::SaveToModeData() {
  COptionModeData* pCopy = Copy();
  const CString symbol = m_series.Symbol();
  // Without an item the sheet stays open.
  if (!pCopy || !GetSafeHwnd() || symbol.IsEmpty()) return FALSE;
  // Runs after the checks above, so a refused save leaves these values alone. If SetActiveSymbol
  // then fails, they are already in the data.
  m_display.Store(*pCopy);
  return pCopy->SetActiveSymbol(symbol, 1, 0);
}

BOOL COptionGeneralPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

void COptionGeneralPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
}

// ---- the column editor

const UINT COptionColumnEditor::kOffered[] = {49,  50,  48,  78,  79,  51,  52,  101, 102, 8,   9,   7,
                                              6,   77,  80,  37,  38,  39,  114, 151, 141, 147, 143, 137,
                                              138, 139, 140, 144, 142, 148, 145, 146, 272, 273};
// Derived from the table, so an id can be added to it without changing anything else.
const int COptionColumnEditor::kOfferedCount = static_cast<int>(std::size(COptionColumnEditor::kOffered));

void COptionColumnEditor::Attach(CWnd* pPage) {
  m_pPage = pPage;
  chooser::AttachControls(pPage, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
}

void COptionColumnEditor::InitButtons() { chooser::InitMoveButtons(m_pPage, m_tip, m_btnUp, m_btnDown); }

void COptionColumnEditor::RelayEvent(MSG* pMsg) {
  // Messages arrive from the page's PreTranslateMessage, so the tip may not have been created yet.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
}

// Compares names, not ids: two fields with the same name count as one, and choosing either hides
// both from the available list.
BOOL COptionColumnEditor::IsChosen(const CString& strText) const {
  for (int i = 0; i < ChosenFields(); i++) {
    CString t;
    m_lbChosen.GetText(i, t);
    if (t == strText) return TRUE;
  }
  return FALSE;
}

// The offered fields that have a name and are not chosen.
void COptionColumnEditor::FillAvailable() {
  m_lbAvailable.ResetContent();
  for (int i = 0; i < kOfferedCount; i++) {
    const CString name = FieldName(kOffered[i]);
    if (name.IsEmpty() || IsChosen(name)) continue;
    const int at = m_lbAvailable.AddString(name);
    // The id is attached at the index AddString returned, so text and id stay together wherever
    // the list box puts the row.
    m_lbAvailable.SetItemData(at, kOffered[i]);
  }
  m_lbAvailable.SetCurSel(m_lbAvailable.GetCount() ? 0 : -1);
}

void COptionColumnEditor::Show(const CUIntArray& ids) {
  m_lbChosen.ResetContent();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    const CString name = FieldName(ids[i]);
    if (name.IsEmpty()) continue;  // a field without a name is dropped
    const int at = m_lbChosen.AddString(name);
    m_lbChosen.SetItemData(at, ids[i]);
  }
  // The end row gives the user a place to select for adding behind the last field. It is selected
  // at first, so the first additions go to the end; its data of -1 is no field id.
  const int end = m_lbChosen.AddString(kEndMark);
  m_lbChosen.SetItemData(end, static_cast<DWORD_PTR>(-1));
  m_lbChosen.SetCurSel(end);
  // The chosen list must be complete by now, because the available list leaves out what it finds
  // there.
  FillAvailable();
  UpdateButtons();
}

// Stops at ChosenFields() so that the end row's -1 is not saved as a column. FALSE means that no
// field is chosen.
BOOL COptionColumnEditor::Save(CUIntArray& ids) const {
  ids.RemoveAll();
  for (int i = 0; i < ChosenFields(); i++) ids.Add(static_cast<UINT>(m_lbChosen.GetItemData(i)));
  return ids.GetSize() > 0;
}

void COptionColumnEditor::UpdateButtons() {
  chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen);
  const int s = m_lbChosen.GetCurSel();
  // The end row is not a field, so it turns off all three buttons. With three fields, row 0 can't
  // go up, row 2 can't go down, and row 3 is the end row.
  const BOOL field = s >= 0 && s < ChosenFields();
  if (CWnd* p = m_pPage->GetDlgItem(kRemove)) p->EnableWindow(field);
  if (CWnd* p = m_pPage->GetDlgItem(kUp)) p->EnableWindow(field && s > 0);
  if (CWnd* p = m_pPage->GetDlgItem(kDown)) p->EnableWindow(field && s < ChosenFields() - 1);
}

void COptionColumnEditor::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(m_pPage, kNoSelection);
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  // Catches a second available field that has the same name as one already added, since OnAdd
  // deletes only the row it took.
  if (IsChosen(text)) return;
  // Before the chosen entry (the end mark: at the end of the fields).
  const int before = std::max(m_lbChosen.GetCurSel(), 0);
  const int at = m_lbChosen.InsertString(before, text);
  m_lbChosen.SetItemData(at, m_lbAvailable.GetItemData(sel));
  m_lbChosen.SetCurSel(at + 1);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  // Selects the row that moved up into the gap, or the new last one: after deleting row 4 of five,
  // row 3 is selected.
  m_lbAvailable.SetCurSel(n == 0 ? -1 : std::min(sel, n - 1));
  UpdateButtons();
}

void COptionColumnEditor::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0 || sel >= ChosenFields()) {
    Tell(m_pPage, kNoSelection);
    return;
  }
  m_lbChosen.DeleteString(sel);
  // The selection stays on a field and doesn't slip to the end row: removing the last of three
  // fields selects row 1.
  m_lbChosen.SetCurSel(ChosenFields() == 0 ? -1 : std::min(sel, ChosenFields() - 1));
  // Refilling returns the field to its place in the offered order. An id that isn't in kOffered
  // can't be added back after removal.
  FillAvailable();
  UpdateButtons();
}

void COptionColumnEditor::Move(int nBy) {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Tell(m_pPage, kNoSelection);
    return;
  }
  const int to = sel + nBy;
  // The end mark stays last.
  if (sel >= ChosenFields() || to < 0 || to >= ChosenFields()) return;
  // Both texts and ids are read before anything is deleted. Each row is then deleted and inserted
  // again at the same index, so the other rows keep their numbers, and the id must be set again
  // because a new row doesn't inherit it.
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

// ---- the column page

BEGIN_MESSAGE_MAP(COptionColumnPage, CModePropertyPage)
  ON_LBN_SELCHANGE(kAvailable, OnSel)
  ON_LBN_SELCHANGE(kChosen, OnSel)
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
  m_editor.Attach(this);
  CModePropertyPage::OnInitDialog();
  // Needs the base class's dialog set-up to be done, and comes before loading, which updates the
  // state of the same buttons.
  m_editor.InitButtons();
  LoadFromModeData();
  return TRUE;
}

BOOL COptionColumnPage::PreTranslateMessage(MSG* pMsg) {
  m_editor.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void COptionColumnPage::LoadFromModeData() {
  COptionModeData* pCopy = Copy();
  if (pCopy && GetSafeHwnd()) m_editor.Show(*pCopy->GetTitleIDArray());
}

BOOL COptionColumnPage::SaveToModeData() {
  COptionModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  CUIntArray ids;
  // ids is a local array, so an empty choice is refused with the sheet's data untouched.
  if (!m_editor.Save(ids)) {
    Tell(this, kNoColumn);
    return FALSE;
  }
  pCopy->SetTitleIDArray(ids);
  // The call and put widths were stored for the previous columns and are dropped on every save,
  // even when the columns are the same. The spread quote widths are kept.
  pCopy->SetCallGridColWidthArray(CUIntArray());
  pCopy->SetPutGridColWidthArray(CUIntArray());
  return TRUE;
}

BOOL COptionColumnPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }
