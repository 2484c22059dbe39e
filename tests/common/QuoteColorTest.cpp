// Quote-field colours by reference price and limits, the column settings
// -1/-2/-3 and fixed colours, the repair of a stale settings list, symbol
// name colours and the small symbol texts.
#include "QuoteCellFixture.h"
#include "QuoteColor.h"

namespace {

using quotecelltest::kNone;
using quotecelltest::QuoteCellFixture;
using quotecelltest::TypedAttr;

class QuoteColorTest : public QuoteCellFixture {};

TEST_F(QuoteColorTest, PricesAgainstReferenceAndLimits) {
  // Reference 1000, limit-up 1100, limit-down 900.
  const struct {
    int price, colour;
  } cases[] = {{1050, 28}, {950, 29}, {1000, 21}, {1100, 347}, {900, 348}, {kNone, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 48, c.price, "", FALSE), C(c.colour));
    EXPECT_EQ(GetFieldColor2(nullptr, this, &m_scheme, m_key.get(), 48, c.price, "", FALSE), C(c.colour));
  }
  // Column setting -3 exchanges up and down and the two limit colours.
  SetColumns({{48, kColumnColorAltSwapped}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 48, 1100, "", FALSE), C(348));
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 48, 900, "", FALSE), C(347));
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 48, 1050, "", FALSE), C(29));

  // No reference price: flat whatever the price; no main frame: flat.
  SetColumns({});
  Set({{6, kNone}});
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 1050, 48, FALSE, FALSE, FALSE), C(21));
  Set({{6, 1000}});
  m_nFrameMode = -1;
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 1050, 48, FALSE, FALSE, FALSE), C(21));
  // Nothing to colour by.
  EXPECT_EQ(GetFieldColor(nullptr, nullptr, m_key.get(), 48, 1050, "", FALSE), kQuoteColorNone);
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, nullptr, 48, 1050, "", FALSE), kQuoteColorNone);
  EXPECT_EQ(GetFieldColor2(nullptr, nullptr, &m_scheme, m_key.get(), 48, 1050, "", FALSE), kQuoteColorNone);
}

TEST_F(QuoteColorTest, CompactFrameWithTheLimitOption) {
  m_nFrameMode = 1;  // full-screen mode 2
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 1100, 48, TRUE, FALSE, FALSE), C(347));
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 900, 48, TRUE, FALSE, FALSE), C(348));
  // Any other price takes the last price's colour; a last price on the limit shows plain up.
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 990, 48, TRUE, FALSE, FALSE), C(28));
  Set({{48, 1100}});
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 990, 48, TRUE, FALSE, FALSE), C(28));
  // Without the limit option the price itself is coloured.
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 990, 48, FALSE, FALSE, FALSE), C(29));
  // The alternative rule: a limit price that is not the last price shows plain up/down.
  m_nFrameMode = 0;
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 1100, 49, FALSE, FALSE, TRUE), C(28));
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 1100, 49, FALSE, TRUE, TRUE), C(347));
  EXPECT_EQ(GetPriceColor(nullptr, &m_scheme, m_key.get(), 900, 49, FALSE, FALSE, TRUE), C(29));
}

