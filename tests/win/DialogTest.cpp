// The dialog manager: templates, creation, item calls, keyboard navigation, modal loops.
// The controls are small stand-ins registered here that answer the dialog manager as the
// real ones do; the suites are parameterized on class names so that they run against the
// real "Button"/"Edit"/"Static" classes too, where those are registered.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "zwin/Messages.h"
#include "../../platform/win/src/GdiFontDetail.h"

namespace {

constexpr UINT kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1, kBmSetStyle = 0x00F4, kBmClick = 0x00F5;
constexpr UINT kEmGetSel = 0x00B0, kEmSetSel = 0x00B1;
constexpr UINT kChecked = 1;
// Button types share the low four bits of the style, which is why the code compares them after
// masking with 0xF and not as single flags.
constexpr DWORD kPush = 0x0, kDefPush = 0x1, kCheckBox = 0x3, kAutoRadio = 0x9, kGroupBox = 0x7;
constexpr DWORD kEsMultiline = 0x4, kEsWantReturn = 0x1000;

// ---- a template builder: the Windows in-memory layout, byte by byte ----

class TemplateBuilder {
 public:
  // Writes the header of either layout. The extended one starts with its version, the 0xFFFF
  // signature and a help ID and puts the extended style before the style; the older one has the
  // style first and neither signature nor help ID.
  TemplateBuilder(bool extended, DWORD style, short x, short y, short cx, short cy, const char16_t* title,
                  WORD pointSize = 0, const char16_t* face = nullptr, DWORD exStyle = 0)
      : extended_(extended) {
    if (extended) {
      W(1), W(0xFFFF), D(0), D(exStyle), D(style);
    } else {
      D(style), D(exStyle);
    }
    // The number of items isn't known yet. Its position is remembered, a zero is written, and each
    // Item call patches it.
    countAt_ = bytes_.size();
    W(0), W(x), W(y), W(cx), W(cy);
    W(0);  // no menu
    W(0);  // the dialog class
    S(title);
    // The font fields may be present only with DS_SETFONT; without the flag a reader would take
    // them for the first item. The extended layout adds the weight, an italic byte and a character
    // set byte between size and face.
    if (style & DS_SETFONT) {
      W(pointSize);
      if (extended) W(FW_BOLD), bytes_.push_back(1), bytes_.push_back(136);
      S(face);
    }
  }
  // className: a name, or nullptr with atom set (0x0080 Button .. 0x0085 ComboBox).
  TemplateBuilder& Item(const char* className, WORD atom, const char16_t* text, DWORD style, short x, short y,
                        short cx, short cy, DWORD id, std::vector<BYTE> data = {}, WORD textOrdinal = 0) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    // The two layouts also order an item's styles differently: help ID, extended style and style
    // here, but style and extended style in the older form. WS_CHILD is added for the caller.
    if (extended_) {
      D(0), D(0), D(style | WS_CHILD);
    } else {
      D(style | WS_CHILD), D(0);
    }
    W(x), W(y), W(cx), W(cy);
    // The extended layout stores a 32-bit control ID, the older one 16 bits. An ID of 0x12345
    // would shrink to 0x2345 there, so the tests use it with the extended layout alone.
    if (extended_) D(id);
    else W(static_cast<WORD>(id));
    if (className) {
      for (const char* p = className; *p; ++p) W(static_cast<unsigned char>(*p));
      W(0);
    } else {
      // 0xFFFF in place of a first character says that the next word is a number and not text. The
      // item's text uses the same marker when it names a resource by ordinal.
      W(0xFFFF), W(atom);
    }
    if (textOrdinal) W(0xFFFF), W(textOrdinal);
    else S(text);
    // The creation data follows its length. Data of odd length, such as one byte, leaves the
    // buffer off a DWORD boundary; the padding at the start of the next Item call restores it.
    W(static_cast<WORD>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    ++count_;
    // Patches just the low byte of the count word, which is enough for up to 255 items.
    bytes_[countAt_] = static_cast<BYTE>(count_);
    return *this;
  }
  // Points into the vector. Another Item call may move the buffer, so the pointer is fetched after
  // the last item, and the builder must outlive its use.
  LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(bytes_.data()); }
  const std::vector<BYTE>& Bytes() const { return bytes_; }

 private:
  // Writes the low byte first, and D the low word first, so the bytes come out in Windows' order
  // whatever the machine's own order is.
  void W(WORD v) { bytes_.push_back(static_cast<BYTE>(v)), bytes_.push_back(static_cast<BYTE>(v >> 8)); }
  void D(DWORD v) { W(static_cast<WORD>(v)), W(static_cast<WORD>(v >> 16)); }
  // A null pointer writes the terminator alone, which reads as an empty string.
  void S(const char16_t* s) {
    for (; s && *s; ++s) W(*s);
    W(0);
  }
  bool extended_;
  size_t countAt_ = 0;
  int count_ = 0;
  std::vector<BYTE> bytes_;  // a vector's buffer is aligned enough for the DWORD reads
};

// ---- stand-in controls ----

int g_setFontCount = 0;
HFONT g_lastSetFont = nullptr;

// The check state lives in the window's extra bytes at offset 0. That needs a class registered
// with cbWndExtra of at least 8, as RegisterTestControls does.
LPARAM CheckOf(HWND h) { return GetWindowLongPtrA(h, 0); }

void ClickRadio(HWND h) {
  // An auto radio button clears the others of its group.
  HWND first = h;
  // Walks back to the sibling that carries WS_GROUP, or to the first sibling when none does.
  // Starting from "Green" in the standard dialog it stops at "Red".
  while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The first window carries WS_GROUP itself and must not end its own group, hence the test
    // against first. The next one that carries it, "Keep" in the standard dialog, belongs to the
    // following group.
    if (c != first && (GetWindowLongA(c, GWL_STYLE) & WS_GROUP)) break;
    if ((GetWindowLongA(c, GWL_STYLE) & 0xF) == kAutoRadio) SetWindowLongPtrA(c, 0, c == h);
  }
}

