/*
 * Answers two kinds of question from constant tables: which indicators a group lists, with their
 * names and help commands, and which parameters, limits and defaults an indicator has. Catalogue
 * lookups turn a group's number into its place in the group table and then index its entries,
 * while parameter lookups search the definition table by id. The two are independent: 1017 is
 * listed without a definition row, and the overlays from 3001 up have rows but belong to no group.
 * A user's own record, where there is one, goes before the table's defaults.
 */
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

// An entry's place in its array is the index callers pass to GetIndicatorCatalogEntry, so a line
// inserted in the middle shifts the index of those after it.
const Entry kGroup1000[] = {{1001, 44101}, {1002, 44102}, {1003, 44103}, {1004, 44104}, {1005, 44105}, {1006, 44106}, {1007, 44107}, {1008, 44108}, {1009, 44109}, {1010, 44110}, {1011, 44111}, {1012, 44112}, {1013, 44113}, {1014, 44114}, {1015, 44115}, {1016, 44116}, {1017, 44117}, {1018, 44118}, {1019, 44119}, {1020, 44120}, {1021, 44195}, {1022, 44196}, {1023, 44197}, {1024, 44198}, {1025, 44199}, {1026, 44201}, {1027, 44202}, {1028, 44203}, {1029, 44204}, {1030, 44230}, {1031, 44231}};
const Entry kGroup2000[] = {{2001, 44122}, {2002, 44123}, {2003, 44124}, {2004, 44125}, {2005, 44126}, {2006, 44127}, {2007, 44192}, {2008, 44205}, {2009, 44206}, {2010, 44207}, {2011, 44209}, {2012, 44210}, {2013, 44211}, {2014, 44212}, {2015, 44213}, {2016, 44214}, {2017, 44215}};
// The ids have gaps: 10, 11 and 22 to 26 are listed in group 100, and 31 to 33 in group 200.
// Neither an entry's index nor its group can be worked out from the id.
const Entry kGroup0[] = {{1, 44129}, {2, 44130}, {3, 44131}, {4, 44132}, {5, 44133}, {6, 44134}, {7, 44135}, {8, 44136}, {9, 44137}, {12, 44140}, {13, 44141}, {14, 44142}, {15, 44143}, {16, 44144}, {17, 44145}, {18, 44146}, {19, 44147}, {20, 44148}, {21, 44149}, {27, 44155}, {28, 44156}, {29, 44157}, {30, 44158}, {36, 44164}, {37, 44165}, {38, 44166}, {39, 44167}, {40, 44168}, {41, 44218}, {42, 44219}, {43, 44220}, {44, 44222}, {45, 44223}, {46, 44225}, {47, 44233}, {48, 44234}};
const Entry kGroup100[] = {{10, 44138}, {11, 44139}, {22, 44150}, {23, 44151}, {24, 44152}, {25, 44153}, {26, 44154}, {34, 44162}, {35, 44163}, {101, 44183}, {103, 44185}, {105, 44187}, {106, 44188}, {107, 44189}};
const Entry kGroup200[] = {{31, 44159}, {32, 44160}, {33, 44161}, {201, 44169}, {202, 44170}, {203, 44171}, {204, 44172}, {205, 44173}, {206, 44174}, {207, 44175}, {208, 44176}, {209, 44177}, {210, 44178}, {211, 44179}, {212, 44180}, {213, 44181}, {214, 44232}};

struct Group {
  int number;
  UINT nameId;  // string resource
  const Entry* entries;
  int count;
};

// The number is pasted into the array's name and the count is taken from that array: GROUP(200,
// 44191) becomes {200, 44191, kGroup200, 17}. The count therefore follows when entries are added.
#define GROUP(n, name) {n, name, kGroup##n, int(std::size(kGroup##n))}
const Group kGroups[kIndicatorGroupCount] = {
    GROUP(1000, 44100), GROUP(2000, 44121), GROUP(0, 44128), GROUP(100, 44190), GROUP(200, 44191),
};
#undef GROUP

const Group* FindGroup(int nGroup) {
  const int i = GetIndicatorCatalogGroupIndex(nGroup);
  // An index equal to the group count is the answer for an unknown group; it becomes null here
  // before it can be used as a subscript.
  return i < kIndicatorGroupCount ? &kGroups[i] : nullptr;
}

