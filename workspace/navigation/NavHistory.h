#pragma once
// The back and forward history of one page document: the addresses it has
// shown, a page the user had changed kept as a temporary copy in the page
// store (reopened from it with its modified level), and the state module
// windows keep in an address's extra part. The document holds it by value.
#include <afx.h>

#include <functional>
#include <vector>

#include "HookMembers.h"
#include "PageUrl.h"

class CzephDoc;

// What the history asks of the application and the main frame (set by the
// application; until then no temporary copy is named and no step opens).
struct NavHistoryHooks {
  // CAppPath::MakeTempFileName: a new temporary copy name.
  std::function<CString()> fnMakeTempFileName;
  // CMainFrame::OpenPageDocument of pDoc's main frame; the document opened, else null.
  std::function<CzephDoc*(CzephDoc* pDoc, LPCSTR lpszUrl, int nFlags)> fnOpenPageDocument;
};
ZEPH_HOOKS(NavHistoryHooks, fnMakeTempFileName, fnOpenPageDocument)

// One visited page.
class CNavRecord {
 public:
  CNavRecord(const CPageUrl& url, LPCSTR lpszTitle);
  // Copies address and title only: a temporary copy is never shared.
  CNavRecord(const CNavRecord& other);
  CNavRecord& operator=(const CNavRecord& other);
  // Deletes the temporary copy from the page store (failures only logged).
  ~CNavRecord();

  CPageUrl GetUrl() const { return m_url; }
  CString GetTitle() const { return m_strTitle; }
  int GetModifiedLevel() const { return m_nModifiedLevel; }
  CString GetTempFile() const { return m_strTempFile; }
  void SetUrl(const CPageUrl& url) { m_url = url; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  void SetModifiedLevel(int nLevel) { m_nModifiedLevel = nLevel; }
  void SetTempFile(LPCSTR lpszName) { m_strTempFile = lpszName; }

 private:
  CPageUrl m_url;
  CString m_strTitle;
  int m_nModifiedLevel = -1;  // unset
  CString m_strTempFile;
};

class CNavHistory {
 public:
  CNavHistory() = default;
  ~CNavHistory();
  CNavHistory(const CNavHistory&) = delete;
  CNavHistory& operator=(const CNavHistory&) = delete;

  // FALSE for a capacity below 1 (nothing else changes); else empties the
  // history and makes nCapacity empty slots.
  BOOL Init(CzephDoc* pDoc, int nCapacity, int nListLimit);
  void Clear();

  BOOL AddPage(CzephDoc* pDoc);
  BOOL UpdatePage(CzephDoc* pDoc);
  BOOL IsCurrentPage(CzephDoc* pDoc);
  // Keeps the state of the page about to be left in the current record.
  BOOL SaveState(CzephDoc* pDoc);

  BOOL CanGoBack() const { return CanGo(-1); }
  BOOL CanGoForward() const { return CanGo(1); }
  BOOL CanGo(int nDelta) const;
  BOOL GoBack() { return Go(-1); }
  BOOL GoForward() { return Go(1); }
  // Steps nDelta records away; a record that no longer opens is removed.
  BOOL Go(int nDelta);

  // Borrowed pointers: oldest first, ending with the record just before the current one.
  int GetBackList(std::vector<CNavRecord*>& records) const;
  // Borrowed pointers: nearest first.
  int GetForwardList(std::vector<CNavRecord*>& records) const;
  CNavRecord* GetCurrentRecord() const { return RecordAt(m_nCurrent); }
  // The record a step is opening while it runs, else the current one.
  CNavRecord* GetCurrent() const { return RecordAt(m_nPending >= 0 ? m_nPending : m_nCurrent); }

  int GetCapacity() const { return m_nCapacity; }
  int GetListLimit() const { return m_nListLimit; }
  int GetCurrentIndex() const { return m_nCurrent; }
  CNavRecord* GetAt(int nIndex) const { return RecordAt(nIndex); }

  CNavRecord* Push(const CPageUrl& url, LPCSTR lpszTitle);
  BOOL RemoveAt(int nIndex);
  BOOL Restore(CNavRecord* pRecord);
  BOOL IsPendingPage(CzephDoc* pDoc) const;
  static BOOL SameAddressIgnoringHelpKey(const CPageUrl& a, const CPageUrl& b);

  static void SetHooks(NavHistoryHooks hooks);
  static const NavHistoryHooks& GetHooks();

 private:
  CNavRecord* RecordAt(int nIndex) const;
  // TRUE while a step runs: the document's open is then not recorded.
  BOOL InStep(CzephDoc* pDoc, LPCSTR lpszWhat) const;
  // The document's address as the history keeps it (the help marker added back).
  static CPageUrl HistoryUrl(CzephDoc* pDoc);

  CzephDoc* m_pDoc = nullptr;       // not owned
  std::vector<CNavRecord*> m_slots;  // owned records, filled from 0 without gaps
  int m_nCurrent = -1;
  int m_nCapacity = 0;
  int m_nListLimit = 0;
  int m_nPending = -1;
};
