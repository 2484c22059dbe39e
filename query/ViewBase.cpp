/*
 * Gives form views a common frame: flicker-free painting, an optional footer bar at the bottom,
 * layout helpers, check-all clicks on a grid header and a way to their owner. A tab container,
 * itself such a view, creates child views as tabs, restores them from saved properties and passes
 * connection changes on to them. A tab change cancels the running request, tells the old child it
 * is left and sends the new one WM_INITIALUPDATE. Views reach their owner through the container,
 * so they work the same inside a tab or directly in an owner window.
 */
#include "ViewBase.h"

#include <algorithm>

#include <afxfile.h>

#include "DealMgr.h"
#include "XTPColorManager.h"
#include "XTPDrawHelpers.h"
#include "XTPPropExchange.h"
#include "ZephLog.h"
#include "ZephtButtonTheme.h"
#include "ZephtReportCtrl.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
// Set from outside through SetViewMainFrameFinder; while it is null no main frame is found and
// SwitchOwnerTab cannot open another page.
MainFrameFinder g_findMainFrame = nullptr;

// Pending 1474 kinds: a view's kind 5 is the page kind 11.
int WantedKind(int nKind, int nCurrent) {
  // Kind 0 stays 0 and 5 becomes 11; any other kind answers the current page, so the caller only
  // changes the tab there.
  if (nKind == 0) return 0;
  if (nKind == 5) return 11;
  return nCurrent;
}
}  // namespace

void ApplyTradeTabTheme(CXTPTabControl& tabs) {
  CXTPTabPaintManager* paint = tabs.GetPaintManager();
  paint->SetAppearance(xtpTabAppearanceStateButtons);
  paint->SetLayout(xtpTabLayoutAutoSize);
  paint->SetColor(xtpTabColorCustom);
  CXTPTabColorSet* colors = paint->GetColorSet();
  colors->m_clrButtonNormal = CZephtButtonTheme::clrBack2;
  colors->m_clrButtonPressed = CZephtButtonTheme::clrBackPushed2;
  colors->m_clrButtonHighlighted = CZephtButtonTheme::clrBackHilite2;
  colors->m_clrButtonSelected = CZephtButtonTheme::clrChecked2;
  paint->SetPosition(xtpTabPositionTop);
  paint->DisableLunaColors(FALSE);
}

void SetViewMainFrameFinder(MainFrameFinder pFinder) { g_findMainFrame = pFinder; }

CWnd* FindViewMainFrame(CWnd* pWnd) { return g_findMainFrame ? g_findMainFrame(pWnd) : nullptr; }

IMPLEMENT_DYNCREATE(CViewBase, CFormView)

BEGIN_MESSAGE_MAP(CViewBase, CFormView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CViewBase::CViewBase(UINT nIDTemplate) : CFormView(nIDTemplate) {}

CViewBase::~CViewBase() = default;

void CViewBase::PostNcDestroy() {
  // The base version deletes the view object. With the flag off the object outlives its window and
  // whoever holds it has to free it.
  if (m_bDeleteOnDestroy) CFormView::PostNcDestroy();
}

BOOL CViewBase::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~WS_VISIBLE;
  cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  return CFormView::PreCreateWindow(cs);
}

int CViewBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFormView::OnCreate(lpCreateStruct) == -1) return -1;
  // The footer number must be set before the window is created to take effect here; otherwise
  // OnInitialUpdate makes up for it.
  if (m_nFooter != 0) LoadBottomBar(m_nFooter);
  return 0;
}

