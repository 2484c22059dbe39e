// The option chain board's spread board (display mode 4): the spread rows of
// one expiry, their twelve cells, the legs' subscription, the change marks,
// and the board's controls (spread type buttons 1106-1109, strike gap 1247,
// the month combo 1248 in the grid's header).
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "ZephAppBase.h"

namespace {

constexpr UINT kSpreadGridID = 12, kSpreadMonthCombo = 1248;
// The smallest int marks a field without a value, so a real 0 stays distinct from it.
constexpr int kNoValue = static_cast<int>(0x80000000u);

// The twelve columns: title string and width in characters.
constexpr struct {
  int title;
  int chars;
} kSpreadColumns[CSpreadQuoteRow::kCells] = {{43411, 6}, {43412, 6}, {43413, 7}, {43414, 7}, {43415, 5}, {43416, 5},
                                              {43418, 5}, {43419, 5}, {43420, 5}, {43420, 5}, {43422, 5}, {43419, 5}};

std::optional<double> Strike(const CString& s) {
  if (s.IsEmpty()) return std::nullopt;
  return std::atof(s);
}

// Quote texts use "--" for no price, and atof would turn that into 0 and let it enter the sums as
// a real price. A text of "0" does count as a price of 0.
std::optional<double> Price(const CString& s) {
  if (s.IsEmpty() || s.CompareNoCase("--") == 0) return std::nullopt;
  return std::atof(s);
}

// Turns a result into the cell's text and the matching number. Missing input gives "--" and
// kSpreadMissing, which callers must test before using the number. A result of -0.004 is written
// "-0.00" and read back as zero, so it does not take the colour of a negative value.
double Finish(std::optional<double> v, CString& text) {
  if (!v) {
    text = "--";
    return COptionPaneWnd::kSpreadMissing;
  }
  text.Format("%.2f", *v);
  // The value is the text read back, so its sign is the text's.
  return std::atof(text);
}

// A quote field's text; "--" when the key has none.
CString FieldText(CStockKey* pKey, int nField, int* pValue = nullptr) {
  CString s;
  // The raw integer goes back to the caller even when the text becomes "--"; CalcSpreadRow checks
  // it against kNoValue before comparing it with the limits.
  const int v = pKey->GetFieldString(nField, s);
  if (pValue) *pValue = v;
  if (v == kNoValue || s.IsEmpty()) s = "--";
  return s;
}

}  // namespace

double COptionPaneWnd::CalcSpreadFormula(int nCell, int nType, const CString& K1, const CString& K2, const CString& B1,
                                         const CString& A1, const CString& B2, const CString& A2, CString& strText) {
  const auto k1 = Strike(K1), k2 = Strike(K2);
  const auto b1 = Price(B1), a1 = Price(A1), b2 = Price(B2), a2 = Price(A2);
  // One missing operand makes the whole result missing, so a cell shows "--" rather than a figure
  // built from half of the prices.
  auto diff = [](std::optional<double> x, std::optional<double> y) -> std::optional<double> {
    if (!x || !y) return std::nullopt;
    return *x - *y;
  };
  auto sum = [](std::optional<double> x, std::optional<double> y) -> std::optional<double> {
    if (!x || !y) return std::nullopt;
    return *x + *y;
  };
  const auto width = diff(k2, k1);
  std::optional<double> v;
  if (nType < 1 || nType > 4) return Finish(v, strText);
  switch (nCell) {
    case 0:  // the most the spread loses
      // Types 1 and 4 pay a premium and can lose just that. Types 2 and 3 receive one and can lose
      // the strike width less the premium: type 2 with B1 2.80, A2 1.70 and a width of 5 gives
      // 1.10 - 5 = -3.90. A loss is thus normally a negative number.
      v = nType == 1 ? diff(b2, a1) : nType == 2 ? diff(diff(b1, a2), width) : nType == 3 ? diff(diff(b2, a1), width)
                                                                                            : diff(b1, a2);
      break;
    case 1:  // the most it gains
      v = nType == 1 ? diff(width, diff(a1, b2)) : nType == 2 ? diff(b1, a2) : nType == 3 ? diff(b2, a1)
                                                                                          : diff(width, diff(a2, b1));
      break;
    case 3:  // break-even price
      // The call types count up from the lower strike and the put types down from the higher one,
      // by the premium paid or received.
      v = nType == 1 ? sum(k1, diff(a1, b2)) : nType == 2 ? sum(k1, diff(b1, a2)) : nType == 3 ? diff(k2, diff(b2, a1))
                                                                                               : diff(k2, diff(a2, b1));
      break;
    case 4:  // net premium of the reverse trade
      v = nType == 1 || nType == 3 ? diff(b1, a2) : diff(b2, a1);
      break;
    case 5:  // net premium of the spread
      v = nType == 1 || nType == 3 ? diff(b2, a1) : diff(b1, a2);
      break;
    // Cell 2, the ratio, is not worked out here and would come back as "--"; CalcSpreadRatio makes
    // it from cells 0 and 1.
    default: break;
  }
  return Finish(v, strText);
}