LRESULT CALLBACK TestButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Read again for each message, because kBmSetStyle changes the type while the button exists.
  const DWORD type = GetWindowLongA(h, GWL_STYLE) & 0xF;
  switch (m) {
    case WM_GETDLGCODE:
      switch (type) {
        // The dialog manager learns from this answer which button may carry the default look.
        // Check boxes and owner-drawn buttons fall through to the plain DLGC_BUTTON below, so
        // their style is left alone.
        case kPush: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case kDefPush: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case kAutoRadio: case 0x4: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case kGroupBox: return DLGC_STATIC;
      }
      return DLGC_BUTTON;
    case kBmSetStyle:
      // Replaces the low word only. The WS_ bits in the high word, among them visibility, tab stop
      // and group, have to survive a change of the default look.
      SetWindowLongA(h, GWL_STYLE, (GetWindowLongA(h, GWL_STYLE) & ~0xFFFF) | LOWORD(w));
      return 0;
    case kBmGetCheck: return CheckOf(h);
    case kBmSetCheck: SetWindowLongPtrA(h, 0, static_cast<LONG_PTR>(w)); return 0;
    case kBmClick:
      if (type == kAutoRadio) ClickRadio(h);
      if (type == kCheckBox) SetWindowLongPtrA(h, 0, !CheckOf(h));
      // Sent after the state has changed, so a handler that asks for the check state sees the new
      // one. The notification code is 0, the value RecordingProc accepts as a click.
      SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), 0), reinterpret_cast<LPARAM>(h));
      return 0;
    case WM_SETFONT:
      ++g_setFontCount;
      g_lastSetFont = reinterpret_cast<HFONT>(w);
      return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

LRESULT CALLBACK TestEditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_GETDLGCODE: {
      // The flags decide how keys are routed: WANTCHARS keeps plain letters from being taken as
      // mnemonics, HASSETSEL lets Tab select the text, and WANTARROWS leaves the arrow keys to the
      // edit.
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      const DWORD style = GetWindowLongA(h, GWL_STYLE);
      auto* msg = reinterpret_cast<MSG*>(l);
      // l carries the message under consideration and is null when the code is asked for in
      // general, so it is checked before it is read. Enter is claimed only by a multi-line edit
      // that also has the want-return style.
      if ((style & kEsMultiline) && (style & kEsWantReturn) && msg && msg->message == WM_KEYDOWN &&
          msg->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    // Start and end are packed as two 16-bit halves. An end of -1 is kept as 0xFFFF and turned
    // back into -1 by the cast to short when it is read.
    case kEmSetSel: SetWindowLongPtrA(h, 0, MAKELONG(w, l)); return 0;
    case kEmGetSel: {  // -1 ends at the text's end
      LONG_PTR sel = GetWindowLongPtrA(h, 0);
      int len = GetWindowTextLengthA(h);
      int start = static_cast<short>(LOWORD(sel)), end = static_cast<short>(HIWORD(sel));
      // For a text of three characters, a stored pair of 0 and -1 comes back as 0 and 3, which is
      // what the select-all checks compare with.
      return MAKELONG(start < 0 ? len : start, end < 0 ? len : end);
    }
    case WM_CHAR: {
      char buf[256];
      // The count given is one less than the buffer, so at most 254 characters are read and both
      // the new character and the terminator still fit. The character is appended at the end
      // whatever the selection is.
      int n = GetWindowTextA(h, buf, sizeof buf - 1);
      buf[n] = static_cast<char>(w);
      buf[n + 1] = 0;
      SetWindowTextA(h, buf);
      return 0;
    }
    case WM_SETFONT: ++g_setFontCount; return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

LRESULT CALLBACK TestStaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_GETDLGCODE) return DLGC_STATIC;
  if (m == WM_SETFONT) return ++g_setFontCount, 0;
  return DefWindowProcA(h, m, w, l);
}

// Registers the three classes once per process, since a second registration under the same name
// would fail. The same WNDCLASSA is reused, so they all get the eight extra bytes that hold a
// check state or a selection.
void RegisterTestControls() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  wc.cbWndExtra = 8;
  wc.lpfnWndProc = TestButtonProc;
  wc.lpszClassName = "ZDlgButton";
  RegisterClassA(&wc);
  wc.lpfnWndProc = TestEditProc;
  wc.lpszClassName = "ZDlgEdit";
  RegisterClassA(&wc);
  wc.lpfnWndProc = TestStaticProc;
  wc.lpszClassName = "ZDlgStatic";
  RegisterClassA(&wc);
}

struct Classes {
  const char* button;
  const char* edit;
  const char* stat;
  bool real;
};
void PrintTo(const Classes& c, std::ostream* os) { *os << c.button << "/" << c.edit << "/" << c.stat; }

// ---- the dialog procedure: records commands, and ends a modal dialog on them ----

struct Recorder {
  std::vector<int> commands;
  std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> hook;
  bool endOnCommand = false;
};
// The dialog procedure has no argument for test data during creation, so it reaches its recorder
// through this global. It has to be set before a dialog is created.
Recorder* g_rec = nullptr;

INT_PTR CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // A nonzero answer from the hook is returned as it stands. On zero the ordinary handling below
  // goes on, so a hook that merely watches returns 0.
  if (g_rec && g_rec->hook)
    if (INT_PTR r = g_rec->hook(h, m, w, l)) return r;
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND && HIWORD(w) == 0 && g_rec) {  // clicks only, not the edits' notifications
    g_rec->commands.push_back(LOWORD(w));
    // The control's ID becomes the result of the modal call, so a test can tell from the return
    // value which command ended the dialog.
    if (g_rec->endOnCommand) EndDialog(h, LOWORD(w));
    return TRUE;
  }
  return FALSE;
}

enum Id { kName = 100, kNameLabel, kEdit2, kHidden, kDisabled, kRadio1, kRadio2, kRadio3, kCheck, kApply, kPage,
          kPageEdit, kGroupAfter };

class DialogTest : public ::testing::TestWithParam<Classes> {
 protected:
  void SetUp() override {
    RegisterTestControls();
    c_ = GetParam();
    if (c_.real) {
      WNDCLASSA wc;
      // The system suite needs all three classes. If one is missing the test is skipped, not
      // failed, and the window class structure is filled just to ask the question.
      if (!GetClassInfoA(nullptr, c_.button, &wc) || !GetClassInfoA(nullptr, c_.edit, &wc) ||
          !GetClassInfoA(nullptr, c_.stat, &wc))
        GTEST_SKIP() << "the system controls are not registered in this build";
    }
    rec_ = Recorder{};
    g_rec = &rec_;
    zwin::SetKeyState(VK_SHIFT, 0);
  }
  void TearDown() override {
    // Some windows are gone already, destroyed by the test itself, so each handle is checked
    // before it is destroyed.
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    g_rec = nullptr;
    zwin::SetKeyState(VK_SHIFT, 0);
  }

