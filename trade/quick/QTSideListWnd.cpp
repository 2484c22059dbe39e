/*
 * Shows the sums of orders and positions for one product in three small report grids, stacked
 * under the product buttons and a refresh button. OnCreate builds the grids with "--" in the value
 * cells; SelectProduct then sets the product and deal kind, and SetOrders and SetPositions fill in
 * the figures. The deal kind decides the form: kind 0 has five summary rows, other kinds add a
 * position row and show the average price and profit grids. Quote notices come in through
 * OnQuoteNotify and recalculate only the profit, from the positions kept by the last SetPositions.
 * The list holds one pool key for the current product, which must be released whenever the product
 * changes or the window is destroyed.
 */
#include "QTSideListWnd.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include <XTPReportColumn.h>
#include <XTPReportHeader.h>
#include <XTPReportRecord.h>
#include <XTPReportRow.h>

#include "OffscreenDC.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QTModeData.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "TradeUtil.h"
#include "zephStock.h"

namespace {

constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x115;
// The position row is the last one, so kPositionRow is also the row count of a list without it.
// ApplyDealKind tells the two forms apart by that count; a row added after it would break both
// uses.
constexpr int kSummaryRows = 6, kPositionRow = 5;
// Text ids by row. Rows 0 to 4 must stay in the order of the five sums in SetOrders, which writes
// sum r into row r.
const int kRowLabels[kSummaryRows] = {59674, 59688, 59675, 59676, 59689, 59677};

CString Text(UINT nID) { return CStrUtil::LoadResourceString(nID); }


// The toolkit's regular font as it is now (a passing object: copy it to keep it).
CFont* RegularFont() {
  if (!XTPPaintManager()) CXTPPaintManager::SetTheme(xtpThemeOfficeXP);
  return XTPPaintManager() ? XTPPaintManager()->GetRegularFont() : nullptr;
}

// The cell is allocated here and belongs to the record it is added to. It keeps the font's pointer
// or handle for drawing, so callers pass a font that lives as long as the list; a null font leaves
// the cell's default.
CCustomRecordItem4* MakeCell(LPCSTR text, BOOL bPlain, int nColor, BOOL bColorText, CFont* pFont) {
  auto* item = new CCustomRecordItem4(text);
  item->SetPlain(bPlain);
  item->SetColorIndex(nColor);
  item->SetColorText(bColorText);
  if (pFont) item->SetFont(pFont);
  return item;
}

// Rows 0 and 5 of the stock list: a larger font.
void StepFonts(CXTPReportRecord& rec, BOOL bStep) {
  for (int i = 0; i < rec.GetItemCount(); ++i)
    if (auto* item = dynamic_cast<CCustomRecordItem4*>(rec.GetItem(i))) item->SetFontStep(bStep);
}

// Positions: 'B' and 'O' are the long side, 'S' and 'L' the short side.
bool LongSide(char c) { return c == 'B' || c == 'O'; }
bool ShortSide(char c) { return c == 'S' || c == 'L'; }

// Adds up the rows one by one because their heights can differ: rows 0 and 5 may carry a larger
// font. Gives 0 when the grid has no rows or does not use CQTPaintMgr4. The header is not
// included.
int RowsHeight(CXTPReportControl& grid) {
  auto* pm = dynamic_cast<CQTPaintMgr4*>(grid.GetPaintManager());
  CXTPReportRows* rows = grid.GetRows();
  if (!pm || !rows) return 0;
  CClientDC dc(&grid);
  int sum = 0;
  for (int i = 0; i < rows->GetCount(); ++i) sum += pm->GetRowHeight(&dc, rows->GetAt(i));
  return sum;
}

}  // namespace

