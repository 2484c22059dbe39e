// The up-down control (msctls_updown32). A step asks the parent first (UDN_DELTAPOS may
// cancel it), then moves the position, updates the buddy's text and tells the parent with
// WM_VSCROLL/WM_HSCROLL SB_THUMBPOSITION, as Windows does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

const UINT_PTR kRepeatTimer = 1;
// Milliseconds: a held button waits half a second after its first step, then repeats ten times a
// second.
const UINT kFirstDelay = 500, kRepeatDelay = 100;
// Window properties set on a subclassed buddy: this one holds the up-down's handle, the next the
// window procedure that BuddyProc replaced.
const char kBuddyProp[] = "ZephUpDownOwner";
const char kBuddyProcProp[] = "ZephUpDownBuddyProc";

enum class Half { None, Up, Down };

// One per control. lower may be greater than upper, as in the default range, so code that clamps
// goes through Lo and Hi, while Step uses the raw order to choose its direction.
struct UpDownState {
  int lower = 100, upper = 0;  // the default range runs from 100 down to 0
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;
  // Kept sorted by nSec, because CurrentIncrement lets the last matching entry win.
  std::vector<UDACCEL> accel{{0, 1}};
  Half pressed = Half::None;
  // Tick count when the button went down; 0 means no button is held, so keyboard steps get the
  // increment for zero seconds.
  ULONGLONG pressedAt = 0;
};

