/*
 * Runs a view that shows one page of a document at a time, each page being a split window of pane
 * frames, beside a strip of page tabs. OnCreate makes an empty split window and a tab per page,
 * OnInitialUpdate fills the current page, and SwitchPage fills another page on its first visit.
 * The page set's m_nActive, m_nCurPage and the index into m_vecSplit have to name the same page,
 * and m_pActiveFrame is null or a frame of that page. Layout changes made in the windows return to
 * the records through OnLayoutChanged and SyncLayoutFromWindows. Commands, hot keys and typed
 * codes are offered to the active frame or pane before the view handles them.
 */
#include "PageView.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DataInspectBar.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "ListID.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PaneArea.h"
#include "PaneFrame.h"
#include "QuickReportModeData.h"
#include "SymbolLink.h"  // --- symbol passing
#include "SysParam.h"
#include "TabBar.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

// ---- hooks

PageViewHooks& GetPageViewHooks() {
  // Built on the first call and shared by all callers, so a hook set once holds for each view. A
  // hook may be empty, and the code here tests it before the call.
  static PageViewHooks hooks;
  return hooks;
}

namespace {

CColorScheme* SchemeOf(CWnd* pWnd) {
  // An empty hook gives a null scheme, so code that reads colours from it needs a fallback, as in
  // DrawTabGap.
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

BOOL IsFullScreen2(CWnd* pWnd) {
  auto& fn = GetDrawHelperHooks().fnMainFrameMode;
  // Only mode 1 counts. Without the hook the view is taken as not full screen and the tab strip
  // may stay.
  return fn && fn(pWnd) == 1;
}

// Type 0, also the answer without system parameters, turns hot keys off in HandleHotKey.
int KeyboardType() { return g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0; }

}  // namespace

// ---- the page view

IMPLEMENT_DYNCREATE(CPageViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CPageViewWnd, CPageViewWnd::CCommandMap)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(WM_PAGE_COLORS, OnColorsChanged)
  ON_MESSAGE(WM_TABBAR_PAGE_SELECTED, OnTabSelected)
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
  // --- symbol passing ---
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetSymbolList)
  ON_MESSAGE(WM_PAGE_SYMBOL_ALL, OnSymbolForAllFrames)
  // --- end symbol passing ---
END_MESSAGE_MAP()

CPageViewWnd::CPageViewWnd()
    : m_spTabBar(std::make_shared<CTabBarWnd>(FALSE)),
      m_spLinkTable(std::make_shared<CSymbolLinkTable>()) {}  // --- symbol passing: the link table

CPageViewWnd::~CPageViewWnd() {
  // The window has to go while the object is still a CPageViewWnd. In the base destructor messages
  // would no longer reach this class's OnDestroy, and the split windows would not be freed.
  if (m_hWnd) DestroyWindow();
  delete m_pTypedCodes;
}

CWnd* CPageViewWnd::GetMainFrame() {
  auto& fn = GetPageViewHooks().fnMainFrame;
  return fn ? fn(this) : nullptr;
}

void CPageViewWnd::MarkModified(int nLevel) {
  // Level 1 is passed when another frame becomes active, level 2 when the page or the layout
  // changes.
  if (CzephDoc* pDoc = GetDocument()) pDoc->SetModifiedLevel(nLevel, TRUE, FALSE);
}

// ---- accessors

CPageSplitWnd* CPageViewWnd::GetSplitWnd() const { return GetPageSplit(m_nCurPage); }

CPageSplitWnd* CPageViewWnd::GetPageSplit(int i) const {
  // Any index outside the vector gives null, and so does every index once OnDestroy has emptied
  // it. Callers rely on this instead of testing the range themselves.
  return i >= 0 && i < static_cast<int>(m_vecSplit.size()) ? m_vecSplit[i] : nullptr;
}

int CPageViewWnd::GetPaneFrameCount() const {
  CPageSplitWnd* pSplit = GetSplitWnd();
  return pSplit ? pSplit->GetPaneCount() : 0;
}

CPaneFrame* CPageViewWnd::GetPaneFrame(int i) const {
  CPageSplitWnd* pSplit = GetSplitWnd();
  // A pane of another class is counted by GetPaneFrameCount but comes back as null here, which is
  // why the loops test each frame.
  return pSplit ? dynamic_cast<CPaneFrame*>(pSplit->GetPane(i)) : nullptr;
}

int CPageViewWnd::GetPaneFrameIndex(const CWnd* pFrame) const {
  CPageSplitWnd* pSplit = GetSplitWnd();
  // Without a split window the answer is 0, not -1, so a caller that needs a real index must test
  // GetSplitWnd as well.
  return pSplit ? pSplit->GetPaneIndex(pFrame) : 0;
}

CPaneWnd* CPageViewWnd::GetActivePane() const { return m_pActiveFrame ? m_pActiveFrame->GetActivePane() : nullptr; }

CPageSet* CPageViewWnd::GetPageSet() const {
  CzephDoc* pDoc = GetDocument();
  return pDoc ? pDoc->GetPageSet() : nullptr;
}

CPageLayout* CPageViewWnd::GetActivePageLayout() const {
  CzephDoc* pDoc = GetDocument();
  return pDoc ? pDoc->GetActivePageLayout() : nullptr;
}

int CPageViewWnd::GetPageIndex(const CPageSplitWnd* pSplit) const {
  auto it = std::find(m_vecSplit.begin(), m_vecSplit.end(), pSplit);
  // An unknown split window also gives 0, the index of the first page.
  return it == m_vecSplit.end() ? 0 : static_cast<int>(it - m_vecSplit.begin());
}

int CPageViewWnd::GetSplitState() const {
  CPageSplitWnd* pSplit = GetSplitWnd();
  return pSplit ? pSplit->IsTracking() : 0;
}

CToolMgr* CPageViewWnd::GetToolMgr() {
  auto& fn = GetPageViewHooks().fnToolMgr;
  return fn ? fn(this) : nullptr;
}

