// The K-chart pane's chart menu and its commands: main chart types, overlays,
// the active sub chart's indicator, the price marks and the export.
#include <FrequencyUtility.h>
#include <StrUtil.h>
#include <afxdisp.h>
#include <zephCommon.h>
#include <zephExcelAp.h>

#include <algorithm>
#include <memory>

#include "DataInspectBar.h"
#include "IndicatorCatalog.h"
#include "IndicatorParamDlg.h"
#include "KChartCommands.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "ModalGuard.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "SysParam.h"
#include "TABaseWnd.h"
#include "ToggleInspectorCommand.h"
#include "zdiag/Diag.h"
#include "zephDoModal.h"

namespace {

constexpr zdiag::Channel kLog{"workspace.kchart"};
constexpr UINT kChartMenu = 8600;
constexpr UINT kNoIntradayMenu = 8540;  // while intraday data are not served
constexpr UINT kNoExportData = 62961;
constexpr UINT kNoFreeSubChart = 43526;
constexpr UINT kCannotRemove = 43525;
constexpr UINT kNoSpreadsheetLink = 62965;
constexpr UINT kChooseCompare = 8635;
constexpr int kGroupMenuFirst = 3;  // positions 3..7: the catalogue's groups in its order

// {base command, first id, end id} of the indicator commands.
struct IndicatorRange {
  int base, first, end;
};
constexpr IndicatorRange kIndicatorRanges[] = {
    {8650, 0, 49}, {8700, 100, 108}, {8750, 200, 219}, {8800, 1000, 1032}, {8850, 2000, 2019}};

constexpr int kTypeOfCommand[] = {0, 1, 2, 3, 4, 6, 5};  // 8616..8622

// The catalogue group that lists an indicator id; -1 for none.
int CatalogGroupOf(int nID) {
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    IndicatorCatalogEntry entry;
    for (int k = 0; GetIndicatorCatalogEntry(entry, GetIndicatorGroupId(g), k); k++)
      if (entry.nIndicatorId == nID) return GetIndicatorGroupId(g);
  }
  return -1;
}

}  // namespace

int CKChartPaneWnd::CommandToMainChartType(UINT nID) {
  return nID >= 8616 && nID <= 8622 ? kTypeOfCommand[nID - 8616] : 1;
}

UINT CKChartPaneWnd::MainChartTypeToCommand(int nType) {
  for (UINT i = 0; i < 7; i++)
    if (kTypeOfCommand[i] == nType) return 8616 + i;
  return 8617;
}

int CKChartPaneWnd::IndicatorIdOfCommand(UINT nID) {
  for (const IndicatorRange& r : kIndicatorRanges) {
    const int off = static_cast<int>(nID) - r.base;
    if (off > 0 && off < r.end - r.first) return r.first + off;
  }
  return -1;
}

UINT CKChartPaneWnd::CommandOfIndicatorId(int nID) {
  for (const IndicatorRange& r : kIndicatorRanges)
    if (nID >= r.first && nID < r.end) return static_cast<UINT>(r.base + nID - r.first);
  return 0;
}

BOOL CKChartPaneWnd::GetIndicatorOfCommand(UINT nID, int* pGroup, int* pIndicator) {
  const int id = IndicatorIdOfCommand(nID);
  const int group = id >= 0 ? CatalogGroupOf(id) : -1;
  *pGroup = group < 0 ? -1 : group;
  *pIndicator = group < 0 ? -1 : id;
  return group >= 0;
}

int CKChartPaneWnd::SubChartSlotOfPane(int nPane) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || nPane < 1) return -1;
  for (int i = 0, shown = 0; i < CKChartModeData::kSubCharts; i++) {
    const CSubChartSetting* pSub = pData->GetSubChartSetting(pData->GetFreq(), i);
    if (pSub && pSub->IsShown() && ++shown == nPane) return i;
  }
  return -1;
}

int CKChartPaneWnd::IndicatorSlotOfPane(int nPane) {
  // From the main chart a pick goes to the first sub chart; the last slot is
  // the news panel's and takes no indicator.
  const int nSlot = SubChartSlotOfPane(nPane == 0 ? 1 : nPane);
  return nSlot < CKChartModeData::kSubCharts - 1 ? nSlot : -1;
}

