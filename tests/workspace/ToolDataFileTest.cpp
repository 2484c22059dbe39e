// The drawn-figure text of a pane: records, sections, the older comma form,
// and texts from page files others wrote.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "PaneRecord.h"
#include "ToolDataFile.h"

namespace {

// A figure with two of its three anchors set and four different range values, so that a swapped or
// dropped item shows up when whole figures are compared.
CToolDrawAttr TrendLine() {
  CToolDrawAttr t;
  t.m_nKind = 1;
  t.m_strName = "0";
  t.m_nNumber = 8;
  t.m_anchors[0] = {20250102, 0, 1005.5, 12};
  t.m_anchors[1] = {20250310, 0, 998.25, 58};
  t.m_nValue = 2;
  t.m_range = {0, 1, 255, 65280};
  return t;
}

// A figure of kind 19 with a text block. Its name "0,1" holds a comma on purpose, as a comma also
// separates the fields of the older form.
CToolDrawAttr Comment(LPCSTR lpszText) {
  CToolDrawAttr t;
  t.m_nKind = 19;
  t.m_strName = "0,1";
  t.m_nNumber = 9;
  t.m_bShared = 1;
  t.m_anchors[0] = {20251201, 0, 88.1, 3};
  t.m_text.m_nStyleFlags = 5;
  t.m_text.m_nAlign = 1;
  t.m_text.m_crText = RGB(0, 0, 255);
  t.m_text.m_strText = lpszText;
  t.m_text.m_nSize = 16;
  return t;
}

// Starts from an empty list on each call, so the result holds just what this text gave for this
// key. A key that is not in the text gives an empty list.
CToolDrawAttrList Parse(const CString& text, LPCSTR key, BOOL* pOlder = nullptr) {
  CToolDrawAttrList list;
  CToolDataFile::Get().ParseTools(key, text, list, pOlder);
  return list;
}

int Count(const CString& text, char c) {
  int n = 0;
  for (int i = 0; i < text.GetLength(); i++) n += text[i] == c;
  return n;
}

}  // namespace

TEST(ToolDataFile, RecordsRoundTrip) {
  CToolDataFile& file = CToolDataFile::Get();
  // A trend line: seven fields, twelve anchor items, the value at six decimals.
  CToolDrawAttr line = TrendLine();
  line.m_anchors[2] = {20250401, 93000, 1.23456789, 0};
  const CString rec = CToolDataFile::FormatTool(line);
  // There is one separator fewer than there are items: 6 colons part 7 fields, 2 semicolons part 3
  // anchors, and each anchor of 4 items holds 3 hashes, which makes the 9 below.
  EXPECT_EQ(Count(rec, ':'), 6) << rec;
  EXPECT_EQ(Count(rec, ';'), 2) << rec;
  EXPECT_EQ(Count(rec, '#'), 9 + 3) << rec;  // anchors, then the range's four
  EXPECT_NE(rec.Find("1.234568"), -1) << rec;
  CToolDrawAttrList back = Parse("[2330.TW]" + file.FormatTools({line}), "2330.TW");
  ASSERT_EQ(back.size(), 1u);
  CToolDrawAttr expect = line;
  // The text holds 1.234568 for 1.23456789, so a figure read back cannot equal the one written;
  // the expected copy carries the rounded value.
  expect.m_anchors[2].m_dValue = 1.234568;
  EXPECT_EQ(back[0], expect);

  // A comment's text keeps the record's separators and line breaks.
  const CToolDrawAttr note = Comment("a:b|c?d[e]\r\nf;g#h 中文");
  // The comment goes first and the line after it: a separator written raw from the text would end
  // the record early or shift the one that follows, and the count or the second comparison would
  // fail.
  back = Parse("[2330.TW]" + file.FormatTools({note, line}), "2330.TW");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], note);
  EXPECT_EQ(back[1], expect);
  EXPECT_TRUE(Parse("[2330.TW]" + file.FormatTools({Comment("")}), "2330.TW")[0].m_text.m_strText.IsEmpty());
  // A comment whose style was never chosen keeps its -1s.
  CToolDrawAttr plain;
  plain.m_nKind = 19;
  EXPECT_EQ(Parse("[2330.TW]" + file.FormatTools({plain}), "2330.TW")[0], plain);
}

