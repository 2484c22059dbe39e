#pragma once
// A segmented progress bar: a row of blocks that either animates (a timer of
// its window steps it) or shows a position in a range. Driven by the messages WM_USER + 1 ..
// WM_USER + 20 below, each answering 0. Used by the splash window, the login and
// connection dialogs and the main frame.
#include <afxwin.h>

#include <atomic>
#include <memory>

#define PCE_SETBLOCKS (WM_USER + 1)
#define PCE_SETPOS (WM_USER + 2)
#define PCE_SETGAP (WM_USER + 3)
#define PCE_SETINTERVAL (WM_USER + 4)
#define PCE_SETRANGE (WM_USER + 5)
#define PCE_SETANIMMODE (WM_USER + 6)
#define PCE_STARTANIM (WM_USER + 7)
#define PCE_STOPANIM (WM_USER + 8)
#define PCE_STEPANIM (WM_USER + 9)
#define PCE_SETBARSTATE (WM_USER + 10)
#define PCE_SETSTEPMODE (WM_USER + 11)
#define PCE_SETSUBSTEPS (WM_USER + 12)
#define PCE_SETBKCOLOR (WM_USER + 13)
#define PCE_SETBLOCKCOLOR (WM_USER + 14)
#define PCE_SETBLOCKBORDER (WM_USER + 15)
#define PCE_SETACTIVECOLOR (WM_USER + 16)
#define PCE_SETACTIVEBORDER (WM_USER + 17)
#define PCE_RELAYOUT (WM_USER + 18)
#define PCE_RESETANIM (WM_USER + 19)
#define PCE_SYSBACKGROUND (WM_USER + 20)

class CProgressCtrlEx : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrlEx)

 public:
  enum { KIND_ANIMATION = 1, KIND_POSITION = 2 };
  enum { STATE_BOUNCE = 1, STATE_FORWARD = 2, STATE_BACKWARD = 4 };
  enum { STEP_BLOCKS = 1, STEP_SUBSTEPS = 2 };

  explicit CProgressCtrlEx(int nBlocks = 20, int nPos = 0);
  ~CProgressCtrlEx() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetAnimMode(int nKind);
  void StartAnimation();
  void StopAnimation();
  void SetBarState(int nState);
  void SetStepMode(int nMode);
  void StepAnimation();

  int GetPosition() const { return m_nPos; }
  int GetDirection() const { return m_nDirection; }
  int GetKind() const { return m_nKind; }
  BOOL IsAnimating() const { return m_bRunning; }

 protected:
  virtual void DrawBackground(CDC* pDC, const RECT& rect);
  virtual void DrawBlock(CDC* pDC, const RECT& rect);
  virtual void DrawActiveBlock(CDC* pDC, const RECT& rect);
  virtual void DrawPartialBlock(CDC* pDC, const RECT& rect, int nWidth);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Relayout();
  int EndValue() const;
  void Render(CDC* pDC, const RECT& rcClient);
  void AnimationLoop();

  int m_nBlocks = 20;
  int m_nGap = 1;
  double m_dBlockWidth = 0;
  double m_dBlockHeight = 0;
  int m_nKind = KIND_ANIMATION;
  std::atomic<int> m_nPos{0};
  std::atomic<int> m_nDirection{1};
  int m_nBarState = STATE_BOUNCE;
  int m_nStepMode = STEP_BLOCKS;
  int m_nSubStepsPerBlock = 5;
  int m_nSubSteps = 100;
  int m_nInterval = 100;
  int m_nMin = 0;
  int m_nMax = 100;
  COLORREF m_clrBackground = 0;
  COLORREF m_clrBlock = RGB(160, 190, 240);
  COLORREF m_clrBlockBorder = RGB(50, 90, 145);
  COLORREF m_clrActive = RGB(190, 220, 255);
  COLORREF m_clrActiveBorder = RGB(0, 0, 255);
  BOOL m_bSysBackground = TRUE;

  // The animation steps on the window's own thread, at each tick of its timer
  // while the run flag is set: a stop waits for no other thread.
  std::atomic<bool> m_bRunning{false};

  std::unique_ptr<CDC> m_pMemDC;  // the off-screen image, made at the first paint
  std::unique_ptr<CBitmap> m_pMemBitmap;
  HGDIOBJ m_hOldBitmap = NULL;  // a handle: the wrapper SelectObject gives is a temporary
};
