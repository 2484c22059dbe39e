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
  ON_CBN_SELENDOK(kCategory, OnCategory)
  ON_LBN_SELCHANGE(kAvailable, OnAvailableSel)
  ON_LBN_SELCHANGE(kChosen, OnChosenSel)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
END_MESSAGE_MAP()

int CBarSettingPage::CategoryOf(UINT nID) {
  for (int c = 0; c < kCategoryCount; c++)
    if (nID >= kCategories[c].first && nID < kCategories[c].end) return c;
  return -1;
}

CString CBarSettingPage::ItemText(UINT nID) {
  CString s;
  const int c = CategoryOf(nID);
  if (c >= 0) s.LoadString(kCategories[c].stringBase + (nID - kCategories[c].first));
  return s;
}

CBarModeData* CBarSettingPage::Copy() const {
  auto* pSheet = dynamic_cast<CBarSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

void CBarSettingPage::Tell(UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(this, nID, MB_OK | MB_ICONINFORMATION);
}

BOOL CBarSettingPage::OnInitDialog() {
  m_cbCategory.SubclassDlgItem(kCategory, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  chooser::AttachControls(this, m_lbAvailable, m_lbChosen, m_btnUp, m_btnDown);
  CModePropertyPage::OnInitDialog();
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
  chooser::InitMoveButtons(this, m_tip, m_btnUp, m_btnDown);
  LoadFromModeData();
  return TRUE;
}

BOOL CBarSettingPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CBarSettingPage::FillAvailable(int nCategory) {
  m_lbAvailable.ResetContent();
  if (nCategory < 0 || nCategory >= m_cbCategory.GetCount() || nCategory >= kCategoryCount) return;
  for (UINT id = kCategories[nCategory].first; id < kCategories[nCategory].end; id++) {
    const int at = m_lbAvailable.AddString(ItemText(id));
    m_lbAvailable.SetItemData(at, id);
  }
}

// An item is chosen when its id is in the chosen list: texts may share a beginning.
BOOL CBarSettingPage::IsChosen(UINT nID) const {
  for (int i = 0; i < m_lbChosen.GetCount(); i++)
    if (static_cast<UINT>(m_lbChosen.GetItemData(i)) == nID) return TRUE;
  return FALSE;
}

void CBarSettingPage::TidyAvailable() {
  for (int i = m_lbAvailable.GetCount() - 1; i >= 0; i--)
    if (IsChosen(static_cast<UINT>(m_lbAvailable.GetItemData(i)))) m_lbAvailable.DeleteString(i);
  m_lbAvailable.SetCurSel(m_lbAvailable.GetCount() > 0 ? 0 : -1);
  if (m_lbChosen.GetCount() > 0 && m_lbChosen.GetCurSel() < 0) m_lbChosen.SetCurSel(0);
  UpdateAddRemove();
}

void CBarSettingPage::UpdateAddRemove() { chooser::UpdateAddRemove(this, m_lbAvailable, m_lbChosen); }

void CBarSettingPage::UpdateMove(int nPos) { chooser::UpdateMove(this, m_lbChosen, nPos); }

void CBarSettingPage::LoadFromModeData() {
  CBarModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  m_cbCategory.ResetContent();
  for (int c = 0; c < kCategoryCount; c++) {
    CString s;
    s.LoadString(kIdsFirstCategory + static_cast<UINT>(c));
    m_cbCategory.AddString(s);
  }
  m_cbCategory.SetCurSel(0);
  FillAvailable(0);
  CUIntArray bars, shown;
  bars.Copy(pCopy->GetBarIDArray());
  shown.Copy(pCopy->GetSelectArray());
  m_lbChosen.ResetContent();
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    if (CategoryOf(bars[i]) < 0) continue;  // an id no category holds is dropped
    const int at = m_lbChosen.AddString(ItemText(bars[i]));
    m_lbChosen.SetItemData(at, bars[i]);
  }
  m_lbChosen.SetCurSel(m_lbChosen.GetCount() - 1);
  UpdateMove(m_lbChosen.GetCurSel());
  for (int i = 0; i < m_lbChosen.GetCount(); i++)
    for (INT_PTR k = 0; k < shown.GetSize(); k++)
      if (shown[k] == static_cast<UINT>(m_lbChosen.GetItemData(i))) m_lbChosen.SetCheck(i, 1);
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  TidyAvailable();
}

void CBarSettingPage::OnCategory() {
  FillAvailable(m_cbCategory.GetCurSel());
  TidyAvailable();
  UpdateAddRemove();
}

void CBarSettingPage::OnAvailableSel() {
  const int sel = m_lbAvailable.GetCurSel();
  CWnd* pAdd = GetDlgItem(kAdd);
  if (sel < 0 || !pAdd) return;
  if (IsChosen(static_cast<UINT>(m_lbAvailable.GetItemData(sel)))) {
    if (CWnd* pRemove = GetDlgItem(kRemove)) pRemove->SetFocus();
    pAdd->EnableWindow(FALSE);
  } else {
    pAdd->EnableWindow(TRUE);
  }
}

void CBarSettingPage::OnAdd() {
  const int sel = m_lbAvailable.GetCurSel();
  if (sel < 0) {
    Tell(kNoSelection);
    return;
  }
  const UINT id = static_cast<UINT>(m_lbAvailable.GetItemData(sel));
  CWnd* pAdd = GetDlgItem(kAdd);
  if (IsChosen(id)) {
    if (CWnd* pRemove = GetDlgItem(kRemove)) pRemove->SetFocus();
    if (pAdd) pAdd->EnableWindow(FALSE);
    return;
  }
  CString text;
  m_lbAvailable.GetText(sel, text);
  const int at = m_lbChosen.InsertString(m_lbChosen.GetCurSel() + 1, text);
  m_lbChosen.SetItemData(at, id);
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  UpdateMove(at);
  m_lbAvailable.DeleteString(sel);
  const int n = m_lbAvailable.GetCount();
  const int next = n == 0 ? -1 : sel < n ? sel : n - 1;
  m_lbAvailable.SetCurSel(next);
  if (next >= 0 && pAdd) pAdd->EnableWindow(!IsChosen(static_cast<UINT>(m_lbAvailable.GetItemData(next))));
  UpdateAddRemove();
}

void CBarSettingPage::OnRemove() {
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
  if (CategoryOf(id) == m_cbCategory.GetCurSel()) {
    FillAvailable(m_cbCategory.GetCurSel());
    TidyAvailable();
  }
  UpdateAddRemove();
}

void CBarSettingPage::Move(int nBy) {
  if (!chooser::MoveSelected(this, m_lbChosen, nBy)) Tell(kNoSelection);
}

void CBarSettingPage::OnUp() { Move(-1); }
void CBarSettingPage::OnDown() { Move(1); }
void CBarSettingPage::OnChosenSel() { UpdateMove(m_lbChosen.GetCurSel()); }

BOOL CBarSettingPage::SaveToModeData() {
  CBarModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  if (m_lbChosen.GetCount() == 0) {
    Tell(kNoItem);
    return FALSE;
  }
  CUIntArray bars, shown;
  for (int i = 0; i < m_lbChosen.GetCount(); i++) {
    const UINT id = static_cast<UINT>(m_lbChosen.GetItemData(i));
    bars.Add(id);
    if (m_lbChosen.GetCheck(i)) shown.Add(id);
  }
  pCopy->SetBarIDArray(bars);
  if (shown.GetSize() == 0) {
    Tell(kNoShown);
    return FALSE;
  }
  pCopy->SetSelectArray(shown);
  pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  settingsfont::StoreSize(m_cbSize, *pCopy);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
  return TRUE;
}

BOOL CBarSettingPage::OnApply() { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }

void CBarSettingPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
}
