// Menus: the object calls, templates, pop-up tracking driven by injected input, the menu
// bar of a top-level window (click and Alt+mnemonic) and owner-drawn items.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"

namespace {

// ---- object calls ----

TEST(MenuObjects, BuildSearchAndChangeItems) {
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(sub, MF_STRING, 201, "&Inner\tCtrl+I"));
  ASSERT_TRUE(AppendMenuA(sub, MF_STRING | MF_GRAYED, 202, "Gray"));
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 101, "&Open"));
  ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_CHECKED, 103, "Last"));
  // Before an id inside the sub-menu, found by command.
  ASSERT_TRUE(InsertMenuA(menu, 202, MF_BYCOMMAND | MF_STRING, 250, "Before gray"));
  // Inserting at position 0 moves each top-level item down by one: the separator goes from 1 to 2,
  // the pop-up from 2 to 3 and "Last" from 3 to 4. The positions used in the rest of this test
  // count from this layout.
  ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 100, "First"));

  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemCount(sub), 3);
  EXPECT_EQ(GetMenuItemID(menu, 0), 100u);
  EXPECT_EQ(GetMenuItemID(menu, 2), 0u);          // separator
  EXPECT_EQ(GetMenuItemID(menu, 3), UINT(-1));    // pop-up
  EXPECT_EQ(GetMenuItemID(menu, 9), UINT(-1));
  EXPECT_EQ(GetSubMenu(menu, 3), sub);
  EXPECT_EQ(GetSubMenu(menu, 1), nullptr);
  // The insert before 202 went into the sub-menu although it was called on the parent, so the
  // sub-menu now reads 201, 250, 202 and the parent's own count is not changed by it.
  EXPECT_EQ(GetMenuItemID(sub, 1), 250u);

  struct StateCase {
    UINT item, flags, want;
  } states[] = {
      {103, MF_BYCOMMAND, MF_CHECKED},
      {202, MF_BYCOMMAND, MF_GRAYED},
      {2, MF_BYPOSITION, MF_SEPARATOR},
      {3, MF_BYPOSITION, (3u << 8) | MF_POPUP},  // pop-up: item count in the high byte
      {999, MF_BYCOMMAND, UINT(-1)},
  };
  // The pop-up row expects 3 in the high byte because item 250 has already joined 201 and 202. The
  // last row has an id that neither menu holds, so the answer is all bits set.
  for (const auto& c : states) EXPECT_EQ(GetMenuState(menu, c.item, c.flags), c.want) << c.item;

  // Enable and check answer the previous state; -1 for an unknown item.
  EXPECT_EQ(EnableMenuItem(menu, 201, MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 201, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, 999, MF_BYCOMMAND | MF_GRAYED), -1);
  // Position 4 is "Last", which was appended with MF_CHECKED, so clearing it reports the old check
  // mark. The next call passes no position flag, and as MF_BYCOMMAND is zero, 999 is looked up as
  // an id.
  EXPECT_EQ(CheckMenuItem(menu, 4, MF_BYPOSITION | MF_UNCHECKED), DWORD(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), DWORD(-1));

  char buf[64];
  // The length counts the raw text, with the ampersand and the tab: 6 for "&Inner", 1 for the tab
  // and 6 for "Ctrl+I" make 13. The item lives in the sub-menu, so this also covers the search by
  // command.
  EXPECT_EQ(GetMenuStringA(menu, 201, buf, sizeof buf, MF_BYCOMMAND), 13);
  EXPECT_STREQ(buf, "&Inner\tCtrl+I");
  EXPECT_EQ(GetMenuStringA(menu, 0, buf, 4, MF_BYPOSITION), 3);  // truncated, terminated
  EXPECT_STREQ(buf, "Fir");

  ASSERT_TRUE(ModifyMenuA(menu, 101, MF_BYCOMMAND | MF_STRING, 111, "Renamed"));
  EXPECT_EQ(GetMenuItemID(menu, 1), 111u);

  // Remove keeps the sub-menu alive; Delete destroys it.
  HMENU sub2 = CreatePopupMenu();
  AppendMenuA(sub2, MF_STRING, 301, "x");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub2), "Two");
  // Five items stand at 0 to 4, so the appended pop-up is at position 5. Removing it frees that
  // position, and the same number is right again for the delete below.
  ASSERT_TRUE(RemoveMenu(menu, 5, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub2));
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub2), "Two");
  ASSERT_TRUE(DeleteMenu(menu, 5, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub2));
  EXPECT_FALSE(DeleteMenu(menu, 999, MF_BYCOMMAND));

  // DestroyMenu takes the sub-menus with it.
  ASSERT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(sub));
  // The last error is cleared first, so the code read below must come from the GetMenuItemCount
  // call on the destroyed handle and not from an earlier failure.
  SetLastError(0);
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
  EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 1, "x"));
}