TEST(ToolDataFile, Sections) {
  CToolDataFile& file = CToolDataFile::Get();
  const CString body = file.FormatTools({TrendLine()});
  struct Case {
    const char* name;
    const char* text;
    const char* key;
    bool empty;  // an empty list's body
    std::string want;
  } cases[] = {
      {"into an empty text", "", "A", false, "[A]" + std::string(body)},
      {"unknown key appended", "[B]x", "A", false, "[B]x[A]" + std::string(body)},
      {"replaced in the middle", "[B]x[A]y|z[C]w", "A", false, "[B]x[A]" + std::string(body) + "[C]w"},
      {"the only section", "[A]y", "A", false, "[A]" + std::string(body)},
      {"empty list removes it", "[B]x[A]y[C]w", "A", true, "[B]x[C]w"},
      {"empty list, last section", "[B]x[A]y", "A", true, "[B]x"},
      {"empty list, unknown key", "[B]x", "A", true, "[B]x"},
      {"whole key only", "[11101.TW]x", "1101.TW", false, "[11101.TW]x[1101.TW]" + std::string(body)},
  };
  for (const Case& c : cases) {
    // The key is passed without brackets and looked up as [A]. Its section runs to the next
    // bracketed key, so in "[B]x[A]y|z[C]w" only "y|z" gives way to the body. An empty body takes
    // the key out as well.
    const CString out = file.ReplaceSection(c.key, c.text, c.empty ? "" : (LPCSTR)body);
    EXPECT_EQ(std::string(out), c.want) << c.name;
  }
  // An empty list formats to the empty body that removes a section, so a pane with no figures
  // leaves no bare key behind.
  EXPECT_TRUE(file.FormatTools({}).IsEmpty());

  // 1101.TW and 11101.TW found apart, whichever comes first.
  CToolDrawAttr a = TrendLine(), b = TrendLine();
  // One figure of kind 1 against two of kind 7 tells which of the two sections was read.
  b.m_nKind = 7;
  for (const CString& text : {"[1101.TW]" + file.FormatTools({a}) + "[11101.TW]" + file.FormatTools({b, b}),
                              "[11101.TW]" + file.FormatTools({b, b}) + "[1101.TW]" + file.FormatTools({a})}) {
    ASSERT_EQ(Parse(text, "1101.TW").size(), 1u) << text;
    EXPECT_EQ(Parse(text, "1101.TW")[0].m_nKind, 1);
    EXPECT_EQ(Parse(text, "11101.TW").size(), 2u);
    // 101.TW is the tail of both stored keys, so a search that left out the opening bracket would
    // find it here.
    EXPECT_TRUE(Parse(text, "101.TW").empty());
  }
}

