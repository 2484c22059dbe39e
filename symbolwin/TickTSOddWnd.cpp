/*
 * Paints a stock's odd-lot trades as a title line, column header and rows, with a box at the
 * bottom for a flagged newest trade. One flag, m_bSimulate, picks the list, and the column set,
 * titles and radio checks follow it, so a switch runs through SetSimulate, which ends in a reload.
 * Painting goes through DrawContent, which first reads the summary flag from the newest trade,
 * then lets a notice replace everything, and otherwise lays out title, rows and box. The summary
 * flag is set while painting and cleared by a symbol change, a reload or a data notice, so the
 * next paint decides it afresh.
 */
#include "TickTSOddWnd.h"

#include <ExchAuthUtil.h>
#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "StatusBadge.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TradeUtil.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickTSOddWnd, CTickTSWnd)

BEGIN_MESSAGE_MAP(CTickTSOddWnd, CTickTSWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_CONTROL_RANGE(BN_CLICKED, CTickTSOddWnd::kRealButtonID, CTickTSOddWnd::kSimButtonID, OnChooseList)
END_MESSAGE_MAP()

namespace {
// Built on the first call and shared by all windows of this class.
CZephLog& Log() {
  static CZephLog log;
  return log;
}
// The real list's columns; the simulated list has no running total (52).
constexpr int kFields[7] = {47, 49, 50, 48, 66, 51, 52};
// Compared in FormatCell before the validity test, so it shows as its own text rather than as an
// invalid price.
constexpr int kNoPrice = 999999999;  // a price column's "market order"
}  // namespace

// Columns outside the current count give 0, which GetColumnTitle also turns into 0. Field 52
// stands last, so the simulated list drops it just by counting six columns: column 6 is 52 for the
// real list and 0 for the simulated one.
int CTickTSOddWnd::GetColumnField(int nColumn) {
  return nColumn >= 0 && nColumn < GetColumnCount() ? kFields[nColumn] : 0;
}

UINT CTickTSOddWnd::GetColumnTitle(int nColumn) {
  switch (GetColumnField(nColumn)) {
    case 47: return 39003;
    case 48: return 39001;
    case 49: return 39007;
    case 50: return 39008;
    case 51: return m_bSimulate ? 64819 : 37588;
    case 52: return 64818;
    case 66: return 40050;
    default: return 0;
  }
}

// Splits off the sign and the fraction, then puts a comma before a digit when the digits still to
// come are a multiple of three. For "-1234.5" the whole part has 4 digits; at i = 1 three remain,
// giving "-1,234.5". The test on i keeps a comma from leading a number such as "123".
CString CTickTSOddWnd::AddThousands(const CString& strNumber) {
  const int dot = strNumber.Find('.');
  const CString whole = dot >= 0 ? strNumber.Left(dot) : strNumber, rest = dot >= 0 ? strNumber.Mid(dot) : CString();
  const int sign = !whole.IsEmpty() && (whole[0] == '-' || whole[0] == '+') ? 1 : 0;
  CString out;
  const int digits = whole.GetLength() - sign;
  for (int i = 0; i < digits; i++) {
    if (i && (digits - i) % 3 == 0) out += ',';
    out += whole[sign + i];
  }
  return whole.Left(sign) + out + rest;
}

CString CTickTSOddWnd::FormatVolume(int nVolume) {
  CString s;
  s.Format("%d", nVolume);
  return AddThousands(s);
}

// Odd lots count single shares, with separators.
CString CTickTSOddWnd::FormatVolumeText(CStockKey*, int, int, int nValue) { return FormatVolume(nValue); }

BOOL CTickTSOddWnd::HasOddLotSession(CStockKey* pKey) { return pKey && pKey->GetOddTradeTime(0) != 0; }

int CTickTSOddWnd::GetListCount(CStockKey* pKey) {
  const int n = GetListSize(pKey);
  // The n > 0 test keeps an empty list at 0 instead of -1. Code that needs the newest trade itself
  // must use GetListSize, since this count leaves it out.
  return IsSummaryShown() && n > 0 ? n - 1 : n;
}

// Can set the flag but does not clear it; OnSymbolChange, OnVeltDataNotify and OnReload do that.
// The missing-value check comes before the bit test so that kStockNoValue is not read as a set of
// flags.
void CTickTSOddWnd::UpdateSummaryFlag(CStockKey* pKey) {
  if (!pKey || m_bSimulate) return;
  const int n = GetListSize(pKey);
  const int flags = n > 0 ? GetListField(pKey, n - 1, 734) : kStockNoValue;
  if (flags != kStockNoValue && (flags & kSummaryFlag)) m_bSummary = TRUE;
}

// Returns FALSE with the outputs untouched for fields it does not format, and for an empty field
// 66.
BOOL CTickTSOddWnd::FormatCell(CStockKey* pKey, int nField, int nValue, CString& strText, int& nColour,
                               int& nBack) {
  if (nField == 66) {
    if (nValue == kStockNoValue) return FALSE;
    strText.Format("%d", nValue);
    nColour = 27;
    return TRUE;
  }
  if (nField != 48 && nField != 49 && nField != 50) return FALSE;
  nColour = 27;
  // Field 48 is left out here: the market-order text applies to fields 49 and 50.
  if (nField != 48 && nValue == kNoPrice) {
    strText = LoadTickText(63594);
    return TRUE;
  }
  if (!CTradeUtil::IsValidFieldValue(nValue, pKey->GetSymbolType(), pKey->GetSubType())) {
    strText = LoadTickText(39128);
    return TRUE;
  }
  pKey->GetPriceString(nValue, strText);
  // The odd-lot session's own limits and reference, not the board lot's.
  const int up = pKey->GetField(853), down = pKey->GetField(854), ref = pKey->GetField(850);
  // Limits are tested before the reference because they also change the background. With a
  // reference of 5000 and an upper limit of 5500, 5500 gets 347 on 31, 5100 gets 28 and 5000 stays
  // 27. A missing or zero reference leaves the neutral 27.
  if (up != kStockNoValue && nValue == up) {
    nBack = 31;
    nColour = 347;
  } else if (down != kStockNoValue && nValue == down) {
    nBack = 33;
    nColour = 348;
  } else if (ref != kStockNoValue && ref != 0) {
    nColour = nValue > ref ? 28 : nValue < ref ? 29 : 27;
  }
  return TRUE;
}

// Used both to draw the title and to measure it in PlaceRadioButtons, so the buttons stay clear of
// the text actually drawn. A change here moves them too.
CString CTickTSOddWnd::TitleText(CStockKey* pKey) {
  CString name, id, text;
  pKey->GetName(name);
  pKey->GetID(id, 1);
  text.Format("%s(%s) %s", LPCSTR(name), LPCSTR(id), LPCSTR(LoadTickText(64817)));
  return text;
}

// Returns the height used, the line plus a third of it as a gap: 24 for a line of 18. GetRowsArea
// repeats this sum and must change with it.
int CTickTSOddWnd::DrawTitleLine(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  const int h = GetLineHeight(pDC);
  const CString text = TitleText(pKey);
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  const CRect band(rc.left, rc.top, rc.right, rc.top + h);
  pDC->FillSolidRect(band, SchemeColor(20));
  // The column titles' colour: 92 on 20 is unreadable in the dark styles.
  pDC->SetTextColor(SchemeColor(91));
  CRect title(band.left + 2, band.top, band.right, band.bottom);
  pDC->DrawText(text, title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  CRect badge(title.left + pDC->GetTextExtent(text).cx + 3, band.top + 1, band.right, band.bottom - 1);
  if (badge.left < badge.right) DrawStatusBadge(pDC, badge, pKey, GetColorScheme());
  return h + h / 3;
}

// TRUE means the notice was drawn and the radio buttons hidden, so the caller must draw nothing
// more. Outside a CTickPaneWnd there is no notice.
BOOL CTickTSOddWnd::DrawOddLotNotice(CDC* pDC, CStockKey* pKey, const CRect& rc) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (!pPane || !pKey) return FALSE;
  CString kind, text;
  pPane->GetCurrentKindName(kind);
  CRect box(rc);
  if (!HasOddLotSession(pKey) || !IsSubchartShown()) {
    CFont* pFont = GetRoleFont(0, FALSE);
    if (!GetColorScheme() || !GetModeData() || !pFont) return FALSE;
    // This branch also switches the pane back to its first tab state, so painting here has an
    // effect beyond this window.
    pPane->ResetTabState(0);
    pPane->InvalidateTabs();
    text.Format(LoadTickText(62907), LPCSTR(kind));
    GetClientRect(&box);  // over the whole window, the title line too
  } else if (CExchAuthUtil::IsTWClose(pKey->GetExchID(), pKey->GetField(714)) &&
             CExchAuthUtil::IsInTradingTime(pKey->GetField(5))) {
    text = kind + LoadTickText(64615);
  } else {
    return FALSE;
  }
  ShowRadioButtons(FALSE);
  pDC->FillSolidRect(box, SchemeColor(20));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetTextColor(SchemeColor(21));
  pDC->DrawText(text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  return TRUE;
}

// The box takes two rows, each with a third of a row as gap: 48 pixels for a row of 18. Without a
// summary, or when the box would use up all the room below the header, the result is a zero-height
// rectangle on the bottom edge, so callers can use its top as the end of the rows either way.
CRect CTickTSOddWnd::GetSummaryRect(const CRect& rc, int nHeaderBottom, int rowH) const {
  const int need = 2 * (rowH / 3 + rowH);
  if (!IsSummaryShown() || need >= rc.bottom - nHeaderBottom) return CRect(rc.left, rc.bottom, rc.right, rc.bottom);
  return CRect(rc.left, rc.bottom - need, rc.right, rc.bottom);
}

CRect CTickTSOddWnd::GetRowsArea(const CRect& rcClient, int rowH) {
  CRect inner(rcClient);
  inner.DeflateRect(1, 1);
  // Title, gap and header, matching what DrawContent lays out: for a row of 18 the header ends 42
  // below the inner top and the rows start at 48.
  const int headerBottom = inner.top + rowH + rowH / 3 + rowH;
  const int top = headerBottom + rowH / 3;
  // The maximum keeps the height from going negative in a very short window.
  return CRect(inner.left, top, inner.right, std::max(top, GetSummaryRect(inner, headerBottom, rowH).top));
}

void CTickTSOddWnd::DrawContent(CDC* pDC, const CRect& rcClient) {
  pDC->FillSolidRect(rcClient, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int rowH = GetLineHeight(pDC);
  if (rowH <= 2) return;
  m_nRowHeight = rowH;
  // Must run before the geometry below, because GetSummaryRect and the row count depend on the
  // flag.
  UpdateSummaryFlag(pKey);
  pDC->SetBkMode(TRANSPARENT);
  // A notice takes the place of the title line and the list.
  if (DrawOddLotNotice(pDC, pKey, rcClient)) {
    // The notice covers the list, but the scroll bar is a child window and has to be hidden
    // separately.
    if (m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE)) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  CRect rc(rcClient);
  rc.DeflateRect(1, 1);  // the parts sit a pixel inside the client area
  CRect list(rc);
  list.top += DrawTitleLine(pDC, rc, pKey);
  ShowRadioButtons(TRUE);
  const CRect box = GetSummaryRect(rc, list.top + rowH, rowH);
  list.bottom = box.top;
  const int columns = GetColumnCount();
  const int barW = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE) ? 16 : 0;
  DrawRows(pDC, list, pKey, columns, barW, rowH);
  // An empty box has height 0 and is skipped here.
  if (box.Height() >= rowH) DrawSummary(pDC, box, pKey, columns, barW, rowH);
}

// With a row of 18 the first line lies at 3, the trade at 6 to 24, the second line at 27 and the
// text at 30 to 48, which just fills the box from GetSummaryRect.
void CTickTSOddWnd::DrawSummary(CDC* pDC, const CRect& box, CStockKey* pKey, int, int, int rowH) {
  const COLORREF line = GetColorScheme() ? SchemeColor(130) : RGB(255, 255, 255);
  pDC->FillSolidRect(box, SchemeColor(20));
  const int top1 = box.top + rowH / 6;
  pDC->FillSolidRect(box.left, top1, box.Width(), 1, line);
  // The newest trade, placed as the rows' cells are.
  const int rowTop = box.top + rowH / 3;
  {
    CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
    // Takes the index from GetListSize because GetListCount already excludes this trade. The
    // enclosing block ends the font guard before the next one selects another font.
    DrawRowCells(pDC, pKey, GetListSize(pKey) - 1, rowTop, rowH);
  }
  const int rowBottom = rowTop + rowH;
  pDC->FillSolidRect(box.left, rowBottom + rowH / 6, box.Width(), 1, line);
  const int textTop = rowBottom + rowH / 3;
  if (textTop + rowH > box.bottom) return;
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetTextColor(SchemeColor(22));
  const int quarter = box.Width() / 4;
  constexpr UINT kFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  // Centres a text on the given x, pushed right if it would start before the box; a text that
  // would then run past the right edge is not drawn.
  auto centred = [&](const CString& text, int centre) {
    const int w = std::min(pDC->GetTextExtent(text).cx, box.Width());
    const int left = std::max<int>(box.left, centre - w / 2);
    if (left + w > box.right) return;
    CRect r(left, textTop, left + w, textTop + rowH);
    pDC->DrawText(text, r, kFlags);
  };
  // The two texts sit at the middle of the first and third quarters: at 50 and 250 in a box 400
  // wide.
  centred(LoadTickText(64820), box.left + quarter / 2);
  const int count = pKey->GetField(16);
  CString trades;
  trades.Format("%d(%s)", count == kStockNoValue ? 0 : count, LPCSTR(LoadTickText(39176)));
  centred(trades, box.left + 2 * quarter + quarter / 2);
}

void CTickTSOddWnd::ShowRadioButtons(BOOL bShow) {
  if (!bShow) {
    for (CButton* b : {&m_btnReal, &m_btnSim})
      if (b->GetSafeHwnd() && (b->GetStyle() & WS_VISIBLE)) b->ShowWindow(SW_HIDE);
    return;
  }
  // Places the buttons only when both are hidden, so an ordinary repaint does not move or
  // invalidate them again.
  if (m_btnReal.GetSafeHwnd() && !(m_btnReal.GetStyle() & WS_VISIBLE) && !(m_btnSim.GetStyle() & WS_VISIBLE))
    PlaceRadioButtons();
}

void CTickTSOddWnd::PlaceRadioButtons() {
  if (!m_hWnd || !m_btnReal.GetSafeHwnd() || !m_btnSim.GetSafeHwnd()) return;
  CStockKey* pKey = GetStockKey();
  CFont* pFont = GetRoleFont(0, FALSE);
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  CClientDC dc(this);
  const int h = GetLineHeight(&dc);
  CDCFontGuard guard(&dc, pFont);
  auto width = [&dc](const CString& s) { return static_cast<int>(dc.GetTextExtent(s).cx); };
  const int titleRight = pKey ? rc.left + 2 + width(TitleText(pKey)) : rc.left;
  // The buttons' area starts three line heights after the title text and is one line high, less in
  // a window too short for it, which the height test below then rejects.
  CRect area(titleRight + 3 * h, rc.top, rc.right, rc.top + std::min(h, rc.Height()));
  const CString real = LoadTickText(64801), sim = LoadTickText(64816);
  const int cjk = width("國");
  if (!pKey || area.Width() <= 0 || area.Height() < h) {
    ShowRadioButtons(FALSE);
    return;
  }
  // Equals both button widths plus the 20 between them. With texts of 48 each and a cjk width of
  // 12 this is 184: 72 + 20 + 92. When it fits, the second button therefore ends exactly at the
  // right edge.
  const int total = width(real) + width(sim) + 4 * cjk + 40;
  const int left = total < area.Width() ? area.right - total : area.left;
  const CRect r1(left, area.top, left + width(real) + 2 * cjk, area.bottom);
  const CRect r2(r1.right + 20, area.top, r1.right + 20 + width(sim) + 2 * cjk + 20, area.bottom);
  const std::pair<CButton*, CRect> buttons[2] = {{&m_btnReal, r1}, {&m_btnSim, r2}};
  for (const auto& [b, r] : buttons) {
    // When the total does not fit, placing starts at the left of the area, so the first button may
    // stay while the second is hidden.
    if (r.right > area.right) {
      if (b->GetStyle() & WS_VISIBLE) b->ShowWindow(SW_HIDE);
      continue;
    }
    b->MoveWindow(r);
    if (pFont) b->SetFont(pFont, FALSE);
    b->ShowWindow(SW_SHOWNA);
    b->Invalidate(FALSE);
  }
}

void CTickTSOddWnd::SetSimulate(BOOL bSimulate) {
  // Set before anything else because GetListID, the column count and the titles read it, and
  // OnReload below relies on them.
  m_bSimulate = bSimulate ? TRUE : FALSE;
  if (CTickModeData* pData = GetModeData()) pData->SetOddTSSimulate(m_bSimulate ? 1 : 0);
  if (m_btnReal.GetSafeHwnd()) {
    // Checks are set explicitly because this can be called without a click on a button.
    m_btnReal.SetCheck(m_bSimulate ? BST_UNCHECKED : BST_CHECKED);
    m_btnSim.SetCheck(m_bSimulate ? BST_CHECKED : BST_UNCHECKED);
  }
  OnReload();
  LogList();
}

void CTickTSOddWnd::OnChooseList(UINT nID) {
  SetSimulate(nID == kSimButtonID);
  // Hands the keyboard focus from the clicked button to the owner pane.
  if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
}

HBRUSH CTickTSOddWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT) {
  const UINT id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  if ((id == kRealButtonID || id == kSimButtonID) && GetColorScheme()) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(SchemeColor(22));
    // The brush is rebuilt on each call so it follows the current colour scheme. It is a member
    // because Windows paints with the returned handle after this function has ended.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(SchemeColor(20));
    return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
  }
  return static_cast<HBRUSH>(m_brWhite.GetSafeHandle());
}

int CTickTSOddWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickTSWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
  // Created without size or WS_VISIBLE; PlaceRadioButtons shows them later. WS_GROUP on the first
  // button alone puts both in one group, so checking one by a click unchecks the other.
  if (!m_btnReal.Create(LoadTickText(64801), WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 0, 0), this,
                        kRealButtonID) ||
      !m_btnSim.Create(LoadTickText(64816), WS_CHILD | BS_AUTORADIOBUTTON, CRect(0, 0, 0, 0), this, kSimButtonID))
    return -1;
  const CTickModeData* pData = GetModeData();
  // Without mode data the window starts on the real list.
  m_bSimulate = pData && pData->GetOddTSSimulate() == 1;
  m_btnReal.SetCheck(m_bSimulate ? BST_UNCHECKED : BST_CHECKED);
  m_btnSim.SetCheck(m_bSimulate ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

void CTickTSOddWnd::OnSize(UINT nType, int cx, int cy) {
  CTickTSWnd::OnSize(nType, cx, cy);
  PlaceRadioButtons();
}

void CTickTSOddWnd::OnSymbolChange() {
  m_bSummary = FALSE;
  // Asks for the list that is not on show, the opposite of GetListID, so both lists are kept up
  // for the new symbol.
  if (CStockKey* pKey = GetStockKey()) pKey->UpdateTick(m_bSimulate ? kOddList : kSimList, 0, 0);
  CTickTSWnd::OnSymbolChange();
  PlaceRadioButtons();
  LogList();
}

void CTickTSOddWnd::LogList() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CString id;
  pKey->GetID(id, 1);
  Log()(64).Write("CTickTSOddWnd - %s: list %d, %d trades", static_cast<LPCSTR>(id), GetListID(), GetListSize(pKey));
}

