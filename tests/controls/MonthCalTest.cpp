// The month calendar: hit testing and clicks selecting a day (MCN_SELCHANGE, MCN_SELECT),
// the arrows, the keyboard, range limits, multi-day runs and day states.
#include <gtest/gtest.h>

#include "DateTimeFixture.h"

namespace {

using cctest::Parent;
using dttest::Date;
using dttest::Told;
using dttest::Ymd;

// Drives a month calendar with messages, clicks and keys, then compares its answers and
// notifications as date strings. The fixture starts with today at 19 December 2026 and the 10th
// selected, and collects what the parent is told in `told`, in order of arrival. Clicks are aimed
// by scanning the control with its own hit test, so the tests hold no pixel layout. Tests that
// count notifications after earlier actions clear `told` first.
struct CalFixture {
  Parent p;
  HWND cal;
  std::vector<Told> told;
  explicit CalFixture(DWORD style = 0) {
    cal = p.Child(MONTHCAL_CLASS, style, 0, 0, 260, 200);
    SYSTEMTIME today = Date(2026, 12, 19);
    SendMessageA(cal, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&today));
    SYSTEMTIME sel = Date(2026, 12, 10);
    // A multi-select calendar refuses MCM_SETCURSEL, so its starting day is set as a run of one
    // day.
    if (style & MCS_MULTISELECT) {
      SYSTEMTIME r[2] = {sel, sel};
      SendMessageA(cal, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(r));
    } else {
      SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&sel));
    }
    // Hooked up after the setup messages, so whatever those send is not in `told`. The lambda
    // holds `this`, so a fixture must not be copied or moved.
    p.onNotify = [this](NMHDR* nm) -> LRESULT {
      if (nm->code == UINT(MCN_SELCHANGE) || nm->code == UINT(MCN_SELECT)) {
        auto* sc = reinterpret_cast<NMSELCHANGE*>(nm);
        told.push_back({nm->code, Ymd(sc->stSelStart), Ymd(sc->stSelEnd)});
      } else if (nm->code == UINT(MCN_GETDAYSTATE)) {
        auto* ds = reinterpret_cast<NMDAYSTATE*>(nm);
        // For a day state request the second string is the number of months asked for, not an end
        // date.
        told.push_back({nm->code, Ymd(ds->stStart), std::to_string(ds->cDayState)});
        // Bit 0 is the first of the month. One entry has to be filled for each month asked for.
        for (int i = 0; i < ds->cDayState; ++i) ds->prgDayState[i] = 1u << 14;  // the 15th
      }
      return 0;
    };
  }
  // Members die in reverse order, so `told` is gone before `p`. Without the reset, a notification
  // sent while the parent goes down would write into a dead vector.
  ~CalFixture() { p.onNotify = nullptr; }
  // The client point of a date shown, found through the hit test.
  POINT PointOf(const SYSTEMTIME& want, UINT* hit = nullptr) {
    RECT rc;
    GetClientRect(cal, &rc);
    // The scan goes row by row in steps of 3 pixels, so the point returned lies close to the
    // cell's top left corner.
    for (int y = 0; y < rc.bottom; y += 3)
      for (int x = 0; x < rc.right; x += 3) {
        MCHITTESTINFO ht{};
        ht.cbSize = sizeof ht;
        ht.pt = {x, y};
        UINT h = UINT(SendMessageA(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)));
        // The codes for grey days carry the MCHT_CALENDARDATE bits plus a previous or next flag,
        // so the mask accepts them too. The week number code also contains those bits and has to
        // be excluded by name.
        if ((h & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && h != MCHT_CALENDARWEEKNUM && Ymd(ht.st) == Ymd(want)) {
          if (hit) *hit = h;
          return ht.pt;
        }
      }
    // This failure does not end the test: the caller goes on with a point outside the control, so
    // later checks may fail as a consequence.
    ADD_FAILURE() << "date not shown: " << Ymd(want);
    return {-1, -1};
  }
  UINT HitAt(POINT pt) {
    MCHITTESTINFO ht{};
    ht.cbSize = sizeof ht;
    ht.pt = pt;
    return UINT(SendMessageA(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)));
  }
  void Click(POINT pt, WPARAM keys = 0) {
    // MK_LBUTTON goes with the press alone, since the button is already up when WM_LBUTTONUP
    // arrives. `keys` adds modifiers such as MK_SHIFT to both.
    SendMessageA(cal, WM_LBUTTONDOWN, MK_LBUTTON | keys, cctest::At(pt.x, pt.y));
    SendMessageA(cal, WM_LBUTTONUP, keys, cctest::At(pt.x, pt.y));
  }
  std::string Sel() {
    SYSTEMTIME st{};
    // The text "fail" matches no date, so a refused query shows up in the comparison.
    if (!SendMessageA(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) return "fail";
    return Ymd(st);
  }
  std::string Shown() {
    SYSTEMTIME r[2]{};
    // GMR_VISIBLE leaves out the grey days, so a single month gives its first and last day;
    // GMR_DAYSTATE, used further down, includes them.
    SendMessageA(cal, MCM_GETMONTHRANGE, GMR_VISIBLE, reinterpret_cast<LPARAM>(r));
    return Ymd(r[0]) + ".." + Ymd(r[1]);
  }
  // A point inside the title's arrow of the given hit code.
  POINT Find(UINT want) {
    RECT rc;
    GetClientRect(cal, &rc);
    // Compares the whole code, unlike PointOf, because the codes of different parts share bits.
    for (int y = 0; y < rc.bottom; y += 2)
      for (int x = 0; x < rc.right; x += 2)
        if (HitAt({x, y}) == want) return {x, y};
    ADD_FAILURE() << "nothing hits " << std::hex << want;
    return {-1, -1};
  }
};

