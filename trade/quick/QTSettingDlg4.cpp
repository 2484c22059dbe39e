/*
 * Edits one quick-trade settings record through a property sheet of three pages: order options,
 * colours with font size, and volumes after an order. Each page fetches the record from the sheet
 * through Record(), fills its controls and members in LoadSetting, and lets its click handlers
 * change only those members. The values go back into the record when the page is saved, after the
 * typed numbers have passed their range checks. Resetting the colour page is different, as it
 * writes to the record at once and reloads from it.
 */
#include "QTSettingDlg4.h"

#include <algorithm>
#include <cstdlib>

#include "ColorScheme.h"
#include "QTModeData.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// One function shared by all pages. While it is empty, Message shows the real message box.
QTSettingMessageFn& MessageFn() {
  static QTSettingMessageFn fn;
  return fn;
}

// The ids ending in FIRST start a run that the code reaches by adding an index, so the numbers
// after them must stay free: eight volume boxes from 1121, four marks from 1141. Pages are
// separate dialogs and reuse ids; 1242 is also the colour page's font size box.
enum : int {
  IDC_DEFAULT = 1101,
  IDC_VOL_FIRST = 1121,
  IDC_MARK_FIRST = 1141,
  IDC_SINGLE = 1161,
  IDC_DOUBLE = 1162,
  IDC_RESET = 1165,
  IDC_KEEP = 1166,
  IDC_RBTN_DEL = 1181,
  IDC_NO_CONFIRM = 1182,
  IDC_SPREAD = 1183,
  IDC_SPREAD_PT = 1242,  // the clear page's kind box too
  IDC_SPREAD_NUM = 1243,
};

// Messages: not a number, 0, above the limit (ours: the text the number the
// trade settings use for odd lots would carry), the no-confirmation warning,
// and the clear page's three ranges.
constexpr UINT kNotNumber = 60541, kZero = 59590, kTooMany = 60542, kNoConfirmWarning = 63110,
               kClearStock = 63820, kClearFuture = 63822, kClearOption = 63823;
// Three digits at most, which agrees with the text limit LoadSetting puts on the volume boxes.
constexpr int kMaxVolume = 499;
const int kDefaultVolumes[8] = {1, 2, 3, 5, 10, 15, 20, 50};

// The kinds the clear page offers, of (kind code, text): only the stock one
// enters the list.
const struct {
  int nKind;
  UINT nText;
} kClearKinds[] = {{0, 62651}, {1, 62652}, {99, 62653}, {2, 62654}, {99, 62655}, {99, 62657}, {99, 62656}};

// Combo boxes by id (the pages hold no control objects).
void ComboAdd(CWnd* page, int id, LPCSTR text, DWORD_PTR data = 0) {
  // The box returns the place it gave the text, or a negative error code. The data must go to that
  // place, which need not be the end in a sorted box.
  const LRESULT at = page->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (at >= 0) page->SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
}
// -1 when nothing is selected.
int ComboSel(const CWnd* page, int id) {
  return static_cast<int>(const_cast<CWnd*>(page)->SendDlgItemMessage(id, CB_GETCURSEL, 0, 0));
}

}  // namespace

void SetQTSettingMessageFn(QTSettingMessageFn fn) { MessageFn() = std::move(fn); }

// ---- the pages' shared part

CQTModeData* CQTSettingPage::Record() const {
  // Null when the parent is not this sheet or the sheet has no record. The pages then load
  // nothing, and saving reports success so that the sheet can still close.
  auto* sheet = dynamic_cast<CQTSettingDlg4*>(GetParent());
  return sheet ? sheet->GetModeData() : nullptr;
}

int CQTSettingPage::Message(UINT nID, UINT nFlags) {
  if (MessageFn()) return MessageFn()(this, nID, nFlags);
  return ShowMessageId(this, nID, nFlags);
}

