// The tick pane's benchmark symbols and its watch list of ticks.
#include "TickPaneWnd.h"

#include <DrawFunc.h>
#include <ListID.h>
#include <ZephIconButton.h>
#include <LumoApp.h>
#include <commctrl.h>
#include <zephStock.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "AlertColorPair.h"
#include "AppConfigMaps.h"
#include "ColorScheme.h"
#include "ModalGuard.h"
#include "DataInspectBar.h"
#include "DrawHelperHooks.h"
#include "ExchAuthUtil.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include <afxcmn.h>

#include "IStockMgr.h"
#include "KorrProxy.h"
#include "MgrAlert.h"
#include "OffscreenDC.h"
#include "PageView.h"
#include "LinkedSymbolPage.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "QuoteColor.h"
#include "QuoteStatusBadge.h"
#include "StockList.h"
#include "SymbolListID.h"
#include "SymbolGroupVelt.h"
#include "SysParam.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TickTabStrip.h"
#include "ExchangeAuth.h"
#include "TickPaneHtmlSink.h"
#include "TickPaneWndParts.h"
#include "ToolMgr.h"
#include "TickIndicatorSelectDlg.h"
#include "BenchmarkChoiceDlg.h"
#include "TipText.h"
#include "TradeUtil.h"
#include "ToolPaneBase.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"

using namespace tickpane;

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

// ---- benchmarks

BOOL CTickPaneWnd::LoadBenchmarkSel(CStockKey* pKey, int& nSel) {
  CString strName;
  return pKey && strName.LoadString(kIdsBenchmarkSelKey) && pKey->fnStockDataGetInt(strName, &nSel);
}

BOOL CTickPaneWnd::SaveBenchmarkSel(CStockKey* pKey, int nSel) {
  CString strName;
  return pKey && strName.LoadString(kIdsBenchmarkSelKey) && pKey->fnStockDataSetInt(strName, nSel) &&
         pKey->fnUpdateStockFile();
}

BOOL CTickPaneWnd::BuildBenchmarkList(CTickModeData* pData, CStockKey* pKey, BOOL bReset, int nIndex) {
  CCheckItemList* pList = pData ? pData->GetBenchmark(nIndex) : nullptr;
  if (!pList) return FALSE;
  if (!pKey) {
    pList->GetItems().clear();
    return FALSE;
  }
  // The stock manager's candidates: list 0 ticked as their entries mark them, list 1 all ticked.
  CCheckItemList candidates(nIndex);
  candidates.FillFromStockMgr(pKey);
  const BOOL bHave = candidates.GetCount() > 0;
  if (bReset || pList->GetCount() == 0) {
    // The ticks kept for the symbol go onto the candidates; without candidates the kept list stands.
    CCheckItemList stored(nIndex);
    stored.LoadFromStockKey(pKey);
    if (bHave && stored.GetCount() > 0) stored.CopyCheckedTo(&candidates);
    if (!bHave) candidates = stored;
  } else if (bHave) {
    pList->CopyCheckedTo(&candidates);
  } else {
    candidates = *pList;
  }
  candidates.SaveToStockKey(pKey);
  *pList = candidates;
  return TRUE;
}

BOOL CTickPaneWnd::SetupBenchmarks(BOOL bReset) { return SetupBenchmarksFor(GetTickModeData(), m_pKey, bReset); }

BOOL CTickPaneWnd::SetupBenchmarksFor(CTickModeData* pData, CStockKey* pKey, BOOL bReset) {
  if (!pData) return FALSE;
  int nSel = 0;
  if (!LoadBenchmarkSel(pKey, nSel)) nSel = 0;
  const BOOL r1 = BuildBenchmarkList(pData, pKey, bReset, 1);
  const BOOL r0 = BuildBenchmarkList(pData, pKey, bReset, 0);
  if (pData->GetBenchmark(1)->GetCount() == 0) nSel = 0;
  pData->SetBenchmarkSel(nSel);
  return r1 && r0;
}

