/*
 * Runs one frame of a page: a stack of pane windows with a tab bar above them, one pane visible at
 * a time, built from the record array passed at creation. The panes, their records and the tab
 * bar's items run in parallel by index, so code that adds, removes or moves a tab has to change
 * all three. The active index is kept in the frame record, which is looked up through the page
 * view and its document, not in the window. Services outside the frame are reached through hooks
 * that may be empty. Replacing a pane makes the new window first and destroys the old one last, so
 * a failed creation can be noticed while the old pane still exists.
 */
#include "PaneFrame.h"

#include <XTPControl.h>  // --- cmds22: ON_XTP_EXECUTE

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "ListID.h"
#include "PageDoc.h"
#include "PageView.h"
#include "PaneContext.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"

// One set of hooks serves all frames. It is constructed at the first call, so it can be filled
// before a frame exists.
PaneFrameHooks& GetPaneFrameHooks() {
  static PaneFrameHooks hooks;
  return hooks;
}

namespace {

constexpr int kTabBarHeight = 16;
constexpr UINT kRecalcCmd = 6291;
constexpr UINT kNextTabCmd = 6261;
constexpr UINT kIgnoredCmd = 6137;

CColorScheme* SchemeOf(CWnd* pWnd) {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

// An empty hook yields the zero value of its result type: FALSE, 0 or null. Defaults follow from
// that: without fnCanRotate, NextTab does nothing, and without fnShowSync, DrawBorder uses no sync
// colours.
template <class F, class... A>
auto CallHook(const F& fn, A&&... args) -> decltype(fn(std::forward<A>(args)...)) {
  using R = decltype(fn(std::forward<A>(args)...));
  if (!fn) return R();
  return fn(std::forward<A>(args)...);
}

// Accepts null, because pane entries are set to null when a window could not be made.
BOOL IsWnd(const CWnd* p) { return p && ::IsWindow(p->GetSafeHwnd()); }

}  // namespace

IMPLEMENT_DYNCREATE(CPaneFrame, CWnd)

CPaneFrame::CPaneFrame() {
  // m_pTabBar is a plain alias of the bar that m_spTabBar holds, and the destructor clears the
  // alias along with the shared pointer.
  m_spTabBar = std::make_shared<CPaneTabBar>(TRUE);
  m_pTabBar = m_spTabBar.get();
}

CPaneFrame::~CPaneFrame() {
  // OnDestroy only destroys the message window; its object lives on until here.
  delete m_pMsgWnd;
  m_pTabBar = nullptr;
  m_spTabBar.reset();
}

// The frame frees itself with its window, so it has to be made with new, and nothing may touch it
// once DestroyWindow has returned.
void CPaneFrame::PostNcDestroy() { delete this; }

// DrawBorder fills the whole client area, and clipping the children keeps that fill off the panes
// and the tab bar. The class has no background brush because the painting covers everything.
BOOL CPaneFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
  return CWnd::PreCreateWindow(cs);
}

// ---- the page around the frame

CPageViewWnd* CPaneFrame::GetPageView() const {
  // Walks up the parent windows until one is a page view. FromHandlePermanent finds only windows
  // that already have an MFC object and makes no temporary wrappers, for which the cast would
  // fail. Before the window is made, and once it has left the view, the result is null, and the
  // document, page and record lookups built on this give null as well.
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<CPageViewWnd*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}

CzephDoc* CPaneFrame::GetDocument() const {
  CPageViewWnd* pView = GetPageView();
  return pView ? pView->GetDocument() : nullptr;
}

CPageSet* CPaneFrame::GetPageSet() const {
  CzephDoc* pDoc = GetDocument();
  return pDoc ? pDoc->GetPageSet() : nullptr;
}

CPageLayout* CPaneFrame::GetPageLayout() const {
  CPageViewWnd* pView = GetPageView();
  CzephDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  CPageSet* pSet = pDoc ? pDoc->GetPageSet() : nullptr;
  if (!pSet) return nullptr;
  // The page of the split window holding the frame, whether it is shown or
  // not: frames of pages in the background answer by their own records.
  auto* pSplit = dynamic_cast<CPageSplitWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  // A frame that does not sit directly in a split window counts as part of the active page.
  if (!pSplit) return pSet->GetActivePage();
  for (int i = 0; i < pView->GetPageCount(); i++)
    if (pView->GetPageSplit(i) == pSplit) return pSet->GetPage(i);
  return nullptr;  // its page is gone (the view is closing)
}

CPaneFrameRecord* CPaneFrame::GetFrameRecord() const {
  CPageLayout* pLayout = GetPageLayout();
  if (!pLayout) return nullptr;
  if (CPaneFrameRecord* p = pLayout->FindFrameByWnd(this)) return p;
  // Before the page view links the records to their windows: the frame
  // record whose tabs the frame was made with.
  for (int i = 0; i < pLayout->m_nPaneNo && i < PAGE_MAX_FRAMES; i++) {
    CPaneFrameRecord* p = pLayout->GetFrameAt(i);
    if (p && m_pCreateRecords && p->GetTabs() == m_pCreateRecords) return p;
  }
  return nullptr;
}

int CPaneFrame::GetFrameRecordIndex() const {
  CPaneFrameRecord* p = GetFrameRecord();
  return p ? p->m_nPRIndex : -1;
}

// Without a frame record the result is -1, which GetPaneAt and GetRecordAt turn into null, so
// callers need no check of their own before using it with them.
int CPaneFrame::GetActiveIndex() const {
  CPaneFrameRecord* p = GetFrameRecord();
  return p ? p->m_nActive : -1;
}

void CPaneFrame::SetActiveIndex(int nIndex) {
  if (CPaneFrameRecord* p = GetFrameRecord()) p->m_nActive = nIndex;
}

CPaneWnd* CPaneFrame::GetPaneAt(int i) const {
  return i >= 0 && i < GetTabCount() ? m_arrPanes[i] : nullptr;
}

CPaneRecord* CPaneFrame::GetRecordAt(int i) const {
  return i >= 0 && i < static_cast<int>(m_arrRecords.size()) ? m_arrRecords[i] : nullptr;
}

// Compares handles as well as pointers, so another CWnd object for the same window also finds its
// record.
CPaneRecord* CPaneFrame::GetRecordOfPane(const CWnd* pWnd) const {
  if (!pWnd) return nullptr;
  for (int i = 0; i < GetTabCount(); i++)
    if (m_arrPanes[i] == pWnd || (pWnd->GetSafeHwnd() && m_arrPanes[i]->GetSafeHwnd() == pWnd->GetSafeHwnd()))
      return GetRecordAt(i);
  return nullptr;
}

BOOL CPaneFrame::IsActiveFrame() const {
  CPageViewWnd* pView = GetPageView();
  return pView && pView->GetActiveFrame() == this;
}

BOOL CPaneFrame::IsMultiSync() const {
  CPaneFrameRecord* p = GetFrameRecord();
  return p && p->m_nMultiSync != 0;
}

BOOL CPaneFrame::IsRotating() const { return PaneCtx::FrameRotates(GetFrameRecord()); }

