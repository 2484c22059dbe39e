/*
 * Gives the child windows of a tick pane their common ground: finding the owner pane and its
 * settings, measuring and drawing text in the settings' fonts, showing notices and painting
 * through the pane's memory DC. Several helpers go through GetOwnerPane and return a neutral value
 * when no tick pane is reached. For partial repaints, the parts noted while DrawContent runs
 * collect in m_aNoting; PaintBuffered keeps them as m_aShown, and InvalidateChangedParts compares
 * a newer list, such as one from NoteParts, with them and invalidates just the differences.
 */
#include "TickChildWnd.h"

#include <ExchAuthUtil.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "PaneWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

CFontRef* RoleFontRef(CTickModeData* pData, int nRole, BOOL bSmaller) {
  if (!pData) return nullptr;
  return bSmaller ? pData->GetSmallerFont(nRole) : pData->GetFont(nRole);
}

}  // namespace

IMPLEMENT_DYNCREATE(CTickChildWnd, CWnd)  // the tool base has no run-time class of its own
IMPLEMENT_DYNCREATE(CTickPlaceholderWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickChildWnd, CToolPaneBase)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

// ---- owners

CWnd* CTickChildWnd::GetOwnerPane() {
  // Before the window is created there is no parent to ask, so the stored pane answers.
  if (!m_hWnd) return m_pOwnerPane;
  // A window inside another child (the pre-market window's halves) serves its container's pane.
  CWnd* pParent = GetParent();
  if (auto* pBox = dynamic_cast<CTickChildWnd*>(pParent)) return pBox->GetOwnerPane();
  // A window placed outside its pane (the Hong Kong view's title strip) serves the pane it was given.
  if (m_pOwnerPane && !dynamic_cast<CTickPaneWnd*>(pParent)) return m_pOwnerPane;
  return pParent;
}

CTickModeData* CTickChildWnd::GetModeData() {
  // While a hold is active the stored pointer is returned, even when it is null, so the parents
  // are not searched again.
  if (m_nModeDataHolds) return m_pHeldModeData;
  // The tick pane's settings, or a compact strip's own.
  ITickChildOwner* pOwner = FindTickChildOwner(GetOwnerPane());
  return pOwner ? pOwner->GetOwnerModeData() : nullptr;
}

CTickChildWnd::CModeDataHold::CModeDataHold(CTickChildWnd& wnd) : m_wnd(wnd) {
  // The lookup must come before the count goes up: with the count already at 1, GetModeData would
  // return the held pointer, which is not filled yet. Nested holds only raise the count and keep
  // the pointer of the outermost one.
  if (m_wnd.m_nModeDataHolds == 0) m_wnd.m_pHeldModeData = m_wnd.CTickChildWnd::GetModeData();
  ++m_wnd.m_nModeDataHolds;
}

CTickChildWnd::CModeDataHold::~CModeDataHold() {
  // The pointer is dropped with the last hold, so later calls look the settings up afresh and do
  // not see a pointer from an earlier paint.
  if (--m_wnd.m_nModeDataHolds == 0) m_wnd.m_pHeldModeData = nullptr;
}

// Climbs the parents until one is a tick pane. ppChild receives the last window visited below it:
// for a window inside a container inside the pane, that is the container, not this window. When no
// pane is found the result is null, but ppChild still holds the topmost window reached.
CTickPaneWnd* CTickChildWnd::GetTickPane(CWnd** ppChild) {
  CWnd* pCur = this;
  while (pCur) {
    if (ppChild) *ppChild = pCur;
    CWnd* pParent = pCur->GetSafeHwnd() ? pCur->GetParent() : (pCur == this ? m_pOwnerPane : nullptr);
    if (auto* pPane = dynamic_cast<CTickPaneWnd*>(pParent)) return pPane;
    pCur = pParent;
  }
  return nullptr;
}

CStockKey* CTickChildWnd::GetStockKey() {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  return pPane ? pPane->GetStockKey() : nullptr;
}