BOOL CKChartPaneWnd::BuildChartMenu(CMenu& menu, int nPane) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || !m_pChart || !menu.LoadMenu(kChartMenu)) return FALSE;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return FALSE;
  PrepareFrequencyItems(pPopup);
  const int nType = pData->GetMainChartType(pData->GetFreq());
  const bool bSpecial = IsSpecialType(nType);

  // Main chart types: "no main chart" only while one of the first five sub charts shows.
  pPopup->CheckMenuItem(MainChartTypeToCommand(nType), MF_BYCOMMAND | MF_CHECKED);
  if (!IsAnyFirstSubChartShown()) pPopup->EnableMenuItem(8622, MF_BYCOMMAND | MF_GRAYED);

  // Overlays: by their flags, none on the special charts.
  CMainChartSetting* pMain = pData->GetMainChartSetting(pData->GetFreq());
  for (UINT id = 8623; id <= 8633; id++) {
    if (bSpecial) {
      pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
      continue;
    }
    if (IsOverlayShown(*pMain, id)) pPopup->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
  }
  if (pData->GetShowHighLowPrice()) pPopup->CheckMenuItem(8989, MF_BYCOMMAND | MF_CHECKED);

  // The five groups of the catalogue, the clicked sub chart's indicator checked.
  const int nSlot = SubChartSlotOfPane(nPane);
  // A sub chart more while one of the first five is free; the clicked one removed.
  bool bFree = false;
  for (int i = 0; i < CKChartModeData::kSubCharts - 1; i++)
    if (const CSubChartSetting* pSub = pData->GetSubChartSetting(pData->GetFreq(), i)) bFree = bFree || !pSub->IsShown();
  if (bSpecial || !bFree) pPopup->EnableMenuItem(8993, MF_BYCOMMAND | MF_GRAYED);
  if (bSpecial || nSlot < 0) pPopup->EnableMenuItem(8994, MF_BYCOMMAND | MF_GRAYED);
  if (!CanEditActiveIndicator()) {
    pPopup->EnableMenuItem(8991, MF_BYCOMMAND | MF_GRAYED);
    pPopup->EnableMenuItem(8992, MF_BYCOMMAND | MF_GRAYED);
  }
  const CSubChartSetting* pClicked = nSlot >= 0 ? pData->GetSubChartSetting(pData->GetFreq(), nSlot) : nullptr;
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    CMenu* pGroup = pPopup->GetSubMenu(kGroupMenuFirst + g);
    if (!pGroup) continue;
    // The label is the catalogue's, so it always names what the group holds.
    CString label;
    if (GetIndicatorCatalogGroupName(label, GetIndicatorGroupId(g)) > 0)
      pPopup->ModifyMenu(static_cast<UINT>(kGroupMenuFirst + g), MF_BYPOSITION | MF_POPUP,
                         reinterpret_cast<UINT_PTR>(pGroup->GetSafeHmenu()), label);
    // The resource holds a separator in place of the entries.
    while (pGroup->GetMenuItemCount() > 0) pGroup->DeleteMenu(0, MF_BYPOSITION);
    IndicatorCatalogEntry entry;
    for (int k = 0; GetIndicatorCatalogEntry(entry, GetIndicatorGroupId(g), k); k++)
      if (const UINT cmd = CommandOfIndicatorId(entry.nIndicatorId)) {
        const bool checked = pClicked && pClicked->GetID(1) == entry.nIndicatorId;
        pGroup->AppendMenu(MF_STRING | (checked ? MF_CHECKED : 0), cmd, entry.strName);
      }
  }
  // Indicators only for a click on the main chart or a sub chart that takes one.
  for (int g = 0; g < kIndicatorGroupCount; g++)
    if (IndicatorSlotOfPane(nPane) < 0 || bSpecial)
      pPopup->EnableMenuItem(static_cast<UINT>(kGroupMenuFirst + g), MF_BYPOSITION | MF_GRAYED);
  // The overlays (position 2) do not apply to the special charts; the chart
  // types (position 1) stay, the way back to the candles.
  if (bSpecial) pPopup->EnableMenuItem(2, MF_BYPOSITION | MF_GRAYED);
  if (!IsExportable()) pPopup->EnableMenuItem(8559, MF_BYCOMMAND | MF_GRAYED);
  return TRUE;
}

