/*
 * Edits the tick settings over five wizard pages: symbol and symbol list, layout, chart, volume
 * and child panes. The first four copy a CTickModeData into members, show them in RefreshControls,
 * follow clicks in their handlers and store the result in WriteModeData; the child page loads its
 * lists straight from the live mode object. The symbol page also writes its choice into that live
 * object at once, because the chart page asks it for the active symbol to decide which marks to
 * offer. An object of another class is left alone.
 */
#include "TickWizardPages.h"

#include <ZephSymbolListMgr.h>

#include "IStockMgr.h"
#include "PageHelpers.h"
#include "TickModeData.h"
#include "TickSettingSheet.h"
#include "TradeUtil.h"

#include <utility>
#include <vector>

namespace {

constexpr int kKind = 1;
constexpr UINT kIconStrip = 55;
constexpr UINT kIdsSearchTip = 43610;

using wizardpages::Check;
using wizardpages::Checked;
using wizardpages::Enable;
using wizardpages::StockMgr;

}  // namespace

// ---- the symbol page

BEGIN_MESSAGE_MAP(CTickWizardSymbolPage, CWizardSettingPage)
  ON_BN_CLICKED(1101, OnSearch)
  ON_BN_CLICKED(1102, OnChooseList)
  ON_BN_CLICKED(1161, OnLock)
  ON_BN_CLICKED(1162, OnLock)
  ON_BN_CLICKED(1181, OnRotate)
  ON_BN_CLICKED(1182, OnShowID)
  ON_EN_KILLFOCUS(1121, OnSymbolKillFocus)
END_MESSAGE_MAP()

CTickWizardSymbolPage::CTickWizardSymbolPage() : CWizardSettingPage(250, kKind, TRUE) {}

void CTickWizardSymbolPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // The interval counts only while the rotation is on.
  ExchangeTickSpin(pDX, m_nRotate, 1123, m_nCycle, 3, 180);
}

void CTickWizardSymbolPage::OnInitPage() {
  m_edSymbol.SubclassDlgItem(1121, this);
  m_btnSearch.SubclassDlgItem(1101, this);
  SubclassTickSpin(m_spinCycle, this, 1123, 3, 180);
  m_tip.Create(this);
  CString tip;
  tip.LoadString(kIdsSearchTip);
  m_tip.AddTool(&m_btnSearch, tip);
  m_btnSearch.SetBitmap(kIconStrip, 16, 16, 2, RGB(192, 192, 192));
  m_btnSearch.SetButtonValue(CZephIconButton::kValueFocusFace, TRUE);
}

BOOL CTickWizardSymbolPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return FALSE;
  m_nShowID = p->GetShowSymbolID();
  m_nRotate = p->GetSymbolRotate();
  m_nCycle = p->GetSymbolCycleTime();
  m_nLock = p->GetLockSymbol();
  return TRUE;
}

void CTickWizardSymbolPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return;
  p->SetActiveSymbol(m_strSymbol, 0, 0);
  p->SetShowSymbolID(m_nShowID);
  p->SetSymbolRotate(m_nRotate);
  // The interval is taken from the spin box and only while the rotation is on, so a switched-off
  // rotation keeps the stored one. The handle test covers a page that was never opened.
  if (m_nRotate && m_spinCycle.GetSafeHwnd()) p->SetSymbolCycleTime(int(m_spinCycle.GetValue()));
  p->UpdateLockSymbol(m_nLock);
  // GetSymbolList hands out a const pointer into the mode object, and the cast lets the chosen
  // list be written there in place. A null pointer means there is no such list, and nothing is
  // stored.
  if (CListID* pList = const_cast<CListID*>(p->GetSymbolList(1))) pList->SetData(m_list.GetType(), m_list.GetID(), 1);
}

CString CTickWizardSymbolPage::BoxText() const {
  CString text;
  if (m_edSymbol.GetSafeHwnd()) m_edSymbol.GetWindowText(text);
  return text;
}

