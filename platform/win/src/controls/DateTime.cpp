// The date-time picker (SysDateTimePick32). The value is shown in fields made from a format
// ("yyyy/M/d", "HH:mm:ss", quoted literals, "X" callback fields the parent fills); the
// selected field is edited with digits and Up/Down, Left/Right move between fields. The
// drop-down is a SysMonthCal32 in a pop-up: the picker keeps the capture and the focus while
// it is open and forwards the mouse and the keys to it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "DateTimeShared.h"
#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "MessageMap.h"
#include "zwin/SystemClasses.h"
#include "../WinDiag.h"

namespace {

using namespace zwin::dt;

// Child ids inside the picker, passed as the menu argument when the up-down and the edit field are
// created.
const UINT_PTR kUpDownId = 1, kEditId = 2;
// Window properties hung on the edit field while a date is being typed. EditProc has no state of
// its own, so it finds the picker's window and the edit's previous procedure through them, and
// removes both at WM_NCDESTROY.
const char kEditOwnerProp[] = "ZephDateTimeEditOwner";
const char kEditProcProp[] = "ZephDateTimeEditProc";
const UINT kDestroyEditMsg = WM_USER + 0x700;  // posted to ourselves; no DTM_ message is near

// Which piece of the value a field shows and edits. Literal fields are never selected; Callback
// fields are drawn and edited by the parent through notifications.
enum class Part { Literal, Year, Month, Day, Hour12, Hour24, Minute, Second, AmPm, Callback };

// One run of the format as ParseFormat cuts it. "yyyy/M/d" becomes five: Year with count 4,
// literal "/", Month with count 1, literal "/", Day with count 1.
struct Field {
  Part part = Part::Literal;
  int count = 0;       // letters in the run ("MM" = 2)
  std::string text;    // the literal, or the callback's format ("XX")
  RECT rc{};           // where it was last drawn
};

// All that one picker knows, made at WM_NCCREATE and deleted at WM_NCDESTROY. At least one of the
// fields, the calendar and the edit field is in charge of input at a time: cal and edit are
// non-null just while those windows are in use, and many handlers branch on them. The font handles
// are only kept for drawing and are not deleted here.
struct DateTimeState {
  HWND hwnd = nullptr;
  SYSTEMTIME st{};
  bool checked = true;  // DTS_SHOWNONE's box
  bool customFormat = false;
  std::string format;
  std::vector<Field> fields;
  // Stays -1 when the format has nothing but literals, so code that indexes fields with it has to
  // test for that first.
  int current = -1;  // index of the selected field
  // For a year the digits wait here until FinishTyping reads them. For the other fields the value
  // is committed as each digit arrives, and this only remembers whether a second digit may still
  // join the first.
  std::string typed;  // digits typed into the current field so far
  DWORD rangeFlags = 0;
  SYSTEMTIME rangeMin{}, rangeMax{};
  // One colour for each MCSC_ index, kept here because the calendar window exists only while
  // dropped; DropCalendar hands them to each new one.
  COLORREF mcColors[6] = {};
  HFONT font = nullptr, mcFont = nullptr;
  HWND cal = nullptr, updown = nullptr, edit = nullptr;
  bool focused = false;
  bool unicode = false;  // the parent asked for the W notification forms
  HWND editFocusTo = nullptr;  // where the focus went when the edit field lost it
};

// The pointer is null before WM_NCCREATE and after WM_NCDESTROY, and DateTimeProc sends such
// messages to DefWindowProcA.
DateTimeState* StateOf(HWND hwnd) { return reinterpret_cast<DateTimeState*>(GetWindowLongPtrA(hwnd, 0)); }
DWORD Style(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
HFONT FontOf(const DateTimeState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
// Used after a notification, since the parent may have destroyed the picker while handling it.
// Only the address of s is compared and nothing in it is read, so the question can be asked when
// the state is already gone.
bool Alive(HWND hwnd, const DateTimeState& s) { return IsWindow(hwnd) && StateOf(hwnd) == &s; }

// The system's formats (the Chinese locales).
std::string DefaultFormat(DWORD style) {
  // These styles share bits, so each is compared whole. DTS_TIMEFORMAT contains the DTS_UPDOWN
  // bit, and a plain "style & DTS_TIMEFORMAT" would turn every up-down date picker into a time
  // picker. DTS_SHORTDATECENTURYFORMAT contains the DTS_LONGDATEFORMAT bit, so it must be tested
  // before the long date.
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return "tt hh:mm:ss";
  if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) return "yyyy/M/d";
  if (style & DTS_LONGDATEFORMAT) return zwin::SystemTextA(u8"yyyy'年'M'月'd'日' dddd");
  return "yyyy/M/d";
}

// Walks the bytes once and makes a field of each run of the same format letter; everything else is
// literal text. Letters are case-sensitive: "M" is the month and "m" the minute, "H" the 24-hour
// and "h" the 12-hour clock.
std::vector<Field> ParseFormat(const std::string& f) {
  std::vector<Field> out;
  // Joins neighbouring literals into one field, so a quoted piece followed by a plain separator is
  // laid out and drawn as a single text.
  auto literal = [&](const std::string& t) {
    if (!out.empty() && out.back().part == Part::Literal)
      out.back().text += t;
    else
      out.push_back(Field{Part::Literal, 0, t, {}});
  };
  for (size_t i = 0; i < f.size();) {
    unsigned char c = static_cast<unsigned char>(f[i]);
    if (c == '\'') {
      // A quoted literal; '' inside or outside quotes is one quote.
      size_t j = i + 1;
      std::string t;
      // In 'o''clock' the loop takes "o", reads the doubled quote as one quote, goes on with
      // "clock" and stops at the single closing quote, giving o'clock. Without a closing quote the
      // rest of the format is literal, and i then lands past the end, which finishes the outer
      // loop.
      while (j < f.size()) {
        if (f[j] == '\'') {
          if (j + 1 < f.size() && f[j + 1] == '\'') {
            t += '\'';
            j += 2;
            continue;
          }
          break;
        }
        t += f[j++];
      }
      if (j == i + 1 && j < f.size()) t = "'";  // '' outside quotes
      literal(t);
      i = j + 1;
      continue;
    }
    // The second byte of such a character can have the value of an ASCII letter, so both are taken
    // together; otherwise a trail byte equal to "d" would start a day field.
    if (c >= 0x81 && c <= 0xFE && i + 1 < f.size()) {  // a double-byte character is text
      literal(f.substr(i, 2));
      i += 2;
      continue;
    }
    size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    int n = int(j - i);
    Part p = Part::Literal;
    switch (c) {
      case 'y': p = Part::Year; break;
      case 'M': p = Part::Month; break;
      case 'd': p = Part::Day; break;
      case 'h': p = Part::Hour12; break;
      case 'H': p = Part::Hour24; break;
      case 'm': p = Part::Minute; break;
      case 's': p = Part::Second; break;
      case 't': p = Part::AmPm; break;
      case 'X': p = Part::Callback; break;
      default: break;
    }
    if (p == Part::Literal)
      literal(f.substr(i, j - i));
    else
      out.push_back(Field{p, n, f.substr(i, j - i), {}});
    i = j;
  }
  return out;
}

// Rebuilds the fields from the format and selects the first one that isn't a literal. Half-typed
// digits are dropped, because they belonged to a field that may no longer exist. Without a custom
// format the style is read again, which is how a style change takes effect.
void Reformat(DateTimeState& s) {
  if (!s.customFormat) s.format = DefaultFormat(Style(s.hwnd));
  s.fields = ParseFormat(s.format);
  s.current = -1;
  for (size_t i = 0; i < s.fields.size(); ++i)
    if (s.fields[i].part != Part::Literal) {
      s.current = int(i);
      break;
    }
  s.typed.clear();
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

// The common front of each notification. The larger NM structures begin with an NMHDR, so
// SendNotify can send any of them through a pointer to that member.
NMHDR Header(const DateTimeState& s, UINT code) {
  NMHDR h{};
  h.hwndFrom = s.hwnd;
  h.idFrom = UINT_PTR(GetDlgCtrlID(s.hwnd));
  h.code = code;
  return h;
}
// Synchronous: the parent may change the structure, call back into the picker or destroy it before
// this returns. Without a parent the answer is 0 and the structure keeps what the caller put in
// it.
LRESULT SendNotify(const DateTimeState& s, NMHDR* h) {
  HWND parent = GetParent(s.hwnd);
  return parent ? SendMessageA(parent, WM_NOTIFY, h->idFrom, reinterpret_cast<LPARAM>(h)) : 0;
}
LRESULT NotifyCode(const DateTimeState& s, UINT code) {
  NMHDR h = Header(s, code);
  return SendNotify(s, &h);
}
// Tells the parent the value as it stands, so s.st and s.checked must be set before the call. With
// the box cleared the flag is GDT_NONE, though st still carries the last date.
void NotifyChange(DateTimeState& s) {
  NMDATETIMECHANGE nm{};
  nm.nmhdr = Header(s, DTN_DATETIMECHANGE);
  nm.dwFlags = s.checked ? GDT_VALID : GDT_NONE;
  nm.st = s.st;
  SendNotify(s, &nm.nmhdr);
}

// The length passed is -1, so n counts the terminator as well; the final resize takes it off. A
// failed conversion gives n = 0 and ends as an empty string.
std::wstring Wide(const std::string& a) {
  int n = MultiByteToWideChar(CP_ACP, 0, a.c_str(), -1, nullptr, 0);
  std::wstring w(size_t(std::max(n, 1)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, a.c_str(), -1, &w[0], n);
  w.resize(size_t(std::max(n - 1, 0)));
  return w;
}
// Reads at most max characters, so a buffer the parent filled to the brim without a terminator is
// not overrun.
std::string Narrow(const WCHAR* w, size_t max) {
  std::wstring in(w, wcsnlen(w, max));
  int n = WideCharToMultiByte(CP_ACP, 0, in.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string a(size_t(std::max(n, 1)), '\0');
  WideCharToMultiByte(CP_ACP, 0, in.c_str(), -1, &a[0], n, nullptr, nullptr);
  a.resize(size_t(std::max(n - 1, 0)));
  return a;
}

// Pads to two digits from width 2 up and not at all below: 5 gives "5" for "M" and "05" for "MM".
std::string Num(int v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, width >= 2 ? "%02d" : "%d", v);
  return buf;
}

// The text of one field for the current value. The run length picks the form: in 2024 "y" gives 4,
// "yy" gives 24 and longer runs 2024; for a day, one or two letters give the number, three the
// short weekday name and more the full one. A callback field sends a notification each time, so
// painting or reading the text calls into the parent.
std::string FieldText(DateTimeState& s, const Field& f) {
  const SYSTEMTIME& st = s.st;
  int dow = DayOfWeek(st.wYear, st.wMonth, st.wDay);
  switch (f.part) {
    case Part::Literal: return f.text;
    case Part::Year:
      if (f.count == 1) return Num(st.wYear % 10, 1);
      if (f.count == 2) return Num(st.wYear % 100, 2);
      return Num(st.wYear, 1);
    case Part::Month:
      if (f.count <= 2) return Num(st.wMonth, f.count);
      if (f.count == 3) return Num(st.wMonth, 1) + zwin::SystemTextA(u8"月");
      return MonthName(st.wMonth);
    case Part::Day:
      if (f.count <= 2) return Num(st.wDay, f.count);
      return f.count == 3 ? AbbrevDayName(dow) : DayName(dow);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case Part::Hour12: return Num(st.wHour % 12 == 0 ? 12 : st.wHour % 12, f.count);
    case Part::Hour24: return Num(st.wHour, f.count);
    case Part::Minute: return Num(st.wMinute, f.count);
    case Part::Second: return Num(st.wSecond, f.count);
    case Part::AmPm: {
      std::string t = zwin::SystemTextA(st.wHour < 12 ? u8"上午" : u8"下午");
      return f.count == 1 ? t.substr(0, 2) : t;  // one double-byte character
    }
    case Part::Callback: {
      if (s.unicode) {
        std::wstring format = Wide(f.text);
        NMDATETIMEFORMATW nm{};
        nm.nmhdr = Header(s, DTN_FORMATW);
        nm.pszFormat = format.c_str();
        nm.st = st;
        // The parent may write into szDisplay or point pszDisplay at a buffer of its own. Which
        // one it did decides how many characters may be read back: the array's size, or a cap of
        // 256.
        nm.pszDisplay = nm.szDisplay;
        SendNotify(s, &nm.nmhdr);
        if (!nm.pszDisplay || nm.pszDisplay == nm.szDisplay) return Narrow(nm.szDisplay, 64);
        return Narrow(nm.pszDisplay, 256);
      }
      NMDATETIMEFORMATA nm{};
      nm.nmhdr = Header(s, DTN_FORMATA);
      nm.pszFormat = f.text.c_str();
      nm.st = st;
      nm.pszDisplay = nm.szDisplay;
      SendNotify(s, &nm.nmhdr);
      const char* shown = nm.pszDisplay ? nm.pszDisplay : nm.szDisplay;
      return std::string(shown, strnlen(shown, shown == nm.szDisplay ? sizeof nm.szDisplay : 256));
    }
  }
  return {};
}

// While digits are being typed into a year, the field shows them.
std::string ShownText(DateTimeState& s, int i) {
  const Field& f = s.fields[size_t(i)];
  if (i == s.current && f.part == Part::Year && !s.typed.empty()) return s.typed;
  return FieldText(s, f);
}

// The fields joined as displayed, half-typed year included. WM_GETTEXT, its length message and the
// starting text of the edit field all come from here.
std::string FullText(DateTimeState& s) {
  std::string out;
  for (size_t i = 0; i < s.fields.size(); ++i) out += ShownText(s, int(i));
  return out;
}

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Empty without DTS_SHOWNONE, and callers test right > 0 to see whether there is a box. In a
// client area 24 high, side is 13 and top (24 - 13) / 2 = 5, giving {3, 5, 16, 18}; the fields
// then start at x = 19.
RECT CheckRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (!(Style(hwnd) & DTS_SHOWNONE)) return RECT{0, 0, 0, 0};
  int side = std::min<int>(13, rc.bottom - 4);
  int top = (rc.bottom - side) / 2;
  return RECT{3, top, 3 + side, top + side};
}

// With DTS_UPDOWN the rectangle is empty, so the hit test in OnLButtonDown can never take a click
// for the drop-down button.
RECT ButtonRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (Style(hwnd) & DTS_UPDOWN) return RECT{rc.right, 0, rc.right, 0};  // the up-down child is there
  return RECT{rc.right - 1 - ButtonWidth(), rc.top + 1, rc.right - 1, rc.bottom - 1};
}

// Lays the fields out from the left and records where each is.
void LayoutFields(DateTimeState& s, HDC dc) {
  RECT rc;
  GetClientRect(s.hwnd, &rc);
  RECT check = CheckRect(s.hwnd);
  int x = (check.right > 0 ? check.right + 3 : 3);
  for (size_t i = 0; i < s.fields.size(); ++i) {
    Field& f = s.fields[i];
    std::string t = ShownText(s, int(i));
    SIZE sz{};
    GetTextExtentPoint32A(dc, t.c_str(), int(t.size()), &sz);
    // The parent is asked for the widest text the field may hold. The answer can only widen the
    // field, so what follows it doesn't jump about as its text changes, and a parent that leaves
    // szMax at zero gets the measured width.
    if (f.part == Part::Callback) {
      LONG widest = 0;
      if (s.unicode) {
        std::wstring format = Wide(f.text);
        NMDATETIMEFORMATQUERYW q{};
        q.nmhdr = Header(s, DTN_FORMATQUERYW);
        q.pszFormat = format.c_str();
        SendNotify(s, &q.nmhdr);
        widest = q.szMax.cx;
      } else {
        NMDATETIMEFORMATQUERYA q{};
        q.nmhdr = Header(s, DTN_FORMATQUERYA);
        q.pszFormat = f.text.c_str();
        SendNotify(s, &q.nmhdr);
        widest = q.szMax.cx;
      }
      if (widest > sz.cx) sz.cx = widest;
    }
    f.rc = RECT{x, rc.top + 2, x + int(sz.cx), rc.bottom - 2};
    x += sz.cx;
  }
}

// Measures outside of painting, for hit tests, with the same font Paint uses so that both agree on
// where the fields are.
void LayoutNow(DateTimeState& s) {
  HDC dc = GetDC(s.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  LayoutFields(s, dc);
  SelectObject(dc, old);
  ReleaseDC(s.hwnd, dc);
}

// Draws everything from the state, back to front: background, border, box, fields, then the
// button. The parent's WM_CTLCOLOR answer supplies the brush, and the text colour it left in the
// DC is used for unselected fields.
void Paint(HWND hwnd, HDC dc, DateTimeState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool disabled = !IsWindowEnabled(hwnd);
  zwin::LookColors look = zwin::CurrentLook();
  // The picker asks its parent as an edit control would (a read-only look when disabled).
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
  HBRUSH brush = nullptr;
  if (HWND parent = GetParent(hwnd))
    brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                  reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
  // A parent that gives no brush may still have changed the DC, so the text colour is put back
  // before it is read below.
  if (!brush) {
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    brush = GetSysColorBrush(disabled ? COLOR_BTNFACE : COLOR_WINDOW);
  }
  FillRect(dc, &rc, brush);
  zwin::DrawFlatBorder(dc, rc, s.focused, disabled);
  COLORREF text = GetTextColor(dc);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  SetBkMode(dc, TRANSPARENT);
  // Done after the font is selected and before the fields are drawn, since the loop below relies
  // on each rc being current.
  LayoutFields(s, dc);
  if (Style(hwnd) & DTS_SHOWNONE) {
    UINT state = (s.checked ? UINT(zwin::kLookChecked) : 0u) | (disabled ? UINT(zwin::kLookDisabled) : 0u);
    zwin::DrawFlatCheckBox(dc, CheckRect(hwnd), state);
  }
  bool grey = disabled || !s.checked;
  for (size_t i = 0; i < s.fields.size(); ++i) {
    const Field& f = s.fields[i];
    std::string t = ShownText(s, int(i));
    RECT r = f.rc;
    COLORREF color = grey ? look.disabledText : text;
    // The highlight marks the field that keys will change, so it is left out while the calendar or
    // the edit field takes the keys.
    if (int(i) == s.current && s.focused && !grey && !s.cal && !s.edit) {
      zwin::FillSolid(dc, r.left, r.top, r.right, r.bottom, look.selection);
      color = look.selectionText;
    }
    SetTextColor(dc, color);
    DrawTextA(dc, t.c_str(), int(t.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  if (!(Style(hwnd) & DTS_UPDOWN)) {
    RECT b = ButtonRect(hwnd);
    UINT state = disabled ? UINT(zwin::kLookDisabled) : (s.cal ? UINT(zwin::kLookPressed) : 0u);
    zwin::DrawFlatButtonFace(dc, b, state);
    RECT a{b.left + 4, b.top + 4, b.right - 4, b.bottom - 4};
    zwin::DrawFlatArrow(dc, a, zwin::LookArrow::Down, disabled);
  }
  SelectObject(dc, oldFont);
}

// Brings a time into the range and works out its weekday anew. Just the bounds whose flag is set
// count; the other stored bound may be stale or zero.
SYSTEMTIME Clamp(const DateTimeState& s, SYSTEMTIME st) {
  if ((s.rangeFlags & GDTR_MIN) && Key(st) < Key(s.rangeMin)) st = s.rangeMin;
  if ((s.rangeFlags & GDTR_MAX) && Key(st) > Key(s.rangeMax)) st = s.rangeMax;
  st.wDayOfWeek = WORD(DayOfWeek(st.wYear, st.wMonth, st.wDay));
  return st;
}

// Takes a new value from the user: fitted into the range, told to the parent when it changed.
void Commit(DateTimeState& s, SYSTEMTIME st) {
  // Must come before Clamp, which works out the weekday from the date. Stepping the month from 31
  // January 2023 gives 31 February, cut here to the 28th.
  if (st.wDay > DaysInMonth(st.wYear, st.wMonth)) st.wDay = WORD(DaysInMonth(st.wYear, st.wMonth));
  st = Clamp(s, st);
  // An unchecked picker counts as changed even when the time is the same, because the commit also
  // ticks its box and the parent has to learn of that.
  bool changed = Key(st) != Key(s.st) || !s.checked;
  s.st = st;
  s.checked = true;
  InvalidateRect(s.hwnd, nullptr, FALSE);
  // Last on purpose: the state is complete by then, so a parent that reads the value back while
  // handling this sees the new one.
  if (changed) NotifyChange(s);
}

// Brings v round into lo..hi, both included. C++ remainders can be negative, hence the second "+
// n": Wrap(0, 1, 12) has (-1 % 12 + 12) % 12 = 11 and gives 12, while Wrap(13, 1, 12) gives 1.
int Wrap(int v, int lo, int hi) {
  int n = hi - lo + 1;
  return lo + ((v - lo) % n + n) % n;
}

// Moves the selected field by delta without carrying into its neighbours: minute 59 plus 1 becomes
// 0 and the hour stays. The year stops at its limits instead of wrapping. Literal and callback
// fields fall to the default and change nothing.
void StepField(DateTimeState& s, int delta) {
  if (s.current < 0) return;
  const Field& f = s.fields[size_t(s.current)];
  SYSTEMTIME st = s.st;
  switch (f.part) {
    case Part::Year: st.wYear = WORD(std::clamp(st.wYear + delta, 1601, 9999)); break;
    case Part::Month: st.wMonth = WORD(Wrap(st.wMonth + delta, 1, 12)); break;
    case Part::Day: st.wDay = WORD(Wrap(st.wDay + delta, 1, DaysInMonth(st.wYear, st.wMonth))); break;
    case Part::Hour12:
    case Part::Hour24: st.wHour = WORD(Wrap(st.wHour + delta, 0, 23)); break;
    case Part::Minute: st.wMinute = WORD(Wrap(st.wMinute + delta, 0, 59)); break;
    case Part::Second: st.wSecond = WORD(Wrap(st.wSecond + delta, 0, 59)); break;
    // Two halves only, so delta doesn't matter: 9 becomes 21, and 21 becomes 9.
    case Part::AmPm: st.wHour = WORD((st.wHour + 12) % 24); break;
    default: return;
  }
  Commit(s, st);
}

// A year typed with fewer than four digits is read as 1930-2029.
void FinishTyping(DateTimeState& s) {
  if (s.typed.empty() || s.current < 0) return;
  std::string typed;
  // Emptied before Commit, whose notification can lead back here; a second call then finds nothing
  // to do. For fields other than the year this just forgets the first digit.
  typed.swap(s.typed);
  if (s.fields[size_t(s.current)].part != Part::Year) return;
  int y = std::atoi(typed.c_str());
  if (typed.size() <= 2) y += y < 30 ? 2000 : 1900;
  if (y < 1601 || y > 9999) {
    InvalidateRect(s.hwnd, nullptr, FALSE);
    return;
  }
  SYSTEMTIME st = s.st;
  st.wYear = WORD(y);
  Commit(s, st);
}

void TypeDigit(DateTimeState& s, int digit) {
  if (s.current < 0) return;
  const Field& f = s.fields[size_t(s.current)];
  SYSTEMTIME st = s.st;
  // A year isn't committed digit by digit, since "2" or "20" on the way to 2024 would be a wrong
  // date told to the parent. The fourth digit completes it.
  if (f.part == Part::Year) {
    s.typed += char('0' + digit);
    if (s.typed.size() >= 4) FinishTyping(s);
    InvalidateRect(s.hwnd, nullptr, FALSE);
    return;
  }
  int lo = 0, hi = 0;
  switch (f.part) {
    case Part::Month: lo = 1, hi = 12; break;
    case Part::Day: lo = 1, hi = DaysInMonth(st.wYear, st.wMonth); break;
    case Part::Hour12: lo = 1, hi = 12; break;
    case Part::Hour24: lo = 0, hi = 23; break;
    case Part::Minute:
    case Part::Second: lo = 0, hi = 59; break;
    default: return;
  }
  // Digits run on in the field while they make a number it can hold; else they start over.
  std::string next = s.typed + char('0' + digit);
  int v = std::atoi(next.c_str());
  // In a month, "1" then "2" makes 12. "1" then "5" would make 15, above 12, so the 5 starts over
  // and the month becomes 5.
  if (next.size() > 2 || v > hi) {
    next = std::string(1, char('0' + digit));
    v = digit;
  }
  s.typed = next;
  // Decides whether to wait for a second digit. In a month, 2 * 10 is above 12, so nothing can
  // follow a 2 and the next digit starts afresh; 1 * 10 is not, so the 1 is remembered.
  if (v * 10 > hi || s.typed.size() == 2) s.typed.clear();  // no further digit fits
  if (v < lo) return;  // "0" of "05": wait for the next digit
  switch (f.part) {
    case Part::Month: st.wMonth = WORD(v); break;
    case Part::Day: st.wDay = WORD(v); break;
    // The typed hour keeps the present half of the day: 3 typed in the afternoon gives 15, and 12
    // typed in the morning gives 0.
    case Part::Hour12: st.wHour = WORD((v % 12) + (st.wHour >= 12 ? 12 : 0)); break;
    case Part::Hour24: st.wHour = WORD(v); break;
    case Part::Minute: st.wMinute = WORD(v); break;
    case Part::Second: st.wSecond = WORD(v); break;
    default: break;
  }
  Commit(s, st);
}

// Steps over literals in the direction dir, which must be -1 or +1. At either end the selection
// stays where it is; it doesn't wrap round.
void MoveField(DateTimeState& s, int dir) {
  FinishTyping(s);
  for (int i = s.current + dir; i >= 0 && i < int(s.fields.size()); i += dir)
    if (s.fields[size_t(i)].part != Part::Literal) {
      s.current = i;
      break;
    }
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

// Commits a waiting year while current still names the year field; changing current first would
// make FinishTyping throw the digits away.
void Select(DateTimeState& s, int field) {
  if (field == s.current) return;
  FinishTyping(s);
  s.current = field;
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

// The parent edits a callback field itself: it gets the key and changes the time in place.
void CallbackKey(DateTimeState& s, UINT vk) {
  const Field& f = s.fields[size_t(s.current)];
  HWND self = s.hwnd;
  SYSTEMTIME st = s.st;
  if (s.unicode) {
    std::wstring format = Wide(f.text);
    NMDATETIMEWMKEYDOWNW nm{};
    nm.nmhdr = Header(s, DTN_WMKEYDOWNW);
    nm.nVirtKey = int(vk);
    nm.pszFormat = format.c_str();
    nm.st = s.st;
    SendNotify(s, &nm.nmhdr);
    st = nm.st;
  } else {
    NMDATETIMEWMKEYDOWNA nm{};
    nm.nmhdr = Header(s, DTN_WMKEYDOWNA);
    nm.nVirtKey = int(vk);
    nm.pszFormat = f.text.c_str();
    nm.st = s.st;
    SendNotify(s, &nm.nmhdr);
    st = nm.st;
  }
  if (!Alive(self, s)) return;
  if (ValidDate(st) && ValidTime(st)) Commit(s, st);
}

// --- the drop-down calendar --------------------------------------------------------------

void CloseCalendar(DateTimeState& s, bool pick) {
  if (!s.cal) return;
  HWND cal = s.cal, self = s.hwnd;
  SYSTEMTIME picked{};
  // Read now, as the calendar is gone further down.
  bool havePick = pick && SendMessageA(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&picked));
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED to the picker,
  // and OnCaptureChanged would otherwise start closing the same calendar again.
  s.cal = nullptr;
  if (GetCapture() == self) ReleaseCapture();
  DestroyWindow(cal);
  InvalidateRect(self, nullptr, FALSE);
  SYSTEMTIME before = s.st;
  bool wasChecked = s.checked;
  if (havePick) {
    SYSTEMTIME st = s.st;
    st.wYear = picked.wYear;
    st.wMonth = picked.wMonth;
    st.wDay = picked.wDay;
    s.st = Clamp(s, st);
    s.checked = true;
  }
  // The new value is already stored when DTN_CLOSEUP goes out, and DTN_DATETIMECHANGE follows it.
  // The second is sent only if the date changed or the box was clear before.
  NotifyCode(s, DTN_CLOSEUP);
  if (!Alive(self, s)) return;
  if (havePick && (Key(before) != Key(s.st) || !wasChecked)) NotifyChange(s);
}

// Creates the calendar hidden, sets it up from the picker's state, lets the parent adjust it, and
// only then shows it and takes focus and capture. An up-down picker has no drop-down, and an open
// calendar isn't opened twice.
void DropCalendar(DateTimeState& s) {
  if (s.cal || (Style(s.hwnd) & DTS_UPDOWN) || !IsWindowEnabled(s.hwnd)) return;
  FinishTyping(s);
  HWND cal = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MONTHCAL_CLASSA, "", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                             s.hwnd, nullptr, nullptr, nullptr);
  if (!cal) {
    zwin::diag::kControl.Error("DateTimePick: the month calendar could not be created");
    return;
  }
  SetPropA(cal, kDropOwnerProp, reinterpret_cast<HANDLE>(s.hwnd));
  for (int i = 0; i <= MCSC_TRAILINGTEXT; ++i) SendMessageA(cal, MCM_SETCOLOR, WPARAM(i), LPARAM(s.mcColors[i]));
  if (s.mcFont) SendMessageA(cal, WM_SETFONT, reinterpret_cast<WPARAM>(s.mcFont), FALSE);
  if (s.rangeFlags) {
    SYSTEMTIME r[2] = {DateOnly(s.rangeMin), DateOnly(s.rangeMax)};
    SendMessageA(cal, MCM_SETRANGE, s.rangeFlags, reinterpret_cast<LPARAM>(r));
  }
  SYSTEMTIME sel = DateOnly(s.st);
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&sel));
  RECT need{};
  SendMessageA(cal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need));
  int w = need.right + 2, h = need.bottom + 2;
  RECT wr;
  GetWindowRect(s.hwnd, &wr);
  int x = (Style(s.hwnd) & DTS_RIGHTALIGN) ? wr.right - w : wr.left;
  int y = wr.bottom;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoA(MonitorFromWindow(s.hwnd, MONITOR_DEFAULTTONEAREST), &mi)) {
    // Goes above the picker only if it doesn't fit below and does fit above. With a monitor from 0
    // to 1080, a picker from 976 to 1000 and h = 160, the bottom would be 1160, so y becomes 816.
    // If neither side has room it stays below.
    if (y + h > mi.rcMonitor.bottom && wr.top - h >= mi.rcMonitor.top) y = wr.top - h;
    // The left edge is applied last, so a calendar wider than the monitor still shows its left
    // side.
    x = std::max<int>(mi.rcMonitor.left, std::min<int>(x, mi.rcMonitor.right - w));
  }
  // Set before the notification because DTM_GETMONTHCAL answers from it.
  s.cal = cal;
  HWND self = s.hwnd;
  NotifyCode(s, DTN_DROPDOWN);  // the parent may ask DTM_GETMONTHCAL and set it up
  // While handling DTN_DROPDOWN the parent may have destroyed the picker, closed the calendar or
  // even opened another one. Going on in such a case would show a dead window or keep the capture
  // with nothing dropped.
  if (!Alive(self, s) || s.cal != cal || !IsWindow(cal)) return;
  SetWindowPos(cal, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (GetFocus() != self) SetFocus(self);
  SetCapture(self);
  InvalidateRect(self, nullptr, FALSE);
}

// Mouse while dropped: on the calendar it goes there; a press anywhere else closes it.
bool DroppedMouse(DateTimeState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!s.cal) return false;
  POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
  ClientToScreen(s.hwnd, &pt);
  RECT cr;
  GetWindowRect(s.cal, &cr);
  if (PtInRect(&cr, pt)) {
    ScreenToClient(s.cal, &pt);
    // Nothing of s is used after this: the click may select a date, and OnNotify closes the
    // calendar when MCN_SELECT arrives.
    SendMessageA(s.cal, msg, wParam, MAKELPARAM(pt.x, pt.y));
    return true;
  }
  if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) CloseCalendar(s, false);
  return true;
}

// --- typing a date for the parent to read (DTS_APPCANPARSE) ------------------------------

// Ends typing: the text goes to the parent unless cancelled. `later` when called from inside
// the edit's own handling (its kill-focus): then it is hidden now and destroyed afterwards.
void ParseUserString(DateTimeState& s, const char* text);

void EndUserString(DateTimeState& s, bool accept, bool later) {
  if (!s.edit) return;
  HWND edit = s.edit, self = s.hwnd;
  // Cleared first, because hiding the edit or moving the focus makes it lose the focus, and its
  // EN_KILLFOCUS would otherwise bring OnCommand back here for the same text.
  s.edit = nullptr;
  char text[256] = {};
  GetWindowTextA(edit, text, sizeof text);
  if (later) {
    ShowWindow(edit, SW_HIDE);
    // The edit is still inside its own kill-focus handling here, so it can't be destroyed yet. The
    // posted message arrives once that has returned, and OnDestroyEditMsg does it then.
    PostMessageA(self, kDestroyEditMsg, 0, reinterpret_cast<LPARAM>(edit));
  } else {
    if (GetFocus() == edit) SetFocus(self);
    DestroyWindow(edit);
  }
  InvalidateRect(self, nullptr, FALSE);
  if (!Alive(self, s)) return;
  // During the kill-focus the new focus window is taken from what EditProc noted down rather than
  // from GetFocus.
  HWND focusNow = later ? s.editFocusTo : GetFocus();
  if (accept) ParseUserString(s, text);
  // The picker sent no NM_KILLFOCUS when the focus went to its own edit field, as it still counted
  // as focused. If the focus has now gone elsewhere, the missing notification is sent here, once.
  if (Alive(self, s) && focusNow != self && s.focused) {
    s.focused = false;  // the focus went on from the edit field
    NotifyCode(s, NM_KILLFOCUS);
  }
}

// The parent reads the text into a time (or GDT_NONE); anything else leaves the value.
void ParseUserString(DateTimeState& s, const char* text) {
  HWND self = s.hwnd;
  NMDATETIMESTRINGA nm{};
  nm.st = s.st;
  nm.dwFlags = GDT_VALID;
  if (s.unicode) {
    std::wstring wide = Wide(text);
    NMDATETIMESTRINGW w{};
    w.nmhdr = Header(s, DTN_USERSTRINGW);
    w.pszUserString = wide.c_str();
    w.st = nm.st;
    w.dwFlags = nm.dwFlags;
    SendNotify(s, &w.nmhdr);
    nm.st = w.st;
    nm.dwFlags = w.dwFlags;
  } else {
    nm.nmhdr = Header(s, DTN_USERSTRINGA);
    nm.pszUserString = text;
    SendNotify(s, &nm.nmhdr);
  }
  if (!Alive(self, s)) return;
  // "No date" is accepted only where there is a box to show it, and is told to the parent only if
  // the box was ticked.
  if (nm.dwFlags == DWORD(GDT_NONE) && (Style(self) & DTS_SHOWNONE)) {
    if (s.checked) {
      s.checked = false;
      NotifyChange(s);
    }
  } else if (nm.dwFlags == GDT_VALID && ValidDate(nm.st) && ValidTime(nm.st)) {
    Commit(s, nm.st);
  }
}

// Sits in front of the edit control's own procedure while a date is typed. Once the picker has let
// go of the edit (s->edit differs) the special cases stop and messages just pass through.
LRESULT CALLBACK EditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto owner = static_cast<HWND>(GetPropA(edit, kEditOwnerProp));
  auto old = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropA(edit, kEditProcProp)));
  DateTimeState* s = owner && IsWindow(owner) ? StateOf(owner) : nullptr;
  if (s && s->edit == edit) {
    if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
      // This destroys the edit and may end in the picker's destruction too, so neither may be
      // touched afterwards.
      EndUserString(*s, wParam == VK_RETURN, false);  // nothing of the edit runs after this
      return 0;
    }
    if (msg == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;
    // Noted before the edit's own procedure runs, since that one sends EN_KILLFOCUS, and
    // EndUserString reads this value during it.
    if (msg == WM_KILLFOCUS) s->editFocusTo = reinterpret_cast<HWND>(wParam);
    // Claims Enter and Esc, which a dialog would otherwise take for its default and cancel
    // buttons.
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS | (old ? CallWindowProcA(old, edit, msg, wParam, lParam) : 0);
  }
  // Both values were read at the top, so the edit's own procedure still gets this last message
  // after the properties are gone.
  if (msg == WM_NCDESTROY) {
    RemovePropA(edit, kEditOwnerProp);
    RemovePropA(edit, kEditProcProp);
  }
  return old ? CallWindowProcA(old, edit, msg, wParam, lParam) : DefWindowProcA(edit, msg, wParam, lParam);
}

