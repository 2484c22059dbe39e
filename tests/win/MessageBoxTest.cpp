// MessageBox as a real dialog on the headless display: answered by keys injected through the
// back end as a user would press them, its layout, its look (a screenshot) and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"
#include "zwin/Messages.h"
#include "zwin/Utf8.h"
#include "zwin/PaintHooks.h"

namespace {

// Each test opens a blocking modal MessageBoxA and works on it from inside. Show stores a
// callback, arms a thread timer and calls MessageBoxA; the box's own message loop then dispatches
// OnTimer, which hands the active window to the callback. The callback has to inject a key that
// closes the box, since MessageBoxA returns only then. Whatever can be seen only while the box is
// up is copied into locals there and checked after Show returns.
std::function<void(HWND)> g_onBox;
HWND g_box = nullptr;

// Runs inside the box's modal loop, once the box is up.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // The timer would repeat every millisecond, so it is killed before the callback runs and the
  // callback is entered once per Show.
  KillTimer(nullptr, id);
  g_box = GetActiveWindow();
  if (g_onBox) g_onBox(g_box);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cast gives null when the current back end is not the headless one. The fatal assert then
    // keeps the test body from running, so the tests can use backend_ unchecked.
    backend_ = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
    ASSERT_NE(backend_, nullptr);
    zwin::EnsureInputSink();
    g_onBox = nullptr;
    g_box = nullptr;
  }
  void TearDown() override {
    g_onBox = nullptr;
    if (owner_) DestroyWindow(owner_);
  }

  HWND Owner() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ZephMsgBoxTestOwner";
    // The result is ignored: registering the same name again in this process fails, but the class
    // from the first call stays usable.
    RegisterClassA(&wc);
    owner_ = CreateWindowExA(0, "ZephMsgBoxTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                             nullptr, nullptr, nullptr, nullptr);
    return owner_;
  }

  // Keys are injected by native window, so this searches the back end's z-order for the window
  // whose id equals the HWND value. It returns 0 when none matches.
  zdisplay::NativeWindow NativeOf(HWND top) {
    for (zdisplay::NativeWindow w : backend_->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend_->GetWindowState(w, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(top)) return w;
    }
    return 0;
  }

  // A key pressed and released on the box's native window; text for letters.
  void Press(HWND box, unsigned vk, const char* text = nullptr) {
    zdisplay::NativeWindow n = NativeOf(box);
    ASSERT_NE(n, 0u) << "the box has a native window";
    zdisplay::KeyEvent e;
    e.vk = vk;
    e.scanCode = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    e.down = true;
    ASSERT_TRUE(backend_->InjectKey(n, e));
    // Text goes in between key-down and key-up, the order in which typing a letter delivers it.
    if (text) {
      ASSERT_TRUE(backend_->InjectText(n, text));
    }
    e.down = false;
    ASSERT_TRUE(backend_->InjectKey(n, e));
  }

  // The callback is stored before the timer is armed, and the timer before the call that blocks.
  // With no window given, the timer belongs to this thread, so the box's modal loop is what
  // dispatches it.
  int Show(HWND owner, const char* text, UINT type, std::function<void(HWND)> onBox) {
    g_onBox = std::move(onBox);
    SetTimer(nullptr, 0, 1, OnTimer);
    return MessageBoxA(owner, text, "Zeph", type);
  }

  zdisplay::HeadlessBackend* backend_ = nullptr;
  HWND owner_ = nullptr;
};

