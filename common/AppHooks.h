#pragma once
// What the application object asks of the parts it does not own, one small
// interface per owner (crash handling, resource package, trading library, OLE,
// component manager, compact mode, spreadsheet server, ...). Each owner has a
// named null implementation that answers truthfully ("not available", FALSE)
// and logs once per process, naming the owner. The program puts each owner's
// wiring in place of its null implementation (WireAppHooks); a test replaces
// only the owner it fakes (ScopedAppOwner).
#include <afx.h>

#include <atomic>
#include <vector>

class CZephLog;
class CWnd;

// What every owner's interface shares: the name it is known by, and whether it
// is the null implementation.
class IAppOwner {
 public:
  virtual ~IAppOwner() = default;
  virtual LPCSTR OwnerName() const = 0;
  virtual bool IsNullImplementation() const { return false; }
};

class ICrashHandling : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "crash handling"; }
  virtual BOOL InstallFilter() = 0;
  virtual BOOL SetReportFolder(LPCSTR lpszFolder, LPCSTR lpszPrefix) = 0;
};

class IResourcePackage : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "resource package"; }
  virtual BOOL Init(LPCSTR lpszRegion) = 0;
};

class IUtilityLogManager : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "utility log manager"; }
  virtual BOOL Init(CZephLog* pTradeLog) = 0;
};

class ITradingLibrary : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "trading library"; }
  virtual BOOL InitTradeDll() = 0;
  virtual BOOL SetExecOrderType(int nExecOrder) = 0;
  // At exit, after the frames are gone.
  virtual void FiniTradeDll() = 0;
};

class IOleSupport : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "OLE"; }
  virtual BOOL Init() = 0;
};

class ICommandLine : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "command line"; }
  // 1 when an installer or maintenance command was handled (the process ends).
  virtual int ProcessCommands(CWnd* pFrameMgr) = 0;
  // TRUE when the command line held a login command and it ran.
  virtual BOOL RunLoginCommand() = 0;
};

class IComponentManager : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "component manager"; }
  virtual BOOL XmlComponentCheck() = 0;
  virtual BOOL InitPre() = 0;
  virtual BOOL InitPos(LPCSTR lpszText) = 0;
  virtual BOOL PostInit() = 0;
  virtual void Term(CWnd* pFrameMgr) = 0;
  virtual BOOL StartSplash(int nClosing) = 0;
  // Lets the splash close and goes on; EndSplash waits for the threads of the
  // splashes stopped so far to end.
  virtual void StopSplash() = 0;
  virtual void EndSplash() = 0;
  virtual BOOL StartPendingInstaller(LPCSTR lpszInstaller) = 0;
};

class ICompactMode : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "compact mode"; }
  virtual BOOL Init() = 0;
  virtual void Fini() = 0;
};

class ISpreadsheetServer : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "spreadsheet server"; }
  virtual BOOL Init(BOOL bTradeLoginEdition, int nFlag) = 0;
  virtual void Fini() = 0;
};

class IPageStoreHooks : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "page store"; }
  virtual BOOL DeleteLastRun() = 0;
  // 1 found (pContent filled, may be empty), 0 failed (pContent may hold the
  // error text), -1 the store has no entry (read the file).
  virtual int Load(LPCSTR lpszFile, CString* pContent) = 0;
};

class IAppFolders : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "application paths"; }
  virtual CString SystemPageFolder() = 0;
  virtual CString SystemLayoutFolder() = 0;
  virtual BOOL BuildFolders(LPCSTR lpszFolder) = 0;
  // The user sub-folder ("" without a logged-in user id).
  virtual CString UserId() = 0;
  virtual CString UserDataFolder() = 0;
};

class IRegistryConfigs : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "registry configurations"; }
  virtual BOOL Open() = 0;
  virtual BOOL ReadUserInt(LPCSTR lpszSection, LPCSTR lpszEntry, int* pValue) = 0;
  virtual BOOL WriteUserInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) = 0;
};

class IFontManagerHooks : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "font manager"; }
  virtual BOOL Init() = 0;
  virtual void SetFaces(LPCSTR lpszTextFace, LPCSTR lpszDigitFace) = 0;
  virtual void Term() = 0;
};

class IThreadPoolHooks : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "thread pool"; }
  virtual BOOL Size(int nMin, int nMax, int nQueue) = 0;
  // The same sizes, taken at the first task or at StartSized.
  virtual BOOL SizeAtFirstTask(int nMin, int nMax, int nQueue) = 0;
  virtual BOOL StartSized() = 0;
};

class IRecentSymbolsHooks : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "recent-symbol list"; }
  virtual BOOL Save() = 0;
};

