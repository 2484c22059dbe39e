#pragma once
// The history download schedule's window (template 379), owned by the frame
// manager: it owns the scheduler (made, loaded and started when the quote
// link comes up, stopped when it goes, loaded again on the data service's
// schedule change). A task panel lists the exchanges and their symbol types;
// the list shows the chosen type's groups with their window, last and next
// run, state, a menu button and a progress bar. The row menu (1944) starts or
// cancels a download, switches the group's schedule and changes its window;
// 6664 opens the batch schedule dialog. Closing only hides it.
#include <afxcmn.h>
#include <afxwin.h>

#include <memory>
#include <vector>

#include "UserForm.h"
#include "XTButton.h"
#include "XTPTaskPanel.h"
#include "XTResizeDialog.h"
#include "ZephIconButton.h"

class CHistScheduler;
class CHistSchGroup;
class CHistSymType;

// A caption click toggles its group and shows that group's chosen type again.
class CScheduleTaskPanel : public CXTPTaskPanel {
 protected:
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// The group list: a progress bar (6800 + row) and a menu button (6850 + row)
// on each row's cells, kept on them as the list scrolls and its columns move.
class CPrgListCtrl : public CSizedListCtrl {
 public:
  enum { kFirstBar = 6800, kFirstButton = 6850, kLastButton = 6899, kBitmapButton = 97 };
  ~CPrgListCtrl() override;
  void CreateRowControls();
  // Mode 1 sets the bar's range to 0..nValue, 0 its position; 0 when the row has no bar.
  int SetRowProgress(int nRow, int nValue, int nMode);
  void ResetProgress();
  void RepositionRowControls();
  void DestroyRowControls();
  // The rows and their controls.
  void DeleteAllRows();
  CProgressCtrl* GetBar(int nRow) const;
  int m_nProgressColumn = 6;
  int m_nButtonColumn = 5;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<std::unique_ptr<CProgressCtrl>> m_bars;
  std::vector<std::unique_ptr<CZephIconButton>> m_buttons;
};

class CHistScheduleDlg : public CXTResizeDialog {
 public:
  enum { IDD = 379, kIdPanel = 6662, kIdList = 6663, kIdBatch = 6664, kMenuRow = 1944 };
  enum { kCmdUpdateNow = 1945, kCmdCancel = 1946, kCmdTurnOn = 1947, kCmdTurnOff = 1948, kCmdRetime = 1949 };
  enum { kIdsFirstColumn = 37109, kIdsRunning = 37116 };
  enum { kFirstPanelGroup = 10100, kTypesPerExchange = 40 };

  explicit CHistScheduleDlg(CWnd* pParent = NULL);
  ~CHistScheduleDlg() override;
  // The quote link is up: made, loaded and started; 0 when loading or starting failed.
  int StartScheduler();
  // The quote link went: the scheduler stops (its downloads cancelled).
  void StopScheduler();
  // A schedule change of the data service: stops, loads again and starts.
  void ReloadSchedule(LPCSTR lpszText = nullptr);
  // The file read when the configuration document has no schedule.
  void SetCfgFileName(const CString& strName);
  CHistScheduler* GetScheduler() const { return m_pScheduler.get(); }

  // The row showing the group: mode 0 stores the row in the group, 1 rewrites
  // the next run; every mode the state. 0 when no row shows it.
  int RefreshGroup(CHistSchGroup* pGroup, int nMode);
  void RefreshRow(int nRow, int nMode);
  // The row menu's commands on a group, and whether each is offered.
  BOOL IsGroupCommandEnabled(UINT nID, CHistSchGroup* pGroup) const;
  void RunGroupCommand(UINT nID, CHistSchGroup* pGroup);
  // Shows the symbol type's groups (the task panel's click).
  void ShowSymbolType(CHistSymType* pType);
  CHistSymType* GetCurrentType() const { return m_pCurrentType; }
  CPrgListCtrl& GetList() { return m_list; }
  CScheduleTaskPanel& GetTaskPanel() { return m_panel; }
  CHistSchGroup* GroupAt(int nRow) const;

 protected:
  // The schedule's load (tests load their own document).
  virtual BOOL LoadScheduler();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void SetUpList();
  BOOL FillTaskPanel();
  void LogShown();
  void FillGroupList(CHistSymType* pType);
  void WriteColumn(int nRow, int nColumn);
  void ShowGroupMenu(CPoint ptScreen, int nRow);
  void OnWorkerDone(WPARAM wParam, LPARAM lParam);
  void OnProgress(WPARAM wParam, LPARAM lParam);
  void OnBatch();
  void RebuildList();

  CPrgListCtrl m_list;
  CXTButton m_btnBatch, m_btnClose;
  CScheduleTaskPanel m_panel;
  std::unique_ptr<CHistScheduler> m_pScheduler;
  CHistSymType* m_pCurrentType = nullptr;
  CString m_strCfgFile;
};
