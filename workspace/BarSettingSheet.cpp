/*
 * Lets the user pick, order and check the items of the index bar pane, working on a copy of its
 * settings held by the sheet. CBarItemEditor runs the category combo and the two lists; the page
 * owns it, hands it commands and messages, and adds the title switch and fonts. An item's id
 * travels as list item data, and its category and text are worked out from that id. Nothing
 * reaches the copy until OnApply calls SaveToModeData, which reads the lists back and refuses an
 * empty choice.
 */
#include "BarSettingSheet.h"

#include "ChooserButtons.h"
#include "SettingsFontControls.h"
#include "TradeUtil.h"

namespace {

constexpr const char* kGuid = "262B7523-E397-4573-9811-B45578A90449";
enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104,
  kFrame = 1141,
  kShowTitle = 1182,
  kAvailable = 1202,
  kChosen = 1203,
  kCategory = 1242,
  kSize = 1243,
  kTextFace = 1244,
  kDigitFace = 1246,
};
constexpr UINT kIdsFirstCategory = 43141;
constexpr UINT kNoSelection = 43500, kNoItem = 43502, kNoShown = 43503;

// A half-open range of ids, first up to but not including end, with the string of its first id.
// Rows stand in the order of the category combo, so a combo row is also an index into this table.
struct Category {
  UINT first, end, stringBase;
};
constexpr Category kCategories[] = {{1, 14, 43001},   {101, 114, 43021}, {201, 212, 43041},
                                    {301, 310, 43061}, {401, 410, 43081}, {601, 606, 43121}};
constexpr int kCategoryCount = 6;

}  // namespace

CBarSettingSheet::CBarSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 2) { AddPage(&m_page); }

void CBarSettingSheet::RestoreDefault() {
  RestoreDefaultKeepingSwitches(2, m_data);
}

BOOL CBarSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(2, m_data); }

