/*
 * Copies the user pane's settings and moves them to and from a page's attribute set by name. Save
 * and Load use the same six attribute names, so a new setting has to be added to both and to the
 * assignment operator, or it is lost on that path.
 */
#include "UserPaneModeData.h"

#include "AttrSetHelper.h"

IMPLEMENT_DYNCREATE(CUserPaneModeData, CModeData)

CUserPaneModeData::CUserPaneModeData() { m_nPaneKind = kPaneKind; }

CUserPaneModeData& CUserPaneModeData::operator=(const CUserPaneModeData& other) {
  if (this == &other) return *this;
  CModeData::operator=(other);
  m_strLinkAddr = other.m_strLinkAddr;
  m_nShowScroll = other.m_nShowScroll;
  m_strWFilterParam = other.m_strWFilterParam;
  m_nActiveItem = other.m_nActiveItem;
  m_nCollapse = other.m_nCollapse;
  m_rcPreClient = other.m_rcPreClient;
  return *this;
}

// Null and empty input both leave the old value, so this setter cannot clear the parameter; only
// Load or an assignment can empty it.
void CUserPaneModeData::SetWFilterParam(LPCSTR lpszParam) {
  if (lpszParam && *lpszParam) m_strWFilterParam = lpszParam;
}

BOOL CUserPaneModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    h.SetAttr("LinkAddr", m_strLinkAddr);
    h.SetAttr("ShowScroll", m_nShowScroll);
    h.SetAttr("WFilterParam", m_strWFilterParam);
    h.SetAttr("ActiveItem", m_nActiveItem);
    h.SetAttr("Collapse", m_nCollapse);
    h.SetAttr("PreClient", m_rcPreClient);
  });
}

BOOL CUserPaneModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    h.GetOptionalAttr("LinkAddr", m_strLinkAddr, "about:blank");
    h.GetOptionalAttr("ShowScroll", m_nShowScroll, 1);
    h.GetOptionalAttr("WFilterParam", m_strWFilterParam, "");
    h.GetOptionalAttr("ActiveItem", m_nActiveItem, int(kDefaultActiveItem));
    h.GetOptionalAttr("Collapse", m_nCollapse, 0);
    h.GetOptionalAttr("PreClient", m_rcPreClient, CRect(0, 0, 0, 0));
  });
}
