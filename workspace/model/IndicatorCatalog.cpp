#include "IndicatorCatalog.h"

#include <algorithm>
#include <iterator>

#include "DrawHelpers.h"
#include "KChartModeData.h"

namespace {

struct Entry {
  int id;
  UINT nameId;  // string resource
};

// Help topics are commands 36500 + the indicator id.
constexpr int kHelpBase = 36500;

const Entry kGroup1000[] = {{1001, 44101}, {1002, 44102}, {1003, 44103}, {1004, 44104}, {1005, 44105}, {1006, 44106}, {1007, 44107}, {1008, 44108}, {1009, 44109}, {1010, 44110}, {1011, 44111}, {1012, 44112}, {1013, 44113}, {1014, 44114}, {1015, 44115}, {1016, 44116}, {1017, 44117}, {1018, 44118}, {1019, 44119}, {1020, 44120}, {1021, 44195}, {1022, 44196}, {1023, 44197}, {1024, 44198}, {1025, 44199}, {1026, 44201}, {1027, 44202}, {1028, 44203}, {1029, 44204}, {1030, 44230}, {1031, 44231}};
const Entry kGroup2000[] = {{2001, 44122}, {2002, 44123}, {2003, 44124}, {2004, 44125}, {2005, 44126}, {2006, 44127}, {2007, 44192}, {2008, 44205}, {2009, 44206}, {2010, 44207}, {2011, 44209}, {2012, 44210}, {2013, 44211}, {2014, 44212}, {2015, 44213}, {2016, 44214}, {2017, 44215}};
const Entry kGroup0[] = {{1, 44129}, {2, 44130}, {3, 44131}, {4, 44132}, {5, 44133}, {6, 44134}, {7, 44135}, {8, 44136}, {9, 44137}, {12, 44140}, {13, 44141}, {14, 44142}, {15, 44143}, {16, 44144}, {17, 44145}, {18, 44146}, {19, 44147}, {20, 44148}, {21, 44149}, {27, 44155}, {28, 44156}, {29, 44157}, {30, 44158}, {36, 44164}, {37, 44165}, {38, 44166}, {39, 44167}, {40, 44168}, {41, 44218}, {42, 44219}, {43, 44220}, {44, 44222}, {45, 44223}, {46, 44225}, {47, 44233}, {48, 44234}};
const Entry kGroup100[] = {{10, 44138}, {11, 44139}, {22, 44150}, {23, 44151}, {24, 44152}, {25, 44153}, {26, 44154}, {34, 44162}, {35, 44163}, {101, 44183}, {103, 44185}, {105, 44187}, {106, 44188}, {107, 44189}};
const Entry kGroup200[] = {{31, 44159}, {32, 44160}, {33, 44161}, {201, 44169}, {202, 44170}, {203, 44171}, {204, 44172}, {205, 44173}, {206, 44174}, {207, 44175}, {208, 44176}, {209, 44177}, {210, 44178}, {211, 44179}, {212, 44180}, {213, 44181}, {214, 44232}};

struct Group {
  int number;
  UINT nameId;  // string resource
  const Entry* entries;
  int count;
};

#define GROUP(n, name) {n, name, kGroup##n, int(std::size(kGroup##n))}
const Group kGroups[kIndicatorGroupCount] = {
    GROUP(1000, 44100), GROUP(2000, 44121), GROUP(0, 44128), GROUP(100, 44190), GROUP(200, 44191),
};
#undef GROUP

const Group* FindGroup(int nGroup) {
  const int i = GetIndicatorCatalogGroupIndex(nGroup);
  return i < kIndicatorGroupCount ? &kGroups[i] : nullptr;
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

int GetIndicatorCatalogGroupIndex(int nGroup) {
  for (int i = 0; i < kIndicatorGroupCount; i++)
    if (kGroups[i].number == nGroup) return i;
  return kIndicatorGroupCount;
}

IndicatorCatalogGroup GetIndicatorCatalogGroupName(int nGroup) {
  IndicatorCatalogGroup g;
  g.nCount = GetIndicatorCatalogGroupName(g.strName, nGroup);
  return g;
}

IndicatorCatalogEntry GetIndicatorCatalogEntry(int nGroup, int nIndex) {
  IndicatorCatalogEntry e;
  GetIndicatorCatalogEntry(e, nGroup, nIndex);
  return e;
}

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
  // The overlays: the averages' one row each, then the channel's, band's and SAR's first three.
  static constexpr struct {
    int id, row, used;
  } kOverlays[] = {{3001, kRowMA1, 1},     {3002, kRowMA1 + 1, 1}, {3003, kRowMA1 + 2, 1}, {3004, kRowMA1 + 3, 1},
                   {3005, kRowMA1 + 4, 1}, {3006, kRowMA1 + 5, 1}, {3008, kRowChannel1, 3}, {3009, kRowBand1, 3},
                   {3010, kRowSAR1, 3}};
  static constexpr struct {
    int id, p[3];
  } kOtherOverlays[] = {{3012, {9, 26, 52}}, {3013, {10, 0, 0}}, {3014, {5, 0, 0}}, {3015, {0, 0, 0}}};
  const auto overlay = std::find_if(std::begin(kOverlays), std::end(kOverlays),
                                    [nIndicatorId](const auto& o) { return o.id == nIndicatorId; });
  const auto other = std::find_if(std::begin(kOtherOverlays), std::end(kOtherOverlays),
                                  [nIndicatorId](const auto& o) { return o.id == nIndicatorId; });
  if (overlay != std::end(kOverlays)) {
    for (int j = 0; j < overlay->used; j++) p[j] = kOverlayRows[overlay->row + j].nDefault;
  } else if (other != std::end(kOtherOverlays)) {
    std::copy(std::begin(other->p), std::end(other->p), p);
  } else if (const SubChartParamRows* r = FindSubChartParamRows(nIndicatorId)) {
    for (int j = 0; j < r->nUsed; j++) p[j] = r->rows[j].nDefault;
  } else if (nIndicatorId == 37) {
    text = "TSE.TW";  // the market index it compares with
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

BOOL GetUserIndicatorParams(const CIndicatorParamMap* pMap, int nIndicatorId, int& p1, int& p2, int& p3,
                            CString& strText, int& nFlag) {
  const auto it = pMap ? pMap->find(nIndicatorId) : CIndicatorParamMap::const_iterator();
  if (!pMap || it == pMap->end()) return GetDefaultIndicatorParams(nIndicatorId, p1, p2, p3, strText, nFlag);
  const std::vector<int>& p = it->second.params;
  p1 = p.size() > 0 ? p[0] : 0;
  p2 = p.size() > 1 ? p[1] : 0;
  p3 = p.size() > 2 ? p[2] : 0;
  strText = it->second.strText;
  nFlag = it->second.nFlag;
  return TRUE;
}
