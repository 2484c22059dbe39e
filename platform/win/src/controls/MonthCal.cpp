// The month calendar (SysMonthCal32). One month is shown: a title with the arrows, the names
// of the days, six weeks of days (the neighbours' days in grey) and the today line. A pick is
// MCN_SELCHANGE as the selection moves and MCN_SELECT when the user has made it.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "DateTimeShared.h"
#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

using namespace zwin::dt;

using zwin::dt::kDropOwnerProp;

// Draws and runs a one-month calendar whose per-window state hangs off window long 0 from
// WM_NCCREATE to WM_NCDESTROY. Days are plain day numbers, so a grid cell is the first cell's
// number plus its index, and ranges, runs and drags are integer arithmetic. Painting and hit
// testing both derive their rectangles from the same layout routine, so what is drawn is what is
// clicked. Mouse and keyboard input set anchor and cursor, move the selection, bring its month
// into view and then notify. Notifications are synchronous and the receiver may destroy the
// window, so state must not be touched after one without a check.
struct Layout {
  int cellW, cellH, titleH, weekW, todayH;
  RECT title, prev, next, days, grid, today;
};

// Allocated in WM_NCCREATE and deleted in WM_NCDESTROY. Anchor and cursor are not touched by
// Select, so each caller has to set them itself.
struct MonthCalState {
  HWND hwnd = nullptr;
  // Both ends are included and selStart <= selEnd holds, because Select swaps before it stores.
  long selStart = 0, selEnd = 0;  // day numbers; equal unless multi-select
  long anchor = 0;  // the fixed end of a run
  long cursor = 0;  // the day the keyboard moves from (the focus)
  int viewYear = 0, viewMonth = 0;
  long today = 0;
  bool todaySet = false;
  // Counts days with both ends included: 7 allows selEnd - selStart to be at most 6.
  int maxSel = 7;
  int firstDay = 6;  // 0 = Monday .. 6 = Sunday; Taiwan weeks start on Sunday
  bool firstDaySet = false;
  // Months per arrow click; 0 means not set and counts as 1.
  int monthDelta = 0;
  // Tells which of rangeMin and rangeMax is in force; a bound whose flag is clear is ignored,
  // whatever it holds.
  DWORD rangeFlags = 0;
  long rangeMin = 0, rangeMax = 0;
  COLORREF colors[6] = {};
  // One bit mask per month, starting with the month of the grid's first cell; bit 0 is the 1st.
  // Three are enough, since 42 days in a row touch two or three months.
  MONTHDAYSTATE dayState[3] = {};
  // Null selects the default GUI font. The handle is only stored here and not deleted with the
  // state.
  HFONT font = nullptr;
  bool focused = false;
  // True from a press on a selectable day until the button is released or the capture is lost.
  bool tracking = false;
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it.
MonthCalState* StateOf(HWND hwnd) { return reinterpret_cast<MonthCalState*>(GetWindowLongPtrA(hwnd, 0)); }
DWORD Style(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return Style(hwnd) & MCS_MULTISELECT; }
HFONT FontOf(const MonthCalState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The system date is read on each call, so without a date set by MCM_SETTODAY the ring moves on at
// the first repaint after midnight.
long TodayOf(const MonthCalState& s) { return s.todaySet ? s.today : DayNumber(Today()); }

void DefaultColors(MonthCalState& s) {
  s.colors[MCSC_BACKGROUND] = GetSysColor(COLOR_WINDOW);
  s.colors[MCSC_TEXT] = GetSysColor(COLOR_WINDOWTEXT);
  s.colors[MCSC_TITLEBK] = GetSysColor(COLOR_ACTIVECAPTION);
  s.colors[MCSC_TITLETEXT] = GetSysColor(COLOR_CAPTIONTEXT);
  s.colors[MCSC_MONTHBK] = GetSysColor(COLOR_WINDOW);
  s.colors[MCSC_TRAILINGTEXT] = GetSysColor(COLOR_GRAYTEXT);
}

// Both bounds are inclusive. MCM_SETRANGE refuses a minimum above the maximum, so the order of the
// two tests does not matter.
long ClampToRange(const MonthCalState& s, long n) {
  if ((s.rangeFlags & GDTR_MIN) && n < s.rangeMin) n = s.rangeMin;
  if ((s.rangeFlags & GDTR_MAX) && n > s.rangeMax) n = s.rangeMax;
  return n;
}
bool InRange(const MonthCalState& s, long n) { return ClampToRange(s, n) == n; }

// The Sunday-based weekday the grid's columns start with.
int FirstColumnDow(const MonthCalState& s) { return (s.firstDay + 1) % 7; }

// Day number of the grid's first cell (the top left).
long GridStart(const MonthCalState& s) {
  // The +7 keeps the remainder from going negative. With Sunday first, a month starting on
  // Wednesday gives (3 - 0 + 7) % 7 = 3 leading days; with Monday first, one starting on Sunday
  // gives (0 - 1 + 7) % 7 = 6. A month starting in the first column gets none.
  long first = DayNumber(s.viewYear, s.viewMonth, 1);
  int offset = (DayOfWeek(first) - FirstColumnDow(s) + 7) % 7;
  return first - offset;
}

// Nothing is cached, so a change of font or style takes effect at the next call. The parts are
// stacked from the client's top left corner, and a larger window just leaves background to the
// right and below.
Layout MakeLayout(HWND hwnd, const MonthCalState& s) {
  Layout l{};
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE digits{}, name{};
  GetTextExtentPoint32A(dc, "30", 2, &digits);
  GetTextExtentPoint32A(dc, ShortDayName(3).c_str(), 2, &name);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  int h = std::max<int>(tm.tmHeight, 12);
  l.cellW = std::max<int>(digits.cx, name.cx) + 10;
  l.cellH = h + 4;
  l.titleH = h + 10;
  l.weekW = (Style(hwnd) & MCS_WEEKNUMBERS) ? l.cellW : 0;
  l.todayH = (Style(hwnd) & MCS_NOTODAY) ? 0 : h + 6;
  int width = l.weekW + 7 * l.cellW;
  l.title = RECT{0, 0, width, l.titleH};
  l.prev = RECT{2, 2, 2 + l.titleH - 4, l.titleH - 2};
  l.next = RECT{width - 2 - (l.titleH - 4), 2, width - 2, l.titleH - 2};
  l.days = RECT{l.weekW, l.titleH, width, l.titleH + l.cellH};
  // The extra pixel row above the grid is where Paint draws the line under the day names.
  l.grid = RECT{l.weekW, l.days.bottom + 1, width, l.days.bottom + 1 + 6 * l.cellH};
  // With MCS_NOTODAY this has no height, but its bottom is still the bottom of the whole calendar,
  // which MCM_GETMINREQRECT reads.
  l.today = RECT{0, l.grid.bottom, width, l.grid.bottom + l.todayH};
  return l;
}

// A dropped calendar tells the picker that owns it; otherwise its parent.
HWND NotifyTarget(HWND hwnd) {
  if (HANDLE owner = GetPropA(hwnd, kDropOwnerProp)) return static_cast<HWND>(owner);
  return GetParent(hwnd);
}

// Sends the current selection, so update the state first. The call returns only after the receiver
// has handled it, and by then the window and s may be gone.
void Notify(MonthCalState& s, UINT code) {
  NMSELCHANGE nm{};
  nm.nmhdr.hwndFrom = s.hwnd;
  nm.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(s.hwnd));
  nm.nmhdr.code = code;
  nm.stSelStart = FromDayNumber(s.selStart);
  nm.stSelEnd = FromDayNumber(s.selEnd);
  if (HWND parent = NotifyTarget(s.hwnd))
    SendMessageA(parent, WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// The months the day states cover: the grid's first month to its last.
int DayStateMonths(const MonthCalState& s, SYSTEMTIME* first, SYSTEMTIME* last) {
  // The last of 42 cells is 41 days after the first. January 2025 with Sunday first runs from 29
  // December 2024 to 8 February 2025, which counts as 24302 - 24300 + 1 = 3 months.
  SYSTEMTIME a = FromDayNumber(GridStart(s)), b = FromDayNumber(GridStart(s) + 41);
  if (first) *first = a;
  if (last) *last = b;
  return (b.wYear * 12 + b.wMonth) - (a.wYear * 12 + a.wMonth) + 1;
}

void AskDayState(MonthCalState& s) {
  if (!(Style(s.hwnd) & MCS_DAYSTATE)) return;
  NMDAYSTATE nm{};
  nm.nmhdr.hwndFrom = s.hwnd;
  nm.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(s.hwnd));
  nm.nmhdr.code = MCN_GETDAYSTATE;
  SYSTEMTIME first{};
  nm.cDayState = DayStateMonths(s, &first, nullptr);
  // The grid's first cell is often late in a month, but the request is for whole months, so the
  // date goes back to the 1st and its weekday is worked out again.
  first.wDay = 1;
  first.wDayOfWeek = WORD(DayOfWeek(first.wYear, first.wMonth, 1));
  nm.stStart = first;
  // The answer goes into a local array, not straight into s, because s can be deleted while the
  // message is being handled.
  MONTHDAYSTATE states[3] = {};
  nm.prgDayState = states;
  HWND self = s.hwnd;
  if (HWND parent = NotifyTarget(s.hwnd)) SendMessageA(parent, WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  // Copies only if the window still exists and still owns this same state after the send.
  if (IsWindow(self) && StateOf(self) == &s) std::memcpy(s.dayState, states, sizeof states);
}

// Does nothing when the day's month is already shown, so callers need not test first. Otherwise it
// may send MCN_GETDAYSTATE, so callers that go on to use s check IsWindow.
void ShowMonthOf(MonthCalState& s, long day) {
  SYSTEMTIME st = FromDayNumber(day);
  if (st.wYear == s.viewYear && st.wMonth == s.viewMonth) return;
  s.viewYear = st.wYear;
  s.viewMonth = st.wMonth;
  // The old masks belong to other months and would embolden the wrong days. The new view must be
  // stored before AskDayState, which works out the months to ask for from it.
  std::memset(s.dayState, 0, sizeof s.dayState);
  InvalidateRect(s.hwnd, nullptr, FALSE);
  AskDayState(s);
}

// Moves the selection (one day, or a run from the anchor); true when it changed.
bool Select(MonthCalState& s, long start, long end) {
  // Swapping first lets callers pass the ends in either order. Select does not notify: the input
  // paths do that when something changed, so selections set by message raise no MCN_SELCHANGE.
  if (start > end) std::swap(start, end);
  start = ClampToRange(s, start);
  end = ClampToRange(s, end);
  if (start == s.selStart && end == s.selEnd) return false;
  s.selStart = start;
  s.selEnd = end;
  InvalidateRect(s.hwnd, nullptr, FALSE);
  return true;
}

// A run from the anchor to `to`, shortened to the longest run allowed.
void SelectFromAnchor(MonthCalState& s, long to) {
  s.cursor = to;
  long lo = std::min(s.anchor, to), hi = std::max(s.anchor, to);
  // The end away from the anchor is cut. With anchor 100 and a limit of 7, dragging to 110 gives
  // 100 to 106, and dragging to 90 gives 94 to 100.
  if (hi - lo + 1 > s.maxSel) {
    if (to < s.anchor)
      lo = hi - (s.maxSel - 1);
    else
      hi = lo + (s.maxSel - 1);
  }
  Select(s, lo, hi);
}

bool CanShowMonth(const MonthCalState& s, int year, int month) {
  // The span of years a SYSTEMTIME is defined for.
  if (year < 1601 || year > 30827) return false;
  // A month counts as showable when at least one of its days is in range, hence its last day
  // against the minimum and its first against the maximum. With a minimum of 15 March, March can
  // be shown but February cannot.
  if ((s.rangeFlags & GDTR_MIN) && DayNumber(year, month, DaysInMonth(year, month)) < s.rangeMin) return false;
  if ((s.rangeFlags & GDTR_MAX) && DayNumber(year, month, 1) > s.rangeMax) return false;
  return true;
}

// The arrows: moves the view; the selection follows unless told not to.
void Scroll(MonthCalState& s, int delta) {
  SYSTEMTIME view{};
  view.wYear = WORD(s.viewYear);
  view.wMonth = WORD(s.viewMonth);
  // The view has no day of its own; the 1st exists in every month.
  view.wDay = 1;
  SYSTEMTIME to = AddMonths(view, delta);
  if (!CanShowMonth(s, to.wYear, to.wMonth)) return;
  // A multi-select calendar moves only its view, as does one with MCS_NOSELCHANGEONNAV. Otherwise
  // the selected day moves by the same number of months and is clamped to the range.
  if (!(Style(s.hwnd) & MCS_NOSELCHANGEONNAV) && !Multi(s.hwnd)) {
    SYSTEMTIME sel = AddMonths(FromDayNumber(s.selStart), delta);
    long n = ClampToRange(s, DayNumber(sel));
    HWND self = s.hwnd;
    ShowMonthOf(s, DayNumber(to));
    // ShowMonthOf may have asked the parent for day states, and s is freed if the parent destroyed
    // the window in reply.
    if (!IsWindow(self)) return;
    s.anchor = s.cursor = n;
    if (Select(s, n, n)) Notify(s, MCN_SELCHANGE);
    return;
  }
  ShowMonthOf(s, DayNumber(to));
}

struct Hit {
  UINT what = MCHT_NOWHERE;
  // 0 means the spot has no date. The today line leaves it 0 too, and ClickAt fills it in.
  long day = 0;
};

Hit HitAt(HWND hwnd, const MonthCalState& s, POINT pt) {
  Hit h;
  Layout l = MakeLayout(hwnd, s);
  RECT client;
  GetClientRect(hwnd, &client);
  // Points outside the client area can arrive during a captured drag, and the layout may be larger
  // than the window.
  if (!PtInRect(&client, pt)) return h;
  // The arrows lie inside the title rectangle, so they have to be tested before it.
  if (PtInRect(&l.prev, pt)) { h.what = MCHT_TITLEBTNPREV; return h; }
  if (PtInRect(&l.next, pt)) { h.what = MCHT_TITLEBTNNEXT; return h; }
  if (PtInRect(&l.title, pt)) {
    // The title reads "yyyy年 M月": the year on the left half, the month on the right.
    int mid = (l.title.left + l.title.right) / 2;
    h.what = pt.x < mid ? MCHT_TITLEYEAR : MCHT_TITLEMONTH;
    return h;
  }
  if (PtInRect(&l.days, pt)) { h.what = MCHT_CALENDARDAY; return h; }
  if (pt.y >= l.grid.top && pt.y < l.grid.bottom && pt.x < l.weekW) {
    h.what = MCHT_CALENDARWEEKNUM;
    int row = (pt.y - l.grid.top) / l.cellH;
    // A week number stands for the first day of its row.
    h.day = GridStart(s) + row * 7;
    return h;
  }
  if (PtInRect(&l.grid, pt)) {
    // With 24 by 20 cells and the grid at (0, 47), the point (60, 90) is row 43 / 20 = 2 and
    // column 60 / 24 = 2, so 16 days after the first cell.
    int row = (pt.y - l.grid.top) / l.cellH, col = (pt.x - l.grid.left) / l.cellW;
    h.day = GridStart(s) + row * 7 + col;
    SYSTEMTIME st = FromDayNumber(h.day);
    h.what = MCHT_CALENDARDATE;
    // Year * 12 + month puts months in order across a year's end: December 2024 is 24300 and
    // January 2025 is 24301.
    if (st.wYear * 12 + st.wMonth < s.viewYear * 12 + s.viewMonth) h.what = MCHT_CALENDARDATEPREV;
    if (st.wYear * 12 + st.wMonth > s.viewYear * 12 + s.viewMonth) h.what = MCHT_CALENDARDATENEXT;
    return h;
  }
  if (l.todayH && PtInRect(&l.today, pt)) { h.what = MCHT_TODAYLINK; return h; }
  // What remains at this height is the separator row, the corner above the week numbers and the
  // space to the right of the grid.
  if (pt.y >= l.days.top && pt.y < l.grid.bottom) h.what = MCHT_CALENDARBK;
  return h;
}

// Week of the year for the row starting at `rowStart` (the week holding 1 January is week 1).
int WeekNumber(const MonthCalState& s, long rowStart) {
  // The row's last day decides the year, so a row that crosses New Year is week 1 of the new one.
  // For 29 December 2024 to 4 January 2025, 1 January is a Wednesday, the offset is 3 and 6 / 7 +
  // 1 = 1; the next row gives 13 / 7 + 1 = 2.
  SYSTEMTIME last = FromDayNumber(rowStart + 6);
  long jan1 = DayNumber(last.wYear, 1, 1);
  int offset = (DayOfWeek(jan1) - FirstColumnDow(s) + 7) % 7;
  return int((rowStart + 6 - (jan1 - offset)) / 7) + 1;
}

void DrawText1(HDC dc, const std::string& t, RECT r, UINT fmt, COLORREF color) {
  SetTextColor(dc, color);
  DrawTextA(dc, t.c_str(), int(t.size()), &r, fmt | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void Paint(HWND hwnd, HDC dc, MonthCalState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  Layout l = MakeLayout(hwnd, s);
  bool disabled = !IsWindowEnabled(hwnd);
  zwin::LookColors look = zwin::CurrentLook();
  zwin::FillSolid(dc, client.left, client.top, client.right, client.bottom, s.colors[MCSC_BACKGROUND]);
  // Starts at days.left, so the week number column keeps the control's background colour.
  zwin::FillSolid(dc, l.days.left, l.days.top, l.grid.right, l.grid.bottom, s.colors[MCSC_MONTHBK]);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  SetBkMode(dc, TRANSPARENT);
  COLORREF text = disabled ? look.disabledText : s.colors[MCSC_TEXT];

  zwin::FillSolid(dc, l.title.left, l.title.top, l.title.right, l.title.bottom, s.colors[MCSC_TITLEBK]);
  char buf[64];
  std::snprintf(buf, sizeof buf, zwin::SystemTextA(u8"%d年 %d月").c_str(), s.viewYear, s.viewMonth);
  DrawText1(dc, buf, l.title, DT_CENTER, s.colors[MCSC_TITLETEXT]);
  RECT pa{l.prev.left + 3, l.prev.top + 3, l.prev.right - 3, l.prev.bottom - 3};
  RECT na{l.next.left + 3, l.next.top + 3, l.next.right - 3, l.next.bottom - 3};
  // The neighbouring month wraps at the year's end: January 2025 looks at December 2024, December
  // at the next January.
  bool canPrev = CanShowMonth(s, s.viewMonth == 1 ? s.viewYear - 1 : s.viewYear, s.viewMonth == 1 ? 12 : s.viewMonth - 1);
  bool canNext = CanShowMonth(s, s.viewMonth == 12 ? s.viewYear + 1 : s.viewYear, s.viewMonth == 12 ? 1 : s.viewMonth + 1);
  zwin::DrawFlatArrow(dc, pa, zwin::LookArrow::Left, disabled || !canPrev);
  zwin::DrawFlatArrow(dc, na, zwin::LookArrow::Right, disabled || !canNext);

  int firstDow = FirstColumnDow(s);
  for (int c = 0; c < 7; ++c) {
    RECT r{l.days.left + c * l.cellW, l.days.top, l.days.left + (c + 1) * l.cellW, l.days.bottom};
    DrawText1(dc, ShortDayName((firstDow + c) % 7), r, DT_CENTER, text);
  }
  zwin::FillSolid(dc, l.days.left + 2, l.days.bottom, l.days.right - 2, l.days.bottom + 1, look.border);

  long start = GridStart(s), today = TodayOf(s);
  // The month of the first cell is index 0 of dayState; the cells below count from it.
  SYSTEMTIME dsFirst{};
  DayStateMonths(s, &dsFirst, nullptr);
  for (int row = 0; row < 6; ++row) {
    long rowStart = start + row * 7;
    if (l.weekW) {
      RECT r{0, l.grid.top + row * l.cellH, l.weekW, l.grid.top + (row + 1) * l.cellH};
      DrawText1(dc, std::to_string(WeekNumber(s, rowStart)), r, DT_CENTER, s.colors[MCSC_TRAILINGTEXT]);
    }
    for (int c = 0; c < 7; ++c) {
      long n = rowStart + c;
      SYSTEMTIME st = FromDayNumber(n);
      bool inMonth = st.wYear == s.viewYear && st.wMonth == s.viewMonth;
      // Skips the whole cell, including its selection, ring and focus frame.
      if (!inMonth && (Style(hwnd) & MCS_NOTRAILINGDATES)) continue;
      RECT r{l.grid.left + c * l.cellW, l.grid.top + row * l.cellH, l.grid.left + (c + 1) * l.cellW,
             l.grid.top + (row + 1) * l.cellH};
      bool selected = n >= s.selStart && n <= s.selEnd;
      // Later choices win: the month's own or trailing colour, then grey for days out of range,
      // then the selection's text colour.
      COLORREF color = inMonth ? text : s.colors[MCSC_TRAILINGTEXT];
      if (!InRange(s, n)) color = look.disabledText;
      if (selected) {
        zwin::FillSolid(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, disabled ? look.border : look.selection);
        color = look.selectionText;
      }
      if (n == today && !(Style(hwnd) & MCS_NOTODAYCIRCLE)) {
        // Today is ringed (a square ring, in the flat look).
        COLORREF ring = RGB(200, 0, 0);
        // The selection fill stops one pixel inside the cell, so the ring around it stays visible
        // when today is selected.
        zwin::FillSolid(dc, r.left, r.top, r.right, r.top + 1, ring);
        zwin::FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, ring);
        zwin::FillSolid(dc, r.left, r.top, r.left + 1, r.bottom, ring);
        zwin::FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, ring);
      }
      // With January 2025 shown from 29 December, 15 January has index 1 and is tested at bit 14.
      int month = (st.wYear * 12 + st.wMonth) - (dsFirst.wYear * 12 + dsFirst.wMonth);
      bool bold = month >= 0 && month < 3 && (s.dayState[month] >> (st.wDay - 1) & 1);
      HFONT boldFont = nullptr;
      if (bold) {
        LOGFONTA lf{};
        GetObjectA(FontOf(s), sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        boldFont = CreateFontIndirectA(&lf);
        SelectObject(dc, boldFont);
      }
      DrawText1(dc, std::to_string(st.wDay), r, DT_CENTER, color);
      // The bold font must be out of the DC before it is deleted, so the normal one is selected
      // back first.
      if (boldFont) {
        SelectObject(dc, FontOf(s));
        DeleteObject(boldFont);
      }
      if (s.focused && n == s.cursor) zwin::DrawFlatFocus(dc, r);
    }
  }
  if (l.todayH) {
    SYSTEMTIME t = FromDayNumber(today);
    std::snprintf(buf, sizeof buf, zwin::SystemTextA(u8"今天: %d/%d/%d").c_str(), t.wYear, t.wMonth, t.wDay);
    RECT r = l.today;
    // The same 6 pixels are added to the text width in MCM_GETMAXTODAYWIDTH.
    r.left += 6;
    DrawText1(dc, buf, r, DT_LEFT, text);
  }
  SelectObject(dc, oldFont);
}

void ClickAt(MonthCalState& s, POINT pt, bool shift) {
  Hit h = HitAt(s.hwnd, s, pt);
  HWND self = s.hwnd;
  switch (h.what) {
    case MCHT_TITLEBTNPREV:
    case MCHT_TITLEBTNNEXT: {
      int delta = s.monthDelta ? s.monthDelta : 1;
      Scroll(s, h.what == MCHT_TITLEBTNPREV ? -delta : delta);
      return;
    }
    case MCHT_TODAYLINK:
      h.day = TodayOf(s);
      [[fallthrough]];
    case MCHT_CALENDARDATE:
    case MCHT_CALENDARDATEPREV:
    case MCHT_CALENDARDATENEXT: {
      // A day out of range, today included, changes nothing and starts no tracking, so releasing
      // the button sends no MCN_SELECT.
      if (!InRange(s, h.day)) return;
      s.tracking = true;
      // A calendar dropped by a picker takes neither the capture here nor the focus in
      // WM_LBUTTONDOWN.
      if (!GetPropA(self, kDropOwnerProp)) SetCapture(self);
      bool changed;
      // SelectFromAnchor returns nothing, so the change is found by comparing with the old ends.
      long b0 = s.selStart, b1 = s.selEnd;
      if (Multi(self) && shift) {
        SelectFromAnchor(s, h.day);
      } else {
        s.anchor = s.cursor = h.day;
        Select(s, h.day, h.day);
      }
      changed = b0 != s.selStart || b1 != s.selEnd;
      // The month is switched before the notification, so a handler sees view and selection agree.
      // The switch may itself send a message, hence the IsWindow test before s is used again.
      ShowMonthOf(s, h.day);
      if (changed && IsWindow(self)) Notify(s, MCN_SELCHANGE);
      return;
    }
    default: return;
  }
}

// Moves from the cursor, not from the selection's ends, so a run can be stretched and shrunk
// again. Page Up and Page Down step a month, or a year with Ctrl.
void Key(MonthCalState& s, UINT vk) {
  bool extend = Multi(s.hwnd) && GetKeyState(VK_SHIFT) < 0;
  long at = s.cursor;
  long to = at;
  SYSTEMTIME st = FromDayNumber(at);
  switch (vk) {
    case VK_LEFT: to = at - 1; break;
    case VK_RIGHT: to = at + 1; break;
    case VK_UP: to = at - 7; break;
    case VK_DOWN: to = at + 7; break;
    case VK_PRIOR: to = DayNumber(AddMonths(st, GetKeyState(VK_CONTROL) < 0 ? -12 : -1)); break;
    case VK_NEXT: to = DayNumber(AddMonths(st, GetKeyState(VK_CONTROL) < 0 ? 12 : 1)); break;
    case VK_HOME: to = DayNumber(st.wYear, st.wMonth, 1); break;
    case VK_END: to = DayNumber(st.wYear, st.wMonth, DaysInMonth(st.wYear, st.wMonth)); break;
    default: return;
  }
  to = ClampToRange(s, to);
  // Shift stretches the run from the anchor, never past the longest run allowed.
  if (extend && std::abs(to - s.anchor) + 1 > s.maxSel) return;
  bool changed;
  s.cursor = to;
  if (extend) {
    changed = Select(s, s.anchor, to);
  } else {
    s.anchor = to;
    changed = Select(s, to, to);
  }
  HWND self = s.hwnd;
  ShowMonthOf(s, to);
  if (changed && IsWindow(self)) Notify(s, MCN_SELCHANGE);
}

bool ReadDate(LPARAM lParam, long* out) {
  auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
  // On null or an invalid date *out is left as it was, so callers must look at the result first.
  if (!st || !ValidDate(*st)) return false;
  *out = DayNumber(*st);
  return true;
}

LRESULT CALLBACK MonthCalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MonthCalState* s = StateOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new MonthCalState;
      st->hwnd = hwnd;
      DefaultColors(*st);
      long today = DayNumber(Today());
      st->selStart = st->selEnd = st->anchor = st->cursor = today;
      SYSTEMTIME t = FromDayNumber(today);
      st->viewYear = t.wYear;
      st->viewMonth = t.wMonth;
      SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(st));
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_NCDESTROY:
      delete s;
      // Clearing the pointer sends later messages for this window to the null check below instead
      // of to freed memory.
      SetWindowLongPtrA(hwnd, 0, 0);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  // Messages can arrive before WM_NCCREATE, when there is no state yet.
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  switch (msg) {
    case MCM_GETCURSEL: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!st || Multi(hwnd)) return FALSE;
      *st = FromDayNumber(s->selStart);
      return TRUE;
    }
    case MCM_SETCURSEL: {
      long n = 0;
      if (Multi(hwnd) || !ReadDate(lParam, &n) || !InRange(*s, n)) return FALSE;
      s->anchor = s->cursor = n;
      Select(*s, n, n);
      ShowMonthOf(*s, n);
      return TRUE;
    }
    case MCM_GETMAXSELCOUNT: return s->maxSel;
    case MCM_SETMAXSELCOUNT:
      if (!Multi(hwnd) || int(wParam) < 1) return FALSE;
      s->maxSel = int(wParam);
      // A run that is now too long keeps its start: 10 days under a new limit of 5 become the
      // first 5.
      if (s->selEnd - s->selStart + 1 > s->maxSel) Select(*s, s->selStart, s->selStart + s->maxSel - 1);
      return TRUE;
    case MCM_GETSELRANGE: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!st || !Multi(hwnd)) return FALSE;
      st[0] = FromDayNumber(s->selStart);
      st[1] = FromDayNumber(s->selEnd);
      return TRUE;
    }
    case MCM_SETSELRANGE: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
      long a = 0, b = 0;
      if (!st || !Multi(hwnd) || !ReadDate(LPARAM(&st[0]), &a) || !ReadDate(LPARAM(&st[1]), &b)) return FALSE;
      if (a > b) std::swap(a, b);
      // Unlike user input, a run that is too long or partly out of range is refused whole, not
      // shortened or clamped.
      if (b - a + 1 > s->maxSel || !InRange(*s, a) || !InRange(*s, b)) return FALSE;
      s->anchor = s->cursor = a;
      Select(*s, a, b);
      ShowMonthOf(*s, a);
      return TRUE;
    }
    case MCM_GETMONTHRANGE: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
      // GMR_DAYSTATE counts each month the grid touches, even in part; otherwise only the shown
      // month is reported, from its 1st to its last day. A null lParam just gets the count.
      if (wParam == GMR_DAYSTATE) {
        SYSTEMTIME a{}, b{};
        int n = DayStateMonths(*s, &a, &b);
        if (st) {
          st[0] = a;
          st[1] = b;
        }
        return n;
      }
      if (st) {
        st[0] = FromDayNumber(DayNumber(s->viewYear, s->viewMonth, 1));
        st[1] = FromDayNumber(DayNumber(s->viewYear, s->viewMonth, DaysInMonth(s->viewYear, s->viewMonth)));
      }
      return 1;
    }
    case MCM_SETDAYSTATE: {
      auto* ds = reinterpret_cast<const MONTHDAYSTATE*>(lParam);
      // The count must match the months the grid touches now, so a caller should ask
      // MCM_GETMONTHRANGE with GMR_DAYSTATE first.
      if (!ds || int(wParam) != DayStateMonths(*s, nullptr, nullptr)) return FALSE;
      std::memset(s->dayState, 0, sizeof s->dayState);
      std::memcpy(s->dayState, ds, sizeof(MONTHDAYSTATE) * wParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case MCM_GETMINREQRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      Layout l = MakeLayout(hwnd, *s);
      *r = RECT{0, 0, l.title.right, l.today.bottom};
      return TRUE;
    }
    case MCM_SETCOLOR: {
      if (wParam > MCSC_TRAILINGTEXT) return LRESULT(CLR_INVALID);
      COLORREF old = s->colors[wParam];
      s->colors[wParam] = COLORREF(lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case MCM_GETCOLOR: return wParam > MCSC_TRAILINGTEXT ? LRESULT(CLR_INVALID) : LRESULT(s->colors[wParam]);
    case MCM_SETTODAY: {
      long n = 0;
      if (ReadDate(lParam, &n)) {
        s->today = n;
        s->todaySet = true;
      } else {
        s->todaySet = false;  // back to the system's date
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case MCM_GETTODAY: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!st) return FALSE;
      *st = FromDayNumber(TodayOf(*s));
      return TRUE;
    }
    case MCM_HITTEST: {
      auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
      if (!info || info->cbSize < sizeof(MCHITTESTINFO)) return LRESULT(-1);
      Hit h = HitAt(hwnd, *s, info->pt);
      info->uHit = h.what;
      // Where there is no date, such as the title or the today line, the caller's st stays
      // unchanged.
      if (h.day) info->st = FromDayNumber(h.day);
      return h.what;
    }
    case MCM_SETFIRSTDAYOFWEEK: {
      // The old setting is packed as day in the low word and flag in the high word, as
      // MCM_GETFIRSTDAYOFWEEK returns it. A day outside 0 to 6 goes back to Sunday.
      LRESULT old = MAKELONG(s->firstDay, s->firstDaySet);
      int day = int(lParam);
      if (day < 0 || day > 6) {
        s->firstDay = 6;
        s->firstDaySet = false;
      } else {
        s->firstDay = day;
        s->firstDaySet = day != 6;
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case MCM_GETFIRSTDAYOFWEEK: return MAKELONG(s->firstDay, s->firstDaySet);
    case MCM_GETRANGE: {
      if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) {
        // A bound that is not set reads as an all-zero SYSTEMTIME.
        std::memset(st, 0, 2 * sizeof(SYSTEMTIME));
        if (s->rangeFlags & GDTR_MIN) st[0] = FromDayNumber(s->rangeMin);
        if (s->rangeFlags & GDTR_MAX) st[1] = FromDayNumber(s->rangeMax);
      }
      return s->rangeFlags;
    }
    case MCM_SETRANGE: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
      DWORD flags = DWORD(wParam) & (GDTR_MIN | GDTR_MAX);
      long lo = 0, hi = 0;
      // Everything is checked before anything is stored, so a refused call keeps the old range. No
      // flags, with or without dates, removes the limits.
      if (flags && !st) return FALSE;
      if ((flags & GDTR_MIN) && !ReadDate(LPARAM(&st[0]), &lo)) return FALSE;
      if ((flags & GDTR_MAX) && !ReadDate(LPARAM(&st[1]), &hi)) return FALSE;
      if (flags == (GDTR_MIN | GDTR_MAX) && lo > hi) return FALSE;
      s->rangeFlags = flags;
      s->rangeMin = lo;
      s->rangeMax = hi;
      // The selection and the month shown move inside the new range.
      Select(*s, s->selStart, s->selEnd);
      // Select clamps just the selection, so the anchor and cursor need it separately or the next
      // key would start from outside the range.
      s->anchor = ClampToRange(*s, s->anchor);
      s->cursor = ClampToRange(*s, s->cursor);
      ShowMonthOf(*s, s->selStart);
      // Needed even if the selection stayed put, since days may have become grey or selectable.
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case MCM_GETMONTHDELTA: return s->monthDelta ? s->monthDelta : 1;
    case MCM_SETMONTHDELTA: {
      int old = s->monthDelta;
      s->monthDelta = int(wParam);
      return old;
    }
    case MCM_GETMAXTODAYWIDTH: {
      HDC dc = GetDC(hwnd);
      HGDIOBJ old = SelectObject(dc, FontOf(*s));
      SIZE sz{};
      const std::string widest = zwin::SystemTextA(u8"今天: 2000/12/31");
      GetTextExtentPoint32A(dc, widest.c_str(), int(widest.size()), &sz);
      SelectObject(dc, old);
      ReleaseDC(hwnd, dc);
      return sz.cx + 6;
    }
    case WM_LBUTTONDOWN:
      if (!GetPropA(hwnd, kDropOwnerProp)) SetFocus(hwnd);
      // The casts to short keep the sign of coordinates, which turn negative left of or above the
      // client area.
      ClickAt(*s, POINT{short(LOWORD(lParam)), short(HIWORD(lParam))}, (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking && (wParam & MK_LBUTTON)) {
        Hit h = HitAt(hwnd, *s, POINT{short(LOWORD(lParam)), short(HIWORD(lParam))});
        // The mask also accepts the neighbours' days, whose codes contain these bits. A drag onto
        // them selects but does not switch the month, so the grid stays still under the pointer.
        if ((h.what & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && InRange(*s, h.day)) {
          bool changed;
          long b0 = s->selStart, b1 = s->selEnd;
          if (Multi(hwnd)) {
            SelectFromAnchor(*s, h.day);
          } else {
            s->anchor = s->cursor = h.day;
            Select(*s, h.day, h.day);
          }
          changed = b0 != s->selStart || b1 != s->selEnd;
          if (changed) Notify(*s, MCN_SELCHANGE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this procedure.
        // MCN_SELECT comes last because its handler may destroy the window; it is sent even if the
        // same day was picked again.
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        Notify(*s, MCN_SELECT);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the drag without MCN_SELECT; the selection
      // reached so far stays.
      s->tracking = false;
      return 0;
    case WM_KEYDOWN: Key(*s, UINT(wParam)); return 0;
    // Without this a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SYSCOLORCHANGE: DefaultColors(*s); InvalidateRect(hwnd, nullptr, FALSE); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterMonthCalClass() {
  // The two styles repaint the whole control when its size changes.
  ctl::RegisterControlClass(MONTHCAL_CLASSA, MonthCalProc, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
