// The sector pane's index information windows: the grid, its view tabs and
// scroll bar, the member lists of each view, keys and the settings they keep.
#include <VeltProxy.h>

#include <algorithm>
#include <cstring>

#include "BaseVolumeRatio.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "SectorViews.h"
#include "StockList.h"
#include "ZephAppBase.h"

namespace {

constexpr const char* kPoolOwner = "SectorIdxInfo";
constexpr int kRelatedBlock = 38;  // a symbol's derivatives board

// An empty list gives an empty text, which Reload compares like any other and takes as nothing to
// subscribe.
CString JoinIds(const std::vector<CString>& ids) {
  CString text;
  for (size_t i = 0; i < ids.size(); i++) text += (i ? "," : "") + ids[i];
  return text;
}

// The base stocks a symbol's attribute 12 names ("V1", comma-separated), each once.
std::vector<CString> BaseStockIDs(CStockKey* pKey) {
  std::vector<CString> ids;
  CString text;
  if (!pKey || !CStaticKey::GetExtAttrField(pKey->GetIDText(), 12, "V1", text)) return ids;
  // The bound includes the text's length so that the piece after the last comma is read too. "A,
  // B,A" gives A, then B with its blank trimmed, then a second A that the find drops; start is
  // then 7, past the length 6, and the loop ends.
  for (int start = 0; start <= text.GetLength();) {
    int end = text.Find(',', start);
    if (end < 0) end = text.GetLength();
    CString id = text.Mid(start, end - start);
    id.Trim();
    if (!id.IsEmpty() && id != "--" && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

}  // namespace

// ---- CSectorIdxInfoTabCtrl

void CSectorIdxInfoTabCtrl::FillTabs(BOOL bRelated) {
  DeleteAllItems();
  // The first row is padded with 0, which the loop skips, so it yields two tabs and the second row
  // three. The order must agree with ViewOfTab and TabOfView, which translate between tab
  // positions and views.
  const UINT ids[2][3] = {{62696, 62698, 0}, {62694, 62695, 62696}};
  for (UINT id : ids[bRelated ? 1 : 0]) {
    if (!id) continue;
    CString s;
    s.LoadString(id);
    InsertItem(-1, s);
  }
  ShowMenuButton(FALSE);
  SetRotating(FALSE);
  if (m_hWnd) RecalcLayout();
  SetCurSel(0, FALSE);
}

// ---- CSectorIdxInfo

BEGIN_MESSAGE_MAP(CSectorIdxInfo, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_CONTROL(CZephTabCtrl::TCN_ZEPH_SELCHANGE, kTabID, OnTabSelChange)
  ON_MESSAGE(WM_USER + 110, OnServiceEvent)
  ON_MESSAGE(WM_USER + 111, OnGetSlot)
  ON_MESSAGE(WM_USER + 112, OnMemberClicked)
  ON_MESSAGE(WM_USER + 113, OnReadRelatedBlock)
END_MESSAGE_MAP()

CSectorIdxInfo::CSectorIdxInfo() : m_pool(0) {}

CSectorIdxInfo::~CSectorIdxInfo() {
  // OnDestroy sets the handle to 0 after removing the list, so a window destroyed normally does
  // not remove it a second time here.
  if (m_hList) m_pool.RemoveQuoteListWithData(m_hList);
  ReleaseBaseStocks();
}

CSectorPaneWnd* CSectorIdxInfo::Pane() const {
  // The result is null before the window exists and when the parent is of another class, which is
  // why callers test it.
  return m_hWnd ? dynamic_cast<CSectorPaneWnd*>(GetParent()) : nullptr;
}

BOOL CSectorIdxInfo::Create(CWnd* pParent, UINT nID) {
  if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID))
    return FALSE;
  // The children start with empty rectangles; LayoutChildren gives them their places once the
  // window has a size.
  const CRect none(0, 0, 0, 0);
  if (!m_grid.Create(this, kGridID)) return FALSE;
  if (!m_wndScroll.Create(WS_CHILD | FSB_VERT | FSB_FLAT | SBS_VERT, none, this, kScrollID, 0)) return FALSE;
  if (!m_wndTab.Create(WS_CHILD, none, this, kTabID)) return FALSE;
  m_grid.SetOwnerPane(Pane());
  m_grid.ShowHeader(m_bShowHeader);
  m_pool.Init(kPoolOwner);
  return TRUE;
}

void CSectorIdxInfo::OnDestroy() {
  KillTimer(1);
  if (m_hList) m_pool.RemoveQuoteListWithData(m_hList);
  m_hList = 0;
  m_strListText.Empty();
  m_bBlockReadPosted = FALSE;  // its read goes with the window's queue
  ReleaseBaseStocks();
  CWnd::OnDestroy();
}

void CSectorIdxInfo::SetShowHeader(BOOL b) {
  if (b == m_bShowHeader) return;
  m_bShowHeader = b;
  if (m_grid.m_hWnd) m_grid.ShowGridHeader(b);
  if (m_bLoaded) LayoutChildren();
}

void CSectorIdxInfo::SetShowUpDownSymbol(BOOL b) {
  if (b == m_bShowUpDown) return;
  m_bShowUpDown = b;
  m_grid.SetShowUpDownSymbol(b);
  if (m_bLoaded) LayoutChildren();
}

void CSectorIdxInfo::SetViewType(int n) {
  const int before = m_nView;
  // The new view is set before the check because GetViewColumns reads m_nView. A view that yields
  // no fields falls back to 0, and the comparison below uses the final value: asking for an
  // unknown view while 0 is shown reloads nothing.
  m_nView = n;
  std::vector<int> fields;
  GetViewColumns(&fields, nullptr);
  if (fields.empty()) m_nView = 0;
  if (m_nView != before && m_bLoaded) Reload();
}

void CSectorIdxInfo::StoreView(CSectorModeData* pData, int nView) const { pData->SetCSTabType(nView); }

void CSectorIdxInfoFI::StoreView(CSectorModeData* pData, int nView) const { pData->SetFITabType(nView); }

void CSectorIdxInfo::ShowTabs(BOOL bShow) {
  m_bShowTabs = bShow;
  if (!m_wndTab.m_hWnd) return;
  // Filling the tabs selects the first one, so the tab of the current view has to be selected
  // again afterwards. A first tab that stands for view 1 picks the set of three captions.
  m_wndTab.FillTabs(ViewOfTab(0) == 1);
  const int tab = TabOfView(m_nView);
  if (tab >= 0 && tab < m_wndTab.GetItemCount()) m_wndTab.SetCurSel(tab, FALSE);
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (CFontRef* f = d ? d->GetFont(0) : nullptr) m_wndTab.SetTabFont(f->GetFont(), FALSE);
  m_wndTab.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  LayoutChildren();
}

void CSectorIdxInfo::OnTabSelChange() { OnTabChanged(); }

// Runs for a click through OnTabSelChange and directly from OnKeyDown, after the key has moved the
// selection. The view goes into the settings before SetViewType, whose Reload reads them.
void CSectorIdxInfo::OnTabChanged() {
  const int tab = m_wndTab.GetCurSel();
  if (!m_bShowTabs || tab < 0) return;
  const int view = ViewOfTab(tab);
  CSectorPaneWnd* p = Pane();
  if (CSectorModeData* d = p ? p->GetSectorModeData() : nullptr) StoreView(d, view);
  SetViewType(view);
  if (p) p->SetPageModified(1);
  if (m_grid.m_hWnd) m_grid.Invalidate(FALSE);
}

// Fields and captions are parallel lists: Reload takes the caption at a field's position, so both
// must have the same length in each view. Either pointer may be null, and a view outside 0 to 3
// leaves the caller's vectors untouched.
void CSectorIdxInfo::GetViewColumns(std::vector<int>* pFields, std::vector<UINT>* pCaptions) const {
  struct View {
    std::vector<int> fields;
    std::vector<UINT> captions;
  };
  static const View kViews[] = {
      {{2, 79, 199, 200}, {62679, 62681, 62683, 62684}},
      {{2, 49, 50, 48, 78, 79, 52, 13}, {62679, 62686, 62687, 62688, 62680, 62681, 62690, 62691}},
      {{2, 49, 50, 48, 101, 102, 51, 52}, {62679, 62686, 62687, 62688, 62692, 62693, 62689, 62690}},
      {{2, 79, 225, 199, 200, 201}, {62679, 62681, 62682, 62683, 62684, 62685}},
  };
  if (m_nView < 0 || m_nView > 3) return;
  if (pFields) *pFields = kViews[m_nView].fields;
  if (pCaptions) *pCaptions = kViews[m_nView].captions;
}

void CSectorIdxInfoFI::GetViewColumns(std::vector<int>* pFields, std::vector<UINT>* pCaptions) const {
  // Views other than 0 and 1 fill nothing here, so SetViewType sends this window back to view 0
  // for them.
  if (m_nView == 1) {
    if (pFields) *pFields = {2, 158, CSectorIdxInfoGrid::kShareField, CSectorIdxInfoGrid::kShareDiffField};
    if (pCaptions) *pCaptions = {62679, 40307, 40308, 40310};
  } else if (m_nView == 0) {
    CSectorIdxInfo::GetViewColumns(pFields, pCaptions);
  }
}

CStockKey* CSectorIdxInfo::GetSelectedKey() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  // The active symbol counts only while it is among the listed members, compared without regard to
  // case. Otherwise the grid is asked with an empty id.
  const CString active = d ? d->GetActiveSymbolID(GetViewSlot()) : CString();
  for (int i = 0; !active.IsEmpty() && i < m_grid.GetMemberCount(); i++)
    if (m_grid.GetMember(i).CompareNoCase(active) == 0) return m_grid.GetKeyOfSymbol(m_grid.GetMember(i));
  return m_grid.GetKeyOfSymbol("");
}

// Links the windows: the related views list what belongs to the key selected in the pane's
// GetInfoFI window. For views that do not list related symbols the result is null.
CStockKey* CSectorIdxInfo::GetIndexKey() {
  CSectorPaneWnd* p = Pane();
  return p && ListsRelated() ? p->GetInfoFI().GetSelectedKey() : nullptr;
}

// Gives the ids related to the index key. The raw text is cached per id and parsed on each call;
// OnBlockReady replaces or drops the cached text when the block arrives anew.
std::vector<CString> CSectorIdxInfo::LoadMembers(CStockKey* pIndexKey) {
  std::vector<CString> ids;
  if (!pIndexKey) return ids;
  const CString id = pIndexKey->GetIDText();
  CString text;
  auto it = m_memberLists.find(id);
  if (it != m_memberLists.end()) {
    text = it->second;
  } else {
    pIndexKey->UpdateDBData(kRelatedBlock, "");
    CStringArray* item = pIndexKey->GetDBItemStringArrayAt(kRelatedBlock, 0, "");
    // A missing block is not cached, so the next Reload asks for it again. An empty text is cached
    // and gives an empty list.
    if (!item || item->GetSize() == 0) return ids;
    text = item->GetAt(0);
    m_memberLists[id] = text;
  }
  BaseAttr* recs = nullptr;
  int count = 0;
  if (text.IsEmpty() || !VeltGetBaseAttrs(text, &recs, &count, 1) || !recs) return ids;
  for (int i = 0; i < count; i++) {
    const char* s = recs[i].info.id;
    // An id may fill its whole array without a terminating zero, so the length is bounded by the
    // array's size.
    if (s[0]) ids.emplace_back(s, static_cast<int>(strnlen(s, sizeof recs[i].info.id)));
  }
  // The records belong to this function once the call has delivered them, and the ids have been
  // copied out by now.
  VeltFreeBuffer(recs);
  return ids;
}

// Rebuilds the whole grid from the pane, the settings and the view. The order matters: members
// first, then base stocks and columns, then the quote rows, then the sort, and after it the
// selection and scroll position, since both are rows of the sorted grid.
void CSectorIdxInfo::Reload() {
  CSectorPaneWnd* p = Pane();
  if (!m_grid.m_hWnd || !p) return;
  std::vector<int> fields;
  std::vector<UINT> captions;
  GetViewColumns(&fields, &captions);
  std::vector<CString> members;
  CStockkeyPoolMgr* pool = &p->GetMemberPool();
  if (ListsRelated()) {
    CStockKey* k = GetIndexKey();
    m_strIndexID = k ? CString(k->GetIDText()) : CString();
    members = LoadMembers(k);
    pool = &m_pool;
  } else {
    m_strIndexID.Empty();
    for (INT_PTR i = 0; i < p->GetMemberIDs().GetSize(); i++) members.push_back(p->GetMemberIDs()[i]);
  }
  // Only the related views subscribe here; the sector's members are the pane's.
  const CString list = ListsRelated() ? JoinIds(members) : CString();
  // The subscription changes only when the joined ids differ from the last ones. An existing
  // handle is kept and given the new text, even an empty one; a new handle is made only for a list
  // that has members. Refresh and Activate empty m_strListText to make this test notice a
  // difference again.
  if (list != m_strListText) {
    if (m_hList)
      m_pool.UpdateQuoteListWithData(m_hList, list, 1, 0);
    else if (!list.IsEmpty())
      m_hList = m_pool.AddQuoteListWithData(list, 1, 0, 1);
    m_strListText = list;
  }
  m_grid.SetMembers(members, pool);
  // Needs the members set just before, because it walks the grid's list to find their base stocks.
  BuildBaseStocks();
  m_grid.ClearColumnFields();
  CUIntArray widths;
  CStringArray texts;
  for (size_t c = 0; c < fields.size(); c++) {
    m_grid.SetColumnField(static_cast<int>(c), fields[c]);
    CString s;
    s.LoadString(captions[c]);
    texts.Add(s);
    widths.Add(60);
  }
  m_grid.SetColumns(widths, texts);
  m_grid.LoadQuoteRows();
  m_grid.ResetComputedCaches(TRUE);
  m_grid.ClearSortStates();
  RestoreSort();
  CSectorModeData* d = p->GetSectorModeData();
  const int slot = GetViewSlot();
  const CString active = d ? d->GetActiveSymbolID(slot) : CString();
  auto it = std::find_if(members.begin(), members.end(), [&](const CString& m) { return m.CompareNoCase(active) == 0; });
  // The position in members is the data index, not the row: after sorting, member 0 may stand in
  // row 7. A symbol that is not found selects row 0.
  const int sel = it == members.end() ? -1 : m_grid.FindRowOfDataIndex(static_cast<int>(it - members.begin()));
  m_grid.SetSelectedRow(std::max(sel, 0));
  m_bLoaded = TRUE;
  const int page = std::max(1, m_grid.GetRowsPerPage());
  // The stored position is limited to what the list can scroll: with 25 members and 10 rows per
  // page, a stored 20 becomes 15. A list shorter than a page starts at 0.
  m_grid.SetFirstRow(std::clamp(d ? d->GetScreenStart(slot) : 0, 0, std::max(0, m_grid.GetMemberCount() - page)));
  LayoutChildren();
}

void CSectorIdxInfo::RestoreSort() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  const int slot = GetViewSlot();
  // The settings keep the field, not the column, because a field's column differs between views. A
  // view without that field gets column -1 and state 0.
  const int col = d ? m_grid.FindColumnOfField(d->GetSortFieldId(slot)) : -1;
  m_grid.SetSort(col, col >= 0 ? d->GetSortState(slot) : 0);
  m_grid.Resort();
}

