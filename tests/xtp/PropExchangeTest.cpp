// The XML property exchange: texts under a root name, attributes and
// elements, the encodings the texts cross in, files appended to section by
// section, compact mode and date-times.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include <afxwin.h>

#include "TempDir.h"
#include "XTPPropExchange.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

#include <fstream>

namespace {

// In C++20 a u8 literal is made of char8_t and does not convert to const char*. Reading its bytes
// through a char pointer is allowed, and they stay UTF-8 whatever the code page of plain literals.
const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(PropExchangeTest, ReadsAttributesElementsAndSectionsOfALocalText) {
  // A literal here is Big5 bytes: the local code page.
  CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
  ASSERT_TRUE(px.LoadFromString("<Msg Type=\"3\" Lang=\" TW \"><AppID>PELO</AppID><ID Type=\"2\">u1</ID>"
                                "<Text>許功蓋 &amp; more</Text><SeqNo> 42 </SeqNo></Msg>"));
  CString type, lang, app, id, idType, text, missing;
  // The node itself stands for the root element, so this reads the root's attribute, while
  // PX_String below reads child elements by name.
  EXPECT_TRUE(px.ExchangeAttribute("Type", type));
  EXPECT_TRUE(px.ExchangeAttribute("Lang", lang));
  EXPECT_TRUE(PX_String(&px, "AppID", app));
  EXPECT_TRUE(PX_String(&px, "ID", id));
  EXPECT_TRUE(PX_String(&px, "Text", text));
  // A missing value returns FALSE but still sets the variable, here to the given default.
  EXPECT_FALSE(PX_String(&px, "Url", missing, "none"));
  EXPECT_EQ(type, CString("3"));
  EXPECT_EQ(lang, CString(" TW "));
  EXPECT_EQ(app, CString("PELO"));
  EXPECT_EQ(id, CString("u1"));
  // Each of these three characters has the backslash, 0x5C, as its second Big5 byte. Code that
  // looks at single bytes would spoil them.
  EXPECT_EQ(text, CString("許功蓋 & more"));
  EXPECT_EQ(missing, CString("none"));
  // GetSection hands back a node the caller must delete. For a missing section it is still an
  // object, not null, but one that is not loaded and gives defaults.
  std::unique_ptr<CXTPPropExchangeXMLNode> idNode(px.GetSection("ID"));
  EXPECT_TRUE(idNode->ExchangeAttribute("Type", idType));
  EXPECT_EQ(idType, CString("2"));
  std::unique_ptr<CXTPPropExchangeXMLNode> none(px.GetSection("Nothing"));
  EXPECT_FALSE(none->IsLoaded());
  EXPECT_FALSE(none->ExchangeAttribute("Type", idType, "0"));
  EXPECT_EQ(idType, CString("0"));

  // Numbers: trimmed; a text that is no number gives the default.
  int seq = 0, bad = 0;
  EXPECT_TRUE(PX_Int(&px, "SeqNo", seq));
  EXPECT_EQ(seq, 42);
  // AppID exists but holds PELO, so the FALSE here means unreadable as a number, not absent.
  EXPECT_FALSE(PX_Int(&px, "AppID", bad, -7));
  EXPECT_EQ(bad, -7);
}

TEST(PropExchangeTest, ALoadFailsOnAnotherRootBadXmlOrBytesTheCodePageLacks) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"<RTMsg2 Type=\"3\"/>", "another root"},
      {"<Msg Type=\"3\">", "not well formed"},
      {"", "empty"},
      // UTF-8 Chinese is no valid Big5.
      {U8(u8"<Msg><Text>\u6d4b\u8bd5\u4e2d\u6587</Text></Msg>"), "UTF-8 bytes in the local form"},
      // A lead byte takes the next byte as its trail, even markup: "\xB3<" is no character.
      {"<Msg><Text>\xB3</Text></Msg>", "a lead byte before markup"},
  };
  for (const auto& c : cases) {
    // A fresh node for each case, so that no earlier load can colour the result. A failed load
    // must also leave the node reporting itself as not loaded.
    CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
    EXPECT_FALSE(px.LoadFromString(c.text)) << c.why;
    EXPECT_FALSE(px.IsLoaded()) << c.why;
  }
  // A declaration names the bytes' code page.
  const std::string gb = zwin::FromUtf8(U8(u8"<Msg><Text>\u7b80\u4f53</Text></Msg>"), 936);
  CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
  ASSERT_TRUE(px.LoadFromString(("<?xml version=\"1.0\" encoding=\"gb2312\"?>" + gb).c_str()));
  // Two separate settings: the declaration says how the bytes are decoded on loading, SetEncoding
  // in which code page values are handed out. With both at gb2312 the same bytes come out that
  // went in.
  ASSERT_TRUE(px.SetEncoding("gb2312"));
  CString text;
  PX_String(&px, "Text", text);
  EXPECT_EQ(std::string(text), zwin::FromUtf8(U8(u8"\u7b80\u4f53"), 936));
}

