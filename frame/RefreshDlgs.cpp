#include "RefreshDlgs.h"

#include "FrameMgr.h"
#include "LoginState.h"
#include "MgrBase.h"
#include "MgrKorr.h"
#include "UserProfile.h"
#include "VeltProxy.h"
#include "KorrProxy.h"
#include "ZephLog.h"
#include "FrameText.h"

namespace {

const UINT kIdsSettingsTab = 37122, kIdsExchangesTab = 37123, kIdsGroupsTab = 37124;
const UINT kIdsDone = 37125, kIdsNothingChosen = 37126;
const UINT kIdsSetting = 37127, kIdsExchange = 37098, kIdsTitles = 37128, kIdsTickSettings = 38983;
const UINT kIdsResultOk = 3995, kIdsResultFailed = 3996;
const UINT_PTR kTimerStart = 1, kTimerClosable = 2;
const int kStageSetting = 0x10000, kStageTitles = 0x20000, kStageTicks = 0x80000, kStageExchange = 0x400000,
          kStageGroups = 0x800000;

using frame_text::Text;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The quote service's exchanges: id and name; FALSE when it cannot give them.
BOOL ReadExchanges(std::vector<std::pair<int, CString>>& out) {
  out.clear();
  ExchInfo* list = nullptr;
  int count = 0;
  if (!VeltGetExch(&list, &count, 0) || !list) return FALSE;
  for (int i = 0; i < count; i++) out.emplace_back(list[i].number, CString(list[i].name));
  VeltFreeBuffer(list);
  return TRUE;
}

// The session's server and user, as the data service knows them.
BOOL BeginSession() {
  KORR_VELTSINFO info{};
  KorrGetVeltSInfo(&info);
  return VeltRefreshBegin(info.szText[6], info.szText[0]);
}

}  // namespace

// ---- a page

BEGIN_MESSAGE_MAP(CDataRefreshPage, CDialog)
  ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
END_MESSAGE_MAP()

BOOL CDataRefreshPage::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  m_list.SetCheckStyle(BS_AUTOCHECKBOX);
  if (!Fill()) Log()(8).Write("CDataRefreshPage - no exchanges from the quote service");
  return TRUE;
}

BOOL CDataRefreshPage::Fill() {
  auto add = [&](const CString& text, DWORD_PTR data) {
    const int i = m_list.AddString(text);
    m_list.SetItemData(i, data);
    m_list.SetCheck(i, BST_CHECKED);
  };
  switch (m_nKind) {
    case DataRefreshJob::kSettings:
      add(Text(kIdsSetting), kStageSetting);
      add(Text(kIdsExchange), kStageTicks);
      add(Text(kIdsTitles), kStageTitles);
      return TRUE;
    case DataRefreshJob::kGroups:
      add(Text(kIdsGroupsTab), kStageGroups);
      return TRUE;
    default: {
      std::vector<std::pair<int, CString>> exchanges;
      if (!ReadExchanges(exchanges)) return FALSE;
      for (const auto& e : exchanges) add(e.second, static_cast<DWORD_PTR>(e.first));
      return TRUE;
    }
  }
}

void CDataRefreshPage::OnSelectAll() {
  for (int i = 0; i < m_list.GetCount(); i++) m_list.SetCheck(i, BST_CHECKED);
}

BOOL CDataRefreshPage::TakeChoice() {
  m_job->nFlags = 0;
  m_job->exchanges.clear();
  for (int i = 0; i < m_list.GetCount(); i++) {
    if (m_list.GetCheck(i) != BST_CHECKED) continue;
    const int data = static_cast<int>(m_list.GetItemData(i));
    if (m_nKind == DataRefreshJob::kExchanges)
      m_job->exchanges.push_back(data);
    else
      m_job->nFlags |= data;
  }
  return m_nKind == DataRefreshJob::kExchanges ? !m_job->exchanges.empty() : m_job->nFlags != 0;
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CDataRefreshDlg, CDialog)
  ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
  ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnTabChange)
  ON_MESSAGE(WM_DATA_REFRESH_RESULT, OnRefreshResult)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDataRefreshDlg::~CDataRefreshDlg() = default;

