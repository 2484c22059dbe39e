/*
 * Runs the pane that shows one symbol: it binds the symbol's key, works out which child kinds the
 * tabs may offer, puts one to three child windows into slots for layouts 1 to 5, and paints the
 * title and group strip itself. The lasting choices live in the CTickModeData settings; m_slots
 * holds what is shown now, as indexes into m_children (kind minus one, -1 for empty). A change
 * runs in a fixed order: write the settings, BindKey, RefreshTabs, ShowLayout, RecalcLayout. The
 * tab kinds depend on the key's type and exchange, and RecalcLayout can move only children that
 * ShowLayout has put into slots and given windows.
 */
#include "TickPaneWnd.h"

#include <DrawFunc.h>
#include <ListID.h>
#include <ZephIconButton.h>
#include <LumoApp.h>
#include <commctrl.h>
#include <zephStock.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "AlertColorPair.h"
#include "AppConfigMaps.h"
#include "ColorScheme.h"
#include "ModalGuard.h"
#include "DataInspectBar.h"
#include "DrawHelperHooks.h"
#include "ExchAuthUtil.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include <afxcmn.h>

#include "IStockMgr.h"
#include "KorrProxy.h"
#include "MgrAlert.h"
#include "OffscreenDC.h"
#include "PageView.h"
#include "LinkedSymbolPage.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "QuoteColor.h"
#include "QuoteStatusBadge.h"
#include "StockList.h"
#include "SymbolListID.h"
#include "SymbolGroupVelt.h"
#include "SysParam.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TickTabStrip.h"
#include "ExchangeAuth.h"
#include "TickPaneHtmlSink.h"
#include "TickPaneWndParts.h"
#include "ToolMgr.h"
#include "TickIndicatorSelectDlg.h"
#include "BenchmarkChoiceDlg.h"
#include "zephDoModal.h"
#include "TipText.h"
#include "TradeUtil.h"
#include "ToolPaneBase.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"

using namespace tickpane;

namespace {

// Built on the first call, so a log line written early does not depend on the order in which
// static objects are set up.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Indexed directly by kind, with entry 0 for the placeholder class. Being local to the function,
// the table exists as soon as the first Register call needs it, even one made while other statics
// are still being set up. Entries start null, which is how an unregistered kind is recognised.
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

// Messages go through the page model's service when the program set one.
int ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetPageModelHooks().fnShowMessageId;
  return fn ? fn(nID, 0) : ShowMessageId(pOwner, nID, 0);
}

}  // namespace

// One set of callbacks for the whole program. A callback may be empty, so code in this pane tests
// it before calling and has its own answer for that case, for example HasRealtimeRight falls back
// on the exchange directory.
TickChildHooks& GetTickChildHooks() {
  static TickChildHooks hooks;
  return hooks;
}

// Kind 0 is accepted on purpose: it registers the placeholder that GetChildClass falls back on.
// kNoChildKind and kinds outside the table are refused. Registering a kind twice replaces the
// earlier class; children made from it before are not touched here.
BOOL CTickChildClassTable::Register(int nKind, CRuntimeClass* pClass) {
  if (nKind < 0 || nKind >= kKinds || nKind == CTickModeData::kNoChildKind) return FALSE;
  ClassTable()[static_cast<size_t>(nKind)] = pClass;
  return TRUE;
}

// Null stands for both an unknown kind and one without a class. BuildTabKinds and PreparePaneMenu
// rely on this plain answer to leave such kinds out; GetChildClass would give them the placeholder
// instead.
CRuntimeClass* CTickChildClassTable::GetAt(int nKind) {
  if (nKind < 0 || nKind >= kKinds) return nullptr;
  return ClassTable()[static_cast<size_t>(nKind)];
}

// Kinds 1 to kChildKinds index the class table directly and entry 0 is the placeholder, hence one
// entry more than there are kinds. If one constant changes without the other, the build stops
// here.
static_assert(CTickChildClassTable::kKinds == CTickModeData::kChildKinds + 1, "a class entry per kind");

IMPLEMENT_DYNCREATE(CTickPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CTickPaneWnd, CPaneWnd)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(CTickPaneWnd::kPrevSymbol, OnPrevSymbol)
  ON_COMMAND(CTickPaneWnd::kNextSymbol, OnNextSymbol)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kPrevSymbol, OnUpdateStepSymbol)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kNextSymbol, OnUpdateStepSymbol)
  ON_WM_TIMER()
  ON_COMMAND_RANGE(CTickPaneWnd::kSelectKindBase + 1, CTickPaneWnd::kSelectKindBase + CTickModeData::kChildKinds,
                   OnSelectKind)
  ON_UPDATE_COMMAND_UI_RANGE(CTickPaneWnd::kSelectKindBase + 1,
                             CTickPaneWnd::kSelectKindBase + CTickModeData::kChildKinds, OnUpdateSelectKind)
  ON_COMMAND(CTickPaneWnd::kToggleTitle, OnToggleTitle)
  ON_COMMAND_RANGE(6105, 6107, OnFontCmd)
  ON_WM_CONTEXTMENU()
  ON_COMMAND_RANGE(CTickPaneWnd::kYScaleBase + 1, CTickPaneWnd::kYScaleBase + 5, OnYScale)
  ON_UPDATE_COMMAND_UI_RANGE(CTickPaneWnd::kYScaleBase + 1, CTickPaneWnd::kYScaleBase + 5, OnUpdateYScale)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kToggleTitle, OnUpdateToggleTitle)
  ON_MESSAGE(WM_PANE_FORCE_SYMBOL, OnForceSymbol)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_COMMAND(kSymbolInput, OnSymbolInput)
  ON_COMMAND(kGroupMenuButton, OnGroupMenuButton)
  ON_UPDATE_COMMAND_UI(kSymbolInput, OnUpdateSymbolInput)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND(CTickPaneWnd::kAddToList, OnAddToList)
  ON_COMMAND(CTickPaneWnd::kAddToList2, OnAddToList)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kAddToList, OnUpdateAddToList)
  ON_COMMAND(CTickPaneWnd::kForward6121, OnForward6121)
  ON_COMMAND(CTickPaneWnd::kBenchmarkSettings, OnBenchmarkSettings)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kBenchmarkSettings, OnUpdateBenchmarkSettings)
  ON_COMMAND(CTickPaneWnd::kTickIndicator, OnTickIndicator)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kTickIndicator, OnUpdateTickIndicator)
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SYSCOLORCHANGE()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_USER + 100, OnDataNotify)
  ON_MESSAGE(kTitleCheckMsg, OnTitleCheck)
  ON_MESSAGE(WM_PANE_TOOL_SELECTED, OnToolActivation)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetList)
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChange)
  ON_MESSAGE(WM_DATA_RESET, OnReloadData)
END_MESSAGE_MAP()

CTickPaneWnd::CTickPaneWnd() = default;

// The child objects hold raw pointers to this pane and to the shared page view, so they are
// released first, while both still exist, whatever the order in which the members are declared.
CTickPaneWnd::~CTickPaneWnd() {
  for (auto& p : m_childObjects) p.reset();
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
}

// Nothing is edited while the page is locked or the pane has no settings of its own kind. The
// alert manager is given the font again afterwards because the edit may have changed its size or
// face.
void CTickPaneWnd::OnSettings() {
  if (!GetModeDataOfKind(CTickModeData::kPaneKind) || IsPageLocked()) return;
  m_bMenuOpen = TRUE;
  CPaneSettingsCmd(GetPaneFrame()).EditTickSettings(this);
  m_bMenuOpen = FALSE;
  GiveAlertMgrFont();
}

namespace {

// Order counts: 1,2 and 2,1 are different lists, because the tabs stand in the order of the list
// and a reordering must rebuild them too.
BOOL SameIDs(const CUIntArray& a, const CUIntArray& b) {
  if (a.GetSize() != b.GetSize()) return FALSE;
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] != b[i]) return FALSE;
  return TRUE;
}

// Copies one setting when it differs; TRUE when it did.
template <typename Get, typename Set>
BOOL TakeSetting(CTickModeData& own, const CTickModeData& copy, Get get, Set set) {
  if ((own.*get)() == (copy.*get)()) return FALSE;
  (own.*set)((copy.*get)());
  return TRUE;
}

// A chart child: it hosts the drawing tools.
BOOL IsToolHostingChild(ITickChild* p) {
  // Deriving from the tool base class is not enough; a child whose tool flags are 0 counts as an
  // ordinary child. ApplySettings and RescaleShownCharts use this to treat charts apart from the
  // rest.
  auto* pTools = dynamic_cast<CToolPaneBase*>(p->GetChildWnd());
  return pTools && pTools->GetToolPaneFlags() != 0;
}

}  // namespace

// Takes over edited settings in numbered steps, touching only what differs, and notes the kind of
// change in flags (layout, symbol, font, chart, lines). The flags decide at the end how much is
// laid out and which children are told. FALSE means the pane has no settings or the edited object
// is of another class; nothing has been changed then.
BOOL CTickPaneWnd::ApplySettings(const CModeData& edited) {
  CTickModeData* pOwn = GetTickModeData();
  auto* pEdited = dynamic_cast<const CTickModeData*>(&edited);
  if (!pOwn || !pEdited) return FALSE;
  // The edited copy may be the pane's own settings changed in place: what is
  // shown (the key's symbol, the chosen child) is then what it is compared with.
  const BOOL bInPlace = pEdited == pOwn;
  // Taken by value because the edited settings may be the pane's own object. The steps below write
  // to own while still comparing with copy; without the separate copy each write would change both
  // sides of a comparison.
  CTickModeData copy(*pEdited);
  CTickModeData& own = *pOwn;
  SetDocModified(2, 0, 0);
  BOOL bLayout = FALSE, bSymbol = FALSE, bFontSize = FALSE, bFontFace = FALSE, bChart = FALSE, bLines = FALSE;

  // 1. An applied layout ends the layout rotation.
  if (copy.GetRotateLayout() && own.GetRotateLayout()) ToggleRotateLayout();
  // With the rotation off on both sides, GetCurrentLayout gives the chosen layouts in the steps
  // below, so a pane that was rotated to layout 1 is not mistaken for one whose Layout setting
  // changed.
  copy.SetRotateLayout(0);
  own.SetRotateLayout(0);

  // 2. The rotation lists; another active list rebuilds the tabs for the copy's layout.
  CUIntArray active;
  // The old active list is copied out before the two setters below overwrite the lists it comes
  // from; otherwise the comparison would set the new list against itself.
  active.Append(own.GetActiveRotatePaneIDs());
  own.SetRotatePaneIDs(copy.GetRotatePaneIDs());
  own.SetSelectRotatePaneIDs(copy.GetSelectRotatePaneIDs());
  if (!SameIDs(copy.GetActiveRotatePaneIDs(), active)) {
    const int nLayout = own.GetLayout();
    // BuildTabKinds reads the Layout setting, so the copy's layout is lent to the pane's settings
    // just for this rebuild. The old value goes back afterwards, which leaves step 7 a difference
    // to find and lets it do the real layout switch.
    own.SetLayout(copy.GetCurrentLayout());
    RefreshTabs();
    own.SetLayout(nLayout);
    // The tabs have just been rebuilt, so the chosen kind may no longer be among them. With tabs 6
    // and 9 and a Subchart of 12, FindLayoutKind answers 6 and the copy is corrected before steps
    // 7 and 8 use it.
    const int nKind = FindLayoutKind(copy.GetSubchart(), copy.GetCurrentLayout());
    if (nKind != copy.GetSubchart()) copy.SetSubchart(nKind);
    if (m_pTabStrip && m_pTabStrip->GetSafeHwnd())
      m_pTabStrip->ShowWindow(copy.GetShowTab() && m_pTabStrip->GetItemCount() > 1 ? SW_SHOW : SW_HIDE);
    bLayout = TRUE;
  }

  // 3. The tab rotation.
  own.SetRotate(copy.GetRotate());
  if (m_pTabStrip) m_pTabStrip->SetRotating(own.GetRotate() ? TRUE : FALSE);
  if (own.GetRotate()) {
    own.SetCycleTime(copy.GetCycleTime());
    StartRotateTimer();
  } else {
    m_bRotate = FALSE;
  }

  // 4. The symbol: a new one that the settings accept (the shown key's counts as the old one).
  CString strNew, strOld;
  // Two old symbols are kept for undoing a symbol that yields no key: strOld goes back into the
  // settings, strOldKey to BindKey, which by then has emptied m_strKeyID.
  const CString strOldKey = m_strKeyID;
  // When the settings were changed in place, copy and own carry the same symbol, so a change shows
  // up only against the key on display. SetActiveSymbol stands last in the condition below: it
  // runs for a symbol that really differs, and if it refuses, bSymbol stays FALSE.
  copy.GetActiveSymbol(strNew);
  if (!own.GetActiveSymbol(strOld)) strOld.Empty();
  if (!strNew.IsEmpty() && (strNew != strOld || (bInPlace && strNew.CompareNoCase(m_strKeyID) != 0)) &&
      own.SetActiveSymbol(strNew, 0, 0)) {
    SyncSymbol("");
    bSymbol = TRUE;
  }

  // 5. LockSymbol.
  own.UpdateLockSymbol(copy.GetLockSymbol());

  // 6. The watch list.
  CListID& list = own.GetListID();
  const CListID& newList = copy.GetListID();
  if (list.GetType() != newList.GetType() || list.GetID() != newList.GetID()) {
    list.SetData(newList.GetType(), newList.GetID());
    own.RefreshWatchList();
    OpenSymbolList();
    // The page's list bars and a multi-sync frame's tabs take the new list.
    if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->PublishActiveList();
    if (CPageViewWnd* pView = GetPageView()) pView->RefreshMultiSyncFrame();
  }

  // 7. The current layout.
  if (own.GetCurrentLayout() != copy.GetCurrentLayout()) {
    // Subchart goes in together with the layout, because RefreshTabs and ShowLayout pick the
    // chosen child from it. It also leaves step 8 no difference between the two Subchart values,
    // so the child is not replaced a second time for that.
    own.SetSubchart(copy.GetSubchart());
    own.SetLayout(copy.GetCurrentLayout());
    RefreshTabs();
    ShowLayout(own.GetCurrentLayout());
    bLayout = TRUE;
  }

  // 8. The chosen child's kind (settings changed in place: against what the chosen place shows).
  const int nSlot = GetChosenSlot(own.GetCurrentLayout());
  // 0 means that the chosen place is empty, for instance before anything was shown. Step 8 then
  // just stores the kind, and ShowLayout will use it later.
  const int nShown = nSlot >= 0 ? GetSlotKind(nSlot) : 0;
  if (copy.GetSubchart() != own.GetSubchart() ||
      (bInPlace && nShown && FindLayoutKind(copy.GetSubchart(), own.GetCurrentLayout()) != nShown)) {
    own.SetSubchart(copy.GetSubchart());
    if (nShown) {
      const int nKind = FindLayoutKind(own.GetSubchart(), own.GetCurrentLayout());
      RefreshTabs();
      ReplaceChosenChild(nKind);
    }
    bLayout = TRUE;
  }

  // 9-10. The strips and the title.
  if (TakeSetting(own, copy, &CTickModeData::GetShowTab, &CTickModeData::UpdateShowTab)) {
    if (m_pTabStrip && m_pTabStrip->GetSafeHwnd()) m_pTabStrip->ShowWindow(IsTabStripWanted() ? SW_SHOW : SW_HIDE);
    bLayout = TRUE;
  }
  bLayout |= TakeSetting(own, copy, &CTickModeData::GetShowTitle, &CTickModeData::UpdateShowTitle);
  if (TakeSetting(own, copy, &CTickModeData::GetShowGroupInfo, &CTickModeData::UpdateShowGroupInfo)) {
    // BuildGroupInfo returns early while the strip is switched off, so the records may still be
    // those of an earlier symbol. They are fetched again when the strip comes on.
    if (own.GetShowGroupInfo()) BuildGroupInfo();
    bLayout = TRUE;
  }
  bLayout |= TakeSetting(own, copy, &CTickModeData::GetTabAlignType, &CTickModeData::SetTabAlignType);

  // 11-13. The fonts.
  if (own.GetFontSize() != copy.GetFontSize()) {
    own.SetFontSize(copy.GetFontSize());
    bLayout = bFontSize = TRUE;
  }
  if (own.GetTextFontFace() != copy.GetTextFontFace()) {
    own.SetTextFontFace(copy.GetTextFontFace());
    if (m_pTabStrip && m_pTabStrip->GetSafeHwnd()) {
      if (CFontRef* pFont = own.GetFont(0)) m_pTabStrip->SetTabFont(pFont->GetFont(), FALSE);
      m_pTabStrip->Invalidate();
    }
    bLayout = bFontFace = TRUE;
  }
  if (own.GetDigitFontFace() != copy.GetDigitFontFace()) {
    own.SetDigitFontFace(copy.GetDigitFontFace());
    bLayout = bFontFace = TRUE;
  }

  // 14-15. The symbol rotation and the code beside the name.
  own.SetSymbolRotate(copy.GetSymbolRotate());
  own.SetSymbolCycleTime(copy.GetSymbolCycleTime());
  StartSymbolRotateTimer();
  own.SetShowSymbolID(copy.GetShowSymbolID());

  // 16. The chart's settings (Percent counts only for the scales that use it).
  using M = CTickModeData;
  // The flag is joined with |= and not with ||, so TakeSetting runs on every line even when bChart
  // is already set. With a short-circuit operator the settings after the first changed one would
  // not be copied.
  bChart |= TakeSetting(own, copy, &M::GetChart, &M::SetChart);
  bChart |= TakeSetting(own, copy, &M::GetYScale, &M::SetYScale);
  if (own.GetPercent() != copy.GetPercent()) {
    // YScale was taken over just above, so it is the new scale that decides whether a changed
    // Percent is visible. The value is stored in either case.
    bChart |= own.GetYScale() == 4 || own.GetYScale() == 5;
    own.UpdatePercent(copy.GetPercent());
  }
  bChart |= TakeSetting(own, copy, &M::GetYLabel, &M::SetYLabel);
  bLines |= TakeSetting(own, copy, &M::GetLineColor, &M::SetLineColor);
  bLines |= TakeSetting(own, copy, &M::GetLineWidth, &M::SetLineWidth);
  // Line changes count as chart changes, so charts that host tools skip OnFontChange further down.
  // RescaleShownCharts at the end is left out for them, since the loop over m_children has given
  // every built child its OnSettingsChange by then.
  bChart |= bLines;
  bChart |= TakeSetting(own, copy, &M::GetShowBenchmark, &M::SetShowBenchmark);
  bChart |= TakeSetting(own, copy, &M::GetVolume, &M::SetVolume);
  bChart |= TakeSetting(own, copy, &M::GetVolumeScale, &M::SetVolumeScale);
  bChart |= TakeSetting(own, copy, &M::GetShowMOPrice, &M::SetShowMOPrice);
  bChart |= TakeSetting(own, copy, &M::GetShowAlertPrice, &M::SetShowAlertPrice);
  bChart |= TakeSetting(own, copy, &M::GetShowMaxMinPrice, &M::SetShowMaxMinPrice);
  bChart |= TakeSetting(own, copy, &M::GetShowCDP, &M::SetShowCDP);
  bChart |= TakeSetting(own, copy, &M::GetShowAvgLine, &M::SetShowAvgLine);
  // Compared as on or off: 1 against 2 is no change, 0 against 2 is, and what gets stored is 0 or
  // 1.
  if ((own.GetOddPriceDif() != 0) != (copy.GetOddPriceDif() != 0)) {
    own.SetOddPriceDif(copy.GetOddPriceDif() ? 1 : 0);
    bChart = TRUE;
  }
  bChart |= TakeSetting(own, copy, &M::GetOddPrice, &M::SetOddPrice);
  // The children's own settings (the quote tables', the odd-lot and K views') come along the same way.
  bChart |= TakeSetting(own, copy, &M::GetBAVertical, &M::SetBAVertical);
  bChart |= TakeSetting(own, copy, &M::GetBAShow, &M::SetBAShow);
  bChart |= TakeSetting(own, copy, &M::GetBestBuySellQdtType, &M::SetBestBuySellQdtType);
  bChart |= TakeSetting(own, copy, &M::GetTSEMarket, &M::SetTSEMarket);
  bChart |= TakeSetting(own, copy, &M::GetOddTSSimulate, &M::SetOddTSSimulate);
  bChart |= TakeSetting(own, copy, &M::GetPreMarketSim, &M::SetPreMarketSim);
  bChart |= TakeSetting(own, copy, &M::GetShowTickChartForOdd, &M::SetShowTickChartForOdd);
  bChart |= TakeSetting(own, copy, &M::GetShowOddPriceDifForOdd, &M::SetShowOddPriceDifForOdd);
  bChart |= TakeSetting(own, copy, &M::GetShowHighLowPriceForOdd, &M::SetShowHighLowPriceForOdd);
  bChart |= TakeSetting(own, copy, &M::GetChartCoordTypeForOdd, &M::SetChartCoordTypeForOdd);
  bChart |= TakeSetting(own, copy, &M::GetFreqType, &M::SetFreqType);
  bChart |= TakeSetting(own, copy, &M::GetHTToggle, &M::SetHTToggle);
  // The line colour and width reach every built child, shown or not.
  if (bLines)
    for (ITickChild* p : m_children)
      if (p && p->GetChildWnd()->GetSafeHwnd()) p->OnSettingsChange();

  // Afterwards: a new symbol binds its key (a refused one counts as unchanged).
  if (bSymbol) {
    CString strID;
    GetCurrentSymbol(&strID);
    BindKey(strID, TRUE);
    // Only a bound key makes the new symbol count. The tabs, benchmarks and indicator choice all
    // read m_pKey, so they wait until BindKey has succeeded. On failure the old symbol and key
    // return and bSymbol is cleared, so no child is told of a symbol change.
    if (m_pKey) {
      RefreshTabs();
      SetupBenchmarks(TRUE);
      SyncTickIndicator();
      BuildGroupInfo();
    } else {
      // A symbol that gives no key leaves the pane on the one it showed.
      own.SetActiveSymbol(strOld, 1, 0);
      BindKey(strOldKey);
      bSymbol = FALSE;
    }
  }
  if (bSymbol || bLayout) {
    ApplyTabStripStyle();
    if (m_hWnd) {
      // ShowLayout fills the slots and creates missing windows; RecalcLayout then measures and
      // moves them. The other way round it would place the children of the former layout.
      ShowLayout(own.GetCurrentLayout());
      CClientDC dc(this);
      RecalcLayout(&dc, own.GetCurrentLayout());
    }
    if (bSymbol)
      ForEachShownChild([](ITickChild* p) { p->OnSymbolChange(); });
    else if (bFontSize || bFontFace)
      ForEachShownChild([bChart](ITickChild* p) {
        if (!bChart || !IsToolHostingChild(p)) p->OnFontChange();
      });
    if (m_hWnd) Invalidate();
  } else if (bFontSize || bFontFace) {
    ForEachShownChild([bChart](ITickChild* p) {
      if (!bChart || !IsToolHostingChild(p)) p->OnFontChange();
    });
  }
  // The charts rescale and read their benchmarks again (their settings-change
  // handler); the other children take their settings the same way.
  if (bChart && !bSymbol && !bLines) RescaleShownCharts();
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->PublishActiveList();
  RefreshFrameTabs();
  return TRUE;
}

