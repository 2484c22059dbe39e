#include "TradeView.h"

#include <afxfile.h>

#include <memory>

#include "DealMgr.h"
#include "GroupDoc.h"
#include "PrintPreview.h"
#include "QuillServiceFacts.h"
#include "TradeLayout.h"
#include "TradeOrderForm.h"
#include "ViewBase.h"
#include "XTPColorManager.h"
#include "XTPCommandBars.h"
#include "XTPDrawHelpers.h"
#include "XTPEdit.h"
#include "XTPPropExchange.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"
#include "ZephtButtonTheme.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const int kNoTradeKind = 13;
const int kFirstGroup = 500;
const UINT kFirstViewId = 0xE900;

using Node = std::unique_ptr<CXTPPropExchangeXMLNode>;

CString ViewName(int nIndex) {
  CString s;
  s.Format("%s%d", "View-", nIndex);
  return s;
}

// The "GroupDoc" section of a group in the layout (loading), or NULL.
CXTPPropExchangeXMLNode* FindGroupSection(CTradeLayout* pLayout, int nGroup) {
  pLayout->SetLoading(TRUE);
  std::unique_ptr<CXTPPropExchangeEnumerator> groups(pLayout->GetEnumerator("GroupDoc"));
  for (POSITION pos = groups->GetPosition(); pos;) {
    Node section(groups->GetNext(pos));
    section->SetCompactMode(TRUE);
    int id = 0;
    PX_Int(section.get(), "ID", id, 0);
    if (id == nGroup) return section.release();
  }
  return nullptr;
}

}  // namespace

ITradeViewHost* FindTradeViewHost(CWnd* pWnd) {
  for (HWND h = pWnd ? pWnd->GetSafeHwnd() : NULL; h; h = ::GetParent(h))
    if (auto* host = dynamic_cast<ITradeViewHost*>(CWnd::FromHandlePermanent(h))) return host;
  return nullptr;
}

CTradeLayout* GetTradeLayout(CWnd* pWnd, LPCSTR lpszTSID) {
  ITradeViewHost* host = FindTradeViewHost(pWnd);
  return host ? host->GetTradeLayout(lpszTSID ? lpszTSID : "") : nullptr;
}

CString GetTradeServiceId(CWnd* pWnd) {
  ITradeViewHost* host = FindTradeViewHost(pWnd);
  return host ? host->GetTradeServiceId() : CString();
}

// ---- the container's order bar

IMPLEMENT_DYNAMIC(CViewTradeBar, CTradeBar)

