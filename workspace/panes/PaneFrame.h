#pragma once
// The least of the pane frame, its pane records and pane windows that the
// shared controls need: the active pane's record (kind and settings) and
// window, the message window over the pane area, and the settings commands.
#include <afxwin.h>

#include <memory>

#include "ModeData.h"
#include "PaneRecord.h"
#include "MsgWnd.h"

#define ID_PANE_FORWARD_7511 7103
#define ID_PANE_COLUMNSET 7104
#define ID_PANE_KCHART_PAGE0 7105
#define ID_PANE_KCHART_PAGE1 7106
#define ID_PANE_OPTION_SETTINGS 7107
#define ID_PANE_SIGNAL_SETTINGS 7108
#define ID_PANE_FORWARD_6121 7109
#define ID_PANE_COLUMNS_FIRST 9661  // 9661 + n: n + 1 columns
#define ID_PANE_COLUMNS_LAST 9670

class CPageViewWnd;
class CPaneFrame;

class CPaneWnd : public CWnd {
 public:
  // Takes changed settings of the pane's own class and repaints.
  virtual void ApplyModeData(CModeData* pData);
  // The settings object the pane holds for a pane kind; null when none.
  virtual CModeData* GetModeDataOfKind(int nKind) { return nullptr; }
  // The pane frame and the page view around the pane (its nearest such
  // ancestors); null when there is none.
  CPaneFrame* GetPaneFrame() const;
  CPageViewWnd* GetPageView() const;
};

class CPaneFrame : public CWnd, public IMsgWndOwner {
 public:
  CPaneFrame() = default;
  ~CPaneFrame() override;

  void SetActivePane(CPaneRecord* pRecord, CPaneWnd* pWnd) {
    m_pActiveRecord = pRecord;
    m_pActiveWnd = pWnd;
  }
  CPaneRecord* GetActivePaneRecord() const { return m_pActiveRecord; }
  CPaneWnd* GetActivePaneWnd() const { return m_pActiveWnd; }

  // The message window, made with the frame; null before.
  CMsgWnd* GetMsgWnd() const { return m_pMsgWnd; }
  // 0 leaves the message state: the message is hidden and the pane shows.
  void SetMessageState(int nState) override;
  int GetMessageState() const { return m_nMessageState; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CPaneRecord* m_pActiveRecord = nullptr;
  CPaneWnd* m_pActiveWnd = nullptr;
  CMsgWnd* m_pMsgWnd = nullptr;  // owned
  int m_nMessageState = 0;
};