// Works from the rounded texts of the gain and loss cells, so the ratio agrees with what the row
// shows. A gain of "3.50" over a loss of "-1.50" gives "2.33". The loss enters by its size, so the
// ratio takes the sign of the gain, and a loss of 0 gives "--" instead of a division by zero.
double COptionPaneWnd::CalcSpreadRatio(const CString& strProfit, const CString& strLoss, CString& strText) {
  const auto profit = Price(strProfit), loss = Price(strLoss);
  // An unknown profit gives no ratio either (not a ratio of 0).
  if (!profit || !loss || *loss == 0) {
    strText = "--";
    return kSpreadMissing;
  }
  return Finish(*profit / std::abs(*loss), strText);
}

// ---- rows

int COptionPaneWnd::GetRowTotal() const {
  // In spread mode a row is a pair of strikes, so there are fewer rows than strikes; scrolling and
  // clamping must use this count and not the size of the chain.
  if (m_nShowType == 4) return static_cast<int>(m_vecSpreadRows.size());
  if (IsMultiMonth()) return m_pChain ? GetMultiMonthRowTotal() : 0;
  return m_pChain ? static_cast<int>(m_pChain->callRows.GetSize()) : 0;
}

void COptionPaneWnd::BuildSpreadRows() {
  if (m_nShowType != 4) return;
  // The old rows go before the checks below, so a missing chain or an unset gap leaves an empty
  // board and not the rows of an earlier choice.
  m_vecSpreadRows.clear();
  if (!m_pChain || m_pChain->callRows.GetSize() == 0) return;
  const int sel = m_cbStrikeGap.GetSafeHwnd() ? m_cbStrikeGap.GetCurSel() : -1;
  if (sel < 0) return;
  const int gap = static_cast<int>(m_cbStrikeGap.GetItemData(sel));
  if (gap < 1) return;
  // Types 1 and 2 pair calls, 3 and 4 puts. The loop takes its bound from the call rows in both
  // cases, and a missing row ends it.
  const CPtrArray& list = m_nSpreadType <= 2 ? m_pChain->callRows : m_pChain->putRows;
  const int n = static_cast<int>(m_pChain->callRows.GetSize());
  // Each strike is paired with the one a gap further on: 10 strikes and a gap of 2 pair 0 with 2
  // up to 7 with 9, at most 8 rows.
  for (int i = 0; i + gap < n; i++) {
    const COptionRow* r1 = RowAt(list, i);
    const COptionRow* r2 = RowAt(list, i + gap);
    if (!r1 || !r2) break;
    // A strike one side lacks (a placeholder) forms no spread.
    if (r1->state < 0 || r2->state < 0 || !r1->id[0] || !r2->id[0]) continue;
    CSpreadQuoteRow row;
    // The chain row of leg 1. It can differ from the row's place in the vector, because pairs with
    // a placeholder were skipped above.
    row.m_nIndex = i;
    // The order is fixed and read by index elsewhere: id of leg 1, id of leg 2, strike of leg 1,
    // strike of leg 2.
    row.m_arrLeg = {CString(r1->id), CString(r2->id), CString(r1->key.strike), CString(r2->key.strike)};
    m_vecSpreadRows.push_back(row);
  }
}