// The first child's window is painted at once instead of waiting for the queue.
// ApplyRestrictedSubstitute comes last because the settings just applied may name a kind that the
// symbol's exchange right does not allow, and it then swaps what is shown.
void CTickPaneWnd::ApplyModeData(CModeData* pData) {
  if (!pData || !ApplySettings(*pData) || !m_hWnd) return;
  Invalidate();
  if (m_slots[0] >= 0)
    if (ITickChild* p = m_children[static_cast<size_t>(m_slots[0])]; p && p->GetChildWnd()->GetSafeHwnd())
      p->GetChildWnd()->UpdateWindow();
  InvalidateTabs();
  ApplyRestrictedSubstitute();
}

BOOL CTickPaneWnd::GetCurrentSymbol(CString* pSymbol) { return GetSettingsSymbol(CTickModeData::kPaneKind, pSymbol); }

// The argument is ignored: the pane has one settings object, of its own kind. The result is null
// when that object is absent or of another class, which is why nearly every method begins by
// testing it.
CTickModeData* CTickPaneWnd::GetTickModeData(int) {
  return dynamic_cast<CTickModeData*>(GetModeDataOfKind(CTickModeData::kPaneKind));
}

// The surface belongs to all tick panes together and is lent, not given. Whoever draws on it must
// copy the picture out before another user draws, and must leave no clip region or font selected
// on it.
CDC* CTickPaneWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return SharedSurface().GetDC(cx, cy, bRecreate); }

// Climbs from the window itself through its parents, so a child nested in some holder window still
// finds its pane. The climb ends at a window without a handle, for which there is no parent to
// ask.
ITickChildOwner* FindTickChildOwner(CWnd* pFrom) {
  for (CWnd* p = pFrom; p; p = p->GetSafeHwnd() ? p->GetParent() : nullptr)
    if (auto* pOwner = dynamic_cast<ITickChildOwner*>(p)) return pOwner;
  return nullptr;
}

// ---- the child table

CRuntimeClass* CTickPaneWnd::GetChildClass(int nKind) {
  // A kind in range without a class gets entry 0, so an object can be made for it. kNoChildKind
  // and numbers out of range get null, and so does everything unregistered when entry 0 is empty
  // too.
  if (nKind < 1 || nKind >= CTickChildClassTable::kKinds || nKind == CTickModeData::kNoChildKind) return nullptr;
  if (CRuntimeClass* p = CTickChildClassTable::GetAt(nKind)) return p;
  return CTickChildClassTable::GetAt(0);  // the placeholder of an unbuilt kind
}

// Makes a child's object on first demand, without its window; EnsureCreated does that later. Kind
// k lives at index k-1 in two arrays that must stay in step: m_childObjects owns the object,
// m_children is the same object seen as ITickChild. Owner and page view are set before the object
// is handed out, so they are known before any window exists. A class that does not make an
// ITickChild gives null, and its object is released.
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
  if (!m_pHtmlSink) m_pHtmlSink = std::make_unique<CTickHtmlSink>();
  pChild->SetHtmlSink(m_pHtmlSink.get());
  m_childObjects[i] = std::move(pObject);
  m_children[i] = pChild;
  return pChild;
}

// Builds the complete new set in local arrays and swaps it in only after every object was made. A
// failure half-way returns FALSE with the pane's present children untouched.
BOOL CTickPaneWnd::CreateChildren() {
  std::array<std::unique_ptr<CObject>, CTickChildClassTable::kKinds> objects;
  std::array<ITickChild*, CTickChildClassTable::kKinds> children{};
  if (!m_pHtmlSink) m_pHtmlSink = std::make_unique<CTickHtmlSink>();
  for (int k = 1; k <= CTickModeData::kChildKinds; k++) {
    // A kind no class was registered for stays empty (nothing offers it).
    CRuntimeClass* pClass = GetChildClassFor(k);
    if (!pClass) continue;
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pChild = dynamic_cast<ITickChild*>(pObject.get());
    if (!pChild) return FALSE;  // the objects made so far go with the arrays
    // Before any window exists.
    pChild->SetOwnerPane(this);
    pChild->SetHtmlSink(m_pHtmlSink.get());
    objects[static_cast<size_t>(k - 1)] = std::move(pObject);
    children[static_cast<size_t>(k - 1)] = pChild;
  }
  for (size_t i = 0; i < m_children.size(); i++) {
    if (ITickChild* p = m_children[i]; p && p->GetChildWnd()->GetSafeHwnd()) {
      // The window is hidden, told so and destroyed while its object still exists; the assignment
      // below deletes the old object, and a window must not outlive the object that handles its
      // messages.
      p->GetChildWnd()->ShowWindow(SW_HIDE);
      p->OnShowChild(FALSE);
      p->GetChildWnd()->DestroyWindow();
    }
    m_childObjects[i] = std::move(objects[i]);
    m_children[i] = children[i];
  }
  m_hToolChild = nullptr;  // its window went with the old children
  return TRUE;
}

// The slot must lie between 0 and kSlots-1; it is used as an index unchecked. A child counts only
// while its window exists, is visible and reports tool flags, so a hidden chart is not offered to
// the drawing tools.
CToolPaneBase* CTickPaneWnd::GetSlotToolChild(int nSlot) {
  ITickChild* p = m_slots[nSlot] < 0 ? nullptr : m_children[static_cast<size_t>(m_slots[nSlot])];
  auto* pTools = p ? dynamic_cast<CToolPaneBase*>(p->GetChildWnd()) : nullptr;
  return pTools && ::IsWindow(pTools->GetSafeHwnd()) && pTools->IsWindowVisible() && pTools->GetToolPaneFlags() != 0
             ? pTools
             : nullptr;
}

// FromHandlePermanent finds only windows that have a lasting CWnd object, so a handle whose window
// is gone gives null and not a temporary wrapper that the cast would have to deal with.
CToolPaneBase* CTickPaneWnd::GetActiveToolWnd() const {
  return HasActiveToolWnd() ? dynamic_cast<CToolPaneBase*>(CWnd::FromHandlePermanent(m_hToolChild)) : nullptr;
}

// Null means that no shown child takes drawing tools. The key handlers then do not consult the
// tool manager at all, and the keys go their ordinary way.
CWnd* CTickPaneWnd::GetToolHostWnd() {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return nullptr;
  // Layout 1: only the chart filling the pane.
  if (pData->GetCurrentLayout() == 1) return GetSlotToolChild(0);
  // The target stays the host while it is one of the shown children.
  for (int slot = 0; m_hToolChild && slot < kSlots; slot++)
    if (CToolPaneBase* pTools = GetSlotToolChild(slot); pTools && pTools->GetSafeHwnd() == m_hToolChild) return pTools;
  // Else the chart under the mouse, else the last one.
  CToolPaneBase* pLast = nullptr;
  for (int slot = 0; slot < 3; slot++) {
    CToolPaneBase* pTools = GetSlotToolChild(slot);
    if (!pTools) continue;
    if (m_children[static_cast<size_t>(m_slots[slot])]->IsMouseInside()) return pTools;
    pLast = pTools;
  }
  return pLast;
}

// ---- layouts

int CTickPaneWnd::GetLayoutDefaultKind(int nLayout) {
  // The kind for the chosen place when no tab names one. It is the first kind not already fixed in
  // the layout: layout 1 has nothing fixed, 2 and 3 hold the chart (1), 4 and 5 hold the chart and
  // the quote table (1 and 2). 0 means an unknown layout.
  switch (nLayout) {
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 4:
    case 5: return 3;
    default: return 0;
  }
}

// Answers which kind really fills the chosen place when nKind is wanted. A kind among the tabs is
// kept; otherwise the first tab's kind counts, and without tabs the layout's default. Tabs 6 and 9
// turn 12 into 6; no tabs in layout 3 give 2. For exchange 7 without the listed right, a
// restricted fallback kind becomes kSubstituteKind.
int CTickPaneWnd::FindLayoutKind(int nKind, int nLayout) {
  if (std::find(m_tabKinds.begin(), m_tabKinds.end(), nKind) != m_tabKinds.end()) return nKind;
  const int nDefault = !m_tabKinds.empty() && m_tabKinds[0] != 0 ? m_tabKinds[0] : GetLayoutDefaultKind(nLayout);
  if (m_pKey && m_pKey->GetExchID() == 7 && !IsRealtimeExchAllowed(7) && IsRestrictedKind(nDefault))
    return kSubstituteKind;
  return nDefault;
}

// One of two separate rights. This one asks the hook or the exchange directory and governs the
// restricted kinds of symbol type 16; IsRealtimeExchAllowed reads the user's own list. The two may
// differ, so one cannot replace the other.
BOOL CTickPaneWnd::HasRealtimeRight(int nExch) {
  const auto& fn = GetTickChildHooks().fnIsRealtime;
  return fn ? fn(nExch) : CDirectoryExchAuthUtil::IsRT(nExch);
}

BOOL CTickPaneWnd::IsRestrictedKind(int nKind) {
  return nKind == 3 || nKind == 4 || nKind == 5 || nKind == 7 || nKind == 21 || nKind == 30;
}

// A kind has one child object and one window, so a kind that stands fixed in a layout cannot fill
// its chosen place as well. In layout 4, kinds 1 and 2 are fixed; in layout 2, just kind 1; in
// layout 1, none.
BOOL CTickPaneWnd::IsFixedKind(int nKind, int nLayout) {
  return (nKind == 1 && nLayout >= 2 && nLayout <= 5) || (nKind == 2 && (nLayout == 4 || nLayout == 5));
}

// Reads a comma-separated list of exchange numbers. For "3, 7,12" and exchange 7 the second item
// is trimmed and matches. Empty items are passed over, and an empty list allows nothing.
BOOL CTickPaneWnd::IsRealtimeExchAllowed(int nExch) {
  const CString list = ReadUserInfoValue("REALTIMEEXCHAUTH");
  for (int start = 0; start < list.GetLength();) {
    int comma = list.Find(',', start);
    if (comma < 0) comma = list.GetLength();
    CString item = list.Mid(start, comma - start);
    item.Trim();
    if (!item.IsEmpty() && std::atoi(item) == nExch) return TRUE;
    start = comma + 1;
  }
  return FALSE;
}

// Holds a symbol back only on a definite no. Without a stock manager, a key or an ID the answer is
// TRUE; otherwise the call's return value says whether the exchange is known, and nAuthorized
// carries the actual answer.
BOOL CTickPaneWnd::IsSymbolExchAuthorized() {
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  CString strID;
  if (!pMgr || !m_pKey || !m_pKey->GetID(strID)) return TRUE;
  int nAuthorized = 0;
  // A symbol whose exchange the tables do not know is not held back.
  return !pMgr->IsAuthorizedSymbol(strID, nAuthorized) || nAuthorized != 0;
}

