#pragma once
// The least of the two windows the bottom bars host, until the news and the
// match-report subsystems bring theirs: each paints an empty list of its
// rows, says how tall it is for a number of rows and tells whether new
// settings change it.
#include <afxwin.h>

#include "NewsBarModeData.h"

class CNewsBarWnd : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  void Refresh() { if (m_hWnd) Invalidate(); }
  // The window's height showing nLines headlines.
  int GetHeightForLines(int nLines) const;
  // TRUE when the settings differ from the ones it shows (providers, rows, filters).
  BOOL IsDifferent(const CNewsBarModeData& settings) const;
  void ApplySettings(const CNewsBarModeData& settings) { m_settings = settings; Refresh(); }
  const CNewsBarModeData& GetSettings() const { return m_settings; }
  static constexpr int kLineHeight = 18;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CNewsBarModeData m_settings;
};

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