// Lays an edit field over the space between the check box and the button, filled with the text as
// shown and fully selected. The calendar is closed and a waiting year settled first, so the text
// matches the value.
void BeginUserString(DateTimeState& s) {
  if (s.edit || !(Style(s.hwnd) & DTS_APPCANPARSE)) return;
  CloseCalendar(s, false);
  FinishTyping(s);
  RECT rc;
  GetClientRect(s.hwnd, &rc);
  RECT check = CheckRect(s.hwnd), button = ButtonRect(s.hwnd);
  int left = check.right > 0 ? check.right + 2 : 1;
  int right = (Style(s.hwnd) & DTS_UPDOWN) ? rc.right - ButtonWidth() : button.left;
  HWND edit = CreateWindowExA(0, "Edit", FullText(s).c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, left, 1,
                              std::max(1, right - left - 1), std::max<int>(1, rc.bottom - 2), s.hwnd,
                              reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
  if (!edit) return;
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(s)), FALSE);
  SetPropA(edit, kEditOwnerProp, reinterpret_cast<HANDLE>(s.hwnd));
  LONG_PTR prev = SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc));
  SetPropA(edit, kEditProcProp, reinterpret_cast<HANDLE>(prev));
  // Must come before SetFocus: OnKillFocus compares the window gaining the focus with s.edit, and
  // would otherwise report that the picker had lost it.
  s.edit = edit;
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

