#include "QuoteDataBuf.h"

#include <ExchAuthUtil.h>
#include <StockList.h>
#include <cmath>
#include <cstdlib>
#include <zephStock.h>

#include "DrawHelpers.h"
#include "ExchangeAuth.h"
#include "QuoteCellHooks.h"
#include "QuoteCellText.h"
#include "QuoteWidthTracker.h"
#include "TitleRef.h"

void CQuoteDataBuf::Release() {
  m_rows.clear();
  m_rowTags.clear();
  m_rowIndex.clear();
  m_rowID.clear();
  m_rowOfIndex.clear();
  m_pRefList = nullptr;
  m_pRefTable = nullptr;
}

BOOL CQuoteDataBuf::LoadRowsEx(CStockkeyPoolMgr* pMain, CStockkeyPoolMgr* pSpot, CStockkeyPoolMgr*, CStockList* pList,
                               CTitleRef* pTitle, const CUIntArray& indexes, const std::map<int, int>&,
                               const std::map<CString, double>& spotValues, const std::map<CString, CString>&,
                               BOOL bSpotFields, BOOL bThirdFields) {
  // The rows of symbols the buffer holds already keep their cells while the
  // fields stay the same: every cell is read from its key again below and
  // only what differs is replaced, so a page down makes texts for the new
  // page's symbols only.
  std::vector<CStockKey*> given;
  given.swap(m_loadKeys);
  std::vector<Row> kept;
  std::vector<std::vector<CString>> keptTags;
  std::vector<int> keptRowOf;  // symbol index -> row of kept, -1
  kept.swap(m_rows);
  keptTags.swap(m_rowTags);
  keptRowOf.swap(m_rowOfIndex);
  const std::vector<int> oldFields = m_fields;
  Release();
  m_range79 = m_range160 = Range();
  if (!pList || !pTitle) return FALSE;
  SetFields(pTitle->GetAllFields());
  if (m_fields != oldFields) kept.clear();
  const int n = static_cast<int>(indexes.GetSize());
  m_rowIndex.reserve(static_cast<size_t>(n));
  m_rowID.reserve(static_cast<size_t>(n));
  m_rowOfIndex.assign(static_cast<size_t>(pList->GetCount()), -1);
  for (int i = 0; i < n; i++) {
    const int idx = static_cast<int>(indexes[i]);
    const LPCSTR id = pList->GetSymbolIDText(idx);
    if (!id) continue;
    if (m_rowOfIndex[static_cast<size_t>(idx)] < 0)
      m_rowOfIndex[static_cast<size_t>(idx)] = static_cast<int>(m_rowIndex.size());
    m_rowIndex.push_back(idx);
    m_rowID.push_back(id);
  }
  m_rows.reserve(m_rowIndex.size());
  m_rowTags.reserve(m_rowIndex.size());
  std::vector<bool> fresh;  // rows whose tags are read from their key
  fresh.reserve(m_rowIndex.size());
  for (int idx : m_rowIndex) {
    const int k = !kept.empty() && static_cast<size_t>(idx) < keptRowOf.size() ? keptRowOf[static_cast<size_t>(idx)] : -1;
    if (k >= 0) {
      m_rows.push_back(std::move(kept[static_cast<size_t>(k)]));
      m_rowTags.push_back(static_cast<size_t>(k) < keptTags.size() ? std::move(keptTags[static_cast<size_t>(k)])
                                                                     : std::vector<CString>());
      keptRowOf[static_cast<size_t>(idx)] = -1;  // a symbol shown twice takes its old cells once
      fresh.push_back(false);
    } else {
      m_rows.emplace_back(m_fields.size());
      m_rowTags.emplace_back();
      fresh.push_back(true);
    }
  }
  for (size_t r = 0; r < m_rowIndex.size(); r++) {
    const size_t idx = static_cast<size_t>(m_rowIndex[r]);
    CStockKey* key = idx < given.size() && given[idx] ? given[idx] : nullptr;
    if (!key && pMain) key = pMain->GetPoolStockKey(m_rowID[r]);
    if (!key) {
      m_rows[r].assign(m_fields.size(), Cell());
      m_rowTags[r].clear();
      continue;
    }
    if (fresh[r]) {
      // Tags are the symbol's attributes: a kept row keeps them.
      CStringArray tags;
      BuildTagText(key, tags);
      for (INT_PTR t = 0; t < tags.GetSize(); t++) m_rowTags[r].push_back(tags[t]);
    }
    // The underlying and its pricing value, for the option and warrant cells.
    CStockKey* spotKey = nullptr;
    double pricing = kNoDouble;
    CString spot;
    if ((bSpotFields || bThirdFields) && pSpot && key->GetSpotID(spot)) {
      spotKey = pSpot->GetPoolStockKey(spot);
      if (auto v = spotValues.find(spot); v != spotValues.end()) pricing = v->second;
    }
    for (int f : m_fields) UpdateCell(key, spotKey, pricing, m_rowIndex[r], nullptr, f, Rules::kLoad, FALSE);
  }
  // The running ranges take every loaded value, kept cells' included.
  for (const int f : {79, 161, 160}) {
    const int col = m_column[static_cast<size_t>(f)];
    if (col < 0) continue;
    for (const Row& row : m_rows) {
      const LONG v = row[static_cast<size_t>(col)].value;
      if (v != kNoValue) Widen(f == 160 ? m_range160 : m_range79, v);
    }
  }
  ClearChangeMarks();
  return TRUE;
}