CDC* CTickChildWnd::GetMemDC(int cx, int cy, BOOL bRecreate) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  return pPane ? pPane->GetMemDC(cx, cy, bRecreate) : nullptr;
}

int CTickChildWnd::GetPageSplitState() {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  return pPane ? pPane->GetPageSplitState() : 0;
}

void CTickChildWnd::SetPaneUpdatePending(int nValue) {
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->SetUpdatePending(nValue);
}

int CTickChildWnd::ForwardToPane(int ch) {
  for (CWnd* p = GetOwnerPane(); p; p = p->GetSafeHwnd() ? p->GetParent() : nullptr)
    if (auto* pPane = dynamic_cast<CTickPaneWnd*>(p)) return static_cast<int>(pPane->SendMessage(WM_CHAR, ch, 0));
  return 0;
}

BOOL CTickChildWnd::EnsureCreated(CWnd* pParent, int nIndex) {
  if (m_hWnd) return TRUE;
  // The control ID is the index plus one, so index 0 gets ID 1. The window starts with an empty
  // rectangle and shows nothing until it is given a size.
  return Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent,
                static_cast<UINT>(nIndex + 1));
}

// ---- the pane's calls

void CTickChildWnd::OnShowChild(BOOL bShown) {
  if (bShown) InvalidateIfAlive();
}

void CTickChildWnd::OnVeltDataNotify(int, const void*, BOOL bMatched) {
  // Kind 3 comes with every quote change: a change like kind 4, never a new day.
  if (bMatched) RepaintForData();
}

// Returns TRUE once for each change of the pair and remembers the new values. After 110 and 90
// were noted, the same pair gives FALSE, while 110 and 91 gives TRUE. A null key leaves the
// remembered pair as it was.
BOOL CTickChildWnd::NoteLimitPrices(CStockKey* pKey) {
  if (!pKey) return FALSE;
  const int up = pKey->GetField(10), down = pKey->GetField(11);
  if (up == m_nLastLimitUp && down == m_nLastLimitDown) return FALSE;
  m_nLastLimitUp = up;
  m_nLastLimitDown = down;
  return TRUE;
}

BOOL CTickChildWnd::HandTradeFieldAndLink(CStockKey* pKey, int nField) {
  // The symbol link is sent only after the trade hook has taken the field; a refusal or a missing
  // hook ends here with FALSE.
  if (!pKey || !HandleTradeField(this, pKey, nField, pKey->GetField(nField))) return FALSE;
  CString id;
  if (auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane()); pPane && pKey->GetID(id)) pPane->SendSymbolLink(id, nullptr, "");
  return TRUE;
}

void CTickChildWnd::RepaintForData() {
  if (!m_hWnd) return;
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);  // the pane flushes after the split
  else
    InvalidateForData();
}

void CTickChildWnd::OnReload() {
  if (!m_hWnd) return;
  Invalidate(FALSE);
  // Paints at once instead of waiting for the message loop, so the window has been redrawn when
  // the reload returns.
  UpdateWindow();
}

void CTickChildWnd::DrawTo(CDC* pDC, int) {
  if (!m_pColorScheme || !pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, m_pColorScheme->GetColor(20));
}

// ---- fonts and sizes

CFont* CTickChildWnd::GetRoleFont(int nRole, BOOL bSmaller) {
  CFontRef* p = RoleFontRef(GetModeData(), nRole, bSmaller);
  return p ? p->GetFont() : nullptr;
}

COLORREF CTickChildWnd::SchemeColor(int nNumber) const {
  return m_pColorScheme ? m_pColorScheme->GetColor(nNumber) : RGB(0, 0, 0);
}

// Role 0 is measured by a Chinese character, the other roles by a digit. bPlusOne adds a pixel, so
// a height of 15 becomes 16. Without settings or font the result is -1, and the extra pixel is not
// added to it.
int CTickChildWnd::GetCharHeight(CDC* pDC, int nRole, BOOL bSmaller, BOOL bPlusOne) {
  CTickModeData* pData = GetModeData();
  if (!pData) return -1;
  CFontRef* pRef = RoleFontRef(pData, nRole, bSmaller);
  if (!pRef) return -1;
  CDCFontGuard guard(pDC, pRef->GetFont());
  const int h = pRef->CalcTextSizeCached(pDC, nRole == 0 ? CString("國") : CString("0")).cy;
  return bPlusOne ? h + 1 : h;
}