// Stacks the controls one below the other from the area's top.
void CQTSideListWnd::Stack(CWnd* pParent, int x, int y, std::initializer_list<UINT> ids) {
  // Each control keeps its present size and is only moved, so sizes must be set before this call.
  // An id without a window is skipped and takes no room; a hidden control still takes its height.
  for (UINT id : ids) {
    CWnd* w = pParent->GetDlgItem(id);
    if (!w) continue;
    CRect rc;
    w->GetWindowRect(&rc);
    w->MoveWindow(x, y, rc.Width(), rc.Height());
    y += rc.Height();
  }
}

CQTSideListWnd::CQTSideListWnd() = default;
CQTSideListWnd::~CQTSideListWnd() = default;

BEGIN_MESSAGE_MAP(CQTSideListWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_DATA_NOTIFY, OnQuoteNotify)
  ON_MESSAGE(kMsgFocusLadder, OnFocusLadder)
  ON_BN_CLICKED(kIdRefresh, OnRefresh)
  ON_BN_CLICKED(kIdWarning, OnRefresh)
END_MESSAGE_MAP()

BOOL CQTSideListWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE,
                      CRect(0, 0, 0, 0), pParent, nID);
}

int CQTSideListWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Registers for the notices that arrive as WM_DATA_NOTIFY; OnDestroy takes the window off again.
  StockMgr()->AddNotifyWnd(m_hWnd);
  LOGFONT lf{};
  // The toolkit can replace its regular font, so the list makes its own copy in m_font and gives
  // the cells and buttons that one.
  if (CFont* regular = RegularFont()) regular->GetLogFont(&lf);
  m_font.CreateFontIndirect(&lf);
  CFont* font = &m_font;
  const int sellColour = IsStockStyle() ? 1 : 2;
  m_refresh.Create(Text(59672), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 77, 20), this, kIdRefresh);
  m_refresh.SetFontEx(font);
  // Created hidden. RecalcLayout lays it exactly over the refresh button, and ShowWarning and
  // OnRefresh swap which of the two is seen.
  m_warning.Create(Text(59690), WS_CHILD | BS_PUSHBUTTON | BS_ICON, CRect(0, 0, 77, 20), this, kIdWarning);
  m_warning.SetFontEx(font);
  // LR_SHARED leaves the icon with the system, so it must not be destroyed here.
  m_warning.SetIcon((HICON)::LoadImage(NULL, IDI_WARNING, IMAGE_ICON, 15, 15, LR_SHARED));
  m_warning.SetColorText(RGB(255, 0, 0));

  // Returning -1 from OnCreate makes Windows abandon the window, so a grid that fails to appear
  // fails the whole list.
  if (!CreateGrid(m_summary, kIdSummary)) return -1;
  static const struct { int nText, nWidth; } kColumns[] = {{59673, 270}, {59678, 250}, {59679, 250}};
  for (int i = 0; i < 3; ++i) m_summary.AddColumn(new CXTPReportColumn(i, Text(kColumns[i].nText), kColumns[i].nWidth));
  for (int r = 0; r < kPositionRow; ++r) {
    auto* rec = new CXTPReportRecord;
    const BOOL colour = r == 0;
    rec->AddItem(MakeCell(Text(kRowLabels[r]), FALSE, 2, colour, font));
    rec->AddItem(MakeCell("--", TRUE, 0, colour, font));
    rec->AddItem(MakeCell("--", TRUE, sellColour, colour, font));
    if (colour) StepFonts(*rec, IsStockStyle());
    m_summary.AddRecord(rec);
  }
  // The list starts with all six rows; ApplyDealKind removes the last one when the kind becomes 0.
  AddPositionRow(font);
  m_summary.Populate();

  // Average and profit are grids of one record with two cells, label and value, and no header.
  // ValueText and SetValueText rely on the value being cell 1 of record 0.
  for (CXTPReportControl* grid : {&m_average, &m_profit}) {
    if (!CreateGrid(*grid, grid == &m_average ? kIdAverage : kIdProfit)) return -1;
    for (int i = 0; i < 2; ++i) grid->AddColumn(new CXTPReportColumn(i, "", 270));
    auto* rec = new CXTPReportRecord;
    rec->AddItem(MakeCell(Text(grid == &m_average ? 59691 : 59693), FALSE, 2, FALSE, font));
    rec->AddItem(MakeCell("--", TRUE, 0, FALSE, font));
    grid->AddRecord(rec);
    grid->ShowHeader(FALSE);
    grid->ShowFooter(FALSE);
    if (CXTPReportHeader* header = grid->GetReportHeader()) header->SetAutoColumnSizing(FALSE);
    grid->Populate();
  }
  m_spacer.Create("", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 160, 20), this, kIdSpacer);
  m_spacer.SetFontEx(font);
  return CreateProducts(font) ? 0 : -1;
}

