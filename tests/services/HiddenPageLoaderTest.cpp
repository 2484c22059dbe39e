// The hidden page loader against a loopback server: the page's document at
// its final address, a failure for a missing page, nothing after a stop, and
// a target that frees the loader from within its call.
#include <gtest/gtest.h>

#include <oleauto.h>

#include <string>

#include "HiddenPageLoader.h"
#include "LocalHttpServer.h"
#include "MessagePump.h"

namespace {

std::string Address(IDispatch* pDoc) {
  IHTMLDocument2* doc = nullptr;
  if (!pDoc || FAILED(pDoc->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&doc)))) return "";
  BSTR url = nullptr;
  doc->get_URL(&url);
  const std::string out = url ? static_cast<LPCSTR>(CString(url)) : "";
  SysFreeString(url);
  long forms = -1;
  IHTMLElementCollection* list = nullptr;
  if (SUCCEEDED(doc->get_forms(&list)) && list) {
    list->get_length(&forms);
    list->Release();
  }
  doc->Release();
  return out + "#" + std::to_string(forms);
}

TEST(HiddenPageLoaderTest, ThePageArrivesAsADocumentAtItsFinalAddress) {
  zephtest::LocalHttpServer server;
  server.Put("/login", "<form name='insert'><input name='_idno'></form>", "text/html");
  server.Redirect("/start", server.Url("/login"));
  struct Case {
    const char* path;
    std::string told;
  } cases[] = {
      {"/login", server.Url("/login") + "#1"},
      {"/start", server.Url("/login") + "#1"},
      {"/missing", "failed"},
  };
  for (const Case& c : cases) {
    CHiddenPageLoader loader;
    std::string told;
    HiddenPageTarget target;
    target.documentComplete = [&](IDispatch* doc) { told = Address(doc); };
    target.failed = [&] { told = "failed"; };
    loader.SetTarget(target);
    ASSERT_TRUE(loader.Navigate(server.Url(c.path).c_str()));
    EXPECT_TRUE(zephtest::PumpUntil([&] { return !told.empty(); }, 10000)) << c.path;
    EXPECT_EQ(told, c.told) << c.path;
  }
  CHiddenPageLoader loader;
  EXPECT_FALSE(loader.Navigate(""));
  EXPECT_FALSE(loader.Navigate(nullptr));
}

TEST(HiddenPageLoaderTest, AStoppedLoadTellsNothingAndATargetMayFreeTheLoader) {
  zephtest::LocalHttpServer server;
  server.Put("/login", "<p>page</p>", "text/html");
  {
    CHiddenPageLoader loader;
    int calls = 0;
    HiddenPageTarget target;
    target.documentComplete = [&](IDispatch*) { ++calls; };
    target.failed = [&] { ++calls; };
    loader.SetTarget(target);
    ASSERT_TRUE(loader.Navigate(server.Url("/login").c_str()));
    loader.Stop(TRUE);  // the load has ended or was cut short: its page, if posted, is dropped
    zephtest::PumpMessages();
    EXPECT_EQ(calls, 0);
  }
  auto* loader = new CHiddenPageLoader;
  bool told = false;
  HiddenPageTarget target;
  target.documentComplete = [&](IDispatch*) {
    told = true;
    delete loader;
  };
  loader->SetTarget(target);
  ASSERT_TRUE(loader->Navigate(server.Url("/login").c_str()));
  EXPECT_TRUE(zephtest::PumpUntil([&] { return told; }, 10000));
  zephtest::PumpMessages();  // the loader's window goes after the call
}

}  // namespace