int CPaneFrame::GetRotateTime() const {
  CPaneFrameRecord* p = GetFrameRecord();
  return p ? p->m_nRotateTime : 0;
}

// Two or more tabs always bring the bar up; a single tab does so only when the frame record asks
// for it.
BOOL CPaneFrame::IsTabBarShown() const {
  if (GetTabCount() >= 2) return TRUE;
  CPaneFrameRecord* p = GetFrameRecord();
  return p && p->m_nShowTab != 0;
}

BOOL CPaneFrame::IsWarrantPage() const {
  CPageLayout* pLayout = GetPageLayout();
  return pLayout && pLayout->HasWarrantRule();
}

BOOL CPaneFrame::IsEditable() const {
  CPageSet* pSet = GetPageSet();
  return pSet && !PaneCtx::IsSystem(pSet) && !PaneCtx::IsLocked(pSet);
}

// Both kinds of rotation have to be off: the frame's own through its tabs and the page set's.
BOOL CPaneFrame::IsNotRotating() const { return !IsRotating() && !PaneCtx::IsRotating(GetPageSet()); }

void CPaneFrame::SetModified(int nLevel, int a, int b) {
  if (CzephDoc* pDoc = GetDocument()) pDoc->SetModifiedLevel(nLevel, a, b);
}

// ---- creation and teardown

CPaneWnd* CPaneFrame::CreatePaneWnd(int nKind) {
  // A kind without a class gives null, and so does a class that does not derive from CPaneWnd,
  // whose object is freed again.
  CRuntimeClass* pClass = GetPaneWndClass(nKind);
  CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
  auto* pPane = dynamic_cast<CPaneWnd*>(pObject);
  if (!pPane) {
    delete pObject;
    return nullptr;
  }
  // From here on destroying the window also frees the object. A pane that never got a window still
  // has to be deleted by hand, which is why ClearTabs tells the two cases apart.
  pPane->SetAutoDelete(TRUE);
  return pPane;
}

// The recalculation and next-tab commands are ordinary WM_COMMAND numbers, so they can be posted
// to the frame. The ON_COMMAND_EX handlers return a BOOL: with FALSE the command counts as not
// handled, and OnCmdMsg offers it to the active pane.
BEGIN_MESSAGE_MAP(CPaneFrame, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_INITMENUPOPUP()
  ON_MESSAGE(WM_TABBAR_PANE_SELECTED, OnTabSelect)
  ON_MESSAGE(WM_TABBAR_CLOSE_TAB, OnTabClose)
  ON_MESSAGE(WM_TABBAR_MENU_OPENING, OnTabMenu)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChange)
  ON_COMMAND(kRecalcCmd, OnRecalc)
  ON_COMMAND(kNextTabCmd, OnNextTab)
  ON_COMMAND(kIgnoredCmd, OnIgnore)
  ON_COMMAND(IDC_PANE_SWITCH, OnSwitchButton)
  // the pane commands (PaneFrameCmds.cpp)
  ON_UPDATE_COMMAND_UI_RANGE(6151, 6166, OnUpdateKindCmd)
  ON_COMMAND_RANGE(6151, 6166, OnKindCmd)
  ON_COMMAND_RANGE(ID_PANE_KIND_WIZARD_FIRST, ID_PANE_KIND_WIZARD_LAST, OnKindWizard)
  ON_UPDATE_COMMAND_UI(ID_PANE_NEW_WIZARD, OnUpdateNewWizard)
  ON_COMMAND(ID_PANE_NEW_WIZARD, OnNewWizard)
  ON_UPDATE_COMMAND_UI(6115, OnUpdatePaneSettings)
  ON_COMMAND_EX(6115, OnPaneSettings)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6106, OnUpdateFontCmd)
  ON_COMMAND_EX_RANGE(6105, 6106, OnFontCmd)
  ON_UPDATE_COMMAND_UI(6107, OnUpdateFontDialog)
  ON_UPDATE_COMMAND_UI_RANGE(5002, 5005, OnUpdateListItems)
  ON_UPDATE_COMMAND_UI(5022, OnUpdateSaveLayout)
  ON_UPDATE_COMMAND_UI_RANGE(6231, 6250, OnUpdateToolCmd)
  ON_COMMAND_RANGE(6231, 6250, OnToolCmd)
  ON_UPDATE_COMMAND_UI(6208, OnUpdateEraseTools)
  ON_COMMAND(6208, OnEraseTools)
  ON_UPDATE_COMMAND_UI(6200, OnUpdateCrossLine)
  ON_COMMAND(6200, OnCrossLine)
  ON_UPDATE_COMMAND_UI_RANGE(7101, 7109, OnUpdateSettingsCmd)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PANE_COLUMNS_FIRST, ID_PANE_COLUMNS_LAST, OnUpdateColumns)
  ON_UPDATE_COMMAND_UI(6124, OnUpdateAddTab)
  ON_COMMAND(6124, OnAddTab)
  ON_UPDATE_COMMAND_UI(6128, OnUpdateRemoveTab)
  ON_COMMAND(6128, OnRemoveTab)
  ON_UPDATE_COMMAND_UI(6125, OnUpdateMultiSync)
  ON_COMMAND(6125, OnMultiSync)
  ON_UPDATE_COMMAND_UI(6130, OnUpdateRenameTab)
  ON_COMMAND(6130, OnRenameTab)
  ON_UPDATE_COMMAND_UI(6127, OnUpdateOrganizeTabs)
  ON_COMMAND(6127, OnOrganizeTabs)
  ON_UPDATE_COMMAND_UI(6133, OnUpdateShowTabBar)
  ON_COMMAND(6133, OnShowTabBar)
  ON_UPDATE_COMMAND_UI(6135, OnUpdateRotation)
  ON_COMMAND(6135, OnRotation)
  // --- cmds22 ---: the kind combo box and the tool group buttons (PaneTools.cpp)
  ON_UPDATE_COMMAND_UI(5023, OnUpdateKindCombo)
  ON_XTP_EXECUTE(5023, OnKindComboExecute)
  ON_UPDATE_COMMAND_UI_RANGE(6227, 6229, OnUpdateToolGroup)
  ON_COMMAND_RANGE(6227, 6229, OnToolGroup)
  // --- end cmds22 ---
END_MESSAGE_MAP()

void CPaneFrame::ClearTabs() {
  // Frees the panes only. The records are not deleted, the frame just drops its pointers to them,
  // and the items of the tab bar stay as they are.
  for (CPaneWnd* p : m_arrPanes)
    if (p) {
      if (p->GetSafeHwnd())
        p->DestroyWindow();  // deletes itself
      else
        delete p;
    }
  m_arrPanes.clear();
  m_arrRecords.clear();
}

int CPaneFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The record array comes in through the creation parameter, and creation fails without it.
  // Returning -1 makes Windows destroy the half-made frame.
  auto* pRecords = static_cast<CPaneRecordArray*>(lpCreateStruct->lpCreateParams);
  if (!pRecords) return -1;
  // Must be stored before the GetFrameRecord call below: the page may not know this window yet,
  // and then the record is found by comparing this array.
  m_pCreateRecords = pRecords;
  if (!m_pTabBar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_PANE_TABBAR))
    return -1;
  CColorScheme* pScheme = SchemeOf(this);
  if (!pScheme) return -1;
  m_FontSet.SetFontSize(12);
  if (CFontRef* pRef = m_FontSet.GetFontRef(FONTKIND_TEXT, TRUE)) m_pTabBar->SetTabFont(pRef->GetFont(), TRUE);

  const int nCount = static_cast<int>(pRecords->GetSize());
  CPaneFrameRecord* pFrameRecord = GetFrameRecord();
  const int nActive = pFrameRecord ? pFrameRecord->m_nActive : 0;
  m_arrPanes.reserve(nCount);
  m_arrRecords.reserve(nCount);
  for (int i = 0; i < nCount; i++) {
    CPaneRecord* pRecord = pRecords->GetAt(i);
    const int nKind = pRecord ? pRecord->GetMode() : 0;
    CPaneWnd* pPane = CreatePaneWnd(nKind);
    if (!pRecord || !pPane) {
      // A null record is treated as kind 0 above and may have produced a pane. It has no window
      // and is not in the array yet, so ClearTabs would miss it.
      delete pPane;
      ClearTabs();
      return -1;
    }
    m_arrRecords.push_back(pRecord);
    m_arrPanes.push_back(pPane);
    // Only the active tab is visible: the others wait behind it hidden.
    const DWORD dwStyle = WS_CHILD | (i == nActive ? WS_VISIBLE : 0);
    // The child ID is the kind plus 100, so a pane of kind 3 gets 103. The same sum is used
    // wherever a pane is made.
    if (!pPane->Create(NULL, "", dwStyle, CRect(0, 0, 0, 0), this, nKind + 100)) {
      m_arrPanes.back() = nullptr;  // a window that failed deleted itself
      ClearTabs();
      return -1;
    }
    CString strTitle;
    pPane->GetTabTitle(&strTitle, i == nActive);
    m_pTabBar->InsertItem(i, strTitle);
    m_pTabBar->RecalcLayout();
  }
  m_pTabBar->SetCurSel(nActive, FALSE);
  m_pTabBar->SetColorScheme(pScheme);

  // The message window is made only on a warrant page and starts hidden. Failing to make it does
  // not stop the frame: the pointer is left unset and its users test it with IsWnd.
  if (IsWarrantPage()) {
    CRuntimeClass* pClass = RUNTIME_CLASS(CMsgWnd);
    auto* pWnd = static_cast<CMsgWnd*>(pClass->CreateObject());
    if (pWnd && pWnd->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_PANE_MSGWND)) {
      pWnd->SetOwnerFrame(this);
      pWnd->ShowWindow(SW_HIDE);
      m_pMsgWnd = pWnd;
    } else {
      delete pWnd;
    }
  }

  m_btnSwitch.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), this, IDC_PANE_SWITCH);
  // The picture depends on the scheme's style, so OnColorChange has to load it again.
  m_btnSwitch.SetBitmap(IDB_PANE_SWITCH, 16, 16, pScheme->GetStyle());
  if (m_tip.Create(this)) {
    CString strTip;
    strTip.LoadString(IDS_PANE_SWITCH_TIP);
    m_tip.AddWindowTool(&m_btnSwitch, strTip);
  }
  return 0;
}

// The order matters. Tools are detached from their host windows while those still exist, then the
// trade bar hook and the page view are told, and only after that are the tab bar and the panes
// destroyed. The base class comes last.
void CPaneFrame::OnDestroy() {
  CToolMgr* pMgr = nullptr;
  if (CPageViewWnd* pView = GetPageView()) pMgr = pView->GetToolMgr();
  for (CPaneWnd* p : m_arrPanes) {
    if (!IsWnd(p)) continue;
    CWnd* pHost = p->GetToolHostWnd();
    if (IsWnd(pHost)) {
      // Makes the host give up mouse capture, and with it a drag in progress, before its tool is
      // taken away.
      pHost->SendMessage(WM_CANCELMODE);
      if (pMgr) pMgr->AttachToolToWnd(pHost, FALSE);
    }
  }
  CallHook(GetPaneFrameHooks().fnTradeBar, this, TRUE);
  if (CPageViewWnd* pView = GetPageView()) pView->OnFrameDestroyed(this);
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) m_pTabBar->DestroyWindow();
  ClearTabs();
  if (m_pMsgWnd && m_pMsgWnd->GetSafeHwnd()) m_pMsgWnd->DestroyWindow();
  CWnd::OnDestroy();
}

// ---- layout and drawing

void CPaneFrame::ShowTabBar(BOOL bShow) {
  if (m_pTabBar->GetSafeHwnd()) m_pTabBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Leaves two pixels on each side for the lines of DrawBorder, none in full screen. With a client
// area of 400 by 300, tabs shown and several frames on an ordinary page, the tab bar starts at (2,
// 2) and is 398 - 16 - 16 - 2 = 364 wide, the switch button sits at x 382, and the panes start at
// y 2 + 16 + 1 = 19.
void CPaneFrame::RecalcLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (!CallHook(GetPaneFrameHooks().fnFullScreen2, this)) rc.DeflateRect(2, 2);
  if (IsWnd(m_pMsgWnd)) m_pMsgWnd->MoveWindow(&rc);
  CRect rcPanes = rc;
  if (!IsTabBarShown() || CallHook(GetPaneFrameHooks().fnDisplayMode2, this)) {
    if (m_pTabBar->GetSafeHwnd()) {
      m_pTabBar->MoveWindow(0, 0, 0, 0);
      m_pTabBar->ShowWindow(SW_HIDE);
    }
    if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.ShowWindow(SW_HIDE);
  } else {
    CPageLayout* pLayout = GetPageLayout();
    if (!GetPageView() || !pLayout) return;
    // The switch button needs another frame on the page. Its 16 pixels are given up here when it
    // is absent, while the second 16 in the width below are always kept free.
    const int w = pLayout->m_nPaneNo > 1 && !IsWarrantPage() ? 16 : 0;
    if (m_pTabBar->GetSafeHwnd())
      m_pTabBar->MoveWindow(rc.left, rc.top, std::max(0, rc.right - w - 16 - rc.left), kTabBarHeight);
    if (w == 16 && m_btnSwitch.GetSafeHwnd()) m_btnSwitch.MoveWindow(rc.right - 16, rc.top, 16, kTabBarHeight);
    // While a message is shown the bar gets its new place but stays hidden; SetMessageState lays
    // the frame out again when the message goes.
    if (!m_bMsgShown) {
      if (m_pTabBar->GetSafeHwnd()) m_pTabBar->ShowWindow(SW_SHOW);
      if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.ShowWindow(w == 16 ? SW_SHOW : SW_HIDE);
    }
    rcPanes.top = rc.top + kTabBarHeight + 1;
  }
  // In a very low frame the bar is taller than the room left. With a client height of 10 the panes
  // would run from 19 to 8, so the height becomes zero instead of negative.
  if (rcPanes.bottom < rcPanes.top) rcPanes.bottom = rcPanes.top;
  // Hidden panes are sized too, so each tab already has its place when it is chosen. The flags
  // leave the stacking order and the activation alone.
  CPaneWnd* pActive = GetActivePane();
  for (CPaneWnd* p : m_arrPanes)
    if (IsWnd(p))
      p->SetWindowPos(NULL, rcPanes.left, rcPanes.top, rcPanes.Width(), rcPanes.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsWnd(pActive)) pActive->ShowWindow(m_bMsgShown ? SW_HIDE : SW_SHOW);
}

