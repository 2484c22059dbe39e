/*
 * Sets up the multi-chart grid in two wizard pages, one choosing the symbol list and one the
 * grid's display. Both load members from the mode data, show them in RefreshControls and write
 * them back in WriteModeData. The display page has checks in between: UpdatePageData runs the
 * dialog exchange and then resolves the mark symbol, and OnKillActive resolves typed text before
 * the page is left. Most controls update the members at once, but rows, columns and cycle time are
 * read from their spin boxes on writing.
 */
#include "MultiChartWizardPages.h"

#include <ZephSymbolListMgr.h>

#include "MultiChartSettingSheet.h"
#include "PageHelpers.h"
#include "TradeUtil.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 12;
// The ids belong to two dialogs, so one number may appear twice: 1183 is kShowID on the list page
// and kVolChart on the display page.
enum : int {
  kChooseList = 1101,
  kSearch = 1102,
  kListName = 1121,
  kCycleTime = 1122,
  kRows = 1123,
  kCols = 1124,
  kMarkBox = 1125,
  kFrame = 1146,
  kLock = 1181,
  kMark = 1182,
  kShowID = 1183,
  kVolChart = 1183,
  kCycleMode = 1185,
  kLine = 1242,
  kTextFace = 1243,
  kDigitFace = 1244,
  kSize = 1245,
};
constexpr UINT kIdsNoMark = 43519;

// Prepares a whole-number spin box. The range is set before the value, so the value arrives when
// its limits are already in place.
void SetUpSpin(CZephSpinBox& spin, int nMin, int nMax, int nValue) {
  spin.SetRange(nMin, nMax);
  spin.SetDecimals(0);
  spin.SetUseInnerMinMax(TRUE);
  spin.SetValue(nValue);
}
}  // namespace

// ---- the list page

BEGIN_MESSAGE_MAP(CMultiChartWizardListPage, CWizardSettingPage)
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_CONTROL_RANGE(BN_CLICKED, kLock, kShowID, OnClicked)
END_MESSAGE_MAP()

CMultiChartWizardListPage::CMultiChartWizardListPage() : CWizardSettingPage(285, kKind, TRUE) {}

BOOL CMultiChartWizardListPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMultiChartModeData*>(pData);
  if (!p) return FALSE;
  const CListID* pList = p->GetSymbolList(1);
  // An object without a list gives type 0 and no id.
  m_nListType = pList ? pList->GetType() : 0;
  m_strListID = pList ? CString(pList->GetID()) : CString();
  m_nLock = p->GetSortColumn();
  m_nShowID = p->GetShowSymbolID();
  return TRUE;
}

void CMultiChartWizardListPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMultiChartModeData*>(pData);
  if (!p) return;
  CString text;
  // The list is rebuilt from its text form, type and id joined by a comma: type 2 with id "7"
  // gives "2,7". If FromString does not accept the text, the object keeps the list it had.
  text.Format("%d,%s", m_nListType, LPCSTR(m_strListID));
  CListID list;
  if (list.FromString(text)) p->SetSymbolList(list);
  p->SetLockSymbol(m_nLock);
  p->SetShowSymbolID(m_nShowID);
}

void CMultiChartWizardListPage::RefreshControls() {
  // The name box only displays; the list is changed through the choose button. If no name is
  // found, the text already in the box stays.
  Enable(this, kListName, FALSE);
  CString name;
  if (CMultiChartSettingPage::ListDisplayName(m_nListType, m_strListID, name)) SetDlgItemText(kListName, name);
  Check(this, kLock, m_nLock);
  Check(this, kShowID, m_nShowID);
  CWizardSettingPage::RefreshControls();
}

void CMultiChartWizardListPage::OnChooseList() {
  CZephSymbolListMgr* pMgr = ListMgr();
  IStockMgr* pStock = StockMgr();
  if (!pMgr) return;
  // The dialog works on copies, so a cancelled or failed choice leaves the members as they were.
  int nType = m_nListType;
  CString strID = m_strListID;
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, pStock ? pStock->GetSymbolTableMgr() : nullptr, GetSafeHwnd(), nType,
                                      strID, 1, FALSE))
    return;
  m_nListType = nType;
  m_strListID = strID;
  CString name;
  if (CMultiChartSettingPage::ListDisplayName(m_nListType, m_strListID, name)) SetDlgItemText(kListName, name);
}

