/*
 * Keeps a list of futures and option order legs, edits them in a grid, feeds the checked ones to
 * an analysis model and sends them as orders. Legs come from the symbol picker, strategy packs, an
 * open-interest query or a saved file, and reach the grid through AttachLeg; RemoveLeg is its
 * counterpart and frees the order. Each leg holds one reference in StockMgr's symbol pool, and
 * quote notices for that symbol refresh its row. An edit is written to the row's COrder first,
 * then to m_pCalc if the leg is checked. While m_bBusy is set, quote notices are dropped, so a
 * list being rebuilt is not touched halfway.
 */
#include "ViewStrategyDeal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include <XTPPropExchange.h>
#include <afxdlgs.h>

#include <string_view>

#include "DealMgr.h"
#include "Order.h"
#include "StockMgr2.h"
#include "StrategySymbolDlg.h"
#include "StrategyText.h"
#include "TradeColors.h"
#include "VeltProxy.h"
#include "VeltTrade.h"
#include "ViewTrade.h"
#include "StrategyPackDlg.h"
#include "ViewStrategy.h"
#include "XTPControlGallery.h"
#include "XTPControls.h"
#include "XTPDrawHelpers.h"
#include "XTPPopupBar.h"
#include "zephDoModal.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "OrderUtil.h"
#include "QueryText.h"
#include "TradeFormatUtil.h"
#include "ZephtPicker.h"
#include "ZephtRecItem.h"
#include "ZephtRecItemButton.h"
#include "ZephtRecItemCombo.h"
#include "ZephtReportCol.h"
#include "zephStock.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kIdsTitle = 37336;
const UINT kIdsNoneChecked = 37462;
const UINT kIdsRemoveLeg = 38131;
const UINT kIdsNotTrading = 37021;
const UINT kIdsNoSide = 37453;
const UINT kIdsTifR = 37279, kIdsTifI = 37283, kIdsTifF = 37282;
const UINT kIdsLimit = 59340, kIdsMarket = 59344;
const UINT kIdsAllLimit = 37494, kIdsAllMarket = 37495, kIdsMultiple = 38132;
const char* const kChartClass = "CStrategyKChart";

// Pane options: not closed, hidden or floated, and no caption.
constexpr DWORD kPaneOptions = xtpPaneNoCloseable | xtpPaneNoHideable | xtpPaneNoFloatable | xtpPaneNoCaption;

// The view is no frame: its own layout places the panes over the bottom bar.
class CStrategyPaneManager : public CXTPDockingPaneManager {
 public:
  explicit CStrategyPaneManager(CViewStrategyDeal* pView) : m_pView(pView) {}
  void RecalcFrameLayout(BOOL) override { m_pView->LayoutPanes(); }

 private:
  CViewStrategyDeal* m_pView;
};
const UINT kChartID = 346;
// The strategy-leg bit of an order's flag word.
const int kLegFlag = 0x400;

// Item, class, caption, width, header icon, sortable, alignment, editable, visible, auto size.
const ZephtReportColDef kColumns[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 38120, 36, 0, 1, 4, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 38130, 38, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtRepColBS), 2, 38122, 100, -1, 1, 4, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 3, 38123, 180, -1, 1, 4, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 4, 38124, 64, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 5, 38125, 64, -1, 1, 6, 0, 1, 0},
    {RUNTIME_CLASS(CZephtRepColVol), 6, 38126, 110, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColPrice), 7, 38127, 204, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 8, 38128, 60, -1, 0, 4, 0, 1, 0},
    {RUNTIME_CLASS(CZephtRepColOT), 9, 38129, 60, -1, 1, 4, 1, 1, 0},
};

// Zero stands for no price and gives an empty text. %g keeps six significant digits and drops
// trailing zeros, so 18250.0 shows as 18250 and 0.50 as 0.5.
CString PriceText(double dPrice) {
  CString s;
  if (dPrice != 0) s.Format("%g", dPrice);
  return s;
}

// Gives 0 and an empty text for a symbol that is not in the pool, so a caller has to watch the
// symbol (WatchLegSymbol) before asking for its price.
double PriceNow(LPCSTR lpszID, CString& strText) {
  strText.Empty();
  CStockKey* key = StockMgr()->GetPoolStockKey(lpszID);
  return key ? StockMgr()->GetPriceNow(key, strText, "") : 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CViewStrategyDeal, CViewTitleReport)

BEGIN_MESSAGE_MAP(CViewStrategyDeal, CViewTitleReport)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
  ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, OnDockingPaneNotify)
  ON_BN_CLICKED(IDC_SD_SHIFT_UP, OnShiftUp)
  ON_BN_CLICKED(IDC_SD_SHIFT_DOWN, OnShiftDown)
  ON_BN_CLICKED(IDC_SD_CHECK_ALL, OnCheckAllLegs)
  ON_BN_CLICKED(IDC_SD_REMOVE, OnRemoveChecked)
  ON_BN_CLICKED(IDC_SD_SEND, OnSendChecked)
  ON_BN_CLICKED(IDC_SD_LOAD, OnLoadFile)
  ON_BN_CLICKED(IDC_SD_IMPORT, OnImport)
  ON_BN_CLICKED(IDC_SD_MULTIPLY, OnMultiply)
  ON_BN_CLICKED(IDC_SD_ADD_OPTION, OnAddOption)
  ON_BN_CLICKED(IDC_SD_ADD_FUTURES, OnAddFutures)
  ON_BN_CLICKED(IDC_SD_PRICE_MENU, OnPriceMenu)
  ON_COMMAND_RANGE(ID_SD_LIMIT, ID_SD_TIF_F, OnPriceCommand)
  ON_BN_CLICKED(IDC_SD_SAVE, OnSaveFile)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SD_SHORTCUT_FIRST, IDC_SD_SHORTCUT_LAST, OnShortcutButton)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CStrategyCheckBox, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CStrategyCheckBox::CStrategyCheckBox()
    : m_clrText(::GetSysColor(COLOR_BTNTEXT)),
      m_clrFace(::GetSysColor(COLOR_BTNFACE)),
      m_clrGrayText(::GetSysColor(COLOR_GRAYTEXT)) {}

// The null brush together with the transparent text mode leaves the parent's background visible
// behind the caption. It is a stock object, so nobody has to delete it.
HBRUSH CStrategyCheckBox::CtlColor(CDC* pDC, UINT) {
  pDC->SetTextColor(m_clrText);
  pDC->SetBkColor(m_clrFace);
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

// Questions, messages and the symbol picker go through function members, so the leg code never
// opens these dialogs directly and another handler can be put in their place. m_ask is true only
// for IDYES; callers of m_pick take 1 as a choice made and everything else as none.
CViewStrategyDeal::CViewStrategyDeal() : CViewTitleReport(IDD_STRATEGY_DEAL) {
  m_ask = [this](const CString& text) { return ShowMessageStr(this, text, 0x24) == IDYES; };
  m_tell = [this](const CString& text) { ShowMessageStr(this, text, 0); };
  m_pick = [this](int nKind, int nFlag, CString& strID, CString& strName, char& cSide) {
    return StrategyGetSymbol(nKind, nFlag, this, strID, strName, cSide);
  };
}

CViewStrategyDeal::~CViewStrategyDeal() = default;

void CViewStrategyDeal::SetViewID(int nID) {
  CViewTitleReport::SetViewID(nID);
  m_strTitle = StrategyText(kIdsTitle);
}

// ---- window

int CViewStrategyDeal::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Keeps the view's own painting from drawing over its child windows.
  ModifyStyle(0, WS_CLIPCHILDREN);
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!BuildColumns()) return -1;
  m_pGrid->AllowEdit(TRUE);
  // The settings may have been read before this window existed; DoPropExchange then left the value
  // in m_dwKeepOrder, and it is put into the box here.
  if (CWnd* keep = GetDlgItem(IDC_SD_KEEP)) {
    m_chkKeep.SubclassWindow(keep->m_hWnd);
    m_chkKeep.SetCheck(m_dwKeepOrder ? BST_CHECKED : BST_UNCHECKED);
  }
  // From here on OnQuoteNotify gets the quote notices; OnDestroy takes the registration back.
  StockMgr()->AddNotifyWnd(this);
  return 0;
}

// The teardown runs from the outside in: shortcut buttons, quote notices, panes and their windows,
// then the legs. The base class comes last because RemoveAllLegs still needs the grid and its
// records.
void CViewStrategyDeal::OnDestroy() {
  for (auto& b : m_shortcuts)
    if (b->GetSafeHwnd()) b->DestroyWindow();
  m_shortcuts.clear();
  StockMgr()->RemoveNotifyWnd(this);
  // The panes let go of their windows first, so no pane is left holding a window that is destroyed
  // below.
  if (m_pPanes)
    for (int i = 0; i < m_pPanes->GetPaneCount(); ++i) m_pPanes->GetPaneAt(i)->Attach(nullptr);
  if (m_pCalc && m_pCalc->GetSafeHwnd()) m_pCalc->DestroyWindow();
  if (m_pSummary && m_pSummary->GetSafeHwnd()) m_pSummary->DestroyWindow();
  if (m_pChart && m_pChart->GetSafeHwnd()) m_pChart->DestroyWindow();
  m_pPanes.reset();
  // The analysis is freed before the summary because SetSummaryPane gave it a pointer to that
  // window.
  m_pCalc.reset();
  m_pSummary.reset();
  m_pChart.reset();
  // m_pCalc is already null here, so RemoveLeg skips the model and just returns the pool
  // references and deletes the orders.
  RemoveAllLegs();
  CViewTitleReport::OnDestroy();
}

