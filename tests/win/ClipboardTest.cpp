// The clipboard: global memory, text formats made from each other, registered
// formats, the one opener, ownership, and text shared with the desktop.
#include <gtest/gtest.h>
#include <windows.h>
#include <winuser.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "globalmem.h"
#include "winuser_clip.h"
#include "zdisplay/HeadlessBackend.h"

namespace {

std::vector<std::pair<HWND, UINT>> g_log;
HWND g_renderWith = nullptr;  // the window that answers WM_RENDERFORMAT

HGLOBAL TextBlock(const std::string& s) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
  std::memcpy(GlobalLock(h), s.c_str(), s.size() + 1);
  GlobalUnlock(h);
  return h;
}

std::string ReadText(HANDLE h) {
  auto* p = static_cast<const char*>(GlobalLock(h));
  std::string s = p ? p : "";
  GlobalUnlock(h);
  return s;
}

std::wstring ReadWide(HANDLE h) {
  auto* p = static_cast<const wchar_t*>(GlobalLock(h));
  std::wstring s = p ? p : L"";
  GlobalUnlock(h);
  return s;
}

LRESULT CALLBACK ClipProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROYCLIPBOARD || m == WM_RENDERFORMAT) g_log.push_back({h, m});
  if (m == WM_RENDERFORMAT && h == g_renderWith) SetClipboardData(UINT(w), TextBlock("rendered"));
  return DefWindowProcA(h, m, w, l);
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = static_cast<zdisplay::HeadlessBackend*>(zdisplay::Select("headless"));
    ASSERT_NE(backend_, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ClipProc;
    wc.lpszClassName = "ZephClipTest";
    RegisterClassA(&wc);
    a_ = CreateWindowExA(0, "ZephClipTest", "a", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    b_ = CreateWindowExA(0, "ZephClipTest", "b", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(a_ && b_);
    g_log.clear();
    g_renderWith = nullptr;
  }
  void TearDown() override {
    DestroyWindow(a_);
    DestroyWindow(b_);
  }
  // Puts one format on the clipboard as window w.
  void Put(HWND w, UINT format, HANDLE h) {
    ASSERT_TRUE(OpenClipboard(w));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_EQ(SetClipboardData(format, h), h);
    ASSERT_TRUE(CloseClipboard());
  }
  zdisplay::HeadlessBackend* backend_ = nullptr;
  HWND a_ = nullptr, b_ = nullptr;
};

TEST(GlobalMemory, BlocksKeepSizeLocksAndContents) {
  HGLOBAL fixed = GlobalAlloc(GPTR, 10);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(GlobalLock(fixed), fixed);  // a fixed block's handle is its address
  EXPECT_EQ(GlobalSize(fixed), 10u);
  EXPECT_EQ(std::memcmp(fixed, "\0\0\0\0\0\0\0\0\0\0", 10), 0);
  EXPECT_EQ(GlobalFree(fixed), nullptr);

  HGLOBAL h = GlobalAlloc(GHND, 5);
  char* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_NE(static_cast<void*>(p), h);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_TRUE(GlobalUnlock(h));
  SetLastError(123);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), 0u);  // the last lock went
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));

  std::memcpy(GlobalLock(h), "abcd", 5);
  GlobalUnlock(h);
  // Grown in steps as a shared memory file does: the contents stay, the handle too.
  HGLOBAL g = GlobalReAlloc(h, 8192, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_EQ(g, h);
  EXPECT_EQ(GlobalSize(g), 8192u);
  char* q = static_cast<char*>(GlobalLock(g));
  EXPECT_STREQ(q, "abcd");
  EXPECT_EQ(q[8191], 0);
  GlobalUnlock(g);
  EXPECT_EQ(GlobalFree(g), nullptr);

  // A freed or made-up handle is refused, not followed.
  EXPECT_EQ(GlobalSize(g), 0u);
  EXPECT_EQ(GlobalLock(g), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalFree(g), g);
}

TEST_F(ClipboardTest, Big5TextRoundTripsAndUnicodeIsMadeFromIt) {
  const std::string big5 = "許功蓋 台積電";
  Put(a_, CF_TEXT, TextBlock(big5));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(CountClipboardFormats(), 3);

  ASSERT_TRUE(OpenClipboard(b_));
  HANDLE text = GetClipboardData(CF_TEXT);
  EXPECT_EQ(ReadText(text), big5);
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), L"許功蓋 台積電");
  EXPECT_EQ(ReadText(GetClipboardData(CF_OEMTEXT)), big5);
  EXPECT_EQ(GetClipboardData(CF_TEXT), text);  // still the clipboard's handle
  std::vector<UINT> formats;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
  EXPECT_EQ(formats, (std::vector<UINT>{CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}));
  ASSERT_TRUE(CloseClipboard());
  // Without an opening the data is not handed out.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
}

TEST_F(ClipboardTest, TextIsMadeFromUnicode) {
  const std::wstring wide = L"許功蓋 ok";
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(h), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(h);
  Put(a_, CF_UNICODETEXT, h);
  ASSERT_TRUE(OpenClipboard(a_));
  EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "許功蓋 ok");
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), wide);
  // New text replaces what was made from the old.
  SetClipboardData(CF_TEXT, TextBlock("new"));
  EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "new");
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), wide);  // set, not made
  CloseClipboard();
}