int CTickChildWnd::GetTextWidth(CDC* pDC, int nRole, const CString& strText, BOOL bSmaller) {
  CTickModeData* pData = GetModeData();
  // Missing settings give a width of 10, while an empty text or a missing font gives 0.
  if (!pData) return 10;
  CFontRef* pRef = RoleFontRef(pData, nRole, bSmaller);
  if (strText.IsEmpty() || !pRef) return 0;
  return pRef->CalcTextSize(pDC, strText).cx;
}

int CTickChildWnd::GetTextWidthCached(CDC* pDC, int nRole, const CString& strText, BOOL bSmaller) {
  CTickModeData* pData = GetModeData();
  if (!pData) return 10;
  CFontRef* pRef = RoleFontRef(pData, nRole, bSmaller);
  if (strText.IsEmpty() || !pRef) return 0;
  return pRef->CalcTextSizeCached(pDC, strText).cx;
}

void CTickChildWnd::DrawTextCell(CDC* pDC, const CString& strText, int x, int y, const RECT* pClip, HFONT hFont,
                                 COLORREF clrText, COLORREF clrBack, UINT nOptions) {
  if (!pDC || !hFont) return;
  const COLORREF oldText = pDC->SetTextColor(clrText), oldBack = pDC->SetBkColor(clrBack);
  const HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hFont);
  // The output is clipped to pClip, and ETO_OPAQUE in nOptions also fills that rectangle with
  // clrBack. Font and colours are put back afterwards, so one cell does not affect what the caller
  // draws next.
  pDC->ExtTextOut(x, y, nOptions | ETO_CLIPPED, pClip, strText, strText.GetLength(), nullptr);
  ::SelectObject(pDC->GetSafeHdc(), hOld);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

// Reads the V1 part of an attribute as a decimal number. A result of -1 can mean a missing
// attribute, a missing V1 or a V1 of -1, so a caller that must tell these apart also looks at
// strText. A V1 that does not start with a number reads as 0.
int CTickChildWnd::GetExtAttrInt(int nAttr, CStockKey* pKey, CString& strText) {
  strText.Empty();
  if (!pKey) return -1;
  if (pKey->GetExtendAttr(nAttr, strText) == kStockNoValue || strText.IsEmpty()) return -1;
  CString v;
  if (!CStockKey::ParseExtAttr(strText, "V1", v) || v.IsEmpty()) return -1;
  return static_cast<int>(std::strtol(v, nullptr, 10));
}

