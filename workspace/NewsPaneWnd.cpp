/*
 * Runs a pane that shows news either in a splitter with a headline list and an article, or in a
 * scrolling grid. The type in the pane's news settings picks the windows: 1, 2 and 4 use the
 * splitter, 3 the grid. The settings become a provider set, a watch list and category codes, and
 * from these the stock manager fills the headline list that the windows share. A reload therefore
 * goes in a fixed order: watch list, headlines, grid feed, splitter, layout. Data notices, list
 * messages and edited settings either repeat that path or merge into the held list.
 */
#include "NewsPaneWnd.h"

#include <ZephHtmlCtrl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "IStockMgr.h"
#include "StockMgr.h"
#include "KorrProxy.h"
#include "ListID.h"
#include "NewsModeData.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "pageview/PageView.h"
#include "zdiag/Diag.h"

IMPLEMENT_DYNCREATE(CNewsPaneWnd, CPaneWnd)

namespace {

constexpr zdiag::Channel kLog{"workspace.news"};
constexpr UINT kIdsPrintHeader = 47022, kIdsPrintFooter = 47023;
constexpr UINT kSpeedFirst = 9052, kSpeedLast = 9054;
constexpr UINT kToggleTitle = 7502;

// Null when no hook is set or the hook returns null. The callers here test for it and then do
// without the data.
IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}


// One function for all news panes, created on first use and empty until SetNoticeFunction fills
// it. OnTitleOpened tests it for that reason before calling.
CNewsPaneWnd::NoticeFunction& Notice() {
  static CNewsPaneWnd::NoticeFunction fn;
  return fn;
}

// The order counts: the same codes in another order are a difference, and in ApplyModeData that
// leads to a full reload.
bool SameIds(const CStringArray& a, const CStringArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); i++)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CNewsPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_SETCURSOR()
  ON_WM_CONTEXTMENU()
  ON_COMMAND_RANGE(6105, 6107, OnFontCmd)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateFontCmd)
  ON_COMMAND_RANGE(kSpeedFirst, kSpeedLast, OnSpeed)
  ON_UPDATE_COMMAND_UI_RANGE(kSpeedFirst, kSpeedLast, OnUpdateSpeed)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(kToggleTitle, OnToggleTitle)
  ON_UPDATE_COMMAND_UI(kToggleTitle, OnUpdateToggleTitle)
  ON_COMMAND(6121, On6121)
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetListMsg)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_PANE_FORCE_SYMBOL, OnSyncValue)
END_MESSAGE_MAP()

CNewsPaneWnd::CNewsPaneWnd() = default;

// Covers what OnDestroy has not already done. The handle tests and the pointer cleared by
// ReleaseWatchList keep anything from being destroyed or released twice.
CNewsPaneWnd::~CNewsPaneWnd() {
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
  if (m_split.m_hWnd) m_split.DestroyWindow();
  ReleaseWatchList();
}

// Null when the pane's settings are not news settings, so each handler that uses the result has to
// test it first.
CNewsModeData* CNewsPaneWnd::GetNewsModeData() {
  return dynamic_cast<CNewsModeData*>(GetModeDataOfKind(CNewsModeData::kPaneKind));
}

CModeData* CNewsPaneWnd::GetNewsSettings() { return GetNewsModeData(); }

// 0 stands for no settings. It matches none of the types 1 to 4, so code that branches on the type
// then does nothing.
int CNewsPaneWnd::Type() {
  CNewsModeData* p = GetNewsModeData();
  return p ? p->GetType() : 0;
}

// Clipping the children keeps the pane's own painting off the splitter and the grid. CS_DBLCLKS is
// needed for the window to receive double-click messages at all.
BOOL CNewsPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CPaneWnd::PreCreateWindow(cs);
}

// Returning -1 makes the window creation fail. The grid pulls its headlines through the callback,
// which may hold this because the grid is a member of the pane. It stays paused and hidden until
// InitPane has loaded data and knows the type.
int CNewsPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_split.Create(this, kSplitID, this)) return -1;
  if (!m_grid.Create(this, kGridID)) return -1;
  m_grid.SetSource([this](CNewsHeadline& h) { return NextForGrid(h); });
  m_grid.Pause(TRUE);
  m_grid.ShowWindow(SW_HIDE);
  return 0;
}

// The windows go before the headline list, because the grid's callback reads m_pList.
void CNewsPaneWnd::OnDestroy() {
  CPaneWnd::OnDestroy();
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
  if (m_split.m_hWnd) m_split.DestroyWindow();
  m_pList.reset();
  ReleaseWatchList();
}

void CNewsPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // Sizes can arrive during creation, before InitPane has run, and a minimized pane has no useful
  // client area to lay out.
  if (!IsInitialized() || nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  ShowByType();
}

void CNewsPaneWnd::OnSetFocus(CWnd* pOldWnd) {
  CPaneWnd::OnSetFocus(pOldWnd);
  const int t = Type();
  // The headline window takes the keyboard for the splitter types. With the grid the focus stays
  // on the pane itself.
  if ((t == 1 || t == 2 || t == 4) && m_split.m_hWnd) m_split.GetTitleWnd().SetFocus();
}

