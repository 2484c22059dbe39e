#pragma once
// What a page request from outside runs on a main frame: a table from the
// request's category and action to the opening function.
#include <afx.h>

#include <functional>
#include <map>

#include "ShellCmd.h"

class CMainFrame;

class CShellCmdAction {
 public:
  using Action = std::function<BOOL(const CShellCmdData*, CMainFrame*)>;

  static CShellCmdAction& GetInstance();
  // FALSE for no request, or a category or action without an entry.
  BOOL Dispatch(const CShellCmdData* pCmd, CMainFrame* pFrame) const;

  static BOOL OpenTickPage(const CShellCmdData* pCmd, CMainFrame* pFrame);
  static BOOL OpenChartPage(const CShellCmdData* pCmd, CMainFrame* pFrame);
  static BOOL OpenBaseInfoPage(const CShellCmdData* pCmd, CMainFrame* pFrame);
  static BOOL OpenIndustryPage(const CShellCmdData* pCmd, CMainFrame* pFrame);

  // The symbol a request may carry: a plain code of at most 16 bytes.
  static BOOL IsPlainSymbol(const CString& strSymbol);
  // The configured address of a page kind with exactly nArgs "%s" and no other
  // "%" (the basic-information template loses its "&c=%s" first); empty when refused.
  static CString CheckedTemplate(CString strTemplate, int nArgs, BOOL bDropC);

 private:
  CShellCmdAction();
  std::map<int, std::map<int, Action>> m_actions;
};
