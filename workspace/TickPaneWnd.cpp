#include "TickPaneWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "KorrProxy.h"
#include "MgrAlert.h"
#include "OffscreenDC.h"
#include "PaneSettingsCmd.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "ToolPaneBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

std::array<CRuntimeClass*, CTickChildClassTable::kKinds + 1>& ClassTable() {
  static std::array<CRuntimeClass*, CTickChildClassTable::kKinds + 1> table{};
  return table;
}

// One surface for every tick pane: the children paint through it one at a time.
COffscreenDC& SharedSurface() {
  static COffscreenDC surface;
  return surface;
}

constexpr int kLayoutGap2 = 10;  // layout 2: chart above, chosen child 10 px below

}  // namespace

TickChildHooks& GetTickChildHooks() {
  static TickChildHooks hooks;
  return hooks;
}

BOOL CTickChildClassTable::Register(int nKind, CRuntimeClass* pClass) {
  if (nKind < 0 || nKind >= kKinds) return FALSE;  // 46 has none
  ClassTable()[static_cast<size_t>(nKind)] = pClass;
  return TRUE;
}

CRuntimeClass* CTickChildClassTable::GetAt(int nKind) {
  if (nKind < 0 || nKind >= kKinds) return nullptr;
  return ClassTable()[static_cast<size_t>(nKind)];
}

IMPLEMENT_DYNCREATE(CTickPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CTickPaneWnd, CPaneWnd)
  ON_COMMAND(6115, OnSettings)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_USER + 100, OnDataNotify)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)
END_MESSAGE_MAP()

CTickPaneWnd::CTickPaneWnd() = default;

CTickPaneWnd::~CTickPaneWnd() {
  for (auto& p : m_childObjects) p.reset();
}

