/*
 * Shows how volume splits between two sides, as a percentage line with an optional bar above it,
 * for symbols of type 16. OnSymbolChange requests the data and fills m_volumePairs;
 * OnVeltDataNotify refills it when a record for the same key arrives and invalidates the window if
 * something relevant moved. Painting runs from PaintRatio through DrawContent to DrawRatio, which
 * formats the pairs into m_strFirst and m_strSecond and places them with LayoutLine. Those two
 * strings also tell RefreshRatio whether a usable split has been drawn yet.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "DCFontGuard.h"
#include "HKBoxCells.h"
#include "NotifySymbol.h"
#include "PaneMessages.h"
#include "SymbolQuoteDraw.h"
#include "TickQuoteHKModuleWnd.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CTickQuoteHKModuleWnd, CTickQuoteWnd)

BEGIN_MESSAGE_MAP(CTickQuoteHKModuleWnd, CTickQuoteWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_PANE_TOOLS_CHANGED, OnPaneListNameMsg)
END_MESSAGE_MAP()

BOOL CTickQuoteHKModuleWnd::IsSettledSplit(const CString& strFirst, const CString& strSecond) {
  // An empty, 0.00% or 100.00% first share counts as not settled, while "57.30%" does.
  if (strFirst.IsEmpty() || strFirst == "0.00%" || strFirst == "100.00%") return FALSE;
  return !(strFirst == "0.00%" && strSecond == "0.00%");
}

void CTickQuoteHKModuleWnd::RefreshRatio() {
  // Forces an immediate repaint only until the split settles; after that, repaints come from data
  // notifications.
  if (!GetSafeHwnd() || IsSettledSplit(m_strFirst, m_strSecond)) return;
  Invalidate(TRUE);
  UpdateWindow();
}

// Returns TRUE only if the volumes differ from the last fill. Going from 500, 300 to 500, 400
// gives TRUE and the same pair again gives FALSE. Without a key the old pairs stay and the result
// is FALSE.
BOOL CTickQuoteHKModuleWnd::RefillSideVolumes() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  CArray<int, int> before;
  // Copied before the refill, which writes into the same member.
  before.Copy(m_volumePairs);
  GetBuySellVolumes(pKey, m_volumePairs);
  if (before.GetSize() != m_volumePairs.GetSize()) return TRUE;
  for (INT_PTR i = 0; i < before.GetSize(); i++)
    if (before[i] != m_volumePairs[i]) return TRUE;
  return FALSE;
}

void CTickQuoteHKModuleWnd::OnSymbolChange() {
  if (CStockKey* pKey = GetStockKey()) {
    // A list ID of -1 means this key has no extra tick list to request.
    if (const int list = GetTickListId(pKey); list != -1) pKey->UpdateTick(list, 0, 0);
    RequestInfoData(pKey);
    ReloadDealerQuotes();
    RefillSideVolumes();
  }
  // Emptying the shares makes the split unsettled again, so RefreshRatio works for the new symbol
  // until its first usable values are drawn.
  m_strFirst.Empty();
  m_strSecond.Empty();
  CTickChildWnd::OnSymbolChange();
}

void CTickQuoteHKModuleWnd::OnShowChild(BOOL bShown) {
  if (bShown) OnSymbolChange();
}

void CTickQuoteHKModuleWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int extra = GetTickListId(pKey);
  BOOL quote = FALSE, info = FALSE;
  switch (nKind) {
    case 1:
    case 2:
      if (!bMatched) return;
      // Kinds 1 and 2 only ask for the data again. Nothing is repainted here, as the answers
      // arrive as later notifications.
      RequestInfoData(pKey);
      if (extra != -1) pKey->UpdateTick(extra, 0, 0);
      return;
    // Kind 3 comes with every quote change: kind 4 naming no list.
    case 3: quote = IsNotifyRecordForKey(pKey, pRecord); break;
    case 4:
    case 5:
      if (!IsNotifyRecordForKey(pKey, pRecord)) return;
      // Kinds 4 and 5 can name several lists, so both flags may be set; kind 6 names one, so at
      // most one flag is. List 1 counts as quote, list 9 as info.
      quote = NotifyRecordHasList(pRecord, 1);
      info = NotifyRecordHasList(pRecord, 9);
      break;
    case 6:
      if (!IsNotifyRecordForKey(pKey, pRecord)) return;
      quote = NotifyRecordSingleList(pRecord) == 1;
      info = NotifyRecordSingleList(pRecord) == 9;
      break;
    case 11: {
      if (!bMatched || !pRecord) return;
      int16_t table = 0;
      // Copies just the leading 16-bit table number, which avoids assuming how the record is
      // aligned.
      std::memcpy(&table, pRecord, sizeof table);
      const int type = pKey->GetSymbolType();
      // A table matters only to its own symbol type: table 1 to type 12 and table 5 to type 27.
      if ((table == 1 && type == 12) || (table == 5 && type == 27)) {
        ReloadDealerQuotes();
        InvalidateIfAlive();
      }
      return;
    }
    default: return;
  }
  // A trade moves the split: repainted when the volumes moved, not only until it first settles.
  const BOOL moved = quote && RefillSideVolumes();
  if (info && extra == 9) ReloadDealerQuotes();
  // Without an extra list only changed volumes cause a repaint; with one, any quote or info record
  // does.
  if (moved || (extra != -1 && (quote || info))) InvalidateIfAlive();
}

// Places label and share from the left edge, then share and label against the right edge. For a
// line from 0 to 200 with labels of 30, a share of 40 and a digit of 6, the first label takes 0 to
// 32 and its share 32 to 81. The second share starts at the largest of 160, 136 and 81, so it
// takes 160 to 200 and its label 130 to 160.
CTickQuoteHKModuleWnd::LineCells CTickQuoteHKModuleWnd::LayoutLine(const CRect& rc, int nFirstLabel,
                                                                   int nSecondLabel, int nShare, int nDigit) {
  LineCells c;
  auto clip = [&rc](int l, int r) {
    // Cells never run past the right edge or turn inside out; on a narrow line they shrink to zero
    // width instead.
    return CRect(std::min<int>(l, rc.right), rc.top, std::min<int>(std::max(l, r), rc.right), rc.bottom);
  };
  c.rcFirstLabel = clip(rc.left, rc.left + nFirstLabel + nDigit / 3);
  c.rcFirst = clip(c.rcFirstLabel.right, c.rcFirstLabel.right + nShare + nDigit * 3 / 2);
  // The ask share ends at the right edge, starting past the middle by its label and a digit, and past the bid share.
  const int mid = (rc.left + rc.right) / 2;
  const int left = std::max({static_cast<int>(rc.right) - nShare, mid + nSecondLabel + nDigit,
                             static_cast<int>(c.rcFirst.right)});
  c.rcSecond = clip(left, rc.right);
  c.rcSecondLabel = clip(std::max<int>(c.rcSecond.left - nSecondLabel, c.rcFirst.right), c.rcSecond.left);
  return c;
}

void CTickQuoteHKModuleWnd::DrawContent(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  // Other symbol types get no content, just the frame that PaintRatio draws.
  if (pKey && pKey->GetSymbolType() == 16) DrawRatio(pDC, rc);
}

void CTickQuoteHKModuleWnd::DrawRatio(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  // This call has no device context and is made for the two texts; the bar is drawn by the second
  // call below. The texts are stored even when the line later proves too tall to draw.
  FormatPercent(nullptr, GetColorScheme(), CRect(), pKey, nullptr, &m_strFirst, &m_strSecond, m_volumePairs);
  const int h = std::max(1, GetCharHeight(pDC, 0, FALSE, FALSE));
  int top = rc.top;
  CString attr;
  if (GetExtAttrInt(7, pKey, attr) != 1) {
    // The bar is at least 30 wide and starts 2 below the top. With a top of 3 and a character
    // height of 12 it covers 5 to 17, and the text line then needs 17 to 29.
    CRect bar(rc.left, rc.top + 2, std::max<int>(rc.right, rc.left + 30), rc.top + 2 + h);
    FormatPercent(pDC, GetColorScheme(), bar, pKey, nullptr, nullptr, nullptr, m_volumePairs);
    top = bar.bottom;
  }
  if (top + h > rc.bottom) return;
  const CString first = LoadTickText(39120), second = LoadTickText(39121);
  const int digit = GetTextWidthCached(pDC, 1, "0", FALSE);
  // Both shares get the width of the wider one, so 5.00% and 95.00% have equal room.
  const int share = std::max(GetTextWidthCached(pDC, 1, m_strFirst, FALSE), GetTextWidthCached(pDC, 1, m_strSecond, FALSE));
  const LineCells c = LayoutLine(CRect(rc.left, top, rc.right, top + h), GetTextWidthCached(pDC, 0, first, FALSE),
                                 GetTextWidthCached(pDC, 0, second, FALSE), share, digit);
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF bid = SchemeColor(29), ask = SchemeColor(28);
  {
    // The inner block ends this guard before the share font is selected, so the two guards never
    // overlap.
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    DrawHKCellText(pDC, first, c.rcFirstLabel, bid, kHKNoFill, 0);
    DrawHKCellText(pDC, second, c.rcSecondLabel, ask, kHKNoFill, 2);
  }
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  DrawHKCellText(pDC, m_strFirst, c.rcFirst, bid, kHKNoFill, 1);
  DrawHKCellText(pDC, m_strSecond, c.rcSecond, ask, kHKNoFill, 2);
}

void CTickQuoteHKModuleWnd::PaintRatio(CDC* pDC, BOOL bPrint) {
  CRect client;
  GetClientRect(&client);
  // Without an owner pane record neither the split nor the frame is drawn, in print as on screen.
  const BOOL live = CTickNoToolChildWnd::OwnerPaneRecordOf(this) != nullptr;
  // One routine serves screen and print, so both have the same layout: content 3 in from each
  // edge, with the frame around it.
  auto draw = [this, client](CDC* pTo) {
    DrawContent(pTo, CRect(client.left + 3, client.top + 3, client.right - 3, client.bottom - 3));
    CTickNoToolChildWnd::DrawModuleFrame(this, pTo, CRect(client.left, client.top, client.right - 1, client.bottom - 1));
  };
  if (!bPrint) {
    PaintClipBuffered(pDC, live, draw);
    return;
  }
  // Printing bypasses the buffered painter, so the background has to be filled here first.
  pDC->FillSolidRect(client, SchemeColor(20));
  if (live) draw(pDC);
}

void CTickQuoteHKModuleWnd::OnDraw(CDC* pDC) {
  if (GetColorScheme()) PaintRatio(pDC, FALSE);
}

void CTickQuoteHKModuleWnd::DrawTo(CDC* pDC, int) {
  if (pDC && GetSafeHwnd() && GetColorScheme()) PaintRatio(pDC, TRUE);
}

void CTickQuoteHKModuleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  CTickQuoteWnd::OnMouseMove(nFlags, point);
}

void CTickQuoteHKModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // A click first cancels the outer tool and then gets only default handling; the base quote
  // window's click handler is not called.
  CTickNoToolChildWnd::CancelOuterTool(this);
  Default();
  (void)nFlags;
  (void)point;
}

// No pane record of its own: a record's new name changes nothing.
LRESULT CTickQuoteHKModuleWnd::OnPaneListNameMsg(WPARAM, LPARAM) { return 0; }
