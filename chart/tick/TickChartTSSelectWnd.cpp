/*
 * Shows two captioned groups of radio buttons that wrap over as many rows as the width needs, and
 * posts the chosen index to a notify window. Items() fixes the order of captions and buttons;
 * Flow() walks that order both to count rows and to place the controls, so the two results agree.
 * A resize runs LayoutControls(), which needs the parent pane's mode data for the font and does
 * nothing without it. Painting fills a memory bitmap with the scheme's background and copies it
 * out, while the child controls draw themselves with the colours OnCtlColor() hands them.
 */
#include "TickChartTSSelectWnd.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "ModeData.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CTickChartTSSelectWnd, CWnd)

BEGIN_MESSAGE_MAP(CTickChartTSSelectWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_COMMAND_RANGE(CTickChartTSSelectWnd::kFirstChoice1, CTickChartTSSelectWnd::kFirstChoice1 + 5, OnFirstGroup)
  ON_COMMAND_RANGE(CTickChartTSSelectWnd::kFirstChoice2, CTickChartTSSelectWnd::kFirstChoice2 + 2, OnSecondGroup)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFirstText = 60150;  // 60150-60156 the first group, 60157-60160 the second
constexpr int kItemGap = 4, kGroupGap = 2, kMargin = 6, kMinHeight = 12;

// Null when no hook is installed, so callers need their own fallback colours.
CColorScheme* SchemeOf(CWnd* pWnd) {
  auto& hooks = GetDrawHelperHooks();
  return hooks.fnColorScheme ? hooks.fnColorScheme(pWnd) : nullptr;
}

// A resource text cut to the 63 bytes its buffer holds, never half a character.
CString LoadCut(UINT nID) {
  CString text;
  text.LoadString(nID);
  int n = 0;
  while (n < text.GetLength()) {
    // A lead byte and its trail byte count as one step: with 62 single bytes before a double-byte
    // character, 62 + 2 exceeds 63 and the text ends at 62. A lead byte at the very end has no
    // partner and counts as one.
    const int step = ::IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.GetLength() ? 2 : 1;
    if (n + step > 63) break;
    n += step;
  }
  return text.Left(n);
}

}  // namespace

// kOnePerRow doubles as the number of texts to load; Items() and OnCreate() index m_texts by fixed
// position, so the resource order must hold.
CTickChartTSSelectWnd::CTickChartTSSelectWnd() {
  for (UINT i = 0; i < static_cast<UINT>(kOnePerRow); i++) m_texts.push_back(LoadCut(kFirstText + i));
}

CTickChartTSSelectWnd::~CTickChartTSSelectWnd() = default;

// Null unless the parent is a CTickPaneWnd; measuring and layout then stop quietly.
CModeData* CTickChartTSSelectWnd::ParentModeData() {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetParent());
  return pPane ? pPane->GetTickModeData() : nullptr;
}

// Uses font 0, the one LayoutControls() gives the controls, so measured and drawn widths match.
// Without a font the size is 0 by 0.
CSize CTickChartTSSelectWnd::MeasureText(const CString& strText) {
  CModeData* pData = ParentModeData();
  CFontRef* pFont = pData ? pData->GetFont(0) : nullptr;
  if (!pFont || !GetParent()) return CSize(0, 0);
  CClientDC dc(GetParent());
  return pFont->CalcTextSizeCached(&dc, strText);
}

// The entries point at member controls, and their order is the left-to-right flow order.
// LayoutControls() pairs them with Flow()'s rectangles by index.
std::vector<CTickChartTSSelectWnd::Item> CTickChartTSSelectWnd::Items() {
  std::vector<Item> items;
  items.push_back({&m_caption1, m_texts[0], FALSE, FALSE});
  for (int i = 0; i < kChoices1; i++) items.push_back({&m_choices[i], m_texts[static_cast<size_t>(1 + i)], TRUE, FALSE});
  items.push_back({&m_caption2, m_texts[7], FALSE, TRUE});
  for (int i = 0; i < kChoices2; i++)
    items.push_back({&m_choices[kChoices1 + i], m_texts[static_cast<size_t>(8 + i)], TRUE, FALSE});
  return items;
}

