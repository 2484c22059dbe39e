/*
 * Parses one scenario per test suite and, for each test, attaches a new simulated market built on
 * it, then turns hand-made tick packets into quote rows. SetUpWith connects the market, symbol
 * tables, hooks, stock list and row queue; Packet fills the raw bytes, and Build feeds them to the
 * queue under a key that indexes the stock list. The installed callbacks point back into the
 * fixture, so TearDown has to remove them before the object goes away. A derived fixture that
 * overrides SetUp or TearDown must call the base version too.
 */
#pragma once
// A small market of one symbol per case the time-and-sales rows tell apart,
// its symbol tables and exchange table, a stock list of those symbols, the
// region texts and the user's "REALTIMEEXCHAUTH" list as each test sets it.
#include <gtest/gtest.h>

#include <LockedStockList.h>
#include <StockList.h>
#include <SymbolTableMgr.h>
#include <zephStock.h>
#include <zephSymbolSim.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ExchangeAuth.h"
#include "QuoteCellHooks.h"
#include "QuoteRow.h"
#include "RegionResources.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace quoterowtest {

constexpr int kNone = kQuoteNoValue;

// Keys: the symbols' places in the stock list.
enum Key { kStock, kFixed, kType17, kHk, kEmerging, kNoVolume, kIndex, kSpread, kEmerging602, kKeyCount };

// Same order as Key, because SetUpWith adds the ids in this order and a key is the resulting list
// position: kHk is 3 and picks "0700.HK".
inline const char* const kIds[kKeyCount] = {"1101.TW", "2002.TW", "T17.TW", "0700.HK", "E12.TW",
                                            "V7.TW",   "IX.TW",   "SP.TF",  "E602.TW"};

// A new symbol needs an element here, a Key before kKeyCount and an id at the same place in kIds;
// SetUp compares only the number of symbols, not their order.
inline const char kScenario[] = R"(<Scenario seed="1" baseDate="20260102">
  <TickRules>
    <TickRule id="STK"><Band upTo="10" tick="0.01"/><Band upTo="50" tick="0.05"/><Band upTo="100" tick="0.1"/><Band upTo="500" tick="0.5"/><Band upTo="1000" tick="1"/><Band tick="5"/></TickRule>
    <TickRule id="CENT"><Band tick="0.01"/></TickRule>
  </TickRules>
  <Exchanges>
    <Exchange number="1" code="TW" name="TWSE" order="1"><Session kind="Regular" start="0900" end="1330"/></Exchange>
    <Exchange number="2" code="TF" name="TAIFEX" order="2"><Session kind="Regular" start="0845" end="1345"/></Exchange>
    <Exchange number="7" code="HK" name="HKEX" order="3"><Session kind="Regular" start="0930" end="1600"/></Exchange>
  </Exchanges>
  <Symbols>
    <Symbol id="1101.TW" code="1101" name="Cement" exch="TW" type="Stock" symType="1" tick="STK" ref="50" lot="1000" T164="Cem" T155="CementCo"/>
    <Symbol id="2002.TW" code="2002" name="Steel" exch="TW" type="Stock" symType="2" tick="CENT" ref="10" lot="1000"/>
    <Symbol id="T17.TW" code="T17" name="Seventeen" exch="TW" type="Other" symType="17" tick="CENT" ref="10"/>
    <Symbol id="0700.HK" code="0700" name="Tencent" exch="HK" type="Stock" symType="16" subType="2" dec="3" tick="CENT" ref="300"/>
    <Symbol id="E12.TW" code="E12" name="Emerging" exch="TW" type="Stock" symType="12" tick="CENT" ref="20" lot="1000" mult="1"/>
    <Symbol id="V7.TW" code="V7" name="NoVolume" exch="TW" type="Other" symType="7" tick="CENT" ref="10"/>
    <Symbol id="IX.TW" code="IX" name="IndexLine" exch="TW" type="Index" symType="2" tick="CENT" ref="100"/>
    <Symbol id="SP.TF" code="SP" name="Spread" exch="TF" type="Future" symType="6" subType="1" dec="0" tick="CENT" ref="1" mult="200"/>
    <Symbol id="E602.TW" code="E602" name="Emerging602" exch="TW" type="Stock" symType="12" subType="602" tick="CENT" ref="20" lot="1000"/>
  </Symbols>
