/*
 * Hosts one chart window with its scroll bars, buttons, inspector and splitter, and keeps them in
 * step with the pane's mode data. InitPane binds the active symbol to a pooled stock key, creates
 * the window for the main chart type, lays the pane out and requests history. Later changes of
 * symbol, frequency or settings go into the mode data first; then the chart is told and history is
 * requested again. Keys largely become posted commands that return through the message map. Hiding
 * the pane gives its stock key back and showing it binds the symbol again, so handlers have to
 * test both the key and the chart window.
 */
#include "KChartPaneWnd.h"

#include <KorrProxy.h>
#include "PaneRecord.h"

#include <FrequencyUtility.h>
#include <StrUtil.h>
#include <VeltProxy.h>

#include <algorithm>
#include <cstring>

#include "AttrSetHelper.h"
#include "ColorScheme.h"
#include "IStockMgr.h"
#include "KChartCommands.h"
#include "KChartModeData.h"
#include "LinkedSymbolPage.h"
#include "ModifyTool.h"
#include "PageView.h"
#include "PaneSettingsCmd.h"
#include "StockList.h"
#include "SysParam.h"
#include "DCPenGuard.h"
#include "DataInspectBar.h"
#include "TABaseWnd.h"
#include "ToggleInspectorCommand.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zdiag/Diag.h"

#define WM_KCHART_SERVER_NOTIFY (WM_USER + 110)  // 1134: a data server's notification
#define WM_KCHART_LOADED (WM_USER + 524)         // 1548: the chart loaded; lay out again

IMPLEMENT_DYNCREATE(CKChartPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CKChartPaneWnd, CPaneWnd)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(8555, OnIndicatorPages)
  ON_COMMAND_RANGE(8552, 8554, OnZoom)
  ON_COMMAND(8558, OnFreqMenu)
  ON_COMMAND_RANGE(8602, 8615, OnFreqCommand)
  ON_COMMAND_RANGE(8616, 8622, OnMainChartType)
  ON_COMMAND_RANGE(8623, 8633, OnOverlay)
  ON_COMMAND_RANGE(8651, 8867, OnSubIndicator)
  ON_COMMAND(8989, OnHighLowMarks)
  ON_COMMAND(7502, OnToggleTitle)
  ON_COMMAND(8993, OnAddSubChart)
  ON_COMMAND(8994, OnRemoveSubChart)
  ON_COMMAND(8991, OnChooseIndicator)
  ON_COMMAND(8992, OnIndicatorParams)
  ON_UPDATE_COMMAND_UI_RANGE(8991, 8992, OnUpdateActiveIndicator)
  ON_COMMAND(8559, OnExport)
  ON_COMMAND(8995, OnSymbolInput)
  ON_UPDATE_COMMAND_UI(8995, OnUpdateSymbolInput)
  ON_COMMAND(8635, OnChooseCompare)
  ON_COMMAND(kAddToList, OnAddToList)
  ON_COMMAND(kAddToList2, OnAddToList)
  ON_COMMAND_RANGE(6204, 6205, OnStepSymbol)
  ON_UPDATE_COMMAND_UI_RANGE(6204, 6205, OnUpdateStepSymbol)
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_KILLFOCUS()
  ON_WM_SETCURSOR()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_CREATE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_KCHART_SERVER_NOTIFY, OnServerNotify)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_KCHART_LOADED, OnChartLoaded)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_MESSAGE(WM_PANE_FORCE_SYMBOL, OnForceSymbolMsg)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetListMsg)
END_MESSAGE_MAP()

namespace {

constexpr int kKind = 10;
constexpr zdiag::Channel kLog{"workspace.kchart"};
constexpr char kPoolOwner[] = "KChartPane";
// Both scroll bars are created with this id; they are told apart by the message they send, not by
// the id.
constexpr UINT kHScrollID = 8551;
constexpr int kScrollBarSize = 16;
constexpr UINT kButtonBitmap = 57;
// Left to right at the bottom right: frequency, more bars, wider bars, the
// default zoom, indicator settings; their images of bitmap 57 and tooltips.
constexpr UINT kButtonIDs[] = {8558, 8552, 8553, 8554, 8555};
// Entry i of the ids, images and tips describes button i, so the three arrays must keep the same
// order and length. OnFreqMenu relies on the frequency button being entry 0.
constexpr int kButtonImages[] = {10, 1, 2, 3, 7};
constexpr UINT kButtonTips[] = {43655, 43650, 43651, 43652, 43680};
constexpr UINT kFreqMenu = 8600;
constexpr UINT kInspectID = 9096;
constexpr int kSplitterWidth = 2;
constexpr int kSplitterMinLeft = 20;
constexpr UINT_PTR kRotateTimer = 1;  // the symbol rotation's step


}  // namespace

CKChartPaneWnd::CKChartPaneWnd() : m_pPendingCommand(std::make_shared<CChartCommandNone>()) {}
CKChartPaneWnd::~CKChartPaneWnd() = default;

// Clipping the children keeps the background fill of DrawPane from painting over the chart and the
// controls.
BOOL CKChartPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

// Form 1 comes from the settings command, 2 from the indicator button and 3 from
// OpenIndicatorSettings. Nothing opens without mode data or on a locked page.
void CKChartPaneWnd::OpenSheet(int nForm) {
  auto* pData = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  if (!pData || IsPageLocked()) return;
  // The sheet shows every chart pane in its normal state.
  if (nForm != 3) pData->RestorePanes(pData->GetFreq());
  CPaneSettingsCmd(GetPaneFrame()).EditKChartSheet(this, nForm);
}

void CKChartPaneWnd::OnSettings() { OpenSheet(1); }
void CKChartPaneWnd::OnIndicatorPages() { OpenSheet(2); }

// Goes by the active pane: the main chart, pane 0, opens the sheet at form 3. A special main chart
// type gets no sheet.
void CKChartPaneWnd::OpenIndicatorSettings() {
  auto* pData = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  if (!pData) return;
  const int nType = pData->GetMainChartType(pData->GetFreq());
  if (IsSpecialType(nType)) return;
  if (pData->GetActivePane() != 0) {
    kLog.Trace("the sub charts' indicator dialog is not built; nothing opened");
    return;
  }
  OpenSheet(3);
}

