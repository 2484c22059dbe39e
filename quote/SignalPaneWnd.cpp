/*
 * Runs the pane that shows alerts either as a grid with tabs or, for settings type 2, as a moving
 * strip. The data manager feeds both views; changes reach the pane through a locked queue of
 * texts, from which each WM_SIGNAL_CHANGED message takes one entry and repaints if the shown tab
 * is concerned. InitPane ties settings, manager, adapter and views together once the child windows
 * exist, and runs again when a hidden pane with a pending update is shown. Settings edits go
 * through ApplySettings, which compares old with new and redoes only the work needed.
 */
#include "SignalPaneWnd.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "ModalGuard.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "SectorSignalKeys.h"
#include "StockList.h"
#include "ZephAppBase.h"
#include "ZephSymbolListMgr.h"
#include "pageview/PageView.h"

IMPLEMENT_DYNCREATE(CSignalPaneWnd, CPaneWnd)

namespace {

constexpr char kPoolOwner[] = "AdvPaneWnd";
constexpr UINT kMenu = 9165;
constexpr UINT kIdsOverview = 47331, kIdsTopTip = 47332, kIdsPrevTip = 40033, kIdsNextTip = 40032;
constexpr UINT kIdsAddToList = 40034;
constexpr UINT_PTR kRotateTimer = 4;
constexpr int kAlertCategory = 21;  // the alert groups (category 12 holds the industries)
// Width of the strip on the right that holds the column arrows, the top button and the scroll bar;
// LayoutChildren narrows the grid by it when any of them is needed.
constexpr int kSide = 16;

IStockMgr* StockMgr() {
  // Null when no hook is set, so callers test the result and go on without symbol lists.
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

bool SameIDs(const CStringArray& a, const CStringArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] != b[i]) return false;
  return true;
}

bool SameSet(const CUIntArray& a, const CUIntArray& b) {
  // Order and repeats do not count, and the sizes are not compared, so the lookup has to run both
  // ways: {1, 1, 2} equals {2, 1}, while {1} and {1, 2} differ only in the second loop.
  auto has = [](const CUIntArray& x, UINT v) {
    for (INT_PTR i = 0; i < x.GetSize(); i++)
      if (x[i] == v) return true;
    return false;
  };
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (!has(b, a[i])) return false;
  for (INT_PTR i = 0; i < b.GetSize(); i++)
    if (!has(a, b[i])) return false;
  return true;
}

bool SameOrder(const CUIntArray& a, const CUIntArray& b) {
  // Here the place counts: {1, 2} and {2, 1} differ, which is what a changed column order looks
  // like.
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] != b[i]) return false;
  return true;
}

// Conditions compare without their alert place.
bool ConditionsChanged(const std::vector<CSignalCondition>& now, const std::vector<CSignalCondition>& old) {
  for (const CSignalCondition& c : now) {
    // A condition is identified by its first and second value together; one without a partner in
    // the old settings counts as a change, as does a different switch or different values.
    const CSignalCondition* match = nullptr;
    for (const CSignalCondition& o : old)
      if (o.GetFirst() == c.GetFirst() && o.GetSecond() == c.GetSecond()) {
        match = &o;
        break;
      }
    if (!match || match->IsOn() != c.IsOn() || match->GetValues() != c.GetValues()) return true;
  }
  return false;
}

bool FiltersChanged(CSignalModeData& n, CSignalModeData& o) {
  if (!SameIDs(n.GetAlertIDs(), o.GetAlertIDs())) return true;
  for (int i = 0; i < CSignalModeData::kMarkets; i++) {
    if (n.IsPriceFilterOn(i) != o.IsPriceFilterOn(i) || n.IsAvgVolFilterOn(i) != o.IsAvgVolFilterOn(i)) return true;
    // A threshold matters only while its filter is on, so editing the number of a filter that is
    // off does not force a reload.
    if (n.IsPriceFilterOn(i) && n.GetPriceThreshold(i) != o.GetPriceThreshold(i)) return true;
    if (n.IsAvgVolFilterOn(i) && n.GetAvgVolThreshold(i) != o.GetAvgVolThreshold(i)) return true;
  }
  if (n.GetFilterByExch() != o.GetFilterByExch() || n.GetUseWatchList() != o.GetUseWatchList()) return true;
  if (n.GetWatchList().ToString() != o.GetWatchList().ToString()) return true;
  if (!SameSet(n.GetExchIDs(), o.GetExchIDs())) return true;
  if (n.GetFilterByExch())
    for (int i = 0; i < 4; i++)
      if (n.GetExchFlag(i) != o.GetExchFlag(i)) return true;
  return ConditionsChanged(n.GetConditions(), o.GetConditions());
}

}  // namespace

BEGIN_MESSAGE_MAP(CSignalPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_TIMER()
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_COMMAND_RANGE(9166, 9168, OnSpeed)
  ON_UPDATE_COMMAND_UI_RANGE(9166, 9168, OnUpdateSpeed)
  ON_COMMAND(9174, OnForgetWidths)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(6120, OnAddToList)
  ON_COMMAND(6121, OnResetSystemFiles)
  ON_COMMAND(kTopID, OnTop)
  ON_COMMAND(1101, OnColumnPrev)
  ON_COMMAND(1102, OnColumnNext)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetList)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_USER + 110, OnListEvent)
  ON_MESSAGE(WM_SIGNAL_REFRESH, OnRefresh)
  ON_MESSAGE(WM_SIGNAL_CHANGED, OnSignalChanged)
END_MESSAGE_MAP()

CSignalPaneWnd::CSignalPaneWnd() : m_menuKeys(0) {
  IStockMgr* s = StockMgr();
  CZephSymbolListMgr* pLists = s ? s->GetSymbolListMgr() : nullptr;
  // One slot per alert group, or none without a list manager. The trailing parentheses below set
  // every pointer to null and every count to 0, so the slots can be freed or searched before
  // FillColorCache has filled them.
  m_nAttrGroups = pLists ? std::max(0, pLists->GetGroupCount(kAlertCategory, CZephGroupHandle())) : 0;
  if (m_nAttrGroups > 0) {
    m_ppGroupAttrs = new BaseAttr*[static_cast<size_t>(m_nAttrGroups)]();
    m_pGroupAttrCount = new int[static_cast<size_t>(m_nAttrGroups)]();
  }
}

CSignalPaneWnd::~CSignalPaneWnd() {
  // The adapter was given pointers to m_lock and m_queue, so the manager is stopped and the
  // adapter detached before the queue is emptied and the members go. After OnDestroy this is the
  // second time for both calls.
  m_dataMgr.Shutdown();
  if (m_spAdapter) m_spAdapter->Detach();
  delete m_pSignalList;
  FreeColorCache();
  delete[] m_ppGroupAttrs;
  delete[] m_pGroupAttrCount;
  {
    CSingleLock g(&m_lock, TRUE);
    m_queue.clear();
  }
  m_spAdapter.reset();
  m_menuKeys.ClearPoolStockKey();
}

