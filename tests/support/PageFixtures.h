#pragma once
// Pages for tests that open addresses: a one-frame page as its XML text, and
// the page store of a test folder holding pages under their names (a
// "page://<name>" address then opens from the store).
#include <afxfile.h>

#include <string>

#include "PageSet.h"
#include "PageStore.h"
#include "PaneArea.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zwin/Path.h"

namespace zephtest {

inline std::string OnePagePageXml(LPCSTR lpszName) {
  CPageSet set;
  auto* page = new CPageLayout;
  CPaneArea area;
  area.SetSinglePane(1000, 1000);
  page->BuildFromArea(area);
  page->SetName(lpszName);
  set.InsertPage(-1, page);
  CXmlDoc xml;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Page");
  CString text;
  if (root && set.Save(root)) root->GetXml(text);
  if (root) root->Release();
  return std::string(text);
}

// The program's page store in a folder for the scope, holding the named pages.
class ScopedPageStore {
 public:
  ScopedPageStore(const std::string& posixFolder, std::initializer_list<LPCSTR> names) {
    GetPageStore()->SetLocation(zwin::ToWinPath(posixFolder).c_str(), "TW");
    for (LPCSTR name : names) {
      const std::string text = OnePagePageXml(name);
      CMemFile mem(1024);
      mem.Write(text.data(), static_cast<UINT>(text.size()));
      mem.SeekToBegin();
      CString error;
      GetPageStore()->InsertFile(name, &mem, &error);
    }
  }
  ~ScopedPageStore() { GetPageStore()->SetLocation("", ""); }
  ScopedPageStore(const ScopedPageStore&) = delete;
  ScopedPageStore& operator=(const ScopedPageStore&) = delete;
};

}  // namespace zephtest
