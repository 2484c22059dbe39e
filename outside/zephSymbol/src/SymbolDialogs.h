#pragma once
// Pieces the symbol library's dialogs share.
#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

class CSymbolTableMgr;
namespace sim {
class Universe;
struct Symbol;
}  // namespace sim

namespace zsym {

// Ids of the controls the templates share.
enum : int {
  kIdName = 1001,
  kIdList = 1002,
  kIdNew = 1003,
  kIdRename = 1004,
  kIdDelete = 1005,
  kIdSymbols = 1006,
  kIdSymbolEdit = 1007,
  kIdAdd = 1008,
  kIdRemove = 1009,
  kIdUp = 1010,
  kIdDown = 1011,
  kIdStatus = 1099,
};

// The symbol a typed text names ("2330", "2330.TW", case as typed), by the
// tables' default exchange when it has none; null when the universe lacks it.
const sim::Symbol* ResolveSymbol(const sim::Universe& u, CSymbolTableMgr* pTables, const std::string& text);

// "id  name", as the lists show a symbol.
std::string SymbolLine(const sim::Universe& u, const std::string& id);

std::string Trim(const std::string& s);
// Splits on ",", ";", blanks and line ends; empty pieces are dropped.
std::vector<std::string> SplitSymbols(const std::string& text);

// The dialog's owner as the class library wants it.
inline CWnd* OwnerWnd(HWND hOwner) { return hOwner && ::IsWindow(hOwner) ? CWnd::FromHandle(hOwner) : nullptr; }

// A refusal shown in the dialog's status line (the dialog stays open).
void SetStatus(CWnd* pDlg, LPCSTR lpszText);
// The dialogs' own texts: strings of the region's table, so each edition
// reads its language.
CString SymbolText(UINT nID);
inline void SetStatus(CWnd* pDlg, UINT nText) { SetStatus(pDlg, SymbolText(nText)); }

}  // namespace zsym
