// The tab control (SysTabControl32). Tabs are laid out in rows along the top (or bottom); a
// single row that overflows scrolls with a horizontal up-down child, as on Windows, and in a
// multi-line control the selected tab's row moves next to the display area.
#include <algorithm>
#include <string>
#include <vector>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

// Passed in the menu argument of CreateWindowExA, which holds the control id for a child window.
const int kScrollerId = 1;

// One tab. The caller supplies the first four fields through SetItem; Layout computes rc and row.
// Hit testing and drawing trust rc, so a change that can move tabs has to run Layout before either
// is used.
struct TabItem {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
  RECT rc{};  // laid out, client coordinates
  int row = 0;
};

// Per-window state shared by all handlers. Messages that affect geometry go through Refresh, which
// lays out and then invalidates; those that affect just the look invalidate alone. cur and focus
// are indices into items or -1 for none, and insertion and deletion must shift both. They usually
// agree, but in button style TCM_SETCURFOCUS moves focus on its own.
struct TabState {
  std::vector<TabItem> items;
  int cur = -1, focus = -1;
  HIMAGELIST images = nullptr;
  HFONT font = nullptr;
  int padX = 6, padY = 3;
  int fixedW = 0, fixedH = 0;  // TCM_SETITEMSIZE
  int minWidth = -1;           // -1 = the default
  int rows = 1;
  int firstVisible = 0;        // single line: the first tab shown
  HWND scroller = nullptr;
  DWORD exStyle = 0;
};

