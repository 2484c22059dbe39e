#pragma once
// CModeData: the base of every pane kind's settings object: the pane's font
// choices and its symbol-sync values. Each kind's class adds its own
// settings and its own copy operation.
#include <afx.h>

#include <utility>

#include "FontSet.h"

class CModeData {
 public:
  CModeData() = default;
  CModeData(const CModeData& other) = default;
  virtual ~CModeData() = default;
  // Copies the base settings through a temporary copy and swap.
  CModeData& operator=(const CModeData& other) {
    if (this == &other) return *this;
    CModeData copy(other);
    std::swap(m_fontSet, copy.m_fontSet);
    std::swap(m_nSyncID, copy.m_nSyncID);
    std::swap(m_strSyncSymbol, copy.m_strSyncSymbol);
    return *this;
  }

  CFontSet& GetFontSet() { return m_fontSet; }
  int GetSyncID() const { return m_nSyncID; }
  void SetSyncID(int nID) { m_nSyncID = nID; }
  CString GetSyncSymbol() const { return m_strSyncSymbol; }
  void SetSyncSymbol(LPCSTR lpszID) { m_strSyncSymbol = lpszID ? lpszID : ""; }

 private:
  CFontSet m_fontSet;
  int m_nSyncID = 0;
  CString m_strSyncSymbol;
};
