/*
 * Shows the trade-safety settings in a property sheet and takes the edits back when it is
 * accepted. OpenTradeSafeSettingSheet fills the sheet's own copy before running it, because the
 * pages read that copy in OnInitDialog through SheetSetting. Each page loads its boxes from it,
 * enables the inputs that depend on a switch, and writes back in OnApply once its limits have
 * passed the range check. The product lists take one step more: the product dialog edits its own
 * maps, the stock page keeps the lists it returns, and OnApply moves them into the copy.
 */
#include "TradeSafeSettingDlg.h"

#include "DealMgr.h"
#include "TradeSettingDlg.h"
#include "TradeUtil.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

enum : int {
  IDC_SW_FIRST = 1181,
  IDC_LIMIT1 = 1121,
  IDC_LIMIT2 = 1122,
  IDC_BLOCKED_BOX = 1123,
  IDC_ALLOWED_BOX = 1124,
  IDC_PRODUCTS1 = 1101,
  IDC_PRODUCTS2 = 1102,
  IDC_KEY_STOCK = 1115,
  IDC_KEY_FUTURES = 1116,
};
const UINT kCaption = 62650, kListFull = 62701, kListed = 62702, kBadStockLimit1 = 62703, kBadStockLimit2 = 62704,
           kBadFutLimit = 62705;
// The stock options' boxes by bit, and the futures ones.
const int kStockOptions[] = {1297, 1298, 1295, 1296};
// A box's place in these arrays is its bit number, here 688 for bit 0 and 689 for bit 1, so a new
// order would change what a stored option word means.
const int kFutOptions[] = {688, 689};

void EnableItem(CWnd* pPage, int nID, BOOL bEnable) {
  if (CWnd* w = pPage->GetDlgItem(nID)) w->EnableWindow(bEnable);
}

BOOL Checked(const CWnd* pPage, int nID) { return pPage->IsDlgButtonChecked(nID) == BST_CHECKED; }

// Packs the checked boxes into a word by array position: with 1297 and 1295 of kStockOptions
// checked, bits 0 and 2 give 5. Disabled boxes count too, so options survive while their switch is
// off.
int Bits(const CWnd* pPage, const int* pIDs, int nCount) {
  int bits = 0;
  for (int i = 0; i < nCount; ++i)
    if (Checked(pPage, pIDs[i])) bits |= 1 << i;
  return bits;
}

void SetBits(CWnd* pPage, const int* pIDs, int nCount, int nBits) {
  for (int i = 0; i < nCount; ++i) pPage->CheckDlgButton(pIDs[i], (nBits >> i) & 1 ? BST_CHECKED : BST_UNCHECKED);
}

// A limit box's value within 1..100.
BOOL ReadLimit(const CWnd* pPage, int nID, int& nValue) {
  BOOL ok = FALSE;
  // Read as signed, so that -5 arrives as -5 and fails the range test; empty or non-numeric text
  // clears ok. nValue is left alone on failure.
  const int n = static_cast<int>(pPage->GetDlgItemInt(nID, &ok, TRUE));
  if (!ok || n < 1 || n > 100) return FALSE;
  nValue = n;
  return TRUE;
}

// Null when the page's parent is not this sheet; OnInitDialog then loads nothing and OnApply
// refuses.
CTradeSafeSetting* SheetSetting(const CWnd* pPage) {
  auto* sheet = dynamic_cast<CTradeSafeSettingDlg*>(pPage->GetParent());
  return sheet ? sheet->GetSetting() : nullptr;
}

