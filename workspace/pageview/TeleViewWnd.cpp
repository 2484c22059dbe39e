/*
 * Shows numbered text pages on a character grid and lets the user type a page number to move
 * between them. PreTranslateMessage hands the typed number to GoToPage, which normalises it,
 * checks it against m_groups, loads the page and picks tele or HTML mode. Page data arrives in
 * OnPageData and reaches the grid through WriteScreen, which turns character offsets into rows and
 * columns. While m_bTeleMode is off, the template, data and style overrides pass their work to
 * CFixViewWnd. OnSize, ScrollBy and Layout share the content size and scroll offsets, so the
 * content size must follow a change of the grid.
 */
#include "TeleViewWnd.h"

#include <VeltInfo.h>
#include <VeltProxy.h>
#include <XTPDrawHelpers.h>

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "StockMgr.h"
#include "ZephAppBase.h"

namespace {

// A null window, or one without a scheme, still gets a colour: black for kBackColor and light grey
// for other numbers, so text and rules stay visible.
COLORREF SchemeColorOf(CWnd* pWnd, int nNumber) {
  IColorScheme* pScheme = pWnd ? GetColorScheme(pWnd) : nullptr;
  if (pScheme) return pScheme->GetColor(nNumber);
  return nNumber == CTeleScreenWnd::kBackColor ? RGB(0, 0, 0) : RGB(192, 192, 192);
}

}  // namespace

// ---- the character screen

BEGIN_MESSAGE_MAP(CTeleScreenWnd, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTeleScreenWnd::~CTeleScreenWnd() {
  // The window goes first, while m_pFont and this class's part of the object still exist.
  if (GetSafeHwnd()) DestroyWindow();
  delete m_pFont;
}

BOOL CTeleScreenWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // SetGridSize sizes the whole window, not its client area, so a border would take pixels from
  // the character cells.
  cs.style &= ~(WS_BORDER | WS_TABSTOP);
  return CStatic::PreCreateWindow(cs);
}

void CTeleScreenWnd::SetFont(LPCSTR lpszFace) {
  // The new font is made before the old one is given up, so a failed CreateFont leaves the current
  // font and cell size in place.
  auto* pFont = new CFont;
  if (!pFont->CreateFont(0, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, lpszFace)) {
    delete pFont;
    return;
  }
  delete m_pFont;
  m_pFont = pFont;
  // Measuring needs a window. Without one the cell size stays as it was, which is why CreateView
  // creates the screen, then sets the font, then the grid.
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(m_pFont);
  TEXTMETRIC tm{};
  if (dc.GetTextMetrics(&tm)) {
    m_nCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    m_nLineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
  }
  dc.SelectObject(pOld);
}