BOOL CDataRefreshDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tab.SubclassDlgItem(IDC_TAB, this);
  m_tab.SetPadding(CSize(7, 4));
  static const UINT kTitles[] = {kIdsSettingsTab, kIdsExchangesTab, kIdsGroupsTab};
  CRect rc;
  m_tab.GetWindowRect(&rc);
  ScreenToClient(&rc);
  for (int i = 0; i < 3; i++) {
    m_tab.InsertItem(i, Text(kTitles[i]));
    m_pages[i] = std::make_unique<CDataRefreshPage>(i, this);
    if (!m_pages[i]->Create(CDataRefreshPage::IDD, this)) {
      Log()(8).Write("CDataRefreshDlg - page %d not made", i);
      EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  m_tab.AdjustRect(FALSE, &rc);
  for (auto& page : m_pages) page->SetWindowPos(&m_tab, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
  m_tab.SetCurSel(s_nSelected);
  ShowPage(s_nSelected);
  return TRUE;
}

void CDataRefreshDlg::ShowPage(int n) {
  for (int i = 0; i < 3; i++)
    if (m_pages[i] && m_pages[i]->m_hWnd) m_pages[i]->ShowWindow(i == n ? SW_SHOW : SW_HIDE);
}

void CDataRefreshDlg::OnTabChange(NMHDR*, LRESULT* pResult) {
  s_nSelected = m_tab.GetCurSel() < 0 ? 0 : m_tab.GetCurSel();
  ShowPage(s_nSelected);
  *pResult = 0;
}

void CDataRefreshDlg::OnRefresh() {
  s_nSelected = m_tab.GetCurSel() < 0 ? 0 : m_tab.GetCurSel();
  CDataRefreshPage* page = m_pages[s_nSelected].get();
  if (!page) return;
  if (!page->TakeChoice()) {
    ShowAppMessage(Text(kIdsNothingChosen), this, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_strResult.Empty();
  page->GetJob()->SetAborted(false);
  CDataRefreshWaitDlg wait(this, page);
  wait.DoModal();
}

// From the wait window once the worker ended: the page's result as text.
LRESULT CDataRefreshDlg::OnRefreshResult(WPARAM wParam, LPARAM) {
  if (wParam != 1) return 0;
  CDataRefreshPage* page = m_pages[s_nSelected].get();
  m_strResult = Text(page && page->m_bResult ? kIdsResultOk : kIdsResultFailed);
  return 1;
}

void CDataRefreshDlg::OnDestroy() {
  for (auto& page : m_pages)
    if (page && page->m_hWnd) page->DestroyWindow();
  CDialog::OnDestroy();
}

// ---- the wait window

BEGIN_MESSAGE_MAP(CDataRefreshWaitDlg, CDialog)
  ON_MESSAGE(WM_DATA_REFRESH_RESULT, OnRefreshResult)
END_MESSAGE_MAP()

BOOL CDataRefreshWaitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  auto job = m_pPage->GetJob();
  job->hNotify = m_hWnd;
  if (!m_worker.Start(job)) Finish(FALSE);
  return TRUE;
}

LRESULT CDataRefreshWaitDlg::OnRefreshResult(WPARAM wParam, LPARAM) {
  if (wParam == 2) return 0;
  m_worker.Join();
  Finish(wParam == 1);
  return 0;
}

void CDataRefreshWaitDlg::Finish(BOOL bOk) {
  m_pPage->m_bResult = bOk;
  SetDlgItemText(IDC_STATUS, Text(kIdsDone));
  m_pOwner->SendMessage(WM_DATA_REFRESH_RESULT, 1, 0);
  SetDlgItemText(IDC_RESULT, m_pOwner->GetResultText());
  GetDlgItem(IDC_RESULT)->SetFocus();
  GetDlgItem(IDOK)->EnableWindow(TRUE);
  GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
}

void CDataRefreshWaitDlg::OnOK() {
  m_worker.Join();
  CDialog::OnOK();
}

// Cancel aborts the worker; one still running after the wait counts as failed.
void CDataRefreshWaitDlg::OnCancel() {
  if (m_worker.IsRunning() && !m_worker.Abort(30000)) m_pPage->m_bResult = FALSE;
  CDialog::OnCancel();
}

// ---- the automatic full refresh

struct CDataReloadDlg::Task {
  HWND hNotify = NULL;
  std::vector<int> exchanges;
  std::mutex lock;
  bool aborted = false;
  bool IsAborted() {
    std::lock_guard<std::mutex> g(lock);
    return aborted;
  }
  void Post(WPARAM w, LPARAM l) {
    std::lock_guard<std::mutex> g(lock);
    if (hNotify) ::PostMessageA(hNotify, WM_DATA_REFRESH_RESULT, w, l);
  }
  void Run() {
    BOOL ok = !IsAborted() && BeginSession();
    if (ok) {
      for (int stage : {kStageTicks, kStageTitles, kStageSetting}) Post(2, stage);
      int done = 0;
      ok = !IsAborted() && VeltRefreshSetting(0xB0000, &done, 1);
      for (size_t i = 0; ok && i < exchanges.size(); i++) {
        Post(2, exchanges[i] | kStageExchange);
        ok = !IsAborted();
        if (ok) VeltRefreshSymbol(exchanges[i], &done, 1, 1);
      }
      if (ok) {
        Post(2, kStageGroups);
        ok = !IsAborted() && VeltRefreshGroup(kStageGroups, &done, 1, "5,10");
      }
      VeltRefreshEnd();
    }
    Post(ok && !IsAborted() ? 1 : 0, 0);
  }
};

BEGIN_MESSAGE_MAP(CDataReloadDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_DATA_REFRESH_RESULT, OnRefreshResult)
END_MESSAGE_MAP()

const std::vector<int>& CDataReloadDlg::ProgressStages() {
  static const std::vector<int> stages = {kStageTicks, kStageTitles, kStageSetting, kStageExchange, kStageGroups};
  return stages;
}

CDataReloadDlg::~CDataReloadDlg() {
  if (m_task) {
    std::lock_guard<std::mutex> g(m_task->lock);
    m_task->aborted = true;
    m_task->hNotify = NULL;
  }
  if (m_thread.joinable()) {
    VeltRefreshAbort();
    m_thread.join();
  }
}

BOOL CDataReloadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_OK)->ShowWindow(SW_HIDE);
  if (CWnd* parent = GetParent()) {
    parent->ShowWindow(SW_HIDE);
    parent->EnableWindow(FALSE);
  }
  m_progress.SubclassDlgItem(IDC_PROGRESS, this);
  m_progress.SetRange(0, 100);
  m_progress.SetBkColor(0xC4C4C4);
  m_progress.SendMessage(PBM_SETBARCOLOR, 0, 0x808080);
  SetTimer(kTimerStart, 1, nullptr);
  SetTimer(kTimerClosable, 15000, nullptr);
  return TRUE;
}

void CDataReloadDlg::StartTask() {
  m_task = std::make_shared<Task>();
  m_task->hNotify = m_hWnd;
  if (m_bExchangesRead || (m_bExchangesRead = ReadExchanges(m_exchanges)))
    for (const auto& e : m_exchanges) m_task->exchanges.push_back(e.first);
  auto task = m_task;
  try {
    m_thread = std::thread([task] { task->Run(); });
  } catch (const std::system_error&) {
    End(FALSE);
    return;
  }
  if (g_UserProfile.m_nAppInitState == 0)
    if (CMgrKorr* korr = GetMgrKorr()) korr->SetAppInitState(1);
}

void CDataReloadDlg::OnTimer(UINT_PTR nIDEvent) {
  KillTimer(nIDEvent);
  if (nIDEvent == kTimerStart) {
    StartTask();
  } else if (nIDEvent == kTimerClosable) {
    m_bClosable = TRUE;
    GetDlgItem(IDC_OK)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_OK)->EnableWindow(TRUE);
  }
}

