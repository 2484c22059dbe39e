/*
 * Edits the trade price settings in a property sheet of up to seven pages, which share the one
 * setting the sheet points to; OpenTradeSettingSheet hands it a copy of the live one. Pages 1 to 4
 * and 7 keep pending values in members until OnApply, while the split box of page 5 and the switch
 * of page 6 write to that setting at the click. The service's support mask decides which trade and
 * account kinds are listed. Page 7 ends its apply by asking the sheet to confirm, which can bring
 * up a summary. On OK the copy replaces the live settings and is saved.
 */
#include "TradeSettingDlg.h"

#include <algorithm>

#include "DealMgr.h"
#include "ModalGuard.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

TradeSettingMessageFn& MessageFn() {
  static TradeSettingMessageFn fn;
  return fn;
}

// Several pages use the same ids, each in its own template, so what IDC_CHECK1 means depends on
// the page. The three radio ids must stay consecutive, as the code computes IDC_RADIO0 + i.
enum : int {
  IDC_COMBO = 1242,
  IDC_RADIO0 = 1161,
  IDC_RADIO1 = 1162,
  IDC_RADIO2 = 1163,
  IDC_CHECK1 = 1181,
  IDC_CHECK2 = 1182,
  IDC_CHECK3 = 1183,
  IDC_CHECK4 = 1184,
  IDC_ODD_VOL = 1126,
  IDC_LABEL = 1071,
  IDC_KEY_FIRST = 1115,
  IDC_KEY_LAST = 1120,
  IDC_LEFT = 651,
  IDC_RIGHT = 652,
};

const UINT kCaption = 62650, kBadOddVol = 63109, kLabelHK = 63081, kLabelOther = 63080;

// Trade kinds by page: name, support bit, kind.
const CTradeKindTab::Row kTab1Rows[] = {{62658, 0x01, 0}, {62652, 0x02, 1},  {62653, 0x02, 6}, {62654, 0x04, 2},
                                        {62655, 0x08, -1}, {62657, 0x20, -1}, {62656, 0x10, 4}};
// One support bit can bring in two rows: 0x02 lists kinds 1 and 6. A row of kind -1, as in the
// table above, is never listed; here the 0x08 row has kind 3 and can be.
const CTradeKindTab::Row kTab2Rows[] = {
    {62658, 0x01, 0}, {62652, 0x02, 1}, {62653, 0x02, 6}, {62654, 0x04, 2}, {62655, 0x08, 3}};
const CTradeKindTab::Row kSummaryRows[] = {{63230, 0x01, 0}, {63231, 0x02, 1}, {63232, 0x02, 6}, {63233, 0x04, 2},
                                           {0, 0x08, -1},    {0, 0x20, -1},    {63235, 0x10, 4}};
// Account kinds of page 4: name, support bit, account kind.
const CTradeKindTab::Row kAccountRows[] = {{62658, 0x01, 0}, {62659, 0x02, 1}, {62656, 0x10, 4}};

DWORD SupportMask() { return static_cast<DWORD>(DealMgr()->GetSupportTrade(CDealMgr::GetActServiceTSID())); }

CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

CString Indent(const CString& s) { return "   " + s; }

// Points into s, so a write through it changes the setting. Page 4 dereferences the result
// untested; a kind added to its loop needs a case here.
int* AfterWord(CTradePriceSetting& s, int nAccountKind) {
  switch (nAccountKind) {
    case 0: return &s.m_nAfterStock;
    case 1: return &s.m_nAfterFutures;
    case 4: return &s.m_nAfterHK;
    default: return nullptr;
  }
}

void FillCombo(CWnd* pPage, const std::vector<std::pair<int, UINT>>& list) {
  pPage->SendDlgItemMessage(IDC_COMBO, CB_RESETCONTENT);
  for (const auto& [kind, name] : list) {
    const CString text = Text(name);
    const LRESULT at = pPage->SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
    // CB_ADDSTRING returns where the text landed, so the kind stays with its name even in a
    // sorting box.
    if (at >= 0) pPage->SendDlgItemMessage(IDC_COMBO, CB_SETITEMDATA, static_cast<WPARAM>(at), kind);
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the pages show the first kind themselves after this
  // call.
  pPage->SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 0);
}

