#pragma once
// The toolkit's popup window: a small topmost window of items (texts, icons,
// buttons) that expands, shows for a while and collapses in the lower right
// corner of the work area. It never takes the activation. Its parent hears
// WM_XTP_POPUPCONTROLNOTIFY: XTP_PCN_ITEMCLICK with the clicked item, and
// XTP_PCN_STATECHANGED with the control after every change of its state.
// The state moves on window timers (kTimerExpanding, kTimerShow,
// kTimerCollapsing), which a test may deliver itself. Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "XTPColorManager.h"

#define WM_XTP_POPUPCONTROLNOTIFY 10061
#define XTP_PCN_ITEMCLICK 1
#define XTP_PCN_STATECHANGED 2

enum XTPPopupState {
  xtpPopupStateClosed = 0,
  xtpPopupStateExpanding = 1,
  xtpPopupStateShow = 2,
  xtpPopupStateCollapsing = 3,
};

enum XTPPopupAnimation {
  xtpPopupAnimationNone = 0,
  xtpPopupAnimationFade = 1,
  xtpPopupAnimationSlide = 2,
  xtpPopupAnimationUnfold = 3,
};

enum XTPPopupPaintTheme {
  xtpPopupThemeOffice2000 = 0,
  xtpPopupThemeOfficeXP = 1,
  xtpPopupThemeOffice2003 = 2,
  xtpPopupThemeMSN = 3,
  xtpPopupThemeCustom = 4,
};

class CXTPPopupControl;
class CXTPPopupItem;

// How a popup and its items are drawn. A theme fills the colours; callers
// may derive and override the drawing.
class CXTPPopupPaintManager {
 public:
  explicit CXTPPopupPaintManager(XTPPopupPaintTheme theme = xtpPopupThemeOffice2000);
  virtual ~CXTPPopupPaintManager() = default;
  CXTPPopupPaintManager(const CXTPPopupPaintManager&) = delete;
  CXTPPopupPaintManager& operator=(const CXTPPopupPaintManager&) = delete;

  XTPPopupPaintTheme GetTheme() const { return m_theme; }
  // The theme's colours and the text font (the toolkit's regular font).
  virtual void RefreshMetrics();
  // The popup's background: a vertical gradient from the first to the second
  // colour inside a frame.
  virtual void DrawBackground(CDC* pDC, CXTPPopupControl* pControl, CRect rcClient);
  // One item: its background and border, its icon, its text.
  virtual void DrawItem(CDC* pDC, CXTPPopupItem* pItem);
  // The font an item's text is drawn in (its own, else the text font; bold when set).
  CFont* GetItemFont(CXTPPopupItem* pItem);

  CFont m_fntText;
  CFont m_fntTextBold;
  COLORREF m_clrText = 0;
  COLORREF m_clrBackground[2] = {0, 0};
  COLORREF m_clrFrame = 0;
  COLORREF m_clrButtonSelected = 0;
  COLORREF m_clrButtonPressed = 0;
  COLORREF m_clrButtonBorder = 0;

 private:
  XTPPopupPaintTheme m_theme;
};

class CXTPPopupItem {
 public:
  // Colours COLORREF_NULL: no background, no border.
  explicit CXTPPopupItem(LPCRECT rcItem = NULL, LPCSTR lpszCaption = NULL, COLORREF clrBackground = COLORREF_NULL,
                         COLORREF clrBorder = COLORREF_NULL);
  virtual ~CXTPPopupItem();
  CXTPPopupItem(const CXTPPopupItem&) = delete;
  CXTPPopupItem& operator=(const CXTPPopupItem&) = delete;

