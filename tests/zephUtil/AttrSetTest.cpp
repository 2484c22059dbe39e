// Attribute sets on XML: typed values round-trip through a saved file, missing
// and malformed values throw, write mode starts reused children afresh, and the
// page checksum is the one the page store compares.
#include <gtest/gtest.h>

#include <AttrSetHelper.h>
#include <XmlAttrSet.h>
#include <XmlDoc.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "TempDir.h"

namespace {

// Anything with a text form, as a symbol-list id has.
struct FakeListID {
  // Round-trips through text by a fixed prefix: "TSE.TW" is written as "L:TSE.TW" and loses the
  // "L:" again on reading. A text without the prefix, such as "M:x", returns FALSE and leaves the
  // member as it was, which the helper has to report as a malformed value.
  CString text;
  CString ToString() const { return "L:" + text; }
  BOOL FromString(LPCSTR s) {
    if (std::strncmp(s, "L:", 2) != 0) return FALSE;
    text = s + 2;
    return TRUE;
  }
};

// Owns one reference to the set and releases it at the end of the scope, also when an ASSERT
// returns early. Declare it after its CXmlDoc, as the tests do, so that the set is released before
// the document is destroyed. A null set is accepted.
struct SetHolder {
  CXmlAttrSet* set;
  explicit SetHolder(CXmlAttrSet* s) : set(s) {}
  ~SetHolder() {
    if (set) set->Release();
  }
};

}  // namespace

TEST(AttrSet, EveryValueKindRoundTripsThroughAFile) {
  zephtest::TempDir dir;
  const std::string path = dir.file("set.xml");
  const int arr[4] = {INT_MIN, -1, 0, INT_MAX};
  CUIntArray uints;
  // The middle value is the largest 32-bit unsigned number; it would not survive being read as a
  // signed int.
  uints.Add(0), uints.Add(4294967295u), uints.Add(7);
  // Two of the Big5 characters end in byte 0x5C, the backslash. The line end and tab matter
  // because an XML parser turns raw ones inside an attribute into spaces, so they survive only if
  // written as character references.
  const CString text = "許功蓋 & 'q' \"dq\" <tag>\n\ttab";
  // These values need full precision and range: 0.1 has no exact binary form, DBL_MIN is the
  // smallest normal double, and the last has more digits than a double can hold.
  const double doubles[] = {0.1, -0.0, 1e300, DBL_MIN, 123456789.123456789};
  {
    CXmlDoc doc;
    SetHolder root(CXmlAttrSet::Create(doc, TRUE, "Page"));
    ASSERT_NE(root.set, nullptr);
    CAttrSetHelper h(root.set);
    h.SetAttr("Int", INT_MIN);
    h.SetAttr("Bool", true);
    h.SetAttr("Text", text);
    h.SetAttr("Empty", "");
    for (int i = 0; i < 5; ++i) {
      CString name;
      name.Format("D%d", i);
      h.SetAttr(name, doubles[i]);
    }
    h.SetAttr("Size", CSize(-3, 40000));
    h.SetAttr("Rect", CRect(-10, -20, 30, 40));
    h.SetAttr("Arr", arr, 4);
    // With a count of zero no element is to be read from arr; the matching read below must not
    // throw either.
    h.SetAttr("NoArr", arr, 0);
    h.SetAttr("UInts", uints);
    h.SetAttr("List", FakeListID{"TSE.TW"});
    auto child = h.GetChild("Pane", 3);
    ASSERT_TRUE(child);
    CAttrSetHelper(child.get()).SetAttr("Name", "third");
    // The file is saved inside the block, so the writing document is gone before the second half
    // starts and the values below can come only from the file.
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
  }
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadFile(path.c_str()));
  SetHolder root(CXmlAttrSet::Create(doc, FALSE));
  CAttrSetHelper h(root.set);
  int n = 0;
  h.GetAttr("Int", n);
  EXPECT_EQ(n, INT_MIN);
  bool b = false;
  h.GetAttr("Bool", b);
  EXPECT_TRUE(b);
  CString s;
  h.GetAttr("Text", s);
  EXPECT_STREQ(s, text) << "markup, quotes, line ends and Big5 survive";
  h.GetAttr("Empty", s);
  EXPECT_STREQ(s, "");
  for (int i = 0; i < 5; ++i) {
    // Starts at 1, which is not among the stored values, so a read that leaves d untouched is
    // noticed.
    double d = 1;
    CString name;
    name.Format("D%d", i);
    h.GetAttr(name, d);
    EXPECT_EQ(d, doubles[i]);
    // Needed besides the comparison above, because -0.0 == 0.0 holds and a lost sign would pass
    // there.
    EXPECT_EQ(std::signbit(d), std::signbit(doubles[i]));
  }
  CSize size;
  h.GetAttr("Size", size);
  EXPECT_EQ(size, CSize(-3, 40000));
  CRect rect;
  h.GetAttr("Rect", rect);
  EXPECT_EQ(rect, CRect(-10, -20, 30, 40));
  int back[4] = {};
  h.GetAttr("Arr", back, 4);
  EXPECT_EQ(std::vector<int>(back, back + 4), std::vector<int>(arr, arr + 4));
  h.GetAttr("NoArr", back, 0);
  CUIntArray ub;
  h.GetAttr("UInts", ub);
  ASSERT_EQ(ub.GetSize(), 3);
  EXPECT_EQ(ub[1], 4294967295u);
  FakeListID id;
  h.GetAttr("List", id);
  EXPECT_STREQ(id.text, "TSE.TW");
  auto child = h.GetChild("Pane", 3);
  ASSERT_TRUE(child);
  CAttrSetHelper(child.get()).GetAttr("Name", s);
  EXPECT_STREQ(s, "third");
  EXPECT_FALSE(h.GetChild("Pane", 2)) << "read mode does not create";
}

