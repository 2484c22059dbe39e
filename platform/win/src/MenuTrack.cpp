// The modal menu loop: pop-up windows of class "#32768", capture, hot tracking, sub-menus,
// the keyboard, the owner's notifications, and the command at the end. One loop per
// thread; the bar of a top-level window runs the same loop across its items.
#include "MenuTrack.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "MenuObject.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/SystemClasses.h"

namespace zwin {
namespace {

// Runs a modal menu on the calling thread: an entry point builds a Tracker on its stack, and Track
// publishes it through t_current, takes the mouse capture and pumps messages until done is set.
// The mouse, key, character and timer handlers share one stack of levels, with the first pop-up at
// index 0 and the deepest at the back. A handler that picks a command just records it; the entry
// point posts or returns it after Track has closed the windows. Owner notifications are sent
// synchronously along the way, so their handlers can end the menu or change it in the middle of a
// step.
constexpr char kMenuClass[] = "#32768";
constexpr UINT_PTR kHoverTimer = 0x5A4D;

// One open pop-up. screen is the window's rectangle in screen coordinates, layout holds item
// rectangles relative to its top left, and hot is an item index or -1 for none.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  MenuLayout layout;
  RECT screen{};
  int hot = -1;
};

struct Tracker {
  HWND owner = nullptr;
  UINT flags = 0;
  bool notify = true;
  bool system = false;  // level 0 is the system menu
  bool cues = false;
  bool bar = false;
  HMENU barMenu = nullptr;
  // -1 until the first bar item is selected, and again once tracking ends.
  int barHot = -1;
  RECT barScreen{};
  MenuLayout barLayout;
  std::vector<Level> levels;
  // RunLoop stops as soon as the capture is no longer with this window.
  HWND capture = nullptr;
  // Ends RunLoop at its next check. EndMenu and WM_CANCELMODE set it too, so it can change during
  // any message sent from here.
  bool done = false;
  bool chosen = false;
  UINT command = 0;
  bool chosenSystem = false;
  // Set when a press outside every menu ended the loop; Track then issues that button press again.
  bool replay = false;
  UINT replayMsg = 0;
  int timerLevel = -1;  // the level whose hot item opens on the hover timer
};

// Points into the stack frame of the entry point that runs the innermost loop, null when none
// runs. Track puts the outer value back before it returns, so the pointer does not outlive its
// Tracker.
thread_local Tracker* t_current = nullptr;

// Left and top edges are inside, right and bottom are not, so a point on the border of two
// adjacent rectangles belongs to one of them.
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Copies under the menu lock, so the caller can go on using the item while a message handler edits
// the menu. An unknown menu or an index out of range, including the -1 for no item, returns false
// and leaves out untouched.
bool ItemCopy(HMENU menu, int index, MenuItem* out) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = FindMenu(menu);
  if (!m || index < 0 || size_t(index) >= m->items.size()) return false;
  *out = m->items[size_t(index)];
  return true;
}

void Repaint(HWND w) {
  if (!IsWindow(w)) return;
  // Invalidate and update together paint at once, so the new highlight is visible before the owner
  // is notified of it.
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
}

void SendMenuSelect(Tracker& t, HMENU menu, int index, bool mouse, bool systemLevel) {
  // Index -1 sends nothing: losing the highlight is not reported to the owner.
  if (!t.notify || index < 0) return;
  MenuItem it;
  if (!ItemCopy(menu, index, &it)) return;
  UINT f = MF_HILITE | (it.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
  if (it.sub) f |= MF_POPUP;
  if (it.OwnerDraw()) f |= MF_OWNERDRAW;
  if (it.type & MFT_BITMAP) f |= MF_BITMAP;
  if (mouse) f |= MF_MOUSESELECT;
  if (systemLevel) f |= MF_SYSMENU;
  // WM_MENUSELECT names an item with a sub-menu by its position and a command item by its id.
  UINT item = it.sub ? UINT(index) : it.id;
  SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(item, f), reinterpret_cast<LPARAM>(menu));
}

void StopHoverTimer(Tracker& t) {
  // A level that has gone took its timer with it, because destroying a window also destroys its
  // timers.
  if (t.timerLevel >= 0 && size_t(t.timerLevel) < t.levels.size())
    KillTimer(t.levels[size_t(t.timerLevel)].window, kHoverTimer);
  t.timerLevel = -1;
}

