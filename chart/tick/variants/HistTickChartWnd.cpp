/*
 * Shows one past day by answering the base tick chart's data hooks from the stock key's
 * historical-day store instead of the live lists. The day shown is m_nHistDate, a yyyymmdd number
 * that is 0 while none is chosen. A trade-date list must be loaded first, since the default day
 * and the button's range come from it; then the day itself is requested. Data arrives later as
 * notifications, which are matched against the symbol and m_nHistDate before anything is
 * repainted. A day picked on the button comes in as WM_HIST_DATE_CHOSEN and takes the same load
 * and repaint path.
 */
#include "HistTickChartWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Null means the computer's clock. The pointer is shared by all charts of the process, so a test
// that sets it should set it back to null.
time_t (*g_clock)() = nullptr;
time_t Now() { return g_clock ? g_clock() : std::time(nullptr); }

// Packs the local calendar day as yyyymmdd: 5 March 2024 gives (124 + 1900) * 10000 + (2 + 1) *
// 100 + 5 = 20240305. A time that cannot be converted gives 0, which callers treat as no day.
int DayOf(time_t t) {
  struct tm tmv;
  if (!localtime_r(&t, &tmv)) return 0;
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

// The reverse of DayOf, at local midnight: 20240305 splits into 2024, 202403 % 100 = 3 and 5. Zero
// or less becomes CTime(-1), which the button and popup read as unset.
CTime TimeOfDay(int d) { return d > 0 ? CTime(d / 10000, d / 100 % 100, d % 100, 0, 0, 0) : CTime(-1); }

constexpr int kButtonSize = 16;
constexpr UINT kIdbDateButton = 26075;
constexpr COLORREF kDateMask = RGB(127, 127, 127);
// kIdsCaptions is the first of seven consecutive strings; BuildTitle adds 0 to 6 to it.
constexpr UINT kIdsNoData = 63749, kIdsUnavailable = 63750, kIdsCaptions = 63751;

}  // namespace

IMPLEMENT_DYNCREATE(CHistTickChartWnd, CTickChartWnd)

BEGIN_MESSAGE_MAP(CHistTickChartWnd, CTickChartWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_HIST_DATE_CHOSEN, OnDateChosen)
END_MESSAGE_MAP()

CHistTickChartWnd::CHistTickChartWnd() : m_pModeData(std::make_unique<CTickModeData>()) {}

// Defined here, where TickModeData.h is included: the unique_ptr needs the full type to delete the
// settings.
CHistTickChartWnd::~CHistTickChartWnd() = default;

void CHistTickChartWnd::SetClockForTest(time_t (*fn)()) { g_clock = fn; }

// Null counts as unsupported, so callers can pass GetStockKey() unchecked and use the key once
// this returns TRUE.
BOOL CHistTickChartWnd::IsHistSymbol(CStockKey* pKey) {
  if (!pKey) return FALSE;
  switch (pKey->GetSymbolType()) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 9: case 10: case 11: case 15: case 16: case 17: case 19:
      return TRUE;
    default:
      return FALSE;
  }
}

// Fills the chart's own settings object. Only the fonts come from the pane's settings, and
// OnFontChange copies them again later; without a tick pane they keep their initial values.
void CHistTickChartWnd::SetUpModeData() {
  CTickModeData* p = m_pModeData.get();
  if (CStockKey* pKey = GetStockKey()) p->SetActiveSymbol(pKey->GetIDText(), 1, 0);
  p->SetLayout(1);
  p->SetSubchart(kKind);
  p->SetShowBenchmark(0);
  p->SetShowAvgLine(0);
  p->SetShowCDP(0);
  p->SetShowMaxMinPrice(0);
  p->SetChart(2);
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (CTickModeData* pOwn = pPane ? pPane->GetTickModeData(1) : nullptr) {
    p->SetFontSize(pOwn->GetFontSize());
    p->SetTextFontFace(pOwn->GetTextFontFace());
    p->SetDigitFontFace(pOwn->GetDigitFontFace());
  }
}

void CHistTickChartWnd::GetChartClientRect(CRect* pRect) {
  GetClientRect(pRect);
  CClientDC dc(this);
  // The min keeps the rectangle from turning inside out in a window lower than its title: bottom
  // 10 and title 18 give top 10, an empty area.
  pRect->top = std::min<int>(pRect->bottom, pRect->top + TitleHeight(&dc));
}

// ---- data hooks

int CHistTickChartWnd::GetTickCurrentIndex(CStockKey* pKey, int nList) {
  // Without a key the count is -1; DrawContent tests for 0 or less, so this shows as no data.
  return pKey ? pKey->GetHistDailyTickCurrentIndex(nList) : -1;
}

