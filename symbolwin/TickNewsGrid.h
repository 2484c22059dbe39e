#pragma once
// The headline grid of the single-symbol news window: one news item per row
// (a ">>" marker on the selected row, month/day hour:minute, the title) read
// from the window's merged store. It tracks the item under the mouse
// (underlined), tips the time and title, opens an item on a click in the
// main frame's notice window and moves on the window's navigation commands.
// It owns no news.
#include <afxwin.h>

#include <NewsVelt.h>

#include <functional>
#include <vector>

#include "GridWndBase.h"
#include "HookMembers.h"
#include "SymbolNewsList.h"

class CTickNewsWnd;

// Where an opened item goes: the main frame's notice window.
struct TickNewsHooks {
  std::function<void(CWnd* pFrom, const NewsHeadlineRec& rec)> fnShowNotice;
  std::function<void(CWnd* pFrom, const StockNewsRec& rec)> fnShowNewsNotice;
};
ZEPH_HOOKS(TickNewsHooks, fnShowNotice, fnShowNewsNotice)
TickNewsHooks& GetTickNewsHooks();

class CTickNewsGrid : public CGridWndBase {
 public:
  enum { kColMark, kColTime, kColTitle };
  enum { kTipBytes = 80 };
  // Navigation commands of the news window.
  enum {
    kCmdUp = 1, kCmdDown, kCmdPageUpSelect, kCmdPageDownSelect, kCmdPageUp, kCmdPageDown, kCmdLineUp, kCmdLineDown,
    kCmdScrollTo, kCmdTop = 11, kCmdEnd, kCmdOpen
  };

  explicit CTickNewsGrid(CTickNewsWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
  ~CTickNewsGrid() override = default;

  void SetOwner(CTickNewsWnd* pOwner) { m_pOwner = pOwner; }
  BOOL Navigate(int nCommand, int nValue = 0);
  // Top, selection and hot item back to the start; nothing remembered.
  void Reset();
  // The remembered items looked up in the store again (0 when gone).
  void Refind();
  // Forget the remembered items only.
  void ForgetRemembered() {
    m_bHasSelKey = m_bHasTopKey = FALSE;
  }
  int ItemsFromTop() const;
  // The row height of "國" in the window's font of role 0.
  void MeasureRowHeight();
  // Row height measured, the last page kept full, hit areas reset, repainted.
  void Relayout();
  void ClearRowRects();
  int GetTop() const { return m_nTop; }
  int GetSelected() const { return m_nSelected; }
  int GetHot() const { return m_nHot; }
  int GetRowsPerPageNow() { return GetRowsPerPage(0); }
  // The hit areas of the visible rows (time, title).
  const std::vector<CRect>& GetTimeRects() const { return m_rcTime; }
  const std::vector<CRect>& GetTitleRects() const { return m_rcTitle; }
  // "MM/DD hh:mm" over "--/-- --:--": the digits a text lacks stay dashes.
  static CString TimeText(LPCSTR lpszDate, LPCSTR lpszTime);
  // The tip of an item: its time and title, trailing blanks off, at most 80
  // bytes cut on a character boundary; "" past the store.
  CString GetTipText(int nItem) const;
  // Opens an item by its source: a headline, or the stock news at its
  // place after the store's offset; FALSE when nothing opens.
  BOOL OpenItem(int nItem);

  void DrawBackground(CDC* pDC, RECT* pRect) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  const CSymbolNewsList* Store() const;
  int Count() const;
  CFont* Font() const;
  COLORREF Color(int n) const;
  void InvalidateItem(int nItem);
  // The last page full: the top no further than count - page.
  void ClampTop();
  void RememberTop();
  void RememberSelected();
  // Moves the view; the rows that changed are repainted.
  void SetTopAndSelection(int nTop, int nSelected);
  int Page();

  CTickNewsWnd* m_pOwner;
  int m_nTop = 0;
  int m_nSelected = 0;
  int m_nHot = -1;
  BOOL m_bTracking = FALSE;
  std::vector<CRect> m_rcMark, m_rcTime, m_rcTitle;  // per visible row
  SymbolNewsEntry m_selKey{}, m_topKey{};
  BOOL m_bHasSelKey = FALSE, m_bHasTopKey = FALSE;
};