// With bReload a shown window is loaded again and a hidden one is left alone, as Activate reloads
// it on showing. Without it the window is emptied: members, columns, selection, base stocks and
// timer go, and m_bLoaded makes the setters skip their layout or reload until the next Reload.
void CSectorIdxInfo::Reset(BOOL bReload) {
  if (!m_grid.m_hWnd) return;
  if (bReload) {
    if (m_bShown) Reload();
    return;
  }
  CSectorPaneWnd* p = Pane();
  if (CSectorModeData* d = p ? p->GetSectorModeData() : nullptr) d->SetActiveSymbolID(GetViewSlot(), "");
  m_bLoaded = FALSE;
  m_grid.SetMembers({}, &m_pool);
  m_grid.SetSelectedRow(0);
  m_grid.SetFirstRow(0);
  m_grid.ClearColumnFields();
  CUIntArray noWidths;
  CStringArray noTexts;
  m_grid.SetColumns(noWidths, noTexts);
  // The handle is kept with an empty list for later use, and the text must be tested before it is
  // emptied below.
  if (m_hList && !m_strListText.IsEmpty()) m_pool.UpdateQuoteListWithData(m_hList, "", 1, 0);
  m_strListText.Empty();
  m_strIndexID.Empty();
  ReleaseBaseStocks();
  if (m_hWnd) KillTimer(1);
  LayoutChildren();
}

