// The web browser on the GTK back end under an X server of its own: a real
// WebKitGTK window loads a page from a loopback server; the screen shows it.
#include <gtk/gtk.h>
// After GTK: both define TRUE/FALSE the same way.
#include <gtest/gtest.h>
#include <exdisp.h>
#include <mshtml.h>
#include <objbase.h>
#include <time.h>
#include <windows.h>
#include <zwin/ComServers.h>

#include <cstring>
#include <functional>
#include <string>

#include "BrowserEventRecorder.h"
#include "GtkToplevels.h"
#include "MessagePump.h"
#include "LocalHttpServer.h"
#include "TempDir.h"
#include "XServer.h"
#include "zdisplay/Backend.h"

namespace {

using zephtest::ToplevelTitled;

using zephtest::PumpUntil;

std::wstring Name(IWebBrowser2* b) {
  BSTR s = nullptr;
  b->get_LocationName(&s);
  std::wstring out = s ? s : L"";
  SysFreeString(s);
  return out;
}

const char kPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zeph \xE7\x80\x8F\xE8\xA6\xBD\xE5\x99\xA8</title>"
    "</head><body style=\"margin:0;background:#1e7b34;color:#fff;font:bold 40px sans-serif\">"
    "<p style=\"margin:40px\">peloWend 127.0.0.1</p>"
    "<script>document.body.insertAdjacentHTML('beforeend','<form name=\"late\" action=\"/late?old=1\" "
    "style=\"display:none\"><input name=\"who\" value=\"xy\"></form>')</script></body></html>";
const char kTitleUtf8[] = "Zeph \xE7\x80\x8F\xE8\xA6\xBD\xE5\x99\xA8";

// A browser object on the GTK display under an X server of its own, with a
// loopback server for its pages; the display goes back to headless after.
class BrowserGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("ZEPH_DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    if (!zdisplay::Select("gtk")) GTEST_SKIP() << "the GTK display cannot be opened";
    m_gtk = true;
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    m_com = true;
    ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
    const HRESULT made =
        CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_ALL, IID_IWebBrowser2, reinterpret_cast<void**>(&b));
    // The build has no WebKitGTK (logged on win.browser).
    if (made == E_FAIL) GTEST_SKIP() << "no browser engine in this build";
    ASSERT_EQ(made, S_OK);
  }
  void TearDown() override {
    if (m_com) CoUninitialize();
    if (!m_gtk) return;
    PumpUntil([] { return false; }, 200);  // let GTK take the window down
    zdisplay::Select("headless");
  }

  zephtest::TempDir dir;
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path()};
  zephtest::LocalHttpServer server;
  IWebBrowser2* b = nullptr;

 private:
  bool m_gtk = false, m_com = false;
};

