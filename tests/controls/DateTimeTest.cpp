// The date-time picker: formats shown and read back, field editing by keys, the range, the
// change notification, the "none" check box, the drop-down calendar, callback fields, the
// up-down form and a date typed for the parent to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "DateTimeFixture.h"

namespace {

using cctest::Parent;
using dttest::Date;
using dttest::Told;
using dttest::Ymd;
using dttest::Ymdhms;

struct PickFixture {
  Parent p;
  HWND dtp;
  std::vector<Told> told;
  std::function<LRESULT(NMHDR*)> extra;
  explicit PickFixture(DWORD style = 0, const SYSTEMTIME& start = Date(2026, 3, 5, 13, 30, 15)) {
    ShowWindow(p.hwnd, SW_SHOWNOACTIVATE);  // focus needs a visible window
    dtp = p.Child(DATETIMEPICK_CLASS, style, 10, 10, 200, 24);
    SendMessageA(dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    p.onNotify = [this](NMHDR* nm) -> LRESULT {
      if (nm->code == UINT(DTN_DATETIMECHANGE)) {
        auto* c = reinterpret_cast<NMDATETIMECHANGE*>(nm);
        told.push_back({nm->code, Ymdhms(c->st), "", c->dwFlags});
      } else {
        told.push_back({nm->code, "", ""});
      }
      return extra ? extra(nm) : 0;
    };
  }
  ~PickFixture() { p.onNotify = nullptr; }  // the parent outlives what the callback records into
  std::string Text() {
    char buf[128] = {};
    GetWindowTextA(dtp, buf, sizeof buf);
    return buf;
  }
  std::string Value() {
    SYSTEMTIME st{};
    LRESULT r = SendMessageA(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    if (r == GDT_NONE) return "none";
    return r == GDT_VALID ? Ymdhms(st) : "error";
  }
  void Key(UINT vk) { SendMessageA(dtp, WM_KEYDOWN, vk, 0); }
  void Type(const char* s) {
    for (; *s; ++s) SendMessageA(dtp, WM_CHAR, WPARAM((unsigned char)*s), 0);
  }
  std::vector<UINT> Codes() {
    std::vector<UINT> out;
    for (const Told& t : told) out.push_back(t.code);
    return out;
  }
};

TEST(DateTimePick, FormatsShowTheValueAndTheValueReadsBack) {
  struct Case {
    DWORD style;
    const char* format;
    const char* shown;
  } cases[] = {
      {DTS_SHORTDATEFORMAT, nullptr, "2026/3/5"},  // the Taiwan short date
      {DTS_SHORTDATECENTURYFORMAT, nullptr, "2026/3/5"},
      {DTS_LONGDATEFORMAT, nullptr, "2026年3月5日 星期四"},
      {DTS_TIMEFORMAT, nullptr, "下午 01:30:15"},
      {0, "yyyy/MM/dd", "2026/03/05"},
      {0, "HH:mm:ss", "13:30:15"},
      {0, "H:m:s tt", "13:30:15 下午"},
      {0, "t h", "下 1"},
      {0, "yy-M-d ddd MMM", "26-3-5 週四 3月"},
      {0, "'Date: 'yyyy'' MMMM", "Date: 2026' 三月"},
      {0, "'It''s' d", "It's 5"},
      {0, "代碼 yyyy", "代碼 2026"},
  };
  for (const Case& c : cases) {
    PickFixture f(c.style);
    if (c.format) {
      ASSERT_TRUE(SendMessageA(f.dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(c.format)));
    }
    EXPECT_EQ(f.Text(), c.shown) << (c.format ? c.format : "default");
    EXPECT_EQ(f.Value(), "2026-03-05 13:30:15");
  }
  // A null format goes back to the style's.
  PickFixture f;
  SendMessageA(f.dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("HH:mm"));
  EXPECT_EQ(f.Text(), "13:30");
  SendMessageA(f.dtp, DTM_SETFORMAT, 0, 0);
  EXPECT_EQ(f.Text(), "2026/3/5");
  // The wide form sets the same format; its literals go through the code page.
  EXPECT_EQ(SendMessageA(f.dtp, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH'\u6642'mm")), TRUE);
  EXPECT_EQ(f.Text(), "13\xAE\xC9" "30");
  EXPECT_EQ(SendMessageA(f.dtp, DTM_SETFORMATW, 0, 0), TRUE);
  EXPECT_EQ(f.Text(), "2026/3/5");
  // The calendar's font is kept for the drop-down.
  HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SendMessageA(f.dtp, DTM_SETMCFONT, reinterpret_cast<WPARAM>(font), FALSE), 0);
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMCFONT, 0, 0), reinterpret_cast<LRESULT>(font));
  EXPECT_TRUE(f.told.empty());
  EXPECT_EQ(SendMessageA(f.dtp, WM_GETTEXTLENGTH, 0, 0), 8);
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
  SYSTEMTIME st{};
  SendMessageA(f.dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  EXPECT_EQ(st.wDayOfWeek, 4);  // Thursday
}

TEST(DateTimePick, FieldsAreEditedWithArrowsAndDigits) {
  PickFixture f(0, Date(2026, 1, 31, 9, 5, 0));
  SendMessageA(f.dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("yyyy/MM/dd HH:mm"));
  struct Step {
    UINT vk;          // a key, or 0 for the text below
    const char* typed;
    const char* shown;
  } steps[] = {
      {VK_UP, nullptr, "2027/01/31 09:05"},      // the first field is the year
      {VK_LEFT, nullptr, "2027/01/31 09:05"},    // nothing before it
      {VK_RIGHT, nullptr, "2027/01/31 09:05"},
      {VK_UP, nullptr, "2027/02/28 09:05"},      // the day is kept inside February
      {VK_DOWN, nullptr, "2027/01/28 09:05"},
      {VK_DOWN, nullptr, "2027/12/28 09:05"},    // months wrap, the year stays
      {0, "1", "2027/01/28 09:05"},              // "1" may start "1x"
      {0, "1", "2027/11/28 09:05"},
      {0, "5", "2027/05/28 09:05"},              // "115" is no month: it starts over
      {0, "05", "2027/05/28 09:05"},
      {VK_RIGHT, nullptr, "2027/05/28 09:05"},
      {0, "31", "2027/05/31 09:05"},
      {VK_UP, nullptr, "2027/05/01 09:05"},      // days wrap inside the month
      {0, "/", "2027/05/01 09:05"},              // a separator moves on
      {0, "23", "2027/05/01 23:05"},
      {VK_UP, nullptr, "2027/05/01 00:05"},
      {VK_RIGHT, nullptr, "2027/05/01 00:05"},
      {0, "7", "2027/05/01 00:07"},
      {0, "9", "2027/05/01 00:09"},              // "79" is too big: "9"
      {VK_RIGHT, nullptr, "2027/05/01 00:09"},   // nothing after the last field
  };
  for (const Step& s : steps) {
    if (s.vk)
      f.Key(s.vk);
    else
      f.Type(s.typed);
    EXPECT_EQ(f.Text(), s.shown) << (s.vk ? std::to_string(s.vk) : std::string(s.typed));
  }
  // A year is taken when its four digits are in, or when the field is left.
  for (int i = 0; i < 4; ++i) f.Key(VK_LEFT);
  f.Type("203");
  EXPECT_EQ(f.Text(), "203/05/01 00:09");  // the digits show as typed
  EXPECT_EQ(f.Value(), "2027-05-01 00:09:00");
  f.Type("0");
  EXPECT_EQ(f.Value(), "2030-05-01 00:09:00");
  f.Type("98");
  f.Key(VK_RIGHT);
  EXPECT_EQ(f.Value(), "1998-05-01 00:09:00");  // two digits: 1930-2029
  // Every change was told with the new value.
  ASSERT_FALSE(f.told.empty());
  EXPECT_EQ(f.told.back().code, UINT(DTN_DATETIMECHANGE));
  EXPECT_EQ(f.told.back().a, "1998-05-01 00:09:00");
  EXPECT_EQ(f.told.back().flags, DWORD(GDT_VALID));
}

TEST(DateTimePick, ChangesAreToldOnlyForTheUsersEditsThatChangeTheValue) {
  PickFixture f(DTS_TIMEFORMAT);
  EXPECT_TRUE(f.told.empty());  // DTM_SETSYSTEMTIME tells nobody
  f.Key(VK_UP);  // 上午/下午 toggles the half of the day
  EXPECT_EQ(f.Value(), "2026-03-05 01:30:15");
  ASSERT_EQ(f.told.size(), 1u);
  EXPECT_EQ(f.told[0].a, "2026-03-05 01:30:15");
  f.Type("a");  // already in the morning
  EXPECT_EQ(f.told.size(), 1u);
  f.Type("p");
  EXPECT_EQ(f.Value(), "2026-03-05 13:30:15");
  f.Key(VK_RIGHT);
  f.Type("1");  // 12-hour field: one o'clock stays in the afternoon
  EXPECT_EQ(f.Text(), "下午 01:30:15");
  EXPECT_EQ(f.told.size(), 2u);
}

TEST(DateTimePick, TheRangeClampsTheValueAndTheEdits) {
  PickFixture f(0, Date(2026, 3, 5));
  SYSTEMTIME r[2] = {Date(2026, 1, 1), Date(2026, 6, 30, 23, 59, 59)};
  ASSERT_TRUE(SendMessageA(f.dtp, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(r)));
  SYSTEMTIME got[2]{};
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(Ymdhms(got[1]), "2026-06-30 23:59:59");
  f.Key(VK_UP);  // year 2027 is past the maximum
  EXPECT_EQ(f.Value(), "2026-06-30 23:59:59");
  EXPECT_EQ(f.told.back().a, "2026-06-30 23:59:59");
  f.Key(VK_DOWN);
  EXPECT_EQ(f.Value(), "2026-01-01 00:00:00");
  SYSTEMTIME late = Date(2030, 1, 1);
  ASSERT_TRUE(SendMessageA(f.dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&late)));
  EXPECT_EQ(f.Value(), "2026-06-30 23:59:59");
  // A narrower range moves the value in; bad ranges and dates are refused.
  SYSTEMTIME narrow[2] = {Date(2026, 2, 1), Date(2026, 2, 10)};
  ASSERT_TRUE(SendMessageA(f.dtp, DTM_SETRANGE, GDTR_MAX, reinterpret_cast<LPARAM>(narrow)));
  EXPECT_EQ(f.Value(), "2026-02-10 00:00:00");
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MAX);
  SYSTEMTIME reversed[2] = {Date(2027, 1, 1), Date(2026, 1, 1)};
  EXPECT_FALSE(SendMessageA(f.dtp, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(reversed)));
  SYSTEMTIME bad[] = {Date(2026, 2, 29), Date(2026, 13, 1), Date(2026, 1, 1, 24), Date(1500, 1, 1)};
  for (const SYSTEMTIME& b : bad)
    EXPECT_FALSE(SendMessageA(f.dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&b))) << Ymdhms(b);
  EXPECT_FALSE(SendMessageA(f.dtp, DTM_SETSYSTEMTIME, GDT_VALID, 0));
}