// Rebuilds m_tabKinds. The user's active list goes first, the configured one steps in when that is
// empty, and then repeats, fixed, restricted and unavailable kinds fall away. An empty
// configuration skips all this, even if the user has a list. If nothing is left, the layout's
// default kind becomes the one tab and m_bDefaultTab records that.
void CTickPaneWnd::BuildTabKinds() {
  m_bDefaultTab = FALSE;
  m_tabKinds.clear();
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  std::vector<int> rotation;
  const CUIntArray& active = pData->GetActiveRotatePaneIDs();
  for (INT_PTR i = 0; i < active.GetSize(); i++) rotation.push_back(static_cast<int>(active[i]));
  CString text;
  if (!m_pKey) {
    text = CAppConfigMaps::GetDefaultTickModes();
  } else if (auto& fn = GetTickChildHooks().fnSymbolTickModes) {
    if (!fn(this, m_pKey->GetSymbolType(), m_pKey->GetSubType(), text)) text.Empty();
  }
  // The Layout setting, not layout 1 of the layout rotation.
  const int nLayout = pData->GetLayout();
  // Only kinds with a window of their own are offered (a placeholder is not).
  auto offered = [this](int k) {
    // The class table is asked before GetChild, so no placeholder object is made just to be
    // rejected. GetChild may create the child's object here, since the child itself has to say
    // whether it is available.
    if (k < 1 || k > CTickModeData::kChildKinds || !CTickChildClassTable::GetAt(k)) return false;
    ITickChild* p = GetChild(k);
    return p && p->IsAvailable();
  };
  if (!text.IsEmpty()) {
    std::vector<int> configured;
    // Empty items are dropped: "2, 5,,9" gives 2, 5 and 9. The user's own list takes precedence;
    // the configured one is used only if the user has none.
    for (int start = 0; start <= text.GetLength();) {
      int comma = text.Find(',', start);
      if (comma < 0) comma = text.GetLength();
      CString part = text.Mid(start, comma - start);
      part.Trim();
      if (!part.IsEmpty()) configured.push_back(std::atoi(part));
      start = comma + 1;
    }
    if (rotation.empty()) rotation = configured;
    if (m_pKey) {
      // A login that names no item 28 for the exchange shows each kind once.
      CString key;
      key.Format("%d", m_pKey->GetExchID());
      // One byte fewer than the buffer holds is offered, so the zeroed last byte ends the text.
      // When the call succeeds with empty text, repeats are removed and the first of each kind
      // keeps its place: 3,5,3 becomes 3,5. If the call fails, the list stays as it is.
      char buf[16] = {0};
      if (KorrGetLoginInfo(28, buf, 15, key) && !buf[0]) {
        std::vector<int> once;
        for (int k : rotation)
          if (std::find(once.begin(), once.end(), k) == once.end()) once.push_back(k);
        rotation = once;
      }
    }
    std::vector<int> kinds;
    for (int k : rotation)
      if (!IsFixedKind(k, nLayout)) kinds.push_back(k);
    // The default joins here, ahead of the checks below, so it too has to pass the exchange rights
    // and the availability test.
    if (kinds.empty()) kinds.push_back(GetLayoutDefaultKind(nLayout));
    // Without a key, or for an exchange the user is not authorised for, the whole list is dropped
    // and the default at the end of the method takes over.
    if (!m_pKey || !IsSymbolExchAuthorized()) {
      kinds.clear();
    } else if (m_pKey->GetSymbolType() == 16 && m_pKey->GetExchID() == 7 && !HasRealtimeRight(7)) {
      // The same three conditions as in ApplyRestrictedSubstitute. They have to agree, or the tabs
      // would offer kinds that the pane then swaps away.
      kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [](int k) { return IsRestrictedKind(k); }), kinds.end());
    }
    for (int k : kinds)
      if (offered(k)) m_tabKinds.push_back(k);
  }
  if (m_tabKinds.empty()) {
    m_bDefaultTab = TRUE;
    // In layouts 4 and 5 the usual default is kind 3, which is restricted, so the user's list of
    // exchanges decides between it and kSubstituteKind. Without a key the layout's plain default
    // stands.
    int nDefault = GetLayoutDefaultKind(nLayout);
    if ((nLayout == 4 || nLayout == 5) && m_pKey)
      nDefault = IsRealtimeExchAllowed(m_pKey->GetExchID()) ? 3 : kSubstituteKind;
    if (nDefault >= 1 && nDefault <= CTickModeData::kChildKinds) {
      ITickChild* p = GetChild(nDefault);
      if (p && p->IsAvailable()) m_tabKinds.push_back(nDefault);
    }
  }
}

// A strip with a single tab offers no choice and stays hidden. So does one in main frame display
// mode 2, whatever the ShowTab setting says. The answer depends on the number of items, so it has
// to be asked again after the strip is refilled.
BOOL CTickPaneWnd::IsTabStripWanted() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !pData->GetShowTab() || !m_pTabStrip || m_pTabStrip->GetItemCount() <= 1) return FALSE;
  const auto& fn = GetModeDataHooks().fnMainFrameDisplayMode;
  return !(fn && fn(this) == 2);
}

// 0 means no strip or no selected tab. Real kinds start at 1, so callers can test for 0 and fall
// back on Subchart.
int CTickPaneWnd::GetSelectedTabKind() {
  if (!m_pTabStrip || m_pTabStrip->GetCurSel() < 0) return 0;
  return CTickTabStripCtrl::KindOfTab(m_tabKinds, m_pTabStrip->GetCurSel());
}

// Keeps the strip's filled look in step with m_nTabState. In layout 1 OnUpdateSelectKind checks a
// menu item only while the strip is filled, so changing the one without the other would upset the
// menu's marks.
void CTickPaneWnd::ResetTabState(int nValue) {
  m_nTabState = nValue;
  if (m_pTabStrip && m_pTabStrip->GetSafeHwnd()) m_pTabStrip->SetFilled(nValue != 0);
}

void CTickPaneWnd::InvalidateTabs() {
  if (m_pTabStrip && m_pTabStrip->GetSafeHwnd()) m_pTabStrip->Invalidate(FALSE);
}

void CTickPaneWnd::InvalidateChosenChild() {
  CTickModeData* pData = GetTickModeData();
  const int slot = pData ? GetChosenSlot(pData->GetCurrentLayout()) : -1;
  ITickChild* p = slot >= 0 && m_slots[slot] >= 0 ? m_children[static_cast<size_t>(m_slots[slot])] : nullptr;
  if (p && p->GetChildWnd()->GetSafeHwnd()) p->GetChildWnd()->Invalidate(FALSE);
}

void CTickPaneWnd::ApplyTabStripStyle() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_pTabStrip) return;
  // The tags' family follows the tabs' side (1 above, 2 below), their colours the scheme's style.
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  m_pTabStrip->SetColorScheme(pData->GetTabAlignType(), pScheme ? pScheme->GetStyle() : 0);
}

void CTickPaneWnd::RefreshTabs() {
  ResetTabState(1);
  CTickModeData* pData = GetTickModeData();
  if (pData && m_pTabStrip) {
    if (CFontRef* pFont = pData->GetFont(0)) m_pTabStrip->SetTabFont(pFont->GetFont(), FALSE);
  }
  // Built even when there is no strip, because FindLayoutKind reads m_tabKinds for every layout.
  // The visibility test follows the refill below, since it counts the strip's items.
  BuildTabKinds();
  if (m_pTabStrip && m_pTabStrip->GetSafeHwnd() && pData) {
    m_pTabStrip->Refill(this, m_tabKinds, pData->GetSubchart(),
                        FindLayoutKind(pData->GetSubchart(), pData->GetCurrentLayout()));
    m_pTabStrip->ShowWindow(IsTabStripWanted() ? SW_SHOW : SW_HIDE);
  }
  // RotateToNextTab walks this copy of the list.
  m_prevTabKinds = m_tabKinds;
  CString strKinds;
  for (int k : m_tabKinds) strKinds.AppendFormat(" %d", k);
  Log()(64).Write("CTickPaneWnd::RefreshTabs - %d tabs, strip %s:%s", m_pTabStrip ? m_pTabStrip->GetItemCount() : 0,
                  m_pTabStrip && m_pTabStrip->GetSafeHwnd() && m_pTabStrip->IsWindowVisible() ? "shown" : "hidden",
                  static_cast<LPCSTR>(strKinds));
}

// Swaps the shown child when the exchange right is missing, without writing Subchart. The user's
// choice therefore survives, and the first branch puts it back once the symbol or the right allows
// it. Layout 1 also takes the substitute when its tab is just the default; layouts 2 and 3 fall
// back on the quote table (2), the rest on kSubstituteKind.
void CTickPaneWnd::ApplyRestrictedSubstitute() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_pKey) return;
  const int nLayout = pData->GetCurrentLayout();
  if (m_pKey->GetSymbolType() != 16 || m_pKey->GetExchID() != 7 || HasRealtimeRight(7)) {
    ReplaceChosenChild(FindLayoutKind(pData->GetSubchart(), nLayout));
    return;
  }
  const int slot = GetChosenSlot(nLayout);
  if (slot < 0) return;
  const int nKind = GetSlotKind(slot);
  if (nLayout == 1) {
    if (IsRestrictedKind(nKind) || m_bDefaultTab) ReplaceChosenChild(kSubstituteKind);
  } else if (nLayout == 2 || nLayout == 3) {
    if (IsRestrictedKind(nKind)) ReplaceChosenChild(2);
  } else if (IsRestrictedKind(nKind)) {
    ReplaceChosenChild(kSubstituteKind);
  }
}

// The cycle time is in seconds and counts as at least one: 0 gives 1000 ms, 5 gives 5000 ms.
// Setting the timer again under the same ID restarts it. Whether the tabs turn is told by
// m_bRotate; the timer is set in either case.
void CTickPaneWnd::StartRotateTimer() {
  CTickModeData* pData = GetTickModeData();
  m_bRotate = pData && pData->GetRotate();
  if (m_hWnd && pData) SetTimer(kRotateTimer, static_cast<UINT>(std::max(1, pData->GetCycleTime())) * 1000, nullptr);
}

// Steps to the next kind in the list and wraps at its end. With 2,5,9 the tab after 5 is 9, and
// after 9 it is 2. A current kind that is not in the list continues from the last listed kind
// below it: 7 goes on from 5, so 9 follows.
BOOL CTickPaneWnd::RotateToNextTab() {
  if (!GetTickModeData() || !m_pTabStrip || m_pTabStrip->GetItemCount() <= 1 || m_prevTabKinds.empty()) return FALSE;
  const int c = GetSelectedTabKind();
  const size_t n = m_prevTabKinds.size();
  size_t i = 0;
  const int at = CTickTabStripCtrl::TabOfKind(m_prevTabKinds, c);
  if (at >= 0) {
    i = static_cast<size_t>(at);
  } else {
    // The last kind below it, as the list runs.
    for (size_t j = 0; j < n; j++)
      if (static_cast<unsigned>(m_prevTabKinds[j]) < static_cast<unsigned>(c)) i = j;
  }
  return SelectKind(m_prevTabKinds[(i + 1) % n]);
}

// Switches between the chosen layout and layout 1. A pane that already stands in layout 1 without
// rotation has nothing to switch to and gets FALSE. The tabs are refreshed before the children are
// placed, because the chosen child is looked up in them.
BOOL CTickPaneWnd::ToggleRotateLayout() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || (!pData->GetRotateLayout() && pData->GetCurrentLayout() == 1)) return FALSE;
  pData->SetRotateLayout(pData->GetRotateLayout() ? 0 : 1);
  RefreshTabs();
  Relayout();
  return TRUE;
}

BOOL CTickPaneWnd::StepTab(UINT nKey) {
  const BOOL bKeyboard = g_pSysParam && g_pSysParam->GetKeyBoardType() > 0;
  // Key 106 (the keypad's multiply) steps only with a special keyboard type, Backspace (8) and
  // Space (32) only without one. Any other key is turned down.
  if (nKey == 106 ? !bKeyboard : (nKey == 8 || nKey == 32) ? bKeyboard : TRUE) return FALSE;
  const int n = m_pTabStrip ? m_pTabStrip->GetItemCount() : 0;
  if (n <= 0) return FALSE;
  const int c = m_pTabStrip->GetCurSel();
  // Backspace goes back, the others forward, both around the ends: with four tabs, Backspace on
  // tab 0 gives 3, and a forward step on tab 3 gives 0. With no tab selected (-1), a forward step
  // gives tab 0. With one tab the step lands on itself and is refused below.
  const int next = nKey == 8 ? (n + c - 1) % n : (n + c + 1) % n;
  if (next == c) return FALSE;
  return SelectKind(CTickTabStripCtrl::KindOfTab(m_tabKinds, next));
}

// Turns a layout into the list of kinds for slots 0, 1 and 2. The chosen kind stands last, at the
// place GetChosenSlot names, and the two must change together. An unknown layout or missing
// settings give an empty list, which hides all the children.
void CTickPaneWnd::ShowLayout(int nLayout) {
  std::vector<int> kinds;
  if (CTickModeData* pData = GetTickModeData()) {
    const int k = FindLayoutKind(pData->GetSubchart(), nLayout);
    if (nLayout == 1)
      kinds = {k};
    else if (nLayout == 2 || nLayout == 3)
      kinds = {1, k};
    else if (nLayout == 4 || nLayout == 5)
      kinds = {1, 2, k};
  }
  auto kindAt = [&kinds](size_t i) { return i < kinds.size() ? kinds[i] : 0; };
  Log()(64).Write("CTickPaneWnd::ShowLayout - layout %d: kinds %d %d %d", nLayout, kindAt(0), kindAt(1), kindAt(2));
  ShowSlotKinds(kinds);
}

void CTickPaneWnd::ShowSlotKinds(const std::vector<int>& kinds) {
  // Everything shown is hidden and its slot emptied before the new kinds go in, because the same
  // child may come back in a different slot. Hiding it afterwards would take the new layout's
  // child off the screen.
  for (int& s : m_slots) {
    if (s < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(s)];
    if (p && p->GetChildWnd()->GetSafeHwnd()) {
      p->GetChildWnd()->ShowWindow(SW_HIDE);
      p->OnShowChild(FALSE);
    }
    s = -1;
  }
  for (size_t i = 0; i < kinds.size() && i < static_cast<size_t>(kSlots); i++) m_slots[i] = kinds[i] - 1;
  for (int i = 0; i < kSlots; i++) {
    if (m_slots[i] < 0) continue;
    ITickChild* p = GetChild(m_slots[i] + 1);
    if (!p) {
      m_slots[i] = -1;
      continue;
    }
    // Without the pane's own window the slots are filled all the same, and the child windows can
    // follow on a later call. A child whose window cannot be created also keeps its slot, so code
    // that uses a slot has to test the child's handle.
    if (!m_hWnd) continue;
    const BOOL existed = p->GetChildWnd()->GetSafeHwnd() != NULL;
    if (!p->EnsureCreated(this, m_slots[i])) continue;
    // A window that was there before may have been hidden by the loop above and has to be shown
    // again.
    if (existed) p->GetChildWnd()->ShowWindow(SW_SHOW);
    p->OnShowChild(TRUE);
  }
  if (m_pTabStrip && m_pTabStrip->GetSafeHwnd()) m_pTabStrip->ShowWindow(IsTabStripWanted() ? SW_SHOW : SW_HIDE);
}

// Slot of the child the user can change, matching the order in which ShowLayout lists its kinds.
// -1 stands for an unknown layout, and callers must test it before using it as an index.
int CTickPaneWnd::GetChosenSlot(int nLayout) {
  switch (nLayout) {
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 4:
    case 5: return 2;
    default: return -1;
  }
}

// The way a user's choice of kind comes in, from tabs, menu, typed codes and rotation. Subchart is
// written only after the child was really replaced, so a refused kind leaves the saved choice
// alone. A kind equal to Subchart returns TRUE without any change.
BOOL CTickPaneWnd::SelectKind(int nKind) {
  CloseMainTradeBar(this);
  CTickModeData* pData = GetTickModeData();
  if (!pData) return FALSE;
  if (nKind == pData->GetSubchart()) return TRUE;
  if (!ReplaceChosenChild(nKind)) return FALSE;
  pData->SetSubchart(nKind);
  SetDocModified(1, 0, 0);
  ResetTabState(1);
  RefreshFrameTabs();
  return TRUE;
}

// Puts another child into the chosen place of the present layout without saving the choice. It
// needs a layout already on display: FALSE comes back when the place is empty or its child has no
// window. If the wanted child is there already, the answer is TRUE and nothing moves.
BOOL CTickPaneWnd::ReplaceChosenChild(int nKind) {
  CTickModeData* pData = GetTickModeData();
  if (!pData || nKind < 1 || nKind >= CTickChildClassTable::kKinds) return FALSE;
  const int nLayout = pData->GetCurrentLayout();
  const int slot = GetChosenSlot(nLayout);
  // A kind standing fixed in the layout cannot fill the chosen place too.
  if (slot < 0 || m_slots[slot] < 0 || IsFixedKind(nKind, nLayout)) return FALSE;
  ITickChild* pOld = m_children[static_cast<size_t>(m_slots[slot])];
  if (!pOld || !pOld->GetChildWnd()->GetSafeHwnd()) return FALSE;
  ITickChild* pNew = GetChild(nKind);
  if (!pNew) return FALSE;
  if (pNew == pOld) return TRUE;
  // The old child is hidden and told while the slot still names it; after the slot is overwritten
  // ShowSlotKinds could no longer find it to hide it.
  pOld->GetChildWnd()->ShowWindow(SW_HIDE);
  pOld->OnShowChild(FALSE);
  m_slots[slot] = nKind - 1;
  const BOOL existed = pNew->GetChildWnd()->GetSafeHwnd() != NULL;
  if (pNew->EnsureCreated(this, nKind - 1)) {
    pNew->OnShowChild(TRUE);
    if (existed) pNew->GetChildWnd()->ShowWindow(SW_SHOW);
  }
  // The new child may just have been created or may still have the place of an earlier layout, so
  // the whole layout is worked out again.
  CClientDC dc(this);
  RecalcLayout(&dc, nLayout);
  // Layout 1's title names the kind it shows.
  if (nLayout == 1 && !m_rcTitle.IsRectEmpty()) RepaintArea(&m_rcTitle);
  // The kind may have no tab, as can happen with the substitute for a restricted one. The strip
  // then keeps its selection.
  if (m_pTabStrip && CTickTabStripCtrl::TabOfKind(m_tabKinds, nKind) >= 0) {
    m_pTabStrip->SelectKind(m_tabKinds, nKind);
    if (m_pTabStrip->GetItemCount() > 0) InvalidateTabs();
  }
  return TRUE;
}

