#pragma once
// The library's two-state button: a flat button showing one of two pictures
// of a bitmap strip (state 0 the first, 1 the second; a strip with pictures
// for several styles holds two per style). A click only tells the parent
// (BN_CLICKED); the owner sets the state. With a toolkit theme the theme
// paints the face under the picture.
#include <afxwin.h>

#include "XTButton.h"

class CZephTwoStateBtn : public CXTButton {
 public:
  CZephTwoStateBtn() = default;
  ~CZephTwoStateBtn() override;
  CZephTwoStateBtn(const CZephTwoStateBtn&) = delete;
  CZephTwoStateBtn& operator=(const CZephTwoStateBtn&) = delete;

  // Makes the button owner-drawn.
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
  // Pictures cx x cy of bitmap nIDBitmap of the resource library in use, for
  // the style (the colour scheme's); FALSE (logged) when the bitmap is missing.
  BOOL SetBitmap(UINT nIDBitmap, int cx, int cy, int nStyle = 0);
  using CButton::SetBitmap;
  // The same from the first nImages pictures of the strip (0: as many as its
  // width holds); FALSE (logged) when the strip is missing or holds fewer.
  BOOL SetStripBitmap(UINT nIDBitmap, int cx, int cy, int nImages, int nStyle = 0);
  // How the pictures show the state: nPictures per style (2: unchecked then
  // checked; 1: one picture for both), nFace 1 draws the checked state on a
  // sunken face as well (a toggle), 0 a flat face for both.
  void SetDrawState(int nPictures, int nFace);
  // The strip's picture the button's pictures start at (0 by default).
  void SetFirstImage(int nImage);
  void SetState(int nState);
  int GetState() const { return m_nState; }
  // The two-state names: the picture pair of a bitmap, and the checked state.
  BOOL InitBitmap(UINT nIDBitmap, int cx, int cy) { return SetBitmap(nIDBitmap, cx, cy, 0); }
  void SetCheck(int nCheck) { SetState(nCheck); }
  int GetCheck() const { return m_nState; }
  // Draws the button into a DC at its place in the parent (printing, snapshots).
  void Printing(CDC* pDC);

 protected:
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

 private:
  void Draw(CDC* pDC, const CRect& rc, BOOL bPressed);

  HBITMAP m_hStrip = NULL;
  int m_cx = 0, m_cy = 0, m_nStyle = 0, m_nImages = 0;
  int m_nState = 0;
  int m_nPictures = 2, m_nFace = 0;
  int m_nFirstImage = 0;
};