void CQuoteDataBuf::PrepareField(int nField) {
  // The range over the loaded rows' cells, 0 always inside it.
  if (nField != 160 && nField != 161) return;
  Range& range = nField == 160 ? m_range160 : m_range79;
  range = Range();
  const int col = m_column[static_cast<size_t>(nField)];
  if (col < 0) return;
  for (const Row& row : m_rows) {
    const LONG v = row[static_cast<size_t>(col)].value;
    if (v != kNoValue) Widen(range, v);
  }
}

BOOL CQuoteDataBuf::IsKeyFieldChanged(CStockKey* pKey, int nField) const {
  if (!pKey || (nField != 160 && nField != 161)) return FALSE;
  return pKey->IsQuoteUpdated();
}

LONG CQuoteDataBuf::ReadKeyCell(CStockKey* pKey, int nField, CString& strText) {
  // The double fields: the value keeps their decimals (two, four for the
  // weights) as an integer the board sorts and compares, where the text's
  // length would order them by nothing.
  double scale = 0;
  switch (nField) {
    case 66: case 217: case 272: scale = 100; break;
    case 159: case 160: scale = 10000; break;
    case 273: scale = 1; break;
    case 976: {
      // Shown with three decimals; no value to sort or compare by.
      const double x = pKey->GetDoubleFieldString(nField, strText);
      if (x == kNoDouble || !std::isfinite(x))
        strText = "--";
      else
        strText.Format("%.3f", x);
      return kNoValue;
    }
    case 81:
      // The currency of a symbol the symbol table knows; text only.
      strText = IsInSymbolTable(pKey) ? pKey->GetCurrency() : CString();
      return kNoValue;
    case 158:
    case 161: {
      // 161 draws as a bar of field 79's value; its text is the stock value's.
      const LONG value = nField == 161 ? pKey->GetFieldString(IsSimQuoteState(pKey) ? GetAltPeriodField(79) : 79,
                                                             strText, 2)
                                       : kNoValue;
      double d = 0;
      strText = "--";
      if (pKey->GetStockValue(&d)) FormatStockValueText(pKey, d, &strText);
      return value;
    }
    case 857: {
      strText = "--";
      const int v = pKey->GetField(857);
      if (v != kNoValue) FormatStockValueText(pKey, v, &strText);
      return kNoValue;
    }
    case 186: {
      // The trading unit; where the symbol's information has none, field 176's.
      const CString unit = pKey->GetStockInfoString(186);
      const LONG n = std::atoi(unit);
      if (n <= 0) return pKey->GetFieldString(176, strText);
      strText = unit;
      return n;
    }
    case 78:
    case 79:
      return pKey->GetFieldString(IsSimQuoteState(pKey) ? GetAltPeriodField(nField) : nField, strText,
                                  nField == 78 ? 1 : 2);
    case 2: {
      // A symbol without a name of its own shows its code's text.
      const LONG value = pKey->GetFieldString(2, strText);
      if (strText.IsEmpty()) pKey->GetFieldString(1, strText);
      return value;
    }
    case 80: {
      const int type = pKey->GetSymbolType();
      const int last = pKey->GetField(47);
      if ((type == 15 && pKey->GetSubType() != 1) || type == 18 || type == 13 || type == 14 || last == kNoValue ||
          last <= 0) {
        strText.Empty();
        return kNoValue;
      }
      return pKey->GetFieldString(80, strText);
    }
    case 129:
    case 130:
      if (IsInSymbolTable(pKey)) return pKey->GetFieldString(nField, strText);
      strText = "--";
      return kNoValue;
    case 134:
    case 135:
      if (IsInSymbolTable(pKey))
        pKey->GetFieldString(nField, strText);
      else
        strText.Empty();
      return kNoValue;
    case 199: case 200: case 201: case 202: case 203: case 204: case 864:
      return pKey->GetFieldString(nField, strText, 2);
    case 863:
      return pKey->GetFieldString(nField, strText, 1);
    case 207: {
      // Call or put.
      pKey->GetFieldString(207, strText);
      const UINT id = strText == "C" ? 59286 : strText == "P" ? 59287 : 0;
      if (!id || !strText.LoadString(id)) strText = "--";
      return kNoValue;
    }
    case 208: {
      CString id;
      pKey->GetFieldString(208, id);
      strText = id;
      if (!id.IsEmpty()) GetQuoteCellHooks().fnFormatNameWithSymbol(strText, id, CString(), FALSE);
      return kNoValue;
    }
    case 302:
      if (pKey->GetSymbolType() == 13 || pKey->GetSymbolType() == 14) {
        strText = "--";
        return kNoValue;
      }
      return pKey->GetFieldString(302, strText);
    case 393:
      // The trial-matching state's word.
      if (pKey->GetField(5) != 51 || !strText.LoadString(40055)) strText = "--";
      return kNoValue;
    case 861: {
      const LONG value = pKey->GetFieldString(861, strText);
      if (value != kNoValue && value >= 1) strText = "+" + strText;
      return value;
    }
    default: {
      const int from = GetAltPeriodField(nField);
      return pKey->GetFieldString(from != nField && IsSimQuoteState(pKey) ? from : nField, strText);
    }
  }
  const double x = pKey->GetDoubleFieldString(nField, strText);
  if (x == kNoDouble || !std::isfinite(x) || std::fabs(x * scale) >= 2147483647.0) {
    strText = "--";
    return kNoValue;
  }
  return static_cast<LONG>(nField == 159 || nField == 160 ? std::trunc(x * scale) : std::llround(x * scale));
}

