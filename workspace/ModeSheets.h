#pragma once
// The settings sheets of the option and signal panes: each holds a copy of
// its pane's settings that the caller reads back after OK. Their pages belong
// to the panes' own subsystems.
#include "PaneModeData.h"
#include "PaneRecord.h"
#include "SettingsSheet.h"
#include "SignalSettingSheet.h"

class CModeSheetBase : public CModeSettingSheet {
 public:
  CModeSheetBase(CWnd* pParent, int nKind) : CModeSettingSheet("", pParent, nKind) {}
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
  CModeData* GetModeData() override { return &m_data; }
  TData& GetData() { return m_data; }

 private:
  TData m_data;
};

// The signal pane's sheet: SignalSettingSheet.h.
