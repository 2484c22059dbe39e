/*
 * Copies a settings object: the CModeData part first, then the column.
 */
#include "ZEVModeData.h"

ZEVModeData& ZEVModeData::operator=(const ZEVModeData& other) {
  CModeData::operator=(other);
  CopySettings(other);
  return *this;
}

void ZEVModeData::CopySettings(const ZEVModeData& other) { m_nColumn = other.m_nColumn; }
