// The index bar's items: which entries and fields each drawing kind reads,
// how it forms its two value sets, and the proportion bars themselves
// (shares rounded to a total of 100.00 %, segments, colours, side labels and
// the row's tool-tip text).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "BarPaneWnd.h"
#include "FontRef.h"
#include "MarketModeData.h"

namespace {

// 40153 and 40154 hold the tick chart's two-character texts; a side label is
// one character wide, so the bar's own pair stands beside them.
constexpr UINT kLeftFall = 40158, kRightRise = 40159;

unsigned NonNegative(int v) { return v < 0 ? 0u : static_cast<unsigned>(v); }

CString Str(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

CString Share(int v) {
  CString s;
  s.Format("%.2f", v * 0.01);
  return s;
}

}  // namespace

struct CBarPaneWnd::RowFrame {
  RECT bar{0, 0, 0, 0};
  CFontRef* font = nullptr;
  CStockKey* key = nullptr;
  int symbol = 0;
  int n = -1;  // the newest entry; -1 for none
  int e = 0;   // the latest entry with a time
  CString when;
  unsigned a[5] = {}, b[5] = {};  // the first and second values
};

// ---- record and value functions

int CBarPaneWnd::FindRecordBefore(CStockKey* pKey, int nIndex, int nSeries, int nMinutes) {
  if (!pKey || nIndex <= 0) return 0;
  const int latest = pKey->GetTickField(nSeries, nIndex, 47);
  for (int n = nIndex; n >= 1; n--) {
    const int t = pKey->GetTickField(nSeries, n, 47);
    if (t > 0 && latest / 60 - t / 60 >= nMinutes) return n;
  }
  return 0;
}

int CBarPaneWnd::FindFirstFilledRecord(CStockKey* pKey, int nIndex, int nSeries, const std::vector<int>& fields) {
  if (!pKey || nIndex <= 0) return 0;
  for (int i = 0; i <= nIndex; i++) {
    if (pKey->GetTickField(nSeries, i, 47) <= 0) continue;
    for (int f : fields) {
      CString text;
      if (pKey->GetTickFieldString(nSeries, i, f, text, 0) > 0) return i;
    }
  }
  return nIndex + 1;
}

unsigned CBarPaneWnd::GetFieldAtOrBefore(int nSeries, int nField, int nIndex, int nSymbol) {
  CStockKey* pKey = GetKeyOf(nSymbol);
  if (!pKey) return 0;
  int i = std::max(nIndex, 0);
  while (i > 0 && pKey->GetTickField(nSeries, i, 47) <= 0) i--;
  return NonNegative(pKey->GetTickField(nSeries, i, nField));
}

unsigned CBarPaneWnd::GetFieldDelta(int nSeries, int nField, int nSymbol, int a, int b) {
  CStockKey* pKey = GetKeyOf(nSymbol);
  if (!pKey) return 0;
  long long v = pKey->GetTickField(nSeries, a, nField);
  if (a > 0) v -= pKey->GetTickField(nSeries, b, nField);
  return v < 0 ? 0u : static_cast<unsigned>(std::min<long long>(v, 0xFFFFFFFFll));
}

double CBarPaneWnd::GetAverageValue(int nFlag, int a, int b, int nSymbol, int nItemID, int nField) {
  CStockKey* pKey = GetKeyOf(nSymbol);
  if (!pKey || (nItemID != 4 && nItemID != 104 && nItemID != 602)) return 0.0;
  a = std::max(a, 0);
  double v = pKey->GetTickField(2, a, nField);
  if (nFlag == 0) {
    const int f = nField == 117 ? 40 : 42, g = nField == 117 ? 41 : 43;
    const double dg = static_cast<double>(pKey->GetTickField(2, a, g)) - pKey->GetTickField(2, b, g);
    if (dg > 0) v = (static_cast<double>(pKey->GetTickField(2, a, f)) - pKey->GetTickField(2, b, f)) * 100 / dg;
  }
  return v < 0 ? 0.0 : v;
}

void CBarPaneWnd::SumTickVolumes(int nFirst, int nLast, CStockKey* pKey, unsigned* pUp, unsigned* pDown) {
  unsigned up = 0, down = 0;
  if (pKey)
    for (int i = std::max(nFirst, 1); i <= nLast; i++) {
      const int vol = pKey->GetTickField(1, i, 51);
      if (vol < 0) continue;
      const int p = pKey->GetTickField(1, i, 48), q = pKey->GetTickField(1, i - 1, 48);
      if (p > q) up += static_cast<unsigned>(vol);
      else if (p < q) down += static_cast<unsigned>(vol);
    }
  if (pUp) *pUp = up;
  if (pDown) *pDown = down;
}

// ---- shares and geometry

void CBarPaneWnd::ComputeShares(const unsigned in[5], int nParts, int out[5]) {
  for (int i = 0; i < 5; i++) out[i] = static_cast<int>(in[i]);
  const unsigned sum = in[0] + in[1] + in[2] + in[3] + in[4];  // 32-bit, as the values come
  if (sum == 0) return;
  if (nParts != 104) {
    out[0] = static_cast<int>(static_cast<double>(in[0]) * 10000 / sum);
    out[1] = 10000 - out[0];
    return;
  }
  const double S = sum;
  long long A[5];
  A[0] = static_cast<long long>(in[0] * 100000.0 / S);
  A[1] = static_cast<long long>((static_cast<double>(in[0]) + in[1]) * 100000.0 / S);
  A[2] = static_cast<long long>(in[2] * 100000.0 / S);
  A[3] = static_cast<long long>((static_cast<double>(in[3]) + in[4]) * 100000.0 / S);
  A[4] = static_cast<long long>(in[4] * 100000.0 / S);
  for (int i = 0; i < 5; i++) out[i] = static_cast<int>((A[i] + 5) / 10);
  int total = 0, chosen = -1;
  long long best = 5;
  for (int i = 1; i <= 3; i++) {
    total += out[i];
    const long long d = std::llabs(5 - A[i] % 10);
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  if (total != 10000 && chosen >= 0) out[chosen] += 10000 - total;
}

void CBarPaneWnd::SegmentExtents(const int shares[5], int nParts, const RECT& D, RECT seg[5]) {
  const int count = nParts == 104 ? 5 : 2;
  const int W = D.right - D.left;
  long long J = 0;
  for (int i = 0; i < count; i++) {
    if (nParts == 104 && i == 1) J = shares[1];
    else if (nParts == 104 && i == 3) J += shares[3] - shares[4];
    else J += shares[i];
    if (shares[i] == 0) continue;
    seg[i].right = D.left + static_cast<int>(J * W / 10000);
    if (i > 0) {
      int n = i - 1;
      while (n > 0 && !(shares[n] > 0 && seg[n].right - seg[n].left > 0)) n--;
      if (seg[n].right > D.left) seg[i].left = std::min(seg[n].right + 1, static_cast<int>(D.right));
    }
  }
}

void CBarPaneWnd::DrawRatioBars(CDC* pDC, RECT R, CFontRef* pFont, const unsigned first[5], const unsigned second[5],
                                BOOL bSecondOnTop, int nParts, const CString& strLeft, const CString& strRight,
                                const CString& strTime, const CString& strItem, BOOL bAverage) {
  unsigned raw1[5], raw2[5];
  std::memcpy(raw1, first, sizeof raw1);
  std::memcpy(raw2, second, sizeof raw2);
  if (!pDC || !pFont) return;
  if (R.right - R.left <= 2 * pFont->GetCjkWidth()) return;
  pDC->SetBkMode(TRANSPARENT);
  if (!pFont->GetFont()) return;
  CFont* pOld = pDC->SelectObject(pFont->GetFont());
  const int cx = pFont->CalcTextSizeCached(pDC, "國").cx;
  pDC->FillSolidRect(&R, Color(301));
  if (!(raw1[0] | raw1[1] | raw1[2] | raw1[3] | raw1[4])) {
    CRect inner(R);
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(&inner, Color(302));
  }
  if (m_pItems && m_nDrawn < m_nItems) m_pItems[m_nDrawn].rect = R;
  CRect D(R);
  D.DeflateRect(1, 1);
  int s1[5], s2[5];
  ComputeShares(raw1, nParts, s1);
  ComputeShares(raw2, nParts, s2);
  RECT seg1[5], seg2[5];
  for (int i = 0; i < 5; i++) {
    seg1[i] = raw1[i] ? static_cast<RECT>(D) : RECT{R.left, R.top, R.left, R.top};
    seg2[i] = raw2[i] ? static_cast<RECT>(D) : RECT{R.left, R.top, R.left, R.top};
  }
  SegmentExtents(s1, nParts, D, seg1);
  SegmentExtents(s2, nParts, D, seg2);
  const int third = (R.bottom - R.top) / 3;
  for (int i = 0; i < 5; i++) {
    if (bSecondOnTop) {
      if (s2[i] > 0) {
        seg2[i].top = D.top;
        seg2[i].bottom = D.top + third - 1;
      }
      if (s1[i] > 0) seg1[i].top = D.top + third;
    } else {
      if (s2[i] > 0) seg2[i].top = D.bottom - third + 1;
      if (s1[i] > 0) seg1[i].bottom = D.bottom - third;
    }
  }
  const CRect leftRc(D.left - cx - 4, R.top, D.left - 2, R.bottom + 2);
  const CRect rightRc(D.right + 2, R.top, D.right + cx + 4, R.bottom + 2);
  static const int kTwo[5] = {33, 28, 0, 0, 0};
  static const int kFive[5] = {304, 33, 303, 28, 305};
  const int* colours = nParts == 104 ? kFive : kTwo;
  CString share1[5], share2[5];
  for (int i = 0; i < 5; i++) {
    share1[i] = Share(s1[i]);
    share2[i] = Share(s2[i]);
    if (!colours[i]) continue;
    const COLORREF c = Color(colours[i]);
    auto Shows = [](const RECT& r) { return r.right > r.left && r.bottom > r.top; };
    if (s2[i] > 0 && Shows(seg2[i])) pDC->FillSolidRect(&seg2[i], c);
    if (s1[i] > 0 && Shows(seg1[i])) pDC->FillSolidRect(&seg1[i], c);
  }
  const COLORREF oldText = pDC->SetTextColor(Color(27));
  CRect lr(leftRc), rr(rightRc);
  pDC->DrawText(strLeft, &lr, DT_NOPREFIX);
  pDC->DrawText(strRight, &rr, DT_NOPREFIX);
  pDC->SetTextColor(oldText);

  // The tip: the raw values and the shares, in the order of the format.
  CString tip;
  auto U = [](unsigned v) { return v; };
  auto Five = [](const unsigned* v, unsigned out[5]) {
    out[0] = v[0];
    out[1] = v[0] + v[1];
    out[2] = v[2];
    out[3] = v[3] + v[4];
    out[4] = v[4];
  };
  if (nParts == 104) {
    unsigned f[5], s[5];
    Five(raw1, f);
    Five(raw2, s);
    const unsigned* a = bSecondOnTop ? s : f;
    const unsigned* b = bSecondOnTop ? f : s;
    const CString* sa = bSecondOnTop ? share2 : share1;
    const CString* sb = bSecondOnTop ? share1 : share2;
    tip.Format(Str(bSecondOnTop ? 43131 : 43132), LPCSTR(strItem), LPCSTR(strTime), a[0], a[1], a[2], a[3], a[4],
               LPCSTR(sa[0]), LPCSTR(sa[1]), LPCSTR(sa[2]), LPCSTR(sa[3]), LPCSTR(sa[4]), b[0], b[1], b[2], b[3], b[4],
               LPCSTR(sb[0]), LPCSTR(sb[1]), LPCSTR(sb[2]), LPCSTR(sb[3]), LPCSTR(sb[4]));
  } else {
    const unsigned* a = bSecondOnTop ? raw2 : raw1;
    const unsigned* b = bSecondOnTop ? raw1 : raw2;
    const CString* sa = bSecondOnTop ? share2 : share1;
    const CString* sb = bSecondOnTop ? share1 : share2;
    if (bAverage)
      tip.Format(Str(43133), LPCSTR(strItem), LPCSTR(strTime), LPCSTR(strLeft), a[0] * 0.01, LPCSTR(strRight),
                 a[1] * 0.01, LPCSTR(sa[0]), LPCSTR(sa[1]), LPCSTR(strLeft), b[0] * 0.01, LPCSTR(strRight), b[1] * 0.01,
                 LPCSTR(sb[0]), LPCSTR(sb[1]));
    else
      tip.Format(Str(bSecondOnTop ? 43127 : 43128), LPCSTR(strItem), LPCSTR(strTime), LPCSTR(strLeft), U(a[0]),
                 LPCSTR(strRight), U(a[1]), LPCSTR(sa[0]), LPCSTR(sa[1]), LPCSTR(strLeft), U(b[0]), LPCSTR(strRight),
                 U(b[1]), LPCSTR(sb[0]), LPCSTR(sb[1]));
  }
  if (m_pItems && m_nDrawn < m_nItems) {
    // Cut on a character boundary, so a double-byte character is never split.
    char* out = m_pItems[m_nDrawn].text;
    const int cap = static_cast<int>(sizeof m_pItems[m_nDrawn].text) - 1;
    int n = 0;
    while (n < tip.GetLength()) {
      const int step = ::IsDBCSLeadByte(static_cast<BYTE>(tip[n])) && n + 1 < tip.GetLength() ? 2 : 1;
      if (n + step > cap) break;
      n += step;
    }
    std::memcpy(out, static_cast<LPCSTR>(tip), static_cast<size_t>(n));
    out[n] = 0;
  }
  if (pOld) pDC->SelectObject(pOld);
}

// ---- the drawing kinds

namespace {

CString TimeText(CStockKey* pKey, int nSeries, int e) {
  CString s;
  if (pKey) pKey->GetTickFieldString(nSeries, e, 47, s, 1);
  return s;
}

}  // namespace

// Lays out the row and finds the series' newest entry n and latest entry e
// with its time; n stays -1 without a key or with an empty series.
BOOL CBarPaneWnd::BeginRow(CDC* pDC, const CString& strLabel, int nSymbol, int nSeries, RowFrame& f) {
  CBarModeData* p = GetSettings();
  if (!p) return FALSE;
  f.font = p->GetFont(0);
  const int labelWidth = CalcLabelWidth();
  const int h = f.font ? std::abs(f.font->GetHeight()) : 12;
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  RECT row;
  if (p->GetShowTitle()) {
    CalcItemRect(&row, labelWidth, h, m_nLayout);
    f.bar = CalcBarRect(row, f.font, m_nLayout, client.Width());
    DrawItemLabel(pDC, row, strLabel, m_nLayout, SymbolOf(nSymbol));
  } else {
    CalcItemRect(&row, labelWidth, h, 101);
    f.bar = CalcBarRect(row, f.font, 102, client.Width());
  }
  f.key = GetKeyOf(nSymbol);
  f.symbol = nSymbol;
  f.n = f.key ? f.key->GetTickCurrentIndex(nSeries) - 1 : -1;
  if (f.n >= 0) {
    f.e = FindRecordBefore(f.key, f.n, nSeries, 0);
    f.when = TimeText(f.key, nSeries, f.e);
  }
  return TRUE;
}

void CBarPaneWnd::EndRow(CDC* pDC, RowFrame& f, BOOL bSecondOnTop, int nParts, UINT nLeft, UINT nRight,
                         const CString& strLabel, BOOL bAverage) {
  DrawRatioBars(pDC, f.bar, f.font, f.a, f.b, bSecondOnTop, nParts, Str(nLeft), Str(nRight), f.when, strLabel, bAverage);
}

void CBarPaneWnd::DrawSeries4Item(CDC* pDC, const CString& strLabel, int nSymbol) {
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 4, f)) return;
  if (f.n >= 0) {
    int p = FindRecordBefore(f.key, f.e, 4, 15);
    if (p == 0) p = FindFirstFilledRecord(f.key, f.e, 4, {55, 54});
    f.a[0] = GetFieldAtOrBefore(4, 54, f.e, nSymbol);
    f.a[1] = GetFieldAtOrBefore(4, 55, f.e, nSymbol);
    f.b[0] = GetFieldAtOrBefore(4, 54, p, nSymbol);
    f.b[1] = GetFieldAtOrBefore(4, 55, p, nSymbol);
  }
  EndRow(pDC, f, FALSE, 102, 40151, 40152, strLabel, FALSE);
}

