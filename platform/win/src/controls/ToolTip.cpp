// Tooltips (tooltips_class32). The tip learns where the mouse is from relayed messages
// (TTM_RELAYEVENT, or the tool windows it subclassed for TTF_SUBCLASS), waits the initial
// delay, asks for callback texts (TTN_NEEDTEXTA or W, by the tool window's WM_NOTIFYFORMAT
// answer), and shows itself top-most without ever taking activation. While shown, a timer
// watches the cursor so that leaving the tool hides it even when no message is relayed.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

// These identify timers on the tip's own window. Setting one that is already running restarts it,
// so a repeated Show begins the display time anew.
enum Timers : UINT_PTR { kShowTimer = 1, kPopTimer = 2, kWatchTimer = 3 };
const char kSubclassProp[] = "ZephToolTipSubclass";

// Own copy of a registered TOOLINFO. The pair hwnd and id is its identity; literal text is copied,
// so the caller's buffer need not outlive the message.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  // With TTF_IDISHWND this holds a window handle, which ToolWindow casts back.
  UINT_PTR id = 0;
  // Client coordinates of hwnd. Hit testing uses the real window rectangle instead when
  // TTF_IDISHWND is set.
  RECT rect{};
  HINSTANCE hinst = nullptr;
  std::string text;
  // Set while the text must be requested from hwnd. TextOf clears it once the owner answers with
  // TTF_DI_SETITEM.
  bool callback = false;
  UINT resourceId = 0;  // text from a string resource of hinst
  LPARAM param = 0;
  bool unicode = false;  // the tool window wants TTN_NEEDTEXTW
};

// State of one tip window, allocated in WM_NCCREATE, kept in window slot 0 and deleted in
// WM_NCDESTROY.
struct TipState {
  std::vector<Tool> tools;
  // An index into tools, or -1 for none, so erasing an earlier tool must shift it. In tracking
  // mode it names the tracked tool, wherever the mouse is.
  int current = -1;  // the tool under the mouse
  bool shown = false;
  bool active = true;
  // While set, OnMouse ignores relayed messages, so mouse movement cannot replace the tracked
  // tool.
  bool tracking = false;
  POINT trackPos{0, 0};
  UINT initial = 0, autopop = 0, reshow = 0;  // 0 = derived from the double-click time
  COLORREF bk = CLR_DEFAULT, fg = CLR_DEFAULT;
  // Negative means a single line without wrapping; zero or more allows several lines.
  int maxWidth = -1;
  RECT margin{4, 2, 4, 2};
  std::string title;
  std::string showing;  // the text being shown
  // Borrowed from the WM_SETFONT sender and not deleted here. Null selects the stock GUI font.
  HFONT font = nullptr;
  ULONGLONG hiddenAt = 0;  // for the reshow delay
};

TipState* StateOf(HWND hwnd) { return reinterpret_cast<TipState*>(GetWindowLongPtrA(hwnd, 0)); }

// The three delays are in milliseconds. An unset autopop or reshow follows the initial delay, even
// one set explicitly: a double-click time of 500 gives 500, 5000 and 100, while an initial delay
// of 200 gives 200, 2000 and 40.
UINT InitialDelay(const TipState& s) { return s.initial ? s.initial : GetDoubleClickTime(); }
UINT AutopopDelay(const TipState& s) { return s.autopop ? s.autopop : 10 * InitialDelay(s); }
UINT ReshowDelay(const TipState& s) { return s.reshow ? s.reshow : std::max(1u, InitialDelay(s) / 5); }