void CTickPaneWnd::OnSettings() {
  if (!GetModeDataOfKind(CTickModeData::kPaneKind) || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditTickSettings(this);
}

BOOL CTickPaneWnd::ApplySettings(const CModeData& edited) {
  auto* pOwn = dynamic_cast<CTickModeData*>(GetModeDataOfKind(CTickModeData::kPaneKind));
  auto* pEdited = dynamic_cast<const CTickModeData*>(&edited);
  if (!pOwn || !pEdited) return FALSE;
  pOwn->CopyFrom(*pEdited);
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CTickPaneWnd::ApplyModeData(CModeData* pData) {
  if (!pData || !ApplySettings(*pData) || !m_hWnd) return;
  CString strID;
  if (GetCurrentSymbol(&strID) && strID.CompareNoCase(m_strKeyID) != 0) OnSymbolChanged();
  Relayout();
  for (int s : m_slots)
    if (s >= 0 && m_children[static_cast<size_t>(s)]) m_children[static_cast<size_t>(s)]->OnSettingsChange();
}

BOOL CTickPaneWnd::GetCurrentSymbol(CString* pSymbol) { return GetSettingsSymbol(CTickModeData::kPaneKind, pSymbol); }

CTickModeData* CTickPaneWnd::GetTickModeData(int) {
  return dynamic_cast<CTickModeData*>(GetModeDataOfKind(CTickModeData::kPaneKind));
}

CDC* CTickPaneWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return SharedSurface().GetDC(cx, cy, bRecreate); }

// ---- the child table

CRuntimeClass* CTickPaneWnd::GetChildClass(int nKind) {
  if (nKind < 1 || nKind >= CTickChildClassTable::kKinds) return nullptr;
  if (CRuntimeClass* p = CTickChildClassTable::GetAt(nKind)) return p;
  return CTickChildClassTable::GetAt(0);  // the placeholder of an unbuilt kind
}

ITickChild* CTickPaneWnd::GetChild(int nKind) {
  if (nKind < 1 || nKind >= CTickChildClassTable::kKinds) return nullptr;
  const size_t i = static_cast<size_t>(nKind - 1);
  if (m_children[i]) return m_children[i];
  CRuntimeClass* pClass = GetChildClassFor(nKind);
  if (!pClass) return nullptr;
  std::unique_ptr<CObject> pObject(pClass->CreateObject());
  auto* pChild = dynamic_cast<ITickChild*>(pObject.get());
  if (!pChild) return nullptr;
  pChild->SetOwnerPane(this);
  pChild->SetHtmlSink(nullptr);
  m_childObjects[i] = std::move(pObject);
  m_children[i] = pChild;
  return pChild;
}

CWnd* CTickPaneWnd::GetToolHostWnd() {
  for (int slot = 0; slot < kSlots; slot++) {
    ITickChild* p = m_slots[slot] < 0 ? nullptr : m_children[static_cast<size_t>(m_slots[slot])];
    auto* pTools = p ? dynamic_cast<CToolPaneBase*>(p->GetChildWnd()) : nullptr;
    if (pTools && ::IsWindow(pTools->GetSafeHwnd()) && pTools->IsWindowVisible() && pTools->GetToolPaneFlags() != 0)
      return pTools;
  }
  return nullptr;
}

// ---- layouts

int CTickPaneWnd::GetLayoutDefaultKind(int nLayout) {
  switch (nLayout) {
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 4:
    case 5: return 3;
    default: return 0;
  }
}

int CTickPaneWnd::FindLayoutKind(int nKind, int nLayout) {
  // The layout's fixed kinds cannot be chosen again; any other built kind can.
  const bool fixed = (nLayout >= 2 && nKind == 1) || (nLayout >= 4 && nLayout <= 5 && nKind == 2);
  if (nKind >= 1 && nKind < CTickChildClassTable::kKinds && !fixed) return nKind;
  return GetLayoutDefaultKind(nLayout);
}

void CTickPaneWnd::ShowLayout(int nLayout) {
  for (int& s : m_slots) {
    if (s < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(s)];
    if (p && p->GetChildWnd()->GetSafeHwnd()) {
      p->GetChildWnd()->ShowWindow(SW_HIDE);
      p->OnShowChild(FALSE);
    }
    s = -1;
  }
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  const int k = FindLayoutKind(pData->GetSubchart(), nLayout);
  if (nLayout == 1) {
    m_slots[0] = k - 1;
  } else if (nLayout == 2 || nLayout == 3) {
    m_slots[0] = 0;
    m_slots[1] = k - 1;
  } else if (nLayout == 4 || nLayout == 5) {
    m_slots[0] = 0;
    m_slots[1] = 1;
    m_slots[2] = k - 1;
  }
  Log()(64).Write("CTickPaneWnd::ShowLayout - layout %d: kinds %d %d %d", nLayout, GetSlotKind(0), GetSlotKind(1),
                  GetSlotKind(2));
  for (int i = 0; i < kSlots; i++) {
    if (m_slots[i] < 0) continue;
    ITickChild* p = GetChild(m_slots[i] + 1);
    if (!p) {
      m_slots[i] = -1;
      continue;
    }
    if (!m_hWnd) continue;
    const BOOL existed = p->GetChildWnd()->GetSafeHwnd() != NULL;
    if (!p->EnsureCreated(this, m_slots[i])) continue;
    if (existed) p->GetChildWnd()->ShowWindow(SW_SHOW);
    p->OnShowChild(TRUE);
  }
}

int CTickPaneWnd::SplitLength(int nStart, int nEnd, int a, int b) {
  const int L = nEnd - nStart, h = L / 2;
  if (L >= a + b) {
    if (h < a) return nStart + a;
    if (h < b) return nEnd - b;
    return nStart + h;
  }
  if (h >= a) return nStart + a;
  if (h >= b) return nEnd - b;
  return a + b > 0 ? nStart + L * a / (a + b) : nStart + h;
}

void CTickPaneWnd::RecalcLayout(CDC* pDC, int nLayout) {
  auto childAt = [this](int slot) -> ITickChild* {
    if (m_slots[slot] < 0) return nullptr;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[slot])];
    return p && p->GetChildWnd()->GetSafeHwnd() ? p : nullptr;
  };
  auto place = [&](int slot, const CRect& rc) {
    if (ITickChild* p = childAt(slot)) p->GetChildWnd()->MoveWindow(rc);
  };
  ITickChild* first = childAt(0);
  if (!first || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (!m_pKey) {
    for (int i = 0; i < kSlots; i++) place(i, CRect());
    return;
  }
  CTickModeData* pData = GetTickModeData();
  const int title = pData && pData->GetShowTitle() ? first->GetCharHeight(pDC, 0, FALSE, TRUE) + 4 : 0;
  ITickChild* quote = childAt(1) ? childAt(1) : first;
  switch (nLayout) {
    case 1:
      place(0, CRect(client.left, client.top + title, client.right, client.bottom));
      break;
    case 2: {
      if (client.Height() < title) {
        for (int i = 0; i < kSlots; i++) place(i, CRect());
        break;
      }
      const int top = client.top + title;
      const int split = SplitLength(top, client.bottom, first->GetHalfHeight(pDC, client),
                                    quote->GetPreferredHeight(pDC));
      place(0, CRect(client.left, top, client.right, split));
      place(1, CRect(client.left, split + kLayoutGap2, client.right, client.bottom));
      break;
    }
    case 3: {
      const int split =
          SplitLength(client.left, client.right, first->GetHalfWidth(pDC, client), first->CalcLayoutWidth(pDC));
      place(0, CRect(client.left, client.top + title, split, client.bottom));
      place(1, CRect(split, client.top, client.right, client.bottom));
      break;
    }
    case 4: {
      const int b = std::max(quote->GetQuoteColumnWidth(pDC), first->CalcLayoutWidth(pDC));
      const int split = SplitLength(client.left, client.right, first->GetHalfWidth(pDC, client), b);
      place(0, CRect(client.left, client.top + title, split, client.bottom));
      const int g = 2 * first->GetCharHeight(pDC, 0, FALSE, TRUE) / 3;
      const int T = quote->GetPreferredHeight(pDC), B = first->GetTwoRowHeight(pDC);
      const int H = client.Height() - g, m = H / 2;
      int lowerTop;  // the chosen child's top
      int upperBottom;
      if (H >= T + B) {
        if (m >= T && m < B) {
          lowerTop = client.bottom - B;
          upperBottom = lowerTop - g;
        } else {
          upperBottom = client.top + T;
          lowerTop = upperBottom + g;
        }
      } else if (m >= T) {
        upperBottom = client.top + T;
        lowerTop = upperBottom + g;
      } else if (m >= B) {
        lowerTop = client.bottom - B;
        upperBottom = lowerTop - g;
      } else {
        upperBottom = client.top + (T + B > 0 ? H * T / (T + B) : m);
        lowerTop = upperBottom + g;
      }
      place(1, CRect(split, client.top, client.right, upperBottom));
      place(2, CRect(split, lowerTop, client.right, client.bottom));
      break;
    }
    case 5: {
      const int top = client.top + title;
      const int b = std::max(quote->GetPreferredHeight(pDC), first->GetTwoRowHeight(pDC));
      const int split = SplitLength(top, client.bottom, (client.bottom - top) / 2, b);
      place(0, CRect(client.left, top, client.right, split));
      const int split2 =
          SplitLength(client.left, client.right, first->CalcLayoutWidth(pDC), quote->GetQuoteColumnWidth(pDC));
      place(1, CRect(client.left, split, split2, client.bottom));
      place(2, CRect(split2, split, client.right, client.bottom));
      break;
    }
    default:
      break;
  }
}