// Reads a whole number from nMin to nMax. With a range of 1 to 499 and bEmptyIsZero set, an empty
// box gives 0 and TRUE, while "0", "12a" and "500" are refused. A refusal shows nMessage, moves
// the focus to the box and leaves nOut at 0.
BOOL CQTSettingPage::ReadVolume(int nID, int nMin, int nMax, UINT nMessage, BOOL bEmptyIsZero, int& nOut) {
  CString text;
  GetDlgItemText(nID, text);
  text.Trim();
  nOut = 0;
  if (text.IsEmpty() && bEmptyIsZero) return TRUE;
  char* end = nullptr;
  const long v = text.IsEmpty() ? 0 : std::strtol(text, &end, 10);
  // *end must be the terminating zero, so digits followed by other characters fail. A number too
  // long for a long is clamped by strtol and then fails the nMax test.
  if (!text.IsEmpty() && end && !*end && v >= nMin && v <= nMax) {
    nOut = static_cast<int>(v);
    return TRUE;
  }
  Message(nMessage);
  if (CWnd* box = GetDlgItem(nID)) box->SetFocus();
  return FALSE;
}

// ---- order options

BEGIN_MESSAGE_MAP(CQTModePP_1, CQTSettingPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(IDC_SINGLE, OnSingleClick)
  ON_BN_CLICKED(IDC_DOUBLE, OnDoubleClick)
  ON_BN_CLICKED(IDC_RBTN_DEL, OnRightCancel)
  ON_BN_CLICKED(IDC_SPREAD, OnMultiPrice)
  ON_BN_CLICKED(IDC_NO_CONFIRM, OnCheckWindowConfirmCheck)
  ON_BN_CLICKED(IDC_DEFAULT, OnDefault)
END_MESSAGE_MAP()

BOOL CQTModePP_1::OnInitDialog() {
  CQTSettingPage::OnInitDialog();
  LoadSetting();
  // The marks are hidden but must stay in the dialog, because OnPaint passes their ids to
  // DrawDlgItemUnderline.
  for (int i = 0; i < 4; ++i)
    if (CWnd* mark = GetDlgItem(IDC_MARK_FIRST + i)) mark->ShowWindow(SW_HIDE);
  return TRUE;
}

void CQTModePP_1::OnPaint() {
  CPaintDC dc(this);
  for (int i = 0; i < 4; ++i) CTradeUtil::DrawDlgItemUnderline(&dc, this, IDC_MARK_FIRST + i, 7);
}

void CQTModePP_1::LoadSetting() {
  CQTModeData* mode = Record();
  if (!mode) return;
  CUIntArray2 volumes;
  mode->GetVolumes(volumes);
  // The record may hold fewer than eight volumes, as SetVolumes keeps no zeros. Boxes past its end
  // are not filled, and CheckVolumes refuses them while they are empty.
  for (int i = 0; i < 8; ++i) {
    SendDlgItemMessage(IDC_VOL_FIRST + i, EM_LIMITTEXT, 3, 0);
    if (i < volumes.GetSize()) SetDlgItemInt(IDC_VOL_FIRST + i, volumes[i], FALSE);
  }
  m_nRBtnDel = mode->GetRBtnDel();
  m_nShowCom = mode->GetShowCom();
  m_nDblClk = mode->GetDblClk();
  CheckDlgButton(IDC_RBTN_DEL, m_nRBtnDel ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_NO_CONFIRM, m_nShowCom ? BST_CHECKED : BST_UNCHECKED);
  // Only the value 1 counts as double click; any other value shows as single click.
  CheckDlgButton(IDC_DOUBLE, m_nDblClk == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SINGLE, m_nDblClk == 1 ? BST_UNCHECKED : BST_CHECKED);
  // The multi-price controls.
  SendDlgItemMessage(IDC_SPREAD_PT, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(IDC_SPREAD_NUM, CB_RESETCONTENT, 0, 0);
  CString s;
  // Entry i - 1 stands for the value i, here and in SaveSetting. The boxes must therefore keep the
  // order of insertion; sorted as text, "10" would follow "1".
  for (int i = 1; i <= 10; ++i) {
    s.Format("%d", i);
    if (i <= 3) ComboAdd(this, IDC_SPREAD_PT, s);
    ComboAdd(this, IDC_SPREAD_NUM, s);
  }
  // GetSpreadOrder gives 0 while keyboard trading is on, so saving the page in that state stores
  // 0.
  m_nSpreadOrder = mode->GetSpreadOrder();
  if (mode->GetKeyEnable() == 0 && m_nSpreadOrder == 1) {
    CheckDlgButton(IDC_SPREAD, BST_CHECKED);
    if (CWnd* box = GetDlgItem(IDC_SPREAD)) box->EnableWindow(TRUE);
    EnableSpread(TRUE);
  } else {
    CheckDlgButton(IDC_SPREAD, BST_UNCHECKED);
    // Keyboard trading sends one price at a time.
    if (mode->GetKeyEnable() == 1)
      if (CWnd* box = GetDlgItem(IDC_SPREAD)) box->EnableWindow(FALSE);
    EnableSpread(FALSE);
  }
  // A stored 2 selects entry 1. A stored 0 becomes -1, which clears the selection.
  SendDlgItemMessage(IDC_SPREAD_NUM, CB_SETCURSEL, static_cast<WPARAM>(mode->GetSpreadNum() - 1), 0);
  SendDlgItemMessage(IDC_SPREAD_PT, CB_SETCURSEL, static_cast<WPARAM>(mode->GetSpreadPt() - 1), 0);
}

void CQTModePP_1::EnableSpread(BOOL bEnable) {
  for (int id : {IDC_SPREAD_PT, IDC_SPREAD_NUM})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bEnable);
}

// Like the other click handlers of this page, this changes the member only. The record is written
// in SaveSetting.
void CQTModePP_1::OnRightCancel() { m_nRBtnDel = IsDlgButtonChecked(IDC_RBTN_DEL) == BST_CHECKED ? 1 : 0; }

void CQTModePP_1::OnMultiPrice() {
  m_nSpreadOrder = IsDlgButtonChecked(IDC_SPREAD) == BST_CHECKED ? 1 : 0;
  EnableSpread(m_nSpreadOrder);
}

void CQTModePP_1::OnCheckWindowConfirmCheck() {
  if (IsDlgButtonChecked(IDC_NO_CONFIRM) == BST_CHECKED) {
    Log()(64).Write("CQTModePP_1::OnCheckWindowConfirmCheck()--CheckBox, User Click \"v\"");
    // Switching the confirmation off needs a second consent; without OK the tick is taken back.
    // CheckDlgButton sends no click notification, so this handler is not entered again.
    if (Message(kNoConfirmWarning, MB_OKCANCEL) == IDOK) {
      m_nShowCom = 1;
      Log()(64).Write("CQTModePP_1::OnCheckWindowConfirmCheck()--MessageBox, User Click \"OK\" ConfirmCheck Setting");
    } else {
      CheckDlgButton(IDC_NO_CONFIRM, BST_UNCHECKED);
      m_nShowCom = 0;
      Log()(64).Write(
          "CQTModePP_1::OnCheckWindowConfirmCheck()--MessageBox, User Click \"Cancel\" ConfirmCheck Setting");
    }
  } else {
    Log()(64).Write("CQTModePP_1::OnCheckWindowConfirmCheck()--CheckBox, User Click \"x\"");
    m_nShowCom = 0;
  }
  Log()(64).Write("CQTModePP_1::OnCheckWindowConfirmCheck()--User %s the ConfirmCheck Setting",
                  m_nShowCom == 1 ? "Check" : "UnCheck");
}

// Fills m_vol from the eight boxes and stops at the first bad one, with a message and the focus on
// it. Boxes before that one have already been copied.
BOOL CQTModePP_1::CheckVolumes() {
  for (int i = 0; i < 8; ++i) {
    const int id = IDC_VOL_FIRST + i;
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    char* end = nullptr;
    const long v = text.IsEmpty() ? -1 : std::strtol(text, &end, 10);
    // The tests run in this order: "" and "12a" are no number, "0" is the zero case, "500" is
    // above the limit of 499. The empty test comes first because end is still null then.
    const UINT problem = (text.IsEmpty() || !end || *end || v < 0) ? kNotNumber
                         : v == 0                                   ? kZero
                         : v > kMaxVolume                           ? kTooMany
                                                                    : 0;
    if (problem) {
      Message(problem);
      if (CWnd* box = GetDlgItem(id)) box->SetFocus();
      return FALSE;
    }
    m_vol[i] = static_cast<int>(v);
  }
  return TRUE;
}

// Returning FALSE keeps the user on this page until all eight volumes are valid.
BOOL CQTModePP_1::OnKillActive() { return CheckVolumes() && CQTSettingPage::OnKillActive(); }

BOOL CQTModePP_1::OnApply() { return SaveSetting(); }

BOOL CQTModePP_1::SaveSetting() {
  // Checked again here because this call also brings m_vol up to date with the boxes.
  if (!CheckVolumes()) return FALSE;
  CQTModeData* mode = Record();
  if (!mode) return TRUE;
  CUIntArray volumes;
  for (int v : m_vol) volumes.Add(static_cast<UINT>(v));
  // After the check all eight values are 1 to 499, so SetVolumes, which drops zeros, keeps every
  // one in its place.
  mode->SetVolumes(volumes);
  mode->SetRBtnDel(m_nRBtnDel);
  mode->SetShowCom(m_nShowCom);
  mode->SetDblClk(m_nDblClk);
  mode->SetSpreadOrder(m_nSpreadOrder);
  // Without a selection -1 + 1 stores 0, which LoadSetting shows as no selection again.
  mode->SetSpreadPt(ComboSel(this, IDC_SPREAD_PT) + 1);
  mode->SetSpreadNum(ComboSel(this, IDC_SPREAD_NUM) + 1);
  return TRUE;
}

// Resets controls and members but not the record. CheckDlgButton does not trigger the click
// handlers, so each member is set by hand next to its box. The default volumes go into the edit
// boxes alone and reach m_vol through CheckVolumes.
void CQTModePP_1::SetDefaultSetting() {
  CheckDlgButton(IDC_SINGLE, BST_UNCHECKED);
  CheckDlgButton(IDC_DOUBLE, BST_CHECKED);
  m_nDblClk = 1;
  CheckDlgButton(IDC_NO_CONFIRM, BST_UNCHECKED);
  m_nShowCom = 0;
  Log()(64).Write("CQTModePP_1::SetDefaultSetting()--User %s the ConfirmCheck Setting", "UnCheck");
  CheckDlgButton(IDC_SPREAD, BST_UNCHECKED);
  m_nSpreadOrder = 0;
  CheckDlgButton(IDC_RBTN_DEL, BST_UNCHECKED);
  m_nRBtnDel = 0;
  for (int id : {IDC_SPREAD_PT, IDC_SPREAD_NUM}) SendDlgItemMessage(id, CB_SETCURSEL, 0, 0);
  EnableSpread(IsDlgButtonChecked(IDC_SPREAD) == BST_CHECKED);
  for (int i = 0; i < 8; ++i) SetDlgItemInt(IDC_VOL_FIRST + i, kDefaultVolumes[i], FALSE);
}

// ---- colours and font size

namespace {

// Starts of runs of string ids: three column titles from 59740, fourteen item names from 59743 to
// 59756, four font sizes from 59760. A longer run would reach into the next one.
constexpr UINT kColorTitles = 59740, kItemNames = 59743, kFontSizes = 59760;
constexpr int kFontSizeCount = 4, kColorChanged = 10028;

}  // namespace

// The values -1, -2 and -3 are special entries kept as signed text. As a COLORREF they have the
// high byte set, which RGB() never produces, so they cannot be mistaken for a real colour. The
// three overrides that convert colours must agree on this set.
BOOL CQTColorListCtrl::GetCellColor(int nRow, int nCol, COLORREF& clr) {
  if (!IsColorColumn(nCol)) return FALSE;
  const CString text = GetItemText(nRow, nCol);
  for (int v : {-1, -2, -3}) {
    CString special;
    special.Format("%d", v);
    if (text == special) {
      clr = static_cast<COLORREF>(v);
      return TRUE;
    }
  }
  return CFlagListCtrl::GetCellColor(nRow, nCol, clr);
}

// The reverse of TextToColor for the special values: 0xFFFFFFFF read as an int is -1 and is
// written as "-1".
CString CQTColorListCtrl::ColorToText(COLORREF clr) {
  const int v = static_cast<int>(clr);
  if (v >= -3 && v <= -1) {
    CString text;
    text.Format("%d", v);
    return text;
  }
  return CFlagListCtrl::ColorToText(clr);
}

COLORREF CQTColorListCtrl::TextToColor(LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  if (text == "-1" || text == "-2" || text == "-3") return static_cast<COLORREF>(atoi(text));
  return CFlagListCtrl::TextToColor(lpszText);
}

BOOL CQTColorListCtrl::GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors,
                                     COLORREF& clrDefault) {
  // The row's default: its item's default ground, black text; without a page white and black.
  clrDefault = nCol == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  // The row number is not the item number, because items 7 and 8 are left out of the list: row 7
  // is item 9. The item therefore has to come from ShownRows.
  if (m_pPage && nRow >= 0 && nRow < static_cast<int>(m_pPage->ShownRows().size()) && nCol == 1)
    clrDefault = CQTModeData::DefaultItemBackground(m_pPage->ShownRows()[nRow]->nItem);
  // The main frame's scheme: the sheet and the quick-trade window are owned
  // windows, so their owners are asked in turn up to the frame manager.
  IColorScheme* scheme = nullptr;
  for (HWND h = m_hWnd; h && !scheme; h = ::GetWindow(::GetAncestor(h, GA_ROOT), GW_OWNER))
    scheme = GetColorScheme(CWnd::FromHandle(h));
  if (!scheme || scheme->LoadSelectSymbolColors(64, m_palette, 0) <= 0) {
    // The base class supplies its own table here. Its default colour goes into ignored, so the one
    // chosen above for the row stays in clrDefault.
    COLORREF ignored = 0;
    return CFlagListCtrl::GetColorTable(nRow, nCol, nCount, pColors, ignored);
  }
  nCount = 64;
  // Points into this control: the table lives as long as the control does and is overwritten by
  // the next call.
  pColors = m_palette;
  return TRUE;
}

