#pragma once
// Volume texts of the chart's header, inspector and bar tooltip: the number
// and its unit word are decided from the same largest volume, so a column of
// values and its unit agree.
#include <afx.h>

class CStockAttr;

// A number as "%.0f" when it is whole, "%.2f" from 1 up, else "%f"; "--" for
// a value that is not finite.
CString FormatDouble(double dValue);
// Both volumes times the volume unit (1 when not positive); the volume is then
// written in thousands when the largest one calls for the thousands word of
// the symbol's type (see GetVolumeUnitText), else plain.
void FormatVolumeText(CStockAttr* pAttr, double dVolume, double dLargest, double dUnit, CString* pOut);
// The unit word of volumes up to dLargest (already times the volume unit).
void GetVolumeUnitText(CStockAttr* pAttr, double dLargest, CString* pOut);
// The inspector's volume: FormatVolumeText followed by its unit word.
void ScalePriceRange(CStockAttr* pAttr, double dVolume, double dLargest, double dUnit, CString* pOut);