void CTickPaneWnd::Relayout() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_hWnd) return;
  ShowLayout(pData->GetCurrentLayout());
  CClientDC dc(this);
  RecalcLayout(&dc, pData->GetCurrentLayout());
  Invalidate();
}

BOOL CTickPaneWnd::GetDisplayID(CString& strID) {
  strID.Empty();
  if (!m_pKey) return FALSE;
  if (!m_pKey->GetReadID(strID) || strID.IsEmpty()) m_pKey->GetID(strID);
  return !strID.IsEmpty();
}

BOOL CTickPaneWnd::GetCurrentKindName(CString& strName) {
  strName.Empty();
  CTickModeData* pData = GetTickModeData();
  if (!pData) return FALSE;
  strName.LoadString(static_cast<UINT>(39050 + pData->GetSubchart()));
  return TRUE;
}

// ---- the symbol and its notifications

void CTickPaneWnd::BindKey(const CString& strID) {
  if (m_pPool && !m_strKeyID.IsEmpty()) m_pPool->DelPoolStockKey(m_strKeyID);
  m_pKey = nullptr;
  m_strKeyID.Empty();
  if (strID.IsEmpty()) return;
  if (!m_pPool) {
    m_pPool = std::make_unique<CStockkeyPoolMgr>(0);
    m_pPool->Init("TickPane");
  }
  if (m_pPool->AddPoolStockKey(strID, 0, 1, 0)) {
    m_pKey = m_pPool->GetPoolStockKey(strID);
    if (m_pKey) {
      m_strKeyID = strID;
      m_pKey->UpdateTick(1);  // the day's trades so far
    }
  }
}

