#pragma once
// The chart's catalogue of technical indicators by group, and the parameter
// rows of the indicators the settings pages edit. Groups by first id: 1000
// the common indicators, 2000 price and volume, 0 a stock's records
// (investors, margin, the order book), 100 the large-order and turnover
// records, 200 futures and options; an entry's help id is the command that
// opens its help topic.
#include <afx.h>

struct IndicatorCatalogEntry {
  int nIndicatorId = 0;
  int nHelpId = 0;
  CString strName;
};

// The number of groups and their first ids in catalogue order.
constexpr int kIndicatorGroupCount = 5;
int GetIndicatorGroupId(int nGroupIndex);  // -1 outside 0..4
// The place of a group (by first id) in catalogue order; 5 for an unknown group.
int GetIndicatorCatalogGroupIndex(int nGroup);
// The entry count of the group at nGroupIndex (0..4); 0 outside.
int GetIndicatorCatalogCount(int nGroupIndex);
// The group's name (string resource) into strName; its entry count, 0 for
// an unknown group (strName emptied).
int GetIndicatorCatalogGroupName(CString& strName, int nGroup);
// The entry at nIndex of the group (by first id); an empty entry (ids 0, no
// name) and FALSE for an unknown group or index.
BOOL GetIndicatorCatalogEntry(IndicatorCatalogEntry& entry, int nGroup, int nIndex);
// The same as records: the group's entry count and name; the entry itself.
struct IndicatorCatalogGroup {
  int nCount = 0;
  CString strName;
};
IndicatorCatalogGroup GetIndicatorCatalogGroupName(int nGroup);
IndicatorCatalogEntry GetIndicatorCatalogEntry(int nGroup, int nIndex);

// A parameter row of the indicator definition table: values with decimals
// are integers scaled by ten to the decimals (200 with two is 2.00).
struct IndicatorParamRow {
  int nDefault, nMin, nMax, nDecimals;
  // The value when it lies within the row, else the default.
  int Checked(int nValue) const { return nValue >= nMin && nValue <= nMax ? nValue : nDefault; }
};

// The overlay rows of the main chart, in this order.
enum OverlayParamRow {
  kRowMA1 = 0,        // moving averages 1..6: rows 0..5
  kRowChannel1 = 6,   // moving-average channel parameters 1..4: rows 6..9
  kRowBand1 = 10,     // Bollinger band parameters 1..4: rows 10..13
  kRowSAR1 = 14,      // parabolic SAR parameters 1..3: rows 14..16
  kOverlayRowCount = 17
};
const IndicatorParamRow& GetOverlayParamRow(int nRow);  // row 0 outside the table

// A row of the indicator definition table: nUsed of its four parameters,
// each with its default and range (0 where the indicator has fewer), its
// default text and its flag.
struct IndicatorDefRow {
  int nIndicatorId;
  int nUsed;
  IndicatorParamRow rows[4];
  LPCSTR lpszText;
  int nFlag;
};
using SubChartParamRows = IndicatorDefRow;
// The definition row of a sub-chart indicator with parameters; null for
// the main chart's overlays and for an indicator without parameters.
const SubChartParamRows* FindSubChartParamRows(int nIndicatorId);

// The defaults of the definition table: the parameters (0 where the row
// gives none), the text and the flag. FALSE with the outputs untouched for an
// id the table has no defaults for, and for 1002, 1004, 1030 and 2001, whose
// defaults depend on the chart frequency. The text of 38, 39, 40 and 46 is
// the first entry of information list 8, 10, 11 or 24.
BOOL GetDefaultIndicatorParams(int nIndicatorId, int& p1, int& p2, int& p3, CString& strText, int& nFlag);

// The user's parameters of an indicator (its record in the map: parameters
// 0..2, text and flag; TRUE), else GetDefaultIndicatorParams' answer.
class CIndicatorParamMap;
BOOL GetUserIndicatorParams(const CIndicatorParamMap* pMap, int nIndicatorId, int& p1, int& p2, int& p3,
                            CString& strText, int& nFlag);
