/*
 * Edits the main chart's settings on the sheet's copy: chart type, point-and-figure box and
 * reversal, the TLB parameter, value scale and comparison symbol. The kchartmain helpers translate
 * between controls and stored numbers, the box size being an integer whose unit depends on the box
 * kind. Type, scale, box kind and comparison symbol are stored as soon as they are chosen. The
 * spin box values wait for SaveToModeData, which validates and stores just those of the chosen
 * chart type.
 */
#include "KChartMainPage.h"

#include <cmath>

#include "KChartModeData.h"
#include "ListID.h"
#include "ModeData.h"
#include "StockMgr.h"
#include "TradeUtil.h"

namespace {

constexpr UINT kIdsSymbolTip = 43610;
constexpr UINT kBitmapIcons = 55;
constexpr const char* kFallbackSymbol = "TSE.TW";

}  // namespace

namespace kchartmain {

// Indexed by chart type, so type 3 is button 1169. The ids have gaps because 1165 and 1167 are the
// value scale's pair.
const UINT kTypeRadios[7] = {1164, 1166, 1168, 1169, 1170, 1171, 1172};

namespace {
constexpr UINT kIdsBoxKinds[2] = {44060, 44061};
// Kind 0: a price step up to 32767.0000; kind 1: a percentage up to 100.00.
struct BoxKind {
  // nMax counts the smallest steps: 327670000 with 4 decimals is 32767.0000, and 10000 with 2
  // decimals is 100.00.
  int nMax, nDecimals;
  BOOL bPercent;
};
constexpr BoxKind kBoxKinds[2] = {{327670000, 4, FALSE}, {10000, 2, TRUE}};
// Anything but 1 counts as kind 0, including the -1 of a combo without a selection, so the index
// stays within the table.
const BoxKind& KindOf(int n) { return kBoxKinds[n == 1 ? 1 : 0]; }
}  // namespace

// Returns the first checked type in this order, with 6 tried before 5, or -1 when no button is
// checked. Callers must not use -1 as an index or store it.
int CheckedType(const CWnd& page) {
  static const int order[] = {0, 1, 2, 3, 4, 6, 5};
  for (int t : order)
    if (page.IsDlgButtonChecked(kTypeRadios[t]) == BST_CHECKED) return t;
  return -1;
}

void ShowType(CWnd& page, int nType) {
  // CheckDlgButton does not clear the other buttons of a group, so all are cleared first. A type
  // outside 1 to 6 shows as type 0.
  for (UINT id : kTypeRadios) page.CheckDlgButton(id, BST_UNCHECKED);
  page.CheckDlgButton(kTypeRadios[nType >= 1 && nType <= 6 ? nType : 0], BST_CHECKED);
}

void FillBoxKinds(CComboBox& combo) {
  combo.ResetContent();
  // The strings are added in the order of the kinds, so the combo's index is the kind itself; this
  // needs a combo that does not sort.
  for (UINT id : kIdsBoxKinds) {
    CString s;
    s.LoadString(id);
    combo.AddString(s);
  }
}

int BoxMax(int nKind) { return KindOf(nKind).nMax; }
int BoxDecimals(int nKind) { return KindOf(nKind).nDecimals; }

// Sets the spin box up for the kind and shows the stored integer as a decimal: 25000 of kind 0
// appears as 2.5000, 150 of kind 1 as 1.50. The lower bound is one smallest step, 0.0001 or 0.01.
// Control 1141 is visible only for the percentage kind.
void ShowBoxKind(CWnd& page, CComboBox& combo, CZephSpinBox& box, int nKind, int nStoredSize) {
  const BoxKind& k = KindOf(nKind);
  const double scale = std::pow(10.0, k.nDecimals);
  if (CWnd* p = page.GetDlgItem(1141)) p->ShowWindow(k.bPercent ? SW_SHOW : SW_HIDE);
  combo.SetCurSel(nKind == 1 ? 1 : 0);
  box.SetDecimals(k.nDecimals);
  box.SetRange(1 / scale, k.nMax / scale);
  box.SetUseInnerMinMax(TRUE);
  box.SetValue(nStoredSize / scale);
}

int StoredBoxSize(const CZephSpinBox& box, int nKind) {
  // Rounds because the product can fall just short of a whole number: 1.15 * 100 is
  // 114.99999999999999 in a double, which a plain cast would turn into 114.
  return int(std::lround(box.GetValue() * std::pow(10.0, BoxDecimals(nKind))));
}

}  // namespace kchartmain

using kchartmain::kTypeRadios;

// Null when the sheet's settings are not those of a K chart.
CKChartModeData* CKChartMainChartPage::Data() const { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); }

void CKChartMainChartPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, 1244, m_cbBoxMode);
  DDX_Control(pDX, 1125, m_editCompare);
  DDX_Control(pDX, 1101, m_btnCompare);
  // The three spin boxes must be attached before the checks below read them, and only once, though
  // this method runs on each UpdateData.
  if (!m_spinBox.GetSafeHwnd()) m_spinBox.SubclassDlgItem(1124, this);
  if (!m_spinReversal.GetSafeHwnd()) m_spinReversal.SubclassDlgItem(1123, this);
  if (!m_spinTLB.GetSafeHwnd()) m_spinTLB.SubclassDlgItem(1126, this);
  if (!pDX->m_bSaveAndValidate) return;  // the load shows the values itself
  // Each value is checked only while its chart type is chosen.
  const int nType = CheckedType();
  if (nType == 3) {
    // The kind comes from the combo, since the upper limit and the decimals used for checking
    // depend on it.
    const int nMode = m_cbBoxMode.GetCurSel() == 1 ? 1 : 0;
    DDX_ZephSpinBox(pDX, 1124, m_nBoxSize, 1, kchartmain::BoxMax(nMode), kchartmain::BoxDecimals(nMode));
    DDX_ZephSpinBox(pDX, 1123, m_nReversal, 1, 10);
  }
  if (nType == 6) DDX_ZephSpinBox(pDX, 1126, m_nTLB, 1, 1000);
}

BOOL CKChartMainChartPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  if (CWnd* p = GetDlgItem(1142)) p->ShowWindow(SW_HIDE);
  CString tip;
  tip.LoadString(kIdsSymbolTip);
  if (m_tip.Create(this)) m_tip.AddWindowTool(&m_btnCompare, tip);
  m_btnCompare.SetBitmap(kBitmapIcons, 16, 16, 2, RGB(192, 192, 192));
  LoadFromModeData();
  return TRUE;
}

void CKChartMainChartPage::SetUpPointAndFigure() {
  CKChartModeData* pData = Data();
  const int nMode = pData->GetOXParam(0);
  // Another mode leaves the kind combo and the box size control as they are.
  if (nMode == 0 || nMode == 1) kchartmain::ShowBoxKind(*this, m_cbBoxMode, m_spinBox, nMode, pData->GetOXParam(1));
  m_spinReversal.SetRange(1, 10);
  m_spinReversal.SetValue(pData->GetOXParam(2));
  // The members are read back from the boxes, so they start out equal to what the user sees.
  m_nBoxSize = kchartmain::StoredBoxSize(m_spinBox, m_cbBoxMode.GetSafeHwnd() ? m_cbBoxMode.GetCurSel() : 0);
  m_nReversal = int(m_spinReversal.GetValue());
}

void CKChartMainChartPage::LoadFromModeData() {
  CKChartModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return;
  kchartmain::ShowType(*this, pData->GetMainChartType(pData->GetFreq()));
  // The kinds must be in the combo before SetUpPointAndFigure selects one of them.
  kchartmain::FillBoxKinds(m_cbBoxMode);
  SetUpPointAndFigure();
  m_spinTLB.SetRange(1, 1000);
  m_spinTLB.SetUseInnerMinMax(TRUE);
  m_spinTLB.SetValue(pData->GetTLBParam());
  m_nTLB = int(m_spinTLB.GetValue());
  CheckDlgButton(1165, BST_UNCHECKED);
  CheckDlgButton(1167, BST_UNCHECKED);
  // Type 2 checks 1167; any other value counts as the plain scale.
  CheckDlgButton(pData->GetCoordType() == 2 ? 1167 : 1165, BST_CHECKED);
  m_bBusy = 0;
  CString symbol = pData->GetCompareSymbol();
  // Without a stored comparison symbol the first of the chosen list is shown, else
  // kFallbackSymbol. It is not stored at this point, but OnKillActive commits whatever text the
  // edit then holds.
  if (symbol.IsEmpty()) {
    const auto& fn = GetModeDataHooks().fnStockMgr;
    IStockMgr* pMgr = fn ? fn() : nullptr;
    CListID list = pData->GetListID();
    if (!pMgr || !pMgr->GetFirstSymbolOfList(symbol, &list) || symbol.IsEmpty()) symbol = kFallbackSymbol;
  }
  CString display;
  if (CTradeUtil::GetSymbolDisplayText(symbol, display)) {
    m_strDisplay = display;
    m_editCompare.SetWindowText(display);
  }
  CheckDlgButton(1195, pData->GetShowPan(1) ? BST_CHECKED : BST_UNCHECKED);
}

