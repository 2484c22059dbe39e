/*
 * Edits a working copy of the multi-chart settings that belongs to the sheet; the page reaches it
 * through its parent. Check boxes, font size, line width and the chosen list go into the copy as
 * soon as they change, while rows, columns, cycle time, font faces and the mark's id wait for
 * SaveToModeData. The mark is typed as text and has to be resolved to an id. Resolve keeps the id,
 * the display text and the last text that failed, and the focus, key and page handlers rely on
 * these to decide whether to look a symbol up again.
 */
#include "MultiChartSettingSheet.h"

#include <ListID.h>
#include <ZephSymbolListMgr.h>

#include "ModeData.h"
#include "SettingsFontControls.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "zdiag/Diag.h"

namespace {

constexpr const char* kGuid = "CD3C1079-3857-46b2-98AD-192CD19086D0";
constexpr UINT kIdsNoMarkSymbol = 43519;
constexpr UINT kBitmapIcons = 55;
constexpr int kUnderlineMargin = 7;

constexpr zdiag::Channel kLog{"workspace.multichart"};

// These numbers must match the page's dialog resource, because subclassing, data exchange and the
// message map find the controls by them.
enum : int {
  kChooseList = 1101,
  kLookUp = 1102,
  kListName = 1121,
  kCycleTime = 1122,
  kRows = 1123,
  kCols = 1124,
  kMarkEdit = 1125,
  kFrameFont = 1146,
  kFrameShow = 1147,
  kLockSymbol = 1181,
  kMark = 1182,
  kVolChart = 1183,
  kShowSymbolID = 1184,
  kCycleMode = 1185,
  kLineWidth = 1242,
  kTextFace = 1243,
  kDigitFace = 1244,
  kFontSize = 1245,
};

CZephSymbolListMgr* ListMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  // Asked for at each call and not kept; null when the hook is unset or yields no manager, so
  // callers have to test the result.
  IStockMgr* p = fn ? fn() : nullptr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

CSymbolTableMgr* TableMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* p = fn ? fn() : nullptr;
  return p ? p->GetSymbolTableMgr() : nullptr;
}

void ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  // Without a hook the text goes only to the log, and the caller carries on as if the message had
  // been shown.
  if (fn) fn(pOwner, nID, MB_OK);
  else kLog.Error("message %u not shown: no message hook", nID);
}


}  // namespace

// ---- the sheet

CMultiChartSettingSheet::CMultiChartSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, CMultiChartModeData::kPaneKind) {
  // The sheet holds a pointer to the page, so the page is a member and lives as long as the sheet
  // does.
  AddPage(&m_page);
}

BOOL CMultiChartSettingSheet::OnInitDialog() {
  CModeSettingSheet::OnInitDialog();
  return TRUE;
}

void CMultiChartSettingSheet::RestoreDefault() { RestoreDefaultOf(CMultiChartModeData::kPaneKind, m_data); }

BOOL CMultiChartSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CMultiChartModeData::kPaneKind, m_data); }

// ---- the page

BEGIN_MESSAGE_MAP(CMultiChartSettingPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_BN_CLICKED(kLookUp, OnLookUpMark)
  ON_BN_CLICKED(kLockSymbol, OnLockSymbol)
  ON_BN_CLICKED(kMark, OnMark)
  ON_BN_CLICKED(kVolChart, OnVolChart)
  ON_BN_CLICKED(kShowSymbolID, OnShowSymbolID)
  ON_BN_CLICKED(kCycleMode, OnCycleMode)
  ON_CBN_SELCHANGE(kFontSize, OnSizeChange)
  ON_CBN_SELCHANGE(kLineWidth, OnLineWidthChange)
  ON_EN_KILLFOCUS(kMarkEdit, OnMarkKillFocus)
END_MESSAGE_MAP()

// The name a list shows: a user or system list by its id (the default list
// when the id is empty or unknown), a group by its id (none when unknown).
BOOL CMultiChartSettingPage::ListDisplayName(int nType, const CString& strID, CString& strName) {
  if (nType == 2 || nType == 3) {
    CZephSymbolListMgr* pMgr = ListMgr();
    // FALSE for an empty or unknown group, which tells the caller to leave its text as it is.
    return pMgr && !strID.IsEmpty() && pMgr->GetGroupName(strID, strName);
  }
  CListID list;
  if (nType == 1 || nType == 6) {
    BuildListID(list, nType, strID);
    if (!strID.IsEmpty() && !list.GetName().IsEmpty()) {
      strName = list.GetName();
      return TRUE;
    }
  }
  // Types other than 1, 2, 3 and 6 end here as well, so outside the groups the answer is TRUE.
  BuildListID(list, 0, "");
  strName = list.GetName();
  return TRUE;
}

CMultiChartSettingPage::CMultiChartSettingPage() : CModePropertyPage(IDD) {}

CMultiChartModeData* CMultiChartSettingPage::Copy() const {
  auto* pSheet = dynamic_cast<CMultiChartSettingSheet*>(GetParentSheet());
  // Points into the sheet's own data, so a setter called through it changes the working copy at
  // once. Null while the page is not inside this kind of sheet.
  return pSheet ? &pSheet->GetData() : nullptr;
}

void CMultiChartSettingPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kFontSize, m_cbSize);
  DDX_Control(pDX, kTextFace, m_cbTextFace);
  DDX_Control(pDX, kDigitFace, m_cbDigitFace);
  DDX_Control(pDX, kLineWidth, m_cbLineWidth);
  DDX_SpinBox(pDX, kRows, m_nRows);
  // The range check has to follow its own exchange directly, since a failure returns the focus to
  // the control exchanged last. With both limits at 5 a grid has at most 25 cells.
  DDV_MinMaxSpinBox(pDX, kRows, m_nRows, 1, 5);
  DDX_SpinBox(pDX, kCols, m_nCols);
  DDV_MinMaxSpinBox(pDX, kCols, m_nCols, 1, 5);
  // Without rotation the cycle time is neither read nor checked.
  CMultiChartModeData* pCopy = Copy();
  if (!pDX->m_bSaveAndValidate || (pCopy && pCopy->GetCycleMode())) {
    DDX_SpinBox(pDX, kCycleTime, m_nCycleTime);
    DDV_MinMaxSpinBox(pDX, kCycleTime, m_nCycleTime, 3, 180);
  }
}

