/*
 * Serves the indicator groups and their entries from constant tables, with names loaded from
 * string resources on request. GetIndicatorGroupId and GetIndicatorCatalogCount take a position in
 * kGroups, while the name and entry functions take a group number. A caller listing everything
 * therefore turns a position into a number first, then asks for entries 0 to count - 1.
 */
#include "IndicatorCatalog.h"

#include <iterator>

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
// Ids don't tell the group: 10, 11, 22 to 26, 34 and 35 are listed here, and 31 to 33 in group
// 200, so membership comes from the tables alone.
const Entry kGroup100[] = {{10, 46284}, {11, 46285}, {22, 46286}, {23, 46287}, {24, 46288}, {25, 46289}, {26, 46290}, {34, 46291}, {35, 46292}, {101, 46293}, {103, 46294}, {105, 46295}, {106, 46296}, {107, 46297}};
const Entry kGroup200[] = {{31, 46298}, {32, 46299}, {33, 46300}, {201, 46301}, {202, 46302}, {203, 46303}, {204, 46304}, {205, 46305}, {206, 46306}, {207, 46307}, {208, 46308}, {209, 46309}, {210, 46310}, {211, 46311}, {212, 46312}, {213, 46313}, {214, 46314}};

struct Group {
  int number;
  UINT nameId;  // string resource
  const Entry* entries;
  int count;
};

// Pastes the number into the table's name and takes the count from the array: GROUP(1000, 47963)
// becomes {1000, 47963, kGroup1000, 31}. Entries added to a table are counted without further
// change.
#define GROUP(n, name) {n, name, kGroup##n, int(std::size(kGroup##n))}
// This order is what group positions mean: position 0 is group 1000, position 2 is group 0.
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

}  // namespace

int GetIndicatorGroupId(int nGroupIndex) {
  // Out of range gives -1, because 0 is a real group number.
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
  // A name that fails to load is left empty, but the count is still returned.
  if (!strName.LoadString(g->nameId)) strName.Empty();
  return g->count;
}

BOOL GetIndicatorCatalogEntry(IndicatorCatalogEntry& entry, int nGroup, int nIndex) {
  entry = IndicatorCatalogEntry{};
  const Group* g = FindGroup(nGroup);
  if (!g || nIndex < 0 || nIndex >= g->count) return FALSE;
  entry.nIndicatorId = g->entries[nIndex].id;
  // Indicator 1001 gets help id 37501.
  entry.nHelpId = kHelpBase + g->entries[nIndex].id;
  if (!entry.strName.LoadString(g->entries[nIndex].nameId)) entry.strName.Empty();
  return TRUE;
}

// An index out of range falls back to row 0, so the reference is always valid; it points to static
// data.
const IndicatorParamRow& GetOverlayParamRow(int nRow) {
  return kOverlayRows[nRow >= 0 && nRow < kOverlayRowCount ? nRow : 0];
}