void CSectorIdxInfo::SelectSymbol(const CString& strID) {
  if (!m_grid.m_hWnd || strID.IsEmpty()) return;
  int index = -1;
  for (int i = 0; i < m_grid.GetMemberCount() && index < 0; i++)
    if (m_grid.GetMember(i).CompareNoCase(strID) == 0) index = i;
  if (index < 0) return;
  const CString id = m_grid.GetMember(index);
  // The member's own spelling is passed on, not the caller's, as the search ignored case.
  OnMemberClicked(0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(id)));
  RestoreSort();
  // The row is looked up after RestoreSort, which may have moved it.
  const int row = m_grid.FindRowOfDataIndex(index);
  const int page = std::max(1, m_grid.GetRowsPerPage());
  const int first = m_grid.GetFirstRow();
  // A row already in view keeps the scroll position; another becomes the top row. With first 10
  // and a page of 8, row 12 leaves 10 in place, while row 18 asks for 18.
  SelectRow(row, row < first || row >= first + page ? row : first);
  LayoutChildren();
}

void CSectorIdxInfo::ResetSelection() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d || !m_grid.m_hWnd) return;
  // Both settings are cleared before Reload because it reads them back for the selection and first
  // row. The member that ends up in row 0 of the sorted grid then becomes the active one.
  d->SetActiveSymbolID(GetViewSlot(), "");
  d->SetScreenStart(GetViewSlot(), 0);
  Reload();
  d->SetActiveSymbolID(GetViewSlot(), m_grid.GetMember(m_grid.GetRowDataIndex(0)));
  m_grid.Invalidate(FALSE);
}

