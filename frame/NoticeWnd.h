#pragma once
// The warning indicator of a main frame, in its top-right corner: the quote
// service's warnings in force light it (CWarnIndicator); the text of the last
// one is kept for whoever shows it in words.
#include "WarnIndicator.h"

class CNoticeWnd : public CWarnIndicator {
 public:
  BOOL Create(CWnd* pFrame);
  // (warning type, 1 in force / 0 lifted).
  void SetWarning(int nType, int nFlag);
  // The last warning type put in force while any is; 0 when none is.
  int GetWarningType() const { return m_nType; }
  CString GetText() const;

 protected:
  void ShowIndicator(BOOL bShow) override;

 private:
  int m_nType = 0;
};