BOOL CTickPaneWnd::Concerns(int nKind, const void* pRecord) const {
  if (nKind == 1 || nKind == 2) return TRUE;
  // Quotes and ticks (3 to 6), information data (8) and a past day's ticks and minutes (45, 49) name their symbol.
  const BOOL bNamed = (nKind >= 3 && nKind <= 6) || nKind == 8 || nKind == 45 || nKind == 49;
  if (!bNamed || !pRecord || m_strKeyID.IsEmpty()) return FALSE;
  // The id lies within the record's first 20 bytes: without its end there, no symbol.
  const char* s = static_cast<const char*>(pRecord);
  const size_t n = strnlen(s, 20);
  if (n == 20) return FALSE;
  const CString strID(s, static_cast<int>(n));
  return strID.CompareNoCase(m_strKeyID) == 0;
}

void CTickPaneWnd::DispatchNotify(int nKind, const void* pRecord) {
  if (m_pPool) m_pPool->DoVeltSDataNotify(nKind, pRecord);
  // A full reset: a shown pane binds its symbol again; a hidden one does it when shown.
  if (nKind == 1 && IsInitialized()) {
    if (m_hWnd && IsWindowVisible()) {
      CString strID;
      GetCurrentSymbol(&strID);
      BindKey(strID, TRUE);
      RefreshTabs();
      SetupBenchmarks(TRUE);
      SyncTickIndicator();
      Relayout();
    } else {
      SetUpdatePending(TRUE);
    }
  }
  // A list notice naming the pane's list binds the watch list again.
  if (nKind == 14 && IsInitialized())
    if (CTickModeData* pData = GetTickModeData(); pData && GetPaneFrame() && GetPaneFrame()->HandleListNotify(pRecord))
      pData->RefreshWatchList();
  // Without a key no record concerns the pane or its children.
  if (!m_pKey) return;
  LogWatchedTicks(nKind, pRecord);
  const BOOL bOwn = Concerns(nKind, pRecord);
  // A chart series' trade without settings goes no further (the children are not told).
  if (bOwn && nKind >= 4 && nKind <= 6 && TouchesTickSeries(nKind, pRecord) && !GetTickModeData()) return;
  // A shown benchmark's tick list counts as the pane's for the children.
  const BOOL bMatched = bOwn || (nKind == 6 && IsShownBenchmarkRecord(pRecord));
  // List records (13, 14) and information tables (11) name no symbol: the pane hears them all.
  if (bOwn || nKind == 11 || nKind == 13 || nKind == 14) OnOwnRecord(nKind, pRecord);
  const TickChildHooks& hooks = GetTickChildHooks();
  const BOOL bLog = hooks.fnLogPerformance && hooks.fnLogPerformance();
  for (int slot = 0; slot < kSlots; slot++) {
    if (m_slots[slot] < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[slot])];
    if (!p || !p->GetChildWnd()->GetSafeHwnd()) continue;
    const DWORD start = bLog ? ::GetTickCount() : 0;
    p->OnVeltDataNotify(nKind, pRecord, bMatched);
    if (const DWORD elapsed = bLog ? ::GetTickCount() - start : 0; elapsed > static_cast<DWORD>(kSlowNotifyMs))
      Log()(64).Write("TickPaneWnd Child(%d) OnVeltDataNotify over elapse([%d]millisecs, message=[%d])!", slot,
                      static_cast<int>(elapsed), nKind);
  }
}

void CTickPaneWnd::LogWatchedTicks(int nKind, const void* pRecord) {
  // The trades of one futures symbol are traced for the service's support.
  static constexpr char kWatched[] = "FITX11.TF";
  if ((nKind != 5 && nKind != 6) || !pRecord || std::strncmp(static_cast<const char*>(pRecord), kWatched, 20) != 0)
    return;
  const auto* rec = static_cast<const unsigned char*>(pRecord);
  auto i32 = [rec](size_t at) {
    int32_t v = 0;
    std::memcpy(&v, rec + at, 4);
    return static_cast<int>(v);
  };
  auto i16 = [rec](size_t at) {
    int16_t v = 0;
    std::memcpy(&v, rec + at, 2);
    return static_cast<int>(v);
  };
  if (nKind == 6) {
    if (i16(20) == 1)
      Log()(256).Write("Pane1 SymbolTickListChange %s nStartIdx = %d, nCount = %d", kWatched, i32(24), i32(28));
    return;
  }
  for (size_t i = 0; i < 25; i++)
    if (i16(24 + 2 * i) == 1)
      Log()(256).Write("Pane1 SymbolTick %s nCurrentIndex = %d, nCount = %d, lTime = %d, lPrice = %d", kWatched,
                       i32(76 + 4 * i), i32(20), i32(216), i32(180));
}

