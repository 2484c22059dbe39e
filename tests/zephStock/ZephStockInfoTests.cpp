// Information tables, data blocks and fixed pages of the quote cache.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "MsgVeltSim.h"
#include "ScenarioUniverse.h"
#include "VeltInfoSim.h"
#include "sim/Universe.h"
#include "zephStock.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

// Records what the service announces while key_ stands on 2330.TW. Fetched blocks land in db_ as
// "symbol:block" and loaded tables in tables_ as ids. The notices arrive as window messages, so a
// test calls Drain before it looks at either list.
class ZephStockInfoTest : public MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    window_ = std::make_unique<NotifyWindow>([this](int kind, const unsigned char* rec) {
      // The record is raw bytes: a zero-terminated symbol at the start and a 32-bit block id at
      // offset 20. memcpy reads the id without assuming alignment. Block 47 of 2330.TW is kept as
      // "2330.TW:47".
      if (kind == VELTS_DBDATA) {
        int32_t block;
        std::memcpy(&block, rec + 20, 4);
        db_.push_back(std::string(reinterpret_cast<const char*>(rec)) + ":" + std::to_string(block));
      } else if (kind == VELTS_INFOTABLE) {
        int16_t t;
        std::memcpy(&t, rec, 2);
        tables_.push_back(t);
      }
    });
    ASSERT_TRUE(VeltSInit(window_->hwnd(), 1, "app", "", 3));
    ASSERT_TRUE(key_.Setup("2330.TW"));
  }
  void TearDown() override {
    // The window goes first, since its callback writes into this fixture's vectors; the market
    // goes last, after the cache that reads from it is shut.
    window_.reset();
    zephStockFini();
    MarketFixture::TearDown();
  }
  void Drain() {
    ASSERT_TRUE(VeltMsgFlush(5000));
    Pump();
  }
  CStockKey key_;
  std::unique_ptr<NotifyWindow> window_;
  std::vector<std::string> db_;
  std::vector<int> tables_;
};

TEST_F(ZephStockInfoTest, TablesLoadOnSubscriptionAndAreShared) {
  EXPECT_FALSE(CStockKey::AddInfoData(99));
  ASSERT_TRUE(CStockKey::AddInfoData(25));
  CPtrArray* rows = CStockKey::GetInfoArray(25);
  ASSERT_NE(rows, nullptr);
  ASSERT_GT(rows->GetSize(), 0);
  auto* first = static_cast<CStringArray*>(rows->GetAt(0));
  CStringArray found;
  ASSERT_TRUE(CStockKey::GetInfoStringArray(25, first->GetAt(0), &found));
  EXPECT_EQ(found.GetAt(1), first->GetAt(1));
  // A failed lookup also empties the output: found still held the first row from the lookup above,
  // and comes back with size 0.
  EXPECT_FALSE(CStockKey::GetInfoStringArray(25, "no such code", &found));
  EXPECT_EQ(found.GetSize(), 0);
  // The table stays while a window may still hold its pointer.
  EXPECT_TRUE(CStockKey::RemoveInfoData(25));
  EXPECT_EQ(CStockKey::GetInfoArray(25), rows);
  Drain();
  EXPECT_NE(std::find(tables_.begin(), tables_.end(), 25), tables_.end());
}