BEGIN_MESSAGE_MAP(CQTColorPP, CQTSettingPage)
  ON_WM_PAINT()
  ON_CONTROL(CBN_SELENDOK, IDC_SPREAD_PT, OnFontSize)
  ON_CBN_SELCHANGE(IDC_SPREAD_PT, OnFontSize)
  ON_BN_CLICKED(IDC_DEFAULT, OnDefault)
  ON_CONTROL(kColorChanged, kIdList, OnColorChanged)
END_MESSAGE_MAP()

BOOL CQTColorPP::OnInitDialog() {
  CQTSettingPage::OnInitDialog();
  for (int i = 0; i < kFontSizeCount; ++i) {
    CString text;
    text.LoadString(kFontSizes + i);
    ComboAdd(this, IDC_SPREAD_PT, text);
  }
  // A starting choice, replaced by LoadSetting when the record holds a size from 0 to 3.
  SendDlgItemMessage(IDC_SPREAD_PT, CB_SETCURSEL, 1, 0);
  // The order matters: the list is attached before columns are added, the columns exist before
  // LoadSetting fills their cells, and LayoutList comes last because it measures the first row.
  m_list.SubclassDlgItem(kIdList, this);
  m_list.SetPage(this);
  for (int c = 0; c < 3; ++c) {
    CString title;
    title.LoadString(kColorTitles + c);
    m_list.InsertColumn(c, title, LVCFMT_CENTER, 80);
  }
  m_list.SetColorColumn(1);
  m_list.SetColorColumn(2);
  LoadSetting();
  LayoutList();
  if (CWnd* mark = GetDlgItem(IDC_MARK_FIRST)) mark->ShowWindow(SW_HIDE);
  return TRUE;
}