bool CKChartPaneWnd::IsSpecialChart() {
  CKChartModeData* pData = GetKChartModeData();
  return pData && IsSpecialType(pData->GetMainChartType(pData->GetFreq()));
}

BOOL CKChartPaneWnd::IsOverlayShown(const CMainChartSetting& main, UINT nID) {
  if (nID >= 8623 && nID <= 8628) return main.IsMAShown(static_cast<int>(nID - 8623));
  switch (nID) {
    case 8629: return main.IsAlligatorShown();
    case 8630: return main.IsMAChannelShown();
    case 8631: return main.IsBBandShown();
    case 8632: return main.IsSARShown();
    case 8633: return main.IsCDPShown();
    default: return FALSE;
  }
}

bool CKChartPaneWnd::IsExportable() {
  CKChartModeData* pData = GetKChartModeData();
  CStockKey* pKey = GetStockKey();
  if (!pData || !pKey || IsSpecialChart()) return false;
  const int dot = m_strPooled.ReverseFind('.');
  CString suffix = dot >= 0 ? m_strPooled.Mid(dot + 1) : CString();
  suffix.MakeUpper();
  for (LPCSTR s : {"TW", "TE", "TF", "SG", "FX"})
    if (suffix == s) return true;
  return false;
}

int CKChartPaneWnd::HitChartPane(CPoint ptClient) {
  if (!m_pChart || !m_pChart->m_hWnd) return -1;
  CRect rcChart;
  m_pChart->GetWindowRect(&rcChart);
  ScreenToClient(&rcChart);
  const CPoint pt(ptClient.x - rcChart.left, ptClient.y - rcChart.top);
  for (int i = 0; i <= CKChartModeData::kSubCharts; i++) {
    CRect rc;
    m_pChart->GetPaneRect(i, &rc);
    if (!rc.IsRectEmpty() && rc.PtInRect(pt)) return i;
  }
  return -1;
}

KChartPaneHooks& GetKChartPaneHooks() {
  static KChartPaneHooks hooks;
  return hooks;
}

BOOL CKChartPaneWnd::TrackTitleMenu(CPoint ptScreen) {
  if (!m_pChart || !m_pChart->m_hWnd) return FALSE;
  if (TrackSymbolMenu(ptScreen, m_pChart->GetTitleRect(), GetStockKey(), false)) return TRUE;
  return TrackSymbolMenu(ptScreen, m_pChart->GetSecondTitleRect(), m_pChart->GetSecondStockKey(), true);
}

BOOL CKChartPaneWnd::TrackSymbolMenu(CPoint ptScreen, CRect rcTitle, CStockKey* pKey, bool bSecond) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || !pKey || !m_pChart || !m_pChart->m_hWnd) return FALSE;
  m_pChart->ClientToScreen(&rcTitle);
  if (rcTitle.IsRectEmpty() || !rcTitle.PtInRect(ptScreen)) return FALSE;
  auto& fnMenu = GetKChartPaneHooks().fnSymbolMenu;
  std::unique_ptr<CMenu> pMenu(fnMenu ? fnMenu(this, pKey) : nullptr);
  if (!pMenu) return FALSE;
  // The second symbol's menu also chooses another symbol to compare with.
  if (bSecond) pMenu->AppendMenu(MF_STRING, kChooseCompare, CStrUtil::LoadResourceString(43681));
  // 40034, 加入自選股...: 40031 names the frame's price alert (6120).
  pMenu->AppendMenu(MF_STRING, kAddToList, CStrUtil::LoadResourceString(40034));
  OpenSymbol(pKey, &pData->GetListID(), nullptr);
  FilterContextMenu(pMenu.get());
  const CPoint at(rcTitle.left, rcTitle.bottom);
  auto& hooks = GetPaneHooks();
  if (hooks.fnTrackMenu) {
    hooks.fnTrackMenu(this, pMenu.get(), at);
  } else {
    CWnd* pOwner = hooks.fnMainFrame ? hooks.fnMainFrame(this) : nullptr;
    pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, pOwner ? pOwner : this);
  }
  return TRUE;
}