BOOL CViewTradeBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam != VK_TAB &&
      pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE) {
    CWnd* focus = CWnd::FromHandlePermanent(::GetFocus());
    if (focus && focus->IsKindOf(RUNTIME_CLASS(CXTPEdit))) return FALSE;
  }
  if (GetCommandBars() && GetCommandBars()->PreTranslateFrameMessage(pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CViewTradeBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (GetCommandBars() && GetCommandBars()->OnFrameWndMsg(message, wParam, lParam, pResult)) return TRUE;
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL SetupTradeBar(LPCSTR lpszTSID, CTradeBar* pBar, CWnd* pParent, int nValue, BOOL bQuote) {
  CDealMgr* deal = DealMgr();
  if (!pBar || !deal) return FALSE;
  pBar->SetupMarketInfo(deal, lpszTSID);
  if (CTradeLayout* layout = GetTradeLayout(pParent, "")) {
    layout->SetLoading(TRUE);
    Node bar(layout->GetSection("TradeBar"));
    bar->SetCompactMode(TRUE);
    CRuntimeClass* cls = nullptr;
    if (PX_RuntimeClass(bar.get(), "ClassBarLayoutHandler", cls) && cls->IsDerivedFrom(RUNTIME_CLASS(CTradeBarLayout)))
      pBar->SetLayoutHandler(static_cast<CTradeBarLayout*>(cls->CreateObject()), lpszTSID);
    else
      Log()(16).Write("SetupTradeBar - no bar layout handler for %s", lpszTSID ? lpszTSID : "");
  }
  const unsigned type = QuillGetTSServiceType(lpszTSID);
  pBar->SetSupportTrade(type);
  pBar->SetMode(nValue);
  pBar->EnableQuote(bQuote);
  pBar->EnableIndicator(FALSE);
  pBar->SetTrade((type & 1) || !(type & 16) ? TRADEBAR_STOCK : TRADEBAR_OVERSEAS);
  if (!pBar->TradeBarCreate(pParent)) return FALSE;
  pBar->SetOwner(pParent);
  ITradeDlgInterface* dlg = pBar->GetActiveTradeDlgInterface();
  if (!dlg) return FALSE;
  dlg->SetDlgMode(4);
  dlg->SetCreditType(deal->GetCreditType(), 0);
  return TRUE;
}

// ---- the container

IMPLEMENT_DYNCREATE(CZephtView, CzephView)

BEGIN_MESSAGE_MAP(CZephtView, CzephView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_TRADEVIEW_TAB_CHANGED, OnTabChangedMsg)
  ON_MESSAGE(WM_TRADEVIEW_SHOW_TAB, OnShowTab)
  // Nothing of the container prints: its views are windows of their own.
  ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintCommand)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintCommand)
  ON_COMMAND(ID_PAGE_PRINT, OnPrintCommand)
  ON_COMMAND(ID_PAGE_PRINT_PREVIEW, OnPrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, OnUpdatePrintCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrintCommand)
  ON_UPDATE_COMMAND_UI(ID_PAGE_PRINT, OnUpdatePrintCommand)
  ON_UPDATE_COMMAND_UI(ID_PAGE_PRINT_PREVIEW, OnUpdatePrintCommand)
END_MESSAGE_MAP()

CZephtView::CZephtView() = default;

CZephtView::~CZephtView() { FreePendingData(); }

int CZephtView::TradeTypeOfKind(int nKind, int nRemembered) {
  switch (nKind) {
    case 0: case 4: case 6: case 12: return TRADEBAR_STOCK;
    case 1: case 7: return nRemembered == TRADEBAR_NONE ? TRADEBAR_FUTURES : nRemembered;
    case 5: return TRADEBAR_ODD_INTRADAY;
    case 9: case 10: return TRADEBAR_OVERSEAS;
    case 11: return TRADEBAR_EMERGING;
    default: return TRADEBAR_NONE;
  }
}

ITradeViewHost* CZephtView::Host() const { return FindTradeViewHost(const_cast<CZephtView*>(this)); }

CTradeLayout* CZephtView::Layout() const { return GetTradeLayout(const_cast<CZephtView*>(this), ""); }

BOOL CZephtView::PreCreateWindow(CREATESTRUCT& cs) { return CzephView::PreCreateWindow(cs); }

int CZephtView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  if (ITradeViewHost* host = Host()) host->SetTradeView(this);
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                     IDC_TRADEVIEW_TABS)) {
    Log()(8).Write("CZephtView::OnCreate - the tab control is not made");
    return 0;
  }
  m_tabs.SetClientArea(TRUE);
  ApplyTradeTabTheme(m_tabs);
  CXTPTabPaintManager* paint = m_tabs.GetPaintManager();
  paint->SetHotTracking(TRUE);
  paint->SetBoldSelected(TRUE);
  paint->ShowIcons(FALSE);
  paint->SetClientMargin(2);
  m_tabs.Reposition();
  return 0;
}

void CZephtView::OnSize(UINT nType, int cx, int cy) {
  CzephView::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) RecalcLayout();
}

BOOL CZephtView::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CZephtView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
  // Below the bar the toolkit's face colour, drawn off-screen in one piece.
  PAINTSTRUCT ps;
  CDC* dc = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
  CRect rc;
  GetClientRect(&rc);
  if (m_pTradeBar && m_pTradeBar->GetSafeHwnd()) {
    CRect bar;
    m_pTradeBar->GetWindowRect(&bar);
    ScreenToClient(&bar);
    rc.top = bar.bottom;
  }
  if (!rc.IsRectEmpty()) {
    CXTPBufferDC buffer(dc, rc);
    buffer.FillSolidRect(&rc, XTPColorManager()->GetColor(COLOR_BTNFACE));
  }
  ::EndPaint(m_hWnd, &ps);
  return 0;
}