void CQTColorPP::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, IDC_MARK_FIRST, 7);
}

void CQTColorPP::LoadSetting() {
  CQTModeData* mode = Record();
  if (!mode) return;
  // A size outside the four entries is ignored, and the page keeps the one it has.
  if (mode->GetFontSize() >= 0 && mode->GetFontSize() < kFontSizeCount) {
    m_nFontSize = mode->GetFontSize();
    SendDlgItemMessage(IDC_SPREAD_PT, CB_SETCURSEL, static_cast<WPARAM>(m_nFontSize), 0);
  }
  m_byItem.clear();
  m_shown.clear();
  for (int i = 0; i < CQTModeData::kColorItems; ++i) {
    QTColorRow& r = m_rows[i];
    r.strName.LoadString(kItemNames + i);
    r.nItem = i;
    int back = 0, text = 0;
    // An item the record has no background for gets that item's default; a missing text colour
    // becomes 0, black.
    r.nBack = mode->GetItemColor(back, i, 0) ? back : static_cast<int>(CQTModeData::DefaultItemBackground(i));
    r.nText = mode->GetItemColor(text, i, 1) ? text : 0;
    m_byItem[i] = &r;
    // Items 7 and 8 get no row in the list, but they are loaded into m_rows and SaveSetting writes
    // them back with the others.
    if (i != 7 && i != 8) m_shown.push_back(&r);
  }
  if (!m_list.GetSafeHwnd()) return;
  m_list.DeleteAllItems();
  for (size_t n = 0; n < m_shown.size(); ++n) {
    const int at = m_list.InsertItem(static_cast<int>(n), m_shown[n]->strName);
    m_list.SetCellColor(at, 1, static_cast<COLORREF>(m_shown[n]->nBack));
    m_list.SetCellColor(at, 2, static_cast<COLORREF>(m_shown[n]->nText));
  }
  m_list.Invalidate();
}