// The grid takes over the paint manager and deletes it. RowsHeight and RecalcLayout find it again
// by dynamic_cast, so another class here would make the heights fall back to 0 or 20.
BOOL CQTSideListWnd::CreateGrid(CXTPReportControl& grid, UINT nID) {
  if (!grid.Create(kGridStyle, CRect(0, 0, 160, 20), this, nID)) return FALSE;
  auto* pm = new CQTPaintMgr4;
  pm->SetColumnStyle(3);
  grid.SetPaintManager(pm);
  grid.SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
  return TRUE;
}

// Appends at the end, so it gives the position row its right index only when exactly five rows are
// present. The values stay "--" until SetPositions fills them.
void CQTSideListWnd::AddPositionRow(CFont* pFont) {
  auto* rec = new CXTPReportRecord;
  rec->AddItem(MakeCell(Text(kRowLabels[kPositionRow]), FALSE, 2, TRUE, pFont));
  rec->AddItem(MakeCell("--", TRUE, 0, TRUE, pFont));
  rec->AddItem(MakeCell("--", TRUE, IsStockStyle() ? 1 : 2, TRUE, pFont));
  StepFonts(*rec, IsStockStyle());
  m_summary.AddRecord(rec);
}

void CQTSideListWnd::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(m_hWnd);
  // The records and columns go while the grid's window still exists, before the base class handles
  // the message.
  if (m_summary.GetSafeHwnd()) {
    m_summary.GetRecords()->RemoveAll();
    m_summary.GetColumns()->Clear();
  }
  CWnd::OnDestroy();
}

BOOL CQTSideListWnd::DestroyWindow() {
  // Releases the key that SelectProduct took. Emptying the product afterwards keeps a second call
  // from releasing it twice.
  if (!m_strProduct.IsEmpty()) StockMgr()->DelPoolStockKey(m_strProduct);
  m_strProduct.Empty();
  return CWnd::DestroyWindow();
}

// ---- layout and paint

void CQTSideListWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A size without area, as at creation with an empty rectangle, has nothing to lay out.
  if (cx > 0 && cy > 0) RecalcLayout();
}