// Closes level n and everything deeper, deepest first. With levels 0, 1 and 2 open and n = 1,
// level 2 goes and then level 1; n = 0 closes all of them.
void CloseFrom(Tracker& t, size_t n) {
  // Has to come before the pops, while timerLevel still finds the window that owns the timer. A
  // timer on a level that stays open keeps running.
  if (t.timerLevel >= int(n)) StopHoverTimer(t);
  while (t.levels.size() > n) {
    // The level leaves the stack before its window is destroyed and the owner is told, so code
    // that runs inside those calls already sees the shorter stack.
    Level l = t.levels.back();
    t.levels.pop_back();
    if (IsWindow(l.window)) DestroyWindow(l.window);
    // An empty stack here means level 0 was just removed, so MF_SYSMENU goes with the system menu
    // itself and not with its sub-menus.
    if (t.notify && IsWindow(t.owner))
      SendMessageA(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(l.menu),
                   MAKELPARAM(0, (t.system && t.levels.empty()) ? MF_SYSMENU : 0));
  }
}

void SetHot(Tracker& t, size_t level, int index, bool mouse) {
  // An unchanged index returns early, so mouse moves within one item cause neither a repaint nor
  // another WM_MENUSELECT.
  if (level >= t.levels.size() || t.levels[level].hot == index) return;
  t.levels[level].hot = index;
  Repaint(t.levels[level].window);
  SendMenuSelect(t, t.levels[level].menu, index, mouse, t.system && level == 0);
}

// Where a pop-up of this size goes: aligned on the point, kept on its monitor, and off the
// excluded rectangle (across it horizontally, or vertically with TPM_VERTICAL).
RECT Place(SIZE sz, POINT at, UINT flags, const RECT* exclude) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoA(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi);
  RECT mon = (flags & TPM_WORKAREA) ? mi.rcWork : mi.rcMonitor;
  int w = sz.cx, h = sz.cy;
  int x = at.x, y = at.y;
  if (flags & TPM_CENTERALIGN)
    x -= w / 2;
  else if (flags & TPM_RIGHTALIGN)
    x -= w;
  if (flags & TPM_VCENTERALIGN)
    y -= h / 2;
  else if (flags & TPM_BOTTOMALIGN)
    y -= h;
  // Past an edge it opens on the other side of the point, as Windows flips it.
  if (x + w > mon.right && !(flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN))) x = at.x - w;
  // The mirror case: a right-aligned pop-up past the left edge starts at the point instead.
  if (x < mon.left && (flags & TPM_RIGHTALIGN)) x = at.x;
  // With the bottom edge at 1080, at.y = 1000 and h = 300 the pop-up would end at 1300, so it
  // opens upwards from y = 700.
  if (y + h > mon.bottom && !(flags & (TPM_VCENTERALIGN | TPM_BOTTOMALIGN))) y = at.y - h;
  if (y < mon.top && (flags & TPM_BOTTOMALIGN)) y = at.y;
  // The left and top limits are applied last, so a pop-up larger than the monitor keeps its top
  // left corner visible and runs off the other side.
  x = std::max(int(mon.left), std::min(x, int(mon.right) - w));
  y = std::max(int(mon.top), std::min(y, int(mon.bottom) - h));
  RECT r{x, y, x + w, y + h};
  RECT overlap;
  // Comes after the clamp, which may have pushed the pop-up back over the excluded rectangle. A
  // side is taken only if the whole pop-up fits there; with room on neither side the overlap
  // stays.
  if (exclude && IntersectRect(&overlap, &r, exclude)) {
    if (flags & TPM_VERTICAL) {
      if (exclude->bottom + h <= mon.bottom)
        y = exclude->bottom;
      else if (exclude->top - h >= mon.top)
        y = exclude->top - h;
    } else {
      if (exclude->right + w <= mon.right)
        x = exclude->right;
      else if (exclude->left - w >= mon.left)
        x = exclude->left - w;
    }
    r = RECT{x, y, x + w, y + h};
  }
  return r;
}

