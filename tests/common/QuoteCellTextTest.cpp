// Cell texts, values and colours of the quote grids: buffer or key, the
// per-field reading rules, invalid quotes and both symbol-list builds.
#include <QuoteDataBuf.h>
#include <StockList.h>

#include "QuoteCellFixture.h"
#include "QuoteCellText.h"
#include "QuoteColor.h"

namespace {

using quotecelltest::kNone;
using quotecelltest::QuoteCellFixture;

// Runs GetQuoteCellText against the fixture's key, whose reference price is 1000 and last price
// 1050. Colours are compared as scheme numbers: 21 for flat or missing, 28 for up, 29 for down.
class QuoteCellTextTest : public QuoteCellFixture {
 protected:
  void SetUp() override {
    QuoteCellFixture::SetUp();
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    // The stub builds the name from the identifier it is handed, so a test can see that the full
    // code, suffix included, reached the hook.
    GetQuoteCellHooks().fnFormatNameWithSymbol = [](CString& out, const CString& id, const CString&, BOOL) {
      out = "Name of " + id;
    };
  }
  struct Cell {
    CString text;
    COLORREF colour = 0;
    int value = 0;
  };
  // Seeds the text with "start" and the value with 12345, so a test can tell an output left alone
  // from one that was written. The row also picks the entry of m_symbols, and each call must
  // return 1.
  Cell Get(int nField, CStockKey* pKey, CQuoteDataBuf* pBuf = nullptr, int nRow = 0, int nUse = 0,
           CString strStart = "start") {
    Cell c;
    c.text = strStart;
    c.value = 12345;
    EXPECT_EQ(GetQuoteCellText(nullptr, &m_dc, 80, pKey, pBuf, &m_symbols, nullptr, nRow, nField, &c.text,
                               &c.colour, &c.value, &m_scheme, nUse, 0, 0, 0),
              1);
    return c;
  }
  CDC m_dc;
  // Row 1 has an empty code on purpose: it is the row without a list entry.
  std::vector<CString> m_symbols = {"2330.TW", ""};
};

TEST_F(QuoteCellTextTest, AnInvalidQuoteShowsDashesButIdentifierAndName) {
  CStockKey none;  // never set up: no valid quote
  for (int f : {48, 52, 80, 101, 155, 158}) {
    Cell c = Get(f, &none);
    EXPECT_EQ(c.text, "--") << f;
    EXPECT_EQ(c.value, kNone) << f;
    EXPECT_EQ(c.colour, C(21)) << f;
  }
  EXPECT_EQ(Get(48, nullptr).text, "--");
  EXPECT_EQ(Get(1, &none).text, "2330") << "the code without its market suffix";
  Cell name = Get(2, &none);
  EXPECT_EQ(name.text, "Name of 2330.TW");
  EXPECT_EQ(name.colour, m_scheme.GetSymbolTextColor("2330.TW")) << "a known symbol without group colours";
  // No list entry: the cache's text (or "--" without a key), in the unknown-symbol colour.
  Cell empty = Get(2, nullptr, nullptr, 1);
  EXPECT_EQ(empty.text, "--");
  EXPECT_EQ(empty.colour, C(25));
}

// The buffer's 950 lies below the key's reference of 1000, so the cell is coloured down, although
// the key's own last price of 1050 would be up. Value and reference thus come from different
// sources.
TEST_F(QuoteCellTextTest, TheBufferWinsOverTheKey) {
  CQuoteDataBuf buf;
  buf.SetFields({48, 101, 80});
  buf.SetRowCount(1);
  ASSERT_TRUE(buf.SetCell(0, 48, "9.50", 950));
  ASSERT_TRUE(buf.SetCell(0, 101, "3K", 3000));
  Cell c = Get(48, m_key.get(), &buf);
  EXPECT_EQ(c.text, "9.50");
  EXPECT_EQ(c.value, 950);
  EXPECT_EQ(c.colour, C(29)) << "below the reference price";
  c = Get(48, m_key.get());
  EXPECT_EQ(c.value, 1050);
  EXPECT_EQ(c.colour, C(28));
  EXPECT_EQ(Get(101, m_key.get(), &buf).text, "3K");
  // A field the buffer does not keep has no value there.
  EXPECT_EQ(Get(52, m_key.get(), &buf).value, kNone);
}

TEST_F(QuoteCellTextTest, VolumeFieldsReadTheirSideOfTheBookFromTheKey) {
  Set({{22, 1500}, {32, 2500}});
  // A colour of its own for 101 would show up in the comparison below if the setting were used.
  SetColumns({{101, 0x123456}});
  Cell bid = Get(101, m_key.get(), nullptr, 0, 1);
  Cell vol = Get(22, m_key.get(), nullptr, 0, 1);
  EXPECT_EQ(bid.value, 1500);
  EXPECT_FALSE(bid.text.IsEmpty());
  EXPECT_EQ(bid.text, vol.text);
  EXPECT_EQ(bid.colour, vol.colour) << "coloured as field 22, not by the setting of 101";
  EXPECT_EQ(Get(102, m_key.get()).value, 2500);
  Set({{22, kNone}});
  Cell missing = Get(101, m_key.get());
  EXPECT_EQ(missing.value, kNone);
  EXPECT_EQ(missing.colour, C(21));
}

TEST_F(QuoteCellTextTest, PerFieldRules) {
  // With field 47 at 0 the value is overwritten with kNone but the text keeps its seed, unlike the
  // "--" of an invalid quote.
  Set({{80, 4567}, {47, 0}});
  Cell c = Get(80, m_key.get());
  EXPECT_EQ(c.value, kNone) << "no trade time yet";
  EXPECT_EQ(c.text, "start");
  Set({{47, 1}});
  c = Get(80, m_key.get());
  EXPECT_EQ(c.value, 4567);
  EXPECT_EQ(c.colour, C(21));
  // Only type and sub-type change here; 4567 is still in the quote, so the missing value comes
  // from the type alone.
  m_key->Retype(15, 1);
  c = Get(80, m_key.get());
  EXPECT_EQ(c.value, kNone);
  EXPECT_EQ(c.text, "start");

  // Limit moves of a future other than sub-type 1 show "--" flat.
  Set({{14, 50}});
  m_key->Retype(15, 2);
  c = Get(14, m_key.get());
  EXPECT_EQ(c.text, "--");
  EXPECT_EQ(c.colour, C(21));
  // Back to type 2, which the remaining checks in this test rely on.
  m_key->Retype(2, 0);
  c = Get(14, m_key.get());
  EXPECT_NE(c.text, "--");
  // The value is +50, so a colour chosen by sign would have been up.
  EXPECT_EQ(c.colour, C(29)) << "field 14 is always down";

  // Alternative names show the symbol's own text in the symbol's colour; the
  // value is untouched.
  c = Get(155, m_key.get());
  CString own;
  m_key->GetFieldString(155, own);
  EXPECT_EQ(c.text, own);
  EXPECT_EQ(c.colour, m_scheme.GetSymbolTextColor("2330.TW"));
  EXPECT_EQ(c.value, 12345);

  // The scenario gives 2330 its issued shares, so there is a stock value.
  c = Get(158, m_key.get());
  EXPECT_NE(c.text, "--");

  // 121 is left alone.
  c = Get(121, m_key.get());
  EXPECT_EQ(c.text, "start");
  EXPECT_EQ(c.value, 12345);

  // The change is read from field 78 for 269 too, 863 from its own, and coloured by its sign.
  Set({{78, -20}, {863, 30}});
  for (int f : {78, 269, 863}) {
    c = Get(f, m_key.get());
    EXPECT_EQ(c.value, f == 863 ? 30 : -20) << f;
    EXPECT_EQ(c.colour, C(f == 863 ? 28 : 29)) << f;
  }
}

TEST_F(QuoteCellTextTest, TheOptionBoardReadsItsStockList) {
  // The list holds 2317 while the key is 2330, so the identifier must come from the list and the
  // price from the key.
  CStockList list;
  ASSERT_TRUE(list.Add("2317.TW"));
  // A code of 20 characters is refused, and Add reports it by returning false.
  EXPECT_FALSE(list.Add("12345678901234567890"));
  CString text;
  COLORREF colour = 0;
  int value = 0;
  GetQuoteCellText(nullptr, &m_dc, 80, m_key.get(), nullptr, &list, nullptr, 0, 1, &text, &colour, &value,
                   &m_scheme, 0, 0, 0, 0);
  EXPECT_EQ(text, "2317") << "field 1: the code without its market suffix";
  EXPECT_EQ(colour, C(21));
  GetQuoteCellText(nullptr, &m_dc, 80, m_key.get(), nullptr, &list, nullptr, 0, 48, &text, &colour, &value,
                   &m_scheme, 0, 0, 0, 0);
  EXPECT_EQ(value, 1050);
  EXPECT_EQ(colour, C(28));
}

TEST(QuoteDataBufTest, ChangeFlagsMarksAndRanges) {
  CQuoteDataBuf buf;
  buf.SetFields({48, 79, 160});
  buf.SetRowCount(2);
  CString t;
  // A row out of range gives kNoValue, whereas a valid row with a field that is not kept gives a
  // change flag of 0.
  EXPECT_EQ(buf.GetCellText(5, 48, t), CQuoteDataBuf::kNoValue);
  EXPECT_EQ(buf.GetCellChangeFlag(5, 48), CQuoteDataBuf::kNoValue);
  EXPECT_EQ(buf.GetCellChangeFlag(0, 52), 0);
  buf.SetCell(0, 48, "1", 1);
  // The first write into an empty cell counts as a change.
  EXPECT_EQ(buf.GetCellChangeFlag(0, 48), 1);
  buf.SetCell(0, 48, "1", 1);
  EXPECT_EQ(buf.GetCellChangeFlag(0, 48), 0) << "same value again";
  // The mark is set by hand and holds any number given, here 3, apart from the flag that SetCell
  // works out.
  buf.SetCellChangeMark(0, 48, 3);
  EXPECT_EQ(buf.GetCellChangeMark(0, 48), 3);
  buf.ClearChangeMarks();
  EXPECT_EQ(buf.GetCellChangeMark(0, 48), 0);

  EXPECT_EQ(buf.GetMaxValue79(), 0);
  buf.SetCell(0, 79, "", 250);
  buf.SetCell(1, 79, "", -400);
  // kNone is the smallest int, so taking it for a real value would drag the lower bound far below
  // 0.
  buf.SetCell(1, 160, "", kNone);
  buf.SetCell(0, 160, "", 90);
  EXPECT_EQ(buf.GetMaxValue79(), 250);
  EXPECT_EQ(buf.GetMinValue79(), -400);
  EXPECT_EQ(buf.GetMaxValue160(), 90);
  EXPECT_EQ(buf.GetLowerBound160(), 0);
}

}  // namespace
