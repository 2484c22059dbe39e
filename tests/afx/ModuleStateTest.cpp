// Module state: a library's entry that switches to its own state reads its own
// resources; one that does not reads the program's, and the switch ends with
// the entry's scope.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxwin.h>

#include <string>

namespace {

using TextFn = void (*)(UINT, BOOL, char*, int);
using StateFn = AFX_MODULE_STATE* (*)();

class ModuleStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = std::string(ZEPH_TEST_BINARY_DIR) + "/AfxStateLib.so";
    lib_ = LoadLibraryA(path.c_str());
    ASSERT_NE(lib_, nullptr);
    text_ = reinterpret_cast<TextFn>(GetProcAddress(lib_, "AfxStateLibText"));
    state_ = reinterpret_cast<StateFn>(GetProcAddress(lib_, "AfxStateLibState"));
    ASSERT_TRUE(text_ && state_);
  }
  void TearDown() override {
    if (lib_) FreeLibrary(lib_);
  }
  std::string Text(UINT id, BOOL own) {
    char buf[256] = "";
    text_(id, own, buf, sizeof(buf));
    return buf;
  }

  HMODULE lib_ = nullptr;
  TextFn text_ = nullptr;
  StateFn state_ = nullptr;
};

TEST_F(ModuleStateTest, EntryInItsOwnStateReadsItsOwnTextsAndRestoresTheProgramsAfter) {
  CString program;
  ASSERT_TRUE(program.LoadString(100));
  EXPECT_EQ(Text(100, TRUE), "library text");
  EXPECT_EQ(Text(100, FALSE), std::string(program.GetString()));
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA(nullptr));
}

TEST_F(ModuleStateTest, EachModuleHasOneStateOfItsOwn) {
  AFX_MODULE_STATE* lib = state_();
  EXPECT_EQ(lib, state_());
  EXPECT_NE(lib, AfxGetAppModuleState());
  EXPECT_EQ(AfxGetStaticModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(lib->m_hCurrentInstanceHandle.load(), lib_);
  {
    AFX_MANAGE_STATE(lib);
    EXPECT_EQ(AfxGetInstanceHandle(), lib_);
    {
      AFX_MANAGE_STATE(AfxGetAppModuleState());
      EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleA(nullptr));
    }
    EXPECT_EQ(AfxGetResourceHandle(), lib_);
  }
  EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleA(nullptr));
}

// A window's messages are handled in the state it was made under: the
// program's windows repainting while a library's modal dialog runs in the
// library's state still read the program's texts, and the other way round.
class TextWnd : public CWnd {
 public:
  std::string got;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_USER + 1) return CWnd::WindowProc(message, wParam, lParam);
    CString s;
    s.LoadString(100);
    got = s.GetString();
    return 1;
  }
};

TEST_F(ModuleStateTest, AWindowsMessagesRunInTheStateItWasMadeUnder) {
  CString program;
  ASSERT_TRUE(program.LoadString(100));
  TextWnd ours, theirs;
  ASSERT_TRUE(ours.CreateEx(0, NULL, "program", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  {
    AFX_MANAGE_STATE(state_());
    ASSERT_TRUE(theirs.CreateEx(0, NULL, "library", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    ours.SendMessage(WM_USER + 1);
    EXPECT_EQ(ours.got, std::string(program.GetString())) << "sent from inside the library's state";
    EXPECT_EQ(AfxGetResourceHandle(), lib_) << "the sender's state is back after the message";
  }
  theirs.SendMessage(WM_USER + 1);
  EXPECT_EQ(theirs.got, "library text");
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  ours.DestroyWindow();
  theirs.DestroyWindow();
}

}  // namespace