TEST_F(BrowserGtkTest, AWebKitWindowShowsAPageFromTheLoopback) {
  server.Put("/page", kPage, "text/html; charset=utf-8");
  zephtest::BrowserEventRecorder events(b);
  ASSERT_NE(events.Connect(b), 0u);
  ASSERT_EQ(b->put_Visible(VARIANT_TRUE), S_OK);
  SHANDLE_PTR handle = 0;
  ASSERT_EQ(b->get_HWND(&handle), S_OK);
  HWND hwnd = reinterpret_cast<HWND>(handle);
  MoveWindow(hwnd, 50, 50, 640, 360, TRUE);

  const std::string url = server.Url("/page");
  const std::wstring wideUrl(url.begin(), url.end());
  BSTR u = SysAllocString(wideUrl.c_str());
  VARIANT none, headers;
  VariantInit(&none);
  VariantInit(&headers);
  headers.vt = VT_BSTR;
  headers.bstrVal = SysAllocString(L"X-Zeph-Check: 42\r\n");
  ASSERT_EQ(b->Navigate(u, &none, &none, &none, &headers), S_OK);
  SysFreeString(u);
  VariantClear(&headers);

  // Loaded: the title reaches the object and, through the window's caption, the desktop.
  const std::wstring title = L"Zeph 瀏覽器";
  VARIANT_BOOL busy = VARIANT_TRUE;
  ASSERT_TRUE(PumpUntil([&] { return b->get_Busy(&busy) == S_OK && !busy && Name(b) == title; }, 60000))
      << "the page did not load";
  EXPECT_NE(server.LastRequest("/page").find("\r\nX-Zeph-Check: 42\r\n"), std::string::npos)
      << server.LastRequest("/page");
  GtkWidget* widget = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (widget = ToplevelTitled(kTitleUtf8)) != nullptr; }, 10000));
  char caption[64] = {0};
  GetWindowTextA(hwnd, caption, sizeof(caption));
  EXPECT_STREQ(caption, "Zeph 瀏覽器");  // code-page bytes of the page's title
  // The top document's completion reached the sink, with the browser as its window.
  ASSERT_TRUE(PumpUntil([&] { return !events.events.empty(); }, 10000));
  EXPECT_EQ(events.events[0].id, DISPID_DOCUMENTCOMPLETE);
  EXPECT_TRUE(events.events[0].topDocument);
  EXPECT_EQ(events.events[0].uri, std::wstring(wideUrl));

  // The page's own colour fills the client area on the screen.
  RECT wr;
  GetWindowRect(hwnd, &wr);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT client;
  GetClientRect(hwnd, &client);
  const int x = origin.x - wr.left + client.right - 20, y = origin.y - wr.top + client.bottom - 20;
  GdkWindow* gdk = gtk_widget_get_window(widget);
  ASSERT_NE(gdk, nullptr);
  bool green = false;
  EXPECT_TRUE(PumpUntil(
      [&] {
        GdkPixbuf* px = gdk_pixbuf_get_from_window(gdk, x, y, 1, 1);
        if (px) {
          const guchar* p = gdk_pixbuf_get_pixels(px);
          green = p[0] == 0x1e && p[1] == 0x7b && p[2] == 0x34;
          g_object_unref(px);
        }
        return green;
      },
      20000))
      << "the page never reached the screen";
  if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk, 0, 0, gdk_window_get_width(gdk), gdk_window_get_height(gdk))) {
    gdk_pixbuf_save(shot, ZEPH_TEST_BINARY_DIR "/BrowserGtkTest.png", "png", nullptr, nullptr);
    g_object_unref(shot);
  }

  // The document is the page as it stands, with the form its script made;
  // that form's submit loads in this window.
  IDispatch* disp = nullptr;
  ASSERT_EQ(b->get_Document(&disp), S_OK);
  ASSERT_NE(disp, nullptr);
  IHTMLDocument2* doc = nullptr;
  ASSERT_EQ(disp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&doc)), S_OK);
  disp->Release();
  BSTR docUrl = nullptr;
  ASSERT_EQ(doc->get_URL(&docUrl), S_OK);
  EXPECT_EQ(std::wstring(docUrl ? docUrl : L""), wideUrl);
  SysFreeString(docUrl);
  IHTMLElementCollection* forms = nullptr;
  ASSERT_EQ(doc->get_forms(&forms), S_OK);
  long count = 0;
  EXPECT_EQ(forms->get_length(&count), S_OK);
  EXPECT_EQ(count, 1);
  forms->Release();
  IHTMLWindow2* window = nullptr;
  ASSERT_EQ(doc->get_parentWindow(&window), S_OK);
  BSTR code = SysAllocString(L"document.late.submit()");
  VARIANT ret;
  VariantInit(&ret);
  EXPECT_EQ(window->execScript(code, nullptr, &ret), S_OK);
  SysFreeString(code);
  window->Release();
  doc->Release();
  EXPECT_TRUE(PumpUntil([&] { return !server.LastRequest("/late?who=xy").empty(); }, 20000))
      << "the form's fields replace the action's query";

  ASSERT_EQ(b->Quit(), S_OK);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(events.events.back().id, DISPID_ONQUIT);
  EXPECT_EQ(b->Release(), 0u);
  EXPECT_EQ(events.refs, 0u);
}

