#include "TickWizardPages.h"

#include <ZephSymbolListMgr.h>

#include "IStockMgr.h"
#include "TickModeData.h"
#include "TickSettingSheet.h"
#include "TradeUtil.h"

namespace {

constexpr int kKind = 1;
constexpr UINT kIconStrip = 55;
constexpr UINT kIdsSearchTip = 43610;

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}
BOOL Checked(CWnd* p, int nID) { return p->IsDlgButtonChecked(nID) == BST_CHECKED; }
void Check(CWnd* p, int nID, BOOL bOn) { p->CheckDlgButton(nID, bOn ? BST_CHECKED : BST_UNCHECKED); }
void Enable(CWnd* p, int nID, BOOL bOn) {
  if (CWnd* w = p->GetDlgItem(nID)) w->EnableWindow(bOn);
}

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
  if (!pDX->m_bSaveAndValidate || m_nRotate) {
    DDX_SpinBox(pDX, 1123, m_nCycle);
    DDV_MinMaxSpinBox(pDX, 1123, m_nCycle, 3, 180);
  }
}

void CTickWizardSymbolPage::OnInitPage() {
  m_edSymbol.SubclassDlgItem(1121, this);
  m_btnSearch.SubclassDlgItem(1101, this);
  m_spinCycle.SubclassDlgItem(1123, this);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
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
  if (m_nRotate && m_spinCycle.GetSafeHwnd()) p->SetSymbolCycleTime(int(m_spinCycle.GetValue()));
  p->UpdateLockSymbol(m_nLock);
  if (CListID* pList = const_cast<CListID*>(p->GetSymbolList(1))) pList->SetData(m_list.GetType(), m_list.GetID(), 1);
}

CString CTickWizardSymbolPage::BoxText() const {
  CString text;
  if (m_edSymbol.GetSafeHwnd()) m_edSymbol.GetWindowText(text);
  return text;
}

void CTickWizardSymbolPage::RefreshControls() {
  CModeData* pData = GetLiveModeData();
  m_bSuppress = FALSE;
  if (pData) {
    CString symbol;
    if (!pData->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
      const CListID* pList = pData->GetSymbolList(1);
      CListID list = pList ? *pList : CListID();
      if (IStockMgr* p = StockMgr()) p->GetFirstSymbolOfList(symbol, &list);
    }
    m_strSymbol = symbol;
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
  if (!text.IsEmpty() && text.CompareNoCase(m_strDisplay) == 0) {
    m_bSuppress = FALSE;
  } else {
    m_bSuppress = TRUE;
    if (!text.IsEmpty()) Resolve(text);
  }
  return CWizardSettingPage::OnKillActive();
}

void CTickWizardSymbolPage::OnCancel() {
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
  if (pFocus && pSheet && pFocus == pSheet->GetDlgItem(IDCANCEL)) return;
  const CString text = BoxText();
  if (text.CompareNoCase(m_strDisplay) == 0) return;
  if (text.IsEmpty()) {
    m_edSymbol.SetWindowText("");
    return;
  }
  Resolve(text);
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
  if (!pDX->m_bSaveAndValidate || m_nRotate) {
    DDX_SpinBox(pDX, 1121, m_nCycle);
    DDV_MinMaxSpinBox(pDX, 1121, m_nCycle, 3, 180);
  }
}

BOOL CTickWizardLayoutPage::OnInitDialog() {
  m_cbSubchart.SubclassDlgItem(1242, this);
  m_spinCycle.SubclassDlgItem(1121, this);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_cbSize.SubclassDlgItem(1243, this);
  m_cbText.SubclassDlgItem(1244, this);
  m_cbDigit.SubclassDlgItem(1245, this);
  m_tip.Create(this);
  // Without the layout pictures the page cannot be used: the wizard ends as Cancel.
  if (!CreateTickLayoutIcons(this, m_images, m_icons, m_tip)) {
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
  MapDialogRect(&units);
  for (UINT nID : {1141u, 1142u}) CTradeUtil::DrawDlgItemUnderline(&dc, this, nID, units.right);
  DrawSeparator(dc);
  for (CZephModeIcon& icon : m_icons) {
    if (!icon.GetSafeHwnd()) continue;
    CRect rc;
    icon.GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.InflateRect(1, 1);
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}
