/*
 * Reads view groups from property-exchange XML into CGroupDoc objects that the map owns, one for
 * each group number. LoadFromText and ReloadGroup drop the stored group and then pass a node to
 * LoadGroup, which does the reading. Callers fetch the result with GetGroup; that pointer dies
 * when the group is loaded again or the map is cleared.
 */
#include "GroupDoc.h"

#include "XTPPropExchange.h"

namespace {

// The toolkit call works on an unsigned DWORD; the cast back turns a default of 0xFFFFFFFF into -1
// again, which InitView relies on.
int ReadInt(CXTPPropExchangeXMLNode* pNode, LPCSTR lpszName, DWORD nDefault) {
  DWORD value = nDefault;
  PX_DWord(pNode, lpszName, value, nDefault);
  return static_cast<int>(value);
}

CPoint ReadPoint(CXTPPropExchangeXMLNode* pNode, LPCSTR lpszName) {
  POINT pt{-1, -1};
  PX_Point(pNode, lpszName, pt, POINT{-1, -1});
  return CPoint(pt);
}

}  // namespace

CString CGroupDoc::GetViewText(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arrViewText.GetSize() ? m_arrViewText[nIndex] : CString();
}

CString CGroupDoc::GetViewDescription(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arrViewDesc.GetSize() ? m_arrViewDesc[nIndex] : CString();
}

BOOL CGroupDocMap::LoadFromText(LPCSTR lpszXml, int nGroup) {
  if (!lpszXml || !*lpszXml) return FALSE;
  CXTPPropExchangeXMLNode root(TRUE, NULL, "DovekConfig");
  if (!root.LoadFromString(lpszXml)) return FALSE;
  // Erased only after the text has parsed, so bad text costs nothing; without the erase, a text
  // lacking this group would leave the old one in place.
  m_groups.erase(nGroup);
  return LoadGroup(&root, nGroup);
}

BOOL CGroupDocMap::ReloadGroup(CXTPPropExchangeXMLNode* pNode, int nGroup) {
  if (!pNode) return FALSE;
  m_groups.erase(nGroup);
  return LoadGroup(pNode, nGroup);
}

BOOL CGroupDocMap::LoadGroup(CXTPPropExchangeXMLNode* pNode, int nGroup) {
  if (!pNode) return FALSE;
  // PX_ calls can read or write; this makes them read.
  pNode->SetLoading(TRUE);
  std::unique_ptr<CXTPPropExchangeEnumerator> sections(pNode->GetEnumerator("GroupDoc"));
  POSITION pos = sections->GetPosition();
  while (pos) {
    std::unique_ptr<CXTPPropExchangeXMLNode> section(sections->GetNext(pos));
    section->SetCompactMode(TRUE);
    // A section without an ID reads as 0 and so belongs to group 0.
    if (ReadInt(section.get(), "ID", 0) != nGroup) continue;
    auto group = std::make_unique<CGroupDoc>();
    group->m_nID = nGroup;
    group->m_bHtmlMode = ReadInt(section.get(), "HtmlMode", 0) == 1;
    group->m_nViewCount = ReadInt(section.get(), "ViewCount", 0);
    group->m_bPreCreate = ReadInt(section.get(), "PreCreate", 0) == 1;
    group->m_nInitView = ReadInt(section.get(), "InitView", static_cast<DWORD>(-1));
    group->m_ptOrderView = ReadPoint(section.get(), "OrderView");
    group->m_ptQueryView = ReadPoint(section.get(), "QueryView");
    group->m_ptPreOrderView = ReadPoint(section.get(), "PreOrderView");
    group->m_ptMatchView = ReadPoint(section.get(), "MatchView");
    group->m_ptOrderBucket = ReadPoint(section.get(), "OrderBucket");
    // A ViewCount of 2 reads View-0 and View-1. Both arrays get one entry in each round, so an
    // index means the same view in either.
    for (int i = 0; i < group->m_nViewCount; ++i) {
      CString name;
      name.Format("%s%d", "View-", i);
      std::unique_ptr<CXTPPropExchangeXMLNode> view(section->GetSection(name));
      group->m_arrViewText.Add(view->GetSectionXML());
      view->SetCompactMode(TRUE);
      CString desc;
      PX_String(view.get(), "Description", desc, "Unkown");
      group->m_arrViewDesc.Add(desc);
    }
    m_groups[nGroup] = std::move(group);
  }
  // TRUE does not mean that a section matched; GetGroup returns null if none did and nothing was
  // stored before.
  return TRUE;
}

CGroupDoc* CGroupDocMap::GetGroup(int nGroup) const {
  auto it = m_groups.find(nGroup);
  return it == m_groups.end() ? nullptr : it->second.get();
}
