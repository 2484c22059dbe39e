#include "MarketModeData.h"

#include "AttrSetHelper.h"

IMPLEMENT_DYNCREATE(CBarModeData, CModeData)
IMPLEMENT_DYNCREATE(CAdvModeData, CModeData)

CBarModeData::CBarModeData() {
  m_nPaneKind = 2;
  m_barID.Add(3);
  m_select.Add(3);
}

CBarModeData::CBarModeData(const CBarModeData& other) : CModeData(other), m_nShowTitle(other.m_nShowTitle) {
  CopyArray(m_barID, other.m_barID);
  CopyArray(m_select, other.m_select);
}

CBarModeData& CBarModeData::operator=(const CBarModeData& other) {
  if (this != &other) {
    CModeData::operator=(other);
    m_nShowTitle = other.m_nShowTitle;
    CopyArray(m_barID, other.m_barID);
    CopyArray(m_select, other.m_select);
  }
  return *this;
}

void CBarModeData::CopyArray(CUIntArray& to, const CUIntArray& from) {
  if (&to == &from) return;
  to.RemoveAll();
  to.Append(from);
}

BOOL CBarModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    h.SetAttr("ShowTitle", m_nShowTitle);
    SaveFontKeys(h);
    h.SetAttr("BarID", m_barID);
    h.SetAttr("Select", m_select);
    SaveUserSwitches(h);
  });
}

BOOL CBarModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    h.GetAttr("ShowTitle", m_nShowTitle);
    LoadFontKeys(h);
    h.GetAttr("BarID", m_barID);
    h.GetAttr("Select", m_select);
    LoadUserSwitches(h);
  });
}

void CAdvModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  if (m_nAdvID <= 0 || m_nAdvID > 12) m_nAdvID = 1;
}

BOOL CAdvModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    h.SetAttr("ShowTitle", m_nShowTitle);
    SaveFontKeys(h);
    h.SetAttr("AdvID", m_nAdvID);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Overlap", m_nOverlap);
    h.SetAttr("LineWidth", m_nLineWidth);
    SaveUserSwitches(h);
  });
}

BOOL CAdvModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    h.GetAttr("ShowTitle", m_nShowTitle);
    LoadFontKeys(h);
    h.GetOptionalAttr("AdvID", m_nAdvID, 0);
    h.GetOptionalAttr("Type", m_nType, 2);
    h.GetOptionalAttr("Overlap", m_nOverlap, 0);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    LoadUserSwitches(h);
  });
}