BOOL CNewsPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  HCURSOR hCursor = NULL;
  // A cursor set by the page view's current mode wins over the pane's own. TRUE ends the cursor
  // handling here.
  if (CPageViewWnd* pView = GetPageView(); pView && pView->GetModeCursor(&hCursor) && hCursor) {
    ::SetCursor(hCursor);
    return TRUE;
  }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The list id as the list service knows it (a renamed or moved list is found again).
void CNewsPaneWnd::SyncListId() {
  // The cast hands over the stored id itself rather than a copy, so a corrected id ends up in the
  // settings.
  if (CNewsModeData* pData = GetNewsModeData()) pData->CheckSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)), TRUE);
}

// Tells whether the rows on screen differ between two lists. With nFirst 10 and nRows 5 it
// compares rows 10 to 14; with nRows 0 it still compares row 10. A row present in only one list is
// a change, a row missing in both is not.
BOOL CNewsPaneWnd::VisibleRowsChanged(const CNewsHeadlineList* pOld, const CNewsHeadlineList& now, int nFirst,
                                      int nRows) {
  if (!pOld) return TRUE;
  const int nLast = nFirst + std::max(0, nRows - 1);
  for (int i = nFirst; i <= nLast; i++) {
    const CNewsHeadlineItem* a = pOld->GetEntry(i);
    const NewsHeadlineRec* b = now.GetAt(i);
    if (!a != !b || (a && !a->IsSameHeadline(b))) return TRUE;
  }
  return FALSE;
}

// ---- the watch list and the headlines

void CNewsPaneWnd::ReleaseWatchList() {
  // The ids are derived from the list, so they are dropped together with the reference to it.
  if (m_pWatch) m_pWatch->Release();
  m_pWatch = nullptr;
  m_watchIds.RemoveAll();
}

// The old list is released first, so each early return leaves the pane with no watch list and no
// ids. It has to run before the headlines are loaded, because LoadList passes m_watchIds on.
void CNewsPaneWnd::SubscribeWatchList() {
  ReleaseWatchList();
  CNewsModeData* pData = GetNewsModeData();
  IStockMgr* pMgr = StockMgr();
  if (!pData || !pMgr || !pData->GetFilterSymbol()) return;
  CListID id = *pData->GetSymbolList(1);
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) {
    kLog.Trace("news pane: the watch list %s could not be opened", LPCSTR(id.ToString()));
    return;
  }
  m_pWatch = pList;
  // This headline list is only a helper for collecting the news ids of the watch list's symbols.
  // It is deleted on return and never becomes m_pList.
  std::unique_ptr<CNewsHeadlineList> pCodes(pMgr->CreateHeadlineList());
  if (pCodes) pCodes->CollectSymbolNews(m_pWatch, nullptr, m_watchIds);
}

// Turns the pane's settings into a provider set. Without settings or a stock manager it returns
// FALSE and leaves the caller's set untouched. The manager's set is copied in first because the
// assignment would overwrite filters and selections made earlier.
BOOL CNewsPaneWnd::FillProviderSet(CNewsProviderSet& set) {
  CNewsModeData* pData = GetNewsModeData();
  IStockMgr* pMgr = StockMgr();
  std::unique_ptr<CNewsProviderSet> pFilled(pMgr ? pMgr->CreateNewsProviderSet() : nullptr);
  if (!pData || !pFilled) return FALSE;
  set = *pFilled;
  set.SetFilterCategory(pData->GetFilterCat());
  set.SetFilterProvider(pData->GetFilterProvider());
  set.SetFilterSymbol(pData->GetFilterSymbol());
  for (int i = 0; i < pData->GetProviderList().GetSize(); i++) set.SelectProvider(pData->GetProviderList()[i]);
  for (int i = 0; i < pData->GetCatList().GetSize(); i++) set.SelectCategory(pData->GetCatList()[i]);
  if (set.GetSelectedProviderCount() == 0) {
    // None of the chosen providers is offered any more: no provider filter.
    set.SetFilterProvider(FALSE);
    // The settings are changed too, not just the set, so later loads and the settings sheet start
    // without the provider filter.
    pData->SetFilterProvider(0);
    pData->SetProviderList(CStringArray());
  }
  return TRUE;
}

// Refills m_cats from the selections in the set, so the set must have gone through
// FillProviderSet. Before the first load there is no held list to ask, and the codes are collected
// and sorted directly.
void CNewsPaneWnd::PrepareFilter(CNewsProviderSet& set) {
  m_cats.RemoveAll();
  if (m_pList) m_pList->CollectCategoryCodes(&set, m_cats);
  else if (set.CollectSelectedCategories(m_cats)) CNewsHeadlineList::SortCodes(m_cats);
}

// Builds a new list and leaves m_pList alone, so the caller can compare the two before swapping.
// Null means that something failed and the held list should stay.
std::unique_ptr<CNewsHeadlineList> CNewsPaneWnd::LoadList() {
  IStockMgr* pMgr = StockMgr();
  std::unique_ptr<CNewsHeadlineList> pList(pMgr ? pMgr->CreateHeadlineList() : nullptr);
  CNewsProviderSet set;
  if (!pList || !FillProviderSet(set)) return nullptr;
  // With the category filter on but no category to collect, the load is given up before m_cats is
  // changed.
  if (set.GetFilterCategory()) {
    CStringArray cats;
    if (!set.CollectSelectedCategories(cats)) return nullptr;
  }
  PrepareFilter(set);
  if (!pList->LoadHeadlines(&set, &m_watchIds, &m_cats, nullptr, nullptr, -1)) return nullptr;
  return pList;
}

