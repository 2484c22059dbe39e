// The web browser class on the headless back end: its windows, target frames
// and what each navigation asked for (the headless view records it).
#include <gtest/gtest.h>
#include <exdisp.h>
#include <objbase.h>
#include <windows.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/BrowserEvents.h>
#include <zwin/ComServers.h>

#include <cstring>
#include <string>
#include <vector>

#include "BrowserEventRecorder.h"
#include "TempDir.h"

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// The caller owns the string: it goes back through SysFreeString, or through VariantClear once a
// VARIANT holds it.
BSTR Bstr(const wchar_t* text) { return SysAllocString(text); }

// One navigation argument that owns its VARIANT. Without a value it stays VT_EMPTY, which the
// tests pass for an argument left out. An Arg must outlive the call it is passed to and must not
// be copied, since both copies would free the same string or array.
struct Arg {
  VARIANT v;
  Arg() { VariantInit(&v); }
  explicit Arg(const wchar_t* text) : Arg() {
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
  }
  // Post data travels as a one-dimensional byte array starting at index 0, with no terminating
  // null: "a=1&b=2" makes an array of 7 elements.
  explicit Arg(const std::string& bytes) : Arg() {
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = SafeArrayCreateVector(VT_UI1, 0, ULONG(bytes.size()));
    std::memcpy(v.parray->pvData, bytes.data(), bytes.size());
  }
  // VariantClear frees by the type tag, so vt has to match what the constructor stored.
  ~Arg() { VariantClear(&v); }
};

// Walks the top-level windows of the browser's class, each search starting after the window found
// last, until none is left. The result is a snapshot, so a caller may destroy the windows while
// looping over it.
std::vector<HWND> BrowserWindows() {
  std::vector<HWND> out;
  for (HWND h = FindWindowExA(nullptr, nullptr, "IEFrame", nullptr); h; h = FindWindowExA(nullptr, h, "IEFrame", nullptr))
    out.push_back(h);
  return out;
}

class BrowserTest : public ::testing::Test {
 protected:
  // Declared before the variable below, whose initializer reads its path.
  zephtest::TempDir dir;
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path()};

  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
    // The tests compare exact numbers of loads, so the count has to start from nothing in each
    // one.
    zdisplay::headless::Reset();
  }
  void TearDown() override {
    // Windows opened for a target frame outlive the browser objects, and a failed test can leave
    // others. They are destroyed while COM is still initialized.
    for (HWND h : BrowserWindows()) DestroyWindow(h);
    CoUninitialize();
  }
  // Hands over one reference, which the tests give back with a Release that must return 0. A
  // failed creation yields null, because ASSERT macros cannot be used in a function that returns a
  // value; callers check for it.
  IWebBrowser2* NewBrowser() {
    IWebBrowser2* b = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_ALL, IID_IWebBrowser2,
                               reinterpret_cast<void**>(&b)),
              S_OK);
    return b;
  }
  static HWND WindowOf(IWebBrowser2* b) {
    SHANDLE_PTR h = 0;
    EXPECT_EQ(b->get_HWND(&h), S_OK);
    return reinterpret_cast<HWND>(h);
  }
  // Reads any string property through a pointer to its getter and frees the BSTR. A null string
  // reads as empty.
  static std::wstring Text(HRESULT (IWebBrowser2::*get)(BSTR*), IWebBrowser2* b) {
    BSTR s = nullptr;
    EXPECT_EQ((b->*get)(&s), S_OK);
    std::wstring out = s ? s : L"";
    SysFreeString(s);
    return out;
  }
  // Returns a copy, oldest load first, so a list taken earlier does not grow with later
  // navigations.
  static std::vector<zdisplay::headless::WebLoadRecord> Loads() { return zdisplay::headless::Recorded().webLoads; }
};

