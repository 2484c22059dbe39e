/*
 * Shows and edits the general settings of a K chart on the settings sheet's copy. LoadFromModeData
 * fills the controls; after that OnCommand routes clicks and combo selections to handlers that
 * write to the copy at once, while SaveToModeData adds the cycle time and font faces after
 * validation. A symbol, typed or chosen, passes through CommitSymbol, reached from the edit's
 * focus loss, Enter, Alt+X, the symbol button and the page's deactivation. These paths share
 * m_bBusy, which keeps a focus change during a commit from starting a second one.
 */
#include "KChartGeneralPage.h"

#include <FrequencyUtility.h>

#include "ChartPeriod.h"
#include "KChartModeData.h"
#include "ListID.h"
#include "ModeData.h"
#include "SettingsFontControls.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "ZephSymbolListMgr.h"

namespace {

constexpr UINT kIdsSymbolTip = 43610;
constexpr UINT kBitmapIcons = 55;
constexpr const char* kFallbackSymbol = "TSE.TW";

// Null when no hook is set or the hook has no manager; the symbol lookup then falls back to
// kFallbackSymbol.
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

namespace kchartpage {

// The tick chart (the list's first frequency) has none of these settings.
void FillFrequencies(CComboBox& combo) {
  combo.ResetContent();
  // The frequency code travels as item data, so the selection is read back by code and does not
  // depend on the item's position.
  for (int f : CKChartModeData::SettingFrequencies())
    combo.SetItemData(combo.AddString(CFrequencyUtility::GetDlgString(f)), DWORD_PTR(f));
  // Relies on the combo keeping the order of insertion: item 0 must still be the first frequency
  // added.
  combo.DeleteString(0);
}

void SelectFrequency(CComboBox& combo, int nFreq) {
  if (nFreq == 1) nFreq = 2;
  // CB_ERR is -1, and SetCurSel(-1) clears the selection, so an unlisted frequency shows an empty
  // combo.
  int n = CB_ERR;
  for (int i = 0; i < combo.GetCount(); i++)
    if (int(combo.GetItemData(i)) == nFreq) n = i;
  combo.SetCurSel(n);
}

}  // namespace kchartpage

// Null when the sheet holds settings of another kind.
CKChartModeData* CKChartGeneralPage::Data() const { return dynamic_cast<CKChartModeData*>(GetSheetModeData()); }

void CKChartGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, 1121, m_editSymbol);
  DDX_Control(pDX, 1101, m_btnSymbol);
  DDX_Control(pDX, 1122, m_editList);
  DDX_Control(pDX, 1102, m_btnList);
  DDX_Control(pDX, 1242, m_cbFreq);
  DDX_Control(pDX, 1243, m_cbSize);
  DDX_Control(pDX, 1244, m_cbLineWidth);
  DDX_Control(pDX, 1245, m_cbTextFace);
  DDX_Control(pDX, 1246, m_cbDigitFace);
  // DoDataExchange runs again on each UpdateData, but a window may be subclassed only once, hence
  // the handle test.
  if (!m_spinCycle.GetSafeHwnd()) m_spinCycle.SubclassDlgItem(1123, this);
  // The range holds only while the symbols rotate.
  CKChartModeData* pData = Data();
  // Loading always passes the value through. On saving with rotation off the box is disabled, so a
  // bad number in it must not keep the user on the page.
  if (!pDX->m_bSaveAndValidate || (pData && pData->GetSymbolRotate())) DDX_ZephSpinBox(pDX, 1123, m_nCycleTime, 3, 180);
}

BOOL CKChartGeneralPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // These controls stay hidden; PaintSeparators uses their ids to draw the separator lines.
  for (int id = 1141; id <= 1144; id++)
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  CString tip;
  tip.LoadString(kIdsSymbolTip);
  if (m_tip.Create(this)) m_tip.AddWindowTool(&m_btnSymbol, tip);
  m_btnSymbol.SetBitmap(kBitmapIcons, 16, 16, 2, RGB(192, 192, 192));
  IStockMgr* pMgr = StockMgr();
  // Kept for OnSelectList, which does nothing while this is null.
  m_pListMgr = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  LoadFromModeData();
  return TRUE;
}

CString CKChartGeneralPage::ListName(const CListID& list) {
  // BuildListID names every list type the way this page shows it.
  CListID named;
  BuildListID(named, list.GetType(), list.GetID());
  return named.GetName();
}

// Shows the active symbol, else the first symbol of the chosen list, else kFallbackSymbol. A
// substitute is not stored here; it enters the settings when OnKillActive commits the text then
// standing in the edit. Clearing m_bBusy lets the edit's focus loss commit again.
void CKChartGeneralPage::LoadSymbol() {
  CKChartModeData* pData = Data();
  m_bBusy = 0;
  CString symbol;
  if (!pData->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
    IStockMgr* pMgr = StockMgr();
    CListID list = pData->GetListID();
    if (!pMgr || !pMgr->GetFirstSymbolOfList(symbol, &list) || symbol.IsEmpty()) symbol = kFallbackSymbol;
  }
  CString display;
  if (CTradeUtil::GetSymbolDisplayText(symbol, display)) {
    m_strDisplay = display;
    m_editSymbol.SetWindowText(display);
  }
}