void CSignalPaneWnd::FreeColorCache() {
  // Frees the blocks but keeps the slot arrays. Each pointer is nulled and each count zeroed, so a
  // second call or a later colour lookup finds an empty slot.
  for (int i = 0; i < m_nAttrGroups; i++) {
    delete[] m_ppGroupAttrs[i];
    m_ppGroupAttrs[i] = nullptr;
    m_pGroupAttrCount[i] = 0;
  }
}

CSignalModeData* CSignalPaneWnd::GetSignalModeData() {
  // Null when the pane has no mode data of kind 8 or it is of another type, which is why the
  // callers test it.
  return dynamic_cast<CSignalModeData*>(GetModeDataOfKind(8));
}

BOOL CSignalPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // DrawPane fills the whole client area; clipping the children keeps that fill from painting over
  // the grid, the strip and the buttons.
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

COLORREF CSignalPaneWnd::Color(int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  if (p) return p->GetColor(n);
  // Without a scheme the pane still draws: index 20, its background, is black and all other
  // indexes are light grey.
  return n == 20 ? RGB(0, 0, 0) : RGB(192, 192, 192);
}

// ---- life

int CSignalPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The children start with an empty rectangle and get their real places from LayoutChildren. A
  // child window that cannot be created returns -1, which makes the creation of the pane fail.
  const CRect none(0, 0, 0, 0);
  if (!m_wndGrid.CreateGrid(this, none, kGridID)) return -1;
  m_wndGrid.Bind(&m_dataMgr);
  m_wndGrid.EnableToolTips(TRUE);
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  const int style = pScheme ? pScheme->GetStyle() : 0;
  if (!m_wndVScroll.Create(0x50000301, none, this, kScrollID, style)) return -1;
  if (!m_wndMarquee.Create(this, kMarqueeID)) return -1;
  m_wndMarquee.SetDataManager(&m_dataMgr);
  m_wndMarquee.SetSettings(GetSignalModeData());
  if (!m_wndTabs.Create(WS_CHILD | WS_VISIBLE, none, this, kTabsID)) return -1;
  m_wndTabs.EnableToolTips(TRUE);
  const DWORD arrow = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW;
  // The ids do double duty: the message map sends 1101 and 1102 to the column handlers, and the
  // arrow button picks its image by testing for 1102.
  if (!m_btnPrev.Create("", arrow, none, this, 1101) || !m_btnNext.Create("", arrow, none, this, 1102)) return -1;
  if (!m_btnTop.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, none, this, kTopID)) return -1;
  m_btnTop.SetBitmap(57, 16, 16, 9, RGB(0xC0, 0xC0, 0xC0));
  m_btnTop.SetStyle(2);
  // The tips are optional; the pane is created without them if this fails.
  if (m_tips.Create(this)) {
    CString s;
    s.LoadString(kIdsTopTip);
    m_tips.AddWindowTool(&m_btnTop, s);
    s.LoadString(kIdsPrevTip);
    m_tips.AddWindowTool(&m_btnPrev, s);
    s.LoadString(kIdsNextTip);
    m_tips.AddWindowTool(&m_btnNext, s);
  }
  m_wndTabs.SetColorScheme(style, 20);
  // The strip stays paused until ShowViewKind finds that it is the pane's view.
  m_wndMarquee.Pause(TRUE);
  return 0;
}

void CSignalPaneWnd::OnDestroy() {
  // The timer needs the window, and the adapter was given its handle, so all three are stopped
  // before the base class handles the destruction.
  if (m_hWnd) KillTimer(kRotateTimer);
  m_dataMgr.Shutdown();
  if (m_spAdapter) m_spAdapter->Detach();
  CPaneWnd::OnDestroy();
}

void CSignalPaneWnd::InitPane() {
  CPaneWnd::InitPane();
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  CSignalModeData* p = GetSignalModeData();
  if (!p) return;
  // InitPane can run more than once, so the flag keeps the key pool from being set up again after
  // it has succeeded.
  if (!m_bKeysInit) m_bKeysInit = m_menuKeys.Init(kPoolOwner) != FALSE;
  p->ApplySpecialAlerts();
  // The former adapter is detached before a new one gets the same queue, so a repeated InitPane
  // does not leave two of them attached to it.
  if (m_spAdapter) m_spAdapter->Detach();
  m_spAdapter = std::make_shared<CSigalUIEventAdapter>(SignalPaneQueue{m_hWnd, &m_lock, &m_queue});
  m_dataMgr.Init(m_spAdapter);
  m_dataMgr.SetModeData(p);
  m_wndMarquee.SetSettings(p);
  BuildSignalList();
  m_wndTabs.FillTabs(p);
  if (CFontRef* f = p->GetFont(0)) m_wndTabs.SetTabFont(f->GetFont(), FALSE);
  if (m_hWnd) {
    KillTimer(kRotateTimer);
    // Tabs rotate only in the grid view. The cycle is in seconds with a floor of one: 5 gives 5000
    // ms, and 0 gives 1000 ms instead of a timer that fires without pause.
    if (p->GetType() == 1 && p->GetRotate())
      SetTimer(kRotateTimer, static_cast<UINT>(std::max(1, p->GetCycleTime()) * 1000), nullptr);
  }
  m_wndTabs.SetRotating(p->GetRotate());
  LayoutChildren(rc.Width(), rc.Height());
  m_wndGrid.SelectTab(CurrentTab());
  m_wndGrid.Setup();
  if (p->GetStartColumns().GetSize() > 0) m_wndGrid.SetFirstColumn(static_cast<int>(p->GetStartColumns()[0]));
  UpdateColumnButtons();
  m_wndMarquee.SetSpeedSetting(p->GetSpeed());
  ShowViewKind();
  FillColorCache();
  RepaintAll();
  g_ZephLog(256).Write("CSignalPaneWnd::InitPane - %d alert lists", p->GetAlertCount());
}

void CSignalPaneWnd::FillColorCache() {
  IStockMgr* s = StockMgr();
  CZephSymbolListMgr* pLists = s ? s->GetSymbolListMgr() : nullptr;
  if (!pLists) return;
  static const int kKinds[] = {1, 7, 8};
  // There are three kinds, so at most three slots are filled even when there are more groups.
  // GetSignalSymbolColor stops at the same bound.
  for (int i = 0; i < m_nAttrGroups && i < 3; i++) {
    // The block of a slot is freed before it is filled again.
    delete[] m_ppGroupAttrs[i];
    m_ppGroupAttrs[i] = nullptr;
    m_pGroupAttrCount[i] = 0;
    pLists->GetBaseAttrs(kKinds[i], 21, m_ppGroupAttrs[i], m_pGroupAttrCount[i], 1);
  }
}

void CSignalPaneWnd::BuildSignalList() {
  // The pane owns the list. It is deleted and nulled first, so a failure further down leaves no
  // list, and OnDataReset then does nothing.
  delete m_pSignalList;
  m_pSignalList = nullptr;
  CSignalModeData* p = GetSignalModeData();
  IStockMgr* s = StockMgr();
  if (!p || !s) return;
  CString text;
  // The comma goes before every id but the first, so A and B become "A,B".
  for (INT_PTR i = 0; i < p->GetAlertIDs().GetSize(); i++) text += (i ? "," : "") + p->GetAlertIDs()[i];
  CListID id;
  id.SetData(5, text, 1);
  CStockList* pList = nullptr;
  if (s->CreateSymbolList(&id, &pList, 0) && pList) m_pSignalList = pList;
}

