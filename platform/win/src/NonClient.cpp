// The non-client area of a window: frame layout from the metrics table (so AdjustWindowRectEx
// and the client rectangle agree), hit codes, and the default WM_NCPAINT in the flat look.
// Top-level windows draw their frame like children do (the desktop shows the whole surface
// undecorated); only moving and sizing them is handed to the desktop.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "LockOrder.h"
#include "NonClientDetail.h"
#include "ScrollBarDetail.h"
#include "WindowObject.h"
#include "zwin/ControlLook.h"
#include "zwin/MenuBar.h"

namespace zwin {
namespace {

// Guards g_activeCaption and g_pressedButton. It is not recursive and drawing takes it through
// Active and Pressed, so it must be released before anything that paints.
std::mutex g_stateLock;
[[maybe_unused]] const bool g_stateLockListed = zwin::ListLock(zwin::LockRank::kNonClient, g_stateLock);
// A window without an entry counts as inactive.
std::unordered_map<HWND, bool> g_activeCaption;  // WM_NCACTIVATE's last word per window
// One button at a time for the whole process; hit 0 means none.
struct PressedButton {
  HWND hwnd = nullptr;
  LRESULT hit = 0;
};
PressedButton g_pressedButton;

bool Active(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_stateLock);
  auto it = g_activeCaption.find(hwnd);
  return it != g_activeCaption.end() && it->second;
}

bool Pressed(HWND hwnd, LRESULT hit) {
  std::lock_guard<std::mutex> lock(g_stateLock);
  return g_pressedButton.hwnd == hwnd && g_pressedButton.hit == hit;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The order matters because styles combine: WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so
// a captioned window gets at least the dialog frame. The one horizontal metric serves all four
// sides.
int OuterThickness(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return Metric(kCxFrame);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return Metric(kCxDlgFrame);
  if (style & WS_BORDER) return Metric(kCxBorder);
  return 0;
}

// The caller deletes the font. On null, DrawCaption keeps the font already in the DC.
HFONT CaptionFont(bool small) {
  NONCLIENTMETRICSA m{};
  m.cbSize = sizeof(m);
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0)) return nullptr;
  return CreateFontIndirectA(small ? &m.lfSmCaptionFont : &m.lfCaptionFont);
}

// Top and bottom run the full width and the sides fit between them, so no corner is painted twice.
void Ring(HDC dc, const RECT& r, int t, COLORREF c) {
  FillSolid(dc, r.left, r.top, r.right, r.top + t, c);
  FillSolid(dc, r.left, r.bottom - t, r.right, r.bottom, c);
  FillSolid(dc, r.left, r.top + t, r.left + t, r.bottom - t, c);
  FillSolid(dc, r.right - t, r.top + t, r.right, r.bottom - t, c);
}

