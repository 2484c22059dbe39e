// The symbol search dialog (template 52100 of the resource library in use).
#include <afxstate.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SymbolTableMgr.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "sim/Universe.h"
#include "zwin/Utf8.h"
#include "zephSymbolSim.h"

namespace {

constexpr int kTemplate = 52100;
constexpr int kEdit = 1001;
constexpr int kList = 1002;
constexpr size_t kShown = 200;

// State of one run of the dialog. It lives on the stack of DoSearchUI, which is enough because the
// dialog is modal. 'chosen' points into the universe, which 'universe' keeps alive, and stays null
// until a row is taken.
struct Search {
  CZephSymbolListMgr* mgr = nullptr;
  std::shared_ptr<const sim::Universe> universe;
  std::string start;
  const sim::Symbol* chosen = nullptr;
};

// Zeroes the rest of the field and cuts the text to leave room for the terminator: a size of 8
// takes at most 7 bytes. 'size' must be at least 1, or size - 1 wraps around.
void CopyField(char* dst, size_t size, const std::string& s) {
  memset(dst, 0, size);
  memcpy(dst, s.data(), std::min(s.size(), size - 1));
}

// Matches in the user's exchange order, then the scenario's order.
std::vector<const sim::Symbol*> Matches(const Search& s, const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // Blank input finds nothing, so the list is empty rather than full.
  if (t.empty()) return {};
  // Typed in the program's code page: names are matched as the list shows them.
  const auto shownName = [](const std::string& name) { return zwin::ServerTextToAnsi(name, 950); };
  std::vector<const sim::Symbol*> found = s.universe->Find(t, kShown, "", shownName);
  // A "code name" line, as the list editors show a symbol, is found by its code.
  if (found.empty() && t.find(' ') != std::string::npos)
    found = s.universe->Find(t.substr(0, t.find(' ')), kShown, "", shownName);
  if (s.mgr) {
    CUIntArray order;
    s.mgr->GetDefExchOrder(order);
    // The rank is the position of the symbol's exchange number in the user's order. With order {2,
    // 1}, exchange 2 ranks 0 and exchange 1 ranks 1; one not listed, or unknown, ranks 2 and comes
    // last.
    auto rank = [&](const sim::Symbol* sym) {
      const sim::Exchange* e = s.universe->FindExchange(sym->exchange);
      for (INT_PTR i = 0; e && i < order.GetSize(); ++i)
        if (static_cast<int>(order[i]) == e->number) return static_cast<int>(i);
      return static_cast<int>(order.GetSize());
    };
    // Must be a stable sort, or symbols of equal rank would lose the order Find gave them.
    std::stable_sort(found.begin(), found.end(),
                     [&](const sim::Symbol* a, const sim::Symbol* b) { return rank(a) < rank(b); });
  }
  return found;
}

void Fill(HWND dlg, Search& s) {
  char text[128] = {};
  GetDlgItemTextA(dlg, kEdit, text, sizeof text);
  HWND list = GetDlgItem(dlg, kList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const sim::Symbol* sym : Matches(s, text)) {
    const std::string line = sym->id + "  " + zwin::ServerTextToAnsi(sym->name, 950);
    const LRESULT i = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The row remembers the symbol's index, so Choose does not depend on the row's position or
    // text. A failed add returns a negative value and has no row to mark.
    if (i >= 0) SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(sym->index));
  }
  // Selecting the first match lets Enter take it at once.
  if (SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void Choose(HWND dlg, Search& s) {
  HWND list = GetDlgItem(dlg, kList);
  const LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (i < 0) return;  // nothing to choose: the dialog stays
  const LRESULT index = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  // The stored index is used as a position in Symbols(), so Symbol::index must equal that
  // position. The check also catches LB_ERR, which is -1.
  if (index < 0 || index >= static_cast<LRESULT>(s.universe->Symbols().size())) return;
  s.chosen = &s.universe->Symbols()[static_cast<size_t>(index)];
  EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK SearchProc(HWND dlg, UINT msg, WPARAM w, LPARAM l) {
  auto* s = reinterpret_cast<Search*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // Stored before the edit box is filled, because setting its text can send EN_CHANGE back
      // into this procedure, which needs the pointer.
      SetWindowLongPtrA(dlg, DWLP_USER, l);
      s = reinterpret_cast<Search*>(l);
      SetDlgItemTextA(dlg, kEdit, s->start.c_str());
      Fill(dlg, *s);
      return TRUE;
    case WM_COMMAND:
      // Commands that arrive before WM_INITDIALOG has stored the state are left to default
      // handling.
      if (!s) break;
      if (LOWORD(w) == kEdit && HIWORD(w) == EN_CHANGE) {
        Fill(dlg, *s);
      } else if (LOWORD(w) == IDOK || (LOWORD(w) == kList && HIWORD(w) == LBN_DBLCLK)) {
        Choose(dlg, *s);
      } else if (LOWORD(w) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
      }
      return TRUE;
    default: break;
  }
  return FALSE;
}

}  // namespace

// Returns 1 when a symbol was chosen, else 0 with 'pInfo' untouched. 'pInfo' may be null when the
// caller needs only the answer.
int CZephSymbolListMgr::DoSearchUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr*, HWND hOwner, LPCSTR lpszStart,
                                   SymbolInfo* pInfo, int, CListID*) {
  static CZephLog log;
  Search s;
  s.mgr = pMgr;
  s.universe = ZephSymbolUniverse();
  s.start = lpszStart ? lpszStart : "";
  if (!s.universe) return 0;
  const INT_PTR r = DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kTemplate), hOwner, SearchProc,
                                    reinterpret_cast<LPARAM>(&s));
  if (r == -1) log(8).Write("zephSymbol: the search dialog %d cannot be made", kTemplate);
  if (r != IDOK || !s.chosen) return 0;
  if (pInfo) {
    memset(pInfo, 0, sizeof *pInfo);
    const sim::Exchange* e = s.universe->FindExchange(s.chosen->exchange);
    // An exchange the universe does not know is reported as 0.
    pInfo->exchange = static_cast<int16_t>(e ? e->number : 0);
    CopyField(pInfo->id, sizeof pInfo->id, s.chosen->id);
    CopyField(pInfo->code, sizeof pInfo->code, s.chosen->code);
    CopyField(pInfo->name, sizeof pInfo->name, zwin::ServerTextToAnsi(s.chosen->name, 950, sizeof pInfo->name));
  }
  return 1;
}
