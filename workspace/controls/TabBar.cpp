/*
 * Draws a strip of tabs, across or down, from skin bitmaps and turns clicks on it into selections
 * and messages to the parent. RecalcLayout measures the texts and settles the first visible tab,
 * the visible count and a laid length per tab; GetButtonRects and GetTabRects turn these numbers
 * into rectangles. Draw and HitTest both start from those two, so a change to the geometry reaches
 * painting and clicking alike. Changing the items or the font does not redo the layout:
 * RecalcLayout or SetCurSel has to follow. One code path serves both directions by working in
 * positions along the strip.
 */
#include "TabBar.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "GdiObjectSelector.h"

namespace {

// Pieces of a tab strip.
enum Piece {
  // The values index the piece tables below, so the order here and there must stay the same.
  kSepFirst,      // before the first visible tab, that tab not current
  kBody,          // a tab that is not current
  kSepBetween,    // between two tabs, neither current
  kSepBeforeCur,  // before the current tab (not the first visible)
  kSepAfterCur,   // after the current tab
  kEnd,           // after the last visible tab, that tab not current
  kSepFirstCur,   // before the first visible tab, that tab current
  kBodyCur,       // the current tab
  kEndCur,        // after the last visible tab, that tab current
  kPieceCount
};

// Offset and length of each piece along its strip.
const int kHorzPieces[kPieceCount][2] = {{9, 10},   {19, 56},  {75, 10},  {141, 10}, {193, 10},
                                          {311, 10}, {331, 10}, {341, 42}, {383, 10}};
// Offsets run downwards here and to the right in the horizontal table. For example, a current
// horizontal tab takes the 42 pixels from x = 341 and DrawPiece stretches them to the body's
// width.
const int kVertPieces[kPieceCount][2] = {{107, 16}, {123, 50}, {173, 16}, {239, 16}, {307, 16},
                                          {438, 16}, {9, 16},   {25, 52},  {77, 16}};
const int kHorzThickness = 16;
const int kVertThickness = 25;

// The four process-wide tables of six skin bitmaps, each loaded when a bar
// first draws with it, from the resource module of the first bar made; kept
// to the process's end, which frees them at once.
struct SkinTables {
  CBitmap hButtons[6], vButtons[6], hPieces[6], vPieces[6];
  HINSTANCE module = NULL;
};
// The tables live on the heap so that no CBitmap destructor runs during static destruction, when
// the library may already be shut down.
SkinTables& Skins() {
  static auto* tables = new SkinTables;  // never destroyed
  return *tables;
}

// nStyle must be 0 to 5; SetColorScheme sees to that. A failed load, or a call before a module is
// noted, leaves the bitmap without a handle, and the next draw tries again.
CBitmap& Skin(CBitmap (&table)[6], UINT nFirstID, int nStyle) {
  CBitmap& bmp = table[nStyle];
  SkinTables& s = Skins();
  if (!bmp.GetSafeHandle() && s.module) bmp.Attach(::LoadBitmapA(s.module, MAKEINTRESOURCEA(nFirstID + nStyle)));
  return bmp;
}

// A local static is built on first use, so setting hooks does not depend on the order in which
// globals are initialised.
TabBarHooks& Hooks() {
  static TabBarHooks hooks;
  return hooks;
}

// Uses a polygon region for the test, so points on its right and lower edges count as outside. If
// no region can be made, the point counts as missed.
BOOL InTriangle(CPoint a, CPoint b, CPoint c, CPoint point) {
  POINT pts[3] = {a, b, c};
  CRgn rgn;
  if (!rgn.CreatePolygonRgn(pts, 3, ALTERNATE)) return FALSE;
  return rgn.PtInRegion(point);
}

// Counts UTF-16 units without a terminator, because the length is passed explicitly. Empty text is
// answered first, as the conversion treats a length of zero as an error; a failed conversion also
// gives 0.
int Utf16Length(const CString& text) {
  if (text.IsEmpty()) return 0;
  return std::max(0, ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0));
}

