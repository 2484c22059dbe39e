// Edit fields driven by messages and typed bytes: typing and its notifications, CP950 text,
// selection by keys and mouse, clipboard, undo, filters and limits, multi-line lines and
// scrolling, dialog codes and colours.
#include <cstring>
#include <vector>

#include "BtnEditFixture.h"
#include "MessageCases.h"

namespace btnedit {
namespace {

class EditTest : public BtnEditTest {
 protected:
  HWND Edit(DWORD style, const char* text = "", RECT r = {10, 10, 210, 34}) {
    HWND e = Make("Edit", text, style | WS_BORDER, 100, r);
    notes_.clear();
    return e;
  }
  static std::string Clip() {
    std::string s;
    if (!OpenClipboard(nullptr)) return "<no clipboard>";
    if (HANDLE g = GetClipboardData(CF_TEXT)) {
      s = static_cast<const char*>(GlobalLock(g));
      GlobalUnlock(g);
    }
    CloseClipboard();
    return s;
  }
  static void SetClip(const std::string& s) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    std::memcpy(GlobalLock(g), s.c_str(), s.size() + 1);
    GlobalUnlock(g);
    SetClipboardData(CF_TEXT, g);
    CloseClipboard();
  }
  static POINT PosOf(HWND e, int ich) {
    LRESULT r = SendMessageA(e, EM_POSFROMCHAR, WPARAM(ich), 0);
    return POINT{short(LOWORD(r)), short(HIWORD(r))};
  }
};

TEST_F(EditTest, TypingNotifiesUpdateThenChangeAndMovesTheCaret) {
  HWND e = Edit(ES_AUTOHSCROLL);
  SetFocus(e);
  EXPECT_EQ(Codes(e), (std::vector<UINT>{EN_SETFOCUS}));
  notes_.clear();
  // EN_UPDATE comes while the change waits to be drawn, EN_CHANGE once it is on screen.
  std::vector<std::pair<UINT, bool>> pending;
  onCommand_ = [&](HWND from, UINT code) {
    if (from == e) pending.push_back({code, GetUpdateRect(e, nullptr, FALSE) != FALSE});
  };
  Type(e, "ab");
  onCommand_ = nullptr;
  EXPECT_EQ(Text(e), "ab");
  EXPECT_EQ(Codes(e), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(pending, (std::vector<std::pair<UINT, bool>>{
                         {EN_UPDATE, true}, {EN_CHANGE, false}, {EN_UPDATE, true}, {EN_CHANGE, false}}));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{2, 2}));
  EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
  notes_.clear();
  SetWindowTextA(e, "reset");
  EXPECT_EQ(Codes(e), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
  EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0)) << "setting the text clears the modify flag";
  HWND multi = Edit(ES_MULTILINE, "", {10, 40, 210, 100});
  SetWindowTextA(multi, "quiet");
  EXPECT_TRUE(Codes(multi).empty()) << "a multi-line field stays quiet when its program sets the text";
  EXPECT_EQ(GetWindowTextLengthA(e), 5);
  notes_.clear();
  Type(e, "\r\t\x1b");
  EXPECT_EQ(Text(e), "reset") << "a single-line field ignores Return, Tab and Escape";
  EXPECT_TRUE(Codes(e).empty());
  SetFocus(nullptr);
  EXPECT_EQ(Codes(e), (std::vector<UINT>{EN_KILLFOCUS}));
}

TEST_F(EditTest, Cp950CaretBackspaceAndDeleteNeverSplitACharacter) {
  HWND e = Edit(ES_AUTOHSCROLL);
  SetFocus(e);
  Type(e, "a中文b");  // the double-byte characters arrive lead byte first
  ASSERT_EQ(Text(e), "a中文b");
  ASSERT_EQ(Text(e).size(), 6u);
  Key(e, VK_LEFT);
  EXPECT_EQ(Sel(e).first, 5u);
  Key(e, VK_LEFT);
  EXPECT_EQ(Sel(e).first, 3u) << "one step over a double-byte character";
  Key(e, VK_LEFT, true);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{1, 3}));
  SendMessageA(e, EM_SETSEL, 4, 4);  // inside 文: snapped to its start
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{3, 3}));
  Type(e, "\b");
  EXPECT_EQ(Text(e), "a文b");
  Key(e, VK_DELETE);
  EXPECT_EQ(Text(e), "ab");
  // A click anywhere on a double-byte character lands on one of its bounds.
  POINT p1 = PosOf(e, 1), p3 = PosOf(e, 3);
  for (int x = p1.x; x < p3.x; ++x) {
    LRESULT at = SendMessageA(e, EM_CHARFROMPOS, 0, Pt(x, p1.y + 2)) & 0xFFFF;
    EXPECT_TRUE(at == 1 || at == 3) << "x " << x << " gave " << at;
  }
  SendMessageA(e, EM_SETSEL, 2, 2);
  SendMessageA(e, WM_IME_CHAR, 0xA4A4, 1);  // 中 whole, from the input method
  EXPECT_EQ(Text(e), "ab中");
  Type(e, "\b");
  EXPECT_EQ(Text(e), "ab");
}

