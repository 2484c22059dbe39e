#include "BidAskPaneWnd.h"

#include <algorithm>

#include "BidAskModeData.h"
#include "ColorScheme.h"
#include "DataInspectBar.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "OffscreenDC.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "pageview/PageView.h"

IMPLEMENT_DYNCREATE(CBidAskPaneWnd, CPaneWnd)

namespace {

// Every market pane passes the same owner to its key pool.
constexpr char kPoolOwner[] = "AdvPaneWnd";
constexpr UINT kMenu = 8501;
constexpr UINT kToggleTitle = 7502;
constexpr UINT kFirstFreq = 8512, kLastFreq = 8514;
constexpr UINT kFirstType = 8515, kLastType = 8524;
constexpr UINT kChartTypeNames = 42029;  // + Type
constexpr int kInspector = 13;

COffscreenDC& Surface() {
  static COffscreenDC s;
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBidAskPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_COMMAND(kToggleTitle, OnToggleTitle)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_COMMAND_RANGE(kFirstType, kLastType, OnChartType)
  ON_UPDATE_COMMAND_UI_RANGE(kFirstType, kLastType, OnUpdateChartType)
  ON_COMMAND_RANGE(kFirstFreq, kLastFreq, OnFrequency)
  ON_UPDATE_COMMAND_UI_RANGE(kFirstFreq, kLastFreq, OnUpdateFrequency)
  ON_COMMAND(6115, OnSettings)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_UPDATE_COMMAND_UI(kToggleTitle, OnUpdateToggleTitle)
  ON_MESSAGE(WM_PANE_TOOL_SELECTED, OnToolSelected)
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_USER + 110, OnListEvent)
  ON_COMMAND(6121, OnResetSystemFiles)
END_MESSAGE_MAP()

CBidAskPaneWnd::CBidAskPaneWnd() : m_keyPool(0) {}

CBidAskPaneWnd::~CBidAskPaneWnd() { m_keyPool.ClearPoolStockKey(); }

CBidAskModeData* CBidAskPaneWnd::GetSettings() { return dynamic_cast<CBidAskModeData*>(GetModeDataOfKind(7)); }

BOOL CBidAskPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

COLORREF CBidAskPaneWnd::Color(int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  if (p) return p->GetColor(n);
  return n == 20 ? RGB(0, 0, 0) : RGB(192, 192, 192);
}

int CBidAskPaneWnd::GetTitleHeight() {
  CBidAskModeData* p = GetSettings();
  if (!p || !p->GetShowTitle()) return 0;
  CFontRef* pFont = p->GetFont(0);
  const int h = pFont ? std::abs(pFont->GetHeight()) : 12;
  return h + h / 2;
}

// ---- life

int CBidAskPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_split.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, 1)) return -1;
  m_pTypedCodes = std::make_unique<CTypedCodeTable>();
  m_pTypedCodes->Build(5, 0);
  return 0;
}

void CBidAskPaneWnd::OnDestroy() {
  CPaneWnd::OnDestroy();
  m_keyPool.ClearPoolStockKey();
  m_pKey = nullptr;
  if (m_split.m_hWnd) m_split.DestroyWindow();
}

void CBidAskPaneWnd::PlaceSplit() {
  if (!m_split.m_hWnd || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int t = std::min(GetTitleHeight(), static_cast<int>(rc.Height()));
  m_split.SetWindowPos(nullptr, 0, t, rc.Width(), rc.Height() - t, SWP_NOZORDER);
}

BOOL CBidAskPaneWnd::CreateViews() {
  CBidAskModeData* p = GetSettings();
  if (!p || !m_split.m_hWnd) return FALSE;
  if (!p->GetShowChart() && !p->GetShowTable()) p->SetShowTable(1);
  int top = 1, down = 1;
  p->GetSplitSizes(top, down);
  PlaceSplit();
  return m_split.CreateViews(p->GetShowChart(), p->GetShowTable(), top, down);
}

void CBidAskPaneWnd::AttachKey() {
  CBidAskModeData* p = GetSettings();
  if (!p) return;
  const CString id = p->GetID();
  m_keyPool.ClearPoolStockKey();
  m_pKey = nullptr;
  m_bKeyValid = m_keyPool.AddPoolStockKey(id, 0, 1, 1) ? TRUE : FALSE;
  if (m_bKeyValid) m_pKey = m_keyPool.GetPoolStockKey(id);
  if (!m_pKey) {
    m_bKeyValid = FALSE;
    return;
  }
  m_pKey->UpdateQuote();
  for (int kind : m_keys) m_pKey->UpdateTick(GetKeySeries(kind), 0, 0);
  m_pKey->UpdateTick(2, 0, 0);
}

void CBidAskPaneWnd::InitPane() {
  if (!m_bPoolInit) m_bPoolInit = m_keyPool.Init(kPoolOwner) != FALSE;
  if (!IsInitialized()) CreateViews();
  if (CBidAskModeData* p = GetSettings()) {
    m_nDataType = p->GetDataType();
    SetDataTypeKeys(m_nDataType);
  }
  if (!m_bKeyValid) AttachKey();
  RebuildTable();
  if (m_split.m_hWnd) m_split.RefreshPanes();
  g_ZephLog(256).Write("CBidAskPaneWnd::InitPane - %d rows of %s", GetRowCount(),
                       GetSettings() ? static_cast<LPCSTR>(GetSettings()->GetID()) : "");
  CPaneWnd::InitPane();
}

void CBidAskPaneWnd::OnSize(UINT nType, int cx, int cy) {
  if (!GetSettings()) return;
  CPaneWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !IsInitialized()) return;
  if (!m_pKey) AttachKey();
  PlaceSplit();
}

void CBidAskPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (!bShow) {
    m_keyPool.ClearPoolStockKey();
    m_pKey = nullptr;
    m_bKeyValid = FALSE;
    return;
  }
  m_bResetPending = FALSE;
  AttachKey();
  if (m_pKey)
    for (int kind : m_keys)
      if (m_pKey->IsTickUpdated(GetKeySeries(kind))) m_pKey->UpdateTick(GetKeySeries(kind), 0, 0);
  RebuildTable();
  if (CBidAskChart* pChart = m_split.GetChartPane()) pChart->RecalcData();
  InitPane();
}

void CBidAskPaneWnd::FlushPendingUpdate(BOOL bSplitState) {
  if (bSplitState || !IsUpdatePending()) return;
  for (int i = 0; i < m_split.GetPaneCount(); i++)
    if (CWnd* p = m_split.GetPane(i)) p->Invalidate();
  Invalidate();
  SetUpdatePending(FALSE);
}

void CBidAskPaneWnd::RefreshLayout() {
  if (!IsInitialized() || !GetSettings()) return;
  PlaceSplit();
  m_split.ApplyFont();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SetDocModified(2, TRUE, 0);
}

// ---- the title

CString CBidAskPaneWnd::BuildTitleText() {
  CBidAskModeData* p = GetSettings();
  if (!p) return "";
  const CString id = p->GetID();
  const UINT base = id == "TSE.TW" ? 40213 : id == "OTC.TW" ? 40216 : 40219;
  const int f = p->GetFreq();
  const UINT fmt = f == 105 ? base : f == 101 ? base + 1 : f == 115 ? base + 2 : 0;
  CString format, name, text;
  if (fmt) format.LoadString(fmt);
  name.LoadString(kChartTypeNames + static_cast<UINT>(p->GetType()));
  text.Format(format, static_cast<LPCSTR>(name));
  return text;
}

void CBidAskPaneWnd::DrawTitle(CDC* pDC) {
  CBidAskModeData* p = GetSettings();
  if (!pDC || !p || !p->GetShowTitle()) return;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(20));
  CFontRef* pFont = p->GetFont(0);
  CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  BOOL entitled = TRUE;
  if (m_pKey)
    if (const auto& fn = GetModeDataHooks().fnStockMgr)
      if (IStockMgr* pMgr = fn()) {
        int n = 0;
        entitled = pMgr->IsAuthorizedSymbol(p->GetID(), n) && n;
      }
  pDC->SetTextColor(Color(entitled ? 21 : 25));
  pDC->SetBkMode(TRANSPARENT);
  CRect rcText(rc.left + 2, rc.top, rc.right, GetTitleHeight());
  pDC->DrawText(BuildTitleText(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}

void CBidAskPaneWnd::DrawPane(CDC* pDC) { DrawTitle(pDC); }

void CBidAskPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  pTitle->Empty();
  if (CPaneRecord* pRecord = GetPaneRecord()) pTitle->LoadString(IDS_PANE_TITLE_FIRST + pRecord->GetMode());
  else pTitle->LoadString(IDS_PANE_TITLE_FIRST + 7);
  CBidAskModeData* p = GetSettings();
  if (!p) return;
  int j = -1;
  for (const BidAskMarket& m : GetBidAskMarkets())
    if (m.strSymbols == p->GetID()) j = m.nIndex;
  const UINT prefix = j == 0 ? 43141 : j == 1 ? 43142 : j == 2 ? 43146 : 0;
  CString s;
  if (prefix) s.LoadString(prefix);
  if (!s.IsEmpty()) *pTitle = s + " " + *pTitle;
}

