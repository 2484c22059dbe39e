/*
 * Keeps a page document's visited pages as a row of owned records with an index to the current
 * one. Opening a page pushes a record after the current one, and leaving it lets SaveState put its
 * state into that record. Go marks the target as pending, has Restore reopen it through the main
 * frame's hook, and moves the current index only when that succeeds. While a step is pending,
 * AddPage and UpdatePage leave the records alone. Init must come first, because without slots
 * nothing can be pushed.
 */
#include "NavHistory.h"

#include <exception>
#include <new>

#include "ChildView.h"
#include "PageDoc.h"
#include "PageStore.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

NavHistoryHooks& Hooks() {
  static NavHistoryHooks hooks;
  return hooks;
}

const char kHelpKey[] = ";LumoHELP";

// Flags of the main frame's OpenPageDocument for a history step.
const int kOpenForHistory = 13;

}  // namespace

void CNavHistory::SetHooks(NavHistoryHooks hooks) { Hooks() = std::move(hooks); }
const NavHistoryHooks& CNavHistory::GetHooks() { return Hooks(); }

// ---- CNavRecord

CNavRecord::CNavRecord(const CPageUrl& url, LPCSTR lpszTitle) : m_url(url), m_strTitle(lpszTitle ? lpszTitle : "") {}

// The temporary copy's name and the modified level stay behind. The destructor deletes the named
// copy, so two records with one name would leave the survivor pointing at a deleted page.
CNavRecord::CNavRecord(const CNavRecord& other) : m_url(other.m_url), m_strTitle(other.m_strTitle) {}

CNavRecord& CNavRecord::operator=(const CNavRecord& other) {
  m_url = other.m_url;
  m_strTitle = other.m_strTitle;
  return *this;
}

// Nothing may escape a destructor, so a failing page store is only logged. MFC exceptions arrive
// as pointers and have to be released with Delete.
CNavRecord::~CNavRecord() {
  if (m_strTempFile.IsEmpty()) return;
  try {
    CString error;
    CPageStore* pStore = GetPageStore();
    if (!pStore || !pStore->DeleteFile(m_strTempFile, &error))
      Log()(64).Write("CNavRecord::~CNavRecord() --> DeleteFile Fail!!, ErrMsg = %s", (LPCSTR)error);
  } catch (CException* e) {
    char message[1024] = {0};
    e->GetErrorMessage(message, sizeof message);
    Log()(64).Write("CNavRecord(): %s", message);
    e->Delete();
  } catch (const std::exception& e) {
    Log()(64).Write("CNavRecord(): %s", e.what());
  }
}

// ---- CNavHistory

CNavHistory::~CNavHistory() { Clear(); }

BOOL CNavHistory::Init(CzephDoc* pDoc, int nCapacity, int nListLimit) {
  m_pDoc = pDoc;
  if (nCapacity < 1) return FALSE;
  // The slots are owning raw pointers, so the old records must be deleted before assign overwrites
  // them.
  Clear();
  try {
    m_slots.assign(size_t(nCapacity), nullptr);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  m_nCurrent = -1;
  m_nPending = -1;
  m_nCapacity = nCapacity;
  m_nListLimit = nListLimit;
  return TRUE;
}

// Deletes the records but keeps the slots, so the history can be filled again without another
// Init.
void CNavHistory::Clear() {
  for (CNavRecord*& p : m_slots) {
    delete p;
    p = nullptr;
  }
  m_nCurrent = -1;
}

CNavRecord* CNavHistory::RecordAt(int nIndex) const {
  return nIndex >= 0 && nIndex < int(m_slots.size()) ? m_slots[size_t(nIndex)] : nullptr;
}

// Adds a record after the current one and makes it current. With 3 full slots and current 0,
// records 1 and 2 are deleted and the new one goes to slot 1. With current 2 the oldest is
// dropped, the rest shift down and the new one takes slot 2.
CNavRecord* CNavHistory::Push(const CPageUrl& url, LPCSTR lpszTitle) {
  if (m_slots.empty()) return nullptr;
  CNavRecord* pRecord = new (std::nothrow) CNavRecord(url, lpszTitle);
  if (!pRecord) return nullptr;
  const int n = int(m_slots.size());
  int current = m_nCurrent + 1;
  // The forward history goes.
  for (int i = current; i < n; i++) {
    delete m_slots[size_t(i)];
    m_slots[size_t(i)] = nullptr;
  }
  if (current >= n) {
    // Full: the oldest record goes and the others move down one slot.
    delete m_slots.front();
    m_slots.erase(m_slots.begin());
    m_slots.push_back(nullptr);
    current = n - 1;
  }
  m_nCurrent = current;
  m_slots[size_t(current)] = pRecord;
  return pRecord;
}

// The slot count stays the same: the later records close the gap and an empty slot is added at the
// end. An index at or after the removed slot moves down with its record; removing the current
// record makes the one before it current.
BOOL CNavHistory::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= int(m_slots.size())) return FALSE;
  delete m_slots[size_t(nIndex)];
  m_slots.erase(m_slots.begin() + nIndex);
  m_slots.push_back(nullptr);
  if (m_nCurrent >= nIndex) m_nCurrent--;
  return TRUE;
}

