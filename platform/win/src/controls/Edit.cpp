// The "Edit" class: single- and multi-line text fields on CP950 text. Positions are byte
// offsets as on Windows; the caret, the selection and deletions stay on character bounds.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ControlShared.h"
#include "MessageMap.h"
#include "zwin/ControlLook.h"
#include "zwin/Dbcs.h"
#include "zwin/ImeRelay.h"
#include "zwin/SystemClasses.h"

namespace zwin {
namespace {

using ctl::StateOf;

// Counted in bytes, so it holds half as many double-byte characters. Only ReplaceSelection applies
// it; SetText takes its text whole.
constexpr size_t kDefaultLimit = 30000;

// One displayed line as a byte range of EditData::text. At a hard break the two break bytes belong
// to neither line: "ab\r\ncd" gives {0,2} and {4,2}. A wrapped line ends exactly where the next
// one starts.
struct Line {
  size_t start = 0;
  size_t len = 0;  // without the line break
};

// The kind of the last edit. Edits in an unbroken run of the same kind share one undo snapshot;
// kNone makes the next edit take a new one.
enum class Run { kNone, kTyping, kDeleting };

// State of one field, held through the window's extra bytes from WM_NCCREATE to WM_NCDESTROY. The
// line table must follow the text: whoever changes the text, font, password character or format
// rectangle calls Relayout before measuring or drawing. It holds at least one line, even for empty
// text, and lookups index it without a check.
struct EditData {
  std::string text;
  // The caret is the moving end of the selection and may lie before the anchor, so readers take
  // the min and max of the two. Equal values mean no selection.
  size_t anchor = 0, caret = 0;
  size_t limit = kDefaultLimit;
  bool modified = false;
  bool canUndo = false;
  // A whole copy of the text from before the last run of edits, valid only while canUndo is set.
  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  Run run = Run::kNone;
  // Zero shows the text itself.
  char pwChar = 0;
  int leftMargin = 0, rightMargin = 0;
  // The box the text is laid out and clipped in, in client coordinates.
  RECT fmt{};
  // Set while a program's own rectangle is in force, so that a font change leaves it alone. A
  // resize or new margins clear it.
  bool fmtFromUser = false;
  HFONT font = nullptr;
  int lineHeight = 16, aveChar = 7;
  std::vector<Line> lines;
  // Index into lines of the top line shown; stays 0 in a single-line field.
  int firstLine = 0;
  // Pixels the text is shifted to the left; stays 0 in a wrapping field.
  int xOffset = 0;
  // Width in pixels of the widest line as last laid out; horizontal scrolling takes its range from
  // it.
  int maxWidth = 0;
  // tracking is true while a mouse drag selects. inScrollUpdate stops recursion: setting a scroll
  // bar can resize the client area, and the WM_SIZE handler updates the bars again.
  bool focused = false, tracking = false, created = false, inScrollUpdate = false;
  // Lead byte of a double-byte character whose trail byte has not arrived yet; 0 when none waits.
  unsigned char pendingLead = 0;
  DWORD imeStatus = 0;
};

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
bool Multi(HWND h) { return (StyleOf(h) & ES_MULTILINE) != 0; }
// Only a multi-line field without either horizontal scrolling style wraps. Such a field never
// needs xOffset.
bool Wraps(HWND h) { return Multi(h) && !(StyleOf(h) & (ES_AUTOHSCROLL | WS_HSCROLL)); }
bool ReadOnly(HWND h) { return (StyleOf(h) & ES_READONLY) != 0; }
bool IsLead(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Character bounds. A byte below 0x40 is never a trail byte, so scanning may start after one.
size_t SafeStart(const std::string& t, size_t i) {
  while (i > 0 && static_cast<unsigned char>(t[i - 1]) >= 0x40) --i;
  // Here i is 0 or follows a byte below 0x40, which is neither lead nor trail, so a character
  // surely starts here. In a long stretch of double-byte text this goes back to its beginning.
  return i;
}
// CR LF counts as one step, which keeps the caret from stopping between the two bytes. At or past
// the end the result is the text's size.
size_t NextChar(const std::string& t, size_t i) {
  if (i >= t.size()) return t.size();
  if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') return i + 2;
  // A lead byte that is the last byte of the text has no partner and counts as one character.
  return i + (IsLead(t[i]) && i + 1 < t.size() ? 2 : 1);
}
// The start of the character holding byte i (i itself when it starts one).
size_t AlignChar(const std::string& t, size_t i) {
  if (i >= t.size()) return t.size();
  size_t p = SafeStart(t, i);
  // Whether a byte is lead or trail can be told only by walking forward from a known start. For A4
  // A4 A4 E5 and i = 3 the walk goes 0, 2, then the next bound 4 passes 3, so the answer is 2.
  while (p < i) {
    size_t n = p + (IsLead(t[p]) && p + 1 < t.size() ? 2 : 1);
    if (n > i) return p;
    p = n;
  }
  // The LF of a CR LF pair is not a bound of its own; the pair starts at its CR.
  if (i > 0 && t[i] == '\n' && t[i - 1] == '\r') return i - 1;
  return i;
}
size_t PrevChar(const std::string& t, size_t i) {
  if (i == 0) return 0;
  if (i >= 2 && t[i - 1] == '\n' && t[i - 2] == '\r') return i - 2;
  // The byte before i may be a trail byte, and trail bytes can have the values of lead bytes, so
  // the forward walk of AlignChar decides.
  return AlignChar(t, i - 1);
}
size_t CharCount(const char* p, size_t n) {
  size_t c = 0;
  for (size_t i = 0; i < n; ++c) i += (IsLead(p[i]) && i + 1 < n) ? 2 : 1;
  return c;
}

// A memory DC with the control's font, for measuring outside painting.
class MeasureDC {
 public:
  // If no DC can be made, get() is null and Width answers 0; the old object is then null too.
  explicit MeasureDC(const EditData& d) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = dc_ ? SelectObject(dc_, ctl::FontOrDefault(d.font)) : nullptr;
  }
  ~MeasureDC() {
    if (!dc_) return;
    // The font belongs to someone else, so it is taken out of the DC before the DC is deleted.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  // A copy would delete the same DC a second time.
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// What a run of bytes shows: the password character once per character, else the bytes.
std::string Shown(const EditData& d, const char* p, size_t n) {
  // A double-byte character shows as one password character, so shown lengths differ from byte
  // lengths. Measuring and drawing both go through here to agree on positions.
  if (d.pwChar) return std::string(CharCount(p, n), d.pwChar);
  return std::string(p, n);
}
// Callers measure from the line's start up to a position instead of adding up single characters,
// so that caret, hit test and painting get the same x for the same offset.
int Width(HDC dc, const EditData& d, const char* p, size_t n) {
  if (n == 0 || !dc) return 0;
  std::string s = Shown(d, p, n);
  SIZE sz{};
  GetTextExtentPoint32A(dc, s.data(), int(s.size()), &sz);
  return sz.cx;
}

// Whole lines only: a box 40 high with lines of 16 shows 2. Never less than 1, so paging still
// moves in a very low field.
int VisibleLines(const EditData& d) { return std::max(1, int(d.fmt.bottom - d.fmt.top) / std::max(1, d.lineHeight)); }

void DefaultFormatRect(HWND h, EditData& d) {
  RECT rc;
  GetClientRect(h, &rc);
  d.fmt = rc;
  d.fmt.left += d.leftMargin;
  d.fmt.right -= d.rightMargin;
  if (!Multi(h)) {
    // One line, centred in a taller field.
    int room = int(rc.bottom - rc.top) - d.lineHeight;
    // A field 24 high with a line of 16 has room 8, so the text box runs from 4 to 20. With a font
    // taller than the field it starts at the top edge and reaches below the bottom.
    d.fmt.top = rc.top + std::max(0, room / 2);
    d.fmt.bottom = d.fmt.top + d.lineHeight;
  }
  // Margins wider than the field would give a negative width; the box is made empty instead.
  if (d.fmt.right < d.fmt.left) d.fmt.right = d.fmt.left;
}

// Breaks the text into lines: at CR LF, and for a wrapping field at the last blank that fits.
void Relayout(HWND h, EditData& d) {
  d.lines.clear();
  MeasureDC m(d);
  const std::string& t = d.text;
  if (!Multi(h)) {
    // A single-line field keeps its whole text as one line, even if a program has set text holding
    // line breaks.
    d.lines.push_back({0, t.size()});
    d.maxWidth = Width(m.get(), d, t.data(), t.size());
    return;
  }
  bool wrap = Wraps(h);
  // At least one pixel, so that a field of no width can still be laid out.
  int boxW = std::max(1, int(d.fmt.right - d.fmt.left));
  d.maxWidth = 0;
  size_t pos = 0;
  // One pass for each hard line. The last pass also runs when nothing is left, so empty text gives
  // one empty line and "a\r\n" gives {0,1} and {3,0}, where the caret can stand after the break.
  for (;;) {
    size_t brk = t.find("\r\n", pos);
    size_t end = brk == std::string::npos ? t.size() : brk;
    size_t p = pos;
    while (wrap && p < end) {
      int fit = 0;
      SIZE sz{};
      GetTextExtentExPointA(m.get(), t.data() + p, int(end - p), boxW, &fit, nullptr, &sz);
      if (size_t(fit) >= end - p) break;
      // The count of fitting bytes can end inside a double-byte character, so the cut moves back
      // to its start.
      size_t cut = AlignChar(t, p + size_t(std::max(fit, 0)));
      // Not even one character fits: take one anyway, or the loop would never advance.
      if (cut <= p) cut = NextChar(t, p);
      size_t lineEnd = cut;
      if (IsBlank(t[cut])) {
        while (lineEnd < end && t[lineEnd] == ' ') ++lineEnd;  // blanks stay at the line's end
      } else {
        // The cut fell inside a word, so the line ends after the last space before it. In "one two
        // three" with 9 bytes fitting, the cut at 9 goes back to 8: the line is {0,8} and the next
        // starts at "three". A word longer than the line has no such space and is split at the
        // cut.
        size_t s = cut;
        while (s > p && t[s - 1] != ' ') --s;
        if (s > p) lineEnd = s;
      }
      if (lineEnd >= end) break;  // only blanks were left: they end this line
      d.lines.push_back({p, lineEnd - p});
      d.maxWidth = std::max(d.maxWidth, Width(m.get(), d, t.data() + p, lineEnd - p));
      p = lineEnd;
    }
    d.lines.push_back({p, end - p});
    d.maxWidth = std::max(d.maxWidth, Width(m.get(), d, t.data() + p, end - p));
    if (brk == std::string::npos) break;
    pos = brk + 2;
  }
  // The text may have lost lines since the last layout, so the top line is pulled back to one that
  // exists.
  d.firstLine = std::clamp(d.firstLine, 0, int(d.lines.size()) - 1);
}

int LineOf(const EditData& d, size_t pos) {
  int lo = 0;
  for (int i = 0; i < int(d.lines.size()); ++i)
    if (d.lines[size_t(i)].start <= pos) lo = i;
    else break;
  return lo;
}

// Left edge of a line in client coordinates, with the alignment and the scroll.
int LineLeft(HWND h, const EditData& d, HDC dc, int line) {
  const Line& l = d.lines[size_t(line)];
  int boxW = int(d.fmt.right - d.fmt.left);
  int w = Width(dc, d, d.text.data() + l.start, l.len);
  int shift = 0;
  DWORD style = StyleOf(h);
  // Alignment applies only to a line narrower than the box: 40 in a box of 100 is centred with a
  // shift of 30. A wider line starts at the left edge, which the horizontal scroll counts from.
  if (w < boxW) {
    if (style & ES_CENTER) shift = (boxW - w) / 2;
    else if (style & ES_RIGHT) shift = boxW - w;
  }
  return int(d.fmt.left) + shift - d.xOffset;
}

// Top left corner of the character at pos, in client coordinates. It lies outside the box,
// possibly at negative values, when pos is scrolled out of view.
POINT PosOf(HWND h, const EditData& d, HDC dc, size_t pos) {
  int line = LineOf(d, pos);
  const Line& l = d.lines[size_t(line)];
  // A position within the line break counts as the line's end, so the break bytes add no width.
  size_t in = std::min(pos, l.start + l.len) - l.start;
  POINT pt;
  pt.x = LineLeft(h, d, dc, line) + Width(dc, d, d.text.data() + l.start, in);
  pt.y = int(d.fmt.top) + (line - d.firstLine) * d.lineHeight;
  return pt;
}

// The character bound nearest to x on a line.
size_t CharAtX(HWND h, const EditData& d, HDC dc, int line, int x) {
  const Line& l = d.lines[size_t(line)];
  int left = LineLeft(h, d, dc, line);
  size_t p = l.start, end = l.start + l.len;
  int prevX = left;
  while (p < end) {
    size_t n = NextChar(d.text, p);
    if (n > end) n = end;
    int nx = left + Width(dc, d, d.text.data() + l.start, n - l.start);
    // The middle of a character decides. For one from x 10 to 20, 14 gives the bound before it and
    // 15 the bound after it.
    if (x < (prevX + nx) / 2) return p;
    prevX = nx;
    p = n;
  }
  return end;
}

size_t CharFromPoint(HWND h, const EditData& d, int x, int y) {
  MeasureDC m(d);
  int rel = y - int(d.fmt.top);
  // Plain division rounds toward zero, so points above the box are handled apart to round down.
  // With lines of 16, rel -1 to -16 gives the line above the first shown one and -17 the second
  // above, which lets a drag past the top scroll up.
  int line = d.firstLine + (rel < 0 ? -1 - (-rel - 1) / std::max(1, d.lineHeight) : rel / std::max(1, d.lineHeight));
  if (!Multi(h)) line = 0;
  line = std::clamp(line, 0, int(d.lines.size()) - 1);
  return CharAtX(h, d, m.get(), line, x);
}

void UpdateScrollBars(HWND h, EditData& d) {
  // The flag is up while SetScrollInfo runs, since that call can come back here through WM_SIZE.
  if (!Multi(h) || d.inScrollUpdate) return;
  DWORD style = StyleOf(h);
  d.inScrollUpdate = true;
  if (style & WS_VSCROLL) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    // Kept on screen, disabled, while everything fits.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // The range includes its last value, so 50 lines run from 0 to 49. With the page size set, the
    // thumb stops when the last page is in view.
    si.nMax = int(d.lines.size()) - 1;
    si.nPage = UINT(VisibleLines(d));
    si.nPos = d.firstLine;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
  if (style & WS_HSCROLL) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // Leaves one average character beyond the widest line, so there is room to see the caret at
    // its end.
    si.nMax = std::max(0, d.maxWidth + d.aveChar - 1);
    si.nPage = UINT(std::max(0, int(d.fmt.right - d.fmt.left)));
    si.nPos = d.xOffset;
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
  }
  d.inScrollUpdate = false;
}

void PlaceCaret(HWND h, EditData& d) {
  // The caret is shared by the thread's windows; moving it without the focus would move another
  // window's caret.
  if (!d.focused) return;
  MeasureDC m(d);
  POINT pt = PosOf(h, d, m.get(), d.caret);
  SetCaretPos(pt.x, pt.y);
}

// Scrolls so the caret shows; true when the view moved.
bool ScrollToCaret(HWND h, EditData& d) {
  bool moved = false;
  int line = LineOf(d, d.caret);
  if (Multi(h)) {
    int vis = VisibleLines(d);
    // Moves only as far as needed: the caret's line becomes the first shown line when it was above
    // the view and the last one when it was below.
    if (line < d.firstLine) d.firstLine = line, moved = true;
    else if (line >= d.firstLine + vis) d.firstLine = line - vis + 1, moved = true;
  }
  bool hscroll = Multi(h) ? !Wraps(h) : (StyleOf(h) & ES_AUTOHSCROLL) != 0;
  if (hscroll) {
    MeasureDC m(d);
    const Line& l = d.lines[size_t(line)];
    // Counted from the line's start, without alignment or scroll, to be comparable with xOffset.
    int x = Width(m.get(), d, d.text.data() + l.start, std::min(d.caret, l.start + l.len) - l.start);
    int boxW = std::max(1, int(d.fmt.right - d.fmt.left));
    int old = d.xOffset;
    // The view jumps by part of the box, so that it does not scroll at every key. With a box of 90
    // and offset 100, a caret at 200 gives offset 140 and shows at 60; going back to 120 gives
    // offset 90 and shows at 30. Text that fits again goes back to offset 0.
    if (d.maxWidth < boxW) d.xOffset = 0;
    else if (x < d.xOffset) d.xOffset = std::max(0, x - boxW / 3);
    else if (x >= d.xOffset + boxW) d.xOffset = x - boxW * 2 / 3;
    moved |= old != d.xOffset;
  }
  if (moved) {
    InvalidateRect(h, nullptr, FALSE);
    UpdateScrollBars(h, d);
  }
  // Done even when the view stands still, as the caret itself may have moved.
  PlaceCaret(h, d);
  return moved;
}

void SelectionChanged(HWND h, EditData& d) {
  InvalidateRect(h, nullptr, FALSE);
  ScrollToCaret(h, d);
}

// After a change: EN_UPDATE before it is drawn, EN_CHANGE once it is on screen.
void NotifyChange(HWND h) {
  InvalidateRect(h, nullptr, FALSE);
  ctl::NotifyParent(h, EN_UPDATE);
  // The parent may destroy the window while handling a notification, and the EditData goes with
  // it. Hence the test before each further step, and hence callers use nothing of EditData after
  // this function.
  if (IsWindow(h)) UpdateWindow(h);
  if (IsWindow(h)) ctl::NotifyParent(h, EN_CHANGE);
}

void ApplyCase(HWND h, std::string& s) {
  DWORD style = StyleOf(h);
  if (!(style & (ES_UPPERCASE | ES_LOWERCASE))) return;
  for (size_t i = 0; i < s.size(); ++i) {
    // Trail bytes can have the values of ASCII letters. Changing 0x61 to 0x41 there would make a
    // different character, so both bytes are passed over.
    if (IsLead(s[i]) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    char& c = s[i];
    if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    else if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
}

// The longest prefix of s, on a character bound, at most n bytes.
size_t FitBytes(const std::string& s, size_t n) {
  // Otherwise the cut moves back to a bound: three double-byte characters cut at 5 bytes keep 4.
  if (n >= s.size()) return s.size();
  return AlignChar(s, n);
}

// Replaces the selection with `ins`. `user` input is also held to the field's width when it
// does not scroll. Returns false when nothing could be inserted.
bool ReplaceSelection(HWND h, EditData& d, std::string ins, bool user, bool undoable, Run run) {
  // A single-line field takes an insertion only up to its first line break.
  if (!Multi(h)) {
    size_t cr = ins.find_first_of("\r\n");
    if (cr != std::string::npos) ins.resize(cr);
  }
  ApplyCase(h, ins);
  size_t a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
  bool full = false;
  // The selected bytes count as free because they are replaced: limit 10, text 8 and selection 3
  // leave room for 5. The comparison comes first because the sizes are unsigned, and text already
  // over the limit would make the difference wrap to a huge number.
  size_t room = d.limit > d.text.size() - (b - a) ? d.limit - (d.text.size() - (b - a)) : 0;
  if (ins.size() > room) {
    ins.resize(FitBytes(ins, room));
    full = true;
  }
  if (user && !Multi(h) && !(StyleOf(h) & ES_AUTOHSCROLL) && !ins.empty()) {
    // The longest part of the insertion that keeps the line inside the field.
    MeasureDC m(d);
    int boxW = int(d.fmt.right - d.fmt.left);
    // Measures the whole line as it would become, not the insertion alone, since the text on both
    // sides takes up width too.
    auto fits = [&](size_t n) {
      std::string next = d.text.substr(0, a) + ins.substr(0, n) + d.text.substr(b);
      return Width(m.get(), d, next.data(), next.size()) <= boxW;
    };
    if (!fits(ins.size())) {
      // Halves the range until lo and hi are neighbours, so long pasted text needs few
      // measurements. The result can lie inside a double-byte character, hence FitBytes
      // afterwards.
      size_t lo = 0, hi = ins.size();  // fits(lo) is assumed, fits(hi) is false
      while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
      }
      ins.resize(FitBytes(ins, lo));
      full = true;
    }
  }
  // Nothing to insert and nothing to remove: no snapshot and no change notices, only word of the
  // limit if that was the cause. With a selection, an insertion cut down to nothing still goes on
  // and removes it.
  if (ins.empty() && a == b) {
    if (full) ctl::NotifyParent(h, EN_MAXTEXT);
    return false;
  }
  if (undoable) {
    // Only the first edit of a run takes a snapshot. Typing "abc" makes three calls, the last two
    // leave the copy from before "a" in place, and one undo removes all three letters.
    if (run == Run::kNone || d.run != run || !d.canUndo) {
      d.undoText = d.text;
      d.undoAnchor = d.anchor;
      d.undoCaret = d.caret;
      d.canUndo = true;
    }
  } else {
    // An older snapshot would no longer lead back from the text as it is now, so it is dropped.
    d.canUndo = false;
    d.undoText.clear();
  }
  d.run = run;
  d.text.replace(a, b - a, ins);
  d.anchor = d.caret = a + ins.size();
  d.modified = true;
  // The order matters: the scroll bars and the caret are computed from the new lines, and the
  // notices come last because the parent's handler may read, change or destroy the field.
  Relayout(h, d);
  UpdateScrollBars(h, d);
  ScrollToCaret(h, d);
  NotifyChange(h);
  if (full && IsWindow(h)) ctl::NotifyParent(h, EN_MAXTEXT);
  return true;
}

void Beep() { MessageBeep(MB_OK); }

// True only once the text is on the clipboard; OnCut deletes the selection on that answer alone.
bool CopySelection(HWND h, EditData& d) {
  if (d.pwChar) return false;  // a password is never handed out
  size_t a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
  if (a == b) return false;
  if (!OpenClipboard(h)) return false;
  EmptyClipboard();
  // One byte more than the selection, for the terminating zero CF_TEXT requires.
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, b - a + 1);
  bool ok = false;
  if (g) {
    char* p = static_cast<char*>(GlobalLock(g));
    if (p) {
      std::memcpy(p, d.text.data() + a, b - a);
      p[b - a] = 0;
      GlobalUnlock(g);
      // When this succeeds the system owns the block and it must not be freed here; on failure it
      // is still ours.
      ok = SetClipboardData(CF_TEXT, g) != nullptr;
    }
    if (!ok) GlobalFree(g);
  }
  CloseClipboard();
  return ok;
}

void Paste(HWND h, EditData& d) {
  if (ReadOnly(h)) return;
  if (!OpenClipboard(h)) return;
  std::string s;
  if (HANDLE g = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(g))) {
      // The block may hold no zero, so the search for one stops at the block's size.
      s.assign(p, strnlen(p, GlobalSize(g)));
      GlobalUnlock(g);
    }
  }
  // The clipboard is closed before the text goes in, because the change notices run the parent's
  // code, which may want the clipboard itself.
  CloseClipboard();
  ReplaceSelection(h, d, s, true, true, Run::kNone);
}

void Undo(HWND h, EditData& d) {
  if (!d.canUndo) return;
  // Swapping keeps the undone text as the new snapshot, so a second undo brings it back. canUndo
  // stays set for that.
  std::swap(d.text, d.undoText);
  size_t a = d.anchor, c = d.caret;
  // Kept within the restored text, whichever of the two it is.
  d.anchor = std::min(d.undoAnchor, d.text.size());
  d.caret = std::min(d.undoCaret, d.text.size());
  d.undoAnchor = a;
  d.undoCaret = c;
  // The next edit must take its own snapshot and not join the run just undone.
  d.run = Run::kNone;
  d.modified = true;
  Relayout(h, d);
  UpdateScrollBars(h, d);
  ScrollToCaret(h, d);
  NotifyChange(h);
}

void SetText(HWND h, EditData& d, const char* s) {
  d.text = s ? s : "";
  ApplyCase(h, d.text);
  // New text starts with no selection, no undo and an unscrolled view; the old offsets could lie
  // beyond its end.
  d.anchor = d.caret = 0;
  d.modified = false;
  d.canUndo = false;
  d.undoText.clear();
  d.run = Run::kNone;
  d.firstLine = 0;
  d.xOffset = 0;
  Relayout(h, d);
  UpdateScrollBars(h, d);
  PlaceCaret(h, d);
  // A multi-line field reports no change for text set by its program.
  if (!d.created) return;
  if (Multi(h)) InvalidateRect(h, nullptr, FALSE);
  else NotifyChange(h);
}

// Passes over blanks and then the word before them: in "one two", 7 goes to 4 and 4 goes to 0.
size_t WordLeft(const std::string& t, size_t i) {
  while (i > 0 && IsBlank(t[PrevChar(t, i)])) i = PrevChar(t, i);
  while (i > 0 && !IsBlank(t[PrevChar(t, i)])) i = PrevChar(t, i);
  return i;
}
// Passes over the rest of the word and then the blanks, to land on a word's start: in "one two", 0
// goes to 4.
size_t WordRight(const std::string& t, size_t i) {
  while (i < t.size() && !IsBlank(t[i])) i = NextChar(t, i);
  while (i < t.size() && IsBlank(t[i])) i = NextChar(t, i);
  return i;
}

void MoveCaret(HWND h, EditData& d, size_t pos, bool extend) {
  d.caret = std::min(pos, d.text.size());
  // With extend the anchor stays behind and the selection reaches from it to the caret.
  if (!extend) d.anchor = d.caret;
  // Moving the caret ends a run, so typing elsewhere can be undone on its own.
  d.run = Run::kNone;
  SelectionChanged(h, d);
}

size_t LineEnd(const EditData& d, int line) { return d.lines[size_t(line)].start + d.lines[size_t(line)].len; }

// Finds the bound nearest to the caret's present x on the target line. No column is remembered
// between moves. On the first or last line the clamp leaves the caret's line as it is.
size_t VerticalMove(HWND h, EditData& d, int delta) {
  MeasureDC m(d);
  int line = LineOf(d, d.caret);
  POINT pt = PosOf(h, d, m.get(), d.caret);
  int target = std::clamp(line + delta, 0, int(d.lines.size()) - 1);
  return CharAtX(h, d, m.get(), target, pt.x);
}

void KeyDown(HWND h, EditData& d, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  size_t a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
  const std::string& t = d.text;
  bool multi = Multi(h);
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
      // In a single-line field Up and Down fall through and act as Left and Right.
      if (vk == VK_UP && multi) return MoveCaret(h, d, VerticalMove(h, d, -1), shift);
      // A plain arrow key with a selection only drops it, leaving the caret at the end in the
      // arrow's direction.
      if (!shift && a != b && !ctrl) return MoveCaret(h, d, a, false);
      return MoveCaret(h, d, ctrl ? WordLeft(t, d.caret) : PrevChar(t, d.caret), shift);
    case VK_RIGHT:
    case VK_DOWN:
      if (vk == VK_DOWN && multi) return MoveCaret(h, d, VerticalMove(h, d, 1), shift);
      if (!shift && a != b && !ctrl) return MoveCaret(h, d, b, false);
      return MoveCaret(h, d, ctrl ? WordRight(t, d.caret) : NextChar(t, d.caret), shift);
    case VK_HOME:
      return MoveCaret(h, d, ctrl ? 0 : d.lines[size_t(LineOf(d, d.caret))].start, shift);
    case VK_END:
      return MoveCaret(h, d, ctrl ? t.size() : LineEnd(d, LineOf(d, d.caret)), shift);
    case VK_PRIOR:
    case VK_NEXT:
      if (!multi) return;
      return MoveCaret(h, d, VerticalMove(h, d, vk == VK_PRIOR ? -VisibleLines(d) : VisibleLines(d)), shift);
    case VK_DELETE:
      if (shift) {
        // Sent as a message, so it takes the same path as a cut asked for by the parent.
        SendMessageA(h, WM_CUT, 0, 0);
        return;
      }
      if (ReadOnly(h)) return Beep();
      if (a == b) {
        if (d.caret >= t.size()) return;
        // Without a selection the next character is selected first, so one routine does both kinds
        // of deletion; a CR LF goes as a whole.
        d.anchor = NextChar(t, d.caret);
      }
      // a and b are from before the anchor moved, so they still tell whether there was a
      // selection. Repeated deletions of single characters form one undo run; deleting a selection
      // stands alone.
      ReplaceSelection(h, d, "", true, true, a == b ? Run::kDeleting : Run::kNone);
      return;
    case VK_INSERT:
      if (shift) SendMessageA(h, WM_PASTE, 0, 0);
      else if (ctrl) SendMessageA(h, WM_COPY, 0, 0);
      return;
  }
}