UpDownState* StateOf(HWND hwnd) { return reinterpret_cast<UpDownState*>(GetWindowLongPtrA(hwnd, 0)); }
DWORD Style(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Horizontal(HWND hwnd) { return Style(hwnd) & UDS_HORZ; }

int Lo(const UpDownState& s) { return std::min(s.lower, s.upper); }
int Hi(const UpDownState& s) { return std::max(s.lower, s.upper); }

std::string FormatPos(HWND hwnd, const UpDownState& s) {
  char buf[32];
  if (s.base == 16) {
    // Hex shows only the low 16 bits: 26 gives 0x001A and -1 gives 0xFFFF.
    std::snprintf(buf, sizeof buf, "0x%04X", unsigned(s.pos) & 0xFFFFu);
    return buf;
  }
  // The magnitude as unsigned: the lowest int has no positive counterpart.
  const unsigned magnitude = s.pos < 0 ? 0u - unsigned(s.pos) : unsigned(s.pos);
  std::snprintf(buf, sizeof buf, "%u", magnitude);
  const std::string digits = buf;
  const bool thousands = !(Style(hwnd) & UDS_NOTHOUSANDS);
  std::string out = s.pos < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three. For 1234567 that is at i =
    // 1 (six left) and i = 4 (three left), giving 1,234,567. The sign is already in out, so it is
    // not counted.
    if (thousands && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Reads the buddy's number (separators ignored); false when the text is not one.
bool ParseBuddy(const UpDownState& s, int* out) {
  // The buddy can be destroyed while its handle is still stored here, so the handle is checked
  // before use.
  if (!s.buddy || !IsWindow(s.buddy)) return false;
  char text[64] = {};
  GetWindowTextA(s.buddy, text, sizeof text);
  std::string clean;
  for (const char* p = text; *p; ++p)
    if (*p != ',' && *p != ' ') clean += *p;
  if (clean.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(clean.c_str(), &end, s.base == 16 ? 16 : 10);
  // The whole text has to be a number: with base 10, "12a" stops at the "a" and is rejected. In
  // base 16 strtol accepts the 0x prefix that FormatPos writes.
  if (!end || *end) return false;
  *out = int(v);
  return true;
}

void ShowInBuddy(HWND hwnd, const UpDownState& s) {
  if ((Style(hwnd) & UDS_SETBUDDYINT) && s.buddy && IsWindow(s.buddy))
    SetWindowTextA(s.buddy, FormatPos(hwnd, s).c_str());
}

// Reads a number the user typed into the buddy into the position.
void SyncFromBuddy(HWND hwnd, UpDownState& s) {
  int v = 0;
  // A typed number outside the range is clamped here, so 250 in a 0 to 100 range makes the next
  // step start from 100. Unreadable text leaves the position as it was.
  if ((Style(hwnd) & UDS_SETBUDDYINT) && ParseBuddy(s, &v)) s.pos = std::max(Lo(s), std::min(Hi(s), v));
}

void SetRedrawNeeded(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Picks the increment by whole seconds held. With entries {0,1}, {2,5}, {5,20}, a button held for
// 3 seconds steps by 5. If no entry applies yet, the step is 1.
int CurrentIncrement(const UpDownState& s) {
  ULONGLONG held = s.pressedAt ? (GetTickCount64() - s.pressedAt) / 1000 : 0;
  int inc = 1;
  for (const UDACCEL& a : s.accel)
    if (held >= a.nSec) inc = int(a.nInc);
  return inc;
}

// One step toward the upper end (up) or the lower end (down).
void Step(HWND hwnd, UpDownState& s, bool up) {
  // Text typed since the last step has to be read first, or the step would start from the old
  // position and overwrite it.
  SyncFromBuddy(hwnd, s);
  int inc = CurrentIncrement(s);
  // Up means toward upper, which may be the smaller number. In the default range (lower 100, upper
  // 0) an up step gives -1 and a down step +1.
  int delta = (s.upper >= s.lower) == up ? inc : -inc;
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = hwnd;
  nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID(hwnd));
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = s.pos;
  nm.iDelta = delta;
  HWND parent = GetParent(hwnd);
  // A nonzero answer cancels the step. The parent may also change nm.iDelta, which is why the sum
  // below reads it back instead of using delta.
  if (parent && SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))) return;
  // The parent's handler may have destroyed the control, so its state must not be touched before
  // this check.
  if (!IsWindow(hwnd)) return;
  // Added in 64 bits so that a position near the int limits cannot overflow before it is clamped.
  long long next = (long long)s.pos + nm.iDelta;
  // Wrapping lands on the opposite end and drops the excess: in 0 to 100, 98 plus 5 becomes 0, not
  // 2.
  if (next > Hi(s)) next = (Style(hwnd) & UDS_WRAP) ? Lo(s) : Hi(s);
  if (next < Lo(s)) next = (Style(hwnd) & UDS_WRAP) ? Hi(s) : Lo(s);
  // At the end of the range without wrapping nothing changes, so neither the buddy nor the parent
  // hears of it.
  if (int(next) == s.pos) return;
  s.pos = int(next);
  ShowInBuddy(hwnd, s);
  if (parent)
    SendMessageA(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(s.pos)),
                 reinterpret_cast<LPARAM>(hwnd));
}

void EndScroll(HWND hwnd) {
  if (HWND parent = GetParent(hwnd))
    SendMessageA(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                 reinterpret_cast<LPARAM>(hwnd));
}

// The "up" half is the top one, or the right one for a horizontal control.
Half HalfAt(HWND hwnd, POINT pt) {
  // Splits at the same midpoint as Paint, so the arrow that reacts is the one drawn there. In a
  // vertical control 21 pixels high, y 0 to 9 is up and 10 to 20 is down.
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (!PtInRect(&rc, pt)) return Half::None;
  if (Horizontal(hwnd)) return pt.x >= (rc.left + rc.right) / 2 ? Half::Up : Half::Down;
  return pt.y < (rc.top + rc.bottom) / 2 ? Half::Up : Half::Down;
}

void Paint(HWND hwnd, HDC dc, const UpDownState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool disabled = !IsWindowEnabled(hwnd);
  RECT up = rc, down = rc;
  if (Horizontal(hwnd)) {
    down.right = up.left = (rc.left + rc.right) / 2;
  } else {
    up.bottom = down.top = (rc.top + rc.bottom) / 2;
  }
  auto face = [&](const RECT& r, Half h, zwin::LookArrow arrow) {
    UINT state = disabled ? UINT(zwin::kLookDisabled) : (s.pressed == h ? UINT(zwin::kLookPressed) : 0u);
    zwin::DrawFlatButtonFace(dc, r, state);
    RECT a{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    zwin::DrawFlatArrow(dc, a, arrow, disabled);
  };
  bool horz = Horizontal(hwnd);
  face(up, Half::Up, horz ? zwin::LookArrow::Right : zwin::LookArrow::Up);
  face(down, Half::Down, horz ? zwin::LookArrow::Left : zwin::LookArrow::Down);
}

LRESULT CALLBACK BuddyProc(HWND buddy, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND owner = reinterpret_cast<HWND>(GetPropA(buddy, kBuddyProp));
  // Read before WM_NCDESTROY removes the properties, so that the last message still reaches the
  // original procedure.
  auto old = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropA(buddy, kBuddyProcProp)));
  if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && owner && IsWindow(owner)) {
    if (UpDownState* s = StateOf(owner)) {
      Step(owner, *s, wParam == VK_UP);
      // The key is consumed, so the buddy's own procedure does not act on it as well.
      return 0;
    }
  }
  if (msg == WM_KEYUP && (wParam == VK_UP || wParam == VK_DOWN) && owner && IsWindow(owner)) EndScroll(owner);
  if (msg == WM_NCDESTROY) {
    RemovePropA(buddy, kBuddyProp);
    RemovePropA(buddy, kBuddyProcProp);
    if (old) SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return old ? CallWindowProcA(old, buddy, msg, wParam, lParam) : DefWindowProcA(buddy, msg, wParam, lParam);
}