// Works in two passes: first every control gets its size, then Stack reads those sizes and sets
// the positions. It must run again whenever the number of rows changes, since the summary's height
// is the sum of its rows.
void CQTSideListWnd::RecalcLayout() {
  if (!m_summary.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  auto* pm = dynamic_cast<CQTPaintMgr4*>(m_summary.GetPaintManager());
  const int h = pm ? pm->GetHeaderHeight() : 20;
  const int y = LayoutProducts(w, h);
  int S = RowsHeight(m_summary);
  // The header's height is added only when there are rows, so an empty summary collapses to
  // nothing.
  if (S > 0) S += h;
  const int R = RowsHeight(m_average);
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  m_summary.SetWindowPos(nullptr, 0, 0, w - 6, S, flags);
  m_refresh.SetWindowPos(nullptr, 0, 0, w - 6, h, flags);
  m_average.SetWindowPos(nullptr, 0, 0, w - 6, R, flags);
  m_profit.SetWindowPos(nullptr, 0, 0, w - 6, R, flags);
  m_spacer.SetWindowPos(nullptr, 0, 0, IsStockStyle() ? 50 : 30, 20, flags);
  // Starts at the y that LayoutProducts returned. The warning button is not in the list because it
  // shares the refresh button's place.
  Stack(this, 3, y, {kIdRefresh, kIdSummary, kIdAverage, kIdProfit, kIdSpacer});
  CRect rcRefresh;
  m_refresh.GetWindowRect(&rcRefresh);
  ScreenToClient(&rcRefresh);
  m_warning.MoveWindow(&rcRefresh);

  // The columns share the grid's width in proportion to their captions.
  CXTPReportColumns* cols = m_summary.GetColumns();
  // The present total width is shared out again, not changed to a new one. Captions measuring 40,
  // 20 and 20 pixels with a total of 800 give columns of 400, 200 and 200.
  if (cols && cols->GetCount() == 3) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    int total = 0, measured[3] = {}, sum = 0;
    for (int i = 0; i < 3; ++i) {
      total += cols->GetAt(i)->GetWidth();
      const CString cap = cols->GetAt(i)->GetCaption();
      measured[i] = cap.IsEmpty() ? 0 : dc.GetTextExtent(cap).cx;
      sum += measured[i];
    }
    if (old) dc.SelectObject(old);
    // With all captions empty the sum is 0; the divisor 1 avoids dividing zero by zero.
    if (sum == 0) sum = 1;
    for (int i = 0; i < 3; ++i) cols->GetAt(i)->SetWidth((int)((double)measured[i] / sum * total));
    const int first = cols->GetAt(0)->GetWidth(), rest = cols->GetAt(1)->GetWidth() + cols->GetAt(2)->GetWidth();
    for (CXTPReportControl* grid : {&m_average, &m_profit}) {
      CXTPReportColumns* c = grid->GetColumns();
      // The label column lines up with the summary's first column, and the value column spans its
      // other two.
      if (c && c->GetCount() == 2) c->GetAt(0)->SetWidth(first), c->GetAt(1)->SetWidth(rest);
      grid->AdjustLayout();
    }
    m_summary.AdjustLayout();
  }
  m_spacer.ShowWindow(SW_HIDE);
}

void CQTSideListWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  static COffscreenDC offscreen;
  // Without an offscreen bitmap the background is painted straight to the window.
  if (CDC* mem = offscreen.GetDC(rc.Width(), rc.Height(), TRUE)) {
    mem->FillSolidRect(&rc, GetColor(4));
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
  } else {
    dc.FillSolidRect(&rc, GetColor(4));
  }
}

LRESULT CQTSideListWnd::OnSetFont(WPARAM wParam, LPARAM) {
  if (!wParam || !m_summary.GetSafeHwnd()) return 1;
  LOGFONT lf{};
  if (!::GetObject((HFONT)wParam, sizeof lf, &lf)) return 1;
  // The cells keep the list's own copy: the handle is the sender's. The
  // font before stays alive: the buttons may still draw with it.
  auto made = std::make_unique<CFont>();
  if (!made->CreateFontIndirect(&lf)) return 1;
  CFont* font = made.get();
  // The vector may move its pointers when it grows, but the CFont objects stay where they are, so
  // the raw pointer given to the cells remains good.
  m_setFonts.push_back(std::move(made));
  for (CXTPReportControl* grid : {&m_summary, &m_average, &m_profit}) {
    if (CXTPReportPaintManager* pm = grid->GetPaintManager()) pm->SetTextFont(lf), pm->SetCaptionFont(lf);
    CXTPReportRecords* recs = grid->GetRecords();
    for (int r = 0; r < recs->GetCount(); ++r) {
      CXTPReportRecord* rec = recs->GetAt(r);
      for (int i = 0; i < rec->GetItemCount(); ++i) {
        auto* item = dynamic_cast<CCustomRecordItem4*>(rec->GetItem(i));
        if (!item) continue;
        // The first row and the position row keep their coloured text when the font changes. In a
        // list of kind 0 the index 5 is never reached.
        if (grid == &m_summary && (r == 0 || r == kPositionRow)) item->SetColorText(TRUE);
        item->SetFont(font);
      }
    }
    grid->RedrawControl();
  }
  if (CWnd* parent = GetParent()) parent->UpdateWindow();
  return 1;
}

