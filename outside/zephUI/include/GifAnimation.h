#pragma once
// A picture window that plays an animated GIF: the frames on a window timer at
// the file's own delays, centred on the background colour. A stream it cannot
// read leaves it empty (and says so in the log).
#include <afxwin.h>

#include <vector>

#include "zwin/GifFrames.h"

class CGifAnimation : public CWnd {
 public:
  CGifAnimation() = default;
  ~CGifAnimation() override;

  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID);
  // FALSE (and empty) when the bytes are not a whole GIF.
  BOOL LoadAnimatedGif(const void* pData, DWORD nSize);
  void RemoveAll();
  void SetBkColor(COLORREF clr);
  COLORREF GetBkColor() const { return m_clrBack; }
  int GetFrameCount() const { return int(m_frames.size()); }
  int GetCurrentFrame() const { return m_nFrame; }
  CSize GetFrameSize() const;
  // The next frame now (what the timer does).
  void StepFrame();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ArmTimer();
  std::vector<zwin::GifFrame> m_frames;
  int m_nFrame = 0;
  BOOL m_bTimer = FALSE;
  COLORREF m_clrBack = RGB(255, 255, 255);
};
