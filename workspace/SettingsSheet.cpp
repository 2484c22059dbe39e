#include "SettingsSheet.h"

#include <ProcessMsg.h>
#include <zephCommon.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "ModeData.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "zdiag/Diag.h"

IMPLEMENT_DYNAMIC(CModePropertyPage, CPropertyPage)

namespace {

constexpr UINT kIdRestoreDefault = 5052;
constexpr UINT kIdSaveAsDefault = 5051;
constexpr UINT kIdsOk = 36041;
constexpr UINT kIdsCancel = 36042;
constexpr UINT kIdsCaption = 36043;
constexpr UINT kIdsConfirm = 36044;
constexpr UINT kIdsKindFirst = 36001;
constexpr UINT kBitmapIcons = 55;

constexpr zdiag::Channel kLog{"workspace.settings"};

// The open sheets of each kind, by GUID text. Kept inside this process: a
// named mutex would be seen by every process of the user.
std::map<std::string, std::vector<CModeSettingSheet*>>& OpenSheets() {
  static std::map<std::string, std::vector<CModeSettingSheet*>> table;
  return table;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

SettingsSheetHooks& GetSettingsSheetHooks() {
  static SettingsSheetHooks hooks;
  return hooks;
}

// ---- the sheet ----

CModeSettingSheet::CModeSettingSheet(const CString& guid_text, CWnd* pParent, int nKind)
    : CPropertySheet("", pParent), m_strGuid(guid_text) {
  if (!m_strGuid.IsEmpty()) {
    auto& open = OpenSheets()[std::string(m_strGuid)];
    m_dwInstanceError = open.empty() ? 0 : ERROR_ALREADY_EXISTS;
    m_nInstanceMsg = ::RegisterWindowMessageA(m_strGuid);
    if (m_dwInstanceError == ERROR_ALREADY_EXISTS) {
      // The earlier sheet of this kind ends as if Cancel were pressed; only
      // sheets of this process hear the request.
      LRESULT result = 0;
      CProcessMsg(m_nInstanceMsg).SendCommand(MAKEWPARAM(IDCANCEL, 0), 0, &result);
    }
    open.push_back(this);
  }
  CString strCaption;
  strCaption.Format(LoadText(kIdsCaption), (LPCSTR)LoadText(kIdsKindFirst + nKind));
  SetTitle(strCaption);
}

CModeSettingSheet::~CModeSettingSheet() {
  if (!m_strGuid.IsEmpty()) {
    auto it = OpenSheets().find(std::string(m_strGuid));
    if (it != OpenSheets().end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), this), v.end());
      if (v.empty()) OpenSheets().erase(it);
    }
  }
  m_nInstanceMsg = 0;
  for (CWnd* p : m_mnemonics) delete p;
}

CModeData* CModeSettingSheet::GetModeData() {
  static CModeData shared;
  return &shared;
}

BOOL CModeSettingSheet::OnInitDialog() {
  BOOL bResult = CPropertySheet::OnInitDialog();
  if (GetActiveIndex() < 0) return bResult;  // no page could be shown: the sheet is ending
  m_strRestore = LoadText(kIdRestoreDefault);
  m_strSave = LoadText(kIdSaveAsDefault);
  ArrangeButtons();
  if (m_nInstanceMsg) CProcessMsg::AddWindow(m_nInstanceMsg, m_hWnd);
  auto& fnMode = GetPaneHooks().fnFrameModeFlag;
  if (!fnMode || fnMode() != 1) AddDefaultButtons();
  return bResult;
}

LRESULT CModeSettingSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_nInstanceMsg && message == m_nInstanceMsg) {
    // Another sheet of this kind opened: close as Cancel does. The request
    // counts only when this process's own sender delivers it.
    if (!CProcessMsg::IsDelivering(m_nInstanceMsg)) {
      kLog.Error("a sheet request that did not come from this process was ignored");
      return 0;
    }
    return SendMessage(WM_COMMAND, wParam, lParam);
  }
  if (message == WM_DESTROY && m_nInstanceMsg) CProcessMsg::RemoveWindow(m_nInstanceMsg, m_hWnd);
  return CPropertySheet::WindowProc(message, wParam, lParam);
}

BOOL CModeSettingSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (nID == kIdRestoreDefault) {
      RestoreDefault();
      return TRUE;
    }
    if (nID == kIdSaveAsDefault) {
      SaveAsDefault();
      return TRUE;
    }
    if (m_nMnemonicFirst && nID >= m_nMnemonicFirst && nID < m_nMnemonicFirst + m_mnemonicPages.size()) {
      SetActivePage(m_mnemonicPages[nID - m_nMnemonicFirst]);
      return TRUE;
    }
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