void CBarPaneWnd::DrawSeries5Item(CDC* pDC, const CString& strLabel, int nSymbol) {
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 5, f)) return;
  if (f.n >= 0) {
    f.a[0] = GetFieldAtOrBefore(5, 14, f.e, nSymbol);
    f.a[1] = GetFieldAtOrBefore(5, 15, f.e, nSymbol);
    if (f.e == 0) {
      std::memcpy(f.b, f.a, sizeof f.b);
    } else {
      int p = FindRecordBefore(f.key, f.e, 5, 15);
      if (p == 0) p = FindFirstFilledRecord(f.key, f.e, 5, {14, 15});
      f.b[0] = GetFieldDelta(5, 14, nSymbol, f.e, p);
      f.b[1] = GetFieldDelta(5, 15, nSymbol, f.e, p);
    }
  }
  EndRow(pDC, f, TRUE, 102, 40151, 40152, strLabel, FALSE);
}

void CBarPaneWnd::DrawSeries2ChangeItem(CDC* pDC, const CString& strLabel, int nSymbol) {
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 2, f)) return;
  if (f.n >= 0) {
    const int p = FindRecordBefore(f.key, f.e, 2, 15);
    f.a[0] = GetFieldAtOrBefore(2, 42, f.e, nSymbol);
    f.a[1] = GetFieldAtOrBefore(2, 40, f.e, nSymbol);
    f.b[0] = GetFieldDelta(2, 42, nSymbol, f.e, p);
    f.b[1] = GetFieldDelta(2, 40, nSymbol, f.e, p);
  }
  EndRow(pDC, f, TRUE, 102, kLeftFall, kRightRise, strLabel, FALSE);
}