TEST_F(ZephStockInfoTest, DataBlocksAreFetchedAnnouncedAndReadByItem) {
  EXPECT_EQ(key_.GetDBItemCount(47, "202601"), 0);
  ASSERT_TRUE(key_.UpdateDBData(47, "202601"));
  ASSERT_EQ(key_.GetDBItemCount(47, "202601"), 1);
  CStringArray* a = key_.GetDBItemStringArrayAt(47, 0, "202601");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetAt(0).Left(8), "20260102");
  EXPECT_EQ(key_.GetDBItemStringArrayAt(47, 1, "202601"), nullptr);
  EXPECT_EQ(key_.GetDBItemCount(47, "202602"), 0);  // per parameter

  ASSERT_TRUE(key_.UpdateDBData(17, ""));
  EXPECT_GT(key_.GetDBItemDateAt(17, 0, ""), 20260101);
  EXPECT_EQ(key_.GetDBItemDateAt(17, 99, ""), -1);
  EXPECT_FALSE(key_.UpdateDBData(36, ""));  // no such data here
  Drain();
  // The exact list shows that the refused block 36 announced nothing, and that reading the count
  // for "202602" fetched nothing.
  EXPECT_EQ(db_, (std::vector<std::string>{"2330.TW:47", "2330.TW:17"}));

  // Removal names just the block type, yet the data held under the parameter "202601" goes with
  // it.
  EXPECT_TRUE(key_.RemoveDBDataType(47));
  EXPECT_EQ(key_.GetDBItemCount(47, "202601"), 0);
  char* html = nullptr;
  int len = 0;
  // Block 15 is read without an UpdateDBData before it. The text is taken by its length, so no
  // terminator is relied on, and the buffer goes back through ReleaseDBData.
  ASSERT_TRUE(key_.GetDBBlockData(15, &html, &len));
  EXPECT_NE(std::string(html, static_cast<size_t>(len)).find("2330"), std::string::npos);
  CStockKey::ReleaseDBData(html);
}

