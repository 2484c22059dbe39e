#include "QuoteView.h"

#include <afxext.h>

const COLORREF CQuoteView::kGradientFrom = RGB(0, 64, 160);
const COLORREF CQuoteView::kGradientTo = RGB(255, 200, 0);
const RECT CQuoteView::kGradientRect = {20, 150, 320, 190};

BEGIN_MESSAGE_MAP(CQuoteView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CQuoteView::~CQuoteView() {
  if (m_bitmap) ::DeleteObject(m_bitmap);
}

int CQuoteView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  return MakeBitmap() ? 0 : -1;
}

void CQuoteView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  Invalidate();
}

// One page: the same drawing on the screen, in print preview and on paper.
BOOL CQuoteView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

// On paper the screen's pixels become 1/96 inch, so the page looks like the window.
void CQuoteView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  if (!pDC->IsPrinting()) return;
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(96, 96);
  pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

void CQuoteView::OnDraw(CDC* pDC) {
  CDC& dc = *pDC;
  CFont font;
  font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, CHINESEBIG5_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "新細明體");
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.TextOut(20, 16, CString("行情報價"));
  dc.TextOut(20, 40, m_version);
  dc.TextOut(20, 64, CString("peloWend 第一個視窗"));
  dc.SelectObject(oldFont);

  const struct {
    int style;
    int width;
    COLORREF color;
  } pens[] = {{PS_SOLID, 2, RGB(200, 0, 0)}, {PS_DASH, 1, RGB(0, 128, 0)}, {PS_DOT, 1, RGB(0, 0, 200)}};
  int y = 100;
  for (const auto& p : pens) {
    CPen pen;
    pen.CreatePen(p.style, p.width, p.color);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(20, y);
    dc.LineTo(320, y);
    dc.SelectObject(oldPen);
    y += 14;
  }

  TRIVERTEX v[2] = {};
  v[0].x = kGradientRect.left;
  v[0].y = kGradientRect.top;
  v[0].Red = COLOR16(GetRValue(kGradientFrom) << 8);
  v[0].Green = COLOR16(GetGValue(kGradientFrom) << 8);
  v[0].Blue = COLOR16(GetBValue(kGradientFrom) << 8);
  v[1].x = kGradientRect.right;
  v[1].y = kGradientRect.bottom;
  v[1].Red = COLOR16(GetRValue(kGradientTo) << 8);
  v[1].Green = COLOR16(GetGValue(kGradientTo) << 8);
  v[1].Blue = COLOR16(GetBValue(kGradientTo) << 8);
  GRADIENT_RECT mesh = {0, 1};
  ::GradientFill(dc.m_hDC, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H);

  if (m_bitmap) {
    CDC mem;
    if (mem.CreateCompatibleDC(&dc)) {
      HGDIOBJ old = mem.SelectObject(m_bitmap);
      dc.BitBlt(kBitmapX, kBitmapY, kBitmapSize, kBitmapSize, &mem, 0, 0, SRCCOPY);
      mem.SelectObject(old);
    }
  }
  if (m_onFirstPaint && !dc.IsPrinting()) {
    auto fn = std::move(m_onFirstPaint);
    m_onFirstPaint = nullptr;
    fn();
  }
}

// A small checkerboard, drawn once into a DIB section's bits.
bool CQuoteView::MakeBitmap() {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = kBitmapSize;
  bi.bmiHeader.biHeight = -kBitmapSize;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_bitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
  if (!m_bitmap || !bits) return false;
  DWORD* px = static_cast<DWORD*>(bits);
  for (int y = 0; y < kBitmapSize; y++)
    for (int x = 0; x < kBitmapSize; x++)
      px[y * kBitmapSize + x] = ((x / 8 + y / 8) % 2) ? 0x00FF00FFu : 0x0000C0C0u;  // magenta / teal
  return true;
}
