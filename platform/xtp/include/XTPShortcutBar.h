#pragma once
// The toolkit's shortcut bar: a column of items, each naming a window. The
// selected item's window fills the client part above the item rows; the
// first "expanded lines" items are rows of their own, the rest sit as small
// boxes in the expand area at the bottom. Clicks on items tell the owner
// (XTPWM_SHORTCUTBAR_NOTIFY). Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "XTPToolTipContext.h"

#define XTPWM_SHORTCUTBAR_NOTIFY (WM_USER + 9191)  // 10215: wparam a code below
#define XTP_SBN_SELECTION_CHANGING 1  // lparam the item; a nonzero answer keeps the selection
#define XTP_SBN_RCLICK 2              // lparam the client point (x the signed low word, y the high word)
#define XTP_SBN_SELECTION_CHANGED 3   // lparam the item

enum XTPShortcutBarPaintTheme {
  xtpShortcutThemeOffice2000 = 0,
  xtpShortcutThemeOfficeXP = 1,
  xtpShortcutThemeOffice2003 = 2,
  xtpShortcutThemeOffice2007 = 3,
};

class CXTPShortcutBar;

class CXTPShortcutBarItem {
 public:
  CXTPShortcutBarItem(CXTPShortcutBar* pBar, UINT nID, CWnd* pWnd);
  CXTPShortcutBarItem(const CXTPShortcutBarItem&) = delete;
  CXTPShortcutBarItem& operator=(const CXTPShortcutBarItem&) = delete;
  virtual ~CXTPShortcutBarItem() = default;

  UINT GetID() const { return m_nID; }
  void SetCaption(LPCSTR lpszCaption);
  CString GetCaption() const { return m_strCaption; }
  void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
  CString GetTooltip() const { return m_strTooltip; }
  // The window shown while the item is selected (null: none).
  HWND GetClientWindow() const { return m_hWnd; }
  void SetClientWindow(CWnd* pWnd);
  // A hidden item takes no place; a visible one has a row or a box.
  void SetVisible(BOOL bVisible);
  BOOL IsVisible() const { return m_bVisible; }
  // Laid out as a row of its own (else as a box in the expand area).
  BOOL IsExpanded() const { return m_bExpanded; }
  BOOL IsSelected() const;
  CRect GetItemRect() const { return m_rcItem; }
  CXTPShortcutBar* GetShortcutBar() const { return m_pBar; }

 private:
  friend class CXTPShortcutBar;
  CXTPShortcutBar* m_pBar;
  UINT m_nID;
  HWND m_hWnd = NULL;
  CString m_strCaption, m_strTooltip;
  BOOL m_bVisible = TRUE;
  BOOL m_bExpanded = FALSE;
  CRect m_rcItem{0, 0, 0, 0};
};

// How the bar looks; a theme fills the colours in RefreshMetrics.
class CXTPShortcutBarPaintManager {
 public:
  CXTPShortcutBarPaintManager() { RefreshMetrics(); }
  virtual ~CXTPShortcutBarPaintManager() = default;
  virtual void RefreshMetrics();
  // The background of the whole bar.
  virtual void FillShortcutBar(CDC* pDC, CXTPShortcutBar* pBar);
  // The strip at the bottom with the boxes of the items that have no row.
  virtual void FillExpandArea(CDC* pDC, CXTPShortcutBar* pBar);
  // One item: its row, or its box in the expand area.
  virtual void DrawShortcutItem(CDC* pDC, CXTPShortcutBarItem* pItem);
  // A row's height (the expand area has the same).
  virtual int GetItemHeight() const { return m_nItemHeight; }

  COLORREF m_clrBack, m_clrItem, m_clrItemSelected, m_clrItemHot, m_clrBorder, m_clrText, m_clrExpandArea;
  int m_nItemHeight = 26;
  int m_nBoxWidth = 24;  // an item's box in the expand area
};

class CXTPShortcutBarOffice2007Theme : public CXTPShortcutBarPaintManager {
 public:
  CXTPShortcutBarOffice2007Theme() { RefreshMetrics(); }
  void RefreshMetrics() override;
};

class CXTPShortcutBar : public CWnd {
  DECLARE_DYNAMIC(CXTPShortcutBar)

 public:
  CXTPShortcutBar();
  ~CXTPShortcutBar() override;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetTheme(int nTheme);
  int GetCurrentTheme() const { return m_nTheme; }
  CXTPShortcutBarPaintManager* GetPaintManager() const { return m_pPaintManager.get(); }
  CXTPToolTipContext* GetToolTipContext() { return &m_toolTip; }
  // The button that lets the user choose how many rows show; drawn in the expand area.
  void ShowExpandButton(BOOL bShow);
  BOOL IsExpandButtonVisible() const { return m_bExpandButton; }
  void SetExpandedLinesCount(int nCount);
  int GetExpandedLinesCount() const { return m_nExpandedLines; }

  // Adds an item at the end (pWnd may be given later).
  CXTPShortcutBarItem* AddItem(UINT nID, CWnd* pWnd = nullptr);
  int GetItemCount() const { return (int)m_items.size(); }
  CXTPShortcutBarItem* GetItem(int nIndex) const;
  CXTPShortcutBarItem* FindItem(UINT nID) const;
  void RemoveAllItems();
  // Selects an item (shows its window, hides the others'); tells no one.
  void SelectItem(CXTPShortcutBarItem* pItem);
  CXTPShortcutBarItem* GetSelectedItem() const { return m_pSelected; }
  CXTPShortcutBarItem* GetHotItem() const { return m_pHot; }
  // The visible item under a client point; null when none.
  CXTPShortcutBarItem* HitTest(CPoint point) const;

  // Where the selected item's window goes; the expand area (empty when not shown).
  CRect GetClientPaneRect() const { return m_rcClient; }
  CRect GetExpandAreaRect() const { return m_rcExpand; }
  BOOL IsExpandAreaShown() const { return !m_rcExpand.IsRectEmpty(); }
  void Reposition();

 protected:
  virtual LRESULT NotifyOwner(WPARAM wCode, LPARAM lParam);
  void OnItemClick(CXTPShortcutBarItem* pItem);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::unique_ptr<CXTPShortcutBarItem>> m_items;
  std::unique_ptr<CXTPShortcutBarPaintManager> m_pPaintManager;
  CXTPToolTipContext m_toolTip;
  CXTPShortcutBarItem* m_pSelected = nullptr;
  CXTPShortcutBarItem* m_pHot = nullptr;
  int m_nTheme = xtpShortcutThemeOffice2000;
  int m_nExpandedLines = -1;  // every item a row
  BOOL m_bExpandButton = TRUE;
  CRect m_rcClient{0, 0, 0, 0}, m_rcExpand{0, 0, 0, 0};
};