TEST(ToolDataFile, TextsOthersWrote) {
  const CToolDrawAttr defaults;
  // Each body is read behind the key [K]. An empty record between two bars counts, so
  // "4:0:8||5:0:8" gives 3, while a trailing bar adds none. A short anchor still takes its place:
  // with "7#7" in the middle the bars are 1, 0, 3. Numbers out of range stop at INT_MAX or
  // INT_MIN, and -7.9 is cut to -7.
  struct Case {
    const char* name;
    const char* body;
    size_t count;
    int kind;       // of the first record
    int bar[3];     // its anchors' bar indexes
    int range2;     // its range's third int
  } cases[] = {
      {"three fields", "4:1,2:10", 1, 4, {0, 0, 0}, -1},
      {"two adjacent bars", "4:0:8||5:0:8", 3, 4, {0, 0, 0}, -1},
      {"a trailing bar", "4:0:8|", 1, 4, {0, 0, 0}, -1},
      {"anchors of three items", "4:0:8:0:20250102#0#12.5;0#0#0;20250102#0#0:-1:0#1#-1#-1", 1, 4, {-1, 0, 0}, -1},
      {"more than three anchors", "4:0:8:0:1#0#1#1;1#0#1#2;1#0#1#3;1#0#1#4", 1, 4, {1, 2, 3}, -1},
      {"an anchor of two items", "4:0:8:0:1#0#1#1;7#7;1#0#1#3", 1, 4, {1, 0, 3}, -1},
      {"a fractional index", "4:0:8:0:1#0#1#-7.9", 1, 4, {-7, 0, 0}, -1},
      {"beyond 32 bits", "99999999999:0:8:0:1#0#1#99999999999;1#0#1#-1e300:-99999999999:0#1#5#9", 1, INT_MAX,
       {INT_MAX, INT_MIN, 0}, 5},
      {"a short range", "4:0:8:0::-1:0#1#7", 1, 4, {0, 0, 0}, 7},
      {"a long range", "4:0:8:0::-1:0#1#7#8;9#9", 1, 4, {0, 0, 0}, 7},
      {"not numbers", "x:0:y:z:a#b#c#d", 1, 0, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    const CToolDrawAttrList list = Parse(CString("[K]") + c.body, "K");
    // Asserted, not just expected, because list[0] is read next.
    ASSERT_EQ(list.size(), c.count) << c.name;
    EXPECT_EQ(list[0].m_nKind, c.kind) << c.name;
    // The number of anchors does not depend on the text: a fourth one is dropped and absent ones
    // are filled in.
    ASSERT_EQ(list[0].m_anchors.size(), 3u) << c.name;
    for (int i = 0; i < 3; i++) EXPECT_EQ(list[0].m_anchors[size_t(i)].m_nBar, c.bar[i]) << c.name << " anchor " << i;
    EXPECT_EQ(list[0].m_range.m_crFill, c.range2) << c.name;
  }
  // What a record leaves out keeps its defaults.
  CToolDrawAttr three = Parse("[K]4:1,2:10", "K")[0];
  // The comma in the name does not turn this into an older record; the colons decide, and "1,2"
  // stays one field.
  EXPECT_EQ(three.m_strName, "1,2");
  EXPECT_EQ(three.m_nNumber, 10);
  // With the three given fields set back to their defaults, one comparison covers what the record
  // left out.
  three.m_nKind = defaults.m_nKind;
  three.m_strName = defaults.m_strName;
  three.m_nNumber = defaults.m_nNumber;
  EXPECT_EQ(three, defaults);
  EXPECT_EQ(Parse("[K]4:0:8||5", "K")[1], defaults);
  // A nonzero flag reads as 1; a comment's short style keeps its size.
  const CToolDrawAttr c = Parse("[K]19:0:8:7:1#0#1#1:-1:1?0", "K")[0];
  EXPECT_EQ(c.m_bShared, 1);
  EXPECT_EQ(c.m_text.m_nStyleFlags, 1);
  EXPECT_EQ(c.m_text.m_nSize, 12);
  EXPECT_EQ(c.m_text.m_crText, defaults.m_text.m_crText);
}

TEST(ToolDataFile, OlderRecordsAreWrittenBackInTheCurrentForm) {
  CPaneRecord record;
  // The section of TW:2330 holds two older records. In the first, 14 is read as the text size, 2
  // as the alignment and a%2cb as "a,b"; the escape keeps the comma from splitting the text. In
  // the second, the 5 becomes m_crLine.
  record.SetToolDataCommand("[X]9,n,0,0,-1,-1,12,0,0,255,[TW:2330]19,0,8,0,-1,-1,14,1,2,255,a%2cb|3,0,8,0,4,5,12,0,0,0,");
  record.LoadToolData("TW:2330");
  const CToolDrawAttrList& list = *record.GetToolDataList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_nKind, 19);
  EXPECT_EQ(list[0].m_text.m_strText, "a,b");
  EXPECT_EQ(list[0].m_text.m_nSize, 14);
  EXPECT_EQ(list[0].m_text.m_nAlign, 2);
  EXPECT_EQ(list[1].m_range.m_crLine, 5);
  // No save is called in between: loading the key and asking for the text is enough to get its
  // section in the current form.
  const CString text = record.GetToolDataCommand();
  EXPECT_EQ(text.Find("[X]9,n,0,0,-1,-1,12,0,0,255,"), 0) << "other keys are left as they were";
  const int at = text.Find("[TW:2330]");
  ASSERT_NE(at, -1);
  EXPECT_EQ(text.Mid(at).Find(','), -1) << text;  // area key "0": no commas left in the new form
  CPaneRecord again;
  again.SetToolDataCommand(text);
  again.LoadToolData("TW:2330");
  EXPECT_EQ(*again.GetToolDataList(), list);
  // Loading the converted text changes nothing more, so the conversion settles after one round.
  EXPECT_EQ(again.GetToolDataCommand(), text);
}