TEST(MenuObjects, ItemInfoRadioAndDefault) {
  HMENU menu = CreatePopupMenu();
  for (UINT id = 10; id < 14; ++id) AppendMenuA(menu, MF_STRING, id, "item");

  MENUITEMINFOA mii{};
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_STRING | MIIM_DATA | MIIM_FTYPE | MIIM_STATE | MIIM_ID;
  mii.fType = MFT_STRING | MFT_RIGHTJUSTIFY;
  mii.fState = MFS_CHECKED;
  mii.wID = 77;
  mii.dwItemData = 0x1234;
  char text[] = "新項目";
  mii.dwTypeData = text;
  // With TRUE the second argument is a position, so 77 lands between 10 and 11. The order from
  // here on is 10, 77, 11, 12, 13, which is why item 13 is later expected at position 4.
  ASSERT_TRUE(InsertMenuItemA(menu, 1, TRUE, &mii));

  MENUITEMINFOA got{};
  got.cbSize = sizeof got;
  got.fMask = MIIM_STRING;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 77, FALSE, &got));
  EXPECT_EQ(got.cch, 6u);  // bytes without the terminator: the size to allocate
  // Four bytes leave room for three and a terminator. The first character takes two, and the lead
  // byte of the second would still fit as the third, so this size is the one that shows whether a
  // character gets cut.
  char buf[4];
  got.dwTypeData = buf;
  // The field works both ways: the size query above left 6 in it, and on this call it states how
  // much the buffer can hold. Without the reset the call would be told of 6 bytes where only 4
  // exist.
  got.cch = sizeof buf;
  got.fMask = MIIM_STRING | MIIM_DATA | MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &got));
  EXPECT_STREQ(buf, "新");  // never half a double-byte character
  EXPECT_EQ(got.dwItemData, ULONG_PTR(0x1234));
  EXPECT_EQ(got.fType, UINT(MFT_STRING | MFT_RIGHTJUSTIFY));
  EXPECT_EQ(got.fState, UINT(MFS_CHECKED));
  EXPECT_EQ(got.hSubMenu, nullptr);

  MENUITEMINFOA bad{};
  // The structure size is checked before the item is looked at: item 1 exists, so the size is the
  // only reason for this failure. Further down the size is right and the unknown id is the reason.
  bad.cbSize = 3;
  SetLastError(0);
  EXPECT_FALSE(GetMenuItemInfoA(menu, 1, TRUE, &bad));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  got.cbSize = sizeof got;
  EXPECT_FALSE(GetMenuItemInfoA(menu, 999, FALSE, &got));

  // Radio group by command: one checked, with the radio mark; the others cleared.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 13, 12, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
  // The mask is narrowed to the type, so the text pointer and the other values still in the
  // structure from the insert take no part in this call.
  mii.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 12, FALSE, &mii));
  EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
  ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 13, 11, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // Item 77 lies among the group by position, but a range given by command goes by id, and 77 is
  // not between 10 and 13. It keeps the check mark it was inserted with.
  EXPECT_EQ(GetMenuState(menu, 77, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));  // outside the range

  ASSERT_TRUE(SetMenuDefaultItem(menu, 13, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 13u);
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 4u);
  // Graying the default item doesn't clear the default. A plain query then finds no usable item
  // and answers -1, while GMDI_USEDISABLED still reports 13.
  EnableMenuItem(menu, 13, MF_GRAYED);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), UINT(-1));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 13u);
  EXPECT_FALSE(SetMenuDefaultItem(menu, 999, FALSE));

  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_STYLE | MIM_MENUDATA;
  info.dwStyle = MNS_NOTIFYBYPOS;
  info.dwMenuData = 42;
  ASSERT_TRUE(SetMenuInfo(menu, &info));
  // The values are read back into a second, zeroed structure, so a match can only come from what
  // the menu stored.
  MENUINFO back{};
  back.cbSize = sizeof back;
  back.fMask = MIM_STYLE | MIM_MENUDATA;
  ASSERT_TRUE(GetMenuInfo(menu, &back));
  EXPECT_EQ(back.dwStyle, DWORD(MNS_NOTIFYBYPOS));
  EXPECT_EQ(back.dwMenuData, ULONG_PTR(42));
  DestroyMenu(menu);
}

// ---- templates ----

void PutText(std::vector<WORD>& out, const char16_t* s) {
  // Template text is stored as one WORD per UTF-16 unit, whatever the code page of the program. An
  // empty string still writes its terminator, which is the single zero word a separator needs.
  for (; *s; ++s) out.push_back(WORD(*s));
  out.push_back(0);
}
void PutDword(std::vector<WORD>& out, DWORD v) {
  // The low word goes first, matching the byte order of a DWORD in memory. The value 0x00010002 is
  // stored as 0x0002 and then 0x0001.
  out.push_back(WORD(v & 0xFFFF));
  out.push_back(WORD(v >> 16));
}
void AlignDword(std::vector<WORD>& out) {
  // The extended layout wants items on DWORD boundaries, counted here in words from the start of
  // the template. Up to the end of the first command's text the words add up to 41, so one zero
  // word is added and the next item starts at word 42; the pop-up's text before it ends at word 18
  // and needs none.
  if (out.size() % 2) out.push_back(0);
}

// What both layouts below describe: 檔案(&F) { 開啟(&O) 101 checked, separator, 結束 102 grayed } 說明 103.
void ExpectLoaded(HMENU menu) {
  // A fatal check returns from this helper only. Both callers make it their last statement, so
  // nothing of theirs goes on with a menu that failed to load.
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  char buf[32];
  GetMenuStringA(menu, 0, buf, sizeof buf, MF_BYPOSITION);
  EXPECT_STREQ(buf, "檔案(&F)");
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  GetMenuStringA(file, 101, buf, sizeof buf, MF_BYCOMMAND);
  EXPECT_STREQ(buf, "開啟(&O)\tCtrl+O");
  EXPECT_EQ(GetMenuState(file, 101, MF_BYCOMMAND), UINT(MF_CHECKED));
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
  EXPECT_TRUE(GetMenuState(file, 102, MF_BYCOMMAND) & MF_GRAYED);  // MENUEX says MFS_GRAYED (3)
  EXPECT_EQ(GetMenuItemID(menu, 1), 103u);
  DestroyMenu(menu);
}