BOOL CKChartPaneWnd::InputSymbol(CString& strSymbol) {
  CModalGuard guard(this);
  if (!guard) return FALSE;
  auto& fn = GetPaneHooks().fnInputSymbol;
  strSymbol.Empty();
  return fn && fn(this, strSymbol) && !strSymbol.IsEmpty();
}

void CKChartPaneWnd::OnSymbolInput() {
  CKChartModeData* pData = GetKChartModeData();
  if (pData && pData->GetLockSymbol()) return;
  CString symbol;
  if (!InputSymbol(symbol)) return;
  SyncSymbol(symbol);
  SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(symbol)), 0);
}

void CKChartPaneWnd::OnUpdateSymbolInput(CCmdUI* pCmdUI) {
  CKChartModeData* pData = GetKChartModeData();
  pCmdUI->Enable(!pData || !pData->GetLockSymbol());
}

void CKChartPaneWnd::OnChooseCompare() {
  CKChartModeData* pData = GetKChartModeData();
  CString symbol;
  if (!pData || !InputSymbol(symbol)) return;
  pData->SetCompareSymbolAll(symbol);
  SetDocModified(2, 0, 0);
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnSymbolChanged();
}

void CKChartPaneWnd::OnAddToList() {
  CStockKey* pKey = GetStockKey();
  CKChartModeData* pData = GetKChartModeData();
  CString id;
  if (pKey && pData && pKey->GetID(id)) AddSymbolToList(id, &pData->GetListID());
}

void CKChartPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || !m_pChart) return;
  CPaneFocus focus(this);
  if (CanUseMenu() && TrackTitleMenu(point)) return;
  CPoint ptClient = point;
  ScreenToClient(&ptClient);
  const int nPane = HitChartPane(ptClient);
  if (nPane >= 0 && nPane != pData->GetActivePane()) {
    pData->SetActivePane(nPane);
    m_pChart->Invalidate(FALSE);
  }
  CMenu menu;
  if (CanUseMenu() && IsIntradayUnavailable()) {
    CMenu* pShort = menu.LoadMenu(kNoIntradayMenu) ? menu.GetSubMenu(0) : nullptr;
    if (!pShort) return;
    FilterContextMenu(pShort);
    const UINT nID = static_cast<UINT>(
        pShort->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, this));
    if (nID) SendMessage(WM_COMMAND, nID, 0);
    return;
  }
  if (!CanUseMenu() || !BuildChartMenu(menu, nPane)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  // The chosen command comes back here: every item is the pane's.
  const UINT nID = static_cast<UINT>(
      pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, this));
  if (nID) SendMessage(WM_COMMAND, nID, 0);
}

BOOL CKChartPaneWnd::SetMainChartType(UINT nID) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || nID < 8616 || nID > 8622) return FALSE;
  pData->RestorePanes(pData->GetFreq());
  const int nType = CommandToMainChartType(nID);
  if (m_pChart && pData->GetMainChartType(pData->GetFreq()) == nType) return FALSE;
  if (nType == 5 && !IsAnyFirstSubChartShown()) return FALSE;
  if (!CreateChartWnd(nType)) return FALSE;
  pData->SetMainChartTypeAll(nType);
  m_nMainType = nType;
  SetDocModified(2, 0, 0);
  LayoutPane();
  m_pChart->ApplySettings();
  m_pChart->Invalidate(FALSE);
  return TRUE;
}

bool CKChartPaneWnd::IsAnyFirstSubChartShown() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return false;
  for (int i = 0; i < 5; i++)
    if (const CSubChartSetting* pSub = pData->GetSubChartSetting(pData->GetFreq(), i))
      if (pSub->IsShown()) return true;
  return false;
}