// Builds the columns and fits their editors. FALSE makes OnCreate fail, since the row code relies
// on these columns. Columns are looked up by item index, not by position on screen.
BOOL CViewStrategyDeal::BuildColumns() {
  if (!BuildZephtReportColumns(m_pGrid.get(), kColumns, static_cast<int>(std::size(kColumns)))) return FALSE;
  CXTPReportColumns* cols = m_pGrid->GetColumns();
  if (auto* vol = dynamic_cast<CZephtReportCol*>(cols->Find(kVolume))) {
    auto* picker = new CZephtVolPicker;
    picker->SetPickerType(4);
    picker->SetMinLotSize(1);
    vol->SetPicker(picker);
  } else {
    return FALSE;
  }
  auto* price = dynamic_cast<CZephtReportCol*>(cols->Find(kPrice));
  if (!price) return FALSE;
  price->SetPicker(new CZephtPricePicker2);
  // A leg is a limit or a market order: these two in place of the column's own kinds.
  price->GetEditOptions()->GetConstraints()->RemoveAll();
  // The numbers are the price types stored in COrder::m_nPriceType: 0 for a limit and 4 for a
  // market order. The rest of the view compares with the same two values.
  price->GetEditOptions()->AddConstraint(StrategyText(kIdsLimit), 0);
  price->GetEditOptions()->AddConstraint(StrategyText(kIdsMarket), 4);
  CXTPReportColumn* offset = cols->Find(kOffset);
  if (!offset) return FALSE;
  for (int code : {0, 1}) offset->GetEditOptions()->AddConstraint(CTradeFormatUtil::GetOffserString(code), code);
  CXTPReportColumn* tif = cols->Find(kTif);
  if (!tif) return FALSE;
  // New legs are limit orders, so the column starts with the choices for price type 0.
  SetTifChoices(tif, 0);
  return TRUE;
}

// May run more than once. The one-time steps are guarded by m_bShifted and m_bPanes, and an empty
// client area returns before either is set, so the setup waits for a call that has room.
void CViewStrategyDeal::OnInitialUpdate() {
  CRect rc;
  GetClientRect(&rc);
  SubtractBottomBar(&rc);
  if (rc.IsRectEmpty()) return;
  CViewTitleReport::OnInitialUpdate();
  if (!m_bShifted && GetDlgItem(IDC_SD_PLACE)) {
    // The buttons stand under the title bar.
    m_bShifted = TRUE;
    const int dy = GetBodyTop();
    // Moves the dialog's controls down by the height of the title. The marker moves along with the
    // buttons, because its position later becomes the grid's origin. With a 30 pixel title a
    // button at y = 5 ends at y = 35.
    for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
      const int id = w->GetDlgCtrlID();
      if (id != IDC_SD_PLACE && (id < IDC_SD_KEEP || id > 769)) continue;
      CRect r;
      w->GetWindowRect(&r);
      ScreenToClient(&r);
      r.OffsetRect(0, dy);
      w->MoveWindow(&r, FALSE);
    }
  }
  // Must follow the shift above: the shortcuts take their position from the import button's final
  // place.
  LayoutShortcuts();
  if (!m_bPanes && GetDlgItem(IDC_SD_PLACE)) {
    m_bPanes = TRUE;
    // A pane window that cannot be created is dropped and its pointer stays null. The view then
    // works without it, which is why uses of these pointers test them first.
    m_pSummary = std::make_unique<CStrategySummaryDlg>();
    m_pCalc = std::make_unique<CStrategyCalcDlg>();
    if (!m_pSummary->Create(this)) m_pSummary.reset();
    if (!m_pCalc->Create(this)) m_pCalc.reset();
    // The chart window lives with the charts: found by its class name.
    if (CRuntimeClass* cls = CRuntimeClass::FromName(kChartClass)) {
      m_pChart.reset(dynamic_cast<CWnd*>(cls->CreateObject()));
      if (m_pChart && !m_pChart->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                                        kChartID))
        m_pChart.reset();
    } else {
      Log()(8).Write("CViewStrategyDeal - %s is missing", kChartClass);
    }
    // The grid takes the place of its marker.
    CWnd* place = GetDlgItem(IDC_SD_PLACE);
    CRect p;
    place->GetWindowRect(&p);
    ScreenToClient(&p);
    // Remembered before the marker is destroyed. With m_bPanes set, LayoutPanes reads m_ptGrid in
    // place of the marker, and docking the panes below may already ask for a layout.
    m_ptGrid = p.TopLeft();
    place->DestroyWindow();
    DockPanes();
    if (m_pCalc && m_pSummary) m_pCalc->SetSummaryPane(m_pSummary.get());
    if (m_pCalc) {
      // The legs loaded before the panes were made join the model now.
      for (int i = 0; i < GetLegCount(); ++i)
        if (IsChecked(GetLegRow(i))) m_pCalc->AddLeg(GetLeg(i));
      m_pCalc->Recalculate(TRUE, FALSE);
    }
  }
  LayoutPanes();
}

// Scales the docked sizes with the height of the view. If the area shrinks from 600 to 300 pixels,
// an analysis pane of 360 becomes 180; the lower bound of 1 keeps a pane from collapsing to
// nothing.
void CViewStrategyDeal::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (m_pPanes && cy > 0) {
    // The panes keep their share of the height (the summary its own height).
    CRect rc;
    GetClientRect(&rc);
    SubtractBottomBar(&rc);
    const int height = rc.Height();
    // No scaling without an earlier height to compare with, nor when just the width changed.
    if (m_nPaneAreaHeight > 0 && height > 0 && height != m_nPaneAreaHeight) {
      for (int id : {IDP_SD_CALC, IDP_SD_CHART}) {
        CXTPDockingPane* pane = m_pPanes->FindPane(id);
        if (CXTPDockingPaneTabbedContainer* c = pane ? pane->GetContainer() : nullptr)
          c->SetDockedSize(std::max(1, ::MulDiv(c->GetDockedSize(), height, m_nPaneAreaHeight)));
      }
    }
    // A height of zero or less is not recorded, so the proportions survive a view that is squeezed
    // to nothing and opened again.
    if (height > 0) m_nPaneAreaHeight = height;
  }
  LayoutPanes();
}

// The analysis pane along the bottom with the summary left of it and the
// chart under the summary: the lower three fifths hold the summary over the
// chart on the left and the analysis on the right, each half the width.
void CViewStrategyDeal::DockPanes() {
  CRect rc;
  GetClientRect(&rc);
  SubtractBottomBar(&rc);
  // If the manager cannot be installed, m_pPanes stays null and the grid fills the view alone.
  auto panes = std::make_unique<CStrategyPaneManager>(this);
  if (!panes->InstallDockingPanes(this)) return;
  panes->SetTheme(xtpPaneThemeFlat);
  panes->SetSplitterStyle(512);
  panes->SetShowContentsWhileDragging(TRUE);
  panes->SetAlphaDockingContext(FALSE);
  panes->SetThemedFloatingFrames(FALSE);
  m_pPanes = std::move(panes);
  // For a client area of 1000 by 500 this gives half = 500 and lower = 300. A summary 120 high
  // then leaves 180 for the chart below it.
  const int half = rc.Width() / 2, lower = rc.Height() * 3 / 5;
  m_nPaneAreaHeight = rc.Height();
  int summaryHeight = 0;
  if (m_pSummary) {
    CRect s;
    m_pSummary->GetWindowRect(&s);
    summaryHeight = s.Height();
  }
  // The order of creation builds the arrangement: the summary docks against the analysis pane and
  // the chart against the summary, so each needs the one before it.
  CXTPDockingPane* calc = m_pPanes->CreatePane(IDP_SD_CALC, CRect(0, 0, half, lower), xtpPaneDockBottom);
  CXTPDockingPane* summary =
      m_pPanes->CreatePane(IDP_SD_SUMMARY, CRect(0, 0, half, summaryHeight), xtpPaneDockLeft, calc);
  CXTPDockingPane* chart =
      m_pChart ? m_pPanes->CreatePane(IDP_SD_CHART, CRect(0, 0, half, std::max(1, lower - summaryHeight)),
                                      xtpPaneDockBottom, summary)
               : nullptr;
  if (summary) {
    // The smallest and the largest height are the same, so a splitter can change the summary's
    // width but not its height.
    summary->SetMinTrackSize(CSize(1, summaryHeight));
    summary->SetMaxTrackSize(CSize(rc.Width(), summaryHeight));
  }
  for (CXTPDockingPane* pane : {calc, summary, chart}) {
    if (!pane) continue;
    pane->SetOptions(kPaneOptions);
    AttachPaneWindow(pane);
  }
}

// Gives a pane the window that belongs to its id. It can be called repeatedly: a pane that has its
// window already is left alone, and one whose window was not created stays empty.
void CViewStrategyDeal::AttachPaneWindow(CXTPDockingPane* pPane) {
  if (!pPane || pPane->GetChild()) return;
  CWnd* wnd = nullptr;
  switch (pPane->GetID()) {
    case IDP_SD_SUMMARY: wnd = m_pSummary.get(); break;
    case IDP_SD_CALC: wnd = m_pCalc.get(); break;
    case IDP_SD_CHART: wnd = m_pChart.get(); break;
    default: break;
  }
  if (wnd && wnd->GetSafeHwnd()) pPane->Attach(wnd);
}

