// Number, price and volume texts: every visible quote cell goes through here
// on every update, so the common paths avoid the printf machinery (to_chars
// and from_chars give the same digits as "%.Nf" and atof).
#include "NumFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "zephStock.h"

namespace {

// The missing-value marker as a double, the same number TruncInt answers when a value does not fit
// an int.
constexpr double kNoValueD = -2147483648.0;

// (int)x as the x64 conversion gives it: 0x80000000 for NaN and out of range.
int TruncInt(double x) {
  // The lower bound lies one below the int minimum because -2147483648.5 still truncates to a
  // valid int. NaN fails both comparisons, so the negated test catches it too.
  if (!(x > -2147483649.0 && x < 2147483648.0)) return kNoValue;
  return static_cast<int>(x);
}

void SetChars(CString* pOut, const char* p, size_t n) { pOut->SetString(p, static_cast<int>(n)); }

const double kPow10[] = {1, 10, 100, 1000, 10000};

// "%.Nf" of x into *pOut; *pNumber (may be null) gets what atof reads back.
// Up to four decimals x * 10^N is exact in a long double, so rounding it to
// an integer (ties to even, as printf) gives printf's digits.
void PutFixed(CString* pOut, double x, int nDecimals, double* pNumber = nullptr) {
  char buf[352];
  if (nDecimals >= 0 && nDecimals <= 4 && std::isfinite(x)) {
    const long double y = static_cast<long double>(x) * kPow10[nDecimals];
    // Below 9.0e15 the rounded integer is under 2^53, so it converts to double without loss; the
    // read-back division further down depends on that.
    if (fabsl(y) < 9.0e15L) {
      const long long n = std::llrint(y);
      unsigned long long u = n < 0 ? -n : n;
      char digits[24];
      int k = 0;
      // Digits are stored lowest first and padded to at least nDecimals + 1 of them. For 0.05 at 2
      // decimals, n is 5, the loop stores 5, 0, 0, and the text comes out as 0.05.
      do {
        digits[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
      } while (u || k <= nDecimals);
      char* p = buf;
      // The sign comes from x and not from n, so -0.3 at 0 decimals gives -0, as printf does.
      if (std::signbit(x)) *p++ = '-';
      while (k > nDecimals) *p++ = digits[--k];
      if (nDecimals > 0) {
        *p++ = '.';
        while (k > 0) *p++ = digits[--k];
      }
      SetChars(pOut, buf, p - buf);
      // n and 10^N are exact doubles: one division rounds as strtod does.
      if (pNumber) *pNumber = std::signbit(x) && n == 0 ? -0.0 : static_cast<double>(n) / kPow10[nDecimals];
      return;
    }
  }
  // Larger values, more than four decimals (the step code asks for six) and non-finite values come
  // here. Format steps in only if the buffer is too small.
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, nDecimals);
  if (r.ec != std::errc())
    pOut->Format("%.*f", nDecimals, x);
  else
    SetChars(pOut, buf, r.ptr - buf);
  if (pNumber) *pNumber = atof(pOut->GetString());
}

void PutInt(CString* pOut, int n) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  SetChars(pOut, buf, r.ptr - buf);
}

// "%d" of n; answers the number atof reads back.
double PutIntRead(CString* pOut, int n) {
  // An int is exact in a double, so n itself is what parsing the text would give, and no atof is
  // needed.
  PutInt(pOut, n);
  return n;
}

bool InList(int n, const int* list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (list[i] == n) return true;
  return false;
}

const int kTwoDecimalFields[] = {40, 41, 42, 43, 72, 74, 97, 98, 163};
const int kEmgPriceFields[] = {22, 23, 24, 25, 26, 32, 33, 34, 35, 36, 72, 74, 101, 102, 106, 107, 163};
const int kEmgSkipFields[] = {13, 51, 52};
const int kUnscaledVolumeFields[] = {22, 32, 72, 74, 101, 102, 106, 107, 163};

template <size_t N>
bool InSet(int n, const int (&list)[N]) {
  return InList(n, list, N);
}