// ---- printing

void CBidAskPaneWnd::DrawAll(CDC* pDC, int nFactor) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  if (CBidAskModeData* p = GetSettings(); p && p->GetShowTitle()) DrawTitle(pDC);
  else pDC->FillSolidRect(&rc, Color(20));
  for (int i = 0; i < m_split.GetPaneCount(); i++) {
    CWnd* pView = m_split.GetPane(i);
    if (!pView || !pView->m_hWnd || !pView->IsWindowVisible()) continue;
    CRect rv;
    pView->GetWindowRect(&rv);
    ScreenToClient(&rv);
    const CPoint old = pDC->SetViewportOrg(rv.left * nFactor, rv.top * nFactor);
    if (auto* pChart = dynamic_cast<CBidAskChart*>(pView)) pChart->PrintTo(pDC, nFactor);
    else if (auto* pTable = dynamic_cast<CBidAskQuoteTable*>(pView)) pTable->PrintTo(pDC, nFactor);
    pDC->SetViewportOrg(old);
  }
}

void CBidAskPaneWnd::DrawToDC(CDC* pDC, BOOL bPrinting) {
  if (!pDC) return;
  const auto& fn = GetPageViewHooks().fnIsPreviewing;
  const BOOL preview = fn ? fn(this) : FALSE;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  CDC* pSurface = Surface().GetDC(rc.Width(), rc.Height(), !preview);
  if (pSurface) {
    pSurface->SelectClipRgn(nullptr);
    DrawAll(pSurface, 1);
    BlitBackBuffer(pDC, pSurface, 0, 0, rc.Width(), rc.Height(), preview);
  } else {
    DrawAll(pDC, bPrinting ? bPrinting : 1);
  }
}

// ---- notifications

LRESULT CBidAskPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized()) return 0;
  CBidAskModeData* p = GetSettings();
  if (!p) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  SetDataTypeKeys(p->GetDataType());
  if (kind == 1) {
    if (IsWindowVisible()) {
      m_pKey = nullptr;
      AttachKey();
      m_split.OnQuoteNotify(1, record);
    } else {
      m_bResetPending = TRUE;
    }
  }
  if (!m_pKey) return 0;
  const LRESULT result = m_pKey->OnVeltSDataNotify(kind, record);
  if (!result) return 0;
  if (kind == 3) {
    if (IsNotifyForKey(3, record)) {
      AttachKey();
      if (m_pKey) m_pKey->UpdateQuote();
      RebuildTable();
      m_split.OnQuoteNotify(3, record);
    }
  } else if (kind >= 4 && kind <= 6) {
    if (IsNotifyForKey(kind, record)) {
      if (m_bUseSeries2)
        for (int k : m_keys)
          if (m_pKey->GetTickCurrentIndex(GetKeySeries(k)) > 0) {
            m_bUseSeries2 = FALSE;
            RebuildTable();
            break;
          }
      if (kind == 6) RebuildTable();
      else AppendLatest();
      m_split.OnQuoteNotify(kind, record);
    }
  }
  CPageViewWnd* pView = GetPageView();
  CPaneWnd* pActive = pView ? pView->GetActivePane() : nullptr;
  if (pActive && pActive->m_hWnd && pActive->IsWindowVisible() && p->GetShowChart())
    if (CToolMgr* pTools = GetToolMgr())
      if (CBidAskChart* pChart = m_split.GetChartPane())
        if (pTools->IsActiveToolHost(pChart) && pTools->GetActiveToolID() == kInspector && pChart->HasInspectValue())
          pChart->RefreshInspector(1, 0);
  return result;
}

LRESULT CBidAskPaneWnd::OnSetSymbol(WPARAM wParam, LPARAM) {
  const char* psz = reinterpret_cast<const char*>(wParam);
  CBidAskModeData* p = GetSettings();
  if (!psz || !p || p->GetID() == psz) return 0;
  // Only a market of the market groups: its last member.
  BOOL found = FALSE;
  for (const BidAskMarket& m : GetBidAskMarkets()) {
    const int comma = m.strSymbols.ReverseFind(',');
    if (m.strSymbols.Mid(comma + 1) == psz) found = TRUE;
  }
  if (!found) return 0;
  m_split.CancelChartTools();
  p->SetID(psz);
  m_pKey = nullptr;
  AttachKey();
  RebuildTable();
  m_split.ReloadAll();
  Invalidate();
  SetDocModified(1, TRUE, 0);
  return 0;
}

