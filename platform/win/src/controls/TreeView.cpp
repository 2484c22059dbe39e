// The tree view (SysTreeView32). Items are nodes linked to parent and siblings; an HTREEITEM
// is the node's address, checked against the set of live nodes before use. The rows shown
// are the expanded chain, rebuilt when the shape of the tree changes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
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

// Shows a tree of items and lets the user select, expand, rename, check, search and drag them.
// TreeViewProc finds the window's TreeState and passes messages through kTreeMap to small
// handlers, which unpack the parameters and call the worker functions. Those edit the linked nodes
// and, when the shape changes, mark the cached rows dirty; Changed then refreshes the rows and
// scroll bars and asks for a repaint. Layout, hit testing and painting share the rectangles from
// PartsOf. Notifications run the parent's code in the middle of an operation, and that code may
// delete items, so nodes are looked up in the live set again before further use.
const int kDragThreshold = 4;
const int kButtonSize = 9;
const int kCheckSize = 13;
const int kLabelPad = 2;

// Siblings form a doubly linked list that starts at the parent's first; prev is null for the first
// child. Top-level items have the root inside TreeState as their parent, and that root is the one
// node whose own parent is null.
struct Node {
  Node* parent = nullptr;
  Node* first = nullptr;
  Node* next = nullptr;
  Node* prev = nullptr;
  std::string text;
  bool textCallback = false;
  int image = 0, selImage = 0;
  UINT state = 0;
  int children = 0;         // TVIF_CHILDREN as given: 0, 1 or I_CHILDRENCALLBACK
  bool childrenSet = false;  // TVIF_CHILDREN was given
  LPARAM param = 0;
};

HTREEITEM H(Node* n) { return reinterpret_cast<HTREEITEM>(n); }

struct Row {
  Node* node;
  int level;
};

// Owns the nodes through raw pointers held in live; the root is a plain member and is not in that
// set. The other Node pointers here only refer to nodes, and DestroyNode clears them when their
// node goes. The rows are a cache that is valid while rowsDirty is false.
struct TreeState {
  Node root;
  std::unordered_set<Node*> live;
  std::vector<Row> rows;
  bool rowsDirty = true;
  Node* caret = nullptr;
  Node* drop = nullptr;
  Node* hot = nullptr;
  Node* insertMark = nullptr;
  bool insertAfter = true;
  HFONT font = nullptr;
  HIMAGELIST normal = nullptr, stateList = nullptr;
  int indent = 19;
  int itemHeight = 0;  // 0 = from the font
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, line = CLR_DEFAULT, insertColor = CLR_DEFAULT;
  int top = 0;      // first row shown
  int scrollX = 0;  // pixels
  bool focused = false;
  bool pressing = false, dragged = false, rightPress = false;
  Node* pressNode = nullptr;
  UINT pressFlags = 0;
  POINT down{0, 0};
  std::string search;
  ULONGLONG searchTick = 0;
  LabelEditor editor;
  Node* editNode = nullptr;
  zwin::treelist::InfoTip infoTip;
};

TreeState* StateOf(HWND h) { return reinterpret_cast<TreeState*>(GetWindowLongPtrA(h, 0)); }
DWORD Style(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
HFONT FontOf(const TreeState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
void Redraw(HWND h) { InvalidateRect(h, nullptr, TRUE); }

// The address is looked up, not dereferenced, so a stale or invented handle simply gives null.
// TVI_ROOT is not in the set either; callers that accept it test for it beforehand.
Node* Get(TreeState& s, HTREEITEM h) {
  auto* n = reinterpret_cast<Node*>(h);
  return s.live.count(n) ? n : nullptr;
}

// Strict: a node is not its own ancestor, and a null node has none.
bool IsAncestor(const Node* a, const Node* n) {
  for (const Node* p = n ? n->parent : nullptr; p; p = p->parent)
    if (p == a) return true;
  return false;
}

// Counts the links up to the root, starting from -1: a top-level item is 0, its child 1, and the
// root itself -1.
int Level(const Node* n) {
  int l = -1;
  for (const Node* p = n; p && p->parent; p = p->parent) ++l;
  return l;
}

bool Expanded(const Node* n) { return (n->state & TVIS_EXPANDED) != 0; }

// Walks depth first, so rows come out in display order: an open A holding B and C, followed by D,
// gives A 0, B 1, C 1, D 0. Below a collapsed item nothing is collected, even if items in there
// are marked expanded.
void CollectRows(const Node* parent, int level, std::vector<Row>* out) {
  for (Node* c = parent->first; c; c = c->next) {
    out->push_back(Row{c, level});
    if (Expanded(c)) CollectRows(c, level + 1, out);
  }
}

// Rebuilds on demand. The returned reference is the cache itself, so its contents change under the
// caller when something marks it dirty and calls this again.
std::vector<Row>& Rows(TreeState& s) {
  if (s.rowsDirty) {
    s.rows.clear();
    CollectRows(&s.root, 0, &s.rows);
    s.rowsDirty = false;
  }
  return s.rows;
}

// A linear search that returns -1 for an item hidden under a collapsed ancestor, as well as for
// null.
int RowOf(TreeState& s, const Node* n) {
  auto& rows = Rows(s);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].node == n) return int(i);
  return -1;
}

int FontHeight(const TreeState& s) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The old font has to go back into the DC before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

SIZE ImageSize(HIMAGELIST il) {
  int cx = 0, cy = 0;
  if (il) ImageList_GetIconSize(il, &cx, &cy);
  return SIZE{cx, cy};
}

// A height set by message wins. Otherwise the tallest of text and images counts: a 13 pixel font
// gives 16, and 18 pixel icons raise that to 18.
int ItemHeight(const TreeState& s) {
  if (s.itemHeight > 0) return s.itemHeight;
  int h = FontHeight(s) + 3;
  h = std::max(h, int(ImageSize(s.normal).cy));
  h = std::max(h, int(ImageSize(s.stateList).cy));
  return h;
}

// Counts whole rows only: 100 pixels at 16 a row give 6. Paint adds one for the partly shown row.
int VisibleCount(HWND h, const TreeState& s) {
  RECT rc;
  GetClientRect(h, &rc);
  return std::max(0, int(rc.bottom) / ItemHeight(s));
}

// What the parent says of text, images and children for callback items.
std::string TextOf(HWND h, TreeState& s, Node* n) {
  if (!n->textCallback) return n->text;
  char buf[264] = {};
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  di.item.hItem = H(n);
  di.item.state = n->state;
  di.item.lParam = n->param;
  di.item.pszText = buf;
  di.item.cchTextMax = 260;
  SendNotify(h, &di.hdr, UINT(TVN_GETDISPINFOA));
  std::string t = di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKA ? di.item.pszText : "";
  // With this flag the parent asks for its answer to be kept: the text is stored and the item
  // stops being a callback item.
  if (di.item.mask & TVIF_DI_SETITEM) {
    n->text = t;
    n->textCallback = false;
  }
  return t;
}

// A callback image is asked for again on each call; the answer is not stored in the node.
int ImageOf(HWND h, TreeState& s, Node* n, bool selected) {
  int v = selected ? n->selImage : n->image;
  if (v != I_IMAGECALLBACK) return v;
  NMTVDISPINFOA di{};
  di.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
  di.item.hItem = H(n);
  di.item.state = n->state;
  di.item.lParam = n->param;
  SendNotify(h, &di.hdr, UINT(TVN_GETDISPINFOA));
  return selected ? di.item.iSelectedImage : di.item.iImage;
}

// Real child nodes decide first, then the count given with TVIF_CHILDREN, and the parent is asked
// only when that count is the callback value. This lets an item show a button before its children
// have been inserted.
bool HasChildren(HWND h, TreeState& s, Node* n) {
  if (n->first) return true;
  if (!n->childrenSet) return false;
  if (n->children != I_CHILDRENCALLBACK) return n->children != 0;
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_CHILDREN;
  di.item.hItem = H(n);
  di.item.lParam = n->param;
  SendNotify(h, &di.hdr, UINT(TVN_GETDISPINFOA));
  return di.item.cChildren != 0;
}

