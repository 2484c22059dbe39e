/*
 * Loads the members of a sector's sub group and serves them to a grid, a bar chart, two info
 * windows and a scatter chart. InitPane builds the group table and quote pools, loads the list and
 * index keys, fills the children from the mode data and lays them out. The stock list keeps its
 * own order; m_items maps displayed rows to it, so lookups by row go through that map. Selections
 * store the active symbol in the mode data and refresh the views that depend on it. Hiding the
 * pane gives up its index keys and empties its member quote list, and showing it loads them again.
 */
#include "SectorPaneWnd.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "ModeData.h"
#include "PageDoc.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "SectorModeData.h"
#include "StockList.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "pageview/PageView.h"

IMPLEMENT_DYNCREATE(CSectorPaneWnd, CPaneWnd)

namespace {

constexpr UINT_PTR kTypeTimer = 4;
constexpr int kTabHeight = 18;
constexpr int kSectorTable = 26;
constexpr char kPoolOwner[] = "AdvPaneWnd";

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

// The command IDs are repeated in OnUpdateToggle and OnFontSize, which choose by them, so a change
// here has to be made there too. Codes 1 and 7 from the tab strip report a changed tab and the
// rotation switch.
BEGIN_MESSAGE_MAP(CSectorPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_CONTROL(1, kTabID, OnTypeTabChange)
  ON_CONTROL(7, kTabID, OnTypeTabRotate)
  ON_COMMAND(7502, OnToggleTitle)
  ON_COMMAND(7503, OnToggleHeader)
  ON_COMMAND(7505, OnToggleUpDownSymbol)
  ON_COMMAND(7506, OnToggleSuttle)
  ON_UPDATE_COMMAND_UI(7502, OnUpdateToggle)
  ON_UPDATE_COMMAND_UI(7503, OnUpdateToggle)
  ON_UPDATE_COMMAND_UI(7505, OnUpdateToggle)
  ON_UPDATE_COMMAND_UI(7506, OnUpdateToggle)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(6120, OnAddToList)
  ON_COMMAND(6121, OnResetSystemPage)
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChange)
END_MESSAGE_MAP()

CSectorPaneWnd::CSectorPaneWnd() : m_poolIndex(0), m_poolMembers(0) {}

// Gives back the reference that LoadGroupList obtained from CreateSymbolList.
CSectorPaneWnd::~CSectorPaneWnd() {
  if (m_pStockList) m_pStockList->Release();
  m_pStockList = nullptr;
}

// Null when the pane has no mode data of this kind, which is why callers test the result before
// using it.
CSectorModeData* CSectorPaneWnd::GetSectorModeData() {
  return dynamic_cast<CSectorModeData*>(GetModeDataOfKind(9));
}

// WS_CLIPCHILDREN keeps the pane's background fill from painting over its children.
BOOL CSectorPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

// Children start with no size; LayoutChildren gives them their places later. Returning -1 makes
// the creation of the pane fail.
int CSectorPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndChart.Create(this, kChartID)) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_wndTab.Create(WS_CHILD | WS_VISIBLE, none, this, kTabID)) return -1;
  if (!m_wndInfoFI.Create(this, kInfoFIID) || !m_wndInfo.Create(this, kInfoID)) return -1;
  if (!m_wndScatter.Create(this, kScatterID)) return -1;
  m_wndGrid.Create(this, none, kGridID);
  return 0;
}

// ---- the groups and the member list

void CSectorPaneWnd::InitInfoGroupData() {
  if (!m_groups.Build(CStockKey::GetInfoArray(kSectorTable)))
    g_ZephLog(64).Write("CSectorPaneWnd  InitInfoGroupData - Info_MoneyFlow is empty !");
}