LRESULT CBidAskPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  if (CToolMgr* pTools = GetToolMgr())
    if (CBidAskChart* pChart = m_split.GetChartPane(); pChart && pTools->IsActiveToolHost(pChart)) {
      pChart->CancelTool();
      pChart->AttachActiveTool();
      pChart->SetHasInspectValue(1);
    }
  if (m_pKey) {
    m_pKey->ClearBuffer(1);
    m_pKey->UpdateQuote();
    m_pKey->UpdateData(1);
  }
  m_split.OnDataReset();
  return 0;
}

LRESULT CBidAskPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  m_split.ApplyColorScheme();
  Invalidate();
  return 0;
}

LRESULT CBidAskPaneWnd::OnToolSelected(WPARAM, LPARAM lParam) {
  if (lParam == 1) m_split.OnToolSelected(1);
  return 1;
}

// ---- commands

void CBidAskPaneWnd::OnToggleTitle() {
  CBidAskModeData* p = GetSettings();
  if (!p) return;
  p->SetShowTitle(p->GetShowTitle() == 1 ? 0 : 1);
  PlaceSplit();
  Invalidate();
  for (int i = 0; i < m_split.GetPaneCount(); i++)
    if (CWnd* v = m_split.GetPane(i)) v->Invalidate();
  SetDocModified(2, TRUE, 0);
}

void CBidAskPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI) {
  CBidAskModeData* p = GetSettings();
  pCmdUI->SetCheck(p && p->GetShowTitle() ? 1 : 0);
}

void CBidAskPaneWnd::OnFontSize(UINT nID) {
  CBidAskModeData* p = GetSettings();
  if (!IsInitialized() || !p) return;
  const BOOL changed = nID == 6105 ? p->IncreaseFontSize() : nID == 6106 ? p->DecreaseFontSize() : p->ResetFontSize();
  if (!changed) return;
  PlaceSplit();
  m_split.ApplyFont();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SetDocModified(2, TRUE, 0);
}