// Makes the footer bar when there is a height for it and loads the footer's address, or its HTML
// when it has no address. The answer is 1 in every case: a footer that cannot be shown is logged
// at most and does not stop the view.
int CViewBase::LoadBottomBar(UINT nFooter) {
  CString url, html;
  if (DealMgr()->GetFooter(CDealMgr::GetActServiceTSID(), nFooter, url, html) && (!url.IsEmpty() || !html.IsEmpty()))
    m_nBottomBarHeight = DealMgr()->GetFooterHeight(nFooter);
  if (m_nBottomBarHeight <= 0) return 1;
  if (!m_wndBottomBar.GetSafeHwnd() &&
      !m_wndBottomBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, m_nBottomBarHeight), this,
                             IDC_VIEW_BOTTOMBAR)) {
    Log()(16).Write("CViewBase::LoadBottomBar - footer %u has no window", nFooter);
    return 1;
  }
  if (!url.IsEmpty())
    m_wndBottomBar.Navigate(url);
  else
    m_wndBottomBar.SetHTML(html);
  return 1;
}

// In a tab container this runs again at each activation of the tab, not just once, so overrides
// must bear being repeated. The bar is made here if OnCreate had no footer for it, and the view
// then hears the present connection state as if it had just changed.
void CViewBase::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_bInitialUpdate = 1;
  if (m_nFooter != 0 && !m_wndBottomBar.GetSafeHwnd()) LoadBottomBar(m_nFooter);
  CRect rc;
  GetClientRect(&rc);
  if (m_wndBottomBar.GetSafeHwnd() && !rc.IsRectEmpty())
    m_wndBottomBar.MoveWindow(0, rc.bottom - m_nBottomBarHeight, rc.Width(), m_nBottomBarHeight);
  const CString tsid = CDealMgr::GetActServiceTSID();
  const int state = DealMgr()->TradeConnState(tsid);
  // States 2 and 3 both count as connected.
  OnTradeConnChanged(tsid, state == 2 || state == 3);
}

void CViewBase::OnSize(UINT nType, int cx, int cy) {
  // The form never scrolls: its controls are laid out to the client area.
  SetScrollSizes(MM_TEXT, CSize(0, 0));
  CFormView::OnSize(nType, cx, cy);
  // WM_SIZE can come before the bar exists. Only its top and width follow the client area; its
  // left edge stays.
  if (m_wndBottomBar.GetSafeHwnd()) {
    CRect bar;
    m_wndBottomBar.GetWindowRect(&bar);
    ScreenToClient(&bar);
    m_wndBottomBar.MoveWindow(bar.left, cy - m_nBottomBarHeight, cx, m_nBottomBarHeight);
  }
}

// Reports the background as erased, because the painting fills the area itself; erasing first
// would flicker.
BOOL CViewBase::OnEraseBkgnd(CDC*) { return TRUE; }

// The click still reaches the view but does not activate it. The base handler, which would make
// this the frame's active view, is not called; the tab container does that in OnTabActivated.
int CViewBase::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

LRESULT CViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_PAINT is answered before the message maps see it, so an ON_WM_PAINT entry in a derived
  // class would not run.
  if (message == WM_PAINT) return OnPaintView();
  return CFormView::WindowProc(message, wParam, lParam);
}

LRESULT CViewBase::PaintBuffered(BOOL bGradient, COLORREF clrTop, COLORREF clrBottom) {
  CRect rc;
  GetClientRect(&rc);
  SubtractBottomBar(&rc);
  // Made even when there is nothing to fill: it validates the update region, and without that
  // WM_PAINT would come again and again.
  CPaintDC dc(this);
  if (!rc.IsRectEmpty()) {
    // The buffer copies its picture to the window when it goes out of scope, so it has to end
    // before the paint DC does.
    CXTPBufferDC buffer(&dc, rc);
    if (bGradient)
      CXTPDrawHelpers::GradientFill(&buffer, &rc, clrTop, clrBottom, FALSE);
    else
      buffer.FillSolidRect(&rc, XTPColorManager()->GetColor(5));
  }
  return 0;
}

LRESULT CViewBase::OnPaintView() { return PaintBuffered(FALSE, 0, 0); }

void CViewBase::SubtractBottomBar(RECT* pRect) const {
  if (!pRect || ::IsRectEmpty(pRect) || !m_wndBottomBar.GetSafeHwnd()) return;
  CRect bar;
  m_wndBottomBar.GetWindowRect(&bar);
  // The rectangle never turns upside down: a bar of 30 in an area from 0 to 10 leaves 0 to 0.
  pRect->bottom = std::max(pRect->top, pRect->bottom - bar.Height());
}

