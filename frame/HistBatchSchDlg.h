#pragma once
// Many scheduled history downloads set at once (template 381): every group
// of the schedule with a check box, one time window; OK switches the checked
// groups on with that window fitted into each one's default window, and the
// others off. A window whose start is not before its end shows 37121.
#include <afxcmn.h>
#include <afxwin.h>

#include <ctime>

#include "XTButton.h"
#include "XTCheckListBox.h"

class CHistExchMap;
class CHistSchGroup;

class CHistBatchSchDlg : public CDialog {
 public:
  enum { IDD = 381, kIdStart = 6668, kIdEnd = 6669, kIdList = 6670, kIdDefault = 6671, kIdAll = 6672,
         kIdNone = 6673 };
  enum { kIdsBadWindow = 37121 };
  explicit CHistBatchSchDlg(CHistExchMap* pExchMap, CWnd* pParent = nullptr);

  // The window "hh:mm-hh:mm" the chosen one (hhmm each, its end past
  // midnight counting 24 hours on) gives inside a group's default window;
  // the default window when the two do not overlap.
  static CString FitWindow(int nStart, int nEnd, time_t tDefaultStart, int nDefaultDuration);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnDefault();
  afx_msg void OnAll();
  afx_msg void OnNone();
  DECLARE_MESSAGE_MAP()

 private:
  CHistSchGroup* GroupAt(int i) const;

  CXTButton m_btnOK, m_btnCancel, m_btnNone, m_btnDefault, m_btnAll;
  time_t m_tStart, m_tEnd;
  CXTCheckListBox m_list;
  CHistExchMap* m_pExchMap;
  CDateTimeCtrl m_wndStart, m_wndEnd;
};
