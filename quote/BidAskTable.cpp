// The bid/ask pane's table: one row per time period of the key's tick
// series, 13 columns (time, the bid side's three sums, the ask side's three,
// their three ratios), summed over the settings' data kinds.
#include <algorithm>

#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "MarketNotify.h"
#include "ZephAppBase.h"

namespace {

constexpr int kNone = CBidAskPaneWnd::kNoValue;

// A side without a value has no ratio either (0, as a zero denominator).
int Ratio(int a, int b) {
  if (b == 0 || b == kNone || a == kNone) return 0;
  return static_cast<int>(static_cast<double>(a) * 100 / b * 100 + 0.5);
}

}  // namespace

int CBidAskPaneWnd::GetCellValue(int nRow, int nColumn) const {
  if (nRow < 0 || nColumn < 0 || nRow >= GetRowCount() || nColumn >= kColumns) return kNone;
  return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)];
}

BOOL CBidAskPaneWnd::HasKey(int nKind) const { return std::find(m_keys.begin(), m_keys.end(), nKind) != m_keys.end(); }

int CBidAskPaneWnd::GetKeySeries(int nKind) const {
  switch (nKind) {
    case 1: return 35;
    case 2: return 36;
    case 3: return 37;
    case 4: return 34;
    case 5:
    case 6: return 63;
    default: return 33;
  }
}

// While falling back to series 2 with kind 0 chosen, every kind reads series 2.
int CBidAskPaneWnd::SeriesOf(int nKind) const { return m_bUseSeries2 && HasKey(0) ? 2 : GetKeySeries(nKind); }

CRuntimeClass** CBidAskPaneWnd::GetViewClasses(int nIndex) {
  static CRuntimeClass* both[] = {RUNTIME_CLASS(CBidAskChart), RUNTIME_CLASS(CBidAskQuoteTable), nullptr};
  static CRuntimeClass* table[] = {RUNTIME_CLASS(CBidAskQuoteTable), nullptr};
  return nIndex == 0 ? both : table;
}

void CBidAskPaneWnd::SetDataTypeKeys(int nDataType) {
  CUIntArray keys;
  CBidAskModeData::DataTypeKeys(nDataType, keys);
  m_keys.clear();
  for (INT_PTR i = 0; i < keys.GetSize(); i++) m_keys.push_back(static_cast<int>(keys[i]));
}

int CBidAskPaneWnd::GetRowValue(int i, int f, int g) const {
  CBidAskModeData* p = const_cast<CBidAskPaneWnd*>(this)->GetSettings();
  if (!p || !m_pKey || m_keys.empty()) return kNone;
  if (m_pKey->GetTickField(SeriesOf(m_keys[0]), i, 47) == 0) return kNone;
  const BOOL limit = p->GetUpDownLimit();
  int last = kNone;
  long long sum = 0;
  BOOL none = FALSE;
  for (int kind : m_keys) {
    const int s = SeriesOf(kind);
    int v = m_pKey->GetTickField(s, i, f);
    if (!limit && f != g && v != kNone) {
      const int w = m_pKey->GetTickField(s, i, g);
      if (w != kNone) v -= w;
    }
    last = v;
    if (v == kNone) none = TRUE;
    else sum += v;
  }
  if (m_bUseSeries2) return last;
  return none ? kNone : static_cast<int>(sum);
}

// A row stays open, taking every newer record, until one lands on a period
// boundary (Freq 105 five minutes, 101 one); Freq 115 keeps one row a time.
BOOL CBidAskPaneWnd::ReplacesLastRow(int nLast, int nTime, int i, int nFreq) {
  if (nLast == kNone) return FALSE;
  if (i > 0 && nFreq != 115) {
    const int period = nFreq == 105 ? 5 : 1;
    const BOOL onBoundary = ((nLast / 60) % 60) % period == 0 && nLast % 60 == 0;
    return nLast == nTime || (nLast < nTime && !onBoundary);
  }
  return nLast == nTime;
}

void CBidAskPaneWnd::BuildRow(int i) {
  CBidAskModeData* p = GetSettings();
  if (!m_pKey || !p || m_keys.empty()) return;
  const int time = m_pKey->GetTickField(SeriesOf(m_keys[0]), i, 47);
  if (time == 0 || time == kNone) return;
  std::vector<int> row(kColumns, kNone);
  row[0] = time;
  row[1] = GetRowValue(i, 40, 351);
  row[2] = GetRowValue(i, 42, 353);
  row[3] = GetRowValue(i, 97, 97);
  row[5] = GetRowValue(i, 41, 352);
  row[6] = GetRowValue(i, 43, 354);
  row[7] = GetRowValue(i, 98, 98);
  row[9] = Ratio(row[1], row[5]);
  row[10] = Ratio(row[2], row[6]);
  row[11] = Ratio(row[3], row[7]);
  const int last = m_rows.empty() ? kNone : m_rows.back()[0];
  const BOOL replace = ReplacesLastRow(m_rows.empty() ? kNone : last, time, i, p->GetFreq());
  if (replace) m_rows.back() = std::move(row);
  else m_rows.push_back(std::move(row));
}

int CBidAskPaneWnd::MinEntryCount() const {
  if (!m_pKey || m_keys.empty()) return 0;
  int n = -1;
  for (int kind : m_keys) {
    const int c = m_pKey->GetTickCurrentIndex(SeriesOf(kind));
    n = n < 0 ? c : std::min(n, c);
  }
  return std::max(n, 0);
}

int CBidAskPaneWnd::RebuildTable() {
  if (!m_pKey) return 0;
  // The feed may never tell the kinds' own series, so a rebuild leaves the
  // fallback as soon as they have entries.
  if (m_bUseSeries2) {
    BOOL own = !m_keys.empty();
    for (int kind : m_keys) own = own && m_pKey->GetTickCurrentIndex(GetKeySeries(kind)) > 0;
    if (own) m_bUseSeries2 = FALSE;
  }
  int n = MinEntryCount();
  if (n == 0) {
    m_bUseSeries2 = TRUE;
    n = m_pKey->GetTickCurrentIndex(2);
  }
  const BOOL had = !m_rows.empty();
  m_rows.clear();
  for (int i = 0; i < n; i++) BuildRow(i);
  if (!had && !m_rows.empty()) {
    CString id;
    m_pKey->GetID(id);
    g_ZephLog(256).Write("CBidAskPaneWnd::RebuildTable - %d rows of %s (series %d)", GetRowCount(), static_cast<LPCSTR>(id),
                         SeriesOf(m_keys.empty() ? 0 : m_keys[0]));
  }
  return 1;
}

void CBidAskPaneWnd::AppendLatest() {
  if (!m_pKey) return;
  const int n = MinEntryCount();
  if (n == 0 || m_keys.empty()) return;
  const int time = m_pKey->GetTickField(SeriesOf(m_keys[0]), n - 1, 47);
  if (m_rows.empty() || time >= m_rows.back()[0]) BuildRow(n - 1);
}

BOOL CBidAskPaneWnd::IsNotifyForKey(int nKind, const void* record) const {
  if (m_keys.empty()) return FALSE;
  return IsSeriesNotifyForKey(nKind, record, m_pKey, [this](int s) {
    for (int kind : m_keys)
      if (SeriesOf(kind) == s) return true;
    return false;
  });
}