TEST_F(QuoteColorTest, FieldGroups) {
  Set({{863, -3}, {865, 50}, {871, 49}, {473, 1}, {78, 5}});
  const struct {
    int field, value;
    const char* text;
    int colour;
  } cases[] = {
      {78, 12, "", 28},         {78, -3, "", 29},       {78, 0, "", 21},        {78, kNone, "", 21},
      {15, -5, "", 28},         {14, 5, "", 29},        // always up / down
      {17, 999999999, "", 21},  {17, 1050, "", 28},     // market order
      {130, 1, "-1.5", 67},     {130, 1, "--", 21},     {130, 1, "2", 21},     {130, kNone, "-1", 21},
      {51, 1, "", 28},          // stock: last 1050 above 82 (1000)
      {79, 1, "", 28},          {270, 1, "", 28},       // sign of field 78
      {103, 1200, "", 28},      {104, 800, "", 29},     {103, 1000, "", 21},   {103, kNone, "", 21},
      {117, 5, "", 28},         {118, 5, "", 29},       {119, 5, "", 21},      {122, 0, "", 21},
      {229, 1, "", 28},         {849, 1, "", 29},       {469, 1, "", 29},      {864, 1, "", 29},
      {52, 123, "", 21},        {999, 1, "", 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.value << " " << c.text);
    EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), c.field, c.value, c.text, FALSE), C(c.colour));
  }
  // Field 51 of other types: the side code of field 53.
  m_key->Retype(1, 0);
  Set({{53, 2}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 51, 1, "", FALSE), C(28));
  Set({{53, 1}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 51, 1, "", FALSE), C(29));
  // Symbol type 10 shows 117 flat.
  m_key->Retype(10, 0);
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 117, 5, "", FALSE), C(21));
}

TEST_F(QuoteColorTest, ColumnSettingsDecideByMode) {
  SetColumns({{52, 255}, {48, kColumnColorAltSwapped}, {49, kColumnColorAlt}, {51, kColumnColorAlt},
              {47, kColumnColorAlt}});
  int use = 1, off = 0;
  // A fixed colour wins when the settings are used, the rule otherwise.
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 52, 7, &use, ""), 255u);
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 52, 7, &off, ""), C(21));
  EXPECT_EQ(GetFieldColorByMode2(nullptr, this, &m_scheme, m_key.get(), 52, 7, &use, ""), 255u);
  // -3 on a price: the rule with the colours exchanged.
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 48, 1100, &use, ""), C(348));
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 48, 1100, &off, ""), C(348));
  // -2 on a volume field: the colour of the last price (1050, up).
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 51, 7, &use, ""), C(28));
  // -2 on an uncoloured field: flat.
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 47, 7, &use, ""), C(21));
  // No column set manager: every field by rule.
  GetQuoteCellHooks().fnTitleMgr = []() -> const CZephTitleMgr* { return nullptr; };
  EXPECT_EQ(GetFieldColorByMode(nullptr, &m_scheme, m_key.get(), 52, 7, &use, ""), C(21));
}

TEST_F(QuoteColorTest, AlternativeRuleOfBothBuilds) {
  // Signed values by their sign, never exchanged.
  SetColumns({{114, kColumnColorAltSwapped}});
  EXPECT_EQ(GetFieldColorAlt(nullptr, &m_scheme, m_key.get(), 114, 5, "", FALSE), C(28));
  EXPECT_EQ(GetFieldColorAlt(nullptr, &m_scheme, m_key.get(), 114, -5, "", FALSE), C(29));
  EXPECT_EQ(GetFieldColorAlt(nullptr, &m_scheme, m_key.get(), 114, 0, "", FALSE), C(21));
  // 226 is price-like only in the second build: by its own value (950, down)
  // there, by the last price (1050, up) in the first.
  EXPECT_EQ(GetFieldColorAlt(nullptr, &m_scheme, m_key.get(), 226, 950, "", FALSE), C(28));
  EXPECT_EQ(GetFieldColorAlt2(nullptr, &m_scheme, m_key.get(), 226, 950, "", FALSE), C(29));
  // Other fields take the last price's colour.
  EXPECT_EQ(GetFieldColorAlt(nullptr, &m_scheme, m_key.get(), 52, 7, "", FALSE), C(28));
}

