/*
 * Draws a square table of cross rates between a base currency and the currencies listed by the
 * page, and keeps it current from quote messages. The child view hosts the table window, passes
 * commands on to it and scales it for printing. Keys, tags and matrix share one numbering: index 0
 * is the base and index k is m_keys[k - 1], so the keys have to be loaded before the matrix is
 * built. A quote record finds its key, the matrix recalculates that currency, and its row and
 * column are repainted. Layout runs in a fixed order too: column width, table rectangle, then
 * scroll bars, since each step reads the one before.
 */
#include "FXTable.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "LinkGrid.h"
#include "OffscreenDC.h"
#include "PageDoc.h"
#include "PageView.h"
#include "PaneMessages.h"
#include "PrintFit.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

// Hands out one shared set of hooks by reference, so whoever fills it in changes it for all
// tables. A hook may be unset; callers here test it before the call.
FXTableHooks& GetFXTableHooks() {
  static FXTableHooks hooks;
  return hooks;
}

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The main frame's font-size broadcast.
constexpr UINT kMsgFontChanged = WM_USER + 521;  // 1545
// The three font commands must stay consecutive and in this order, because the message map handles
// them as ranges: 6105 to 6107 for the command, 6105 to 6106 for its enabling.
constexpr UINT kCmdLarger = 6105, kCmdSmaller = 6106, kCmdDefault = 6107, kCmdPrint = 6203;

// Looks the colour up at each call, so a scheme change needs just a repaint. Without a scheme the
// caller's default keeps the table readable.
COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF clrDefault) {
  IColorScheme* scheme = GetColorScheme(pWnd);
  return scheme ? scheme->GetColor(n) : clrDefault;
}

// One surface for every FX table, released at exit.
COffscreenDC& SharedSurface() {
  // The pixels belong to whichever table drew last. A caller therefore draws what it needs and
  // copies it out at once, and keeps nothing here between paints.
  static COffscreenDC surface;
  return surface;
}

CFont* FontOf(CFontRef* ref) { return ref ? ref->GetFont() : nullptr; }

int TextWidth(CDC* pDC, LPCSTR text) { return pDC->GetTextExtent(text).cx; }

// A one-line centred cell text, "..." when the cell is narrower than a
// shortest useful text.
void DrawCellText(CDC* pDC, const CRect& rc, CString text, LPCSTR lpszShortest) {
  // With "0..." as the shortest text, a cell too narrow for a digit and dots shows just "...". In
  // wider cells DT_END_ELLIPSIS shortens the text.
  if (rc.Width() < TextWidth(pDC, lpszShortest)) text = "...";
  CRect r = rc;
  pDC->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}
}  // namespace

// ---------------------------------------------------------------- the table

IMPLEMENT_DYNCREATE(CFXTableWnd, CWnd)

BEGIN_MESSAGE_MAP(CFXTableWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_DRAWITEM()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorScheme)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(kMsgFontChanged, OnFontChanged)
  ON_MESSAGE(WM_DATA_NOTIFY, OnQuoteData)
  ON_COMMAND_RANGE(kCmdLarger, kCmdDefault, OnFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdLarger, kCmdSmaller, OnUpdateFontSize)
  ON_UPDATE_COMMAND_UI(kCmdPrint, OnUpdateAlwaysOn)
END_MESSAGE_MAP()

CFXTableWnd::~CFXTableWnd() {
  // Repeats the work of OnDestroy without harm: by then the subscription handle is 0, the key list
  // is empty and m_bListening is FALSE.
  ReleaseKeys();
  if (m_bListening && GetFXTableHooks().fnFrameListener) GetFXTableHooks().fnFrameListener(this, FALSE);
}