void CKChartPaneWnd::PrepareFrequencyItems(CMenu* pPopup) {
  // The tick frequency is the single-symbol pane's; adjusted bars only where there are any.
  pPopup->DeleteMenu(8602, MF_BYCOMMAND);
  CStockKey* pKey = GetStockKey();
  if (pKey && !pKey->IsAdjustDataAvailable())
    for (UINT id : {8613u, 8614u, 8615u}) pPopup->DeleteMenu(id, MF_BYCOMMAND);
  const int nFreq = GetEffectiveFreq(pKey, GetKChartModeData());
  for (UINT id = 8603; id <= 8615; id++)
    if (CFrequencyUtility::SwitchFrequencyType(id) == nFreq) pPopup->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
}

void CKChartPaneWnd::OnMainChartType(UINT nID) { SetMainChartType(nID); }

void CKChartPaneWnd::OnOverlay(UINT nID) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || IsSpecialChart()) return;
  CMainChartSetting& main = *pData->GetMainChartSetting(pData->GetFreq());
  const BOOL b = !IsOverlayShown(main, nID);
  if (nID >= 8623 && nID <= 8628) main.SetMAShown(static_cast<int>(nID - 8623), b);
  else if (nID == 8629) main.SetAlligatorShown(b);
  else if (nID == 8630) main.SetMAChannelShown(b);
  else if (nID == 8631) main.SetBBandShown(b);
  else if (nID == 8632) main.SetSARShown(b);
  else if (nID == 8633) main.SetCDPShown(b);
  pData->SyncIndicatorParams(pData->GetFreq());
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnIndicatorsChanged();
  SetDocModified(2, 0, 0);
}

BOOL CKChartPaneWnd::SetActiveSubIndicator(UINT nID) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return FALSE;
  const int nSlot = IndicatorSlotOfPane(pData->GetActivePane());
  CSubChartSetting* pSub = nSlot >= 0 ? pData->GetSubChartSetting(pData->GetFreq(), nSlot) : nullptr;
  int group = -1, id = -1;
  if (!pSub || !GetIndicatorOfCommand(nID, &group, &id)) return FALSE;
  pSub->SetID(0, group);
  pSub->SetID(1, id);
  // The user's parameters of the indicator (the map holds what any slot last
  // showed it with), else its defaults.
  pData->LoadSubChartParams(pData->GetFreq(), pSub);
  pData->SyncIndicatorParams(pData->GetFreq());
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnIndicatorsChanged();
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CKChartPaneWnd::OnSubIndicator(UINT nID) { SetActiveSubIndicator(nID); }

BOOL CKChartPaneWnd::ToggleHighLowMarks() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return FALSE;
  const int nType = pData->GetMainChartType(pData->GetFreq());
  if (nType == 3 || nType == 6) return FALSE;
  pData->SetShowHighLowPrice(!pData->GetShowHighLowPrice());
  if (m_pChart && m_pChart->m_hWnd) {
    int changed = 0;
    m_pChart->UpdateHighLowInfo();
    m_pChart->CalcKChartInfo(1, &changed);
    m_pChart->Invalidate(FALSE);
  }
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CKChartPaneWnd::OnToggleTitle() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return;
  pData->SetShowTitle(!pData->GetShowTitle());
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnTitleToggled();
  SetDocModified(2, 0, 0);
}

BOOL CKChartPaneWnd::ToggleShowGrid() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return FALSE;
  pData->SetShowGrid(!pData->GetShowGrid());
  if (m_pChart && m_pChart->m_hWnd) m_pChart->Invalidate(FALSE);
  SetDocModified(2, 0, 0);
  return TRUE;
}

BOOL CKChartPaneWnd::ToggleRunSwitch(int nSwitch) {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || nSwitch < 0 || nSwitch >= CKChartModeData::kRunSwitches) return FALSE;
  pData->ToggleRunSwitch(nSwitch);
  if (!m_pChart || !m_pChart->m_hWnd) return TRUE;
  if (nSwitch == CKChartModeData::kValueAxis) {
    // The axis column comes or goes: both lay out again, the bars refit from the default zoom.
    for (CWnd* pWnd : {static_cast<CWnd*>(this), static_cast<CWnd*>(m_pChart)}) {
      CRect rc;
      pWnd->GetClientRect(&rc);
      pWnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    }
    PostMessage(WM_COMMAND, 8554, 0);
  }
  m_pChart->Invalidate(FALSE);
  return TRUE;
}

