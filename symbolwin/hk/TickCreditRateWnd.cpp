/*
 * Shows one item of a symbol's rate data as a single line and lets the items of the newest date
 * take turns. A symbol change asks the key to update the block, rebuilds the item, date and
 * newest-date lists together and shows item 0 until the next timer step. The timer picks the
 * current item and invalidates; painting then reads the texts through the kept pointers. The
 * caption has to be drawn before the item, because its measured width is where the item starts.
 */
#include "TickCreditRateWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ColorScheme.h"
#include "HKBoxCells.h"
#include "TickModeData.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CTickCreditRateWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickCreditRateWnd, CTickNoToolChildWnd)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

constexpr int kGap = 10;

// qsort passes the addresses of the elements, which are themselves pointers to texts, hence the
// double indirection. Text order is date order as long as the dates have eight digits: "20240105"
// sorts before "20240212".
int CompareDateText(const void* a, const void* b) {
  return std::strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

void SortStringArray(CStringArray& texts, int (*compare)(const void*, const void*)) {
  // These pointers lead into the buffers of texts, so the sorted copy has to be complete before
  // texts is overwritten.
  std::vector<const char*> order;
  for (INT_PTR i = 0; i < texts.GetSize(); i++) order.push_back(texts[i]);
  std::qsort(order.data(), order.size(), sizeof(const char*), compare);
  CStringArray sorted;
  for (const char* p : order) sorted.Add(p);
  texts.Copy(sorted);
}

}  // namespace

CString FormatDbDate(int nDate) {
  CString s;
  if (nDate <= 0) return s;
  s.Format("%d", nDate);
  if (s.GetLength() != 8) return CString();
  // The later slash goes in first, so the earlier offset still holds: 20240105 becomes 202401/05,
  // then 2024/01/05.
  s.Insert(6, '/');
  s.Insert(4, '/');
  return s;
}

// ---- the items

int CTickCreditRateWnd::GetItemDate(int nIndex) const {
  CStockKey* pKey = const_cast<CTickCreditRateWnd*>(this)->GetStockKey();
  return pKey ? pKey->GetDBItemDateAt(kBlock, nIndex, "") : -1;
}

CStringArray* CTickCreditRateWnd::GetItemStrings(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_items.GetSize() || !const_cast<CTickCreditRateWnd*>(this)->GetStockKey()) return nullptr;
  auto* p = static_cast<CStringArray*>(m_items[nIndex]);
  return p && p->GetSize() <= kMaxTexts ? p : nullptr;
}

int CTickCreditRateWnd::LoadItems() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  // The arrays belong to the cache, so only the pointers are dropped. m_nCurrent is left alone
  // here; OnSymbolChange resets it.
  m_items.RemoveAll();
  m_dates.RemoveAll();
  m_sortedDates.RemoveAll();
  m_strLatest.Empty();
  m_latest.RemoveAll();
  m_nCycle = 0;
  const int n = pKey->GetDBItemCount(kBlock, "");
  for (int i = 0; i < n; i++) {
    CStringArray* texts = pKey->GetDBItemStringArrayAt(kBlock, i, "");
    if (!texts) continue;
    m_items.Add(texts);
    CString date;
    date.Format("%ld", static_cast<long>(GetItemDate(i)));
    m_dates.Add(date);
  }
  if (m_items.GetSize() > 0) {
    m_sortedDates.Copy(m_dates);
    SortStringArray(m_sortedDates, CompareDateText);
    // The sort is ascending, so the last text is the newest date. m_dates keeps the items' order,
    // which CollectLatestItems depends on.
    m_strLatest = m_sortedDates[m_sortedDates.GetSize() - 1];
    CollectLatestItems();
  }
  return static_cast<int>(m_items.GetSize());
}

// Keeps positions, not dates: for 20240105, 20240212 and 20240212 m_latest becomes 1 and 2.
void CTickCreditRateWnd::CollectLatestItems() {
  m_latest.RemoveAll();
  for (INT_PTR i = 0; i < m_dates.GetSize(); i++)
    if (m_dates[i].CompareNoCase(m_strLatest) == 0) m_latest.Add(static_cast<UINT>(i));
}

void CTickCreditRateWnd::OnCycleTimer() {
  if (m_latest.IsEmpty()) return;
  if (m_latest.GetSize() == 1) {
    m_nCurrent = static_cast<int>(m_latest[0]);
    m_nCycle = 0;
  } else {
    // m_nCycle is the position to show next and may stand one past the end, so it wraps before
    // use: with items 1 and 2 the steps show 1, 2, 1.
    if (m_nCycle >= m_latest.GetSize()) m_nCycle = 0;
    m_nCurrent = static_cast<int>(m_latest[m_nCycle]);
    m_nCycle++;
  }
  InvalidateIfAlive();
}

// ---- the pane's calls

void CTickCreditRateWnd::OnSymbolChange() {
  if (!GetTickPane(nullptr)) return;
  if (CStockKey* pKey = GetStockKey()) pKey->UpdateDBData(kBlock, "");
  LoadItems();
  m_nCurrent = 0;
  InvalidateIfAlive();
}

