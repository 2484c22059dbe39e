#include "TickSettingSheet.h"

#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include <algorithm>
#include <memory>

#include "PaneWnd.h"
#include "SettingsFontControls.h"
#include "StatusBadge.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"workspace.settings"};
constexpr UINT kLayoutBitmap = 54;
constexpr UINT kIconStrip = 55;
constexpr COLORREF kStripMask = RGB(0xC0, 0xC0, 0xC0);
constexpr UINT kIdsKindFirst = 39050;

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

bool Checked(CWnd* pPage, int nID) { return pPage->IsDlgButtonChecked(nID) == BST_CHECKED; }
void Check(CWnd* pPage, int nID, BOOL bOn) { pPage->CheckDlgButton(nID, bOn ? BST_CHECKED : BST_UNCHECKED); }
void Enable(CWnd* pPage, int nID, BOOL bOn) {
  if (CWnd* p = pPage->GetDlgItem(nID)) p->EnableWindow(bOn);
}
void Show(CWnd* pPage, int nID, BOOL bOn) {
  if (CWnd* p = pPage->GetDlgItem(nID)) p->ShowWindow(bOn ? SW_SHOW : SW_HIDE);
}

// The etched lines through the hidden marks, to 7 dialog units short of the right edge.
void DrawMarks(CDialog* pPage, CDC& dc, std::initializer_list<UINT> ids) {
  CRect rc(0, 0, 7, 0);
  pPage->MapDialogRect(&rc);
  for (UINT nID : ids) CTradeUtil::DrawDlgItemUnderline(&dc, pPage, nID, rc.right);
}

int FindKind(const CComboBox& combo, int nKind) {
  for (int i = 0; i < combo.GetCount(); i++)
    if (static_cast<int>(combo.GetItemData(i)) == nKind) return i;
  return -1;
}

int SymbolType(const CString& strSymbol) {
  IStockMgr* p = StockMgr();
  int nType = 0;
  return p && !strSymbol.IsEmpty() && p->LookUpSymbolInt(110, strSymbol, "", nType) ? nType : 0;
}

}  // namespace

std::vector<int> TickChildKindsInOrder(BOOL bWithSystem) {
  std::vector<int> kinds;
  // The mainland rankings (47-50) come only as tabs of a mainland stock.
  for (int k = 1; k < CTickModeData::kNoChildKind; k++)
    if (bWithSystem || (k != 38 && k != 39)) kinds.push_back(k);
  for (const auto& [kind, before] : CTickModeData::GetDefaultChildKindMoves()) {
    auto it = std::find(kinds.begin(), kinds.end(), kind);
    if (it == kinds.end() || std::find(kinds.begin(), kinds.end(), before) == kinds.end()) continue;
    kinds.erase(it);
    kinds.insert(std::find(kinds.begin(), kinds.end(), before), kind);
  }
  return kinds;
}

void FillTickSubchartCombo(CComboBox& combo, int nLayout, int nKeep, BOOL bForce) {
  combo.ResetContent();
  for (int k : TickChildKindsInOrder(TRUE)) {
    if (k == 1 && nLayout != 1) continue;
    if (k == 2 && (nLayout == 4 || nLayout == 5)) continue;
    combo.SetItemData(combo.AddString(LoadText(kIdsKindFirst + k)), k);
  }
  const BOOL bAllowed = FindKind(combo, nKeep) >= 0;
  const int nDefault = nLayout == 1 ? 1 : nLayout <= 3 ? 2 : nLayout <= 5 ? 3 : 0;
  combo.SetCurSel(FindKind(combo, bForce || !bAllowed ? nDefault : nKeep));
}

void SubclassTickSpin(CZephSpinBox& spin, CWnd* pPage, int nID, int nMin, int nMax) {
  spin.SubclassDlgItem(nID, pPage);
  spin.SetRange(nMin, nMax);
  spin.SetDecimals(0);
  spin.SetUseInnerMinMax(TRUE);
}

void ExchangeTickSpin(CDataExchange* pDX, BOOL bCounts, int nID, int& nValue, int nMin, int nMax) {
  if (pDX->m_bSaveAndValidate && !bCounts) return;
  DDX_SpinBox(pDX, nID, nValue);
  DDV_MinMaxSpinBox(pDX, nID, nValue, nMin, nMax);
}