// ---- products

CString CQTSideListWnd::ReadPoolField(const CString& strID, int nField) {
  CString text;
  CStockMgr2* mgr = StockMgr();
  mgr->AddPoolStockKey(strID, 0);
  if (CStockKey* key = mgr->GetPoolStockKey(strID)) {
    key->UpdateQuote();
    key->GetFieldString(nField, text);
  }
  mgr->DelPoolStockKey(strID);
  return text;
}

// Returns TRUE only when the product really changed. The same id returns at once, even with
// another deal kind. A different id drops the kept positions first, so a later quote cannot work
// out a profit from the former product's positions; an empty id goes on to replace the product
// only with bForce.
BOOL CQTSideListWnd::SelectProduct(CString strID, int nDealKind, BOOL bForce) {
  if (strID == m_strProduct) return FALSE;
  m_positions.RemoveAll();
  if (!bForce && strID.IsEmpty()) return FALSE;
  if (nDealKind != m_nDealKind) {
    m_nDealKind = nDealKind;
    // Runs before the new product is stored: the rows are in the right form by the time the caller
    // sends orders and positions.
    ApplyDealKind();
  }
  CStockMgr2* mgr = StockMgr();
  // The old key is released before m_strProduct is overwritten, as that member is the only record
  // of which key is held.
  if (!m_strProduct.IsEmpty()) mgr->DelPoolStockKey(m_strProduct);
  m_strProduct = strID;
  if (!strID.IsEmpty()) mgr->AddPoolStockKey(strID, 0);
  if (!m_bNotLoaded && !strID.IsEmpty()) {
    AddRecentProduct(strID, nDealKind);
    // AddRecentProduct returns early for a product already in the list, without touching the
    // buttons; this call updates them in that case too.
    UpdateProductButtons();
  }
  return TRUE;
}

// Keeps the list newest first and without duplicates. A product already present keeps its place.
// With room for three, adding D to A, B, C drops C and gives D, A, B. m_recentIDs serves as a set
// of the ids in m_recent, so the two must change together.
void CQTSideListWnd::AddRecentProduct(const CString& strID, int nDealKind) {
  void* unused = nullptr;
  RecentProduct p;
  p.strID = strID;
  p.nDealKind = nDealKind;
  if (m_recent.GetSize() == 0) {
    m_recent.Add(p);
    m_recentIDs.SetAt(strID, nullptr);
  } else if (m_recentIDs.Lookup(strID, unused)) {
    return;
  } else {
    CArray<RecentProduct, const RecentProduct&> copy;
    copy.Copy(m_recent);
    m_recent.RemoveAll();
    if (copy.GetSize() >= MaxRecent()) {
      // The id must leave the set with its entry, or that product could not be added again later.
      m_recentIDs.RemoveKey(copy[copy.GetSize() - 1].strID);
      copy.RemoveAt(copy.GetSize() - 1);
    }
    m_recent.Add(p);
    m_recentIDs.SetAt(strID, nullptr);
    m_recent.Append(copy);
  }
  SaveRecentProducts();
  UpdateProductButtons();
}

// Writes the ids in list order into the host's settings; without a host or settings nothing is
// stored. The deal kinds are not passed on.
void CQTSideListWnd::SaveRecentProducts() {
  CQTModeData* mode = m_pHost ? m_pHost->GetSetting() : nullptr;
  if (!mode) return;
  std::vector<CString> ids;
  for (int i = 0; i < m_recent.GetSize(); ++i) ids.push_back(m_recent[i].strID);
  SaveRecentIDs(*mode, ids);
}

void CQTSideListWnd::FocusLadderInKeyMode() {
  if (!m_pHost) return;
  CQTModeData* mode = m_pHost->GetSetting();
  if (mode && mode->GetKeyEnable()) m_pHost->FocusChild(1);
}