// Every character on a line of its own (the vertical tabs' text).
CString OneCharPerLine(const CString& text) {
  // Splitting is done on wide characters, since cutting the ANSI bytes would tear double-byte
  // characters apart. "AB" becomes "A", CR, LF, "B", CR, LF.
  const int n = Utf16Length(text);
  if (n == 0) return CString();
  std::vector<WCHAR> wide(static_cast<size_t>(n));
  ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), n);
  std::vector<WCHAR> lines;
  for (WCHAR ch : wide) {
    lines.push_back(ch);
    lines.push_back(L'\r');
    lines.push_back(L'\n');
  }
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, lines.data(), int(lines.size()), nullptr, 0, nullptr, nullptr);
  CString out;
  if (bytes > 0) {
    ::WideCharToMultiByte(CP_ACP, 0, lines.data(), int(lines.size()), out.GetBuffer(bytes), bytes, nullptr, nullptr);
    // The conversion writes no terminator when given a length, so the length must be passed on
    // here.
    out.ReleaseBuffer(bytes);
  }
  return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTabBarWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CTabBarWnd::SetHooks(TabBarHooks hooks) { Hooks() = std::move(hooks); }
const TabBarHooks& CTabBarWnd::GetHooks() { return Hooks(); }

CTabBarWnd::CTabBarWnd(BOOL bHorizontal)
    : m_bHorizontal(bHorizontal),
      m_clrCurrentText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrText(::GetSysColor(COLOR_WINDOWTEXT)) {}

// The window is destroyed while the object is still a CTabBarWnd; in the base destructor, messages
// sent during destruction would no longer reach this class's overrides.
CTabBarWnd::~CTabBarWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CTabBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(NULL, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabBarWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the bar's own painting off child windows placed on it.
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

// The first call wins and later bars share its module. The handle is noted at creation because the
// current resource handle may be another one by the time a bar draws.
void CTabBarWnd::NoteSkinModule() {
  SkinTables& s = Skins();
  if (!s.module) s.module = AfxGetResourceHandle();
}

int CTabBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  NoteSkinModule();
  // Makes MFC ask OnToolHitTest for the tool under the mouse.
  EnableToolTips(TRUE);
  return 0;
}

BOOL CTabBarWnd::InsertItem(int nIndex, LPCSTR lpszCaption) {
  TabBarItem item;
  item.strCaption = lpszCaption ? lpszCaption : "";
  // An index outside the list, such as -1, appends.
  if (nIndex < 0 || nIndex > int(m_items.size())) nIndex = int(m_items.size());
  m_items.insert(m_items.begin() + nIndex, item);
  // The first tab put into an empty bar becomes the current one, without a message to the parent.
  if (m_nCurrent == -1) m_nCurrent = 0;
  return TRUE;
}

void CTabBarWnd::DeleteItem(int nIndex) {
  if (nIndex >= 0 && nIndex < int(m_items.size())) m_items.erase(m_items.begin() + nIndex);
}

void CTabBarWnd::SetItemText(LPCSTR lpszCaption, int nIndex) {
  if (nIndex >= 0 && nIndex < int(m_items.size())) m_items[size_t(nIndex)].strCaption = lpszCaption ? lpszCaption : "";
}

// The pointer goes into the vector and is invalid after the next insertion or deletion. Null for
// an index outside the list.
const TabBarItem* CTabBarWnd::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < int(m_items.size()) ? &m_items[size_t(nIndex)] : nullptr;
}

CWnd* CTabBarWnd::GetOwnerWnd() const { return GetParent(); }

LRESULT CTabBarWnd::SetCurSel(int nIndex, BOOL bNotify) {
  // This check lets the scroll buttons pass the current index minus or plus one unchecked: at the
  // first tab, -1 changes nothing and sends nothing.
  if (nIndex < 0 || nIndex >= int(m_items.size())) return 0;
  m_nCurrent = nIndex;
  // Before the window exists the choice is just stored; the first layout then works with it.
  if (!m_hWnd) return 0;
  RecalcLayout();
  if (!bNotify) return 0;
  CWnd* pOwner = GetOwnerWnd();
  if (!pOwner) return 0;
  // Sent last, so the parent's handler finds the new current tab already laid out. Choosing the
  // current tab again sends the message again, and the parent's answer is returned.
  return pOwner->SendMessage(m_bHorizontal ? WM_TABBAR_PANE_SELECTED : WM_TABBAR_PAGE_SELECTED, WPARAM(nIndex), 0);
}