BOOL CNewsPaneWnd::LoadHeadlines() {
  std::unique_ptr<CNewsHeadlineList> pList = LoadList();
  if (!pList) return FALSE;  // the held list stays
  m_pList = std::move(pList);
  g_ZephLog(256).Write("CNewsPaneWnd::LoadHeadlines - %d headlines", m_pList->GetCount());
  return TRUE;
}

// For types other than 3 this only sets the stale flag. When the type later becomes 3, ShowByType
// sees the flag and calls here again, which clears it and feeds the current list.
void CNewsPaneWnd::HandToGrid() {
  if (!m_grid.m_hWnd) return;
  // The ticker takes the list when it shows; until then it is only marked stale.
  m_bGridStale = Type() != 3;
  if (m_bGridStale) return;
  m_feed.Feed(m_pList.get());
}

// The grid calls this through the source set in OnCreate. Each call takes one element off the
// feed; FALSE tells the grid there is none to take.
BOOL CNewsPaneWnd::NextForGrid(CNewsHeadline& h) {
  CNewsFeedElement e;
  if (!m_feed.TakeFirst(&e, m_pList.get())) return FALSE;
  h.strTime = e.strTime;
  h.strTitle = e.strTitle;
  h.strSymbols = e.strRelatedSymbols;
  NoticeRecord(e.rec, h.notice);
  return TRUE;
}

// The grid and the feed are emptied first so that they do not go on with headlines of the old
// selection. The watch list comes before the load, which filters by its ids. If the load fails,
// the held list is kept and handed out again.
void CNewsPaneWnd::ReloadAll() {
  if (m_grid.m_hWnd) m_grid.ClearHeadlines();
  m_feed.Reset();
  SubscribeWatchList();
  LoadHeadlines();
  HandToGrid();
  m_split.ReloadPanes();
  ShowByType();
}

// ---- showing by type