void CKChartGeneralPage::LoadFromModeData() {
  CKChartModeData* pData = Data();
  // Without a window there are no controls to fill; OnInitDialog calls this once they exist.
  if (!pData || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbTextFace, m_cbDigitFace);
  LoadSymbol();
  CheckDlgButton(1183, pData->GetShowSymbolID() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1182, pData->GetSymbolRotate() ? BST_CHECKED : BST_UNCHECKED);
  m_spinCycle.EnableWindow(pData->GetSymbolRotate());
  m_nCycleTime = pData->GetSymbolCycleTime();
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetValue(m_nCycleTime);
  m_editList.EnableWindow(FALSE);
  m_editList.SetWindowText(ListName(pData->GetListID()));
  CheckDlgButton(1161, pData->GetLockSymbol() ? BST_CHECKED : BST_UNCHECKED);
  // Two radio buttons show one setting, so this one is the inverse of 1161.
  CheckDlgButton(1162, pData->GetLockSymbol() ? BST_UNCHECKED : BST_CHECKED);
  kchartpage::FillFrequencies(m_cbFreq);
  kchartpage::SelectFrequency(m_cbFreq, pData->GetFreq());
  settingsfont::ShowFontSet(m_cbSize, m_cbTextFace, m_cbDigitFace, *pData);
  CheckDlgButton(1181, pData->GetShowGrid() ? BST_CHECKED : BST_UNCHECKED);
  m_cbLineWidth.FillWidths();
  // Widths count from 1 and items from 0: width 3 selects item 2, and OnSelChange adds the 1
  // again.
  m_cbLineWidth.SetCurSel(pData->GetLineWidth() - 1);
  {
    // Measures a digit in the combo's own font and gives that height to the selection field, which
    // is index -1. The old font goes back into the DC before the DC is released.
    CClientDC dc(&m_cbLineWidth);
    CFont* pOld = dc.SelectObject(m_cbLineWidth.GetFont());
    const CSize size = dc.GetTextExtent("1");
    dc.SelectObject(pOld);
    m_cbLineWidth.SetItemHeight(-1, size.cy);
  }
  CheckDlgButton(1184, pData->GetShowHighLowPrice() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1185, pData->GetFixedShowInspectWnd() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(1195, pData->GetShowPan(0) ? BST_CHECKED : BST_UNCHECKED);
}

// The flag goes up before resolving, because an empty text lets the user choose in a window that
// takes the focus from the edit. When the text does not resolve, the edit and the settings stay as
// they were and the flag is still 1 on return.
BOOL CKChartGeneralPage::CommitSymbol(const CString& strText) {
  m_bBusy = 1;
  CString id, display;
  if (!CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, id, display)) return FALSE;
  m_strDisplay = display;
  m_editSymbol.SetWindowText(display);
  CKChartModeData* pData = Data();
  // The comparison symbol is set up anew only when SetActiveSymbol reports success.
  if (pData && pData->SetActiveSymbol(id, FALSE, FALSE)) pData->InitCompareSymbol();
  m_bBusy = 0;
  return TRUE;
}

void CKChartGeneralPage::OnSymbolEditKillFocus() {
  if (m_bBusy) return;
  CWnd* pFocus = GetFocus();
  // Focus going to the sheet's own Cancel button commits nothing; otherwise an unresolvable text
  // would pull the focus back into the edit and get in the way of cancelling.
  if (pFocus && pFocus->GetDlgCtrlID() == IDCANCEL && pFocus->GetParent() == GetParent()) return;
  CString text;
  m_editSymbol.GetWindowText(text);
  // An emptied edit is accepted for now and the stored symbol stays; OnKillActive shows a symbol
  // again.
  if (text.IsEmpty()) {
    m_editSymbol.SetWindowText("");
    return;
  }
  if (!CommitSymbol(text)) m_editSymbol.SetFocus();
}

// Returning FALSE keeps the page active, so the user cannot leave it with a symbol that does not
// resolve. The base class gets its turn only after the symbol is settled.
BOOL CKChartGeneralPage::OnKillActive() {
  CString text;
  m_editSymbol.GetWindowText(text);
  if (!text.IsEmpty()) {
    m_bBusy = 1;
    const BOOL bOk = CommitSymbol(text);
    m_bBusy = 0;
    if (!bOk) {
      m_editSymbol.SetFocus();
      return FALSE;
    }
  } else {
    LoadSymbol();
  }
  return CModePropertyPage::OnKillActive();
}

void CKChartGeneralPage::OnCancel() {
  m_bBusy = 1;  // the focus leaving the edit commits nothing
  CModePropertyPage::OnCancel();
}