  // Label, edit, hidden and disabled tab stops, a second edit, a radio group, a check box,
  // Apply, OK (default) and Cancel.
  TemplateBuilder Standard(DWORD extraStyle = 0) {
    // The extended layout with a caption, a modal frame and a font. WS_VISIBLE is left out unless
    // the caller adds it through extraStyle, and Create then shows the dialog.
    TemplateBuilder t(true, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | extraStyle, 10, 10, 200,
                      140, u"Dialog", 9, u"MS Shell Dlg");
    // Items become children in the order written here, and Tab, the arrow keys and the mnemonics
    // follow that order. The label has to come right before the edit it names for Alt+N to find
    // it.
    t.Item(c_.stat, 0, u"&Name:", WS_VISIBLE, 5, 5, 40, 10, kNameLabel);
    t.Item(c_.edit, 0, u"abc", WS_TABSTOP | WS_VISIBLE, 50, 5, 80, 12, kName);
    t.Item(c_.edit, 0, u"", WS_TABSTOP, 50, 20, 80, 12, kHidden);  // never shown
    t.Item(c_.edit, 0, u"", WS_TABSTOP | WS_VISIBLE | WS_DISABLED, 50, 35, 80, 12, kDisabled);
    t.Item(c_.edit, 0, u"", WS_TABSTOP | WS_VISIBLE, 50, 50, 80, 12, kEdit2);
    // WS_GROUP here opens the radio group and WS_GROUP on "Keep" closes it. Only the first radio
    // button is a tab stop, so Tab visits the group once and the arrows move inside it.
    t.Item(c_.button, 0, u"&Red", kAutoRadio | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 5, 65, 40, 10, kRadio1);
    t.Item(c_.button, 0, u"&Green", kAutoRadio | WS_VISIBLE, 5, 75, 40, 10, kRadio2);
    t.Item(c_.button, 0, u"Bl&ue", kAutoRadio | WS_VISIBLE, 5, 85, 40, 10, kRadio3);
    t.Item(c_.button, 0, u"&Keep", kCheckBox | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 5, 100, 60, 10, kCheck);
    t.Item(c_.button, 0, u"&Apply", kPush | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 30, 120, 40, 14, kApply);
    // The one button with the default style. It is the button Enter presses while the focus is on
    // something other than a push button.
    t.Item(c_.button, 0, u"OK", kDefPush | WS_TABSTOP | WS_VISIBLE, 80, 120, 40, 14, IDOK);
    t.Item(c_.button, 0, u"Cancel", kPush | WS_TABSTOP | WS_VISIBLE, 130, 120, 40, 14, IDCANCEL);
    return t;
  }

  // Remembers the dialog for TearDown. One that isn't visible yet is shown and activated, so that
  // the focus is inside it before a test starts sending keys; tests that check creation itself
  // pass false or don't use this helper.
  HWND Create(const TemplateBuilder& t, HWND parent = nullptr, bool show = true) {
    HWND h = CreateDialogIndirectParamA(nullptr, t.Get(), parent, RecordingProc, 0);
    EXPECT_NE(h, nullptr);
    if (h) {
      windows_.push_back(h);
      if (show && !IsWindowVisible(h)) {
        ShowWindow(h, SW_SHOW);
        SetActiveWindow(h);  // as SW_SHOW does on Windows
      }
    }
    return h;
  }

  // What a message loop that calls IsDialogMessage does with a key at the focus window.
  void Key(HWND dlg, UINT vk, bool shift = false) {
    // 0x80 is the bit that means a key is down. It is cleared again below, so a Shift doesn't leak
    // into the next key.
    zwin::SetKeyState(VK_SHIFT, shift ? 0x80 : 0);
    MSG m{GetFocus(), WM_KEYDOWN, vk, 1};
    // The message is handed over directly and not posted. TRUE means that the dialog manager took
    // it and the loop must not dispatch it again.
    EXPECT_TRUE(IsDialogMessageA(dlg, &m));
    zwin::SetKeyState(VK_SHIFT, 0);
  }
  void Char(HWND dlg, char ch, bool alt) {
    // Alt with a letter arrives as WM_SYSCHAR, a plain letter as WM_CHAR. If nothing has the focus
    // the dialog itself is the target, and the cast keeps characters above 0x7F from turning
    // negative.
    MSG m{GetFocus() ? GetFocus() : dlg, UINT(alt ? WM_SYSCHAR : WM_CHAR), static_cast<unsigned char>(ch), 1};
    EXPECT_TRUE(IsDialogMessageA(dlg, &m));
  }
  static int FocusId() { return GetDlgCtrlID(GetFocus()); }
  // The button's type alone, with the other style bits masked away, so it can be compared with
  // kPush and kDefPush.
  static DWORD Type(HWND dlg, int id) { return GetWindowLongA(GetDlgItem(dlg, id), GWL_STYLE) & 0xF; }

  Classes c_{};
  Recorder rec_;
  std::vector<HWND> windows_;
};

// ---- templates ----

TEST(DialogTemplate, BothLayoutsCreateTheirControls) {
  RegisterTestControls();
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "DLGTEMPLATEEX" : "DLGTEMPLATE");
    TemplateBuilder t(extended, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 100, 50, u"\u8a31\u529f", 9, u"MS Shell Dlg");
    std::vector<BYTE> data{0xAB, 0xCD};
    t.Item("ZDlgStatic", 0, u"x", 0, 1, 2, 30, 8, 41, data);
    t.Item("ZDlgButton", 0, nullptr, 0, 1, 12, 30, 8, 42, {}, 7);  // text by ordinal
    t.Item("ZDlgEdit", 0, u"e", WS_TABSTOP, 1, 22, 30, 8, extended ? 0x12345 : 43);

    Recorder rec;
    // The recorder is a local of this pass through the loop, so the global is cleared as soon as
    // creation returns; messages that come later find no recorder.
    g_rec = &rec;
    HWND dlg = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingProc, 0);
    g_rec = nullptr;
    ASSERT_NE(dlg, nullptr);
    char title[16] = {};
    GetWindowTextA(dlg, title, sizeof title);
    EXPECT_STREQ(title, "許功");  // UTF-16 in the template, CP950 here
    char cls[16];
    GetClassNameA(dlg, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    ASSERT_NE(GetDlgItem(dlg, 41), nullptr);
    char text[8] = {};
    GetWindowTextA(GetDlgItem(dlg, 42), text, sizeof text);
    // A text given by ordinal reaches the control as the byte 0xFF followed by the number, here 7,
    // and not as an empty string.
    EXPECT_EQ(std::string(text), std::string("\xFF\x07"));
    EXPECT_NE(GetDlgItem(dlg, extended ? 0x12345 : 43), nullptr);
    // Dialog units through the dialog font: the control's rectangle is MapDialogRect's.
    RECT want{1, 12, 31, 20};
    // The item stands at 1, 12 and measures 30 by 8 dialog units, so its right edge is 31 and its
    // bottom 20. MapDialogRect turns these units into pixels with the dialog's own font.
    ASSERT_TRUE(MapDialogRect(dlg, &want));
    RECT got;
    GetWindowRect(GetDlgItem(dlg, 42), &got);
    // GetWindowRect answers in screen coordinates. The rectangle is moved as two points, its
    // corners, into the dialog's client area, where the template's positions are counted.
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
    RECT client;
    GetClientRect(dlg, &client);
    RECT whole{0, 0, 100, 50};
    MapDialogRect(dlg, &whole);
    // The template's 100 by 50 is the size of the client area, so the caption has to be added
    // around it and not taken out of it.
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
    DestroyWindow(dlg);
  }
}