void CNewsPaneWnd::ShowByType() {
  CNewsModeData* pData = GetNewsModeData();
  if (!pData || !m_split.m_hWnd || !m_grid.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int t = pData->GetType();
  m_split.GetTitleWnd().SetShowHeader(pData->GetShowTitle() ? TRUE : FALSE);
  if (t == 1 || t == 2 || t == 4) {
    // Type 1 shows headlines only, type 4 the article only, and type 2 both if the article window
    // is switched on. So type 4 gives the layout a detail but no title, and type 1 the reverse.
    const BOOL bDetail = t == 4 || (t == 2 && pData->GetShowDetailWnd());
    m_grid.ShowWindow(SW_HIDE);
    m_grid.SetActive(0);
    m_split.SetLayout(bDetail, pData->GetTopSize(), pData->GetDownSize(), t != 4);
    m_split.MoveWindow(&rc);
    m_split.ShowWindow(SW_SHOW);
    if (bDetail) {
      CNewsTitleWnd& title = m_split.GetTitleWnd();
      // An article window needs a headline to show, so the first one is selected when none is. The
      // article is loaded only if its index differs from the selection, since this also runs on
      // each resize and would otherwise load it again.
      if (title.GetSelected() < 0 && m_pList && m_pList->GetCount() > 0) title.Select(0, FALSE);
      if (m_split.GetDetailWnd().GetCurrentIndex() != title.GetSelected()) m_split.GetDetailWnd().ShowArticle(title.GetSelected());
    }
    m_split.RedrawPanes();
  } else if (t == 3) {
    // The list held back while the grid was hidden is fed now, before the grid appears.
    if (m_bGridStale) HandToGrid();
    m_split.ShowWindow(SW_HIDE);
    m_grid.MoveWindow(&rc);
    m_grid.ShowWindow(SW_SHOW);
    m_grid.SetActive(1);
  } else {
    m_split.ShowWindow(SW_HIDE);
    m_grid.ShowWindow(SW_HIDE);
  }
}

// Kept out of ShowByType, which also runs on resizing, so a mere layout pass does not call Pause
// and start a paused grid.
void CNewsPaneWnd::RunGridByType() {
  if (m_grid.m_hWnd) m_grid.Pause(Type() == 3 ? FALSE : TRUE);
}

// Runs once; a second call returns at the top. Each step uses the one before: the watch ids filter
// the headlines, and these fill the grid and the splitter. The grid is started only after the
// layout has been made.
void CNewsPaneWnd::InitPane() {
  if (IsInitialized()) return;
  CPaneWnd::InitPane();
  CNewsModeData* pData = GetNewsModeData();
  if (!pData) return;
  const int t = pData->GetType();
  m_split.SetLayout(t == 4 || (t == 2 && pData->GetShowDetailWnd()), pData->GetTopSize(), pData->GetDownSize(),
                    t != 4);
  SubscribeWatchList();
  LoadHeadlines();
  HandToGrid();
  m_grid.SetSettings(pData);
  m_grid.SetSpeedSetting(pData->GetSpeed());
  m_split.ReloadPanes();
  ShowByType();
  RunGridByType();
  SyncListId();
}

// Shows the article of a headline. If the article window is closed, type 2 opens it, and
// ShowByType then shows the selected headline rather than nIndex. Type 1 does nothing.
void CNewsPaneWnd::ShowArticle(int nIndex, BOOL bForce) {
  if (!m_split.HasDetail() || !m_split.HasTitle()) {
    if (Type() == 2) SetShowDetail(TRUE);
    return;
  }
  CNewsDetailWnd& detail = m_split.GetDetailWnd();
  // Unless forced, a pinned page that still has an article ignores the new index. An empty one
  // looks up the remembered headline, whose index may have changed since; an empty date means
  // nothing is remembered.
  if (!bForce && detail.IsPinned()) {
    // A kept article stays; a page emptied by a reset takes it back.
    if (detail.GetCurrentIndex() >= 0 || !m_pList || m_remembered.date[0] == 0) return;
    nIndex = m_pList->FindHeadline(&m_remembered);
    if (nIndex < 0) return;
  }
  detail.ShowArticle(nIndex);
  if (detail.GetCurrentIndex() >= 0) m_remembered = detail.GetRecord();
}

void CNewsPaneWnd::OnDetailClosed() { SetShowDetail(FALSE); }

// Closing the article in type 4 must skip the comparison, because the type has to change whatever
// the flag says. In other cases an unchanged flag returns early and the document is not marked as
// modified.
void CNewsPaneWnd::SetShowDetail(BOOL bShow) {
  CNewsModeData* pData = GetNewsModeData();
  if (!pData) return;
  if (pData->GetType() == 4 && !bShow)
    pData->SetType(2);  // the article alone closed: the headlines come back in its place
  else if ((pData->GetShowDetailWnd() != 0) == (bShow != FALSE))
    return;
  pData->SetShowDetailWnd(bShow ? 1 : 0);
  ShowByType();
  SetDocModified(2, 1, 0);
  // The focus may have been in the window that has just been hidden, so the headlines take it.
  if (!bShow && m_split.GetTitleWnd().m_hWnd) m_split.GetTitleWnd().SetFocus();
}

// The splitter has already moved its windows, so only the settings are updated. The next
// ShowByType passes the stored sizes back to the layout.
void CNewsPaneWnd::OnSplitDragged(int nTop, int nDown) {
  CNewsModeData* pData = GetNewsModeData();
  if (!pData) return;
  pData->SetSplitSizes(nTop, nDown);
  pData->SetType(2);
  SetDocModified(2, 1, 0);
}

void CNewsPaneWnd::OnSplitMerged(int nType) {
  CNewsModeData* pData = GetNewsModeData();
  if (!pData) return;
  pData->SetType(nType);
  SetDocModified(2, 1, 0);
}

void CNewsPaneWnd::SetDetailCaptionFocus(BOOL bFocus) {
  if (m_split.GetDetailWnd().m_hWnd) m_split.GetDetailWnd().SetCaptionFocus(bFocus);
}

BOOL CNewsPaneWnd::FocusDetail() {
  if (!m_split.HasDetail() || !m_split.GetDetailWnd().m_hWnd) return FALSE;
  m_split.GetDetailWnd().SetFocus();
  return TRUE;
}

// Lists the names of the chosen providers in the order of the manager's set, not the order chosen.
// Providers no longer offered are left out, and each name is followed by two spaces, the last one
// too.
CString CNewsPaneWnd::GetFilterText() {
  CNewsModeData* pData = GetNewsModeData();
  IStockMgr* pMgr = StockMgr();
  std::unique_ptr<CNewsProviderSet> pSet(pMgr ? pMgr->CreateNewsProviderSet() : nullptr);
  CString text;
  if (!pData || !pSet) return text;
  const CStringArray& chosen = pData->GetProviderList();
  for (int i = 0; i < pSet->GetProviderCount(); i++) {
    NewsProviderRec rec{};
    if (!pSet->GetProvider(i, rec)) continue;
    const CString code = CNewsProviderSet::FieldText(rec.code, sizeof rec.code);
    for (int k = 0; k < chosen.GetSize(); k++)
      if (chosen[k] == code) {
        text += CNewsProviderSet::FieldText(rec.name, sizeof rec.name) + "  ";
        break;
      }
  }
  return text;
}

void CNewsPaneWnd::OpenRelatedSymbol(const CString& strSymbol) {
  IStockMgr* pMgr = StockMgr();
  CString name;
  // A symbol the manager cannot look up is not sent to the linked panes.
  if (!pMgr || !pMgr->LookUpSymbolString(1, strSymbol, "", name)) return;
  SendSymbolLink(strSymbol, nullptr, "");
}

void CNewsPaneWnd::ShowRelatedSymbolMenu(const CString& strSymbol, CPoint ptScreen) {
  IStockMgr* pMgr = StockMgr();
  auto& hooks = GetPaneHooks();
  if (!pMgr || strSymbol.IsEmpty() || !hooks.fnSymbolTypeMenu) return;
  CString symbol = strSymbol;
  // A symbol without a dot gets its default exchange: ABC with the default X becomes ABC.X, while
  // ABC.Y stays as it is. If no default is known, the bare symbol is used.
  if (symbol.Find('.') < 0)
    if (CSymbolTableMgr* pTables = pMgr->GetSymbolTableMgr()) {
      const CString exchange = pTables->GetDefaultExchange(symbol);
      if (!exchange.IsEmpty()) symbol += "." + exchange;
    }
  TrackSymbolTypeMenu(this, pMgr, symbol, ptScreen);
}

void CNewsPaneWnd::OnDetailEscape() {
  if (m_split.GetTitleWnd().m_hWnd) m_split.GetTitleWnd().SetFocus();
  m_split.RepaintDetail();
}

// The server name is read from the concrete manager class, so another implementation of the
// interface, like a missing manager, gives an empty text.
CString CNewsPaneWnd::GetArticleServer() {
  auto* pMgr = dynamic_cast<CStockMgr*>(StockMgr());
  return pMgr ? pMgr->GetHtmlServer() : CString();
}

void CNewsPaneWnd::SetNoticeFunction(NoticeFunction fn) { Notice() = std::move(fn); }

// Flattens a record into the notice bytes kept with a grid headline. The pointers are cleared
// because the notice can outlive the list that owns what they point to. The record must stay at
// least 156 bytes long, or the copy would read past its end.
void CNewsPaneWnd::NoticeRecord(const NewsHeadlineRec& rec, BYTE (&notice)[156]) {
  NewsHeadlineRec copy = rec;
  copy.related = nullptr;
  copy.relatedCount = 0;
  copy.block = nullptr;
  copy.blockLength = 0;
  std::memcpy(notice, &copy, sizeof notice);
}

void CNewsPaneWnd::OnTitleOpened(int nIndex) {
  const NewsHeadlineRec* p = m_pList ? m_pList->GetAt(nIndex) : nullptr;
  if (!p) return;
  NewsHeadlineRec rec = *p;
  rec.related = nullptr;
  rec.relatedCount = 0;
  if (Notice()) Notice()(this, rec);
}

void CNewsPaneWnd::RedrawAll() {
  Invalidate();
  m_split.RedrawPanes();
  if (m_grid.m_hWnd) m_grid.Invalidate();
}

void CNewsPaneWnd::RefreshLayout() {
  if (!IsInitialized()) return;
  m_grid.Remeasure();
  m_split.RefreshFonts();
  ShowByType();
  SetDocModified(2, 0, 0);
}

// ---- the virtual contract

BOOL CNewsPaneWnd::IsShowingDetail() {
  return m_split.HasDetail() && m_split.GetDetailWnd().IsShowingArticle();
}

// Only the grid type reacts. For the others the grid is hidden and its pause state is left alone.
void CNewsPaneWnd::EnableDataNotify(BOOL bEnable) {
  if (Type() == 3 && m_grid.m_hWnd) m_grid.Pause(bEnable ? FALSE : TRUE);
}

BOOL CNewsPaneWnd::IsToolKeyMessage(const MSG* pMsg) { return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' '; }

void CNewsPaneWnd::FlushPendingUpdate(BOOL bPause) {
  if (!m_grid.m_hWnd) return;
  m_grid.Pause(bPause);
  if (!bPause) m_grid.Invalidate();
}

// ---- commands

void CNewsPaneWnd::OnFontCmd(UINT nID) {
  CNewsModeData* pData = GetNewsModeData();
  if (!IsInitialized() || !pData) return;
  // 6105 enlarges, 6106 reduces and 6107 resets. When the size does not change, nothing is
  // measured again and the document stays unmodified.
  const BOOL bChanged = nID == 6105 ? pData->IncreaseFontSize()
                        : nID == 6106 ? pData->DecreaseFontSize()
                                      : pData->ResetFontSize();
  if (!bChanged) return;
  m_grid.Remeasure();
  m_split.RefreshFonts();
  ShowByType();
  SetDocModified(2, 0, 0);
}

void CNewsPaneWnd::OnUpdateFontCmd(CCmdUI* pCmdUI) {
  if (CNewsModeData* pData = GetNewsModeData()) pData->OnUpdateFontCmd(pCmdUI);
}

void CNewsPaneWnd::OnSpeed(UINT nID) {
  CNewsModeData* pData = GetNewsModeData();
  // The three commands follow each other: 9052 gives speed 1, 9053 gives 2 and 9054 gives 3.
  const int nSpeed = static_cast<int>(nID - kSpeedFirst) + 1;
  if (!pData || pData->GetSpeed() == nSpeed) return;
  pData->SetSpeed(nSpeed);
  m_grid.SetSpeedSetting(nSpeed);
  SetDocModified(2, 0, 0);
}

void CNewsPaneWnd::OnUpdateSpeed(CCmdUI* pCmdUI) {
  CNewsModeData* pData = GetNewsModeData();
  pCmdUI->Enable(pData && pData->GetType() == 3);
  // The reverse of OnSpeed: speed 2 plus 9051 is 9053, so that item gets the check mark.
  pCmdUI->SetCheck(pData && static_cast<UINT>(pData->GetSpeed()) + 9051 == pCmdUI->m_nID);
}

void CNewsPaneWnd::OnToggleTitle() {
  CNewsModeData* pData = GetNewsModeData();
  if (!pData) return;
  pData->SetShowTitle(pData->GetShowTitle() ? 0 : 1);
  m_split.ReloadPanes();
  ShowByType();
  SetDocModified(2, 0, 0);
}

void CNewsPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI) {
  CNewsModeData* pData = GetNewsModeData();
  // The grid has no headline title to show or hide, so the item is greyed and unchecked whatever
  // the setting says.
  if (pData && pData->GetType() == 3) {
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->SetCheck(pData && pData->GetShowTitle());
}

// Passes the command on to the main frame as 6122. It is posted, so the frame handles it after
// this handler has returned.
void CNewsPaneWnd::On6121() {
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}

void CNewsPaneWnd::OnSettings() {
  if (!GetNewsModeData() || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditNewsSettings(this);
}

// Takes over edited settings and does only the work the differences call for. All comparisons come
// before CopyFrom, since afterwards both sides are equal. Changed filters or a changed list reload
// the data, display changes measure and set fonts again, and a changed title only reloads the
// panes; the first case that applies is the one that runs.
void CNewsPaneWnd::ApplyModeData(CModeData* pEdited) {
  CNewsModeData* pOwn = GetNewsModeData();
  auto* pNew = dynamic_cast<CNewsModeData*>(pEdited);
  if (!pOwn || !pNew) return;
  SetDocModified(2, 0, 0);
  const bool bDisplay = pOwn->GetType() != pNew->GetType() || pOwn->GetShowDetailWnd() != pNew->GetShowDetailWnd() ||
                        pOwn->GetFontSize() != pNew->GetFontSize() ||
                        pOwn->GetTextFontFace() != pNew->GetTextFontFace() ||
                        pOwn->GetDigitFontFace() != pNew->GetDigitFontFace();
  const bool bFilters = pOwn->GetFilterSymbol() != pNew->GetFilterSymbol() ||
                        pOwn->GetFilterCat() != pNew->GetFilterCat() ||
                        pOwn->GetFilterProvider() != pNew->GetFilterProvider() ||
                        !SameIds(pOwn->GetProviderList(), pNew->GetProviderList()) ||
                        !SameIds(pOwn->GetCatList(), pNew->GetCatList());
  const CListID before = *pOwn->GetSymbolList(0), after = *pNew->GetSymbolList(0);
  const bool bList = before.ToString() != after.ToString();
  const bool bTitle = pOwn->GetShowTitle() != pNew->GetShowTitle();
  pOwn->CopyFrom(*pNew);
  // A pane not yet initialized just keeps the settings; InitPane reads them when it loads.
  if (!IsInitialized()) return;
  m_grid.SetSettings(pOwn);
  m_grid.SetSpeedSetting(pOwn->GetSpeed());
  if (bFilters || bList) {
    m_split.ResetData();
    ReloadAll();
    SyncListId();
  } else if (bDisplay) {
    m_grid.Remeasure();
    m_split.RefreshFonts();
  } else if (bTitle) {
    m_split.ReloadPanes();
  }
  ShowByType();
  RunGridByType();
  SendSortToSyncPanes();
  if (CPageViewWnd* pView = GetPageView()) pView->NotifyMainFrameBars(CNewsModeData::kPaneKind, after.ToString());
  RedrawAll();
}

void CNewsPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CPaneRecord* pRecord = GetPaneRecord();
  if (!pRecord || pRecord->GetMode() != CNewsModeData::kPaneKind) return;
  ShowContextMenu(point);
}

void CNewsPaneWnd::ShowContextMenu(CPoint ptScreen) {
  if (!CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // The grid stands still while the menu is open. Its earlier state is put back afterwards, so a
  // grid that was already paused does not start running.
  const BOOL bWasPaused = m_grid.m_hWnd ? m_grid.IsPaused() : TRUE;
  if (m_grid.m_hWnd) m_grid.Pause(TRUE);
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  // The link item is added before FilterContextMenu runs, so that filter sees it as well.
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, ptScreen);
  if (m_grid.m_hWnd) m_grid.Pause(bWasPaused);
}

// ---- notifications

LRESULT CNewsPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int nKind = static_cast<int>(wParam);
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  CNewsModeData* pData = GetNewsModeData();
  if (!IsInitialized() || !pData) return 0;
  // A list notice is the frame's first: its tabs may show the list.
  if (nKind == 14 && pRecord)
    if (CPaneFrame* pFrame = GetPaneFrame(); pFrame && pFrame->HandleListNotify(pRecord)) SyncListId();
  // Kinds outside 12 to 20 end here. Kind 14 has been offered to the frame's tabs above and still
  // goes on to its case below.
  if (nKind < 12 || nKind > 20) return 0;
  switch (nKind) {
    case 13:
    case 14:
      // The headlines depend on the symbol lists only while the symbol filter is on.
      if (pData->GetFilterSymbol()) ReloadAll();
      break;
    case 18: {
      if (!m_pList || !pRecord) break;
      CNewsProviderSet set;
      if (!FillProviderSet(set)) break;
      // Read before the new headlines go in, because they shift the rows. A view at the very top,
      // row 0, is reported differently from one the user has scrolled down.
      const int nFirst = m_split.GetTitleWnd().GetFirstRow();
      PrepareFilter(set);
      // One notice is merged into the held list instead of loading everything again. If it adds
      // nothing, for example because the filters reject it, the windows are left alone.
      const int nAdded = m_pList->LoadHeadline(static_cast<const NewsNotifyRec*>(pRecord), &set, &m_watchIds, &m_cats,
                                               nullptr, nullptr, -1);
      if (nAdded <= 0) break;
      HandToGrid();
      // The selection and the first row stay on their headlines, which the new ones moved down.
      m_split.OnHeadlinesChanged(nFirst == 0);
      break;
    }
    case 20: {
      if (!pRecord || !m_split.HasDetail() || !m_pList) break;
      const auto* p = static_cast<const NewsArticleNotice*>(pRecord);
      const NewsHeadlineRec* pShown = m_pList->GetAt(m_split.GetDetailWnd().GetCurrentIndex());
      // The article is refreshed only when code, date and serial all match the one shown. The text
      // fields have a fixed size, so each comparison is limited to it.
      if (pShown && strncmp(pShown->code, p->code, sizeof p->code) == 0 &&
          strncmp(pShown->date, p->date, sizeof p->date) == 0 && pShown->serial == p->serial)
        m_split.GetDetailWnd().Refresh();
      break;
    }
    case 12:
    case 16:
    case 17:
    case 19: {
      std::unique_ptr<CNewsHeadlineList> pList = LoadList();
      // An equal count is taken as no change: 40 against 40 drops the new list, 41 against 40
      // swaps it in.
      if (!pList || (m_pList && pList->GetCount() == m_pList->GetCount())) break;
      CNewsTitleWnd& title = m_split.GetTitleWnd();
      // Has to come before the swap, which deletes the old list the visible rows are compared
      // with.
      const BOOL bWindow = VisibleRowsChanged(m_pList.get(), *pList, title.GetFirstRow(), title.GetVisibleRowCount());
      m_pList = std::move(pList);
      HandToGrid();
      m_split.OnHeadlinesChanged(bWindow);
      break;
    }
    default:
      break;
  }
  return 0;
}

