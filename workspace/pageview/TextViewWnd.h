#pragma once
// The base of the page views that show the text of one data page (the
// fixed-page view and the tele-page view): on the stock manager's notify
// list from creation to destruction, owner of its page's quote key, and the
// life cycle the derived views fill in (make the content, load the data,
// take the colour scheme, reload on a data reset, unload, destroy).
#include <afxwin.h>

#include "ChildView.h"

class CStockKey;

class CTextViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CTextViewWnd)

 public:
  CTextViewWnd() = default;
  ~CTextViewWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  CStockKey* GetStockKey() const { return m_pStockKey; }
  const CString& GetSymbol() const { return m_strSymbol; }
  void SetSymbol(LPCSTR lpszSymbol) { m_strSymbol = lpszSymbol; }

  // The cycle: creation makes the content, then loads; a data reset
  // reloads and refreshes; the colour scheme restyles.
  virtual BOOL CreateView() { return TRUE; }
  virtual void DestroyView() {}
  virtual BOOL ApplyStyle() { return TRUE; }
  virtual BOOL LoadData() { return TRUE; }
  virtual void UnloadData() {}
  virtual void ReloadData() {}
  virtual BOOL Refresh() { return TRUE; }
  virtual void DrawContent(CDC* pDC) {}

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorScheme(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The background of the view (colour 20 of its scheme).
  COLORREF SchemeColor(int nNumber, COLORREF clrDefault);

  CStockKey* m_pStockKey = nullptr;  // owned
  CString m_strSymbol;
};
