#pragma once
// The moving-average periods a chart starts with at each frequency: roughly
// a week, two weeks, a month... in bars of that frequency.
class CMainChartSetting;

// Sets the six periods of pMain for nFreq; frequencies below 2 or above 17
// (and a null setting) leave it unchanged.
void InitDefaultMAPeriods(int nFreq, CMainChartSetting* pMain);
