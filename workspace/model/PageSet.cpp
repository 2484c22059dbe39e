/*
 * Loads, repairs, edits and saves a set of pages held as owning raw pointers. LoadVersion is the
 * way in: it tests version and checksum, empties the set, has Load read the pages and Repair bring
 * pages and counters into line. The page count exists twice, as m_nPageNo and as the length of
 * m_pages. InsertPageAt and RemovePage change only the second, so their caller must settle
 * m_nPageNo before GetPage or Save relies on it.
 */
#include "PageSet.h"

#include <zephCommon.h>

#include <algorithm>
#include <ctime>

#include "AttrSetHelper.h"
#include "XmlAttrSet.h"
#include "ZephLog.h"
#include "zwin/Utf8.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

using ChildPtr = CAttrSetHelper::ChildPtr;

int CheckSanity() {
  const auto& fn = GetPageModelHooks().fnCheckSanity;
  return fn ? fn() : 1;
}

}  // namespace

// The sum is of the text's Big5 bytes, as the shipped pages were summed: the
// simplified edition holds the same text in GBK and sums its Big5 form.
CString ComputeCheckSum(LPCSTR lpszXml) {
  if (!lpszXml || zwin::AnsiCodePage() == 950) return CXmlAttrSet::ComputeCheckSum(lpszXml);
  return CXmlAttrSet::ComputeCheckSum(zwin::FromUtf8(zwin::ToUtf8(lpszXml), 950).c_str());
}

CPageSet::CPageSet(const CPageSet& other) {
  for (const CPageLayout* pPage : other.m_pages) {
    CPageLayout* pCopy = nullptr;
    try {
      pCopy = pPage ? new CPageLayout(*pPage) : nullptr;
    } catch (const std::bad_alloc&) {
      // The pages copied so far stay but m_nPageNo is still 0, so GetPage finds none of them; the
      // destructor frees them.
      _zephSetErrCode(20003, __FILE__, __LINE__);
      return;
    }
    if (pCopy) m_pages.push_back(pCopy);
  }
  m_nPageNo = other.m_nPageNo;
  m_nActive = other.m_nActive;
  m_nSystem = other.m_nSystem;
  m_nSavingAsSystem = other.m_nSavingAsSystem;
  m_nLock = other.m_nLock;
  m_nShowTab = other.m_nShowTab;
  m_nSyncSymbol = other.m_nSyncSymbol;
  m_nRotate = other.m_nRotate;
  m_nRotateTimer = other.m_nRotateTimer;
}

CPageSet::~CPageSet() { DeletePages(); }

void CPageSet::DeletePages() {
  for (CPageLayout* p : m_pages) delete p;
  m_pages.clear();
  m_nPageNo = 0;
  m_nActive = 0;
}

// System pages, and any page when the sanity hook answers 0, pass before pRoot is looked at.
// Otherwise a missing or empty CheckSum fails like a wrong one.
BOOL CPageSet::VerifyCheckSum(IAttrSet* pRoot, BOOL bIsSystem) {
  if (bIsSystem || CheckSanity() == 0) return TRUE;
  CString xml, sum;
  if (!pRoot || !pRoot->GetXml(xml)) return FALSE;
  if (!pRoot->GetText("CheckSum", sum) || sum.IsEmpty()) return FALSE;
  return ComputeCheckSum(xml) == sum;
}

BOOL CPageSet::LoadVersion(IAttrSet* pRoot, BOOL bIsSystem) {
  int nVersion = 0;
  if (!pRoot || !pRoot->GetInt("Version", nVersion)) return FALSE;
  if (nVersion < 100 || nVersion > 109) return FALSE;
  // Version 102 loads without a sum, 103 needs one. A failure up to here leaves the held pages
  // alone; after DeletePages the old ones are gone whatever the outcome.
  if (nVersion >= 103 && !VerifyCheckSum(pRoot, bIsSystem)) return FALSE;
  DeletePages();
  const BOOL bLoaded = Load(pRoot, bIsSystem, nVersion);
  if (bLoaded) Repair();
  if (!bLoaded || m_pages.empty()) {
    DeletePages();
    _zephSetErrCode(35054, __FILE__, __LINE__);
    return FALSE;
  }
  if (bIsSystem) m_nSystem = 1;
  return TRUE;
}