HFONT FontOf(const TipState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

bool Matches(const Tool& t, HWND hwnd, UINT_PTR id) {
  return t.hwnd == hwnd && t.id == id;
}

int FindTool(const TipState& s, const TOOLINFOA* ti) {
  // A null pointer counts as not found, so callers that test for a negative index need no separate
  // null check before they read ti.
  if (!ti) return -1;
  for (size_t i = 0; i < s.tools.size(); ++i)
    if (Matches(s.tools[i], ti->hwnd, ti->uId)) return int(i);
  return -1;
}

// The window a tool watches: the tool itself for TTF_IDISHWND, else its owner window.
HWND ToolWindow(const Tool& t) { return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd; }

// Which tool a point (screen coordinates) over `window` belongs to.
int ToolAt(const TipState& s, HWND window, POINT screen) {
  // Tools are tried in the order they were added, so the first one wins where rectangles overlap.
  for (size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& t = s.tools[i];
    // Tracked tools are shown by TTM_TRACKACTIVATE and must not be picked by mouse position.
    if (t.flags & TTF_TRACK) continue;
    HWND tw = ToolWindow(t);
    if (!tw || !IsWindow(tw)) continue;
    if (t.flags & TTF_IDISHWND) {
      if (tw != window) continue;
      RECT wr;
      GetWindowRect(tw, &wr);
      if (PtInRect(&wr, screen)) return int(i);
    } else {
      if (tw != window) continue;
      POINT pt = screen;
      ScreenToClient(tw, &pt);
      // PtInRect leaves out the right and bottom edges: a tool spanning x 0 to 10 matches 9 but
      // not 10, so adjoining tools do not both claim a pixel.
      if (PtInRect(&t.rect, pt)) return int(i);
    }
  }
  return -1;
}

// Replaces whatever text source the tool had with one of three: callback, string resource or
// copied literal. Null leaves an empty text, which Show treats as nothing to display.
void SetText(Tool& t, LPCSTR text, HINSTANCE hinst) {
  // This comparison has to come first, because the callback marker is a special pointer value and
  // must not be read as a string.
  t.callback = text == LPSTR_TEXTCALLBACKA;
  t.resourceId = 0;
  t.text.clear();
  if (t.callback) return;
  // A null pointer also passes IS_INTRESOURCE, hence the separate test for it.
  if (text && IS_INTRESOURCE(text)) {
    t.resourceId = UINT(reinterpret_cast<ULONG_PTR>(text));
    t.hinst = hinst;
  } else if (text) {
    t.text = text;
  }
}

std::string Narrow(const WCHAR* w) {
  if (!w) return {};
  // With length -1 the count includes the terminator. A failed conversion gives 0; the buffer
  // still gets one zero byte, so strlen below finds an end and the result is empty.
  int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(std::max(n, 1)), '\0');
  WideCharToMultiByte(CP_ACP, 0, w, -1, &out[0], n, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string ResourceText(HINSTANCE hinst, UINT id) {
  // The zeroed buffer makes a missing resource yield an empty string. Longer texts are cut to 1023
  // characters plus the terminator.
  char buf[1024] = {};
  LoadStringA(hinst, id, buf, sizeof buf);
  return buf;
}

// The tool's text now: its own, a resource, or what the tool window answers to TTN_NEEDTEXT.
std::string TextOf(HWND tip, Tool& t) {
  if (t.resourceId) return ResourceText(t.hinst, t.resourceId);
  if (!t.callback) return t.text;
  // The request is a synchronous WM_NOTIFY, so the owner's code runs inside this call and may send
  // messages back to the tip.
  HWND target = t.hwnd;
  if (!target || !IsWindow(target)) return {};
  UINT_PTR id = t.id;
  if (t.unicode) {
    NMTTDISPINFOW di{};
    di.hdr = NMHDR{tip, id, UINT(TTN_NEEDTEXTW)};
    di.uFlags = t.flags;
    di.lParam = t.param;
    SendMessageA(target, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&di));
    // The owner asked for its answer to be kept: the text is stored below and later calls return
    // it without another notification.
    if (di.uFlags & TTF_DI_SETITEM) t.callback = false;
    std::string out;
    if (di.lpszText && IS_INTRESOURCE(di.lpszText))
      out = ResourceText(di.hinst, UINT(reinterpret_cast<ULONG_PTR>(di.lpszText)));
    else
      out = Narrow(di.lpszText ? di.lpszText : di.szText);
    if (!t.callback) t.text = out;
    return out;
  }
  NMTTDISPINFOA di{};
  di.hdr = NMHDR{tip, id, UINT(TTN_NEEDTEXTA)};
  di.uFlags = t.flags;
  di.lParam = t.param;
  SendMessageA(target, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&di));
  std::string out;
  // The answer may be a resource id, a pointer to the owner's string, or the built-in szText
  // buffer, which is also used when the pointer was left null.
  if (di.lpszText && IS_INTRESOURCE(di.lpszText))
    out = ResourceText(di.hinst, UINT(reinterpret_cast<ULONG_PTR>(di.lpszText)));
  else if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACKA)
    out = di.lpszText;
  else
    out = std::string(di.szText, strnlen(di.szText, sizeof di.szText));
  if (di.uFlags & TTF_DI_SETITEM) {
    t.callback = false;
    t.text = out;
  }
  return out;
}