// A pane shown takes its window; every action on a pane is refused (they stay docked).
LRESULT CViewStrategyDeal::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam == XTP_DPN_SHOWWINDOW) {
    AttachPaneWindow(reinterpret_cast<CXTPDockingPane*>(lParam));
    return TRUE;
  }
  if (wParam == XTP_DPN_ACTION) {
    reinterpret_cast<XTP_DOCKINGPANE_ACTION*>(lParam)->bCancel = TRUE;
    return TRUE;
  }
  return FALSE;
}

// Lays out the panes first and gives the grid what they leave. OnSizeParent shrinks layout.rect by
// the docked panes, so its bottom edge becomes the grid's. With the top at 60 and the remaining
// area ending at 240, the grid is 180 high.
void CViewStrategyDeal::LayoutPanes() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  SubtractBottomBar(&rc);
  int top = GetBodyTop();
  if (m_bPanes) {
    // The marker no longer exists once the panes are made, so its remembered position is used;
    // before that it is measured directly.
    top = m_ptGrid.y;
  } else if (CWnd* place = GetDlgItem(IDC_SD_PLACE)) {
    CRect p;
    place->GetWindowRect(&p);
    ScreenToClient(&p);
    top = p.top;
  }
  AFX_SIZEPARENTPARAMS layout{};
  // In a view shorter than its button bar the top is held at the bottom edge, which keeps the
  // rectangle from turning inside out.
  layout.rect = CRect(rc.left, std::min(top, static_cast<int>(rc.bottom)), rc.right, rc.bottom);
  if (m_pPanes && m_pPanes->GetSite()) {
    // The moves are collected and applied together. The 4 is just the initial capacity, and the
    // handle is read back from the structure because deferring a move may replace it.
    layout.hDWP = ::BeginDeferWindowPos(4);
    m_pPanes->OnSizeParent(&layout);
    ::EndDeferWindowPos(layout.hDWP);
  }
  m_pGrid->MoveWindow(m_ptGrid.x, top, rc.Width() - m_ptGrid.x, std::max(0, static_cast<int>(layout.rect.bottom) - top));
}

LRESULT CViewStrategyDeal::OnPaintView() { return PaintBuffered(TRUE, GetColor(6), GetColor(4)); }

void CViewStrategyDeal::Repopulate() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->Populate();
}

// The check box decides while it exists; without it the stored setting does.
BOOL CViewStrategyDeal::IsKeepOrders() const {
  CWnd* keep = GetDlgItem(IDC_SD_KEEP);
  return keep ? ::SendMessage(keep->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED : m_dwKeepOrder != 0;
}

// ---- legs

int CViewStrategyDeal::GetLegCount() const {
  // Zero without a grid or its records, so loops over the legs are harmless before the window is
  // created.
  return m_pGrid && m_pGrid->GetRecords() ? m_pGrid->GetRecords()->GetCount() : 0;
}

// Null for an index out of range and for a record of another type; callers test the row before
// they use it.
CStockTradeRec* CViewStrategyDeal::GetLegRow(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLegCount()) return nullptr;
  return dynamic_cast<CStockTradeRec*>(m_pGrid->GetRecords()->GetAt(nIndex));
}

COrder* CViewStrategyDeal::GetLeg(int nIndex) const {
  CStockTradeRec* row = GetLegRow(nIndex);
  return row ? row->GetOrder() : nullptr;
}

BOOL CViewStrategyDeal::IsChecked(CStockTradeRec* pRow) const {
  CXTPReportRecordItem* item = pRow ? pRow->GetItem(kCheck) : nullptr;
  return item && item->IsChecked();
}

// Tells whether a product may be a leg here: futures (kind 6) of FITX or FIMTX, options (kind 9)
// of TXO, and the contract must be in the loaded chains as well. As a side effect it fills pInfo,
// from which ImportPositions takes the name and the kind.
BOOL CViewStrategyDeal::IsDealedProd(LPCSTR lpszID, SymbolInfo* pInfo) {
  if (!pInfo || !lpszID || !VeltGetTradeSymbolInfo2(lpszID, pInfo)) return FALSE;
  const int kind = pInfo->attr;
  if (kind != 6 && kind != 9) return FALSE;
  const CFutOptTargetArray& chains = kind == 6 ? StockMgr()->arrFutures : StockMgr()->arrOption;
  if (!chains.GetFutOptSymbolInfo(lpszID)) {
    Log()(64).Write("CViewStrategyDeal::IsDealedProd lpcszID = %s", lpszID);
    Log()(64).Write("CViewStrategyDeal::IsDealedProd GetFutOptSymbolInfo ERROR");
    return FALSE;
  }
  BaseAttr* attrs = nullptr;
  int count = 0;
  if (!VeltGetBaseAttrs(lpszID, &attrs, &count, 1) || !attrs || count <= 0) {
    // The attribute array is allocated for the caller and has to be freed on this path as well;
    // deleting null does nothing.
    delete[] attrs;
    return FALSE;
  }
  BOOL ok = FALSE;
  for (int i = 0; i < count && !ok; ++i) {
    // The length is bounded by the field's size, since a product code that fills the field has no
    // terminating zero.
    CString product(attrs[i].product, static_cast<int>(strnlen(attrs[i].product, sizeof attrs[i].product)));
    product.Trim();
    ok = kind == 9 ? product.CompareNoCase("TXO") == 0
                   : product.CompareNoCase("FITX") == 0 || product.CompareNoCase("FIMTX") == 0;
  }
  delete[] attrs;
  return ok;
}

// Takes one pool reference for a leg and returns the symbol's count including it. A count of 1
// means nobody watched the symbol before, so its price may not have arrived yet; callers turn this
// into the row's strategy flag. Each call has to be matched by one DelPoolStockKey.
int CViewStrategyDeal::WatchLegSymbol(LPCSTR lpszID) {
  if (!lpszID || !*lpszID) return 0;
  StockMgr()->AddPoolStockKey(lpszID, 0);
  CStockKey* key = StockMgr()->GetPoolStockKey(lpszID);
  const int refs = StockMgr()->GetStockKeyRefCount(lpszID);
  if (key) key->UpdateDBData(2, "");
  CString text;
  const double now = PriceNow(lpszID, text);
  // Other legs on the same symbol get the reference price too, so equal contracts show equal
  // values.
  for (int i = 0; i < GetLegCount(); ++i)
    if (COrder* leg = GetLeg(i); leg && leg->m_strSymbolID == lpszID) SetRowRefPrice(GetLegRow(i), now, text);
  return refs;
}

// Builds a limit order for one contract and adds it as a row. A volume of zero or less means one
// lot, which is why callers without a quantity pass -1. The grid is not repopulated here, so a
// caller can add several legs and refresh once.
BOOL CViewStrategyDeal::AddLeg(LPCSTR lpszID, LPCSTR lpszName, char cSide, BOOL bOption, int nVolume) {
  if (!m_pGrid || !m_pGrid->GetRecords() || !lpszID || !*lpszID) return FALSE;
  auto leg = std::make_unique<COrder>();
  leg->m_nFlag |= kLegFlag;
  leg->m_nDealKind = bOption ? 2 : 1;
  leg->m_nTradeType = bOption ? 6 : 5;
  leg->m_strSymbolID = lpszID;
  leg->m_strSymbolName = lpszName ? lpszName : "";
  leg->m_cBS = cSide;
  leg->m_nVol = nVolume > 0 ? nVolume : 1;
  TradeDefaultSetting setting;
  DealMgr()->GetTradeDefaultSetting(leg->m_strTSID, setting);
  leg->m_cTIF = 'R';
  leg->m_nOffset = !bOption && setting.nFixedOffset ? 4 : 0;
  // Has to come before PriceNow, which finds a price just for symbols in the pool. Without a quote
  // the price is 0, and OnLegQuote fills it in later.
  const int refs = WatchLegSymbol(lpszID);
  CString text;
  leg->m_dPrice = leg->m_dRefPrice = PriceNow(lpszID, text);
  return AttachLeg(std::move(leg), refs);
}

// Takes over both the order and the pool reference the caller got from WatchLegSymbol. On failure
// both are given up here, so the caller has nothing to undo.
BOOL CViewStrategyDeal::AttachLeg(std::unique_ptr<COrder> leg, int nRefs) {
  const CString id = leg ? leg->m_strSymbolID : CString();
  if (!leg || !m_pGrid || !m_pGrid->GetRecords()) {
    StockMgr()->DelPoolStockKey(id);
    return FALSE;
  }
  const ZephtRecActionList actions = {ZephtRecAction{ID_SD_LEG_REMOVE, 5, 1}};
  CStockTradeRec* row = nullptr;
  try {
    CStockTradeRecInit init;
    // A new row starts checked, which is why the leg also goes to the analysis model further down
    // without a test.
    init.nCheck = 1;
    init.pButtons1 = &actions;
    init.pOrder = leg.get();
    row = new CStockTradeRec(init);
  } catch (...) {
    StockMgr()->DelPoolStockKey(id);
    return FALSE;
  }
  row->SetMaxVolume(kMaxVolume);
  // Flag 0 lets the first quote set the leg's price, 1 keeps quotes away from it. A symbol watched
  // already (count 2 or more) gives 1, because AddLeg could read its price at once.
  row->SetStrategyFlag(nRefs > 1 ? 1 : 0);
  m_pGrid->GetRecords()->Add(row);
  // The order changes hands only after the row is in the grid; from now on RemoveLeg deletes it.
  COrder* kept = leg.release();
  if (m_pCalc) m_pCalc->AddLeg(kept);
  return TRUE;
}

