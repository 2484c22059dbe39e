/*
 * Turns radio and combo choices into one layout number, and shows a stored number as such a
 * choice. LoadFromModeData reads the sheet's copy into m_nLayout and m_nSync and has
 * CQuickReportLayoutChoice::Show set the controls; clicks change only those two members, and
 * SaveToModeData writes them back. Init must run before Show, which skips combos not yet attached.
 * The tables and the mask source at the top are shared by every page that uses the choice.
 */
#include "QuickReportSettingSheet.h"

#include <zephTrade.h>

#include "ZephAppBase.h"

namespace {

constexpr const char* kGuid = "659AAB91-AB0B-497d-B938-2A5B0BB3CEC3";
// A radio without a combo stands for the layout id - 1161, so 1165 is layout 4 and 1169 is layout
// 8.
enum : int {
  kRadioFirst = 1161,
  kRadioSecond = 1162,
  kRadioHolding = 1164,
  kRadioFutures = 1165,
  kRadioLast = 1180,
  kComboSecond = 1243,
  kSync = 1181,
};
constexpr UINT kIdsKinds[3] = {37497, 37498, 37499};
// Parallel to kIdsKinds and to the rows of kValues: entry 1 is the kind with mask bit 2, whose
// layouts are 11 in the first combo and 12 in the second, with none in the third.
constexpr int kMaskBits[3] = {1, 2, 16};
// Each entry's layout in combos 1242, 1243 and 1245 (-1: not in that combo).
constexpr int kValues[3][3] = {{0, 1, 3}, {11, 12, -1}, {9, 10, 5}};

int (*g_pfnMask)() = nullptr;

// With no source set and no deal manager the mask is 0, which leaves the combos empty and radios
// 1164 and 1165 hidden.
int ActiveServiceMask() {
  if (g_pfnMask) return g_pfnMask();
  CDealMgr* pMgr = DealMgr();
  return pMgr ? pMgr->GetSupportTrade(CDealMgr::GetActServiceTSID()) : 0;
}

BOOL EditsSystemPages() {
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return pApp && pApp->IsEditSystemPage();
}

}  // namespace

// ---- the sheet

CQuickReportSettingSheet::CQuickReportSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, CQuickReportModeData::kPaneKind) {
  AddPage(&m_page);
}

void CQuickReportSettingSheet::RestoreDefault() { RestoreDefaultOf(CQuickReportModeData::kPaneKind, m_data); }

BOOL CQuickReportSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CQuickReportModeData::kPaneKind, m_data); }

// ---- the page

BEGIN_MESSAGE_MAP(CQuickReportLayoutPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(1161, OnChoice)
  ON_BN_CLICKED(1162, OnChoice)
  ON_BN_CLICKED(1164, OnChoice)
  ON_BN_CLICKED(1165, OnChoice)
  ON_BN_CLICKED(1166, OnChoice)
  ON_BN_CLICKED(1169, OnChoice)
  ON_CBN_SELCHANGE(1242, OnChoice)
  ON_CBN_SELCHANGE(1243, OnChoice)
  ON_CBN_SELCHANGE(1245, OnChoice)
  ON_BN_CLICKED(1181, OnSync)
END_MESSAGE_MAP()

void CQuickReportLayoutPage::SetSupportMaskSource(int (*pfn)()) { g_pfnMask = pfn; }

// Settings of another class leave both members as they were, and the result is still TRUE.
BOOL CQuickReportLayoutPage::ReadModeData(CModeData* pData) {
  CQuickReportLayoutChoice::ReadValues(pData, m_nLayout, m_nSync);
  return TRUE;
}

void CQuickReportLayoutPage::WriteModeData(CModeData* pData) {
  CQuickReportLayoutChoice::WriteValues(pData, m_nLayout, m_nSync);
}

BOOL CQuickReportLayoutPage::ReadSheetModeData() { return ReadModeData(GetSheetModeData()); }
void CQuickReportLayoutPage::WriteSheetModeData() { WriteModeData(GetSheetModeData()); }

BOOL CQuickReportLayoutPage::SaveToModeData() {
  // The layout does not come from this exchange: OnChoice and OnSync have already put the choices
  // into the members.
  UpdateData(TRUE);
  WriteSheetModeData();
  return TRUE;
}

BOOL CQuickReportLayoutPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // The combos must be attached before the load, or Show would pass them over and leave them
  // unfilled.
  m_choice.Init();
  LoadFromModeData();
  return TRUE;
}

