#pragma once
// The option chain's index: one row per series of an option product, filed
// under its expiry (month and week code) and under its strike; the chosen
// expiry's or strike's rows form the current chain the grids show. The
// expiry entries own the rows; the strike entries and the chain point to them.
#include <afxcoll.h>
#include <afxwin.h>

#include <functional>

// The contract of one series, from its record 3 ("V1=year;V2=month;V3=strike;V4=C/P;V5=W;V6=6").
struct COptionContractKey {
  int year = 0;
  char month[3] = {};
  char strike[9] = {};
  char week[5] = {};  // V5 and V6 joined; "W6" the monthly contract
  int isCall = 0;
};

// One series; state -1 and an empty id make a placeholder.
struct COptionRow {
  static constexpr int kCols = 35;
  int state = -1;
  char id[20] = {};
  CString spotId;
  COptionContractKey key;
  double lastValue[kCols] = {};
  int changeMark[kCols] = {};
  int markCountdown[kCols] = {};
};

struct COptionMonthEntry {
  BYTE sorted = 0;
  char month[10] = {};  // "2024/07"
  int topRow = -1;
  char week[5] = {};
  CPtrArray callRows;  // COptionRow*
  CPtrArray putRows;
};

struct COptionStrikeEntry {
  BYTE sorted = 0;
  char strike[11] = {};
  int topRow = -1;
  CPtrArray callRows;
  CPtrArray putRows;
};

struct COptionChain {
  CString name;
  int topRow = 0;
  CPtrArray callRows;
  CPtrArray putRows;
};

struct COptionCellRect {
  int id = -1;
  RECT rect{0, 0, 0, 0};
  BYTE isCall = 0;
};

class COptionChainIndex {
 public:
  // A series' extended attribute record 3 text; FALSE when it has none.
  using Record3Source = std::function<BOOL(const CString& id, CString& text)>;

  COptionChainIndex() = default;
  ~COptionChainIndex() { FreeChainLists(); }
  COptionChainIndex(const COptionChainIndex&) = delete;
  COptionChainIndex& operator=(const COptionChainIndex&) = delete;

  // ---- pure rules
  // FALSE when V1 to V4 are not all there, or (pTooLong set) a text does not fit its field.
  static BOOL ParseContractKey(const CString& text, COptionContractKey* pKey, BOOL* pTooLong = nullptr);
  // "2024/07" (at most 10 characters with the terminator).
  static void FormatMonthText(const COptionContractKey& key, char* out);
  // 0 when b is below a, 1 when equal, 2 when above; decimals compared at the longer scale.
  static int CompareStrikeTexts(const char* a, const char* b);
  static int CompareStrikeAscending(const void* l, const void* r);
  static int CompareStrikeDescending(const void* l, const void* r);
  static int CompareContractMonth(const void* l, const void* r);
  // An expiry's combo text: the month and the week code, the month alone for "W6".
  static CString EntryText(const COptionMonthEntry* e);

  // ---- building
  // Rows of the ids whose record 3 reads; a text too long for its field
  // skips that series (logged once).
  void BuildChainRows(const CStringArray& ids, const Record3Source& source);
  void FreeChainLists();
  void AddRowToMonth(COptionRow* pRow, BOOL bCall);
  void AddRowToStrike(COptionRow* pRow, BOOL bCall);
  BOOL FindMonthEntry(const COptionRow* pRow, COptionMonthEntry** ppFound, int* pPos) const;
  BOOL FindStrikeEntry(const COptionRow* pRow, COptionStrikeEntry** ppFound, int* pPos) const;
  // The first monthly expiry from nFrom on; 0 when there is none.
  int FindRegularMonth(int nFrom) const;

  // ---- sorting and the chain
  // Sorts an entry's rows once (again when the strike direction changed),
  // the shorter side padded with placeholders, and renumbers the states.
  void SortMonthEntry(COptionMonthEntry* e, BOOL bAscending);
  void SortStrikeEntry(COptionStrikeEntry* e);
  static BOOL IsMonthAscending(const COptionMonthEntry* e);
  // Both lists padded to one length with placeholders matched by strike (or month).
  static void AlignRowLists(CPtrArray& calls, CPtrArray& puts, BOOL bByStrike);
  // The chain of expiry (Type 1) or strike (Type 2) nIndex; NULL when none.
  COptionChain* MakeChain(int nType, int nIndex) const;

  // ---- at the money
  // The call row whose strike lies nearest the price (the difference truncated
  // first; ties keep the earlier row); -1 without rows.
  static int FindAtTheMoneyRow(const COptionChain* pChain, double dPrice);
  // The top row that centres row nRow on a page of nPage of nTotal rows.
  static int CenterTop(int nRow, int nPage, int nTotal);

  CPtrArray m_arrMonths;   // COptionMonthEntry*, by month + week
  CPtrArray m_arrStrikes;  // COptionStrikeEntry*, by strike
  int m_nSkippedLong = 0;  // series left out for a text too long for its field
};

inline COptionRow* RowAt(const CPtrArray& a, INT_PTR i) {
  return i >= 0 && i < a.GetSize() ? static_cast<COptionRow*>(a.GetAt(i)) : nullptr;
}