void CTeleScreenWnd::SetGridSize(int nRows, int nCols) {
  if (nRows <= 0 || nCols <= 0) return;
  if (GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, nCols * m_nCharWidth, nRows * m_nLineHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (nRows != m_nRows) m_lines.assign(static_cast<size_t>(nRows), Line());
  m_nRows = nRows;
  m_nCols = nCols;
  // Lines are replaced even when the size is unchanged, which drops text, runs and rules. Each
  // text gets exactly nCols characters, and the SetAt calls in WriteText and ClearText rely on
  // that length.
  for (Line& line : m_lines) line = Line{CString(' ', nCols)};
  if (GetSafeHwnd()) Invalidate(FALSE);
}

const CTeleScreenWnd::Line* CTeleScreenWnd::GetLine(int nRow) const {
  // The pointer leads into m_lines, so it must not be kept across a SetGridSize that changes the
  // row count.
  return nRow >= 0 && nRow < m_nRows ? &m_lines[static_cast<size_t>(nRow)] : nullptr;
}

BOOL CTeleScreenWnd::WriteText(int nRow, int nCol, const CString& strText, BOOL bRepaint) {
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return FALSE;
  Line& line = m_lines[static_cast<size_t>(nRow)];
  // Text is cut, not wrapped: 10 characters written at column 75 of 80 keep their first 5.
  const int n = std::min(strText.GetLength(), m_nCols - nCol);
  // A zero character is stored as a space, so the line holds no embedded terminator.
  for (int i = 0; i < n; ++i) line.text.SetAt(nCol + i, strText[i] ? strText[i] : ' ');
  if (bRepaint && GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CTeleScreenWnd::WriteColorText(int nRow, int nCol, const CString& strText, int nTextColor, int nBackColor) {
  if (!WriteText(nRow, nCol, strText, FALSE)) return FALSE;
  Line& line = m_lines[static_cast<size_t>(nRow)];
  const int n = std::min(strText.GetLength(), m_nCols - nCol);
  // A run is reused only when start and length both match, so rewriting a field recolours it
  // instead of adding a run. A run that merely overlaps is kept, and the one added later paints
  // over it.
  auto it = std::find_if(line.runs.begin(), line.runs.end(),
                         [&](const ColorRun& r) { return r.first == nCol && r.length == n; });
  if (it == line.runs.end()) it = line.runs.insert(line.runs.end(), ColorRun{nCol, n});
  it->text = nTextColor;
  it->back = nBackColor;
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CTeleScreenWnd::SetLineRule(int nRow, int nColor, int nHeight) {
  if (nRow < 0 || nRow >= m_nRows) return;
  Line& line = m_lines[static_cast<size_t>(nRow)];
  // The text stays stored under the rule. A later call with nHeight 0 shows it again, in plain
  // colours because the runs are gone.
  line.runs.clear();
  line.ruleColor = nColor;
  line.ruleHeight = nHeight;
}

void CTeleScreenWnd::ClearLine(int nRow) {
  if (nRow < 0 || nRow >= m_nRows) return;
  // A fresh Line drops runs and rule along with the text but keeps the full column count.
  m_lines[static_cast<size_t>(nRow)] = Line{CString(' ', m_nCols)};
}

void CTeleScreenWnd::ClearText(int nRow, int nCol, int nCount) {
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols || nCount <= 0) return;
  Line& line = m_lines[static_cast<size_t>(nRow)];
  const int n = std::min(nCount, m_nCols - nCol);
  for (int i = 0; i < n; ++i) line.text.SetAt(nCol + i, ' ');
  line.runs.erase(std::remove_if(line.runs.begin(), line.runs.end(),
                                 [&](const ColorRun& r) { return r.first == nCol && r.length == nCount; }),
                  line.runs.end());
}

COLORREF CTeleScreenWnd::Color(int nNumber) const { return SchemeColorOf(GetParent(), nNumber); }

void CTeleScreenWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // Drawing goes to a memory bitmap that is copied to the window when mem is destroyed.
  // OnEraseBkgnd clears nothing, so this fill supplies the background.
  CXTMemDC mem(&dc, rc, Color(kBackColor));
  CFont* pOld = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  mem.SetBkMode(OPAQUE);
  int y = 0;
  for (const Line& line : m_lines) {
    // A rule wins over runs, and runs win over plain text; in a line with runs only the runs are
    // drawn. At a line height of 16 the rule of row 2 starts at y 40.
    if (line.ruleHeight > 0) {
      const COLORREF clr = Color(line.ruleColor);
      mem.Draw3dRect(0, y + m_nLineHeight / 2, rc.Width(), line.ruleHeight, clr, clr);
    } else if (line.runs.empty()) {
      mem.SetTextColor(Color(kTextColor));
      mem.SetBkColor(Color(kBackColor));
      mem.TextOut(0, y, line.text);
    } else {
      for (const ColorRun& run : line.runs) {
        mem.SetTextColor(Color(run.text));
        mem.SetBkColor(Color(run.back));
        mem.TextOut(run.first * m_nCharWidth, y, line.text.Mid(run.first, run.length));
      }
    }
    y += m_nLineHeight;
  }
  if (pOld) mem.SelectObject(pOld);
}

// ---- the tele-page view

IMPLEMENT_DYNCREATE(CTeleViewWnd, CFixViewWnd)

BEGIN_MESSAGE_MAP(CTeleViewWnd, CFixViewWnd)
  ON_WM_CREATE()
  ON_WM_CTLCOLOR()
  ON_WM_SETFOCUS()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_DATA_NOTIFY, OnTeleDataNotify)
END_MESSAGE_MAP()

CTeleViewWnd::CTeleViewWnd() { m_strSymbol = kAnyPage; }

CTeleViewWnd::~CTeleViewWnd() = default;

int CTeleViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The groups are read before the base creation runs, so FindPage has its list before a page
  // number can be typed.
  BuildGroups();
  return CFixViewWnd::OnCreate(lpCreateStruct);
}