int CTickChildWnd::GetPreferredWidth(CDC* pDC) {
  const int h1 = GetCharHeight(pDC, 1, FALSE, TRUE), h0 = GetCharHeight(pDC, 0, FALSE, TRUE);
  // Despite the method's name, the sizes here are line heights: g is the larger of the two roles'
  // heights. With h1 = 15 and h0 = 17, g is 17 and symbol type 2 gives 15 * 17 + 5 = 260.
  const int g = GetCharHeight(pDC, h0 > h1 ? 0 : 1, FALSE, TRUE);
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 5;
  CString text;
  // An absent attribute counts as 5 levels, but one that is present without a usable V1 still
  // gives -1. The emptiness test relies on text being freshly set by this call, since the switch
  // below reuses it for other attributes.
  auto levels = [&]() {
    const int n = GetExtAttrInt(8, pKey, text);
    return text.IsEmpty() ? 5 : n;
  };
  switch (pKey->GetSymbolType()) {
    case 2: return 15 * g + 5;
    case 3:
    case 4:
    case 11: return 13 * g + 5;
    case 7:
    case 10:
    case 14:
    case 19: return 4 * g + 5;
    case 8: return 7 * g + 5;
    case 12: return static_cast<int>(13.5 * g) + 5;
    case 13: return 9 * g + 9;
    case 15: return pKey->GetSubType() == 1 ? 13 * g + 5 : 6 * g + 5;
    case 17: return 8 * g + 5;
    case 18: return 9 * g + 5;
    case 26: return 6 * g + 5;
    case 27: return 12 * g + 5;
    case 1:
    case 16: {
      // With n = 5, r = 1, symbol type 1 and an exchange other than 7, extra is 0, d is 1 and base
      // is 9. Heights h1 = 15 and g = 17 then give 5 * 15 + 10 * 17 + 5 = 250. Any other r adds
      // one more g, making 267.
      const int n = levels();
      const int r = GetExtAttrInt(7, pKey, text);
      const int extra = text.IsEmpty() || r != 1 ? 1 : 0;
      const int d = pKey->GetExchID() == 7 ? 2 : 1;
      const int base = pKey->GetSymbolType() == 1 ? 9 : 8;
      // The values -1, 0 and 1 have fixed line counts and no per-level term. With d = 1 and base =
      // 9 they take 10, 9 and 11 lines of g; the one symbol whose ID equals string 60085 takes 10
      // instead of 11.
      if (n == -1) return (d + base) * g + 5;
      if (n == 0) return (d + base - 1) * g + 5;
      if (n == 1) {
        CString id;
        pKey->GetID(id);
        return id == LoadText(60085) ? (d + base) * g + 5 : (d + base + 1) * g + 5;
      }
      return n * h1 + (extra + d + base) * g + 5;
    }
    case 6:
    case 9: {
      const int n = levels();
      const int r = GetExtAttrInt(15, pKey, text);
      // An r of 1 drops three lines: with n = 5, h1 = 15 and g = 17 the result is 186 instead of
      // 237.
      return r == 1 ? n * h1 + 6 * g + 9 : n * h1 + 9 * g + 9;
    }
    default: return 5 * g + 5;
  }
}

int CTickChildWnd::CalcLayoutWidth(CDC* pDC) {
  const int a = GetTextWidth(pDC, 0, "國", FALSE), b = GetTextWidth(pDC, 1, "00:00:00", FALSE);
  // For a = 16 and b = 56, W is 12 * 16 + 2 * 56 = 304, so the default result is 306, and types 2
  // and 11, with one character less, get 290.
  const int W = 12 * a + 2 * b;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return W + 2;
  switch (pKey->GetSymbolType()) {
    case 2:
    case 11: return 11 * a + 2 * b + 2;
    case 1:
    case 6:
    case 9:
    case 12:
    case 13: {
      const int w1 = GetTextWidth(pDC, 1, "(000000)", FALSE), w2 = GetTextWidth(pDC, 1, "(0000.0)", FALSE);
      const int c = w1 > w2 ? w1 : w2;  // equal widths take "(0000.0)": the same number
      // The second sum wins when the bracketed numbers are wide: with a = 16 and c = 60 it is 6 *
      // 16 + 4 * 60 = 336, which beats a W of 304 and gives 338.
      return std::max(W, 6 * a + 4 * c) + 2;
    }
    default: return W + 2;
  }
}

int CTickChildWnd::CalcWideLayoutWidth(CDC* pDC) {
  const int a = GetTextWidth(pDC, 0, "國", FALSE);
  CStockKey* pKey = GetStockKey();
  // A missing key is treated as type 0 and so takes the default width.
  switch (pKey ? pKey->GetSymbolType() : 0) {
    case 1:
    case 6:
    case 9: return 25 * a + 18;
    case 2:
    case 13:
    case 15: return 21 * a + 18;
    case 3:
    case 4: return 19 * a + 18;
    case 11: return 16 * a + 18;
    case 12:
    case 17: return 18 * a + 18;
    default: return 12 * a + 18;
  }
}