// --- keys -------------------------------------------------------------------------------

void KeyDown(DateTimeState& s, UINT vk, bool alt) {
  if (s.cal) {
    if (vk == VK_ESCAPE) return CloseCalendar(s, false);
    if (vk == VK_RETURN || vk == VK_F4 || (alt && (vk == VK_UP || vk == VK_DOWN))) return CloseCalendar(s, true);
    SendMessageA(s.cal, WM_KEYDOWN, vk, 0);
    return;
  }
  if (vk == VK_F4 || (alt && vk == VK_DOWN)) return DropCalendar(s);
  if (vk == VK_F2) return BeginUserString(s);
  if (!s.checked) return;
  // The parent gets every other key for its own field. Left, Right and Tab are held back so the
  // user can always leave it.
  if (s.current >= 0 && s.fields[size_t(s.current)].part == Part::Callback &&
      vk != VK_LEFT && vk != VK_RIGHT && vk != VK_TAB) {
    CallbackKey(s, vk);
    return;
  }
  switch (vk) {
    case VK_LEFT: MoveField(s, -1); return;
    case VK_RIGHT: MoveField(s, +1); return;
    case VK_UP:
    case VK_DOWN:
    case VK_ADD:
    case VK_SUBTRACT:
      FinishTyping(s);
      StepField(s, (vk == VK_UP || vk == VK_ADD) ? 1 : -1);
      return;
    default:
      if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) TypeDigit(s, int(vk - VK_NUMPAD0));
      return;
  }
}