BOOL CSectorIdxInfo::NeedsScrollBar() {
  return m_grid.m_hWnd && m_grid.GetMemberCount() > std::max(1, m_grid.GetRowsPerPage());
}

// The tabs take the bottom; the scroll bar, while the rows do not fit, the
// grid's right edge (over the grid in the main frame's display mode 2).
void CSectorIdxInfo::LayoutChildren() {
  if (!m_hWnd || !m_grid.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int tabs = m_bShowTabs ? std::min(static_cast<int>(kTabHeight), rc.Height()) : 0;
  const int h = rc.Height() - tabs;
  if (m_wndTab.m_hWnd && tabs) m_wndTab.MoveWindow(0, h, rc.Width(), tabs, TRUE);
  // The grid first takes the full width and its new height, so that NeedsScrollBar judges by the
  // rows that now fit. It is narrowed afterwards if the bar is needed.
  m_grid.MoveWindow(0, 0, rc.Width(), h, FALSE);
  const BOOL bar = NeedsScrollBar();
  if (bar && !IsMainFrameDisplayMode2(this)) m_grid.MoveWindow(0, 0, std::max(0, rc.Width() - kBarWidth), h, FALSE);
  if (bar) m_wndScroll.MoveWindow(rc.Width() - kBarWidth, 0, kBarWidth, h, FALSE);
  else if (m_grid.GetFirstRow() != 0) m_grid.SetFirstRow(0);
  m_wndScroll.ShowWindow(bar ? SW_SHOW : SW_HIDE);
  // The bar and the columns come last: the column fit depends on the final width and on whether
  // the bar is needed.
  UpdateScrollBar();
  LayoutColumns();
}

void CSectorIdxInfo::UpdateScrollBar() {
  if (!m_wndScroll.m_hWnd) return;
  const int page = std::max(1, m_grid.GetRowsPerPage());
  // The range ends at the last row and the page is given too, so Windows stops the thumb at count
  // minus page. For 25 members and a page of 10 the range is 0 to 24 and the highest position 15,
  // the same limit OnVScroll uses.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, m_grid.GetMemberCount() - 1),
                static_cast<UINT>(page), m_grid.GetFirstRow(), 0};
  m_wndScroll.SetScrollInfo(&si, TRUE);
}

void CSectorIdxInfo::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (m_grid.GetMemberCount() <= 0) return;
  if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) {
    const int last = std::max(0, m_grid.GetMemberCount() - std::max(1, m_grid.GetRowsPerPage()));
    m_grid.SetFirstRow(std::min(static_cast<int>(nPos), last));
  } else {
    m_grid.ScrollRows(nSBCode);
  }
  UpdateScrollBar();
}

