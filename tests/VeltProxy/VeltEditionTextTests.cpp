// The market's Big5 texts as the proxy hands them out in either edition:
// symbols' names, the news and the information template in the program's code
// page, in simplified characters in the simplified edition, and a name typed
// in the edition's script finds its symbol.
#include <cstring>
#include <string>
#include <vector>

#include "VeltTestSupport.h"
#include "zwin/Utf8.h"
#include "ztext/Simplified.h"

namespace {

using velttest::MarketFixture;

std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }
std::string Utf8(const std::string& s, unsigned cp) { return zwin::ToUtf8(s, cp); }
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class VeltEditionTextTest : public MarketFixture {
 protected:
  void TearDown() override {
    zwin::SetAnsiCodePage(950);
    MarketFixture::TearDown();
  }
  // The market's own text as the edition shows it.
  static std::string Shown(const std::string& big5, unsigned cp) {
    const std::string utf8 = Utf8(big5, 950);
    return cp == 936 ? ztext::ToSimplifiedUtf8(utf8) : utf8;
  }
};

TEST_F(VeltEditionTextTest, TheServersTextsComeInTheEditionsScript) {
  Run(3 * 3600, 600);  // to 12:00: the day's headlines are out
  const struct {
    unsigned cp;
    std::string name, provider, label, declared;
  } cases[] = {
      {950, U8(u8"台積電"), U8(u8"華訊財經"), U8(u8"代碼名稱"), "encoding=\"big5\""},
      {936, U8(u8"台积电"), U8(u8"华讯财经"), U8(u8"代码名称"), "encoding=\"gbk\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    zwin::SetAnsiCodePage(c.cp);

    SymbolInfo* info = nullptr;
    int n = 0;
    ASSERT_TRUE(VeltGetSymbolInfos("2330.TW", &info, &n));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Utf8(Field(info[0].name, sizeof info[0].name), c.cp), c.name);
    delete[] info;

    // Typed in the program's code page, the name finds the symbol.
    const std::string typed = zwin::FromUtf8(c.name.substr(0, 6), c.cp);  // its first two characters
    ASSERT_TRUE(VeltFindSymbol(typed.c_str(), &info, &n, 0, 0, -1));
    ASSERT_GE(n, 1);
    EXPECT_EQ(Field(info[0].id, sizeof info[0].id), "2330.TW");
    delete[] info;

    NewsProviderRec* prov = nullptr;
    ASSERT_TRUE(VeltGetNewsProviderInfos(&prov, &n));
    ASSERT_GE(n, 1);
    EXPECT_EQ(Utf8(Field(prov[0].name, sizeof prov[0].name), c.cp), c.provider);
    delete[] prov;

    // A headline and its article, whole, with no character left out.
    const std::vector<const sim::NewsItem*> day = market_->GetNews().ProviderDay("HXN", 20260105);
    ASSERT_FALSE(day.empty());
    const sim::NewsItem& item = *day.front();
    void* handle = VeltGetNewsSymbol("HXN", "20260105");
    ASSERT_NE(handle, nullptr);
    NewsHeadlineRec head{};
    ASSERT_EQ(VeltGetNewsHeadline(handle, &head, item.providerSerial, 1, "app"), 1);
    delete[] head.related;
    const std::string title = Field(head.title, sizeof head.title);
    EXPECT_EQ(Utf8(title, c.cp), Shown(item.headline, c.cp));
    EXPECT_EQ(title.size(), item.headline.size()) << "two bytes a character in either code page";
    char* text = nullptr;
    int len = 0;
    ASSERT_TRUE(VeltGetNewsDetail(handle, item.providerSerial, &text, &len, "app"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Utf8(std::string(text, size_t(len)), c.cp), Shown(item.Article(), c.cp));
    delete[] text;
    VeltReleaseNewsSymbol(handle);
    // The focus page's live list of the latest headlines.
    ASSERT_TRUE(VeltGetHtmlData("FOCUS", "NEWS", "", &text, &len, "app"));
    EXPECT_NE(Utf8(std::string(text, size_t(len)), c.cp).find(Shown(market_->NewsSoFar().back()->headline, c.cp)),
              std::string::npos);
    delete[] text;

    // The fixed page's template: its labels, and a declaration naming its bytes.
    char* data = nullptr;
    ASSERT_TRUE(VeltGetInfoData(30, &data, &len));
    const std::string xml(data, size_t(len));
    delete[] data;
    EXPECT_NE(xml.find(c.declared), std::string::npos);
    EXPECT_NE(Utf8(xml, c.cp).find(c.label), std::string::npos);
  }
}

}  // namespace
