#pragma once
// The toolkit's task panel: groups under captions, each holding link items,
// laid out top to bottom. A click on a link item focuses and selects it
// (one selected per group) and tells the owner (XTPWM_TASKPANEL_NOTIFY).
// Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

#define XTPWM_TASKPANEL_NOTIFY (WM_USER + 9196)  // 10220: wparam a code below, lparam the item
#define XTP_TPN_CLICK 1
#define XTP_TPN_RCLICK 2
#define XTP_TPN_ITEMSELECTED 7  // an item announced as the chosen one without a click

enum XTPTaskPanelPaintTheme {
  xtpTaskPanelThemeOffice2000Plain = 0,
  xtpTaskPanelThemeShortcutBarOffice2007 = 11,
};
enum XTPTaskPanelHotTrackStyle {
  xtpTaskPanelHighlightNone = 0,
  xtpTaskPanelHighlightText = 1,
  xtpTaskPanelHighlightImage = 2,
  xtpTaskPanelHighlightItem = 3,
};
enum XTPTaskPanelItemLayout { xtpTaskItemLayoutDefault = 0 };
enum XTPTaskPanelBehaviour { xtpTaskPanelBehaviourExplorer = 0, xtpTaskPanelBehaviourList = 1 };

class CXTPTaskPanel;
class CXTPTaskPanelGroup;

class CXTPTaskPanelItem {
 public:
  CXTPTaskPanelItem(CXTPTaskPanel* pPanel, UINT nID) : m_pPanel(pPanel), m_nID(nID) {}
  CXTPTaskPanelItem(const CXTPTaskPanelItem&) = delete;
  CXTPTaskPanelItem& operator=(const CXTPTaskPanelItem&) = delete;
  virtual ~CXTPTaskPanelItem() = default;

  UINT GetID() const { return m_nID; }
  void SetCaption(LPCSTR lpszCaption);
  CString GetCaption() const { return m_strCaption; }
  void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
  CString GetTooltip() const { return m_strTooltip; }
  // Where it was laid out, in the panel's client coordinates.
  CRect GetItemRect() const { return m_rcItem; }
  CXTPTaskPanel* GetTaskPanel() const { return m_pPanel; }

 protected:
  friend class CXTPTaskPanel;
  CXTPTaskPanel* m_pPanel;
  UINT m_nID;
  CString m_strCaption, m_strTooltip;
  CRect m_rcItem{0, 0, 0, 0};
};

class CXTPTaskPanelGroupItem : public CXTPTaskPanelItem {
 public:
  CXTPTaskPanelGroupItem(CXTPTaskPanelGroup* pGroup, UINT nID);
  void SetItemSelected(BOOL bSelected);
  BOOL IsItemSelected() const { return m_bSelected; }
  CXTPTaskPanelGroup* GetParentGroup() const { return m_pGroup; }

 private:
  CXTPTaskPanelGroup* m_pGroup;
  BOOL m_bSelected = FALSE;
};

class CXTPTaskPanelGroup : public CXTPTaskPanelItem {
 public:
  using CXTPTaskPanelItem::CXTPTaskPanelItem;

  CXTPTaskPanelGroupItem* AddLinkItem(UINT nID, int nImage = -1);
  int GetItemCount() const { return (int)m_items.size(); }
  CXTPTaskPanelGroupItem* GetAt(int nIndex) const;
  CXTPTaskPanelGroupItem* FindItem(UINT nID) const;
  // The first selected item; null when none.
  CXTPTaskPanelGroupItem* GetSelectedItem() const;
  void RemoveAllItems();

  void SetExpanded(BOOL b) { m_bExpanded = b; }
  BOOL IsExpanded() const { return m_bExpanded; }
  void SetExpandable(BOOL b) { m_bExpandable = b; }
  BOOL IsExpandable() const { return m_bExpandable; }
  void ShowCaption(BOOL b) { m_bCaption = b; }
  BOOL IsCaptionVisible() const { return m_bCaption; }
  void SetSpecialGroup(BOOL b = TRUE) { m_bSpecial = b; }
  BOOL IsSpecialGroup() const { return m_bSpecial; }
  CRect GetCaptionRect() const { return m_rcCaption; }

 private:
  friend class CXTPTaskPanel;
  std::vector<std::unique_ptr<CXTPTaskPanelGroupItem>> m_items;
  BOOL m_bExpanded = TRUE, m_bExpandable = TRUE, m_bCaption = TRUE, m_bSpecial = FALSE;
  CRect m_rcCaption{0, 0, 0, 0};
};

