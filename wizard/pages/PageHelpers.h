#pragma once
// What the wizard's pages share: the stock manager and its list manager as
// the settings records reach them, the check-box helpers and the pages'
// message box.
#include <ZephSymbolListMgr.h>
#include <afxwin.h>

#include "IStockMgr.h"
#include "ModeData.h"
#include "SettingsSheet.h"

namespace wizardpages {

inline IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}
inline CZephSymbolListMgr* ListMgr() {
  IStockMgr* p = StockMgr();
  return p ? p->GetSymbolListMgr() : nullptr;
}
inline BOOL Checked(CWnd* p, int nID) { return p->IsDlgButtonChecked(nID) == BST_CHECKED; }
inline void Check(CWnd* p, int nID, BOOL bOn) { p->CheckDlgButton(nID, bOn ? BST_CHECKED : BST_UNCHECKED); }
inline void Enable(CWnd* p, int nID, BOOL bOn) {
  if (CWnd* w = p->GetDlgItem(nID)) w->EnableWindow(bOn);
}
// A page's refusal or notice, in the program's message box.
inline void Tell(CWnd* p, UINT nID) {
  if (auto& fn = GetSettingsSheetHooks().fnShowMessageId) fn(p, nID, MB_OK | MB_ICONINFORMATION);
}

}  // namespace wizardpages