TEST_F(EditTest, KeyboardSelectionWithShiftCtrlHomeAndEnd) {
  HWND e = Edit(ES_AUTOHSCROLL, "one two  three");
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 0);
  struct Step {
    UINT vk;
    bool shift, ctrl;
    DWORD a, b;
  } steps[] = {
      {VK_RIGHT, false, true, 4, 4},    // to the next word
      {VK_RIGHT, true, true, 4, 9},     // past the double blank
      {VK_LEFT, false, false, 4, 4},    // an arrow collapses to the selection's near end
      {VK_END, true, false, 4, 14},
      {VK_HOME, false, false, 0, 0},
      {VK_RIGHT, true, false, 0, 1},
      {VK_END, false, true, 14, 14},
      {VK_LEFT, false, true, 9, 9},
      {VK_HOME, true, false, 0, 9},
      {VK_UP, false, false, 0, 0},      // one line: Up is Left
      {VK_DOWN, true, false, 0, 1},
  };
  for (const Step& s : steps) {
    Key(e, s.vk, s.shift, s.ctrl);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{s.a, s.b})) << "vk " << s.vk << " shift " << s.shift;
  }
  SendMessageA(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 14}));
  SendMessageA(e, EM_SETSEL, WPARAM(-1), 0);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{14, 14})) << "-1 drops the selection, the caret stays";
  SendMessageA(e, EM_SETSEL, 9, 4);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{4, 9}));
  Key(e, VK_RIGHT, true);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{5, 9})) << "the caret was at the start given last";
}

TEST_F(EditTest, MouseClickDragAndDoubleClickSelect) {
  HWND e = Edit(ES_AUTOHSCROLL, "alpha beta gamma");
  POINT p6 = PosOf(e, 6), p8 = PosOf(e, 8), p13 = PosOf(e, 13);
  ASSERT_GT(p8.x, p6.x);
  Click(e, p6.x, p6.y + 2);
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 6}));
  Click(e, p13.x, p13.y + 2, MK_SHIFT);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 13})) << "Shift+click extends";
  SendMessageA(e, WM_LBUTTONDOWN, MK_LBUTTON, Pt(p8.x, p8.y + 2));
  EXPECT_EQ(GetCapture(), e);
  SendMessageA(e, WM_MOUSEMOVE, MK_LBUTTON, Pt(p13.x, p13.y + 2));
  SendMessageA(e, WM_MOUSEMOVE, MK_LBUTTON, Pt(p6.x, p6.y + 2));
  SendMessageA(e, WM_LBUTTONUP, 0, Pt(p6.x, p6.y + 2));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 8}));
  SendMessageA(e, WM_MOUSEMOVE, 0, Pt(p13.x, p13.y + 2));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 8})) << "no drag after the release";
  SendMessageA(e, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(p8.x, p8.y + 2));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 10})) << "the word under the pointer";
  // Positions and characters agree both ways; past the end is no character.
  LRESULT r = SendMessageA(e, EM_CHARFROMPOS, 0, Pt(p13.x + 1, p13.y + 2));
  EXPECT_EQ(LOWORD(r), 13);
  EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 16, 0), -1);
}