// Copies the font's description into a font of the bar's own, so the caller keeps ownership of
// pFont. The description is read before the old font is deleted, and the old one must go before
// CreateFontIndirect can fill m_font again.
void CTabBarWnd::SetTabFont(CFont* pFont, BOOL bRedraw) {
  if (!pFont || !pFont->GetSafeHandle()) return;
  LOGFONT lf{};
  if (!pFont->GetLogFont(&lf)) return;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  if (bRedraw && m_hWnd) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CTabBarWnd::SetColorScheme(CColorScheme* pScheme) {
  if (!pScheme) return;
  m_clrBack = pScheme->GetColor(20);
  m_clrCurrentText = pScheme->GetColor(m_bHorizontal ? 42 : 396);
  m_clrText = pScheme->GetColor(m_bHorizontal ? 43 : 397);
  // The double modulo keeps negative styles within the six skins: -1 gives 5, 7 gives 1.
  m_nStyle = ((pScheme->GetStyle() % 6) + 6) % 6;
  if (m_hWnd) Invalidate(TRUE);
}

void CTabBarWnd::SetCommonPrefix(LPCSTR lpszPrefix) {
  m_strCommonPrefix = lpszPrefix ? lpszPrefix : "";
  if (m_hWnd) Invalidate(TRUE);
}

// The buttons are square, so one extent serves both directions. A hidden menu or close button has
// extent 0, which lets the layout add and subtract these without asking whether they show.
int CTabBarWnd::ButtonExtent(int nKind) const {
  switch (nKind) {
    case kMenuButton: return m_bShowMenuButton ? m_nButtonExtent : 0;
    case kPrevButton:
    case kNextButton: return m_nButtonExtent;
    case kCloseButton: return m_bShowCloseButton ? m_nButtonExtent : 0;
    default: return 0;
  }
}

// The length the text needs, as measured. Laid is the length the layout granted, which may be
// shorter for a cut tab or longer when spare room is shared out.
int CTabBarWnd::Extent(int i) const {
  const TabBarItem& t = m_items[size_t(i)];
  return m_bHorizontal ? t.nTextWidth : t.nTextHeight;
}

int CTabBarWnd::Laid(int i) const {
  const TabBarItem& t = m_items[size_t(i)];
  return m_bHorizontal ? t.nWidth : t.nHeight;
}

void CTabBarWnd::SetLaid(int i, int n) {
  TabBarItem& t = m_items[size_t(i)];
  (m_bHorizontal ? t.nWidth : t.nHeight) = n;
}

// Needs m_nCurrent settled and must run before MeasureTexts, because the current tab keeps its
// full caption and so its length depends on being current. With the prefix "Page", "Page 2" shows
// as "2" when not current. Replace removes the prefix wherever it occurs, not just at the start.
void CTabBarWnd::BuildDisplayTexts() {
  for (int i = 0; i < int(m_items.size()); i++) {
    TabBarItem& t = m_items[size_t(i)];
    t.strDisplay = t.strCaption;
    if (!m_strCommonPrefix.IsEmpty() && i != m_nCurrent) {
      t.strDisplay.Replace(m_strCommonPrefix, "");
      t.strDisplay.TrimLeft();
    }
  }
}

void CTabBarWnd::MeasureTexts(CDC* pDC) {
  CDCFontGuard font(pDC, m_font.GetSafeHandle() ? &m_font : nullptr);
  for (TabBarItem& t : m_items) {
    // Vertical tabs put one character on a line, so their length is characters times line height
    // plus 5: four characters of 13 pixels need 57. The same font must be used in DrawTabs, or the
    // texts would not fit.
    const CSize size = pDC->GetTextExtent(t.strDisplay);
    if (m_bHorizontal)
      t.nTextWidth = size.cx + 5;
    else
      t.nTextHeight = Utf16Length(t.strDisplay) * size.cy + 5;
  }
}

// Works in three stages: measure, decide whether everything fits, and otherwise choose the visible
// run. It may move m_nFirstVisible and m_nCurrent, and it does nothing without a window, since
// measuring needs a device context.
void CTabBarWnd::RecalcLayout() {
  if (!m_hWnd) return;
  m_nScrollButtons = 0;
  const int n = int(m_items.size());
  if (m_nCurrent < 0 && n > 0) m_nCurrent = 0;
  BuildDisplayTexts();
  CRect rcClient;
  GetClientRect(&rcClient);
  m_nButtonExtent = m_bHorizontal ? rcClient.Height() : rcClient.Width();
  const int length = m_bHorizontal ? rcClient.Width() : rcClient.Height();
  const int g = SeparatorLength();
  const int B = m_nButtonExtent;
  const int M = ButtonExtent(kMenuButton);
  const int C = ButtonExtent(kCloseButton);

  {
    CClientDC dc(this);
    MeasureTexts(&dc);
  }
  std::vector<int> need(static_cast<size_t>(n));
  // The extra separator length is for the end piece after the last tab. With no menu button,
  // separators of 10, three tabs of 50 and a close button of 16 on the current one, the total is
  // 10 + 60 + 60 + 76 = 206.
  int total = M + g;
  for (int i = 0; i < n; i++) {
    SetLaid(i, Extent(i));
    need[size_t(i)] = Extent(i) + g + (i == m_nCurrent ? C : 0);
    total += need[size_t(i)];
  }

  // A single tab never gets scroll buttons, however long it is; GetTabRects cuts its body to the
  // strip.
  if (n < 2 || total <= length) {
    m_nFirstVisible = 0;
    m_nVisibleCount = n;
    Invalidate(FALSE);
    return;
  }

  // The tabs overflow: both scroll buttons.
  m_nScrollButtons = kPrevButton | kNextButton;
  int room = length - M - g;
  // Tabs get what the two scroll buttons leave. In a strip of 150 with buttons of 16, the example
  // above has 140 - 32 = 108. If the buttons do not fit, room is 0 and no tab is visible.
  room = room >= 2 * B ? room - 2 * B : 0;

  // The first visible tab keeps the current one in view.
  if (m_nCurrent < m_nFirstVisible) {
    m_nFirstVisible = m_nCurrent;
  } else {
    // After deletions the index may lie past the end.
    m_nCurrent = std::min(m_nCurrent, n - 1);
    if (room > 0) {
      int left = room;
      // Walks back from the current tab to the old first one, using up room. The first tab that no
      // longer fits is left out and the view starts after it, but never after the current tab.
      // With needs 60, 60, 76, room 108 and tab 2 current, tab 1 exceeds the 32 left, so tab 2
      // comes first.
      for (int k = m_nCurrent; k >= m_nFirstVisible; k--) {
        if (need[size_t(k)] > left) {
          m_nFirstVisible = std::min(k + 1, m_nCurrent);
          break;
        }
        left -= need[size_t(k)];
        if (left == 0) {
          m_nFirstVisible = k;
          break;
        }
      }
    }
  }

  // The run of tabs from the first visible one.
  m_nVisibleCount = 0;
  for (int j = m_nFirstVisible; j < n && room > 0; j++) {
    if (need[size_t(j)] <= room) {
      SetLaid(j, Extent(j));
      room -= need[size_t(j)];
    } else {
      // The last tab that does not fit takes the remaining room and ends the run. GetTabRects
      // shortens its body again to make space for the end piece.
      SetLaid(j, room);
      room = 0;
    }
    m_nVisibleCount++;
  }

  // Room left: earlier tabs come back into view.
  if (m_bHorizontal) {
    while (m_nFirstVisible > 0) {
      const int k = m_nFirstVisible - 1;
      if (Extent(k) + g <= room) {
        SetLaid(k, Extent(k));
        room -= Extent(k) + g;
      } else if (room > 30) {
        // A partly shown tab is worth it only with more than 30 pixels; 10 of them go to its
        // separator. In the example, 32 are left beside tab 2, so tab 1 returns with a length of
        // 22 and the strip is full.
        SetLaid(k, room - 10);
        room = 0;
      } else {
        break;
      }
      m_nFirstVisible--;
      m_nVisibleCount++;
    }
    if (room > 0 && m_nVisibleCount > 0) {
      // Spare room is shared evenly: 25 pixels over three tabs add 8 each, and Draw fills the last
      // pixel with the background colour.
      const int extra = room / m_nVisibleCount;
      for (int j = m_nFirstVisible; j < m_nFirstVisible + m_nVisibleCount; j++) SetLaid(j, Laid(j) + extra);
    }
  } else {
    // Vertical strips bring back whole tabs only and leave the rest as background.
    while (m_nFirstVisible > 0 && Extent(m_nFirstVisible - 1) + g <= room) {
      const int k = m_nFirstVisible - 1;
      SetLaid(k, Extent(k));
      room -= Extent(k) + g;
      m_nFirstVisible--;
      m_nVisibleCount++;
    }
  }
  Invalidate(FALSE);
}

void CTabBarWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised or empty window would give buttons of no size and no room, and could move the
  // first visible tab, so the last layout is kept.
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) RecalcLayout();
}