class IInternetLayer : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "Internet layer"; }
  virtual BOOL SetOnline() = 0;
  virtual BOOL SetCookie(LPCSTR lpszUrl, LPCSTR lpszName, LPCSTR lpszValue) = 0;
};

class IConfigMapsHooks : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "configuration maps"; }
  // The configured address of type 0 or 1 for a symbol.
  virtual CString ConfiguredSymbolUrl(int nType, LPCSTR lpszSymbol) = 0;
};

class IPageAddresses : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "page addresses"; }
  // The scheme kind of an address, -1 when it does not parse.
  virtual int SchemeKind(LPCSTR lpszUrl) = 0;
  virtual CString BuildUrl(LPCSTR lpszPath, int nKind) = 0;
  // The help window's address for the login's help address (its path and
  // query); empty when that is no address.
  virtual CString BuildHelpUrl(LPCSTR lpszHelpAddress) = 0;
};

class IExchangeEntitlements : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "exchange entitlement map"; }
  // The entitlement number an exchange maps to; FALSE when it does not map.
  virtual BOOL MapExchange(LPCSTR lpszExch, int* pNumber) = 0;
};

class IBrowserLaunch : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "browser launch"; }
  virtual BOOL OpenExternalUrl(LPCSTR lpszUrl) = 0;
};

class IPartnerSite : public IAppOwner {
 public:
  LPCSTR OwnerName() const override { return "partner site"; }
  // The web host that "[MORROW.HTMLSERVER]" stands for (a setting of the installation).
  virtual CString HtmlServer() = 0;
};

// ---- the null implementations
// Logs "<owner> - not available in this build" the first time it is needed.
class NullOwnerNote {
 public:
  void Missing(const IAppOwner& owner);

 private:
  std::atomic<bool> m_logged{false};
};

// The base of every null implementation of an owner's interface I.
template <class I>
class NullOwner : public I {
 public:
  bool IsNullImplementation() const override { return true; }

 protected:
  BOOL Missing() {
    m_note.Missing(*this);
    return FALSE;
  }

 private:
  NullOwnerNote m_note;
};