void CTickCreditRateWnd::OnShowChild(BOOL bShown) {
  CTickNoToolChildWnd::OnShowChild(bShown);
  if (bShown) OnSymbolChange();
}

void CTickCreditRateWnd::OnReload() {
  // Set before the repaint, so that the paint forced below shows dashes; OnDraw then clears the
  // flag and the next paint shows the real texts.
  m_bPlaceholder = TRUE;
  InvalidateIfAlive();
  OnSymbolChange();
  if (m_hWnd) UpdateWindow();
}

void CTickCreditRateWnd::OnVeltDataNotify(int nKind, const void*, BOOL bMatched) {
  CStockKey* pKey = GetTickPane(nullptr) ? GetStockKey() : nullptr;
  if (!bMatched || !pKey) return;
  // Kind 3 comes with every quote change: no reload (as kind 4, nothing here).
  if (nKind == 1 || nKind == 2) {
    pKey->UpdateDBData(kBlock, "");
  } else if (nKind == 8) {
    LoadItems();
  } else {
    return;
  }
  InvalidateIfAlive();
}

void CTickCreditRateWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  CTickNoToolChildWnd::OnMouseMove(nFlags, point);
}

// ---- painting

CRect CTickCreditRateWnd::Inner() const {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(3, 3);
  return rc;
}

void CTickCreditRateWnd::DrawCaption(CDC* pDC) {
  CFont* pFont = GetRoleFont(0, FALSE);
  if (!GetColorScheme() || !GetModeData() || !pFont) return;
  CFont* pOld = pDC->SelectObject(pFont);
  const CString caption = LoadTickText(kIdsCaption);
  m_nCaptionWidth = pDC->GetTextExtent(caption).cx;
  CRect rc = Inner();
  rc.right = std::min<int>(rc.right, rc.left + m_nCaptionWidth);
  pDC->SetBkMode(TRANSPARENT);
  DrawHKCellText(pDC, caption, rc, SchemeColor(21), kHKNoFill, 0);
  pDC->SelectObject(pOld);
}

void CTickCreditRateWnd::GetShownTexts(int nIndex, CStringArray& texts, CUIntArray& roles) const {
  texts.RemoveAll();
  roles.RemoveAll();
  const CStringArray* item = GetItemStrings(nIndex);
  if (!item) return;
  // A longer item's last text is not shown.
  const INT_PTR n = item->GetSize() > 2 ? item->GetSize() - 1 : item->GetSize();
  for (INT_PTR i = 0; i < n; i++) {
    texts.Add(m_bPlaceholder ? CString("--") : item->GetAt(i));
    // The role follows the real text even while dashes are shown. A leading nonzero integer, as in
    // "50%", takes role 1; "0" or a word takes role 0.
    roles.Add(std::atol(item->GetAt(i)) != 0 ? 1u : 0u);
  }
}

void CTickCreditRateWnd::DrawItem(CDC* pDC, int nIndex) {
  CFont* pDigits = GetRoleFont(1, FALSE);
  if (!GetColorScheme() || !GetModeData() || !pDigits || nIndex < 0) return;
  const CRect inner = Inner();
  int x = inner.left + m_nCaptionWidth;
  const int d = GetItemDate(nIndex);
  if (d == -1) return;
  CFont* pOld = pDC->SelectObject(pDigits);
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF text = SchemeColor(21);
  const CString date = m_bPlaceholder ? CString("--") : FormatDbDate(d);
  DrawHKCellText(pDC, date, CRect(x, inner.top, inner.right, inner.bottom), text, kHKNoFill, 0);
  // The extent is measured in the font just drawn with: a date at 63 and 70 wide puts the first
  // text at 143.
  x += pDC->GetTextExtent(date).cx + kGap;
  CStringArray texts;
  CUIntArray roles;
  GetShownTexts(nIndex, texts, roles);
  for (INT_PTR i = 0; i < texts.GetSize(); i++) {
    CFont* pFont = GetRoleFont(static_cast<int>(roles[i]), FALSE);
    if (!pFont) break;
    pDC->SelectObject(pFont);
    DrawHKCellText(pDC, texts[i], CRect(x, inner.top, inner.right, inner.bottom), text, kHKNoFill, 0);
    x += pDC->GetTextExtent(texts[i]).cx + kGap;
  }
  pDC->SelectObject(pOld);
}

void CTickCreditRateWnd::OnDraw(CDC* pDC) {
  PaintHKBox(this, pDC, [this](CDC* pTo) {
    DrawCaption(pTo);
    DrawItem(pTo, m_nCurrent);
  });
  // Only the screen paint ends the placeholder state; DrawTo leaves it as it is.
  m_bPlaceholder = FALSE;
}

void CTickCreditRateWnd::DrawTo(CDC* pDC, int) {
  PrintHKBox(this, pDC, [this](CDC* pTo) {
    DrawCaption(pTo);
    DrawItem(pTo, m_nCurrent);
  });
}
