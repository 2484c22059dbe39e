// Clocks, FILETIME/SYSTEMTIME conversions, time zones, and system information.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ctime>
#include <string>
#include <unistd.h>

#include "TempDir.h"
#include "zwin/FileTime.h"
#include "zwin/SysInfo.h"

namespace {

// Checks time conversions against fixed dates, and the clocks and system queries against the C
// library. One helper builds a SYSTEMTIME from its parts and another prints one as text, so the
// tables can hold expected dates as plain strings. The time zone tests share a fixture that sets
// TZ to a POSIX rule and puts the old value back afterwards, since the zone is state of the whole
// process. Results that depend on the day of the run are compared with localtime_r rather than
// with constants.
SYSTEMTIME St(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME st{};
  st.wYear = WORD(y);
  st.wMonth = WORD(mo);
  st.wDay = WORD(d);
  st.wHour = WORD(h);
  st.wMinute = WORD(mi);
  st.wSecond = WORD(s);
  st.wMilliseconds = WORD(ms);
  return st;
}

std::string Show(const SYSTEMTIME& st) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%04u-%02u-%02u %02u:%02u:%02u.%03u dow%u", st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek);
  return buf;
}

// The cut suffix is five characters, a space, "dow" and one digit: "2024-01-01 20:30:00.000 dow1"
// loses " dow1". Dates made by St need this form, because St leaves the day of the week at 0
// whatever the date.
std::string Show(const SYSTEMTIME& st, bool withDayOfWeek) {
  std::string s = Show(st);
  return withDayOfWeek ? s : s.substr(0, s.size() - 5);
}

// Narrows each WCHAR to a char, which suits the ASCII zone names used here; the input must be
// terminated.
std::string Name(const WCHAR* w) {
  std::string s;
  while (*w) s += char(*w++);
  return s;
}

// Runs with the C library's zone set to a POSIX rule (no zone files needed).
class TimeZone : public ::testing::Test {
 protected:
  // The C library rereads TZ when tzset is called, so it has to follow the change of the variable.
  void Use(const char* tz) {
    env_.reset();  // restore first, so the next one restores the original
    env_ = std::make_unique<zephtest::ScopedEnv>("TZ", tz);
    tzset();
  }
  // The variable goes back first and tzset second; in the other order the C library would keep the
  // test's zone for later tests.
  void TearDown() override {
    env_.reset();
    tzset();
  }

 private:
  std::unique_ptr<zephtest::ScopedEnv> env_;
};

// A null tz means the current zone, which comes from TZ.
SYSTEMTIME ToLocal(const TIME_ZONE_INFORMATION* tz, const SYSTEMTIME& utc) {
  SYSTEMTIME local{};
  EXPECT_TRUE(SystemTimeToTzSpecificLocalTime(tz, &utc, &local));
  return local;
}

SYSTEMTIME ToUtc(const TIME_ZONE_INFORMATION* tz, const SYSTEMTIME& local) {
  SYSTEMTIME utc{};
  EXPECT_TRUE(TzSpecificLocalTimeToSystemTime(tz, &local, &utc));
  return utc;
}

}  // namespace

// Ticks are 100 ns units since 1601-01-01, a Monday. The second case is 11644473600 seconds, or
// 134774 days; that is 3 more than a multiple of 7, so the day is Thursday, dow4.
TEST(FileTimes, ConvertBothWaysWithDayOfWeek) {
  struct Case {
    uint64_t ticks;
    const char* expected;
  } cases[] = {
      {0, "1601-01-01 00:00:00.000 dow1"},
      {116444736000000000ull, "1970-01-01 00:00:00.000 dow4"},
      {125963012967890000ull, "2000-02-29 12:34:56.789 dow2"},
      {9223149887999990000ull, "30827-12-31 23:59:59.999 dow5"},
      {0x7FFFFFFFFFFFFFFFull, "30828-09-14 02:48:05.477 dow4"},
  };
  for (const Case& c : cases) {
    FILETIME ft = zwin::FromUint64(c.ticks);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(Show(st), c.expected);
    if (st.wYear > 30827) continue;  // beyond what a SYSTEMTIME may be given as
    FILETIME back;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &back));
    // A SYSTEMTIME stops at milliseconds, which are 10000 ticks each, so the finer part of the
    // count cannot come back.
    EXPECT_EQ(zwin::ToUint64(back), c.ticks - c.ticks % 10000) << c.expected;
  }
  // The first value with the top bit set, one past the largest count that converts.
  FILETIME tooBig = zwin::FromUint64(0x8000000000000000ull);
  SYSTEMTIME st;
  EXPECT_FALSE(FileTimeToSystemTime(&tooBig, &st));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Each date breaks one field: 29 February in a common year, month 13, 31 April, hour 24, a year