TEST(AttrSet, MissingAndMalformedValuesThrowOptionalOnesDefault) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA("<a I='x1' S='1' R='1,2,3' A='1,y' B='maybe' D='1.5e' L='M:x' "
                              "Three='1,2,3' Two='1,2' Neg='-1'/>"));
  SetHolder root(CXmlAttrSet::Create(doc, FALSE));
  CAttrSetHelper h(root.set);
  int n = 0;
  bool b = false;
  double d = 0;
  CSize sz;
  CRect rc;
  int arr[4] = {};
  CString s;
  CUIntArray u;
  FakeListID id;
  EXPECT_THROW(h.GetAttr("Missing", s), CAttrSetError);
  EXPECT_THROW(h.GetAttr("I", n), CAttrSetError);
  EXPECT_THROW(h.GetAttr("S", sz), CAttrSetError);
  EXPECT_THROW(h.GetAttr("R", rc), CAttrSetError);
  EXPECT_THROW(h.GetAttr("A", arr, 2), CAttrSetError);
  EXPECT_THROW(h.GetAttr("Three", arr, 4), CAttrSetError) << "the count must match";
  EXPECT_THROW(h.GetAttr("B", b), CAttrSetError);
  EXPECT_THROW(h.GetAttr("D", d), CAttrSetError);
  EXPECT_THROW(h.GetAttr("L", id), CAttrSetError);
  EXPECT_THROW(h.GetAttr("Neg", u), CAttrSetError);
  EXPECT_THROW(h.GetOptionalAttr("I", n, 5), CAttrSetError) << "present but malformed is an error";

  h.GetOptionalAttr("Missing", n, 5);
  EXPECT_EQ(n, 5);
  h.GetOptionalAttr("Missing", rc, CRect(1, 2, 3, 4));
  EXPECT_EQ(rc, CRect(1, 2, 3, 4));
  h.GetOptionalAttr("Missing", s, "def");
  EXPECT_STREQ(s, "def");
  const int defaults[4] = {9, 8, 7, 6};
  h.GetOptionalAttr("Missing", arr, 4, defaults);
  EXPECT_EQ(arr[3], 6);

  // The shorter form of a four-value list (three stored) keeps the fourth default.
  h.GetOptionalAttr("Three", arr, 4, 3, defaults);
  // Four values are wanted and three are accepted as the shorter form: 1, 2 and 3 come from the
  // attribute, and the fourth is defaults[3], which is 6.
  EXPECT_EQ(std::vector<int>(arr, arr + 4), (std::vector<int>{1, 2, 3, 6}));
  // Two values match neither the full count of 4 nor the short count of 3, so the list is
  // malformed and is not filled up from the defaults.
  EXPECT_THROW(h.GetOptionalAttr("Two", arr, 4, 3, defaults), CAttrSetError);

  EXPECT_THROW(h.SetAttr("I", 1), CAttrSetError) << "read mode refuses writes";
  // Without a set even an optional read throws, so a null set is not mistaken for a missing
  // attribute.
  EXPECT_THROW(CAttrSetHelper(nullptr).GetOptionalAttr("x", n, 1), CAttrSetError);
}