void TypeText(HWND h, EditData& d, std::string s) {
  if (ReadOnly(h)) return Beep();
  // A number field takes one ASCII digit at a time; a double-byte character fails the size test.
  if ((StyleOf(h) & ES_NUMBER) && !(s.size() == 1 && s[0] >= '0' && s[0] <= '9')) return Beep();
  ReplaceSelection(h, d, std::move(s), true, true, Run::kTyping);
}

void Char(HWND h, EditData& d, WPARAM wp) {
  unsigned char c = static_cast<unsigned char>(wp & 0xFF);
  if (d.pendingLead) {
    char pair[2] = {char(d.pendingLead), char(c)};
    d.pendingLead = 0;
    // Both bytes go in together, so the limit and the undo see one whole character.
    if (c >= 0x40) return TypeText(h, d, std::string(pair, 2));
    // Not a trail byte: the lone lead byte is dropped and this one taken on its own.
  }
  if (IsLeadByte(c)) {
    d.pendingLead = c;  // the trail byte follows in the next WM_CHAR
    return;
  }
  bool multi = Multi(h);
  switch (c) {
    case 0x01:  // Ctrl+A
      d.anchor = 0;
      d.caret = d.text.size();
      SelectionChanged(h, d);
      return;
    // The keyboard delivers Ctrl+C, V, X and Z as these control characters.
    case 0x03: SendMessageA(h, WM_COPY, 0, 0); return;
    case 0x16: SendMessageA(h, WM_PASTE, 0, 0); return;
    case 0x18: SendMessageA(h, WM_CUT, 0, 0); return;
    case 0x1A: SendMessageA(h, WM_UNDO, 0, 0); return;
    case '\b': {
      if (ReadOnly(h)) return Beep();
      bool empty = d.anchor == d.caret;
      if (empty) {
        if (d.caret == 0) return;
        // Selects the character before the caret for ReplaceSelection to remove. empty was taken
        // beforehand, as the two ends differ from now on.
        d.anchor = PrevChar(d.text, d.caret);
      }
      ReplaceSelection(h, d, "", true, true, empty ? Run::kDeleting : Run::kNone);
      return;
    }
    case '\r':
    case '\n':
      if (!multi) return;
      if (ReadOnly(h)) return Beep();
      ReplaceSelection(h, d, "\r\n", true, true, Run::kNone);
      return;
    case '\t':
      if (multi) TypeText(h, d, "\t");
      return;
  }
  // Control characters left over are not text; 0x7F is what Ctrl+Backspace sends.
  if (c < 0x20 || c == 0x7F) return;
  TypeText(h, d, std::string(1, char(c)));
}

