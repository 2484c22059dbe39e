// The time-and-sales rows: cell texts built from tick packets, the queue's
// bound, the ring's display index and resizing.
#include <gtest/gtest.h>

#include <vector>

#include <FixedNumber.h>

#include "QuoteRowFixture.h"

using namespace quoterowtest;
namespace qp = quotepacket;

namespace {

// Tests of single rows use the fixture's queue and symbol tables: Build turns a packet into a row,
// and the test reads the row's texts and numbers. The row stays the queue's until DetachAll, after
// which a ring or the test itself must own it. The ring's own tests need no packets and make bare
// rows with Numbered.
class QuoteRowTest : public QuoteRowFixture {};

// Hours do not wrap at a day: 90061 is 25 * 3600 + 60 + 1, hence 25:01:01. Zero, negative and
// absent times show "--", while nSeconds keeps the number that was sent.
TEST_F(QuoteRowTest, TimeTexts) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{0, "--"}, {-5, "--"}, {kNone, "--"}, {1, "00:00:01"}, {3600, "01:00:00"}, {90061, "25:01:01"}};
  for (const Case& c : cases) {
    CQuoteRow* row = Build(kFixed, Packet().Set(qp::kSeconds, c.seconds));
    ASSERT_TRUE(row);
    EXPECT_STREQ(row->strTime, c.text) << c.seconds;
    EXPECT_EQ(row->nSeconds, c.seconds);
  }
}

// Prices are integers in hundredths, so 1012 against 1000 is a change of 12, shown as 0.12 and
// +1.20 percent. The change text has no plus sign but the percent text has. nPercent holds the
// change, 12, and not the percentage, and becomes kNone where no percent can be given. An absent
// last price is stored as 0, not as kNone.
TEST_F(QuoteRowTest, PriceChangeAndPercent) {
  struct Case {
    const char* what;
    int key, ref, last, bid;
    const char *lastText, *change, *percent;
    int lastValue, changeValue, percentValue;
  } cases[] = {
      {"+12 on 1000", kFixed, 1000, 1012, kNone, "10.12", "0.12", "+1.20", 1012, 12, 12},
      {"-12 on 1000", kFixed, 1000, 988, kNone, "9.88", "-0.12", "-1.20", 988, -12, -12},
      {"unchanged", kFixed, 1000, 1000, kNone, "10.00", "0.00", "0.00", 1000, 0, 0},
      {"type 17 reads the bid's place", kType17, 1000, 5555, 1012, "10.12", "0.12", "+1.20", 1012, 12, 12},
      {"reference 0", kFixed, 0, 1012, kNone, "10.12", "--", "--", 1012, kNone, kNone},
      {"no reference", kFixed, kNone, 1012, kNone, "10.12", "--", "--", 1012, kNone, kNone},
      {"last 0", kFixed, 1000, 0, kNone, "", "", "--", 0, kNone, kNone},
      {"no last", kFixed, 1000, kNone, kNone, "", "", "--", 0, kNone, kNone},
      // Banded rule: 50.50 lies in the 0.1 band, 49.95 in the 0.05 band.
      {"band of 0.1", kStock, 5000, 5050, kNone, "50.5", "0.5", "+1.00", 5050, 50, 50},
      {"band of 0.05", kStock, 5000, 4995, kNone, "49.95", "-0.05", "-0.10", 4995, -5, -5},
      // A spread accepts a zero price; its percent follows the change's sign.
      {"spread at 0", kSpread, -100, 0, kNone, "0", "100", "+100.00", 0, 100, 100},
      {"spread on reference 0", kSpread, 0, 5, kNone, "5", "5", "--", 5, 5, kNone},
  };
  for (const Case& c : cases) {
    CQuoteRow* row = Build(c.key, Packet().Set(qp::kRef, c.ref).Set(qp::kLast, c.last).Set(qp::kBid, c.bid));
    ASSERT_TRUE(row) << c.what;
    EXPECT_STREQ(row->strLast, c.lastText) << c.what;
    EXPECT_EQ(row->nLast, c.lastValue) << c.what;
    EXPECT_STREQ(row->strChange, c.change) << c.what;
    EXPECT_EQ(row->nChange, c.changeValue) << c.what;
    EXPECT_STREQ(row->strPercent, c.percent) << c.what;
    EXPECT_EQ(row->nPercent, c.percentValue) << c.what;
    // The reference is kept as sent, including 0 and kNone, even where it yields no change.
    EXPECT_EQ(row->nRef, c.ref) << c.what;
  }
}