void CTickPaneWnd::OnSelectKind(UINT nID) { SelectKind(static_cast<int>(nID) - kSelectKindBase); }

void CTickPaneWnd::OnUpdateSelectKind(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  if (!pData) {
    pCmdUI->Enable(FALSE);
    return;
  }
  const int nKind = static_cast<int>(pCmdUI->m_nID) - kSelectKindBase;
  const int nLayout = pData->GetCurrentLayout();
  // The chart (layouts 2 to 5) and the quote table (4 and 5) stand fixed there.
  const BOOL bFixed = (nKind == 1 && nLayout >= 2 && nLayout <= 5) || (nKind == 2 && (nLayout == 4 || nLayout == 5));
  pCmdUI->Enable(!bFixed);
  // The kind the strip shows (Subchart without tabs); layout 1 only while the strip is filled.
  const int nCurrent = GetSelectedTabKind() ? GetSelectedTabKind() : pData->GetSubchart();
  const BOOL bCurrent = nKind == nCurrent && (nLayout != 1 || (m_pTabStrip && m_pTabStrip->IsFilled()));
  pCmdUI->SetCheck(bFixed || bCurrent ? 1 : 0);
}

void CTickPaneWnd::OnToggleTitle() {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  pData->UpdateShowTitle(pData->GetShowTitle() ? 0 : 1);
  // The title's height enters the placing of the children, so they are moved before the repaint.
  if (m_hWnd) {
    CClientDC dc(this);
    RecalcLayout(&dc, pData->GetCurrentLayout());
  }
  SetDocModified(2, 0, 0);
  RepaintArea(nullptr);
}

void CTickPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  pCmdUI->Enable(pData != nullptr);
  pCmdUI->SetCheck(pData && pData->GetShowTitle() ? 1 : 0);
}

void CTickPaneWnd::OnFontCmd(UINT nID) {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  // 6105 enlarges, 6106 reduces and 6107 resets. Each call reports whether the size really moved;
  // if not, there is no new layout and the alert manager keeps its font.
  const BOOL bChanged =
      nID == 6105 ? pData->IncreaseFontSize() : (nID == 6106 ? pData->DecreaseFontSize() : pData->ResetFontSize());
  if (!bChanged) return;
  RefreshLayout();
  GiveAlertMgrFont();
}

void CTickPaneWnd::OnYScale(UINT nID) {
  CTickModeData* pData = GetTickModeData();
  // The scale is the distance of the command from kYScaleBase, 1 to 5. Choosing the scale already
  // in use ends here, without marking the document as modified.
  const int nScale = static_cast<int>(nID) - kYScaleBase;
  if (!pData || nScale == pData->GetYScale()) return;
  pData->SetYScale(nScale);
  if (m_hWnd) {
    CClientDC dc(this);
    RecalcLayout(&dc, pData->GetCurrentLayout());
  }
  // The charts take their new scale from the settings.
  RescaleShownCharts();
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->PublishActiveList();
  RepaintArea(nullptr);
  SetDocModified(1, 0, 0);
}

void CTickPaneWnd::RescaleShownCharts() {
  CToolMgr* pMgr = m_hWnd ? GetToolMgr() : nullptr;
  ForEachShownChild([pMgr](ITickChild* p) {
    // A tool drawn on the old scale is cancelled and attached again before it changes.
    auto* pTools = dynamic_cast<CToolPaneBase*>(p->GetChildWnd());
    // Only the chart that the tool manager is attached to is detached and attached again. Other
    // charts just read their settings.
    if (pMgr && pTools && IsToolHostingChild(p) && pMgr->GetAttachedWnd() == pTools) {
      pTools->CancelTool();
      pTools->AttachActiveTool();
    }
    p->OnSettingsChange();
  });
}

void CTickPaneWnd::OnUpdateYScale(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(pData && pData->GetYScale() == static_cast<int>(pCmdUI->m_nID) - kYScaleBase ? 1 : 0);
}

void CTickPaneWnd::PreparePaneMenu(CMenu* pPopup) {
  if (!pPopup) return;
  // Only kinds with a window class of their own, and once the tabs are built, only the tabs' kinds.
  for (int nKind = 1; nKind < CTickChildClassTable::kKinds; nKind++) {
    const BOOL bTab = m_tabKinds.empty() || std::find(m_tabKinds.begin(), m_tabKinds.end(), nKind) != m_tabKinds.end();
    if (!CTickChildClassTable::GetAt(nKind) || !bTab) pPopup->DeleteMenu(kSelectKindBase + nKind, MF_BYCOMMAND);
  }
  // The fixed scale names its percentage.
  if (CTickModeData* pData = GetTickModeData()) {
    CString strFormat, strText;
    if (strFormat.LoadString(59400)) {
      strText.Format(strFormat, pData->GetPercent());
      pPopup->ModifyMenu(kYScaleBase + 4, MF_BYCOMMAND | MF_STRING, kYScaleBase + 4, strText);
    }
  }
  FilterContextMenu(pPopup);
}

void CTickPaneWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The pane's own menu belongs to its title strip; a click over a child (which passes
  // its menu on to the pane) gets the panes' common menu.
  CPoint client = point;
  ScreenToClient(&client);
  // A group label or the group button has its own click: no menu there.
  if (m_rcGroupButton.PtInRect(client) || HitTestGroups(client, nullptr, nullptr)) return;
  if (!m_rcTitle.PtInRect(client)) {
    CPaneWnd::OnContextMenu(pWnd, point);
    return;
  }
  if (!GetTickModeData() || !CanUseMenu()) return;
  CPaneFocus focus(this);
  // On the name: the symbol's own menu, with the alert item, below the title's left corner.
  auto& fnSymbolMenu = GetPaneHooks().fnSymbolMenu;
  if (m_pKey && fnSymbolMenu && m_rcTitleName.PtInRect(client)) {
    std::unique_ptr<CMenu> pSymbolMenu(fnSymbolMenu(this, m_pKey));
    if (pSymbolMenu) {
      OpenSymbol(m_pKey, m_pList ? &m_pList->GetListID() : nullptr, "");
      // Emptied so that OnAddToList takes the pane's own key from this menu and not a symbol that
      // an earlier menu left behind.
      m_strMenuSymbol.Empty();
      CString text;
      text.LoadString(40031);
      // 40031 is the alert item the frame's symbol menus carry as 6120 (the effect pane's too).
      pSymbolMenu->AppendMenu(MF_STRING, 6120, text);
      CPoint pt(m_rcTitle.left, m_rcTitle.bottom);
      ClientToScreen(&pt);
      AppendLinkMenuItem(pSymbolMenu.get());
      FilterContextMenu(pSymbolMenu.get());
      m_bMenuOpen = TRUE;
      TrackPaneMenu(pSymbolMenu.get(), pt);
      m_bMenuOpen = FALSE;
      return;
    }
  }
  CMenu menu;
  if (!menu.LoadMenu(kPaneMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  PreparePaneMenu(pPopup);
  m_bMenuOpen = TRUE;
  TrackPaneMenu(pPopup, point);
  m_bMenuOpen = FALSE;
}

// Finds the dividing line between two parts that would like a and b pixels. With room for both the
// middle is taken, moved if one needs more: 0 to 300 with 100 and 120 gives 150, with 180 and 100
// gives 180. Without room, a part that fits in one half gets its wish: 0 to 200 with 90 and 150
// gives 90. If neither does, the length is shared in proportion: 150 and 120 give 200*150/270 =
// 111.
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

// Places the children, the tab strip, the title and the group strip for one layout. The slots must
// be filled already; without a window in slot 0 nothing is moved. It also sets the rectangles that
// painting and mouse handling read, m_rcTitle, the group button and the labels, so it has to run
// after every change that alters them.
void CTickPaneWnd::RecalcLayout(CDC* pDC, int nLayout) {
  auto childAt = [this](int slot) -> ITickChild* {
    if (m_slots[slot] < 0) return nullptr;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[slot])];
    return p && p->GetChildWnd()->GetSafeHwnd() ? p : nullptr;
  };
  CTickModeData* pData = GetTickModeData();
  const BOOL bTabs = IsTabStripWanted();
  const int chosen = pData ? GetChosenSlot(nLayout) : -1;
  CRect rcTabs;
  // The chosen child gives 18 pixels to the tab strip, above it (TabAlignType 1) or below (2).
  auto place = [&](int slot, const CRect& rcSlot) {
    CRect rc = rcSlot;
    if (slot == chosen && bTabs && !rc.IsRectEmpty()) {
      const int nAlign = pData->GetTabAlignType();
      if (nAlign == 1) {
        // The strip is cut to the slot's height. In a slot 12 pixels high the strip takes all 12
        // and the child is left with an empty rectangle, not a negative one.
        rcTabs.SetRect(rc.left, rc.top, rc.right, std::min(rc.bottom, rc.top + CTickTabStripCtrl::kHeight));
        rc.top = rcTabs.bottom;
      } else if (nAlign == 2) {
        rcTabs.SetRect(rc.left, std::max(rc.top, rc.bottom - CTickTabStripCtrl::kHeight), rc.right, rc.bottom);
        rc.bottom = rcTabs.top;
      }
    }
    if (ITickChild* p = childAt(slot)) p->GetChildWnd()->MoveWindow(rc);
  };
  // To be called after the children are placed, since place() fills rcTabs when it reaches the
  // chosen slot. If that slot was empty, rcTabs is empty as well and the strip is hidden.
  auto placeTabs = [&] {
    if (!m_pTabStrip || !m_pTabStrip->GetSafeHwnd()) return;
    m_pTabStrip->MoveWindow(rcTabs);
    m_pTabStrip->ShowWindow(bTabs && !rcTabs.IsRectEmpty() ? SW_SHOW : SW_HIDE);
  };
  ITickChild* first = childAt(0);
  if (!first || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (!m_pKey) {
    // Without a key there is nothing to show: children, tabs, title and group strip all shrink to
    // nothing, which also stops mouse hits on their old places.
    for (int i = 0; i < kSlots; i++) place(i, CRect());
    rcTabs.SetRectEmpty();
    placeTabs();
    m_rcTitle.SetRectEmpty();
    ClearGroupStrip();
    return;
  }
  const int title = pData && pData->GetShowTitle() ? GetTitleHeight(pDC) : 0;
  m_rcTitle.SetRect(client.left, client.top, client.right, client.top + title);
  // The group strip below the title, over the title's width: the top left for the first column.
  auto below = [&](int right) {
    CRect rc(client.left, client.top + title, right, client.bottom);
    if (!pData || !pData->GetShowGroupInfo() || m_groups.Records().empty() || !LayoutGroupStrip(pDC, rc)) {
      ClearGroupStrip();
      return static_cast<int>(client.top + title);
    }
    return static_cast<int>(rc.top);
  };
  // The second child gives the measurements for the quote table. When it has no window the first
  // child answers in its place, so the sizes below always have someone to ask.
  ITickChild* quote = childAt(1) ? childAt(1) : first;
  switch (nLayout) {
    case 1:
      place(0, CRect(client.left, below(client.right), client.right, client.bottom));
      break;
    case 2: {
      // Too low for even the title and the tabs: all children collapse. rcTabs stays empty, so the
      // strip disappears with them.
      if (client.Height() < title + (bTabs ? CTickTabStripCtrl::kHeight : 0)) {
        for (int i = 0; i < kSlots; i++) place(i, CRect());
        break;
      }
      const int top = below(client.right);
      const int split = SplitLength(top, client.bottom, first->GetHalfHeight(pDC, client),
                                    quote->GetPreferredHeight(pDC));
      place(0, CRect(client.left, top, client.right, split));
      place(1, CRect(client.left, split + kLayoutGap2, client.right, client.bottom));
      break;
    }
    case 3: {
      const int split =
          SplitLength(client.left, client.right, first->GetHalfWidth(pDC, client), first->CalcLayoutWidth(pDC));
      place(0, CRect(client.left, below(split), split, client.bottom));
      place(1, CRect(split, client.top, client.right, client.bottom));
      m_rcTitle.right = split;  // the title covers the left column only
      break;
    }
    case 4: {
      // Layout 4 has the chart on the left, the quote table at the upper right and the chosen
      // child below it. The right column asks for the wider of the quote columns and the first
      // child's layout width.
      const int b = std::max(quote->GetQuoteColumnWidth(pDC), first->CalcLayoutWidth(pDC));
      const int split = SplitLength(client.left, client.right, first->GetHalfWidth(pDC, client), b);
      place(0, CRect(client.left, below(split), split, client.bottom));
      m_rcTitle.right = split;
      const int g = 2 * first->GetCharHeight(pDC, 0, FALSE, TRUE) / 3;
      const int T = quote->GetPreferredHeight(pDC), B = first->GetTwoRowHeight(pDC);
      const int H = client.Height() - g, m = H / 2;
      int lowerTop;  // the chosen child's top
      int upperBottom;
      // T is what the quote table wants, B what the lower child needs, H the height without the
      // gap g. For H 400, T 150 and B 180 both fit and half is enough for B, so the quote table
      // gets its 150 and the lower child 250. With B 220, half (200) is too little for the lower
      // child: it gets its 220 at the bottom and the quote table 180.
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
        // Neither part fits into half the height, so they shrink in proportion: H 400 with T and B
        // both 300 gives each 200. When both are 0 the middle is used, which avoids dividing by
        // zero.
        upperBottom = client.top + (T + B > 0 ? H * T / (T + B) : m);
        lowerTop = upperBottom + g;
      }
      place(1, CRect(split, client.top, client.right, upperBottom));
      place(2, CRect(split, lowerTop, client.right, client.bottom));
      break;
    }
    case 5: {
      const int top = below(client.right);
      const int b = std::max(quote->GetPreferredHeight(pDC), first->GetTwoRowHeight(pDC));
      // The chart on top asks for half the height; the row below asks for the taller of the quote
      // table and two rows. In that row the quote table stands on the left and the chosen child on
      // the right.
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
  placeTabs();
}

void CTickPaneWnd::Relayout() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_hWnd) return;
  // The children have to be in their slots with windows before RecalcLayout can measure and move
  // them.
  ShowLayout(pData->GetCurrentLayout());
  CClientDC dc(this);
  RecalcLayout(&dc, pData->GetCurrentLayout());
  Invalidate();
}

// Prefers the readable ID and falls back on the plain one when that is missing or empty. FALSE
// means there is nothing to display.
BOOL CTickPaneWnd::GetDisplayID(CString& strID) {
  strID.Empty();
  if (!m_pKey) return FALSE;
  if (!m_pKey->GetReadID(strID) || strID.IsEmpty()) m_pKey->GetID(strID);
  return !strID.IsEmpty();
}

void CTickPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  pTitle->Empty();
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  // Layout 1 is named by the kind it shows, the others by the pane's kind.
  if (pData->GetCurrentLayout() == 1)
    GetCurrentKindName(*pTitle);
  else
    pTitle->LoadString(IDS_PANE_TITLE_FIRST + CTickModeData::kPaneKind);
  CString strName;
  if (m_pKey && m_pKey->GetName(strName) && !strName.IsEmpty()) *pTitle = strName + " " + *pTitle;
}

BOOL CTickPaneWnd::GetCurrentKindName(CString& strName) {
  strName.Empty();
  CTickModeData* pData = GetTickModeData();
  if (!pData) return FALSE;
  // The selected tab's kind, else the chosen one.
  const int nKind = GetSelectedTabKind();
  strName.LoadString(static_cast<UINT>(39050 + (nKind > 0 ? nKind : pData->GetSubchart())));
  return TRUE;
}

// ---- the symbol and its notifications