void CBidAskPaneWnd::OnChartType(UINT nID) {
  CBidAskModeData* p = GetSettings();
  if (!p) return;
  CBidAskChart* pChart = m_split.GetChartPane();
  if (pChart) pChart->SetInspectValue(0, 0, 0, 0, 0);
  const int old = p->GetType();
  p->SetType(static_cast<int>(nID - (kFirstType - 1)));
  if (pChart) {
    pChart->RecalcData();
    pChart->RebuildTabs();
    pChart->Invalidate();
    pChart->RefreshToolState();
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (static_cast<int>(nID) != static_cast<int>(kFirstType - 1) + old) SetDocModified(2, TRUE, 0);
}

void CBidAskPaneWnd::OnUpdateChartType(CCmdUI* pCmdUI) {
  CBidAskModeData* p = GetSettings();
  pCmdUI->Enable(p && p->GetShowChart());
  pCmdUI->SetCheck(p && static_cast<int>(pCmdUI->m_nID) == static_cast<int>(kFirstType - 1) + p->GetType());
}

void CBidAskPaneWnd::CycleToolOnChart(BOOL) {
  CToolMgr* pTools = GetToolMgr();
  CBidAskChart* pChart = m_split.GetChartPane();
  if (pTools && pChart && pTools->IsActiveToolHost(pChart)) {
    pChart->CancelTool();
    pChart->AttachActiveTool();
  }
}

void CBidAskPaneWnd::OnFrequency(UINT nID) {
  CBidAskModeData* p = GetSettings();
  if (!p || !GetToolMgr()) return;
  CycleToolOnChart(FALSE);
  RebuildTable();
  const int freq = nID == 8512 ? 101 : nID == 8513 ? 105 : 115;
  const BOOL changed = freq != p->GetFreq();
  if (changed) {
    p->SetFreq(freq);
    RebuildTable();
    m_split.RefreshAll();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  CycleToolOnChart(TRUE);
  if (CBidAskChart* pChart = m_split.GetChartPane()) pChart->RefreshInspector(1, 1);
  if (changed) SetDocModified(2, TRUE, 0);
}

void CBidAskPaneWnd::OnUpdateFrequency(CCmdUI* pCmdUI) {
  CBidAskModeData* p = GetSettings();
  pCmdUI->Enable(TRUE);
  const int f = p ? p->GetFreq() : 0;
  pCmdUI->SetCheck((pCmdUI->m_nID == 8512 && f == 101) || (pCmdUI->m_nID == 8513 && f == 105) ||
                   (pCmdUI->m_nID == 8514 && f == 115));
}

void CBidAskPaneWnd::OnSettings() {
  if (!GetSettings() || IsPageLocked()) return;
  m_bModalOpen = TRUE;
  CPaneSettingsCmd(GetPaneFrame()).EditBidAskSettings(this);
  m_bModalOpen = FALSE;
}

void CBidAskPaneWnd::ApplyModeData(CModeData* pData) {
  CBidAskModeData* pOwn = GetSettings();
  auto* pNew = dynamic_cast<CBidAskModeData*>(pData);
  if (!pOwn || !pNew || !ApplySettings(pOwn, *pNew)) return;
  Invalidate();
  for (int i = 0; i < m_split.GetPaneCount(); i++)
    if (CWnd* v = m_split.GetPane(i)) v->Invalidate();
  if (CBidAskChart* pChart = m_split.GetChartPane()) {
    pChart->RecalcData();
    pChart->RefreshInspector(1, 0);
  }
}

int CBidAskPaneWnd::ApplySettings(CBidAskModeData* pOwn, const CBidAskModeData& edited) {
  SetDocModified(2, TRUE, 0);
  CBidAskModeData old;
  old = *pOwn;
  for (int i = 0; i < 12; i++) m_savedShowCol[i] = pOwn->GetShowCol(i);
  pOwn->CopyFrom(edited);
  pOwn->ResetDefaults();
  CBidAskChart* pChart = m_split.GetChartPane();
  if (pOwn->GetID() != old.GetID()) {
    m_split.CancelChartTools();
    m_pKey = nullptr;
    AttachKey();
    RebuildTable();
    m_split.ReloadAll();
    Invalidate();
    SetDocModified(1, TRUE, 0);
    if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->UpdateTabs(this);
  }
  if (pOwn->GetDataType() != m_nDataType || pOwn->GetUpDownLimit() != old.GetUpDownLimit() ||
      pOwn->GetFreq() != old.GetFreq()) {
    m_nDataType = pOwn->GetDataType();
    SetDataTypeKeys(m_nDataType);
    AttachKey();
    RebuildTable();
  }
  const CUIntArray& was = old.GetSelectChartIDs();
  const CUIntArray& now = pOwn->GetEffectiveChartIDs();
  BOOL idsChanged = was.GetSize() != now.GetSize() || old.GetChartIDs().GetSize() != pOwn->GetChartIDs().GetSize();
  for (INT_PTR i = 0; !idsChanged && i < now.GetSize(); i++) idsChanged = was[i] != now[i];
  if (idsChanged && pChart) pChart->RebuildTabs();
  if (pOwn->GetShowTitle() != old.GetShowTitle()) PlaceSplit();
  if (pOwn->GetShowChart() != old.GetShowChart() || pOwn->GetShowTable() != old.GetShowTable()) {
    CToolMgr* pTools = GetToolMgr();
    if (!pOwn->GetShowChart() && pChart) {
      if (pTools) pTools->AttachToolToWnd(pChart, FALSE);
      if (const auto& fn = GetPageViewHooks().fnHideTradeBar) fn(this);
      pChart->SendMessage(WM_CANCELMODE);
    }
    ShowViews(old.GetShowChart(), old.GetShowTable());
    pChart = m_split.GetChartPane();
    if (pOwn->GetShowChart() && pTools && pChart) pTools->AttachToolToWnd(pChart, TRUE);
  }
  if (pOwn->GetFreq() != old.GetFreq()) m_split.RefreshAll();
  if (pOwn->GetType() != old.GetType() && pOwn->GetShowChart()) m_split.ResetCharts();
  if (pChart && pOwn->GetShowChart() && pOwn->GetShowTab() != old.GetShowTab()) {
    pChart->ShowTabStrip(pOwn->GetShowTab() && !IsMainFrameDisplayMode2(this));
    pChart->Invalidate();
  }
  if (pOwn->GetFontSize() != old.GetFontSize() || pOwn->GetTextFontFace() != old.GetTextFontFace() ||
      pOwn->GetDigitFontFace() != old.GetDigitFontFace()) {
    PlaceSplit();
    m_split.ApplyFont();
  }
  if ((pOwn->GetRotate() != old.GetRotate() || pOwn->GetCycleTime() != old.GetCycleTime()) && pChart)
    pChart->ApplyRotate();
  m_split.RefreshPanes();
  return 1;
}

void CBidAskPaneWnd::ShowViews(BOOL bOldChart, BOOL bOldTable) {
  CBidAskModeData* p = GetSettings();
  if (!p) return;
  const BOOL chart = m_split.GetChartPane() != nullptr || bOldChart;
  const BOOL table = m_split.GetTablePane() != nullptr || bOldTable;
  const BOOL wantChart = p->GetShowChart() != 0, wantTable = p->GetShowTable() != 0;
  if (wantChart && wantTable) {
    if (chart != table) m_split.ShowPane(TRUE, TRUE, chart, table);
    return;
  }
  if (!wantChart && !wantTable) {
    // Nothing asked: what is there stays.
    p->SetShowChart(chart);
    p->SetShowTable(table);
    return;
  }
  if (wantChart ? (chart && !table) : (table && !chart)) return;
  if (chart || table) m_split.ShowPane(wantChart, wantTable, chart, table);
  p->SetShowChart(wantChart);
  p->SetShowTable(wantTable);
  PlaceSplit();
}

// ---- keys, wheel, menu

void CBidAskPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CBidAskModeData* p = GetSettings();
  if (!p) return;
  if (auto* pHost = dynamic_cast<CToolPaneBase*>(GetToolHostWnd()))
    if (pHost->HandleToolKey(WM_KEYDOWN, nChar, nRepCnt, nFlags)) return;
  CBidAskChart* pChart = m_split.GetChartPane();
  CBidAskQuoteTable* pTable = m_split.GetTablePane();
  switch (nChar) {
    case VK_BACK:
      if (p->GetShowChart() && pChart) {
        pChart->SelectPrevType();
        Invalidate();
        SetDocModified(2, TRUE, 0);
      }
      break;
    case VK_SPACE:
      if (p->GetShowTable() && !p->GetShowChart()) {
        const int f = p->GetFreq();
        p->SetFreq(f == 105 ? 101 : f == 101 ? 115 : 105);
        RebuildTable();
        Invalidate();
        if (pTable) {
          pTable->ResetRows();
          pTable->Invalidate();
        }
        SetDocModified(1, TRUE, 0);
      } else if (p->GetShowChart() && pChart) {
        pChart->SelectNextType();
        Invalidate();
        SetDocModified(1, TRUE, 0);
      }
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      if (pTable) pTable->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
      break;
    default:
      break;
  }
}

BOOL CBidAskPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == 32;
}

