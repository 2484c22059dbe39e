/*
 * Shows one account's transaction statement, an HTML body fetched by query, in a child HTML
 * control under a painted title and account row. InitReport reads the fonts, lets BuildReport fill
 * in the query parameters and the message identity, subscribes and sends the query. OnOrloNotify
 * later stores the answer in m_strBody, and ShowBody joins it to a head made from the colour
 * scheme and font size. Colour and font changes rebuild the page from that kept body, while
 * OnReload asks the server again. Paint serves both screen and print; whole-page printing works
 * from a picture taken beforehand.
 */
#include "ReportQueryTransWnd.h"

#include <ColorScheme.h>
#include <DrawHelperHooks.h>
#include <DrawHelpers.h>
#include <FontMgr2.h>
#include <ZephLog.h>
#include <zwin/Utf8.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "MgrMsg.h"
#include "ReportHooks.h"
#include "ReportMatchFutOptWnd.h"
#include "ReportMessages.h"
#include "ReportShared.h"
#include "ReportText.h"
#include "ReportViewBase.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// m_strBody starts with this same text, so the emptiness check in ShowBody passes even before the
// first answer.
constexpr char kEmptyBody[] = "<body></body>";

}  // namespace

IMPLEMENT_DYNAMIC(CReportQueryTransWnd, CWnd)

BEGIN_MESSAGE_MAP(CReportQueryTransWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
  ON_MESSAGE(WM_MSG_NOTIFY, OnMsgNotify)
  ON_MESSAGE(WM_PANE_RELOAD, OnReload)
  ON_MESSAGE(WM_REPORT_COLORSET_CHANGE, OnColorSetChange)
  ON_MESSAGE(WM_REPORT_ACCOUNT_SET, OnAccountSet)
  ON_COMMAND_RANGE(ID_REPORT_FONT_LARGER, ID_REPORT_FONT_DEFAULT, OnFontCommand)
END_MESSAGE_MAP()

BOOL CReportQueryTransWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Paint fills the whole client area, so without this style each repaint would draw over the HTML
  // control.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CWnd::PreCreateWindow(cs);
}

// Null when the parent is missing or of another class; callers have to check the result.
CReportViewBase* CReportQueryTransWnd::GetView() const { return dynamic_cast<CReportViewBase*>(GetParent()); }

// The view also gives a second account text, which is dropped here. Without a view the result is
// FALSE and the output strings stay as they were.
BOOL CReportQueryTransWnd::GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount) {
  CReportViewBase* view = GetView();
  CString account2;
  return view && view->GetAccountTexts(strBranch, strItem, strAccount, account2, nKey);
}

CString CReportQueryTransWnd::BuildPageHead(const CString& strStyle, int nFontSize) {
  CFontMgr2* fonts = GetFontMgr2();
  CString head = strStyle, small, normal, large;
  // Without a font manager the small and large sizes become 0; the normal size is written as
  // given.
  small.Format("%d", fonts ? fonts->StepFontSize(nFontSize, -1) : 0);
  normal.Format("%d", nFontSize);
  large.Format("%d", fonts ? fonts->StepFontSize(nFontSize, 1) : 0);
  ReplaceText(&head, "[FONTSIZE_SMALL]", small);
  ReplaceText(&head, "[FONTSIZE_NORMAL]", normal);
  ReplaceText(&head, "[FONTSIZE_LARGE]", large);
  return head;
}

CString CReportQueryTransWnd::BodyOf(const char* pData, int nLength) {
  if (!pData || nLength <= 0) return CString();
  // The data need not be terminated: OnOrloNotify passes a buffer of exactly nLength bytes. The
  // search is therefore bounded, and with no zero byte the full length counts. With nLength 10 and
  // a zero at index 6, six bytes are converted.
  const char* end = static_cast<const char*>(std::memchr(pData, 0, size_t(nLength)));
  // The routing server's page is Big5: shown in the program's code page and the edition's script.
  CString body(zwin::ServerTextToAnsi(std::string_view(pData, size_t(end ? end - pData : nLength)), 950).c_str());
  body.TrimRight();
  return body;
}