void CTickPaneWnd::OnSymbolChanged() {
  CString strID;
  GetCurrentSymbol(&strID);
  BindKey(strID);
  for (ITickChild* p : m_children)
    if (p && p->GetChildWnd()->GetSafeHwnd()) p->OnSymbolChange();
  Relayout();
}

BOOL CTickPaneWnd::Concerns(int nKind, const void* pRecord) const {
  if (nKind == 1 || nKind == 2) return TRUE;
  // Quotes and ticks (3 to 6), information data (8) and a past day's ticks and minutes (45, 49) name their symbol.
  const BOOL bNamed = (nKind >= 3 && nKind <= 6) || nKind == 8 || nKind == 45 || nKind == 49;
  if (!bNamed || !pRecord || m_strKeyID.IsEmpty()) return FALSE;
  // The id lies within the record's first 20 bytes: without its end there, no symbol.
  const char* s = static_cast<const char*>(pRecord);
  const size_t n = strnlen(s, 20);
  if (n == 20) return FALSE;
  const CString strID(s, static_cast<int>(n));
  return strID.CompareNoCase(m_strKeyID) == 0;
}

void CTickPaneWnd::DispatchNotify(int nKind, const void* pRecord) {
  if (m_pPool) m_pPool->DoVeltSDataNotify(nKind, pRecord);
  const BOOL bMatched = Concerns(nKind, pRecord);
  if (bMatched && m_pKey && nKind >= 1 && nKind <= 6) m_pKey->UpdateTick(1);
  const TickChildHooks& hooks = GetTickChildHooks();
  const BOOL bLog = hooks.fnLogPerformance && hooks.fnLogPerformance();
  for (int s : m_slots) {
    if (s < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(s)];
    if (!p || !p->GetChildWnd()->GetSafeHwnd()) continue;
    const DWORD start = bLog ? ::GetTickCount() : 0;
    p->OnVeltDataNotify(nKind, pRecord, bMatched);
    if (bLog && ::GetTickCount() - start > static_cast<DWORD>(kSlowNotifyMs))
      Log()(64).Write("[%s] kind %d slow notify %d ms", p->GetChildWnd()->GetRuntimeClass()->m_lpszClassName, nKind,
                      static_cast<int>(::GetTickCount() - start));
  }
}