void CPaneFrame::DrawBorder(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CColorScheme* pScheme = SchemeOf(this);
  if (!pScheme) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, pScheme->GetColor(20));
  CPaneRecord* pRecord = GetActiveRecord();
  if (!pRecord) return;
  const int s = pRecord->GetSyncID();
  const BOOL bWarrant = IsWarrantPage();
  const BOOL bActive = IsActiveFrame();
  COLORREF crOuter, crInner;
  // The sync colours start at scheme colour 3, so the ID plus 3 has to stay below
  // COLORSCHEME_COUNT. An ID outside that range, a split view, a warrant page or switched-off sync
  // display falls back to the plain border.
  if (s == -1 || !CallHook(GetPaneFrameHooks().fnShowSync, this) || (GetPageView() && GetPageView()->GetSplitState()) ||
      bWarrant || s < 0 || s + 3 >= COLORSCHEME_COUNT) {
    crOuter = pScheme->GetColor(bActive && !bWarrant ? 1 : 2);
    crInner = pScheme->GetColor(0);
  } else {
    // The inner line carries the sync colour and the outer one tells whether the frame is active.
    // With sync ID 2 an active frame gets colour 5 inside and 1 outside, an inactive one 5 for
    // both.
    crInner = pScheme->GetColor(s + 3);
    crOuter = bActive ? pScheme->GetColor(1) : crInner;
  }
  pDC->Draw3dRect(&rc, crOuter, crOuter);
  rc.DeflateRect(1, 1);
  pDC->Draw3dRect(&rc, crInner, crInner);
}

void CPaneFrame::PrintFrame(CDC* pDC, double dScale, int x, int y) {
  if (!pDC) return;
  // The offset (x, y) applies to the border only. The origin is put back before the children are
  // printed, because their positions are measured from the page view and already include the
  // frame's place.
  const CPoint org = pDC->GetViewportOrg();
  pDC->SetViewportOrg(org.x + x, org.y + y);
  DrawBorder(pDC);
  pDC->SetViewportOrg(org);
  CPageViewWnd* pView = GetPageView();
  auto posInView = [&](CWnd* pWnd) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    if (pView) pView->ScreenToClient(&rc);
    // Only the position is scaled here: a child 100 pixels from the view's left edge at scale 2.5
    // starts at 250.
    return CPoint(int(rc.left * dScale), int(rc.top * dScale));
  };
  auto printAt = [&](CWnd* pWnd, auto&& draw) {
    const CPoint pt = posInView(pWnd);
    const CPoint old = pDC->GetViewportOrg();
    pDC->SetViewportOrg(old.x + pt.x, old.y + pt.y);
    draw();
    pDC->SetViewportOrg(old);
  };
  // A message with text stands in for the contents, so the tab bar and the button are not printed
  // with it.
  if (IsWnd(m_pMsgWnd) && m_pMsgWnd->IsMessageShown() && !m_pMsgWnd->GetText().IsEmpty()) {
    printAt(m_pMsgWnd, [&] { m_pMsgWnd->DrawTo(pDC); });
    return;
  }
  if (m_pTabBar->GetSafeHwnd()) printAt(m_pTabBar, [&] { m_pTabBar->Print(pDC, dScale); });
  CRect rcBtn;
  if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.GetWindowRect(&rcBtn);
  if (pView && pView->GetActivePageLayout() && !rcBtn.IsRectEmpty() && !IsWarrantPage())
    m_btnSwitch.Printing(pDC);
}

void CPaneFrame::OnPaint() {
  CPaintDC dc(this);
  DrawBorder(&dc);
}

// Reporting the background as erased avoids flicker, since DrawBorder fills the whole area anyway.
BOOL CPaneFrame::OnEraseBkgnd(CDC*) { return TRUE; }

void CPaneFrame::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Posted rather than called, so the layout runs after the size message has been dealt with. A
  // minimised or empty frame, or one that has no tabs yet, keeps its layout.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && GetTabCount() > 0) PostMessage(WM_COMMAND, kRecalcCmd);
}

void CPaneFrame::OnRecalc() {
  RecalcLayout();
  Invalidate(FALSE);
}

void CPaneFrame::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (CPaneWnd* p = GetActivePane(); IsWnd(p)) p->SetFocus();
}

void CPaneFrame::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == ID_TIMER_PANE_ROTATE) {
    NextTab();
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

void CPaneFrame::OnInitMenuPopup(CMenu* pPopup, UINT, BOOL bSysMenu) {
  if (!bSysMenu) AfxUpdateMenuPopup(this, pPopup, TRUE);
}

// Without a scheme the button keeps its old picture and is only repainted. The tab bar is not
// touched here: ApplyColorScheme gives it its colours.
LRESULT CPaneFrame::OnColorChange(WPARAM, LPARAM) {
  if (CColorScheme* pScheme = SchemeOf(this)) {
    if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.SetBitmap(IDB_PANE_SWITCH, 16, 16, pScheme->GetStyle());
  }
  if (m_btnSwitch.GetSafeHwnd()) m_btnSwitch.Invalidate();
  if (IsWnd(m_pMsgWnd)) m_pMsgWnd->Invalidate();
  return 0;
}

void CPaneFrame::OnNextTab() { NextTab(); }
void CPaneFrame::OnIgnore() {}

LRESULT CPaneFrame::OnTabSelect(WPARAM wParam, LPARAM) {
  // The frame is activated first, because SelectTab moves the focus into the pane only in the
  // active frame.
  if (CPageViewWnd* pView = GetPageView()) pView->ActivateFrame(this);
  const int nOld = GetActiveIndex();
  SelectTab(static_cast<int>(wParam), FALSE);
  // An index out of range or a click on the current tab leaves the index as it was, and the
  // document is then not marked as changed.
  if (GetActiveIndex() != nOld) {
    SelectTabBar(GetActiveIndex());
    SetModified(2, 0, 0);
  }
  UpdateChildFrameState();
  return 0;
}

// Takes the same path as the remove-tab command, and because the message is sent, the command has
// run by the time this returns.
LRESULT CPaneFrame::OnTabClose(WPARAM, LPARAM) {
  SendMessage(WM_COMMAND, 6128);
  return 1;
}

LRESULT CPaneFrame::OnTabMenu(WPARAM, LPARAM) {
  if (CPageViewWnd* pView = GetPageView()) pView->ActivateFrame(this);
  return 1;
}

// ---- activation, commands, keys

void CPaneFrame::SetActive(BOOL bActive) {
  // Only activation publishes the list, and it does so before the pane hears of it; a frame being
  // deactivated leaves the published list alone.
  CPaneWnd* pPane = GetActivePane();
  if (IsWnd(pPane)) {
    if (bActive) PublishActiveList();
    pPane->OnPaneActivate(bActive);
  }
  // The border shows it at the next paint: a page switch repaints every frame anyway.
  if (m_hWnd) Invalidate(FALSE);
}

// The frame's own handlers go first, so a command that both know never reaches the pane.
BOOL CPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CPaneWnd* pPane = GetActivePane();
  return GetTabCount() > 0 && pPane && pPane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Sees clicks on the child windows before they are dispatched, so a click anywhere in a pane
// activates the frame without the pane's help. A left click in a pane of kind 0 is left out. The
// message is never swallowed here.
BOOL CPaneFrame::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      CPaneRecord* pRecord = GetActiveRecord();
      CPageViewWnd* pView = GetPageView();
      const BOOL bLeft = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK;
      if (GetPageLayout() && pRecord && pView && !(bLeft && pRecord->GetMode() == 0)) pView->ActivateFrame(this);
      break;
    }
    default:
      break;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- tabs