// Adds the legs of the packs. bClear empties the list first and takes precedence over bUncheck,
// which keeps the old legs but takes them out of the analysis. Contracts that IsDealedProd refuses
// are skipped, so TRUE does not promise that a leg was added. The packs still belong to the
// caller.
BOOL CViewStrategyDeal::AddStrategyPacks(const CStrategyPackVector* pPacks, BOOL bClear, BOOL bUncheck) {
  if (!pPacks) return FALSE;
  CWaitCursor wait;
  m_bBusy = TRUE;
  if (bClear) {
    RemoveAllLegs();
    Repopulate();
  } else if (bUncheck) {
    CheckAllLegs(FALSE);
  }
  for (INT_PTR p = 0; p < pPacks->GetSize(); ++p) {
    const CStrategyPack* pack = pPacks->GetAt(p);
    for (int i = 0; pack && i < pack->GetLegCount(); ++i) {
      const CSymbolInfoFutOpt* contract = pack->GetLeg(i);
      SymbolInfo info{};
      if (!contract || !IsDealedProd(contract->strID, &info)) continue;
      AddLeg(contract->strID, contract->strName, static_cast<char>(pack->GetSide(i)), contract->nKind == 9, -1);
    }
  }
  Repopulate();
  m_bBusy = FALSE;
  // One recalculation for the whole batch, after the quote notices are let in again.
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
  return TRUE;
}

// Undoes AttachLeg. The model drops its pointer before the order is deleted, and the row's pointer
// is cleared before the record goes. An unchecked leg is not in the model and is not removed from
// it. Refreshing the grid and recalculating are left to the caller, and pRow must not be used
// afterwards.
void CViewStrategyDeal::RemoveLeg(CStockTradeRec* pRow) {
  if (!pRow || !m_pGrid || !m_pGrid->GetRecords()) return;
  if (COrder* leg = pRow->GetOrder()) {
    if (IsChecked(pRow) && m_pCalc) m_pCalc->RemoveLeg(leg);
    StockMgr()->DelPoolStockKey(leg->m_strSymbolID);
    pRow->SetOrder(nullptr);
    delete leg;
  }
  m_pGrid->GetRecords()->RemoveRecord(pRow);
}

// Removes from the end, so the indexes of the remaining rows do not move. The model is not
// recalculated here.
void CViewStrategyDeal::RemoveAllLegs() {
  if (!m_pGrid || !m_pGrid->GetRecords()) return;
  while (GetLegCount() > 0) RemoveLeg(GetLegRow(GetLegCount() - 1));
  Repopulate();
}

void CViewStrategyDeal::CheckAllLegs(BOOL bCheck) {
  BOOL changed = FALSE;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    CXTPReportRecordItem* item = row ? row->GetItem(kCheck) : nullptr;
    // The two negations compare the states as plain true or false. A row already in the wanted
    // state is skipped, so no leg is added to the model twice or removed without being there.
    if (!item || !item->IsChecked() == !bCheck) continue;
    item->SetChecked(bCheck);
    changed = TRUE;
    if (m_pCalc && row->GetOrder()) {
      if (bCheck) m_pCalc->AddLeg(row->GetOrder());
      else m_pCalc->RemoveLeg(row->GetOrder());
    }
  }
  if (!changed) return;
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

// ---- the row editors

int CViewStrategyDeal::ClampVolume(double dValue) {
  // Written as a negation so that a value that is not a number also gives 1. Fractions are
  // rounded: 0.4 gives 1, 2.5 gives 3, and anything above kMaxVolume gives kMaxVolume.
  if (!(dValue > 0)) return 1;
  return dValue > kMaxVolume ? kMaxVolume : static_cast<int>(std::lround(std::max(1.0, dValue)));
}

// Keeps the time in force possible for the price type. A market order (4) cannot rest, so 'R'
// becomes 'I' while 'I' and 'F' stay; a limit order goes back to 'R' whatever it had.
char CViewStrategyDeal::TifForPriceType(char cTif, int nPriceType) {
  if (nPriceType == 4) return cTif == 'R' ? 'I' : cTif;
  return 'R';
}

// The choices belong to the column, not to a row, so they have to be set again for the row about
// to be edited; OnNotify does that when a cell is clicked. 'R' is offered for limit orders alone.
void CViewStrategyDeal::SetTifChoices(CXTPReportColumn* pColumn, int nPriceType) {
  CXTPReportRecordItemEditOptions* options = pColumn ? pColumn->GetEditOptions() : nullptr;
  if (!options) return;
  options->GetConstraints()->RemoveAll();
  if (nPriceType == 0) options->AddConstraint(StrategyText(kIdsTifR), 'R');
  options->AddConstraint(StrategyText(kIdsTifI), 'I');
  options->AddConstraint(StrategyText(kIdsTifF), 'F');
}

// Writes the reference price to the order and to its cell. Without a text from the quote the
// number is formatted here, and a price of 0 leaves the cell blank.
void CViewStrategyDeal::SetRowRefPrice(CStockTradeRec* pRow, double dPrice, const CString& strText) {
  COrder* leg = pRow ? pRow->GetOrder() : nullptr;
  if (!leg) return;
  leg->m_dRefPrice = dPrice;
  if (auto* item = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(kRefPrice))) {
    item->SetValue(dPrice);
    item->SetCaption(strText.IsEmpty() ? PriceText(dPrice) : strText);
  }
}

// Changes the order and its cell together so they cannot disagree. The model is not told; a caller
// with a checked row does that itself.
void CViewStrategyDeal::SetRowPrice(CStockTradeRec* pRow, double dPrice, int nPriceType) {
  COrder* leg = pRow ? pRow->GetOrder() : nullptr;
  if (!leg) return;
  leg->m_dPrice = dPrice;
  leg->m_nPriceType = nPriceType;
  if (auto* item = dynamic_cast<CZephtRecItemComboSpinButton*>(pRow->GetItem(kPrice))) {
    item->SetDoubleValue(dPrice);
    item->SetSelKind(nPriceType);
  }
}

// A market order carries price 0 and type 4. Going back to a limit takes the current price, which
// is 0 while the symbol has no quote.
void CViewStrategyDeal::ApplyPriceType(CStockTradeRec* pRow, BOOL bMarket) {
  COrder* leg = pRow ? pRow->GetOrder() : nullptr;
  if (!leg) return;
  CString text;
  SetRowPrice(pRow, bMarket ? 0 : PriceNow(leg->m_strSymbolID, text), bMarket ? 4 : 0);
}

// Carries an edited cell over to the order. The cell changed first, so the order still holds the
// old value and the two can be compared. The model hears of a side, volume or price change just
// for a checked leg.
void CViewStrategyDeal::OnLegValueChanged(CStockTradeRec* pRow, int nItem) {
  COrder* leg = pRow ? pRow->GetOrder() : nullptr;
  if (!leg) return;
  const BOOL checked = IsChecked(pRow);
  CXTPReportRecordItem* item = pRow->GetItem(nItem);
  switch (nItem) {
    case kSide: {
      auto* side = dynamic_cast<CZephtRecItemSide*>(item);
      if (!side) return;
      leg->m_cBS = side->GetSelected() == 1 ? 'S' : 'B';
      if (checked && m_pCalc) m_pCalc->UpdateLeg(leg);
      break;
    }
    case kVolume: {
      auto* spin = dynamic_cast<CZephtRecItemComboSpin*>(item);
      if (!spin) return;
      const int vol = ClampVolume(spin->GetDoubleValue());
      // The clamped number goes back into the cell, so typing 0 shows 1. If the order has that
      // volume already, there is nothing to update.
      spin->SetDoubleValue(vol);
      if (vol == leg->m_nVol) return;
      leg->m_nVol = vol;
      if (checked && m_pCalc) m_pCalc->UpdateLeg(leg);
      break;
    }
    case kPrice: {
      auto* price = dynamic_cast<CZephtRecItemComboSpinButton*>(item);
      if (!price) return;
      const int type = price->GetSelKind() == 4 ? 4 : 0;
      // The price cell reports a new type and a typed number through the same notification;
      // comparing with the order's type tells them apart.
      if (type != leg->m_nPriceType) {
        // A price type chosen.
        ApplyPriceType(pRow, type == 4);
        if (m_pGrid) SetTifChoices(m_pGrid->GetColumns()->Find(kTif), type);
        leg->m_cTIF = TifForPriceType(leg->m_cTIF, type);
      } else {
        // A price typed: the quotes no longer set it.
        leg->m_dPrice = price->GetDoubleValue();
        pRow->SetStrategyFlag(1);
        leg->m_cTIF = 'R';
      }
      // Both branches may have changed the time in force, so its cell is brought in line with the
      // order.
      if (auto* tif = dynamic_cast<CZephtRecItemCombo*>(pRow->GetItem(kTif))) tif->SetValue(leg->m_cTIF);
      if (checked && m_pCalc) {
        m_pCalc->UpdateLegPrice(leg);
        m_pCalc->Recalculate(TRUE, FALSE);
      }
      break;
    }
    case kOffset:
      if (auto* c = dynamic_cast<CZephtRecItemCombo*>(item)) leg->m_nOffset = c->GetValue();
      break;
    case kTif:
      if (auto* c = dynamic_cast<CZephtRecItemCombo*>(item)) leg->m_cTIF = static_cast<char>(c->GetValue());
      break;
    default: break;
  }
}

// Runs after the check mark has changed: it adds or removes the leg according to the new state.
// The space key in OnNotify comes through here too.
void CViewStrategyDeal::OnLegChecked(CStockTradeRec* pRow) {
  if (!pRow || !pRow->GetOrder() || !m_pCalc) return;
  if (IsChecked(pRow)) m_pCalc->AddLeg(pRow->GetOrder());
  else m_pCalc->RemoveLeg(pRow->GetOrder());
  m_pCalc->Recalculate(TRUE, FALSE);
}