BOOL CTickPaneWnd::TouchesTickSeries(int nKind, const void* pRecord) {
  const auto* rec = static_cast<const unsigned char*>(pRecord);
  if (!rec) return FALSE;
  auto isChart = [](uint16_t n) { return n == 1 || n == 50; };
  if (nKind == 6) {
    uint16_t n = 0;
    std::memcpy(&n, rec + 20, 2);
    return isChart(n);
  }
  int32_t count = 0;
  std::memcpy(&count, rec + 20, 4);
  if (count <= 0) return TRUE;
  for (int i = 0; i < count && i < 25; i++) {
    uint16_t n = 0;
    std::memcpy(&n, rec + 24 + 2 * i, 2);
    if (isChart(n)) return TRUE;
  }
  return FALSE;
}

void CTickPaneWnd::OnOwnRecord(int nKind, const void* pRecord) {
  switch (nKind) {
    case 2:  // the symbol's data came anew
      if (m_hWnd && IsWindowVisible()) {
        const CString strID = m_strKeyID;  // BindKey empties the member first
        BindKey(strID);  // the groups again with it
        if (m_pKey) RefreshTabs();
        SetupBenchmarks(FALSE);
        RepaintArea(nullptr);
      } else {
        SetUpdatePending(TRUE);
      }
      break;
    case 3:
      m_pKey->UpdateQuote();
      RepaintArea(nullptr);
      break;
    case 4:
    case 5:
    case 6:
      m_pKey->UpdateTick(1);
      // Only the chart's series move the title's figures; the title is painted again when they changed.
      if (TouchesTickSeries(nKind, pRecord) && !m_rcTitle.IsRectEmpty() && m_hWnd && !m_bTitleCheckPosted)
        m_bTitleCheckPosted = PostMessage(kTitleCheckMsg);
      break;
    case 11: {  // information table 22 holds the symbols' group parameters
      int16_t nTable = 0;
      if (pRecord) std::memcpy(&nTable, pRecord, 2);
      if (nTable != 22) break;
      BuildGroupInfo();
      CTickModeData* pData = GetTickModeData();
      if (pData && pData->GetShowGroupInfo() && !m_groups.Records().empty()) RepaintArea(nullptr);
      break;
    }
    case 13:
    case 14:
      if (m_pList && !m_pList->IsUpToDate()) OpenSymbolList();
      break;
    default:
      break;
  }
}

void CTickPaneWnd::RepaintArea(const CRect* pRect) {
  if (!m_hWnd) return;
  // While the page is split or resized the pane repaints once afterwards.
  if (GetPageSplitState()) {
    SetUpdatePending(TRUE);
    return;
  }
  InvalidateRect(pRect, FALSE);
}

BOOL CTickPaneWnd::PageChildrenByWheel(int nDelta) {
  if (nDelta == 0 || nDelta % WHEEL_DELTA != 0) return FALSE;
  const WPARAM code = nDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
  for (int s : m_slots) {
    if (s < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(s)];
    CWnd* pWnd = p ? p->GetChildWnd() : nullptr;
    if (!pWnd || !pWnd->GetSafeHwnd() || !pWnd->IsWindowVisible()) continue;
    // The Hong Kong page scrolls its own way.
    if (std::strcmp(pWnd->GetRuntimeClass()->m_lpszClassName, "CTickHKWnd") == 0) continue;
    pWnd->SendMessage(WM_VSCROLL, code, 0);
  }
  return TRUE;
}

void CTickPaneWnd::SetActiveToolChild(CWnd* pChild) {
  CToolMgr* pMgr = GetToolMgr();
  const HWND h = pChild ? pChild->GetSafeHwnd() : nullptr;
  if (!h || !pMgr) return;
  if (h == m_hToolChild && pMgr->GetAttachedWnd() == pChild) return;
  if (m_hToolChild != h && ::IsWindow(m_hToolChild)) {
    ::SendMessage(m_hToolChild, WM_CANCELMODE, 0, 0);
    if (auto* pOld = dynamic_cast<CToolPaneBase*>(CWnd::FromHandlePermanent(m_hToolChild))) pOld->SetToolTarget(FALSE);
  }
  m_hToolChild = h;
  if (auto* pTools = dynamic_cast<CToolPaneBase*>(pChild)) pTools->SetToolTarget(TRUE);
}

