/*
 * Runs one slot's quick-trade window: it keeps the ladder, quick bar and side lists on one product
 * and one set of settings, and turns a side and price into new or cancelled orders. A product
 * change goes through SetProduct, which secures the quote key before dropping the old product's
 * orders and positions, then asks for a refresh. Orders leave through RunSend; while it runs,
 * m_nSendAction holds back refreshes and query results and tells OnOrderAnswer how to treat
 * answers. The index owns the orders shown, and ShowOrders hands them to the ladder and current
 * list after each change.
 */
#include "QuickTradeWnd.h"
#include <utility>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "ModalGuard.h"
#include "QTLadderWnd4.h"
#include "QuickBarWnd4.h"
#include "QTProductListWnd.h"
#include "QTStockListWnd.h"
#include "TradeUtilSources.h"
#include "ZephSymbolListMgr.h"
#include "QTSettingDlg4.h"
#include "StrUtil.h"
#include "zephCommon.h"
#include "StockMgr2.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"
#include "UIntArray2.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The window's size around its ladder.
constexpr int kLadderWidth = 361, kLadderHeight = 560, kTopBand = 30;
// FitToFont's rows by FontSize 0 to 3: font height, window width (without
// the side list) and height.
constexpr struct {
  int font, width, height;
} kFontRows[] = {{20, 581, 574}, {15, 469, 492}, {12, 405, 460}, {11, 325, 454}};
constexpr UINT kIdStockList = 1, kIdProductList = 2, kIdQuickBar = 6633;
// The 設定 button's place right of the quick bar.
constexpr int kSettingWidth = 56;
// The current list's first command: its first recent product, or the
// stock list's account lists.
constexpr UINT kIdListFirst = 1102;
// The caption's mark of keyboard trading.
constexpr UINT kIdsKeyMode = 62720;

}  // namespace

// The child objects exist from here on, but their windows only from OnInitDialog. That is why much
// of the code tests GetSafeHwnd and not the pointer.
CQuickTradeWnd::CQuickTradeWnd(int nSlot)
    : CDialog(IDD), m_nSlot(nSlot), m_pPool(new CStockkeyPoolMgr), m_pLadder(new CQTLadderWnd4), m_pProductList(new CQTProductListWnd), m_pStockList(new CQTStockListWnd), m_pBar(new CQuickBarWnd4) {
  m_pPool->Init("QuickTradePoolOwnerName");
}

// Defined here, where the included headers give the full types that the smart pointers delete.
CQuickTradeWnd::~CQuickTradeWnd() = default;

BOOL CQuickTradeWnd::CreateFor(CWnd* pOwner) {
  // A second call on a living window changes nothing and counts as success.
  if (m_hWnd) return TRUE;
  if (!Create(IDD, pOwner)) return FALSE;
  CString caption;
  GetWindowText(caption);
  CString title;
  // The template's caption with the slot's number behind it, which tells several open windows
  // apart.
  title.Format("%s %d", (LPCSTR)caption, m_nSlot);
  SetWindowText(title);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CQuickTradeWnd, CDialog)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SYSCOMMAND()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_DATA_NOTIFY, OnQuoteNotify)
  ON_MESSAGE(WM_DEAL_ORDER_ANSWER, OnOrderAnswer)
  ON_WM_TIMER()
  ON_MESSAGE(WM_QT_QUERY_NOTIFY, OnQueryNotify)
  ON_MESSAGE(WM_QT_QUERY_RESULT, OnQueryResult)
  ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
  ON_BN_CLICKED(kIdSetting, OnBtFuncSet)
END_MESSAGE_MAP()

