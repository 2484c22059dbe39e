/*
 * Fills an embedded HTML control with the symbol's text block, taken from the quote record that
 * the parent view owns. Refresh is the centre: GetBody yields the block or a notice,
 * BuildStyleSheet sets the font sizes, and ShowPage joins both and hands them to the control. The
 * control may be missing if its creation failed, so the paths that draw, size or scroll it test
 * its handle first. Focus goes on to the parent, which sends scrolling keys back through
 * ScrollByKey.
 */
#include "BaseAttrHtmlWnd.h"

#include "AppConfigMaps.h"
#include "AttrPrint.h"
#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "FontSet.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

BEGIN_MESSAGE_MAP(CBaseAttrHtmlWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CBaseAttrZephHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  // Reports the press to the page window before normal handling goes on; the message itself isn't
  // consumed here.
  if (pMsg && pMsg->message == WM_LBUTTONDOWN && m_hWnd)
    if (auto* page = dynamic_cast<CBaseAttrHtmlWnd*>(GetParent())) page->OnPageLeftPress();
  return CZephHtmlCtrl::PreTranslateMessage(pMsg);
}

int CBaseAttrHtmlWnd::StyleNumber() {
  IColorScheme* scheme = GetColorScheme(this);
  return scheme ? scheme->GetStyle() : 0;
}

int CBaseAttrHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without a control the window still lives, empty.
  if (!m_htmlCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCtrlID, 3, StyleNumber())) return 0;
  m_htmlCtrl.Remove3DBorder();
  m_htmlCtrl.SetContextMenu(FALSE);
  m_htmlCtrl.SetSelection(FALSE);
  m_htmlCtrl.Navigate("about:blank");
  ShowPage("<body></body>");
  ShowWindow(SW_SHOW);
  return 0;
}

void CBaseAttrHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_htmlCtrl.GetSafeHwnd()) m_htmlCtrl.MoveWindow(0, 0, cx, cy);
}

void CBaseAttrHtmlWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* scheme = GetColorScheme(this);
  dc.FillSolidRect(&rc, scheme ? scheme->GetColor(20) : RGB(0, 0, 0));
}

