// Live fixed pages: the proxy announces changed records (kind 24) of the
// pages keys watch, and the Hong Kong tele pages as character screens.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "MsgVeltSim.h"
#include "VeltInfoSim.h"
#include "zephStock.h"
#include "ztext/Simplified.h"
#include "zwin/Utf8.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

struct PageNote {
  std::string id;
  int page = 0;
  std::string param;
  std::vector<unsigned char> rec;
};

class ZephStockFixPageTest : public MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    window_ = std::make_unique<NotifyWindow>([this](int kind, const unsigned char* rec) {
      if (kind != VELTS_FIXPAGE) return;
      VeltFixPageRecord r;
      std::memcpy(&r, rec, sizeof r);
      notes_.push_back({r.id, r.page, r.param, std::vector<unsigned char>(rec, rec + kVeltNotifySize)});
    });
    ASSERT_TRUE(VeltSInit(window_->hwnd(), 1, "app", "", 3));
  }
  void TearDown() override {
    window_.reset();
    zephStockFini();
    MarketFixture::TearDown();
  }
  void Drain() {
    ASSERT_TRUE(VeltSimFlush(5000));
    Pump();
  }
  static std::string Whole(CStockKey& k, int page) {
    ZephFixPageAttr a{};
    if (!k.GetFixPageAttr(page, &a)) return {};
    CString text;
    int n = k.ReadFixPageField(page, 0, a.nCount * a.nLength, text);
    return std::string(static_cast<LPCSTR>(text), static_cast<size_t>(n));
  }
  // "first,count;" pairs of a notification.
  static std::vector<std::pair<int, int>> Pairs(const std::string& param) {
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < param.size();) {
      size_t semi = param.find(';', i);
      std::string item = param.substr(i, semi - i);
      size_t comma = item.find(',');
      out.emplace_back(std::atoi(item.substr(0, comma).c_str()), std::atoi(item.substr(comma + 1).c_str()));
      i = semi == std::string::npos ? param.size() : semi + 1;
    }
    return out;
  }
  std::unique_ptr<NotifyWindow> window_;
  std::vector<PageNote> notes_;
};

// Applying the announced records to the page as first read gives the page
// as read now: nothing changed goes unannounced.
TEST_F(ZephStockFixPageTest, ChangedRecordsAreAnnouncedWhileThePageIsWatched) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ZephFixPageAttr a{};
  ASSERT_TRUE(key.GetFixPageAttr(1, &a));
  ASSERT_TRUE(key.AddFixPage(1, 1));
  std::string page = Whole(key, 1);
  ASSERT_EQ(page.size(), size_t(a.nCount * a.nLength));
  Run(1800, 30);
  Drain();
  ASSERT_FALSE(notes_.empty());
  for (const PageNote& n : notes_) {
    ASSERT_EQ(n.id, "2330.TW");
    ASSERT_EQ(n.page, 1);
    EXPECT_EQ(key.OnVeltSDataNotify(VELTS_FIXPAGE, n.rec.data()), 1);
    ASSERT_FALSE(n.param.empty());
    for (auto [r, count] : Pairs(n.param)) {
      ASSERT_EQ(count, 1);
      ASSERT_LT(r, a.nCount);
      // The record itself now (the caller reads one record per pair).
      CString rec;
      ASSERT_EQ(key.ReadFixPageField(1, r, 1, rec), a.nLength);
      page.replace(size_t(r * a.nLength), size_t(a.nLength), static_cast<LPCSTR>(rec), size_t(a.nLength));
    }
  }
  EXPECT_EQ(page, Whole(key, 1));
  // Another symbol's note is not this key's.
  CStockKey other;
  ASSERT_TRUE(other.Setup("2317.TW"));
  EXPECT_EQ(other.OnVeltSDataNotify(VELTS_FIXPAGE, notes_.front().rec.data()), 0);

  // Unwatched, and a key dropped with its watch still held: silence.
  ASSERT_TRUE(key.RemoveFixPage(1));
  {
    CStockKey dropped;
    ASSERT_TRUE(dropped.Setup("2330.TW"));
    ASSERT_TRUE(dropped.AddFixPage(0, 1));
  }
  notes_.clear();
  Run(1800, 30);
  Drain();
  EXPECT_TRUE(notes_.empty());
  EXPECT_FALSE(VeltSimWatchFixPage("2330.TW", 0, false));
  EXPECT_FALSE(VeltSimWatchFixPage("2330.TW", 7, true));  // no such page
}

