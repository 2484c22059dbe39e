// Plug-ins: the main frame loads a plug-in library when a command address
// names its key; the frame manager keeps the table of loaded libraries and
// makes their calls (filters, UI actions, resets, the compact mode's hiding,
// finalisation).
#include "PlugIns.h"

#include "AppPath.h"
#include "DealMgr.h"
#include "FrameMgr.h"
#include "HtmlMessageDlg.h"
#include "LumoAppHost.h"
#include "MainFrame.h"
#include "UpgradeNoticeDlg.h"
#include "ZephLog.h"
#include "zephDoModal.h"
#include "FrameText.h"

namespace {

const UINT kIdsAppTitle = 57344;
const UINT kIdsUpgradeNotice = 37068;
const int kTrevanMessage = 10018;
const char kTrevanLibrary[] = "zephTrevan.dll";

CZephLog& Log() {
  static CZephLog log;
  return log;
}

using frame_text::Text;

template <class F>
F Export(HMODULE h, LPCSTR name) {
  return h ? reinterpret_cast<F>(::GetProcAddress(h, name)) : nullptr;
}

}  // namespace

LPCSTR PluginLibraryForKey(LPCSTR lpszKey) {
  static const struct {
    const char* key;
    const char* library;
  } kTable[] = {{"TREVAN", kTrevanLibrary}};
  const CString key = lpszKey ? lpszKey : "";
  for (const auto& row : kTable)
    if (key == row.key) return row.library;
  return "";
}

BOOL PluginLibraryPath(LPCSTR lpszInstallFolder, LPCSTR lpszName, LPSTR lpszPath, int nSize) {
  if (lpszPath && nSize > 0) *lpszPath = '\0';
  const CString name = lpszName ? lpszName : "";
  const CString folder = lpszInstallFolder ? lpszInstallFolder : "";
  if (!lpszPath || name.IsEmpty() || name == "." || name == ".." || name.FindOneOf("\\/:") >= 0) return FALSE;
  // A folder that is not absolute would be looked for from the current folder.
  const bool absolute = !folder.IsEmpty() && (folder[0] == '\\' || folder[0] == '/' ||
                                              (folder.GetLength() > 2 && folder[1] == ':' && folder[2] == '\\'));
  if (!absolute) return FALSE;
  const CString path = folder + "\\Plugin\\" + name;
  if (path.GetLength() >= nSize) return FALSE;
  lstrcpynA(lpszPath, path, nSize);
  return TRUE;
}

void CPluginHostSink::OnPluginEvent(IPluginObject* pObject, int nCode) {
  if (nCode == 2 && m_pMgr) m_pMgr->FiniPlugin(pObject);
}

// ---- the main frame's side

BOOL CMainFrame::RunPluginCommand(LPCSTR lpszArgs, BOOL bShow) {
  CString key = lpszArgs ? lpszArgs : "";
  if (key.IsEmpty()) return FALSE;
  key.TrimLeft('?');
  return LoadPlugin(PluginLibraryForKey(key), bShow);
}

BOOL CMainFrame::LoadPlugin(LPCSTR lpszName, BOOL bShow) {
  const CString name = lpszName ? lpszName : "";
  ILumoApp* app = m_pMgr ? m_pMgr->GetPluginApp() : nullptr;
  if (!app || !app->GetAuxHost()) {
    Log()(8).Write("CMainFrame::LoadPlugin - no application host for %s", (LPCSTR)name);
    return TRUE;
  }
  if (m_pMgr->IsForcedUpdatePending()) {
    // The login already ended with the notice: show it again, load nothing.
    Log()(16).Write("CMainFrame::LoadPlugin - %s not loaded: an update is pending", (LPCSTR)name);
    CUpgradeNoticeDlg dlg(this, Text(kIdsUpgradeNotice));
    if (m_pMgr->DoModal(&dlg) == IDOK) m_pMgr->UpgradeContinue(1);
    return TRUE;
  }
  CPluginHostSink* sink = m_pMgr->GetPluginHostSink();
  if (CFrameMgr::PluginEntry* entry = m_pMgr->FindPlugin(name)) {
    if (!entry->pObject) {
      auto init = Export<LumoPluginInitProc>(entry->hModule, "LumoPluginInit");
      IPluginObject* object = init ? init(app, m_pMgr) : nullptr;
      if (!object) return TRUE;
      entry->pObject = object;
      entry->pOwner = this;
      object->Attach(sink);
    }
    if (entry->pObject->CanShow()) entry->pObject->Show(1);
    return TRUE;
  }
  // Only the install folder's own Plugin folder: never the current folder or
  // the loader's search path, which anyone could put a library of that name in.
  char path[MAX_PATH * 2];
  const BOOL named = PluginLibraryPath(g_pAppPath ? (LPCSTR)g_pAppPath->GetInstallFolder() : "", name, path, sizeof(path));
  HMODULE module = named ? ::LoadLibraryA(path) : NULL;
  if (!module) {
    if (!name.IsEmpty()) Log()(16).Write("CMainFrame::LoadPlugin - %s could not be loaded", path);
    ShowTrevanInstallMessage(name);
    return TRUE;
  }
  auto init = Export<LumoPluginInitProc>(module, "LumoPluginInit");
  if (!init) {
    Log()(8).Write("CMainFrame::LoadPlugin - %s has no LumoPluginInit", path);
    ::FreeLibrary(module);
    return TRUE;
  }
  IPluginObject* object = init(app, m_pMgr);
  if (!object) return TRUE;  // the library stays loaded, unregistered
  m_pMgr->AddPlugin(name, module, object, this);
  object->Attach(sink);
  if (bShow) object->Show(1);
  return TRUE;
}

