/*
 * Implements the report window: it turns records into rows, lays them out, draws them and handles
 * mouse, keyboard, selection and editing. Populate builds a tree of rows owned by the row store,
 * sorts and groups it, and flattens the open part into the list that drawing and hit testing walk.
 * Selection, focus, anchor and child lists are plain pointers into that store, so they have to be
 * cleared before rows are destroyed. In virtual mode, rows are made on demand and share one
 * template record. Input ends in SetFocusedRow, ScrollRows or EditItem, and the owner window
 * learns of it through WM_NOTIFY.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "XTPDrawHelpers.h"
#include "XTPReportControl.h"

IMPLEMENT_DYNCREATE(CXTPReportControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPReportControl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_CAPTURECHANGED()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPReportControl::CXTPReportControl()
    : m_pPaintManager(new CXTPReportPaintManager),
      m_pInplaceList(new CXTPReportInplaceList),
      m_pInplaceEdit(new CXTPReportInplaceEdit),
      m_pSelectedRows(new CXTPReportSelectedRows(this)),
      m_pRows(new CXTPReportRows(this)),
      m_pColumns(new CXTPReportColumns(this)),
      m_pReportHeader(new CXTPReportHeader(this, m_pColumns.get())),
      m_pRecords(new CXTPReportRecords) {
  m_pRecords->SetControl(this);
}

CXTPReportControl::~CXTPReportControl() {
  // The window goes first, while every part it may call still exists.
  if (m_hWnd) DestroyWindow();
  m_pFieldChooser.reset();
  // The sub list keeps a pointer back to the control, which is cleared while the header that leads
  // to it still exists.
  if (CXTPReportSubListControl* list = m_pReportHeader->GetSubListCtrl()) list->SetReportCtrl(nullptr);
  m_pActiveItem = nullptr;
  m_arrInplaceButtons.RemoveAll();
  ReleaseRows();
  // The records forget the control before they go (with the other parts, after this).
  m_pRecords->SetControl(nullptr);
}

BOOL CXTPReportControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext*) {
  // Without CS_DBLCLKS the window would get a second button press in place of WM_LBUTTONDBLCLK,
  // and the double-click handler would not run.
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  if (!cls) return FALSE;
  if (!CWnd::Create(cls, NULL, dwStyle, rect, pParentWnd, nID)) return FALSE;
  EnableToolTips();  // the rows' item tips come through OnToolHitTest
  // AdjustLayout does nothing without a window, so settings made before this point take effect
  // here.
  AdjustLayout();
  return TRUE;
}

// ---- parts

void CXTPReportControl::SetReportHeader(CXTPReportHeader* pReportHeader) {
  // The control takes ownership. The pointer already held is turned away, because reset would
  // delete the very object that is to stay; the other setters below do the same.
  if (!pReportHeader || pReportHeader == m_pReportHeader.get()) return;
  // The column list stays bound to the control.
  if (!pReportHeader->GetSubListCtrl()) pReportHeader->SetSubListCtrl(m_pReportHeader->GetSubListCtrl());
  m_pReportHeader.reset(pReportHeader);
  AdjustLayout();
}

void CXTPReportControl::SetPaintManager(CXTPReportPaintManager* pPaintManager) {
  if (!pPaintManager || pPaintManager == m_pPaintManager.get()) return;
  m_pPaintManager.reset(pPaintManager);
  AdjustLayout();
  RedrawControl();
}

CXTPImageManager* CXTPReportControl::GetImageManager() const {
  return m_pImageManager ? m_pImageManager.get() : XTPImageManager();
}

// Null is allowed here and returns the control to the shared image manager that GetImageManager
// falls back on.
void CXTPReportControl::SetImageManager(CXTPImageManager* pImageManager) {
  if (pImageManager == m_pImageManager.get()) return;
  m_pImageManager.reset(pImageManager);
  RedrawControl();
}

void CXTPReportControl::SetInplaceEdit(CXTPReportInplaceEdit* pEdit) {
  if (!pEdit || pEdit == m_pInplaceEdit.get()) return;
  // An open edit may be using the old edit window, so it is ended before reset deletes that
  // object.
  CancelEdit(FALSE);
  m_pInplaceEdit.reset(pEdit);
}

void CXTPReportControl::SetInplaceList(CXTPReportInplaceList* pList) {
  if (!pList || pList == m_pInplaceList.get()) return;
  CancelEdit(FALSE);
  m_pInplaceList.reset(pList);
}

// ---- content

CXTPReportColumn* CXTPReportControl::AddColumn(CXTPReportColumn* pColumn) {
  if (!pColumn) return nullptr;
  m_pColumns->Add(pColumn);
  AdjustLayout();
  return pColumn;
}

CXTPReportRecord* CXTPReportControl::AddRecord(CXTPReportRecord* pRecord) { return m_pRecords->Add(pRecord); }

BOOL CXTPReportControl::RemoveRecordEx(CXTPReportRecord* pRecord, BOOL bAdjustLayout) {
  // The record must belong to a list attached to this control; a record from elsewhere is left
  // untouched.
  if (!pRecord || !pRecord->GetRecords() || pRecord->GetRecords()->GetControl() != this) return FALSE;
  BOOL ok = pRecord->GetRecords()->RemoveRecord(pRecord);
  // Callers that remove many records can pass FALSE and bring the scroll bars up to date once at
  // the end.
  if (ok && bAdjustLayout) AdjustScrollBars();
  return ok;
}

BOOL CXTPReportControl::RemoveRowEx(CXTPReportRow* pRow, BOOL bAdjustLayout) {
  // Virtual rows share the template record, so there is no record of their own to remove.
  return pRow && pRow->GetControl() == this && !IsVirtualMode() ? RemoveRecordEx(pRow->GetRecord(), bAdjustLayout)
                                                                 : FALSE;
}

void CXTPReportControl::ResetContent(BOOL bUpdateControl) {
  // The active item lives in a record, so the edit has to end before the records go. Columns are
  // kept. With bUpdateControl FALSE, the scroll bars and the repaint are left to the caller.
  CancelEdit(FALSE);
  m_pRecords->RemoveAll();
  ReleaseRows();
  m_nTopRow = 0;
  if (bUpdateControl) {
    AdjustScrollBars();
    RedrawControl();
  }
}

void CXTPReportControl::ReleaseRows() {
  // Runs first because it still reads the rows, which the row store destroys further down.
  for (CXTPReportRow* r : m_pSelectedRows->m_arr) r->m_bSelected = FALSE;
  m_pSelectedRows->m_arr.clear();
  m_pRows->m_arr.clear();
  m_pRows->m_nVirtualCount = -1;
  m_virtualRows.clear();
  // Destroys the rows. Row pointers held outside this function are invalid from here on, which is
  // why callers save records, keys or indexes beforehand.
  m_rowStore.clear();
  m_pFocusedRow = m_pAnchorRow = m_pPressedRow = nullptr;
}

// A row's index is its place in the flattened list, and scrolling, hit testing and block selection
// depend on it. It has to run after each change to that list.
void CXTPReportControl::Reindex() {
  for (size_t i = 0; i < m_pRows->m_arr.size(); i++) m_pRows->m_arr[i]->m_nIndex = (int)i;
}

CXTPReportRow* CXTPReportControl::VirtualRowAt(int nIndex) {
  if (nIndex < 0 || nIndex >= (int)m_virtualRows.size()) return nullptr;
  // Made on first use and kept until ReleaseRows, so a pointer to a virtual row stays valid
  // between calls. A list of a million rows thus costs one pointer per row until a row is actually
  // looked at.
  if (!m_virtualRows[nIndex]) {
    CXTPReportRow* row = CreateRow();
    row->InitRow(this, m_pVirtualRecord.get());
    row->m_nIndex = nIndex;
    m_rowStore.emplace_back(row);
    m_virtualRows[nIndex] = row;
  }
  return m_virtualRows[nIndex];
}

CXTPReportRow* CXTPReportControl::CreateRow() { return new CXTPReportRow; }

namespace {

// One row's item in one order column, with its key when it has one. Texts
// also keep their first eight bytes as a number, so most comparisons read
// only this table.
struct SortCell {
  CXTPReportRecordItem* item;
  // Null when the item gave no key, in which case the pair goes through the item's own Compare.
  // Two keys are comparable only when their kinds are equal.
  const void* kind;
  double value;
  // Borrowed from the sort key and not copied, so the texts must not change while the sort is
  // running.
  LPCSTR text;
  unsigned long long head;
};

unsigned long long TextHead(LPCSTR text) {
  unsigned long long head = 0;
  bool ended = false;
  for (int i = 0; i < 8; i++) {
    // Once the terminator is met, the remaining bytes count as zero and the text is not read any
    // further. "ab" gives 0x6162000000000000 and "abc" gives 0x6162630000000000, so the shorter
    // one sorts first, as with strcmp.
    ended = ended || !text[i];
    // The cast to unsigned matters: bytes from 0x80 up must rank above ASCII, as they do for
    // strcmp.
    head = head << 8 | (ended ? 0 : (unsigned char)text[i]);
  }
  return head;
}

// As strcmp of the two texts (the cells' kinds match and both have text).
int CompareTextCells(const SortCell& a, const SortCell& b) {
  if (a.head != b.head) return a.head < b.head ? -1 : 1;
  if ((a.head & 0xff) == 0) return 0;  // both ended within the eight bytes
  // Reached only when all eight bytes are equal and none is zero, so both texts have at least
  // eight characters and the offset stays within them.
  int r = std::strcmp(a.text + 8, b.text + 8);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

// Sorts the rows of one parent. Without sort or group columns they keep the order of their
// records.
void CXTPReportControl::SortRows(std::vector<CXTPReportRow*>& rows) {
  if (rows.size() < 2) return;
  // The group order, then the sort order; a column sorting down negates.
  std::vector<CXTPReportColumn*> columns;
  // Group columns come first so that the records of one group end up next to each other, which
  // BuildGroupRows needs.
  for (CXTPReportColumnOrder* order : {m_pColumns->GetGroupsOrder(), m_pColumns->GetSortOrder()})
    for (int i = 0; i < order->GetCount(); i++) columns.push_back(order->GetAt(i));
  const size_t n = rows.size(), k = columns.size();
  if (k == 0) return;
  std::vector<char> down(k);
  for (size_t c = 0; c < k; c++) down[c] = !columns[c]->IsSortedIncreasing();

  // Each row's items and keys taken once, in one table: the sort then reads
  // the items themselves only for the pairs whose keys cannot decide.
  std::vector<SortCell> cells(n * k);
  for (size_t r = 0; r < n; r++)
    for (size_t c = 0; c < k; c++) {
      SortCell& cell = cells[r * k + c];
      // The item may be null when a record has none for this column; the comparison below allows
      // for that.
      cell.item = rows[r]->GetRecord()->GetItem(columns[c]);
      XTP_REPORTRECORDITEM_SORTKEY key;
      if (cell.item && cell.item->GetSortKey(columns[c], &key) && key.pKind) {
        cell.kind = key.pKind;
        cell.value = key.dValue;
        cell.text = key.pszText;
        cell.head = key.pszText ? TextHead(key.pszText) : 0;
      } else {
        cell.kind = nullptr;
      }
    }
  // Works through the columns until one decides. Equal kinds compare by text or number, and
  // everything else goes to the item's Compare. A missing item ranks before an existing one, and
  // two missing items are equal.
  auto before = [&](unsigned a, unsigned b) {
    const SortCell* x = &cells[a * k];
    const SortCell* y = &cells[b * k];
    for (size_t c = 0; c < k; c++) {
      int r;
      if (x[c].kind && x[c].kind == y[c].kind)
        r = x[c].text && y[c].text ? CompareTextCells(x[c], y[c])
                                   : (x[c].value < y[c].value ? -1 : x[c].value > y[c].value ? 1 : 0);
      else
        r = x[c].item ? x[c].item->Compare(columns[c], y[c].item) : (y[c].item ? -1 : 0);
      // Only the sign is turned, so equal values stay equal and pass to the next column.
      if (down[c]) r = -r;
      if (r != 0) return r < 0;
    }
    return false;
  };
  std::vector<unsigned> order(n);
  for (size_t i = 0; i < n; i++) order[i] = (unsigned)i;
  // Sorts row numbers, because the table of cells stays in its original order. Being stable, it
  // keeps rows that are equal in all columns in the order of their records.
  std::stable_sort(order.begin(), order.end(), before);
  std::vector<CXTPReportRow*> sorted(n);
  // order[i] is the old place of the row that now belongs at i: rows B, A, C sorted upwards give
  // the order 1, 0, 2.
  for (size_t i = 0; i < n; i++) sorted[i] = rows[order[i]];
  rows.swap(sorted);
}

void CXTPReportControl::Populate() {
  // The edit points to a row that is about to be destroyed, so it is dropped without applying its
  // changes.
  CancelEdit(FALSE);
  // What the user had: kept by record across the rebuild.
  CXTPReportRecord* focusedRecord = m_pFocusedRow ? m_pFocusedRow->GetRecord() : nullptr;
  // Row numbers serve virtual mode, where all rows share one record and only the number tells them
  // apart. The other mode finds its rows again by record.
  int focusedIndex = m_pFocusedRow ? m_pFocusedRow->GetIndex() : -1;
  std::unordered_set<CXTPReportRecord*> selected;
  std::vector<int> selectedIndexes;
  for (CXTPReportRow* r : m_pSelectedRows->m_arr) {
    // A group row has no record and adds a null here. The test for a record further down keeps
    // that null from selecting group rows, which are found by their key.
    selected.insert(r->GetRecord());
    selectedIndexes.push_back(r->GetIndex());
  }
  int top = m_nTopRow;
  // Groups are kept by their key: open or closed, focused, selected.
  std::string focusedGroup;
  std::unordered_set<std::string> selectedGroups;
  for (auto& r : m_rowStore)
    if (r->IsGroupRow()) {
      // The rows hold the current open state, so it is copied into the set of closed groups before
      // they go. Keys stay in the set while their group is absent, so a group that comes back is
      // closed again.
      const std::string key((LPCSTR)static_cast<CXTPReportGroupRow*>(r.get())->m_strKey);
      if (r->IsExpanded())
        m_collapsedGroups.erase(key);
      else
        m_collapsedGroups.insert(key);
      // An empty focusedGroup means that no group row had the focus, since a key contains its
      // separators even when the caption is empty.
      if (r.get() == m_pFocusedRow) focusedGroup = key;
      if (r->IsSelected()) selectedGroups.insert(key);
    }
  ReleaseRows();

  if (IsVirtualMode()) {
    BuildVirtualRows(focusedIndex, selectedIndexes);
  } else {
    CXTPReportRow* focusedRow = nullptr;  // the focused record's new row
    // Rows for the visible records, children under their parents, each level sorted.
    auto build = [&](auto& self, CXTPReportRecords* records, CXTPReportRow* parent, int level,
                     std::vector<CXTPReportRow*>& out) -> void {
      for (int i = 0; i < records->GetCount(); i++) {
        CXTPReportRecord* rec = records->GetAt(i);
        // A hidden record takes its whole branch with it, because its children are not visited.
        if (!rec->IsVisible()) continue;
        CXTPReportRow* row = CreateRow();
        row->InitRow(this, rec);
        row->m_pParentRow = parent;
        row->m_nRowLevel = level;
        m_rowStore.emplace_back(row);
        if (rec == focusedRecord && !focusedRow) focusedRow = row;
        out.push_back(row);
        // Rows are made for the children of closed rows as well; whether they show is decided
        // later, when the tree is flattened.
        if (rec->HasChildren()) self(self, rec->GetChilds(), row, level + 1, row->m_arrChilds);
      }
      SortRows(out);
    };
    std::vector<CXTPReportRow*> topRows;
    build(build, m_pRecords.get(), nullptr, 0, topRows);
    // Grouping follows the sort and relies on it. It puts the group rows in topRows and hangs the
    // record rows below them.
    if (m_pColumns->GetGroupsOrder()->GetCount() > 0) BuildGroupRows(topRows);
    auto flatten = [&](auto& self, const std::vector<CXTPReportRow*>& rows) -> void {
      // Each row comes before its children, and the branch of a closed row is left out.
      for (CXTPReportRow* r : rows) {
        m_pRows->m_arr.push_back(r);
        if (r->IsExpanded()) self(self, r->m_arrChilds);
      }
    };
    flatten(flatten, topRows);
    Reindex();
    // A row inside a closed branch is not in the flat list and was given no index. The focus is
    // dropped in that case instead of staying on an invisible row.
    auto shown = [](CXTPReportRow* r) { return r && r->GetIndex() >= 0; };
    if (shown(focusedRow)) m_pFocusedRow = m_pAnchorRow = focusedRow;
    if (!focusedGroup.empty() || !selectedGroups.empty())
      for (CXTPReportRow* r : m_pRows->m_arr) {
        if (!r->IsGroupRow()) continue;
        const std::string key((LPCSTR)static_cast<CXTPReportGroupRow*>(r)->m_strKey);
        if (key == focusedGroup) m_pFocusedRow = m_pAnchorRow = r;
        if (selectedGroups.count(key)) {
          r->m_bSelected = TRUE;
          m_pSelectedRows->m_arr.push_back(r);
        }
      }
    if (!selected.empty())
      for (CXTPReportRow* r : m_pRows->m_arr)
        if (r->GetRecord() && selected.count(r->GetRecord())) {
          r->m_bSelected = TRUE;
          m_pSelectedRows->m_arr.push_back(r);
        }
  }
  // The selection was restored and not changed by the user, so the rebuild sends no selection
  // notice.
  m_bSelChanged = FALSE;
  // Taken over by number, since the new list may be shorter; AdjustLayout brings it back into
  // range once there is a window.
  m_nTopRow = top;
  AdjustLayout();
  RedrawControl();
}

// Makes one pass over rows that are already sorted by the group columns, keeping the currently
// open group of each level. There must be at least one group column, which Populate checks.
void CXTPReportControl::BuildGroupRows(std::vector<CXTPReportRow*>& topRows) {
  CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
  const int levels = groups->GetCount();
  std::vector<CXTPReportGroupRow*> open(levels, nullptr);
  std::vector<CString> openCaption(levels);
  std::vector<CString> captions(levels);
  std::vector<CXTPReportRow*> grouped;
  // The group rows take the levels above, so each record row and its descendants move in by the
  // number of group columns.
  auto deepen = [&](auto& self, CXTPReportRow* r) -> void {
    r->m_nRowLevel += levels;
    for (CXTPReportRow* k : r->m_arrChilds) self(self, k);
  };
  for (CXTPReportRow* r : topRows) {
    for (int l = 0; l < levels; l++) {
      CXTPReportColumn* c = groups->GetAt(l);
      CXTPReportRecordItem* item = r->GetRecord()->GetItem(c);
      captions[l] = item ? item->GetGroupCaption(c) : CString();
    }
    // The first level where this record leaves the groups open so far.
    int level = 0;
    while (level < levels && open[level] && captions[level] == openCaption[level]) level++;
    // From the first differing level down, all groups start anew. With two columns, (A, x)
    // followed by (A, y) keeps the group A and opens only y, while (B, y) after that opens both B
    // and a new y below it.
    for (int l = level; l < levels; l++) {
      CXTPReportColumn* c = groups->GetAt(l);
      auto* g = new CXTPReportGroupRow(c->GetCaption() + ": " + captions[l]);
      g->InitRow(this, nullptr);
      CXTPReportGroupRow* parent = l > 0 ? open[l - 1] : nullptr;
      CString key;
      // The key chains the parent's key, the column's item index and the caption, with control
      // characters between them. Equal captions under different parents therefore have different
      // keys and open or close separately.
      key.Format("%s\x01%d\x02", parent ? (LPCSTR)parent->m_strKey : "", c->GetItemIndex());
      g->m_strKey = key + captions[l];
      // A group whose key is not in the set of closed ones is open, so new groups start open.
      g->m_bExpanded = m_collapsedGroups.count(std::string((LPCSTR)g->m_strKey)) == 0;
      g->m_pParentRow = parent;
      g->m_nRowLevel = l;
      m_rowStore.emplace_back(g);
      (parent ? parent->m_arrChilds : grouped).push_back(g);
      open[l] = g;
      openCaption[l] = captions[l];
    }
    // Record rows hang below the innermost group only; the outer groups hold nothing but groups.
    r->m_pParentRow = open[levels - 1];
    open[levels - 1]->m_arrChilds.push_back(r);
    deepen(deepen, r);
  }
  topRows.swap(grouped);
}

void CXTPReportControl::ExpandAll(BOOL bRecursive) {
  for (auto& r : m_rowStore)
    if (bRecursive || r->GetTreeDepth() == 0) {
      // Set on the row and on the record, because Populate makes new rows. A group row has no
      // record; Populate takes its state from the row and carries it over by key. Without
      // bRecursive only the rows at tree depth 0 are opened.
      r->m_bExpanded = TRUE;
      if (r->GetRecord()) r->GetRecord()->SetExpanded(TRUE);
    }
  Populate();
}

void CXTPReportControl::CollapseAll() {
  for (auto& r : m_rowStore) {
    r->m_bExpanded = FALSE;
    if (r->GetRecord()) r->GetRecord()->SetExpanded(FALSE);
  }
  Populate();
}

// Clears each trace of a record and its descendants from the rows. The record must still be
// intact, since its children are walked to find out which rows to drop.
void CXTPReportControl::OnRecordRemoved(CXTPReportRecord* pRecord) {
  if (!pRecord) return;
  std::unordered_set<CXTPReportRecord*> doomed;
  auto collect = [&](auto& self, CXTPReportRecord* rec) -> void {
    doomed.insert(rec);
    if (rec->HasChildren())
      for (int i = 0; i < rec->GetChilds()->GetCount(); i++) self(self, rec->GetChilds()->GetAt(i));
  };
  collect(collect, pRecord);
  // Comes before the virtual mode return, as an edit has to end in either mode when its record
  // goes.
  if (m_pActiveItem && doomed.count(m_pActiveItem->GetRecord())) CancelEdit(FALSE);
  if (IsVirtualMode()) return;  // virtual rows show the template, not these records
  // Group rows have a null record, which is not in the set, so they survive this step and are
  // judged by their children further down.
  auto gone = [&](CXTPReportRow* r) { return r && doomed.count(r->GetRecord()) > 0; };
  if (gone(m_pFocusedRow)) m_pFocusedRow = nullptr;
  if (gone(m_pAnchorRow)) m_pAnchorRow = nullptr;
  if (gone(m_pPressedRow)) m_pPressedRow = nullptr;
  auto& sel = m_pSelectedRows->m_arr;
  size_t before = sel.size();
  sel.erase(std::remove_if(sel.begin(), sel.end(), gone), sel.end());
  // Only noted here; the owner hears of it when NotifySelChanged next runs.
  if (sel.size() != before) m_bSelChanged = TRUE;
  auto& flat = m_pRows->m_arr;
  flat.erase(std::remove_if(flat.begin(), flat.end(), gone), flat.end());
  // The child lists are cleaned before the store below destroys the rows, so that no list is left
  // with a pointer to a deleted one.
  for (auto& r : m_rowStore) {
    auto& kids = r->m_arrChilds;
    kids.erase(std::remove_if(kids.begin(), kids.end(), gone), kids.end());
  }
  m_rowStore.erase(std::remove_if(m_rowStore.begin(), m_rowStore.end(),
                                  [&](const std::unique_ptr<CXTPReportRow>& r) { return gone(r.get()); }),
                   m_rowStore.end());
  // A group left with no rows goes too (deepest first, its parent may follow).
  for (BOOL again = TRUE; again;) {
    again = FALSE;
    // With two group levels and a single record removed, the first round drops the inner group,
    // the second the outer one that this emptied, and the third finds nothing and ends the loop.
    std::unordered_set<CXTPReportRow*> empty;
    for (auto& r : m_rowStore)
      if (r->IsGroupRow() && r->m_arrChilds.empty()) empty.insert(r.get());
    if (empty.empty()) break;
    again = TRUE;
    auto dead = [&](CXTPReportRow* r) { return empty.count(r) > 0; };
    if (dead(m_pFocusedRow)) m_pFocusedRow = nullptr;
    if (dead(m_pAnchorRow)) m_pAnchorRow = nullptr;
    if (dead(m_pPressedRow)) m_pPressedRow = nullptr;
    size_t was = sel.size();
    sel.erase(std::remove_if(sel.begin(), sel.end(), dead), sel.end());
    if (sel.size() != was) m_bSelChanged = TRUE;
    flat.erase(std::remove_if(flat.begin(), flat.end(), dead), flat.end());
    for (auto& r : m_rowStore) {
      auto& kids = r->m_arrChilds;
      kids.erase(std::remove_if(kids.begin(), kids.end(), dead), kids.end());
    }
    m_rowStore.erase(std::remove_if(m_rowStore.begin(), m_rowStore.end(),
                                    [&](const std::unique_ptr<CXTPReportRow>& r) { return dead(r.get()); }),
                     m_rowStore.end());
  }
  // The list has become shorter, so the indexes are renewed. The scroll bars are not touched here;
  // RemoveRecordEx adjusts them when asked to.
  Reindex();
  RedrawControl();
}

// ---- updates and layout

void CXTPReportControl::BeginUpdate() { m_nLockUpdateCount++; }

void CXTPReportControl::EndUpdate() {
  // Calls nest, and only the outermost one lays out and repaints. A surplus call does not push the
  // count below zero.
  if (m_nLockUpdateCount > 0) m_nLockUpdateCount--;
  if (m_nLockUpdateCount == 0) {
    AdjustLayout();
    RedrawControl();
  }
}

void CXTPReportControl::RedrawControl() {
  // Noted even while updates are locked: ScrollRows must know that the pixels on the screen are
  // out of date and may not be shifted.
  m_bChanged = TRUE;
  if (m_nLockUpdateCount == 0 && m_hWnd) Invalidate(FALSE);
}

void CXTPReportControl::AdjustLayout() {
  // Showing or hiding a scroll bar resizes the client area, and the resulting size message calls
  // back into this function. The flag stops that inner call, and the loop below deals with the new
  // size.
  if (!m_hWnd || m_bInLayout) return;
  m_bInLayout = TRUE;
  // The header and footer only measure: a memory DC measures as the
  // control's own does, without a window DC made at each of its many layouts.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // The number of passes is bounded, because a bar that disappears can make room that brings it
  // back, and an open loop might not settle.
  for (int pass = 0; pass < 3; pass++) {
    CRect rc;
    GetClientRect(&rc);
    int groupBy = m_bGroupByEnabled ? m_pReportHeader->GetGroupByHeight() : 0;
    m_rcGroupByArea = CRect(rc.left, rc.top, rc.right, rc.top + groupBy);
    int header = 0;
    if (m_bHeaderVisible) header = m_pPaintManager->GetHeaderHeight(this, &dc, m_pReportHeader->GetWidth());
    m_rcHeaderArea = CRect(rc.left, m_rcGroupByArea.bottom, rc.right, m_rcGroupByArea.bottom + header);
    int footer = 0;
    if (m_bFooterVisible) footer = m_pPaintManager->GetFooterHeight(this, &dc);
    m_rcFooterArea = CRect(rc.left, rc.bottom - footer, rc.right, rc.bottom);
    // The areas are stacked from the top as group-by, header and rows, with the footer at the
    // bottom. With 300 pixels, a group area of 30, a header of 20 and a footer of 20, the rows get
    // 50 to 280.
    m_rcReportArea = CRect(rc.left, m_rcHeaderArea.bottom, rc.right, m_rcFooterArea.top);
    // In a very low window the footer would overlap the header, so the row area shrinks to nothing
    // and not to a negative height.
    if (m_rcReportArea.bottom < m_rcReportArea.top) m_rcReportArea.bottom = m_rcReportArea.top;
    // The widths are settled before the scroll bars, since the horizontal bar depends on the total
    // width of the columns.
    m_pReportHeader->AdjustColumnsWidth(rc.Width());
    AdjustScrollBars();
    CRect after;
    GetClientRect(&after);
    if (after == rc) break;  // a bar that came or went changes the client area
  }
  m_bInLayout = FALSE;
}

void CXTPReportControl::AdjustScrollBars() {
  if (!m_hWnd) return;
  int count = m_pRows->GetCount();
  int lastPage = count > 0 ? GetReportAreaRows(count - 1, FALSE) : 0;
  // The largest top row is the one that leaves the last row at the bottom: with 100 rows and 10
  // fitting, it is 90. If not even the last row fits, it counts as one, so that it can still be
  // scrolled to.
  int maxTop = count - (lastPage > 0 ? lastPage : 1);
  if (maxTop < 0) maxTop = 0;
  if (m_nTopRow > maxTop) m_nTopRow = maxTop;
  if (m_nTopRow < 0) m_nTopRow = 0;
  int page = GetReportAreaRows(m_nTopRow, TRUE);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // Windows lets the position run up to nMax - nPage + 1, so 99 and 10 give 90, in agreement with
  // maxTop.
  si.nMax = count > 0 ? count - 1 : 0;
  si.nPage = (UINT)(count > 0 && page >= count ? count : page);
  // When everything fits, an empty range makes Windows hide the bar.
  if (count <= page) si.nMax = 0, si.nPage = 0;
  si.nPos = m_nTopRow;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);

  int total = m_pReportHeader->GetWidth();
  int width = m_rcReportArea.Width();
  SCROLLINFO sh{};
  sh.cbSize = sizeof(sh);
  sh.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // Columns that are fitted to the window need no horizontal bar. Otherwise a total of 500 in a
  // width of 300 allows offsets up to 200, and an offset left over from wider columns is pulled
  // back.
  if (!m_pReportHeader->IsAutoColumnSizing() && total > width && width > 0) {
    if (m_nLeftOffset > total - width) m_nLeftOffset = total - width;
    sh.nMax = total - 1;
    sh.nPage = (UINT)width;
    sh.nPos = m_nLeftOffset;
  } else {
    m_nLeftOffset = 0;
  }
  ::SetScrollInfo(m_hWnd, SB_HORZ, &sh, TRUE);
}

// Counts the rows that fit completely, beginning with nStartRow and going down or up. Heights may
// differ from row to row, so they are added up. The result is 0 when the first row is too tall by
// itself, which is why callers replace 0 with 1.
int CXTPReportControl::GetReportAreaRows(int nStartRow, BOOL bMoveDown) {
  int count = m_pRows->GetCount();
  int room = m_rcReportArea.Height();
  int width = m_rcReportArea.Width();
  int n = 0, used = 0;
  for (int i = nStartRow; i >= 0 && i < count; i += bMoveDown ? 1 : -1) {
    CXTPReportRow* row = m_pRows->GetAt(i);
    int h = row->GetHeight(nullptr, width);
    if (used + h > room) break;
    used += h;
    n++;
  }
  return n;
}

CRect CXTPReportControl::GetRowRect(CXTPReportRow* pRow) const {
  if (!pRow || pRow->GetControl() != this) return CRect();
  int index = pRow->GetIndex();
  // A row above the top, or one that is not in the flat list, has no place on the screen and gets
  // an empty rectangle. One cut off at the bottom gets its full height, beyond the area.
  if (index < m_nTopRow) return CRect();
  int y = m_rcReportArea.top, width = m_rcReportArea.Width();
  for (int i = m_nTopRow; i < m_pRows->GetCount() && y < m_rcReportArea.bottom; i++) {
    CXTPReportRow* row = m_pRows->GetAt(i);
    int h = row->GetHeight(nullptr, width);
    if (i == index) return CRect(m_rcReportArea.left, y, m_rcReportArea.right, y + h);
    y += h;
  }
  return CRect();
}

CXTPReportRow* CXTPReportControl::HitTest(CPoint pt) const {
  if (!m_rcReportArea.PtInRect(pt)) return nullptr;
  int y = m_rcReportArea.top, width = m_rcReportArea.Width();
  for (int i = m_nTopRow; i < m_pRows->GetCount() && y < m_rcReportArea.bottom; i++) {
    CXTPReportRow* row = m_pRows->GetAt(i);
    int h = row->GetHeight(nullptr, width);
    // The lower edge is excluded, so a point on the border between two rows belongs to the lower
    // one.
    if (pt.y >= y && pt.y < y + h) return row;
    y += h;
  }
  return nullptr;
}

void CXTPReportControl::ShowHeader(BOOL bShow) {
  m_bHeaderVisible = bShow;
  AdjustLayout();
  RedrawControl();
}

void CXTPReportControl::ShowFooter(BOOL bShow) {
  m_bFooterVisible = bShow;
  AdjustLayout();
  RedrawControl();
}

void CXTPReportControl::ShowGroupBy(BOOL bShow) {
  m_bGroupByEnabled = bShow;
  AdjustLayout();
  RedrawControl();
}

BOOL CXTPReportControl::ShowFieldChooser(BOOL bShow) {
  if (!bShow) {
    // Only hidden, so the window can be shown again without being built anew.
    if (m_pFieldChooser && m_pFieldChooser->GetSafeHwnd()) m_pFieldChooser->ShowWindow(SW_HIDE);
    return TRUE;
  }
  if (!m_hWnd) return FALSE;
  // The object may still exist after its window has been destroyed, so both are tested and a new
  // one is made if either is missing.
  if (!m_pFieldChooser || !m_pFieldChooser->GetSafeHwnd()) {
    auto wnd = std::make_unique<CXTPReportFieldChooserWnd>();
    // The member is replaced only after creation succeeds; a failed window is freed by its local
    // owner.
    if (!wnd->Create(this)) return FALSE;
    m_pFieldChooser = std::move(wnd);
  }
  m_pFieldChooser->GetSubList()->UpdateList();
  // Shown without activation, so the keyboard focus stays where it was.
  m_pFieldChooser->ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

BOOL CXTPReportControl::IsFieldChooserVisible() const {
  return m_pFieldChooser && m_pFieldChooser->GetSafeHwnd() && m_pFieldChooser->IsWindowVisible();
}

void CXTPReportControl::EnablePreviewMode(BOOL bEnable) {
  m_bPreviewMode = bEnable;
  AdjustLayout();
  RedrawControl();
}

void CXTPReportControl::SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle) {
  m_pPaintManager->SetGridStyle(bVertical, gridStyle);
  RedrawControl();
}

// ---- scrolling

void CXTPReportControl::ScrollRows(int nNewTop) {
  int count = m_pRows->GetCount();
  int lastPage = count > 0 ? GetReportAreaRows(count - 1, FALSE) : 0;
  int maxTop = count - (lastPage > 0 ? lastPage : 1);
  if (maxTop < 0) maxTop = 0;
  // Limited in the same way as in AdjustScrollBars, so callers may pass a value past either end,
  // as the page and wheel commands do.
  if (nNewTop > maxTop) nNewTop = maxTop;
  if (nNewTop < 0) nNewTop = 0;
  if (nNewTop == m_nTopRow) return;
  int visible = GetReportAreaRows(m_nTopRow, TRUE);
  int delta = nNewTop - m_nTopRow;
  // The existing pixels may be shifted only if they are current, the window is visible and
  // unlocked, and some of the rows now on screen remain in view. Otherwise everything is redrawn.
  BOOL bBlit = m_hWnd && m_nLockUpdateCount == 0 && IsWindowVisible() && abs(delta) < visible && !m_bChanged;
  int dy = 0;
  if (bBlit) {
    int width = m_rcReportArea.Width();
    // The distance is the height of the rows that pass the top edge. Going from row 5 to row 7
    // with rows of 20 pixels adds rows 5 and 6, and the content moves by -40.
    int from = delta > 0 ? m_nTopRow : nNewTop, to = delta > 0 ? nNewTop : m_nTopRow;
    for (int i = from; i < to; i++) dy += m_pRows->GetAt(i)->GetHeight(nullptr, width);
    if (delta > 0) dy = -dy;
  }
  // Set before the window is scrolled, so that painting the uncovered strip starts from the new
  // top row.
  m_nTopRow = nNewTop;
  ::SetScrollPos(m_hWnd, SB_VERT, m_nTopRow, TRUE);
  if (bBlit) {
    // Only what scrolled in is drawn again.
    ::ScrollWindowEx(m_hWnd, 0, dy, &m_rcReportArea, &m_rcReportArea, NULL, NULL, SW_INVALIDATE);
  } else {
    RedrawControl();
  }
}

void CXTPReportControl::SetTopRow(int nIndex) { ScrollRows(nIndex); }

void CXTPReportControl::SetLeftOffset(int nOffset) {
  int total = m_pReportHeader->GetWidth(), width = m_rcReportArea.Width();
  // The limit is the part of the columns that does not fit; when all of them fit, the only
  // possible offset is 0.
  int maxOffset = total > width ? total - width : 0;
  if (nOffset > maxOffset) nOffset = maxOffset;
  if (nOffset < 0) nOffset = 0;
  if (nOffset == m_nLeftOffset) return;
  m_nLeftOffset = nOffset;
  ::SetScrollPos(m_hWnd, SB_HORZ, m_nLeftOffset, TRUE);
  RedrawControl();
}

void CXTPReportControl::EnsureVisible(CXTPReportRow* pRow) {
  if (!pRow || pRow->GetControl() != this) return;
  int index = pRow->GetIndex();
  if (index < m_nTopRow) {
    ScrollRows(index);
    return;
  }
  int fit = GetReportAreaRows(m_nTopRow, TRUE);
  // The row lies below those that fit completely, so it becomes the last one. For index 20 with 10
  // rows fitting, the top becomes 20 - 10 + 1 = 11 and rows 11 to 20 show. A row already in full
  // view causes no scrolling.
  if (index >= m_nTopRow + (fit > 0 ? fit : 1)) {
    int up = GetReportAreaRows(index, FALSE);
    ScrollRows(index - (up > 0 ? up : 1) + 1);
  }
}

void CXTPReportControl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  int page = GetReportAreaRows(m_nTopRow, TRUE);
  if (page < 1) page = 1;
  switch (nSBCode) {
    case SB_LINEUP: ScrollRows(m_nTopRow - 1); break;
    case SB_LINEDOWN: ScrollRows(m_nTopRow + 1); break;
    case SB_PAGEUP: ScrollRows(m_nTopRow - page); break;
    case SB_PAGEDOWN: ScrollRows(m_nTopRow + page); break;
    case SB_TOP: ScrollRows(0); break;
    // The count lies one past the last row, and ScrollRows cuts it down to the lowest possible
    // position.
    case SB_BOTTOM: ScrollRows(m_pRows->GetCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      // The position in the message has only 16 bits. The tracking position from GetScrollInfo has
      // 32, so dragging works in lists of more than 65535 rows.
      int pos = ::GetScrollInfo(m_hWnd, SB_VERT, &si) ? si.nTrackPos : (int)nPos;
      ScrollRows(pos);
      break;
    }
    default: break;
  }
}

void CXTPReportControl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  int page = m_rcReportArea.Width();
  switch (nSBCode) {
    case SB_LINELEFT: SetLeftOffset(m_nLeftOffset - 10); break;
    case SB_LINERIGHT: SetLeftOffset(m_nLeftOffset + 10); break;
    case SB_PAGELEFT: SetLeftOffset(m_nLeftOffset - page); break;
    case SB_PAGERIGHT: SetLeftOffset(m_nLeftOffset + page); break;
    case SB_LEFT: SetLeftOffset(0); break;
    case SB_RIGHT: SetLeftOffset(m_pReportHeader->GetWidth()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      SetLeftOffset(::GetScrollInfo(m_hWnd, SB_HORZ, &si) ? si.nTrackPos : (int)nPos);
      break;
    }
    default: break;
  }
}

BOOL CXTPReportControl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Turning away from the user gives a positive delta and moves towards the first row: one notch
  // of 120 scrolls up by 3 rows.
  ScrollRows(m_nTopRow - 3 * zDelta / WHEEL_DELTA);
  return TRUE;
}

// ---- focus and selection

BOOL CXTPReportControl::HasFocus() const {
  HWND focus = ::GetFocus();
  // A child window, such as the edit field of an item, counts as the control having the focus.
  return m_hWnd && focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

void CXTPReportControl::OnSelectionChanged() {
  m_bSelChanged = TRUE;
  RedrawControl();
}

void CXTPReportControl::NotifySelChanged() {
  if (!m_bSelChanged) return;
  // Cleared before sending, so that a change made by the owner while it handles the message is
  // noted afresh and not lost. Several changes before this call result in one notice.
  m_bSelChanged = FALSE;
  SendMessageToParent(m_pFocusedRow, nullptr, nullptr, XTP_NM_REPORT_SELCHANGED, nullptr);
}

BOOL CXTPReportControl::SetFocusedRow(CXTPReportRow* pRow, BOOL bControlKey) { return SetFocusedRow(pRow, FALSE, bControlKey); }

BOOL CXTPReportControl::SetFocusedRow(CXTPReportRow* pRow, BOOL bShiftKey, BOOL bControlKey) {
  if (pRow && pRow->GetControl() != this) return FALSE;
  CXTPReportRow* old = m_pFocusedRow;
  if (pRow != old) {
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.pRow = pRow;
    nm.pColumn = m_pFocusedColumn;
    // The owner is asked before anything changes and can refuse by setting bCancel. Focus, anchor
    // and selection then remain as they were.
    SendNotifyMessage(XTP_NM_REPORT_FOCUS_CHANGING, (NMHDR*)&nm);
    if (nm.bCancel) return FALSE;
  }
  m_pFocusedRow = pRow;
  if (pRow) {
    // A shift selection runs from the anchor, which stays where it is, so the next shift click
    // spans from the same row again. With control held as well, the block is added to the existing
    // selection.
    if (bShiftKey && m_bMultipleSelection && m_pAnchorRow) {
      if (!bControlKey) m_pSelectedRows->Clear();
      m_pSelectedRows->AddBlock(m_pAnchorRow->GetIndex(), pRow->GetIndex());
    } else {
      // Control in multiple selection moves only the focus and the anchor; the click handler then
      // toggles the row itself.
      if (!bControlKey || !m_bMultipleSelection) m_pSelectedRows->Select(pRow);
      m_pAnchorRow = pRow;
    }
    EnsureVisible(pRow);
  }
  // Sent once the state is complete, so a handler sees the new focus and selection. The focus
  // notice precedes the selection notice.
  if (old != pRow) SendMessageToParent(pRow, nullptr, m_pFocusedColumn, XTP_NM_REPORT_FOCUS_CHANGED, nullptr);
  NotifySelChanged();
  RedrawControl();
  return TRUE;
}

void CXTPReportControl::MoveFocus(int nDelta, BOOL bShift, BOOL bControl) {
  int count = m_pRows->GetCount();
  if (count == 0) return;
  // Without a focused row the count starts just outside the list: one step down gives row 0, and
  // one step up gives the last row.
  int index = m_pFocusedRow ? m_pFocusedRow->GetIndex() : (nDelta > 0 ? -1 : count);
  int target = index + nDelta;
  if (target < 0) target = 0;
  if (target >= count) target = count - 1;
  // At either end nothing changes, so a held key does not repeat notices.
  if (m_pFocusedRow && target == index) return;
  SetFocusedRow(m_pRows->GetAt(target), bShift, bControl);
}

// ---- editing

void CXTPReportControl::CancelEdit(BOOL bApply) {
  if (!m_pActiveItem) return;
  CXTPReportRecordItem* item = m_pActiveItem;
  // Cleared first: hiding the edit window below can lead back into this function, and the inner
  // call then returns at once.
  m_pActiveItem = nullptr;
  // The item decides what bApply means for its value. Afterwards the windows are put away only if
  // they still belong to this item.
  item->OnCancelEdit(this, bApply);
  // Whatever the item left shown goes.
  if (m_pInplaceEdit && m_pInplaceEdit->GetItem() == item) m_pInplaceEdit->HideWindow();
  if (m_pInplaceList && m_pInplaceList->GetItem() == item) m_pInplaceList->Cancel();
  for (INT_PTR i = 0; i < m_arrInplaceButtons.GetSize(); i++)
    if (m_arrInplaceButtons[i]->GetSafeHwnd()) m_arrInplaceButtons[i]->DestroyWindow();
  m_arrInplaceButtons.RemoveAll();
  RedrawControl();
}

void CXTPReportControl::EditItem(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  // An edit still open is ended with its changes applied, whatever the arguments, so calling with
  // null simply finishes the current edit.
  CancelEdit(TRUE);
  if (!pItemArgs || !pItemArgs->pItem || !pItemArgs->pRow || !pItemArgs->pColumn) return;
  // The control, the item and the column must all allow editing; one refusal is enough.
  if (!m_bAllowEdit || !pItemArgs->pItem->IsEditable() || !pItemArgs->pColumn->IsEditable()) return;
  if (pItemArgs->pRow->GetControl() != this) return;
  // Scrolling comes before the item's rectangle is taken, since the rectangle depends on the
  // position of the row on the screen.
  EnsureVisible(pItemArgs->pRow);
  XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
  args.pControl = this;
  args.rcItem = args.pRow->GetItemRect(args.pItem);
  if (args.rcItem.IsRectEmpty()) return;
  // Set before the item begins, so that a CancelEdit called during OnBeginEdit finds the edit and
  // can end it.
  m_pActiveItem = args.pItem;
  m_activeArgs = args;
  args.pItem->OnBeginEdit(&args);
  BOOL shown = (m_pInplaceEdit && m_pInplaceEdit->GetSafeHwnd() && m_pInplaceEdit->IsWindowVisible()) ||
               m_arrInplaceButtons.GetSize() > 0 ||
               (m_pInplaceList && m_pInplaceList->GetSafeHwnd() && m_pInplaceList->IsWindowVisible());
  // An item that showed no edit field, button or list has not really started an edit. The
  // comparison keeps an edit that another item started in the meantime.
  if (!shown && m_pActiveItem == args.pItem) m_pActiveItem = nullptr;
}

// ---- notifications

LRESULT CXTPReportControl::SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem,
                                               CXTPReportColumn* pColumn, UINT nMessage, CPoint* pPoint,
                                               int nHyperlink) const {
  // The structure lives on the stack and the message is sent synchronously, so a receiver that
  // needs the data later has to copy it. Row, item and column may each be null.
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pRow = pRow;
  nm.pItem = pItem;
  nm.pColumn = pColumn;
  nm.nHyperlink = nHyperlink;
  if (pPoint) nm.pt = *pPoint;
  return SendNotifyMessage(nMessage, (NMHDR*)&nm);
}

LRESULT CXTPReportControl::SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR) const {
  if (!m_hWnd) return 0;
  NMHDR local{};
  if (!pNMHDR) pNMHDR = &local;
  pNMHDR->hwndFrom = m_hWnd;
  pNMHDR->idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
  pNMHDR->code = nMessage;
  // An owner set explicitly takes precedence over the parent window. Without a window or a
  // receiver the result is 0, which callers read as "not handled".
  HWND owner = m_hWndOwner ? m_hWndOwner : ::GetParent(m_hWnd);
  if (!owner) return 0;
  return ::SendMessageA(owner, WM_NOTIFY, pNMHDR->idFrom, (LPARAM)pNMHDR);
}

INT_PTR CXTPReportControl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  CXTPReportRow* row = HitTest(point);
  return row ? row->OnToolHitTest(point, pTI) : -1;
}

// ---- drawing

void CXTPReportControl::OnPaint() {
  CPaintDC dc(this);
  CRect rcPaint = dc.m_ps.rcPaint;
  // With an empty update rectangle the whole client area is drawn, so the buffer has a usable
  // size.
  if (rcPaint.IsRectEmpty()) GetClientRect(&rcPaint);
  CXTPBufferDC memDC(dc.GetSafeHdc(), rcPaint);
  OnDraw(&memDC);
}

// Reports the background as erased. OnDraw fills it in the buffer, and erasing on the screen first
// would flicker.
BOOL CXTPReportControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPReportControl::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_pPaintManager->GetControlBackColor(this));
  if (m_bGroupByEnabled) m_pReportHeader->DrawGroupByControl(pDC, m_rcGroupByArea);
  if (m_bHeaderVisible && !m_rcHeaderArea.IsRectEmpty()) m_pReportHeader->Draw(pDC, m_rcHeaderArea, m_nLeftOffset);
  DrawRows(pDC, m_rcReportArea);
  if (m_bFooterVisible && m_rcFooterArea.Height() > 0) DrawFooter(pDC, m_rcFooterArea, m_nLeftOffset);
  if (m_nDropPos != -1) DrawDropMarker(pDC);
  // The screen now matches the state, so ScrollRows may shift its pixels again.
  m_bChanged = FALSE;
}

void CXTPReportControl::DrawRows(CDC* pDC, CRect& rcClient) {
  int count = m_pRows->GetCount();
  if (count == 0) {
    m_pPaintManager->DrawNoItems(pDC, rcClient);
    return;
  }
  CRect clip;
  pDC->GetClipBox(&clip);
  int saved = pDC->SaveDC();
  // The last row is often only partly in view; the clip keeps it from painting over the footer.
  // RestoreDC lifts it again.
  pDC->IntersectClipRect(&rcClient);
  int y = rcClient.top, width = rcClient.Width();
  for (int i = m_nTopRow; i < count && y < rcClient.bottom; i++) {
    CXTPReportRow* row = m_pRows->GetAt(i);
    int h = row->GetHeight(pDC, width);
    CRect rcRow(rcClient.left, y, rcClient.right, y + h);
    // Rows outside the area being painted are only measured, as their height places the rows
    // below. After a scroll this limits the drawing to the uncovered strip.
    if (rcRow.bottom > clip.top && rcRow.top < clip.bottom) row->Draw(pDC, rcRow, m_nLeftOffset);
    y += h;
  }
  pDC->RestoreDC(saved);
}

void CXTPReportControl::DrawFooter(CDC* pDC, CRect& rcFooter, int nLeftOffset) {
  m_pReportHeader->DrawFooter(pDC, rcFooter, nLeftOffset);
}

void CXTPReportControl::DrawDropMarker(CDC* pDC) {
  if (m_nDropPos < 0) return;
  m_pPaintManager->DrawDropMarker(pDC, CRect(m_nDropPos - 1, m_rcHeaderArea.top, m_nDropPos + 1, m_rcHeaderArea.bottom));
}

// ---- window messages

void CXTPReportControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  AdjustLayout();
  RedrawControl();
}

void CXTPReportControl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  RedrawControl();
}

void CXTPReportControl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  RedrawControl();
}

// In a dialog the arrow keys would otherwise move the focus to another control and not reach
// OnKeyDown.
UINT CXTPReportControl::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CXTPReportControl::OnCaptureChanged(CWnd* pWnd) {
  if (m_bHeaderCaptured && pWnd != this) {
    // The drag was taken away: nothing moves.
    m_bHeaderCaptured = FALSE;
    m_nDropPos = -1;
    RedrawControl();
  }
  CWnd::OnCaptureChanged(pWnd);
}

void CXTPReportControl::OnDestroy() {
  // The edit ends while the child windows still exist; they are destroyed after this message.
  CancelEdit(FALSE);
  CWnd::OnDestroy();
}

void CXTPReportControl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  if ((m_bHeaderVisible && m_rcHeaderArea.PtInRect(point)) || (m_bGroupByEnabled && m_rcGroupByArea.PtInRect(point))) {
    m_pReportHeader->OnLButtonDown(point);
    // Remembers that the drag belongs to the header, so moves and the release go there even when
    // the pointer has left it.
    m_bHeaderCaptured = TRUE;
    SetCapture();
    return;
  }
  CXTPReportRow* row = HitTest(point);
  m_pPressedRow = row;
  // The capture brings the release here even outside the window, so the pressed row is cleared in
  // any case.
  SetCapture();
  if (!row) return;
  // A press on the expand box neither focuses nor selects the row; the release passes it to
  // OnClick.
  if (!row->m_rcCollapse.IsRectEmpty() && row->m_rcCollapse.PtInRect(point)) return;
  BOOL shift = (nFlags & MK_SHIFT) != 0, ctrl = (nFlags & MK_CONTROL) != 0;
  if (m_bFocusSubItems) {
    CXTPReportColumn* column = nullptr;
    row->HitTest(point, nullptr, &column);
    // Set before the row, so that the focus notices already carry the new column.
    if (column) m_pFocusedColumn = column;
  }
  if (ctrl && !shift && m_bMultipleSelection) {
    // The row is toggled only if the owner accepted the focus change.
    if (SetFocusedRow(row, FALSE, TRUE)) m_pSelectedRows->Invert(row);
  } else {
    SetFocusedRow(row, shift, ctrl);
  }
  // Reports the toggle above, which happened after SetFocusedRow had sent its own notice. In the
  // other case nothing is pending and nothing is sent.
  NotifySelChanged();
}

void CXTPReportControl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bHeaderCaptured) {
    // Cleared before the capture is released, because OnCaptureChanged would otherwise take the
    // normal end of a drag for a cancelled one.
    m_bHeaderCaptured = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_pReportHeader->OnLButtonUp(nFlags, point);
    return;
  }
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  CXTPReportRow* pressed = m_pPressedRow;
  // Cleared before OnClick, which may rebuild the rows. Only a release on the row that was pressed
  // counts as a click.
  m_pPressedRow = nullptr;
  CXTPReportRow* row = HitTest(point);
  if (row && row == pressed) row->OnClick(point);
}

void CXTPReportControl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_bHeaderVisible && m_rcHeaderArea.PtInRect(point)) {
    m_pReportHeader->OnLButtonDblClk(point);
    return;
  }
  // The second press of a double click arrives here and not in OnLButtonDown, so no row is marked
  // as pressed and the following release causes no further OnClick.
  CXTPReportRow* row = HitTest(point);
  if (row) {
    row->OnDblClick(point);
  } else {
    SendMessageToParent(nullptr, nullptr, nullptr, NM_DBLCLK, &point);
  }
  (void)nFlags;
}

void CXTPReportControl::OnRButtonDown(UINT, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  if (m_rcHeaderArea.PtInRect(point)) return;
  CXTPReportRow* row = HitTest(point);
  // A row that is already selected keeps the whole selection, so a context command can apply to
  // all of it.
  if (row && !row->IsSelected()) SetFocusedRow(row);
}

void CXTPReportControl::OnRButtonUp(UINT, CPoint point) {
  if (m_bHeaderVisible && m_rcHeaderArea.PtInRect(point)) {
    m_pReportHeader->OnContextMenu(point);
    return;
  }
  CXTPReportRow* row = HitTest(point);
  CXTPReportColumn* column = nullptr;
  CXTPReportRecordItem* item = row ? row->HitTest(point, nullptr, &column) : nullptr;
  // Sent even when no row was hit, with null pointers, so the owner can offer a menu for the empty
  // area.
  SendMessageToParent(row, item, column, NM_RCLICK, &point);
}

void CXTPReportControl::OnContextMenu(CWnd*, CPoint pos) {
  // The menu key: as a right click on the focused row.
  if (pos.x != -1 || pos.y != -1 || !m_pFocusedRow) return;
  // Only the keyboard form, with both coordinates at -1, gets here, since a right click has
  // already been reported by OnRButtonUp. A focused row that is scrolled out of view gives the
  // corner of the window.
  CRect rc = GetRowRect(m_pFocusedRow);
  CPoint pt = rc.IsRectEmpty() ? CPoint(0, 0) : rc.CenterPoint();
  SendMessageToParent(m_pFocusedRow, nullptr, m_pFocusedColumn, NM_RCLICK, &pt);
}

void CXTPReportControl::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bHeaderCaptured) {
    m_pReportHeader->OnMouseMove(nFlags, point);
    return;
  }
  if (m_bHeaderVisible && m_rcHeaderArea.PtInRect(point)) {
    if (m_pReportHeader->HitTestResize(point)) ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
    return;
  }
  CXTPReportRow* row = HitTest(point);
  if (!row) return;
  if (CXTPReportRecordItem* item = row->HitTest(point)) item->OnMouseMove(nFlags, point, this);
}

void CXTPReportControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  NMKEY nm{};
  nm.nVKey = nChar;
  nm.uFlags = nFlags;
  // The owner sees the key first, and any result other than 0 stops the handling here.
  if (SendNotifyMessage(NM_KEYDOWN, &nm.hdr) != 0) return;  // the owner took the key
  BOOL shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
  int page = GetReportAreaRows(m_nTopRow, TRUE);
  if (page < 1) page = 1;
  switch (nChar) {
    case VK_UP: MoveFocus(-1, shift, ctrl); break;
    case VK_DOWN: MoveFocus(1, shift, ctrl); break;
    case VK_PRIOR: MoveFocus(-page, shift, ctrl); break;
    case VK_NEXT: MoveFocus(page, shift, ctrl); break;
    // Home and End move by the whole row count, and MoveFocus limits the target to the first or
    // last row.
    case VK_HOME: MoveFocus(-m_pRows->GetCount(), shift, ctrl); break;
    case VK_END: MoveFocus(m_pRows->GetCount(), shift, ctrl); break;
    case VK_LEFT:
    case VK_RIGHT: {
      // The two keys try four things in turn: open or close the focused row, go from a row to its
      // group row with the left key, move the focused column, or scroll sideways by 10 pixels.
      BOOL right = nChar == VK_RIGHT;
      if (m_pFocusedRow && m_pFocusedRow->HasChildren() && m_pFocusedRow->IsExpanded() != right) {
        m_pFocusedRow->SetExpanded(right);
      } else if (!right && m_pFocusedRow && m_pFocusedRow->GetParentRow() &&
                 m_pFocusedRow->GetParentRow()->IsGroupRow()) {
        SetFocusedRow(m_pFocusedRow->GetParentRow(), shift, ctrl);
      } else if (m_bFocusSubItems && m_pColumns->GetVisibleColumnsCount() > 0) {
        CArray<CXTPReportColumn*, CXTPReportColumn*> cols;
        m_pColumns->GetVisibleColumns(cols);
        int at = 0;
        for (int i = 0; i < cols.GetSize(); i++)
          if (cols[i] == m_pFocusedColumn) at = i;
        at += right ? 1 : -1;
        // At the first or last visible column the focus stays put; it does not wrap around.
        if (at >= 0 && at < cols.GetSize()) m_pFocusedColumn = cols[at];
        RedrawControl();
      } else {
        SetLeftOffset(m_nLeftOffset + (right ? 10 : -10));
      }
      break;
    }
    case VK_F2:
      if (m_pFocusedRow) {
        // Without a focused column, the first one that is visible and editable is used. If there
        // is none, the column stays null and EditItem turns the request down.
        CXTPReportColumn* column = m_pFocusedColumn;
        for (int i = 0; !column && i < m_pColumns->GetCount(); i++)
          if (m_pColumns->GetAt(i)->IsVisible() && m_pColumns->GetAt(i)->IsEditable()) column = m_pColumns->GetAt(i);
        XTP_REPORTRECORDITEM_ARGS args(this, m_pFocusedRow, column);
        EditItem(&args);
      }
      break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); break;
  }
}

// Expects ReleaseRows to have run. Only the focused and selected rows are made now, the others
// when they are first asked for.
void CXTPReportControl::BuildVirtualRows(int nFocused, const std::vector<int>& selected) {
  m_pRows->m_nVirtualCount = m_nVirtualCount;
  m_virtualRows.assign(m_nVirtualCount, nullptr);
  if (nFocused >= 0 && nFocused < m_nVirtualCount) m_pFocusedRow = m_pAnchorRow = VirtualRowAt(nFocused);
  // VirtualRowAt returns null for numbers past the end: when a list shrinks from 100 to 50 rows, a
  // selected row 70 drops out and row 20 stays selected.
  for (int i : selected)
    if (CXTPReportRow* r = VirtualRowAt(i)) {
      r->m_bSelected = TRUE;
      m_pSelectedRows->m_arr.push_back(r);
    }
}

void CXTPReportControl::SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount) {
  CancelEdit(FALSE);
  // A new count is a list's new item count: the scroll position, the focus
  // and the selection stay at their row numbers (those past the end go).
  const int focused = m_pFocusedRow && IsVirtualMode() ? m_pFocusedRow->GetIndex() : -1;
  std::vector<int> selected;
  if (IsVirtualMode())
    for (CXTPReportRow* r : m_pSelectedRows->m_arr) selected.push_back(r->GetIndex());
  // The rows refer to the old template record, so they go before it is replaced and deleted.
  ReleaseRows();
  if (pVirtualRecord != m_pVirtualRecord.get()) m_pVirtualRecord.reset(pVirtualRecord);  // the control owns the template
  // A null record or a count of zero or less gives an empty virtual list. Rows for ordinary
  // records are not built here; they return with the next Populate.
  m_nVirtualCount = pVirtualRecord && nCount > 0 ? nCount : 0;
  if (IsVirtualMode()) BuildVirtualRows(focused, selected);
  AdjustScrollBars();
  RedrawControl();
}
