#pragma once
// The toolkit's tab control: a custom-drawn strip of tab items (caption,
// data, an optional window shown while the item is selected), with the
// look set through its paint manager. Items are laid out by their captions;
// a click selects an item and tells the parent (TCN_SELCHANGING, which may
// refuse with TRUE, then TCN_SELCHANGE). Main thread only.
#include <afxcmn.h>

#include <memory>
#include <vector>

#include "XTPColorManager.h"

class CXTPTabManager;

enum XTPTabAppearanceStyle {
  xtpTabAppearancePropertyPage = 0,
  xtpTabAppearancePropertyPageSelected = 1,
  xtpTabAppearancePropertyPageFlat = 2,
  xtpTabAppearanceStateButtons = 3,
  xtpTabAppearanceVisualStudio = 4,
  xtpTabAppearanceFlat = 5,
  xtpTabAppearanceExcel = 6,
};
enum XTPTabLayoutStyle { xtpTabLayoutAutoSize = 0, xtpTabLayoutSizeToFit = 1, xtpTabLayoutFixed = 2, xtpTabLayoutCompressed = 3 };
enum XTPTabPosition { xtpTabPositionTop = 0, xtpTabPositionLeft = 1, xtpTabPositionBottom = 2, xtpTabPositionRight = 3 };
enum XTPTabNavigateButton { xtpTabNavigateButtonLeft = 0, xtpTabNavigateButtonRight = 1, xtpTabNavigateButtonClose = 2 };
// The colour set that takes its colours from the caller.
#define xtpTabColorCustom 32

class CXTPTabManagerItem {
 public:
  CXTPTabManagerItem() = default;
  CXTPTabManagerItem(const CXTPTabManagerItem&) = delete;
  CXTPTabManagerItem& operator=(const CXTPTabManagerItem&) = delete;
  virtual ~CXTPTabManagerItem() = default;

  void SetCaption(LPCSTR lpszCaption);
  CString GetCaption() const { return m_strCaption; }
  int GetIndex() const { return m_nIndex; }
  CRect GetRect() const { return m_rcItem; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
  // The window shown while this item is selected (may be attached later).
  HWND GetHandle() const { return m_hWnd; }
  void SetHandle(HWND hWnd);
  int GetImageIndex() const { return m_nImage; }
  void SetImageIndex(int nImage) { m_nImage = nImage; }
  BOOL IsSelected() const;
  void Select();
  void Remove();
  CXTPTabManager* GetTabManager() const { return m_pManager; }
  // Drawn as a ribbon tab (flat, no frame) rather than a plain tab.
  virtual BOOL IsRibbonStyle() const { return FALSE; }

 private:
  friend class CXTPTabManager;
  CXTPTabManager* m_pManager = nullptr;
  CString m_strCaption;
  int m_nIndex = -1;
  CRect m_rcItem{0, 0, 0, 0};
  DWORD_PTR m_dwData = 0;
  HWND m_hWnd = NULL;
  int m_nImage = -1;
};

// A tab drawn in the ribbon's way, with no window of its own.
class CXTPRibbonTabItem : public CXTPTabManagerItem {
 public:
  BOOL IsRibbonStyle() const override { return TRUE; }
};

// Custom colours of colour set xtpTabColorCustom (COLORREF_NULL: the theme's).
struct CXTPTabColorSet {
  COLORREF m_clrButtonNormal = COLORREF_NULL;
  COLORREF m_clrButtonPressed = COLORREF_NULL;
  COLORREF m_clrButtonHighlighted = COLORREF_NULL;
  COLORREF m_clrButtonSelected = COLORREF_NULL;
};

class CXTPTabPaintManager {
 public:
  CXTPTabPaintManager() = default;
  CXTPTabPaintManager(const CXTPTabPaintManager&) = delete;
  CXTPTabPaintManager& operator=(const CXTPTabPaintManager&) = delete;
  virtual ~CXTPTabPaintManager();
  // The fonts made again: the icon title font of the system when
  // IsUseStandardFont, else the GUI font; vertical ones for side tabs.
  virtual void RefreshMetrics();
  void SetUseStandardFont(BOOL bUse) { m_bUseStandardFont = bUse; }
  BOOL IsUseStandardFont() const { return m_bUseStandardFont; }
  // The fonts of the tabs; NULL until RefreshMetrics made them.
  HFONT GetFont() const { return m_hFont; }
  HFONT GetBoldFont() const { return m_hFontBold; }
  HFONT GetVerticalFont() const { return m_hFontVert; }
  HFONT GetBoldVerticalFont() const { return m_hFontVertBold; }
  // Replaces the fonts (the manager owns what it is given; NULL keeps one).
  void SetFonts(HFONT hNormal, HFONT hBold, HFONT hVertical, HFONT hBoldVertical);
  // Switches kept for the tabs' drawing.
  void SetHotTracking(BOOL b) { m_bHotTracking = b; }
  BOOL IsHotTracking() const { return m_bHotTracking; }
  void ShowIcons(BOOL b) { m_bShowIcons = b; }
  BOOL IsShowIcons() const { return m_bShowIcons; }
  void SetBoldSelected(BOOL b) { m_bBoldSelected = b; }
  BOOL IsBoldSelected() const { return m_bBoldSelected; }
  void SetClipHeader(BOOL b) { m_bClipHeader = b; }
  BOOL IsClipHeader() const { return m_bClipHeader; }
  void SetClientMargin(int n) { m_nClientMargin = n; }
  int GetClientMargin() const { return m_nClientMargin; }