// An empty text lets the user choose. On failure the edit and the settings keep their symbol. This
// method does not touch m_bBusy, so a caller that must keep focus loss from committing again
// raises the flag itself.
BOOL CKChartMainChartPage::CommitCompare(const CString& strText) {
  CString id, display;
  if (!CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, id, display)) return FALSE;
  m_strDisplay = display;
  m_editCompare.SetWindowText(display);
  if (CKChartModeData* pData = Data()) pData->SetCompareSymbolAll(id);
  return TRUE;
}

void CKChartMainChartPage::OnCompareKillFocus() {
  if (m_bBusy) return;
  CWnd* pFocus = GetFocus();
  // Moving to the sheet's Cancel button must not trigger a commit, as a failed one would take the
  // focus back.
  if (pFocus && pFocus->GetDlgCtrlID() == IDCANCEL && pFocus->GetParent() == GetParent()) return;
  CString text;
  m_editCompare.GetWindowText(text);
  if (text.IsEmpty()) {
    m_editCompare.SetWindowText("");
    return;
  }
  if (!CommitCompare(text)) m_editCompare.SetFocus();
}

// A text in the edit must resolve whichever chart type is chosen. An empty edit matters only with
// button 1170 checked; the user then has to choose a symbol, and the page stays active if none
// results.
BOOL CKChartMainChartPage::OnKillActive() {
  CString text;
  m_editCompare.GetWindowText(text);
  BOOL bOk = TRUE;
  if (!text.IsEmpty()) {
    m_bBusy = 1;
    bOk = CommitCompare(text);
    m_bBusy = 0;
  } else if (IsDlgButtonChecked(1170) == BST_CHECKED) {
    bOk = CommitCompare("");  // the comparison chart needs its symbol
  }
  if (!bOk) {
    m_editCompare.SetFocus();
    return FALSE;
  }
  return CModePropertyPage::OnKillActive();
}

BOOL CKChartMainChartPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_editCompare.GetSafeHwnd()) {
    CString text;
    m_editCompare.GetWindowText(text);
    // Resolving may open a window and take the focus from the edit; the flag stops
    // OnCompareKillFocus from committing the same text a second time.
    m_bBusy = 1;
    const BOOL bOk = CommitCompare(text);
    m_bBusy = 0;
    if (!bOk) m_editCompare.SetFocus();
    return TRUE;
  }
  // Alt+X stands for a click on the comparison symbol button, as long as that is enabled.
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') && m_btnCompare.IsWindowEnabled()) {
    CommitCompare("");
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CKChartMainChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  CKChartModeData* pData = Data();
  // Without K-chart settings no handler below may run, so the base class gets the message.
  if (!pData) return CModePropertyPage::OnCommand(wParam, lParam);
  if (nID == 1125 && nCode == EN_KILLFOCUS) {
    OnCompareKillFocus();
    return TRUE;
  }
  if (nID == 1244 && nCode == CBN_SELCHANGE) {
    // The kind is stored first because SetUpPointAndFigure reads it back from the settings. The
    // stored size is then shown in the new unit: 500 is 0.0500 as a price step and 5.00 as a
    // percentage.
    pData->SetOXParamAll(0, m_cbBoxMode.GetCurSel());
    SetUpPointAndFigure();
    return TRUE;
  }
  // Past this point the message is a button click.
  if (nCode != BN_CLICKED) return CModePropertyPage::OnCommand(wParam, lParam);
  for (UINT id : kTypeRadios)
    if (nID == id) {
      const int nType = CheckedType();
      // Stored for all frequencies at once; -1, no button checked, is never stored.
      if (nType >= 0) pData->SetMainChartTypeAll(nType);
      return TRUE;
    }
  switch (nID) {
    case 1101: CommitCompare(""); return TRUE;
    case 1165:
    case 1167:
      if (IsDlgButtonChecked(1165) == BST_CHECKED) pData->SetCoordTypeAll(1);
      else if (IsDlgButtonChecked(1167) == BST_CHECKED) pData->SetCoordTypeAll(2);
      return TRUE;
    case 1195: pData->SetShowPan(1, IsDlgButtonChecked(1195) == BST_CHECKED); return TRUE;
    default: return CModePropertyPage::OnCommand(wParam, lParam);
  }
}

BOOL CKChartMainChartPage::SaveToModeData() {
  CKChartModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  // Moves the spin box values into the members and checks them; a failure keeps anything from
  // being stored here.
  if (!UpdateData(TRUE)) return FALSE;
  const int nType = CheckedType();
  // The members of a type not chosen were not refreshed by UpdateData, so its stored parameters
  // stay: with type 3 the TLB parameter is left alone, and with type 6 the box size and reversal
  // are.
  if (nType == 3) {
    pData->SetOXParamAll(1, m_nBoxSize);
    pData->SetOXParamAll(2, m_nReversal);
  }
  if (nType == 6) pData->SetTLBParamAll(m_nTLB);
  return TRUE;
}
