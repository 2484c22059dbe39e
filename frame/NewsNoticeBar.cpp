#include "NewsNoticeBar.h"

#include <algorithm>
#include <cstring>

#include <afxdlgs.h>
#include <zwin/HtmlView.h>

#include "ColorScheme.h"
#include "FontMgr2.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "NoticeBars.h"
#include "ResText.h"
#include "StockMgr.h"
#include "ZephLog.h"
#include "ZephAppBase.h"

namespace {

const UINT kIdsButtons[4] = {47349, 47350, 47351, 47352};
const UINT kIdsSaveFilter = 47348, kIdsSaveTitle = 61442;
const UINT kMailDialog = 245;

CString Field(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }

BOOL DefaultNewsArticle(const NewsHeadlineRec& rec, CString& strText) {
  void* day = VeltGetNewsSymbol(Field(rec.code, sizeof rec.code), Field(rec.date, sizeof rec.date));
  if (!day) return FALSE;
  char* text = nullptr;
  int length = 0;
  const BOOL ok = VeltGetNewsDetail(day, rec.serial, &text, &length, "");
  if (ok && text) strText = CString(text, length);
  delete[] text;
  VeltReleaseNewsSymbol(day);
  return ok;
}

}  // namespace

NewsNoticeHooks& GetNewsNoticeHooks() {
  static NewsNoticeHooks hooks;
  return hooks;
}

CNewsNoticeBar::CNewsNoticeBar() : m_pScheme(std::make_unique<CColorScheme>()) {}

CNewsNoticeBar::~CNewsNoticeBar() {
  if (m_bRegistered && g_pStockMgr && m_hWnd) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  if (m_hStockSymbol) VeltReleaseStockNewsSymbol(m_hStockSymbol);
  m_mailer.Unload();
}

BOOL CNewsNoticeBar::Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID) {
  CRect owner(0, 0, 800, 600);
  if (pOwner) pOwner->GetWindowRect(&owner);
  // 4/5 of the width and 2/3 of the height of the owner's monitor's work area.
  MONITORINFO mi{sizeof mi};
  ::GetMonitorInfoA(::MonitorFromWindow(pOwner ? pOwner->m_hWnd : NULL, MONITOR_DEFAULTTONEAREST), &mi);
  const CRect work(mi.rcWork);
  m_sizeFloat = CSize(std::max(CZephDockFrame::kMinWidth, work.Width() * 4 / 5),
                      std::max(CZephDockFrame::kMinHeight, work.Height() * 2 / 3));
  if (!CreateFloating(pOwner, nIDCaption, nID, CPoint(owner.left + owner.Width() / 10, owner.top + owner.Height() / 4)))
    return FALSE;
  CFont* font = GetFont() ? GetFont() : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < 4; i++) {
    m_buttons[i].Create(LoadText(kIdsButtons[i]), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_LEFT, CRect(0, 0, 60, 20),
                        this, kIdSave + i);
    m_buttons[i].SetFont(font, FALSE);
  }
  m_pScheme->SetStyle(2);
  m_pScheme->LoadStyle(2);
  if (g_pStockMgr) m_bRegistered = g_pStockMgr->AddNotifyWnd(m_hWnd) >= 0;
  // The bar works without mail when the library is missing.
  m_bMailer = m_mailer.Load() == CMapiMailer::kLoaded;
  OnColorChanged();
  LayoutChildren(m_sizeFloat.cx, m_sizeFloat.cy);
  return TRUE;
}

void CNewsNoticeBar::ClearShown() {
  m_news = NewsHeadlineRec{};
  m_stockNews = StockNewsRec{};
  m_bNews = m_bStockNews = FALSE;
  if (m_hStockSymbol) VeltReleaseStockNewsSymbol(m_hStockSymbol);
  m_hStockSymbol = nullptr;
  m_strArticle.Empty();
}

CString CNewsNoticeBar::Headline() const {
  if (m_bStockNews) return Field(m_stockNews.title, sizeof m_stockNews.title);
  if (m_bNews) return Field(m_news.title, sizeof m_news.title);
  return CString();
}

void CNewsNoticeBar::ShowNotice(const NewsHeadlineRec* pRec, LPARAM) {
  ClearShown();
  if (!pRec) return;
  m_news = *pRec;
  m_news.related = nullptr;  // the caller's block
  m_news.block = nullptr;
  m_bNews = TRUE;
  // Not there yet: an empty page; the article's notice shows it again.
  auto& fetch = GetNewsNoticeHooks().newsArticle;
  if (!(fetch ? fetch(m_news, m_strArticle) : DefaultNewsArticle(m_news, m_strArticle))) m_strArticle.Empty();
  ShowPage();
}