void CSignalPaneWnd::ReloadSignalList(BOOL bFull) {
  CSignalModeData* p = GetSignalModeData();
  BuildSignalList();
  m_wndGrid.ResetToTop();
  // Remembered because the strip is filled anew in the next step. The tab is selected again only
  // if it still exists: with tab 3 chosen and two tabs left, it is not restored.
  const int tab = CurrentTab();
  m_wndTabs.FillTabs(p);
  if (tab < m_wndTabs.GetItemCount()) m_wndTabs.SetCurSel(tab, FALSE);
  OnTabChanged();
  RepaintAll();
  if (m_hWnd) UpdateWindow();
  m_wndGrid.SelectTab(CurrentTab());
  // A full reload also makes both views take their rows again; otherwise only the tabs, the layout
  // and the selection are renewed.
  if (bFull) {
    m_wndGrid.ReloadRows();
    m_wndMarquee.ResetSignals();
  }
}

void CSignalPaneWnd::RebuildTabs(CSignalModeData* p) {
  if (!p) return;
  p->ResizeColumnWidths();
  // One empty width list per tab, which drops the stored widths. Start columns are then worked out
  // afresh for every tab.
  std::vector<std::vector<int>> widths(static_cast<size_t>(p->GetTabCount()));
  p->SetColumnWidths(widths);
  CUIntArray starts;
  p->ComputeStartColumns(starts);
  p->SetStartColumns(starts);
  m_wndGrid.SetScrollMode(1);
  int tab = CurrentTab();
  // The current tab may lie beyond the new list of start columns; tab 0 stands in for it, and with
  // no start columns at all the grid keeps its first column.
  if (tab >= starts.GetSize()) tab = 0;
  if (tab < starts.GetSize()) m_wndGrid.SetFirstColumn(static_cast<int>(starts[tab]));
  UpdateColumnButtons();
}

void CSignalPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (bShow) {
    // Set by OnVeltDataNotify when the data changed while the pane was hidden. Only then is the
    // full InitPane needed; otherwise waking the manager and repainting is enough.
    if (IsUpdatePending()) {
      InitPane();
      SetUpdatePending(FALSE);
    } else {
      m_dataMgr.SetActive(TRUE);
      RepaintAll();
    }
    return;
  }
  {
    // Changes still queued are dropped when the pane is hidden, since showing it again repaints
    // everything. Their messages may still arrive, and OnSignalChanged copes with the empty queue.
    CSingleLock g(&m_lock, TRUE);
    m_queue.clear();
  }
  m_dataMgr.SetActive(FALSE);
  RepaintAll();
}

void CSignalPaneWnd::RepaintAll() {
  // Counted even when there is no window to repaint.
  m_nRepaints++;
  if (!m_hWnd) return;
  Invalidate();
  if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate();
  if (m_wndMarquee.m_hWnd) m_wndMarquee.Invalidate();
}

void CSignalPaneWnd::RelayoutClient() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
}

// ---- layout

int CSignalPaneWnd::GetTitleHeight() {
  CSignalModeData* p = GetSignalModeData();
  // The overview of several lists has no title line, so the grid starts at the top. With a single
  // list, tab 0 does get one.
  if (!p || (CurrentTab() == 0 && p->GetAlertCount() > 1)) return 0;
  CFontRef* f = p->GetFont(0);
  int h = 12;
  if (m_hWnd) {
    CClientDC dc(this);
    CFont* pOld = f && f->GetFont() ? dc.SelectObject(f->GetFont()) : nullptr;
    h = dc.GetTextExtent("國").cy;
    if (pOld) dc.SelectObject(pOld);
  }
  // One and a half text heights: a 16-pixel font gives 24. Without a window the assumed height of
  // 12 gives 18.
  return h + h / 2;
}

void CSignalPaneWnd::LayoutChildren(int cx, int cy) {
  CSignalModeData* p = GetSignalModeData();
  if (p && p->GetType() == 1) {
    // In a client area of 400 by 300 with a title of 24, tabs of 18 and the side strip of 16, the
    // grid gets 384 by 258 at y 24 and the tabs start at y 282. The tab strip takes no room with
    // fewer than two tabs, when switched off, or in the frame's display mode 2.
    const int t = GetTitleHeight();
    const int s = m_wndGrid.NeedsVScroll() || m_wndGrid.NeedsColumnButtons() ? kSide : 0;
    const BOOL tabs = p->GetShowTab() && m_wndTabs.GetItemCount() >= 2 && !IsMainFrameDisplayMode2(this);
    const int tabH = tabs ? 18 : 0;
    if (m_wndTabs.m_hWnd) m_wndTabs.SetWindowPos(nullptr, 0, cy - tabH, tabs ? cx : 0, tabH, SWP_NOZORDER);
    if (m_wndGrid.m_hWnd)
      m_wndGrid.SetWindowPos(nullptr, 0, t, std::max(0, cx - s), std::max(0, cy - t - tabH), SWP_NOZORDER);
  } else if (p && m_wndMarquee.m_hWnd) {
    m_wndMarquee.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
  }
  // Must come last: it reads the grid's new rectangle to place the controls beside it.
  LayoutControls();
}

void CSignalPaneWnd::LayoutControls() {
  CSignalModeData* p = GetSignalModeData();
  auto hide = [](CWnd& w) {
    if (w.m_hWnd) {
      w.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER);
      w.ShowWindow(SW_HIDE);
    }
  };
  // The strip view has no side controls, so they are shrunk to nothing as well as hidden.
  if (!p || p->GetType() == 2 || !m_wndGrid.m_hWnd) {
    hide(m_btnPrev);
    hide(m_btnNext);
    hide(m_wndVScroll);
    hide(m_btnTop);
    return;
  }
  CRect client, grid;
  GetClientRect(&client);
  m_wndGrid.GetWindowRect(&grid);
  ScreenToClient(&grid);
  const int w = client.Width();
  // The header height sets the sizes in the side strip. With a header of 20 and the grid at y 24,
  // the arrows take 24 to 34 and 34 to 44, the top button 44 to 64, and the bar the rest down to
  // the grid's bottom. Without arrows c stays 0 and the button and bar move up by 20.
  const int h = m_wndGrid.GetHeaderHeight();
  int c = 0;
  if (m_wndGrid.NeedsColumnButtons()) {
    m_btnPrev.SetWindowPos(nullptr, w - kSide, grid.top, kSide, h / 2, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_btnNext.SetWindowPos(nullptr, w - kSide, grid.top + h / 2, kSide, h / 2, SWP_NOZORDER | SWP_SHOWWINDOW);
    c = h;
  } else {
    hide(m_btnPrev);
    hide(m_btnNext);
  }
  if (m_wndGrid.NeedsVScroll() && !IsMainFrameDisplayMode2(this)) {
    m_btnTop.SetWindowPos(nullptr, w - kSide, grid.top + c, kSide, h, SWP_NOZORDER | SWP_SHOWWINDOW);
    const int top = grid.top + c + h;
    m_wndVScroll.SetWindowPos(nullptr, w - kSide, top, kSide, std::max(0, static_cast<int>(grid.bottom) - top),
                              SWP_NOZORDER | SWP_SHOWWINDOW);
    UpdateScrollInfo();
  } else {
    hide(m_wndVScroll);
    hide(m_btnTop);
  }
}