  CXTPPopupControl* GetPopupControl() const { return m_pControl; }
  CRect GetRect() const { return m_rcItem; }
  void SetRect(const CRect& rc) { m_rcItem = rc; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
  int GetID() const { return m_nID; }
  void SetID(int nID) { m_nID = nID; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  COLORREF GetBorderColor() const { return m_clrBorder; }
  // COLORREF_NULL: the paint manager's text colour.
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  COLORREF GetTextColor() const { return m_clrText; }
  // DrawText flags: DT_LEFT/DT_CENTER/DT_RIGHT, DT_VCENTER with DT_SINGLELINE, DT_WORDBREAK.
  void SetTextAlignment(UINT nFormat) { m_nAlign = nFormat; }
  UINT GetTextAlignment() const { return m_nAlign; }
  void SetBold(BOOL bBold) { m_bBold = bBold; }
  BOOL IsBold() const { return m_bBold; }
  // The item's own font (the popup's text font when none); the item keeps a copy.
  void SetFont(HFONT hFont);
  HFONT GetFont() const { return static_cast<HFONT>(m_font.GetSafeHandle()); }
  // A text item is a link unless told otherwise: drawn underlined while the
  // mouse is over it, and clicked.
  void SetHyperLink(BOOL bHyperLink) { m_bHyperLink = bHyperLink; }
  BOOL IsHyperLink() const { return m_bHyperLink; }
  // A button: clicked, drawn with a frame while hot or pressed.
  void SetButton(BOOL bButton) { m_bButton = bButton; }
  BOOL IsButton() const { return m_bButton; }
  // The item keeps a copy of the icon; the rectangle grows to the icon's size.
  BOOL SetIcon(HICON hIcon);
  HICON GetIcon() const { return m_hIcon; }
  CSize GetIconSize() const { return m_szIcon; }
  // Clicks and the hot look go to links and buttons only.
  BOOL IsClickable() const { return m_bButton || (m_bHyperLink && !m_strCaption.IsEmpty()); }
  BOOL IsHot() const;
  BOOL IsPressed() const;

  // The height of the text at the item's width in its font and alignment;
  // the rectangle's bottom is moved to fit it. Returns the height.
  int CalculateHeight();
  // The width of the text on one line; the rectangle's right is moved to fit it.
  int CalculateWidth();

  void RedrawControl();

 private:
  friend class CXTPPopupControl;
  CXTPPopupControl* m_pControl = nullptr;
  CRect m_rcItem;
  CString m_strCaption;
  COLORREF m_clrBackground, m_clrBorder;
  COLORREF m_clrText = COLORREF_NULL;
  UINT m_nAlign = DT_LEFT;
  BOOL m_bBold = FALSE;
  BOOL m_bHyperLink = TRUE;
  BOOL m_bButton = FALSE;
  CFont m_font;
  HICON m_hIcon = NULL;
  CSize m_szIcon{0, 0};
  int m_nID = 0;
};

class CXTPPopupControl : public CWnd {
 public:
  static constexpr UINT_PTR kTimerExpanding = 1;
  static constexpr UINT_PTR kTimerShow = 2;
  static constexpr UINT_PTR kTimerCollapsing = 3;

  CXTPPopupControl();
  ~CXTPPopupControl() override;

  // Items (the control owns them, in drawing order).
  CXTPPopupItem* AddItem(CXTPPopupItem* pItem);
  void RemoveItem(CXTPPopupItem* pItem);
  void RemoveAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CXTPPopupItem* GetItem(int nIndex) const;
  // The item under a client point (the last drawn first), else null.
  CXTPPopupItem* HitTest(CPoint pt) const;

  void SetPopupSize(CSize sz) { m_szPopup = sz; }
  CSize GetPopupSize() const { return m_szPopup; }
  // The lower right corner of the popup on the screen; (-1, -1) (the start)
  // puts it at the lower right corner of the work area.
  void SetPopupPos(CPoint pt) { m_ptPopup = pt; }
  CPoint GetPopupPos() const { return m_ptPopup; }
  // How long the popup stays shown (ms; 0: until it is closed), how long it
  // takes to expand and to collapse (ms), and how opaque it is (0-255).
  void SetShowDelay(UINT nDelay) { m_nShowDelay = nDelay; }
  UINT GetShowDelay() const { return m_nShowDelay; }
  void SetAnimateDelay(UINT nDelay) { m_nAnimateDelay = nDelay; }
  UINT GetAnimateDelay() const { return m_nAnimateDelay; }
  void SetTransparency(BYTE bTransp) { m_nTransparency = bTransp; }
  BYTE GetTransparency() const { return m_nTransparency; }
  void SetPopupAnimation(XTPPopupAnimation animation) { m_animation = animation; }
  XTPPopupAnimation GetPopupAnimation() const { return m_animation; }
  // A built-in theme, or a paint manager of the caller's (owned from then on).
  void SetTheme(XTPPopupPaintTheme theme);
  void SetTheme(CXTPPopupPaintManager* pPaintManager);
  XTPPopupPaintTheme GetTheme() const { return m_pPaintManager ? m_pPaintManager->GetTheme() : m_theme; }
  // Made at its first use: its fonts are not needed before the popup is shown.
  CXTPPopupPaintManager* GetPaintManager() const;

  // Makes the window (hidden) with pParentWnd as the notified owner.
  virtual BOOL Create(CWnd* pParentWnd);
  // Places, shows without activation and starts expanding. FALSE when the
  // window cannot be made.
  virtual BOOL Show(CWnd* pParent);
  // Ends at once: the window goes, the state becomes closed (told).
  virtual void Close();
  // Starts collapsing now (as when the show delay ends).
  void Hide();
  XTPPopupState GetPopupState() const { return m_state; }
  // The screen rectangle the popup is shown at (its position and size).
  CRect GetPopupRect() const;
  CWnd* GetNotifyWnd() const { return CWnd::FromHandle(m_hNotify); }

  // The painting of a shown popup into any DC (client coordinates).
  void DrawPopup(CDC* pDC);
  // The item the mouse is over and the one pressed.
  CXTPPopupItem* GetHotItem() const { return m_pHot; }
  CXTPPopupItem* GetPressedItem() const { return m_pPressed; }

 protected:
  // State steps; a derived popup may end a step its own way.
  virtual void OnExpanding(BOOL bUpdateNow);
  virtual void OnShow();
  virtual void OnCollapsing();
  virtual void OnClick(CXTPPopupItem* pItem);
  void SetPopupState(XTPPopupState state);
  // Moves on from the state just set (the timers of expanding, showing, collapsing).
  void UpdateState(BOOL bInit = FALSE);
  LRESULT Notify(WPARAM wParam, LPARAM lParam);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

  std::vector<std::unique_ptr<CXTPPopupItem>> m_items;
  mutable std::unique_ptr<CXTPPopupPaintManager> m_pPaintManager;
  XTPPopupPaintTheme m_theme = xtpPopupThemeOffice2000;  // of the paint manager not made yet
  CSize m_szPopup{170, 130};
  CPoint m_ptPopup{-1, -1};
  UINT m_nShowDelay = 5000;
  UINT m_nAnimateDelay = 256;
  BYTE m_nTransparency = 255;
  XTPPopupAnimation m_animation = xtpPopupAnimationFade;
  XTPPopupState m_state = xtpPopupStateClosed;
  HWND m_hNotify = NULL;
  CXTPPopupItem* m_pHot = nullptr;
  CXTPPopupItem* m_pPressed = nullptr;
  BOOL m_bTracking = FALSE;
  BOOL m_bClosing = FALSE;
};