// The names of the products on lines as wide as the box.
void ShowProducts(CWnd* pPage, int nBox, const CStringArray& products) {
  CWnd* box = pPage->GetDlgItem(nBox);
  if (!box) return;
  CRect rc;
  box->GetClientRect(&rc);
  CClientDC dc(pPage);
  CFont* old = dc.SelectObject(pPage->GetFont());
  CString text;
  int left = rc.Width();
  bool first = true;
  for (INT_PTR i = 0; i < products.GetSize(); ++i) {
    CString name;
    if (!CTradeUtil::GetSymbolTableName(products[i], name)) continue;
    const CString piece = first ? name : " " + name;
    const int width = dc.GetTextExtent(piece).cx;
    // In a box 100 wide with names 40 wide, 45 with the blank, left goes 100, 60, 15; the third
    // name does not fit, starts a line without the blank and leaves 60. The first name never
    // breaks, as a line of its own would give it no more room.
    if (!first && width > left) {
      text += "\r\n" + name;
      left = rc.Width() - dc.GetTextExtent(name).cx;
    } else {
      text += piece;
      left -= width;
    }
    first = false;
  }
  if (old) dc.SelectObject(old);
  box->SetWindowText(text);
}

}  // namespace

// ---- the stock page

BEGIN_MESSAGE_MAP(CTradeSafeStockTab, CPropertyPage)
  ON_COMMAND_RANGE(1181, 1187, OnSwitch)
  ON_BN_CLICKED(IDC_PRODUCTS1, OnProducts)
  ON_BN_CLICKED(IDC_PRODUCTS2, OnProducts)
END_MESSAGE_MAP()

CTradeSafeStockTab::CTradeSafeStockTab() : CPropertyPage(IDD) {}

CTradeSafeSetting* CTradeSafeStockTab::Setting() const { return SheetSetting(this); }

BOOL CTradeSafeStockTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CTradeSafeSetting* s = Setting()) {
    m_nSwitch = s->m_nStockSwitch;
    m_nLimit1 = s->m_nStockLimit1;
    m_nLimit2 = s->m_nStockLimit2;
    m_nOption = s->m_nStockOption;
    s->GetArNoProd(m_arNoProd);
    s->GetArUseProd(m_arUseProd);
  }
  // Switch i is bit i of the word and box 1181 + i, so the seven ids have to stay consecutive.
  for (int i = 0; i < 7; ++i) CheckDlgButton(IDC_SW_FIRST + i, (m_nSwitch >> i) & 1 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(IDC_LIMIT1, static_cast<UINT>(m_nLimit1), TRUE);
  SetDlgItemInt(IDC_LIMIT2, static_cast<UINT>(m_nLimit2), TRUE);
  SetBits(this, kStockOptions, 4, m_nOption);
  Enable();
  ShowLists();
  return TRUE;
}

// Switches 1183 and 1184 each govern one pair of the option boxes; 1187 governs no other control.
// It reads the boxes from the window, so it must run after they are set.
void CTradeSafeStockTab::Enable() {
  EnableItem(this, IDC_LIMIT1, Checked(this, 1181));
  EnableItem(this, IDC_LIMIT2, Checked(this, 1182));
  for (int id : {1297, 1298}) EnableItem(this, id, Checked(this, 1183));
  for (int id : {1295, 1296}) EnableItem(this, id, Checked(this, 1184));
  EnableItem(this, IDC_PRODUCTS1, Checked(this, 1185));
  EnableItem(this, IDC_PRODUCTS2, Checked(this, 1186));
}

void CTradeSafeStockTab::ShowLists() {
  ShowProducts(this, IDC_BLOCKED_BOX, m_arNoProd);
  ShowProducts(this, IDC_ALLOWED_BOX, m_arUseProd);
}

void CTradeSafeStockTab::OnSwitch(UINT) { Enable(); }

// Writes the lists back only on OK, so a cancelled dialog leaves the caller's arrays as they were.
INT_PTR CTradeSafeStockTab::RunProductDlg(CStringArray& blocked, CStringArray& allowed) {
  CTradeSafeProdDlg dlg(this);
  dlg.SetLists(blocked, allowed);
  const INT_PTR answer = zephDoModal(&dlg);
  if (answer == IDOK) dlg.GetLists(blocked, allowed);
  return answer;
}

void CTradeSafeStockTab::OnProducts() {
  CStringArray blocked, allowed;
  blocked.Copy(m_arNoProd);
  allowed.Copy(m_arUseProd);
  if (RunProductDlg(blocked, allowed) != IDOK) return;
  m_arNoProd.Copy(blocked);
  m_arUseProd.Copy(allowed);
  ShowLists();
}

