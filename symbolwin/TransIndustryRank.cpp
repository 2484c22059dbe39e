/*
 * Shows one market's industries in rank order and unfolds the members of one of them beneath its
 * row. RebuildRows turns two tick lists, 1 for industries and 28 for members, into rows;
 * RecalcLayout settles scroll bars and position, and DrawBody places the industry rows around the
 * member block. Drawing leaves the name column's rectangles in m_rcRows0 and m_rcRows1, which the
 * mouse code reads. The open industry and hovered rows are kept per market choice, while the row
 * counts describe the choice shown. A click updates index and count, then lays out, then repaints.
 */
#include "TransIndustryRank.h"

#include <algorithm>
#include <numeric>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "ModeData.h"
#include "QuoteColor.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CTransIndustryRank, CRankBase)

BEGIN_MESSAGE_MAP(CTransIndustryRank, CRankBase)
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_EXCH_SELECT, OnExchSelect)
END_MESSAGE_MAP()

namespace {

constexpr int kNone = static_cast<int>(0x80000000);
// Members are drawn under the industry columns with the same widths, so both sets need equal
// length and like columns in like places.
constexpr int kIndustryColumns[3] = {62540, 62550, 62553};
constexpr int kMemberColumns[3] = {62540, 62541, 62553};
constexpr UINT kCell = DT_VCENTER | DT_SINGLELINE;
constexpr int kInfoTable = 25;

}  // namespace

CTransIndustryRank::CTransIndustryRank() : m_mapIndustryName(10) {
  m_strListSymbol[0] = "02A.SH";
  m_strListSymbol[1] = "02B.SH";
  m_nColumnCount[0] = m_nColumnCount[1] = 3;
  std::copy(std::begin(kIndustryColumns), std::end(kIndustryColumns), m_nColumnId[0]);
  std::copy(std::begin(kMemberColumns), std::end(kMemberColumns), m_nColumnId[1]);
  m_nArrange = 1;
  m_nRowCount[0] = m_nRowCount[1] = 0;
  m_colWidths.assign(kColumns, 0);
}

CTransIndustryRank::~CTransIndustryRank() = default;

void CTransIndustryRank::OnDestroy() {
  // Gives back the one subscription AttachListKeys took; the flag keeps it from being removed
  // twice.
  if (m_bInfoSubscribed) CStockKey::RemoveInfoData(kInfoTable);
  m_bInfoSubscribed = FALSE;
  m_pKey = nullptr;
  if (m_bPoolReady) m_keyPool.ClearPoolStockKey();
  m_industries.clear();
  m_colWidths.clear();
  m_mapIndustryName.RemoveAll();
  CWnd::OnDestroy();
}

// ---- keys, names and rows

void CTransIndustryRank::AttachListKeys() {
  m_pKey = AttachKey(m_strListSymbol[m_nExchChoice]);
  // One subscription for the page's life: each attach adding one would
  // leave the table subscribed after the page.
  if (!m_bInfoSubscribed) m_bInfoSubscribed = CStockKey::AddInfoData(kInfoTable);
}

void CTransIndustryRank::OnSymbolChange() {
  for (CFlatScrollbar* pBar : {&m_hScroll, &m_vScroll})
    if (pBar->GetSafeHwnd()) pBar->SetScrollPos(0, TRUE);
  AttachListKeys();
  FillIndustryNames();
  Refresh();
}

LRESULT CTransIndustryRank::OnExchSelect(WPARAM wParam, LPARAM lParam) {
  // Leaving a market closes its industry.
  m_nOpenIndustry[m_nExchChoice] = m_nHoverIndustry[m_nExchChoice] = m_nHoverMember[m_nExchChoice] = -1;
  // m_nExchChoice still names the market being left here, so OnExchSelChange has to come last.
  m_nRowCount[1] = 0;
  return OnExchSelChange(wParam, lParam);
}

// The two lists are read together because RebuildRows splits list 28 by the counts in list 1.
BOOL CTransIndustryRank::UpdateKeys() {
  if (!m_pKey) return FALSE;
  if (!m_pKey->IsQuoteUpdated() && !m_pKey->IsTickUpdated(1) && !m_pKey->IsTickUpdated(28)) return FALSE;
  m_pKey->UpdateQuote();
  m_pKey->UpdateTick(1, 0, 0);
  m_pKey->UpdateTick(28, 0, 0);
  return TRUE;
}

