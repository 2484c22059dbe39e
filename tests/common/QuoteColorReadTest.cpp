// How the colour rules read their inputs: a negative-marked field's text is
// read as atof reads it (a fast path and strtod for the rest must agree), and
// fields 79 and 270 follow field 79's own column setting.
#include <cstdlib>

#include "QuoteCellFixture.h"
#include "QuoteColor.h"

namespace {

using quotecelltest::QuoteCellFixture;

class QuoteColorReadTest : public QuoteCellFixture {};

TEST_F(QuoteColorReadTest, NegativeTextReadsAsAtof) {
  const struct {
    const char* text;
    bool negative;
  } cases[] = {
      {"-1.5", true},   {"-12.34%", true}, {"  -2", true},   {"\t-7", true},    {"-0.5", true},
      {"-.5", true},    {"-0x1p0", true},  {"-1e2", true},   {"-inf", true},    {"-01", true},
      {"-0", false},    {"-0.00", false},  {"-", false},     {"--", false},     {"+-1", false},
      {"- 1", false},   {"-1e-400", false}, {"-nan", false}, {"abc", false},    {"1.5", false},
      {"+3", false},    {"0", false},      {"-0e5", false},  {"-1,5", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(std::atof(c.text) < 0, c.negative);  // the table says what atof says
    EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 130, 1, c.text, FALSE), C(c.negative ? 67 : 21));
    EXPECT_EQ(GetFieldColor2(nullptr, this, &m_scheme, m_key.get(), 130, 1, c.text, FALSE),
              C(c.negative ? 67 : 21));
  }
}

TEST_F(QuoteColorReadTest, ChangeRatioFollowsFieldSeventyNine) {
  Set({{78, 5}});
  SetColumns({{79, kColumnColorAltSwapped}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 79, 1, "", FALSE), C(29));
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 270, 1, "", FALSE), C(29));
  // 270's own setting does not exchange them.
  SetColumns({{270, kColumnColorAltSwapped}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 270, 1, "", FALSE), C(28));
  EXPECT_EQ(GetFieldColor2(nullptr, this, &m_scheme, m_key.get(), 79, 1, "", FALSE), C(28));
  Set({{78, -5}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 79, 1, "", FALSE), C(29));
  Set({{78, 0}});
  EXPECT_EQ(GetFieldColor(nullptr, &m_scheme, m_key.get(), 79, 1, "", FALSE), C(21));
}

}  // namespace
