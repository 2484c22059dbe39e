#pragma once
// The cheque-rate module's filter page (Html/ChequeRateFilter.html): the
// range, type and class groups the module's chart counts. It keeps the three
// texts itself; its address carries them so the page shows the stored filter,
// and each accepted filter reaches the parent as 0x700 with a CString* of the
// groups joined by "-". The checks, the page bridge and the messages are the
// time-and-sales filter page's.
#include "ChequeRateDetailHtml.h"

class CTickChartChequeRateHtmlWnd : public ZEVChequeRateDetailHtmlWnd {
 public:
  static constexpr const char* kChequePageFile = "Html/ChequeRateFilter.html";
  static constexpr const char* kDefaultRange = "10,1,30";
  static constexpr const char* kDefaultTypes = "1,2,3,4";
  static constexpr const char* kDefaultClasses = "1,2";

  // A stored filter ("range-types-classes") replaces the texts when it has
  // exactly three non-empty parts (empty ones between "-" do not count);
  // anything else leaves them.
  BOOL SetStoredFilter(const CString& strFilter);
  // Loads the page with the texts and sends them to the parent once.
  void OnInitialUpdate();
  // The joined texts into *pOut when all three are set; else *pOut stays.
  void GetPageParam(CString* pOut) const;
  CString GetFilterText() const;

  UINT ApplyFilter(LPCSTR lpszRange, LPCSTR lpszTypes, LPCSTR lpszClasses) override;
  CString GetPageFile() const override { return kChequePageFile; }
  CString GetPageQuery() const override { return GetFilterText(); }
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;
  // The module's page checks, keeps and sends its filter through
  // SetRateParams; the time-and-sales page's operations are not its own.
  void SetRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) override { ApplyFilter(lpszA, lpszB, lpszC); }
  void GetRateParams(LPCSTR, LPCSTR, LPCSTR, CString& strOut) override;
  void ApplyRateParams(LPCSTR, LPCSTR, LPCSTR) override {}
  void GetRateParams2(LPCSTR, LPCSTR, LPCSTR, CString&) override {}

  // Draws itself into a print DC: at scale 1 into the surface the rate pages
  // share, copied to the DC; straight into it at the scale when no surface
  // can be had.
  void DrawForPrint(CDC* pDC, int nScale);
  // The rate pages' one off-screen surface, at least cx x cy (exactly when
  // recreated); null when it cannot be made.
  static CDC* GetOffscreenDC(int cx, int cy, BOOL bRecreate);
  int GetFontStep() const { return m_nFontStep; }

 protected:
  const char* LogName() const override { return "CTickChartChequeRateHtmlWnd"; }
  int GetStartPageCode() const override { return 10; }
  void SendFilter();
  afx_msg LRESULT OnColorScheme(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnFontSize(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strRange{kDefaultRange};
  CString m_strTypes{kDefaultTypes};
  CString m_strClasses{kDefaultClasses};
  int m_nFontStep = 1;  // 6105 small, 6106 medium, 6107 large
};