void CQuickReportLayoutPage::LoadFromModeData() {
  if (!GetSafeHwnd()) return;
  ReadSheetModeData();
  // Read through the base class, so the link is taken even where ReadValues refuses the settings'
  // class.
  if (CModeData* pCopy = GetSheetModeData()) m_nSync = pCopy->GetSyncTradeBar();
  m_choice.Show(m_nLayout, m_nSync);
}

// ---- the layout controls

int CQuickReportLayoutChoice::SupportMask() { return ActiveServiceMask(); }

BOOL CQuickReportLayoutChoice::ReadValues(const CModeData* pData, int& nLayout, int& nSync) {
  auto* p = dynamic_cast<const CQuickReportModeData*>(pData);
  if (!p) return FALSE;
  nLayout = p->GetLayout();
  nSync = p->GetSyncTradeBar();
  return TRUE;
}

void CQuickReportLayoutChoice::WriteValues(CModeData* pData, int nLayout, int nSync) {
  auto* p = dynamic_cast<CQuickReportModeData*>(pData);
  if (!p) return;
  p->SetLayout(nLayout);
  if (nLayout == 8) p->SetSyncTradeBar(nSync);
}

void CQuickReportLayoutChoice::Init() {
  for (int c = 0; c < 3; c++) m_combos[c].SubclassDlgItem(m_ids[c], &m_page);
  const BOOL bShow = EditsSystemPages();
  // A hidden combo still works: Show fills it and ComboValue reads it, so its radio gives the
  // layout of the entry selected there.
  for (int id : m_ids)
    if (CWnd* p = m_page.GetDlgItem(id)) {
      p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
      p->EnableWindow(bShow);
    }
  PlaceRadios(SupportMask());
}

// Radios 1164 and 1165 stand below the second combo, one under the other, each
// only for an account that trades its kind.
void CQuickReportLayoutChoice::PlaceRadios(int nMask) {
  CWnd* pFirst = m_page.GetDlgItem(kRadioFirst);
  CWnd* pEight = m_page.GetDlgItem(1169);
  CWnd* pBelow = m_page.GetDlgItem(kComboSecond);
  if (!pFirst || !pEight || !pBelow) return;
  CRect rcFirst, rcEight, rcBelow;
  pFirst->GetWindowRect(&rcFirst);
  pEight->GetWindowRect(&rcEight);
  // Both rectangles are in screen coordinates, so their difference needs no conversion; radios
  // that touch or overlap give a gap of 6 instead.
  int gap = rcFirst.top - rcEight.bottom;
  if (gap <= 0) gap = 6;
  pBelow->GetWindowRect(&rcBelow);
  // MoveWindow takes the page's client coordinates, so everything used as a position is converted
  // first.
  m_page.ScreenToClient(&rcBelow);
  int bottom = rcBelow.bottom;
  for (auto [id, bit] : {std::pair{kRadioHolding, 1}, std::pair{kRadioFutures, 2}}) {
    CWnd* p = m_page.GetDlgItem(id);
    if (!p) continue;
    // A hidden radio does not advance bottom, so the next one takes its place. With bottom 100,
    // gap 6 and height 20 the radios stand at 106 and 132; without the first, the second stands at
    // 106.
    if (!(nMask & bit)) {
      p->ShowWindow(SW_HIDE);
      p->EnableWindow(FALSE);
      continue;
    }
    CRect rc;
    p->GetWindowRect(&rc);
    m_page.ScreenToClient(&rc);
    p->MoveWindow(rc.left, bottom + gap, rc.Width(), rc.Height());
    bottom = bottom + gap + rc.Height();
  }
}