CString CReportQueryTransWnd::PageHead() {
  CString style;
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  // The hook may be unset or return null, and then the style stays empty. GetName delivers the
  // style rules here, not a label.
  if (CColorScheme* scheme = fn ? fn(this) : nullptr) scheme->GetName(style);
  CReportViewBase* view = GetView();
  const CString head = BuildPageHead(style, view ? view->GetFontSize() : 12);
  // The scheme keeps the rules alone; the page's head wants them as a style element.
  return head.IsEmpty() || head.Find("<style") >= 0 ? head : "<style>" + head + "</style>";
}

// Colours and font sizes sit in the page's head, so any change of them means building the whole
// page again from m_strBody.
void CReportQueryTransWnd::ShowBody() {
  if (!m_html.GetSafeHwnd() || m_strBody.IsEmpty()) return;
  CString page;
  BuildHtmlPage(PageHead(), m_strBody, &page);
  // The routing server's text: a sealed page, no script, nothing loaded.
  m_html.SetHTML(page, 1, nullptr);
  // An answer that arrives while the parent is hidden must not pull the keyboard focus away.
  if (GetParent() && GetParent()->IsWindowVisible()) m_html.SetFocus();
}

// Only the control is emptied; m_strBody keeps the last answer.
void CReportQueryTransWnd::ShowEmptyBody() {
  if (!m_html.GetSafeHwnd()) return;
  CString page;
  BuildHtmlPage(PageHead(), kEmptyBody, &page);
  m_html.SetHTML(page, 1, nullptr);
}

int CReportQueryTransWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // m_rcPage is still empty at this point; RecalcLayout gives the control its real place.
  // Returning -1 makes the creation of this window fail as well.
  if (!m_html.Create(WS_CHILD | WS_VISIBLE, m_rcPage, this, kControlID, 3, 0)) return -1;
  m_html.SetHTML("<html><head>" + PageHead() + "</head><body></body></html>", 1, nullptr);
  m_html.SetContextMenu(FALSE);
  m_html.SetSelection(FALSE);
  m_html.SetNoFocus(TRUE);
  m_html.SetNoKeyDown(TRUE);
  m_html.Set3DBorder(TRUE);
  m_html.SetMustHaveScroll(TRUE, TRUE);
  m_html.UseHostUIHander(TRUE);
  m_html.ShowWindow(SW_SHOW);
  m_selector->SetValue(GetReportHooks().matchColorSet(GetParent()));
  return 0;
}

// Child windows and the parent link still exist during WM_DESTROY, so the control and the view can
// be used here. The subscription and the running query are given up before the base class
// finishes.
void CReportQueryTransWnd::OnDestroy() {
  if (m_html.GetSafeHwnd()) ShowEmptyBody();
  if (CReportViewBase* view = GetView()) view->ReleaseMsgSubscription(kIdentityKey);
  m_tdf.Cancel();
  CWnd::OnDestroy();
}

// Prepares the report without sending anything: colours, query parameters, identity, layout. FALSE
// means the control or one of the two account lookups is missing, and InitReport then stops before
// subscribing.
BOOL CReportQueryTransWnd::BuildReport() {
  if (!m_html.GetSafeHwnd()) return FALSE;
  m_selector->SetValue(GetReportHooks().matchColorSet(GetParent()));
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  if (CColorScheme* scheme = fn ? fn(this) : nullptr) m_html.SetScrollBarColor(scheme->GetStyle());
  ShowEmptyBody();
  CString branch, item, account;
  if (!GetAccountTexts(0, branch, item, account)) return FALSE;
  m_tdf.Clear();
  m_tdf.SetParams(branch, item, account, {CString("Q040")});
  // While the identity is zeroed, OnMsgNotify turns down every notice, so a failed second lookup
  // leaves no old identity that could match.
  std::memset(&m_identity, 0, sizeof m_identity);
  if (!GetAccountTexts(kIdentityKey, branch, item, account)) return FALSE;
  // Under the identity key, the item text serves as the message id and the account text as the
  // message key.
  CopyReportText(m_identity.MsgID, sizeof m_identity.MsgID, item);
  CopyReportText(m_identity.MsgKey, sizeof m_identity.MsgKey, account);
  RecalcLayout();
  return TRUE;
}