void CTickWizardSymbolPage::RefreshControls() {
  CModeData* pData = GetLiveModeData();
  // Ends the hold that OnKillActive may have left behind, so the box resolves again when the page
  // comes back.
  m_bSuppress = FALSE;
  if (pData) {
    CString symbol;
    // Without an active symbol the page starts with the first one of the symbol list. The list is
    // copied because GetFirstSymbolOfList takes a pointer it could write through, and the mode
    // object's own list must not change.
    if (!pData->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
      const CListID* pList = pData->GetSymbolList(1);
      CListID list = pList ? *pList : CListID();
      if (IStockMgr* p = StockMgr()) p->GetFirstSymbolOfList(symbol, &list);
    }
    m_strSymbol = symbol;
    // Stored at once, so the other pages find the same symbol in the live object. It may still be
    // empty when the list gave none.
    pData->SetActiveSymbol(symbol, 0, 0);
    if (symbol.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(symbol, m_strDisplay)) m_strDisplay.Empty();
    m_edSymbol.SetWindowText(m_strDisplay);
    const CListID* pList = pData->GetSymbolList(1);
    m_list.SetData(pList ? pList->GetType() : 0, pList ? pList->GetID() : CString(), 1);
  }
  Check(this, 1182, m_nShowID);
  Check(this, 1181, m_nRotate);
  m_spinCycle.EnableWindow(m_nRotate != 0);
  m_spinCycle.SetValue(m_nCycle);
  Check(this, 1161, m_nLock != 0);
  Check(this, 1162, m_nLock == 0);
  SetDlgItemText(1122, TickSymbolListName(m_list));
  CWizardSettingPage::RefreshControls();
}

// A text that yields no id leaves m_strSymbol as it was, and the box then goes back to that
// symbol's display text. When there is no earlier symbol to go back to, the typed text stays in
// the edit.
void CTickWizardSymbolPage::Resolve(const CString& strText) {
  CString id;
  if (CTradeUtil::ParseSymbolInput(GetSafeHwnd(), strText, id) && !id.IsEmpty()) m_strSymbol = id;
  if (CModeData* pData = GetLiveModeData()) pData->SetActiveSymbol(m_strSymbol, 0, 0);
  CString display;
  if (!m_strSymbol.IsEmpty() && CTradeUtil::GetSymbolDisplayText(m_strSymbol, display)) {
    m_strDisplay = display;
    m_edSymbol.SetWindowText(display);
  }
}

BOOL CTickWizardSymbolPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') && m_btnSearch.GetSafeHwnd() &&
      m_btnSearch.IsWindowEnabled()) {
    OnSearch();
    return TRUE;
  }
  // Return resolves the box in place; it never presses Next.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_edSymbol.GetSafeHwnd()) {
    const CString text = BoxText();
    // The hold covers both the windows the search may open and the SetFocus after it. An unchanged
    // text is not resolved, but the key is used up all the same.
    if (text.CompareNoCase(m_strDisplay) != 0) {
      m_bSuppress = TRUE;
      Resolve(text);
      m_edSymbol.SetFocus();
      m_bSuppress = FALSE;
    }
    return TRUE;
  }
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

BOOL CTickWizardSymbolPage::OnKillActive() {
  const CString text = BoxText();
  // Unchanged text needs nothing. A changed text is resolved under a hold, which stays on so that
  // the focus lost with the page change does not resolve again; an emptied box keeps the last
  // symbol in m_strSymbol.
  if (!text.IsEmpty() && text.CompareNoCase(m_strDisplay) == 0) {
    m_bSuppress = FALSE;
  } else {
    m_bSuppress = TRUE;
    if (!text.IsEmpty()) Resolve(text);
  }
  return CWizardSettingPage::OnKillActive();
}

void CTickWizardSymbolPage::OnCancel() {
  // Set before the base class closes the wizard, as the edit losing its focus on the way would
  // otherwise resolve a half-typed text.
  m_bSuppress = TRUE;
  CWizardSettingPage::OnCancel();
}