// Maps a range along the strip to a rectangle, taking the other two sides from rcAcross.
CRect CTabBarWnd::Along(int nFrom, int nTo, const CRect& rcAcross) const {
  return m_bHorizontal ? CRect(nFrom, rcAcross.top, nTo, rcAcross.bottom)
                       : CRect(rcAcross.left, nFrom, rcAcross.right, nTo);
}

// Menu and previous button sit at the start, the next button at the far end, the tabs between. In
// a strip of 300 with buttons of 16 that is 0-16, 16-32, 284-300 and 32-284. A scroll button
// without its full extent stays empty, so it is neither drawn nor hit.
void CTabBarWnd::GetButtonRects(const CRect& rcClient, CRect& rcMenu, CRect& rcPrev, CRect& rcNext,
                                CRect& rcTabs) const {
  const int start = m_bHorizontal ? rcClient.left : rcClient.top;
  const int end = m_bHorizontal ? rcClient.right : rcClient.bottom;
  const int B = m_nButtonExtent;
  int p = start;
  int limit = end;
  rcMenu.SetRectEmpty();
  rcPrev.SetRectEmpty();
  rcNext.SetRectEmpty();
  if (m_bShowMenuButton) {
    rcMenu = Along(start, std::min(start + ButtonExtent(kMenuButton), end), rcClient);
    p = m_bHorizontal ? rcMenu.right : rcMenu.bottom;
  }
  if ((m_nScrollButtons & kPrevButton) && end - p >= B) {
    rcPrev = Along(p, p + B, rcClient);
    p += B;
  }
  if ((m_nScrollButtons & kNextButton) && end - p >= B) {
    rcNext = Along(end - B, end, rcClient);
    limit = end - B;
  }
  rcTabs = Along(p, std::max(p, limit), rcClient);
}