// A return of -1 makes the window's creation fail. The currencies come before the matrix, which
// takes its keys and size from them; table rectangle and bar positions wait for the first OnSize.
int CFXTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto& grid = GetGridViewHooks();
  // An unset hook is accepted, but a hook that refuses the window stops the creation, as the table
  // would get no quotes.
  if (grid.fnAddNotifyWnd && !grid.fnAddNotifyWnd(m_hWnd)) return -1;
  IColorScheme* scheme = GetColorScheme(this);
  const int style = scheme ? scheme->GetStyle() : 0;
  const DWORD base = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (!m_vBar.Create(base | 0x301, CRect(0, 0, 0, 0), this, kIdVScroll, style) ||
      !m_hBar.Create(base | 0x300, CRect(0, 0, 0, 0), this, kIdHScroll, style) ||
      !m_corner.Create("", base | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kIdCorner))
    return -1;
  m_fontSet.ResetFontSize();
  LoadCurrencies();
  RebuildMatrix();
  UpdateColumnWidth();
  if (GetFXTableHooks().fnFrameListener) {
    GetFXTableHooks().fnFrameListener(this, TRUE);
    // Remembers the registration so that it is undone once, either in OnDestroy or in the
    // destructor.
    m_bListening = TRUE;
  }
  return 0;
}

void CFXTableWnd::OnDestroy() {
  ReleaseKeys();
  if (GetGridViewHooks().fnRemoveNotifyWnd) GetGridViewHooks().fnRemoveNotifyWnd(m_hWnd);
  if (m_bListening && GetFXTableHooks().fnFrameListener) GetFXTableHooks().fnFrameListener(this, FALSE);
  m_bListening = FALSE;
  CWnd::OnDestroy();
}

// Fills two parallel lists from the page whose number starts the document's query; the modules'
// addresses serve as the tags. Both lists end up empty when the parent is no child view, the
// document or hook is missing, or the lookup fails.
void CFXTableWnd::ReadCurrencies(CStringArray& ids, CStringArray& tags) {
  ids.RemoveAll();
  tags.RemoveAll();
  auto* view = dynamic_cast<CChildViewWnd*>(GetParent());
  CzephDoc* doc = view ? view->GetDocument() : nullptr;
  auto& hooks = GetGridViewHooks();
  if (!doc || !hooks.fnGetModules) return;
  const int code = std::atoi(doc->GetUrlQuery());
  CString title;
  int columns = 0;
  CStringArray urls;
  CDWordArray flags;
  if (!hooks.fnGetModules(code, title, columns, ids, urls, flags)) {
    ids.RemoveAll();
    return;
  }
  tags.Copy(urls);
}

// Can be called repeatedly, since a zero handle means nothing is subscribed. Pointers obtained
// earlier from KeyPointers dangle afterwards.
void CFXTableWnd::ReleaseKeys() {
  if (m_hQuotes) VeltRemoveQuote(m_hQuotes, 1, 1);
  m_hQuotes = 0;
  m_keys.clear();
}

// Replaces keys and subscription and sets m_nCount, but leaves the matrix alone; callers that need
// a matrix for the new list call RebuildMatrix next.
void CFXTableWnd::LoadCurrencies() {
  CStringArray ids;
  ReadCurrencies(ids, m_tags);
  m_nCount = static_cast<int>(ids.GetSize());
  ReleaseKeys();
  for (int i = 0; i < m_nCount; ++i) {
    auto key = std::make_unique<CStockKey>();
    if (key->Setup(ids[i])) key->UpdateTick(2);
    else key.reset();
    // A currency whose setup failed keeps its place as a null key. Dropping it would shift the
    // later currencies against their tags and matrix rows.
    m_keys.push_back(std::move(key));
  }
  // The service sends the currencies' quotes while they are subscribed.
  CString all;
  // Joins the usable ids with commas: for A, B and C with no key for B the request is "A,C".
  for (int i = 0; i < m_nCount; ++i)
    if (m_keys[i]) all += (all.IsEmpty() ? "" : ",") + ids[i];
  if (!all.IsEmpty()) m_hQuotes = VeltAddQuote(all, 1, 1);
  Log()(64).Write("CFXTableWnd::LoadCurrencies - %d currencies: %s", m_nCount, (LPCSTR)all);
}

// The pointers are borrowed from m_keys and hold until the next ReleaseKeys or LoadCurrencies, so
// they are collected anew for each matrix call. Null entries are passed on in their places.
CFXRateMatrix::Keys CFXTableWnd::KeyPointers() const {
  CFXRateMatrix::Keys keys;
  for (const auto& k : m_keys) keys.push_back(k.get());
  return keys;
}

// Starts from a new matrix, dropping the old one's change marks. The size is one more than the
// currency count, for the base at index 0.
void CFXTableWnd::RebuildMatrix() {
  m_pMatrix = std::make_unique<CFXRateMatrix>();
  CStringArray ids;
  ReadCurrencies(ids, m_tags);
  m_pMatrix->Create(KeyPointers(), m_tags, m_nCount + 1);
}

