#pragma once
// The sector pane's settings sheet (kind 9): one page choosing the group and
// sub-group of information table 26 and what the pane shows of them, over a
// copy of the pane's settings. A group flagged "0" is a national index: one
// Type, no rotation, no sub-groups, index windows or scatter.
#include <FontSizeCombo.h>
#include <ZephSpinBox.h>

#include <map>
#include <vector>

#include "SectorModeData.h"
#include "SettingsSheet.h"

// The controls of the board's table and chart switches, which the settings
// page and the wizard's display page place under their own ids.
struct SectorDisplayIds {
  int header, upDown, cycleMode, cycleSec;
  int fields[CSectorModeData::kFields];
  int type[3], layout[2], showTab, rotate, rotateSec;
};

class CSectorGeneralPage : public CModePropertyPage {
 public:
  enum { IDD = 317 };
  CSectorGeneralPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The groups of the table's rows (rows of fewer than five texts are
  // skipped); public for the tests.
  struct Groups {
    std::vector<CString> keys;                 // group keys in table order
    std::map<CString, CString> names, flags;   // group key -> name, flag
    std::map<CString, CString> subNames;       // "group,sub" -> sub-group name
    std::map<CString, std::vector<CString>> subKeys;  // group key -> its "group,sub" keys
    void Build(const CPtrArray* pRows);
    // The group's place in keys, ignoring case; -1 for none.
    int IndexOfGroup(const CString& group) const;
    // The key's place among the group's keys, ignoring case; -1 for none.
    int IndexOfKey(const CString& group, const CString& key) const;
    // A group flagged "0": a national index, without sub-groups.
    BOOL IsNational(const CString& group) const;
  };
  const Groups& GetGroups() const { return m_groups; }
  // The table's controls follow its switch; a national index has no fields 4 to 7.
  static void EnableTable(CWnd* pPage, const SectorDisplayIds& ids, BOOL bTable, BOOL bNational);
  // The chart's controls follow its switch; a national index has only type 1
  // (ticked here) and no rotation.
  static void EnableChart(CWnd* pPage, const SectorDisplayIds& ids, BOOL bChart, BOOL bNational);
  static const SectorDisplayIds& Ids();
  BOOL IsNationalIndex() const { return m_bNational; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnPaint();
  afx_msg void OnGroupChanged();
  afx_msg void OnSubGroupChanged();
  afx_msg void OnType();
  afx_msg void OnLayout();
  afx_msg void OnShowChart();
  afx_msg void OnShowTable();
  afx_msg void OnSwitch(UINT nID);
  afx_msg void OnCycleMode();
  afx_msg void OnChartRotate();
  afx_msg void OnSizeChanged();
  DECLARE_MESSAGE_MAP()

 private:
  CSectorModeData* Copy() const;
  CString ChosenGroup() const;
  void FillGroups();
  void FillSubGroups();
  void ChartRule();
  void TableRule();
  void NationalRule();
  void Enable(int nID, BOOL bEnable);

  Groups m_groups;
  BOOL m_bNational = FALSE;
  CComboBox m_cbGroup, m_cbSub, m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
  CZephSpinBox m_spinCycle, m_spinRotate;
  int m_nCycleSec = 3;
  int m_nRotateSec = 3;
};

class CSectorSettingSheet : public CModeSettingSheet {
 public:
  explicit CSectorSettingSheet(CWnd* pParent);
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CSectorModeData& GetData() { return m_data; }
  void SetModeData(const CSectorModeData& data) { m_data = data; }
  CSectorGeneralPage& GetGeneralPage() { return m_general; }

 private:
  CSectorModeData m_data;
  CSectorGeneralPage m_general;
};
