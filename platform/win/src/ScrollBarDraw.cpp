// Scroll bar geometry and drawing in the flat look, for window bars and controls alike.
#include <algorithm>

#include "ScrollBarDetail.h"
#include "zwin/ControlLook.h"

namespace zwin {

// Turns a bar rectangle and a ScrollBarState into arrow and thumb offsets, then paints and
// hit-tests from them. LayoutScrollBar runs first, and the other bar functions rely on the
// geometry it returns. Offsets run along the bar from its start, so the same sums serve both
// orientations. Nothing is kept between calls: lay the bar out again once its rectangle, range,
// page or position changes.
ScrollBarGeometry LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& s) {
  ScrollBarGeometry g;
  g.bar = bar;
  g.vertical = vertical;
  int length = std::max(0, g.Length());
  int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // A bar 17 thick and 20 long gets two arrows of 10 and a track of 0, so the arrows never
  // overlap.
  g.arrow = std::max(0, std::min(thickness, length / 2));  // square arrows while there is room
  int track = length - 2 * g.arrow;
  g.scrollable = ScrollStateScrollable(s) && s.arrowsDisabled != ESB_DISABLE_BOTH;
  if (!g.scrollable) return g;
  // The 1 is added as unsigned because a difference of INT_MAX would overflow an int.
  unsigned span = unsigned(s.nMax - s.nMin) + 1u;
  int minThumb = std::max(g.arrow / 2, 8);
  // Range 0..99 with page 10 on a track of 200 gives a thumb of 20; without a page the thumb is as
  // long as an arrow.
  int thumb = s.nPage ? int((long long)track * s.nPage / span) : g.arrow;
  thumb = std::max(thumb, minThumb);
  if (thumb > track) return g;  // no room: arrows only
  // The number of steps the position can take: 90 for that range. A page of 0 counts as 1, so nMax
  // itself can be reached.
  int room = int(span) - std::max(int(s.nPage), 1);
  // During a drag the thumb follows nTrackPos, even while nPos stays where it was.
  int pos = (s.tracking ? s.nTrackPos : s.nPos) - s.nMin;
  int offset = room > 0 ? int((long long)(track - thumb) * pos / room) : 0;
  g.thumbShown = true;
  g.thumbTop = g.arrow + offset;
  g.thumbBottom = g.thumbTop + thumb;
  return g;
}