// An unknown rule (0 or 99) falls back to the symbol's own decimals, capped at 4: 6 decimals give
// 4. Under rule 1 the price picks the band, so 50.50 needs one decimal, 49.95 two and 600.00 none.
// A negative price uses the band of its absolute value: -5050 gives 1, as 5050 does.
TEST_F(QuoteRowTest, PricePrecisionFromTheSpreadRule) {
  // Rule 1 has price bands, rule 2 a fixed tick of 0.01.
  struct Case {
    int price, decimals, rule, precision;
  } cases[] = {{5050, 2, 0, 2},  {5050, 2, 99, 2}, {5050, 2, 2, 2},  {5050, 2, 1, 1}, {4995, 2, 1, 2},
               {60000, 2, 1, 0}, {-5050, 2, 1, 1}, {5050, 6, 0, 4},  {5, 0, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CQuoteRowQueue::GetPriceScale(c.price, c.decimals, c.rule), c.precision)
        << c.price << " " << c.decimals << " " << c.rule;
  // The mark selects the separator: 10 prints a point and 8 an asterisk. A precision of 6 is cut
  // to four decimals, giving 10.1200, and -5 keeps its sign although its whole part is 0.
  struct Text {
    int value, mark, scale, precision;
    const char* text;
  } texts[] = {{1012, 10, 2, 2, "10.12"}, {1012, 10, 2, 1, "10.1"},  {1012, 10, 2, 6, "10.1200"},
               {1012, 8, 2, 2, "10*12"},  {1012, 10, 12, 1, "1012.0"}, {-5, 10, 2, 2, "-0.05"}};  // 12 decimals: divided by 1
  for (const Text& t : texts) {
    CString text;
    FormatFixedNumber(t.value, t.mark, t.scale, t.precision, text);
    EXPECT_STREQ(text, t.text) << t.value;
  }
}

// The result is in hundredths of a percent: 12 on 1000 is 1.20 percent, so 120. Mode 0 writes sign
// and percent sign, mode 1 drops the sign from the text only, mode 2 drops the percent sign. For 1
// on 20000 the exact value is 0.5 hundredths, which rounds to 1. A spread at 0 on -100 returns
// -10000, as the change of 100 is divided by the signed reference, yet its text is +100.00.
TEST_F(QuoteRowTest, FormatChangePercentModesAndRounding) {
  struct Case {
    int type, sub, price, ref, mode;
    int result;
    const char* text;
  } cases[] = {
      {1, 0, 1012, 1000, 2, 120, "+1.20"},  {1, 0, 988, 1000, 0, -120, "-1.20%"},
      {1, 0, 1000, 1000, 0, 0, "0.00%"},    {1, 0, 988, 1000, 1, -120, "1.20%"},
      {1, 0, 20001, 20000, 2, 1, "+0.01"},  {1, 0, 19999, 20000, 2, -1, "-0.01"},  // half away from zero
      {1, 0, 1000, 0, 2, kNone, "kept"},    {1, 0, 0, 1000, 2, kNone, "kept"},
      {1, 0, kNone, 1000, 2, kNone, "kept"}, {1, 0, 1000, kNone, 2, kNone, "kept"},
      {6, 1, 0, -100, 2, -10000, "+100.00"}, {6, 1, 5, 0, 2, kNone, "--"},
      {6, 2, 0, 100, 2, kNone, "kept"},
  };
  for (const Case& c : cases) {
    // Input without a usable price or reference must leave the caller's text alone, which this
    // preset value shows. A spread on reference 0 differs: it writes "--" and still returns kNone.
    CString text = "kept";
    EXPECT_EQ(CQuoteRowQueue::FormatChangePercent(c.type, c.sub, 2, c.price, c.ref, text, c.mode), c.result)
        << c.price << " on " << c.ref;
    EXPECT_STREQ(text, c.text) << c.price << " on " << c.ref;
  }
}

TEST_F(QuoteRowTest, BidAskAndChosenPrice) {
  const CString market = zephtest::LoadText(64900);
  ASSERT_FALSE(market.IsEmpty());
  {
    // The inner braces end this object's life before any row is built, so the rows are compared
    // with the market text loaded above under the default resources.
    zephtest::RegionResourceScope simplified(true);
    ASSERT_NE(simplified.Region(), nullptr);
    EXPECT_FALSE(zephtest::LoadText(64900).IsEmpty());
  }
  // The marker values change only the text: nBid keeps the number sent, also where the cell shows
  // "--".
  struct Case {
    int value;
    CString text;
  } cases[] = {{kQuoteMarketPrice, market}, {kQuoteNoQuote, "--"}, {0, "--"}, {kNone, "--"}, {1011, "10.11"}};
  for (const Case& c : cases) {
    CQuoteRow* row = Build(kFixed, Packet().Set(qp::kBid, c.value).Set(qp::kAsk, c.value));
    ASSERT_TRUE(row);
    EXPECT_STREQ(row->strBid, c.text) << c.value;
    EXPECT_STREQ(row->strAsk, c.text) << c.value;
    EXPECT_EQ(row->nBid, c.value);
  }
  // Source 1 picks the last price, 49 the bid and 50 the ask, the last two being the same numbers
  // as the cell kinds of bid and ask. An unknown source gives kNone, whereas a known source with
  // price 0 shows "--" but keeps the 0.
  struct Source {
    int source, last;
    const char* text;
    int value;
  } sources[] = {{1, 1012, "10.12", 1012}, {49, 1012, "10.11", 1011}, {50, 1012, "10.13", 1013},
                 {7, 1012, "--", kNone},   {1, 0, "--", 0}};
  for (const Source& s : sources) {
    CQuoteRow* row = Build(kFixed, Packet().Set(qp::kLast, s.last).Set(qp::kBid, 1011).Set(qp::kAsk, 1013), s.source);
    ASSERT_TRUE(row);
    EXPECT_STREQ(row->strChosen, s.text) << s.source;
    EXPECT_EQ(row->nChosen, s.value) << s.source;
  }
}

// The right is matched as a whole entry of a comma-separated list, so "17,70" does not grant 7.
// Without it only value A is hidden; value B still shows 200. Emerging stocks join lots and
// shares: 3 and 500 make 3.500, and 3 and 600 round to 4 for the symbol shown in whole lots. The
// stored numbers remain the lots, 3 in both cases.
TEST_F(QuoteRowTest, VolumesBySymbolTypeAndRealtimeRight) {
  struct Case {
    const char* what;
    int key;
    const char* realtime;
    int a, a2, b, b2;
    const char *textA, *textB;
    int valueA, valueB;
  } cases[] = {
      {"plain", kFixed, "", 100, kNone, 200, kNone, "100", "200", 100, 200},
      {"no value", kFixed, "", kNone, kNone, kNone, kNone, "", "", kNone, kNone},
      {"Hong Kong without the right", kHk, "", 100, kNone, 200, kNone, "--", "200", kNone, 200},
      {"right among others", kHk, "3,7", 100, kNone, 200, kNone, "100", "200", 100, 200},
      {"right first", kHk, "7,9", 100, kNone, 200, kNone, "100", "200", 100, 200},
      {"right alone", kHk, "7", 100, kNone, 200, kNone, "100", "200", 100, 200},
      {"17 is not 7", kHk, "17,70", 100, kNone, 200, kNone, "--", "200", kNone, 200},
      {"type without volume", kNoVolume, "", 5, kNone, 5, kNone, "", "", kNone, kNone},
      {"emerging lots and shares", kEmerging, "", 3, 500, 2, 0, "3.500", "2.000", 3, 2},
      {"emerging zero", kEmerging, "", 0, 0, 0, 0, "0", "0", 0, 0},
      {"emerging without shares", kEmerging, "", 3, kNone, 2, kNone, "", "", kNone, kNone},
      {"emerging 602 whole lots", kEmerging602, "", 3, 600, 1, 0, "4", "1", 3, 1},
  };
  for (const Case& c : cases) {
    // The volume texts are made while the row is built, so the right has to be in place before
    // Build.
    m_strRealtime = c.realtime;
    CQuoteRow* row = Build(c.key, Packet()
                                      .Set(qp::kValueA, c.a)
                                      .Set(qp::kValueA2, c.a2)
                                      .Set(qp::kValueB, c.b)
                                      .Set(qp::kValueB2, c.b2));
    ASSERT_TRUE(row) << c.what;
    EXPECT_STREQ(row->strValueA, c.textA) << c.what;
    EXPECT_STREQ(row->strValueB, c.textB) << c.what;
    EXPECT_EQ(row->nValueA, c.valueA) << c.what;
    EXPECT_EQ(row->nValueB, c.valueB) << c.what;
  }
}

// A symbol without a name for a table gets an empty text, as strName156 shows. The unit text and
// number can differ: type 1 shows "--" while nUnit is 1.
TEST_F(QuoteRowTest, SymbolTextsExchangeUnitAndCopiedValues) {
  CQuoteRow* row = Build(kStock, Packet()
                                     .Set(qp::kCompareA, 77)
                                     .Set(qp::kUpper, 5500)
                                     .Set(qp::kLower, 4500)
                                     .Direction('2'));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->nKey, kStock);
  EXPECT_STREQ(row->strID, "1101.TW");
  EXPECT_STREQ(row->strName, "Cement");
  EXPECT_STREQ(row->strName164, "Cem");
  EXPECT_STREQ(row->strName155, "CementCo");
  EXPECT_STREQ(row->strName156, "");
  EXPECT_EQ(row->nType, 1);
  EXPECT_EQ(row->nSubValue, 0);
  EXPECT_EQ(row->nCompare, 77);
  EXPECT_EQ(row->nUpper, 5500);
  EXPECT_EQ(row->nLower, 4500);
  EXPECT_STREQ(row->strDirection, "2");
  EXPECT_EQ(row->nExch, 1);
  EXPECT_STREQ(row->strExchName, "TWSE");
  EXPECT_STREQ(row->strUnit, "--");  // type 1
  EXPECT_EQ(row->nUnit, 1);

  // Only the pointer is reused; the stock's row still belongs to the queue.
  row = Build(kSpread, Packet());
  ASSERT_TRUE(row);
  EXPECT_STREQ(row->strExchName, "TAIFEX");
  EXPECT_STREQ(row->strUnit, "200");
  EXPECT_EQ(row->nUnit, 200);
}