// Switching off gives up keys and subscription but keeps the matrix. Switching on reloads the
// keys, and rebuilds the matrix when a reset arrived while the table was hidden.
void CFXTableWnd::EnableDataNotify(BOOL bEnable) {
  if (!bEnable) {
    ReleaseKeys();
    return;
  }
  LoadCurrencies();
  if (m_bDeferredReset) {
    RebuildMatrix();
    if (::IsWindow(m_hWnd)) Invalidate();
    m_bDeferredReset = FALSE;
  }
}

// ---- geometry

int CFXTableWnd::GetRowHeight() {
  CFontRef* ref = m_fontSet.GetFontRef(0);
  return ref && ref->GetHeight() > 0 ? 2 * ref->GetHeight() : 24;
}

// Makes a column as wide as ten digits in the font DrawTable uses for the cells. The minimum of 1
// keeps later divisions valid, and the old font is put back before the DC is released.
void CFXTableWnd::UpdateColumnWidth() {
  CFont* font = FontOf(m_fontSet.GetFontRef(2));
  CClientDC dc(this);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  m_nColWidth = std::max(1, TextWidth(&dc, "0000000000"));
  if (old) dc.SelectObject(old);
}

// Covers the title band, the headers and the body from the scroll offsets up to the first column
// and row that no longer fit whole. With left 10, width 100, offset 0 and a limit of 350, column 2
// would end at 410, so the rectangle is 4 columns wide: the header and columns 0 to 2.
void CFXTableWnd::UpdateTableRect() {
  CRect rc;
  GetClientRect(&rc);
  const int row = GetRowHeight(), col = std::max(1, m_nColWidth);
  const int left = rc.left + kMargin, top = rc.top + kMargin;
  int lastCol = m_nCount, lastRow = m_nCount;
  for (int i = m_nHOffset; i <= m_nCount; ++i)
    if (left + (i - m_nHOffset + 2) * col > rc.right - kBar) {
      lastCol = i;
      break;
    }
  for (int i = m_nVOffset; i <= m_nCount; ++i)
    if (top + (i - m_nVOffset + 3) * row > rc.bottom - kBar) {
      lastRow = i;
      break;
    }
  // The upper bounds are the full table: m_nCount + 1 body cells plus one header column across, or
  // plus the title and header rows down.
  const int cols = std::min(m_nCount + 2, lastCol - m_nHOffset + 2);
  const int rows = std::min(m_nCount + 3, lastRow - m_nVOffset + 3);
  m_rcTable.SetRect(left, top, left + col * cols, top + row * rows);
}

// Measures the full table whatever the current offset, so scrolling cannot change the answer. It
// reads the origin of m_rcTable, which UpdateTableRect must have set.
BOOL CFXTableWnd::NeedsScroll(BOOL bVert) {
  CRect rc;
  GetClientRect(&rc);
  if (bVert) return (m_nCount + 3) * GetRowHeight() + m_rcTable.top > rc.bottom - kBar;
  return (m_nCount + 2) * std::max(1, m_nColWidth) + m_rcTable.left > rc.right - kBar;
}

// Counts the body rows or columns that fit, less the title and header rows or the header column.
// An exact fit gives one less: rows of 24 in a span of 240 make 10, then 9, then a page of 7. The
// result is at least 1, so paging moves even in a tiny window.
int CFXTableWnd::GetPage(BOOL bVert) {
  CRect rc;
  GetClientRect(&rc);
  const int unit = bVert ? GetRowHeight() : std::max(1, m_nColWidth);
  const int span = bVert ? rc.Height() - m_rcTable.top - kBar : rc.Width() - m_rcTable.left - kBar;
  int n = std::max(0, span) / unit;
  if (span > 0 && span % unit == 0) --n;
  return std::max(1, n - (bVert ? 2 : 1));
}

