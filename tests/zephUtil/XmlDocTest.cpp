// CXmlDoc: every declared encoding arrives as CP950 in memory, saving writes
// Big5 whole or not at all, bad input fails with its reason.
#include <gtest/gtest.h>

#include <XmlDoc.h>
#include <XmlHelper.h>
#include <XmlUtil.h>
#include <zwin/Utf8.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

const std::string kBig5Name = "台積電";  // CP950 bytes (the literal's charset)

}  // namespace

TEST(XmlDoc, EveryDeclaredEncodingReadsAsBig5InMemory) {
  zephtest::TempDir dir;
  const std::string gbk = zwin::FromUtf8(U8(u8"台積電"), 936);  // GBK has the traditional forms too
  const struct {
    const char* what;
    std::string bytes;
    std::string expected;  // the Name attribute, CP950
  } cases[] = {
      {"big5 declared", "<?xml version='1.0' encoding='big5' ?><a Name='" + kBig5Name + "'/>", kBig5Name},
      {"big5 with a character reference", "<?xml version=\"1.0\" encoding=\"Big5\"?><a Name='&#x53F0;" + kBig5Name + "'/>",
       "台" + kBig5Name},
      {"utf-8 declared", U8(u8"<?xml version='1.0' encoding='UTF-8'?><a Name='台積電'/>"), kBig5Name},
      {"utf-8 with a byte-order mark", "\xEF\xBB\xBF" + U8(u8"<a Name='台積電'/>"), kBig5Name},
      {"no declaration, utf-8", U8(u8"<a Name='台積電'/>"), kBig5Name},
      {"no declaration, big5 bytes", "<a Name='" + kBig5Name + "'/>", kBig5Name},
      {"gbk declared", "<?xml version='1.0' encoding='gbk'?><a Name='" + gbk + "'/>", kBig5Name},
      {"latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><a Name='caf\xE9'/>", zwin::FromUtf8(U8(u8"café"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("a.xml");
    WriteAll(path, c.bytes);
    CXmlDoc doc;
    ASSERT_TRUE(CXMLHelper::ParseXMLFile(path.c_str(), doc)) << (LPCSTR)doc.GetErrorText();
    EXPECT_EQ(std::string(doc.GetRoot().attribute("Name").value()), c.expected);
  }
}

TEST(XmlDoc, AnAnsiTextWithoutDeclarationIsBig5) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA(("<a><b Name='" + kBig5Name + "'>許功蓋</b></a>").c_str()));
  const pugi::xml_node b = doc.SelectSingleNode("/a/b");
  EXPECT_EQ(std::string(b.attribute("Name").value()), kBig5Name);
  EXPECT_EQ(std::string((LPCSTR)CXmlUtil::GetNodeText(b)), "許功蓋");  // trail bytes 0x5C stay put
}

// The simplified edition's texts (GBK) are read as they are, not as Big5.
TEST(XmlDoc, AnAnsiTextWithoutDeclarationIsInTheProgramsCodePage) {
  const std::string gbk = zwin::FromUtf8(U8(u8"交易设定"), 936);
  zwin::SetAnsiCodePage(936);
  CXmlDoc doc;
  const BOOL loaded = doc.LoadStringA(("<a Text='" + gbk + "'/>").c_str());
  const std::string text = loaded ? doc.GetRoot().attribute("Text").value() : "";
  zwin::SetAnsiCodePage(950);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(text, gbk);
}

TEST(XmlDoc, FailuresSayWhy) {
  zephtest::TempDir dir;
  CXmlDoc doc;
  EXPECT_FALSE(doc.LoadFile(dir.file("missing.xml").c_str()));
  EXPECT_EQ(doc.GetLoadError(), CXmlDoc::errNoFile);

  WriteAll(dir.file("cut.xml"), "<a><b></a>");
  EXPECT_FALSE(doc.LoadFile(dir.file("cut.xml").c_str()));
  EXPECT_EQ(doc.GetLoadError(), CXmlDoc::errParse);
  EXPECT_FALSE(doc.GetRoot()) << "a failed load leaves no half document";

  WriteAll(dir.file("ebcdic.xml"), "<?xml version='1.0' encoding='EBCDIC-US'?><a/>");
  EXPECT_FALSE(doc.LoadFile(dir.file("ebcdic.xml").c_str()));
  EXPECT_EQ(doc.GetLoadError(), CXmlDoc::errEncoding);

  EXPECT_FALSE(doc.LoadStringA("just text"));
  EXPECT_EQ(doc.GetLoadError(), CXmlDoc::errParse);
  EXPECT_FALSE(doc.LoadRes(60001, RT_RCDATA, GetModuleHandleA(nullptr)));

  ASSERT_TRUE(doc.LoadStringA("<a><b/></a>"));
  EXPECT_EQ(doc.SelectNodes("/a/[").size(), 0u) << "a bad expression selects nothing";
  EXPECT_FALSE(doc.SelectSingleNode("/a/c"));
}

TEST(XmlDoc, SaveWritesBig5WholeAndReadsBack) {
  zephtest::TempDir dir;
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA(("<Page Name='" + kBig5Name + "' Url='a&amp;b&lt;c'/>").c_str()));
  const std::string path = dir.file("page.xml");
  WriteAll(path, "old");
  ASSERT_TRUE(doc.SaveFile(path.c_str()));
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(bytes.rfind(CXmlUtil::GetDeclaration(), 0), 0u);
  EXPECT_NE(bytes.find(kBig5Name), std::string::npos) << "CP950 bytes as they are";

  CXmlDoc back;
  ASSERT_TRUE(back.LoadFile(path.c_str()));
  EXPECT_EQ(std::string(back.GetRoot().attribute("Name").value()), kBig5Name);
  EXPECT_STREQ(back.GetRoot().attribute("Url").value(), "a&b<c");

  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  EXPECT_FALSE(doc.SaveFile(dir.file("no/such/folder/page.xml").c_str()));
}

