// The trackbar (msctls_trackbar32): a thumb on a channel, moved by keys, clicks in the channel
// (page steps, repeated while held) and dragging; the parent hears WM_HSCROLL/WM_VSCROLL with
// the TB_ codes.
#include <algorithm>
#include <set>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

// Keeps a value inside a range and turns keys, channel clicks and thumb drags into changes to it.
// TrackbarProc handles a message after the shared lifetime and paint helpers have had their turn,
// working on the TrackState whose pointer sits in window long 0. Pixel geometry is computed afresh
// from the client rectangle, so painting and hit testing agree without stored coordinates. User
// moves go through MoveTo, which clamps, invalidates and then tells the parent; the TBM_ setters
// change the state without notifying. A mouse gesture is either a drag or a paging run, begun on
// button down and ended once, on button up or loss of capture.
const UINT_PTR kRepeatTimer = 1;
const int kThumbWidth = 10;  // along the channel
const int kMargin = 8;       // channel inset from the ends

// The set holds just the ticks added by TBM_SETTIC, sorted and without duplicates; the end ticks
// and the automatic ones are worked out when painting or counting. A selStart of -1 means there is
// no selection.
struct TrackState {
  int min = 0, max = 100, pos = 0;
  int line = 1, page = 20;
  int freq = 1;
  std::set<int> tics;
  int selStart = -1, selEnd = -1;
  int thumbLength = 18;
  HWND buddyLeft = nullptr, buddyRight = nullptr;
  bool dragging = false;
  int dragOffset = 0;   // mouse offset from the thumb's centre when the drag began
  int pagingTo = 0;     // the channel point the held mouse button pages toward
  bool paging = false;
};

TrackState* StateOf(HWND hwnd) { return reinterpret_cast<TrackState*>(GetWindowLongPtrA(hwnd, 0)); }
DWORD Style(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Vertical(HWND hwnd) { return Style(hwnd) & TBS_VERT; }

// The lower bound is applied last, so a range with max below min yields min: with min 10 and max
// 5, any value becomes 10.
int Clamp(const TrackState& s, int v) { return std::max(s.min, std::min(s.max, v)); }

// The channel in client coordinates, laid along the control's axis.
RECT Channel(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (Vertical(hwnd)) {
    int cx = (rc.left + rc.right) / 2;
    return RECT{cx - 2, rc.top + kMargin, cx + 2, rc.bottom - kMargin};
  }
  int cy = (rc.top + rc.bottom) / 2;
  return RECT{rc.left + kMargin, cy - 2, rc.right - kMargin, cy + 2};
}

// At least 1, because PosAt divides by it and a window shorter than the two margins would give
// zero or less.
int ChannelLength(HWND hwnd) {
  RECT c = Channel(hwnd);
  return std::max(1, int(Vertical(hwnd) ? c.bottom - c.top : c.right - c.left));
}

// Position <-> pixel along the channel.
int PixelOf(HWND hwnd, const TrackState& s, int pos) {
  RECT c = Channel(hwnd);
  int start = Vertical(hwnd) ? c.top : c.left;
  // An empty range puts everything at the channel's start and avoids dividing by zero.
  if (s.max <= s.min) return start;
  return start + int((long long)(pos - s.min) * ChannelLength(hwnd) / (s.max - s.min));
}

// The inverse of PixelOf. Adding half the length rounds to the nearest position: on the same
// channel pixel 101 gives (93 * 100 + 92) / 184 = 51. Points beyond the channel are clamped to an
// end.
int PosAt(HWND hwnd, const TrackState& s, int pixel) {
  RECT c = Channel(hwnd);
  int start = Vertical(hwnd) ? c.top : c.left;
  int len = ChannelLength(hwnd);
  long long v = s.min + ((long long)(pixel - start) * (s.max - s.min) + len / 2) / len;
  return Clamp(s, int(v));
}

RECT Thumb(HWND hwnd, const TrackState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int at = PixelOf(hwnd, s, s.pos);
  int len = std::min<int>(s.thumbLength, Vertical(hwnd) ? rc.right - rc.left : rc.bottom - rc.top);
  if (Vertical(hwnd)) {
    int cx = (rc.left + rc.right) / 2;
    // The far edge is the near edge plus the full size, so an odd length keeps its size: 19 spans
    // cx - 9 to cx + 10.
    return RECT{cx - len / 2, at - kThumbWidth / 2, cx - len / 2 + len, at - kThumbWidth / 2 + kThumbWidth};
  }
  int cy = (rc.top + rc.bottom) / 2;
  return RECT{at - kThumbWidth / 2, cy - len / 2, at - kThumbWidth / 2 + kThumbWidth, cy - len / 2 + len};
}

void Notify(HWND hwnd, int code, int pos) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // Just the two thumb codes carry the position, cut to 16 bits, in the high word. For the other
  // codes the parent has to ask with TBM_GETPOS.
  WPARAM w = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? MAKEWPARAM(code, WORD(pos)) : WPARAM(code);
  SendMessageA(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, w, reinterpret_cast<LPARAM>(hwnd));
}