TEST(DateTimePick, ShowNoneHasACheckBoxForNoValue) {
  PickFixture plain;
  EXPECT_FALSE(SendMessageA(plain.dtp, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  EXPECT_EQ(plain.Value(), "2026-03-05 13:30:15");

  PickFixture f(DTS_SHOWNONE);
  ASSERT_TRUE(SendMessageA(f.dtp, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  EXPECT_EQ(f.Value(), "none");
  f.Key(VK_UP);  // no value: the fields do not edit
  EXPECT_TRUE(f.told.empty());
  f.Type(" ");
  EXPECT_EQ(f.Value(), "2026-03-05 13:30:15");
  ASSERT_EQ(f.told.size(), 1u);
  EXPECT_EQ(f.told[0].flags, DWORD(GDT_VALID));
  // A click on the box clears it again, and the parent hears GDT_NONE.
  SendMessageA(f.dtp, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(6, 12));
  SendMessageA(f.dtp, WM_LBUTTONUP, 0, cctest::At(6, 12));
  EXPECT_EQ(f.Value(), "none");
  EXPECT_EQ(f.told.back().code, UINT(DTN_DATETIMECHANGE));
  EXPECT_EQ(f.told.back().flags, DWORD(GDT_NONE));
  // Setting a value checks the box.
  SYSTEMTIME st = Date(2026, 4, 1);
  SendMessageA(f.dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  EXPECT_EQ(f.Value(), "2026-04-01 00:00:00");
}

// Where a date of the open calendar is, in the picker's client coordinates.
POINT CalendarPoint(HWND dtp, HWND cal, const SYSTEMTIME& want) {
  RECT rc;
  GetClientRect(cal, &rc);
  for (int y = 0; y < rc.bottom; y += 3)
    for (int x = 0; x < rc.right; x += 3) {
      MCHITTESTINFO ht{};
      ht.cbSize = sizeof ht;
      ht.pt = {x, y};
      if (SendMessageA(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)) == MCHT_CALENDARDATE &&
          Ymd(ht.st) == Ymd(want)) {
        POINT pt{x, y};
        MapWindowPoints(cal, dtp, &pt, 1);
        return pt;
      }
    }
  ADD_FAILURE() << "not on the calendar: " << Ymd(want);
  return {0, 0};
}

TEST(DateTimePick, TheDropDownCalendarPicksADateAndKeepsTheTime) {
  PickFixture f;
  SetFocus(f.dtp);
  f.told.clear();
  SendMessageA(f.dtp, DTM_SETMCCOLOR, MCSC_TITLEBK, RGB(10, 20, 30));
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMCCOLOR, MCSC_TITLEBK, 0), LRESULT(RGB(10, 20, 30)));
  HWND seen = nullptr;
  f.extra = [&](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(DTN_DROPDOWN)) seen = reinterpret_cast<HWND>(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0));
    return 0;
  };
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0), 0);
  f.Key(VK_F4);
  HWND cal = reinterpret_cast<HWND>(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0));
  ASSERT_TRUE(cal);
  EXPECT_EQ(seen, cal);  // the parent could set it up in DTN_DROPDOWN
  EXPECT_TRUE(IsWindowVisible(cal));
  EXPECT_EQ(SendMessageA(cal, MCM_GETCOLOR, MCSC_TITLEBK, 0), LRESULT(RGB(10, 20, 30)));
  SYSTEMTIME sel{};
  SendMessageA(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&sel));
  EXPECT_EQ(Ymd(sel), "2026-03-05");
  RECT dr, cr;
  GetWindowRect(f.dtp, &dr);
  GetWindowRect(cal, &cr);
  EXPECT_EQ(cr.top, dr.bottom);
  EXPECT_EQ(cr.left, dr.left);
  // Esc closes it without a change.
  f.Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(cal));
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0), 0);
  EXPECT_EQ(f.Codes(), (std::vector<UINT>{UINT(DTN_DROPDOWN), UINT(DTN_CLOSEUP)}));
  // A click on a day picks it; the time of day stays.
  f.told.clear();
  SendMessageA(f.dtp, WM_SYSKEYDOWN, VK_DOWN, 0);
  cal = reinterpret_cast<HWND>(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0));
  ASSERT_TRUE(cal);
  EXPECT_EQ(GetCapture(), f.dtp);
  POINT pt = CalendarPoint(f.dtp, cal, Date(2026, 3, 20));
  SendMessageA(f.dtp, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(pt.x, pt.y));
  SendMessageA(f.dtp, WM_LBUTTONUP, 0, cctest::At(pt.x, pt.y));
  EXPECT_FALSE(IsWindow(cal));
  EXPECT_EQ(f.Value(), "2026-03-20 13:30:15");
  EXPECT_EQ(f.Codes(), (std::vector<UINT>{UINT(DTN_DROPDOWN), UINT(DTN_CLOSEUP), UINT(DTN_DATETIMECHANGE)}));
  EXPECT_EQ(f.told.back().a, "2026-03-20 13:30:15");
  EXPECT_EQ(GetCapture(), nullptr);
  // A click outside closes it; so does DTM_CLOSEMONTHCAL.
  f.Key(VK_F4);
  ASSERT_TRUE(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0));
  SendMessageA(f.dtp, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(-50, -50));
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0), 0);
  f.Key(VK_F4);
  SendMessageA(f.dtp, DTM_CLOSEMONTHCAL, 0, 0);
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0), 0);
  EXPECT_EQ(f.Value(), "2026-03-20 13:30:15");
  // DTS_RIGHTALIGN lines the calendar up with the picker's right edge.
  PickFixture right(DTS_RIGHTALIGN);
  right.Key(VK_F4);
  cal = reinterpret_cast<HWND>(SendMessageA(right.dtp, DTM_GETMONTHCAL, 0, 0));
  ASSERT_TRUE(cal);
  GetWindowRect(right.dtp, &dr);
  GetWindowRect(cal, &cr);
  EXPECT_EQ(cr.right, dr.right);
}