// Selects a row and scrolls to nFirst, which may lie outside the range: callers pass the row they
// want on top, and it is clamped here to the last full page.
void CSectorIdxInfo::SelectRow(int nRow, int nFirst) {
  const int page = std::max(1, m_grid.GetRowsPerPage());
  const int last = std::max(0, m_grid.GetMemberCount() - page);
  m_grid.SetSelectedRow(nRow);
  if (nFirst != m_grid.GetFirstRow()) m_grid.SetFirstRow(std::clamp(nFirst, 0, last));
  UpdateScrollBar();
  m_grid.Invalidate(FALSE);
}

void CSectorIdxInfo::OnKeyDown(UINT nChar, UINT, UINT) {
  CSectorPaneWnd* p = Pane();
  const int n = m_grid.GetMemberCount();
  if (!p || !p->GetSectorModeData() || n <= 0) return;
  const int page = std::max(1, m_grid.GetRowsPerPage());
  // The selection may be out of range after the list shrank, so the moves below start from a
  // clamped one.
  const int sel = std::clamp(m_grid.GetSelectedRow(), 0, n - 1);
  const int first = m_grid.GetFirstRow();
  switch (nChar) {
    case VK_BACK:
    case VK_SPACE: {
      const int tabs = m_wndTab.GetItemCount();
      if (!m_bShowTabs || tabs <= 0) return;
      // Stepping back adds tabs - 1 so that the remainder never turns negative: with 3 tabs, tab 0
      // goes to (0 + 2) % 3 = 2. Forward, tab 2 goes to 3 % 3 = 0. No selection counts as tab 0.
      const int step = nChar == VK_BACK ? tabs - 1 : 1;
      m_wndTab.SetCurSel((std::max(0, m_wndTab.GetCurSel()) + step) % tabs, FALSE);
      OnTabChanged();
      return;
    }
    case VK_RETURN: LinkSelected(TRUE); return;
    case VK_PRIOR: {
      const int row = std::max(0, sel - page);
      SelectRow(row, row);
      break;
    }
    case VK_NEXT: {
      const int row = std::min(n - 1, sel + page);
      // The target is asked for as top row and clamped in SelectRow: of 25 rows with a page of 10,
      // row 18 moves to 24 while the first row becomes 15.
      SelectRow(row, row);
      break;
    }
    case VK_UP: {
      const int row = std::max(0, sel - 1);
      // The list scrolls by one row only when the selection leaves the top edge; the down key
      // mirrors this at the bottom.
      SelectRow(row, row < first ? first - 1 : first);
      break;
    }
    case VK_DOWN: {
      const int row = std::min(n - 1, sel + 1);
      SelectRow(row, row >= first + page && NeedsScrollBar() ? first + 1 : first);
      break;
    }
    default: return;
  }
  // Reached by the four moving keys alone; return, the tab keys and unknown keys have left before.
  LinkSelected(FALSE);
}

void CSectorIdxInfo::LinkSelected(BOOL bEnter) {
  CSectorPaneWnd* p = Pane();
  const CString id = m_grid.GetMember(m_grid.GetRowDataIndex(m_grid.GetSelectedRow()));
  if (!p || id.IsEmpty()) return;
  // The qualified call runs the base class's version even if the pane overrides it. In display
  // mode 2 no link is sent, but the member still becomes the active one below.
  if (!IsMainFrameDisplayMode2(this)) p->CPaneWnd::SendSymbolLink(id, nullptr, bEnter ? "enter" : "");
  OnMemberClicked(0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(id)));
}

void CSectorIdxInfo::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) LayoutChildren();
}

// Each column as wide as its caption or its widest text, then fitted to the
// window's width (less the scroll bar's).
void CSectorIdxInfo::LayoutColumns() {
  const int n = m_grid.GetColumnCount();
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!m_grid.m_hWnd || n <= 0) return;
  CRect rc;
  GetClientRect(&rc);
  const int available = rc.Width() - (NeedsScrollBar() ? kBarWidth : 0);
  CClientDC dc(&m_grid);
  auto select = [&](int nRole) {
    CFontRef* f = d ? d->GetFont(nRole) : nullptr;
    // Returns the font that was selected before, or null when the settings give none and the DC is
    // left as it is.
    return f && f->GetFont() ? dc.SelectObject(f->GetFont()) : nullptr;
  };
  CFont* old = select(0);
  const int han = dc.GetTextExtent("國").cx;
  std::vector<int> widths(static_cast<size_t>(n));
  for (int c = 0; c < n; c++) {
    // A caption gets eight tenths of a wide character as extra room: if that character is 15
    // pixels wide, 12 are added.
    GRIDCOLUMNINFO info{};
    if (m_grid.GetColumnInfo(c, &info)) widths[static_cast<size_t>(c)] = dc.GetTextExtent(info.strCaption).cx + han * 8 / 10;
  }
  select(1);
  const int noKey = 2 * dc.GetTextExtent("0").cx;
  if (old) dc.SelectObject(old);
  for (int r = 0; r < m_grid.GetMemberCount(); r++) {
    // Rows are mapped back to data indexes so that the key belongs to the same row as the text
    // read by GetCellText. A member without a key asks for the width of two digits.
    CStockKey* key = m_grid.GetKeyOfSymbol(m_grid.GetMember(m_grid.GetRowDataIndex(r)));
    for (int c = 0; c < n; c++) {
      const int f = m_grid.GetColumnField(c);
      int w = key ? m_grid.MeasureCell(&dc, f, m_grid.GetCellText(r, c, nullptr)) : noKey;
      // The base-stock share is measured too, so neither text is cut.
      if (key && CSectorIdxInfoGrid::IsComputedField(f)) w = std::max(w, m_grid.MeasureCell(&dc, f, GetComputedText(key, f)));
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], w);
    }
  }
  // Fitting needs the widest value of each column, so it waits until the loop over the members is
  // done.
  widths = CSectorIdxInfoGrid::FitColumnWidths(widths, available);
  for (int c = 0; c < n; c++) m_grid.SetColumnWidth(c, widths[static_cast<size_t>(c)], FALSE);
  m_grid.UpdateLayout();
  m_grid.Invalidate(FALSE);
  // Clears the mark that data notifications set; until new data comes, OnTimer just repaints.
  m_bDirty = FALSE;
}