// The height of the bar's window as it stands, 0 without one; the layout methods use the wanted
// height m_nBottomBarHeight instead.
int CViewBase::GetBottomBarHeight() const {
  if (!m_wndBottomBar.GetSafeHwnd()) return 0;
  CRect bar;
  m_wndBottomBar.GetWindowRect(&bar);
  return bar.Height();
}

// Shares out the area from the outside in: the part above the main control, the bar at the bottom,
// up to three list rows above the bar, and the main control in what is left. With an area from 0
// to 500, the main control at 60, a bar of 30 and a list of 72, the main control ends up from 60
// to 398. The area comes back empty if there was a main control, else as the space left over.
void CViewBase::LayoutControl(RECT* pArea, CWnd* pMain, CListCtrl* pList, int nListMinWidth, CWnd* pBar) {
  if (!pArea || ::IsRectEmpty(pArea)) return;
  CRect below(*pArea);
  if (pMain && pMain->GetSafeHwnd()) {
    CRect main;
    pMain->GetWindowRect(&main);
    ScreenToClient(&main);
    // The main control's present top divides the area; it is clamped so that a control outside the
    // area cannot give an inverted rectangle.
    CRect above(pArea->left, pArea->top, pArea->right, std::clamp(main.top, pArea->top, pArea->bottom));
    LayoutTopArea(&above);
    below.top = above.bottom;
  }
  LayoutBottomBar(&below, pBar);
  LayoutListAtBottom(&below, pList, nListMinWidth, 3);
  LayoutFill(&below, pMain);
  *pArea = below;
}

// Puts the bar at the bottom and cuts it off the area. The height is the view's
// m_nBottomBarHeight, whatever size the given window has; in a lower area the bar gets all there
// is.
RECT CViewBase::LayoutBottomBar(RECT* pArea, CWnd* pBar) {
  if (!pArea) return RECT{};
  if (!pBar || !pBar->GetSafeHwnd()) return *pArea;
  const int top = std::max(pArea->top, static_cast<LONG>(pArea->bottom - m_nBottomBarHeight));
  pBar->MoveWindow(pArea->left, top, pArea->right - pArea->left, pArea->bottom - top);
  pArea->bottom = top;
  if (::IsRectEmpty(pArea)) ::SetRectEmpty(pArea);
  return *pArea;
}

// Shows at most nRows rows of the list at the bottom of the area and cuts them off it; an empty
// list is hidden and takes no space. Rows of 16 pixels count as 17, so five items with nRows 3 and
// a header of 20 take 17 * 3 + 20 + 1 = 72 pixels.
RECT CViewBase::LayoutListAtBottom(RECT* pArea, CListCtrl* pList, int nMinWidth, int nRows) {
  if (!pArea) return RECT{};
  if (!pList || !pList->GetSafeHwnd()) return *pArea;
  const int count = pList->GetItemCount();
  const int shown = std::min(count, nRows);
  if (shown <= 0) {
    pList->ShowWindow(SW_HIDE);
    return *pArea;
  }
  CRect item;
  // Item 0 exists here, since an empty list has already returned.
  pList->GetItemRect(0, &item, LVIR_BOUNDS);
  const int rowHeight = item.Height() + 1;
  int header = 0;
  if (CHeaderCtrl* h = pList->GetHeaderCtrl()) {
    CRect hr;
    if (h->GetItemRect(0, &hr)) header = hr.Height();
  }
  const int width = pArea->right - pArea->left;
  const bool fits = count <= nRows;
  // More items than rows bring a vertical scroll bar, which narrows the room for the columns. If
  // the width then falls short, a horizontal bar appears and its height is added so that it does
  // not cover the last row.
  const int needed = fits ? nMinWidth : nMinWidth + ::GetSystemMetrics(SM_CXVSCROLL);
  const int allowance = width < needed ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
  const int top = std::max(static_cast<int>(pArea->top),
                           static_cast<int>(pArea->bottom) - (rowHeight * shown + header + allowance + 1));
  pList->ShowWindow(SW_SHOW);
  pList->MoveWindow(pArea->left, top, width, pArea->bottom - top);
  pArea->bottom = top;
  return *pArea;
}

