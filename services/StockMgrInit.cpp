// The stock manager's initialisation, its end, and the start of every login:
// the user's services, folders, system data files and one-time rules.
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "AutoPlayList.h"
#include "DealMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrAlert.h"
#include "NewsCage.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "TradeSvcInfo.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"
#include "zephRcFile.h"
#include "zephStock.h"
#include "zephUnData.h"

namespace {

// The log object is made on the first call, so it does not depend on the order in which static
// objects are constructed.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The information tables the cache subscribes at the start, in this order.
constexpr int kStartInfoTables[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9, 17, 21, 22, 14, 15, 24, 26, 33};

// The one-time rules: rule n resets the system files of its resource ids.
struct InitRule {
  int number;
  // Resource ids, turned into file names by zephRcMapIDToFileName when the rule runs.
  std::vector<const char*> ids;
};
// Rule 0 is the baseline: it resets nothing, and ApplyInitRules skips it because the stored number
// starts at 0. A further rule here also needs the limit in that method's early return and the
// value it writes raised, or users who already store 1 would never get it.
const InitRule kInitRules[] = {{0, {}}, {1, {"2240", "2241", "2242", "2243"}}};

constexpr LPCSTR kSysFile = "zephSysFile.dll", kOldSysFile = "OldzephSysFile.dll", kSysTitle = "zephSysTitle.dll",
                 kPackage = "zephCommon.dll";

// True for a folder as well as a file; a path whose attributes cannot be read counts as absent.
BOOL Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// An unset hook gives an empty text, which the callers that need a folder test for before building
// paths.
CString Hook(const std::function<CString()>& f) { return f ? f() : CString(); }

// The buffer starts zeroed and its last byte is forced to zero, so a call that writes nothing
// gives an empty text and a full buffer still ends.
CString KorrText(int nItem) {
  char buf[KORR_USERINFO_SIZE] = {0};
  KorrGetUserInfo(nItem, buf, "");
  buf[sizeof buf - 1] = 0;
  return buf;
}

CString KorrHost() {
  char host[260] = {0};
  KorrGetHtmlHost(host);
  host[sizeof host - 1] = 0;
  return host;
}

}  // namespace

// Passes the same array that Init subscribes from, so the prepared tables and the subscribed ones
// cannot drift apart.
void CStockMgr::PrepareStartTables(std::shared_ptr<const sim::Universe> universe) {
  CStockKey::PrepareInfoData(std::move(universe), kStartInfoTables, static_cast<int>(std::size(kStartInfoTables)));
}

// The done flag is set only at the very end. After a failed attempt the next call runs every step
// again, and each reset replaces the service object left from the attempt before.
BOOL CStockMgr::Init() {
  if (m_bInited) return TRUE;  // once per process: a second caller finds it done
  const StockMgrHooks& h = GetHooks();
  m_pSymbolListMgr.reset(new (std::nothrow) CZephSymbolListMgr);
  m_pSymbolTableMgr.reset(new (std::nothrow) CSymbolTableMgr);
  m_pTitleMgr.reset(new (std::nothrow) CZephTitleMgr);
  m_pNewsCage.reset(new (std::nothrow) CNewsCage);
  m_pAutoPlay.reset(new (std::nothrow) CAutoPlayListSet);
  if (!m_pSymbolListMgr || !m_pSymbolTableMgr || !m_pTitleMgr || !m_pNewsCage || !m_pAutoPlay) {
    Log()(8).Write("CStockMgr::Init - a service object cannot be made");
    return FALSE;
  }
  m_strHtmlServer = KorrHost();
  if (m_strHtmlServer.IsEmpty()) {
    Log()(8).Write("CStockMgr::Init - the data service gives no web host");
    return FALSE;
  }
  // The program starts before its user logs in: the folder comes with the login.
  m_strUserFolder = KorrText(9);
  // The result is not checked: lists that do not load here do not fail the start, and
  // OnLoginCompleted loads them again once the user's folder is known.
  LoadListsAndTitles();
  CStockAttr::DebugStart();
  CStockAttr::SetSpreadInfo();
  CStockKey::SetExchInfo();
  CStockKey::SetSymbolTypeInfo();
  CStockKey::SetTADataInfo();
  for (int table : kStartInfoTables) CStockKey::AddInfoData(table);
  StartNewsCage();
  // The alert engine's quote key, once the quote cache is ready.
  if (CZephAlertMgr* alerts = GetAlertMgr()) alerts->GetNewStockKey();
  if (h.applyStoredColours && h.applyStoredColours()) KorrCall("", -1, 24, "");
  m_bInited = TRUE;
  return TRUE;
}