TEST(AttrSet, SaveAndLoadGuardsCatchEverything) {
  CXmlDoc doc;
  SetHolder root(CXmlAttrSet::Create(doc, TRUE, "Page"));
  // Save returns 1 when the callback ends normally and 0 when it throws; the exception does not
  // reach the caller.
  EXPECT_EQ(CAttrSetHelper::Save(root.set, [](CAttrSetHelper& h) { h.SetAttr("A", 1); }), 1);
  EXPECT_EQ(CAttrSetHelper::Save(root.set,
                                 [](CAttrSetHelper& h) {
                                   h.SetAttr("B", 2);
                                   // A space is not allowed in an XML name, so this call throws
                                   // and leaves the callback. B is already in the document and C
                                   // is never reached: there is no rollback.
                                   h.SetAttr("bad name", 3);
                                   h.SetAttr("C", 4);
                                 }),
            0);
  EXPECT_TRUE(doc.GetRoot().attribute("B")) << "what was written before the error stays";
  EXPECT_FALSE(doc.GetRoot().attribute("C"));
  // Throws a plain int to show that the guard stops more than CAttrSetError and its relatives.
  EXPECT_EQ(CAttrSetHelper::Save(root.set, [](CAttrSetHelper&) { throw 42; }), 0);

  int n = 0;
  // Loading from a set opened for writing works; only the reverse, saving into a read set, is
  // refused.
  EXPECT_EQ(CAttrSetHelper::Load(root.set, [&](CAttrSetHelper& h) { h.GetAttr("A", n); }), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(CAttrSetHelper::Load(root.set, [&](CAttrSetHelper& h) { h.GetAttr("Z", n); }), 0);

  SetHolder reader(CXmlAttrSet::Create(doc, FALSE));
  // The callback does nothing, so the 0 comes from the mode of the set and not from a failed
  // write.
  EXPECT_EQ(CAttrSetHelper::Save(reader.set, [](CAttrSetHelper&) {}), 0) << "a read set cannot be saved into";
  EXPECT_EQ(CAttrSetHelper::Load(nullptr, [](CAttrSetHelper&) {}), 0);
}

TEST(AttrSet, WriteModeStartsReusedChildrenAfreshUnlessKeepChild) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA("<Page><Param Lock='1' Size='1,1'><Old/></Param>"
                              "<Pane Index='0' Stale='1'/><Pane Index='1' Stale='1'/></Page>"));
  {
    SetHolder root(CXmlAttrSet::Create(doc, TRUE));
    CAttrSetHelper h(root.set);
    // The first GetChild on an existing element in write mode drops its attributes and child
    // elements, here Lock, Size and Old.
    auto param = h.GetChild("Param");
    CAttrSetHelper(param.get()).SetAttr("Size", CSize(2, 2));
    // The same child again in the same save keeps what this save wrote.
    auto again = h.GetChild("Param");
    CAttrSetHelper(again.get()).SetAttr("PaneNo", 1);
    // For an indexed child the Index attribute is kept when the rest is dropped, since it is the
    // key by which the element is found. Pane 0 is never asked for in this block and so keeps
    // Stale.
    auto pane = h.GetChild("Pane", 1);
    CAttrSetHelper(pane.get()).SetAttr("ModeNo", 1);
  }
  const pugi::xml_node param = doc.SelectSingleNode("/Page/Param");
  EXPECT_FALSE(param.attribute("Lock")) << "a value the new save omits does not linger";
  EXPECT_FALSE(param.child("Old"));
  EXPECT_STREQ(param.attribute("Size").value(), "2,2");
  EXPECT_STREQ(param.attribute("PaneNo").value(), "1");
  const pugi::xml_node pane1 = doc.SelectSingleNode("/Page/Pane[@Index='1']");
  EXPECT_STREQ(pane1.attribute("Index").value(), "1") << "the key stays";
  EXPECT_FALSE(pane1.attribute("Stale"));
  EXPECT_TRUE(doc.SelectSingleNode("/Page/Pane[@Index='0']").attribute("Stale")) << "children not touched stay";

  {
    SetHolder root(CXmlAttrSet::Create(doc, TRUE));
    // Has to be set before GetChild, because it is GetChild that would otherwise empty the
    // element.
    root.set->SetKeepChildMode(true);
    CAttrSetHelper h(root.set);
    auto pane = h.GetChild("Pane", 0);
    CAttrSetHelper(pane.get()).SetAttr("ModeNo", 2);
  }
  const pugi::xml_node pane0 = doc.SelectSingleNode("/Page/Pane[@Index='0']");
  EXPECT_TRUE(pane0.attribute("Stale")) << "keep-child mode updates in place";
  EXPECT_STREQ(pane0.attribute("ModeNo").value(), "2");
}

