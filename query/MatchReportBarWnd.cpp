/*
 * Hosts the execution list and keeps its subscriptions at the stock manager in step with the
 * settings. A report passes BeforeUse, then IsMyID, which tests it against m_msgIDs and the
 * frame's settings, and then goes to the list. AddAccount and ApplyAccounts refill m_msgIDs when
 * they subscribe, so what is accepted follows what was asked for. ApplySettings compares new
 * settings with the list's own copy and does nothing until InitColumns has run. The bar can exist
 * without a list, which is why the handlers ask HasList first.
 */
#include "MatchReportBarWnd.h"

#include <KorrProxy.h>

#include <cstdio>
#include <cstring>

#include "IStockMgr.h"
#include "MsgSymbolLines.h"
#include "TradeUtil.h"
#include "ZephLog.h"

namespace {

constexpr UINT kMsgQuote = WM_USER + 100;          // 1124
constexpr UINT kMsgService = WM_USER + 110;        // 1134
constexpr UINT kMsgReports = WM_USER + 120;        // 1144
constexpr UINT kPaneColorChange = WM_USER + 516;   // 1540
constexpr UINT kMatchColorChange = WM_USER + 523;  // 1547
constexpr int kMatchReportKind = 14;

// Made on first use, so logging does not depend on the order in which global objects are built.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

IStockMgr* StockMgr() { return MatchStockMgr(); }

// Without a stock manager no account qualifies, so nothing is subscribed and no report is
// accepted.
BOOL IsMatchAccount(const CString& account) {
  IStockMgr* p = StockMgr();
  return p && p->IsMatchReportAccount(account);
}

BOOL Contains(const CStringArray& list, const CString& s) {
  for (INT_PTR i = 0; i < list.GetSize(); i++)
    if (list[i] == s) return TRUE;
  return FALSE;
}

// Callers pass an empty array for the side they do not need; nKey is the display type.
void Subscribe(const CStringArray& add, const CStringArray& remove, UINT nKey, int nFlag) {
  if (IStockMgr* p = StockMgr()) p->UpdateMessageSubscriptions(add, remove, static_cast<int>(nKey), nFlag);
}

void LogAccounts(const char* what, UINT type, const CStringArray& accounts) {
  CString line;
  line.Format("CMatchReportBarWnd::AddAccount(%s): %d\n", what, type);
  for (INT_PTR i = 0; i < accounts.GetSize(); i++) line += accounts[i] + ", ";
  // The finished line goes through "%s", so a percent sign in an account text is not read as a
  // format.
  Log()(256).Write("%s\n", (LPCSTR)line);
}

}  // namespace

// ---------------------------------------------------------------- the bar

BEGIN_MESSAGE_MAP(CMatchReportBarWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(kMsgReports, OnMsgNotify)
  ON_MESSAGE(kMsgService, OnServiceNotify)
  ON_MESSAGE(kMsgQuote, OnDataNotify)
  ON_MESSAGE(kPaneColorChange, OnColorChange)
  ON_MESSAGE(kMatchColorChange, OnColorChange)
  ON_MESSAGE(WM_MATCH_BAR_QUERY, OnQueryAccount)
  ON_COMMAND_RANGE(6262, 6263, OnFrameCommand)
  ON_UPDATE_COMMAND_UI_RANGE(6262, 6263, OnUpdateFrameCommand)
END_MESSAGE_MAP()

CMatchReportBarWnd::CMatchReportBarWnd() = default;

// The window must go while this is still the derived object: in the base destructor the message
// map above would no longer apply and OnDestroy would not run.
CMatchReportBarWnd::~CMatchReportBarWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CMatchReportBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(0), NULL, dwStyle | WS_CHILD | WS_CLIPSIBLINGS, rect, pParent, nID);
}

int CMatchReportBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto list = std::make_unique<CMatchBarListWnd>();
  if (list->Create(this, CRect(0, 0, 0, 0), CMatchBarListWnd::kListID) != 0) {
    // A missing list does not stop the bar: the window stays, m_pList remains null and the bar is
    // not registered for notices.
    Log()(8).Write("CMatchReportBarWnd::OnCreate - the list is not made");
    return 0;
  }
  // The list is in place before the bar is registered, so a notice that arrives at once finds it.
  m_pList = std::move(list);
  if (IStockMgr* p = StockMgr()) p->AddNotifyWnd(m_hWnd);
  m_pList->ShowWindow(SW_SHOW);
  m_pList->EnableWindow(TRUE);
  return 0;
}