void CZephtView::OnDestroy() {
  SaveAndClearTabs();
  if (CTradeLayout* layout = Layout()) {
    ITradeViewHost* host = Host();
    SaveKeptOrders(layout, host ? host->GetTradeAppPropStore() : nullptr);
  }
  DestroyTradeBar();
  if (ITradeViewHost* host = Host()) host->SetTradeView(nullptr);
  CzephView::OnDestroy();
}

// ---- the order bar

void CZephtView::DestroyTradeBar() {
  if (!m_pTradeBar) return;
  if (m_pTradeBar->GetSafeHwnd()) m_pTradeBar->DestroyWindow();
  m_pTradeBar.reset();
}

void CZephtView::CreateTradeBar() {
  auto bar = std::make_unique<CViewTradeBar>();
  if (!SetupTradeBar(GetTradeServiceId(this), bar.get(), this, 3, TRUE) && !bar->GetSafeHwnd()) {
    Log()(8).Write("CZephtView - the order bar is not made");
    return;
  }
  m_pTradeBar = std::move(bar);
  ITradeViewHost* host = Host();
  if (CWnd* frame = host ? dynamic_cast<CWnd*>(host) : nullptr) m_pTradeBar->SetOwner(frame);
  m_pTradeBar->ShowWindow(SW_SHOW);
  m_pTradeBar->UpdateWindow();
}

void CZephtView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  CTradeLayout* layout = Layout();
  BOOL hasBar = FALSE;
  if (layout) {
    layout->SetLoading(TRUE);
    hasBar = layout->IsSectionExists("TradeBar");
  }
  if (!hasBar) {
    DestroyTradeBar();
    return;
  }
  if (m_pTradeBar) return;
  CreateTradeBar();
  RecalcLayout();
}

void CZephtView::RecreateTradeBar() {
  DestroyTradeBar();
  CreateTradeBar();
  if (m_nTradeKind <= 12 && m_pTradeBar) {
    const int t = TradeTypeOfKind(m_nTradeKind, m_nRememberedTrade);
    // A trade type no order form serves hides the bar as none does.
    if (t == TRADEBAR_NONE || !m_pTradeBar->ChangeTrade(t, FALSE)) {
      m_pTradeBar->EnableWindow(FALSE);
      m_pTradeBar->ShowWindow(SW_HIDE);
    }
  }
  RecalcLayout();
}

void CZephtView::RecalcLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  int b = 0;
  if (m_pTradeBar && m_pTradeBar->GetSafeHwnd() && m_pTradeBar->IsWindowEnabled()) {
    CRect bar;
    m_pTradeBar->GetWindowRect(&bar);
    m_pTradeBar->MoveWindow(0, 0, w, bar.Height());
    b = bar.Height();
  }
  if (m_tabs.m_hWnd && m_tabs.IsWindowEnabled()) m_tabs.MoveWindow(0, b, w, h - b);
  if (m_pSingleView && m_pSingleView->GetSafeHwnd()) m_pSingleView->MoveWindow(0, b, w, h - b);
  if (m_tabs.m_hWnd) m_tabs.ShowWindow(m_bSingleView ? SW_HIDE : SW_SHOW);
  if (m_pSingleView && m_pSingleView->GetSafeHwnd()) m_pSingleView->ShowWindow(m_bSingleView ? SW_SHOW : SW_HIDE);
}

void CZephtView::TellDealHelper() {
  CDealHelper* deal = m_pTradeBar ? m_pTradeBar->GetActiveTradeDlgDealHelper() : nullptr;
  if (!deal) return;
  const CString id = GetTradeServiceId(this);
  const int state = DealMgr()->TradeConnState(id);
  deal->SetTradeConn(id, state == 2 || state == 3, 0);
}

// ---- trade kinds