int CHistTickChartWnd::GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) {
  return pKey ? pKey->GetHistDailyTickField(nList, nIndex, nField) : tickchart::kNoValue;
}

int CHistTickChartWnd::GetField(CStockKey* pKey, int nField) {
  return pKey ? pKey->GetHistDailyField(nField) : tickchart::kNoValue;
}

// ---- the day

CString CHistTickChartWnd::BuildMonthRange(int nYear, int nMonth) {
  const int now = nYear * 100 + nMonth;
  if (now < 201101) return CString();
  // Steps eleven months back, borrowing a year when needed: March 2024 gives 3 - 11 = -8, so month
  // 4 of 2023 and "202304,202403". December gives month 1 of the same year.
  int y = nYear, m = nMonth - 11;
  if (m <= 0) {
    m += 12;
    y--;
  }
  const int first = y * 100 + m;
  CString s;
  // For June 2011 the window would start at 201007, below the floor, so the text is just "201106".
  if (first < 201101)
    s.Format("%d", now);
  else
    s.Format("%d,%d", first, now);
  return s;
}

int CHistTickChartWnd::DefaultDateFor(const std::vector<int>& days, int nReference) {
  // The latest listed day before the reference day.
  int best = 0;
  // The list need not be sorted; 0 in best means that no earlier day was found.
  for (int d : days)
    if (d < nReference && d > best) best = d;
  if (best) return best;
  // None listed: the weekday before the reference day (a Monday gives the Friday).
  struct tm tmv = {};
  tmv.tm_year = nReference / 10000 - 1900;
  tmv.tm_mon = nReference / 100 % 100 - 1;
  tmv.tm_mday = nReference % 100;
  // Noon leaves room for a daylight-saving shift: stepping back 86400 seconds from midnight could
  // land on the wrong day.
  tmv.tm_hour = 12;
  time_t t = std::mktime(&tmv);
  // Steps back at least once, so the reference day itself is not returned. From Monday 20240304 it
  // passes Sunday and Saturday and stops at Friday 20240301.
  do {
    t -= 86400;
    localtime_r(&t, &tmv);
  } while (tmv.tm_wday == 0 || tmv.tm_wday == 6);
  return DayOf(t);
}

// Rebuilds the list from the type 47 records for the clock's month range. The list is cleared
// first, so a missing key or an empty answer leaves it empty, which IsDateAvailable takes as "not
// known" and not as "no days".
void CHistTickChartWnd::LoadTradeDates() {
  m_vecTradeDates.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const time_t now = Now();
  struct tm tmv;
  localtime_r(&now, &tmv);
  const CString months = BuildMonthRange(tmv.tm_year + 1900, tmv.tm_mon + 1);
  if (months.IsEmpty()) return;
  pKey->UpdateDBData(47, months);
  const int n = pKey->GetDBItemCount(47, months);
  for (int i = 0; i < n; i++) {
    CStringArray* item = pKey->GetDBItemStringArrayAt(47, i, months);
    if (!item || item->GetSize() == 0) continue;
    const CString& text = item->GetAt(0);
    // The first string of a record is a comma-separated list of days. The end of the text counts
    // as a last comma, and pieces that do not start with a positive number are dropped.
    for (int pos = 0; pos < text.GetLength();) {
      int next = text.Find(',', pos);
      if (next < 0) next = text.GetLength();
      const int d = std::atoi(text.Mid(pos, next - pos));
      if (d > 0) m_vecTradeDates.push_back(d);
      pos = next + 1;
    }
  }
}

int CHistTickChartWnd::GetDefaultDate() {
  CStockKey* pKey = GetStockKey();
  const int f3 = pKey ? pKey->GetField(3) : tickchart::kNoValue;
  // The quote's own date wins over the clock when it is a plausible yyyymmdd; DefaultDateFor then
  // looks for a day before it.
  const int reference = f3 != tickchart::kNoValue && f3 > 19700101 ? f3 : DayOf(Now());
  return DefaultDateFor(m_vecTradeDates, reference);
}

BOOL CHistTickChartWnd::IsDateAvailable(int nDay) const {
  // Accepts any day while the list is empty, so a day can be requested before the list has
  // arrived. LoadDay still rejects a day of 0 or less.
  if (nDay <= 0 || m_vecTradeDates.empty()) return TRUE;
  return std::find(m_vecTradeDates.begin(), m_vecTradeDates.end(), nDay) != m_vecTradeDates.end();
}