void CTickPaneWnd::OnChildShowTools(CWnd* pChild, BOOL bShown) {
  CWnd* pHost = GetToolHostWnd();
  if (!pChild || !pHost || pChild->GetSafeHwnd() != pHost->GetSafeHwnd()) return;
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  auto* pToolPane = dynamic_cast<CToolPaneBase*>(pChild);
  // A drag the host held ends before the manager takes it again.
  if (bShown && pToolPane) pToolPane->CancelTool();
  pMgr->AttachToolToWnd(pChild, bShown);
  // Only the inspector stays chosen on a host that takes it; any other tool is put down.
  if (bShown && !(pMgr->GetActiveToolID() == 13 && pToolPane && pToolPane->AcceptsTool(13))) pMgr->SetActiveTool(0);
  // The tool's host going away takes the inspector's bar with it.
  if (const auto& fnHide = GetPageViewHooks().fnHideTradeBar; !bShown && fnHide) fnHide(this);
  const auto& fn = GetPaneHooks().fnMainFrame;
  if (CWnd* pFrame = fn ? fn(this) : nullptr; pFrame && pFrame->GetSafeHwnd())
    pFrame->PostMessage(WM_PANE_TOOL_SELECTED, static_cast<WPARAM>(pMgr->GetActiveToolID()), bShown ? 1 : 0);
}

void CTickPaneWnd::BroadcastTickIndex(int nIndex) {
  for (int i = 1; i < kSlots; i++) {
    if (m_slots[i] < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[i])];
    if (auto* pWnd = p ? dynamic_cast<CToolPaneBase*>(p->GetChildWnd()) : nullptr; pWnd && pWnd->GetSafeHwnd())
      pWnd->SetCursorTickIndex(nIndex);
  }
}

LRESULT CTickPaneWnd::OnToolActivation(WPARAM, LPARAM lParam) {
  if (lParam != 1) {
    if (auto* pTools = dynamic_cast<CToolPaneBase*>(CWnd::FromHandlePermanent(m_hToolChild))) pTools->ActivateTools(FALSE);
    return 0;
  }
  // The target among the shown charts takes its tools again; without one the first chart becomes it.
  CToolPaneBase* pFirst = nullptr;
  for (int slot = 0; slot < kSlots; slot++) {
    CToolPaneBase* pTools = GetSlotToolChild(slot);
    if (!pTools) continue;
    if (!pFirst) pFirst = pTools;
    if (pTools->GetSafeHwnd() == m_hToolChild) {
      pFirst = pTools;
      break;
    }
  }
  if (pFirst) {
    SetActiveToolChild(pFirst);
    pFirst->ActivateTools(TRUE);
  }
  return 0;
}

LRESULT CTickPaneWnd::OnTitleCheck(WPARAM, LPARAM) {
  m_bTitleCheckPosted = FALSE;
  if (m_pKey && !m_rcTitle.IsRectEmpty() && TitleFaceChanged()) RepaintArea(&m_rcTitle);
  return 0;
}

LRESULT CTickPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  DispatchNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
  return 0;
}