TEST(DialogTemplate, PredefinedAtomsNameTheSystemClasses) {
  // An atom 0x0080 item asks for "Button": the template is read right whether or not that
  // class exists in this build, and creation fails cleanly when it does not.
  TemplateBuilder t(false, WS_POPUP, 0, 0, 50, 20, u"");
  t.Item(nullptr, 0x0080, u"b", 0, 0, 0, 10, 10, 1);
  WNDCLASSA wc;
  const bool haveButton = GetClassInfoA(nullptr, "Button", &wc);
  // Created without a recorder, which RecordingProc allows: it then answers WM_INITDIALOG and lets
  // the rest go to the default handling.
  HWND dlg = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingProc, 0);
  if (haveButton) {
    ASSERT_NE(dlg, nullptr);
    char cls[16];
    GetClassNameA(GetDlgItem(dlg, 1), cls, sizeof cls);
    EXPECT_STREQ(cls, "Button");
    DestroyWindow(dlg);
  } else {
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  }
}

TEST(DialogTemplate, MalformedTemplatesFail) {
  RegisterTestControls();
  // An unknown predefined atom, and a control class nobody registered.
  TemplateBuilder badAtom(false, WS_POPUP, 0, 0, 50, 20, u"");
  badAtom.Item(nullptr, 0x0099, u"", 0, 0, 0, 1, 1, 1);
  EXPECT_EQ(CreateDialogIndirectParamA(nullptr, badAtom.Get(), nullptr, RecordingProc, 0), nullptr);
  TemplateBuilder noClass(false, WS_POPUP, 0, 0, 50, 20, u"");
  noClass.Item("ZDlgNoSuchClass", 0, u"", 0, 0, 0, 1, 1, 1);
  EXPECT_EQ(CreateDialogIndirectParamA(nullptr, noClass.Get(), nullptr, RecordingProc, 0), nullptr);
  // ... unless the template allows it.
  TemplateBuilder lenient(false, WS_POPUP | DS_NOFAILCREATE, 0, 0, 50, 20, u"");
  lenient.Item("ZDlgNoSuchClass", 0, u"", 0, 0, 0, 1, 1, 1);
  // The second item proves that creation goes on after the one that failed, and doesn't just keep
  // the dialog with whatever came before.
  lenient.Item("ZDlgStatic", 0, u"", 0, 0, 0, 1, 1, 2);
  HWND ok = CreateDialogIndirectParamA(nullptr, lenient.Get(), nullptr, RecordingProc, 0);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(GetDlgItem(ok, 1), nullptr);
  EXPECT_NE(GetDlgItem(ok, 2), nullptr);
  DestroyWindow(ok);
  // A resource that does not exist.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(31999), nullptr, RecordingProc, 0), -1);
  // The failed call returned -1, which keeps "could not be created" apart from the results that
  // the tests hand to EndDialog.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// ---- creation ----

TEST_P(DialogTest, InitDialogFontAndFirstFocus) {
  HWND seenFocusArg = nullptr;
  LPARAM seenParam = 0;
  HFONT setFont = nullptr;
  rec_.hook = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> INT_PTR {
    if (m == WM_SETFONT) setFont = reinterpret_cast<HFONT>(w);
    if (m == WM_INITDIALOG) {
      seenFocusArg = reinterpret_cast<HWND>(w);
      seenParam = l;
    }
    return 0;
  };
  // The counter is global and still holds the messages of earlier tests, so it is cleared before
  // the dialog is made.
  g_setFontCount = 0;
  TemplateBuilder t = Standard(WS_VISIBLE);
  HWND dlg = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingProc, 0x5150);
  ASSERT_NE(dlg, nullptr);
  windows_.push_back(dlg);
  EXPECT_EQ(seenParam, 0x5150);
  // WM_INITDIALOG carries the control that is to get the focus. The label comes first in the
  // template but isn't a tab stop, so it is the edit after it.
  EXPECT_EQ(seenFocusArg, GetDlgItem(dlg, kName));
  EXPECT_EQ(FocusId(), kName);
  EXPECT_EQ(SendDlgItemMessageA(dlg, kName, kEmGetSel, 0, 0), MAKELONG(0, 3)) << "select-all on first focus";
  ASSERT_NE(setFont, nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)), setFont);
  if (!c_.real) {
    EXPECT_EQ(g_setFontCount, 12) << "every control gets the template's font";
  }
  // The low word is the default button's ID, the high word the mark that there is one at all.
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  EXPECT_TRUE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dlg, DWLP_DLGPROC)), RecordingProc);
}

TEST_P(DialogTest, InitDialogReturningFalseKeepsTheFocusItChose) {
  rec_.hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
    if (m == WM_INITDIALOG) {
      SetFocus(GetDlgItem(h, kEdit2));
      return FALSE;
    }
    return 0;
  };
  // The procedure's FALSE must not be mistaken for "not handled", which would give TRUE.
  TemplateBuilder t = Standard(WS_VISIBLE);
  HWND dlg = Create(t, nullptr, false);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kEdit2));
}

TEST_P(DialogTest, MessageResultsAndDlgProcAnswers) {
  // A dialog procedure answers through DWLP_MSGRESULT, except for the messages whose
  // value is the procedure's own return.
  HBRUSH brush = GetSysColorBrush(COLOR_INFOBK);
  rec_.hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
    if (m == WM_USER + 50) {
      // TRUE just says that the message was handled; the value the sender receives is the one
      // stored here. Without the store the caller would get whatever was there before.
      SetWindowLongPtrA(h, DWLP_MSGRESULT, 1234);
      return TRUE;
    }
    // For colour messages the brush is the return value itself, so nothing is stored in
    // DWLP_MSGRESULT.
    if (m == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(brush);
    return 0;
  };
  HWND dlg = Create(Standard());
  EXPECT_EQ(SendMessageA(dlg, WM_USER + 50, 0, 0), 1234);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(dlg, WM_CTLCOLORDLG, 0, 0)), brush);
  rec_.hook = nullptr;
  // With the hook gone the procedure declines the message, and the dialog manager has to supply
  // the standard face brush on its own.
  HDC dc = GetDC(dlg);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(dlg, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), 0)),
            GetSysColorBrush(COLOR_3DFACE));
  ReleaseDC(dlg, dc);
  SetWindowLongPtrA(dlg, DWLP_USER, 77);
  EXPECT_EQ(GetWindowLongPtrA(dlg, DWLP_USER), 77);
}

// ---- the item calls ----