TEST(DateTimePick, CallbackFieldsAreShownAndEditedByTheParent) {
  PickFixture f;
  std::string formats;
  f.extra = [&](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(DTN_FORMATQUERY)) {
      auto* q = reinterpret_cast<NMDATETIMEFORMATQUERY*>(nm);
      formats += std::string(q->pszFormat) + ";";
      q->szMax.cx = 40;
    } else if (nm->code == UINT(DTN_FORMAT)) {
      auto* d = reinterpret_cast<NMDATETIMEFORMAT*>(nm);
      std::snprintf(d->szDisplay, sizeof d->szDisplay, "Q%d", (d->st.wMonth - 1) / 3 + 1);
    } else if (nm->code == UINT(DTN_WMKEYDOWN)) {
      auto* k = reinterpret_cast<NMDATETIMEWMKEYDOWN*>(nm);
      if (k->nVirtKey == VK_UP) k->st.wMonth = WORD(k->st.wMonth + 3);
    }
    return 0;
  };
  SendMessageA(f.dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("yyyy XX"));
  EXPECT_EQ(f.Text(), "2026 Q1");
  UpdateWindow(f.dtp);
  InvalidateRect(f.dtp, nullptr, FALSE);
  UpdateWindow(f.dtp);
  EXPECT_NE(formats.find("XX;"), std::string::npos);  // its width was asked for
  f.Key(VK_RIGHT);
  f.Key(VK_UP);
  EXPECT_EQ(f.Value(), "2026-06-05 13:30:15");
  EXPECT_EQ(f.Text(), "2026 Q2");
  std::vector<UINT> codes = f.Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), UINT(DTN_WMKEYDOWN)), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), UINT(DTN_DATETIMECHANGE)), 1);
}