// Each entry is a flags word, an id word and the text, except that a pop-up has no id word: its
// text follows the flags at once. The entries after a pop-up are its children until one carries
// MF_END, so the first MF_END below closes the pop-up and the second closes the bar.
TEST(MenuTemplates, ClassicLayout) {
  std::vector<WORD> t{0, 0};  // version 0, no extra header bytes
  t.push_back(MF_POPUP);
  PutText(t, u"檔案(&F)");
  t.push_back(MF_CHECKED);
  t.push_back(101);
  PutText(t, u"開啟(&O)\tCtrl+O");
  t.push_back(0);  // MENUITEM SEPARATOR: no flags, id 0, empty text
  t.push_back(0);
  PutText(t, u"");
  t.push_back(MF_GRAYED | MF_END);
  t.push_back(102);
  PutText(t, u"結束");
  t.push_back(MF_END);
  t.push_back(103);
  PutText(t, u"說明");
  ExpectLoaded(LoadMenuIndirectA(t.data()));
}

// Each item is three DWORDs (type, state, id), a flags word and the text, padded to a DWORD. In
// the flags word 0x01 marks a pop-up and 0x80 the last item of its level. A pop-up has a help id
// between its padded text and its first child; plain items have none, so leaving out or adding
// that DWORD would shift all that follows.
TEST(MenuTemplates, ExtendedLayout) {
  std::vector<WORD> t{1, 4};  // version 1, items 4 bytes after the header (the help id)
  PutDword(t, 0);
  // Pop-up.
  PutDword(t, MFT_STRING);
  PutDword(t, 0);
  PutDword(t, 0);
  t.push_back(0x01);
  PutText(t, u"檔案(&F)");
  AlignDword(t);
  PutDword(t, 0);  // help id
  PutDword(t, MFT_STRING);
  PutDword(t, MFS_CHECKED);
  PutDword(t, 101);
  t.push_back(0);
  PutText(t, u"開啟(&O)\tCtrl+O");
  AlignDword(t);
  PutDword(t, MFT_SEPARATOR);
  PutDword(t, 0);
  PutDword(t, 0);
  t.push_back(0);
  PutText(t, u"");
  AlignDword(t);
  PutDword(t, MFT_STRING);
  PutDword(t, MFS_GRAYED);
  PutDword(t, 102);
  t.push_back(0x80);
  PutText(t, u"結束");
  AlignDword(t);
  PutDword(t, MFT_STRING);
  PutDword(t, 0);
  PutDword(t, 103);
  t.push_back(0x80);
  PutText(t, u"說明");
  ExpectLoaded(LoadMenuIndirectA(t.data()));
}

TEST(MenuTemplates, MissingResourceFails) {
  EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(4242)), nullptr);
  // The first word is the version. 7 is neither the classic 0 nor the extended 1, so the data must
  // be refused and not read as items.
  std::vector<WORD> bad{7, 0, 0};
  EXPECT_EQ(LoadMenuIndirectA(bad.data()), nullptr);
}

// ---- tracking ----

struct Logged {
  UINT msg;
  WPARAM wParam;
  // For WM_MEASUREITEM and WM_DRAWITEM this is the address of a structure that belongs to the
  // sender and is good only while the message is handled. Tests may compare logged values but must
  // not follow such a pointer later.
  LPARAM lParam;
};

// Tests compare exact message sequences and counts from the log, so adding a message here can
// change their results. WM_ENTERIDLE is left out: it drives the script, and how often it comes
// depends on timing.
bool Interesting(UINT m) {
  switch (m) {
    case WM_ENTERMENULOOP: case WM_EXITMENULOOP: case WM_INITMENU: case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP: case WM_MENUSELECT: case WM_COMMAND: case WM_SYSCOMMAND: case WM_MENUCHAR:
    case WM_LBUTTONDOWN: case WM_MEASUREITEM: case WM_DRAWITEM:
      return true;
  }
  return false;
}

// The window procedure has no access to the fixture, so the log, the script and the handler are
// shared through globals. SetUp empties them, which keeps one test's messages and steps out of the
// next.
std::vector<Logged> g_log;
std::deque<std::function<void()>> g_script;  // one step per WM_ENTERIDLE
// An empty optional means the handler declines and default processing goes on. A value ends the
// message with that result.
std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> g_handler;
HWND g_idleMenuWindow = nullptr;

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Logging comes before the handler, so a message shows up in the log even when a test answers it
  // itself.
  if (Interesting(m)) g_log.push_back({m, w, l});
  if (m == WM_ENTERIDLE && w == MSGF_MENU) {
    g_idleMenuWindow = reinterpret_cast<HWND>(l);
    if (!g_script.empty()) {
      // The step is taken off the queue before it runs. A step may queue another one, or cause
      // messages that lead to another idle notice, and it must not be found at the front again
      // when that happens.
      auto step = std::move(g_script.front());
      g_script.pop_front();
      step();
    }
    return 0;
  }
  if (g_handler)
    if (auto r = g_handler(h, m, w, l)) return *r;
  if (m == WM_ACTIVATE) return zwin::DefActivate(h, w, l);
  return DefWindowProcA(h, m, w, l);
}