BOOL CZephtView::SelectTradeKind(int nKind) {
  if (nKind < 0 || nKind >= kNoTradeKind) return FALSE;
  try {
    if (m_pTradeBar) {
      const int t = m_pTradeBar->GetTrade();
      if (t >= 1 && t <= 4) m_nRememberedTrade = t;
    }
    int sel = -1;
    SaveAndClearTabs();
    if (m_pTradeBar && m_pTradeBar->GetSafeHwnd()) {
      const int t = TradeTypeOfKind(nKind, m_nRememberedTrade);
      if (t == TRADEBAR_NONE || !CTradeOrderForm::HasForm(t)) {
        m_pTradeBar->EnableWindow(FALSE);
        m_pTradeBar->ShowWindow(SW_HIDE);
      } else {
        m_pTradeBar->EnableWindow(TRUE);
        m_pTradeBar->ShowWindow(SW_SHOW);
        m_pTradeBar->SetMode(nKind == 12 ? 4 : 3);
        m_pTradeBar->ChangeTrade(t, m_nCurrentGroup != 0 && m_nCurrentGroup != kFirstGroup + nKind);
      }
      TellDealHelper();
      RecalcLayout();
    }
    ITradeViewHost* host = Host();
    CGroupDocMap* groups = host ? host->GetTradeGroupMap() : nullptr;
    if (!groups) return FALSE;
    m_nTradeKind = nKind;
    m_nCurrentGroup = kFirstGroup + nKind;
    if (CTradeLayout* layout = Layout()) groups->ReloadGroup(layout, m_nCurrentGroup);
    BuildTabs(m_nCurrentGroup);
    if (CGroupDoc* group = groups->GetGroup(m_nCurrentGroup)) sel = group->m_nInitView;
    RecalcLayout();
    if (!m_bSingleView && m_tabs.GetItemCount() > 0) {
      if (sel < 0 || sel >= m_tabs.GetItemCount()) sel = 0;
      // A view this build lacks opens on the first view it has.
      if (!BuiltViewClass(m_nCurrentGroup, sel))
        for (int i = 0; i < m_tabs.GetItemCount(); ++i)
          if (BuiltViewClass(m_nCurrentGroup, i)) {
            sel = i;
            break;
          }
      if (m_tabs.GetCurSel() != sel) SelectTab(sel);
    }
    if (m_hWnd) PostMessage(WM_TRADEVIEW_TAB_CHANGED);
    return TRUE;
  } catch (...) {
    Log()(8).Write("CZephtView::SelectTradeKind - kind %d failed", nKind);
    return FALSE;
  }
}

BOOL CZephtView::BuildTabs(int nGroup) {
  ITradeViewHost* host = Host();
  CGroupDocMap* groups = host ? host->GetTradeGroupMap() : nullptr;
  CGroupDoc* group = groups ? groups->GetGroup(nGroup) : nullptr;
  if (!group) return FALSE;
  m_bSingleView = group->m_bHtmlMode;
  if (m_bSingleView) {
    if (group->m_nViewCount > 0) {
      m_tabs.InsertItem(0, group->GetViewDescription(0), NULL, -1);
      m_pSingleView = CreateTabView(nGroup, 0);
    }
    return TRUE;
  }
  for (int i = 0; i < group->m_nViewCount; ++i) m_tabs.InsertItem(i, group->GetViewDescription(i), NULL, -1);
  if (group->m_bPreCreate)
    for (int i = 0; i < group->m_nViewCount; ++i) CreateTabView(nGroup, i);
  return TRUE;
}

BOOL CZephtView::LoadViewSection(int nGroup, int nIndex, CXTPPropExchangeXMLNode& node) {
  ITradeViewHost* host = Host();
  CGroupDocMap* groups = host ? host->GetTradeGroupMap() : nullptr;
  CGroupDoc* group = groups ? groups->GetGroup(nGroup) : nullptr;
  const CString text = group ? group->GetViewText(nIndex) : CString();
  if (text.IsEmpty() || !node.LoadFromString(static_cast<LPCSTR>(text))) return FALSE;
  node.SetCompactMode(TRUE);
  return TRUE;
}