// TRUE means that something which is saved has changed. The edited data is copied over in either
// case, so FALSE after the copy still leaves differences that are not saved in place. Comparing
// the saved text before and after keeps an unchanged sheet from marking the document modified.
BOOL CKChartPaneWnd::ApplySettings(const CModeData& edited) {
  auto* pOwn = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  auto* pEdited = dynamic_cast<const CKChartModeData*>(&edited);
  if (!pOwn || !pEdited) return FALSE;
  const CString before = SavedSettingsText(*pOwn);
  *pOwn = *pEdited;
  if (SavedSettingsText(*pOwn) == before) return FALSE;
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CKChartPaneWnd::ApplyModeData(CModeData* pData) {
  auto* pOwn = GetKChartModeData();
  if (!pData || !pOwn) return;
  CKChartModeData old;
  // Copied before ApplySettings overwrites the mode data, because the chart is handed both the old
  // and the new state.
  old = *pOwn;
  if (!ApplySettings(*pData) || !m_hWnd) return;
  CString before, after;
  old.GetActiveSymbol(before);
  pOwn->GetActiveSymbol(after);
  const int nType = pOwn->GetMainChartType(pOwn->GetFreq());
  const BOOL bSymbol = before.CompareNoCase(after) != 0;
  // The new symbol is bound before the chart is created or told, so that GetStockKey already
  // answers for it.
  if (bSymbol) BindSymbol();
  if (nType != m_nMainType || !m_pChart) {
    // CreateChartWnd makes a new window before it destroys the old one, so an equal pointer
    // afterwards does mean that the same window was kept.
    CTABaseWnd* pKept = m_pChart;
    if (CreateChartWnd(nType)) {
      // A kept window takes the change as one (heights, active pane); a new one starts.
      if (m_pChart == pKept)
        m_pChart->OnModeDataChanged(&old, pOwn, bSymbol);
      else
        m_pChart->ApplySettings();
      // Set on success alone; after a failure there is no chart, and the next change of settings
      // tries to create one again.
      m_nMainType = nType;
      LayoutPane();
    }
  } else {
    m_pChart->OnModeDataChanged(&old, pOwn, bSymbol);
  }
  RequestHistData();
  UpdateRotationTimer();
  Invalidate();
}

void CKChartPaneWnd::OnZoom(UINT nID) {
  if (!m_pChart || !m_pChart->m_hWnd) return;
  const int changed = m_pChart->HandleZoomCommand(nID);
  // A click on a zoom button can take the focus away; taking it back keeps the keys coming to this
  // pane.
  SetFocus();
  if (changed) SetDocModified(1, 0, 0);
}

// Keys are swapped on main chart type 0 alone. There 33, 34, 39 and 93 become 91 at once, while 65
// stays 65 unless a tool is tracking or Ctrl is held, when it becomes 91 too.
UINT CKChartPaneWnd::TranslateToolKey(UINT nKey) {
  CKChartModeData* pData = GetKChartModeData();
  if (!m_pChart || !pData || pData->GetMainChartType(pData->GetFreq()) != 0) return nKey;
  switch (nKey) {
    case 33: case 34: case 39: case 93: return 91;
    case 65: case 81: case 97: case 113:
      return m_pChart->IsToolTracking() || ::GetKeyState(VK_CONTROL) < 0 ? 91 : nKey;
    default: return nKey;
  }
}

bool CKChartPaneWnd::RouteToolKey(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_pChart) return false;
  // VK_RIGHT is 39, which TranslateToolKey would turn into 91 on a type 0 chart, so it is passed
  // on unchanged.
  const UINT key = nChar == VK_RIGHT ? nChar : TranslateToolKey(nChar);
  return m_pChart->RouteKeyToTool(WM_KEYDOWN, key, nRepCnt, nFlags) != FALSE;
}