void CTransIndustryRank::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!m_pKey) return;
  m_pKey->OnVeltSDataNotify(nKind, pRecord);
  if (nKind >= 3 && nKind <= 6) {
    Refresh();
  } else if (nKind == 11 && FillIndustryNames()) {
    // The rows hold copies of the names, so names that arrive later show after a rebuild.
    RebuildAndRepaint();
  }
}

void CTransIndustryRank::OnReload() {
  ReloadLists();
}

// Adds the table's code and name pairs to the map, replacing the name of a known code; entries
// with fewer than two texts are passed over. TRUE means the table had entries, not that a name
// changed.
BOOL CTransIndustryRank::FillIndustryNames() {
  CPtrArray* pItems = CStockKey::GetInfoArray(kInfoTable);
  if (!pItems || pItems->GetSize() == 0) return FALSE;
  for (INT_PTR i = 0; i < pItems->GetSize(); i++) {
    auto* pTexts = static_cast<CStringArray*>(pItems->GetAt(i));
    if (pTexts && pTexts->GetSize() > 1) m_mapIndustryName.SetAt(pTexts->GetAt(0), pTexts->GetAt(1));
  }
  return TRUE;
}

// List 28 holds the members of all industries in one run, in the order of list 1, and field 256
// says how many belong to each. The index g walks that run without going back: with counts 3 and 2
// the first industry takes entries 0 to 2 and the second 3 and 4.
void CTransIndustryRank::RebuildRows() {
  if (!m_pKey) return;
  const int industries = std::max(0, m_pKey->GetTickCurrentIndex(1));
  const int memberTotal = std::max(0, m_pKey->GetTickCurrentIndex(28));
  int& open = m_nOpenIndustry[m_nExchChoice];
  // The open industry is remembered by its code, since its rank can change with new data. This
  // must be read before the rows are cleared.
  const CString openCode =
      open >= 0 && open < static_cast<int>(m_industries.size()) ? m_industries[static_cast<size_t>(open)].strCode : CString();
  m_industries.clear();
  for (int c = 0, g = 0; c < industries && memberTotal > 0; c++) {
    IndustryRow row;
    row.strRank.Format("%d", c + 1);
    // A missing count is a large negative number, so the member loop takes nothing.
    const int count = m_pKey->GetTickField(1, c, 256);
    if (m_pKey->GetTickField(1, c, 1) != kNone) {
      CString code;
      m_pKey->GetTickFieldString(1, c, 1, code);
      // The code is cut to 15 characters and trimmed; the name lookup and the match with the open
      // industry both use this form.
      code = code.Left(15);
      code.TrimRight();
      row.strCode = code;
      if (!m_mapIndustryName.Lookup(code, row.strName)) row.strName = "--";
      // Only an industry with a code owns members.
      for (int taken = 0; taken < count && g < memberTotal; taken++, g++) {
        MemberRow member;
        member.strRank.Format("%d", taken + 1);
        CString memberCode;
        m_pKey->GetTickFieldString(28, g, 1, memberCode);
        FormatMarketCode(memberCode, member.strSymbol);
        FormatNameWithSymbol(member.strName, member.strSymbol, CString(), TRUE);
        if (member.strName.IsEmpty()) member.strName = member.strSymbol;
        member.nAmount = m_pKey->GetTickField(28, g, 51);
        row.members.push_back(member);
      }
    }
    row.nAmount = m_pKey->GetTickField(1, c, 51);
    // An industry opened at index 2 that now stands at 5 stays open there: open is a reference, so
    // this moves the stored index.
    if (!openCode.IsEmpty() && row.strCode == openCode) open = c;
    m_industries.push_back(std::move(row));
  }
  // The rows counted are the rows listed: without members no industry is.
  m_nRowCount[0] = static_cast<int>(m_industries.size());
  m_nRowCount[1] = HasOpenIndustry() ? static_cast<int>(m_industries[static_cast<size_t>(open)].members.size()) : 0;
}

