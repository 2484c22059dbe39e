#pragma once
// The transaction report: the routing server's "Q040" answer for the
// verified account (its records are an HTML body) shown as a sealed text
// page under a title row and the account row. The query is asynchronous:
// the message identity of key 3 tells that its answer is ready ("12" and its
// id) or, in kinds 1 and 4, asks for a reload.
#include <ZephHtmlCtrl.h>

#include "ReportGridModel.h"
#include "OffscreenDC.h"
#include "ReportSummaryTable.h"
#include "ReportTdfQuery.h"
#include "Tamrow.h"

class CReportViewBase;

class CReportQueryTransWnd : public CWnd {
  DECLARE_DYNAMIC(CReportQueryTransWnd)

 public:
  static constexpr UINT kControlID = 9713;
  static constexpr int kIdentityKey = 3;

  CReportQueryTransWnd() = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual void InitReport();
  BOOL BuildReport();
  BOOL SendQuery();
  BOOL ClearReport();

  const CString& GetBody() const { return m_strBody; }
  const CReportTdfQuery& GetQuery() const { return m_tdf; }
  CZephHtmlCtrl& GetHtmlCtrl() { return m_html; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  // The window as shown (title, account row, the page's shown part) into a
  // print or copy DC, from the DC's origin; the page needs the engine's
  // picture (bPage FALSE: the page's place left to its ground).
  void PrintTo(CDC* pDC, BOOL bPage = TRUE);
  // ---- the whole statement page for a print job (window units)
  // Keeps the engine's picture of the whole page and gives its height; FALSE
  // where the engine gives none.
  BOOL TakeWholePage(int& nHeight);
  void DropWholePage();
  // Rows nFrom to nTo of the whole page at the page's place moved down by
  // nFrom, over the window's ground across its width.
  void PrintWholePage(CDC* pDC, int nFrom, int nTo);
  // Where a printed part of the whole page best ends between nFrom and nTo.
  int WholePageBreak(int nFrom, int nTo) const;
  const CRect& GetPageRect() const { return m_rcPage; }
  // The style sheet with its three font-size macros for a size (steps of the font ladder).
  static CString BuildPageHead(const CString& strStyle, int nFontSize);
  // The body of a Q040 answer's records: the text up to the first zero byte, trailing blanks cut.
  static CString BodyOf(const char* pData, int nLength);

 protected:
  CReportViewBase* GetView() const;
  virtual BOOL GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount);
  CString PageHead();
  void ShowBody();
  void ShowEmptyBody();
  void RecalcLayout();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  void Paint(CDC* pDC, const CRect& rc);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSetChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontCommand(UINT nID);
  afx_msg LRESULT OnAccountSet(WPARAM, LPARAM) {
    InitReport();
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CZephHtmlCtrl m_html;
  CString m_strBody = "<body></body>";
  CReportSummaryTable m_summary;
  COffscreenDC m_surface;  // the paint's surface, kept between paints
  CRect m_rcTitle, m_rcAccount, m_rcPage;
  int m_nWholeWidth = 0, m_nWholeHeight = 0;  // the kept picture of the whole page, in its pixels
  CReportTdfQuery m_tdf{TRUE};
  MSGParamQuery m_identity{};
  CReportFontSet m_fonts;
  CReportColorSelectorPtr m_selector = std::make_shared<CReportColorSelector>(1);
};
