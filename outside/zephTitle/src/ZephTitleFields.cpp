// Quote field names by number, as the quote grids caption them.
#include "ZephTitleFields.h"

namespace ztitle {

const std::vector<FieldDef>& Fields() {
  static const std::vector<FieldDef> fields = {
      {1, "代碼", "BASE"},        {2, "名稱", "BASE"},        {3, "日期", "BASE"},
      {5, "市場狀態", "BASE"},    {6, "參考價", "PRICE"},     {7, "開盤", "PRICE"},
      {8, "最高", "PRICE"},       {9, "最低", "PRICE"},       {10, "漲停", "PRICE"},
      {11, "跌停", "PRICE"},      {12, "狀態", "BASE"},       {47, "時間", "BASE"},
      {48, "成交", "PRICE"},      {49, "買進", "PRICE"},      {50, "賣出", "PRICE"},
      {51, "單量", "VOLUME"},     {52, "總量", "VOLUME"},     {78, "漲跌", "PRICE"},
      {79, "幅度", "PRICE"},      {101, "買量", "VOLUME"},    {102, "賣量", "VOLUME"},
      {114, "內含價值", "OPTION"}, {128, "單位", "BASE"},      {151, "時間價值", "OPTION"},
      {184, "契約代碼", "BASE"},  {219, "波動率", "OPTION"},
  };
  return fields;
}

const std::vector<GroupDef>& Groups() {
  static const std::vector<GroupDef> groups = {
      {"BASE", "基本資料"}, {"PRICE", "價格"}, {"VOLUME", "成交量"}, {"OPTION", "選擇權"},
  };
  return groups;
}

const std::vector<SysTitleDef>& SysTitles() {
  static const std::vector<SysTitleDef> titles = {
      {"SYS_QUOTE", "報價", 0, "1|2,48,49,50,78,79,51,52,7,8,9,6"},
      {"SYS_FUTURE", "期貨", 0, "1|2,48,49|101,50|102,78,79,52,6"},
      {"SYS_OPTION", "選擇權", 0, "1|2,48,49,50,78,52,114,151,219"},
  };
  return titles;
}

}  // namespace ztitle