void CSignalPaneWnd::UpdateScrollInfo() {
  if (!m_wndVScroll.m_hWnd) return;
  const int rows = m_dataMgr.GetItemCount();
  const int perPage = m_wndGrid.m_hWnd ? m_wndGrid.GetRowsPerPage() : 1;
  // One row less than fits, so a page step keeps a row in common; the floor of 1 covers a grid too
  // small for two rows.
  const int page = std::max(1, perPage - 1);
  // Everything fits, so bar and button disappear, but the scroll data below is still set. With 11
  // rows per page this holds up to 9 alerts.
  if (rows + 1 < perPage) {
    m_wndVScroll.ShowWindow(SW_HIDE);
    if (m_btnTop.m_hWnd) m_btnTop.ShowWindow(SW_HIDE);
  }
  m_si.cbSize = sizeof m_si;
  m_si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  m_si.nMin = 0;
  m_si.nMax = std::max(rows, 0);
  m_si.nPage = static_cast<UINT>(page);
  m_si.nPos = m_wndGrid.GetFirstRow();
  // Keeps the thumb inside the range. With 100 rows and a page of 10, a first row of 95 would end
  // beyond the range, since 101 is less than 105, so the position becomes 91. Only the bar is
  // corrected here, not the grid's first row.
  if (m_si.nMax >= page && m_si.nMax + 1 < m_si.nPos + page) m_si.nPos = m_si.nMax - page + 1;
  m_wndVScroll.SetScrollInfo(&m_si, TRUE);
}

int CSignalPaneWnd::GetScrollTrackPos() {
  if (!m_wndVScroll.m_hWnd) return 0;
  // Asks the bar for the full 32-bit thumb position, because the position carried by WM_VSCROLL
  // has only 16 bits. Without a bar, or when the query fails, the answer is 0.
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_TRACKPOS;
  if (!m_wndVScroll.GetScrollInfo(&si) || !si.fMask) return 0;
  return si.nTrackPos;
}

void CSignalPaneWnd::ShowViewKind() {
  CSignalModeData* p = GetSignalModeData();
  if (!p || !m_wndGrid.m_hWnd) return;
  // Every type but 2 is shown as the grid. The strip is stopped as well as hidden, so it does not
  // keep running unseen.
  if (p->GetType() != 2) {
    m_wndMarquee.ShowWindow(SW_HIDE);
    m_wndMarquee.SetActive(0);
    m_wndMarquee.Pause(TRUE);
    m_wndGrid.ShowWindow(SW_SHOW);
    m_wndTabs.ShowWindow(p->GetShowTab() ? SW_SHOW : SW_HIDE);
    return;
  }
  // The strip runs only while it is the pane's view.
  m_wndMarquee.SetActive(1);
  m_wndMarquee.Pause(FALSE);
  m_wndMarquee.Invalidate();
  m_wndGrid.ShowWindow(SW_HIDE);
  m_wndTabs.ShowWindow(SW_HIDE);
  // The casts give the braced list a single element type; without them the loop could not deduce
  // one from the different control classes.
  for (CWnd* w : {static_cast<CWnd*>(&m_wndVScroll), static_cast<CWnd*>(&m_btnTop), static_cast<CWnd*>(&m_btnPrev),
                  static_cast<CWnd*>(&m_btnNext)})
    w->ShowWindow(SW_HIDE);
  m_wndMarquee.ShowWindow(SW_SHOW);
}

void CSignalPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  CSignalModeData* p = GetSignalModeData();
  // Minimizing or a zero size must not reach the code below, which would lay the children out for
  // nothing and could overwrite the tab's start column.
  if (nType == SIZE_MINIMIZED || !cx || !cy || !IsInitialized() || !p) return;
  LayoutChildren(cx, cy);
  // Once all columns fit, the arrows are gone and a column scrolled out to the left could no
  // longer be reached. The grid therefore goes back to the default first column, and the tab's
  // stored start follows.
  if (!p->GetColumnWidths().empty() && !m_wndGrid.NeedsColumnButtons()) {
    m_wndGrid.SetScrollMode(1);
    int a = CurrentTab();
    if (a < 0 || a >= p->GetStartColumns().GetSize()) a = 0;
    const int first = p->DefaultStartColumn();
    m_wndGrid.SetFirstColumn(first);
    if (a < p->GetStartColumns().GetSize()) p->GetStartColumns()[a] = static_cast<UINT>(first);
  }
  UpdateColumnButtons();
}

void CSignalPaneWnd::UpdateColumnButtons() {
  CSignalModeData* p = GetSignalModeData();
  if (!p || !m_btnPrev.m_hWnd) return;
  if (p->GetType() == 2) {
    m_btnPrev.ShowWindow(SW_HIDE);
    m_btnNext.ShowWindow(SW_HIDE);
    return;
  }
  CRect rc;
  m_wndGrid.GetClientRect(&rc);
  const int f = m_wndGrid.GetFirstColumn();
  const int fixed = m_wndGrid.GetFixedColumns();
  int right = 0;
  for (int c = 0; c < fixed; c++) {
    GRIDCOLUMNINFO info;
    // Without the column's data nothing can be worked out, so the buttons keep their present
    // state.
    if (!m_wndGrid.GetColumnInfo(c, &info)) return;
    right += info.bVisible || m_wndGrid.IsColumnShown(c) ? info.nWidth : 0;
  }
  GRIDCOLUMNINFO first;
  if (!m_wndGrid.GetColumnInfo(f, &first)) return;
  // Adds up the shown columns to the right of the first scrolled one. With 100 for the fixed
  // columns, 80 for the first and 150 for the others, the forward arrow is enabled at a client
  // width of 300, since 300 is less than 330, but not at 340.
  int sum = 0;
  for (int c = f + 1; c < std::min(m_wndGrid.GetColumnCount(), 8); c++) {
    GRIDCOLUMNINFO info;
    if (!m_wndGrid.GetColumnInfo(c, &info)) return;
    if (m_wndGrid.IsColumnShown(c)) sum += info.nWidth;
  }
  const int fRight = right + first.nWidth;
  m_btnNext.EnableWindow(rc.Width() < fRight + sum && f + 1 < m_wndGrid.GetColumnCount());
  BOOL shownBefore = FALSE;
  for (int c = fixed; c < f; c++) shownBefore |= p->IsFieldSelected(c);
  m_btnPrev.EnableWindow(shownBefore || (fRight - first.nWidth < right && first.nWidth + right < rc.Width()));
}

