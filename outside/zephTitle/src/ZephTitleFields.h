#pragma once
// The field dictionary and the system column sets.
#include <afx.h>

#include <string>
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
  const char* name;  // CP950
  unsigned text;     // its name in the region library
};

// A system set's name is stored (SysTitleList.xml) as it is here; only what
// is shown is the region's.
struct SysTitleDef {
  const char* id;
  const char* name;  // CP950
  int cycle;
  const char* value;
  unsigned text;  // its name in the region library
};

const std::vector<FieldDef>& Fields();
const std::vector<GroupDef>& Groups();
const std::vector<SysTitleDef>& SysTitles();

// String nID of the region library (none for 0), else the built-in CP950
// text in the program's code page.
CString RegionText(unsigned nID, const char* pszBuiltIn);
// The name a set shows: a system set still under its built-in name shows the
// region's name for it; any other name is shown as stored.
std::string ShownSetName(const std::string& id, const std::string& name, bool system);

}  // namespace ztitle