BOOL TickSymbolHasOddLots(const CString& strSymbol, int* pnType) {
  if (pnType) *pnType = 0;
  IStockMgr* pStock = StockMgr();
  CStockKey* pKey = nullptr;
  if (!pStock || strSymbol.IsEmpty() || !pStock->CreateStockKey(strSymbol, &pKey, 0) || !pKey) return FALSE;
  const BOOL bOdd = HasOddLotTradeTime(pKey);
  if (pnType) *pnType = pKey->GetSymbolType();
  delete pKey;
  return bOdd;
}

CString TickSymbolListName(const CListID& list) {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = p ? p->GetSymbolListMgr() : nullptr;
  CString name;
  if (pMgr) {
    const int nType = list.GetType();
    if (nType == 1 || nType == 6)
      pMgr->GetZephSymbolListName(list.GetID(), name, nType);
    else if (nType == 2)
      pMgr->GetGroupName(list.GetID(), name);
  }
  return name;
}

BOOL CreateTickLayoutIcons(CDialog* pPage, CImageList& images, CZephModeIcon* pIcons, CToolTipCtrl& tip) {
  constexpr int kLayouts = CTickGeneralPage::kLayouts;
  if (!images.GetSafeHandle()) {
    CBitmap strip;
    if (!strip.LoadBitmap(kLayoutBitmap) || !images.Create(64, 64, ILC_COLOR24 | ILC_MASK, kLayouts, 0) ||
        images.Add(&strip, RGB(0, 0, 0)) < 0 || images.GetImageCount() < kLayouts) {
      kLog.Error("the layout pictures (bitmap %u) are missing", kLayoutBitmap);
      return FALSE;
    }
  }
  for (int i = 0; i < kLayouts; i++) {
    const UINT nID = 1103 + i;
    CWnd* pHolder = pPage->GetDlgItem(nID);
    if (!pHolder) continue;
    CRect rc;
    pHolder->GetWindowRect(&rc);
    pPage->ScreenToClient(&rc);
    pHolder->ShowWindow(SW_HIDE);
    pHolder->DestroyWindow();
    if (!pIcons[i].Create(rc, pPage, nID, &images, i, &tip, LoadText(43600 + i)))
      kLog.Error("layout picture %d could not be made", i + 1);
  }
  return TRUE;
}

// ---- the general page ----

BEGIN_MESSAGE_MAP(CTickGeneralPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CONTROL_RANGE(BN_CLICKED, 1103, 1107, OnLayout)
  ON_BN_CLICKED(1101, OnSearch)
  ON_EN_KILLFOCUS(1121, OnSymbolKillFocus)
  ON_BN_CLICKED(1102, OnChooseList)
  ON_BN_CLICKED(1181, OnShowTab)
  ON_BN_CLICKED(1183, OnRotate)
  ON_BN_CLICKED(1184, OnSymbolRotate)
  ON_BN_CLICKED(1185, OnShowSymbolID)
  ON_CBN_SELCHANGE(1243, OnSizeSelChange)
END_MESSAGE_MAP()

CTickGeneralPage::CTickGeneralPage() : CModePropertyPage(301) {}
CTickGeneralPage::~CTickGeneralPage() = default;

CTickModeData* CTickGeneralPage::Data() const { return dynamic_cast<CTickModeData*>(GetSheetModeData()); }

void CTickGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // Each interval counts only while its rotation is on.
  ExchangeTickSpin(pDX, Checked(this, 1183), 1123, m_nCycleTime, 3, 180);
  ExchangeTickSpin(pDX, Checked(this, 1184), 1124, m_nSymbolCycleTime, 3, 180);
}

BOOL CTickGeneralPage::OnInitDialog() {
  m_edSymbol.SubclassDlgItem(1121, this);
  m_btnSearch.SubclassDlgItem(1101, this);
  m_cbSubchart.SubclassDlgItem(1242, this);
  m_spinCycle.SubclassDlgItem(1123, this);
  m_spinSymbolCycle.SubclassDlgItem(1124, this);
  m_cbSize.SubclassDlgItem(1243, this);
  m_cbTextFace.SubclassDlgItem(1244, this);
  m_cbDigitFace.SubclassDlgItem(1245, this);
  CModePropertyPage::OnInitDialog();
  for (CZephSpinBox* pSpin : {&m_spinCycle, &m_spinSymbolCycle}) {
    pSpin->SetRange(3, 180);
    pSpin->SetDecimals(0);
    pSpin->SetUseInnerMinMax(TRUE);
  }

  // Without the layout pictures the page cannot be used: the sheet ends as Cancel.
  m_tip.Create(this);
  m_tip.AddTool(&m_btnSearch, LoadText(43610));
  if (!CreateTickLayoutIcons(this, m_images, m_icons, m_tip)) {
    if (CWnd* pSheet = GetParentSheet()) pSheet->PostMessage(WM_COMMAND, IDCANCEL);
    return FALSE;
  }
  m_icons[0].SetCheck(TRUE);
  Show(this, 1141, FALSE);
  Show(this, 1142, FALSE);
  m_btnSearch.SetBitmap(kIconStrip, 16, 16, 2, kStripMask);
  LoadFromModeData();
  return TRUE;
}

