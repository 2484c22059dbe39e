#include "QuoteBoardText.h"

#include <mbstring.h>
#include <zephStock.h>

#include "ExchangeAuth.h"
#include "NumFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace quoteboard {

namespace {

// Splits at every ",", keeping empty pieces.
std::vector<std::string> SplitItems(LPCSTR lpszText) {
  std::vector<std::string> out;
  std::string text = lpszText ? lpszText : "";
  size_t i = 0;
  for (;;) {
    size_t j = text.find(',', i);
    out.push_back(text.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return out;
}

std::string JoinItems(const std::vector<std::string>& items) {
  std::string r;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) r += ',';
    r += items[i];
  }
  return r;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A whole decimal integer within [lo, hi]; leading blanks and signs as strtol
// takes them are refused.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty() || s.size() > 12) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i >= s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (errno || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The number a key's text reads as; kNoSortKey for an empty text or one
// that does not start with a number.
double TextNumber(LPCSTR lpszText) {
  if (!lpszText || !*lpszText) return kNoSortKey;
  char* end = nullptr;
  const double d = std::strtod(lpszText, &end);
  return end == lpszText ? kNoSortKey : d;
}

}  // namespace

BOOL RemoveColumnAt(CString& strValue, int nCount, int nColumn) {
  if (nCount < 2 || strValue.IsEmpty()) return FALSE;
  // The comma before the column; a column at or past the last one reaches
  // the comma before the last field.
  std::string text = (LPCSTR)strValue;
  const int steps = std::min(nColumn, nCount - 1);
  size_t comma = std::string::npos;
  for (int i = 0, from = 0; i < steps; ++i) {
    comma = text.find(',', static_cast<size_t>(from));
    if (comma == std::string::npos) break;
    from = static_cast<int>(comma) + 1;
  }
  if (steps < 1 || comma == std::string::npos || comma == 0) return FALSE;  // column 0 stays
  const size_t next = text.find(',', comma + 1);
  text.erase(comma, next == std::string::npos ? std::string::npos : next - comma);
  strValue = text.c_str();
  return TRUE;
}

BOOL InsertColumnAfter(CString& strValue, UINT nField, int nCount, int nColumn) {
  if (nCount <= 0 || strValue.IsEmpty() || nColumn < 0) return FALSE;
  std::vector<std::string> items = SplitItems(strValue);
  const size_t at = std::min(items.size(), static_cast<size_t>(nColumn) + 1);
  items.insert(items.begin() + static_cast<long>(at), std::to_string(nField));
  strValue = JoinItems(items).c_str();
  return TRUE;
}

void StripExportFields(CString& strFields) {
  if (strFields.IsEmpty()) return;
  std::vector<std::string> items = SplitItems(strFields);
  // The first item of each, emptied: its place in the list stays.
  for (const char* field : {"253", "126"})
    for (std::string& item : items)
      if (Trim(item) == field) {
        item.clear();
        break;
      }
  strFields = JoinItems(items).c_str();
}

BOOL ParseSortStateText(LPCSTR lpszText, SortStateText& out) {
  static const char kHead[] = "sort:";
  static const char kLabel[] = "Idxs:";
  if (!lpszText || std::strncmp(lpszText, kHead, sizeof kHead - 1) != 0) return FALSE;
  const std::string text = lpszText + sizeof kHead - 1;
  const size_t semi = text.find(';');
  if (semi == std::string::npos) return FALSE;
  // "<symbol>,<first row>,<column>,<state>": the symbol is all before the
  // third comma from the end, so it may be empty but holds no ';'.
  const std::string head = text.substr(0, semi);
  std::vector<std::string> parts = SplitItems(head.c_str());
  if (parts.size() != 4) return FALSE;
  long long first, column, state;
  if (!ParseInt(Trim(parts[1]), -1, 0x7fffffff, first) || !ParseInt(Trim(parts[2]), -1, kMessageField, column) ||
      !ParseInt(Trim(parts[3]), 0, 2, state))
    return FALSE;
  std::string tail = text.substr(semi + 1);
  if (tail.compare(0, sizeof kLabel - 1, kLabel) != 0) return FALSE;
  tail = Trim(tail.substr(sizeof kLabel - 1));
  if (!tail.empty() && tail.back() == ',') tail.pop_back();
  if (tail.empty()) return FALSE;
  std::vector<UINT> order;
  size_t i = 0;
  for (;;) {
    size_t j = tail.find(',', i);
    long long v;
    if (!ParseInt(Trim(tail.substr(i, j == std::string::npos ? std::string::npos : j - i)), 0, 0x7fffffff, v))
      return FALSE;
    if (order.size() >= kMaxOrderEntries) return FALSE;
    order.push_back(static_cast<UINT>(v));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  out.strSymbol = Trim(parts[0]).c_str();
  out.nScreenStart = static_cast<int>(first);
  out.nSortColumn = static_cast<int>(column);
  out.nSortState = static_cast<int>(state);
  out.order = std::move(order);
  return TRUE;
}

CString FormatSortStateText(const SortStateText& state) {
  std::string r = "sort:";
  r += (LPCSTR)state.strSymbol;
  r += "," + std::to_string(state.nScreenStart) + "," + std::to_string(state.nSortColumn) + "," +
       std::to_string(state.nSortState) + ";Idxs:";
  for (size_t i = 0; i < state.order.size(); ++i) {
    if (i) r += ',';
    r += std::to_string(state.order[i]);
  }
  return CString(r.c_str());
}

BOOL IsRowOrderPermutation(const std::vector<int>& symbolOfRowId, const CUIntArray& inList, const CUIntArray& idx) {
  const size_t n = symbolOfRowId.size();
  if (n == 0 || static_cast<size_t>(inList.GetSize()) != n || static_cast<size_t>(idx.GetSize()) != n) return FALSE;
  std::vector<char> seen(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const UINT r = inList[static_cast<INT_PTR>(i)];
    if (r >= n || seen[r]) return FALSE;
    seen[r] = 1;
    if (static_cast<long long>(idx[static_cast<INT_PTR>(i)]) != static_cast<long long>(symbolOfRowId[r]))
      return FALSE;
  }
  return TRUE;
}

bool IsTextSortField(int nField) {
  static const std::set<int> kText = {1,   2,   81,  99,  100, 134, 135, 155, 156,
                                      157, 164, 207, 208, 211, 212, 393, kMessageField};
  return kText.count(nField) != 0;
}

double NumericSortKey(int nField, const SortKeyInput& in) {
  if (in.strText == kNoSortText) return kNoSortKey;
  auto f = [&](int n) { return in.field ? in.field(n) : kNoSortKey; };
  auto has = [](double d) { return d != kNoSortKey; };
  const double v = in.dValue;
  const double D = in.dDivisor;
  const double P = in.dReference;
  const bool bType12 = in.nSymbolType == 12;
  const bool bFraction = in.nExchange == 12 && in.nSymbolType == 16;
  auto scaled = [&]() { return has(v) ? D * v : kNoSortKey; };
  // f(b) + P * f(a); no value when any part is missing.
  auto combined = [&](int a, int b) {
    const double fa = f(a), fb = f(b);
    return has(fa) && has(fb) && has(P) ? fb + P * fa : kNoSortKey;
  };
  // (f(extra) + P * f(n)) / P for the type-12 fields.
  auto perReference = [&](int extra, int n) {
    const double fe = f(extra), fn = f(n);
    return has(fe) && has(fn) && has(P) && P != 0 ? (fe + P * fn) / P : kNoSortKey;
  };
  switch (nField) {
    case 3: case 47: case 80: case 137: case 138: case 139: case 140: case 141: case 144: case 269: case 299:
    case 358: case 359: case 360: case 381: case 383: case 389: case 390: case 467: case 485: case 486:
    case 847: case 862:
      return has(v) ? v : kNoSortKey;
    case 13:
      return bType12 ? perReference(1004, 13) : scaled();
    case 14: case 15: case 16: case 63: case 64: case 65:
      return scaled();
    case 22: case 23: case 24: case 25: case 26: case 101:
    case 32: case 33: case 34: case 35: case 36: case 102: {
      const bool bBid = nField >= 32 || nField == 102;
      if (bType12 && nField != 101 && nField != 102) {
        const int k = nField - (bBid ? 32 : 22);
        return bBid ? combined(685 + k, 695 + k) : combined(675 + k, 690 + k);
      }
      if (bFraction || bType12) return bBid ? combined(32, 1003) : combined(22, 1002);
      return scaled();
    }
    case 51:
      return bType12 ? perReference(229, 51) : scaled();
    case 52:
      return bType12 ? perReference(1001, 52) : scaled();
    case 72: case 74:
      if (bFraction || bType12) break;  // the text's number
      return scaled();
    case 158: {
      if (!has(v)) return kNoSortKey;
      double m = 1;
      switch (in.nSymbolType) {
        case 2: case 3: case 4: case 8: case 11: m = 10000; break;
        case 15: m = f(128); break;
        default: break;
      }
      return has(m) ? m * v : kNoSortKey;
    }
    case 163: {
      // The number of the value as the grids show it.
      const double m = f(128);
      if (!has(v) || !has(m)) return kNoSortKey;
      double value = v;
      if (bFraction || bType12) {
        const double n = TextNumber(in.strText);
        if (!has(P) || !has(n)) return kNoSortKey;
        value = n * P;
      }
      CString text;
      FormatQuoteValue(in.strID, in.nSymbolType, in.nSubType, &text, value, 163,
                       has(P) ? static_cast<int>(P) : kNoValue, static_cast<int>(m), nullptr, FALSE);
      return text == kNoSortText ? kNoSortKey : TextNumber(text);
    }
    case 976:
      return has(v) ? v : kNoSortKey;
    default:
      break;
  }
  return TextNumber(in.strText);
}

void ComputeRowSortKeys(CStockKey* pKey, int nField, const SortKeySources& src, double& dKey, CString& strText) {
  dKey = kNoSortKey;
  strText = kNoSortText;
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  CString t;
  double v = kNoSortKey;
  auto read = [&](int f) {
    const int n = pKey->GetFieldString(f, t);
    v = n == kNoValue ? kNoSortKey : static_cast<double>(n);
  };
  switch (nField) {
    case 47: case 48: case 51: case 52: case 78: case 79:
      // A listed stock shows these fields from its mark fields.
      read(IsSimQuoteState(pKey) ? GetAltPeriodField(nField) : nField);
      break;
    case 66:
    case 217: {
      const double d = src.fnBufferCell ? src.fnBufferCell(nField) : kNoSortKey;
      if (d == kNoSortKey) {
        t = kNoSortText;
      } else {
        v = d;
        t.Format("%.0f", d);
      }
      break;
    }
    case 80:
      if ((type == 15 && sub != 1) || type == 18 || type == 13 || type == 14 || pKey->GetField(47) == kNoValue ||
          pKey->GetField(47) <= 0)
        t = kNoSortText;
      else
        read(80);
      break;
    case 103:
    case 104:
      if (type == 17)
        read(nField == 103 ? 49 : 82);
      else
        t = kNoSortText;
      break;
    case 158: {
      double d = kNoSortKey;
      if (pKey->GetStockValue(&d)) v = d;
      break;
    }
    case 976:
      v = pKey->GetDoubleFieldString(976, t);
      t.Empty();
      break;
    case 159:
    case 160: {
      t = kNoSortText;
      const int n = src.fnRelatedValue ? src.fnRelatedValue(t) : kNoValue;
      v = n == kNoValue ? kNoSortKey : static_cast<double>(n);
      break;
    }
    case 161:
      read(79);
      break;
    case 253: {
      t = kNoSortText;
      CString last, open;
      if (src.bAlertMark && pKey->GetFieldString(48, last) != kNoValue && pKey->GetFieldString(7, open) != kNoValue)
        t.Format("%.4f", TextNumber(last) - TextNumber(open));
      break;
    }
    case 302:
      if (type == 13 || type == 14)
        t = kNoSortText;
      else
        read(302);
      break;
    case kMessageField: {
      t = kNoSortText;
      CString msg;
      if (src.fnMessage && src.fnMessage(msg) && !msg.IsEmpty()) t = msg;
      break;
    }
    default:
      if (IsSpotKeyField(nField)) {
        t = kNoSortText;
        if (src.pSpotKey && (nField == 141 || (type == 1 && sub == 2)))
          v = pKey->GetWarrantFieldString(nField, src.pSpotKey, src.dSpotValue, t);
        else if (src.pSpotKey && (type == 9 || type == 10))
          v = pKey->GetOptFieldString(nField, src.pSpotKey, src.dSpotValue, t);
        break;
      }
      read(nField);
      break;
  }
  if (IsTextSortField(nField)) {
    strText = t.IsEmpty() && nField != kMessageField ? CString(kNoSortText) : t;
    return;
  }
  SortKeyInput in;
  pKey->GetID(in.strID);
  in.nSymbolType = type;
  in.nSubType = sub;
  in.nExchange = pKey->GetExchID();
  const int base = pKey->GetDecimalBase();
  in.dDivisor = base > 0 ? 1.0 / base : 1.0;
  // The reference price: the denominator of fractional prices.
  const LONG ref = GetRefPrice(pKey);
  in.dReference = ref == kNoValue ? kNoSortKey : static_cast<double>(ref);
  in.strText = t;
  in.dValue = v;
  in.field = [pKey](int n) {
    const int x = pKey->GetField(n);
    return x == kNoValue ? kNoSortKey : static_cast<double>(x);
  };
  dKey = NumericSortKey(nField, in);
}

bool RowComesBefore(const RowKeys& a, const RowKeys& b, int nKind, bool bDescending) {
  switch (nKind) {
    case 0:
      return a.nSymbolIndex < b.nSymbolIndex;
    case 1:
      return a.nRowId < b.nRowId;
    case 2: {
      const int c = _mbsicmp(reinterpret_cast<const unsigned char*>(a.lpszText ? a.lpszText : ""),
                             reinterpret_cast<const unsigned char*>(b.lpszText ? b.lpszText : ""));
      return c != 0 && (bDescending ? c > 0 : c < 0);
    }
    case 3:
      return a.dKey != b.dKey && (bDescending ? a.dKey > b.dKey : a.dKey < b.dKey);
    default:
      // No order: a comparator that always says "before" breaks the sort.
      return false;
  }
}

std::vector<std::pair<int, int>> CollectSortRanges(const std::vector<int>& subTitleRows, int nRowCount) {
  std::vector<std::pair<int, int>> out;
  int begin = 0;
  for (int s : subTitleRows) {
    if (s < begin || s >= nRowCount) continue;
    if (s - begin >= 2) out.emplace_back(begin, s);
    begin = s + 1;
  }
  if (nRowCount - begin >= 2) out.emplace_back(begin, nRowCount);
  return out;
}

}  // namespace quoteboard
