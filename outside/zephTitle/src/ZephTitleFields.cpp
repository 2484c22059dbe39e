// Quote field names by number, as the quote grids caption them; the region
// library carries the same names (string 53000 + field) and is read first.
#include "ZephTitleFields.h"

#include <afxwin.h>

#include "zwin/Utf8.h"

namespace ztitle {

// Built on the first call, so other files can use the table while their own globals are being
// initialised. Field numbers have gaps, so a position in the table is not a field number. Each
// group id must match one in Groups(), or the field appears only in the full list.
const std::vector<FieldDef>& Fields() {
  static const std::vector<FieldDef> fields = {
      {1, "代碼", "BASE"},
      {2, "名稱", "BASE"},
      {3, "日期", "BASE"},
      {5, "市場狀態", "BASE"},
      {6, "參考價", "PRICE"},
      {7, "開盤", "PRICE"},
      {8, "最高", "PRICE"},
      {9, "最低", "PRICE"},
      {10, "漲停", "PRICE"},
      {11, "跌停", "PRICE"},
      {12, "狀態", "BASE"},
      {47, "時間", "BASE"},
      {48, "成交", "PRICE"},
      {49, "買進", "PRICE"},
      {50, "賣出", "PRICE"},
      {51, "單量", "VOLUME"},
      {52, "總量", "VOLUME"},
      {78, "漲跌", "PRICE"},
      {79, "幅度", "PRICE"},
      {101, "買量", "VOLUME"},
      {102, "賣量", "VOLUME"},
      {114, "內含價值", "OPTION"},
      {128, "單位", "BASE"},
      {137, "Delta", "OPTION"},
      {138, "Gamma", "OPTION"},
      {139, "Vega", "OPTION"},
      {140, "Theta", "OPTION"},
      {141, "隱含波動率", "OPTION"},
      {142, "理論價", "OPTION"},
      {143, "價內外", "OPTION"},
      {144, "實質槓桿", "OPTION"},
      {151, "時間價值", "OPTION"},
      {155, "英文名稱", "BASE"},
      {156, "全名", "BASE"},
      {157, "別名", "BASE"},
      {164, "簡稱", "BASE"},
      {184, "契約代碼", "BASE"},
      {219, "波動率", "OPTION"},
      {265, "標的代碼", "OPTION"},
      {266, "標的名稱", "OPTION"},
      {267, "標的市場", "OPTION"},
      {268, "標的價", "OPTION"},
      {269, "標的漲跌", "OPTION"},
      {270, "標的幅度", "OPTION"},
      {271, "標的總量", "OPTION"},
      {272, "溢價比", "OPTION"},
      {273, "剩餘天數", "OPTION"},
  };
  return fields;
}

const std::vector<GroupDef>& Groups() {
  static const std::vector<GroupDef> groups = {
      {"BASE", "基本資料", 52880}, {"PRICE", "價格", 52881}, {"VOLUME", "成交量", 52882}, {"OPTION", "選擇權", 52883},
  };
  return groups;
}

// In these values "49|101" is one column with field 49 on the first level and 101 on the second.
// Load creates the sets in this order, so the first one is the manager's default.
const std::vector<SysTitleDef>& SysTitles() {
  static const std::vector<SysTitleDef> titles = {
      {"SYS_QUOTE", "報價", 0, "2|1,48,49,50,78,79,51,52,7,8,9,6", 52885},
      {"SYS_FUTURE", "期貨", 0, "2|1,48,49|101,50|102,78,79,52,6", 52886},
      {"SYS_OPTION", "選擇權", 0, "2|1,48,49,50,78,52,114,151,219", 52887},
  };
  return titles;
}

CString RegionText(unsigned nID, const char* pszBuiltIn) {
  char res[260];
  // LoadStringA returns 0 when the string does not exist, and then the built-in text is used. An
  // nID of 0 skips the lookup. Text longer than the buffer is cut to 259 bytes.
  if (nID && LoadStringA(AfxGetResourceHandle(), nID, res, sizeof res) > 0) return res;
  return zwin::ToAnsiCodePage(pszBuiltIn ? pszBuiltIn : "", 950).c_str();
}

std::string ShownSetName(const std::string& id, const std::string& name, bool system) {
  // Both id and name must match. A system set the user has renamed falls through and shows its
  // stored name, as does any user set, even one named like a system set.
  if (system)
    for (const SysTitleDef& d : SysTitles())
      if (id == d.id && name == d.name) return static_cast<LPCSTR>(RegionText(d.text, d.name));
  return name;
}

}  // namespace ztitle