// Draws the visible line or edge first and fills the rest of l.outer with the face colour.
void DrawOuterFrame(HDC dc, const NonClientLayout& l, DWORD style, DWORD exStyle) {
  if (!l.outer) return;
  LookColors look = CurrentLook();
  RECT r = l.window;
  if (!(style & (WS_THICKFRAME | WS_DLGFRAME)) && !(exStyle & WS_EX_DLGMODALFRAME)) {
    Ring(dc, r, l.outer, GetSysColor(COLOR_WINDOWFRAME));  // WS_BORDER
    return;
  }
  // Pixels used so far, in step with how far r has shrunk. With l.outer = 4 and a raised edge, 2
  // are drawn and a ring of 2 fills the rest.
  int drawn = 1;
  if (exStyle & (WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    drawn = 2;
  } else {
    Ring(dc, r, 1, look.border);
    InflateRect(&r, -1, -1);
  }
  if (l.outer > drawn) Ring(dc, r, l.outer - drawn, look.face);
}

void DrawCaption(HWND hwnd, HDC dc, const NonClientLayout& l, DWORD style, DWORD exStyle) {
  if (Empty(l.caption)) return;
  bool active = Active(hwnd);
  COLORREF back = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  FillSolid(dc, l.caption.left, l.caption.top, l.caption.right, l.caption.bottom, back);
  RECT text = l.caption;
  text.left += 4;
  // The title ends 2 pixels before the leftmost button that is present; absent buttons have empty
  // rectangles.
  for (const RECT* b : {&l.minButton, &l.maxButton, &l.closeButton})
    if (!Empty(*b)) text.right = std::min(text.right, b->left - 2);
  char title[256];
  int n = GetWindowTextA(hwnd, title, sizeof(title));
  if (n > 0 && text.right > text.left) {
    HFONT font = CaptionFont((exStyle & WS_EX_TOOLWINDOW) != 0);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(dc, title, n, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, mode);
    // The old font goes back first, since a font still selected into a DC must not be deleted.
    if (font) {
      SelectObject(dc, old);
      DeleteObject(font);
    }
  }
  // The layout gives both the minimise and maximise boxes when either style is set; the one whose
  // style is missing is drawn inactive.
  struct Button {
    const RECT* rc;
    LRESULT hit;
    UINT kind;
    bool enabled;
  } buttons[] = {
      {&l.closeButton, HTCLOSE, DFCS_CAPTIONCLOSE, true},
      {&l.maxButton, HTMAXBUTTON, UINT((style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX),
       (style & WS_MAXIMIZEBOX) != 0},
      {&l.minButton, HTMINBUTTON, UINT((style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN),
       (style & WS_MINIMIZEBOX) != 0},
  };
  for (const Button& b : buttons) {
    if (Empty(*b.rc)) continue;
    RECT r = *b.rc;
    UINT state = b.kind | DFCS_FLAT | (b.enabled ? 0 : DFCS_INACTIVE) | (Pressed(hwnd, b.hit) ? DFCS_PUSHED : 0);
    DrawFrameControl(dc, &r, DFC_CAPTION, state);
  }
}

void DrawEdges(HDC dc, const NonClientLayout& l, DWORD exStyle) {
  RECT r = l.edges;
  // BF_ADJUST shrinks r, so with both styles the client edge is drawn inside the static edge.
  if (exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

}  // namespace

// Fills the rectangles in window coordinates, with (0,0) at the window's top-left corner. Hit
// testing and painting both use them, so what is drawn is what is hit. False for an unknown window
// or the desktop, and then the rectangles are not filled in.
bool GetNonClientLayout(HWND hwnd, NonClientLayout* out) {
  DWORD style, exStyle;
  RECT wr, cr;
  {
    // The fields are copied under the lock and everything else is worked out after it is released.
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w || w->isDesktop) return false;
    style = w->style;
    exStyle = w->exStyle;
    wr = w->window;
    cr = w->client;
    out->topLevel = IsTopLevel(w);
  }
  NonClientLayout& l = *out;
  int width = wr.right - wr.left, height = wr.bottom - wr.top;
  l.window = RECT{0, 0, width, height};
  l.client = RECT{cr.left - wr.left, cr.top - wr.top, cr.right - wr.left, cr.bottom - wr.top};
  l.outer = OuterThickness(style, exStyle);
  int o = l.outer;
  // The y where the next band starts: it moves down past the caption, then past the menu bar.
  int below = o;
  l.caption = l.closeButton = l.maxButton = l.minButton = l.menu = RECT{};
  // WS_CAPTION is two bits, so both are compared; a plain non-zero test would also accept
  // WS_BORDER alone.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    bool tool = exStyle & WS_EX_TOOLWINDOW;
    int h = tool ? Metric(kCySmCaption) : Metric(kCyCaption);
    l.caption = RECT{o, o, width - o, std::min(o + h, height)};
    below = l.caption.bottom;
    if (style & WS_SYSMENU) {
      // For example, with h = 22, o = 3 and width = 200 the side is 18: close spans x 177 to 195,
      // maximise 157 to 175 and minimise 139 to 157, with no gap between the last two.
      int side = h - 4;  // square buttons, 2 pixels in from the band's edges
      int right = l.caption.right - 2, top = l.caption.top + 2;
      l.closeButton = RECT{right - side, top, right, top + side};
      right = l.closeButton.left - 2;
      if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        l.maxButton = RECT{right - side, top, right, top + side};
        l.minButton = RECT{l.maxButton.left - side, top, l.maxButton.left, top + side};
      }
    }
  }
  if (l.topLevel && !(style & WS_CHILD)) {
    RECT f = FrameThickness(style, exStyle, false);
    int menu = MenuBarHeight(hwnd, width - f.left - f.right);
    if (menu > 0) {
      l.menu = RECT{o, below, width - o, std::min(below + menu, height)};
      below = l.menu.bottom;
    }
  }
  // The max calls keep the rectangle from turning inside out in a window smaller than its frame:
  // width 4 with o = 3 gives left = right = 3, which is empty.
  l.edges = RECT{o, below, std::max(o, width - o), std::max(below, height - o)};
  return true;
}

// The first match wins, so the order is the rule: client area, sizing frame, caption buttons
// before the caption itself, menu bar, scroll bars.
LRESULT NonClientHitTest(HWND hwnd, POINT pt) {
  NonClientLayout l;
  if (!GetNonClientLayout(hwnd, &l)) return HTNOWHERE;
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  POINT p{pt.x - wr.left, pt.y - wr.top};
  if (!In(l.window, p)) return HTNOWHERE;
  if (In(l.client, p)) return HTCLIENT;
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  int b = l.outer;
  if (style & WS_THICKFRAME) {
    // With b = 4 and a width of 200, x from 0 to 3 is left and from 196 to 199 is right. Corners
    // are tested before sides because a corner point satisfies both.
    bool left = p.x < b, right = p.x >= l.window.right - b;
    bool top = p.y < b, bottom = p.y >= l.window.bottom - b;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  if (In(l.caption, p)) {
    if (In(l.closeButton, p)) return HTCLOSE;
    if (In(l.maxButton, p)) return HTMAXBUTTON;
    if (In(l.minButton, p)) return HTMINBUTTON;
    return HTCAPTION;
  }
  if (In(l.menu, p)) return HTMENU;
  RECT v = WindowScrollBarRect(hwnd, SB_VERT), h = WindowScrollBarRect(hwnd, SB_HORZ);
  if (In(v, p)) return HTVSCROLL;
  if (In(h, p)) return HTHSCROLL;
  if (!Empty(v) && !Empty(h)) {
    // The corner where the two bars meet: the column of the vertical bar and the row of the
    // horizontal one.
    RECT box{v.left, h.top, v.right, h.bottom};
    // The size box sizes the window when it can be sized.
    if (In(box, p)) return (style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTSIZE;
  }
  // What remains is inside the window but in no part that acts, such as a frame that cannot be
  // sized.
  return HTBORDER;
}

// Paints the frame from the outside in, each part within its own rectangle of the layout.
void NonClientPaint(HWND hwnd) {
  NonClientLayout l;
  if (!GetNonClientLayout(hwnd, &l) || Empty(l.window)) return;
  // A window whose client area is all of it has no frame to draw.
  if (EqualRect(&l.client, &l.window)) return;
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE)), exStyle = DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE));
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  // The frame only: the client area is the window's own.
  if (!Empty(l.client)) ExcludeClipRect(dc, l.client.left, l.client.top, l.client.right, l.client.bottom);
  DrawOuterFrame(dc, l, style, exStyle);
  DrawCaption(hwnd, dc, l, style, exStyle);
  if (!Empty(l.menu)) PaintMenuBar(hwnd, dc, l.menu);
  DrawEdges(dc, l, exStyle);
  PaintWindowScrollBars(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

LRESULT NonClientActivate(HWND hwnd, WPARAM active, LPARAM lParam) {
  bool changed;
  {
    std::lock_guard<std::mutex> lock(g_stateLock);
    // A new entry starts as false, so the first activation counts as a change and a first
    // deactivation does not.
    bool& a = g_activeCaption[hwnd];
    changed = a != (active != 0);
    a = active != 0;
  }
  // The caption shows the new state; through WM_NCPAINT so that a window drawing its own frame keeps it.
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  // An lParam of -1 asks for no repaint. The message is sent after g_stateLock is released,
  // because the default painting calls Active, which takes it again.
  if (changed && lParam != -1 && (style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hwnd))
    SendMessageA(hwnd, WM_NCPAINT, 1, 0);
  return TRUE;
}

// Drops the state kept for this handle, so that a later window with the same value does not
// inherit it.
void NonClientForget(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_stateLock);
  g_activeCaption.erase(hwnd);
  if (g_pressedButton.hwnd == hwnd) g_pressedButton = PressedButton{};
}

// Used by the caption button loop (NonClientTrack.cpp).
void SetPressedCaptionButton(HWND hwnd, LRESULT hit) {
  {
    std::lock_guard<std::mutex> lock(g_stateLock);
    // A hit of 0 releases the button, whichever window had it.
    g_pressedButton = hit ? PressedButton{hwnd, hit} : PressedButton{};
  }
  // Called outside the lock, since DrawCaption asks Pressed for each button it draws.
  NonClientPaint(hwnd);
}

}  // namespace zwin