// The indicator definition table: each indicator with built-in defaults,
// its parameters (default, minimum, maximum, decimals), default text and flag.
#define R(d, lo, hi) IndicatorParamRow{d, lo, hi, 0}
// The three values share the scale that dec gives: RD(2, 1, 10, 1) is 0.2 with limits 0.1 and 1.0.
#define RD(d, lo, hi, dec) IndicatorParamRow{d, lo, hi, dec}
// A row that lists fewer than four parameters has the rest set to zero by the language, which is
// where the zeros of GetDefaultIndicatorParams come from. Keep nUsed equal to the number of
// parameters listed, as loops elsewhere run up to it.
const IndicatorDefRow kDefinitions[] = {
    {3001, 1, {R(5, 1, 720)}, "", 0},
    {3002, 1, {R(10, 1, 720)}, "", 0},
    {3003, 1, {R(20, 1, 720)}, "", 0},
    {3004, 1, {R(30, 1, 720)}, "", 0},
    {3005, 1, {R(60, 1, 720)}, "", 0},
    {3006, 1, {R(240, 1, 720)}, "", 0},
    {3008, 4, {R(10, 1, 360), R(3, 1, 50), R(3, 1, 50), R(1, 1, 5)}, "", 0},
    {3009, 4, {R(20, 1, 360), RD(200, 1, 1000, 2), RD(200, 1, 1000, 2), R(1, 1, 5)}, "", 0},
    {3010, 3, {RD(2, 1, 10, 2), RD(2, 1, 10, 2), RD(2, 1, 10, 1)}, "", 0},
    {3012, 3, {R(9, 1, 360), R(26, 1, 360), R(52, 1, 360)}, "", 0},
    {3013, 1, {R(10, 1, 99)}, "", 0},
    {3014, 1, {R(5, 1, 99)}, "", 0},
    {3015, 0, {}, "", 0},
    {1001, 2, {R(6, 1, 90), R(12, 1, 90)}, "", 0},
    {1002, 1, {R(9, 2, 300)}, "", 0},
    {1003, 1, {R(9, 2, 90)}, "", 0},
    {1004, 3, {R(12, 1, 360), R(26, 1, 360), R(9, 1, 360)}, "", 0},
    {1005, 1, {R(26, 2, 90)}, "", 0},
    {1006, 1, {R(26, 2, 90)}, "", 0},
    {1007, 3, {R(5, 2, 180), R(10, 2, 180), R(20, 2, 180)}, "", 0},
    {1008, 2, {R(3, 2, 45), R(6, 1, 90)}, "", 0},
    {1009, 2, {R(5, 2, 45), R(10, 1, 90)}, "", 0},
    {1010, 1, {R(10, 1, 90)}, "", 0},
    {1011, 1, {R(10, 1, 90)}, "", 0},
    {1012, 3, {R(14, 1, 90), R(28, 1, 90), R(42, 1, 90)}, "", 0},
    {1013, 1, {R(14, 2, 90)}, "", 0},
    {1014, 1, {R(14, 2, 90)}, "", 0},
    {1015, 2, {R(12, 2, 90), R(24, 2, 90)}, "", 0},
    {1016, 3, {R(14, 2, 90), R(28, 2, 90), R(42, 2, 90)}, "", 0},
    {1020, 1, {R(3, 1, 10)}, "", 0},
    {1021, 1, {R(14, 1, 360)}, "", 0},
    {1022, 1, {R(10, 1, 360)}, "", 0},
    {1023, 2, {R(9, 1, 360), R(25, 1, 360)}, "", 0},
    {1024, 1, {R(10, 1, 360)}, "", 0},
    {1025, 2, {R(12, 1, 360), R(12, 1, 360)}, "", 0},
    {1026, 2, {R(9, 1, 360), R(15, 1, 360)}, "", 0},
    {1027, 1, {R(42, 1, 360)}, "", 0},
    {1029, 2, {R(10, 1, 360), R(10, 1, 360)}, "", 0},
    {1030, 1, {R(9, 2, 90)}, "", 0},
    {1031, 1, {R(3, 1, 1000)}, "", 0},
    {2001, 2, {R(5, 0, 360), R(10, 0, 360)}, "", 0},
    {2005, 1, {R(26, 2, 90)}, "", 0},
    {2010, 1, {R(14, 1, 360)}, "", 0},
    {2011, 1, {R(6, 1, 360)}, "", 0},
    {2016, 1, {R(12, 1, 360)}, "", 0},
    {2017, 1, {R(10, 1, 360)}, "", 0},
    {37, 0, {}, "TSE.TW", 0},  // the market index it compares with
    {38, 0, {}, "", 0},
    {39, 0, {}, "", 0},
    {40, 0, {}, "", 0},
    {46, 0, {}, "", 0},
    {47, 1, {R(2, 0, 2)}, "", 0},  // its on/off switch starts off
    {24, 1, {R(10, 1, 90)}, "", 0},
    {25, 1, {R(10, 1, 90)}, "", 0},
    {105, 1, {R(10, 1, 360)}, "", 0},
    {107, 1, {R(10, 1, 360)}, "", 0},
};
#undef RD
#undef R
// Adding or removing a row stops the build until this count is changed too, so a row cannot get
// lost unnoticed.
static_assert(std::size(kDefinitions) == 56);

