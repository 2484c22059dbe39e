#include "ProgressCtrlEx.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CProgressCtrlEx, CWnd)

namespace {

const char kClassName[] = "ProgressCtrlEx";
const UINT_PTR kAnimationTimer = 1;

bool RegisterProgressClass() {
  WNDCLASSA wc{};
  if (::GetClassInfoA(AfxGetInstanceHandle(), kClassName, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
  wc.lpszClassName = kClassName;
  return ::RegisterClassA(&wc) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CProgressCtrlEx, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CProgressCtrlEx::CProgressCtrlEx(int nBlocks, int nPos)
    : m_nBlocks(nBlocks > 0 ? nBlocks : 1), m_nPos(nPos), m_clrBackground(::GetSysColor(COLOR_BTNFACE)) {
  m_nSubSteps = m_nBlocks * m_nSubStepsPerBlock;
}

CProgressCtrlEx::~CProgressCtrlEx() {
  StopAnimation();
  if (m_pMemDC && m_hOldBitmap) ::SelectObject(m_pMemDC->m_hDC, m_hOldBitmap);
}

BOOL CProgressCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!RegisterProgressClass()) return FALSE;
  if (!CWnd::Create(kClassName, NULL, dwStyle, rect, pParentWnd, nID)) return FALSE;
  Relayout();
  if (m_bRunning) ::SetTimer(m_hWnd, kAnimationTimer, static_cast<UINT>(m_nInterval), NULL);  // started before
  return TRUE;
}

void CProgressCtrlEx::Relayout() {
  m_nSubSteps = m_nBlocks * m_nSubStepsPerBlock;
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  m_dBlockWidth = static_cast<double>(rc.Width() - m_nBlocks * m_nGap) / m_nBlocks;
  m_dBlockHeight = rc.Height();
}

int CProgressCtrlEx::EndValue() const { return m_nStepMode == STEP_BLOCKS ? m_nBlocks : m_nSubSteps; }

LRESULT CProgressCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= PCE_SETBLOCKS && message <= PCE_SYSBACKGROUND) return OnControlMessage(message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CProgressCtrlEx::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto repaint = [this] {
    if (m_hWnd) Invalidate(FALSE);
  };
  switch (message) {
    case PCE_SETBLOCKS:
      if (static_cast<int>(wParam) > 0) m_nBlocks = static_cast<int>(wParam);
      Relayout();
      repaint();
      break;
    case PCE_SETPOS:
      m_nPos = static_cast<int>(wParam);
      repaint();
      break;
    case PCE_SETGAP:
      m_nGap = static_cast<int>(wParam);
      Relayout();
      repaint();
      break;
    case PCE_SETINTERVAL:
      m_nInterval = static_cast<int>(wParam) > 0 ? static_cast<int>(wParam) : 1;
      if (m_bRunning && m_hWnd) ::SetTimer(m_hWnd, kAnimationTimer, static_cast<UINT>(m_nInterval), NULL);
      break;
    case PCE_SETRANGE:
      m_nMin = static_cast<int>(wParam);
      m_nMax = static_cast<int>(lParam);
      break;
    case PCE_SETANIMMODE: SetAnimMode(static_cast<int>(wParam)); break;
    case PCE_STARTANIM: StartAnimation(); break;
    case PCE_STOPANIM: StopAnimation(); break;
    case PCE_STEPANIM: StepAnimation(); break;
    case PCE_SETBARSTATE: SetBarState(static_cast<int>(wParam)); break;
    case PCE_SETSTEPMODE: SetStepMode(static_cast<int>(wParam)); break;
    case PCE_SETSUBSTEPS:
      if (static_cast<int>(wParam) > 0) m_nSubStepsPerBlock = static_cast<int>(wParam);
      SetStepMode(m_nStepMode);
      break;
    case PCE_SETBKCOLOR:
      m_clrBackground = static_cast<COLORREF>(wParam);
      repaint();
      break;
    case PCE_SETBLOCKCOLOR:
      m_clrBlock = static_cast<COLORREF>(wParam);
      repaint();
      break;
    case PCE_SETBLOCKBORDER:
      m_clrBlockBorder = static_cast<COLORREF>(wParam);
      repaint();
      break;
    case PCE_SETACTIVECOLOR:
      m_clrActive = static_cast<COLORREF>(wParam);
      repaint();
      break;
    case PCE_SETACTIVEBORDER:
      m_clrActiveBorder = static_cast<COLORREF>(wParam);
      repaint();
      break;
    case PCE_RELAYOUT: Relayout(); break;
    case PCE_RESETANIM:
      m_nPos = m_nBarState == STATE_BACKWARD ? EndValue() : 0;
      repaint();
      break;
    case PCE_SYSBACKGROUND:
      m_bSysBackground = static_cast<BOOL>(wParam);
      if (m_bSysBackground) m_clrBackground = ::GetSysColor(COLOR_BTNFACE);
      repaint();
      break;
    default: break;
  }
  return 0;
}

void CProgressCtrlEx::SetAnimMode(int nKind) {
  StopAnimation();
  if (nKind != KIND_ANIMATION && nKind != KIND_POSITION) return;
  m_nKind = nKind;
  if (nKind == KIND_POSITION) m_nDirection = 1;
}

void CProgressCtrlEx::SetBarState(int nState) {
  m_nBarState = nState;
  if (m_nKind != KIND_ANIMATION) return;
  if (nState == STATE_FORWARD) m_nDirection = 1;
  if (nState == STATE_BACKWARD) m_nDirection = -1;
}

void CProgressCtrlEx::SetStepMode(int nMode) {
  if (m_nKind != KIND_ANIMATION) return;
  m_nStepMode = nMode;
  if (nMode == STEP_SUBSTEPS) m_nSubSteps = m_nBlocks * m_nSubStepsPerBlock;
  if (m_nBarState == STATE_BACKWARD) {
    m_nPos = EndValue();
    m_nDirection = -1;
  } else {
    m_nPos = 0;
    m_nDirection = 1;
  }
}

void CProgressCtrlEx::StepAnimation() {
  const int nEnd = EndValue();
  int nPos = m_nPos;
  int nDir = m_nDirection;
  switch (m_nBarState) {
    case STATE_BOUNCE:
      if (nPos >= nEnd - 1) nDir = -1;
      if (nPos <= 0) nDir = 1;
      break;
    case STATE_FORWARD:
      if (nPos == nEnd - 1) nPos = -1;
      break;
    case STATE_BACKWARD:
      if (nPos == 0) nPos = nEnd;
      break;
    default: break;
  }
  m_nDirection = nDir;
  m_nPos = nPos + nDir;
  if (m_hWnd) ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CProgressCtrlEx::StartAnimation() {
  if (m_nKind != KIND_ANIMATION) return;
  StopAnimation();
  m_bRunning = true;
  if (m_hWnd) ::SetTimer(m_hWnd, kAnimationTimer, static_cast<UINT>(m_nInterval), NULL);
}

void CProgressCtrlEx::StopAnimation() {
  if (m_bRunning.exchange(false) && m_hWnd && ::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, kAnimationTimer);
}

void CProgressCtrlEx::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kAnimationTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  if (m_bRunning) StepAnimation();
}

void CProgressCtrlEx::OnDestroy() {
  StopAnimation();
  CWnd::OnDestroy();
}

void CProgressCtrlEx::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The off-screen image follows the client size: made again at the next paint.
  if (m_pMemDC && m_hOldBitmap) ::SelectObject(m_pMemDC->m_hDC, m_hOldBitmap);
  m_hOldBitmap = NULL;
  m_pMemBitmap.reset();
  m_pMemDC.reset();
  Relayout();
}