void COptionPaneWnd::SubscribeSpreadLegs(BOOL bVisibleOnly) {
  // Rows are built on demand, so a caller may subscribe before anything else has filled the board.
  // With no rows even then, the earlier subscription and the list of visible ids stay as they are.
  if (m_vecSpreadRows.empty()) BuildSpreadRows();
  if (m_vecSpreadRows.empty()) return;
  m_arrVisibleIDs.RemoveAll();
  const int total = static_cast<int>(m_vecSpreadRows.size());
  int first = 0, last = total;
  if (bVisibleOnly) {
    // topRow counts spread rows in this mode. With topRow 5, 10 visible rows and 12 in all, rows 5
    // to 11 are taken.
    first = std::max(m_pChain ? m_pChain->topRow : 0, 0);
    last = std::min(first + m_nVisibleRows, total);
  }
  CString list;
  for (int i = first; i < last; i++) {
    const CSpreadQuoteRow& r = m_vecSpreadRows[static_cast<size_t>(i)];
    if (r.m_arrLeg.size() < 4) continue;
    m_arrVisibleIDs.Add(r.m_arrLeg[0] + "," + r.m_arrLeg[1]);
    // Neighbouring rows can share a series, so an id may stand in the list twice: with a gap of 1,
    // strikes A, B and C give "A,B,B,C,". The last comma is trimmed before the list is handed
    // over.
    list += r.m_arrLeg[0] + "," + r.m_arrLeg[1] + ",";
  }
  list.TrimRight(',');
  if (list.IsEmpty()) return;
  // One quote list serves the board: the first call creates it and keeps its handle, later calls
  // replace its content.
  if (m_hQuoteList) m_poolQuote.UpdateQuoteListWithData(m_hQuoteList, list, TRUE, FALSE);
  else m_hQuoteList = m_poolQuote.AddQuoteListWithData(list, TRUE, FALSE, TRUE);
}

void COptionPaneWnd::CalcSpreadRows(BOOL bVisibleOnly) {
  const int total = static_cast<int>(m_vecSpreadRows.size());
  int first = 0, last = total;
  if (bVisibleOnly) {
    first = std::max(m_pChain ? m_pChain->topRow : 0, 0);
    last = std::min(first + m_nVisibleRows, total);
  }
  // A recalculation of whole rows is no price change, so no change marks are set.
  for (int i = first; i < last; i++) CalcSpreadRow(m_vecSpreadRows[static_cast<size_t>(i)], FALSE);
}

