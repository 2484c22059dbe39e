// The pane message window: background in colour 20, one centred line in
// colour 21, nothing but the background for an empty text, and closing
// through the owner frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "MsgWnd.h"
#include "RegionLibrary.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::RegionLibrary;

// Text is smoothed: its core pixels come close to the text colour.
bool Near(COLORREF a, COLORREF b) {
  // Each channel must lie within 39 of the other, so edge pixels blended far towards the
  // background don't count as text.
  return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

// Records the states in order, so a test can check both the values and the number of calls.
struct Frame : IMsgWndOwner {
  std::vector<int> states;
  void SetMessageState(int n) override { states.push_back(n); }
};

class PaneMsgWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary()));
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    GetFontMgr2()->SetDefaultFontSizeSource([] { return 12; });
    ASSERT_TRUE(GetFontMgr2()->Init());
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    // The hook reads noScheme at each call, so a test can take the scheme away between two paints.
    // It captures the fixture, which is why TearDown must put the saved hooks back.
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return noScheme ? nullptr : &scheme; };
    CRuntimeClass* pClass = CRuntimeClass::FromName("CMsgWnd");
    ASSERT_NE(pClass, nullptr) << "made by its class name";
    wnd.reset(static_cast<CMsgWnd*>(pClass->CreateObject()));
    ASSERT_TRUE(wnd->CreateEx(0, NULL, "msg", WS_POPUP, 0, 0, 300, 40, NULL, NULL));
  }
  void TearDown() override {
    // The window goes first, while the fonts, the resource handle and the colour hook it was
    // created with are still in place.
    wnd.reset();
    GetFontMgr2()->Term();
    GetFontMgr2()->SetDefaultFontSizeSource(nullptr);
    AfxSetResourceHandle(oldRes);
    GetDrawHelperHooks() = saved;
  }
  // Pixels of the text colour drawn into a memory bitmap.
  int InkPixels() {
    HDC screen = ::GetDC(NULL);
    CDC mem;
    mem.Attach(::CreateCompatibleDC(screen));
    CBitmap bmp;
    bmp.Attach(::CreateCompatibleBitmap(screen, 300, 40));
    ::ReleaseDC(NULL, screen);
    CBitmap* old = mem.SelectObject(&bmp);
    // The fill is a marker colour: a pixel that still has it after DrawTo was not painted, which
    // is how the background flag is found.
    mem.FillSolidRect(0, 0, 300, 40, RGB(1, 2, 3));
    wnd->DrawTo(&mem);
    int ink = 0, left = 300, right = 0;
    bool untouched = false;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 300; x++) {
        COLORREF c = mem.GetPixel(x, y);
        if (c == RGB(1, 2, 3)) untouched = true;
        if (c == scheme.GetColor(20)) continue;
        if (Near(c, scheme.GetColor(21))) {
          ink++;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    // The bitmap must be selected out before it is destroyed, and bmp is destroyed before mem.
    mem.SelectObject(old);
    background = !untouched;
    // Without ink this is (300 + 0) / 2 = 150, exactly the middle, so the centre means something
    // only when the returned count is above zero.
    centre = (left + right) / 2;
    return ink;
  }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  CColorScheme scheme;
  std::unique_ptr<CMsgWnd> wnd;
  bool noScheme = false;
  bool background = false;
  int centre = 0;
};

TEST_F(PaneMsgWndTest, PaintsOneCentredLineOrOnlyTheBackground) {
  EXPECT_EQ(InkPixels(), 0) << "an empty text paints only the background";
  EXPECT_TRUE(background);

  wnd->SetText("連結的商品清單不存在");
  EXPECT_EQ(wnd->GetText(), "連結的商品清單不存在");
  EXPECT_GT(InkPixels(), 10);
  EXPECT_TRUE(background);
  EXPECT_NEAR(centre, 150, 6) << "centred horizontally";

  noScheme = true;
  // Called only to refresh the background flag; the count isn't needed.
  InkPixels();
  EXPECT_FALSE(background) << "without a colour scheme nothing is drawn";
  wnd->DrawTo(nullptr);  // nothing for a null context

  noScheme = false;
  wnd->ShowMessage(1);
  // Paints at once, so that the picture below shows the text.
  wnd->UpdateWindow();
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may be left from an earlier run. If it can't be
  // made, writing the picture fails.
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(wnd->m_hWnd, (dir + "/pane-message.png").c_str()));
}

TEST_F(PaneMsgWndTest, ShowAndCloseWithAndWithoutAnOwner) {
  wnd->ShowMessage(1);
  EXPECT_TRUE(wnd->IsWindowVisible());
  EXPECT_EQ(wnd->IsMessageShown(), 1);
  wnd->CloseMessage();  // no owner: only hidden
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_EQ(wnd->IsMessageShown(), 0);

  Frame frame;
  wnd->SetOwnerFrame(&frame);
  EXPECT_EQ(wnd->GetOwnerFrame(), &frame);
  wnd->ShowMessage(5);
  EXPECT_TRUE(wnd->IsWindowVisible());
  wnd->CloseMessage();
  EXPECT_FALSE(wnd->IsWindowVisible());
  // Exactly one state, 0, arrives: closing reports it once, and showing with 5 reports nothing to
  // the owner.
  EXPECT_EQ(frame.states, std::vector<int>{0});
}

}  // namespace