void CSignalPaneWnd::ApplyFonts() {
  CSignalModeData* p = GetSignalModeData();
  if (!p) return;
  m_wndGrid.SetScrollMode(1);
  RelayoutClient();
  RepaintAll();
  // This empties the stored widths, so the two Remeasure calls that follow form new ones with the
  // new font. The question whether the arrows are needed has to wait until then.
  RebuildTabs(p);
  m_wndGrid.Remeasure();
  m_wndMarquee.Remeasure();
  if (!m_wndGrid.NeedsColumnButtons()) {
    const int tab = CurrentTab();
    if (tab < p->GetStartColumns().GetSize()) {
      m_wndGrid.SetFirstColumn(p->DefaultStartColumn());
      p->GetStartColumns()[tab] = static_cast<UINT>(p->DefaultStartColumn());
    }
  }
  UpdateColumnButtons();
}

// ---- drawing

CString CSignalPaneWnd::GetTitleText() {
  CSignalModeData* p = GetSignalModeData();
  if (!p || p->GetAlertCount() == 0) return CString();
  int tab = CurrentTab();
  // With one list the overview would show just that list, so tab 0 borrows the title of tab 1.
  if (tab == 0 && p->GetAlertCount() == 1) return m_dataMgr.GetTabTitle(1);
  return m_dataMgr.GetTabTitle(tab);
}

void CSignalPaneWnd::DrawPane(CDC* pDC) {
  if (!pDC) return;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(20));
  CSignalModeData* p = GetSignalModeData();
  if (!p || p->GetType() == 2) return;
  const int t = GetTitleHeight();
  // A height of 0 means the overview of several lists: background only. The children paint
  // themselves.
  if (!t) return;
  CFontRef* f = p->GetFont(0);
  CFont* pOld = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
  pDC->SetTextColor(Color(21));
  pDC->SetBkMode(TRANSPARENT);
  CRect title(rc.left + 2, rc.top, rc.right, rc.top + t);
  pDC->DrawText(GetTitleText(), &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}

void CSignalPaneWnd::DrawToDC(CDC* pDC, BOOL bPrinting) {
  if (!pDC) return;
  // The flag also carries the scale: 0 draws at 1, and a value of 3 passes 3 to the grid.
  const int scale = bPrinting ? bPrinting : 1;
  DrawPane(pDC);
  CSignalModeData* p = GetSignalModeData();
  if (!p) return;
  auto at = [&](CWnd& w, auto draw) {
    // Hidden children are left out, so the page shows what the screen shows.
    if (!w.m_hWnd || !w.IsWindowVisible()) return;
    CRect r;
    w.GetWindowRect(&r);
    ScreenToClient(&r);
    // Moved in the caller's units from its origin: a page places the pane and scales it.
    pDC->OffsetWindowOrg(-r.left, -r.top);
    draw(CRect(0, 0, r.Width(), r.Height()));
    // Undoes the shift, so each child is placed from the same origin; a child at x 40 is drawn
    // with the origin at -40, and without this line the next one would be off by 40.
    pDC->OffsetWindowOrg(r.left, r.top);
  };
  if (p->GetType() != 2) {
    at(m_btnPrev, [&](const CRect& r) { m_btnPrev.DrawFace(pDC, r, m_btnPrev.IsWindowEnabled()); });
    at(m_btnNext, [&](const CRect& r) { m_btnNext.DrawFace(pDC, r, m_btnNext.IsWindowEnabled()); });
    at(m_btnTop, [&](const CRect& r) { m_btnTop.Printing(pDC, r, 57, 16, 16, 9); });
    at(m_wndVScroll, [&](const CRect& r) { m_wndVScroll.Printing(pDC, r); });
    at(m_wndGrid, [&](const CRect&) { m_wndGrid.PrintTo(pDC, scale); });
  } else {
    at(m_wndMarquee, [&](const CRect&) { m_wndMarquee.RenderTo(pDC); });
  }
  if (p->GetShowTab()) at(m_wndTabs, [&](const CRect&) { m_wndTabs.Print(pDC); });
}

// ---- what the views call

BOOL CSignalPaneWnd::GetTabTitle(int nTab, CString* pOut) {
  if (!pOut) return FALSE;
  if (nTab == 0) pOut->LoadString(kIdsOverview);
  else *pOut = m_dataMgr.GetTabTitle(nTab);
  return TRUE;
}

COLORREF CSignalPaneWnd::GetSignalSymbolColor(LPCSTR lpszSymbol) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  if (!pScheme) return 0;
  // Class 2 is the default and gives colour 27, as does a null or unknown symbol; class 0 gives 28
  // and class 1 gives 29. The search does not stop at a hit, so with a symbol in several groups
  // the last one decides.
  int v = 2;
  for (int g = 0; g < m_nAttrGroups && g < 3; g++)
    for (int i = 0; lpszSymbol && i < m_pGroupAttrCount[g]; i++)
      if (strcmp(m_ppGroupAttrs[g][i].info.id, lpszSymbol) == 0) v = m_ppGroupAttrs[g][i].symbolClass;
  return pScheme->GetColor(v == 0 ? 28 : v == 1 ? 29 : 27);
}

COLORREF CSignalPaneWnd::GetAlertColor(const CString& strListID) { return GetSignalSymbolColor(strListID); }

void CSignalPaneWnd::LinkSymbol(const CString& strSymbol, int nClick) {
  if (strSymbol.IsEmpty()) return;
  if (nClick == 0) {
    CPaneWnd::SendSymbolLink(strSymbol, nullptr, "");
    return;
  }
  // The pool is emptied before each use, so it holds just the symbol acted on now. If the key
  // cannot be added, nothing is opened.
  m_menuKeys.ClearPoolStockKey();
  CStockKey* pKey = m_menuKeys.AddPoolStockKey(strSymbol, 0, 1, 1) ? m_menuKeys.GetPoolStockKey(strSymbol) : nullptr;
  if (pKey) OpenSymbol(pKey, nullptr, nullptr);
}

void CSignalPaneWnd::ShowPaneMenu(int x, int y) {
  if (!GetSignalModeData() || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // The former states are kept and put back after the menu, so a view that was already paused does
  // not start running because a menu closed.
  const BOOL marquee = m_wndMarquee.IsPaused(), grid = m_wndGrid.SetPaused(TRUE);
  m_wndMarquee.Pause(TRUE);
  // While set, OnTimer does not switch tabs, so the pane does not change under the open menu.
  m_bMenuOpen = TRUE;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, CPoint(x, y));
  m_bMenuOpen = FALSE;
  m_wndMarquee.Pause(marquee);
  m_wndGrid.SetPaused(grid);
}