void SelectWordAt(HWND h, EditData& d, size_t pos) {
  const std::string& t = d.text;
  int line = LineOf(d, pos);
  size_t ls = d.lines[size_t(line)].start, le = LineEnd(d, line);
  // A click past the line's end takes the line's last character instead.
  if (pos >= le && pos > ls) pos = PrevChar(t, pos);
  // The selection grows both ways over characters of the same kind, within the line. In "one two"
  // a double click at 5 selects 4 to 7, and one on the space at 3 selects just that space.
  bool blank = pos < t.size() && IsBlank(t[pos]);
  size_t a = pos, b = pos;
  while (a > ls && IsBlank(t[PrevChar(t, a)]) == blank) a = PrevChar(t, a);
  while (b < le && IsBlank(t[b]) == blank) b = NextChar(t, b);
  d.anchor = a;
  d.caret = b;
  d.run = Run::kNone;
  SelectionChanged(h, d);
}

void ScrollLines(HWND h, EditData& d, int lines, int pixels) {
  int oldFirst = d.firstLine, oldX = d.xOffset;
  // The lower bound is the last line itself, so the view may scroll until that line stands at the
  // top.
  d.firstLine = std::clamp(d.firstLine + lines, 0, int(d.lines.size()) - 1);
  if (!Wraps(h)) d.xOffset = std::clamp(d.xOffset + pixels, 0, std::max(0, d.maxWidth));
  if (oldFirst == d.firstLine && oldX == d.xOffset) return;
  InvalidateRect(h, nullptr, FALSE);
  UpdateScrollBars(h, d);
  // The caret keeps its place in the text, so it has to move on screen with it and may leave the
  // view.
  PlaceCaret(h, d);
}