TEST_P(DialogTest, DlgItemIntParsesAsWindows) {
  HWND dlg = Create(Standard());
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  } cases[] = {
      {"12", FALSE, TRUE, 12},
      {"  -5", TRUE, TRUE, static_cast<UINT>(-5)},
      {"-5", FALSE, FALSE, 0},
      {"4294967295", FALSE, TRUE, 4294967295u},
      {"4294967296", FALSE, FALSE, 0},
      {"2147483647", TRUE, TRUE, 2147483647u},
      {"2147483648", TRUE, FALSE, 0},
      {"-2147483648", TRUE, TRUE, 0x80000000u},
      {"12x", FALSE, FALSE, 0},
      {"12 ", FALSE, TRUE, 12},
      {"", FALSE, FALSE, 0},
      {"-", TRUE, FALSE, 0},
  };
  // The table sits on the borders: 4294967295 is the largest unsigned value and 4294967296 one too
  // many, while the signed range runs from -2147483648 to 2147483647. Blanks before or after the
  // digits are accepted, a letter isn't, and failure gives 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemTextA(dlg, kName, c.text);
    // 2 is neither TRUE nor FALSE, so the check below also shows that the call really wrote its
    // answer.
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(dlg, kName, &ok, c.isSigned), c.value);
    EXPECT_EQ(ok, c.ok);
  }
  // The number travels as a UINT; the final TRUE makes it read as signed, so it is written as
  // "-42" and not as 4294967254. The length returned below leaves the terminator out.
  ASSERT_TRUE(SetDlgItemInt(dlg, kName, static_cast<UINT>(-42), TRUE));
  char buf[16];
  EXPECT_EQ(GetDlgItemTextA(dlg, kName, buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "-42");
  BOOL ok = TRUE;
  EXPECT_EQ(GetDlgItemInt(dlg, 9999, &ok, TRUE), 0u);
  EXPECT_FALSE(ok);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CONTROL_ID_NOT_FOUND));
}

TEST_P(DialogTest, CheckCallsReachTheButtons) {
  HWND dlg = Create(Standard());
  ASSERT_TRUE(CheckDlgButton(dlg, kCheck, kChecked));
  EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), UINT(kChecked));
  // The first two IDs give the range and the last one the button to check. The others in the range
  // are cleared, which the neighbours on both sides confirm.
  ASSERT_TRUE(CheckRadioButton(dlg, kRadio1, kRadio3, kRadio2));
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio1), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio2), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio3), 0u);
  EXPECT_EQ(SendDlgItemMessageA(dlg, kRadio2, kBmGetCheck, 0, 0), 1);
  EXPECT_FALSE(CheckDlgButton(dlg, 9999, kChecked));
}

TEST(DialogUnits, BaseUnitsComeFromTheFont) {
  RegisterTestControls();
  LONG units = GetDialogBaseUnits();
  // Loose lower limits and not exact sizes, because the numbers depend on the font the machine
  // provides.
  EXPECT_GT(LOWORD(units), 3);
  EXPECT_GT(HIWORD(units), 8);
  // A bigger template font gives bigger dialog units.
  auto clientWidth = [](WORD pt) {
    TemplateBuilder t(false, WS_POPUP | DS_SETFONT, 0, 0, 100, 100, u"", pt, u"MS Shell Dlg");
    HWND dlg = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingProc, 0);
    // The width of 100 dialog units in pixels serves as the measure of the font: the more it
    // measures, the larger the letters are.
    RECT r{0, 0, 100, 100};
    MapDialogRect(dlg, &r);
    DestroyWindow(dlg);
    return r.right;
  };
  EXPECT_GT(clientWidth(18), clientWidth(9));
  // Each dialog makes its own font object from its template: a second one in
  // the same font takes the units of the first without shaping the letters again.
  const LONG first = clientWidth(11);
  const size_t shaped = zwin::text::LayoutCacheSize();
  EXPECT_EQ(clientWidth(11), first);
  EXPECT_EQ(zwin::text::LayoutCacheSize(), shaped);
  RECT r{};
  HWND plain = CreateWindowExA(0, "ZDlgStatic", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(MapDialogRect(plain, &r)) << "not a dialog";
  DestroyWindow(plain);
}

// ---- keyboard navigation ----

TEST_P(DialogTest, TabOrderSkipsHiddenAndDisabledAndWraps) {
  HWND dlg = Create(Standard());
  ASSERT_EQ(FocusId(), kName);
  SetDlgItemTextA(dlg, kEdit2, "hello");
  // Leaves a collapsed selection in the middle of "hello". The range 0 to 5 found further down can
  // then only have come from Tab selecting the text.
  SendDlgItemMessageA(dlg, kEdit2, kEmSetSel, 2, 2);
  std::vector<int> forward;
  // Six presses reach six different controls. The hidden and the disabled edit are left out, and
  // so are the second and third radio buttons, which aren't tab stops.
  for (int i = 0; i < 6; ++i) {
    Key(dlg, VK_TAB);
    forward.push_back(FocusId());
  }
  EXPECT_EQ(forward, (std::vector<int>{kEdit2, kRadio1, kCheck, kApply, IDOK, IDCANCEL}));
  Key(dlg, VK_TAB);
  EXPECT_EQ(FocusId(), kName) << "wraps";
  Key(dlg, VK_TAB, true);
  EXPECT_EQ(FocusId(), IDCANCEL) << "Shift+Tab wraps back";
  Key(dlg, VK_TAB, true);
  EXPECT_EQ(FocusId(), IDOK);
  EXPECT_EQ(SendDlgItemMessageA(dlg, kEdit2, kEmGetSel, 0, 0), MAKELONG(0, 5)) << "Tab selects an edit's text";
  EXPECT_TRUE(rec_.commands.empty());

  // A multi-line edit that wants Enter keeps it: the default button is not pressed.
  TemplateBuilder t(false, WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, u"");
  // Both styles are needed for the edit to answer DLGC_WANTMESSAGE when it is asked about Enter.
  // Without that answer the key would press OK and record a command.
  t.Item(c_.edit, 0, u"", WS_TABSTOP | WS_VISIBLE | kEsMultiline | kEsWantReturn, 0, 0, 50, 30, kName);
  t.Item(c_.button, 0, u"OK", kDefPush | WS_TABSTOP | WS_VISIBLE, 0, 40, 40, 14, IDOK);
  HWND multi = Create(t);
  ASSERT_EQ(FocusId(), kName);
  Key(multi, VK_RETURN);
  EXPECT_EQ(FocusId(), kName);
  EXPECT_TRUE(rec_.commands.empty());
}