void CQTColorPP::LayoutList() {
  if (!m_list.GetSafeHwnd()) return;
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
  m_list.RelayoutScrollBars();
  CRect rc;
  m_list.GetClientRect(&rc);
  int width = rc.Width();
  CRect first(0, 0, 0, 0);
  // An empty list gives height 0, so no scroll bar is allowed for below.
  const int rowHeight = m_list.GetItemCount() > 0 && m_list.GetItemRect(0, &first, LVIR_BOUNDS) ? first.Height() : 0;
  // Keeps room for a vertical scroll bar when the rows reach the bottom edge: 12 rows of 20 pixels
  // below a top of 24 end at 264, too much for a height of 260. With WS_VSCROLL already set the
  // client width is without the bar, and nothing more is taken off.
  if (m_list.GetItemCount() * rowHeight + first.top >= rc.Height() && !(m_list.GetStyle() & WS_VSCROLL))
    width -= ::GetSystemMetrics(SM_CXHSCROLL);
  CClientDC dc(&m_list);
  // The text must be measured in the list's own font. The old font is put back before the device
  // context goes away.
  CFont* old = dc.SelectObject(m_list.GetFont());
  const int nameWidth = dc.GetTextExtent("國國國國國國國%").cx;
  dc.SelectObject(old);
  // The two colour columns share what the name column leaves, up to 150 each. With a name width of
  // 120, a list 400 wide gives 140, 140 and 120 for the name; one 500 wide gives 150, 150 and 200.
  const int half = std::min(150, (width - nameWidth) / 2);
  m_list.SetColumnWidth(0, width - 2 * half);
  m_list.SetColumnWidth(1, half);
  m_list.SetColumnWidth(2, half);
  m_list.Invalidate();
}