BOOL CMultiChartSettingPage::OnInitDialog() {
  // The spin boxes take their arrows before the exchange binds them.
  m_spinCycle.SubclassDlgItem(kCycleTime, this);
  m_spinRows.SubclassDlgItem(kRows, this);
  m_spinCols.SubclassDlgItem(kCols, this);
  m_btnLookUp.SubclassDlgItem(kLookUp, this);
  CModePropertyPage::OnInitDialog();
  // The two frames only mark a place: OnPaint passes their ids to have underlines drawn there.
  if (CWnd* p = GetDlgItem(kFrameFont)) p->ShowWindow(SW_HIDE);
  if (CWnd* p = GetDlgItem(kFrameShow)) p->ShowWindow(SW_HIDE);
  m_btnLookUp.SetBitmap(kBitmapIcons, 16, 16, 2, RGB(192, 192, 192));
  m_btnLookUp.SetStyle(2);
  LoadFromModeData();
  return TRUE;
}

void CMultiChartSettingPage::LoadFromModeData() {
  CMultiChartModeData* pCopy = Copy();
  // Also covers a call made before the page has a window, when there are no controls to fill.
  if (!pCopy || !GetSafeHwnd()) return;
  // The face lists must be filled before ShowFontSet can select the current faces in them.
  settingsfont::FillFaceCombos(m_cbTextFace, m_cbDigitFace);
  ShowListName();
  // The name is for display only; the list changes through OnChooseList.
  if (CWnd* p = GetDlgItem(kListName)) p->EnableWindow(FALSE);
  settingsfont::ShowFontSet(m_cbSize, m_cbTextFace, m_cbDigitFace, *pCopy);
  CheckDlgButton(kCycleMode, pCopy->GetCycleMode() ? 1 : 0);
  CheckDlgButton(kLockSymbol, pCopy->GetLockSymbol() ? 1 : 0);
  // The limits repeat those in DoDataExchange, so a change to either has to be made in both
  // places.
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(pCopy->GetCycleTime());
  // Usable only with rotation on, the same condition under which DoDataExchange reads the value
  // when saving.
  m_spinCycle.EnableWindow(pCopy->GetCycleMode() ? TRUE : FALSE);
  for (auto [pSpin, nValue] : {std::pair{&m_spinRows, pCopy->GetRow()}, std::pair{&m_spinCols, pCopy->GetCol()}}) {
    pSpin->SetRange(1, 5);
    pSpin->SetDecimals(0);
    pSpin->SetUseInnerMinMax(TRUE);
    pSpin->SetValue(nValue);
  }
  CheckDlgButton(kMark, pCopy->GetMark() ? 1 : 0);
  ShowMarkSymbol();
  CheckDlgButton(kVolChart, pCopy->GetVolChart() ? 1 : 0);
  m_cbLineWidth.FillWidths();
  // Width 1 sits at index 0, so width 3 selects index 2; OnLineWidthChange adds the one back.
  m_cbLineWidth.SetCurSel(pCopy->GetLineWidth() - 1);
  {
    CClientDC dc(&m_cbLineWidth);
    // A fresh device context does not carry the control's font, so it is selected for the
    // measurement, and the old one put back before the context is released.
    CFont* pOld = dc.SelectObject(m_cbLineWidth.GetFont());
    const int nHeight = dc.GetTextExtent(CString("1")).cy;
    dc.SelectObject(pOld);
    // Index -1 addresses the closed part of the combo box and not an entry of its list.
    if (nHeight > 0) m_cbLineWidth.SetItemHeight(-1, nHeight);
  }
  CheckDlgButton(kShowSymbolID, pCopy->GetShowSymbolID() ? 1 : 0);
}