// Shared by measuring and painting, so that both treat prefixes and line breaks alike; a
// difference would make the text miss the window size.
UINT DrawFlags(HWND tip, const TipState& s) {
  UINT f = DT_LEFT | DT_NOCLIP;
  if (GetWindowLongA(tip, GWL_STYLE) & TTS_NOPREFIX) f |= DT_NOPREFIX;
  f |= s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
  return f;
}

// The tip's window size for its text (multi-line only when a maximum width is set).
SIZE TipSize(HWND tip, const TipState& s, const std::string& text) {
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  const UINT flags = DrawFlags(tip, s) | DT_CALCRECT;
  // A tip is as wide as its widest line; only lines wider than the maximum are broken.
  RECT r{0, 0, 32767, 0};
  // The first pass measures without wrapping. With a maximum of 200, a text 150 wide keeps its
  // 150, while one 350 wide is measured again in a rectangle of 200 to get its wrapped height.
  DrawTextA(dc, text.c_str(), int(text.size()), &r, flags & ~UINT(DT_WORDBREAK));
  if (s.maxWidth >= 0 && r.right - r.left > s.maxWidth) {
    r = RECT{0, 0, s.maxWidth, 0};
    DrawTextA(dc, text.c_str(), int(text.size()), &r, flags);
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  if (!s.title.empty()) {
    RECT t{0, 0, 32767, 0};
    DrawTextA(dc, s.title.c_str(), int(s.title.size()), &t, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    w = std::max(w, int(t.right - t.left));
    // The 2 pixels are the gap that Paint leaves between title and text.
    h += t.bottom - t.top + 2;
  }
  // The previous font goes back before the DC is released, so the tip's font is no longer selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  // The extra 2 is a one-pixel border on both sides. With the default margins, a text of 100 by 13
  // gives a window of 110 by 19.
  return SIZE{w + s.margin.left + s.margin.right + 2, h + s.margin.top + s.margin.bottom + 2};
}

// Keeps the tip on the monitor that holds its anchor point.
POINT OnMonitor(POINT at, SIZE size) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoA(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi)) {
    // The left and top limits are applied last, so a tip larger than the monitor keeps its
    // beginning visible. On a monitor from 0 to 1920, a tip 110 wide anchored at 1900 moves to
    // 1810.
    at.x = std::max(mi.rcMonitor.left, std::min(at.x, mi.rcMonitor.right - size.cx));
    at.y = std::max(mi.rcMonitor.top, std::min(at.y, mi.rcMonitor.bottom - size.cy));
  }
  return at;
}