// The stored index can outlive the rows it was taken from, so it is checked against the present
// list; callers ask this before they index m_industries with it.
BOOL CTransIndustryRank::HasOpenIndustry() const {
  const int open = m_nOpenIndustry[m_nExchChoice];
  return open >= 0 && open < static_cast<int>(m_industries.size());
}

// ---- texts and widths

CString CTransIndustryRank::GetColumnTitle(int nId, int) {
  switch (nId) {
    case 62540: case 62541: case 62542: case 62550: case 62553: return LoadTickText(nId);
    default: return CString();
  }
}

CString CTransIndustryRank::FormatAmount(int nAmount) {
  CString text = "--";
  // An amount of 123456 is handed on as 1234.56; a missing one stays "--".
  if (nAmount != kNone) FormatGrouped2(nAmount * 0.01, text);
  return text;
}

CRankBase::Widths CTransIndustryRank::MeasureRows(int nList) {
  Widths w{std::vector<int>(kColumns, 0), FALSE};
  if (nList != 0 || m_industries.empty() || !m_hWnd) return w;
  CClientDC dc(this);
  // Member names share this column without being measured, so the column is kept at least as wide
  // as this sample.
  const int nameFloor = GetTextWidth(&dc, 0, "國國國國國國(888888)", FALSE);
  for (int j = 0; j < m_nColumnCount[0] && j < kColumns; j++) {
    int& widest = w.first[static_cast<size_t>(j)];
    for (const IndustryRow& row : m_industries) {
      switch (m_nColumnId[0][j]) {
        case 62540: widest = std::max(widest, GetTextWidth(&dc, 1, row.strRank, FALSE)); break;
        case 62550: widest = std::max({widest, nameFloor, GetTextWidth(&dc, 0, row.strName, FALSE)}); break;
        case 62553: widest = std::max(widest, GetTextWidth(&dc, 1, FormatAmount(row.nAmount), FALSE)); break;
        default: break;
      }
    }
  }
  w.second = w.first != m_colWidths;
  return w;
}

// ---- layout

void CTransIndustryRank::RecalcLayout(CDC*) {
  // The flag serves one layout: it is taken and cleared here, even when the method leaves early,
  // so later layouts do not scroll back to the opened industry.
  const BOOL opened = m_bOpened;
  m_bOpened = FALSE;
  if (!m_hWnd) return;
  const BOOL hideBars = GetModeData() && IsMainFrameDisplayMode2(this);
  CRect area;
  GetListRect(&area);
  if (area.IsRectEmpty()) return;
  m_nRowHeight = CalcRowHeight();
  const int h = std::max(1, m_nRowHeight);
  const BOOL open = HasOpenIndustry();
  const int e = m_nOpenIndustry[m_nExchChoice];
  // The lines needed are the industries and their header, plus the members and theirs when one is
  // open. An area of 300 pixels with 20-pixel rows holds 15 lines: 14 industries fit, but opening
  // one with 5 members needs 21.
  m_bVScroll = area.Height() / h < (open ? m_nRowCount[0] + m_nRowCount[1] + 2 : m_nRowCount[0] + 1);
  m_nColumnExtra = CalcColumnExtra(area.Width() - (m_bVScroll ? 17 : 0));
  const int view = area.Width() - (m_bVScroll ? 16 : 0);
  const int total = std::max(OneListWidth(), view);
  m_bHScroll = view < total;
  const int shift = hideBars ? 17 : 0;
  SetBar(m_hScroll, m_bHScroll, CRect(area.left, area.bottom - 18 + shift, area.right, area.bottom - 2 + shift), total,
         view);
  const int page = area.Height() / h;
  int pos = m_vScroll.GetSafeHwnd() ? m_vScroll.GetScrollPos() : 0;
  int range = m_nRowCount[0];
  if (!open) {
    if (m_nRowCount[0] < pos + page - 1)
      pos = m_nRowCount[0] - page;
    else
      pos = std::min(pos, range);
  } else {
    range = m_nRowCount[0] + 1 + m_nRowCount[1];
    pos = std::min(pos, range);
    // After a click opened an industry: its whole member block in view, its row kept on top at most.
    if (opened && pos + page - 1 < e + m_nRowCount[1] + 2) pos = std::min(e + m_nRowCount[1] - page + 3, e + 1);
  }
  // The header makes one line more than range, so the last position is range - page + 1: 20 rows
  // and a page of 10 give 11. When everything fits, the result is 0 or less and becomes 0.
  pos = std::max(0, std::min(pos, range - page + 1));
  SetBar(m_vScroll, m_bVScroll,
         CRect(area.right - 16 + shift, area.top, area.right + shift, area.bottom - (m_bHScroll ? 16 : 0)), range, page);
  if (m_bVScroll && m_vScroll.GetSafeHwnd()) m_vScroll.SetScrollPos(pos, TRUE);
}