// How the panel looks; a theme fills the colours in RefreshMetrics.
class CXTPTaskPanelPaintManager {
 public:
  CXTPTaskPanelPaintManager() { RefreshMetrics(); }
  virtual ~CXTPTaskPanelPaintManager() = default;
  virtual void RefreshMetrics();
  virtual void FillTaskPanel(CDC* pDC, CXTPTaskPanel* pPanel);
  virtual void DrawGroupCaption(CDC* pDC, CXTPTaskPanelGroup* pGroup);
  virtual void DrawGroupItem(CDC* pDC, CXTPTaskPanelGroupItem* pItem);

  CRect m_rcGroupOuterMargins{0, 0, 0, 0};  // round a group
  CRect m_rcGroupInnerMargins{0, 2, 0, 2};  // round a group's items
  CRect m_rcItemOuterMargins{0, 2, 0, 2};   // round an item
  CRect m_rcItemInnerMargins{0, 2, 0, 2};   // round an item's text
  int m_nCaptionHeight = 22;
  int m_nItemTextHeight = 16;
  COLORREF m_clrBack, m_clrCaption, m_clrCaptionSpecial, m_clrCaptionText, m_clrGroupFace, m_clrText,
      m_clrSelected, m_clrHot, m_clrBorder;
};

class CXTPTaskPanelShortcutBarOffice2007Theme : public CXTPTaskPanelPaintManager {
 public:
  CXTPTaskPanelShortcutBarOffice2007Theme() { RefreshMetrics(); }
  void RefreshMetrics() override;
};

class CXTPTaskPanel : public CWnd {
  DECLARE_DYNAMIC(CXTPTaskPanel)

 public:
  CXTPTaskPanel();
  ~CXTPTaskPanel() override;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetTheme(int nTheme);
  int GetCurrentTheme() const { return m_nTheme; }
  CXTPTaskPanelPaintManager* GetPaintManager() const { return m_pPaintManager.get(); }
  void SetHotTrackStyle(int nStyle) { m_nHotTrack = nStyle; }
  int GetHotTrackStyle() const { return m_nHotTrack; }
  void SetItemLayout(int nLayout) { m_nItemLayout = nLayout; }
  void AllowDrag(BOOL bAllow) { m_bAllowDrag = bAllow; }
  void SetBehaviour(int nBehaviour) { m_nBehaviour = nBehaviour; }
  // Space round the groups (left, top, right, bottom) and between groups.
  void SetMargins(int nLeft, int nTop, int nRight, int nBottom, int nMiddle);

  CXTPTaskPanelGroup* AddGroup(UINT nID, int nImage = -1);
  int GetGroupCount() const { return (int)m_groups.size(); }
  CXTPTaskPanelGroup* GetAt(int nIndex) const;
  CXTPTaskPanelGroup* FindGroup(UINT nID) const;
  void RemoveAllGroups();

  CXTPTaskPanelGroupItem* GetFocusedItem() const { return m_pFocused; }
  void SetFocusedItem(CXTPTaskPanelGroupItem* pItem);
  CXTPTaskPanelGroupItem* GetHotItem() const { return m_pHot; }
  // The link item under a client point; null when none.
  CXTPTaskPanelGroupItem* HitTestItem(CPoint point) const;
  // A click on an item: focuses and selects it, then tells the owner.
  virtual void OnClick(CXTPTaskPanelGroupItem* pItem);
  virtual LRESULT NotifyOwner(WPARAM wCode, LPARAM lParam);
  void Reposition();
  // Draws the whole panel into a DC at the panel's client origin.
  void DrawPanel(CDC* pDC);

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CXTPTaskPanelGroup;
  void ForgetItem(CXTPTaskPanelItem* pItem);
  std::vector<std::unique_ptr<CXTPTaskPanelGroup>> m_groups;
  std::unique_ptr<CXTPTaskPanelPaintManager> m_pPaintManager;
  CXTPTaskPanelGroupItem* m_pFocused = nullptr;
  CXTPTaskPanelGroupItem* m_pHot = nullptr;
  int m_nTheme = xtpTaskPanelThemeOffice2000Plain;
  int m_nHotTrack = xtpTaskPanelHighlightText;
  int m_nItemLayout = xtpTaskItemLayoutDefault;
  int m_nBehaviour = xtpTaskPanelBehaviourExplorer;
  BOOL m_bAllowDrag = TRUE;
  CRect m_rcMargins{8, 8, 8, 8};
  int m_nGroupSpacing = 12;
};