// Shows a pop-up for `menu`; the owner sees WM_INITMENUPOPUP first and may change it.
bool OpenLevel(Tracker& t, HMENU menu, int parentIndex, POINT at, UINT placeFlags, const RECT* exclude,
               bool selectFirst) {
  // Has to be read before the push below, while an empty stack still means that this is level 0.
  bool systemLevel = t.system && t.levels.empty();
  if (t.notify)
    SendMessageA(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                 MAKELPARAM(parentIndex, systemLevel ? 1 : 0));
  // The handler of WM_INITMENUPOPUP may have ended the menu, destroyed the owner or destroyed the
  // menu, so all three are checked before anything is built.
  if (t.done || !IsWindow(t.owner) || !IsMenu(menu)) return false;
  Level l;
  l.menu = menu;
  // Measured after the notification, so items the owner has just added or removed count.
  l.layout = LayoutPopup(menu, t.owner);
  if (l.layout.items.empty()) return false;
  l.screen = Place(l.layout.size, at, placeFlags, exclude);
  l.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClass, "",
                             WS_POPUP | WS_CLIPSIBLINGS, l.screen.left, l.screen.top,
                             l.screen.right - l.screen.left, l.screen.bottom - l.screen.top, t.owner, nullptr,
                             nullptr, nullptr);
  if (!l.window) return false;
  // Pushed before the window is shown, because MenuWndProc finds what to paint by looking its
  // window up in levels.
  t.levels.push_back(l);
  // Shown without activation, so the owner's window stays the active one; the loop takes the keys
  // from the thread's queue.
  SetWindowPos(l.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(l.window);
  // Starting at -1 with step 1 makes index 0 the first candidate.
  if (selectFirst) SetHot(t, t.levels.size() - 1, NextSelectable(menu, -1, 1, false), false);
  return true;
}

void OpenSub(Tracker& t, size_t level, int index, bool selectFirst) {
  MenuItem it;
  if (level >= t.levels.size() || !ItemCopy(t.levels[level].menu, index, &it) || !it.sub || it.Disabled()) return;
  // Whatever hangs below this level belongs to another item and has to go before the new sub-menu
  // takes the place at level + 1.
  CloseFrom(t, level + 1);
  const Level& parent = t.levels[level];
  RECT item = parent.layout.items[size_t(index)];
  OffsetRect(&item, parent.screen.left, parent.screen.top);
  // The excluded row spans the parent's full width, which sends a sub-menu without room to the
  // parent's left. With a parent from 1600 to 1800, a sub-menu 200 wide and a monitor 1920 wide,
  // Place first flips it to 1600, finds that it covers the row, and puts it at 1400.
  RECT row{parent.screen.left, item.top, parent.screen.right, item.bottom};
  POINT at{parent.screen.right, item.top - kPopupInset};
  OpenLevel(t, it.sub, index, at, TPM_LEFTALIGN, &row, selectFirst);
}

// Layout rectangles are relative to the bar, so the bar's screen origin is added. The index must
// lie within barLayout.
RECT BarItemScreen(const Tracker& t, int index) {
  RECT r = t.barLayout.items[size_t(index)];
  OffsetRect(&r, t.barScreen.left, t.barScreen.top);
  return r;
}

void OpenBarPopup(Tracker& t, bool selectFirst) {
  MenuItem it;
  if (!ItemCopy(t.barMenu, t.barHot, &it) || !it.sub || it.Disabled()) return;
  RECT r = BarItemScreen(t, t.barHot);
  // TPM_VERTICAL makes Place resolve an overlap by going below or above the bar item, not beside
  // it.
  OpenLevel(t, it.sub, t.barHot, POINT{r.left, r.bottom}, TPM_LEFTALIGN | TPM_VERTICAL, &r, selectFirst);
}

void SelectBarItem(Tracker& t, int index, bool open, bool selectFirst, bool mouse) {
  // Nothing to do when both the item and the open state already match. In every other case all
  // pop-ups close first, so moving along an open bar closes the old pop-up before the next one
  // opens.
  if (index == t.barHot && open == !t.levels.empty()) return;
  CloseFrom(t, 0);
  if (index != t.barHot) {
    t.barHot = index;
    RedrawMenuBar(t.owner);
    SendMenuSelect(t, t.barMenu, index, mouse, false);
  }
  if (open) OpenBarPopup(t, selectFirst);
  // TrackedBarState also reports whether a pop-up shows, and that may have changed since the
  // redraw above.
  RedrawMenuBar(t.owner);
}

// Records the choice and ends the loop; the command goes out from the entry point, after the
// pop-ups are closed.
void Choose(Tracker& t, const MenuItem& it, bool systemLevel) {
  t.chosen = true;
  t.command = it.id;
  t.chosenSystem = systemLevel;
  t.done = true;
}

// Acts on an item: opens its sub-menu or chooses it. Disabled items and separators do nothing.
void Execute(Tracker& t, size_t level, int index, bool keyboard) {
  MenuItem it;
  if (level >= t.levels.size() || !ItemCopy(t.levels[level].menu, index, &it)) return;
  if (it.Separator() || it.Disabled()) return;
  if (it.sub) {
    // The highlight moves first, so the owner gets WM_MENUSELECT for the item before
    // WM_INITMENUPOPUP for its sub-menu.
    SetHot(t, level, index, !keyboard);
    // The sub-menu may be open already, for instance through the hover timer. It is kept, and the
    // keyboard moves into it only if nothing there is highlighted yet.
    if (t.levels.size() > level + 1 && t.levels[level + 1].menu == it.sub) {
      if (keyboard && t.levels[level + 1].hot < 0)
        SetHot(t, level + 1, NextSelectable(it.sub, -1, 1, false), false);
      return;
    }
    OpenSub(t, level, index, keyboard);
    return;
  }
  Choose(t, it, t.system && level == 0);
}