void CTickWizardSymbolPage::OnSearch() {
  m_bSuppress = TRUE;
  const CString text = BoxText();
  Resolve(text.CompareNoCase(m_strDisplay) != 0 ? text : CString());
  m_bSuppress = FALSE;
}

void CTickWizardSymbolPage::OnSymbolKillFocus() {
  if (m_bSuppress) return;
  CWnd* pFocus = GetFocus();
  CWnd* pSheet = GetParent();
  // Going to Cancel must not resolve first, or a half-typed code could open the search just as the
  // user gives up.
  if (pFocus && pSheet && pFocus == pSheet->GetDlgItem(IDCANCEL)) return;
  const CString text = BoxText();
  if (text.CompareNoCase(m_strDisplay) == 0) return;
  if (text.IsEmpty()) {
    m_edSymbol.SetWindowText("");
    return;
  }
  Resolve(text);
  // The focus returns to the edit so that the result can be seen. Once its text equals
  // m_strDisplay, the next loss of focus passes without resolving.
  m_edSymbol.SetFocus();
}

void CTickWizardSymbolPage::OnChooseList() {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = p ? p->GetSymbolListMgr() : nullptr;
  if (!pMgr) return;
  int nType = m_list.GetType();
  CString strID = m_list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, p->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  m_list.SetData(nType, strID, 1);
  SetDlgItemText(1122, TickSymbolListName(m_list));
}

void CTickWizardSymbolPage::OnLock() {
  if (Checked(this, 1161))
    m_nLock = 1;
  else if (Checked(this, 1162))
    m_nLock = 0;
  else
    m_nLock = 1;
}

void CTickWizardSymbolPage::OnRotate() {
  m_nRotate = Checked(this, 1181);
  m_spinCycle.EnableWindow(m_nRotate != 0);
}

void CTickWizardSymbolPage::OnShowID() { m_nShowID = Checked(this, 1182); }

// ---- the layout page

BEGIN_MESSAGE_MAP(CTickWizardLayoutPage, CWizardSettingPage)
  ON_WM_PAINT()
  ON_CONTROL_RANGE(BN_CLICKED, 1103, 1107, OnLayout)
  ON_CBN_SELCHANGE(1242, OnSubchart)
  ON_BN_CLICKED(1181, OnShowTab)
  ON_BN_CLICKED(1161, OnAlign)
  ON_BN_CLICKED(1162, OnAlign)
  ON_BN_CLICKED(1183, OnRotate)
  ON_BN_CLICKED(1182, OnChecks)
  ON_BN_CLICKED(1186, OnChecks)
  ON_CBN_SELCHANGE(1243, OnFonts)
  ON_CBN_SELCHANGE(1244, OnFonts)
  ON_CBN_SELCHANGE(1245, OnFonts)
END_MESSAGE_MAP()

CTickWizardLayoutPage::CTickWizardLayoutPage() : CWizardSettingPage(251, kKind, FALSE) {}

void CTickWizardLayoutPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  ExchangeTickSpin(pDX, m_nRotate, 1121, m_nCycle, 3, 180);
}

BOOL CTickWizardLayoutPage::OnInitDialog() {
  m_cbSubchart.SubclassDlgItem(1242, this);
  SubclassTickSpin(m_spinCycle, this, 1121, 3, 180);
  m_cbSize.SubclassDlgItem(1243, this);
  m_cbText.SubclassDlgItem(1244, this);
  m_cbDigit.SubclassDlgItem(1245, this);
  m_tip.Create(this);
  // Without the layout pictures the page cannot be used: the wizard ends as Cancel.
  if (!CreateTickLayoutIcons(this, m_images, m_icons, m_tip)) {
    // Posted, not sent: the sheet gets the Cancel only after this initialization has returned.
    if (CWnd* pSheet = GetParent()) pSheet->PostMessage(WM_COMMAND, IDCANCEL);
    return -1;
  }
  m_icons[0].SetCheck(TRUE);
  for (int nID : {1141, 1142})
    if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_HIDE);
  return CWizardSettingPage::OnInitDialog();
}