TabState* StateOf(HWND hwnd) { return reinterpret_cast<TabState*>(GetWindowLongPtrA(hwnd, 0)); }
DWORD Style(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Buttons(HWND hwnd) { return Style(hwnd) & TCS_BUTTONS; }
bool Bottom(HWND hwnd) { return Style(hwnd) & TCS_BOTTOM; }

// The fallback is a stock font, which needs no deletion.
HFONT FontOf(const TabState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// A fixed height wins. Otherwise the taller of text and icon decides: a font height of 13 with
// padY 3 gives 13 + 6 + 2 = 21, and 16-pixel icons raise that to 24. The row is the same height
// for all tabs, even those without an icon.
int RowHeight(HWND hwnd, const TabState& s) {
  if (s.fixedH > 0) return s.fixedH;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  int h = tm.tmHeight + 2 * s.padY + 2;
  int icx = 0, icy = 0;
  if (s.images && ImageList_GetIconSize(s.images, &icx, &icy)) h = std::max(h, icy + 2 * s.padY + 2);
  return h;
}

// Expects the control's font to be selected in dc already, as Layout does once for all tabs. Text
// 40 wide with padX 6 gives 52, and a 16-pixel icon adds 16 + 3. Text 20 wide gives 32 and is
// raised to the default minimum of 42. The fixed width counts just under TCS_FIXEDWIDTH.
int TabWidth(HWND hwnd, const TabState& s, const TabItem& it, HDC dc) {
  if ((Style(hwnd) & TCS_FIXEDWIDTH) && s.fixedW > 0) return s.fixedW;
  SIZE sz{0, 0};
  if (!it.text.empty()) GetTextExtentPoint32A(dc, it.text.c_str(), int(it.text.size()), &sz);
  int w = sz.cx + 2 * s.padX;
  int icx = 0, icy = 0;
  if (it.image >= 0 && s.images && ImageList_GetIconSize(s.images, &icx, &icy)) w += icx + s.padX / 2;
  int minW = s.minWidth >= 0 ? s.minWidth : 42;
  return std::max(w, minW);
}

// Lays the tabs out and places (or hides) the scroll arrows of a single line.
void Layout(HWND hwnd, TabState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  int width = client.right - client.left;
  int h = RowHeight(hwnd, s);
  bool multi = Style(hwnd) & TCS_MULTILINE;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  std::vector<int> widths;
  for (const TabItem& it : s.items) widths.push_back(TabWidth(hwnd, s, it, dc));
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  int gap = Buttons(hwnd) ? 3 : 0;
  // Rows, in order; then the selected row rotates to sit by the display area.
  std::vector<int> rowOf(s.items.size(), 0);
  int row = 0, x = 2;
  for (size_t i = 0; i < s.items.size(); ++i) {
    // The x > 2 test keeps a tab wider than the control alone on its row; without it an empty row
    // would appear in front. In a width of 100, three tabs of 40 reach x = 82 after two, and 82 +
    // 40 passes 98, so the third starts row 1.
    if (multi && x + widths[i] > width - 2 && x > 2) {
      ++row;
      x = 2;
    }
    rowOf[i] = row;
    x += widths[i] + gap;
  }
  // An empty control still counts one row, which also keeps the modulo by s.rows below from
  // dividing by zero.
  s.rows = s.items.empty() ? 1 : row + 1;
  // Without a valid selection the last row takes the place of the selected one.
  int selRow = s.cur >= 0 && size_t(s.cur) < s.items.size() ? rowOf[size_t(s.cur)] : s.rows - 1;
  bool overflow = !multi && x > width - 2;
  // Once everything fits, for instance after widening or a deletion, the arrows go away and the
  // user could not scroll back, so the shift is dropped here.
  if (!overflow) s.firstVisible = 0;
  // Deleting tabs can leave the index past the end; the inner max gives 0 for an empty list.
  s.firstVisible = std::min(s.firstVisible, std::max(0, int(s.items.size()) - 1));
  int offset = 0;
  // The width of the skipped tabs. With widths 50 and 60 and firstVisible 1 the offset is 50, so
  // the first tab lies at -48..2 and the second starts at 2.
  for (int i = 0; i < s.firstVisible; ++i) offset += widths[size_t(i)] + gap;
  int xs = 2;
  for (size_t i = 0; i < s.items.size(); ++i) {
    // rowOf never decreases along the items, so a change from the previous one marks the start of
    // a row.
    if (i > 0 && rowOf[i] != rowOf[i - 1]) xs = 2;
    // Distance from the display area: the selected tab's row touches it (tabs rotate), and
    // buttons keep their rows in order from the top.
    int fromArea = Buttons(hwnd) ? s.rows - 1 - rowOf[i] : (rowOf[i] - selRow + s.rows) % s.rows;
    int top = Bottom(hwnd) ? client.bottom - (fromArea + 1) * h : (s.rows - 1 - fromArea) * h;
    TabItem& it = s.items[i];
    it.row = fromArea;
    it.rc = RECT{xs - (multi ? 0 : offset), top, xs - (multi ? 0 : offset) + widths[i], top + h};
    xs += widths[i] + gap;
  }
  // The arrows: a horizontal up-down at the right end of the row.
  if (overflow) {
    // Created at the first overflow and kept from then on; later layouts just move, show or hide
    // it.
    if (!s.scroller) {
      s.scroller = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | UDS_HORZ, 0, 0, 0, 0, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollerId)), nullptr, nullptr);
    }
    if (s.scroller) {
      // The arrows count tabs, not pixels: their range is the valid indices, and the position is
      // firstVisible.
      SendMessageA(s.scroller, UDM_SETRANGE32, 0, int(s.items.size()) - 1);
      SendMessageA(s.scroller, UDM_SETPOS32, 0, s.firstVisible);
      int sw = 2 * GetSystemMetrics(SM_CXVSCROLL), sh = std::min(h - 2, GetSystemMetrics(SM_CYHSCROLL) + 4);
      int top = Bottom(hwnd) ? client.bottom - h + 1 : h - sh - 1;
      SetWindowPos(s.scroller, HWND_TOP, width - sw, top, sw, sh, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
  } else if (s.scroller) {
    ShowWindow(s.scroller, SW_HIDE);
  }
}

// Combines the row count of the last Layout with a freshly measured row height, so Layout must
// have run since the items or the width changed.
int TabsHeight(HWND hwnd, const TabState& s) { return s.rows * RowHeight(hwnd, s); }

void Refresh(HWND hwnd, TabState& s) {
  Layout(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns the parent's answer. Without a parent that is 0, which UserSelect takes as consent.
LRESULT Notify(HWND hwnd, UINT code) {
  NMHDR nm{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), code};
  HWND parent = GetParent(hwnd);
  return parent ? SendMessageA(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// Selection by the user: the parent may refuse it (TCN_SELCHANGING), then hears TCN_SELCHANGE.
void UserSelect(HWND hwnd, TabState& s, int i) {
  // Callers may pass an index off either end, as the arrow keys do. Choosing the current tab again
  // sends no notification.
  if (i < 0 || i >= int(s.items.size()) || i == s.cur) return;
  if (Notify(hwnd, TCN_SELCHANGING)) return;
  // The parent's handler may have destroyed the window, and the state must not be touched after
  // that.
  if (!IsWindow(hwnd)) return;
  // Set before TCN_SELCHANGE, so a parent that asks for TCM_GETCURSEL in its handler gets the new
  // tab. That notification comes last, and nothing here uses the state after it.
  s.cur = s.focus = i;
  Refresh(hwnd, s);
  Notify(hwnd, TCN_SELCHANGE);
}

int HitTest(HWND hwnd, const TabState& s, POINT pt, UINT* flags) {
  // The visible arrows lie over the tabs at the right end, so they are tested first and hide the
  // tab beneath them from the hit test.
  if (s.scroller && (GetWindowLongA(s.scroller, GWL_STYLE) & WS_VISIBLE)) {
    RECT sr;
    GetWindowRect(s.scroller, &sr);
    // Converts both corners from screen to client coordinates, which the tab rectangles use.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&sr), 2);
    if (PtInRect(&sr, pt)) {
      if (flags) *flags = TCHT_NOWHERE;
      return -1;
    }
  }
  for (size_t i = 0; i < s.items.size(); ++i)
    if (PtInRect(&s.items[i].rc, pt)) {
      if (flags) *flags = TCHT_ONITEMLABEL;
      return int(i);
    }
  if (flags) *flags = TCHT_NOWHERE;
  return -1;
}

// Draws one tab in the rectangle of the last Layout. An owner-drawn tab is handed to the parent
// completely, with no background or focus mark from here.
void DrawTab(HWND hwnd, HDC dc, const TabState& s, size_t i, const zwin::LookColors& look) {
  const TabItem& it = s.items[i];
  bool selected = int(i) == s.cur;
  RECT r = it.rc;
  if (Style(hwnd) & TCS_OWNERDRAWFIXED) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_TAB;
    dis.CtlID = UINT(GetDlgCtrlID(hwnd));
    dis.itemID = UINT(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = selected ? ODS_SELECTED : 0;
    if (GetFocus() == hwnd && int(i) == s.focus) dis.itemState |= ODS_FOCUS;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = ULONG_PTR(it.param);
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  bool highlighted = it.state & TCIS_HIGHLIGHTED;
  if (Buttons(hwnd)) {
    UINT st = (selected || (it.state & TCIS_BUTTONPRESSED)) ? UINT(zwin::kLookPressed) : 0u;
    if (!IsWindowEnabled(hwnd)) st |= zwin::kLookDisabled;
    // A flat button in its normal state gets no face, just its icon and text.
    if (!(Style(hwnd) & TCS_FLATBUTTONS) || st) zwin::DrawFlatButtonFace(dc, r, st);
  } else {
    COLORREF fill = selected ? look.window : highlighted ? look.hot : look.face;
    // The selected tab stands out and merges with the display area.
    RECT f = r;
    // Unselected tabs are two pixels shorter on the side away from the display area, which makes
    // the selected one look raised.
    if (!selected) {
      if (Bottom(hwnd))
        f.bottom -= 2;
      else
        f.top += 2;
    }
    zwin::FillSolid(dc, f.left, f.top, f.right, f.bottom, fill);
    zwin::FillSolid(dc, f.left, f.top, f.left + 1, f.bottom, look.border);
    zwin::FillSolid(dc, f.right - 1, f.top, f.right, f.bottom, look.border);
    if (Bottom(hwnd))
      zwin::FillSolid(dc, f.left, f.bottom - 1, f.right, f.bottom, look.border);
    else
      zwin::FillSolid(dc, f.left, f.top, f.right, f.top + 1, look.border);
  }
  RECT content{r.left + s.padX, r.top, r.right - s.padX, r.bottom};
  int icx = 0, icy = 0;
  // Takes the same room for icon and gap as TabWidth reserved. The two must change together, or
  // the text no longer fits.
  if (it.image >= 0 && s.images && ImageList_GetIconSize(s.images, &icx, &icy)) {
    ImageList_Draw(s.images, it.image, dc, content.left, (r.top + r.bottom - icy) / 2, ILD_TRANSPARENT);
    content.left += icx + s.padX / 2;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(hwnd) ? look.text : look.disabledText);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  // DT_NOPREFIX shows an ampersand as it is, in line with TabWidth, which measures the text with
  // it.
  DrawTextA(dc, it.text.c_str(), int(it.text.size()), &content, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  if (GetFocus() == hwnd && int(i) == s.focus && !(Style(hwnd) & TCS_FOCUSNEVER)) {
    RECT fr{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    zwin::DrawFlatFocus(dc, fr);
  }
}

void Paint(HWND hwnd, HDC dc, TabState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  zwin::LookColors look = zwin::CurrentLook();
  zwin::FillSolid(dc, client.left, client.top, client.right, client.bottom, look.face);
  int th = TabsHeight(hwnd, s);
  if (!Buttons(hwnd)) {
    // The display area's frame; its edge by the tabs is broken by the selected tab.
    RECT area = client;
    // The frame overlaps the tab strip by one pixel: with th 21 along the top it starts at 20, the
    // strip's last pixel row. Tabs are painted afterwards and so cover the frame's edge there.
    if (Bottom(hwnd))
      area.bottom -= th - 1;
    else
      area.top += th - 1;
    zwin::FillSolid(dc, area.left, area.top, area.right, area.bottom, look.window);
    zwin::DrawFlatBorder(dc, area, false, false);
  }
  for (size_t i = 0; i < s.items.size(); ++i)
    if (int(i) != s.cur) DrawTab(hwnd, dc, s, i, look);
  // The selected tab goes last, so no other tab is painted over it. The check covers -1, when no
  // tab is selected.
  if (s.cur >= 0 && size_t(s.cur) < s.items.size()) DrawTab(hwnd, dc, s, size_t(s.cur), look);
}

// Copies an item out as TCITEM asks; texts in CP950.
BOOL GetItem(const TabState& s, int i, TCITEMA* ti) {
  if (!ti || i < 0 || i >= int(s.items.size())) return FALSE;
  const TabItem& it = s.items[size_t(i)];
  // The size is checked before the cast, since a negative one would turn into a huge size_t.
  if ((ti->mask & TCIF_TEXT) && ti->cchTextMax > 0)
    zwin::ctl::CopyText(it.text, ti->pszText, size_t(ti->cchTextMax));
  if (ti->mask & TCIF_IMAGE) ti->iImage = it.image;
  if (ti->mask & TCIF_PARAM) ti->lParam = it.param;
  // The caller gets only the state bits it asked for in dwStateMask.
  if (ti->mask & TCIF_STATE) ti->dwState = it.state & ti->dwStateMask;
  return TRUE;
}

// Changes just the fields named in the mask, so it serves both new and existing items; a null text
// keeps the old one. ti must not be null, which both callers check.
void SetItem(TabItem& it, const TCITEMA* ti) {
  if ((ti->mask & TCIF_TEXT) && ti->pszText) it.text = ti->pszText;
  if (ti->mask & TCIF_IMAGE) it.image = ti->iImage;
  if (ti->mask & TCIF_PARAM) it.param = ti->lParam;
  // Bits outside dwStateMask survive: a pressed and highlighted tab given the mask
  // TCIS_HIGHLIGHTED and state 0 stays pressed.
  if (ti->mask & TCIF_STATE) it.state = (it.state & ~ti->dwStateMask) | (ti->dwState & ti->dwStateMask);
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TabState* s = StateOf(hwnd);
  if (zwin::ctl::ControlLifetime<TabState>(hwnd, msg)) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  switch (msg) {
    case TCM_GETITEMCOUNT: return LRESULT(s->items.size());
    case TCM_INSERTITEMA: {
      auto* ti = reinterpret_cast<const TCITEMA*>(lParam);
      if (!ti || int(wParam) < 0) return -1;
      // An index past the end appends.
      size_t at = std::min(size_t(wParam), s->items.size());
      TabItem it;
      SetItem(it, ti);
      s->items.insert(s->items.begin() + long(at), it);
      // Keeps the same tab selected: with tab 2 selected, an insertion at 1 makes it 3. A value of
      // -1 stays, as it is below any position.
      if (s->cur >= int(at)) ++s->cur;
      if (s->focus >= int(at)) ++s->focus;
      // The first tab becomes the selection.
      if (s->items.size() == 1) s->cur = s->focus = 0;
      Refresh(hwnd, *s);
      return LRESULT(at);
    }
    case TCM_GETITEMA: return GetItem(*s, int(wParam), reinterpret_cast<TCITEMA*>(lParam));
    case TCM_SETITEMA: {
      auto* ti = reinterpret_cast<const TCITEMA*>(lParam);
      if (!ti || int(wParam) < 0 || wParam >= s->items.size()) return FALSE;
      SetItem(s->items[wParam], ti);
      Refresh(hwnd, *s);
      return TRUE;
    }
    case TCM_DELETEITEM: {
      int i = int(wParam);
      if (i < 0 || i >= int(s->items.size())) return FALSE;
      s->items.erase(s->items.begin() + i);
      // Deleting the selected tab leaves no selection and sends no notification; a neighbour is
      // not chosen in its place.
      if (s->cur == i)
        s->cur = -1;
      else if (s->cur > i)
        --s->cur;
      // Runs after cur is corrected, because a deleted focus tab hands the focus to cur. With cur
      // 1 and focus 3, deleting tab 1 gives cur -1 and focus 2.
      if (s->focus == i)
        s->focus = s->cur;
      else if (s->focus > i)
        --s->focus;
      Refresh(hwnd, *s);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      s->items.clear();
      s->cur = s->focus = -1;
      s->firstVisible = 0;
      Refresh(hwnd, *s);
      return TRUE;
    case TCM_GETCURSEL: return s->cur;
    case TCM_SETCURSEL: {
      int i = int(wParam);
      if (i < 0 || i >= int(s->items.size())) return -1;
      int old = s->cur;
      // Selection by the program sends neither TCN_SELCHANGING nor TCN_SELCHANGE, unlike
      // UserSelect.
      s->cur = s->focus = i;
      Refresh(hwnd, *s);
      return old;
    }
    case TCM_GETCURFOCUS: return s->focus;
    case TCM_SETCURFOCUS: {
      int i = int(wParam);
      if (i < 0 || i >= int(s->items.size())) return 0;
      // In button style the focus moves without selecting. Otherwise focus and selection go
      // together, and the parent is asked as for a click.
      if (Buttons(hwnd)) {
        s->focus = i;
        InvalidateRect(hwnd, nullptr, FALSE);
      } else {
        UserSelect(hwnd, *s, i);
      }
      return 0;
    }
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || int(wParam) < 0 || wParam >= s->items.size()) return FALSE;
      *r = s->items[wParam].rc;
      return TRUE;
    }
    case TCM_HITTEST: {
      auto* ht = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!ht) return -1;
      return HitTest(hwnd, *s, ht->pt, &ht->flags);
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      // For tabs 21 high along the top, a window rectangle 0,0,200,100 becomes the display area
      // 4,23,196,96. A nonzero wParam applies the same amounts with the opposite sign and restores
      // the first rectangle.
      int th = TabsHeight(hwnd, *s);
      int sign = wParam ? -1 : 1;  // TRUE: from a display area to the window rectangle
      if (Bottom(hwnd))
        r->bottom -= sign * th;
      else
        r->top += sign * th;
      if (!Buttons(hwnd)) {
        // Inside the frame, with the margin Windows leaves.
        r->left += sign * 4;
        r->right -= sign * 4;
        if (Bottom(hwnd)) {
          r->top += sign * 4;
          r->bottom -= sign * 2;
        } else {
          r->top += sign * 2;
          r->bottom -= sign * 4;
        }
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      LRESULT old = MAKELONG(s->fixedW, s->fixedH);
      // A zero in either half returns that dimension to the measured value.
      s->fixedW = LOWORD(lParam);
      s->fixedH = HIWORD(lParam);
      Refresh(hwnd, *s);
      return old;
    }
    case TCM_SETPADDING:
      s->padX = LOWORD(lParam);
      s->padY = HIWORD(lParam);
      Refresh(hwnd, *s);
      return 0;
    case TCM_SETMINTABWIDTH: {
      // Reports the default as 42, although it is stored as -1; setting a negative width brings
      // the default back.
      int old = s->minWidth >= 0 ? s->minWidth : 42;
      s->minWidth = int(lParam);
      Refresh(hwnd, *s);
      return old;
    }
    case TCM_GETROWCOUNT: return s->rows;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      Refresh(hwnd, *s);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case TCM_REMOVEIMAGE: {
      int i = int(wParam);
      if (s->images) ImageList_Remove(s->images, i);
      // Later images move down by one in the list, so the indices must follow. After removing
      // image 1, tabs with images 0, 1 and 2 hold 0, -1 and 1.
      for (TabItem& it : s->items) {
        if (it.image == i)
          it.image = -1;
        else if (it.image > i)
          --it.image;
      }
      Refresh(hwnd, *s);
      return 0;
    }
    case TCM_HIGHLIGHTITEM: {
      if (int(wParam) < 0 || wParam >= s->items.size()) return FALSE;
      DWORD& st = s->items[wParam].state;
      st = LOWORD(lParam) ? (st | TCIS_HIGHLIGHTED) : (st & ~DWORD(TCIS_HIGHLIGHTED));
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case TCM_DESELECTALL:
      // A nonzero wParam spares the selected tab; zero clears the pressed bit on all of them.
      for (size_t i = 0; i < s->items.size(); ++i)
        if (!wParam || int(i) != s->cur) s->items[i].state &= ~DWORD(TCIS_BUTTONPRESSED);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case TCM_SETEXTENDEDSTYLE: {
      DWORD old = s->exStyle;
      // A mask of 0 means all bits. From style 1, mask 2 with value 2 gives 3, while mask 0 with
      // value 2 gives 2.
      DWORD mask = wParam ? DWORD(wParam) : 0xFFFFFFFFu;
      s->exStyle = (s->exStyle & ~mask) | (DWORD(lParam) & mask);
      return old;
    }
    case TCM_GETEXTENDEDSTYLE: return s->exStyle;
    case TCM_GETTOOLTIPS: return 0;
    case TCM_SETTOOLTIPS: return 0;
    case TCM_SETITEMEXTRA:
      // Only the default item size (an LPARAM) is kept, and only before any tab exists.
      return s->items.empty() && wParam == sizeof(LPARAM);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      // The font changes widths and row height, so the layout is redone even when the sender asks
      // for no redraw.
      Layout(hwnd, *s);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SIZE:
      Layout(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_HSCROLL:
      // The scroll arrows: their position is the first tab shown.
      if (reinterpret_cast<HWND>(lParam) == s->scroller && LOWORD(wParam) == SB_THUMBPOSITION) {
        // Refresh runs Layout, which caps the index, recomputes the offset and writes the position
        // back to the arrows.
        s->firstVisible = short(HIWORD(wParam));
        Refresh(hwnd, *s);
      }
      return 0;
    case WM_NOTIFY: return 0;  // the arrows' UDN_DELTAPOS: always allowed
    case WM_NCHITTEST: {
      // Away from its tabs the control lets clicks through to the pages
      // beneath it (its scroll arrows are a child window and hit first).
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      // WM_NCHITTEST carries screen coordinates, unlike the button messages below.
      ScreenToClient(hwnd, &pt);
      return HitTest(hwnd, *s, pt, nullptr) < 0 ? HTTRANSPARENT : HTCLIENT;
    }
    case WM_LBUTTONDOWN: {
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      int i = HitTest(hwnd, *s, pt, nullptr);
      if (i < 0) return 0;
      // The focus is taken before the selection, because UserSelect runs the parent's handlers and
      // the window may be gone afterwards.
      if ((Style(hwnd) & TCS_FOCUSONBUTTONDOWN) && !(Style(hwnd) & TCS_FOCUSNEVER)) SetFocus(hwnd);
      UserSelect(hwnd, *s, i);
      return 0;
    }
    case WM_LBUTTONUP:
      // Reports a release over a tab, whether or not the press was on the same one.
      if (HitTest(hwnd, *s, POINT{short(LOWORD(lParam)), short(HIWORD(lParam))}, nullptr) >= 0) Notify(hwnd, NM_CLICK);
      return 0;
    case WM_RBUTTONUP: Notify(hwnd, NM_RCLICK); return 0;
    // Without this a dialog would use the arrow keys to move between controls, and WM_KEYDOWN
    // would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
      NMTCKEYDOWN kd{};
      kd.hdr = NMHDR{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), UINT(TCN_KEYDOWN)};
      kd.wVKey = WORD(wParam);
      kd.flags = UINT(HIWORD(lParam));
      // The parent hears of the key before it acts and may destroy the window in response, hence
      // the check that follows.
      SendMessageA(GetParent(hwnd), WM_NOTIFY, kd.hdr.idFrom, reinterpret_cast<LPARAM>(&kd));
      if (!IsWindow(hwnd)) return 0;
      // With neither focus nor selection from is -1: right or down then selects the first tab,
      // while left or up passes -2, which UserSelect rejects. The same bounds check stops the keys
      // at both ends instead of wrapping.
      int from = s->focus >= 0 ? s->focus : s->cur;
      if (wParam == VK_LEFT || wParam == VK_UP) UserSelect(hwnd, *s, from - 1);
      if (wParam == VK_RIGHT || wParam == VK_DOWN) UserSelect(hwnd, *s, from + 1);
      if (wParam == VK_HOME) UserSelect(hwnd, *s, 0);
      if (wParam == VK_END) UserSelect(hwnd, *s, int(s->items.size()) - 1);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // The focus rectangle and the disabled text colour depend on these states, but the layout does
    // not, so a repaint is enough.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterTabClass() {
  ctl::RegisterControlClass(WC_TABCONTROLA, TabProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