TEST_F(ZephStockFixPageTest, TelePagesAreScreensPatchedByCharacterRuns) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("0005.HK"));
  ASSERT_EQ(key.GetFixPageAttrCount(), 1);
  ExtAttr* ext = nullptr;
  int n = key.ReadExtendAttr(&ext);
  std::string descriptor;
  for (int i = 0; i < n; ++i)
    if (ext[i].number == 201) descriptor = ext[i].text;
  delete[] ext;
  EXPECT_NE(descriptor.find("V3\"80"), std::string::npos) << descriptor;
  EXPECT_NE(descriptor.find("V4\"23"), std::string::npos) << descriptor;
  ZephFixPageAttr a{};
  ASSERT_TRUE(key.GetFixPageAttr(0, &a));
  EXPECT_EQ(a.nKind, 1);  // shown as a character screen
  ASSERT_EQ(a.nCount * a.nLength, 23 * 80);
  ASSERT_TRUE(key.AddFixPage(0, 1));
  std::string screen = Whole(key, 0);
  EXPECT_EQ(screen.substr(0, 5), " 0005");
  Run(3600, 20);  // into the Hong Kong morning session
  Drain();
  ASSERT_FALSE(notes_.empty());
  bool patched = false;
  for (const PageNote& note : notes_) {
    if (note.param.empty()) {
      screen = Whole(key, 0);
      continue;
    }
    patched = true;
    for (auto [offset, length] : Pairs(note.param)) {
      ASSERT_GT(length, 0);
      ASSERT_EQ(offset / 80, (offset + length - 1) / 80) << "a run crosses a line";
      CString text;
      ASSERT_EQ(key.ReadFixPageField(0, offset, length, text), length);
      screen.replace(size_t(offset), size_t(length), static_cast<LPCSTR>(text), size_t(length));
    }
  }
  EXPECT_TRUE(patched) << "every change was too big to name";
  EXPECT_EQ(screen, Whole(key, 0));
  EXPECT_NE(screen.find("成交"), std::string::npos);

  // The pages of the exchange's tele groups are the Hong Kong symbols.
  GroupInfo* groups = nullptr;
  int count = 0;
  ASSERT_TRUE(VeltGetSubGroup(7, "", &groups, &count));
  std::vector<std::string> pages;
  for (int g = 0; g < count; ++g) {
    GroupInfo* subs = nullptr;
    int ns = 0;
    if (!VeltGetSubGroup(7, groups[g].code, &subs, &ns)) continue;
    for (int i = 0; i < ns; ++i) {
      SymbolInfo* syms = nullptr;
      int nsym = 0;
      ASSERT_TRUE(VeltGetGroupSymbol(subs[i].code, &syms, &nsym, 1));
      for (int k = 0; k < nsym; ++k) pages.emplace_back(syms[k].id);
      delete[] syms;
    }
    delete[] subs;
  }
  delete[] groups;
  EXPECT_NE(std::find(pages.begin(), pages.end(), "0005.HK"), pages.end());
  EXPECT_NE(std::find(pages.begin(), pages.end(), "HSI.HK"), pages.end());
}

// The service's Big5 records reach the simplified edition in simplified GBK,
// each record as long as before, so its fields stay at their offsets.
TEST_F(ZephStockFixPageTest, TheSimplifiedEditionReadsTheRecordsAtTheirLengths) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ZephFixPageAttr a{};
  ASSERT_TRUE(key.GetFixPageAttr(1, &a));
  ASSERT_GT(a.nCount, 0);
  const std::string big5 = Whole(key, 1);
  zwin::SetAnsiCodePage(936);
  const std::string gbk = Whole(key, 1);
  zwin::SetAnsiCodePage(950);
  ASSERT_EQ(gbk.size(), big5.size());
  for (int r = 0; r < a.nCount; ++r) {
    const size_t at = size_t(r) * size_t(a.nLength);
    const std::string expected = ztext::ToSimplifiedUtf8(zwin::ToUtf8(big5.substr(at, size_t(a.nLength)), 950));
    EXPECT_EQ(zwin::ToUtf8(gbk.substr(at, size_t(a.nLength)), 936), expected) << "record " << r;
  }
  const char* name = reinterpret_cast<const char*>(u8"台积电");  // out of the check's own CP950 text
  EXPECT_NE(zwin::ToUtf8(gbk, 936).find(name), std::string::npos);
}

// Page 9999, the tele pages' index, is no symbol's: a key of its own serves
// its one screen page in either edition, unwatched; set up again, the key is
// a symbol's.
TEST_F(ZephStockFixPageTest, TheTeleIndexIsAKeyOfItsOwnScreen) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("9999"));
  EXPECT_FALSE(key.IsAttrValid()) << "no symbol";
  ASSERT_EQ(key.GetFixPageAttrCount(), 1);
  ExtAttr* ext = nullptr;
  ASSERT_EQ(key.ReadExtendAttr(&ext), 1);
  const std::string descriptor = ext[0].text;
  const int number = ext[0].number;
  delete[] ext;
  EXPECT_EQ(number, 201);
  EXPECT_NE(descriptor.find("V1\"0 "), std::string::npos) << descriptor;
  EXPECT_NE(descriptor.find("V3\"80 V4\"23"), std::string::npos) << descriptor;
  ZephFixPageAttr a{};
  EXPECT_FALSE(key.GetFixPageAttr(1, &a));
  ASSERT_TRUE(key.GetFixPageAttr(0, &a));
  EXPECT_EQ(a.nKind, 1);
  ASSERT_EQ(a.nCount * a.nLength, 23 * 80);
  ASSERT_TRUE(key.AddFixPage(0, 1));
  const std::string big5 = Whole(key, 0);
  ASSERT_EQ(big5.size(), 23u * 80u);
  EXPECT_EQ(big5.substr(0, 6), " 9999 ");
  EXPECT_NE(big5.find(" 0005 "), std::string::npos);
  zwin::SetAnsiCodePage(936);
  const std::string gbk = Whole(key, 0);
  zwin::SetAnsiCodePage(950);
  ASSERT_EQ(gbk.size(), big5.size());
  EXPECT_EQ(zwin::ToUtf8(gbk, 936), ztext::ToSimplifiedUtf8(zwin::ToUtf8(big5, 950)));
  Run(3600, 20);
  Drain();
  EXPECT_FALSE(key.IsFixPageUpdated(0));
  for (const PageNote& note : notes_) EXPECT_NE(note.id.substr(0, 4), "9999");
  EXPECT_TRUE(key.RemoveFixPage(0));

  ASSERT_TRUE(key.Setup("0005.HK"));
  EXPECT_EQ(Whole(key, 0).substr(0, 6), " 0005 ");
  EXPECT_FALSE(key.Setup("9999.TW"));
}

}  // namespace