// Recomputes the twelve cells of a row from the quotes of its two legs. The new cells are built
// aside and compared with the old ones before they replace them. If a leg has no key in the pool
// yet, the row keeps the cells it had.
void COptionPaneWnd::CalcSpreadRow(CSpreadQuoteRow& row, BOOL bMarkChanges) {
  if (row.m_arrLeg.size() < 4) return;
  CStockKey* k1 = m_poolQuote.GetPoolStockKey(row.m_arrLeg[0]);
  CStockKey* k2 = m_poolQuote.GetPoolStockKey(row.m_arrLeg[1]);
  if (!k1 || !k2) return;
  const CString& K1 = row.m_arrLeg[2];
  const CString& K2 = row.m_arrLeg[3];
  int vb1 = 0, va1 = 0, vb2 = 0, va2 = 0;
  const CString B1 = FieldText(k1, 49, &vb1), A1 = FieldText(k1, 50, &va1);
  const CString B2 = FieldText(k2, 49, &vb2), A2 = FieldText(k2, 50, &va2);
  const int t = m_nSpreadType;
  const BOOL buyFirst = t == 1 || t == 3;  // types 1 and 3 buy leg 1
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  const time_t now = CTime::GetCurrentTime().GetTime();

  CSpreadQuoteCell cells[CSpreadQuoteRow::kCells];
  double values[CSpreadQuoteRow::kCells];
  // Columns without a calculated number stay at the missing value, which the colour check further
  // down skips.
  std::fill(std::begin(values), std::end(values), kSpreadMissing);
  for (int c : {0, 1, 3, 4, 5}) values[c] = CalcSpreadFormula(c, t, K1, K2, B1, A1, B2, A2, cells[c].m_strText);
  // Must follow the loop above, since the ratio reads the finished texts of cells 1 and 0.
  values[2] = CalcSpreadRatio(cells[1].m_strText, cells[0].m_strText, cells[2].m_strText);
  if (t >= 1 && t <= 4) {
    CStockKey* bought = buyFirst ? k1 : k2;
    CStockKey* sold = buyFirst ? k2 : k1;
    // From here cells 6, 7 and 8 belong to the bought leg and 9, 10 and 11 to the sold one. For
    // type 2, which buys leg 2, cell 6 shows A2, cell 8 K2, cell 9 K1 and cell 10 B1.
    cells[6].m_strText = buyFirst ? A1 : A2;
    cells[7].m_strText = FieldText(bought, 102);
    cells[8].m_strText = buyFirst ? K1 : K2;
    cells[9].m_strText = buyFirst ? K2 : K1;
    cells[10].m_strText = buyFirst ? B2 : B1;
    cells[11].m_strText = FieldText(sold, 101);
    // A leg's price at its limit stands on the limit's colour.
    for (auto [c, pKey, field, value] : {std::tuple<int, CStockKey*, int, int>{6, bought, 50, buyFirst ? va1 : va2},
                                         {10, sold, 49, buyFirst ? vb2 : vb1}}) {
      CSpreadQuoteCell& cell = cells[c];
      // A missing price or one of 0 takes neither a price colour nor a limit background.
      if (cell.m_strText == "--" || value == kNoValue || value <= 0) continue;
      if (pScheme) cell.m_nTextColor = GetPriceColorIndex(this, pScheme, pKey, value, field, 1, 0, nullptr);
      // A field whose colours the scheme exchanges exchanges the limits' too.
      const BOOL swapped = GetFieldColorRule(field, pScheme) == -3;
      // The raw integers are compared, not the texts, so formatting plays no part in the match.
      // Fields 10 and 11 hold the two limits.
      if (value == pKey->GetField(10)) {
        cell.m_nBackColor = swapped ? 33 : 31;
        cell.m_nBackMode = 2;
      } else if (value == pKey->GetField(11)) {
        cell.m_nBackColor = swapped ? 31 : 33;
        cell.m_nBackMode = 2;
      }
    }
  }
  // Cell 3 is left out: it is a price level and not a gain or a loss, so its sign gets no colour.
  for (int c : {0, 1, 2, 4, 5})
    if (values[c] != kSpreadMissing && values[c] < 0) cells[c].m_nTextColor = 29;
  // The resize comes before the comparison, so a row that has never been calculated also has
  // twelve old cells to compare with.
  row.m_arrCell.resize(CSpreadQuoteRow::kCells);
  for (int c = 0; c < CSpreadQuoteRow::kCells; c++) {
    CSpreadQuoteCell& now_ = cells[c];
    const CSpreadQuoteCell& was = row.m_arrCell[static_cast<size_t>(c)];
    if (bMarkChanges) {
      if (now_.m_strText.CompareNoCase(was.m_strText) != 0) {
        // A changed text starts a mark, and ExpireSpreadMarks removes it by this time. An
        // unchanged text keeps the mark and time it had, so a quote that leaves the text alone
        // neither ends a running mark nor prolongs it.
        now_.m_bChanged = true;
        now_.m_tMarkTime = now + 1;
      } else {
        now_.m_bChanged = was.m_bChanged;
        now_.m_tMarkTime = was.m_tMarkTime;
      }
    }
    row.m_arrCell[static_cast<size_t>(c)] = now_;
  }
}

// Takes a quote to the spreads it belongs to. The search goes on after a match, because a series
// can be leg 2 of one row and leg 1 of another.
void COptionPaneWnd::OnSpreadLegQuote(const CString& strID) {
  if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd()) return;
  const int top = m_pChain ? std::max(m_pChain->topRow, 0) : 0;
  for (size_t i = 0; i < m_vecSpreadRows.size(); i++) {
    CSpreadQuoteRow& row = m_vecSpreadRows[i];
    if (row.m_arrLeg.size() < 4) continue;
    if (row.m_arrLeg[0].CompareNoCase(strID) != 0 && row.m_arrLeg[1].CompareNoCase(strID) != 0) continue;
    CalcSpreadRow(row, TRUE);
    // The grid's copy is updated for rows out of view too, so they are current when scrolled in.
    // UpdateRow takes the index in the whole board, InvalidateRow the one counted from the top
    // visible row.
    m_pSpreadGrid->UpdateRow(static_cast<int>(i), row);
    if (!m_bSpreadShown && row.m_arrCell.size() > 0 && row.m_arrCell[0].m_strText != "--") {
      m_bSpreadShown = TRUE;
      g_ZephLog(256).Write("COptionPaneWnd::OnSpreadLegQuote - %s/%s: a spread row's value shown",
                           static_cast<LPCSTR>(row.m_arrLeg[0]), static_cast<LPCSTR>(row.m_arrLeg[1]));
    }
    const int shown = static_cast<int>(i) - top;
    if (shown < 0 || shown >= m_nVisibleRows) continue;
    // While a menu is open the repaint is put off and noted in m_bDirty.
    if (m_bMenuOpen) m_bDirty = TRUE;
    else m_pSpreadGrid->InvalidateRow(shown, TRUE);
  }
}