void CPaneFrame::SelectTabBar(int i) {
  if (m_pTabBar) m_pTabBar->SetCurSel(i, FALSE);
}

void CPaneFrame::RefreshTabBar() {
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) {
    m_pTabBar->RecalcLayout();
    m_pTabBar->Invalidate(FALSE);
  }
}

void CPaneFrame::SelectTab(int n, BOOL bForce) {
  if (n < 0 || n >= GetTabCount()) return;
  const int nOld = GetActiveIndex();
  // Stored before anything else, because the layout and the captions below work from the active
  // tab.
  SetActiveIndex(n);
  // bForce runs the whole switch again for the tab that is already active. No pane is then hidden
  // or deactivated, since the old and the new index are the same.
  if (n == nOld && !bForce) return;
  RecalcLayout();
  const BOOL bMulti = IsMultiSync();
  for (int i = 0; i < GetTabCount(); i++) {
    CPaneWnd* p = m_arrPanes[i];
    if (!IsWnd(p)) continue;
    if (i == n) {
      p->ShowWindow(m_bMsgShown ? SW_HIDE : SW_SHOW);
      // Panes are initialised when their tab is first chosen. OnCreate makes all the windows but
      // leaves this step out, so a tab that is never opened never pays for it.
      if (p->IsInitialized())
        p->ShowPane(TRUE);
      else
        p->InitPane();
      SetTabText(i, TRUE);
      if (IsActiveFrame()) p->SetFocus();
    } else if (i == nOld) {
      p->ShowPane(FALSE);
      p->ShowWindow(SW_HIDE);
      // In a MultiSync frame the waiting tabs ask for their title with FALSE, otherwise with TRUE
      // like the active one. Going from tab 0 to tab 2 of three, tab 0 is hidden and tab 1 only
      // gets its text renewed.
      SetTabText(i, !bMulti);
    } else {
      SetTabText(i, !bMulti);
    }
  }
  RefreshTabBar();
  CPaneWnd* pOld = n != nOld ? GetPaneAt(nOld) : nullptr;
  if (IsWnd(pOld)) pOld->OnPaneActivate(FALSE);
  if (CPaneWnd* p = GetPaneAt(n); IsWnd(p)) p->OnPaneActivate(TRUE);
  PublishActiveList();
}

void CPaneFrame::NextTab() {
  if (GetTabCount() == 0) return;
  if (!CallHook(GetPaneFrameHooks().fnCanRotate, this)) return;
  // Wraps round: with three tabs, index 2 is followed by 0. An index of -1 also leads to 0, and
  // with a single tab SelectTab finds nothing to do.
  const int nNext = (GetActiveIndex() + 1) % GetTabCount();
  SelectTabBar(nNext);
  SelectTab(nNext, FALSE);
}

// Zero always stops the timer. Any other value starts it only when the frame rotates, with the
// record's seconds turned into milliseconds, so 30 becomes 30000. Setting it again under the same
// ID replaces the running timer, and a frame that does not rotate is left as it is.
void CPaneFrame::RestartRotateTimer(int nValue) {
  if (!m_hWnd) return;
  if (IsRotating() || nValue == 0) {
    const int nSeconds = GetRotateTime();
    if (nValue != 0 && nSeconds > 0)
      SetTimer(ID_TIMER_PANE_ROTATE, UINT(nSeconds) * 1000, NULL);
    else
      KillTimer(ID_TIMER_PANE_ROTATE);
  }
}

namespace {
// The caption of a MultiSync frame: the active symbol's name, else the symbol.
CString MultiSyncCaption(CPaneRecord* pRecord) {
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  CString strSymbol;
  if (!pData || pRecord->GetMode() == PANEKIND_OPTION || !pData->GetActiveSymbol(strSymbol) || strSymbol.IsEmpty())
    return CString();
  CString strName;
  auto& fn = GetDrawHelperHooks().fnLookupName;
  if (fn && fn(2, strSymbol, CString(), strName) && !strName.IsEmpty()) return strName;
  return strSymbol;
}
}  // namespace

// The result tells the caller whether the bar has to be laid out again, so several texts can be
// set for one layout. An item that does not exist counts as changed.
BOOL CPaneFrame::SetItemTextIfChanged(int i, const CString& strTitle) {
  const TabBarItem* pItem = m_pTabBar ? m_pTabBar->GetItem(i) : nullptr;
  if (pItem && pItem->strCaption == strTitle) return FALSE;
  if (m_pTabBar) m_pTabBar->SetItemText(strTitle, i);
  return TRUE;
}

BOOL CPaneFrame::SetCaptionIfChanged(const CString& strCaption) {
  if (m_strCaption == strCaption) return FALSE;
  SetCaption(strCaption);
  return TRUE;
}

BOOL CPaneFrame::SetTabText(int i, BOOL bActive) {
  CPaneWnd* p = GetPaneAt(i);
  if (!p || !m_pTabBar) return FALSE;
  CString strTitle;
  p->GetTabTitle(&strTitle, bActive);
  // Both calls are made before the results are joined. Written directly into the ||, a changed
  // text would keep the caption from being updated.
  const BOOL bText = SetItemTextIfChanged(i, strTitle);
  const BOOL bCaption = SetCaptionIfChanged(IsMultiSync() ? MultiSyncCaption(GetActiveRecord()) : CString());
  return bText || bCaption;
}

// Both lay the bar out again only when a text changed: symbols passed to
// every frame of every page mostly leave the texts as they were.
void CPaneFrame::RefreshTabCaptions(int nValue) {
  // In a MultiSync frame nValue is ignored and only the active tab asks for its title as active;
  // otherwise every tab gets nValue.
  const BOOL bMulti = IsMultiSync();
  BOOL bChanged = SetCaptionIfChanged(bMulti ? MultiSyncCaption(GetActiveRecord()) : CString());
  const int nActive = GetActiveIndex();
  for (int i = 0; i < GetTabCount(); i++) {
    CString strTitle;
    if (CPaneWnd* p = GetPaneAt(i)) p->GetTabTitle(&strTitle, bMulti ? i == nActive : nValue);
    if (SetItemTextIfChanged(i, strTitle)) bChanged = TRUE;
  }
  if (bChanged) RefreshTabBar();
}