// These subtypes of symbol type 15 are shown as prices; its other subtypes are shown as volumes.
bool IsPriceSubType15(int nSubType) { return nSubType == 1 || nSubType == 2 || nSubType == 101 || nSubType == 201; }

typedef void (*UnitsFn)(double, CString*, BOOL);

// The emerging-stock format comes from the quote cache: it is used only when
// it is one plain conversion of a double, so no cache text can make the
// formatter read arguments that are not there.
bool IsDoubleFormat(const CString& fmt) {
  // Accepts %.2f or %.2f%%, and rejects %d, %*f, %s and a text without any conversion. The count
  // must end at exactly one, since Format is given a single double.
  int conversions = 0;
  for (const char* p = fmt.GetString(); *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && strchr("-+ #0", *p)) ++p;
    // Width and precision of at most two digits: a price needs no more.
    for (int n = 0; *p >= '0' && *p <= '9'; ++p)
      if (++n > 2) return false;
    if (*p == '.') {
      ++p;
      for (int n = 0; *p >= '0' && *p <= '9'; ++p)
        if (++n > 2) return false;
    }
    if (*p == 'l') ++p;
    // The end-of-text test has to come first, because strchr also finds the terminator and would
    // accept a format that stops after the percent sign.
    if (!*p || !strchr("fFeEgG", *p)) return false;
    ++conversions;
  }
  return conversions == 1;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Both volume formatters: allUnits gives K, M, B and T, else K and M.
// *pNumber (may be null) gets what ParseUnitText reads back from the text.
void VolumeText(double v, CString* pOut, BOOL bTwoDecimals, bool allUnits, double* pNumber) {
  // The size of the value picks the unit and the decimals: 123456 gives 123K, 1234567 gives 1.23M
  // and 250000000 gives 250M. A value of 2.5e9 gives 2.50B with allUnits and 2500M without.
  const double a = std::fabs(v);
  double x = v, scale = 1;
  int decimals;
  char unit = 0;
  if (allUnits && a >= 1e12) {
    x = v * 1e-12, scale = 1e12, unit = 'T', decimals = a >= 1e14 ? 0 : 2;
  } else if (allUnits && a >= 1e9) {
    x = v * 1e-9, scale = 1e9, unit = 'B', decimals = a >= 1e11 ? 0 : 2;
  } else if (a >= 1e6) {
    x = v * 1e-6, scale = 1e6, unit = 'M', decimals = a >= 1e8 ? 0 : 2;
  } else if (a >= 1e5) {
    x = v * 0.001, scale = 1e3, unit = 'K', decimals = 0;
  } else if (a >= 1e4) {
    x = v * 0.001, scale = 1e3, unit = 'K';
    // Between 10000 and 100000 an exact thousand drops its decimal: 12000 gives 12K, while 12500
    // gives 12.5K.
    decimals = v == static_cast<double>(TruncInt(x)) * 1000 ? 0 : 1;
  } else {
    decimals = bTwoDecimals ? 2 : 0;
  }
  PutFixed(pOut, x, decimals, pNumber);
  if (unit) *pOut += unit;
  // PutFixed stored the number before its unit, so it is scaled back: 123456 is shown as 123K and
  // reads back as 123000.
  if (pNumber) *pNumber *= scale;
}

