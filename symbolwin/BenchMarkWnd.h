#pragma once
// The benchmark comparison window (kind 26) of the single-symbol pane. Until
// the analysis windows are built it draws its kind's name like the
// placeholder and no tab offers it; it keeps the pane's scale setting, which
// the pane hands on whenever the scale changes.
#include "TickChildWnd.h"

class CBenchMarkWnd : public CTickPlaceholderWnd {
  DECLARE_DYNCREATE(CBenchMarkWnd)

 public:
  static constexpr int kKind = 26;
  // Takes the pane's YScale and Percent again and repaints.
  void Rescale();
  void OnSettingsChange() override { Rescale(); }
  BOOL IsAvailable() override { return FALSE; }
  int GetYScale() const { return m_nYScale; }
  int GetPercent() const { return m_nPercent; }

 private:
  int m_nYScale = 0;
  int m_nPercent = 0;
};
