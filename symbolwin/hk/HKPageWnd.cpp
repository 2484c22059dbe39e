/*
 * Arranges ten child boxes around one symbol and passes symbol changes, reloads, timers and data
 * notifications on to them. InitPane settles the settings, the symbol from the document address
 * and the saved tabs, then lets the base class show the boxes, with the two tab containers
 * prepared just before. After that RecalcLayout sizes the boxes through LayoutChildren and
 * ComputeLayout when the window or the font changes. Apart from entry 0, which supplies the
 * character height, a missing box is skipped.
 */
#include "HKPageWnd.h"

#include "TickChartHKModuleWnd.h"
#include "TickKHKModuleWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdlib>

#include "ChildView.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "HKModuleVariants.h"
#include "HKModuleViewWnd.h"
#include "NavHistory.h"
#include "PageDoc.h"
#include "TabContainerWnd.h"
#include "TickBidAskWnd.h"
#include "TickChild.h"
#include "TickCreditRateWnd.h"
#include "TickHKBrokerWnd.h"
#include "TickNoToolChildWnd.h"
#include "TickPVHWnd.h"
#include "TickQuoteHKModuleWnd.h"
#include "TickTSHKModuleWnd.h"
#include "TickQuoteWnd.h"
#include "TickRSInfoWnd.h"
#include "TickSymbolGridWnd.h"
#include "TickSymbolInfoWnd.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The page's boxes by table entry.
CRuntimeClass* EntryClass(int nEntry) {
  // Entries 5 and 8 share one class; they differ by the pages ConfigureTabContainers gives them.
  // An entry outside 0 to 9 has no class.
  switch (nEntry) {
    case 0: return RUNTIME_CLASS(CTickQuoteHKModule_1Wnd);
    case 1: return RUNTIME_CLASS(CTickSymbolInfoWnd);
    case 2: return RUNTIME_CLASS(CTickTSHKModuleWnd);
    case 3: return RUNTIME_CLASS(CTickQuoteHKModuleWnd);
    case 4: return RUNTIME_CLASS(CTickBidAskWnd);
    case 5: return RUNTIME_CLASS(CTabContainerWnd);
    case 6: return RUNTIME_CLASS(CTickCreditRateWnd);
    case 7: return RUNTIME_CLASS(CTickHKBrokerWnd);
    case 8: return RUNTIME_CLASS(CTabContainerWnd);
    case 9: return RUNTIME_CLASS(CTickNewsHKModuleWnd);
    default: return nullptr;
  }
}

// The tab containers' pages; their captions are 39050 + the tick pane's kind of the page.
struct TabPages {
  CRuntimeClass* classes[CTabContainerWnd::kTabs];
  int titles[CTabContainerWnd::kTabs];
};
TabPages FieldTabPages() {
  return {{RUNTIME_CLASS(CTickRSInfoHKModuleWnd), RUNTIME_CLASS(CTickHKModulePVHTableWnd1), nullptr, nullptr},
          {39056, 39071, -1, -1}};
}
TabPages ChartTabPages() {
  return {{RUNTIME_CLASS(CTickHKModuleDerivedWnd), RUNTIME_CLASS(CTickHKModuleCompareWnd), RUNTIME_CLASS(CTickChartHKModuleWnd),
           RUNTIME_CLASS(CTickKHKModuleWnd)},
          {39068, 39069, 39051, 39058}};
}

CColorScheme* SchemeOf(CWnd* pWnd) {
  auto& hooks = GetDrawHelperHooks();
  return hooks.fnColorScheme ? hooks.fnColorScheme(pWnd) : nullptr;
}

int ShowPageMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetPageModelHooks().fnShowMessageId;
  return fn ? fn(nID, 0) : ShowMessageId(pOwner, nID, 0);
}
}  // namespace

IMPLEMENT_DYNCREATE(CHKPageWnd, CTickPaneWnd)