TEST_F(BrowserTest, OwnWindowShowsOnlyWhenAskedAndTheRequestIsRecorded) {
  IWebBrowser2* b = NewBrowser();
  ASSERT_NE(b, nullptr);
  HWND own = WindowOf(b);
  char cls[32] = {0};
  GetClassNameA(own, cls, sizeof(cls));
  EXPECT_STREQ(cls, "IEFrame");
  VARIANT_BOOL visible = VARIANT_TRUE;
  ASSERT_EQ(b->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);

  BSTR url = Bstr(L"https://trade.broker.test/news?id=7");
  // The header text is split at line ends: the first two lines become name and value pairs without
  // the space after the colon, and the third, having no colon, is dropped.
  Arg flags, frame, post(std::string("a=1&b=2")), headers(L"SORREL-USER: demo\r\nVELT-COOKIE: k=v\r\nno colon here\r\n");
  ASSERT_EQ(b->Navigate(url, &flags.v, &frame.v, &post.v, &headers.v), S_OK);
  SysFreeString(url);
  const auto loads = Loads();
  ASSERT_EQ(loads.size(), 1u);
  // An empty view name marks the object's own window; a target frame's load carries the frame's
  // name.
  EXPECT_EQ(loads[0].viewName, "");
  EXPECT_EQ(loads[0].request.uri, "https://trade.broker.test/news?id=7");
  EXPECT_EQ(loads[0].request.headers, (Headers{{"SORREL-USER", "demo"}, {"VELT-COOKIE", "k=v"}}));
  EXPECT_EQ(loads[0].request.body, "a=1&b=2");
  EXPECT_FALSE(IsWindowVisible(own));  // navigating does not show it
  EXPECT_EQ(Text(&IWebBrowser2::get_LocationURL, b), L"https://trade.broker.test/news?id=7");
  EXPECT_EQ(Text(&IWebBrowser2::get_LocationName, b), L"https://trade.broker.test/news?id=7");  // no title headless

  ASSERT_EQ(b->put_Visible(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(IsWindowVisible(own));
  ASSERT_EQ(b->Quit(), S_OK);
  EXPECT_FALSE(IsWindow(own));
  // Quit destroys the window but not the object, which lives until the last Release and answers
  // calls with RPC_E_DISCONNECTED.
  EXPECT_EQ(b->put_Visible(VARIANT_TRUE), RPC_E_DISCONNECTED);
  BSTR gone = nullptr;
  EXPECT_EQ(b->get_LocationURL(&gone), RPC_E_DISCONNECTED);
  EXPECT_EQ(b->Release(), 0u);
}

TEST_F(BrowserTest, ANamedWindowIsReusedAndAHiddenOneGoesWithItsObject) {
  IWebBrowser2* first = NewBrowser();
  IWebBrowser2* second = NewBrowser();
  ASSERT_TRUE(first && second);
  HWND firstOwn = WindowOf(first), secondOwn = WindowOf(second);
  Arg none, news(L"news");
  VARIANT url;
  VariantInit(&url);
  url.vt = VT_BSTR;
  url.bstrVal = Bstr(L"http://a.test/1");
  ASSERT_EQ(first->Navigate2(&url, &none.v, &news.v, &none.v, &none.v), S_OK);
  ASSERT_EQ(BrowserWindows().size(), 3u);  // both own windows and "news"
  HWND named = nullptr;
  // With three windows and two of them owned, exactly one can be left over.
  for (HWND h : BrowserWindows())
    if (h != firstOwn && h != secondOwn) named = h;
  EXPECT_TRUE(IsWindowVisible(named));
  EXPECT_FALSE(IsWindowVisible(firstOwn));  // a target frame never shows the object's own window

  // Clearing frees the old address and resets the type to VT_EMPTY, so vt must be set again.
  VariantClear(&url);
  url.vt = VT_BSTR;
  url.bstrVal = Bstr(L"http://a.test/2");
  // Frame names are shared between browser objects: the second finds the window that the first
  // opened.
  ASSERT_EQ(second->Navigate2(&url, &none.v, &news.v, &none.v, &none.v), S_OK);
  EXPECT_EQ(BrowserWindows().size(), 3u);  // the same "news" window
  VariantClear(&url);
  const auto loads = Loads();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].viewName, "news");
  EXPECT_EQ(loads[1].viewName, "news");
  EXPECT_EQ(loads[1].request.uri, "http://a.test/2");

  // "_blank" and navOpenInNewWindow always open one more.
  BSTR raw = Bstr(L"http://a.test/3");
  Arg blank(L"_blank"), newWindow;
  newWindow.v.vt = VT_I4;
  newWindow.v.lVal = navOpenInNewWindow;
  ASSERT_EQ(first->Navigate(raw, &none.v, &blank.v, &none.v, &none.v), S_OK);
  ASSERT_EQ(first->Navigate(raw, &newWindow.v, &none.v, &none.v, &none.v), S_OK);
  SysFreeString(raw);
  EXPECT_EQ(BrowserWindows().size(), 5u);

  // The hidden own windows go with their objects; the shown ones stay for the user.
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_FALSE(IsWindow(firstOwn));
  EXPECT_EQ(second->Release(), 0u);
  EXPECT_FALSE(IsWindow(secondOwn));
  EXPECT_TRUE(IsWindowVisible(named));
  // Five windows less the two hidden ones leaves "news", the "_blank" one and the one opened by
  // the flag.
  EXPECT_EQ(BrowserWindows().size(), 3u);
}