// Appends to m_pages, so LoadVersion empties it first. TRUE does not mean that a page was read:
// with a count of 0, or when no page loads, m_pages stays empty and the caller tests for that.
BOOL CPageSet::Load(IAttrSet* pRoot, BOOL bIsSystem, int nVersion) {
  int nPageNo = -1, nActive = -1;
  const BOOL bRead = CAttrSetHelper::Load(pRoot, [&](CAttrSetHelper& h) {
    h.GetOptionalAttr("PageNo", nPageNo, -1);
    h.GetOptionalAttr("Active", nActive, -1);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 0);
    h.GetOptionalAttr("Lock", m_nLock, 0);
    h.GetOptionalAttr("System", m_nSystem, 0);
    h.GetOptionalAttr("SyncSymbol", m_nSyncSymbol, 0);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("RotateTimer", m_nRotateTimer, 3);
  });
  if (!bRead) return FALSE;
  // Without a PageNo attribute the root element is itself the one page.
  if (nPageNo == -1) {
    auto* pPage = new CPageLayout;
    if (!pPage->Load(pRoot, bIsSystem, nVersion)) {
      delete pPage;
      return FALSE;
    }
    m_pages.push_back(pPage);
    m_nPageNo = 1;
    m_nActive = 0;
    return TRUE;
  }
  // Taken as stored, even past the limit or with pages missing: with 20 stored and 16 loaded it
  // stays 20 until Repair sets it to 16.
  m_nPageNo = nPageNo;
  m_nActive = nActive;
  if (nPageNo > PAGESET_MAX_PAGES) Log().Write("page set: %d pages; the first %d kept", nPageNo, int(PAGESET_MAX_PAGES));
  for (int i = 0; i < nPageNo && i < PAGESET_MAX_PAGES; i++) {
    ChildPtr child = CAttrSetHelper(pRoot).GetChild("Pages", i);
    if (!child) {
      Log().Write("page set: page %d is missing", i);
      continue;
    }
    auto* pPage = new CPageLayout;
    if (!pPage->Load(child.get(), bIsSystem, nVersion)) {
      // A page without its size or frames cannot be shown: dropped.
      Log().Write("page set: page %d did not load; dropped", i);
      delete pPage;
      continue;
    }
    m_pages.push_back(pPage);
  }
  return TRUE;
}