namespace {

// The character TranslateMessage made of a key is queued before the key
// arrives here; a key that opened its command leaves none to start a symbol
// entry on the page.
void DropKeyChar(HWND hWnd, char ch) {
  // Looks first without removing, so that a different character waiting in the queue stays there.
  MSG msg;
  if (::PeekMessage(&msg, hWnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) && msg.wParam == static_cast<WPARAM>(ch))
    ::PeekMessage(&msg, hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
}

}  // namespace

// Returns true when the key is used up; OnKeyDown gives the others to the base class. There are
// two key layouts: the first block serves keyboard type 0 and also the case of no system
// parameters, the rest serves the other types. In both, an active drawing tool is offered a key
// before the chart's plain meaning applies.
bool CKChartPaneWnd::HandleKey(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_pChart || !m_pChart->m_hWnd) return false;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  // Posted, not sent, so the command runs after this key message has been dealt with.
  auto post = [this](UINT nID) { PostMessage(WM_COMMAND, nID, 0); };
  CToolMgr* pMgr = GetToolMgr();
  const bool tool = pMgr && pMgr->GetActiveToolID() != 0;
  if (!g_pSysParam || g_pSysParam->GetKeyBoardType() == 0) {
    if (nChar == VK_F4) {
      CToggleInspectorCommand().Execute(this);
      // The active tool is read again after the command has run. F4 counts as used whatever the
      // tool or the chart answers; the call is made for its effect.
      return (pMgr && pMgr->GetActiveToolID() != 0 ? RouteToolKey(nChar, nRepCnt, nFlags)
                                                    : m_pChart->HandleKeyDown(nChar, nRepCnt, nFlags)) || true;
    }
    // With a drawing tool the key is the tool's; one it does not take
    // (this chart's tools take few) keeps its meaning below.
    if (tool) {
      // Ctrl with plus or minus zooms even while a tool is active. The tool is still offered the
      // key, but its answer no longer matters.
      const bool zoom = ctrl && (nChar == VK_ADD || nChar == VK_SUBTRACT);
      if (zoom) post(nChar == VK_ADD ? 8553 : 8552);
      if (RouteToolKey(nChar, nRepCnt, nFlags) || zoom) return true;
    }
    if (ctrl && nChar == VK_LEFT) return post(8553), true;
    if (ctrl && nChar == VK_RIGHT) return post(8552), true;
    // Home does two things: it posts the default zoom and still goes to the chart, and it counts
    // as used either way.
    if (nChar == VK_HOME) post(8554);
    return m_pChart->HandleKeyDown(nChar, nRepCnt, nFlags) || nChar == VK_HOME;
  }
  // Stepping through the symbols comes ahead of the tool, so in this layout a tool does not get
  // Page Up or Page Down.
  if (nChar == VK_PRIOR) return post(6204), true;
  if (nChar == VK_NEXT) return post(6205), true;
  // The commands listed here run besides the tool, which gets the key as well. A key that neither
  // takes falls through to the tables below.
  if (tool) {
    bool handled = false;
    if (ctrl && nChar == VK_HOME) post(8554), handled = true;
    if (nChar == VK_ADD) post(8553), handled = true;
    if (nChar == VK_SUBTRACT) post(8552), handled = true;
    if (nChar == VK_F2) CToggleInspectorCommand().Execute(this), handled = true;
    if (RouteToolKey(nChar, nRepCnt, nFlags) || handled) return true;
  }
  if (ctrl) {
    switch (nChar) {
      case VK_HOME: return post(8554), true;
      case VK_F3: return CToggleGridCommand().Execute(this), true;
      case VK_F4: return post(8989), true;
      case 'D': return CToggleRunSwitchCommand(CKChartModeData::kDeductionMarks).Execute(this), true;
      case 'M': return CToggleRunSwitchCommand(CKChartModeData::kMAValueLabels).Execute(this), true;
      case VK_F10: return CToggleValueAxisCommand().Execute(this), true;
      default: break;  // other Ctrl keys as the plain ones
    }
  }
  switch (nChar) {
    case VK_F7: return post(8993), true;
    case VK_F8: return post(8991), true;
    case VK_F9: return CToggleMaximizeCommand().Execute(this), true;
    case VK_F12: return post(8992), true;
    case VK_MULTIPLY: return DropKeyChar(m_hWnd, '*'), post(6115), true;
    case VK_ADD: return post(8553), true;
    case VK_SUBTRACT: return post(8552), true;
    case VK_F2: return CToggleInspectorCommand().Execute(this), true;
    case VK_F3: return CToggleRunSwitchCommand(CKChartModeData::kValueLabels).Execute(this), true;
    case VK_F6: return post(8995), true;  // the symbol input
    default: return m_pChart->HandleKeyDown(nChar, nRepCnt, nFlags);
  }
}

// Serves keyboard type 1 alone, and from the function keys F2 to F24 without F5. HandleKey decides
// whether the key was used, called with a repeat count of 1 and no flags.
BOOL CKChartPaneWnd::OnHotKey(UINT nVKey, BOOL* pDefault) {
  if (pDefault) *pDefault = TRUE;
  const bool chartKey = nVKey == VK_ADD || nVKey == VK_SUBTRACT || (nVKey >= VK_F2 && nVKey <= VK_F4) ||
                        (nVKey >= VK_F6 && nVKey <= VK_F24);
  if (!chartKey || !g_pSysParam || g_pSysParam->GetKeyBoardType() != 1) return FALSE;
  return HandleKey(nVKey, 1, 0) ? TRUE : FALSE;
}

void CKChartPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!HandleKey(nChar, nRepCnt, nFlags)) CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CKChartPaneWnd::GetCurrentSymbol(CString* pSymbol) { return GetSettingsSymbol(kKind, pSymbol); }

void CKChartPaneWnd::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

CKChartModeData* CKChartPaneWnd::GetKChartModeData() {
  return dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
}

// The key is looked up by name on each call instead of being kept. It is null while no symbol is
// bound, as when the pane is hidden, so callers must test it.
CStockKey* CKChartPaneWnd::GetStockKey() {
  return m_bPoolInit && !m_strPooled.IsEmpty() ? m_pool.GetPoolStockKey(m_strPooled) : nullptr;
}

// With neither a chart window nor mode data there is nothing to work from and 8 is returned.
int CKChartPaneWnd::GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) {
  if ((!m_pChart || !m_pChart->m_hWnd) && !pData) return 8;
  return CTABaseWnd::GetEffectiveFreq(pKey, pData);
}

bool CKChartPaneWnd::IsIntradayUnavailable() {
  // No exchange here serves end-of-day data only: CExchAuthUtil::IsEOD tells
  // that the day is over, which would hide every minute chart after the
  // close. The notice waits for an entitlement that says so.
  return false;
}

// Type 5 has no entry because CreateChartWnd turns it into 1 before asking. A null result makes
// the creation fail.
LPCSTR CKChartPaneWnd::GetChartClassName(int nType) {
  switch (nType) {
    case 0:
    case 1:
    case 2: return "CTAChartWnd";
    case 3: return "COXChartWnd";
    case 4: return "CDuelChartWnd";
    case 6: return "CTLBChartWnd";
    default: return nullptr;
  }
}

// Tools work on the chart window and not on this pane, so there is no host until the chart exists.
CWnd* CKChartPaneWnd::GetToolHostWnd() { return m_pChart && m_pChart->m_hWnd ? m_pChart : nullptr; }

BOOL CKChartPaneWnd::CancelToolMode(int) {
  CTABaseWnd* pChart = m_pChart && m_pChart->m_hWnd ? m_pChart : nullptr;
  CToolMgr* pMgr = pChart ? pChart->GetToolMgr() : nullptr;
  if (!pMgr) return FALSE;
  // With the modify tool active but no figure selected there is nothing to cancel, and the tool
  // stays.
  if (pMgr->GetActiveToolID() == CToolMgr::kModifyTool) {
    CModifyTool* pModify = GetModifyTool(pMgr);
    if (!pModify || pModify->GetSelected(pChart) < 0) return FALSE;
  }
  // Cancel mode goes first, so that a mouse capture held by the chart ends while its tool is still
  // in place.
  pChart->SendMessage(WM_CANCELMODE);
  pChart->CancelTool();
  pChart->Invalidate(FALSE);
  // The frame's arrow command: the pane frame makes the selection tool active.
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->SendMessage(WM_COMMAND, CToolMgr::ID_TOOL_FIRST);
  ::ClipCursor(nullptr);
  return TRUE;
}

