/*
 * Keeps the recently used symbols in the class library's recent file list, stored in the
 * application's profile. The list is made on first need, and until then the reading calls report
 * it as empty. Reload writes, rebuilds and reads it again, dropping symbols the symbol tables do
 * not know.
 */
#include "RecentSymbols.h"

#include <afxdoc_.h>

#include <cstring>
#include <new>

#include "SymbolTableMgr.h"
#include "TradeUtilSources.h"

namespace {
const char kSection[] = "PeloSymbolEntry";
const char kEntryFormat[] = "PeloSymbol #%d";
}  // namespace

// The class library's list with the terminal's reading rule.
class CRecentSymbolList : public CRecentFileList {
 public:
  CRecentSymbolList()
      : CRecentFileList(0, kSection, kEntryFormat, CRecentSymbols::kMaxEntries, CRecentSymbols::kDisplayLength) {}

  void ReadList() override {
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; i++) m_arrNames[i].Empty();
    if (!pApp) return;
    ITradeStockMgr* pStock = tradeutil::TheSources().stockMgr;
    int nKept = 0;
    // Kept entries close up: if the second of three is dropped, the third moves to index 1.
    // GetCount depends on this, since it stops at the first empty name.
    for (int i = 0; i < m_nSize && nKept < m_nSize; i++) {
      CString entry;
      entry.Format(m_strEntryFormat, i + 1);
      CString symbol = pApp->GetProfileString(m_strSectionName, entry, "");
      const int dot = symbol.Find('.');
      // Needs text before the dot: "ABC.X" splits into "ABC" and "X", while "ABC" (-1) and ".X"
      // (0) are skipped.
      if (dot < 1) continue;
      // With no stock source there is nothing to check against, so every well-formed entry is
      // kept.
      if (pStock) {
        CSymbolTableMgr* pTables = pStock->GetSymbolTableMgr();
        CString text;
        if (!pTables || !pTables->LookUpSymbolGetString(2, symbol.Left(dot), symbol.Mid(dot + 1), text)) continue;
      }
      m_arrNames[nKept++] = symbol;
    }
  }
};

CRecentSymbols::CRecentSymbols() = default;
CRecentSymbols::~CRecentSymbols() = default;

void CRecentSymbols::Create() {
  CStringArray kept;
  if (m_pList)
    for (int i = 0; i < m_pList->GetSize() && i < kMaxEntries; i++)
      if (!(*m_pList)[i].IsEmpty()) kept.Add((*m_pList)[i]);
  m_pList.reset();
  m_pList.reset(new (std::nothrow) CRecentSymbolList);
  if (!m_pList) return;
  // Add puts each symbol at the front, so going backwards restores the order: for A, B it adds B,
  // then A.
  for (int i = int(kept.GetSize()) - 1; i >= 0; i--) m_pList->Add(kept[i]);
}

void CRecentSymbols::Add(LPCSTR lpszSymbol) {
  if (!lpszSymbol || !*lpszSymbol) return;
  if (!m_pList) Create();
  if (!m_pList) return;
  char buf[260];
  // Symbols longer than 259 characters are cut, leaving room for the terminator.
  size_t n = strnlen(lpszSymbol, sizeof(buf) - 1);
  std::memcpy(buf, lpszSymbol, n);
  buf[n] = 0;
  m_pList->Add(buf);
}

// Every new connection reads the list again: what was opened since the start
// is written first, so the reading filters it instead of losing it.
void CRecentSymbols::Reload() {
  // Before the first list exists this writes nothing, so the stored entries are still there to be
  // read.
  Save();
  Create();
  if (m_pList) m_pList->ReadList();
}

void CRecentSymbols::Save() {
  if (m_pList) m_pList->WriteList();
}

// A list never made this run is made empty, so that exit writes the profile's entries away too.
void CRecentSymbols::Clear() {
  if (!m_pList) Create();
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetSize(); i++) (*m_pList)[i].Empty();
}

int CRecentSymbols::GetCount() const {
  if (!m_pList) return 0;
  int n = 0;
  while (n < m_pList->GetSize() && !(*m_pList)[n].IsEmpty()) n++;
  return n;
}

CString CRecentSymbols::GetAt(int nIndex) const {
  if (!m_pList || nIndex < 0 || nIndex >= m_pList->GetSize()) return CString();
  return (*m_pList)[nIndex];
}

CRecentFileList* CRecentSymbols::GetList() { return m_pList.get(); }

void CRecentSymbols::SetSymbolWindowHeight(int nHeight) {
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt("", "SymbolWindowHeight", nHeight);
}

int CRecentSymbols::GetSymbolWindowHeight() {
  CWinApp* pApp = AfxGetApp();
  // -1 means that no height was stored or there is no application object.
  return pApp ? int(pApp->GetProfileInt("", "SymbolWindowHeight", -1)) : -1;
}

CRecentSymbols& GetRecentSymbols() {
  // Never deleted, so the list stays usable while other static objects are destroyed.
  static CRecentSymbols* p = new CRecentSymbols;  // saved at exit by the application
  return *p;
}