void ExecuteBar(Tracker& t, int index, bool keyboard) {
  MenuItem it;
  if (!ItemCopy(t.barMenu, index, &it) || it.Separator()) return;
  // A disabled item with a sub-menu still becomes the hot one, but OpenBarPopup refuses to open
  // it.
  if (it.sub) {
    SelectBarItem(t, index, true, keyboard, !keyboard);
    return;
  }
  if (!it.Disabled()) Choose(t, it, false);
}

// The items of a menu whose mnemonic is `ch`.
std::vector<int> Mnemonics(HMENU menu, char ch) {
  std::vector<int> out;
  // Owner-drawn items never match, so their keys end up in WM_MENUCHAR, where the owner can answer
  // for them.
  std::vector<MenuItem> items = MenuItemsOf(menu);
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].Separator() && !items[i].OwnerDraw() && MnemonicOf(items[i].text) == ch) out.push_back(int(i));
  return out;
}

void OnChar(Tracker& t, unsigned char c) {
  char ch = char(std::tolower(c));
  bool onBar = t.levels.empty();
  HMENU menu = onBar ? t.barMenu : t.levels.back().menu;
  if (!menu) return;
  int current = onBar ? t.barHot : t.levels.back().hot;
  // Bytes outside 0x20 to 0x7F are not looked up as mnemonics; they go straight on to the owner's
  // WM_MENUCHAR.
  std::vector<int> hits = c >= 0x20 && c < 0x80 ? Mnemonics(menu, ch) : std::vector<int>{};
  if (hits.size() == 1) {
    if (onBar)
      ExecuteBar(t, hits[0], true);
    else
      Execute(t, t.levels.size() - 1, hits[0], true);
    return;
  }
  if (hits.size() > 1) {
    // Several items share the key: each press moves to the next of them.
    int next = hits[0];
    // hits ascends, so the first one beyond current is next, and hits[0] stands when there is
    // none. With hits 1, 4 and 6, current 4 leads to 6, and current 6 leads back to 1. Nothing is
    // executed; that takes Enter.
    for (int h : hits)
      if (h > current) {
        next = h;
        break;
      }
    if (onBar)
      SelectBarItem(t, next, false, false, false);
    else
      SetHot(t, t.levels.size() - 1, next, false);
    return;
  }
  LRESULT r = 0;
  if (t.notify) {
    UINT kind = (onBar ? 0 : MF_POPUP) | ((t.system && t.levels.size() == 1) ? MF_SYSMENU : 0);
    r = SendMessageA(t.owner, WM_MENUCHAR, MAKEWPARAM(c, kind), reinterpret_cast<LPARAM>(menu));
    // The owner's handler may have called EndMenu, and its answer no longer counts then.
    if (t.done) return;
  }
  // The low word of the answer is an item position, the high word the action. Without
  // notifications r is still 0, which ends in the default case and beeps.
  int item = LOWORD(r);
  switch (HIWORD(r)) {
    case MNC_CLOSE: t.done = true; break;
    case MNC_EXECUTE:
      if (onBar)
        ExecuteBar(t, item, true);
      else
        Execute(t, t.levels.size() - 1, item, true);
      break;
    case MNC_SELECT:
      if (onBar)
        SelectBarItem(t, item, false, false, false);
      else
        SetHot(t, t.levels.size() - 1, item, false);
      break;
    default: MessageBeep(0); break;
  }
}

