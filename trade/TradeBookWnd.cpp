/*
 * Fills its window with a tab control whose tabs come from a layout that m_source supplies by
 * number. InitTabs copies the layout and inserts the items; CreateTabView turns a tab's XML text
 * into a view, either at once under bPreCreate or when ActivateSelected first meets a tab without
 * a window. Clicks, SelectTab and the two tab messages all end in ActivateSelected, while
 * m_bQuietSelect keeps selection changes made by the code itself from being taken for clicks. The
 * order records in m_pKept live from OnCreate to OnDestroy and are emptied when the trade
 * connection drops.
 */
#include "TradeBookWnd.h"

#include <XTPPropExchange.h>

#include "DealMgr.h"
#include "StockMgr2.h"
#include "ViewBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

IMPLEMENT_DYNCREATE(CTradeBookWnd, CWnd)

BEGIN_MESSAGE_MAP(CTradeBookWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_TAB_ACTIVATE, OnActivateTab)
  ON_MESSAGE(WM_TAB_RESET, OnResetTabs)
END_MESSAGE_MAP()

BOOL CTradeBookWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
  return CWnd::Create(cls, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

int CTradeBookWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, IDC_TABS)) {
    Log()(8).Write("CTradeBookWnd::OnCreate - the tab control is not made");
    return -1;
  }
  m_tabs.SetClientArea(TRUE);
  ApplyTradeTabTheme(m_tabs);
  m_pKept = std::make_unique<CQueryRecordStore>();
  StockMgr()->AddNotifyWnd(this);
  return 0;
}

BOOL CTradeBookWnd::HasKeptOrder(LPCSTR lpszKey) const { return !GetKeptOrders(lpszKey).empty(); }

// Before OnCreate and after OnDestroy there is no store, and the lookups then answer null or an
// empty list.
std::shared_ptr<QueryRecord> CTradeBookWnd::FindKeptOrder(LPCSTR lpszKey, int nKey1, int nKey2) const {
  return m_pKept ? m_pKept->Find(lpszKey, nKey1, nKey2) : nullptr;
}

std::vector<std::shared_ptr<QueryRecord>> CTradeBookWnd::GetKeptOrders(LPCSTR lpszKey) const {
  return m_pKept ? m_pKept->FindByName(lpszKey) : std::vector<std::shared_ptr<QueryRecord>>();
}

BOOL CTradeBookWnd::AddKeptOrder(const std::shared_ptr<QueryRecord>& pRecord) {
  return m_pKept && pRecord && m_pKept->Add(pRecord);
}

// Each handle is taken out of its item before the window is destroyed, so the control never holds
// a dead one. The items go only after the loop, which keeps the indexes steady.
void CTradeBookWnd::RemoveTabs() {
  if (!m_tabs.GetSafeHwnd()) return;
  for (int i = 0; i < m_tabs.GetItemCount(); ++i)
    if (CXTPTabManagerItem* item = m_tabs.GetItem(i)) {
      const HWND h = item->GetHandle();
      item->SetHandle(NULL);
      if (::IsWindow(h)) ::DestroyWindow(h);
    }
  m_tabs.DeleteAllItems();
}

// The running request is cancelled before the views go, and the kept records outlast the views.
void CTradeBookWnd::OnDestroy() {
  DealMgr()->CancelRequest();
  RemoveTabs();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
  m_pKept.reset();
  StockMgr()->RemoveNotifyWnd(this);
  CWnd::OnDestroy();
}

void CTradeBookWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports 0 by 0; the tabs then keep their last size, as they do while
  // disabled.
  if (cx > 0 && cy > 0 && m_tabs.GetSafeHwnd() && m_tabs.IsWindowEnabled()) m_tabs.MoveWindow(0, 0, cx, cy);
}

