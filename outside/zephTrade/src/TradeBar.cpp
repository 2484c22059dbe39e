/*
 * Shows the order form of the current trade type under a caption toolbar. ChangeTrade records the
 * type, and ShowForm finds or makes its form, hides the others and places it. Forms are kept once
 * made, so returning to a type brings back the same form until a reset or the bar's end. Each form
 * carries a CDealHelper with the connection state, which is handed from the form before to a new
 * one; m_noForm holds that state while there is no form.
 */
#include "TradeBar.h"

#include <cstring>

#include "DealMgr.h"
#include "QuillServiceFacts.h"
#include "XTPCommandBars.h"
#include "XTPControls.h"
#include "XTPDockBar.h"
#include "XTPToolBar.h"
#include "ZephLog.h"
#include "TradeOrderForm.h"

namespace {
// ChangeTrade's reset: the forms made anew on the current trade type.
constexpr int kResetTrade = 520;
}  // namespace
#include "ZephtButtonTheme.h"
#include "TradeTexts.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kToolBarId = 1;    // the bar's own toolbar
const UINT kCaptionId = 100;  // its trade type caption

}  // namespace

// ---- the layout handler

IMPLEMENT_DYNCREATE(CTradeBarLayout, CObject)

int CTradeBarLayout::GetBarHeight(int nTradeType) const { return nTradeType == TRADEBAR_NONE ? 0 : 88; }

// ---- the active order form

void CDealHelper::SetTradeConn(LPCSTR lpszTSID, BOOL bConnected, int nValue) {
  m_strTSID = lpszTSID ? lpszTSID : "";
  m_bConnected = bConnected ? TRUE : FALSE;
  m_nValue = nValue;
}

BOOL CDealHelper::LoadOrder(const COrder& order) {
  if (!m_pDlg) return FALSE;
  m_pDlg->FillOrder(order, 0, TRUE);
  return TRUE;
}

// The account count drops to 0 while the service is disconnected, unnamed or not found.
void CDealHelper::Refresh() {
  ++m_nRefreshed;
  CTradeServiceZepht* s = m_bConnected && !m_strTSID.IsEmpty() ? DealMgr()->GetTradeService(m_strTSID) : nullptr;
  m_nAccounts = s ? s->GetAccountCount() : 0;
}

// ---- the bar

IMPLEMENT_DYNAMIC(CTradeBar, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CTradeBar, CXTResizeDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CTradeBar::CTradeBar() = default;

CTradeBar::~CTradeBar() {
  // Destroying the window runs OnDestroy, which deletes the command bars and clears the pointer,
  // so the delete below then meets null.
  if (m_hWnd) DestroyWindow();
  delete m_pCommandBars;
}

BOOL CTradeBar::SetupMarketInfo(CDealMgr* pDealMgr, LPCSTR lpszTSID) {
  if (!pDealMgr) return FALSE;
  m_pDealMgr = pDealMgr;
  m_strTSID = lpszTSID ? lpszTSID : "";
  return TRUE;
}

// The bar takes ownership of the layout and deletes the one it had; null returns it to the default
// heights.
void CTradeBar::SetLayoutHandler(CTradeBarLayout* pLayout, LPCSTR lpszTSID) {
  m_pLayout.reset(pLayout);
  if (pLayout) pLayout->m_strTSID = lpszTSID ? lpszTSID : "";
}

CString CTradeBar::GetTradeTypeText(int nTradeType) {
  // The region's texts, in the order of the kinds.
  static const struct {
    int kind;
    UINT text;
  } kTexts[] = {{TRADEBAR_STOCK, 52440},    {TRADEBAR_FUTURES, 52441},  {TRADEBAR_OPTIONS, 52442},
                {TRADEBAR_COMBINATION, 52443}, {TRADEBAR_SPREAD, 52444},   {TRADEBAR_EMERGING, 52445},
                {TRADEBAR_OVERSEAS, 52446}, {TRADEBAR_ODD_INTRADAY, 52447}};
  for (const auto& t : kTexts)
    if (t.kind == nTradeType) return TradeText(t.text);
  return CString();
}

int CTradeBar::GetDealType() const {
  switch (m_nTradeType) {
    case TRADEBAR_FUTURES: return 1;
    case TRADEBAR_OPTIONS: return 2;
    case TRADEBAR_COMBINATION: return 3;
    case TRADEBAR_SPREAD: return 6;
    case TRADEBAR_EMERGING: return 5;
    case TRADEBAR_OVERSEAS: return 4;
    // Covers TRADEBAR_STOCK and TRADEBAR_ODD_INTRADAY as well as types not listed.
    default: return 0;
  }
}

int CTradeBar::GetBarHeight() const {
  return m_pLayout ? m_pLayout->GetBarHeight(m_nTradeType) : CTradeBarLayout().GetBarHeight(m_nTradeType);
}

BOOL CTradeBar::TradeBarCreate(CWnd* pParent) {
  if (m_hWnd) return TRUE;
  if (!pParent || !pParent->GetSafeHwnd()) {
    Log()(8).Write("CTradeBar::TradeBarCreate - no parent window");
    return FALSE;
  }
  // A child dialog without controls: the order forms are windows of their own.
  const size_t size = sizeof(DLGTEMPLATE) + 3 * sizeof(WORD);
  m_pTemplate.reset(new unsigned char[size + 4]());
  DLGTEMPLATE tmpl{};
  tmpl.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | DS_CONTROL;
  std::memcpy(m_pTemplate.get(), &tmpl, sizeof tmpl);
  // OnInitDialog runs inside this call, so the first form is made before the bar has its size. The
  // SetWindowPos below leads to OnSize, which places the form.
  if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_pTemplate.get()), pParent)) {
    Log()(8).Write("CTradeBar::TradeBarCreate - the bar's window is not made (%lu)",
                   static_cast<unsigned long>(::GetLastError()));
    return FALSE;
  }
  CRect rc;
  pParent->GetClientRect(&rc);
  SetWindowPos(nullptr, 0, 0, rc.Width(), GetBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CTradeBar::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_pCommandBars = CXTPCommandBars::CreateCommandBars();
  m_pCommandBars->SetSite(this);
  m_pCommandBars->EnableDocking();
  m_pToolBar = m_pCommandBars->Add("TradeBar", kToolBarId);
  if (m_pToolBar) {
    m_pToolBar->SetDefaultButtonStyle(xtpButtonCaption);
    m_pToolBar->GetControls()->Add(xtpControlButton, kCaptionId);
  } else {
    Log()(8).Write("CTradeBar::OnInitDialog - the bar's toolbar is not made");
  }
  UpdateCaption();
  ShowForm();
  return TRUE;
}

