#pragma once
// The trade book: a tabbed child window of the trade book bar. This is the
// least of it the bar needs: its tabs rebuilt for a layout kind, the selected
// tab, and the login state it was told.
#include <afxwin.h>

#include "QueryRecord.h"

class CTradeBookWnd : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // The tabs of the layout of the kind (513: the active service's trade book).
  void RebuildTabs(int nKind) { m_nKind = nKind; }
  int GetLayoutKind() const { return m_nKind; }
  void SelectTab(int nTab) { m_nTab = nTab; }
  int GetSelectedTab() const { return m_nTab; }
  void SetLoginState(int nState, LPARAM lData);
  int GetLoginState() const { return m_nLoginState; }
  int GetLoginStateCount() const { return m_nStates; }
  // The query records of the trade book's own query views (as a trade view's).
  CQueryRecordStore& GetQueryRecords() { return m_records; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nKind = 0;
  int m_nTab = -1;
  int m_nLoginState = 0;
  int m_nStates = 0;  // how often a state was handed over
  CQueryRecordStore m_records;
};
