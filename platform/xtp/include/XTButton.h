#pragma once
// The toolkit's push button, drawn by the toolkit once it has a style of its
// own (SetXButtonStyle): a flat face that lights while the pointer is over it
// and darkens while pressed, the caption centred, the border in the focus
// colour for the default button or the one with the focus, and with
// xtButtonShowFocus the dotted focus frame.
#include <afxwin.h>

#include "XTButtonTheme.h"

enum : DWORD {
  xtButtonShowFocus = 0x0010,  // the dotted frame while it has the focus
  xtButtonFlatLook = 0x1000,   // the flat face that lights up under the pointer
};

class CXTButton : public CButton {
  DECLARE_DYNAMIC(CXTButton)

 public:
  CXTButton() = default;
  // Takes the style and draws the button itself from now on (it must have its
  // window: subclass it first). 0 gives it back to the system's drawing.
  BOOL SetXButtonStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
  DWORD GetXButtonStyle() const { return m_dwXStyle; }
  BOOL IsHot() const { return m_bHot; }
  // The theme that paints the face (not owned; null: the desktop's flat face).
  void SetTheme(CXTButtonTheme* pTheme) { m_pTheme = pTheme; }
  // The caption's font (the caller keeps it alive); FALSE without a window or font.
  BOOL SetFontEx(CFont* pFont) {
    if (!GetSafeHwnd() || !pFont) return FALSE;
    SetFont(pFont);
    return TRUE;
  }
  CXTButtonTheme* GetTheme() const { return m_pTheme; }

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  // A checked button draws pressed (the report panes' list-kind buttons).
  void SetChecked(BOOL bChecked) {
    m_bChecked = bChecked;
    if (GetSafeHwnd()) Invalidate(FALSE);
  }
  BOOL GetChecked() const { return m_bChecked; }
  void SetStateX(BOOL bPressed) { SetChecked(bPressed); }
  // The picture drawn centred in place of the caption (the button keeps its
  // own copy; the pushed picture is not drawn); FALSE for a null icon or size.
  BOOL SetIcon(CSize size, HICON hIcon, HICON hIconPushed = NULL, BOOL bRedraw = TRUE);
  using CButton::SetIcon;
  HICON GetIcon() const { return m_hIcon; }
  ~CXTButton() override;

 protected:
  // What the face shows, in rc (moved by a pixel while pressed): the caption centred.
  virtual void DrawContent(HDC dc, const CRect& rc, BOOL bDisabled);
  // A checked button's face is drawn pressed.
  virtual BOOL IsButtonChecked() const { return m_bChecked; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  DWORD m_dwXStyle = 0;
  UINT m_nOldType = BS_PUSHBUTTON;  // the type before the toolkit drew it
  BOOL m_bDefault = FALSE;          // owner-drawn buttons carry no default style of their own
  BOOL m_bHot = FALSE;
  CXTButtonTheme* m_pTheme = nullptr;
  BOOL m_bChecked = FALSE;
  HICON m_hIcon = NULL;
  CSize m_sizeIcon{0, 0};
};