TEST(MonthCal, ClickingADaySelectsItAndTellsSelChangeThenSelect) {
  CalFixture f;
  UINT hit = 0;
  POINT pt = f.PointOf(Date(2026, 12, 25), &hit);
  EXPECT_EQ(hit, UINT(MCHT_CALENDARDATE));
  f.Click(pt);
  EXPECT_EQ(f.Sel(), "2026-12-25");
  ASSERT_EQ(f.told.size(), 2u);
  EXPECT_EQ(f.told[0].code, UINT(MCN_SELCHANGE));
  EXPECT_EQ(f.told[1].code, UINT(MCN_SELECT));
  EXPECT_EQ(f.told[1].a, "2026-12-25");
  EXPECT_EQ(f.told[1].b, "2026-12-25");
  // Clicking the selected day again changes nothing but still is a pick.
  f.told.clear();
  f.Click(pt);
  ASSERT_EQ(f.told.size(), 1u);
  EXPECT_EQ(f.told[0].code, UINT(MCN_SELECT));
  // The mouse capture must be free again once the button is up, or later mouse input would go to
  // the calendar.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(MonthCal, TheSelectedDayIsFilledWhereTheHitTestFindsIt) {
  CalFixture f;
  RECT rc;
  GetClientRect(f.cal, &rc);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
  // with it would lose the colours.
  HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
  HGDIOBJ old = SelectObject(dc, bmp);
  SendMessageA(f.cal, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  POINT sel = f.PointOf(Date(2026, 12, 10)), other = f.PointOf(Date(2026, 12, 11));
  // PointOf gives a point near the cell's corner; 2 pixels further in steps off the edge and into
  // the fill.
  EXPECT_EQ(GetPixel(dc, sel.x + 2, sel.y + 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, other.x + 2, other.y + 2), GetSysColor(COLOR_WINDOW));
  // The bitmap has to leave the DC before it is deleted, as GDI does not delete a selected one.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST(MonthCal, HitTestNamesEveryPart) {
  CalFixture f(MCS_WEEKNUMBERS);
  // A grey day of the next month at the grid's end, of the previous month at its start.
  UINT hit = 0;
  // December 2026 starts on a Tuesday, so with Sunday first the grid begins on 29 November and its
  // fifth row ends on 2 January. Both grey days looked up here are therefore in it.
  f.PointOf(Date(2027, 1, 2), &hit);
  EXPECT_EQ(hit, UINT(MCHT_CALENDARDATENEXT));
  f.PointOf(Date(2026, 11, 30), &hit);
  EXPECT_EQ(hit, UINT(MCHT_CALENDARDATEPREV));
  f.Find(MCHT_TITLEBTNPREV);
  f.Find(MCHT_TITLEBTNNEXT);
  f.Find(MCHT_CALENDARDAY);
  f.Find(MCHT_CALENDARWEEKNUM);
  f.Find(MCHT_TODAYLINK);
  EXPECT_EQ(f.HitAt({5000, 5}), UINT(MCHT_NOWHERE));
  MCHITTESTINFO small{};
  // A size too small for the structure must be answered with -1.
  small.cbSize = 4;
  EXPECT_EQ(SendMessageA(f.cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&small)), -1);
  RECT need{};
  ASSERT_TRUE(SendMessageA(f.cal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need)));
  // This calendar has neither week numbers nor a today line, so its least size must be smaller in
  // both directions.
  CalFixture plain(MCS_NOTODAY);
  RECT less{};
  SendMessageA(plain.cal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&less));
  EXPECT_LT(less.right, need.right);   // no week-number column
  EXPECT_LT(less.bottom, need.bottom);  // no today line
}