void CMainFrame::ShowTrevanInstallMessage(LPCSTR lpszName) {
  if (!lpszName || CString(lpszName) != kTrevanLibrary) return;
  CString url, html;
  int height = 0, width = 0;
  CDealMgr* deal = DealMgr();
  if (!deal || !deal->GetHtmlTextMessage(CDealMgr::GetActServiceTSID(), kTrevanMessage, "TrevanIntall", url, html,
                                         height, width))
    Log()(16).Write("CMainFrame::ShowTrevanInstallMessage - the trading service has no message %d", kTrevanMessage);
  CHtmlMessageDlg dlg(this, 400, 100);
  if (!url.IsEmpty())
    dlg.SetUrl(url);
  else
    dlg.SetHtml(html);
  dlg.SetTitle(Text(kIdsAppTitle));
  dlg.SetButtonMode(0);
  zephDoModal(&dlg);
}

// ---- the frame manager's side

void CFrameMgr::AddPlugin(LPCSTR lpszName, HMODULE hModule, IPluginObject* pObject, CMainFrame* pOwner) {
  PluginEntry& e = m_plugins[lpszName ? lpszName : ""];
  e.hModule = hModule;
  e.pObject = pObject;
  e.pOwner = pOwner;
}

CFrameMgr::PluginEntry* CFrameMgr::FindPlugin(LPCSTR lpszName) {
  auto it = m_plugins.find(lpszName ? lpszName : "");
  return it == m_plugins.end() ? nullptr : &it->second;
}

ILumoApp* CFrameMgr::GetPluginApp() { return m_pPluginApp ? m_pPluginApp : GetAppHost(); }

CPluginHostSink* CFrameMgr::GetPluginHostSink() {
  if (!m_pPluginSink) m_pPluginSink.reset(new CPluginHostSink(this));
  return m_pPluginSink.get();
}

BOOL CFrameMgr::PluginPreTranslateMessage(MSG* pMsg) {
  for (auto& it : m_plugins)
    if (auto f = Export<LumoPluginPreTranslateMessageProc>(it.second.hModule, "LumoPluginPreTranslateMessage"))
      if (BOOL r = f(pMsg)) return r;
  return FALSE;
}

BOOL CFrameMgr::PluginUIAction(int a, int b) {
  for (auto& it : m_plugins)
    if (auto f = Export<LumoPluginUIActionProc>(it.second.hModule, "LumoPluginUIAction")) f(a, b);
  return TRUE;
}

BOOL CFrameMgr::ResetFramePlugins(CMainFrame* pFrame) {
  if (!pFrame) return FALSE;
  for (auto& it : m_plugins)
    if (it.second.pOwner == pFrame && it.second.pObject)
      if (auto f = Export<LumoPluginResetProc>(it.second.hModule, "LumoPluginReset"))
        f(it.second.pObject, GetPluginApp());
  return TRUE;
}

void CFrameMgr::FiniPlugin(IPluginObject* pObject) {
  if (!pObject) return;
  for (auto& it : m_plugins)
    if (it.second.pObject == pObject) {
      // Forgotten first: a plug-in that calls back while it is finalised finds nothing to finalise again.
      it.second.pObject = nullptr;
      std::erase(m_hiddenPlugins, pObject);
      pObject->Detach(GetPluginHostSink());
      if (auto f = Export<LumoPluginFiniProc>(it.second.hModule, "LumoPluginFini")) f(pObject);
      return;
    }
}

void CFrameMgr::FiniAllPlugins() {
  std::map<CString, PluginEntry> plugins;
  plugins.swap(m_plugins);
  m_hiddenPlugins.clear();
  for (auto& it : plugins) {
    if (IPluginObject* object = it.second.pObject) {
      object->Detach(GetPluginHostSink());
      if (auto f = Export<LumoPluginFiniProc>(it.second.hModule, "LumoPluginFini")) f(object);
    }
    if (it.second.hModule) ::FreeLibrary(it.second.hModule);
  }
}

void CFrameMgr::HidePlugins() {
  m_hiddenPlugins.clear();
  for (auto& it : m_plugins)
    if (IPluginObject* object = it.second.pObject)
      if (object->IsVisible()) {
        m_hiddenPlugins.push_back(object);
        object->Show(0);
      }
}

void CFrameMgr::RestorePlugins() {
  std::vector<IPluginObject*> hidden;
  hidden.swap(m_hiddenPlugins);
  for (IPluginObject* object : hidden)
    if (object->CanShow()) object->Show(1);
}

void CFrameMgr::ShowAllPlugins(BOOL bShow) {
  for (auto& it : m_plugins)
    if (it.second.pObject) it.second.pObject->Show(bShow ? 1 : 0);
}
