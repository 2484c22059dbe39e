#include "QuickBarBase4.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "zephStock.h"
#include "TradeTexts.h"

IMPLEMENT_DYNCREATE(CQuickBarBase4, CWnd)

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

struct Item {
  const char* text;
  int data;
};
const Item kConditions[] = {{"ROD", 'R'}, {"IOC", 'I'}, {"FOK", 'F'}};
// The region table's offsets (auto, open, close, day trade) and kinds.
const UINT kOffsetTexts[] = {52457, 52454, 52455, 52456};
const int kOffsetData[] = {3, 0, 1, 2};
const UINT kKindTexts[] = {52700, 52701, 52702};

void Put(char* to, size_t size, const CString& text) {
  std::strncpy(to, text, size - 1);
  to[size - 1] = 0;
}

template <size_t N>
void Fill(CComboBox& box, const Item (&items)[N]) {
  box.ResetContent();
  for (const Item& it : items) box.SetItemData(box.AddString(it.text), static_cast<DWORD_PTR>(it.data));
  box.SetCurSel(0);
}

int DataOf(const CComboBox& box, int nDefault) {
  const int sel = box.GetSafeHwnd() ? box.GetCurSel() : CB_ERR;
  return sel == CB_ERR ? nDefault : static_cast<int>(box.GetItemData(sel));
}

void SelectData(CComboBox& box, int nData) {
  for (int i = 0; box.GetSafeHwnd() && i < box.GetCount(); i++)
    if (static_cast<int>(box.GetItemData(i)) == nData) {
      box.SetCurSel(i);
      return;
    }
}

CString CodeOf(const CString& id) { return id.Find('.') < 0 ? id : id.Left(id.Find('.')); }

}  // namespace

QTBarCtx4* QTBarCtxHelper::GetQTBarCtx4(int nDealKind, UINT nTemplate) {
  auto* ctx = new QTBarCtx4;
  ctx->nDealKind = nDealKind;
  ctx->nTemplate = nTemplate;
  ctx->pClass = RUNTIME_CLASS(CQuickBarBase4);
  return ctx;
}

BEGIN_MESSAGE_MAP(CQuickBarBase4, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

CQuickBarBase4::~CQuickBarBase4() {
  if (m_hWnd) DestroyWindow();
}

BOOL CQuickBarBase4::CtxCreate(UINT nTemplate, CWnd* pParent) {
  switch (nTemplate) {
    case kTplStockSim:
    case kTplStock: m_nDealKind = 0; break;
    case kTplFutures: m_nDealKind = 1; break;
    case kTplOptions: m_nDealKind = 2; break;
    default: return FALSE;
  }
  m_nTemplate = nTemplate;
  if (!CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)), "",
                    WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, 0))
    return FALSE;
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < 3; i++)
    m_kinds[i].Create(TradeText(kKindTexts[i]), child | BS_PUSHLIKE | BS_AUTORADIOBUTTON, none, this, kIdKindFirst + i);
  m_kinds[m_nDealKind].SetCheck(BST_CHECKED);
  m_account.Create(child | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 0, 200), this, kIdAccount);
  m_symbol.CreateEx(WS_EX_CLIENTEDGE, "edit", "", child | ES_AUTOHSCROLL, none, this, kIdSymbol);
  m_refresh.Create(TradeText(52703), child | BS_PUSHBUTTON, none, this, kIdRefresh);
  m_sideBar.Create(TradeText(52704), child | BS_PUSHBUTTON, none, this, kIdSideBar);
  m_volume.CreateEx(WS_EX_CLIENTEDGE, "edit", "", child | ES_NUMBER | ES_RIGHT, none, this, kIdVolume);
  for (int i = 0; i < 8; i++) m_quick[i].Create("", child | BS_PUSHBUTTON, none, this, kIdQuickVolume + i);
  m_condition.Create(child | CBS_DROPDOWNLIST, CRect(0, 0, 0, 120), this, kIdCondition);
  Fill(m_condition, kConditions);
  if (m_nDealKind != 0) {
    m_offset.Create(child | CBS_DROPDOWNLIST, CRect(0, 0, 0, 120), this, kIdOffset);
    m_offset.ResetContent();
    for (size_t i = 0; i < std::size(kOffsetTexts); ++i)
      m_offset.SetItemData(m_offset.AddString(TradeText(kOffsetTexts[i])), static_cast<DWORD_PTR>(kOffsetData[i]));
    m_offset.SetCurSel(0);
  }
  return TRUE;
}