void CSignalPaneWnd::ShowSignalSymbolMenu(int x, int y, CString strSymbol) {
  m_menuKeys.ClearPoolStockKey();
  CStockKey* pKey = m_menuKeys.AddPoolStockKey(strSymbol, 0, 1, 1) ? m_menuKeys.GetPoolStockKey(strSymbol) : nullptr;
  auto& fn = GetPaneHooks().fnSymbolMenu;
  // The menu made by the hook belongs to this function and is freed on every way out. Without a
  // key or a hook there is no menu.
  std::unique_ptr<CMenu> pMenu(pKey && fn ? fn(this, pKey) : nullptr);
  if (pMenu) {
    CString text;
    text.LoadString(kIdsAddToList);
    pMenu->AppendMenu(MF_STRING, 6120, text);
    OpenSymbol(pKey, nullptr, nullptr);
  }
  // Kept for OnAddToList, which runs from the menu's command and has no other way to learn the
  // symbol, so it has to be set before the menu is tracked.
  m_strMenuSymbol = strSymbol;
  if (!pMenu || !CanUseMenu()) return;
  CPaneFocus focus(this);
  const BOOL marquee = m_wndMarquee.IsPaused(), grid = m_wndGrid.SetPaused(TRUE);
  m_wndMarquee.Pause(TRUE);
  TrackPaneMenu(pMenu.get(), CPoint(x, y));
  m_wndMarquee.Pause(marquee);
  m_wndGrid.SetPaused(grid);
}

void CSignalPaneWnd::OnContextMenu(CWnd*, CPoint point) { ShowPaneMenu(point.x, point.y); }

// ---- settings

void CSignalPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  pTitle->Empty();
  // The titles are consecutive string resources, picked by the record's mode; without a record the
  // title stays empty.
  if (CPaneRecord* pRecord = GetPaneRecord()) pTitle->LoadString(IDS_PANE_TITLE_FIRST + pRecord->GetMode());
}

void CSignalPaneWnd::OnSettings() {
  CSignalModeData* p = GetSignalModeData();
  if (!p || IsPageLocked()) return;
  // Holds back tab rotation while the settings are being edited.
  m_bMenuOpen = TRUE;
  CPaneSettingsCmd(GetPaneFrame()).EditSignalSettings(this);
  m_bMenuOpen = FALSE;
}

void CSignalPaneWnd::ApplyModeData(CModeData* pData) {
  CSignalModeData* pOwn = GetSignalModeData();
  auto* pNew = dynamic_cast<CSignalModeData*>(pData);
  if (!pOwn || !pNew) return;
  pNew->ApplySpecialAlerts();
  // The manager gets the settings only when ApplySettings returns TRUE, which requires a pane
  // record.
  if (ApplySettings(pOwn, *pNew)) {
    m_dataMgr.SetModeData(pOwn);
    RepaintAll();
  }
}

BOOL CSignalPaneWnd::ApplySettings(CSignalModeData* pOwn, const CSignalModeData& changed) {
  CSignalModeData old;
  // A full copy has to be taken before CopyFrom overwrites the pane's own settings; all the
  // comparisons below are made against it.
  old = *pOwn;
  const CString oldList = pOwn->GetWatchList().ToString();
  pOwn->CopyFrom(changed);
  CSignalModeData& n = *pOwn;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  // The branches run from the widest change to the narrowest and only the first that applies is
  // taken. Rotation and fonts are tested separately afterwards, as they can change along with
  // anything else.
  if (FiltersChanged(n, old)) {
    // A new watch list is resolved before the reload that uses it.
    if (n.GetWatchList().ToString() != oldList) n.ResolveWatchList();
    ReloadSignalList(TRUE);
    RebuildTabs(&n);
    LayoutChildren(rc.Width(), rc.Height());
    ShowViewKind();
    RepaintAll();
  } else if (!SameSet(n.GetSelectField(), old.GetSelectField()) ||
             !SameOrder(n.GetAllFieldSort(), old.GetAllFieldSort())) {
    RebuildTabs(&n);
    m_wndGrid.Setup();
    m_wndGrid.ReloadRows();
    m_wndMarquee.ResetSignals();
    LayoutChildren(rc.Width(), rc.Height());
    ShowViewKind();
    RepaintAll();
  } else if (n.GetType() != old.GetType() || n.GetSpeed() != old.GetSpeed()) {
    LayoutChildren(rc.Width(), rc.Height());
    ShowViewKind();
    m_wndMarquee.SetSpeedSetting(n.GetSpeed());
    RepaintAll();
  } else if (n.GetShowTab() != old.GetShowTab()) {
    if (m_wndTabs.m_hWnd) m_wndTabs.RedrawWindow();
    m_wndGrid.ReloadRows();
    m_wndMarquee.ResetSignals();
    LayoutChildren(rc.Width(), rc.Height());
    ShowViewKind();
    RepaintAll();
  }
  if (n.GetRotate() != old.GetRotate() || n.GetCycleTime() != old.GetCycleTime()) {
    if (m_hWnd) {
      // The old timer always goes first, so switching rotation off or changing to the strip leaves
      // none running, and a new cycle time counts from now.
      KillTimer(kRotateTimer);
      if (n.GetType() == 1 && n.GetRotate())
        SetTimer(kRotateTimer, static_cast<UINT>(std::max(1, n.GetCycleTime()) * 1000), nullptr);
    }
    m_wndTabs.SetRotating(n.GetRotate());
  }
  if (n.GetFontSize() != old.GetFontSize() || n.GetFontSet().GetTextFontFace() != old.GetFontSet().GetTextFontFace() ||
      n.GetFontSet().GetDigitFontFace() != old.GetFontSet().GetDigitFontFace())
    ApplyFonts();
  if (!GetPaneRecord()) return FALSE;
  SendSortToSyncPanes();
  SetDocModified(2, TRUE, 0);
  return TRUE;
}

// ---- notifications

LRESULT CSignalPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized()) return 0;
  const int kind = static_cast<int>(wParam);
  const auto* record = reinterpret_cast<const unsigned char*>(lParam);
  if (kind == 1) {
    // A visible pane reloads at once. A hidden one is only marked, and ShowPane does the work when
    // it appears, however many notices came in between.
    if (IsWindowVisible()) {
      CRect rc;
      GetClientRect(&rc);
      ReloadSignalList(TRUE);
      LayoutChildren(rc.Width(), rc.Height());
      ShowViewKind();
      RepaintAll();
      m_dataMgr.SetModeData(GetSignalModeData());
    } else {
      SetUpdatePending(TRUE);
    }
  } else if (kind == VELTS_MSGDATA && record) {
    // The message number is the record's first two bytes; copying them avoids reading a 16-bit
    // value through a raw byte pointer.
    int16_t msg = 0;
    std::memcpy(&msg, record, 2);
    // Clearing the flag makes this happen once per pending refresh; further messages of this
    // number change nothing until it is set again.
    if (msg == 7 && m_dataMgr.IsRefreshPending()) {
      m_dataMgr.SetRefreshPending(FALSE);
      NoteFirstListed("the refresh");
      m_wndGrid.KeepRowsInView();
      UpdateScrollInfo();
      RepaintAll();
    }
  }
  return 0;
}