LRESULT CTickPaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const KORR_NOTIFY* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  auto forward = [this](UINT nMsg, WPARAM w, LPARAM l) {
    ForEachShownChild([nMsg, w, l](ITickChild* p) { p->GetChildWnd()->SendMessage(nMsg, w, l); });
  };
  // Other notices than the service's broadcasts stay the children's own.
  if (wParam != KORR_NOTIFY_CALL) {
    forward(WM_USER + 110, wParam, lParam);
    return 0;
  }
  if (!pRec) return 0;
  // The record's text ends within it.
  const CString strText(pRec->szText, static_cast<int>(strnlen(pRec->szText, sizeof pRec->szText)));
  switch (pRec->nCode) {
    case 4:  // a symbol list changed: the watch list opens anew unless still up to date
      if (m_pList && !m_pList->IsUpToDate()) {
        CListID before;
        GetSymbolListID(m_pList, before);
        CTickModeData* pData = GetTickModeData();
        CListID now;
        if (OpenSymbolList() && pData && GetSymbolListID(m_pList, now) &&
            (now.GetType() != before.GetType() || now.GetID() != before.GetID())) {
          pData->SetSymbolList(now);
          pData->RefreshWatchList();
          SetDocModified(1, 0, 0);
        }
      }
      break;
    case 12:  // the typed codes changed
      BuildTypedCodes();
      break;
    case 15:
      forward(WM_PANE_TOOLS_CHANGED, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strText)), 0);
      break;
    case 18:
      forward(WM_USER + 110, wParam, lParam);
      if (std::atoi(strText) == 2) RefreshTabs();
      break;
    case 25:
    case 29:
      ForEachShownChild([](ITickChild* p) { p->GetChildWnd()->Invalidate(FALSE); });
      Invalidate(FALSE);
      break;
    case 27:
    case 28:
      forward(WM_USER + 110, wParam, lParam);
      break;
    case 36: {
      // The children copy the alert map under its lock, held here once for all of them.
      std::optional<CAlertLockGuard> alertLock;
      if (CZephAlertMgr* pAlerts = GetAlertMgr()) alertLock.emplace(pAlerts->AlertWLock, false);
      forward(WM_USER + 110, wParam, lParam);
      break;
    }
    default:
      break;
  }
  return 0;
}

BOOL CTickPaneWnd::SetGroupButtonPicture() {
  CImageList* pList = m_groupImages[1].get();
  if (!m_pGroupButton || !pList || pList->GetImageCount() <= 0) return FALSE;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  const int nStyle = pScheme ? pScheme->GetStyle() : 0;
  const int nImage = nStyle >= 0 && nStyle < pList->GetImageCount() ? nStyle : 0;
  HICON hIcon = pList->ExtractIcon(nImage);
  // The hover picture at the same style from list 0, when it has one.
  CImageList* pHover = m_groupImages[0].get();
  HICON hHover = pHover && nImage < pHover->GetImageCount() ? pHover->ExtractIcon(nImage) : NULL;
  const BOOL bSet = hIcon && m_pGroupButton->SetActiveIcon(CSize(13, 13), hIcon, hHover);
  if (hIcon) ::DestroyIcon(hIcon);
  if (hHover) ::DestroyIcon(hHover);
  if (bSet) m_nGroupButtonImage = nImage;
  return bSet;
}

LRESULT CTickPaneWnd::OnColorSchemeChange(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  for (ITickChild* p : m_children)
    if (p && p->GetChildWnd()->GetSafeHwnd()) p->OnColorChange();
  ApplyTabStripStyle();
  InvalidateTabs();
  SetGroupButtonPicture();
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnColorChange(m_hWnd);
  Invalidate();
  return 0;
}

LRESULT CTickPaneWnd::OnReloadData(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  if (m_pKey) {
    m_pKey->ClearBuffer(1);
    m_pKey->UpdateQuote();
    m_pKey->UpdateData(15);
    m_pKey->UpdateTick(1);  // the day's trades are read apart from the blocks here
  }
  if (CTickModeData* pData = GetTickModeData()) {
    if (m_hWnd) {
      CClientDC dc(this);
      RecalcLayout(&dc, pData->GetCurrentLayout());
    }
    ForEachShownChild([](ITickChild* p) { p->OnReload(); });
  }
  Invalidate();
  return 0;
}

BOOL CTickPaneWnd::IsListOfType5() {
  CTickModeData* pData = GetTickModeData();
  return pData && pData->GetListID().GetType() == 5;
}

LRESULT CTickPaneWnd::OnSetSymbol(WPARAM wParam, LPARAM) {
  const LPCSTR psz = reinterpret_cast<LPCSTR>(wParam);
  if (!GetTickModeData()) return 0;
  // A list of type 5 sets its symbol even into a locked pane, an empty one too.
  const BOOL bType5 = IsListOfType5();
  if ((!psz || !*psz) && !bType5) return 0;
  SetSymbol(psz ? psz : "", bType5, FALSE);
  return 0;
}

LRESULT CTickPaneWnd::OnForceSymbol(WPARAM wParam, LPARAM) {
  const LPCSTR psz = reinterpret_cast<LPCSTR>(wParam);
  if (psz && *psz) {
    SetSymbol(psz, TRUE, FALSE);
    if (CTickModeData* pData = GetTickModeData()) pData->RefreshWatchList();
  }
  return 0;
}

