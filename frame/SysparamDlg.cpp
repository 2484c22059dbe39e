#include "SysparamDlg.h"

#include <KorrProxy.h>

#include "FontMgr2.h"
#include "SysParam.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// ---- page 1
enum : int {
  IDC_INVALID_KEEP = 1163,
  IDC_INVALID_CLEAR = 1164,
  IDC_INVALID_ASK = 1165,
  IDC_PAGE0_NONE = 1166,
  IDC_PAGE0_FILE = 1167,
  IDC_PAGE1_NONE = 1168,
  IDC_PAGE1_FILE = 1169,
  IDC_PAGE0_EDIT = 1121,
  IDC_PAGE1_EDIT = 1122,
  IDC_PAGE0_BROWSE = 1101,
  IDC_PAGE1_BROWSE = 1102,
  IDC_FONT_SIZE = 1242,
  IDC_TEXT_FACE = 1243,
  IDC_DIGIT_FACE = 1244,
  IDC_HOTKEY0 = 1245,
  IDC_HOTKEY1 = 1246,
  IDC_SAVE_BY_ACC = 1181,
};

// ---- page 2
enum : int {
  IDC_KEYBOARD0 = 1161,
  IDC_KEYBOARD1 = 1162,
  IDC_AUTO_SAVE = 1181,
  IDC_REM_RECENT = 1182,
  IDC_CLEAR_RECENT = 1102,
  IDC_HELP_BUTTON = 1104,
  IDC_USE_LAST = 1166,
  IDC_USE_HOME = 1167,
  IDC_LAST_PAGE = 1183,
  IDC_LAST_TV = 1186,
  IDC_HOME_SLOT = 1242,
  IDC_HOME_KIND0 = 1163,
  IDC_HOME_KIND1 = 1164,
  IDC_HOME_KIND2 = 1165,
  IDC_HOME_NAME = 1121,
  IDC_HOME_TITLE = 1122,
  IDC_MINI_WARNING = 1252,
  IDC_SINGLE_TAB = 1184,
  IDC_DOCKING_INSPECT = 1185,
  IDC_GRID_LINES = 1243,
  IDC_UPDATE_BKCLR = 1244,
  IDC_SIM_QUOTE = 1189,
};

const UINT kFirstFunctionKey = VK_F1;  // 112
const int kFunctionKeys = 12;

// Data-service commands that tell the running system what changed.
void Announce(long nCommand) {
  if (!KorrCall("", -1, nCommand, "")) Log()(64).Write("CSysparamDlg - nobody heard command %ld", nCommand);
}

CSysParam* ProgramParam(CSysParam* pParam) { return pParam ? pParam : g_pSysParam; }

BOOL FileFound(const CString& strFile) {
  if (strFile.IsEmpty()) return FALSE;
  WIN32_FIND_DATAA data;
  HANDLE h = ::FindFirstFileA(strFile, &data);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  ::FindClose(h);
  return !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString LoadText(UINT nID) {
  CString text;
  if (!text.LoadString(nID)) text.Empty();
  return text;
}

}  // namespace

// ---- the host's defaults
BOOL ISysparamDlgHost::GetHotKey(int, UINT&) { return FALSE; }
BOOL ISysparamDlgHost::SetHotKey(int nIndex, UINT) {
  Log()(8).Write("CSysparamDlg - no frame manager for hot key %d", nIndex);
  return FALSE;
}
BOOL ISysparamDlgHost::ChoosePageFile(CWnd*, CString&) {
  Log()(8).Write("CSysparamDlg - no page-file dialog");
  return FALSE;
}
BOOL ISysparamDlgHost::GetProgramHomePage(int, CString&, CString&) { return FALSE; }
BOOL ISysparamDlgHost::ClearRecentSymbols() {
  Log()(8).Write("CSysparamDlg - no recent-symbol list");
  return FALSE;
}
BOOL ISysparamDlgHost::ShowHelp() {
  Log()(8).Write("CSysparamDlg - no help");
  return FALSE;
}
int ISysparamDlgHost::ShowMessage(CWnd* pOwner, UINT nID, UINT nFlags) {
  return zephShowMessage(pOwner ? pOwner->GetSafeHwnd() : NULL, nID, nFlags);
}

