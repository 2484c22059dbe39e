#pragma once
// The intraday tick chart with the indicator sub-chart's settings switch on
// (the program keeps it off), over the quote cache's own lists: list 8 (an
// index's counts) is read from list 19, the listed stocks' breadth, which the
// market serves. The including file gives IMPLEMENT_DYNCREATE(CIndOnChartWnd,
// CTickChartWnd) once.
#include "TickChartWnd.h"
#include "zephStock.h"

class CIndOnChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CIndOnChartWnd)

 public:
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override {
    if (nList == 8) pKey->UpdateTick(19);
    return CTickChartWnd::GetTickCurrentIndex(pKey, nList == 8 ? 19 : nList);
  }
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override {
    return CTickChartWnd::GetTickField(pKey, nList == 8 ? 19 : nList, nIndex, nField);
  }

 protected:
  BOOL GetShowIndSetting() override { return TRUE; }
};