class NullCrashHandling : public NullOwner<ICrashHandling> {
 public:
  BOOL InstallFilter() override { return Missing(); }
  BOOL SetReportFolder(LPCSTR, LPCSTR) override { return Missing(); }
};
class NullResourcePackage : public NullOwner<IResourcePackage> {
 public:
  BOOL Init(LPCSTR) override { return Missing(); }
};
class NullUtilityLogManager : public NullOwner<IUtilityLogManager> {
 public:
  BOOL Init(CZephLog*) override { return Missing(); }
};
class NullTradingLibrary : public NullOwner<ITradingLibrary> {
 public:
  BOOL InitTradeDll() override { return Missing(); }
  BOOL SetExecOrderType(int) override { return Missing(); }
  void FiniTradeDll() override { Missing(); }
};
class NullOleSupport : public NullOwner<IOleSupport> {
 public:
  BOOL Init() override { return Missing(); }
};
class NullCommandLine : public NullOwner<ICommandLine> {
 public:
  // Nothing handled: start-up goes on.
  int ProcessCommands(CWnd*) override { return Missing(); }
  BOOL RunLoginCommand() override { return Missing(); }
};
// A component manager without managers: its phases have nothing to run.
class NullComponentManager : public NullOwner<IComponentManager> {
 public:
  // The XML component is pugixml, linked into the program.
  BOOL XmlComponentCheck() override {
    Missing();
    return TRUE;
  }
  BOOL InitPre() override {
    Missing();
    return TRUE;
  }
  BOOL InitPos(LPCSTR) override {
    Missing();
    return TRUE;
  }
  BOOL PostInit() override {
    Missing();
    return TRUE;
  }
  void Term(CWnd*) override { Missing(); }
  BOOL StartSplash(int) override { return Missing(); }
  void StopSplash() override { Missing(); }
  void EndSplash() override { Missing(); }
  BOOL StartPendingInstaller(LPCSTR lpszInstaller) override {
    return lpszInstaller && *lpszInstaller ? Missing() : FALSE;
  }
};
class NullCompactMode : public NullOwner<ICompactMode> {
 public:
  BOOL Init() override { return Missing(); }
  void Fini() override { Missing(); }
};
class NullSpreadsheetServer : public NullOwner<ISpreadsheetServer> {
 public:
  BOOL Init(BOOL, int) override { return Missing(); }
  void Fini() override { Missing(); }
};
class NullPageStoreHooks : public NullOwner<IPageStoreHooks> {
 public:
  BOOL DeleteLastRun() override { return Missing(); }
  int Load(LPCSTR, CString*) override {
    Missing();
    return -1;
  }
};
class NullAppFolders : public NullOwner<IAppFolders> {
 public:
  CString SystemPageFolder() override {
    Missing();
    return CString();
  }
  CString SystemLayoutFolder() override {
    Missing();
    return CString();
  }
  BOOL BuildFolders(LPCSTR) override { return Missing(); }
  CString UserId() override {
    Missing();
    return CString();
  }
  CString UserDataFolder() override {
    Missing();
    return CString();
  }
};
class NullRegistryConfigs : public NullOwner<IRegistryConfigs> {
 public:
  BOOL Open() override { return Missing(); }
  BOOL ReadUserInt(LPCSTR, LPCSTR, int*) override {
    Missing();
    return FALSE;
  }
  BOOL WriteUserInt(LPCSTR, LPCSTR, int) override { return Missing(); }
};
class NullFontManagerHooks : public NullOwner<IFontManagerHooks> {
 public:
  BOOL Init() override { return Missing(); }
  void SetFaces(LPCSTR, LPCSTR) override { Missing(); }
  void Term() override { Missing(); }
};
class NullThreadPoolHooks : public NullOwner<IThreadPoolHooks> {
 public:
  BOOL Size(int, int, int) override { return Missing(); }
  BOOL SizeAtFirstTask(int, int, int) override { return Missing(); }
  BOOL StartSized() override { return Missing(); }
};
class NullRecentSymbolsHooks : public NullOwner<IRecentSymbolsHooks> {
 public:
  BOOL Save() override { return Missing(); }
};
class NullInternetLayer : public NullOwner<IInternetLayer> {
 public:
  BOOL SetOnline() override { return Missing(); }
  BOOL SetCookie(LPCSTR, LPCSTR, LPCSTR) override { return Missing(); }
};
class NullConfigMapsHooks : public NullOwner<IConfigMapsHooks> {
 public:
  CString ConfiguredSymbolUrl(int, LPCSTR) override {
    Missing();
    return CString();
  }
};
class NullPageAddresses : public NullOwner<IPageAddresses> {
 public:
  int SchemeKind(LPCSTR) override {
    Missing();
    return -1;
  }
  CString BuildUrl(LPCSTR, int) override {
    Missing();
    return CString();
  }
  CString BuildHelpUrl(LPCSTR) override {
    Missing();
    return CString();
  }
};
class NullExchangeEntitlements : public NullOwner<IExchangeEntitlements> {
 public:
  BOOL MapExchange(LPCSTR, int*) override {
    Missing();
    return FALSE;
  }
};
class NullBrowserLaunch : public NullOwner<IBrowserLaunch> {
 public:
  BOOL OpenExternalUrl(LPCSTR) override { return Missing(); }
};
class NullPartnerSite : public NullOwner<IPartnerSite> {
 public:
  CString HtmlServer() override {
    Missing();
    return CString();
  }
};
// The owners the application object calls; none is ever null.
struct AppOwners {
  ICrashHandling* crash;
  IResourcePackage* resourcePackage;
  IUtilityLogManager* logManager;
  ITradingLibrary* tradingLibrary;
  IOleSupport* ole;
  ICommandLine* commandLine;
  IComponentManager* componentManager;
  ICompactMode* compactMode;
  ISpreadsheetServer* spreadsheetServer;
  IPageStoreHooks* pageStore;
  IAppFolders* folders;
  IRegistryConfigs* registry;
  IFontManagerHooks* fonts;
  IThreadPoolHooks* threadPool;
  IRecentSymbolsHooks* recentSymbols;
  IInternetLayer* internet;
  IConfigMapsHooks* configMaps;
  IPageAddresses* pageAddresses;
  IExchangeEntitlements* entitlements;
  IBrowserLaunch* browser;
  IPartnerSite* partnerSite;

  // Every owner, in the order above.
  std::vector<IAppOwner*> All() const;
};

// The program's owners; every one starts at its null implementation.
AppOwners& GetAppOwners();
// Puts every owner back to its null implementation (tests).
void ResetAppOwners();
// The names of the owners still on their null implementation.
std::vector<CString> NullAppOwners();

// One owner replaced for a scope, then put back.
template <class T>
class ScopedAppOwner {
 public:
  ScopedAppOwner(T*& slot, T* replacement) : m_slot(slot), m_old(slot) { m_slot = replacement; }
  ~ScopedAppOwner() { m_slot = m_old; }
  ScopedAppOwner(const ScopedAppOwner&) = delete;
  ScopedAppOwner& operator=(const ScopedAppOwner&) = delete;

 private:
  T*& m_slot;
  T* m_old;
};