BOOL CQuickTradeWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  // The template's close button gives way to the ladder.
  if (CWnd* close = GetDlgItem(IDCANCEL)) close->ShowWindow(SW_HIDE);
  // The template's product entry gives way to the quick bar's.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    if ((child->GetDlgCtrlID() & 0xFFFF) == 0xFFFF || child->GetDlgCtrlID() == kIdSymbol) child->ShowWindow(SW_HIDE);
  // The bar gets its host and settings before its window is made. If a child window cannot be made
  // this is only logged, and the dialog opens without it.
  m_pBar->SetHost(this, &m_mode);
  if (!m_pBar->Create(this, kIdQuickBar))
    Log()(8).Write("CQuickTradeWnd::OnInitDialog()--the quick bar of window %d cannot be made", m_nSlot);
  // Made with an empty rectangle, since LayoutLadder gives the button its place.
  m_btnSetting.Create(CStrUtil::LoadResourceString(60543), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                      kIdSetting);
  m_btnSetting.SetFont(GetFont());
  // Pool and host are set before Create, so that they are there when the ladder's window starts to
  // receive messages.
  m_pLadder->SetPoolMgr(m_pPool.get());
  m_pLadder->SetHost(this);
  if (!m_pLadder->Create(this, CRect(0, kTopBand, kLadderWidth, kTopBand + kLadderHeight)))
    Log()(8).Write("CQuickTradeWnd::OnInitDialog()--the ladder of window %d cannot be made", m_nSlot);
  m_pStockList->SetHost(this);
  if (!m_pStockList->Create(this, kIdStockList))
    Log()(8).Write("CQuickTradeWnd::OnInitDialog()--the stock list of window %d cannot be made", m_nSlot);
  m_pProductList->SetHost(this);
  if (!m_pProductList->Create(this, kIdProductList))
    Log()(8).Write("CQuickTradeWnd::OnInitDialog()--the product list of window %d cannot be made", m_nSlot);
  m_pLadder->LoadSetting(&m_mode);
  FitToFont();
  // FALSE gives this window's own copy of the system menu, so the added commands appear in no
  // other window.
  if (CMenu* sys = GetSystemMenu(FALSE)) {
    sys->AppendMenu(MF_SEPARATOR);
    for (const auto& [id, text] : {std::pair{kSysTopMost, 63115u}, {kSysHelp, 63116u}, {kSysSetting, 63117u}})
      sys->AppendMenu(MF_STRING, id, CStrUtil::LoadResourceString(text));
  }
  if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(this);
  return TRUE;
}

// Puts the setting into effect on the window and on the menu's check mark. It only takes the
// topmost style away if the window has it, so an ordinary window keeps its place in the stacking
// order.
void CQuickTradeWnd::ApplyTopMost(BOOL bNotify) {
  if (!m_hWnd) return;
  const BOOL on = m_mode.GetTopMost() != 0;
  if (on)
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (GetExStyle() & WS_EX_TOPMOST)
    SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  if (bNotify)
    if (CWnd* owner = GetOwner())
      owner->SendMessage(WM_QT_SETTING_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&m_mode));
  if (CMenu* sys = GetSystemMenu(FALSE)) sys->CheckMenuItem(kSysTopMost, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void CQuickTradeWnd::ToggleTopMost() {
  m_mode.SetTopMost(m_mode.GetTopMost() ? 0 : 1);
  Log()(64).Write("CQuickTradeDlg3::ToggleTopMost()--TopMost = %d", m_mode.GetTopMost());
  ApplyTopMost(TRUE);
}

// The bar's state is stored while the bar still exists. The owner's message is posted, so the
// owner acts on it after this handler.
void CQuickTradeWnd::OnClose() {
  m_pBar->StoreBarState();
  if (CWnd* owner = GetOwner()) owner->PostMessage(WM_QT_CLOSE, reinterpret_cast<WPARAM>(m_hWnd), 0);
  CDialog::OnClose();
}

void CQuickTradeWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits of a system command itself, so they are masked off before
  // comparing. The window's own ids must therefore be multiples of 16.
  switch (nID & 0xFFF0) {
    case kSysTopMost:
      ToggleTopMost();
      break;
    case kSysHelp:
      ShowHelp();
      break;
    case kSysSetting:
      OnBtFuncSet();
      break;
    default:
      break;
  }
  // Every command goes on to the dialog, the window's own included; without this, moving, sizing
  // and closing from the menu would stop working.
  CDialog::OnSysCommand(nID, lParam);
}

// The order's deal kind chooses: 0 gives the stock list, any other kind the product list. The
// result is null while that list has no window, so callers test it.
CQTSideListWnd* CQuickTradeWnd::GetCurrentList() const {
  CQTSideListWnd* list = m_order.m_nDealKind == 0 ? static_cast<CQTSideListWnd*>(m_pStockList.get())
                                                  : static_cast<CQTSideListWnd*>(m_pProductList.get());
  return list && list->GetSafeHwnd() ? list : nullptr;
}