// ============================================================ page 1

BEGIN_MESSAGE_MAP(CSysparmTab1, CPropertyPage)
  ON_BN_CLICKED(IDC_PAGE0_NONE, OnNoPage0)
  ON_BN_CLICKED(IDC_PAGE0_FILE, OnPage0)
  ON_BN_CLICKED(IDC_PAGE1_NONE, OnNoPage1)
  ON_BN_CLICKED(IDC_PAGE1_FILE, OnPage1)
  ON_BN_CLICKED(IDC_PAGE0_BROWSE, OnBrowse0)
  ON_BN_CLICKED(IDC_PAGE1_BROWSE, OnBrowse1)
END_MESSAGE_MAP()

CSysparmTab1::CSysparmTab1() : CPropertyPage(IDD) {}

BOOL CSysparmTab1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_pParam) {
    Log()(8).Write("CSysparmTab1::OnInitDialog - no system parameters");
    return TRUE;
  }
  CSysParam& param = *m_pParam;
  CFontMgr2* fonts = GetFontMgr2();

  // Faces in the order of the font manager's map.
  const CMapStringToString& faces = fonts->GetFontFaceMap();
  for (POSITION pos = faces.GetStartPosition(); pos;) {
    CString key, face;
    faces.GetNextAssoc(pos, key, face);
    SendDlgItemMessage(IDC_TEXT_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)face));
    SendDlgItemMessage(IDC_DIGIT_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)face));
  }

  CheckRadioButton(IDC_INVALID_KEEP, IDC_INVALID_ASK,
                   param.m_nInvalidIDType == 0   ? IDC_INVALID_KEEP
                   : param.m_nInvalidIDType == 1 ? IDC_INVALID_CLEAR
                                                 : IDC_INVALID_ASK);

  const struct {
    const CString& name;
    int none, file, edit;
  } pages[] = {{param.m_strCustomPage0, IDC_PAGE0_NONE, IDC_PAGE0_FILE, IDC_PAGE0_EDIT},
               {param.m_strCustomPage1, IDC_PAGE1_NONE, IDC_PAGE1_FILE, IDC_PAGE1_EDIT}};
  for (const auto& p : pages) {
    SendDlgItemMessage(p.edit, EM_LIMITTEXT, 256, 0);
    const int radio = p.name.IsEmpty() ? p.none : p.file;
    if (!p.name.IsEmpty()) SetDlgItemText(p.edit, p.name);
    CheckRadioButton(p.none, p.file, radio);
    SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, radio)));
  }

  m_cbSize.SubclassDlgItem(IDC_FONT_SIZE, this);
  m_cbSize.FillSizes();
  m_cbSize.SelectSize(param.m_nDefaultFont);
  CString textFace, digitFace;
  param.GetFontFaces(textFace, digitFace);
  if (textFace.IsEmpty()) textFace = fonts->GetTextFace();
  if (digitFace.IsEmpty()) digitFace = LoadText(36022);
  SendDlgItemMessage(IDC_TEXT_FACE, CB_SELECTSTRING, (WPARAM)-1, reinterpret_cast<LPARAM>((LPCSTR)textFace));
  SendDlgItemMessage(IDC_DIGIT_FACE, CB_SELECTSTRING, (WPARAM)-1, reinterpret_cast<LPARAM>((LPCSTR)digitFace));

  for (int i = 0; i < kFunctionKeys; i++) {
    CString key;
    key.Format("F%d", i + 1);
    SendDlgItemMessage(IDC_HOTKEY0, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)key));
    SendDlgItemMessage(IDC_HOTKEY1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)key));
  }
  const int combos[2] = {IDC_HOTKEY0, IDC_HOTKEY1};
  for (int i = 0; i < 2; i++) {
    UINT vk = 0;
    if (m_pHost->GetHotKey(i, vk) && vk >= kFirstFunctionKey && vk < kFirstFunctionKey + kFunctionKeys)
      SendDlgItemMessage(combos[i], CB_SETCURSEL, vk - kFirstFunctionKey, 0);
  }

  CheckDlgButton(IDC_SAVE_BY_ACC, param.m_bSaveSettingByAcc ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CSysparmTab1::EnablePage(int nEdit, int nButton, BOOL bEnable) {
  ::EnableWindow(::GetDlgItem(m_hWnd, nEdit), bEnable);
  ::EnableWindow(::GetDlgItem(m_hWnd, nButton), bEnable);
}

void CSysparmTab1::OnNoPage0() { EnablePage(IDC_PAGE0_EDIT, IDC_PAGE0_BROWSE, FALSE); }
void CSysparmTab1::OnPage0() { EnablePage(IDC_PAGE0_EDIT, IDC_PAGE0_BROWSE, TRUE); }
void CSysparmTab1::OnNoPage1() { EnablePage(IDC_PAGE1_EDIT, IDC_PAGE1_BROWSE, FALSE); }
void CSysparmTab1::OnPage1() { EnablePage(IDC_PAGE1_EDIT, IDC_PAGE1_BROWSE, TRUE); }
void CSysparmTab1::OnBrowse0() { Browse(IDC_PAGE0_EDIT); }
void CSysparmTab1::OnBrowse1() { Browse(IDC_PAGE1_EDIT); }

void CSysparmTab1::Browse(int nEdit) {
  CString file;
  if (m_pHost->ChoosePageFile(this, file)) SetDlgItemText(nEdit, file);
}

CString CSysparmTab1::SelectedText(int nCombo) const {
  const int sel = (int)::SendDlgItemMessageA(m_hWnd, nCombo, CB_GETCURSEL, 0, 0);
  if (sel < 0) return "";
  const int len = (int)::SendDlgItemMessageA(m_hWnd, nCombo, CB_GETLBTEXTLEN, sel, 0);
  if (len <= 0) return "";
  CString text;
  ::SendDlgItemMessageA(m_hWnd, nCombo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.GetBuffer(len + 1)));
  text.ReleaseBuffer();
  return text;
}

