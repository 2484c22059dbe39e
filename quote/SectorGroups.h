#pragma once
// The sector pane's groups, read from information table 26: one row per
// member (group name, group id, sub-group flag, sub-group name, sub-group id,
// ..., member id, member name). A sub-group key is "group,sub" ("4," for a
// group without sub-groups).
#include <afxcoll.h>

#include <map>
#include <string>
#include <vector>

class CSectorModeData;

class CSectorGroups {
 public:
  // Rebuilds the tables from the rows (CStringArray*); FALSE when there are none.
  BOOL Build(const CPtrArray* pRows);
  void Clear();

  // The old single group ids name sub-groups of "1"; GroupID is emptied.
  static void ConvertLegacyGroupID(CSectorModeData* pData);
  // The sub-group the settings choose, filling GroupIdx/GroupSubIdx with the
  // first one where they are empty; FALSE when there is none to choose.
  BOOL ResolveSubGroup(CSectorModeData* pData) const;

  const CStringArray& GetGroupIDs() const { return m_arrGroupIDs; }
  // Empty texts for unknown ids.
  CString GetGroupName(const CString& strGroup) const { return Find(m_mapGroupNames, strGroup); }
  CString GetSubName(const CString& strKey) const { return Find(m_mapSubNames, strKey); }
  CString GetSymbolName(const CString& strID) const { return Find(m_mapSymbolNames, strID); }
  const std::vector<CString>* GetSubKeys(const CString& strGroup) const { return FindList(m_mapGroupSubKeys, strGroup); }
  const std::vector<CString>* GetMembers(const CString& strKey) const { return FindList(m_mapSubMembers, strKey); }

 private:
  using TextMap = std::map<std::string, CString>;
  using ListMap = std::map<std::string, std::vector<CString>>;
  static CString Find(const TextMap& m, const CString& k) {
    auto it = m.find(std::string(k));
    return it == m.end() ? CString() : it->second;
  }
  static const std::vector<CString>* FindList(const ListMap& m, const CString& k) {
    auto it = m.find(std::string(k));
    return it == m.end() ? nullptr : &it->second;
  }

  CStringArray m_arrGroupIDs;
  TextMap m_mapGroupNames;
  ListMap m_mapGroupSubKeys;
  TextMap m_mapSubNames;
  ListMap m_mapSubMembers;
  TextMap m_mapSymbolNames;
};
