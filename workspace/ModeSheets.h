#pragma once
// The settings sheets of the K-chart, option and signal panes: each holds a
// copy of its pane's settings that the caller reads back after OK. Their
// pages belong to the panes' own subsystems.
#include <afxdlgs.h>

#include "KChartModeData.h"
#include "PaneModeData.h"

class CModeSheetBase : public CPropertySheet {
 public:
  explicit CModeSheetBase(CWnd* pParent) : CPropertySheet("", pParent) {}
  void SetOption(int nOption) { m_nOption = nOption; }
  int GetOption() const { return m_nOption; }

 private:
  int m_nOption = 0;
};

template <class TData>
class CModeSheet : public CModeSheetBase {
 public:
  using CModeSheetBase::CModeSheetBase;
  void SetModeData(const TData& data) { m_data = data; }
  TData& GetModeData() { return m_data; }

 private:
  TData m_data;
};

class CKChartSettingSheet : public CModeSheet<CKChartModeData> {
 public:
  using CModeSheet::CModeSheet;
  void SetStartPage(int nPage) { m_nStartPage = nPage; }
  int GetStartPage() const { return m_nStartPage; }

 private:
  int m_nStartPage = 0;
};

class COptionSettingSheet : public CModeSheet<COptionModeData> {
 public:
  using CModeSheet::CModeSheet;
};

class CSignalSettingSheet : public CModeSheet<CSignalModeData> {
 public:
  using CModeSheet::CModeSheet;
};
