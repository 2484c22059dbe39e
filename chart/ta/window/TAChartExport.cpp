/*
 * Turns the bars in view into a two-dimensional array of text cells, a header row and then one row
 * per bar. GetExportData picks the range and creates the array, FormatBarCells makes the labels
 * and values of a bar, ExportCellText marks the numeric ones and PutCell stores them. The last
 * function is separate and moves a news date along with its day count.
 */
#include "TAChartExport.h"

#include <FrequencyUtility.h>
#include <StrUtil.h>
#include <afxdisp.h>
#include <oleauto.h>
#include <zephStock.h>

#include <algorithm>
#include <cmath>

#include "TAChartWnd.h"

// Labels and values are filled in pairs and must stay equally long. Prices are integers scaled by
// the decimals: 12345 with 2 gives "123.45". A time of 93000 gives "09:30", on minute and tick
// charts only.
BarCellTexts FormatBarCells(const ZephHistData& bar, int nFreq, int nDecimals, bool bVolume) {
  BarCellTexts out;
  CString v;
  v.Format("%04d/%02d/%02d", bar.date / 10000, bar.date / 100 % 100, bar.date % 100);
  out.labels.push_back(47370);
  out.values.push_back(v);
  if (CFrequencyUtility::IsMin(nFreq) || CFrequencyUtility::IsTick(nFreq)) {
    v.Format("%02d:%02d", bar.time / 10000, bar.time / 100 % 100);
    out.labels.push_back(47371);
    out.values.push_back(v);
  }
  const double unit = std::pow(10.0, nDecimals);
  const int prices[] = {bar.open, bar.high, bar.low, bar.close};
  for (int k = 0; k < 4; k++) {
    v.Format("%.*f", nDecimals, prices[k] / unit);
    out.labels.push_back(47372 + k);
    out.values.push_back(v);
  }
  if (bVolume) {
    v.Format("%.0f", bar.volume);
    out.labels.push_back(47376);
    out.values.push_back(v);
  }
  return out;
}

// A plain number becomes a formula text, "123.45" to "=123.45". Dates and times stop the scan at
// their slash or colon and stay as they are, as does a sign or point without digits.
CString ExportCellText(const CString& strValue) {
  const int n = strValue.GetLength();
  int i = 0, digits = 0, points = 0;
  if (i < n && (strValue[i] == '-' || strValue[i] == '+')) i++;
  for (; i < n; i++) {
    const char c = strValue[i];
    if (c >= '0' && c <= '9') digits++;
    else if (c == '.' && !points) points++;
    else break;
  }
  if (i == n && digits > 0) return "=" + strValue;
  return strValue;
}

namespace {

bool PutCell(COleSafeArray& array, long row, long col, const CString& text) {
  long idx[2] = {row, col};
  // Copies the text's bytes unchanged into the BSTR, without widening them to UTF-16, so a reader
  // must expect ANSI bytes.
  BSTR b = ::SysAllocStringByteLen(text, static_cast<UINT>(text.GetLength()));
  if (!b && !text.IsEmpty()) return false;
  const BOOL ok = array.PutElement(idx, b);
  ::SysFreeString(b);
  return ok != FALSE;
}

}  // namespace

BOOL CTAChartWnd::GetExportData(CString* pID, COleSafeArray* pArray, int* pRows, int* pCols) {
  CStockKey* pKey = GetStockKey();
  if (!GetModeData() || !GetPaneWnd() || !pKey || !pArray) return FALSE;
  const int first = std::max(0, m_obj.GetFirst());
  const int last = std::min(m_obj.GetLast(), m_obj.GetDataCount() - 1);
  if (m_obj.GetWindowSize() <= 0 || last < first) return FALSE;
  bool bVolume = false;
  for (int i = 0; i < m_obj.GetSubChartCount(); i++) bVolume = bVolume || m_obj.GetSubIndicatorID(i) == 2001;
  // Bars 10 to 19 give 11 rows.
  const int rows = last - first + 2;  // the header row, then one per bar
  int cols = 0;
  for (int b = first; b <= last; b++) {
    const ZephHistData* pBar = m_obj.GetBar(b);
    if (!pBar) return FALSE;
    const BarCellTexts cells = FormatBarCells(*pBar, m_obj.GetFreq(), m_obj.GetDecimals(), bVolume);
    // The first bar fixes the column count and creates the array, which must exist before any cell
    // is put.
    if (b == first) {
      cols = static_cast<int>(cells.values.size());
      DWORD counts[2] = {DWORD(rows), DWORD(cols)};
      if (!pArray->Create(VT_BSTR, 2, counts)) return FALSE;
      for (int c = 0; c < cols; c++)
        if (!PutCell(*pArray, 0, c, CStrUtil::LoadResourceString(cells.labels[size_t(c)]))) return FALSE;
    }
    for (int c = 0; c < cols && c < static_cast<int>(cells.values.size()); c++)
      if (!PutCell(*pArray, b - first + 1, c, ExportCellText(cells.values[size_t(c)]))) return FALSE;
  }
  // The optional outputs are written only on success; a failure midway can leave the array partly
  // filled.
  if (pID) pKey->GetID(*pID);
  if (pRows) *pRows = rows;
  if (pCols) *pCols = cols;
  return TRUE;
}

// Moves the date and lengthens the span by the same days: from 20240228 with 3 days to 20240301
// gives 5, as 2024 has a 29 February. An earlier date shortens it.
void CTAChartWnd::AdvanceNewsDate(int nNewDate, int* pDate, int* pDays) {
  if (!pDate || !pDays) return;
  // Day numbers, not seconds between local midnights: a 23-hour day still counts as one.
  *pDays += static_cast<int>(CTAObj::DayNumber(nNewDate) - CTAObj::DayNumber(*pDate));
  *pDate = nNewDate;
}
