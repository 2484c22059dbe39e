// The XML property exchange: texts under a root name, attributes and
// elements, and the encodings the texts cross in.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "XTPPropExchange.h"
#include "zwin/Utf8.h"

namespace {

const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(PropExchangeTest, ReadsAttributesElementsAndSectionsOfALocalText) {
  // A literal here is Big5 bytes: the local code page.
  CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
  ASSERT_TRUE(px.LoadFromString("<Msg Type=\"3\" Lang=\" TW \"><AppID>PELO</AppID><ID Type=\"2\">u1</ID>"
                                "<Text>許功蓋 &amp; more</Text><SeqNo> 42 </SeqNo></Msg>"));
  CString type, lang, app, id, idType, text, missing;
  EXPECT_TRUE(px.ExchangeAttribute("Type", type));
  EXPECT_TRUE(px.ExchangeAttribute("Lang", lang));
  EXPECT_TRUE(PX_String(&px, "AppID", app));
  EXPECT_TRUE(PX_String(&px, "ID", id));
  EXPECT_TRUE(PX_String(&px, "Text", text));
  EXPECT_FALSE(PX_String(&px, "Url", missing, "none"));
  EXPECT_EQ(type, CString("3"));
  EXPECT_EQ(lang, CString(" TW "));
  EXPECT_EQ(app, CString("PELO"));
  EXPECT_EQ(id, CString("u1"));
  EXPECT_EQ(text, CString("許功蓋 & more"));
  EXPECT_EQ(missing, CString("none"));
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
  };
  for (const auto& c : cases) {
    CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
    EXPECT_FALSE(px.LoadFromString(c.text)) << c.why;
    EXPECT_FALSE(px.IsLoaded()) << c.why;
  }
  // A declaration names the bytes' code page.
  const std::string gb = zwin::FromUtf8(U8(u8"<Msg><Text>\u7b80\u4f53</Text></Msg>"), 936);
  CXTPPropExchangeXMLNode px(TRUE, NULL, "Msg");
  ASSERT_TRUE(px.LoadFromString(("<?xml version=\"1.0\" encoding=\"gb2312\"?>" + gb).c_str()));
  ASSERT_TRUE(px.SetEncoding("gb2312"));
  CString text;
  PX_String(&px, "Text", text);
  EXPECT_EQ(std::string(text), zwin::FromUtf8(U8(u8"\u7b80\u4f53"), 936));
}

TEST(PropExchangeTest, AUnicodeTextIsReadInTheEncodingSet) {
  CXTPPropExchangeXMLNode px(TRUE, NULL, "RTMsg2");
  ASSERT_TRUE(px.LoadFromString(L"<RTMsg2 Lang=\"CN\"><Text>\u7b80\u4f53\u4e2d\u6587</Text><Title>繁體</Title></RTMsg2>"));
  CString text, title;
  // Big5 until told otherwise.
  PX_String(&px, "Title", title);
  EXPECT_EQ(std::string(title), zwin::FromUtf8(U8(u8"繁體"), 950));
  ASSERT_TRUE(px.SetEncoding("gb2312"));
  EXPECT_FALSE(px.SetEncoding("ebcdic"));
  EXPECT_EQ(px.GetEncoding(), CString("gb2312"));
  PX_String(&px, "Text", text);
  EXPECT_EQ(std::string(text), zwin::FromUtf8(U8(u8"\u7b80\u4f53\u4e2d\u6587"), 936));
}

TEST(PropExchangeTest, StoringWritesWhatLoadingReadsBack) {
  CXTPPropExchangeXMLNode out(FALSE, NULL, "MsgRec");
  ASSERT_TRUE(out.SetEncoding("big5"));
  {
    std::unique_ptr<CXTPPropExchangeXMLNode> msg(out.GetSection("Msg"));
    CString idType = "2", title = "標題 <1>";
    int seq = 7;
    EXPECT_TRUE(msg->ExchangeAttribute("IDType", idType));
    EXPECT_TRUE(PX_String(msg.get(), "Title", title));
    EXPECT_TRUE(PX_Int(msg.get(), "SeqNo", seq));
  }
  const CString xml = out.GetXML();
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

}  // namespace