TEST(MonthCal, TheGridStartsOnTheFirstDayOfTheWeek) {
  // {first day (0 = Monday .. 6 = Sunday), month, the grid's first cell}
  struct Case {
    int first, year, month;
    const char* topLeft;
  } cases[] = {
      {6, 2026, 2, "2026-02-01"},   // February 2026 starts on a Sunday
      {6, 2026, 12, "2026-11-29"},  // December 2026 starts on a Tuesday
      {0, 2026, 12, "2026-11-30"},
      {0, 2024, 2, "2024-01-29"},   // leap year, starts on a Thursday
  };
  for (const Case& c : cases) {
    CalFixture f;
    // The day is in the low word. A new calendar for each case lets the default be checked before
    // it is overridden.
    EXPECT_EQ(LOWORD(SendMessageA(f.cal, MCM_GETFIRSTDAYOFWEEK, 0, 0)), 6);  // Taiwan: Sunday
    SendMessageA(f.cal, MCM_SETFIRSTDAYOFWEEK, 0, c.first);
    SYSTEMTIME sel = Date(c.year, c.month, 15);
    SendMessageA(f.cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&sel));
    SYSTEMTIME r[2]{};
    int months = int(SendMessageA(f.cal, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(r)));
    EXPECT_EQ(Ymd(r[0]), c.topLeft) << c.year << "-" << c.month;
    // The grid touches the previous, the shown and the next month. When its first cell is already
    // the 1st, as in February 2026, there is no previous month and the count is 2.
    EXPECT_EQ(months, std::string(c.topLeft).substr(8) == "01" ? 2 : 3);
    // The two numberings differ: the message counts Monday as 0 and Sunday as 6, while wDayOfWeek
    // counts Sunday as 0 and Monday as 1.
    EXPECT_EQ(r[0].wDayOfWeek, c.first == 6 ? 0 : 1);
  }
}

TEST(MonthCal, ArrowsAndGreyDaysMoveTheMonthAndTheSelectionFollows) {
  CalFixture f;
  f.Click(f.Find(MCHT_TITLEBTNNEXT));
  EXPECT_EQ(f.Shown(), "2027-01-01..2027-01-31");
  // The selection keeps its day of the month: 10 December becomes 10 January.
  EXPECT_EQ(f.Sel(), "2027-01-10");
  ASSERT_EQ(f.told.size(), 1u);  // navigation is a change, not a pick
  EXPECT_EQ(f.told[0].code, UINT(MCN_SELCHANGE));
  SendMessageA(f.cal, MCM_SETMONTHDELTA, 3, 0);
  EXPECT_EQ(SendMessageA(f.cal, MCM_GETMONTHDELTA, 0, 0), 3);
  // With a delta of 3 one click goes from January 2027 back to October 2026.
  f.Click(f.Find(MCHT_TITLEBTNPREV));
  EXPECT_EQ(f.Shown(), "2026-10-01..2026-10-31");
  // A grey day of the next month selects it and shows its month.
  f.told.clear();
  // October 2026 starts on a Thursday, so five rows from Sunday 27 September end on 31 October. 3
  // November is found in a sixth row, which the grid must therefore have.
  f.Click(f.PointOf(Date(2026, 11, 3)));
  EXPECT_EQ(f.Sel(), "2026-11-03");
  EXPECT_EQ(f.Shown(), "2026-11-01..2026-11-30");
  EXPECT_EQ(f.told.back().code, UINT(MCN_SELECT));
  // The today line selects today.
  f.Click(f.Find(MCHT_TODAYLINK));
  EXPECT_EQ(f.Sel(), "2026-12-19");
}

