#pragma once
// Module document 7, the basic-attribute view: one symbol's basic-attribute
// line at the top and its attribute window below, over the symbol's quote
// record. The
// workspace gives it its printing, the refresh of its quote record and the
// change of its symbol, which re-points the document's address.
#include <memory>

#include "BaseAttrWnd.h"
#include "ChildView.h"
#include "FontSet.h"
#include "OffscreenDC.h"

class CFontRef;
class CStockKey;

// The view's lower part: the attribute lines; it draws itself for painting
// and printing.
class CBaseAttrPartWnd : public CWnd {
 public:
  void Draw(CDC* pDC);
  void OnSymbolChanged() { if (::IsWindow(m_hWnd)) Invalidate(); }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

class CBaseAttrViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CBaseAttrViewWnd)

 public:
  enum { kPageOfPages = 47021 };
  CBaseAttrViewWnd();
  ~CBaseAttrViewWnd() override;

  // The printer's page: the parts scaled to the paper, with header and footer
  // when there is print information; current and last page 0 without.
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting() override {}
  BOOL GetCurrentSymbol(CString& strSymbol) override;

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
  CBaseAttrPartWnd& GetAttributes() { return m_attributes; }
  // The attribute line's height: its font's and a margin.
  int GetAttrLineHeight();
  // The symbol the view starts with (the document's query; tests may set one).
  void SetStartSymbol(LPCSTR lpszSymbol) { m_strSymbol = lpszSymbol; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  // The two parts at scale s into the DC, each at its place times the scale.
  void DrawParts(CDC* pDC, int nScale);

  CBaseAttrWnd m_attrWnd;
  CBaseAttrPartWnd m_attributes;
  std::unique_ptr<CStockKey> m_pKey;
  CString m_strSymbol;
  CFontSet m_fontSet;
};