// Undoes Init: the CStockKey and CStockAttr tables are freed in the reverse of the order Init set
// them. The cage is tested first because it is null when Init never ran, and its providers and
// categories are released while it still exists.
void CStockMgr::Fini() {
  if (m_pNewsCage) {
    m_pNewsCage->DropProviders(nullptr);
    m_pNewsCage->FreeCategories();
  }
  zephStockFini();
  CStockKey::FreeInfoData();
  CStockKey::FreeTADataInfo();
  CStockKey::FreeSymbolTypeInfo();
  CStockKey::FreeExchInfo();
  CStockAttr::FreeSpreadInfo();
  m_notifyWnds.clear();
  // Emptying the list counts as a removal, so a notification pass working on its own copy checks
  // that copy again.
  m_nRemovals++;
  m_pNewsCage.reset();
  m_bNewsPending = FALSE;
  m_pSymbolListMgr.reset();
  m_pSymbolTableMgr.reset();
  m_pTitleMgr.reset();
  m_pAutoPlay.reset();
  // Lets a later Init build everything anew instead of returning at once.
  m_bInited = FALSE;
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    KillTimer(171);
    KillTimer(172);
    DestroyWindow();
  }
}

// The lists come first, then the column sets; a failure of either returns before the later steps,
// so the auto-play lists are not read then.
BOOL CStockMgr::LoadListsAndTitles() {
  const StockMgrHooks& h = GetHooks();
  const CString folder = Hook(h.userDataFolder);
  if (!m_pSymbolListMgr || !m_pSymbolListMgr->Init(folder)) return FALSE;
  if (!m_pTitleMgr || !m_pTitleMgr->Init(folder)) return FALSE;
  m_pTitleMgr->InitVersion(1);
  CUIntArray order;
  if (h.userDefaultExchanges && h.userDefaultExchanges(order)) {
    m_pSymbolListMgr->SetUseUserDefExch(TRUE);
    m_pSymbolListMgr->UpdateDefaultExch(order);
  }
  if (m_pAutoPlay) m_pAutoPlay->Load(folder);
  return TRUE;
}

// The order matters: host and user folder are taken first because later steps use them, and an
// empty answer keeps the previous value. The system files are then put in place, the one-time
// rules reset some of them, and only after that are the lists read again.
void CStockMgr::OnLoginCompleted() {
  const StockMgrHooks& h = GetHooks();
  const CString host = KorrHost();
  if (!host.IsEmpty()) m_strHtmlServer = host;
  const CString folder = KorrText(9);
  if (!folder.IsEmpty()) m_strUserFolder = folder;
  if (m_pSymbolTableMgr) m_pSymbolTableMgr->InitAuthorizedExch();
  if (m_pSymbolListMgr) {
    m_pSymbolListMgr->ReLoadDefaultExch(0);
    m_pSymbolListMgr->UpdateZephSymbolList();
  }
  LoadTradeNames();
  LoadSourceNames();
  // The global function is meant; without the :: the member of the same name would just return the
  // stored field.
  m_nOrloServiceType = ::GetOrloServiceType();
  if (h.openRoutingCommand) h.openRoutingCommand(m_nOrloServiceType);
  RefreshMatchReportAccounts(FALSE);
  if (h.frameLoginStart) h.frameLoginStart();
  if (h.applyUserSysParams) h.applyUserSysParams(m_strUserFolder);
  // Asked for only after applyUserSysParams, which switches the path helper to this user; earlier
  // it could still name the previous folder.
  const CString dataFolder = Hook(h.userDataFolder);
  zephRCSetPath(dataFolder);
  zephRCFileInit(Hook(h.regionCode));
  if (h.loadPageNo) h.loadPageNo(dataFolder);
  const CString install = Hook(h.installFolder);
  if (!install.IsEmpty() && !m_strUserFolder.IsEmpty()) {
    const CString user = install + "\\User\\" + m_strUserFolder;
    for (LPCSTR sub : {"Page", "Layout", "Favorite", "Recent", "Data"}) gfnBuildFolders(user + "\\" + sub);
  }
  UpdateSystemFiles();
  ApplyInitRules();
  LoadListsAndTitles();
}