CString CPageViewWnd::GetActivePageRuleContent() {
  CPageLayout* pLayout = GetActivePageLayout();
  return pLayout ? pLayout->GetPageRule() : CString();
}

BOOL CPageViewWnd::IsPageLocked() const {
  CPageSet* pSet = GetPageSet();
  return pSet && pSet->m_nLock;
}

BOOL CPageViewWnd::IsZoomed() const {
  CPageSplitWnd* pSplit = GetSplitWnd();
  return pSplit && pSplit->IsZoomed();
}

BOOL CPageViewWnd::CanZoom() const {
  CPageLayout* pLayout = GetActivePageLayout();
  // Zooming needs a second pane to hide and a page that is not zoomed yet. The build methods ask
  // this before they call ZoomOnBuild.
  return pLayout && !pLayout->HasWarrantRule() && !IsZoomed() && pLayout->m_nPaneNo > 1;
}

// ---- creation

BOOL CPageViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the view's own painting out of the tab bar and the split windows.
  cs.style |= WS_CLIPCHILDREN;
  return CChildViewWnd::PreCreateWindow(cs);
}

// Returning -1 makes Windows destroy the window and fail its creation, so each step that the view
// cannot do without ends that way.
int CPageViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  CZephLog log;
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_spTabBar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_PAGE_TABBAR))
    return -1;
  m_fontSet.SetFontSize(13);
  if (CFontRef* pFont = m_fontSet.GetFontRef(0, TRUE)) m_spTabBar->SetTabFont(pFont->GetFont(), TRUE);
  CPageSet* pSet = GetPageSet();
  if (!pSet) return -1;
  m_nCurPage = pSet->m_nActive;
  CzephDoc* pDoc = GetDocument();
  // Split windows and tabs are added in page order, so page i, tab i and m_vecSplit[i] belong
  // together. The rest of the class depends on that.
  for (int i = 0; i < pSet->m_nPageNo; i++) {
    CPageLayout* pLayout = pSet->GetPage(i);
    if (!pLayout) return -1;
    CRuntimeClass* pClass = RUNTIME_CLASS(CPageSplitWnd);
    auto* pSplit = static_cast<CPageSplitWnd*>(pClass->CreateObject());
    if (!pSplit || !pSplit->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1)) {
      // A page that cannot be shown fails the view, as a missing layout does.
      log(8).Write("CPageViewWnd::OnCreate - the split window of page %d cannot be made", i);
      // This split window is not in m_vecSplit yet, so OnDestroy would not free it. Deleting null
      // does nothing.
      delete pSplit;
      return -1;
    }
    m_vecSplit.push_back(pSplit);
    CString strName = pLayout->GetName();
    // A page without a name takes the document's title, which is written back to the layout so
    // that tab and record agree.
    if (strName.IsEmpty() && pDoc) strName = pDoc->GetTitle();
    pLayout->SetName(strName);
    m_spTabBar->InsertItem(i, strName);
    m_spTabBar->RecalcLayout();
    m_spTabBar->SetCurSel(pSet->m_nActive, FALSE);
    m_spLinkTable->AddPageRule(pLayout, i);  // --- symbol passing
  }
  m_spTabBar->SetColorScheme(SchemeOf(this));
  // An allocation that throws fails the creation instead of sending an exception out of the
  // message handler.
  try {
    m_pTypedCodes = new CTypedCodeTable;
  } catch (...) {
    return -1;
  }
  // Each keyboard type above 0 builds the same table: types 1 and 2 both pass 1, type 0 passes 0.
  m_pTypedCodes->Build(1, KeyboardType() > 0 ? 1 : 0);
  return 0;
}

void CPageViewWnd::OnInitialUpdate() {
  CChildViewWnd::OnInitialUpdate();
  CzephDoc* pDoc = GetDocument();
  const CString strQuery = pDoc ? pDoc->GetUrlQuery() : CString();
  CWnd* pMain = GetMainFrame();
  CToolMgr* pTools = GetToolMgr();
  // Without a main frame or a tool manager the pages stay unbuilt and no rotation timer starts.
  if (!pMain || !pTools) return;
  if (auto& fn = GetPageViewHooks().fnHideTradeBar) fn(this);
  pTools->SetActiveTool(0);
  pTools->SetToolWnd(nullptr);
  // The query comes before BuildPages, so no frame is created until its parameters have been
  // applied.
  if (!strQuery.IsEmpty()) ApplyUrlParams(strQuery);  // --- symbol passing
  if (!BuildPages()) return;
  CPageSet* pSet = GetPageSet();
  if (!pSet) return;
  // m_nRotateTimer is in seconds and SetTimer takes milliseconds: 30 becomes 30000. Each tick ends
  // in NextPage.
  if (pSet->m_nRotate) SetTimer(ID_TIMER_PAGE_ROTATE, pSet->m_nRotateTimer * 1000, nullptr);
  // Opening a page never counts as a change.
  if (pDoc) pDoc->SetModifiedLevel(0, TRUE, FALSE);
}

void CPageViewWnd::OnDestroy() {
  if (m_spTabBar && m_spTabBar->m_hWnd) m_spTabBar->DestroyWindow();
  // Cleared before the frames go, so that OnFrameDestroyed returns at once instead of recording a
  // lost rectangle for a view that is closing.
  m_pActiveFrame = nullptr;
  // Out of the vector first: frames going with their split window find no page.
  std::vector<CPageSplitWnd*> splits;
  splits.swap(m_vecSplit);
  for (CPageSplitWnd* p : splits) delete p;
  CChildViewWnd::OnDestroy();
}

// ---- building pages

