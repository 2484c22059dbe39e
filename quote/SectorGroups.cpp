/*
 * Turns flat member rows into lookup tables keyed by group and by sub-group, and settles which
 * sub-group a set of settings means. Build walks the rows once and stores the running members
 * whenever the group or sub-group changes, so rows of one group must stand together in the input.
 * ResolveSubGroup reads these tables and therefore needs a successful Build before it.
 */
#include "SectorGroups.h"

#include "SectorModeData.h"

void CSectorGroups::Clear() {
  m_arrGroupIDs.RemoveAll();
  m_mapGroupNames.clear();
  m_mapGroupSubKeys.clear();
  m_mapSubNames.clear();
  m_mapSubMembers.clear();
  m_mapSymbolNames.clear();
}

BOOL CSectorGroups::Build(const CPtrArray* pRows) {
  Clear();
  if (!pRows || pRows->GetSize() == 0) return FALSE;
  CString group, flag, sub, key;
  std::vector<CString> subKeys, members;
  auto store = [&]() {
    if (!subKeys.empty()) m_mapGroupSubKeys[std::string(group)] = subKeys;
    if (!members.empty()) m_mapSubMembers[std::string(key)] = members;
    subKeys.clear();
    members.clear();
  };
  auto startSub = [&](const CString& name, const CString& member) {
    subKeys.push_back(key);
    m_mapSubNames[std::string(key)] = name;
    members.push_back(member);
  };
  bool first = true;
  for (INT_PTR i = 0; i < pRows->GetSize(); i++) {
    const auto* r = static_cast<const CStringArray*>(pRows->GetAt(i));
    if (!r || r->GetSize() < 5) continue;
    const INT_PTR n = r->GetSize();
    // The member's id and name are the last two fields, so they are counted from the row's end and
    // its length may vary.
    const CString member = r->GetAt(n - 2);
    m_mapSymbolNames[std::string(member)] = r->GetAt(n - 1);
    if (first || r->GetAt(1) != group) {
      if (!first) store();
      first = false;
      group = r->GetAt(1);
      flag = r->GetAt(2);
      const CString subName = flag != "0" ? r->GetAt(3) : CString();
      sub = flag != "0" ? r->GetAt(4) : CString();
      key = group + "," + sub;
      m_arrGroupIDs.Add(group);
      m_mapGroupNames[std::string(group)] = r->GetAt(0);
      startSub(subName, member);
    } else if (flag == "0" || r->GetAt(4) == sub) {
      members.push_back(member);
    } else {
      // The group goes on, so its keys stay in subKeys; just the finished sub-group's members are
      // stored here.
      if (!members.empty()) m_mapSubMembers[std::string(key)] = members;
      members.clear();
      sub = r->GetAt(4);
      key = group + "," + sub;
      startSub(r->GetAt(3), member);
    }
  }
  // No later row closes the last group.
  if (!first) store();
  return TRUE;
}

void CSectorGroups::ConvertLegacyGroupID(CSectorModeData* pData) {
  static const char* const kLegacy[] = {"G10010020", "G10010025", "G10010030", "G10010040"};
  const CString id = pData->GetGroupID();
  for (int i = 0; i < 4; i++)
    if (id.CompareNoCase(kLegacy[i]) == 0) {
      CString sub;
      // G10010030 at position 2 becomes "1,3"; an id not in the list changes no index.
      sub.Format("1,%d", i + 1);
      pData->SetGroupIdx("1");
      pData->SetGroupSubIdx(sub);
    }
  pData->SetGroupID("");
}

BOOL CSectorGroups::ResolveSubGroup(CSectorModeData* pData) const {
  if (!pData || m_arrGroupIDs.GetSize() == 0) return FALSE;
  if (!pData->GetGroupID().IsEmpty()) ConvertLegacyGroupID(pData);
  // A sub-group set before, or by the conversion above, is kept without consulting the tables.
  if (!pData->GetGroupSubIdx().IsEmpty()) return TRUE;
  CString group = pData->GetGroupIdx();
  if (group.IsEmpty()) group = m_arrGroupIDs[0];
  const std::vector<CString>* keys = GetSubKeys(group);
  if (!keys || keys->empty()) return FALSE;
  pData->SetGroupIdx(group);
  pData->SetGroupSubIdx(keys->front());
  return TRUE;
}
