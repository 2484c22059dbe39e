// The header control (SysHeader32). Items are kept by index; the display order is a separate
// permutation (iOrder), as on Windows. Changes go through HDN_ITEMCHANGING/ITEMCHANGED, and
// the A or W notification forms follow the parent's WM_NOTIFYFORMAT answer.
#include <algorithm>
#include <string>
#include <vector>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

// A divider at x = 100 is grabbed from 96 to 104 inclusive. HitTest applies this before it looks
// at items, so the edge strips of a column resize it rather than press it.
const int kDividerSlop = 4;  // pixels either side of a divider that grab it
// The pointer must move more than this many pixels sideways before a press can become a drag. At 4
// pixels it still counts as a click, at 5 the parent is asked.
const int kDragThreshold = 4;

struct HeaderItem {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  // Only borrowed for drawing: nothing here deletes the bitmap, so its creator must keep it alive
  // while the item refers to it.
  HBITMAP bitmap = nullptr;
  int image = -1;
  UINT state = 0;
};

// One mouse gesture at a time. A button press starts Track on a divider or Press on an item, and
// Press can turn into Drag. Releasing the button or losing the capture leads back to None.
enum class Mode { None, Press, Track, Drag };

// Holds what one header window keeps between messages. The message handler changes it, the drawing
// code reads it, and the fields from mode to pressedInside carry a mouse gesture from button down
// to button up.
struct HeaderState {
  std::vector<HeaderItem> items;
  // Holds each index from 0 to items.size() - 1 exactly once. Insert, delete and reorder must keep
  // it so, because the lookups here erase what std::find returns without checking for the end.
  std::vector<int> order;  // display position -> item index
  // Null means the stock GUI font, which FontOf puts in when drawing or measuring. WM_GETFONT
  // still reports the null.
  HFONT font = nullptr;
  HIMAGELIST images = nullptr;
  int bitmapMargin = 6;
  bool unicode = false;  // the parent asked for W notifications
  Mode mode = Mode::None;
  // Meaningful only while mode is not None. It keeps its last value after a gesture ends, so test
  // mode first.
  int active = -1;       // the item pressed, tracked or dragged
  POINT down{0, 0};
  // Taken once when tracking starts. The new width is the pointer's x minus this, and a column's
  // own width does not move its left edge.
  int trackLeft = 0;     // left edge of the tracked item
  bool pressedInside = false;
  int hotDivider = -1;
};