// Four things are needed for a row: packet data, a key in the symbol list, a symbol table manager
// and the list itself. Each refusal below lacks one of them, and the count of 0 afterwards shows
// that no partial row was queued.
TEST_F(QuoteRowTest, RowsThatCannotBeBuiltAreDropped) {
  const Packet p;
  EXPECT_FALSE(m_queue->AddPacket(kFixed, nullptr, 1));
  EXPECT_FALSE(m_queue->AddPacket(kKeyCount, p.data(), 1));  // not in the list
  GetQuoteCellHooks().fnSymbolTableMgr = []() -> const CSymbolTableMgr* { return nullptr; };
  EXPECT_FALSE(m_queue->AddPacket(kFixed, p.data(), 1));
  ResetQuoteCellHooks();
  // The reset also removed the fixture's own hook. It is put back so that the next refusal comes
  // from the missing list and not from missing tables, and so that the final AddPacket can
  // succeed.
  GetQuoteCellHooks().fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return &m_tables; };
  CQuoteRowQueue noList;
  EXPECT_FALSE(noList.AddPacket(kFixed, p.data(), 1));
  EXPECT_EQ(m_queue->GetCount(), 0);
  EXPECT_TRUE(m_queue->AddPacket(kFixed, p.data(), 1));
  EXPECT_EQ(m_queue->GetCount(), 1);
}