BOOL CQuickBarBase4::Init() {
  m_accounts.clear();
  if (m_account.GetSafeHwnd()) m_account.ResetContent();
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  const int kind = COrderUtil::GetAccountKind(m_nDealKind);
  for (int i = 0; service && i < service->GetAccountCount(); i++) {
    const CTradeAccountZepht* a = service->GetAccount(i);
    if (!a || a->nKind != kind) continue;
    QUILLP_ACCINFO info{};
    info.nKind = a->nKind;
    Put(info.id, sizeof info.id, a->strID);
    Put(info.branch, sizeof info.branch, a->strBranch);
    Put(info.name, sizeof info.name, a->strName);
    Put(info.userId, sizeof info.userId, a->strUserID);
    Put(info.keyText, sizeof info.keyText, a->strBranch.IsEmpty() ? a->strID : a->strBranch + "-" + a->strID);
    m_accounts.push_back(info);
    if (m_account.GetSafeHwnd()) m_account.AddString(CString(info.keyText) + " " + a->strName);
  }
  if (m_account.GetSafeHwnd() && !m_accounts.empty()) m_account.SetCurSel(0);
  return !m_accounts.empty();
}

BOOL CQuickBarBase4::SetProduct(LPCSTR lpszSymbol) {
  m_strProduct = lpszSymbol ? lpszSymbol : "";
  if (m_symbol.GetSafeHwnd()) m_symbol.SetWindowText(CodeOf(m_strProduct));
  return TRUE;
}

BOOL CQuickBarBase4::SupplyProduct(CString* pSymbol, int* pDealKind) const {
  if (m_strProduct.IsEmpty()) return FALSE;
  if (pSymbol) *pSymbol = m_strProduct;
  if (pDealKind) *pDealKind = m_nDealKind;
  return TRUE;
}

BOOL CQuickBarBase4::GetPickedProduct(CString* pSymbol, int* pDealKind) const {
  if (m_strPicked.IsEmpty()) return FALSE;
  if (pSymbol) *pSymbol = m_strPicked;
  if (pDealKind) *pDealKind = m_nPickedKind;
  return TRUE;
}

int CQuickBarBase4::GetVolume() const {
  if (!m_volume.GetSafeHwnd()) return -1;
  CString text;
  m_volume.GetWindowText(text);
  text.Trim();
  const int vol = text.IsEmpty() ? -1 : std::atoi(text);
  return vol > 0 ? vol : -1;
}

BOOL CQuickBarBase4::GetLastOrderFields(int* pVol, int* pOffset, int* pCond, int* pTradeType, int* pOrderType) const {
  if (pVol) *pVol = GetVolume();
  if (pOffset && m_offset.GetSafeHwnd()) *pOffset = DataOf(m_offset, *pOffset);
  if (pCond) *pCond = DataOf(m_condition, *pCond);
  if (pTradeType) *pTradeType = m_nTradeType;
  if (pOrderType) *pOrderType = m_nOrderType;
  return TRUE;
}

BOOL CQuickBarBase4::SetOrderFields(int nVol, int nOffset, int nCond, int nTradeType, int nOrderType) {
  if (m_volume.GetSafeHwnd()) {
    CString text;
    if (nVol > 0) text.Format("%d", nVol);
    m_volume.SetWindowText(text);
  }
  SelectData(m_offset, nOffset);
  SelectData(m_condition, nCond);
  // Only the bar's own trade and order types (cash, whole lots) are kept.
  m_nTradeType = nTradeType == 0 ? nTradeType : m_nTradeType;
  m_nOrderType = nOrderType == 0 ? nOrderType : m_nOrderType;
  return TRUE;
}

BOOL CQuickBarBase4::FillOrder(COrder* pOrder) const {
  QUILLP_ACCINFO info{};
  const int vol = GetVolume();
  if (!pOrder || !GetAccount(&info) || m_strProduct.IsEmpty() || vol <= 0) {
    Log()(16).Write("CQuickBarBase4::FillOrder - the bar lacks %s", !pOrder ? "an order"
                                                                   : m_strProduct.IsEmpty() ? "a symbol"
                                                                   : vol <= 0 ? "a quantity"
                                                                              : "an account");
    return FALSE;
  }
  pOrder->m_strTSID = CDealMgr::GetActServiceTSID();
  pOrder->m_nAccountKind = info.nKind;
  pOrder->m_strAccount = info.id;
  pOrder->m_strBranch = info.branch;
  pOrder->m_strAccountName = info.name;
  pOrder->m_strSymbolID = m_strProduct;
  pOrder->m_nDealKind = m_nDealKind;
  pOrder->m_nTradeType = m_nTradeType;
  pOrder->m_nOrderType = m_nOrderType;
  pOrder->m_nVol = vol * COrderUtil::GetVolUnit(m_nDealKind, m_nTradeType, m_strProduct);
  pOrder->m_cTIF = static_cast<char>(DataOf(m_condition, 'R'));
  if (m_nDealKind != 0) pOrder->m_nOffset = DataOf(m_offset, 3);
  return TRUE;
}

BOOL CQuickBarBase4::GetAccount(QUILLP_ACCINFO* pInfo) const {
  const int sel = m_account.GetSafeHwnd() ? m_account.GetCurSel() : (m_accounts.empty() ? CB_ERR : 0);
  if (sel == CB_ERR || sel < 0 || sel >= static_cast<int>(m_accounts.size())) return FALSE;
  if (pInfo) *pInfo = m_accounts[sel];
  return TRUE;
}