const IndicatorDefRow* FindDefinition(int nIndicatorId) {
  for (const IndicatorDefRow& r : kDefinitions)
    if (r.nIndicatorId == nIndicatorId) return &r;
  return nullptr;
}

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
  // One past the last index, for which GetIndicatorGroupId answers -1 and GetIndicatorCatalogCount
  // answers 0.
  return kIndicatorGroupCount;
}

IndicatorCatalogGroup GetIndicatorCatalogGroupName(int nGroup) {
  IndicatorCatalogGroup g;
  g.nCount = GetIndicatorCatalogGroupName(g.strName, nGroup);
  return g;
}

IndicatorCatalogEntry GetIndicatorCatalogEntry(int nGroup, int nIndex) {
  IndicatorCatalogEntry e;
  // The BOOL is dropped here; a failed lookup shows in the record itself as ids of 0 and an empty
  // name.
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
  // A name that cannot be loaded does not hide the group: the text is empty but the count is still
  // returned.
  if (!strName.LoadString(g->nameId)) strName.Empty();
  return g->count;
}

BOOL GetIndicatorCatalogEntry(IndicatorCatalogEntry& entry, int nGroup, int nIndex) {
  // Cleared first, so a failed lookup leaves nothing from an earlier call in the caller's record.
  entry = IndicatorCatalogEntry{};
  const Group* g = FindGroup(nGroup);
  if (!g || nIndex < 0 || nIndex >= g->count) return FALSE;
  entry.nIndicatorId = g->entries[nIndex].id;
  entry.nHelpId = kHelpBase + g->entries[nIndex].id;
  if (!entry.strName.LoadString(g->entries[nIndex].nameId)) entry.strName.Empty();
  return TRUE;
}

const IndicatorParamRow& GetOverlayParamRow(int nRow) {
  // The averages' one parameter each, then the channel's, the band's and the SAR's.
  if (nRow < 0 || nRow >= kOverlayRowCount) nRow = 0;
  // Rows 0 to 5 are ids 3001 to 3006 in step. The result of FindDefinition is used without a null
  // test here and below, so the rows 3001 to 3006, 3008, 3009 and 3010 must stay in the table.
  if (nRow < kRowChannel1) return FindDefinition(3001 + nRow)->rows[0];
  if (nRow < kRowBand1) return FindDefinition(3008)->rows[nRow - kRowChannel1];
  // Row 11, for example, is the second parameter of 3009: 11 minus 10 gives index 1.
  if (nRow < kRowSAR1) return FindDefinition(3009)->rows[nRow - kRowBand1];
  return FindDefinition(3010)->rows[nRow - kRowSAR1];
}

const SubChartParamRows* FindSubChartParamRows(int nIndicatorId) {
  // The overlays are the main chart's; rows without parameters have nothing to edit.
  const IndicatorDefRow* r = nIndicatorId < 3000 ? FindDefinition(nIndicatorId) : nullptr;
  return r && r->nUsed > 0 ? r : nullptr;
}

BOOL GetDefaultIndicatorParams(int nIndicatorId, int& p1, int& p2, int& p3, CString& strText, int& nFlag) {
  // These ids do have definition rows, which serve for their limits; their defaults are refused
  // here so that the caller takes those of its frequency.
  if (FrequencyDependent(nIndicatorId)) return FALSE;
  const IndicatorDefRow* r = FindDefinition(nIndicatorId);
  if (!r) return FALSE;
  p1 = r->rows[0].nDefault;
  p2 = r->rows[1].nDefault;
  p3 = r->rows[2].nDefault;
  // Zero means no list, so one call both finds and tests it. Id 39 gives 10 and takes its text
  // from that list; id 37 gives 0 and takes "TSE.TW" from its row.
  if (const int nList = InfoListOf(nIndicatorId))
    GetDefaultInfoSymbol(strText, nList);
  else
    strText = r->lpszText;
  nFlag = r->nFlag;
  return TRUE;
}

BOOL GetUserIndicatorParams(const CIndicatorParamMap* pMap, int nIndicatorId, int& p1, int& p2, int& p3,
                            CString& strText, int& nFlag) {
  // Without a map the iterator is only a placeholder of the right type; the null test in the next
  // condition comes first, so it is never compared.
  const auto it = pMap ? pMap->find(nIndicatorId) : CIndicatorParamMap::const_iterator();
  if (!pMap || it == pMap->end()) return GetDefaultIndicatorParams(nIndicatorId, p1, p2, p3, strText, nFlag);
  const std::vector<int>& p = it->second.params;
  // A user's record replaces the defaults as a whole. Parameters it lacks read as 0 and not as the
  // table's value, and it also answers for the ids whose defaults depend on the frequency.
  p1 = p.size() > 0 ? p[0] : 0;
  p2 = p.size() > 1 ? p[1] : 0;
  p3 = p.size() > 2 ? p[2] : 0;
  strText = it->second.strText;
  nFlag = it->second.nFlag;
  return TRUE;
}