// The queue holds one row more than its maximum. Of 405 rows, 405 - 401 = 4 are dropped, so the
// oldest left has second 5.
TEST_F(QuoteRowTest, QueueOfMaximum400HoldsAt401AndDropsTheOldest) {
  for (int i = 1; i <= 405; i++) ASSERT_TRUE(m_queue->AddPacket(kFixed, Packet().Set(qp::kSeconds, i).data(), 1));
  EXPECT_EQ(m_queue->GetCount(), 401);
  CQuoteRow* row = nullptr;
  ASSERT_TRUE(m_queue->GetAt(0, row));
  EXPECT_EQ(row->nSeconds, 5);
  ASSERT_TRUE(m_queue->GetAt(400, row));
  EXPECT_EQ(row->nSeconds, 405);
  EXPECT_FALSE(m_queue->GetAt(401, row));
  // A failed GetAt clears the pointer, which still held row 405 from the call before.
  EXPECT_EQ(row, nullptr);
  EXPECT_FALSE(m_queue->GetAt(-1, row));

  m_queue->SetMaxCount(-1);  // ignored
  EXPECT_EQ(m_queue->GetCount(), 401);
  EXPECT_EQ(m_queue->GetMaxCount(), 400);
  m_queue->SetMaxCount(0);  // frees the rows
  EXPECT_EQ(m_queue->GetCount(), 0);
  // With a maximum of 0 the same rule leaves 0 + 1 = 1 row, so the last of these three survives.
  ASSERT_TRUE(m_queue->AddPacket(kFixed, Packet().data(), 1));
  ASSERT_TRUE(m_queue->AddPacket(kFixed, Packet().data(), 1));
  ASSERT_TRUE(m_queue->AddPacket(kFixed, Packet().data(), 1));
  EXPECT_EQ(m_queue->GetCount(), 1);

  // The rows taken over by the caller outlive the queue's forgetting them.
  CQuoteRow* taken = nullptr;
  ASSERT_TRUE(m_queue->GetAt(0, taken));
  m_queue->DetachAll();
  EXPECT_EQ(m_queue->GetCount(), 0);
  // After DetachAll nobody else frees this row. Deleting it while the queue still held it would
  // free it twice.
  delete taken;
}