int CTickChildWnd::CalcTwoLineHeight(CDC* pDC) {
  // One line of role 0 and two smaller lines of role 1: heights of 17 and 13 give 17 + 26 + 2 =
  // 45. Without settings each height is -1 and the sum is -1 as well.
  return GetCharHeight(pDC, 0, FALSE, TRUE) + 2 * GetCharHeight(pDC, 1, TRUE, TRUE) + 2;
}

// ---- notices

BOOL CTickChildWnd::IsSubchartShown() {
  CTickModeData* pData = GetModeData();
  if (!pData) return FALSE;
  // Only layout 1 can lack the subchart; there the pane must find the very kind the settings name.
  // A missing pane counts as -1, which no kind from 0 up matches.
  if (pData->GetCurrentLayout() != 1) return TRUE;
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  const int k = pData->GetSubchart();
  return (pPane ? pPane->FindLayoutKind(k, 1) : -1) == k;
}

BOOL CTickChildWnd::IsClosedSession() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int exch = pKey->GetExchID(), state = pKey->GetField(714);
  return CExchAuthUtil::IsEOD(exch, state) || CExchAuthUtil::IsTWClose(exch, state);
}

CString CTickChildWnd::KindUnavailableText(int nKind) {
  CString text;
  // The kind's own name, string 39050 plus the kind, is put into the template text; kind 38 takes
  // its name from string 39088.
  text.Format(LoadText(62907), LPCSTR(LoadText(static_cast<UINT>(39050 + nKind))));
  return text;
}

void CTickChildWnd::DrawNoticeText(CDC* pDC, const CString& strText) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(SchemeColor(21));
  pDC->DrawText(strText, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetTextColor(old);
}

// TRUE means the notice has taken the place of the content and the caller has nothing more to
// draw. FALSE leaves the drawing to the caller, as when there is no tick pane or the subchart is
// shown.
BOOL CTickChildWnd::DrawSubchartUnavailable(CDC* pDC) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (!pPane || IsSubchartShown()) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CTickModeData* pData = GetModeData();
  if (!pData) return FALSE;
  pPane->ResetTabState(0);
  pPane->InvalidateTabs();
  const int kind = pData->GetSubchart();
  const BOOL bEdit = GetPaneHooks().fnEditSystemPage && GetPaneHooks().fnEditSystemPage();
  // Kinds 38 and 39 get a text of their own unless the hook reports that system pages can be
  // edited; a missing hook counts as no.
  DrawNoticeText(pDC, !bEdit && (kind == 38 || kind == 39) ? LoadText(40125) : KindUnavailableText(kind));
  return TRUE;
}

BOOL CTickChildWnd::DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (!pPane || !IsSubchartShown() || !pDC || !pKey || !m_pColorScheme || !GetModeData()) return FALSE;
  pPane->ResetTabState(0);
  pPane->InvalidateTabs();
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  const int exch = pKey->GetExchID(), state = pKey->GetField(714), status = pKey->GetField(5);
  const CString prefix = LoadText(39051);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  constexpr UINT kFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  if (CExchAuthUtil::IsEOD(exch, state)) {
    CString line;
    line.Format("%s%s", LPCSTR(prefix), LPCSTR(LoadText(64614)));
    const CSize sz = pDC->GetTextExtent(line);
    const int cy = (rc.top + rc.bottom) / 2;
    const int left = (rc.left + rc.right - sz.cx) / 2;
    // The rectangle is two text heights tall and centred half a height above the middle. With a
    // middle of 100 and a text height of 16 it runs from 76 to 108, so the line is centred on 92
    // and ends at about 100.
    CRect line1(left, cy - sz.cy / 2 - sz.cy, left + sz.cx, cy - sz.cy / 2 + sz.cy);
    pDC->DrawText(line, line1, kFlags);
  }
  if (CExchAuthUtil::IsTWClose(exch, state) && CExchAuthUtil::IsInTradingTime(status)) {
    CString line;
    line.Format("%s%s", LPCSTR(prefix), LPCSTR(LoadText(64615)));
    pDC->DrawText(line, rc, kFlags);
    return TRUE;
  }
  return FALSE;
}