// Stretches the control over the area's width and down to its bottom but leaves its top where it
// is. The area is then emptied to mark it as used up.
RECT CViewBase::LayoutFill(RECT* pArea, CWnd* pControl) {
  if (!pArea) return RECT{};
  if (!pControl || !pControl->GetSafeHwnd()) return *pArea;
  CRect rc;
  pControl->GetWindowRect(&rc);
  ScreenToClient(&rc);
  pControl->MoveWindow(pArea->left, rc.top, pArea->right - pArea->left, std::max(0, static_cast<int>(pArea->bottom - rc.top)));
  ::SetRectEmpty(pArea);
  return *pArea;
}

namespace {
// The column under a header click of the report grid; null elsewhere.
CXTPReportColumn* ClickedHeaderColumn(XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem) return nullptr;
  // Only windows with a lasting MFC object are found this way; a temporary wrapper would not have
  // the grid's class and the cast would fail.
  auto* grid = dynamic_cast<CZephtReportCtrl*>(CWnd::FromHandlePermanent(pItem->hdr.hwndFrom));
  CXTPReportHeader* header = grid ? grid->GetReportHeader() : nullptr;
  if (!header || !header->IsKindOf(RUNTIME_CLASS(CCustomReportHeader))) return nullptr;
  return header->HitTest(pItem->pt);
}
}  // namespace

void CViewBase::ToggleCheckColumn(XTP_NM_REPORTRECORDITEM* pItem) {
  CXTPReportColumn* column = ClickedHeaderColumn(pItem);
  const int check = GetCheckColumn();
  if (!column || check < 0 || column->GetItemIndex() != check) return;
  // The flag turns with each click and does not look at the rows, so checks set one by one do not
  // change what the next click does. ToggleCheckAll shares the flag: a view should use one of the
  // two for a click, or it turns twice.
  m_bCheckAll = !m_bCheckAll;
  if (auto* grid = dynamic_cast<CZephtReportCtrl*>(CWnd::FromHandlePermanent(pItem->hdr.hwndFrom)))
    grid->CheckColumnItems(m_bCheckAll, check);
}

// The same click test as ToggleCheckColumn, but the view's own handlers do the checking instead of
// the grid.
void CViewBase::ToggleCheckAll(XTP_NM_REPORTRECORDITEM* pItem) {
  CXTPReportColumn* column = ClickedHeaderColumn(pItem);
  const int check = GetCheckColumn();
  if (!column || check < 0 || column->GetItemIndex() != check) return;
  m_bCheckAll = !m_bCheckAll;
  if (m_bCheckAll)
    OnCheckAll();
  else
    OnUncheckAll();
}

IViewOwner* CViewBase::GetViewOwner() const {
  // A view without a set owner takes its parent window. Containers ask their own owner in turn, so
  // nested ones lead to the outermost owner.
  CWnd* owner = m_pOwner ? m_pOwner : GetParent();
  // A view in a tab container is owned through the container.
  if (auto* container = dynamic_cast<CViewTabContainer*>(owner)) return container->GetViewOwner();
  return dynamic_cast<IViewOwner*>(owner);
}

HWND CViewBase::GetActiveTabWindow() const {
  CWnd* owner = m_pOwner ? m_pOwner : GetParent();
  if (auto* container = dynamic_cast<CViewTabContainer*>(owner)) {
    // Active only while the container itself is the owner's shown view.
    IViewOwner* top = container->GetViewOwner();
    if (!top || top->GetActiveTabWindow() != container->GetSafeHwnd()) return NULL;
    CViewBase* child = container->GetActiveChild();
    // The container's active child stands for the container, so a view can compare the answer with
    // its own window at any depth.
    return child ? child->GetSafeHwnd() : NULL;
  }
  IViewOwner* o = dynamic_cast<IViewOwner*>(owner);
  return o ? o->GetActiveTabWindow() : NULL;
}