BOOL CPageSet::Save(IAttrSet* pRoot) {
  if (!pRoot || !pRoot->SetInt("Version", PAGE_SAVE_VERSION)) return FALSE;
  if (m_nSavingAsSystem) {
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    CString date;
    date.Format("%d%d%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (!pRoot->SetText("FileDate", date)) return FALSE;
  }
  const BOOL bAttrs = CAttrSetHelper::Save(pRoot, [this](CAttrSetHelper& h) {
    h.SetAttr("PageNo", m_nPageNo);
    h.SetAttr("Active", m_nActive);
    h.SetAttr("ShowTab", m_nShowTab);
    if (m_nLock != 0) h.SetAttr("Lock", m_nLock);
    h.SetAttr("System", m_nSystem);
    h.SetAttr("SyncSymbol", m_nSyncSymbol);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("RotateTimer", m_nRotateTimer);
  });
  if (!bAttrs) return FALSE;
  // Runs to m_nPageNo, not to the pages held: after RemovePage on a set of 3 the count is still 3,
  // GetPage(2) gives null and the save fails unless the caller lowered it.
  for (int i = 0; i < m_nPageNo; i++) {
    CPageLayout* pPage = GetPage(i);
    if (!pPage) return FALSE;
    ChildPtr child = CAttrSetHelper(pRoot).GetChild("Pages", i);
    if (!child) return FALSE;
    if (!m_nSavingAsSystem && (!pPage->SaveEmbeddedSymbolLists(child.get()) || !pPage->SaveEmbeddedTitleLists(child.get())))
      return FALSE;
    if (!pPage->Save(child.get(), m_nSavingAsSystem)) return FALSE;
  }
  CString xml;
  if (!pRoot->GetXml(xml)) return FALSE;
  // Must stay last: the sum is of the XML as it stands here, so page content written later would
  // not match it.
  return pRoot->SetText("CheckSum", ComputeCheckSum(xml));
}

CPageLayout* CPageSet::GetPage(int i) const {
  if (i < 0 || i >= m_nPageNo || i >= int(m_pages.size())) return nullptr;
  return m_pages[i];
}

CPageLayout* CPageSet::GetActivePage() const {
  if (m_nActive < 0 || m_nActive >= m_nPageNo) return nullptr;
  return GetPage(m_nActive);
}

// Takes over the pointer, which the set later deletes. With 3 pages, nAfter 0 puts the new page at
// index 1 and nAfter 2 at the end. m_nActive keeps its number, so it may then stand for another
// page.
BOOL CPageSet::InsertPage(int nAfter, CPageLayout* pPage) {
  if (!pPage) return FALSE;
  if (nAfter < 0 || nAfter >= int(m_pages.size()))
    m_pages.push_back(pPage);
  else
    m_pages.insert(m_pages.begin() + nAfter + 1, pPage);
  m_nPageNo++;
  return TRUE;
}

BOOL CPageSet::InsertPageAt(int i, CPageLayout* pPage) {
  if (!pPage) return FALSE;
  if (i < 0) i = 0;
  if (i > int(m_pages.size())) i = int(m_pages.size());
  m_pages.insert(m_pages.begin() + i, pPage);
  return TRUE;
}

BOOL CPageSet::RemovePage(int i) {
  if (i < 0 || i >= int(m_pages.size()) || !m_pages[i]) return FALSE;
  delete m_pages[i];
  m_pages.erase(m_pages.begin() + i);
  return TRUE;
}

BOOL CPageSet::AreAllPagesBlank() const {
  for (const CPageLayout* p : m_pages)
    if (p && !p->IsBlank()) return FALSE;
  return TRUE;
}

int CPageSet::GetTotalPaneCount() const {
  int n = 0;
  for (const CPageLayout* p : m_pages)
    if (p) n += p->GetPaneCount();
  return n;
}

BOOL CPageSet::HasPageNamed(LPCSTR lpszName) const {
  const CString name = lpszName ? lpszName : "";
  for (const CPageLayout* p : m_pages)
    if (p && p->m_strName == name) return TRUE;
  return FALSE;
}

// TRUE means the panes do not fit, the reverse of CanAddPane: with 60 held, adding 4 gives FALSE
// and adding 5 gives TRUE, whether or not a message hook is set.
BOOL CPageSet::CheckPaneLimit(int nAdding) const {
  if (GetTotalPaneCount() + nAdding <= PAGESET_MAX_PANES) return FALSE;
  CString text;
  CString format;
  if (!format.LoadString(35092)) format = "%d";
  text.Format(format, int(PAGESET_MAX_PANES));
  if (const auto& fn = GetPageModelHooks().fnShowMessageStr) fn(text, 0);
  return TRUE;
}

BOOL CPageSet::Repair() {
  BOOL bChanged = FALSE;
  // Null entries go first because the loops below dereference the pages without a test.
  for (size_t i = 0; i < m_pages.size();) {
    if (m_pages[i]) {
      i++;
      continue;
    }
    m_pages.erase(m_pages.begin() + i);
    bChanged = TRUE;
  }
  for (size_t i = 0; i < m_pages.size(); i++)
    if (m_pages[i]->Repair(int(i))) bChanged = TRUE;
  // At most 64 panes: extra tabs go first (last frames first), then last pages.
  int nTotal = GetTotalPaneCount();
  // Gives each page, from the last back, what the others leave. Pages of 40, 20 and 10 panes make
  // 70: the last may keep 64 - 60 = 4, and the page before it is asked only if the total is still
  // too high. The floor of 0 covers others that pass 64 by themselves.
  for (int i = int(m_pages.size()) - 1; i >= 0 && nTotal > PAGESET_MAX_PANES; i--) {
    const int nOthers = nTotal - m_pages[i]->GetPaneCount();
    const int nDropped = m_pages[i]->TrimTabs(std::max(PAGESET_MAX_PANES - nOthers, 0));
    if (nDropped) {
      Log().Write("page set: page %d gave up %d tabs to stay within %d panes", i, nDropped, int(PAGESET_MAX_PANES));
      nTotal -= nDropped;
      bChanged = TRUE;
    }
  }
  // Reached when trimming tabs was not enough; page 0 is kept even if it alone passes the limit.
  while (nTotal > PAGESET_MAX_PANES && m_pages.size() > 1) {
    Log().Write("page set: page %d dropped to stay within %d panes", int(m_pages.size()) - 1, int(PAGESET_MAX_PANES));
    nTotal -= m_pages.back()->GetPaneCount();
    delete m_pages.back();
    m_pages.pop_back();
    bChanged = TRUE;
  }
  if (m_nPageNo != int(m_pages.size())) {
    Log().Write("page set: %d pages held of %d", int(m_pages.size()), m_nPageNo);
    m_nPageNo = int(m_pages.size());
    bChanged = TRUE;
  }
  // Needs the settled m_nPageNo from the step above. An empty set also enters here, so Repair
  // returns TRUE for it.
  if (m_nActive < 0 || m_nActive >= m_nPageNo) {
    if (m_nPageNo > 0) Log().Write("page set: active page %d set to 0", m_nActive);
    m_nActive = 0;
    bChanged = TRUE;
  }
  return bChanged;
}