void CHistTickChartWnd::SetDateRange() {
  const int d = GetDefaultDate();
  if (!d || !m_pDateButton) return;
  const time_t now = Now();
  struct tm tmv;
  localtime_r(&now, &tmv);
  const CString months = BuildMonthRange(tmv.tm_year + 1900, tmv.tm_mon + 1);
  // atoi stops at the comma, so "202304,202403" gives 202304 and the range starts on 20230401.
  // Without a month range it starts in the default day's own month.
  const int first = months.IsEmpty() ? d / 100 : std::atoi(months);
  m_pDateButton->SetDateRange(TimeOfDay(first * 100 + 1), TimeOfDay(d));
}

// Needs the trade dates loaded. Sets m_nHistDate and the button's date together so that the
// calendar opens on the day shown; with no default day both stay as they were.
void CHistTickChartWnd::PickDefaultDate() {
  SetDateRange();
  const int d = GetDefaultDate();
  if (!d) return;
  m_nHistDate = d;
  if (m_pDateButton) m_pDateButton->SetDate(TimeOfDay(d));
}

// Registers the day before asking for the update. OnVeltDataNotify repaints when the data for
// m_nHistDate arrives.
void CHistTickChartWnd::LoadDay() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || m_nHistDate <= 0) return;
  pKey->AddHistDailyDataRequest(1, m_nHistDate);
  pKey->UpdateHistDailyData();
  pKey->UpdateHistDailyTAData();
}

void CHistTickChartWnd::ReloadDayData() {
  Reload();
  if (m_hWnd) Invalidate(TRUE);
}

// ---- the window

int CHistTickChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Comes before the base's creation so that GetModeData() already returns filled settings if the
  // base asks for them.
  SetUpModeData();
  if (CTickChartWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pDateButton = std::make_unique<CHistDateButton>(this);
  if (!m_pDateButton->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_TOP | BS_CHECKBOX, CRect(0, 0, 0, 0),
                             this, 1101)) {
    // The other methods test this pointer, so a button without a window must not stay behind.
    m_pDateButton.reset();
    return -1;
  }
  SetDateButtonIcon();
  m_pDateButton->SetXButtonStyle(2, TRUE);
  return 0;
}

// The button's picture is the calendar of the scheme's style (one per style in the strip).
int CHistTickChartWnd::DateButtonImage() const {
  CColorScheme* pScheme = GetColorScheme();
  return pScheme ? pScheme->GetStyle() : 0;
}

void CHistTickChartWnd::SetDateButtonIcon() {
  if (!m_pDateButton || !GetColorScheme()) return;
  // Without the region library's bitmap the button still needs a face.
  const BOOL ok = m_pDateButton->SetBitmap(kIdbDateButton, kButtonSize, kButtonSize, DateButtonImage(), kDateMask);
  m_pDateButton->SetWindowText(ok || m_pDateButton->HasPicture() ? "" : "...");
}

void CHistTickChartWnd::OnColorChange() {
  CTickChartWnd::OnColorChange();
  SetDateButtonIcon();
}

void CHistTickChartWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  DrawContentTo(pDC);
  if (!m_pDateButton || !m_pDateButton->m_hWnd) return;
  CRect r;
  m_pDateButton->GetWindowRect(&r);
  ScreenToClient(&r);
  // PositionDateButton shrinks a hidden button to nothing, so an empty rectangle means there is
  // none to print.
  if (r.IsRectEmpty()) return;
  // The button's client rectangle is scaled for the print: a 16 pixel button at (1, 1) with scale
  // 3 covers (3, 3) to (51, 51).
  const int s = std::max(1, nScale);
  m_pDateButton->Printing(pDC, CRect(r.left * s, r.top * s, (r.left + r.Width()) * s, (r.top + r.Width()) * s),
                          kIdbDateButton, kButtonSize, kButtonSize, DateButtonImage());
}

void CHistTickChartWnd::OnDestroy() {
  CTickChartWnd::OnDestroy();
  if (m_pDateButton && m_pDateButton->m_hWnd) m_pDateButton->DestroyWindow();
  // Later calls such as PositionDateButton find null and return.
  m_pDateButton.reset();
}

void CHistTickChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChartWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) PositionDateButton(TRUE);
}

void CHistTickChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // Clicks on an unsupported symbol end here, before the base can act on a chart that is not
  // drawn.
  if (!IsHistSymbol(GetStockKey())) return;
  CTickChartWnd::OnLButtonDown(nFlags, point);
}