// Asks for a contract and adds it as a one-lot leg. FALSE means the picker was left without a
// choice or the contract could not be added; the list is then unchanged.
BOOL CViewStrategyDeal::AddPickedLeg(BOOL bOption) {
  CString id, name;
  char side = 'B';
  if (!m_pick || m_pick(bOption ? 2 : 1, 1, id, name, side) != 1) return FALSE;
  CWaitCursor wait;
  SymbolInfo info{};
  // Any contract the market knows: the picker offers only the chains' own.
  if (!VeltGetTradeSymbolInfo2(id, &info) || !AddLeg(id, name, side, bOption, -1)) return FALSE;
  Repopulate();
  return TRUE;
}

// Exchanges the contract of an existing row. The picker is asked for the leg's own kind, and the
// choice is looked up in that kind's chain, so a futures leg stays futures and an option stays an
// option. If nothing is found the row keeps its contract.
BOOL CViewStrategyDeal::RepickLeg(CStockTradeRec* pRow) {
  COrder* leg = pRow ? pRow->GetOrder() : nullptr;
  if (!leg || !m_pick) return FALSE;
  CString id, name;
  char side = leg->m_cBS;
  if (m_pick(leg->m_nDealKind, 0, id, name, side) != 1) return FALSE;
  const CSymbolInfoFutOpt* contract = leg->m_nDealKind == 1 ? StockMgr()->arrFutures.GetFutOptSymbolInfo(id)
                                                            : StockMgr()->arrOption.GetFutOptSymbolInfo(id);
  if (!contract) return FALSE;
  RetakeSymbol(pRow, *contract);
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->RedrawControl();
  return TRUE;
}

void CViewStrategyDeal::OnLegAction(CStockTradeRec* pRow, int nCommand) {
  if (pRow && nCommand == ID_SD_LEG_PICK) {
    RepickLeg(pRow);
    return;
  }
  if (!pRow || nCommand != ID_SD_LEG_REMOVE) return;
  // The row's remove button asks first; the Delete key in OnNotify removes without a question.
  if (!m_ask(StrategyText(kIdsRemoveLeg))) return;
  RemoveLeg(pRow);
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

BOOL CViewStrategyDeal::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm || nm->idFrom != IDC_VIEW_REPORT || !m_pGrid) return CViewTitleReport::OnNotify(wParam, lParam, pResult);
  const UINT code = nm->code;
  // These four codes carry an XTP_NM_REPORTRECORDITEM, and lParam may be cast to that type for
  // them alone. A key press carries an NMKEY and is dealt with before the cast.
  const BOOL carriesItem = code == static_cast<UINT>(ZEPHT_RECITEM_NM_ACTION) ||
                           code == static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED) || code == static_cast<UINT>(NM_CLICK) ||
                           code == static_cast<UINT>(XTP_NM_REPORT_CHECKED);
  if (code == static_cast<UINT>(NM_KEYDOWN)) {
    auto* key = reinterpret_cast<NMKEY*>(lParam);
    CXTPReportRow* focused = m_pGrid->GetFocusedRow();
    auto* row = focused ? dynamic_cast<CStockTradeRec*>(focused->GetRecord()) : nullptr;
    if (!row || !key) return TRUE;
    if (key->nVKey == VK_SPACE && row->GetItem(kCheck)) {
      // The code changes the mark itself here, so it also has to call OnLegChecked to bring the
      // model in line.
      row->GetItem(kCheck)->SetChecked(!row->GetItem(kCheck)->IsChecked());
      OnLegChecked(row);
    } else if (key->nVKey == VK_DELETE) {
      RemoveLeg(row);
      if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
    }
    Repopulate();
    return TRUE;
  }
  if (!carriesItem) return CViewTitleReport::OnNotify(wParam, lParam, pResult);
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  auto* row = item->pRow ? dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord()) : nullptr;
  const int index = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  if (code == static_cast<UINT>(ZEPHT_RECITEM_NM_ACTION)) {
    // For an action the point's x holds the command id of the button pressed, not a coordinate.
    if (row) OnLegAction(row, item->pt.x);
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (code == static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED)) {
    if (row) OnLegValueChanged(row, index);
    m_pGrid->RedrawControl();
    return TRUE;
  }
  if (code == static_cast<UINT>(XTP_NM_REPORT_CHECKED)) {
    if (row && index == kCheck) OnLegChecked(row);
    return TRUE;
  }
  if (code == static_cast<UINT>(NM_CLICK)) {
    // A click in the check column without a row is on the header: it switches all legs on and off
    // in turn.
    if (!row && index == kCheck) {
      m_bCheckAll = m_bCheckAll ? 0 : 1;
      CheckAllLegs(m_bCheckAll);
    } else if (row && index == kTif && row->GetOrder()) {
      // Fits the shared column choices to this row, so that a market leg is not offered 'R'.
      SetTifChoices(item->pColumn, row->GetOrder()->m_nPriceType);
    }
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

// ---- quotes

LRESULT CViewStrategyDeal::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  // The notices are ignored while the list is rebuilt; whoever adds the legs reads their prices
  // and recalculates at the end.
  if (m_bBusy || !lParam || GetLegCount() == 0) return 0;
  if (wParam >= 3 && wParam <= 5) OnLegQuote(reinterpret_cast<LPCSTR>(lParam));
  return 0;
}

// Refreshes every row on the quoted symbol, because several legs can share one. The typed or
// already set price of a leg stays; the reference price follows each quote.
void CViewStrategyDeal::OnLegQuote(LPCSTR lpszID) {
  if (!lpszID || !*lpszID) return;
  CString text;
  const double now = PriceNow(lpszID, text);
  BOOL matched = FALSE, repriced = FALSE;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* leg = row ? row->GetOrder() : nullptr;
    if (!leg || leg->m_strSymbolID.CompareNoCase(lpszID) != 0) continue;
    matched = TRUE;
    SetRowRefPrice(row, now, text);
    // With flag 0 and a first quote of 18250, a limit leg gets the price 18250 and flag 1. The
    // next quote of 18260 then moves just its reference price. A quote of 0 does not count as the
    // first one.
    if (!row->GetStrategyFlag() && leg->m_nPriceType == 0 && now != 0) {
      // The first quote prices a leg added before its symbol was quoted.
      SetRowPrice(row, now, 0);
      row->SetStrategyFlag(1);
      if (IsChecked(row) && m_pCalc) {
        m_pCalc->UpdateLegPrice(leg);
        repriced = TRUE;
      }
    }
  }
  if (!matched) return;
  if (m_pCalc) {
    m_pCalc->UpdateMarketPrices(lpszID);
    // A full recalculation is needed just when a leg's own price changed; otherwise updating the
    // market prices is enough.
    if (repriced) m_pCalc->Recalculate(TRUE, FALSE);
  }
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->RedrawControl();
}

// ---- commands

void CViewStrategyDeal::RetakeSymbol(CStockTradeRec* pRow, const CSymbolInfoFutOpt& contract) {
  COrder* leg = pRow->GetOrder();
  // The old reference is returned while the leg still names the old symbol. The new id is stored
  // before WatchLegSymbol runs, so that its loop also covers this row.
  StockMgr()->DelPoolStockKey(leg->m_strSymbolID);
  leg->m_strSymbolID = contract.strID;
  leg->m_strSymbolName = contract.strName;
  const int refs = WatchLegSymbol(contract.strID);
  CString text;
  const double now = PriceNow(contract.strID, text);
  SetRowRefPrice(pRow, now, text);
  // A market leg keeps its price of 0; a limit leg takes the new contract's price, since the old
  // one belonged to another strike.
  if (leg->m_nPriceType == 0) SetRowPrice(pRow, now, 0);
  if (CXTPReportRecordItem* sym = pRow->GetItem(kSymbol))
    sym->SetCaption(COrderUtil::FormatSymbolString(leg->m_strSymbolID, "", 0));
  pRow->SetStrategyFlag(refs > 1 ? 1 : 0);
  if (IsChecked(pRow) && m_pCalc) m_pCalc->UpdateLeg(leg);
}

// Moves the option legs one strike up or down, all of them or none. The first pass only collects
// them, and returns before anything has changed if one leg is already at the end of its month's
// list. Futures legs are passed over.
void CViewStrategyDeal::ShiftStrikes(BOOL bUp) {
  struct Move {
    CStockTradeRec* row;
    const COptSymbolList* list;
    const CSymbolInfoFutOpt* now;
  };
  std::vector<Move> moves;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* leg = row ? row->GetOrder() : nullptr;
    if (!leg || leg->m_nDealKind == 1) continue;
    const CFutOptTarget* target = nullptr;
    const CSymbolInfoFutOpt* now = StockMgr()->arrOption.GetFutOptSymbolInfo(leg->m_strSymbolID, &target);
    const COptSymbolList* list = now && target ? target->GetStrikeListOnMonth(now->nYear, now->nMonth) : nullptr;
    if (!list || list->GetCount() == 0) continue;
    // The month's extreme strike of the leg's kind: a leg there stops the shift.
    const int n = list->GetCount();
    // Calls and puts share the list, so its outermost entry may be of the other kind; the one next
    // to it is then tried. Going up with 40 entries, these are 39 and 38.
    const CSymbolInfoFutOpt* a = list->GetOptSymbolInfo(bUp ? n - 1 : 0);
    const CSymbolInfoFutOpt* b = list->GetOptSymbolInfo(bUp ? n - 2 : 1);
    const CSymbolInfoFutOpt* end = a && a->bCall == now->bCall ? a : b && b->bCall == now->bCall ? b : nullptr;
    if (end && end->strStrike == now->strStrike) return;
    moves.push_back({row, list, now});
  }
  // Finds the nearest strike of the same kind by scanning in the direction of the move, which
  // relies on the list rising by strike. With 17900, 18000 and 18100, a leg at 18000 goes to 18100
  // when shifted up; shifted down, the scan starts at the top and stops at 17900.
  for (const Move& m : moves) {
    const CSymbolInfoFutOpt* next = nullptr;
    const int n = m.list->GetCount();
    for (int k = 0; k < n && !next; ++k) {
      const CSymbolInfoFutOpt* c = m.list->GetOptSymbolInfo(bUp ? k : n - 1 - k);
      if (c && c->bCall == m.now->bCall && (bUp ? c->dStrike > m.now->dStrike : c->dStrike < m.now->dStrike)) next = c;
    }
    if (next) RetakeSymbol(m.row, *next);
  }
}