// A direction that needs no scrolling gets an empty range, and SIF_DISABLENOSCROLL then disables
// its bar instead of hiding it.
void CFXTableWnd::UpdateScrollBars() {
  for (BOOL vert : {TRUE, FALSE}) {
    CFlatScrollbar& bar = vert ? m_vBar : m_hBar;
    int& offset = vert ? m_nVOffset : m_nHOffset;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (NeedsScroll(vert)) {
      si.nMax = m_nCount;
      si.nPage = static_cast<UINT>(GetPage(vert));
    } else if (offset != 0) {
      // After the window grew or the font shrank, an old offset would leave the first rows or
      // columns out of reach behind a disabled bar. The rectangle depends on the offset and is
      // computed again.
      offset = 0;
      UpdateTableRect();
      Invalidate();
    }
    si.nPos = offset;
    if (::IsWindow(bar.m_hWnd)) bar.SetScrollInfo(&si, TRUE);
  }
}

// The order matters: the rectangle uses the new column width, and the bars use the new rectangle.
void CFXTableWnd::Relayout() {
  UpdateColumnWidth();
  UpdateTableRect();
  UpdateScrollBars();
  Invalidate();
}

// The area the table may paint. The bars' strips are left out even when the bars are disabled.
CRect CFXTableWnd::ClientLessBars() {
  CRect rc;
  GetClientRect(&rc);
  rc.right -= kBar;
  rc.bottom -= kBar;
  return rc;
}

void CFXTableWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports a zero size; the last layout is kept for it.
  if (cx <= 0 || cy <= 0) return;
  m_vBar.MoveWindow(cx - kBar, 0, kBar, cy - kBar);
  m_hBar.MoveWindow(0, cy - kBar, cx - kBar, kBar);
  m_corner.MoveWindow(cx - kBar, cy - kBar, kBar, kBar);
  UpdateTableRect();
  UpdateScrollBars();
  Invalidate();
  m_sizeClient = CSize(cx, cy);
}

// ---- scrolling

void CFXTableWnd::OnVScroll(UINT nCode, UINT nPos, CScrollBar*) { Scroll(TRUE, static_cast<int>(nCode), static_cast<int>(nPos)); }
void CFXTableWnd::OnHScroll(UINT nCode, UINT nPos, CScrollBar*) { Scroll(FALSE, static_cast<int>(nCode), static_cast<int>(nPos)); }

// Turns a bar's code into a new offset. With 20 currencies and a page of 8, last is 21 and line or
// page steps stop at 13, which shows indices 13 to 20. Page down from 4 gives 12, while from 6 it
// would pass the end and gives 13.
void CFXTableWnd::Scroll(BOOL bVert, int nCode, int nPos) {
  if (!NeedsScroll(bVert)) return;
  int& offset = bVert ? m_nVOffset : m_nHOffset;
  const int page = GetPage(bVert), last = m_nCount + 1;
  // Horizontal bars send 6 and 7 for a column; vertical ones 0 and 1 for a row.
  const int back = bVert ? SB_LINEUP : 6, forward = bVert ? SB_LINEDOWN : 7;
  int next = offset;
  if (nCode == back) next = std::max(0, offset - 1);
  else if (nCode == forward) next = offset + page < last ? offset + 1 : offset;
  else if (nCode == SB_PAGEUP) next = std::max(0, offset - page);
  else if (nCode == SB_PAGEDOWN) next = offset + 2 * page > last ? last - page : offset + page;
  else if (nCode == SB_THUMBPOSITION) next = nPos;
  else return;
  // Bounds the thumb position, which comes straight from the message, and a page step that would
  // go below zero.
  next = std::max(0, std::min(next, last));
  if (next == offset) return;
  offset = next;
  (bVert ? m_vBar : m_hBar).SetScrollPos(offset, TRUE);
  // Near the end fewer rows or columns remain, so the rectangle must follow the offset before the
  // repaint.
  UpdateTableRect();
  CRect rc = ClientLessBars();
  InvalidateRect(&rc, FALSE);
}

// ---- commands and messages

void CFXTableWnd::OnFontSize(UINT nID) {
  const BOOL changed = nID == kCmdLarger    ? m_fontSet.IncreaseFontSize()
                       : nID == kCmdSmaller ? m_fontSet.DecreaseFontSize()
                                            : m_fontSet.ResetFontSize();
  if (changed) Relayout();
}

void CFXTableWnd::OnUpdateFontSize(CCmdUI* pCmdUI) { m_fontSet.UpdateFontSizeCmdUI(pCmdUI); }