// Bound to two notifications of the box. A second run for the same choice only stores the same
// index.
void CQTColorPP::OnFontSize() {
  const int sel = ComboSel(this, IDC_SPREAD_PT);
  if (sel >= 0) m_nFontSize = sel;
  m_list.ClearPendingCell();
}

void CQTColorPP::OnColorChanged() {
  int row = -1, col = -1;
  COLORREF clr = 0;
  // The row is tested against m_shown before it is used as an index there. The new colour is read
  // back from the cell, special values included.
  if (!m_list.GetChosenCell(row, col) || row >= static_cast<int>(m_shown.size()) || !m_list.GetCellColor(row, col, clr))
    return;
  (col == 1 ? m_shown[row]->nBack : m_shown[row]->nText) = static_cast<int>(clr);
}

BOOL CQTColorPP::SaveSetting() {
  CQTModeData* mode = Record();
  if (!mode) return TRUE;
  mode->SetFontSize(m_nFontSize);
  for (const QTColorRow& r : m_rows) {
    mode->SetItemColor(r.nBack, r.nItem, 0);
    mode->SetItemColor(r.nText, r.nItem, 1);
  }
  return TRUE;
}

void CQTColorPP::SetDefaultSetting() {
  m_nFontSize = 1;
  SendDlgItemMessage(IDC_SPREAD_PT, CB_SETCURSEL, 1, 0);
  // Written into the record at once; the caller's Cancel throws the record away.
  if (CQTModeData* mode = Record()) {
    mode->SetColorText(CQTModeData::DefaultColorText());
    mode->SetFontSize(1);
  }
  // Must follow the writes above, since it refills the rows and the list from the record.
  LoadSetting();
}

// ---- volumes after an order

BEGIN_MESSAGE_MAP(CQTClearPP, CQTSettingPage)
  ON_CBN_SELCHANGE(IDC_SPREAD_PT, OnKindChange)
  ON_BN_CLICKED(IDC_RESET, OnReset)
  ON_BN_CLICKED(IDC_KEEP, OnKeep)
END_MESSAGE_MAP()

BOOL CQTClearPP::OnInitDialog() {
  CQTSettingPage::OnInitDialog();
  LoadSetting();
  return TRUE;
}