// Shared body of FormatQuoteValue and FormatQuoteValue2; units formats the
// volumes of symbol type 16.
void DoFormatQuoteValue(const CString& strID, int nType, int nSubType, CString* pOut, double dValue, int nField,
                        int nRefPrice, int nMultiplier, double* pReadBack, BOOL bAdaptive, bool allUnits16) {
  // A missing value leaves both *pOut and *pReadBack untouched, so the caller's earlier text
  // stays.
  if (!pOut || IsNoValueDouble(dValue)) return;
  const double m = nMultiplier;
  const double v = dValue * m;
  double r = 0;
  switch (nType) {
    case 2:
    case 3:
    case 4: {
      if (v == 0) {
        *pOut = "0";
        break;
      }
      // Prices of these types count in 1/10000. The small addend pushes a half that binary stores
      // slightly low over the edge: 123450 becomes 12.34500001 and prints as 12.35 at two
      // decimals.
      const double w = v * 0.0001 + 0.00000001;
      int decimals = 2;
      // Fields in the list keep two decimals whatever the type. Otherwise field 51 of types 3 and
      // 4 gets four decimals while the unscaled reference price is at most 120000, and type 2
      // adapts only on request.
      if (!InSet(nField, kTwoDecimalFields)) {
        if (nType != 2) {
          if (nField == 51 && nRefPrice <= 120000) decimals = 4;
        } else if (bAdaptive) {
          const double a = std::fabs(w);
          // The decimals grow as the price shrinks: 25 prints as 25, 0.5 as 0.50 and 0.05 as
          // 0.0500.
          decimals = a >= 10 ? 0 : a >= 0.1 ? 2 : 4;
        }
      }
      PutFixed(pOut, w, decimals, &r);
      r *= 10000;
      break;
    }
    case 12: {
      // These fields leave the text as it was, but unlike the returns below they still set the
      // read-back value, to 0.
      if (InSet(nField, kEmgSkipFields)) break;
      if (InSet(nField, kEmgPriceFields)) {
        // The price below is divided by the multiplier, so a zero or missing one shows dashes.
        if (nMultiplier == 0 || nMultiplier == kNoValue) {
          *pOut = "--";
          break;
        }
        // The first division undoes the scaling in v and the second applies the multiplier as a
        // divisor: a value of 250 with multiplier 10 gives v = 2500 and w = 25.
        const double w = v / m / m;
        CString code;
        if (!CStaticKey::GetFieldString(strID, 1, code)) return;
        CString fmt = CStaticKey::GetEMGStockFormat(strID, nField, w);
        // An unusable format returns with the text and the read-back value unchanged, before
        // Format can see it.
        if (fmt.IsEmpty() || !IsDoubleFormat(fmt)) return;
        if (w == 0)
          PutFixed(pOut, w, 0);
        else
          pOut->Format(fmt, w);
        break;
      }
      r = PutIntRead(pOut, TruncInt(v));
      break;
    }
    case 15:
      *pOut = "--";
      // The entry check tested the unscaled value; this catches one that only reaches the marker
      // after multiplication, such as -1073741824 times 2.
      if (v == kNoValueD) {
        r = kNoValueD;
      } else if (IsPriceSubType15(nSubType)) {
        // These prices count in 1/100000000. The decimals follow the scaled reference price: four
        // below 1000000000, which is a price of 10, and two from there on.
        const double w = v * 0.00000001;
        if (w == 0)
          *pOut = "0";
        else
          PutFixed(pOut, w, static_cast<double>(nRefPrice) * m < 1000000000.0 ? 4 : 2, &r);
        r *= 100000000.0;
      } else {
        VolumeText(v, pOut, FALSE, true, &r);
      }
      break;
    case 16:
      *pOut = "--";
      if (v == kNoValueD) {
        r = kNoValueD;
      } else if (nSubType == 1) {
        r = PutIntRead(pOut, TruncInt(v));
      } else if ((nSubType == 5 || (nSubType >= 501 && nSubType <= 505)) && InSet(nField, kUnscaledVolumeFields)) {
        // Leaving here keeps the dashes set above, because the next line would divide by the
        // multiplier.
        if (nMultiplier == 0 || nMultiplier == kNoValue) break;
        VolumeText(v / m, pOut, FALSE, allUnits16, &r);
      } else {
        VolumeText(v, pOut, FALSE, allUnits16, &r);
      }
      break;
    case 17:
      *pOut = "--";
      if (v == kNoValueD) {
        r = kNoValueD;
      } else if (v == 0) {
        *pOut = "0";
      } else {
        r = PutIntRead(pOut, TruncInt(v));
      }
      break;
    case 31:
    case 32:
      *pOut = "--";
      if (v == kNoValueD) {
        r = kNoValueD;
      } else if (v >= 0) {
        // Shown as whole millions: 7300000 gives 7 and reads back as 7000000. A negative value
        // keeps the dashes and reads back as 0.
        PutFixed(pOut, v * 0.000001, 0, &r);
        r *= 1000000.0;
      }
      break;
    default:
      r = PutIntRead(pOut, TruncInt(v));
      break;
  }
  // Brings the rounded number back to the scale of dValue. For type 3, field 40, 61725 with
  // multiplier 2 is shown as 12.35, which is 123500 scaled and 61750 here. The marker is passed on
  // undivided, and m == 0 is kept away from the division.
  if (pReadBack) *pReadBack = (r == kNoValueD || r == 0 || m == 0) ? r : r / m;
}