// pPane is only tested for null: the texts of all tabs are renewed, not just its own.
void CPaneFrame::UpdateTabs(CPaneWnd* pPane) {
  if (!pPane) return;
  const int nActive = GetActiveIndex();
  BOOL bChanged = FALSE;
  for (int i = 0; i < GetTabCount(); i++)
    if (SetTabText(i, i == nActive)) bChanged = TRUE;
  if (bChanged) RefreshTabBar();
}

// Hands the active tab's symbol to the other tabs. An initialised pane gets it by message; for any
// other tab it is written into the mode data, except where that symbol is locked.
void CPaneFrame::RefreshActiveTab() {
  CPaneRecord* pRecord = GetActiveRecord();
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  if (!pData) return;
  CString strSymbol;
  if (pData->UsesSymbolList() || pRecord->GetMode() == PANEKIND_OPTION) pData->GetActiveSymbol(strSymbol);
  const int nActive = GetActiveIndex();
  for (int i = 0; i < GetTabCount(); i++) {
    if (i == nActive) continue;
    CPaneWnd* p = GetPaneAt(i);
    CPaneRecord* r = GetRecordAt(i);
    if (IsWnd(p) && p->IsInitialized()) {
      // Has to be sent, not posted, as the pointer refers to a local string.
      p->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
    } else if (CModeData* d = r ? r->GetModeData() : nullptr) {
      if (!d->GetLockSymbol()) d->SetActiveSymbol(strSymbol, 0, 0);
    }
  }
  for (int i = 0; i < GetTabCount(); i++) SetTabText(i, i == nActive);
  RefreshTabBar();
}

void CPaneFrame::SyncListToTabs() {
  CPaneRecord* pRecord = GetActiveRecord();
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  const CListID* pList = pData ? pData->GetSymbolList(0) : nullptr;
  if (!pList) return;
  const CListID list = *pList;  // the active tab may change it while the others take it
  const int nActive = GetActiveIndex();
  for (int i = 0; i < GetTabCount(); i++) {
    if (i == nActive) continue;
    CPaneRecord* r = GetRecordAt(i);
    if (!r) continue;
    CPaneWnd* p = GetPaneAt(i);
    if (IsWnd(p) && p->IsInitialized()) {
      // The panes get the address of the local copy, which is valid only while the message is
      // being sent.
      p->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&list), 0);
    } else if (CModeData* d = r->GetModeData(); d && d->UsesSymbolList()) {
      d->SetSymbolList(list);
    }
  }
  for (int i = 0; i < GetTabCount(); i++) SetTabText(i, i == nActive);
  RefreshTabBar();
  // In a MultiSync frame the list may bring another active symbol with it, so that symbol is read
  // afterwards and passed on through the page view.
  CString strSymbol;
  if (IsMultiSync() && pData->GetActiveSymbol(strSymbol))
    if (CPageViewWnd* pView = GetPageView())
      pView->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
}

// With bAll every tab is addressed, the sender included; otherwise the sender is skipped and the
// sync ID has to match. The active pane takes the symbol by message, while the waiting tabs take
// it only in a MultiSync frame and then only into their data.
void CPaneFrame::SendSymbolToTabs(LPCSTR lpszSymbol, BOOL bAll, CPaneWnd* pSender, int nSyncID) {
  // The copy turns null into an empty string and keeps the text stable while the panes react to
  // it.
  const CString strSymbol = lpszSymbol ? lpszSymbol : "";
  const BOOL bMulti = IsMultiSync();
  const int nActive = GetActiveIndex();
  for (int i = 0; i < GetTabCount(); i++) {
    CPaneWnd* p = GetPaneAt(i);
    CPaneRecord* r = GetRecordAt(i);
    if (!r || (!bAll && p == pSender)) continue;
    if (!bAll && r->GetSyncID() != nSyncID) continue;
    if (i == nActive) {
      if (IsWnd(p) && (!bMulti || p->IsInitialized()))
        p->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
    } else if (bMulti) {
      if (CModeData* d = r->GetModeData()) d->SetActiveSymbol(strSymbol, 0, 0);
    }
  }
  RefreshTabCaptions(1);
}

void CPaneFrame::PublishActiveList() {
  CPaneRecord* pRecord = GetActiveRecord();
  if (!pRecord) return;
  CModeData* pData = pRecord->GetModeData();
  const CListID* pList = pData ? pData->GetSymbolList(0) : nullptr;
  if (pList) CallHook(GetPaneFrameHooks().fnSelectList, const_cast<CListID*>(pList));
  if (CPageViewWnd* pView = GetPageView()) {
    // Kept in a local so the pointer given to the bars stays valid during the call. A pane without
    // a list passes null, not an empty text.
    const CString strList = pList ? pList->ToString() : CString();
    pView->NotifyMainFrameBars(pRecord->GetMode(), pList ? static_cast<LPCSTR>(strList) : nullptr);
  }
}

// The notification is a 16-bit kind, low byte first, followed by a zero-terminated name. The bytes
// 3, 0, 'A', 'B', 0 mean kind 3 for the list "AB" and give change code 3.
BOOL CPaneFrame::HandleListNotify(const void* pNotification) {
  if (!pNotification) return FALSE;
  const auto* pBytes = static_cast<const BYTE*>(pNotification);
  const WORD nKind = static_cast<WORD>(pBytes[0] | (pBytes[1] << 8));
  const CString strName(reinterpret_cast<LPCSTR>(pBytes + 2));
  const int nCode = nKind == 1 ? 2 : nKind == 3 ? 3 : nKind == 6 ? 6 : 0;
  BOOL bResult = FALSE;
  for (int i = 0; i < GetTabCount(); i++) {
    CPaneRecord* r = GetRecordAt(i);
    CModeData* d = r ? r->GetModeData() : nullptr;
    const CListID* pList = d ? d->GetSymbolList(0) : nullptr;
    if (!pList) break;
    if (pList->GetType() != 6) continue;
    CString strText = pList->ToString();
    // Only the part after the first comma is compared, so "X,AB" matches the name "AB". A text
    // without a comma is compared whole, and case counts.
    const int nComma = strText.Find(',');
    if (nComma >= 0) strText = strText.Mid(nComma + 1);
    if (strText == strName) {
      d->SetListChangeCode(nCode);
      bResult = TRUE;
    }
  }
  return bResult;
}

// Each pane is told, but what it answers is not looked at: the result is always TRUE.
BOOL CPaneFrame::PrepareClose() {
  for (CPaneWnd* p : m_arrPanes)
    if (IsWnd(p)) p->PrepareClose();
  return TRUE;
}

void CPaneFrame::ShowContents(BOOL bHide) {
  if (CPaneWnd* p = GetActivePane(); IsWnd(p)) p->ShowWindow(bHide ? SW_HIDE : SW_SHOW);
  // Hiding always takes the tab bar along. Showing brings it back only where the frame has one to
  // show.
  if (bHide || IsTabBarShown()) ShowTabBar(!bHide);
}

void CPaneFrame::SetMessageState(int nState) {
  // Set before the layout, which reads the flag to decide whether the pane and the tab bar may be
  // visible.
  m_bMsgShown = nState != 0;
  ShowContents(m_bMsgShown);
  RecalcLayout();
}