void COptionPaneWnd::ExpireSpreadMarks(time_t tNow) {
  if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd()) return;
  const int top = m_pChain ? std::max(m_pChain->topRow, 0) : 0;
  // Rows above the first visible one are not visited. Rows below the page lose their marks as
  // well, but need no repaint.
  for (int i = top; i < static_cast<int>(m_vecSpreadRows.size()); i++) {
    auto& cells = m_vecSpreadRows[static_cast<size_t>(i)].m_arrCell;
    for (int c = 0; c < static_cast<int>(cells.size()); c++) {
      CSpreadQuoteCell& cell = cells[static_cast<size_t>(c)];
      // The mark time is the change plus one second: two whole seconds on, it goes.
      if (!cell.m_bChanged || tNow + 1 - cell.m_tMarkTime < 2) continue;
      cell.m_bChanged = false;
      m_pSpreadGrid->SetCell(i, c, cell);
      if (i - top < m_nVisibleRows) m_pSpreadGrid->InvalidateCell(i - top, c);
    }
  }
}

void COptionPaneWnd::ResetSpreadCells() {
  if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd()) return;
  for (size_t i = 0; i < m_vecSpreadRows.size(); i++) {
    CSpreadQuoteRow& row = m_vecSpreadRows[i];
    // The ids and strikes are blanked along with the cells, so a later quote no longer finds these
    // rows by id. BuildSpreadRows makes rows with real legs again.
    for (CString& leg : row.m_arrLeg) leg = "--";
    for (CSpreadQuoteCell& cell : row.m_arrCell) {
      cell.Reset();
      cell.m_strText = "--";
    }
    m_pSpreadGrid->UpdateRow(static_cast<int>(i), row);
  }
}

// ---- the grid and its controls

BOOL COptionPaneWnd::CreateSpreadGrid() {
  // Destroying first lets this be called again for a board that already exists.
  DestroySpreadGrid();
  if (!m_hWnd) return FALSE;
  auto grid = std::make_unique<CSpreadQuoteGrid>();
  if (!grid->CreateGrid(this, CRect(0, 0, 0, 0), kSpreadGridID)) return FALSE;
  grid->SetSource(this, TRUE);
  grid->SetKeyPool(&m_poolQuote);
  // The lambda holds the pane's pointer, so the grid must not outlive the pane. Without a hook the
  // order is not sent and the grid gets FALSE.
  grid->fnSend = [this](const COrder& order) {
    const auto& fn = GetOptionPaneHooks().fnSendOrderToTradePane;
    return fn ? fn(this, order) : FALSE;
  };
  auto combo = std::make_unique<CZephCustomizeComboBox>();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST;
  if (!combo->Create(style, CRect(0, 0, 0, 160), grid.get(), kSpreadMonthCombo)) {
    grid->DestroyWindow();
    return FALSE;
  }
  // The members are set once both windows exist, so a failure above leaves them empty. The steps
  // below work through these members and must come after.
  m_pSpreadGrid = std::move(grid);
  m_pSpreadCombo = std::move(combo);
  StyleControls();
  FillChainCombo();
  SetSpreadGridColumns();
  m_pSpreadGrid->ResetColumnScroll();
  m_pSpreadGrid->SetSpreadType(m_nSpreadType);
  // Values are computed before SetRows, so the grid receives rows with their cells filled in.
  CalcSpreadRows(TRUE);
  m_pSpreadGrid->SetRows(m_vecSpreadRows);
  m_pSpreadGrid->Invalidate(FALSE);
  return TRUE;
}