LRESULT CSectorIdxInfo::OnGetSlot(WPARAM, LPARAM) { return GetViewSlot(); }

// The pane passes the quote service's event 18: the columns are measured again at the next check.
LRESULT CSectorIdxInfo::OnServiceEvent(WPARAM wParam, LPARAM) {
  if (wParam == 3) m_bDirty = TRUE;
  return 0;
}

LRESULT CSectorIdxInfo::OnMemberClicked(WPARAM, LPARAM lParam) {
  CSectorPaneWnd* p = Pane();
  // The id is copied because the pointer need only hold during the call. SelectSymbol and
  // LinkSelected call this directly with the text of a local string.
  const CString id = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d || id.IsEmpty()) return 0;
  if (GetViewSlot() == 1) {
    // The sector's member: the related views of the second window follow it.
    p->SetInfoActiveSymbol(id);
    return 0;
  }
  // Choosing the active symbol again ends here, so the page is not marked as modified for nothing.
  if (d->GetActiveSymbolID(GetViewSlot()).CompareNoCase(id) == 0) return 0;
  d->SetActiveSymbolID(GetViewSlot(), id);
  p->SetPageModified(1);
  return 0;
}

// Reloads when the index key behind a related list, or the number of the sector's members, has
// changed. Otherwise the rows stay and only computed cells and painting are renewed.
void CSectorIdxInfo::ResetList() {
  if (!m_grid.m_hWnd) return;
  CSectorPaneWnd* p = Pane();
  if (ListsRelated()) {
    CStockKey* k = GetIndexKey();
    if ((k ? CString(k->GetIDText()) : CString()).CompareNoCase(m_strIndexID) != 0) {
      Reload();
      return;
    }
  } else if (m_grid.GetMemberCount() != (p ? p->GetMemberIDs().GetSize() : 0)) {
    Reload();
    return;
  }
  m_grid.RefreshComputedCells(SectorMarkClock());
  m_grid.Invalidate(FALSE);
  m_bDirty = TRUE;
}

void CSectorIdxInfo::OnDataNotify(int nKind, const void* pRecord) {
  switch (nKind) {
    case 1:
    case 2:
    case 13:
    case 14:
      // Resets and list changes: hidden, one refresh waits for the next showing.
      if (m_bShown)
        Refresh(nKind >= 13);
      else
        m_bRefreshPending = TRUE;
      return;
    case 8: OnBlockReady(pRecord); return;
    default: break;
  }
  // From here on the record is a quote of kinds 3 to 6, beginning with the symbol's id in 20
  // bytes. It may concern a base stock, a subscribed related symbol and a listed member at once,
  // so the tests below do not exclude each other.
  if (nKind < 3 || nKind > 6 || !pRecord) return;
  // A quote asks the listed key's block again; the quotes of one turn of the
  // message loop share one read (the answer comes as kind 8).
  if (nKind == 3 && ListsRelated() && m_hWnd && !m_bBlockReadPosted && !m_strIndexID.IsEmpty())
    m_bBlockReadPosted = PostMessage(WM_USER + 113);
  std::vector<int> changed;
  if (m_pBaseList && m_pBaseList->MatchNotify(nKind, pRecord, &changed, &m_baseTable) && !changed.empty() &&
      m_grid.m_hWnd) {
    // A base stock's volume moves the members' shares: measured again at the next check.
    m_bDirty = TRUE;
    // These are the volumes for which CalcBaseVolumeShare gives "--"; they are logged and change
    // nothing here.
    for (int i : changed)
      if (CStockKey* k = m_pBaseList->GetStockKey(i); k && (k->GetField(52) == kStockNoValue || k->GetField(52) < 1))
        g_ZephLog(256).Write("CSectorIdxInfoFI sBaseStk::%s TotalVolume::%d WP: %d", k->GetIDText(), k->GetField(52),
                             nKind);
  }
  if (ListsRelated() && m_hList && m_pool.DoVeltSDataNotify(nKind, pRecord) && m_grid.m_hWnd) {
    m_bDirty = TRUE;
    m_grid.Invalidate(FALSE);
  }
  // A member's quote cells follow its key (a trade at kinds 4 and 5).
  char symbol[21] = {};
  // The buffer has one zeroed byte more than is copied, so an id of the full 20 characters is
  // still terminated.
  std::memcpy(symbol, pRecord, 20);
  if (m_grid.UpdateQuoteRow(CString(symbol), nKind == 4 || nKind == 5)) m_bDirty = TRUE;
}

