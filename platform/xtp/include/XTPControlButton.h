#pragma once
// A plain command button of a bar or menu.
#include "XTPControl.h"

class CXTPControlButton : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlButton)

 public:
  CXTPControlButton() { m_controlType = xtpControlButton; }
};
