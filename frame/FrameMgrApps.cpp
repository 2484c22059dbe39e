// The frame manager's part of the installed programs: its application list,
// the commands that start a registered program or open its help.
#include "FrameMgr.h"
#include "ZephLog.h"

#include <algorithm>
#include <vector>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BOOL CFrameMgr::ReloadAppList(LPCSTR lpszKeyPath, BOOL bRemoveAll) {
  if (bRemoveAll || !m_pAppList->IsEmpty()) m_pAppList->RemoveAllApps();
  const BOOL ok = m_pAppList->LoadFromRegistry(lpszKeyPath);
  Log()(64).Write("CFrameMgr::ReloadAppList - %d programs", static_cast<int>(m_pAppList->GetCount()));
  return ok;
}


int CFrameMgr::FillAppMenu(HMENU hPopup) {
  if (!hPopup || !m_pAppList) return 0;
  std::vector<CAppInfo*> apps;
  for (POSITION pos = m_pAppList->GetStartPosition(); pos;) {
    int id = 0;
    CAppInfo* app = nullptr;
    m_pAppList->GetNextAssoc(pos, id, app);
    if (app && app->m_nListed && id >= CAppInfo::kFirstCommand && id < CAppInfo::kFirstCommand + CAppInfo::kCommands)
      apps.push_back(app);
  }
  std::sort(apps.begin(), apps.end(), [](const CAppInfo* a, const CAppInfo* b) { return a->m_nCommandID < b->m_nCommandID; });
  if (apps.empty()) return 0;
  // The help items, in command order after the program's own help.
  char caption[256] = "";
  if (::GetMenuStringA(hPopup, 1934, caption, sizeof caption, MF_BYCOMMAND) > 0) {
    int at = -1;
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i)
      if (::GetMenuItemID(hPopup, i) == 1934) at = i;
    for (CAppInfo* app : apps) {
      CString text;
      text.Format("%s %s", caption, (LPCSTR)app->m_strName);
      ::InsertMenuA(hPopup, ++at, MF_BYPOSITION | MF_STRING, app->m_nCommandID - 100, text);
    }
  }
  // The programs themselves in a popup where 1900 stood.
  for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i) {
    if (::GetMenuItemID(hPopup, i) != static_cast<UINT>(CAppInfo::kFirstCommand)) continue;
    char text[256] = "";
    ::GetMenuStringA(hPopup, i, text, sizeof text, MF_BYPOSITION);
    HMENU programs = ::CreatePopupMenu();
    for (CAppInfo* app : apps)
      ::AppendMenuA(programs, MF_STRING | (app->m_nAvailable ? 0 : MF_GRAYED), app->m_nCommandID, app->m_strName);
    ::DeleteMenu(hPopup, i, MF_BYPOSITION);
    ::InsertMenuA(hPopup, i, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(programs), text);
    break;
  }
  Log()(64).Write("CFrameMgr::FillAppMenu - %d programs", static_cast<int>(apps.size()));
  return static_cast<int>(apps.size());
}
