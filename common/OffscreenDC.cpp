#include "OffscreenDC.h"

#include <algorithm>

COffscreenDC::~COffscreenDC() {
  ReleaseBitmap();
  if (m_pDC) m_pDC->DeleteDC();
}

void COffscreenDC::ReleaseBitmap() {
  if (m_pDC && m_hOldBitmap) ::SelectObject(m_pDC->GetSafeHdc(), m_hOldBitmap);
  m_hOldBitmap = NULL;
  m_pBitmap.reset();
  m_nWidth = m_nHeight = 0;
}

CDC* COffscreenDC::GetDC(int nWidth, int nHeight, BOOL bRecreate) {
  if (!bRecreate) {
    if (m_pDC && m_pBitmap && m_nWidth >= nWidth && m_nHeight >= nHeight) return m_pDC.get();
    nWidth = std::max(nWidth, m_nWidth);
    nHeight = std::max(nHeight, m_nHeight);
  }
  if (nWidth <= 0 || nHeight <= 0) return nullptr;
  CDC* pResult = nullptr;
  HDC hScreen = ::GetDC(NULL);
  if (!hScreen) return nullptr;
  try {
    if (!m_pDC) {
      auto pDC = std::make_unique<CDC>();
      if (pDC->Attach(::CreateCompatibleDC(hScreen))) m_pDC = std::move(pDC);
    }
    if (m_pDC) {
      ReleaseBitmap();
      auto pBitmap = std::make_unique<CBitmap>();
      if (pBitmap->Attach(::CreateCompatibleBitmap(hScreen, nWidth, nHeight))) {
        m_hOldBitmap = ::SelectObject(m_pDC->GetSafeHdc(), pBitmap->GetSafeHandle());
        m_pBitmap = std::move(pBitmap);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        pResult = m_pDC.get();
      }
    }
  } catch (CException* e) {
    e->Delete();
    ReleaseBitmap();
    pResult = nullptr;
  }
  ::ReleaseDC(NULL, hScreen);
  return pResult;
}

void COffscreenDC::PaintClip(CWnd* pWnd, CDC& dc, const std::function<void(CDC*)>& draw) {
  if (!pWnd || !draw) return;
  CRect rc;
  pWnd->GetClientRect(&rc);
  CDC* pSurface = GetDC(rc.Width(), rc.Height(), FALSE);
  if (!pSurface) {
    draw(&dc);
    return;
  }
  CRect clip;
  dc.GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = rc;
  pSurface->SelectClipRgn(nullptr);
  draw(pSurface);
  dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pSurface, clip.left, clip.top, SRCCOPY);
}
