/*
 * Plays a GIF in a child window. LoadAnimatedGif decodes the frames into m_frames and arms a timer
 * with the delay of the current frame; each tick moves m_nFrame on, repaints and arms the timer
 * again. m_nFrame must stay a valid index whenever m_frames is not empty, as OnPaint uses it
 * unchecked.
 */
#include "GifAnimation.h"

#include <algorithm>

#include "ZephLog.h"

namespace {
constexpr UINT_PTR kFrameTimer = 1;
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

BEGIN_MESSAGE_MAP(CGifAnimation, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CGifAnimation::~CGifAnimation() {
  // Destroyed here so that OnDestroy of this class still runs and stops the timer.
  if (m_hWnd) DestroyWindow();
}

BOOL CGifAnimation::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID) {
  const CString strClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
  return CWnd::Create(strClass, lpszText ? lpszText : "", dwStyle | WS_CHILD, rc, pParent, nID);
}

BOOL CGifAnimation::LoadAnimatedGif(const void* pData, DWORD nSize) {
  // This also sets m_nFrame back to 0, so an index from a longer picture cannot point past the end
  // of the new one.
  RemoveAll();
  if (!zwin::DecodeGifFrames(pData, nSize, &m_frames)) {
    // Whatever a failed decode left behind is dropped, and OnPaint then shows the background
    // alone.
    m_frames.clear();
    Log()(16).Write("CGifAnimation::LoadAnimatedGif - the picture (%lu bytes) is not a readable GIF",
                    static_cast<unsigned long>(nSize));
    if (m_hWnd) Invalidate();
    return FALSE;
  }
  ArmTimer();
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CGifAnimation::RemoveAll() {
  if (m_bTimer && m_hWnd) KillTimer(kFrameTimer);
  m_bTimer = FALSE;
  m_frames.clear();
  m_nFrame = 0;
  if (m_hWnd) Invalidate();
}

void CGifAnimation::SetBkColor(COLORREF clr) {
  m_clrBack = clr;
  if (m_hWnd) Invalidate();
}

CSize CGifAnimation::GetFrameSize() const {
  // The first frame stands for the whole picture; with nothing loaded the size is 0 by 0.
  return m_frames.empty() ? CSize(0, 0) : CSize(m_frames[0].cx, m_frames[0].cy);
}

void CGifAnimation::ArmTimer() {
  // A still picture needs no timer, and without a window there is nothing to attach one to.
  if (!m_hWnd || m_frames.size() < 2) return;
  // Frames can have different delays, so the timer is set anew for each one; the same ID replaces
  // the running timer.
  SetTimer(kFrameTimer, UINT(m_frames[size_t(m_nFrame)].nDelayMs), NULL);
  m_bTimer = TRUE;
}

void CGifAnimation::StepFrame() {
  if (m_frames.size() < 2) return;
  // Wraps to the start: with 3 frames, 2 is followed by (2 + 1) % 3 = 0.
  m_nFrame = (m_nFrame + 1) % int(m_frames.size());
  if (m_hWnd) {
    Invalidate(FALSE);
    ArmTimer();
  }
}

void CGifAnimation::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFrameTimer)
    StepFrame();
  else
    CWnd::OnTimer(nIDEvent);
}

void CGifAnimation::OnDestroy() {
  if (m_bTimer) KillTimer(kFrameTimer);
  m_bTimer = FALSE;
  CWnd::OnDestroy();
}

// OnPaint fills the whole client area itself, so erasing first would only cause flicker.
BOOL CGifAnimation::OnEraseBkgnd(CDC*) { return TRUE; }

void CGifAnimation::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_clrBack);
  if (m_frames.empty()) return;
  const zwin::GifFrame& f = m_frames[size_t(m_nFrame)];
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = f.cx;
  // A negative height marks the rows as stored from the top down.
  bmi.bmiHeader.biHeight = -f.cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  // The largest whole size that fits, centred.
  int cx = f.cx, cy = f.cy;
  if (cx > 0 && cy > 0 && rc.Width() > 0 && rc.Height() > 0) {
    // A 32 by 32 frame in a 100 by 70 window gives min(3, 2) = 2, so it is drawn 64 by 64 at (18,
    // 3). A frame larger than the window would give 0 and is held at 1, which centres it with its
    // edges cut off.
    const int scale = std::max(1, std::min(rc.Width() / cx, rc.Height() / cy));
    cx *= scale;
    cy *= scale;
  }
  const int x = rc.left + (rc.Width() - cx) / 2, y = rc.top + (rc.Height() - cy) / 2;
  ::StretchDIBits(dc.GetSafeHdc(), x, y, cx, cy, 0, 0, f.cx, f.cy, f.pixels.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
}
