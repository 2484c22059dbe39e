#pragma once
#include <vector>
// CHKModuleViewWnd: module 16, the Hong Kong page below a one-line title
// strip (the symbol's name as a link in the left quarter, the stock-index and
// industry windows in the rest). Its address is "module://16?<symbol>|<list>",
// optionally with a second section ";PG,<symbol>|<list>"; 6204/6205 step
// through that list. Another market's symbol hides the page behind a notice.
#include <functional>

#include "ChildView.h"
#include "FontSet.h"
#include "HKPageWnd.h"

class CStockAttr;
class ITickChild;

class CHKModuleViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CHKModuleViewWnd)

 public:
  static constexpr UINT kPageID = 9676;
  static constexpr UINT kNoticeID = 35082;
  static constexpr UINT kAddToListText = 40034;
  static constexpr UINT kHostMenu = 7510, kFirstKindCmd = 7516;

  CHKModuleViewWnd() = default;
  ~CHKModuleViewWnd() override;

  void OnInitialUpdate() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void EnableDataNotify(BOOL bEnable) override;
  BOOL ExecuteCommandText(LPCSTR) override { return FALSE; }
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  // The page's tab state, kept in the history record when the user leaves.
  BOOL GetNavText(CString& strText) override;

  void SetStockAttr(CStockAttr* pAttr) { m_pStockAttr = pAttr; }
  CHKPageWnd& GetPage() { return m_Page; }
  ITickChild* GetIndexWnd(int i) const { return i == 0 || i == 1 ? m_pIndexWnd[i] : nullptr; }
  void ForEachIndexWnd(const std::function<void(ITickChild*)>& fn);
  // The page's key is a Hong Kong security (type 16, sub type 2, 201, 203, 204).
  BOOL ShowsHongKongSymbol();
  // The page took a new symbol: the index windows follow.
  void OnPageSymbolChange();
  // The symbol to the page, the document's address and history.
  void SetModuleSymbol(const CString& strSymbol);
  // 6204 (bNext FALSE) and 6205: the address list's neighbour; empty for none.
  CString StepSymbol(BOOL bNext);
  void DrawTo(CDC* pDC, int nScale);
  // The settings' fonts applied to the title strip and the page.
  void ApplyFontSettings();

  // ---- the address
  // The query's step symbol: after ";PG," when present, up to its first "|".
  static CString StepSymbolOf(const CString& strQuery);
  // The list id text: after the first "|" of the ";PG," section when present, else of the whole.
  static CString ListTextOf(const CString& strAddress);
  // The symbol parts (before the query's first "|", and after ";PG,") of an
  // address replaced; the list ids and everything else stay.
  static CString ReplaceSymbolParts(const CString& strAddress, const CString& strOld, const CString& strNew);
  // The neighbour of a symbol in a list (wrapping; the first for one not in it).
  static int StepIndex(int nIndex, int nCount, BOOL bNext);
  CString GetUrlListText();
  CString GetUrlStepSymbol();

  // ---- the title strip
  int GetTitleHeight();
  CRect GetTitleRect();
  CRect GetNameRect(CDC* pDC);
  // Menu 7510's kind commands (7516 + k for kind k + 1) left only for the
  // kinds the hosting pane offers.
  static void FilterKindMenu(CMenu* pMenu, const std::vector<int>& kinds);
  CString GetNameText();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReloadMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolActivate(WPARAM, LPARAM) { return 1; }
  afx_msg void OnStepSymbol(UINT nID);
  afx_msg void OnEnable(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  afx_msg void OnAddToList();
  afx_msg void OnFontCmd(UINT nID);
  afx_msg void OnUpdateFontCmd(CCmdUI* pCmdUI);
  // The drawing tools (6231 + tool, 6231 the arrow) on the page's chart tab.
  afx_msg void OnToolCmd(UINT nID);
  afx_msg void OnUpdateToolCmd(CCmdUI* pCmdUI);
  // 6477/6478: the page's symbol opened in its intraday or K-chart page.
  afx_msg void OnOpenTitledLink(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void PlaceIndexWindows();
  void ShowPageAsSymbol();
  void InvalidateTitle();
  void DrawTitle(CDC* pDC, const CRect& rcTitle);
  void DrawNotice(CDC* pDC, const CRect& rc);

  CStockAttr* m_pStockAttr = nullptr;
  CFontSet m_FontSet;
  CString m_strTitle;
  CHKPageWnd m_Page;
  BOOL m_bUnderline = TRUE;
  BOOL m_bInitialised = FALSE;
  ITickChild* m_pIndexWnd[2] = {};
  CObject* m_pIndexObject[2] = {};
  BOOL m_bSetSymbolToDoc = FALSE;
};