  void SetAppearance(int nAppearance) { m_nAppearance = nAppearance; }
  int GetAppearance() const { return m_nAppearance; }
  void SetColor(int nColorSet) { m_nColorSet = nColorSet; }
  int GetColor() const { return m_nColorSet; }
  CXTPTabColorSet* GetColorSet() { return &m_colorSet; }
  void SetLayout(int nLayout) { m_nLayout = nLayout; }
  int GetLayout() const { return m_nLayout; }
  void SetPosition(int nPosition) { m_nPosition = nPosition; }
  int GetPosition() const { return m_nPosition; }
  void SetFlat(BOOL bFlat) { m_bFlat = bFlat; }
  BOOL IsFlat() const { return m_bFlat; }
  void DisableLunaColors(BOOL bDisable) { m_bLunaColorsDisabled = bDisable; }
  BOOL IsLunaColorsDisabled() const { return m_bLunaColorsDisabled; }
  // Space outside each item's caption box (left, top, right, bottom).
  void SetButtonMargin(const CRect& rcMargin) { m_rcButtonMargin = rcMargin; }
  CRect GetButtonMargin() const { return m_rcButtonMargin; }

  // The colours an item is drawn in.
  COLORREF GetItemBackColor(BOOL bSelected, BOOL bHot, BOOL bPressed) const;

 private:
  void FreeFonts();
  int m_nAppearance = xtpTabAppearancePropertyPage;
  int m_nColorSet = 0;
  int m_nLayout = xtpTabLayoutAutoSize;
  int m_nPosition = xtpTabPositionTop;
  BOOL m_bFlat = FALSE;
  BOOL m_bLunaColorsDisabled = FALSE;
  CRect m_rcButtonMargin{0, 0, 0, 0};
  CXTPTabColorSet m_colorSet;
  BOOL m_bUseStandardFont = FALSE;
  BOOL m_bHotTracking = FALSE;
  BOOL m_bShowIcons = TRUE;
  BOOL m_bBoldSelected = FALSE;
  BOOL m_bClipHeader = TRUE;
  int m_nClientMargin = 0;
  HFONT m_hFont = NULL, m_hFontBold = NULL, m_hFontVert = NULL, m_hFontVertBold = NULL;  // owned
};

// The items and the selection, apart from any window.
class CXTPTabManager {
 public:
  CXTPTabManager() = default;
  CXTPTabManager(const CXTPTabManager&) = delete;
  CXTPTabManager& operator=(const CXTPTabManager&) = delete;
  virtual ~CXTPTabManager() = default;

  // Inserts before nItem (at the end when out of range). pNewItem (taken over)
  // gives an item of another kind.
  CXTPTabManagerItem* InsertItem(int nItem, LPCSTR lpszItem, HWND hwndChild = NULL, int nImage = -1,
                                 CXTPTabManagerItem* pNewItem = NULL);
  void DeleteItem(int nItem);
  void DeleteAllItems();
  int GetItemCount() const { return (int)m_arrItems.size(); }
  CXTPTabManagerItem* GetItem(int nIndex) const;
  CXTPTabManagerItem* GetSelectedItem() const { return m_pSelected; }
  int GetCurSel() const { return m_pSelected ? m_pSelected->GetIndex() : -1; }
  // Selects an item (NULL none), telling the owner as a click does.
  virtual void SetSelectedItem(CXTPTabManagerItem* pItem);
  void SetCurSel(int nIndex) { SetSelectedItem(GetItem(nIndex)); }
  CXTPTabManagerItem* HitTest(CPoint point) const;

  CXTPTabPaintManager* GetPaintManager() { return &m_paintManager; }
  // Navigation buttons are not drawn by this control: hiding them always
  // works, showing one fails.
  BOOL ShowNavigateButton(XTPTabNavigateButton nButton, BOOL bShow);

  // Lays the items out from their captions (the width of each: caption,
  // padding and margins), measured with hdc's font.
  void Reposition(HDC hdc);
  // The items' windows fill the control below the strip (the strip then as
  // high as its font needs); without it the strip is the whole control.
  void SetClientArea(BOOL bClientArea) { m_bClientArea = bClientArea; }
  BOOL HasClientArea() const { return m_bClientArea; }
  // Where a selected item's window goes (nothing here: no window of its own).
  virtual void PlaceItemWindow(CXTPTabManagerItem*) {}

 protected:
  friend class CXTPTabManagerItem;
  // A click on an item: selects it.
  virtual void OnItemClick(CXTPTabManagerItem* pItem);
  // Asked before and told after the selection changes.
  virtual BOOL OnBeforeSelChange(CXTPTabManagerItem*) { return TRUE; }
  virtual void OnSelChanged() {}
  virtual void OnItemsChanged() {}
  void UpdateIndexes();

  std::vector<std::unique_ptr<CXTPTabManagerItem>> m_arrItems;
  CXTPTabManagerItem* m_pSelected = nullptr;
  CXTPTabPaintManager m_paintManager;
  int m_nItemPadding = 6;  // each side of a caption
  BOOL m_bClientArea = FALSE;
  int m_nHeaderHeight = 0;
};

class CXTPTabControl : public CWnd, public CXTPTabManager {
  DECLARE_DYNAMIC(CXTPTabControl)

 public:
  CXTPTabControl() = default;
  ~CXTPTabControl() override;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The font captions are drawn and measured in; not owned.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  void Reposition();
  // The area under the strip the selected item's window takes (client area on).
  CRect GetClientItemRect() const;
  void PlaceItemWindow(CXTPTabManagerItem* pItem) override;

 protected:
  BOOL OnBeforeSelChange(CXTPTabManagerItem* pItem) override;
  void OnSelChanged() override;
  void OnItemsChanged() override;
  void DrawItem(CDC* pDC, CXTPTabManagerItem* pItem);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFontMsg(WPARAM, LPARAM);

  HFONT m_hFont = NULL;
  DECLARE_MESSAGE_MAP()
};