// before 1601, day 0, and 1000 ms. The year 2000 is accepted below because a century divisible by
// 400 is a leap year.
TEST(FileTimes, InvalidSystemTimesAreRefused) {
  SYSTEMTIME bad[] = {St(2001, 2, 29), St(2024, 13, 1), St(2024, 4, 31), St(2024, 1, 1, 24), St(1600, 12, 31),
                      St(2024, 1, 0), St(2024, 1, 1, 0, 0, 0, 1000)};
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft;
    // Cleared in each round, so the error code checked below cannot be left over from the previous
    // date.
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << Show(st);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
  SYSTEMTIME leap = St(2000, 2, 29);
  FILETIME ft;
  EXPECT_TRUE(SystemTimeToFileTime(&leap, &ft));
}

TEST(FileTimes, CompareAndSystemClock) {
  // The larger value has a low half of 0 and a high half of 1, so a comparison that looked at the
  // low halves first would order the pair wrongly.
  FILETIME a = zwin::FromUint64(5), b = zwin::FromUint64(0x100000000ull);
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&a, &a), 0);

  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  int64_t unixNow = int64_t(zwin::FileTimeToUnix(now).tv_sec);
  EXPECT_LE(std::llabs(unixNow - int64_t(time(nullptr))), 2);
  SYSTEMTIME st;
  GetSystemTime(&st);
  FILETIME fromSt;
  ASSERT_TRUE(SystemTimeToFileTime(&st, &fromSt));
  // 20000000 ticks are two seconds, room for the time between the two clock reads.
  EXPECT_LT(std::llabs(int64_t(zwin::ToUint64(fromSt)) - int64_t(zwin::ToUint64(now))), 20000000LL);

  // Setting the clock is refused even though the time passed in is valid, so the test cannot
  // disturb the machine.
  EXPECT_FALSE(SetSystemTime(&st));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(SetLocalTime(&st));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST(Ticks, MonotonicCountersAdvance) {
  LARGE_INTEGER freq, c1, c2;
  ASSERT_TRUE(QueryPerformanceFrequency(&freq));
  // At this frequency one count is a nanosecond, so the 55000000 below is 55 ms. Both lower limits
  // sit 5 ms under the sleep to allow for rounding.
  EXPECT_EQ(freq.QuadPart, 1000000000LL);
  ASSERT_TRUE(QueryPerformanceCounter(&c1));
  ULONGLONG t1 = GetTickCount64();
  Sleep(60);
  ASSERT_TRUE(QueryPerformanceCounter(&c2));
  ULONGLONG t2 = GetTickCount64();
  EXPECT_GE(t2 - t1, 55u);
  EXPECT_GE(c2.QuadPart - c1.QuadPart, 55000000LL);
  EXPECT_LE(DWORD(timeGetTime() - GetTickCount()), 1u);
}

// POSIX writes the offset as what is added to local time to get UTC, so "XST-8" lies eight hours
// ahead and Bias is -8 * 60 = -480. Without a daylight rule the id is TIME_ZONE_ID_UNKNOWN and the
// change month is 0.
TEST_F(TimeZone, FixedOffsetZone) {
  Use("XST-8");
  TIME_ZONE_INFORMATION tz;
  EXPECT_EQ(GetTimeZoneInformation(&tz), DWORD(TIME_ZONE_ID_UNKNOWN));
  EXPECT_EQ(tz.Bias, -480) << "UTC = local + bias";
  EXPECT_EQ(tz.StandardDate.wMonth, 0);
  EXPECT_EQ(Name(tz.StandardName), "XST");

  // 20:30 plus eight hours is 04:30 on the next day, so the date and the day of the week must move
  // too. The current zone and the explicit structure have to agree.
  EXPECT_EQ(Show(ToLocal(nullptr, St(2024, 1, 1, 20, 30))), "2024-01-02 04:30:00.000 dow2");
  EXPECT_EQ(Show(ToLocal(&tz, St(2024, 1, 1, 20, 30))), "2024-01-02 04:30:00.000 dow2");
  EXPECT_EQ(Show(ToUtc(&tz, St(2024, 1, 2, 4, 30)), false), "2024-01-01 20:30:00.000");

  FILETIME utc = zwin::FromUint64(125963012967890000ull), local, back;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(zwin::ToUint64(local) - zwin::ToUint64(utc), 8ull * 3600 * 10000000);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(zwin::ToUint64(back), zwin::ToUint64(utc));

  SYSTEMTIME lt, st;
  GetLocalTime(&lt);
  GetSystemTime(&st);
  FILETIME lf, sf;
  SystemTimeToFileTime(&lt, &lf);
  SystemTimeToFileTime(&st, &sf);
  // Takes the eight hours off again, leaving just the gap between the two clock reads.
  int64_t off = int64_t(zwin::ToUint64(lf)) - int64_t(zwin::ToUint64(sf)) - 8LL * 3600 * 10000000;
  EXPECT_LE(std::llabs(off), 20000000LL);
}

