#pragma once
// The compact mode's trade report view, which the quick report pane shows in
// layout 8 for its deal type; its contents come with the compact mode.
#include "QuickReportViews.h"

class CMiniTradeDlgReport : public CQuickReportView {
  DECLARE_DYNCREATE(CMiniTradeDlgReport)

 public:
  CMiniTradeDlgReport() : CQuickReportView("CMiniTradeDlgReport") {}
};
