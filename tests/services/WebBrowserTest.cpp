// The browser control window: its calls go by dispatch id to the control
// over its own HTML view, and a refused call comes back as the control's answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <WebBrowser.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>

#include <functional>

#include "TempDir.h"

namespace {

// Turns a thrown refusal into a value that can be compared, with S_OK when nothing was thrown.
// Exceptions of other types pass through and fail the test. The code is read before Delete because
// the exception object is gone afterwards.
HRESULT Refusal(const std::function<void()>& call) {
  try {
    call();
  } catch (COleException* e) {
    const HRESULT hr = e->m_sc;
    e->Delete();
    return hr;
  }
  return S_OK;
}

class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what earlier tests recorded, so the load count checked later covers this test's
    // navigation only.
    zdisplay::headless::Reset();
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    // The object is made through its runtime class and lives on the heap, so the fixture owns it.
    // TearDown deletes it while its parent window still exists; if SetUp stops early the pointer
    // is null and the delete does nothing.
    m_browser = static_cast<CWebBrowser*>(RUNTIME_CLASS(CWebBrowser)->CreateObject());
    ASSERT_TRUE(m_browser->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_host, 7));
  }
  void TearDown() override {
    delete m_browser;
    m_host.DestroyWindow();
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd m_host;
  CWebBrowser* m_browser = nullptr;
};

TEST_F(WebBrowserTest, NavigatesItsOwnViewWithHeadersAndReadsItsProperties) {
  VARIANT flags, headers;
  VariantInit(&flags);
  flags.vt = VT_I4;
  flags.lVal = 0;
  VariantInit(&headers);
  headers.vt = VT_BSTR;
  // A header line ends in CR LF. The view is expected to receive it split, with "X-Zeph" as the
  // name. The variant owns the string, so VariantClear frees it, and only after the call has used
  // it.
  headers.bstrVal = SysAllocString(L"X-Zeph: 1\r\n");
  m_browser->Navigate("http://pages.test/a.html", &flags, nullptr, nullptr, &headers);
  VariantClear(&headers);
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].request.uri, "http://pages.test/a.html");
  ASSERT_EQ(loads[0].request.headers.size(), 1u);
  EXPECT_EQ(loads[0].request.headers[0].first, "X-Zeph");
  EXPECT_EQ(zwin::HtmlViewUri(m_browser->GetViewWnd()), "http://pages.test/a.html");
  EXPECT_EQ(m_browser->GetLocationURL(), "http://pages.test/a.html");
  EXPECT_EQ(m_browser->GetLocationName(), "http://pages.test/a.html");  // no title: the address
  EXPECT_FALSE(m_browser->GetBusy());
  EXPECT_EQ(HWND(m_browser->GetHWND()), m_browser->GetViewWnd());
  EXPECT_TRUE(m_browser->GetVisible());
  // Visibility is checked twice, as the control's property and on the real window, so a flag that
  // hid nothing would be noticed.
  m_browser->SetVisible(FALSE);
  EXPECT_FALSE(m_browser->GetVisible());
  EXPECT_FALSE(::IsWindowVisible(m_browser->GetViewWnd()));
  m_browser->Stop();
  m_browser->Quit();  // a control stays with its window
  EXPECT_TRUE(::IsWindow(m_browser->GetViewWnd()));
}

TEST_F(WebBrowserTest, RefusedCallsComeBackAsTheControlsAnswer) {
  // A script address is refused as a bad argument before any page is involved.
  EXPECT_EQ(Refusal([&] { m_browser->Navigate("javascript:alert(1)", nullptr, nullptr, nullptr, nullptr); }),
            E_INVALIDARG);
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  number.lVal = 5;
  // Navigate2 takes its address as a variant, so a wrong type can reach the control at run time:
  // the integer 5 is not converted to text.
  EXPECT_EQ(Refusal([&] { m_browser->Navigate2(&number, nullptr, nullptr, nullptr, nullptr); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Refusal([&] { m_browser->InvokeHelper(9999, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }),
            DISP_E_MEMBERNOTFOUND);
  // A property asked for as another type than it is.
  long notText = 0;
  EXPECT_EQ(Refusal([&] {
              m_browser->InvokeHelper(211 /* LocationURL */, DISPATCH_PROPERTYGET, VT_I4, &notText, nullptr);
            }),
            DISP_E_TYPEMISMATCH);
  // Its view gone, the control answers that it is disconnected.
  m_browser->DestroyWindow();
  EXPECT_EQ(Refusal([&] { m_browser->GetLocationURL(); }), RPC_E_DISCONNECTED);
}

}  // namespace