// "M3.2.0" means month 3, second week, Sunday. It becomes wMonth 3, wDay 2 and wDayOfWeek 0, with
// wYear 0 marking a rule that recurs yearly; week 5 stands for the last one in the month. A rule
// without a "/hour" part changes at 2, and "/3" gives 3. The third zone has its summer across the
// new year, so daylight time starts in month 10 and ends in month 4.
TEST_F(TimeZone, DaylightRulesAsWindowsDescribesThem) {
  struct Case {
    const char* tz;
    LONG bias, daylightBias;
    const char *stdName, *dstName;
    WORD dstMonth, dstWeek, dstHour, stdMonth, stdWeek, stdHour;
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", 300, -60, "EST", "EDT", 3, 2, 2, 11, 1, 2},
      {"CET-1CEST,M3.5.0,M10.5.0/3", -60, -60, "CET", "CEST", 3, 5, 2, 10, 5, 3},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, "AEST", "AEDT", 10, 1, 2, 4, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    Use(c.tz);
    TIME_ZONE_INFORMATION tz;
    DWORD id = GetTimeZoneInformation(&tz);
    time_t now = time(nullptr);
    tm lt;
    localtime_r(&now, &lt);
    // Which of the two ids is right depends on the day the test runs, so the C library decides.
    EXPECT_EQ(id, DWORD(lt.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD));
    EXPECT_EQ(tz.Bias, c.bias);
    EXPECT_EQ(tz.StandardBias, 0);
    EXPECT_EQ(tz.DaylightBias, c.daylightBias);
    EXPECT_EQ(Name(tz.StandardName), c.stdName);
    EXPECT_EQ(Name(tz.DaylightName), c.dstName);
    EXPECT_EQ(tz.DaylightDate.wYear, 0);
    EXPECT_EQ(tz.DaylightDate.wMonth, c.dstMonth);
    EXPECT_EQ(tz.DaylightDate.wDay, c.dstWeek);
    EXPECT_EQ(tz.DaylightDate.wDayOfWeek, 0);
    EXPECT_EQ(tz.DaylightDate.wHour, c.dstHour);
    EXPECT_EQ(tz.StandardDate.wMonth, c.stdMonth);
    EXPECT_EQ(tz.StandardDate.wDay, c.stdWeek);
    EXPECT_EQ(tz.StandardDate.wHour, c.stdHour);
  }
}

// Standard time here is UTC-5 and daylight time UTC-4. On 10 March 07:00 UTC is 02:00 standard,
// the moment of change, so it reads 03:00. On 3 November 06:00 UTC is 02:00 daylight, which falls
// back to 01:00.
TEST_F(TimeZone, ConversionsFollowDaylightTimeAtTheDate) {
  Use("EST5EDT,M3.2.0,M11.1.0");
  TIME_ZONE_INFORMATION tz;
  GetTimeZoneInformation(&tz);
  struct Case {
    SYSTEMTIME utc;
    const char* local;
  } cases[] = {
      {St(2024, 1, 15, 12), "2024-01-15 07:00:00.000"},
      {St(2024, 7, 1, 12), "2024-07-01 08:00:00.000"},
      {St(2024, 3, 10, 6, 59), "2024-03-10 01:59:00.000"},  // the last minute before the change
      {St(2024, 3, 10, 7, 0), "2024-03-10 03:00:00.000"},
      {St(2024, 11, 3, 6, 0), "2024-11-03 01:00:00.000"},  // back to standard time at 2:00 daylight
  };
  // Both the C library's zone (null) and the zone's Windows rules must agree.
  const TIME_ZONE_INFORMATION* zones[] = {nullptr, &tz};
  for (const TIME_ZONE_INFORMATION* zone : zones) {
    SCOPED_TRACE(zone ? "rules" : "current zone");
    for (const Case& c : cases) {
      EXPECT_EQ(Show(ToLocal(zone, c.utc), false), c.local) << Show(c.utc);
      if (c.utc.wMonth != 11) {  // 01:00 on the day clocks go back comes twice
        EXPECT_EQ(Show(ToUtc(zone, ToLocal(zone, c.utc)), false), Show(c.utc, false));
      }
    }
  }
  // The local file time functions apply today's bias whatever the date.
  FILETIME summer, local;
  SYSTEMTIME july = St(2024, 7, 1, 12);
  SystemTimeToFileTime(&july, &summer);
  FileTimeToLocalFileTime(&summer, &local);
  time_t now = time(nullptr);
  tm lt;
  localtime_r(&now, &lt);
  // tm_gmtoff is today's offset in seconds: a run in winter shifts the July time by -18000 s, a
  // run in summer by -14400 s.
  EXPECT_EQ(int64_t(zwin::ToUint64(local)) - int64_t(zwin::ToUint64(summer)), int64_t(lt.tm_gmtoff) * 10000000);
}

