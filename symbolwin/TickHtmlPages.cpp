/*
 * Lends one HTML view to whichever child window is showing. OnShowChild(TRUE) moves the view under
 * the page, gives it the page number and then sends the symbol message; from then on symbol, data
 * and reload notices reach the view as window messages. The pages of a pane share that view, so
 * these notices pass only while the page is shown and is the view's real parent.
 * RegisterTickHtmlPages ties the kind of each page to its runtime class.
 */
#include "TickHtmlPages.h"

#include <VeltProxy.h>
#include <zephStock.h>

#include "PageView.h"
#include "TickChild.h"
#include "TickPaneHtmlSink.h"
#include "TickPaneWnd.h"

namespace {
// The view receives these three numbers as plain window messages, so they must stay equal to the
// ones it handles.
constexpr UINT kMsgSetSymbol = WM_USER + 513;    // 1537
constexpr UINT kMsgColorScheme = WM_USER + 516;  // 1540
constexpr UINT kMsgReloadData = WM_USER + 517;   // 1541
}  // namespace

IMPLEMENT_DYNCREATE(CTickHtmlSinkBaseWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickHtmlSinkBaseWnd, CTickChildWnd)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
END_MESSAGE_MAP()

#define ZEPH_TICK_HTML_PAGE_IMPL(Class) IMPLEMENT_DYNCREATE(Class, CTickHtmlSinkBaseWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickInstWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickMarginWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickIncomeWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickMajorWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickReportWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickCalendarWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickHoldingStockWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CProfitEstimateWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CRatingAgencyWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CChipAnysisWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickDividendWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CPane1NetWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickFundWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CTickBasicInfoWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CBenefitsWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CCapitalWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CStockPriceWnd)
ZEPH_TICK_HTML_PAGE_IMPL(CValueAnysisWnd)

void RegisterTickHtmlPages() {
  // Kind and page number are separate numberings: CTickInstWnd is found under kind 10 but tells
  // the view page 3. A new page needs its class in the header, its dynamic-create line above and a
  // line here.
  CTickChildClassTable::Register(CTickInstWnd::kKind, RUNTIME_CLASS(CTickInstWnd));
  CTickChildClassTable::Register(CTickMarginWnd::kKind, RUNTIME_CLASS(CTickMarginWnd));
  CTickChildClassTable::Register(CTickIncomeWnd::kKind, RUNTIME_CLASS(CTickIncomeWnd));
  CTickChildClassTable::Register(CTickMajorWnd::kKind, RUNTIME_CLASS(CTickMajorWnd));
  CTickChildClassTable::Register(CTickReportWnd::kKind, RUNTIME_CLASS(CTickReportWnd));
  CTickChildClassTable::Register(CTickCalendarWnd::kKind, RUNTIME_CLASS(CTickCalendarWnd));
  CTickChildClassTable::Register(CTickHoldingStockWnd::kKind, RUNTIME_CLASS(CTickHoldingStockWnd));
  CTickChildClassTable::Register(CProfitEstimateWnd::kKind, RUNTIME_CLASS(CProfitEstimateWnd));
  CTickChildClassTable::Register(CRatingAgencyWnd::kKind, RUNTIME_CLASS(CRatingAgencyWnd));
  CTickChildClassTable::Register(CChipAnysisWnd::kKind, RUNTIME_CLASS(CChipAnysisWnd));
  CTickChildClassTable::Register(CTickDividendWnd::kKind, RUNTIME_CLASS(CTickDividendWnd));
  CTickChildClassTable::Register(CPane1NetWnd::kKind, RUNTIME_CLASS(CPane1NetWnd));
  CTickChildClassTable::Register(CTickFundWnd::kKind, RUNTIME_CLASS(CTickFundWnd));
  CTickChildClassTable::Register(CTickBasicInfoWnd::kKind, RUNTIME_CLASS(CTickBasicInfoWnd));
  CTickChildClassTable::Register(CBenefitsWnd::kKind, RUNTIME_CLASS(CBenefitsWnd));
  CTickChildClassTable::Register(CCapitalWnd::kKind, RUNTIME_CLASS(CCapitalWnd));
  CTickChildClassTable::Register(CStockPriceWnd::kKind, RUNTIME_CLASS(CStockPriceWnd));
  CTickChildClassTable::Register(CValueAnysisWnd::kKind, RUNTIME_CLASS(CValueAnysisWnd));
}

// Only symbol type 16 is ever refused, and there only four subtypes: type 16 with subtype 201
// gives FALSE, with 101 TRUE. Without a key the page counts as available.
BOOL CTickBasicInfoWnd::IsAvailable() {
  const CStockKey* pKey = GetStockKey();
  if (!pKey || pKey->GetSymbolType() != 16) return TRUE;
  switch (pKey->GetSubType()) {
    case 102:
    case 201:
    case 203:
    case 204:
      return FALSE;
    default:
      return TRUE;
  }
}