BOOL CTickPaneWnd::PageChildrenByWheel(int nDelta) {
  if (nDelta == 0 || nDelta % WHEEL_DELTA != 0) return FALSE;
  const WPARAM code = nDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
  for (int s : m_slots) {
    if (s < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(s)];
    CWnd* pWnd = p ? p->GetChildWnd() : nullptr;
    if (!pWnd || !pWnd->GetSafeHwnd() || !pWnd->IsWindowVisible()) continue;
    // The Hong Kong page scrolls its own way.
    if (std::strcmp(pWnd->GetRuntimeClass()->m_lpszClassName, "CTickHKWnd") == 0) continue;
    pWnd->SendMessage(WM_VSCROLL, code, 0);
  }
  return TRUE;
}

void CTickPaneWnd::BroadcastTickIndex(int nIndex) {
  for (int i = 1; i < kSlots; i++) {
    if (m_slots[i] < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[i])];
    if (auto* pWnd = p ? dynamic_cast<CToolPaneBase*>(p->GetChildWnd()) : nullptr; pWnd && pWnd->GetSafeHwnd())
      pWnd->SetCursorTickIndex(nIndex);
  }
}

LRESULT CTickPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  DispatchNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
  return 0;
}

LRESULT CTickPaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  // An alert change: the children copy the alert map under its lock, held
  // here once for all of them (they never take it themselves on this path).
  const KORR_NOTIFY* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  CZephAlertMgr* pAlerts = wParam == KORR_NOTIFY_CALL && pRec && pRec->nCode == 36 ? GetAlertMgr() : nullptr;
  std::optional<CAlertLockGuard> alertLock;
  if (pAlerts) alertLock.emplace(pAlerts->AlertWLock, false);
  for (int s : m_slots)
    if (s >= 0 && m_children[static_cast<size_t>(s)])
      if (CWnd* w = m_children[static_cast<size_t>(s)]->GetChildWnd(); w->GetSafeHwnd()) w->SendMessage(WM_USER + 110, wParam, lParam);
  return 0;
}

LRESULT CTickPaneWnd::OnSetSymbol(WPARAM wParam, LPARAM) {
  const LPCSTR psz = reinterpret_cast<LPCSTR>(wParam);
  CModeData* pData = GetModeDataOfKind(CTickModeData::kPaneKind);
  if (!psz || !*psz || !pData) return 0;
  if (!pData->SetActiveSymbol(psz, 0, 0)) return 0;
  SetDocModified(1, 0, 0);
  OnSymbolChanged();
  return 1;
}

void CTickPaneWnd::InitPane() {
  CPaneWnd::InitPane();
  CString strID;
  GetCurrentSymbol(&strID);
  BindKey(strID);
  Relayout();
}

void CTickPaneWnd::FlushPendingUpdate(BOOL) {
  for (int s : m_slots)
    if (s >= 0 && m_children[static_cast<size_t>(s)]) m_children[static_cast<size_t>(s)]->FlushPendingUpdate();
}

// ---- the window

int CTickPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  ModifyStyle(0, WS_CLIPCHILDREN);
  return 0;
}

void CTickPaneWnd::OnDestroy() {
  m_bClosing = TRUE;
  for (ITickChild* p : m_children)
    if (p && p->GetChildWnd()->GetSafeHwnd()) p->GetChildWnd()->DestroyWindow();
  BindKey("");
  CPaneWnd::OnDestroy();
}

void CTickPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  CClientDC dc(this);
  RecalcLayout(&dc, pData->GetCurrentLayout());
}

BOOL CTickPaneWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CTickPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  pDC->FillSolidRect(rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  CTickModeData* pData = GetTickModeData();
  if (!pData || !pData->GetShowTitle() || !m_pKey) return;
  CString strID, strName, strKind;
  GetDisplayID(strID);
  m_pKey->GetName(strName);
  if (pData->GetCurrentLayout() == 1)
    GetCurrentKindName(strKind);
  else
    strKind.LoadString(36002);
  const CString strTitle = strID + " " + strName + " " + strKind;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(91) : RGB(255, 255, 0));
  pDC->TextOut(rc.left + 4, rc.top + 1, strTitle);
}