BOOL CSysparmTab1::ApplyCustomPage(int nRadioNone, int nEdit, UINT nMessage, CString& strPage) {
  if (IsDlgButtonChecked(nRadioNone) == BST_CHECKED) {
    strPage.Empty();
    return TRUE;
  }
  CString file;
  GetDlgItemText(nEdit, file);
  if (FileFound(file)) {
    strPage = file;
    return TRUE;
  }
  m_pHost->ShowMessage(this, nMessage, MB_OK | MB_ICONEXCLAMATION);
  HWND edit = ::GetDlgItem(m_hWnd, nEdit);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  return FALSE;
}

BOOL CSysparmTab1::OnApply() {
  if (!m_pParam) return TRUE;
  CSysParam& param = *m_pParam;

  const int key0 = (int)SendDlgItemMessage(IDC_HOTKEY0, CB_GETCURSEL, 0, 0);
  const int key1 = (int)SendDlgItemMessage(IDC_HOTKEY1, CB_GETCURSEL, 0, 0);
  if (key0 >= 0 && key0 == key1) {
    m_pHost->ShowMessage(this, 62714, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (key0 >= 0) m_pHost->SetHotKey(0, kFirstFunctionKey + key0);
  if (key1 >= 0) m_pHost->SetHotKey(1, kFirstFunctionKey + key1);

  CString page0, page1;
  if (!ApplyCustomPage(IDC_PAGE0_NONE, IDC_PAGE0_EDIT, 43505, page0)) return FALSE;
  param.SetCustomPage0(page0);
  if (!ApplyCustomPage(IDC_PAGE1_NONE, IDC_PAGE1_EDIT, 43506, page1)) return FALSE;
  param.SetCustomPage1(page1);

  param.m_nInvalidIDType = IsDlgButtonChecked(IDC_INVALID_KEEP) == BST_CHECKED    ? 0
                           : IsDlgButtonChecked(IDC_INVALID_CLEAR) == BST_CHECKED ? 1
                                                                                  : 2;

  param.SetDefaultFont(m_cbSize.GetSelectedSize());
  const BOOL textSel = SendDlgItemMessage(IDC_TEXT_FACE, CB_GETCURSEL, 0, 0) >= 0;
  const BOOL digitSel = SendDlgItemMessage(IDC_DIGIT_FACE, CB_GETCURSEL, 0, 0) >= 0;
  if (textSel || digitSel) {
    const CString textFace = SelectedText(IDC_TEXT_FACE);
    const CString digitFace = SelectedText(IDC_DIGIT_FACE);
    CFontMgr2* fonts = GetFontMgr2();
    if (!textFace.IsEmpty()) fonts->SetTextFace(textFace);
    if (!digitFace.IsEmpty()) fonts->SetDigitFace(digitFace);
    param.SetFontFaces(textFace, digitFace);
    Announce(23);
  }

  const BOOL byAcc = IsDlgButtonChecked(IDC_SAVE_BY_ACC) == BST_CHECKED;
  if (byAcc != (param.m_bSaveSettingByAcc ? TRUE : FALSE)) {
    if (m_pHost->ShowMessage(this, 62900, MB_YESNO | MB_ICONQUESTION) == IDYES) param.m_bSaveSettingByAcc = byAcc;
  }
  return TRUE;
}

// ============================================================ page 2

BEGIN_MESSAGE_MAP(CSysparmTab2, CPropertyPage)
  ON_BN_CLICKED(IDC_USE_LAST, OnLastPageRule)
  ON_BN_CLICKED(IDC_USE_HOME, OnLastPageRule)
  ON_BN_CLICKED(IDC_LAST_PAGE, OnLastPageRule)
  ON_CBN_SELCHANGE(IDC_HOME_SLOT, OnSlotChanged)
  ON_BN_CLICKED(IDC_HOME_KIND0, OnKind0)
  ON_BN_CLICKED(IDC_HOME_KIND1, OnKind1)
  ON_BN_CLICKED(IDC_HOME_KIND2, OnKind2)
  ON_BN_CLICKED(IDC_CLEAR_RECENT, OnClearRecent)
  ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelp)
END_MESSAGE_MAP()

CSysparmTab2::CSysparmTab2() : CPropertyPage(IDD) {}

void CSysparmTab2::FillList(int nCombo, const UINT* pIDs, int nCount, int nSelect) {
  for (int i = 0; i < nCount; i++) {
    const CString text = LoadText(pIDs[i]);
    SendDlgItemMessage(nCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)text));
  }
  SendDlgItemMessage(nCombo, CB_SETCURSEL, nSelect >= 0 && nSelect < nCount ? nSelect : 0, 0);
}

