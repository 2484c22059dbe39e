#pragma once
// A page the region package ships, edited and written into a test's image:
// each edit's text replaced once, then loaded and saved by the page set
// itself (which gives it its check sum) as a user page the program opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FileText.h"
#include "PageSet.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"

namespace programrun {

using PageEdits = std::vector<std::pair<std::string, std::string>>;

// The page's address ("page://" + the image's Windows path + "\" + out),
// empty (with a failure) when the page or an edit's text is not there.
inline std::string WriteShippedPage(const std::string& image, const std::string& windowsImage, const char* name,
                                    const PageEdits& edits, const char* out) {
  const std::string package = zephtest::ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/zephCommon.dll");
  const std::string start = std::string("name=\"") + name + "\"><![CDATA[";
  const size_t at = package.find(start);
  EXPECT_NE(at, std::string::npos) << name;
  if (at == std::string::npos) return "";
  const size_t from = at + start.size();
  std::string text = package.substr(from, package.find("]]>", from) - from);
  for (const auto& [was, now] : edits) {
    const size_t p = text.find(was);
    EXPECT_NE(p, std::string::npos) << was;
    if (p == std::string::npos) return "";
    text.replace(p, was.size(), now);
  }
  CXmlDoc in;
  EXPECT_TRUE(in.LoadBuffer(text.data(), text.size()));
  CXmlAttrSet* root = CXmlAttrSet::Create(in, FALSE);
  EXPECT_NE(root, nullptr);
  if (!root) return "";
  CPageSet set;
  const BOOL loaded = set.LoadVersion(root, TRUE);
  root->Release();
  EXPECT_TRUE(loaded);
  set.m_nSystem = 0;
  CXmlDoc doc;
  CXmlAttrSet* saved = CXmlAttrSet::Create(doc, TRUE, "Page");
  EXPECT_TRUE(saved && set.Save(saved));
  if (saved) saved->Release();
  EXPECT_TRUE(doc.SaveFile((image + "/" + out).c_str()));
  return "page://" + windowsImage + "\\" + out;
}

}  // namespace programrun