// The simplified edition's layouts (GBK, undeclared) load and read back as they are.
TEST(PropExchangeTest, AnUndeclaredTextIsInTheProgramsCodePage) {
  const std::string gbk = zwin::FromUtf8(U8(u8"\u59d4\u6258\u67e5\u8be2 台積電"), 936);
  // This setting is global to the process, so the node is made, loaded and read under 936 and the
  // page is put back to 950 before the first ASSERT. An ASSERT leaves the function at once, and a
  // failure before that point would leave the wrong page to later tests.
  zwin::SetAnsiCodePage(936);
  CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
  const BOOL loaded = px.LoadFromString(("<Msg><Text>" + gbk + "</Text></Msg>").c_str());
  CString text;
  if (loaded) PX_String(&px, "Text", text);
  zwin::SetAnsiCodePage(950);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(std::string(text), gbk);
}

TEST(PropExchangeTest, AUnicodeTextIsReadInTheEncodingSet) {
  CXTPPropExchangeXMLNode px(TRUE, NULL, "RTMsg2");
  ASSERT_TRUE(px.LoadFromString(L"<RTMsg2 Lang=\"CN\"><Text>\u7b80\u4f53\u4e2d\u6587</Text><Title>繁體</Title></RTMsg2>"));
  CString text, title;
  // Big5 until told otherwise.
  PX_String(&px, "Title", title);
  EXPECT_EQ(std::string(title), zwin::FromUtf8(U8(u8"繁體"), 950));
  // The encoding counts when a value is read, not when the text is loaded, so one document can
  // give Big5 first and GBK now. Text is read only after the change because Big5 lacks some of its
  // characters.
  ASSERT_TRUE(px.SetEncoding("gb2312"));
  // An unknown name is refused and the earlier encoding stays in force, as the next line shows.
  EXPECT_FALSE(px.SetEncoding("ebcdic"));
  EXPECT_EQ(px.GetEncoding(), CString("gb2312"));
  PX_String(&px, "Text", text);
  EXPECT_EQ(std::string(text), zwin::FromUtf8(U8(u8"\u7b80\u4f53\u4e2d\u6587"), 936));
}