BOOL CTeleViewWnd::CreateView() {
  // Held locally until it has a window, so a failed Create frees the object and leaves m_pScreen
  // empty.
  auto screen = std::make_unique<CTeleScreenWnd>();
  if (!screen->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kScreenID)) return FALSE;
  CString face;
  face.LoadString(kFontFaceText);
  screen->SetFont(face);
  screen->SetGridSize(kRows, kCols);
  m_pScreen = std::move(screen);
  if (!CFixViewWnd::CreateView()) return FALSE;
  CString prompt;
  prompt.LoadString(kPromptText);
  CSize size(8 * prompt.GetLength(), 16);
  {
    CClientDC dc(this);
    if (!prompt.IsEmpty()) size = dc.GetTextExtent(prompt);
  }
  // Average width of a prompt character: 120 pixels over 15 characters give 8. The test prevents a
  // division by zero for an empty prompt, where the default width stays.
  if (prompt.GetLength() > 0) m_nCharWidth = std::max<int>(1, size.cx / prompt.GetLength());
  m_nCharHeight = std::max<int>(1, size.cy);
  if (!m_label.Create(prompt, WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, size.cx, size.cy), this, kLabelID))
    return FALSE;
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10 * m_nCharWidth, m_nCharHeight), this, kEditID))
    return FALSE;
  m_edit.SetLimitText(kMaxEntry);
  CRect rc;
  m_pScreen->GetWindowRect(&rc);
  // These margins match Layout: 4 pixels on either side, the box row plus 8 above and 4 below. A
  // screen of 640 by 368 with a 16-pixel box row gives 648 by 396. LoadTemplate repeats the sums,
  // so change both together.
  m_nContentWidth = rc.Width() + 8;
  m_nContentHeight = rc.Height() + m_nCharHeight + 12;
  return TRUE;
}

void CTeleViewWnd::DestroyView() {
  if (m_pScreen) {
    if (m_pScreen->GetSafeHwnd()) m_pScreen->DestroyWindow();
    m_pScreen.reset();
  }
  CFixViewWnd::DestroyView();
}