// ---- messages

BOOL CTickChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CToolPaneBase::PreCreateWindow(cs);
}

int CTickChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A result of -1 stops the creation, so the colour scheme is fetched only for a window that will
  // exist. While no scheme is set, SchemeColor returns black.
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (auto& fn = GetDrawHelperHooks().fnColorScheme) m_pColorScheme = fn(this);
  return 0;
}

void CTickChildWnd::OnPaint() {
  // What this paint covers, before BeginPaint takes it.
  if (!m_rgnPaint.GetSafeHandle()) m_rgnPaint.CreateRectRgn(0, 0, 0, 0);
  if (::GetUpdateRgn(m_hWnd, static_cast<HRGN>(m_rgnPaint.GetSafeHandle()), FALSE) == ERROR)
    m_rgnPaint.SetRectRgn(0, 0, 0, 0);
  CPaintDC dc(this);
  // The hold lasts until the method returns, so all three drawing steps work with the same
  // settings pointer. m_bInPaint tells FillBackground that m_rgnPaint belongs to the paint now
  // running.
  const CModeDataHold hold(*this);
  m_bInPaint = TRUE;
  OnPrePaint(&dc);
  OnDraw(&dc);
  OnPostPaint(&dc);
  m_bInPaint = FALSE;
}

// TRUE keeps Windows from erasing; the drawing code fills the background itself, which avoids a
// flash between the two.
BOOL CTickChildWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CTickChildWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (UsesDrawingTools()) SetFocus();
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickChildWnd::OnSysColorChange() { InvalidateIfAlive(); }

// Moves the drawing tools to the clicked window. The former host is repainted first, while it is
// still the active one, and only then does this window become the pane's active tool child and
// take over the tool.
void CTickChildWnd::TakeToolsOnClick(UINT nFlags, CPoint point) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (CWnd* pHost = pPane ? pPane->GetToolHostWnd() : nullptr; pHost && pHost != this && pMgr->IsActiveToolHost(pHost)) {
    pHost->Invalidate(FALSE);
    pHost->UpdateWindow();
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
  if (pPane) pPane->SetActiveToolChild(this);
  // A tool ID of 0 means no tool is chosen. A window that is already the active host is not
  // attached a second time.
  if (pMgr->GetActiveToolID() != 0 && AcceptsTool(pMgr->GetActiveToolID()) && !pMgr->IsActiveToolHost(this))
    AttachActiveTool();
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
}

// ---- the placeholder