BOOL CTickWizardLayoutPage::OnSetActive() { return CWizardSettingPage::OnSetActive(); }

BOOL CTickWizardLayoutPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return FALSE;
  m_fonts.Load(*p);
  m_nSubchart = p->GetSubchart();
  m_nLayout = p->GetCurrentLayout();
  m_nShowTitle = p->GetShowTitle();
  m_nShowGroup = p->GetShowGroupInfo();
  m_nRotate = p->GetRotate();
  m_nCycle = p->GetCycleTime();
  m_nShowTab = p->GetShowTab();
  m_nAlign = p->GetTabAlignType();
  return TRUE;
}

void CTickWizardLayoutPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return;
  p->SetLayout(m_nLayout);
  p->SetSubchart(m_nSubchart);
  p->UpdateShowTab(m_nShowTab);
  p->SetTabAlignType(m_nAlign);
  p->SetRotate(m_nRotate);
  if (m_nRotate && m_spinCycle.GetSafeHwnd()) p->SetCycleTime(int(m_spinCycle.GetValue()));
  m_fonts.Save(*p);
  p->UpdateShowTitle(m_nShowTitle);
  p->UpdateShowGroupInfo(m_nShowGroup);
}

void CTickWizardLayoutPage::RefreshControls() {
  for (int i = 0; i < kLayouts; i++)
    if (m_icons[i].GetSafeHwnd()) m_icons[i].SetCheck(i == m_nLayout - 1);
  // The entries depend on the layout, so the combo is filled before the stored subchart is looked
  // up. Item data carries the subchart's number, which need not be its index. If the layout does
  // not offer it, nAt stays -1 and nothing is selected, while m_nSubchart keeps its value.
  FillTickSubchartCombo(m_cbSubchart, m_nLayout, 0, TRUE);
  int nAt = -1;
  for (int i = 0; i < m_cbSubchart.GetCount(); i++)
    if (int(m_cbSubchart.GetItemData(i)) == m_nSubchart) nAt = i;
  m_cbSubchart.SetCurSel(nAt);
  Check(this, 1181, m_nShowTab);
  Enable(this, 1161, m_nShowTab);
  Enable(this, 1162, m_nShowTab);
  Check(this, 1161, m_nAlign == 1);
  Check(this, 1162, m_nAlign == 2);
  Check(this, 1182, m_nShowTitle);
  Check(this, 1186, m_nShowGroup);
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  Check(this, 1183, m_nRotate);
  m_spinCycle.EnableWindow(m_nRotate != 0);
  m_spinCycle.SetValue(m_nCycle);
  CWizardSettingPage::RefreshControls();
}

void CTickWizardLayoutPage::OnLayout(UINT nID) {
  // The ids 1103 to 1107 stand for the layouts 1 to 5; 1105 gives i = 2 and layout 3. The icons
  // are checked by hand, so that just the clicked one stays down.
  const int i = int(nID) - 1103;
  for (int j = 0; j < kLayouts; j++)
    if (m_icons[j].GetSafeHwnd()) m_icons[j].SetCheck(j == i);
  m_nLayout = i + 1;
  const int nSel = m_cbSubchart.GetCurSel();
  FillTickSubchartCombo(m_cbSubchart, m_nLayout, nSel >= 0 ? int(m_cbSubchart.GetItemData(nSel)) : 0, FALSE);
}

void CTickWizardLayoutPage::OnSubchart() {
  const int nSel = m_cbSubchart.GetCurSel();
  if (nSel >= 0) m_nSubchart = int(m_cbSubchart.GetItemData(nSel));
}

void CTickWizardLayoutPage::OnShowTab() {
  m_nShowTab = Checked(this, 1181);
  Enable(this, 1161, m_nShowTab);
  Enable(this, 1162, m_nShowTab);
}

void CTickWizardLayoutPage::OnAlign() {
  if (Checked(this, 1161)) m_nAlign = 1;
  if (Checked(this, 1162)) m_nAlign = 2;
}