void DoFormatQuoteValuePrecise(int nType, int nSubType, CString* pOut, double dValue, int nField, int nRefPrice,
                               int nMultiplier, UnitsFn units) {
  if (!pOut) return;
  const double m = nMultiplier;
  const double v = dValue * m;
  // A sentinel scaled by a multiplier is no longer -2147483648 itself.
  const bool none = v == kNoValueD || IsNoValueDouble(dValue);
  switch (nType) {
    case 2:
    case 3:
    case 4: {
      if (v == 0) {
        *pOut = "0";
        break;
      }
      const double w = v * 0.0001 + 0.00000001;
      // Field 163 is on the two-decimal list but excluded here, so it gets three decimals. Field
      // 51 of types 3 and 4 gets five while the unscaled reference price is at most 30000, which
      // is 3 in price units.
      if (nField != 163 && InSet(nField, kTwoDecimalFields))
        PutFixed(pOut, w, 2);
      else
        PutFixed(pOut, w, nType != 2 && nField == 51 && nRefPrice <= 30000 ? 5 : 3);
      break;
    }
    case 15:
      if (none) {
        *pOut = "--";
      } else if (IsPriceSubType15(nSubType)) {
        // Adding one raw unit is the same upward nudge of 0.00000001 that types 2 to 4 get above.
        const double w = (v + 1) * 0.00000001;
        if (w == 0)
          *pOut = "0.0";
        else
          PutFixed(pOut, w, static_cast<double>(nRefPrice) * m >= 1000000000.0 ? 3 : 4);
      } else {
        units(v, pOut, FALSE);
      }
      break;
    case 16:
      if (none)
        *pOut = "--";
      else if (nSubType == 1)
        PutFixed(pOut, v, 1);
      else
        units(v, pOut, FALSE);
      break;
    case 17:
      if (none)
        *pOut = "--";
      else if (v == 0)
        *pOut = "0";
      else
        PutFixed(pOut, v, 1);
      break;
    case 31:
    case 32:
      if (none || v < 0)
        *pOut = "--";
      else
        PutFixed(pOut, v * 0.000001, 0);
      break;
    default:
      PutFixed(pOut, v, 1);
      break;
  }
}

void DoFormatAmountUnits(double* pValue, CString* pOut, int nUnitMode, bool bTwoDecimals, UnitsFn units) {
  if (!pValue || !pOut) return;
  const double v = *pValue;
  const double a = std::fabs(v);
  // Below 1e10 the unit mode plays no part: the volume formatter chooses its own letter.
  if (a < 1e10) {
    units(v, pOut, bTwoDecimals ? TRUE : FALSE);
    return;
  }
  const bool trillions = a >= 1e12;
  const double p = trillions ? v * 1e-12 : v * 1e-10;
  // Mode 1 takes its word from the string resources and mode 2 uses fixed letters; any other mode
  // leaves the number without a unit.
  CString unit;
  if (nUnitMode == 1)
    unit = LoadText(trillions ? 41115 : 41062);
  else if (nUnitMode == 2)
    unit = trillions ? "MM" : "HM";
  PutFixed(pOut, p, bTwoDecimals ? 2 : 0);
  *pOut += unit;
}

void DoFormatScaleValue(CStockAttr* pAttr, double dValue, double dStep, int nMultiplier, CString* pOut,
                        UnitsFn units) {
  if (!pAttr || !pOut) return;
  double value = dValue * nMultiplier;
  double step = dStep * nMultiplier;
  const int type = pAttr->GetSymbolType();
  const int sub = pAttr->GetSubType();
  // Volume subtypes go to the unit formatter. For the rest, the step is passed as the magnitude
  // and the step pointer stays null, so FormatStepValue takes its path without a step: type 2,
  // value 125000 and step 10000 print as 12.50.
  if ((type == 15 && !IsPriceSubType15(sub)) || (type == 16 && sub != 1))
    units(value, pOut, FALSE);
  else
    FormatRangeValue(pAttr, value, &step, nullptr, nullptr, pOut, FALSE, FALSE);
}

}  // namespace