int TextWidth(const TreeState& s, const std::string& t) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  SIZE sz{0, 0};
  GetTextExtentPoint32A(dc, t.c_str(), int(t.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return sz.cx;
}

// TVS_LINESATROOT has no effect alone; lines or buttons must be enabled as well.
bool RootLines(HWND h) {
  DWORD st = Style(h);
  return (st & TVS_LINESATROOT) && (st & (TVS_HASLINES | TVS_HASBUTTONS));
}

// An image list takes precedence over the built-in check boxes, which need 13 pixels plus a gap of
// 3.
int StateWidth(HWND h, const TreeState& s) {
  if (s.stateList) return ImageSize(s.stateList).cx;
  return (Style(h) & TVS_CHECKBOXES) ? kCheckSize + 3 : 0;
}

// Client coordinates of one row's pieces, from left to right. State and icon have zero width when
// the tree has no such images, so users of them compare left with right first.
struct Parts {
  RECT row, button, state, icon, label;
};

// With root lines, indent 19, check boxes and 16 pixel icons, a level 1 item has two cells: button
// 19 to 38, state 38 to 54, icon 54 to 70, label from 70. Row 5 with top at 3 and height 16 starts
// at y = 32. Measuring the label may ask the parent for its text.
Parts PartsOf(HWND h, TreeState& s, int rowIndex, int level, Node* n) {
  Parts p{};
  RECT rc;
  GetClientRect(h, &rc);
  int ih = ItemHeight(s);
  int y = (rowIndex - s.top) * ih;
  p.row = RECT{0, y, rc.right, y + ih};
  int cells = level + (RootLines(h) ? 1 : 0);
  int x = cells * s.indent - s.scrollX;
  p.button = RECT{x - s.indent, y, x, y + ih};
  int sw = StateWidth(h, s);
  p.state = RECT{x, y, x + sw, y + ih};
  x += sw;
  int iw = s.normal ? int(ImageSize(s.normal).cx) : 0;
  p.icon = RECT{x, y, x + iw, y + ih};
  x += iw;
  int tw = TextWidth(s, TextOf(h, s, n)) + 2 * kLabelPad;
  p.label = RECT{x, y, x + tw, y + ih};
  return p;
}

// The item should be a shown row. For a hidden one RowOf gives -1 and the rectangles land above
// the first row, so callers check the row or call EnsureVisible first.
Parts PartsOf(HWND h, TreeState& s, Node* n) {
  int r = RowOf(s, n);
  return PartsOf(h, s, r, Level(n), n);
}

void UpdateScrollBars(HWND h, TreeState& s) {
  if (Style(h) & TVS_NOSCROLL) return;
  int n = int(Rows(s).size()), per = VisibleCount(h, s);
  // Keeps the last page full: with 10 rows and 4 visible, top is at most 6. With fewer rows than
  // fit, the outer max brings it back to 0.
  s.top = std::max(0, std::min(s.top, n - per));
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1), UINT(per), s.top, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  if (Style(h) & TVS_NOHSCROLL) return;
  RECT rc;
  GetClientRect(h, &rc);
  int widest = 0;
  for (size_t i = 0; i < Rows(s).size(); ++i) {
    // The row is copied and the list fetched anew on each pass, because PartsOf can call the
    // parent, whose handler may change the tree.
    Row r = Rows(s)[i];
    Parts p = PartsOf(h, s, int(i), r.level, r.node);
    // The rectangles are already shifted by scrollX, so it is added back to get a width that does
    // not depend on the scroll position: a right edge of 250 at scroll 30 means 280.
    widest = std::max(widest, int(p.label.right) + s.scrollX);
  }
  s.scrollX = std::max(0, std::min(s.scrollX, widest - int(rc.right)));
  SCROLLINFO sh{sizeof sh, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, widest - 1), UINT(std::max(0, int(rc.right))),
                s.scrollX, 0};
  SetScrollInfo(h, SB_HORZ, &sh, TRUE);
}

// The order matters: the dirty mark makes UpdateScrollBars rebuild the rows and clamp the scroll
// position before the repaint is requested.
void Changed(HWND h, TreeState& s) {
  s.rowsDirty = true;
  UpdateScrollBars(h, s);
  Redraw(h);
}

// Describes a node for a notification. A null node gives a zero handle, which is how "no item" is
// reported; the text is left out.
void FillItem(const Node* n, TVITEMA* it) {
  it->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  it->hItem = H(const_cast<Node*>(n));
  it->state = n ? n->state : 0;
  it->stateMask = 0xFFFF;
  it->lParam = n ? n->param : 0;
}

// ---- Selection and expansion ----

bool Expand(HWND h, TreeState& s, Node* n, UINT code, bool user);

void EnsureVisible(HWND h, TreeState& s, Node* n) {
  // Opens collapsed ancestors as if by program, so the parent is asked only about those that have
  // not been expanded before.
  for (Node* p = n->parent; p && p != &s.root; p = p->parent)
    if (!Expanded(p)) Expand(h, s, p, TVE_EXPAND, false);
  int r = RowOf(s, n), per = std::max(1, VisibleCount(h, s));
  // The parent can refuse an expansion, and then the item is still hidden.
  if (r < 0) return;
  if (r < s.top) s.top = r;
  else if (r >= s.top + per) s.top = r - per + 1;
  UpdateScrollBars(h, s);
  Redraw(h);
}

// Moves the caret, with the parent able to veto it through TVN_SELCHANGING. A null node clears the
// selection. Choosing the current caret again sends no notification and just scrolls it into view.
bool Select(HWND h, TreeState& s, Node* n, UINT cause) {
  if (n == s.caret) {
    if (n) EnsureVisible(h, s, n);
    return TRUE;
  }
  NMTREEVIEWA nm{};
  nm.action = cause;
  FillItem(s.caret, &nm.itemOld);
  FillItem(n, &nm.itemNew);
  if (SendNotify(h, &nm.hdr, UINT(TVN_SELCHANGINGA))) return false;
  if (n && !s.live.count(n)) return false;  // deleted while asking
  // The caret is read again here rather than kept from before the question, since the parent's
  // handler may have deleted the old item or moved the selection.
  Node* old = s.caret;
  if (old && s.live.count(old)) old->state &= ~UINT(TVIS_SELECTED);
  else old = nullptr;
  s.caret = n;
  if (n) n->state |= TVIS_SELECTED;
  if (n) EnsureVisible(h, s, n);
  // Filled again because the selected bits have changed since the first notification.
  FillItem(old, &nm.itemOld);
  FillItem(n, &nm.itemNew);
  SendNotify(h, &nm.hdr, UINT(TVN_SELCHANGEDA));
  // One branch open at a time: the new one opens and the old one closes.
  if ((Style(h) & TVS_SINGLEEXPAND) && cause == TVC_BYMOUSE && n && s.live.count(n)) {
    // The old branch stays open when it contains the new item, as closing it would hide what was
    // just selected.
    if (old && s.live.count(old) && !IsAncestor(old, n) && Expanded(old)) Expand(h, s, old, TVE_COLLAPSE, true);
    if (!Expanded(n)) Expand(h, s, n, TVE_EXPAND, true);
  }
  Redraw(h);
  return true;
}

void DeleteChildren(HWND h, TreeState& s, Node* n);

// Opens or closes one item; user tells a user action, which is always announced to the parent,
// from a program call. Returns true if the item ends up in the requested state, and false when the
// parent refuses, the item is gone or there is nothing to do.
bool Expand(HWND h, TreeState& s, Node* n, UINT code, bool user) {
  UINT action = code & TVE_ACTIONMASK;
  bool reset = (code & TVE_COLLAPSERESET) != 0;
  if (action == TVE_TOGGLE) action = Expanded(n) ? TVE_COLLAPSE : TVE_EXPAND;
  if (action != TVE_EXPAND && action != TVE_COLLAPSE) return false;
  bool expanding = action == TVE_EXPAND;
  if (expanding && Expanded(n)) return true;
  // Collapsing a closed item is refused, except with the reset flag, which still has its children
  // to delete.
  if (!expanding && !Expanded(n) && !reset) return false;
  // TVM_EXPAND only asks the parent until the item has been expanded once.
  // (and says nothing when it collapses).
  bool ask = user || (expanding && !(n->state & TVIS_EXPANDEDONCE));
  NMTREEVIEWA nm{};
  nm.action = action;
  FillItem(n, &nm.itemNew);
  if (ask && SendNotify(h, &nm.hdr, UINT(TVN_ITEMEXPANDINGA))) return false;
  if (!s.live.count(n)) return false;
  // The children are checked after TVN_ITEMEXPANDING because a parent may insert them while
  // handling it. If there are still none, the once flag is set anyway, so later program calls do
  // not ask again.
  if (expanding && !HasChildren(h, s, n)) {
    n->state |= TVIS_EXPANDEDONCE;
    return false;
  }
  if (expanding) n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  else n->state &= ~UINT(TVIS_EXPANDED);
  s.rowsDirty = true;
  // A selection inside the closing branch moves up to the item itself, before a reset deletes the
  // children and the caret with them.
  if (!expanding && s.caret && IsAncestor(n, s.caret)) Select(h, s, n, TVC_UNKNOWN);
  if (reset) {
    DeleteChildren(h, s, n);
    // With the once flag cleared, the next expansion asks the parent again, and it can refill the
    // children.
    n->state &= ~UINT(TVIS_EXPANDEDONCE);
  }
  FillItem(n, &nm.itemNew);
  if (ask) SendNotify(h, &nm.hdr, UINT(TVN_ITEMEXPANDEDA));
  Changed(h, s);
  return true;
}

// ---- Items ----

void Unlink(Node* n) {
  if (n->prev) n->prev->next = n->next;
  else if (n->parent) n->parent->first = n->next;
  if (n->next) n->next->prev = n->prev;
  n->prev = n->next = nullptr;
}

// A null after means the front of the list. Both neighbours and the parent's first are kept in
// step, which Unlink relies on.
void LinkAfter(Node* parent, Node* after, Node* n) {
  n->parent = parent;
  if (!after) {
    n->next = parent->first;
    if (n->next) n->next->prev = n;
    parent->first = n;
    n->prev = nullptr;
    return;
  }
  n->prev = after;
  n->next = after->next;
  if (n->next) n->next->prev = n;
  after->next = n;
}

void EndEdit(HWND h, TreeState& s, bool accept);

// Children go first, so the parent hears of the deepest items before the ones above them. Each
// nested call unlinks its node, which is what makes the loop over first end.
void DestroyNode(HWND h, TreeState& s, Node* n) {
  while (n->first) DestroyNode(h, s, n->first);
  // The edit is cancelled while the node is still live, so EndEdit can still report the end of the
  // edit for it.
  if (s.editNode == n) EndEdit(h, s, false);
  NMTREEVIEWA nm{};
  FillItem(n, &nm.itemOld);
  nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
  // Sent before unlinking, so the handle is still valid while the parent handles it and can
  // release what it keeps in lParam.
  SendNotify(h, &nm.hdr, UINT(TVN_DELETEITEMA));
  Unlink(n);
  s.live.erase(n);
  // Drops the remaining references in the state before the memory is freed.
  if (s.caret == n) s.caret = nullptr;
  if (s.drop == n) s.drop = nullptr;
  if (s.hot == n) s.hot = nullptr;
  if (s.insertMark == n) s.insertMark = nullptr;
  if (s.pressNode == n) s.pressNode = nullptr;
  delete n;
}