std::vector<std::string> Split(const CString& text) {
  std::vector<std::string> out;
  std::string t = static_cast<LPCSTR>(text);
  // Empty pieces are dropped. When no comma is left, min turns npos into the text's size, so the
  // last piece is taken and i passes the end: "a,,b" gives a at 0, nothing at 2, b at 3, then i is
  // 5 and the loop stops.
  for (size_t i = 0; i <= t.size();) {
    size_t j = std::min(t.find(',', i), t.size());
    if (j > i) out.push_back(t.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// The ids VeltGetBaseAttrs gives for a list or group text, in order.
std::vector<std::string> Expand(const CString& text) {
  BaseAttr* recs = nullptr;
  int n = 0;
  std::vector<std::string> ids;
  if (!VeltGetBaseAttrs(text, &recs, &n, 1)) return ids;
  for (int i = 0; i < n; ++i)
    if (recs[i].info.id[0]) ids.emplace_back(recs[i].info.id);
  // The record array came from the call and is the caller's to free. n may exceed the ids
  // returned, as records with an empty id are skipped.
  delete[] recs;
  return ids;
}

TEST_F(ZephStockInfoTest, LinkedFuturesAndGroupSearchTablesFollowTheScenario) {
  const sim::Universe& u = market_->GetUniverse();
  // 21: an option product's linked futures, each product's months in order.
  ASSERT_TRUE(CStockKey::AddInfoData(21));
  CStringArray row;
  ASSERT_TRUE(CStockKey::GetInfoStringArray(21, "TXO", &row));
  ASSERT_GE(row.GetSize(), 2);
  for (INT_PTR i = 1; i < row.GetSize(); ++i) {
    // Restarts with each column, since the month order holds within one product's list. Equal
    // months pass.
    int lastMonth = 0;
    for (const std::string& id : Split(row.GetAt(i))) {
      const sim::Symbol* f = u.FindSymbol(id);
      ASSERT_NE(f, nullptr) << id;
      EXPECT_EQ(f->type, sim::SymbolType::Future);
      EXPECT_EQ(f->underlying, "TSE.TW");  // TXO's underlying
      EXPECT_GE(f->contractMonth, lastMonth);
      lastMonth = f->contractMonth;
    }
  }
  EXPECT_FALSE(CStockKey::GetInfoStringArray(21, "2330", &row));
  // 22: the parameters of a group search, by exchange code.
  ASSERT_TRUE(CStockKey::AddInfoData(22));
  ASSERT_TRUE(CStockKey::GetInfoStringArray(22, "TW", &row));
  ASSERT_EQ(row.GetSize(), 4);
  EXPECT_NE(std::string(row.GetAt(2)).find("12"), std::string::npos);
  EXPECT_EQ(row.GetAt(3), "1");
  // Tables the service has nothing for: no data, nothing loaded.
  for (int t : {3, 4, 9, 14, 15, 33}) {
    EXPECT_FALSE(CStockKey::AddInfoData(t)) << t;
    EXPECT_EQ(CStockKey::GetInfoArray(t), nullptr) << t;
  }
}

// A subscription's rows, none when it is refused.
std::vector<std::vector<std::string>> Subscribe(int table) {
  // Copies the strings out, so the rows can still be compared after FreeInfoData has dropped the
  // cache's own arrays.
  std::vector<std::vector<std::string>> rows;
  if (!CStockKey::AddInfoData(table)) return rows;
  CPtrArray* all = CStockKey::GetInfoArray(table);
  for (INT_PTR i = 0; all && i < all->GetSize(); ++i) {
    auto* row = static_cast<CStringArray*>(all->GetAt(i));
    rows.emplace_back();
    for (INT_PTR j = 0; j < row->GetSize(); ++j) rows.back().push_back(std::string(row->GetAt(j)));
  }
  return rows;
}

// Tables built ahead on another thread are what a subscription would build,
// taken only when built from the universe of the market the cache serves.
TEST_F(ZephStockInfoTest, TablesBuiltAheadAreTakenOnlyFromTheServedUniverse) {
  // 3 and 99 are tables a subscription refuses; they are here so that a refusal is compared as
  // well as rows.
  const int kTables[] = {1, 8, 21, 3, 99};
  CStockKey::FreeInfoData();
  std::map<int, std::vector<std::vector<std::string>>> own;
  for (int t : kTables) own[t] = Subscribe(t);
  ASSERT_FALSE(own[8].empty());
  ASSERT_TRUE(own[3].empty());
  auto prepare = [&](std::shared_ptr<const sim::Universe> u) {
    CStockKey::FreeInfoData();
    // Joining at once means the tables are ready before the next Subscribe, and the lambda's
    // references outlive the thread.
    std::thread([&] { CStockKey::PrepareInfoData(u, kTables, static_cast<int>(std::size(kTables))); }).join();
  };
  // Another universe, one more Taiwan index in it: its table 8 is not taken.
  auto other = std::make_shared<sim::Universe>(market_->GetUniverse());
  // A copy of the universe and of the symbol, so the served universe stays as it was when own was
  // read.
  sim::Symbol extra = *other->FindSymbol("TSE.TW");
  extra.id = "ZZIDX.TW";
  ASSERT_TRUE(other->AddSymbol(extra));
  prepare(other);
  EXPECT_EQ(Subscribe(8), own[8]);
  // The served one's: the same rows and answers for every table.
  ASSERT_EQ(zephtest::InstallUniverse().get(), &market_->GetUniverse());
  // The address check above makes sure this is the very universe object the market serves, not
  // just an equal one.
  prepare(zephtest::InstallUniverse());
  for (int t : kTables) EXPECT_EQ(Subscribe(t), own[t]) << t;
  EXPECT_EQ(CStockKey::GetInfoArray(3), nullptr);
}

TEST_F(ZephStockInfoTest, RelatedAndIndexDerivativeBlocksExpandThroughBaseAttributes) {
  const sim::Universe& u = market_->GetUniverse();
  ASSERT_TRUE(key_.UpdateDBData(35, ""));
  // Both kinds of row must turn up at least once; without the flags a block lacking one of them
  // would pass.
  bool derived = false, group = false;
  for (int i = 0; i < key_.GetDBItemCount(35, ""); ++i) {
    CStringArray* a = key_.GetDBItemStringArrayAt(35, i, "");
    ASSERT_NE(a, nullptr);
    ASSERT_GE(a->GetSize(), 2);
    std::vector<std::string> ids = Expand(a->GetAt(a->GetSize() - 1));
    ASSERT_FALSE(ids.empty());
    if (a->GetAt(0) == "1") {
      derived = true;
      for (const std::string& id : ids) EXPECT_EQ(u.FindSymbol(id)->underlying, "2330.TW") << id;
    } else if (a->GetAt(0) == "2") {
      group = true;  // the comparison group: the industry, the symbol among them
      EXPECT_NE(std::find(ids.begin(), ids.end(), "2330.TW"), ids.end());
      EXPECT_GT(ids.size(), 1u);
    }
  }
  EXPECT_TRUE(derived);
  EXPECT_TRUE(group);

  // A stock's derivatives board: what is derived from it.
  ASSERT_TRUE(key_.UpdateDBData(38, ""));
  ASSERT_EQ(key_.GetDBItemCount(38, ""), 1);
  std::vector<std::string> own = Expand(key_.GetDBItemStringArrayAt(38, 0, "")->GetAt(0));
  ASSERT_FALSE(own.empty());
  for (const std::string& id : own) EXPECT_EQ(u.FindSymbol(id)->underlying, "2330.TW") << id;
  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  ASSERT_TRUE(index.UpdateDBData(38, ""));
  ASSERT_EQ(index.GetDBItemCount(38, ""), 1);
  std::vector<std::string> ids = Expand(index.GetDBItemStringArrayAt(38, 0, "")->GetAt(0));
  ASSERT_FALSE(ids.empty());
  bool onIndex = false, onMember = false;
  for (const std::string& id : ids) {
    const sim::Symbol* s = u.FindSymbol(id);
    const sim::Symbol* base = u.FindSymbol(s->underlying);
    ASSERT_NE(base, nullptr) << id;
    // The flags gather over the loop: one derivative of the index itself and one of a stock
    // benchmarked to it are enough, while the check below holds for all ids.
    onIndex |= base->id == "TSE.TW";
    onMember |= base->benchmark == "TSE.TW";
    EXPECT_TRUE(base->id == "TSE.TW" || base->benchmark == "TSE.TW") << id;
  }
  EXPECT_TRUE(onIndex);
  EXPECT_TRUE(onMember);
  Drain();
  EXPECT_EQ(db_, (std::vector<std::string>{"2330.TW:35", "2330.TW:38", "TSE.TW:38"}));
}

TEST_F(ZephStockInfoTest, FixedPagesReadAsTheSymbolWindowSplitsThem) {
  ASSERT_EQ(key_.GetFixPageAttrCount(), 2);
  ExtAttr* ext = nullptr;
  int n = key_.ReadExtendAttr(&ext);
  int pages = 0;
  // Extended attributes numbered 201 to 300 stand for fixed pages; each match adds 1, and the sum
  // must agree with GetFixPageAttrCount.
  for (int i = 0; i < n; ++i) pages += ext[i].number >= 201 && ext[i].number <= 300;
  delete[] ext;
  EXPECT_EQ(pages, 2);
  ZephFixPageAttr a{};
  ASSERT_TRUE(key_.GetFixPageAttr(0, &a));
  EXPECT_EQ(a.nKind, 1);
  ASSERT_TRUE(key_.AddFixPage(0, 1));
  CString text;
  // Asks for the whole page, nCount times nLength characters from offset 0, so a short read shows
  // in got.
  int got = key_.ReadFixPageField(0, 0, a.nCount * a.nLength, text);
  ASSERT_EQ(got, a.nCount * a.nLength);
  ASSERT_GE(got, 39);
  EXPECT_EQ(text.GetLength(), got);
  // The first 19 characters are one padded column, so the blanks are trimmed before the code is
  // compared.
  EXPECT_EQ(CString(text.Left(19)).Trim().Left(4), "2330");
  // Reading leaves the page marked as seen; an hour of market in 60-second steps marks it updated
  // again.
  EXPECT_FALSE(key_.IsFixPageUpdated(0));
  Run(3600, 60);
  EXPECT_TRUE(key_.IsFixPageUpdated(0));
  EXPECT_TRUE(key_.RemoveFixPage(0));
  EXPECT_FALSE(key_.RemoveFixPage(0));
  EXPECT_FALSE(key_.GetFixPageAttr(5, &a));
  EXPECT_EQ(key_.ReadFixPageField(5, 0, 1, text), 0);
}

}  // namespace