void CPaneFrame::ApplyColorScheme() {
  if (m_pTabBar) m_pTabBar->SetColorScheme(SchemeOf(this));
  if (m_hWnd) Invalidate(FALSE);
}

void CPaneFrame::UpdateChildFrameState() {
  CPageViewWnd* pView = GetPageView();
  CallHook(GetPaneFrameHooks().fnChildFrameState, this, pView ? pView->GetSplitState() : 0);
}

// ---- kind switch

BOOL CPaneFrame::SetActiveMode(int nKind) {
  CPaneRecord* pRecord = GetActiveRecord();
  CPaneFrameRecord* pFrameRecord = GetFrameRecord();
  if (!pRecord || !pFrameRecord) return FALSE;
  // The current kind counts as success, with no new window and no change to the data.
  if (pRecord->GetMode() == nKind) return TRUE;
  pFrameRecord->m_nShowModeTB = nKind != 0;
  CPageViewWnd* pView = GetPageView();
  CToolMgr* pMgr = pView ? pView->GetToolMgr() : nullptr;
  if (!pMgr) return FALSE;

  g_ZephLog(64).Write("CPaneFrame::SetActiveMode - %d", nKind);
  // A record can hold data for several kinds. Data that is already initialised is used as it
  // stands, so returning to an earlier kind finds its settings again.
  CModeData* pNew = pRecord->GetModeDataOfKind(nKind);
  if (!pNew) {
    g_ZephLog(64).Write("CPaneFrame::SetActiveMode - pModeDataNew == NULL");
    pNew = pRecord->AddModeDataOfKind(nKind);
    if (pNew) {
      pNew->ResetDefaults();
      pNew->SetInit(1);
    }
  } else if (!pNew->IsInit()) {
    CPaneRecord* pDefault = CallHook(GetPaneFrameHooks().fnDefaultRecord);
    CModeData* pDef = pDefault ? pDefault->GetModeDataOfKind(nKind) : nullptr;
    if (pDef && pDef->IsInit()) {
      pNew->CopyFrom(*pDef);
      pNew->ApplyDefaultFonts();
    }
    pNew->ResetDefaults();
    pNew->SetInit(1);
  }

  const int nActive = GetActiveIndex();
  CPaneWnd* pOld = GetPaneAt(nActive);
  CPaneWnd* pPane = CreatePaneWnd(nKind);
  if (!pPane) return FALSE;
  // A failure here leaves the old pane in its slot and the record's mode unchanged, because both
  // are replaced only further down.
  if (!pPane->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nKind + 100)) return FALSE;
  m_arrPanes[nActive] = pPane;
  pPane->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The tool is cancelled and detached while its host window still exists; the old pane is
  // destroyed only after the new one has been laid out.
  if (IsWnd(pOld)) {
    CWnd* pHost = pOld->GetToolHostWnd();
    if (IsWnd(pHost)) {
      pMgr->CancelActiveTool(pHost);
      pMgr->AttachToolToWnd(pHost, FALSE);
    }
  }
  RecalcLayout();
  if (IsWnd(pOld)) pOld->DestroyWindow();

  // Read before SetMode, which switches the record to the other kind's data. The symbol and, where
  // the new kind accepts its type, the list are then carried from the old data to the new.
  CModeData* s0 = pRecord->GetModeData();
  pRecord->SetMode(nKind);
  CModeData* s1 = pRecord->GetModeData();
  if (s0 && s1) {
    CString strSymbol;
    if (s0->GetSyncSymbol(strSymbol) && !strSymbol.IsEmpty()) s1->SetActiveSymbol(strSymbol, 0, 0);
    const CListID* l0 = s0->GetSymbolList(0);
    if (l0 && s1->GetSymbolList(0) && s1->AcceptsListType(l0->GetType())) s1->SetSymbolList(*l0);
  }

  // Comes after the data is complete, so the pane starts with the symbol and list carried over.
  pPane->InitPane();
  SetTabText(nActive, TRUE);
  RefreshTabBar();
  pPane->SetFocus();
  CallHook(GetPaneFrameHooks().fnTradeBar, this, FALSE);
  if (CWnd* pHost = pPane->GetToolHostWnd(); IsWnd(pHost)) pMgr->AttachToolToWnd(pHost, TRUE);
  pMgr->SetActiveTool(0);
  if (CWnd* pMain = CallHook(GetPaneHooks().fnMainFrame, this)) pMain->SendMessage(WM_PANE_TOOL_SELECTED, 0, 1);
  return TRUE;
}

// Takes kinds 1 to 16 only, so 0 and 17 are refused; an empty pane is made by ResetToEmptyPane.
// The lock of the page set is tested here and not in SetActiveMode, so direct callers of that one
// have to test it themselves.
void CPaneFrame::SetActiveModeCmd(int nKind, int b) {
  if (nKind < 1 || nKind > 16 || !GetDocument() || PaneCtx::IsLocked(GetPageSet())) return;
  if (!SetActiveMode(nKind)) return;
  PublishActiveList();
  SetModified(2, 1, 0);
}

void CPaneFrame::ResetToEmptyPane() {
  const int nActive = GetActiveIndex();
  CPaneRecord* pRecord = GetActiveRecord();
  CPaneWnd* pOld = GetPaneAt(nActive);
  if (!pRecord) return;
  CPageViewWnd* pView = GetPageView();
  CToolMgr* pMgr = pView ? pView->GetToolMgr() : nullptr;
  CPaneWnd* pPane = CreatePaneWnd(0);
  // Made before anything is changed, so on failure the old pane stays.
  if (!pPane || !pPane->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 100)) return;
  // Done while the old host window is still there, as the pane is destroyed further down.
  if (IsWnd(pOld) && IsWnd(pOld->GetToolHostWnd()) && pMgr && pMgr->GetActiveToolID() == 13) {
    pMgr->SetActiveTool(0);
    CallHook(GetPaneFrameHooks().fnTradeBar, this, FALSE);
  }
  m_arrPanes[nActive] = pPane;
  pPane->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RecalcLayout();
  if (IsWnd(pOld)) pOld->DestroyWindow();
  pRecord->SetMode(0);
  pPane->InitPane();
  pPane->SetFocus();
  CallHook(GetPaneFrameHooks().fnTradeBar, this, FALSE);
  if (CWnd* pHost = pPane->GetToolHostWnd(); IsWnd(pHost) && pMgr) pMgr->AttachToolToWnd(pHost, TRUE);
}

// ---- titles and record arrays

BOOL CPaneFrame::IsTitleUsed(const CString& strTitle, BOOL bMessage) const {
  // Looks through this frame's tabs only, and upper and lower case count as different.
  for (CPaneRecord* r : m_arrRecords)
    if (r && r->GetPaneName() == strTitle) {
      if (bMessage) CallHook(GetPaneFrameHooks().fnAsk, const_cast<CPaneFrame*>(this), 59325u, 0u, UINT(MB_OK));
      return TRUE;
    }
  return FALSE;
}

