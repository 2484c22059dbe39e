#include "IndicatorCatalog.h"

#include <iterator>

#include "DrawHelpers.h"

namespace {

struct Entry {
  int id;
  UINT nameId;  // string resource
};

// Help topics are commands 36500 + the indicator id.
constexpr int kHelpBase = 36500;

const Entry kGroup1000[] = {{1001, 46200}, {1002, 46201}, {1003, 46202}, {1004, 46203}, {1005, 46204}, {1006, 46205}, {1007, 46206}, {1008, 46207}, {1009, 46208}, {1010, 46209}, {1011, 46210}, {1012, 46211}, {1013, 46212}, {1014, 46213}, {1015, 46214}, {1016, 46215}, {1017, 46216}, {1018, 46217}, {1019, 46218}, {1020, 46219}, {1021, 46220}, {1022, 46221}, {1023, 46222}, {1024, 46223}, {1025, 46224}, {1026, 46225}, {1027, 46226}, {1028, 46227}, {1029, 46228}, {1030, 46229}, {1031, 46230}};
const Entry kGroup2000[] = {{2001, 46231}, {2002, 46232}, {2003, 46233}, {2004, 46234}, {2005, 46235}, {2006, 46236}, {2007, 46237}, {2008, 46238}, {2009, 46239}, {2010, 46240}, {2011, 46241}, {2012, 46242}, {2013, 46243}, {2014, 46244}, {2015, 46245}, {2016, 46246}, {2017, 46247}};
const Entry kGroup0[] = {{1, 46248}, {2, 46249}, {3, 46250}, {4, 46251}, {5, 46252}, {6, 46253}, {7, 46254}, {8, 46255}, {9, 46256}, {12, 46257}, {13, 46258}, {14, 46259}, {15, 46260}, {16, 46261}, {17, 46262}, {18, 46263}, {19, 46264}, {20, 46265}, {21, 46266}, {27, 46267}, {28, 46268}, {29, 46269}, {30, 46270}, {36, 46271}, {37, 46272}, {38, 46273}, {39, 46274}, {40, 46275}, {41, 46276}, {42, 46277}, {43, 46278}, {44, 46279}, {45, 46280}, {46, 46281}, {47, 46282}, {48, 46283}};
const Entry kGroup100[] = {{10, 46284}, {11, 46285}, {22, 46286}, {23, 46287}, {24, 46288}, {25, 46289}, {26, 46290}, {34, 46291}, {35, 46292}, {101, 46293}, {103, 46294}, {105, 46295}, {106, 46296}, {107, 46297}};
const Entry kGroup200[] = {{31, 46298}, {32, 46299}, {33, 46300}, {201, 46301}, {202, 46302}, {203, 46303}, {204, 46304}, {205, 46305}, {206, 46306}, {207, 46307}, {208, 46308}, {209, 46309}, {210, 46310}, {211, 46311}, {212, 46312}, {213, 46313}, {214, 46314}};

struct Group {
  int number;
  UINT nameId;  // string resource
  const Entry* entries;
  int count;
};

#define GROUP(n, name) {n, name, kGroup##n, int(std::size(kGroup##n))}
const Group kGroups[kIndicatorGroupCount] = {
    GROUP(1000, 47963), GROUP(2000, 47964), GROUP(0, 47960), GROUP(100, 47961), GROUP(200, 47962),
};
#undef GROUP

const Group* FindGroup(int nGroup) {
  for (const Group& g : kGroups)
    if (g.number == nGroup) return &g;
  return nullptr;
}

const IndicatorParamRow kOverlayRows[kOverlayRowCount] = {
    {5, 1, 720, 0},   {10, 1, 720, 0},  {20, 1, 720, 0},  {30, 1, 720, 0}, {60, 1, 720, 0}, {240, 1, 720, 0},
    {10, 1, 360, 0},  {3, 1, 50, 0},    {3, 1, 50, 0},    {1, 1, 5, 0},
    {20, 1, 360, 0},  {200, 1, 1000, 2}, {200, 1, 1000, 2}, {1, 1, 5, 0},
    {2, 1, 10, 2},    {2, 1, 10, 2},    {2, 1, 10, 1},
};

// The sub-chart rows: {default, minimum, maximum, decimals} of each used slot.
#define R(d, lo, hi) IndicatorParamRow{d, lo, hi, 0}
constexpr IndicatorParamRow kUnused{0, 0, 0, 0};
const SubChartParamRows kSubChartRows[] = {
    {1001, 2, {R(6, 1, 90), R(12, 1, 90), kUnused}},
    {1002, 1, {R(9, 2, 300), kUnused, kUnused}},
    {1003, 1, {R(9, 2, 90), kUnused, kUnused}},
    {1004, 3, {R(12, 1, 360), R(26, 1, 360), R(9, 1, 360)}},
    {1005, 1, {R(26, 2, 90), kUnused, kUnused}},
    {1006, 1, {R(26, 2, 90), kUnused, kUnused}},
    {1007, 3, {R(5, 2, 180), R(10, 2, 180), R(20, 2, 180)}},
    {1008, 2, {R(3, 2, 45), R(6, 1, 90), kUnused}},
    {1009, 2, {R(5, 2, 45), R(10, 1, 90), kUnused}},
    {1010, 1, {R(10, 1, 90), kUnused, kUnused}},
    {1011, 1, {R(10, 1, 90), kUnused, kUnused}},
    {1012, 3, {R(14, 1, 90), R(28, 1, 90), R(42, 1, 90)}},
    {1013, 1, {R(14, 2, 90), kUnused, kUnused}},
    {1014, 1, {R(14, 2, 90), kUnused, kUnused}},
    {1015, 2, {R(12, 2, 90), R(24, 2, 90), kUnused}},
    {1016, 3, {R(14, 2, 90), R(28, 2, 90), R(42, 2, 90)}},
    {1020, 1, {R(3, 1, 10), kUnused, kUnused}},
    {1021, 1, {R(14, 1, 360), kUnused, kUnused}},
    {1022, 1, {R(10, 1, 360), kUnused, kUnused}},
    {1023, 2, {R(9, 1, 360), R(25, 1, 360), kUnused}},
    {1024, 1, {R(10, 1, 360), kUnused, kUnused}},
    {1025, 2, {R(12, 1, 360), R(12, 1, 360), kUnused}},
    {1026, 2, {R(9, 1, 360), R(15, 1, 360), kUnused}},
    {1027, 1, {R(42, 1, 360), kUnused, kUnused}},
    {1029, 2, {R(10, 1, 360), R(10, 1, 360), kUnused}},
    {1030, 1, {R(9, 2, 90), kUnused, kUnused}},
    {1031, 1, {R(3, 1, 1000), kUnused, kUnused}},
    {2001, 2, {R(5, 0, 360), R(10, 0, 360), kUnused}},
    {2005, 1, {R(26, 2, 90), kUnused, kUnused}},
    {2010, 1, {R(14, 1, 360), kUnused, kUnused}},
    {2011, 1, {R(6, 1, 360), kUnused, kUnused}},
    {2016, 1, {R(12, 1, 360), kUnused, kUnused}},
    {2017, 1, {R(10, 1, 360), kUnused, kUnused}},
    {24, 1, {R(10, 1, 90), kUnused, kUnused}},
    {25, 1, {R(10, 1, 90), kUnused, kUnused}},
    {105, 1, {R(10, 1, 360), kUnused, kUnused}},
    {107, 1, {R(10, 1, 360), kUnused, kUnused}},
};
#undef R

// Defaults that depend on the chart frequency come from the K-chart settings.
bool FrequencyDependent(int id) { return id == 1002 || id == 1004 || id == 1030 || id == 2001; }

// Text-parameter indicators and the information list whose first entry is
// their default.
int InfoListOf(int id) {
  switch (id) {
    case 38: return 8;
    case 39: return 10;
    case 40: return 11;
    case 46: return 24;
    default: return 0;
  }
}

}  // namespace

