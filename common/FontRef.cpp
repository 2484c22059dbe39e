// Font handles with measured widths and a per-font cache of text extents.
#include "FontRef.h"

#include <cstdlib>
#include <cstring>

#include "ZephLog.h"
#include "zwin/FaceNames.h"

namespace {

// Owns one GDI font handle and answers how large text is in it. The size getters trigger
// MeasureWidths when measuring was put off, and CalcTextSizeCached answers from a map before it
// falls back to CalcTextSize. Code that selects the font into a device context puts the old one
// back before leaving.
CZephLog s_log;  // the main log

LONGLONG Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

LONGLONG TicksPerMs() {
  static const LONGLONG ticks = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    // At least 1, so Ms never divides by zero; 10,000,000 counts a second give 10,000.
    return f.QuadPart >= 1000 ? f.QuadPart / 1000 : 1;
  }();
  return ticks;
}

int Ms(LONGLONG ticks) { return static_cast<int>(ticks / TicksPerMs()); }

// Four common ideographs: eight bytes in code page 950.
const char kCjkSample[] = "行情報價";

int WidthOf(HDC hdc, const char* text) {
  SIZE sz{};
  GetTextExtentPoint32A(hdc, text, static_cast<int>(strlen(text)), &sz);
  return sz.cx;
}

}  // namespace

// The table size must be set while the map is empty; 701 buckets hold about five texts each at the
// 3500 limit.
CFontRef::CFontRef() { m_mapTextSize.InitHashTable(701); }

CFontRef::~CFontRef() {
  m_mapTextSize.RemoveAll();
  SetHandle(NULL);
}

CFont* CFontRef::GetFont() { return m_hFont ? &m_font : nullptr; }

void CFontRef::SetHandle(HFONT hFont) {
  if (hFont == m_hFont) return;
  // Detached first, so that m_font never wraps a deleted handle and is free for the next Attach.
  m_font.Detach();
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = hFont;
  if (m_hFont) m_font.Attach(m_hFont);
}

void CFontRef::MeasureWidths() {
  // Cleared before the early returns, so a failed attempt leaves the values as they are and is not
  // repeated by the getters.
  m_bMeasureLater = FALSE;
  if (!m_hFont) return;
  HDC hdc = GetDC(NULL);
  if (!hdc) return;
  HGDIOBJ old = SelectObject(hdc, m_hFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(hdc, &tm);
  m_nHeight = std::abs(static_cast<int>(tm.tmHeight));
  int widest = 0;
  for (char d = '0'; d <= '9'; ++d) {
    const char digits[9] = {d, d, d, d, d, d, d, d, 0};
    int w = WidthOf(hdc, digits);
    if (w > widest) widest = w;
  }
  // Eight digits average out fractions, and rounding up keeps cells wide enough: 57 pixels give 8,
  // not 7.
  m_nDigitWidth = (widest + 7) / 8;
  m_nWideWidth = (WidthOf(hdc, "MMMMWWWW") + 7) / 8;
  const int bytes = static_cast<int>(strlen(kCjkSample));
  m_nCjkWidth = (WidthOf(hdc, kCjkSample) + bytes - 1) / bytes;
  SelectObject(hdc, old);
  ReleaseDC(NULL, hdc);
}

CString CFontRef::MeasuredCharacters() { return CString("0123456789MW") + kCjkSample; }

CSize CFontRef::CalcTextSize(CDC* pDC, const CString& strText) {
  CSize size(0, 0);
  if (!m_hFont) return size;
  HDC hdc = pDC ? pDC->GetSafeHdc() : GetDC(NULL);
  if (!hdc) return size;
  HGDIOBJ old = SelectObject(hdc, m_hFont);
  GetTextExtentPoint32A(hdc, strText, strText.GetLength(), &size);
  // The face GDI really selected, which can differ from the one asked for.
  char face[LF_FACESIZE] = {};
  GetTextFaceA(hdc, LF_FACESIZE, face);
  // This face's cells carry tall internal leading; grids want the glyph height
  // (by whichever edition's spelling it was asked for).
  if (zwin::IsFace(face, u8"微軟正黑體")) {
    TEXTMETRICA tm{};
    // Takes off 4 pixels at most: a height of 24 with leading 6 becomes 20, with leading 2 it
    // becomes 22.
    if (GetTextMetricsA(hdc, &tm)) size.cy -= tm.tmInternalLeading < 4 ? tm.tmInternalLeading : 4;
  }
  SelectObject(hdc, old);
  if (!pDC) ReleaseDC(NULL, hdc);
  return size;
}

CSize CFontRef::CalcTextSizeCached(CDC* pDC, const CString& strText) {
  if (!m_hFont || strText.IsEmpty()) return CSize(0, 0);
  const LONGLONG t0 = s_bLogPerformance ? Now() : 0;
  CSize size;
  if (!m_mapTextSize.IsEmpty() && m_mapTextSize.Lookup(strText, size)) return size;
  LONGLONG t1 = s_bLogPerformance ? Now() : 0;
  // The cache never holds more than its limit: a full cache restarts before
  // the next text goes in.
  if (m_mapTextSize.GetCount() >= kMaxCachedTexts) {
    const int count = static_cast<int>(m_mapTextSize.GetCount());
    m_mapTextSize.RemoveAll();
    if (s_bLogPerformance) {
      const LONGLONG t = Now();
      s_log(64).Write("CFontRef::CalcTextSizeCached(=%d) over elapse(Remove=%d)!", count, Ms(t - t1));
      // Restarts the clock, so that emptying the map does not count as measuring time.
      t1 = t;
    }
  }
  size = CalcTextSize(pDC, strText);
  if (s_bLogPerformance) {
    const int lookup = Ms(t1 - t0), calc = Ms(Now() - t1);
    // Logs when the look-up cost at least as much as measuring: 2 against 1 ms is logged, 0
    // against 0 is not.
    if (calc < lookup || (calc == lookup && calc != 0))
      s_log(64).Write("CFontRef::CalcTextSizeCached(=%d) over elapse(Cache=%d Calc=%d)!",
                      static_cast<int>(m_mapTextSize.GetCount()), lookup, calc);
  }
  m_mapTextSize.SetAt(strText, size);
  return size;
}