// True for the marker, anything below it, 2147483648 and above, and NaN. The test is written as a
// negated range because NaN fails every comparison.
BOOL IsNoValueDouble(double dValue) { return !(dValue > kNoValueD && dValue < 2147483648.0); }

void FormatQuoteValue(CString strID, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                      int nRefPrice, int nMultiplier, double* pReadBack, BOOL bAdaptiveDecimals) {
  DoFormatQuoteValue(strID, nSymbolType, nSubType, pOut, dValue, nField, nRefPrice, nMultiplier, pReadBack,
                     bAdaptiveDecimals, true);
}

// Differs from FormatQuoteValue only in the volumes of type 16: 2500000 with multiplier 1000 gives
// 2500M here and 2.50B there. Type 15 volumes use all four units in both.
void FormatQuoteValue2(CString strID, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                       int nRefPrice, int nMultiplier, double* pReadBack, BOOL bAdaptiveDecimals) {
  DoFormatQuoteValue(strID, nSymbolType, nSubType, pOut, dValue, nField, nRefPrice, nMultiplier, pReadBack,
                     bAdaptiveDecimals, false);
}

void FormatQuoteValuePrecise(CString, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                             int nRefPrice, int nMultiplier) {
  DoFormatQuoteValuePrecise(nSymbolType, nSubType, pOut, dValue, nField, nRefPrice, nMultiplier,
                            FormatVolumeUnitsEx);
}

// Here the smaller unit set applies to the volumes of types 15 and 16 alike, unlike
// FormatQuoteValue2, which limits only type 16.
void FormatQuoteValuePrecise2(CString, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                              int nRefPrice, int nMultiplier) {
  DoFormatQuoteValuePrecise(nSymbolType, nSubType, pOut, dValue, nField, nRefPrice, nMultiplier, FormatVolumeUnits);
}

void FormatVolumeUnitsEx(double dValue, CString* pOut, BOOL bTwoDecimals) {
  if (pOut) VolumeText(dValue, pOut, bTwoDecimals, true, nullptr);
}

void FormatVolumeUnits(double dValue, CString* pOut, BOOL bTwoDecimals) {
  if (pOut) VolumeText(dValue, pOut, bTwoDecimals, false, nullptr);
}

void FormatNumberEx(double dValue, CString* pOut, BOOL bTrim) {
  if (!pOut) return;
  const double a = std::fabs(dValue);
  if (a >= 1e4) {
    const bool hundredMillions = a >= 1e8;
    // Decimals drop as the scaled number grows, keeping about three digits: 12345 gives 1.23,
    // 123456 gives 12.3 and 1234567 gives 123, each followed by the unit word. The same pattern
    // starts again at 1e8.
    const int decimals = a >= 1e10 ? 0 : a >= 1e9 ? 1 : a >= 1e8 ? 2 : a >= 1e6 ? 0 : a >= 1e5 ? 1 : 2;
    PutFixed(pOut, hundredMillions ? dValue * 1e-8 : dValue * 1e-4, decimals);
    *pOut += LoadText(hundredMillions ? 41463 : 41461);
    return;
  }
  if (!bTrim) {
    PutFixed(pOut, dValue, 0);
    return;
  }
  // Two decimals guarantee a point, which stops the zero stripping below before it reaches the
  // whole digits: 100.00 becomes 100 and 12.50 becomes 12.5.
  PutFixed(pOut, dValue, 2);
  int n = pOut->GetLength();
  const char* p = pOut->GetString();
  while (n > 0 && p[n - 1] == '0') --n;
  if (n > 0 && p[n - 1] == '.') --n;
  pOut->Truncate(n);
}

void FormatAmountUnits(double* pValue, CString* pOut, int nUnitMode, bool bTwoDecimals) {
  DoFormatAmountUnits(pValue, pOut, nUnitMode, bTwoDecimals, FormatVolumeUnitsEx);
}