BOOL CPageViewWnd::CreatePageFrames(int nIndex) {
  CPageSet* pSet = GetPageSet();
  CPageLayout* pLayout = pSet ? pSet->GetPage(nIndex) : nullptr;
  CPageSplitWnd* pSplit = GetPageSplit(nIndex);
  if (!pLayout || !pSplit) return FALSE;
  // One creation parameter per pane: a layout of three panes fills slots 0 to 2 and the others
  // stay null. Panes from kMaxPanes on get no slot.
  void* params[CArea::kMaxPanes] = {};
  for (int i = 0; i < CArea::kMaxPanes && i < pLayout->m_nPaneNo; i++) params[i] = pLayout->GetFrameTabs(i);
  CPaneArea area;
  area.FromPageLayout(*pLayout);
  return pSplit->CreatePanes(area, params, RUNTIME_CLASS(CPaneFrame));
}

// Ties the frame windows of a page to their records and shows the active tab's pane in each frame.
// With pInit null the panes are initialised at once; otherwise they are collected, so that the
// caller can size the page first. bOnlyNew matters only with pInit, where it leaves out panes that
// are initialised already.
void CPageViewWnd::BindFrames(int nPage, std::vector<CPaneWnd*>* pInit, BOOL bOnlyNew, BOOL bRefresh) {
  CPageSet* pSet = GetPageSet();
  CPageLayout* pLayout = pSet ? pSet->GetPage(nPage) : nullptr;
  CPageSplitWnd* pSplit = GetPageSplit(nPage);
  if (!pLayout || !pSplit) return;
  for (int i = 0; i < pSplit->GetPaneCount(); i++) {
    auto* pFrame = dynamic_cast<CPaneFrame*>(pSplit->GetPane(i));
    if (!pFrame) continue;
    // Window i is paired with record i by index alone, so both lists must be in the same order.
    // SyncLayoutFromWindows keeps them so after a change.
    if (CPaneFrameRecord* pRecord = pLayout->GetFrameAt(i)) pRecord->m_pFrameWnd = pFrame;
    const int d = pFrame->GetActiveIndex();
    for (int k = 0; k < pFrame->GetTabCount(); k++) {
      CPaneWnd* pPane = pFrame->GetPaneAt(k);
      // A tab whose pane has no window yet is passed over whole, its tab text included.
      if (!pPane || !pPane->m_hWnd) continue;
      if (k == d) {
        pPane->ShowWindow(SW_SHOW);
        if (!pInit)
          pPane->InitPane();
        else if (!bOnlyNew || !pPane->IsInitialized())
          pInit->push_back(pPane);
        // A bar already on its tab keeps its layout (selecting lays it out again).
        if (!pFrame->GetTabBar() || pFrame->GetTabBar()->GetCurSel() != k) pFrame->SelectTabBar(k);
      } else {
        pPane->ShowWindow(SW_HIDE);
      }
      pFrame->SetTabText(k, k == d);
    }
    if (bRefresh) pFrame->RefreshTabBar();
  }
}

BOOL CPageViewWnd::BuildPages() {
  CPageSet* pSet = GetPageSet();
  // The windows must match the model before anything is built: one split window per page and the
  // same active page. A mismatch returns with nothing changed.
  if (!pSet || m_vecSplit.empty() || pSet->m_nPageNo != static_cast<int>(m_vecSplit.size()) ||
      pSet->m_nActive != m_nCurPage)
    return FALSE;
  for (int j = 0; j < pSet->m_nPageNo; j++) {
    CPageSplitWnd* pSplit = m_vecSplit[j];
    if (!pSplit || !pSet->GetPage(j)) return FALSE;
    // All pages but the current one stay hidden and without frames until SwitchPage comes to them.
    pSplit->ShowWindow(j == m_nCurPage ? SW_SHOW : SW_HIDE);
  }
  if (!CreatePageFrames(m_nCurPage)) return FALSE;
  std::vector<CPaneWnd*> init;
  BindFrames(m_nCurPage, &init, FALSE, TRUE);
  CPageLayout* pLayout = GetActivePageLayout();
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    // Starts the tab rotation of just those frames whose record asks for it.
    if (pFrame && pLayout && pLayout->GetFrameRotate(i)) pFrame->RestartRotateTimer(1);
  }
  m_pActiveFrame = pLayout ? GetPaneFrame(pLayout->m_nActive) : nullptr;
  if (m_pActiveFrame) m_pActiveFrame->SetActive(TRUE);
  CPageSplitWnd* pSplit = GetSplitWnd();
  pSplit->SetBuilt(1);
  const CRect rc = GetPageRect();
  pSplit->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  // Runs after SetWindowPos, so a pane is initialised when the split window already has its final
  // rectangle.
  for (CPaneWnd* pPane : init) pPane->InitPane();
  // Zooming comes last because ZoomOnBuild needs m_pActiveFrame and the finished frames.
  if (pLayout && pLayout->m_nZoom && CanZoom()) ZoomOnBuild();
  return TRUE;
}

// Builds a single page, whether or not it is the one on show. Unlike BuildPages it initialises the
// panes inside BindFrames, before the page is sized, and gives the active frame the focus.
BOOL CPageViewWnd::BuildPage(int nIndex) {
  CPageSet* pSet = GetPageSet();
  if (!pSet || pSet->m_nPageNo != static_cast<int>(m_vecSplit.size()) || nIndex < 0 || nIndex >= pSet->m_nPageNo)
    return FALSE;
  if (!CreatePageFrames(nIndex)) return FALSE;
  CPageSplitWnd* pSplit = m_vecSplit[nIndex];
  // Cannot be null here, as CreatePageFrames has already failed for a page without a layout.
  CPageLayout* pLayout = pSet->GetPage(nIndex);
  BindFrames(nIndex, nullptr, FALSE, FALSE);
  // GetPaneFrame looks into the current page only, so for another page it would return the wrong
  // frame. Such a page gets its active frame when SwitchPage shows it.
  if (nIndex == m_nCurPage) {
    m_pActiveFrame = GetPaneFrame(pLayout->m_nActive);
    if (m_pActiveFrame) {
      m_pActiveFrame->SetActive(TRUE);
      m_pActiveFrame->SetFocus();
    }
  }
  pSplit->SetBuilt(1);
  const CRect rc = GetPageRect();
  pSplit->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (nIndex == m_nCurPage && pLayout->m_nZoom && CanZoom()) ZoomOnBuild();
  return TRUE;
}