void CQuickBarBase4::SetVolArray(const CUIntArray& volumes) {
  m_volumes.Copy(volumes);
  for (int i = 0; i < 8; i++) {
    if (!m_quick[i].GetSafeHwnd()) continue;
    CString text;
    if (i < m_volumes.GetSize() && m_volumes[i] > 0) text.Format("%u", m_volumes[i]);
    m_quick[i].SetWindowText(text);
    m_quick[i].EnableWindow(!text.IsEmpty());
  }
}

int CQuickBarBase4::GetShowReportWidth(int) const { return 0; }

void CQuickBarBase4::ChangeFontAndShowHide(int, int) {
  Layout();
  RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CQuickBarBase4::OnDigit(int nDigit) {
  if (nDigit < 1 || nDigit > 8 || nDigit > m_volumes.GetSize() || m_volumes[nDigit - 1] == 0) return FALSE;
  return SetOrderFields(static_cast<int>(m_volumes[nDigit - 1]), DataOf(m_offset, 3), DataOf(m_condition, 'R'),
                        m_nTradeType, m_nOrderType);
}

BOOL CQuickBarBase4::TakeTypedSymbol() {
  CString text;
  m_symbol.GetWindowText(text);
  text.Trim();
  char id[24] = {};
  if (text.IsEmpty() || !VeltGetLumoID(-1, text, id) || !id[0]) return FALSE;
  int kind = m_nDealKind;
  if (CStockKey* key = StockMgr()->AddPoolStockKey(id)) {
    kind = COrderUtil::GetDealKind(key->GetSymbolType(), key->GetSubType());
    StockMgr()->DelPoolStockKey(id);
  } else {
    return FALSE;
  }
  m_strPicked = id;
  m_nPickedKind = kind;
  return TRUE;
}

BOOL CQuickBarBase4::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_symbol.GetSafeHwnd()) {
    if (TakeTypedSymbol())
      GetParent()->PostMessage(WM_QTBAR_PICK, 0, 0);
    else
      ::MessageBeep(MB_ICONEXCLAMATION);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CQuickBarBase4::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  CWnd* parent = GetParent();
  if (code == BN_CLICKED && parent) {
    if (id >= kIdKindFirst && id <= kIdKindFirst + 3) {
      parent->SendMessage(WM_COMMAND, id);
      return TRUE;
    }
    if (id == kIdSideBar) return parent->PostMessage(WM_QTBAR_SIDEBAR, 0, 0);
    if (id == kIdRefresh) return parent->PostMessage(WM_QTBAR_PICK, 2, 0);
    if (id >= kIdQuickVolume && id < kIdQuickVolume + 8) {
      OnDigit(static_cast<int>(id - kIdQuickVolume) + 1);
      return parent->PostMessage(WM_QTBAR_FOCUS, 0, 0);
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CQuickBarBase4::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout();
}

BOOL CQuickBarBase4::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

LRESULT CQuickBarBase4::OnSetFont(WPARAM wParam, LPARAM lParam) {
  m_hFont = reinterpret_cast<HFONT>(wParam);
  for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) c->SendMessage(WM_SETFONT, wParam, lParam);
  Layout();
  return 0;
}

void CQuickBarBase4::Layout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  const int gap = 4, row = (rc.Height() - 3 * gap) / 2, top2 = gap * 2 + row;
  // First row: kinds, account, symbol; the refresh and side-list buttons right.
  int x = gap;
  for (CButton& k : m_kinds) k.MoveWindow(x, gap, row, row), x += row + 2;
  const int right = rc.right - gap;
  const int buttons = row * 2 + 8;
  m_sideBar.MoveWindow(right - buttons / 2, gap, buttons / 2, row);
  m_refresh.MoveWindow(right - buttons - gap, gap, buttons / 2, row);
  const int rest = right - buttons - 2 * gap - (x + gap);
  const int accountWidth = rest * 3 / 5;
  m_account.MoveWindow(x + gap, gap, accountWidth, row * 8);
  m_symbol.MoveWindow(x + 2 * gap + accountWidth, gap, rest - accountWidth - gap, row);
  // Second row: quantity, the quick volumes, condition and open/close.
  x = gap;
  const int optionWidth = row * 2 + 10;
  const int options = m_nDealKind != 0 ? 2 : 1;
  const int volWidth = row * 2;
  m_volume.MoveWindow(x, top2, volWidth, row);
  x += volWidth + gap;
  const int quickRight = right - options * (optionWidth + gap);
  const int quickWidth = (quickRight - x) / 8;
  for (int i = 0; i < 8; i++) m_quick[i].MoveWindow(x + i * quickWidth, top2, quickWidth - 2, row);
  m_condition.MoveWindow(quickRight + gap, top2, optionWidth, row * 6);
  if (m_offset.GetSafeHwnd()) m_offset.MoveWindow(quickRight + 2 * gap + optionWidth, top2, optionWidth, row * 6);
}