// Takes the sub group's members, registers them with the quote pool, drops those the pool has no
// key for, and builds the stock list from the rest. The former list is released first, so a
// failure on the way leaves no list and GetSymbolCount returns 0.
BOOL CSectorPaneWnd::LoadGroupList() {
  m_arrMemberIDs.RemoveAll();
  m_arrDisplayNames.RemoveAll();
  if (m_pStockList) m_pStockList->Release();
  m_pStockList = nullptr;
  CSectorModeData* p = GetSectorModeData();
  if (!p || !m_groups.ResolveSubGroup(p)) return FALSE;
  const std::vector<CString>* members = m_groups.GetMembers(p->GetGroupSubIdx());
  // A sub group without a member entry counts as loaded but empty, hence TRUE.
  if (!members) return TRUE;
  m_strTitle = m_groups.GetGroupName(p->GetGroupIdx()) + m_groups.GetSubName(p->GetGroupSubIdx());
  for (const CString& m : *members) m_arrMemberIDs.Add(m);
  CString text;
  for (INT_PTR i = 0; i < m_arrMemberIDs.GetSize(); i++) text += (i ? "," : "") + m_arrMemberIDs[i];
  if (!text.IsEmpty()) {
    // The handle of the first call is kept and its list updated on later ones, so changing groups
    // does not pile up lists in the pool.
    if (m_hMemberList)
      m_poolMembers.UpdateQuoteListWithData(m_hMemberList, text, 1, 0);
    else
      m_hMemberList = m_poolMembers.AddQuoteListWithData(text, 1, 0, 1);
  }
  // Members the quote service does not know are left out of the list.
  bool dropped = false;
  // Runs backwards so that RemoveAt does not shift entries still to be checked. It has to follow
  // the pool update above, which is what supplies the keys looked up here.
  for (INT_PTR i = m_arrMemberIDs.GetSize() - 1; i >= 0; i--)
    if (!m_poolMembers.GetPoolStockKey(m_arrMemberIDs[i])) {
      m_arrMemberIDs.RemoveAt(i);
      dropped = true;
    }
  if (dropped) {
    text.Empty();
    for (INT_PTR i = 0; i < m_arrMemberIDs.GetSize(); i++) text += (i ? "," : "") + m_arrMemberIDs[i];
  }
  IStockMgr* pMgr = StockMgr();
  CListID id;
  id.SetData(5, text, 1);
  CStockList* pList = nullptr;
  if (!pMgr || !pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return FALSE;
  m_pStockList = pList;
  m_pStockList->BuildTable();
  m_strSubExchange.Empty();
  CString first;
  // The first member's sub exchange stands for the whole group. LoadIndexKeys chooses the index by
  // it, so this list must be loaded before.
  if (m_pStockList->GetSymbolID(0, first))
    if (CStockKey* k = m_poolMembers.GetPoolStockKey(first)) m_strSubExchange = CString(k->GetSubExchange(), 1);
  BuildDisplayNames();
  return TRUE;
}

// Entry i belongs to entry i of the stock list, not to displayed row i. A symbol without a name is
// shown by its ID, so the two stay the same length.
void CSectorPaneWnd::BuildDisplayNames() {
  m_arrDisplayNames.RemoveAll();
  for (int i = 0; m_pStockList && i < m_pStockList->GetCount(); i++) {
    CString sid;
    m_pStockList->GetSymbolID(i, sid);
    const CString name = m_groups.GetSymbolName(sid);
    m_arrDisplayNames.Add(name.IsEmpty() ? sid : name);
  }
}

void CSectorPaneWnd::LoadIndexKeys() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  m_poolIndex.ClearPoolStockKey();
  // The keys belong to the pool just cleared, so the pointers are dropped along with them.
  m_pIndexKey[0] = m_pIndexKey[1] = nullptr;
  m_bNoIndexGroup = FALSE;
  const CString g = p->GetGroupIdx();
  auto add = [this](LPCSTR id) -> CStockKey* {
    return m_poolIndex.AddPoolStockKey(id, 0, 1, 1) ? m_poolIndex.GetPoolStockKey(id) : nullptr;
  };
  if (g.CompareNoCase("1") == 0) {
    if (m_strSubExchange == "T") m_pIndexKey[0] = add("TSE.TW");
    else if (m_strSubExchange == "O") m_pIndexKey[0] = add("OTC.TW");
  } else if (g.CompareNoCase("2") == 0) {
    CStockKey* a = add("000001.SH");
    CStockKey* b = add("399106.SZ");
    // This group shows its two indexes as a pair: if either key is missing, neither is used.
    if (a && b) {
      m_pIndexKey[0] = a;
      m_pIndexKey[1] = b;
    }
  } else if (g.CompareNoCase("3") == 0) {
    m_pIndexKey[0] = add("HSI.HK");
  } else if (g.CompareNoCase("4") == 0) {
    m_bNoIndexGroup = TRUE;
  }
  for (CStockKey* k : m_pIndexKey)
    if (k) {
      k->UpdateQuote();
      k->UpdateTick(1, 0, 0);
    }
}

// SetTimer with the same ID replaces the running timer. It also runs with the rotation off, in
// which case OnTimer leaves the Type alone. The list is loaded before the index keys, which depend
// on its first member.
void CSectorPaneWnd::ReloadGroup() {
  CSectorModeData* p = GetSectorModeData();
  if (p && m_hWnd) SetTimer(kTypeTimer, static_cast<UINT>(std::max(1, p->GetChartCycleTime()) * 1000), nullptr);
  LoadGroupList();
  LoadIndexKeys();
}