BOOL CPageViewWnd::SwitchPage(int nFrom, int nTo) {
  if (nTo < 0) return FALSE;
  // An index past the last page reports success but leaves the page as it is; a negative one
  // fails.
  if (nTo >= static_cast<int>(m_vecSplit.size())) return TRUE;
  CPageSet* pSet = GetPageSet();
  if (!pSet) return FALSE;
  if (CPageSplitWnd* pFrom = GetPageSplit(nFrom)) {
    pFrom->ShowWindow(SW_HIDE);
    // Works on the page in m_nCurPage, so it must run before that index moves to the new page.
    ShowPagePanes(FALSE);
  }
  if (m_pActiveFrame) m_pActiveFrame->SetActive(FALSE);
  // The old frame belongs to the page being hidden. Null keeps commands and focus away from it
  // until the new page has its own active frame.
  m_pActiveFrame = nullptr;
  pSet->m_nActive = nTo;
  m_nCurPage = nTo;
  CPageSplitWnd* pSplit = m_vecSplit[nTo];
  // The frames are created on the first visit only; a later visit finds the page marked as built
  // and reuses them.
  if (!pSplit->IsBuilt()) {
    if (!CreatePageFrames(nTo)) return FALSE;
    pSplit->SetBuilt(1);
  }
  pSplit->ShowWindow(SW_SHOW);
  std::vector<CPaneWnd*> init;
  // With bOnlyNew set, panes initialised on an earlier visit are not initialised again and keep
  // their state.
  BindFrames(nTo, &init, TRUE, FALSE);
  // A colour change reaches the frames of the current page only, so a page that was hidden then
  // catches up here.
  for (int i = 0; i < GetPaneFrameCount(); i++)
    if (CPaneFrame* pFrame = GetPaneFrame(i)) pFrame->ApplyColorScheme();
  CPageLayout* pLayout = GetActivePageLayout();
  m_pActiveFrame = pLayout ? GetPaneFrame(pLayout->m_nActive) : nullptr;
  if (m_pActiveFrame) m_pActiveFrame->SetFocus();
  const CRect rc = GetPageRect();
  pSplit->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  for (CPaneWnd* pPane : init) pPane->InitPane();
  // Must follow InitPane: ShowPagePanes passes over panes that are not initialised, so new ones
  // would miss the call if it came earlier.
  ShowPagePanes(TRUE);
  if (m_pActiveFrame) m_pActiveFrame->SetActive(TRUE);
  if (pLayout && pLayout->m_nZoom && CanZoom()) ZoomOnBuild();
  return TRUE;
}

void CPageViewWnd::ShowPagePanes(BOOL bShow) {
  // Showing restarts the frames' rotation, while hiding leaves it alone. NextPage and
  // OnTabSelected therefore stop it themselves before they switch.
  if (bShow) SetFrameRotation(TRUE);
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    CPaneWnd* pPane = pFrame ? pFrame->GetActivePane() : nullptr;
    if (!pPane) continue;
    if (!bShow)
      pPane->ShowPane(FALSE);
    else if (pPane->IsInitialized())
      pPane->ShowPane(TRUE);
  }
}

void CPageViewWnd::SetFrameRotation(BOOL bOn) {
  for (int i = 0; i < GetPaneFrameCount(); i++)
    if (CPaneFrame* pFrame = GetPaneFrame(i)) pFrame->RestartRotateTimer(bOn);
}

void CPageViewWnd::NextPage() {
  CWnd* pMain = GetMainFrame();
  if (!pMain) return;
  // The page does not turn while a preview is running; the timer goes on and tries again at its
  // next tick.
  if (auto& fn = GetPageViewHooks().fnIsPreviewing; fn && fn(this)) return;
  CPageSet* pSet = GetPageSet();
  if (!pSet || pSet->m_nPageNo == 1 || !pSet->GetActivePage()) return;
  SetFrameRotation(FALSE);
  if (CPageSplitWnd* pSplit = GetSplitWnd()) {
    // The page shrinks to nothing before it is hidden. That does no harm, since SwitchPage sizes a
    // page each time it is shown.
    pSplit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    pSplit->ShowWindow(SW_HIDE);
  }
  // Wraps after the last page: with three pages, 2 goes to 0 and 0 goes to 1.
  const int nTo = pSet->m_nActive + 1 >= pSet->m_nPageNo ? 0 : pSet->m_nActive + 1;
  SwitchPage(pSet->m_nActive, nTo);
  if (CPageSplitWnd* pSplit = GetPageSplit(nTo)) pSplit->ShowWindow(SW_SHOW);
  // m_nCurPage is nTo by now, so if the tab bar reports this selection, OnTabSelected sees no
  // change and returns.
  m_spTabBar->SetCurSel(nTo, FALSE);
  MarkModified(2);
}

void CPageViewWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == ID_TIMER_PAGE_ROTATE) {
    NextPage();
    return;
  }
  CChildViewWnd::OnTimer(nIDEvent);
}

LRESULT CPageViewWnd::OnTabSelected(WPARAM, LPARAM) {
  const int nSel = m_spTabBar->GetCurSel();
  // Choosing the current tab again neither restarts the frames nor marks the document as changed.
  if (nSel == m_nCurPage) return 0;
  SetFrameRotation(FALSE);
  SwitchPage(m_nCurPage, nSel);
  m_spTabBar->RecalcLayout();
  MarkModified(2);
  return 0;
}

// ---- geometry

CRect CPageViewWnd::GetPageRect() const {
  CRect rc(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&rc);
  // The page begins behind the strip and the gap: a strip 80 wide with a gap of 4 would put it at
  // x = 84. Without a strip there is no gap either.
  rc.left = m_rcTabStrip.IsRectEmpty() ? 0 : m_rcTabStrip.Width() + kTabGap;
  return rc;
}