TEST_F(BrowserTest, OnlyPageAddressesAreOpened) {
  IWebBrowser2* b = NewBrowser();
  ASSERT_NE(b, nullptr);
  Arg none, target(L"other");
  // The last address starts like a valid one, but its line break would let the rest pass as a
  // request header.
  for (const wchar_t* url : {L"javascript:alert(1)", L"mailto:a@b.test", L"ftp://a.test/", L"", L"about:blank",
                             L"http://a.test/\r\nX-Injected: 1"}) {
    BSTR u = Bstr(url);
    // The printed length tells which address failed: 13 is the ftp one, 0 the empty one.
    EXPECT_EQ(b->Navigate(u, &none.v, &none.v, &none.v, &none.v), E_INVALIDARG) << std::wstring(url).size();
    // Repeated with a target, because the refusal must come before a window is made for it.
    EXPECT_EQ(b->Navigate(u, &none.v, &target.v, &none.v, &none.v), E_INVALIDARG);
    SysFreeString(u);
  }
  EXPECT_TRUE(Loads().empty());
  EXPECT_EQ(BrowserWindows().size(), 1u);  // no window was left for the refused target
  // Flags given as a string are refused, not converted to the number 1.
  Arg badFlags(L"1");
  BSTR u = Bstr(L"http://a.test/");
  EXPECT_EQ(b->Navigate(u, &badFlags.v, &none.v, &none.v, &none.v), E_INVALIDARG);
  EXPECT_EQ(b->Navigate(u, &none.v, &none.v, &target.v, &none.v), E_INVALIDARG);  // post data must be bytes
  SysFreeString(u);
  EXPECT_EQ(b->Release(), 0u);
}

// Each load asks in the language of the thread that makes it, as its locale
// stands at that load: Simplified Chinese for 2052, else Traditional.
TEST_F(BrowserTest, ALoadAsksInTheLoadingThreadsLanguage) {
  IWebBrowser2* b = NewBrowser();
  ASSERT_NE(b, nullptr);
  const LCID before = GetThreadLocale();
  Arg none;
  BSTR u = Bstr(L"http://a.test/");
  std::vector<std::string> asked;
  // The repeated 2052 and the return to it at the end show that no load keeps the language of an
  // earlier one.
  for (LCID locale : {LCID(2052), LCID(2052), LCID(1028), LCID(3076), LCID(2052)}) {
    ASSERT_TRUE(SetThreadLocale(locale));
    ASSERT_EQ(b->Navigate(u, &none.v, &none.v, &none.v, &none.v), S_OK);
    asked.push_back(Loads().back().request.language);
  }
  SetThreadLocale(before);
  EXPECT_EQ(asked, (std::vector<std::string>{"zh-CN", "zh-CN", "zh-TW", "zh-TW", "zh-CN"}));
  SysFreeString(u);
  EXPECT_EQ(b->Release(), 0u);
}