BOOL CQTSideListWnd::PreTranslateMessage(MSG* pMsg) {
  // Looks at releases on the list and on its children, which the list's own message map would not
  // see. The focus request is posted, not sent, so the control under the mouse handles the release
  // first. The message itself goes on as usual.
  if (pMsg->message == WM_LBUTTONUP && m_hWnd && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) &&
      FocusOnRelease(pMsg->hwnd))
    PostMessage(kMsgFocusLadder, 0, 0);
  return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CQTSideListWnd::OnFocusLadder(WPARAM, LPARAM) {
  if (m_pHost) m_pHost->FocusChild(1);
  return 0;
}

// Serves both the refresh and the warning button, so pressing either one resets the queries and
// brings back the plain button.
void CQTSideListWnd::OnRefresh() {
  if (!m_pHost) return;
  m_pHost->ResetQueries();
  m_warning.ShowWindow(SW_HIDE);
  m_refresh.ShowWindow(SW_SHOW);
  FocusLadderInKeyMode();
}

void CQTSideListWnd::ShowWarning() {
  m_refresh.ShowWindow(SW_HIDE);
  m_warning.ShowWindow(SW_SHOW);
}

BOOL CQTSideListWnd::IsWarningShown() const {
  return m_warning.GetSafeHwnd() && m_warning.IsWindowVisible();
}

// ---- the sums

void CQTSideListWnd::ApplyDealKind() {
  CXTPReportRecords* recs = m_summary.GetSafeHwnd() ? m_summary.GetRecords() : nullptr;
  if (!recs) return;
  if (m_nDealKind == 0 && recs->GetCount() == kSummaryRows) {
    recs->RemoveAt(kPositionRow);
  } else if (m_nDealKind != 0 && recs->GetCount() == kPositionRow) {
    CXTPReportRecord* row0 = recs->GetAt(0);
    CXTPReportRecordItem* first = row0 ? row0->GetItem(0) : nullptr;
    if (!first) return;
    // Takes the font from an existing cell, so the new row follows a font that OnSetFont set after
    // creation.
    AddPositionRow(first->GetFont());
  }
  m_summary.Populate();
  const int show = m_nDealKind != 0 ? SW_SHOW : SW_HIDE;
  m_average.ShowWindow(show);
  m_profit.ShowWindow(show);
  CRect rc;
  GetClientRect(&rc);
  // The window's own size has not changed, so no WM_SIZE will come to fit the new row count.
  if (!rc.IsRectEmpty()) RecalcLayout();
}

// Gives 0 before the grid exists. SetPositions uses the count to tell whether there is a position
// row to fill.
int CQTSideListWnd::GetSummaryRowCount() const {
  return m_summary.GetSafeHwnd() ? m_summary.GetRecords()->GetCount() : 0;
}

CString CQTSideListWnd::GetSummaryText(int nRow, int nCol) const {
  if (!m_summary.GetSafeHwnd()) return CString();
  CXTPReportRecord* rec = m_summary.GetRecords()->GetAt(nRow);
  auto* item = rec ? dynamic_cast<CCustomRecordItem4*>(rec->GetItem(nCol)) : nullptr;
  return item ? item->GetCaption(nullptr) : CString();
}

void CQTSideListWnd::SetSummaryText(int nRow, int nCol, LPCSTR text) {
  CXTPReportRecord* rec = m_summary.GetRecords()->GetAt(nRow);
  if (auto* item = rec ? dynamic_cast<CCustomRecordItem4*>(rec->GetItem(nCol)) : nullptr) item->SetText(text);
}

CString CQTSideListWnd::ValueText(const CXTPReportControl& grid) {
  CXTPReportRecord* rec = grid.GetSafeHwnd() ? grid.GetRecords()->GetAt(0) : nullptr;
  auto* item = rec ? dynamic_cast<CCustomRecordItem4*>(rec->GetItem(1)) : nullptr;
  return item ? item->GetCaption(nullptr) : CString();
}

