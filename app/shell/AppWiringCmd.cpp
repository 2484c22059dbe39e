// The command-line hooks of the application object: the installer's
// maintenance commands (right after the frame manager's window exists) and the
// launcher's login command (once the main frame shows) go through one
// command-line object, kept for the run.
#include <memory>

#include "AppHooks.h"
#include "AppWiring.h"
#include "RegTreeCopier.h"
#include "SorrelCommandLineInfo.h"
#include "SorrelMgr.h"
#include "zephApp.h"
#include "zephRcFile.h"

namespace {

// Carries out the command-line object's requests by forwarding them to the application object, the
// component manager and the resource package. The calls that need the application return FALSE
// when App() finds none.
class CAppCmdHost : public ISorrelCmdHost {
 public:
  BOOL LoadVersionInfo(LPCSTR lpszFile) override { return App() ? App()->LoadVersionInfo(lpszFile) : FALSE; }
  BOOL RegisterAppList() override { return App() ? App()->RegisterAppList() : FALSE; }
  BOOL CheckComponent() override { return GetSorrelMgr()->CheckComponent(); }
  BOOL CopyRegTree(HKEY hSrcRoot, LPCSTR lpszSrcKey, HKEY hDstRoot, LPCSTR lpszDstKey) override {
    CRegTreeCopier copier;
    copier.Set(hSrcRoot, lpszSrcKey, hDstRoot, lpszDstKey, nullptr);
    return copier.Run(FALSE);
  }
  // The resource package's read/write system files.
  BOOL GetRWFileIDs(CStringArray& arrIDs) override { return zephRcGetRWFileArr(arrIDs); }
  BOOL LoadSysFile(LPCSTR lpszID, CString& strXml) override { return zephRcLoadSysFile(lpszID, strXml); }
  // An ID that maps to no file name gives FALSE here, before any load is tried.
  BOOL LoadRWFile(LPCSTR lpszID, CString& strXml) override {
    return !zephRcMapIDToFileName(lpszID).IsEmpty() && zephRcLoadRWFile(lpszID, strXml);
  }
  // The reset goes by file name, not by ID, so the ID is mapped first.
  BOOL ResetSysFile(LPCSTR lpszID) override { return zephRcDoResetSysFileByName(zephRcMapIDToFileName(lpszID)); }

 private:
  static CzephApp* App() { return dynamic_cast<CzephApp*>(AfxGetApp()); }
};

// Declared before g_pCmdLine and so destroyed after it: the settings given to that object point
// here.
CAppCmdHost g_cmdHost;
// Empty until ProcessCommands runs; a second run replaces the object.
std::unique_ptr<CSorrelCommandLineInfo> g_pCmdLine;

CSorrelCmdSettings SettingsOf(CzephApp& app, CWnd* pFrameMgr) {
  CSorrelCmdSettings s;
  s.strCompany = app.m_strCompany;
  s.strProduct = app.m_strProduct;
  s.strAppId = g_strAppId;
  s.strInstallFolder = app.GetInstallFolder();
  s.strExecutable = app.m_strExecutable;
  s.strRegionHeader = app.GetRegionCaption();
  s.hFrameMgr = pFrameMgr ? pFrameMgr->GetSafeHwnd() : NULL;
  s.pHost = &g_cmdHost;
  return s;
}

class CommandLineWiring : public ICommandLine {
 public:
  int ProcessCommands(CWnd* pFrameMgr) override {
    auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
    // With another kind of application object nothing is parsed and g_pCmdLine stays as it was.
    if (!app) return 0;
    g_pCmdLine = std::make_unique<CSorrelCommandLineInfo>();
    g_pCmdLine->SetSettings(SettingsOf(*app, pFrameMgr));
    return g_pCmdLine->ParseCommandLine() ? 1 : 0;
  }
  // Relies on the object ProcessCommands left behind; without one there is no login command and
  // the result is FALSE.
  BOOL RunLoginCommand() override { return g_pCmdLine ? g_pCmdLine->HandleDovekLCmd() : FALSE; }
};

}  // namespace

void WireCommandLine() {
  // Static because the owners keep only its address, which must stay valid after this function
  // returns.
  static CommandLineWiring commandLine;
  GetAppOwners().commandLine = &commandLine;
}