BOOL CMultiChartSettingPage::SaveToModeData() {
  CMultiChartModeData* pCopy = Copy();
  if (!pCopy) return FALSE;
  // Runs the range checks of DoDataExchange; on failure none of the values below is stored.
  if (!UpdateData(TRUE)) return FALSE;
  pCopy->SetRow(static_cast<int>(m_spinRows.GetValue()));
  pCopy->SetCol(static_cast<int>(m_spinCols.GetValue()));
  // With rotation off the copy keeps its earlier time.
  if (pCopy->GetCycleMode()) pCopy->SetCycleTime(static_cast<int>(m_spinCycle.GetValue()));
  settingsfont::StoreFaces(m_cbTextFace, m_cbDigitFace, *pCopy);
  // With the mark off the text is not checked, and the copy keeps the id it had.
  if (!IsDlgButtonChecked(kMark)) return TRUE;
  CString strText;
  GetDlgItemText(kMarkEdit, strText);
  if (strText.IsEmpty()) {
    ShowMessage(this, kIdsNoMarkSymbol);
    return FALSE;
  }
  if (!Resolve(strText)) {
    GotoDlgCtrl(GetDlgItem(kMarkEdit));
    return FALSE;
  }
  // Resolve has just set this member from the text in the box.
  pCopy->SetMarkID(m_strMarkID);
  return TRUE;
}

BOOL CMultiChartSettingPage::Resolve(const CString& strText) {
  // The lookup can take the focus away from the edit box; the flag makes OnMarkKillFocus ignore
  // that, so one lookup does not start another.
  m_bResolving = true;
  CString strID, strDisplay;
  const BOOL bOk = CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, strID, strDisplay);
  if (bOk) {
    m_strMarkID = strID;
    m_strMarkText = strDisplay;
    m_strFailedText.Empty();
    SetDlgItemText(kMarkEdit, strDisplay);
  } else {
    // The previous id and display text stay as they were. The failed text is kept so that
    // OnMarkKillFocus does not try it again.
    m_strFailedText = strText;
  }
  m_bResolving = false;
  return bOk;
}

void CMultiChartSettingPage::ShowMarkSymbol() {
  CMultiChartModeData* pCopy = Copy();
  const CString strID = pCopy ? pCopy->GetMarkID() : CString();
  CString strDisplay;
  // An id that has no display text counts as no symbol. Only the page's fields and the box are
  // cleared; the copy keeps its id.
  if (strID.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(strID, strDisplay)) {
    m_strMarkID.Empty();
    m_strMarkText.Empty();
    SetDlgItemText(kMarkEdit, "");
    return;
  }
  m_strMarkID = strID;
  m_strMarkText = strDisplay;
  SetDlgItemText(kMarkEdit, strDisplay);
}

void CMultiChartSettingPage::ShowListName() {
  CMultiChartModeData* pCopy = Copy();
  const CListID* pList = pCopy ? pCopy->GetSymbolList(0) : nullptr;
  // Without a list the text is type 0 with an empty id, which shows the default list's name.
  const CString strText = pList ? pList->ToString() : CString("0,");
  // The text form is the type, a comma and the id.
  const int nComma = strText.Find(',');
  // atoi stops at the comma: "2,AB" gives type 2, and the part after the comma gives "AB".
  const int nType = atoi(strText);
  const CString strID = nComma >= 0 ? strText.Mid(nComma + 1) : CString();
  CString strName;
  if (ListDisplayName(nType, strID, strName)) SetDlgItemText(kListName, strName);
}

BOOL CMultiChartSettingPage::OnKillActive() {
  CString strText;
  GetDlgItemText(kMarkEdit, strText);
  if (!strText.IsEmpty()) {
    // Typed text must resolve before the page can be left, whether or not the mark is checked.
    if (!Resolve(strText)) {
      GotoDlgCtrl(GetDlgItem(kMarkEdit));
      return FALSE;
    }
  } else {
    // An empty box does not hold the user back; the symbol stored in the copy is shown again.
    ShowMarkSymbol();
  }
  return CModePropertyPage::OnKillActive();
}