void CQTSideListWnd::SetValueText(CXTPReportControl& grid, LPCSTR text) {
  CXTPReportRecord* rec = grid.GetSafeHwnd() ? grid.GetRecords()->GetAt(0) : nullptr;
  if (auto* item = rec ? dynamic_cast<CCustomRecordItem4*>(rec->GetItem(1)) : nullptr) item->SetText(text);
  grid.RedrawControl();
}

// Adds up the whole list anew on each call and overwrites rows 0 to 4. Buy orders go to column 1,
// sell orders to column 2, and entries with another side are skipped. For kind 0 the product must
// already be selected, as its volume unit is looked up here.
BOOL CQTSideListWnd::SetOrders(CPtrArray* pOrders) {
  if (!pOrders) return FALSE;
  if (!m_summary.GetSafeHwnd()) return FALSE;
  // Per side ('B' column 1, 'S' column 2): ordered, cancelled, working,
  // matched and failed volumes.
  int sums[2][5] = {};
  for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
    const auto* o = static_cast<const COrder*>(pOrders->GetAt(i));
    if (!o || (o->m_cBS != 'B' && o->m_cBS != 'S')) continue;
    int* s = sums[o->m_cBS == 'B' ? 0 : 1];
    const int V = o->m_nVol, M = o->m_nMatchVol, C = o->m_nCancelVol;
    // A refused order never reached the market: what was not cancelled failed.
    const int F = o->m_nState == ORDER_STATE_REFUSED ? V - C : 0;
    // Working is what remains: an order for 10 with 4 matched and 2 cancelled has 4 working.
    // Refused with nothing matched or cancelled, it counts 10 as failed and 0 as working.
    s[0] += V, s[1] += C, s[2] += V - M - C - F, s[3] += M, s[4] += F;
  }
  int unit = 1;
  // Kind 0 shows whole trading units. The lower bound of 1 keeps the divisor from being zero.
  if (m_nDealKind == 0) unit = std::max(1, COrderUtil::GetVolUnit(0, 0, m_strProduct));
  for (int side = 0; side < 2; ++side)
    for (int r = 0; r < 5; ++r) {
      CString v;
      // The division comes after the summing, so parts add up: with a unit of 1000, two orders of
      // 500 show 1. A remainder is dropped, so 3500 shows 3.
      v.Format("%d", sums[side][r] / unit);
      SetSummaryText(r, 1 + side, v);
    }
  m_summary.RedrawControl();
  return TRUE;
}

// Fills the position row, the average price and the profit; returns FALSE and changes nothing when
// the list has no position row. The two flag tests are independent, so one entry can count in the
// row, in the average, in both or in neither.
BOOL CQTSideListWnd::SetPositions(CPtrArray* pPositions) {
  if (!pPositions || GetSummaryRowCount() != kSummaryRows) return FALSE;
  int buy = 0, sell = 0;
  BOOL longSeen = FALSE, shortSeen = FALSE;
  double vol = 0, amount = 0;
  for (INT_PTR i = 0; i < pPositions->GetSize(); ++i) {
    const auto* o = static_cast<const COrder*>(pPositions->GetAt(i));
    if (!o) continue;
    if (!(o->m_nFlag & 0x20)) {
      if (o->m_cBS == 'B') buy += o->m_nVol;
      if (o->m_cBS == 'S') sell += o->m_nVol;
    }
    if (o->m_nFlag & 0x10) {
      longSeen |= LongSide(o->m_cBS);
      shortSeen |= ShortSide(o->m_cBS);
      vol += o->m_nVol;
      // The average is weighted by volume: 2 at 100 and 1 at 103 give 303 / 3 = 101.
      amount += o->m_nVol * o->m_dPrice;
    }
  }
  CString v;
  v.Format("%d", buy);
  SetSummaryText(kPositionRow, 1, v);
  v.Format("%d", sell);
  SetSummaryText(kPositionRow, 2, v);
  m_summary.RedrawControl();
  // With long and short positions together one average price has no meaning, so a text takes its
  // place.
  if (longSeen && shortSeen) {
    SetValueText(m_average, Text(59692));
  } else {
    v.Format(IsStockStyle() ? "%.2f" : "%.3f", vol > 0 ? amount / vol : 0.0);
    SetValueText(m_average, v);
  }
  // Copies the pointers, not the orders: these must stay alive until the next SetPositions or
  // SelectProduct. The copy comes before UpdateProfit, which reads m_positions.
  m_positions.Copy(*pPositions);
  if (m_positions.GetSize() > 0 && m_positions[0])
    UpdateProfit(static_cast<const COrder*>(m_positions[0])->m_strSymbolID);
  else
    SetValueText(m_profit, "--");
  return TRUE;
}