int ComboKind(const CWnd* pPage) {
  CWnd* page = const_cast<CWnd*>(pPage);
  const LRESULT sel = page->SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL);
  return sel < 0 ? -1 : static_cast<int>(page->SendDlgItemMessage(IDC_COMBO, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
}

// Disables as well as hides, because a hidden control still answers its mnemonic, and because the
// radio pages use ItemEnabled to tell which choices they can show.
void ShowItem(CWnd* pPage, int nID, BOOL bShow) {
  if (CWnd* w = pPage->GetDlgItem(nID)) {
    w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    w->EnableWindow(bShow);
  }
}

BOOL ItemEnabled(const CWnd* pPage, int nID) {
  const CWnd* w = pPage->GetDlgItem(nID);
  return w && w->IsWindowEnabled();
}

}  // namespace

// The function given takes over the messages of this sheet and of the trade-safety sheet; an empty
// one brings zephShowMessage back.
void SetTradeSettingMessageFn(TradeSettingMessageFn fn) { MessageFn() = std::move(fn); }

int ShowTradeSettingMessage(CWnd* pOwner, UINT nID, UINT nFlags) {
  if (MessageFn()) return MessageFn()(pOwner, nID, nFlags);
  return zephShowMessage(pOwner ? pOwner->GetSafeHwnd() : NULL, nID, nFlags);
}

// ---- the pages' shared part

CTradeSettingDlg* CTradeSettingPage::Sheet() const { return dynamic_cast<CTradeSettingDlg*>(GetParent()); }

CTradePriceSetting* CTradeSettingPage::Setting() const {
  CTradeSettingDlg* sheet = Sheet();
  return sheet ? sheet->GetSetting() : nullptr;
}

void CTradeSettingPage::NoteInit(UINT nBit) const {
  if (CTradeSettingDlg* sheet = Sheet()) sheet->NotePageInit(nBit);
}

// Sets all three each time, so a value outside 0..2, such as -1, clears them all.
void CTradeSettingPage::CheckRadio(int nValue) {
  for (int i = 0; i < 3; ++i) CheckDlgButton(IDC_RADIO0 + i, i == nValue ? BST_CHECKED : BST_UNCHECKED);
}

int CTradeSettingPage::CheckedRadio(int nDefault) const {
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(IDC_RADIO0 + i) == BST_CHECKED) return i;
  return nDefault;
}

// ---- pages 1 and 2

BEGIN_MESSAGE_MAP(CTradeKindTab, CTradeSettingPage)
  ON_CBN_SELCHANGE(IDC_COMBO, OnSelKind)
  ON_COMMAND_RANGE(IDC_RADIO0, IDC_RADIO2, OnRadio)
END_MESSAGE_MAP()

BOOL CTradeKindTab::OnInitDialog() {
  CTradeSettingPage::OnInitDialog();
  m_list.clear();
  m_kinds.clear();
  const DWORD support = SupportMask();
  CTradePriceSetting* setting = Setting();
  for (int i = 0; i < m_nRows; ++i) {
    const Row& r = m_pRows[i];
    if (r.nKind < 0 || !(support & r.dwSupport)) continue;
    m_list.emplace_back(r.nKind, r.nName);
    // Each kind gets its own working copy, so edits survive a change of the combo. A kind the
    // setting lacks stays in the combo without a copy; Current returns null for it, and a radio
    // click then stores nothing.
    if (const CTPSettingType* type = setting ? setting->GetTPSettingType(r.nKind) : nullptr) m_kinds[r.nKind] = *type;
  }
  FillCombo(this, m_list);
  if (CTPSettingType* type = Current()) ShowKind(*type);
  return TRUE;
}

