/*
 * Holds the process-wide table of owner interfaces, filled with null implementations on first use.
 * Callers reach an owner through GetAppOwners and may replace its pointer there; NullAppOwners
 * lists those not yet replaced.
 */
#include "AppHooks.h"

#include "ZephLog.h"

void NullOwnerNote::Missing(const IAppOwner& owner) {
  // The exchange returns the earlier value, so when several threads arrive together only one logs.
  // Each null owner has its own flag.
  if (m_logged.exchange(true)) return;
  // The main log (a logger without a storage of its own).
  CZephLog log;
  log(8).Write("%s - not available in this build", owner.OwnerName());
}

namespace {

// The null objects are function statics, so a later call returns the same ones. Their logged flags
// therefore outlive ResetAppOwners.
AppOwners NullOwners() {
  static NullCrashHandling crash;
  static NullResourcePackage resourcePackage;
  static NullUtilityLogManager logManager;
  static NullTradingLibrary tradingLibrary;
  static NullOleSupport ole;
  static NullCommandLine commandLine;
  static NullComponentManager componentManager;
  static NullCompactMode compactMode;
  static NullSpreadsheetServer spreadsheetServer;
  static NullPageStoreHooks pageStore;
  static NullAppFolders folders;
  static NullRegistryConfigs registry;
  static NullFontManagerHooks fonts;
  static NullThreadPoolHooks threadPool;
  static NullRecentSymbolsHooks recentSymbols;
  static NullInternetLayer internet;
  static NullConfigMapsHooks configMaps;
  static NullPageAddresses pageAddresses;
  static NullExchangeEntitlements entitlements;
  static NullBrowserLaunch browser;
  static NullPartnerSite partnerSite;
  // Filled by position, so the order must match the fields of AppOwners. A pointer left off the
  // end would become null.
  return AppOwners{&crash,      &resourcePackage, &logManager, &tradingLibrary, &ole,
                   &commandLine, &componentManager, &compactMode, &spreadsheetServer, &pageStore,
                   &folders,     &registry,         &fonts,       &threadPool,     &recentSymbols,
                   &internet,    &configMaps,       &pageAddresses, &entitlements, &browser,
                   &partnerSite};
}

}  // namespace

// Listed by hand: an owner not added here would be missed by NullAppOwners.
std::vector<IAppOwner*> AppOwners::All() const {
  return {crash,      resourcePackage, logManager, tradingLibrary, ole,          commandLine,   componentManager,
          compactMode, spreadsheetServer, pageStore, folders,       registry,     fonts,         threadPool,
          recentSymbols, internet,     configMaps, pageAddresses,  entitlements, browser,       partnerSite};
}

AppOwners& GetAppOwners() {
  static AppOwners owners = NullOwners();
  return owners;
}

// Overwrites the pointers in place, so references from GetAppOwners stay valid.
void ResetAppOwners() { GetAppOwners() = NullOwners(); }

std::vector<CString> NullAppOwners() {
  std::vector<CString> names;
  for (IAppOwner* owner : GetAppOwners().All())
    if (owner->IsNullImplementation()) names.push_back(owner->OwnerName());
  return names;
}