void COptionPaneWnd::DestroySpreadGrid() {
  // The combo is the grid's child: it goes first.
  if (m_pSpreadCombo && m_pSpreadCombo->GetSafeHwnd()) m_pSpreadCombo->DestroyWindow();
  m_pSpreadCombo.reset();
  if (m_pSpreadGrid && m_pSpreadGrid->GetSafeHwnd()) m_pSpreadGrid->DestroyWindow();
  m_pSpreadGrid.reset();
}

void COptionPaneWnd::SetSpreadGridColumns() {
  if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd() || !m_pSpreadCombo || !m_pSpreadCombo->GetSafeHwnd()) return;
  m_pSpreadGrid->SetHeaderRows(2);
  std::vector<CSpreadQuoteColumn> columns;
  m_pSpreadGrid->ClearColumns();
  for (const auto& c : kSpreadColumns) {
    CSpreadQuoteColumn col;
    col.m_nTitleID = c.title;
    col.m_nWidthChars = c.chars;
    columns.push_back(col);
    CString title;
    title.LoadString(static_cast<UINT>(c.title));
    // The width of 60 is a placeholder until SetSpreadColumnWidths runs at the end.
    m_pSpreadGrid->AddColumn(title, 60);
  }
  m_pSpreadGrid->SetColumns(columns);
  CRect rcCombo;
  m_pSpreadCombo->GetWindowRect(&rcCombo);
  // The upper header row: a title over columns 6 and 7 (bought leg), the month combo over the two
  // strikes in 8 and 9, and a title over 10 and 11 (sold leg). Columns 0 to 5 belong to no group.
  std::vector<CSpreadQuoteColumn> groups(3);
  groups[0].m_nTitleID = 43417;
  groups[0].m_nAlign = 1;
  groups[0].m_arrMembers = {6, 7};
  groups[1].m_nKind = 2;
  // The header gets a plain pointer while the pane owns the combo.
  groups[1].m_pChild = m_pSpreadCombo.get();
  groups[1].m_nChildWidth = 160;
  groups[1].m_nChildHeight = rcCombo.Height();
  groups[1].m_arrMembers = {8, 9};
  groups[2].m_nTitleID = 43421;
  groups[2].m_nAlign = 1;
  groups[2].m_arrMembers = {10, 11};
  m_pSpreadGrid->SetHeaderGroups(groups);
  SetSpreadColumnWidths();
}

void COptionPaneWnd::SetSpreadColumnWidths() {
  COptionModeData* p = GetOptionModeData();
  if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd() || !p || m_pSpreadGrid->GetColumnCount() <= 0) return;
  CClientDC dc(this);
  CFont* pFont = GetGridFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int w = std::max(static_cast<int>(dc.GetTextExtent("國").cx), 6);
  m_nRadioUnit = w;
  const CUIntArray* saved = p->GetSpreadQuoteGridColWidthArray();
  // Saved widths count when fitting is off and there is one for each column; an array of another
  // length is ignored as a whole.
  const BOOL useSaved = !GetFitColumns() && saved->GetSize() == CSpreadQuoteRow::kCells;
  for (int i = 0; i < m_pSpreadGrid->GetColumnCount() && i < CSpreadQuoteRow::kCells; i++) {
    CString title;
    title.LoadString(static_cast<UINT>(kSpreadColumns[i].title));
    // No column gets narrower than its title plus 0.8 of a character. With a character of 16 and a
    // title of 40 the least is 52, so a saved width of 30 becomes 52, while a default of 6
    // characters gives 96.
    const int least = static_cast<int>(dc.GetTextExtent(title).cx + w * 0.8);
    int width = std::max(kSpreadColumns[i].chars * w, least);
    if (useSaved) width = std::max(static_cast<int>(saved->GetAt(i)), least);
    m_pSpreadGrid->SetColumnWidth(i, width, FALSE);
  }
  if (pOld) dc.SelectObject(pOld);
  m_pSpreadGrid->UpdateLayout();
}

void COptionPaneWnd::FillStrikeGapCombo() {
  if (!m_cbStrikeGap.GetSafeHwnd()) return;
  m_cbStrikeGap.ResetContent();
  COptionModeData* p = GetOptionModeData();
  // The saved gap is a text. An empty one, or a number outside 1 to 5, matches no item and leaves
  // the first selected, a gap of 1.
  const int target = p ? std::atoi(p->m_strPriceGapInfo) : 0;
  int sel = 0;
  for (int i = 1; i <= 5; i++) {
    CString s;
    s.Format("%d", i);
    const int at = m_cbStrikeGap.AddString(s);
    m_cbStrikeGap.SetItemData(at, static_cast<DWORD_PTR>(i));
    if (i == target) sel = at;
  }
  m_cbStrikeGap.SetCurSel(sel);
}