void Key(BYTE vk) {
  // Press and release go in as a pair, so no key stays down for later input. For letters the
  // virtual-key code is the upper-case ASCII value, which lets tests write mnemonics as 'X' or
  // 'M'.
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}
void MoveTo(POINT p) {
  // The cursor is placed first. The move of zero distance then adds a mouse event at that spot, so
  // that the menu loop has input to react to.
  SetCursorPos(p.x, p.y);
  mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
}
POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class MenuTrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test main chose the headless back end; selecting again would replace it under the sink.
    ASSERT_STREQ(zdisplay::Current()->Name(), "headless");
    // The cast rests on the name check just above: with another back end the fatal check has
    // already returned from SetUp, and the test body is skipped.
    backend_ = static_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
    zwin::EnsureInputSink();
    g_log.clear();
    g_script.clear();
    g_handler = nullptr;
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ZephMenuTest";
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner_ = CreateWindowExA(0, "ZephMenuTest", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    SetForegroundWindow(owner_);
    SetFocus(owner_);
    // Showing, activating and focusing the window produce messages of their own. They are
    // delivered here and wiped from the log, so each test starts with an empty record.
    Pump();
    g_log.clear();
  }
  void TearDown() override {
    // A test may have destroyed the window or a menu already, hence the checks. The window goes
    // before the class is unregistered, because a class can't be removed while a window of it
    // exists.
    if (IsWindow(owner_)) DestroyWindow(owner_);
    for (HMENU m : menus_)
      if (IsMenu(m)) DestroyMenu(m);
    UnregisterClassA("ZephMenuTest", GetModuleHandleA(nullptr));
    g_handler = nullptr;
  }
  // Delivers what the back end holds and dispatches every message, as a message loop would.
  void Pump() {
    MSG m;
    // Two empty looks in a row end the loop, and any message found sets the count back to zero.
    for (int idle = 0; idle < 2;) {
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        ++idle;
        continue;
      }
      idle = 0;
      // Alt with a letter becomes a menu mnemonic only after translation into a character message,
      // so the menu bar tests depend on this call.
      TranslateMessage(&m);
      // Dispatching a press on the menu bar, or an Alt key sequence, can run a whole menu loop
      // inside this call. The script steps then run from here, and the call returns once the menu
      // has closed.
      DispatchMessageA(&m);
    }
  }
  // Open(100) Save(101) ---- Gray(102, disabled) More > [Inner(201) Deep(202)] E&xit(103)
  HMENU Sample() {
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 201, "&Inner");
    AppendMenuA(sub, MF_STRING, 202, "&Deep\tCtrl+D");
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING, 100, "&Open");
    AppendMenuA(m, MF_STRING, 101, "&Save\tCtrl+S");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING | MF_GRAYED, 102, "Gray");
    AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    AppendMenuA(m, MF_STRING, 103, "E&xit");
    // Only the root is kept for TearDown, as destroying it takes the sub-menu along. Tests address
    // the items by position: 0 Open, 1 Save, 2 separator, 3 Gray, 4 More, 5 Exit.
    menus_.push_back(m);
    return m;
  }
  std::vector<Logged> Only(UINT msg) const {
    std::vector<Logged> out;
    for (const Logged& l : g_log)
      if (l.msg == msg) out.push_back(l);
    return out;
  }
  POINT ItemCenter(HMENU menu, UINT pos) {
    // A pop-up's items have a place on the screen only while the pop-up is shown, so this is
    // called from script steps, which run inside the tracking loop. If the call fails, the
    // rectangle stays zero and the check reports it.
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(nullptr, menu, pos, &r));
    return Center(r);
  }

  zdisplay::HeadlessBackend* backend_ = nullptr;
  HWND owner_ = nullptr;
  std::vector<HMENU> menus_;
};

TEST_F(MenuTrackTest, ClickChoosesAndReturnsTheCommand) {
  HMENU menu = Sample();
  // The steps run inside TrackPopupMenu while this function's locals are alive, so capturing them
  // by reference works. Moving and clicking are separate steps: the menu goes idle once with the
  // item selected before the press comes.
  g_script.push_back([&] { MoveTo(ItemCenter(menu, 1)); });
  g_script.push_back([&] {
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  });
  UINT cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 300, 200, 0, owner_, nullptr);
  EXPECT_EQ(cmd, 101u);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);  // the pop-up is gone

  // The owner heard the whole loop, in order.
  std::vector<UINT> order;
  for (const Logged& l : g_log)
    if (l.msg != WM_MEASUREITEM && l.msg != WM_DRAWITEM) order.push_back(l.msg);
  std::vector<UINT> want{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
                         WM_MENUSELECT,    WM_UNINITMENUPOPUP, WM_EXITMENULOOP};
  EXPECT_EQ(order, want);
  auto sel = Only(WM_MENUSELECT);
  ASSERT_EQ(sel.size(), 2u);
  EXPECT_EQ(LOWORD(sel[0].wParam), 101u);
  EXPECT_EQ(HIWORD(sel[0].wParam), UINT(MF_HILITE | MF_MOUSESELECT));
  EXPECT_EQ(sel[0].lParam, reinterpret_cast<LPARAM>(menu));
  // The second WM_MENUSELECT is the closing notice: flags of 0xFFFF with no item and no menu. The
  // first one is the selection made by the mouse move.
  EXPECT_EQ(sel[1].wParam, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(sel[1].lParam, 0);
  EXPECT_EQ(Only(WM_ENTERMENULOOP)[0].wParam, WPARAM(TRUE));
  // With TPM_RETURNCMD nothing is posted.
  Pump();
  EXPECT_TRUE(Only(WM_COMMAND).empty());
}