CString CDataReloadDlg::ExchangeName(int nId) {
  if (!m_bExchangesRead) m_bExchangesRead = ReadExchanges(m_exchanges);
  for (const auto& e : m_exchanges)
    if (e.first == nId) return e.second;
  CString s;
  s.Format("%d", nId);
  return s;
}

LRESULT CDataReloadDlg::OnRefreshResult(WPARAM wParam, LPARAM lParam) {
  if (wParam == 2) {
    // The stage codes need more than a word: lParam carries the whole code.
    const int stage = static_cast<int>(lParam);
    CString text;
    if ((stage & kStageExchange) && stage != kStageGroups) {
      text.Format("%s : %s", (LPCSTR)Text(kIdsExchangesTab), (LPCSTR)ExchangeName(stage & ~kStageExchange));
    } else {
      switch (stage) {
        case kStageSetting: text = Text(kIdsSetting); break;
        case kStageTitles: text = Text(kIdsTitles); break;
        case kStageTicks: text = Text(kIdsTickSettings); break;
        case kStageGroups: text = Text(kIdsGroupsTab); break;
      }
    }
    SetDlgItemText(IDC_STATUS, text);
    m_progress.SetPos((m_progress.GetPos() + 5) % 100);
    return 0;
  }
  End(wParam == 1);
  return 0;
}

void CDataReloadDlg::End(BOOL bOk) {
  if (m_bEnded) return;
  m_bEnded = TRUE;
  if (m_thread.joinable()) m_thread.join();
  m_task.reset();
  if (bOk) GetDlgItem(IDC_OK)->ShowWindow(SW_SHOW);
  ShowWindow(SW_HIDE);
  if (CMgrKorr* korr = GetMgrKorr()) korr->SetAppInitState(bOk ? 2 : 3);
  // The quote link comes up again over the refreshed data.
  if (CMgrBase* velt = GetMgrVelt()) velt->DoConnect(TRUE, 3);
  SendMessage(WM_CLOSE);
}

void CDataReloadDlg::OnOK() {
  if (m_bClosable || m_bEnded) SendMessage(WM_CLOSE);
}

void CDataReloadDlg::OnCancel() {
  if (m_bClosable || m_bEnded) SendMessage(WM_CLOSE);
}

void CDataReloadDlg::OnClose() {
  if (!m_bClosable && !m_bEnded) return;
  if (CWnd* parent = GetParent()) {
    parent->EnableWindow(TRUE);
    parent->ShowWindow(SW_SHOW);
  }
  EndDialog(m_bEnded ? IDOK : IDCANCEL);
}