namespace {

// Delayed quotes: the book and last-trade detail of a Hong Kong share
// shows "--" (the value stays) unless the user sees exchange 7 in real time.
bool IsDelayedBlankField(int nField) {
  return (nField >= 18 && nField <= 26) || (nField >= 28 && nField <= 36) || nField == 51 || nField == 72 ||
         nField == 74 || nField == 80 || nField == 101 || nField == 102 || nField == 163 || nField == 180 ||
         nField == 181 || nField == 302;
}

bool IsDelayedQuote(CStockKey* pKey) {
  if (pKey->GetSymbolType() != 16 || pKey->GetExchID() != 7) return false;
  switch (pKey->GetSubType()) {
    case 2: case 201: case 203: case 204: case 205: return !CDirectoryExchAuthUtil::IsRT(7);
    default: return false;
  }
}

}  // namespace

LONG CQuoteDataBuf::ReadCell(CStockKey* pKey, int nField, CString& strText) {
  const LONG value = ReadKeyCell(pKey, nField, strText);
  if (IsDelayedBlankField(nField) && IsDelayedQuote(pKey)) strText = "--";
  return value;
}

BOOL CQuoteDataBuf::IsDerivedField(int nField) {
  return (nField >= 137 && nField <= 144) || (nField >= 265 && nField <= 271) || nField == 321 || nField == 373 ||
         (nField >= 423 && nField <= 425);
}