// No background erase is requested, since Paint fills the whole client area itself.
void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The position is stored before the parent is told, so a TBM_GETPOS from its handler reads the new
// value. The parent is told even when clamping left the position where it was.
void MoveTo(HWND hwnd, TrackState& s, int pos, int code) {
  s.pos = Clamp(s, pos);
  Redraw(hwnd);
  Notify(hwnd, code, s.pos);
}

void Paint(HWND hwnd, HDC dc, const TrackState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  zwin::LookColors look = zwin::CurrentLook();
  // The parent picks the background as it would for a static control; a null brush falls back to
  // the look's face colour.
  HBRUSH bg = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(hwnd)));
  if (bg)
    FillRect(dc, &rc, bg);
  else
    zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, look.face);
  bool disabled = !IsWindowEnabled(hwnd);
  RECT c = Channel(hwnd);
  zwin::FillSolid(dc, c.left, c.top, c.right, c.bottom, look.window);
  zwin::DrawFlatBorder(dc, c, false, disabled);
  DWORD style = Style(hwnd);
  if ((style & TBS_ENABLESELRANGE) && s.selStart >= 0 && s.selEnd > s.selStart) {
    int a = PixelOf(hwnd, s, s.selStart), b = PixelOf(hwnd, s, s.selEnd);
    if (Vertical(hwnd))
      zwin::FillSolid(dc, c.left + 1, a, c.right - 1, b, look.selection);
    else
      zwin::FillSolid(dc, a, c.top + 1, b, c.bottom - 1, look.selection);
  }
  if (!(style & TBS_NOTICKS)) {
    COLORREF tick = disabled ? look.disabledText : look.text;
    RECT t = Thumb(hwnd, s);
    auto mark = [&](int p) {
      int at = PixelOf(hwnd, s, p);
      // TBS_BOTH draws on both sides, TBS_TOP alone above or to the left, and neither style below
      // or to the right.
      bool before = (style & TBS_TOP) || (style & TBS_BOTH), after = !(style & TBS_TOP) || (style & TBS_BOTH);
      if (Vertical(hwnd)) {
        if (before) zwin::FillSolid(dc, t.left - 5, at, t.left - 2, at + 1, tick);
        if (after) zwin::FillSolid(dc, t.right + 2, at, t.right + 5, at + 1, tick);
      } else {
        if (before) zwin::FillSolid(dc, at, t.top - 5, at + 1, t.top - 2, tick);
        if (after) zwin::FillSolid(dc, at, t.bottom + 2, at + 1, t.bottom + 5, tick);
      }
    };
    mark(s.min);
    mark(s.max);
    // Strictly inside the range, as both ends are already marked: 0 to 10 with frequency 4 marks 4
    // and 8. The 64-bit counter can step past a max near the int limit without wrapping.
    if ((style & TBS_AUTOTICKS) && s.freq > 0)
      for (long long p = s.min + s.freq; p < s.max; p += s.freq) mark(int(p));
    for (int p : s.tics) mark(p);
  }
  if (!(style & TBS_NOTHUMB)) {
    UINT state = disabled ? UINT(zwin::kLookDisabled) : (s.dragging ? UINT(zwin::kLookPressed) : 0u);
    if (GetFocus() == hwnd) state |= zwin::kLookFocused;
    zwin::DrawFlatButtonFace(dc, Thumb(hwnd, s), state);
  }
}