LRESULT CTickPaneWnd::OnSetList(WPARAM wParam, LPARAM) {
  CloseMainTradeBar(this);
  CTickModeData* pData = GetTickModeData();
  const auto* pList = reinterpret_cast<const CListID*>(wParam);
  if (!pData) {
    if (m_hWnd) Invalidate();
    return 0;
  }
  if (!pList) return 0;
  // A sort list (type 3) changes nothing here but the page.
  if (pList->GetType() == 3) {
    SetDocModified(1, 0, 0);
    return TRUE;
  }
  const CListID& own = pData->GetListID();
  if (own.GetType() == pList->GetType() && own.ToString() == pList->ToString()) return 0;
  pData->SetSymbolList(*pList);
  pData->RefreshWatchList();
  if (!OpenSymbolList()) return 0;
  SetDocModified(1, 0, 0);
  return TRUE;
}

BOOL CTickPaneWnd::SetSymbol(LPCSTR lpszSymbol, BOOL bForce, BOOL bAlways) {
  CTickModeData* pData = GetTickModeData();
  if (!pData || (pData->GetLockSymbol() && !bForce)) return FALSE;
  CString current;
  pData->GetActiveSymbol(current);
  const BOOL bSame = !bAlways && current.CompareNoCase(lpszSymbol ? lpszSymbol : "") == 0;
  if (bSame && (IsListOfType5() || !bForce)) return TRUE;
  if (!pData->SetActiveSymbol(lpszSymbol, 0, 0)) return FALSE;
  // The shared HTML view stays out of sight while the children take the symbol.
  CWnd* pHtml = m_pHtmlSink && m_pHtmlSink->GetSafeHwnd() ? m_pHtmlSink.get() : nullptr;
  const BOOL bHtmlShown = pHtml && (pHtml->GetStyle() & WS_VISIBLE);
  if (bHtmlShown) pHtml->ShowWindow(SW_HIDE);
  OnSymbolChanged();
  CloseMainTradeBar(this);
  SetDocModified(1, 0, 0);
  if (bHtmlShown) pHtml->ShowWindow(SW_SHOWNA);
  return TRUE;
}

// ---- the watch list

void CTickPaneWnd::ReleaseSymbolList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
}

BOOL CTickPaneWnd::OpenSymbolList() {
  ReleaseSymbolList();
  CTickModeData* pData = GetTickModeData();
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  if (!pData || !pMgr) return FALSE;
  CListID id = pData->GetListID();
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return FALSE;
  m_pList = pList;
  return TRUE;
}

BOOL CTickPaneWnd::StepSymbol(UINT nCmd, BOOL bOpenLink) {
  CTickModeData* pData = GetTickModeData();
  if (!pData || pData->GetLockSymbol() || !m_pList) return FALSE;
  CString current;
  if (!pData->GetActiveSymbol(current)) return FALSE;
  CStringArray ids;
  for (int i = 0; i < m_pList->GetCount(); i++) {
    CString id;
    if (m_pList->GetSymbolID(i, id)) ids.Add(id);
  }
  const CString next = NeighbourOf(ids, current, nCmd == kNextSymbol);
  if (next.IsEmpty() || next == current) return FALSE;
  // On a link page the linked frames take the symbol and this pane keeps its own.
  if (OpenLinkedSymbolPage(GetPageView(), next, FormatListLinkText(pData->GetListID()))) return TRUE;
  if (!pData->SetActiveSymbol(next, 0, 0)) return FALSE;
  SyncSymbol("");
  OnSymbolChanged();
  if (CPaneFrame* pFrame = GetPaneFrame()) {
    if (pFrame->IsMultiSync())
      pFrame->RefreshActiveTab();
    else
      pFrame->RefreshTabCaptions(TRUE);
  }
  CloseMainTradeBar(this);
  if (bOpenLink) SendSymbolLink(next, nullptr, "");
  SetDocModified(1, 0, 0);
  return TRUE;
}

void CTickPaneWnd::OnUpdateStepSymbol(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  pCmdUI->Enable(pData && !pData->GetLockSymbol() && m_pList && m_pList->GetCount() > 0);
}