TEST(XmlDoc, TheEditionNamesTheEncodingOfSavedFiles) {
  zephtest::TempDir dir;
  const struct {
    const char* what;
    BOOL simplified;
    const char* declaration;
    std::string nameBytes;  // the name as it lies in the file
  } cases[] = {
      {"traditional", FALSE, "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n", kBig5Name},
      {"simplified", TRUE, "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n",
       zwin::FromUtf8(U8(u8"台積電"), 936)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CXmlUtil::SetSimplifiedEdition(c.simplified);
    EXPECT_STREQ(CXmlUtil::GetDeclaration(), c.declaration);
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA(("<Page Name='" + kBig5Name + "'/>").c_str()));
    const std::string path = dir.file(std::string(c.what) + ".xml");
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.rfind(c.declaration, 0), 0u) << bytes;
    EXPECT_NE(bytes.find("Name=\"" + c.nameBytes + "\""), std::string::npos) << bytes;
    // Read back in either edition: the file says what it holds.
    CXmlUtil::SetSimplifiedEdition(!c.simplified);
    CXmlDoc back;
    ASSERT_TRUE(back.LoadFile(path.c_str()));
    EXPECT_EQ(std::string(back.GetRoot().attribute("Name").value()), kBig5Name);
  }
  CXmlUtil::SetSimplifiedEdition(FALSE);
}

TEST(XmlUtil, ParseIntIsStrict) {
  const struct {
    const char* text;
    bool ok;
    long long value;
  } cases[] = {{"15", true, 15},  {" -7 ", true, -7}, {"+3", true, 3},    {"", false, 0},
               {"1x", false, 0},  {"0x10", false, 0}, {"32768", false, 0}, {"-32768", true, -32768},
               {"- 1", false, 0}, {"99999999999999999999", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long long v = 12345;
    EXPECT_EQ(CXmlUtil::ParseInt(c.text, v, -32768, 32767) != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  // The whole range of a long long, and no step past it.
  const struct {
    const char* text;
    bool ok;
    long long value;
  } wide[] = {{"9223372036854775807", true, LLONG_MAX},   {"9223372036854775808", false, 0},
              {"-9223372036854775808", true, LLONG_MIN},  {"-9223372036854775809", false, 0},
              {"\t007\r\n", true, 7},                     {"-0", true, 0},
              {"18446744073709551616", false, 0},          {"+", false, 0}};
  for (const auto& c : wide) {
    SCOPED_TRACE(c.text);
    long long v = 12345;
    EXPECT_EQ(CXmlUtil::ParseInt(c.text, v, LLONG_MIN, LLONG_MAX) != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(XmlUtil, EscapeAndRenameAside) {
  EXPECT_STREQ(CXmlUtil::Escape("a&b<c>d'e\"f許"), "a&amp;b&lt;c&gt;d&apos;e&quot;f許");

  // Each file set aside is kept under its own time-stamped name, next to any older one.
  zephtest::TempDir dir;
  WriteAll(dir.file("x.xml.bad"), "older");
  std::set<std::string> aside;
  for (const char* text : {"broken", "broken again"}) {
    WriteAll(dir.file("x.xml"), text);
    ASSERT_TRUE(CXmlUtil::RenameAside(dir.file("x.xml").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.xml")));
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("x.xml.2", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bad" &&
          aside.insert(name).second) {
        EXPECT_EQ(ReadAll(e.path().string()), text) << name;
      }
    }
  }
  EXPECT_EQ(aside.size(), 2u);
  EXPECT_EQ(ReadAll(dir.file("x.xml.bad")), "older");
  EXPECT_FALSE(CXmlUtil::RenameAside(dir.file("x.xml").c_str())) << "nothing left to move";
}

TEST(XmlUtil, WriteFileAtomicRemovesWhatEndedWritersLeft) {
  zephtest::TempDir dir;
  const std::string path = dir.file("s.xml");
  // Pid 0x7FFFFFFE is past any pid the system hands out: no such process runs.
  const std::string stale = path + ".2147483646-4.tmp", staleNew = path + ".tmp-2147483646-9",
                    live = path + "." + std::to_string(getpid()) + "-77.tmp";
  for (const auto& f : {stale, staleNew, live}) {
    WriteAll(f, "partial");
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};  // an hour ago
    utimensat(AT_FDCWD, f.c_str(), times, 0);
  }
  ASSERT_TRUE(CXmlUtil::WriteFileAtomic(path.c_str(), "<a/>", 4));
  EXPECT_EQ(ReadAll(path), "<a/>");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(staleNew));
  EXPECT_TRUE(std::filesystem::exists(live)) << "a running writer's own";
}
