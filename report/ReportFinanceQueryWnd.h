#pragma once
// The finance report: the credit positions of the verified securities
// account (identity key 0), asked of the order-routing server ("F031" and
// "F040" headers, "F023" positions or, for sales-menu kind 0, "F024" their
// opening fills), at live prices with their maintenance ratios; the account
// row shows the credit figures and the overall ratio, the bottom area the
// account's fill totals from the message service.
#include "ReportMatchWnd.h"
#include "ReportTdfQuery.h"

class CReportFinanceQueryWnd : public CReportMatchWnd {
  DECLARE_DYNAMIC(CReportFinanceQueryWnd)

 public:
  static constexpr UINT kControlID = 9705;
  static constexpr int kIdentityKey = 0;

  CReportFinanceQueryWnd() = default;

  void NextReportKind() override {}
  void InitReport() override;
  BOOL ClearReport() override;
  // The TDF query; TRUE when it started.
  BOOL SendQuery();

  const CReportTdfQuery& GetTdfQuery() const { return m_tdf; }
  // The credit positions' overall maintenance ratio (a fraction; 0 before one was figured).
  double GetPreserveRatio() const { return m_report.GetSummaryValue(); }
  void CalcPreserveRatio();
  // The account row holds its eight cells in three groups: three lines.
  void RecalcLayout(const CRect& rcClient) override;

 protected:
  UINT GetControlID() const override { return kControlID; }
  int GetIdentityKey() const override { return kIdentityKey; }
  std::shared_ptr<CReportGridModel> MakeModel() override;
  BOOL PrepareQueries() override;
  void OnFilled() override;
  void PaintPanels(CDC* pDC) override;
  BOOL RefillsOnMessages() const override { return FALSE; }
  void OnQuoteUpdated() override;
  // What the holdings window differs in: its codes and the rows' data.
  virtual std::vector<CString> QueryCodes() const;
  virtual void CleanPositions() { m_helper.CleanCredit(); }

  afx_msg void OnDestroy();
  afx_msg LRESULT OnFinanceOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFinanceReload(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CReportTdfQuery m_tdf{FALSE};
};

// The holdings report: the finance window's account row, ratio and message
// cycle over the holdings ("F011") under a grouped header; message answers
// rebuild the grid.
class CReportStoreQueryWnd : public CReportFinanceQueryWnd {
  DECLARE_DYNAMIC(CReportStoreQueryWnd)

 public:
  static constexpr UINT kControlID = 9704;

 protected:
  UINT GetControlID() const override { return kControlID; }
  std::shared_ptr<CReportGridModel> MakeModel() override;
  BOOL RefillsOnMessages() const override { return TRUE; }
  std::vector<CString> QueryCodes() const override { return {"F031", "F040", "F011"}; }
  void CleanPositions() override { m_helper.CleanHolding(); }
  DECLARE_MESSAGE_MAP()
};