void CMatchReportBarWnd::OnDestroy() {
  // Unregistered first, while the handle is still valid, so that the stock manager does not keep a
  // dead window. The list's window is then destroyed before its object is deleted.
  if (IStockMgr* p = StockMgr()) p->RemoveNotifyWnd(m_hWnd);
  if (m_pList && m_pList->m_hWnd) m_pList->DestroyWindow();
  m_pList.reset();
  CWnd::OnDestroy();
}

void CMatchReportBarWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized or zero size leaves the list where it was.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !HasList()) return;
  m_pList->SetWindowPos(nullptr, 0, 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CMatchReportBarWnd::BeforeUse() {
  if (!m_fnBeforeUse) return;
  // The function is moved out and the member cleared before the call, so a notice handled while it
  // runs does not start it again. The explicit null is needed because a moved-from std::function
  // has no defined content.
  auto fn = std::move(m_fnBeforeUse);
  m_fnBeforeUse = nullptr;
  fn();
}

void CMatchReportBarWnd::InitColumns() {
  if (!HasList()) return;
  m_pList->InitColumns();
  // Set only once the columns exist; until then ApplySettings returns FALSE and changes nothing.
  m_nReady = 1;
}

int CMatchReportBarWnd::GetRowHeight() const { return HasList() ? m_pList->GetRowHeight() : 0; }
int CMatchReportBarWnd::GetHeaderHeight() const { return HasList() ? m_pList->GetHeaderHeight() : 0; }

// Puts one login item in m_msgIDs for each display type, in the order of the types; a type without
// a known item gets an empty text.
void CMatchReportBarWnd::RebuildMessageIDs(const CUIntArray& types, BOOL bNeedLogin) {
  m_msgIDs.RemoveAll();
  for (INT_PTR i = 0; i < types.GetSize(); i++) {
    CString item, branch;
    IStockMgr* p = StockMgr();
    if (!p || !p->GetOrloLoginInfo(item, branch, static_cast<int>(types[i]), bNeedLogin)) item.Empty();
    m_msgIDs.Add(item);
  }
}

void CMatchReportBarWnd::AddAccount(BOOL bSubscribe) {
  if (!m_pFrameData) return;
  CStringArray accounts;
  CUIntArray types;
  m_pFrameData->GetAccounts(&accounts);
  m_pFrameData->GetDisTypes(&types);
  // Only accounts the stock manager confirms are subscribed. If none is left, the method returns
  // before touching m_msgIDs.
  if (bSubscribe) {
    CStringArray kept, none;
    for (INT_PTR i = 0; i < accounts.GetSize(); i++)
      if (IsMatchAccount(accounts[i])) kept.Add(accounts[i]);
    if (kept.IsEmpty()) return;
    // The ids are rebuilt before subscribing, so the first reports already pass IsMyID.
    RebuildMessageIDs(types, TRUE);
    for (INT_PTR i = 0; i < types.GetSize(); i++) {
      LogAccounts("true", types[i], kept);
      Subscribe(kept, none, types[i], TRUE);
    }
    return;
  }
  // With the ids gone IsMyID refuses later reports. The list of accounts is not filtered here, so
  // one that no longer passes IsMatchAccount is dropped too.
  m_msgIDs.RemoveAll();
  CStringArray none;
  for (INT_PTR i = 0; i < types.GetSize(); i++) {
    LogAccounts("false", types[i], accounts);
    Subscribe(none, accounts, types[i], FALSE);
  }
}

// Compares without regard to order: 1, 2 and 2, 1 are the same. Equal sizes plus a one-way search
// are enough for lists without repeats.
BOOL CMatchReportBarWnd::DisTypesDiffer(const CUIntArray& a, const CUIntArray& b) {
  if (a.GetSize() != b.GetSize()) return TRUE;
  for (INT_PTR i = 0; i < a.GetSize(); i++) {
    BOOL found = FALSE;
    for (INT_PTR j = 0; j < b.GetSize() && !found; j++) found = a[i] == b[j];
    if (!found) return TRUE;
  }
  return FALSE;
}

// Compares what GetAccounts shows, so lists hidden under another broker id count as empty. Both
// parameters are non-const because GetDisTypes writes the default types into an empty list.
// Returns FALSE when accounts and types are the same in any order.
BOOL CMatchReportBarWnd::ApplyAccounts(CMatchReportBarData& old, CMatchReportBarData& incoming) {
  CUIntArray oldTypes, newTypes;
  old.GetDisTypes(&oldTypes);
  incoming.GetDisTypes(&newTypes);
  CStringArray oldAccounts, newAccounts;
  old.GetAccounts(&oldAccounts);
  incoming.GetAccounts(&newAccounts);
  BOOL same = oldAccounts.GetSize() == newAccounts.GetSize() && !DisTypesDiffer(oldTypes, newTypes);
  for (INT_PTR i = 0; same && i < newAccounts.GetSize(); i++) same = Contains(oldAccounts, newAccounts[i]);
  if (same) return FALSE;
  // Rows of accounts or types no longer followed would otherwise stay in the list.
  if (HasList()) m_pList->ClearRecords();
  CStringArray kept, none;
  for (INT_PTR i = 0; i < newAccounts.GetSize(); i++)
    if (IsMatchAccount(newAccounts[i])) kept.Add(newAccounts[i]);
  RebuildMessageIDs(newTypes, FALSE);
  // The old pairs are dropped before the new ones are added; the other way round, an account in
  // both lists would lose the subscription it had just been given.
  for (INT_PTR i = 0; i < oldTypes.GetSize(); i++) Subscribe(none, oldAccounts, oldTypes[i], FALSE);
  for (INT_PTR i = 0; i < newTypes.GetSize(); i++) Subscribe(kept, none, newTypes[i], FALSE);
  return TRUE;
}

BOOL CMatchReportBarWnd::ApplySettings(const CMatchReportBarData* pData) {
  if (!HasList() || !pData || !m_nReady) return FALSE;
  // Works on copies, since ApplyAccounts may fill in default types on both sides and pData is
  // const.
  CMatchReportBarData old = *m_pList->GetBarSettings();
  CMatchReportBarData incoming = *pData;
  const BOOL rowsChanged = incoming.m_nRows != old.m_nRows;
  // The result is not needed: other accounts or types do not alter the bar's height, only rows and
  // fonts do.
  ApplyAccounts(old, incoming);
  const BOOL fontsChanged = incoming.GetFontSize() != old.GetFontSize() ||
                            incoming.GetTextFontFace() != old.GetTextFontFace() ||
                            incoming.GetDigitFontFace() != old.GetDigitFontFace();
  // The list holds the new settings before it is told that the fonts changed.
  m_pList->SetSettings(&incoming);
  if (fontsChanged) m_pList->OnFontChanged();
  return rowsChanged || fontsChanged;
}

// A report must come from a subscribed login item, name an account the stock manager confirms, and
// be among the accounts the frame's settings show. Those are read anew for each report, so a
// change there counts at once.
BOOL CMatchReportBarWnd::IsMyID(const CMsgSymbolLines* pSet) const {
  if (!pSet || !m_pFrameData || !Contains(m_msgIDs, pSet->strMsgID) || !IsMatchAccount(pSet->strMsgKey)) return FALSE;
  CStringArray accounts;
  m_pFrameData->GetAccounts(&accounts);
  return Contains(accounts, pSet->strMsgKey);
}

int CMatchReportBarWnd::AddNotify(int, const CMsgSymbolLines* pSet) {
  if (!pSet) return 0;
  if (!IsMyID(pSet)) {
    Log()(64).Write("CMatchReportBarWnd::AddNotify:!IsMyID, ID=%s", (LPCSTR)pSet->strMsgID);
    return 0;
  }
  if (!HasList()) return 0;
  // The log shows the growth: 10 rows before and 12 after are logged as 2.
  const int before = m_pList->GetItems().GetCount();
  m_pList->AddNotify(pSet);
  Log()(256).Write("CMatchReportBarWnd - %d executions of %s %s listed", m_pList->GetItems().GetCount() - before,
                   (LPCSTR)pSet->strMsgID, (LPCSTR)pSet->strMsgKey);
  return 1;
}

LRESULT CMatchReportBarWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  BeforeUse();
  if (!HasList()) return 0;
  const auto* pSet = reinterpret_cast<const CMsgSymbolLines*>(lParam);
  switch (wParam) {
    case 0:
      return 1;
    case 1:
    // Both kinds remove the rows of one id and account pair. IsMyID is not asked, so rows of an
    // account no longer followed can be removed as well.
    case 4: {
      if (!pSet) return 0;
      CStringArray ids, keys;
      ids.Add(pSet->strMsgID);
      keys.Add(pSet->strMsgKey);
      m_pList->RemoveRecords(ids, keys, TRUE);
      Log()(64).Write("CMatchReportBarWnd::OnMsgNotify:%d, ID=%s, Key=%s\n", static_cast<int>(wParam),
                      (LPCSTR)pSet->strMsgID, (LPCSTR)pSet->strMsgKey);
      return 1;
    }
    case 2:
    case 3:
      if (!pSet) return 0;
      Log()(64).Write("CMatchReportBarWnd::OnMsgNotify:%d, ID=%s, Key=%s\n", static_cast<int>(wParam),
                      (LPCSTR)pSet->strMsgID, (LPCSTR)pSet->strMsgKey);
      // The result is ignored: the notice is answered with 1 even if the report was not for this
      // bar.
      AddNotify(static_cast<int>(wParam), pSet);
      return 1;
    default:
      return 0;
  }
}