TEST_F(EditTest, ClipboardKeysAndMessages) {
  HWND e = Edit(ES_AUTOHSCROLL, "copy me");
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 4);
  Type(e, "\x03");  // Ctrl+C
  EXPECT_EQ(Clip(), "copy");
  SendMessageA(e, EM_SETSEL, 4, 7);
  Type(e, "\x18");  // Ctrl+X
  EXPECT_EQ(Clip(), " me");
  EXPECT_EQ(Text(e), "copy");
  SendMessageA(e, EM_SETSEL, 0, 0);
  Type(e, "\x16");  // Ctrl+V
  EXPECT_EQ(Text(e), " mecopy");
  SendMessageA(e, EM_SETSEL, 0, 3);
  Key(e, VK_DELETE, true);  // Shift+Del cuts
  EXPECT_EQ(Text(e), "copy");
  Key(e, VK_END);
  Key(e, VK_INSERT, true);  // Shift+Ins pastes
  EXPECT_EQ(Text(e), "copy me");
  SendMessageA(e, EM_SETSEL, 0, 5);
  SendMessageA(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(e), "me");
  SetClip("one\r\ntwo");
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "oneme") << "a single line takes the first line";

  HWND ro = Edit(ES_READONLY | ES_AUTOHSCROLL, "fixed", {10, 40, 210, 64});
  SendMessageA(ro, EM_SETSEL, 0, 5);
  SendMessageA(ro, WM_COPY, 0, 0);
  EXPECT_EQ(Clip(), "fixed") << "read-only text can be copied";
  SendMessageA(ro, WM_CUT, 0, 0);
  SendMessageA(ro, WM_PASTE, 0, 0);
  SendMessageA(ro, WM_CLEAR, 0, 0);
  Type(ro, "x\b");
  EXPECT_EQ(Text(ro), "fixed");

  HWND pw = Edit(ES_PASSWORD | ES_AUTOHSCROLL, "secret", {10, 70, 210, 94});
  EXPECT_EQ(SendMessageA(pw, EM_GETPASSWORDCHAR, 0, 0), '*');
  SendMessageA(pw, EM_SETSEL, 0, -1);
  SendMessageA(pw, WM_COPY, 0, 0);
  SendMessageA(pw, WM_CUT, 0, 0);
  EXPECT_EQ(Clip(), "fixed") << "a password never reaches the clipboard";
  EXPECT_EQ(Text(pw), "secret");
  // One mask character per character, however many bytes it has.
  SetWindowTextA(pw, "中ab");
  int star = PosOf(pw, 3).x - PosOf(pw, 2).x;
  EXPECT_GT(star, 0);
  EXPECT_EQ(PosOf(pw, 2).x - PosOf(pw, 0).x, star);
  SendMessageA(pw, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_FALSE(GetWindowLongA(pw, GWL_STYLE) & ES_PASSWORD);
  EXPECT_GT(PosOf(pw, 2).x - PosOf(pw, 0).x, star) << "shown as itself again";
}