// Turns a scroll bar code into a relative move for ScrollLines. Codes that ask for no move, such
// as the one ending a scroll, give 0.
int ScrollDelta(EditData& d, int bar, WORD code, int page, int line, int track) {
  int cur = bar == SB_VERT ? d.firstLine : d.xOffset;
  switch (code) {
    case SB_LINEUP: return -line;
    case SB_LINEDOWN: return line;
    case SB_PAGEUP: return -page;
    case SB_PAGEDOWN: return page;
    case SB_TOP: return -cur;
    case SB_BOTTOM:
      return (bar == SB_VERT ? std::max(0, int(d.lines.size()) - VisibleLines(d))
                             : std::max(0, d.maxWidth - int(d.fmt.right - d.fmt.left))) - cur;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return track - cur;
  }
  return 0;
}

void Paint(HWND h, HDC hdc, EditData& d) {
  RECT rc;
  GetClientRect(h, &rc);
  bool disabled = !IsWindowEnabled(h);
  HGDIOBJ oldFont = SelectObject(hdc, ctl::FontOrDefault(d.font));
  bool grey = disabled || ReadOnly(h);
  HBRUSH b = ctl::AskCtlColor(h, hdc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, COLOR_WINDOWTEXT,
                              grey ? COLOR_BTNFACE : COLOR_WINDOW);
  LookColors look = CurrentLook();
  // Read only after AskCtlColor, because the parent may set the text colour in this DC when asked
  // for the brush. A disabled field uses the look's own colour instead.
  COLORREF textColor = disabled ? look.disabledText : GetTextColor(hdc);
  if (!ctl::IsHollowBrush(b)) FillRect(hdc, &rc, b);
  // The clip, background mode and text colours set from here on are undone together by RestoreDC.
  int saved = SaveDC(hdc);
  IntersectClipRect(hdc, d.fmt.left, d.fmt.top, d.fmt.right, d.fmt.bottom);
  SetBkMode(hdc, TRANSPARENT);
  size_t sa = std::min(d.anchor, d.caret), sb = std::max(d.anchor, d.caret);
  // An unfocused field hides its selection unless it has ES_NOHIDESEL.
  bool showSel = sa != sb && (d.focused || (StyleOf(h) & ES_NOHIDESEL));
  int y = int(d.fmt.top);
  for (int i = d.firstLine; i < int(d.lines.size()) && y < d.fmt.bottom; ++i, y += d.lineHeight) {
    const Line& l = d.lines[size_t(i)];
    int left = LineLeft(h, d, hdc, i);
    // Bounds of three parts: before, inside and after the selection. A line from 10 to 18 with 12
    // to 30 selected gives 10, 12, 18, 18, so the last part is empty. Without a shown selection
    // the first part is the whole line.
    size_t cuts[4] = {l.start, l.start + l.len, l.start + l.len, l.start + l.len};
    if (showSel) {
      cuts[1] = std::clamp(sa, cuts[0], cuts[3]);
      cuts[2] = std::clamp(sb, cuts[1], cuts[3]);
    }
    for (int part = 0; part < 3; ++part) {
      size_t from = cuts[part], to = cuts[part + 1];
      if (from >= to) continue;
      int x0 = left + Width(hdc, d, d.text.data() + l.start, from - l.start);
      int x1 = left + Width(hdc, d, d.text.data() + l.start, to - l.start);
      std::string s = Shown(d, d.text.data() + from, to - from);
      if (part == 1) {
        FillSolid(hdc, x0, y, x1, y + d.lineHeight, look.selection);
        SetTextColor(hdc, look.selectionText);
      } else {
        SetTextColor(hdc, textColor);
      }
      TextOutA(hdc, x0, y, s.data(), int(s.size()));
    }
  }
  RestoreDC(hdc, saved);
  // The field's font was selected before SaveDC, so RestoreDC does not take it out.
  SelectObject(hdc, oldFont);
}