// Works only for the symbol of the first kept position; a quote for another one is ignored. Each
// early return leaves the last shown profit in place.
void CQTSideListWnd::UpdateProfit(const CString& strID) {
  if (strID.IsEmpty() || m_positions.GetSize() == 0 || !m_positions[0]) return;
  const CString first = static_cast<const COrder*>(m_positions[0])->m_strSymbolID;
  if (first.IsEmpty() || first != strID) return;
  CStockMgr2* mgr = StockMgr();
  CStockKey* key = mgr->GetPoolStockKey(strID);
  if (!key) return;
  key->UpdateQuote();
  if (!key->IsMyID(first)) return;
  CString unused;
  const double now = mgr->GetPriceNow(key, unused);
  // The contract's multiplier: its field 184 looked up in information table 12.
  double multiplier = 1;
  CString kindText;
  key->GetFieldString(184, kindText);
  if (CPtrArray* table = kindText.IsEmpty() ? nullptr : CStockKey::GetInfoArray(12))
    for (INT_PTR i = 0; i < table->GetSize(); ++i) {
      const auto* row = static_cast<const CStringArray*>(table->GetAt(i));
      if (row && row->GetSize() > 2 && row->GetAt(0) == kindText) multiplier = atof(row->GetAt(2));
    }
  double longProfit = 0, shortProfit = 0;
  for (INT_PTR i = 0; i < m_positions.GetSize(); ++i) {
    const auto* o = static_cast<const COrder*>(m_positions[i]);
    if (!o || o->m_strSymbolID != first || !(o->m_nFlag & 0x10)) continue;
    // With a price of 105 and a multiplier of 50, 2 long at 100 earn 500 and 1 short at 110 earns
    // 250, together 750.
    if (LongSide(o->m_cBS)) longProfit += (now - o->m_dPrice) * multiplier * o->m_nVol;
    if (ShortSide(o->m_cBS)) shortProfit += (o->m_dPrice - now) * multiplier * o->m_nVol;
  }
  // The cast drops the fraction, so a side whose result lies between -1 and 1 is left out: 0.6
  // long beside 250 short shows 250.
  const bool longCounts = (long long)longProfit != 0, shortCounts = (long long)shortProfit != 0;
  const double profit = longCounts && shortCounts ? longProfit + shortProfit
                        : longCounts               ? longProfit
                        : shortCounts              ? shortProfit
                                                   : 0;
  CString text;
  text.Format(IsStockStyle() ? "%.2f" : "%.3f", profit);
  SetValueText(m_profit, COrderUtil::ConvertNumber(text, -1));
}

// Codes 2 and 14 report changed lists; codes 3 to 6 carry a product id as text in lParam and
// refresh the profit. A null or empty id is ignored.
LRESULT CQTSideListWnd::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam == 2 || wParam == 14) {
    OnListsChanged();
  } else if (wParam >= 3 && wParam <= 6 && lParam) {
    const CString id = reinterpret_cast<LPCSTR>(lParam);
    if (!id.IsEmpty()) UpdateProfit(id);
  }
  return 1;
}