LONG CQuoteDataBuf::CalcDerivedValue(CStockKey* pKey, CStockKey* pSpotKey, int nField, CString& strText,
                                     double dPricing) {
  strText = "--";
  if (!pKey) return kNoValue;
  const int type = pKey->GetSymbolType();
  double x;
  if (nField == 141 || (type == 1 && pKey->GetSubType() == 2))
    x = pKey->GetWarrantFieldString(nField, pSpotKey, dPricing, strText, 0);
  else if (type == 9 || type == 10)
    x = pKey->GetOptFieldString(nField, pSpotKey, dPricing, strText, 0);
  else
    return kNoValue;
  if (x == kNoDouble || !std::isfinite(x) || strText.CompareNoCase("--") == 0) return kNoValue;
  // 268 and 269 keep the library's number; the others the text's, scaled.
  const double scale = (nField >= 137 && nField <= 140) || nField == 144 ? 10000 : 100;
  const double v = nField == 268 || nField == 269 ? x : std::atof(strText) * scale;
  if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0) return kNoValue;
  return static_cast<LONG>(std::trunc(v));
}

LONG CQuoteDataBuf::CalcMoneyness(CStockKey* pKey, CStockKey* pSpotKey, CString& strText) {
  // How far the underlying stands from the strike, in percent of the strike:
  // a call gains above it, a put below.
  strText = "--";
  CString t, own;
  if (!pKey || !pSpotKey || !pKey->GetIDText()) return kNoValue;
  if (CStaticKey::GetExtAttrField(pKey->GetIDText(), 102, "V1", own) && !own.IsEmpty()) return kNoValue;
  pSpotKey->GetFieldString(48, t);
  double u = std::atof(t);
  if (u <= 0) {
    pSpotKey->GetFieldString(6, t);
    u = std::atof(t);
  }
  if (u <= 0) return kNoValue;
  pKey->GetFieldString(210, t);
  const double strike = std::atof(t);
  if (!(strike > 0)) return kNoValue;
  CString kind;
  CStaticKey::GetExtAttrField(pKey->GetIDText(), 101, "V4", kind);
  const double d = kind.CompareNoCase("C") == 0 ? u - strike : strike - u;
  const double pct = d * 100 / strike;
  strText.Format("%.2f", pct);
  // The value is the percentage x 100, so the column sorts by it.
  return static_cast<LONG>(std::llround(pct * 100));
}

int CQuoteDataBuf::UpdateCell(CStockKey* pKey, CStockKey* pSpotKey, double dPricing, int nSymbolIndex,
                              CQuoteWidthTracker* pTracker, int nField, Rules rules, BOOL bNewTrade) {
  const int row = FindRow(nSymbolIndex);
  if (row < 0 || !pKey || nField < 0 || nField >= kMaxField || m_column[static_cast<size_t>(nField)] < 0) return 0;
  CString text;
  const LONG value = rules == Rules::kTick ? ReadCell(pKey, nField, text)
                     : IsDerivedField(nField) ? CalcDerivedValue(pKey, pSpotKey, nField, text, dPricing)
                     : nField == 213          ? CalcMoneyness(pKey, pSpotKey, text)
                                              : ReadCell(pKey, nField, text);
  Cell* c = Find(row, nField);
  // The state codes the cell was read under: a new state redraws the price
  // and names (their marks), a new side the bid and ask.
  int state = pKey->GetField(5);
  if (state == 54 && !IsSimQuoteState(pKey)) state = 48;
  const int side = pKey->GetField(12), oddState = pKey->GetField(872);
  bool changed = c->value != value || c->text != text;
  if (!changed && rules == Rules::kRow) {
    const bool trade = bNewTrade && (nField == 48 || (nField == 103 && pKey->GetSymbolType() == 17));
    const bool state5 = (nField == 48 || nField == 1 || nField == 2 || nField == 47 || nField == 155 ||
                         nField == 156 || nField == 157 || nField == 164) &&
                        c->keyField5 != state;
    const bool side12 = (nField == 49 || nField == 50) && c->keyField12 != side;
    changed = trade || state5 || side12;
  } else if (!changed && rules == Rules::kTick) {
    changed = nField == 228 && (bNewTrade || c->keyField872 != oddState);
  }
  c->keyField5 = state;
  c->keyField12 = side;
  c->keyField872 = oddState;
  if (!changed) {
    c->changed = 0;
    return 0;
  }
  SetCell(row, nField, text, value);
  c->changed = 1;
  // A cell that went blank, or of a field that does not flash, is not marked.
  c->mark = text.IsEmpty() || text.CompareNoCase("--") == 0 || !IsMarkedField(nField) ? 0 : 1;
  if (pTracker) pTracker->Record(nField, text);
  return 1;
}