// A parent that asks for the W forms: the callback field's format and texts are wide.
LRESULT CALLBACK WideParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFYFORMAT) return NFR_UNICODE;
  if (m == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(l);
    if (nm->code == UINT(DTN_FORMATA) || nm->code == UINT(DTN_WMKEYDOWNA)) SetWindowLongPtrA(h, GWLP_USERDATA, -1);
    if (nm->code == UINT(DTN_FORMATW)) {
      auto* d = reinterpret_cast<NMDATETIMEFORMATW*>(nm);
      if (std::wstring(d->pszFormat) == L"X") std::swprintf(d->szDisplay, 64, L"第%d季", (d->st.wMonth - 1) / 3 + 1);
    }
    if (nm->code == UINT(DTN_WMKEYDOWNW)) reinterpret_cast<NMDATETIMEWMKEYDOWNW*>(nm)->st.wMonth = 12;
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST(DateTimePick, UnicodeParentsGetTheWForms) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WideParent;
  wc.lpszClassName = "ZephDateTimeWideParent";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND dtp = CreateWindowExA(0, DATETIMEPICK_CLASS, "", WS_CHILD, 0, 0, 200, 24, parent, nullptr, nullptr, nullptr);
  SYSTEMTIME st = Date(2026, 3, 5);
  SendMessageA(dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  SendMessageA(dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("yyyy X"));
  char buf[64] = {};
  GetWindowTextA(dtp, buf, sizeof buf);
  EXPECT_STREQ(buf, "2026 第1季");
  SendMessageA(dtp, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(dtp, WM_KEYDOWN, VK_UP, 0);
  GetWindowTextA(dtp, buf, sizeof buf);
  EXPECT_STREQ(buf, "2026 第4季");
  EXPECT_EQ(GetWindowLongPtrA(parent, GWLP_USERDATA), 0);  // no A form was sent
  EXPECT_EQ(SendMessageA(dtp, WM_NOTIFYFORMAT, 0, NF_QUERY), NFR_UNICODE);
  DestroyWindow(parent);
}

TEST(DateTimePick, UpDownFormStepsTheFieldAndHasNoCalendar) {
  PickFixture f(DTS_UPDOWN | DTS_TIMEFORMAT);
  SendMessageA(f.dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("HH:mm"));
  HWND ud = FindWindowExA(f.dtp, nullptr, UPDOWN_CLASS, nullptr);
  ASSERT_TRUE(ud);
  RECT r;
  GetClientRect(ud, &r);
  SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(r.right / 2, 2));
  SendMessageA(ud, WM_LBUTTONUP, 0, cctest::At(r.right / 2, 2));
  EXPECT_EQ(f.Text(), "14:30");
  SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(r.right / 2, r.bottom - 2));
  SendMessageA(ud, WM_LBUTTONUP, 0, cctest::At(r.right / 2, r.bottom - 2));
  EXPECT_EQ(f.Text(), "13:30");
  f.Key(VK_F4);
  EXPECT_EQ(SendMessageA(f.dtp, DTM_GETMONTHCAL, 0, 0), 0);
}