BOOL CTradeBookWnd::InitTabs(int nLayoutID) {
  m_nKind = nLayoutID;
  if (!m_tabs.GetSafeHwnd()) return FALSE;
  // Fetched into a local first, so an unknown number leaves the present tabs and m_layout as they
  // were.
  TradeBookLayout layout;
  if (!m_source || !m_source(nLayoutID, layout)) {
    Log()(16).Write("CTradeBookWnd::InitTabs - no layout %d", nLayoutID);
    return FALSE;
  }
  RemoveTabs();
  m_layout.nViewCount = layout.nViewCount;
  m_layout.bPreCreate = layout.bPreCreate;
  m_layout.ptOrderView = layout.ptOrderView;
  m_layout.ptQueryView = layout.ptQueryView;
  m_layout.ptPreOrderView = layout.ptPreOrderView;
  m_layout.ptMatchView = layout.ptMatchView;
  m_layout.ptOrderBucket = layout.ptOrderBucket;
  m_layout.arrViewText.Copy(layout.arrViewText);
  m_layout.arrViewDesc.Copy(layout.arrViewDesc);
  m_bQuietSelect = TRUE;
  // With nViewCount 3 and two descriptions, tabs 0 and 1 get their texts and tab 2 the fallback
  // caption.
  for (int i = 0; i < m_layout.nViewCount; ++i)
    m_tabs.InsertItem(i, i < m_layout.arrViewDesc.GetSize() ? m_layout.arrViewDesc[i] : CString("Unkown"), NULL, -1);
  m_bQuietSelect = FALSE;
  // Failures are passed over here: a tab left without a window is tried again when it is
  // activated.
  if (m_layout.bPreCreate)
    for (int i = 0; i < m_layout.nViewCount; ++i) CreateTabView(nLayoutID, i);
  return TRUE;
}

CViewBase* CTradeBookWnd::CreateTabView(int nLayoutID, int nIndex) {
  if (nLayoutID != m_nKind || nIndex < 0 || nIndex >= m_layout.arrViewText.GetSize()) return nullptr;
  const CString text = m_layout.arrViewText[nIndex];
  CXTPTabManagerItem* item = m_tabs.GetItem(nIndex);
  if (text.IsEmpty() || !item) return nullptr;
  CString name;
  name.Format("View-%d", nIndex);
  // TRUE opens the node for loading, so the PX_ calls below read from it. Tab 2 is read under the
  // name "View-2".
  CXTPPropExchangeXMLNode node(TRUE, NULL, name);
  if (!node.LoadFromString(static_cast<LPCSTR>(text))) return nullptr;
  node.SetCompactMode(TRUE);
  // Only a view class is made: the layout names the class.
  CRuntimeClass* cls = nullptr;
  if (!PX_RuntimeClass(&node, "Class", cls) || !cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CViewBase))) {
    CString className;
    PX_String(&node, "Class", className, "");
    Log()(8).Write("CTradeBookWnd::CreateTabView - tab %d: \"%s\" is no view", nIndex, static_cast<LPCSTR>(className));
    return nullptr;
  }
  DWORD footer = 0, viewData = 0;
  int noTitle = 0;
  PX_DWord(&node, "Footer", footer, 0);
  PX_Int(&node, "NoTitle", noTitle, 0);
  PX_DWord(&node, "ViewData", viewData, 0);
  // Null when the class can't be created dynamically; the cast then gives null too, and deleting
  // null does nothing.
  CObject* object = cls->CreateObject();
  auto* view = dynamic_cast<CViewBase*>(object);
  if (!view) {
    delete object;
    return nullptr;
  }
  // Set before Create, because the view's creation handlers already run inside that call.
  view->m_pOwner = this;
  view->m_nFooter = footer;
  // Only 1 hides the title; a missing entry reads as 0 and keeps it.
  view->m_bTitle = noTitle == 1 ? FALSE : TRUE;
  CCreateContext context;
  context.m_pNewViewClass = cls;
  // A failed Create has deleted the view.
  if (!view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &m_tabs, kFirstViewId + nIndex, &context)) {
    Log()(8).Write("CTradeBookWnd::CreateTabView - the %s window is not made", cls->m_lpszClassName);
    return nullptr;
  }
  view->SetViewID(static_cast<int>(viewData));
  // From here GetTabWindow finds the view, and RemoveTabs destroys it through this handle.
  item->SetHandle(view->m_hWnd);
  // The view reads its own settings from the same node, now that its window exists.
  view->DoPropExchange(&node);
  return view;
}