void CMultiChartWizardListPage::OnClicked(UINT nID) {
  // The message map sends the whole range 1181 to 1183 here, so ids between the two switches have
  // to pass without effect.
  if (nID == kLock) m_nLock = Checked(this, kLock);
  else if (nID == kShowID) m_nShowID = Checked(this, kShowID);
}

// ---- the display page

BEGIN_MESSAGE_MAP(CMultiChartWizardDisplayPage, CWizardSettingPage)
  ON_WM_PAINT()
  ON_EN_KILLFOCUS(kMarkBox, OnMarkKillFocus)
END_MESSAGE_MAP()

CMultiChartWizardDisplayPage::CMultiChartWizardDisplayPage() : CWizardSettingPage(286, kKind, FALSE) {}

BOOL CMultiChartWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMultiChartModeData*>(pData);
  if (!p) return FALSE;
  m_strMark = p->GetMarkID();
  m_nCycleMode = p->GetCycleMode();
  m_nCycleTime = p->GetCycleTime();
  m_nRow = p->GetRow();
  m_nCol = p->GetCol();
  m_nLineWidth = p->GetLineWidth();
  m_fonts.Load(*p);
  m_nMark = p->GetMark();
  m_nVolChart = p->GetVolChart();
  return TRUE;
}

void CMultiChartWizardDisplayPage::OnInitPage() {
  // The box reports a resolved symbol through this callback, which is how m_strMark follows the
  // user's input. The captured page pointer stays valid because the box is a member of the page.
  m_box.Attach(this, kMarkBox, kSearch, [this](const CString& id) { m_strMark = id; });
  m_box.SetMayBeEmpty(FALSE);
  m_spinCycle.SubclassDlgItem(kCycleTime, this);
  m_spinRows.SubclassDlgItem(kRows, this);
  m_spinCols.SubclassDlgItem(kCols, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_cbLine.SubclassDlgItem(kLine, this);
  // The frame is hidden but still needed: OnPaint uses it to place the underline.
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
}

// Rows and columns are checked always, the cycle time while pages cycle.
void CMultiChartWizardDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  DDX_SpinBox(pDX, kRows, m_nRow);
  DDV_MinMaxSpinBox(pDX, kRows, m_nRow, 1, 5);
  DDX_SpinBox(pDX, kCols, m_nCol);
  DDV_MinMaxSpinBox(pDX, kCols, m_nCol, 1, 5);
  // Loading fills the cycle time in any case. On saving it is skipped while cycling is off, so a
  // leftover value outside 3 to 180 cannot hold the user on the page.
  if (!pDX->m_bSaveAndValidate || Checked(this, kCycleMode)) {
    DDX_SpinBox(pDX, kCycleTime, m_nCycleTime);
    DDV_MinMaxSpinBox(pDX, kCycleTime, m_nCycleTime, 3, 180);
  }
}

void CMultiChartWizardDisplayPage::RefreshControls() {
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  // Reading straight back after filling makes m_fonts agree with what the combo boxes really have
  // selected.
  m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
  Check(this, kCycleMode, m_nCycleMode);
  SetUpSpin(m_spinCycle, 3, 180, m_nCycleTime);
  m_spinCycle.EnableWindow(m_nCycleMode != 0);
  SetUpSpin(m_spinRows, 1, 5, m_nRow);
  SetUpSpin(m_spinCols, 1, 5, m_nCol);
  Check(this, kMark, m_nMark);
  CString display;
  // A stored mark for which no display text is found is dropped, and the page goes on with an
  // empty box.
  if (!CTradeUtil::GetSymbolDisplayText(m_strMark, display)) {
    m_strMark.Empty();
    SetDlgItemText(kMarkBox, "");
  }
  m_box.Show(m_strMark);
  Check(this, kVolChart, m_nVolChart);
  // RefreshControls may run again, so the widths are filled in only once; a second fill would
  // double the rows.
  if (m_cbLine.GetCount() == 0) m_cbLine.FillWidths();
  // Rows count from 0 and widths from 1: width 3 selects row 2, and OnCommand adds the 1 back.
  m_cbLine.SetCurSel(m_nLineWidth - 1);
  CWizardSettingPage::RefreshControls();
}