// Sends a plain notification to the tool's owner and returns its answer, or 0 when there is no
// live owner window.
LRESULT NotifyOwner(HWND tip, const Tool& t, UINT code) {
  NMHDR nm{tip, t.id, code};
  return (t.hwnd && IsWindow(t.hwnd)) ? SendMessageA(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// Can be called when nothing is shown: it then just stops the two timers. TTN_POP goes to the tool
// in current, so a caller that clears or erases that tool must do so afterwards.
void Hide(HWND tip, TipState& s) {
  KillTimer(tip, kPopTimer);
  KillTimer(tip, kWatchTimer);
  if (!s.shown) return;
  // Cleared before the owner is notified, so a nested Hide from its handler returns early and
  // sends no second TTN_POP.
  s.shown = false;
  s.hiddenAt = GetTickCount64();
  ShowWindow(tip, SW_HIDE);
  if (s.current >= 0 && size_t(s.current) < s.tools.size()) NotifyOwner(tip, s.tools[size_t(s.current)], UINT(TTN_POP));
}

// Shows the current tool's tip; tracked tips go to the tracking point.
void Show(HWND tip, TipState& s) {
  if (s.current < 0 || size_t(s.current) >= s.tools.size()) return;
  Tool& t = s.tools[size_t(s.current)];
  std::string text = TextOf(tip, t);
  // Fetching the text may have run owner code that destroyed the tip or dropped the current tool.
  // The window is tested first because the state is deleted along with it.
  if (!IsWindow(tip) || s.current < 0) return;
  if (text.empty()) {
    Hide(tip, s);
    return;
  }
  // Paint draws this copy, so repainting does not ask the owner for the text again.
  s.showing = text;
  SIZE size = TipSize(tip, s, text);
  POINT at;
  if (t.flags & TTF_TRACK) {
    at = s.trackPos;
    // Without TTF_ABSOLUTE the tip sits just below and right of the point.
    if (!(t.flags & TTF_ABSOLUTE)) {
      at.x += 2;
      at.y += 2;
    }
  } else if (t.flags & TTF_CENTERTIP) {
    RECT r;
    if (t.flags & TTF_IDISHWND) {
      GetWindowRect(ToolWindow(t), &r);
    } else {
      r = t.rect;
      // Converts the client rectangle to screen coordinates, which the window position needs.
      MapWindowPoints(t.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    // Centred below the tool: for a tool from x 100 to 200 and a tip 60 wide, x is (100 + 200 -
    // 60) / 2 = 120.
    at = POINT{(r.left + r.right - size.cx) / 2, r.bottom + 2};
  } else {
    GetCursorPos(&at);
    // Moves the tip down to clear the pointer: a cursor height of 32 gives an offset of 21.
    at.y += GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
  }
  at = OnMonitor(at, size);
  // Show also serves to refresh or move a visible tip; remembering the earlier state keeps
  // TTN_SHOW to real appearances.
  bool wasShown = s.shown;
  s.shown = true;
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(tip, nullptr, TRUE);
  if (!wasShown) {
    // A TRUE answer means the owner placed the tip itself; the position above stays otherwise.
    NotifyOwner(tip, t, UINT(TTN_SHOW));
  }
  // A tracked tip stays until it is told to go, so it gets neither the display limit nor the
  // cursor watch.
  if (!(t.flags & TTF_TRACK)) {
    SetTimer(tip, kPopTimer, AutopopDelay(s), nullptr);
    SetTimer(tip, kWatchTimer, 100, nullptr);
  }
}

// A relayed mouse message: the current tool may change, and presses hide the tip.
void OnMouse(HWND tip, TipState& s, const MSG& m) {
  if (!s.active || s.tracking) return;
  if (m.message != WM_MOUSEMOVE && m.message != WM_NCMOUSEMOVE) {
    // The range covers presses, releases and double clicks of the left, right and middle buttons.
    // The current tool is kept, so the tip does not return until the mouse has left that tool.
    if (m.message >= WM_LBUTTONDOWN && m.message <= WM_MBUTTONDBLCLK) {
      KillTimer(tip, kShowTimer);
      Hide(tip, s);
    }
    return;
  }
  POINT screen = m.pt;
  if (m.message == WM_MOUSEMOVE) {
    // WM_MOUSEMOVE carries client coordinates, whereas the non-client message uses the screen
    // position in pt. The casts to short keep negative values: 0xFFFB becomes -5.
    screen = POINT{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
    ClientToScreen(m.hwnd, &screen);
  }
  int tool = ToolAt(s, m.hwnd, screen);
  // Movement within the same tool does not restart the show timer, so the delay counts from
  // entering the tool.
  if (tool == s.current) return;
  // Must be read before Hide clears it; moving straight from a visible tip to another tool earns
  // the shorter reshow delay.
  bool wasShown = s.shown;
  Hide(tip, s);
  s.current = tool;
  KillTimer(tip, kShowTimer);
  if (tool < 0) return;
  bool soon = wasShown || (s.hiddenAt && GetTickCount64() - s.hiddenAt < AutopopDelay(s));
  SetTimer(tip, kShowTimer, soon ? ReshowDelay(s) : InitialDelay(s), nullptr);
}

// Subclassed tool windows pass their mouse messages to every tip that asked.
struct SubclassInfo {
  WNDPROC old = nullptr;
  std::vector<HWND> tips;
};

LRESULT CALLBACK ToolWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<SubclassInfo*>(GetPropA(hwnd, kSubclassProp));
  if (!info) return DefWindowProcA(hwnd, msg, wParam, lParam);
  WNDPROC old = info->old;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL) || msg == WM_NCMOUSEMOVE) {
    // A window procedure receives no MSG, so one is rebuilt in the form TTM_RELAYEVENT expects.
    MSG m{hwnd, msg, wParam, lParam, DWORD(GetMessageTime()), {}};
    GetCursorPos(&m.pt);
    // Iterates over a copy, because handling a relayed message can add or remove tips in the list.
    std::vector<HWND> tips = info->tips;
    for (HWND tip : tips)
      if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  if (msg == WM_NCDESTROY) {
    // The record goes before the last message is forwarded; old was copied earlier, so the
    // original procedure still receives WM_NCDESTROY.
    RemovePropA(hwnd, kSubclassProp);
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    delete info;
  }
  return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

void Subclass(HWND tip, HWND window) {
  if (!window || !IsWindow(window)) return;
  auto* info = reinterpret_cast<SubclassInfo*>(GetPropA(window, kSubclassProp));
  // A window is subclassed once however many tips or tools use it; later calls just add their tip
  // to the list, without duplicates.
  if (!info) {
    info = new SubclassInfo;
    info->old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolWindowProc)));
    SetPropA(window, kSubclassProp, reinterpret_cast<HANDLE>(info));
  }
  if (std::find(info->tips.begin(), info->tips.end(), tip) == info->tips.end()) info->tips.push_back(tip);
}

void Unsubclass(HWND tip, HWND window) {
  if (!window || !IsWindow(window)) return;
  auto* info = reinterpret_cast<SubclassInfo*>(GetPropA(window, kSubclassProp));
  if (!info) return;
  info->tips.erase(std::remove(info->tips.begin(), info->tips.end(), tip), info->tips.end());
  // The subclass stays until the window ends: another subclass may sit above it.
}

void FillToolInfo(const Tool& t, TOOLINFOA* ti) {
  ti->uFlags = t.flags;
  ti->hwnd = t.hwnd;
  ti->uId = t.id;
  ti->rect = t.rect;
  ti->hinst = t.hinst;
  if (t.callback)
    ti->lpszText = LPSTR_TEXTCALLBACKA;
  else if (t.resourceId)
    ti->lpszText = MAKEINTRESOURCEA(t.resourceId);
  // lParam exists only in the larger structure, so the caller's cbSize decides whether it may be
  // written.
  if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) ti->lParam = t.param;
}