void FormatAmountUnits2(double* pValue, CString* pOut, int nUnitMode, bool bTwoDecimals) {
  DoFormatAmountUnits(pValue, pOut, nUnitMode, bTwoDecimals, FormatVolumeUnits);
}

void ParseUnitText(CString strText, double* pResult) {
  if (!pResult) return;
  *pResult = 0;
  static const struct {
    char unit;
    double scale;
  } kUnits[] = {{'K', 1e3}, {'M', 1e6}, {'B', 1e9}, {'T', 1e12}};
  // The first letter of the table found in the text wins, and only the text before it is read:
  // 1.23M gives 1230000. The search is case-sensitive, and text without a unit letter is read as
  // it stands.
  for (const auto& u : kUnits) {
    int i = strText.Find(u.unit);
    if (i >= 0) {
      *pResult = atof(strText.Left(i)) * u.scale;
      return;
    }
  }
  *pResult = atof(strText);
}

void FormatScaleValue(CStockAttr* pAttr, double dValue, double dStep, int nMultiplier, CString* pOut) {
  DoFormatScaleValue(pAttr, dValue, dStep, nMultiplier, pOut, FormatVolumeUnitsEx);
}

void FormatScaleValue2(CStockAttr* pAttr, double dValue, double dStep, int nMultiplier, CString* pOut) {
  DoFormatScaleValue(pAttr, dValue, dStep, nMultiplier, pOut, FormatVolumeUnits);
}

void FormatRangeValue(CStockAttr* pAttr, double dValue, double* pMagnitude, double* pMagnitude2, double* pStep,
                      CString* pOut, BOOL bExtraDecimal, BOOL bNoUnits) {
  if (!pAttr || !pOut) return;
  double a = pMagnitude ? *pMagnitude : 0;
  double b = pMagnitude2 ? *pMagnitude2 : 0;
  const double s = pStep ? *pStep : 0;
  const int type = pAttr->GetSymbolType();
  const int sub = pAttr->GetSubType();
  switch (type) {
    case 12: {
      if (dValue == 0) {
        *pOut = "0";
        break;
      }
      *pOut = FormatEmergingValue(pAttr, 51, dValue);
      break;
    }
    case 2:
    case 3:
    case 4:
    case 11:
    case 17: {
      // Type 17 counts in whole units, the others in 1/10000. When the magnitude is below one unit
      // the value goes on unscaled, except for type 17 subtype 1, which is divided by 10000.
      const double unit = type == 17 ? 1 : 10000;
      if (a >= unit)
        FormatStepValue(dValue, unit, pStep, &a, pOut, bExtraDecimal, bNoUnits);
      else if (type == 17 && sub == 1)
        FormatStepValue(dValue, 10000, pStep, nullptr, pOut, bExtraDecimal, bNoUnits);
      else
        FormatValueWithUnit(dValue, s, pOut, nullptr, &a, &b, bExtraDecimal, bNoUnits);
      break;
    }
    case 15:
      if (IsPriceSubType15(sub)) {
        FormatStepValue(dValue, a > 100000000.0 ? 100000000.0 : 10000.0, pStep, nullptr, pOut, bExtraDecimal,
                        bNoUnits);
        break;
      }
      // Volumes pass FALSE instead of the caller's bNoUnits, so K and M stay possible for them
      // whatever the caller asked.
      FormatValueWithUnit(dValue, s, pOut, nullptr, &a, &b, bExtraDecimal, FALSE);
      break;
    case 16:
      FormatValueWithUnit(dValue, s, pOut, nullptr, &a, &b, bExtraDecimal, FALSE);
      break;
    default:
      FormatValueWithUnit(dValue, s, pOut, nullptr, &a, &b, bExtraDecimal, bNoUnits);
      break;
  }
}

