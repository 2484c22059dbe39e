/*
 * Edits a copy of the statistics chart pane's settings on one page. The sheet owns both the copy
 * and the page, and the page reaches the copy through its parent sheet. LoadFromModeData fills the
 * controls from the copy. Chart, size, type and check box changes go back into it at once, while
 * the line width and the two faces wait for OnOK.
 */
#include "AdvSettingSheet.h"

#include "SettingsFontControls.h"
#include "TradeUtil.h"

namespace {

constexpr const char* kGuid = "ACEA367F-CC39-4df6-B2A6-B5912269885E";
enum : int {
  kFrame = 1141,
  kType1 = 1161,
  kType2 = 1162,
  kShowTitle = 1182,
  kOverlap = 1183,
  kKind = 1242,
  kSize = 1243,
  kWidth = 1244,
  kTextFace = 1245,
  kDigitFace = 1246,
};
constexpr UINT kIdsFirstKind = 44005;
constexpr int kKinds = 10;

}  // namespace

CAdvSettingSheet::CAdvSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 3) { AddPage(&m_page); }

// The kind number 3 is repeated in the constructor and in SaveAsDefault; the three must agree.
void CAdvSettingSheet::RestoreDefault() {
  RestoreDefaultKeepingSwitches(3, m_data);
}

BOOL CAdvSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(3, m_data); }

BEGIN_MESSAGE_MAP(CAdvSettingPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CBN_SELCHANGE(kKind, OnKindChanged)
  ON_CBN_SELCHANGE(kSize, OnSizeChanged)
  ON_BN_CLICKED(kShowTitle, OnCheckClicked)
  ON_BN_CLICKED(kOverlap, OnCheckClicked)
  ON_BN_CLICKED(kType1, OnTypeClicked)
  ON_BN_CLICKED(kType2, OnTypeClicked)
END_MESSAGE_MAP()

CAdvModeData* CAdvSettingPage::Copy() const {
  // Gives null when the parent is not this sheet, so callers test the result before using it.
  auto* pSheet = dynamic_cast<CAdvSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CAdvSettingPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_cbKind.SubclassDlgItem(kKind, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbWidth.SubclassDlgItem(kWidth, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  // Hidden as a control, yet OnPaint still passes its id to the underline drawing.
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CAdvSettingPage::LoadFromModeData() {
  CAdvModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  m_cbKind.ResetContent();
  int sel = 0;
  // Row i carries chart id i + 1 as item data: string 44005 is chart 1 and 44014 is chart 10.
  // Readers take the id from the item data, not from the row number.
  for (int i = 0; i < kKinds; i++) {
    CString text;
    text.LoadString(kIdsFirstKind + i);
    const int at = m_cbKind.AddString(text);
    m_cbKind.SetItemData(at, static_cast<DWORD_PTR>(i + 1));
    if (pCopy->GetAdvID() == i + 1) sel = at;
  }
  m_cbKind.SetCurSel(sel);
  if (CWnd* p = GetDlgItem(kOverlap)) p->EnableWindow(m_cbKind.GetItemData(sel) == 1);
  const BOOL mainland = pCopy->GetAdvID() == 11 || pCopy->GetAdvID() == 12;
  for (int id : {kType1, kType2})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(!mainland);
  // Loading also writes here: for ids 11 and 12 the overlap switch is cleared in the copy itself,
  // before its box is set below.
  if (mainland) pCopy->SetOverlap(0);
  // Ids 11 and 12 show type 2 with both buttons disabled; the copy's own type is not changed here.
  const int type = mainland ? 2 : pCopy->GetType();
  CheckDlgButton(kType1, type == 1);
  CheckDlgButton(kType2, type == 2);
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  CheckDlgButton(kOverlap, pCopy->GetOverlap() ? 1 : 0);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  // Filled once only, so loading again adds no second set of rows.
  if (m_cbWidth.GetCount() == 0)
    for (const char* w : {"1", "2", "3", "4", "5"}) m_cbWidth.AddString(w);
  // Widths count from 1 and rows from 0: width 3 selects row 2, and OnOK adds the 1 back.
  m_cbWidth.SetCurSel(pCopy->GetLineWidth() - 1);
}

void CAdvSettingPage::OnKindChanged() {
  CAdvModeData* pCopy = Copy();
  const int sel = m_cbKind.GetCurSel();
  if (!pCopy || sel < 0) return;
  const int kind = static_cast<int>(m_cbKind.GetItemData(sel));
  pCopy->SetAdvID(kind);
  for (int id : {kType1, kType2, kOverlap})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(TRUE);
  // Overlap is open to chart 1 alone, which overrides the loop above.
  if (CWnd* p = GetDlgItem(kOverlap)) p->EnableWindow(kind == 1);
}

void CAdvSettingPage::OnSizeChanged() {
  if (CAdvModeData* pCopy = Copy()) settingsfont::StoreSize(m_cbSize, *pCopy);
}

void CAdvSettingPage::OnTypeClicked() {
  CAdvModeData* pCopy = Copy();
  if (!pCopy) return;
  if (IsDlgButtonChecked(kType2)) pCopy->SetType(2);
  else if (IsDlgButtonChecked(kType1)) pCopy->SetType(1);
}

void CAdvSettingPage::OnCheckClicked() {
  CAdvModeData* pCopy = Copy();
  if (!pCopy) return;
  // Both boxes share this handler, so a click on either stores both.
  pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  pCopy->SetOverlap(IsDlgButtonChecked(kOverlap) ? 1 : 0);
}

void CAdvSettingPage::OnOK() {
  CAdvModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  // No selection gives -1, and the copy then keeps its earlier width.
  if (m_cbWidth.GetCurSel() >= 0) pCopy->SetLineWidth(m_cbWidth.GetCurSel() + 1);
  settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
}

void CAdvSettingPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
}
