#pragma once
// The futures and options match report: the fills of the verified futures
// account from the message service (identity key 2), with the account's
// figures from the order-routing header query "Q011" (asynchronous: its
// ready notice comes as a message of identity key 3) while the main frame
// shows futures finance figures; otherwise a link to the account's
// transaction report takes the right end of the account row.
#include "ReportMatchWnd.h"
#include "ReportTdfQuery.h"

class CReportMatchFutOptWnd : public CReportMatchWnd {
  DECLARE_DYNAMIC(CReportMatchFutOptWnd)

 public:
  static constexpr UINT kControlID = 9706;
  static constexpr int kIdentityKey = 2, kReadyKey = 3;

  CReportMatchFutOptWnd() = default;

  void NextReportKind() override {}
  void InitReport() override;
  BOOL ClearReport() override;
  // Starts the header query while ShowFutureFin (TRUE when nothing is sent); FALSE when it did not start.
  BOOL SendQueries();

  const CReportTdfQuery& GetHeaderQuery() const { return m_header; }
  const MSGParamQuery& GetReadyIdentity() const { return m_ready; }
  const CRect& GetLinkRect() const { return m_rcLink; }
  BOOL IsLinkHover() const { return m_bLinkHover; }
  // The address the link opens: module 13 with the account as a plain token, else without a query.
  static CString LinkUrl(LPCSTR lpszAccount);
  // Hands the ready texts of a notice ("12" and an answer's id) to the
  // routing library: every row the notice wrote, new or replaced (two answers
  // may be told in one notice), or its newest row when it names none. TRUE
  // when one was taken.
  static BOOL TellReadyTexts(const CMsgSymbol* pSymbol);
  // The eight figures H0 to H7 of the futures header (zeros without one).
  static void HeaderFigures(const COrderHelper& helper, double h[8]);
  // The six figure texts in their order (figures 1 to 6).
  static void FormatFigures(const double h[8], CString texts[6]);
  void RecalcLayout(const CRect& rcClient) override;

 protected:
  UINT GetControlID() const override { return kControlID; }
  int GetIdentityKey() const override { return kIdentityKey; }
  int GetMsgMode() const override { return 1; }
  void CleanFills() override;
  std::shared_ptr<CReportGridModel> MakeModel() override;
  BOOL PrepareQueries() override;
  void OnFilled() override;
  void PaintPanels(CDC* pDC) override;
  CString GetTitleNote() const override;
  // The six figures' text colours (all colour 170).
  virtual std::vector<COLORREF> FigureColors(const double h[8]) const;
  void InvalidateFigures();
  // Whether the account row ends in the transaction report's link (without ShowFutureFin).
  virtual BOOL HasLink() const { return TRUE; }

  afx_msg void OnDestroy();
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFutOptMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFutOptReload(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
  DECLARE_MESSAGE_MAP()

  CReportTdfQuery m_header{TRUE};

 private:
  MSGParamQuery m_ready{};
  CRect m_rcLink;
  BOOL m_bLinkHover = FALSE;
  BOOL m_bLinkLogged = FALSE;
};