void CTradeBar::OnDestroy() {
  // The bars' windows go with this one; the objects with the command bars.
  delete m_pCommandBars;
  m_pCommandBars = nullptr;
  m_pToolBar = nullptr;
  // Cleared before the forms are freed, so it does not point to a deleted form.
  m_pForm = nullptr;
  m_forms.clear();
  CXTResizeDialog::OnDestroy();
}

void CTradeBar::UpdateCaption() {
  if (!m_pToolBar) return;
  if (CXTPControl* c = m_pToolBar->GetControls()->FindControl(kCaptionId)) {
    c->SetCaption(GetTradeTypeText(m_nTradeType));
    m_pToolBar->DelayLayout();
  }
  if (m_hWnd) {
    m_pCommandBars->RecalcFrameLayout();
    Invalidate();
  }
}

// Switches the bar to a trade type, or remakes the forms for kResetTrade. The same type again does
// nothing unless bChanged is set. Before the window exists the type is just recorded, and
// OnInitDialog makes the form for it.
BOOL CTradeBar::ChangeTrade(int nTradeType, BOOL bChanged) {
  if (nTradeType == kResetTrade) {
    // A send waits in a form's confirmation: its form may not go under it.
    if (!m_hWnd || (m_pDealMgr && m_pDealMgr->IsSending())) {
      Log()(16).Write("CTradeBar::ChangeTrade - no reset %s", m_hWnd ? "while an order is sent" : "before the bar exists");
      return FALSE;
    }
    // The new form hears of the connection as the one before did.
    if (m_pForm)
      m_noForm.SetTradeConn(m_pForm->m_deal.GetTSID(), m_pForm->m_deal.IsConnected(), m_pForm->m_deal.GetConnValue());
    // The connection state was copied to m_noForm above because the forms die here; with m_pForm
    // null, ShowForm takes the state from there.
    m_pForm = nullptr;
    m_forms.clear();
    ShowForm();
    return m_pForm != nullptr;
  }
  if (!CTradeOrderForm::HasForm(nTradeType)) {
    Log()(16).Write("CTradeBar::ChangeTrade - no order form of trade type %d", nTradeType);
    return FALSE;
  }
  const BOOL bSame = nTradeType == m_nTradeType;
  m_nTradeType = nTradeType;
  if (bSame && !bChanged) return TRUE;
  UpdateCaption();
  if (m_hWnd) {
    CRect rc;
    GetWindowRect(&rc);
    // The height depends on the trade type; a change of size also places the form through OnSize.
    if (rc.Height() != GetBarHeight())
      SetWindowPos(nullptr, 0, 0, rc.Width(), GetBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    ShowForm();
  }
  return TRUE;
}

ITradeDlgInterface* CTradeBar::GetActiveTradeDlgInterface() { return m_hWnd ? m_pForm : nullptr; }

// While the bar has a window the result is not null: without a form the caller gets m_noForm, and
// what it sets there passes to the next form made.
CDealHelper* CTradeBar::GetActiveTradeDlgDealHelper() {
  if (!m_hWnd) return nullptr;
  return m_pForm ? &m_pForm->m_deal : &m_noForm;
}

void CTradeBar::SetListMode(int nMode) {
  // Any mode but 1 counts as 0. It is stored too, because forms made later take it in ShowForm.
  m_nListMode = nMode == 1 ? 1 : 0;
  for (auto& f : m_forms) f->SetListMode(m_nListMode);
}

void CTradeBar::RefreshAccounts() {
  for (auto& f : m_forms) {
    f->LoadAccounts();
    f->SetCreditType(m_pDealMgr ? m_pDealMgr->GetCreditType() : 0, 0);
  }
}

void CTradeBar::GetMinMaxSize(CSize& szMin, CSize& szMax) const {
  // Both limits share one height, so the bar can be resized in width alone.
  szMin = CSize(560, GetBarHeight());
  szMax = CSize(4096, GetBarHeight());
}

void CTradeBar::ShowForm() {
  if (!m_hWnd) return;
  CTradeOrderForm* want = nullptr;
  for (auto& f : m_forms)
    if (f->GetBarType() == m_nTradeType) want = f.get();
  if (!want && CTradeOrderForm::HasForm(m_nTradeType)) {
    auto form = std::make_unique<CTradeOrderForm>(m_nTradeType);
    // The size given here is provisional; PlaceForm sets the real one. If the form cannot be made,
    // the others are still hidden and m_pForm becomes null.
    if (form->CreateForm(this, CRect(0, 0, 10, 10), m_strTSID)) {
      form->SetListMode(m_nListMode);
      form->SetDlgMode(m_pForm ? m_pForm->GetDlgMode() : m_nMode);
      form->SetCreditType(m_pDealMgr ? m_pDealMgr->GetCreditType() : 0, 0);
      // The new form hears of the service's connection as the one before did.
      const CDealHelper& was = m_pForm ? m_pForm->m_deal : m_noForm;
      // Falls back to the bar's own service id when no connection has been reported yet.
      form->m_deal.SetTradeConn(was.GetTSID().IsEmpty() ? (LPCSTR)m_strTSID : (LPCSTR)was.GetTSID(),
                                was.IsConnected(), was.GetConnValue());
      want = form.get();
      // The pointer in want stays good, since moving the unique_ptr does not move the form.
      m_forms.push_back(std::move(form));
    }
  }
  for (auto& f : m_forms)
    if (f.get() != want) f->ShowWindow(SW_HIDE);
  m_pForm = want;
  PlaceForm();
  if (m_pForm) m_pForm->ShowWindow(SW_SHOW);
}

CRect CTradeBar::FormArea() const {
  CRect rc;
  GetClientRect(&rc);
  CXTPDockBar* top = m_pCommandBars ? m_pCommandBars->GetDockBar(xtpBarTop) : nullptr;
  if (top && top->GetSafeHwnd()) {
    CRect rcTop;
    top->GetWindowRect(&rcTop);
    ScreenToClient(&rcTop);
    // The form starts where the top dock bar ends: a dock bar 26 high puts the top at 26.
    rc.top = rcTop.bottom;
  }
  return rc;
}

void CTradeBar::PlaceForm() {
  if (!m_pForm || !m_pForm->GetSafeHwnd()) return;
  CRect rc = FormArea();
  rc.DeflateRect(4, 4);
  // An area 6 high shrunk by 4 on both sides would have height -2; it is set to 0 instead.
  if (rc.Height() < 0) rc.bottom = rc.top;
  m_pForm->MoveWindow(&rc);
}

void CTradeBar::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  // The caption toolbar spans the bar: made while the bar had no size, it
  // would keep none (an empty strip over the form).
  if (m_pCommandBars && m_hWnd) m_pCommandBars->RecalcFrameLayout();
  PlaceForm();
}

// Reports the background as erased because OnPaint fills the form area itself; erasing first would
// flicker.
BOOL CTradeBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CTradeBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc = FormArea();
  dc.FillSolidRect(&rc, CZephtButtonTheme::clrBack2);
  // The frame of the form: the order entry of the trade type goes there.
  CRect form(rc);
  // The same margin as in PlaceForm, so the frame is drawn on the form's rectangle; change both
  // together.
  form.DeflateRect(4, 4);
  if (form.Height() > 0 && form.Width() > 0)
    dc.Draw3dRect(&form, CZephtButtonTheme::clrBackHilite2, CZephtButtonTheme::clrBackPushed2);
}