TEST_F(QuoteColorTest, AStaleSettingsListIsRepairedOnlyByTheFirstBuild) {
  int resets = 0;
  GetQuoteCellHooks().fnResetFieldColorText = [&resets] { ++resets; };
  CColorScheme::SetColorTextSource([](CString& symbol, CString& field) {
    symbol.Empty();
    field.Empty();  // what the system parameters hold after the reset
  });
  CUIntArray ten;
  ten.SetSize(10);
  m_scheme.SetFieldColorList(ten);
  EXPECT_EQ(GetTitleColumnColor2(1, &m_scheme), 0) << "read as it stands";
  EXPECT_EQ(m_scheme.GetFieldColorList().GetSize(), 10);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(GetTitleColumnColor(1, &m_scheme), -1);
  EXPECT_EQ(m_scheme.GetFieldColorList().GetSize(), 0);
  EXPECT_EQ(resets, 1);

  SetColumns({{1, 77}, {48, 99}});
  EXPECT_EQ(GetTitleColumnColor(48, &m_scheme), 99);
  EXPECT_EQ(GetTitleColumnColor(1, &m_scheme), 77);
  EXPECT_EQ(GetTitleColumnColor(0, &m_scheme), -1);
  EXPECT_EQ(GetTitleColumnColor(22, &m_scheme), -1) << "not a field of the column sets";
  EXPECT_EQ(GetTitleColumnColor2(22, &m_scheme), -1);
  EXPECT_EQ(GetTitleColumnColor(48, nullptr), 0);
  // Styles 3-5 have no column: the last field reads past the list.
  const int last = m_titles.GetFieldID(m_titles.GetFieldCount() - 1);
  m_scheme.SetStyle(4);
  EXPECT_EQ(GetTitleColumnColor(last, &m_scheme), -1);
  EXPECT_EQ(GetTitleColumnColor2(last, &m_scheme), -1);
  EXPECT_EQ(resets, 1);
}

TEST_F(QuoteColorTest, SymbolNameColours) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1">
    <Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols>
    <Symbol id="1000.TW" code="1000" name="S1" exch="TW" type="Stock" tick="PTS" ref="10" T172="7"/>
    <Symbol id="1001.TW" code="1001" name="S2" exch="TW" type="Stock" tick="PTS" ref="10"/>
    <Symbol id="1002.TW" code="1002" name="S3" exch="TW" type="Stock" tick="PTS" ref="10" T172="8"/>
  </Symbols>
</Scenario>)",
      "groups.xml", problems);
  ASSERT_TRUE(universe);
  ZephSymbolSetUniverse(universe);
  CStringArray ids;
  ids.Add("5");
  ids.Add("7");  // group value 7 is position 1
  m_scheme.BuildIdIndexMap(ids);

  // No group list yet: the scheme's name colour.
  EXPECT_EQ(GetSymbolColor("1000.TW", &m_scheme), m_scheme.GetSymbolTextColor("1000.TW"));
  CUIntArray groups;
  for (UINT c : {11u, 12u, 13u, 21u, 22u, 23u}) groups.Add(c);
  m_scheme.SetSymbolColorList(groups);
  EXPECT_EQ(GetSymbolColor("1000.TW", &m_scheme), 21u);
  m_scheme.SetStyle(2);
  EXPECT_EQ(GetSymbolNameColor("1000.TW", &m_scheme), 23u);
  // No group value, a value the scheme does not list, an unknown symbol, no scheme.
  EXPECT_EQ(GetSymbolColor("1001.TW", &m_scheme), m_scheme.GetSymbolTextColor("1001.TW"));
  EXPECT_EQ(GetSymbolColor("1002.TW", &m_scheme), m_scheme.GetSymbolTextColor("1002.TW"));
  EXPECT_EQ(GetSymbolColor("9999.TW", &m_scheme), C(25));
  EXPECT_EQ(GetSymbolColor("", &m_scheme), C(25));
  EXPECT_EQ(GetSymbolColor("1000.TW", nullptr), 0u);
}