// Gives the pane another symbol list, passed as a pointer in wParam. It returns 1 when the list is
// taken and 0 when it is ignored: the symbol filter is off, the list has type 3, or name, type and
// id text are all unchanged.
LRESULT CNewsPaneWnd::OnSetListMsg(WPARAM wParam, LPARAM) {
  CNewsModeData* pData = GetNewsModeData();
  auto* pList = reinterpret_cast<CListID*>(wParam);
  if (!pData || !pList || !pData->GetFilterSymbol() || pList->GetType() == 3) return 0;
  const CListID* pOld = pData->GetSymbolList(0);
  if (pOld->GetName() == pList->GetName() && pOld->GetType() == pList->GetType() &&
      pOld->ToString() == pList->ToString())
    return 0;
  pData->SetSymbolList(*pList);
  SyncListId();
  SetDocModified(1, 0, 0);
  if (IsInitialized()) ReloadAll();
  return 1;
}

LRESULT CNewsPaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  CNewsModeData* pData = GetNewsModeData();
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (!IsInitialized() || wParam != KORR_NOTIFY_CALL || !pRec || pRec->nCode != 4) return 0;
  if (!pData || !pData->GetFilterSymbol() || !m_pWatch) return 0;
  // The user's lists changed: the watch list's symbols may have, so its news ids too.
  const CListID before = m_pWatch->GetListID();
  ReloadAll();
  CNewsTitleWnd& title = m_split.GetTitleWnd();
  if (m_pList && m_pList->GetCount() > 0 && title.m_hWnd) {
    title.Select(0, FALSE);
    if (m_split.HasDetail()) m_split.GetDetailWnd().ShowArticle(0);
  }
  RedrawAll();
  // A list that moved or was renamed: the settings follow it.
  if (m_pWatch && m_pWatch->GetListID().ToString() != before.ToString()) {
    pData->SetSymbolList(m_pWatch->GetListID());
    SyncListId();
    SetDocModified(1, 0, 0);
  }
  return 1;
}