void Char(DateTimeState& s, char c) {
  if (s.cal || s.edit) return;
  // With a check box the space toggles it and never reaches the separator rule at the end of this
  // function.
  if (c == ' ' && (Style(s.hwnd) & DTS_SHOWNONE)) {
    s.checked = !s.checked;
    InvalidateRect(s.hwnd, nullptr, FALSE);
    NotifyChange(s);
    return;
  }
  if (!s.checked || s.current < 0) return;
  if (c >= '0' && c <= '9') return TypeDigit(s, c - '0');
  Part p = s.fields[size_t(s.current)].part;
  if (p == Part::AmPm) {
    // The first letter of 上午/下午's Latin forms: a / p.
    bool pm = s.st.wHour >= 12;
    // Flips only when the other half of the day is showing, so pressing "a" twice doesn't go back
    // to the afternoon.
    if ((c == 'a' || c == 'A') && pm) StepField(s, 1);
    if ((c == 'p' || c == 'P') && !pm) StepField(s, 1);
    return;
  }
  // A separator moves on to the next field, as typing "2024/5/1" reads naturally.
  if (c == '/' || c == ':' || c == '-' || c == '.' || c == ' ') MoveField(s, +1);
}

// Lays out afresh, since the recorded rectangles date from the last layout and the value may have
// changed since. Only x is compared, so a click above or below the text still hits the field;
// literals and empty space give -1.
int FieldAt(DateTimeState& s, POINT pt) {
  LayoutNow(s);
  for (size_t i = 0; i < s.fields.size(); ++i)
    if (s.fields[i].part != Part::Literal && pt.x >= s.fields[i].rc.left && pt.x < s.fields[i].rc.right)
      return int(i);
  return -1;
}