LRESULT CSignalPaneWnd::OnListEvent(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || wParam != 3 || !lParam) return 0;
  int code = 0;
  // The event code is four bytes at offset 72 of the record, and every code but 25 is ignored. The
  // record must therefore be at least 76 bytes long.
  std::memcpy(&code, reinterpret_cast<const char*>(lParam) + 72, 4);
  if (code != 25) return 0;
  m_wndGrid.ResetToTop();
  m_wndGrid.SelectTab(CurrentTab());
  m_wndGrid.ReloadRows();
  m_wndMarquee.ResetSignals();
  m_dataMgr.SetModeData(GetSignalModeData());
  return 0;
}

LRESULT CSignalPaneWnd::OnSetList(WPARAM wParam, LPARAM) {
  CSignalModeData* p = GetSignalModeData();
  const auto* pList = reinterpret_cast<const CListID*>(wParam);
  // A list sent from elsewhere counts only if the pane filters by a watch list, and lists of type
  // 3 are refused. The same list again is dropped below, which saves a full reload and keeps the
  // document unmodified.
  if (!p || !p->GetUseWatchList() || !pList || pList->GetType() == 3) return 0;
  if (pList->ToString() == p->GetWatchList().ToString()) return 0;
  p->SetSymbolList(*pList);
  p->ResolveWatchList();
  ReloadSignalList(TRUE);
  RelayoutClient();
  ShowViewKind();
  RepaintAll();
  SetDocModified(1, TRUE, 0);
  m_dataMgr.SetModeData(p);
  return 0;
}

LRESULT CSignalPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  const int style = pScheme ? pScheme->GetStyle() : 0;
  Invalidate();
  m_wndGrid.Invalidate();
  m_wndMarquee.Invalidate();
  m_wndVScroll.ColorSetChange(style);
  if (m_wndTabs.m_hWnd) {
    m_wndTabs.SetColorScheme(style, 20);
    m_wndTabs.Invalidate();
  }
  m_btnPrev.Invalidate();
  m_btnNext.Invalidate();
  return 0;
}

LRESULT CSignalPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized() || !m_pSignalList) return 0;
  // Both views let go of their old rows before the manager starts over.
  m_wndGrid.ResetToTop();
  m_wndGrid.SelectTab(CurrentTab());
  m_wndGrid.ReloadRows();
  m_wndMarquee.ResetSignals();
  m_dataMgr.Restart();
  return 0;
}

LRESULT CSignalPaneWnd::OnRefresh(WPARAM, LPARAM) {
  RepaintAll();
  return 0;
}

int CSignalPaneWnd::GetQueueLength() {
  CSingleLock g(&m_lock, TRUE);
  return static_cast<int>(m_queue.size());
}

void CSignalPaneWnd::NoteFirstListed(LPCSTR lpszKey) {
  // Logged once per pane, at the first moment there is something to show; the key says what
  // brought it.
  if (m_bFirstListed || m_dataMgr.GetItemCount() <= 0) return;
  m_bFirstListed = TRUE;
  g_ZephLog(256).Write("CSignalPaneWnd - first alerts listed: %d of %s", m_dataMgr.GetItemCount(), lpszKey);
}

LRESULT CSignalPaneWnd::OnSignalChanged(WPARAM, LPARAM) {
  CString text;
  {
    CSingleLock g(&m_lock, TRUE);
    // Each message takes one entry. The queue can be empty because hiding the pane clears it while
    // messages are still on their way. The lock covers only the removal, not the repaint.
    if (m_queue.empty()) return 0;
    text = m_queue.front();
    m_queue.pop_front();
  }
  CSignalModeData* p = GetSignalModeData();
  if (!p) return 0;
  NoteFirstListed(text);
  const int n = p->GetAlertCount();
  // With one list there is nothing to choose between, so every change repaints.
  if (n < 2) {
    UpdateScrollInfo();
    RepaintAll();
    return 0;
  }
  const int b = CurrentTab();
  if (b > n) return 0;
  // Tab 0 is the overview, so tab 2 shows the id at index 1; the test above keeps the index in
  // range. An empty text stands for the overview, and a change in a list that is not on view
  // repaints nothing.
  if (b > 0 && p->GetAlertIDs()[b - 1] == text) {
    UpdateScrollInfo();
    RepaintAll();
  } else if (b == 0 && text.IsEmpty()) {
    RepaintAll();
  }
  return 0;
}

void CSignalPaneWnd::FlushPendingUpdate(BOOL bPaused) {
  m_wndMarquee.Pause(bPaused);
  if (!bPaused && m_wndMarquee.m_hWnd) m_wndMarquee.Invalidate();
}

// ---- tabs

void CSignalPaneWnd::SelectTab(int nTab) {
  if (!m_wndTabs.m_hWnd || nTab < 0 || nTab >= m_wndTabs.GetItemCount()) return;
  m_wndTabs.SetCurSel(nTab, FALSE);
  // Called directly here; a change made in the strip itself arrives through OnCommand instead.
  OnTabChanged();
}

void CSignalPaneWnd::OnTabChanged() {
  CSignalModeData* p = GetSignalModeData();
  if (!p) return;
  const int tab = CurrentTab();
  m_wndGrid.SelectTab(tab);
  m_wndGrid.SetScrollMode(1);
  // When the columns do not all fit, each tab returns to the column it was last scrolled to.
  // Otherwise the default applies and replaces the stored one.
  if (m_wndGrid.NeedsColumnButtons()) {
    if (tab < p->GetStartColumns().GetSize()) m_wndGrid.SetFirstColumn(static_cast<int>(p->GetStartColumns()[tab]));
  } else {
    m_wndGrid.SetFirstColumn(p->DefaultStartColumn());
    if (tab < p->GetStartColumns().GetSize()) p->GetStartColumns()[tab] = static_cast<UINT>(p->DefaultStartColumn());
  }
  RelayoutClient();
  UpdateColumnButtons();
  RepaintAll();
}

BOOL CSignalPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A non-null lParam marks a notice from the control itself, not a menu command. Code 1 reports a
  // new tab, code 7 flips the rotation setting.
  if (LOWORD(wParam) == kTabsID && lParam) {
    if (HIWORD(wParam) == 1) {
      OnTabChanged();
      return TRUE;
    }
    if (HIWORD(wParam) == 7) {
      if (CSignalModeData* p = GetSignalModeData()) p->SetRotate(!p->GetRotate());
      return TRUE;
    }
  }
  return CPaneWnd::OnCommand(wParam, lParam);
}

void CSignalPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  CSignalModeData* p = GetSignalModeData();
  if (nIDEvent == kRotateTimer && p && p->GetRotate() && !m_bMenuOpen) {
    const int count = m_wndTabs.GetItemCount();
    if (count > 0) {
      int next = (CurrentTab() + 1) % count;
      // Rotation leaves out the overview: with four tabs it runs 1, 2, 3, 1, and tab 0 is only
      // ever left. A lone tab stays selected.
      if (next == 0 && count > 1) next = 1;
      SelectTab(next);
    }
  }
  CPaneWnd::OnTimer(nIDEvent);
}

// ---- commands