// The packages are data files: copied, renamed and read, never loaded as libraries.
void CStockMgr::UpdateSystemFiles() {
  // On a first login nothing exists, so the package is copied as zephSysFile.dll, converted into
  // the database and renamed to OldzephSysFile.dll. Later logins find the database and convert
  // nothing. If the database is gone, the old file is renamed back and converted again, in
  // preference to a fresh package.
  const StockMgrHooks& h = GetHooks();
  const CString data = Hook(h.userDataFolder), install = Hook(h.installFolder);
  if (data.IsEmpty() || install.IsEmpty()) return;
  const CString package = install + "\\" + kPackage;
  const CString sysFile = data + "\\" + kSysFile, oldSysFile = data + "\\" + kOldSysFile;
  // Copied only when absent, so a column-set file the user already has is never overwritten.
  if (!Exists(data + "\\" + kSysTitle)) ::CopyFileA(package, data + "\\" + kSysTitle, FALSE);
  const CString database = data + "\\" + zephRcDatabaseName(Hook(h.regionCode));
  if (!Exists(database)) {
    if (!Exists(sysFile)) {
      if (Exists(oldSysFile))
        ::MoveFileA(oldSysFile, sysFile);
      else
        ::CopyFileA(package, sysFile, FALSE);
    }
    if (Exists(sysFile) && !zephCopyDllInfoToDB(sysFile, database))
      Log()(16).Write("CStockMgr::UpdateSystemFiles - %s not converted (%lu)", kSysFile,
                      (unsigned long)::GetLastError());
  }
  // Runs whether or not the conversion worked. MoveFileA does not replace an existing target, so
  // with both files present this one keeps its name.
  if (Exists(sysFile)) {
    ::MoveFileA(sysFile, oldSysFile);  // a failed rename is left alone
  }
}

void CStockMgr::ApplyInitRules() {
  const CString data = Hook(GetHooks().userDataFolder);
  if (data.IsEmpty()) return;
  const CString path = data + "\\InitRule.xml";
  int stored = 0;
  if (Exists(path)) {
    CXmlDoc doc;
    if (!doc.LoadFile(path)) return;  // unreadable: left as it is
    // A missing node or attribute reads as 0, the same as no file, so the rules then run.
    stored = doc.SelectSingleNode("/Setting/InitRule").attribute("value").as_int(0);
    if (stored >= 1) return;
  }
  // With 0 stored, rule 1 resets its four files and rule 0 is skipped; the file then records 1 and
  // the next login returns early. If it cannot be written, the rules run again at the next login.
  for (int i = static_cast<int>(std::size(kInitRules)) - 1; i >= 0; i--) {
    if (kInitRules[i].number <= stored) continue;
    for (LPCSTR id : kInitRules[i].ids) {
      const CString name = zephRcMapIDToFileName(id);
      if (!name.IsEmpty()) zephRcDoResetSysFileByName(name);
    }
  }
  CXmlDoc out;
  pugi::xml_node rule = out.GetDocument().append_child("Setting").append_child("InitRule");
  rule.append_attribute("ver") = "1.0";
  rule.append_attribute("value") = "1";
  if (!out.SaveFile(path)) Log()(16).Write("CStockMgr::ApplyInitRules - InitRule.xml not written");
}