CPageUrl CNavHistory::HistoryUrl(CzephDoc* pDoc) {
  CPageUrl url = pDoc->GetPageUrl();
  if (pDoc->IsHelpPage()) {
    CString text;
    HasHelpKey(url.GetUrl(), TRUE, text);
    url.Parse(text);
  }
  return url;
}

BOOL CNavHistory::SameAddressIgnoringHelpKey(const CPageUrl& a, const CPageUrl& b) {
  CString textA = a.GetUrl(), textB = b.GetUrl();
  if (textA.IsEmpty() || textB.IsEmpty()) return FALSE;
  auto dropKey = [](CString& text) {
    const int at = text.Find(kHelpKey);
    if (at >= 0) text.Delete(at, int(sizeof kHelpKey) - 1);
  };
  dropKey(textA);
  dropKey(textB);
  return textA.CompareNoCase(textB) == 0;
}

BOOL CNavHistory::IsPendingPage(CzephDoc* pDoc) const {
  CNavRecord* pRecord = m_nPending >= 0 ? RecordAt(m_nPending) : nullptr;
  if (!pRecord || !pDoc) return FALSE;
  const CPageUrl url = pDoc->GetPageUrl();
  if (SameAddressIgnoringHelpKey(url, pRecord->GetUrl())) return TRUE;
  // During a restore from a temporary copy the document can still carry the copy's address, since
  // Restore puts the recorded one back only after the open returns.
  return !pRecord->GetTempFile().IsEmpty() && pRecord->GetTempFile() == url.GetPath();
}

BOOL CNavHistory::InStep(CzephDoc* pDoc, LPCSTR lpszWhat) const {
  if (m_nPending < 0) return FALSE;
  // A step never adds or rewrites records: a push would drop the forward
  // records, the one being opened among them. A page other than the one the
  // step opens is only logged.
  if (!IsPendingPage(pDoc))
    Log()(64).Write("CNavHistory::%s - %s opened during a step is not recorded", lpszWhat,
                    (LPCSTR)pDoc->GetPageUrl().GetUrl());
  return TRUE;
}

BOOL CNavHistory::AddPage(CzephDoc* pDoc) {
  if (!pDoc) return FALSE;
  const CPageUrl url = HistoryUrl(pDoc);
  // TRUE here means the call was handled, although no record was added.
  if (InStep(pDoc, "AddPage")) return TRUE;
  return Push(url, pDoc->GetTitle()) != nullptr;
}

BOOL CNavHistory::UpdatePage(CzephDoc* pDoc) {
  if (!pDoc) return FALSE;
  const CPageUrl url = HistoryUrl(pDoc);
  if (InStep(pDoc, "UpdatePage")) return TRUE;
  CNavRecord* pRecord = GetCurrentRecord();
  if (!pRecord) return FALSE;
  pRecord->SetUrl(url);
  pRecord->SetTitle(pDoc->GetTitle());
  return TRUE;
}

BOOL CNavHistory::IsCurrentPage(CzephDoc* pDoc) {
  CNavRecord* pRecord = GetCurrentRecord();
  return pRecord && pDoc && pRecord->GetUrl().Equals(pDoc->GetPageUrl());
}