TEST(PropExchangeTest, StoringWritesWhatLoadingReadsBack) {
  CXTPPropExchangeXMLNode out(FALSE, NULL, "MsgRec");
  ASSERT_TRUE(out.SetEncoding("big5"));
  {
    // The section writes into the document of out, so it is created on demand here and can be
    // released before GetXML is called.
    std::unique_ptr<CXTPPropExchangeXMLNode> msg(out.GetSection("Msg"));
    CString idType = "2", title = "標題 <1>";
    int seq = 7;
    // The same exchange calls store or load depending on the node: FALSE as the constructor's
    // first argument makes them write the variable, TRUE makes them fill it.
    EXPECT_TRUE(msg->ExchangeAttribute("IDType", idType));
    EXPECT_TRUE(PX_String(msg.get(), "Title", title));
    EXPECT_TRUE(PX_Int(msg.get(), "SeqNo", seq));
  }
  const CString xml = out.GetXML();
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the declaration.
  EXPECT_EQ(std::string(xml).rfind("<?xml version=\"1.0\" encoding=\"big5\"?>", 0), 0u) << xml;

  CXTPPropExchangeXMLNode in(TRUE, NULL, "MsgRec");
  ASSERT_TRUE(in.LoadFromString(xml));
  std::unique_ptr<CXTPPropExchangeXMLNode> msg(in.GetSection("Msg"));
  CString idType, title;
  int seq = 0;
  msg->ExchangeAttribute("IDType", idType);
  PX_String(msg.get(), "Title", title);
  PX_Int(msg.get(), "SeqNo", seq);
  EXPECT_EQ(idType, CString("2"));
  EXPECT_EQ(title, CString("標題 <1>"));
  EXPECT_EQ(seq, 7);
}

TEST(PropExchangeTest, AFileGrowsBySectionsInCompactModeAndReadsBackInOrder) {
  zephtest::TempDir dir;
  // The same file under two names: the toolkit takes the Windows path, the standard streams take
  // the one from dir.file.
  const std::string path = zwin::ToWinPath(dir.file("log.xml"));
  CXTPPropExchangeXMLNode missing(TRUE, NULL, "CommLog");
  EXPECT_FALSE(missing.LoadFromFile(path.c_str())) << "no file";
  // Round 0 starts a new file with two sections. Round 1 loads it into a storing node, adds two
  // more and saves all four.
  for (int round = 0; round < 2; round++) {
    CXTPPropExchangeXMLNode root(FALSE, NULL, "CommLog");
    if (round) { ASSERT_TRUE(root.LoadFromFile(path.c_str())); }
    for (int i = 0; i < 2; i++) {
      CXTPPropExchangeXMLNode log(FALSE, NULL, "Log");
      // Compact mode keeps values as attributes of the section and not as child elements, which
      // the search in the raw text below relies on.
      log.SetCompactMode(TRUE);
      // Larger than 2147483647, the greatest signed 32-bit value, so a detour through int would
      // turn it negative.
      DWORD kind = 4000000000u;
      CString desc;
      desc.Format("第%d行 <%d>", round, i);
      COleDateTime when(2026, 12, 19, 23, 59, round * 10 + i);
      EXPECT_TRUE(PX_DWord(&log, "CommLogType", kind));
      EXPECT_TRUE(PX_DateTime(&log, "Time", when));
      EXPECT_TRUE(PX_String(&log, "Desc", desc));
      // The section's own node is gone before the root is saved, so its content has to be in the
      // root's document when this returns.
      ASSERT_TRUE(root.PutSection(&log));
    }
    ASSERT_TRUE(root.SaveToFile(path.c_str()));
  }
  std::ifstream raw(dir.file("log.xml"));
  const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  // This is the last record: round 1 and i 1 give second 1 * 10 + 1 = 11.
  EXPECT_NE(text.find("<Log CommLogType=\"4000000000\" Time=\"2026-12-19 23:59:11\""), std::string::npos) << text;

  CXTPPropExchangeXMLNode in(TRUE, NULL, "CommLog");
  ASSERT_TRUE(in.LoadFromFile(path.c_str()));
  std::unique_ptr<CXTPPropExchangeEnumerator> logs(in.GetEnumerator("Log"));
  std::vector<std::string> descs;
  // GetNext returns a node to be deleted and moves pos on; a null position ends the loop.
  for (POSITION pos = logs->GetPosition(); pos;) {
    std::unique_ptr<CXTPPropExchangeXMLNode> log(logs->GetNext(pos));
    // The mode belongs to the node and is not recorded in the file, so the reader must set it
    // again to find the attributes.
    log->SetCompactMode(TRUE);
    CString desc;
    COleDateTime when;
    DWORD kind = 0;
    PX_DWord(log.get(), "CommLogType", kind);
    PX_DateTime(log.get(), "Time", when);
    PX_String(log.get(), "Desc", desc);
    EXPECT_EQ(kind, 4000000000u);
    // Works out the expected second from the number of records already read, so it must come
    // before the push_back. With three read, 3 / 2 * 10 + 3 % 2 = 11.
    EXPECT_EQ(when.GetSecond(), int(descs.size() / 2) * 10 + int(descs.size() % 2));
    descs.push_back(std::string(desc));
  }
  EXPECT_EQ(descs, (std::vector<std::string>{"第0行 <0>", "第0行 <1>", "第1行 <0>", "第1行 <1>"}));
  std::unique_ptr<CXTPPropExchangeEnumerator> none(in.GetEnumerator("Other"));
  EXPECT_EQ(none->GetPosition(), nullptr);

  // The stream is a temporary and closes at the end of the statement, so the cut-off text is on
  // disk before the load.
  std::ofstream(dir.file("log.xml"), std::ios::trunc) << "<CommLog><Log";
  CXTPPropExchangeXMLNode damaged(TRUE, NULL, "CommLog");
  EXPECT_FALSE(damaged.LoadFromFile(path.c_str()));
  CXTPPropExchangeXMLNode other(TRUE, NULL, "MsgRec");
  std::ofstream(dir.file("log.xml"), std::ios::trunc) << "<CommLog/>";
  EXPECT_FALSE(other.LoadFromFile(path.c_str())) << "another root";
}