TEST_P(DialogTest, TabEntersControlParentPages) {
  // A DS_CONTROL child dialog (a page in a sheet) is crossed by Tab as part of its parent.
  TemplateBuilder sheet(false, WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, u"sheet");
  sheet.Item(c_.edit, 0, u"", WS_TABSTOP | WS_VISIBLE, 0, 0, 50, 12, kName);
  sheet.Item(c_.button, 0, u"OK", kDefPush | WS_TABSTOP | WS_VISIBLE, 0, 80, 40, 14, IDOK);
  HWND dlg = Create(sheet);
  TemplateBuilder page(false, WS_CHILD | WS_VISIBLE | DS_CONTROL | WS_CAPTION, 0, 20, 150, 50, u"page");
  page.Item(c_.edit, 0, u"", WS_TABSTOP | WS_VISIBLE, 0, 0, 50, 12, kPageEdit);
  HWND pageWnd = CreateDialogIndirectParamA(nullptr, page.Get(), dlg, RecordingProc, 0);
  ASSERT_NE(pageWnd, nullptr);
  // DS_CONTROL makes the page a window whose children belong to the parent's navigation, and it
  // takes the caption off although the template asked for one.
  EXPECT_TRUE(GetWindowLongA(pageWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_FALSE(GetWindowLongA(pageWnd, GWL_STYLE) & WS_CAPTION);
  // The page sits last in z-order; the focus walks edit, OK, page edit.
  SetFocus(GetDlgItem(dlg, kName));
  Key(dlg, VK_TAB);
  EXPECT_EQ(FocusId(), IDOK);
  Key(dlg, VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(pageWnd, kPageEdit));
  // From inside the page, its own IsDialogMessage navigates the whole sheet.
  Key(pageWnd, VK_TAB);
  // The page's edit is the last stop in the sheet, so the next Tab wraps to the sheet's first edit
  // and leaves the page, although the key went through the page's own handle.
  EXPECT_EQ(FocusId(), kName);
  // Hidden pages are skipped.
  ShowWindow(pageWnd, SW_HIDE);
  EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, IDOK), FALSE), GetDlgItem(dlg, kName));
}

TEST_P(DialogTest, EnterClicksTheDefaultOrFocusedPushButtonAndTheLookFollows) {
  HWND dlg = Create(Standard());
  Key(dlg, VK_RETURN);  // focus in the edit: the default button
  ASSERT_EQ(rec_.commands, std::vector<int>{IDOK});
  SetFocus(GetDlgItem(dlg, kCheck));
  Key(dlg, VK_TAB);  // to Apply, a push button: it looks default now, OK does not
  ASSERT_EQ(FocusId(), kApply);
  // The dialog manager moves the default look by sending the buttons a new style, so the types
  // read here show which button Enter would press now.
  EXPECT_EQ(Type(dlg, kApply), kDefPush);
  EXPECT_EQ(Type(dlg, IDOK), kPush);
  Key(dlg, VK_RETURN);
  EXPECT_EQ(rec_.commands.back(), kApply);
  Key(dlg, VK_TAB);  // to OK
  EXPECT_EQ(Type(dlg, kApply), kPush);
  EXPECT_EQ(Type(dlg, IDOK), kDefPush);
  Key(dlg, VK_TAB, true);
  Key(dlg, VK_TAB, true);  // back to the check box: the default look returns to OK
  // A check box can't be the default button. Leaving the push buttons therefore gives the look
  // back to the dialog's default, which was OK all along.
  ASSERT_EQ(FocusId(), kCheck);
  EXPECT_EQ(Type(dlg, kApply), kPush);
  EXPECT_EQ(Type(dlg, IDOK), kDefPush);

  // DM_SETDEFID moves the default, and Enter follows it.
  ASSERT_TRUE(SendMessageA(dlg, DM_SETDEFID, kApply, 0));
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(kApply, DC_HASDEFID));
  EXPECT_EQ(Type(dlg, kApply), kDefPush);
  EXPECT_EQ(Type(dlg, IDOK), kPush);
  // The focus is still on the check box, so Enter goes to the button named by DM_SETDEFID and not
  // to a focused push button.
  Key(dlg, VK_RETURN);
  EXPECT_EQ(rec_.commands.back(), kApply);
  // A disabled default button is not clicked.
  EnableWindow(GetDlgItem(dlg, kApply), FALSE);
  size_t before = rec_.commands.size();
  Key(dlg, VK_RETURN);
  EXPECT_EQ(rec_.commands.size(), before);
}

TEST_P(DialogTest, EscapeAndCloseSendCancel) {
  HWND dlg = Create(Standard());
  Key(dlg, VK_ESCAPE);
  EXPECT_EQ(rec_.commands, std::vector<int>{IDCANCEL});
  SendMessageA(dlg, WM_CLOSE, 0, 0);
  // The command may be posted and not sent while WM_CLOSE is handled, so the queue is emptied
  // before the second entry is looked for.
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_EQ(rec_.commands, (std::vector<int>{IDCANCEL, IDCANCEL}));
  EXPECT_TRUE(IsWindow(dlg)) << "the procedure decides";
  // With the button disabled, Escape is still consumed as a dialog key but records no command, so
  // the count stays at two.
  EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
  Key(dlg, VK_ESCAPE);
  EXPECT_EQ(rec_.commands.size(), 2u) << "a disabled Cancel is not pressed";
}

TEST_P(DialogTest, ArrowsStayInTheRadioGroupAndCheckAutoRadios) {
  HWND dlg = Create(Standard());
  SetFocus(GetDlgItem(dlg, kRadio1));
  Key(dlg, VK_DOWN);
  EXPECT_EQ(FocusId(), kRadio2);
  // Moving the focus with an arrow key also chooses the auto radio button it lands on, and the one
  // left behind loses its mark.
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio2), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio1), 0u);
  Key(dlg, VK_RIGHT);
  EXPECT_EQ(FocusId(), kRadio3);
  Key(dlg, VK_DOWN);
  EXPECT_EQ(FocusId(), kRadio1) << "wraps inside the group, not on to the check box";
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio1), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio3), 0u);
  Key(dlg, VK_UP);
  EXPECT_EQ(FocusId(), kRadio3);
  EnableWindow(GetDlgItem(dlg, kRadio1), FALSE);
  // From the third button, Down would wrap to the first. That one is disabled now, so the focus
  // goes on to the second.
  Key(dlg, VK_DOWN);
  EXPECT_EQ(FocusId(), kRadio2) << "skips a disabled one";
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, kCheck), FALSE), GetDlgItem(dlg, kCheck)) << "a group of one";
}