void Paint(HWND tip, HDC dc, TipState& s) {
  RECT rc;
  GetClientRect(tip, &rc);
  COLORREF bk = s.bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : s.bk;
  COLORREF fg = s.fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : s.fg;
  zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, bk);
  zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.top + 1, zwin::CurrentLook().border);
  zwin::FillSolid(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom, zwin::CurrentLook().border);
  zwin::FillSolid(dc, rc.left, rc.top, rc.left + 1, rc.bottom, zwin::CurrentLook().border);
  zwin::FillSolid(dc, rc.right - 1, rc.top, rc.right, rc.bottom, zwin::CurrentLook().border);
  // Insets the text by the one-pixel border plus the margins, the same amounts that TipSize added.
  RECT text{rc.left + 1 + s.margin.left, rc.top + 1 + s.margin.top, rc.right - 1 - s.margin.right,
            rc.bottom - 1 - s.margin.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fg);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  if (!s.title.empty()) {
    RECT t = text;
    // The measuring pass shrinks t to the title's height, and its bottom then fixes where the body
    // text starts.
    DrawTextA(dc, s.title.c_str(), int(s.title.size()), &t, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    DrawTextA(dc, s.title.c_str(), int(s.title.size()), &t, DT_SINGLELINE | DT_NOPREFIX);
    text.top = t.bottom + 2;
  }
  DrawTextA(dc, s.showing.c_str(), int(s.showing.size()), &text, DrawFlags(tip, s));
  SelectObject(dc, old);
}