// --- the message handlers and the map the procedure looks them up in ---------------------

bool ParentWantsUnicode(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  return parent && SendMessageA(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd), NF_QUERY) == NFR_UNICODE;
}

LRESULT OnNotifyFormat(DateTimeState& s, const zwin::ctl::Message& m) {
  if (m.lParam == NF_REQUERY) s.unicode = ParentWantsUnicode(m.hwnd);
  return s.unicode ? NFR_UNICODE : NFR_ANSI;
}

// The format is parsed here so that the fields exist before the first paint. Returning -1 makes
// the window's creation fail.
LRESULT OnCreate(DateTimeState& s, const zwin::ctl::Message& m) {
  if (GetParent(m.hwnd)) s.unicode = ParentWantsUnicode(m.hwnd);
  Reformat(s);
  if (Style(m.hwnd) & DTS_UPDOWN) {
    RECT rc;
    GetClientRect(m.hwnd, &rc);
    s.updown = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE, rc.right - 1 - ButtonWidth(), 1,
                               ButtonWidth(), std::max<int>(0, rc.bottom - 2), m.hwnd,
                               reinterpret_cast<HMENU>(kUpDownId), nullptr, nullptr);
    if (!s.updown) {
      zwin::diag::kControl.Error("DateTimePick: its up-down control could not be created");
      return -1;
    }
    // Up is the positive direction; the position itself is never moved (see UDN_DELTAPOS).
    SendMessageA(s.updown, UDM_SETRANGE32, 0, 100);
    // The middle of the range leaves room both ways; at either end one arrow would have nowhere to
    // go.
    SendMessageA(s.updown, UDM_SETPOS32, 0, 50);
  }
  return 0;
}