// The bars hold a style of their own and must be told; the table's colours are fetched while
// drawing.
LRESULT CFXTableWnd::OnColorScheme(WPARAM, LPARAM) {
  IColorScheme* scheme = GetColorScheme(this);
  const int style = scheme ? scheme->GetStyle() : 0;
  m_vBar.ColorSetChange(style);
  m_hBar.ColorSetChange(style);
  Invalidate();
  return 0;
}

// Paints at once with the matrix reset, so the old rates leave the screen before the rebuild; the
// second Invalidate then shows the new matrix.
LRESULT CFXTableWnd::OnDataReset(WPARAM, LPARAM) {
  LoadCurrencies();
  if (m_pMatrix) m_pMatrix->ResetAll();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RebuildMatrix();
  Invalidate();
  return 0;
}

LRESULT CFXTableWnd::OnFontChanged(WPARAM, LPARAM) {
  Relayout();
  return 0;
}

// The corner between the bars is an owner-drawn button. Opaque output of no text fills it with the
// table's background colour.
void CFXTableWnd::OnDrawItem(int nID, LPDRAWITEMSTRUCT lpDraw) {
  if (nID != kIdCorner || !lpDraw) return CWnd::OnDrawItem(nID, lpDraw);
  ::SetBkColor(lpDraw->hDC, SchemeColor(this, 20, RGB(0, 0, 0)));
  ::ExtTextOutA(lpDraw->hDC, 0, 0, ETO_OPAQUE, &lpDraw->rcItem, nullptr, 0, nullptr);
}

// Takes matrix indices and returns an empty rectangle for a cell scrolled out or out of range. The
// extra row skips the title band, and the one-pixel inset spares the grid lines: with left 10,
// width 100 and no offset, cell column 0 spans 111 to 210.
CRect CFXTableWnd::GetBodyCellRect(int m, int n) {
  const int i = m - m_nVOffset, j = n - m_nHOffset;
  if (i < 0 || j < 0 || m > m_nCount || n > m_nCount) return CRect();
  const int row = GetRowHeight(), col = std::max(1, m_nColWidth);
  const int gridLeft = m_rcTable.left, gridTop = m_rcTable.top + row;
  CRect rc(gridLeft + (j + 1) * col + 1, gridTop + (i + 1) * row + 1, gridLeft + (j + 2) * col, gridTop + (i + 2) * row);
  const CRect bars = ClientLessBars();
  rc.IntersectRect(&rc, &bars);
  return rc;
}

// Currency k is one side of each rate in row k and column k, so those two strips are repainted.
// Index 0, the base, is refused because it has no key.
void CFXTableWnd::RecomputeCurrency(int k) {
  if (!m_pMatrix || k < 1 || k >= m_nCount + 2) return;
  m_pMatrix->UpdateCurrency(KeyPointers(), k, m_tags);
  // The row and the column where currency k is shown.
  const CRect clip = ClientLessBars();
  const int row = GetRowHeight(), col = std::max(1, m_nColWidth);
  const int i = k - m_nVOffset, j = k - m_nHOffset;
  // A currency scrolled off above has no visible row, though its column may still show, so the two
  // are tested separately. The 2 counts the title band and the header row.
  if (i >= 0) {
    CRect r(clip.left, m_rcTable.top + (i + 2) * row, clip.right, m_rcTable.top + (i + 3) * row);
    InvalidateRect(&r, FALSE);
  }
  if (j >= 0) {
    CRect r(m_rcTable.left + (j + 1) * col, clip.top, m_rcTable.left + (j + 2) * col, clip.bottom);
    InvalidateRect(&r, FALSE);
  }
  // At once: a busy quote stream would otherwise hold the paint back past the highlight.
  UpdateWindow();
}

