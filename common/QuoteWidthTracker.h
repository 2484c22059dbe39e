#pragma once
// The quote board's widest texts per field: the data handling records the
// texts it puts in cells, the board's width timer reads the widest ones to
// widen its columns. A changed flag says a new widest text was seen; the
// first-round flag asks for a whole sizing of the columns, until the board
// made one.
#include <afx.h>

#include <map>

class CQuoteWidthTracker {
 public:
  // Keeps the text when it is longer than the field's widest so far.
  void Record(int nField, const CString& strText);
  // The widest text of the field; FALSE when none was recorded.
  BOOL GetWidest(int nField, CString& strText) const;
  int GetChanged() const { return m_nChanged; }
  void SetChanged(int n) { m_nChanged = n; }
  int IsFirstRound() const { return m_nFirstRound; }
  void SetFirstRound(int n) { m_nFirstRound = n; }
  // A new list: the recorded texts go and the next sizing is a whole one
  // (so columns can narrow again).
  void Reset() {
    m_widest.clear();
    m_nChanged = 0;
    m_nFirstRound = 1;
  }

 private:
  std::map<int, CString> m_widest;
  int m_nChanged = 0;
  int m_nFirstRound = 1;
};