TEST_F(MenuTrackTest, WithoutReturnCmdTheOwnerGetsWmCommand) {
  HMENU menu = Sample();
  g_script.push_back([&] {
    MoveTo(ItemCenter(menu, 5));
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  });
  // Without TPM_RETURNCMD the result only tells success. The chosen id, 103 for position 5, has to
  // be read from the posted message.
  EXPECT_EQ(TrackPopupMenu(menu, 0, 300, 200, 0, owner_, nullptr), TRUE);
  EXPECT_TRUE(Only(WM_COMMAND).empty());  // posted, not sent
  Pump();
  auto cmd = Only(WM_COMMAND);
  ASSERT_EQ(cmd.size(), 1u);
  EXPECT_EQ(cmd[0].wParam, WPARAM(103));
  // A zero high word and a zero lParam are what set a menu command apart from a control's
  // notification.
  EXPECT_EQ(cmd[0].lParam, 0);
}

TEST_F(MenuTrackTest, KeyboardNavigation) {
  // Down skips the separator and the disabled item; Right opens a sub-menu on its first
  // item; Left and Esc close one level; mnemonics act at once.
  struct Case {
    const char* name;
    std::vector<BYTE> keys;
    UINT want;
  } cases[] = {
      {"first item", {VK_DOWN, VK_RETURN}, 100},
      {"wraps upwards", {VK_UP, VK_RETURN}, 103},
      {"skips separator and disabled", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 0},  // More opens, nothing chosen
      {"into the sub-menu", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 202},
      {"left closes one level", {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 101},
      {"escape at the root cancels", {VK_DOWN, VK_ESCAPE}, 0},
      {"mnemonic", {'X'}, 103},
      {"mnemonic in the sub-menu", {'M', 'D'}, 202},
  };
  // The row "left closes one level" runs like this: Up wraps to Exit, Up reaches More, Right opens
  // it on Inner, Left closes it again, Up skips Gray and the separator to Save, and Return gives
  // 101.
  for (const Case& c : cases) {
    HMENU menu = Sample();
    g_log.clear();
    g_script.clear();
    std::vector<BYTE> keys = c.keys;
    g_script.push_back([keys] {
      for (BYTE k : keys) Key(k);
    });
    // The third row leaves a sub-menu open: Esc twice ends it.
    if (c.want == 0 && c.keys.size() == 4) g_script.push_back([] {
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
      });
    UINT cmd = TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr);
    EXPECT_EQ(cmd, c.want) << c.name;
    // This pair of conditions picks out the third row: the Escape row also expects 0 but has two
    // keys. Another row with four keys and no command would be taken for it and given the extra
    // Escapes.
    if (c.want == 0 && c.keys.size() == 4) {
      auto inits = Only(WM_INITMENUPOPUP);
      ASSERT_EQ(inits.size(), 2u) << c.name;
      EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(GetSubMenu(menu, 4)));
      EXPECT_EQ(LOWORD(inits[1].lParam), 4u);  // the item that opened it
    }
  }
}

TEST_F(MenuTrackTest, InitMenuPopupLetsTheOwnerUpdateItems) {
  HMENU menu = Sample();
  g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // Other pop-ups send the same message, so the handle is compared before the items are changed.
    // The changes must be made here, before the keys are read, for the navigation below to see
    // them.
    if (m == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(w) == menu) {
      EnableMenuItem(menu, 100, MF_GRAYED);
      EnableMenuItem(menu, 102, MF_ENABLED);
      CheckMenuItem(menu, 101, MF_CHECKED);
    }
    return std::nullopt;
  };
  g_script.push_back([] {
    Key(VK_DOWN);  // Open is disabled now: Save
    Key(VK_DOWN);  // past the separator to the enabled Gray
    Key(VK_RETURN);
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr), 102);
  EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), UINT(MF_CHECKED));
  auto inits = Only(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].lParam, MAKELPARAM(0, FALSE));
}

TEST_F(MenuTrackTest, NoNotifyTracksSilently) {
  HMENU menu = Sample();
  // No WM_ENTERIDLE either: the keys wait in the queue.
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN);
  UINT cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 300, 200, 0, owner_, nullptr);
  // The two Downs select Open and then Save, and Return chooses it. Nothing pumps messages between
  // the injection and the call, so the menu's own loop is the first to read the keys.
  EXPECT_EQ(cmd, 101u);
  for (const Logged& l : g_log) EXPECT_TRUE(l.msg == WM_MEASUREITEM || l.msg == WM_DRAWITEM) << l.msg;
}

TEST_F(MenuTrackTest, PressOutsideEndsTheMenuAndReachesTheWindow) {
  HMENU menu = Sample();
  POINT inOwner{150, 200};  // the owner's client area, left of the menu
  g_script.push_back([&] {
    MoveTo(inOwner);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr), 0);
  Pump();
  // The step only pressed the button. The release is injected after the press has been delivered,
  // so the button doesn't stay down.
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  auto downs = Only(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // The message carries client coordinates while the press was made in screen coordinates, so the
  // point is converted before comparing.
  POINT client = inOwner;
  ScreenToClient(owner_, &client);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(client.x, client.y));
}