// Returns the row count; with pPlaces it also appends one rectangle per item. nRowHeight matters
// just for those rectangles, so a counting call may pass 0.
int CTickChartTSSelectWnd::Flow(const CRect& rc, int nSample, BOOL bOnePerRow, std::vector<CRect>* pPlaces,
                                int nRowHeight) {
  int rows = 1, x = rc.left, row = 0;
  BOOL first = TRUE;
  for (const Item& item : Items()) {
    const CSize text = MeasureText(item.text);
    // A radio button needs room for its mark besides the text: with a sample width of 12 that is
    // 12 / 2 + 14 = 20 pixels more.
    const int width = text.cx + (item.bRadio ? nSample / 2 + 14 : 0);
    int left = first ? x : x + (item.bSecondCaption ? kGroupGap : kItemGap);
    // The first item stays on row 0 even if it is too wide, so no empty row is made. With a right
    // edge of 194, an item at 150 that is 50 wide would end at 200 and moves to the next row,
    // without a gap before it.
    if (!first && (bOnePerRow || left + width > rc.right)) {
      rows++;
      row++;
      left = rc.left;
    }
    if (pPlaces) {
      const int h = std::max<int>(text.cy, kMinHeight);
      // Centres the item in its row: top 6, row height 25 and item height 12 put row 1 at 6 + 25 +
      // 6 = 37.
      const int top = rc.top + row * nRowHeight + (nRowHeight - h) / 2;
      pPlaces->push_back(CRect(left, top, left + width, top + h));
    }
    x = left + width;
    first = FALSE;
  }
  return rows;
}

// Returns -1 when there is no window, parent, mode data or client area to measure with.
int CTickChartTSSelectWnd::CountRows() {
  CRect rc;
  if (!m_hWnd || !GetParent() || !ParentModeData()) return -1;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return -1;
  rc.DeflateRect(kMargin, kMargin);
  const int sample = MeasureText("券").cx;
  int widest = 0;
  for (const Item& item : Items()) widest = std::max<int>(widest, MeasureText(item.text).cx + (item.bRadio ? sample / 2 + 14 : 0));
  // If even one item is wider than the space, packing is given up and each item gets its own row.
  if (widest > rc.Width()) return kOnePerRow;
  return Flow(rc, sample, FALSE, nullptr, 0);
}

void CTickChartTSSelectWnd::LayoutControls() {
  CModeData* pData = ParentModeData();
  CFontRef* pFont = pData ? pData->GetFont(0) : nullptr;
  const int rows = CountRows();
  if (!pFont || rows <= 0) return;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(kMargin, kMargin);
  const int sample = MeasureText("券").cx;
  std::vector<CRect> places;
  // The height is shared evenly among the rows, with at least 1 pixel each when the window is very
  // low.
  Flow(rc, sample, rows == kOnePerRow, &places, std::max(1, rc.Height() / rows));
  const std::vector<Item> items = Items();
  for (size_t i = 0; i < items.size() && i < places.size(); i++) {
    CWnd* pWnd = items[i].pWnd;
    if (!pWnd->m_hWnd) continue;
    pWnd->MoveWindow(places[i]);
    pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetFont()->GetSafeHandle()), TRUE);
  }
  // Sets the marks again from the stored choices, which are the reference for what is selected.
  for (int i = 0; i < kChoices1 + kChoices2; i++)
    if (m_choices[i].m_hWnd)
      m_choices[i].SetCheck(i < kChoices1 ? i == m_nChoice1 : i - kChoices1 == m_nChoice2);
}

int CTickChartTSSelectWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_caption1.Create(m_texts[0], WS_CHILD | WS_VISIBLE, none, this, kCaption1)) return -1;
  for (int i = 0; i < kChoices1; i++) {
    // WS_GROUP on the first button starts a new radio group, so choosing in one group leaves the
    // other group's mark alone.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    if (!m_choices[i].Create(m_texts[static_cast<size_t>(1 + i)], style, none, this, kFirstChoice1 + static_cast<UINT>(i)))
      return -1;
    m_choices[i].SetCheck(i == m_nChoice1);
  }
  if (!m_caption2.Create(m_texts[7], WS_CHILD | WS_VISIBLE, none, this, kCaption2)) return -1;
  for (int i = 0; i < kChoices2; i++) {
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    CButton& b = m_choices[kChoices1 + i];
    if (!b.Create(m_texts[static_cast<size_t>(8 + i)], style, none, this, kFirstChoice2 + static_cast<UINT>(i))) return -1;
    b.SetCheck(i == m_nChoice2);
  }
  return 0;
}

void CTickChartTSSelectWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) LayoutControls();
}

// The bitmap grows but does not shrink: after 200 x 30, a request for 150 x 40 makes it 200 x 40.
// Null means the caller must draw directly.
CDC* CTickChartTSSelectWnd::GetMemDC(int cx, int cy, BOOL bRecreate) {
  if (m_memDC.GetSafeHdc() && !bRecreate && m_memSize.cx >= cx && m_memSize.cy >= cy) return &m_memDC;
  CClientDC screen(this);
  const CSize size(std::max<int>(cx, m_memSize.cx), std::max<int>(cy, m_memSize.cy));
  if (!m_memDC.GetSafeHdc() && !m_memDC.CreateCompatibleDC(&screen)) return nullptr;
  auto bmp = std::make_unique<CBitmap>();
  if (!bmp->CreateCompatibleBitmap(&screen, size.cx, size.cy)) return nullptr;
  // The new bitmap is selected before the assignment below destroys the old one, because GDI does
  // not delete a bitmap still selected into a DC.
  m_memDC.SelectObject(bmp.get());
  m_memBitmap = std::move(bmp);
  m_memSize = size;
  return &m_memDC;
}

void CTickChartTSSelectWnd::DrawBackground(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = SchemeOf(this);
  pDC->FillSolidRect(rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  // The controls are asked to repaint themselves, since the background copy can cover them.
  for (CWnd* p : {static_cast<CWnd*>(&m_caption1), static_cast<CWnd*>(&m_caption2)})
    if (p->m_hWnd) p->Invalidate();
  for (CButton& b : m_choices)
    if (b.m_hWnd) b.Invalidate();
}

void CTickChartTSSelectWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc, clip;
  GetClientRect(&rc);
  dc.GetClipBox(&clip);
  if (CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE)) {
    DrawBackground(pMem);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
  } else {
    DrawBackground(&dc);
  }
}

// OnPaint() covers the whole background, so erasing first would just add flicker.
BOOL CTickChartTSSelectWnd::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CTickChartTSSelectWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  CColorScheme* pScheme = SchemeOf(this);
  // Made again at every request: the scheme may have changed.
  CBrush& brush = m_brush;
  // The old handle must go first, as CreateSolidBrush() attaches a new one to the same object. The
  // brush is a member because Windows uses the returned handle after this method ends.
  if (brush.GetSafeHandle()) brush.DeleteObject();
  brush.CreateSolidBrush(pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  // Radio buttons ask for their colours as static controls too, so this branch serves both them
  // and the captions.
  if (nCtlColor != CTLCOLOR_STATIC) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(21) : RGB(255, 255, 255));
  return static_cast<HBRUSH>(brush.GetSafeHandle());
}

// Command IDs run consecutively, so the offset from the first is the zero-based choice. It is
// stored even without a notify window, and the message is posted, so the click does not wait for
// the receiver.
void CTickChartTSSelectWnd::OnFirstGroup(UINT nID) {
  m_nChoice1 = static_cast<int>(nID - kFirstChoice1);
  if (m_hNotify) ::PostMessage(m_hNotify, kMsgFirstGroup, static_cast<WPARAM>(m_nChoice1), 0);
}

void CTickChartTSSelectWnd::OnSecondGroup(UINT nID) {
  m_nChoice2 = static_cast<int>(nID - kFirstChoice2);
  if (m_hNotify) ::PostMessage(m_hNotify, kMsgSecondGroup, static_cast<WPARAM>(m_nChoice2), 0);
}