TEST_F(EditTest, UndoTakesBackATypingRunAndRedoesOnTheSecondUndo) {
  HWND e = Edit(ES_AUTOHSCROLL, "x");
  SetFocus(e);
  EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0)) << "the creation text is no edit";
  SendMessageA(e, EM_SETSEL, 1, 1);
  Type(e, "abc");
  Key(e, VK_HOME);
  Type(e, "Z");
  EXPECT_EQ(Text(e), "Zxabc");
  EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
  Type(e, "\x1a");  // Ctrl+Z
  EXPECT_EQ(Text(e), "xabc") << "moving the caret ended the first run";
  EXPECT_TRUE(SendMessageA(e, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(e), "Zxabc") << "undoing the undo redoes";
  SendMessageA(e, WM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), "xabc");
  SendMessageA(e, EM_SETSEL, 0, 1);
  SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("yy"));
  EXPECT_EQ(Text(e), "yyabc");
  SendMessageA(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), "xabc");
  SendMessageA(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
  EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0)) << "a replacement that may not be undone empties the buffer";
  EXPECT_FALSE(SendMessageA(e, EM_UNDO, 0, 0));
  SetWindowTextA(e, "new");
  EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, FiltersCaseAndLimits) {
  HWND num = Edit(ES_NUMBER | ES_AUTOHSCROLL);
  SetFocus(num);
  Type(num, "1a2-");
  Type(num, "中");
  EXPECT_EQ(Text(num), "12") << "only digits are typed";
  SetClip("x9");
  SendMessageA(num, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(num), "12x9") << "the filter is for typing only";

  HWND up = Edit(ES_UPPERCASE | ES_AUTOHSCROLL, "", {10, 40, 210, 64});
  SetFocus(up);
  Type(up, "ab中c");
  EXPECT_EQ(Text(up), "AB中C") << "the double-byte character is left alone";
  HWND low = Edit(ES_LOWERCASE | ES_AUTOHSCROLL, "MiXed", {10, 70, 210, 94});
  EXPECT_EQ(Text(low), "mixed");

  HWND lim = Edit(ES_AUTOHSCROLL, "", {10, 100, 210, 124});
  EXPECT_EQ(SendMessageA(lim, EM_GETLIMITTEXT, 0, 0), 30000);
  SendMessageA(lim, EM_LIMITTEXT, 4, 0);
  EXPECT_EQ(SendMessageA(lim, EM_GETLIMITTEXT, 0, 0), 4);
  SetFocus(lim);
  notes_.clear();
  Type(lim, "abcde");
  EXPECT_EQ(Text(lim), "abcd");
  EXPECT_EQ(Count(lim, EN_MAXTEXT), 1);
  EXPECT_EQ(Count(lim, EN_CHANGE), 4);
  SendMessageA(lim, EM_SETSEL, 0, 2);
  SetClip("中文");
  SendMessageA(lim, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(lim), "中cd") << "cut short on a character bound";
  SendMessageA(lim, EM_LIMITTEXT, 0, 0);
  EXPECT_GT(SendMessageA(lim, EM_GETLIMITTEXT, 0, 0), 30000);

  // Without ES_AUTOHSCROLL a single line holds what fits in its width.
  HWND narrow = Edit(0, "", {10, 130, 60, 154});
  SetFocus(narrow);
  notes_.clear();
  Type(narrow, std::string(40, 'W'));
  size_t n = Text(narrow).size();
  EXPECT_GT(n, 0u);
  EXPECT_LT(n, 40u);
  EXPECT_GE(Count(narrow, EN_MAXTEXT), 1);
}

TEST_F(EditTest, MultiLineLineMessages) {
  HWND e = Edit(ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, "ab\r\ncde\r\n\r\nf", {10, 10, 210, 110});
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 4);
  struct Line {
    int index, length;
    const char* text;
  } lines[] = {{0, 2, "ab"}, {4, 3, "cde"}, {9, 0, ""}, {11, 1, "f"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, i, 0), lines[i].index) << i;
    EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, WPARAM(lines[i].index), 0), lines[i].length) << i;
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(lines[i].index), 0), i) << i;
    char buf[16] = {};
    *reinterpret_cast<WORD*>(buf) = sizeof(buf) - 1;
    LRESULT n = SendMessageA(e, EM_GETLINE, i, reinterpret_cast<LPARAM>(buf));
    EXPECT_EQ(n, lines[i].length) << i;
    EXPECT_EQ(std::string(buf, size_t(n)), lines[i].text) << i;
  }
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 4, 0), -1);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 99, 0), 3);
  SendMessageA(e, EM_SETSEL, 5, 5);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, WPARAM(-1), 0), 4) << "-1 is the caret's line";
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(-1), 0), 1);
  SendMessageA(e, EM_SETSEL, 1, 5);
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, WPARAM(-1), 0), 1 + 2) << "unselected parts of the touched lines";

  // Up and Down keep the column; Return breaks the line; Backspace joins it again whole.
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 6, 6);
  Key(e, VK_UP);
  EXPECT_EQ(Sel(e).first, 2u) << "clamped to the shorter line's end";
  Key(e, VK_DOWN);
  Key(e, VK_DOWN);
  EXPECT_EQ(Sel(e).first, 9u);
  SendMessageA(e, EM_SETSEL, 1, 1);
  Type(e, "\r");
  EXPECT_EQ(Text(e), "a\r\nb\r\ncde\r\n\r\nf");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 5);
  Type(e, "\b");
  EXPECT_EQ(Text(e), "ab\r\ncde\r\n\r\nf") << "CR LF goes as one";
  SendMessageA(e, EM_SETSEL, 2, 2);
  Key(e, VK_DELETE);
  EXPECT_EQ(Text(e), "abcde\r\n\r\nf");
  Key(e, VK_RIGHT);
  Key(e, VK_RIGHT);
  Key(e, VK_RIGHT);
  Key(e, VK_RIGHT);
  EXPECT_EQ(Sel(e).first, 7u) << "the caret steps over CR LF at once";
}

