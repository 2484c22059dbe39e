/*
 * Shows ten option values of one call and one put series as a text table and keeps them current. A
 * message names a series; its key comes from the pool, FillSide turns the key and its underlying
 * into texts, and painting only passes those texts to the table. Data notifications refill the
 * same arrays and repaint. The two key pointers refer to keys held in the pool, so they must be
 * cleared when the pool drops those keys.
 */
#include "OptCallPutContractWnd.h"

#include <VeltProxy.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "PaneMessages.h"

IMPLEMENT_DYNCREATE(COptCallPutContractWnd, CWnd)

namespace {

// A missing number is marked by the lowest 32-bit integer, which arrives here as a double from one
// call and as an int from another.
constexpr double kMissing = -2147483648.0;
constexpr int kNoValue = static_cast<int>(0x80000000u);
// The rows' labels and the option fields of rows 0-6.
constexpr UINT kLabels[COptCallPutContractWnd::kRows] = {39267, 39268, 39269, 39270, 39274,
                                                         39272, 39273, 39280, 43456, 39278};
// The order follows the labels, not the field numbers: 144 sits in row 4, between 140 and 142.
constexpr int kOptionFields[7] = {137, 138, 139, 140, 144, 142, 143};

CString Label(int nRow) {
  CString s;
  s.LoadString(kLabels[nRow]);
  return s;
}

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(COptCallPutContractWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(COptCallPutContractWnd::kSetCall, OnSetCall)
  ON_MESSAGE(COptCallPutContractWnd::kSetPut, OnSetPut)
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
END_MESSAGE_MAP()

COptCallPutContractWnd::COptCallPutContractWnd() : m_pool(0) {
  for (int i = 0; i < kRows; i++) m_arrAll.Add("--");
  for (int i = 0; i < kRows; i++) m_arrAll.Add(Label(i));
  for (int i = 0; i < kRows; i++) m_arrAll.Add("--");
  // The one-sided arrays put the labels first, so each of the three arrays reads column by column,
  // ten texts to a column.
  for (CStringArray* a : {&m_arrCall, &m_arrPut}) {
    for (int i = 0; i < kRows; i++) a->Add(Label(i));
    for (int i = 0; i < kRows; i++) a->Add("--");
  }
  m_fontLabel.CreateFont(20, 10, 0, 0, 700, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, "標楷體");
  m_fontValue.CreateFont(20, 10, 0, 0, 700, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, "新細明體");
}

COptCallPutContractWnd::~COptCallPutContractWnd() {
  m_pCallKey = m_pPutKey = nullptr;
  m_pool.ClearPoolStockKey();
}

BOOL COptCallPutContractWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The class has no background brush, because DrawAll fills the whole client area itself.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::PreCreateWindow(cs);
}

void COptCallPutContractWnd::Init() {
  if (m_bInit) return;
  m_bInit = TRUE;
  m_pool.Init("AdvPaneWnd");
}

// Copies the font descriptions, so the caller keeps its own fonts. A null pValue gives the values
// the label font; a null pLabel changes nothing.
void COptCallPutContractWnd::SetFonts(CFont* pLabel, CFont* pValue) {
  if (!pLabel) return;
  LOGFONTA lf{};
  if (pLabel->GetLogFont(&lf)) {
    // A CFont that still holds a handle cannot take a new one, so the old font is deleted first.
    m_fontLabel.DeleteObject();
    m_fontLabel.CreateFontIndirect(&lf);
  }
  LOGFONTA lv{};
  if ((pValue ? pValue : pLabel)->GetLogFont(&lv)) {
    m_fontValue.DeleteObject();
    m_fontValue.CreateFontIndirect(&lv);
  }
  Repaint();
}

// ---- values

CString COptCallPutContractWnd::OptionValueText(CStockKey* pKey, CStockKey* pUnder, int nField) {
  const bool option = (nField >= 137 && nField <= 140) || (nField >= 142 && nField <= 144);
  if (!pKey || !pUnder || !option) return "--";
  CString vol;
  // Field 219 of the underlying is an input of the calculation below; without it the cell shows no
  // value.
  if (pUnder->GetFieldString(219, vol) == kNoValue) return "--";
  CString text;
  const double v = pKey->GetOptFieldString(nField, pUnder, std::atof(vol), text, 0);
  if (v == kMissing) return "--";
  text.Format(nField == 138 ? "%.4f" : "%.2f", v);
  return text;
}

CStockKey* COptCallPutContractWnd::UnderlyingOf(CStockKey* pKey) {
  CString spot;
  if (!pKey || !pKey->GetSpotID(spot) || spot.IsEmpty()) return nullptr;
  // The underlying is added to the pool on first use, and later calls find it there.
  if (!m_pool.GetPoolStockKey(spot)) m_pool.AddPoolStockKey(spot, 0, 1, 1);
  return m_pool.GetPoolStockKey(spot);
}

// Writes each text twice, to the side's block in m_arrAll and to the value column of the side's
// own array: row 7 of the put goes to m_arrAll[27] and m_arrPut[17]. Without a key it returns
// FALSE and leaves the cells alone, so callers can skip the repaint.
BOOL COptCallPutContractWnd::FillSide(BOOL bCall) {
  CStockKey* pKey = bCall ? m_pCallKey : m_pPutKey;
  CStringArray& side = bCall ? m_arrCall : m_arrPut;
  if (m_arrAll.IsEmpty() || side.IsEmpty() || !pKey) return FALSE;
  const int at = bCall ? 0 : 2 * kRows;
  CStockKey* pUnder = UnderlyingOf(pKey);
  auto put = [&](int nRow, const CString& s) {
    m_arrAll[at + nRow] = s;
    side[kRows + nRow] = s;
  };
  for (int r = 0; r < 7; r++) put(r, OptionValueText(pKey, pUnder, kOptionFields[r]));
  // Row 7: the series' price less its theoretical price.
  CString last, diff = "--";
  pKey->GetFieldString(48, last);
  // Row 6 must already be filled, as the theoretical price is read back from its two-decimal text.
  // A last price of 52.50 against 50.25 gives 2.25, which agrees with the figures on screen.
  const double theory = m_arrAll[at + 6] == "--" ? kMissing : std::atof(m_arrAll[at + 6]);
  if (!last.IsEmpty() && last != "--" && theory != kMissing) diff.Format("%.2f", std::atof(last) - theory);
  put(7, diff);
  // These two rows are plain fields of the series and need no underlying.
  for (auto [r, field] : {std::pair<int, int>{8, 114}, {9, 151}}) {
    CString s;
    pKey->GetFieldString(field, s, 0);
    put(r, s.IsEmpty() ? CString("--") : s);
  }
  return TRUE;
}

CString COptCallPutContractWnd::GetValueText(BOOL bCall, int nRow) const {
  // A row outside 0-9 gives an empty text, which differs from the "--" of a missing value.
  if (nRow < 0 || nRow >= kRows) return CString();
  return m_arrAll[(bCall ? 0 : 2 * kRows) + nRow];
}

void COptCallPutContractWnd::ShowData(BOOL bShow) {
  if (!bShow) {
    // Hiding gives up the keys but keeps m_strCall and m_strPut, from which the next show takes
    // the same series again.
    m_pool.ClearPoolStockKey();
    m_pCallKey = m_pPutKey = nullptr;
    return;
  }
  BOOL filled = FALSE;
  for (BOOL call : {TRUE, FALSE}) {
    const CString& id = call ? m_strCall : m_strPut;
    if (id.IsEmpty()) continue;
    m_pool.AddPoolStockKey(id, 0, 1, 1);
    (call ? m_pCallKey : m_pPutKey) = m_pool.GetPoolStockKey(id);
    filled |= FillSide(call);
  }
  if (filled) Repaint();
}

// ---- messages

LRESULT COptCallPutContractWnd::SetSeries(BOOL bCall, WPARAM wParam) {
  // The caller's string is copied at once, so it need only live for the length of the message. A
  // null pointer counts as an empty id.
  const auto* pID = reinterpret_cast<const CString*>(wParam);
  const CString id = pID ? *pID : CString();
  (bCall ? m_strCall : m_strPut) = id;
  CStockKey*& pKey = bCall ? m_pCallKey : m_pPutKey;
  // The same series again keeps its key and cells. This returns 0, just as a failure does, so the
  // result tells only whether a new key was set.
  if (pKey && !id.IsEmpty() && pKey->IsMyID(id)) return 0;
  if (pKey) {
    CString old;
    // The id has to be read while the key is still in the pool.
    pKey->GetID(old);
    // The other side may show the same series (it never does in a chain, but keep its key).
    if (!(bCall ? m_pPutKey : m_pCallKey) || !(bCall ? m_pPutKey : m_pCallKey)->IsMyID(old)) m_pool.DelPoolStockKey(old);
    pKey = nullptr;
  }
  if (id.IsEmpty()) return FALSE;
  m_pool.AddPoolStockKey(id, 0, 1, 1);
  pKey = m_pool.GetPoolStockKey(id);
  if (!pKey) return FALSE;
  // The quote is updated first because FillSide reads its fields from the key.
  pKey->UpdateQuote();
  FillSide(bCall);
  Repaint();
  return TRUE;
}

LRESULT COptCallPutContractWnd::OnSetCall(WPARAM wParam, LPARAM) { return SetSeries(TRUE, wParam); }
LRESULT COptCallPutContractWnd::OnSetPut(WPARAM wParam, LPARAM) { return SetSeries(FALSE, wParam); }

LRESULT COptCallPutContractWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  // A hidden window skips the work; ShowData(TRUE) fills the cells afresh.
  if (!m_hWnd || !IsWindowVisible()) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  if (kind == 11) {
    // The record starts with a 16-bit table number. A null record leaves 0, which is neither 14
    // nor 15 and so is ignored.
    int16_t table = 0;
    if (record) std::memcpy(&table, record, 2);
    if (table != 14 && table != 15) return 0;
    BOOL filled = FALSE;
    for (BOOL call : {TRUE, FALSE}) filled |= FillSide(call);
    if (filled) Repaint();
    return 0;
  }
  if (m_pool.DoVeltSDataNotify(kind, record)) {
    for (CStockKey* k : {m_pCallKey, m_pPutKey})
      if (k) k->UpdateQuote();
    // Both sides are refilled, since a new price of a common underlying changes the call's and the
    // put's values alike.
    FillSide(TRUE);
    FillSide(FALSE);
    Repaint();
  }
  return 0;
}