void CTickGeneralPage::OnPaint() {
  CPaintDC dc(this);
  DrawMarks(this, dc, {1141, 1142});
  for (CZephModeIcon& icon : m_icons) {
    if (!icon.GetSafeHwnd()) continue;
    CRect rc;
    icon.GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.InflateRect(1, 1);
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

void CTickGeneralPage::LoadFromModeData() {
  CTickModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return;
  m_bBusy = FALSE;
  settingsfont::FillFaceCombos(m_cbTextFace, m_cbDigitFace);
  ShowSymbol();
  Check(this, 1185, pData->GetShowSymbolID());
  Check(this, 1184, pData->GetSymbolRotate());
  m_spinSymbolCycle.EnableWindow(pData->GetSymbolRotate() != 0);
  m_nSymbolCycleTime = pData->GetSymbolCycleTime();
  m_spinSymbolCycle.SetValue(m_nSymbolCycleTime);
  Check(this, pData->GetLockSymbol() ? 1161 : 1162, TRUE);
  Check(this, pData->GetLockSymbol() ? 1162 : 1161, FALSE);
  const CListID* pList = pData->GetSymbolList(TRUE);
  m_list.SetData(pList ? pList->GetType() : 0, pList ? pList->GetID() : CString());
  ShowListName();

  int nLayout = pData->GetCurrentLayout();
  if (nLayout < 1 || nLayout > kLayouts) nLayout = 1;
  for (int i = 0; i < kLayouts; i++) m_icons[i].SetCheck(i == nLayout - 1);
  FillSubchart(nLayout, 0, TRUE);
  if (const int n = FindKind(m_cbSubchart, pData->GetSubchart()); n >= 0) m_cbSubchart.SetCurSel(n);

  Check(this, 1181, pData->GetShowTab());
  Enable(this, 1163, pData->GetShowTab());
  Enable(this, 1164, pData->GetShowTab());
  Check(this, 1163, pData->GetTabAlignType() == 1);
  Check(this, 1164, pData->GetTabAlignType() != 1);
  Check(this, 1182, pData->GetShowTitle());
  Check(this, 1186, pData->GetShowGroupInfo());
  settingsfont::ShowFontSet(m_cbSize, m_cbTextFace, m_cbDigitFace, *pData);
  Check(this, 1183, pData->GetRotate());
  m_spinCycle.EnableWindow(pData->GetRotate() != 0);
  m_nCycleTime = pData->GetCycleTime();
  m_spinCycle.SetValue(m_nCycleTime);
}

// The copy's symbol, else the first of its list; shown by its display text.
void CTickGeneralPage::ShowSymbol() {
  CTickModeData* pData = Data();
  CString symbol;
  if (!pData->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
    if (IStockMgr* p = StockMgr()) {
      const CListID* pList = pData->GetSymbolList(TRUE);
      CListID list = pList ? *pList : CListID();
      p->GetFirstSymbolOfList(symbol, &list);
    }
  }
  m_strSymbol = symbol;
  pData->SetActiveSymbol(symbol, FALSE, FALSE);
  if (symbol.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(symbol, m_strDisplay)) m_strDisplay.Empty();
  m_edSymbol.SetWindowText(m_strDisplay);
}

void CTickGeneralPage::ShowListName() { SetDlgItemText(1122, TickSymbolListName(m_list)); }

void CTickGeneralPage::FillSubchart(int nLayout, int nKeep, BOOL bAtLoad) {
  FillTickSubchartCombo(m_cbSubchart, nLayout, nKeep, bAtLoad);
}

void CTickGeneralPage::OnLayout(UINT nID) {
  const int i = static_cast<int>(nID) - 1103;
  for (int j = 0; j < kLayouts; j++) m_icons[j].SetCheck(j == i);
  const int nSel = m_cbSubchart.GetCurSel();
  FillSubchart(i + 1, nSel >= 0 ? static_cast<int>(m_cbSubchart.GetItemData(nSel)) : 0, FALSE);
}

BOOL CTickGeneralPage::LookUp(const CString& strText) {
  m_bBusy = TRUE;
  CString id, display;
  const BOOL bFound = CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, id, display);
  if (bFound) {
    m_strSymbol = id;
    m_strDisplay = display;
    if (CTickModeData* pData = Data()) pData->SetActiveSymbol(id, FALSE, FALSE);
    m_edSymbol.SetWindowText(display);
  }
  m_bBusy = FALSE;
  return bFound;
}

void CTickGeneralPage::OnSearch() {
  CString text;
  m_edSymbol.GetWindowText(text);
  LookUp(text.CompareNoCase(m_strDisplay) == 0 ? CString() : text);
}

void CTickGeneralPage::OnSymbolKillFocus() {
  if (m_bBusy) return;
  CWnd* pFocus = GetFocus();
  CWnd* pSheet = GetParentSheet();
  if (pFocus && pSheet && pFocus == pSheet->GetDlgItem(IDCANCEL)) return;
  CString text;
  m_edSymbol.GetWindowText(text);
  if (!text.IsEmpty() && !LookUp(text)) m_edSymbol.SetFocus();
}

BOOL CTickGeneralPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x')) {
    if (m_btnSearch.IsWindowEnabled()) OnSearch();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_edSymbol.GetSafeHwnd()) {
    CString text;
    m_edSymbol.GetWindowText(text);
    if (!LookUp(text)) m_edSymbol.SetFocus();
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CTickGeneralPage::OnKillActive() {
  CString text;
  m_edSymbol.GetWindowText(text);
  if (text.IsEmpty()) {
    ShowSymbol();
    return TRUE;
  }
  if (!LookUp(text)) {
    m_edSymbol.SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CTickGeneralPage::OnCancel() {
  m_bBusy = TRUE;
  CModePropertyPage::OnCancel();
}

void CTickGeneralPage::OnChooseList() {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = p ? p->GetSymbolListMgr() : nullptr;
  if (!pMgr) return;
  int nType = m_list.GetType();
  CString strID = m_list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, p->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  m_list.SetData(nType, strID);
  ShowListName();
}

void CTickGeneralPage::OnShowTab() {
  const BOOL bOn = Checked(this, 1181);
  Enable(this, 1163, bOn);
  Enable(this, 1164, bOn);
}

void CTickGeneralPage::OnRotate() {
  const BOOL bOn = Checked(this, 1183);
  if (CTickModeData* pData = Data()) pData->SetRotate(bOn);
  m_spinCycle.EnableWindow(bOn);
}

void CTickGeneralPage::OnSymbolRotate() {
  const BOOL bOn = Checked(this, 1184);
  if (CTickModeData* pData = Data()) pData->SetSymbolRotate(bOn);
  m_spinSymbolCycle.EnableWindow(bOn);
}

void CTickGeneralPage::OnShowSymbolID() {
  if (CTickModeData* pData = Data()) pData->SetShowSymbolID(Checked(this, 1185));
}

// The size goes to the copy only when chosen: a size off the table stays.
void CTickGeneralPage::OnSizeSelChange() {
  if (CTickModeData* pData = Data()) settingsfont::StoreSize(m_cbSize, *pData);
}

BOOL CTickGeneralPage::SaveToModeData() {
  CTickModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  pData->SetActiveSymbol(m_strSymbol, FALSE, FALSE);
  const int nSymbolCycle = static_cast<int>(m_spinSymbolCycle.GetValue());
  const int nCycle = static_cast<int>(m_spinCycle.GetValue());
  const BOOL bExchanged = UpdateData(TRUE);
  if (pData->GetSymbolRotate() && bExchanged) pData->SetSymbolCycleTime(nSymbolCycle);
  pData->UpdateLockSymbol(Checked(this, 1161));
  pData->GetListID().SetData(m_list.GetType(), m_list.GetID());
  for (int i = 0; i < kLayouts; i++)
    if (m_icons[i].GetCheck()) {
      pData->SetLayout(i + 1);
      break;
    }
  pData->UpdateShowTab(Checked(this, 1181));
  if (Checked(this, 1163))
    pData->SetTabAlignType(1);
  else if (Checked(this, 1164))
    pData->SetTabAlignType(2);
  pData->UpdateShowTitle(Checked(this, 1182));
  pData->UpdateShowGroupInfo(Checked(this, 1186));
  if (const int nSel = m_cbSubchart.GetCurSel(); nSel >= 0)
    pData->SetSubchart(static_cast<int>(m_cbSubchart.GetItemData(nSel)));
  settingsfont::StoreFaces(m_cbTextFace, m_cbDigitFace, *pData);
  if (pData->GetRotate() && bExchanged) pData->SetCycleTime(nCycle);
  return TRUE;
}

// ---- the chart page ----

BEGIN_MESSAGE_MAP(CTickChartPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(1181, OnVolume)
  ON_EN_SETFOCUS(1121, OnPercentFocus)
END_MESSAGE_MAP()

CTickChartPage::CTickChartPage() : CModePropertyPage(302) {}

CTickModeData* CTickChartPage::Data() const { return dynamic_cast<CTickModeData*>(GetSheetModeData()); }

void CTickChartPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  ExchangeTickSpin(pDX, Checked(this, 1167), 1121, m_nPercent, 1, 100);
}

BOOL CTickChartPage::OnInitDialog() {
  m_spinPercent.SubclassDlgItem(1121, this);
  m_cbLineWidth.SubclassDlgItem(1242, this);
  CModePropertyPage::OnInitDialog();
  m_spinPercent.SetRange(1, 100);
  m_spinPercent.SetDecimals(0);
  Show(this, 1141, FALSE);
  Show(this, 1142, FALSE);
  LoadFromModeData();
  return TRUE;
}

void CTickChartPage::OnPaint() {
  CPaintDC dc(this);
  DrawMarks(this, dc, {1141, 1142});
}

void CTickChartPage::LoadFromModeData() {
  CTickModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return;
  static const int kCharts[] = {1161, 1162, 1163, 1177, 1178, 1179};  // Chart 1 to 6
  const int nChart = pData->GetChart();
  for (int i = 0; i < 6; i++) Check(this, kCharts[i], (nChart >= 1 && nChart <= 6 ? nChart : 3) == i + 1);
  static const int kScales[] = {1164, 1165, 1166, 1167, 1174};  // YScale 1 to 5
  const int nScale = pData->GetYScale();
  for (int i = 0; i < 5; i++) Check(this, kScales[i], (nScale >= 1 && nScale <= 5 ? nScale : 4) == i + 1);
  Check(this, 1168, pData->GetYLabel() == 1);
  Check(this, 1169, pData->GetYLabel() != 1);
  Check(this, 1170, pData->GetLineColor() == 1);
  Check(this, 1171, pData->GetLineColor() != 1);
  m_nPercent = pData->GetPercent();
  m_spinPercent.SetValue(m_nPercent);
  m_cbLineWidth.FillWidths();
  m_cbLineWidth.SetCurSel(pData->GetLineWidth() - 1);
  {
    CClientDC dc(&m_cbLineWidth);
    CFont* pOld = dc.SelectObject(m_cbLineWidth.GetFont());
    m_cbLineWidth.SetItemHeight(0, dc.GetTextExtent("1").cy);
    dc.SelectObject(pOld);
  }
  Check(this, 1184, pData->GetShowBenchmark());
  Check(this, 1183, pData->GetShowInd());
  for (int nID : {1185, 1186}) {
    Check(this, nID, FALSE);
    Enable(this, nID, FALSE);
    Show(this, nID, FALSE);
  }
  Check(this, 1187, pData->GetShowMaxMinPrice());
  Check(this, 1188, pData->GetShowCDP());
  Check(this, 1191, pData->GetShowAvgLine());

  // The two hidden boxes leave no gap: the volume block moves up into their place (once).
  if (!m_bGapClosed) {
    m_bGapClosed = TRUE;
    CRect rcFrom, rcTo;
    if (CWnd* pFrom = GetDlgItem(1143); pFrom && GetDlgItem(1185)) {
      pFrom->GetWindowRect(&rcFrom);
      GetDlgItem(1185)->GetWindowRect(&rcTo);
      const int dy = rcFrom.top - rcTo.top;
      for (int nID : {1143, 1142, 1181, 1144, 1172, 1173, 1182, 1183}) {
        CWnd* p = GetDlgItem(nID);
        if (!p) continue;
        CRect rc;
        p->GetWindowRect(&rc);
        ScreenToClient(&rc);
        p->SetWindowPos(NULL, rc.left, rc.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }

  // Odd-lot choices only for symbols with odd-lot trading periods.
  CString symbol;
  const BOOL bOddLots = pData->GetActiveSymbol(symbol) && TickSymbolHasOddLots(symbol);
  Show(this, 1192, bOddLots);
  Show(this, 1193, bOddLots);
  if (bOddLots) {
    Check(this, 1192, pData->GetOddPriceDif());
    Check(this, 1193, pData->GetOddPrice());
  }

  const int nVolume = pData->GetVolume();
  Check(this, 1181, nVolume != 1);
  for (int nID : {1172, 1173, 1182}) Enable(this, nID, nVolume != 1);
  if (nVolume == 1) {
    for (int nID : {1172, 1173, 1182}) Check(this, nID, FALSE);
  } else {
    Check(this, 1172, pData->GetVolumeScale() == 1);
    Check(this, 1173, pData->GetVolumeScale() != 1);
    Check(this, 1182, nVolume == 3);
    m_nKeptScale = pData->GetVolumeScale() == 1 ? 1 : 2;
    m_bKept1182 = nVolume == 3;
  }
}

BOOL CTickChartPage::OnSetActive() {
  CTickModeData* pData = Data();
  CString symbol;
  // Spreads and combinations (types 26, 27) have no CDP lines.
  const int nType = pData && pData->GetActiveSymbol(symbol) ? SymbolType(symbol) : 0;
  if (nType == 26 || nType == 27) {
    pData->SetShowCDP(0);
    Check(this, 1188, FALSE);
    Enable(this, 1188, FALSE);
  } else {
    Enable(this, 1188, TRUE);
  }
  return CModePropertyPage::OnSetActive();
}

void CTickChartPage::OnVolume() {
  const BOOL bOn = !Checked(this, 1181);
  Check(this, 1181, bOn);
  if (!bOn) {
    m_nKeptScale = Checked(this, 1172) ? 1 : 2;
    m_bKept1182 = Checked(this, 1182);
    for (int nID : {1172, 1173, 1182}) {
      Check(this, nID, FALSE);
      Enable(this, nID, FALSE);
    }
    return;
  }
  for (int nID : {1172, 1173, 1182}) Enable(this, nID, TRUE);
  Check(this, 1172, m_nKeptScale == 1);
  Check(this, 1173, m_nKeptScale != 1);
  Check(this, 1182, m_bKept1182);
}

void CTickChartPage::OnPercentFocus() {
  Check(this, 1167, TRUE);
  for (int nID : {1164, 1165, 1166, 1174}) Check(this, nID, FALSE);
}

BOOL CTickChartPage::SaveToModeData() {
  CTickModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  if (!UpdateData(TRUE)) return FALSE;
  pData->SetChart(Checked(this, 1161) ? 1 : Checked(this, 1162) ? 2 : Checked(this, 1177) ? 4
                  : Checked(this, 1178)   ? 5
                  : Checked(this, 1179)   ? 6
                                          : 3);
  pData->SetYScale(Checked(this, 1164) ? 1 : Checked(this, 1165) ? 2 : Checked(this, 1166) ? 3
                   : Checked(this, 1174)   ? 5
                                           : 4);
  pData->SetYLabel(Checked(this, 1168) ? 1 : 2);
  pData->SetLineColor(Checked(this, 1170) ? 1 : 2);
  pData->SetVolumeScale(Checked(this, 1172) ? 1 : 2);
  if (Checked(this, 1167)) pData->UpdatePercent(m_nPercent);
  pData->SetShowBenchmark(Checked(this, 1184));
  pData->SetVolume(!Checked(this, 1181) ? 1 : Checked(this, 1182) ? 3 : 2);
  pData->UpdateShowInd(Checked(this, 1183));
  pData->SetLineWidth(m_cbLineWidth.GetCurSel() + 1);
  pData->SetShowMOPrice(Checked(this, 1185));
  pData->SetShowAlertPrice(Checked(this, 1186));
  pData->SetShowMaxMinPrice(Checked(this, 1187));
  pData->SetShowCDP(Checked(this, 1188));
  pData->SetShowAvgLine(Checked(this, 1191));
  pData->SetOddPriceDif(Checked(this, 1192));
  pData->SetOddPrice(Checked(this, 1193));
  return TRUE;
}

// ---- the rotation page ----

BEGIN_MESSAGE_MAP(CTickRotatePage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(1101, OnAdd)
  ON_LBN_DBLCLK(1202, OnAdd)
  ON_BN_CLICKED(1102, OnRemove)
  ON_BN_CLICKED(1103, OnUp)
  ON_BN_CLICKED(1104, OnDown)
  ON_LBN_SELCHANGE(1202, OnCandidateSelChange)
  ON_LBN_SELCHANGE(1203, OnChosenSelChange)
END_MESSAGE_MAP()

CTickRotatePage::CTickRotatePage() : CModePropertyPage(303) {}

CTickModeData* CTickRotatePage::Data() const { return dynamic_cast<CTickModeData*>(GetSheetModeData()); }

BOOL CTickRotatePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_tip.Create(this);
  m_lists.Attach(m_tip);
  Show(this, 1141, FALSE);
  Show(this, 1142, FALSE);
  LoadFromModeData();
  return TRUE;
}

BOOL CTickRotatePage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CTickRotatePage::OnPaint() {
  CPaintDC dc(this);
  DrawMarks(this, dc, {1141, 1142});
}

void CTickRotatePage::LoadFromModeData() {
  CTickModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return;
  m_lists.Load(pData->GetRotatePaneIDs(), pData->GetSelectRotatePaneIDs());
}

BOOL CTickRotatePage::SaveToModeData() {
  CTickModeData* pData = Data();
  if (!pData || !GetSafeHwnd()) return TRUE;
  CUIntArray all, selected;
  m_lists.Save(all, selected);
  pData->SetRotatePaneIDs(all);
  pData->SetSelectRotatePaneIDs(selected);
  return TRUE;
}

// ---- the rotation lists ----

void CTickRotateLists::Attach(CToolTipCtrl& tip) {
  m_lbCandidates.SubclassDlgItem(1202, m_pPage);
  m_lbChosen.SubclassDlgItem(1203, m_pPage);
  m_btnUp.SubclassDlgItem(1103, m_pPage);
  m_btnDown.SubclassDlgItem(1104, m_pPage);
  tip.AddTool(&m_btnUp, LoadText(43615));
  tip.AddTool(&m_btnDown, LoadText(43616));
  m_btnUp.SetBitmap(kIconStrip, 16, 16, 3, kStripMask);
  m_btnDown.SetBitmap(kIconStrip, 16, 16, 4, kStripMask);
}

BOOL CTickRotateLists::Chosen(const CString& strText) const {
  return m_lbChosen.FindStringExact(-1, strText) != LB_ERR;
}

// The candidates not chosen yet, the first selected.
void CTickRotateLists::FillCandidates() {
  const auto& fnSystem = GetPaneHooks().fnEditSystemPage;
  m_lbCandidates.ResetContent();
  for (int k : TickChildKindsInOrder(fnSystem && fnSystem())) {
    const CString text = LoadText(39050 + k);
    if (Chosen(text)) continue;
    m_lbCandidates.SetItemData(m_lbCandidates.AddString(text), k);
  }
  m_lbCandidates.SetCurSel(m_lbCandidates.GetCount() > 0 ? 0 : -1);
  if (m_lbChosen.GetCount() > 0 && m_lbChosen.GetCurSel() < 0) m_lbChosen.SetCurSel(0);
}

void CTickRotateLists::Load(const CUIntArray& rotate, const CUIntArray& select) {
  m_lbChosen.ResetContent();
  for (INT_PTR i = 0; i < rotate.GetSize(); i++) {
    const int k = static_cast<int>(rotate[i]);
    const int n = m_lbChosen.AddString(LoadText(39050 + k));
    m_lbChosen.SetItemData(n, k);
    BOOL bSelected = FALSE;
    for (INT_PTR j = 0; j < select.GetSize(); j++) bSelected = bSelected || select[j] == rotate[i];
    m_lbChosen.SetCheck(n, bSelected);
  }
  m_lbChosen.SetCurSel(m_lbChosen.GetCount() - 1);
  FillCandidates();
  UpdateButtons();
}

void CTickRotateLists::Save(CUIntArray& all, CUIntArray& selected) const {
  all.RemoveAll();
  selected.RemoveAll();
  for (int i = 0; i < m_lbChosen.GetCount(); i++) {
    const UINT k = static_cast<UINT>(m_lbChosen.GetItemData(i));
    all.Add(k);
    if (m_lbChosen.GetCheck(i)) selected.Add(k);
  }
}

void CTickRotateLists::Refuse() {
  const auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  if (fn) fn(m_pPage, 43500, MB_OK | MB_ICONINFORMATION);
}

void CTickRotateLists::UpdateMoveButtons() {
  const int nSel = m_lbChosen.GetCurSel();
  const int nCount = m_lbChosen.GetCount();
  m_btnUp.EnableWindow(nSel > 0 && nSel < nCount);
  m_btnDown.EnableWindow(nSel >= 0 && nSel < nCount - 1);
}

void CTickRotateLists::UpdateButtons() {
  const BOOL bCandidates = m_lbCandidates.GetCount() > 0;
  const BOOL bChosen = m_lbChosen.GetCount() > 0;
  Enable(m_pPage, 1101, bCandidates);
  Enable(m_pPage, 1102, bChosen);
  if (!bCandidates && bChosen) m_pPage->GetDlgItem(1102)->SetFocus();
  if (!bChosen && bCandidates) m_pPage->GetDlgItem(1101)->SetFocus();
  UpdateMoveButtons();
}

void CTickRotateLists::OnAdd() {
  const int nSel = m_lbCandidates.GetCurSel();
  if (nSel < 0) {
    Refuse();
    return;
  }
  CString text;
  m_lbCandidates.GetText(nSel, text);
  if (Chosen(text)) {
    m_pPage->GetDlgItem(1102)->SetFocus();
    Enable(m_pPage, 1101, FALSE);
    return;
  }
  const int nKind = static_cast<int>(m_lbCandidates.GetItemData(nSel));
  const int nAt = m_lbChosen.GetCurSel() < 0 ? m_lbChosen.GetCount() : m_lbChosen.GetCurSel() + 1;
  const int n = m_lbChosen.InsertString(nAt, text);
  m_lbChosen.SetItemData(n, nKind);
  m_lbChosen.SetCheck(n, 1);
  m_lbChosen.SetCurSel(n);
  m_lbCandidates.DeleteString(nSel);
  const int nNext = std::min(nSel, m_lbCandidates.GetCount() - 1);
  m_lbCandidates.SetCurSel(nNext);
  UpdateButtons();
  if (nNext >= 0) {
    CString next;
    m_lbCandidates.GetText(nNext, next);
    Enable(m_pPage, 1101, !Chosen(next));
  }
}

void CTickRotateLists::OnRemove() {
  const int nSel = m_lbChosen.GetCurSel();
  if (nSel < 0) {
    Refuse();
    return;
  }
  m_lbChosen.DeleteString(nSel);
  m_lbChosen.SetCurSel(std::min(nSel, m_lbChosen.GetCount() - 1));
  FillCandidates();
  UpdateButtons();
}

void CTickRotateLists::Swap(int nFrom, int nTo) {
  CString text;
  m_lbChosen.GetText(nFrom, text);
  const DWORD_PTR nKind = m_lbChosen.GetItemData(nFrom);
  const int nCheck = m_lbChosen.GetCheck(nFrom);
  m_lbChosen.DeleteString(nFrom);
  const int n = m_lbChosen.InsertString(nTo, text);
  m_lbChosen.SetItemData(n, nKind);
  m_lbChosen.SetCheck(n, nCheck);
  m_lbChosen.SetCurSel(n);
  UpdateMoveButtons();
}

void CTickRotateLists::OnUp() {
  const int nSel = m_lbChosen.GetCurSel();
  if (nSel < 0) {
    Refuse();
    return;
  }
  if (nSel > 0) Swap(nSel, nSel - 1);
}

void CTickRotateLists::OnDown() {
  const int nSel = m_lbChosen.GetCurSel();
  if (nSel < 0) {
    Refuse();
    return;
  }
  if (nSel < m_lbChosen.GetCount() - 1) Swap(nSel, nSel + 1);
}

void CTickRotateLists::OnCandidateSelChange() {
  const int nSel = m_lbCandidates.GetCurSel();
  if (nSel < 0) return;
  CString text;
  m_lbCandidates.GetText(nSel, text);
  const BOOL bChosen = Chosen(text);
  Enable(m_pPage, 1101, !bChosen);
  if (bChosen) m_pPage->GetDlgItem(1102)->SetFocus();
}

// ---- the sheet ----

CTickSettingSheet::CTickSettingSheet(CWnd* pParent)
    : CModeSettingSheet("11547113-A908-4e8f-AF01-2F454F5898B0", pParent, CTickModeData::kPaneKind) {
  AddPage(&m_general);
  AddPage(&m_chart);
  AddPage(&m_rotate);
}

CTickSettingSheet::~CTickSettingSheet() = default;

BOOL CTickSettingSheet::OnInitDialog() {
  const BOOL bResult = CModeSettingSheet::OnInitDialog();
  // Alt+D the general page, Alt+P the chart page, Alt+T the rotation page.
  static const char* const kCaptions[] = {"(&D)", "(&P)", "(&T)"};
  static const int kPages[] = {0, 1, 2};
  AddPageMnemonics(1115, kCaptions, kPages, 3);
  return bResult;
}