void CTickPlaceholderWnd::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  pDC->DrawText(LoadText(static_cast<UINT>(39050 + GetKind())), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- shared by the quote windows

int GetPriceColorNumber(CStockKey* pKey, int nPrice) {
  // The limits are tested before the reference price, and a limit or reference without a value is
  // ignored. With reference 100 and limits 110 and 90, the price 110 gives 347, 105 gives 28, 100
  // gives 27, 95 gives 29 and 90 gives 348.
  if (!pKey || nPrice == kStockNoValue || nPrice == 0) return 27;
  const int up = pKey->GetField(10), down = pKey->GetField(11);
  if (up != kStockNoValue && up != 0 && nPrice == up) return 347;
  if (down != kStockNoValue && down != 0 && nPrice == down) return 348;
  const int ref = pKey->GetField(6);
  if (ref == kStockNoValue || ref < 1 || nPrice == ref) return 27;
  return nPrice > ref ? 28 : 29;
}

// The first area that contains the point wins, so the order of the list decides between
// overlapping ones. The right and bottom edges lie outside. A miss gives 0, which HandleTradeField
// and CanHandleTradeField refuse.
int HitTestAreas(const std::vector<CQuoteHitArea>& areas, CPoint pt) {
  for (const CQuoteHitArea& a : areas)
    if (::PtInRect(&a.rc, pt)) return a.nField;
  return 0;
}

BOOL HandleTradeField(CWnd* pFrom, CStockKey* pKey, int nField, int nValue) {
  if (!pKey || nField <= 0) return FALSE;
  const TickChildHooks& hooks = GetTickChildHooks();
  return hooks.fnTradeField ? hooks.fnTradeField(pFrom, pKey, nField, nValue) : FALSE;
}

BOOL CanHandleTradeField(CWnd* pFrom, CStockKey* pKey, int nField) {
  if (!pKey || nField <= 0) return FALSE;
  const TickChildHooks& hooks = GetTickChildHooks();
  return hooks.fnCanTradeField ? hooks.fnCanTradeField(pFrom, pKey, nField) : FALSE;
}

CString LoadTickText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

void CTickChildWnd::PaintBuffered(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  m_aNoting.clear();
  // The drawing may go to the memory DC, whose clipping says nothing about this paint. IsPartDrawn
  // therefore asks the paint DC, and the pointer is cleared right after the drawing because that
  // DC lives only as long as the paint.
  m_pPaintDC = pDC;
  DrawContent(pMem ? pMem : pDC, rc);
  m_pPaintDC = nullptr;
  m_aShown.swap(m_aNoting);
  m_aNoting.clear();
  // The paint's region limits the copy: only what it reaches was drawn.
  if (pMem) pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

BOOL CTickChildWnd::IsPartDrawn(const RECT& rc) const {
  // A noting run draws nothing. Outside PaintBuffered there is no paint DC to ask, so every part
  // counts as drawn.
  if (m_bNotingOnly) return FALSE;
  return !m_pPaintDC || m_pPaintDC->RectVisible(&rc);
}

void CTickChildWnd::FillBackground(CDC* pDC, const RECT& rc, COLORREF clr) {
  if (m_bNotingOnly) return;
  if (!m_pPaintDC || !m_bInPaint) {
    pDC->FillSolidRect(&rc, clr);
    return;
  }
  // Only the rectangles the paint covers: a few changed cells far apart are not one box.
  const HRGN rgn = static_cast<HRGN>(m_rgnPaint.GetSafeHandle());
  // The first call only asks for the size of the data, the second fills the buffer. If either
  // fails, the whole rectangle is filled instead.
  const DWORD size = ::GetRegionData(rgn, 0, nullptr);
  std::vector<char> buf(size);
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  if (size < sizeof(RGNDATAHEADER) || ::GetRegionData(rgn, size, data) == 0) {
    pDC->FillSolidRect(&rc, clr);
    return;
  }
  // The region's rectangles are in client coordinates, like rc, so they can be intersected
  // directly.
  const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; i++) {
    RECT part;
    if (::IntersectRect(&part, &r[i], &rc)) pDC->FillSolidRect(&part, clr);
  }
}

uint64_t CTickChildWnd::LookOf(const CString& strText, int a, int b) {
  // FNV-1a over the text's bytes and the numbers.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    for (size_t i = 0; i < n; i++) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  };
  mix(LPCSTR(strText), static_cast<size_t>(strText.GetLength()));
  mix(&a, sizeof a);
  mix(&b, sizeof b);
  return h;
}

// The numbers are mixed in byte by byte and in order, so swapping two different arguments counts
// as another look.
uint64_t CTickChildWnd::LookOf(int a, int b, int c, int d) {
  const int v[4] = {a, b, c, d};
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < sizeof v; i++) h = (h ^ reinterpret_cast<const unsigned char*>(v)[i]) * 1099511628211ull;
  return h;
}

// Runs DrawContent with drawing switched off to learn what the window would show now. The screen
// and m_aShown stay untouched. A real DC is still passed, so that text can be measured.
std::vector<CTickDrawnPart> CTickChildWnd::NoteParts() {
  std::vector<CTickDrawnPart> parts;
  CRect rc;
  if (!m_hWnd) return parts;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return parts;
  CClientDC dc(this);
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  m_aNoting.clear();
  m_bNotingOnly = TRUE;
  DrawContent(pMem ? pMem : &dc, rc);
  m_bNotingOnly = FALSE;
  parts.swap(m_aNoting);
  return parts;
}