void COptionPaneWnd::ShowSpreadType() {
  if (m_nSpreadType < 1 || m_nSpreadType > 4) return;
  const BOOL call = m_nSpreadType <= 2, buyFirst = m_nSpreadType == 1 || m_nSpreadType == 3;
  // The buttons work as two pairs: 0 and 1 choose calls or puts, 2 and 3 whether leg 1 is bought
  // or sold. Type 3 checks buttons 1 and 2.
  const BOOL checks[4] = {call, !call, buyFirst, !buyFirst};
  for (int i = 0; i < 4; i++)
    if (m_rbtnSpread[i].GetSafeHwnd()) m_rbtnSpread[i].SetCheck(checks[i] ? BST_CHECKED : BST_UNCHECKED);
}

void COptionPaneWnd::ReadSpreadType() {
  const BOOL a = m_rbtnSpread[0].GetSafeHwnd() && m_rbtnSpread[0].GetCheck() == BST_CHECKED;
  const BOOL b = m_rbtnSpread[2].GetSafeHwnd() && m_rbtnSpread[2].GetCheck() == BST_CHECKED;
  // The inverse of ShowSpreadType, reading the first button of each pair: both checked is 1, calls
  // alone 2, buying leg 1 alone 3, neither 4.
  m_nSpreadType = a && b ? 1 : a ? 2 : b ? 3 : 4;
  if (COptionModeData* p = GetOptionModeData()) p->m_nSpreadQuoteType = m_nSpreadType;
  if (m_pSpreadGrid) m_pSpreadGrid->SetSpreadType(m_nSpreadType);
}

void COptionPaneWnd::HideSpreadControls() {
  if (m_cbStrikeGap.GetSafeHwnd()) {
    m_cbStrikeGap.MoveWindow(0, 0, 0, 0, FALSE);
    m_cbStrikeGap.ShowWindow(SW_HIDE);
  }
  for (CButton& b : m_rbtnSpread)
    if (b.GetSafeHwnd()) {
      b.MoveWindow(0, 0, 0, 0, FALSE);
      b.ShowWindow(SW_HIDE);
    }
}

// Places the controls at the right end of the title bar and cuts the title to what is left.
// m_rcTitle must be newly laid out before each call in spread mode, or the title would be cut a
// second time.
void COptionPaneWnd::LayoutSpreadHeader() {
  if (m_nShowType != 4) {
    m_rcSpreadLabel.SetRectEmpty();
    HideSpreadControls();
    if (m_cbChain.GetSafeHwnd()) m_cbChain.ShowWindow(SW_SHOW);
    return;
  }
  // The month is chosen in the grid's header.
  if (m_cbChain.GetSafeHwnd()) m_cbChain.ShowWindow(SW_HIDE);
  const int unit = std::max(m_nRadioUnit, 6);
  // Each button as wide as its text beside the mark, at least four characters.
  int widths[4];
  int total = 0;
  {
    CClientDC dc(this);
    CFont* pFont = GetGridFont();
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    for (int i = 0; i < 4; i++) {
      CString text;
      if (m_rbtnSpread[i].GetSafeHwnd()) m_rbtnSpread[i].GetWindowText(text);
      widths[i] = std::max(4 * unit, static_cast<int>(dc.GetTextExtent(text).cx) + 20);
      total += widths[i] + unit;
    }
    if (pOld) dc.SelectObject(pOld);
  }
  const int labelW = 3 * unit;
  // The 52 is the gap combo's 50 plus a space of 2. With a unit of 16, four buttons of 64 and a
  // title ending at 900, the total is 320 and the label 48: the buttons start at 480, the label at
  // 800 and the combo at 850, ending at 900. In a narrow title the row starts at the left edge.
  int x = std::max(static_cast<int>(m_rcTitle.right) - (total + labelW + 52), static_cast<int>(m_rcTitle.left));
  m_rcTitle.right = x;
  for (int i = 0; i < 4; i++) {
    if (!m_rbtnSpread[i].GetSafeHwnd()) continue;
    m_rbtnSpread[i].MoveWindow(x, m_rcTitle.top, widths[i], m_rcTitle.Height(), TRUE);
    m_rbtnSpread[i].ShowWindow(SW_SHOW);
    x += widths[i] + unit;
  }
  m_rcSpreadLabel = CRect(x, m_rcTitle.top, x + labelW, m_rcTitle.bottom);
  InvalidateRect(&m_rcSpreadLabel, FALSE);
  if (m_cbStrikeGap.GetSafeHwnd()) {
    m_cbStrikeGap.SetItemsHeight(std::max(m_rcTitle.Height() - 6, 8));
    // A combo's window height includes its drop-down list, hence ten times the title's height.
    m_cbStrikeGap.MoveWindow(m_rcSpreadLabel.right + 2, m_rcTitle.top, 50, m_rcTitle.Height() * 10, TRUE);
    m_cbStrikeGap.ShowWindow(SW_SHOW);
  }
}