void CViewStrategyDeal::OnShift(BOOL bUp) {
  {
    CWaitCursor wait;
    ShiftStrikes(bUp);
  }
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

// A multiplier of 1 is a reset to one lot, not a step that changes nothing. Otherwise 3 lots times
// 4 give 12, held at kMaxVolume. Unchecked legs are multiplied too, but the model is told about
// checked ones alone.
void CViewStrategyDeal::MultiplyVolumes(int nMultiplier) {
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    auto* vol = row ? dynamic_cast<CZephtRecItemComboSpin*>(row->GetItem(kVolume)) : nullptr;
    if (!vol || !row->GetOrder()) continue;
    COrder* leg = row->GetOrder();
    leg->m_nVol = nMultiplier == 1 ? 1 : std::min(kMaxVolume, std::max(1, nMultiplier) * leg->m_nVol);
    vol->SetDoubleValue(leg->m_nVol);
    if (IsChecked(row) && m_pCalc) m_pCalc->UpdateLeg(leg);
  }
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

// Applies one price type to the whole list, checked or not. The result says whether a leg changed
// its type, and OnPriceCommand recalculates on it.
BOOL CViewStrategyDeal::SetPriceType(BOOL bMarket) {
  const int type = bMarket ? 4 : 0;
  BOOL changed = FALSE;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* leg = row ? row->GetOrder() : nullptr;
    if (!leg || !row->GetItem(kPrice)) continue;
    const BOOL differs = leg->m_nPriceType != type;
    // The comparison above has to come first, because this call overwrites the type it looks at.
    ApplyPriceType(row, bMarket);
    leg->m_cTIF = TifForPriceType(leg->m_cTIF, type);
    if (auto* tif = dynamic_cast<CZephtRecItemCombo*>(row->GetItem(kTif))) tif->SetValue(leg->m_cTIF);
    if (!differs) continue;
    changed = TRUE;
    if (IsChecked(row) && m_pCalc) m_pCalc->UpdateLegPrice(leg);
  }
  Repopulate();
  return changed;
}

// Sets one time in force for the list. 'R' also turns market legs into limit orders, because a
// market order cannot rest; 'I' and 'F' suit both price types and leave the price alone.
void CViewStrategyDeal::SetTimeInForce(char cTif) {
  BOOL repriced = FALSE;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* leg = row ? row->GetOrder() : nullptr;
    auto* tif = row ? dynamic_cast<CZephtRecItemCombo*>(row->GetItem(kTif)) : nullptr;
    if (!leg || !tif) continue;
    leg->m_cTIF = cTif;
    tif->SetValue(cTif);
    if (cTif != 'R' || leg->m_nPriceType != 4) continue;
    // A resting order has a limit: the price its cell shows.
    auto* price = dynamic_cast<CZephtRecItemComboSpinButton*>(row->GetItem(kPrice));
    SetRowPrice(row, price ? price->GetDoubleValue() : leg->m_dPrice, 0);
    if (IsChecked(row) && m_pCalc) {
      m_pCalc->UpdateLegPrice(leg);
      repriced = TRUE;
    }
  }
  // repriced is set only where m_pCalc exists, so the pointer needs no test of its own here.
  if (repriced) m_pCalc->Recalculate(TRUE, FALSE);
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->RedrawControl();
}

UINT CViewStrategyDeal::TrackMenuUnder(CMenu& menu, UINT nButton) {
  // Right-aligned under the button, one pixel below it; the command chosen.
  CRect rc;
  if (CWnd* b = GetDlgItem(nButton)) b->GetWindowRect(&rc);
  // With TPM_RETURNCMD the choice comes back as the result in place of a WM_COMMAND message; 0
  // means the menu was dismissed. The menu is destroyed before returning, so the caller cannot
  // show it again.
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, rc.right, rc.bottom + 1, this));
  menu.DestroyMenu();
  return chosen;
}

void CViewStrategyDeal::OnMultiply() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int m = 1; m <= 10; ++m) {
    CString text;
    text.Format(StrategyText(kIdsMultiple), m);
    // The item's id is the multiplier itself, so the chosen id can be passed straight on.
    menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(m), text);
  }
  const UINT chosen = TrackMenuUnder(menu, IDC_SD_MULTIPLY);
  if (chosen >= 1 && chosen <= 10) MultiplyVolumes(static_cast<int>(chosen));
}

void CViewStrategyDeal::OnPriceMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, ID_SD_LIMIT, StrategyText(kIdsAllLimit));
  menu.AppendMenu(MF_STRING, ID_SD_MARKET, StrategyText(kIdsAllMarket));
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING, ID_SD_TIF_R, StrategyText(kIdsTifR));
  menu.AppendMenu(MF_STRING, ID_SD_TIF_I, StrategyText(kIdsTifI));
  menu.AppendMenu(MF_STRING, ID_SD_TIF_F, StrategyText(kIdsTifF));
  if (const UINT chosen = TrackMenuUnder(menu, IDC_SD_PRICE_MENU)) OnPriceCommand(chosen);
}