void CReportQueryTransWnd::InitReport() {
  if (CReportViewBase* view = GetView()) {
    CString text, digit;
    view->GetFontFaces(text, digit);
    // The fonts come first because RecalcLayout, called from BuildReport, derives the row heights
    // from them.
    m_fonts.Set(text, digit, view->GetFontSize());
  }
  if (!BuildReport()) return;
  CReportViewBase* view = GetView();
  // Subscribing comes before the query, so that a notice about its answer cannot arrive unheard.
  // If the subscription fails, no query is sent.
  if (view && !view->AddMsgSubscription(kIdentityKey)) return;
  if (!SendQuery()) return;
  ShowBody();
  ShowEmptyBody();
}

BOOL CReportQueryTransWnd::SendQuery() {
  if (m_tdf.Start()) return TRUE;
  Log()(8).Write("CReportQueryTransWnd - the transaction query of %s did not start", m_tdf.GetParams().szAccount);
  return FALSE;
}

BOOL CReportQueryTransWnd::ClearReport() {
  m_tdf.Clear();
  ShowEmptyBody();
  CReportViewBase* view = GetView();
  // When the release fails the identity is kept, so it still matches the subscription that
  // remains.
  if (view && !view->ReleaseMsgSubscription(kIdentityKey)) return FALSE;
  std::memset(&m_identity, 0, sizeof m_identity);
  if (!m_hWnd) return TRUE;
  if (m_html.GetSafeHwnd()) m_html.Invalidate();
  InvalidateRect(&m_rcTitle, TRUE);
  InvalidateRect(&m_rcAccount, TRUE);
  UpdateWindow();
  return TRUE;
}

// ---- answers, notices, reload

LRESULT CReportQueryTransWnd::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  CReportViewBase* view = GetView();
  // The body comes from the item's records, not through an order helper.
  CString body;
  // The last handler writes into body by reference and the code below reads it at once, so the
  // handlers have to run inside this call.
  const int r = m_tdf.OnNotify(
      wParam, lParam, nullptr,
      [this, view](int status) {
        Log()(8).Write("CReportQueryTransWnd - the transaction query of %s failed: %d", m_tdf.GetParams().szAccount,
                       status);
        if (view) view->ShowQueryError(0, status);
      },
      nullptr, [&body](LPCSTR lpszCode, IOrloTDFItem* pItem) {
        // The records form one continuous text: three records of 200 bytes are copied as 600
        // bytes, and BodyOf finds the end.
        const int n = int(pItem->GetRecordLength()) * int(pItem->GetRecordCount());
        if (CString(lpszCode) != "Q040" || n <= 0) return;
        std::vector<char> buf(size_t(n), 0);
        if (pItem->CopyRecords(buf.data(), n)) body = BodyOf(buf.data(), n);
      });
  if (r != 1) return 0;
  // An empty answer changes neither m_strBody nor the page on screen.
  if (!body.IsEmpty()) {
    m_strBody = body;
    ShowBody();
    Log()(64).Write("CReportQueryTransWnd - %s: the statement, %d bytes", m_tdf.GetParams().szAccount,
                    body.GetLength());
  }
  return 1;
}

LRESULT CReportQueryTransWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = int(wParam);
  const auto* p = reinterpret_cast<const CMsgSymbol*>(lParam);
  // An empty MsgID means no report is set up. Id and key must both match, since other notices can
  // reach this window too.
  if (kind < 1 || kind > 4 || !p || !m_identity.MsgID[0] || p->strMsgID != m_identity.MsgID ||
      p->strMsgKey != m_identity.MsgKey)
    return 0;
  if (kind == 1 || kind == 4) {
    // Sent, not posted: the reload has run by the time the notice is reported as handled.
    SendMessage(WM_PANE_RELOAD);
    return 1;
  }
  return CReportMatchFutOptWnd::TellReadyTexts(p) ? 1 : 0;
}