TEST_F(EditTest, WordWrapUnlessAutoHScroll) {
  const char* text = "the quick brown fox jumps over the lazy dog again and again";
  HWND wrap = Edit(ES_MULTILINE, text, {10, 10, 110, 110});
  HWND flat = Edit(ES_MULTILINE | ES_AUTOHSCROLL, text, {120, 10, 220, 110});
  int lines = int(SendMessageA(wrap, EM_GETLINECOUNT, 0, 0));
  EXPECT_GT(lines, 2);
  EXPECT_EQ(SendMessageA(flat, EM_GETLINECOUNT, 0, 0), 1);
  // Lines break after a blank, never inside a word, and cover the text without a gap.
  std::string t = text;
  int expectStart = 0;
  for (int i = 0; i < lines; ++i) {
    int start = int(SendMessageA(wrap, EM_LINEINDEX, i, 0));
    EXPECT_EQ(start, expectStart);
    if (i > 0) {
      EXPECT_EQ(t[size_t(start) - 1], ' ') << "line " << i;
    }
    expectStart = start + int(SendMessageA(wrap, EM_LINELENGTH, WPARAM(start), 0));
  }
  EXPECT_EQ(expectStart, int(t.size()));
  EXPECT_EQ(Text(wrap), text) << "soft breaks add no bytes";

  // Blanks past the edge stay on their line instead of making empty ones.
  std::string blanks = "word" + std::string(80, ' ');
  HWND tail = Edit(ES_MULTILINE, blanks.c_str(), {10, 120, 110, 220});
  EXPECT_EQ(SendMessageA(tail, EM_GETLINECOUNT, 0, 0), 1);
  // A word longer than the field breaks where it must, on a character bound.
  std::string chinese;
  for (int i = 0; i < 30; ++i) chinese += "中";
  HWND cjk = Edit(ES_MULTILINE, chinese.c_str(), {120, 120, 220, 220});
  int n = int(SendMessageA(cjk, EM_GETLINECOUNT, 0, 0));
  EXPECT_GT(n, 1);
  for (int i = 0; i < n; ++i) EXPECT_EQ(SendMessageA(cjk, EM_LINEINDEX, i, 0) % 2, 0) << "line " << i;
}

