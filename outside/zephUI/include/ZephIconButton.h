#pragma once
// The library's picture button, on the toolkit's button: a picture cut from a
// bitmap strip of the resource library in use (or an icon given), drawn with
// the caption beside it, and a checked state drawn as a pressed face. The
// caption alone shows while no picture could be had.
#include <XTButton.h>

class CZephIconButton : public CXTButton {
 public:
  CZephIconButton() = default;
  ~CZephIconButton() override;
  CZephIconButton(const CZephIconButton&) = delete;
  CZephIconButton& operator=(const CZephIconButton&) = delete;

  // Image nImage (cx x cy) of bitmap nIDBitmap, clrMask transparent. FALSE (and
  // logged) when the bitmap is missing or holds no such image; the button
  // keeps its caption then.
  BOOL SetBitmap(UINT nIDBitmap, int cx, int cy, int nImage, COLORREF clrMask = RGB(192, 192, 192));
  using CButton::SetBitmap;
  // The picture from an icon, drawn at size; the button keeps its own copy.
  // FALSE for a null icon or size.
  BOOL SetIcon2(CSize size, HICON hIcon);
  // The picture and the one shown while the pointer is over the button; both
  // copied. A null hover icon leaves the normal picture under the pointer.
  BOOL SetActiveIcon(CSize size, HICON hIcon, HICON hHoverIcon);
  BOOL HasHoverPicture() const { return m_hHoverIcon != NULL; }
  // The library's drawing style number (kept; the toolkit's style draws the face).
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  int GetStyle() const { return m_nStyle; }
  BOOL HasPicture() const { return m_hIcon != NULL; }
  CSize GetPictureSize() const { return m_sizeIcon; }

  // The button's face into a printing DC at rc (the window's picture, or
  // image nImage of bitmap nIDBitmap when the button has none).
  void Printing(CDC* pDC, const CRect& rc, UINT nIDBitmap = 0, int cx = 16, int cy = 16, int nImage = -1);

  // FALSE: a click leaves the focus where it was (the button still clicks).
  void SetTakeFocus(BOOL bTake) { m_bTakeFocus = bTake; }
  BOOL GetTakeFocus() const { return m_bTakeFocus; }

  void SetChecked(BOOL bChecked);
  BOOL GetChecked() const { return m_bChecked; }

  // The library's button values: 49, a flat face that lights under the
  // pointer (one of a list of choices); 2, the flat face with the focus
  // frame (a picture button of a page).
  enum { kValueFocusFace = 2, kValueChoice = 49 };
  virtual void SetButtonValue(int nValue, BOOL bRedraw = TRUE);
  int GetButtonValue() const { return m_nValue; }
  // The colour of the area the button stands in: its face while it is
  // neither pressed nor under the pointer. CLR_NONE: the toolkit's face.
  virtual void SetAreaColor(COLORREF clr);
  COLORREF GetAreaColor() const { return m_clrArea; }
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

 protected:
  void DrawContent(HDC dc, const CRect& rc, BOOL bDisabled) override;
  BOOL IsButtonChecked() const override { return m_bChecked; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  // A picture needs the toolkit's drawing: the button takes its style now.
  void UsePicture(HICON hIcon, CSize size, HICON hHoverIcon = NULL);

  HICON m_hIcon = NULL;
  HICON m_hHoverIcon = NULL;
  CSize m_sizeIcon{0, 0};
  int m_nStyle = 0;
  BOOL m_bChecked = FALSE;
  BOOL m_bTakeFocus = TRUE;
  int m_nValue = 0;
  COLORREF m_clrArea = CLR_NONE;
};
