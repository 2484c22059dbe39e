#include "ZEVModeData.h"

IMPLEMENT_DYNCREATE(ZEVModeData, CModeData)

void ZEVModeData::CopySettings(const ZEVModeData& o) {
  if (this == &o) return;
  m_nUIType = o.m_nUIType;
  m_nType = o.m_nType;
  m_nColumn = o.m_nColumn;
  m_nShowTitle = o.m_nShowTitle;
  m_nLockSymbol = o.m_nLockSymbol;
  m_nShowHeader = o.m_nShowHeader;
  m_nShowUpDownSymbol = o.m_nShowUpDownSymbol;
  m_nFilterProd = o.m_nFilterProd;
  m_nSortField = o.m_nSortField;
  m_nShowSymbolIDField = o.m_nShowSymbolIDField;
  m_nShowSymbolNameField = o.m_nShowSymbolNameField;
  m_nNameField = o.m_nNameField;
  m_marquee = o.m_marquee;
  CopyArray(m_selectField, o.m_selectField);
  CopyArray(m_checkField, o.m_checkField);
  CopyArray(m_alertSelectField, o.m_alertSelectField);
  CopyArray(m_alertCheckField, o.m_alertCheckField);
}