void CModeSettingSheet::AddPageMnemonics(UINT nFirstID, const char* const* pszCaptions, const int* pnPages,
                                         int nCount) {
  m_nMnemonicFirst = nFirstID;
  m_mnemonicPages.assign(pnPages, pnPages + nCount);
  for (int i = 0; i < nCount; i++) {
    auto* pButton = new CButton;
    if (!pButton->Create(pszCaptions[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                         nFirstID + i)) {
      kLog.Error("a page mnemonic button could not be made");
      delete pButton;
      continue;
    }
    m_mnemonics.push_back(pButton);
  }
}

BOOL CModeSettingSheet::SaveAllPages() {
  for (int i = 0; i < GetPageCount(); i++) {
    auto* pPage = dynamic_cast<CModePropertyPage*>(GetPage(i));
    if (!pPage) return FALSE;
    if (pPage->GetSafeHwnd() && !pPage->SaveToModeData()) return FALSE;
  }
  return TRUE;
}

BOOL CModeSettingSheet::ConfirmWith(UINT nIDText) {
  CString strText;
  strText.Format(LoadText(kIdsConfirm), (LPCSTR)LoadText(nIDText));
  return zephShowMessageStr(GetSafeHwnd(), strText, 4) != IDNO;
}

BOOL CModeSettingSheet::ConfirmSaveAsDefault() { return ConfirmWith(kIdSaveAsDefault); }

BOOL CModeSettingSheet::RestoreDefaultOf(int nKind, CModeData& copy) {
  if (!ConfirmWith(kIdRestoreDefault)) return FALSE;
  CModeData* pDefault = GetDefaultPaneRecord().AddModeDataOfKind(nKind);
  if (!pDefault) {
    kLog.Error("no default settings of kind %d to restore", nKind);
    return FALSE;
  }
  copy.CopyFrom(*pDefault);
  copy.ResetDefaults();
  for (int i = 0; i < GetPageCount(); i++)
    if (auto* pPage = dynamic_cast<CModePropertyPage*>(GetPage(i)); pPage && pPage->GetSafeHwnd())
      pPage->LoadFromModeData();
  return TRUE;
}

BOOL CModeSettingSheet::RestoreDefaultKeepingSwitches(int nKind, CModeData& copy) {
  const int init = copy.IsInit();
  int switches[CModeData::kSwitches];
  for (int i = 0; i < CModeData::kSwitches; i++) switches[i] = copy.GetSwitch(i);
  if (!RestoreDefaultOf(nKind, copy)) return FALSE;
  copy.SetInit(init);
  for (int i = 0; i < CModeData::kSwitches; i++) copy.SetSwitch(i, switches[i]);
  return TRUE;
}

BOOL CModeSettingSheet::SaveAsDefaultOf(int nKind, CModeData& copy) {
  if (!SaveAllPages() || !ConfirmSaveAsDefault()) return FALSE;
  CModeData* pDefault = GetDefaultPaneRecord().AddModeDataOfKind(nKind);
  if (!pDefault) {
    kLog.Error("no default settings of kind %d to replace", nKind);
    return FALSE;
  }
  // The earlier default, so that memory and file agree when the write fails.
  std::unique_ptr<CModeData> pEarlier(static_cast<CModeData*>(pDefault->GetRuntimeClass()->CreateObject()));
  if (pEarlier) pEarlier->CopyFrom(*pDefault);
  pDefault->CopyFrom(copy);
  pDefault->SetInit(1);
  auto& fnSave = GetSettingsSheetHooks().fnSaveDefaults;
  const BOOL bSaved = fnSave ? fnSave() : FALSE;
  if (!bSaved) {
    kLog.Error("def.xml was not written; the default settings of kind %d stay as they were", nKind);
    if (pEarlier) pDefault->CopyFrom(*pEarlier);
  }
  return bSaved;
}

void CModeSettingSheet::ArrangeButtons() {
  CWnd* pOk = GetDlgItem(IDOK);
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  if (!pOk || !pCancel) return;
  HideDlgItem(ID_APPLY_NOW);
  HideDlgItem(IDHELP);
  CTabCtrl* pTab = GetTabCtrl();
  CRect rcOk, rcCancel, rcTab;
  pOk->GetWindowRect(&rcOk);
  pCancel->GetWindowRect(&rcCancel);
  ScreenToClient(&rcOk);
  ScreenToClient(&rcCancel);
  if (pTab) {
    pTab->GetWindowRect(&rcTab);
    ScreenToClient(&rcTab);
    const int gap = rcCancel.left - rcOk.right;
    OffsetChild(pCancel, rcTab.right - rcCancel.right, 0);
    pCancel->GetWindowRect(&rcCancel);
    ScreenToClient(&rcCancel);
    OffsetChild(pOk, rcCancel.left - gap - rcOk.right, 0);
  }
  pOk->SetWindowText(LoadText(kIdsOk));
  pCancel->SetWindowText(LoadText(kIdsCancel));
}

CSize CModeSettingSheet::GetDefaultButtonSize() {
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  CSize a = dc.GetTextExtent(m_strRestore), b = dc.GetTextExtent(m_strSave);
  dc.SelectObject(pOld);
  return CSize(std::max(a.cx, b.cx) + 26, std::max(a.cy, b.cy) + 10);
}

void CModeSettingSheet::AddDefaultButtons() {
  CTabCtrl* pTab = GetTabCtrl();
  if (!pTab) return;
  const CSize size = GetDefaultButtonSize();
  CRect rcTab;
  pTab->GetWindowRect(&rcTab);
  ScreenToClient(&rcTab);
  if (m_bShowDefaultButtons) {
    CRect rcSave(rcTab.right - size.cx, rcTab.top, rcTab.right, rcTab.top + size.cy);
    CRect rcRestore = rcSave;
    rcRestore.OffsetRect(-size.cx - 6, 0);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    if (!m_btnRestore.Create(m_strRestore, dwStyle, rcRestore, this, kIdRestoreDefault) ||
        !m_btnSave.Create(m_strSave, dwStyle, rcSave, this, kIdSaveAsDefault)) {
      kLog.Error("the default buttons could not be made");
      return;
    }
    // Above the tab control, which would paint over them.
    m_btnRestore.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_btnSave.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_btnRestore.SetFont(GetFont());
    m_btnSave.SetFont(GetFont());
    m_btnRestore.SetBitmap(kBitmapIcons, 16, 16, 0, RGB(0xC0, 0xC0, 0xC0));
    m_btnSave.SetBitmap(kBitmapIcons, 16, 16, 1, RGB(0xC0, 0xC0, 0xC0));
  }
  CRect rcItem;
  if (!pTab->GetItemRect(0, &rcItem)) return;
  const int dy = size.cy - rcItem.Height();
  if (dy <= 0) return;
  SetTabItemSize(rcItem.Width(), size.cy);
  GrowChild(pTab, 0, dy);
  if (CPropertyPage* pFirst = GetPage(0); pFirst && pFirst->GetSafeHwnd()) OffsetChild(pFirst, 0, dy);
  OffsetChild(GetDlgItem(IDOK), 0, dy);
  OffsetChild(GetDlgItem(IDCANCEL), 0, dy);
  CRect rcSheet;
  GetWindowRect(&rcSheet);
  SetWindowPos(NULL, 0, 0, rcSheet.Width(), rcSheet.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
}

CTabCtrl* CModeSettingSheet::GetTabCtrl() {
  HWND hTab = (HWND)SendMessage(PSM_GETTABCONTROL);
  return hTab ? static_cast<CTabCtrl*>(CWnd::FromHandle(hTab)) : nullptr;
}

CSize CModeSettingSheet::SetTabItemSize(int cx, int cy) {
  CTabCtrl* pTab = GetTabCtrl();
  if (!pTab) return CSize(0, 0);
  const DWORD dwOld = (DWORD)pTab->SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(cx, cy));
  return CSize(LOWORD(dwOld), HIWORD(dwOld));
}

void CModeSettingSheet::GrowChild(CWnd* pChild, int dx, int dy) {
  if (!pChild || !pChild->GetSafeHwnd()) return;
  CRect rc;
  pChild->GetWindowRect(&rc);
  ScreenToClient(&rc);
  pChild->SetWindowPos(NULL, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CModeSettingSheet::OffsetChild(CWnd* pChild, int dx, int dy) {
  if (!pChild || !pChild->GetSafeHwnd()) return;
  CRect rc;
  pChild->GetWindowRect(&rc);
  ScreenToClient(&rc);
  pChild->SetWindowPos(NULL, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CModeSettingSheet::HideDlgItem(int nID) {
  if (CWnd* pItem = GetDlgItem(nID)) {
    pItem->ShowWindow(SW_HIDE);
    pItem->DestroyWindow();
  }
}

// ---- the page ----

BOOL CModePropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_bInitialized = TRUE;
  return TRUE;
}

CModeData* CModePropertyPage::GetSheetModeData() const {
  auto* pSheet = dynamic_cast<CModeSettingSheet*>(GetParentSheet());
  return pSheet ? pSheet->GetModeData() : nullptr;
}

LRESULT CModePropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) m_bInitialized = FALSE;
  if (message == WM_COMMAND && LOWORD(wParam) == 36041) {
    OnOK();
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}