void DeleteChildren(HWND h, TreeState& s, Node* n) {
  while (n->first) DestroyNode(h, s, n->first);
  s.rowsDirty = true;
}

// A null handle or TVI_ROOT empties the tree. Otherwise one branch is deleted, and if the caret
// was in it the selection passes to a neighbour. The heir is chosen before the deletion, while the
// links still exist.
bool DeleteItem(HWND h, TreeState& s, HTREEITEM hi) {
  if (hi == TVI_ROOT || hi == nullptr) {
    Node* caret = s.caret;
    if (caret) {
      // The selection goes away with the items, and the parent hears of it.
      NMTREEVIEWA nm{};
      nm.action = TVC_UNKNOWN;
      FillItem(caret, &nm.itemOld);
      FillItem(nullptr, &nm.itemNew);
      caret->state &= ~UINT(TVIS_SELECTED);
      s.caret = nullptr;
      SendNotify(h, &nm.hdr, UINT(TVN_SELCHANGEDA));
    }
    DeleteChildren(h, s, &s.root);
    s.top = 0;
    s.scrollX = 0;
    Changed(h, s);
    return true;
  }
  Node* n = Get(s, hi);
  if (!n) return false;
  Node* caret = s.caret;
  bool caretGoes = caret && (caret == n || IsAncestor(n, caret));
  Node* parent = n->parent;
  // The next sibling is preferred, then the previous one, then the parent; a lone top-level item
  // leaves no selection. Deleting C from A, B, C therefore selects B.
  Node* next = caretGoes ? (n->next ? n->next : n->prev ? n->prev : (parent != &s.root ? parent : nullptr)) : nullptr;
  if (caretGoes) {
    caret->state &= ~UINT(TVIS_SELECTED);
    s.caret = nullptr;
  }
  DestroyNode(h, s, n);
  // An item that has lost its last child must not stay marked as expanded, or it would look open
  // with nothing under it.
  if (parent != &s.root && !parent->first) parent->state &= ~UINT(TVIS_EXPANDED);
  s.rowsDirty = true;
  if (caretGoes) {
    NMTREEVIEWA nm{};
    nm.action = TVC_UNKNOWN;
    FillItem(nullptr, &nm.itemOld);
    FillItem(next, &nm.itemNew);
    if (next) {
      next->state |= TVIS_SELECTED;
      s.caret = next;
      FillItem(next, &nm.itemNew);
    }
    SendNotify(h, &nm.hdr, UINT(TVN_SELCHANGEDA));
  }
  Changed(h, s);
  return true;
}

// Copies just the fields named in the mask; the rest of the node stays as it was.
void ApplyItem(Node* n, const TVITEMA& it) {
  if (it.mask & TVIF_TEXT) {
    // The callback marker is a special pointer value, not a string, so it is compared before the
    // text is read. Callback items keep an empty stored text.
    n->textCallback = it.pszText == LPSTR_TEXTCALLBACKA;
    n->text = it.pszText && !n->textCallback ? it.pszText : "";
  }
  if (it.mask & TVIF_IMAGE) n->image = it.iImage;
  if (it.mask & TVIF_SELECTEDIMAGE) n->selImage = it.iSelectedImage;
  if (it.mask & TVIF_PARAM) n->param = it.lParam;
  if (it.mask & TVIF_CHILDREN) {
    n->children = it.cChildren;
    n->childrenSet = true;
  }
  if (it.mask & TVIF_STATE) {
    UINT keep = TVIS_SELECTED;  // the selection changes only through TVM_SELECTITEM
    UINT mask = it.stateMask & ~keep;
    // Bits outside the mask survive: state 0x1022 with mask 0xF000 and new state 0x2000 becomes
    // 0x2022.
    n->state = (n->state & ~mask) | (it.state & mask);
  }
}

// Builds the node, picks the sibling to put it after and links it in. Returns null for a null
// structure or an unknown parent, before anything is allocated.
Node* Insert(HWND h, TreeState& s, const TVINSERTSTRUCTA* is) {
  if (!is) return nullptr;
  Node* parent = (is->hParent == TVI_ROOT || !is->hParent) ? &s.root : Get(s, is->hParent);
  if (!parent) return nullptr;
  auto* n = new Node;
  ApplyItem(n, is->item);
  if (!(is->item.mask & TVIF_SELECTEDIMAGE) && (is->item.mask & TVIF_IMAGE)) n->selImage = 0;
  // Check box items without a state of their own start at state image 1, the empty box, since
  // index 0 means no state image.
  if ((Style(h) & TVS_CHECKBOXES) && !s.stateList && !(n->state & TVIS_STATEIMAGEMASK))
    n->state |= INDEXTOSTATEIMAGEMASK(1);
  Node* after = nullptr;
  HTREEITEM where = is->hInsertAfter;
  if (where == TVI_FIRST) {
    after = nullptr;
  } else if (where == TVI_SORT) {
    for (Node* c = parent->first; c; c = c->next) {
      // Stops at the first sibling that compares greater, without regard to case, so an equal text
      // goes after those already there. This gives sorted children only if the siblings were
      // sorted before.
      if (lstrcmpiA(c->text.c_str(), n->text.c_str()) > 0) break;
      after = c;
    }
  } else {
    Node* a = where == TVI_LAST ? nullptr : Get(s, where);
    // A handle that belongs to another parent is treated like TVI_LAST instead of failing the
    // insert.
    if (a && a->parent == parent) after = a;
    else
      for (Node* c = parent->first; c; c = c->next) after = c;  // TVI_LAST and unknown handles
  }
  LinkAfter(parent, after, n);
  s.live.insert(n);
  if (parent == &s.root || Expanded(parent)) s.rowsDirty = true;
  Changed(h, s);
  return n;
}

bool GetItem(HWND h, TreeState& s, TVITEMA* it) {
  if (!it) return false;
  Node* n = Get(s, it->hItem);
  if (!n) return false;
  if (it->mask & TVIF_TEXT) {
    std::string t = TextOf(h, s, n);
    // Copies at most cchTextMax - 1 characters and ends them with a null, so long texts are cut to
    // the caller's buffer.
    if (it->pszText && it->cchTextMax > 0) lstrcpynA(it->pszText, t.c_str(), it->cchTextMax);
  }
  if (it->mask & TVIF_IMAGE) it->iImage = n->image;
  if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selImage;
  if (it->mask & TVIF_PARAM) it->lParam = n->param;
  if (it->mask & TVIF_STATE) it->state = n->state & it->stateMask;
  // If the caller never gave a child count, the answer comes from the real children.
  if (it->mask & TVIF_CHILDREN) it->cChildren = n->childrenSet ? n->children : (n->first ? 1 : 0);
  return true;
}

bool SetItem(HWND h, TreeState& s, const TVITEMA* it) {
  if (!it) return false;
  Node* n = Get(s, it->hItem);
  if (!n) return false;
  bool wasExpanded = Expanded(n);
  ApplyItem(n, *it);
  if (Expanded(n) != wasExpanded) s.rowsDirty = true;
  Changed(h, s);
  return true;
}

// The first group of codes needs no starting item; the second returns null without one. The
// internal root is not handed out: a top-level item reports no parent.
Node* NextItem(TreeState& s, HWND h, UINT code, Node* n) {
  switch (code) {
    case TVGN_ROOT: return s.root.first;
    case TVGN_CARET: return s.caret;
    case TVGN_DROPHILITE: return s.drop;
    case TVGN_FIRSTVISIBLE: return size_t(s.top) < Rows(s).size() ? Rows(s)[size_t(s.top)].node : nullptr;
    // This is the last row of the expanded tree, not the last one on screen.
    case TVGN_LASTVISIBLE: return Rows(s).empty() ? nullptr : Rows(s).back().node;
    case TVGN_NEXTSELECTED: return nullptr;
  }
  if (!n) return nullptr;
  switch (code) {
    case TVGN_NEXT: return n->next;
    case TVGN_PREVIOUS: return n->prev;
    case TVGN_PARENT: return n->parent == &s.root ? nullptr : n->parent;
    case TVGN_CHILD: return n->first;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      int r = RowOf(s, n);
      if (r < 0) return nullptr;
      // Steps through the rows rather than the siblings, so it moves into open branches and back
      // out of them.
      r += code == TVGN_NEXTVISIBLE ? 1 : -1;
      return r >= 0 && size_t(r) < Rows(s).size() ? Rows(s)[size_t(r)].node : nullptr;
    }
  }
  return nullptr;
}