BOOL CZephtView::HasBuiltView(int nKind) {
  ITradeViewHost* host = Host();
  CGroupDocMap* groups = host ? host->GetTradeGroupMap() : nullptr;
  if (!groups || nKind < 0 || nKind >= kNoTradeKind) return FALSE;
  const int id = kFirstGroup + nKind;
  // A group not read yet comes from the layout; one that is read (the current one) stays.
  if (!groups->GetGroup(id))
    if (CTradeLayout* layout = Layout()) groups->ReloadGroup(layout, id);
  CGroupDoc* group = groups->GetGroup(id);
  for (int i = 0; group && i < group->m_nViewCount; ++i)
    if (BuiltViewClass(id, i)) return TRUE;
  return FALSE;
}

namespace {
// The class a view's section names when this build has it as a trade view;
// null otherwise, without a diagnostic: views that come later are expected.
CRuntimeClass* TradeViewClass(CXTPPropExchangeXMLNode& node, CString& strName) {
  PX_String(&node, "Class", strName, "");
  strName.Trim();
  CRuntimeClass* cls = strName.IsEmpty() ? nullptr : CRuntimeClass::FromName(strName);
  return cls && cls->IsDerivedFrom(RUNTIME_CLASS(CViewBase)) ? cls : nullptr;
}
}  // namespace

CRuntimeClass* CZephtView::BuiltViewClass(int nGroup, int nIndex) {
  CXTPPropExchangeXMLNode node(TRUE, NULL, ViewName(nIndex));
  CString name;
  return LoadViewSection(nGroup, nIndex, node) ? TradeViewClass(node, name) : nullptr;
}

CWnd* CZephtView::CreateTabView(int nGroup, int nIndex) {
  CXTPPropExchangeXMLNode node(TRUE, NULL, ViewName(nIndex));
  if (!LoadViewSection(nGroup, nIndex, node)) return nullptr;
  CString name;
  CRuntimeClass* cls = TradeViewClass(node, name);
  if (!cls) {
    Log()(8).Write("CZephtView::CreateTabView - view %d of group %d: \"%s\" is no trade view", nIndex, nGroup,
                   static_cast<LPCSTR>(name));
    return CreateUnbuiltViewNote(nIndex, name);
  }
  DWORD footer = 0, viewData = 0;
  CString desc;
  int icon = -1, noTitle = 0;
  PX_DWord(&node, "Footer", footer, 0);
  PX_String(&node, "Description", desc, "");
  PX_Int(&node, "IconIndex", icon, -1);
  PX_Int(&node, "NoTitle", noTitle, 0);
  PX_DWord(&node, "ViewData", viewData, 0);
  CViewBase* view = CreateViewWindow(cls, nIndex, static_cast<int>(footer), noTitle != 1, static_cast<int>(viewData));
  if (!view) return nullptr;
  try {
    view->DoPropExchange(&node);
  } catch (CException* e) {
    // A tab container whose saved views cannot all be made keeps those that were.
    e->Delete();
    Log()(8).Write("CZephtView::CreateTabView - view %d of group %d: its settings do not load", nIndex, nGroup);
  }
  return view;
}

CViewBase* CZephtView::CreateViewWindow(CRuntimeClass* pClass, int nIndex, int nFooter, BOOL bTitle, int nViewData) {
  CObject* object = pClass ? pClass->CreateObject() : nullptr;
  auto* view = dynamic_cast<CViewBase*>(object);
  if (!view) {
    delete object;
    return nullptr;
  }
  view->m_pOwner = this;
  view->m_nFooter = nFooter;
  view->m_bTitle = bTitle;
  CWnd* parent = m_bSingleView ? static_cast<CWnd*>(this) : static_cast<CWnd*>(&m_tabs);
  CCreateContext context;
  context.m_pNewViewClass = pClass;
  context.m_pCurrentDoc = GetDocument();
  context.m_pNewDocTemplate = GetDocument() ? GetDocument()->GetDocTemplate() : nullptr;
  // A failed Create has deleted the view (its window's end deletes it).
  if (!view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), parent, kFirstViewId + nIndex, &context)) {
    Log()(8).Write("CZephtView::CreateViewWindow - the %s window is not made", pClass->m_lpszClassName);
    return nullptr;
  }
  view->SetViewID(nViewData);
  if (!m_bSingleView) {
    CXTPTabManagerItem* item = m_tabs.GetItem(nIndex);
    if (!item) {
      view->DestroyWindow();
      return nullptr;
    }
    item->SetHandle(view->m_hWnd);
  }
  return view;
}