// Checks both limits before writing anything: a bad one shows a message and returns FALSE, which
// keeps the sheet open with the copy untouched by this page.
BOOL CTradeSafeStockTab::OnApply() {
  CTradeSafeSetting* s = Setting();
  if (!s) return FALSE;
  int sw = 0;
  for (int i = 0; i < 7; ++i)
    if (Checked(this, IDC_SW_FIRST + i)) sw |= 1 << i;
  int limit1 = m_nLimit1, limit2 = m_nLimit2;
  // A limit counts only while its switch is on; text in a switched-off box is neither checked nor
  // stored, and the earlier limit stays.
  if ((sw & 0x01) && !ReadLimit(this, IDC_LIMIT1, limit1)) {
    ShowTradeSettingMessage(this, kBadStockLimit1);
    return FALSE;
  }
  if ((sw & 0x02) && !ReadLimit(this, IDC_LIMIT2, limit2)) {
    ShowTradeSettingMessage(this, kBadStockLimit2);
    return FALSE;
  }
  s->m_nStockSwitch = sw;
  if (sw & 0x01) s->m_nStockLimit1 = limit1;
  if (sw & 0x02) s->m_nStockLimit2 = limit2;
  s->m_nStockOption = Bits(this, kStockOptions, 4);
  s->SetArNoProd(m_arNoProd);
  s->SetArUseProd(m_arUseProd);
  return TRUE;
}

// ---- the futures page

BEGIN_MESSAGE_MAP(CTradeSafeTFXTab, CPropertyPage)
  ON_COMMAND_RANGE(1181, 1184, OnSwitch)
END_MESSAGE_MAP()

CTradeSafeTFXTab::CTradeSafeTFXTab() : CPropertyPage(IDD) {}

CTradeSafeSetting* CTradeSafeTFXTab::Setting() const { return SheetSetting(this); }

BOOL CTradeSafeTFXTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CTradeSafeSetting* s = Setting()) {
    for (int i = 0; i < 4; ++i)
      CheckDlgButton(IDC_SW_FIRST + i, (s->m_nFutSwitch >> i) & 1 ? BST_CHECKED : BST_UNCHECKED);
    SetBits(this, kFutOptions, 2, s->m_nFutOption);
    SetDlgItemInt(IDC_LIMIT1, static_cast<UINT>(s->m_nFutLimit), TRUE);
  }
  Enable();
  return TRUE;
}

// Only 1181 and 1183 have dependent inputs; 1182 and 1184 stand alone.
void CTradeSafeTFXTab::Enable() {
  EnableItem(this, IDC_LIMIT1, Checked(this, 1181));
  for (int id : kFutOptions) EnableItem(this, id, Checked(this, 1183));
}

void CTradeSafeTFXTab::OnSwitch(UINT) { Enable(); }

BOOL CTradeSafeTFXTab::OnApply() {
  CTradeSafeSetting* s = Setting();
  if (!s) return FALSE;
  int sw = 0;
  for (int i = 0; i < 4; ++i)
    if (Checked(this, IDC_SW_FIRST + i)) sw |= 1 << i;
  int limit = s->m_nFutLimit;
  if ((sw & 0x01) && !ReadLimit(this, IDC_LIMIT1, limit)) {
    ShowTradeSettingMessage(this, kBadFutLimit);
    return FALSE;
  }
  s->m_nFutSwitch = sw;
  if (sw & 0x01) s->m_nFutLimit = limit;
  s->m_nFutOption = Bits(this, kFutOptions, 2);
  return TRUE;
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CTradeSafeSettingDlg, CPropertySheet)

BEGIN_MESSAGE_MAP(CTradeSafeSettingDlg, CPropertySheet)
  ON_COMMAND_RANGE(IDC_KEY_STOCK, IDC_KEY_FUTURES, OnPageKey)
END_MESSAGE_MAP()

