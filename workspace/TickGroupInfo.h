#pragma once
// The groups a single-symbol pane's symbol belongs to, one record per shown
// category, as the data service's 72-byte group records give them. The
// exchange's code list picks and orders the categories and may split one
// group off into a label of its own.
#include <afxwin.h>

#include <utility>
#include <vector>

struct CTickGroupRecord {
  int nLastCmd = -1;  // the menu number (0-based) of the record's last group
  BOOL bHover = FALSE;
  CRect rcLabel;
  CString strCode;  // the category code, or "category:group" for a split-off group
  CString strName;
  std::vector<std::pair<CString, CString>> groups;  // code, name
};

class CTickGroupInfo {
 public:
  static constexpr int kRecordSize = 72;
  // The exchange's category codes ("" for none: every category in the service's order).
  static LPCSTR GetCodeList(int nExchID);
  // The exchange's list picks the categories (none: all).
  void Reset(int nExchID);
  void AddCategory(const unsigned char* pRecord);
  void AddItem(const CString& strCategory, const unsigned char* pRecord);
  // Feeds the service's records in order (a group goes to the category before it), then orders, sorts and numbers.
  void Build(const unsigned char* pRecords, int nCount);
  void OrderCategories();
  // Preferred codes first (by their place in the preferred text), the rest by code ignoring case.
  static bool GroupBefore(const CString& a, const CString& b);
  void SortAndNumber();
  // The record and group of a menu number (1-based); FALSE when none holds it.
  BOOL FindCommand(int nCmd, int* pRecord, int* pGroup) const;
  // The category code of a record: its code up to the first ":".
  static CString CategoryOf(const CString& strCode);

  std::vector<CTickGroupRecord>& Records() { return m_records; }
  const std::vector<CTickGroupRecord>& Records() const { return m_records; }

 private:
  static CString Text(const unsigned char* p, int nSize);
  CString m_strList;
  std::vector<CTickGroupRecord> m_records;
  std::vector<std::pair<CString, size_t>> m_codeMap;  // code to the record's index at the time it was added
};
