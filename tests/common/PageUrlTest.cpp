// Terminal addresses: parsing, comparing, building and their page records.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PageUrl.h"

namespace {

// An attribute set in memory; a name in failNames makes that call fail.
class FakeAttrSet : public IUrlAttrSet {
 public:
  std::map<std::string, int> ints;
  std::map<std::string, std::string> texts;
  std::map<std::string, FakeAttrSet> children;
  // Makes GetChild return null even when asked to create, to reach the failure paths of load and
  // save.
  bool refuseChild = false;
  // Counts the Release calls on children handed out by this set. A child reaches its parent's
  // counter through pReleases, which stays null in a set that was never handed out, so releasing
  // such a set counts nothing.
  int released = 0;
  int* pReleases = nullptr;

  BOOL GetInt(LPCSTR name, int& v) override {
    auto it = ints.find(name);
    // An unknown name leaves the output argument untouched.
    if (it == ints.end()) return FALSE;
    v = it->second;
    return TRUE;
  }
  BOOL SetInt(LPCSTR name, int v) override {
    ints[name] = v;
    return TRUE;
  }
  BOOL GetText(LPCSTR name, CString& v) override {
    auto it = texts.find(name);
    if (it == texts.end()) return FALSE;
    v = it->second.c_str();
    return TRUE;
  }
  BOOL SetText(LPCSTR name, LPCSTR v) override {
    texts[name] = v;
    return TRUE;
  }
  IUrlAttrSet* GetChild(LPCSTR name, BOOL bCreate) override {
    if (refuseChild) return nullptr;
    auto it = children.find(name);
    if (it == children.end()) {
      if (!bCreate) return nullptr;
      // Map elements don't move on later insertions, so a pointer handed out earlier stays valid.
      it = children.emplace(name, FakeAttrSet()).first;
    }
    // Set again on each call, because a copied set brings along children that still point at the
    // counter of the set they were copied from.
    it->second.pReleases = &released;
    return &it->second;
  }
  // Nothing is freed: the children belong to the map of their parent.
  void Release() override {
    if (pReleases) ++*pReleases;
  }
};

}  // namespace