</Scenario>)";

// A tick packet: every field no value until set.
struct Packet {
  std::array<BYTE, quotepacket::kSize> bytes{};
  // The loop writes four bytes at a time, so kSize must be a multiple of 4. The direction is set
  // afterwards because the loop overwrites that byte as well.
  Packet() {
    for (int off = 0; off < quotepacket::kSize; off += 4) Set(off, kNone);
    bytes[quotepacket::kDirection] = '0';
  }
  // nOffset counts bytes, not fields, and the four bytes from it must lie inside the packet.
  // Returning the packet lets calls be chained.
  Packet& Set(int nOffset, int nValue) {
    int32_t v = nValue;
    std::memcpy(bytes.data() + nOffset, &v, sizeof v);
    return *this;
  }
  Packet& Direction(char c) {
    bytes[quotepacket::kDirection] = static_cast<BYTE>(c);
    return *this;
  }
  const void* data() const { return bytes.data(); }
};

class QuoteRowFixture : public ::testing::Test {
 protected:
  // A scenario that fails to load leaves s_universe null, which the first assertion in SetUp
  // reports for each test.
  static void SetUpTestSuite() {
    sim::LoadProblems problems;
    s_universe = sim::Universe::LoadScenarioText(kScenario, "quoterows.xml", problems);
  }
  static void TearDownTestSuite() { s_universe.reset(); }

  void SetUp() override {
    ASSERT_TRUE(s_universe);
    ASSERT_EQ(s_universe->Symbols().size(), static_cast<size_t>(kKeyCount));
    SetUpWith(s_universe, {std::begin(kIds), std::end(kIds)});
  }
  // The market, tables and stock list (keys in the order of ids) of a universe.
  void SetUpWith(const std::shared_ptr<const sim::Universe>& universe, const std::vector<const char*>& ids) {
    VeltAttachMarket(std::make_shared<sim::Market>(universe));
    ZephSymbolSetUniverse(universe);
    CStockKey::SetExchInfo();
    ResetQuoteCellHooks();
    GetQuoteCellHooks().fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return &m_tables; };
    // m_strRealtime is read at each call, so a test can change the list after SetUp; other keys
    // give an empty string.
    SetUserInfoValueSource([this](LPCSTR lpszKey) -> CString {
      return CString(lpszKey) == "REALTIMEEXCHAUTH" ? m_strRealtime : CString();
    });
    auto* list = new CStockList;
    for (const char* id : ids) list->Add(id);
    m_stocks.SetStockList(list);
    m_queue = std::make_unique<CQuoteRowQueue>();  // after the region texts are in place
    m_queue->SetStockList(&m_stocks);
    m_queue->SetMaxCount(400);
  }
  void TearDown() override {
    // The queue was given the address of m_stocks, so it goes first, while the list and market
    // still exist.
    m_queue.reset();
    SetUserInfoValueSource(nullptr);
    ResetQuoteCellHooks();
    zephStockFini();
    ZephSymbolSetUniverse(nullptr);
    VeltAttachMarket(nullptr);
  }

  // The row built of the packet for the key (null when it was not built).
  CQuoteRow* Build(int nKey, const Packet& p, int nSource = 1) {
    // Relies on a new row going to the end of the queue, hence the index GetCount() - 1.
    if (!m_queue->AddPacket(nKey, p.data(), nSource)) return nullptr;
    CQuoteRow* row = nullptr;
    m_queue->GetAt(m_queue->GetCount() - 1, row);
    return row;
  }

  static inline std::shared_ptr<const sim::Universe> s_universe;
  zephtest::RegionResourceScope m_region;
  CSymbolTableMgr m_tables;
  CLockedStockList m_stocks;
  std::unique_ptr<CQuoteRowQueue> m_queue;
  CString m_strRealtime;
};

}  // namespace quoterowtest