TEST(PropExchangeTest, DateTimesInvalidAndNullReadBackAsSuch) {
  struct Case {
    const char* stored;
    COleDateTime::DateTimeStatus status;
    BOOL read;
  } cases[] = {
      {"2024-02-29 00:00:00", COleDateTime::valid, TRUE},
      {"", COleDateTime::null, FALSE},
      {"2023-02-29 00:00:00", COleDateTime::invalid, FALSE},
      {"2024-01-01 10:00", COleDateTime::invalid, FALSE},
      {"2024-01-01 10:00:00 extra", COleDateTime::invalid, FALSE},
      {"2024-01-01\t 10:00:00", COleDateTime::valid, TRUE},  // any blanks between date and time
      {"2024 -01-01 10:00:00", COleDateTime::invalid, FALSE},  // none before a dash
      {"2024-01-01 10:00:99999999999", COleDateTime::invalid, FALSE},
  };
  for (const Case& c : cases) {
    CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
    CString xml;
    xml.Format("<Msg><Time>%s</Time></Msg>", c.stored);
    ASSERT_TRUE(px.LoadFromString(xml));
    // Starts as a valid date, so that a null or invalid status below can only have been set by the
    // exchange.
    COleDateTime when(2000, 1, 1, 0, 0, 0);
    // FALSE covers both an empty and a malformed text; only the status tells them apart.
    // 2023-02-29 has the right form but is no leap day, so it is invalid as well.
    EXPECT_EQ(PX_DateTime(&px, "Time", when), c.read) << c.stored;
    EXPECT_EQ(when.GetStatus(), c.status) << c.stored;
  }
  CXTPPropExchangeXMLNode out(FALSE, NULL, "Msg");
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  PX_DateTime(&out, "Time", invalid);
  // An invalid date still writes its element, but with no status text inside that a reader might
  // take for a value.
  EXPECT_NE(std::string(out.GetXML()).find("<Time"), std::string::npos);
  EXPECT_EQ(std::string(out.GetXML()).find("Invalid"), std::string::npos) << "no text that reads as a date";
}