// ---- the ring

// A row whose key numbers the order of appending.
CQuoteRow* Numbered(int n) {
  // Allocated on the heap because the ring deletes the rows it accepts; until Append takes it, the
  // row is the caller's.
  auto* row = new CQuoteRow;
  row->nKey = n;
  row->nType = 1;
  return row;
}

// Lists the keys by storage slot, not by age, with -1 for an empty slot. After a wrap the newest
// row can therefore come first.
std::vector<int> Keys(const CQuoteRowRing& ring) {
  std::vector<int> keys;
  for (int i = 0; i < ring.GetCapacity(); i++) keys.push_back(ring.GetRowKey(i));
  return keys;
}

// Append returns the slot it wrote, but also 0 for a null row or a ring without capacity, so 0
// alone does not prove success. SetCapacity returns the capacity it found; -1 changes nothing and
// so reads it.
TEST(QuoteRowRingTest, AppendOverwritesTheOldestAndSetsTheFlags) {
  CQuoteRowRing ring;
  // A row on the stack works here only because a ring of capacity 0 does not take ownership.
  CQuoteRow refused;
  EXPECT_EQ(ring.Append(&refused), 0);  // capacity 0: the row stays the caller's
  EXPECT_EQ(ring.SetCapacity(3), 0);
  EXPECT_EQ(ring.SetCapacity(-1), 3);
  EXPECT_EQ(ring.Append(nullptr), 0);
  EXPECT_EQ(ring.Append(Numbered(0)), 0);
  EXPECT_EQ(ring.Append(Numbered(1)), 1);
  EXPECT_FALSE(ring.IsWrapped());
  EXPECT_EQ(ring.Append(Numbered(2)), 2);
  // The flag is set once the last slot is filled and the write slot is back at 0, not at the first
  // overwrite, which comes with the next Append.
  EXPECT_TRUE(ring.IsWrapped());
  EXPECT_TRUE(ring.IsFull());
  EXPECT_EQ(ring.Append(Numbered(3)), 0);
  EXPECT_EQ(Keys(ring), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(ring.GetRow(3), nullptr);
  EXPECT_EQ(ring.GetRow(-1), nullptr);
  EXPECT_EQ(ring.GetRowType(5), -1);
  EXPECT_EQ(ring.SetCapacity(4), 3);  // frees the rows
  EXPECT_EQ(Keys(ring), (std::vector<int>{-1, -1, -1, -1}));
  ring.Append(Numbered(9));
  ring.Clear();
  // Clear drops the capacity along with the rows, so a cleared ring needs SetCapacity before it
  // can accept rows again.
  EXPECT_EQ(ring.GetCapacity(), 0);
  EXPECT_EQ(ring.GetRow(0), nullptr);
}

// The index lists ring slots from oldest to newest, starting at position modulo the slot count. In
// the last case the newest rows lie in slots 4, 0 and 1; position 4 in 3 slots starts at 1, which
// gives {1, 4, 0}. The result is the place after the newest row: (4 + 3) % 3 = 1, or 3 when three
// rows stand in eight slots.
TEST(QuoteRowRingTest, BuildIndexWithFewerAndMoreSlotsThanRows) {
  struct Case {
    const char* what;
    int capacity, appended, slots, position;
    std::vector<int> index;
    int result;
  } cases[] = {
      {"no slots", 5, 3, 0, 0, {}, 0},
      {"empty ring", 5, 0, 4, 0, {-1, -1, -1, -1}, 0},
      {"more slots than rows", 5, 3, 8, 0, {0, 1, 2, -1, -1, -1, -1, -1}, 3},
      {"as many slots", 5, 3, 3, 0, {0, 1, 2}, 0},
      {"fewer slots: the newest", 5, 3, 2, 0, {1, 2}, 0},
      {"fewer slots, rotated", 5, 3, 2, 1, {2, 1}, 1},
      {"wrapped, as many", 5, 7, 5, 0, {2, 3, 4, 0, 1}, 0},
      {"wrapped, more slots", 5, 7, 8, 0, {2, 3, 4, 0, 1, -1, -1, -1}, 5},
      {"wrapped, fewer, rotated past the size", 5, 7, 3, 4, {1, 4, 0}, 1},
  };
  for (const Case& c : cases) {
    CQuoteRowRing ring;
    ring.SetCapacity(c.capacity);
    for (int i = 0; i < c.appended; i++) ring.Append(Numbered(i));
    // Filled with 99 so that places without a row are seen to be set to -1 and not merely left
    // alone.
    std::vector<int> index(static_cast<size_t>(c.slots), 99);
    EXPECT_EQ(ring.BuildIndex(index, c.position), c.result) << c.what;
    EXPECT_EQ(index, c.index) << c.what;
  }
  // The slots of a wrapped ring hold the newest rows, oldest first.
  CQuoteRowRing ring;
  ring.SetCapacity(5);
  for (int i = 0; i < 7; i++) ring.Append(Numbered(i));
  std::vector<int> index(5);
  ring.BuildIndex(index, 0);
  std::vector<int> keys;
  for (int slot : index) keys.push_back(ring.GetRowKey(slot));
  EXPECT_EQ(keys, (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(QuoteRowRingTest, ResizeKeepsTheNewestRowsInOrder) {
  CQuoteRowRing ring;
  ring.SetCapacity(3);
  for (int i = 0; i < 5; i++) ring.Append(Numbered(i));  // holds 2, 3, 4 (wrapped)
  // The wrapped slots hold 3, 4, 2. Resizing moves the rows into age order from slot 0, so the
  // next Append goes to slot 3 and overwrites nothing.
  ring.Resize(5);
  EXPECT_EQ(Keys(ring), (std::vector<int>{2, 3, 4, -1, -1}));
  EXPECT_FALSE(ring.IsWrapped());
  EXPECT_EQ(ring.Append(Numbered(5)), 3);

  ring.Append(Numbered(6));  // full: 2..6
  ring.Resize(2);            // drops 2, 3, 4
  EXPECT_EQ(Keys(ring), (std::vector<int>{5, 6}));
  // Two rows exactly fill the smaller ring, so it counts as wrapped and the write slot returns to
  // 0, where the next Append replaces 5, the oldest.
  EXPECT_TRUE(ring.IsWrapped());
  EXPECT_TRUE(ring.IsFull());
  EXPECT_EQ(ring.GetWriteSlot(), 0);
  EXPECT_EQ(ring.Append(Numbered(7)), 0);
  EXPECT_EQ(Keys(ring), (std::vector<int>{7, 6}));

  CQuoteRowRing partial;
  partial.SetCapacity(5);
  partial.Append(Numbered(0));
  partial.Append(Numbered(1));
  partial.Resize(3);  // nothing dropped
  EXPECT_EQ(Keys(partial), (std::vector<int>{0, 1, -1}));
  // Two rows in three slots leave one free, so shrinking alone does not mark the ring as wrapped.
  EXPECT_FALSE(partial.IsWrapped());
  EXPECT_EQ(partial.Append(Numbered(2)), 2);
}

// GetCellText gives a number as its result and a text through its argument, and some kinds supply
// just one: 6, 10 and 109 leave the text empty, while 1, 2 and 53 return kNone. Mode 1 shows the
// full code for kind 1 and drops the sign for 78 and 79, whose result stays -12. Kind 79 returns
// the change, not the percentage. An unknown kind such as 999 gives kNone and an empty text.
TEST_F(QuoteRowTest, CellTextsOfTheRingByKindAndMode) {
  CQuoteRowRing ring;
  ring.SetCapacity(4);
  const CString market = zephtest::LoadText(64900);
  CQuoteRow* row = Build(kFixed, Packet()
                                     .Set(qp::kRef, 1000)
                                     .Set(qp::kLast, 988)
                                     .Set(qp::kBid, kQuoteMarketPrice)
                                     .Set(qp::kAsk, kQuoteNoQuote)
                                     .Set(qp::kUpper, 1100)
                                     .Set(qp::kSeconds, 90061));
  ASSERT_TRUE(row);
  // Ownership has to leave the queue before the ring takes the row, since both free what they
  // hold.
  m_queue->DetachAll();
  ASSERT_EQ(ring.Append(row), 0);
  struct Case {
    int kind, mode;
    int value;
    CString text;
  } cases[] = {
      {1, 0, kNone, "2002"},         {1, 1, kNone, "2002.TW"},     {2, 0, kNone, "Steel"},
      {53, 0, kNone, "0"},           {6, 0, 1000, ""},             {10, 0, 1100, ""},
      {109, 0, 0, ""},               {47, 0, 90061, "25:01:01"},   {48, 0, 988, "9.88"},
      {78, 0, -12, "-0.12"},         {78, 1, -12, "0.12"},         {79, 1, -12, "1.20"},
      {79, 0, -12, "-1.20"},         {49, 0, kQuoteMarketPrice, market},
      {50, 0, kQuoteNoQuote, "--"},  {112, 0, 1, "TWSE"},          {999, 0, kNone, ""},
  };
  for (const Case& c : cases) {
    CString text = "stale";
    EXPECT_EQ(ring.GetCellText(0, c.kind, text, c.mode), c.value) << c.kind << "/" << c.mode;
    EXPECT_STREQ(text, c.text) << c.kind << "/" << c.mode;
  }
  CString text = "stale";
  // An empty slot behaves like an unknown kind: the old text is cleared, not left standing in the
  // cell.
  EXPECT_EQ(ring.GetCellText(1, 48, text, 0), kNone);  // empty slot
  EXPECT_STREQ(text, "");
  EXPECT_EQ(ring.GetRowType(0), 2);
  EXPECT_EQ(ring.GetRowKey(0), kFixed);
  EXPECT_EQ(ring.GetRowKey(1), -1);
}

}  // namespace
