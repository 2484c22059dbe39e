#pragma once
// The record store the account-query views share in a trade view container
// (and, a store of its own, in the trade book): one record per key (a text
// and two numbers), held by shared pointer so that a view keeps its record
// while the store lets go of it. What the fields mean is the query views'.
#include <afx.h>

#include <memory>
#include <vector>

struct QueryRecord {
  QueryRecord(LPCSTR lpszKey, int nKey1, int nKey2) : m_strKey(lpszKey ? lpszKey : ""), m_nKey1(nKey1), m_nKey2(nKey2) {}
  // Texts compared byte for byte (case counts), then both numbers.
  BOOL IsKey(LPCSTR lpszKey, int nKey1, int nKey2) const;
  // Texts A and B emptied, the number 999, both blocks zero; the flag and
  // the last value stay.
  void Reset();

  CString m_strKey;
  int m_nKey1;
  int m_nKey2;
  CString m_strTextA;
  CString m_strTextB;
  int m_nNumber = 999;
  int m_nFlag = 0;
  int m_blockA[4] = {};
  int m_blockB[4] = {};
  int m_nLast = 0;
};

class CQueryRecordStore {
 public:
  // Adds the record unless one of an equal key is held; TRUE when added.
  BOOL Add(const std::shared_ptr<QueryRecord>& pRecord);
  std::shared_ptr<QueryRecord> Find(LPCSTR lpszKey, int nKey1, int nKey2) const;
  // Every record whose key text is the name, in the order they were added.
  std::vector<std::shared_ptr<QueryRecord>> FindByName(LPCSTR lpszName) const;
  void Clear() { m_records.clear(); }
  int GetCount() const { return static_cast<int>(m_records.size()); }

 private:
  std::vector<std::shared_ptr<QueryRecord>> m_records;
};