CTradeSafeSettingDlg::CTradeSafeSettingDlg(LPCSTR lpszCaption, CWnd* pOwner, UINT nMask, UINT nFirstPage)
    : CPropertySheet(lpszCaption, pOwner, nFirstPage) {
  // With no Apply button, the pages' OnApply runs when the user presses OK.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_bStock = nMask == 0 || (nMask & 1);
  m_bFutures = nMask == 0 || (nMask & 2);
  // nFirstPage counts the pages actually added: the futures page is 1 beside the stock page but 0
  // alone.
  if (m_bStock) AddPage(&m_stock);
  if (m_bFutures) AddPage(&m_futures);
}

BOOL CTradeSafeSettingDlg::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // The buttons have no size and no WS_VISIBLE; they exist for their mnemonics, which send the ids
  // that OnPageKey handles.
  m_keys[0].Create("(&S)", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, IDC_KEY_STOCK);
  m_keys[1].Create("(&T)", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, IDC_KEY_FUTURES);
  return result;
}

void CTradeSafeSettingDlg::OnPageKey(UINT nID) {
  CPropertyPage* page = nID == IDC_KEY_STOCK ? static_cast<CPropertyPage*>(&m_stock) : &m_futures;
  // A page left out by the mask has index -1, and its key does nothing.
  const int index = GetPageIndex(page);
  if (index >= 0) SetActivePage(index);
}

// ---- the product dialog

BEGIN_MESSAGE_MAP(CTradeSafeProdDlg, CDialog)
  ON_COMMAND_RANGE(1101, 1101, OnResolve)
  ON_COMMAND_RANGE(1104, 1104, OnResolve)
  ON_COMMAND_RANGE(1102, 1102, OnAdd)
  ON_COMMAND_RANGE(1105, 1105, OnAdd)
  ON_COMMAND_RANGE(1103, 1103, OnRemove)
  ON_COMMAND_RANGE(1106, 1106, OnRemove)
END_MESSAGE_MAP()

CTradeSafeProdDlg::CTradeSafeProdDlg(CWnd* pOwner) : CDialog(IDD, pOwner) {
  m_lists[0].nEdit = 1121;
  m_lists[0].nView = 1202;
  m_lists[1].nEdit = 1122;
  m_lists[1].nView = 1203;
}

// Each id is both key and value, so the map drops duplicates and sorts: B, A, A and an empty
// string become A, B. GetLists returns them in that order, not in the order given.
void CTradeSafeProdDlg::SetLists(const CStringArray& blocked, const CStringArray& allowed) {
  const CStringArray* in[2] = {&blocked, &allowed};
  for (int l = 0; l < 2; ++l) {
    m_lists[l].products.clear();
    for (INT_PTR i = 0; i < in[l]->GetSize(); ++i)
      if (!in[l]->GetAt(i).IsEmpty()) m_lists[l].products[static_cast<LPCSTR>(in[l]->GetAt(i))] = static_cast<LPCSTR>(in[l]->GetAt(i));
  }
}

void CTradeSafeProdDlg::GetLists(CStringArray& blocked, CStringArray& allowed) const {
  CStringArray* out[2] = {&blocked, &allowed};
  for (int l = 0; l < 2; ++l) {
    out[l]->RemoveAll();
    for (const auto& [key, value] : m_lists[l].products)
      if (!value.empty()) out[l]->Add(value.c_str());
  }
}

BOOL CTradeSafeProdDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // SetLists has to come before the dialog runs, because Fill shows whatever the maps hold here.
  for (List& list : m_lists) {
    if (list.view.SubclassDlgItem(list.nView, this)) {
      list.view.SetExtendedStyle(list.view.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
      CRect rc;
      list.view.GetClientRect(&rc);
      list.view.InsertColumn(0, "", LVCFMT_LEFT, rc.Width());
    }
    Fill(list);
  }
  return TRUE;
}

// Sets strCurrent on every path: the parsed id, or the raw text when parsing fails. An id without
// symbol info also returns FALSE but stays in strCurrent, with the edit unchanged.
BOOL CTradeSafeProdDlg::Resolve(List& list, const CString& strText) {
  list.strCurrent.Empty();
  CString id, display;
  if (!CTradeUtil::ParseSymbolInput(GetSafeHwnd(), strText, id)) {
    list.strCurrent = strText;
    return FALSE;
  }
  list.strCurrent = id;
  if (!GetSymbolInfoByName(id, display)) return FALSE;
  SetDlgItemText(list.nEdit, display);
  return TRUE;
}

