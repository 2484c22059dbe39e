#pragma once
// The titled boxes of named entries that the link view and the navigation
// views show: a panel (background, framed title, a flat scroll bar at the
// right) holding a grid of text cells. The user points at an entry with the
// mouse or the keys and picks it with a click or Enter; the panel tells its
// parent, which reads the entry's target and opens it.
//
// CLinkGridWnd lays entries out row by row; CNavGridWnd column by column,
// with a message mode and centred texts. Scrolling is by rows in both: the
// scroll position is the first row shown.
#include <afxwin.h>

#include <memory>

#include "FlatScrollbar.h"
#include "FontSet.h"

// The pick notification from the grid to the panel and from the panel to its
// parent (WM_NOTIFY, wParam the sender's id, code 0): 32 bytes, zero-filled.
struct NMLINKGRID {
  NMHDR hdr;
  int nIndex;
};
static_assert(sizeof(NMLINKGRID) == 32, "pick record");

class CLinkGridPanel;

class CLinkGridWnd : public CWnd {
 public:
  CLinkGridWnd() = default;
  ~CLinkGridWnd() override = default;

  // ---- entries (list A names, list B targets)
  CStringArray& Names() { return m_names; }
  CStringArray& Targets() { return m_targets; }
  int GetCount() const { return static_cast<int>(m_names.GetSize()); }
  int GetCurrent() const { return m_nCur; }
  void SetCurrent(int nIndex) { m_nCur = nIndex; }
  int GetFirstRow() const { return m_nFirstRow; }
  void SetFirstRow(int nRow) { m_nFirstRow = nRow < 0 ? 0 : nRow; }
  // First entry shown: the first row's first entry.
  virtual int GetFirstIndex() const { return m_nFirstRow * m_nWantCols; }
  int GetWantedColumns() const { return m_nWantCols; }
  void SetWantedColumns(int n) { m_nWantCols = n < 0 ? 0 : n; }
  int GetColumns() const { return m_nCols; }
  int GetRows() const { return m_nRows; }
  void UpdateRows();
  int GetMargin() const { return m_nMargin; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetCellNeed() const { return m_nCellNeed; }
  int GetCellWidth() const;
  CRect GetCurrentRect() const { return m_rcCur; }
  void SetColors(COLORREF clrBack, COLORREF clrText, COLORREF clrCurText);

  // ---- font
  CFontSet& GetFontSet() { return m_fontSet; }
  // Takes the size, measures again, takes the wanted columns; invalidates.
  void SetGridFontSize(int nSize);
  // The largest size of the ladder at which all wanted columns fit the width.
  void FitFont();

  // ---- geometry (client coordinates)
  // Rows whose cells fit a grid of that height, at most the rows there are.
  virtual int VisibleRows(int nHeight) const;
  int VisibleRows() const;
  // The cell of an entry; empty for an invalid index or no cell size.
  virtual CRect GetEntryRect(int nIndex) const;
  // The entry under a point (its cell in *pRect); -1 for none.
  int HitTest(CPoint pt, CRect* pRect = nullptr) const;
  // Scroll lines that bring an entry into view: negative up, positive down.
  virtual int LinesToShow(int nIndex, int nVisible) const;

  // ---- keys; Enter picks, the others move the current entry
  void HandleKey(UINT nChar);
  // Draws background and cells (painting, printing).
  void Draw(CDC* pDC);

 protected:
  // The row (from the top of the whole grid) and column of an entry.
  virtual int RowOf(int nIndex) const;
  virtual int ColumnOf(int nIndex) const;
  // The entry at an absolute row and a column; -1 for none.
  virtual int IndexAt(int nRow, int nColumn) const;
  // The entry a key moves to from a (n entries, V rows shown); FALSE: no move.
  virtual BOOL KeyTarget(UINT nChar, int a, int nVisible, int& nTarget) const;
  virtual UINT TextFormat() const { return DT_LEFT; }
  virtual BOOL IsMessageMode() const { return FALSE; }
  // Measures the cell need, row height and margin in the grid font.
  void Measure();
  void SendPick(int nIndex);
  CLinkGridPanel* GetPanel() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CStringArray m_names;
  CStringArray m_targets;
  int m_nFirstRow = 0;
  int m_nCur = -1;
  CRect m_rcCur{0, 0, 0, 0};
  COLORREF m_clrBack = RGB(255, 255, 255);
  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrCurText = RGB(0, 0, 0);
  int m_nWantCols = 4;
  int m_nCols = 4;
  int m_nRows = 0;
  int m_nCellNeed = 0;
  int m_nRowHeight = 0;
  int m_nMargin = 2;
  CFontSet m_fontSet;
  CPoint m_ptLast{-1, -1};
};

class CNavGridWnd : public CLinkGridWnd {
 public:
  int GetFirstIndex() const override { return m_nRows > 0 ? m_nFirstRow : 0; }
  int LinesToShow(int nIndex, int nVisible) const override;
  void SetMessageMode() { m_bMessage = TRUE; }
  void SetCenterText() { m_bCenter = TRUE; }
  BOOL IsMessageMode() const override { return m_bMessage; }