void CTickTSOddWnd::OnShowChild(BOOL bShown) {
  // Releases the list that is not on show before the base class handles the hiding; the condition
  // mirrors the one in OnSymbolChange.
  if (!bShown)
    if (CStockKey* pKey = GetStockKey()) pKey->RemoveTickID(m_bSimulate ? kOddList : kSimList);
  CTickTSWnd::OnShowChild(bShown);
}

void CTickTSOddWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  // The closing match's summary is decided again from the newest trade; a
  // kind-6 notice of any symbol clears it.
  if (bMatched || nKind == 6) m_bSummary = FALSE;
  if (bMatched)
    if (CStockKey* pKey = GetStockKey()) pKey->UpdateTick(m_bSimulate ? kOddList : kSimList, 0, 0);
  CTickTSWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
}

void CTickTSOddWnd::OnReload() {
  // Widths measured for one list do not suit the other, which has a different number of columns.
  ResetColumnWidths();
  m_bSummary = FALSE;
  m_nFirst = -1;
  if (CStockKey* pKey = GetStockKey()) pKey->UpdateTick(GetListID(), 0, 0);
  PlaceRadioButtons();
  if (m_hWnd) {
    Invalidate(FALSE);
    // Paints at once instead of waiting for the next paint message, so the new list shows before
    // this returns.
    UpdateWindow();
  }
}

void CTickTSOddWnd::OnFontChange() {
  CTickTSWnd::OnFontChange();
  // Button widths come from the text in the current font, so they are measured again.
  PlaceRadioButtons();
}