namespace {
// The tab of a view class this build lacks: one line naming it, in the tab's
// own area. Deletes itself with its window, as the views do.
class CUnbuiltViewNote : public CStatic {
 protected:
  void PostNcDestroy() override { delete this; }
};
}  // namespace

CWnd* CZephtView::CreateUnbuiltViewNote(int nIndex, const CString& strClass) {
  CXTPTabManagerItem* item = m_bSingleView ? nullptr : m_tabs.GetItem(nIndex);
  if (!m_bSingleView && !item) return nullptr;
  CString text = "the layout names no view class";
  if (!strClass.IsEmpty()) text.Format("%s: no such view in this build", static_cast<LPCSTR>(strClass));
  CWnd* parent = m_bSingleView ? static_cast<CWnd*>(this) : static_cast<CWnd*>(&m_tabs);
  auto* note = new CUnbuiltViewNote;
  if (!note->Create(text, WS_CHILD | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS, CRect(0, 0, 0, 0),
                    parent, kFirstViewId + nIndex)) {
    delete note;  // no window was made, so nothing deleted it
    return nullptr;
  }
  if (CFont* font = parent->GetFont()) note->SetFont(font);
  if (item) item->SetHandle(note->m_hWnd);
  return note;
}

void CZephtView::SelectTab(int nIndex) {
  // The notice of a selection made here is not a user's tab change.
  m_bQuietSelect = TRUE;
  m_tabs.SetCurSel(nIndex);
  m_bQuietSelect = FALSE;
}

BOOL CZephtView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->idFrom == IDC_TRADEVIEW_TABS && nm->code == static_cast<UINT>(TCN_SELCHANGE)) {
    if (!m_bQuietSelect) {
      m_tabs.UpdateWindow();
      MSG msg;
      while (::PeekMessage(&msg, m_tabs.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
      }
      DealMgr()->CancelRequest();
      OnTabChanged();
    }
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CView::OnNotify(wParam, lParam, pResult);
}

LRESULT CZephtView::OnTabChangedMsg(WPARAM, LPARAM) {
  OnTabChanged();
  return 1;
}

LRESULT CZephtView::OnShowTab(WPARAM, LPARAM lParam) {
  SelectTab(static_cast<int>(lParam));
  m_tabs.UpdateWindow();
  DealMgr()->CancelRequest();
  OnTabChanged();
  return 1;
}

void CZephtView::OnTabChanged() {
  CWnd* wnd = nullptr;
  if (m_bSingleView) {
    wnd = m_pSingleView;
  } else if (CXTPTabManagerItem* item = m_tabs.GetSelectedItem()) {
    wnd = CWnd::FromHandlePermanent(item->GetHandle());
  }
  if (!wnd || !wnd->GetSafeHwnd()) {
    const int sel = m_tabs.GetCurSel();
    if (m_bSingleView || sel < 0) return;
    CWnd* created = CreateTabView(m_nCurrentGroup, sel);
    if (!created) return;
    // Selected again, so that the new window is placed and shown.
    m_bQuietSelect = TRUE;
    m_tabs.SetSelectedItem(nullptr);
    m_tabs.SetCurSel(sel);
    m_bQuietSelect = FALSE;
    wnd = created;
  }
  // Its initial update runs at every showing, the first too.
  if (auto* view = dynamic_cast<CViewBase*>(wnd)) {
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTabData(m_pPendingData);
    FreePendingData();
    view->UpdateWindow();
  }
  if (CFrameWnd* frame = GetParentFrame())
    if (auto* view = dynamic_cast<CView*>(wnd)) frame->SetActiveView(view, FALSE);
  if (CDocument* doc = GetDocument()) doc->SetTitle("");
  if (ITradeViewHost* host = Host()) host->UpdateTradeTitle();
  CZephLogMgr::WriteLog("CZephtView", "TAB_CHANGE", GetActiveCaption());
}

void CZephtView::SelectOwnerTab(int nIndex) {
  if (!m_hWnd || nIndex < 0 || nIndex >= m_tabs.GetItemCount()) return;
  SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, nIndex);
}

