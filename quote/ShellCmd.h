#pragma once
// Page requests from outside ("tick,x,2330.TW," from the command line or a
// second start): the parsed request and the one request waiting for a login.
#include <afx.h>

class CShellCmdData {
 public:
  CShellCmdData() = default;
  CShellCmdData(const CShellCmdData&) = default;
  CShellCmdData& operator=(const CShellCmdData&) = default;
  ~CShellCmdData() = default;

  int m_nKind = 0;      // 1: a request to run
  int m_nCategory = 0;  // 2: the symbol pages
  int m_nAction = 0;    // 9 tick, 10 K chart, 11 basic information, 12 industry
  CString m_strSymbol;
};

enum { kShellCmdRun = 1, kShellCmdSymbolPages = 2 };
enum { kShellActTick = 9, kShellActChart = 10, kShellActBaseInfo = 11, kShellActIndustry = 12 };

// 1 when the text is "word,any,symbol[,...]" with a known word; the request is
// left as it was otherwise. Empty fields do not count.
BOOL ParseShellCmd(LPCSTR lpszText, CShellCmdData* pCmd);

// The request waiting for a login (one for the process; a later one replaces it).
CShellCmdData* GetPendingShellCmd();
void SetPendingShellCmd(const CShellCmdData& cmd);
void ClearPendingShellCmd();