void CKChartPaneWnd::OnExport() {
  CString strID;
  COleSafeArray array;
  int nRows = 0, nCols = 0;
  if (!IsExportable() || !m_pChart || !m_pChart->GetExportData(&strID, &array, &nRows, &nCols)) {
    zephShowMessage(m_hWnd, kNoExportData, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The link answers FALSE here (there is no spreadsheet): say so rather than pretend.
  if (!DDETA(CStrUtil::LoadResourceString(47300), strID, &array, nRows, nCols)) {
    kLog.Trace("export of %s not sent: no spreadsheet link", (LPCSTR)strID);
    zephShowMessage(m_hWnd, kNoSpreadsheetLink, MB_OK | MB_ICONINFORMATION);
  }
}

BOOL CKChartPaneWnd::ExecuteCommandText(LPCSTR lpszText) {
  int nIndex = -1;
  if (!m_pTypedCodes || !m_pTypedCodes->Lookup(lpszText, nIndex)) return FALSE;
  RunTypedCode(nIndex);
  return TRUE;
}

void CKChartPaneWnd::ExecuteTypedCodeScheme0(int nIndex) { m_pPendingCommand = CreateTypedCodeCommand(nIndex, 0); }
void CKChartPaneWnd::ExecuteTypedCodeScheme1(int nIndex) { m_pPendingCommand = CreateTypedCodeCommand(nIndex, 1); }

BOOL CKChartPaneWnd::RunTypedCode(int nIndex) {
  if (!GetKChartModeData()) return FALSE;
  if (g_pSysParam && g_pSysParam->GetKeyBoardType() == 1)
    ExecuteTypedCodeScheme1(nIndex);
  else
    ExecuteTypedCodeScheme0(nIndex);
  // Held while it runs: a command may open a dialog that types another code.
  const std::shared_ptr<CChartCommand> pCommand = m_pPendingCommand;
  const int nResult = pCommand->Execute(this);
  if (nResult == 0) kLog.Trace("typed code %d did nothing here", nIndex);
  // The inspector command answers the tool now active (0 when it went off).
  return nResult != 0 || dynamic_cast<const CToggleInspectorCommand*>(pCommand.get()) != nullptr;
}

bool CKChartPaneWnd::CanEditActiveIndicator() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || IsSpecialChart()) return false;
  const CSubChartSetting* pNews = pData->GetSubChartSetting(pData->GetFreq(), CKChartModeData::kSubCharts - 1);
  if (!pNews || !pNews->IsShown()) return true;
  // The news slot is the last shown pane: it has no indicator.
  return SubChartSlotOfPane(pData->GetActivePane()) != CKChartModeData::kSubCharts - 1;
}

namespace {

// A sub-chart dialog on a copy of the pane's settings for slot nSlot; the
// copy with the dialog's record when the user chose OK.
template <class Dlg>
bool RunSubChartDialog(CKChartPaneWnd& pane, int nSlot, CKChartModeData& copy) {
  CKChartModeData* pData = pane.GetKChartModeData();
  if (!pData || nSlot < 0 || !pData->GetSubChartSetting(pData->GetFreq(), nSlot)) return false;
  CModalGuard guard(&pane);
  if (!guard) return false;
  copy = *pData;
  Dlg dlg(&pane);
  dlg.SetSubChart(copy, nSlot);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return false;
  dlg.GetSubChart(copy);
  return true;
}

// The main chart's settings sheet for the main chart, else the dialog on the
// active sub chart; the pane takes the copy on OK.
template <class Dlg>
BOOL EditActiveSubChart(CKChartPaneWnd& pane) {
  CKChartModeData* pData = pane.GetKChartModeData();
  if (!pData || !pane.CanEditActiveIndicator()) return FALSE;
  if (pData->GetActivePane() == 0) {
    pane.OpenSheet(3);
    return TRUE;
  }
  CKChartModeData copy;
  if (!RunSubChartDialog<Dlg>(pane, pane.SubChartSlotOfPane(pData->GetActivePane()), copy)) return FALSE;
  pane.ApplyModeData(&copy);
  return TRUE;
}

}  // namespace