TEST_F(MessageBoxTest, AnsweredByInjectedKeys) {
  // Keys are pressed in list order. For MB_YESNOCANCEL, Tab moves the focus from Yes to No and
  // Enter then gives IDNO. A two-key list starting with VK_MENU is not a sequence: it means Alt
  // held during the second key.
  struct Case {
    const char* name;
    UINT type;
    std::vector<std::pair<unsigned, const char*>> keys;
    int answer;
  } cases[] = {
      {"OK by Enter", MB_OK, {{VK_RETURN, nullptr}}, IDOK},
      {"a lone OK answers Esc", MB_OK | MB_ICONASTERISK, {{VK_ESCAPE, nullptr}}, IDOK},
      {"Cancel by Esc", MB_OKCANCEL, {{VK_ESCAPE, nullptr}}, IDCANCEL},
      {"second default", MB_YESNO | MB_DEFBUTTON2, {{VK_RETURN, nullptr}}, IDNO},
      {"Tab to No", MB_YESNOCANCEL, {{VK_TAB, nullptr}, {VK_RETURN, nullptr}}, IDNO},
      {"Esc ignored without Cancel, then Y", MB_YESNO, {{VK_ESCAPE, nullptr}, {'Y', "y"}}, IDYES},
      {"third default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {{VK_RETURN, nullptr}}, IDIGNORE},
      {"Alt+C continues", MB_CANCELTRYCONTINUE, {{VK_MENU, nullptr}, {'C', nullptr}}, IDCONTINUE},
      {"a default past the last is the first", MB_RETRYCANCEL | MB_DEFBUTTON4, {{VK_RETURN, nullptr}}, IDRETRY},
  };
  HWND owner = Owner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ownerDisabled = false;
    HWND boxOwner = nullptr;
    int r = Show(owner, "Proceed?", c.type, [&](HWND box) {
      ownerDisabled = !IsWindowEnabled(owner);
      boxOwner = GetWindow(box, GW_OWNER);
      if (c.keys.size() == 2 && c.keys[0].first == VK_MENU) {
        // Alt held while C goes down: the back end reports it as a system key.
        zdisplay::NativeWindow n = NativeOf(box);
        zdisplay::KeyEvent alt;
        alt.vk = VK_MENU;
        alt.scanCode = 0x38;
        backend_->InjectKey(n, alt);
        Press(box, 'C');
        alt.down = false;
        backend_->InjectKey(n, alt);
        // Skips the loop below, which would release Alt before pressing C.
        return;
      }
      for (const auto& k : c.keys) Press(box, k.first, k.second);
    });
    // Key-ups that arrive after the box is gone reach no window, so nothing records them.
    zwin::SetKeyState(VK_MENU, 0);
    EXPECT_EQ(r, c.answer);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(boxOwner, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // OnTimer left the box's handle in g_box, so it can still be checked here that the window was
    // destroyed.
    EXPECT_FALSE(IsWindow(g_box));
  }
}

// The buttons speak the thread's language, in the program's code page.
TEST_F(MessageBoxTest, TheButtonsSpeakTheThreadsLanguage) {
  // The char8_t literals are UTF-8 whatever character set the compiler uses for plain strings.
  // They are a type of their own, hence the casts where they are compared.
  struct Case {
    LCID locale;
    unsigned codePage;
    const char8_t *retry, *ignore;
  } const cases[] = {
      {1028, 950, u8"重試(&R)", u8"略過(&I)"},
      {2052, 936, u8"重试(&R)", u8"忽略(&I)"},
  };
  const LCID before = GetThreadLocale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(SetThreadLocale(c.locale));
    zwin::SetAnsiCodePage(c.codePage);
    std::string retry, ignore;
    Show(Owner(), "Proceed?", MB_ABORTRETRYIGNORE, [&](HWND box) {
      char text[64] = "";
      GetDlgItemTextA(box, IDRETRY, text, sizeof text);
      // The control's text arrives as bytes in the code page set above and is converted so that
      // both cases compare as UTF-8.
      retry = zwin::ToUtf8(text);
      GetDlgItemTextA(box, IDIGNORE, text, sizeof text);
      ignore = zwin::ToUtf8(text);
      Press(box, VK_RETURN);
    });
    EXPECT_EQ(retry, reinterpret_cast<const char*>(c.retry));
    EXPECT_EQ(ignore, reinterpret_cast<const char*>(c.ignore));
  }
  // Leaves code page 950 whichever case ran last, so that later tests don't inherit 936.
  zwin::SetAnsiCodePage(950);
  SetThreadLocale(before);
}