void CTickPaneWnd::StartSymbolRotateTimer() {
  CTickModeData* pData = GetTickModeData();
  if (!m_hWnd) return;
  if (pData && pData->GetSymbolRotate())
    SetTimer(kSymbolRotateTimer, static_cast<UINT>(std::max(1, pData->GetSymbolCycleTime())) * 1000, nullptr);
  else
    KillTimer(kSymbolRotateTimer);
}

void CTickPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSymbolRotateTimer || nIDEvent == kRotateTimer) {
    auto& fn = GetTickChildHooks().fnIsInActivePage;
    // Only the active page turns its symbols and tabs; an open menu or dialog holds the tabs.
    if (!fn || !fn(this)) return;
    if (nIDEvent == kSymbolRotateTimer)
      StepSymbol(kNextSymbol, FALSE);
    else if (m_bRotate && !m_bMenuOpen)
      RotateToNextTab();
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

void CTickPaneWnd::InitPane() {
  CPaneWnd::InitPane();
  if (!m_pList) OpenSymbolList();
  CString strID;
  GetCurrentSymbol(&strID);
  // No symbol yet: the watch list's first (a list of type 5 keeps the pane empty).
  if (CTickModeData* pData = GetTickModeData(); strID.IsEmpty() && pData && m_pList && !IsListOfType5()) {
    if (m_pList->GetCount() > 0 && m_pList->GetSymbolID(0, strID) && !strID.IsEmpty()) pData->SetActiveSymbol(strID, 0, 0);
  }
  BindKey(strID);
  RefreshTabs();
  SetupBenchmarks(FALSE);
  SyncTickIndicator();
  if (CTickModeData* pData = GetTickModeData()) {
    ApplyTabStripStyle();
    if (m_pTabStrip) m_pTabStrip->SetRotating(pData->GetRotate() ? TRUE : FALSE);
    Relayout();
    StartRotateTimer();
    ApplyRestrictedSubstitute();
    GiveAlertMgrFont();
  }
  StartSymbolRotateTimer();
  if (CTickModeData* pData = GetTickModeData()) {
    pData->RefreshWatchList();
    InvalidateChosenChild();
    InvalidateTabs();
  }
}

void CTickPaneWnd::FlushPendingUpdate(BOOL bTracking) {
  // Children marked the pane while the page was split; one repaint once it stops.
  if (bTracking || !IsUpdatePending()) return;
  if (m_hWnd) Invalidate();
  ForEachShownChild([](ITickChild* p) { p->FlushPendingUpdate(); });
  SetUpdatePending(FALSE);
}

void CTickPaneWnd::EnableDataNotify(BOOL bEnable) {
  ForEachShownChild([bEnable](ITickChild* p) { p->EnableDataNotify(bEnable); });
}

BOOL CTickPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_CHAR) return FALSE;
  const BOOL bKeyboard = g_pSysParam && g_pSysParam->GetKeyBoardType() > 0;
  return pMsg->wParam == static_cast<WPARAM>(bKeyboard ? '*' : ' ');
}

INT_PTR CTickPaneWnd::FindPaneForSymbol(LPCSTR lpszSymbol) {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return FALSE;
  CString current;
  GetCurrentSymbol(&current);
  return (lpszSymbol && *lpszSymbol && current.CompareNoCase(lpszSymbol) == 0) || !pData->GetLockSymbol();
}

void CTickPaneWnd::OnPaneActivate(BOOL bActive) {
  CPaneWnd::OnPaneActivate(bActive);
  // The inspector draws its values into every child.
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->GetActiveToolID() == 13) ForEachShownChild([](ITickChild* p) { p->GetChildWnd()->Invalidate(); });
}

void CTickPaneWnd::RefreshLayout() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_hWnd) return;
  CClientDC dc(this);
  RecalcLayout(&dc, pData->GetCurrentLayout());
  ForEachShownChild([](ITickChild* p) { p->OnFontChange(); });
  SetDocModified(2, 0, 0);
  Invalidate();
  InvalidateChosenChild();
  InvalidateTabs();
}

void CTickPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (bShow) {
    SetUpdatePending(FALSE);
    if (IsInitialized()) OnSymbolChanged();
  }
  ForEachShownChild([bShow](ITickChild* p) { p->OnPaneShow(bShow); });
  if (m_pHtmlSink) m_pHtmlSink->SetNoFocus(!bShow);
  if (!bShow) BindKey("");
}