void CPageViewWnd::LayoutTabStrip(int cx, int cy) {
  CPageSet* pSet = GetPageSet();
  if (!GetSplitWnd() || !pSet || !GetMainFrame()) return;
  // An empty m_rcTabStrip is the sign for "no strip" that GetPageRect, DrawTabGap, OnColorsChanged
  // and SyncLayoutFromWindows test, so it has to be set before any of them is used.
  if (!pSet->m_nShowTab || IsFullScreen2(this))
    m_rcTabStrip.SetRectEmpty();
  else
    m_rcTabStrip.SetRect(0, 0, kTabStripWidth, cy);
  if (m_spTabBar->m_hWnd) m_spTabBar->MoveWindow(&m_rcTabStrip);
  const CRect rc = GetPageRect();
  GetSplitWnd()->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPageViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // A minimised or flat view keeps its last layout; otherwise the frames would be squeezed to
  // nothing and lose their proportions.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutTabStrip(cx, cy);
}

// Reports the background as erased to avoid flicker. The children cover the view except for the
// gap, which OnPaint fills.
BOOL CPageViewWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageViewWnd::OnPaint() {
  CPaintDC dc(this);
  DrawTabGap(&dc);
}

void CPageViewWnd::DrawTabGap(CDC* pDC) {
  if (!GetSplitWnd() || !pDC) return;
  CRect rc;
  GetClientRect(&rc);
  const int x = m_rcTabStrip.IsRectEmpty() ? 0 : m_rcTabStrip.right;
  if (m_rcTabStrip.IsRectEmpty()) return;
  CColorScheme* pScheme = SchemeOf(this);
  pDC->FillSolidRect(x, 0, kTabGap, rc.Height(), pScheme ? pScheme->GetColor(12) : ::GetSysColor(COLOR_BTNFACE));
}

LRESULT CPageViewWnd::OnColorsChanged(WPARAM, LPARAM) {
  CPageSplitWnd* pSplit = GetSplitWnd();
  if (!pSplit) return 0;
  pSplit->Invalidate();
  if (CWnd* pParent = GetParent()) pParent->Invalidate();
  for (int i = 0; i < GetPaneFrameCount(); i++)
    if (CPaneFrame* pFrame = GetPaneFrame(i)) pFrame->ApplyColorScheme();
  m_spTabBar->SetColorScheme(SchemeOf(this));
  // The gap between strip and page is all that the view paints itself, so nothing else of it is
  // invalidated.
  CRect rc(m_rcTabStrip.right, 0, m_rcTabStrip.right + kTabGap, m_rcTabStrip.bottom);
  if (!m_rcTabStrip.IsRectEmpty()) InvalidateRect(&rc);
  return 0;
}

// ---- frames

void CPageViewWnd::ActivateFrame(CPaneFrame* pFrame) {
  // A null frame becomes -1 and is refused below. The split window is tested too, because without
  // one the index would be 0.
  const int i = pFrame ? GetPaneFrameIndex(pFrame) : -1;
  if (i < 0 || !GetSplitWnd()) return;
  SetActiveFrame(i, FALSE);
}