void* CNewsNoticeBar::ShowNewsNotice(const StockNewsRec* pRec) {
  ClearShown();
  if (!pRec) return nullptr;
  m_stockNews = *pRec;
  m_bStockNews = TRUE;
  const CString key = Field(m_stockNews.key, sizeof m_stockNews.key);
  auto& fetch = GetNewsNoticeHooks().stockNewsArticle;
  BOOL ok;
  if (fetch) {
    ok = fetch(m_stockNews, m_strArticle);
  } else {
    m_hStockSymbol = VeltGetStockNewsSymbol(Field(m_stockNews.id, sizeof m_stockNews.id), key, 1);
    char* text = nullptr;
    int length = 0;
    auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
    const CString user = app ? app->GetUserInfoValue("VELTKEY") : CString();
    ok = m_hStockSymbol && VeltGetStockNewsDetail(m_hStockSymbol, Field(m_stockNews.source, sizeof m_stockNews.source),
                                                  key, m_stockNews.serial, &text, &length, user);
    if (ok && text) m_strArticle = CString(text, length);
    delete[] text;
  }
  if (!ok) m_strArticle.Empty();
  ShowPage();
  return nullptr;
}

CString CNewsNoticeBar::StyleSheet() const {
  int size = 12;
  LOGFONTA lf{};
  if (CFont* font = const_cast<CNewsNoticeBar*>(this)->GetFont(); font && font->GetLogFont(&lf) && lf.lfHeight)
    size = std::abs(int(lf.lfHeight));
  CFontMgr2* fonts = GetFontMgr2();
  return BuildNewsStyleSheet(m_pScheme->GetColor(41), m_pScheme->GetColor(21), fonts ? fonts->GetTextFace() : "",
                             size);
}

CString CNewsNoticeBar::HtmlServer() const {
  auto& server = GetNewsNoticeHooks().htmlServer;
  return server ? server() : (g_pStockMgr ? g_pStockMgr->GetHtmlServer() : CString());
}

void CNewsNoticeBar::ShowPage() {
  m_strPage = BuildNewsNoticePage(StyleSheet(), Headline(), m_strArticle, HtmlServer());
  // The page view is made for the first article (as the frame's browser control makes its own).
  if (!m_hHtml) {
    CRect rc;
    GetClientRect(&rc);
    m_hHtml = zwin::CreateHtmlView(m_hWnd, WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                   CRect(0, 20, std::max<int>(0, rc.right), std::max<int>(20, rc.bottom)), kIdHtml);
  }
  if (m_hHtml) zwin::HtmlViewSetHtml(m_hHtml, m_strPage);
  CZephDockFrame* frame = GetDockFrame();
  if (frame) frame->SetWindowText(Headline().TrimRight());
  if (frame && !frame->IsWindowVisible()) {
    CRect owner(0, 0, 800, 600);
    if (m_pDockSite) m_pDockSite->GetWindowRect(&owner);
    CPoint pt(owner.left + owner.Width() / 10, owner.top + owner.Height() / 4);
    // Beside the compact window the frame goes to the virtual screen's share instead.
    auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
    if (CFrameMgr* mgr = app ? app->GetFrameMgr() : nullptr; mgr && mgr->IsCompanionActive()) {
      pt = CPoint(::GetSystemMetrics(SM_CXVIRTUALSCREEN) / 10, ::GetSystemMetrics(SM_CYVIRTUALSCREEN) / 4);
      frame->EnableWindow(TRUE);
    }
    frame->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ShowFloating();
  if (m_hHtml) ::SetFocus(m_hHtml);
}

void CNewsNoticeBar::OnColorChanged() {
  // The page is built again from what it shows, with the new head.
  if (m_bNews || m_bStockNews) {
    m_strPage = BuildNewsNoticePage(StyleSheet(), Headline(), m_strArticle, HtmlServer());
    if (m_hHtml) zwin::HtmlViewSetHtml(m_hHtml, m_strPage);
  }
  Invalidate();
}

void CNewsNoticeBar::ReloadStyle() {
  m_pScheme->SetStyle(2);
  m_pScheme->LoadStyle(2);
}

void CNewsNoticeBar::LayoutChildren(int cx, int cy) {
  if (!m_hWnd) return;
  int width = 60;
  if (m_buttons[0].m_hWnd) {
    // Measured on a memory DC: a DC of the hidden window would make its
    // whole picture for one text.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(m_buttons[0].GetFont());
    width = dc.GetTextExtent(LoadText(kIdsButtons[2])).cx + 32;
    dc.SelectObject(old);
  }
  for (int i = 0; i < 4; i++)
    if (m_buttons[i].m_hWnd) m_buttons[i].SetWindowPos(NULL, i * width, 0, width, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_hHtml) ::MoveWindow(m_hHtml, 0, 20, cx, std::max(0, cy - 20), TRUE);
}

BOOL CNewsNoticeBar::SaveArticle(CString strPath) const {
  if (strPath.IsEmpty()) return FALSE;
  if (strPath.GetLength() < 4 || strPath.Right(4).CompareNoCase(".htm") != 0) strPath += ".htm";
  CStdioFile file;
  if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite)) {
    CZephLog log;
    log(16).Write("CNewsNoticeBar::SaveArticle - the file could not be written");
    return FALSE;
  }
  file.Write(LPCSTR(m_strArticle), m_strArticle.GetLength());
  file.Close();
  return TRUE;
}