void CTickPaneWnd::BindKey(const CString& strID, BOOL bInspector) {
  // The drawing tool on the pane's chart lets go and takes the chart again, for the new symbol.
  if (CToolMgr* pTools = m_hWnd && !strID.IsEmpty() ? GetToolMgr() : nullptr) {
    auto* pHost = dynamic_cast<CToolPaneBase*>(GetToolHostWnd());
    // The tool is restarted only if it is attached to this pane's own chart; one working in
    // another pane is left alone.
    if (pHost && pTools->GetAttachedWnd() == pHost) {
      pHost->CancelTool();
      pHost->AttachActiveTool();
      // A new symbol: the inspector shows a value of its own again.
      if (bInspector) pHost->SetHasInspectValue(TRUE);
    }
  }
  // The former key goes back to the pool under the ID it was taken with, and m_pKey is cleared at
  // once since it points to that key. Because m_strKeyID is emptied here, it must not be passed in
  // as strID itself; ApplySettings keeps a copy for this reason.
  if (m_pPool && !m_strKeyID.IsEmpty()) m_pPool->DelPoolStockKey(m_strKeyID);
  m_pKey = nullptr;
  m_strKeyID.Empty();
  // An empty ID just releases the key. BuildGroupInfo then clears the group records as well, if
  // the strip is on.
  if (strID.IsEmpty()) return BuildGroupInfo();
  if (!m_pPool) {
    m_pPool = std::make_unique<CStockkeyPoolMgr>(0);
    m_pPool->Init("TickPane");
  }
  if (m_pPool->AddPoolStockKey(strID, 0, 1, 0)) {
    // m_pKey and m_strKeyID are set together or stay empty together. Callers can therefore tell a
    // refused symbol by m_pKey being null after the call.
    m_pKey = m_pPool->GetPoolStockKey(strID);
    if (m_pKey) {
      m_strKeyID = strID;
      m_pKey->UpdateQuote();
      m_pKey->UpdateTick(1);   // the day's trades so far
      m_pKey->UpdateTick(50);  // and its minutes
    }
  }
  BuildGroupInfo();
}

// The complete path for a new symbol: key, tabs, benchmarks, indicator, children, places,
// substitute. Every child that has a window is told, hidden ones too, so one that is shown later
// does not come up with the former symbol. The substitute comes last because it needs the chosen
// child in its slot.
void CTickPaneWnd::OnSymbolChanged() {
  CString strID;
  GetCurrentSymbol(&strID);
  BindKey(strID, TRUE);
  RefreshTabs();
  SetupBenchmarks(TRUE);
  SyncTickIndicator();
  for (ITickChild* p : m_children)
    if (p && p->GetChildWnd()->GetSafeHwnd()) p->OnSymbolChange();
  Relayout();
  ApplyRestrictedSubstitute();
}

BOOL CTickPaneWnd::IsShownBenchmarkRecord(const void* pRecord) {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !pData->GetShowBenchmark() || !pRecord) return FALSE;
  const char* s = static_cast<const char*>(pRecord);
  // The record begins with a symbol field of 20 bytes. If no terminating zero is found in them,
  // the record counts as no match. The symbol is compared without regard to case, against the
  // benchmark list chosen now.
  const size_t n = strnlen(s, 20);
  if (n == 20) return FALSE;
  const CString strID(s, static_cast<int>(n));
  const CCheckItemList* pList = pData->GetBenchmark(pData->GetBenchmarkSel());
  for (int i = 0; pList && i < pList->GetCount(); i++)
    if (pList->GetItemText(i).CompareNoCase(strID) == 0) return TRUE;
  return FALSE;
}

// ---- the window

int CTickPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Keeps the pane's own painting out of the areas its children cover.
  ModifyStyle(0, WS_CLIPCHILDREN);
  EnableToolTips(TRUE);  // the badge's tip
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  if (!m_pToolTip->Create(this)) return -1;
  m_pTabStrip = std::make_unique<CTickTabStripCtrl>();
  if (!m_pTabStrip->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, CTickTabStripCtrl::kID))
    return -1;
  m_pTabStrip->ShowWindow(SW_HIDE);
  // The page view has to exist before CreateChildren, which hands the same pointer to each child.
  // Failing to create it fails the pane, as it does for the tip and the tab strip.
  if (!m_pHtmlSink) m_pHtmlSink = std::make_unique<CTickHtmlSink>();
  if (!m_pHtmlSink->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                           CTickHtmlSink::kID))
    return -1;
  if (!CreateChildren()) return -1;
  m_pGroupButton = std::make_unique<CZephIconButton>();
  if (m_pGroupButton->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 13, 13), this,
                             kGroupMenuButton)) {
    // A click opens the group menu and leaves the keys with the pane.
    m_pGroupButton->SetTakeFocus(FALSE);
    // The button's pictures by colour style: list 0 (bitmap 84) the hover ones, list 1 (85) the normal ones.
    for (int i = 0; i < 2; i++) {
      CBitmap strip;
      m_groupImages[static_cast<size_t>(i)] = std::make_unique<CImageList>();
      CImageList& list = *m_groupImages[static_cast<size_t>(i)];
      if (!strip.LoadBitmap(84 + i) || !list.Create(13, 13, ILC_COLOR24 | ILC_MASK, 1, 1) ||
          list.Add(&strip, RGB(127, 127, 127)) < 0)
        m_groupImages[static_cast<size_t>(i)].reset();
    }
    if (!SetGroupButtonPicture()) m_pGroupButton->SetBitmap(84, 13, 13, 0, RGB(127, 127, 127));
    m_pGroupButton->ShowWindow(SW_HIDE);
  } else {
    // The pane works without the button window. DrawGroupStrip then draws a small down mark in its
    // place, and OnLButtonDown opens the menu from there.
    m_pGroupButton.reset();
  }
  BuildTypedCodes();
  return 0;
}

void CTickPaneWnd::BuildTypedCodes() {
  m_pTypedCodes = std::make_unique<CTypedCodeTable>();
  m_pTypedCodes->Build(4, g_pSysParam && g_pSysParam->GetKeyBoardType() > 0 ? 1 : 0);
}

// TRUE means that the text was a known code, even if nothing could be opened; just an unknown text
// gives FALSE. 99 and 999 open the symbol's page or module, 71 and 79 become tool commands for the
// frame, and any other code is taken as a child kind. A kind that is neither offered by a tab nor
// fixed in the layout brings up a message.
BOOL CTickPaneWnd::ExecuteCommandText(LPCSTR lpszText) {
  int nCode = -1;
  if (!m_pTypedCodes || !m_pTypedCodes->Lookup(lpszText, nCode)) return FALSE;
  if (nCode == 99) return OpenSymbolPage(), TRUE;
  if (nCode == 999) return OpenSymbolModule(), TRUE;
  UINT nCommand = 0;
  if (nCode == 71) nCommand = 6231;  // no drawing tool: the arrow
  if (nCode == 79) nCommand = 6244;  // the data inspector
  if (!nCommand) {
    // A kind code: the kind when a tab offers it; a kind standing fixed in the layout is there already.
    if (std::find(m_tabKinds.begin(), m_tabKinds.end(), nCode) != m_tabKinds.end()) return SelectKind(nCode), TRUE;
    CTickModeData* pData = GetTickModeData();
    if (!pData || !IsFixedKind(nCode, pData->GetCurrentLayout())) ShowMessage(this, 42069);
    return TRUE;
  }
  // The pane's own frame picks the tool for its chart.
  CWnd* pFrame = GetPaneFrame();
  if (!pFrame || !pFrame->m_hWnd) pFrame = AfxGetMainWnd();
  if (pFrame) pFrame->PostMessage(WM_COMMAND, nCommand, 0);
  return TRUE;
}

BOOL CTickPaneWnd::PreTranslateMessage(MSG* pMsg) {
  // The tip control learns of the mouse only through the messages relayed to it, so moves are
  // passed on before the base class handles them.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  return CPaneWnd::PreTranslateMessage(pMsg);
}

void CTickPaneWnd::OnDestroy() {
  // The order matters. The alert manager is told while m_hWnd is still valid, the children lose
  // their windows before the key is released, and the page view they share goes after them. Its
  // object stays until m_pHtmlSink releases it, because its PostNcDestroy does nothing.
  m_bClosing = TRUE;
  WithdrawAlertMark();
  // The manager keeps no pointer to the tip that goes with the pane.
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->ResetAlertIconOwner(m_hWnd, nullptr);
  for (ITickChild* p : m_children)
    if (p && p->GetChildWnd()->GetSafeHwnd()) p->GetChildWnd()->DestroyWindow();
  BindKey("");
  ReleaseSymbolList();
  KillTimer(kSymbolRotateTimer);
  KillTimer(kRotateTimer);
  if (m_pTabStrip && m_pTabStrip->GetSafeHwnd()) m_pTabStrip->DestroyWindow();
  if (m_pHtmlSink && m_pHtmlSink->GetSafeHwnd()) m_pHtmlSink->DestroyWindow();
  CPaneWnd::OnDestroy();
}

void CTickPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  CTickModeData* pData = GetTickModeData();
  // A minimised pane reports a size of 0. It keeps its last layout, so the children are not
  // squeezed to nothing and moved back again.
  if (cx <= 0 || cy <= 0 || !IsInitialized() || !pData) return;
  CClientDC dc(this);
  RecalcLayout(&dc, pData->GetCurrentLayout());
  Invalidate();
}

// OnPaint fills the background itself. Letting Windows erase it first would make the pane flicker.
BOOL CTickPaneWnd::OnEraseBkgnd(CDC*) { return TRUE; }

int CTickPaneWnd::GetTitleHeight(CDC* pDC) {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return 5;
  auto measure = [&](int nRole, LPCSTR lpszText) {
    CFontRef* pFont = pData->GetFont(nRole);
    if (!pFont || !pFont->GetFont()) return 0;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int h = pDC->GetTextExtent(lpszText).cy;
    pDC->SelectObject(pOld);
    return h;
  };
  // The taller of the text and digit fonts, plus 8 percent, plus 2 pixels: a height of 20 gives
  // 20*108/100 = 21, and so 23. A missing font counts as 0. The group strip uses the same height
  // for its line.
  return std::max(measure(0, "國"), measure(1, "0")) * 108 / 100 + 2;
}

// Picks colour numbers for a price; nBack -1 means no filled background. The limits are tested
// before the reference, so a price at its limit gets the filled look and not just the up colour.
// With reference 100 and upper limit 110: 110 gives 347 on 31, 105 gives 28, 95 gives 29 and 100
// gives 27.
CTickPaneWnd::ItemColors CTickPaneWnd::GetPriceItemColors(int nPrice, int nUpLimit, int nDownLimit, int nRef) {
  if (nPrice == 0 || nPrice == kStockNoValue) return {27, -1};
  if (nPrice == nUpLimit) return {347, 31};
  if (nPrice == nDownLimit) return {348, 33};
  if (nRef <= 0 || nRef == kStockNoValue || nPrice == nRef) return {27, -1};
  return {nPrice > nRef ? 28 : 29, -1};
}

// Chooses the one-character mark after the price and its colour number, and sets *pColor on every
// path. The first rule that applies wins: market day, quote status, then price against field 82.
// With field 82 at 100 and a price of 105 the mark is "^" in colour 28. An empty text means no
// mark.
const char* CTickPaneWnd::GetStatusMark(int nExch, int n714, int nStatus, int nPrice, int n82, int* pColor,
                                        BOOL bListed) {
  // The market's day comes first while the symbol follows its regular day.
  if (CExchAuthUtil::IsInTradingTime(nStatus)) {
    const char* mark = CExchAuthUtil::IsEOD(nExch, n714)              ? "e"
                       : CExchAuthUtil::IsDelay(nExch, n714).first ? "d"
                       : CExchAuthUtil::IsTWClose(nExch, n714)     ? "c"
                                                                     : nullptr;
    if (mark) {
      *pColor = *mark == 'e' ? 546 : *mark == 'd' ? 545 : 547;
      return mark;
    }
  }
  // A listed stock's trial quote: "#" at status 57, else "*".
  if (bListed) nStatus = nStatus == 57 ? 53 : 52;
  switch (nStatus) {
    case 49: *pColor = 27; return "s";
    case 50: *pColor = 470; return "!";
    case 52: *pColor = 474; return "*";
    case 53: *pColor = 474; return "#";
    default: break;
  }
  *pColor = 27;
  if (n82 == 0 || n82 == kStockNoValue) return "";
  if (n82 < nPrice) return *pColor = 28, "^";
  if (n82 > nPrice) return *pColor = 29, "v";
  return "=";
}

BOOL CTickPaneWnd::GetBadgeTip(int nStatus, int nField12, CString& strTip) {
  return GetQuoteStatusTip(nStatus, nField12, strTip);
}

void CTickPaneWnd::DrawBadge(CDC* pDC, int& x, const CRect& rcTitle) {
  // Emptied first, so that OnToolHitTest finds no badge to explain when this paint leaves it out.
  m_rcBadge.SetRectEmpty();
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  if (!m_pKey || !pScheme) return;
  CString caption;
  COLORREF clrText = 0, clrBox = 0;
  const int nStatus = m_pKey->GetField(5);
  if (!GetActColorPair(nStatus, m_pKey->GetField(12), caption, clrText, clrBox, pScheme) &&
      !GetAlertColorPair(nStatus, caption, clrText, clrBox, pScheme))
    return;
  const int d = pDC->GetTextExtent("國").cy;
  // The badge is a square of one character height d with 4 pixels on either side: for d 20 it runs
  // from x+4 to x+24 and x moves on by 28. When it would pass the title's right edge it is left
  // out and x does not move.
  CRect badge(x + 4, rcTitle.top + (rcTitle.Height() - d) / 2, x + 4 + d, 0);
  badge.bottom = badge.top + d;
  if (d <= 2 || badge.right > rcTitle.right) return;
  LOGFONT lf = {};
  CFont* pCurrent = pDC->GetCurrentFont();
  CFont small;
  CFont* pOld = nullptr;
  if (pCurrent && pCurrent->GetLogFont(&lf)) {
    lf.lfHeight = d - 2;
    if (small.CreateFontIndirect(&lf)) pOld = pDC->SelectObject(&small);
  }
  CDrawFunc::DrawTextICON(pDC, badge, caption, clrText, clrBox);
  // The small font is a local object, so the former font goes back onto the DC before it is
  // destroyed.
  if (pOld) pDC->SelectObject(pOld);
  m_rcBadge = badge;
  x += d + 8;
}

// Draws the alert icon after the name and moves x past it. The manager keeps the icon by symbol
// and place, so it hears about a new symbol once, about a new place when the rectangle changes,
// and is asked to draw on every paint. Without a manager, icon bar or key, or without room, x
// stays where it was.
void CTickPaneWnd::DrawAlertMark(CDC* pDC, int& x, const CRect& rcTitle) {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* bar = mgr && fnBar ? fnBar(this) : nullptr;
  if (!bar || !bar->GetSafeHwnd() || !m_pKey) return;
  const int h = pDC->GetTextExtent("國").cy;
  const int side = h > 0 ? h - 1 : 16;
  CRect rc(x, rcTitle.top + (rcTitle.Height() - side) / 2, x + side, 0);
  rc.bottom = rc.top + side;
  if (rc.right > rcTitle.right) return;
  x += 8 + side;
  SymbolAlertIconItems items(1);
  items[0].strSymbolID = m_strKeyID;
  items[0].rcIcon = rc;
  if (m_strAlertSymbol != m_strKeyID) {
    WithdrawAlertMark();
    m_strAlertSymbol = m_strKeyID;
    m_rcAlertMark = rc;
    mgr->RegisterAlertIcons(m_hWnd, items, 0, bar, m_pToolTip.get());
  } else if (m_rcAlertMark != rc) {
    m_rcAlertMark = rc;
    mgr->MoveAlertIcons(m_hWnd, items, 1, 0);
  }
  mgr->DrawAlertIcons(m_hWnd, pDC, items, 0);
}

void CTickPaneWnd::GiveAlertMgrFont() {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  CTickModeData* pData = GetTickModeData();
  CFontRef* pFont = pData ? pData->GetFont(0) : nullptr;
  if (mgr && pFont && m_hWnd) mgr->SetFont(pFont->GetFont(), m_hWnd);
}

// A filled m_strAlertSymbol means that an icon is registered. Removal goes by that name and not by
// the key's, which may already belong to the next symbol. Emptying it makes a repeated call do
// nothing.
void CTickPaneWnd::WithdrawAlertMark() {
  if (m_strAlertSymbol.IsEmpty()) return;
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) {
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = m_strAlertSymbol;
    mgr->RemoveAlertIcons(m_hWnd, items, 1, 0);
  }
  m_strAlertSymbol.Empty();
  m_rcAlertMark.SetRectEmpty();
}

// Reports the badge as tool number 1, the ID that OnToolTipText looks for. The text is asked for
// by callback, so it reflects the quote status at the moment the tip appears.
INT_PTR CTickPaneWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (m_rcBadge.IsRectEmpty() || !m_rcBadge.PtInRect(point)) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = 1;
    pTI->rect = m_rcBadge;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return 1;
}

BOOL CTickPaneWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR || pNMHDR->idFrom != 1) return FALSE;
  CString strTip;
  if (m_pKey) GetBadgeTip(m_pKey->GetField(5), m_pKey->GetField(12), strTip);
  WidenTip(pNMHDR->hwndFrom);
  FillTipText(pNMHDR, strTip, pResult);
  return TRUE;
}

