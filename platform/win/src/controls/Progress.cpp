// The progress bar (msctls_progress32), drawn in the flat look: a bordered field filled in
// proportion to the position, or a moving block in marquee mode.
#include <algorithm>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

// SetTimer, KillTimer and the WM_TIMER test must all use this same id.
const UINT_PTR kMarqueeTimer = 1;

// Per-window state. The PBM_ messages change it and invalidate the window, and Paint turns it into
// pixels later. Setting the position or the range passes through Clamp, so pos stays within
// low..high. The marquee fields leave pos alone, so the normal fill comes back when the marquee
// stops.
struct ProgressState {
  int low = 0, high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT, bk = CLR_DEFAULT;
  int state = PBST_NORMAL;
  bool marquee = false;
  int marqueeAt = 0;  // left edge of the block, in pixels along the bar
};

ProgressState* StateOf(HWND hwnd) { return reinterpret_cast<ProgressState*>(GetWindowLongPtrA(hwnd, 0)); }

// With an inverted range (low above high) this order of min and max gives low, where std::clamp
// would be undefined.
int Clamp(const ProgressState& s, int v) { return std::max(s.low, std::min(s.high, v)); }

void Changed(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The error and paused states win over a colour set with PBM_SETBARCOLOR, which shows again once
// the state is back to normal.
COLORREF BarColor(const ProgressState& s) {
  if (s.state == PBST_ERROR) return RGB(218, 38, 38);
  if (s.state == PBST_PAUSED) return RGB(218, 180, 30);
  return s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar;
}

void Paint(HWND hwnd, HDC dc, const ProgressState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool vertical = GetWindowLongA(hwnd, GWL_STYLE) & PBS_VERTICAL;
  zwin::LookColors look = zwin::CurrentLook();
  zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, s.bk == CLR_DEFAULT ? look.window : s.bk);
  zwin::DrawFlatBorder(dc, rc, false, !IsWindowEnabled(hwnd));
  // Leaves out the one-pixel border, so lengths below are measured inside it.
  RECT in{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  int length = vertical ? in.bottom - in.top : in.right - in.left;
  if (length <= 0) return;
  int from = 0, to = 0;
  if (s.marquee) {
    int block = std::max(8, length / 5);
    // The block enters from before the start and leaves past the end. For a length of 200 the
    // block is 40 and the cycle 240: marqueeAt 0 gives -40..0 (hidden), 100 gives 60..100, and 236
    // gives 196..236, cut to 200 below.
    from = s.marqueeAt % (length + block) - block;
    to = from + block;
  } else if (s.high > s.low) {
    // The product is taken in 64 bits, since a wide range times the length can exceed an int.
    // Position 25 of 0..100 over 198 pixels gives 49, rounded down. An empty range skips this
    // division and draws no bar.
    to = int((long long)(s.pos - s.low) * length / (s.high - s.low));
  }
  from = std::max(0, from);
  to = std::min(length, to);
  if (to <= from) return;
  COLORREF c = BarColor(s);
  // A vertical bar grows upwards, so its offsets are counted back from the bottom edge.
  if (vertical)
    zwin::FillSolid(dc, in.left, in.bottom - to, in.right, in.bottom - from, c);
  else
    zwin::FillSolid(dc, in.left + from, in.top, in.left + to, in.bottom, c);
}

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ProgressState* s = StateOf(hwnd);
  if (zwin::ctl::ControlLifetime<ProgressState>(hwnd, msg)) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  switch (msg) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      // Packed before the limits change; MAKELONG keeps just the low 16 bits of each.
      LRESULT old = MAKELONG(s->low, s->high);
      if (msg == PBM_SETRANGE) {
        s->low = LOWORD(lParam);
        s->high = HIWORD(lParam);
      } else {
        s->low = int(wParam);
        s->high = int(lParam);
      }
      // The old position may lie outside the new range.
      s->pos = Clamp(*s, s->pos);
      Changed(hwnd);
      return old;
    }
    case PBM_GETRANGE: {
      // The struct is optional; the return value carries one limit either way, the low one when
      // wParam is nonzero.
      if (auto* r = reinterpret_cast<PPBRANGE>(lParam)) {
        r->iLow = s->low;
        r->iHigh = s->high;
      }
      return wParam ? s->low : s->high;
    }
    case PBM_SETPOS: {
      int old = s->pos;
      s->pos = Clamp(*s, int(wParam));
      if (s->pos != old) Changed(hwnd);
      return old;
    }
    case PBM_DELTAPOS: {
      int old = s->pos;
      s->pos = Clamp(*s, s->pos + int(wParam));
      if (s->pos != old) Changed(hwnd);
      return old;
    }
    case PBM_SETSTEP: {
      int old = s->step;
      s->step = int(wParam);
      return old;
    }
    case PBM_GETSTEP: return s->step;
    case PBM_STEPIT: {
      int old = s->pos;
      int next = s->pos + s->step;
      // Past the end the bar starts over from the beginning.
      if (next > s->high) next = s->low + (next - s->high);
      // The mirror case for a negative step: in 0..100, position 3 with step -10 gives -7 and
      // wraps to 93, as 95 with step 10 wraps to 5. A step longer than the range can still land
      // outside after one wrap, which the Clamp below catches.
      if (next < s->low) next = s->high - (s->low - next);
      s->pos = Clamp(*s, next);
      Changed(hwnd);
      return old;
    }
    case PBM_GETPOS: return s->pos;
    case PBM_SETBARCOLOR: {
      COLORREF old = s->bar;
      s->bar = COLORREF(lParam);
      Changed(hwnd);
      return old;
    }
    case PBM_GETBARCOLOR: return s->bar;
    case PBM_SETBKCOLOR: {
      COLORREF old = s->bk;
      s->bk = COLORREF(lParam);
      Changed(hwnd);
      return old;
    }
    case PBM_GETBKCOLOR: return s->bk;
    case PBM_SETSTATE: {
      // An unknown state is refused with 0 and the current one stays.
      if (wParam < PBST_NORMAL || wParam > PBST_PAUSED) return 0;
      int old = s->state;
      s->state = int(wParam);
      Changed(hwnd);
      return old;
    }
    case PBM_GETSTATE: return s->state;
    case PBM_SETMARQUEE: {
      if (!(GetWindowLongA(hwnd, GWL_STYLE) & PBS_MARQUEE)) return FALSE;
      s->marquee = wParam != 0;
      // Setting a timer whose id is already running replaces it, so a repeated call just changes
      // the interval; 0 means 30 ms. marqueeAt is not reset, so the block resumes where it
      // stopped.
      if (s->marquee)
        SetTimer(hwnd, kMarqueeTimer, lParam ? UINT(lParam) : 30, nullptr);
      else
        KillTimer(hwnd, kMarqueeTimer);
      Changed(hwnd);
      return TRUE;
    }
    case WM_TIMER:
      // KillTimer does not remove a WM_TIMER already in the queue, so the flag is tested too and a
      // late tick does not move the block.
      if (wParam == kMarqueeTimer && s->marquee) {
        s->marqueeAt += 4;
        Changed(hwnd);
        return 0;
      }
      break;
    case WM_ENABLE: Changed(hwnd); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterProgressClass() {
  ctl::RegisterControlClass(PROGRESS_CLASSA, ProgressProc, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