void CBarPaneWnd::DrawSeries2AverageItem(CDC* pDC, const CString& strLabel, int nItemID) {
  const int nSymbol = GetItemSymbolIndex(nItemID);
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 2, f)) return;
  if (f.n >= 0) {
    const int p = FindRecordBefore(f.key, f.e, 2, 15);
    f.a[0] = static_cast<unsigned>(GetAverageValue(1, f.e, p, nSymbol, nItemID, 118));
    f.a[1] = static_cast<unsigned>(GetAverageValue(1, f.e, p, nSymbol, nItemID, 117));
    f.b[0] = static_cast<unsigned>(GetAverageValue(0, f.e, p, nSymbol, nItemID, 118));
    f.b[1] = static_cast<unsigned>(GetAverageValue(0, f.e, p, nSymbol, nItemID, 117));
  }
  EndRow(pDC, f, TRUE, 102, kLeftFall, kRightRise, strLabel, TRUE);
}

void CBarPaneWnd::DrawFieldPairItem(CDC* pDC, const CString& strLabel, int nSymbol, int nSeries, BOOL b7274) {
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, nSeries, f)) return;
  const int hi = b7274 ? 72 : 73, lo = b7274 ? 74 : 75;
  if (f.n >= 0) {
    int p = FindRecordBefore(f.key, f.e, nSeries, 15);
    if (p == 0) p = FindFirstFilledRecord(f.key, f.n, nSeries, {hi, lo});
    f.a[0] = GetFieldAtOrBefore(nSeries, lo, f.e, nSymbol);
    f.a[1] = GetFieldAtOrBefore(nSeries, hi, f.e, nSymbol);
    f.b[0] = GetFieldAtOrBefore(nSeries, lo, p, nSymbol);
    f.b[1] = GetFieldAtOrBefore(nSeries, hi, p, nSymbol);
  }
  EndRow(pDC, f, FALSE, 102, kLeftFall, kRightRise, strLabel, FALSE);
}