 protected:
  int RowOf(int nIndex) const override;
  int ColumnOf(int nIndex) const override;
  int IndexAt(int nRow, int nColumn) const override;
  BOOL KeyTarget(UINT nChar, int a, int nVisible, int& nTarget) const override;
  UINT TextFormat() const override { return m_bCenter ? DT_CENTER : DT_LEFT; }

 private:
  BOOL m_bMessage = FALSE;
  BOOL m_bCenter = FALSE;
};

class CLinkGridPanel : public CWnd {
 public:
  enum { kGridId = 9571, kScrollId = 9572, kScrollWidth = 16, kTitleText = 47262 };

  CLinkGridPanel() = default;
  ~CLinkGridPanel() override = default;

  void SetTitle(LPCSTR lpszTitle);
  CString GetTitle() const { return m_strTitle; }
  // FALSE (nothing added) for an empty name. A target may be empty (an entry
  // without one is shown and picks nothing); only null is refused.
  BOOL AddItem(LPCSTR lpszName);
  BOOL AddTarget(LPCSTR lpszTarget);
  void RemoveAll();
  int GetCount() { return Grid().GetCount(); }
  // FALSE outside the entries; the target when list B is long enough.
  BOOL GetItem(int nIndex, CString& strName, CString& strTarget);
  // FALSE (nothing changed) for an invalid index; no repaint.
  BOOL SetCurSel(int nIndex);
  int GetCurSel() { return Grid().GetCurrent(); }
  void SetColumns(int nColumns) { Grid().SetWantedColumns(nColumns); }
  void UpdateRows() { Grid().UpdateRows(); }
  // The five further colours are kept, not drawn.
  void SetColors(int nStyle, COLORREF clrBack, COLORREF clrTitleText, COLORREF clrTitleFrame, COLORREF clrText,
                 COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4, COLORREF clr5, COLORREF clrCurText);
  void SetFontSize(int nGridSize, int nTitleSize);
  // The view's WM_KEYDOWN: Page Up/Down scroll first, then the grid's keys.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Draws the panel into a print or preview DC whose mapping shows the view
  // at nScale device pixels a unit.
  void Print(CDC* pDC, int nScale);

  // ---- what the grid and the tests reach
  CLinkGridWnd& Grid();
  CFlatScrollbar& ScrollBar() { return m_scroll; }
  const SCROLLINFO& GetScrollState() const { return m_si; }
  BOOL IsScrollShown() const;
  int GetTitleHeight();
  COLORREF GetBackColor() const { return m_clrBack; }
  // Scrolls until the entry is shown.
  void EnsureVisible(int nIndex);
  // The panel layout for its size.
  void Layout(int cx, int cy);

 protected:
  virtual std::unique_ptr<CLinkGridWnd> NewGrid() const { return std::make_unique<CLinkGridWnd>(); }
  void ApplyScrollInfo(int nMax, int nPos, int nPage);
  void DrawPanel(CDC* pDC);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CLinkGridWnd> m_pGrid;
  CFlatScrollbar m_scroll;
  SCROLLINFO m_si{};
  CString m_strTitle;
  COLORREF m_clrBack = RGB(0, 0, 0);
  COLORREF m_clrTitleText = RGB(255, 255, 255);
  COLORREF m_clrTitleFrame = RGB(255, 255, 255);
  COLORREF m_clrMore[5] = {};
  CFontSet m_fontSet;
};

class CNavGridPanel : public CLinkGridPanel {
 public:
  enum { kMessageText = 47263 };
  // Empties both lists, shows one entry with the text (string 47263 for an
  // empty one) and turns the grid's message mode on for good.
  void ShowMessage(LPCSTR lpszText);
  void SetCenterText();
  // Both arrays given and equal, byte for byte, to lists A and B.
  BOOL IsSameContent(const CStringArray* pNames, const CStringArray* pTargets);
  CNavGridWnd& NavGrid() { return static_cast<CNavGridWnd&>(Grid()); }