int CQuoteDataBuf::UpdateRowFromNotify(CStockKey* pKey, CStockKey* pSpotKey, CStockKey*, double dSpotValue,
                                       CTitleRef*, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nNewTrade,
                                       int nField) {
  if (nField > 0)
    return UpdateCell(pKey, pSpotKey, dSpotValue, nSymbolIndex, pTracker, nField, Rules::kRow, nNewTrade);
  // No field named: every cell of the row.
  int changed = 0;
  for (int f : m_fields)
    changed |= UpdateCell(pKey, pSpotKey, dSpotValue, nSymbolIndex, pTracker, f, Rules::kRow, nNewTrade);
  return changed;
}

int CQuoteDataBuf::OnDataNotifyRow(CStockKey* pKey, CStockKey*, CStockKey*, double, CTitleRef*, int nSymbolIndex,
                                   CQuoteWidthTracker* pTracker, int nNewTrade, int nField) {
  return UpdateCell(pKey, nullptr, kNoDouble, nSymbolIndex, pTracker, nField, Rules::kTick, nNewTrade);
}

int CQuoteDataBuf::GetCellValue(int nSymbolIndex, int nField) const {
  const Cell* c = Find(FindRow(nSymbolIndex), nField);
  return c ? c->changed : 0;
}

double CQuoteDataBuf::GetCellDouble(int nSymbolIndex, int nField) const {
  const Cell* c = Find(FindRow(nSymbolIndex), nField);
  if (!c || c->value == kNoValue) return kNoDouble;
  return static_cast<double>(c->value);
}

void CQuoteDataBuf::ResetAll() {
  for (Row& r : m_rows)
    for (size_t i = 0; i < r.size() && i < m_fields.size(); i++)
      if (IsQuoteValueField(m_fields[i])) {
        r[i].text = "--";
        r[i].value = kNoValue;
      }
  m_range79 = m_range160 = Range();
}

BOOL CQuoteDataBuf::IsQuoteValueField(int nField) {
  switch (nField) {
    case 1: case 2: case 81: case 129: case 130: case 131: case 134: case 135: case 136: case 155: case 156:
    case 157: case 160: case 164: case 207: case 208: case 209: case 210: case 211: case 212: case 393:
      return FALSE;
    default:
      return TRUE;
  }
}

BOOL CQuoteDataBuf::IsMarkedField(int nField) {
  switch (nField) {
    case 1: case 2: case 47: case 68: case 80: case 81: case 99: case 100: case 126: case 134: case 155:
    case 156: case 157: case 160: case 161: case 164: case 168: case 207: case 208: case 211: case 212:
    case 393: case 847: case 862:
      return FALSE;
    default:
      return TRUE;
  }
}

void CQuoteDataBuf::ComputeSpotValue(CStockKey* pSpotKey, std::map<CString, double>& values) const {
  if (!pSpotKey) return;
  CString id, text;
  pSpotKey->GetID(id);
  // The underlying's volatility (field 219) prices its warrants and options.
  const LONG v = pSpotKey->GetFieldString(219, text);
  values[id] = v == kNoValue || text.IsEmpty() || text == "--" ? kNoDouble : std::atof(text);
}