TEST_P(DialogTest, Mnemonics) {
  HWND dlg = Create(Standard());
  SetFocus(GetDlgItem(dlg, kCheck));
  Char(dlg, 'a', true);  // Alt+A: the Apply push button is clicked
  EXPECT_EQ(rec_.commands, std::vector<int>{kApply});
  // A label can't take the focus, so its mnemonic passes on to the next control that can.
  Char(dlg, 'n', true);  // Alt+N: the label hands the focus to the edit after it
  EXPECT_EQ(FocusId(), kName);
  Char(dlg, 'g', true);  // Alt+G: a radio button takes the focus and is chosen
  EXPECT_EQ(FocusId(), kRadio2);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kRadio2), 1u);
  // The radio button's dialog code lacks the flag for wanting characters, so a letter without Alt
  // counts as a mnemonic too. Going to the check box also clicks it.
  Char(dlg, 'k', false);  // plain K: the radio does not want characters
  EXPECT_EQ(FocusId(), kCheck);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), 1u);
  // In an edit a plain letter is typed, not a mnemonic.
  SetFocus(GetDlgItem(dlg, kEdit2));
  Char(dlg, 'u', false);
  EXPECT_EQ(FocusId(), kEdit2);
  char buf[8];
  GetDlgItemTextA(dlg, kEdit2, buf, sizeof buf);
  EXPECT_STREQ(buf, "u");
  // With Alt the letter bypasses the edit's wish for characters and is looked up as a mnemonic,
  // from the same focus where the plain letter was typed.
  Char(dlg, 'u', true);  // Alt+U: "Bl&ue"
  EXPECT_EQ(FocusId(), kRadio3);
}

TEST_P(DialogTest, FocusIsSavedAndRestoredOnActivation) {
  HWND dlg = Create(Standard());
  SetFocus(GetDlgItem(dlg, kEdit2));
  // A window outside the dialog, there to take the activation away. Coming back then has to
  // restore the edit that was left, and not the first tab stop.
  HWND other = CreateWindowExA(0, c_.stat, "", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  windows_.push_back(other);
  SetActiveWindow(other);
  EXPECT_NE(FocusId(), kEdit2);
  SetActiveWindow(dlg);
  EXPECT_EQ(FocusId(), kEdit2);
  // WM_NEXTDLGCTL moves it the dialog manager's way.
  SendMessageA(dlg, WM_NEXTDLGCTL, 0, FALSE);
  // With FALSE as the last argument, the 0 means the next tab stop, which after the second edit is
  // the first radio button. With TRUE the value is a window handle instead, as in the next call.
  EXPECT_EQ(FocusId(), kRadio1);
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, kApply)), TRUE);
  EXPECT_EQ(FocusId(), kApply);
  EXPECT_EQ(Type(dlg, kApply), kDefPush);
}

// An owner-drawn button is no push button to the dialog manager: the focus reaching it
// leaves its style alone, and the default button keeps the default look.
TEST_P(DialogTest, FocusOnAnOwnerDrawnButtonKeepsItOwnerDrawn) {
  constexpr DWORD kOwnerDraw = 0xB;
  constexpr int kDrawn = 300;
  TemplateBuilder t(true, WS_POPUP | WS_CAPTION | DS_SETFONT, 10, 10, 200, 80, u"Drawn", 9, u"MS Shell Dlg");
  t.Item(c_.edit, 0, u"", WS_TABSTOP | WS_VISIBLE, 5, 5, 80, 12, kName);
  t.Item(c_.button, 0, u"", kOwnerDraw | WS_TABSTOP | WS_VISIBLE, 5, 25, 40, 14, kDrawn);
  t.Item(c_.button, 0, u"OK", kDefPush | WS_TABSTOP | WS_VISIBLE, 80, 25, 40, 14, IDOK);
  HWND dlg = Create(t);
  HWND drawn = GetDlgItem(dlg, kDrawn);
  // An owner-drawn button reports itself as a button but claims neither of the push button codes.
  // The dialog manager goes by that answer and doesn't send it a new style.
  EXPECT_EQ(SendMessageA(drawn, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON));
  SetFocus(GetDlgItem(dlg, kName));
  Key(dlg, VK_TAB);
  ASSERT_EQ(FocusId(), kDrawn);
  EXPECT_EQ(Type(dlg, kDrawn), kOwnerDraw);
  EXPECT_EQ(Type(dlg, IDOK), kDefPush);
  // The same move a second time by message, coming from OK, a real push button. Leaving it must
  // not take its default look away, since the button entered can't carry it.
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDOK)), TRUE);
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(drawn), TRUE);
  EXPECT_EQ(Type(dlg, kDrawn), kOwnerDraw);
  EXPECT_EQ(Type(dlg, IDOK), kDefPush);
}

// ---- modal loops ----

constexpr UINT kOpenInner = WM_APP + 1;

