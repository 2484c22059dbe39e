#pragma once
// A plain command button of a bar or menu.
#include "XTPControl.h"

class CXTPControlButton : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlButton)

 public:
  CXTPControlButton() { m_controlType = xtpControlButton; }
};

// A caption on a bar that does nothing when clicked (type 8).
class CXTPControlLabel : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlLabel)

 public:
  CXTPControlLabel() {
    m_controlType = xtpControlLabel;
    SetStyle(xtpButtonCaption);
  }
  void OnClick(BOOL, CPoint) override {}
  void OnExecute() override {}
};