void OnKey(Tracker& t, WPARAM vk, LPARAM lp) {
  // Bit 30 says the key was already down. Without this test, auto-repeat of a held Alt or F10
  // would close the menu it had just opened.
  bool repeat = (lp & (1 << 30)) != 0;
  t.cues = true;
  if (t.levels.empty() && !t.bar) return;
  size_t last = t.levels.empty() ? 0 : t.levels.size() - 1;
  switch (vk) {
    case VK_MENU:
    case VK_F10:
      if (!repeat) t.done = true;
      break;
    case VK_ESCAPE:
      // Esc goes back one step at a time: out of a sub-menu, then from the pop-up to the bar, then
      // out of the loop.
      if (t.levels.size() > 1) {
        CloseFrom(t, last);
      } else if (t.bar && !t.levels.empty()) {
        CloseFrom(t, 0);  // back to the bar, still selected
        RedrawMenuBar(t.owner);
      } else {
        t.done = true;
      }
      break;
    case VK_UP:
    case VK_DOWN:
      if (t.levels.empty()) {
        OpenBarPopup(t, true);
        RedrawMenuBar(t.owner);
      } else {
        int step = vk == VK_DOWN ? 1 : -1;
        int from = t.levels[last].hot;
        // With nothing highlighted, Up has to reach the last item. In a menu of 5, stepping back
        // from 0 gives 4, while stepping back from -1 would give 3.
        if (from < 0 && step < 0) from = 0;
        SetHot(t, last, NextSelectable(t.levels[last].menu, from, step, false), false);
      }
      break;
    case VK_LEFT:
      if (t.levels.size() > 1) {
        CloseFrom(t, last);
      } else if (t.bar) {
        // The open state carries over: with a pop-up showing, the neighbour's pop-up opens too,
        // and otherwise just the highlight moves.
        bool open = !t.levels.empty();
        // Disabled items may be highlighted on the bar, unlike in a pop-up, where the arrow keys
        // skip them.
        int next = NextSelectable(t.barMenu, t.barHot, -1, true);
        if (next >= 0) SelectBarItem(t, next, open, open, false);
      }
      break;
    case VK_RIGHT: {
      MenuItem it;
      // Right enters the hot item's sub-menu if it has an enabled one; any other item passes the
      // key on to the bar.
      if (!t.levels.empty() && ItemCopy(t.levels[last].menu, t.levels[last].hot, &it) && it.sub &&
          !it.Disabled()) {
        Execute(t, last, t.levels[last].hot, true);
      } else if (t.bar) {
        bool open = !t.levels.empty();
        int next = NextSelectable(t.barMenu, t.barHot, 1, true);
        if (next >= 0) SelectBarItem(t, next, open, open, false);
      }
      break;
    }
    case VK_RETURN:
      if (t.levels.empty())
        ExecuteBar(t, t.barHot, true);
      else if (t.levels[last].hot >= 0)
        Execute(t, last, t.levels[last].hot, true);
      break;
  }
}

// The deepest pop-up under the point and the item there (-1 between items).
int HitLevel(const Tracker& t, POINT pt, int* item) {
  // Runs from the deepest level up, since a sub-menu can cover part of its parent. item is written
  // only on a hit, so the caller presets it to -1.
  for (size_t i = t.levels.size(); i-- > 0;) {
    const Level& l = t.levels[i];
    if (!In(l.screen, pt)) continue;
    *item = ItemAt(l.layout, POINT{pt.x - l.screen.left, pt.y - l.screen.top});
    return int(i);
  }
  return -1;
}

bool IsPress(UINT m) {
  // The second press of a quick pair arrives as a double-click message instead of a button-down,
  // so both kinds count as presses.
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
         m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN ||
         m == WM_NCMBUTTONDOWN || m == WM_NCLBUTTONDBLCLK;
}