// The box focuses its default button before it is shown; the desktop must
// still be told, or the box opens under the window that had the focus there
// and the keys go to that window.
TEST_F(MessageBoxTest, TheBoxHasTheDesktopsFocusOverTheActiveWindow) {
  struct Case {
    const char* name;
    bool owned;
  } cases[] = {{"owned by the active window", true}, {"owned by a hidden window", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case reuses the first case's owner window, so a single visible window competes
    // for the focus.
    HWND active = owner_ ? owner_ : Owner();
    SetActiveWindow(active);
    HWND hidden = nullptr;
    if (!c.owned)
      hidden = CreateWindowExA(0, "ZephMsgBoxTestOwner", "hidden", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
    // The precondition: the desktop's focus is on the other window before the box opens, so
    // finding it on the box later shows that it moved.
    ASSERT_EQ(backend_->ActiveWindow(), NativeOf(active));
    zdisplay::NativeWindow focused = 0;
    int r = Show(c.owned ? active : hidden, "Quit?", MB_YESNO, [&](HWND box) {
      focused = backend_->ActiveWindow();
      EXPECT_EQ(focused, NativeOf(box));
      Press(box, VK_RETURN);
    });
    // Two zeros would also pass the comparison in the callback, as NativeOf returns 0 for a window
    // it can't find. This rules that out.
    EXPECT_NE(focused, 0u);
    EXPECT_EQ(r, IDYES);
    if (hidden) DestroyWindow(hidden);
  }
}

TEST_F(MessageBoxTest, TextWrapsAndTheBoxFitsIt) {
  // The rectangles are read inside the callback because the windows are gone once Show returns.
  auto sizeOf = [&](const char* text, UINT type) {
    RECT r{};
    RECT textRect{};
    Show(nullptr, text, type, [&](HWND box) {
      GetWindowRect(box, &r);
      GetWindowRect(GetDlgItem(box, 0xFFFF), &textRect);
      Press(box, VK_RETURN);
    });
    return std::make_pair(r, textRect);
  };
  std::string longText;
  // The sentence has 20 characters, so this makes 800 without a line break. Extra height can come
  // only from wrapping.
  for (int i = 0; i < 40; ++i) longText += "委託單已送出，請至委託回報確認成交狀況。";
  auto [shortBox, shortText] = sizeOf("OK", MB_OK);
  auto [longBox, longTextRect] = sizeOf(longText.c_str(), MB_OK | MB_ICONHAND);
  EXPECT_GT(longBox.bottom - longBox.top, (shortBox.bottom - shortBox.top) * 2) << "wrapped onto more lines";
  // 1920 * 5 / 8 is 1200, and 100 more allows for what surrounds the text: the box may be up to
  // 1300 pixels wide.
  EXPECT_LE(longBox.right - longBox.left, 1920 * 5 / 8 + 100) << "no wider than the wrap width";
  // The text fits inside the box; the box sits inside the work area.
  EXPECT_GE(longTextRect.left, longBox.left);
  EXPECT_LE(longTextRect.right, longBox.right);
  EXPECT_LE(longTextRect.bottom, longBox.bottom);
  EXPECT_GE(longBox.top, 0);
  EXPECT_LE(longBox.bottom, 1080 - 40);
}

TEST_F(MessageBoxTest, ScreenshotShowsIconTextAndButtons) {
  const std::string path = std::string(ZEPH_TEST_BINARY_DIR) + "/MessageBox.png";
  RECT iconRect{}, boxClient{};
  POINT iconOrigin{};
  const size_t beepsBefore = backend_->Sounds().size();
  int r = Show(Owner(), "確定要刪除這個自選股群組嗎？\n刪除之後無法復原。", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
               [&](HWND box) {
                 // Paints the box and its controls at once; otherwise the picture could be taken
                 // with paint messages still pending.
                 RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                 EXPECT_TRUE(zwin::WriteWindowPng(box, path.c_str()));
                 HWND icon = GetDlgItem(box, 20);
                 ASSERT_NE(icon, nullptr);
                 GetWindowRect(icon, &iconRect);
                 // ScreenToClient converts the point in place and needs the live box, so the
                 // icon's position is worked out here for the pixel test below.
                 iconOrigin = POINT{iconRect.left, iconRect.top};
                 ScreenToClient(box, &iconOrigin);
                 GetClientRect(box, &boxClient);
                 char text[32];
                 GetWindowTextA(GetDlgItem(box, IDNO), text, sizeof text);
                 EXPECT_STREQ(text, "否(&N)");
                 EXPECT_EQ(GetFocus(), GetDlgItem(box, IDNO)) << "the default button has the focus";
                 Press(box, VK_ESCAPE);
               });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_GT(backend_->Sounds().size(), beepsBefore) << "the question beeps";

  // The icon's pixels differ from the dialog face around them.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed load through the surface's status, not a null pointer, so this must
  // pass before the pixels are read.
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const int stride = cairo_image_surface_get_stride(png);
  const unsigned char* px = cairo_image_surface_get_data(png);
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  EXPECT_GE(w, boxClient.right);
  EXPECT_GE(h, boxClient.bottom);
  // Offsets of the client area inside the window image.
  RECT frame{0, 0, 0, 0};
  // Growing an empty rectangle by the frame makes left and top negative by the frame's thickness.
  // Were they -3 and -26, client point (2, 2) would be column 5, row 28 of the image. The styles
  // must match the box's own, or the samples shift.
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  auto at = [&](int x, int y) {
    const unsigned char* p = px + (y - frame.top) * stride + (x - frame.left) * 4;
    // Joins the three colour bytes and leaves out the fourth, so alpha can't make two equal
    // colours differ.
    return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16);
  };
  const std::uint32_t face = at(2, 2);
  int differing = 0;
  // Compares 32 x 32 = 1024 pixels with the face colour sampled near the client corner; more than
  // 100 must differ.
  for (int y = iconOrigin.y; y < iconOrigin.y + 32; ++y)
    for (int x = iconOrigin.x; x < iconOrigin.x + 32; ++x) differing += at(x, y) != face;
  EXPECT_GT(differing, 100) << "the icon is drawn";
  cairo_surface_destroy(png);
}

TEST_F(MessageBoxTest, BadArgumentsFailWithoutShowing) {
  SetLastError(0);
  // These calls bypass Show, so no timer is there to answer a box. Type 7 is one past
  // MB_CANCELTRYCONTINUE, the last button set.
  EXPECT_EQ(MessageBoxA(nullptr, "x", "y", 7), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x7777), "x", "y", MB_OK), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  MSGBOXPARAMSA p{};
  p.cbSize = 3;
  EXPECT_EQ(MessageBoxIndirectA(&p), 0);
}

TEST_F(MessageBoxTest, TaskModalDisablesTheThreadsWindows) {
  // The box gets no owner, so this window can be disabled only through MB_TASKMODAL. It must exist
  // before the box opens.
  HWND other = Owner();
  bool disabled = false;
  int r = Show(nullptr, "task", MB_OK | MB_TASKMODAL, [&](HWND box) {
    disabled = !IsWindowEnabled(other);
    EXPECT_TRUE(IsWindowEnabled(box));
    Press(box, VK_RETURN);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(IsWindowEnabled(other));
}

}  // namespace
