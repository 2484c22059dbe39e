#pragma once
// The quote board's column set: a handle on one column set of the
// column-set manager, opened by id through the stock manager (the default
// set when the id is unknown), with the reads the board and its grids make.
// A column holds up to three fields, one per column page; the field of a
// column on page p is that of the last page <= p that has one.
#include <afx.h>

#include <memory>
#include <vector>

class CTitleHandle;
class CZephTitle;
class CZephTitleMgr;
class IStockMgr;

class CTitleRef {
 public:
  static constexpr int kMaxPages = 3;
  // How the open set compares with the manager's set of the same id.
  enum Compare { kSame = 0, kCycleOnly = 1, kChanged = 2 };

  CTitleRef();
  ~CTitleRef();
  CTitleRef(const CTitleRef&) = delete;
  CTitleRef& operator=(const CTitleRef&) = delete;

  // Opens the set of the id (the default set for an unknown id); FALSE
  // without a stock manager or column-set manager.
  BOOL Open(IStockMgr* pStockMgr, LPCSTR lpszID);
  // A set held directly (tests, the benchmark).
  void Attach(const CZephTitle& title);
  // Lets go of the held definition.
  void Release();
  BOOL IsOpen() const;
  const CZephTitle* GetTitle() const;
  CZephTitleMgr* GetTitleMgr() const;

  CString GetID() const;
  int GetColumnCount() const;
  // Pages: 1 + the highest level any column has a field at; 0 without a set.
  int GetPageCount() const;
  // The field of column c on page p (carried from the pages before); -1 none.
  int GetField(int nColumn, int nPage) const;
  int GetCycleTime() const;
  CString GetFieldList() const;
  // Whether the field list text contains the number's digits (a plain text search).
  BOOL FieldListHasDigits(int nNumber) const;
  // Every field of every column and page, each once, in column order (kept
  // until another set is held: the data path reads it per notification).
  const std::vector<int>& GetAllFields() const;
  BOOL HasField(int nField) const;
  Compare CompareWithStored() const;

 private:
  std::unique_ptr<CTitleHandle> m_pHandle;
  std::unique_ptr<CZephTitle> m_pOwn;  // an attached set
  mutable std::vector<int> m_fields;
  mutable bool m_bFields = false;
};