CWnd* CTradeBookWnd::GetTabWindow(int nTab) const {
  CXTPTabManagerItem* item = m_tabs.GetSafeHwnd() ? m_tabs.GetItem(nTab) : nullptr;
  // The permanent map yields the real view object, never a temporary CWnd, so callers can cast the
  // result to CViewBase.
  return item && ::IsWindow(item->GetHandle()) ? CWnd::FromHandlePermanent(item->GetHandle()) : nullptr;
}

// Without tabs this is the index last asked for: SelectTab(2) before InitTabs makes it 2.
int CTradeBookWnd::GetSelectedTab() const {
  return m_tabs.GetSafeHwnd() && m_tabs.GetItemCount() > 0 ? m_tabs.GetCurSel() : m_nTab;
}

void CTradeBookWnd::SelectTab(int nTab) {
  m_nTab = nTab;
  if (!m_tabs.GetSafeHwnd() || nTab < 0 || nTab >= m_tabs.GetItemCount()) return;
  // Kept quiet so that the view is activated once, by the call below, and not a second time
  // through OnNotify.
  m_bQuietSelect = TRUE;
  m_tabs.SetCurSel(nTab);
  m_bQuietSelect = FALSE;
  DealMgr()->CancelRequest();
  ActivateSelected();
}

BOOL CTradeBookWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->idFrom == IDC_TABS && nm->code == static_cast<UINT>(TCN_SELCHANGE)) {
    if (!m_bQuietSelect) {
      // Paints the newly selected tab before the work of activating its view starts.
      m_tabs.UpdateWindow();
      MSG msg;
      // Throws away left-button presses already queued for the tabs, so they don't switch tabs
      // again afterwards.
      while (::PeekMessage(&msg, m_tabs.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
      }
      DealMgr()->CancelRequest();
      ActivateSelected();
    }
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

void CTradeBookWnd::ActivateSelected() {
  const int sel = m_tabs.GetSafeHwnd() ? m_tabs.GetCurSel() : -1;
  if (sel < 0) return;
  CWnd* wnd = GetTabWindow(sel);
  if (!wnd) {
    wnd = CreateTabView(m_nKind, sel);
    if (!wnd) return;  // the tab stays selected and shows nothing
    // Selected again, so that the new window is placed and shown.
    m_bQuietSelect = TRUE;
    // Selecting the index that is already current would change nothing, so the selection is
    // dropped first.
    m_tabs.SetSelectedItem(nullptr);
    m_tabs.SetCurSel(sel);
    m_bQuietSelect = FALSE;
  }
  // Sent at every activation, not just the first, so a view must cope with repeated initial
  // updates.
  wnd->SendMessage(WM_INITIALUPDATE);
  wnd->UpdateWindow();
}

// Unlike the other ways in, this one leaves a running request alone.
LRESULT CTradeBookWnd::OnActivateTab(WPARAM, LPARAM) {
  ActivateSelected();
  return 1;
}

LRESULT CTradeBookWnd::OnResetTabs(WPARAM, LPARAM) {
  m_bQuietSelect = TRUE;
  if (m_tabs.GetSafeHwnd() && m_tabs.GetItemCount() > 0) m_tabs.SetCurSel(0);
  m_bQuietSelect = FALSE;
  m_tabs.UpdateWindow();
  DealMgr()->CancelRequest();
  ActivateSelected();
  return 1;
}

void CTradeBookWnd::SetLoginState(int nState, LPARAM) {
  m_nLoginState = nState;
  // Counts every call, even one that repeats the same state.
  ++m_nStates;
}

// Tabs whose view isn't made yet are skipped. The kept records are cleared only after the views
// have been told, and a reconnect leaves them alone.
void CTradeBookWnd::OnTradeConnChanged(BOOL bConnected, LPCSTR lpszTSID) {
  for (int i = 0; i < GetTabCount(); ++i)
    if (auto* view = dynamic_cast<CViewBase*>(GetTabWindow(i))) view->OnTradeConnChanged(lpszTSID, bConnected);
  if (!bConnected && m_pKept) m_pKept->Clear();
}
