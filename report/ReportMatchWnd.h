#pragma once
// The stock match report: the fills of the verified stock account, fetched
// from the message service (identity key 1) by repeated message queries
// (each starts at what the window holds), handed to the order helper and
// shown in one of five display types, with a title row, the account row
// and the totals below.
#include <OrderHelper.h>
#include <Tamrow.h>
#include <zephStock.h>

#include <memory>
#include <set>

#include "AuthMatchReportCtrl.h"
#include "ReportGridModel.h"
#include "ReportHelper.h"
#include "OffscreenDC.h"
#include "ReportSummaryTable.h"

class CReportViewBase;
class CMsgSymbol;

class CReportMatchWnd : public CWnd {
  DECLARE_DYNAMIC(CReportMatchWnd)

 public:
  static constexpr UINT kControlID = 9703;
  static constexpr int kIdentityKey = 1;

  CReportMatchWnd();
  ~CReportMatchWnd() override;

  virtual void NextReportKind();
  virtual void InitReport();
  virtual BOOL ClearReport();
  BOOL BuildReport();

  CAuthMatchReportCtrl& GetControl() { return m_control; }
  COrderHelper& GetHelper() { return m_helper; }
  CReportHelper& GetReportHelper() { return m_report; }
  CReportGridModel* GetModel() const { return m_model.get(); }
  const MSGParamQuery& GetQuery() const { return m_query; }
  LPARAM GetQueryHandle() const { return m_hQuery; }
  BOOL IsQueryPending() const { return m_bPending; }
  int GetScrollCode() const { return m_nScrollCode; }
  short GetScrollPos() const { return m_nScrollPos; }
  int GetColorSet() const { return m_selector->GetValue(); }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetAccountRect() const { return m_rcAccount; }
  const CRect& GetGridRect() const { return m_rcGrid; }
  const CRect& GetSummaryRect() const { return m_rcSummary; }
  CReportSummaryTable& GetSummaryTable() { return m_summary; }
  // The summary's six rows: first-line and second-line texts and colours; FALSE without a summary.
  BOOL GetSummaryTexts(CString first[6], CString second[6], COLORREF colors[6]);
  // Lays the four areas out in a client rectangle.
  virtual void RecalcLayout(const CRect& rcClient);
  // The window as shown (title, account row, grid, totals) into a print or
  // copy DC, from the DC's origin.
  void PrintTo(CDC* pDC);

 protected:
  CReportViewBase* GetView() const;
  // The host view's account texts of a key (branch, login item, report account); FALSE without them.
  virtual BOOL GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount);
  // The message identity of the window's key (login item text, account text); FALSE without one.
  virtual BOOL GetIdentity(CString& strMsgID, CString& strMsgKey);
  // What the stock and the futures windows differ in: the grid's id, the
  // message identity's key and status mode, the fills they clean, the model
  // they build, what else a build prepares, and the panel below the title.
  virtual UINT GetControlID() const { return kControlID; }
  virtual int GetIdentityKey() const { return kIdentityKey; }
  virtual int GetMsgMode() const { return 0; }
  virtual void CleanFills();
  virtual std::shared_ptr<CReportGridModel> MakeModel();
  virtual BOOL PrepareQueries() { return TRUE; }
  virtual void OnFilled() { InvalidatePanels(); }
  virtual void PaintPanels(CDC* pDC);
  // The fill totals in the bottom area.
  void PaintTotals(CDC* pDC);
  // Whether a message answer rebuilds the grid (the fills are its rows).
  virtual BOOL RefillsOnMessages() const { return TRUE; }
  // After a quote moved the rows of its symbol.
  virtual void OnQuoteUpdated() {}
  // The text after the title, past a gap (none by default).
  virtual CString GetTitleNote() const { return CString(); }
  // The columns the column chooser leaves out (none by default).
  virtual std::set<int> GetHiddenColumnChoices() const { return {}; }
  // The indices of the columns not shown, each after a space (for the log).
  CString HiddenColumnsText();
  void PaintIdentityRow(CDC* pDC, const CString& strText, int nGroups, const CStringArray* pMore, UINT nFirstLabelID);
  void ApplyFonts();
  BOOL StartQuery();
  BOOL IsOwnIdentity(const CMsgSymbol* pSymbol) const;
  void InvalidatePanels();
  // Rows, scroll state and panels of a reload, before its queries.
  void ResetGrid();
  void Paint(CDC* pDC, const CRect& rc);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrolled(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSetChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAccountSet(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHeaderMenu(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnHeaderClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnFontCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

  CAuthMatchReportCtrl m_control;
  CReportSummaryTable m_summary;
  COffscreenDC m_surface;  // the paint's surface, kept between paints
  CRect m_rcTitle, m_rcAccount, m_rcGrid, m_rcSummary;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_helper;
  CReportHelper m_report;  // the summary value and the shared drawing
  LPARAM m_hQuery = 0;
  MSGParamQuery m_query{};
  CReportFontSet m_fonts;
  std::shared_ptr<CReportGridModel> m_model;
  CReportColorSelectorPtr m_selector = std::make_shared<CReportColorSelector>(1);
  int m_nScrollCode = SB_BOTTOM;
  short m_nScrollPos = -1;
  BOOL m_bPending = FALSE;
  BOOL m_bPoolInit = FALSE;

 private:
  BOOL m_bStartFailLogged = FALSE;
};