void CTeleViewWnd::BuildGroups() {
  // The list is rebuilt from nothing, so if the first query fails no group is left and FindPage
  // finds no page.
  m_groups.clear();
  GroupInfo* pTop = nullptr;
  int nTop = 0;
  if (!VeltGetSubGroup(m_nExchId, "", &pTop, &nTop)) return;
  // This code owns the returned array, and unique_ptr frees it on the early returns too.
  std::unique_ptr<GroupInfo[]> top(pTop);
  auto symbolsOf = [](const char* code, std::vector<CString>& out) {
    SymbolInfo* pSyms = nullptr;
    int n = 0;
    if (!VeltGetGroupSymbol(code, &pSyms, &n, 1)) return FALSE;
    std::unique_ptr<SymbolInfo[]> syms(pSyms);
    for (int i = 0; i < n; ++i) {
      // The id is treated as a fixed-width field that may have no terminator; the extra zeroed
      // byte ends the string.
      char id[sizeof pSyms[i].id + 1] = {};
      std::memcpy(id, pSyms[i].id, sizeof pSyms[i].id);
      out.emplace_back(id);
    }
    return TRUE;
  };
  for (int g = 0; g < nTop; ++g) {
    Group group;
    group.code = pTop[g].code;
    GroupInfo* pSub = nullptr;
    int nSub = 0;
    if (pTop[g].flag) {
      // A failure here or in a sub-group's symbols ends the rebuild: groups already pushed stay,
      // this one and the later ones are left out.
      if (!VeltGetSubGroup(m_nExchId, pTop[g].code, &pSub, &nSub)) return;
      std::unique_ptr<GroupInfo[]> sub(pSub);
      for (int s = 0; s < nSub; ++s) {
        Group child;
        child.code = pSub[s].code;
        if (!symbolsOf(pSub[s].code, child.symbols)) return;
        group.subGroups.push_back(std::move(child));
      }
    } else {
      // The result is ignored, so a group whose symbols cannot be read is still added, with an
      // empty list.
      symbolsOf(pTop[g].code, group.symbols);
    }
    m_groups.push_back(std::move(group));
  }
}

BOOL CTeleViewWnd::GroupHolds(const Group& group, const CString& strPage) {
  for (const CString& s : group.symbols)
    if (s.CompareNoCase(strPage) == 0) return TRUE;
  for (const Group& sub : group.subGroups)
    if (GroupHolds(sub, strPage)) return TRUE;
  return FALSE;
}

BOOL CTeleViewWnd::FindPage(const CString& strPage) const {
  for (const Group& g : m_groups)
    if (GroupHolds(g, strPage)) return TRUE;
  return FALSE;
}

// With suffix HK, "5" and "5.hk" both give "0005.HK", while "12345", "5A", "5.US" and ".HK" give
// an empty string. Only the typed suffix is put in capitals, so strSuffix has to be in capitals
// already.
CString CTeleViewWnd::NormalisePage(CString strText, const CString& strSuffix) {
  strText.Trim();
  const int dot = strText.ReverseFind('.');
  if (dot >= 0) {
    CString suffix = strText.Mid(dot + 1);
    suffix.MakeUpper();
    if (suffix != strSuffix) return CString();
    strText = strText.Left(dot);
  }
  // SpanIncluding returns the leading digits, which equal the whole text only when it holds
  // nothing else.
  if (strText.IsEmpty() || strText.GetLength() > 4 || strText.SpanIncluding("0123456789") != strText)
    return CString();
  while (strText.GetLength() < 4) strText = "0" + strText;
  return strText + "." + strSuffix;
}

// An empty entry is refused silently, a bad one with a message. kAnyPage passes without being in a
// group, and the page already shown returns TRUE without a reload.
BOOL CTeleViewWnd::GoToPage(const CString& strTyped) {
  CString typed = strTyped;
  typed.Trim();
  if (typed.IsEmpty()) return FALSE;
  const CString page = NormalisePage(typed, m_strExchSuffix);
  if (page.IsEmpty() || !(FindPage(page) || page.Left(4) == kAnyPage)) {
    ShowPageRefusal();
    return FALSE;
  }
  if (page.CompareNoCase(m_strSymbol) == 0) return TRUE;
  m_strSymbol = page;
  UnloadData();
  if (typed != kAnyPage) {
    // The mode is taken from the page attributes only after a successful load; otherwise the
    // former mode stays.
    if (LoadData()) m_bTeleMode = m_pageAttr.nKind != 0;
  } else {
    m_bTeleMode = TRUE;
  }
  OnInitialUpdate();
  return TRUE;
}