void CQuickReportLayoutChoice::Show(int nLayout, int nSync) {
  if (!m_page.GetSafeHwnd()) return;
  const int nMask = SupportMask();
  for (int c = 0; c < 3; c++) {
    CComboBox* pCombo = &m_combos[c];
    if (!pCombo->GetSafeHwnd()) continue;
    pCombo->ResetContent();
    int nSel = -1;
    for (int e = 0; e < 3; e++) {
      // Mask 3 gives combo 1242 the layouts 0 and 11, and the third combo only the first kind's.
      if (!(nMask & kMaskBits[e]) || kValues[e][c] < 0) continue;
      CString text;
      text.LoadString(kIdsKinds[e]);
      const int at = pCombo->AddString(text);
      // The layout travels with the entry as item data, so ComboValue need not know which kinds
      // were left out.
      pCombo->SetItemData(at, DWORD_PTR(kValues[e][c]));
      if (kValues[e][c] == nLayout) nSel = at;
    }
    // A layout that is not in this combo selects the first entry; an empty combo stays without a
    // selection.
    pCombo->SetCurSel(nSel >= 0 ? nSel : 0);
  }
  m_page.CheckDlgButton(kSync, nSync ? 1 : 0);
  if (CWnd* p = m_page.GetDlgItem(kSync)) p->EnableWindow(nLayout == 8);
  // All combos are disabled here so that the last line can enable just the one belonging to the
  // layout.
  for (int id : m_ids)
    if (CWnd* p = m_page.GetDlgItem(id)) p->EnableWindow(FALSE);
  int nRadio = 0, nCombo = 0;
  // Several layouts share a radio without having a combo entry. Layout 14 checks 1161 and shows
  // the first entry, yet the page keeps 14 until the user makes a choice, because setting controls
  // from code sends no click or selection change.
  switch (nLayout) {
    case 0: case 2: case 9: case 11: case 14: case 15: nRadio = kRadioFirst, nCombo = m_ids[0]; break;
    case 1: case 10: case 12: case 16: case 17: case 18: nRadio = kRadioSecond, nCombo = m_ids[1]; break;
    case 3: case 5: nRadio = kRadioHolding, nCombo = m_ids[2]; break;
    default: nRadio = kRadioFirst + nLayout; break;
  }
  // The range check keeps other controls out: layout 20 would give 1181, which is the link's check
  // box.
  if (nRadio >= kRadioFirst && nRadio <= kRadioLast) m_page.CheckRadioButton(kRadioFirst, kRadioLast, nRadio);
  if (CWnd* p = nCombo ? m_page.GetDlgItem(nCombo) : nullptr) p->EnableWindow(TRUE);
}

int CQuickReportLayoutChoice::CheckedRadio() const {
  for (int id = kRadioFirst; id <= kRadioLast; id++)
    if (m_page.IsDlgButtonChecked(id)) return id;
  return 0;
}

// Gives CB_ERR (-1) for a combo that is not attached or has no selection.
int CQuickReportLayoutChoice::ComboValue(int nIndex) const {
  const CComboBox& combo = m_combos[nIndex];
  const int sel = combo.GetSafeHwnd() ? combo.GetCurSel() : CB_ERR;
  return sel == CB_ERR ? CB_ERR : static_cast<int>(combo.GetItemData(sel));
}

// Radio 1162 with the kind of bit 16 selected gives 10; radio 1169 has no combo and gives 1169 -
// 1161 = 8.
int CQuickReportLayoutChoice::Choose() {
  const int id = CheckedRadio();
  const int nLayout = id == kRadioFirst     ? ComboValue(0)
                      : id == kRadioSecond  ? ComboValue(1)
                      : id == kRadioHolding ? ComboValue(2)
                                            : id - kRadioFirst;
  if (CWnd* p = m_page.GetDlgItem(kSync)) p->EnableWindow(nLayout == 8);
  for (auto [radio, combo] : {std::pair{kRadioFirst, m_ids[0]}, std::pair{kRadioSecond, m_ids[1]},
                              std::pair{kRadioHolding, m_ids[2]}})
    if (CWnd* p = m_page.GetDlgItem(combo)) p->EnableWindow(id == radio);
  return nLayout;
}

// Kept in the member only; WriteValues stores it when the layout is 8.
void CQuickReportLayoutPage::OnSync() { m_nSync = IsDlgButtonChecked(kSync) ? 1 : 0; }

// Constructing the CPaintDC validates the update region; without it Windows would keep sending
// WM_PAINT.
void CQuickReportLayoutPage::OnPaint() { CPaintDC dc(this); }