void CHistTickChartWnd::PositionDateButton(BOOL bShow) {
  if (!m_pDateButton || !m_pDateButton->m_hWnd) return;
  if (!bShow || !IsHistSymbol(GetStockKey())) {
    m_pDateButton->MoveWindow(0, 0, 0, 0);
    m_pDateButton->ShowWindow(SW_HIDE);
    return;
  }
  CClientDC dc(this);
  const int h = TitleHeight(&dc);
  m_pDateButton->MoveWindow(1, std::max(0, (h - kButtonSize) / 2), kButtonSize, kButtonSize);
  m_pDateButton->ShowWindow(SW_SHOW);
}

// ---- the pane's calls

void CHistTickChartWnd::OnShowChild(BOOL bShown) {
  // Names CTickChildWnd's version, not CTickChartWnd's, so whatever the live chart does on being
  // shown is left out.
  CTickChildWnd::OnShowChild(bShown);
  CStockKey* pKey = GetStockKey();
  if (!bShown || !pKey) return;
  if (IsHistSymbol(pKey)) {
    LoadTradeDates();
    // A day already chosen is kept when the chart is hidden and shown again.
    if (m_nHistDate == 0) PickDefaultDate();
    if (IsDateAvailable(m_nHistDate)) LoadDay();
    Reload();
  }
  PositionDateButton(TRUE);
  if (m_hWnd) Invalidate(TRUE);
}

void CHistTickChartWnd::OnSymbolChange() {
  CStockKey* pKey = GetStockKey();
  // Cleared so that the next kind 3 notification picks the default day for the new symbol.
  m_bDateSet = FALSE;
  m_nHistDate = 0;
  if (pKey) pKey->ClearHistDailyData();
  if (IsHistSymbol(pKey)) {
    m_pModeData->SetActiveSymbol(pKey->GetIDText(), 1, 0);
    // The order matters: the default day comes from the list, and LoadDay requests the day just
    // picked. The base is called afterwards, with the new day in place.
    LoadTradeDates();
    PickDefaultDate();
    LoadDay();
  }
  CTickChartWnd::OnSymbolChange();
  PositionDateButton(TRUE);
  if (m_hWnd) Invalidate(TRUE);
}

void CHistTickChartWnd::OnFontChange() {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (CTickModeData* pOwn = pPane ? pPane->GetTickModeData(1) : nullptr) {
    m_pModeData->SetFontSize(pOwn->GetFontSize());
    m_pModeData->SetTextFontFace(pOwn->GetTextFontFace());
    m_pModeData->SetDigitFontFace(pOwn->GetDigitFontFace());
  }
  CTickChartWnd::OnFontChange();
  // The title's height follows the font, so the button is centred again.
  PositionDateButton(TRUE);
}

void CHistTickChartWnd::OnReload() {
  CStockKey* pKey = GetStockKey();
  if (!IsHistSymbol(pKey)) return;
  // Empties the store and paints that state at once through UpdateWindow, then requests the same
  // day again; m_nHistDate is untouched.
  pKey->ClearHistDailyData();
  pKey->RemoveDBDataType(47);
  ReloadDayData();
  if (m_hWnd) UpdateWindow();
  LoadDay();
}

void CHistTickChartWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!m_hWnd || !pKey || !IsSubchartShown() || !IsHistSymbol(pKey) || !bMatched) return;
  const char* rec = static_cast<const char*>(pRecord);
  // The record starts with the symbol's id in at most 20 bytes; strnlen stops there when no
  // terminator is found. A null record matches nothing.
  auto sameSymbol = [&] { return rec && pKey->IsMyID(CString(rec, static_cast<int>(strnlen(rec, 20)))); };
  switch (nKind) {
    case 3:
      // Acts once per symbol. OnDateChosen sets the same flag, so a day the user picked is not
      // replaced.
      if (m_bDateSet) return;
      m_bDateSet = TRUE;
      LoadTradeDates();
      PickDefaultDate();
      LoadDay();
      ReloadDayData();
      return;
    case 8: {
      if (!sameSymbol() || *reinterpret_cast<const int16_t*>(rec + 20) != 47) return;
      LoadTradeDates();
      // A fallback day can turn out later than the newest listed one: with 20240305 chosen and
      // 20240304 now the default, the day moves back. Otherwise only the calendar's range is
      // renewed.
      if (m_nHistDate == 0 || GetDefaultDate() < m_nHistDate)
        PickDefaultDate();
      else
        SetDateRange();
      return;  // the day's own notifications repaint
    }
    case 45:
    case 49: {
      if (!sameSymbol() || *reinterpret_cast<const int16_t*>(rec + 20) != 1) return;
      if (*reinterpret_cast<const int32_t*>(rec + 24) != m_nHistDate) return;  // another day's
      pKey->UpdateHistDailyData();
      if (nKind == 45)
        Log()(64).Write("CHistTickChartWnd - [%s] day %d: %d trades", pKey->GetIDText(), m_nHistDate,
                        pKey->GetHistDailyTickCurrentIndex(1));
      // On a split page the chart reloads its data but leaves the painting to the pending pane
      // update.
      if (GetPageSplitState()) {
        Reload();
        SetPaneUpdatePending(TRUE);
        return;
      }
      ReloadDayData();
      return;
    }
    default:
      return;
  }
}