RECT ScrollBarGeometry::Part(ScrollPart p) const {
  int len = Length();
  int from = 0, to = 0;
  int trackEnd = len - arrow;
  switch (p) {
    case kPartLineUp: from = 0, to = arrow; break;
    case kPartLineDown: from = trackEnd, to = len; break;
    case kPartPageUp: from = arrow, to = thumbShown ? thumbTop : arrow; break;
    case kPartThumb: from = thumbShown ? thumbTop : 0, to = thumbShown ? thumbBottom : 0; break;
    case kPartPageDown: from = thumbShown ? thumbBottom : trackEnd, to = trackEnd; break;
    case kPartNone: return RECT{};
  }
  if (vertical) return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
  return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

ScrollPart ScrollBarGeometry::PartAt(POINT pt) const {
  if (pt.x < bar.left || pt.x >= bar.right || pt.y < bar.top || pt.y >= bar.bottom) return kPartNone;
  int along = vertical ? pt.y - bar.top : pt.x - bar.left;
  int len = Length();
  if (along < arrow) return kPartLineUp;
  if (along >= len - arrow) return kPartLineDown;
  // The arrows were tested first, so they still answer when there is no room for a thumb.
  if (!thumbShown) return kPartNone;  // an empty track does nothing
  if (along < thumbTop) return kPartPageUp;
  if (along < thumbBottom) return kPartThumb;
  return kPartPageDown;
}

// The inverse of the offset sum in LayoutScrollBar. With arrows of 17, 180 free pixels and 90
// steps, position 45 lays the thumb at 107, and 107 gives (90 * 90 + 90) / 180 = 45 again.
int ScrollBarGeometry::PosForThumb(const ScrollBarState& s, int thumbStart) const {
  int track = Length() - 2 * arrow;
  int thumb = thumbBottom - thumbTop;
  int free = track - thumb;
  int room = int(unsigned(s.nMax - s.nMin) + 1u) - std::max(int(s.nPage), 1);
  if (free <= 0 || room <= 0) return s.nMin;
  int at = std::clamp(thumbStart - arrow, 0, free);
  // Rounded to the nearest position, so that a thumb dragged back to where it was gives its position again.
  long long pos = ((long long)at * room + free / 2) / free;
  return std::clamp(s.nMin + int(pos), s.nMin, ScrollTopPos(s));
}

void DrawScrollBar(HDC hdc, const ScrollBarGeometry& g, const ScrollBarState& s, ScrollPart pressed, bool disabled,
                   bool focused, HBRUSH track) {
  if (g.bar.right <= g.bar.left || g.bar.bottom <= g.bar.top) return;
  LookColors look = CurrentLook();
  bool none = disabled || !g.scrollable;
  // The track first, then what sits on it.
  RECT tr = g.bar;
  FillRect(hdc, &tr, track ? track : GetSysColorBrush(COLOR_SCROLLBAR));
  for (ScrollPart p : {kPartPageUp, kPartPageDown}) {
    if (pressed != p) continue;
    RECT r = g.Part(p);
    FillSolid(hdc, r.left, r.top, r.right, r.bottom, look.pressed);
  }
  struct Arrow {
    ScrollPart part;
    UINT disableBit;
    LookArrow dir;
  } arrows[] = {{kPartLineUp, ESB_DISABLE_LTUP, g.vertical ? LookArrow::Up : LookArrow::Left},
                {kPartLineDown, ESB_DISABLE_RTDN, g.vertical ? LookArrow::Down : LookArrow::Right}};
  for (const Arrow& a : arrows) {
    RECT r = g.Part(a.part);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    // An arrow that is off is drawn disabled even if it is also the pressed part.
    bool off = disabled || (s.arrowsDisabled & a.disableBit) || !ScrollStateScrollable(s);
    UINT st = off ? kLookDisabled : (pressed == a.part ? kLookPressed : kLookNormal);
    DrawFlatButtonFace(hdc, r, st);
    int inset = std::max(3, int(std::min(r.right - r.left, r.bottom - r.top)) / 4);
    RECT glyph{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    DrawFlatArrow(hdc, glyph, a.dir, off);
  }
  if (!none && g.thumbShown) {
    RECT t = g.Part(kPartThumb);
    DrawFlatButtonFace(hdc, t, pressed == kPartThumb ? kLookPressed : kLookNormal);
    if (focused) {
      RECT f{t.left + 2, t.top + 2, t.right - 2, t.bottom - 2};
      DrawFlatFocus(hdc, f);
    }
  }
}

void DrawSizeBox(HDC hdc, const RECT& rc, bool grip) {
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  LookColors look = CurrentLook();
  FillSolid(hdc, rc.left, rc.top, rc.right, rc.bottom, look.face);
  if (!grip) return;
  // Three short diagonal dashes in the bottom-right corner.
  for (int k = 0; k < 3; ++k) {
    // Dashes span 4, 8 and 12 pixels, from the right edge down to the bottom edge; `i` makes them
    // two pixels thick.
    int d = 4 + 4 * k;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j <= d; ++j) {
        int x = rc.right - 2 - j, y = rc.bottom - 2 - (d - j) - i;
        // x and y stay inside the right and bottom edges by construction, so a small box needs
        // only these two tests.
        if (x >= rc.left && y >= rc.top) FillSolid(hdc, x, y, x + 1, y + 1, look.border);
      }
  }
}

}  // namespace zwin