CTPSettingType* CTradeKindTab::Current() {
  auto it = m_kinds.find(ComboKind(this));
  return it == m_kinds.end() ? nullptr : &it->second;
}

void CTradeKindTab::OnSelKind() {
  if (CTPSettingType* type = Current()) ShowKind(*type);
}

void CTradeKindTab::OnRadio(UINT nID) {
  if (CTPSettingType* type = Current()) SetRadio(*type, static_cast<int>(nID) - IDC_RADIO0);
}

CTradeSettingTab::CTradeSettingTab() : CTradeKindTab(IDD, kTab1Rows, static_cast<int>(std::size(kTab1Rows))) {}

BOOL CTradeSettingTab::OnInitDialog() {
  CTradeKindTab::OnInitDialog();
  CTradePriceSetting* setting = Setting();
  CheckDlgButton(IDC_CHECK1, setting && setting->GetPriceToOrder() ? BST_CHECKED : BST_UNCHECKED);
  // The box is filled but hidden and disabled, and OnApply does not read it; page 6 edits the same
  // switch.
  ShowItem(this, IDC_CHECK1, FALSE);
  NoteInit(0x01);
  return TRUE;
}

void CTradeSettingTab::ShowKind(const CTPSettingType& type) { CheckRadio(type.GetRTBSType()); }

BOOL CTradeSettingTab::OnApply() {
  CTradePriceSetting* setting = Setting();
  if (!setting) return FALSE;
  for (const auto& [kind, type] : m_kinds)
    if (CTPSettingType* t = setting->GetTPSettingType(kind)) t->SetRTBSType(type.GetRTBSType());
  // Odd lots after hours follow the whole lots' choice.
  auto stock = m_kinds.find(0);
  // Kind 5 has no row in the tables, so it is set here alone; when kind 0 is not loaded, it keeps
  // its value.
  if (CTPSettingType* odd = setting->GetTPSettingType(5); odd && stock != m_kinds.end())
    odd->SetRTBSType(stock->second.GetRTBSType());
  return TRUE;
}

BEGIN_MESSAGE_MAP(CTradeBarSettingTab, CTradeKindTab)
  ON_BN_CLICKED(IDC_CHECK1, OnShowRT)
END_MESSAGE_MAP()

CTradeBarSettingTab::CTradeBarSettingTab() : CTradeKindTab(IDD, kTab2Rows, static_cast<int>(std::size(kTab2Rows))) {}

BOOL CTradeBarSettingTab::OnInitDialog() {
  CTradeKindTab::OnInitDialog();
  NoteInit(0x02);
  return TRUE;
}