// Finds the row from y and the piece from x. Points outside the client area give no item and a
// combination of flags, such as above and to the left; points below the last row give
// TVHT_NOWHERE.
Node* HitTest(HWND h, TreeState& s, POINT pt, UINT* flags) {
  RECT rc;
  GetClientRect(h, &rc);
  UINT f = 0;
  if (pt.y < 0) f |= TVHT_ABOVE;
  if (pt.y >= rc.bottom) f |= TVHT_BELOW;
  if (pt.x < 0) f |= TVHT_TOLEFT;
  if (pt.x >= rc.right) f |= TVHT_TORIGHT;
  if (f) {
    *flags = f;
    return nullptr;
  }
  int r = s.top + pt.y / ItemHeight(s);
  if (r < 0 || size_t(r) >= Rows(s).size()) {
    *flags = TVHT_NOWHERE;
    return nullptr;
  }
  Row row = Rows(s)[size_t(r)];
  Parts p = PartsOf(h, s, r, row.level, row.node);
  // The pieces are tested from right to left, so one left edge is enough for each. With the icon
  // at 54 to 70, x = 60 is left of the label and falls on the icon. Empty pieces are skipped by
  // comparing their edges.
  if (pt.x >= p.label.right) *flags = TVHT_ONITEMRIGHT;
  else if (pt.x >= p.label.left) *flags = TVHT_ONITEMLABEL;
  else if (pt.x >= p.icon.left && p.icon.right > p.icon.left) *flags = TVHT_ONITEMICON;
  else if (pt.x >= p.state.left && p.state.right > p.state.left) *flags = TVHT_ONITEMSTATEICON;
  else if (pt.x >= p.button.left && (Style(h) & TVS_HASBUTTONS) && (row.level > 0 || RootLines(h)) &&
           HasChildren(h, s, row.node))
    *flags = TVHT_ONITEMBUTTON;
  else *flags = TVHT_ONITEMINDENT;
  return row.node;
}

// The state image index is in bits 12 to 15: 0x2000 gives 2.
int StateIndex(const Node* n) { return int((n->state & TVIS_STATEIMAGEMASK) >> 12); }

// Clicking the state image or pressing space steps through the state images.
void StepState(HWND h, TreeState& s, Node* n) {
  // Index 0 stands for no image, so a list of 4 images cycles 1, 2, 3, 1 and the built-in check
  // boxes go 1, 2, 1.
  int count = s.stateList ? ImageList_GetImageCount(s.stateList) - 1 : 2;
  if (count < 1 || (!s.stateList && !(Style(h) & TVS_CHECKBOXES))) return;
  int i = StateIndex(n) + 1;
  if (i > count) i = 1;
  n->state = (n->state & ~UINT(TVIS_STATEIMAGEMASK)) | INDEXTOSTATEIMAGEMASK(UINT(i));
  Redraw(h);
}

// Compares the stored texts without asking the parent for callback items.
int CALLBACK CompareText(LPARAM a, LPARAM b, LPARAM) {
  return lstrcmpiA(reinterpret_cast<Node*>(a)->text.c_str(), reinterpret_cast<Node*>(b)->text.c_str());
}

// Collects the children, sorts the pointers and relinks the siblings in the new order. The sort is
// stable, so equal items keep their places. A caller's compare function receives the items' lParam
// values, not handles. The rows are not touched here, so callers follow up with Changed.
bool SortChildren(HWND h, TreeState& s, Node* parent, bool recurse, PFNTVCOMPARE fn, LPARAM param) {
  std::vector<Node*> kids;
  for (Node* c = parent->first; c; c = c->next) kids.push_back(c);
  std::stable_sort(kids.begin(), kids.end(), [&](Node* a, Node* b) {
    if (fn) return fn(a->param, b->param, param) < 0;
    return CompareText(LPARAM(a), LPARAM(b), 0) < 0;
  });
  parent->first = nullptr;
  Node* prev = nullptr;
  for (Node* c : kids) {
    c->prev = prev;
    c->next = nullptr;
    if (prev) prev->next = c;
    else parent->first = c;
    prev = c;
  }
  if (recurse)
    for (Node* c : kids) SortChildren(h, s, c, true, fn, param);
  return true;
}

// ---- Label editing ----

HWND BeginEdit(HWND h, TreeState& s, Node* n) {
  if (s.editor.edit) EndEdit(h, s, true);
  if (!n) return nullptr;
  SetFocus(h);
  // The edit is placed over the label, so the item needs a row on screen.
  EnsureVisible(h, s, n);
  std::string text = TextOf(h, s, n);
  NMTVDISPINFOA di{};
  FillItem(n, &di.item);
  di.item.mask |= TVIF_TEXT;
  di.item.pszText = const_cast<char*>(text.c_str());
  s.editNode = n;
  // A nonzero answer forbids editing, and the handler may also have deleted the item.
  if (SendNotify(h, &di.hdr, UINT(TVN_BEGINLABELEDITA)) || !s.live.count(n)) {
    s.editNode = nullptr;
    return nullptr;
  }
  Parts p = PartsOf(h, s, n);
  RECT client;
  GetClientRect(h, &client);
  // The box reaches 20 pixels past the label and is at least 60 wide from the label's left: a
  // label from 38 to 50 gives a right edge of 98. It is then cut at the client edge.
  RECT r{p.label.left - 1, p.label.top, std::max(p.label.right + 20, LONG(p.label.left + 60)), p.label.bottom};
  r.right = std::min(r.right, client.right);
  HWND self = h;
  // Captures the window and not the state, and looks the state up again when called, so nothing
  // happens once the window has none.
  s.editor.end = [self](bool accept) {
    if (TreeState* st = StateOf(self)) EndEdit(self, *st, accept);
  };
  if (!s.editor.Open(h, r, text, FontOf(s))) {
    s.editNode = nullptr;
    return nullptr;
  }
  return s.editor.edit;
}

// Ends the edit, keeping the text if accept is true and the parent agrees. Without an open edit it
// returns at once, so callers may use it freely.
void EndEdit(HWND h, TreeState& s, bool accept) {
  if (!s.editor.edit) return;
  std::string text = s.editor.Text();
  Node* n = s.editNode;
  s.editor.ending = true;
  // Cleared before the parent is told, so a nested call from its handler finds no node and sends
  // no second notification.
  s.editNode = nullptr;
  if (n && s.live.count(n)) {
    NMTVDISPINFOA di{};
    FillItem(n, &di.item);
    di.item.mask |= TVIF_TEXT;
    // A null text tells the parent that the edit was cancelled.
    di.item.pszText = accept ? &text[0] : nullptr;
    di.item.cchTextMax = int(text.size()) + 1;
    LRESULT keep = SendNotify(h, &di.hdr, UINT(TVN_ENDLABELEDITA));
    // The text is stored if the parent answers nonzero. A callback item keeps asking the parent,
    // so for it the parent has to store the new text.
    if (accept && keep && s.live.count(n) && !n->textCallback) n->text = text;
  }
  // Read before the edit is closed, so the focus returns to the tree only if the edit held it and
  // is not taken from another window.
  bool hadFocus = GetFocus() == s.editor.edit;
  s.editor.Close();
  if (hadFocus) SetFocus(h);
  Changed(h, s);
}

// ---- Painting ----

COLORREF Resolve(COLORREF c, COLORREF fallback) { return c == CLR_DEFAULT || c == CLR_NONE ? fallback : c; }

// Sets every second pixel and leaves out the end: 0 to 5 sets 0, 2 and 4.
void DottedH(HDC dc, int x0, int x1, int y, COLORREF c) {
  for (int x = x0; x < x1; x += 2) SetPixel(dc, x, y, c);
}
void DottedV(HDC dc, int x, int y0, int y1, COLORREF c) {
  for (int y = y0; y < y1; y += 2) SetPixel(dc, x, y, c);
}

LRESULT CustomDraw(HWND h, NMTVCUSTOMDRAW* cd, DWORD stage) {
  cd->nmcd.dwDrawStage = stage;
  return SendNotify(h, &cd->nmcd.hdr, UINT(NM_CUSTOMDRAW));
}