LRESULT COptCallPutContractWnd::OnDataReset(WPARAM, LPARAM) {
  CString ids;
  for (CStockKey* k : {m_pCallKey, m_pPutKey}) {
    CString id;
    // Two ids become "A,B", so that one call covers both sides.
    if (k && k->GetID(id)) ids += (ids.IsEmpty() ? "" : ",") + id;
  }
  if (ids.IsEmpty()) return 0;
  m_pool.UpdateStocksData(ids);
  for (BOOL call : {TRUE, FALSE})
    if (CStockKey* k = call ? m_pCallKey : m_pPutKey) {
      k->UpdateQuote();
      FillSide(call);
    }
  Repaint();
  return 0;
}

LRESULT COptCallPutContractWnd::OnColorChanged(WPARAM, LPARAM) {
  Repaint();
  return 0;
}

int COptCallPutContractWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The stock manager's notifications reach the window (a handle already listed keeps its entry).
  if (IStockMgr* pMgr = StockMgr()) m_bNotifyAdded = pMgr->AddNotifyWnd(m_hWnd) != 0;
  return 0;
}

void COptCallPutContractWnd::OnDestroy() {
  // Only a registration that this window made is taken back, and that has to happen while m_hWnd
  // is still valid.
  if (m_bNotifyAdded)
    if (IStockMgr* pMgr = StockMgr()) pMgr->RemoveNotifyWnd(m_hWnd);
  m_bNotifyAdded = FALSE;
  CWnd::OnDestroy();
}

void COptCallPutContractWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Repaint();
}

void COptCallPutContractWnd::Repaint() {
  // SetFonts may run before the window exists, and then there is nothing to paint.
  if (!m_hWnd) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// ---- painting

COLORREF COptCallPutContractWnd::SchemeColor(int nIndex) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  if (p) return p->GetColor(nIndex);
  // Without a scheme the background (20) is black and the other indexes are light grey, so the
  // text can still be read.
  return nIndex == 20 ? RGB(0, 0, 0) : RGB(220, 220, 220);
}

void COptCallPutContractWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  // If the off-screen bitmap cannot be made, the table is drawn straight to the window, at the
  // price of some flicker.
  if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    DrawAll(&dc);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bmp);
  DrawAll(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
}

void CContractTable::PlaceColumns(CDC* pDC, const CRect& rc) {
  const int cols = GetCols();
  // The list is sized before the check, so an unsupported column count still leaves one empty
  // rectangle per column.
  m_columns.assign(static_cast<size_t>(std::max(cols, 0)), CRect());
  if (cols != 2 && cols != 3) return;
  const int labelCol = cols == 2 ? 0 : 1;
  int total = 0, empty = 0;
  for (int w : m_measured) {
    total += w;
    if (w < 1) empty++;
  }
  // Columns measured under one pixel are left out of the count, and a count below 1 must not reach
  // the division.
  const int f = cols - 1 - empty;
  const int s = f < 1 ? 0 : (rc.Width() - total) / f;
  int w = m_measured[static_cast<size_t>(labelCol)];
  // Too narrow: the label column gives up width first. With 300 pixels and measured widths 120,
  // 100 and 140, s is (300 - 360) / 2 = -30 and the label shrinks to 100 - 60 = 40. If three
  // glyphs need 60, it stays at 60 and each value column gets 120.
  if (s < 0) {
    int least = 3 * TextWidth(pDC, MeasureFont(0), "國");
    if (least < 1) least = w / 2;
    w = std::max(w + (cols - 1) * s, least);
  }
  // Division drops the remainder: 301 - 60 over two columns gives 120 each and leaves one pixel at
  // the right.
  int g = (rc.Width() - w) / (cols - 1);
  if (g < 1) g = 0;
  const int h = m_nRowHeight * GetRows();
  int x = rc.left;
  for (int c = 0; c < cols; c++) {
    const int cw = c == labelCol ? w : g;
    m_columns[static_cast<size_t>(c)] = CRect(x, rc.top, x + cw, rc.top + h);
    x += cw;
  }
}

void COptCallPutContractWnd::DrawAll(CDC* pDC) {
  if (!pDC) return;
  CRect rc(0, 0, 0, 0);
  // The size is that of the window even when pDC is another device; without a window it is empty
  // and the table is not drawn.
  if (m_hWnd) GetClientRect(&rc);
  pDC->FillSolidRect(&rc, SchemeColor(20));
  if (m_nShowType < 1 || m_nShowType > 3 || rc.IsRectEmpty()) return;
  const int cols = m_nShowType == 1 ? 3 : 2;
  const int labelCol = m_nShowType == 1 ? 1 : 0;
  m_table.SetSize(kRows, cols);
  m_table.SetMeasureFonts(&m_fontLabel, &m_fontValue);
  for (int c = 0; c < cols; c++) {
    m_table.SetColumnFont(c, c == labelCol ? &m_fontLabel : &m_fontValue);
    m_table.SetColumnAlign(c, c == labelCol ? DT_CENTER : DT_RIGHT);
  }
  m_table.SetTextColor(SchemeColor(21));
  m_table.SetTexts(m_nShowType == 1 ? m_arrAll : m_nShowType == 2 ? m_arrCall : m_arrPut);
  m_table.Draw(pDC, rc);
}