int GetIndicatorGroupId(int nGroupIndex) {
  return nGroupIndex >= 0 && nGroupIndex < kIndicatorGroupCount ? kGroups[nGroupIndex].number : -1;
}

int GetIndicatorCatalogCount(int nGroupIndex) {
  return nGroupIndex >= 0 && nGroupIndex < kIndicatorGroupCount ? kGroups[nGroupIndex].count : 0;
}

int GetIndicatorCatalogGroupName(CString& strName, int nGroup) {
  const Group* g = FindGroup(nGroup);
  if (!g) {
    strName.Empty();
    return 0;
  }
  if (!strName.LoadString(g->nameId)) strName.Empty();
  return g->count;
}

BOOL GetIndicatorCatalogEntry(IndicatorCatalogEntry& entry, int nGroup, int nIndex) {
  entry = IndicatorCatalogEntry{};
  const Group* g = FindGroup(nGroup);
  if (!g || nIndex < 0 || nIndex >= g->count) return FALSE;
  entry.nIndicatorId = g->entries[nIndex].id;
  entry.nHelpId = kHelpBase + g->entries[nIndex].id;
  if (!entry.strName.LoadString(g->entries[nIndex].nameId)) entry.strName.Empty();
  return TRUE;
}

const IndicatorParamRow& GetOverlayParamRow(int nRow) {
  return kOverlayRows[nRow >= 0 && nRow < kOverlayRowCount ? nRow : 0];
}

const SubChartParamRows* FindSubChartParamRows(int nIndicatorId) {
  for (const SubChartParamRows& r : kSubChartRows)
    if (r.nIndicatorId == nIndicatorId) return &r;
  return nullptr;
}

BOOL GetDefaultIndicatorParams(int nIndicatorId, int& p1, int& p2, int& p3, CString& strText, int& nFlag) {
  if (FrequencyDependent(nIndicatorId)) return FALSE;
  int p[3] = {0, 0, 0};
  CString text;
  if (const SubChartParamRows* r = FindSubChartParamRows(nIndicatorId)) {
    for (int j = 0; j < r->nUsed; j++) p[j] = r->rows[j].nDefault;
  } else if (nIndicatorId == 47) {
    p[0] = 2;  // its on/off switch, the second parameter, starts off
  } else if (const int nList = InfoListOf(nIndicatorId)) {
    GetDefaultInfoSymbol(text, nList);
  } else {
    return FALSE;
  }
  p1 = p[0];
  p2 = p[1];
  p3 = p[2];
  strText = text;
  nFlag = 0;
  return TRUE;
}
