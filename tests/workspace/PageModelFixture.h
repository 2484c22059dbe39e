#pragma once
// Page XML in and out of the page model for the tests: texts made into
// attribute sets, page sets saved to text, and small builders of valid pages.
#include <AttrSetHelper.h>
#include <XmlAttrSet.h>
#include <XmlDoc.h>

#include <memory>
#include <string>
#include <vector>

#include "ListID.h"
#include "ModeData.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "ZephSymbolListMgr.h"
#include "FakeStockMgr.h"

namespace pagetest {

using SetPtr = CAttrSetHelper::ChildPtr;

// A read set on the root of an XML text (the document kept alongside).
struct ReadRoot {
  explicit ReadRoot(const CString& xml) {
    ok = doc.LoadStringA(xml) != FALSE;
    if (ok) set.reset(CXmlAttrSet::Create(doc, FALSE));
  }
  CXmlDoc doc;
  SetPtr set;
  bool ok = false;
};

// The element a settings object saves into ("" on failure).
inline CString SaveText(CModeData& data) {
  CXmlDoc doc;
  doc.LoadStringA("<Mode/>");
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  if (!data.Save(root.get(), 109)) return CString();
  CString xml;
  root->GetXml(xml);
  return xml;
}

inline BOOL LoadText(CModeData& data, const CString& xml) {
  ReadRoot r(xml);
  return r.ok && data.Load(r.set.get(), 109);
}

// The page set saved into a new "Page" root; the root's XML ("" on failure).
inline CString Save(CPageSet& pages, BOOL* pOk = nullptr) {
  CXmlDoc doc;
  doc.LoadStringA("<Page/>");
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  const BOOL ok = pages.Save(root.get());
  if (pOk) *pOk = ok;
  CString xml;
  if (ok) root->GetXml(xml);
  return xml;
}

inline BOOL Load(CPageSet& pages, const CString& xml, BOOL bSystem = FALSE) {
  ReadRoot r(xml);
  return r.ok && pages.LoadVersion(r.set.get(), bSystem);
}

// The text with a right "CheckSum" on its root.
inline CString WithSum(const CString& xml) {
  CXmlDoc doc;
  if (!doc.LoadStringA(xml)) return CString();
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  CString text;
  root->GetXml(text);
  root->SetText("CheckSum", ComputeCheckSum(text));
  root->GetXml(text);
  return text;
}

inline int Count(const CString& text, const char* what) {
  const std::string all = (LPCSTR)text;
  int n = 0;
  for (size_t i = all.find(what); i != std::string::npos; i = all.find(what, i + 1)) ++n;
  return n;
}

inline CPaneRecord* Record(int nKind, const CRect& rect, int nSync = -1) {
  auto* p = new CPaneRecord;
  p->SetMode(nKind);
  p->SetRect(rect);
  p->SetSyncID(nSync);
  if (nKind > 0) p->AddModeDataOfKind(nKind);
  return p;
}

// A 1000 x 600 page divided into n equal columns (border 1, bar 2), one
// record of the kind per frame.
inline CPageLayout* Columns(int n, int nKind = 0) {
  auto* page = new CPageLayout;
  page->m_size = CSize(1000, 600);
  const int avail = 998 - 2 * (n - 1);
  int left = 1;
  for (int i = 0; i < n; i++) {
    const int w = avail / n + (i < avail % n ? 1 : 0);
    page->InsertFrame(-1, Record(nKind, CRect(left, 1, left + w, 599)));
    left += w + 2;
  }
  return page;
}

// A settings class for the tests: a symbol list and a column set, a value that
// fails its load when negative, the version its last load was given.
class CListModeData : public CModeData {
  DECLARE_DYNCREATE(CListModeData)

 public:
  static int s_nLastVersion;
  CListID m_list;
  CString m_strTitle;
  int m_nValue = 0;

  BOOL Save(IAttrSet* pSet, int) override {
    return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
      if (!m_list.GetID().IsEmpty()) h.SetAttr("List", m_list.ToString());
      if (!m_strTitle.IsEmpty()) h.SetAttr("Title", m_strTitle);
      h.SetAttr("Value", m_nValue);
    });
  }
  BOOL Load(IAttrSet* pSet, int nVersion) override {
    s_nLastVersion = nVersion;
    return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
      CString list;
      h.GetOptionalAttr("List", list, "");
      if (!list.IsEmpty()) m_list.FromString(list);
      h.GetOptionalAttr("Title", m_strTitle, "");
      h.GetOptionalAttr("Value", m_nValue, 0);
      if (m_nValue < 0) throw CAttrSetError("Value", "negative");
    });
  }
  const CListID* GetSymbolList(int) override { return m_list.GetID().IsEmpty() ? nullptr : &m_list; }
  BOOL GetTitleListID(CString& strID) override {
    strID = m_strTitle;
    return !strID.IsEmpty();
  }
  DECLARE_MODEDATA_COPY(CListModeData)
};

// Kind 4 made of CListModeData for the test's lifetime; hooks reset after.
// The stock manager's list services (and the trade helpers' look-ups) only.
using CListsOnlyStockMgr = CFakeStockMgr;

class PageModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetModeDataClassTable().Register(PANEKIND_QUOTE, RUNTIME_CLASS(CListModeData));
    saved = GetPageModelHooks();
  }
  void TearDown() override {
    GetModeDataClassTable().Register(PANEKIND_QUOTE, NULL);
    GetPageModelHooks() = saved;
  }
  PageModelHooks saved;
};

}  // namespace pagetest