void CTickChildWnd::InvalidateChangedParts(std::vector<CTickDrawnPart> parts) {
  if (!m_hWnd) return;
  // With nothing noted from an earlier drawing there is nothing to compare, so the whole window is
  // repainted.
  if (m_aShown.empty()) {
    Invalidate(FALSE);
    m_aShown = std::move(parts);
    return;
  }
  // Both lists by place, then walked side by side: a part of the same place
  // and look is left as it is, any other (new, gone or changed) is drawn again.
  auto byPlace = [](const CTickDrawnPart& a, const CTickDrawnPart& b) {
    return std::tie(a.rc.top, a.rc.left, a.rc.bottom, a.rc.right) < std::tie(b.rc.top, b.rc.left, b.rc.bottom, b.rc.right);
  };
  std::vector<CTickDrawnPart> now = parts;
  std::sort(now.begin(), now.end(), byPlace);
  std::sort(m_aShown.begin(), m_aShown.end(), byPlace);
  size_t i = 0, j = 0;
  while (i < now.size() || j < m_aShown.size()) {
    // Whichever list has the earlier place moves on alone. If A and B were shown and the new list
    // has A unchanged, B with another look and a new C, then A is skipped and B and C are
    // invalidated.
    if (j == m_aShown.size() || (i < now.size() && byPlace(now[i], m_aShown[j]))) {
      InvalidateRect(&now[i++].rc, FALSE);
    } else if (i == now.size() || byPlace(m_aShown[j], now[i])) {
      InvalidateRect(&m_aShown[j++].rc, FALSE);
    } else {
      if (now[i].nLook != m_aShown[j].nLook) InvalidateRect(&now[i].rc, FALSE);
      i++;
      j++;
    }
  }
  // The new list is stored before the repaint happens, so a second call in between compares
  // against it; the areas already invalidated stay pending.
  m_aShown = std::move(parts);
}

void CTickChildWnd::PaintClipBuffered(CDC* pDC, BOOL bDraw, const std::function<void(CDC*)>& draw) {
  CRect client, clip;
  GetClientRect(&client);
  pDC->GetClipBox(&clip);
  CDC* pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  CDC* pTarget = pMem ? pMem : pDC;
  // Only the clip box is filled and copied. The rest of the memory DC may hold an older picture
  // and must not reach the window.
  pTarget->FillSolidRect(clip, SchemeColor(20));
  CRect meet;
  if (bDraw && meet.IntersectRect(clip, client)) draw(pTarget);
  if (pMem) pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

void CTickChildWnd::DrawThroughBitmap(CDC* pDC, const std::function<void(CDC*)>& draw) {
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bmp;
  if (!mem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, client.Width(), client.Height())) return;
  CBitmap* pOld = mem.SelectObject(&bmp);
  mem.FillSolidRect(client, SchemeColor(20));
  draw(&mem);
  pDC->BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // The old bitmap has to go back in first: bmp is destroyed before mem, and a bitmap still
  // selected into a DC cannot be deleted.
  mem.SelectObject(pOld);
}

// Shifts the origin so that the child can be drawn from 0,0, and returns the previous origin for
// the caller to restore. A child at 30,20 with scale 4 moves it by 120,80, while pRect keeps the
// unscaled size. Scales below 1 count as 1.
CPoint CTickChildWnd::OffsetToChild(CDC* pDC, CWnd& child, int nScale, CRect* pRect) {
  CRect r;
  child.GetWindowRect(&r);
  ScreenToClient(&r);
  *pRect = CRect(0, 0, r.Width(), r.Height());
  const int scale = std::max(1, nScale);
  return pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
}

void CTickChildWnd::DrawContentTo(CDC* pDC) {
  if (!m_hWnd || !pDC) return;
  CRect rc;
  GetClientRect(&rc);
  // No paint DC is set here, so IsPartDrawn accepts every part and FillBackground fills whole
  // rectangles.
  DrawContent(pDC, rc);
  m_aNoting.clear();  // a print notes no parts of the window's own picture
}
