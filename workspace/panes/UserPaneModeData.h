#pragma once
// The settings of the user pane (pane kind 13): the page it shows, its scroll
// bars, the filter parameter and the task panel's state, kept as attributes of
// the page document.
#include "ModeData.h"

class CUserPaneModeData : public CModeData {
  DECLARE_DYNCREATE(CUserPaneModeData)

 public:
  enum { kPaneKind = 13, kDefaultActiveItem = 25220 };

  CUserPaneModeData();
  ~CUserPaneModeData() override = default;
  CUserPaneModeData(const CUserPaneModeData& other) = default;
  CUserPaneModeData& operator=(const CUserPaneModeData& other);

  // LinkAddr, ShowScroll, WFilterParam, ActiveItem, Collapse, PreClient in that
  // order; a value a page does not have takes its default.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  DECLARE_MODEDATA_COPY(CUserPaneModeData)

  CString GetLinkAddr() const { return m_strLinkAddr; }
  void SetLinkAddr(LPCSTR lpszAddr) { m_strLinkAddr = lpszAddr ? lpszAddr : ""; }
  int GetShowScroll() const { return m_nShowScroll; }
  void SetShowScroll(int nShow) { m_nShowScroll = nShow; }
  CString GetWFilterParam() const { return m_strWFilterParam; }
  // An empty text keeps the parameter.
  void SetWFilterParam(LPCSTR lpszParam);
  int GetActiveItem() const { return m_nActiveItem; }
  void SetActiveItem(int nCommandID) { m_nActiveItem = nCommandID; }
  int GetCollapse() const { return m_nCollapse; }
  void SetCollapse(int nCollapse) { m_nCollapse = nCollapse; }
  CRect GetPreClient() const { return m_rcPreClient; }
  void SetPreClient(int nLeft, int nTop, int nRight, int nBottom) { m_rcPreClient.SetRect(nLeft, nTop, nRight, nBottom); }

 private:
  CString m_strLinkAddr = "about:blank";
  int m_nShowScroll = 1;
  CString m_strWFilterParam;
  int m_nActiveItem = kDefaultActiveItem;
  int m_nCollapse = 0;
  CRect m_rcPreClient{0, 0, 0, 0};
};