 protected:
  std::unique_ptr<CLinkGridWnd> NewGrid() const override { return std::make_unique<CNavGridWnd>(); }
};

// ---- the child views that show one panel (the link view, the navigation views)

#include <functional>

#include "ChildView.h"
#include "HookMembers.h"

class CCmdUI;

// What those views ask of the program; set once by the program's wiring, an
// unset member answers "none".
struct GridViewHooks {
  // The stock manager's notify list: 1 added (0 already listed), 1 removed.
  std::function<int(HWND hWnd)> fnAddNotifyWnd;
  std::function<int(HWND hWnd)> fnRemoveNotifyWnd;
  // The main frame's command bars offer no symbol list.
  std::function<void(CWnd* pWnd)> fnClearBarSymbolList;
  // The main frame's typed-command entry takes a text with a code.
  std::function<void(CWnd* pWnd, int nCode, LPCSTR lpszText)> fnPostTypedCommand;
  // The main frame's window text (print headers).
  std::function<CString(CWnd* pWnd)> fnMainFrameTitle;
  // The symbol-list manager's group: its name, and per entry a key and a
  // display name; FALSE when it cannot be read.
  std::function<BOOL(int nType, LPCSTR lpszID, CString& strTitle, CStringArray& arrKeys, CStringArray& arrNames)>
      fnReadGroup;
  // The list identifiers of a group (type-5 entries that are groups).
  std::function<BOOL(LPCSTR lpszGroupID, CStringArray& arrIDs)> fnGroupListIDs;
  // The rows of an information table of the quote data (each a CStringArray*); null when not loaded.
  std::function<const CPtrArray*(int nTable)> fnInfoRows;
  // The configuration's module list of a map code: FALSE when the code has no
  // map group or no list; items as name, address and access flags.
  std::function<BOOL(int nCode, CString& strTitle, int& nColumns, CStringArray& arrNames, CStringArray& arrUrls,
                     CDWordArray& arrFlags)>
      fnGetModules;
  // The login's order-routing service kind (0 none, 1, 2, 4).
  std::function<int()> fnOrloServiceType;
  // The main frame's active page tab id and its remembered page tab id (-1 none).
  std::function<int(CWnd* pWnd)> fnActiveTabId;
  std::function<int(CWnd* pWnd)> fnRememberedTabId;
  // WM_COMMAND to the window's main frame.
  std::function<void(CWnd* pWnd, UINT nID)> fnSendFrameCommand;
};
ZEPH_HOOKS(GridViewHooks, fnAddNotifyWnd, fnRemoveNotifyWnd, fnClearBarSymbolList, fnPostTypedCommand,
           fnMainFrameTitle, fnReadGroup, fnGroupListIDs, fnInfoRows, fnGetModules, fnOrloServiceType,
           fnActiveTabId, fnRememberedTabId, fnSendFrameCommand)
GridViewHooks& GetGridViewHooks();

class CGridViewWnd : public CChildViewWnd {
 public:
  enum { kPanelId = 9570 };
  CGridViewWnd() = default;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // slot 49: the panel scaled to the paper, with header and footer when the
  // print dialog gives a last page.
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // Refills the panel from the view's source.
  virtual void Refresh() = 0;
  virtual CLinkGridPanel& Panel() = 0;
  CFontSet& GetFontSet() { return m_fontSet; }
  // Both panel sizes: the font manager's largest size.
  void ApplyFontSize();
  // The colour scheme's entries 20, 336, 337, 335, 255, 331, 330, 333, 332, 334.
  void ApplyColors();

 protected:
  // An entry was picked (its index already checked).
  virtual void OnPick(int nIndex) = 0;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnQuoteData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
  afx_msg void OnFontLarger() { m_fontSet.IncreaseFontSize(); }
  afx_msg void OnFontSmaller() { m_fontSet.DecreaseFontSize(); }
  afx_msg void OnFontDefault() { m_fontSet.ResetFontSize(); }
  afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
  afx_msg void OnUpdateListCombo(CCmdUI* pCmdUI);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  CFontSet m_fontSet;
};
