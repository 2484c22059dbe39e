/*
 * Turns bar closes into line-break boxes and gives each box its colour and status text. History
 * bars seed the first line, then every later bar passes through one step that appends at most one
 * line to m_lines. Today's bars take the same step once the lines they may have shaped are cut
 * off. Each step compares a close with the newest lines, so bars must arrive oldest first.
 */
#include "TATLBObj.h"

#include <FrequencyUtility.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "KChartModeData.h"

namespace {

// Equals INT_MIN, so casting a missing value to int stays defined and matches none of the kinds 1
// to 3.
constexpr double kNone = -2147483648.0;

// A time of 0 passes; a date of 0 does not.
bool Skipped(const ZephHistData& b) {
  return b.date == 0 || b.date == INT_MIN || b.time == INT_MIN || b.close == INT_MIN;
}

// Without settings the result is -1, which the callers' n <= 0 test turns into "build nothing".
int TLBParam(CKChartModeData* pData) { return pData ? pData->GetTLBParam() : -1; }

}  // namespace

// The line starts and ends on the same bar; the builders then overwrite the start fields with
// those of an earlier bar or line.
CTLBLine::CTLBLine(const ZephHistData& b, std::vector<double> v)
    : nStartDate(b.date), nEndDate(b.date), nStartTradeDate(b.date2), nEndTradeDate(b.date2), nStartTime(b.time),
      nEndTime(b.time), dVolume(b.volume), nSequence(b.sequence), nClose(b.close), nOpen(b.open), nHigh(b.high),
      nLow(b.low), values(std::move(v)) {}

double CTLBLine::GetValue(int i) const { return i >= 0 && i < int(values.size()) ? values[size_t(i)] : kNone; }

// Needs an existing line, because the close is judged against the last one. All comparisons are
// strict: a close equal to a limit adds nothing.
void CTATLBObj::AddBar(const ZephHistData& bar, int n) {
  if (Skipped(bar) || m_lines.empty()) return;
  const double c = bar.close;
  const CTLBLine& L = m_lines.back();
  const double top = L.GetValue(0), bottom = L.GetValue(1);
  const int kind = int(L.GetValue(2));
  const int count = GetLineCount();
  // The extreme of the last n lines; the trackers start beyond any price.
  auto extreme = [&](bool lowest) {
    double e = lowest ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    for (int j = count - 1; j >= 0 && j >= count - n; j--) {
      const CTLBLine& x = m_lines[size_t(j)];
      if (x.GetValue(2) == kNone) break;
      e = lowest ? std::min(e, x.GetValue(1)) : std::max(e, x.GetValue(0));
    }
    return e;
  };
  std::vector<double> values;
  bool reversal = false;
  if (kind == 1) {
    if (c > top) {
      values = {c, top, 1};
    } else if (c < extreme(true)) {
      values = {bottom, c, 2};
      reversal = true;
    }
  } else if (kind == 2) {
    if (bottom > c) {
      values = {bottom, c, 2};
    } else if (c > extreme(false)) {
      values = {c, top, 1};
      reversal = true;
    }
  }
  if (values.empty()) return;
  // A continuation starts where the last line ended, a reversal where the line n back did.
  const CTLBLine& from = m_lines[size_t(reversal ? std::max(count - n, 0) : count - 1)];
  CTLBLine line(bar, std::move(values));
  // For a reversal with n = 3, five lines give index 2 as the source; two lines clamp to index 0.
  line.nStartDate = from.nEndDate;
  line.nStartTradeDate = from.nEndTradeDate;
  line.nStartTime = from.nEndTime;
  // L and from point into m_lines and push_back may move its storage, so their values are copied
  // before this.
  m_lines.push_back(std::move(line));
}

int CTATLBObj::BuildLines() {
  const int n = TLBParam(m_pData);
  if (n <= 0 || m_hist.empty() || GetHeldCount() == 0) return 0;
  m_lines.clear();
  size_t i = 0;
  while (i < m_hist.size() && m_hist[i].close == INT_MIN) i++;
  if (i == m_hist.size()) return 0;
  const ZephHistData& first = m_hist[i];
  // Equal closes have no direction, so the first line waits for a different one: closes 100, 100,
  // 103 give {103, 100, 1}, dated from the first bar.
  size_t j = i + 1;
  while (j < m_hist.size() && (m_hist[j].close == INT_MIN || m_hist[j].close == first.close)) j++;
  if (j == m_hist.size()) return 0;
  const double c0 = first.close, c1 = m_hist[j].close;
  CTLBLine line(m_hist[j], {std::max(c0, c1), std::min(c0, c1), c1 > c0 ? 1.0 : 2.0});
  line.nStartDate = first.date;
  line.nStartTradeDate = first.date2;
  line.nStartTime = first.time;
  m_lines.push_back(std::move(line));
  for (size_t k = j + 1; k < m_hist.size(); k++) AddBar(m_hist[k], n);
  return GetLineCount();
}