// Offers the record to the keys in turn and recalculates the currencies it names. The search goes
// on after a match, so a currency listed twice is updated in both places.
LRESULT CFXTableWnd::OnQuoteData(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  const char* record = reinterpret_cast<const char*>(lParam);
  for (int k = 1; k <= static_cast<int>(m_keys.size()); ++k) {
    CStockKey* key = m_keys[k - 1].get();
    if (!key) continue;
    const int applied = key->OnVeltSDataNotify(kind, record);
    // Kinds 1 and 2 make the table load its keys again once a key accepts them. That destroys the
    // key in use here, so the loop has to end. A hidden table just notes the reset for
    // EnableDataNotify.
    if (kind == 1 || kind == 2) {
      if (!applied) continue;
      if (IsWindowVisible()) {
        LoadCurrencies();
        RebuildMatrix();
        Invalidate();
      } else {
        m_bDeferredReset = TRUE;
      }
      return 0;  // the keys were taken again
    }
    if (!record || (kind != 3 && kind != VELTS_TICK && kind != 5)) continue;
    CString id, readId;
    key->GetID(id);
    key->GetReadID(readId);
    // The id field is 20 bytes and may fill them without a terminator, so the length is bounded.
    // Either form of the key's id may match, in any case of letters.
    const CString recordId(record, static_cast<int>(strnlen(record, 20)));
    if (recordId.CompareNoCase(id) != 0 && recordId.CompareNoCase(readId) != 0) continue;
    if (kind != 3) {
      // The tick record's list of tick kinds: empty, or holding trades (1).
      int32_t count = 0;
      // Copied bytewise because the record promises no alignment. A count of 2 with kinds 5 and 1
      // passes at the second entry; with 5 and 7 the record is skipped, as it cannot change a
      // rate. At most 200 entries are read.
      std::memcpy(&count, record + 20, sizeof count);
      BOOL trades = count <= 0;
      for (int t = 0; t < count && t < 200 && !trades; ++t) {
        uint16_t list = 0;
        std::memcpy(&list, record + 24 + 2 * t, sizeof list);
        trades = list == 1;
      }
      if (!trades) continue;
    }
    RecomputeCurrency(k);
  }
  return 0;
}

// Ends the highlight of cells that changed more than a second ago. At time 100 the limit is 99: a
// change at 98 is cleared, one at 99 stays. Cells out of view are cleared too but cause no
// repaint.
void CFXTableWnd::OnTick() {
  if (!m_pMatrix || !::IsWindow(m_hWnd)) return;
  const time_t limit = CFXRateMatrix::Now() - 1;
  const int n = m_pMatrix->GetSize();
  for (int m = 0; m < n; ++m)
    for (int c = 0; c < n; ++c) {
      if (!m_pMatrix->IsChanged(m, c) || m_pMatrix->GetChangeTime(m, c) >= limit) continue;
      m_pMatrix->ClearChanged(m, c);
      CRect rc = GetBodyCellRect(m, c);
      if (!rc.IsRectEmpty()) InvalidateRect(&rc, FALSE);
    }
  UpdateWindow();
}

// ---- painting

void CFXTableWnd::OnPaint() {
  // Constructed before the early return, because it is what validates the update region; without
  // it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  CRect clip;
  dc.GetClipBox(&clip);
  const CRect bars = ClientLessBars();
  clip.IntersectRect(&clip, &bars);
  if (clip.IsRectEmpty()) return;
  CRect rc;
  GetClientRect(&rc);
  // The surface has the client's size, so coordinates agree in both DCs and the clip part can be
  // copied in place. Without a surface the table is drawn straight to the window, at the cost of
  // flicker.
  if (CDC* mem = SharedSurface().GetDC(rc.Width(), rc.Height())) {
    DrawTable(mem, clip);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), mem, clip.left, clip.top, SRCCOPY);
  } else {
    DrawTable(&dc, clip);
  }
}

// Header numbers run one above matrix indices: 1 is the base, 2 the first currency. A currency
// without a key gets a filled cell with no text.
void CFXTableWnd::DrawHeaderCell(CDC* pDC, const CRect& rc, int nHeader, const CRect& rcUpdate) {
  CRect hit;
  if (rc.IsRectEmpty() || !hit.IntersectRect(&rc, &rcUpdate)) return;
  pDC->FillSolidRect(&rc, SchemeColor(this, 340, RGB(48, 48, 48)));
  CString text;
  if (nHeader == 1) text.LoadString(kIdsBase);
  else if (CStockKey* key = GetKey(nHeader - 1)) key->GetName(text);
  pDC->SetTextColor(SchemeColor(this, 339, RGB(255, 255, 255)));
  DrawCellText(pDC, rc, text, "國...");
}