TEST(DateTimePick, AppCanParseHandsTypedTextToTheParent) {
  PickFixture f(DTS_APPCANPARSE);
  SetFocus(f.dtp);
  std::string heard;
  f.extra = [&](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(DTN_USERSTRING)) {
      auto* u = reinterpret_cast<NMDATETIMESTRING*>(nm);
      heard = u->pszUserString;
      if (heard == "明天")
        u->st = Date(2026, 3, 6, 8);
      else
        u->dwFlags = DWORD(GDT_ERROR);
    }
    return 0;
  };
  f.Key(VK_F2);
  HWND edit = FindWindowExA(f.dtp, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);
  EXPECT_EQ(GetFocus(), edit);
  SetWindowTextA(edit, "明天");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(heard, "明天");
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(GetFocus(), f.dtp);
  EXPECT_EQ(f.Value(), "2026-03-06 08:00:00");
  // Text the parent cannot read leaves the value.
  f.Key(VK_F2);
  edit = FindWindowExA(f.dtp, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);
  SetWindowTextA(edit, "亂打");
  f.told.clear();
  SetFocus(f.p.hwnd);
  EXPECT_EQ(heard, "亂打");
  EXPECT_EQ(f.Value(), "2026-03-06 08:00:00");
  EXPECT_EQ(f.Codes(), (std::vector<UINT>{UINT(DTN_USERSTRING), UINT(NM_KILLFOCUS)}));
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_FALSE(IsWindow(edit));
  // Esc leaves the field without asking the parent.
  f.Key(VK_F2);
  edit = FindWindowExA(f.dtp, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);
  heard.clear();
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_TRUE(heard.empty());
}

TEST(DateTimePick, FocusIsToldToTheParent) {
  PickFixture f;
  HWND other = f.p.Child("Button", 0, 0, 40, 50, 20, 7);
  SetFocus(f.dtp);
  SetFocus(other);
  EXPECT_EQ(f.Codes(), (std::vector<UINT>{UINT(NM_SETFOCUS), UINT(NM_KILLFOCUS)}));
  EXPECT_EQ(SendMessageA(f.dtp, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  EXPECT_EQ(SendMessageA(f.dtp, WM_GETFONT, 0, 0), 0);
}

}  // namespace