TEST(PropExchangeTest, SectionsEmptiedPreparedAndRunTimeClassesByName) {
  CXTPPropExchangeXMLNode px(TRUE, NULL, "Root");
  ASSERT_TRUE(px.LoadFromString("<Root><Orders n=\"2\"><Order a=\"1\"/><Order a=\"2\"/>text</Orders>"
                                "<View Class=\"CCmdTarget\" Bad=\"NoSuchClass\"/></Root>"));
  std::unique_ptr<CXTPPropExchangeXMLNode> orders(px.GetSection("Orders"));
  EXPECT_TRUE(orders->EmptySection());
  // Attributes, child elements and loose text are all removed, while the element itself stays in
  // its parent.
  EXPECT_EQ(orders->GetSectionXML(), "<Orders/>");
  std::unique_ptr<CXTPPropExchangeXMLNode> none(px.GetSection("Missing"));
  EXPECT_FALSE(none->EmptySection());

  std::unique_ptr<CXTPPropExchangeXMLNode> view(px.GetSection("View"));
  view->SetCompactMode(TRUE);
  CRuntimeClass* cls = nullptr;
  EXPECT_TRUE(PX_RuntimeClass(view.get(), "Class", cls));
  EXPECT_EQ(cls, RUNTIME_CLASS(CCmdTarget));
  // Bad names a class that does not exist and Missing is no attribute at all. Both end in the
  // default, and cls begins as another class to show that it is really assigned.
  for (const char* name : {"Bad", "Missing"}) {
    cls = RUNTIME_CLASS(CObject);
    EXPECT_FALSE(PX_RuntimeClass(view.get(), name, cls, RUNTIME_CLASS(CWnd))) << name;
    EXPECT_EQ(cls, RUNTIME_CLASS(CWnd)) << name;
  }
  // Turns the direction on a node already in use: the next call writes the class's name where the
  // earlier ones looked one up.
  view->SetLoading(FALSE);
  cls = RUNTIME_CLASS(CWnd);
  EXPECT_TRUE(PX_RuntimeClass(view.get(), "Stored", cls));
  EXPECT_NE(view->GetSectionXML().Find("Stored=\"CWnd\""), -1);

  // A loading document with nothing loaded is ready (its values are the
  // defaults); a storing one has its root.
  CXTPPropExchangeXMLNode empty(TRUE, NULL, "DovekConfig");
  EXPECT_TRUE(empty.OnBeforeExchange());
  EXPECT_FALSE(empty.IsSectionExists("View-0-500"));
  CXTPPropExchangeXMLNode store(FALSE, NULL, "DovekConfig");
  EXPECT_TRUE(store.OnBeforeExchange());
  EXPECT_NE(store.GetXML().Find("<DovekConfig"), -1);
}

}  // namespace

// Deep nesting: a document too deep is refused as damaged; one within the
// bound but deep is written back without indentation, so its size does not
// grow by the square of its depth at each save.
TEST(PropExchangeTest, DeepNestingIsBoundedAndNeverIndentedWithoutEnd) {
  // Adds no blanks between the tags, so the text is 7 * depth + 19 bytes long: 1419 for a depth of
  // 200.
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; i++) {
      open += "<N>";
      close += "</N>";
    }
    return "<CommLog>" + open + close + "</CommLog>";
  };
  // The bound lies somewhere from 200 up to below 300. The depth of 100000 shows that a far deeper
  // text is refused in the same orderly way.
  struct Case {
    int depth;
    bool loads;
  } cases[] = {{2, true}, {200, true}, {300, false}, {100000, false}};
  zephtest::TempDir dir;
  const std::string path = zwin::ToWinPath(dir.file("deep.xml"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const std::string text = nested(c.depth);
    std::ofstream(dir.file("deep.xml"), std::ios::trunc) << text;
    CXTPPropExchangeXMLNode root(FALSE, NULL, "CommLog");
    ASSERT_EQ(root.LoadFromFile(path.c_str()), c.loads ? TRUE : FALSE);
    if (!c.loads) continue;
    ASSERT_TRUE(root.SaveToFile(path.c_str()));
    std::ifstream raw(dir.file("deep.xml"));
    const std::string saved((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // The 200 bytes leave room for a declaration and a few line ends. Indenting 200 levels by a
    // single blank each would add about 40000 bytes and fail.
    EXPECT_LT(saved.size(), text.size() + 200);
  }
}