void CTickWizardLayoutPage::OnRotate() {
  m_nRotate = Checked(this, 1183);
  m_spinCycle.EnableWindow(m_nRotate != 0);
}

void CTickWizardLayoutPage::OnChecks() {
  m_nShowTitle = Checked(this, 1182);
  m_nShowGroup = Checked(this, 1186);
}

void CTickWizardLayoutPage::OnFonts() { m_fonts.Read(m_cbSize, m_cbText, m_cbDigit); }

void CTickWizardLayoutPage::OnPaint() {
  CPaintDC dc(this);
  CRect units(0, 0, 7, 0);
  // Turns 7 horizontal dialog units into pixels, so the distance follows the dialog's font; the
  // result stands in units.right.
  MapDialogRect(&units);
  for (UINT nID : {1141u, 1142u}) CTradeUtil::DrawDlgItemUnderline(&dc, this, nID, units.right);
  DrawSeparator(dc);
  for (CZephModeIcon& icon : m_icons) {
    if (!icon.GetSafeHwnd()) continue;
    CRect rc;
    // Window positions come in screen coordinates and the drawing needs the page's own. The frame
    // lies one pixel outside the icon, and the dark colour at top and left with the light one at
    // bottom and right makes it look sunken.
    icon.GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.InflateRect(1, 1);
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

// ---- the chart page

namespace {

// The radio groups of the chart page: ids with their values, the first the
// value when none is checked.
struct RadioGroup {
  // Must not be empty, as Read falls back on the first entry.
  std::vector<std::pair<int, int>> items;
  int Read(CWnd* p) const {
    for (const auto& [id, value] : items)
      if (Checked(p, id)) return value;
    return items.front().second;
  }
  // The radio of the value, else the one of nOther.
  void Show(CWnd* p, int nValue, int nOther) const {
    // The first pass clears every radio and remembers the matching one, so at most one ends up
    // checked. kStyles.Show(this, 0, 3) finds no value 0 and takes the radio of 3, which is 1163.
    // If nOther is not in the group either, none is checked.
    int nAt = -1;
    for (const auto& [id, value] : items) {
      Check(p, id, FALSE);
      if (value == nValue) nAt = id;
    }
    if (nAt < 0)
      for (const auto& [id, value] : items)
        if (value == nOther) nAt = id;
    if (nAt >= 0) Check(p, nAt, TRUE);
  }
  bool Has(int nID) const {
    for (const auto& item : items)
      if (item.first == nID) return true;
    return false;
  }
};
// The ids do not run on within a group: style 4 is 1173, and 1172 belongs to the scales as 5. The
// values therefore come from these tables and not from arithmetic on the ids.
const RadioGroup kStyles{{{1161, 1}, {1162, 2}, {1163, 3}, {1173, 4}, {1174, 5}, {1175, 6}}};
const RadioGroup kScales{{{1164, 1}, {1165, 2}, {1166, 3}, {1167, 4}, {1172, 5}}};
const RadioGroup kLabels{{{1168, 1}, {1169, 2}}};
const RadioGroup kColors{{{1170, 1}, {1171, 2}}};
// The symbol types whose charts draw no CDP marks.
bool NoCDP(int nType) { return nType == 26 || nType == 27; }

}  // namespace

BEGIN_MESSAGE_MAP(CTickWizardChartPage, CWizardSettingPage)
  ON_WM_SHOWWINDOW()
  ON_CONTROL_RANGE(BN_CLICKED, 1161, 1192, OnClicked)
  ON_EN_SETFOCUS(1121, OnPercentFocus)
  ON_CBN_SELCHANGE(1242, OnWidth)
END_MESSAGE_MAP()

CTickWizardChartPage::CTickWizardChartPage() : CWizardSettingPage(252, kKind, FALSE) {}

void CTickWizardChartPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // The percentage counts only while the percent radio is ticked. The radio is asked rather than
  // m_nYScale.
  ExchangeTickSpin(pDX, Checked(this, 1167), 1121, m_nPercent, 1, 100);
}

void CTickWizardChartPage::OnInitPage() {
  SubclassTickSpin(m_spinPercent, this, 1121, 1, 100);
  m_cbWidth.SubclassDlgItem(1242, this);
}

BOOL CTickWizardChartPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return FALSE;
  m_nChart = p->GetChart();
  m_nYScale = p->GetYScale();
  m_nPercent = p->GetPercent();
  m_nYLabel = p->GetYLabel();
  m_nLineColor = p->GetLineColor();
  m_nLineWidth = p->GetLineWidth();
  m_nMaxMin = p->GetShowMaxMinPrice();
  m_nBenchmark = p->GetShowBenchmark();
  m_nMOPrice = p->GetShowMOPrice();
  m_nAlertPrice = p->GetShowAlertPrice();
  m_nCDP = p->GetShowCDP();
  m_nAvgLine = p->GetShowAvgLine();
  m_nOddDif = p->GetOddPriceDif();
  m_nOdd = p->GetOddPrice();
  return TRUE;
}

void CTickWizardChartPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return;
  p->SetChart(m_nChart);
  p->SetYScale(m_nYScale);
  p->UpdatePercent(m_nPercent);
  p->SetYLabel(m_nYLabel);
  p->SetLineColor(m_nLineColor);
  p->SetShowBenchmark(m_nBenchmark ? 1 : 0);
  p->SetShowMOPrice(m_nMOPrice);
  p->SetShowAlertPrice(m_nAlertPrice);
  p->SetShowMaxMinPrice(m_nMaxMin);
  p->SetShowCDP(m_nCDP);
  p->SetShowAvgLine(m_nAvgLine);
  p->SetLineWidth(m_nLineWidth);
  p->SetOddPriceDif(m_nOddDif ? 1 : 0);
  p->SetOddPrice(m_nOdd ? 1 : 0);
}

void CTickWizardChartPage::RefreshControls() {
  // A value that no radio stands for shows as the last argument says: style 3, scale 4, label 2 or
  // colour 2. Only the radios are affected; the members keep the stored value until a click.
  kStyles.Show(this, m_nChart, 3);
  kScales.Show(this, m_nYScale, 4);
  m_spinPercent.SetValue(m_nPercent);
  kLabels.Show(this, m_nYLabel, 2);
  kColors.Show(this, m_nLineColor, 2);
  Check(this, 1184, m_nBenchmark);
  // The market-order and alert prices are not offered: always off.
  m_nMOPrice = m_nAlertPrice = 0;
  for (int nID : {1185, 1186}) {
    Check(this, nID, FALSE);
    Enable(this, nID, FALSE);
    if (CWnd* w = GetDlgItem(nID)) w->ShowWindow(SW_HIDE);
  }
  m_cbWidth.FillWidths();
  m_cbWidth.SetCurSel(m_nLineWidth - 1);
  CWizardSettingPage::RefreshControls();
  Check(this, 1181, m_nMaxMin);
  Check(this, 1182, m_nCDP);
  Check(this, 1190, m_nAvgLine);
  Check(this, 1191, m_nOddDif);
  Check(this, 1192, m_nOdd);
  ShowOddLots();
}

void CTickWizardChartPage::ShowOddLots() {
  CModeData* pData = GetLiveModeData();
  CString symbol;
  // No live object, no symbol or no odd lots: each hides both boxes. Hiding leaves m_nOddDif and
  // m_nOdd as they are.
  const BOOL bOdd = pData && pData->GetActiveSymbol(symbol) && TickSymbolHasOddLots(symbol);
  for (int nID : {1191, 1192})
    if (CWnd* w = GetDlgItem(nID)) w->ShowWindow(bOdd ? SW_SHOW : SW_HIDE);
}