// One page toward the held mouse point; stops at it.
void PageToward(HWND hwnd, TrackState& s) {
  int target = PosAt(hwnd, s, s.pagingTo);
  if (target == s.pos) return;
  if (target < s.pos)
    MoveTo(hwnd, s, std::max(target, s.pos - s.page), TB_PAGEUP);
  else
    MoveTo(hwnd, s, std::min(target, s.pos + s.page), TB_PAGEDOWN);
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TrackState* s = StateOf(hwnd);
  if (zwin::ctl::ControlLifetime<TrackState>(hwnd, msg)) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  auto redrawIf = [&](WPARAM redraw) {
    if (redraw) Redraw(hwnd);
  };
  switch (msg) {
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS:
      s->pos = Clamp(*s, int(lParam));
      redrawIf(wParam);
      return 0;
    case TBM_SETRANGE:
      // The casts to short keep the sign: -50 arrives as 65486 in the word and would otherwise be
      // read as that.
      s->min = short(LOWORD(lParam));
      s->max = short(HIWORD(lParam));
      s->pos = Clamp(*s, s->pos);
      // Setting the range also resets the page to a fifth of it, at least 1, so a custom page size
      // has to be set afterwards. The separate min and max messages leave the page alone.
      s->page = std::max(1, (s->max - s->min) / 5);
      redrawIf(wParam);
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (msg == TBM_SETRANGEMIN ? s->min : s->max) = int(lParam);
      s->pos = Clamp(*s, s->pos);
      redrawIf(wParam);
      return 0;
    case TBM_SETTIC:
      // Ticks on or outside the ends are refused; the ends have their own marks, which
      // TBM_GETNUMTICS adds separately.
      if (int(lParam) <= s->min || int(lParam) >= s->max) return FALSE;
      s->tics.insert(int(lParam));
      Redraw(hwnd);
      return TRUE;
    case TBM_GETTIC: {
      if (wParam >= s->tics.size()) return -1;
      auto it = s->tics.begin();
      std::advance(it, wParam);
      return *it;
    }
    case TBM_GETTICPOS: {
      if (wParam >= s->tics.size()) return -1;
      auto it = s->tics.begin();
      std::advance(it, wParam);
      return PixelOf(hwnd, *s, *it);
    }
    case TBM_CLEARTICS:
      s->tics.clear();
      redrawIf(wParam);
      return 0;
    case TBM_GETNUMTICS: {
      if (Style(hwnd) & TBS_NOTICKS) return 0;
      int n = int(s->tics.size()) + 2;  // the two ends always carry a tick
      // Counts the same automatic ticks that Paint draws: 0 to 10 with frequency 4 adds 9 / 4 = 2,
      // while 0 to 8 adds 7 / 4 = 1.
      if ((Style(hwnd) & TBS_AUTOTICKS) && s->freq > 0 && s->max > s->min) n += (s->max - s->min - 1) / s->freq;
      return n;
    }
    case TBM_SETTICFREQ:
      s->freq = std::max(1, int(wParam));
      Redraw(hwnd);
      return 0;
    case TBM_SETSEL:
      s->selStart = short(LOWORD(lParam));
      s->selEnd = short(HIWORD(lParam));
      redrawIf(wParam);
      return 0;
    case TBM_SETSELSTART: s->selStart = int(lParam); redrawIf(wParam); return 0;
    case TBM_SETSELEND: s->selEnd = int(lParam); redrawIf(wParam); return 0;
    case TBM_GETSELSTART: return s->selStart;
    case TBM_GETSELEND: return s->selEnd;
    case TBM_CLEARSEL:
      s->selStart = s->selEnd = -1;
      redrawIf(wParam);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = s->page;
      s->page = int(lParam);
      return old;
    }
    case TBM_GETPAGESIZE: return s->page;
    case TBM_SETLINESIZE: {
      int old = s->line;
      s->line = int(lParam);
      return old;
    }
    case TBM_GETLINESIZE: return s->line;
    case TBM_GETTHUMBRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = Thumb(hwnd, *s);
      return 0;
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        // Always answered in horizontal form, as on Windows.
        RECT c = Channel(hwnd);
        *r = Vertical(hwnd) ? RECT{c.top, c.left, c.bottom, c.right} : c;
      }
      return 0;
    case TBM_SETTHUMBLENGTH: s->thumbLength = std::max(4, int(wParam)); Redraw(hwnd); return 0;
    case TBM_GETTHUMBLENGTH: return s->thumbLength;
    case TBM_SETBUDDY: {
      HWND& slot = wParam ? s->buddyLeft : s->buddyRight;
      HWND old = slot;
      slot = reinterpret_cast<HWND>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TBM_GETBUDDY: return reinterpret_cast<LRESULT>(wParam ? s->buddyLeft : s->buddyRight);
    case TBM_SETTOOLTIPS:
    case TBM_SETTIPSIDE: return 0;
    case TBM_GETTOOLTIPS: return 0;
    // Makes the dialog manager leave the arrow keys to the control instead of moving the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      int code = -1, to = s->pos;
      switch (wParam) {
        case VK_LEFT: case VK_UP: code = TB_LINEUP; to = s->pos - s->line; break;
        case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; to = s->pos + s->line; break;
        case VK_PRIOR: code = TB_PAGEUP; to = s->pos - s->page; break;
        case VK_NEXT: code = TB_PAGEDOWN; to = s->pos + s->page; break;
        case VK_HOME: code = TB_TOP; to = s->min; break;
        case VK_END: code = TB_BOTTOM; to = s->max; break;
      }
      if (code < 0) break;
      MoveTo(hwnd, *s, to, code);
      return 0;
    }
    case WM_KEYUP:
      switch (wParam) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
          Notify(hwnd, TB_ENDTRACK, 0);
          return 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      int along = Vertical(hwnd) ? pt.y : pt.x;
      RECT t = Thumb(hwnd, *s);
      // Capture keeps the moves and the release coming here after the mouse leaves the window,
      // which is why coordinates are read as signed.
      SetCapture(hwnd);
      if (PtInRect(&t, pt)) {
        s->dragging = true;
        // A press 3 pixels past the thumb's centre stores 3, which later moves subtract, so the
        // thumb does not jump to the pointer.
        s->dragOffset = along - PixelOf(hwnd, *s, s->pos);
        Redraw(hwnd);
      } else {
        s->paging = true;
        s->pagingTo = along;
        PageToward(hwnd, *s);
        // The first repeat waits 300 ms. WM_TIMER sets the same timer id again with 100 ms, which
        // replaces the interval for the repeats after it.
        SetTimer(hwnd, kRepeatTimer, 300, nullptr);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dragging) {
        POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
        int p = PosAt(hwnd, *s, (Vertical(hwnd) ? pt.y : pt.x) - s->dragOffset);
        if (p != s->pos) MoveTo(hwnd, *s, p, TB_THUMBTRACK);
      } else if (s->paging) {
        // A move just updates the target; the next timer tick does the paging.
        s->pagingTo = Vertical(hwnd) ? short(HIWORD(lParam)) : short(LOWORD(lParam));
      }
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer && s->paging) {
        SetTimer(hwnd, kRepeatTimer, 100, nullptr);
        PageToward(hwnd, *s);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      bool wasDragging = s->dragging, wasPaging = s->paging;
      if (!wasDragging && !wasPaging) return 0;
      // The flags are cleared before the capture is released, because ReleaseCapture sends
      // WM_CAPTURECHANGED straight back into this case. That nested call finds both flags false
      // and returns, so the parent hears the end once.
      s->dragging = s->paging = false;
      KillTimer(hwnd, kRepeatTimer);
      if (msg == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      if (wasDragging) Notify(hwnd, TB_THUMBPOSITION, s->pos);
      Notify(hwnd, TB_ENDTRACK, 0);
      Redraw(hwnd);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: Redraw(hwnd); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterTrackbarClass() {
  // The redraw flags repaint the whole control on a resize, since channel, thumb and ticks all
  // follow the client size.
  ctl::RegisterControlClass(TRACKBAR_CLASSA, TrackbarProc, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
