// The list view (SysListView32). Items live in one vector by index (for owner data only their
// states are kept; the text comes from LVN_GETDISPINFO). The report view lays rows under a
// header child; the icon, small-icon and list views use simple fixed cells.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ListViewShared.h"
#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "MessageMap.h"
#include "zwin/SystemClasses.h"

namespace {

using zwin::treelist::LabelEditor;
using zwin::treelist::SendNotify;

// How far in pixels the mouse may stray from the press point, on either axis, before MouseMove
// calls it a drag: a move of 4 is still a click, a move of 5 is not.
const int kDragThreshold = 4;
// DrawTextIn insets the text by half of this on both sides; the selection fill and the focus frame
// add it once to the text width, AutoWidth twice.
const int kTextPad = 6;
// Side of the drawn check box. The state area reserves 3 pixels more across, and RowHeight keeps
// at least 3 more down.
const int kCheckSize = 13;
const int kListCellWidth = 120;
const int kIconCellWidth = 76;

// Text and image of one cell. With callback set, text is ignored and ItemText asks the parent
// instead. The image default is negative, which PaintItem takes as "no image", so an unset
// sub-item draws none.
struct LvSub {
  std::string text;
  bool callback = false;
  int image = I_IMAGECALLBACK;
};

// One row. subs starts with one element and must keep at least one, because InsertItem, SetItem,
// EndEdit and DeleteColumn rely on subs[0] being the label. It may be shorter than the column
// list, so readers compare the index with subs.size() first. state holds the LVIS_ bits, including
// the state image index in bits 12 to 15.
struct LvItem {
  std::vector<LvSub> subs{LvSub{}};  // [0] is the item's own label
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;
  int indent = 0;
};

// Our copy of a header column. Layout reads width from here, so it has to follow the header:
// SyncHeaderItem pushes changes down and HeaderNotify reads user resizes back. subItem is only
// kept and returned, since cell texts are looked up by column index.
struct LvColumn {
  int fmt = LVCFMT_LEFT;
  int width = 0;
  std::string text;
  int subItem = 0;
  int image = -1;
};

// Per-window state shared by the message handlers. Layout is not cached: Cell and Parts compute
// rectangles from top, scrollX, the row height and the columns, so a change to any of these needs
// a Relayout or Redraw to show. Notices run parent code that can come back in and change items,
// which is why several methods check an index again after sending one. The font belongs to whoever
// set it; the image lists are destroyed in OnDestroy unless LVS_SHAREIMAGELISTS is set.
struct ListViewState {
  std::vector<LvItem> items;
  std::vector<LvColumn> columns;
  HWND header = nullptr;
  HFONT font = nullptr;
  HIMAGELIST normal = nullptr, small = nullptr, stateList = nullptr;
  DWORD exStyle = 0;
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, textBk = CLR_DEFAULT;
  // UpdateScrollBars clamps this in the report view, so the last page stays full when there are
  // enough rows.
  int top = 0;       // first row shown (report and list views)
  int scrollX = 0;   // pixels
  // Set by MeasureRows for owner-drawn reports. A positive value overrides the computed height in
  // RowHeight.
  int rowHeight = 0; // 0 = from the font
  // The fixed end of a Shift selection. Plain and Ctrl clicks move it and Shift leaves it alone,
  // so repeated Shift moves grow or shrink from the same item. -1 means none; insertion, deletion
  // and sorting adjust it.
  int mark = -1;     // selection mark
  // Item under the mouse, tracked only with LVS_EX_TRACKSELECT or set by LVM_SETHOTITEM; -1 for
  // none.
  int hot = -1;
  int listColumnWidth = kListCellWidth;
  bool focused = false;
  // Mouse.
  bool pressing = false, dragged = false;
  // Item under the last button press, or -1 for empty space. It is checked with Valid before use
  // because the parent may have deleted items since.
  int pressItem = -1;
  POINT down{0, 0};
  // Type-ahead.
  std::string search;
  // Tick of the last typed character; a pause of more than a second starts a new search string.
  ULONGLONG searchTick = 0;
  LabelEditor editor;
  // Item whose label is being edited, -1 otherwise. EndEdit uses it because the edit control knows
  // nothing of items.
  int editItem = -1;
  zwin::treelist::InfoTip infoTip;
};

// The state pointer sits in the window's extra bytes at offset 0. It can be null, which
// ListViewProc and the label editor's callback test for.
ListViewState* StateOf(HWND h) { return reinterpret_cast<ListViewState*>(GetWindowLongPtrA(h, 0)); }
DWORD Style(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
DWORD View(HWND h) { return Style(h) & LVS_TYPEMASK; }
bool OwnerData(HWND h) { return (Style(h) & LVS_OWNERDATA) != 0; }
HFONT FontOf(const ListViewState& s) {
  return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
int Count(const ListViewState& s) { return int(s.items.size()); }
bool Valid(const ListViewState& s, int i) { return i >= 0 && i < Count(s); }
void Redraw(HWND h) { InvalidateRect(h, nullptr, TRUE); }

// Measures with a screen DC, so it works outside painting. The old font goes back before the DC is
// released, as GDI requires.
int FontHeight(const ListViewState& s) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

int TextWidth(const ListViewState& s, const std::string& t) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  SIZE sz{0, 0};
  GetTextExtentPoint32A(dc, t.c_str(), int(t.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return sz.cx;
}

SIZE ImageSize(HIMAGELIST il) {
  int cx = 0, cy = 0;
  if (il) ImageList_GetIconSize(il, &cx, &cy);
  return SIZE{cx, cy};
}

// Height of a report, list or small-icon row. A measured height wins; otherwise it is the tallest
// of the font plus 4, the small image plus 1 and, with check boxes, 16. With a 13-pixel font and
// 16-pixel images that is max(17, 17) = 17. The result is positive, which callers need because
// they divide by it.
int RowHeight(const ListViewState& s) {
  if (s.rowHeight > 0) return s.rowHeight;
  int h = FontHeight(s) + 4;
  h = std::max(h, int(ImageSize(s.small).cy) + 1);
  if (s.exStyle & LVS_EX_CHECKBOXES) h = std::max(h, kCheckSize + 3);
  return h;
}

// A hidden header takes no room, so LayoutHeader must have shown or hidden it before anything that
// depends on RowsRect is computed.
int HeaderHeight(HWND h, const ListViewState& s) {
  if (!s.header || !IsWindowVisible(s.header)) return 0;
  RECT r;
  GetWindowRect(s.header, &r);
  return r.bottom - r.top;
}

RECT ClientRect(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  return rc;
}

// The rows area of the report view.
RECT RowsRect(HWND h, const ListViewState& s) {
  RECT rc = ClientRect(h);
  if (View(h) == LVS_REPORT) rc.top += HeaderHeight(h, s);
  return rc;
}

// Counts whole rows only: 105 pixels of 20-pixel rows give 5. The result can be 0 in a tiny
// window, so callers that page by it raise it to 1.
int CountPerPage(HWND h, const ListViewState& s) {
  RECT rc = RowsRect(h, s);
  return std::max(0, int(rc.bottom - rc.top) / RowHeight(s));
}

// Column indexes from left to right as displayed. The array starts as 0, 1, 2 and so on, so
// without a header, or if the header leaves the array alone, the result is still a usable order.
std::vector<int> ColumnOrder(const ListViewState& s) {
  std::vector<int> order(s.columns.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  if (s.header && !order.empty())
    SendMessageA(s.header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  return order;
}

int TotalWidth(const ListViewState& s) {
  int w = 0;
  for (const auto& c : s.columns) w += c.width;
  return w;
}

// Left edge (in client pixels) of a column, following the display order.
int ColumnLeft(const ListViewState& s, int column) {
  // Starts left of the client area by the scroll offset and adds widths until the column turns up.
  // With display order 2, 0, 1, widths 50, 60, 70 and no scrolling, column 0 starts at 70. A
  // column that is not found gives the right end of the last one.
  int x = -s.scrollX;
  for (int c : ColumnOrder(s)) {
    if (c == column) return x;
    x += s.columns[size_t(c)].width;
  }
  return x;
}

// Cell of an item in client pixels, computed from the index alone; neither the item's existence
// nor its visibility is checked. Painting, hit testing and the rectangle messages all go through
// here, so they agree on where an item is.
RECT Cell(HWND h, const ListViewState& s, int item) {
  RECT rows = RowsRect(h, s);
  int rh = RowHeight(s);
  switch (View(h)) {
    case LVS_REPORT: {
      // Rows above the first shown one get a y above the rows area. With rows.top 20, top 5 and
      // height 18, item 7 starts at 20 + 2 * 18 = 56.
      int y = rows.top + (item - s.top) * rh;
      return RECT{-s.scrollX, y, -s.scrollX + TotalWidth(s), y + rh};
    }
    case LVS_LIST: {
      // The list view fills downwards, then moves right. With 10 rows per column and top 0, item
      // 23 is in column 2, row 3, so at the default width it starts at x = 240. The minimum of 1
      // avoids dividing by zero in a short window.
      int per = std::max(1, int(rows.bottom - rows.top) / rh);
      int col = item / per - s.top / per;
      int x = col * s.listColumnWidth, y = rows.top + (item % per) * rh;
      return RECT{x, y, x + s.listColumnWidth, y + rh};
    }
    case LVS_SMALLICON: {
      int across = std::max(1, int(rows.right) / kListCellWidth);
      int x = (item % across) * kListCellWidth, y = (item / across - s.top) * rh;
      return RECT{x, y, x + kListCellWidth, y + rh};
    }
    default: {
      SIZE is = ImageSize(s.normal);
      // An icon cell leaves room for an image of at least 32 pixels, one line of text and 10
      // pixels of spacing: with a 13-pixel font it is 55 high.
      int ch = std::max(int(is.cy), 32) + FontHeight(s) + 10;
      int across = std::max(1, int(rows.right) / kIconCellWidth);
      int x = (item % across) * kIconCellWidth, y = (item / across - s.top) * ch;
      return RECT{x, y, x + kIconCellWidth, y + ch};
    }
  }
}

// The parts of an item's first cell: state image (check box), icon and label.
struct ItemParts {
  RECT bounds, state, icon, label;
};

// Splits an item's first cell from left to right into indent, state image, icon and label.
// Painting and HitTest both use the result, so what is drawn as a check box is also what reacts as
// one.
ItemParts Parts(HWND h, const ListViewState& s, int item) {
  ItemParts p{};
  RECT cell = Cell(h, s, item);
  p.bounds = cell;
  if (View(h) == LVS_ICON) {
    SIZE is = ImageSize(s.normal);
    int iw = std::max(int(is.cx), 32), ih = std::max(int(is.cy), 32);
    // The icon is centred: in a 76-pixel cell at x = 0 the centre is 38, so a 32-pixel image spans
    // 22 to 54.
    int cx = (cell.left + cell.right) / 2;
    p.icon = RECT{cx - iw / 2, cell.top + 2, cx + iw / 2, cell.top + 2 + ih};
    // The icon view has no state area. An empty rectangle keeps PtInRect from ever matching it and
    // makes PaintItem skip the check box.
    p.state = RECT{p.icon.left, p.icon.top, p.icon.left, p.icon.top};
    p.label = RECT{cell.left, p.icon.bottom + 2, cell.right, cell.bottom};
    return p;
  }
  int x = cell.left;
  if (View(h) == LVS_REPORT) {
    // Column 0 may have been dragged away from the left edge, so its position comes from the
    // display order and not from the row's left side.
    x = ColumnLeft(s, 0);
    p.bounds.right = p.bounds.left + TotalWidth(s);
  }
  int right = View(h) == LVS_REPORT && !s.columns.empty() ? x + s.columns[0].width : cell.right;
  x += s.items.empty() ? 0 : 0;
  // Indent counts in small-image widths, or in single pixels when there is no small image list:
  // indent 2 with 16-pixel images moves the content 32 pixels.
  if (Valid(s, item)) x += s.items[size_t(item)].indent * std::max(1, int(ImageSize(s.small).cx));
  int stateW = 0;
  // An application's state image list replaces the built-in check boxes, so its width is used even
  // when LVS_EX_CHECKBOXES is set.
  if (s.stateList) stateW = ImageSize(s.stateList).cx;
  else if (s.exStyle & LVS_EX_CHECKBOXES) stateW = kCheckSize + 3;
  p.state = RECT{x, cell.top, x + stateW, cell.bottom};
  x += stateW;
  int iconW = s.small ? int(ImageSize(s.small).cx) : 0;
  p.icon = RECT{x, cell.top, x + iconW, cell.bottom};
  x += iconW;
  // A column narrower than its icons would put the right edge left of the label's start. The max
  // makes the label empty in that case instead of inverted.
  p.label = RECT{x, cell.top, std::max(x, right), cell.bottom};
  if (View(h) != LVS_REPORT) p.label.right = cell.right;
  return p;
}

// A sub-item takes its vertical extent from the row and its horizontal extent from the header
// column. sub must be a valid column index, as it is not checked here.
RECT SubItemRect(HWND h, const ListViewState& s, int item, int sub) {
  RECT cell = Cell(h, s, item);
  int x = ColumnLeft(s, sub);
  return RECT{x, cell.top, x + s.columns[size_t(sub)].width, cell.bottom};
}

// Text of an item or sub-item, asking the parent for callbacks and owner data.
std::string ItemText(HWND h, ListViewState& s, int item, int sub) {
  if (!Valid(s, item)) return {};
  LvItem& it = s.items[size_t(item)];
  // Owner data always asks, because its items hold no text. Otherwise only cells inserted with
  // LPSTR_TEXTCALLBACK ask, and a cell beyond subs reads as empty.
  bool ask = OwnerData(h) || (size_t(sub) < it.subs.size() && it.subs[size_t(sub)].callback);
  if (!ask) return size_t(sub) < it.subs.size() ? it.subs[size_t(sub)].text : std::string();
  char buf[264] = {};
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = item;
  di.item.iSubItem = sub;
  di.item.pszText = buf;
  // The parent is told of slightly less room than buf has.
  di.item.cchTextMax = 260;
  di.item.lParam = it.param;
  SendNotify(h, &di.hdr, UINT(LVN_GETDISPINFOA));
  // The parent may fill buf or point pszText at a string of its own, so the text is copied from
  // whatever the pointer now holds. Null or the callback marker becomes an empty string.
  std::string t = di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKA ? di.item.pszText : "";
  // With LVIF_DI_SETITEM the parent asks us to keep the answer. Storing the text and clearing
  // callback means it is not asked for this cell again. Owner data has nowhere to keep it.
  if ((di.item.mask & LVIF_DI_SETITEM) && !OwnerData(h) && size_t(sub) < it.subs.size()) {
    it.subs[size_t(sub)].text = t;
    it.subs[size_t(sub)].callback = false;
  }
  return t;
}

// Image index of the item itself, asked from the parent for owner data and I_IMAGECALLBACK. The
// item must be valid, since the index is used unchecked. A negative answer makes PaintItem draw
// nothing.
int ItemImage(HWND h, ListViewState& s, int item) {
  LvItem& it = s.items[size_t(item)];
  if (!OwnerData(h) && it.image != I_IMAGECALLBACK) return it.image;
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_IMAGE;
  di.item.iItem = item;
  di.item.iImage = 0;
  di.item.lParam = it.param;
  SendNotify(h, &di.hdr, UINT(LVN_GETDISPINFOA));
  return di.item.iImage;
}

// Fills an NMLISTVIEW and sends it to the parent. The answer matters for LVN_ITEMCHANGING, where
// non-zero refuses the change, and for LVN_DELETEALLITEMS, where it stops the single notices.
LRESULT NotifyItem(HWND h, UINT code, int item, int sub, UINT uNew, UINT uOld, UINT changed, LPARAM param) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.uNewState = uNew;
  nm.uOldState = uOld;
  nm.uChanged = changed;
  nm.lParam = param;
  return SendNotify(h, &nm.hdr, code);
}

// Besides setting the bars, this clamps top and scrollX in the report view. Code that changes item
// counts, column widths or scroll positions relies on that, so it has to run before the next
// paint. With LVS_NOSCROLL it returns early and clamps nothing.
void UpdateScrollBars(HWND h, ListViewState& s) {
  if (Style(h) & LVS_NOSCROLL) return;
  RECT rows = RowsRect(h, s);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (View(h) == LVS_REPORT) {
    int per = CountPerPage(h, s);
    // The last page stays full: 50 items with 10 per page let top go up to 40. With fewer items
    // than fit, the difference is negative and the outer max makes it 0.
    s.top = std::max(0, std::min(s.top, Count(s) - per));
    // The range is inclusive, hence the minus 1, and nPage sizes the thumb. When the page covers
    // the whole range Windows hides the bar.
    si.nMax = std::max(0, Count(s) - 1);
    si.nPage = UINT(per);
    si.nPos = s.top;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    int total = TotalWidth(s), width = rows.right - rows.left;
    // Uses the same rule in pixels: columns of 500 in a 300-pixel area allow at most 200.
    s.scrollX = std::max(0, std::min(s.scrollX, total - width));
    SCROLLINFO sh{sizeof sh, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, total - 1), UINT(std::max(0, width)),
                  s.scrollX, 0};
    SetScrollInfo(h, SB_HORZ, &sh, TRUE);
  } else {
    int per = std::max(1, CountPerPage(h, s));
    int rowsNeeded = View(h) == LVS_LIST ? 1 : (Count(s) + per - 1) / per;
    (void)rowsNeeded;
    // An empty range hides the vertical bar in the other views.
    si.nMax = 0;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
}

// Asks the header for its own height and place within the client area, then shifts it left by the
// horizontal scroll so that its columns sit over the cells. It is hidden, not destroyed, outside
// the report view or with LVS_NOCOLUMNHEADER, so column data survives a change of view.
void LayoutHeader(HWND h, ListViewState& s) {
  if (!s.header) return;
  bool show = View(h) == LVS_REPORT && !(Style(h) & LVS_NOCOLUMNHEADER);
  RECT rc = ClientRect(h);
  WINDOWPOS wp{};
  HDLAYOUT lo{&rc, &wp};
  SendMessageA(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lo));
  // The width grows by the scroll offset so the shifted header still reaches the right edge: a
  // client width of 300 scrolled by 50 gives a header from -50 to 300.
  SetWindowPos(s.header, nullptr, wp.x - s.scrollX, wp.y, std::max(wp.cx + s.scrollX, TotalWidth(s)), wp.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// The header goes first because the rows area, and with it the page size the scroll bars use,
// depends on its height and visibility. Showing or hiding a bar can resize the client area, which
// comes back here through WM_SIZE.
void Relayout(HWND h, ListViewState& s) {
  LayoutHeader(h, s);
  UpdateScrollBars(h, s);
  Redraw(h);
}

// Owner-drawn rows take their height from the parent.
void MeasureRows(HWND h, ListViewState& s) {
  // Only owner-drawn reports are measured; elsewhere rowHeight keeps its value.
  if (!(Style(h) & LVS_OWNERDRAWFIXED) || View(h) != LVS_REPORT) return;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTVIEW;
  mis.CtlID = UINT(GetDlgCtrlID(h));
  // Cleared first so that RowHeight works out the default from the font and images. Otherwise the
  // parent would be offered the previous measurement as its starting height.
  s.rowHeight = 0;
  mis.itemHeight = UINT(RowHeight(s));
  HWND parent = GetParent(h);
  if (parent) SendMessageA(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // At least 1, because row counts and hit tests divide by the height.
  s.rowHeight = std::max(1, int(mis.itemHeight));
}

// Scrolls by the least amount that brings the whole row in; only the report view scrolls here.
// With 10 rows per page and top 0, item 14 sets top to 5 and becomes the bottom row, while an item
// above the page becomes the top row.
void EnsureVisible(HWND h, ListViewState& s, int i, bool partialOk) {
  if (!Valid(s, i) || View(h) != LVS_REPORT) return;
  int per = std::max(1, CountPerPage(h, s));
  (void)partialOk;
  if (i < s.top) s.top = i;
  else if (i >= s.top + per) s.top = i - per + 1;
  else return;
  UpdateScrollBars(h, s);
  Redraw(h);
}

// Changes an item's state through LVN_ITEMCHANGING / LVN_ITEMCHANGED; false when refused.
bool SetState(HWND h, ListViewState& s, int i, UINT state, UINT mask);

// The single place where one item's state changes with notices. mask selects the bits and state
// gives their values: old 0b01, state 0b10 and mask 0b11 give 0b10. An unchanged state sends
// nothing and counts as success. The index must be valid on entry.
bool SetOne(HWND h, ListViewState& s, int i, UINT state, UINT mask) {
  LvItem& it = s.items[size_t(i)];
  UINT old = it.state, now = (old & ~mask) | (state & mask);
  if (now == old) return true;
  // A non-zero answer refuses the change. The question comes before other items are touched, so a
  // refusal leaves the old selection and focus as they were.
  if (NotifyItem(h, UINT(LVN_ITEMCHANGING), i, 0, now, old, LVIF_STATE, it.param)) return false;
  // Single selection: the others lose the bit first, with notices of their own. The recursion goes
  // one level deep, since a call that only clears bits enters neither of these loops.
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (Style(h) & LVS_SINGLESEL))
    for (int j = 0; j < Count(s); ++j)
      if (j != i && (s.items[size_t(j)].state & LVIS_SELECTED)) SetOne(h, s, j, 0, LVIS_SELECTED);
  // Focus is unique whatever the selection style, so setting it here takes it from the previous
  // holder.
  if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
    for (int j = 0; j < Count(s); ++j)
      if (j != i && (s.items[size_t(j)].state & LVIS_FOCUSED)) SetOne(h, s, j, 0, LVIS_FOCUSED);
  if (i >= Count(s)) return false;  // the parent deleted it meanwhile
  // Applied to the state as it is now, not to the value worked out above, because the notices may
  // have changed other bits of this item.
  s.items[size_t(i)].state = (s.items[size_t(i)].state & ~mask) | (state & mask);
  InvalidateRect(h, nullptr, FALSE);
  NotifyItem(h, UINT(LVN_ITEMCHANGED), i, 0, now, old, LVIF_STATE, s.items[size_t(i)].param);
  return true;
}

bool SetState(HWND h, ListViewState& s, int i, UINT state, UINT mask) {
  // Index -1 means the whole list, as LVM_SETITEMSTATE defines it. Other indexes outside the list
  // fail.
  if (i == -1) {
    if (OwnerData(h)) {
      // One notice for the whole range, as Windows gives owner-data parents.
      for (auto& it : s.items) it.state = (it.state & ~mask) | (state & mask);
      NotifyItem(h, UINT(LVN_ITEMCHANGED), -1, 0, state & mask, 0, LVIF_STATE, 0);
      InvalidateRect(h, nullptr, FALSE);
      return true;
    }
    bool ok = true;
    // SetOne stands left of && so that it runs for the later items even after one has refused; the
    // result is true only if none did.
    for (int j = 0; j < Count(s); ++j) ok = SetOne(h, s, j, state, mask) && ok;
    return ok;
  }
  if (!Valid(s, i)) return false;
  return SetOne(h, s, i, state, mask);
}

// Clears the other selections before selecting i, so the parent hears of the losses first.
// Selection and focus are then set in one call and reach the parent as one change. With an invalid
// i it only clears.
void SelectOnly(HWND h, ListViewState& s, int i) {
  for (int j = 0; j < Count(s); ++j)
    if (j != i && (s.items[size_t(j)].state & LVIS_SELECTED)) SetOne(h, s, j, 0, LVIS_SELECTED);
  if (Valid(s, i)) SetOne(h, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Selects exactly the items between the two ends, in either order, and drops those outside. from =
// 5 and to = 2 select 2 to 5 with the focus on 2. A negative from selects just to, which must be
// valid.
void SelectRange(HWND h, ListViewState& s, int from, int to) {
  if (from < 0) from = to;
  int lo = std::min(from, to), hi = std::max(from, to);
  for (int j = 0; j < Count(s); ++j)
    SetOne(h, s, j, (j >= lo && j <= hi) ? LVIS_SELECTED : 0, LVIS_SELECTED);
  SetOne(h, s, to, LVIS_FOCUSED, LVIS_FOCUSED);
}

// A scan is enough because SetOne keeps at most one focused item; -1 when there is none.
int Focused(const ListViewState& s) {
  for (int j = 0; j < Count(s); ++j)
    if (s.items[size_t(j)].state & LVIS_FOCUSED) return j;
  return -1;
}

// Index 0 means no state image, 1 an unchecked box and 2 a checked one. A state of 0x2000 shifts
// down to 2.
UINT CheckIndex(const ListViewState& s, int i) { return (s.items[size_t(i)].state & LVIS_STATEIMAGEMASK) >> 12; }

void ToggleCheck(HWND h, ListViewState& s, int i) {
  if (!Valid(s, i)) return;
  // Only 2 becomes 1. Anything else becomes 2, so an item without a state image turns checked.
  // SetState lets the parent refuse.
  UINT idx = CheckIndex(s, i) == 2 ? 1 : 2;
  SetState(h, s, i, INDEXTOSTATEIMAGEMASK(idx), LVIS_STATEIMAGEMASK);
}

// Finds the item at a client point and names the part that was hit. The result is -1 both outside
// the client area, where flags can combine two directions, and on empty space, where it is
// LVHT_NOWHERE. sub may be null; it is set to a column in the report view and to 0 otherwise.
int HitTest(HWND h, ListViewState& s, POINT pt, UINT* flags, int* sub) {
  RECT rc = ClientRect(h), rows = RowsRect(h, s);
  *flags = 0;
  if (sub) *sub = 0;
  // The header strip counts as above the rows.
  if (pt.y < rows.top) *flags |= LVHT_ABOVE;
  if (pt.y >= rc.bottom) *flags |= LVHT_BELOW;
  if (pt.x < 0) *flags |= LVHT_TOLEFT;
  if (pt.x >= rc.right) *flags |= LVHT_TORIGHT;
  if (*flags) return -1;
  int i = -1;
  if (View(h) == LVS_REPORT) {
    // The row follows from the height alone: with rows.top 20, height 18, top 5 and y = 60, it is
    // 5 + 40 / 18 = 7. Space right of the last column belongs to no item.
    int row = s.top + (pt.y - rows.top) / RowHeight(s);
    if (row < Count(s) && pt.x < TotalWidth(s) - s.scrollX) i = row;
  } else {
    // The other views have no shortcut from point to index, so cells are tried in order until one
    // contains the point.
    for (int j = 0; j < Count(s) && i < 0; ++j) {
      RECT c = Cell(h, s, j);
      if (PtInRect(&c, pt)) i = j;
    }
  }
  if (i < 0) {
    *flags = LVHT_NOWHERE;
    return -1;
  }
  ItemParts p = Parts(h, s, i);
  if (PtInRect(&p.state, pt)) *flags = LVHT_ONITEMSTATEICON;
  else if (PtInRect(&p.icon, pt)) *flags = LVHT_ONITEMICON;
  else if (PtInRect(&p.label, pt)) *flags = LVHT_ONITEMLABEL;
  else if (View(h) == LVS_REPORT && (s.exStyle & LVS_EX_FULLROWSELECT)) *flags = LVHT_ONITEMLABEL;
  else *flags = LVHT_ONITEMLABEL;  // sub-item cells count as the label
  if (sub && View(h) == LVS_REPORT)
    for (size_t c = 0; c < s.columns.size(); ++c) {
      // Comparing x alone is enough, as the row is already known. The rectangles follow the
      // display order, so a dragged column is still reported by its own index.
      RECT r = SubItemRect(h, s, i, int(c));
      if (pt.x >= r.left && pt.x < r.right) *sub = int(c);
    }
  return i;
}

// ---- Painting ----

COLORREF Resolve(COLORREF c, COLORREF fallback) { return c == CLR_DEFAULT || c == CLR_NONE ? fallback : c; }

// Sends one custom-draw stage. The parent may change colours and state in cd, and PaintItem reads
// them back after the call.
LRESULT CustomDraw(HWND h, NMLVCUSTOMDRAW* cd, DWORD stage) {
  cd->nmcd.dwDrawStage = stage;
  return SendNotify(h, &cd->nmcd.hdr, UINT(NM_CUSTOMDRAW));
}

// Maps the column format to a text alignment and draws one line, vertically centred and cut with
// an ellipsis. No background is painted, so the caller must have filled the cell. DT_NOPREFIX
// keeps an ampersand visible.
void DrawTextIn(HDC dc, const std::string& t, RECT r, int fmt, COLORREF fg) {
  SetTextColor(dc, fg);
  SetBkMode(dc, TRANSPARENT);
  UINT align = (fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
               : (fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                              : DT_LEFT;
  r.left += kTextPad / 2;
  r.right -= kTextPad / 2;
  DrawTextA(dc, t.c_str(), int(t.size()), &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Draws one item: it hands an owner-drawn report row to the parent, or else asks about the item,
// then about its cells if wanted, draws them and lastly the focus frame. i must be valid and the
// list's font already selected into dc. showSel is false when an unfocused list should hide its
// selection.
void PaintItem(HWND h, HDC dc, ListViewState& s, int i, bool notifyItems, COLORREF fg, COLORREF bg, bool showSel) {
  LvItem& it = s.items[size_t(i)];
  ItemParts p = Parts(h, s, i);
  // A selection hidden by showSel is also hidden from the custom-draw and owner-draw handlers.
  bool selected = (it.state & LVIS_SELECTED) && showSel;
  UINT cdState = (selected ? CDIS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) && s.focused ? CDIS_FOCUS : 0) |
                 (i == s.hot ? CDIS_HOT : 0);
  zwin::LookColors look = zwin::CurrentLook();

  if ((Style(h) & LVS_OWNERDRAWFIXED) && View(h) == LVS_REPORT) {
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_LISTVIEW;
    di.CtlID = UINT(GetDlgCtrlID(h));
    di.itemID = UINT(i);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = (selected ? ODS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) && s.focused ? ODS_FOCUS : 0);
    di.hwndItem = h;
    di.hDC = dc;
    di.rcItem = p.bounds;
    di.itemData = ULONG_PTR(it.param);
    SendMessageA(GetParent(h), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    return;
  }

  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = p.bounds;
  cd.nmcd.dwItemSpec = DWORD_PTR(i);
  cd.nmcd.uItemState = cdState;
  cd.nmcd.lItemlParam = it.param;
  cd.clrText = fg;
  cd.clrTextBk = bg;
  LRESULT answer = CDRF_DODEFAULT;
  if (notifyItems) {
    answer = CustomDraw(h, &cd, CDDS_ITEMPREPAINT);
    // The parent drew the item itself, so no cells, no focus frame and no post-paint notice
    // follow.
    if (answer & CDRF_SKIPDEFAULT) return;
    if (answer & CDRF_NEWFONT) SelectObject(dc, GetCurrentObject(dc, OBJ_FONT));
  }
  // A selection the handler left in place wins over its colours, as on Windows.
  UINT itemState = cd.nmcd.uItemState;
  COLORREF itemFg = cd.clrText, itemBg = cd.clrTextBk;
  bool fullRow = View(h) == LVS_REPORT && (s.exStyle & LVS_EX_FULLROWSELECT);
  size_t columns = View(h) == LVS_REPORT ? std::max<size_t>(1, s.columns.size()) : 1;
  for (size_t c = 0; c < columns; ++c) {
    // A report without columns has nothing to draw, although the count above was raised to 1.
    if (View(h) == LVS_REPORT && c >= s.columns.size()) break;
    COLORREF cfg = itemFg, cbg = itemBg;
    UINT cstate = itemState;
    if (notifyItems && (answer & CDRF_NOTIFYSUBITEMDRAW)) {
      // Each cell starts again from the item's colours and state, so what a handler sets for one
      // cell does not spill into the next.
      NMLVCUSTOMDRAW sub = cd;
      sub.iSubItem = int(c);
      sub.clrText = itemFg;
      sub.clrTextBk = itemBg;
      sub.nmcd.uItemState = itemState;
      if (View(h) == LVS_REPORT) sub.nmcd.rc = SubItemRect(h, s, i, int(c));
      LRESULT a = CustomDraw(h, &sub, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
      if (a & CDRF_SKIPDEFAULT) continue;
      cfg = sub.clrText;
      cbg = sub.clrTextBk;
      cstate = sub.nmcd.uItemState;
    }
    // Without full-row select only the first cell shows the selection.
    bool sel = (cstate & CDIS_SELECTED) && (c == 0 || fullRow);
    RECT cell = c == 0 ? p.label : SubItemRect(h, s, i, int(c));
    // The label's right edge is extended to the column's, so the background and the text use the
    // whole column.
    if (c == 0 && View(h) == LVS_REPORT) cell.right = SubItemRect(h, s, i, 0).right;
    RECT fillRc = cell;
    // The highlight hugs the label text instead of filling the column: text 40 wide gives a fill
    // 46 wide, unless the column ends earlier.
    if (c == 0 && !fullRow && View(h) != LVS_ICON) fillRc.right = std::min(cell.right, LONG(p.label.left + TextWidth(s, ItemText(h, s, i, 0)) + kTextPad));
    // A selected cell skips its own background, since the selection is filled over it next.
    // CLR_NONE lets what is already behind show through.
    if (cbg != CLR_NONE && !sel && cbg != CLR_DEFAULT) zwin::FillSolid(dc, cell.left, cell.top, cell.right, cell.bottom, cbg);
    // Without the focus the selection turns to the neutral face colour, and the text colour has to
    // change with it to stay readable.
    COLORREF textColor = sel ? (s.focused ? look.selectionText : look.text) : Resolve(cfg, GetSysColor(COLOR_WINDOWTEXT));
    if (sel) zwin::FillSolid(dc, fillRc.left, fillRc.top, fillRc.right, fillRc.bottom, s.focused ? look.selection : look.face);
    if (c == 0) {
      if (p.state.right > p.state.left) {
        // State image indexes start at 1 and image list indexes at 0, hence the minus 1 below; 0
        // draws nothing but still keeps its space.
        UINT idx = CheckIndex(s, i);
        if (s.stateList && idx > 0)
          ImageList_Draw(s.stateList, int(idx) - 1, dc, p.state.left, p.state.top, ILD_TRANSPARENT);
        else if (!s.stateList && idx > 0) {
          int cy = (p.state.top + p.state.bottom) / 2;
          RECT box{p.state.left + 1, cy - kCheckSize / 2, p.state.left + 1 + kCheckSize, cy - kCheckSize / 2 + kCheckSize};
          zwin::DrawFlatCheckBox(dc, box, idx == 2 ? zwin::kLookChecked : zwin::kLookNormal);
        }
      }
      HIMAGELIST il = View(h) == LVS_ICON ? s.normal : s.small;
      if (il) {
        int img = ItemImage(h, s, i);
        SIZE is = ImageSize(il);
        // The overlay bits of the item state have the same position as the ILD_ overlay bits, so
        // they can go into the draw flags unshifted.
        if (img >= 0)
          ImageList_Draw(il, img, dc, p.icon.left, (p.icon.top + p.icon.bottom - is.cy) / 2,
                         ILD_TRANSPARENT | (sel ? ILD_BLEND50 : 0) | (it.state & LVIS_OVERLAYMASK));
      }
      int fmt = View(h) == LVS_ICON ? LVCFMT_CENTER : (s.columns.empty() ? LVCFMT_LEFT : s.columns[0].fmt);
      DrawTextIn(dc, ItemText(h, s, i, 0), RECT{p.label.left, p.label.top, cell.right, p.label.bottom}, fmt, textColor);
    } else {
      if ((s.exStyle & LVS_EX_SUBITEMIMAGES) && s.small && !OwnerData(h) && c < it.subs.size() &&
          it.subs[c].image >= 0) {
        ImageList_Draw(s.small, it.subs[c].image, dc, cell.left + 2, cell.top, ILD_TRANSPARENT);
        // Moves the text past the image; cell is a local copy, so the fill above is unaffected.
        cell.left += ImageSize(s.small).cx + 2;
      }
      DrawTextIn(dc, ItemText(h, s, i, int(c)), cell, s.columns[c].fmt, textColor);
    }
  }
  // Uses the state the item handler left, so a handler can suppress the frame by clearing
  // CDIS_FOCUS.
  if ((itemState & CDIS_FOCUS) && s.focused) {
    RECT fr = fullRow ? p.bounds : p.label;
    if (!fullRow) fr.right = std::min(fr.right, LONG(p.label.left + TextWidth(s, ItemText(h, s, i, 0)) + kTextPad));
    zwin::DrawFlatFocus(dc, fr);
  }
  if (notifyItems && (answer & CDRF_NOTIFYPOSTPAINT)) CustomDraw(h, &cd, CDDS_ITEMPOSTPAINT);
}

// Paints the whole control into dc: background, the visible items, then the grid lines over them.
// The answer to the first custom-draw notice decides whether the per-item notices and the final
// one are sent.
void Paint(HWND h, HDC dc, ListViewState& s) {
  RECT rc = ClientRect(h);
  COLORREF bg = Resolve(s.bk, GetSysColor(COLOR_WINDOW));
  // A disabled list looks grey whatever colour was set.
  if (!IsWindowEnabled(h)) bg = GetSysColor(COLOR_BTNFACE);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rc;
  // An owner-drawn list sends no custom-draw notices; its parent gets WM_DRAWITEM for the rows
  // instead.
  LRESULT pre = (Style(h) & LVS_OWNERDRAWFIXED) ? CDRF_DODEFAULT : CustomDraw(h, &cd, CDDS_PREPAINT);
  if (pre & CDRF_SKIPDEFAULT) {
    SelectObject(dc, oldFont);
    return;
  }
  // With CLR_NONE nothing is filled and what the dc already holds stays visible.
  if (s.bk != CLR_NONE) zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, bg);
  RECT rows = RowsRect(h, s);
  bool showSel = s.focused || (Style(h) & LVS_SHOWSELALWAYS);
  int first = View(h) == LVS_REPORT ? s.top : 0;
  // The extra row is the one cut off at the bottom edge: with room for 5.25 rows, six are drawn.
  // The other views run over all items and the loop below skips those out of sight.
  int last = View(h) == LVS_REPORT ? std::min(Count(s), s.top + CountPerPage(h, s) + 1) : Count(s);
  // Tells an owner-data parent the range about to be drawn, so it can fetch the rows at once
  // before it is asked for their texts. The bounds are inclusive.
  if (OwnerData(h) && last > first) {
    NMLVCACHEHINT hint{};
    hint.iFrom = first;
    hint.iTo = last - 1;
    SendNotify(h, &hint.hdr, UINT(LVN_ODCACHEHINT));
  }
  // Keeps a partly visible row or a tall image from drawing over the header.
  HRGN clip = CreateRectRgn(rows.left, rows.top, rows.right, rows.bottom);
  SelectClipRgn(dc, clip);
  COLORREF fg = Resolve(s.text, GetSysColor(COLOR_WINDOWTEXT));
  // An unset text background follows the list background. CLR_NONE is passed on and means that
  // cells fill nothing.
  COLORREF tbg = s.textBk == CLR_DEFAULT ? bg : s.textBk;
  for (int i = first; i < last; ++i) {
    RECT cell = Cell(h, s, i);
    if (cell.top >= rows.bottom || cell.bottom <= rows.top) continue;
    PaintItem(h, dc, s, i, (pre & CDRF_NOTIFYITEMDRAW) != 0, fg, tbg, showSel);
  }
  if (View(h) == LVS_REPORT && (s.exStyle & LVS_EX_GRIDLINES)) {
    COLORREF line = zwin::CurrentLook().border;
    int rh = RowHeight(s);
    // Lines sit on the last pixel of a row and run on below the last item to the bottom of the
    // window.
    for (int y = rows.top + rh - 1; y < rows.bottom; y += rh) zwin::FillSolid(dc, 0, y, rc.right, y + 1, line);
    int x = -s.scrollX;
    for (int c : ColumnOrder(s)) {
      x += s.columns[size_t(c)].width;
      zwin::FillSolid(dc, x - 1, rows.top, x, rows.bottom, line);
    }
  }
  // Clipping ends before the post-paint notice, so the parent may draw anywhere in the control.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  if (pre & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.hdc = dc;
    CustomDraw(h, &cd, CDDS_POSTPAINT);
  }
  SelectObject(dc, oldFont);
}

// ---- Items and columns ----

int InsertItem(HWND h, ListViewState& s, const LVITEMA* in) {
  // Owner-data lists get their items from LVM_SETITEMCOUNT only.
  if (!in || OwnerData(h)) return -1;
  LvItem it;
  if (in->mask & LVIF_TEXT) {
    if (in->pszText == LPSTR_TEXTCALLBACKA) it.subs[0].callback = true;
    else if (in->pszText) it.subs[0].text = in->pszText;
  }
  if (in->mask & LVIF_IMAGE) it.image = in->iImage;
  if (in->mask & LVIF_PARAM) it.param = in->lParam;
  if (in->mask & LVIF_INDENT) it.indent = in->iIndent;
  // Selection and focus are held back here and applied through SetOne once the item is in the
  // list, so they send notices and displace the previous holder.
  if (in->mask & LVIF_STATE) it.state = in->state & in->stateMask & ~UINT(LVIS_SELECTED | LVIS_FOCUSED);
  // State image 1 is the unchecked box, so a new item shows one unless the caller gave a state
  // image.
  if ((s.exStyle & LVS_EX_CHECKBOXES) && !(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
  it.subs.resize(std::max<size_t>(1, s.columns.size()));
  int at = std::max(0, std::min(in->iItem, Count(s)));
  DWORD st = Style(h);
  if ((st & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !it.subs[0].callback) {
    at = 0;
    // Sorted insertion stops at the first item that belongs strictly after the new one, so equal
    // texts keep their insertion order. Inserting "b" into "a", "b", "c" ascending gives index 2.
    // The index the caller asked for is ignored.
    while (at < Count(s)) {
      int c = lstrcmpiA(s.items[size_t(at)].subs[0].text.c_str(), it.subs[0].text.c_str());
      if ((st & LVS_SORTASCENDING) ? c > 0 : c < 0) break;
      ++at;
    }
  }
  UINT want = (in->mask & LVIF_STATE) ? (in->state & in->stateMask & (LVIS_SELECTED | LVIS_FOCUSED)) : 0;
  s.items.insert(s.items.begin() + at, it);
  // The mark stays on the item it was on, which has moved down by one.
  if (s.mark >= at) ++s.mark;
  NotifyItem(h, UINT(LVN_INSERTITEM), at, 0, 0, 0, 0, it.param);
  // The parent may have removed items while handling LVN_INSERTITEM, so the index is checked
  // again.
  if (want && at < Count(s)) SetOne(h, s, at, want, want);
  UpdateScrollBars(h, s);
  Redraw(h);
  return at;
}

bool DeleteItem(HWND h, ListViewState& s, int i) {
  if (!Valid(s, i)) return false;
  // Sent while the item still exists, so the parent can free what param refers to. The index is
  // checked again afterwards because the handler may have changed the list.
  NotifyItem(h, UINT(LVN_DELETEITEM), i, 0, 0, 0, 0, s.items[size_t(i)].param);
  if (!Valid(s, i)) return false;
  s.items.erase(s.items.begin() + i);
  // Deleting the marked item drops the mark; deleting one before it moves the mark up by one.
  if (s.mark == i) s.mark = -1;
  else if (s.mark > i) --s.mark;
  UpdateScrollBars(h, s);
  Redraw(h);
  return true;
}

bool DeleteAll(HWND h, ListViewState& s) {
  // An empty owner-data list still goes on, so that its parent gets LVN_DELETEALLITEMS.
  if (s.items.empty() && !OwnerData(h)) return TRUE;
  // A TRUE answer to LVN_DELETEALLITEMS asks for no further LVN_DELETEITEM.
  bool quiet = NotifyItem(h, UINT(LVN_DELETEALLITEMS), -1, 0, 0, 0, 0, 0) != 0 || OwnerData(h);
  if (!quiet)
    for (int i = 0; i < Count(s); ++i) NotifyItem(h, UINT(LVN_DELETEITEM), i, 0, 0, 0, 0, s.items[size_t(i)].param);
  s.items.clear();
  s.mark = -1;
  s.top = 0;
  UpdateScrollBars(h, s);
  Redraw(h);
  return true;
}

// Stores the parts named by the mask. param, indent and state belong to the item itself and are
// ignored for sub-items. The state goes through SetState, so the parent may refuse it, and the
// call still returns true.
bool SetItem(HWND h, ListViewState& s, const LVITEMA* in) {
  if (!in || !Valid(s, in->iItem)) return false;
  LvItem& it = s.items[size_t(in->iItem)];
  int sub = in->iSubItem;
  // Sub-item 0 is accepted even without columns; higher ones need a column.
  if (sub < 0 || (sub > 0 && size_t(sub) >= std::max<size_t>(1, s.columns.size()))) return false;
  if (sub >= int(it.subs.size())) it.subs.resize(size_t(sub) + 1);
  if (in->mask & LVIF_TEXT) {
    // The callback flag is set first because the next line depends on it. A null text with
    // LVIF_TEXT empties the cell.
    it.subs[size_t(sub)].callback = in->pszText == LPSTR_TEXTCALLBACKA;
    it.subs[size_t(sub)].text = in->pszText && !it.subs[size_t(sub)].callback ? in->pszText : "";
  }
  if (sub == 0) {
    if (in->mask & LVIF_IMAGE) it.image = in->iImage;
    if (in->mask & LVIF_PARAM) it.param = in->lParam;
    if (in->mask & LVIF_INDENT) it.indent = in->iIndent;
  } else if (in->mask & LVIF_IMAGE) {
    it.subs[size_t(sub)].image = in->iImage;
  }
  if ((in->mask & LVIF_STATE) && sub == 0) SetState(h, s, in->iItem, in->state, in->stateMask);
  Redraw(h);
  return true;
}

// Fills the parts named by the mask. Text goes through ItemText, so it can call the parent; it is
// copied into the caller's buffer and cut to cchTextMax with a terminator.
bool GetItem(HWND h, ListViewState& s, LVITEMA* out) {
  if (!out || !Valid(s, out->iItem)) return false;
  LvItem& it = s.items[size_t(out->iItem)];
  if (out->mask & LVIF_TEXT) {
    std::string t = ItemText(h, s, out->iItem, out->iSubItem);
    if (out->pszText && out->cchTextMax > 0) lstrcpynA(out->pszText, t.c_str(), out->cchTextMax);
  }
  if (out->mask & LVIF_IMAGE) out->iImage = out->iSubItem == 0 ? ItemImage(h, s, out->iItem)
                                            : size_t(out->iSubItem) < it.subs.size() ? it.subs[size_t(out->iSubItem)].image
                                                                                     : I_IMAGECALLBACK;
  if (out->mask & LVIF_PARAM) out->lParam = it.param;
  if (out->mask & LVIF_STATE) out->state = it.state & out->stateMask;
  if (out->mask & LVIF_INDENT) out->iIndent = it.indent;
  return true;
}

// Sends a stored column to the header, as a new item or as a change, so the column must already be
// up to date. The header must exist. The justification bits have the same values in LVCFMT_ and
// HDF_, which is why they are copied straight across.
void SyncHeaderItem(ListViewState& s, int c, bool insert) {
  const LvColumn& col = s.columns[size_t(c)];
  HDITEMA hi{};
  hi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  hi.pszText = const_cast<char*>(col.text.c_str());
  hi.cxy = col.width;
  hi.fmt = HDF_STRING | (col.fmt & LVCFMT_JUSTIFYMASK);
  if (col.image >= 0 && (col.fmt & LVCFMT_IMAGE)) {
    hi.mask |= HDI_IMAGE;
    hi.iImage = col.image;
    hi.fmt |= HDF_IMAGE;
  }
  SendMessageA(s.header, insert ? HDM_INSERTITEMA : HDM_SETITEMA, WPARAM(c), reinterpret_cast<LPARAM>(&hi));
}

// Width that shows the widest text of a column. This runs through all items and asks the parent
// for callback texts, so it costs time on long lists.
int AutoWidth(HWND h, ListViewState& s, int c, bool useHeader) {
  int w = 0;
  for (int i = 0; i < Count(s); ++i) {
    int tw = TextWidth(s, ItemText(h, s, i, c)) + kTextPad * 2;
    if (c == 0) {
      ItemParts p = Parts(h, s, i);
      // The first column also needs room for its indent, check box and icon: with 32 pixels in
      // front, a text 50 wide needs 32 + 50 + 12 = 94.
      tw += p.label.left - ColumnLeft(s, 0);
    }
    w = std::max(w, tw);
  }
  if (useHeader) {
    w = std::max(w, TextWidth(s, s.columns[size_t(c)].text) + 12);
    // The last column fills what is left of the client area.
    if (size_t(c) + 1 == s.columns.size()) {
      // Client width less the other columns: 400 - (350 - 100) = 150 for a last column now 100
      // wide in a total of 350.
      int rest = int(ClientRect(h).right) - (TotalWidth(s) - s.columns[size_t(c)].width);
      w = std::max(w, rest);
    }
  }
  return w;
}

bool SetColumnWidth(HWND h, ListViewState& s, int c, int cx) {
  // The list view has a single width shared by its columns and addressed as column 0.
  if (View(h) == LVS_LIST) {
    if (c != 0 || cx <= 0) return false;
    s.listColumnWidth = cx;
    Redraw(h);
    return true;
  }
  if (View(h) != LVS_REPORT || c < 0 || size_t(c) >= s.columns.size()) return false;
  // The autosize codes are negative, so they must be replaced before the check below, which
  // rejects the other negative widths.
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) cx = AutoWidth(h, s, c, cx == LVSCW_AUTOSIZE_USEHEADER);
  if (cx < 0) return false;
  // Stored first, because SyncHeaderItem builds its message from the column.
  s.columns[size_t(c)].width = cx;
  SyncHeaderItem(s, c, false);
  Relayout(h, s);
  return true;
}

// Adds a column to our list, to the items and to the header, and returns its index. A position
// outside the list is moved to the nearest end.
int InsertColumn(HWND h, ListViewState& s, int at, const LVCOLUMNA* in) {
  if (!in) return -1;
  at = std::max(0, std::min(at, int(s.columns.size())));
  LvColumn c;
  if (in->mask & LVCF_FMT) c.fmt = in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = std::max(0, in->cx);
  if ((in->mask & LVCF_TEXT) && in->pszText) c.text = in->pszText;
  c.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : at;
  if (in->mask & LVCF_IMAGE) c.image = in->iImage;
  if (at == 0) c.fmt &= ~LVCFMT_JUSTIFYMASK;  // the first column is always left-aligned
  s.columns.insert(s.columns.begin() + at, c);
  // Keeps sub-items lined up with their columns: inserting at 2 turns the old sub-item 2 into 3.
  // Items with too few sub-items are extended to include the new one.
  for (auto& it : s.items)
    if (at > 0 && size_t(at) <= it.subs.size()) it.subs.insert(it.subs.begin() + at, LvSub{});
    else if (size_t(at) > it.subs.size()) it.subs.resize(size_t(at) + 1);
  if (s.header) SyncHeaderItem(s, at, true);
  // The display position is set in a second step, once the header has the item.
  if ((in->mask & LVCF_ORDER) && s.header) {
    HDITEMA hi{};
    hi.mask = HDI_ORDER;
    hi.iOrder = in->iOrder;
    SendMessageA(s.header, HDM_SETITEMA, WPARAM(at), reinterpret_cast<LPARAM>(&hi));
  }
  Relayout(h, s);
  return at;
}

bool DeleteColumn(HWND h, ListViewState& s, int c) {
  if (c < 0 || size_t(c) >= s.columns.size()) return false;
  s.columns.erase(s.columns.begin() + c);
  // The label survives when it is the only element, since an item must keep at least one. Items
  // too short to have this column are left alone.
  for (auto& it : s.items)
    if (size_t(c) < it.subs.size() && (c > 0 || it.subs.size() > 1)) it.subs.erase(it.subs.begin() + c);
  if (s.header) SendMessageA(s.header, HDM_DELETEITEM, WPARAM(c), 0);
  Relayout(h, s);
  return true;
}

bool GetColumn(ListViewState& s, int c, LVCOLUMNA* out) {
  if (!out || c < 0 || size_t(c) >= s.columns.size()) return false;
  const LvColumn& col = s.columns[size_t(c)];
  if (out->mask & LVCF_FMT) out->fmt = col.fmt;
  if (out->mask & LVCF_WIDTH) out->cx = col.width;
  if ((out->mask & LVCF_TEXT) && out->pszText && out->cchTextMax > 0)
    lstrcpynA(out->pszText, col.text.c_str(), out->cchTextMax);
  if (out->mask & LVCF_SUBITEM) out->iSubItem = col.subItem;
  if (out->mask & LVCF_IMAGE) out->iImage = col.image;
  if (out->mask & LVCF_ORDER) {
    std::vector<int> order = ColumnOrder(s);
    // The display position is where the column stands in the order array: with order 2, 0, 1,
    // column 0 reports 1.
    out->iOrder = int(std::find(order.begin(), order.end(), c) - order.begin());
  }
  return true;
}

bool SetColumn(HWND h, ListViewState& s, int c, const LVCOLUMNA* in) {
  if (!in || c < 0 || size_t(c) >= s.columns.size()) return false;
  LvColumn& col = s.columns[size_t(c)];
  // Column 0 stays left-aligned here as it does in InsertColumn.
  if (in->mask & LVCF_FMT) col.fmt = c == 0 ? (in->fmt & ~LVCFMT_JUSTIFYMASK) : in->fmt;
  if (in->mask & LVCF_WIDTH) col.width = std::max(0, in->cx);
  if ((in->mask & LVCF_TEXT) && in->pszText) col.text = in->pszText;
  if (in->mask & LVCF_SUBITEM) col.subItem = in->iSubItem;
  if (in->mask & LVCF_IMAGE) col.image = in->iImage;
  if (s.header) SyncHeaderItem(s, c, false);
  Relayout(h, s);
  return true;
}

// LVM_SORTITEMS hands the callback item data; LVM_SORTITEMSEX hands indexes (of the order
// before sorting).
bool Sort(HWND h, ListViewState& s, PFNLVCOMPARE fn, LPARAM param, bool byIndex) {
  // Owner-data rows live with the parent, so there is nothing here to sort.
  if (!fn || OwnerData(h)) return false;
  std::vector<int> idx(s.items.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
  // Sorts indexes and leaves the items in place until it is done, so the callback sees the old
  // order throughout and index values keep their meaning. The stable sort keeps equal items in
  // their previous order.
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    LPARAM x = byIndex ? LPARAM(a) : s.items[size_t(a)].param;
    LPARAM y = byIndex ? LPARAM(b) : s.items[size_t(b)].param;
    return fn(x, y, param) < 0;
  });
  std::vector<LvItem> sorted;
  sorted.reserve(idx.size());
  int mark = -1;
  for (size_t i = 0; i < idx.size(); ++i) {
    // The mark follows its item: with the new order 2, 0, 1, a mark on 0 becomes 1. State bits
    // need no such care, as they move with the item.
    if (idx[i] == s.mark) mark = int(i);
    sorted.push_back(std::move(s.items[size_t(idx[i])]));
  }
  s.items = std::move(sorted);
  s.mark = mark;
  Redraw(h);
  return true;
}

// Searches from the item after start, so -1 begins at the top. Returns an index or -1. Owner-data
// lists pass the question to the parent and return its answer.
int FindItem(HWND h, ListViewState& s, int start, const LVFINDINFOA* fi) {
  if (!fi) return -1;
  if (OwnerData(h)) {
    NMLVFINDITEMA nm{};
    nm.iStart = start + 1;
    nm.lvfi = *fi;
    return int(SendNotify(h, &nm.hdr, UINT(LVN_ODFINDITEMA)));
  }
  int n = Count(s);
  int from = start + 1;
  // At most n items are looked at, so wrapping cannot loop forever. With 5 items, start 3 and
  // LVFI_WRAP, the order is 4, 0, 1, 2, 3, and start itself comes last.
  for (int k = 0; k < n; ++k) {
    int i = from + k;
    if (i >= n) {
      if (!(fi->flags & LVFI_WRAP)) break;
      i -= n;
    }
    // A search by item data ignores any text given with it.
    if (fi->flags & LVFI_PARAM) {
      if (s.items[size_t(i)].param == fi->lParam) return i;
      continue;
    }
    if ((fi->flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) && fi->psz) {
      std::string t = ItemText(h, s, i, 0);
      size_t len = strlen(fi->psz);
      // Both flags mean the same here: the item text must begin with the given string, ignoring
      // case.
      bool partial = fi->flags & (LVFI_PARTIAL | LVFI_SUBSTRING);
      if (partial ? (t.size() >= len && lstrcmpiA(t.substr(0, len).c_str(), fi->psz) == 0)
                  : lstrcmpiA(t.c_str(), fi->psz) == 0)
        return i;
    }
  }
  return -1;
}

// Next item after start whose state has all the wanted bits; with none wanted, any item matches. A
// direction flag selects a step, otherwise the search runs forward.
int NextItem(HWND h, ListViewState& s, int start, UINT flags) {
  UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  auto match = [&](int i) { return (s.items[size_t(i)].state & want) == want; };
  if (flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)) {
    // The report view has only up and down. In the other views a step left or right is one index
    // back or forward.
    int step = (flags & LVNI_ABOVE) ? -1 : (flags & LVNI_BELOW) ? 1 : 0;
    if (View(h) != LVS_REPORT && !step) step = (flags & LVNI_TOLEFT) ? -1 : 1;
    if (!step) return -1;
    for (int i = start + step; i >= 0 && i < Count(s); i += step)
      if (match(i)) return i;
    return -1;
  }
  for (int i = std::max(-1, start) + 1; i < Count(s); ++i)
    if (match(i)) return i;
  return -1;
}

// ---- Label editing ----

void EndEdit(HWND h, ListViewState& s, bool accept);

// Opens the edit box over a label and returns its window, or null if the index is bad, the parent
// refuses or the box cannot be made.
HWND BeginEdit(HWND h, ListViewState& s, int i) {
  // An edit in progress is accepted first. That sends a notice, which may delete items, so the
  // index is checked only afterwards.
  if (s.editor.edit) EndEdit(h, s, true);
  if (!Valid(s, i)) return nullptr;
  SetFocus(h);
  // Scrolls before the label rectangle is taken, since that depends on the first row shown.
  EnsureVisible(h, s, i, false);
  std::string text = ItemText(h, s, i, 0);
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  di.item.iItem = i;
  di.item.pszText = const_cast<char*>(text.c_str());
  di.item.lParam = s.items[size_t(i)].param;
  di.item.state = s.items[size_t(i)].state;
  s.editItem = i;
  // A non-zero answer refuses the edit.
  if (SendNotify(h, &di.hdr, UINT(LVN_BEGINLABELEDITA))) {
    s.editItem = -1;
    return nullptr;
  }
  ItemParts p = Parts(h, s, i);
  RECT r = p.label;
  if (View(h) == LVS_REPORT && !s.columns.empty()) r.right = SubItemRect(h, s, i, 0).right;
  HWND self = h;
  // Keeps the window handle and looks the state up again when called, so no reference to the state
  // outlives this call in the editor.
  s.editor.end = [self](bool accept) {
    if (ListViewState* st = StateOf(self)) EndEdit(self, *st, accept);
  };
  if (!s.editor.Open(h, r, text, FontOf(s))) {
    s.editItem = -1;
    return nullptr;
  }
  return s.editor.edit;
}

// Closes the edit box and lets the parent decide about the text. Does nothing without an open box,
// so it can be called freely.
void EndEdit(HWND h, ListViewState& s, bool accept) {
  if (!s.editor.edit) return;
  // Read before the box goes away.
  std::string text = s.editor.Text();
  int i = s.editItem;
  s.editor.ending = true;
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM;
  di.item.iItem = i;
  // A null text tells the parent that the edit was cancelled.
  di.item.pszText = accept ? &text[0] : nullptr;
  di.item.cchTextMax = int(text.size()) + 1;
  di.item.lParam = Valid(s, i) ? s.items[size_t(i)].param : 0;
  // The new label is kept only when the parent answers non-zero. For callback and owner-data
  // labels the text belongs to the parent, which has to store it itself.
  LRESULT keep = SendNotify(h, &di.hdr, UINT(LVN_ENDLABELEDITA));
  if (accept && keep && Valid(s, i) && !OwnerData(h) && !s.items[size_t(i)].subs[0].callback)
    s.items[size_t(i)].subs[0].text = text;
  s.editItem = -1;
  // Checked while the box still exists. Focus returns to the list only if the box had it, so a
  // click into another window is not undone.
  bool hadFocus = GetFocus() == s.editor.edit;
  s.editor.Close();
  if (hadFocus) SetFocus(h);
  Redraw(h);
}

// ---- Input ----

void MoveTo(HWND h, ListViewState& s, int to, bool shift, bool ctrl) {
  if (Count(s) == 0) return;
  to = std::max(0, std::min(to, Count(s) - 1));
  if (shift && !(Style(h) & LVS_SINGLESEL)) {
    SelectRange(h, s, s.mark < 0 ? to : s.mark, to);
  } else if (ctrl && !(Style(h) & LVS_SINGLESEL)) {
    SetOne(h, s, to, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    SelectOnly(h, s, to);
    s.mark = to;
  }
  EnsureVisible(h, s, to, false);
}

void KeyDown(HWND h, ListViewState& s, WPARAM vk) {
  NMLVKEYDOWN kd{};
  kd.wVKey = WORD(vk);
  SendNotify(h, &kd.hdr, UINT(LVN_KEYDOWN));
  // The parent may have closed the window while handling the key, and then the state can no longer
  // be used.
  if (!IsWindow(h)) return;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  int f = Focused(s), per = std::max(1, CountPerPage(h, s));
  int across = 1;
  // In the list view, left and right move a whole column, which is one page of rows; in the icon
  // views they move by one item.
  if (View(h) == LVS_LIST) across = per;
  switch (vk) {
    case VK_UP: MoveTo(h, s, f < 0 ? 0 : f - (View(h) == LVS_LIST ? 1 : across), shift, ctrl); break;
    case VK_DOWN: MoveTo(h, s, f < 0 ? 0 : f + 1, shift, ctrl); break;
    case VK_LEFT:
      if (View(h) == LVS_REPORT) {
        s.scrollX = std::max(0, s.scrollX - 10);
        Relayout(h, s);
      } else MoveTo(h, s, f - across, shift, ctrl);
      break;
    case VK_RIGHT:
      if (View(h) == LVS_REPORT) {
        // Only the lower limit is handled in these keys; UpdateScrollBars, called from Relayout,
        // applies the upper one.
        s.scrollX += 10;
        Relayout(h, s);
      } else MoveTo(h, s, f + across, shift, ctrl);
      break;
    case VK_HOME: MoveTo(h, s, 0, shift, ctrl); break;
    case VK_END: MoveTo(h, s, Count(s) - 1, shift, ctrl); break;
    // The first press goes to the top of the page and the next one a page further. With 10 rows
    // and top 20, focus 25 goes to 20, then to 11, which leaves one row of overlap.
    case VK_PRIOR: MoveTo(h, s, f == s.top ? f - per + 1 : s.top, shift, ctrl); break;
    case VK_NEXT: {
      // The mirror case: with top 20 the focus goes to 29 and then to 38.
      int bottom = s.top + per - 1;
      MoveTo(h, s, f == bottom ? f + per - 1 : bottom, shift, ctrl);
      break;
    }
    case VK_SPACE:
      if (f < 0) break;
      // With check boxes the space bar toggles the box and leaves the selection alone.
      if (s.exStyle & LVS_EX_CHECKBOXES) ToggleCheck(h, s, f);
      else if (ctrl && !(Style(h) & LVS_SINGLESEL))
        SetOne(h, s, f, (s.items[size_t(f)].state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      else SetOne(h, s, f, LVIS_SELECTED, LVIS_SELECTED);
      break;
    case VK_RETURN: {
      NMHDR nm{};
      SendNotify(h, &nm, UINT(NM_RETURN));
      break;
    }
    case VK_F2:
      if ((Style(h) & LVS_EDITLABELS) && f >= 0) BeginEdit(h, s, f);
      break;
    case 'A':
      if (ctrl && !(Style(h) & LVS_SINGLESEL)) SetState(h, s, -1, LVIS_SELECTED, LVIS_SELECTED);
      break;
  }
}

void TypeAhead(HWND h, ListViewState& s, char c) {
  // Control characters such as Enter and Escape also arrive as WM_CHAR. The cast keeps characters
  // above 0x7F, which may be negative as char, from being dropped with them.
  if (static_cast<unsigned char>(c) < 0x20) return;
  ULONGLONG now = GetTickCount64();
  if (now - s.searchTick > 1000) s.search.clear();
  s.searchTick = now;
  s.search += c;
  LVFINDINFOA fi{};
  fi.flags = LVFI_PARTIAL | LVFI_WRAP;
  fi.psz = s.search.c_str();
  int f = Focused(s);
  // The first letter searches after the focused item, so typing it again after a pause moves on to
  // the next match. Further letters include the focused item, so going from "a" to "ab" stays put
  // while it still matches.
  int start = s.search.size() == 1 ? f : f - 1;
  int i = FindItem(h, s, start, &fi);
  if (i >= 0) MoveTo(h, s, i, false, false);
}

// Sends a click notice with the item and column under the point. It is sent for empty space too,
// with item -1, so the parent can react to clicks beside the items.
void Activate(HWND h, ListViewState& s, UINT code, POINT pt) {
  UINT flags = 0;
  int sub = 0;
  int i = HitTest(h, s, pt, &flags, &sub);
  NMITEMACTIVATE nm{};
  nm.iItem = i;
  nm.iSubItem = sub;
  nm.ptAction = pt;
  nm.uKeyFlags = zwin::treelist::KeyFlagsNow();
  if (Valid(s, i)) nm.lParam = s.items[size_t(i)].param;
  SendNotify(h, &nm.hdr, code);
}

// Updates the selection on a press and remembers the press for ButtonUp and MouseMove. An open
// label edit is accepted first and the focus taken before the hit test, since both can run parent
// code that changes the list.
void ButtonDown(HWND h, ListViewState& s, POINT pt, bool right) {
  if (s.editor.edit) EndEdit(h, s, true);
  if (GetFocus() != h) SetFocus(h);
  UINT flags = 0;
  int i = HitTest(h, s, pt, &flags, nullptr);
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  bool multi = !(Style(h) & LVS_SINGLESEL);
  if (i < 0) {
    // A click on empty space clears the selection, unless Ctrl or the right button shows that it
    // should stay.
    if (!ctrl && !right) SetState(h, s, -1, 0, LVIS_SELECTED);
  } else if (right) {
    // A right click inside the selection keeps it, so that a context menu can act on all of it.
    if (!(s.items[size_t(i)].state & LVIS_SELECTED)) SelectOnly(h, s, i);
    else SetOne(h, s, i, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (flags == LVHT_ONITEMSTATEICON && (s.exStyle & LVS_EX_CHECKBOXES)) {
    // Toggling the box leaves both the selection and the mark alone.
    ToggleCheck(h, s, i);
  } else if (shift && multi) {
    SelectRange(h, s, s.mark < 0 ? i : s.mark, i);
  } else if (ctrl && multi) {
    // Ctrl toggles the selection bit, while the focus moves to the item in either case.
    SetOne(h, s, i, (s.items[size_t(i)].state & LVIS_SELECTED) ? LVIS_FOCUSED : (LVIS_SELECTED | LVIS_FOCUSED),
           LVIS_SELECTED | LVIS_FOCUSED);
    s.mark = i;
  } else if (!(s.items[size_t(i)].state & LVIS_SELECTED) || !multi) {
    SelectOnly(h, s, i);
    s.mark = i;
  } else {
    // Clicking inside a multiple selection keeps it for a drag; the button-up narrows it.
    SetOne(h, s, i, LVIS_FOCUSED, LVIS_FOCUSED);
    s.mark = i;
  }
  // Set after the notices above, then the mouse is captured so that the release is seen outside
  // the window too.
  s.pressing = true;
  s.dragged = false;
  s.pressItem = i;
  s.down = pt;
  SetCapture(h);
  (void)right;
}

void ButtonUp(HWND h, ListViewState& s, POINT pt, bool right) {
  // A release without a press here, such as the one after a double click or after a drag has
  // begun, sends no click.
  if (!s.pressing) return;
  // Cleared before the capture is released, because that sends WM_CAPTURECHANGED at once.
  s.pressing = false;
  if (GetCapture() == h) ReleaseCapture();
  if (s.dragged) return;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (!right && !shift && !ctrl && Valid(s, s.pressItem)) {
    UINT flags = 0;
    HitTest(h, s, pt, &flags, nullptr);
    // Narrows a multiple selection to the pressed item, which ButtonDown had left whole in case a
    // drag followed. A click on a check box is excluded, as it must not select.
    if (flags != LVHT_ONITEMSTATEICON) SelectOnly(h, s, s.pressItem);
  }
  Activate(h, s, right ? UINT(NM_RCLICK) : UINT(NM_CLICK), pt);
}

// The tooltip asks its tool window (us) for the text; we ask the parent about the item under
// the mouse with LVN_GETINFOTIP.
LRESULT InfoTipText(HWND h, ListViewState& s, NMTTDISPINFOA* di) {
  // Uses the position MouseMove stored last, since the tooltip's request carries no point.
  POINT pt = s.infoTip.at;
  UINT flags = 0;
  int sub = 0;
  int i = HitTest(h, s, pt, &flags, &sub);
  di->lpszText = di->szText;
  di->szText[0] = 0;
  if (!Valid(s, i)) return 0;
  std::string buf(1024, '\0');
  NMLVGETINFOTIPA nm{};
  nm.dwFlags = LVGIT_UNFOLDED;
  nm.pszText = &buf[0];
  nm.cchTextMax = int(buf.size());
  nm.iItem = i;
  nm.iSubItem = View(h) == LVS_REPORT ? sub : 0;
  nm.lParam = s.items[size_t(i)].param;
  SendNotify(h, &nm.hdr, UINT(LVN_GETINFOTIPA));
  // The text is kept in the state because the tooltip receives only a pointer, which has to stay
  // valid after this call returns.
  s.infoTip.text = nm.pszText ? nm.pszText : "";
  di->lpszText = s.infoTip.text.empty() ? di->szText : &s.infoTip.text[0];
  return 0;
}

void MouseMove(HWND h, ListViewState& s, POINT pt, bool rightButton) {
  if (s.exStyle & LVS_EX_INFOTIP) {
    s.infoTip.Ensure(h);
    s.infoTip.at = pt;
    UINT flags;
    int sub = 0;
    int i = HitTest(h, s, pt, &flags, &sub);
    // One number stands for the cell, so a change shows that the mouse has moved to another one:
    // item 3, column 2 gives 770, and -1 means no item.
    s.infoTip.Moved(i < 0 ? -1 : LONG_PTR(i) * 256 + sub);
  }
  if (s.exStyle & LVS_EX_TRACKSELECT) {
    UINT flags;
    int i = HitTest(h, s, pt, &flags, nullptr);
    // Repaints only when the hot item changes, not on every move.
    if (i != s.hot) {
      s.hot = i;
      InvalidateRect(h, nullptr, FALSE);
    }
  }
  if (!s.pressing || s.dragged) return;
  if (std::abs(pt.x - s.down.x) <= kDragThreshold && std::abs(pt.y - s.down.y) <= kDragThreshold) return;
  // Set before the capture is released. The release clears pressing through OnCaptureChanged, so
  // neither a second drag notice nor a click follows from this press.
  s.dragged = true;
  if (GetCapture() == h) ReleaseCapture();
  if (Valid(s, s.pressItem)) {
    NMLISTVIEW nm{};
    nm.iItem = s.pressItem;
    // The parent gets the point where the button went down, not where the threshold was passed.
    nm.ptAction = s.down;
    nm.lParam = s.items[size_t(s.pressItem)].param;
    SendNotify(h, &nm.hdr, rightButton ? UINT(LVN_BEGINRDRAG) : UINT(LVN_BEGINDRAG));
  }
}

void Scroll(HWND h, ListViewState& s, int bar, int code) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  // SIF_ALL also gives the thumb position as 32 bits; the scroll message itself carries only 16,
  // too few for long lists.
  GetScrollInfo(h, bar, &si);
  if (bar == SB_VERT) {
    int per = std::max(1, CountPerPage(h, s));
    int top = s.top;
    switch (code) {
      case SB_LINEUP: --top; break;
      case SB_LINEDOWN: ++top; break;
      case SB_PAGEUP: top -= per; break;
      case SB_PAGEDOWN: top += per; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: top = si.nTrackPos; break;
      case SB_TOP: top = 0; break;
      // Deliberately too far; the clamp below turns it into the last full page.
      case SB_BOTTOM: top = Count(s); break;
      default: return;
    }
    s.top = std::max(0, std::min(top, Count(s) - per));
  } else {
    int x = s.scrollX;
    switch (code) {
      case SB_LINELEFT: x -= 10; break;
      case SB_LINERIGHT: x += 10; break;
      case SB_PAGELEFT: x -= int(si.nPage); break;
      case SB_PAGERIGHT: x += int(si.nPage); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: x = si.nTrackPos; break;
      default: return;
    }
    // The upper limit comes from UpdateScrollBars inside Relayout.
    s.scrollX = std::max(0, x);
  }
  Relayout(h, s);
}

// Header notices: forwarded to our parent (which may refuse), then acted on.
LRESULT HeaderNotify(HWND h, ListViewState& s, NMHDR* nm) {
  HWND parent = GetParent(h);
  LRESULT answer = parent ? SendMessageA(parent, WM_NOTIFY, WPARAM(nm->idFrom), reinterpret_cast<LPARAM>(nm)) : 0;
  auto* nh = reinterpret_cast<NMHEADERA*>(nm);
  UINT code = nm->code;
  if (code == UINT(HDN_ITEMCLICKA) || code == UINT(HDN_ITEMCLICKW)) {
    // LVS_NOSORTHEADER suppresses only the column click; the header's own notice has already gone
    // to the parent.
    if (!(Style(h) & LVS_NOSORTHEADER)) NotifyItem(h, UINT(LVN_COLUMNCLICK), -1, nh->iItem, 0, 0, 0, 0);
  } else if (code == UINT(HDN_ITEMCHANGEDA) || code == UINT(HDN_ITEMCHANGEDW) || code == UINT(HDN_ENDDRAG) ||
             code == UINT(HDN_TRACKA) || code == UINT(HDN_TRACKW)) {
    // The header is the authority on widths after the user has dragged a divider, so they are read
    // back for the columns. This also runs while dragging, which makes the rows follow the mouse.
    for (size_t c = 0; c < s.columns.size(); ++c) {
      HDITEMA hi{};
      hi.mask = HDI_WIDTH;
      SendMessageA(s.header, HDM_GETITEMA, c, reinterpret_cast<LPARAM>(&hi));
      s.columns[c].width = hi.cxy;
    }
    UpdateScrollBars(h, s);
    Redraw(h);
  } else if (code == UINT(HDN_BEGINDRAG)) {
    // A TRUE answer stops the header from dragging the column.
    return (s.exStyle & LVS_EX_HEADERDRAGDROP) ? answer : TRUE;
  }
  return answer;
}

void SetExStyle(HWND h, ListViewState& s, DWORD mask, DWORD ex) {
  DWORD old = s.exStyle;
  // A zero mask means that all bits are replaced. Otherwise only the masked ones change: old 0x21,
  // mask 0x20 and ex 0 leave 0x01.
  if (!mask) mask = 0xFFFFFFFF;
  s.exStyle = (old & ~mask) | (ex & mask);
  // Switching check boxes on gives unmarked items the unchecked box; items that already have a
  // state image keep theirs.
  if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (auto& it : s.items)
      if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
  // Switching them off removes the marks, unless an application's state images use the same bits.
  if (!(s.exStyle & LVS_EX_CHECKBOXES) && (old & LVS_EX_CHECKBOXES) && !s.stateList)
    for (auto& it : s.items) it.state &= ~UINT(LVIS_STATEIMAGEMASK);
  if (s.header) {
    LONG hs = GetWindowLongA(s.header, GWL_STYLE);
    // The header must carry the matching style bit itself for columns to be draggable.
    hs = (s.exStyle & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~LONG(HDS_DRAGDROP));
    SetWindowLongA(s.header, GWL_STYLE, hs);
  }
  Relayout(h, s);
}

// --- the message handlers and the map the procedure looks them up in ---------------------

LRESULT OnCreate(ListViewState& s, const zwin::ctl::Message& m) {
  // Created without WS_VISIBLE, as LayoutHeader decides whether it shows. HDS_BUTTONS makes the
  // columns clickable, so LVS_NOSORTHEADER leaves it out.
  DWORD hs = WS_CHILD | HDS_HORZ | ((Style(m.hwnd) & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
  s.header = CreateWindowExA(0, WC_HEADERA, "", hs, 0, 0, 0, 0, m.hwnd, nullptr, nullptr, nullptr);
  MeasureRows(m.hwnd, s);
  Relayout(m.hwnd, s);
  return 0;
}

LRESULT OnDestroy(ListViewState& s, const zwin::ctl::Message& m) {
  if (s.editor.edit) s.editor.Close();
  s.infoTip.Destroy();
  // The parent frees its item data on these, as when the items are deleted.
  if (!(Style(m.hwnd) & LVS_OWNERDATA) && !s.items.empty()) DeleteAll(m.hwnd, s);
  // The lists belong to the control unless the style says they are shared. The handles are cleared
  // afterwards so that later messages do not use destroyed lists.
  if (!(Style(m.hwnd) & LVS_SHAREIMAGELISTS)) {
    if (s.normal) ImageList_Destroy(s.normal);
    if (s.small) ImageList_Destroy(s.small);
    if (s.stateList) ImageList_Destroy(s.stateList);
  }
  s.normal = s.small = s.stateList = nullptr;
  return 0;
}

LRESULT OnNotifyFormat(ListViewState& s, const zwin::ctl::Message& m) {
  // The header asks us; we answer what our own parent wants.
  if (reinterpret_cast<HWND>(m.wParam) == s.infoTip.tip) return NFR_ANSI;
  // (The header asks while it is being made, before we hold its handle.)
  if (m.lParam == NF_QUERY && GetParent(reinterpret_cast<HWND>(m.wParam)) == m.hwnd) {
    // Passes the question up, so that header notices, which are forwarded unchanged, arrive in the
    // character format the parent expects.
    HWND parent = GetParent(m.hwnd);
    return parent ? SendMessageA(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(m.hwnd), NF_QUERY) : NFR_ANSI;
  }
  return NFR_ANSI;
}

LRESULT OnNotify(ListViewState& s, const zwin::ctl::Message& m) {
  auto* nm = reinterpret_cast<NMHDR*>(m.lParam);
  // Tells the sender by window, since header and tooltip notices arrive through the same message.
  if (nm && nm->hwndFrom == s.header) return HeaderNotify(m.hwnd, s, nm);
  if (nm && nm->hwndFrom == s.infoTip.tip && nm->code == UINT(TTN_GETDISPINFOA))
    return InfoTipText(m.hwnd, s, reinterpret_cast<NMTTDISPINFOA*>(nm));
  return 0;
}

LRESULT OnSizeOrStyle(ListViewState& s, const zwin::ctl::Message& m) {
  Relayout(m.hwnd, s);
  return 0;
}

LRESULT OnWindowPosChanged(ListViewState& s, const zwin::ctl::Message& m) {
  // Sent by callers with no real change too, to make us measure the rows again.
  MeasureRows(m.hwnd, s);
  Relayout(m.hwnd, s);
  // The default handling must run, because it is what sends WM_SIZE and WM_MOVE.
  return m.Default();
}

LRESULT OnSetFont(ListViewState& s, const zwin::ctl::Message& m) {
  s.font = reinterpret_cast<HFONT>(m.wParam);
  // The header uses the same font. Its height and the row height both change with it, so measuring
  // and layout follow.
  if (s.header) SendMessageA(s.header, WM_SETFONT, m.wParam, m.lParam);
  MeasureRows(m.hwnd, s);
  Relayout(m.hwnd, s);
  return 0;
}

LRESULT OnGetDlgCode(ListViewState&, const zwin::ctl::Message&) {
  // Without this a dialog would take the arrow keys and the typed letters for itself.
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT OnFocus(ListViewState& s, const zwin::ctl::Message& m) {
  // Handles both focus messages. The flag is set before the notice, and the redraw changes the
  // colours of the selection.
  s.focused = m.msg == WM_SETFOCUS;
  NMHDR nm{};
  SendNotify(m.hwnd, &nm, s.focused ? UINT(NM_SETFOCUS) : UINT(NM_KILLFOCUS));
  Redraw(m.hwnd);
  return 0;
}

LRESULT OnEnable(ListViewState&, const zwin::ctl::Message& m) {
  Redraw(m.hwnd);
  return 0;
}

LRESULT OnKeyDown(ListViewState& s, const zwin::ctl::Message& m) {
  KeyDown(m.hwnd, s, m.wParam);
  return 0;
}

LRESULT OnChar(ListViewState& s, const zwin::ctl::Message& m) {
  TypeAhead(m.hwnd, s, char(m.wParam));
  return 0;
}

LRESULT OnButtonDown(ListViewState& s, const zwin::ctl::Message& m) {
  ButtonDown(m.hwnd, s, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}, m.msg == WM_RBUTTONDOWN);
  return 0;
}

LRESULT OnButtonUp(ListViewState& s, const zwin::ctl::Message& m) {
  ButtonUp(m.hwnd, s, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}, m.msg == WM_RBUTTONUP);
  return 0;
}

LRESULT OnMouseMove(ListViewState& s, const zwin::ctl::Message& m) {
  MouseMove(m.hwnd, s, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}, (m.wParam & MK_RBUTTON) != 0);
  return 0;
}

LRESULT OnCaptureChanged(ListViewState& s, const zwin::ctl::Message& m) {
  // Losing the capture to another window ends the press, so a release seen later is not taken for
  // a click.
  if (reinterpret_cast<HWND>(m.lParam) != m.hwnd) s.pressing = false;
  return 0;
}

LRESULT OnDblClk(ListViewState& s, const zwin::ctl::Message& m) {
  POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  UINT flags = 0;
  int i = HitTest(m.hwnd, s, pt, &flags, nullptr);
  // The second of two quick presses arrives as a double click and not as a button press, so the
  // box is toggled here as well; otherwise fast clicking would skip one change.
  if (m.msg == WM_LBUTTONDBLCLK && flags == LVHT_ONITEMSTATEICON && (s.exStyle & LVS_EX_CHECKBOXES))
    ToggleCheck(m.hwnd, s, i);
  Activate(m.hwnd, s, m.msg == WM_LBUTTONDBLCLK ? UINT(NM_DBLCLK) : UINT(NM_RDBLCLK), pt);
  return 0;
}

LRESULT OnMouseWheel(ListViewState& s, const zwin::ctl::Message& m) {
  // One notch away from the user is a delta of 120, which gives -3 and scrolls three rows up.
  int lines = -GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA * 3;
  s.top = std::max(0, std::min(s.top + lines, Count(s) - CountPerPage(m.hwnd, s)));
  Relayout(m.hwnd, s);
  return 0;
}

LRESULT OnVScroll(ListViewState& s, const zwin::ctl::Message& m) {
  Scroll(m.hwnd, s, SB_VERT, LOWORD(m.wParam));
  return 0;
}

LRESULT OnHScroll(ListViewState& s, const zwin::ctl::Message& m) {
  Scroll(m.hwnd, s, SB_HORZ, LOWORD(m.wParam));
  return 0;
}

LRESULT OnGetBkColor(ListViewState& s, const zwin::ctl::Message&) {
  return LRESULT(s.bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.bk);
}

LRESULT OnSetColor(ListViewState& s, const zwin::ctl::Message& m) {
  COLORREF* slot = m.msg == LVM_SETBKCOLOR ? &s.bk : m.msg == LVM_SETTEXTCOLOR ? &s.text : &s.textBk;
  *slot = COLORREF(m.lParam);
  Redraw(m.hwnd);
  return TRUE;
}

LRESULT OnCcmSetBkColor(ListViewState& s, const zwin::ctl::Message& m) {
  // Returns the raw previous value, which may be CLR_DEFAULT; LVM_GETBKCOLOR resolves that to the
  // window colour instead.
  COLORREF old = s.bk;
  s.bk = COLORREF(m.lParam);
  Redraw(m.hwnd);
  return LRESULT(old);
}

LRESULT OnGetTextColor(ListViewState& s, const zwin::ctl::Message&) {
  return LRESULT(s.text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s.text);
}

LRESULT OnGetTextBkColor(ListViewState& s, const zwin::ctl::Message&) {
  return LRESULT(s.textBk);
}

LRESULT OnGetImageList(ListViewState& s, const zwin::ctl::Message& m) {
  WPARAM which = m.wParam;
  HIMAGELIST list = which == LVSIL_NORMAL  ? s.normal
                    : which == LVSIL_SMALL ? s.small
                    : which == LVSIL_STATE ? s.stateList
                                           : nullptr;
  return reinterpret_cast<LRESULT>(list);
}

LRESULT OnSetImageList(ListViewState& s, const zwin::ctl::Message& m) {
  auto il = reinterpret_cast<HIMAGELIST>(m.lParam);
  HIMAGELIST* slot = m.wParam == LVSIL_NORMAL ? &s.normal : m.wParam == LVSIL_SMALL ? &s.small
                                                       : m.wParam == LVSIL_STATE  ? &s.stateList : nullptr;
  // An unknown list type changes nothing. For the known ones the replaced list is returned to the
  // caller and not destroyed.
  if (!slot) return 0;
  HIMAGELIST old = *slot;
  *slot = il;
  if (s.header && m.wParam == LVSIL_SMALL) SendMessageA(s.header, HDM_SETIMAGELIST, 0, m.lParam);
  Relayout(m.hwnd, s);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT OnGetItemCount(ListViewState& s, const zwin::ctl::Message&) {
  return Count(s);
}

LRESULT OnSetItemCount(ListViewState& s, const zwin::ctl::Message& m) {
  if (!OwnerData(m.hwnd)) {
    // For ordinary lists the count is only a hint that saves reallocations; no items are added.
    s.items.reserve(size_t(std::max<WPARAM>(0, m.wParam)));
    return TRUE;
  }
  size_t n = size_t(m.wParam);
  // Items kept by the resize retain their states, and new ones start with none. The mark is
  // dropped when its item is gone.
  s.items.resize(n);
  if (s.mark >= int(n)) s.mark = -1;
  if (!(m.lParam & LVSICF_NOSCROLL)) s.top = std::min(s.top, std::max(0, int(n) - 1));
  UpdateScrollBars(m.hwnd, s);
  Redraw(m.hwnd);
  return TRUE;
}

LRESULT OnGetItemA(ListViewState& s, const zwin::ctl::Message& m) {
  return GetItem(m.hwnd, s, reinterpret_cast<LVITEMA*>(m.lParam));
}

LRESULT OnSetItemA(ListViewState& s, const zwin::ctl::Message& m) {
  return SetItem(m.hwnd, s, reinterpret_cast<LVITEMA*>(m.lParam));
}

LRESULT OnInsertItemA(ListViewState& s, const zwin::ctl::Message& m) {
  return InsertItem(m.hwnd, s, reinterpret_cast<LVITEMA*>(m.lParam));
}

LRESULT OnDeleteItem(ListViewState& s, const zwin::ctl::Message& m) {
  return DeleteItem(m.hwnd, s, int(m.wParam));
}

LRESULT OnDeleteAllItems(ListViewState& s, const zwin::ctl::Message& m) {
  return DeleteAll(m.hwnd, s);
}

LRESULT OnGetNextItem(ListViewState& s, const zwin::ctl::Message& m) {
  return NextItem(m.hwnd, s, int(m.wParam), LOWORD(m.lParam));
}

LRESULT OnFindItemA(ListViewState& s, const zwin::ctl::Message& m) {
  return FindItem(m.hwnd, s, int(m.wParam), reinterpret_cast<LVFINDINFOA*>(m.lParam));
}

LRESULT OnGetItemRect(ListViewState& s, const zwin::ctl::Message& m) {
  auto* r = reinterpret_cast<RECT*>(m.lParam);
  if (!r || !Valid(s, int(m.wParam))) return FALSE;
  ItemParts p = Parts(m.hwnd, s, int(m.wParam));
  // left carries the requested part on input and is overwritten with the result.
  switch (r->left) {
    case LVIR_ICON: *r = p.icon; break;
    case LVIR_LABEL: *r = p.label; break;
    case LVIR_SELECTBOUNDS:
      *r = (s.exStyle & LVS_EX_FULLROWSELECT) ? p.bounds : RECT{p.icon.left, p.bounds.top, p.label.right, p.bounds.bottom};
      break;
    default: *r = p.bounds; break;
  }
  return TRUE;
}

LRESULT OnGetSubItemRect(ListViewState& s, const zwin::ctl::Message& m) {
  auto* r = reinterpret_cast<RECT*>(m.lParam);
  // top carries the column and left the requested part on input. Both are read here, before the
  // rectangle is overwritten.
  int i = int(m.wParam), sub = r ? r->top : -1;
  if (!r || !Valid(s, i) || View(m.hwnd) != LVS_REPORT || sub < 0 || size_t(sub) >= s.columns.size()) return FALSE;
  int code = r->left;
  // Column 0 is split like the item itself, so asking for its bounds gives the whole row and not
  // just the first cell.
  if (sub == 0) {
    ItemParts p = Parts(m.hwnd, s, i);
    *r = code == LVIR_ICON ? p.icon : code == LVIR_LABEL ? p.label : p.bounds;
  } else {
    *r = SubItemRect(m.hwnd, s, i, sub);
    if (code == LVIR_ICON) r->right = r->left + (s.small ? ImageSize(s.small).cx : 0);
  }
  return TRUE;
}

LRESULT OnSetItemPosition(ListViewState& s, const zwin::ctl::Message& m) {
  // Nothing is moved, as a cell follows from the item's index. The answer says only whether the
  // item exists and the view is one of the two icon views.
  return Valid(s, int(m.wParam)) && View(m.hwnd) != LVS_REPORT && View(m.hwnd) != LVS_LIST;
}

LRESULT OnGetItemPosition(ListViewState& s, const zwin::ctl::Message& m) {
  auto* pt = reinterpret_cast<POINT*>(m.lParam);
  if (!pt || !Valid(s, int(m.wParam))) return FALSE;
  RECT c = Cell(m.hwnd, s, int(m.wParam));
  *pt = POINT{c.left, c.top};
  return TRUE;
}

LRESULT OnGetStringWidthA(ListViewState& s, const zwin::ctl::Message& m) {
  return m.lParam ? TextWidth(s, reinterpret_cast<LPCSTR>(m.lParam)) : 0;
}

LRESULT OnHitTest(ListViewState& s, const zwin::ctl::Message& m) {
  auto* ht = reinterpret_cast<LVHITTESTINFO*>(m.lParam);
  if (!ht) return -1;
  int sub = 0;
  ht->iItem = HitTest(m.hwnd, s, ht->pt, &ht->flags, m.msg == LVM_SUBITEMHITTEST ? &sub : nullptr);
  if (m.msg == LVM_SUBITEMHITTEST) ht->iSubItem = sub;
  return ht->iItem;
}

LRESULT OnEnsureVisible(ListViewState& s, const zwin::ctl::Message& m) {
  if (!Valid(s, int(m.wParam))) return FALSE;
  EnsureVisible(m.hwnd, s, int(m.wParam), m.lParam != 0);
  return TRUE;
}

LRESULT OnScroll(ListViewState& s, const zwin::ctl::Message& m) {
  if (View(m.hwnd) == LVS_REPORT) {
    int rh = RowHeight(s);
    int dy = int(m.lParam);
    // Pixels become whole rows, rounded away from zero: with 20-pixel rows, 25 scrolls by 2 and -5
    // by -1, so a small request still moves.
    int rows = dy / rh + (dy % rh ? (dy > 0 ? 1 : -1) : 0);
    s.top = std::max(0, std::min(s.top + rows, Count(s) - CountPerPage(m.hwnd, s)));
    s.scrollX = std::max(0, s.scrollX + int(m.wParam));
  }
  Relayout(m.hwnd, s);
  return TRUE;
}

LRESULT OnRedraw(ListViewState&, const zwin::ctl::Message& m) {
  Redraw(m.hwnd);
  return TRUE;
}

LRESULT OnEditLabelA(ListViewState& s, const zwin::ctl::Message& m) {
  // A negative index cancels the edit in progress and discards its text.
  if (int(m.wParam) < 0) {
    if (s.editor.edit) EndEdit(m.hwnd, s, false);
    return 0;
  }
  return reinterpret_cast<LRESULT>(BeginEdit(m.hwnd, s, int(m.wParam)));
}

LRESULT OnGetEditControl(ListViewState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.editor.edit);
}

LRESULT OnGetColumnA(ListViewState& s, const zwin::ctl::Message& m) {
  return GetColumn(s, int(m.wParam), reinterpret_cast<LVCOLUMNA*>(m.lParam));
}

LRESULT OnSetColumnA(ListViewState& s, const zwin::ctl::Message& m) {
  return SetColumn(m.hwnd, s, int(m.wParam), reinterpret_cast<LVCOLUMNA*>(m.lParam));
}

LRESULT OnInsertColumnA(ListViewState& s, const zwin::ctl::Message& m) {
  return InsertColumn(m.hwnd, s, int(m.wParam), reinterpret_cast<LVCOLUMNA*>(m.lParam));
}

LRESULT OnDeleteColumn(ListViewState& s, const zwin::ctl::Message& m) {
  return DeleteColumn(m.hwnd, s, int(m.wParam));
}

LRESULT OnGetColumnWidth(ListViewState& s, const zwin::ctl::Message& m) {
  if (View(m.hwnd) == LVS_LIST) return s.listColumnWidth;
  if (size_t(m.wParam) >= s.columns.size()) return 0;
  return s.columns[m.wParam].width;
}

LRESULT OnSetColumnWidth(ListViewState& s, const zwin::ctl::Message& m) {
  // The low word is read as signed so that the autosize codes survive: 0xFFFE becomes -2, which is
  // LVSCW_AUTOSIZE_USEHEADER.
  return SetColumnWidth(m.hwnd, s, int(m.wParam), short(LOWORD(m.lParam)));
}

LRESULT OnGetHeader(ListViewState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.header);
}

LRESULT OnGetViewRect(ListViewState& s, const zwin::ctl::Message& m) {
  auto* r = reinterpret_cast<RECT*>(m.lParam);
  if (!r || View(m.hwnd) == LVS_REPORT) return FALSE;
  *r = RECT{0, 0, 0, 0};
  for (int i = 0; i < Count(s); ++i) {
    RECT c = Cell(m.hwnd, s, i);
    // Starts from an empty rectangle, which UnionRect ignores, so the result is the box around the
    // cells.
    UnionRect(r, r, &c);
  }
  return TRUE;
}

LRESULT OnGetTopIndex(ListViewState& s, const zwin::ctl::Message& m) {
  return View(m.hwnd) == LVS_REPORT || View(m.hwnd) == LVS_LIST ? s.top : 0;
}

LRESULT OnGetCountPerPage(ListViewState& s, const zwin::ctl::Message& m) {
  // The icon views report the full count rather than a page.
  return View(m.hwnd) == LVS_REPORT || View(m.hwnd) == LVS_LIST ? CountPerPage(m.hwnd, s) : Count(s);
}

LRESULT OnGetOrigin(ListViewState&, const zwin::ctl::Message& m) {
  auto* pt = reinterpret_cast<POINT*>(m.lParam);
  if (!pt || View(m.hwnd) == LVS_REPORT || View(m.hwnd) == LVS_LIST) return FALSE;
  *pt = POINT{0, 0};
  return TRUE;
}

LRESULT OnSetItemState(ListViewState& s, const zwin::ctl::Message& m) {
  auto* it = reinterpret_cast<LVITEMA*>(m.lParam);
  if (!it) return FALSE;
  return SetState(m.hwnd, s, int(m.wParam), it->state, it->stateMask);
}

LRESULT OnGetItemState(ListViewState& s, const zwin::ctl::Message& m) {
  if (!Valid(s, int(m.wParam))) return 0;
  return s.items[m.wParam].state & UINT(m.lParam);
}

LRESULT OnGetItemTextA(ListViewState& s, const zwin::ctl::Message& m) {
  auto* it = reinterpret_cast<LVITEMA*>(m.lParam);
  if (!it || !it->pszText || it->cchTextMax <= 0 || !Valid(s, int(m.wParam))) return 0;
  std::string t = ItemText(m.hwnd, s, int(m.wParam), it->iSubItem);
  lstrcpynA(it->pszText, t.c_str(), it->cchTextMax);
  // Length of the text as copied, so a cut text reports the shortened length.
  return LRESULT(strlen(it->pszText));
}

LRESULT OnSetItemTextA(ListViewState& s, const zwin::ctl::Message& m) {
  auto* it = reinterpret_cast<LVITEMA*>(m.lParam);
  if (!it || OwnerData(m.hwnd)) return FALSE;
  // Built afresh because the caller's mask and item index are not meaningful in this message; only
  // sub-item and text are taken over.
  LVITEMA copy{};
  copy.mask = LVIF_TEXT;
  copy.iItem = int(m.wParam);
  copy.iSubItem = it->iSubItem;
  copy.pszText = it->pszText;
  return SetItem(m.hwnd, s, &copy);
}

LRESULT OnSortItems(ListViewState& s, const zwin::ctl::Message& m) {
  return Sort(m.hwnd, s, reinterpret_cast<PFNLVCOMPARE>(m.lParam), LPARAM(m.wParam), false);
}

LRESULT OnSortItemsEx(ListViewState& s, const zwin::ctl::Message& m) {
  return Sort(m.hwnd, s, reinterpret_cast<PFNLVCOMPARE>(m.lParam), LPARAM(m.wParam), true);
}

LRESULT OnGetSelectedCount(ListViewState& s, const zwin::ctl::Message&) {
  int n = 0;
  for (const auto& it : s.items) n += (it.state & LVIS_SELECTED) ? 1 : 0;
  return n;
}

LRESULT OnGetItemSpacing(ListViewState& s, const zwin::ctl::Message& m) {
  // A zero wParam asks for the icon view's spacing. The cell height does not depend on the item,
  // so index 0 works for an empty list too.
  if (View(m.hwnd) == LVS_ICON && !m.wParam) {
    RECT cell = Cell(m.hwnd, s, 0);
    return MAKELONG(kIconCellWidth, cell.bottom - cell.top);
  }
  return MAKELONG(kListCellWidth, RowHeight(s));
}

LRESULT OnSetExtendedStyle(ListViewState& s, const zwin::ctl::Message& m) {
  DWORD old = s.exStyle;
  SetExStyle(m.hwnd, s, DWORD(m.wParam), DWORD(m.lParam));
  return LRESULT(old);
}

LRESULT OnGetExtendedStyle(ListViewState& s, const zwin::ctl::Message&) {
  return LRESULT(s.exStyle);
}

LRESULT OnSetColumnOrderArray(ListViewState& s, const zwin::ctl::Message& m) {
  // The array must name the columns exactly once over, so a count that differs is refused. The
  // header keeps the order; ColumnOrder reads it from there.
  if (!s.header || !m.lParam || size_t(m.wParam) != s.columns.size()) return FALSE;
  LRESULT ok = SendMessageA(s.header, HDM_SETORDERARRAY, m.wParam, m.lParam);
  Redraw(m.hwnd);
  return ok;
}

LRESULT OnGetColumnOrderArray(ListViewState& s, const zwin::ctl::Message& m) {
  // A larger buffer is accepted and only as many entries as there are columns are written.
  if (!m.lParam || size_t(m.wParam) < s.columns.size()) return FALSE;
  std::vector<int> order = ColumnOrder(s);
  std::copy(order.begin(), order.end(), reinterpret_cast<int*>(m.lParam));
  return TRUE;
}

LRESULT OnGetHotItem(ListViewState& s, const zwin::ctl::Message&) {
  return s.hot;
}

LRESULT OnSetHotItem(ListViewState& s, const zwin::ctl::Message& m) {
  int old = s.hot;
  s.hot = int(m.wParam);
  Redraw(m.hwnd);
  return old;
}

LRESULT OnGetSelectionMark(ListViewState& s, const zwin::ctl::Message&) {
  return s.mark;
}

LRESULT OnSetSelectionMark(ListViewState& s, const zwin::ctl::Message& m) {
  int old = s.mark;
  // An index past the end clears the mark.
  s.mark = int(m.lParam) < Count(s) ? int(m.lParam) : -1;
  return old;
}

LRESULT OnGetToolTips(ListViewState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.infoTip.tip);
}

LRESULT OnSetToolTips(ListViewState& s, const zwin::ctl::Message& m) {
  return reinterpret_cast<LRESULT>(s.infoTip.Replace(reinterpret_cast<HWND>(m.wParam)));
}

LRESULT OnCreateDragImage(ListViewState&, const zwin::ctl::Message&) {
  return 0;  // no drag image; callers draw their own feedback
}

// Messages and their handlers. Some handlers serve several messages and tell them apart by m.msg,
// such as OnFocus, OnSetColor and OnHitTest, so adding a row for one of these needs a look at its
// code.
const zwin::ctl::MessageRow<ListViewState> kListViewMap[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_NOTIFYFORMAT, OnNotifyFormat},
    {WM_NOTIFY, OnNotify},
    {WM_STYLECHANGED, OnSizeOrStyle},
    {WM_SIZE, OnSizeOrStyle},
    {WM_WINDOWPOSCHANGED, OnWindowPosChanged},
    {WM_SETFONT, OnSetFont},
    {WM_GETFONT, zwin::ctl::FontOf<ListViewState>},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFOCUS, OnFocus},
    {WM_KILLFOCUS, OnFocus},
    {WM_ENABLE, OnEnable},
    {WM_KEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_RBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONUP, OnButtonUp},
    {WM_RBUTTONUP, OnButtonUp},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_CAPTURECHANGED, OnCaptureChanged},
    {WM_LBUTTONDBLCLK, OnDblClk},
    {WM_RBUTTONDBLCLK, OnDblClk},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_VSCROLL, OnVScroll},
    {WM_HSCROLL, OnHScroll},
    {LVM_GETBKCOLOR, OnGetBkColor},
    {LVM_SETBKCOLOR, OnSetColor},
    {CCM_SETBKCOLOR, OnCcmSetBkColor},
    {LVM_GETTEXTCOLOR, OnGetTextColor},
    {LVM_SETTEXTCOLOR, OnSetColor},
    {LVM_GETTEXTBKCOLOR, OnGetTextBkColor},
    {LVM_SETTEXTBKCOLOR, OnSetColor},
    {LVM_GETIMAGELIST, OnGetImageList},
    {LVM_SETIMAGELIST, OnSetImageList},
    {LVM_GETITEMCOUNT, OnGetItemCount},
    {LVM_SETITEMCOUNT, OnSetItemCount},
    {LVM_GETITEMA, OnGetItemA},
    {LVM_SETITEMA, OnSetItemA},
    {LVM_INSERTITEMA, OnInsertItemA},
    {LVM_DELETEITEM, OnDeleteItem},
    {LVM_DELETEALLITEMS, OnDeleteAllItems},
    {LVM_GETNEXTITEM, OnGetNextItem},
    {LVM_FINDITEMA, OnFindItemA},
    {LVM_GETITEMRECT, OnGetItemRect},
    {LVM_GETSUBITEMRECT, OnGetSubItemRect},
    {LVM_SETITEMPOSITION, OnSetItemPosition},
    {LVM_SETITEMPOSITION32, OnSetItemPosition},
    {LVM_GETITEMPOSITION, OnGetItemPosition},
    {LVM_GETSTRINGWIDTHA, OnGetStringWidthA},
    {LVM_HITTEST, OnHitTest},
    {LVM_SUBITEMHITTEST, OnHitTest},
    {LVM_ENSUREVISIBLE, OnEnsureVisible},
    {LVM_SCROLL, OnScroll},
    {LVM_REDRAWITEMS, OnRedraw},
    {LVM_UPDATE, OnRedraw},
    {LVM_ARRANGE, OnRedraw},
    {LVM_EDITLABELA, OnEditLabelA},
    {LVM_GETEDITCONTROL, OnGetEditControl},
    {LVM_GETCOLUMNA, OnGetColumnA},
    {LVM_SETCOLUMNA, OnSetColumnA},
    {LVM_INSERTCOLUMNA, OnInsertColumnA},
    {LVM_DELETECOLUMN, OnDeleteColumn},
    {LVM_GETCOLUMNWIDTH, OnGetColumnWidth},
    {LVM_SETCOLUMNWIDTH, OnSetColumnWidth},
    {LVM_GETHEADER, OnGetHeader},
    {LVM_GETVIEWRECT, OnGetViewRect},
    {LVM_GETTOPINDEX, OnGetTopIndex},
    {LVM_GETCOUNTPERPAGE, OnGetCountPerPage},
    {LVM_GETORIGIN, OnGetOrigin},
    {LVM_SETITEMSTATE, OnSetItemState},
    {LVM_GETITEMSTATE, OnGetItemState},
    {LVM_GETITEMTEXTA, OnGetItemTextA},
    {LVM_SETITEMTEXTA, OnSetItemTextA},
    {LVM_SORTITEMS, OnSortItems},
    {LVM_SORTITEMSEX, OnSortItemsEx},
    {LVM_GETSELECTEDCOUNT, OnGetSelectedCount},
    {LVM_GETITEMSPACING, OnGetItemSpacing},
    {LVM_SETEXTENDEDLISTVIEWSTYLE, OnSetExtendedStyle},
    {LVM_GETEXTENDEDLISTVIEWSTYLE, OnGetExtendedStyle},
    {LVM_SETCOLUMNORDERARRAY, OnSetColumnOrderArray},
    {LVM_GETCOLUMNORDERARRAY, OnGetColumnOrderArray},
    {LVM_GETHOTITEM, OnGetHotItem},
    {LVM_SETHOTITEM, OnSetHotItem},
    {LVM_GETSELECTIONMARK, OnGetSelectionMark},
    {LVM_SETSELECTIONMARK, OnSetSelectionMark},
    {LVM_GETTOOLTIPS, OnGetToolTips},
    {LVM_SETTOOLTIPS, OnSetToolTips},
    {LVM_CREATEDRAGIMAGE, OnCreateDragImage},
};

LRESULT CALLBACK ListViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Runs first, since it looks after the state that the lines below need. A window without state
  // gets the default handling.
  if (zwin::ctl::ControlLifetime<ListViewState>(h, msg)) return DefWindowProcA(h, msg, wParam, lParam);
  ListViewState* s = StateOf(h);
  if (!s) return DefWindowProcA(h, msg, wParam, lParam);
  LRESULT painted = 0;
  // Painting is taken before the map, so Paint gets a ready dc and needs no handler of its own.
  if (zwin::ctl::PaintMessages(h, msg, wParam, &painted, [&](HDC dc) { Paint(h, dc, *s); })) return painted;
  return zwin::ctl::DispatchMessageMap(kListViewMap, *s, {h, msg, wParam, lParam});
}

}  // namespace

namespace zwin {

// Makes the class available under the system's list view name. CS_DBLCLKS is needed for the
// double-click messages to arrive; without it OnDblClk would not run.
void RegisterListViewClass() {
  zwin::ctl::RegisterControlClass(WC_LISTVIEWA, ListViewProc, CS_DBLCLKS);
}

}  // namespace zwin