// Starts again at the first row, since an old scroll position may lie beyond a shorter list.
// InitPane therefore restores the stored position after this call.
void CSectorPaneWnd::SetupGrid() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  m_wndGrid.ShowHeader(p->GetShowHeader());
  m_wndGrid.SetTopRow(0);
  m_wndGrid.SetRowCount(GetSymbolCount());
  m_wndGrid.SetSortColumn(m_nSortColumn, m_nSortDirection);
  m_wndGrid.RefreshAll(TRUE);
  if (m_wndGrid.m_hWnd) m_wndGrid.RecalcLayout();
}

void CSectorPaneWnd::SyncActiveSymbolToGrid() {
  CSectorModeData* p = GetSectorModeData();
  m_wndGrid.SelectSymbol(p ? p->GetActiveSymbolID(0) : CString());
}

// The active ID is read before and after the grid's selection because selecting may change it; the
// info windows are refreshed only on a difference.
void CSectorPaneWnd::RefreshActiveSymbol() {
  CSectorModeData* p = GetSectorModeData();
  const CString before = p ? p->GetActiveSymbolID(0) : CString();
  SyncActiveSymbolToGrid();
  if (p && before.CompareNoCase(p->GetActiveSymbolID(0)) != 0) RefreshIdxInfo();
}

void CSectorPaneWnd::RefreshIdxInfo() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  if (m_bShowIdxInfo) {
    m_wndInfoFI.ResetList();
    m_wndInfo.ResetList();
  }
  if (p->GetShowScatter()) m_wndScatter.Refresh();
}

// Uses m_bShowIdxInfo, the pane's copy of the setting. InitPane sets that copy before calling
// this, while ApplySettings enables the windows again once it has changed it.
void CSectorPaneWnd::ApplyIdxInfoSettings() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  for (CSectorIdxInfo* w : {static_cast<CSectorIdxInfo*>(&m_wndInfoFI), &m_wndInfo}) {
    w->SetShowHeader(p->GetShowHeader());
    w->SetShowUpDownSymbol(p->GetShowUpDownSymbol());
  }
  m_wndInfoFI.SetViewType(p->GetFITabType());
  m_wndInfo.SetViewType(p->GetCSTabType());
  m_wndInfoFI.Reset(TRUE);
  m_wndInfo.Reset(TRUE);
  m_wndInfoFI.ShowTabs(TRUE);
  m_wndInfo.ShowTabs(TRUE);
  m_wndInfoFI.Enable(m_bShowIdxInfo);
  m_wndInfo.Enable(m_bShowIdxInfo);
}

// ---- what the child windows call

int CSectorPaneWnd::GetSymbolCount() {
  if (!m_pStockList) return 0;
  // The extra reference keeps the list alive while it is being counted.
  m_pStockList->AddRef();
  const int n = m_pStockList->GetCount();
  m_pStockList->Release();
  return n;
}

// Turns a displayed row into a stock list index, or -1 when out of range. If sorting has left
// m_items with the indexes 2, 0, 1, row 0 gives 2.
int CSectorPaneWnd::GetRowListIndex(int nRow) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_items.size())) return -1;
  return m_items[static_cast<size_t>(nRow)].nIndex;
}