BOOL CBidAskPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (CBidAskQuoteTable* pTable = m_split.GetTablePane()) {
    const int n = zDelta / 120;
    if (n > 0) pTable->SendMessage(WM_VSCROLL, SB_PAGEUP);
    else if (n < 0) pTable->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  }
  return TRUE;
}

void CBidAskPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CBidAskModeData* p = GetSettings();
  if (!p || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  const CUIntArray& ids = p->GetEffectiveChartIDs();
  for (UINT j = 0; j < 10; j++) {
    BOOL offered = FALSE;
    for (INT_PTR i = 0; i < ids.GetSize() && !offered; i++) offered = ids[i] == j;
    if (!offered) pPopup->DeleteMenu(kFirstType + j, MF_BYCOMMAND);
  }
  m_bModalOpen = TRUE;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, point);
  m_bModalOpen = FALSE;
}

BOOL CBidAskPaneWnd::ExecuteCommandText(LPCSTR lpszText) {
  int index = -1;
  if (!m_pTypedCodes || !m_pTypedCodes->Lookup(lpszText, index)) return FALSE;
  CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr;
  if (pMain && index == 0) pMain->SendMessage(WM_COMMAND, 6244);
  else if (pMain && index == 1) pMain->SendMessage(WM_COMMAND, 6231);
  return TRUE;
}

CWnd* CBidAskPaneWnd::GetToolHostWnd() { return m_split.m_hWnd ? m_split.GetChartPane() : nullptr; }

void CBidAskPaneWnd::OnPaneActivate(BOOL bActive) {
  CPaneWnd::OnPaneActivate(bActive);
  CToolMgr* pTools = GetToolMgr();
  if (CBidAskChart* pChart = m_split.GetChartPane(); pChart && pTools && pTools->GetActiveToolID() == kInspector)
    pChart->Invalidate();
}

void CBidAskPaneWnd::OnResetSystemFiles() {
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}