BOOL CProgressCtrlEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CProgressCtrlEx::OnPaint() {
  CPaintDC dc(this);
  CWnd* pParent = GetParent();
  if (pParent && pParent->IsIconic()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  if (!m_pMemDC) {
    auto pDC = std::make_unique<CDC>();
    auto pBitmap = std::make_unique<CBitmap>();
    if (!pDC->CreateCompatibleDC(&dc) || !pBitmap->CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) return;
    m_hOldBitmap = ::SelectObject(pDC->m_hDC, pBitmap->m_hObject);
    m_pMemDC = std::move(pDC);
    m_pMemBitmap = std::move(pBitmap);
  }
  Render(m_pMemDC.get(), rc);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), m_pMemDC.get(), 0, 0, SRCCOPY);
}

void CProgressCtrlEx::Render(CDC* pDC, const RECT& rcClient) {
  if (m_bSysBackground) m_clrBackground = ::GetSysColor(COLOR_BTNFACE);
  DrawBackground(pDC, rcClient);
  // Blocks below the integer part of f are active; the block at it is filled by the
  // fraction.
  double f = 0;
  bool bWhole = false;
  if (m_nKind == KIND_ANIMATION && m_nStepMode == STEP_BLOCKS) {
    bWhole = true;
  } else if (m_nKind == KIND_ANIMATION) {
    f = static_cast<double>(m_nPos) / m_nSubStepsPerBlock;
  } else {
    const int nRange = m_nMax - m_nMin;
    f = nRange != 0 ? static_cast<double>(m_nPos) / nRange * m_nBlocks : 0;
  }
  const int nFull = static_cast<int>(std::floor(f));
  const double dFraction = f - nFull;
  const int nPos = m_nPos;
  for (int i = 0; i < m_nBlocks; i++) {
    const double x = i * (m_nGap + m_dBlockWidth);
    RECT rc{static_cast<int>(x), 0, static_cast<int>(x + m_dBlockWidth), static_cast<int>(m_dBlockHeight)};
    if (bWhole) {
      if (i == nPos) {
        DrawActiveBlock(pDC, rc);
      } else {
        DrawBlock(pDC, rc);
      }
    } else if (i < nFull) {
      DrawActiveBlock(pDC, rc);
    } else {
      DrawBlock(pDC, rc);
      if (i == nFull && dFraction > 0) DrawPartialBlock(pDC, rc, static_cast<int>(dFraction * m_dBlockWidth));
    }
  }
}

void CProgressCtrlEx::DrawBackground(CDC* pDC, const RECT& rect) { pDC->FillSolidRect(&rect, m_clrBackground); }

void CProgressCtrlEx::DrawBlock(CDC* pDC, const RECT& rect) {
  CPen pen(PS_SOLID, 1, m_clrBlockBorder);
  CBrush brush(m_clrBlock);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&rect);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CProgressCtrlEx::DrawActiveBlock(CDC* pDC, const RECT& rect) {
  CPen pen(PS_SOLID, 1, m_clrActiveBorder);
  CBrush brush(m_clrActive);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&rect);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CProgressCtrlEx::DrawPartialBlock(CDC* pDC, const RECT& rect, int nWidth) {
  RECT rc{rect.left + 1, rect.top + 1, rect.left + 1 + nWidth, rect.bottom - 1};
  if (rc.right > rect.right - 1) rc.right = rect.right - 1;
  if (rc.right > rc.left) pDC->FillSolidRect(&rc, m_clrActive);
}