BEGIN_MESSAGE_MAP(CBarSettingPage, CModePropertyPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

int CBarItemEditor::CategoryOf(UINT nID) {
  // The ranges do not overlap, so the first match is the only one. Id 13 falls in row 0, while 14
  // falls in none and gives -1.
  for (int c = 0; c < kCategoryCount; c++)
    if (nID >= kCategories[c].first && nID < kCategories[c].end) return c;
  return -1;
}

CString CBarItemEditor::ItemText(UINT nID) {
  CString s;
  const int c = CategoryOf(nID);
  // The text sits as far from stringBase as the id from first: id 203 is in row 2, so 43041 + 2
  // gives string 43043. An id outside the table gives an empty text.
  if (c >= 0) s.LoadString(kCategories[c].stringBase + (nID - kCategories[c].first));
  return s;
}

CBarModeData* CBarSettingPage::Copy() const {
  auto* pSheet = dynamic_cast<CBarSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

void CBarItemEditor::Tell(UINT nID) {
  // Messages go through a hook of the settings sheets; while it is unset nothing is shown, but the
  // caller still gets its refusal.
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(m_pPage, nID, MB_OK | MB_ICONINFORMATION);
}

void CBarItemEditor::Attach(CWnd* pPage) {
  m_pPage = pPage;
  m_cbCategory.SubclassDlgItem(kCategory, pPage);
  chooser::AttachControls(pPage, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
}

BOOL CBarItemEditor::Init() { return chooser::InitMoveButtons(m_pPage, m_tip, m_btnUp, m_btnDown); }

void CBarItemEditor::Relay(MSG* pMsg) {
  // The tip control has no window until Init has made it, and messages can arrive before that.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
}

BOOL CBarSettingPage::OnInitDialog() {
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  // Attach comes before the base call and Init after it, the order the editor asks for. Loading is
  // last because it fills the controls that these steps bind.
  m_items.Attach(this);
  CModePropertyPage::OnInitDialog();
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
  m_items.Init();
  LoadFromModeData();
  return TRUE;
}

BOOL CBarSettingPage::PreTranslateMessage(MSG* pMsg) {
  m_items.Relay(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CBarItemEditor::FillAvailable(int nCategory) {
  m_lbAvailable.ResetContent();
  // The list is already empty at this point, so a category of -1 (nothing selected in the combo)
  // leaves it empty.
  if (nCategory < 0 || nCategory >= m_cbCategory.GetCount() || nCategory >= kCategoryCount) return;
  for (UINT id = kCategories[nCategory].first; id < kCategories[nCategory].end; id++) {
    const int at = m_lbAvailable.AddString(ItemText(id));
    m_lbAvailable.SetItemData(at, id);
  }
}

// An item is chosen when its id is in the chosen list: texts may share a beginning.
BOOL CBarItemEditor::IsChosen(UINT nID) const {
  for (int i = 0; i < m_lbChosen.GetCount(); i++)
    if (static_cast<UINT>(m_lbChosen.GetItemData(i)) == nID) return TRUE;
  return FALSE;
}

void CBarItemEditor::TidyAvailable() {
  // Runs from the end because deleting a row moves the later ones up; going forward would skip the
  // row after each deletion.
  for (int i = m_lbAvailable.GetCount() - 1; i >= 0; i--)
    if (IsChosen(static_cast<UINT>(m_lbAvailable.GetItemData(i)))) m_lbAvailable.DeleteString(i);
  m_lbAvailable.SetCurSel(m_lbAvailable.GetCount() > 0 ? 0 : -1);
  // Gives the chosen list a selection if it has none, so that removing and moving have a row to
  // work on.
  if (m_lbChosen.GetCount() > 0 && m_lbChosen.GetCurSel() < 0) m_lbChosen.SetCurSel(0);
  UpdateAddRemove();
}

void CBarItemEditor::UpdateAddRemove() { chooser::UpdateAddRemove(m_pPage, m_lbAvailable, m_lbChosen); }

void CBarItemEditor::UpdateMove(int nPos) { chooser::UpdateMove(m_pPage, m_lbChosen, nPos); }

void CBarItemEditor::Load(const CUIntArray& bars, const CUIntArray& shown) {
  m_cbCategory.ResetContent();
  for (int c = 0; c < kCategoryCount; c++) {
    CString s;
    s.LoadString(kIdsFirstCategory + static_cast<UINT>(c));
    m_cbCategory.AddString(s);
  }
  m_cbCategory.SetCurSel(0);
  FillAvailable(0);
  m_lbChosen.ResetContent();
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    if (CategoryOf(bars[i]) < 0) continue;  // an id no category holds is dropped
    const int at = m_lbChosen.AddString(ItemText(bars[i]));
    m_lbChosen.SetItemData(at, bars[i]);
  }
  // The last row is selected, and since OnAdd inserts after the selection, the first items added
  // after loading go to the end. An empty list gives -1, which means no selection.
  m_lbChosen.SetCurSel(m_lbChosen.GetCount() - 1);
  UpdateMove(m_lbChosen.GetCurSel());
  for (int i = 0; i < m_lbChosen.GetCount(); i++)
    for (INT_PTR k = 0; k < shown.GetSize(); k++)
      if (shown[k] == static_cast<UINT>(m_lbChosen.GetItemData(i))) m_lbChosen.SetCheck(i, 1);
  // Must follow the filling of the chosen list, as it strikes from the available list whatever is
  // chosen.
  TidyAvailable();
}

void CBarSettingPage::LoadFromModeData() {
  CBarModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  m_items.Load(pCopy->GetBarIDArray(), pCopy->GetSelectArray());
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
}

void CBarItemEditor::OnCategory() {
  FillAvailable(m_cbCategory.GetCurSel());
  TidyAvailable();
  UpdateAddRemove();
}

void CBarItemEditor::OnAvailableSel() {
  const int sel = m_lbAvailable.GetCurSel();
  CWnd* pAdd = m_pPage->GetDlgItem(kAdd);
  if (sel < 0 || !pAdd) return;
  // For an item already chosen the focus moves to the remove button before the add button is
  // disabled, so the focus is not left on a disabled control.
  if (IsChosen(static_cast<UINT>(m_lbAvailable.GetItemData(sel)))) {
    if (CWnd* pRemove = m_pPage->GetDlgItem(kRemove)) pRemove->SetFocus();
    pAdd->EnableWindow(FALSE);
  } else {
    pAdd->EnableWindow(TRUE);
  }
}

void CBarItemEditor::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  const UINT id = static_cast<UINT>(m_lbAvailable.GetItemData(sel));
  CWnd* pAdd = m_pPage->GetDlgItem(kAdd);
  if (IsChosen(id)) {
    if (CWnd* pRemove = m_pPage->GetDlgItem(kRemove)) pRemove->SetFocus();
    if (pAdd) pAdd->EnableWindow(FALSE);
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  // Inserts below the selected row: with row 2 selected the item becomes row 3, and with none
  // selected -1 + 1 makes it row 0. A new item starts checked, so it is shown unless the user
  // clears it.
  const int at = m_lbChosen.InsertString(m_lbChosen.GetCurSel() + 1, text);
  m_lbChosen.SetItemData(at, id);
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  UpdateMove(at);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  // Keeps the selection at the same place, or on the new last row. Removing row 4 of five leaves n
  // = 4, so row 3 is taken; an empty list gives -1.
  const int next = n == 0 ? -1 : sel < n ? sel : n - 1;
  m_lbAvailable.SetCurSel(next);
  if (next >= 0 && pAdd) pAdd->EnableWindow(!IsChosen(static_cast<UINT>(m_lbAvailable.GetItemData(next))));
  UpdateAddRemove();
}

void CBarItemEditor::OnRemove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  const UINT id = static_cast<UINT>(m_lbChosen.GetItemData(sel));
  m_lbChosen.DeleteString(sel);
  const int n = m_lbChosen.GetCount();
  const int next = n == 0 ? -1 : sel < n ? sel : n - 1;
  m_lbChosen.SetCurSel(next);
  UpdateMove(next);
  // The item comes back to the available list only if its category is on display. Otherwise there
  // is nothing to redraw, as OnCategory rebuilds the list from the table when that category is
  // selected.
  if (CategoryOf(id) == m_cbCategory.GetCurSel()) {
    FillAvailable(m_cbCategory.GetCurSel());
    TidyAvailable();
  }
  UpdateAddRemove();
}

void CBarItemEditor::Move(int nBy) {
  if (!chooser::MoveSelected(m_pPage, m_lbChosen, nBy)) Tell(kNoSelection);
}

void CBarItemEditor::OnUp() { Move(-1); }
void CBarItemEditor::OnDown() { Move(1); }
void CBarItemEditor::OnChosenSel() { UpdateMove(m_lbChosen.GetCurSel()); }

BOOL CBarItemEditor::Read(CUIntArray& bars, CUIntArray& shown) {
  bars.RemoveAll();
  shown.RemoveAll();
  if (m_lbChosen.GetCount() == 0) {
    Tell(kNoItem);
    return FALSE;
  }
  // List order is the stored order, and shown is a subset of bars in that same order. When none is
  // checked, bars is already full on the FALSE return, and SaveToModeData relies on this.
  for (int i = 0; i < m_lbChosen.GetCount(); i++) {
    const UINT id = static_cast<UINT>(m_lbChosen.GetItemData(i));
    bars.Add(id);
    if (m_lbChosen.GetCheck(i)) shown.Add(id);
  }
  if (shown.GetSize() == 0) {
    Tell(kNoShown);
    return FALSE;
  }
  return TRUE;
}

BOOL CBarItemEditor::OnCommand(WPARAM wParam, LPARAM) {
  // Notification numbers are shared between kinds of control, so the code is tested together with
  // the id. FALSE lets the page pass the command on to its base class.
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == CBN_SELENDOK && id == kCategory) return OnCategory(), TRUE;
  if (code == LBN_SELCHANGE && id == kAvailable) return OnAvailableSel(), TRUE;
  if (code == LBN_SELCHANGE && id == kChosen) return OnChosenSel(), TRUE;
  if (code == LBN_DBLCLK && id == kAvailable) return OnAdd(), TRUE;
  if (code != BN_CLICKED) return FALSE;
  switch (id) {
    case kAdd: OnAdd(); return TRUE;
    case kRemove: OnRemove(); return TRUE;
    case kUp: OnUp(); return TRUE;
    case kDown: OnDown(); return TRUE;
    default: return FALSE;
  }
}

// The bar's items as chosen (stored even when none is checked), then the
// title and fonts.
BOOL CBarSettingPage::SaveToModeData() {
  CBarModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  CUIntArray bars, shown;
  const BOOL bRead = m_items.Read(bars, shown);
  // An empty list is not stored, so the copy keeps its earlier items. With items but none checked,
  // the new order is stored and the save then stops, leaving the checked set, title and fonts as
  // they were.
  if (bars.GetSize() > 0) pCopy->SetBarIDArray(bars);
  if (!bRead) return FALSE;
  pCopy->SetSelectArray(shown);
  pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  settingsfont::StoreSize(m_cbSize, *pCopy);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  return TRUE;
}

BOOL CBarSettingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  return m_items.OnCommand(wParam, lParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

// The base class is told of the apply only after a successful save; FALSE reports the refusal to
// the property sheet.
BOOL CBarSettingPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

void CBarSettingPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
}