void COptionPaneWnd::DrawSpreadLabel(CDC* pDC) {
  if (m_nShowType != 4 || !pDC || m_rcSpreadLabel.IsRectEmpty()) return;
  CString text;
  text.LoadString(43455);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetGridColor(21));
  CRect rc = m_rcSpreadLabel;
  pDC->DrawText(text, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void COptionPaneWnd::PrepareSpreadMode() {
  if (m_nShowType != 4) return;
  // The rows are the strikes of one expiry, ascending, so leg 2 has the higher strike.
  m_nType = 1;
  ClearSort();
  if (COptionModeData* p = GetOptionModeData()) {
    // Type and cleared sort go to the page settings too, so they agree with the state just set
    // here.
    p->SetType(1);
    p->SetSortInfo(p->GetCall(), -1, 0);
  }
}

// ---- the controls' commands

void COptionPaneWnd::RefreshSpreadRows() {
  // The order matters: the row count must be the new one before topRow is clamped, and topRow must
  // be valid before the visible legs are subscribed. With 21 strikes and 10 visible rows, going
  // from a gap of 1 to 5 cuts up to 20 rows to 16, so a topRow of 9 becomes 6.
  BuildSpreadRows();
  if (m_pChain) m_pChain->topRow = std::clamp(m_pChain->topRow, 0, std::max(GetRowTotal() - m_nVisibleRows, 0));
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  UpdateScrollBar(TRUE);
  RefreshAll();
}

void COptionPaneWnd::OnSpreadTypeCmd(UINT) {
  if (m_nShowType != 4) return;
  // The buttons are read first, because the type decides whether the rebuilt rows pair calls or
  // puts.
  ReadSpreadType();
  RefreshSpreadRows();
  NotifyPageModified(2);
}

void COptionPaneWnd::OnSelStrikeGap() {
  const int sel = m_cbStrikeGap.GetCurSel();
  if (sel < 0) return;
  CString text;
  m_cbStrikeGap.GetLBText(sel, text);
  if (COptionModeData* p = GetOptionModeData()) p->m_strPriceGapInfo = text;
  RefreshSpreadRows();
  NotifyPageModified(2);
}

void COptionPaneWnd::OnSelSpreadMonth() {
  if (!m_pSpreadCombo || !m_cbChain.GetSafeHwnd()) return;
  const int sel = m_pSpreadCombo->GetCurSel();
  if (sel < 0 || sel >= m_cbChain.GetCount()) return;
  // The hidden chain combo still holds the chosen expiry, so the pick is copied to it by index;
  // both lists must have the same order. SetCurSel sends no selection message, hence the direct
  // call that follows.
  m_cbChain.SetCurSel(sel);
  OnSelChain();
}

HBRUSH COptionPaneWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  const UINT id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  if (id >= 1106 && id <= 1109 && pDC) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetGridColor(21));
    // The brush is a member because the control paints with it after this handler returns. The old
    // one is deleted first, as a CBrush must be empty before a new brush is created in it; making
    // it anew follows a change of colours.
    m_brControls.DeleteObject();
    m_brControls.CreateSolidBrush(GetGridColor(20));
    return static_cast<HBRUSH>(m_brControls.GetSafeHandle());
  }
  return CPaneWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