// Clears cal before the release and the destruction, as CloseCalendar does, but sends the parent
// no notifications.
LRESULT OnDestroy(DateTimeState& s, const zwin::ctl::Message& m) {
  if (s.cal) {
    HWND cal = s.cal;
    s.cal = nullptr;
    if (GetCapture() == m.hwnd) ReleaseCapture();
    DestroyWindow(cal);
  }
  return 0;
}

LRESULT OnSize(DateTimeState& s, const zwin::ctl::Message& m) {
  if (s.updown) {
    RECT rc;
    GetClientRect(m.hwnd, &rc);
    SetWindowPos(s.updown, nullptr, rc.right - 1 - ButtonWidth(), 1, ButtonWidth(), std::max<int>(0, rc.bottom - 2),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

// An unchecked picker answers GDT_NONE and leaves the caller's structure untouched.
LRESULT OnGetSystemTime(DateTimeState& s, const zwin::ctl::Message& m) {
  auto* st = reinterpret_cast<SYSTEMTIME*>(m.lParam);
  if (!st) return GDT_ERROR;
  if ((Style(m.hwnd) & DTS_SHOWNONE) && !s.checked) return GDT_NONE;
  *st = s.st;
  st->wDayOfWeek = WORD(DayOfWeek(st->wYear, st->wMonth, st->wDay));
  return GDT_VALID;
}

// Sets the value for the program, so no change notification is sent. An invalid time is refused,
// while a valid one outside the range is moved to the nearer bound and still answers TRUE.
LRESULT OnSetSystemTime(DateTimeState& s, const zwin::ctl::Message& m) {
  if (m.wParam == WPARAM(GDT_NONE)) {
    if (!(Style(m.hwnd) & DTS_SHOWNONE)) return FALSE;
    s.checked = false;
    InvalidateRect(m.hwnd, nullptr, FALSE);
    return TRUE;
  }
  auto* st = reinterpret_cast<const SYSTEMTIME*>(m.lParam);
  if (m.wParam != GDT_VALID || !st || !ValidDate(*st) || !ValidTime(*st)) return FALSE;
  // Digits typed so far are dropped, else a later FinishTyping would put the old typed year over
  // the value set here.
  s.typed.clear();
  s.st = Clamp(s, *st);
  s.checked = true;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return TRUE;
}

// Both entries are zeroed first, so a bound that isn't set reads as an all-zero time; the returned
// flags tell which ones count.
LRESULT OnGetRange(DateTimeState& s, const zwin::ctl::Message& m) {
  if (auto* r = reinterpret_cast<SYSTEMTIME*>(m.lParam)) {
    std::memset(r, 0, 2 * sizeof(SYSTEMTIME));
    if (s.rangeFlags & GDTR_MIN) r[0] = s.rangeMin;
    if (s.rangeFlags & GDTR_MAX) r[1] = s.rangeMax;
  }
  return s.rangeFlags;
}

// Everything is checked before anything is stored, so a refused call leaves the old range whole.
// Flags of 0 remove the range and need no array. A minimum later than the maximum is refused, as
// Clamp could not satisfy both.
LRESULT OnSetRange(DateTimeState& s, const zwin::ctl::Message& m) {
  auto* r = reinterpret_cast<const SYSTEMTIME*>(m.lParam);
  DWORD flags = DWORD(m.wParam) & (GDTR_MIN | GDTR_MAX);
  if (flags && !r) return FALSE;
  auto ok = [](const SYSTEMTIME& t) { return ValidDate(t) && ValidTime(t); };
  if ((flags & GDTR_MIN) && !ok(r[0])) return FALSE;
  if ((flags & GDTR_MAX) && !ok(r[1])) return FALSE;
  if (flags == (GDTR_MIN | GDTR_MAX) && Key(r[0]) > Key(r[1])) return FALSE;
  s.rangeFlags = flags;
  if (flags & GDTR_MIN) s.rangeMin = r[0];
  if (flags & GDTR_MAX) s.rangeMax = r[1];
  s.st = Clamp(s, s.st);  // the value moves inside the new range
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return TRUE;
}

// A null format goes back to the one the style implies, which Reformat works out again.
LRESULT OnSetFormatA(DateTimeState& s, const zwin::ctl::Message& m) {
  auto* f = reinterpret_cast<const char*>(m.lParam);
  s.customFormat = f != nullptr;
  if (f) s.format = f;
  Reformat(s);
  return TRUE;
}

LRESULT OnSetFormatW(DateTimeState& s, const zwin::ctl::Message& m) {
  auto* f = reinterpret_cast<const WCHAR*>(m.lParam);
  s.customFormat = f != nullptr;
  if (f) {
    // Formats are ASCII letters and literals; other characters go through the code page.
    std::string out;
    for (; *f; ++f) {
      char buf[8];
      int n = WideCharToMultiByte(CP_ACP, 0, f, 1, buf, sizeof buf, nullptr, nullptr);
      out.append(buf, size_t(std::max(0, n)));
    }
    s.format = out;
  }
  Reformat(s);
  return TRUE;
}

// Kept for later drop-downs and passed on at once to an open one. The index is unsigned, so the
// single comparison keeps it inside the array. Answers the previous colour.
LRESULT OnSetMcColor(DateTimeState& s, const zwin::ctl::Message& m) {
  if (m.wParam > MCSC_TRAILINGTEXT) return LRESULT(CLR_INVALID);
  COLORREF old = s.mcColors[m.wParam];
  s.mcColors[m.wParam] = COLORREF(m.lParam);
  if (s.cal) SendMessageA(s.cal, MCM_SETCOLOR, m.wParam, m.lParam);
  return old;
}

LRESULT OnGetMcColor(DateTimeState& s, const zwin::ctl::Message& m) {
  return m.wParam > MCSC_TRAILINGTEXT ? LRESULT(CLR_INVALID) : LRESULT(s.mcColors[m.wParam]);
}

// Null while nothing is dropped, so the parent can use it from DTN_DROPDOWN on.
LRESULT OnGetMonthCal(DateTimeState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.cal);
}

LRESULT OnSetMcFont(DateTimeState& s, const zwin::ctl::Message& m) {
  s.mcFont = reinterpret_cast<HFONT>(m.wParam);
  if (s.cal) SendMessageA(s.cal, WM_SETFONT, m.wParam, m.lParam);
  return 0;
}

LRESULT OnGetMcFont(DateTimeState& s, const zwin::ctl::Message&) {
  return reinterpret_cast<LRESULT>(s.mcFont);
}

LRESULT OnCloseMonthCal(DateTimeState& s, const zwin::ctl::Message&) {
  CloseCalendar(s, false);
  return 0;
}

// Hears the picker's own children: the arrows of the up-down and a date chosen in the calendar.
// The latter closes the calendar with the pick.
LRESULT OnNotify(DateTimeState& s, const zwin::ctl::Message& m) {
  auto* nm = reinterpret_cast<NMHDR*>(m.lParam);
  if (!nm) return 0;
  if (nm->hwndFrom == s.updown && nm->code == UDN_DELTAPOS) {
    // The arrows step the selected field; the up-down's own position never moves.
    int delta = reinterpret_cast<NMUPDOWN*>(m.lParam)->iDelta;
    if (s.checked && delta) {
      FinishTyping(s);
      if (s.current >= 0 && s.fields[size_t(s.current)].part == Part::Callback)
        CallbackKey(s, delta > 0 ? VK_UP : VK_DOWN);
      else
        StepField(s, delta > 0 ? 1 : -1);
    }
    // A nonzero answer refuses the move, so the up-down stays at 50 and can report steps in both
    // directions without end.
    return 1;
  }
  if (s.cal && nm->hwndFrom == s.cal && nm->code == MCN_SELECT) {
    CloseCalendar(s, true);
    return 0;
  }
  return 0;
}

LRESULT OnDestroyEditMsg(DateTimeState& s, const zwin::ctl::Message& m) {
  auto edit = reinterpret_cast<HWND>(m.lParam);
  // By now the handle may be dead or belong to another window, or a new edit field may be open, so
  // it is destroyed only if it is still a child of this picker and not the one in use.
  if (edit != s.edit && IsWindow(edit) && GetParent(edit) == m.hwnd) DestroyWindow(edit);
  return 0;
}

LRESULT OnVScroll(DateTimeState&, const zwin::ctl::Message&) {
  return 0;  // the up-down reports its position; the steps came as UDN_DELTAPOS
}

LRESULT OnCommand(DateTimeState& s, const zwin::ctl::Message& m) {
  if (s.edit && reinterpret_cast<HWND>(m.lParam) == s.edit && HIWORD(m.wParam) == EN_KILLFOCUS) {
    // Enter or leaving the field hands the text to the parent; Esc was taken as leaving too.
    EndUserString(s, true, true);
  }
  return 0;
}

// Tries in turn the open calendar, the check box, the button and the fields. A click that hits
// none of them starts the edit field when the style allows typing.
LRESULT OnLButtonDown(DateTimeState& s, const zwin::ctl::Message& m) {
  if (DroppedMouse(s, m.msg, m.wParam, m.lParam)) return 0;
  if (!IsWindowEnabled(m.hwnd)) return 0;
  POINT pt{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
  if (GetFocus() != m.hwnd) SetFocus(m.hwnd);
  // Taking the focus sends notifications, and the parent may have destroyed the picker in one of
  // them.
  if (!Alive(m.hwnd, s)) return 0;
  RECT check = CheckRect(m.hwnd), button = ButtonRect(m.hwnd);
  if ((Style(m.hwnd) & DTS_SHOWNONE) && pt.x < check.right + 2) {
    s.checked = !s.checked;
    InvalidateRect(m.hwnd, nullptr, FALSE);
    NotifyChange(s);
    return 0;
  }
  if (PtInRect(&button, pt)) {
    DropCalendar(s);
    return 0;
  }
  int f = FieldAt(s, pt);
  if (f >= 0) {
    Select(s, f);
  } else if (Style(m.hwnd) & DTS_APPCANPARSE) {
    BeginUserString(s);
  }
  return 0;
}

LRESULT OnDroppedMouse(DateTimeState& s, const zwin::ctl::Message& m) {
  DroppedMouse(s, m.msg, m.wParam, m.lParam);
  return 0;
}

// The calendar depends on the picker's capture to see clicks outside it, so when another window
// takes the capture the calendar closes without a pick.
LRESULT OnCaptureChanged(DateTimeState& s, const zwin::ctl::Message& m) {
  if (s.cal && reinterpret_cast<HWND>(m.lParam) != m.hwnd) CloseCalendar(s, false);
  return 0;
}

LRESULT OnKeyDown(DateTimeState& s, const zwin::ctl::Message& m) {
  KeyDown(s, UINT(m.wParam), m.msg == WM_SYSKEYDOWN);
  return 0;
}

LRESULT OnChar(DateTimeState& s, const zwin::ctl::Message& m) {
  Char(s, char(m.wParam));
  return 0;
}

// While the calendar is dropped all keys are wanted, so that Enter and Esc reach KeyDown instead
// of working a dialog's buttons.
LRESULT OnGetDlgCode(DateTimeState& s, const zwin::ctl::Message&) {
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.cal ? DLGC_WANTALLKEYS : 0);
}

// NM_SETFOCUS goes out only when focused turns true. Coming back from the edit field it is still
// true, so the parent sees one pair of focus notifications for the whole visit.
LRESULT OnSetFocus(DateTimeState& s, const zwin::ctl::Message& m) {
  if (s.edit) return 0;  // focus coming back from our own edit field
  if (!s.focused) {
    s.focused = true;
    InvalidateRect(m.hwnd, nullptr, FALSE);
    NotifyCode(s, NM_SETFOCUS);
  }
  return 0;
}

// Moving into the picker's own edit field isn't a loss of focus. Otherwise a waiting year is
// committed and the calendar closed before NM_KILLFOCUS, so the parent hears of the final value
// first. Each of these steps can notify the parent, hence the checks between them.
LRESULT OnKillFocus(DateTimeState& s, const zwin::ctl::Message& m) {
  HWND to = reinterpret_cast<HWND>(m.wParam);
  if (to && to == s.edit) return 0;
  FinishTyping(s);
  if (!Alive(m.hwnd, s)) return 0;
  CloseCalendar(s, false);
  if (!Alive(m.hwnd, s)) return 0;
  s.focused = false;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  NotifyCode(s, NM_KILLFOCUS);
  return 0;
}

LRESULT OnSetFont(DateTimeState& s, const zwin::ctl::Message& m) {
  s.font = reinterpret_cast<HFONT>(m.wParam);
  if (LOWORD(m.lParam)) InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnGetTextLength(DateTimeState& s, const zwin::ctl::Message&) {
  return LRESULT(FullText(s).size());
}

// Copies at most wParam - 1 bytes and a terminator, and answers the number of bytes without it.
LRESULT OnGetText(DateTimeState& s, const zwin::ctl::Message& m) {
  // The text is the value as shown.
  auto* buf = reinterpret_cast<char*>(m.lParam);
  if (!buf || !m.wParam) return 0;
  std::string t = FullText(s);
  size_t n = std::min(t.size(), size_t(m.wParam) - 1);
  if (n < t.size() && n > 0) {
    size_t i = 0;  // never cut a double-byte character in half
    while (i < n) i += (static_cast<unsigned char>(t[i]) >= 0x81 && i + 1 < t.size()) ? 2 : 1;
    // The walk goes by whole characters, so passing n means the cut falls inside one. For a text
    // of two double-byte characters and room for 4 bytes, n is 3, i goes 2, 4, and n drops to 2.
    if (i > n) n -= 1;
  }
  std::memcpy(buf, t.data(), n);
  buf[n] = 0;
  return LRESULT(n);
}

LRESULT OnSetText(DateTimeState&, const zwin::ctl::Message&) {
  return FALSE;  // the value is set with DTM_SETSYSTEMTIME
}

// A disabled picker can't keep its calendar open, and the up-down is a window of its own that has
// to be switched along with it.
LRESULT OnEnable(DateTimeState& s, const zwin::ctl::Message& m) {
  if (!m.wParam) CloseCalendar(s, false);
  if (s.updown) EnableWindow(s.updown, BOOL(m.wParam));
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

// A custom format doesn't depend on the style, so only a default one is built again.
LRESULT OnStyleChanged(DateTimeState& s, const zwin::ctl::Message& m) {
  if (m.wParam == WPARAM(GWL_STYLE) && !s.customFormat) Reformat(s);
  return 0;
}

// Ties each message to its handler. Some rows share one: OnKeyDown tells WM_SYSKEYDOWN, where Alt
// is held, from WM_KEYDOWN by m.msg, and OnDroppedMouse matters only while the calendar is open.
const zwin::ctl::MessageRow<DateTimeState> kDateTimeMap[] = {
    {WM_NOTIFYFORMAT, OnNotifyFormat},
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_SIZE, OnSize},
    {DTM_GETSYSTEMTIME, OnGetSystemTime},
    {DTM_SETSYSTEMTIME, OnSetSystemTime},
    {DTM_GETRANGE, OnGetRange},
    {DTM_SETRANGE, OnSetRange},
    {DTM_SETFORMATA, OnSetFormatA},
    {DTM_SETFORMATW, OnSetFormatW},
    {DTM_SETMCCOLOR, OnSetMcColor},
    {DTM_GETMCCOLOR, OnGetMcColor},
    {DTM_GETMONTHCAL, OnGetMonthCal},
    {DTM_SETMCFONT, OnSetMcFont},
    {DTM_GETMCFONT, OnGetMcFont},
    {DTM_CLOSEMONTHCAL, OnCloseMonthCal},
    {WM_NOTIFY, OnNotify},
    {kDestroyEditMsg, OnDestroyEditMsg},
    {WM_VSCROLL, OnVScroll},
    {WM_COMMAND, OnCommand},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_LBUTTONUP, OnDroppedMouse},
    {WM_MOUSEMOVE, OnDroppedMouse},
    {WM_RBUTTONDOWN, OnDroppedMouse},
    {WM_CAPTURECHANGED, OnCaptureChanged},
    {WM_KEYDOWN, OnKeyDown},
    {WM_SYSKEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_SETFONT, OnSetFont},
    {WM_GETFONT, zwin::ctl::FontOf<DateTimeState>},
    {WM_GETTEXTLENGTH, OnGetTextLength},
    {WM_GETTEXT, OnGetText},
    {WM_SETTEXT, OnSetText},
    {WM_ENABLE, OnEnable},
    {WM_STYLECHANGED, OnStyleChanged},
};

// Creates and frees the state itself, lets PaintMessages take the painting messages, and passes
// the rest to the map. The state starts with the local time in whole seconds and the system
// colours for the calendar.
LRESULT CALLBACK DateTimeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DateTimeState* s = StateOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new DateTimeState;
      st->hwnd = hwnd;
      GetLocalTime(&st->st);
      st->st.wMilliseconds = 0;
      // Each entry gets the window colour first, and those that need another are set after it.
      for (int i = 0; i <= MCSC_TRAILINGTEXT; ++i) st->mcColors[i] = GetSysColor(COLOR_WINDOW);
      st->mcColors[MCSC_TEXT] = GetSysColor(COLOR_WINDOWTEXT);
      st->mcColors[MCSC_TITLEBK] = GetSysColor(COLOR_ACTIVECAPTION);
      st->mcColors[MCSC_TITLETEXT] = GetSysColor(COLOR_CAPTIONTEXT);
      st->mcColors[MCSC_TRAILINGTEXT] = GetSysColor(COLOR_GRAYTEXT);
      SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(st));
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrA(hwnd, 0, 0);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  return zwin::ctl::DispatchMessageMap(kDateTimeMap, *s, {hwnd, msg, wParam, lParam});
}

}  // namespace

namespace zwin {

// The month calendar's class is registered as well, because DropCalendar creates a window of it.
void RegisterDateTimeClasses() {
  RegisterMonthCalClass();
  zwin::ctl::RegisterControlClass(DATETIMEPICK_CLASSA, DateTimeProc, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
