#pragma once
// What the report views and windows read and ask of the main frame above
// them (its report-account flag and texts, display type, colour set, tick-pane
// flag, pages and symbols) and of the application (its registry key).
// Installed at start-up; each unset member is the "no main frame" answer.
#include <afxwin.h>

#include <functional>
#include <vector>

#include "HookMembers.h"

struct ReportHooks {
  // Whether the window has a main frame.
  std::function<BOOL(CWnd*)> hasFrame;
  std::function<int(CWnd*)> reportFlag;
  std::function<void(CWnd*, int)> setReportFlag;
  // The two report account texts.
  std::function<void(CWnd*, CString&, CString&)> linkTexts;
  std::function<void(CWnd*, LPCSTR, LPCSTR)> setLinkTexts;
  // "MatchPage": the stock match report's display type.
  std::function<int(CWnd*)> matchPage;
  std::function<void(CWnd*, int)> setMatchPage;
  // "FXOIPage": the open-interest report kind.
  std::function<int(CWnd*)> fxoiPage;
  std::function<void(CWnd*, int)> setFxoiPage;
  // "MatchColorSet": 1 light, 0 dark.
  std::function<int(CWnd*)> matchColorSet;
  // "ShowTickPane".
  std::function<int(CWnd*)> showTickPane;
  std::function<void(CWnd*, int)> setShowTickPane;
  std::function<void(CWnd*, LPCSTR)> setReportSymbol;
  // The symbol opened on the frame's first page tab.
  std::function<void(CWnd*, LPCSTR)> openSymbolOnTab;
  std::function<BOOL(CWnd*, const CString&)> openUrl;
  // The address of the frame's report command code; FALSE without one.
  std::function<BOOL(CWnd*, CString&)> reportCommandUrl;
  std::function<int(CWnd*)> salesMenuKind;
  std::function<BOOL(CWnd*)> showFutureFin;
  // The report page numbers of the frame's report page map (1500 or 1505), in order.
  std::function<std::vector<int>(CWnd*)> reportPageNumbers;
  std::function<int(CWnd*)> frameIndex;
  // "Software\<key>\<profile>\<application id>".
  std::function<CString()> registryBase;
  // The logged-in user's id.
  std::function<CString()> userId;
  // Whether an account may be shown without its routing password (sales and
  // VIP authorisation of the routing login).
  std::function<BOOL(const CString&)> accountWithoutPassword;
};
ZEPH_HOOKS(ReportHooks, hasFrame, reportFlag, setReportFlag, linkTexts, setLinkTexts, matchPage, setMatchPage,
           fxoiPage, setFxoiPage,
           matchColorSet, showTickPane, setShowTickPane, setReportSymbol, openSymbolOnTab, openUrl, reportCommandUrl,
           salesMenuKind, showFutureFin, reportPageNumbers, frameIndex, registryBase, userId, accountWithoutPassword)

ReportHooks& GetReportHooks();
// Fills every unset member with its "no main frame" answer.
void SetReportHooks(ReportHooks hooks);