BOOL CKChartPaneWnd::ChooseActiveIndicator() { return EditActiveSubChart<CIndicatorSelectDlg>(*this); }
BOOL CKChartPaneWnd::EditActiveIndicatorParams() { return EditActiveSubChart<CIndicatorParamDlg>(*this); }

BOOL CKChartPaneWnd::AddSubChart() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData || IsSpecialChart()) return FALSE;
  const int f = pData->GetFreq();
  constexpr int kSlots = CKChartModeData::kSubCharts - 1;  // the last is the news slot
  bool free = false;
  for (int i = 0; i < kSlots; i++) free = free || !pData->IsSubChartShown(f, i);
  if (!free) {
    zephShowMessage(m_hWnd, kNoFreeSubChart, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  CKChartModeData copy;
  copy = *pData;
  // The shown sub charts packed to the front, default records after them.
  int n = 0;
  for (int i = 0; i < kSlots; i++)
    if (pData->IsSubChartShown(f, i)) *copy.GetSubChartSetting(f, n++) = *pData->GetSubChartSetting(f, i);
  for (; n < kSlots; n++) *copy.GetSubChartSetting(f, n) = CSubChartSetting();
  // The new chart goes below the active one, unless the news pane is active.
  const int a = pData->GetActivePane();
  int b = a + 1;
  if (pData->IsLastSubChartShown(f)) {
    const int e = GetVisiblePaneCount() - (pData->IsMainChartShown(f) ? 1 : 0);
    if (e == a) b = a;
  }
  const int p = std::clamp(b - 1, 0, kSlots - 1);
  if (copy.IsSubChartShown(f, p))
    for (int i = kSlots - 2; i >= p; i--)
      if (copy.IsSubChartShown(f, i)) *copy.GetSubChartSetting(f, i + 1) = *copy.GetSubChartSetting(f, i);
  *copy.GetSubChartSetting(f, p) = CSubChartSetting();
  {
    CModalGuard guard(this);
    if (!guard) return FALSE;
    CIndicatorSelectDlg dlg(this);
    dlg.SetSubChart(copy, p);
    if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;
    dlg.GetSubChart(copy);
  }
  copy.GetSubChartSetting(f, p)->SetShown(TRUE);
  copy.SetActivePane(b);
  ApplyModeData(&copy);
  LayoutPane();
  return TRUE;
}

int CKChartPaneWnd::GetVisiblePaneCount() {
  if (CKChartModeData* pData = GetKChartModeData()) m_nVisiblePanes = pData->GetVisiblePaneCount();
  return m_nVisiblePanes;
}

BOOL CKChartPaneWnd::RemoveActiveSubChart() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return FALSE;
  const int f = pData->GetFreq(), a = pData->GetActivePane();
  const int nVisible = GetVisiblePaneCount();
  // The last chart stays, and so does the news pane's only companion.
  bool refuse = nVisible <= 1 || IsSpecialChart();
  if (!refuse && pData->IsLastSubChartShown(f) && nVisible == 2) refuse = a == (pData->IsMainChartShown(f) ? 0 : 1);
  if (refuse) {
    zephShowMessage(m_hWnd, kCannotRemove, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  if (a == 0) {
    SendMessage(WM_COMMAND, 8622, 0);  // the main chart goes
    return TRUE;
  }
  // Hidden on a copy the pane takes as an edit: the chart below moves up
  // into the active place.
  const int nSlot = SubChartSlotOfPane(a);
  CKChartModeData copy;
  copy = *pData;
  CSubChartSetting* pSub = nSlot >= 0 ? copy.GetSubChartSetting(f, nSlot) : nullptr;
  if (!pSub) return FALSE;
  pSub->SetShown(FALSE);
  ApplyModeData(&copy);
  LayoutPane();
  return TRUE;
}

int CKChartPaneWnd::ExecuteTypedCommand(int nID) {
  if (nID >= 9242 && nID <= 9250) return CSubChartCountCommand(nID - 9241).Execute(this);
  if (nID == 9251) return CToggleCoordCommand().Execute(this);
  if (nID == 9252) return CToggleAdjustedCommand().Execute(this);
  return 0;
}