BOOL CSysparmTab2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_pParam) {
    Log()(8).Write("CSysparmTab2::OnInitDialog - no system parameters");
    return TRUE;
  }
  CSysParam& param = *m_pParam;
  auto check = [&](int id, BOOL on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); };

  check(IDC_AUTO_SAVE, param.m_bAutoSavePage);
  CheckRadioButton(IDC_KEYBOARD0, IDC_KEYBOARD1, param.m_nKeyBoardType == 0 ? IDC_KEYBOARD0 : IDC_KEYBOARD1);
  check(IDC_REM_RECENT, param.m_bRemRecentSymbol);
  check(IDC_USE_LAST, param.m_bUseLastPage);
  check(IDC_USE_HOME, !param.m_bUseLastPage);
  check(IDC_LAST_PAGE, param.m_bLastPage);
  ApplyEnablingRule();
  check(IDC_LAST_TV, param.m_bLastTVMode);

  // The home-page group: one slot, shown but not edited here.
  const CString slot = LoadText(37373);
  SendDlgItemMessage(IDC_HOME_SLOT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)slot));
  for (int id : {IDC_HOME_NAME, IDC_HOME_TITLE, IDC_HOME_SLOT}) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
  CString url = param.GetHomePageUrl(0);
  m_bOwnUrl = !url.IsEmpty();
  if (url.IsEmpty()) {
    CString name, address;
    if (m_pHost->GetProgramHomePage(0, name, address)) url = name + "@" + address;
  }
  m_arrHomeType.RemoveAll();
  m_arrHomeUrl.RemoveAll();
  m_arrHomeType.Add((UINT)param.GetHomePageType(0));
  m_arrHomeUrl.Add(url);
  SendDlgItemMessage(IDC_HOME_SLOT, CB_SETCURSEL, 0, 0);
  ShowSlot();

  check(IDC_SINGLE_TAB, param.m_bSingleTab);
  check(IDC_DOCKING_INSPECT, param.m_bSingleFrameDockingInspect);
  check(IDC_SIM_QUOTE, param.m_bShowSimQuote);
  const UINT grid[] = {40133, 40134, 40135};
  FillList(IDC_GRID_LINES, grid, 3, param.m_nGridLineType);
  const UINT highlight[] = {40136, 40137};
  FillList(IDC_UPDATE_BKCLR, highlight, 2, param.m_bShowDataUpdateBkClr);
  const UINT warning[] = {65504, 65505};
  FillList(IDC_MINI_WARNING, warning, 2, param.m_bMiniWarningMsg);
  return TRUE;
}

