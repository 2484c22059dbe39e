#pragma once
// The symbol list every multi-symbol window holds: ordered entries, each a
// symbol's record of the symbol-list library and, once quotes were asked
// for, the quote key it owns. A list is built from a list id by Setup (the
// stock manager's factory picks the class), or from ready records; groups
// and special lists derive from it (SymbolLists.h).
//
// A list is counted: it starts with one reference, AddRef adds one and
// Release drops one, deleting the list at zero. Lists are built, read and
// edited on the main thread; the id set alone is read from other threads
// (Contains), so every change to it takes the write lock.
#include <afx.h>
#include <afxcoll.h>

#include <ListID.h>
#include <VeltProxy.h>
#include <ZephSymbolListMgr.h>

#include "ReadWriteLock.h"
#include "StockTable.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class CStockKey;
class IStockMgr;

// One symbol of a list: its record, a tag (a benchmark's value) and the
// quote key, which the entry owns.
class CStockListEntry {
 public:
  CStockListEntry();
  virtual ~CStockListEntry();
  CStockListEntry(const CStockListEntry&) = delete;
  CStockListEntry& operator=(const CStockListEntry&) = delete;

  SymbolInfo m_info;
  int m_nTag = 0;
  CStockKey* m_pKey = nullptr;
  // The id as FormatEntryID gives it with the suffix, kept for the readers
  // on the paint and notify paths.
  CString m_strID;

  void SetInfo(const SymbolInfo& info);
  void SetKey(CStockKey* pKey);  // deletes the key it held
};

// Two records are the same symbol when exchange, the three texts and the
// attribute agree.
BOOL IsSameSymbolInfo(const SymbolInfo& a, const SymbolInfo& b);
// The record's id: its 19 bytes less trailing blanks; with bStrip the text
// before the last '.' (empty when the id starts with it). Writes a NUL-ended
// text into lpszBuf (20 bytes) and returns its length.
int FormatEntryID(const SymbolInfo& info, LPSTR lpszBuf, int bStrip);

// A 100-byte benchmark record of the market-data service.
#pragma pack(push, 1)
struct BenchmarkRecord {
  SymbolInfo info;
  char pad[2];
  int32_t nValue;
};
#pragma pack(pop)
static_assert(sizeof(BenchmarkRecord) == 100, "benchmark record");

class CStockList : public CObject {
  DECLARE_DYNCREATE(CStockList)

 public:
  CStockList();
  ~CStockList() override;
  CStockList(const CStockList&) = delete;
  CStockList& operator=(const CStockList&) = delete;

  static constexpr int kMaxIDLength = 19;

  // ---- counting
  int AddRef() { return ++m_nRef; }
  // Drops a reference; deletes the list at zero. The count left.
  int Release();

