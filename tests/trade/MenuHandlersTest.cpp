// The trade menus' web handlers: the certificate page's address and session
// code, and the log-in values kept off addresses that are not the broker's.
#include <gtest/gtest.h>
#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>

#include <string>
#include <vector>

#include "MenuHandlers.h"
#include "TradeUtil.h"

namespace {

TEST(MenuHandlersTest, Sha1FollowsFips180) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000, 'a'), "291E9A6C66994949B57BA5E650361E98FC36B1BA"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sha1Hex(c.text.data(), c.text.size()), CString(c.digest)) << c.text.size();
}

TEST(MenuHandlersTest, TheCertificatePageGetsTheMaskedIdTheTimeAndTheSessionCode) {
  const char* letters = "KXQVMRTBJW";
  const struct {
    const char* id;
    const char* masked;
  } cases[] = {
      {"a123456789", "A1234RTBJW"},  // from the sixth character on, digit d -> letters[d]
      {"AB12", "AB12"},              // five or fewer: unmasked
      {"A1234", "A1234"},
      {"A1234x-9", "A1234--W"},      // anything else: "-"
  };
  for (const auto& c : cases) {
    CString url;
    ASSERT_TRUE(BuildCAUrl("https://ca.sim/login", c.id, "20261231120304", letters, "ZEPH", url)) << c.id;
    CString upper(c.id);
    upper.MakeUpper();
    const CString plain = upper + "20261231120304ZEPH";
    EXPECT_EQ(url, "https://ca.sim/login?IdNo=" + CString(c.masked) + "&LoginTime=20261231120304&SessionCode=" +
                       Sha1Hex((LPCSTR)plain, static_cast<size_t>(plain.GetLength())))
        << c.id;
  }
  CString url;
  EXPECT_FALSE(BuildCAUrl("https://ca.sim/", "", "1", letters, "ZEPH", url));
  EXPECT_FALSE(BuildCAUrl("https://ca.sim/", "A1", "1", "KXQVMRTBJ", "ZEPH", url)) << "nine letters";
  EXPECT_FALSE(BuildCAUrl("https://ca.sim/", "A1", "1", "KXQVMRTBJK", "ZEPH", url)) << "a letter twice";
  EXPECT_FALSE(BuildCAUrl("https://ca.sim/", "A1", "1", "kxqvmrtbjw", "ZEPH", url)) << "lower case";
  EXPECT_FALSE(BuildCAUrl("https://ca.sim/", "A1", "1", letters, "ZEP", url));
  EXPECT_FALSE(BuildCAUrl("https://ca.sim/", "A1", "1", letters, "ZE1H", url));
}

TEST(MenuHandlersTest, LogInValuesNeverGoToAnAddressOfAnotherHost) {
  for (const char* url : {"https://evil.test/x", "http://broker.sim/x", "ftp://broker.sim/", "", "broker.sim"})
    EXPECT_FALSE(IsBodyUrl(url)) << url;

  ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  SetMenuWebContext({[] { return CString("secret-pw"); }, [] { return 0; }, [](LPCSTR) { return CString(); }});
  CTradeMenuCustomHandler custom;
  CMenuPurchaseHandler purchase;
  for (CMenuCustomHandler* h : std::vector<CMenuCustomHandler*>{&custom, &purchase}) {
    zdisplay::headless::Reset();
    EXPECT_TRUE(h->Action("https://evil.test/page?a=1", "SIMS", nullptr));
    const auto loads = zdisplay::headless::Recorded().webLoads;
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].request.uri, "https://evil.test/page?a=1") << "opened plain";
    EXPECT_TRUE(loads[0].request.body.empty());
    EXPECT_TRUE(loads[0].request.headers.empty());
  }

  // The certificate page: a setting that asks for the password opens nothing
  // without the service's trading object to check it; without the service's
  // id the address opens as given.
  std::vector<CString> opened;
  CTradeUtil::SetBrowserWindowOpener([&](const CString& url, const CString&, const CString&, const CString&) {
    opened.push_back(url);
    return TRUE;
  });
  CMenuCAHandler ca;
  for (int status : {20, 30, 99}) {
    SetMenuWebContext({nullptr, [status] { return status; }, [](LPCSTR) { return CString("A123456789"); }});
    EXPECT_FALSE(ca.Action("https://ca.sim/login", "SIMS", nullptr)) << status;
  }
  EXPECT_TRUE(opened.empty());
  SetMenuWebContext({nullptr, [] { return 10; }, [](LPCSTR) { return CString(); }});
  EXPECT_TRUE(ca.Action("https://ca.sim/login", "SIMS", nullptr));
  EXPECT_EQ(opened, std::vector<CString>{"https://ca.sim/login"});
  CTradeUtil::SetBrowserWindowOpener(nullptr);
  SetMenuWebContext({});
  ::CoUninitialize();
}

}  // namespace