LRESULT CPageViewWnd::OnHtmlActivate(WPARAM, LPARAM lParam) {
  // The object may be a temporary wrapper around the handle. That is enough, as ActivatePaneWindow
  // uses only its window handle.
  ActivatePaneWindow(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
  return 1;
}

BOOL CPageViewWnd::ActivatePaneWindow(CWnd* pPane) {
  CPaneFrame* pFrame = nullptr;
  // Climbs from the window through its parents to the nearest pane frame, so any child of a pane
  // will do. FromHandlePermanent finds only real objects; a temporary wrapper could never pass the
  // cast.
  for (HWND h = pPane ? pPane->GetSafeHwnd() : NULL; h && !pFrame; h = ::GetParent(h))
    pFrame = dynamic_cast<CPaneFrame*>(CWnd::FromHandlePermanent(h));
  // Answered here because SetActiveFrame returns FALSE when nothing changes, while a frame that is
  // already active is a success for this caller.
  if (pFrame && pFrame == m_pActiveFrame) return TRUE;
  if (!GetActivePageLayout() || !pFrame) return FALSE;
  const int i = GetPaneFrameIndex(pFrame);
  if (i < 0 || !GetSplitWnd()) return FALSE;
  SetActiveFrame(i, FALSE);
  return TRUE;
}

BOOL CPageViewWnd::SetActiveFrame(int nIndex, BOOL bQuiet) {
  CPaneFrame* pNew = GetPaneFrame(nIndex);
  if (pNew == m_pActiveFrame) return FALSE;
  CPaneFrame* pOld = m_pActiveFrame;
  // Set before SetFocus: if the focus change leads back to ActivateFrame, the frame is already the
  // active one and the call ends there.
  m_pActiveFrame = pNew;
  if (!bQuiet && pNew) {
    CPaneRecord* pRecord = pNew->GetActiveRecord();
    // A pane in mode 13 becomes active without being given the focus; a frame without a record
    // does get it.
    if (!pRecord || pRecord->GetMode() != 13) pNew->SetFocus();
  }
  if (CPageLayout* pLayout = GetActivePageLayout()) pLayout->m_nActive = nIndex;
  // A quiet call moves just the pointer and the layout's index: no focus, no change mark and no
  // redrawn frames.
  if (!bQuiet) {
    MarkModified(1);
    if (pOld && pOld->m_hWnd) pOld->SetActive(FALSE);
    if (pNew) pNew->SetActive(TRUE);
  }
  return TRUE;
}

void CPageViewWnd::CycleActiveFrame(BOOL bForward) {
  if (!m_pActiveFrame || !GetActivePageLayout()) return;
  const int n = GetPaneFrameCount();
  if (n <= 0) return;
  const int i = GetPaneFrameIndex(m_pActiveFrame);
  // Adding n keeps the backward step from going negative: with three frames, 0 goes back to (0 - 1
  // + 3) % 3 = 2, and forward from 2 comes 0.
  SetActiveFrame(bForward ? (i + 1) % n : (i - 1 + n) % n, FALSE);
}

CRect CPageViewWnd::FrameRectInView(CWnd* pFrame) const {
  CRect rc(0, 0, 0, 0);
  if (!pFrame || !pFrame->m_hWnd) return rc;
  pFrame->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc;
}

void CPageViewWnd::OnFrameDestroyed(CWnd* pFrame) {
  if (!pFrame || pFrame != m_pActiveFrame) return;
  // Taken while the window still exists. Once the layout has settled, OnLayoutChanged uses the
  // rectangle to choose the next active frame.
  m_rcLostFrame = FrameRectInView(pFrame);
  m_pActiveFrame = nullptr;
}

// ---- keeping the model in step

BOOL CPageViewWnd::IsFrameOfPage(const CPaneFrame* pFrame) const {
  // By pointer only: the frame may be gone.
  CPageSplitWnd* pSplit = GetSplitWnd();
  for (int i = 0; pSplit && pFrame && i < pSplit->GetPaneCount(); i++)
    if (pSplit->GetPane(i) == pFrame) return TRUE;
  return FALSE;
}

void CPageViewWnd::OnLayoutChanged(int nKind) {
  // While one pane is zoomed, the windows do not show the real layout, and copying them would
  // overwrite it.
  if (IsZoomed()) return;
  // A merged frame that did not say it went is no longer the active one.
  if (m_pActiveFrame && !IsFrameOfPage(m_pActiveFrame)) m_pActiveFrame = nullptr;
  if (nKind == 1 || nKind == 3) {
    // Records of vanished frames go before SyncLayoutFromWindows, which pairs windows and records
    // by index and would otherwise join the wrong ones.
    DropRemovedFrameRecords();
    if (!m_pActiveFrame) ActivateFrameAtLostRect();
    if (CPageLayout* pLayout = GetActivePageLayout()) pLayout->ClearUnsharedSyncIDs();
  }
  SyncLayoutFromWindows();
  if (nKind == 2) {
    CPageLayout* pLayout = GetActivePageLayout();
    const int n = GetPaneFrameCount();
    int iNew = n;
    for (int i = 0; i < n; i++) {
      CPaneFrame* pFrame = GetPaneFrame(i);
      if (!pFrame) continue;
      pFrame->RecalcLayout();
      CRect rc;
      pFrame->GetWindowRect(&rc);
      CRect rcBoth;
      if (iNew == n && (!pLayout || i != pLayout->m_nActive) && !m_rcLostFrame.IsRectEmpty() &&
          rcBoth.IntersectRect(rc, m_rcLostFrame) && rcBoth == rc)
        iNew = i;
    }
    // Without a new frame inside the old one the active frame stays.
    if (iNew < n) SetActiveFrame(iNew, FALSE);
    m_rcLostFrame.SetRectEmpty();
  }
  // Kind 0 brings the records up to date without marking the document as changed.
  if (nKind != 0) MarkModified(2);
}

void CPageViewWnd::DropRemovedFrameRecords() {
  CPageLayout* pLayout = GetActivePageLayout();
  if (!pLayout || pLayout->m_nPaneNo == GetPaneFrameCount()) return;
  BOOL bRemoved = FALSE;
  // Runs backwards, so that removing record r does not shift those still to be checked: with 2
  // removed, 0 and 1 keep their places.
  for (int r = pLayout->m_nPaneNo - 1; r >= 0; r--) {
    CPaneFrameRecord* pRecord = pLayout->GetFrameAt(r);
    CPaneRecord* pActive = pRecord ? pRecord->GetActiveRecord() : nullptr;
    bool bShown = false;
    for (int i = 0; i < GetPaneFrameCount() && !bShown; i++) {
      CPaneFrame* pFrame = GetPaneFrame(i);
      // Compared by active record, not by index, since the windows behind a removed frame have
      // moved up. A record without an active one counts as not shown and is removed.
      bShown = pFrame && pActive && pFrame->GetActiveRecord() == pActive;
    }
    if (!bShown) {
      pLayout->RemoveFrame(r);
      bRemoved = TRUE;
    }
  }
  if (bRemoved)
    if (CPageSplitWnd* pSplit = GetSplitWnd()) pSplit->ClearUndo();
}

void CPageViewWnd::ActivateFrameAtLostRect() {
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    CRect rcBoth;
    // The first frame that overlaps the lost one has taken over some of its space and becomes
    // active.
    if (pFrame && rcBoth.IntersectRect(FrameRectInView(pFrame), m_rcLostFrame)) {
      SetActiveFrame(i, FALSE);
      pFrame->UpdateTabs(pFrame->GetActivePane());
      break;
    }
  }
  // Cleared even without a match, so that an old rectangle cannot steer a later change.
  m_rcLostFrame.SetRectEmpty();
}

int CPageViewWnd::SyncLayoutFromWindows() {
  CPageLayout* pLayout = GetActivePageLayout();
  CPageSplitWnd* pSplit = GetSplitWnd();
  if (!pLayout || !pSplit) return -1;
  // Record rectangles are measured from the page's left edge, not the view's: with a shift of 84,
  // a frame at x = 84 is stored at 0.
  const int nShift = m_rcTabStrip.IsRectEmpty() ? 0 : m_rcTabStrip.Width() + kTabGap;
  const BOOL bZoomed = pSplit->IsZoomed();
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    if (!pFrame) continue;
    if (!bZoomed) {
      CRect rc = FrameRectInView(pFrame);
      rc.OffsetRect(-nShift, 0);
      // All tabs of a frame share its window and so get the same rectangle, hidden ones too.
      for (int k = 0; k < pFrame->GetTabCount(); k++)
        if (CPaneRecord* pRecord = pFrame->GetRecordAt(k)) pRecord->SetRect(rc);
    }
    // Puts the records in window order, because the next line stores window i in record i.
    pLayout->MoveFrameOfRecord(i, i, pFrame->GetActiveRecord());
    if (CPaneFrameRecord* pRecord = pLayout->GetFrameAt(i)) pRecord->m_pFrameWnd = pFrame;
  }
  CRect rcClient;
  pSplit->GetClientRect(&rcClient);
  pLayout->m_size = rcClient.Size();
  // Without an active frame -1 is stored, and the caller gets the same value.
  pLayout->m_nActive = m_pActiveFrame ? GetPaneFrameIndex(m_pActiveFrame) : -1;
  return pLayout->m_nActive;
}

