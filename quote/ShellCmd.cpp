/*
 * Splits a comma-separated request into fields and maps its first word to a page action, and holds
 * one waiting request in a function-local static that the set and clear calls overwrite.
 */
#include "ShellCmd.h"

#include <vector>

BOOL ParseShellCmd(LPCSTR lpszText, CShellCmdData* pCmd) {
  if (!lpszText || !pCmd) return FALSE;
  std::vector<CString> fields;
  const CString text(lpszText);
  for (int start = 0; start <= text.GetLength();) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    if (comma > start) fields.push_back(text.Mid(start, comma - start));
    start = comma + 1;
  }
  // The symbol is the third non-empty field: "tick,x,2330.TW," gives three fields and passes,
  // while "tick,,2330.TW" gives two and is refused with pCmd untouched.
  if (fields.size() < 3) return FALSE;
  CString word = fields[0];
  word.MakeLower();
  static const struct {
    const char* word;
    int action;
  } kWords[] = {{"tick", kShellActTick}, {"k", kShellActChart}, {"baseinfo", kShellActBaseInfo},
                {"industry", kShellActIndustry}};
  for (const auto& w : kWords) {
    if (word != w.word) continue;
    pCmd->m_nKind = kShellCmdRun;
    pCmd->m_nCategory = kShellCmdSymbolPages;
    pCmd->m_nAction = w.action;
    pCmd->m_strSymbol = fields[2];
    return TRUE;
  }
  return FALSE;
}

CShellCmdData* GetPendingShellCmd() {
  static CShellCmdData pending;
  return &pending;
}

void SetPendingShellCmd(const CShellCmdData& cmd) { *GetPendingShellCmd() = cmd; }

void ClearPendingShellCmd() { *GetPendingShellCmd() = CShellCmdData(); }