// The reverse of GetRowListIndex: with indexes 2, 0, 1, list index 2 gives row 0. The range test
// relies on m_items having one entry for each list entry.
int CSectorPaneWnd::FindRowOfListIndex(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return -1;
  auto it = std::find_if(m_items.begin(), m_items.end(), [nIndex](const CSectorItem& i) { return i.nIndex == nIndex; });
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// Goes from row to list index, to symbol ID, to the key in the member pool; a failure at any step
// gives null. The key stays the pool's, so callers must not delete it or keep it past a reload.
CStockKey* CSectorPaneWnd::GetRowStockKey(int nRow) {
  if (!m_pStockList || m_items.empty()) return nullptr;
  const int i = GetRowListIndex(nRow);
  CString id;
  if (i < 0 || !m_pStockList->GetSymbolID(i, id)) return nullptr;
  return m_poolMembers.GetPoolStockKey(id);
}

// Kind 1 is the member selected in the grid, kind 2 the one shown in the first info window.
CStockKey* CSectorPaneWnd::GetInfoStockKey(int nKind) {
  if (nKind == 1) return GetRowStockKey(m_wndGrid.GetSelectedRow());
  if (nKind == 2) return m_wndInfoFI.GetShownKey();
  return nullptr;
}

// TRUE says that a list is loaded, not that the row has a symbol: for a row out of range the
// buffer is left empty. A null buffer just asks whether there is a list.
BOOL CSectorPaneWnd::GetRowSymbolID(int nRow, char* pszBuf) {
  if (!m_pStockList) return FALSE;
  if (pszBuf) *pszBuf = 0;
  const int i = GetRowListIndex(nRow);
  if (i >= 0 && pszBuf) m_pStockList->GetSymbolIDBuf(i, pszBuf, 0);
  return TRUE;
}

// With no rows it returns 0 and leaves strName untouched; for a row without a name it returns 1
// and empties it.
int CSectorPaneWnd::GetRowDisplayName(int nRow, CString& strName) const {
  if (m_items.empty()) return 0;
  const int i = GetRowListIndex(nRow);
  if (i < 0 || i >= m_arrDisplayNames.GetSize()) {
    strName.Empty();
    return 1;
  }
  strName = m_arrDisplayNames[i];
  return 0;
}

// A row out of range leaves id empty, and that empty ID becomes the active symbol. The comparison
// comes before the store, so the scatter chart reloads only on a real change.
void CSectorPaneWnd::SelectRow(int nRow) {
  m_nSelRow = nRow;
  char id[64] = "";
  GetRowSymbolID(nRow, id);
  CSectorModeData* p = GetSectorModeData();
  const BOOL changed = p && p->GetActiveSymbolID(0).CompareNoCase(id) != 0;
  if (p) p->SetActiveSymbolID(0, id);
  if (changed) m_wndScatter.ReloadMembers();
  RefreshIdxInfo();
  SetPageModified(2);
}

void CSectorPaneWnd::SetChartActiveSymbol(const CString& strID) {
  CSectorModeData* p = GetSectorModeData();
  if (p && strID.CompareNoCase(p->GetActiveSymbolID(0)) != 0) {
    // Stored first, because RefreshActiveSymbol selects in the grid whatever the mode data holds.
    p->SetActiveSymbolID(0, strID);
    m_wndScatter.ReloadMembers();
    RefreshActiveSymbol();
    RefreshIdxInfo();
  }
  if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
}

// Slot 1 of the active IDs is the symbol chosen in the first info window, slot 0 the member chosen
// in the pane. An ID that is already active is ignored, which ends the round trip when a window
// reports back its own selection.
void CSectorPaneWnd::SetInfoActiveSymbol(const CString& strID) {
  CSectorModeData* p = GetSectorModeData();
  if (m_bShowIdxInfo && p && strID.CompareNoCase(p->GetActiveSymbolID(1)) != 0) {
    p->SetActiveSymbolID(1, strID);
    m_wndInfoFI.ResetList();
    // The second window's related views list what is derived from the new member.
    if (m_wndInfo.GetViewSlot() == 2) m_wndInfo.ResetSelection();
    SetPageModified(2);
  }
}

// Stores nothing itself: it asks the first info window to select the symbol.
void CSectorPaneWnd::ShowMemberInfo(const CString& strID) {
  CSectorModeData* p = GetSectorModeData();
  if (m_bShowIdxInfo && p && strID.CompareNoCase(p->GetActiveSymbolID(1)) != 0) m_wndInfoFI.SelectSymbol(strID);
}

BOOL CSectorPaneWnd::IsPageSplitting() { return GetSplitState() != 0; }

void CSectorPaneWnd::SetPageModified(int nLevel) {
  CPaneFrame* f = GetPaneFrame();
  if (CzephDoc* pDoc = f ? f->GetDocument() : nullptr) pDoc->SetModifiedLevel(nLevel, TRUE);
}

// ---- life cycle

void CSectorPaneWnd::InitPane() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  if (!IsInitialized() && !m_bGroupsBuilt) {
    InitInfoGroupData();
    m_bGroupsBuilt = TRUE;
  }
  if (!m_bPoolsInit) {
    m_poolIndex.Init(kPoolOwner);
    m_poolMembers.Init(kPoolOwner);
    m_bPoolsInit = TRUE;
  }
  ReloadGroup();
  ResetSortOrder();
  SetupGrid();
  m_wndGrid.Setup(p->GetShowChart() && p->GetLayout() == 1 ? 10 : 9);
  RecalcChart();
  m_wndTab.FillTabs(p->GetNationalIndex());
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  m_wndTab.SetColorScheme(pScheme ? pScheme->GetStyle() : 0, 20);
  // Restores the stored scroll position; it must follow SetupGrid, which goes back to row 0.
  m_wndGrid.SetTopRow(p->GetScreenStart(0));
  m_wndScatter.InitChart();
  m_wndScatter.Enable(p->GetShowScatter());
  if (CFontRef* f = p->GetFont(0)) m_wndTab.SetTabFont(f->GetFont(), FALSE);
  m_bShowIdxInfo = p->GetShowIdxInfo();
  m_nSortDirection = p->GetSortType();
  // A stored sort direction of 0 means unsorted, so the column is then ignored and set to -1.
  m_nSortColumn = m_nSortDirection ? p->GetSortColumn() : -1;
  if (m_nSortDirection) {
    m_wndGrid.SetSortColumn(m_nSortColumn, m_nSortDirection);
    SortItems(m_nSortColumn);
    m_wndGrid.RefreshAll(TRUE);
  }
  m_bChartRotate = p->GetChartRotate();
  m_wndGrid.SetCycle(p->GetCycleMode(), p->GetCycleSec());
  SyncActiveSymbolToGrid();
  ApplyIdxInfoSettings();
  LoadSplitRatios();
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
  m_wndTab.SetRotating(p->GetChartRotate());
  if (m_hWnd) Invalidate(FALSE);
  g_ZephLog(64).Write("CSectorPaneWnd::InitPane - %d members of %s, index %s", GetSymbolCount(),
                      static_cast<LPCSTR>(p->GetGroupSubIdx()), m_pIndexKey[0] ? m_pIndexKey[0]->GetIDText() : "none");
  CPaneWnd::InitPane();
}