void CTeleViewWnd::ShowPageRefusal() {
  CString text;
  text.LoadString(kBadPageText);
  ShowMessageStr(this, text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CTeleViewWnd::PreTranslateMessage(MSG* pMsg) {
  // Characters are the page-number box's: they never reach the command entry.
  if (pMsg->message == WM_CHAR && m_edit.GetSafeHwnd()) {
    // A character typed while the focus is elsewhere moves the focus to the box and is redirected
    // there through hwnd, so it is not lost. Returning FALSE lets normal dispatch deliver it.
    if (::GetFocus() != m_edit.GetSafeHwnd()) {
      m_edit.SetFocus();
      pMsg->hwnd = m_edit.GetSafeHwnd();
    } else if (pMsg->wParam == VK_RETURN) {
      CString text;
      m_edit.GetWindowText(text);
      GoToPage(text);
      return TRUE;
    }
    return FALSE;
  }
  return CFixViewWnd::PreTranslateMessage(pMsg);
}

BOOL CTeleViewWnd::LoadTemplate() {
  if (m_pScreen && m_pScreen->GetSafeHwnd()) {
    m_pScreen->ShowWindow(m_bTeleMode ? SW_SHOW : SW_HIDE);
    m_pScreen->EnableWindow(m_bTeleMode);
  }
  if (m_htmlCtrl.GetSafeHwnd()) {
    m_htmlCtrl.ShowWindow(m_bTeleMode ? SW_HIDE : SW_SHOW);
    m_htmlCtrl.EnableWindow(!m_bTeleMode);
  }
  // A new page starts at its top left corner. The offsets must be zeroed before Layout, which
  // subtracts them from the positions.
  m_nScrollX = m_nScrollY = 0;
  if (m_bHScroll) ::SetScrollPos(m_hWnd, SB_HORZ, 0, TRUE);
  if (m_bVScroll) ::SetScrollPos(m_hWnd, SB_VERT, 0, TRUE);
  if (!m_bTeleMode) return CFixViewWnd::LoadTemplate();
  if (m_pScreen && m_nCols > 0 && m_nRows > 0) {
    // This also blanks the grid, so page data has to be written after the template is loaded.
    m_pScreen->SetGridSize(m_nRows, m_nCols);
    CRect rc;
    m_pScreen->GetWindowRect(&rc);
    m_nContentWidth = rc.Width() + 8;
    m_nContentHeight = rc.Height() + m_nCharHeight + 12;
    Layout();
  }
  return TRUE;
}

void CTeleViewWnd::SetPageRecords(const char* pData, int nCount, LPCSTR lpszIdList) {
  if (!m_bTeleMode) {
    CFixViewWnd::SetPageRecords(pData, nCount, lpszIdList);
    return;
  }
  WriteScreen(0, pData, nCount);
}

void CTeleViewWnd::WriteScreen(int nOffset, const char* pData, int nLength) {
  if (!m_pScreen || !pData || m_nCols <= 0 || nOffset < 0) return;
  // With 80 columns, offset 150 and length 30 start at row 1, column 70: 10 characters finish that
  // row and 20 go to row 2. Data past the last row is dropped.
  int row = nOffset / m_nCols, col = nOffset % m_nCols;
  for (int done = 0; done < nLength && row < m_nRows; ++row, col = 0) {
    const int n = std::min(nLength - done, m_nCols - col);
    // Columns count bytes: the stock key keeps every character's width.
    m_pScreen->WriteText(row, col, CString(pData + done, n), TRUE);
    done += n;
  }
}

BOOL CTeleViewWnd::OnPageData(int nKind, const char* pRecord) {
  if (!m_bTeleMode) return CFixViewWnd::OnPageData(nKind, pRecord);
  // The key takes in the record before it is asked whether this page changed, so the order of
  // these tests matters.
  if (!m_pStockKey || !pRecord || !m_pStockKey->OnVeltSDataNotify(nKind, pRecord) ||
      !m_pStockKey->IsFixPageUpdated(m_nPageId))
    return FALSE;
  const auto* rec = reinterpret_cast<const VeltFixPageRecord*>(pRecord);
  char param[sizeof rec->param + 1] = {};
  std::memcpy(param, rec->param, sizeof rec->param);
  const CString pairs(param);
  // Without a list of changes the whole page is read again from offset 0.
  if (pairs.IsEmpty()) {
    CString data;
    const int n = m_pStockKey->ReadFixPageField(m_nPageId, 0, m_pageAttr.nCount, data);
    if (n > 0) SetPageRecords(data, n, nullptr);
    return TRUE;
  }
  // The list reads offset,length;offset,length. For "0,80;160,40" it fetches 80 characters at 0
  // and 40 at 160, which is row 2 of an 80-column page. An item without a comma is skipped, and
  // the last one needs no semicolon.
  for (int pos = 0; pos < pairs.GetLength();) {
    int semi = pairs.Find(';', pos);
    if (semi < 0) semi = pairs.GetLength();
    const CString item = pairs.Mid(pos, semi - pos);
    pos = semi + 1;
    const int comma = item.Find(',');
    if (comma < 0) continue;
    const int offset = atoi(item.Left(comma)), length = atoi(item.Mid(comma + 1));
    CString data;
    const int n = m_pStockKey->ReadFixPageField(m_nPageId, offset, length, data);
    if (n > 0) WriteScreen(offset, data, n);
  }
  return TRUE;
}

BOOL CTeleViewWnd::ApplyStyle() {
  if (!m_bTeleMode) return CFixViewWnd::ApplyStyle();
  // Colours are looked up at each paint, so a repaint is enough to restyle; the screen is a window
  // of its own and needs its own call.
  Invalidate(FALSE);
  if (m_pScreen && m_pScreen->GetSafeHwnd()) m_pScreen->Invalidate(FALSE);
  return TRUE;
}

BOOL CTeleViewWnd::Refresh() {
  CFixViewWnd::Refresh();
  Invalidate(FALSE);
  return TRUE;
}

void CTeleViewWnd::DrawContent(CDC* pDC) {
  if (!m_pScreen || !m_pScreen->GetSafeHwnd() || !m_bTeleMode) return;
  CRect rc;
  m_pScreen->GetWindowRect(&rc);
  ScreenToClient(&rc);
  const COLORREF clr = SchemeColorOf(this, CTeleScreenWnd::kRuleColor);
  // Two one-pixel rectangles, each grown by one, frame the screen from outside. They lie on the
  // view's surface, so Layout repaints the view after moving the screen.
  for (int i = 1; i <= 2; ++i) {
    rc.InflateRect(1, 1);
    pDC->Draw3dRect(&rc, clr, clr);
  }
}

HBRUSH CTeleViewWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd && pWnd->GetSafeHwnd() == m_edit.GetSafeHwnd()) return CFixViewWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  const COLORREF back = SchemeColorOf(this, CTeleScreenWnd::kBackColor);
  pDC->SetBkColor(back);
  pDC->SetTextColor(SchemeColorOf(this, CTeleScreenWnd::kTextColor));
  // The returned brush must outlive this call, hence the member. The old handle is freed first
  // because CreateSolidBrush needs an object without one.
  if (m_backBrush.GetSafeHandle()) m_backBrush.DeleteObject();
  m_backBrush.CreateSolidBrush(back);
  return static_cast<HBRUSH>(m_backBrush.GetSafeHandle());
}

void CTeleViewWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_edit.GetSafeHwnd())
    m_edit.SetFocus();
  else
    CFixViewWnd::OnSetFocus(pOldWnd);
}

void CTeleViewWnd::Layout() {
  if (!m_pScreen || !m_pScreen->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect screen;
  m_pScreen->GetWindowRect(&screen);
  const int w = screen.Width(), h = screen.Height();
  // Centred, but before scrolling not closer than 4 pixels to the left edge. A 640-pixel screen
  // gets x 80 in an 800-pixel client and x 4 in a 600-pixel one.
  const int x = std::max<int>(4, (client.Width() - w) / 2) - m_nScrollX;
  const int y = std::max<int>(m_nCharHeight + 8, (client.Height() - h) / 2) - m_nScrollY;
  m_pScreen->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect edit;
  m_edit.GetWindowRect(&edit);
  // The box lines up with the screen's right edge, 4 pixels above it. With a 16-pixel row the
  // smallest unscrolled y is 24, which puts the box at 4.
  const int ex = x + w - edit.Width(), ey = y - 4 - edit.Height();
  m_edit.SetWindowPos(nullptr, ex, ey, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect label;
  m_label.GetWindowRect(&label);
  m_label.SetWindowPos(nullptr, ex - 6 - label.Width(), ey, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(FALSE);
}

void CTeleViewWnd::OnSize(UINT nType, int cx, int cy) {
  CFixViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx < 5 || cy < 5) return;
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  // Each bar takes room from the other direction, so the vertical need is tested again once the
  // horizontal one is known. With a 17-pixel bar and content 648 wide, a width of 655 fits alone
  // but not beside a vertical bar.
  BOOL needV = cy < m_nContentHeight;
  const BOOL needH = cx - (needV ? bar : 0) < m_nContentWidth;
  needV = cy - (needH ? bar : 0) < m_nContentHeight;
  auto setBar = [this](int nBar, BOOL bNeed, int nContent, int nPage, BOOL& bShown) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = nContent;
    si.nPage = static_cast<UINT>(std::max(0, nPage));
    ::SetScrollInfo(m_hWnd, nBar, &si, TRUE);
    ::ShowScrollBar(m_hWnd, nBar, bNeed);
    ::EnableScrollBar(m_hWnd, nBar, bNeed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    bShown = bNeed;
  };
  setBar(SB_HORZ, needH, m_nContentWidth, cx, m_bHScroll);
  setBar(SB_VERT, needV, m_nContentHeight, cy, m_bVScroll);
  // Without a bar the user could not scroll back, so the offset returns to 0.
  if (!needH) m_nScrollX = 0;
  if (!needV) m_nScrollY = 0;
  Layout();
}

void CTeleViewWnd::ScrollBy(int nBar, UINT nSBCode, UINT nPos) {
  // A reference, so the assignment below changes the member that Layout reads.
  int& pos = nBar == SB_HORZ ? m_nScrollX : m_nScrollY;
  const int content = nBar == SB_HORZ ? m_nContentWidth : m_nContentHeight;
  int next = pos;
  switch (nSBCode) {
    case SB_LINEUP: next -= kLineStep; break;
    case SB_LINEDOWN: next += kLineStep; break;
    case SB_PAGEUP: next -= content; break;
    case SB_PAGEDOWN: next += content; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = static_cast<int>(nPos); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = content; break;
    default: return;
  }
  next = std::max(0, std::min(next, content));
  if (next == pos) return;
  pos = next;
  ::SetScrollPos(m_hWnd, nBar, pos, TRUE);
  Layout();
}

void CTeleViewWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { ScrollBy(SB_HORZ, nSBCode, nPos); }
void CTeleViewWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { ScrollBy(SB_VERT, nSBCode, nPos); }

LRESULT CTeleViewWnd::OnTeleDataNotify(WPARAM wParam, LPARAM lParam) {
  const char* record = reinterpret_cast<const char*>(lParam);
  if (wParam == 14 && record) {
    int16_t exchange = 0;
    // The record begins with a 16-bit exchange number, copied out because the pointer promises no
    // alignment. A match rebuilds the groups and leaves the shown page alone; other records go on
    // to OnDataNotify.
    std::memcpy(&exchange, record, sizeof exchange);
    if (exchange == m_nExchId) {
      BuildGroups();
      return 1;
    }
  }
  return OnDataNotify(wParam, lParam);
}