LRESULT CReportQueryTransWnd::OnReload(WPARAM, LPARAM) {
  if (!m_html.GetSafeHwnd()) return 0;
  m_identity.nStatus2 = m_identity.nStatus3 = 0;
  ShowEmptyBody();
  m_html.Invalidate();
  InvalidateRect(&m_rcTitle, TRUE);
  InvalidateRect(&m_rcAccount, TRUE);
  // Paints the emptied window now, before the new query goes out.
  UpdateWindow();
  // Without a query code no parameters are set, so there is nothing to repeat.
  if (!m_tdf.GetParams().szCodes[0]) return 0;
  if (m_tdf.Requery()) return 1;
  Log()(8).Write("CReportQueryTransWnd - the transaction query of %s did not start", m_tdf.GetParams().szAccount);
  return 0;
}

LRESULT CReportQueryTransWnd::OnColorSetChange(WPARAM, LPARAM) {
  m_selector->SetValue(GetReportHooks().matchColorSet(GetParent()));
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  if (CColorScheme* scheme = fn ? fn(this) : nullptr) m_html.SetScrollBarColor(scheme->GetStyle());
  ShowBody();
  if (m_html.GetSafeHwnd()) m_html.Invalidate(TRUE);
  Invalidate(TRUE);
  return 1;
}

// The command id is ignored; the size is read from the view, which must have changed it already.
void CReportQueryTransWnd::OnFontCommand(UINT) {
  if (!m_html.GetSafeHwnd()) return;
  if (CReportViewBase* view = GetView()) {
    CString text, digit;
    view->GetFontFaces(text, digit);
    m_fonts.Set(text, digit, view->GetFontSize());
  }
  ShowBody();
  CRect rc;
  GetClientRect(&rc);
  // Row heights depend on the fonts. The posted WM_SIZE leads through OnSize to RecalcLayout once
  // this command has returned.
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

void CReportQueryTransWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The control is set to take no keys itself, so scrolling keys are passed on from here.
  reporthelper::SendScrollKey(&m_html, nChar, FALSE);
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportQueryTransWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (m_html.GetSafeHwnd()) m_html.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos));
}

// ---- layout and painting

void CReportQueryTransWnd::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(2, 2);
  const int l01 = m_fonts.LineHeight(0, 1), l23 = m_fonts.LineHeight(2, 3);
  // Cuts a row off the top of rc, never past its bottom, then pads the row inside. With l01 16,
  // l23 20 and a client height of 200, the title takes 2 to 31 and keeps 6 to 27, the account row
  // takes 31 to 56 and keeps 35 to 52, and the page gets 56 to 198.
  auto take = [&rc, l01](CRect& area, int h) {
    area = CRect(rc.left, rc.top, rc.right, std::min(rc.bottom, rc.top + h));
    rc.top = area.bottom;
    area.DeflateRect(0, l01 / 4);
  };
  take(m_rcTitle, l01 / 2 + (l23 + 1));
  take(m_rcAccount, l01 / 2 + (l01 + 1));
  m_rcPage = rc;
  if (m_html.GetSafeHwnd()) m_html.MoveWindow(&m_rcPage);
  Invalidate(TRUE);
}

void CReportQueryTransWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its last layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  RecalcLayout();
}

void CReportQueryTransWnd::OnPaint() {
  // Constructed before the size check, because it validates the update region; otherwise WM_PAINT
  // would keep coming.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  m_surface.PaintClip(this, dc, [&](CDC* pDC) { Paint(pDC, rc); });
}

void CReportQueryTransWnd::PrintTo(CDC* pDC, BOOL bPage) {
  CRect rc;
  if (!pDC || !m_hWnd) return;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Paint fills the page's place too, so the control has to be printed after it.
  Paint(pDC, rc);
  if (!bPage) return;
  reporthelper::PrintChildAt(pDC, this, m_html, [this](CDC* p) {
    CRect page;
    m_html.GetClientRect(&page);
    m_html.Printing(p, page);
  });
}

