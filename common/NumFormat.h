#pragma once
// Number, price and volume texts of quote fields.
//
// Values are the quote cache's integer field values held in doubles; each
// formatter applies the scale of the symbol type itself. The no-value
// sentinel is -2147483648 (a value whose 32-bit truncation is 0x80000000,
// which takes in every value outside the 32-bit range). The functions keep
// no state. Names ending in 2 are the second build: volumes in K and M only.
#include <afx.h>

class CStockAttr;
class CStockKey;

// The no-value sentinel of quote fields.
constexpr int kNoValue = static_cast<int>(0x80000000u);
// TRUE when the value stands for "no value".
BOOL IsNoValueDouble(double dValue);

// A quote field's text for the symbol type and sub-type. A sentinel value
// leaves *pOut as it was and the read-back unwritten. pReadBack (may be null)
// gets the number as shown, in the units of dValue.
void FormatQuoteValue(CString strID, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                      int nRefPrice, int nMultiplier, double* pReadBack, BOOL bAdaptiveDecimals);
void FormatQuoteValue2(CString strID, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                       int nRefPrice, int nMultiplier, double* pReadBack, BOOL bAdaptiveDecimals);
// One decimal finer than FormatQuoteValue; no read-back.
void FormatQuoteValuePrecise(CString strID, int nSymbolType, int nSubType, CString* pOut, double dValue, int nField,
                             int nRefPrice, int nMultiplier);
void FormatQuoteValuePrecise2(CString strID, int nSymbolType, int nSubType, CString* pOut, double dValue,
                              int nField, int nRefPrice, int nMultiplier);

// Volumes with K, M, B and T ("1.50M", "15.5K").
void FormatVolumeUnitsEx(double dValue, CString* pOut, BOOL bTwoDecimals);
// Volumes with K and M only ("1235M").
void FormatVolumeUnits(double dValue, CString* pOut, BOOL bTwoDecimals);
// Ten-thousands and hundred-millions with the region's unit words.
void FormatNumberEx(double dValue, CString* pOut, BOOL bTrim);
// Amounts: below 1e10 as volumes, above with the amount unit of nUnitMode
// (1 the region's words, 2 "HM"/"MM", else none).
void FormatAmountUnits(double* pValue, CString* pOut, int nUnitMode, bool bTwoDecimals);
void FormatAmountUnits2(double* pValue, CString* pOut, int nUnitMode, bool bTwoDecimals);
// Reads a text with a K, M, B or T unit back into a number ("--" reads 0).
void ParseUnitText(CString strText, double* pResult);

// Chart-axis and grid labels whose decimals follow the step.
void FormatScaleValue(CStockAttr* pAttr, double dValue, double dStep, int nMultiplier, CString* pOut);
void FormatScaleValue2(CStockAttr* pAttr, double dValue, double dStep, int nMultiplier, CString* pOut);
void FormatRangeValue(CStockAttr* pAttr, double dValue, double* pMagnitude, double* pMagnitude2, double* pStep,
                      CString* pOut, BOOL bExtraDecimal, BOOL bNoUnits);
void FormatStepValue(double dValue, double dUnit, double* pStep, double* pMagnitude, CString* pOut,
                     BOOL bExtraDecimal, BOOL bNoUnits);
int FormatValueWithUnit(double dValue, double dStep, CString* pOut, int* pDecimals, double* pMagnitude,
                        double* pMagnitude2, BOOL bExtraDecimal, BOOL bNoUnits);

// A stock's volume (lots, or value / dDivisor): whole numbers below 1e5
// (two decimals, trailing zeros dropped, when bTwoDecimals is set and the
// divisor leaves a fraction), K and M above. A divisor not above 0 is 1; a
// sentinel leaves *pOut as it was.
void FormatStockVolume(double dValue, double dDivisor, CString* pOut, BOOL bTwoDecimals);
// A stock's value-axis label: as FormatValueWithUnit, but share and lot
// counts take the region's ten-thousand and hundred-million words (chosen
// from the larger of |*pMax| and |*pMin| and the step) in place of K and M.
// *pDecimals (may be null) is the decimals in and gets those written out.
int FormatStockAxisNumber(double dValue, double dStep, CString* pOut, int* pDecimals, double* pMax, double* pMin,
                          BOOL bExtraDecimal, BOOL bNoUnits);

// Text helpers of the label formatters.
int CountDecimals(CString strText);
void TrimTrailingZeros(CString* pText);
void TruncateDecimals(CString* pText, int nDecimals);

// Emerging-market stocks (symbol type 12).
LONG GetRefPrice(CStockKey* pKey);
CString FormatEmergingPrice(CStockAttr* pAttr, int nField, double dValue);
// An emerging stock's value of a field in the format FormatEmergingPrice
// gives: "0" for 0, empty without a numeric format (other types).
CString FormatEmergingValue(CStockAttr* pAttr, int nField, double dValue);