// On TRUE m_pChart is a usable window, either the kept one or a new one. On FALSE it is null,
// since each failure path drops the old chart too; no chart of a former type stays behind. The
// caller applies the settings and lays the pane out.
BOOL CKChartPaneWnd::CreateChartWnd(int nType) {
  CKChartModeData* pData = GetKChartModeData();
  auto drop = [this] {
    if (m_pChart && m_pChart->m_hWnd) m_pChart->DestroyWindow();
    m_pChart = nullptr;
  };
  if (!pData) {
    drop();
    return FALSE;
  }
  // One technical-analysis chart serves types 0, 1, 2 and 5.
  const auto plain = [](int t) { return t == 0 || t == 1 || t == 2 || t == 5; };
  const int nCurrent = pData->GetMainChartType(pData->GetFreq());
  if (m_pChart && plain(nType) && plain(nCurrent) && m_pChart->IsKindOf(CRuntimeClass::FromName("CTAChartWnd")))
    return TRUE;
  // Mapped before the class lookup and the child id, so type 5 gets the class of type 1 and id
  // 101.
  if (nType == 5) nType = 1;
  LPCSTR pszClass = GetChartClassName(nType);
  CRuntimeClass* pClass = pszClass ? CRuntimeClass::FromName(pszClass) : nullptr;
  CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
  // A class that is found but is no chart window gives null here; the object is then deleted and
  // the creation fails.
  auto* pChart = dynamic_cast<CTABaseWnd*>(pObject);
  if (!pChart) {
    delete pObject;
    kLog.Trace("no chart window for main chart type %d", nType);
    drop();
    return FALSE;
  }
  if (!pChart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      100 + nType)) {
    delete pChart;
    drop();
    return FALSE;
  }
  // The old window goes once the new one has been created.
  drop();
  m_pChart = pChart;
  // The page's drawing tools draw on the chart.
  m_pChart->SetToolMgr(GetToolMgr());
  return TRUE;
}

// Makes the pool hold the active symbol of the mode data, and no other for this pane. It can be
// called at any time: an unchanged symbol that still has its key returns early, and an empty one
// just releases the old key.
void CKChartPaneWnd::BindSymbol() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return;
  // A pool that failed to start is tried again on the next call.
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init(kPoolOwner) != FALSE;
  CString strSymbol;
  pData->GetActiveSymbol(strSymbol);
  strSymbol.Trim();
  if (!m_strPooled.IsEmpty() && m_strPooled.CompareNoCase(strSymbol) == 0 && GetStockKey()) return;
  if (!m_strPooled.IsEmpty()) m_pool.DelPoolStockKey(m_strPooled);
  // Emptied before the new symbol is added, so that a failed add leaves no name behind and
  // GetStockKey answers null.
  m_strPooled.Empty();
  if (strSymbol.IsEmpty() || !m_pool.AddPoolStockKey(strSymbol, 0, 1)) return;
  m_strPooled = strSymbol;
  // The figures stored in the page for this symbol.
  if (CPaneRecord* pRecord = GetPaneRecord()) pRecord->LoadToolData(m_strPooled);
  if (m_pChart && m_pChart->m_hWnd) m_pChart->IsDataCurrent(GetStockKey());
}

// A result of -1 makes the creation of the pane fail, so each control must exist before the next
// step. The controls start with empty rectangles; LayoutPane places them later.
int CKChartPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  IColorScheme* pScheme = GetColorScheme(this);
  if (!m_hScroll.Create(WS_CHILD | WS_VISIBLE | FSB_FLAT, CRect(0, 0, 0, 0), this, kHScrollID,
                        pScheme ? pScheme->GetStyle() : 0))
    return -1;
  // Created hidden, unlike the horizontal bar: LayoutControls shows it for charts that use it.
  if (!m_vScroll.Create(WS_CHILD | FSB_VERT | FSB_FLAT, CRect(0, 0, 0, 0), this, kHScrollID,
                        pScheme ? pScheme->GetStyle() : 0))
    return -1;
  if (!m_inspect.Create(this, kInspectID)) return -1;
  if (!m_tip.Create(this)) return -1;
  BuildTypedCodes();
  for (int i = 0; i < kButtons; i++) {
    if (!m_buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), this, kButtonIDs[i]))
      return -1;
    m_buttons[i].SetBitmap(kButtonBitmap, 16, 16, kButtonImages[i]);
    m_tip.AddTool(&m_buttons[i], CStrUtil::LoadResourceString(kButtonTips[i]));
  }
  return 0;
}

void CKChartPaneWnd::SetHScrollInfo(const SCROLLINFO& si) {
  if (!m_hScroll.m_hWnd) return;
  // The bar takes a pointer it may write through, so the caller's structure is copied.
  SCROLLINFO copy = si;
  m_hScroll.SetScrollInfo(&copy, TRUE);
}

// The pane owns the scroll bars but has no position of its own; the chart decides what a scroll
// means and sets the bars through the functions here.
void CKChartPaneWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_pChart && m_pChart->m_hWnd) m_pChart->HandleHScroll(nSBCode, nPos, pScrollBar);
}

void CKChartPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_pChart && m_pChart->m_hWnd) m_pChart->HandleVScroll(nSBCode, nPos, pScrollBar);
}

void CKChartPaneWnd::SetVScrollInfo(const SCROLLINFO& si) {
  if (!m_vScroll.m_hWnd) return;
  SCROLLINFO copy = si;
  m_vScroll.SetScrollInfo(&copy, TRUE);
}

void CKChartPaneWnd::SetVScrollPos(int nPos) {
  if (m_vScroll.m_hWnd) m_vScroll.SetScrollPos(nPos, TRUE);
}

BOOL CKChartPaneWnd::GetVScrollInfo(SCROLLINFO* pInfo) {
  return m_vScroll.m_hWnd && pInfo && m_vScroll.GetScrollInfo(pInfo);
}