// Returns the item's raw value and writes its display text, "--" when there is none. The two rules
// at the end change the text alone: the return value and *pMissing still describe the field as
// read. A 0 for item 48 or 49 therefore reads "--" though it is not reported as missing.
int CTickPaneWnd::GetTitleItemText(int nItem, CString& strText, BOOL* pMissing, BOOL* pListed) const {
  strText = "--";
  if (pMissing) *pMissing = TRUE;
  if (pListed) *pListed = FALSE;
  if (!m_pKey) return kStockNoValue;
  // A listed stock's trial quote is read from its alternate fields.
  const BOOL bListed = IsSimQuoteState(m_pKey);
  const int nValue = m_pKey->GetFieldString(bListed ? GetAltPeriodField(nItem) : nItem, strText);
  const BOOL bMissing = nValue == kStockNoValue || strText.IsEmpty();
  if (pMissing) *pMissing = bMissing;
  if (pListed) *pListed = bListed;
  if (bMissing) strText = "--";
  // Before the first trade the day's figure means nothing, unless the status or a trial quote says it does.
  const int nStatus = m_pKey->GetField(5);
  if (nItem == 47 && !bListed && m_pKey->GetTickCurrentIndex(1) <= 0 && nStatus != 52 && nStatus != 53) strText = "--";
  if ((nItem == 48 || nItem == 49) && nValue == 0) strText = "--";
  return nValue;
}

bool CTickPaneWnd::TitleFace::operator==(const TitleFace& o) const {
  for (int i = 0; i < 5; i++)
    if (values[i] != o.values[i] || texts[i] != o.texts[i]) return false;
  return std::equal(std::begin(fields), std::end(fields), std::begin(o.fields));
}

// Takes a snapshot of the values, texts and fields that decide how the title looks. Without a key
// it is the default face. DrawPane stores one after each painted title, so it can be compared with
// a newer one.
CTickPaneWnd::TitleFace CTickPaneWnd::GetTitleFace() const {
  TitleFace face;
  if (!m_pKey) return face;
  static constexpr int kItems[5] = {47, 48, 78, 79, 52};
  BOOL bListed = FALSE;
  for (int i = 0; i < 5; i++) face.values[i] = GetTitleItemText(kItems[i], face.texts[i], nullptr, &bListed);
  // Limits and reference (price colours), status and field 12 (badge, mark), 714 and 82 (mark), 13 and 128 (unit).
  static constexpr int kFields[] = {5, 6, 10, 11, 12, 13, 82, 128, 714};
  for (size_t i = 0; i < std::size(kFields); i++) face.fields[i] = m_pKey->GetField(kFields[i]);
  // The nine fields above fill places 0 to 8 and the flag takes place 9. A further field would
  // need both the array and this index to change.
  face.fields[9] = bListed;
  return face;
}

// Measures and draws with the same code, so the two cannot drift apart. The result is the item's
// full width with 8 pixels of space after it. In drawing mode 0 means it did not fit and nothing
// was drawn.
int CTickPaneWnd::DrawTitleItem(CDC* pDC, CFontRef* pText, CFontRef* pDigit, int x, const CRect& rcTitle,
                                BOOL bMeasure, int nItem) {
  if (!m_pKey) return 0;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  auto color = [pScheme](int n) { return pScheme ? pScheme->GetColor(n) : RGB(255, 255, 255); };
  CString strText, strUnit;
  BOOL bMissing = FALSE, bListed = FALSE;
  const int nValue = GetTitleItemText(nItem, strText, &bMissing, &bListed);
  ItemColors colors{27, -1};
  COLORREF clrText = 0;
  BOOL bOwnColor = FALSE;
  switch (nItem) {
    case 48:
    case 49:
      colors = GetPriceItemColors(nValue, m_pKey->GetField(10), m_pKey->GetField(11), m_pKey->GetField(6));
      break;
    case 52:
      if (!bMissing) GetSymbolTypeText(m_pKey, &strUnit);
      break;
    case 78:
      if (!bMissing && nValue != 0) colors.nText = nValue > 0 ? 28 : 29;
      break;
    case 79:
      clrText = GetFieldColor(this, pScheme, m_pKey, 79, nValue, strText, FALSE);
      bOwnColor = pScheme != nullptr;
      break;
    default:
      break;
  }
  if (pDigit && pDigit->GetFont()) pDC->SelectObject(pDigit->GetFont());
  const int w = pDC->GetTextExtent(strText).cx;
  CTickModeData* pData = GetTickModeData();
  // 78's direction square, of the font size plus 2, and 2 pixels after it.
  const BOOL bSquare = nItem == 78 && colors.nText != 27;
  // For a font size of 14 the square is 16 pixels and takes 18 with its gap. With 40 pixels of
  // text, item 78 is then 18 + 40 + 8 = 66 wide. A zero or missing value has no square.
  const int square = bSquare ? (pData ? pData->GetFontSize() + 2 : 20) : 0;
  const int squareWidth = bSquare ? square + 2 : 0;
  // The unit text follows in the role-1 font.
  int unitWidth = 0;
  if (!strUnit.IsEmpty()) unitWidth = pDC->GetTextExtent(strUnit).cx;
  // The price's status mark after 2 pixels; its place is reserved as "s".
  int nMarkColor = 27;
  const BOOL bValid = nItem == 48 && CTradeUtil::IsValidFieldValue(nValue, m_pKey->GetSymbolType(), m_pKey->GetSubType());
  const char* pszMark = bValid ? GetStatusMark(m_pKey->GetExchID(), m_pKey->GetField(714), m_pKey->GetField(5),
                                               nValue, m_pKey->GetField(82), &nMarkColor, bListed)
                               : "";
  if (pText && pText->GetFont()) pDC->SelectObject(pText->GetFont());
  // The mark's place is counted for item 48 even when there is no mark, so the items to its right
  // do not jump when one comes or goes.
  const int markWidth = nItem == 48 ? pDC->GetTextExtent("s").cx + 2 : 0;
  const int total = squareWidth + w + unitWidth + markWidth + (strText.IsEmpty() ? 0 : 8);
  if (bMeasure) return total;
  // Only the square and the number must fit for the item to be drawn. The unit and the mark are
  // each tested on their own below and dropped if they would cross the right edge.
  if (x + squareWidth + w > rcTitle.right) return 0;
  if (bSquare) {
    CRect rcSquare(x, rcTitle.top + (rcTitle.Height() - square) / 2, x + square, 0);
    rcSquare.bottom = rcSquare.top + square;
    DrawTriangleMark(pDC, rcSquare, color(colors.nText), colors.nText == 28);
    x += squareWidth;
  }
  if (pDigit && pDigit->GetFont()) pDC->SelectObject(pDigit->GetFont());
  CRect rc(x, rcTitle.top, x + w, rcTitle.bottom);
  if (colors.nBack >= 0) pDC->FillSolidRect(rc, color(colors.nBack));
  pDC->SetTextColor(bOwnColor ? clrText : color(colors.nText));
  pDC->DrawText(strText, rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  if (unitWidth > 0 && rc.right + unitWidth <= rcTitle.right) {
    CRect rcUnit(rc.right, rcTitle.top, rc.right + unitWidth, rcTitle.bottom);
    pDC->DrawText(strUnit, rcUnit, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  if (*pszMark && x + w + markWidth <= rcTitle.right) {
    if (pText && pText->GetFont()) pDC->SelectObject(pText->GetFont());
    CRect rcMark(x + w + 2, rcTitle.top, x + w + markWidth, rcTitle.bottom);
    const int h = std::min(rcMark.Height(), rcMark.Width() + 2);
    const int top = rcMark.top + (rcMark.Height() - h) / 2;
    switch (*pszMark) {
      case '^':
      case 'v':
        DrawArrowMark(pDC, *pszMark == '^', color(nMarkColor), rcMark.left, top, rcMark.Width(), h, h);
        break;
      case '=':
        DrawHLineMark(pDC, color(nMarkColor), rcMark.left, top, rcMark.Width(), h);
        break;
      default:
        pDC->SetTextColor(color(nMarkColor));
        pDC->DrawText(pszMark, rcMark, DT_SINGLELINE | DT_VCENTER);
    }
  }
  return total;
}

void CTickPaneWnd::DrawTitle(CDC* pDC, const CRect& rcTitle, const CRect& rcClip) {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  auto color = [pScheme](int n) { return pScheme ? pScheme->GetColor(n) : RGB(255, 255, 255); };
  CRect rc = rcTitle;
  rc.DeflateRect(0, 1);
  CFontRef* pText = pData->GetFont(0);
  CFontRef* pDigit = pData->GetFont(1);
  CFont* pOld = pText && pText->GetFont() ? pDC->SelectObject(pText->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  CString strID, strName;
  if (m_pKey) {
    GetDisplayID(strID);
    FormatNameWithSymbol(strName, m_strKeyID, strID, pData->GetShowSymbolID());
  } else {
    pData->GetActiveSymbol(strName);
  }
  int left = rc.left + 2;
  if (m_pKey) DrawBadge(pDC, left, rc);
  CRect rcName(left, rc.top, left + pDC->GetTextExtent(strName).cx, rc.bottom);
  rcName.right = std::min(rcName.right, rc.right);
  // The rectangle that single click, double click and the symbol menu test for the name. It is
  // empty without a name, so nothing is hit then.
  m_rcTitleName = strName.IsEmpty() ? CRect() : rcName;
  pDC->SetTextColor(m_pKey ? GetSymbolNameColor(m_strKeyID, pScheme) : color(22));
  pDC->DrawText(strName, rcName, m_pKey ? DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX : DT_SINGLELINE | DT_VCENTER);
  if (m_bTitleLink && CRect().IntersectRect(rcName, rcClip))
    pDC->FillSolidRect(rcName.left, rcName.bottom - 1, rcName.Width(), 1, pDC->GetTextColor());
  pDC->SetTextColor(color(22));
  if (m_pKey) {
    // From here x runs on: the alert mark takes its room first, then the items that fit up to the
    // right edge. They are measured by DrawTitleItem in its measuring mode before any of them is
    // drawn.
    int x = rcName.right + 8;
    if (!IsMainFrameDisplayMode2(this)) DrawAlertMark(pDC, x, rc);
    for (int item : FitTitleItems(x, rc.right, [&](int n) { return DrawTitleItem(pDC, pText, pDigit, 0, rc, TRUE, n); }))
      x += DrawTitleItem(pDC, pText, pDigit, x, rc, FALSE, item);
  }
  if (pOld) pDC->SelectObject(pOld);
}

void CTickPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (!IsInitialized() || rc.IsRectEmpty()) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  // A printer's or copy's DC is larger than the pane: paint only the pane's own rectangle.
  if (clip.IsRectEmpty()) clip = rc;
  if (!clip.IntersectRect(clip, rc)) return;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  pDC->FillSolidRect(clip, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  CTickModeData* pData = GetTickModeData();
  if (pData && pData->GetShowTitle() && CRect().IntersectRect(clip, m_rcTitle)) {
    DrawTitle(pDC, m_rcTitle, clip);
    // What the screen's title shows now (copies and prints do not count).
    m_paintedFace = GetTitleFace();
    m_bFacePainted = m_pKey != nullptr;
    m_nTitlePaints++;
  }
  // Without the title its alert mark has no place: the manager forgets it.
  if (pData && !pData->GetShowTitle() && !IsMainFrameDisplayMode2(this)) WithdrawAlertMark();
  if (pData && pData->GetShowGroupInfo() && !m_groups.Records().empty()) DrawGroupStrip(pDC);
}

void CTickPaneWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC* pMem = client.IsRectEmpty() ? nullptr : GetMemDC(client.Width(), client.Height(), FALSE);
  if (pMem) {
    CRect clip;
    dc.GetClipBox(&clip);
    if (clip.IsRectEmpty()) clip = client;
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&clip);
    // The surface is shared, so the clip region is taken off again after the copy. If it stayed,
    // the next user's drawing would be confined to this area.
    pMem->SelectClipRgn(&rgn);
    DrawPane(pMem);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
    pMem->SelectClipRgn(nullptr);
  } else {
    DrawPane(&dc);
  }
  // The quote table paints right after the title, so both show the same quote.
  const TickChildHooks& hooks = GetTickChildHooks();
  const BOOL bLog = hooks.fnLogPerformance && hooks.fnLogPerformance();
  for (int slot = 0; slot < kSlots; slot++) {
    if (GetSlotKind(slot) != 2) continue;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[slot])];
    if (!p || !p->GetChildWnd()->GetSafeHwnd()) continue;
    // This comes after the pane's picture has been copied out. The child may paint through the
    // same shared surface, and painting it earlier could overwrite the pane's picture. The time is
    // taken only when performance logging is on, and logged above 50 ms.
    const DWORD start = bLog ? ::GetTickCount() : 0;
    p->GetChildWnd()->UpdateWindow();
    const DWORD elapsed = bLog ? ::GetTickCount() - start : 0;
    if (elapsed > 50)
      Log()(64).Write("TickPaneWnd Child(%d) UpdateWindow over elapse(%d millisecs)!", slot, static_cast<int>(elapsed));
  }
}

// Draws the background, title and group strip for a copy or print. Both callers have checked the
// settings for null. It does not touch m_paintedFace, which stands for what the screen shows.
void CTickPaneWnd::DrawSurfaceTo(CDC* pDC, const CRect& client) {
  CTickModeData* pData = GetTickModeData();
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  pDC->FillSolidRect(client, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  if (pData->GetShowTitle() && !m_rcTitle.IsRectEmpty()) DrawTitle(pDC, m_rcTitle, client);
  if (pData->GetShowGroupInfo() && !m_groups.Records().empty()) DrawGroupStrip(pDC);
}

void CTickPaneWnd::DrawChildrenTo(CDC* pDC, int nScale) {
  for (int slot = 0; slot < kSlots; slot++) {
    if (m_slots[slot] < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[slot])];
    CWnd* w = p ? p->GetChildWnd() : nullptr;
    if (!w || !w->GetSafeHwnd()) continue;
    CRect rc;
    w->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (rc.IsRectEmpty()) continue;
    // The origin is moved in device pixels, so the child's place is multiplied by the scale: a
    // child at 120,40 printed at scale 3 starts at 360,120. The shift is undone after each child,
    // or the next one would start from there.
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    p->DrawTo(pDC, nScale);
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  }
  // The tab strip prints itself at its place.
  if (m_pTabStrip && m_pTabStrip->GetSafeHwnd() && m_pTabStrip->IsWindowVisible()) {
    CRect rc;
    m_pTabStrip->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    m_pTabStrip->Print(pDC);
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  }
}

BOOL CTickPaneWnd::IsPreviewing() {
  const auto& fn = GetPageViewHooks().fnIsPreviewing;
  return fn && fn(this);
}

void CTickPaneWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (GetTickModeData() && !client.IsRectEmpty()) {
    // A print preview draws several pages: the surface keeps its size then.
    const BOOL bPreview = IsPreviewing();
    CDC* pMem = GetMemDC(client.Width(), client.Height(), !bPreview);
    DrawSurfaceTo(pMem ? pMem : pDC, client);
    if (pMem) BlitBackBuffer(pDC, pMem, 0, 0, client.Width(), client.Height(), bPreview);
  }
  // Each shown child draws itself at its place, scaled with the copy.
  DrawChildrenTo(pDC, nScale);
}

void CTickPaneWnd::DrawToDC(CDC* pDC, BOOL) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (!GetTickModeData() || client.IsRectEmpty()) return DrawChildrenTo(pDC, 1);
  // Everything goes into the surface first, so the copy gets one finished picture.
  const BOOL bPreview = IsPreviewing();
  CDC* pMem = GetMemDC(client.Width(), client.Height(), !bPreview);
  // Falls back on drawing straight to the target when there is no surface; the copy at the end is
  // then left out.
  CDC* pTarget = pMem ? pMem : pDC;
  DrawSurfaceTo(pTarget, client);
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd() && !m_rcGroupButton.IsRectEmpty())
    m_pGroupButton->Printing(pTarget, m_rcGroupButton, 84, m_rcGroupButton.Width(), m_rcGroupButton.Width(),
                             m_nGroupButtonImage > 0 ? m_nGroupButtonImage : 0);
  DrawChildrenTo(pTarget, 1);
  if (pMem) BlitBackBuffer(pDC, pMem, 0, 0, client.Width(), client.Height(), bPreview);
}

// ---- the group strip

void CTickPaneWnd::BuildGroupInfo() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !pData->GetShowGroupInfo()) return;
  // Cleared before the early return below, so a pane that has lost its symbol does not go on
  // showing the former groups.
  m_groups.Reset(m_pKey ? m_pKey->GetExchID() : 0);
  CString strSymbol;
  pData->GetActiveSymbol(strSymbol);
  if (strSymbol.IsEmpty() || !m_pKey) return;
  // VeltFindSymbolGroup sets this pointer to an array that the pane has to delete. Build reads the
  // records before that. When nothing was found the pointer stays null, and deleting null is
  // harmless.
  unsigned char* pRecords = nullptr;
  int nCount = 0;
  CString strParam1, strParam2;
  GetGroupParams(strParam1, strParam2);
  if (VeltFindSymbolGroup(m_strKeyID, strParam1, strParam2, &pRecords, &nCount)) m_groups.Build(pRecords, nCount);
  delete[] pRecords;
}