BOOL CReportQueryTransWnd::TakeWholePage(int& nHeight) {
  nHeight = 0;
  // Frees an earlier picture first. The new one is held by m_html until DropWholePage.
  DropWholePage();
  if (!m_html.GetSafeHwnd() || m_rcPage.Width() <= 0) return FALSE;
  int w = 0, h = 0;
  if (!m_html.SaveViewToImage(w, h) || w <= 0 || h <= 0) return FALSE;
  m_nWholeWidth = w;
  m_nWholeHeight = h;
  // The engine's pixels to the window's: the picture spans the page's width.
  nHeight = MulDiv(h, m_rcPage.Width(), w);
  return nHeight > 0;
}

void CReportQueryTransWnd::DropWholePage() {
  m_html.FreeSavedImage();
  m_nWholeWidth = m_nWholeHeight = 0;
}

void CReportQueryTransWnd::PrintWholePage(CDC* pDC, int nFrom, int nTo) {
  if (!pDC || !m_hWnd || m_nWholeWidth <= 0 || nTo <= nFrom) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(CRect(rc.left, m_rcPage.top + nFrom, rc.right, m_rcPage.top + nTo), m_selector->GetColor(2));
  const int w = m_rcPage.Width();
  // Both edges are scaled from the page's start and then subtracted, so neighbouring parts meet
  // exactly. With a picture 1000 wide on a page of 600, a part ending at 101 stops at picture row
  // 168, and the next one starts there.
  const int top = MulDiv(nFrom, m_nWholeWidth, w), bottom = MulDiv(nTo, m_nWholeWidth, w);
  m_html.DrawSavedImage(pDC, CRect(m_rcPage.left, m_rcPage.top + nFrom, m_rcPage.right, m_rcPage.top + nTo), top,
                        bottom - top);
}

int CReportQueryTransWnd::WholePageBreak(int nFrom, int nTo) const {
  const int w = m_rcPage.Width();
  if (m_nWholeWidth <= 0 || w <= 0) return nTo;
  const int row = m_html.FindImageBreak(MulDiv(nFrom, m_nWholeWidth, w), MulDiv(nTo, m_nWholeWidth, w));
  // Scaling there and back can round past the limits, hence the clamp, which needs nFrom not above
  // nTo.
  return std::clamp(MulDiv(row, w, m_nWholeWidth), nFrom, nTo);
}

void CReportQueryTransWnd::Paint(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, m_selector->GetColor(2));
  pDC->SetBkMode(TRANSPARENT);
  // The title, eight spaces (fewer in a narrow row), the note.
  CFont* title = m_fonts.GetFont(2);
  CFont* old = title ? pDC->SelectObject(title) : nullptr;
  const CString name = reporttext::Load(50181), note = reporttext::Load(50180);
  // At least 1, as the gap is divided by it below.
  const int space = std::max(1, int(pDC->GetTextExtent(" ").cx));
  const int used = pDC->GetTextExtent(name).cx + pDC->GetTextExtent(note).cx;
  // With a space of 4 the gap is at most 32; a row 200 wide with 180 used leaves 20, which makes
  // five spaces.
  const int gap = std::min(8 * space, std::max(0, m_rcTitle.Width() - used));
  pDC->SetTextColor(m_selector->GetColor(1));
  CRect rcTitle = m_rcTitle;
  pDC->DrawText(name + CString(' ', gap / space) + note, &rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (old) pDC->SelectObject(old);
  // The account row.
  CStringArray values;
  // The summary table gets its single cell anew on every paint, from the parameters the query
  // holds at that moment.
  values.Add(CString(m_tdf.GetParams().szLoginItem) + " - " + m_tdf.GetParams().szAccount);
  std::vector<COLORREF> colors(1, m_selector->GetColor(169));
  m_summary.SetSize(1, 1, 1);
  m_summary.SetData(&values, nullptr, &colors);
  m_summary.Measure(pDC, m_rcAccount, m_fonts.GetFont(0), m_fonts.GetFont(1), 50210);
}
