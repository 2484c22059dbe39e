#include "IndicatorCatalog.h"

#include <iterator>



namespace {

struct Entry {
  int id;
  const char* name;
};

// Help topics are commands 36500 + the indicator id.
constexpr int kHelpBase = 36500;

const Entry kTrend[] = {{1, "MA"}, {2, "EMA"}, {3, "BBand"}, {4, "SAR"}, {5, "DMI"}, {6, "TRIX"}};
const Entry kOscillators[] = {{20, "KD"}, {21, "RSI"}, {22, "MACD"}, {23, "W%R"}, {24, "BIAS"}, {25, "CCI"}, {26, "MTM"}};
const Entry kVolume[] = {{40, "VOL"}, {41, "OBV"}, {42, "AR"}, {43, "BR"}, {44, "PSY"}};
const Entry kCommon[] = {{1, "MA"}, {20, "KD"}, {21, "RSI"}, {22, "MACD"}, {40, "VOL"}};
const Entry kPrice[] = {{60, "ATR"}, {61, "STD"}, {62, "ROC"}, {63, "VR"}};

struct Group {
  int number;
  UINT nameId;  // string resource
  const Entry* entries;
  int count;
};

const Group kGroups[] = {
    {0, 47960, kTrend, int(std::size(kTrend))},
    {100, 47961, kOscillators, int(std::size(kOscillators))},
    {200, 47962, kVolume, int(std::size(kVolume))},
    {1000, 47963, kCommon, int(std::size(kCommon))},
    {2000, 47964, kPrice, int(std::size(kPrice))},
};

const Group* FindGroup(int nGroup) {
  for (const Group& g : kGroups)
    if (g.number == nGroup) return &g;
  return nullptr;
}

}  // namespace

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
  entry.strName = g->entries[nIndex].name;
  return TRUE;
}