// ---- trade-id names

void CStockMgr::LoadTradeNames() {
  // Emptied before anything can fail, so an empty or unreadable answer leaves no names from an
  // earlier login.
  m_stockTradeNames.RemoveAll();
  m_futureTradeNames.RemoveAll();
  char buf[KORR_SOURCE_SIZE] = {0};
  KorrGetUserInfo(24, buf, "Source");
  buf[sizeof buf - 1] = 0;
  if (!buf[0]) return;
  CXmlDoc doc;
  if (!doc.LoadStringA(buf)) return;
  const std::pair<LPCSTR, CMapStringToString*> maps[] = {{"/Source/Stock", &m_stockTradeNames},
                                                          {"/Source/Future", &m_futureTradeNames}};
  for (const auto& [xpath, map] : maps)
    for (pugi::xml_node n : doc.SelectSingleNode(xpath).children()) {
      // Entries lacking either attribute are skipped. SetAt replaces, so the last entry of a
      // repeated id wins, unlike in LoadSourceNames.
      const pugi::xml_attribute id = n.attribute("TradeID"), name = n.attribute("TradeName");
      if (id && name) map->SetAt(id.value(), name.value());
    }
}

BOOL CStockMgr::GetTradeName(int nKind, LPCSTR lpszTradeID, CString& strName) const {
  // Kind 0 reads the stock names; any other kind reads the futures names.
  const CMapStringToString& map = nKind == 0 ? m_stockTradeNames : m_futureTradeNames;
  return lpszTradeID && map.Lookup(lpszTradeID, strName);
}

void CStockMgr::LoadSourceNames() {
  // A map is made again only when its first code arrives, so a null map means no service named a
  // source for that market.
  for (auto& map : m_sourceNames) map.reset();
  CDealMgr* deal = DealMgr();
  if (!deal) return;
  for (int i = 0; i < deal->GetServiceCount(); i++) {
    CTypedPtrArray<CPtrArray, CSourceItem*> items;
    deal->GetSourceList(deal->Index2TSID(i), items);
    for (INT_PTR j = 0; j < items.GetSize(); j++) {
      const CSourceItem* item = items[j];
      // Kind 1 becomes index 0 and kind 2 index 1; an item of another kind is not stored.
      const int market = item->nKind - 1;
      if ((market == 0 || market == 1) && !item->strCode.IsEmpty()) {
        if (!m_sourceNames[market]) m_sourceNames[market] = std::make_unique<CMapStringToString>(10);
        CString known;
        if (!m_sourceNames[market]->Lookup(item->strCode, known)) m_sourceNames[market]->SetAt(item->strCode, item->strText);
      }
      // The pointer array does not free its elements, so each item is deleted here, including
      // those not stored.
      delete item;
    }
  }
}

BOOL CStockMgr::GetSourceName(int nMarket, LPCSTR lpszCode, CString& strName) const {
  if (nMarket < 0 || nMarket > 1 || !m_sourceNames[nMarket] || !lpszCode) return FALSE;
  CString name;
  if (!m_sourceNames[nMarket]->Lookup(lpszCode, name)) return FALSE;
  strName = name;
  return TRUE;
}

// Appends to the caller's vector without clearing it, in the map's hash order, which is not
// sorted.
void CStockMgr::GetTradeNames(int nKind, std::vector<std::pair<CString, CString>>& names) const {
  const CMapStringToString& map = nKind == 0 ? m_stockTradeNames : m_futureTradeNames;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString id, name;
    map.GetNextAssoc(pos, id, name);
    names.emplace_back(id, name);
  }
}
