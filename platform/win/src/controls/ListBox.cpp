// The "ListBox" control and its drop-down form "ComboLBox" (LBS_COMBOBOX): items with text
// or owner data, single, multiple and extended selection, owner draw, keyboard and mouse as
// on Windows, drawn in the flat look. The scroll bars are the window's; we set their data.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ListBoxShared.h"
#include "windows.h"
#include "zwin/ControlLook.h"
#include "zwin/Dbcs.h"
#include "ControlShared.h"
#include "MessageMap.h"
#include "zwin/SystemClasses.h"

namespace zwin {

// Three-way comparison behind sorting, exact search and prefix search; it returns -1, 0 or 1.
// Bytes compare unsigned and ASCII letters compare without case. If one text runs out first, the
// shorter one sorts first: "ab" against "ABC" matches for two bytes and then gives -1.
int CompareItemText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(x) || IsLeadByte(y)) {
      // A double-byte character compares as its bytes; its trail byte is never case-folded.
      if (x != y) return x < y ? -1 : 1;
      // When the shared length ends right after equal lead bytes there is no trail byte to
      // compare, so the lengths decide.
      if (++i >= n) break;
      x = static_cast<unsigned char>(a[i]);
      y = static_cast<unsigned char>(b[i]);
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    // Folding goes to lower case ('A' 65 becomes 97), so punctuation between the two letter
    // ranges, such as '_' at 95, sorts before letters of either case.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Cuts the text to the prefix's length and compares the two, so case is ignored in the same way as
// in sorting. An empty prefix matches every text.
bool ItemTextHasPrefix(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return CompareItemText(text.substr(0, prefix.size()), prefix) == 0;
}

// Paints over the frame through the window DC, which also covers the non-client area. A window
// with neither WS_BORDER nor WS_EX_CLIENTEDGE is left alone.
void PaintControlBorder(HWND hwnd, bool focused) {
  LONG style = GetWindowLongA(hwnd, GWL_STYLE), ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
  if (!(style & WS_BORDER) && !(ex & WS_EX_CLIENTEDGE)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT rc;
  GetWindowRect(hwnd, &rc);
  // The window DC has its origin at the window's top left corner, so the screen rectangle is moved
  // to start at 0,0.
  OffsetRect(&rc, -rc.left, -rc.top);
  DrawFlatBorder(dc, rc, focused, !IsWindowEnabled(hwnd));
  // With both styles the field-colour band lies one pixel further in, at offset 2 from the
  // window's edge instead of 1.
  if ((style & WS_BORDER) && (ex & WS_EX_CLIENTEDGE)) InflateRect(&rc, -1, -1);
  if (ex & WS_EX_CLIENTEDGE) {
    // The edge is two pixels: the ring, then the field colour.
    InflateRect(&rc, -1, -1);
    COLORREF c = CurrentLook().window;
    FillSolid(dc, rc.left, rc.top, rc.right, rc.top + 1, c);
    FillSolid(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom, c);
    FillSolid(dc, rc.left, rc.top, rc.left + 1, rc.bottom, c);
    FillSolid(dc, rc.right - 1, rc.top, rc.right, rc.bottom, c);
  }
  ReleaseDC(hwnd, dc);
}

namespace {

// A pause longer than this between two characters starts a new search text; a pause of exactly
// this length still continues the old one.
constexpr DWORD kTypeAheadMs = 1000;
constexpr int kTextMargin = 2;

// One row of the list. Which member identifies it depends on HasStrings(): the text, or the
// caller's data value. With strings, data is an extra value set through LB_SETITEMDATA.
struct Item {
  std::string text;
  ULONG_PTR data = 0;
  // Used in multiple and extended selection lists; a single-selection list keeps its choice in
  // ListBox::sel instead. IsSelected() hides the difference.
  bool selected = false;
  int height = 0;  // LBS_OWNERDRAWVARIABLE only
};

// The state of one control. ListBoxProc allocates it at WM_NCCREATE and keeps the pointer in the
// window's extra bytes; OnNcDestroy frees it. Indices here are positions in items, so Insert and
// Delete must shift them.
struct ListBox {
  HWND hwnd = nullptr;
  HWND combo = nullptr;  // LBS_COMBOBOX: the combo box it belongs to
  DWORD style = 0;
  std::vector<Item> items;
  // -1 means that nothing is selected.
  int sel = -1;     // single selection
  // Stays 0 in an empty list, where it names no item, so check it with Valid() before indexing.
  int caret = 0;    // the focus item
  // -1 means not set; a Shift selection then starts from the caret.
  int anchor = -1;  // where Shift ranges start
  // The first item shown. In a multi-column list SetTop rounds it down to the first item of a
  // column.
  int top = 0;
  // The height of each row, except in a variable-height list, where it is just the starting value
  // offered to the owner when an item is measured.
  int itemHeight = 0;
  // Zero or less means half the client width, see ColumnWidth().
  int columnWidth = 0;
  int horzExtent = 0;
  int xOffset = 0;
  // The handle passed with WM_SETFONT. The list box does not delete it; null stands for the
  // default GUI font.
  HFONT font = nullptr;
  // Off between WM_SETREDRAW FALSE and TRUE, or from creation with LBS_NOREDRAW. The state keeps
  // changing meanwhile; just the invalidation is held back.
  bool redraw = true;
  bool focused = false;
  bool tracking = false;  // mouse button held with capture
  // Remembers that a press or drag changed the selection, so that one LBN_SELCHANGE goes out when
  // the mouse is released or the capture is lost.
  bool selChangedWhileTracking = false;
  // The bars asked for by the window style. UpdateScrollBars sets data for these bars and no
  // others.
  bool wantVScroll = false, wantHScroll = false;
  // Set while ReapplyIntegral resizes the window. It stops that call from nesting and tells
  // AdjustHeight to round even a request flagged SWP_NOSIZE.
  bool adjusting = false;
  // Wheel movement that has not yet added up to a full notch, with its sign.
  int wheelRemainder = 0;
  std::vector<int> tabStops;  // dialog units
  std::string typed;
  ULONGLONG typedAt = 0;
  std::string pendingLead;  // the lead byte of a double-byte WM_CHAR pair

  // A list without owner draw has strings in any case; an owner-drawn one has them just with
  // LBS_HASSTRINGS. This decides whether lParam is read as a text pointer or stored as data.
  bool HasStrings() const {
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
  }
  bool OwnerDraw() const { return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
  bool Variable() const { return (style & LBS_OWNERDRAWVARIABLE) && !(style & LBS_MULTICOLUMN); }
  bool Multi() const { return style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
  bool Extended() const { return style & LBS_EXTENDEDSEL; }
  bool NoSel() const { return style & LBS_NOSEL; }
  bool MultiColumn() const { return style & LBS_MULTICOLUMN; }
  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  // Rows have their own heights in a variable list alone. An invalid index gives the common
  // height, so the rectangle of item 0 in an empty list still has a size.
  int HeightOf(int i) const { return Variable() && Valid(i) ? items[i].height : itemHeight; }
};

// Null before WM_NCCREATE has stored the state and again after WM_NCDESTROY has cleared it.
ListBox* Data(HWND hwnd) { return reinterpret_cast<ListBox*>(GetWindowLongPtrA(hwnd, 0)); }

RECT Client(const ListBox& lb) {
  RECT rc;
  GetClientRect(lb.hwnd, &rc);
  return rc;
}

int ClientHeight(const ListBox& lb) {
  RECT rc = Client(lb);
  return rc.bottom - rc.top;
}

// Whole rows in one column, at least 1 so that callers can divide by it. A client height of 100
// with rows of 16 gives 6.
int PerColumn(const ListBox& lb) { return std::max(1, ClientHeight(lb) / std::max(1, lb.itemHeight)); }

int ColumnWidth(const ListBox& lb) {
  if (lb.columnWidth > 0) return lb.columnWidth;
  RECT rc = Client(lb);
  return std::max(1, (rc.right - rc.left) / 2);
}

// Fully visible items from the top (at least one).
int VisibleCount(const ListBox& lb) {
  if (lb.MultiColumn()) {
    RECT rc = Client(lb);
    return PerColumn(lb) * std::max(1, static_cast<int>((rc.right - rc.left) / ColumnWidth(lb)));
  }
  int h = ClientHeight(lb);
  if (!lb.Variable()) return std::max(1, h / std::max(1, lb.itemHeight));
  // With variable heights the answer depends on the current top. In a client height of 50, three
  // rows of 20 end at 20, 40 and 60, so 2 count as visible.
  int n = 0, y = 0;
  for (int i = lb.top; i < lb.Count(); ++i) {
    y += lb.items[i].height;
    if (y > h) break;
    ++n;
  }
  return std::max(1, n);
}

// The rectangle of item i in client coordinates, wherever it lies.
RECT ItemRect(const ListBox& lb, int i) {
  RECT rc = Client(lb);
  RECT r{};
  if (lb.MultiColumn()) {
    int per = PerColumn(lb), cw = ColumnWidth(lb);
    int rel = i - lb.top;
    // Items before top need rounding away from zero. With 5 per column, rel = -1 gives col = -1
    // and row = -1 + 5 = 4, the bottom row of the column to the left.
    int col = rel >= 0 ? rel / per : -((-rel + per - 1) / per);
    int row = rel - col * per;
    r.left = col * cw;
    r.right = r.left + cw;
    r.top = row * lb.itemHeight;
    r.bottom = r.top + lb.itemHeight;
    return r;
  }
  // Offsets are measured from top, which lies at y = 0. In a variable list they are summed row by
  // row, downwards as positive and upwards as negative, so the cost grows with the distance.
  int y = 0;
  if (lb.Variable()) {
    if (i >= lb.top)
      for (int k = lb.top; k < i; ++k) y += lb.items[k].height;
    else
      for (int k = i; k < lb.top; ++k) y -= lb.items[k].height;
  } else {
    y = (i - lb.top) * lb.itemHeight;
  }
  // Rows span the whole horizontal extent, shifted by the scroll offset. An extent of 500 in a
  // client width of 200 at offset 50 gives -50 to 450; an extent that fits ends at the client's
  // right edge.
  r.left = -lb.xOffset;
  r.right = std::max(rc.right, static_cast<LONG>(lb.horzExtent)) - lb.xOffset;
  if (lb.horzExtent <= rc.right) r.right = rc.right;
  r.top = y;
  r.bottom = y + lb.HeightOf(i);
  return r;
}

// The item under a client point; *outside when the point is off the items.
int HitItem(const ListBox& lb, POINT pt, bool* outside) {
  RECT rc = Client(lb);
  *outside = !PtInRect(&rc, pt);
  // An empty list answers index 0 with outside set, so callers must look at the flag before they
  // index.
  if (lb.Count() == 0) {
    *outside = true;
    return 0;
  }
  if (lb.MultiColumn()) {
    int per = PerColumn(lb), cw = ColumnWidth(lb);
    // A point left of the list counts as the first column and the row is clamped, so a usable
    // index comes back even from outside. With top 10 and 5 per column, column 1 and row 2 give
    // item 17.
    int col = pt.x >= 0 ? pt.x / cw : -1;
    int row = std::clamp(static_cast<int>(pt.y) / std::max(1, lb.itemHeight), 0, per - 1);
    if (pt.y < 0 || pt.y >= per * lb.itemHeight) *outside = true;
    int i = lb.top + std::max(0, col) * per + row;
    if (i >= lb.Count()) {
      *outside = true;
      i = lb.Count() - 1;
    }
    return i;
  }
  // Above the list the answer is the item just before the first one shown.
  if (pt.y < 0) {
    *outside = true;
    return std::max(0, lb.top - 1);
  }
  // Below the client area: the last item in view.
  if (pt.y >= rc.bottom) {
    *outside = true;
    pt.y = std::max<LONG>(0, rc.bottom - 1);
  }
  int y = 0;
  for (int i = lb.top; i < lb.Count(); ++i) {
    int h = lb.HeightOf(i);
    if (pt.y < y + h) return i;
    y += h;
  }
  *outside = true;
  // The point is in the empty space below the last row: the last item is reported, with outside
  // set.
  return lb.Count() - 1;
}

// While redraw is off the request is dropped; OnSetRedraw invalidates the whole client when redraw
// comes back on.
void Redraw(ListBox& lb) {
  if (lb.redraw) InvalidateRect(lb.hwnd, nullptr, TRUE);
}

// The largest top that still fills the view with items. SetTop clamps to it, and handlers that
// change the size, the row height or the number of items clamp top to it again.
int MaxTop(const ListBox& lb) {
  if (lb.Count() == 0) return 0;
  if (lb.MultiColumn()) {
    int per = PerColumn(lb);
    RECT rc = Client(lb);
    int cols = std::max(1, static_cast<int>((rc.right - rc.left) / ColumnWidth(lb)));
    // Rounds up to count a partly filled last column. 23 items at 5 per column make 5 columns;
    // with 2 in view the last top is (5 - 2) * 5 = 15.
    int totalCols = (lb.Count() + per - 1) / per;
    return std::max(0, totalCols - cols) * per;
  }
  if (!lb.Variable()) return std::max(0, lb.Count() - std::max(1, ClientHeight(lb) / std::max(1, lb.itemHeight)));
  // Walks back from the end while whole rows still fit. If the last row alone is taller than the
  // client, the walk takes nothing and the result is held at the last index.
  int h = ClientHeight(lb), y = 0, i = lb.Count();
  while (i > 0 && y + lb.items[i - 1].height <= h) y += lb.items[--i].height;
  return std::min(i, lb.Count() - 1);
}

// Brings the bars in line with the current items, top and offsets. It must run after a change to
// any of them, since the bars keep a copy of their own.
void UpdateScrollBars(ListBox& lb) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (lb.style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  if (lb.MultiColumn()) {
    if (!lb.wantHScroll) return;
    int per = PerColumn(lb);
    RECT rc = Client(lb);
    si.nMin = 0;
    // In a multi-column list the bar counts columns, not items: 23 items at 5 per column give
    // positions 0 to 4. Scroll multiplies back when it reads the thumb.
    si.nMax = lb.Count() ? (lb.Count() - 1) / per : 0;
    si.nPage = static_cast<UINT>(std::max(1, static_cast<int>((rc.right - rc.left) / ColumnWidth(lb))));
    si.nPos = lb.top / per;
    SetScrollInfo(lb.hwnd, SB_HORZ, &si, lb.redraw);
    return;
  }
  if (lb.wantVScroll) {
    si.nMin = 0;
    // nMax is inclusive, and Windows lets the thumb go up to nMax - nPage + 1. With 100 items and
    // 10 in view that is 99 - 10 + 1 = 90, the same as MaxTop.
    si.nMax = std::max(0, lb.Count() - 1);
    si.nPage = static_cast<UINT>(lb.Count() ? VisibleCount(lb) : 0);
    si.nPos = lb.top;
    SetScrollInfo(lb.hwnd, SB_VERT, &si, lb.redraw);
  }
  if (lb.wantHScroll) {
    RECT rc = Client(lb);
    si.nMin = 0;
    si.nMax = std::max(0, lb.horzExtent - 1);
    si.nPage = static_cast<UINT>(rc.right - rc.left);
    si.nPos = lb.xOffset;
    SetScrollInfo(lb.hwnd, SB_HORZ, &si, lb.redraw);
  }
}

// Scrolls to a given first item, and out-of-range values are clamped, so callers may pass top - 1
// or Count(). It returns without repainting if nothing moves; a caller that changed something else
// must call Redraw itself.
void SetTop(ListBox& lb, int top) {
  top = std::clamp(top, 0, MaxTop(lb));
  if (lb.MultiColumn()) top -= top % PerColumn(lb);
  if (top == lb.top) return;
  lb.top = top;
  UpdateScrollBars(lb);
  Redraw(lb);
}

// Scrolls no further than needed to show item i, and does nothing if it is already in view or the
// index is invalid.
void EnsureVisible(ListBox& lb, int i) {
  if (!lb.Valid(i)) return;
  if (lb.MultiColumn()) {
    // Scrolling forward puts the item's column last in view. With 5 per column, 10 visible and top
    // 0, item 12 gives 2 * 5 - 10 + 5 = 5, so columns 1 and 2 are shown.
    int per = PerColumn(lb);
    int vis = VisibleCount(lb);
    if (i < lb.top)
      SetTop(lb, i - i % per);
    else if (i >= lb.top + vis)
      SetTop(lb, (i / per) * per - vis + per);
    return;
  }
  if (i < lb.top) {
    SetTop(lb, i);
    return;
  }
  if (!lb.Variable()) {
    int vis = VisibleCount(lb);
    // The item becomes the last whole row: item 12 with 10 visible gives top 3.
    if (i >= lb.top + vis) SetTop(lb, i - vis + 1);
    return;
  }
  // Collects rows upwards from item i until the client is full, which finds the smallest top that
  // shows i whole. If i alone is too tall, t stays at i + 1 and the min below makes i itself the
  // top row.
  int h = ClientHeight(lb), y = 0, t = i + 1;
  while (t > 0 && y + lb.items[t - 1].height <= h) y += lb.items[--t].height;
  if (t > lb.top) SetTop(lb, std::min(t, i));
}

// Who hears of this list box: its combo box, else its parent (for a popup, the owner).
HWND NotifyTarget(const ListBox& lb) { return lb.combo ? lb.combo : GetParent(lb.hwnd); }

void Notify(ListBox& lb, int code) {
  // A combo box's list always tells its combo; a plain one only with LBS_NOTIFY (focus
  // changes go out regardless, as on Windows).
  if (!lb.combo && !(lb.style & LBS_NOTIFY) && code != LBN_SETFOCUS && code != LBN_KILLFOCUS &&
      code != LBN_ERRSPACE)
    return;
  HWND target = NotifyTarget(lb);
  if (!target) return;
  int id = GetDlgCtrlID(lb.hwnd);
  // The message is sent, not posted, so the target can call back into this list before this
  // returns. Callers should have their state complete by then.
  SendMessageA(target, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(lb.hwnd));
}

// Owner-draw messages of a combo's list go to the combo's parent, naming the combo.
struct OwnerInfo {
  // Where the owner messages go, followed by the identity they carry in their CtlType, CtlID and
  // hwndItem fields.
  HWND target;
  UINT type;
  UINT id;
  HWND control;
};
// Works out the receiver anew at each call, so a change of parent is picked up.
OwnerInfo Owner(const ListBox& lb) {
  if (lb.combo) return {GetParent(lb.combo), ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(lb.combo)), lb.combo};
  return {GetParent(lb.hwnd), ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(lb.hwnd)), lb.hwnd};
}

// Asks the owner for a row height. The structure starts out with the current itemHeight, so an
// owner that leaves it alone keeps that value, and the answer is held to 1 to 255.
int MeasureItem(ListBox& lb, int index, ULONG_PTR data) {
  OwnerInfo o = Owner(lb);
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = o.type;
  mis.CtlID = o.id;
  mis.itemID = static_cast<UINT>(index);
  RECT rc = Client(lb);
  mis.itemWidth = static_cast<UINT>(rc.right - rc.left);
  mis.itemHeight = static_cast<UINT>(lb.itemHeight);
  mis.itemData = data;
  if (o.target) SendMessageA(o.target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

void SendDeleteItem(ListBox& lb, int i) {
  // Must be called while the item is still in the list, because its data is read here. A list that
  // is not owner-drawn sends the message just for items whose data is not zero.
  if (!lb.OwnerDraw() && !lb.items[i].data) return;
  OwnerInfo o = Owner(lb);
  if (!o.target) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = o.type;
  dis.CtlID = o.id;
  dis.itemID = static_cast<UINT>(i);
  dis.hwndItem = o.control;
  dis.itemData = lb.items[i].data;
  SendMessageA(o.target, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Gives the sign of new against existing, like CompareItemText. The new item has no position yet
// and is passed as index -1. Without an owner to ask the answer is 1, which puts the new item
// last.
int CompareOwnerData(ListBox& lb, ULONG_PTR newData, int existing) {
  OwnerInfo o = Owner(lb);
  if (!o.target) return 1;
  COMPAREITEMSTRUCT cis{};
  cis.CtlType = o.type;
  cis.CtlID = o.id;
  cis.hwndItem = o.control;
  cis.itemID1 = static_cast<UINT>(-1);
  cis.itemData1 = newData;
  cis.itemID2 = static_cast<UINT>(existing);
  cis.itemData2 = lb.items[existing].data;
  cis.dwLocaleId = 0x0404;
  return static_cast<int>(SendMessageA(o.target, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

// Shared by LB_ADDSTRING and LB_INSERTSTRING. Returns the position taken, or LB_ERR for a null
// text or a position outside 0 to Count(); -1 appends.
LRESULT Insert(ListBox& lb, int index, LPARAM lParam, bool sorted) {
  Item it;
  if (lb.HasStrings()) {
    if (!lParam) return LB_ERR;
    it.text = reinterpret_cast<const char*>(lParam);
  } else {
    it.data = static_cast<ULONG_PTR>(lParam);
  }
  if (sorted) {
    // After the equal ones: a binary search for the first greater item.
    int lo = 0, hi = lb.Count();
    // Items before lo are not greater than the new one, items from hi on are greater. Adding "b"
    // to a, b, b, c tries position 2 (equal, lo = 3), then 3 (less, hi = 3), and inserts at 3.
    // This relies on the list already being in order.
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      int c = lb.HasStrings() ? CompareItemText(it.text, lb.items[mid].text) : CompareOwnerData(lb, it.data, mid);
      if (c < 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    index = lo;
  } else if (index == -1) {
    index = lb.Count();
  } else if (index < 0 || index > lb.Count()) {
    return LB_ERR;
  }
  lb.items.insert(lb.items.begin() + index, std::move(it));
  // Selection, caret and anchor stay on the items they named, which have moved down by one.
  if (lb.sel >= index) ++lb.sel;
  // The count already includes the new item. In a list that was empty the caret stays at 0 and so
  // lands on its first item.
  if (lb.caret >= index && lb.Count() > 1) ++lb.caret;
  if (lb.anchor >= index) ++lb.anchor;
  if (lb.Variable()) {
    // The common height goes in first, so the row has a usable height if the owner asks about the
    // list while it is handling WM_MEASUREITEM.
    lb.items[index].height = lb.itemHeight;
    lb.items[index].height = MeasureItem(lb, index, lb.items[index].data);
  }
  UpdateScrollBars(lb);
  Redraw(lb);
  return index;
}

// Returns the number of items left, or LB_ERR for an invalid index. Deleting the selected item
// leaves nothing selected and sends no LBN_SELCHANGE.
LRESULT Delete(ListBox& lb, int index) {
  if (!lb.Valid(index)) return LB_ERR;
  SendDeleteItem(lb, index);
  if (!lb.Valid(index)) return LB_ERR;  // the owner changed the list meanwhile
  lb.items.erase(lb.items.begin() + index);
  if (lb.sel == index)
    lb.sel = -1;
  else if (lb.sel > index)
    --lb.sel;
  // A caret behind the removed item follows its item. A caret on the removed item stays at that
  // index, now the next item, or steps back if the last one went; in an emptied list it is 0.
  if (lb.caret > index || lb.caret >= lb.Count()) lb.caret = std::max(0, lb.caret - 1);
  if (lb.anchor == index)
    lb.anchor = -1;
  else if (lb.anchor > index)
    --lb.anchor;
  // A shorter list can leave top beyond the last full page, so it is clamped before the bars are
  // set.
  lb.top = std::clamp(lb.top, 0, MaxTop(lb));
  UpdateScrollBars(lb);
  Redraw(lb);
  return lb.Count();
}

void ResetContent(ListBox& lb) {
  // Owners hear about every item before the vector is cleared, as their handlers need the item
  // data.
  for (int i = 0; i < lb.Count(); ++i) SendDeleteItem(lb, i);
  lb.items.clear();
  lb.sel = -1;
  lb.caret = 0;
  lb.anchor = -1;
  lb.top = 0;
  lb.xOffset = 0;
  UpdateScrollBars(lb);
  Redraw(lb);
}

bool IsSelected(const ListBox& lb, int i) {
  if (!lb.Valid(i)) return false;
  // Multiple and extended lists mark the items themselves; sel has no meaning there.
  return lb.Multi() ? lb.items[i].selected : lb.sel == i;
}

// Selects exactly [a, b] (in either order) in a multiple-selection list; true if it changed.
bool SelectOnly(ListBox& lb, int a, int b) {
  if (a > b) std::swap(a, b);
  bool changed = false;
  // Visits the whole list, since items outside the range must be switched off as well. The result
  // reports a real change, so that callers can skip a needless LBN_SELCHANGE.
  for (int i = 0; i < lb.Count(); ++i) {
    bool want = i >= a && i <= b;
    if (lb.items[i].selected != want) {
      lb.items[i].selected = want;
      changed = true;
    }
  }
  return changed;
}

// Sets or clears a range and leaves the items outside it alone, unlike SelectOnly. The ends may
// come in either order and beyond the list; they are cut to what exists.
bool SelectRange(ListBox& lb, int a, int b, bool on) {
  if (a > b) std::swap(a, b);
  bool changed = false;
  for (int i = std::max(0, a); i <= std::min(b, lb.Count() - 1); ++i)
    if (lb.items[i].selected != on) {
      lb.items[i].selected = on;
      changed = true;
    }
  return changed;
}

// Moves the focus item and scrolls it into view. Unless that scrolls, nothing is repainted here,
// so callers follow with Redraw.
void SetCaret(ListBox& lb, int i) {
  if (!lb.Valid(i)) return;
  lb.caret = i;
  EnsureVisible(lb, i);
}

// A single-selection change; true if it changed.
bool SetSingle(ListBox& lb, int i) {
  // An LBS_NOSEL list moves just its caret, and the false result keeps its callers from reporting
  // a selection change.
  if (lb.NoSel()) {
    SetCaret(lb, i);
    Redraw(lb);
    return false;
  }
  bool changed = lb.sel != i;
  lb.sel = i;
  // With -1 the selection is cleared while the caret stays where it was.
  if (lb.Valid(i)) SetCaret(lb, i);
  Redraw(lb);
  return changed;
}

// Moves the caret by user action to `target`, selecting as the style and the modifier keys say.
void UserMoveTo(ListBox& lb, int target, bool shift, bool ctrl) {
  if (lb.Count() == 0) return;
  // Key handling may ask for positions past either end, such as -1 for Up on the first item; they
  // stop at the first or last item here.
  target = std::clamp(target, 0, lb.Count() - 1);
  bool changed = false;
  // Here movement does not select. In an LBS_MULTIPLESEL list the space key or a click toggles
  // items instead.
  if (lb.NoSel() || (lb.style & LBS_MULTIPLESEL)) {
    SetCaret(lb, target);
  } else if (lb.Extended()) {
    if (shift) {
      // Shift selects from the anchor to the target: alone it replaces the selection, with Ctrl it
      // adds to it. The anchor stays put, so a later Shift move can shrink the range again. Ctrl
      // alone moves just the caret.
      if (lb.anchor < 0) lb.anchor = lb.caret;
      changed = ctrl ? SelectRange(lb, lb.anchor, target, true) : SelectOnly(lb, lb.anchor, target);
    } else if (!ctrl) {
      lb.anchor = target;
      changed = SelectOnly(lb, target, target);
    }
    SetCaret(lb, target);
  } else {
    changed = SetSingle(lb, target);
  }
  Redraw(lb);
  // Sent last, when selection, caret and scroll position are all settled, because the parent may
  // query the list from its handler.
  if (changed) Notify(lb, LBN_SELCHANGE);
}

int FindItem(const ListBox& lb, int start, LPARAM lParam, bool exact) {
  int n = lb.Count();
  if (n == 0) return LB_ERR;
  if (start < -1 || start >= n) start = -1;
  std::string key = lb.HasStrings() && lParam ? reinterpret_cast<const char*>(lParam) : std::string();
  // Starts behind `start` and wraps round, looking at `start` itself last: with 5 items and start
  // 3 the order is 4, 0, 1, 2, 3. An invalid start becomes -1, which begins at item 0.
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    if (!lb.HasStrings()) {
      // Without strings lParam is the data value to look for, and `exact` makes no difference.
      if (lb.items[i].data == static_cast<ULONG_PTR>(lParam)) return i;
    } else if (exact ? CompareItemText(lb.items[i].text, key) == 0 : ItemTextHasPrefix(lb.items[i].text, key)) {
      return i;
    }
  }
  return LB_ERR;
}

// Type-ahead: characters typed close together search by prefix; one repeated letter cycles.
void TypeAhead(ListBox& lb, char ch) {
  if (!lb.HasStrings() || lb.Count() == 0) return;
  ULONGLONG now = GetTickCount64();
  if (now - lb.typedAt > kTypeAheadMs) lb.typed.clear();
  lb.typedAt = now;
  lb.typed += ch;
  // The first half of a double-byte character is kept but not searched for yet. With pendingLead
  // set, the next byte counts as the trail even if its value would also pass as a lead byte.
  if (IsLeadByte(static_cast<unsigned char>(ch)) && lb.pendingLead.empty()) {
    lb.pendingLead.assign(1, ch);
    return;
  }
  lb.pendingLead.clear();
  // The first character searches behind the caret, so it moves on to another match. Further
  // characters include the caret's item, which may stay if it still fits: at caret 4 the search
  // begins at 5 for the first and at 4 for the rest.
  int from = lb.typed.size() == 1 || (lb.typed.size() == 2 && IsLeadByte(static_cast<unsigned char>(lb.typed[0])))
                 ? lb.caret
                 : lb.caret - 1;
  int found = FindItem(lb, from, reinterpret_cast<LPARAM>(lb.typed.c_str()), false);
  if (found == LB_ERR) {
    // No item begins with the typed run, say "sss". If it is one byte repeated, a search for that
    // byte alone from behind the caret steps to the next such item.
    bool same = std::all_of(lb.typed.begin(), lb.typed.end(), [&](char c) { return c == lb.typed[0]; });
    if (!same) return;
    std::string first(1, lb.typed[0]);
    found = FindItem(lb, lb.caret, reinterpret_cast<LPARAM>(first.c_str()), false);
    if (found == LB_ERR) return;
  }
  UserMoveTo(lb, found, false, false);
}

// Turns a key into a target position and leaves the selecting to UserMoveTo; the space key acts on
// the caret's item here.
void KeyDown(ListBox& lb, UINT vk) {
  if ((lb.style & LBS_WANTKEYBOARDINPUT) && !lb.combo) {
    HWND p = GetParent(lb.hwnd);
    if (p) {
      LRESULT r = SendMessageA(p, WM_VKEYTOITEM, MAKEWPARAM(vk, lb.caret), reinterpret_cast<LPARAM>(lb.hwnd));
      // The parent's answer to WM_VKEYTOITEM: -2 means it has dealt with the key, an index of 0 or
      // more is moved to, and -1 falls through to the normal handling.
      if (r == -2) return;
      if (r >= 0) {
        UserMoveTo(lb, static_cast<int>(r), false, false);
        return;
      }
    }
  }
  if (lb.Count() == 0) return;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // A single-selection list moves from the selected item, and from the caret just when nothing is
  // selected.
  int cur = lb.Multi() ? lb.caret : (lb.sel >= 0 ? lb.sel : lb.caret);
  int page = VisibleCount(lb);
  int per = lb.MultiColumn() ? PerColumn(lb) : 1;
  int target = -1;
  // With nothing selected an arrow first selects the focus item itself.
  bool arrow = vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
  if (arrow && !lb.Multi() && !lb.NoSel() && lb.sel < 0) {
    UserMoveTo(lb, lb.caret, false, false);
    return;
  }
  switch (vk) {
    case VK_UP: target = cur - 1; break;
    case VK_DOWN: target = cur + 1; break;
    case VK_LEFT: target = lb.MultiColumn() ? cur - per : cur - 1; break;
    case VK_RIGHT: target = lb.MultiColumn() ? cur + per : cur + 1; break;
    // One item less than a page, so that a row of context remains: with 10 visible, Page Up from
    // item 20 goes to 11.
    case VK_PRIOR: target = cur - std::max(1, page - 1); break;
    case VK_NEXT: target = cur + std::max(1, page - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = lb.Count() - 1; break;
    case VK_SPACE:
      if (lb.style & LBS_MULTIPLESEL) {
        if (lb.Valid(lb.caret)) {
          // The toggle is a change in itself, so the notification goes out without a comparison.
          lb.items[lb.caret].selected = !lb.items[lb.caret].selected;
          Redraw(lb);
          Notify(lb, LBN_SELCHANGE);
        }
      } else if (lb.Extended() && lb.Valid(lb.caret)) {
        bool changed;
        // Ctrl+Space toggles the caret's item and keeps the rest; with Shift the range from the
        // anchor is selected; plain Space selects this item alone. The first and last also move
        // the anchor here.
        if (ctrl && !shift) {
          lb.items[lb.caret].selected = !lb.items[lb.caret].selected;
          lb.anchor = lb.caret;
          changed = true;
        } else if (shift) {
          if (lb.anchor < 0) lb.anchor = lb.caret;
          changed = ctrl ? SelectRange(lb, lb.anchor, lb.caret, true) : SelectOnly(lb, lb.anchor, lb.caret);
        } else {
          lb.anchor = lb.caret;
          changed = SelectOnly(lb, lb.caret, lb.caret);
        }
        Redraw(lb);
        if (changed) Notify(lb, LBN_SELCHANGE);
      }
      return;
    default:
      return;
  }
  UserMoveTo(lb, target, shift, ctrl);
}

// Applies a press (`down`) or a drag step to item i, which must be valid. It sends no
// LBN_SELCHANGE itself but sets selChangedWhileTracking, and the release reports it once.
void MouseSelect(ListBox& lb, int i, WPARAM keys, bool down) {
  bool shift = keys & MK_SHIFT, ctrl = keys & MK_CONTROL;
  bool changed = false;
  if (lb.NoSel()) {
    SetCaret(lb, i);
  } else if (lb.style & LBS_MULTIPLESEL) {
    // Toggling happens on the press alone; a drag step must not flip items again.
    if (down) {
      lb.items[i].selected = !lb.items[i].selected;
      changed = true;
    }
    SetCaret(lb, i);
  } else if (lb.Extended()) {
    if (down && ctrl && !shift) {
      lb.items[i].selected = !lb.items[i].selected;
      lb.anchor = i;
      changed = true;
    } else if (shift || !down) {
      if (lb.anchor < 0) lb.anchor = lb.caret;
      changed = ctrl ? SelectRange(lb, lb.anchor, i, true) : SelectOnly(lb, lb.anchor, i);
    } else {
      lb.anchor = i;
      changed = SelectOnly(lb, i, i);
    }
    SetCaret(lb, i);
  } else {
    changed = SetSingle(lb, i);
  }
  if (changed) lb.selChangedWhileTracking = true;
  Redraw(lb);
}

// --- painting ----------------------------------------------------------------------------

HBRUSH AskColors(ListBox& lb, HDC dc) {
  // The default colours go into the DC before the parent is asked, so a parent that does not set
  // any leaves valid ones behind. The brush is not deleted here, as it belongs to the parent or
  // the system.
  SetTextColor(dc, GetSysColor(IsWindowEnabled(lb.hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HWND target = NotifyTarget(lb);
  HBRUSH br = nullptr;
  if (target)
    br = reinterpret_cast<HBRUSH>(
        SendMessageA(target, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(lb.hwnd)));
  return br ? br : GetSysColorBrush(COLOR_WINDOW);
}

int DialogBaseX(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  return std::max(1, static_cast<int>(tm.tmAveCharWidth));
}

void DrawItemText(ListBox& lb, HDC dc, const RECT& r, const std::string& text) {
  int x = r.left + kTextMargin;
  int y = r.top;
  if (!(lb.style & LBS_USETABSTOPS) || text.find('\t') == std::string::npos) {
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
    return;
  }
  // Tab stops are in dialog units (a quarter of the average character width); the default
  // is every 32, one value means every that many, several are the positions.
  int base = DialogBaseX(dc);
  // Returns the x of the next stop strictly beyond pos. With an average width of 8 the default is
  // 32 * 8 / 4 = 64 pixels, so text ending at 64 moves on to 128. Behind the last of several
  // listed stops the default spacing takes over.
  auto stopAfter = [&](int pos) {
    int rel = pos - (r.left + kTextMargin);
    if (lb.tabStops.size() > 1) {
      for (int s : lb.tabStops) {
        int px = s * base / 4;
        if (px > rel) return r.left + kTextMargin + px;
      }
    }
    int every = (lb.tabStops.size() == 1 ? lb.tabStops[0] : 32) * base / 4;
    every = std::max(1, every);
    return r.left + kTextMargin + (rel / every + 1) * every;
  };
  size_t start = 0;
  while (true) {
    size_t tab = text.find('\t', start);
    size_t end = tab == std::string::npos ? text.size() : tab;
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &r, text.data() + start, static_cast<UINT>(end - start), nullptr);
    if (tab == std::string::npos) break;
    SIZE sz{};
    // The drawn piece is measured in the DC's current font, since the next stop depends on where
    // the text ended.
    GetTextExtentPoint32A(dc, text.data() + start, static_cast<int>(end - start), &sz);
    x = stopAfter(x + sz.cx);
    start = tab + 1;
  }
}

// Draws the rows from top down to the first one beyond the client, for both WM_PAINT and
// WM_PRINTCLIENT. The DC's font and colours are put back at the end.
void PaintItems(ListBox& lb, HDC dc) {
  RECT client = Client(lb);
  HFONT font = lb.font ? lb.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ oldFont = SelectObject(dc, font);
  HBRUSH bg = AskColors(lb, dc);
  // Read back after AskColors because the parent may have changed them. Each unselected row sets
  // the text colour again, as a selected row before it leaves its own behind.
  COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
  FillRect(dc, &client, bg);
  LookColors look = CurrentLook();
  bool enabled = IsWindowEnabled(lb.hwnd);
  for (int i = lb.top; i < lb.Count(); ++i) {
    RECT r = ItemRect(lb, i);
    // Columns run off to the right and rows off the bottom, so the first item wholly outside ends
    // the loop.
    if (lb.MultiColumn() ? r.left >= client.right : r.top >= client.bottom) break;
    bool selected = IsSelected(lb, i);
    bool focusItem = lb.focused && i == lb.caret && !lb.combo;
    if (lb.OwnerDraw()) {
      OwnerInfo o = Owner(lb);
      DRAWITEMSTRUCT dis{};
      dis.CtlType = o.type;
      dis.CtlID = o.id;
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (selected ? ODS_SELECTED : 0) | (focusItem ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
      dis.hwndItem = o.control;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = lb.items[i].data;
      // The owner may change the font, colours or clipping of the DC. Saving and restoring around
      // each item keeps that from reaching the next row.
      int saved = SaveDC(dc);
      IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
      if (o.target) SendMessageA(o.target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
      continue;
    }
    if (selected) {
      FillSolid(dc, r.left, r.top, r.right, r.bottom, look.selection);
      SetTextColor(dc, enabled ? look.selectionText : look.disabledText);
    } else {
      SetTextColor(dc, text);
    }
    SetBkMode(dc, TRANSPARENT);
    DrawItemText(lb, dc, r, lb.items[i].text);
    if (focusItem) DrawFlatFocus(dc, r);
  }
  // An empty list with the focus still shows where the caret is.
  if (lb.focused && lb.Count() == 0 && !lb.combo && !lb.OwnerDraw()) {
    RECT r{0, 0, client.right, lb.itemHeight};
    DrawFlatFocus(dc, r);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  SelectObject(dc, oldFont);
}

// --- layout ------------------------------------------------------------------------------

int FontHeight(HWND hwnd, HFONT font) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return std::max(1, static_cast<int>(tm.tmHeight));
}

// Whether the window height is rounded to whole rows. A combo box's list and a variable-height
// list are left at the size they are given.
bool Integral(const ListBox& lb) {
  return !(lb.style & (LBS_NOINTEGRALHEIGHT | LBS_COMBOBOX)) && !lb.Variable() && lb.itemHeight > 0;
}

// Integral height: the client keeps whole items (at least one).
void AdjustHeight(ListBox& lb, WINDOWPOS* wp) {
  if (!Integral(lb)) return;
  RECT wr, cr;
  GetWindowRect(lb.hwnd, &wr);
  GetClientRect(lb.hwnd, &cr);
  // A plain move carries no size to round. During ReapplyIntegral the current size is filled in,
  // so that it is rounded all the same.
  if (wp->flags & SWP_NOSIZE) {
    if (!lb.adjusting) return;
    wp->cx = wr.right - wr.left;
    wp->cy = wr.bottom - wr.top;
  }
  // The height taken by borders and a horizontal bar, which must be kept out of the row count.
  // With rows of 16, nc 4 and cy 110, the client of 106 holds 6 rows and cy becomes 100.
  int nc = (wr.bottom - wr.top) - (cr.bottom - cr.top);
  int client = wp->cy - nc;
  if (client <= 0) return;
  int rows = std::max(1, client / lb.itemHeight);
  int cy = rows * lb.itemHeight + nc;
  if (cy != wp->cy || !(wp->flags & SWP_NOSIZE)) {
    wp->cy = cy;
    // Without clearing the flag the new height would be ignored.
    wp->flags &= ~SWP_NOSIZE;
  }
}

// Asks for the window's present size again; the WM_WINDOWPOSCHANGING this sends lets AdjustHeight
// round it to the new row height.
void ReapplyIntegral(ListBox& lb) {
  if (!Integral(lb) || lb.adjusting) return;
  RECT wr;
  GetWindowRect(lb.hwnd, &wr);
  lb.adjusting = true;
  SetWindowPos(lb.hwnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  lb.adjusting = false;
}

void Scroll(ListBox& lb, int bar, int code) {
  bool vertical = bar == SB_VERT && !lb.MultiColumn();
  if (!vertical && !lb.MultiColumn()) {
    // Horizontal scrolling of a wide single-column list, in pixels.
    RECT rc = Client(lb);
    int page = rc.right - rc.left, x = lb.xOffset;
    switch (code) {
      case SB_LINELEFT: x -= 8; break;
      case SB_LINERIGHT: x += 8; break;
      case SB_PAGELEFT: x -= page; break;
      case SB_PAGERIGHT: x += page; break;
      case SB_LEFT: x = 0; break;
      case SB_RIGHT: x = lb.horzExtent; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        // The thumb position is read from the bar because the scroll message carries just 16 bits
        // of it.
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(lb.hwnd, SB_HORZ, &si);
        x = si.nTrackPos;
        break;
      }
      default: return;
    }
    x = std::clamp(x, 0, std::max(0, lb.horzExtent - page));
    if (x != lb.xOffset) {
      lb.xOffset = x;
      UpdateScrollBars(lb);
      Redraw(lb);
    }
    return;
  }
  // top counts items, so in a multi-column list a line step is a whole column. A single-column
  // page step keeps one row in common with the page before.
  int step = lb.MultiColumn() ? PerColumn(lb) : 1;
  int page = lb.MultiColumn() ? VisibleCount(lb) : std::max(1, VisibleCount(lb) - 1);
  int t = lb.top;
  switch (code) {
    case SB_LINEUP: t -= step; break;
    case SB_LINEDOWN: t += step; break;
    case SB_PAGEUP: t -= page; break;
    case SB_PAGEDOWN: t += page; break;
    case SB_TOP: t = 0; break;
    case SB_BOTTOM: t = lb.Count(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(lb.hwnd, bar, &si);
      // A multi-column bar reports columns, turned back into items by the step; for a vertical bar
      // the step is 1.
      t = si.nTrackPos * step;
      break;
    }
    default: return;
  }
  SetTop(lb, t);
}

// The low word holds the nearest item and the high word is 1 if the point is off the items. The
// casts to short keep coordinates above or left of the client negative.
LRESULT ItemFromPoint(const ListBox& lb, LPARAM lParam) {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  bool outside = false;
  int i = HitItem(lb, pt, &outside);
  return MAKELONG(i, outside ? 1 : 0);
}

// --- the drop-down form ------------------------------------------------------------------

void DroppedMouse(ListBox& lb, UINT msg, LPARAM lParam) {
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  RECT client = Client(lb);
  bool inside = PtInRect(&client, pt);
  bool outside = false;
  int i = HitItem(lb, pt, &outside);
  switch (msg) {
    case WM_MOUSEMOVE:
      // The selection follows the mouse without a button held, and no notification is sent for it.
      if (inside && !outside && i != lb.sel) SetSingle(lb, i);
      break;
    case WM_LBUTTONDOWN: {
      RECT wr;
      GetWindowRect(lb.hwnd, &wr);
      POINT screen = pt;
      // The test uses the window rectangle, so a press on the list's own border or scroll bar does
      // not close it.
      ClientToScreen(lb.hwnd, &screen);
      if (!PtInRect(&wr, screen)) {
        // A click anywhere off the list (the combo box's own button included) closes it.
        ComboListClosed(lb.combo, false);
        return;
      }
      if (inside && !outside) SetSingle(lb, i);
      break;
    }
    case WM_LBUTTONUP:
      if (inside && !outside) {
        // The selection is set before the list closes, so that the combo box finds the final
        // choice when it is told the list was accepted.
        SetSingle(lb, i);
        ComboListClosed(lb.combo, true);
      }
      break;
  }
}

// --- the message handlers and the map the procedure looks them up in ---------------------

LRESULT OnCreate(ListBox& lb, const ctl::Message& m) {
  // The row height must be known before the bars are set and the window is rounded. A fixed
  // owner-drawn list asks its owner once here; variable rows are measured as they are inserted.
  lb.itemHeight = FontHeight(m.hwnd, nullptr);
  if (lb.style & LBS_OWNERDRAWFIXED) lb.itemHeight = MeasureItem(lb, 0, 0);
  UpdateScrollBars(lb);
  ReapplyIntegral(lb);
  return 0;
}

LRESULT OnNcDestroy(ListBox& lb, const ctl::Message& m) {
  // The pointer is cleared before the state is freed, so later messages find null and go to the
  // default procedure. Nothing may touch lb after the delete.
  SetWindowLongPtrA(m.hwnd, 0, 0);
  delete &lb;
  return m.Default();
}

LRESULT OnDestroy(ListBox& lb, const ctl::Message&) {
  // Owners get their WM_DELETEITEM here, while the window still exists; the state itself lives on
  // until WM_NCDESTROY.
  for (int i = 0; i < lb.Count(); ++i) SendDeleteItem(lb, i);
  lb.items.clear();
  return 0;
}

LRESULT OnStyleChanged(ListBox& lb, const ctl::Message& m) {
  if (m.wParam == static_cast<WPARAM>(GWL_STYLE)) {
    // Only what a list box lets change after creation (the re-parented case turns
    // WS_CHILD into WS_POPUP; LBS_ bits stay as created). A bar hidden for want of
    // rows is missing from both styles: only a change of its own bit is the caller's.
    auto* ss = reinterpret_cast<STYLESTRUCT*>(m.lParam);
    DWORD changed = ss->styleOld ^ ss->styleNew;
    if (changed & WS_VSCROLL) lb.wantVScroll = ss->styleNew & WS_VSCROLL;
    if (changed & WS_HSCROLL) lb.wantHScroll = ss->styleNew & WS_HSCROLL;
    if (changed & (WS_VSCROLL | WS_HSCROLL)) UpdateScrollBars(lb);
  }
  return 0;
}

LRESULT OnGetDlgCode(ListBox&, const ctl::Message&) {
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT OnSetFont(ListBox& lb, const ctl::Message& m) {
  lb.font = reinterpret_cast<HFONT>(m.wParam);
  // Owner-drawn rows keep the height their owner chose.
  if (!lb.OwnerDraw()) lb.itemHeight = FontHeight(m.hwnd, lb.font);
  ReapplyIntegral(lb);
  UpdateScrollBars(lb);
  if (LOWORD(m.lParam)) InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnSetRedraw(ListBox& lb, const ctl::Message& m) {
  lb.redraw = m.wParam != 0;
  if (lb.redraw) {
    // Brings the bars and the client up to date with whatever changed while drawing was off.
    UpdateScrollBars(lb);
    InvalidateRect(m.hwnd, nullptr, TRUE);
  }
  return 0;
}

LRESULT OnEnable(ListBox&, const ctl::Message& m) {
  InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnWindowPosChanging(ListBox& lb, const ctl::Message& m) {
  // The size is rounded in the caller's WINDOWPOS before the default handling sees it.
  AdjustHeight(lb, reinterpret_cast<WINDOWPOS*>(m.lParam));
  return m.Default();
}

LRESULT OnSize(ListBox& lb, const ctl::Message&) {
  // A taller client lowers the largest useful top, so top may have to come back.
  lb.top = std::clamp(lb.top, 0, MaxTop(lb));
  UpdateScrollBars(lb);
  Redraw(lb);
  return 0;
}

LRESULT OnPaint(ListBox& lb, const ctl::Message& m) {
  ctl::PaintUpdate(m.hwnd, [&](HDC dc) { PaintItems(lb, dc); });
  // The frame is not always sent WM_NCPAINT when shown; the ring is cheap to redo.
  PaintControlBorder(m.hwnd, false);
  return 0;
}

LRESULT OnPrintClient(ListBox& lb, const ctl::Message& m) {
  if (m.wParam) PaintItems(lb, reinterpret_cast<HDC>(m.wParam));
  return 0;
}

LRESULT OnNcPaint(ListBox&, const ctl::Message& m) {
  m.Default();
  PaintControlBorder(m.hwnd, false);
  return 0;
}

LRESULT OnSetFocus(ListBox& lb, const ctl::Message&) {
  lb.focused = true;
  Redraw(lb);
  Notify(lb, LBN_SETFOCUS);
  return 0;
}

LRESULT OnKillFocus(ListBox& lb, const ctl::Message& m) {
  lb.focused = false;
  // Releasing the capture sends WM_CAPTURECHANGED, whose handler ends the drag and reports a
  // pending selection change before LBN_KILLFOCUS goes out.
  if (lb.tracking && GetCapture() == m.hwnd) ReleaseCapture();
  Redraw(lb);
  Notify(lb, LBN_KILLFOCUS);
  return 0;
}

LRESULT OnMouseActivate(ListBox& lb, const ctl::Message& m) {
  // A dropped list must not take the activation away from the window that holds its combo box.
  if (lb.combo && (GetWindowLongA(m.hwnd, GWL_STYLE) & WS_POPUP)) return MA_NOACTIVATE;
  return m.Default();
}

LRESULT OnAddString(ListBox& lb, const ctl::Message& m) {
  // Adding is the one place where LBS_SORT applies; LB_INSERTSTRING puts the item where it is
  // told.
  return Insert(lb, -1, m.lParam, (lb.style & LBS_SORT) != 0);
}

LRESULT OnInsertString(ListBox& lb, const ctl::Message& m) {
  return Insert(lb, static_cast<int>(m.wParam), m.lParam, false);
}

LRESULT OnDeleteString(ListBox& lb, const ctl::Message& m) {
  return Delete(lb, static_cast<int>(m.wParam));
}

LRESULT OnResetContent(ListBox& lb, const ctl::Message&) {
  ResetContent(lb);
  return LB_OKAY;
}

LRESULT OnGetCount(ListBox& lb, const ctl::Message&) {
  return lb.Count();
}

LRESULT OnGetText(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i) || !m.lParam) return LB_ERR;
  if (!lb.HasStrings()) {
    // Without strings the caller receives the data value itself, sizeof(ULONG_PTR) bytes, and no
    // terminator.
    std::memcpy(reinterpret_cast<void*>(m.lParam), &lb.items[i].data, sizeof(ULONG_PTR));
    return sizeof(ULONG_PTR);
  }
  const std::string& t = lb.items[i].text;
  // The terminating null is copied too, so the buffer needs one byte more than LB_GETTEXTLEN
  // reports. The returned length leaves it out.
  std::memcpy(reinterpret_cast<char*>(m.lParam), t.c_str(), t.size() + 1);
  return static_cast<LRESULT>(t.size());
}

LRESULT OnGetTextLen(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) return LB_ERR;
  return lb.HasStrings() ? static_cast<LRESULT>(lb.items[i].text.size()) : sizeof(ULONG_PTR);
}

LRESULT OnSetCurSel(ListBox& lb, const ctl::Message& m) {
  if (lb.Multi()) return LB_ERR;
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) {
    // Any invalid index, -1 included, clears the selection and still answers LB_ERR.
    SetSingle(lb, -1);
    return LB_ERR;
  }
  SetSingle(lb, i);
  return i;
}

LRESULT OnGetCurSel(ListBox& lb, const ctl::Message&) {
  // A multiple-selection list reports its caret item here, selected or not.
  if (lb.Multi()) return lb.Count() ? lb.caret : LB_ERR;
  return lb.Valid(lb.sel) ? lb.sel : LB_ERR;
}

LRESULT OnSetSel(ListBox& lb, const ctl::Message& m) {
  if (!lb.Multi()) return LB_ERR;
  int i = static_cast<int>(m.lParam);
  if (i == -1) {
    // An lParam of -1 addresses all items. In an empty list the range 0 to -1 is swapped and then
    // cut to nothing.
    SelectRange(lb, 0, lb.Count() - 1, m.wParam != 0);
  } else {
    if (!lb.Valid(i)) return LB_ERR;
    lb.items[i].selected = m.wParam != 0;
    lb.caret = i;
    lb.anchor = i;
  }
  Redraw(lb);
  return LB_OKAY;
}

LRESULT OnGetSel(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) return LB_ERR;
  return IsSelected(lb, i) ? 1 : 0;
}

LRESULT OnGetSelCount(ListBox& lb, const ctl::Message&) {
  if (!lb.Multi()) return LB_ERR;
  return std::count_if(lb.items.begin(), lb.items.end(), [](const Item& it) { return it.selected; });
}

LRESULT OnGetSelItems(ListBox& lb, const ctl::Message& m) {
  if (!lb.Multi()) return LB_ERR;
  auto* out = reinterpret_cast<int*>(m.lParam);
  // wParam is the room in the caller's array, counted in ints; indices beyond it are left out and
  // the result is the number written.
  int n = 0, max = static_cast<int>(m.wParam);
  for (int i = 0; i < lb.Count() && n < max; ++i)
    if (lb.items[i].selected) out[n++] = i;
  return n;
}

LRESULT OnSelItemRange(ListBox& lb, const ctl::Message& m) {
  if (!lb.Multi()) return LB_ERR;
  // Both ends arrive as 16-bit halves of lParam; the Ex message takes full-width ends.
  SelectRange(lb, LOWORD(m.lParam), HIWORD(m.lParam), m.wParam != 0);
  Redraw(lb);
  return LB_OKAY;
}

LRESULT OnSelItemRangeEx(ListBox& lb, const ctl::Message& m) {
  if (!lb.Multi()) return LB_ERR;
  int a = static_cast<int>(m.wParam), b = static_cast<int>(m.lParam);
  // Windows' convention: last < first deselects the range.
  if (b >= a)
    SelectRange(lb, a, b, true);
  else
    SelectRange(lb, b, a, false);
  Redraw(lb);
  return LB_OKAY;
}

LRESULT OnSetItemData(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) return LB_ERR;
  lb.items[i].data = static_cast<ULONG_PTR>(m.lParam);
  return TRUE;
}

LRESULT OnGetItemData(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) return LB_ERR;
  return static_cast<LRESULT>(lb.items[i].data);
}

LRESULT OnFindString(ListBox& lb, const ctl::Message& m) {
  return FindItem(lb, static_cast<int>(m.wParam), m.lParam, false);
}

LRESULT OnFindStringExact(ListBox& lb, const ctl::Message& m) {
  return FindItem(lb, static_cast<int>(m.wParam), m.lParam, true);
}

LRESULT OnSelectString(ListBox& lb, const ctl::Message& m) {
  int i = FindItem(lb, static_cast<int>(m.wParam), m.lParam, false);
  if (i == LB_ERR) return LB_ERR;
  // A multiple-selection list just moves its caret to the match; its selection does not change.
  if (lb.Multi())
    SetCaret(lb, i);
  else
    SetSingle(lb, i);
  Redraw(lb);
  return i;
}

LRESULT OnSetTopIndex(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  // Index 0 is accepted even for an empty list. SetTop may settle on a smaller value than asked
  // for, near the end of the list.
  if (!lb.Valid(i) && !(i == 0 && lb.Count() == 0)) return LB_ERR;
  SetTop(lb, i);
  return LB_OKAY;
}

LRESULT OnGetTopIndex(ListBox& lb, const ctl::Message&) {
  return lb.top;
}

LRESULT OnGetItemHeight(ListBox& lb, const ctl::Message& m) {
  if (lb.Variable()) {
    int i = static_cast<int>(m.wParam);
    if (!lb.Valid(i)) return lb.Count() == 0 ? lb.itemHeight : LB_ERR;
    return lb.items[i].height;
  }
  return lb.itemHeight;
}

LRESULT OnSetItemHeight(ListBox& lb, const ctl::Message& m) {
  int h = static_cast<int>(LOWORD(m.lParam));
  // The same 1 to 255 range that MeasureItem holds the owner's answer to, but refused here instead
  // of clamped.
  if (h <= 0 || h > 255) return LB_ERR;
  if (lb.Variable()) {
    int i = static_cast<int>(m.wParam);
    if (!lb.Valid(i)) return LB_ERR;
    lb.items[i].height = h;
  } else {
    lb.itemHeight = h;
    ReapplyIntegral(lb);
  }
  lb.top = std::clamp(lb.top, 0, MaxTop(lb));
  UpdateScrollBars(lb);
  Redraw(lb);
  return LB_OKAY;
}

LRESULT OnGetItemRect(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!m.lParam || (!lb.Valid(i) && !(i == 0 && lb.Count() == 0))) return LB_ERR;
  *reinterpret_cast<RECT*>(m.lParam) = ItemRect(lb, i);
  return LB_OKAY;
}

LRESULT OnItemFromPoint(ListBox& lb, const ctl::Message& m) {
  return ItemFromPoint(lb, m.lParam);
}

LRESULT OnSetCaretIndex(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) return LB_ERR;
  lb.caret = i;
  // m.lParam TRUE: a partly visible item is left where it is.
  bool partly = i >= lb.top && ItemRect(lb, i).top < ClientHeight(lb);
  // Otherwise the item is scrolled fully into view.
  if (!LOWORD(m.lParam) || !partly) EnsureVisible(lb, i);
  Redraw(lb);
  return LB_OKAY;
}

LRESULT OnGetCaretIndex(ListBox& lb, const ctl::Message&) {
  // In a single-selection list the selected item counts as the caret, if there is one.
  return lb.Multi() ? lb.caret : (lb.Valid(lb.sel) ? lb.sel : lb.caret);
}

LRESULT OnSetAnchorIndex(ListBox& lb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  if (!lb.Valid(i)) return LB_ERR;
  lb.anchor = i;
  return LB_OKAY;
}

LRESULT OnGetAnchorIndex(ListBox& lb, const ctl::Message&) {
  return lb.anchor;
}

LRESULT OnSetHorizontalExtent(ListBox& lb, const ctl::Message& m) {
  lb.horzExtent = std::max(0, static_cast<int>(m.wParam));
  if (!lb.MultiColumn()) {
    RECT rc = Client(lb);
    // A smaller extent can leave the view scrolled past its end, so the offset is brought back
    // into range.
    lb.xOffset = std::clamp(lb.xOffset, 0, std::max(0, lb.horzExtent - static_cast<int>(rc.right)));
    UpdateScrollBars(lb);
    Redraw(lb);
  }
  return 0;
}

LRESULT OnGetHorizontalExtent(ListBox& lb, const ctl::Message&) {
  return lb.horzExtent;
}

LRESULT OnInitStorage(ListBox& lb, const ctl::Message& m) {
  lb.items.reserve(lb.items.size() + m.wParam);
  return static_cast<LRESULT>(lb.items.capacity());
}

LRESULT OnSetColumnWidth(ListBox& lb, const ctl::Message& m) {
  lb.columnWidth = static_cast<int>(m.wParam);
  UpdateScrollBars(lb);
  Redraw(lb);
  return LB_OKAY;
}

LRESULT OnSetTabStops(ListBox& lb, const ctl::Message& m) {
  if (!(lb.style & LBS_USETABSTOPS)) return FALSE;
  lb.tabStops.clear();
  auto* stops = reinterpret_cast<const int*>(m.lParam);
  // A null array or a count of 0 leaves the list empty, which DrawItemText takes as the default
  // spacing.
  for (WPARAM k = 0; stops && k < m.wParam; ++k) lb.tabStops.push_back(stops[k]);
  Redraw(lb);
  return TRUE;
}

LRESULT OnRefused(ListBox&, const ctl::Message&) {
  // No directory listings or data-less lists here.
  return LB_ERR;
}

LRESULT OnVScroll(ListBox& lb, const ctl::Message& m) {
  Scroll(lb, SB_VERT, LOWORD(m.wParam));
  return 0;
}

LRESULT OnHScroll(ListBox& lb, const ctl::Message& m) {
  Scroll(lb, SB_HORZ, LOWORD(m.wParam));
  return 0;
}

LRESULT OnMouseWheel(ListBox& lb, const ctl::Message& m) {
  lb.wheelRemainder += GET_WHEEL_DELTA_WPARAM(m.wParam);
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // Fine-grained wheels send parts of a notch. Three deltas of 50 make 150, which gives one step
  // of 120 and leaves 30; division towards zero works the same for both directions.
  int steps = lb.wheelRemainder / WHEEL_DELTA;
  lb.wheelRemainder -= steps * WHEEL_DELTA;
  if (steps) {
    int per = lb.MultiColumn() ? PerColumn(lb) : 1;
    int n = lines == static_cast<UINT>(-1) ? VisibleCount(lb) : static_cast<int>(lines);
    // A positive delta scrolls towards the start. A multi-column list moves one column per notch
    // whatever the system setting, and a setting of 0 lines still moves by one.
    SetTop(lb, lb.top - steps * std::max(1, lb.MultiColumn() ? 1 : n) * per);
  }
  return 0;
}

LRESULT OnKeyDown(ListBox& lb, const ctl::Message& m) {
  KeyDown(lb, static_cast<UINT>(m.wParam));
  return 0;
}

LRESULT OnChar(ListBox& lb, const ctl::Message& m) {
  char ch = static_cast<char>(m.wParam);
  if (ch == ' ' && lb.Multi()) return 0;  // the space toggles, handled as a key
  if ((lb.style & LBS_WANTKEYBOARDINPUT) && !lb.combo) {
    HWND p = GetParent(m.hwnd);
    if (p && !lb.HasStrings()) {
      // Just a list without strings asks its parent about characters; one with strings goes on to
      // the prefix search. A negative answer means no move.
      LRESULT r = SendMessageA(p, WM_CHARTOITEM, MAKEWPARAM(m.wParam & 0xFF, lb.caret),
                               reinterpret_cast<LPARAM>(m.hwnd));
      if (r >= 0) UserMoveTo(lb, static_cast<int>(r), false, false);
      return 0;
    }
  }
  // Control characters such as Backspace are dropped. The unsigned cast lets the bytes of
  // double-byte characters through, which are negative as plain char on many compilers.
  if (static_cast<unsigned char>(ch) >= ' ') TypeAhead(lb, ch);
  return 0;
}

LRESULT OnLButtonDown(ListBox& lb, const ctl::Message& m) {
  if (lb.combo && ComboListDropped(lb.combo, m.hwnd)) {
    DroppedMouse(lb, WM_LBUTTONDOWN, m.lParam);
    return 0;
  }
  // A simple combo box's list leaves the focus with the combo box (its edit field).
  HWND focusTo = lb.combo ? lb.combo : m.hwnd;
  HWND focus = GetFocus();
  if (focus != m.hwnd && !(lb.combo && (focus == lb.combo || IsChild(lb.combo, focus)))) SetFocus(focusTo);
  // SetFocus sends messages whose handlers may destroy this window, and lb with it, so both are
  // checked before lb is used again.
  if (!IsWindow(m.hwnd) || !Data(m.hwnd)) return 0;
  POINT pt{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  bool outside = false;
  int i = HitItem(lb, pt, &outside);
  if (lb.Count() == 0 || outside) return 0;
  // With the capture the moves and the release arrive even when the mouse has left the window.
  SetCapture(m.hwnd);
  lb.tracking = true;
  lb.selChangedWhileTracking = false;
  MouseSelect(lb, i, m.wParam, true);
  // The press has already selected the item, so the parent finds it when it handles the double
  // click.
  if (m.msg == WM_LBUTTONDBLCLK) {
    Notify(lb, LBN_DBLCLK);
  }
  return 0;
}

LRESULT OnMouseMove(ListBox& lb, const ctl::Message& m) {
  if (lb.combo && ComboListDropped(lb.combo, m.hwnd)) {
    DroppedMouse(lb, m.msg, m.lParam);
    return 0;
  }
  if (!lb.tracking || !(m.wParam & MK_LBUTTON)) return 0;
  POINT pt{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  RECT rc = Client(lb);
  // Dragging past an edge scrolls one item at a time.
  if (!lb.MultiColumn()) {
    if (pt.y < 0) SetTop(lb, lb.top - 1);
    if (pt.y >= rc.bottom) SetTop(lb, lb.top + 1);
  }
  bool outside = false;
  int i = HitItem(lb, pt, &outside);
  // After scrolling up, the row that has just come into view is the one the drag reaches; below
  // the client it is the last whole row.
  if (pt.y < 0) i = lb.top;
  if (pt.y >= rc.bottom) i = std::min(lb.Count() - 1, lb.top + VisibleCount(lb) - 1);
  // Skipping the caret's own item avoids redoing the selection for each small move within a row.
  if (lb.Valid(i) && i != lb.caret && !(lb.style & LBS_MULTIPLESEL)) MouseSelect(lb, i, m.wParam, false);
  return 0;
}

LRESULT OnLButtonUp(ListBox& lb, const ctl::Message& m) {
  if (lb.combo && ComboListDropped(lb.combo, m.hwnd)) {
    DroppedMouse(lb, m.msg, m.lParam);
    return 0;
  }
  if (lb.tracking) {
    // Cleared before ReleaseCapture because that sends WM_CAPTURECHANGED. Its handler then finds
    // no drag to finish, and LBN_SELCHANGE goes out once.
    lb.tracking = false;
    if (GetCapture() == m.hwnd) ReleaseCapture();
    if (lb.selChangedWhileTracking) {
      lb.selChangedWhileTracking = false;
      Notify(lb, LBN_SELCHANGE);
    }
  }
  return 0;
}

LRESULT OnCaptureChanged(ListBox& lb, const ctl::Message& m) {
  // A dropped list lives on the mouse capture: when another window takes it, the list closes
  // without accepting a choice.
  if (lb.combo && ComboListDropped(lb.combo, m.hwnd) && reinterpret_cast<HWND>(m.lParam) != m.hwnd) {
    ComboListClosed(lb.combo, false);
    return 0;
  }
  // Losing the capture ends a drag the way a release does, including the pending notification.
  if (lb.tracking) {
    lb.tracking = false;
    if (lb.selChangedWhileTracking) {
      lb.selChangedWhileTracking = false;
      Notify(lb, LBN_SELCHANGE);
    }
  }
  return 0;
}

LRESULT OnCancelMode(ListBox& lb, const ctl::Message& m) {
  if (lb.combo && ComboListDropped(lb.combo, m.hwnd)) ComboListClosed(lb.combo, false);
  // tracking is left set on purpose: the WM_CAPTURECHANGED that follows clears it and reports the
  // change.
  if (lb.tracking && GetCapture() == m.hwnd) ReleaseCapture();
  return 0;
}

// Pairs each message with its handler. A double click shares the press handler, which tells the
// two apart by m.msg.
const ctl::MessageRow<ListBox> kListBoxMap[] = {
    {WM_CREATE, OnCreate},
    {WM_NCDESTROY, OnNcDestroy},
    {WM_DESTROY, OnDestroy},
    {WM_STYLECHANGED, OnStyleChanged},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFONT, OnSetFont},
    {WM_GETFONT, ctl::FontOf<ListBox>},
    {WM_SETREDRAW, OnSetRedraw},
    {WM_ENABLE, OnEnable},
    {WM_WINDOWPOSCHANGING, OnWindowPosChanging},
    {WM_SIZE, OnSize},
    {WM_ERASEBKGND, ctl::NoErase<ListBox>},
    {WM_PAINT, OnPaint},
    {WM_PRINTCLIENT, OnPrintClient},
    {WM_NCPAINT, OnNcPaint},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_MOUSEACTIVATE, OnMouseActivate},
    {LB_ADDSTRING, OnAddString},
    {LB_INSERTSTRING, OnInsertString},
    {LB_DELETESTRING, OnDeleteString},
    {LB_RESETCONTENT, OnResetContent},
    {LB_GETCOUNT, OnGetCount},
    {LB_GETTEXT, OnGetText},
    {LB_GETTEXTLEN, OnGetTextLen},
    {LB_SETCURSEL, OnSetCurSel},
    {LB_GETCURSEL, OnGetCurSel},
    {LB_SETSEL, OnSetSel},
    {LB_GETSEL, OnGetSel},
    {LB_GETSELCOUNT, OnGetSelCount},
    {LB_GETSELITEMS, OnGetSelItems},
    {LB_SELITEMRANGE, OnSelItemRange},
    {LB_SELITEMRANGEEX, OnSelItemRangeEx},
    {LB_SETITEMDATA, OnSetItemData},
    {LB_GETITEMDATA, OnGetItemData},
    {LB_FINDSTRING, OnFindString},
    {LB_FINDSTRINGEXACT, OnFindStringExact},
    {LB_SELECTSTRING, OnSelectString},
    {LB_SETTOPINDEX, OnSetTopIndex},
    {LB_GETTOPINDEX, OnGetTopIndex},
    {LB_GETITEMHEIGHT, OnGetItemHeight},
    {LB_SETITEMHEIGHT, OnSetItemHeight},
    {LB_GETITEMRECT, OnGetItemRect},
    {LB_ITEMFROMPOINT, OnItemFromPoint},
    {LB_SETCARETINDEX, OnSetCaretIndex},
    {LB_GETCARETINDEX, OnGetCaretIndex},
    {LB_SETANCHORINDEX, OnSetAnchorIndex},
    {LB_GETANCHORINDEX, OnGetAnchorIndex},
    {LB_SETHORIZONTALEXTENT, OnSetHorizontalExtent},
    {LB_GETHORIZONTALEXTENT, OnGetHorizontalExtent},
    {LB_INITSTORAGE, OnInitStorage},
    {LB_SETCOLUMNWIDTH, OnSetColumnWidth},
    {LB_SETTABSTOPS, OnSetTabStops},
    {LB_DIR, OnRefused},
    {LB_ADDFILE, OnRefused},
    {LB_SETCOUNT, OnRefused},
    {WM_VSCROLL, OnVScroll},
    {WM_HSCROLL, OnHScroll},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_KEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_LBUTTONDBLCLK, OnLButtonDown},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_LBUTTONUP, OnLButtonUp},
    {WM_CAPTURECHANGED, OnCaptureChanged},
    {WM_CANCELMODE, OnCancelMode},
};

// Creates the state at WM_NCCREATE and hands later messages to the map. Messages that arrive
// before that or after WM_NCDESTROY find no state and get the default handling.
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListBox* lbp = Data(hwnd);
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto lb = std::make_unique<ListBox>();
    lb->hwnd = hwnd;
    lb->style = static_cast<DWORD>(cs->style);
    // A variable owner-drawn list cannot be multi-column; Windows drops the variable style.
    if ((lb->style & LBS_MULTICOLUMN) && (lb->style & LBS_OWNERDRAWVARIABLE)) {
      lb->style = (lb->style & ~LBS_OWNERDRAWVARIABLE) | LBS_OWNERDRAWFIXED;
    }
    // The combo box is passed as the creation parameter, with the parent window as the fallback.
    if (lb->style & LBS_COMBOBOX)
      lb->combo = cs->lpCreateParams ? static_cast<HWND>(cs->lpCreateParams) : cs->hwndParent;
    lb->redraw = !(lb->style & LBS_NOREDRAW);
    lb->wantVScroll = cs->style & WS_VSCROLL;
    lb->wantHScroll = cs->style & WS_HSCROLL;
    // From here on the window owns the state, and OnNcDestroy deletes it.
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(lb.release()));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  if (!lbp) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return ctl::DispatchMessageMap(kListBoxMap, *lbp, {hwnd, msg, wParam, lParam});
}

}  // namespace

void RegisterListBoxClasses() {
  // Without CS_DBLCLKS Windows would not send WM_LBUTTONDBLCLK, and LBN_DBLCLK would never go out.
  ctl::RegisterControlClass("ListBox", ListBoxProc, CS_DBLCLKS);
  // The combo box's list, the same control with LBS_COMBOBOX.
  ctl::RegisterControlClass("ComboLBox", ListBoxProc, CS_DBLCLKS);
}

}  // namespace zwin
