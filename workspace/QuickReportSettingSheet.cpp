#include "QuickReportSettingSheet.h"

#include <zephTrade.h>

#include "ZephAppBase.h"

namespace {

constexpr const char* kGuid = "659AAB91-AB0B-497d-B938-2A5B0BB3CEC3";
enum : int {
  kRadioFirst = 1161,
  kRadioSecond = 1162,
  kRadioHolding = 1164,
  kRadioFutures = 1165,
  kRadioLast = 1180,
  kComboFirst = 1242,
  kComboSecond = 1243,
  kComboHolding = 1245,
  kSync = 1181,
};
constexpr UINT kIdsKinds[3] = {37497, 37498, 37499};
constexpr int kMaskBits[3] = {1, 2, 16};
// Each entry's layout in combos 1242, 1243 and 1245 (-1: not in that combo).
constexpr int kValues[3][3] = {{0, 1, 3}, {11, 12, -1}, {9, 10, 5}};

int (*g_pfnMask)() = nullptr;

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

int CQuickReportLayoutPage::SupportMask() const { return ActiveServiceMask(); }

BOOL CQuickReportLayoutPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CQuickReportModeData*>(pData);
  if (!p) return TRUE;
  m_nSync = p->GetSyncTradeBar();
  m_nLayout = p->GetLayout();
  return TRUE;
}

void CQuickReportLayoutPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CQuickReportModeData*>(pData);
  if (!p) return;
  p->SetLayout(m_nLayout);
  if (m_nLayout == 8) p->SetSyncTradeBar(m_nSync);
}

BOOL CQuickReportLayoutPage::ReadSheetModeData() { return ReadModeData(GetSheetModeData()); }
void CQuickReportLayoutPage::WriteSheetModeData() { WriteModeData(GetSheetModeData()); }

BOOL CQuickReportLayoutPage::SaveToModeData() {
  UpdateData(TRUE);
  WriteSheetModeData();
  return TRUE;
}

BOOL CQuickReportLayoutPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_combos[0].SubclassDlgItem(kComboFirst, this);
  m_combos[1].SubclassDlgItem(kComboSecond, this);
  m_combos[2].SubclassDlgItem(kComboHolding, this);
  const BOOL bShow = EditsSystemPages();
  for (int id : {kComboFirst, kComboSecond, kComboHolding})
    if (CWnd* p = GetDlgItem(id)) {
      p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
      p->EnableWindow(bShow);
    }
  PlaceRadios(SupportMask());
  LoadFromModeData();
  return TRUE;
}

void CQuickReportLayoutPage::PlaceRadios(int nMask) {
  CWnd* pFirst = GetDlgItem(kRadioFirst);
  CWnd* pEight = GetDlgItem(1169);
  CWnd* pBelow = GetDlgItem(kComboSecond);
  if (!pFirst || !pEight || !pBelow) return;
  CRect rcFirst, rcEight, rcBelow;
  pFirst->GetWindowRect(&rcFirst);
  pEight->GetWindowRect(&rcEight);
  int gap = rcFirst.top - rcEight.bottom;
  if (gap <= 0) gap = 6;
  pBelow->GetWindowRect(&rcBelow);
  ScreenToClient(&rcBelow);
  int bottom = rcBelow.bottom;
  for (auto [id, bit] : {std::pair{kRadioHolding, 1}, std::pair{kRadioFutures, 2}}) {
    CWnd* p = GetDlgItem(id);
    if (!p) continue;
    if (!(nMask & bit)) {
      p->ShowWindow(SW_HIDE);
      p->EnableWindow(FALSE);
      continue;
    }
    CRect rc;
    p->GetWindowRect(&rc);
    ScreenToClient(&rc);
    p->MoveWindow(rc.left, bottom + gap, rc.Width(), rc.Height());
    bottom = bottom + gap + rc.Height();
  }
}

void CQuickReportLayoutPage::LoadFromModeData() {
  if (!GetSafeHwnd()) return;
  ReadSheetModeData();
  const int nMask = SupportMask();
  const int combos[3] = {kComboFirst, kComboSecond, kComboHolding};
  for (int c = 0; c < 3; c++) {
    CComboBox* pCombo = &m_combos[c];
    if (!pCombo->GetSafeHwnd()) continue;
    pCombo->ResetContent();
    int nSel = -1;
    for (int e = 0; e < 3; e++) {
      if (!(nMask & kMaskBits[e]) || kValues[e][c] < 0) continue;
      CString text;
      text.LoadString(kIdsKinds[e]);
      const int at = pCombo->AddString(text);
      pCombo->SetItemData(at, DWORD_PTR(kValues[e][c]));
      if (kValues[e][c] == m_nLayout) nSel = at;
    }
    pCombo->SetCurSel(nSel >= 0 ? nSel : 0);
  }
  if (CModeData* pCopy = GetSheetModeData()) m_nSync = pCopy->GetSyncTradeBar();
  CheckDlgButton(kSync, m_nSync ? 1 : 0);
  if (CWnd* p = GetDlgItem(kSync)) p->EnableWindow(m_nLayout == 8);
  for (int id : combos)
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
  int nRadio = 0, nCombo = 0;
  switch (m_nLayout) {
    case 0: case 2: case 9: case 11: case 14: case 15: nRadio = kRadioFirst, nCombo = kComboFirst; break;
    case 1: case 10: case 12: case 16: case 17: case 18: nRadio = kRadioSecond, nCombo = kComboSecond; break;
    case 3: case 5: nRadio = kRadioHolding, nCombo = kComboHolding; break;
    default: nRadio = kRadioFirst + m_nLayout; break;
  }
  if (nRadio >= kRadioFirst && nRadio <= kRadioLast) CheckRadioButton(kRadioFirst, kRadioLast, nRadio);
  if (CWnd* p = nCombo ? GetDlgItem(nCombo) : nullptr) p->EnableWindow(TRUE);
}

int CQuickReportLayoutPage::CheckedRadio() const {
  for (int id = kRadioFirst; id <= kRadioLast; id++)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}

int CQuickReportLayoutPage::ComboValue(int nCombo) const {
  const CComboBox* pCombo = nCombo == kComboFirst ? &m_combos[0] : nCombo == kComboSecond ? &m_combos[1] : &m_combos[2];
  const int sel = pCombo->GetSafeHwnd() ? pCombo->GetCurSel() : CB_ERR;
  return sel == CB_ERR ? CB_ERR : static_cast<int>(pCombo->GetItemData(sel));
}

void CQuickReportLayoutPage::OnChoice() {
  const int id = CheckedRadio();
  m_nLayout = id == kRadioFirst    ? ComboValue(kComboFirst)
              : id == kRadioSecond ? ComboValue(kComboSecond)
              : id == kRadioHolding ? ComboValue(kComboHolding)
                                    : id - kRadioFirst;
  if (CWnd* p = GetDlgItem(kSync)) p->EnableWindow(m_nLayout == 8);
  for (auto [radio, combo] : {std::pair{kRadioFirst, kComboFirst}, std::pair{kRadioSecond, kComboSecond},
                              std::pair{kRadioHolding, kComboHolding}})
    if (CWnd* p = GetDlgItem(combo)) p->EnableWindow(id == radio);
}

void CQuickReportLayoutPage::OnSync() { m_nSync = IsDlgButtonChecked(kSync) ? 1 : 0; }

void CQuickReportLayoutPage::OnPaint() { CPaintDC dc(this); }