int CTabBarWnd::SeparatorPiece(int i) const {
  // Tested first, because a first visible tab that is current needs its own piece rather than the
  // one used between tabs.
  if (i == 0 || i == m_nFirstVisible) return i == m_nCurrent ? kSepFirstCur : kSepFirst;
  if (i == m_nCurrent) return kSepBeforeCur;
  if (i == m_nCurrent + 1) return kSepAfterCur;
  return kSepBetween;
}

// Needs the values of the last RecalcLayout. rcEnd stays empty when the tabs stop short, and
// callers take that as "no end piece".
void CTabBarWnd::GetTabRects(const CRect& rcTabs, std::vector<TabRects>& tabs, CRect& rcEnd) const {
  tabs.clear();
  rcEnd.SetRectEmpty();
  const int n = int(m_items.size());
  if (n == 0) return;
  const int g = SeparatorLength();
  const int C = ButtonExtent(kCloseButton);
  const int tabEnd = m_bHorizontal ? rcTabs.right : rcTabs.bottom;
  int x = m_bHorizontal ? rcTabs.left : rcTabs.top;
  // Capped at the list's size because the visible count may date from before a deletion.
  const int last = std::min(n, m_nFirstVisible + m_nVisibleCount);
  for (int i = m_nFirstVisible; i < last; i++) {
    if (x + g > tabEnd) return;  // no room for the separator: no end piece either
    TabRects t;
    t.nIndex = i;
    t.rcSep = Along(x, x + g, rcTabs);
    int bodyEnd = x + g + Laid(i) + (i == m_nCurrent ? C : 0);
    // Reserves space for the end piece. A cut tab was given all remaining room, so its body would
    // end exactly at tabEnd; hence the test includes equality.
    if (bodyEnd >= tabEnd) bodyEnd = tabEnd - g;
    t.rcBody = Along(x + g, std::max(x + g, bodyEnd), rcTabs);
    tabs.push_back(t);
    x = m_bHorizontal ? t.rcBody.right : t.rcBody.bottom;
  }
  rcEnd = Along(x, x + g, rcTabs);
}

// The caller must have selected the piece bitmap of the same direction and style into pPieces.
void CTabBarWnd::DrawPiece(CDC* pDC, CDC* pPieces, int nPiece, const CRect& rc) {
  if (rc.IsRectEmpty()) return;
  const int(&piece)[2] = m_bHorizontal ? kHorzPieces[nPiece] : kVertPieces[nPiece];
  if (m_bHorizontal)
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), pPieces, piece[0], 0, piece[1], kHorzThickness, SRCCOPY);
  else
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), pPieces, 0, piece[0], kVertThickness, piece[1], SRCCOPY);
}