BEGIN_MESSAGE_MAP(CHKPageWnd, CTickPaneWnd)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_USER + 100, OnPageDataNotify)
  ON_MESSAGE(CTabContainerWnd::kMsgToolSelected, OnToolActivateMsg)
END_MESSAGE_MAP()

CHKPageWnd::CHKPageWnd() {
  // This symbol stands until InitPane finds one in the document address. The layout must be
  // kLayout, because RecalcLayout ignores any other number.
  m_ModeData.SetActiveSymbol("0005.hk", 1, 1);
  m_ModeData.SetLayout(kLayout);
  m_ModeData.SetShowBenchmark(1);
  m_ModeData.UpdateShowTab(0);
  m_ModeData.UpdateShowInd(0);
  m_ModeData.UpdateShowTitle(0);
}

// Kinds run from 1 and entries from 0, so kind 5 asks for entry 4, the bid/ask box; kind 0 yields
// null.
CRuntimeClass* CHKPageWnd::GetChildClassFor(int nKind) { return EntryClass(nKind - 1); }

ITickChild* CHKPageWnd::GetEntry(int nEntry) {
  if (nEntry < 0 || nEntry >= kEntries) return nullptr;
  return GetChild(nEntry + 1);
}

// A null pointer or a window of another class leaves the earlier module view in place.
void CHKPageWnd::SetModuleView(CWnd* pView) {
  if (auto* p = dynamic_cast<CHKModuleViewWnd*>(pView)) m_pModuleView = p;
}

CWnd* CHKPageWnd::GetToolHostWnd() {
  ITickChild* p = GetEntry(kChartTabs);
  auto* pTabs = p ? dynamic_cast<CTabContainerWnd*>(p->GetChildWnd()) : nullptr;
  return pTabs && pTabs->m_hWnd ? pTabs->GetToolChild() : nullptr;
}

// Works on containers that have no window yet. One that already has a window is skipped, so a
// later change of m_TabState does not switch its tab.
void CHKPageWnd::ConfigureTabContainers() {
  for (int entry : {kFieldTabs, kChartTabs}) {
    ITickChild* p = GetEntry(entry);
    auto* pTabs = p ? dynamic_cast<CTabContainerWnd*>(p->GetChildWnd()) : nullptr;
    if (!pTabs || pTabs->GetSafeHwnd()) continue;
    const TabPages pages = entry == kFieldTabs ? FieldTabPages() : ChartTabPages();
    pTabs->SetTabClasses(pages.classes);
    pTabs->SetTabTitles(pages.titles);
    const auto it = m_TabState.find(entry);
    pTabs->PresetTab(it == m_TabState.end() ? 1 : it->second);
  }
}

// The order matters. CopyFrom takes over the default pane's settings, so the page's own symbol is
// put aside first and set again afterwards, with the fixed layout and switches. A symbol in the
// document address then wins. The tab state is read before the base call, because
// ConfigureTabContainers uses it when the boxes are shown.
void CHKPageWnd::InitPane() {
  if (CPaneRecord* pDefault = &GetDefaultPaneRecord())
    if (CModeData* pData = pDefault->GetModeDataOfKind(CTickModeData::kPaneKind)) {
      CString symbol;
      m_ModeData.GetActiveSymbol(symbol);
      m_ModeData.CopyFrom(*pData);
      m_ModeData.SetActiveSymbol(symbol, 1, 1);
      m_ModeData.SetLayout(kLayout);
      m_ModeData.SetShowBenchmark(1);
      m_ModeData.UpdateShowTab(0);
      m_ModeData.UpdateShowInd(0);
      m_ModeData.UpdateShowTitle(0);
    }
  const CString symbol = GetUrlSymbol();
  if (!symbol.IsEmpty()) m_ModeData.SetActiveSymbol(symbol, 1, 1);
  RestoreTabState();
  CTickPaneWnd::InitPane();  // binds the key and shows the ten boxes
  // Guards against a second pair of timers when the pane is initialised again; OnDestroy clears
  // the flag.
  if (m_hWnd && !m_bTimers) {
    SetTimer(kCycleTimer, kCycleElapse, nullptr);
    SetTimer(kRefreshTimer, kRefreshElapse, nullptr);
    m_bTimers = TRUE;
  }
  if (m_hWnd) Invalidate();
}