void CZephtView::SetPendingData(CPtrArray* pData) {
  FreePendingData();
  m_pPendingData = pData;
}

void CZephtView::FreePendingData() {
  if (!m_pPendingData) return;
  // The items are the views' own objects, freed through their virtual destructor.
  for (INT_PTR i = 0; i < m_pPendingData->GetSize(); ++i) delete static_cast<CObject*>(m_pPendingData->GetAt(i));
  m_pPendingData->RemoveAll();
  delete m_pPendingData;
  m_pPendingData = nullptr;
}

// ---- leaving a kind and the views' settings

void CZephtView::SaveAndClearTabs() {
  if (m_nTradeKind >= kNoTradeKind) return;
  DealMgr()->CancelRequest();
  if (CTradeLayout* layout = Layout()) {
    Node group(FindGroupSection(layout, kFirstGroup + m_nTradeKind));
    if (group) {
      layout->SetLoading(FALSE);
      group->SetLoading(FALSE);
      int init = m_tabs.GetCurSel();
      PX_Int(group.get(), "InitView", init, -1);
      for (int i = 0; i < m_tabs.GetItemCount(); ++i) {
        ExchangeTabView(group.get(), i, FALSE);
        if (CXTPTabManagerItem* item = m_tabs.GetItem(i)) {
          const HWND h = item->GetHandle();
          item->SetHandle(NULL);
          if (::IsWindow(h)) ::DestroyWindow(h);
        }
      }
      // The single view's settings go under view 0.
      if (m_bSingleView && m_pSingleView && m_pSingleView->GetSafeHwnd())
        if (auto* view = dynamic_cast<CViewBase*>(m_pSingleView)) {
          Node section(group->GetSection(ViewName(0)));
          view->DoPropExchange(section.get());
        }
      layout->SetLoading(TRUE);
    }
  }
  for (int i = 0; i < m_tabs.GetItemCount(); ++i)
    if (CXTPTabManagerItem* item = m_tabs.GetItem(i))
      if (::IsWindow(item->GetHandle())) ::DestroyWindow(item->GetHandle());
  m_tabs.DeleteAllItems();
  if (m_pSingleView && m_pSingleView->GetSafeHwnd()) m_pSingleView->DestroyWindow();
  m_pSingleView = nullptr;
}

BOOL CZephtView::ExchangeTabView(CXTPPropExchangeXMLNode* pGroup, int nIndex, BOOL bLoading) {
  CViewBase* view = GetTabView(nIndex);
  if (!view || !pGroup) return FALSE;
  pGroup->SetLoading(bLoading);
  Node section(pGroup->GetSection(ViewName(nIndex)));
  section->SetLoading(bLoading);
  view->DoPropExchange(section.get());
  return TRUE;
}

void CZephtView::ExchangeTabViews(BOOL bLoading, BOOL bAllTabs) {
  if (m_nTradeKind >= kNoTradeKind) return;
  CTradeLayout* layout = Layout();
  Node group(layout ? FindGroupSection(layout, kFirstGroup + m_nTradeKind) : nullptr);
  if (!group) return;
  layout->SetLoading(bLoading);
  if (bAllTabs) {
    for (int i = 0; i < m_tabs.GetItemCount(); ++i) ExchangeTabView(group.get(), i, bLoading);
  } else {
    ExchangeTabView(group.get(), m_tabs.GetCurSel(), bLoading);
  }
  layout->SetLoading(TRUE);
}

// ---- what the others ask

HWND CZephtView::GetActiveViewWnd() const {
  if (m_bSingleView) return m_pSingleView ? m_pSingleView->GetSafeHwnd() : NULL;
  CXTPTabManagerItem* item = m_tabs.GetSelectedItem();
  return item ? item->GetHandle() : NULL;
}