TEST(MonthCal, KeysMoveTheSelection) {
  CalFixture f;
  struct Step {
    UINT vk;
    const char* after;
  } steps[] = {
      {VK_RIGHT, "2026-12-11"}, {VK_DOWN, "2026-12-18"}, {VK_UP, "2026-12-11"}, {VK_LEFT, "2026-12-10"},
      {VK_END, "2026-12-31"},   {VK_RIGHT, "2027-01-01"}, {VK_HOME, "2027-01-01"}, {VK_PRIOR, "2026-12-01"},
      {VK_NEXT, "2027-01-01"},
  };
  // The steps build on each other, so one wrong key can fail the later ones too. Home on the first
  // of a month stays there, and Page Up and Page Down move a month and keep the day.
  for (const Step& s : steps) {
    SendMessageA(f.cal, WM_KEYDOWN, s.vk, 0);
    EXPECT_EQ(f.Sel(), s.after) << "key " << s.vk;
  }
  EXPECT_EQ(f.Shown(), "2027-01-01..2027-01-31");
  EXPECT_EQ(f.told.back().code, UINT(MCN_SELCHANGE));
  EXPECT_EQ(f.told.back().a, "2027-01-01");
  // With this answer a dialog leaves the arrow keys to the calendar instead of moving the focus.
  EXPECT_EQ(SendMessageA(f.cal, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST(MonthCal, RangeLimitsSelectionNavigationAndClicks) {
  CalFixture f;
  SYSTEMTIME r[2] = {Date(2026, 12, 5), Date(2027, 1, 20)};
  ASSERT_TRUE(SendMessageA(f.cal, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(r)));
  SYSTEMTIME got[2]{};
  EXPECT_EQ(SendMessageA(f.cal, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(Ymd(got[0]), "2026-12-05");
  EXPECT_EQ(Ymd(got[1]), "2027-01-20");
  SYSTEMTIME out = Date(2026, 12, 1);
  // A date outside the range is refused, not moved to the nearest limit.
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&out)));
  EXPECT_EQ(f.Sel(), "2026-12-10");
  // A click on a day before the minimum does nothing.
  f.Click(f.PointOf(Date(2026, 12, 3)));
  EXPECT_EQ(f.Sel(), "2026-12-10");
  EXPECT_TRUE(f.told.empty());
  // The keyboard stops at the ends; the arrows do not show a month outside the range.
  for (int i = 0; i < 10; ++i) SendMessageA(f.cal, WM_KEYDOWN, VK_LEFT, 0);
  // Ten steps from 10 December would reach 30 November; the selection stops at the minimum after
  // five.
  EXPECT_EQ(f.Sel(), "2026-12-05");
  f.Click(f.Find(MCHT_TITLEBTNPREV));
  // November lies wholly before the minimum, so the view stays.
  EXPECT_EQ(f.Shown(), "2026-12-01..2026-12-31");
  SendMessageA(f.cal, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(f.Sel(), "2027-01-05");
  SendMessageA(f.cal, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(f.Sel(), "2027-01-20");  // a month on is past the maximum
  f.Click(f.Find(MCHT_TITLEBTNNEXT));
  EXPECT_EQ(f.Shown(), "2027-01-01..2027-01-31");
  // A narrower range pulls the selection in; a reversed one is refused.
  SYSTEMTIME narrow[2] = {Date(2026, 12, 20), Date(2026, 12, 31)};
  // The flag names the maximum alone, so the first date of the pair is not used as a minimum. The
  // selection moves from 20 January to the new end.
  ASSERT_TRUE(SendMessageA(f.cal, MCM_SETRANGE, GDTR_MAX, reinterpret_cast<LPARAM>(narrow)));
  EXPECT_EQ(f.Sel(), "2026-12-31");
  SYSTEMTIME reversed[2] = {Date(2027, 1, 1), Date(2026, 1, 1)};
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(reversed)));
  // 30 February does not exist, so the call must fail even though the dates are in order.
  SYSTEMTIME bad[2] = {Date(2026, 2, 30), Date(2026, 3, 1)};
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(bad)));
  // Both refused calls left the range as it was. The minimum of 5 December is gone since the call
  // that set just the maximum.
  EXPECT_EQ(SendMessageA(f.cal, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MAX);
}

TEST(MonthCal, MultiSelectKeepsARunNoLongerThanTheMaximum) {
  CalFixture f(MCS_MULTISELECT);
  SYSTEMTIME one = Date(2026, 12, 1);
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&one)));
  EXPECT_FALSE(SendMessageA(f.cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&one)));
  EXPECT_EQ(SendMessageA(f.cal, MCM_GETMAXSELCOUNT, 0, 0), 7);
  SYSTEMTIME r[2] = {Date(2026, 12, 1), Date(2026, 12, 8)};  // eight days
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(r)));
  // Both ends count, so 1 to 7 December is exactly the seven days allowed.
  r[1] = Date(2026, 12, 7);
  ASSERT_TRUE(SendMessageA(f.cal, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(r)));
  SYSTEMTIME got[2]{};
  ASSERT_TRUE(SendMessageA(f.cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got)));
  EXPECT_EQ(Ymd(got[0]) + ".." + Ymd(got[1]), "2026-12-01..2026-12-07");
  // A click starts a run; a shift-click stretches it from there, cut at the maximum.
  f.Click(f.PointOf(Date(2026, 12, 10)));
  f.Click(f.PointOf(Date(2026, 12, 13)), MK_SHIFT);
  EXPECT_EQ(f.told.back().code, UINT(MCN_SELECT));
  EXPECT_EQ(f.told.back().a + ".." + f.told.back().b, "2026-12-10..2026-12-13");
  f.Click(f.PointOf(Date(2026, 12, 28)), MK_SHIFT);
  SendMessageA(f.cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got));
  // The run keeps its anchor and takes seven days: 10 + 7 - 1 = 16.
  EXPECT_EQ(Ymd(got[0]) + ".." + Ymd(got[1]), "2026-12-10..2026-12-16");
  f.Click(f.PointOf(Date(2026, 12, 3)), MK_SHIFT);  // backwards from the anchor
  SendMessageA(f.cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got));
  // Going back, the anchor becomes the end of the run, and 10 - 7 + 1 = 4 is its start.
  EXPECT_EQ(Ymd(got[0]) + ".." + Ymd(got[1]), "2026-12-04..2026-12-10");
  // A smaller maximum shortens the run; single-select calendars refuse the count.
  ASSERT_TRUE(SendMessageA(f.cal, MCM_SETMAXSELCOUNT, 3, 0));
  SendMessageA(f.cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got));
  // The cut keeps the start of the run, 4 December, and not the anchor on the 10th.
  EXPECT_EQ(Ymd(got[0]) + ".." + Ymd(got[1]), "2026-12-04..2026-12-06");
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETMAXSELCOUNT, 0, 0));
  CalFixture single;
  EXPECT_FALSE(SendMessageA(single.cal, MCM_SETMAXSELCOUNT, 3, 0));
  EXPECT_FALSE(SendMessageA(single.cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got)));
}