void CSysparmTab2::ApplyEnablingRule() {
  const BOOL useLast = IsDlgButtonChecked(IDC_USE_LAST) == BST_CHECKED;
  if (!useLast) CheckDlgButton(IDC_LAST_PAGE, BST_UNCHECKED);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LAST_PAGE), useLast);
  for (int id : {IDC_HOME_KIND0, IDC_HOME_KIND1, IDC_HOME_KIND2}) ::EnableWindow(::GetDlgItem(m_hWnd, id), !useLast);
}

void CSysparmTab2::OnLastPageRule() { ApplyEnablingRule(); }

void CSysparmTab2::OnSlotChanged() { ShowSlot(); }

void CSysparmTab2::ShowSlot() {
  const int slot = (int)SendDlgItemMessage(IDC_HOME_SLOT, CB_GETCURSEL, 0, 0);
  if (slot < 0 || slot >= m_arrHomeType.GetSize()) return;
  const UINT kind = m_arrHomeType[slot];
  CheckRadioButton(IDC_HOME_KIND0, IDC_HOME_KIND2,
                   kind == 0 ? IDC_HOME_KIND0 : kind == 1 ? IDC_HOME_KIND1 : IDC_HOME_KIND2);
  CString name, address;
  if (!m_pHost->GetProgramHomePage(slot, name, address) || name.IsEmpty()) {
    name = LoadText(6480);
    const int nl = name.Find('\n');
    if (nl >= 0) name = name.Left(nl);
  }
  SetDlgItemText(IDC_HOME_NAME, name);
  CString title = m_arrHomeUrl[slot];
  const int at = title.Find('@');
  if (at >= 0) title = title.Left(at);
  SetDlgItemText(IDC_HOME_TITLE, title);
}

void CSysparmTab2::OnKind0() {
  if (m_arrHomeType.GetSize()) m_arrHomeType[0] = 0;
}
void CSysparmTab2::OnKind1() {
  if (m_arrHomeType.GetSize()) m_arrHomeType[0] = 1;
}
void CSysparmTab2::OnKind2() {
  if (m_arrHomeType.GetSize()) m_arrHomeType[0] = 2;
}

