#include "PageCommand.h"

#include "ZephLog.h"

namespace {
std::function<BOOL(const CPageCommand&)> g_opener;
}  // namespace

BOOL ParsePageCommand(LPCSTR lpszCommandLine, CPageCommand* pCommand) {
  if (!lpszCommandLine || !pCommand) return FALSE;
  // Fields are separated by commas (a forwarded line) or blanks (a command line).
  CString text(lpszCommandLine);
  text.Replace(',', ' ');
  CString fields[3];
  int count = 0;
  for (int pos = 0; count < 3;) {
    CString field = text.Tokenize(" \t", pos);
    if (pos < 0) break;
    if (!field.IsEmpty()) fields[count++] = field;
  }
  if (count != 2) return FALSE;
  CString kind = fields[0];
  kind.MakeLower();
  if (kind != "tick" && kind != "k" && kind != "baseinfo" && kind != "industry") return FALSE;
  pCommand->m_strKind = kind;
  pCommand->m_strSymbol = fields[1];
  return TRUE;
}

void SetPageCommandOpener(std::function<BOOL(const CPageCommand&)> opener) { g_opener = std::move(opener); }

BOOL OpenPageCommand(const CPageCommand& command) {
  CZephLog log;
  if (!g_opener) {
    log(8).Write("OpenPageCommand - %s %s: no page opener", (LPCSTR)command.m_strKind, (LPCSTR)command.m_strSymbol);
    return FALSE;
  }
  return g_opener(command);
}
