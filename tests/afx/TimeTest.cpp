/*
 * Checks the date and time classes against values worked out by hand: building from fields,
 * reading them back, arithmetic, parsing and formatting. Tests that depend on local time first
 * create a ScopedTz, which fixes the zone until the end of the test, so the results do not vary
 * with the machine. The CTime tests show out-of-range fields carrying over, while the COleDateTime
 * tests show them turning into a status that later operations pass on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "afx.h"
#include "afxdisp.h"
#include "zwin/FileTime.h"

namespace {

// Local time is fixed per test; POSIX zone strings need no zone database.
class ScopedTz {
 public:
  // The C library keeps the zone it last read, so tzset has to follow the change of TZ.
  explicit ScopedTz(const char* tz) : m_env(std::make_unique<zephtest::ScopedEnv>("TZ", tz)) { tzset(); }
  ~ScopedTz() {
    // Reset by hand because a member is otherwise destroyed after the destructor's body, and tzset
    // would then still read the test's zone.
    m_env.reset();
    tzset();
  }

 private:
  std::unique_ptr<zephtest::ScopedEnv> m_env;
};

// POSIX counts the offset westwards from UTC, so the minus sign puts this zone ahead of it.
constexpr const char* kTaipei = "CST-8";  // UTC+8, no daylight saving
// 05:30:05 UTC on day 20805 after 1970-01-01: 20805 * 86400 + 19805 = 1797571805.
constexpr time_t k20261218_133005 = 1797571805;  // 2026-12-18 13:30:05 in Taipei

}  // namespace

TEST(CTime, FieldsAndTimeOfLocalDate) {
  ScopedTz tz(kTaipei);
  CTime t(2026, 12, 18, 13, 30, 5);
  EXPECT_EQ(t.GetTime(), k20261218_133005);
  EXPECT_EQ(t.GetYear(), 2026);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 18);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 5);
  EXPECT_EQ(t.GetDayOfWeek(), 6);  // Friday; 1 = Sunday

  struct tm gmt;
  ASSERT_NE(t.GetGmtTm(&gmt), nullptr);
  // 13:30 local less 8 hours is 05:30 UTC.
  EXPECT_EQ(gmt.tm_hour, 5);

  SYSTEMTIME st;
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 2026);
  // SYSTEMTIME counts weekdays from Sunday = 0, so the same Friday is 5 here and 6 in CTime.
  EXPECT_EQ(st.wDayOfWeek, 5);
  EXPECT_EQ(st.wHour, 13);
  EXPECT_EQ(CTime(st).GetTime(), t.GetTime());
}

TEST(CTime, FieldsOutOfRangeCarryOverAsMktime) {
  ScopedTz tz(kTaipei);
  CTime t(2026, 13, 1, 0, 0, 0);  // month 13 is January of the next year
  EXPECT_EQ(t.GetYear(), 2027);
  EXPECT_EQ(t.GetMonth(), 1);
  // Two carries at once: day 0 of March is 28 February, and hour 24 moves that on to midnight of 1
  // March.
  EXPECT_EQ(CTime(2026, 3, 0, 24, 0, 0), CTime(2026, 3, 1, 0, 0, 0));
}

TEST(CTime, DaylightSavingIsLeftToTheCLibrary) {
  // Five hours behind UTC in winter and four in summer, which runs from the second Sunday in March
  // to the first Sunday in November. Noon is therefore 16:00 UTC in July and 17:00 UTC in January.
  ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(CTime(2026, 7, 1, 12, 0, 0).GetTime(), 1782921600);  // 16:00 UTC: summer time
  EXPECT_EQ(CTime(2026, 1, 1, 12, 0, 0).GetGmtTm()->tm_hour, 17);
}

TEST(CTime, SystemTimeAndFileTime) {
  ScopedTz tz(kTaipei);
  // The third field of a SYSTEMTIME is the weekday, so this is 31 December 1899.
  SYSTEMTIME old = {1899, 12, 0, 31, 0, 0, 0, 0};
  EXPECT_EQ(CTime(old).GetTime(), 0);  // years before 1900 are the time 0

  timespec ts = {k20261218_133005, 0};
  FILETIME ft = zwin::UnixToFileTime(ts);  // FILETIME is UTC
  CTime t(ft);
  EXPECT_EQ(t.GetTime(), k20261218_133005);
  EXPECT_EQ(t.GetHour(), 13);
}

TEST(CTime, ArithmeticAcrossMonthAndLeapDay) {
  ScopedTz tz(kTaipei);
  CTime t(2026, 1, 31, 23, 0, 0);
  CTime later = t + CTimeSpan(0, 2, 0, 0);
  EXPECT_EQ(later.GetMonth(), 2);
  EXPECT_EQ(later.GetDay(), 1);
  EXPECT_EQ(later.GetHour(), 1);

  CTime leap = CTime(2028, 2, 28, 12, 0, 0) + CTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(leap.GetDay(), 29);
  CTimeSpan span = CTime(2026, 3, 1, 0, 0, 0) - CTime(2026, 2, 1, 0, 0, 0);
  EXPECT_EQ(span.GetDays(), 28);
  // Changes t itself: 31 January less 31 days is 31 December 2025, and the comparisons below use
  // that new value.
  t -= CTimeSpan(31, 0, 0, 0);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetYear(), 2025);
  EXPECT_TRUE(t < later && later >= t && t != later);
}

TEST(CTime, FormatUsesTheMicrosoftCodes) {
  ScopedTz tz(kTaipei);
  CTime t(2026, 3, 5, 9, 7, 8);
  // The # flag drops leading zeros from numbers and selects the long form of %x and %c; on %a it
  // changes nothing. For %j, 5 March is day 31 + 28 + 5 = 64, padded to three digits.
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2026-03-05 09:07:08"},
      {"%#d/%#m %#H:%#M", "5/3 9:7"},
      {"%#Y%#y", "202626"},
      {"%c", "03/05/26 09:07:08"},
      {"%x|%X", "03/05/26|09:07:08"},
      {"%#x", "Thursday, March 5, 2026"},
      {"%#c", "Thursday, March 5, 2026 09:07:08"},
      {"%a %b %j 100%%", "Thu Mar 064 100%"},
      {"%#a", "Thu"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(t.Format(c.format), c.expected) << c.format;
  EXPECT_STREQ(t.FormatGmt("%H:%M"), "01:07");
}

TEST(CTimeSpan, PartsAndFormat) {
  CTimeSpan span(3, 4, 5, 6);
  EXPECT_EQ(span.GetDays(), 3);
  EXPECT_EQ(span.GetHours(), 4);
  EXPECT_EQ(span.GetMinutes(), 5);
  EXPECT_EQ(span.GetSeconds(), 6);
  // The total getters include the larger parts, 3 * 24 + 4 = 76, while GetHours gives just the 4
  // left over after whole days.
  EXPECT_EQ(span.GetTotalHours(), 76);
  EXPECT_EQ(span.GetTotalMinutes(), 76 * 60 + 5);
  EXPECT_EQ(span.GetTotalSeconds(), (76 * 60 + 5) * 60 + 6);
  EXPECT_STREQ(span.Format("%D days %H:%M:%S, 100%%"), "3 days 04:05:06, 100%");
  // Days are the largest unit, so %D is not cut at a month or a year.
  EXPECT_STREQ(CTimeSpan(400, 0, 0, 0).Format("%D"), "400");
  EXPECT_EQ((span - CTimeSpan(3, 0, 0, 0)).GetTotalSeconds(), 4 * 3600 + 5 * 60 + 6);
}

// --- COleDateTime ---

TEST(COleDateTime, DateValuesOfKnownDates) {
  // A DATE holds the day number, counted from 1899-12-30, before the point and the time of day
  // after it. For negative values the fraction is still added to the day: -1.25 is day -1 plus a
  // quarter of a day, 06:00 on the 29th.
  struct Case {
    int y, mo, d, h, mi, s;
    DATE expected;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {2000, 1, 1, 0, 0, 0, 36526.0},
      {2026, 12, 18, 12, 0, 0, 46374.5},
      {1899, 12, 29, 6, 0, 0, -1.25},   // before day 0 the fraction still counts forward
      {1899, 12, 28, 18, 0, 0, -2.75},
      {100, 1, 1, 0, 0, 0, -657434.0},
      {9999, 12, 31, 0, 0, 0, 2958465.0},
  };
  for (const Case& c : cases) {
    COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << c.y;
    EXPECT_DOUBLE_EQ(dt.m_dt, c.expected) << c.y << "-" << c.mo << "-" << c.d;
    // The way back starts from the expected number, not from dt, so an error in the constructor
    // cannot cancel out one in the getters.
    COleDateTime back(c.expected);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
  }
}

TEST(COleDateTime, FieldsRoundToTheSecond) {
  COleDateTime dt(2026, 12, 18, 13, 30, 5);
  // 13:30:05 is 48605 seconds, and 48605 / 86400 = 0.562557870.
  EXPECT_NEAR(dt.m_dt, 46374.56255787037, 1e-9);
  EXPECT_EQ(dt.GetSecond(), 5);
  EXPECT_EQ(dt.GetDayOfWeek(), 6);
  EXPECT_EQ(dt.GetDayOfYear(), 352);
  // Cutting off the fraction would give 23:59:59 on the 17th; rounding to the nearest second
  // reaches midnight of the 18th.
  COleDateTime almost(46374.0 - 0.1 / 86400.0);  // a tenth of a second before midnight
  EXPECT_EQ(almost.GetDay(), 18);
  EXPECT_EQ(almost.GetHour(), 0);
}

TEST(COleDateTime, InvalidValues) {
  // 2026 is no leap year. Unlike CTime, this class does not carry the extra day into March but
  // marks the value invalid, and the getters then return the error constant.
  COleDateTime leap(2026, 2, 29, 0, 0, 0);
  EXPECT_EQ(leap.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(leap.GetYear(), AFX_OLE_DATETIME_ERROR);
  EXPECT_STREQ(leap.Format("%Y"), "Invalid DateTime");
  EXPECT_EQ(COleDateTime(2026, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
  // Year 99 lies just below the first supported year, 100.
  EXPECT_EQ(COleDateTime(99, 12, 31, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(3e6).GetYear(), AFX_OLE_DATETIME_ERROR);  // past 9999
  EXPECT_EQ(COleDateTime(2028, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);

  COleDateTime nothing;
  // Null is a state apart from invalid: it formats as an empty string, and arithmetic hands on
  // whichever of the two states it was given.
  nothing.SetStatus(COleDateTime::null);
  EXPECT_STREQ(nothing.Format("%Y"), "");
  EXPECT_EQ((nothing + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
  EXPECT_EQ((leap + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, ArithmeticAcrossMonthEndAndDayZero) {
  COleDateTime t(2026, 1, 31, 23, 0, 0);
  COleDateTime later = t + COleDateTimeSpan(0, 2, 0, 0);
  EXPECT_EQ(later.GetMonth(), 2);
  EXPECT_EQ(later.GetDay(), 1);
  EXPECT_EQ(later.GetHour(), 1);
  COleDateTimeSpan diff = COleDateTime(2026, 3, 1, 0, 0, 0) - COleDateTime(2026, 2, 1, 12, 0, 0);
  EXPECT_DOUBLE_EQ(diff.GetTotalDays(), 27.5);

  // 1899-12-30 03:00 minus 6 hours is 1899-12-29 21:00, whose DATE is -1.875.
  COleDateTime early = COleDateTime(1899, 12, 30, 3, 0, 0) - COleDateTimeSpan(0, 6, 0, 0);
  // Plain subtraction of the numbers would give 0.125 - 0.25 = -0.125, which as a DATE reads as
  // 03:00 on day zero again. The sum has to be done on a continuous time line and converted back.
  EXPECT_DOUBLE_EQ(early.m_dt, -1.875);
  EXPECT_EQ(early.GetDay(), 29);
  EXPECT_EQ(early.GetHour(), 21);
  // 06:00 on the 29th to 06:00 on the 30th is one day, although the raw numbers differ by 1.5.
  EXPECT_DOUBLE_EQ((COleDateTime(-1.25) - COleDateTime(0.25)).GetTotalDays(), -1.0);
  // Ordering follows time, not the raw DATE values.
  EXPECT_TRUE(COleDateTime(-1.75) > COleDateTime(-1.25));
  EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(0.0));
}

TEST(COleDateTime, ParseDateTime) {
  // Rows that must fail leave out the fields, which are not compared. A time without a date falls
  // on day zero, 1899-12-30, and the two separators within a date must match.
  struct Case {
    const char* text;
    DWORD flags;
    bool ok;
    int y, mo, d, h, mi, s;
  } cases[] = {
      {"2026/12/18", 0, true, 2026, 12, 18, 0, 0, 0},
      {"2026-12-18", 0, true, 2026, 12, 18, 0, 0, 0},
      {"2026/12/18 13:30:05", 0, true, 2026, 12, 18, 13, 30, 5},
      {"  2026/1/5 9:05 ", 0, true, 2026, 1, 5, 9, 5, 0},
      {"13:30", 0, true, 1899, 12, 30, 13, 30, 0},
      {"2026/12/18 13:30:05", VAR_DATEVALUEONLY, true, 2026, 12, 18, 0, 0, 0},
      {"2026/12/18 13:30:05", VAR_TIMEVALUEONLY, true, 1899, 12, 30, 13, 30, 5},
      {"20261218", 0, false},
      {"2026/13/01", 0, false},
      {"2026/02/30", 0, false},
      {"2026/12", 0, false},
      {"2026/12-18", 0, false},
      {"13:61", 0, false},
      {"2026/12/18 noon", 0, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    // Starts as a valid date, so the checks after a failed parse prove that the old value was
    // replaced.
    COleDateTime dt(2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(dt.ParseDateTime(c.text, c.flags), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << c.text;
      EXPECT_EQ(dt.m_dt, 0.0) << c.text;
      continue;
    }
    EXPECT_EQ(dt.GetYear(), c.y) << c.text;
    EXPECT_EQ(dt.GetMonth(), c.mo) << c.text;
    EXPECT_EQ(dt.GetDay(), c.d) << c.text;
    EXPECT_EQ(dt.GetHour(), c.h) << c.text;
    EXPECT_EQ(dt.GetMinute(), c.mi) << c.text;
    EXPECT_EQ(dt.GetSecond(), c.s) << c.text;
  }
  COleDateTime dt;
  EXPECT_FALSE(dt.ParseDateTime(nullptr));
}

TEST(COleDateTime, Format) {
  COleDateTime dt(2026, 3, 5, 13, 30, 5);
  EXPECT_STREQ(dt.Format("%Y/%m/%d %H:%M:%S"), "2026/03/05 13:30:05");
  EXPECT_STREQ(dt.Format("%#m/%#d %A"), "3/5 Thursday");
  EXPECT_STREQ(dt.Format(), "2026/03/05 13:30:05");
  EXPECT_STREQ(dt.Format(VAR_DATEVALUEONLY), "2026/03/05");
  EXPECT_STREQ(dt.Format(VAR_TIMEVALUEONLY), "13:30:05");
  EXPECT_STREQ(COleDateTime(2026, 3, 5, 0, 0, 0).Format(), "2026/03/05");  // midnight shows no time
  EXPECT_STREQ(COleDateTime(0.5).Format(), "12:00:00");                     // day zero shows no date
}

TEST(COleDateTime, FromTimeTAndFileTimeAreLocal) {
  ScopedTz tz(kTaipei);
  COleDateTime fromTime(k20261218_133005);
  EXPECT_EQ(fromTime, COleDateTime(2026, 12, 18, 13, 30, 5));
  timespec ts = {k20261218_133005, 0};
  COleDateTime fromFile(zwin::UnixToFileTime(ts));
  EXPECT_EQ(fromFile, COleDateTime(2026, 12, 18, 13, 30, 5));
  // The fields run year, month, weekday, day: the 5 is Friday and the 18 is the day.
  SYSTEMTIME st = {2026, 12, 5, 18, 13, 30, 5, 999};
  EXPECT_EQ(COleDateTime(st), COleDateTime(2026, 12, 18, 13, 30, 5));  // milliseconds dropped

  COleDateTime now = COleDateTime::GetCurrentTime();
  EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
  // The clock is read twice, so the two values may lie on either side of a second; hence the
  // tolerance.
  EXPECT_LE(std::abs((now - COleDateTime(::time(nullptr))).GetTotalSeconds()), 2.0);
}

TEST(COleDateTimeSpan, PartsAndFormat) {
  COleDateTimeSpan span(1, 12, 30, 15);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 12);
  EXPECT_EQ(span.GetMinutes(), 30);
  EXPECT_EQ(span.GetSeconds(), 15);
  // Whole hours, although the type is double: the remaining 30 minutes and 15 seconds are dropped.
  EXPECT_DOUBLE_EQ(span.GetTotalHours(), 36.0);
  EXPECT_DOUBLE_EQ(span.GetTotalSeconds(), 36 * 3600 + 30 * 60 + 15.0);
  EXPECT_STREQ(span.Format("%D %H:%M:%S"), "1 12:30:15");
  COleDateTimeSpan back(-0.25);
  // A negative span gives negative parts: a quarter of a day back is -6 hours. Added to 1 day
  // 12:30:15 it leaves 1 day 06:30:15.
  EXPECT_EQ(back.GetHours(), -6);
  EXPECT_EQ((span + back).GetHours(), 6);
  COleDateTimeSpan nothing;
  nothing.SetStatus(COleDateTimeSpan::null);
  EXPECT_STREQ(nothing.Format("%H"), "");
}