void CSysparmTab2::OnClearRecent() {
  m_pHost->ClearRecentSymbols();
  m_pHost->ShowMessage(this, 62504, MB_OK | MB_ICONINFORMATION);
}

void CSysparmTab2::OnHelp() { m_pHost->ShowHelp(); }

BOOL CSysparmTab2::OnApply() {
  if (!m_pParam) return TRUE;
  CSysParam& param = *m_pParam;
  auto checked = [&](int id) -> BOOL { return IsDlgButtonChecked(id) == BST_CHECKED; };
  auto selection = [&](int id) { return (int)SendDlgItemMessage(id, CB_GETCURSEL, 0, 0); };

  const int keyboard = checked(IDC_KEYBOARD0) ? 0 : 1;
  if (keyboard != param.m_nKeyBoardType) {
    param.m_nKeyBoardType = keyboard;
    Announce(12);  // the panes build their typed codes again
  }
  param.m_bRemRecentSymbol = checked(IDC_REM_RECENT);
  param.m_bUseLastPage = checked(IDC_USE_LAST);
  param.m_bLastPage = checked(IDC_LAST_PAGE);
  param.m_bLastTVMode = checked(IDC_LAST_TV);
  param.m_bMiniWarningMsg = selection(IDC_MINI_WARNING) > 0;
  if (m_arrHomeType.GetSize()) {
    int kind = (int)m_arrHomeType[0];
    // A web address needs an address of its own.
    if (kind == 2 && (!m_bOwnUrl || m_arrHomeUrl[0].IsEmpty())) kind = 0;
    param.SetHomePageType(0, kind);
    param.SetHomePageUrl(0, m_arrHomeUrl[0]);
  }
  param.m_bAutoSavePage = checked(IDC_AUTO_SAVE);
  param.m_bSingleTab = checked(IDC_SINGLE_TAB);

  const BOOL inspect = checked(IDC_DOCKING_INSPECT);
  if (inspect != (param.m_bSingleFrameDockingInspect ? TRUE : FALSE)) {
    param.m_bSingleFrameDockingInspect = inspect;
    Announce(26);
  }
  const int grid = selection(IDC_GRID_LINES);
  if (grid >= 0 && grid != param.m_nGridLineType) {
    param.m_nGridLineType = grid;
    Announce(27);
  }
  const int highlight = selection(IDC_UPDATE_BKCLR);
  if (highlight >= 0 && (BYTE)highlight != param.m_bShowDataUpdateBkClr) {
    param.m_bShowDataUpdateBkClr = (BYTE)highlight;
    Announce(28);
  }
  const BYTE sim = checked(IDC_SIM_QUOTE) ? 1 : 0;
  if (sim != (param.m_bShowSimQuote ? 1 : 0)) {
    param.m_bShowSimQuote = sim;
    Announce(29);
  }
  return TRUE;
}

// ============================================================ the sheet

BEGIN_MESSAGE_MAP(CSysparamDlg, CPropertySheet)
  ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

CSysparamDlg::CSysparamDlg(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, CSysParam* pParam,
                           ISysparamDlgHost* pHost)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  CSysParam* param = ProgramParam(pParam);
  ISysparamDlgHost* host = pHost ? pHost : &m_defaultHost;
  m_tab1.Attach(param, host);
  m_tab2.Attach(param, host);
  AddPage(&m_tab1);
  AddPage(&m_tab2);
  m_nPage1 = GetPageIndex(&m_tab1);
  m_nPage2 = GetPageIndex(&m_tab2);
}

BOOL CSysparamDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN && m_hWnd) {
    if (pMsg->wParam == 'G') {
      SetActivePage(m_nPage1);
      return TRUE;
    }
    if (pMsg->wParam == 'A') {
      SetActivePage(m_nPage2);
      return TRUE;
    }
  }
  return CPropertySheet::PreTranslateMessage(pMsg);
}

void CSysparamDlg::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CPropertySheet::OnSysKeyDown(nChar, nRepCnt, nFlags);
}
