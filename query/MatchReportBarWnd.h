#pragma once
// The match report bar at the bottom of the main frame: the executions of
// the accounts it follows, newest first. It subscribes them under the
// order-routing login item of each display type through the stock manager,
// takes the execution lines (1144) that are its own and follows the main
// frame's settings: a change of accounts or display types subscribes again,
// of rows or fonts resizes.
#include <afxwin.h>

#include <functional>
#include <memory>

#include "MatchReportBarData.h"
#include "MatchListWnd.h"

class CMsgSymbolLines;

class CMatchReportBarWnd : public CWnd {
 public:
  enum { kBarID = 9232, kMenu = 9420 };
  CMatchReportBarWnd();
  ~CMatchReportBarWnd() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID = kBarID);
  // The main frame's settings, which the bar follows (not owned).
  void SetFrameSettings(CMatchReportBarData* pData) { m_pFrameData = pData; }
  void InitColumns();
  int IsReady() const { return m_nReady; }
  // Run once before the bar's first notice, when its set-up was left for later.
  void SetBeforeUse(std::function<void()> fn) { m_fnBeforeUse = std::move(fn); }
  // TRUE when the bar's height must be computed again.
  BOOL ApplySettings(const CMatchReportBarData* pData);
  int GetRowHeight() const;
  int GetHeaderHeight() const;
  CMatchBarListWnd* GetList() const { return m_pList.get(); }
  const CStringArray& GetMessageIDs() const { return m_msgIDs; }
  // Subscribes (or drops) the followed accounts.
  void AddAccount(BOOL bSubscribe);
  static BOOL DisTypesDiffer(const CUIntArray& a, const CUIntArray& b);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryAccount(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFrameCommand(UINT nID);
  afx_msg void OnUpdateFrameCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  int AddNotify(int nKind, const CMsgSymbolLines* pSet);
  BOOL IsMyID(const CMsgSymbolLines* pSet) const;
  BOOL ApplyAccounts(CMatchReportBarData& old, CMatchReportBarData& incoming);
  void RebuildMessageIDs(const CUIntArray& types, BOOL bNeedLogin);
  BOOL HasList() const { return m_pList && m_pList->m_hWnd; }
  void BeforeUse();

  std::unique_ptr<CMatchBarListWnd> m_pList;
  int m_nReady = 0;
  CStringArray m_msgIDs;
  CMatchReportBarData* m_pFrameData = nullptr;
  std::function<void()> m_fnBeforeUse;
};