// Both texts stay empty unless the symbol's entry is found and splits into enough parts. The first
// is part 2, counted from 0, and the second part 3, so an entry with three parts gives just the
// first.
void CTickPaneWnd::GetGroupParams(CString& strParam1, CString& strParam2) {
  strParam1.Empty();
  strParam2.Empty();
  IStockMgr* pMgr = StockMgr();
  CString strEntry;
  if (!pMgr || !pMgr->LookUpSymbolString(112, m_strKeyID, "", strEntry) || strEntry.IsEmpty()) return;
  CStringArray info;
  if (!CStockKey::GetInfoStringArray(22, strEntry, &info)) return;
  if (info.GetSize() > 2) strParam1 = info[2];
  if (info.GetSize() > 3) strParam2 = info[3];
}

// Empties the rectangles as well as hiding the button, since the hit tests and the hover code go
// by the rectangles. The records stay and can be laid out again.
void CTickPaneWnd::ClearGroupStrip() {
  m_rcGroupStrip.SetRectEmpty();
  m_rcGroupButton.SetRectEmpty();
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd()) m_pGroupButton->ShowWindow(SW_HIDE);
  for (CTickGroupRecord& r : m_groups.Records()) r.rcLabel.SetRectEmpty();
}

// Takes its height off the top of rc and places the button and labels in it. With a line height of
// 23 and rc.top at 23 the strip runs from 23 to 50 and rc.top becomes 52. FALSE leaves rc as it
// was.
BOOL CTickPaneWnd::LayoutGroupStrip(CDC* pDC, CRect& rc) {
  CTickModeData* pData = GetTickModeData();
  if (!pDC || rc.IsRectEmpty() || !pData) return FALSE;
  const int h = GetTitleHeight(pDC);
  m_rcGroupStrip.SetRect(rc.left + 2, rc.top, rc.right - 2, rc.top + h + 4);
  CRect inner = m_rcGroupStrip;
  inner.DeflateRect(4, 2);
  m_rcGroupButton = inner.IsRectEmpty() ? CRect() : CRect(inner.left, inner.top + 4, inner.left + 13, inner.top + 17);
  if (m_pGroupButton && m_pGroupButton->GetSafeHwnd()) {
    if (!m_rcGroupButton.IsRectEmpty()) m_pGroupButton->MoveWindow(m_rcGroupButton);
    m_pGroupButton->ShowWindow(m_rcGroupButton.IsRectEmpty() ? SW_HIDE : SW_SHOWNA);
  }
  const CRect area(inner.left + 15, inner.top, inner.right, inner.bottom + 1);
  CFontRef* pFont = pData->GetFont(0);
  CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  const int gap = pDC->GetTextExtent("國").cx;
  auto& records = m_groups.Records();
  int x = area.left + 2;
  for (CTickGroupRecord& r : records) {
    if (r.groups.empty()) continue;
    // Labels that begin beyond the right edge get an empty rectangle and are neither drawn nor
    // hit. One that crosses the edge is cut off there and ends in dots.
    if (x >= area.right) {
      r.rcLabel.SetRectEmpty();
      continue;
    }
    const int w = pDC->GetTextExtent(r.groups[0].second).cx;
    r.rcLabel.SetRect(x, area.top, std::min(x + w, static_cast<int>(area.right)), area.bottom);
    x += w + gap;
  }
  // A single record without a code stands for a symbol that has no group. Its label takes the
  // whole width for the message DrawGroupStrip loads.
  if (records.size() == 1 && records[0].strCode.IsEmpty()) records[0].rcLabel = area;
  if (pOld) pDC->SelectObject(pOld);
  rc.top = m_rcGroupStrip.bottom + 2;
  return TRUE;
}

void CTickPaneWnd::DrawGroupStrip(CDC* pDC) {
  CTickModeData* pData = GetTickModeData();
  if (!pData || m_rcGroupStrip.IsRectEmpty()) return;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  auto color = [pScheme](int n) { return pScheme ? pScheme->GetColor(n) : RGB(255, 255, 255); };
  CFontRef* pFont = pData->GetFont(0);
  CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  for (const CTickGroupRecord& r : m_groups.Records()) {
    if (r.rcLabel.IsRectEmpty()) continue;
    CRect rc = r.rcLabel;
    rc.bottom -= 1;
    pDC->FillSolidRect(rc, color(20));
    pDC->SetTextColor(color(21));
    CString text;
    if (r.strCode.IsEmpty() || r.groups.empty())
      text.LoadString(39148);
    else
      text = r.groups[0].second;
    pDC->DrawText(text, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (r.bHover) pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, color(21));
  }
  // Without its window the menu button is a small down mark of the label colour.
  if (!m_rcGroupButton.IsRectEmpty() && !(m_pGroupButton && m_pGroupButton->GetSafeHwnd())) {
    const CPoint c = m_rcGroupButton.CenterPoint();
    // Four rows of 7, 5, 3 and 1 pixels, each starting one pixel further right, form the mark.
    for (int i = 0; i < 4; i++) pDC->FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, color(21));
  }
  CPen pen(PS_SOLID, 1, color(130));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
  pDC->Rectangle(m_rcGroupStrip);
  // Brush and pen go back before the local pen is destroyed; a pen still selected in the DC could
  // not be freed.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
  if (pOld) pDC->SelectObject(pOld);
}

BOOL CTickPaneWnd::HitTestGroups(CPoint pt, CString* pCategory, CString* pGroup) {
  for (const CTickGroupRecord& r : m_groups.Records()) {
    if (r.rcLabel.IsRectEmpty() || !r.rcLabel.PtInRect(pt)) continue;
    if (pCategory) *pCategory = CTickGroupInfo::CategoryOf(r.strCode);
    if (pGroup) *pGroup = r.groups.empty() ? CString() : r.groups[0].first;
    return TRUE;
  }
  return FALSE;
}

// Repaints just the labels whose state changed. Called with bInside FALSE, it clears the hover
// from all of them, whatever the point.
void CTickPaneWnd::UpdateGroupHover(CPoint pt, BOOL bInside) {
  for (CTickGroupRecord& r : m_groups.Records()) {
    const BOOL hover = bInside && !r.rcLabel.IsRectEmpty() && r.rcLabel.PtInRect(pt);
    if (hover == r.bHover) continue;
    r.bHover = hover;
    if (m_hWnd) InvalidateRect(r.rcLabel, FALSE);
  }
}

BOOL CTickPaneWnd::FillGroupAddress(const CString& strTemplate, const CString& strCategory, const CString& strGroup,
                                    CString& strUrl) {
  auto plain = [](const CString& s) {
    if (s.IsEmpty()) return false;
    for (int i = 0; i < s.GetLength(); i++) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (!isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
  };
  // Both codes go into the address unencoded, so only letters, digits, ".", "_" and "-" are
  // accepted, and neither may be empty.
  if (!plain(strCategory) || !plain(strGroup)) return FALSE;
  // Exactly two conversions, both %s: another would read past the two texts.
  const int a = strTemplate.Find('%');
  // The search goes on two characters after the first "%", past its "s". A template like
  // "p/%s?g=%s" with A1 and B2 gives "p/A1?g=B2". A doubled "%%" does not read as "%s" and is
  // refused.
  const int b = a < 0 ? -1 : strTemplate.Find('%', a + 2);
  if (a < 0 || b < 0 || strTemplate.Mid(a, 2) != "%s" || strTemplate.Mid(b, 2) != "%s" ||
      strTemplate.Find('%', b + 2) >= 0)
    return FALSE;
  strUrl = strTemplate.Left(a) + strCategory + strTemplate.Mid(a + 2, b - a - 2) + strGroup + strTemplate.Mid(b + 2);
  return TRUE;
}

BOOL CTickPaneWnd::OpenGroupLink(const CString& strCategory, const CString& strGroup) {
  if (strCategory.IsEmpty() || strGroup.IsEmpty() || !g_pAppConfigMaps) return FALSE;
  CString tmpl, url;
  if (!g_pAppConfigMaps->GetConfigUrl(9, tmpl) || tmpl.IsEmpty()) return FALSE;
  if (!FillGroupAddress(tmpl, strCategory, strGroup, url)) {
    // A refused template is logged once per run of the program, since each click on a label would
    // otherwise repeat the line.
    static BOOL logged = FALSE;
    if (!logged) Log()(8).Write("CTickPaneWnd - the group address is not opened: its template or codes do not fit");
    logged = TRUE;
    return FALSE;
  }
  const auto& fnOpen = GetTickChildHooks().fnOpenUrl;
  return fnOpen && fnOpen(this, url);
}

void CTickPaneWnd::FillGroupMenu(CMenu* pMenu) {
  int first = 0;
  for (const CTickGroupRecord& r : m_groups.Records()) {
    for (size_t j = 0; j < r.groups.size(); j++) {
      // A group without a name is left out of the menu but keeps its number, so the IDs after it
      // still match what FindCommand looks up. A record's numbering begins where the previous
      // one's nLastCmd ended.
      if (r.groups[j].second.IsEmpty()) continue;
      CString text = r.groups[j].second;
      // A single "&" in a menu text would vanish and underline the next letter.
      text.Replace("&", "&&");
      pMenu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(first + static_cast<int>(j) + 1), text);
    }
    first = r.nLastCmd + 1;
  }
}

BOOL CTickPaneWnd::OnGroupMenuCommand(int nCmd) {
  int rec = -1, group = -1;
  if (!m_groups.FindCommand(nCmd, &rec, &group)) return FALSE;
  const CTickGroupRecord& r = m_groups.Records()[static_cast<size_t>(rec)];
  return OpenGroupLink(CTickGroupInfo::CategoryOf(r.strCode), r.groups[static_cast<size_t>(group)].first);
}

void CTickPaneWnd::OnGroupMenuButton() {
  const auto& records = m_groups.Records();
  if (records.empty() || (records.size() == 1 && records[0].strCode.IsEmpty()) || m_rcGroupButton.IsRectEmpty())
    return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  FillGroupMenu(&menu);
  CPoint pt(m_rcGroupButton.right, m_rcGroupButton.bottom);
  ClientToScreen(&pt);
  auto& hooks = GetPaneHooks();
  if (hooks.fnTrackMenu)
    hooks.fnTrackMenu(this, &menu, pt);
  else
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
  menu.DestroyMenu();
}

BOOL CTickPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  // Commands 1 to 100 that come from no control belong to the group menu. They end here even if no
  // group matches, so the base class does not see them.
  if (lParam == 0 && nID >= 1 && nID <= 100) return OnGroupMenuCommand(nID), TRUE;
  if (nID == static_cast<int>(CTickTabStripCtrl::kID) && m_pTabStrip &&
      reinterpret_cast<HWND>(lParam) == m_pTabStrip->GetSafeHwnd()) {
    CTickModeData* pData = GetTickModeData();
    if (HIWORD(wParam) == CZephTabCtrl::TCN_ZEPH_SELCHANGE) {
      SelectKind(GetSelectedTabKind());
    } else if (HIWORD(wParam) == CZephTabCtrl::TCN_ZEPH_ROTATE && pData) {
      // The strip's rotate button switches m_bRotate, and the setting follows, so both agree when
      // the settings are saved or compared.
      m_bRotate = !m_bRotate;
      pData->SetRotate(m_bRotate ? 1 : 0);
    }
    return TRUE;
  }
  return CPaneWnd::OnCommand(wParam, lParam);
}

void CTickPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CTickModeData* pData = GetTickModeData();
  if (!m_rcAlertMark.IsRectEmpty() && m_rcAlertMark.PtInRect(point)) {
    ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
    const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
    CWnd* bar = mgr && fnBar ? fnBar(this) : nullptr;
    if (!bar || !bar->GetSafeHwnd()) return CPaneWnd::OnLButtonDown(nFlags, point);
    if (const auto& fnClear = GetTickChildHooks().fnClearAlertBarShown) fnClear(bar);
    mgr->OnAlertIconMouse(1, m_hWnd, point, 0);
  }
  // The name hands the symbol to the page's linked panes.
  if (m_pKey && pData && m_rcTitleName.PtInRect(point)) {
    CString strSymbol;
    if (!pData->GetActiveSymbol(strSymbol) || strSymbol.IsEmpty()) return CPaneWnd::OnLButtonDown(nFlags, point);
    SendSymbolLink(strSymbol, nullptr, "");
  }
  if (m_rcGroupButton.PtInRect(point)) {
    OnGroupMenuButton();
    return;
  }
  CString strCategory, strGroup;
  // The codes are read before the base class handles the click and used after it, so they are
  // those of the label that was under the mouse at the time.
  const BOOL bLabel = HitTestGroups(point, &strCategory, &strGroup);
  CPaneWnd::OnLButtonDown(nFlags, point);
  if (bLabel) OpenGroupLink(strCategory, strGroup);
}

void CTickPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  UpdateGroupHover(point, TRUE);
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && !m_strAlertSymbol.IsEmpty())
    mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  if (!m_bTrackingLeave && m_hWnd) {
    // Windows reports the mouse leaving once per request. The flag avoids asking again on every
    // move, and OnMouseLeave clears it so that the next move asks anew.
    TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTrackingLeave = ::TrackMouseEvent(&tme);
  }
  CPaneWnd::OnMouseMove(nFlags, point);
}

void CTickPaneWnd::OnMouseLeave() {
  m_bTrackingLeave = FALSE;
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && !m_strAlertSymbol.IsEmpty())
    mgr->OnAlertIconMouseLeave(m_hWnd);
  UpdateGroupHover(CPoint(-1, -1), FALSE);
  if (m_bTitleLink && !m_rcTitleName.IsRectEmpty()) {
    InvalidateRect(&m_rcTitleName, FALSE);
    UpdateWindow();
  }
}

CListID* CTickPaneWnd::GetSymbolSource() { return m_pList ? &m_pList->GetListID() : nullptr; }

BOOL CTickPaneWnd::GetReadIDOrID(CString& strID) const {
  strID.Empty();
  if (!m_pKey) return FALSE;
  if (!m_pKey->GetReadID(strID) || strID.IsEmpty()) m_pKey->GetID(strID);
  return !strID.IsEmpty();
}

BOOL CTickPaneWnd::HasSeveralFrames() {
  CPageViewWnd* pView = GetPageView();
  return pView && pView->GetPaneFrameCount() > 1;
}

BOOL CTickPaneWnd::IsKind27Configured(int nType, int nSubType) {
  CString strKinds;
  const auto& fn = GetTickChildHooks().fnSymbolTickModes;
  if (!fn || !fn(this, nType, nSubType, strKinds)) return FALSE;
  // Compares whole trimmed items: "5, 27" contains the kind, "127" does not.
  for (int start = 0; start <= strKinds.GetLength();) {
    int comma = strKinds.Find(',', start);
    if (comma < 0) comma = strKinds.GetLength();
    CString part = strKinds.Mid(start, comma - start);
    part.Trim();
    if (part == "27") return TRUE;
    start = comma + 1;
  }
  return FALSE;
}

void CTickPaneWnd::FocusForMenu() { CPaneFocus focus(this); }

BOOL CTickPaneWnd::IsToolPaneWnd(CWnd* pWnd) { return dynamic_cast<CToolPaneBase*>(pWnd) != nullptr; }

void CTickPaneWnd::PostListLink(const CString& strSymbol, const CListID* pList) {
  if (const auto& fnPost = GetTickChildHooks().fnPostTypedCommand)
    fnPost(this, kTypedOpenSymbol, BuildSymbolLink(strSymbol, pList));
}

BOOL CTickPaneWnd::OpenNameByDoubleClick(CPoint point) {
  CTickModeData* pData = GetTickModeData();
  CString strSymbol;
  if (!m_pKey || !pData || !m_rcTitleName.PtInRect(point) || !pData->GetActiveSymbol(strSymbol) ||
      strSymbol.IsEmpty())
    return FALSE;
  // The symbol is sent to the linked panes as for a single click. If the page has more than one
  // frame, a link with the symbol list is posted too. FALSE hands the double click to the base
  // class.
  SendSymbolLink(strSymbol, nullptr, "");
  if (HasSeveralFrames()) PostListLink(strSymbol, pData->GetSymbolList(1));
  return TRUE;
}

void CTickPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!OpenNameByDoubleClick(point)) CPaneWnd::OnLButtonDblClk(nFlags, point);
}

// ---- hot keys

int CTickPaneWnd::GetKeyNavMode() {
  // Tells OnHotKey who gets the arrow and page keys. 2 or 3 is the number of children shown; 1
  // means a single child whose arrows step the symbol; 0 a single chart that moves its own cursor.
  int shown = 0;
  for (int slot = 0; slot < 3; slot++) {
    if (m_slots[slot] < 0) continue;
    ITickChild* p = m_children[static_cast<size_t>(m_slots[slot])];
    shown += p && p->GetChildWnd()->GetSafeHwnd() ? 1 : 0;
  }
  if (shown >= 2) return shown;
  ITickChild* first = m_slots[0] < 0 ? nullptr : m_children[static_cast<size_t>(m_slots[0])];
  if (!first) return 1;
  // The charts take the arrows themselves (their cursor); lists step the symbol.
  static const char* const kCharts[] = {"CTickChartWnd", "CTickPVHChartWnd", "CTickKWnd",    "CTickBAChartWnd",
                                        "CTickOpenBAWnd", "CBenchMarkWnd",   "CTickHKWnd"};
  // Compares class names along the chain of base classes, so a class derived from one of the
  // charts counts as a chart too.
  for (const CRuntimeClass* c = first->GetChildWnd()->GetRuntimeClass(); c; c = c->m_pBaseClass)
    for (const char* name : kCharts)
      if (strcmp(c->m_lpszClassName, name) == 0) return 0;
  return 1;
}