// Runs a dialog inside another one's handler and notes at each stage who is disabled. The results
// are collected in locals and checked after both loops have ended.
TEST_P(DialogTest, NestedModalLoopsDisableAndReEnableTheirOwners) {
  HWND frame = CreateWindowExA(0, c_.stat, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  windows_.push_back(frame);
  TemplateBuilder outerT = Standard(WS_VISIBLE);
  TemplateBuilder innerT = Standard(WS_VISIBLE);
  bool frameDisabledInOuter = false, outerDisabledInInner = false, frameStillDisabled = false;
  bool outerReEnabled = false;
  HWND outer = nullptr;
  INT_PTR innerResult = 0;
  rec_.hook = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> INT_PTR {
    if (m == WM_INITDIALOG && !outer) {
      outer = h;
      // Posted and not called directly, so the inner dialog opens from the outer one's running
      // loop and not while the outer one is still being created.
      PostMessageA(h, kOpenInner, 0, 0);
    }
    if (m == kOpenInner) {
      frameDisabledInOuter = !IsWindowEnabled(frame);
      // The inner dialog's owner is the outer one.
      Recorder* saved = g_rec;
      Recorder inner;
      inner.hook = [&](HWND ih, UINT im, WPARAM, LPARAM) -> INT_PTR {
        if (im == WM_INITDIALOG) {
          outerDisabledInInner = !IsWindowEnabled(outer);
          frameStillDisabled = !IsWindowEnabled(frame);
          EXPECT_EQ(GetWindow(ih, GW_OWNER), outer);
          PostMessageA(ih, WM_COMMAND, 7, 0);
        }
        return 0;
      };
      inner.endOnCommand = true;
      // While the inner dialog runs, messages have to go to its own recorder: it has another hook
      // and ends on the first command. The outer recorder is put back as soon as the inner loop
      // returns.
      g_rec = &inner;
      innerResult = DialogBoxIndirectParamA(nullptr, innerT.Get(), h, RecordingProc, 0);
      g_rec = saved;
      // Read immediately after the inner call returns: the owner has to be enabled by then, not at
      // some later message.
      outerReEnabled = IsWindowEnabled(outer);
      // Ends the outer dialog from inside its own handler. It is hidden at once but still exists
      // while this handler runs; the loop notices the end after the handler has returned.
      EndDialog(h, 5);
      EXPECT_FALSE(IsWindowVisible(h)) << "hidden before EndDialog returns";
      return TRUE;
    }
    return 0;
  };
  // A child of the frame as the parent: the owner is its top-level window.
  HWND child = CreateWindowExA(0, c_.stat, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
  INT_PTR r = DialogBoxIndirectParamA(nullptr, outerT.Get(), child, RecordingProc, 0);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(innerResult, 7);
  EXPECT_TRUE(frameDisabledInOuter);
  EXPECT_TRUE(outerDisabledInInner);
  EXPECT_TRUE(frameStillDisabled);
  EXPECT_TRUE(outerReEnabled);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_FALSE(IsWindow(outer));
  // The owner has to be enabled before the dialog goes away, because a disabled window can't be
  // given the activation.
  EXPECT_EQ(GetActiveWindow(), frame) << "activation returns to the owner";
}

TEST_P(DialogTest, ModalLoopIdlesEndsFromInitAndLeavesOnQuit) {
  HWND owner = CreateWindowExA(0, c_.stat, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  windows_.push_back(owner);
  TemplateBuilder t = Standard(WS_VISIBLE);

  // EndDialog inside WM_INITDIALOG: the dialog is never shown and the result comes back.
  bool shown = false;
  rec_.hook = [&](HWND h, UINT m, WPARAM w, LPARAM) -> INT_PTR {
    if (m == WM_INITDIALOG) EndDialog(h, IDNO);
    // The template asks for a visible dialog, so a WM_SHOWWINDOW with a nonzero argument would
    // arrive if the end were noticed too late.
    if (m == WM_SHOWWINDOW && w) shown = true;
    return 0;
  };
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), owner, RecordingProc, 0), IDNO);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(IsWindowEnabled(owner));

  // WM_ENTERIDLE reaches the owner when the queue is empty; WM_QUIT leaves the loop and is
  // posted again for the loop outside.
  int idles = 0;
  WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(owner, GWLP_WNDPROC));
  // A window procedure is a plain function pointer, so the lambda can't capture anything. The
  // counter and the old procedure reach it through these two statics.
  static int* s_idles;
  static WNDPROC s_old;
  s_idles = &idles;
  s_old = old;
  SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_ENTERIDLE && w == MSGF_DIALOGBOX) {
      // The first idle message posts a WM_NULL to the dialog, whose handle comes in l. Once that
      // has been handled the queue is empty again, which brings the second idle message, and that
      // one quits with code 3.
      if (++*s_idles == 2) PostQuitMessage(3);
      else PostMessageA(reinterpret_cast<HWND>(l), WM_NULL, 0, 0);
      return 0;
    }
    return CallWindowProcA(s_old, h, m, w, l);
  }));
  rec_.hook = nullptr;
  // The loop ended through WM_QUIT and not through EndDialog, so the result is 0.
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), owner, RecordingProc, 0), 0);
  EXPECT_EQ(idles, 2);
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG m;
  // The WM_QUIT is taken out here, which also keeps it from ending the loop of a later test on
  // this thread.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, WPARAM(3));
  // The replacement counts through a pointer to a local of this test, so the old procedure is put
  // back before that local goes away.
  SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
}

// Windows lets a dialog end itself from any handler, its activation among them; once ended
// the dialog manager never moves the focus back into it.
TEST_P(DialogTest, ModalDialogEndingWhileItIsActivated) {
  HWND owner = CreateWindowExA(0, c_.stat, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  windows_.push_back(owner);
  TemplateBuilder t = Standard(WS_VISIBLE);
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;  // matched on LOWORD
    INT_PTR answer;  // what the procedure returns after ending
  } const cases[] = {
      {"WM_NCACTIVATE(TRUE)", WM_NCACTIVATE, TRUE, FALSE},
      {"WM_ACTIVATE(WA_ACTIVE), default goes on", WM_ACTIVATE, WA_ACTIVE, FALSE},
      {"WM_ACTIVATE(WA_ACTIVE), handled", WM_ACTIVATE, WA_ACTIVE, TRUE},
      {"WM_SHOWWINDOW(TRUE)", WM_SHOWWINDOW, TRUE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with the owner active, so that the dialog's appearance really brings a
    // change of activation and with it the message being tested.
    SetActiveWindow(owner);
    int ended = 0;
    rec_.hook = [&](HWND h, UINT m, WPARAM w, LPARAM) -> INT_PTR {
      // WM_ACTIVATE carries the minimized state in the high word, so only the low word is
      // compared.
      if (m == c.message && LOWORD(w) == c.wParam) {
        ++ended;  // each time: an ended dialog is never activated again
        EndDialog(h, IDRETRY);
        return c.answer;
      }
      return 0;
    };
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), owner, RecordingProc, 0), IDRETRY);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The activation and the focus both have to end up at the owner. A focus set after the end
    // would leave them in a window about to be destroyed.
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
  }
  rec_.hook = nullptr;
}

TEST_P(DialogTest, ModalLoopOnAnotherUiThread) {
  TemplateBuilder t = Standard(WS_VISIBLE);
  INT_PTR result = 0;
  HWND ownerSeen = nullptr;
  // A window belongs to the thread that created it, so the owner, the dialog and the owner's
  // destruction all stay on this thread.
  std::thread ui([&] {
    HWND owner = CreateWindowExA(0, c_.stat, "owner2", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    Recorder rec;
    rec.hook = [&](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
      if (m == WM_INITDIALOG) {
        ownerSeen = GetWindow(h, GW_OWNER);
        // Esc through the loop's own IsDialogMessage.
        PostMessageA(GetDlgItem(h, kName), WM_KEYDOWN, VK_ESCAPE, 1);
      }
      return 0;
    };
    rec.endOnCommand = true;
    g_rec = &rec;  // this thread alone runs dialogs meanwhile
    result = DialogBoxIndirectParamA(nullptr, t.Get(), owner, RecordingProc, 0);
    g_rec = nullptr;
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
  });
  // The thread has finished after this, so result and ownerSeen can be read without a lock.
  ui.join();
  // The thread cleared the global when it was done. It is set back to the fixture's recorder for
  // the rest of the test.
  g_rec = &rec_;
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_NE(ownerSeen, nullptr);
}

// Labels the two instantiations by kind; the class names themselves are printed through PrintTo.
std::string ClassesName(const ::testing::TestParamInfo<Classes>& info) { return info.param.real ? "System" : "StandIn"; }
INSTANTIATE_TEST_SUITE_P(TestControls, DialogTest,
                         ::testing::Values(Classes{"ZDlgButton", "ZDlgEdit", "ZDlgStatic", false}), ClassesName);
INSTANTIATE_TEST_SUITE_P(SystemControls, DialogTest, ::testing::Values(Classes{"Button", "Edit", "Static", true}),
                         ClassesName);

}  // namespace
