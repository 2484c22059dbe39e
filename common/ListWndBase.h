#pragma once
// CListWndBase: the one-line scrolling strip (marquee) that panes show in
// place of a list. Items run right to left, endlessly; pointing at an item
// stops them, the mouse drags them, items answer clicks, tooltips and menus.
// A worker posts the tick (1027) every 20 ms, so the strip keeps moving while
// the window's own timers would be starved. Subclasses decide what the items
// are and where they come from.
#include <afxtempl.h>
#include <afxwin.h>
#include <commctrl.h>

#include <new>

#include "PostTimerThread.h"

class CColorScheme;

#define WM_MARQUEE_TICK (WM_USER + 3)  // 1027
#define MARQUEE_LIST_MAX 9
#define MARQUEE_LIST_GAP 20   // pixels after each list
#define MARQUEE_TICK_MS 20
#define IDM_MARQUEE_ITEM 9001  // the item's context menu (first submenu)
#define IDC_MARQUEE_BACKGROUND 995

// Speed settings: an index into fixed step and divisor tables, and the font
// size that scales the step.
class CMarqueeData {
 public:
  CMarqueeData() = default;
  virtual ~CMarqueeData() = default;
  CMarqueeData(const CMarqueeData&) = default;
  CMarqueeData& operator=(const CMarqueeData&) = default;

  // 0..6; the old value, or -1 (nothing changed) outside.
  int SetSpeed(int nSpeed);
  int GetSpeed() const { return m_nSpeed; }
  // 8..28; other values are ignored.
  void SetFontSize(int nSize);
  int GetFontSize() const { return m_nFontSize; }
  // Pixels per move, scaled up with fonts above 12, at least 1.
  int GetStep() const;
  int GetDivisor() const;
  // The panes' three-level setting (1, 2, 3) as a speed index; -1 otherwise.
  static int SpeedIndexOfSetting(int nSetting);

 private:
  int m_nSpeed = 3;
  int m_nFontSize = 12;
};

// One displayed item: a text and its rectangle relative to the item origin.
class CMarqueeItem {
 public:
  CMarqueeItem() : m_strText("test") {}
  virtual ~CMarqueeItem() = default;

  virtual void Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover, CFont* pMain,
                    CFont* pSecond);
  virtual void Measure(CDC* pDC, HFONT hMain, HFONT hSecond);
  virtual int HitTest(int x, int y);
  virtual int GetWidth();
  virtual CRect GetPartRect(int nKind);
  virtual int GetTextWidth();
  // Fills a TTN_NEEDTEXT notification (narrow or wide) whose idFrom holds the
  // part kind; answers 1.
  virtual int GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult);
  virtual void Assign(const CMarqueeItem& other);
  virtual int GetPadding() { return 10; }
  virtual void OnContextMenu(CWnd* pWnd, int x, int y);

  // Copies text into the notification's 80-character buffer in the form it
  // asks for; any window's tip handler can answer through it.
  static void SetTooltip(NMHDR* pNMHDR, LRESULT* pResult, const CString& text);

  CString m_strText;
  CRect m_rect;
};

// Owned item pointers with the class library's array growth; the window
// deletes the items (DeleteItems), never the array.
class CMarqueeItemArray : public CArray<CMarqueeItem*, CMarqueeItem*> {};

// Makes nCount items of class T into the list, as CreateItems asks: the list
// changes only when all were made.
template <class T>
BOOL CreateMarqueeItemsOf(CMarqueeItemArray& list, int nCount) {
  CMarqueeItemArray made;
  for (int i = 0; i < nCount; i++) {
    CMarqueeItem* p = new (std::nothrow) T;
    if (!p) {
      for (INT_PTR j = 0; j < made.GetSize(); j++) delete made[j];
      return FALSE;
    }
    made.Add(p);
  }
  list.SetSize(nCount);
  for (int i = 0; i < nCount; i++) list[i] = made[i];
  return TRUE;
}

class CListWndBase : public CWnd {
  DECLARE_DYNAMIC(CListWndBase)

 public:
  CListWndBase();
  ~CListWndBase() override;

  // A visible child at (0, 0, 1, 1) whose tick thread posts 1027 every 20 ms.
  BOOL Create(CWnd* pParent, UINT nID);

  // ---- overridables, in this order
  virtual void RefillItems();
  virtual BOOL CopyItems(CMarqueeItemArray& dest, CMarqueeItemArray& src);
  virtual void DeleteItems(CMarqueeItemArray& list);
  virtual BOOL CreateItems(CMarqueeItemArray& list, int nCount);
  virtual BOOL LoadItems(CMarqueeItemArray& list);
  virtual void MeasureList(int nIndex);
  virtual void OnBackgroundContextMenu(CWnd* pParent, int x, int y);
  virtual CFont* GetItemFont(int nKind);
  virtual HFONT GetItemFontHandle(int nKind);
  virtual HCURSOR LoadMarqueeCursor(UINT nID);
  virtual void DrawContent(CDC* pDC, const CRect& rcClip, int nBaseX);
  virtual void DrawBackground(CDC* pDC);
  virtual void DropScrolledItems(CMarqueeItemArray& list);
  virtual void AppendItems(CMarqueeItemArray& list);

  void SetActive(int nActive) { m_nActive = nActive ? 1 : 0; }
  int GetActive() const { return m_nActive; }
  BOOL IsLoaded() const { return m_bLoaded; }
  void Pause(BOOL bOn);
  BOOL IsPaused() const { return m_bPaused; }
  BOOL SetFrozen(BOOL bFrozen);
  BOOL IsFrozen() const { return m_bFrozen; }
  void Reset();
  void RenderTo(CDC* pDC);
  int HitTest(int x, int y);

  // Read by panes and tests.
  int GetScrollOffset() const { return m_nScroll; }
  int GetTotalWidth() const;
  int GetListCount() const { return m_nListCount; }
  int GetHoverCode() const { return m_nHover; }
  int GetTopOffset();
  CMarqueeData& GetMarqueeData() { return m_data; }
  CMarqueeItemArray& GetList(int nIndex) { return m_lists[nIndex]; }
  // One tick, as the 1027 handler runs it.
  void RunTick();

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  // The colour scheme of the window's main frame; null when none.
  CColorScheme* GetColorScheme();
  // The item hit code of list nList, item nItem with the part kind left 0.
  static int CodeOf(int nList, int nItem) { return nList * 10000 + nItem * 10; }
  CMarqueeItem* ItemOfCode(int nCode);
  void ScrollBy(int nOld);
  void SetHover(int nCode);

  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnCancelMode();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnMarqueeTick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CMarqueeItemArray m_lists[MARQUEE_LIST_MAX];
  int m_nListWidth[MARQUEE_LIST_MAX] = {};
  CMarqueeData m_data;
  CPostTimerThread m_timer;
  int m_nListCount = 0;
  int m_nScroll = 0;
  int m_nHover = 0;
  int m_nPressed = 0;
  BOOL m_bDragging = FALSE;
  BOOL m_bFrozen = FALSE;
  HCURSOR m_hItemCursor = NULL;
  HCURSOR m_hBackCursor = NULL;
  CPoint m_ptAnchor;
  BOOL m_bLoaded = FALSE;
  int m_nActive = 0;
  BOOL m_bPaused = FALSE;
  int m_nTickCount = 0;

 private:
  void PaintContent(CDC* pDC, const CRect& rcClip);
  void CancelPress();
};