TEST_F(MenuTrackTest, EndsWhenTheOwnerGoesOrEndMenuIsCalled) {
  HMENU menu = Sample();
  g_script.push_back([&] { DestroyWindow(owner_); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr), 0);
  EXPECT_FALSE(IsWindow(owner_));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);

  // The new window is stored in the fixture's member, so TearDown destroys it in place of the
  // first one.
  owner_ = CreateWindowExA(0, "ZephMenuTest", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                           nullptr, nullptr, nullptr, nullptr);
  // A timer handler ends the menu from code; a second tracking meanwhile is refused.
  static BOOL nested;
  // A lambda can be used as a timer procedure only if it captures nothing, so it reaches the owner
  // and hands back its result through statics.
  static HWND owner;
  owner = owner_;
  // Starting from TRUE makes the later check mean something: FALSE shows that the timer ran during
  // tracking and that the nested call was refused.
  nested = TRUE;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    HMENU other = CreatePopupMenu();
    AppendMenuA(other, MF_STRING, 1, "x");
    nested = TrackPopupMenu(other, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
    DestroyMenu(other);
    EndMenu();
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr), 0);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(nested);
  // This error was set by the nested call inside the timer procedure. The calls made since then
  // have succeeded; one that fails in between would overwrite it.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_POPUP_ALREADY_ACTIVE));
  EXPECT_FALSE(EndMenu());  // nothing is tracked now

  SetLastError(0);
  EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), 0, 0, 0, 0, owner_, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
}

TEST_F(MenuTrackTest, HoverOpensTheSubMenu) {
  HMENU menu = Sample();
  HMENU sub = GetSubMenu(menu, 4);
  g_script.push_back([&] { MoveTo(ItemCenter(menu, 4)); });
  // Idle again after the show delay, with the sub-menu open: click its second item.
  g_script.push_back([] {});
  // The sub-menu opens only after a delay, and until then it has no item rectangle. The step
  // therefore queues a copy of itself for the next idle notice until the rectangle can be read,
  // and only then clicks.
  std::function<void()> waitThenClick = [&] {
    RECT r;
    if (!GetMenuItemRect(nullptr, sub, 1, &r)) {
      g_script.push_back(waitThenClick);
      return;
    }
    MoveTo(Center(r));
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  };
  g_script.push_back(waitThenClick);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr), 202);
}

TEST_F(MenuTrackTest, PlacementKeepsTheMenuOnTheMonitorAndOffTheExclusion) {
  HMENU menu = Sample();
  RECT shown{};
  g_script.push_back([&] {
    // The rectangle is read while the menu is still up, because its window is gone by the time
    // TrackPopupMenu returns. Escape then ends the tracking.
    GetWindowRect(g_idleMenuWindow, &shown);
    Key(VK_ESCAPE);
  });
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // Right-aligned and bottom-aligned on the point.
  TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 500, 400, 0, owner_, nullptr);
  EXPECT_EQ(shown.right, 500);
  EXPECT_EQ(shown.bottom, 400);
  // Near the bottom right corner it flips to the other side of the point.
  g_script.push_back([&] {
    GetWindowRect(g_idleMenuWindow, &shown);
    Key(VK_ESCAPE);
  });
  // Only five pixels remain to the right of the point and below it, fewer than the menu needs, so
  // its right and bottom edges end up on the point.
  TrackPopupMenu(menu, 0, w - 5, h - 5, 0, owner_, nullptr);
  EXPECT_EQ(shown.right, w - 5);
  EXPECT_EQ(shown.bottom, h - 5);
  // The exclusion rectangle pushes it aside.
  g_script.push_back([&] {
    GetWindowRect(g_idleMenuWindow, &shown);
    Key(VK_ESCAPE);
  });
  TPMPARAMS p{sizeof(TPMPARAMS), RECT{200, 200, 260, 600}};
  // The point (210, 210) lies inside the excluded area, which spans 200 to 260 across. The menu is
  // moved sideways until its left edge is at 260.
  TrackPopupMenuEx(menu, 0, 210, 210, owner_, &p);
  EXPECT_EQ(shown.left, 260);
}

TEST_F(MenuTrackTest, OwnerDrawnItems) {
  HMENU menu = CreatePopupMenu();
  menus_.push_back(menu);
  // For an owner-drawn item the text argument isn't a string but a value stored with the item. The
  // same 0xBEEF must come back in the measure and draw requests.
  AppendMenuA(menu, MF_OWNERDRAW, 55, reinterpret_cast<LPCSTR>(ULONG_PTR(0xBEEF)));
  AppendMenuA(menu, MF_STRING, 56, "text");
  RECT drawn{};
  UINT drawnState = 0;
  g_handler = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      EXPECT_EQ(mis->CtlType, UINT(ODT_MENU));
      EXPECT_EQ(mis->itemID, 55u);
      EXPECT_EQ(mis->itemData, ULONG_PTR(0xBEEF));
      // The height is used as given, while the width is only a minimum, since the menu may be
      // wider for its other item or its margins. The checks at the end differ in the same way.
      mis->itemWidth = 80;
      mis->itemHeight = 30;
      return TRUE;
    }
    if (m == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
      // For menu items this field holds the menu handle in the guise of a window handle; it must
      // not be passed to window functions.
      EXPECT_EQ(dis->hwndItem, reinterpret_cast<HWND>(menu));
      EXPECT_EQ(dis->itemData, ULONG_PTR(0xBEEF));
      drawn = dis->rcItem;
      // Each drawing overwrites the last, so after the test this is the state of the final one.
      // The first drawing shows the item unselected, and the one after the Down key is to show it
      // selected.
      drawnState = dis->itemState;
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dis->hDC, &dis->rcItem, red);
      DeleteObject(red);
      return TRUE;
    }
    return std::nullopt;
  };
  COLORREF pixel = 0;
  g_script.push_back([&] {
    HDC dc = GetDC(g_idleMenuWindow);
    POINT c = Center(drawn);
    pixel = GetPixel(dc, c.x, c.y);
    ReleaseDC(g_idleMenuWindow, dc);
    Key(VK_DOWN);  // selects it: drawn again, selected
  });
  // Return waits for the next idle notice, which gives the menu the time to draw the newly
  // selected item before it closes.
  g_script.push_back([] { Key(VK_RETURN); });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr), 55);
  EXPECT_EQ(drawn.bottom - drawn.top, 30);
  EXPECT_GE(drawn.right - drawn.left, 80);
  EXPECT_EQ(pixel, RGB(255, 0, 0));
  EXPECT_TRUE(drawnState & ODS_SELECTED);
}

