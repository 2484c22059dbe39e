#pragma once
// The settings objects of the quote board, option chain and signal panes:
// what their settings commands copy, edit and hand back.
#include "ModeData.h"

class CQuoteModeData : public CModeData {
  DECLARE_DYNCREATE(CQuoteModeData)

 public:
  CQuoteModeData() { m_nPaneKind = 4; }
  DECLARE_MODEDATA_COPY(CQuoteModeData)
  CQuoteModeData& operator=(const CQuoteModeData& other) {
    CModeData::operator=(other);
    m_strTitleListID = other.m_strTitleListID;
    m_nColumnCount = other.m_nColumnCount;
    m_bLockGroup = other.m_bLockGroup;
    return *this;
  }
  // The column set the board shows (a zephTitle id).
  using CModeData::GetTitleListID;
  CString GetTitleListID() const { return m_strTitleListID; }
  BOOL GetTitleListID(CString& strID) override {
    strID = m_strTitleListID;
    return !strID.IsEmpty();
  }
  void SetTitleListID(LPCSTR lpszID) { m_strTitleListID = lpszID ? lpszID : ""; }
  // The number of grid columns side by side.
  int GetColumnCount() const { return m_nColumnCount; }
  void SetColumnCount(int nCount) { m_nColumnCount = nCount; }
  // The board keeps its group: symbols passed to it are not taken.
  BOOL IsLockGroup() const { return m_bLockGroup; }
  void SetLockGroup(BOOL bLock) { m_bLockGroup = bLock; }
  int GetLockSymbol() override { return m_bLockGroup; }

 private:
  CString m_strTitleListID;
  int m_nColumnCount = 1;
  BOOL m_bLockGroup = FALSE;
};

class COptionModeData : public CModeData {
  DECLARE_DYNCREATE(COptionModeData)

 public:
  COptionModeData() { m_nPaneKind = 6; }
  DECLARE_MODEDATA_COPY(COptionModeData)
  COptionModeData& operator=(const COptionModeData& other) {
    CModeData::operator=(other);
    m_nStrikeCount = other.m_nStrikeCount;
    return *this;
  }
  int GetStrikeCount() const { return m_nStrikeCount; }
  void SetStrikeCount(int n) { m_nStrikeCount = n; }

 private:
  int m_nStrikeCount = 0;
};

class CSignalModeData : public CModeData {
  DECLARE_DYNCREATE(CSignalModeData)

 public:
  CSignalModeData() { m_nPaneKind = 8; }
  DECLARE_MODEDATA_COPY(CSignalModeData)
  CSignalModeData& operator=(const CSignalModeData& other) {
    CModeData::operator=(other);
    m_bShowDB = other.m_bShowDB;
    return *this;
  }
  BOOL GetShowDB() const { return m_bShowDB; }
  void SetShowDB(BOOL bShow) { m_bShowDB = bShow; }

 private:
  BOOL m_bShowDB = FALSE;
};