// Walks back from the newest line to the first one ending on or before the first instant bar;
// everything newer goes.
void CTATLBObj::TrimLinesForInstant() {
  if (m_instant.empty() || m_lines.empty()) return;
  const ZephHistData& b = m_instant.front();
  const int freq = m_pData ? m_pData->GetFreq() : 8;
  const bool intraday = CFrequencyUtility::IsMin(freq) || CFrequencyUtility::IsTick(freq);
  // Without a usable date, or time when intraday, there is nothing to compare and the lines stay.
  if (b.date <= 0 || (intraday && b.time <= 0)) return;
  const int barDate = b.date2 > 0 ? b.date2 : b.date;
  for (int i = GetLineCount() - 1; i >= 0; i--) {
    const CTLBLine& l = m_lines[size_t(i)];
    if (l.nEndDate == 0) continue;
    const int d = l.nEndTradeDate > 0 ? l.nEndTradeDate : l.nEndDate;
    const bool before = d < barDate || (d == barDate && intraday && l.nEndTime < b.time);
    const bool same = d == barDate && (!intraday || l.nEndTime == b.time);
    if (before) {
      m_lines.erase(m_lines.begin() + i + 1, m_lines.end());
      return;
    }
    // This line ended on the instant bar itself, whose close may have changed since, so it is
    // dropped too.
    if (same) {
      m_lines.erase(m_lines.begin() + i, m_lines.end());
      return;
    }
  }
  m_lines.clear();
}

// Trimming first makes repeated calls harmless: lines added from today's bars last time are
// removed before those bars are applied again.
int CTATLBObj::UpdateLinesByInstant() {
  TrimLinesForInstant();
  const int n = TLBParam(m_pData);
  if (n <= 0) return 0;
  // If trimming left no line, the build restarts from history. With lines but no instant bars the
  // result is 0, which does not mean that the lines are gone.
  if (m_instant.empty() || GetHeldCount() == 0 || m_lines.empty())
    return GetHeldCount() != 0 && m_lines.empty() ? BuildLines() : 0;
  for (const ZephHistData& b : m_instant) {
    if (m_lines.empty()) break;
    AddBar(b, n);
  }
  return GetLineCount();
}

int CTATLBObj::GetLineColorId(int i) const {
  const CTLBLine* p = GetLine(i);
  if (!p) return 21;
  switch (int(p->GetValue(2))) {
    case 1: return 28;
    case 2: return 29;
    case 3: return 259;
    default: return 21;
  }
}

// The fallback has no entry for 259, so lines of kind 3 get the default grey.
COLORREF CTATLBObj::GetColor(int id) const {
  if (m_pScheme) return m_pScheme->GetColor(id);
  switch (id) {
    case 0:
    case 20: return RGB(0, 0, 0);
    case 28: return RGB(255, 64, 64);
    case 29: return RGB(0, 192, 0);
    case 70: return RGB(128, 0, 0);
    case 73: return RGB(96, 96, 96);
    default: return RGB(192, 192, 192);
  }
}

COLORREF CTATLBObj::GetLineColor(int i) const { return GetColor(GetLineColorId(i)); }

CString CTATLBObj::GetLineStatusText(int i) const {
  CString s;
  const CTLBLine* p = GetLine(i);
  if (!p) return s;
  UINT id = 0;
  const double fv = p->GetValue(2);
  const int f = int(fv);
  int e = 0;
  // Finds the nearest earlier line with a kind other than 3, so such lines do not hide a turn: for
  // kinds 2, 3, 1 the last line is compared with 2 and gets 41192.
  for (int j = i - 1; j >= 0; j--) {
    const double v = m_lines[size_t(j)].GetValue(2);
    if (v != kNone && int(v) != 3) {
      e = int(v);
      break;
    }
  }
  if (fv == kNone || f == 3) id = 41169;
  else if (e != 0) id = f < e ? 41192 : f > e ? 41193 : f == 1 ? 41190 : 41191;
  else if (f == 1) id = 41192;
  else if (f == 2) id = 41193;
  if (id && !s.LoadString(id)) s.Empty();
  return s;
}

// The frequency to read bars with, which can differ from the one set: an adjusted 12 without
// adjusted data becomes 9. With a null pKey the adjusted frequency is kept.
int CTATLBObj::GetEffectiveFreq(CStockKey* pKey) const {
  if (!m_pData) return 8;
  const int freq = m_pData->GetFreq();
  const int type = m_pData->GetMainChartType(freq);
  if (CFrequencyUtility::IsTick(freq) && (type == 4 || type == 6)) return 8;
  if (CFrequencyUtility::IsAdjustDWM(freq) && pKey && !pKey->IsAdjustDataAvailable()) return freq - 3;
  return freq;
}