void CViewBase::SwitchOwnerTab(int nKind, int nTab, int nValue) {
  IViewOwner* owner = GetViewOwner();
  if (!owner) return;
  // Handed over before the page is compared, so the owner has the value even when neither page nor
  // tab changes.
  owner->SetOwnerValue(nValue);
  const int current = owner->GetOwnerPageKind();
  const int wanted = WantedKind(nKind, current);
  // Kind 5 with the owner on page 11 only selects the tab; from page 3 it posts 511 with the tab
  // to the main frame, which acts after this call has returned.
  if (wanted == current) {
    if (owner->GetOwnerCurSel() != nTab) owner->SelectOwnerTab(nTab);
    return;
  }
  if (CWnd* frame = FindViewMainFrame(const_cast<CViewBase*>(this)))
    frame->PostMessage(WM_VIEW_OPEN_TRADE_DOC, 500 + wanted, nTab);
}

// ---- the tab container

IMPLEMENT_DYNCREATE(CViewTabContainer, CViewBase)

BEGIN_MESSAGE_MAP(CViewTabContainer, CViewBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CViewTabContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                     IDC_VIEW_TABS)) {
    Log()(8).Write("CViewTabContainer::OnCreate - the tab control is not made");
    return -1;
  }
  m_tabs.SetClientArea(TRUE);
  ApplyTradeTabTheme(m_tabs);
  return 0;
}

void CViewTabContainer::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  if (m_tabs.GetSafeHwnd()) m_tabs.MoveWindow(0, 0, cx, cy);
}

CViewBase* CViewTabContainer::CreateChildView(CRuntimeClass* pClass, LPCSTR lpszCaption, int nIcon, int nViewID,
                                              UINT nFooter, BOOL bHideTitle) {
  // Only a view class is made: the saved data names the class.
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CViewBase)) || !m_tabs.GetSafeHwnd()) return nullptr;
  CObject* object = pClass->CreateObject();
  auto* view = dynamic_cast<CViewBase*>(object);
  if (!view) {
    delete object;
    return nullptr;
  }
  // These must be set before Create, because the child's OnCreate already reads the footer number.
  view->m_pOwner = this;
  view->m_nFooter = nFooter;
  view->m_bTitle = !bHideTitle;
  CCreateContext context;
  context.m_pNewViewClass = pClass;
  context.m_pCurrentDoc = GetDocument();
  context.m_pNewDocTemplate = GetDocument() ? GetDocument()->GetDocTemplate() : nullptr;
  // A failed Create has deleted the view.
  if (!view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &m_tabs, 0xE900 + m_tabs.GetItemCount(), &context)) {
    Log()(8).Write("CViewTabContainer::CreateChildView - the %s window is not made", pClass->m_lpszClassName);
    return nullptr;
  }
  view->SetViewID(nViewID);
  m_tabs.InsertItem(m_tabs.GetItemCount(), lpszCaption ? lpszCaption : "", view->GetSafeHwnd(), nIcon);
  return view;
}