HeaderState* StateOf(HWND hwnd) { return reinterpret_cast<HeaderState*>(GetWindowLongPtrA(hwnd, 0)); }
DWORD Style(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
HFONT FontOf(const HeaderState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Left edges are not stored; they are summed in display order on each call. With widths 100, 50
// and 80 for items 0, 1 and 2 and order {2, 0, 1}, item 0 spans 80 to 180. An index not in the
// order gives an empty rectangle.
RECT ItemRect(HWND hwnd, const HeaderState& s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int x = 0;
  for (int i : s.order) {
    if (i == index) return RECT{x, 0, x + s.items[size_t(i)].width, client.bottom};
    x += s.items[size_t(i)].width;
  }
  return RECT{0, 0, 0, 0};
}

// Fills an HDITEMW from an HDITEMA for parents that want the W forms; the text lives in `text`.
HDITEMW Widen(const HDITEMA& a, std::wstring* text) {
  // The result points into the caller's `text`, so that string must outlive it and stay unchanged
  // while the structure is in use.
  HDITEMW w{};
  w.mask = a.mask;
  w.cxy = a.cxy;
  w.hbm = a.hbm;
  w.fmt = a.fmt;
  w.lParam = a.lParam;
  w.iImage = a.iImage;
  w.iOrder = a.iOrder;
  w.type = a.type;
  w.pvFilter = a.pvFilter;
  w.state = a.state;
  if (a.pszText) {
    // A length of -1 makes the count include the terminator, so "Name" gives 5.
    int n = MultiByteToWideChar(CP_ACP, 0, a.pszText, -1, nullptr, 0);
    // At least one character is kept even if the conversion reports 0, so taking the address of
    // the first element stays valid.
    text->assign(size_t(std::max(n, 1)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, a.pszText, -1, &(*text)[0], n);
    w.pszText = &(*text)[0];
    w.cchTextMax = n;
  }
  return w;
}

// Sends an HDN_ code (given in its A form) about an item; returns the parent's answer.
LRESULT Notify(HWND hwnd, HeaderState& s, UINT codeA, int item, int button, HDITEMA* pitem) {
  HWND parent = GetParent(hwnd);
  // Zero is also the answer that lets a change, track or drag go ahead, so a header without a
  // parent behaves as if everything were allowed.
  if (!parent) return 0;
  UINT_PTR id = UINT_PTR(GetDlgCtrlID(hwnd));
  // The W codes sit 20 below their A forms; the drag codes have one form.
  bool hasW = codeA != UINT(HDN_BEGINDRAG) && codeA != UINT(HDN_ENDDRAG);
  if (s.unicode && hasW) {
    // The widened text and item live on this stack frame. That is long enough because SendMessage
    // returns only after the parent has handled the notification.
    std::wstring text;
    HDITEMW w{};
    if (pitem) w = Widen(*pitem, &text);
    NMHEADERW nm{{hwnd, id, codeA - 20}, item, button, pitem ? &w : nullptr};
    return SendMessageA(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
  }
  NMHEADERA nm{{hwnd, id, codeA}, item, button, pitem};
  return SendMessageA(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Applies an HDITEM to an item after the parent allowed it.
bool ChangeItem(HWND hwnd, HeaderState& s, int index, const HDITEMA& in, bool notify) {
  HDITEMA copy = in;
  if (notify && Notify(hwnd, s, UINT(HDN_ITEMCHANGINGA), index, 0, &copy)) return false;
  HeaderItem& it = s.items[size_t(index)];
  // Negative widths become 0, which hides the column. ItemRect and DrawItem rely on widths that
  // never run backwards.
  if (in.mask & HDI_WIDTH) it.width = std::max(0, in.cxy);
  // A null pointer leaves the old text in place. To clear the text, a caller passes an empty
  // string.
  if ((in.mask & HDI_TEXT) && in.pszText) it.text = in.pszText;
  if (in.mask & HDI_FORMAT) it.fmt = in.fmt;
  if (in.mask & HDI_LPARAM) it.param = in.lParam;
  if (in.mask & HDI_BITMAP) it.bitmap = in.hbm;
  if (in.mask & HDI_IMAGE) it.image = in.iImage;
  if (in.mask & HDI_STATE) it.state = in.state;
  if (in.mask & HDI_ORDER) {
    // The limit is size - 1 because the item is taken out before it goes back in. Moving item 0 to
    // position 2 in {0, 1, 2, 3} gives {1, 2, 3} and then {1, 2, 0, 3}, so iOrder is the final
    // position.
    int to = std::max(0, std::min(int(s.order.size()) - 1, in.iOrder));
    s.order.erase(std::find(s.order.begin(), s.order.end(), index));
    s.order.insert(s.order.begin() + to, index);
  }
  Redraw(hwnd);
  if (notify) Notify(hwnd, s, UINT(HDN_ITEMCHANGEDA), index, 0, &copy);
  return true;
}

// What is under a point: the item, its divider (the right edge), or nothing.
int HitTest(HWND hwnd, const HeaderState& s, POINT pt, UINT* flags) {
  RECT client;
  GetClientRect(hwnd, &client);
  UINT f = 0;
  if (pt.y < client.top) f |= HHT_ABOVE;
  if (pt.y >= client.bottom) f |= HHT_BELOW;
  if (pt.x < client.left) f |= HHT_TOLEFT;
  if (pt.x >= client.right) f |= HHT_TORIGHT;
  if (f) {
    *flags = f;
    return -1;
  }
  // Dividers win over items, the rightmost that matches (so a zero-width column can be widened).
  int x = 0, divider = -1;
  for (int i : s.order) {
    x += s.items[size_t(i)].width;
    // Columns of width 100 and 0 both have their divider at x = 100. The later one overwrites the
    // earlier match, so the hidden column gets the grab and reports HHT_ONDIVOPEN. HDS_NOSIZING
    // turns dividers off for the whole header, HDF_FIXEDWIDTH for one item.
    if (!(Style(hwnd) & HDS_NOSIZING) && std::abs(pt.x - x) <= kDividerSlop &&
        !(s.items[size_t(i)].fmt & HDF_FIXEDWIDTH))
      divider = i;
  }
  if (divider >= 0) {
    *flags = s.items[size_t(divider)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
    return divider;
  }
  for (int i : s.order) {
    RECT r = ItemRect(hwnd, s, i);
    // The right edge is excluded, so neighbours never share a pixel and a zero-width item can
    // never match here.
    if (pt.x >= r.left && pt.x < r.right) {
      *flags = HHT_ONHEADER;
      return i;
    }
  }
  *flags = HHT_NOWHERE;
  return -1;
}

// Each part drawn shrinks `content` from its own side: first the sort arrow, then the list image,
// then the bitmap. The text gets what is left, so the order of these blocks decides the layout.
void DrawItem(HWND hwnd, HDC dc, HeaderState& s, int index, const zwin::LookColors& look) {
  const HeaderItem& it = s.items[size_t(index)];
  RECT r = ItemRect(hwnd, s, index);
  if (r.right <= r.left) return;
  // The pressed look follows the pointer: it goes away when the pointer leaves the item during a
  // press and comes back when it returns.
  bool pressed = s.mode == Mode::Press && s.active == index && s.pressedInside;
  // The parent draws the whole cell, background and divider line included, and gets the item's
  // lParam as itemData.
  if (it.fmt & HDF_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_HEADER;
    dis.CtlID = UINT(GetDlgCtrlID(hwnd));
    dis.itemID = UINT(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = pressed ? ODS_SELECTED : 0;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = ULONG_PTR(it.param);
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  zwin::FillSolid(dc, r.left, r.top, r.right, r.bottom, pressed ? look.pressed : look.face);
  zwin::FillSolid(dc, r.right - 1, r.top + 3, r.right, r.bottom - 3, look.border);
  RECT content{r.left + 6, r.top, r.right - 6, r.bottom};
  bool sorted = it.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  if (sorted) {
    // The sort arrow sits at the right end.
    RECT a{content.right - 8, (r.top + r.bottom) / 2 - 4, content.right, (r.top + r.bottom) / 2 + 4};
    zwin::DrawFlatArrow(dc, a, (it.fmt & HDF_SORTUP) ? zwin::LookArrow::Up : zwin::LookArrow::Down, false);
    // Covers the 8 pixels of the arrow plus a gap of 4 before the next part.
    content.right -= 12;
  }
  int icx = 0, icy = 0;
  if ((it.fmt & HDF_IMAGE) && it.image >= 0 && s.images && ImageList_GetIconSize(s.images, &icx, &icy)) {
    int y = (r.top + r.bottom - icy) / 2;
    if (it.fmt & HDF_BITMAP_ON_RIGHT) {
      ImageList_Draw(s.images, it.image, dc, content.right - icx, y, ILD_TRANSPARENT);
      content.right -= icx + s.bitmapMargin;
    } else {
      ImageList_Draw(s.images, it.image, dc, content.left, y, ILD_TRANSPARENT);
      content.left += icx + s.bitmapMargin;
    }
  }
  if ((it.fmt & HDF_BITMAP) && it.bitmap) {
    BITMAP bm{};
    if (GetObjectA(it.bitmap, sizeof bm, &bm)) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, it.bitmap);
      int y = (r.top + r.bottom - bm.bmHeight) / 2;
      int x = (it.fmt & HDF_BITMAP_ON_RIGHT) ? content.right - bm.bmWidth : content.left;
      BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
      // The bitmap must be deselected before the memory DC goes, since a bitmap can be selected
      // into only one DC at a time and its owner may need it elsewhere.
      SelectObject(mem, old);
      DeleteDC(mem);
      if (it.fmt & HDF_BITMAP_ON_RIGHT)
        content.right -= bm.bmWidth + s.bitmapMargin;
      else
        content.left += bm.bmWidth + s.bitmapMargin;
    }
  }
  if (!it.text.empty()) {
    UINT just = (it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : (it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(hwnd) ? look.text : look.disabledText);
    HGDIOBJ old = SelectObject(dc, FontOf(s));
    // Text moves by one pixel while pressed. The arrow and images are already drawn by now and
    // stay where they are.
    if (pressed) OffsetRect(&content, 1, 1);
    DrawTextA(dc, it.text.c_str(), int(it.text.size()), &content,
              just | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
  }
}

void Paint(HWND hwnd, HDC dc, HeaderState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  zwin::LookColors look = zwin::CurrentLook();
  // Fills the whole client area first, so the part to the right of the last column is painted too.
  zwin::FillSolid(dc, client.left, client.top, client.right, client.bottom, look.face);
  zwin::FillSolid(dc, client.left, client.bottom - 1, client.right, client.bottom, look.border);
  for (int i : s.order) DrawItem(hwnd, dc, s, i, look);
}

// Text height of the current font plus 8 pixels: a font 16 pixels high gives a 24 pixel header.
// The old font goes back into the DC before it is released.
int HeaderHeight(HWND hwnd, const HeaderState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight + 8;
}

// Copies an item out as HDITEM asks.
BOOL GetItem(const HeaderState& s, int index, HDITEMA* out) {
  if (!out || index < 0 || index >= int(s.items.size())) return FALSE;
  const HeaderItem& it = s.items[size_t(index)];
  if (out->mask & HDI_WIDTH) out->cxy = it.width;
  if ((out->mask & HDI_TEXT) && out->cchTextMax > 0)
    zwin::ctl::CopyText(it.text, out->pszText, size_t(out->cchTextMax));
  if (out->mask & HDI_FORMAT) out->fmt = it.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = it.param;
  if (out->mask & HDI_BITMAP) out->hbm = it.bitmap;
  if (out->mask & HDI_IMAGE) out->iImage = it.image;
  if (out->mask & HDI_STATE) out->state = it.state;
  if (out->mask & HDI_ORDER)
    out->iOrder = int(std::find(s.order.begin(), s.order.end(), index) - s.order.begin());
  return TRUE;
}

// The display position a point at x would drop a dragged item at.
int DropOrder(HWND hwnd, const HeaderState& s, int x) {
  int pos = 0, left = 0;
  for (int i : s.order) {
    int w = s.items[size_t(i)].width;
    if (x < left + w / 2) return pos;
    left += w;
    ++pos;
  }
  return int(s.order.size()) - 1;
}

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HeaderState* s = StateOf(hwnd);
  if (zwin::ctl::ControlLifetime<HeaderState>(hwnd, msg)) return DefWindowProcA(hwnd, msg, wParam, lParam);
  // Messages that arrive while the window has no state yet get default handling. Everything below
  // may use s without a null check.
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  switch (msg) {
    case WM_CREATE:
    case WM_NOTIFYFORMAT:
      // The parent is asked on creation and again on NF_REQUERY, and the answer is kept for
      // Notify. Any other WM_NOTIFYFORMAT only reports the stored choice.
      if (msg == WM_CREATE || lParam == NF_REQUERY) {
        HWND parent = GetParent(hwnd);
        s->unicode = parent && SendMessageA(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd), NF_QUERY) == NFR_UNICODE;
      }
      return msg == WM_CREATE ? 0 : (s->unicode ? NFR_UNICODE : NFR_ANSI);
    case HDM_GETITEMCOUNT: return LRESULT(s->items.size());
    case HDM_INSERTITEMA: {
      auto* in = reinterpret_cast<const HDITEMA*>(lParam);
      if (!in || int(wParam) < 0) return -1;
      // An index past the end appends, so callers can pass a large number to add a last column.
      int at = int(std::min(size_t(wParam), s->items.size()));
      HeaderItem it;
      s->items.insert(s->items.begin() + at, it);
      // Existing entries are renumbered before the new one goes in, or two entries would hold the
      // same index. Inserting at 1 into order {1, 0, 2} first gives {2, 0, 3}, then {2, 1, 0, 3}
      // when no iOrder is given.
      for (int& o : s->order)
        if (o >= at) ++o;
      int pos = (in->mask & HDI_ORDER) ? std::max(0, std::min(int(s->order.size()), in->iOrder)) : at;
      pos = std::min(pos, int(s->order.size()));
      s->order.insert(s->order.begin() + pos, at);
      HDITEMA copy = *in;
      // The position is already settled above, so ChangeItem must only fill in the other fields.
      // It runs without notifications because an insert is not reported as a change.
      copy.mask &= ~UINT(HDI_ORDER);
      ChangeItem(hwnd, *s, at, copy, false);
      return at;
    }
    case HDM_DELETEITEM: {
      int i = int(wParam);
      if (i < 0 || i >= int(s->items.size())) return FALSE;
      s->items.erase(s->items.begin() + i);
      s->order.erase(std::find(s->order.begin(), s->order.end(), i));
      // Closes the gap in the numbering: deleting item 1 from order {2, 0, 1} leaves {2, 0}, which
      // becomes {1, 0}.
      for (int& o : s->order)
        if (o > i) --o;
      Redraw(hwnd);
      return TRUE;
    }
    case HDM_GETITEMA: return GetItem(*s, int(wParam), reinterpret_cast<HDITEMA*>(lParam));
    case HDM_SETITEMA: {
      auto* in = reinterpret_cast<const HDITEMA*>(lParam);
      if (!in || int(wParam) < 0 || wParam >= s->items.size()) return FALSE;
      return ChangeItem(hwnd, *s, int(wParam), *in, true);
    }
    case HDM_LAYOUT: {
      auto* lo = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!lo || !lo->prc || !lo->pwpos) return FALSE;
      // A hidden header reports height 0, so the caller's rectangle keeps its full height. The
      // window is not moved here; the caller applies the returned WINDOWPOS itself.
      int h = (Style(hwnd) & HDS_HIDDEN) ? 0 : HeaderHeight(hwnd, *s);
      *lo->pwpos = WINDOWPOS{hwnd, nullptr, lo->prc->left, lo->prc->top, lo->prc->right - lo->prc->left, h, 0};
      lo->prc->top += h;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* ht = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!ht) return -1;
      ht->iItem = HitTest(hwnd, *s, ht->pt, &ht->flags);
      return ht->iItem;
    }
    case HDM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || int(wParam) < 0 || wParam >= s->items.size()) return FALSE;
      *r = ItemRect(hwnd, *s, int(wParam));
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      // The previous list goes back to the caller, who still owns it. The header never destroys an
      // image list.
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      Redraw(hwnd);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case HDM_ORDERTOINDEX:
      // A position out of range comes back unchanged instead of failing.
      return wParam < s->order.size() ? s->order[wParam] : int(wParam);
    case HDM_GETORDERARRAY: {
      auto* out = reinterpret_cast<int*>(lParam);
      // The count must match exactly, because the caller's array has no other size check before
      // the copy.
      if (!out || wParam != s->order.size()) return FALSE;
      std::copy(s->order.begin(), s->order.end(), out);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      auto* in = reinterpret_cast<const int*>(lParam);
      if (!in || wParam != s->order.size()) return FALSE;
      // Checks a sorted copy so that the live order changes only when the whole array is good. {2,
      // 0, 1} sorts to 0, 1, 2 and passes; {0, 0, 1} fails at position 1.
      std::vector<int> next(in, in + wParam), check = next;
      std::sort(check.begin(), check.end());
      for (size_t i = 0; i < check.size(); ++i)
        if (check[i] != int(i)) return FALSE;  // must be a permutation of the items
      s->order = next;
      Redraw(hwnd);
      return TRUE;
    }
    case HDM_SETHOTDIVIDER: {
      s->hotDivider = wParam ? -1 : int(lParam);
      return s->hotDivider;
    }
    case HDM_SETBITMAPMARGIN: {
      int old = s->bitmapMargin;
      s->bitmapMargin = int(wParam);
      Redraw(hwnd);
      return old;
    }
    case HDM_GETBITMAPMARGIN: return s->bitmapMargin;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETCURSOR: {
      POINT pt;
      GetCursorPos(&pt);
      ScreenToClient(hwnd, &pt);
      UINT flags = 0;
      HitTest(hwnd, *s, pt, &flags);
      // While tracking, the sizing cursor stays even if the pointer has left the divider strip.
      if (s->mode == Mode::Track || (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      // The casts to short keep the sign. With the mouse captured the pointer can be left of the
      // window, where a low word of 0xFFFB must read as -5 and not 65531.
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      UINT flags = 0;
      int i = HitTest(hwnd, *s, pt, &flags);
      if (i < 0) return 0;
      s->down = pt;
      s->active = i;
      if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = s->items[size_t(i)].width;
        // Mode is still None at this point, so after a refusal the following moves and the release
        // do nothing.
        if (Notify(hwnd, *s, UINT(HDN_BEGINTRACKA), i, 0, &item)) return 0;  // refused
        s->mode = Mode::Track;
        s->trackLeft = ItemRect(hwnd, *s, i).left;
      } else {
        s->mode = Mode::Press;
        s->pressedInside = true;
        Redraw(hwnd);
      }
      // Capture brings moves and the release here even outside the header. Without it a gesture
      // could be left open.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE: {
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      if (s->mode == Mode::Track) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        // With a left edge of 100, a pointer at 180 gives width 80, and one at 60 gives 0 rather
        // than -40.
        item.cxy = std::max(0, int(pt.x) - s->trackLeft);
        // With HDS_FULLDRAG the column follows the pointer live. Otherwise the parent only hears
        // of the proposed width, and the item changes on release.
        if (Style(hwnd) & HDS_FULLDRAG)
          ChangeItem(hwnd, *s, s->active, item, true);
        Notify(hwnd, *s, UINT(HDN_TRACKA), s->active, 0, &item);
      } else if (s->mode == Mode::Press) {
        if ((Style(hwnd) & HDS_DRAGDROP) && std::abs(pt.x - s->down.x) > kDragThreshold) {
          if (!Notify(hwnd, *s, UINT(HDN_BEGINDRAG), s->active, 0, nullptr)) s->mode = Mode::Drag;
        } else {
          RECT r = ItemRect(hwnd, *s, s->active);
          bool inside = PtInRect(&r, pt);
          // Repaints only when the pointer crosses the item's border, not on every move.
          if (inside != s->pressedInside) {
            s->pressedInside = inside;
            Redraw(hwnd);
          }
        }
      }
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      Mode mode = s->mode;
      if (mode == Mode::None) return 0;
      // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED straight back into this
      // case. That nested call then finds None and returns instead of ending the gesture twice.
      s->mode = Mode::None;
      if (msg == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      // Useful only for a button release. For WM_CAPTURECHANGED lParam is a window handle, so each
      // branch that reads the point tests for WM_LBUTTONUP. Losing the capture therefore cancels
      // the gesture without applying it.
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      int i = s->active;
      if (msg == WM_LBUTTONUP && mode == Mode::Track) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = std::max(0, int(pt.x) - s->trackLeft);
        Notify(hwnd, *s, UINT(HDN_ENDTRACKA), i, 0, &item);
        // The parent may destroy the header while handling the notification, and then the state
        // behind s must not be touched.
        if (IsWindow(hwnd)) ChangeItem(hwnd, *s, i, item, true);
      } else if (msg == WM_LBUTTONUP && mode == Mode::Drag) {
        HDITEMA item{};
        item.mask = HDI_ORDER;
        item.iOrder = DropOrder(hwnd, *s, pt.x);
        // A non-zero answer keeps the old order (the parent reorders itself, or refuses).
        if (!Notify(hwnd, *s, UINT(HDN_ENDDRAG), i, 0, &item) && IsWindow(hwnd)) ChangeItem(hwnd, *s, i, item, false);
      } else if (msg == WM_LBUTTONUP && mode == Mode::Press && s->pressedInside) {
        Redraw(hwnd);
        Notify(hwnd, *s, UINT(HDN_ITEMCLICKA), i, 0, nullptr);
      }
      if (IsWindow(hwnd)) Redraw(hwnd);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      UINT flags = 0;
      // The mode is not set here, so the second release of a double click finds None and sends no
      // extra item click.
      int i = HitTest(hwnd, *s, pt, &flags);
      if (i < 0) return 0;
      Notify(hwnd, *s, UINT((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? HDN_DIVIDERDBLCLICKA : HDN_ITEMDBLCLICKA), i, 0,
             nullptr);
      return 0;
    }
    case WM_RBUTTONUP: {
      NMHDR nm{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), UINT(NM_RCLICK)};
      SendMessageA(GetParent(hwnd), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
      return 0;
    }
    case WM_ENABLE: Redraw(hwnd); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterHeaderClass() {
  // CS_DBLCLKS is needed for Windows to send WM_LBUTTONDBLCLK at all. Without it the second press
  // would arrive as a plain button down.
  ctl::RegisterControlClass(WC_HEADERA, HeaderProc, CS_DBLCLKS);
}

}  // namespace zwin