void OnMouse(Tracker& t, const MSG& m) {
  // The message's point is in screen coordinates, whichever window the message was addressed to.
  POINT pt = m.pt;
  int item = -1;
  int level = HitLevel(t, pt, &item);
  bool onBar = t.bar && level < 0 && In(t.barScreen, pt);
  int barItem = onBar ? ItemAt(t.barLayout, POINT{pt.x - t.barScreen.left, pt.y - t.barScreen.top}) : -1;
  UINT msg = m.message;
  if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) {
    if (level >= 0) {
      size_t lv = size_t(level);
      // A child stays open while the pointer is on the item that leads to it; any other spot on
      // this level closes it at once.
      bool keepChild = t.levels.size() > lv + 1 && item == t.levels[lv].hot;
      if (!keepChild) CloseFrom(t, lv + 1);
      MenuItem it;
      // A separator counts as no item. The copy fetched here is used again below to decide on the
      // timer.
      if (item >= 0 && ItemCopy(t.levels[lv].menu, item, &it) && it.Separator()) item = -1;
      if (item != t.levels[lv].hot) {
        SetHot(t, lv, item, true);
        // Each new hot item restarts the wait, so sweeping over several rows opens just the
        // sub-menu where the pointer rests.
        StopHoverTimer(t);
        if (item >= 0 && it.sub && !it.Disabled()) {
          // 400 milliseconds hold if the system setting can't be read.
          UINT delay = 400;
          SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
          SetTimer(t.levels[lv].window, kHoverTimer, delay ? delay : 1, nullptr);
          t.timerLevel = level;
        }
      }
    } else if (onBar && barItem >= 0 && barItem != t.barHot) {
      // Moving over the bar opens a pop-up only if one is open already; before that it just moves
      // the highlight.
      bool open = !t.levels.empty();
      SelectBarItem(t, barItem, open, false, true);
    } else if (!onBar && !t.levels.empty()) {
      // Off every pop-up: the deepest one loses its highlight unless it leads to an open one.
      size_t lv = t.levels.size() - 1;
      if (t.levels[lv].hot >= 0) SetHot(t, lv, -1, true);
    }
    return;
  }
  bool rightButton = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
  // In a pop-up menu the right button picks items only when the caller passed TPM_RIGHTBUTTON; on
  // the bar it always does.
  bool buttonsChoose = !rightButton || t.bar || (t.flags & TPM_RIGHTBUTTON);
  if (IsPress(msg)) {
    if (level >= 0) {
      MenuItem it;
      // A press acts on items with a sub-menu only. Commands wait for the release, so the pointer
      // can still be dragged to another item.
      if (item >= 0 && buttonsChoose && ItemCopy(t.levels[size_t(level)].menu, item, &it) && it.sub) {
        StopHoverTimer(t);
        Execute(t, size_t(level), item, false);
      }
      return;
    }
    if (onBar) {
      if (barItem < 0 || (barItem == t.barHot && !t.levels.empty()))
        t.done = true;  // the open item again, or the empty bar: the menu closes
      else
        SelectBarItem(t, barItem, true, false, true);
      return;
    }
    // Outside every menu: the menu ends and the press goes on to the window there.
    t.done = true;
    t.replay = true;
    t.replayMsg = msg;
    return;
  }
  bool release = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
  if (!release || msg == WM_MBUTTONUP || !buttonsChoose) return;
  if (level >= 0 && item >= 0) {
    MenuItem it;
    // Items with a sub-menu have already acted on the press.
    if (ItemCopy(t.levels[size_t(level)].menu, item, &it) && !it.sub) Execute(t, size_t(level), item, false);
  } else if (onBar && barItem >= 0 && barItem == t.barHot) {
    MenuItem it;
    if (ItemCopy(t.barMenu, barItem, &it) && !it.sub) ExecuteBar(t, barItem, false);
  }
}

void OnTimer(Tracker& t, HWND hwnd) {
  if (t.timerLevel < 0 || size_t(t.timerLevel) >= t.levels.size()) return;
  size_t lv = size_t(t.timerLevel);
  // A WM_TIMER that was queued before its timer was killed can still arrive, so the window has to
  // match the level now waiting.
  if (t.levels[lv].window != hwnd) return;
  // Windows timers repeat, so this one is stopped after its first tick.
  StopHoverTimer(t);
  int hot = t.levels[lv].hot;
  if (hot >= 0 && !(t.levels.size() > lv + 1)) OpenSub(t, lv, hot, false);
}

bool IsMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

HWND IdleWindow(const Tracker& t) { return t.levels.empty() ? t.owner : t.levels.back().window; }

void RunLoop(Tracker& t) {
  bool idleSent = false;
  while (!t.done) {
    // Checked before each message, because handlers and other windows can destroy the owner or
    // take the capture at any time.
    if (!IsWindow(t.owner) || GetCapture() != t.capture) break;
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // Sent once each time the queue runs dry; the next message arms it again. The loop then
      // looks at done and the queue once more before it waits, since the owner's handler may have
      // changed either.
      if (t.notify && !idleSent) {
        idleSent = true;
        SendMessageA(t.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(IdleWindow(t)));
        continue;
      }
      WaitMessage();
      continue;
    }
    idleSent = false;
    if (m.message == WM_QUIT) {
      PostQuitMessage(int(m.wParam));  // the loop that owns the quit sees it again
      break;
    }
    // A message hook sees each message first, and one it claims is dropped here.
    if (CallMsgFilterA(&m, MSGF_MENU)) continue;
    if (IsMouseMessage(m.message)) {
      OnMouse(t, m);
    } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      // Produces the WM_CHAR or WM_SYSCHAR that OnChar later matches against the mnemonics.
      TranslateMessage(&m);
      OnKey(t, m.wParam, m.lParam);
    } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
      OnChar(t, static_cast<unsigned char>(m.wParam));
    } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP || m.message == WM_DEADCHAR ||
               m.message == WM_SYSDEADCHAR) {
      // The menu takes the keyboard while it is open.
    } else if (m.message == WM_TIMER && m.wParam == kHoverTimer && !m.lParam) {
      OnTimer(t, m.hwnd);
    } else {
      // Paints, other timers and posted messages still reach their windows, so the program goes on
      // working behind the menu.
      DispatchMessageA(&m);
    }
  }
}