CString CZephtView::GetActiveCaption() const {
  if (m_bSingleView) return GetTabCaption(0);
  CXTPTabManagerItem* item = m_tabs.GetSelectedItem();
  if (!item) return CString();
  if (auto* tabs = dynamic_cast<CViewTabContainer*>(CWnd::FromHandlePermanent(item->GetHandle())))
    return tabs->GetCurrentCaption();
  return item->GetCaption();
}

CViewBase* CZephtView::GetTabView(int nIndex) const {
  CXTPTabManagerItem* item = m_tabs.GetItem(nIndex);
  return item ? dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(item->GetHandle())) : nullptr;
}

int CZephtView::FindOwnerTab(const CRuntimeClass* pClass) const {
  // A tab not shown yet has no view: its class is the layout's.
  for (int i = 0; pClass && i < m_tabs.GetItemCount(); ++i) {
    CViewBase* view = GetTabView(i);
    const CRuntimeClass* cls = view ? view->GetRuntimeClass() : const_cast<CZephtView*>(this)->BuiltViewClass(m_nCurrentGroup, i);
    if (cls && cls->IsDerivedFrom(pClass)) return i;
  }
  return -1;
}

CViewBase* CZephtView::GetOwnerTabView(int nIndex) {
  if (m_bSingleView || nIndex < 0 || nIndex >= m_tabs.GetItemCount()) return nullptr;
  if (CViewBase* view = GetTabView(nIndex)) return view;
  return dynamic_cast<CViewBase*>(CreateTabView(m_nCurrentGroup, nIndex));
}

CString CZephtView::GetTabCaption(int nIndex) const {
  CXTPTabManagerItem* item = m_tabs.GetItem(nIndex);
  return item ? item->GetCaption() : CString();
}

void CZephtView::OnTradeConnChanged(LPCSTR lpszTSID, BOOL bConnected, int nValue) {
  if (m_bSingleView) {
    if (auto* view = dynamic_cast<CViewBase*>(m_pSingleView); view && view->GetSafeHwnd())
      view->OnTradeConnChanged(lpszTSID, bConnected);
  } else {
    for (int i = 0; i < m_tabs.GetItemCount(); ++i)
      if (CViewBase* view = GetTabView(i)) view->OnTradeConnChanged(lpszTSID, bConnected);
  }
  if (!bConnected) m_records.Clear();
  if (CDealHelper* deal = m_pTradeBar && m_pTradeBar->GetSafeHwnd() ? m_pTradeBar->GetActiveTradeDlgDealHelper() : nullptr) {
    deal->SetTradeConn(lpszTSID, bConnected, nValue);
    deal->Refresh();
  }
  RefreshTradeBarAccounts(lpszTSID);
}

void CZephtView::RefreshTradeBarAccounts(LPCSTR lpszTSID) {
  // A bar made before its service's login lists no account and offers the
  // login: its forms take the login's accounts (or drop them) now.
  if (m_pTradeBar && m_pTradeBar->GetSafeHwnd() && m_pTradeBar->GetTSID() == (lpszTSID ? lpszTSID : ""))
    m_pTradeBar->RefreshAccounts();
}

// ---- keys and printing

BOOL CZephtView::PreTranslateMessage(MSG* pMsg) {
  if (CzephView::PreTranslateMessage(pMsg)) return TRUE;
  if (!m_hWnd || !m_tabs.m_hWnd || m_tabs.GetItemCount() == 0) return FALSE;
  if (pMsg->message != WM_KEYDOWN || !(::GetAsyncKeyState(VK_CONTROL) & 0x8000)) return FALSE;
  const int n = m_tabs.GetItemCount();
  const int cur = m_tabs.GetCurSel();
  int next;
  switch (pMsg->wParam) {
    case VK_TAB:
      next = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) ? cur - 1 : cur + 1;
      break;
    case VK_PRIOR: next = cur - 1; break;
    case VK_NEXT: next = cur + 1; break;
    default: return FALSE;
  }
  m_tabs.SetCurSel((next % n + n) % n);
  return TRUE;
}

void CZephtView::OnPrintCommand() { Log()(16).Write("CZephtView - the trade view does not print"); }

void CZephtView::OnUpdatePrintCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