TEST_F(EditTest, VerticalScrollingByMessagesAndBar) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  HWND e = Edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), {10, 10, 210, 110});
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_TRUE(SendMessageA(e, EM_LINESCROLL, 0, 5));
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
  SCROLLINFO si{sizeof(si), SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
  EXPECT_EQ(si.nPos, 5);
  EXPECT_GT(int(si.nPage), 0);
  notes_.clear();
  SendMessageA(e, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 6);
  EXPECT_EQ(Codes(e), (std::vector<UINT>{EN_VSCROLL}));
  SendMessageA(e, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  LRESULT r = SendMessageA(e, EM_SCROLL, SB_PAGEDOWN, 0);
  EXPECT_TRUE(HIWORD(r));
  EXPECT_EQ(short(LOWORD(r)), SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  // The caret at the end comes into view on EM_SCROLLCARET.
  SendMessageA(e, EM_SETSEL, WPARAM(text.size()), LPARAM(text.size()));
  SendMessageA(e, EM_SCROLLCARET, 0, 0);
  int first = int(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_GT(first, 20);
  POINT end = PosOf(e, int(text.size()) - 1);
  RECT fmt;
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
  EXPECT_LT(end.y, fmt.bottom);
  EXPECT_GE(end.y, fmt.top);
  EXPECT_FALSE(SendMessageA(Edit(ES_AUTOHSCROLL, "one", {10, 120, 210, 144}), EM_LINESCROLL, 0, 1))
      << "a single line does not scroll by lines";
}

TEST_F(EditTest, HorizontalScrollingFollowsTheCaretAndTheBar) {
  HWND single = Edit(ES_AUTOHSCROLL, "", {10, 10, 80, 34});
  SetFocus(single);
  Type(single, std::string(60, 'x'));
  EXPECT_EQ(Text(single).size(), 60u);
  EXPECT_GT(SendMessageA(single, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled to keep the caret in view";
  RECT fmt;
  SendMessageA(single, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
  POINT last = PosOf(single, 59);
  EXPECT_LT(last.x, fmt.right);
  Key(single, VK_HOME);
  EXPECT_EQ(SendMessageA(single, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

  std::string wide(80, 'm');
  HWND multi = Edit(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, wide.c_str(), {10, 40, 110, 100});
  int x0 = PosOf(multi, 0).x;
  SendMessageA(multi, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_LT(PosOf(multi, 0).x, x0);
  EXPECT_EQ(Codes(multi), (std::vector<UINT>{EN_HSCROLL}));
  SCROLLINFO si{sizeof(si), SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(multi, SB_HORZ, &si));
  EXPECT_EQ(si.nPos, x0 - PosOf(multi, 0).x);
  SendMessageA(multi, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  EXPECT_EQ(PosOf(multi, 0).x, x0);
}

TEST_F(EditTest, DialogCodesAndColourMessages) {
  HWND single = Edit(ES_AUTOHSCROLL);
  HWND multi = Edit(ES_MULTILINE, "", {10, 40, 210, 100});
  HWND wantRet = Edit(ES_MULTILINE | ES_WANTRETURN, "", {10, 110, 210, 170});
  const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  EXPECT_EQ(SendMessageA(single, WM_GETDLGCODE, 0, 0), base);
  EXPECT_EQ(SendMessageA(multi, WM_GETDLGCODE, 0, 0), base | DLGC_WANTALLKEYS);
  MSG ret{multi, WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_EQ(SendMessageA(multi, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&ret)), base)
      << "Return goes to the default button";
  ret.hwnd = wantRet;
  EXPECT_EQ(SendMessageA(wantRet, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&ret)), base | DLGC_WANTALLKEYS);

  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  ctlColor_ = [&](UINT m, HDC dc, HWND) -> HBRUSH {
    if (m != WM_CTLCOLOREDIT) return nullptr;
    SetTextColor(dc, RGB(0, 0, 255));
    return green;
  };
  SendMessageA(single, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("WWW"));
  colorAsks_.clear();
  {
    Canvas c(single);
    EXPECT_EQ(c.At(c.w - 2, 1), RGB(0, 200, 0));
    int bluish = 0;  // glyph edges blend with the green, so look for blue over green
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) bluish += GetBValue(c.At(x, y)) > GetGValue(c.At(x, y));
    EXPECT_GT(bluish, 0) << "the text colour the parent set";
  }
  EXPECT_EQ(colorAsks_, (std::vector<UINT>{WM_CTLCOLOREDIT}));
  SendMessageA(single, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLongA(single, GWL_STYLE) & ES_READONLY);
  colorAsks_.clear();
  {
    Canvas c(single);
    EXPECT_EQ(c.At(c.w - 2, 1), GetSysColor(COLOR_BTNFACE)) << "read-only asks WM_CTLCOLORSTATIC";
  }
  SendMessageA(single, EM_SETREADONLY, FALSE, 0);
  EnableWindow(single, FALSE);
  { Canvas c(single); }
  EXPECT_EQ(colorAsks_, (std::vector<UINT>{WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC}));
  DeleteObject(green);
}

TEST_F(EditTest, SelectionPaintsInTheHighlightOnlyWhileFocused) {
  HWND e = Edit(ES_AUTOHSCROLL, "WWWW");
  HWND other = Make("Button", "b", BS_PUSHBUTTON, 2, {10, 40, 60, 60});
  COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
  SendMessageA(e, EM_SETSEL, 0, 2);
  SetFocus(e);
  RECT all{0, 0, 200, 22};
  int focused;
  {
    Canvas c(e);
    focused = c.CountOf(hl, all);
    EXPECT_GT(focused, 0);
    POINT p2 = PosOf(e, 2), p3 = PosOf(e, 3);
    EXPECT_EQ(c.CountOf(hl, RECT{p2.x + 1, 0, p3.x, c.h}), 0) << "only the selected characters";
  }
  SetFocus(other);
  ASSERT_EQ(GetFocus(), other);
  {
    Canvas c(e);
    EXPECT_EQ(c.CountOf(hl, all), 0) << "hidden without the focus";
  }
  HWND keep = Edit(ES_AUTOHSCROLL | ES_NOHIDESEL, "WWWW", {10, 70, 210, 94});
  SendMessageA(keep, EM_SETSEL, 0, 2);
  Canvas c(keep);
  EXPECT_GT(c.CountOf(hl, all), 0);
}

TEST_F(EditTest, MarginsAndFormatRect) {
  HWND e = Edit(ES_MULTILINE, "text", {10, 10, 210, 110});
  SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(7, 9));
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(7, 9));
  RECT client, fmt;
  GetClientRect(e, &client);
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
  EXPECT_EQ(fmt.left, 7);
  EXPECT_EQ(fmt.right, client.right - 9);
  EXPECT_EQ(PosOf(e, 0).x, 7);
  RECT mine{20, 15, 150, 80};
  SendMessageA(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&mine));
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
  EXPECT_TRUE(EqualRect(&fmt, &mine));
  EXPECT_EQ(PosOf(e, 0).x, 20);
  EXPECT_EQ(PosOf(e, 0).y, 15);

  HWND left = Edit(ES_LEFT, "ab", {10, 120, 210, 144});
  HWND center = Edit(ES_CENTER, "ab", {10, 150, 210, 174});
  HWND right = Edit(ES_RIGHT, "ab", {10, 180, 210, 204});
  int l = PosOf(left, 0).x, c = PosOf(center, 0).x, r = PosOf(right, 0).x;
  EXPECT_LT(l, 5);
  EXPECT_GT(c, l + 50);
  EXPECT_GT(r, c + 50);
  EXPECT_EQ(SendMessageA(right, EM_CHARFROMPOS, 0, Pt(r - 1, 5)) & 0xFFFF, 0) << "clicks follow the alignment";
}

// The answers of the flag, undo-buffer, IME-status and format-rectangle messages.
TEST_F(EditTest, FlagUndoBufferImeStatusAndFormatRectAnswer) {
  HWND multi = Edit(ES_MULTILINE, "abc", {10, 40, 210, 100});
  HWND single = Edit(ES_AUTOHSCROLL, "abc");
  SendMessageA(multi, EM_SETSEL, 3, 3);
  Type(multi, "d");
  RECT fmt{4, 4, 150, 50};
  controlstest::ExpectAnswers(multi, {
      {EM_SETMODIFY, FALSE, 0, 0},
      {EM_GETMODIFY, 0, 0, 0},
      {EM_SETMODIFY, TRUE, 0, 0},
      {EM_GETMODIFY, 0, 0, 1},
      {EM_CANUNDO, 0, 0, 1},
      {EM_EMPTYUNDOBUFFER, 0, 0, 0},
      {EM_CANUNDO, 0, 0, 0},
      {EM_UNDO, 0, 0, FALSE},
      {EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING, EIMES_GETCOMPSTRATONCE, 0},
      {EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING, EIMES_CANCELCOMPSTRINFOCUS, EIMES_GETCOMPSTRATONCE},
      {EM_GETIMESTATUS, EMSIS_COMPOSITIONSTRING, 0, EIMES_CANCELCOMPSTRINFOCUS},
      {EM_SETIMESTATUS, 0x7, 0, 0},  // other status types are not kept
      {EM_GETIMESTATUS, 0x7, 0, 0},
      {EM_GETTHUMB, 0, 0, 0},
      {EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&fmt), 0},
  });
  controlstest::ExpectAnswers(single, {
      {EM_GETTHUMB, 0, 0, 0},
      {EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&fmt), 0},
  });
  EXPECT_EQ(Text(multi), "abcd") << "emptying the undo buffer keeps the text";
  RECT got{};
  SendMessageA(multi, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(std::vector<LONG>({got.left, got.top, got.right, got.bottom}), std::vector<LONG>({4, 4, 150, 50}));
  SendMessageA(single, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_NE(got.right, 150) << "a single-line field keeps its own rectangle";
}

// A composed character arrives whole, as one change; a single byte is typed as WM_CHAR.
TEST_F(EditTest, ImeCharTypesTheWholeCharacter) {
  HWND e = Edit(ES_AUTOHSCROLL);
  SetFocus(e);
  notes_.clear();
  EXPECT_EQ(SendMessageA(e, WM_IME_CHAR, 0xA4A4, 1), 0);
  EXPECT_EQ(SendMessageA(e, WM_IME_CHAR, 'x', 1), 0);
  EXPECT_EQ(Text(e), "\xA4\xA4x");
  EXPECT_EQ(Codes(e), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{3, 3}));
}

}  // namespace
}  // namespace btnedit
