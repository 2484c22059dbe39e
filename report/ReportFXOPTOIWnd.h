#pragma once
// The open-interest report: the futures and options positions of the
// verified account in one of three kinds (the main frame's "FXOIPage":
// 0 by contract "Q030", 1 by opening fill "Q050", 2 offsets "Q020"), asked
// of the order-routing server asynchronously beside the header query
// "Q011" (while ShowFutureFin). The message identity of key 3 only tells
// that an answer is ready ("12" and its id) or that the account changed
// (a reload). The panel is the futures match report's.
#include "ReportMatchFutOptWnd.h"

class CReportFXOPTOIWnd : public CReportMatchFutOptWnd {
  DECLARE_DYNAMIC(CReportFXOPTOIWnd)

 public:
  static constexpr UINT kControlID = 9707;
  static constexpr int kIdentityKey = 3;

  CReportFXOPTOIWnd() = default;

  void NextReportKind() override;
  void InitReport() override;
  BOOL ClearReport() override;
  // The header query (while ShowFutureFin) and the kind's query; TRUE when the latter started.
  BOOL SendQueries();

  const CReportTdfQuery& GetDetailQuery() const { return m_detail; }
  // The kinds NextReportKind goes through for a sales-menu kind.
  static std::vector<int> KindsFor(int nSalesMenuKind);
  // The query code of a kind ("Q030", "Q050", "Q020"); empty for any other.
  static CString DetailCode(int nKind);

 protected:
  UINT GetControlID() const override { return kControlID; }
  int GetIdentityKey() const override { return kIdentityKey; }
  void CleanFills() override;
  std::shared_ptr<CReportGridModel> MakeModel() override;
  BOOL PrepareQueries() override;
  std::set<int> GetHiddenColumnChoices() const override;
  std::vector<COLORREF> FigureColors(const double h[8]) const override;

  afx_msg void OnDestroy();
  afx_msg LRESULT OnOIOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOIMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOIReload(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The stored kind, moved to 1 with sales-menu kind 1 (stored back).
  virtual int CurrentKind();
  // The query code of a kind of this window; empty for a kind it does not show.
  virtual CString CodeOfKind(int nKind) const { return DetailCode(nKind); }

  int m_nKind = 0;

 private:
  BOOL Restart(CReportTdfQuery& query, LPCSTR lpszWhat);

  CReportTdfQuery m_detail{TRUE};
};

// The second, smaller open-interest window (made by name only): the real-time
// summary (kind 0, "Q030") and the detail (kind 1, "Q050") of the shared
// "FXOIPage", whatever the sales-menu kind; no link. A stored kind 2 shows
// nothing until the kind is stepped on.
class CReportFXOPTOIWnd2 : public CReportFXOPTOIWnd {
  DECLARE_DYNCREATE(CReportFXOPTOIWnd2)

 public:
  void NextReportKind() override;

 protected:
  std::shared_ptr<CReportGridModel> MakeModel() override;
  void CleanFills() override;
  int CurrentKind() override;
  CString CodeOfKind(int nKind) const override { return nKind == 0 || nKind == 1 ? DetailCode(nKind) : CString(); }
  BOOL HasLink() const override { return FALSE; }
};