void CTradeBarSettingTab::ShowKind(const CTPSettingType& type) {
  CheckRadio(type.GetBarPriceType());
  ShowItem(this, IDC_CHECK1, TRUE);
  CheckDlgButton(IDC_CHECK1, type.GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
}

void CTradeBarSettingTab::OnShowRT() {
  if (CTPSettingType* type = Current()) type->SetShowBarRTPrice(IsDlgButtonChecked(IDC_CHECK1) == BST_CHECKED ? 1 : 0);
}

BOOL CTradeBarSettingTab::OnApply() {
  CTradePriceSetting* setting = Setting();
  if (!setting) return FALSE;
  for (const auto& [kind, type] : m_kinds)
    if (CTPSettingType* t = setting->GetTPSettingType(kind)) {
      // Pages 1 and 2 hold separate copies of the same types. Copying just this page's two fields
      // keeps it from putting back the RTBS type as it was when the page opened, over what page 1
      // has stored.
      t->SetBarPriceType(type.GetBarPriceType());
      t->SetShowBarRTPrice(type.GetShowBarRTPrice());
    }
  return TRUE;
}

// ---- pages 3 and 7

BEGIN_MESSAGE_MAP(CTradeToBarSettingTab, CTradeSettingPage)
  ON_COMMAND_RANGE(IDC_RADIO0, IDC_RADIO2, OnRadio)
END_MESSAGE_MAP()

int& CTradeToBarSettingTab::Member() const { return Setting()->m_nToBarMode; }

// Dereferences Setting() untested, so OnInitDialog and OnApply check it first. The override swaps
// the field, and the base class's code then serves page 7 as well.
int& CTradeToBarSettingTab2::Member() const { return Setting()->m_nSecondMode; }

// Page 3 offers two choices: radio 2 is hidden and thereby disabled. A stored mode 2 is therefore
// shown as 0, or as 1 if radio 0 is disabled; m_nMode keeps its value until a radio is clicked.
void CTradeToBarSettingTab::PrepareRadios() {
  ShowItem(this, IDC_RADIO1, TRUE);
  ShowItem(this, IDC_RADIO2, FALSE);
  const int enabledMode = ItemEnabled(this, IDC_RADIO0 + m_nMode) ? m_nMode : ItemEnabled(this, IDC_RADIO0) ? 0 : 1;
  CheckRadio(enabledMode);
}

void CTradeToBarSettingTab2::PrepareRadios() {
  CheckRadio(-1);
  CheckRadio(ItemEnabled(this, IDC_RADIO0 + m_nMode) ? m_nMode : 0);
}

BOOL CTradeToBarSettingTab::OnInitDialog() {
  CTradeSettingPage::OnInitDialog();
  m_nMode = Setting() ? Member() : 0;
  // The mode is added to IDC_RADIO0, so a value outside 0..2 would name another control.
  if (m_nMode < 0 || m_nMode > 2) m_nMode = 0;
  PrepareRadios();
  NoteInit(InitBit());
  return TRUE;
}

void CTradeToBarSettingTab::OnRadio(UINT nID) { m_nMode = static_cast<int>(nID) - IDC_RADIO0; }

BOOL CTradeToBarSettingTab::OnApply() {
  if (!Setting()) return FALSE;
  Member() = m_nMode;
  return TRUE;
}

// The mode is stored before the sheet is asked. If the summary is refused, FALSE keeps the sheet
// open with the mode already in the sheet's setting; Cancel then drops it with the copy.
BOOL CTradeToBarSettingTab2::OnApply() {
  if (!CTradeToBarSettingTab::OnApply()) return FALSE;
  CTradeSettingDlg* sheet = Sheet();
  return sheet && sheet->ConfirmApply(0x40);
}

// ---- page 4

BEGIN_MESSAGE_MAP(CTradeAfterSettingTab, CTradeSettingPage)
  ON_CBN_SELCHANGE(IDC_COMBO, OnSelKind)
  ON_COMMAND_RANGE(IDC_CHECK1, IDC_CHECK4, OnCheck)
END_MESSAGE_MAP()

CTradeAfterSettingTab::CTradeAfterSettingTab() : CTradeSettingPage(IDD) {}

int CTradeAfterSettingTab::GetWord(int nAccountKind) const {
  auto it = m_words.find(nAccountKind);
  return it == m_words.end() ? 0 : it->second;
}

BOOL CTradeAfterSettingTab::OnInitDialog() {
  CTradeSettingPage::OnInitDialog();
  m_list.clear();
  m_words.clear();
  const DWORD support = SupportMask();
  for (const auto& r : kAccountRows)
    if (support & r.dwSupport) m_list.emplace_back(r.nKind, r.nName);
  FillCombo(this, m_list);
  CTradePriceSetting* setting = Setting();
  const TradeDefaultSetting defaults = DealMgr()->GetTradeDefault();
  // All three kinds are loaded even when the combo lists fewer: OnApply writes all three, and a
  // missing one would be stored as 0.
  for (int kind : {0, 1, 4}) {
    const int stored = setting ? *AfterWord(*setting, kind) : 0;
    int shown = stored;
    // The default marker is replaced by the defaults it stands for: flags 5, that is 4 and 1, give
    // AFTER_0002 and AFTER_0100. The result has just those bits, so applying the page stores them
    // as a plain choice.
    if (stored & CTradePriceSetting::AFTER_DEFAULT) {
      int built = 0;
      if (defaults.nAfterFlags & 4) built |= CTradePriceSetting::AFTER_0002;
      if (defaults.nAfterFlags & 1) built |= CTradePriceSetting::AFTER_0100;
      if (defaults.nAfterFlags & 2) built |= CTradePriceSetting::AFTER_0200;
      // With none of the three flags set, the stored word is kept, marker included.
      if (built) shown = built;
    }
    m_words[kind] = shown;
  }
  ShowKind();
  NoteInit(0x08);
  return TRUE;
}

int CTradeAfterSettingTab::CurrentKind() const { return ComboKind(this); }

void CTradeAfterSettingTab::ShowKind() {
  const int word = GetWord(CurrentKind());
  CheckDlgButton(IDC_CHECK1, (word & CTradePriceSetting::AFTER_0002) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CHECK2, (word & CTradePriceSetting::AFTER_0100) ? BST_CHECKED : BST_UNCHECKED);
  // Set although the box is hidden below: OnCheck rebuilds the word from all four boxes and would
  // drop AFTER_0400 if the hidden one did not carry it.
  CheckDlgButton(IDC_CHECK3, (word & CTradePriceSetting::AFTER_0400) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CHECK4, (word & CTradePriceSetting::AFTER_0200) ? BST_CHECKED : BST_UNCHECKED);
  ShowItem(this, IDC_CHECK3, FALSE);
}

void CTradeAfterSettingTab::OnSelKind() {
  SetDlgItemText(IDC_LABEL, Text(CurrentKind() == 4 ? kLabelHK : kLabelOther));
  ShowKind();
}

void CTradeAfterSettingTab::OnCheck(UINT) {
  const int kind = CurrentKind();
  if (kind < 0) return;
  // Built from zero, so bits without a box here, such as AFTER_DEFAULT, go with the first click.
  int word = 0;
  if (IsDlgButtonChecked(IDC_CHECK1) == BST_CHECKED) word |= CTradePriceSetting::AFTER_0002;
  if (IsDlgButtonChecked(IDC_CHECK2) == BST_CHECKED) word |= CTradePriceSetting::AFTER_0100;
  if (IsDlgButtonChecked(IDC_CHECK3) == BST_CHECKED) word |= CTradePriceSetting::AFTER_0400;
  if (IsDlgButtonChecked(IDC_CHECK4) == BST_CHECKED) word |= CTradePriceSetting::AFTER_0200;
  m_words[kind] = word;
}

BOOL CTradeAfterSettingTab::OnApply() {
  CTradePriceSetting* setting = Setting();
  if (!setting) return FALSE;
  setting->m_nAfterStock = GetWord(0);
  setting->m_nAfterFutures = GetWord(1);
  setting->m_nAfterHK = GetWord(4);
  Log()(64).Write("CTradeAfterSettingTab STOCK=%d", setting->m_nAfterStock);
  Log()(64).Write("CTradeAfterSettingTab FUTURE=%d", setting->m_nAfterFutures);
  Log()(64).Write("CTradeAfterSettingTab HK=%d", setting->m_nAfterHK);
  return TRUE;
}

// ---- page 5

BEGIN_MESSAGE_MAP(CTradeAftDefSettingTab, CTradeSettingPage)
  ON_BN_CLICKED(IDC_CHECK1, OnSplit)
END_MESSAGE_MAP()

CTradeAftDefSettingTab::CTradeAftDefSettingTab() : CTradeSettingPage(IDD) {}

BOOL CTradeAftDefSettingTab::OnInitDialog() {
  CTradeSettingPage::OnInitDialog();
  CTradePriceSetting* setting = Setting();
  const int vol = setting ? setting->GetSplitOddVol() : 0;
  // A volume of 0 shows as 999, the largest that OnApply accepts.
  SetDlgItemInt(IDC_ODD_VOL, vol == 0 ? 999 : static_cast<UINT>(vol), FALSE);
  CheckDlgButton(IDC_CHECK1, setting && setting->GetSplitOdd() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Written to the sheet's setting at once, unlike the volume, which waits for OnApply. Cancel still
// discards it, as that setting is OpenTradeSettingSheet's copy.
void CTradeAftDefSettingTab::OnSplit() {
  if (CTradePriceSetting* setting = Setting()) setting->SetSplitOdd(IsDlgButtonChecked(IDC_CHECK1) == BST_CHECKED ? 1 : 0);
}

BOOL CTradeAftDefSettingTab::OnApply() {
  CTradePriceSetting* setting = Setting();
  if (!setting) return FALSE;
  BOOL ok = FALSE;
  const UINT vol = GetDlgItemInt(IDC_ODD_VOL, &ok, FALSE);
  if (!ok || vol < 1 || vol > 999) {
    ShowTradeSettingMessage(this, kBadOddVol);
    return FALSE;
  }
  setting->SetSplitOddVol(static_cast<int>(vol));
  return TRUE;
}

// ---- page 6

BEGIN_MESSAGE_MAP(CTradeBarSyncSettingTab, CTradeSettingPage)
  ON_BN_CLICKED(IDC_CHECK1, OnSwitch)
END_MESSAGE_MAP()

CTradeBarSyncSettingTab::CTradeBarSyncSettingTab() : CTradeSettingPage(IDD) {}

BOOL CTradeBarSyncSettingTab::OnInitDialog() {
  CTradeSettingPage::OnInitDialog();
  CTradePriceSetting* setting = Setting();
  CheckDlgButton(IDC_CHECK1, setting && setting->GetPriceToOrder() ? BST_CHECKED : BST_UNCHECKED);
  NoteInit(0x10);
  return TRUE;
}

// Stored at the click, so the page needs no OnApply of its own.
void CTradeBarSyncSettingTab::OnSwitch() {
  if (CTradePriceSetting* setting = Setting())
    setting->SetPriceToOrder(IsDlgButtonChecked(IDC_CHECK1) == BST_CHECKED ? 1 : 0);
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CTradeSettingDlg, CPropertySheet)

BEGIN_MESSAGE_MAP(CTradeSettingDlg, CPropertySheet)
  ON_COMMAND_RANGE(IDC_KEY_FIRST, IDC_KEY_LAST, OnPageKey)
END_MESSAGE_MAP()

CTradeSettingDlg::CTradeSettingDlg(LPCSTR lpszCaption, CWnd* pOwner, UINT nMask, UINT nFirstPage)
    : CPropertySheet(lpszCaption, pOwner, nFirstPage) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // 0 stands for pages 1 to 6; page 7 comes only when bit 6 is asked for.
  const UINT mask = nMask ? nMask : 0x3F;
  for (int i = 0; i < 7; ++i) {
    m_bPresent[i] = (mask & (1u << i)) != 0;
    if (m_bPresent[i]) AddPage(GetPageOf(i + 1));
  }
}

CTradeSettingDlg::~CTradeSettingDlg() = default;

CPropertyPage* CTradeSettingDlg::GetPageOf(int nPage) {
  switch (nPage) {
    case 1: return &m_tab1;
    case 2: return &m_tab2;
    case 3: return &m_tab3;
    case 4: return &m_tab4;
    case 5: return &m_tab5;
    case 6: return &m_tab6;
    case 7: return &m_tab7;
    default: return nullptr;
  }
}

BOOL CTradeSettingDlg::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  static const char* const kKeys[6] = {"(&K)", "(&T)", "(&Q)", "(&S)", "(&D)", "(&C)"};
  // Only pages 1 to 6 get a key. The buttons have no size and are not visible; their mnemonics
  // bring the ids to OnPageKey.
  for (int i = 0; i < 6; ++i)
    m_keys[i].Create(kKeys[i], WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, IDC_KEY_FIRST + i);
  return result;
}

void CTradeSettingDlg::OnPageKey(UINT nID) {
  const int n = static_cast<int>(nID) - IDC_KEY_FIRST;  // page n + 1
  if (!m_bPresent[n]) return;
  // SetActivePage counts the pages added, not the page numbers. With mask 93, page 5 has pages 1,
  // 3 and 4 before it, so n = 4 gives position 4 and index 3.
  int position = 0;
  for (int i = 0; i <= n; ++i)
    if (m_bPresent[i]) ++position;
  SetActivePage(position - 1);
}

// Collects the bits of the pages that ask and shows the summary only when they equal m_nInitMask:
// with 0x40 in both it is shown, with 0x41 in m_nInitMask the call returns TRUE at once. An answer
// other than OK returns FALSE and so stops the apply.
BOOL CTradeSettingDlg::ConfirmApply(UINT nBit) {
  m_nConfirmMask |= nBit;
  if (m_nConfirmMask != m_nInitMask) return TRUE;
  CStringArray left, right;
  BuildSummary(left, right);
  return RunSummary(left, right) == IDOK;
}

INT_PTR CTradeSettingDlg::RunSummary(const CStringArray& left, const CStringArray& right) {
  CTradeSettingMsgDlg dlg(left, right, this);
  return dlg.DoModal();
}

void CTradeSettingDlg::BuildSummary(CStringArray& left, CStringArray& right) const {
  left.RemoveAll();
  right.RemoveAll();
  const CTradePriceSetting* s = m_pSetting;
  if (!s) return;
  const DWORD support = SupportMask();
  const CString spacer = "   ";
  // 0x17 joins the support bits of the rows that have a kind (0x01, 0x02, 0x04, 0x10), so the
  // heading appears only when a row may follow.
  if (support & 0x17) {
    left.Add(Text(63220));
    left.Add(spacer);
    for (const auto& r : kSummaryRows) {
      if (r.nKind < 0 || !(support & r.dwSupport)) continue;
      const CTPSettingType* type = s->GetTPSettingType(r.nKind);
      if (!type) continue;
      left.Add(Indent(Text(r.nName)));
      const int rtbs = type->GetRTBSType();
      if (rtbs >= 0 && rtbs <= 2) left.Add(Indent(Text(63221 + static_cast<UINT>(rtbs))));
    }
  }
  if (left.GetSize() > 0) left.Add(spacer);
  left.Add(Text(63200));
  left.Add(spacer);
  left.Add(Indent(s->m_nToBarMode >= 0 && s->m_nToBarMode <= 2 ? Text(63201 + static_cast<UINT>(s->m_nToBarMode)) : CString()));

  struct AccountKind {
    DWORD bit;
    UINT header;
    int word;
    UINT b100set, b100clear;
    // Set for the second kind only; the 0x400 line is left out for the others.
    bool has400;
  };
  const AccountKind kinds[] = {{0x01, 63061, s->m_nAfterStock, 63065, 63071, false},
                               {0x02, 63062, s->m_nAfterFutures, 63065, 63071, true},
                               {0x10, 63063, s->m_nAfterHK, 63067, 63073, false}};
  if (support & 0x13) {
    right.Add(Text(63060));
    right.Add(spacer);
    for (const AccountKind& k : kinds) {
      if (!(support & k.bit)) continue;
      right.Add(Indent(Text(k.header)));
      // Each bit gets a line whether set or clear. A word of 0x102 for the first kind gives 63064,
      // 63065 and 63074.
      right.Add(Indent(Text((k.word & 0x002) ? 63064 : 63070)));
      right.Add(Indent(Text((k.word & 0x100) ? k.b100set : k.b100clear)));
      right.Add(Indent(Text((k.word & 0x200) ? 63068 : 63074)));
      if (k.has400) right.Add(Indent(Text((k.word & 0x400) ? 63066 : 63072)));
    }
  }
  // The price-to-order part comes only below account kinds; with none supported, the right column
  // stays empty.
  if (right.GetSize() > 0) {
    right.Add(spacer);
    right.Add(Text(63210));
    right.Add(spacer);
    right.Add(Indent(Text(s->GetPriceToOrder() ? 63211 : 63212)));
  }
}

// ---- the summary dialog

CTradeSettingMsgDlg::CTradeSettingMsgDlg(const CStringArray& left, const CStringArray& right, CWnd* pOwner)
    : CDialog(IDD, pOwner) {
  m_left.Copy(left);
  m_right.Copy(right);
}

BOOL CTradeSettingMsgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* statics[2] = {GetDlgItem(IDC_LEFT), GetDlgItem(IDC_RIGHT)};
  const CStringArray* lists[2] = {&m_left, &m_right};
  CSize sizes[2];
  CString texts[2];
  for (int i = 0; i < 2; ++i) {
    if (!statics[i]) continue;
    CClientDC dc(statics[i]);
    CFont* old = dc.SelectObject(statics[i]->GetFont());
    for (INT_PTR n = 0; n < lists[i]->GetSize(); ++n) {
      const CString& line = lists[i]->GetAt(n);
      // An empty string has no height, so it is measured as a blank; its line would otherwise be
      // missing from the total.
      const CSize ext = dc.GetTextExtent(line.IsEmpty() ? CString(" ") : line);
      sizes[i].cx = std::max(sizes[i].cx, ext.cx);
      sizes[i].cy += ext.cy;
      texts[i] += line + "\n";
    }
    if (old) dc.SelectObject(old);
  }
  const int height = std::max(sizes[0].cy, sizes[1].cy);
  // Places everything from the measured text with gaps of 6. Columns 200 and 150 wide and 300 high
  // give rightLeft 212, r 362 and buttonsTop 312; with buttons 75 wide, OK spans 106 to 181 and
  // Cancel starts at 187.
  if (statics[0]) statics[0]->MoveWindow(6, 6, sizes[0].cx, height);
  const int rightLeft = 6 + sizes[0].cx + 6;
  if (statics[1]) statics[1]->MoveWindow(rightLeft, 6, sizes[1].cx, height);
  const int r = rightLeft + sizes[1].cx;
  const int buttonsTop = 6 + height + 6;
  CRect okRect(0, 0, 75, 23);
  if (CWnd* ok = GetDlgItem(IDOK)) {
    ok->GetWindowRect(&okRect);
    ok->MoveWindow(r / 2 - okRect.Width(), buttonsTop, okRect.Width(), okRect.Height());
  }
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow((r + 12) / 2, buttonsTop, okRect.Width(), okRect.Height());
  for (int i = 0; i < 2; ++i)
    if (statics[i]) statics[i]->SetWindowText(texts[i]);
  // The client area ends 6 pixels below the buttons.
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  // SetWindowPos takes the outer size, so the borders and caption are measured as window minus
  // client.
  const int frameX = window.Width() - client.Width(), frameY = window.Height() - client.Height();
  SetWindowPos(nullptr, 0, 0, r + 12 + frameX, buttonsTop + okRect.Height() + 6 + frameY, SWP_NOMOVE | SWP_NOZORDER);
  CenterWindow(GetOwner());
  if (CWnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
  // FALSE because the focus has been set above; TRUE would let the dialog manager move it.
  return FALSE;
}

// ---- command 6423

void OpenTradeSettingSheet(CWnd* pOwner) {
  // A refused guard has told the user (35077).
  CModalGuard guard(pOwner);
  if (!guard) return;
  CTradePriceSetting copy(*DealMgr()->GetTradeSetting());
  // 93 is 1 + 4 + 8 + 16 + 64: pages 1, 3, 4, 5 and 7.
  CTradeSettingDlg sheet(Text(kCaption), pOwner, 93, 0);
  sheet.SetSetting(&copy);
  if (zephDoModal(&sheet) != IDOK) return;
  *DealMgr()->GetTradeSetting() = copy;
  // A failed save is only logged: the live settings keep the new values for this run.
  if (!DealMgr()->SaveTradeSetting()) Log()(8).Write("OpenTradeSettingSheet - the trade settings are not saved");
}