// ---- the menu bar ----

class MenuBarTest : public MenuTrackTest {
 protected:
  void SetUp() override {
    MenuTrackTest::SetUp();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 1001, "&New");
    AppendMenuA(file, MF_STRING, 1002, "E&xit");
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, 2001, "&Quote");
    bar_ = CreateMenu();
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
    AppendMenuA(bar_, MF_STRING, 3001, "&Go");
    RECT before;
    GetClientRect(owner_, &before);
    // From here the window owns the bar and destroys it with itself, so the bar isn't added to the
    // list of menus that TearDown destroys.
    ASSERT_TRUE(SetMenu(owner_, bar_));
    RECT after;
    GetClientRect(owner_, &after);
    // Client coordinates start at zero, so the two bottoms are heights, and their difference is
    // the one line the bar takes.
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(owner_), bar_);
    Pump();
    g_log.clear();
  }
  std::vector<UINT> Commands() {
    // Commands are posted, so they arrive only by pumping. In these tests the pump also delivers
    // the injected clicks and keys, so the whole menu loop happens here and not in the call that
    // injected the input.
    Pump();
    std::vector<UINT> out;
    for (const Logged& l : Only(WM_COMMAND)) out.push_back(UINT(l.wParam));
    return out;
  }
  // A press and release through the back end at a screen point of the owner.
  void Click(POINT screen) {
    // The back end knows windows by its own handles. The list is searched for the one whose id is
    // the owner's window handle, and zero means it wasn't found.
    zdisplay::NativeWindow native = 0;
    for (zdisplay::NativeWindow w : backend_->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend_->GetWindowState(w, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(owner_)) native = w;
    }
    ASSERT_NE(native, 0u);
    RECT wr;
    GetWindowRect(owner_, &wr);
    zdisplay::MouseEvent e;
    // The event is relative to the window's outer corner and not to the client area, which lets it
    // reach the menu bar. With the owner at (100, 100), the screen point (150, 130) becomes (50,
    // 30).
    e.x = screen.x - wr.left;
    e.y = screen.y - wr.top;
    e.kind = zdisplay::MouseKind::Down;
    e.button = zdisplay::MouseButton::Left;
    ASSERT_TRUE(backend_->InjectMouse(native, e));
    e.kind = zdisplay::MouseKind::Up;
    ASSERT_TRUE(backend_->InjectMouse(native, e));
  }
  HMENU bar_ = nullptr;
};

TEST_F(MenuBarTest, ClickOnTheBarOpensThePopupAndGivesWmCommand) {
  RECT item;
  ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 1, &item));
  EXPECT_EQ(MenuItemFromPoint(owner_, bar_, Center(item)), 1);
  HMENU view = GetSubMenu(bar_, 1);
  g_script.push_back([&] {
    MENUBARINFO mbi{};
    mbi.cbSize = sizeof mbi;
    // Items count from one here, and zero stands for the whole bar. Number 2 is therefore View,
    // which the other calls know as position 1.
    EXPECT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 2, &mbi));
    EXPECT_TRUE(mbi.fBarFocused);
    EXPECT_TRUE(mbi.fFocused);
    MoveTo(ItemCenter(view, 0));
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  });
  Click(Center(item));
  EXPECT_EQ(Commands(), std::vector<UINT>{2001});
  // FALSE says the loop was started from the bar. A menu shown by TrackPopupMenu gives TRUE
  // instead.
  EXPECT_EQ(Only(WM_ENTERMENULOOP)[0].wParam, WPARAM(FALSE));
  auto inits = Only(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].wParam, reinterpret_cast<WPARAM>(view));
  EXPECT_EQ(LOWORD(inits[0].lParam), 1u);
  EXPECT_EQ(Only(WM_INITMENU)[0].wParam, reinterpret_cast<WPARAM>(bar_));

  // A command item on the bar itself.
  g_log.clear();
  ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 2, &item));
  Click(Center(item));
  EXPECT_EQ(Commands(), std::vector<UINT>{3001});
}

TEST_F(MenuBarTest, MovingAcrossTheBarSwitchesPopups) {
  RECT file, view;
  ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 0, &file));
  ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 1, &view));
  HMENU viewMenu = GetSubMenu(bar_, 1);
  g_script.push_back([&] { MoveTo(Center(view)); });
  g_script.push_back([&] {
    MoveTo(ItemCenter(viewMenu, 0));
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  });
  Click(Center(file));
  EXPECT_EQ(Commands(), std::vector<UINT>{2001});
  auto inits = Only(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_EQ(inits[0].wParam, reinterpret_cast<WPARAM>(GetSubMenu(bar_, 0)));
  EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(viewMenu));
  // Both pop-ups are closed: File when the mouse moves on to View, and View when its item is
  // chosen.
  EXPECT_EQ(Only(WM_UNINITMENUPOPUP).size(), 2u);
}