TEST(MonthCal, DayStatesAreAskedForWhenTheMonthChanges) {
  CalFixture f(MCS_DAYSTATE);
  f.told.clear();
  SendMessageA(f.cal, WM_KEYDOWN, VK_NEXT, 0);
  ASSERT_FALSE(f.told.empty());
  // The day states are asked for before any other notification of this key press.
  EXPECT_EQ(f.told[0].code, UINT(MCN_GETDAYSTATE));
  SYSTEMTIME r[2]{};
  int months = int(SendMessageA(f.cal, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(r)));
  // The request starts at the first of the month, although the grid itself begins on 27 December.
  EXPECT_EQ(f.told[0].a, "2026-12-01");  // January 2027's grid starts in December
  EXPECT_EQ(f.told[0].b, std::to_string(months));
  // Three entries are enough for the previous, the shown and the next month.
  MONTHDAYSTATE ds[3] = {};
  EXPECT_FALSE(SendMessageA(f.cal, MCM_SETDAYSTATE, WPARAM(months + 1), reinterpret_cast<LPARAM>(ds)));
  EXPECT_TRUE(SendMessageA(f.cal, MCM_SETDAYSTATE, WPARAM(months), reinterpret_cast<LPARAM>(ds)));
  // Colours and today answer what was set.
  EXPECT_EQ(SendMessageA(f.cal, MCM_SETCOLOR, MCSC_TITLEBK, RGB(1, 2, 3)), LRESULT(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(SendMessageA(f.cal, MCM_GETCOLOR, MCSC_TITLEBK, 0), LRESULT(RGB(1, 2, 3)));
  // Index 9 names no calendar colour.
  EXPECT_EQ(SendMessageA(f.cal, MCM_GETCOLOR, 9, 0), LRESULT(CLR_INVALID));
  SYSTEMTIME t{};
  ASSERT_TRUE(SendMessageA(f.cal, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&t)));
  EXPECT_EQ(Ymd(t), "2026-12-19");
}

}  // namespace