// Returns 1 for a day that is now the chart's, the one already shown included, and 0 for a null or
// unset time or a missing symbol.
LRESULT CHistTickChartWnd::OnDateChosen(WPARAM, LPARAM lParam) {
  const CTime* pDay = reinterpret_cast<const CTime*>(lParam);
  if (!pDay) return 0;
  m_bDateSet = TRUE;
  const int d = pDay->GetTime() > 0 ? DayOf(pDay->GetTime()) : 0;
  if (d <= 0) return 0;
  if (d == m_nHistDate) return 1;
  m_nHistDate = d;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  if (IsDateAvailable(d)) {
    LoadDay();
    ReloadDayData();
    if (CWnd* pPane = GetOwnerPane(); pPane && pPane->m_hWnd) pPane->SetFocus();
  } else {
    // A day not in the list is not requested; clearing the store keeps the previous day's trades
    // from showing under the new date.
    pKey->ClearHistDailyData();
    ReloadDayData();
  }
  Log()(64).Write("CHistTickChartWnd::OnDateChosen - [%s] day %d", pKey->GetIDText(), d);
  return 1;
}

// ---- painting

int CHistTickChartWnd::TitleHeight(CDC* pDC) { return std::max(kButtonSize + 2, GetLineHeight(pDC)); }

// The three tables work by index: kFields is the order of importance, kOrder gives each field's
// caption offset, kShow the order on screen. With keep = 5 the indexes 0 to 4 remain, shown as
// high, low, close, change, volume. The day alone is returned even if it is wider than nWidth.
CString CHistTickChartWnd::BuildTitle(CDC* pDC, int nWidth) {
  CStockKey* pKey = GetStockKey();
  CString day;
  if (m_nHistDate > 0) day.Format("%04d/%02d/%02d", m_nHistDate / 10000, m_nHistDate / 100 % 100, m_nHistDate % 100);
  if (!pKey) return day;
  // The fields by how much they are wanted: close, change, volume, high, low, open, average.
  static const int kFields[] = {48, 78, 52, 8, 9, 7, 77};
  static const int kOrder[] = {3, 5, 4, 1, 2, 0, 6};  // caption of each field (opening order)
  CString parts[7];
  for (int i = 0; i < 7; i++) {
    CString v;
    if (pKey->GetHistDailyFieldString(kFields[i], v) == tickchart::kNoValue) continue;
    parts[i] = LoadTickText(kIdsCaptions + static_cast<UINT>(kOrder[i])) + " " + v;
  }
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  // Drop the least wanted field until the row fits.
  for (int keep = 7; keep >= 0; keep--) {
    CString s = day;
    // Shown in the opening order: open, high, low, close, change, volume, average.
    static const int kShow[] = {5, 3, 4, 0, 1, 2, 6};
    for (int k : kShow)
      if (k < keep && !parts[k].IsEmpty()) s += "  " + parts[k];
    if (keep == 0 || pDC->GetTextExtent(s).cx <= nWidth) return s;
  }
  return day;
}

void CHistTickChartWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetRoleFont(0, FALSE)) return;
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  if (!IsHistSymbol(pKey)) {
    pDC->SetTextColor(SchemeColor(21));
    CRect r = rc;
    pDC->DrawText(LoadTickText(kIdsUnavailable), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const int th = TitleHeight(pDC);
  CRect title(rc.left, rc.top, rc.right, rc.top + th);
  pDC->SetTextColor(SchemeColor(21));
  CRect text = title;
  // Leaves the button's 16 pixels and a gap of 6 free.
  text.left += kButtonSize + 6;
  pDC->DrawText(BuildTitle(pDC, text.Width()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  CRect chart(rc.left, title.bottom, rc.right, rc.bottom);
  if (GetTickCurrentIndex(pKey, 1) <= 0) {
    // Nothing of the day (not a trading day, or not loaded yet).
    pDC->SetTextColor(SchemeColor(22));
    pDC->DrawText(LoadTickText(kIdsNoData), &chart, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  // The base gets the area below the title, the same row that GetChartClientRect cuts off.
  CTickChartWnd::DrawContent(pDC, chart);
}