TEST_F(MenuBarTest, BarWrapsAndRightJustifies) {
  int line = GetSystemMetrics(SM_CYMENU);
  auto barLines = [&] {
    MENUBARINFO mbi{};
    mbi.cbSize = sizeof mbi;
    EXPECT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 0, &mbi));
    POINT client{0, 0};
    ClientToScreen(owner_, &client);
    EXPECT_EQ(client.y, mbi.rcBar.bottom);  // the client area starts under the bar
    // Dividing the bar's height by the height of one line gives the number of lines.
    return (mbi.rcBar.bottom - mbi.rcBar.top) / line;
  };
  EXPECT_EQ(barLines(), 1);
  // Too narrow for one line: the bar takes two and the client area gives them up. (A
  // captioned window is never narrower than its tracking size: the last item grows instead.)
  ASSERT_TRUE(ModifyMenuA(bar_, 2, MF_BYPOSITION | MF_STRING, 3001, "&Go to the window"));
  SetWindowPos(owner_, nullptr, 0, 0, 150, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(barLines(), 2);
  RECT first, last;
  ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 0, &first));
  ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 2, &last));
  EXPECT_EQ(last.top, first.bottom);

  SetWindowPos(owner_, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(ModifyMenuA(bar_, 2, MF_BYPOSITION | MF_STRING | MF_RIGHTJUSTIFY, 3001, "&Go"));
  // Changing an item doesn't lay the bar out again by itself; this call does, and the rectangles
  // read below depend on it.
  ASSERT_TRUE(DrawMenuBar(owner_));
  MENUBARINFO mbi{};
  mbi.cbSize = sizeof mbi;
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 3, &mbi));
  MENUBARINFO whole{};
  whole.cbSize = sizeof whole;
  ASSERT_TRUE(GetMenuBarInfo(owner_, OBJID_MENU, 0, &whole));
  EXPECT_EQ(mbi.rcBar.right, whole.rcBar.right);
  EXPECT_EQ(barLines(), 1);
}

TEST_F(MenuBarTest, KeyboardOpensTheBar) {
  struct Case {
    const char* name;
    std::vector<std::pair<BYTE, bool>> before;  // key, down: typed to the window
    std::vector<BYTE> inMenu;
    std::vector<UINT> want;
  } cases[] = {
      {"Alt+mnemonic then an item's mnemonic", {{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}}, {'X'},
       {1002}},
      {"Alt alone, across the bar, down into it", {{VK_MENU, true}, {VK_MENU, false}}, {VK_RIGHT, VK_DOWN, VK_RETURN},
       {2001}},
      {"F10 then Escape twice", {{VK_F10, true}, {VK_F10, false}}, {VK_DOWN, VK_ESCAPE, VK_ESCAPE}, {}},
      {"Alt+mnemonic of a bar command", {{VK_MENU, true}, {'G', true}, {'G', false}, {VK_MENU, false}}, {}, {3001}},
  };
  // In the second row, releasing Alt puts the selection on File, Right moves it to View, Down
  // opens that pop-up on Quote and Return gives 2001. In the third, the first Escape closes the
  // pop-up and the second leaves the bar.
  for (const Case& c : cases) {
    g_log.clear();
    g_script.clear();
    std::vector<BYTE> keys = c.inMenu;
    // The last row has no keys for the menu: Go has no pop-up, so its mnemonic gives the command
    // at once and no step may be left waiting.
    if (!keys.empty())
      g_script.push_back([keys] {
        for (BYTE k : keys) Key(k);
      });
    for (auto [vk, down] : c.before) keybd_event(vk, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(Commands(), c.want) << c.name;
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
  }
}

TEST_F(MenuBarTest, SystemMenuAndDestruction) {
  HMENU sys = GetSystemMenu(owner_, FALSE);
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(GetSystemMenu(owner_, FALSE), sys);
  EXPECT_NE(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
  // The terminal adds its own item and reads it back with the low bits ignored.
  ASSERT_TRUE(AppendMenuA(sys, MF_STRING | MF_CHECKED, 16, "Top"));
  g_script.push_back([] {
    Key(VK_UP);  // wraps to the last item: ours
    Key(VK_RETURN);
  });
  keybd_event(VK_MENU, 0, 0, 0);
  keybd_event(VK_SPACE, 0, 0, 0);
  keybd_event(VK_SPACE, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
  Pump();
  auto sc = Only(WM_SYSCOMMAND);
  bool got16 = false;
  // The log also holds the WM_SYSCOMMAND that opened the menu, so all entries are searched. The
  // low four bits of wParam are for the system's use and are masked off; 16 is 0x10 and passes the
  // mask unchanged.
  for (const Logged& l : sc) got16 |= (l.wParam & 0xFFF0) == 16;
  EXPECT_TRUE(got16);
  // Passing TRUE drops the window's changed copy and returns null, so the handle held until now is
  // no longer a menu.
  EXPECT_EQ(GetSystemMenu(owner_, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(sys));

  // A window's menu goes with the window.
  HMENU view = GetSubMenu(bar_, 1);
  DestroyWindow(owner_);
  EXPECT_FALSE(IsMenu(bar_));
  EXPECT_FALSE(IsMenu(view));
}

}  // namespace