// ---- routing

BOOL CPageViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active frame has the first chance at a command, and the view sees what it leaves. The
  // handle is tested because the window can go before the pointer is cleared.
  if (m_pActiveFrame && m_pActiveFrame->m_hWnd && m_pActiveFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPageViewWnd::OnSetFocus(CWnd* pOldWnd) {
  CChildViewWnd::OnSetFocus(pOldWnd);
  // The view does not keep the focus while it has an active frame, so keys go to the pane the user
  // works in.
  if (m_pActiveFrame && m_pActiveFrame->m_hWnd) m_pActiveFrame->SetFocus();
}

BOOL CPageViewWnd::PostMainFrameCommand(UINT nID) {
  CWnd* pMain = GetMainFrame();
  if (!pMain || !pMain->m_hWnd) return FALSE;
  // Posted, not sent, so the command runs after the current handler has returned.
  return pMain->PostMessage(WM_COMMAND, nID, 0);
}

BOOL CPageViewWnd::PreTranslateMessage(MSG* pMsg) {
  CPaneWnd* pPane = GetActivePane();
  // Windows reports F10 as a system key, so the WM_KEYDOWN branch below would never see it.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F10 && HandleHotKey(VK_F10)) return TRUE;
  if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam != VK_F6)
      if (auto& fn = GetPageViewHooks().fnStopAutoTimer) fn(this);
    if (pMsg->wParam == 0xBF && pPane && pPane->m_hWnd) {
      CRect rc;
      pPane->GetWindowRect(&rc);
      // WM_CONTEXTMENU expects screen coordinates, as GetWindowRect returns them, so the menu
      // opens at the pane's top left corner.
      pPane->PostMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(rc.left, rc.top));
      return TRUE;
    }
    // Comes before the Tab test further down, so a pane can claim Tab as its own hot key.
    if (HandleHotKey(static_cast<UINT>(pMsg->wParam))) return TRUE;
  }
  if (pMsg->message == WM_CHAR && pPane) {
    // The active drawing tool of the pane's chart sees the character first;
    // it goes on unchanged in any case, as without a tool manager, and so
    // does one that belongs to the pane's drawing tool.
    CToolMgr* pTools = GetToolMgr();
    CWnd* pHost = pPane->GetToolHostWnd();
    if (pTools && pHost &&
        pTools->OnHostKeyMsg(pHost, pMsg->message, UINT(pMsg->wParam), LOWORD(pMsg->lParam), HIWORD(pMsg->lParam)))
      return FALSE;
    if (!pTools || pPane->IsToolKeyMessage(pMsg)) return FALSE;
  }
  if (pMsg->message == WM_KEYDOWN && !IsZoomed()) {
    if (pMsg->wParam == VK_TAB) {
      // GetKeyState is negative while the key is down, so Tab alone moves forward and Shift+Tab
      // back.
      CycleActiveFrame(::GetKeyState(VK_SHIFT) >= 0);
      return TRUE;
    }
  }
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

BOOL CPageViewWnd::HandleHotKey(UINT nVirtualKey) {
  if (KeyboardType() == 0) return FALSE;
  BOOL bDefault = TRUE;
  if (CPaneWnd* pPane = GetActivePane()) {
    if (pPane->OnHotKey(nVirtualKey, &bDefault)) return TRUE;
  }
  // A pane that declines the key can still clear bDefault, which keeps the view from translating
  // it too.
  return bDefault ? TranslateHotKey(nVirtualKey) : FALSE;
}

BOOL CPageViewWnd::ExecuteCommandText(LPCSTR lpszText) {
  CPaneWnd* pPane = GetActivePane();
  if (pPane && pPane->ExecuteCommandText(lpszText)) return TRUE;
  int n = -1;
  if (!m_pTypedCodes || !m_pTypedCodes->Lookup(lpszText, n)) return FALSE;
  // The table counts from 0 and the modes from 1: entry 0 is kind 1, and entry 15 is kind 16, the
  // last one accepted.
  const int nKind = n + 1;
  CPageSet* pSet = GetPageSet();
  // Kind 14 needs an application mode; without the application object the test passes.
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  const BOOL bAppMode0 = pApp && pApp->m_nPeloMode == 0;
  if (m_pActiveFrame && !(pSet && pSet->m_nSystem) && !(nKind == 14 && bAppMode0) && nKind >= 1 && nKind <= 16)
    m_pActiveFrame->SetActiveModeCmd(nKind, TRUE);
  // A known code counts as handled even when the mode stays as it was, for instance on a system
  // page set.
  return TRUE;
}

BOOL CPageViewWnd::CancelToolMode() {
  CPaneWnd* pPane = GetActivePane();
  return pPane ? pPane->CancelToolMode(0) : FALSE;
}

int CPageViewWnd::NotifyPanes(int nValue) {
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    // Only the pane on each frame's active tab is told; panes on hidden tabs are not.
    if (CPaneWnd* pPane = pFrame ? pFrame->GetActivePane() : nullptr) pPane->OnPageNotify(nValue);
  }
  return TRUE;
}

void CPageViewWnd::EnableDataNotify(BOOL bEnable) {
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    CPaneWnd* pPane = pFrame ? pFrame->GetActivePane() : nullptr;
    if (pPane && pPane->m_hWnd) pPane->EnableDataNotify(bEnable);
  }
}