// Each time it shows: the symbol the first page chose decides the CDP and odd-lot marks.
void CTickWizardChartPage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWizardSettingPage::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  // Enabled first, since an earlier symbol may have left the CDP box disabled.
  Enable(this, 1182, TRUE);
  Enable(this, 1190, TRUE);
  CModeData* pData = GetLiveModeData();
  CString symbol;
  int nType = 0;
  // Called for the type alone. Without a symbol nType stays 0, which NoCDP lets pass, so the CDP
  // box remains available.
  if (pData && pData->GetActiveSymbol(symbol) && !symbol.IsEmpty()) TickSymbolHasOddLots(symbol, &nType);
  if (NoCDP(nType)) {
    // The choice is cleared and not just greyed out, so WriteModeData stores no CDP marks for such
    // a symbol.
    m_nCDP = 0;
    Check(this, 1182, FALSE);
    Enable(this, 1182, FALSE);
  }
  ShowOddLots();
}

void CTickWizardChartPage::OnClicked(UINT nID) {
  const int id = int(nID);
  // One handler serves all ids from 1161 to 1192. A radio rereads its whole group and then meets
  // only the default of the switch; a check box belongs to no group and is stored by its case.
  if (kStyles.Has(id)) m_nChart = kStyles.Read(this);
  else if (kScales.Has(id)) m_nYScale = kScales.Read(this);
  else if (kLabels.Has(id)) m_nYLabel = kLabels.Read(this);
  else if (kColors.Has(id)) m_nLineColor = kColors.Read(this);
  const int state = Checked(this, id);
  switch (id) {
    case 1184: m_nBenchmark = state; break;
    case 1181: m_nMaxMin = state; break;
    case 1182: m_nCDP = state; break;
    case 1190: m_nAvgLine = state; break;
    case 1191: m_nOddDif = state; break;
    case 1192: m_nOdd = state; break;
    default: break;
  }
}

// Typing a percentage chooses the percent scale.
void CTickWizardChartPage::OnPercentFocus() {
  Check(this, 1167, TRUE);
  // Ticking a radio from code does not clear its neighbours, so the other four scales are cleared
  // by hand. m_nYScale has to match the value kScales gives 1167, which is 4.
  for (int nID : {1164, 1165, 1166, 1172}) Check(this, nID, FALSE);
  m_nYScale = 4;
}

void CTickWizardChartPage::OnWidth() { m_nLineWidth = m_cbWidth.GetCurSel() + 1; }

// ---- the volume page

BEGIN_MESSAGE_MAP(CTickWizardVolumePage, CWizardSettingPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(1181, OnShowVolume)
  ON_BN_CLICKED(1183, OnIndicator)
END_MESSAGE_MAP()

CTickWizardVolumePage::CTickWizardVolumePage() : CWizardSettingPage(253, kKind, FALSE) {}

void CTickWizardVolumePage::OnInitPage() {
  if (CWnd* p = GetDlgItem(1142)) p->ShowWindow(SW_HIDE);
}

BOOL CTickWizardVolumePage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return FALSE;
  m_nShowInd = p->GetShowInd();
  m_nVolume = p->GetVolume();
  // One number carries two switches: 1 is no volume, 2 volume, 3 volume with the extra of box
  // 1182. While the volume is off, m_nExtra keeps its former value, as 1 says nothing about it.
  m_nShowVolume = m_nVolume != 1;
  if (m_nShowVolume) m_nExtra = m_nVolume == 3;
  return TRUE;
}

void CTickWizardVolumePage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  if (!p) return;
  p->UpdateShowInd(m_nShowInd);
  const BOOL bScale1 = Checked(this, 1172);
  const int nExtra = Checked(this, 1182);
  // The reverse of ReadModeData: off gives 1 whatever box 1182 says, on gives 3 with its tick and
  // 2 without.
  p->SetVolume(!m_nShowVolume ? 1 : nExtra ? 3 : 2);
  p->SetVolumeScale(bScale1 ? 1 : 2);
}

