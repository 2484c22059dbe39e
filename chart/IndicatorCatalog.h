#pragma once
// The chart's catalogue of technical indicators by group, for lists of them
// outside the chart (the help pane). Groups 0 trend, 100 oscillators, 200
// volume, 1000 common, 2000 price and volatility; an entry's help id is the
// command that opens its help topic.
#include <afx.h>

struct IndicatorCatalogEntry {
  int nIndicatorId = 0;
  int nHelpId = 0;
  CString strName;
};

// The group's name (string resource) into strName; its entry count, 0 for
// an unknown group (strName emptied).
int GetIndicatorCatalogGroupName(CString& strName, int nGroup);
// The entry at nIndex of the group; an empty entry (ids 0, no name) and
// FALSE for an unknown group or index.
BOOL GetIndicatorCatalogEntry(IndicatorCatalogEntry& entry, int nGroup, int nIndex);