void CBaseAttrHtmlWnd::OnSetFocus(CWnd*) {
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

BOOL CBaseAttrHtmlWnd::PreTranslateMessage(MSG* pMsg) {
  // MFC offers a message to the target window and then to its parents, so a press in the control
  // that it didn't consume ends here and is never dispatched.
  if (pMsg->message == WM_LBUTTONDOWN) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

// The record is only borrowed. The view replaces it with each symbol change, so it is fetched anew
// for every use and not stored.
CStockKey* CBaseAttrHtmlWnd::GetStockKey() {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  return view ? view->GetStockKey() : nullptr;
}

int CBaseAttrHtmlWnd::GetFontSize() {
  if (auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent())) return view->GetFontSize();
  CFontSet defaults;
  defaults.ResetFontSize();
  return defaults.GetFontSize();
}

// GetName supplies the sheet's template, in which the three tokens become plain numbers. With any
// other scheme class, or none, the text stays empty and the replacements do nothing.
void CBaseAttrHtmlWnd::BuildStyleSheet(CString& strOut) {
  const int size = GetFontSize();
  CFontMgr2* fonts = GetFontMgr2();
  const int larger = fonts ? fonts->StepFontSize(size, 1) : 0, smaller = fonts ? fonts->StepFontSize(size, -1) : 0;
  strOut.Empty();
  if (auto* scheme = dynamic_cast<CColorScheme*>(GetColorScheme(this))) scheme->GetName(strOut);
  const std::pair<const char*, int> tokens[] = {
      {"[FONTSIZE_SMALL]", smaller}, {"[FONTSIZE_NORMAL]", size}, {"[FONTSIZE_LARGE]", larger}};
  for (const auto& [token, n] : tokens) {
    CString text;
    text.Format("%d", n);
    strOut.Replace(token, text);
  }
}

CString CBaseAttrHtmlWnd::NotAvailableBody() {
  CString text;
  text.LoadString(kIdsNotAvailable);
  return "<body><P class=\"t10\">" + text + "</P></body>";
}

BOOL CBaseAttrHtmlWnd::IsSymbolTypeSupported(int nSymbolType, int nSubType) {
  CString modes;
  // Any 27 in the list counts, also inside a longer number.
  return g_pAppConfigMaps && g_pAppConfigMaps->GetSymbolTickModes(nSymbolType, nSubType, modes) &&
         modes.Find("27") >= 0;
}

int CBaseAttrHtmlWnd::CheckSupported(CStockKey* pKey, CString& strOut) {
  // No record counts as supported and leaves strOut alone; only a known symbol of an unsupported
  // type gets the notice.
  if (!pKey || IsSymbolTypeSupported(pKey->GetSymbolType(), pKey->GetSubType())) return 1;
  strOut = NotAvailableBody();
  return 0;
}

// FALSE has two meanings, told apart by strOut: with text in it the symbol has no such page, and
// empty it means there is no record or no block yet. Refresh relies on this.
BOOL CBaseAttrHtmlWnd::GetBody(CString& strOut, BOOL bAsk) {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  if (!CheckSupported(key, strOut)) return FALSE;
  // Only asks for the block; what is cached at this moment is read right after, and a later notice
  // brings the view back with bAsk FALSE. Asking then as well could go round in a loop.
  if (bAsk) key->UpdateDBData(m_nDBType, "");
  char* data = nullptr;
  int length = 0;
  const BOOL got = key->GetDBBlockData(m_nDBType, &data, &length) && data;
  // Copied by length, since the block is given back on the next line.
  if (got) strOut = CString(data, length);
  CStockKey::ReleaseDBData(data);
  return got && !strOut.IsEmpty();
}

void CBaseAttrHtmlWnd::ShowPage(const CString& strBody) {
  CString sheet, page;
  BuildStyleSheet(sheet);
  // The colour set's template is the rules alone: they go in a style element.
  if (!sheet.IsEmpty() && sheet.Find("<style") < 0) sheet = "<style>" + sheet + "</style>";
  BuildHtmlPage(sheet, strBody, &page);
  // The block is the cache's text: shown sealed (no script, nothing loaded, no link followed).
  m_htmlCtrl.SetHTML(page, 1, nullptr);
  m_htmlCtrl.SetScrollBarColor(StyleNumber());
}

void CBaseAttrHtmlWnd::Refresh(BOOL bAsk) {
  if (!m_htmlCtrl.GetSafeHwnd()) return;
  CString body;
  const BOOL got = GetStockKey() ? GetBody(body, bAsk) : FALSE;
  // A symbol without the page shows the text that says so; no block yet, the empty page.
  ShowPage(got || !body.IsEmpty() ? body : CString("<body></body>"));
}

// Runs again after symbol, font size and quote changes, so every setting here must bear being
// repeated.
int CBaseAttrHtmlWnd::InitControl() {
  m_htmlCtrl.SetNoFocus(TRUE);
  m_htmlCtrl.SetNoKeyDown(TRUE);
  m_htmlCtrl.SetContextMenu(FALSE);
  m_htmlCtrl.Set3DBorder(TRUE);
  m_htmlCtrl.SetMustHaveScroll(TRUE, TRUE);
  m_htmlCtrl.UseHostUIHander(TRUE);
  m_htmlCtrl.SetScrollBarColor(StyleNumber());
  Refresh();
  return 1;
}

void CBaseAttrHtmlWnd::Reload() {
  Refresh();
  if (m_hWnd) Invalidate();
}

void CBaseAttrHtmlWnd::ReleaseBlockData() {
  if (CStockKey* key = GetStockKey()) key->RemoveDBDataType(m_nDBType);
}

void CBaseAttrHtmlWnd::ShowEmptyPage() {
  if (m_htmlCtrl.GetSafeHwnd()) ShowPage("<body></body>");
}

// Unlike Reload, this drops the cached block first and requests nothing, so text from before the
// reset can't be shown again.
void CBaseAttrHtmlWnd::OnDataReset() {
  ReleaseBlockData();
  ShowEmptyPage();
  if (m_hWnd) Invalidate();
}

void CBaseAttrHtmlWnd::ScrollByKey(int nKey) {
  // The engine scrolls by wheel turns: a line is one notch, a page five.
  short delta;
  switch (nKey) {
    case VK_PRIOR: delta = 600; break;
    case VK_NEXT: delta = -600; break;
    case VK_UP: delta = 120; break;
    case VK_DOWN: delta = -120; break;
    default: return;
  }
  if (m_htmlCtrl.GetSafeHwnd()) m_htmlCtrl.DoMouseWheel(delta);
}

void CBaseAttrHtmlWnd::Print(CDC* pDC, int nScale) {
  if (!pDC || !m_htmlCtrl.GetSafeHwnd()) return;
  CRect rc;
  m_htmlCtrl.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // Added to the offset the view has already set for this window, and undone by the opposite
  // offset so the caller's origin survives. With the control 2 from the left at scale 3, the
  // origin moves 6 and then -6.
  pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
  m_htmlCtrl.Printing(pDC, nScale);
  pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
}