void CTickWizardVolumePage::RefreshControls() {
  Check(this, 1183, m_nShowInd);
  Check(this, 1181, m_nVolume != 1);
  const BOOL bShown = m_nVolume != 1;
  for (int nID : {1172, 1173, 1182}) {
    Enable(this, nID, bShown);
    if (!bShown) Check(this, nID, FALSE);
  }
  if (bShown) {
    auto* p = dynamic_cast<CTickModeData*>(GetLiveModeData());
    m_nScale = p && p->GetVolumeScale() == 1 ? 1 : 2;
    Check(this, 1172, m_nScale == 1);
    Check(this, 1173, m_nScale != 1);
    Check(this, 1182, m_nVolume == 3);
    m_nExtra = m_nVolume == 3;
  }
  CWizardSettingPage::RefreshControls();
}

void CTickWizardVolumePage::OnShowVolume() {
  if (m_nShowVolume) {
    Check(this, 1181, FALSE);
    // Scale and extra are saved before the loop clears their controls, so switching the volume on
    // again brings them back: with 1172 and 1182 ticked, m_nScale and m_nExtra remember both and
    // tick the same two later.
    m_nScale = Checked(this, 1172) ? 1 : 2;
    m_nExtra = Checked(this, 1182);
    for (int nID : {1172, 1173, 1182}) {
      Check(this, nID, FALSE);
      Enable(this, nID, FALSE);
    }
    m_nShowVolume = 0;
  } else {
    Check(this, 1181, TRUE);
    for (int nID : {1172, 1173, 1182}) Enable(this, nID, TRUE);
    Check(this, m_nScale == 1 ? 1172 : 1173, TRUE);
    Check(this, 1182, m_nExtra);
    m_nShowVolume = 1;
  }
}

void CTickWizardVolumePage::OnIndicator() { m_nShowInd = Checked(this, 1183); }

void CTickWizardVolumePage::PaintPage(CDC& dc) {
  CRect units(0, 0, 7, 0);
  MapDialogRect(&units);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, 1142, units.right);
  DrawSeparator(dc);
}

void CTickWizardVolumePage::OnPaint() {
  CPaintDC dc(this);
  PaintPage(dc);
}

// ---- the child page

BEGIN_MESSAGE_MAP(CTickWizardChildPage, CWizardSettingPage)
  ON_BN_CLICKED(1101, OnAdd)
  ON_LBN_DBLCLK(1202, OnAdd)
  ON_BN_CLICKED(1102, OnRemove)
  ON_BN_CLICKED(1103, OnUp)
  ON_BN_CLICKED(1104, OnDown)
  ON_LBN_SELCHANGE(1202, OnCandidateSelChange)
  ON_LBN_SELCHANGE(1203, OnChosenSelChange)
END_MESSAGE_MAP()

CTickWizardChildPage::CTickWizardChildPage() : CWizardSettingPage(254, kKind, FALSE) {}

void CTickWizardChildPage::OnInitPage() {
  // Created before the lists are attached, as Attach takes the tip; the test keeps a second call
  // from creating it twice.
  if (!m_tip.GetSafeHwnd()) m_tip.Create(this);
  m_lists.Attach(m_tip);
  m_btnUp.SetButtonValue(CZephIconButton::kValueFocusFace, TRUE);
  m_btnDown.SetButtonValue(CZephIconButton::kValueFocusFace, TRUE);
}

BOOL CTickWizardChildPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CTickWizardChildPage::RefreshControls() {
  if (auto* p = dynamic_cast<CTickModeData*>(GetLiveModeData()))
    m_lists.Load(p->GetRotatePaneIDs(), p->GetSelectRotatePaneIDs());
  CWizardSettingPage::RefreshControls();
}

void CTickWizardChildPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CTickModeData*>(pData);
  // Without the list box the page was never opened, and saving would replace the object's panes
  // with two empty arrays.
  if (!p || !m_lbChosen.GetSafeHwnd()) return;
  CUIntArray all, selected;
  m_lists.Save(all, selected);
  p->SetRotatePaneIDs(all);
  p->SetSelectRotatePaneIDs(selected);
}