LRESULT CSectorIdxInfo::OnReadRelatedBlock(WPARAM, LPARAM) {
  // Cleared before the read, so that a quote arriving from now on can post the next one. The index
  // key is fetched afresh, as the selection may have changed since the message was posted.
  m_bBlockReadPosted = FALSE;
  if (!ListsRelated()) return 0;
  if (CStockKey* k = GetIndexKey()) {
    m_nBlockReads++;
    k->UpdateDBData(kRelatedBlock, "");
  }
  return 0;
}

// Block 38 of a symbol is ready: its list replaces the cached one, and when
// it is the listed one and changed, the rows follow.
void CSectorIdxInfo::OnBlockReady(const void* pRecord) {
  if (!pRecord) return;
  char buf[21] = {};
  std::memcpy(buf, pRecord, 20);
  int32_t block = 0;
  // The block number follows the 20 bytes of the id. It is copied out because the record's address
  // need not be aligned for an int32_t.
  std::memcpy(&block, static_cast<const char*>(pRecord) + 20, sizeof block);
  const CString id(buf);
  if (block != kRelatedBlock || id.IsEmpty()) return;
  auto it = m_memberLists.find(id);
  const BOOL listed = ListsRelated() && id.CompareNoCase(m_strIndexID) == 0;
  // A symbol that is neither cached nor listed has nothing here to bring up to date.
  if (it == m_memberLists.end() && !listed) return;
  CStockKey* k = listed ? GetIndexKey() : nullptr;
  if (!k) {
    // Not listed now: forgotten, read from the block when it is chosen again.
    if (it != m_memberLists.end()) m_memberLists.erase(it);
    return;
  }
  // A key that holds no block (another read it) leaves the cached list as it is.
  CStringArray* item = k->GetDBItemStringArrayAt(kRelatedBlock, 0, "");
  if (!item || item->GetSize() == 0) return;
  const CString text = item->GetAt(0);
  // Quotes cause reads of this block, so an unchanged answer has to stop here; otherwise each
  // answer would rebuild the rows and lose time on an equal list.
  if (it != m_memberLists.end() && it->second == text) return;
  m_memberLists[id] = text;
  Refresh(FALSE);
}

// The rows again; with bResubscribe the members are subscribed and their
// data asked anew.
void CSectorIdxInfo::Refresh(BOOL bResubscribe) {
  if (!m_grid.m_hWnd) return;
  m_nRefreshes++;
  if (bResubscribe) {
    // With the remembered text gone, Reload sends a non-empty related list to the pool again even
    // if its members are the same.
    m_strListText.Empty();
    m_grid.ResetComputedCaches(FALSE);
  }
  Reload();
  // Comes after Reload, which has set the text to the current members. For the sector's own
  // members the text is empty and nothing is asked.
  if (bResubscribe && ListsRelated() && !m_strListText.IsEmpty()) m_pool.UpdateStocksData(m_strListText);
}

// The quote service started again: the related symbols' data are read anew, then the rows.
void CSectorIdxInfo::OnDataReset() {
  if (!m_grid.m_hWnd) return;
  if (ListsRelated())
    for (int i = 0; i < m_grid.GetMemberCount(); i++)
      if (CStockKey* k = m_pool.GetPoolStockKey(m_grid.GetMember(i))) {
        // The old buffer is cleared before the quote, tick and data requests; in the other order
        // it could remove what they bring.
        k->ClearBuffer(1);
        k->UpdateQuote();
        k->UpdateTick(1, 0, 0);
        k->UpdateData(1);
      }
  Reload();
}

// Hidden, the related symbols are not subscribed; shown, once again (what
// came meanwhile is read then).
void CSectorIdxInfo::Activate(BOOL bShow) {
  if (!m_hWnd) return;
  m_bShown = bShow;
  if (bShow) {
    SetTimer(1, 3000, nullptr);
    m_bRefreshPending = FALSE;
    // Covers a refresh that was put off while the window was hidden, which is why the pending flag
    // is simply cleared before it.
    Refresh(TRUE);
  } else {
    KillTimer(1);
    // The handle stays alive with an empty list, and emptying the text lets the next Reload see a
    // difference and subscribe again.
    if (m_hList && !m_strListText.IsEmpty()) m_pool.UpdateQuoteListWithData(m_hList, "", 1, 0);
    m_strListText.Empty();
  }
}

// Widths are measured again on every third tick, and only after data came.
void CSectorIdxInfo::OnTimer(UINT_PTR nID) {
  if (nID != 1 || !m_grid.m_hWnd) return;
  // The tick is counted before m_bDirty is looked at, so the rhythm does not depend on data: at
  // 3000 ms per tick, widths are measured at most about every 9 seconds. Other ticks repaint.
  if (++m_nTick % 3 == 0 && m_bDirty)
    LayoutColumns();
  else
    m_grid.Invalidate(FALSE);
}

CStockKey* CSectorIdxInfo::GetShownKey() {
  CSectorPaneWnd* p = Pane();
  if (!p) return nullptr;
  // The active member; the second index where the group has one.
  if (CStockKey* k = p->GetIndexKey(1)) return k;
  return p->GetInfoStockKey(1);
}

CStockKey* CSectorIdxInfoFI::GetShownKey() {
  CSectorPaneWnd* p = Pane();
  return p ? p->GetIndexKey(0) : nullptr;
}

