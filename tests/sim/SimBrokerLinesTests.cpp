// The execution lines of fills, column by column as the match report reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "SimTestSupport.h"
#include "sim/BrokerLines.h"

namespace {

TEST(SimBrokerLines, ColumnsOfSecuritiesAndFuturesLines) {
  const std::shared_ptr<const sim::Universe> u = simtest::InstallUniverse();
  const int64_t t = sim::Clock::LocalToMs(20260105, 100203, 480);
  struct Case {
    const char* symbol;
    char side;
    double price;
    int64_t quantity;
    sim::OrderKind kind;
    size_t length;
    std::string head;   // the first columns
    size_t priceAt;
    std::string price_;
    std::string source;
    int note;
    std::string end;  // source and note, the lines' last columns
  } cases[] = {
      {"2330.TW", 'B', 585, 1000, sim::OrderKind::Margin, 105, "10010012345A0001" "0" "1" "B" "2330  ", 25, "00058500",
       "C", 1, "C 1"},
      {"TXF202601.TF", 'S', 23105, 2, sim::OrderKind::FuturesClose, 97, "11F887654321A0002" "S" "0" "R" "1" "TXF202601 S", 32,
       "0023105000", "I", 2, "I 2"},
      // An option's code is longer than the field: it goes in the exchange's short form.
      {"TXO202601C23000.TF", 'B', 120, 1, sim::OrderKind::FuturesOpen, 97, "11O880012345A0001" "B" "0" "R" "0" "TXO23000A6B",
       32, "0000120000", "I", 0, "I 0"},
  };
  int64_t fillNo = 1;
  for (const Case& c : cases) {
    const sim::Symbol* s = u->FindSymbol(c.symbol);
    ASSERT_NE(s, nullptr) << c.symbol;
    sim::BrokerOrder o;
    o.request.symbol = c.symbol;
    o.request.kind = c.kind;
    o.request.source = c.source;
    o.note = c.note;
    sim::BrokerFill f;
    f.id = fillNo++;
    f.account = c.kind == sim::OrderKind::FuturesClose ? "7654321" : "0012345";
    f.number = c.kind == sim::OrderKind::FuturesClose ? "A0002" : "A0001";
    f.symbol = c.symbol;
    f.side = c.side;
    f.price = static_cast<int32_t>(std::llround(c.price * std::pow(10.0, s->decimals)));
    f.quantity = c.quantity;
    f.timeMs = t;
    const std::string line = sim::ExecutionLine(*u, o, f);
    EXPECT_EQ(line.size(), c.length) << line;
    EXPECT_EQ(line.substr(0, c.head.size()), c.head) << line;
    EXPECT_EQ(line.substr(c.priceAt, c.price_.size()), c.price_) << line;
    // Date, time and fill number; a securities line's order follows them.
    const size_t tail = line.compare(0, 2, "11") == 0 ? 72 : 55;
    EXPECT_EQ(line.substr(tail, 22), "20260105100203" + std::string(7, '0') + std::to_string(f.id)) << line;
    EXPECT_EQ(line.substr(line.size() - 3), c.end) << line;
  }
}

// The ten-character code of each kind of derivative, and what cannot be made short.
TEST(SimBrokerLines, LineCodesOfLongDerivativeCodes) {
  const std::shared_ptr<const sim::Universe> u = simtest::InstallUniverse();
  struct Case {
    const char* id;
    const char* line;
  } cases[] = {
      {"2330.TW", "2330"},                         // fits: itself
      {"TXF202601.TF", "TXF202601"},
      {"TXO202601C23000.TF", "TXO23000A6"},        // calls A-L
      {"TXO202601P23000.TF", "TXO23000M6"},        // puts M-X
  };
  for (const Case& c : cases) {
    const sim::Symbol* s = u->FindSymbol(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(sim::LineCode(*s), c.line) << c.id;
  }
  // Every derivative of the market gets a short code no two share.
  std::map<std::string, std::string> seen;
  for (const sim::Symbol& s : u->Symbols()) {
    if (s.type != sim::SymbolType::Future && s.type != sim::SymbolType::Option) continue;
    const std::string line = sim::LineCode(s);
    EXPECT_FALSE(line.empty()) << s.id;
    EXPECT_LE(line.size(), sim::kLineCodeWidth) << s.id;
    const auto [it, fresh] = seen.emplace(line, s.id);
    EXPECT_TRUE(fresh) << s.id << " and " << it->second << " share " << line;
  }
}

}  // namespace