void CTradeSafeProdDlg::OnResolve(UINT nID) {
  List& list = m_lists[nID == 1101 ? 0 : 1];
  CString text;
  GetDlgItemText(list.nEdit, text);
  Resolve(list, text.Trim());
}

BOOL CTradeSafeProdDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter in an input edit resolves it (and keeps the focus on a failure).
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    for (List& list : m_lists) {
      CWnd* edit = GetDlgItem(list.nEdit);
      if (edit && pMsg->hwnd == edit->GetSafeHwnd()) {
        CString text;
        edit->GetWindowText(text);
        if (!Resolve(list, text.Trim())) edit->SetFocus();
        // Swallowed whether or not the text resolved: passed on, Enter would press the dialog's
        // default button.
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CTradeSafeProdDlg::OnAdd(UINT nID) {
  List& list = m_lists[nID == 1102 ? 0 : 1];
  if (list.products.size() >= CTradeSafeSetting::MAX_PRODUCTS) {
    ShowTradeSettingMessage(this, kListFull);
    return;
  }
  CString text;
  GetDlgItemText(list.nEdit, text);
  // The edit still shows the product resolved last: that product's id.
  auto head = [](const CString& s, char stop) {
    const int at = s.Find(stop);
    return at < 0 ? s : s.Left(at);
  };
  // A copy is needed, since Resolve empties strCurrent before it reads its argument.
  CString input = list.strCurrent;
  // Compares the edit up to its first blank with the id up to its first dot: "2330 Name" and
  // "2330.TW" match, and the id is used; after typing 2317 they differ, and the text is parsed
  // afresh.
  if (input.IsEmpty() || head(text, ' ') != head(list.strCurrent, '.')) input = text.Trim();
  if (!Resolve(list, input)) return;
  const std::string id = static_cast<LPCSTR>(list.strCurrent);
  if (list.products.count(id)) {
    ShowTradeSettingMessage(this, kListed);
    return;
  }
  list.products[id] = id;
  Fill(list);
}

void CTradeSafeProdDlg::OnRemove(UINT nID) {
  List& list = m_lists[nID == 1103 ? 0 : 1];
  CListCtrl* view = &list.view;
  if (!view->GetSafeHwnd()) return;
  const int row = view->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  // Each row carries its own entry's key.
  const auto* key = reinterpret_cast<const std::string*>(view->GetItemData(row));
  if (!key || key->empty()) return;
  // The pointer leads into the map's own node, which erase frees, so the key is copied first. The
  // row goes before the entry, so no row is left pointing at a freed key.
  const std::string gone = *key;
  view->DeleteItem(row);
  list.products.erase(gone);
}

// Entries whose name is not found get no row but stay in the map, so GetLists still returns them.
// Nodes of a std::map do not move, so the key pointers in the rows hold while other entries come
// and go.
void CTradeSafeProdDlg::Fill(List& list) {
  CListCtrl* view = &list.view;
  if (!view->GetSafeHwnd()) return;
  view->DeleteAllItems();
  int row = 0;
  for (const auto& entry : list.products) {
    CString name;
    if (entry.second.empty() || !CTradeUtil::GetSymbolTableName(entry.second.c_str(), name)) continue;
    const int at = view->InsertItem(row++, name);
    view->SetItemData(at, reinterpret_cast<DWORD_PTR>(&entry.first));
  }
}

void CTradeSafeProdDlg::OnOK() { CDialog::OnOK(); }

// ---- command 6424

void OpenTradeSafeSettingSheet(CWnd* pOwner) {
  CTradeSafeSetting* live = DealMgr()->GetTradeSetting()->m_pSafeSetting;
  CString caption;
  caption.LoadString(kCaption);
  CTradeSafeSettingDlg sheet(caption, pOwner, 0, 0);
  sheet.SetSetting(*live);
  // The pages write into the copy; OK has applied every page shown.
  if (zephDoModal(&sheet) == IDOK) *live = *sheet.GetSetting();
}
