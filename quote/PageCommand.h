#pragma once
// Page commands of the command line: a data kind and a symbol ("k,2330.TW,"
// as a running instance receives it, or "k 2330.TW").
#include <afx.h>

#include <functional>

class CPageCommand {
 public:
  CPageCommand() = default;
  ~CPageCommand() = default;

  CString m_strKind;    // tick, k, baseinfo or industry
  CString m_strSymbol;
};

// TRUE when the text is a page command of a symbol with the data kind tick, k,
// baseinfo or industry; the holder then keeps it.
BOOL ParsePageCommand(LPCSTR lpszCommandLine, CPageCommand* pCommand);

// Opens the command held, through the opener the main frame sets; FALSE when
// nothing can open pages yet or the opener refused.
BOOL OpenPageCommand(const CPageCommand& command);
void SetPageCommandOpener(std::function<BOOL(const CPageCommand&)> opener);