void CViewStrategyDeal::OnPriceCommand(UINT nID) {
  switch (nID) {
    case ID_SD_LIMIT:
    case ID_SD_MARKET:
      // SetPriceType leaves the recalculation to this place; SetTimeInForce does its own.
      if (SetPriceType(nID == ID_SD_MARKET) && m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
      break;
    case ID_SD_TIF_R: SetTimeInForce('R'); break;
    case ID_SD_TIF_I: SetTimeInForce('I'); break;
    case ID_SD_TIF_F: SetTimeInForce('F'); break;
    default: break;
  }
}

void CViewStrategyDeal::OnRemoveChecked() {
  // The rows are gathered before any is removed, since each removal shifts the indexes of the rows
  // behind it.
  std::vector<CStockTradeRec*> checked;
  for (int i = 0; i < GetLegCount(); ++i)
    if (IsChecked(GetLegRow(i))) checked.push_back(GetLegRow(i));
  if (checked.empty()) {
    m_tell(StrategyText(kIdsNoneChecked));
    return;
  }
  if (!m_ask(StrategyText(kIdsRemoveLeg))) return;
  {
    CWaitCursor wait;
    for (CStockTradeRec* row : checked) RemoveLeg(row);
  }
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

// Sends the checked legs as one batch and returns SendOrder's result, or 0 if nothing was handed
// over. All legs are tested before the first is sent, so one unfit leg holds back the whole batch.
int CViewStrategyDeal::SendCheckedLegs() {
  if (DealMgr()->IsSending()) return 0;
  std::vector<CStockTradeRec*> rows;
  for (int i = 0; i < GetLegCount(); ++i)
    if (CStockTradeRec* row = GetLegRow(i); IsChecked(row) && row->GetOrder()) rows.push_back(row);
  if (rows.empty()) {
    m_tell(StrategyText(kIdsNoneChecked));
    return 0;
  }
  const CString tsid = CDealMgr::GetActServiceTSID();
  if (!GetSelectedAccount()) return 0;
  for (CStockTradeRec* row : rows) {
    COrder& leg = *row->GetOrder();
    leg.m_pRow = row;
    DealMgr()->GetOrderTDate(leg);
    // Read after GetOrderTDate has worked on the leg; this bit stops the send with the not-trading
    // message.
    if (leg.m_nFlag & 0x08) {
      m_tell(StrategyText(kIdsNotTrading));
      return 0;
    }
    if (leg.m_cBS == 'N') {
      m_tell(StrategyText(kIdsNoSide));
      m_pGrid->SetFocus();
      // Leads the user to the row that still needs a side.
      m_pGrid->FocusRecord(row);
      return 0;
    }
    leg.m_strTSID = tsid;
    FillOrderAccount(&leg);
  }
  // SendOrder works on copies while the rows keep their own orders. The copies are made in the
  // order of rows, so copy i belongs to row i when the results are written back below.
  CTypedPtrArray<CPtrArray, COrder*> copies;
  for (CStockTradeRec* row : rows) copies.Add(new COrder(*row->GetOrder()));
  int sent = 0;
  CWnd* frame = GetTradeViewHooks().mainFrame ? GetTradeViewHooks().mainFrame(this) : nullptr;
  const int result = DealMgr()->SendOrder(copies, AUTH_OPTION(), &sent, frame ? frame : this);
  for (INT_PTR i = 0; i < copies.GetSize(); ++i) {
    COrder& leg = *rows[static_cast<size_t>(i)]->GetOrder();
    leg = *copies[i];
    // An order the broker took carries its number.
    if (!leg.m_strOrderNo.IsEmpty() && leg.m_nState != ORDER_STATE_REFUSED) leg.m_nFlag |= 0x01;
    delete copies[i];
  }
  // Has to stay before the removal below, as it passes on the first row's order, which may be
  // deleted there.
  if (result && sent && frame && GetTradeViewHooks().openQueryPage) {
    // Futures and options orders are listed on the first group's second tab.
    GetTradeViewHooks().openQueryPage(frame, 501, 1, *rows.front()->GetOrder());
  }
  const BOOL keep = IsKeepOrders();
  for (CStockTradeRec* row : rows) {
    COrder* leg = row->GetOrder();
    // A leg that was taken leaves the list unless the user keeps orders. The others stay, cleared
    // of the reply's data, and can be sent again.
    if (!keep && (leg->m_nFlag & 0x01)) {
      RemoveLeg(row);
    } else {
      leg->ResetNewOrderResData();
      // Set again after the reset because ExchangeOrders loads only legs that carry this bit.
      leg->m_nFlag |= kLegFlag;
    }
  }
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
  return result;
}

// ---- the open-interest import

void CViewStrategyDeal::OnImport() {
  SetQueryFlag(FALSE);
  SendQuery();
}

// Asks for the selected account's open positions; the answer arrives in ParseResult. Without an
// account or a service object nothing is sent and the result is FALSE.
BOOL CViewStrategyDeal::MakeRequest() {
  const AccInfo* acc = GetSelectedAccount();
  ITSObject* obj = acc ? DealMgr()->GetTSObject() : nullptr;
  if (!obj) return FALSE;
  QUILLP_TFX_QUERY_INFO q{};
  QueryPutText(q.account, QueryFieldText(acc->id, sizeof acc->id));
  QueryPutText(q.branch, QueryFieldText(acc->branch, sizeof acc->branch));
  q.nTradeType = 8;
  // The inverse of the query flag: with the flag clear, nSilent is 1.
  q.nSilent = IsQueryFlagSet() ? 0 : 1;
  ITSRequest* rq = nullptr;
  const BOOL sent =
      QuillPRequest_TFXQueryOI(obj, &rq, &q) && rq && SendAccountRequest(obj, rq, QueryFieldText(acc->id, sizeof acc->id));
  obj->Release();
  return sent;
}

// FALSE means the result was not an open-interest answer, and the legs stay as they are. An answer
// without records is valid: it returns TRUE and leaves the list empty. The records are copied out
// so that the result object can be released before the import starts.
BOOL CViewStrategyDeal::ParseResult(ITSResult* pResult) {
  ITSResultTFXQueryOI* rows = nullptr;
  if (!pResult || !QuillPResult_TFXQueryOI(pResult, &rows) || !rows) return FALSE;
  std::vector<QUILLP_TFX_OI_RECORD> records;
  for (int i = 0; i < rows->GetCount(); ++i) {
    QUILLP_TFX_OI_RECORD r{};
    if (rows->GetRecord(i, &r)) records.push_back(r);
  }
  rows->Release();
  ImportPositions(records);
  return TRUE;
}

// Replaces the list with the given positions. Records with the same symbol and side are merged
// first: 2 lots and 3 lots bought become one leg of 5, while a bought and a sold position in one
// contract stay two legs.
void CViewStrategyDeal::ImportPositions(const std::vector<QUILLP_TFX_OI_RECORD>& records) {
  m_bBusy = TRUE;
  RemoveAllLegs();
  std::vector<QUILLP_TFX_OI_RECORD> kept;
  for (const QUILLP_TFX_OI_RECORD& r : records) {
    auto same = std::find_if(kept.begin(), kept.end(), [&](const QUILLP_TFX_OI_RECORD& k) {
      return std::strncmp(k.symbol, r.symbol, sizeof k.symbol) == 0 && k.nSide == r.nSide;
    });
    if (same != kept.end()) same->nQuantity += r.nQuantity;
    else kept.push_back(r);
  }
  for (const QUILLP_TFX_OI_RECORD& r : kept) {
    const CString id = QueryFieldText(r.symbol, sizeof r.symbol);
    SymbolInfo info{};
    // Tested after merging, so it is the summed quantity that has to be positive. Products this
    // view does not deal in are left out.
    if (r.nQuantity <= 0 || !IsDealedProd(id, &info)) continue;
    AddLeg(id, QueryFieldText(info.name, sizeof info.name), r.nSide == 1 ? 'B' : 'S', info.attr == 9, r.nQuantity);
  }
  Repopulate();
  m_bBusy = FALSE;
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

// ---- the connection and the settings

void CViewStrategyDeal::OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) {
  CViewTitleReport::OnTradeConnChanged(lpszServiceId, bConnected);
  // Sending needs both a connection and at least one account. The base class is called first, so
  // the count is read after it has handled the change.
  if (CWnd* send = GetDlgItem(IDC_SD_SEND)) send->EnableWindow(bConnected && GetAccountCtrl().GetCount() > 0);
}

// Saves or loads the legs, depending on the node's direction. Loading appends to the list; a
// caller that wants to replace the legs clears them first, as DoPropExchange does.
void CViewStrategyDeal::ExchangeOrders(CXTPPropExchangeXMLNode* pNode) {
  if (!pNode) return;
  using Node = std::unique_ptr<CXTPPropExchangeXMLNode>;
  if (!pNode->IsLoading()) {
    {
      // Emptied before writing, so entries of an earlier, longer list do not remain behind the new
      // ones. The block releases this node before the section is opened again.
      Node clear(pNode->GetSection("Orders"));
      clear->EmptySection();
    }
    Node orders(pNode->GetSection("Orders"));
    std::unique_ptr<CXTPPropExchangeEnumerator> e(orders->GetEnumerator("Order"));
    POSITION pos = e->GetPosition(static_cast<DWORD>(GetLegCount()));
    for (int i = 0; i < GetLegCount() && pos; ++i) {
      Node item(e->GetNext(pos));
      // A copy is exchanged, so saving cannot alter the live order.
      COrder copy(*GetLeg(i));
      copy.DoPropExchange(item.get());
    }
    return;
  }
  if (!pNode->IsSectionExists("Orders")) return;
  Node orders(pNode->GetSection("Orders"));
  std::unique_ptr<CXTPPropExchangeEnumerator> e(orders->GetEnumerator("Order"));
  BOOL added = FALSE;
  for (POSITION pos = e->GetPosition(); pos;) {
    Node item(e->GetNext(pos));
    auto leg = std::make_unique<COrder>();
    leg->DoPropExchange(item.get());
    SymbolInfo info{};
    // A stored entry is taken only if it is a futures or option order, carries the strategy-leg
    // bit and names a product dealt here. The others are dropped without a message.
    if ((leg->m_nDealKind != 1 && leg->m_nDealKind != 2) || !(leg->m_nFlag & kLegFlag) ||
        !IsDealedProd(leg->m_strSymbolID, &info))
      continue;
    CString text;
    const int refs = WatchLegSymbol(leg->m_strSymbolID);
    // Only the reference price is refreshed; the stored price stays in the order. If the symbol
    // was not watched before, AttachLeg sets flag 0 and the first quote then prices a limit leg
    // anew.
    leg->m_dRefPrice = PriceNow(leg->m_strSymbolID, text);
    // The call stands on the left of the || on purpose: the other way round, the first success
    // would keep all later legs from being attached.
    added = AttachLeg(std::move(leg), refs) || added;
  }
  if (!added) return;
  Repopulate();
  if (m_pCalc) m_pCalc->Recalculate(TRUE, FALSE);
}

// Returns an empty string if the folder is to be created and cannot be; AskOrderFile then shows no
// dialog.
CString CViewStrategyDeal::GetOrderFolder(BOOL bCreate) {
  CString folder;
  folder.Format("%s\\%s", zwin::ProgramDir().c_str(), "User\\Strategy\\");
  if (bCreate && !zwin::MakeDirs(zwin::ToPosixPath(static_cast<LPCSTR>(folder)), 0755)) return CString();
  return folder;
}

// Adds the file's legs to those in the list. TRUE means that the file could be read, even if none
// of its entries passed the tests in ExchangeOrders.
BOOL CViewStrategyDeal::LoadOrderFile(LPCSTR lpszPath) {
  CXTPPropExchangeXMLNode root(TRUE, NULL, "FinloOrdersFile");
  if (!lpszPath || !root.LoadFromFile(lpszPath) || !root.OnBeforeExchange()) return FALSE;
  m_bBusy = TRUE;
  ExchangeOrders(&root);
  m_bBusy = FALSE;
  return TRUE;
}

BOOL CViewStrategyDeal::SaveOrderFile(LPCSTR lpszPath) {
  // The first argument is the direction: FALSE for saving here, TRUE for loading in LoadOrderFile.
  // ExchangeOrders reads it back through IsLoading.
  CXTPPropExchangeXMLNode root(FALSE, NULL, "FinloOrdersFile");
  if (!lpszPath || !root.OnBeforeExchange()) return FALSE;
  ExchangeOrders(&root);
  root.SetCompactMode(FALSE);
  root.SetEncoding("big5");
  const CString text = root.GetXML();
  // Returns 0 on success and an error number otherwise, which goes to the log as text.
  const int error = zwin::WriteFileBeside(zwin::ToPosixPath(lpszPath), std::string_view(text, text.GetLength()), 0644);
  if (error) Log()(8).Write("CViewStrategyDeal::SaveOrderFile - %s not written: %s", lpszPath, std::strerror(error));
  return error == 0;
}

// An empty path means cancelled or no folder, and both callers then do nothing.
CString CViewStrategyDeal::AskOrderFile(BOOL bOpen) {
  const CString folder = GetOrderFolder(TRUE);
  if (folder.IsEmpty()) return CString();
  CFileDialog dlg(bOpen, "*.xml", NULL, 0x89002, "Orders Data(*.xml)|*.xml||", this);
  // The dialog keeps just a pointer, so folder has to live until DoModal returns.
  dlg.m_ofn.lpstrInitialDir = folder;
  return dlg.DoModal() == IDOK ? dlg.GetPathName() : CString();
}

void CViewStrategyDeal::OnLoadFile() {
  const CString path = AskOrderFile(TRUE);
  if (path.IsEmpty()) return;
  CWaitCursor wait;
  LoadOrderFile(path);
}

void CViewStrategyDeal::OnSaveFile() {
  const CString path = AskOrderFile(FALSE);
  if (path.IsEmpty()) return;
  CWaitCursor wait;
  SaveOrderFile(path);
}

// Serves both loading and saving, and may be called before the window exists. Legs are exchanged
// only with a live grid, while the shortcuts and the keep setting are held in members until the
// controls are made.
void CViewStrategyDeal::DoPropExchange(CXTPPropExchangeXMLNode* pNode) {
  if (!pNode) return;
  if (m_pGrid && m_pGrid->GetSafeHwnd()) {
    // The page's section is the list: loaded again (a new login), it replaces the legs.
    if (pNode->IsLoading() && pNode->IsSectionExists("Orders")) RemoveAllLegs();
    ExchangeOrders(pNode);
  }
  // The shortcuts are read once: if some exist already, a second load leaves them alone.
  if (pNode->IsLoading() && m_shortcuts.empty() && pNode->IsSectionExists("StrategyButtons")) {
    std::unique_ptr<CXTPPropExchangeXMLNode> buttons(pNode->GetSection("StrategyButtons"));
    std::unique_ptr<CXTPPropExchangeEnumerator> e(buttons->GetEnumerator("StrategyButton"));
    for (POSITION pos = e->GetPosition(); pos && GetShortcutCount() < kMaxShortcuts;) {
      std::unique_ptr<CXTPPropExchangeXMLNode> item(e->GetNext(pos));
      // The default of -1 marks an entry without a RefView, which gives no button.
      DWORD ref = static_cast<DWORD>(-1);
      PX_DWord(item.get(), "RefView", ref, static_cast<DWORD>(-1));
      if (ref != static_cast<DWORD>(-1)) m_shortcuts.push_back(std::make_unique<CStrategyShortcut>(static_cast<int>(ref)));
    }
    // Settings read after the view was laid out place the buttons now.
    if (m_bShifted) LayoutShortcuts();
  }
  // Loading always reads the value, so that OnCreate can use it; saving writes it only while the
  // check box exists.
  if (GetDlgItem(IDC_SD_KEEP) || pNode->IsLoading()) {
    std::unique_ptr<CXTPPropExchangeXMLNode> ui(pNode->GetSection("UserUI"));
    if (!pNode->IsLoading()) m_dwKeepOrder = IsKeepOrders() ? 1 : 0;
    PX_DWord(ui.get(), "KeepOrder", m_dwKeepOrder, 0);
    if (CWnd* keep = GetDlgItem(IDC_SD_KEEP))
      ::SendMessage(keep->m_hWnd, BM_SETCHECK, m_dwKeepOrder ? BST_CHECKED : 0, 0);
  }
}

// ---- shortcuts to the page's strategy galleries

CStrategyShortcut* CViewStrategyDeal::GetShortcut(int nIndex) const {
  return nIndex >= 0 && nIndex < GetShortcutCount() ? m_shortcuts[static_cast<size_t>(nIndex)].get() : nullptr;
}

// Puts the shortcut buttons where the import button stood and moves that one and its neighbours to
// the right. It is called after the layout and after the settings are read, and does its work
// once, on the first call that finds both ready.
void CViewStrategyDeal::LayoutShortcuts() {
  CWnd* import = GetDlgItem(IDC_SD_IMPORT);
  if (m_bShortcutsPlaced || m_shortcuts.empty() || !import || !m_bShifted) return;
  m_bShortcutsPlaced = TRUE;
  CRect start;
  import->GetWindowRect(&start);
  ScreenToClient(&start);
  CRect rc = start;
  IViewOwner* owner = GetViewOwner();
  for (int i = 0; i < GetShortcutCount(); ++i) {
    CStrategyShortcut* b = m_shortcuts[static_cast<size_t>(i)].get();
    CString caption;
    // The caption names the tab the shortcut refers to; without an owner the name stays empty.
    caption.Format(StrategyText(48212), static_cast<LPCSTR>(owner ? owner->GetOwnerTabCaption(b->GetRefView()) : CString()));
    if (!b->Create(caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, this,
                   IDC_SD_SHORTCUT_FIRST + static_cast<UINT>(i)))
      continue;
    b->SetFont(import->GetFont());
    b->SetXButtonStyle(0x1010);
    // Advances only after a button was made, so a failed one leaves no gap. With the import button
    // at 300 and 80 wide, two shortcuts stand at 300 and 382; rc.left ends at 464 and the other
    // controls move by 164.
    rc.OffsetRect(rc.Width() + 2, 0);
  }
  // 757 and the controls after it make room for the shortcuts.
  const int shift = rc.left - start.left;
  for (UINT id : {static_cast<UINT>(IDC_SD_IMPORT), static_cast<UINT>(IDC_SD_LOAD), static_cast<UINT>(IDC_SD_SAVE),
                  static_cast<UINT>(IDC_SD_KEEP)}) {
    CWnd* w = GetDlgItem(id);
    if (!w) continue;
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    r.OffsetRect(shift, 0);
    w->MoveWindow(&r, FALSE);
  }
  Invalidate();
}

void CViewStrategyDeal::FillStrategyGallery(CXTPControlGallery& gallery, const std::vector<CStrategyPane*>& cards) {
  gallery.SetControlSize(CSize(::GetSystemMetrics(SM_CXHTHUMB) + 216, 549));
  CXTPControlGalleryItems* items = gallery.GetItems();
  items->RemoveAll();
  items->SetItemSize(CSize(212, 161));
  // A card's title over its entry; an entry's id is the card's index plus one (0 is no choice).
  for (size_t i = 0; i < cards.size(); ++i) {
    CXTPControlGalleryItem* label = items->AddLabel(cards[i]->m_strName);
    label->SetToolTip(cards[i]->m_strDescription);
    CXTPControlGalleryItem* item = items->AddItem(static_cast<int>(i) + 1, cards[i]->m_strDescription);
    item->SetImageIndex(cards[i]->m_nIconIndex);
  }
}

// Shows the cards in a popup below the button and returns the index of the one chosen, or -1 for
// none. Entry ids are one higher than the index, so a result of 3 means card 2 and 0 means the
// popup was dismissed.
int CViewStrategyDeal::ChooseStrategy(UINT nButton, CXTPImageManager*, const std::vector<CStrategyPane*>& cards) {
  if (cards.empty()) return -1;
  std::unique_ptr<CXTPPopupBar> bar(CXTPPopupBar::CreatePopupBar(nullptr));
  auto* gallery = new CXTPControlGallery;
  bar->GetControls()->Add(gallery, ID_SD_GALLERY);
  FillStrategyGallery(*gallery, cards);
  CRect rc;
  if (CWnd* b = GetDlgItem(nButton)) b->GetWindowRect(&rc);
  const UINT chosen = bar->Popup(rc.right, rc.bottom, TPM_RIGHTALIGN | TPM_TOPALIGN | TPM_RETURNCMD);
  return chosen >= 1 && chosen <= cards.size() ? static_cast<int>(chosen) - 1 : -1;
}

// Leads from a shortcut button to new legs: the button's tab gives a gallery, the gallery its
// cards, the chosen card the dialog, and the dialog the packs. FALSE if any step gives nothing,
// for example when the tab is not a strategy gallery.
BOOL CViewStrategyDeal::OnShortcut(UINT nID) {
  CStrategyShortcut* b = GetShortcut(static_cast<int>(nID) - IDC_SD_SHORTCUT_FIRST);
  IViewOwner* owner = GetViewOwner();
  auto* gallery = b && owner ? dynamic_cast<CViewStrategy*>(owner->GetOwnerTabView(b->GetRefView())) : nullptr;
  if (!gallery) return FALSE;
  std::vector<CStrategyPane*> cards;
  // The pointers are borrowed: the gallery keeps owning its cards.
  for (int i = 0; i < gallery->GetCardCount(); ++i) cards.push_back(gallery->GetCard(i));
  // A handler in m_choose replaces the popup. Its answer is checked against the number of cards
  // below, like the popup's.
  const int chosen = m_choose ? m_choose(nID, cards) : ChooseStrategy(nID, gallery->GetCardImages(), cards);
  if (chosen < 0 || chosen >= static_cast<int>(cards.size())) return FALSE;
  CStrategyPackVector* picked = nullptr;
  CStrategyPackDlg dlg(cards[static_cast<size_t>(chosen)], this);
  dlg.SetResultHolder(&picked);
  const BOOL ok = zephDoModal(&dlg, 0, 1, 0) == IDOK && picked;
  // Existing legs stay in the list but are unchecked, so the analysis shows the new strategy
  // alone.
  if (ok) AddStrategyPacks(picked, FALSE, TRUE);
  // The dialog hands over the packs through the holder and AddStrategyPacks does not keep them, so
  // they are freed here on success and on cancel alike.
  delete picked;
  return ok;
}