// The qualifier stands between a slash and "://", and the query starts at the first question mark,
// so later ones belong to it: "a/b?x=1?y=2" gives the query "x=1?y=2". Scheme names match in any
// case, but GetUrl returns the text as it was given. Path and query may both be empty; a failed
// parse leaves every part empty and the scheme 0.
TEST(PageUrlTest, ParsesSchemeQualifierPathAndQuery) {
  const struct {
    const char* text;
    BOOL ok;
    int scheme;
    const char* qualifier;
    const char* path;
    const char* query;
  } cases[] = {
      {"PAGE://Stock?id=2330", TRUE, 1, "", "Stock", "id=2330"},
      {"ohttp/help://index", TRUE, 4, "help", "index", ""},
      {"Http-F10://a/b?x=1?y=2", TRUE, 6, "", "a/b", "x=1?y=2"},
      {"http2://", TRUE, 7, "", "", ""},
      {"module://\xAD\xD3\xAA\xD1?\xA5\x5C=1", TRUE, 3, "", "\xAD\xD3\xAA\xD1", "\xA5\x5C=1"},
      {"ftp://host", FALSE, 0, "", "", ""},
      {"://host", FALSE, 0, "", "", ""},
      {"page:/x", FALSE, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CPageUrl url;
    EXPECT_EQ(url.Parse(c.text), c.ok);
    EXPECT_EQ(url.GetScheme(), c.scheme);
    EXPECT_STREQ(url.GetQualifier(), c.qualifier);
    EXPECT_STREQ(url.GetPath(), c.path);
    EXPECT_STREQ(url.GetQuery(), c.query);
    EXPECT_STREQ(url.GetUrl(), c.ok ? c.text : "");
  }
}

TEST(PageUrlTest, EqualsComparesSchemePathAndQueryIgnoringCase) {
  CPageUrl a;
  ASSERT_TRUE(a.Parse("PAGE://Stock?id=2330"));
  EXPECT_TRUE(a.EqualsText("page://stock?ID=2330"));
  EXPECT_FALSE(a.EqualsText("http://Stock?id=2330"));
  EXPECT_FALSE(a.EqualsText("page://Stock?id=2331"));
  // Text that doesn't parse is unequal, not an error.
  EXPECT_FALSE(a.EqualsText("not an address"));
  EXPECT_TRUE(a.NotEqualsText("http://Stock?id=2330"));

  CPageUrl b;
  ASSERT_TRUE(b.Parse("page/x://stock?id=2330"));  // qualifier and whole text are not compared
  b.SetExtra("other");
  EXPECT_TRUE(a.Equals(b));
  CPageUrl none, none2;
  EXPECT_FALSE(none.Equals(none2));  // scheme 0 never equals
}

TEST(PageUrlTest, BuildsAddressesPerScheme) {
  const struct {
    int scheme;
    const char* target;
    const char* query;
    const char* url;
  } cases[] = {
      {5, "host/a", "b=1", "https://host/a?b=1"}, {4, "host", "", "http://host"},
      {1, "Stock", "id=1", "page://Stock?id=1"}, {2, "h", "", "http://h"},
      {3, "m", "", "module://m"},                 {7, "h", "q", "http2://h?q"},
      {6, "host/a", "b=1", ""},                   {0, "x", "y", ""},
      {8, "x", "", ""},                           {-1, "x", "", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(BuildUrl(c.scheme, c.target, c.query), c.url) << c.scheme;

  CPageUrl help;
  // BuildHelpUrl writes the "ohttp/help" prefix, so unlike the text built for scheme 4 above it
  // keeps scheme and qualifier when parsed.
  ASSERT_TRUE(help.Parse(BuildHelpUrl("index", "")));
  EXPECT_EQ(help.GetScheme(), URL_SCHEME_OHTTP);
  EXPECT_STREQ(help.GetQualifier(), "help");
  EXPECT_STREQ(help.GetPath(), "index");
  EXPECT_STREQ(BuildHelpUrl("index", "k=1"), "ohttp/help://index?k=1");

  EXPECT_STREQ(GetSchemeText(6), "http-F10");
  EXPECT_STREQ(GetSchemeText(9), "");
  EXPECT_EQ(LookupScheme("HTTP-f10"), 6);
  EXPECT_EQ(LookupScheme(""), 0);
  // At least one character must stand before "://"; the scheme need not be a known one.
  EXPECT_FALSE(IsAbsoluteUrl("://x"));
  EXPECT_TRUE(IsAbsoluteUrl("a://x"));
  EXPECT_FALSE(IsAbsoluteUrl("page"));
}

TEST(PageUrlTest, SetPartsOnlyForItsSchemesAndClearKeepsTheQualifier) {
  CPageUrl url;
  ASSERT_TRUE(url.Parse("ohttp/help://index?a=1"));
  // Scheme 4 is refused although BuildUrl accepts it, and a refused call leaves the whole address
  // as it was.
  EXPECT_FALSE(url.SetParts(4, "x", "y"));
  EXPECT_STREQ(url.GetUrl(), "ohttp/help://index?a=1");
  EXPECT_TRUE(url.SetParts(1, "Quote", "id=2330"));
  EXPECT_STREQ(url.GetUrl(), "page://Quote?id=2330");
  // Without a query argument the earlier "id=2330" is dropped, not kept.
  EXPECT_TRUE(url.SetParts(2, "host"));
  EXPECT_STREQ(url.GetUrl(), "http://host");
  url.SetExtra("e");
  url.Clear();
  EXPECT_EQ(url.GetScheme(), 0);
  EXPECT_STREQ(url.GetUrl(), "");
  EXPECT_STREQ(url.GetExtra(), "");
  // The qualifier from the first Parse outlives both SetParts calls and Clear, so on a reused
  // object it may belong to an earlier address.
  EXPECT_STREQ(url.GetQualifier(), "help");
}

// A record is a "Version" number on the set itself and a "Url" text in its child "Param". The
// child must be released exactly once, also when its address turns out not to parse.
TEST(PageUrlTest, PageRecordsLoadOnlyVersion100AndSaveWithMacros) {
  FakeAttrSet good;
  good.ints["Version"] = 100;
  good.children["Param"].texts["Url"] = "page://Stock?id=2330";
  CPageUrl url;
  EXPECT_TRUE(url.LoadFromAttrSet(&good));
  EXPECT_STREQ(url.GetPath(), "Stock");
  EXPECT_EQ(good.released, 1);

  FakeAttrSet old = good;
  old.ints["Version"] = 99;
  EXPECT_FALSE(url.LoadFromAttrSet(&old));
  FakeAttrSet noChild = good;
  noChild.refuseChild = true;
  EXPECT_FALSE(url.LoadFromAttrSet(&noChild));
  FakeAttrSet badUrl = good;
  badUrl.children["Param"].texts["Url"] = "nothing";
  // The copy took over the count of 1 from the first load, so it is reset to count this load
  // alone.
  badUrl.released = 0;
  EXPECT_FALSE(url.LoadFromAttrSet(&badUrl));
  EXPECT_EQ(badUrl.released, 1);
  EXPECT_FALSE(url.LoadFromAttrSet(nullptr));

  ASSERT_TRUE(url.Parse("http://10.0.0.1/pages/a.htm"));
  // The function is applied to the address as it is saved, which puts the macro in place of the
  // server part.
  SetUrlMacroFunction([](LPCSTR lpsz) {
    CString s(lpsz);
    s.Replace("http://10.0.0.1", "[PELO.HTMLSERVER]");
    return s;
  });
  FakeAttrSet out;
  EXPECT_TRUE(url.SaveToAttrSet(&out));
  // Removed right after the save, so that later saves in the same process don't go through it.
  SetUrlMacroFunction(nullptr);
  EXPECT_EQ(out.ints["Version"], 100);
  EXPECT_EQ(out.children["Param"].texts["Url"], "[PELO.HTMLSERVER]/pages/a.htm");
  EXPECT_EQ(out.released, 1);
  FakeAttrSet refuse;
  refuse.refuseChild = true;
  EXPECT_FALSE(url.SaveToAttrSet(&refuse));
}
