#pragma once
// The option board's call and put quote panes: single-symbol panes that live
// as plain children of the option pane, outside the page: settings of their
// own, one quote table shown, the page never marked. The option pane picks the
// series (1537) and hands its fonts in.
#include "TickModeData.h"
#include "TickPaneWnd.h"

class CCallQuotePaneWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CCallQuotePaneWnd)

 public:
  static constexpr UINT kID = 9140;
  CCallQuotePaneWnd() = default;

  CModeData* GetModeDataOfKind(int nKind) override {
    return nKind == CTickModeData::kPaneKind ? &m_modeData : nullptr;
  }
  void InitPane() override;
  void SetDocModified(int, int, int) override {}
  // The report quote table, as kind 1 (the default kind of layout 1) and nothing else.
  CRuntimeClass* GetChildClassFor(int nKind) override;
  // Size 0 keeps the settings' fonts (and marks them the pane's own).
  void SetFonts(int nSize, const CString& strTextFace, const CString& strDigitFace);
  void ApplyFonts();
  // One symbol and nothing else: an empty list of type 5, layout 1 with the
  // quote table, no tabs, indicators or benchmarks.
  void ResetModeData();
  CTickModeData& GetOwnModeData() { return m_modeData; }

 protected:
  virtual LPCSTR GetTableClassName() const { return "CCallReportTickQuoteWnd"; }
  void PostNcDestroy() override {}
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnForwardToMain(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  // A click in the title opens the shown series' page; TRUE when it did.
  BOOL OpenTitleLink(CPoint point);

  CTickModeData m_modeData;
  int m_nFontSize = 0;
  CString m_strTextFace;
  CString m_strDigitFace;
};

class CPutQuotePaneWnd : public CCallQuotePaneWnd {
  DECLARE_DYNCREATE(CPutQuotePaneWnd)

 public:
  static constexpr UINT kID = 9141;

 protected:
  LPCSTR GetTableClassName() const override { return "CPutReportTickQuoteWnd"; }
};