void CSectorIdxInfo::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, SectorColor(this, 20));
}

// The grid, then the scroll bar when shown, then the tabs when shown, each at its place.
void CSectorIdxInfo::DrawToDC(CDC* pDC, int nScale) {
  if (!pDC || !m_grid.m_hWnd) return;
  auto at = [&](CWnd& w, auto draw) {
    if (!w.m_hWnd || !w.IsWindowVisible()) return;
    CRect rc;
    w.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Moves the origin to the child's corner so that it can draw from 0,0; the earlier origin is
    // returned and put back afterwards. A child at left 200 with scale 2 starts at 400, and a
    // scale below 1 counts as 1.
    const CPoint old = pDC->OffsetViewportOrg(rc.left * std::max(1, nScale), rc.top * std::max(1, nScale));
    draw(CRect(0, 0, rc.Width(), rc.Height()));
    pDC->SetViewportOrg(old);
  };
  at(m_grid, [&](const CRect&) { m_grid.PaintAll(pDC); });
  at(m_wndScroll, [&](const CRect& r) { m_wndScroll.Printing(pDC, r); });
  at(m_wndTab, [&](const CRect&) { m_wndTab.Print(pDC); });
}

// ---- the base stocks of the computed columns

void CSectorIdxInfo::ReleaseBaseStocks() {
  // The table holds positions in m_pBaseList, so the two are dropped together; a table outliving
  // its list would point into another one. Calling this with no list is harmless, as the pointer
  // is tested and then set to null.
  m_baseTable.ResetChain();
  m_baseOf.clear();
  if (m_pBaseList) m_pBaseList->Release();
  m_pBaseList = nullptr;
}

// Collects the base stocks of the listed members into one shared list, so that a stock named by
// several members is requested once. m_baseOf keeps which ids belong to which member, and
// m_baseTable leads from an id to its position in the list.
void CSectorIdxInfo::BuildBaseStocks() {
  ReleaseBaseStocks();
  CString joined;
  for (int i = 0; i < m_grid.GetMemberCount(); i++) {
    CStockKey* k = m_grid.GetKeyOfSymbol(m_grid.GetMember(i));
    if (!k) continue;
    const std::vector<CString>& ids = m_baseOf[k->GetIDText()] = BaseStockIDs(k);
    // Commas on both sides make the search match whole ids: with "512," joined so far, ",12," is
    // not found in ",512," and 12 is added.
    for (const CString& id : ids)
      if (("," + joined).Find("," + id + ",") < 0) joined += id + ",";
  }
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  // Without base stocks or a manager m_pBaseList stays null, and CalcBaseVolumeShare answers "--".
  if (joined.IsEmpty() || !pMgr) return;
  CListID id(5, joined);
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return;
  m_pBaseList = pList;
  for (int i = 0; i < pList->GetCount(); i++) {
    CString sid;
    if (pList->GetSymbolID(i, sid) && !sid.IsEmpty()) m_baseTable.Add(sid, i);
  }
  CUIntArray indexes;
  CopyTableIndexes(m_baseTable, indexes);
  // The symbols are added to the list before their quotes are requested, both by the positions
  // held in the table.
  pList->AddSymbolsFromList(&indexes, 1);
  pList->RequestQuotes(&indexes, 0);
}

CString CSectorIdxInfo::CalcBaseVolumeShare(CStockKey* pKey, int* pValue) {
  // Set first, so that each return of "--" below also leaves the caller with kStockNoValue.
  if (pValue) *pValue = kStockNoValue;
  double value = 0;
  // Written as a negated comparison so that a value that is not a number is refused along with
  // zero and negative ones.
  if (!pKey || !m_pBaseList || !pKey->GetStockValue(&value) || !(value > 0)) return "--";
  long long sum = 0;
  CStockKey* last = nullptr;
  auto known = m_baseOf.find(pKey->GetIDText());
  if (known == m_baseOf.end() || known->second.empty()) return "--";
  for (const CString& id : known->second) {
    int idx = -1;
    if (!m_baseTable.Lookup(id, idx) || idx < 0 || idx >= m_pBaseList->GetCount()) return "--";
    CStockKey* k = m_pBaseList->GetStockKey(idx);
    const int volume = k ? k->GetField(52) : kStockNoValue;
    // One base stock without a volume makes the whole share unknown; a partial sum would look like
    // a real figure. The sum is a long long because several int volumes can exceed an int.
    if (volume == kStockNoValue || volume <= 0) return "--";
    sum += volume;
    last = k;
  }
  const int type = pKey->GetSymbolType();
  // For symbol type 16 field 128 of the last base stock goes into the ratio as well; other types
  // pass 0.
  const int ratio = BaseVolumeRatio(value, type, sum, type == 16 && last ? last->GetField(128) : 0);
  if (ratio == kStockNoValue) return "--";
  if (pValue) *pValue = ratio;
  CString text;
  // The ratio is an integer in ten-thousandths: 25000 is shown as "2.50".
  text.Format("%.2f", ratio * 0.0001);
  return text;
}

CString CSectorIdxInfo::GetComputedText(CStockKey* pKey, int nField) {
  // The share is worked out here because the base stocks belong to this window; the grid's static
  // function receives it as finished text.
  const CString share = CalcBaseVolumeShare(pKey);
  return CSectorIdxInfoGrid::GetComputedText(pKey, nField, &share);
}