// ---- drawing

void CTransIndustryRank::DrawBody(CDC* pDC) {
  if (!GetColorScheme() || !GetModeData()) return;
  CRect area;
  GetListRect(&area);
  RECT band = {area.right - 150, area.top - kBand, area.right, area.top};
  DrawTitleExtra(pDC, 0, &band);
  const int H = m_nRowHeight;
  // A bar without a window or with an empty rectangle must not shift the content by its position.
  auto barShown = [](CFlatScrollbar& bar) {
    CRect r(0, 0, 0, 0);
    if (bar.GetSafeHwnd()) bar.GetWindowRect(&r);
    return !r.IsRectEmpty();
  };
  const int dx = m_bHScroll && barShown(m_hScroll) ? -m_hScroll.GetScrollPos() : 0;
  const int dy = m_bVScroll && barShown(m_vScroll) ? -H * m_vScroll.GetScrollPos() : 0;
  const int W = OneListWidth(), L = area.left + dx, T = area.top + dy;
  const BOOL open = HasOpenIndustry();
  const int e = m_nOpenIndustry[m_nExchChoice];
  const CRect header0(L, T, L + W, T + H);
  // The industry rectangle spans the member block as well: 20 industries with 5 members open make
  // 26 rows.
  CRect rows0(L, header0.bottom, L + W, header0.bottom + (m_nRowCount[0] + (open ? m_nRowCount[1] + 1 : 0)) * H);
  CRect header1(0, 0, 0, 0), rows1(0, 0, 0, 0);
  if (open) {
    header1 = CRect(L, T + (e + 2) * H, L + W, T + (e + 3) * H);
    rows1 = CRect(L, header1.bottom, L + W, header1.bottom + m_nRowCount[1] * H);
  }
  // Stored before the rows are drawn, because DrawRows0 and DrawRows1 narrow the stored copies to
  // the name column and to the last row drawn; the local rectangles keep the full extent for
  // drawing.
  m_rcRows0 = rows0;
  m_rcRows1 = rows1;
  COLORREF back = SchemeColor(50), text = SchemeColor(56);
  CFont* pHeader = GetRoleFont(0, FALSE);
  CFont* pRow0 = GetRoleFont(0, FALSE);
  CFont* pRow1 = GetRoleFont(1, FALSE);
  DrawHeader0(pDC, pHeader, header0, &area, &back, &text);
  DrawRows0(pDC, pRow0, pRow1, &rows0, &area);
  if (!header1.IsRectEmpty()) DrawHeader1(pDC, pHeader, header1, &area, &back, &text);
  if (!rows1.IsRectEmpty()) DrawRows1(pDC, pRow0, pRow1, &rows1, &area);
  if (!open) return;
  // The open industry and its members in one outline.
  CRect block(L, T + (e + 1) * H, L + W, rows1.bottom);
  CRect meet;
  if (!meet.IntersectRect(block, area)) return;
  CPen pen(PS_SOLID, 1, SchemeColor(431));
  CPen* pOld = pDC->SelectObject(&pen);
  // The area's bottom brought up to a whole row: a block from 100 in an area ending at 250 with
  // 20-pixel rows gives 240, and the sides go no further.
  const int lastRow = block.top + std::max(0, (area.bottom - block.top) / std::max(1, H)) * H;
  const int top = std::max(block.top, static_cast<int>(area.top)), bottom = std::min(block.bottom - 1, lastRow);
  // An edge scrolled out of the area is left undrawn, so a block cut off by scrolling looks open
  // on that side.
  if (block.top >= area.top && block.top < area.bottom) {
    pDC->MoveTo(block.left, block.top);
    pDC->LineTo(block.right, block.top);
  }
  if (block.bottom - 1 >= area.top && block.bottom - 1 < area.bottom) {
    pDC->MoveTo(block.left, block.bottom - 1);
    pDC->LineTo(block.right, block.bottom - 1);
  }
  for (int x : {static_cast<int>(block.left), static_cast<int>(block.right) - 1})
    if (x >= area.left && x < area.right) {
      // LineTo leaves out its end point, hence the 1 added to the bottom.
      pDC->MoveTo(x, top);
      pDC->LineTo(x, bottom + 1);
    }
  // The pen is a local object and must leave the DC before it is destroyed.
  pDC->SelectObject(pOld);
}