// The five ways of a series: slot 0 the first field, 1 the second less it,
// 2 the middle, 4 the last, 3 the fourth less the last.
void CBarPaneWnd::FillFiveWays(unsigned v[5], const int fields[5], int nSeries, int nSymbol, int e, int p, BOOL bChange) {
  auto F = [&](int field) {
    return bChange ? GetFieldDelta(nSeries, field, nSymbol, e, p) : GetFieldAtOrBefore(nSeries, field, e, nSymbol);
  };
  v[0] = F(fields[0]);
  v[1] = F(fields[1]) - v[0];
  v[2] = F(fields[2]);
  v[4] = F(fields[4]);
  v[3] = F(fields[3]) - v[4];
}

void CBarPaneWnd::DrawSeries6Item(CDC* pDC, const CString& strLabel, int nSymbol) {
  static const int kFields[5] = {60, 57, 58, 56, 59};
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 6, f)) return;
  if (f.n >= 0) {
    int p = FindRecordBefore(f.key, f.e, 6, 15);
    if (p == 0) p = FindFirstFilledRecord(f.key, f.n, 6, {59, 56, 58, 57, 60});
    FillFiveWays(f.a, kFields, 6, nSymbol, f.e, 0, FALSE);
    FillFiveWays(f.b, kFields, 6, nSymbol, p, 0, FALSE);
  }
  EndRow(pDC, f, FALSE, 104, 40156, 40155, strLabel, FALSE);
}