// Common start and end of both kinds of tracking; returns the command chosen (0: none).
UINT Track(Tracker& t, const std::function<bool()>& open) {
  // Kept for nested menus started with TPM_RECURSE, so the outer loop gets its tracker back.
  Tracker* outer = t_current;
  t_current = &t;
  if (t.notify) SendMessageA(t.owner, WM_ENTERMENULOOP, t.bar ? FALSE : TRUE, 0);
  bool shown = IsWindow(t.owner) && open();
  if (shown && !t.done && IsWindow(t.owner)) {
    // On the bar no pop-up may be open, so the owner holds the capture. Otherwise the first pop-up
    // does, and it stays open as long as the loop runs.
    t.capture = t.bar ? t.owner : t.levels.front().window;
    SetCapture(t.capture);
    RunLoop(t);
  }
  StopHoverTimer(t);
  // Released only if it is still held here; a window that took it meanwhile keeps it.
  if (GetCapture() == t.capture && t.capture) ReleaseCapture();
  bool ownerAlive = IsWindow(t.owner);
  // Flags of 0xFFFF with no menu tell the owner that the menu has closed.
  if (t.notify && ownerAlive) SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  CloseFrom(t, 0);
  if (t.bar) {
    t.barHot = -1;
    // For this one redraw the tracker is hidden, so TrackedBarState does not find it and the bar
    // is drawn without its highlight.
    t_current = outer;
    if (ownerAlive) RedrawMenuBar(t.owner);
    t_current = &t;
  }
  if (t.notify && IsWindow(t.owner)) SendMessageA(t.owner, WM_EXITMENULOOP, t.bar ? FALSE : TRUE, 0);
  t_current = outer;
  if (t.replay) {
    // The press that ended the menu reaches the window under the pointer, as on Windows.
    DWORD down = t.replayMsg == WM_RBUTTONDOWN || t.replayMsg == WM_RBUTTONDBLCLK   ? MOUSEEVENTF_RIGHTDOWN
                 : t.replayMsg == WM_MBUTTONDOWN || t.replayMsg == WM_MBUTTONDBLCLK ? MOUSEEVENTF_MIDDLEDOWN
                                                                                     : MOUSEEVENTF_LEFTDOWN;
    mouse_event(down, 0, 0, 0, 0);
  }
  // An item with id 0 also returns 0, so callers that post a command test chosen and not this
  // value.
  if (!t.chosen) return 0;
  return t.command;
}

void InitMenu(Tracker& t, HMENU menu) {
  if (t.notify && IsWindow(t.owner)) SendMessageA(t.owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
}

LRESULT CALLBACK MenuWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Pop-ups keep no state of their own: the running tracker is searched for the window, and one
  // that isn't found has a null level.
  Tracker* t = t_current;
  const Level* level = nullptr;
  if (t)
    for (const Level& l : t->levels)
      if (l.window == hwnd) level = &l;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc && level) {
        // Copies: an owner-drawn item's handler may run code that changes the levels.
        MenuLayout layout = level->layout;
        HMENU menu = level->menu;
        int hot = level->hot;
        DrawPopup(dc, menu, layout, hot, t->owner, t->cues);
      }
      // BeginPaint and EndPaint run even without a level, or the update region would stay and
      // WM_PAINT would keep coming.
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case MN_GETHMENU: return level ? reinterpret_cast<LRESULT>(level->menu) : 0;
    case WM_CANCELMODE:
      if (t) t->done = true;
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterMenuClass() {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = MenuWndProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  RegisterClassA(&wc);
}

int NextSelectable(HMENU menu, int from, int step, bool allowDisabled) {
  std::vector<MenuItem> items = MenuItemsOf(menu);
  int n = int(items.size());
  if (!n) return -1;
  int i = from;
  // At most n steps, the last of which lands on a valid from again, so a menu with one selectable
  // item returns that item.
  for (int k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, so n is added and reduced again: from
    // 0 with step -1 and n = 5 the result is 4.
    i = ((i + step) % n + n) % n;
    const MenuItem& it = items[size_t(i)];
    if (!it.Separator() && (allowDisabled || !it.Disabled())) return i;
  }
  return -1;
}

bool TrackedBarState(HWND hwnd, int* hot, bool* open, bool* cues) {
  Tracker* t = t_current;
  if (!t || !t->bar || t->owner != hwnd) return false;
  *hot = t->barHot;
  *open = !t->levels.empty();
  *cues = t->cues;
  return true;
}