// The events' connection point: the top document and a frame's told apart by
// the window's object, the quit when the user closes the window, and sinks
// that disconnect while an event is raised.
TEST_F(BrowserTest, EventsReachTheConnectedSinks) {
  IWebBrowser2* b = NewBrowser();
  ASSERT_NE(b, nullptr);
  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(b->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  IConnectionPoint* point = nullptr;
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &point), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(iid == DIID_DWebBrowserEvents2);
  // No sink is connected yet, so no cookie can match.
  EXPECT_EQ(point->Unadvise(77), CONNECT_E_NOCONNECTION);
  DWORD cookie = 0;
  // A sink that offers nothing but IUnknown cannot receive events through Invoke, so Advise must
  // turn it down. It lives on the stack, hence the constant reference counts.
  struct NoDispatch : IUnknown {
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
      *ppv = riid == IID_IUnknown ? this : nullptr;
      return *ppv ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
  } noDispatch;
  EXPECT_EQ(point->Advise(&noDispatch, &cookie), CONNECT_E_CANNOTCONNECT);

  zephtest::BrowserEventRecorder first(b), second(b);
  const DWORD firstCookie = first.Connect(b);
  const DWORD secondCookie = second.Connect(b);
  // Zero means that connecting failed, and the cookies must differ for Unadvise to pick out one
  // sink.
  ASSERT_TRUE(firstCookie && secondCookie && firstCookie != secondCookie);
  HWND own = WindowOf(b);
  EXPECT_FALSE(zwin::browser::TellDocumentComplete(nullptr, true, "http://a.test/"));
  ASSERT_TRUE(zwin::browser::TellDocumentComplete(own, false, "http://a.test/frame"));
  ASSERT_TRUE(zwin::browser::TellDocumentComplete(own, true, "http://a.test/"));
  ASSERT_EQ(first.events.size(), 2u);
  EXPECT_EQ(first.events[0].id, DISPID_DOCUMENTCOMPLETE);
  EXPECT_FALSE(first.events[0].topDocument);
  EXPECT_EQ(first.events[0].uri, L"http://a.test/frame");
  EXPECT_TRUE(first.events[1].topDocument);
  EXPECT_EQ(first.events[1].uri, L"http://a.test/");
  EXPECT_EQ(second.events.size(), 2u);

  // The first sink disconnects the second while the quit is raised: the second hears nothing more.
  first.onEvent = [&](DISPID) { point->Unadvise(secondCookie); };
  // SendMessage returns only after the window has handled the close, so the results can be checked
  // at once without pumping messages.
  SendMessageA(own, WM_CLOSE, 0, 0);  // the user closes the window
  EXPECT_FALSE(IsWindow(own));
  ASSERT_EQ(first.events.size(), 3u);
  EXPECT_EQ(first.events[2].id, DISPID_ONQUIT);
  EXPECT_EQ(second.events.size(), 2u);
  // Closing the window does not disconnect the first sink; its cookie is still valid here.
  EXPECT_EQ(point->Unadvise(firstCookie), S_OK);
  // Both recorders are on the stack, so a reference still held would outlive them.
  EXPECT_EQ(first.refs, 0u);
  EXPECT_EQ(second.refs, 0u);
  // These came from the browser object, so they are given back before the Release that must reach
  // 0.
  point->Release();
  container->Release();
  EXPECT_EQ(b->Release(), 0u);
}

}  // namespace