void CHKPageWnd::ShowLayout(int) {
  // Has to come before ShowSlotKinds: a container that already has its window is not configured
  // any more.
  ConfigureTabContainers();
  std::vector<int> kinds;
  for (int k = 1; k <= kEntries; k++) kinds.push_back(k);
  ShowSlotKinds(kinds);
}

// Two columns of a quarter width and one of the remaining half stand above a strip of height H.
// For a client of 800 by 600 and g 15, H is 60, A 540 and W 200. Entries 0 and 1 end at 472 and
// 540, entries 2 to 5 at 135, 189, 351 and 540, entries 6 to 8 at 21, 286 and 540. The origin is
// expected at 0,0, as GetClientRect gives it, because W and A also serve as edges.
std::vector<CRect> CHKPageWnd::ComputeLayout(const CRect& rcClient, int g) {
  const int L = rcClient.left, T = rcClient.top, R = rcClient.right, B = rcClient.bottom;
  const int H = 3 * g + 15, A = B - H - T, W = (R - L) / 4;
  std::vector<CRect> rc(kEntries, rcClient);
  rc[0].SetRect(L, T, W, T + A * 7 / 8);
  rc[1].SetRect(L, rc[0].bottom, W, A);
  rc[2].SetRect(rc[0].right, T, rc[0].right + W, T + A / 4);
  rc[3].SetRect(rc[0].right, rc[2].bottom, rc[0].right + W, rc[2].bottom + A / 10);
  rc[4].SetRect(rc[0].right, rc[3].bottom, rc[0].right + W, rc[3].bottom + A * 6 / 20);
  // The last box of the column runs to the strip instead of taking a share, so rounding in the
  // shares above leaves no gap.
  rc[5].SetRect(rc[0].right, rc[4].bottom, rc[0].right + W, B - H);
  // Too low for the credit line: it gets no height and the broker queue starts at the top.
  rc[6].SetRect(rc[5].right, T, R, B - T < 4 * g + 21 ? T : T + g + 6);
  rc[7].SetRect(rc[5].right, rc[6].bottom, R, rc[6].bottom + (B - 4 * g - T - 9) / 2);
  rc[8].SetRect(rc[5].right, rc[7].bottom, R, B - H);
  // In a client lower than H, A is negative; the strip then starts at the top edge.
  rc[9].SetRect(L, std::max(A, T), R, B);
  return rc;
}

BOOL CHKPageWnd::LayoutChildren(CDC* pDC, const CRect& rcClient) {
  ITickChild* first = GetEntry(0);
  if (!first || !first->GetChildWnd()->GetSafeHwnd()) return FALSE;
  // The taller of a CJK character and a digit, one pixel added.
  const int g = std::max(first->GetCharHeight(pDC, 0, FALSE, TRUE), first->GetCharHeight(pDC, 1, FALSE, TRUE));
  const std::vector<CRect> rc = ComputeLayout(rcClient, g);
  int placed = 0;
  for (int i = 0; i < kEntries; i++) {
    ITickChild* p = GetEntry(i);
    if (!p || !p->GetChildWnd()->GetSafeHwnd()) continue;
    p->GetChildWnd()->MoveWindow(rc[static_cast<size_t>(i)], TRUE);
    placed++;
  }
  CString symbol;
  m_ModeData.GetActiveSymbol(symbol);
  Log()(64).Write("CHKPageWnd::LayoutChildren - %s: %d boxes in %dx%d, g %d", static_cast<LPCSTR>(symbol), placed,
                  rcClient.Width(), rcClient.Height(), g);
  return TRUE;
}