LRESULT CALLBACK ToolTipProc(HWND tip, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_NCCREATE or after WM_NCDESTROY; those go to
  // DefWindowProc.
  TipState* s = StateOf(tip);
  switch (msg) {
    case WM_NCCREATE: {
      SetWindowLongPtrA(tip, 0, reinterpret_cast<LONG_PTR>(new TipState));
      // A tip is always a top-most tool window, whatever the caller's styles said.
      SetWindowLongA(tip, GWL_STYLE, (GetWindowLongA(tip, GWL_STYLE) & ~WS_CHILD) | WS_POPUP);
      SetWindowLongA(tip, GWL_EXSTYLE, GetWindowLongA(tip, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
      return DefWindowProcA(tip, msg, wParam, lParam);
    }
    case WM_NCDESTROY:
      if (s)
        for (const Tool& t : s->tools)
          if (t.flags & TTF_SUBCLASS) Unsubclass(tip, ToolWindow(t));
      delete s;
      // Clearing the slot keeps a later message from reaching the deleted state.
      SetWindowLongPtrA(tip, 0, 0);
      return DefWindowProcA(tip, msg, wParam, lParam);
  }
  if (!s) return DefWindowProcA(tip, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(tip, msg, wParam, &painted, [&](HDC dc) { Paint(tip, dc, *s); })) return painted;
  switch (msg) {
    case TTM_ADDTOOLA: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      // Refuses a structure too small to read and a second tool with the same hwnd and uId, since
      // lookups could find just the first.
      if (!ti || ti->cbSize < TTTOOLINFOA_V1_SIZE || FindTool(*s, ti) >= 0) return FALSE;
      Tool t;
      t.flags = ti->uFlags;
      t.hwnd = ti->hwnd;
      t.id = ti->uId;
      t.rect = ti->rect;
      t.hinst = ti->hinst;
      if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) t.param = ti->lParam;
      SetText(t, ti->lpszText, ti->hinst);
      // Asked once, when the tool is added; the answer decides which notification form TextOf
      // sends.
      t.unicode = t.hwnd && SendMessageA(t.hwnd, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(tip), NF_QUERY) == NFR_UNICODE;
      if (t.flags & TTF_SUBCLASS) Subclass(tip, ToolWindow(t));
      s->tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      int i = FindTool(*s, reinterpret_cast<const TOOLINFOA*>(lParam));
      if (i < 0) return 0;
      if (i == s->current) {
        KillTimer(tip, kShowTimer);
        // Runs before the erase, while the index still names this tool, so TTN_POP reaches the
        // right owner.
        Hide(tip, *s);
        s->current = -1;
        s->tracking = false;
      } else if (i < s->current) {
        // Later entries move down by one: with current at 3, deleting tool 1 makes it 2.
        --s->current;
      }
      // Copied because the erase destroys the entry, and the check for remaining watchers must not
      // count it.
      const Tool gone = s->tools[size_t(i)];
      s->tools.erase(s->tools.begin() + i);
      // The window keeps relaying while another of this tip's tools watches it.
      if (gone.flags & TTF_SUBCLASS) {
        const HWND w = ToolWindow(gone);
        if (std::none_of(s->tools.begin(), s->tools.end(),
                         [&](const Tool& t) { return (t.flags & TTF_SUBCLASS) && ToolWindow(t) == w; }))
          Unsubclass(tip, w);
      }
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (i >= 0) s->tools[size_t(i)].rect = ti->rect;
      return 0;
    }
    case TTM_GETTOOLINFOA: {
      auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (i < 0) return FALSE;
      FillToolInfo(s->tools[size_t(i)], ti);
      return TRUE;
    }
    case TTM_SETTOOLINFOA: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (i < 0) return 0;
      Tool& t = s->tools[size_t(i)];
      t.flags = ti->uFlags;
      t.rect = ti->rect;
      t.hinst = ti->hinst;
      if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) t.param = ti->lParam;
      SetText(t, ti->lpszText, ti->hinst);
      // Showing again fetches the new text, resizes the window and restarts the display time,
      // without another TTN_SHOW.
      if (s->shown && i == s->current) Show(tip, *s);
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (i < 0) return 0;
      SetText(s->tools[size_t(i)], ti->lpszText, ti->hinst);
      if (s->shown && i == s->current) Show(tip, *s);
      return 0;
    }
    case TTM_GETTEXTA: {
      auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (i < 0 || !ti->lpszText) return 0;
      Tool& t = s->tools[size_t(i)];
      // Callback tools report an empty string here; the owner is not asked.
      std::string text = t.callback ? std::string() : (t.resourceId ? ResourceText(t.hinst, t.resourceId) : t.text);
      // wParam is the buffer size when given; the old form assumed 80 characters.
      zwin::ctl::CopyText(text, ti->lpszText, wParam ? size_t(wParam) : 80);
      return LRESULT(std::strlen(ti->lpszText));
    }
    case TTM_GETTOOLCOUNT: return LRESULT(s->tools.size());
    case TTM_ENUMTOOLSA: {
      auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
      if (!ti || wParam >= s->tools.size()) return FALSE;
      FillToolInfo(s->tools[wParam], ti);
      return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
      if (s->current < 0 || !s->shown) return FALSE;
      if (auto* ti = reinterpret_cast<TOOLINFOA*>(lParam)) FillToolInfo(s->tools[size_t(s->current)], ti);
      return TRUE;
    }
    case TTM_HITTESTA: {
      auto* ht = reinterpret_cast<TTHITTESTINFOA*>(lParam);
      if (!ht) return FALSE;
      POINT screen = ht->pt;
      // ToolAt expects screen coordinates, while the hit-test point is relative to ht->hwnd.
      ClientToScreen(ht->hwnd, &screen);
      int i = ToolAt(*s, ht->hwnd, screen);
      if (i < 0) return FALSE;
      // Tool details are filled in only if the caller set a valid size for the embedded structure.
      if (ht->ti.cbSize >= TTTOOLINFOA_V1_SIZE) FillToolInfo(s->tools[size_t(i)], &ht->ti);
      return TRUE;
    }
    case TTM_WINDOWFROMPOINT: {
      auto* pt = reinterpret_cast<const POINT*>(lParam);
      return pt ? reinterpret_cast<LRESULT>(WindowFromPoint(*pt)) : 0;
    }
    case TTM_RELAYEVENT: {
      if (auto* m = reinterpret_cast<const MSG*>(lParam)) OnMouse(tip, *s, *m);
      return 0;
    }
    case TTM_ACTIVATE:
      s->active = wParam != 0;
      if (!s->active) {
        KillTimer(tip, kShowTimer);
        Hide(tip, *s);
        // Forgetting the tool lets the next mouse move over it start a new delay after
        // reactivation.
        s->current = -1;
      }
      return 0;
    case TTM_TRACKACTIVATE: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (wParam && i >= 0) {
        s->current = i;
        s->tracking = true;
        Show(tip, *s);
      } else if (!wParam && s->tracking && (i < 0 || i == s->current)) {
        Hide(tip, *s);
        s->tracking = false;
        s->current = -1;
      }
      return 0;
    }
    case TTM_TRACKPOSITION:
      // Signed, because monitors left of or above the primary one have negative coordinates:
      // 0xFF38 is -200.
      s->trackPos = POINT{short(LOWORD(lParam)), short(HIWORD(lParam))};
      if (s->tracking && s->shown) Show(tip, *s);
      return 0;
    case TTM_SETDELAYTIME: {
      UINT v = UINT(short(LOWORD(lParam)));
      // A negative value returns to the derived delay. Zero has the same effect, since 0 is stored
      // as unset.
      bool reset = short(LOWORD(lParam)) < 0;
      switch (wParam) {
        case TTDT_INITIAL: s->initial = reset ? 0 : v; break;
        case TTDT_AUTOPOP: s->autopop = reset ? 0 : v; break;
        case TTDT_RESHOW: s->reshow = reset ? 0 : v; break;
        // Sets all three in the usual proportions: 500 gives 500, 5000 and 100. The reshow value
        // is at least 1, as 0 would mean unset.
        case TTDT_AUTOMATIC:
          s->initial = reset ? 0 : v;
          s->autopop = reset ? 0 : v * 10;
          s->reshow = reset ? 0 : std::max(1u, v / 5);
          break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      switch (wParam) {
        case TTDT_INITIAL: return InitialDelay(*s);
        case TTDT_AUTOPOP: return AutopopDelay(*s);
        case TTDT_RESHOW: return ReshowDelay(*s);
      }
      return 0;
    case TTM_SETTIPBKCOLOR: s->bk = COLORREF(wParam); InvalidateRect(tip, nullptr, TRUE); return 0;
    case TTM_SETTIPTEXTCOLOR: s->fg = COLORREF(wParam); InvalidateRect(tip, nullptr, TRUE); return 0;
    // Returns the colour in effect, resolving CLR_DEFAULT to the system colour as Paint does.
    case TTM_GETTIPBKCOLOR: return s->bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : s->bk;
    case TTM_GETTIPTEXTCOLOR: return s->fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : s->fg;
    case TTM_SETMAXTIPWIDTH: {
      int old = s->maxWidth;
      s->maxWidth = int(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return s->maxWidth;
    case TTM_SETMARGIN:
      if (auto* r = reinterpret_cast<const RECT*>(lParam)) s->margin = *r;
      return 0;
    case TTM_GETMARGIN:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = s->margin;
      return 0;
    case TTM_SETTITLEA:
      s->title = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return TRUE;
    // The current tool is kept, so TTM_POPUP can bring the same tip back.
    case TTM_POP:
      KillTimer(tip, kShowTimer);
      Hide(tip, *s);
      return 0;
    case TTM_POPUP:
      if (s->current >= 0) Show(tip, *s);
      return 0;
    case TTM_UPDATE:
      if (s->shown) Show(tip, *s);
      return 0;
    case TTM_GETBUBBLESIZE: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      int i = FindTool(*s, ti);
      if (i < 0) return 0;
      // For a callback tool this sends the text request to the owner, even though nothing is
      // shown.
      SIZE sz = TipSize(tip, *s, TextOf(tip, s->tools[size_t(i)]));
      return MAKELONG(sz.cx, sz.cy);
    }
    case TTM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      int dx1 = 1 + s->margin.left, dy1 = 1 + s->margin.top, dx2 = 1 + s->margin.right, dy2 = 1 + s->margin.bottom;
      // Nonzero wParam turns a text rectangle into a window rectangle, zero the reverse. With
      // default margins, (10, 10, 110, 23) becomes (5, 7, 115, 26), matching the size TipSize
      // computes.
      if (wParam) {
        r->left -= dx1; r->top -= dy1; r->right += dx2; r->bottom += dy2;
      } else {
        r->left += dx1; r->top += dy1; r->right -= dx2; r->bottom -= dy2;
      }
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == kShowTimer) {
        // Windows timers repeat, so this one is stopped to fire once per tool entered.
        KillTimer(tip, kShowTimer);
        if (s->active) Show(tip, *s);
        return 0;
      }
      if (wParam == kPopTimer) {
        // The current tool stays set, so a mouse resting on or moving within it does not bring the
        // expired tip back.
        Hide(tip, *s);
        return 0;
      }
      if (wParam == kWatchTimer && s->current >= 0) {
        // Leaving the tool hides the tip even when nothing relays the move.
        POINT pt;
        GetCursorPos(&pt);
        HWND under = WindowFromPoint(pt);
        const Tool& t = s->tools[size_t(s->current)];
        // Both tests are needed: another window may cover the tool, or the cursor may have left
        // the tool's rectangle within the same window.
        if (under != ToolWindow(t) || ToolAt(*s, under, pt) != s->current) {
          Hide(tip, *s);
          s->current = -1;
        }
        return 0;
      }
      break;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // Lets mouse input pass to the window below, if that belongs to the same thread.
      if (s->current >= 0 && (s->tools[size_t(s->current)].flags & TTF_TRANSPARENT)) return HTTRANSPARENT;
      break;
    case WM_MOUSEMOVE:
      // The mouse moved onto the tip itself: it gets out of the way.
      if (!s->tracking) Hide(tip, *s);
      return 0;
  }
  return DefWindowProcA(tip, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterToolTipClass() {
  // CS_SAVEBITS lets the system keep the screen area under the tip, so hiding it need not make the
  // windows below repaint.
  ctl::RegisterControlClass(TOOLTIPS_CLASSA, ToolTipProc, CS_SAVEBITS);
}

}  // namespace zwin