TEST(SystemInfo, VersionProcessorsMemoryNames) {
  OSVERSIONINFOEXA ex{};
  // The size tells the call which of the two structures it was handed, so it must be set
  // beforehand.
  ex.dwOSVersionInfoSize = sizeof(ex);
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
  EXPECT_EQ(ex.dwMajorVersion, 10u);
  EXPECT_EQ(ex.dwMinorVersion, 0u);
  EXPECT_EQ(ex.dwBuildNumber, 19045u);
  EXPECT_EQ(ex.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
  // GetVersion packs the major version into the lowest byte and the build number into the high
  // word.
  EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 10);
  EXPECT_EQ(HIWORD(GetVersion()), 19045);
  OSVERSIONINFOA small{};
  // Twelve bytes match neither version structure, so the call must refuse instead of writing past
  // them.
  small.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExA(&small));

  SYSTEM_INFO si;
  GetSystemInfo(&si);
  EXPECT_EQ(si.dwNumberOfProcessors, DWORD(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_EQ(si.dwPageSize, DWORD(sysconf(_SC_PAGESIZE)));

  MEMORYSTATUSEX ms{};
  EXPECT_FALSE(GlobalMemoryStatusEx(&ms)) << "dwLength must be set";
  ms.dwLength = sizeof(ms);
  ASSERT_TRUE(GlobalMemoryStatusEx(&ms));
  EXPECT_EQ(ms.ullTotalPhys, zwin::MemorySizeBytes());
  EXPECT_GT(ms.ullTotalPhys, 0u);
  EXPECT_LE(ms.ullAvailPhys, ms.ullTotalPhys);
  EXPECT_LE(ms.dwMemoryLoad, 100u);

  EXPECT_FALSE(zwin::ProcessorName().empty());
  EXPECT_EQ(zwin::OsName().rfind("Linux ", 0), 0u);

  // Buffer sizes: the computer name counts without the terminator, the user name with it.
  char tiny[1];
  DWORD size = sizeof(tiny);
  EXPECT_FALSE(GetComputerNameA(tiny, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
  char name[MAX_COMPUTERNAME_LENGTH + 1];
  // The failed call left the required size here, terminator included. For a four-letter name that
  // is 5, while the successful call below reports 4.
  DWORD needed = size;
  size = sizeof(name);
  ASSERT_TRUE(GetComputerNameA(name, &size));
  EXPECT_EQ(size, needed - 1);
  EXPECT_EQ(std::strlen(name), size_t(size));
  size = 1;
  EXPECT_FALSE(GetUserNameA(tiny, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  char user[UNLEN + 1];
  // For the user name both calls count the terminator, so a four-letter name gives 5 each time.
  needed = size;
  size = sizeof(user);
  ASSERT_TRUE(GetUserNameA(user, &size));
  EXPECT_EQ(size, needed);
  EXPECT_EQ(std::strlen(user) + 1, size_t(size));
}

TEST(SystemInfo, MonitorCountComesFromTheDisplay) {
  EXPECT_EQ(zwin::MonitorCount(), 1);
  zwin::SetMonitorCountProvider([] { return 3; });
  EXPECT_EQ(zwin::MonitorCount(), 3);
  // The provider is shared by the whole process; null brings back the default of one monitor,
  // which later tests would otherwise not see.
  zwin::SetMonitorCountProvider(nullptr);
  EXPECT_EQ(zwin::MonitorCount(), 1);
}