// Places the scroll bars and buttons and returns what is left for the chart. With five buttons, an
// area of 500 by 300 gives a scroll bar 420 wide and 80 pixels of buttons, both 16 high at y 284.
// The chart gets 500 by 284, or 484 by 284 beside a vertical bar.
CRect CKChartPaneWnd::LayoutControls(const CRect& rcClient) {
  CRect rc = rcClient;
  // The bottom 16 pixels: the scroll bar, then the buttons in the last 80.
  const int bar = rc.Height() > kScrollBarSize ? kScrollBarSize : 0;
  const int buttons = std::min<int>(kButtons * kScrollBarSize, rc.Width());
  if (m_hScroll.m_hWnd) {
    m_hScroll.MoveWindow(rc.left, rc.bottom - bar, rc.Width() - buttons, bar);
    m_hScroll.Invalidate(FALSE);
  }
  for (int i = 0; i < kButtons; i++)
    if (m_buttons[i].m_hWnd)
      m_buttons[i].MoveWindow(rc.right - buttons + i * kScrollBarSize, rc.bottom - bar, bar ? kScrollBarSize : 0, bar);
  rc.bottom -= bar;
  // The right column above the bottom bar, only for a chart with a vertical scale bar.
  const bool vert = m_pChart && m_pChart->m_hWnd && m_pChart->UsesVScrollBar() && rc.Width() > kScrollBarSize;
  if (m_vScroll.m_hWnd) {
    m_vScroll.MoveWindow(vert ? rc.right - kScrollBarSize : 0, rc.top, vert ? kScrollBarSize : 0,
                         vert ? rc.Height() : 0);
    m_vScroll.ShowWindow(vert ? SW_SHOW : SW_HIDE);
  }
  if (vert) rc.right -= kScrollBarSize;
  return rc;
}

// The pane's own setting wins. Without it the system option applies, and then just for the active
// pane of a page with a single frame. Special chart types show no inspector in either case.
bool CKChartPaneWnd::IsInspectorShown() {
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return false;
  const int nType = pData->GetMainChartType(pData->GetFreq());
  if (IsSpecialType(nType)) return false;
  if (pData->GetFixedShowInspectWnd()) return true;
  if (!g_pSysParam || !g_pSysParam->GetSingleFrameDockingInspect()) return false;
  CPageViewWnd* pView = GetPageView();
  if (!pView || !pView->GetActivePageLayout()) return false;
  return pView->GetActivePane() == this && pView->GetPaneFrameCount() == 1;
}

// Takes the inspector's strip and the splitter off the left side of rc, which the caller then uses
// for the rest.
void CKChartPaneWnd::LayoutInspector(CRect& rc) {
  if (!m_inspect.m_hWnd) return;
  if (!IsInspectorShown() || IsIntradayUnavailable()) {
    // An empty rectangle is the sign that there is no splitter; the mouse and cursor handlers test
    // it.
    m_rcSplitter.SetRectEmpty();
    m_inspect.MoveWindow(0, 0, 0, 0);
    m_inspect.ShowWindow(SW_HIDE);
    return;
  }
  CKChartModeData* pData = GetKChartModeData();
  int width = pData ? pData->GetInspWndWidth() : CKChartModeData::kDefaultInspWndWidth;
  // Between 20 pixels and a third of the width: of 900 pixels, a stored 400 becomes 300. The inner
  // min and max keep the lower limit from passing the upper one in a narrow pane, as std::clamp
  // requires: 10 pixels give the limits 10 and 20.
  width = std::clamp(width, std::min(kSplitterMinLeft, rc.Width()), std::max(kSplitterMinLeft, rc.Width() / 3));
  m_inspect.MoveWindow(rc.left, rc.top, width, rc.Height());
  m_inspect.ShowWindow(SW_SHOW);
  m_rcSplitter.SetRect(rc.left + width, rc.top, rc.left + width + kSplitterWidth, rc.bottom);
  // With a width of 300 from the left edge 0, the splitter covers 300 to 302 and the rest starts
  // at 302.
  rc.left = m_rcSplitter.right;
  InvalidateRect(&m_rcSplitter, FALSE);
}

// Inverts the pixels, so a second call with the same rectangle removes the bar. Calls must
// therefore come in pairs, with m_rcDragBar unchanged between drawing and erasing.
void CKChartPaneWnd::DrawDragBar() {
  if (m_rcDragBar.IsRectEmpty()) return;
  CClientDC dc(this);
  CBrush brush(RGB(128, 128, 128));
  CDCBrushGuard guard(&dc, &brush);
  dc.PatBlt(m_rcDragBar.left, m_rcDragBar.top, m_rcDragBar.Width(), m_rcDragBar.Height(), PATINVERT);
}

void CKChartPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_rcSplitter.IsRectEmpty() || !m_rcSplitter.PtInRect(point)) {
    CPaneWnd::OnLButtonDown(nFlags, point);
    return;
  }
  // Starts a drag that lasts until EndSplitterDrag. Capture keeps the mouse messages coming to the
  // pane, and the cursor is confined to its client area.
  m_bSplitDrag = true;
  SetCapture();
  CRect rcClip;
  GetClientRect(&rcClip);
  ClientToScreen(&rcClip);
  ::ClipCursor(&rcClip);
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
  m_rcDragBar = m_rcSplitter;
  DrawDragBar();
}

void CKChartPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bSplitDrag) {
    if (!m_rcSplitter.IsRectEmpty() && m_rcSplitter.PtInRect(point)) ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    CPaneWnd::OnMouseMove(nFlags, point);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  // Erases the bar at its old place before the rectangle moves. In a pane 900 wide, a pointer at
  // 350 gives 349, which is held to 300.
  DrawDragBar();
  // At least 20 pixels from the left edge, at most a third of the width.
  const int left = std::clamp(static_cast<int>(point.x) - kSplitterWidth / 2, rc.left + kSplitterMinLeft,
                              std::max(rc.left + kSplitterMinLeft, rc.left + rc.Width() / 3));
  m_rcDragBar.SetRect(left, m_rcSplitter.top, left + kSplitterWidth, m_rcSplitter.bottom);
  DrawDragBar();
}