CString CNewsNoticeBar::MailFileName(LPCSTR lpszHeadline) {
  CString name;
  name.Format("%s.htm", lpszHeadline && *lpszHeadline ? lpszHeadline : "test");
  CString clean;
  for (int i = 0; i < name.GetLength(); i++)
    if (!strchr("/\\:*?\"<>| ", name[i])) clean += name[i];
  return clean;
}

void CNewsNoticeBar::OnSave() {
  CString path;
  m_bSaveDialogOpen = TRUE;
  BOOL chosen;
  if (auto& ask = GetNewsNoticeHooks().askSavePath) {
    chosen = ask(this, path);
  } else {
    const CString filter = LoadText(kIdsSaveFilter) + " (*.htm)|*.htm||";
    CFileDialog dlg(FALSE, "htm", NULL, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, this);
    const CString title = LoadText(kIdsSaveTitle);
    dlg.m_ofn.lpstrTitle = title;
    chosen = dlg.DoModal() == IDOK;
    if (chosen) path = dlg.GetPathName();
  }
  m_bSaveDialogOpen = FALSE;
  if (chosen) SaveArticle(path);
}

void CNewsNoticeBar::OnMail() {
  // The article goes from a private folder of its own, removed after the send.
  MailHtmlPage(m_mailer, Headline(), m_strArticle, [this](LPCSTR) {
    if (auto& confirm = GetNewsNoticeHooks().confirmMail) return confirm(this);
    CDialog dlg(kMailDialog, this);
    return BOOL(dlg.DoModal() == IDOK);
  }, MailFileName(Headline()), TRUE);
}

void CNewsNoticeBar::OnPrint() {
  if (!m_bNews && !m_bStockNews) return;  // nothing shown
  // The page as shown, sealed, with no header or footer of the program's.
  m_printer.Print(this, kIdPrintHtml, m_strPage, "", "", HtmlServer());
}

BOOL CNewsNoticeBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kIdSave: OnSave(); return TRUE;
    case kIdPrint: OnPrint(); return TRUE;
    case kIdMail: OnMail(); return TRUE;
    case kIdClose:
      if (m_hModal && ::IsWindow(m_hModal)) ::SendMessageA(m_hModal, WM_COMMAND, IDCANCEL, 0);
      if (CZephDockFrame* frame = GetDockFrame()) frame->SendMessage(WM_CLOSE);
      return TRUE;
    default: return CFloatBar::OnCommand(wParam, lParam);
  }
}

LRESULT CNewsNoticeBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 100:  // data notice: an article arrived
      if (wParam == VELTS_NEWS_ARTICLE && lParam && m_bNews) {
        const auto* n = reinterpret_cast<const NewsArticleNotice*>(lParam);
        if (n->serial == m_news.serial && Field(n->code, sizeof n->code) == Field(m_news.code, sizeof m_news.code) &&
            Field(n->date, sizeof n->date) == Field(m_news.date, sizeof m_news.date)) {
          const NewsHeadlineRec rec = m_news;
          ShowNotice(&rec, 0);
        }
      } else if (wParam == VELTS_STOCK_NEWS && lParam && m_bStockNews) {
        const auto* n = reinterpret_cast<const StockNewsNotice*>(lParam);
        if (Field(n->id, sizeof n->id).CompareNoCase(Field(m_stockNews.id, sizeof m_stockNews.id)) == 0 &&
            Field(n->key, sizeof n->key) == Field(m_stockNews.key, sizeof m_stockNews.key) &&
            n->serial == m_stockNews.serial) {
          const StockNewsRec rec = m_stockNews;
          ShowNewsNotice(&rec);
        }
      }
      return 0;
    case WM_USER + 302:  // 1326: the page wants the focus
      if (m_hHtml) ::SetFocus(m_hHtml);
      return 0;
    case WM_USER + 305:  // 1329: to the main frame
      if (CWnd* owner = m_pDockSite) return owner->SendMessage(message, wParam, lParam);
      return 0;
    case WM_USER + 518:  // 1542
      return 0;
    case WM_DESTROY:
      if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
      m_bRegistered = FALSE;
      break;
    default: break;
  }
  return CFloatBar::WindowProc(message, wParam, lParam);
}