LRESULT CNewsPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  m_split.NotifyColorChanged();
  RedrawAll();
  return 0;
}

LRESULT CNewsPaneWnd::OnDataReset(WPARAM, LPARAM) {
  CNewsModeData* pData = GetNewsModeData();
  if (!IsInitialized() || !pData) return 0;
  // The store forgets what it holds of the providers, then the service is asked again.
  const CStringArray& providers = pData->GetProviderList();
  if (IStockMgr* pMgr = StockMgr()) {
    // No chosen provider means all of them, so everything is cleared. Otherwise only the requests
    // of the chosen providers are, and the update request below follows the same rule.
    if (providers.GetSize() == 0) pMgr->ClearNewsRequests();
    for (int i = 0; i < providers.GetSize(); i++) pMgr->ClearNewsRequestsOf(providers[i]);
  }
  if (m_pList) m_pList->RequestUpdate(providers.GetSize() ? &providers : nullptr);
  m_remembered = NewsHeadlineRec{};
  // The record must be taken before ResetData empties the page. ShowArticle uses it later to bring
  // a pinned article back.
  if (pData->GetType() == 2 && m_split.HasDetail()) m_remembered = m_split.GetDetailWnd().GetRecord();
  m_split.ResetData();
  return 0;
}

// Replaces the provider choice with the single code in wParam, a null pointer counting as empty
// text. If the provider set ends up with none selected, FillProviderSet switches the filter off
// again during the reload.
LRESULT CNewsPaneWnd::OnSyncValue(WPARAM wParam, LPARAM) {
  CNewsModeData* pData = GetNewsModeData();
  if (!pData) return 0;
  const auto* pText = reinterpret_cast<LPCSTR>(wParam);
  CStringArray one;
  one.Add(pText ? pText : "");
  pData->SetProviderList(one);
  pData->SetFilterProvider(1);
  if (!IsInitialized()) return 1;
  SyncListId();
  ReloadAll();
  return 1;
}