// Ends a drag by button, lost capture or lost focus, and does nothing when none is running. The
// new width is kept with bApply alone; otherwise the splitter stays where it was.
void CKChartPaneWnd::EndSplitterDrag(bool bApply, CPoint) {
  if (!m_bSplitDrag) return;
  // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED and its
  // handler would otherwise enter here again.
  m_bSplitDrag = false;
  DrawDragBar();
  ::ClipCursor(nullptr);
  // Copied because the rectangle is emptied before the new width is worked out from it.
  const CRect bar = m_rcDragBar;
  m_rcDragBar.SetRectEmpty();
  if (GetCapture() == this) ReleaseCapture();
  if (!bApply) return;
  CRect rc;
  GetClientRect(&rc);
  // The width is the page's: it is saved with it.
  if (CKChartModeData* pData = GetKChartModeData()) {
    const int width = bar.left - rc.left;
    // A drag that ends where it began does not mark the document modified.
    if (width != pData->GetInspWndWidth()) {
      pData->SetInspWndWidth(width);
      SetDocModified(2, 0, 0);
    }
  }
  LayoutPane();
}

void CKChartPaneWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bSplitDrag) EndSplitterDrag(true, point);
  else CPaneWnd::OnLButtonUp(nFlags, point);
}

void CKChartPaneWnd::OnCaptureChanged(CWnd* pWnd) {
  // Capture taken away mid-drag: the bar goes and the cursor is free again.
  if (m_bSplitDrag && pWnd != this) EndSplitterDrag(false, CPoint());
  CPaneWnd::OnCaptureChanged(pWnd);
}

void CKChartPaneWnd::OnKillFocus(CWnd* pNewWnd) {
  EndSplitterDrag(false, CPoint());
  CPaneWnd::OnKillFocus(pNewWnd);
}

// Answering here keeps the default handler from putting the normal cursor back over the splitter
// or during a drag.
BOOL CKChartPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (m_bSplitDrag || (!m_rcSplitter.IsRectEmpty() && m_rcSplitter.PtInRect(pt))) {
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    return TRUE;
  }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The order matters: the inspector takes its strip on the left first, so the scroll bars and
// buttons are laid out in the remaining area and the chart gets what they leave.
void CKChartPaneWnd::LayoutPane() {
  if (!m_pChart || !m_pChart->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  LayoutInspector(rc);
  const CRect rcChart = LayoutControls(rc);
  m_pChart->MoveWindow(&rcChart);
}

BOOL CKChartPaneWnd::PreTranslateMessage(MSG* pMsg) {
  // The tooltip has to see the mouse messages of the buttons, which go to the buttons and not to
  // this pane.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CPaneWnd::PreTranslateMessage(pMsg);
}

BOOL CKChartPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  // Only typed characters are the chart's to claim.
  if (pMsg && pMsg->message == WM_CHAR && m_pChart && m_pChart->m_hWnd && m_pChart->IsChartKeyMessage(pMsg))
    return TRUE;
  return CPaneWnd::IsToolKeyMessage(pMsg);
}

void CKChartPaneWnd::OnFreqMenu() {
  CMenu menu;
  if (!menu.LoadMenu(kFreqMenu)) return;
  CMenu* pTop = menu.GetSubMenu(0);
  CMenu* pPopup = pTop ? pTop->GetSubMenu(0) : nullptr;
  if (!pPopup) return;
  PrepareFrequencyItems(pPopup);
  CRect rc;
  m_buttons[0].GetWindowRect(&rc);
  // The menu returns the chosen id instead of sending a command, so the switch is made directly
  // below; 0 means that it was closed without a choice.
  const UINT nID = static_cast<UINT>(pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, rc.left,
                                                           rc.top, this));
  if (nID) SwitchFrequency(nID);
}

void CKChartPaneWnd::OnFreqCommand(UINT nID) { SwitchFrequency(nID); }

BOOL CKChartPaneWnd::SwitchFrequency(UINT nID) {
  CKChartModeData* pData = GetKChartModeData();
  CStockKey* pKey = GetStockKey();
  const int nFreq = CFrequencyUtility::SwitchFrequencyType(nID);
  // Compared with the frequency in effect, which is worked out from the key and need not be the
  // stored one. An id that stands for no frequency gives 0 and is refused, as is a pane without a
  // bound symbol.
  if (!pData || !pKey || !nFreq || nFreq == GetEffectiveFreq(pKey, pData)) return FALSE;
  pData->SetFreq(nFreq);
  // The mode data already holds the new frequency when the chart is told.
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnFreqChanged();
  RequestHistData();
  SetDocModified(2, 0, 0);
  return TRUE;
}

// Runs once until m_bInit is cleared. The symbol is bound before the chart is created, so its key
// is there when the settings are applied; the layout needs the chart window and comes after it.
void CKChartPaneWnd::InitPane() {
  if (IsInitialized()) return;
  CPaneWnd::InitPane();
  CKChartModeData* pData = GetKChartModeData();
  if (!pData) return;
  // No symbol yet: the list's first becomes the active one.
  CString strSymbol;
  pData->GetActiveSymbol(strSymbol);
  strSymbol.Trim();
  if (strSymbol.IsEmpty() && GetFirstListSymbol(strSymbol)) pData->SetActiveSymbol(strSymbol, FALSE, FALSE);
  BindSymbol();
  const int nType = pData->GetMainChartType(pData->GetFreq());
  if (!CreateChartWnd(nType)) return;
  m_pChart->ApplySettings();
  LayoutPane();
  RequestHistData();
  m_nMainType = nType;
  RefreshLayout();
  UpdateRotationTimer();
}

void CKChartPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (!bShow) {
    // Hidden panes hold no subscription.
    if (!m_strPooled.IsEmpty()) m_pool.DelPoolStockKey(m_strPooled);
    m_strPooled.Empty();
  } else if (IsUpdatePending()) {
    SetUpdatePending(FALSE);
    // InitPane returns at once on an initialized pane, so the flag is cleared to let a reset that
    // arrived while hidden run it in full.
    m_bInit = FALSE;
    InitPane();
  } else if (IsInitialized()) {
    // Hiding released the key and emptied the name, so this adds the symbol to the pool again
    // before the chart updates.
    BindSymbol();
    if (m_pChart) m_pChart->UpdateTick();
    RequestHistData();
    if (m_hWnd) SendMessage(WM_KCHART_LOADED);
  }
  if (m_pChart) m_pChart->OnPaneShown(bShow != FALSE);
}

void CKChartPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimized pane has no area worth dividing, so the old layout stays.
  if (IsInitialized() && nType != SIZE_MINIMIZED) LayoutPane();
}

void CKChartPaneWnd::OnDestroy() {
  KillTimer(kRotateTimer);
  // The chart goes before the keys are cleared, so that no chart is left to ask for one.
  if (m_pChart && m_pChart->m_hWnd) m_pChart->DestroyWindow();
  m_pChart = nullptr;
  if (m_bPoolInit) m_pool.ClearPoolStockKey();
  m_strPooled.Empty();
  CPaneWnd::OnDestroy();
}

// The pool sees the record first and nAccepted tells whether it took it. The chart is then told in
// either case, but the key's data is read again just for accepted records. Nothing is done before
// the pane is initialized and has a chart.
LRESULT CKChartPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int nKind = static_cast<int>(wParam);
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  if (!IsInitialized() || !m_pChart || !m_pChart->m_hWnd) return 0;
  const int nAccepted = m_bPoolInit ? m_pool.DoVeltSDataNotify(nKind, pRecord) : 0;
  if (nKind == 1 || nKind == 2) {
    // A reset while hidden waits for the pane to show again.
    if (!IsWindowVisible()) {
      // ShowPane finds the mark and initializes the pane again.
      SetUpdatePending(TRUE);
      return 0;
    }
  }
  CStockKey* pKey = GetStockKey();
  if (nKind == 10 && nAccepted && pKey && pRecord) {
    // Another frequency's history changed: nothing of this chart's.
    uint16_t code = 0;
    // The 16-bit history code lies at byte 20 of the record; copying it out avoids a read at an
    // unaligned address.
    std::memcpy(&code, static_cast<const unsigned char*>(pRecord) + 20, sizeof code);
    if (code != pKey->beta_From(GetEffectiveFreq(pKey, GetKChartModeData()))) return nAccepted;
  }
  m_pChart->OnQuoteNotify(nKind, pRecord, nAccepted);
  if (nAccepted && pKey) {
    if (nKind == 3) {
      // The own quote: the history's newest bars again (a cheap read) and the live bar.
      pKey->ClearMinTickCache();
      RequestHistData();
    } else if (nKind == 4 || nKind == 5 || nKind == 6) {
      if (nKind == 6) pKey->ClearMinTickCache();
      UpdateLastBars(pKey);
      if (nKind != 6) m_pChart->IsDataCurrent(pKey);
    } else if (nKind == 10) {
      RequestHistData();
    }
    if (nKind >= 3 && nKind <= 6) m_pChart->InvalidateTitle();
  }
  return nAccepted;
}

// The table depends on the keyboard type and is built anew as a whole; assigning it frees the
// former one.
void CKChartPaneWnd::BuildTypedCodes() {
  m_pTypedCodes = std::make_unique<CTypedCodeTable>();
  m_pTypedCodes->Build(3, g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0);
}

LRESULT CKChartPaneWnd::OnServerNotify(WPARAM wParam, LPARAM lParam) {
  // A service broadcast of record 12: the typed codes changed (the keyboard type).
  if (wParam == KORR_NOTIFY_CALL && lParam) {
    if (reinterpret_cast<const KORR_NOTIFY*>(lParam)->nCode == 12) BuildTypedCodes();
    return 0;
  }
  // What is left is a data server's notification: wParam is 0 and lParam points to the code, which
  // is copied out before the chart gets it.
  if (wParam != 0 || !lParam || !m_pChart || !m_pChart->m_hWnd) return 0;
  int nCode = 0;
  std::memcpy(&nCode, reinterpret_cast<const void*>(lParam), sizeof nCode);
  m_pChart->OnServerNotify(nCode);
  return 0;
}

LRESULT CKChartPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!m_pChart || !m_pChart->m_hWnd) return 0;
  if (CStockKey* pKey = GetStockKey()) {
    // The buffer is cleared before the quote and the history are read, so old bars do not mix with
    // the new ones. The chart is refreshed last.
    pKey->ClearBuffer(kHistoryBlock);
    pKey->UpdateQuote();
    pKey->UpdateData(kHistoryBlock);
  }
  if (m_inspect.m_hWnd) m_inspect.SendMessage(WM_DATA_RESET);
  RequestHistData();  // the last bars follow
  m_pChart->Refresh();
  return 0;
}

BOOL CKChartPaneWnd::GetFirstListSymbol(CString& strSymbol) {
  CKChartModeData* pData = GetKChartModeData();
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  return pData && pMgr && pMgr->GetFirstSymbolOfList(strSymbol, &pData->GetListID()) && !strSymbol.IsEmpty();
}

// Steps to the previous (6204) or next (6205) symbol of the pane's list. FALSE when the symbol is
// locked, the list is missing or empty, or the step leads back to the same symbol, as in a list of
// one.
BOOL CKChartPaneWnd::StepSymbol(UINT nID) {
  CKChartModeData* pData = GetKChartModeData();
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  if (!pData || pData->GetLockSymbol() || !pMgr || (nID != 6204 && nID != 6205)) return FALSE;
  CListID id = pData->GetListID();
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return FALSE;
  CStringArray ids;
  for (int i = 0; i < pList->GetCount(); i++) {
    CString s;
    if (pList->GetSymbolID(i, s)) ids.Add(s);
  }
  // The names have been copied, so the list can be released before any of the returns below.
  pList->Release();
  const int n = static_cast<int>(ids.GetSize());
  if (n == 0) return FALSE;
  CString current;
  pData->GetActiveSymbol(current);
  // The entry before or after the active one, round at both ends; the first
  // when the active symbol is not listed.
  CString next = ids[0];
  // In a list of 5, the step back from entry 0 gives (0 + 5 - 1) % 5 = 4, and the step on from
  // entry 4 gives 0. The loop does not stop at a match, so a symbol listed twice steps from its
  // last place.
  for (int i = 0; i < n; i++)
    if (ids[i] == current) next = ids[nID == 6205 ? (i + 1) % n : (i + n - 1) % n];
  next.Trim();
  if (next.IsEmpty() || next == current) return FALSE;
  // On a link page the linked frames take the symbol and this pane keeps its own.
  if (OpenLinkedSymbolPage(GetPageView(), next, FormatListLinkText(id))) return TRUE;
  if (!SetSymbol(next, FALSE)) return FALSE;
  SyncSymbol("");
  SendSymbolLink(next, nullptr, "");
  return TRUE;
}