void CSignalPaneWnd::OnFontSize(UINT nID) {
  CSignalModeData* p = GetSignalModeData();
  if (!IsInitialized() || !p) return;
  const BOOL changed = nID == 6105 ? p->IncreaseFontSize() : nID == 6106 ? p->DecreaseFontSize() : p->ResetFontSize();
  if (!changed) return;
  ApplyFonts();
  SetDocModified(2, TRUE, 0);
}

void CSignalPaneWnd::OnSpeed(UINT nID) {
  CSignalModeData* p = GetSignalModeData();
  if (!p) return;
  // The commands 9166 to 9168 become speeds 1 to 3.
  const int speed = static_cast<int>(nID) - 9165;
  if (speed == p->GetSpeed()) return;
  p->SetSpeed(speed);
  m_wndMarquee.SetSpeedSetting(speed);
  SetDocModified(2, TRUE, 0);
}

void CSignalPaneWnd::OnUpdateSpeed(CCmdUI* pCmdUI) {
  CSignalModeData* p = GetSignalModeData();
  const BOOL marquee = p && p->GetType() != 1;
  pCmdUI->Enable(marquee);
  pCmdUI->SetCheck(marquee && static_cast<int>(pCmdUI->m_nID) - 9165 == p->GetSpeed());
}

void CSignalPaneWnd::OnForgetWidths() {
  CSignalModeData* p = GetSignalModeData();
  if (!p) return;
  // An empty list means the tab has no widths of its own, so the Remeasure below works them out
  // again.
  p->SetTabColumnWidths(CurrentTab(), {});
  m_wndGrid.SetScrollMode(1);
  m_wndGrid.Remeasure();
  UpdateColumnButtons();
  RepaintAll();
  SetDocModified(2, TRUE, 0);
}

void CSignalPaneWnd::OnAddToList() {
  CModalGuard guard(this);
  if (!guard) return;
  IStockMgr* pMgr = StockMgr();
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  if (!pLists) return;
  CSignalModeData* p = GetSignalModeData();
  const CString name = p && p->GetUseWatchList() ? p->GetWatchList().GetID() : CString();
  CZephSymbolListMgr::DoSymbolAddUI(pLists, pMgr->GetSymbolTableMgr(), m_hWnd, m_strMenuSymbol, name);
}

void CSignalPaneWnd::OnResetSystemFiles() {
  // Posted, not sent, so the main frame handles the command after this handler has returned.
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}

void CSignalPaneWnd::OnTop() {
  m_wndGrid.ScrollRows(11);
  UpdateScrollInfo();
}

void CSignalPaneWnd::OnColumnPrev() {
  CSignalModeData* p = GetSignalModeData();
  if (!p || !m_wndGrid.NeedsColumnButtons()) return;
  m_wndGrid.SetScrollMode(1);
  // Takes at least one step, then goes on over columns that are not selected, so that one click
  // brings a shown column into view. The fixed columns end the walk.
  do {
    m_wndGrid.Scroll(GRID_SCROLL_STEPLEFT);
  } while (m_wndGrid.GetFirstColumn() > m_wndGrid.GetFixedColumns() &&
           !p->IsFieldSelected(m_wndGrid.GetFirstColumn()));
  KeepStartColumn(p);
}

// The tab's first column is where the grid scrolled to.
void CSignalPaneWnd::KeepStartColumn(CSignalModeData* p) {
  const int tab = CurrentTab();
  // A tab without a stored start column is skipped, so the array is never written beyond its end.
  if (tab < p->GetStartColumns().GetSize())
    p->GetStartColumns()[tab] = static_cast<UINT>(m_wndGrid.GetFirstColumn());
  UpdateColumnButtons();
  SetDocModified(2, TRUE, 0);
  RepaintAll();
}

void CSignalPaneWnd::OnColumnNext() {
  CSignalModeData* p = GetSignalModeData();
  if (!p || !m_wndGrid.NeedsColumnButtons()) return;
  m_wndGrid.SetScrollMode(2);
  m_wndGrid.Scroll(GRID_SCROLL_PAGERIGHT);
  KeepStartColumn(p);
}

BOOL CSignalPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CSignalModeData* p = GetSignalModeData();
  const auto* rec = reinterpret_cast<const GRIDNOTIFY*>(lParam);
  if (p && rec) {
    if (wParam == GWN_RESIZESTATE) {
      m_wndGrid.SetResizing(rec->nValue3 == 1);
    } else if (wParam == GWN_COLUMNRESIZED || wParam == GWN_BORDERDBLCLK) {
      // nValue3 is the column in both cases; nValue2 is the new width and is used only after a
      // drag. A double click on the border fits the column instead.
      if (wParam == GWN_COLUMNRESIZED) m_wndGrid.ResizeColumn(rec->nValue3, rec->nValue2);
      else m_wndGrid.FitColumn(rec->nValue3);
      std::vector<int> widths;
      // All eight widths are read back after the change, with 0 for a column that cannot be
      // queried, and kept for the current tab alone. This has to happen before Remeasure.
      for (int c = 0; c < 8; c++) {
        GRIDCOLUMNINFO info;
        widths.push_back(m_wndGrid.GetColumnInfo(c, &info) ? info.nWidth : 0);
      }
      p->SetTabColumnWidths(CurrentTab(), widths);
      m_wndGrid.SetScrollMode(1);
      m_wndGrid.Remeasure();
      UpdateColumnButtons();
      RepaintAll();
      SetDocModified(2, TRUE, 0);
    }
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// ---- keys, wheel, scroll bar

BOOL CSignalPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  // Character codes 8 and 32 are backspace and space.
  return pMsg && pMsg->message == WM_CHAR && (pMsg->wParam == 8 || pMsg->wParam == 32);
}

void CSignalPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int count = m_wndTabs.m_hWnd ? m_wndTabs.GetItemCount() : 0;
  RouteBoardPaneKey(nChar, nRepCnt, nFlags, m_wndGrid,
                    {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_SCROLL},
                    [this, count](BOOL bBack) {
                      // Going back adds count - 1 instead of subtracting, so the index cannot turn
                      // negative: with four tabs, 0 goes to 3, and forward 3 goes to 0. Unlike
                      // rotation, the keys do stop at the overview.
                      if (count > 1) SelectTab((CurrentTab() + (bBack ? count - 1 : 1)) % count);
                    });
  if (m_wndGrid.NeedsVScroll()) UpdateScrollInfo();
  CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CSignalPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  // The grid does the scrolling, so the wheel is passed on with its distance and point but without
  // the key flags. The bar is updated afterwards to match the new first row.
  if (m_wndGrid.m_hWnd) m_wndGrid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, zDelta), MAKELPARAM(pt.x, pt.y));
  UpdateScrollInfo();
  return 0;
}

void CSignalPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The bar is the pane's child, not the grid's, so its messages arrive here and are passed on
  // with the bar's handle. UpdateScrollInfo then moves the thumb to where the grid ended up.
  if (m_wndGrid.m_hWnd)
    m_wndGrid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(m_wndVScroll.m_hWnd));
  UpdateScrollInfo();
}