// A navigation with post data, which WebKitGTK cannot send: the browser
// posts it itself and the window shows the answer as that address's page
// (its own charset, its completion told). A post that gets no answer, and
// a plain load that fails, show the region's error page (not the engine's
// English one) under the address asked.
TEST_F(BrowserGtkTest, APostedNavigationShowsTheAnswerUnderItsAddress) {
  // 申購 in Big5, as the brokers' pages are sent.
  server.Put("/buy/form",
             "<html><head><title>\xA5\xD3\xC1\xCA</title></head><body>ok</body></html>",
             "text/html; charset=big5");
  zephtest::BrowserEventRecorder events(b);
  ASSERT_NE(events.Connect(b), 0u);
  ASSERT_EQ(b->put_Visible(VARIANT_TRUE), S_OK);
  auto post = [&](const std::string& url, const std::string& bytes) {
    const std::wstring wide(url.begin(), url.end());
    BSTR u = SysAllocString(wide.c_str());
    VARIANT none, data, headers;
    VariantInit(&none);
    VariantInit(&data);
    data.vt = VT_ARRAY | VT_UI1;
    data.parray = SafeArrayCreateVector(VT_UI1, 0, ULONG(bytes.size()));
    std::memcpy(data.parray->pvData, bytes.data(), bytes.size());
    VariantInit(&headers);
    headers.vt = VT_BSTR;
    headers.bstrVal = SysAllocString(L"Content-Type: application/x-www-form-urlencoded\r\nX-Zeph-UID: A1\r\n");
    const HRESULT hr = b->Navigate(u, &none, &none, &data, &headers);
    SysFreeString(u);
    VariantClear(&data);
    VariantClear(&headers);
    return hr;
  };
  auto shown = [&](const std::wstring& title) {
    VARIANT_BOOL busy = VARIANT_TRUE;
    return PumpUntil([&] { return b->get_Busy(&busy) == S_OK && !busy && Name(b) == title; }, 60000);
  };

  const std::string url = server.Url("/buy/form");
  ASSERT_EQ(post(url, "pwd=x%2By&time=1"), S_OK);
  ASSERT_TRUE(shown(L"申購")) << "the answer was not shown";
  EXPECT_EQ(server.LastRequest("/buy/form").rfind("POST /buy/form ", 0), 0u) << server.LastRequest("/buy/form");
  EXPECT_NE(server.LastRequest("/buy/form").find("\r\nX-Zeph-UID: A1\r\n"), std::string::npos);
  EXPECT_EQ(server.LastBody("/buy/form"), "pwd=x%2By&time=1");
  BSTR location = nullptr;
  ASSERT_EQ(b->get_LocationURL(&location), S_OK);
  EXPECT_EQ(std::wstring(location ? location : L""), std::wstring(url.begin(), url.end()));
  SysFreeString(location);
  ASSERT_TRUE(PumpUntil([&] { return !events.events.empty(); }, 10000));
  EXPECT_EQ(events.events.back().id, DISPID_DOCUMENTCOMPLETE);
  EXPECT_EQ(events.events.back().uri, std::wstring(url.begin(), url.end()));

  // A plain load from a port nobody listens on any more.
  std::string closed;
  {
    zephtest::LocalHttpServer gone;
    closed = gone.Url("/gone");
  }
  const std::wstring wideClosed(closed.begin(), closed.end());
  BSTR c = SysAllocString(wideClosed.c_str());
  VARIANT none;
  VariantInit(&none);
  ASSERT_EQ(b->Navigate(c, &none, &none, &none, &none), S_OK);
  SysFreeString(c);
  EXPECT_TRUE(shown(L"無法顯示網頁"));
  location = nullptr;
  ASSERT_EQ(b->get_LocationURL(&location), S_OK);
  EXPECT_EQ(std::wstring(location ? location : L""), wideClosed);
  SysFreeString(location);

  // Nothing listens on port 1: the same page, after a page that loaded.
  ASSERT_EQ(post(url, "pwd=1"), S_OK);
  ASSERT_TRUE(shown(L"申購"));
  ASSERT_EQ(post("http://127.0.0.1:1/buy/form", "pwd=1"), S_OK);
  EXPECT_TRUE(shown(L"無法顯示網頁"));

  ASSERT_EQ(b->Quit(), S_OK);
  EXPECT_EQ(b->Release(), 0u);
}

}  // namespace