BOOL CNavHistory::SaveState(CzephDoc* pDoc) {
  CNavRecord* pRecord = GetCurrentRecord();
  if (!pRecord || !pDoc) return FALSE;
  if (pRecord->GetUrl().GetScheme() == URL_SCHEME_PAGE) {
    pRecord->SetModifiedLevel(pDoc->GetModifiedLevel());
    // A record that already has a copy is saved under the same name again, so it never owns more
    // than one.
    CString name = pRecord->GetTempFile();
    if (name.IsEmpty() && Hooks().fnMakeTempFileName) name = Hooks().fnMakeTempFileName();
    if (name.IsEmpty() || !pDoc->DoSaveToPageStore(name)) return FALSE;
    // The document keeps its own address; the copy is the record's.
    pDoc->SetPageUrl(pRecord->GetUrl().GetUrl());
    // A new name is stored only after the save succeeded, so Restore is not sent to a copy that
    // was never written.
    pRecord->SetTempFile(name);
  }
  // A module view keeps its state (a list's filter) in the record's extra part.
  if (pRecord->GetUrl().GetScheme() == URL_SCHEME_MODULE) {
    CString strNav;
    if (CChildViewWnd* pView = pDoc->GetChildView(); pView && pView->GetNavText(strNav)) {
      CPageUrl url = pRecord->GetUrl();
      url.SetExtra(strNav);
      pRecord->SetUrl(url);
    }
  }
  return TRUE;
}

BOOL CNavHistory::Restore(CNavRecord* pRecord) {
  if (!pRecord || !Hooks().fnOpenPageDocument) return FALSE;
  const CString temp = pRecord->GetTempFile();
  CzephDoc* pDoc = nullptr;
  if (!temp.IsEmpty()) {
    // The copy is a page of the page store, opened by its name.
    pDoc = Hooks().fnOpenPageDocument(m_pDoc, "page://" + temp, kOpenForHistory);
    if (!pDoc) return FALSE;
    pDoc->SetPageUrl(pRecord->GetUrl().GetUrl());
    pDoc->SetTitle(pRecord->GetTitle());
    // The copy holds changes the user had not saved, so the level from SaveState is put back. A
    // page reopened from its own address below does not get this.
    pDoc->SetModifiedLevel(pRecord->GetModifiedLevel(), TRUE, FALSE);
    return TRUE;
  }
  pDoc = Hooks().fnOpenPageDocument(m_pDoc, pRecord->GetUrl().GetUrl(), kOpenForHistory);
  if (!pDoc) return FALSE;
  pDoc->SetPageUrl(pRecord->GetUrl().GetUrl());
  pDoc->SetTitle(pRecord->GetTitle());
  return TRUE;
}

// Records fill the slots without gaps, so a null target means the step runs past the newest
// record.
BOOL CNavHistory::CanGo(int nDelta) const {
  if (m_nCurrent < 0 || m_slots.empty()) return FALSE;
  const int target = m_nCurrent + nDelta;
  return target >= 0 && target < int(m_slots.size()) && m_slots[size_t(target)] != nullptr;
}

BOOL CNavHistory::Go(int nDelta) {
  if (!CanGo(nDelta)) return FALSE;
  const int target = m_nCurrent + nDelta;
  // Must be set before Restore, because opening the page can call back into AddPage, and a push
  // there would delete the forward records.
  m_nPending = target;
  const BOOL bOpened = Restore(m_slots[size_t(target)]);
  m_nPending = -1;
  if (bOpened) {
    m_nCurrent = target;
    return TRUE;
  }
  // RemoveAt also corrects the current index. With records A, B, C and C current, a failed step
  // back to B leaves A, C and index 1, still C.
  RemoveAt(target);
  return FALSE;
}

int CNavHistory::GetBackList(std::vector<CNavRecord*>& records) const {
  records.clear();
  if (m_nCurrent < 0) return 0;
  // Walks back from the nearest record so that the limit cuts off the oldest ones. With current 4
  // and a limit of 2 it visits 3 and then 2, and inserting at the front gives 2, 3.
  for (int i = m_nCurrent - 1; i >= 0 && int(records.size()) < m_nListLimit; i--) {
    CNavRecord* p = RecordAt(i);
    if (!p) break;
    records.insert(records.begin(), p);
  }
  return int(records.size());
}

int CNavHistory::GetForwardList(std::vector<CNavRecord*>& records) const {
  records.clear();
  if (m_nCurrent < 0) return 0;
  for (int i = m_nCurrent + 1; i < int(m_slots.size()) && int(records.size()) < m_nListLimit; i++) {
    CNavRecord* p = RecordAt(i);
    if (!p) break;
    records.push_back(p);
  }
  return int(records.size());
}