CString Res(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

TEST_F(QuoteColorTest, SymbolTypeTexts) {
  GetQuoteCellHooks().fnEmergingUnitText = [](CStockAttr*) { return CString("EMG"); };
  ASSERT_FALSE(Res(41062).IsEmpty());
  {
    // A listed stock's volume is counted in lots.
    TypedAttr stock(1, 0);
    CString unit;
    GetSymbolTypeText(&stock, &unit);
    EXPECT_STREQ(unit, "張");
  }
  const struct {
    int type, sub;
    UINT first;  // 0: empty
  } firsts[] = {{1, 0, 41059}, {6, 0, 41061}, {9, 0, 41061}, {13, 0, 41061}, {11, 0, 41167}, {2, 0, 41062},
                {4, 0, 41062}, {15, 1, 41062}, {15, 201, 41062}, {15, 3, 0}, {16, 1, 41170}, {16, 2, 0},
                {10, 0, 0},    {0, 0, 0}};
  for (const auto& c : firsts) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub);
    TypedAttr attr(c.type, c.sub);
    CString out = "x";
    GetSymbolTypeText(&attr, &out);
    EXPECT_EQ(out, c.first ? Res(c.first) : CString());
  }
  const struct {
    int type, sub;
    double volume;
    UINT second;
  } seconds[] = {{2, 0, 10000, 41062}, {2, 0, 9999, 41167},  {11, 0, 20000, 41062}, {15, 1, 10000, 41167},
                 {15, 2, 10001, 41062}, {15, 101, 50000, 0}, {10, 0, 1, 41061},     {16, 1, 1, 41170}};
  for (const auto& c : seconds) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub << " " << c.volume);
    TypedAttr attr(c.type, c.sub);
    CString out = "x";
    GetSymbolTypeText2(&attr, c.volume, &out);
    EXPECT_EQ(out, c.second ? Res(c.second) : CString());
  }
  CString out = "x";
  TypedAttr emerging(12, 0);
  GetSymbolTypeText(&emerging, &out);
  EXPECT_EQ(out, "EMG");
  GetSymbolTypeText2(nullptr, 1, &out);
  EXPECT_EQ(out, "");
}

TEST_F(QuoteColorTest, PriceDivisorAndDisplayIds) {
  EXPECT_EQ(GetPriceDivisor(m_key.get()), 10000);
  Set({{128, 50}});
  m_key->Retype(15, 1);
  EXPECT_EQ(GetPriceDivisor(m_key.get()), 50);

  const struct {
    const char* in;
    bool strip, tables;
    const char* out;
  } ids[] = {{"2330.TW  ", false, true, "2330.TW"}, {"2330.TW", true, true, "2330"}, {"2330", true, true, "2330"},
             {"A.B.TW", true, false, "A.B"},        {".TW", true, false, ""},       {"ABC", true, false, "ABC"}};
  for (const auto& c : ids) {
    SCOPED_TRACE(c.in);
    if (!c.tables) GetQuoteCellHooks().fnSymbolTableMgr = []() -> const CSymbolTableMgr* { return nullptr; };
    CString t = c.in;
    FormatSymbolDisplayId(&t, c.strip);
    EXPECT_EQ(t, c.out);
  }
  const std::vector<CString> list = {"2330.TW", "2317.TW "};
  CString out = "keep";
  GetListTextAt(&out, list, 2, false);
  GetListTextAt(&out, list, -1, false);
  EXPECT_EQ(out, "keep");
  GetListTextAt(&out, list, 1, false);
  EXPECT_EQ(out, "2317.TW");
  GetListTextAt(&out, list, 0, true);
  EXPECT_EQ(out, "2330");
}

TEST_F(QuoteColorTest, LeftAlignedFields) {
  for (int f : {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164, 207, 208, 393}) EXPECT_TRUE(IsSpecialFieldKind(f)) << f;
  for (int f : {0, 3, 48, 80, 136, 158, 209, 1023, 5000, -1}) EXPECT_FALSE(IsSpecialFieldKind(f)) << f;
}

}  // namespace