// ---- printing

CString CNewsPaneWnd::BuildHtmlDocument() {
  CString doc = "<Table border = 0><tr><td>";
  for (int i = 0; i < m_split.GetPaneCount(); i++) {
    if (i == 0) {
      CNewsTitleWnd& title = m_split.GetTitleWnd();
      CString caption, rows;
      title.GetCaptionHtml(caption);
      title.GetRowsHtml(rows);
      doc += "<Table width = 100% border = 0>" + caption + "</Table>";
      doc += "<Table width = 100% border = 0>" + rows + "</Table>";
    } else {
      doc += "<Table width = 100% border = 1><tr><td>" + m_split.GetDetailWnd().GetArticleHtml() + "</td></tr></Table>";
    }
  }
  doc += "</td></tr></Table><br><br>";
  return "<html><body>" + doc + "</body></html>";
}

void CNewsPaneWnd::GetPrintHeaderFooter(CString& strHeader, CString& strFooter) {
  CString strMain;
  // Without a main frame the title stays empty and the header is still formatted.
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr) pMain->GetWindowText(strMain);
  CString strFormat;
  strFormat.LoadString(kIdsPrintHeader);
  strHeader.Format(strFormat, LPCSTR(strMain));
  strFooter.LoadString(kIdsPrintFooter);
}

