// Printing a web page needs the desktop's print dialog: the headless back end
// has none, so the call fails and says why.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "zdisplay/Backend.h"
#include "zwin/HtmlView.h"

// Puts an HTML view inside a plain top-level window, tries to print first the view and then its
// parent, and tells the two failures apart by their last-error codes.
TEST(HtmlViewPrint, FailsAndLogsWithoutAPrintingBackEndAndForAWindowThatIsNoView) {
  ASSERT_NE(zdisplay::Select("headless"), nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ZephHtmlPrintTest";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(0, "ZephHtmlPrintTest", "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(top, nullptr);
  HWND view = zwin::CreateHtmlView(top, WS_VISIBLE, RECT{0, 0, 300, 200}, 1);
  ASSERT_NE(view, nullptr);
  zwin::HtmlViewSetHtml(view, "<p>page</p>");

  // Capture starts after the set-up, so the text searched below comes from the print call alone.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(zwin::HtmlViewPrint(view));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("win.browser: the page is not printed"), std::string::npos) << err;
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CANCELLED);

  // A live window of another class fails too, with its own error code.
  EXPECT_FALSE(zwin::HtmlViewPrint(top));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
  // Destroying the parent destroys its child view as well.
  DestroyWindow(top);
}
