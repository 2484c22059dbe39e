#pragma once
// Module document 7, the basic-attribute view: one symbol's basic-attribute
// line at the top and its basic-attribute page (CBaseAttrHtmlWnd) below, over
// the symbol's quote record. The symbol, and the list the previous and next
// commands step through, come from the document's address (";PG,<symbol>|<list>"
// or the whole query); a symbol change re-points the address.
#include <memory>

#include "BaseAttrHtmlWnd.h"
#include "BaseAttrWnd.h"
#include "ChildView.h"
#include "FontSet.h"
#include "OffscreenDC.h"

class CFontRef;
class CStockKey;

class CBaseAttrViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CBaseAttrViewWnd)

 public:
  enum { kPageOfPages = 47021, kIdHeader = 9655, kIdPage = 9656 };
  CBaseAttrViewWnd();
  ~CBaseAttrViewWnd() override;

  // The printer's page: the parts scaled to the paper, with header and footer
  // when there is print information; current and last page 0 without.
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting() override {}
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  void EnableDataNotify(BOOL bEnable) override;
  BOOL ExecuteCommandText(LPCSTR) override { return FALSE; }

  // The symbol of the document's address: after ";PG," when there is one,
  // cut at "|"; empty without a document.
  CString GetPageSymbol();
  // The list text after the "|" (from ";PG," on); FALSE when there is none.
  BOOL GetPageListText(CString& strList);
  // The symbol before or after the page symbol in the page's list (direction
  // 0 or 1); no wrap-around, a symbol not in the list steps to the first.
  BOOL StepSymbol(int nDirection, CString& strOut);
  void UpdatePrevNext();
  BOOL IsPrevEnabled() const { return m_bPrevEnabled; }
  BOOL IsNextEnabled() const { return m_bNextEnabled; }
  int GetFontSize() const { return m_fontSet.GetFontSize(); }
  CFontSet& GetFontSet() { return m_fontSet; }

  // Lets the held quote record go and takes the symbol's, refreshed; TRUE
  // when one was obtained.
  BOOL RefreshQuoteKey(LPCSTR lpszSymbol);
  // The new symbol goes into the document's address (replacing the current
  // one), the record is refreshed, the parts laid out and told.
  void SetSymbol(LPCSTR lpszSymbol);
  CString GetSymbol() const { return m_strSymbol; }
  CStockKey* GetStockKey() const { return m_pKey.get(); }
  CFontRef* GetTableFontRef();
  CFontRef* GetFontRef(int nSize);
  CBaseAttrWnd& GetAttrWnd() { return m_attrWnd; }
  CBaseAttrHtmlWnd& GetAttributes() { return m_attributes; }
  // The attribute line's height: its font's and a margin.
  int GetAttrLineHeight();
  // The symbol the view starts with (the document's page symbol; tests may set one).
  void SetStartSymbol(LPCSTR lpszSymbol) { m_strSymbol = lpszSymbol; }
  // A 1124 record of the stock manager: non-zero when the view used it.
  LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnColorScheme(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM);
  afx_msg void OnStepSymbol(UINT nID);
  afx_msg void OnUpdateStepSymbol(CCmdUI* pCmdUI);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
  // 6477 the symbol's intraday page, 6478 its K-chart page.
  afx_msg void OnOpenSymbolPage(UINT nID);
  afx_msg void OnAddToSymbolList();
  afx_msg void OnUpdateEnabled(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  // The two parts at scale s into the DC, each at its place times the scale.
  void DrawParts(CDC* pDC, int nScale);

  CBaseAttrWnd m_attrWnd;
  CBaseAttrHtmlWnd m_attributes;
  BOOL m_bNextEnabled = FALSE, m_bPrevEnabled = FALSE;
  BOOL m_bRegistered = FALSE;
  BOOL m_bReload = FALSE;  // a reset came while hidden
  std::unique_ptr<CStockKey> m_pKey;
  CString m_strSymbol;
  CFontSet m_fontSet;
};