// Draws the part of the table inside rcUpdate at the current scroll offsets, from background and
// title to grid, headers and body. The DC may be the window's, the surface's or a printer's.
void CFXTableWnd::DrawTable(CDC* pDC, const CRect& rcUpdate) {
  CRect client;
  GetClientRect(&client);
  const CRect clip = ClientLessBars();
  const int row = GetRowHeight(), col = std::max(1, m_nColWidth), n = m_nCount;
  pDC->FillSolidRect(&rcUpdate, SchemeColor(this, 20, RGB(0, 0, 0)));
  const int saved = pDC->SaveDC();
  pDC->SetBkMode(TRANSPARENT);
  // The title band.
  CRect title(m_rcTable.left, m_rcTable.top, m_rcTable.right, m_rcTable.top + row);
  CRect hit;
  if (hit.IntersectRect(&title, &rcUpdate)) {
    CString text;
    text.LoadString(kIdsTitle);
    if (CFont* font = FontOf(m_fontSet.GetFontRefStepped(1, 0))) pDC->SelectObject(font);
    pDC->SetTextColor(SchemeColor(this, 21, RGB(255, 255, 255)));
    pDC->DrawText(text, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  const CRect grid(m_rcTable.left, m_rcTable.top + row, m_rcTable.right, m_rcTable.bottom);
  const COLORREF line = SchemeColor(this, 338, RGB(96, 96, 96));
  CBrush frame(line);
  pDC->FrameRect(&grid, &frame);
  CPen pen(PS_SOLID, 1, line);
  pDC->SelectObject(&pen);
  // Draws the left and top line of each cell in view; the frame supplies the right and bottom
  // edges.
  for (int m = 0; m <= n + 1; ++m) {
    const int x = grid.left + m * col, y = grid.top + m * row;
    if (x < clip.right && x < grid.right) {
      pDC->MoveTo(x, grid.top);
      pDC->LineTo(x, grid.bottom);
    }
    if (y < clip.bottom && y < grid.bottom) {
      pDC->MoveTo(grid.left, y);
      pDC->LineTo(grid.right, y);
    }
  }
  if (CFont* font = FontOf(m_fontSet.GetFontRef(2))) pDC->SelectObject(font);
  // Starts one pixel in, so that filling a cell leaves the grid lines standing, and cuts the cell
  // off at the scroll bars.
  auto cellAt = [&](int x, int y) {
    CRect rc(x + 1, y + 1, x + col, y + row);
    rc.IntersectRect(&rc, &clip);
    return rc;
  };
  // The corner, the header row and the header column.
  CRect corner = cellAt(grid.left, grid.top);
  if (hit.IntersectRect(&corner, &rcUpdate)) pDC->FillSolidRect(&corner, SchemeColor(this, 345, RGB(64, 64, 64)));
  for (int p = 1; p + m_nHOffset <= n + 1; ++p) {
    const int x = grid.left + p * col;
    if (x >= clip.right) break;
    DrawHeaderCell(pDC, cellAt(x, grid.top), p + m_nHOffset, rcUpdate);
  }
  for (int p = 1; p + m_nVOffset <= n + 1; ++p) {
    const int y = grid.top + p * row;
    if (y >= clip.bottom) break;
    DrawHeaderCell(pDC, cellAt(grid.left, y), p + m_nVOffset, rcUpdate);
  }
  // The body.
  pDC->SetTextColor(SchemeColor(this, 344, RGB(255, 255, 255)));
  for (int i = 0; m_nVOffset + i <= n; ++i) {
    const int y = grid.top + (i + 1) * row, m = m_nVOffset + i;
    if (y >= clip.bottom) break;
    for (int j = 0; m_nHOffset + j <= n; ++j) {
      const int x = grid.left + (j + 1) * col, c = m_nHOffset + j;
      if (x >= clip.right) break;
      CRect rc = cellAt(x, y);
      if (rc.IsRectEmpty() || !hit.IntersectRect(&rc, &rcUpdate)) continue;
      const BOOL changed = m_pMatrix && m_pMatrix->IsChanged(m, c);
      // The diagonal wins over a change, and a change over the row stripes: cell (3, 3) takes 345,
      // an unchanged (3, 5) takes 343, and an unchanged (4, 5) takes 342.
      const int color = m == c ? 345 : changed ? 346 : m % 2 ? 343 : 342;
      const COLORREF fallback = m == c ? RGB(64, 64, 64) : changed ? RGB(112, 80, 0) : m % 2 ? RGB(16, 16, 16) : RGB(0, 0, 0);
      pDC->FillSolidRect(&rc, SchemeColor(this, color, fallback));
      // A currency against itself is 1 and needs no matrix; other cells show "--" until there is
      // one.
      CString text = "1";
      if (m != c) {
        if (m_pMatrix) m_pMatrix->GetCell(m, c, text);
        else text = "--";
      }
      DrawCellText(pDC, rc, text, "0...");
    }
  }
  // Takes the pen and fonts out of the DC before the local pen is destroyed.
  pDC->RestoreDC(saved);
}

// Prints what the window shows at its present scroll position. A preview is drawn directly, other
// output goes through the surface when there is one.
void CFXTableWnd::PrintTable(CDC* pDC, BOOL bPreviewing) {
  CRect rc;
  GetClientRect(&rc);
  CDC* mem = bPreviewing ? nullptr : SharedSurface().GetDC(rc.Width(), rc.Height());
  if (mem) {
    DrawTable(mem, rc);
    BlitBackBuffer(pDC, mem, 0, 0, rc.Width(), rc.Height(), FALSE);
  } else {
    DrawTable(pDC, rc);
  }
  // DrawTable leaves the bars' strips blank, so the bars are printed over them at their client
  // positions. The corner needs nothing, having the background's colour.
  for (CFlatScrollbar* bar : {&m_vBar, &m_hBar}) {
    if (!::IsWindow(bar->m_hWnd)) continue;
    CRect r;
    bar->GetWindowRect(&r);
    ScreenToClient(&r);
    bar->Printing(pDC, r);
  }
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CFXTableViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CFXTableViewWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CFXTableViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rc;
  GetClientRect(&rc);
  return m_table.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, kIdTable) ? 0 : -1;
}

void CFXTableViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // A size message can arrive before OnCreate has made the table.
  if (::IsWindow(m_table.m_hWnd)) ShowAndMove(&m_table, 0, 0, cx, cy);
}

