#pragma once
// The stand-alone time-and-sales module (module 19): the view the page makes
// for "module://19?<symbol>" (CTickTSBaseModuleWnd) holds one module pane
// (CTickPaneTSModuleWnd): a single-symbol pane of its own settings reduced
// to one child, the module list, under the filter page. The list's filter
// selection is kept in the page's history record and restored from it.
#include <memory>

#include "ChequeRateHtml.h"
#include "ChildView.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

class CTickTSModuleWnd;

class CTickPaneTSModuleWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CTickPaneTSModuleWnd)

 public:
  static constexpr UINT kFilterPageID = 1000;
  static constexpr UINT kDateTimer = 1001;
  static constexpr UINT kDateElapse = 3000;

  CTickPaneTSModuleWnd() = default;
  ~CTickPaneTSModuleWnd() override = default;

  CModeData* GetModeDataOfKind(int nKind) override {
    return nKind == CTickModeData::kPaneKind ? &m_data : nullptr;
  }
  CRuntimeClass* GetChildClassFor(int nKind) override;
  void InitPane() override;
  void RecalcLayout(CDC* pDC, int nLayout) override;
  void DrawPane(CDC* pDC) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;

  CTickModeData& GetSettings() { return m_data; }
  CTickTSModuleWnd* GetList();
  ZEVChequeRateDetailHtmlWnd& GetFilterPage() { return m_page; }
  // "kinds&subkind" of the list; empty without one.
  void GetNavText(CString& strText);
  // The trade date text of the key (field 3, "%Y/%m/%d"), "--/--/--" without one.
  CString GetTradeDateText();
  void UpdateTradeDate();
  // The page address's symbol (its query, trimmed), else the settings' symbol.
  CString GetPageSymbol();
  // The history record's extra part: "kinds&subkind" to the list.
  void RestoreNavState();
  // Height of the filter page for a title row height.
  static int FilterPageHeight(int nRowCount, int nTitleRow);

 protected:
  void PostNcDestroy() override {}
  void InitModeData();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point) {}
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnReloadData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnForwardCommand(UINT nID);
  afx_msg void OnFontSizeCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CTickModeData m_data;
  ZEVChequeRateDetailHtmlWnd m_page;
};

class CTickTSBaseModuleWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CTickTSBaseModuleWnd)

 public:
  static constexpr UINT kPaneID = 9290;

  CTickTSBaseModuleWnd() = default;

  void OnInitialUpdate() override;
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  BOOL GetNavText(CString& strText) override;
  // Prints the pane scaled to the paper with the header and footer.
  void PrintPane(CDC* pDC, int nOrientation, CPrintInfo* pInfo);
  CTickPaneTSModuleWnd& GetPane() { return m_pane; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnReloadData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontSizeCommand(UINT nID);
  afx_msg void OnUpdateFontCmd(CCmdUI* pCmdUI);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  CTickPaneTSModuleWnd m_pane;
  BOOL m_bRegistered = FALSE;
};