// The field's frame in the flat look: one line, in the focus colour while focused; a thicker
// frame (a client edge) is filled inside that line with the field's background.
void PaintFrame(HWND h, const EditData& d) {
  DWORD style = StyleOf(h), ex = DWORD(GetWindowLongA(h, GWL_EXSTYLE));
  if (!(style & WS_BORDER) && !(ex & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) return;
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  // The frame's thickness is how far the client area lies inside the window; without a frame there
  // is nothing to draw.
  int thick = int(origin.x - wr.left);
  if (thick <= 0) return;
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  RECT rc{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  bool disabled = !IsWindowEnabled(h);
  if (thick > 1) {
    COLORREF back = GetSysColor(disabled || ReadOnly(h) ? COLOR_BTNFACE : COLOR_WINDOW);
    int top = int(origin.y - wr.top);
    int l = 1, t = 1, r = int(rc.right) - 1, b = int(rc.bottom) - 1;
    FillSolid(dc, l, t, r, top, back);
    FillSolid(dc, l, t, thick, b, back);
    FillSolid(dc, thick + int(cr.right), t, r, b, back);
    FillSolid(dc, l, top + int(cr.bottom), r, b, back);
  }
  DrawFlatBorder(dc, rc, d.focused, disabled);
  ReleaseDC(h, dc);
}

void FontChanged(HWND h, EditData& d) {
  // The metrics come first: the margins depend on the average width, the box on the margins and
  // the line height, and the line breaks on the box.
  MeasureDC m(d);
  TEXTMETRICA tm{};
  if (m.get() && GetTextMetricsA(m.get(), &tm)) {
    d.lineHeight = std::max(1, int(tm.tmHeight));
    d.aveChar = std::max(1, int(tm.tmAveCharWidth));
  }
  // A third of the average width, so 7 gives 2. This replaces margins set earlier with
  // EM_SETMARGINS.
  d.leftMargin = d.rightMargin = std::max(1, d.aveChar / 3);
  if (!d.fmtFromUser) DefaultFormatRect(h, d);
  Relayout(h, d);
  UpdateScrollBars(h, d);
  if (d.focused) {
    // A caret's height is fixed when it is made, so a new font needs a new one. It starts hidden.
    CreateCaret(h, nullptr, 1, d.lineHeight);
    PlaceCaret(h, d);
    ShowCaret(h);
  }
}

// --- the message handlers and the map the procedure looks them up in ---------------------

LRESULT OnNcDestroy(EditData& d, const ctl::Message& m) {
  // The slot is cleared before the delete, so a later message finds no state and gets default
  // handling.
  SetWindowLongPtrA(m.hwnd, 0, 0);
  delete &d;
  return m.Default();
}

LRESULT OnCreate(EditData& d, const ctl::Message& m) {
  // The first real layout; at WM_NCCREATE there were no font metrics to lay out with.
  FontChanged(m.hwnd, d);
  d.created = true;
  zwin::EnsureImeRelay();  // compositions reach the edits as messages
  return 0;
}

// Back to the rectangle the size and margins give, laid out again.
void ResetFormatRect(HWND h, EditData& d, BOOL erase) {
  d.fmtFromUser = false;
  DefaultFormatRect(h, d);
  Relayout(h, d);
  UpdateScrollBars(h, d);
  PlaceCaret(h, d);
  InvalidateRect(h, nullptr, erase);
}

LRESULT OnSize(EditData& d, const ctl::Message& m) {
  ResetFormatRect(m.hwnd, d, FALSE);
  return 0;
}

LRESULT OnPaint(EditData& d, const ctl::Message& m) {
  ctl::PaintUpdate(m.hwnd, [&](HDC dc) { Paint(m.hwnd, dc, d); });
  return 0;
}

LRESULT OnPrintClient(EditData& d, const ctl::Message& m) {
  Paint(m.hwnd, reinterpret_cast<HDC>(m.wParam), d);
  return 0;
}

LRESULT OnNcPaint(EditData& d, const ctl::Message& m) {
  // The default handler draws the standard frame first, and PaintFrame then goes over it.
  LRESULT r = m.Default();
  PaintFrame(m.hwnd, d);
  return r;
}

LRESULT OnGetDlgCode(EditData&, const ctl::Message& m) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (Multi(m.hwnd)) {
    code |= DLGC_WANTALLKEYS;
    // Return (without ES_WANTRETURN), Escape and Tab still belong to the dialog.
    if (const MSG* key = reinterpret_cast<const MSG*>(m.lParam); key && key->message == WM_KEYDOWN) {
      if ((key->wParam == VK_RETURN && !(StyleOf(m.hwnd) & ES_WANTRETURN)) || key->wParam == VK_ESCAPE ||
          key->wParam == VK_TAB)
        code &= ~LRESULT(DLGC_WANTALLKEYS);
    }
  }
  return code;
}

LRESULT OnSetFont(EditData& d, const ctl::Message& m) {
  // Only the handle is kept; the font stays the sender's and is not deleted here.
  d.font = reinterpret_cast<HFONT>(m.wParam);
  FontChanged(m.hwnd, d);
  if (LOWORD(m.lParam)) InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnSetText(EditData& d, const ctl::Message& m) {
  SetText(m.hwnd, d, reinterpret_cast<const char*>(m.lParam));
  return TRUE;
}

LRESULT OnGetText(EditData& d, const ctl::Message& m) {
  if (m.wParam == 0 || !m.lParam) return 0;
  // wParam counts the terminating zero, so a buffer of 5 takes 4 bytes of text. The check for 0
  // above keeps this subtraction from wrapping.
  size_t n = std::min(d.text.size(), size_t(m.wParam) - 1);
  std::memcpy(reinterpret_cast<char*>(m.lParam), d.text.data(), n);
  reinterpret_cast<char*>(m.lParam)[n] = 0;
  return LRESULT(n);
}

LRESULT OnGetTextLength(EditData& d, const ctl::Message&) {
  return LRESULT(d.text.size());
}

LRESULT OnEnable(EditData& d, const ctl::Message& m) {
  InvalidateRect(m.hwnd, nullptr, TRUE);
  PaintFrame(m.hwnd, d);
  return 0;
}

LRESULT OnSetFocus(EditData& d, const ctl::Message& m) {
  // Set first, because PlaceCaret does nothing in a field without the focus.
  d.focused = true;
  CreateCaret(m.hwnd, nullptr, 1, d.lineHeight);
  PlaceCaret(m.hwnd, d);
  ShowCaret(m.hwnd);
  InvalidateRect(m.hwnd, nullptr, FALSE);
  PaintFrame(m.hwnd, d);
  ctl::NotifyParent(m.hwnd, EN_SETFOCUS);
  return 0;
}

LRESULT OnKillFocus(EditData& d, const ctl::Message& m) {
  d.focused = false;
  d.run = Run::kNone;
  // Half a character typed before the focus left must not join a byte typed after it returns.
  d.pendingLead = 0;
  DestroyCaret();
  if (d.tracking && GetCapture() == m.hwnd) ReleaseCapture();
  d.tracking = false;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  PaintFrame(m.hwnd, d);
  ctl::NotifyParent(m.hwnd, EN_KILLFOCUS);
  return 0;
}

LRESULT OnKeyDown(EditData& d, const ctl::Message& m) {
  KeyDown(m.hwnd, d, m.wParam);
  return 0;
}

LRESULT OnChar(EditData& d, const ctl::Message& m) {
  Char(m.hwnd, d, m.wParam);
  return 0;
}

LRESULT OnImeChar(EditData& d, const ctl::Message& m) {
  // A double-byte character comes whole, its lead byte in the high byte.
  d.pendingLead = 0;
  if (m.wParam > 0xFF) {
    // 0xA4E5 becomes the bytes A4 and E5, in the order the text stores them.
    char pair[2] = {char((m.wParam >> 8) & 0xFF), char(m.wParam & 0xFF)};
    TypeText(m.hwnd, d, std::string(pair, 2));
  } else {
    Char(m.hwnd, d, m.wParam);
  }
  return 0;
}

LRESULT OnLButtonDown(EditData& d, const ctl::Message& m) {
  if (!d.focused) SetFocus(m.hwnd);
  // A handler run by the focus change may have put the focus elsewhere; then no drag starts.
  if (GetFocus() != m.hwnd) return 0;
  // The casts to short keep the sign: with the mouse captured, points left of or above the field
  // are negative.
  size_t pos = CharFromPoint(m.hwnd, d, short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
  d.tracking = true;
  SetCapture(m.hwnd);
  MoveCaret(m.hwnd, d, pos, (m.wParam & MK_SHIFT) != 0);
  return 0;
}

LRESULT OnMouseMove(EditData& d, const ctl::Message& m) {
  if (d.tracking && GetCapture() == m.hwnd) {
    size_t pos = CharFromPoint(m.hwnd, d, short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
    // Skipping an unchanged position saves a repaint for each small mouse move.
    if (pos != d.caret) MoveCaret(m.hwnd, d, pos, true);
  }
  return 0;
}

LRESULT OnLButtonUp(EditData& d, const ctl::Message& m) {
  if (d.tracking) {
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    d.tracking = false;
    if (GetCapture() == m.hwnd) ReleaseCapture();
  }
  return 0;
}

LRESULT OnCaptureChanged(EditData& d, const ctl::Message&) {
  d.tracking = false;
  return 0;
}

LRESULT OnLButtonDblClk(EditData& d, const ctl::Message& m) {
  if (!d.focused) SetFocus(m.hwnd);
  SelectWordAt(m.hwnd, d, CharFromPoint(m.hwnd, d, short(LOWORD(m.lParam)), short(HIWORD(m.lParam))));
  return 0;
}

LRESULT OnMouseWheel(EditData& d, const ctl::Message& m) {
  if (!Multi(m.hwnd)) return m.Default();
  // One notch of 120 upward gives -3 lines. Small steps round toward zero: 40 gives -1, 30 gives
  // none.
  int lines = -3 * GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA;
  if (lines == 0) return 0;
  ctl::NotifyParent(m.hwnd, EN_VSCROLL);
  ScrollLines(m.hwnd, d, lines, 0);
  return 0;
}

LRESULT OnScrollBar(EditData& d, const ctl::Message& m) {
  if (!Multi(m.hwnd)) return 0;
  bool vert = m.msg == WM_VSCROLL;
  int boxW = std::max(1, int(d.fmt.right - d.fmt.left));
  // A vertical page is one line short of the view, so one line stays in sight as context.
  int delta = ScrollDelta(d, vert ? SB_VERT : SB_HORZ, LOWORD(m.wParam),
                          vert ? std::max(1, VisibleLines(d) - 1) : boxW, vert ? 1 : d.aveChar, HIWORD(m.wParam));
  if (delta == 0) return 0;
  ctl::NotifyParent(m.hwnd, vert ? EN_VSCROLL : EN_HSCROLL);
  if (vert) ScrollLines(m.hwnd, d, delta, 0);
  else ScrollLines(m.hwnd, d, 0, delta);
  return 0;
}

LRESULT OnCopy(EditData& d, const ctl::Message& m) {
  CopySelection(m.hwnd, d);
  return 0;
}

LRESULT OnCut(EditData& d, const ctl::Message& m) {
  if (ReadOnly(m.hwnd) || d.pwChar) return 0;
  // Removed only when the copy worked; otherwise the text would be lost.
  if (CopySelection(m.hwnd, d)) ReplaceSelection(m.hwnd, d, "", true, true, Run::kNone);
  return 0;
}

LRESULT OnPaste(EditData& d, const ctl::Message& m) {
  Paste(m.hwnd, d);
  return 0;
}

LRESULT OnClear(EditData& d, const ctl::Message& m) {
  if (!ReadOnly(m.hwnd) && d.anchor != d.caret) ReplaceSelection(m.hwnd, d, "", true, true, Run::kNone);
  return 0;
}

LRESULT OnUndo(EditData& d, const ctl::Message& m) {
  if (!d.canUndo) return FALSE;
  Undo(m.hwnd, d);
  return TRUE;
}

LRESULT OnCanUndo(EditData& d, const ctl::Message&) {
  return d.canUndo;
}

LRESULT OnEmptyUndoBuffer(EditData& d, const ctl::Message&) {
  d.canUndo = false;
  d.undoText.clear();
  d.run = Run::kNone;
  return 0;
}

LRESULT OnGetSel(EditData& d, const ctl::Message& m) {
  DWORD a = DWORD(std::min(d.anchor, d.caret)), b = DWORD(std::max(d.anchor, d.caret));
  if (m.wParam) *reinterpret_cast<DWORD*>(m.wParam) = a;
  if (m.lParam) *reinterpret_cast<DWORD*>(m.lParam) = b;
  // The return value has 16 bits for each end, so larger offsets are held at 65535; the two
  // pointers get the full values.
  return LRESULT(MAKELONG(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF)));
}

LRESULT OnSetSel(EditData& d, const ctl::Message& m) {
  int s = int(m.wParam), e = int(m.lParam);
  size_t len = d.text.size();
  // A start of -1 drops the selection at the caret. A negative end means the end of the text, so 0
  // and -1 select everything.
  if (s == -1) {
    d.anchor = d.caret;
  } else {
    size_t start = s < 0 ? len : std::min(size_t(s), len);
    size_t end = e < 0 ? len : std::min(size_t(e), len);
    d.anchor = AlignChar(d.text, start);
    d.caret = AlignChar(d.text, end);
  }
  d.run = Run::kNone;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  // A single-line field scrolls to the caret at once; a multi-line one leaves its view until
  // EM_SCROLLCARET.
  if (!Multi(m.hwnd)) ScrollToCaret(m.hwnd, d);
  else PlaceCaret(m.hwnd, d);
  return 0;
}

LRESULT OnReplaceSel(EditData& d, const ctl::Message& m) {
  const char* text = m.lParam ? reinterpret_cast<const char*>(m.lParam) : "";
  // A program's insertion keeps to the byte limit and the case styles, but not to the field's
  // width, and it works in a read-only field too.
  ReplaceSelection(m.hwnd, d, text, false, m.wParam != 0, Run::kNone);
  return 0;
}

LRESULT OnScrollCaret(EditData& d, const ctl::Message& m) {
  ScrollToCaret(m.hwnd, d);
  return TRUE;
}

LRESULT OnGetLineCount(EditData& d, const ctl::Message& m) {
  return Multi(m.hwnd) ? LRESULT(d.lines.size()) : 1;
}

LRESULT OnLineIndex(EditData& d, const ctl::Message& m) {
  int line = int(m.wParam);
  if (line == -1) line = LineOf(d, d.caret);
  if (line < 0 || line >= int(d.lines.size())) return -1;
  return LRESULT(d.lines[size_t(line)].start);
}

LRESULT OnLineFromChar(EditData& d, const ctl::Message& m) {
  if (!Multi(m.hwnd)) return 0;
  int i = int(m.wParam);
  // A negative index asks for the line where the selection begins.
  size_t pos = i < 0 ? std::min(d.anchor, d.caret) : std::min(size_t(i), d.text.size());
  return LineOf(d, pos);
}

LRESULT OnLineLength(EditData& d, const ctl::Message& m) {
  int i = int(m.wParam);
  if (i < 0) {
    // The unselected part of the lines the selection touches.
    size_t a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
    int la = LineOf(d, a), lb = LineOf(d, b);
    // For lines {0,5} and {7,6} with 2 to 9 selected, 2 bytes stand before the selection and 13 -
    // 9 = 4 after it, so the answer is 6.
    return LRESULT((a - d.lines[size_t(la)].start) + (LineEnd(d, lb) - std::min(b, LineEnd(d, lb))));
  }
  return LRESULT(d.lines[size_t(LineOf(d, std::min(size_t(i), d.text.size())))].len);
}

LRESULT OnGetLine(EditData& d, const ctl::Message& m) {
  if (!m.lParam) return 0;
  int line = Multi(m.hwnd) ? int(m.wParam) : 0;
  if (line < 0 || line >= int(d.lines.size())) return 0;
  WORD room;
  // The buffer's first two bytes give its capacity and are read before the text overwrites them.
  // No terminating zero is written; the caller goes by the returned length.
  std::memcpy(&room, reinterpret_cast<void*>(m.lParam), sizeof(room));
  const Line& l = d.lines[size_t(line)];
  size_t n = std::min(l.len, size_t(room));
  std::memcpy(reinterpret_cast<char*>(m.lParam), d.text.data() + l.start, n);
  return LRESULT(n);
}

LRESULT OnGetFirstVisibleLine(EditData& d, const ctl::Message& m) {
  // A single-line field answers with an offset instead: that of the first character not cut off on
  // the left.
  if (Multi(m.hwnd)) return d.firstLine;
  MeasureDC dc(d);
  size_t p = 0;
  while (p < d.text.size() && Width(dc.get(), d, d.text.data(), p) < d.xOffset) p = NextChar(d.text, p);
  return LRESULT(p);
}

LRESULT OnLineScroll(EditData& d, const ctl::Message& m) {
  if (!Multi(m.hwnd)) return FALSE;
  // The horizontal amount comes in characters and is turned into pixels by the average width.
  ScrollLines(m.hwnd, d, int(m.lParam), int(m.wParam) * d.aveChar);
  return TRUE;
}

LRESULT OnScroll(EditData& d, const ctl::Message& m) {
  if (!Multi(m.hwnd)) return FALSE;
  int n;
  switch (LOWORD(m.wParam)) {
    case SB_LINEUP: n = -1; break;
    case SB_LINEDOWN: n = 1; break;
    case SB_PAGEUP: n = -std::max(1, VisibleLines(d) - 1); break;
    case SB_PAGEDOWN: n = std::max(1, VisibleLines(d) - 1); break;
    default: return FALSE;
  }
  int before = d.firstLine;
  ScrollLines(m.hwnd, d, n, 0);
  // Reports the lines really moved: asking for 9 when only 4 remain gives 4.
  return MAKELRESULT(WORD(short(d.firstLine - before)), TRUE);
}

LRESULT OnGetThumb(EditData& d, const ctl::Message& m) {
  return Multi(m.hwnd) ? d.firstLine : 0;
}

LRESULT OnGetModify(EditData& d, const ctl::Message&) {
  return d.modified;
}

LRESULT OnSetModify(EditData& d, const ctl::Message& m) {
  d.modified = m.wParam != 0;
  return 0;
}

LRESULT OnLimitText(EditData& d, const ctl::Message& m) {
  // 0 asks for the largest limit. Text already longer stays; the limit only stops further
  // insertion.
  d.limit = m.wParam ? size_t(m.wParam) : (Multi(m.hwnd) ? size_t(0xFFFFFFFFu) : size_t(0x7FFFFFFE));
  return 0;
}

LRESULT OnGetLimitText(EditData& d, const ctl::Message&) {
  return LRESULT(d.limit);
}

LRESULT OnSetPasswordChar(EditData& d, const ctl::Message& m) {
  if (Multi(m.hwnd)) return 0;
  d.pwChar = char(m.wParam & 0xFF);
  LONG style = GetWindowLongA(m.hwnd, GWL_STYLE);
  SetWindowLongA(m.hwnd, GWL_STYLE, d.pwChar ? (style | ES_PASSWORD) : (style & ~LONG(ES_PASSWORD)));
  // The widths now come from other characters, so they must be measured again.
  Relayout(m.hwnd, d);
  InvalidateRect(m.hwnd, nullptr, TRUE);
  PlaceCaret(m.hwnd, d);
  return 0;
}

LRESULT OnGetPasswordChar(EditData& d, const ctl::Message&) {
  return static_cast<unsigned char>(d.pwChar);
}

LRESULT OnSetReadOnly(EditData&, const ctl::Message& m) {
  LONG style = GetWindowLongA(m.hwnd, GWL_STYLE);
  // The style bit is the only record of this state; ReadOnly looks it up each time.
  SetWindowLongA(m.hwnd, GWL_STYLE, m.wParam ? (style | ES_READONLY) : (style & ~LONG(ES_READONLY)));
  InvalidateRect(m.hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT OnSetMargins(EditData& d, const ctl::Message& m) {
  int fontMargin = std::max(1, d.aveChar / 3);
  // The flags in wParam choose which margin changes; the other keeps its value. EC_USEFONTINFO
  // asks for the margin a font change would set.
  if (m.wParam & EC_LEFTMARGIN) d.leftMargin = LOWORD(m.lParam) == EC_USEFONTINFO ? fontMargin : LOWORD(m.lParam);
  if (m.wParam & EC_RIGHTMARGIN) d.rightMargin = HIWORD(m.lParam) == EC_USEFONTINFO ? fontMargin : HIWORD(m.lParam);
  ResetFormatRect(m.hwnd, d, TRUE);
  return 0;
}

LRESULT OnGetMargins(EditData& d, const ctl::Message&) {
  return LRESULT(MAKELONG(d.leftMargin, d.rightMargin));
}

LRESULT OnGetRect(EditData& d, const ctl::Message& m) {
  if (m.lParam) *reinterpret_cast<RECT*>(m.lParam) = d.fmt;
  return 0;
}

LRESULT OnSetRect(EditData& d, const ctl::Message& m) {
  if (!Multi(m.hwnd)) return 0;
  if (m.lParam) {
    // The program's box is taken as given, without margins. A null pointer goes back to the
    // default one.
    d.fmt = *reinterpret_cast<const RECT*>(m.lParam);
    d.fmtFromUser = true;
  } else {
    d.fmtFromUser = false;
    DefaultFormatRect(m.hwnd, d);
  }
  Relayout(m.hwnd, d);
  UpdateScrollBars(m.hwnd, d);
  PlaceCaret(m.hwnd, d);
  // EM_SETRECTNP shares this handler and differs only in not repainting.
  if (m.msg == EM_SETRECT) InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnPosFromChar(EditData& d, const ctl::Message& m) {
  if (m.wParam >= d.text.size()) return -1;
  MeasureDC dc(d);
  POINT pt = PosOf(m.hwnd, d, dc.get(), AlignChar(d.text, size_t(m.wParam)));
  // Going through short keeps 16-bit negative coordinates, for characters scrolled out above or to
  // the left.
  return LRESULT(MAKELONG(WORD(short(pt.x)), WORD(short(pt.y))));
}

LRESULT OnCharFromPos(EditData& d, const ctl::Message& m) {
  size_t pos = CharFromPoint(m.hwnd, d, short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
  int line = LineOf(d, pos);
  // Offset in the low word, held at 65535, and line index in the high word.
  return LRESULT(MAKELONG(WORD(std::min<size_t>(pos, 0xFFFF)), WORD(line)));
}

LRESULT OnSetImeStatus(EditData& d, const ctl::Message& m) {
  if (m.wParam != EMSIS_COMPOSITIONSTRING) return 0;
  DWORD old = d.imeStatus;
  d.imeStatus = DWORD(m.lParam);
  return LRESULT(old);
}

LRESULT OnGetImeStatus(EditData& d, const ctl::Message& m) {
  return m.wParam == EMSIS_COMPOSITIONSTRING ? LRESULT(d.imeStatus) : 0;
}

const ctl::MessageRow<EditData> kEditMap[] = {
    {WM_NCDESTROY, OnNcDestroy},
    {WM_CREATE, OnCreate},
    {WM_SIZE, OnSize},
    {WM_ERASEBKGND, ctl::NoErase<EditData>},
    {WM_PAINT, OnPaint},
    {WM_PRINTCLIENT, OnPrintClient},
    {WM_NCPAINT, OnNcPaint},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFONT, OnSetFont},
    {WM_GETFONT, ctl::FontOf<EditData>},
    {WM_SETTEXT, OnSetText},
    {WM_GETTEXT, OnGetText},
    {WM_GETTEXTLENGTH, OnGetTextLength},
    {WM_ENABLE, OnEnable},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_KEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_IME_CHAR, OnImeChar},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_LBUTTONUP, OnLButtonUp},
    {WM_CAPTURECHANGED, OnCaptureChanged},
    {WM_LBUTTONDBLCLK, OnLButtonDblClk},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_VSCROLL, OnScrollBar},
    {WM_HSCROLL, OnScrollBar},
    {WM_COPY, OnCopy},
    {WM_CUT, OnCut},
    {WM_PASTE, OnPaste},
    {WM_CLEAR, OnClear},
    {WM_UNDO, OnUndo},
    {EM_UNDO, OnUndo},
    {EM_CANUNDO, OnCanUndo},
    {EM_EMPTYUNDOBUFFER, OnEmptyUndoBuffer},
    {EM_GETSEL, OnGetSel},
    {EM_SETSEL, OnSetSel},
    {EM_REPLACESEL, OnReplaceSel},
    {EM_SCROLLCARET, OnScrollCaret},
    {EM_GETLINECOUNT, OnGetLineCount},
    {EM_LINEINDEX, OnLineIndex},
    {EM_LINEFROMCHAR, OnLineFromChar},
    {EM_LINELENGTH, OnLineLength},
    {EM_GETLINE, OnGetLine},
    {EM_GETFIRSTVISIBLELINE, OnGetFirstVisibleLine},
    {EM_LINESCROLL, OnLineScroll},
    {EM_SCROLL, OnScroll},
    {EM_GETTHUMB, OnGetThumb},
    {EM_GETMODIFY, OnGetModify},
    {EM_SETMODIFY, OnSetModify},
    {EM_LIMITTEXT, OnLimitText},
    {EM_GETLIMITTEXT, OnGetLimitText},
    {EM_SETPASSWORDCHAR, OnSetPasswordChar},
    {EM_GETPASSWORDCHAR, OnGetPasswordChar},
    {EM_SETREADONLY, OnSetReadOnly},
    {EM_SETMARGINS, OnSetMargins},
    {EM_GETMARGINS, OnGetMargins},
    {EM_GETRECT, OnGetRect},
    {EM_SETRECT, OnSetRect},
    {EM_SETRECTNP, OnSetRect},
    {EM_POSFROMCHAR, OnPosFromChar},
    {EM_CHARFROMPOS, OnCharFromPos},
    {EM_SETIMESTATUS, OnSetImeStatus},
    {EM_GETIMESTATUS, OnGetImeStatus},
};

// The edit field's state is made at WM_NCCREATE, before the map applies.
LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EditData* d = StateOf<EditData>(h);
  // Messages can arrive before WM_NCCREATE and after WM_NCDESTROY; without state they get default
  // handling.
  if (!d) {
    if (msg == WM_NCCREATE) {
      d = new EditData;
      SetWindowLongPtrA(h, 0, reinterpret_cast<LONG_PTR>(d));
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      // Only a single-line field hides its text; ES_PASSWORD has no effect together with
      // ES_MULTILINE.
      if ((cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE)) d->pwChar = '*';
      d->text = cs->lpszName ? cs->lpszName : "";
      ApplyCase(h, d->text);
      // One provisional line keeps lookups valid for messages that come before WM_CREATE.
      d->lines.push_back({0, d->text.size()});  // laid out properly once WM_CREATE has the font
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  return ctl::DispatchMessageMap(kEditMap, *d, {h, msg, wp, lp});
}

}  // namespace

void RegisterEditClass() {
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and selecting a word would not
  // work.
  ctl::RegisterControlClass("Edit", EditProc, CS_DBLCLKS, IDC_IBEAM);
}

}  // namespace zwin