// On hiding, the member list's handle is kept and only its contents are emptied, so the next
// ReloadGroup can refill it. On showing, a pending reinitialization runs the whole of InitPane;
// otherwise reloading the group is enough.
void CSectorPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  if (bShow) {
    if (m_bReinitOnShow && IsInitialized()) {
      m_bReinitOnShow = FALSE;
      InitPane();
    } else if (IsInitialized()) {
      ReloadGroup();
      ResetSortOrder();
    }
  } else {
    if (m_hWnd) KillTimer(kTypeTimer);
    m_poolIndex.ClearPoolStockKey();
    m_pIndexKey[0] = m_pIndexKey[1] = nullptr;
    if (m_hMemberList) m_poolMembers.UpdateQuoteListWithData(m_hMemberList, "", 1, 0);
  }
  m_wndScatter.ShowChart(bShow);
  if (m_bShowIdxInfo) {
    m_wndInfoFI.Activate(bShow);
    m_wndInfo.Activate(bShow);
  }
}

// While paused it returns with the pending mark still set, so the repaint is made up for by a
// later call.
void CSectorPaneWnd::FlushPendingUpdate(BOOL bPaused) {
  if (bPaused || !IsUpdatePending()) return;
  if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
  if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
  if (m_hWnd) Invalidate(FALSE);
  SetUpdatePending(FALSE);
}

void CSectorPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  CString base;
  // The plain title is stored first and is what remains if the group is unknown; otherwise group
  // and sub group names go in front of it.
  base.LoadString(36010);
  *pTitle = base;
  CSectorModeData* p = GetSectorModeData();
  if (!p || p->GetGroupSubIdx().IsEmpty()) return;
  const CString group = m_groups.GetGroupName(p->GetGroupIdx());
  if (group.IsEmpty()) return;
  *pTitle = group + m_groups.GetSubName(p->GetGroupSubIdx()) + " " + base;
}

BOOL CSectorPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

void CSectorPaneWnd::RefreshLayout() {
  CRect rc;
  if (!m_hWnd) return;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
}

// A minimized or empty size is skipped, so the children keep their last places. Before
// initialization there is nothing to lay out; InitPane does the first layout itself.
void CSectorPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && IsInitialized()) LayoutChildren(cx, cy);
}

LRESULT CSectorPaneWnd::OnColorSchemeChange(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || !GetSectorModeData()) return 0;
  Invalidate(FALSE);
  if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
  if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
  if (m_bShowIdxInfo) {
    m_wndInfoFI.Invalidate(FALSE);
    m_wndInfo.Invalidate(FALSE);
  }
  // The scatter chart gets the message passed on, while the tab strip below is handed the new
  // style directly, with the same call as in InitPane.
  if (m_wndScatter.m_hWnd) m_wndScatter.SendMessage(WM_COLORSCHEME_CHANGED, wParam, lParam);
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  m_wndTab.SetColorScheme(pScheme ? pScheme->GetStyle() : 0, 20);
  if (m_wndTab.m_hWnd) m_wndTab.Invalidate(FALSE);
  return 0;
}