TEST(AttrSet, ChecksumOverTheRenderedElement) {
  // The sum XORs the bytes after the first start tag into a 32-bit word, four positions in turn,
  // lowest byte first. In the first case 0x62 ^ 0x61 = 0x03, 0x63 ^ 0x3e = 0x5d, and 0x3c and 0x2f
  // stand alone, which prints as 2f3c5d03.
  const struct {
    const char* xml;
    const char* sum;
  } cases[] = {
      {"<a>bc</a>", "2f3c5d03"},          // b^a, c^>, '<', '/' at bytes 0-3
      {"<a CheckSum='1234'>b", "0062"},    // the start tag, with the sum, is not covered
      {"<a>\xA5", "ffffffa5"},            // a Big5 byte is sign-extended
      {"<a>\x01", "0001"},                // at least four digits
      {"<a> \t\r\n'\"\x01", "0001"},      // blanks, line ends and quotes are skipped
      {"no tag", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(CXmlAttrSet::ComputeCheckSum(c.xml), c.sum) << c.xml;

  // The sum the writer stores is the one a reader of the saved file computes.
  zephtest::TempDir dir;
  CXmlDoc doc;
  SetHolder root(CXmlAttrSet::Create(doc, TRUE, "Page"));
  CAttrSetHelper h(root.set);
  h.SetAttr("Version", 109);
  // The child returned by GetChild is a temporary that lives to the end of the full statement, so
  // the raw pointer stays valid for the SetAttr call.
  CAttrSetHelper(h.GetChild("Pages", 0).get()).SetAttr("Name", "許功蓋");
  CString xml;
  // The text is taken after the other values are written and before the sum is stored. Adding
  // CheckSum to the root afterwards changes only its start tag, which the sum leaves out.
  ASSERT_TRUE(root.set->GetXml(xml));
  EXPECT_EQ(xml.Find("<Page"), 0) << "start tag first";
  ASSERT_TRUE(root.set->SetText("CheckSum", CXmlAttrSet::ComputeCheckSum(xml)));
  ASSERT_TRUE(doc.SaveFile(dir.file("p.xml").c_str()));

  CXmlDoc back;
  ASSERT_TRUE(back.LoadFile(dir.file("p.xml").c_str()));
  SetHolder reader(CXmlAttrSet::Create(back, FALSE));
  CString stored, again;
  ASSERT_TRUE(reader.set->GetText("CheckSum", stored));
  ASSERT_TRUE(reader.set->GetXml(again));
  EXPECT_STREQ(CXmlAttrSet::ComputeCheckSum(again), stored) << "indentation of the file does not matter";
}
