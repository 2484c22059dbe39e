#pragma once
// The field dictionary and the system column sets.
#include <vector>

namespace ztitle {

// Field names in the region library: string kFieldNameBase + field.
constexpr int kFieldNameBase = 53000;
constexpr int kFieldNameSpan = 1024;

struct FieldDef {
  int field;
  const char* name;   // CP950
  const char* group;  // group id
};

struct GroupDef {
  const char* id;
  const char* name;
};

struct SysTitleDef {
  const char* id;
  const char* name;
  int cycle;
  const char* value;
};

const std::vector<FieldDef>& Fields();
const std::vector<GroupDef>& Groups();
const std::vector<SysTitleDef>& SysTitles();

}  // namespace ztitle