// A step from the keyboard or the rotation timer leaves no command-bar menu
// open over the chart of the new symbol.
void CKChartPaneWnd::OnStepSymbol(UINT nID) {
  CStepSymbolCommand(nID).Execute(this);
  if (auto& fn = GetPaneHooks().fnHidePopupBar) fn(this);
}

void CKChartPaneWnd::OnUpdateStepSymbol(CCmdUI* pCmdUI) {
  CKChartModeData* pData = GetKChartModeData();
  pCmdUI->Enable(pData && !pData->GetLockSymbol());
}

void CKChartPaneWnd::UpdateRotationTimer() {
  CKChartModeData* pData = GetKChartModeData();
  if (!m_hWnd) return;
  // The cycle time is in seconds: 5 sets a timer of 5000 ms. Setting it again under the same id
  // replaces the running timer, so the wait starts over.
  if (pData && pData->GetSymbolRotate() && pData->GetSymbolCycleTime() > 0)
    SetTimer(kRotateTimer, static_cast<UINT>(pData->GetSymbolCycleTime()) * 1000, nullptr);
  else
    KillTimer(kRotateTimer);
}

void CKChartPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  // Sent as a command, so a rotation step takes the same way as a step from the keyboard.
  if (nIDEvent == kRotateTimer && IsInitialized()) SendMessage(WM_COMMAND, 6205, 0);
  CPaneWnd::OnTimer(nIDEvent);
}

// bForce passes over the lock and the test for the same symbol. FALSE means the symbol was not
// taken. The order is fixed: BindSymbol reads the symbol from the mode data, and the chart then
// works with the key that it bound.
BOOL CKChartPaneWnd::SetSymbol(LPCSTR lpszSymbol, BOOL bForce) {
  CKChartModeData* pData = GetKChartModeData();
  if (!lpszSymbol || !*lpszSymbol || !pData) return FALSE;
  if (pData->GetLockSymbol() && !bForce) return FALSE;
  CString strOld;
  pData->GetActiveSymbol(strOld);
  if (GetStockKey() && !bForce && strOld.CompareNoCase(lpszSymbol) == 0) return FALSE;
  if (!pData->SetActiveSymbol(lpszSymbol, FALSE, FALSE)) return FALSE;
  BindSymbol();
  SetDocModified(1, 0, 0);
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnSymbolChanged();
  RequestHistData();
  RefreshFrameTabs();
  return TRUE;
}

LRESULT CKChartPaneWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  if (wParam) SetSymbol(reinterpret_cast<LPCSTR>(wParam), FALSE);
  return 0;
}

LRESULT CKChartPaneWnd::OnForceSymbolMsg(WPARAM wParam, LPARAM) {
  if (wParam) SetSymbol(reinterpret_cast<LPCSTR>(wParam), TRUE);
  return 0;
}

// Lists of type 3 are ignored. The list is taken over even when it yields no first symbol, but the
// result is then 0 and the chart is not told. A symbol the pane already has is kept.
LRESULT CKChartPaneWnd::OnSetListMsg(WPARAM wParam, LPARAM) {
  CKChartModeData* pData = GetKChartModeData();
  auto* pList = reinterpret_cast<CListID*>(wParam);
  if (!pData || !pList || pList->GetType() == 3) return 0;
  pData->SetSymbolList(*pList);
  pData->ResolveSymbolList(&pData->GetListID());
  SetDocModified(1, 0, 0);
  // The list's first symbol when the pane has none yet.
  CString strSymbol;
  pData->GetActiveSymbol(strSymbol);
  strSymbol.Trim();
  CString strFirst;
  if (!GetFirstListSymbol(strFirst)) return 0;
  if (strSymbol.IsEmpty()) SetSymbol(strFirst, FALSE);
  if (m_pChart && m_pChart->m_hWnd) m_pChart->OnSymbolListChanged();
  return 1;
}

LRESULT CKChartPaneWnd::OnChartLoaded(WPARAM, LPARAM) {
  LayoutPane();
  return 0;
}

void CKChartPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* pScheme = GetColorScheme(this);
  // Black stands in when there is no colour scheme.
  pDC->FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}

// Draws the pane as it is laid out on screen, for printing or a picture. The inspector and the
// chart draw from their own corner, so the origin is moved to their place in the pane and put back
// afterwards; the bars and buttons are given their rectangles instead.
void CKChartPaneWnd::DrawToDC(CDC* pDC, BOOL bPrinting) {
  if (!m_pChart || !m_pChart->m_hWnd) return;
  DrawPane(pDC);
  CRect rcChart;
  m_pChart->GetWindowRect(&rcChart);
  ScreenToClient(&rcChart);
  if (m_inspect.m_hWnd && m_inspect.IsWindowVisible()) {
    CRect rcInspect;
    m_inspect.GetWindowRect(&rcInspect);
    ScreenToClient(&rcInspect);
    const CPoint was = pDC->OffsetViewportOrg(rcInspect.left, rcInspect.top);
    m_inspect.DrawTo(pDC, 1.0);
    pDC->SetViewportOrg(was);
  }
  const CPoint old = pDC->OffsetViewportOrg(rcChart.left, rcChart.top);
  m_pChart->PrintTo(pDC, bPrinting);
  pDC->SetViewportOrg(old);
  // The scroll bar and the buttons where they sit.
  auto placeOf = [this](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
  };
  if (m_hScroll.m_hWnd) m_hScroll.Printing(pDC, placeOf(m_hScroll));
  if (m_vScroll.m_hWnd && m_vScroll.IsWindowVisible()) m_vScroll.Printing(pDC, placeOf(m_vScroll));
  for (int i = 0; i < kButtons; i++)
    if (m_buttons[i].m_hWnd) m_buttons[i].Printing(pDC, placeOf(m_buttons[i]), kButtonBitmap, 16, 16, kButtonImages[i]);
}