void CHKPageWnd::RecalcLayout(CDC* pDC, int nLayout) {
  // Sizing can happen before a key is bound; such calls end here quietly, without the message for
  // a missing first box.
  if (!m_hWnd || !GetStockKey() || nLayout != kLayout) return;
  CRect client;
  GetClientRect(&client);
  if (!LayoutChildren(pDC, client)) ShowPageMessage(this, kNoChildMsg);
}

void CHKPageWnd::RelayoutChildren() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  RecalcLayout(&dc, m_ModeData.GetCurrentLayout());
  for (int i = 0; i < kEntries; i++)
    if (ITickChild* p = GetEntry(i); p && p->GetChildWnd()->GetSafeHwnd()) p->OnFontChange();
}

void CHKPageWnd::DrawPane(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CColorScheme* pScheme = SchemeOf(this);
  if (!pDC || !IsInitialized() || !pScheme || client.IsRectEmpty()) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  pDC->FillSolidRect(clip, pScheme->GetColor(20));
}

BOOL CHKPageWnd::SetSymbol(LPCSTR lpszSymbol, BOOL bForce) {
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  if (m_ModeData.GetLockSymbol() && !bForce) return FALSE;
  CString current;
  m_ModeData.GetActiveSymbol(current);
  // The comparison ignores case: with 0005.hk active, an unforced 0005.HK ends here and nothing is
  // reloaded.
  if (!bForce && current.CompareNoCase(lpszSymbol) == 0) return TRUE;
  m_ModeData.SetActiveSymbol(lpszSymbol, 1, 1);
  OnSymbolChanged();
  if (m_pModuleView) m_pModuleView->OnPageSymbolChange();
  if (m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

void CHKPageWnd::ReloadData() {
  // The key is updated before the boxes reload from it. The module view's index windows are not
  // among the ten entries and need a pass of their own.
  if (CStockKey* pKey = GetStockKey()) {
    pKey->ClearBuffer(15);
    pKey->UpdateQuote();
    pKey->UpdateTick(1);
    pKey->UpdateData(15);
  }
  for (int i = 0; i < kEntries; i++)
    if (ITickChild* p = GetEntry(i); p && p->GetChildWnd()->GetSafeHwnd()) p->OnReload();
  if (m_pModuleView) m_pModuleView->ForEachIndexWnd([](ITickChild* p) { p->OnReload(); });
  if (m_hWnd) Invalidate();
}

void CHKPageWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kCycleTimer) {
    // Only the credit line steps.
    if (ITickChild* p = GetEntry(6); p && p->GetChildWnd()->GetSafeHwnd())
      if (auto* pBox = dynamic_cast<CTickNoToolChildWnd*>(p->GetChildWnd())) pBox->OnCycleTimer();
    return;
  }
  if (nIDEvent == kRefreshTimer) {
    if (ITickChild* p = GetEntry(2))
      if (auto* pTS = dynamic_cast<CTickTSHKModuleWnd*>(p->GetChildWnd())) pTS->RefreshNow();
    if (ITickChild* p = GetEntry(3))
      if (auto* pRatio = dynamic_cast<CTickQuoteHKModuleWnd*>(p->GetChildWnd())) pRatio->RefreshRatio();
    if (ITickChild* p = GetEntry(kFieldTabs); p && p->GetChildWnd()->GetSafeHwnd())
      if (auto* pTabs = dynamic_cast<CTabContainerWnd*>(p->GetChildWnd())) pTabs->BroadcastModuleMessage();
    return;
  }
  CTickPaneWnd::OnTimer(nIDEvent);
}

void CHKPageWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  CClientDC dc(this);
  RecalcLayout(&dc, m_ModeData.GetCurrentLayout());
}

void CHKPageWnd::OnContextMenu(CWnd*, CPoint point) {
  // The module view builds the menu.
  if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_CONTEXTMENU, 0, MAKELPARAM(point.x, point.y));
}