BOOL CKChartGeneralPage::PreTranslateMessage(MSG* pMsg) {
  // Enter in the edit commits the symbol and is consumed here, so it does not also press the
  // sheet's default button.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_editSymbol.GetSafeHwnd()) {
    CString text;
    m_editSymbol.GetWindowText(text);
    m_bBusy = 1;
    const BOOL bOk = CommitSymbol(text);
    m_bBusy = 0;
    if (!bOk) m_editSymbol.SetFocus();
    return TRUE;
  }
  // Alt+X does the same as the symbol button and is ignored while that button is disabled.
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') && m_btnSymbol.IsWindowEnabled()) {
    // A choice that fails leaves m_bBusy at 1, so it is cleared here to let focus loss commit
    // again.
    if (!CommitSymbol("")) m_bBusy = 0;
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CKChartGeneralPage::OnSelectList() {
  CKChartModeData* pData = Data();
  IStockMgr* pMgr = StockMgr();
  if (!m_pListMgr || !pData) return;
  int nType = pData->GetListID().GetType();
  CString id = pData->GetListID().GetID();
  // nType and id go in as the current list and come back as the chosen one; a false result leaves
  // the settings alone.
  if (!CZephSymbolListMgr::DoSelectUI(m_pListMgr, pMgr ? pMgr->GetSymbolTableMgr() : nullptr, GetSafeHwnd(), nType,
                                      id, 0, false))
    return;
  CString text;
  // The list is set through its text form: type 3 with id 7 becomes "3,7".
  text.Format("%d,%s", nType, LPCSTR(id));
  pData->GetListID().FromString(text);
  m_editList.SetWindowText(ListName(pData->GetListID()));
}

void CKChartGeneralPage::OnClicked(UINT nID) {
  CKChartModeData* pData = Data();
  if (!pData) return;
  const BOOL bOn = IsDlgButtonChecked(nID) == BST_CHECKED;
  switch (nID) {
    case 1101:
      if (!CommitSymbol("")) m_bBusy = 0;
      break;
    case 1102: OnSelectList(); break;
    case 1161:
    // Reads 1161 whichever of the pair was clicked, so one line serves both buttons.
    case 1162: pData->SetLockSymbol(IsDlgButtonChecked(1161) == BST_CHECKED); break;
    case 1181: pData->SetShowGrid(bOn); break;
    case 1182:
      pData->SetSymbolRotate(bOn);
      m_spinCycle.EnableWindow(bOn);
      break;
    case 1183: pData->SetShowSymbolID(bOn); break;
    case 1184: pData->SetShowHighLowPrice(bOn); break;
    case 1185: pData->SetFixedShowInspectWnd(bOn ? 1 : 0); break;
    case 1195: pData->SetShowPan(0, bOn); break;
    default: break;
  }
}

// The face combos 1245 and 1246 are not handled here; their choice waits for SaveToModeData.
void CKChartGeneralPage::OnSelChange(UINT nID) {
  CKChartModeData* pData = Data();
  if (!pData) return;
  if (nID == 1242) {
    const int n = m_cbFreq.GetCurSel();
    if (n != CB_ERR) pData->SetFreq(int(m_cbFreq.GetItemData(n)));
  } else if (nID == 1243) {
    settingsfont::StoreSize(m_cbSize, *pData);
  } else if (nID == 1244) {
    const int n = m_cbLineWidth.GetCurSel();
    if (n != CB_ERR) pData->SetLineWidth(n + 1);
  }
}

BOOL CKChartGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nID == 1121 && nCode == EN_KILLFOCUS) {
    OnSymbolEditKillFocus();
    return TRUE;
  }
  if (nCode == BN_CLICKED && (nID == 1101 || nID == 1102 || (nID >= 1161 && nID <= 1162) ||
                              (nID >= 1181 && nID <= 1185) || nID == 1195)) {
    OnClicked(nID);
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE && nID >= 1242 && nID <= 1244) {
    OnSelChange(nID);
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CKChartGeneralPage::SaveToModeData() {
  CKChartModeData* pData = Data();
  // With nothing to store the answer is TRUE, so the sheet is not held up by this page.
  if (!pData || !GetSafeHwnd()) return TRUE;
  if (!UpdateData(TRUE)) return FALSE;
  // The same condition as in DoDataExchange: without rotation m_nCycleTime was neither read nor
  // checked, and the stored time stays.
  if (pData->GetSymbolRotate()) pData->SetSymbolCycleTime(m_nCycleTime);
  settingsfont::StoreFaces(m_cbTextFace, m_cbDigitFace, *pData);
  return TRUE;
}

void CKChartGeneralPage::PaintSeparators() {
  CClientDC dc(this);
  for (UINT id = 1141; id <= 1144; id++) CTradeUtil::DrawDlgItemUnderline(&dc, this, id, 7);
}

LRESULT CKChartGeneralPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base must paint first; separators drawn before it would be painted over.
  const LRESULT r = CModePropertyPage::WindowProc(message, wParam, lParam);
  if (message == WM_PAINT) PaintSeparators();
  return r;
}
