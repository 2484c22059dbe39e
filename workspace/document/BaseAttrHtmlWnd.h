#pragma once
// The basic-attribute page of one symbol: the HTML text the quote data cache
// keeps as the symbol's data block 15, shown in an HTML control under the
// colour scheme's style sheet at the parent view's font size. The parent view
// (CBaseAttrViewWnd) owns the quote key, the font size and the notifications.
#include <afxwin.h>

#include "ZephHtmlCtrl.h"

class CStockKey;

// Left presses stay in the page (the window itself swallows them); the page
// window hears of each first (OnPageLeftPress).
class CBaseAttrZephHtmlCtrl : public CZephHtmlCtrl {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
};

class CBaseAttrHtmlWnd : public CWnd {
 public:
  enum { kCtrlID = 1, kDBType = 15, kIdsNotAvailable = 42068 };
  CBaseAttrHtmlWnd() = default;

  // The control's switches, then the page. Answers 1.
  int InitControl();
  // The page again: the empty page, then the block as the cache holds it;
  // bAsk also asks the cache to load or refresh the block (its "ready"
  // notice then comes back to the view, which shows it without asking again).
  void Refresh(BOOL bAsk = TRUE);
  void Reload();
  void OnDataReset();
  // Page Up, Page Down, Up and Down scroll the page; other keys do nothing.
  void ScrollByKey(int nKey);
  void Print(CDC* pDC, int nScale);

  // The parent view's key and font size (the system default without a parent).
  virtual CStockKey* GetStockKey();
  virtual int GetFontSize();

  void BuildStyleSheet(CString& strOut);
  // FALSE with no key, no body yet, or a symbol without the page (out then
  // holds the page that says so).
  BOOL GetBody(CString& strOut, BOOL bAsk = TRUE);
  // 1 when the key's kind of symbol has the page.
  int CheckSupported(CStockKey* pKey, CString& strOut);
  static BOOL IsSymbolTypeSupported(int nSymbolType, int nSubType);
  void ReleaseBlockData();
  void ShowEmptyPage();
  // The not-available body: a paragraph of class t10 with string 42068.
  static CString NotAvailableBody();

  // A left press in the page, before the control filters it: nothing here;
  // the single-symbol module's page makes its pane the active frame.
  virtual void OnPageLeftPress() {}

  CBaseAttrZephHtmlCtrl& GetHtmlCtrl() { return m_htmlCtrl; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  int StyleNumber();
  void ShowPage(const CString& strBody);

  CBaseAttrZephHtmlCtrl m_htmlCtrl;
  int m_nDBType = kDBType;
};