// Works only with a special keyboard type. TRUE means the key is used up. By GetKeyNavMode, page
// keys step the symbol unless a lone list needs them, and arrows step it only for that lone list;
// with a lone chart they are reported as handled without a step. The keypad's plus and minus clear
// *pDefault and return FALSE.
BOOL CTickPaneWnd::OnHotKey(UINT nVKey, BOOL* pDefault) {
  if (pDefault) *pDefault = TRUE;
  if (!g_pSysParam || g_pSysParam->GetKeyBoardType() <= 0) return FALSE;
  const int mode = GetKeyNavMode();
  switch (nVKey) {
    case VK_PRIOR:
    case VK_NEXT:
      if (mode == 1) return FALSE;
      StepSymbol(nVKey == VK_PRIOR ? kPrevSymbol : kNextSymbol, TRUE);
      return TRUE;
    case VK_END:
      ExecuteCommandText("/98");
      return TRUE;
    case VK_HOME:
      ExecuteCommandText("/99");
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      if (mode == 2 || mode == 3) return FALSE;
      if (mode == 1) StepSymbol(nVKey == VK_UP ? kPrevSymbol : kNextSymbol, TRUE);
      return TRUE;
    case VK_INSERT:
      PostMessage(WM_COMMAND, 6478);
      return TRUE;
    case VK_MULTIPLY:
      StepTab(VK_MULTIPLY);
      return TRUE;
    case VK_ADD:
    case VK_SUBTRACT:
      if (pDefault) *pDefault = FALSE;
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- symbol input

void CTickPaneWnd::OnSymbolInput() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || pData->GetLockSymbol()) return;
  CModalGuard guard(this);
  const auto& fn = GetPaneHooks().fnInputSymbol;
  CString symbol;
  if (!guard || !fn || !fn(this, symbol) || symbol.IsEmpty()) return;
  SyncSymbol(symbol);
  // Sent and not posted: the message carries a pointer to the local text, which has to stay alive
  // until the handler is done.
  SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(symbol)), 0);
}

void CTickPaneWnd::OnUpdateSymbolInput(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  pCmdUI->Enable(!pData || !pData->GetLockSymbol());
}

// ---- typed codes 99 and 999, list commands

namespace {

BOOL IsPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// The link text goes into the address percent-encoded, so no character of it can end the query part.
CString EncodeLinkText(const CString& strText) {
  CString out;
  for (int i = 0; i < strText.GetLength(); i++) {
    const char c = strText[i];
    if (IsPlainChar(c)) {
      out += c;
    } else {
      CString hex;
      // The cast to unsigned char keeps the result at two digits. A byte of 0xA4 becomes "%A4"; as
      // a negative char it would be widened and printed with eight. A ";" becomes "%3B".
      hex.Format("%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += hex;
    }
  }
  return out;
}

}  // namespace

BOOL CTickPaneWnd::FillSymbolPageAddress(const CString& strTemplate, const CString& strLink, int nValue, long lValue,
                                         CString& strUrl, BOOL bEncodeLink) {
  // Exactly "%s", "%d", "%ld" in that order ("%%" stands for itself): anything else would read past the arguments.
  static const char* const kWanted[] = {"s", "d", "ld"};
  size_t n = 0;
  for (int i = 0; i < strTemplate.GetLength(); i++) {
    if (strTemplate[i] != '%') continue;
    if (i + 1 < strTemplate.GetLength() && strTemplate[i + 1] == '%') {
      i++;
      continue;
    }
    if (n >= 3) return FALSE;
    const char* want = kWanted[n++];
    const int len = static_cast<int>(strlen(want));
    if (strTemplate.Mid(i + 1, len) != want) return FALSE;
    i += len;
  }
  // Too few conversions are refused as well: "%s %d" ends with n at 2. Only after this check is
  // the template used as a format, because the three arguments below have to match it in number
  // and type.
  if (n != 3) return FALSE;
  strUrl.Format(strTemplate, static_cast<LPCSTR>(bEncodeLink ? EncodeLinkText(strLink) : strLink), nValue, lValue);
  return TRUE;
}

// Opens nothing without a valid quote or link text. The two lookups may fail, in which case their
// values go into the address as 0.
BOOL CTickPaneWnd::OpenSymbolPage() {
  CString strLink, strTemplate, strUrl;
  if (!m_pKey || !m_pKey->IsQuoteValid() || !GetSymbolLinkText(&strLink) || strLink.IsEmpty()) return FALSE;
  int nValue = 0;
  long lValue = 0;
  if (IStockMgr* pMgr = StockMgr()) {
    pMgr->LookUpSymbolInt(110, m_strKeyID, "", nValue);
    pMgr->LookUpSymbolValue(111, m_strKeyID, "", lValue);
  }
  strLink += ";SetSymbolToDoc";
  if (!g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(8, strTemplate)) return FALSE;
  if (!FillSymbolPageAddress(strTemplate, strLink, nValue, lValue, strUrl)) {
    static bool logged = false;
    if (!logged) Log()(64).Write("CTickPaneWnd - URL type 8 is not of the form %%s %%d %%ld: nothing opens");
    logged = true;
    return FALSE;
  }
  const auto& fn = GetTickChildHooks().fnOpenUrl;
  return fn && fn(this, strUrl);
}

BOOL CTickPaneWnd::IsModule16Symbol(int nType, int nSubType) {
  return nType == 16 && (nSubType == 2 || nSubType == 201 || nSubType == 203 || nSubType == 204);
}

BOOL CTickPaneWnd::OpenSymbolModule() {
  if (!m_pKey || !m_pKey->IsQuoteValid()) return FALSE;
  if (!IsModule16Symbol(m_pKey->GetSymbolType(), m_pKey->GetSubType())) {
    ShowMessage(this, 35082);
    return FALSE;
  }
  CString strLink;
  if (!GetSymbolLinkText(&strLink) || strLink.IsEmpty()) return FALSE;
  strLink += ";SetSymbolToDoc";
  if (auto& fn = GetPaneHooks().fnSetTypedCommand) fn(this, strLink);
  CString strModule;
  strModule.Format("module://%d?", 16);
  const auto& fnPost = GetTickChildHooks().fnPostTypedCommand;
  if (!fnPost) return FALSE;
  fnPost(this, 50, strModule + strLink);
  return TRUE;
}

void CTickPaneWnd::OnAddToList() {
  CTickModeData* pData = GetTickModeData();
  if (!m_pKey || !pData) return;
  // The symbol a menu was opened for goes before the pane's own. On the title's symbol menu it was
  // emptied, so there the pane's key is added.
  AddSymbolToList(m_strMenuSymbol.IsEmpty() ? m_strKeyID : m_strMenuSymbol, pData->GetSymbolList(1));
}

void CTickPaneWnd::OnForward6121() {
  auto& fn = GetPaneHooks().fnMainFrame;
  // The pane receives this command as 6121 and passes it to the main frame as 6122. It is posted,
  // so the frame acts after this handler has returned.
  if (CWnd* pFrame = fn ? fn(this) : nullptr) pFrame->PostMessage(WM_COMMAND, 6122, 0);
}

// ---- keys

BOOL CTickPaneWnd::HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A drawing tool on the chart takes its keys first; then only the chart hears them.
  CWnd* pHost = GetToolHostWnd();
  CToolMgr* pTools = pHost ? GetToolMgr() : nullptr;
  if (pTools && pTools->OnHostKeyMsg(pHost, WM_KEYDOWN, nChar, nRepCnt, nFlags)) {
    ITickChild* first = m_slots[0] < 0 ? nullptr : m_children[static_cast<size_t>(m_slots[0])];
    if (first && first->GetChildWnd()->GetSafeHwnd()) first->GetChildWnd()->SendMessage(WM_KEYDOWN, nChar, 0);
    return TRUE;
  }
  // Each shown child gets the key, except CTickHKWnd and classes derived from it. What a child
  // returns is not looked at, so the pane's own keys below work even if a child has used the key.
  ForEachShownChild([&](ITickChild* p) {
    CWnd* w = p->GetChildWnd();
    for (const CRuntimeClass* c = w->GetRuntimeClass(); c; c = c->m_pBaseClass)
      if (strcmp(c->m_lpszClassName, "CTickHKWnd") == 0) return;
    w->SendMessage(WM_KEYDOWN, nChar, 0);
  });
  // Then the pane's own keys.
  if (nChar == VK_UP && (::GetKeyState(VK_CONTROL) & 0x8000)) return ToggleRotateLayout(), TRUE;
  if ((nChar == VK_BACK || nChar == VK_SPACE) && strcmp(GetRuntimeClass()->m_lpszClassName, "CHKPageWnd") != 0) {
    // The tool on the chart lets go; the tabs step.
    if (auto* pTools = dynamic_cast<CToolPaneBase*>(GetToolHostWnd())) pTools->CancelTool();
    // The key counts as handled even if there was no tab to step to, so the base class does not
    // see it.
    return StepTab(nChar), TRUE;
  }
  return FALSE;
}

void CTickPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!HandleKeyDown(nChar, nRepCnt, nFlags)) CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickPaneWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd* pHost = GetToolHostWnd();
  CToolMgr* pTools = pHost ? GetToolMgr() : nullptr;
  if (pTools && pTools->OnHostKeyMsg(pHost, WM_KEYUP, nChar, nRepCnt, nFlags)) return;
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CTickPaneWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd* pHost = GetToolHostWnd();
  if (pHost) {
    CToolMgr* pTools = GetToolMgr();
    if (pTools && pTools->OnHostKeyMsg(pHost, WM_CHAR, nChar, nRepCnt, nFlags)) return;
    // A character while a drawing tool is active is the tool's, not the pane's.
    if (!pTools || pTools->GetActiveToolID() != 0) return;
  }
  CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ---- the tick chart's indicator

BOOL CTickPaneWnd::HasTickIndicator(int nType, int nSubType) {
  // The symbol types for which the menu offers an indicator; type 15 only with sub-type 1 or 2.
  // OnUpdateTickIndicator disables the command for the rest.
  return (nType >= 1 && nType <= 4) || nType == 6 || nType == 9 || nType == 11 || nType == 12 || nType == 13 ||
         (nType == 15 && (nSubType == 1 || nSubType == 2));
}

BOOL CTickPaneWnd::TakeTickIndicator(int nShowInd, int nIndicator) {
  CTickModeData* pData = GetTickModeData();
  if (!pData) return FALSE;
  BOOL bChanged = FALSE;
  if (nShowInd != pData->GetShowInd()) {
    pData->UpdateShowInd(nShowInd);
    bChanged = TRUE;
  }
  // UpdateInd stands on the left of || so that it runs even when the switch above has already
  // changed. The other way round, a new indicator would be lost whenever both change together.
  bChanged = pData->UpdateInd(nIndicator) || bChanged;
  if (!bChanged) return FALSE;
  // The choice holds for the symbol type.
  CString strKey;
  // The choice is stored under the symbol's type as well as in the pane, so SyncTickIndicator can
  // find it again for another symbol of that type.
  if (m_pKey && strKey.LoadString(kIdsTickIndicatorKey) && m_pKey->fnSymbolTypeSetInt(strKey, nIndicator))
    m_pKey->fnUpdateSymbolFile();
  // The chart in the first place draws the indicator: it reloads.
  ITickChild* first = m_slots[0] < 0 ? nullptr : m_children[static_cast<size_t>(m_slots[0])];
  if (first && first->GetChildWnd()->GetSafeHwnd()) first->OnSettingsChange();
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CTickPaneWnd::OnTickIndicator() {
  CTickModeData* pData = GetTickModeData();
  if (!m_pKey || !pData) return;
  CModalGuard guard(this);
  if (!guard) return;
  CTickIndicatorSelectDlg dlg(pData->GetShowInd(), m_pKey->GetSymbolType(), m_pKey->GetSubType(), pData->GetInd(),
                              this);
  if (dlg.DoModal() == IDOK) TakeTickIndicator(dlg.m_bIndicatorOn, dlg.m_nIndicator);
}

void CTickPaneWnd::SyncTickIndicator() {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_pKey) return;
  const int t = m_pKey->GetSymbolType(), s = m_pKey->GetSubType();
  // The dialog object serves here as a table of valid indicators and is not shown. The pane's own
  // value is kept if it suits the symbol's type; otherwise the stored one is tried and then the
  // type's default.
  CTickIndicatorSelectDlg table(pData->GetShowInd(), t, s, pData->GetInd());
  CString strKey;
  strKey.LoadString(kIdsTickIndicatorKey);
  int i = pData->GetInd();
  if (!table.IsIndicatorValid(t, s, i)) {
    // The type's stored choice, else the type's default.
    if (strKey.IsEmpty() || !m_pKey->fnSymbolTypeGetInt(strKey, &i)) i = 0;
    if (!table.IsIndicatorValid(t, s, i)) i = table.GetDefaultIndicator(t, s);
  }
  // A type the table does not know keeps the pane's value.
  if (i == CTickIndicatorSelectDlg::kNoEntries) return;
  // The value settled on is written back for the type and to the pane. The document is marked as
  // modified only if the pane's value really changed.
  if (!strKey.IsEmpty() && m_pKey->fnSymbolTypeSetInt(strKey, i)) m_pKey->fnUpdateSymbolFile();
  if (pData->UpdateInd(i)) SetDocModified(1, 0, 0);
}

// Compares the dialog's choice with the settings and saves only if something differs, so OK
// without a change writes nothing. When there is a change, the selection and both lists are saved
// together.
BOOL CTickPaneWnd::TakeBenchmarkChoice(int nShow, int nSel, const CCheckItemList& list0,
                                       const CCheckItemList& list1) {
  CTickModeData* pData = GetTickModeData();
  if (!pData || !m_pKey) return FALSE;
  BOOL bChanged = FALSE;
  if (nShow != pData->GetShowBenchmark()) {
    pData->SetShowBenchmark(nShow);
    bChanged = TRUE;
  }
  if (nSel != pData->GetBenchmarkSel()) {
    pData->SetBenchmarkSel(nSel);
    bChanged = TRUE;
  }
  // The ticks item by item.
  const CCheckItemList* pChosen[2] = {&list0, &list1};
  for (int k = 0; k < 2; k++) {
    CCheckItemList* pList = pData->GetBenchmark(k);
    // Items are matched by their position, up to the end of the shorter list. Both lists are
    // therefore expected in the same order.
    for (int i = 0; i < pList->GetCount() && i < pChosen[k]->GetCount(); i++) {
      if (pList->IsItemChecked(i) == pChosen[k]->IsItemChecked(i)) continue;
      pList->SetItemChecked(i, pChosen[k]->IsItemChecked(i));
      bChanged = TRUE;
    }
  }
  if (!bChanged) return FALSE;
  SaveBenchmarkSel(m_pKey, pData->GetBenchmarkSel());
  pData->GetBenchmark(0)->SaveToStockKey(m_pKey);
  pData->GetBenchmark(1)->SaveToStockKey(m_pKey);
  // The chart in the first place reads its benchmarks again.
  ITickChild* first = m_slots[0] < 0 ? nullptr : m_children[static_cast<size_t>(m_slots[0])];
  if (first && first->GetChildWnd()->GetSafeHwnd()) first->OnSettingsChange();
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CTickPaneWnd::OnBenchmarkSettings() {
  CTickModeData* pData = GetTickModeData();
  if (!m_pKey || !pData) return;
  CModalGuard guard(this);
  if (!guard) return;
  CBenchmarkChoiceDlg dlg(pData->GetShowBenchmark(), pData->GetBenchmarkSel(), pData->GetBenchmark(0),
                          pData->GetBenchmark(1), this);
  // The result lists belong to the dialog object, so they are copied into the settings while it
  // still exists, and only after OK.
  m_bMenuOpen = TRUE;
  const int nResult = zephDoModal(&dlg, 0, 1, 0);
  m_bMenuOpen = FALSE;
  if (nResult == IDOK)
    TakeBenchmarkChoice(dlg.GetShowFlag(), dlg.GetSelectedList(), *dlg.GetResultList(0), *dlg.GetResultList(1));
}

void CTickPaneWnd::OnUpdateBenchmarkSettings(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  // One list with entries is enough to enable the command. The check mark needs the key and a list
  // too, so ShowBenchmark alone does not set it.
  const BOOL bLists = pData && (pData->GetBenchmark(0)->GetCount() > 0 || pData->GetBenchmark(1)->GetCount() > 0);
  pCmdUI->Enable(m_pKey && bLists);
  pCmdUI->SetCheck(m_pKey && bLists && pData->GetShowBenchmark() ? 1 : 0);
}

void CTickPaneWnd::OnUpdateTickIndicator(CCmdUI* pCmdUI) {
  CTickModeData* pData = GetTickModeData();
  // Both the key and a type with indicators are needed. Without a key the type cannot be asked
  // for, and the command is disabled and unchecked.
  const BOOL bType = m_pKey && HasTickIndicator(m_pKey->GetSymbolType(), m_pKey->GetSubType());
  pCmdUI->Enable(bType && pData);
  pCmdUI->SetCheck(bType && pData && pData->GetShowInd());
}