LRESULT CHKPageWnd::OnPageDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!GetStockKey()) return 0;
  const int kind = static_cast<int>(wParam);
  // The pointer is handed on as it came, so the record has to stay valid until this handler
  // returns.
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  DispatchNotify(kind, pRecord);
  if (m_pModuleView)
    m_pModuleView->ForEachIndexWnd([kind, pRecord](ITickChild* p) { p->OnVeltDataNotify(kind, pRecord, FALSE); });
  return 0;
}

LRESULT CHKPageWnd::OnToolActivateMsg(WPARAM, LPARAM lParam) {
  // Only the data inspector reaches the tab containers' charts.
  for (int entry : {kFieldTabs, kChartTabs})
    if (ITickChild* p = GetEntry(entry); p && p->GetChildWnd()->GetSafeHwnd())
      p->GetChildWnd()->SendMessage(CTabContainerWnd::kMsgToolSelected, 13, lParam);
  return 0;
}

void CHKPageWnd::OnDestroy() {
  KillTimer(kCycleTimer);
  KillTimer(kRefreshTimer);
  m_bTimers = FALSE;
  CTickPaneWnd::OnDestroy();
}

// ---- the tab state

CString CHKPageWnd::GetTabState() {
  // With tab 1 shown in entry 5 and tab 3 in entry 8 the text is 2;5,1#8,3#. The count is put in
  // front last, because a container without a window is left out; with neither present the text is
  // 0;.
  CString parts;
  int count = 0;
  for (int entry : {kFieldTabs, kChartTabs}) {
    ITickChild* p = GetEntry(entry);
    auto* pTabs = p ? dynamic_cast<CTabContainerWnd*>(p->GetChildWnd()) : nullptr;
    if (!pTabs || !pTabs->GetSafeHwnd()) continue;
    parts.AppendFormat("%d%s%d#", entry, ",", pTabs->GetCurTab());
    count++;
  }
  CString text;
  text.Format("%d%s", count, ";");
  return text + parts;
}

// Reads 2;5,1#8,3# as 5 to 1 and 8 to 3. An empty text leaves the map as it was; any other text
// clears it first, so one broken at the second pair returns FALSE with the first pair kept. A
// count of 0 is valid and leaves the map empty, which means tab 1 for both containers.
BOOL CHKPageWnd::ApplyTabState(const CString& strText) {
  if (strText.IsEmpty()) return FALSE;
  m_TabState.clear();
  const int semi = strText.Find(';');
  if (semi < 0) return FALSE;
  const int count = atoi(strText.Left(semi));
  if (count <= 0) return TRUE;
  CString rest = strText.Mid(semi + 1);
  for (int i = 0; i < count; i++) {
    const int hash = rest.Find('#');
    if (hash < 0) return FALSE;
    const CString part = rest.Left(hash);
    const int comma = part.Find(',');
    if (comma < 0) return FALSE;
    m_TabState[atoi(part.Left(comma))] = atoi(part.Mid(comma + 1));
    rest = rest.Mid(hash + 1);
  }
  return TRUE;
}

void CHKPageWnd::RestoreTabState() {
  CzephDoc* pDoc = GetHostDocument();
  CNavHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr;
  CNavRecord* pRecord = pHistory ? pHistory->GetCurrent() : nullptr;
  if (pRecord) ApplyTabState(pRecord->GetUrl().GetExtra());
}

// ---- the document address

CzephDoc* CHKPageWnd::GetHostDocument() {
  auto* pView = dynamic_cast<CChildViewWnd*>(GetParent());
  return pView ? pView->GetDocument() : nullptr;
}

CString CHKPageWnd::UrlSymbolOf(const CString& strQuery) {
  // 0005.hk|12 gives 0005.hk. A query without a bar is taken whole, and one that starts with a bar
  // gives an empty symbol, which InitPane ignores.
  const int bar = strQuery.Find('|');
  return bar < 0 ? strQuery : strQuery.Left(bar);
}

CString CHKPageWnd::GetUrlSymbol() {
  CzephDoc* pDoc = GetHostDocument();
  return pDoc ? UrlSymbolOf(pDoc->GetUrlQuery()) : CString();
}