void CNewsPaneWnd::PrintAsHtml() {
  CString strHeader, strFooter;
  GetPrintHeaderFooter(strHeader, strFooter);
  if (!m_printer.Print(this, kHtmlID, BuildHtmlDocument(), strHeader, strFooter, GetArticleServer()))
    kLog.Trace("news pane: the document was not printed");
}

void CNewsPaneWnd::PrintPreviewHtml() {
  // The desktop's print dialog holds the preview.
  PrintAsHtml();
}

// Estimates the pages from the article's height. A height of 3000 at scale 2 on 2500 printable
// units gives 6000 / 2500 = 2, plus 2 makes 4. With no article window or no printable height the
// result is 2, and the test also prevents a division by zero.
int CNewsPaneWnd::GetPrintPageCount(int nScale, const CRect& rcPrintable, BOOL bPaginate) {
  if (!bPaginate) return 1;
  const int nHeight = m_split.HasDetail() ? m_split.GetDetailWnd().GetContentHeight() : 0;
  const int nPrintable = rcPrintable.Height();
  return (nPrintable > 0 ? nHeight * std::max(1, nScale) / nPrintable : 0) + 2;
}

int CNewsPaneWnd::GetPrintPageCount(CDC*, const CRect&) { return 1; }

// The pane's windows at the printer's scale, where the page view placed the DC.
void CNewsPaneWnd::PrintPaneAt(CDC* pDC, BOOL nScale, int, const CRect&, int, int) { DrawToDC(pDC, nScale); }

void CNewsPaneWnd::DrawToDC(CDC* pDC, BOOL bScale) {
  if (!pDC) return;
  // The parameter is declared BOOL but carries a scale factor: 4 draws at four times the size, and
  // 0 is raised to 1.
  const int nScale = std::max(1, static_cast<int>(bScale));
  const int t = Type();
  if (t == 1 || t == 2) {
    const CPoint old = pDC->GetViewportOrg();
    for (int i = 0; i < m_split.GetPaneCount(); i++) {
      CWnd* pPane = m_split.GetPane(i);
      if (!pPane || !pPane->m_hWnd) continue;
      CRect rc;
      pPane->GetWindowRect(&rc);
      ScreenToClient(&rc);
      // Each window draws from its own origin, so the origin is moved to its scaled place in the
      // pane. With an old x of 100, a left edge of 200 and scale 4 it becomes 900. The old origin
      // is restored after the loop for the caller.
      pDC->SetViewportOrg(old.x + rc.left * nScale, old.y + rc.top * nScale);
      if (i == 0) m_split.GetTitleWnd().DrawTo(pDC, nScale);
      else m_split.GetDetailWnd().DrawForPrint(pDC, nScale);
    }
    pDC->SetViewportOrg(old);
  } else if (t == 3 && m_grid.m_hWnd) {
    // Pausing keeps the headlines from moving while they are drawn; the earlier state is then
    // restored.
    const BOOL bWasPaused = m_grid.IsPaused();
    m_grid.Pause(TRUE);
    m_grid.RenderTo(pDC);
    m_grid.Pause(bWasPaused);
  }
}
