#pragma once
// The value texts of one bar as the inspector and the spreadsheet export
// show them, and the export's cell form.
#include <afx.h>

#include <vector>

struct ZephHistData;

struct BarCellTexts {
  std::vector<UINT> labels;  // string ids
  std::vector<CString> values;
};

// Date (and time for tick and minute frequencies), open, high, low, close and,
// when bVolume, the volume; prices at nDecimals digits.
BarCellTexts FormatBarCells(const ZephHistData& bar, int nFreq, int nDecimals, bool bVolume);

// A cell for the spreadsheet: "=" before a plain number (sign, digits, at most
// one point), which the sheet reads as the same number; any other text as it
// stands, so a date or the no-value text never becomes a formula.
CString ExportCellText(const CString& strValue);