  // ---- building
  // Builds the list from the id (types 0, 1, 4, 5, 6 here): 1 on success.
  // An id the list cannot build is rewritten by the owner to the first
  // group holding symbols; *pRetry is then 1 and the answer the owner's, and
  // the caller makes a list of the new id's class.
  virtual int Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int nStrict);
  // 1 while the list still equals its source.
  virtual int IsUpToDate();
  // Shown (1) or hidden (0); a special list follows its members meanwhile.
  virtual void Track(int nShown) {}
  virtual CString GetName() const;
  // Deletes every entry (and key) and title row; empties the id set.
  virtual void Clear();

  // From ready records (benchmark and related lists): 1, 0 when memory ran out.
  int LoadFromRecords(const SymbolInfo* pRecords, int nCount);
  int LoadFromBenchmark(const BenchmarkRecord* pRecords, int nCount);
  // Appends an entry of a bare id (lists of ids the program holds itself);
  // FALSE for an empty id or one longer than 19 characters.
  BOOL Add(LPCSTR lpszID, int nTag = 0);

  // The resolved id (a user list's own id when the default list was asked
  // for) and the id Setup was given.
  const CListID& GetListID() const { return m_listID; }
  CListID& GetListID() { return m_listID; }
  const CListID& GetSymbolListID() const { return m_requestedID; }
  // A list made of ids the program holds names its source here.
  void SetListID(const CListID& id) { m_listID = m_requestedID = id; }
  CZephSymbolListMgr* GetSymbolListMgr() const { return m_pListMgr; }
  void SetSymbolListMgr(CZephSymbolListMgr* pMgr) { m_pListMgr = pMgr; }

  // ---- entries (a bad index or an empty slot gives 0 / null / empty)
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int bStrip = 0) const;
  BOOL GetSymbolID(int nIndex, CString& strID, int bStrip = 0) const;
  // The entry's id with suffix without a copy; null for a bad index.
  LPCSTR GetSymbolIDText(int nIndex) const;
  BOOL GetSecondCodeBuf(int nIndex, LPSTR lpszBuf) const;
  int GetNameBuf(int nIndex, LPSTR lpszBuf) const;
  const SymbolInfo* GetSymbolInfo(int nIndex) const;
  CStockKey* GetStockKey(int nIndex) const;
  int GetEntryTag(int nIndex) const;
  void SetEntryTag(int nIndex, int nTag);
  BOOL FindSymbol(const CString& strID, int& nIndex) const;
  BOOL LookupSymbol(const CString& strID, int& nIndex) const;
  // Whether an entry holds the id (case-sensitive); any thread.
  BOOL Contains(const CString& strID) const;
  CStockTable& GetTable() { return m_table; }
  void BuildTable();
  void ResetTable() { m_table.ResetChain(); }
  const std::vector<std::pair<int, CString>>& GetTitleRows() const { return m_titleRows; }
  BOOL GetListSymbolIDs(CString& strOut) const;
  void ForwardNotify(int nKind, const void* pRecord);

  // ---- market-data notices (1124): see MatchNotify in StockList.cpp
  virtual int MatchNotify(int nKind, const void* pRecord, std::vector<int>* pIndices, CStockTable* pTable);

  // ---- edits of a user list through the symbol-list manager; the entries
  // change only after the manager took the change
  BOOL InsertSymbol(const CString& strListID, int nRow, int nIndex, const CString& strSymbol, int bBefore);
  BOOL ReplaceSymbol(const CString& strListID, int nRow, int nIndex, const CString& strSymbol);
  BOOL SwapSymbols(const CString& strListID, int nRow1, int nRow2, int nIndex1, int nIndex2);
  BOOL DeleteSymbol(const CString& strListID, int nRow, int nIndex);
  int SaveSymbolLists();

  // ---- quotes (StockListQuotes.cpp). A selection is entry indices, null for all.
  int AddSymbolsFromList(const CUIntArray* pSel, int nMode);
  int SubscribeQuotes(const char* lpszIDs, int nMode);
  int RequestQuotes(const CUIntArray* pSel, int bForce);
  // The chosen ids joined with ','; new[]'d (the caller delete[]s); null
  // when nothing is chosen or a chosen index names no entry.
  char* JoinSymbolIDs(const CUIntArray* pSel) const;
  int ClearBuffers(int nMode);
  int UpdateData(int nMode, const CUIntArray* pSel);
  int GetExtAttrs(int nColumn, CStringArray* pOut);
  int GetRelationID(CString& strOut, int nIndex) const;
  int GetSpotID(CString& strOut, int nIndex) const;
  int HasNewTicks(int nIndex, const std::vector<short>& filterKinds) const;
  int GetQuoteHandle() const { return m_hQuote; }

 protected:
  // Inserts an entry at nAt (the end for -1), its id into the set; 0 when memory ran out.
  int InsertEntry(int nAt, const SymbolInfo& info, int nTag = 0);
  void EraseEntry(int nIndex);
  void InsertID(const CString& strID);
  void EraseID(const CString& strID);
  int Fallback(CListID* pID, int* pRetry);
  void RefreshEntryAttrs(const CString& strIDs, const std::vector<int>& indices);
  void ReloadTitleRows();

  ZephSymbolListInfo m_info{};
  std::vector<CStockListEntry*> m_entries;
  IStockMgr* m_pOwner = nullptr;
  CZephSymbolListMgr* m_pListMgr = nullptr;
  int m_hQuote = 0;
  CStockTable m_table;
  CListID m_requestedID;
  CListID m_listID;
  int m_nRef = 1;
  std::vector<std::pair<int, CString>> m_titleRows;
  mutable CReadWriteLock m_lock;
  // One element per entry: a list may hold a symbol twice, and removing one
  // of them leaves the other found.
  std::multiset<std::string> m_ids;

 private:
  int LoadUserList(int nIndex, int nKind);
  int LoadAllSymbols();
  int LoadIdText(const CString& strText);
  int FindUserList(const CString& strID, int nKind, int& nFound);
  int IsUserListUpToDate(int nIndex, int nKind);
  int IsAllSymbolsUpToDate();
  int IsIdTextUpToDate(const CString& strText);
};