BOOL CMultiChartWizardDisplayPage::ResolveTyped() {
  const CString text = m_box.Text();
  // Empty text, or text that is still the box's own display apart from case, needs no lookup.
  // Whether empty is acceptable is for the caller to decide.
  if (text.IsEmpty() || text.CompareNoCase(m_box.Display()) == 0) return TRUE;
  // Hold and Release must stay paired around the lookup, so the result is kept in bOk until after
  // the release.
  m_box.Hold();
  const BOOL bOk = m_box.Resolve(text);
  m_box.Release();
  if (!bOk) GotoDlgCtrl(GetDlgItem(kMarkBox));
  return bOk;
}

BOOL CMultiChartWizardDisplayPage::UpdatePageData() {
  // The spin box values are checked first, even with the mark off. The mark text is checked only
  // when the mark is on.
  if (!ReadControls()) return FALSE;
  if (!m_nMark) return TRUE;
  if (m_box.Text().IsEmpty()) {
    Tell(this, kIdsNoMark);
    return FALSE;
  }
  return ResolveTyped();
}

BOOL CMultiChartWizardDisplayPage::OnKillActive() {
  // Leaving with an empty box brings back the last mark instead of refusing. Text that names no
  // symbol keeps the page active, whether or not the mark is switched on.
  if (m_box.Text().IsEmpty()) m_box.Show(m_strMark);
  else if (!ResolveTyped()) return FALSE;
  return CWizardSettingPage::OnKillActive();
}

BOOL CMultiChartWizardDisplayPage::PreTranslateMessage(MSG* pMsg) {
  return m_box.PreTranslate(pMsg) || CWizardSettingPage::PreTranslateMessage(pMsg);
}

BOOL CMultiChartWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // Covers the three font combo boxes, 1243 to 1245. The line width combo is 1242, just outside,
  // and is handled below.
  if (code == CBN_SELCHANGE && id >= kTextFace && id <= kSize) {
    m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kLine) {
    // GetCurSel gives -1 when nothing is selected; the old width then stays instead of becoming 0.
    if (m_cbLine.GetCurSel() >= 0) m_nLineWidth = m_cbLine.GetCurSel() + 1;
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kSearch: m_box.OnSearch(); return TRUE;
      case kCycleMode:
        m_nCycleMode = Checked(this, id);
        m_spinCycle.EnableWindow(m_nCycleMode);
        return TRUE;
      case kMark: m_nMark = Checked(this, id); return TRUE;
      case kVolChart: m_nVolChart = Checked(this, id); return TRUE;
      default: break;
    }
  }
  return CWizardSettingPage::OnCommand(wParam, lParam);
}

void CMultiChartWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CMultiChartModeData*>(pData);
  if (!p) return;
  // A page that never had a window has no spin boxes to read, so the object's own rows and columns
  // remain.
  if (m_spinRows.GetSafeHwnd()) {
    p->SetRow(int(m_spinRows.GetValue()));
    p->SetCol(int(m_spinCols.GetValue()));
  }
  p->SetCycleMode(m_nCycleMode);
  // With cycling off the stored time is left alone and is there again when cycling is switched
  // back on. The mark symbol below is treated the same way.
  if (m_nCycleMode && m_spinCycle.GetSafeHwnd()) p->SetCycleTime(int(m_spinCycle.GetValue()));
  p->SetMark(m_nMark);
  if (m_nMark) p->SetMarkID(m_strMark);
  m_fonts.Save(*p);
  p->SetVolChart(m_nVolChart);
  p->SetLineWidth(m_nLineWidth);
}

void CMultiChartWizardDisplayPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, 7);
}