BOOL CMultiChartSettingPage::PreTranslateMessage(MSG* pMsg) {
  // Alt+X works as the look-up button from any control on the page, as long as the button is
  // enabled.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X') {
    CWnd* pButton = GetDlgItem(kLookUp);
    if (pButton && pButton->IsWindowEnabled()) {
      OnLookUpMark();
      return TRUE;
    }
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, kMarkEdit)) {
    // Enter resolves the typed symbol; the sheet does not close.
    CString strText;
    GetDlgItemText(kMarkEdit, strText);
    if (!Resolve(strText)) GotoDlgCtrl(GetDlgItem(kMarkEdit));
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CMultiChartSettingPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrameFont, kUnderlineMargin);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrameShow, kUnderlineMargin);
}

void CMultiChartSettingPage::OnChooseList() {
  CZephSymbolListMgr* pMgr = ListMgr();
  CMultiChartModeData* pCopy = Copy();
  if (!pMgr || !pCopy) return;
  const CListID* pList = pCopy->GetSymbolList(1);
  int nType = pList ? pList->GetType() : 0;
  CString strID = pList ? pList->GetID() : CString();
  // Type and id go in as the current choice and are read back as the new one; a cancelled dialog
  // leaves the copy untouched.
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, TableMgr(), GetSafeHwnd(), nType, strID, 1, FALSE)) return;
  CString strText;
  strText.Format("%d,%s", nType, LPCSTR(strID));
  CListID chosen;
  // Type 1 with id ABC becomes "1,ABC"; a text that does not parse is dropped and the old list
  // stays.
  if (!chosen.FromString(strText)) return;
  pCopy->SetSymbolList(chosen);
  ShowListName();
}

void CMultiChartSettingPage::OnLookUpMark() {
  CString strText;
  // With "ABC" resolved and shown, "abc" in the box passes an empty text and "XYZ" passes itself.
  // An empty box with no symbol also counts as equal.
  GetDlgItemText(kMarkEdit, strText);
  // The shown symbol again opens the search; anything else is looked up.
  Resolve(strText.CompareNoCase(m_strMarkText) == 0 ? CString() : strText);
}

void CMultiChartSettingPage::OnLockSymbol() {
  if (CMultiChartModeData* p = Copy()) p->SetLockSymbol(Checked(kLockSymbol));
}
void CMultiChartSettingPage::OnMark() {
  if (CMultiChartModeData* p = Copy()) p->SetMark(Checked(kMark));
}
void CMultiChartSettingPage::OnVolChart() {
  if (CMultiChartModeData* p = Copy()) p->SetVolChart(Checked(kVolChart));
}
void CMultiChartSettingPage::OnShowSymbolID() {
  if (CMultiChartModeData* p = Copy()) p->SetShowSymbolID(static_cast<int>(IsDlgButtonChecked(kShowSymbolID)));
}
void CMultiChartSettingPage::OnCycleMode() {
  CMultiChartModeData* p = Copy();
  if (!p) return;
  p->SetCycleMode(Checked(kCycleMode));
  // Follows the check box at once, so the time can be edited as soon as rotation is switched on.
  m_spinCycle.EnableWindow(p->GetCycleMode() ? TRUE : FALSE);
}

void CMultiChartSettingPage::OnSizeChange() {
  if (CMultiChartModeData* p = Copy()) settingsfont::StoreSize(m_cbSize, *p);
}

void CMultiChartSettingPage::OnLineWidthChange() {
  CMultiChartModeData* p = Copy();
  const int n = m_cbLineWidth.GetCurSel();
  // Index 0 is stored as width 1. No selection is -1 and would be stored as 0 without the test.
  if (p && n != CB_ERR) p->SetLineWidth(n + 1);
}

void CMultiChartSettingPage::OnMarkKillFocus() {
  if (m_bResolving) return;
  CWnd* pFocus = GetFocus();
  // Moving to the sheet's Cancel button must not demand a valid symbol first.
  if (pFocus && pFocus->GetDlgCtrlID() == IDCANCEL && pFocus->GetParent() == GetParentSheet()) return;
  CString strText;
  GetDlgItemText(kMarkEdit, strText);
  if (!strText.IsEmpty()) {
    // This text has failed already, so the focus may move on; OnKillActive and SaveToModeData
    // apply their own checks later.
    if (strText == m_strFailedText) return;
    if (!Resolve(strText)) GotoDlgCtrl(GetDlgItem(kMarkEdit));
    return;
  }
  // Emptying the box drops the page's symbol only; the id in the copy is not changed here.
  m_strMarkID.Empty();
  m_strMarkText.Empty();
  SetDlgItemText(kMarkEdit, "");
}