// Draws one row: custom draw question, lines, button, state image, icon, label, insert mark. The
// parent can skip the row or change its colours in the first step, so that comes before any
// drawing.
void PaintRow(HWND h, HDC dc, TreeState& s, int r, bool notify, COLORREF fg, COLORREF bg) {
  Row row = Rows(s)[size_t(r)];
  Node* n = row.node;
  Parts p = PartsOf(h, s, r, row.level, n);
  DWORD st = Style(h);
  zwin::LookColors look = zwin::CurrentLook();
  bool showSel = s.focused || (st & TVS_SHOWSELALWAYS);
  // Without focus the caret is shown as selected only under TVS_SHOWSELALWAYS; the drop target is
  // shown regardless.
  bool selected = (n == s.caret && showSel) || n == s.drop;
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = p.row;
  cd.nmcd.dwItemSpec = DWORD_PTR(n);
  cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (n == s.caret && s.focused ? CDIS_FOCUS : 0) |
                       (n == s.hot ? CDIS_HOT : 0) | (n == s.drop ? CDIS_DROPHILITED : 0);
  cd.nmcd.lItemlParam = n->param;
  cd.clrText = fg;
  cd.clrTextBk = bg;
  cd.iLevel = row.level;
  LRESULT answer = CDRF_DODEFAULT;
  if (notify) {
    answer = CustomDraw(h, &cd, CDDS_ITEMPREPAINT);
    if (answer & CDRF_SKIPDEFAULT) return;
  }
  // Read back from the structure, because the parent may clear the selected bit to have its own
  // colours used.
  bool sel = (cd.nmcd.uItemState & CDIS_SELECTED) != 0;
  COLORREF lineColor = Resolve(s.line, look.border);
  int ih = ItemHeight(s);
  int midY = p.row.top + ih / 2;
  // Lines and the button sit in the indent cell before the item.
  bool drawCell = row.level > 0 || RootLines(h);
  if ((st & TVS_HASLINES) && drawCell) {
    int cx = (p.button.left + p.button.right) / 2;
    DottedH(dc, cx, p.button.right, midY, lineColor);
    // The very first item's line starts at its middle: nothing is above it.
    int y0 = (!n->prev && n->parent == &s.root) ? midY : int(p.row.top);
    // The line runs to the bottom of the row if a sibling follows, and stops at the middle for a
    // last child.
    DottedV(dc, cx, y0, n->next ? p.row.bottom : midY + 1, lineColor);
    int x = cx;
    // Goes up one ancestor for each indent to the left and draws a full line where that ancestor
    // has a later sibling, which joins it to that sibling across the rows between.
    for (Node* a = n->parent; a && a != &s.root; a = a->parent) {
      x -= s.indent;
      if (a->next) DottedV(dc, x, p.row.top, p.row.bottom, lineColor);
    }
  }
  if ((st & TVS_HASBUTTONS) && drawCell && HasChildren(h, s, n)) {
    int cx = (p.button.left + p.button.right) / 2;
    RECT b{cx - kButtonSize / 2, midY - kButtonSize / 2, cx - kButtonSize / 2 + kButtonSize, midY - kButtonSize / 2 + kButtonSize};
    zwin::FillSolid(dc, b.left, b.top, b.right, b.bottom, Resolve(s.bk, look.window));
    zwin::DrawFlatBorder(dc, b, false, false);
    zwin::FillSolid(dc, b.left + 2, midY, b.right - 2, midY + 1, look.text);
    // The upright bar turns the minus into a plus for a closed item.
    if (!Expanded(n)) zwin::FillSolid(dc, cx, b.top + 2, cx + 1, b.bottom - 2, look.text);
  }
  int si = StateIndex(n);
  if (si > 0 && p.state.right > p.state.left) {
    if (s.stateList) {
      SIZE is = ImageSize(s.stateList);
      ImageList_Draw(s.stateList, si, dc, p.state.left, (p.row.top + p.row.bottom - is.cy) / 2, ILD_TRANSPARENT);
    } else {
      RECT box{p.state.left + 1, midY - kCheckSize / 2, p.state.left + 1 + kCheckSize, midY - kCheckSize / 2 + kCheckSize};
      zwin::DrawFlatCheckBox(dc, box, si == 2 ? zwin::kLookChecked : si == 3 ? zwin::kLookIndeterminate : zwin::kLookNormal);
    }
  }
  if (s.normal) {
    int img = ImageOf(h, s, n, n == s.caret);
    SIZE is = ImageSize(s.normal);
    // A negative index means no image, though the icon's space stays reserved.
    if (img >= 0)
      ImageList_Draw(s.normal, img, dc, p.icon.left, (p.row.top + p.row.bottom - is.cy) / 2,
                     ILD_TRANSPARENT | (n->state & TVIS_OVERLAYMASK) | ((n->state & TVIS_CUT) ? ILD_BLEND50 : 0));
  }
  RECT label = p.label;
  if (st & TVS_FULLROWSELECT) label.right = p.row.right;
  COLORREF textColor = cd.clrText, back = cd.clrTextBk;
  if (sel) {
    // Without focus the selection turns to the plain face colour, while the drop target keeps the
    // full highlight.
    textColor = s.focused || n == s.drop ? look.selectionText : look.text;
    back = s.focused || n == s.drop ? look.selection : look.face;
  }
  // Paint has already filled the background, so the label is filled only when selected or when the
  // parent changed the colour.
  if (back != CLR_NONE && (sel || back != bg)) zwin::FillSolid(dc, label.left, label.top, label.right, label.bottom, back);
  SetTextColor(dc, textColor);
  SetBkMode(dc, TRANSPARENT);
  std::string t = TextOf(h, s, n);
  RECT tr{p.label.left + kLabelPad, p.label.top, p.label.right, p.label.bottom};
  DrawTextA(dc, t.c_str(), int(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (n == s.caret && s.focused && !s.editor.edit) zwin::DrawFlatFocus(dc, label);
  if (n == s.insertMark) {
    int y = s.insertAfter ? p.row.bottom - 1 : p.row.top;
    zwin::FillSolid(dc, p.label.left, y, p.row.right, y + 1, Resolve(s.insertColor, look.text));
  }
  if (notify && (answer & CDRF_NOTIFYPOSTPAINT)) CustomDraw(h, &cd, CDDS_ITEMPOSTPAINT);
}

void Paint(HWND h, HDC dc, TreeState& s) {
  RECT rc;
  GetClientRect(h, &rc);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  COLORREF bg = Resolve(s.bk, GetSysColor(COLOR_WINDOW));
  COLORREF fg = Resolve(s.text, GetSysColor(COLOR_WINDOWTEXT));
  // The disabled colour overrides a text colour set by message.
  if (!IsWindowEnabled(h)) fg = GetSysColor(COLOR_GRAYTEXT);
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rc;
  LRESULT pre = CustomDraw(h, &cd, CDDS_PREPAINT);
  if (pre & CDRF_SKIPDEFAULT) {
    // The caller's font is put back on this early exit as well.
    SelectObject(dc, oldFont);
    return;
  }
  zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, bg);
  // One more than the whole rows, for the row cut off by the bottom edge.
  int per = VisibleCount(h, s) + 1;
  auto& rows = Rows(s);
  for (int r = s.top; r < int(rows.size()) && r < s.top + per; ++r)
    PaintRow(h, dc, s, r, (pre & CDRF_NOTIFYITEMDRAW) != 0, fg, bg);
  if (pre & CDRF_NOTIFYPOSTPAINT) CustomDraw(h, &cd, CDDS_POSTPAINT);
  SelectObject(dc, oldFont);
}

// Paints icon and label on the window colour, then masks that colour out to make the rest
// transparent. Returns null for an item that has no row or an empty size.
HIMAGELIST CreateDragImage(HWND h, TreeState& s, Node* n) {
  if (!n || RowOf(s, n) < 0) return nullptr;
  Parts p = PartsOf(h, s, n);
  int w = p.label.right - p.icon.left, ht = p.row.bottom - p.row.top;
  if (w <= 0 || ht <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, ht);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  zwin::FillSolid(dc, 0, 0, w, ht, GetSysColor(COLOR_WINDOW));
  int iw = p.icon.right - p.icon.left;
  if (s.normal && n->image >= 0) ImageList_Draw(s.normal, n->image, dc, 0, 0, ILD_TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  std::string t = TextOf(h, s, n);
  RECT tr{iw + kLabelPad, 0, w, ht};
  DrawTextA(dc, t.c_str(), int(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  // The bitmap must be out of the DC before the image list reads it and before it is deleted.
  SelectObject(dc, oldBmp);
  DeleteDC(dc);
  HIMAGELIST il = ImageList_Create(w, ht, ILC_COLOR32 | ILC_MASK, 1, 0);
  // A result of -1 means the image could not be added, so the empty list is destroyed and null is
  // returned.
  if (il && ImageList_AddMasked(il, bmp, GetSysColor(COLOR_WINDOW)) < 0) {
    ImageList_Destroy(il);
    il = nullptr;
  }
  DeleteObject(bmp);
  return il;
}

// ---- Input ----

void KeyDown(HWND h, TreeState& s, WPARAM vk) {
  NMTVKEYDOWN kd{};
  kd.wVKey = WORD(vk);
  SendNotify(h, &kd.hdr, UINT(TVN_KEYDOWN));
  // The parent may destroy the window while handling the key, and the state must not be touched
  // after that.
  if (!IsWindow(h)) return;
  auto& rows = Rows(s);
  if (rows.empty()) return;
  Node* c = s.caret;
  int r = c ? RowOf(s, c) : -1;
  int per = std::max(1, VisibleCount(h, s));
  // Clamps the row, so keys at either end stay on the first or last item. It fetches the rows
  // again instead of using the reference above.
  auto go = [&](int row) {
    row = std::max(0, std::min(row, int(Rows(s).size()) - 1));
    Select(h, s, Rows(s)[size_t(row)].node, TVC_BYKEYBOARD);
  };
  switch (vk) {
    case VK_UP: go(r < 0 ? 0 : r - 1); break;
    case VK_DOWN: go(r + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(int(rows.size()) - 1); break;
    // A page is one row less than what fits, so one row stays in view: with 6 visible, row 10 goes
    // to 5, and page down to 15.
    case VK_PRIOR: go(r - per + 1); break;
    case VK_NEXT: go(r + per - 1); break;
    // Left closes an open item first and moves to the parent on the next press; right opens first
    // and then moves to the first child.
    case VK_LEFT:
      if (!c) break;
      if (Expanded(c)) Expand(h, s, c, TVE_COLLAPSE, true);
      else if (c->parent != &s.root) Select(h, s, c->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!c) break;
      if (!Expanded(c) && HasChildren(h, s, c)) Expand(h, s, c, TVE_EXPAND, true);
      else if (c->first) Select(h, s, c->first, TVC_BYKEYBOARD);
      break;
    case VK_ADD:
      if (c) Expand(h, s, c, TVE_EXPAND, true);
      break;
    case VK_SUBTRACT:
      if (c) Expand(h, s, c, TVE_COLLAPSE, true);
      break;
    case VK_MULTIPLY: {
      if (!c) break;
      // Opens the whole branch with an explicit stack instead of recursion. Popped nodes are
      // checked again, since expanding the earlier ones ran the parent's handlers.
      std::vector<Node*> todo{c};
      while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        if (!s.live.count(n)) continue;
        Expand(h, s, n, TVE_EXPAND, true);
        for (Node* k = n->first; k; k = k->next) todo.push_back(k);
      }
      break;
    }
    case VK_SPACE:
      if (c) StepState(h, s, c);
      break;
    case VK_RETURN: {
      NMHDR nm{};
      SendNotify(h, &nm, UINT(NM_RETURN));
      break;
    }
    case VK_F2:
      if ((Style(h) & TVS_EDITLABELS) && c) BeginEdit(h, s, c);
      break;
  }
}

void TypeAhead(HWND h, TreeState& s, char ch) {
  // Control characters and space do not join the search; space is the key that steps the state
  // image. The unsigned cast keeps characters above 0x7F from counting as negative.
  if (static_cast<unsigned char>(ch) <= 0x20) return;
  ULONGLONG now = GetTickCount64();
  // A pause of more than a second starts a new search string.
  if (now - s.searchTick > 1000) s.search.clear();
  s.searchTick = now;
  s.search += ch;
  auto& rows = Rows(s);
  if (rows.empty()) return;
  int start = s.caret ? RowOf(s, s.caret) : -1;
  // A first letter searches from the row after the caret, so it moves on from a matching item.
  // Longer strings start at the caret itself, so an item that still matches stays selected.
  if (s.search.size() == 1) ++start;
  start = std::max(0, start);
  for (size_t k = 0; k < rows.size(); ++k) {
    // Wraps around the end: with 5 rows and start 3 the order is 3, 4, 0, 1, 2.
    Node* n = rows[(size_t(start) + k) % rows.size()].node;
    std::string t = TextOf(h, s, n);
    if (t.size() >= s.search.size() && lstrcmpiA(t.substr(0, s.search.size()).c_str(), s.search.c_str()) == 0) {
      Select(h, s, n, TVC_BYKEYBOARD);
      return;
    }
  }
}

LRESULT NotifyClick(HWND h, UINT code) {
  NMHDR nm{};
  return SendNotify(h, &nm, code);
}

// Records the press for MouseMove and ButtonUp, then acts on it. An open edit is accepted first,
// before the item under the mouse is looked up.
void ButtonDown(HWND h, TreeState& s, POINT pt, bool right) {
  if (s.editor.edit) EndEdit(h, s, true);
  if (GetFocus() != h) SetFocus(h);
  UINT flags = 0;
  Node* n = HitTest(h, s, pt, &flags);
  s.pressing = true;
  s.dragged = false;
  s.rightPress = right;
  s.pressNode = n;
  s.pressFlags = flags;
  s.down = pt;
  if (!n) return;
  if (!right && flags == TVHT_ONITEMBUTTON) {
    Expand(h, s, n, TVE_TOGGLE, true);
    // A click on the button is complete at the press, so the release sends no click and no drag
    // can start from it.
    s.pressing = false;
    return;
  }
  // Clicks in the indent or right of the label select only with full row selection. The right
  // button does not move the selection.
  bool onItem = (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) ||
                ((Style(h) & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT)));
  if (!right && onItem) Select(h, s, n, TVC_BYMOUSE);
  // Selecting ran the parent's handlers, which may have ended the press by then; capture is taken
  // only if it still stands.
  if (s.pressing) SetCapture(h);
}

// Ignores a release without a matching press of the same button. The item and flags are those from
// the press, not from where the mouse is now.
void ButtonUp(HWND h, TreeState& s, POINT pt, bool right) {
  if (!s.pressing || s.rightPress != right) return;
  s.pressing = false;
  if (GetCapture() == h) ReleaseCapture();
  if (s.dragged) return;
  Node* n = s.pressNode;
  UINT flags = s.pressFlags;
  // Windows lets the parent see the click before the state image changes.
  LRESULT handled = NotifyClick(h, right ? UINT(NM_RCLICK) : UINT(NM_CLICK));
  if (!handled && !right && n && s.live.count(n) && flags == TVHT_ONITEMSTATEICON) StepState(h, s, n);
}

// The tooltip asks us (its tool window) for the text; the parent answers TVN_GETINFOTIP.
LRESULT InfoTipText(HWND h, TreeState& s, NMTTDISPINFOA* di) {
  UINT flags = 0;
  Node* n = HitTest(h, s, s.infoTip.at, &flags);
  di->lpszText = di->szText;
  di->szText[0] = 0;
  if (!n || !(flags & TVHT_ONITEM)) return 0;
  std::string buf(1024, '\0');
  NMTVGETINFOTIPA nm{};
  nm.pszText = &buf[0];
  nm.cchTextMax = int(buf.size());
  nm.hItem = H(n);
  nm.lParam = n->param;
  SendNotify(h, &nm.hdr, UINT(TVN_GETINFOTIPA));
  // The tooltip reads the text through the pointer after this returns, so it is kept in the state
  // and not in the local buffer.
  s.infoTip.text = nm.pszText ? nm.pszText : "";
  if (!s.infoTip.text.empty()) di->lpszText = &s.infoTip.text[0];
  return 0;
}

void MouseMove(HWND h, TreeState& s, POINT pt) {
  if (Style(h) & TVS_INFOTIP) {
    s.infoTip.Ensure(h);
    s.infoTip.at = pt;
    UINT flags;
    Node* n = HitTest(h, s, pt, &flags);
    // The node's address serves as the tip's item identity, with -1 for no item.
    s.infoTip.Moved(n && (flags & TVHT_ONITEM) ? reinterpret_cast<LONG_PTR>(n) : -1);
  }
  if (Style(h) & TVS_TRACKSELECT) {
    UINT flags;
    Node* n = HitTest(h, s, pt, &flags);
    if (!(flags & TVHT_ONITEM)) n = nullptr;
    if (n != s.hot) {
      s.hot = n;
      Redraw(h);
    }
  }
  if (!s.pressing || s.dragged) return;
  // A drag needs more than 4 pixels on either axis, so a slightly shaky click stays a click.
  if (std::abs(pt.x - s.down.x) <= kDragThreshold && std::abs(pt.y - s.down.y) <= kDragThreshold) return;
  // Set before the checks below, so one press starts at most one drag and is not examined again.
  s.dragged = true;
  if (GetCapture() == h) ReleaseCapture();
  Node* n = s.pressNode;
  if (!n || !s.live.count(n) || (Style(h) & TVS_DISABLEDRAGDROP) || !(s.pressFlags & TVHT_ONITEM)) return;
  NMTREEVIEWA nm{};
  FillItem(n, &nm.itemNew);
  // The parent gets the point of the press, not the place where the threshold was crossed.
  nm.ptDrag = s.down;
  SendNotify(h, &nm.hdr, s.rightPress ? UINT(TVN_BEGINRDRAGA) : UINT(TVN_BEGINDRAGA));
}

// Vertical positions count rows and horizontal ones count pixels. Just the lower bound is enforced
// here; UpdateScrollBars cuts off the upper end, which is why SB_BOTTOM can simply ask for the row
// count.
void Scroll(HWND h, TreeState& s, int bar, int code) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(h, bar, &si);
  if (bar == SB_VERT) {
    int per = std::max(1, VisibleCount(h, s)), top = s.top;
    switch (code) {
      case SB_LINEUP: --top; break;
      case SB_LINEDOWN: ++top; break;
      case SB_PAGEUP: top -= per; break;
      case SB_PAGEDOWN: top += per; break;
      case SB_THUMBTRACK:
      // The tracking position comes from the scroll info because the message itself has room for
      // 16 bits only.
      case SB_THUMBPOSITION: top = si.nTrackPos; break;
      case SB_TOP: top = 0; break;
      case SB_BOTTOM: top = int(Rows(s).size()); break;
      default: return;
    }
    s.top = std::max(0, top);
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
    s.scrollX = std::max(0, x);
  }
  UpdateScrollBars(h, s);
  Redraw(h);
}

// --- the message handlers and the map the procedure looks them up in ---------------------

LRESULT OnDestroy(TreeState& s, const zwin::ctl::Message& m) {
  if (s.editor.edit) s.editor.Close();
  s.infoTip.Destroy();
  while (s.root.first) DestroyNode(m.hwnd, s, s.root.first);
  return 0;
}

LRESULT OnCreate(TreeState& s, const zwin::ctl::Message& m) {
  UpdateScrollBars(m.hwnd, s);
  return 0;
}

LRESULT OnNotifyFormat(TreeState&, const zwin::ctl::Message&) {
  return NFR_ANSI;
}

LRESULT OnNotify(TreeState& s, const zwin::ctl::Message& m) {
  auto* nm = reinterpret_cast<NMHDR*>(m.lParam);
  // Answers only this control's own tooltip window.
  if (nm && nm->hwndFrom == s.infoTip.tip && nm->code == UINT(TTN_GETDISPINFOA))
    return InfoTipText(m.hwnd, s, reinterpret_cast<NMTTDISPINFOA*>(nm));
  return 0;
}

LRESULT OnSizeOrStyle(TreeState& s, const zwin::ctl::Message& m) {
  UpdateScrollBars(m.hwnd, s);
  Redraw(m.hwnd);
  return 0;
}

LRESULT OnSetFont(TreeState& s, const zwin::ctl::Message& m) {
  s.font = reinterpret_cast<HFONT>(m.wParam);
  // Row height and label widths follow the font, so the scroll ranges are recomputed even when no
  // repaint was requested.
  UpdateScrollBars(m.hwnd, s);
  if (LOWORD(m.lParam)) Redraw(m.hwnd);
  return 0;
}

LRESULT OnGetDlgCode(TreeState&, const zwin::ctl::Message&) {
  // Besides the arrows the control wants characters, which feed the search as you type.
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT OnFocus(TreeState& s, const zwin::ctl::Message& m) {
  s.focused = m.msg == WM_SETFOCUS;
  NotifyClick(m.hwnd, m.msg == WM_SETFOCUS ? UINT(NM_SETFOCUS) : UINT(NM_KILLFOCUS));
  Redraw(m.hwnd);
  return 0;
}

LRESULT OnEnable(TreeState&, const zwin::ctl::Message& m) {
  Redraw(m.hwnd);
  return 0;
}

LRESULT OnKeyDown(TreeState& s, const zwin::ctl::Message& m) {
  KeyDown(m.hwnd, s, m.wParam);
  return 0;
}

LRESULT OnChar(TreeState& s, const zwin::ctl::Message& m) {
  TypeAhead(m.hwnd, s, char(m.wParam));
  return 0;
}

LRESULT OnButtonDown(TreeState& s, const zwin::ctl::Message& m) {
  ButtonDown(m.hwnd, s, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}, m.msg == WM_RBUTTONDOWN);
  return 0;
}

LRESULT OnButtonUp(TreeState& s, const zwin::ctl::Message& m) {
  ButtonUp(m.hwnd, s, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}, m.msg == WM_RBUTTONUP);
  return 0;
}

LRESULT OnMouseMove(TreeState& s, const zwin::ctl::Message& m) {
  MouseMove(m.hwnd, s, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
  return 0;
}

LRESULT OnCaptureChanged(TreeState& s, const zwin::ctl::Message& m) {
  // A press ends when another window takes the capture or it is released to nobody.
  if (reinterpret_cast<HWND>(m.lParam) != m.hwnd) s.pressing = false;
  return 0;
}

// The second press of a quick pair arrives here and not in OnButtonDown, so state images and
// buttons act here too and no click is lost. A nonzero answer from the parent suppresses this.
LRESULT OnLButtonDblClk(TreeState& s, const zwin::ctl::Message& m) {
  POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  UINT flags = 0;
  Node* n = HitTest(m.hwnd, s, pt, &flags);
  if (NotifyClick(m.hwnd, UINT(NM_DBLCLK))) return 0;
  if (n && s.live.count(n)) {
    if (flags == TVHT_ONITEMSTATEICON) StepState(m.hwnd, s, n);
    else if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) Expand(m.hwnd, s, n, TVE_TOGGLE, true);
    else if (flags == TVHT_ONITEMBUTTON) Expand(m.hwnd, s, n, TVE_TOGGLE, true);
  }
  return 0;
}

LRESULT OnRButtonDblClk(TreeState&, const zwin::ctl::Message& m) {
  NotifyClick(m.hwnd, UINT(NM_RDBLCLK));
  return 0;
}

LRESULT OnMouseWheel(TreeState& s, const zwin::ctl::Message& m) {
  // One wheel notch of 120 moves three rows: away from the user from top 10 to 7, toward the user
  // to 13.
  s.top = std::max(0, s.top - GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA * 3);
  UpdateScrollBars(m.hwnd, s);
  Redraw(m.hwnd);
  return 0;
}

LRESULT OnVScroll(TreeState& s, const zwin::ctl::Message& m) {
  Scroll(m.hwnd, s, SB_VERT, LOWORD(m.wParam));
  return 0;
}

LRESULT OnHScroll(TreeState& s, const zwin::ctl::Message& m) {
  Scroll(m.hwnd, s, SB_HORZ, LOWORD(m.wParam));
  return 0;
}

LRESULT OnInsertItemA(TreeState& s, const zwin::ctl::Message& m) {
  return reinterpret_cast<LRESULT>(Insert(m.hwnd, s, reinterpret_cast<TVINSERTSTRUCTA*>(m.lParam)));
}

LRESULT OnDeleteItem(TreeState& s, const zwin::ctl::Message& m) {
  return DeleteItem(m.hwnd, s, reinterpret_cast<HTREEITEM>(m.lParam));
}

LRESULT OnExpand(TreeState& s, const zwin::ctl::Message& m) {
  Node* n = Get(s, reinterpret_cast<HTREEITEM>(m.lParam));
  return n ? Expand(m.hwnd, s, n, UINT(m.wParam), false) : FALSE;
}

LRESULT OnGetItemRect(TreeState& s, const zwin::ctl::Message& m) {
  auto* r = reinterpret_cast<RECT*>(m.lParam);
  if (!r) return FALSE;
  HTREEITEM item = nullptr;
  // The caller passes the item handle in the first bytes of the rectangle, so it is copied out
  // before the result overwrites it.
  std::memcpy(&item, r, sizeof item);
  Node* n = Get(s, item);
  if (!n || RowOf(s, n) < 0) return FALSE;
  Parts p = PartsOf(m.hwnd, s, n);
  *r = m.wParam ? p.label : p.row;
  return TRUE;
}

LRESULT OnGetCount(TreeState& s, const zwin::ctl::Message&) {
  return LRESULT(s.live.size());
}

LRESULT OnGetIndent(TreeState& s, const zwin::ctl::Message&) {
  return s.indent;
}

LRESULT OnSetIndent(TreeState& s, const zwin::ctl::Message& m) {
  // The lower limit of 13 leaves the 9 pixel button a margin inside its cell.
  s.indent = std::max(int(m.wParam), kButtonSize + 4);
  Changed(m.hwnd, s);
  return 0;
}

LRESULT OnGetImageList(TreeState& s, const zwin::ctl::Message& m) {
  HIMAGELIST list = m.wParam == TVSIL_NORMAL ? s.normal : m.wParam == TVSIL_STATE ? s.stateList : nullptr;
  return reinterpret_cast<LRESULT>(list);
}

LRESULT OnSetImageList(TreeState& s, const zwin::ctl::Message& m) {
  HIMAGELIST* slot = m.wParam == TVSIL_NORMAL ? &s.normal : m.wParam == TVSIL_STATE ? &s.stateList : nullptr;
  if (!slot) return 0;
  HIMAGELIST old = *slot;
  *slot = reinterpret_cast<HIMAGELIST>(m.lParam);
  // Image sizes affect both row height and label position, so the layout is refreshed. The old
  // list goes back to the caller and is not destroyed here.
  Changed(m.hwnd, s);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT OnGetNextItem(TreeState& s, const zwin::ctl::Message& m) {
  Node* n = Get(s, reinterpret_cast<HTREEITEM>(m.lParam));
  // A handle that is not live fails, except for the codes that do not use the item.
  if (m.lParam && !n && m.wParam != TVGN_ROOT && m.wParam != TVGN_CARET && m.wParam != TVGN_DROPHILITE &&
      m.wParam != TVGN_FIRSTVISIBLE && m.wParam != TVGN_LASTVISIBLE)
    return 0;
  return reinterpret_cast<LRESULT>(NextItem(s, m.hwnd, UINT(m.wParam), n));
}

LRESULT OnSelectItem(TreeState& s, const zwin::ctl::Message& m) {
  Node* n = Get(s, reinterpret_cast<HTREEITEM>(m.lParam));
  // A zero handle is valid and clears the selection or the drop target; a nonzero one must be
  // live.
  if (m.lParam && !n) return FALSE;
  switch (m.wParam & ~TVSI_NOSINGLEEXPAND) {
    case TVGN_CARET: return Select(m.hwnd, s, n, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
      // The state bit and s.drop change together, so one item at a time carries the drop
      // highlight.
      if (s.drop) s.drop->state &= ~UINT(TVIS_DROPHILITED);
      s.drop = n;
      if (n) n->state |= TVIS_DROPHILITED;
      Redraw(m.hwnd);
      return TRUE;
    case TVGN_FIRSTVISIBLE: {
      if (!n) return FALSE;
      // Opens the ancestors first so that the item has a row, then makes that row the top.
      // UpdateScrollBars may pull it back near the end of the list to keep the page full.
      EnsureVisible(m.hwnd, s, n);
      s.top = RowOf(s, n);
      UpdateScrollBars(m.hwnd, s);
      Redraw(m.hwnd);
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT OnGetItemA(TreeState& s, const zwin::ctl::Message& m) {
  return GetItem(m.hwnd, s, reinterpret_cast<TVITEMA*>(m.lParam));
}

LRESULT OnSetItemA(TreeState& s, const zwin::ctl::Message& m) {
  return SetItem(m.hwnd, s, reinterpret_cast<TVITEMA*>(m.lParam));
}

LRESULT OnEditLabelA(TreeState& s, const zwin::ctl::Message& m) {
  return reinterpret_cast<LRESULT>(BeginEdit(m.hwnd, s, Get(s, reinterpret_cast<HTREEITEM>(m.lParam))));
}

LRESULT OnGetEditControl(TreeState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.editor.edit);
}

LRESULT OnEndEditLabelNow(TreeState& s, const zwin::ctl::Message& m) {
  if (!s.editor.edit) return FALSE;
  // Zero in wParam saves the text, nonzero cancels the edit.
  EndEdit(m.hwnd, s, m.wParam == 0);
  return TRUE;
}

LRESULT OnGetVisibleCount(TreeState& s, const zwin::ctl::Message& m) {
  return VisibleCount(m.hwnd, s);
}

LRESULT OnHitTest(TreeState& s, const zwin::ctl::Message& m) {
  auto* ht = reinterpret_cast<TVHITTESTINFO*>(m.lParam);
  if (!ht) return 0;
  ht->hItem = H(HitTest(m.hwnd, s, ht->pt, &ht->flags));
  return reinterpret_cast<LRESULT>(ht->hItem);
}

LRESULT OnCreateDragImage(TreeState& s, const zwin::ctl::Message& m) {
  return reinterpret_cast<LRESULT>(CreateDragImage(m.hwnd, s, Get(s, reinterpret_cast<HTREEITEM>(m.lParam))));
}

LRESULT OnSortChildren(TreeState& s, const zwin::ctl::Message& m) {
  auto item = reinterpret_cast<HTREEITEM>(m.lParam);
  // A null handle or TVI_ROOT sorts the top level. A handle that is not live gives null and fails.
  Node* n = item && item != TVI_ROOT ? Get(s, item) : &s.root;
  if (!n) return FALSE;
  SortChildren(m.hwnd, s, n, m.wParam != 0, nullptr, 0);
  Changed(m.hwnd, s);
  return TRUE;
}

LRESULT OnSortChildrenCb(TreeState& s, const zwin::ctl::Message& m) {
  auto* cb = reinterpret_cast<TVSORTCB*>(m.lParam);
  if (!cb || !cb->lpfnCompare) return FALSE;
  Node* n = cb->hParent && cb->hParent != TVI_ROOT ? Get(s, cb->hParent) : &s.root;
  if (!n) return FALSE;
  // Sorts one level only; the caller's function gets cb->lParam as its third argument.
  SortChildren(m.hwnd, s, n, false, cb->lpfnCompare, cb->lParam);
  Changed(m.hwnd, s);
  return TRUE;
}

LRESULT OnEnsureVisible(TreeState& s, const zwin::ctl::Message& m) {
  Node* n = Get(s, reinterpret_cast<HTREEITEM>(m.lParam));
  if (!n) return FALSE;
  EnsureVisible(m.hwnd, s, n);
  return TRUE;
}

LRESULT OnSetInsertMark(TreeState& s, const zwin::ctl::Message& m) {
  Node* n = Get(s, reinterpret_cast<HTREEITEM>(m.lParam));
  if (m.lParam && !n) return FALSE;
  s.insertMark = n;
  s.insertAfter = m.wParam != 0;
  Redraw(m.hwnd);
  return TRUE;
}

LRESULT OnSetInsertMarkColor(TreeState& s, const zwin::ctl::Message& m) {
  COLORREF old = s.insertColor;
  s.insertColor = COLORREF(m.lParam);
  Redraw(m.hwnd);
  return LRESULT(old);
}

LRESULT OnGetInsertMarkColor(TreeState& s, const zwin::ctl::Message&) {
  return LRESULT(s.insertColor);
}

LRESULT OnSetItemHeight(TreeState& s, const zwin::ctl::Message& m) {
  int old = ItemHeight(s);
  int hgt = int(short(LOWORD(m.wParam)));
  // -1 returns to the automatic height, and zero or other negative values change nothing. Without
  // TVS_NONEVENHEIGHT odd heights are rounded up to even: 17 becomes 18, and 18 stays.
  if (hgt == -1) s.itemHeight = 0;
  else if (hgt > 0) s.itemHeight = (Style(m.hwnd) & TVS_NONEVENHEIGHT) ? hgt : (hgt + 1) & ~1;
  Changed(m.hwnd, s);
  return old;
}

LRESULT OnGetItemHeight(TreeState& s, const zwin::ctl::Message&) {
  return ItemHeight(s);
}

LRESULT OnSetColor(TreeState& s, const zwin::ctl::Message& m) {
  // Three messages share this handler, and the message picks the colour to set.
  COLORREF* slot = m.msg == TVM_SETBKCOLOR ? &s.bk : m.msg == TVM_SETTEXTCOLOR ? &s.text : &s.line;
  COLORREF old = *slot;
  *slot = COLORREF(m.lParam) == CLR_NONE ? CLR_DEFAULT : COLORREF(m.lParam);
  Redraw(m.hwnd);
  return old == CLR_DEFAULT ? LRESULT(-1) : LRESULT(old);
}

LRESULT OnGetBkColor(TreeState& s, const zwin::ctl::Message&) {
  return s.bk == CLR_DEFAULT ? LRESULT(-1) : LRESULT(s.bk);
}

LRESULT OnGetTextColor(TreeState& s, const zwin::ctl::Message&) {
  return s.text == CLR_DEFAULT ? LRESULT(-1) : LRESULT(s.text);
}

LRESULT OnGetLineColor(TreeState& s, const zwin::ctl::Message&) {
  return LRESULT(s.line);
}

LRESULT OnGetItemState(TreeState& s, const zwin::ctl::Message& m) {
  Node* n = Get(s, reinterpret_cast<HTREEITEM>(m.wParam));
  return n ? LRESULT(n->state & UINT(m.lParam)) : 0;
}

LRESULT OnGetISearchStringA(TreeState& s, const zwin::ctl::Message& m) {
  // A null buffer asks just for the length, which does not count the final null. A given buffer
  // must have room for one more character than that.
  if (m.lParam) lstrcpyA(reinterpret_cast<LPSTR>(m.lParam), s.search.c_str());
  return LRESULT(s.search.size());
}

LRESULT OnGetToolTips(TreeState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.infoTip.tip);
}

LRESULT OnSetToolTips(TreeState& s, const zwin::ctl::Message& m) {
  return reinterpret_cast<LRESULT>(s.infoTip.Replace(reinterpret_cast<HWND>(m.wParam)));
}

LRESULT OnScrollTime(TreeState&, const zwin::ctl::Message&) {
  return 0;
}

// Connects messages to handlers. Some handlers serve several messages and tell them apart by
// m.msg, so a row can be added here without a new function.
const zwin::ctl::MessageRow<TreeState> kTreeMap[] = {
    {WM_DESTROY, OnDestroy},
    {WM_CREATE, OnCreate},
    {WM_NOTIFYFORMAT, OnNotifyFormat},
    {WM_NOTIFY, OnNotify},
    {WM_SIZE, OnSizeOrStyle},
    {WM_STYLECHANGED, OnSizeOrStyle},
    {WM_SETFONT, OnSetFont},
    {WM_GETFONT, zwin::ctl::FontOf<TreeState>},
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
    {WM_LBUTTONDBLCLK, OnLButtonDblClk},
    {WM_RBUTTONDBLCLK, OnRButtonDblClk},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_VSCROLL, OnVScroll},
    {WM_HSCROLL, OnHScroll},
    {TVM_INSERTITEMA, OnInsertItemA},
    {TVM_DELETEITEM, OnDeleteItem},
    {TVM_EXPAND, OnExpand},
    {TVM_GETITEMRECT, OnGetItemRect},
    {TVM_GETCOUNT, OnGetCount},
    {TVM_GETINDENT, OnGetIndent},
    {TVM_SETINDENT, OnSetIndent},
    {TVM_GETIMAGELIST, OnGetImageList},
    {TVM_SETIMAGELIST, OnSetImageList},
    {TVM_GETNEXTITEM, OnGetNextItem},
    {TVM_SELECTITEM, OnSelectItem},
    {TVM_GETITEMA, OnGetItemA},
    {TVM_SETITEMA, OnSetItemA},
    {TVM_EDITLABELA, OnEditLabelA},
    {TVM_GETEDITCONTROL, OnGetEditControl},
    {TVM_ENDEDITLABELNOW, OnEndEditLabelNow},
    {TVM_GETVISIBLECOUNT, OnGetVisibleCount},
    {TVM_HITTEST, OnHitTest},
    {TVM_CREATEDRAGIMAGE, OnCreateDragImage},
    {TVM_SORTCHILDREN, OnSortChildren},
    {TVM_SORTCHILDRENCB, OnSortChildrenCb},
    {TVM_ENSUREVISIBLE, OnEnsureVisible},
    {TVM_SETINSERTMARK, OnSetInsertMark},
    {TVM_SETINSERTMARKCOLOR, OnSetInsertMarkColor},
    {TVM_GETINSERTMARKCOLOR, OnGetInsertMarkColor},
    {TVM_SETITEMHEIGHT, OnSetItemHeight},
    {TVM_GETITEMHEIGHT, OnGetItemHeight},
    {TVM_SETBKCOLOR, OnSetColor},
    {TVM_SETTEXTCOLOR, OnSetColor},
    {TVM_SETLINECOLOR, OnSetColor},
    {TVM_GETBKCOLOR, OnGetBkColor},
    {TVM_GETTEXTCOLOR, OnGetTextColor},
    {TVM_GETLINECOLOR, OnGetLineColor},
    {TVM_GETITEMSTATE, OnGetItemState},
    {TVM_GETISEARCHSTRINGA, OnGetISearchStringA},
    {TVM_GETTOOLTIPS, OnGetToolTips},
    {TVM_SETTOOLTIPS, OnSetToolTips},
    {TVM_SETSCROLLTIME, OnScrollTime},
    {TVM_GETSCROLLTIME, OnScrollTime},
};

LRESULT CALLBACK TreeViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TreeState* s = StateOf(h);
  // The set holds raw pointers, so dropping it would not free the nodes. OnDestroy has normally
  // emptied it by now; whatever is left is freed here, ahead of the lifetime helper.
  if (msg == WM_NCDESTROY && s)
    for (Node* n : s->live) delete n;
  if (zwin::ctl::ControlLifetime<TreeState>(h, msg)) return DefWindowProcA(h, msg, wParam, lParam);
  if (!s) return DefWindowProcA(h, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(h, msg, wParam, &painted, [&](HDC dc) { Paint(h, dc, *s); })) return painted;
  return zwin::ctl::DispatchMessageMap(kTreeMap, *s, {h, msg, wParam, lParam});
}

}  // namespace

namespace zwin {

void RegisterTreeViewClass() {
  // Windows sends double-click messages only to classes with CS_DBLCLKS, and the double-click
  // handlers depend on them.
  zwin::ctl::RegisterControlClass(WC_TREEVIEWA, TreeViewProc, CS_DBLCLKS);
}

}  // namespace zwin