void CViewTabContainer::DoPropExchange(CXTPPropExchangeXMLNode* pNode) {
  if (!pNode) return;
  // Without a selection the index is negative and would become a huge number as a DWORD.
  DWORD init = static_cast<DWORD>(std::max(0, m_tabs.GetCurSel()));
  if (pNode->IsStoring()) {
    PX_DWord(pNode, "InitView", init, 0);
    return;
  }
  PX_DWord(pNode, "InitView", init, 0);
  // Views are made only in an empty container; if tabs exist, loading just selects the saved one.
  // The container's own m_nViewID is the number of saved views: 3 reads the sections View-0,
  // View-1 and View-2.
  if (m_tabs.GetItemCount() == 0) {
    for (int i = 0; i < m_nViewID; ++i) {
      CString name;
      name.Format("%s%d", "View-", i);
      std::unique_ptr<CXTPPropExchangeXMLNode> section(pNode->GetSection(name));
      section->SetCompactMode(TRUE);
      CRuntimeClass* cls = nullptr;
      PX_RuntimeClass(section.get(), "Class", cls);
      // A section without a usable class ends the whole load with an exception; tabs made before
      // it stay.
      if (!cls) AfxThrowNotSupportedException();
      DWORD footer = 0, data = 0;
      CString desc;
      int icon = -1;
      PX_DWord(section.get(), "Footer", footer, 0);
      PX_String(section.get(), "Description", desc, "");
      PX_Int(section.get(), "IconIndex", icon, -1);
      PX_DWord(section.get(), "ViewData", data, 0);
      CViewBase* child = CreateChildView(cls, desc, icon, static_cast<int>(data), footer, !m_bTitle);
      if (!child) AfxThrowNotSupportedException();
      // Comes after CreateChildView has set the view ID, since a nested container takes the number
      // of its own views from it.
      child->DoPropExchange(section.get());
    }
  }
  SelectTab(static_cast<int>(init));
}

void CViewTabContainer::OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) {
  // Hidden tabs hear the change too, while SelectOrderAccount reaches the active child alone.
  for (int i = 0; i < m_tabs.GetItemCount(); ++i)
    if (CViewBase* view = GetTabView(i); view && view->GetSafeHwnd()) view->OnTradeConnChanged(lpszServiceId, bConnected);
}

void CViewTabContainer::SelectOrderAccount(COrder* pOrder) {
  if (m_pActiveChild && m_pActiveChild->GetSafeHwnd()) m_pActiveChild->SelectOrderAccount(pOrder);
}

CViewBase* CViewTabContainer::GetTabView(int nIndex) const {
  CXTPTabManagerItem* item = m_tabs.GetItem(nIndex);
  return item ? dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(item->GetHandle())) : nullptr;
}

// Makes the selected tab's view the active child. Selecting the same child again skips
// OnDeactivateTab but still sends it the initial update.
BOOL CViewTabContainer::OnTabActivated() {
  CXTPTabManagerItem* item = m_tabs.GetSelectedItem();
  auto* child = item ? dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(item->GetHandle())) : nullptr;
  if (!child) return TRUE;
  if (m_pActiveChild && m_pActiveChild != child && m_pActiveChild->GetSafeHwnd()) m_pActiveChild->OnDeactivateTab();
  m_pActiveChild = child;
  child->SendMessage(WM_INITIALUPDATE);
  child->UpdateWindow();
  // FALSE keeps the frame from sending the views their activation calls.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetSafeHwnd()) frame->SetActiveView(child, FALSE);
  if (CDocument* doc = GetDocument()) doc->SetTitle("");
  return TRUE;
}

CString CViewTabContainer::GetCurrentTabCaption() const {
  CXTPTabManagerItem* item = m_tabs.GetSelectedItem();
  return item ? item->GetCaption() : CString();
}

void CViewTabContainer::SelectTab(int nIndex) {
  // A saved index beyond the last tab is ignored and the selection stays.
  if (nIndex >= 0 && nIndex < m_tabs.GetItemCount()) m_tabs.SetCurSel(nIndex);
}

BOOL CViewTabContainer::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->idFrom == IDC_VIEW_TABS && nm->code == static_cast<UINT>(TCN_SELCHANGE)) {
    if (pResult) *pResult = 0;
    Invalidate();
    UpdateWindow();
    MSG msg;
    // Drops left clicks still queued for the container and its child windows, so that they do not
    // act on the view about to be shown.
    while (::PeekMessage(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
    }
    // The old tab's query gives way before the new view starts its own.
    DealMgr()->CancelRequest();
    OnTabActivated();
    return TRUE;
  }
  return CViewBase::OnNotify(wParam, lParam, pResult);
}
