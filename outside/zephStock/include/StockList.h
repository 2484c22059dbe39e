#pragma once
// A list of symbols: the quote board's rows, or the benchmark and related
// symbols the stock manager hands out (each entry a symbol id and a mark, 1 =
// chosen by default; the receiver owns such a list and deletes it).
//
// A list is counted: it starts with one reference, AddRef adds one and
// Release drops one, deleting the list at zero (so a list nobody AddRef'd
// ends with its first Release, as the holders that own it expect). UI thread
// only.
#include <afx.h>
#include <afxcoll.h>

#include <ListID.h>

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

class CStockKey;
class CStockkeyPoolMgr;
class CZephSymbolListMgr;

// A symbol id -> entry index table a list reads while it processes a
// notification (the quote board's window and reference tables).
class CStockIndexTable {
 public:
  virtual ~CStockIndexTable() = default;
  // Appends every index the id is held under; FALSE when it is held under none.
  virtual BOOL FindIndexes(LPCSTR lpszID, std::vector<int>& out) const = 0;
};

class CStockList {
 public:
  CStockList();
  virtual ~CStockList();
  CStockList(const CStockList&) = delete;
  CStockList& operator=(const CStockList&) = delete;

  static constexpr int kMaxIDLength = 19;

  // Appends an entry; FALSE for an empty id or one longer than 19 characters.
  BOOL Add(LPCSTR lpszID, int nMark = 0);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // FALSE (and an empty text) for an index outside the list.
  BOOL GetSymbolID(int nIndex, CString& strID) const;
  // Copies the id of entry nIndex with its terminating zero into lpszBuf (at
  // least 20 bytes); its length, 0 for a bad index. The readers on the paint
  // path take it without a CString.
  int GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int nFlags = 0) const;
  // The entry's id without a copy; null for a bad index.
  LPCSTR GetSymbolIDText(int nIndex) const;
  int GetMark(int nIndex) const;  // 0 outside the list

  // ---- counting
  int AddRef() { return ++m_nRef; }
  // Drops a reference; deletes the list at zero. The count left.
  int Release();

  // ---- the list's identity
  const CListID& GetListID() const { return m_listID; }
  CListID& GetListID() { return m_listID; }
  void SetListID(const CListID& id) { m_listID = id; }

  // ---- quotes of the entries (the list's own key pool)
  // Subscribes the entries that have no key yet; the number added.
  int RequestQuotes(int nFlag);
  // Adds keys for the given entry indexes (bad indexes skipped); the number added.
  int AddSymbolsFromList(const CUIntArray& indexes, int nFlag);
  // The key of an entry once its quote was requested; null otherwise or for a bad index.
  CStockKey* GetStockKey(int nIndex) const;

  // ---- notifications (1124)
  // Looks at one notification: for the kinds that carry a symbol id (3 to
  // 6) the entries holding that symbol, found through the table when one is
  // given (else by a scan of the entries), go into pChanged; the answer is
  // nonzero when the list was concerned. Kinds 1, 2, 11, 13 and 14 concern
  // every list; other kinds none.
  virtual int OnDataNotify(int nKind, const void* pRecord, std::vector<int>* pChanged,
                           const CStockIndexTable* pTable);

  // ---- per-entry texts and captions
  // The text of one field for every entry (one text per entry, "--" where
  // the entry has none); FALSE when the field is not one the list serves.
  virtual BOOL GetFieldTexts(int nField, CStringArray& out);
  // The list's own caption (groups); empty for a plain list.
  virtual CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
  // The sub-title pairs (display position, caption) of a list of groups.
  const std::vector<std::pair<int, CString>>& GetSubTitles() const { return m_subTitles; }
  void SetSubTitles(std::vector<std::pair<int, CString>> pairs) { m_subTitles = std::move(pairs); }

  // ---- edits of a user list (kind 1), through the symbol-list manager
  // The manager the list edits and saves through (not owned; the stock
  // manager sets it when it makes the list).
  void SetSymbolListMgr(CZephSymbolListMgr* pMgr) { m_pListMgr = pMgr; }
  CZephSymbolListMgr* GetSymbolListMgr() const { return m_pListMgr; }
  // nPos is the symbol's position in the stored list, nIndex the entry's
  // index here. Each asks the manager first and changes the entries only
  // when it agreed; FALSE, nothing changed, otherwise (no manager, another
  // kind of list, a bad index or id). Main thread only: the entries change
  // under the symbol map's write lock.
  BOOL RemoveSymbolAt(LPCSTR lpszListID, int nPos, int nIndex);
  // After the entry (bBefore FALSE) or before it; an empty list takes 0, 0.
  BOOL InsertSymbolAt(LPCSTR lpszListID, int nPos, int nIndex, LPCSTR lpszSymbol, BOOL bBefore);
  BOOL ReplaceSymbolAt(LPCSTR lpszListID, int nPos, int nIndex, LPCSTR lpszSymbol);
  BOOL SwapSymbols(LPCSTR lpszListID, int nPos1, int nPos2, int nIndex1, int nIndex2);
  // Writes the user's lists; 0 without a manager.
  int SaveList();
  // Whether an entry holds the symbol (case-insensitive); any thread (read lock).
  BOOL HasSymbol(LPCSTR lpszSymbol) const;
  // The entries' ids joined with ","; a new[]'d buffer (20 bytes a symbol)
  // the caller delete[]s; null for an empty list.
  char* GetSymbolIDList() const;

  // ---- the entries again from the symbol-list manager (after a list changed)
  // Re-reads the entries by the list's id from the manager: FALSE, the
  // entries kept, without a manager or for a list it does not hold. A group
  // with sub-groups re-reads itself.
  virtual BOOL Reload();
  // The names the grids and charts call it by.
  BOOL Refresh(int) { return Reload(); }
  BOOL RefreshFromManager() { return Reload(); }

  // ---- hooks of the holder
  // Refreshes the entries in place after a content change: nonzero when the
  // list did (the base cannot: 0).
  virtual BOOL RefreshInPlace() { return FALSE; }
  // The holder was shown or hidden; plain lists do nothing.
  virtual void OnShow(BOOL bShown) {}

 private:
  struct Entry {
    CString strID;
    int nMark = 0;
  };
  std::vector<Entry> m_entries;
  int m_nRef = 1;
  CListID m_listID;
  CString m_strCaption;
  std::vector<std::pair<int, CString>> m_subTitles;
  std::unique_ptr<CStockkeyPoolMgr> m_pool;  // made by the first request
  CZephSymbolListMgr* m_pListMgr = nullptr;
  // Upper-cased id -> how many entries hold it; the entries change with it.
  std::map<std::string, int> m_symbols;
  mutable std::shared_mutex m_lockSymbols;
  void CountSymbol(const CString& strID, int nDelta);  // under the write lock
  BOOL IsEditable(LPCSTR lpszListID) const;
};

// The symbols related to a symbol by a relation, from the market data:
// relation 7 is the symbol's list of related symbols (mark 1 each). The
// market model serves no other relation: FALSE (logged) for 1..6, FALSE for
// a relation outside 1..7, an unknown symbol or no market. On success *ppList
// is a new list for the caller to delete.
BOOL zephStockNewRelatedList(LPCSTR lpszID, int nRelation, CStockList** ppList);