// Looks in the innermost loop only. Each output pointer may be null, and on false none is written.
bool TrackedPopup(HMENU menu, RECT* screen, MenuLayout* layout, HWND* window) {
  Tracker* t = t_current;
  if (!t) return false;
  for (const Level& l : t->levels)
    if (l.menu == menu) {
      if (screen) *screen = l.screen;
      if (layout) *layout = l.layout;
      if (window) *window = l.window;
      return true;
    }
  return false;
}

void TrackMenuBar(HWND hwnd, int item, bool execute, bool keyboard) {
  // A call while any loop runs on this thread is ignored.
  if (t_current) return;
  Tracker t;
  t.owner = hwnd;
  t.bar = true;
  t.cues = keyboard;
  RECT inWindow;
  if (!BarGeometry(hwnd, &t.barMenu, &inWindow, &t.barScreen, &t.barLayout)) return;
  // An unusable index falls back to the first item that is not a separator, even a disabled one.
  if (item < 0 || size_t(item) >= t.barLayout.items.size()) item = NextSelectable(t.barMenu, -1, 1, true);
  if (item < 0) return;
  UINT cmd = Track(t, [&] {
    InitMenu(t, t.barMenu);
    if (t.done || !IsWindow(hwnd)) return false;
    // The owner may have changed the bar in WM_INITMENU.
    if (!BarGeometry(hwnd, &t.barMenu, &inWindow, &t.barScreen, &t.barLayout) ||
        size_t(item) >= t.barLayout.items.size())
      return false;
    if (execute)
      ExecuteBar(t, item, keyboard);
    else
      SelectBarItem(t, item, false, false, false);
    return true;
  });
  // Posted, not sent, so the command is handled from the message queue after tracking has unwound.
  if (t.chosen && IsWindow(hwnd)) PostMessageA(hwnd, t.chosenSystem ? WM_SYSCOMMAND : WM_COMMAND, cmd, 0);
}

void TrackSystemMenu(HWND hwnd, bool keyboard) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu || t_current) return;
  // Only what the window can do now is enabled.
  LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
  EnableMenuItem(menu, SC_RESTORE, (minimized || maximized) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MOVE, maximized ? MF_GRAYED : MF_ENABLED);
  // A sizing frame alone is not enough: a maximized window with WS_THICKFRAME still gets this item
  // greyed.
  EnableMenuItem(menu, SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized ? MF_ENABLED : MF_GRAYED);
  RECT wr;
  GetWindowRect(hwnd, &wr);
  Tracker t;
  t.owner = hwnd;
  t.system = true;
  t.cues = keyboard;
  UINT cmd = Track(t, [&] {
    InitMenu(t, menu);
    return !t.done && OpenLevel(t, menu, 0, POINT{wr.left, wr.top}, TPM_LEFTALIGN, nullptr, keyboard);
  });
  if (t.chosen && IsWindow(hwnd)) PostMessageA(hwnd, WM_SYSCOMMAND, cmd, 0);
}

}  // namespace zwin

using namespace zwin;

BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm) {
  if (!IsMenu(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A second menu on the same thread needs TPM_RECURSE; Track then nests it inside the running
  // one.
  if (t_current && !(uFlags & TPM_RECURSE)) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  if (lptpm && lptpm->cbSize != sizeof(TPMPARAMS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Tracker t;
  t.owner = hwnd;
  t.flags = uFlags;
  t.notify = !(uFlags & TPM_NONOTIFY);
  // Kept apart from the command, because Track returns 0 both when nothing opened and when the
  // menu closed without a choice.
  bool shown = false;
  UINT cmd = Track(t, [&] {
    InitMenu(t, hMenu);
    if (t.done) return false;
    shown = OpenLevel(t, hMenu, 0, POINT{x, y}, uFlags, lptpm ? &lptpm->rcExclude : nullptr, false);
    return shown;
  });
  if (!shown) return FALSE;
  // The id is the return value here and no message is posted; 0 means nothing was chosen.
  if (uFlags & TPM_RETURNCMD) return BOOL(cmd);
  if (t.chosen && t.notify && IsWindow(hwnd))
    PostMessageA(hwnd, t.chosenSystem ? WM_SYSCOMMAND : WM_COMMAND, t.command, 0);
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL WINAPI EndMenu(void) {
  Tracker* t = t_current;
  if (!t) return FALSE;
  // Only marks the innermost loop as finished; its windows close when control is back in Track.
  t->done = true;
  // Wakes the loop if it waits.
  PostMessageA(t->levels.empty() ? t->owner : t->levels.front().window, WM_NULL, 0, 0);
  return TRUE;
}