LRESULT CMatchReportBarWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  BeforeUse();
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (wParam != 3 || !pRec || pRec->nCode != 18) return 0;
  // One byte longer than the field and filled with zeros, so the text is terminated even when
  // szText uses its full size.
  char text[sizeof pRec->szText + 1] = "";
  memcpy(text, pRec->szText, sizeof pRec->szText);
  char word[64] = "";
  int value = 0;
  // The leading number is enough. "2 abc" or "3" subscribes if the mode allows it, "0" drops the
  // accounts without asking the mode, and "1" is accepted with no effect.
  if (!*text || sscanf(text, "%d %63s", &value, word) < 1) return 0;
  if (value == 2 || value == 3) {
    if (CTradeUtil::IsKindAllowedInMode(kMatchReportKind)) AddAccount(TRUE);
  } else if (value == 0) {
    AddAccount(FALSE);
  }
  return 1;
}

LRESULT CMatchReportBarWnd::OnDataNotify(WPARAM wParam, LPARAM) {
  BeforeUse();
  // Only the rows go; subscriptions and message ids stay as they are.
  if (wParam == 1 && m_pFrameData && HasList()) m_pList->ClearRecords();
  return 0;
}

LRESULT CMatchReportBarWnd::OnQueryAccount(WPARAM wParam, LPARAM) {
  BeforeUse();
  const auto* pReq = reinterpret_cast<const MatchQueryRequest*>(wParam);
  return pReq ? OpenMatchQuery(this, *pReq) : 0;
}

// Serves both colour messages and, unlike the notices, does not run the postponed set-up.
LRESULT CMatchReportBarWnd::OnColorChange(WPARAM, LPARAM) {
  if (HasList()) m_pList->OnColorChange();
  return 0;
}

void CMatchReportBarWnd::OnFrameCommand(UINT nID) {
  // Posted, not sent, so the frame carries out the command after this handler has returned.
  if (CWnd* pFrame = GetTopLevelFrame()) pFrame->PostMessage(WM_COMMAND, nID, 0);
}

void CMatchReportBarWnd::OnUpdateFrameCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  if (pCmdUI->m_nID == 6262) pCmdUI->SetCheck(1);
}

void CMatchReportBarWnd::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  // The bar owns the popup, so a choice comes back to it as a command and OnFrameCommand passes it
  // on to the frame.
  if (CMenu* pPopup = menu.GetSubMenu(0)) pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}