namespace {

CZephSymbolListMgr* SymbolLists() {
  ITradeStockMgr* p = tradeutil::TheSources().stockMgr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

}  // namespace

// FALSE without an account on the bar or without a symbol list manager; strOut is then left as it
// was.
BOOL CQuickTradeWnd::GetAccountSymbolLists(CString& strOut) {
  const CTradeAccountZepht* account = CurrentAccount();
  CZephSymbolListMgr* lists = SymbolLists();
  if (!account || !lists) return FALSE;
  return lists->GetTSSymbolLists(CDealMgr::GetActServiceTSID(), account->nKind, account->strID, strOut);
}

BOOL CQuickTradeWnd::GetListSymbols(CString strList, CString& strOut) {
  CZephSymbolListMgr* lists = SymbolLists();
  return lists && lists->GetSymoblIDList(strList, strOut, 1);
}

void CQuickTradeWnd::ShowSideList() {
  // The slot's SideBar setting can keep the list out of the way.
  CQTSideListWnd* current = GetCurrentList();
  const BOOL side = SideListOn();
  // Both lists are visited, so the one left behind by a change of deal kind is hidden as the other
  // appears.
  for (CQTSideListWnd* list : {static_cast<CQTSideListWnd*>(m_pStockList.get()),
                               static_cast<CQTSideListWnd*>(m_pProductList.get())})
    if (list->GetSafeHwnd()) list->ShowWindow(side && list == current ? SW_SHOW : SW_HIDE);
  LayoutLadder();
}

BOOL CQuickTradeWnd::ToggleSideBar(int, CWnd*) {
  CQTSideListWnd* current = GetCurrentList();
  if (!current || !m_hWnd) return FALSE;
  CRect rc;
  GetWindowRect(&rc);
  // Hiding takes 3/10 of the width, showing adds 3/7: back where it was.
  const BOOL show = !current->IsWindowVisible();
  // The setting is changed before the window is resized, because the resize runs LayoutLadder,
  // which decides by this setting whether to leave room for the list.
  m_mode.SetSideBar(show ? 1 : 0);
  // From 700 wide, hiding takes 210 and leaves 490; showing adds 490 * 3 / 7 = 210 and gives 700
  // again. Rounding can shift other widths by a pixel.
  const int width = show ? rc.Width() + rc.Width() * 3 / 7 : rc.Width() - static_cast<int>(rc.Width() * 0.3);
  SetWindowPos(NULL, 0, 0, width, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowSideList();
  // The bar's side-list button stays: hidden with the list, nothing could
  // bring the list back.
  m_pBar->Relayout();
  return TRUE;
}

// Gives the dialog and its child windows the font of the chosen size, then resizes the window to
// match. It replaces whatever size the user had dragged the window to.
void CQuickTradeWnd::FitToFont() {
  if (!m_hWnd) return;
  const int size = m_mode.GetFontSize();
  // The size is an index into kFontRows and m_fonts, so a value outside 0 to 3 must not get past
  // here.
  if (size < 0 || size > 3) return;
  LOGFONT lf{};
  CFont* current = GetFont();
  if (!current || !current->GetLogFont(&lf)) {
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfWeight = FW_NORMAL;
  }
  // A negative height asks for the character height; a positive one would mean the whole cell and
  // give smaller letters.
  lf.lfHeight = -kFontRows[size].font;
  // Each size's font lives as long as the window: children keep its handle.
  CFont& font = m_fonts[size];
  if (!font.GetSafeHandle()) font.CreateFontIndirect(&lf);
  if (font.GetSafeHandle()) {
    SetFont(&font, FALSE);
    ::EnumChildWindows(
        m_hWnd,
        [](HWND hChild, LPARAM lParam) -> BOOL {
          ::SendMessage(hChild, WM_SETFONT, static_cast<WPARAM>(lParam), TRUE);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(font.GetSafeHandle()));
  }
  int width = kFontRows[size].width;
  // Font size 1 with the side list gives 469 + 201 = 670. LayoutLadder then takes three tenths for
  // the list, which leaves the ladder about its width without one.
  if (m_mode.GetSideBar()) width += width * 3 / 7;
  SetWindowPos(NULL, 0, 0, width, kFontRows[size].height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CQuickTradeWnd::SideListOn() const { return m_mode.GetSideBar() && GetCurrentList(); }

// Places the bar and the setting button on top, the ladder below them and the side list on the
// right. It can run before the ladder has a window, as sizing messages arrive during creation, and
// then does nothing.
void CQuickTradeWnd::LayoutLadder() {
  if (!m_pLadder->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  // The quick bar's height by the font size.
  const int size = m_mode.GetFontSize();
  const int band = size == 0 ? 80 : size == 1 ? 75 : 70;
  if (m_pBar->GetSafeHwnd()) {
    // A window narrower than the button would give a negative width, so zero is the least. At 900
    // wide the bar gets 844 and the button runs from 846 to 896.
    m_pBar->MoveWindow(0, 0, std::max(0, rc.Width() - kSettingWidth), band);
    m_pBar->Relayout();
  }
  if (m_btnSetting.GetSafeHwnd()) m_btnSetting.MoveWindow(rc.Width() - kSettingWidth + 2, 4, kSettingWidth - 6, 26);
  rc.top += band;
  CQTSideListWnd* current = GetCurrentList();
  // By the setting: the window itself may not be shown yet.
  const BOOL side = SideListOn();
  // Of a client width of 900 the list takes 270 and the ladder keeps 630.
  const int sideWidth = side ? static_cast<int>(rc.Width() * 0.3) : 0;
  rc.right -= sideWidth;
  if (rc.Height() > 0) m_pLadder->MoveWindow(&rc);
  // current cannot be null here, since SideListOn is true only when there is a current list.
  if (side) current->MoveWindow(rc.right, rc.top, sideWidth, rc.Height());
}

// Left empty so that Enter does not end the dialog, as the base class would.
void CQuickTradeWnd::OnOK() {}

void CQuickTradeWnd::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  LayoutLadder();
}

// Takes over the slot's stored settings and then the product. The product comes last, when the
// lists, the bar and the window's size already follow those settings.
void CQuickTradeWnd::OnOpen(const CQTModeData& mode) {
  m_mode.CopyFrom(mode);
  ApplySetting(&m_mode, FALSE);
  ReloadLists();
  FitToFont();
  ApplyTopMost(FALSE);
  ShowLastProduct();
  m_pLadder->CenterOnLastPrice();
}

void CQuickTradeWnd::OnSettingChanged(const CQTModeData& mode) {
  // Another window changed what the slots share; this one keeps its own.
  m_pBar->StoreBarState();
  m_mode.CopySharedFrom(mode);
  // FALSE keeps a change that was received from being announced to the owner again.
  ApplySetting(&m_mode, FALSE);
  ReloadLists();
  ShowLastProduct();
}

// Adds the key mode's mark to the caption or removes it. Calling it again is harmless, since the
// text from the first bracket on is cut before a new mark is added: "Name 2(x)" becomes "Name 2"
// and then "Name 2(x)", not a doubled mark.
void CQuickTradeWnd::SetKeyModeTitle(BOOL bKeyMode) {
  if (!m_hWnd) return;
  CString caption;
  GetWindowText(caption);
  // What an earlier key mode added goes first.
  if (const int open = caption.Find('('); open > 0) caption = caption.Left(open);
  if (bKeyMode) {
    CString titled;
    titled.Format("%s(%s)", (LPCSTR)caption, (LPCSTR)CStrUtil::LoadResourceString(kIdsKeyMode));
    caption = titled;
  }
  SetWindowText(caption);
  Invalidate();
}

void CQuickTradeWnd::ReloadLists() {
  SetKeyModeTitle(m_mode.GetKeyEnable());
  if (m_pStockList->GetSafeHwnd()) m_pStockList->ReloadProducts();
  if (m_pProductList->GetSafeHwnd()) m_pProductList->ReloadProducts();
  ShowSideList();
  m_pBar->SetHost(this, &m_mode);
  m_pBar->Relayout();
}

void CQuickTradeWnd::ShowLastProduct() {
  CString id;
  int deal = 0;
  m_mode.GetLastStock(id, deal);
  if (!id.IsEmpty()) {
    // The product shown already stays as it is (its rows, lock and queries).
    if (id.CompareNoCase(m_pLadder->GetSymbol()) != 0) {
      // A blank order with just the product and its kind; the rest keeps the defaults of COrder.
      COrder order;
      order.m_strSymbolID = id;
      if (deal != 99) order.m_nDealKind = deal;  // 99: the older settings form kept none
      SetOrder(&order);
    }
  } else {
    // No last product: the bar's own, if it has one; then the current list
    // offers its first (a recent product, or the account's stock lists).
    CString barProduct;
    int barDeal = 0;
    if (m_order.m_nDealKind == 0 && m_pBar->SupplyProduct(barProduct, barDeal) && !barProduct.IsEmpty())
      SetProduct(barProduct, barDeal, FALSE);
    if (CQTSideListWnd* list = GetCurrentList()) list->SendMessage(WM_COMMAND, kIdListFirst);
  }
  // FALSE here, where no order was sent; DoTrade passes TRUE after a send.
  m_pBar->ApplyVolumeSetting(FALSE);
  FocusLadderInKeyMode();
}

// m_order is set before SetProduct runs, so SetProduct finds its symbol already there and keeps
// the other fields. A null order gives a blank one, and its empty symbol clears the product.
void CQuickTradeWnd::SetOrder(const COrder* pOrder) {
  m_order = pOrder ? *pOrder : COrder();
  if (pOrder && !pOrder->m_strSymbolID.IsEmpty()) m_mode.SetLastStock(pOrder->m_strSymbolID, pOrder->m_nDealKind);
  SetProduct(m_order.m_strSymbolID, m_order.m_nDealKind, TRUE);
}

// Moves the whole window to another product, or clears it when the symbol is empty. FALSE means
// the ladder has no window or no quote key could be had, and the old product then stays.
BOOL CQuickTradeWnd::SetProduct(CString strSymbol, int nDealKind, BOOL bReset) {
  if (!m_pLadder->GetSafeHwnd()) return FALSE;
  // The product shown already: nothing changes, nothing is asked again.
  if (!strSymbol.IsEmpty() && strSymbol == m_pLadder->GetSymbol()) return TRUE;
  const CString old = m_pLadder->GetSymbol();
  // The new product's key first: without one, the bar's own product stands
  // in; failing that the old product stays whole (its key, order, bar and
  // last product).
  const BOOL other = !strSymbol.IsEmpty() && strSymbol.CompareNoCase(old) != 0;
  if (other && !m_pPool->AddPoolStockKey(strSymbol)) {
    CString supplied;
    int suppliedDeal = nDealKind;
    // The bar's product must differ from the one shown: falling back to that one would be no
    // change, so it counts as a failure.
    if (!m_pBar->SupplyProduct(supplied, suppliedDeal) || supplied.IsEmpty() || supplied.CompareNoCase(old) == 0 ||
        !m_pPool->AddPoolStockKey(supplied)) {
      Log()(8).Write("CQuickTradeWnd::SetProduct()--%s has no quote key", (LPCSTR)strSymbol);
      return FALSE;
    }
    strSymbol = supplied;
    nDealKind = suppliedDeal;
  }
  // A pick from the side list arrives here without the window's order.
  if (strSymbol != m_order.m_strSymbolID) {
    // Starts from a blank order, so that nothing of the previous product's order is carried over.
    m_order = COrder();
    m_order.m_strSymbolID = strSymbol;
    m_order.m_nDealKind = nDealKind;
    if (!strSymbol.IsEmpty()) m_mode.SetLastStock(strSymbol, nDealKind);
  }
  m_pBar->SelectBarForDeal(nDealKind, strSymbol);
  if (strSymbol.IsEmpty()) {
    m_pLadder->ClearProduct(FALSE);
    // The old key is dropped after the ladder has let go of the product.
    if (!old.IsEmpty()) m_pPool->DelPoolStockKey(old);
    m_index.Clear();
    ClearPositionList();
    if (CQTSideListWnd* list = GetCurrentList()) list->SelectProduct(strSymbol, nDealKind, bReset);
    ShowOrders();
    return TRUE;
  }
  // False when the symbols differ only in case: the key, orders and positions then stay.
  if (other) {
    // The new key is already in the pool, so there is no moment at which the window has neither.
    if (!old.IsEmpty()) m_pPool->DelPoolStockKey(old);
    m_index.Clear();
    ClearPositionList();
  }
  if (CQTSideListWnd* list = GetCurrentList()) {
    list->SelectProduct(strSymbol, nDealKind, bReset);
    ShowSideList();
  }
  // The key is brought up to date first, so that the ladder draws and centres on current figures.
  if (CStockKey* key = m_pPool->GetPoolStockKey(strSymbol)) key->UpdateQuote();
  m_pLadder->ShowProduct(strSymbol, nDealKind);
  m_pLadder->RefreshLadder();
  m_pLadder->CenterOnLastPrice();
  // The index is empty after a change of product, so this wipes the old orders at once; the
  // refresh below brings in the new ones later.
  ShowOrders();
  RequestRefresh(0);
  return TRUE;
}

// The array is local and holds pointers to orders the index owns. After any change to the index
// this must run again, or the views would be left with the earlier set.
void CQuickTradeWnd::ShowOrders() {
  CPtrArray all;
  m_index.AllOrders(all);
  m_pLadder->SetOrders(&all);
  if (CQTSideListWnd* list = GetCurrentList()) list->SetOrders(&all);
}

LRESULT CQuickTradeWnd::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  // Only notices 3 to 5 are taken, and lParam must then point to the symbol's text. Notices for
  // other products are dropped below.
  if (wParam < 3 || wParam > 5 || !lParam || !m_pLadder->GetSafeHwnd()) return 0;
  const CString symbol = m_pLadder->GetSymbol();
  if (symbol.IsEmpty() || symbol.CompareNoCase(reinterpret_cast<LPCSTR>(lParam)) != 0) return 0;
  if (CStockKey* key = m_pPool->GetPoolStockKey(symbol)) key->UpdateQuote();
  m_pLadder->RefreshLadder();
  return 0;
}

// ---- orders

const CTradeAccountZepht* CQuickTradeWnd::CurrentAccount() const {
  // The account chosen on the quick bar, as the service knows it.
  QUILLP_ACCINFO info{};
  info.nKind = -1;
  // Null if the bar has no account, or if the service lists none with the same kind and id.
  // Otherwise the record belongs to the service, and callers only read it.
  if (!m_pBar->GetAccount(&info)) return nullptr;
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  for (int i = 0; service && i < service->GetAccountCount(); ++i)
    if (const CTradeAccountZepht* a = service->GetAccount(i); a && a->nKind == info.nKind && a->strID == info.id)
      return a;
  return nullptr;
}

// Completes an order whose side, price type and price the caller has set. FALSE means the bar
// could not fill it in, and the order must not be sent.
BOOL CQuickTradeWnd::FillOrder(COrder& order) {
  // The bar gives the account, symbol, quantity and options.
  if (!m_pBar->FillOrder(&order)) return FALSE;
  CStockKey* key = m_pPool->GetPoolStockKey(order.m_strSymbolID);
  if (key) order.m_nPriceDecimal = key->GetDecimalPt();
  // A stock's price-less order in simulated trading goes at the day's limit.
  if ((order.m_nPriceType == 1 || order.m_nPriceType == 2) && key) {
    const int limit = key->GetField(order.m_nPriceType == 1 ? 10 : 11);
    // The quote is a whole number in units of the decimal base: 12345 with a base of 100 is a
    // price of 123.45. A base of zero or less is taken as 1, which avoids dividing by zero.
    order.m_dPrice = (double)limit / (key->GetDecimalBase() > 0 ? key->GetDecimalBase() : 1);
    // The order now has a price, so it goes on as type 0.
    order.m_nPriceType = 0;
  }
  return TRUE;
}

BOOL CQuickTradeWnd::TradeAtPrice(int nSide, int nPriceType, double dPrice) {
  CArray<double, double> prices;
  prices.Add(dPrice);
  return TradeAtPrices(nSide, nPriceType, prices);
}

// All or nothing: every price is turned into an order first, and one that cannot be filled in ends
// the call before anything is sent.
BOOL CQuickTradeWnd::TradeAtPrices(int nSide, int nPriceType, const CArray<double, double>& prices) {
  if (prices.GetSize() == 0 || m_pLadder->GetSymbol().IsEmpty()) return FALSE;
  // Owns the orders while the array beside it holds bare pointers; both last until DoTrade has
  // returned.
  std::vector<std::unique_ptr<COrder>> own;
  CTypedPtrArray<CPtrArray, COrder*> orders;
  for (INT_PTR i = 0; i < prices.GetSize(); i++) {
    auto o = std::make_unique<COrder>();
    // Side, type and price come before FillOrder, which reads the type and may replace type and
    // price.
    o->m_cBS = (char)nSide;
    o->m_nPriceType = nPriceType;
    o->m_dPrice = prices[i];
    if (!FillOrder(*o)) {
      // Nothing goes out; without an account of the kind the user is told.
      if (!CurrentAccount()) {
        Log()(8).Write("CQuickTradeWnd::TradeAtPrices()--no account of the order's kind");
        ShowMessageId(this, 60540, MB_OK | MB_ICONEXCLAMATION);
      } else {
        ::MessageBeep(MB_ICONEXCLAMATION);
      }
      return FALSE;
    }
    // A futures or options market order lives only as long as it fills.
    if ((o->m_nDealKind == 1 || o->m_nDealKind == 2) && o->m_nPriceType == 4 && o->m_cTIF == 'R') o->m_cTIF = 'I';
    DealMgr()->GetOrderTDate(*o);
    orders.Add(o.get());
    own.push_back(std::move(o));
  }
  return DoTrade(orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, m_mode.GetShowCom()));
}

BOOL CQuickTradeWnd::DoTrade(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option) {
  if (orders.GetSize() == 0) return FALSE;
  Log()(64).Write("CQuickTradeWnd4::DoTrade()--QuickTrade SendOrder, bNoConfirm = %d", option.bSkipConfirm);
  // The handle is tested after the send, since the window may have been closed while SendOrder was
  // running.
  const int sent = RunSend(orders, option);
  // The bar's quantity is kept or cleared by the kind's rule.
  if (sent && m_hWnd) m_pBar->ApplyVolumeSetting(TRUE);
  return sent;
}

// The one way out for new orders and cancellations. The library's answers reach OnOrderAnswer
// while SendOrder is still running, and m_nSendAction tells it which of the two they belong to.
int CQuickTradeWnd::RunSend(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option) {
  int sent = 0;
  m_nSendAction = option.nAction;
  const int result = DealMgr()->SendOrder(orders, option, &sent, this);
  // Reset before the waiting refresh is asked for; otherwise RequestRefresh would only put it off
  // again.
  m_nSendAction = -1;
  if (m_bRefreshDeferred) {
    m_bRefreshDeferred = FALSE;
    RequestRefresh(0);
  }
  // Posted and not called: DoCancel still uses pointers to the index's orders after this returns,
  // and a rebuild now could take them away.
  if (m_nResultDeferred >= 0 && m_hWnd) PostMessage(WM_QT_QUERY_RESULT, 0, m_nResultDeferred);
  m_nResultDeferred = -1;
  return result;
}

// orders points into the index. FALSE if there is nothing to cancel, if the send failed or if the
// user did not confirm.
BOOL CQuickTradeWnd::DoCancel(CTypedPtrArray<CPtrArray, COrder*>& orders) {
  if (orders.GetSize() == 0 || !orders[0]) return FALSE;
  const BOOL noConfirm = m_mode.GetShowCom();
  Log()(64).Write("CQuickTradeWnd4::DoCancel()--QuickTrade Cancel Order, bNoConfirm = %d", noConfirm);
  // The library answers on copies, so the index's own orders stay whole.
  std::vector<std::unique_ptr<COrder>> copies;
  CTypedPtrArray<CPtrArray, COrder*> send;
  for (INT_PTR i = 0; i < orders.GetSize(); i++) {
    copies.push_back(std::make_unique<COrder>(*orders[i]));
    send.Add(copies.back().get());
  }
  const int result = RunSend(send, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_CANCEL, noConfirm));
  // An order's saved flags, 0 or more, are put back, and -1 then marks that none are kept.
  if (!result) {
    // Not sent or not confirmed: the orders may be cancelled again.
    for (INT_PTR i = 0; i < orders.GetSize(); i++)
      if (orders[i]->m_nSavedFlag >= 0) orders[i]->m_nFlag = orders[i]->m_nSavedFlag, orders[i]->m_nSavedFlag = -1;
  }
  ShowOrders();
  return result;
}

// Keeps the index in step with each answer during a send. With no send running neither branch
// applies, and the orders are just shown again.
LRESULT CQuickTradeWnd::OnOrderAnswer(WPARAM, LPARAM lParam) {
  const COrder* answer = reinterpret_cast<const COrder*>(lParam);
  if (!answer || answer->m_strSymbolID.CompareNoCase(m_pLadder->GetSymbol()) != 0) return 0;
  if (m_nSendAction == AUTH_OPTION::DEAL_ACT_NEW && answer->m_nState != ORDER_STATE_REFUSED &&
      !answer->m_strOrderNo.IsEmpty()) {
    // The answer is the sender's own object, so a copy is filed, and the index takes that copy
    // over.
    auto* kept = new COrder(*answer);
    kept->m_nFlag |= 1;
    kept->m_nSavedFlag = -1;
    m_index.IndexOrder(kept);
  } else if (m_nSendAction == AUTH_OPTION::DEAL_ACT_CANCEL && answer->m_nState != ORDER_STATE_REFUSED) {
    // The cancelled order leaves the index under the key it was filed with.
    COrder filed(*answer);
    // The state is part of the key. The order was normally filed as OK, so that is tried first and
    // the answer's own state only if nothing was found.
    filed.m_nState = ORDER_STATE_OK;
    double price = -1.0;
    if (!m_index.RemoveIndexedOrder(filed, price)) {
      filed.m_nState = answer->m_nState;
      m_index.RemoveIndexedOrder(filed, price);
    }
  }
  ShowOrders();
  return 0;
}

// Collects the orders of one price and side. If there are none, DoCancel returns FALSE without
// sending.
BOOL CQuickTradeWnd::CancelAtPrice(double dPrice, int nSide) {
  CTypedPtrArray<CPtrArray, COrder*> orders;
  CQTOrderIndex::CollectCancellable(m_index.FindBucket(dPrice, nSide), orders, TRUE);
  return DoCancel(orders);
}

BOOL CQuickTradeWnd::CancelSide(int nSide) {
  CTypedPtrArray<CPtrArray, COrder*> orders;
  m_index.CollectSide(nSide, orders);
  return DoCancel(orders);
}

// ---- settings, focus and keys

void CQuickTradeWnd::OnBtFuncSet() {
  CModalGuard guard(this);
  if (!guard) return;
  CQTSettingDlg4 dlg(CStrUtil::LoadResourceString(59700), this);
  // The dialog edits a copy, so leaving it by Cancel keeps the window's settings untouched.
  CQTModeData copy;
  copy.CopyFrom(m_mode);
  dlg.SetModeData(&copy);
  const int result = zephDoModal(&dlg, 0, 1, 0);
  if (result == IDOK) {
    // Both comparisons must come before ApplySetting, which overwrites m_mode with the copy and
    // would make them equal.
    const BOOL recoloured = copy.GetColorText() != m_mode.GetColorText();
    const BOOL resized = copy.GetFontSize() != m_mode.GetFontSize();
    ApplySetting(&copy, TRUE);
    if (resized) FitToFont(), m_pBar->Relayout();
    if (recoloured) m_pLadder->RefreshLadder();
    SetKeyModeTitle(m_mode.GetKeyEnable());
    Log()(64).Write("CQuickTradeWnd4::OnBtFuncSet()--User Save the ConfirmCheck Setting : %s",
                    m_mode.GetShowCom() ? "TRUE" : "FALSE");
  } else {
    Log()(64).Write("CQuickTradeWnd4::OnBtFuncSet()--User Click Cancel");
  }
  // The window may have been destroyed while the dialog was open, hence the test of the handle.
  if (m_hWnd && (result == IDOK || result == IDCANCEL)) FocusLadderInKeyMode();
}

// Spreads the settings to the ladder, the bar's volumes and the side list. Callers may pass m_mode
// itself, which skips the copy and only applies what is there.
BOOL CQuickTradeWnd::ApplySetting(CQTModeData* pMode, BOOL bNotify) {
  if (!pMode) return FALSE;
  if (pMode != &m_mode) m_mode.CopyFrom(*pMode);
  m_pLadder->LoadSetting(&m_mode);
  CUIntArray2 volumes;
  m_mode.GetVolumes(volumes);
  m_pBar->SetVolumes(volumes);
  if (m_hWnd) ShowSideList();
  if (bNotify)
    if (CWnd* owner = GetOwner())
      owner->SendMessage(WM_QT_SETTING_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&m_mode));
  return TRUE;
}

int CQuickTradeWnd::OnDigit(int nDigit) {
  m_pBar->OnDigit(nDigit);
  return 1;
}

BOOL CQuickTradeWnd::FocusLadderInKeyMode() {
  if (!m_mode.GetKeyEnable()) return FALSE;
  return FocusChild(1);
}

// 1 is the ladder's grid; any other number moves no focus, and the result is 1 all the same.
int CQuickTradeWnd::FocusChild(int nWhich) {
  if (nWhich == 1) m_pLadder->FocusGrid();
  return 1;
}

// TRUE means the key is used up, FALSE lets it go on. Escape posts the close, so the window is not
// taken down inside its own key handling. Home is used up even when m_nFiveCenter stops it from
// doing anything.
BOOL CQuickTradeWnd::OnHotKey(int nKey) {
  switch (nKey) {
    case VK_ESCAPE: PostMessage(WM_CLOSE); return TRUE;
    case VK_HOME:
      if (!m_mode.m_nFiveCenter) m_pLadder->PostLockCommand();
      return TRUE;
    case VK_INSERT: RequestRefresh(0); return TRUE;
    default: return FALSE;
  }
}

BOOL CQuickTradeWnd::PreTranslateMessage(MSG* pMsg) {
  // The ladder and the bar route their own keys before the dialog's
  // navigation sees them.
  if (m_pLadder->GetSafeHwnd() && pMsg->message == WM_KEYDOWN && m_pLadder->PreTranslateMessage(pMsg)) return TRUE;
  // The bar sees only keys typed into one of its own child windows, so it cannot take those meant
  // for the rest of the dialog.
  if (CQuickBarBase4* bar = m_pBar->GetActiveBar(); bar && pMsg->message == WM_KEYDOWN && ::IsChild(bar->m_hWnd, pMsg->hwnd) &&
                                                    bar->PreTranslateMessage(pMsg))
    return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CQuickTradeWnd::OnDestroy() {
  // Quote notices are stopped first, before the windows they would redraw are taken down.
  if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(this);
  KillTimer(kTimerOrderTimeout);
  KillTimer(kTimerQueryOrders);
  KillTimer(kTimerPositionTimeout);
  KillTimer(kTimerQueryPositions);
  if (m_pOrderRequest) m_pOrderRequest->Release(), m_pOrderRequest = nullptr;
  if (m_pPositionRequest) m_pPositionRequest->Release(), m_pPositionRequest = nullptr;
  // Must come while the bar's window exists and before m_mode is sent to the owner below.
  m_pBar->StoreBarState();
  CRect rc(0, 0, 0, 0);
  // A minimised window's rectangle is not its real place, so zeros are stored for position and
  // size instead.
  if (!IsIconic()) GetWindowRect(&rc);
  m_mode.SetPlacement(rc.left, rc.top);
  m_mode.SetSize(rc.Width(), rc.Height());
  // Sent and not posted, because m_mode belongs to this window and the owner must read it before
  // the window is gone.
  if (CWnd* owner = GetOwner()) owner->SendMessage(WM_QT_DESTROYED, reinterpret_cast<WPARAM>(m_hWnd),
                                                   reinterpret_cast<LPARAM>(&m_mode));
  if (m_pLadder->GetSafeHwnd()) m_pLadder->DestroyWindow();
  if (m_pProductList->GetSafeHwnd()) m_pProductList->DestroyWindow();
  if (m_pStockList->GetSafeHwnd()) m_pStockList->DestroyWindow();
  if (m_pBar->GetSafeHwnd()) m_pBar->DestroyWindow();
  // The orders go after the windows that were showing them.
  m_index.Clear();
  ClearPositionList();
  CDialog::OnDestroy();
}

void CQuickTradeWnd::ShowNear(CWnd* pNear) {
  if (!m_hWnd) return;
  CRect rc, around;
  GetWindowRect(&rc);
  if (pNear && pNear->GetSafeHwnd())
    pNear->GetWindowRect(&around);
  else
    around.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  // Centres the window: beside a left edge of 100 and a width of 800, a window 600 wide starts at
  // 100 + 200 / 2 = 200. Without pNear the primary screen is used.
  const int x = around.left + (around.Width() - rc.Width()) / 2, y = around.top + (around.Height() - rc.Height()) / 2;
  SetWindowPos(&wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}
