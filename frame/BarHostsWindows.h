#pragma once
// The match-report bar's least window, until its subsystem brings its own:
// it paints an empty list of its rows and says how tall it is for a number
// of rows. The news bar is info's CNewsBarWnd.
#include <afxwin.h>

#include "NewsBarWnd.h"

// The match-report bar's settings: the rows it shows.
class CMatchReportBarData {
 public:
  int m_nRows = 3;
  bool operator==(const CMatchReportBarData& o) const { return m_nRows == o.m_nRows; }
};

class CMatchReportBarWnd : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  void Reload() { if (m_hWnd) Invalidate(); }
  // TRUE when the settings changed what it shows.
  BOOL ApplySettings(const CMatchReportBarData& data);
  int GetRowHeight() const { return 18; }
  int GetHeaderHeight() const { return 20; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CMatchReportBarData m_data;
};