BOOL CTickHtmlSinkBaseWnd::HasView() const { return m_pSink && m_pSink->GetSafeHwnd(); }

// Asks Windows for the view's parent rather than trusting m_bShown, because another page may have
// taken the view since.
BOOL CTickHtmlSinkBaseWnd::HoldsView() const {
  return HasView() && m_hWnd && ::GetParent(m_pSink->m_hWnd) == m_hWnd;
}

// The cast cannot check the type, so the caller must pass exactly a CTickHtmlSink pointer or null;
// null leaves the page without a view.
void CTickHtmlSinkBaseWnd::SetHtmlSink(void* pSink) {
  m_pSink = static_cast<CTickHtmlSink*>(pSink);
  if (m_pSink) m_pSink->TakeSchemeText();
}

// The pane tells every page; only the one shown with the view reloads it
// (else each hidden page would load the shown page once more).
void CTickHtmlSinkBaseWnd::OnSymbolChange() {
  if (m_bShown && HoldsView()) m_pSink->SendMessage(kMsgSetSymbol, 0, 0);
}

void CTickHtmlSinkBaseWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  // Sent, not posted: pRecord travels as a bare pointer and need only stay valid until this call
  // returns.
  if (m_bShown && HoldsView()) m_pSink->SendMessage(WM_DATA_NOTIFY, static_cast<WPARAM>(nKind), reinterpret_cast<LPARAM>(pRecord));
}

void CTickHtmlSinkBaseWnd::OnFontChange() {
  if (HasView()) m_pSink->ApplyModeFonts();
}

// Needs only HasView, as fonts do: the look belongs to the shared view, whichever window holds it
// at the moment.
void CTickHtmlSinkBaseWnd::OnColorChange() {
  if (HasView()) m_pSink->PostMessage(kMsgColorScheme, 0, 0);
}

void CTickHtmlSinkBaseWnd::OnReload() {
  if (m_bShown && HoldsView()) m_pSink->PostMessage(kMsgReloadData, 0, 0);
}

void CTickHtmlSinkBaseWnd::DrawTo(CDC* pDC, int nScale) {
  if (HasView()) m_pSink->RenderTo(pDC, nScale);
}

void CTickHtmlSinkBaseWnd::OnShowChild(BOOL bShown) {
  // Recorded before the early return, so the flag is right even when there is no view yet.
  m_bShown = bShown;
  if (!HasView() || !m_hWnd) return;
  if (bShown) {
    // The view leaves whatever held it: the pane or another page.
    m_pSink->SetParent(this);
    if (CZephHtmlCtrl* pCtrl = m_pSink->GetHtmlCtrl()) m_bNoFocus = pCtrl->GetNoFocus();
    // The page number must be set before the symbol message, or the view would still have the
    // number of the page that held it before.
    m_pSink->SetPageNumber(m_nPage);
    m_pSink->SendMessage(kMsgSetSymbol, 0, 0);
  } else if (HoldsView()) {
    m_pSink->DropHtmlData();
    m_pSink->SetNoFocus(m_bNoFocus);
  }
}

void CTickHtmlSinkBaseWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty window leaves the view at its last size.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !HoldsView()) return;
  m_pSink->MoveWindow(0, 0, cx, cy, TRUE);
}

void CTickHtmlSinkBaseWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (HasView()) m_pSink->SendMessage(WM_VSCROLL, nSBCode, 0);
}

void CTickHtmlSinkBaseWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  CZephHtmlCtrl* pCtrl = HasView() ? m_pSink->GetHtmlCtrl() : nullptr;
  if (!pCtrl || !pCtrl->GetSafeHwnd()) return;
  // A control that normally refuses focus is allowed it once a key arrives; hiding the page puts
  // the saved setting back.
  if (m_bNoFocus) pCtrl->SetNoFocus(FALSE);
  pCtrl->PostMessage(WM_KEYDOWN, nChar, 0);
}

// The page shows only the view: nothing painted, nothing erased.
void CTickHtmlSinkBaseWnd::OnPaint() { CPaintDC dc(this); }

BOOL CTickHtmlSinkBaseWnd::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CTickHtmlSinkBaseWnd::OnHtmlActivate(WPARAM, LPARAM) {
  // Inside a container child the pane above it takes the page's frame.
  if (dynamic_cast<CTickChildWnd*>(GetOwnerPane())) {
    if (CTickPaneWnd* pPane = GetTickPane(nullptr)) pPane->ActivateFrame();
  }
  return 1;
}