void CBarPaneWnd::DrawSeries7Item(CDC* pDC, const CString& strLabel, int nSymbol) {
  static const int kFields[5] = {64, 62, 65, 61, 63};
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 7, f)) return;
  if (f.n >= 0) {
    FillFiveWays(f.a, kFields, 7, nSymbol, f.e, 0, FALSE);
    if (f.e == 0) std::memcpy(f.b, f.a, sizeof f.b);
    else FillFiveWays(f.b, kFields, 7, nSymbol, f.e, FindRecordBefore(f.key, f.e, 7, 15), TRUE);
  }
  EndRow(pDC, f, TRUE, 104, 40156, 40155, strLabel, FALSE);
}

void CBarPaneWnd::DrawTickVolumeItem(CDC* pDC, const CString& strLabel, int nSymbol) {
  RowFrame f;
  if (!BeginRow(pDC, strLabel, nSymbol, 1, f)) return;
  if (f.n >= 0) {
    const int p = FindRecordBefore(f.key, f.e, 1, 15);
    SumTickVolumes(0, f.e, f.key, &f.a[1], &f.a[0]);
    SumTickVolumes(p, f.e, f.key, &f.b[1], &f.b[0]);
  }
  EndRow(pDC, f, TRUE, 102, 40156, 40155, strLabel, FALSE);
}