void FormatStepValue(double dValue, double dUnit, double* pStep, double* pMagnitude, CString* pOut,
                     BOOL bExtraDecimal, BOOL bNoUnits) {
  if (!pOut) return;
  double a = pMagnitude ? *pMagnitude : 0;
  const double v = dValue / dUnit;
  // Without a step, the six-decimal text only shows whether a fraction remains: 12 stays 12, while
  // 12.5 is printed again as 12.50.
  if (!pStep) {
    PutFixed(pOut, v, 6);
    TrimTrailingZeros(pOut);
    if (pOut->Find('.') > 0) PutFixed(pOut, v + 0.00000001, 2);
    return;
  }
  const double s = *pStep / dUnit;
  CString stepText;
  PutFixed(&stepText, s, 6);
  TrimTrailingZeros(&stepText);
  // Labels get as many decimals as the step needs: a step of 500 with unit 10000 is 0.05, so two.
  const int d = CountDecimals(stepText) + (bExtraDecimal ? 1 : 0);
  if (dUnit > 1) {
    if (d > 0) {
      // Decimals are cut, not rounded: 123456 with unit 10000 and two decimals becomes 12.345600
      // and then 12.34. With no decimals wanted, the other branch rounds.
      PutFixed(pOut, v, 6);
      TruncateDecimals(pOut, d);
    } else {
      PutFixed(pOut, v, 0);
    }
    return;
  }
  double zero = 0;
  FormatValueWithUnit(v, s, pOut, nullptr, &a, &zero, bExtraDecimal, bNoUnits);
}

int FormatValueWithUnit(double dValue, double dStep, CString* pOut, int* pDecimals, double* pMagnitude,
                        double* pMagnitude2, BOOL bExtraDecimal, BOOL bNoUnits) {
  if (!pOut) return 0;
  int d = pDecimals ? *pDecimals : 0;
  // A null magnitude counts as the marker, whose ten digits meet the length tests below, so the
  // step alone decides the unit. A magnitude of 0 has one digit and rules units out.
  const double a = pMagnitude ? *pMagnitude : kNoValueD;
  const double b = pMagnitude2 ? *pMagnitude2 : kNoValueD;
  CString digits;
  PutFixed(&digits, std::fmax(std::fabs(a), std::fabs(b)), 0);
  const int n = digits.GetLength();
  if (dValue == 0) {
    *pOut = "0";
    return 0;
  }
  char unit = 0;
  if (!bNoUnits) {
    // A unit also needs a step of at least one whole unit, or neighbouring labels could look
    // alike. With magnitude 2500000 and step 500000, M fails because 0.5 truncates to 0, K passes,
    // and 1500000 prints as 1500K.
    if (n >= 7 && TruncInt(dStep * 0.000001) > 0) {
      dValue *= 0.000001;
      unit = 'M';
    } else if (n >= 5 && TruncInt(dStep * 0.001) > 0) {
      dValue *= 0.001;
      unit = 'K';
    }
  }
  if (bExtraDecimal) ++d;
  PutFixed(pOut, dValue, d < 0 ? 0 : d);
  if (unit) *pOut += unit;
  return 0;
}

void FormatStockVolume(double dValue, double dDivisor, CString* pOut, BOOL bTwoDecimals) {
  if (!pOut || IsNoValueDouble(dValue) || !std::isfinite(dValue)) return;
  // A divisor that is zero, negative or not finite is ignored and the value is shown undivided.
  const double w = dDivisor > 0 && std::isfinite(dDivisor) ? dValue / dDivisor : dValue;
  // Units start only at 100000 here, so 12500 prints in full and not as 12.5K.
  if (std::fabs(w) >= 1e5) {
    VolumeText(w, pOut, FALSE, false, nullptr);
    return;
  }
  const bool fraction = bTwoDecimals && w != std::trunc(w);
  PutFixed(pOut, w, fraction ? 2 : 0);
  // Trimming is limited to texts with a fraction; on a whole number such as 1500 it would strip
  // real digits and leave 15.
  if (fraction) TrimTrailingZeros(pOut);
}