TEST_F(ClipboardTest, RegisteredFormatCarriesItsBlock) {
  UINT page = RegisterClipboardFormatA("PELO 1.0 Clip board Data");
  EXPECT_GE(page, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("pelo 1.0 clip board data"), page);
  EXPECT_NE(RegisterClipboardFormatA("Another Format"), page);
  char name[64];
  EXPECT_EQ(GetClipboardFormatNameA(page, name, sizeof name), 24);
  EXPECT_STREQ(name, "PELO 1.0 Clip board Data");
  EXPECT_EQ(GetClipboardFormatNameA(page, name, 5), 4);
  EXPECT_STREQ(name, "PELO");

  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, 4096);
  std::memcpy(GlobalLock(data), "\x05<Page", 6);
  GlobalUnlock(data);
  Put(a_, page, data);
  EXPECT_TRUE(IsClipboardFormatAvailable(page));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(a_));
  HANDLE got = GetClipboardData(page);
  EXPECT_EQ(got, data);
  EXPECT_EQ(GlobalSize(got), 4096u);
  EXPECT_EQ(std::memcmp(GlobalLock(got), "\x05<Page", 6), 0);
  GlobalUnlock(got);
  // Emptying frees the block: a paste of bad data disables the paste command.
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GlobalSize(data), 0u);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(page));
}

TEST_F(ClipboardTest, OneOpenerAtATime) {
  ASSERT_TRUE(OpenClipboard(a_));
  EXPECT_EQ(GetOpenClipboardWindow(), a_);
  EXPECT_FALSE(OpenClipboard(b_));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  BOOL otherThread = TRUE;
  std::thread([&] { otherThread = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(otherThread);
  // Nor may another thread change it meanwhile.
  HANDLE set = reinterpret_cast<HANDLE>(1);
  std::thread([&] { set = SetClipboardData(CF_TEXT, nullptr); }).join();
  EXPECT_EQ(set, nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  HGLOBAL mine = TextBlock("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, mine), nullptr);
  EXPECT_EQ(GlobalFree(mine), nullptr);  // the block stayed the caller's

  ASSERT_TRUE(OpenClipboard(b_));
  EXPECT_TRUE(CloseClipboard());
  // A window destroyed with the clipboard open gives it up.
  HWND gone = CreateWindowExA(0, "ZephClipTest", "c", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(gone));
  DestroyWindow(gone);
  EXPECT_TRUE(OpenClipboard(a_));
  CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingMakesTheOpenerOwnerAndTellsThePrevious) {
  Put(a_, CF_TEXT, TextBlock("one"));
  EXPECT_EQ(GetClipboardOwner(), a_);
  EXPECT_TRUE(g_log.empty());
  g_log.clear();
  ASSERT_TRUE(OpenClipboard(b_));
  EXPECT_EQ(GetClipboardOwner(), a_);  // opening alone changes nothing
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), b_);
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0], std::make_pair(a_, UINT(WM_DESTROYCLIPBOARD)));
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
  DestroyWindow(b_);
  EXPECT_EQ(GetClipboardOwner(), nullptr);
}

TEST_F(ClipboardTest, DelayedRenderingAsksTheOwner) {
  g_renderWith = a_;
  ASSERT_TRUE(OpenClipboard(a_));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  CloseClipboard();  // text for the desktop is rendered here
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0], std::make_pair(a_, UINT(WM_RENDERFORMAT)));
  std::string desk;
  ASSERT_TRUE(backend_->GetClipboardText(&desk));
  EXPECT_EQ(desk, "rendered");
  ASSERT_TRUE(OpenClipboard(b_));
  EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), "rendered");
  CloseClipboard();
  EXPECT_EQ(g_log.size(), 1u);  // rendered once
}

TEST_F(ClipboardTest, TextReachesTheDesktopAndComesBack) {
  Put(a_, CF_TEXT, TextBlock("許功蓋"));
  std::string desk;
  ASSERT_TRUE(backend_->GetClipboardText(&desk));
  EXPECT_EQ(desk, "\xE8\xA8\xB1\xE5\x8A\x9F\xE8\x93\x8B");  // UTF-8
  // Our own copy is not mistaken for another program's.
  EXPECT_EQ(GetClipboardOwner(), a_);

  // Another program copies text (a check mark is not in code page 950): it
  // owns the clipboard now.
  ASSERT_TRUE(backend_->SetClipboardText("\xE5\xA4\x96\xE9\x83\xA8 \xE2\x9C\x93"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0], std::make_pair(a_, UINT(WM_DESTROYCLIPBOARD)));
  ASSERT_TRUE(OpenClipboard(b_));
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), (std::wstring{0x5916, 0x90E8, L' ', 0x2713}));
  EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)).substr(0, 4), "外部");
  CloseClipboard();

  // Emptying with no new text leaves no text here, though the desktop keeps its own.
  UINT page = RegisterClipboardFormatA("PELO 1.0 Clip board Data");
  Put(a_, page, GlobalAlloc(GHND, 16));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(page));
}

}  // namespace