// An empty result means the title is free as it is. If "List" is taken, "List(1)" is tried, then
// "List(2)", until one is free.
void CPaneFrame::MakeUniqueTitle(const CString& strTitle, CString& strOut) const {
  strOut.Empty();
  if (!IsTitleUsed(strTitle, FALSE)) return;
  for (int n = 1;; n++) {
    CString strTry;
    strTry.Format("%s(%d)", static_cast<LPCSTR>(strTitle), n);
    if (!IsTitleUsed(strTry, FALSE)) {
      strOut = strTry;
      return;
    }
  }
}

void CPaneFrame::MakeRecordTitleUnique(CPaneRecord* pRecord) const {
  if (!pRecord || pRecord->GetPaneName().IsEmpty()) return;
  CString strUnique;
  MakeUniqueTitle(pRecord->GetPaneName(), strUnique);
  if (!strUnique.IsEmpty()) pRecord->SetPaneName(strUnique);
}

BOOL CPaneFrame::InsertRecords(int a, CPaneRecordArray* pRecords) {
  if (!pRecords) return FALSE;
  // The array already contains the new records, starting right after index a. With three tabs,
  // five records and a = 0, two panes go in at 1 and 2 and the old ones move up. The count is
  // taken once, because GetTabCount grows inside the loop.
  const int nNew = static_cast<int>(pRecords->GetSize()) - GetTabCount();
  for (int k = 0; k < nNew; k++) {
    const int nPos = a + 1 + k;
    CPaneRecord* pRecord = pRecords->GetAt(nPos);
    // Has to come before the record joins m_arrRecords, or the search would find the record's own
    // title and rename it.
    MakeRecordTitleUnique(pRecord);
    CPaneWnd* pPane = pRecord ? CreatePaneWnd(pRecord->GetMode()) : nullptr;
    if (!pPane) {
      ClearTabs();
      return FALSE;
    }
    m_arrRecords.insert(m_arrRecords.begin() + nPos, pRecord);
    m_arrPanes.insert(m_arrPanes.begin() + nPos, pPane);
    if (!pPane->Create(NULL, "", WS_CHILD, CRect(0, 0, 0, 0), this, pRecord->GetMode() + 100)) {
      // A window that failed has deleted its pane, so the slot is cleared to keep ClearTabs from
      // freeing it twice.
      m_arrPanes[nPos] = nullptr;
      ClearTabs();
      return FALSE;
    }
    CString strTitle;
    pPane->GetTabTitle(&strTitle, FALSE);
    m_pTabBar->InsertItem(nPos, strTitle);
  }
  SelectTabBar(a + 1);
  RefreshTabBar();
  ShowTabBar(IsTabBarShown());
  RecalcLayout();
  // Shows and initialises the first of the new tabs; the others wait until they are chosen.
  SelectTab(a + 1, FALSE);
  return TRUE;
}

BOOL CPaneFrame::ReplaceRecords(int a, CPaneRecordArray* pRecords) {
  if (!pRecords) return FALSE;
  const int nCount = static_cast<int>(pRecords->GetSize());
  // The replaced panes are collected here and destroyed at the very end, when the new ones are in
  // place.
  std::vector<CPaneWnd*> aside;
  for (int i = 0; i < nCount; i++) {
    CPaneRecord* pRecord = pRecords->GetAt(i);
    CPaneWnd* pPane = pRecord ? CreatePaneWnd(pRecord->GetMode()) : nullptr;
    if (!pPane || !pPane->Create(NULL, "", WS_CHILD, CRect(0, 0, 0, 0), this, pRecord->GetMode() + 100)) {
      // Puts the panes set aside back into the array, so that ClearTabs frees them with the rest.
      for (CPaneWnd* p : aside) m_arrPanes.push_back(p);
      ClearTabs();
      return FALSE;
    }
    if (i < GetTabCount()) {
      aside.push_back(m_arrPanes[i]);
      m_arrPanes[i] = pPane;
      m_arrRecords[i] = pRecord;
    } else {
      m_arrPanes.push_back(pPane);
      m_arrRecords.push_back(pRecord);
      m_pTabBar->InsertItem(i, "");
    }
  }
  while (GetTabCount() > nCount) {
    aside.push_back(m_arrPanes.back());
    m_arrPanes.pop_back();
    m_arrRecords.pop_back();
    // After the pop the count equals the index of the item just dropped: going from three tabs to
    // two, item 2 is deleted.
    m_pTabBar->DeleteItem(GetTabCount());
  }
  // Also fills in the texts of the items that were inserted empty above.
  for (int i = 0; i < nCount; i++) SetTabText(i, i == a);
  if (CPaneWnd* p = GetPaneAt(a)) {
    p->ShowWindow(SW_SHOW);
    p->InitPane();
  }
  if (IsTabBarShown()) SelectTabBar(a);
  ShowTabBar(IsTabBarShown());
  RecalcLayout();
  for (CPaneWnd* p : aside)
    if (IsWnd(p)) p->DestroyWindow();
  return TRUE;
}

BOOL CPaneFrame::ReplaceRecordAt(int i, CPaneRecordArray* pRecords) {
  if (!pRecords || i < 0 || i >= GetTabCount() || i >= pRecords->GetSize()) return FALSE;
  CPaneRecord* pRecord = pRecords->GetAt(i);
  CPaneWnd* pPane = pRecord ? CreatePaneWnd(pRecord->GetMode()) : nullptr;
  if (!pPane || !pPane->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, pRecord->GetMode() + 100)) {
    // A failure drops all tabs, not only this one, so after FALSE from here the frame is empty.
    ClearTabs();
    return FALSE;
  }
  CPaneWnd* pOld = m_arrPanes[i];
  m_arrPanes[i] = pPane;
  m_arrRecords[i] = pRecord;
  MakeRecordTitleUnique(pRecord);
  pPane->InitPane();
  SetTabText(i, TRUE);
  RecalcLayout();
  if (IsWnd(pOld)) pOld->DestroyWindow();
  return TRUE;
}

// order[i] is the old index of the tab that moves to place i: tabs A, B, C with the order 2, 0, 1
// become C, A, B. The result is built in copies, so a bad order leaves the frame untouched.
BOOL CPaneFrame::ReorderTabs(const CUIntArray& order) {
  const int n = GetTabCount();
  if (order.GetSize() != n) return FALSE;
  std::vector<CPaneWnd*> panes(n);
  std::vector<CPaneRecord*> records(n);
  std::vector<bool> seen(n, false);
  for (int i = 0; i < n; i++) {
    const UINT b = order[i];
    if (b >= UINT(n) || seen[b]) return FALSE;  // not a permutation: nothing moves
    seen[b] = true;
    panes[i] = m_arrPanes[b];
    records[i] = m_arrRecords[b];
  }
  m_arrPanes = panes;
  m_arrRecords = records;
  // The frame record's own array is put in the same order, so an index means the same tab there as
  // in the window.
  if (CPaneFrameRecord* pFrameRecord = GetFrameRecord())
    if (CPaneRecordArray* pTabs = pFrameRecord->GetTabs())
      for (int i = 0; i < n && i < pTabs->GetSize(); i++) pTabs->SetAt(i, records[i]);
  SelectTabBar(GetActiveIndex());
  return TRUE;
}