void CTransIndustryRank::DrawTitleExtra(CDC* pDC, int, RECT* pBand) {
  CFontMgr2* pMgr = GetFontMgr2();
  CFontRef* pRef = nullptr;
  if (pMgr) pMgr->GetTextFontRef(15, &pRef);
  CDCFontGuard font(pDC, pRef ? pRef->GetFont() : nullptr);
  pDC->FillSolidRect(pBand, SchemeColor(20));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(27));
  const CString label = LoadTickText(62543) + ": ";
  CString value;
  if (m_pKey) m_pKey->GetFieldString(47, value);
  const UINT format = DT_LEFT | kCell | DT_END_ELLIPSIS | DT_NOPREFIX;
  CRect rc(pBand->left + 4, pBand->top, pBand->right, pBand->bottom);
  pDC->DrawText(label, rc, format);
  rc.left += pDC->GetTextExtent(label).cx;
  pDC->DrawText(value, rc, format);
}

// Draws the open or closed mark, centred in the cell and squeezed to its height when taller, and
// gives back through pRight where the mark ends. If the bitmap does not load, that is 2 pixels
// into the cell.
void CTransIndustryRank::DrawMark(CDC* pDC, const CRect& rcCell, BOOL bOpen, int* pRight) {
  *pRight = rcCell.left + 2;
  CBitmap mark;
  if (!mark.LoadBitmap(bOpen ? kOpenMark : kClosedMark)) return;
  BITMAP bm{};
  mark.GetBitmap(&bm);
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap* pOld = mem.SelectObject(&mark);
  const int h = std::min<int>(bm.bmHeight, rcCell.Height());
  const int y = rcCell.top + (rcCell.Height() - h) / 2;
  pDC->StretchBlt(rcCell.left + 2, y, bm.bmWidth, h, &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  mem.SelectObject(pOld);
  *pRight = rcCell.left + 2 + bm.bmWidth;
}

void CTransIndustryRank::DrawRows0(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) {
  if (!GetColorScheme() || m_industries.empty() || ::IsRectEmpty(pArea)) return;
  const int H = std::max(1, m_nRowHeight);
  const int e = HasOpenIndustry() ? m_nOpenIndustry[m_nExchChoice] : -1;
  int lastBottom = pRows->top;
  for (int i = 0; i < static_cast<int>(m_industries.size()); i++) {
    // Industries below the open one move down by its members and their header: with industry 2
    // open and 5 members, industry 3 is drawn in row 9.
    const int r = e >= 0 && i > e ? i + m_nRowCount[1] + 1 : i;
    const CRect rc(pRows->left, pRows->top + r * H, pRows->right, pRows->top + (r + 1) * H);
    if (IsRowHidden(rc, *pArea)) continue;
    const IndustryRow& row = m_industries[static_cast<size_t>(i)];
    const COLORREF back = SchemeColor(i == e ? 432 : i % 2 ? 20 : 433);
    int x = rc.left;
    for (int j = 0; j < m_nColumnCount[0] && j < static_cast<int>(m_colWidths.size()); j++) {
      CRect cell(x, rc.top, x + m_colWidths[static_cast<size_t>(j)] + m_nColumnExtra, rc.bottom);
      x = cell.right;
      pDC->FillSolidRect(cell, back);
      DrawCellBorder(pDC, &cell);
      CString text;
      switch (m_nColumnId[0][j]) {
        case 62540:
          text = row.strRank;
          pDC->SetTextColor(SchemeColor(27));
          DrawCellText(pDC, pFont1, cell, &text, DT_CENTER | kCell);
          break;
        case 62550: {
          // Leaves the name column as the part of the rows that answers the mouse.
          m_rcRows0.left = cell.left;
          m_rcRows0.right = cell.right;
          int right = cell.left;
          DrawMark(pDC, cell, i == e, &right);
          CRect in(right + 1, cell.top, cell.right, cell.bottom);
          text = row.strName;
          pDC->SetTextColor(SchemeColor(27));
          DrawCellText(pDC, pFont0, in, &text, DT_LEFT | kCell);
          if (i == m_nHoverIndustry[m_nExchChoice]) DrawUnderline(pDC, pFont0, &in, text, SchemeColor(27));
          break;
        }
        case 62553: {
          text = FormatAmount(row.nAmount);
          CRect in = cell;
          in.right -= 1;
          pDC->SetTextColor(SchemeColor(402));
          DrawCellText(pDC, pFont1, in, &text, DT_RIGHT | kCell);
          break;
        }
        default: break;
      }
    }
    lastBottom = rc.bottom;
  }
  m_rcRows0.bottom = lastBottom;
}

void CTransIndustryRank::DrawRows1(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) {
  CColorScheme* pScheme = GetColorScheme();
  if (!pScheme || !HasOpenIndustry()) return;
  const std::vector<MemberRow>& members = m_industries[static_cast<size_t>(m_nOpenIndustry[m_nExchChoice])].members;
  const int H = std::max(1, m_nRowHeight);
  const int indent = GetTextWidth(pDC, 0, "國", FALSE);
  int lastBottom = pRows->top;
  for (int i = 0; i < m_nRowCount[1] && i < static_cast<int>(members.size()); i++) {
    const CRect rc(pRows->left, pRows->top + i * H, pRows->right, pRows->top + (i + 1) * H);
    if (IsRowHidden(rc, *pArea)) continue;
    const MemberRow& row = members[static_cast<size_t>(i)];
    int x = rc.left;
    for (int j = 0; j < m_nColumnCount[1] && j < static_cast<int>(m_colWidths.size()); j++) {
      CRect cell(x, rc.top, x + m_colWidths[static_cast<size_t>(j)] + m_nColumnExtra, rc.bottom);
      x = cell.right;
      pDC->FillSolidRect(cell, SchemeColor(432));
      DrawCellBorder(pDC, &cell);
      CString text;
      switch (m_nColumnId[1][j]) {
        case 62540:
          text = row.strRank;
          pDC->SetTextColor(SchemeColor(27));
          DrawCellText(pDC, pFont1, cell, &text, DT_CENTER | kCell);
          break;
        case 62541: {
          m_rcRows1.left = cell.left;
          m_rcRows1.right = cell.right;
          CRect in(cell.left + indent, cell.top, cell.right, cell.bottom);
          text = row.strName;
          COLORREF colour = SchemeColor(27);
          if (text != "--") {
            colour = GetSymbolNameColor(row.strSymbol, pScheme);
            if (colour == pScheme->GetSymbolMarkColor(row.strSymbol)) colour = SchemeColor(430);
          }
          pDC->SetTextColor(colour);
          DrawCellText(pDC, pFont0, in, &text, DT_LEFT | kCell);
          if (i == m_nHoverMember[m_nExchChoice]) DrawUnderline(pDC, pFont0, &in, text, colour);
          break;
        }
        case 62553: {
          text = FormatAmount(row.nAmount);
          CRect in = cell;
          in.right -= 1;
          pDC->SetTextColor(SchemeColor(402));
          DrawCellText(pDC, pFont1, in, &text, DT_RIGHT | kCell);
          break;
        }
        default: break;
      }
    }
    lastBottom = rc.bottom;
  }
  // HitTest takes points from here down as industries below the block.
  m_rcRows1.bottom = lastBottom;
}

// ---- the mouse

int CTransIndustryRank::HitTest(CPoint point, int nList) {
  if (nList != 0 && nList != 1) return -1;
  CRect area;
  GetListRect(&area);
  const RECT& rows = nList == 0 ? m_rcRows0 : m_rcRows1;
  if (!area.PtInRect(point) || !::PtInRect(&rows, point)) return -1;
  int row = (point.y - rows.top) / std::max(1, m_nRowHeight);
  // Below the member block the rows are offset by the members and their header, the reverse of
  // DrawRows0: row 9 with 5 members open is industry 3. A point inside the block is not sorted out
  // here; callers test MemberBlock first.
  if (nList == 0 && !::IsRectEmpty(&m_rcRows1) && point.y >= m_rcRows1.bottom) row -= m_nRowCount[1] + 1;
  return row >= 0 && row < m_nRowCount[nList] ? row : -1;
}

// The member rows with their header row on top. Without the header, a point on it would be taken
// for an industry, as m_rcRows0 runs through the block.
CRect CTransIndustryRank::MemberBlock() const {
  CRect block(m_rcRows1);
  if (!block.IsRectEmpty()) block.top -= m_nRowHeight;
  return block;
}

BOOL CTransIndustryRank::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  const int c = m_nExchChoice;
  const int oldIndustry = m_nHoverIndustry[c], oldMember = m_nHoverMember[c];
  m_nHoverIndustry[c] = m_nHoverMember[c] = -1;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (MemberBlock().PtInRect(pt))
    m_nHoverMember[c] = HitTest(pt, 1);
  else if (::PtInRect(&m_rcRows0, pt))
    m_nHoverIndustry[c] = HitTest(pt, 0);
  // Only a change of the underlined row repaints.
  if (m_nHoverIndustry[c] != oldIndustry || m_nHoverMember[c] != oldMember) InvalidateRect(nullptr, TRUE);
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// TRUE when a member was hit and its symbol linked, which tells OnLButtonDown to stop.
BOOL CTransIndustryRank::OnMemberClick(CPoint point, BOOL) {
  if (!HasOpenIndustry()) return FALSE;
  const std::vector<MemberRow>& members = m_industries[static_cast<size_t>(m_nOpenIndustry[m_nExchChoice])].members;
  const int row = HitTest(point, 1);
  if (row < 0 || row >= static_cast<int>(members.size())) return FALSE;
  return LinkRowSymbol(this, members[static_cast<size_t>(row)].strSymbol);
}

void CTransIndustryRank::OnLButtonDown(UINT nFlags, CPoint point) {
  CRankBase::OnLButtonDown(nFlags, point);
  // A point in the block that hits no member, such as the header, ends here too and does not
  // toggle an industry.
  if (OnMemberClick(point, FALSE) || MemberBlock().PtInRect(point) || !::PtInRect(&m_rcRows0, point)) return;
  const int row = HitTest(point, 0);
  if (row < 0) return;
  const int c = m_nExchChoice;
  // Pressing the open industry closes it; pressing another replaces it, as one index is kept per
  // market.
  if (m_nOpenIndustry[c] == row) {
    m_nOpenIndustry[c] = m_nHoverMember[c] = -1;
    m_nRowCount[1] = 0;
  } else {
    m_nOpenIndustry[c] = row;
    m_nRowCount[1] = static_cast<int>(m_industries[static_cast<size_t>(row)].members.size());
  }
  // Index, member count and this flag must be set before RecalcLayout, which reads all three and
  // clears the flag.
  m_bOpened = TRUE;
  RecalcLayout(nullptr);
  RepaintNow();
}

// Windows sends a double click in place of the second press, so an industry is not toggled back by
// it.
void CTransIndustryRank::OnLButtonDblClk(UINT, CPoint point) { OnMemberClick(point, TRUE); }

void CTransIndustryRank::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The point is in screen coordinates, so the row comes from the last hover. The data may have
  // changed since, hence the checks against the present members.
  const int hover = m_nHoverMember[m_nExchChoice];
  CString symbol;
  if (hover >= 0 && HasOpenIndustry()) {
    const auto& members = m_industries[static_cast<size_t>(m_nOpenIndustry[m_nExchChoice])].members;
    if (hover < static_cast<int>(members.size())) symbol = members[static_cast<size_t>(hover)].strSymbol;
  }
  if (symbol.IsEmpty() || !TrackRowMenu(this, symbol, point)) CWnd::OnContextMenu(pWnd, point);
}