void CFXTableViewWnd::EnableDataNotify(BOOL bEnable) {
  if (::IsWindow(m_table.m_hWnd)) m_table.EnableDataNotify(bEnable);
}

// The view answers first and the table gets what is left, which is how the font size commands
// reach the table's message map.
BOOL CFXTableViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return ::IsWindow(m_table.m_hWnd) && m_table.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFXTableViewWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  // Without print information the last page is 0, which makes PrintPage leave out the title and
  // page bands.
  const UINT last = pInfo && pInfo->m_pPD ? pInfo->m_pPD->m_pd.nMaxPage : 0;
  PrintPage(pDC, nOrientation, pInfo ? pInfo->m_nCurPage : 0, pInfo ? last : 0);
}

void CFXTableViewWnd::PrintPage(CDC* pDC, int nOrientation, UINT nPage, UINT nLast) {
  if (!pDC || !::IsWindow(m_table.m_hWnd)) return;
  CRect rc;
  m_table.GetClientRect(&rc);
  // An empty client area would give a zero extent, so both sides are at least 1.
  const int w = std::max(1, static_cast<int>(rc.Width())), h = std::max(1, static_cast<int>(rc.Height()));
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  const int scale = PrintFitScale(horz, vert, w, h);
  const CPoint offset = PrintFitOffset(horz, w, scale, nOrientation);
  if (nLast) {
    CString title;
    if (CWnd* frame = GetParentFrame() ? GetParentFrame()->GetTopLevelFrame() : nullptr) frame->GetWindowText(title);
    // Drawn before the mapping changes below, in the coordinates of the DC as it was passed in.
    DrawPrintPageBands(pDC, CSize(w, h), title, nPage, nLast, SchemeColor(this, 46, RGB(0, 0, 0)));
  }
  const int saved = pDC->SaveDC();
  // Maps one window pixel to scale device units: a width of 600 at scale 4 prints 2400 wide. In
  // MM_ISOTROPIC the window extent has to be set before the viewport extent, or the proportions
  // come out wrong.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(scale * w, scale * h);
  pDC->OffsetViewportOrg(offset.x, offset.y);
  auto& hooks = GetPageViewHooks();
  m_table.PrintTable(pDC, hooks.fnIsPreviewing && hooks.fnIsPreviewing(this));
  // Gives the caller its own mapping mode and origin back.
  pDC->RestoreDC(saved);
}