int FormatStockAxisNumber(double dValue, double dStep, CString* pOut, int* pDecimals, double* pMax, double* pMin,
                          BOOL bExtraDecimal, BOOL bNoUnits) {
  if (!pOut) return 0;
  int d = pDecimals ? *pDecimals : 0;
  if (dValue == 0) {
    *pOut = "0";
    return 0;
  }
  const double a = pMax ? std::fabs(*pMax) : 0, b = pMin ? std::fabs(*pMin) : 0;
  const double top = std::fmax(a, b);
  double unit = 1;
  UINT word = 0;
  // Both the largest magnitude and the step must reach the unit, so a fine step keeps plain
  // numbers even on a high axis.
  if (!bNoUnits && top >= 1e8 && dStep >= 1e8) {
    unit = 1e8;
    word = 41463;
  } else if (!bNoUnits && top >= 1e4 && dStep >= 1e4) {
    unit = 1e4;
    word = 41461;
  }
  if (word) {
    // The step in the unit gives the decimals that still tell labels apart.
    CString stepText;
    PutFixed(&stepText, dStep / unit, 4);
    // Replaces the caller's decimals: a step of 25000 in units of 10000 is 2.5, so one decimal,
    // and 75000 prints as 7.5 before the unit word.
    d = CountDecimals(stepText);
  }
  if (bExtraDecimal) ++d;
  if (d < 0) d = 0;
  PutFixed(pOut, dValue / unit, d);
  if (word) *pOut += LoadText(word);
  // Hands back the count actually used, including the extra decimal. A value of 0 returns earlier
  // and leaves the caller's count unchanged.
  if (pDecimals) *pDecimals = d;
  return 0;
}

// Expects a text with a decimal point: 12.500 becomes 12.5 and 12.000 becomes 12, but 100 would
// shrink to 1. The first character survives the zero stripping, so 0 stays 0.
void TrimTrailingZeros(CString* pText) {
  if (!pText || pText->IsEmpty()) return;
  int n = pText->GetLength();
  const char* p = pText->GetString();
  while (n > 1 && p[n - 1] == '0') --n;
  if (p[n - 1] == '.') --n;
  pText->Truncate(n);
}

// Trailing zeros do not count: 0.2500 gives 2 and 2.0000 gives 0. The text is passed by value, so
// the caller's copy is not trimmed.
int CountDecimals(CString strText) {
  TrimTrailingZeros(&strText);
  int i = strText.Find('.');
  if (i <= 0) return 0;
  return strText.GetLength() - i - 1;
}

void TruncateDecimals(CString* pText, int nDecimals) {
  if (!pText) return;
  // Text that already carries K or M is left alone, since cutting at a decimal position would also
  // drop the unit.
  if (pText->Find('K') > 0 || pText->Find('M') > 0) return;
  int i = pText->Find('.');
  if (i <= 0) return;
  if (nDecimals <= 0) {
    pText->Truncate(i);
    return;
  }
  *pText += "0000";
  // The zeros appended above let a short fraction reach the wanted length: 1.5 at three decimals
  // becomes 1.50000 and is cut to 1.500.
  if (i + 1 + nDecimals < pText->GetLength()) pText->Truncate(i + 1 + nDecimals);
}

LONG GetRefPrice(CStockKey* pKey) {
  if (!pKey) return kNoValue;
  CString text;
  // The price is the number GetFieldString returns; the text it fills is discarded. Type 12 reads
  // its reference from field 176, the others from 128.
  return pKey->GetFieldString(pKey->GetSymbolType() == 12 ? 176 : 128, text);
}

CString FormatEmergingPrice(CStockAttr* pAttr, int nField, double dValue) {
  if (!pAttr || pAttr->GetSymbolType() != 12) return CString();
  // The result is used as a printf format, not as finished price text; FormatEmergingValue checks
  // it before applying it.
  return CStaticKey::GetEMGStockFormat(pAttr->GetIDText(), nField, dValue);
}

CString FormatEmergingValue(CStockAttr* pAttr, int nField, double dValue) {
  const CString fmt = FormatEmergingPrice(pAttr, nField, dValue);
  CString text;
  // The empty format given for a null attribute or another symbol type has no conversion, so it
  // ends here with an empty text. This comes before the zero test, so 0 is shown only when a valid
  // format exists.
  if (!IsDoubleFormat(fmt)) return text;
  if (dValue == 0) return CString("0");
  text.Format(fmt, dValue);
  return text;
}