void CTabBarWnd::DrawButton(CDC* pDC, int nKind, const CRect& rc) {
  if (rc.IsRectEmpty()) return;
  CBitmap& bmp = m_bHorizontal ? Skin(Skins().hButtons, IDB_TABBAR_HBUTTONS, m_nStyle)
                               : Skin(Skins().vButtons, IDB_TABBAR_VBUTTONS, m_nStyle);
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CGdiObjectSelector select(&mem, &bmp);
  // Half the kind is the image's place in the bitmap: images of 16 by 16 side by side, or of 25 by
  // 25 one below the other.
  const int image = nKind / 2;
  if (m_bHorizontal)
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 16 * image, 0, 16, 16, SRCCOPY);
  else
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 25 * image, 25, 25, SRCCOPY);
}

void CTabBarWnd::DrawTab(CDC* pDC, CDC* pPieces, int i, const CRect& rcBody) {
  const BOOL bCurrent = i == m_nCurrent;
  DrawPiece(pDC, pPieces, bCurrent ? kBodyCur : kBody, rcBody);
  const int C = ButtonExtent(kCloseButton);
  CRect rcText = rcBody;
  // Keeps the text clear of the close button, which the current tab alone carries.
  if (bCurrent) (m_bHorizontal ? rcText.right : rcText.bottom) -= C;
  const COLORREF oldColor = pDC->SetTextColor(bCurrent ? m_clrCurrentText : m_clrText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const CString& text = m_items[size_t(i)].strDisplay;
  if (m_bHorizontal) {
    rcText.top += 2;
    // DT_NOPREFIX draws an ampersand in a caption as it is instead of underlining the next letter.
    UINT format = DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    TEXTMETRIC tm{};
    // Fonts with more than 2 units of internal leading are placed by the box's height; vertical
    // alignment takes effect in DrawText only together with DT_SINGLELINE. Other fonts start 2
    // pixels below the top.
    if (pDC->GetTextMetrics(&tm) && tm.tmInternalLeading > 2) format |= DT_VCENTER | DT_BOTTOM | DT_SINGLELINE;
    pDC->DrawText(text, rcText, format);
  } else {
    rcText.left += 2;
    pDC->DrawText(OneCharPerLine(text), rcText, DT_CENTER | DT_NOPREFIX);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  if (bCurrent && m_bShowCloseButton && C > 0) {
    // The button is inset by 2 pixels on each side: with a body ending at 200 and an extent of 16,
    // it is drawn from 186 to 198.
    CRect rc = rcBody;
    if (m_bHorizontal) {
      rc.left = rc.right - C;
      rc.top += 2;
      rc.left += 2;
      rc.right -= 2;
      rc.bottom -= 2;
    } else {
      rc.top = rc.bottom - C;
      rc.left += 2;
      rc.top += 2;
      rc.right -= 2;
      rc.bottom -= 2;
    }
    // The piece bitmap is still selected in the caller's memory DC. This works because the buttons
    // come from a separate bitmap; one bitmap cannot be in two DCs at once.
    DrawButton(pDC, kCloseButton, rc);
  }
}

// Returns the position where drawing ended, from which Draw fills the background. If no memory DC
// can be made that is the start, so the whole tab area is filled.
int CTabBarWnd::DrawTabs(CDC* pDC, const CRect& rcTabs) {
  const int tabStart = m_bHorizontal ? rcTabs.left : rcTabs.top;
  if (m_items.empty()) return tabStart;
  std::vector<TabRects> tabs;
  CRect rcEnd;
  GetTabRects(rcTabs, tabs, rcEnd);
  CDCFontGuard font(pDC, m_font.GetSafeHandle() ? &m_font : nullptr);
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return tabStart;
  CBitmap& pieces = m_bHorizontal ? Skin(Skins().hPieces, IDB_TABBAR_HPIECES, m_nStyle)
                                  : Skin(Skins().vPieces, IDB_TABBAR_VPIECES, m_nStyle);
  CGdiObjectSelector select(&mem, &pieces);
  for (const TabRects& t : tabs) {
    DrawPiece(pDC, &mem, SeparatorPiece(t.nIndex), t.rcSep);
    DrawTab(pDC, &mem, t.nIndex, t.rcBody);
  }
  if (rcEnd.IsRectEmpty()) {
    // The tabs stopped short: the drawing ends where the last one did.
    if (tabs.empty()) return tabStart;
    return m_bHorizontal ? tabs.back().rcBody.right : tabs.back().rcBody.bottom;
  }
  const BOOL bLastCurrent = !tabs.empty() && tabs.back().nIndex == m_nCurrent;
  DrawPiece(pDC, &mem, bLastCurrent ? kEndCur : kEnd, rcEnd);
  return m_bHorizontal ? rcEnd.right : rcEnd.bottom;
}

void CTabBarWnd::Draw(CDC* pDC, const CRect& rcClient) {
  CRect rcMenu, rcPrev, rcNext, rcTabs;
  GetButtonRects(rcClient, rcMenu, rcPrev, rcNext, rcTabs);
  DrawButton(pDC, kMenuButton, rcMenu);
  DrawButton(pDC, kPrevButton, rcPrev);
  DrawButton(pDC, kNextButton, rcNext);
  const int tabStart = m_bHorizontal ? rcTabs.left : rcTabs.top;
  const int limit = m_bHorizontal ? rcTabs.right : rcTabs.bottom;
  const int drawnTo = rcTabs.IsRectEmpty() ? tabStart : DrawTabs(pDC, rcTabs);
  // Fills just what the tabs left over, so they are not painted twice.
  if (drawnTo < limit) pDC->FillSolidRect(Along(drawnTo, limit, rcClient), m_clrBack);
}

void CTabBarWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rcClient;
  GetClientRect(&rcClient);
  Draw(&dc, rcClient);
}

// Draws in the window's client coordinates, so the mapping of pDC must already place and scale the
// output; the scale argument is not used.
void CTabBarWnd::Print(CDC* pDC, double /*dScale*/) {
  if (!pDC || !m_hWnd) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  Draw(pDC, rcClient);
}

// Divides a slanted separator between its neighbours by triangles. For a current tab with a
// horizontal separator of 10 by 16, point (8, 2) lies in the upper right half and gives i, (1, 8)
// in the left triangle gives i - 1, and (5, 14) belongs to neither and gives -1.
int CTabBarWnd::HitSeparator(int i, const CRect& rc, CPoint point) const {
  const CPoint lt(rc.left, rc.top), lb(rc.left, rc.bottom), rt(rc.right, rc.top), rb(rc.right, rc.bottom);
  const CPoint m((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  if (m_bHorizontal) {
    if (i == 0) return InTriangle(lt, lb, rt, point) ? 0 : -1;
    if (i == m_nCurrent) {
      if (InTriangle(lt, rb, rt, point)) return i;
      if (InTriangle(lt, m, lb, point)) return i - 1;
    } else {
      if (InTriangle(lt, lb, rt, point)) return i - 1;
      if (InTriangle(rt, m, rb, point)) return i;
    }
  } else {
    if (i == 0) return InTriangle(lb, rt, rb, point) ? 0 : -1;
    if (i == m_nCurrent) {
      if (InTriangle(lb, rt, rb, point)) return i;
      if (InTriangle(lt, m, rt, point)) return i - 1;
    } else {
      if (InTriangle(lt, m, rt, point)) return i - 1;
      if (InTriangle(lb, rt, rb, point)) return i;
    }
  }
  return -1;
}

// Returns a tab for the caller to select, or -1. Buttons are handled here, and only with bAct;
// they also return -1, so the caller does nothing more. rcOut is written for a hit on a body or
// the end piece, not on a separator.
int CTabBarWnd::HitTest(CPoint point, CRect& rcOut, BOOL bAct) {
  if (m_items.empty() || !m_hWnd) return -1;
  CRect rcClient;
  GetClientRect(&rcClient);
  CRect rcMenu, rcPrev, rcNext, rcTabs;
  GetButtonRects(rcClient, rcMenu, rcPrev, rcNext, rcTabs);
  if (rcMenu.PtInRect(point)) {
    if (bAct) {
      const CPoint at = m_bHorizontal ? CPoint(rcMenu.left, rcMenu.bottom) : CPoint(rcMenu.right, rcMenu.top);
      if (m_bHorizontal)
        ShowPaneMenu(at);
      else
        ShowPageMenu(at);
    }
    return -1;
  }
  if (rcPrev.PtInRect(point)) {
    // The scroll buttons change the current tab, not just the view; the layout then brings it into
    // sight.
    if (bAct) SetCurSel(m_nCurrent - 1, TRUE);
    return -1;
  }
  if (rcNext.PtInRect(point)) {
    if (bAct) SetCurSel(m_nCurrent + 1, TRUE);
    return -1;
  }
  std::vector<TabRects> tabs;
  CRect rcEnd;
  GetTabRects(rcTabs, tabs, rcEnd);
  const int C = ButtonExtent(kCloseButton);
  for (const TabRects& t : tabs) {
    const int i = t.nIndex;
    if (t.rcSep.PtInRect(point)) {
      const int hit = HitSeparator(i, t.rcSep, point);
      if (hit >= 0) return hit;
    }
    CRect rcBody = t.rcBody;
    // Leaves the close button out of the body, so that clicking it does not select the tab.
    if (i == m_nCurrent) (m_bHorizontal ? rcBody.right : rcBody.bottom) -= C;
    rcBody.IntersectRect(rcBody, rcTabs);
    if (rcBody.PtInRect(point)) {
      rcOut = rcBody;
      return i;
    }
    if (i == m_nCurrent && C > 0) {
      // Starts where the reduced body ends. Along the strip the deflated area matches the drawn
      // button, 186 to 198 in DrawTab's example.
      CRect rcClose = m_bHorizontal ? CRect(rcBody.right, rcBody.top, rcBody.right + C, rcBody.bottom)
                                    : CRect(rcBody.left, rcBody.bottom, rcBody.right, rcBody.bottom + C);
      if (m_bHorizontal) {
        rcClose.DeflateRect(2, 0, 2, 2);
      } else {
        rcClose.DeflateRect(0, 2, 2, 2);
      }
      if (rcClose.PtInRect(point)) {
        if (bAct && GetOwnerWnd()) GetOwnerWnd()->SendMessage(WM_TABBAR_CLOSE_TAB, WPARAM(i), 0);
        // Returns at once, because the parent may have removed the tab while handling the message.
        return -1;
      }
    }
  }
  if (!tabs.empty() && !rcEnd.IsRectEmpty()) {
    CRect rc;
    rc.IntersectRect(rcEnd, rcTabs);
    const CPoint lt(rc.left, rc.top), lb(rc.left, rc.bottom), rt(rc.right, rc.top), rb(rc.right, rc.bottom);
    // Half of the end piece still counts as the last visible tab.
    if (rc.PtInRect(point) && (m_bHorizontal ? InTriangle(lt, lb, rt, point) : InTriangle(rb, rt, lb, point))) {
      rcOut = rc;
      return tabs.back().nIndex;
    }
  }
  return -1;
}

void CTabBarWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  CRect rc;
  const int hit = HitTest(point, rc, TRUE);
  if (hit >= 0) SetCurSel(hit, TRUE);
}

INT_PTR CTabBarWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  CRect rc;
  // The cast is needed because HitTest is not const; with bAct FALSE it changes nothing and sends
  // nothing.
  const int hit = const_cast<CTabBarWnd*>(this)->HitTest(point, rc, FALSE);
  if (hit < 0) return -1;
  // Packs the tab and the mouse position into one id: tab 3 at x = 125 gives 30125, and OnNotify
  // gets 3 back by dividing by 10000. This holds while x is below 10000. As the id changes with x,
  // MFC sees a new tool and the tip follows the mouse.
  const INT_PTR id = INT_PTR(hit) * 10000 + point.x;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(id);
    pTI->rect = rc;
    // The text is not given here but asked for by notification, which OnNotify answers.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

BOOL CTabBarWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  // Both forms are handled, since the tooltip control may ask for wide text even in an ANSI
  // program.
  if (pNMHDR && (pNMHDR->code == TTN_NEEDTEXTA || pNMHDR->code == TTN_NEEDTEXTW)) {
    const INT_PTR index = INT_PTR(pNMHDR->idFrom) / 10000;
    CString text;
    // The tip shows the full caption, including a common prefix that the tab itself leaves out. An
    // index past the end gives an empty text.
    if (index >= 0 && index < INT_PTR(m_items.size())) text = m_items[size_t(index)].strCaption;
    if (pNMHDR->code == TTN_NEEDTEXTW) {
      auto* p = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
      p->szText[0] = 0;
      const int n = Utf16Length(text);
      if (n > 0) {
        std::vector<WCHAR> wide(static_cast<size_t>(n));
        ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), n);
        // The record's own buffer holds 80 characters, so at most 79 and the terminator are
        // written.
        const int kept = std::min(n, 79);
        std::copy(wide.begin(), wide.begin() + kept, p->szText);
        p->szText[kept] = 0;
      }
    } else {
      auto* p = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
      std::strncpy(p->szText, text, 79);
      // strncpy adds no terminator when the caption has 79 or more bytes.
      p->szText[79] = 0;
    }
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}