void ReleaseBuddy(UpDownState& s) {
  if (!s.buddy || !IsWindow(s.buddy)) return;
  // Only a buddy taken with UDS_ARROWKEYS has this property; for others there is no procedure to
  // restore.
  if (auto old = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropA(s.buddy, kBuddyProcProp)))) {
    // Undo the subclass only while ours is still on top.
    if (GetWindowLongPtrA(s.buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProc))
      SetWindowLongPtrA(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropA(s.buddy, kBuddyProcProp);
  }
  RemovePropA(s.buddy, kBuddyProp);
}

// Places the control against the buddy's edge, taking its width out of the buddy.
void Align(HWND hwnd, UpDownState& s) {
  DWORD style = Style(hwnd);
  if (!(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) || !s.buddy) return;
  HWND parent = GetParent(hwnd);
  RECT br, mine;
  GetWindowRect(s.buddy, &br);
  GetWindowRect(hwnd, &mine);
  // Window rectangles are in screen coordinates, but SetWindowPos places a child in its parent's
  // client coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&br), 2);
  int width = mine.right - mine.left;
  if (width <= 0) width = GetSystemMetrics(SM_CXVSCROLL);
  int height = br.bottom - br.top;
  // A buddy from 10 to 110 with a control 17 wide shrinks to 83, and the control goes at x = 93.
  // On the left side the buddy must also move right by the width.
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(s.buddy, nullptr, 0, 0, std::max(0, int(br.right - br.left - width)), height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd, nullptr, br.right - width, br.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(s.buddy, nullptr, br.left + width, br.top, std::max(0, int(br.right - br.left - width)), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd, nullptr, br.left, br.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HWND SetBuddy(HWND hwnd, UpDownState& s, HWND buddy) {
  HWND old = s.buddy;
  ReleaseBuddy(s);
  s.buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
  if (!s.buddy) return old;
  if (Style(hwnd) & UDS_ARROWKEYS) {
    SetPropA(s.buddy, kBuddyProp, reinterpret_cast<HANDLE>(hwnd));
    LONG_PTR prev = SetWindowLongPtrA(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
    // The old procedure is known only once the subclass is in place, so this property is set after
    // the swap.
    SetPropA(s.buddy, kBuddyProcProp, reinterpret_cast<HANDLE>(prev));
  }
  Align(hwnd, s);
  ShowInBuddy(hwnd, s);
  return old;
}

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UpDownState* s = StateOf(hwnd);
  // Runs before ControlLifetime sees the same message, while the state is still there to name the
  // buddy.
  if (msg == WM_NCDESTROY && s) ReleaseBuddy(*s);
  if (zwin::ctl::ControlLifetime<UpDownState>(hwnd, msg)) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  switch (msg) {
    case WM_CREATE:
      // The automatic buddy is the sibling just before this control in the z-order.
      if (Style(hwnd) & UDS_AUTOBUDDY) SetBuddy(hwnd, *s, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case UDM_SETRANGE:
      // Each end is a signed 16-bit word, upper in the low one; the cast to short keeps negatives,
      // so 0xFFFB is -5.
      s->upper = short(LOWORD(lParam));
      s->lower = short(HIWORD(lParam));
      s->pos = std::max(Lo(*s), std::min(Hi(*s), s->pos));
      return 0;
    case UDM_GETRANGE: return MAKELONG(WORD(s->upper), WORD(s->lower));
    case UDM_SETRANGE32:
      s->lower = int(wParam);
      s->upper = int(lParam);
      s->pos = std::max(Lo(*s), std::min(Hi(*s), s->pos));
      return 0;
    case UDM_GETRANGE32:
      if (auto* lo = reinterpret_cast<int*>(wParam)) *lo = s->lower;
      if (auto* hi = reinterpret_cast<int*>(lParam)) *hi = s->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = s->pos;
      int v = msg == UDM_SETPOS ? short(LOWORD(lParam)) : int(lParam);
      s->pos = std::max(Lo(*s), std::min(Hi(*s), v));
      ShowInBuddy(hwnd, *s);
      return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
      // With a number buddy the position is what the buddy shows; an unreadable text is an error.
      bool error = false;
      if (Style(hwnd) & UDS_SETBUDDYINT) {
        int v = 0;
        // Unlike a step, a query does not clamp: text outside the range counts as an error and the
        // last good position is returned.
        if (ParseBuddy(*s, &v) && v >= Lo(*s) && v <= Hi(*s))
          s->pos = v;
        else
          error = true;
      }
      if (msg == UDM_GETPOS32) {
        if (auto* e = reinterpret_cast<BOOL*>(lParam)) *e = error;
        return s->pos;
      }
      return MAKELONG(WORD(s->pos), error ? 1 : 0);
    }
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(SetBuddy(hwnd, *s, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy);
    case UDM_SETACCEL: {
      auto* a = reinterpret_cast<const UDACCEL*>(lParam);
      if (!a || !wParam) return FALSE;
      s->accel.assign(a, a + wParam);
      std::stable_sort(s->accel.begin(), s->accel.end(), [](const UDACCEL& x, const UDACCEL& y) { return x.nSec < y.nSec; });
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* a = reinterpret_cast<UDACCEL*>(lParam);
      size_t n = std::min<size_t>(wParam, s->accel.size());
      for (size_t i = 0; a && i < n; ++i) a[i] = s->accel[i];
      // Returns the full count even when fewer entries were copied, so a caller can pass zero to
      // learn the size it needs.
      return LRESULT(s->accel.size());
    }
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      int old = s->base;
      s->base = int(wParam);
      ShowInBuddy(hwnd, *s);
      return old;
    }
    case UDM_GETBASE: return s->base;
    case WM_LBUTTONDOWN: {
      POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      Half h = HalfAt(hwnd, pt);
      if (h == Half::None || !IsWindowEnabled(hwnd)) return 0;
      s->pressed = h;
      s->pressedAt = GetTickCount64();
      SetCapture(hwnd);
      SetRedrawNeeded(hwnd);
      if (s->buddy && IsWindow(s->buddy) && GetFocus() != s->buddy) SetFocus(s->buddy);
      Step(hwnd, *s, h == Half::Up);
      // Step sends messages to the parent, which may have destroyed the control.
      if (IsWindow(hwnd)) SetTimer(hwnd, kRepeatTimer, kFirstDelay, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kRepeatTimer && s->pressed != Half::None) {
        // Setting the same timer id again replaces the first long delay with the short repeat.
        SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        // Holding the button keeps stepping only while the mouse stays on the pressed arrow.
        if (HalfAt(hwnd, pt) == s->pressed) Step(hwnd, *s, s->pressed == Half::Up);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (s->pressed != Half::None) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this case. The
        // nested call then finds nothing pressed, and the parent gets SB_ENDSCROLL once.
        s->pressed = Half::None;
        s->pressedAt = 0;
        KillTimer(hwnd, kRepeatTimer);
        if (msg == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
        SetRedrawNeeded(hwnd);
        EndScroll(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      if ((Style(hwnd) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) {
        Step(hwnd, *s, wParam == VK_UP);
        return 0;
      }
      break;
    case WM_ENABLE: SetRedrawNeeded(hwnd); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterUpDownClass() {
  // The redraw styles repaint the whole control on a resize, which it needs because the line
  // between the halves moves.
  ctl::RegisterControlClass(UPDOWN_CLASSA, UpDownProc, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