void CQTClearPP::LoadSetting() {
  CQTModeData* mode = Record();
  if (!mode) return;
  m_clear[0] = mode->GetStockClear();
  m_clear[1] = mode->GetFutureClear();
  m_clear[2] = mode->GetOptionClear();
  // The record's initial -1, like 0, means no volume and is shown as an empty box.
  if (mode->GetStockVol() > 0)
    SetDlgItemInt(IDC_VOL_FIRST, mode->GetStockVol(), FALSE);
  else
    SetDlgItemText(IDC_VOL_FIRST, "");
  // These two boxes start empty, so OnApply reads 0 for them unless something is typed.
  SetDlgItemText(IDC_VOL_FIRST + 1, "");
  SetDlgItemText(IDC_VOL_FIRST + 2, "");
  // Emptied first so that loading again does not add the entries twice.
  SendDlgItemMessage(IDC_SPREAD_PT, CB_RESETCONTENT, 0, 0);
  for (const auto& k : kClearKinds) {
    if (k.nKind != 0) continue;
    CString text;
    text.LoadString(k.nText);
    ComboAdd(this, IDC_SPREAD_PT, text, static_cast<DWORD_PTR>(k.nKind));
  }
  const int count = static_cast<int>(SendDlgItemMessage(IDC_SPREAD_PT, CB_GETCOUNT, 0, 0));
  // The entry is found by its kind code, not its position, so it is still found if more kinds are
  // listed.
  for (int i = 0; i < count; ++i)
    if (SendDlgItemMessage(IDC_SPREAD_PT, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 0)
      SendDlgItemMessage(IDC_SPREAD_PT, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  // Comes after the selection, because ShowClear asks for the selected kind.
  ShowClear();
}

// The kind code stored with the selected entry, or -1 when nothing is selected.
int CQTClearPP::GetSelectedKind() const {
  const int sel = ComboSel(this, IDC_SPREAD_PT);
  return sel >= 0 ? static_cast<int>(const_cast<CQTClearPP*>(this)->SendDlgItemMessage(
                        IDC_SPREAD_PT, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0))
                  : -1;
}

void CQTClearPP::ShowClear() {
  const int kind = GetSelectedKind();
  // CheckDlgButton does not release the other button of a pair, so both are cleared before one is
  // set.
  CheckDlgButton(IDC_RESET, BST_UNCHECKED);
  CheckDlgButton(IDC_KEEP, BST_UNCHECKED);
  CheckDlgButton(GetClear(kind) ? IDC_RESET : IDC_KEEP, BST_CHECKED);
}

void CQTClearPP::SetClear(int n) {
  const int kind = GetSelectedKind();
  // Kinds 0, 1 and 2 index m_clear as stock, future and option. The code 99 and the -1 of an empty
  // selection fall outside and change nothing.
  if (kind >= 0 && kind < 3) m_clear[kind] = n;
}

BOOL CQTClearPP::OnApply() {
  int stock = 0, future = 0, option = 0;
  // All three boxes are read before anything is stored, so a bad number leaves the record as it
  // was. The first failure ends the chain and only one message appears. An empty box counts as 0,
  // but a typed 0 is refused because each range starts at 1.
  if (!ReadVolume(IDC_VOL_FIRST, 1, 499, kClearStock, TRUE, stock) ||
      !ReadVolume(IDC_VOL_FIRST + 1, 1, 100, kClearFuture, TRUE, future) ||
      !ReadVolume(IDC_VOL_FIRST + 2, 1, 200, kClearOption, TRUE, option))
    return FALSE;
  CQTModeData* mode = Record();
  if (!mode) return TRUE;
  mode->SetStockVol(stock);
  mode->SetFutureVol(future);
  mode->SetOptionVol(option);
  mode->SetStockClear(m_clear[0]);
  mode->SetFutureClear(m_clear[1]);
  mode->SetOptionClear(m_clear[2]);
  return TRUE;
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CQTSettingDlg4, CPropertySheet)

CQTSettingDlg4::CQTSettingDlg4(LPCSTR lpszCaption, CWnd* pParent) : CPropertySheet(lpszCaption, pParent, 0) {
  // Without an Apply button, OK is the way the pages get their OnApply call. The flag has to be
  // set before the sheet's window is created.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The sheet keeps pointers to these pages, which are its own members. The order of the calls is
  // the order of the tabs.
  AddPage(&m_mode);
  AddPage(&m_color);
  AddPage(&m_clear);
}

BOOL CQTSettingDlg4::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  return TRUE;
}