BOOL CPageViewWnd::GetCurrentSymbol(CString& strSymbol) {
  strSymbol.Empty();
  if (CPaneWnd* pPane = GetActivePane()) pPane->GetCurrentSymbol(&strSymbol);
  // An active pane without a symbol of its own (a chart of the market, a
  // news list): the page's symbol is the first one another pane is on, as a
  // board's selected row.
  for (int i = 0; strSymbol.IsEmpty() && i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    CPaneWnd* pPane = pFrame ? pFrame->GetActivePane() : nullptr;
    // Asks the frames in index order until one fills the string. The active pane is left out,
    // having been asked already.
    if (pPane && pPane != GetActivePane()) pPane->GetCurrentSymbol(&strSymbol);
  }
  return !strSymbol.IsEmpty();
}

BOOL CPageViewWnd::GetCurrentListName(CString& strName) {
  strName.Empty();
  CPaneRecord* pRecord = m_pActiveFrame ? m_pActiveFrame->GetActiveRecord() : nullptr;
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  // The id's text form ("kind,text"): the pages that step through the list
  // read it back from their address; a carried name would name no list.
  const CListID* pList = pData ? pData->GetSymbolList(0) : nullptr;
  // A list of type 0 leaves the name empty, which the caller sees as FALSE.
  if (pList && pList->GetType() != 0) strName = pList->ToString();
  return !strName.IsEmpty();
}

BOOL CPageViewWnd::PrepareClose() {
  for (int i = 0; i < GetPaneFrameCount(); i++)
    if (CPaneFrame* pFrame = GetPaneFrame(i)) pFrame->PrepareClose();
  return TRUE;
}

int CPageViewWnd::ExecuteTypedCommand(int nCode) {
  CPaneWnd* pPane = GetActivePane();
  return pPane ? pPane->ExecuteTypedCommand(nCode) : 0;
}

// ---- services for frames and panes

void CPageViewWnd::NotifyMainFrameBars(int nKind, LPCSTR lpszList) {
  if (auto& fn = GetPageViewHooks().fnSetBarSymbolList) fn(this, nKind, lpszList);
}

void CPageViewWnd::FilterPaneMenu(CMenu* pMenu) {
  CPageSet* pSet = GetPageSet();
  // Command 6121 stays in the menu only for a system page set. It is removed by its id, so its
  // position does not matter.
  if (pMenu && !(pSet && pSet->m_nSystem)) pMenu->RemoveMenu(6121, MF_BYCOMMAND);
}

void CPageViewWnd::RefreshMultiSyncFrame() {
  if (!m_pActiveFrame || !m_pActiveFrame->IsMultiSync()) return;
  m_pActiveFrame->RefreshActiveTab();
  m_pActiveFrame->SyncListToTabs();
}

BOOL CPageViewWnd::GetModeCursor(HCURSOR* phCursor) {
  if (!m_bLinkMode || !phCursor) return FALSE;
  CColorScheme* pScheme = SchemeOf(this);
  const int nStyle = pScheme ? pScheme->GetStyle() : 0;
  // Style 0 takes cursor 996, style 1 takes 997 and any other 998. Without a scheme the style
  // counts as 0.
  const UINT nID = nStyle == 0 ? 996 : nStyle == 1 ? 997 : 998;
  *phCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID));
  return *phCursor != NULL;
}

void CPageViewWnd::CancelActiveTool() {
  CPaneWnd* pPane = GetActivePane();
  CWnd* pHost = pPane ? pPane->GetToolHostWnd() : nullptr;
  // Sent, not posted, so the tool has dealt with the cancel before this method returns.
  if (pHost && pHost->m_hWnd) pHost->SendMessage(WM_CANCELMODE);
}

BOOL CPageViewWnd::CloseLinkDialog() {
  if (m_pLinkDlg && m_pLinkDlg->m_hWnd) m_pLinkDlg->EndDialog(IDCANCEL);
  return TRUE;
}

BOOL CPageViewWnd::FindActivePaneForSymbol(LPCSTR lpszSymbol, BOOL bAsk) {
  CPaneWnd* pPane = GetActivePane();
  if (!pPane) return FALSE;
  // Without bAsk an active pane is enough and the symbol is not looked at.
  if (!bAsk) return TRUE;
  return pPane->FindPaneForSymbol(lpszSymbol) != 0;
}

BOOL CPageViewWnd::QueryActivePaneRecord(LPCSTR lpszText, int* pValue) {
  CPaneRecord* pRecord = m_pActiveFrame ? m_pActiveFrame->GetActiveRecord() : nullptr;
  // Without an active record the answer is TRUE and *pValue is left untouched, so the caller has
  // to set it beforehand.
  return pRecord ? pRecord->ParseSymbolText(lpszText, pValue) : TRUE;
}

void CPageViewWnd::ClearSplitUndo() {
  if (CPageSplitWnd* pSplit = GetSplitWnd()) pSplit->ClearUndo();
}

void CPageViewWnd::ZoomOnBuild() {
  // The page was saved zoomed: it comes up so (no change to the document).
  if (CPageSplitWnd* pSplit = GetSplitWnd(); pSplit && m_pActiveFrame) pSplit->ZoomPane(m_pActiveFrame, TRUE);
}

CPaneWnd* CPageViewWnd::FindQuickReportPane(BOOL bSelect) {
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    if (!pFrame) continue;
    for (int k = 0; k < pFrame->GetTabCount(); k++) {
      CPaneRecord* pRecord = pFrame->GetRecordAt(k);
      auto* pData = pRecord ? dynamic_cast<CQuickReportModeData*>(pRecord->GetModeData()) : nullptr;
      // Goes through hidden tabs as well as active ones, but accepts only quick report data in
      // layout 8.
      if (!pData || pData->GetLayout() != 8) continue;
      // Sent so that the frame has handled the selection before its pane is returned.
      if (bSelect) pFrame->SendMessage(WM_TABBAR_PANE_SELECTED, k, 0);
      return pFrame->GetPaneAt(k);
    }
  }
  return nullptr;
}
