#include "SysMsgHistory.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "CommLog.h"
#include "DrawHelpers.h"
#include "NetDiag.h"
#include "ResText.h"
#include "XTPPropExchange.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

MsgHistoryHooks& Hooks() {
  static MsgHistoryHooks hooks;
  return hooks;
}

const UINT kAppIconGroup = 2;
const WPARAM kIconSmall = 0, kIconBig = 1;
const int kTitleTime = 38994, kTitleTitle = 38995;
const int kNoItems = 37473, kNoGroupBy = 37474;
const COLORREF kAppWide = RGB(225, 225, 225), kOther = RGB(255, 192, 225);

LPCSTR EncodingOf(LPCSTR lpszRegion) {
  const CString region = lpszRegion ? lpszRegion : "";
  return region.IsEmpty() || region == "TW" ? "big5" : "gb2312";
}

BOOL SaveOne(CSysMsgRecord& r, LPCSTR lpszEncoding) {
  if (r.Time.GetStatus() != COleDateTime::valid) r.Time = LogClockNow();
  CXTPPropExchangeXMLNode msg(FALSE, nullptr, "Msg");
  msg.SetEncoding(lpszEncoding);
  msg.SetCompactMode(TRUE);
  PX_String(&msg, "IDType", r.IDType);
  PX_String(&msg, "ID", r.ID);
  PX_String(&msg, "AppID", r.AppID);
  msg.SetCompactMode(FALSE);
  PX_String(&msg, "Source", r.Source);
  PX_String(&msg, "SeqNo", r.SeqNo);
  PX_String(&msg, "Title", r.Title);
  PX_String(&msg, "Content", r.Content);
  PX_String(&msg, "Link", r.Link);
  PX_DateTime(&msg, "Time", r.Time);

  const CString path = GetHistoryFolder() + "MSGREC" + r.Time.Format("%Y%m%d") + ".xml";
  CXTPPropExchangeXMLNode root(FALSE, nullptr, "MsgRec");
  root.SetEncoding(lpszEncoding);
  if (!OpenLogFileForAppend(root, path)) return FALSE;
  root.PutSection(&msg);
  if (!root.SaveToFile(path)) {
    Log()(8).Write("SaveOrLoadHistory - %s not written (%lu)", (LPCSTR)path, (unsigned long)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

// The day files of the folder ("MSGREC*.xml"), by name: the days in order.
std::vector<CString> DayFiles() {
  std::vector<CString> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(GetHistoryFolder() + "MSGREC*.*", &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const CString name = fd.cFileName;
    if (name == "." || name == ".." || (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // Files set aside and temporaries of a writer are no day files.
    if (name.GetLength() < 4 || name.Right(4).CompareNoCase(".xml") != 0) continue;
    names.push_back(name);
  } while (::FindNextFileA(h, &fd));
  ::FindClose(h);
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return names;
}

void LoadFile(const CString& path, CSysMsgRecords& records) {
  CXTPPropExchangeXMLNode root(TRUE, nullptr, "MsgRec");
  if (!root.LoadFromFile(path)) {
    Log()(16).Write("SaveOrLoadHistory - %s skipped: it does not parse", (LPCSTR)path);
    return;
  }
  std::unique_ptr<CXTPPropExchangeEnumerator> msgs(root.GetEnumerator("Msg"));
  POSITION pos = msgs->GetPosition();
  while (pos) {
    std::unique_ptr<CXTPPropExchangeXMLNode> msg(msgs->GetNext(pos));
    auto r = std::make_unique<CSysMsgRecord>();
    msg->SetCompactMode(TRUE);
    PX_String(msg.get(), "IDType", r->IDType);
    PX_String(msg.get(), "ID", r->ID);
    PX_String(msg.get(), "AppID", r->AppID);
    msg->SetCompactMode(FALSE);
    PX_String(msg.get(), "Source", r->Source);
    PX_String(msg.get(), "SeqNo", r->SeqNo);
    PX_String(msg.get(), "Title", r->Title);
    PX_String(msg.get(), "Content", r->Content);
    PX_String(msg.get(), "Link", r->Link);
    PX_DateTime(msg.get(), "Time", r->Time);
    r->Content.Trim(' ');
    records.push_back(std::move(r));
  }
}

}  // namespace

CString GetHistoryFolder() { return GetProgramDataRoot() + "\\MsgRec\\"; }

BOOL EnsureHistoryFolder() { return EnsureLogFolder(GetHistoryFolder()); }

BOOL SaveOrLoadHistory(int nMode, CSysMsgRecords& records, LPCSTR lpszRegion) {
  if (nMode == 0) {
    if (!EnsureHistoryFolder()) return FALSE;
    const LPCSTR encoding = EncodingOf(lpszRegion);
    BOOL all = TRUE;
    for (auto& r : records)
      if (r && !SaveOne(*r, encoding)) all = FALSE;
    return all;
  }
  records.clear();
  for (const CString& name : DayFiles()) LoadFile(GetHistoryFolder() + name, records);
  return TRUE;
}

// ---- the date cell

IMPLEMENT_SERIAL(CMsgRecordItemDate, CXTPReportRecordItemDateTime, 0)

CMsgRecordItemDate::CMsgRecordItemDate(COleDateTime odtValue) : CXTPReportRecordItemDateTime(odtValue) {
  SetFormatString("%Y/%m/%d %H:%M:%S");
}

UINT CMsgRecordItemDate::AgeGroupText(const COleDateTime& value, const COleDateTime& now) {
  if (value.GetYear() < now.GetYear()) return kYears;
  if (value.GetYear() == now.GetYear() && value.GetMonth() < now.GetMonth()) return kMonths;
  if (value.GetYear() == now.GetYear() && value.GetMonth() == now.GetMonth() && value.GetDay() < now.GetDay())
    return kDays;
  return kToday;
}

CString CMsgRecordItemDate::GetGroupCaption(CXTPReportColumn*) {
  return LoadText(AgeGroupText(m_odtValue, LogClockNow()));
}

// ---- the row

IMPLEMENT_SERIAL(CMsgRecord, CXTPReportRecord, 0)

CMsgRecord::CMsgRecord() { AddItems("", COleDateTime::GetCurrentTime(), ""); }

CMsgRecord::CMsgRecord(std::unique_ptr<CSysMsgRecord> pRecord) : m_pRecord(std::move(pRecord)) {
  AddItems(m_pRecord->Title, m_pRecord->Time, m_pRecord->Content);
}

void CMsgRecord::AddItems(LPCSTR lpszTitle, const COleDateTime& time, LPCSTR lpszContent) {
  AddItem(new CXTPReportRecordItemText(lpszTitle));
  AddItem(new CMsgRecordItemDate(time));
  SetPreviewItem(new CXTPReportRecordItemPreview(lpszContent));
}

void CMsgRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  if (pDrawArgs->pRow && pDrawArgs->pRow->IsGroupRow()) return;
  pItemMetrics->clrBackground = m_pRecord && m_pRecord->IDType == "1" ? kAppWide : kOther;
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CMsgHistoryDlg, CXTResizeDialog)
  ON_WM_PAINT()
  ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
  ON_BN_CLICKED(CMsgHistoryDlg::kIdMore, OnMore)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void CMsgHistoryDlg::SetHooks(MsgHistoryHooks hooks) { Hooks() = std::move(hooks); }
const MsgHistoryHooks& CMsgHistoryDlg::GetHooks() { return Hooks(); }

CMsgHistoryDlg::CMsgHistoryDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent) {
  m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  if (!m_hIcon) m_hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
}

CMsgHistoryDlg::~CMsgHistoryDlg() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CMsgHistoryDlg::CreateHistory(CWnd* pParent) {
  m_bModeless = TRUE;
  return Create(IDD, pParent);
}

BOOL CMsgHistoryDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, kIconBig, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, kIconSmall, reinterpret_cast<LPARAM>(m_hIcon));
  }
  CRect rc;
  if (CWnd* place = GetDlgItem(kIdGrid)) {
    place->GetWindowRect(&rc);
    ScreenToClient(&rc);
    place->DestroyWindow();
  }
  if (!m_wndReport.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, kIdGrid)) {
    Log()(8).Write("CMsgHistoryDlg - the grid could not be made");
    return TRUE;
  }
  SetResize(IDOK, SZ_BOTTOM_RIGHT);
  SetResize(kIdMore, SZ_BOTTOM_LEFT);
  SetResize(kIdGrid, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);

  m_wndReport.SetGridStyle(FALSE, xtpReportGridSolid);
  m_wndReport.SetGridStyle(TRUE, xtpReportGridNoLines);
  m_wndReport.EnablePreviewMode(TRUE);
  CXTPReportPaintManager* paint = m_wndReport.GetPaintManager();
  paint->m_strNoItems = LoadText(kNoItems);
  paint->m_strNoGroupBy = LoadText(kNoGroupBy);
  CXTPReportColumn* title =
      m_wndReport.AddColumn(new CXTPReportColumn(0, LoadText(kTitleTitle), 300, TRUE, XTP_REPORT_NOICON, FALSE));
  CXTPReportColumn* time =
      m_wndReport.AddColumn(new CXTPReportColumn(1, LoadText(kTitleTime), 140, FALSE, XTP_REPORT_NOICON, FALSE));
  (void)title;
  m_wndReport.GetColumns()->GetGroupsOrder()->Add(time);
  m_wndReport.GetColumns()->SetSortColumn(time, TRUE);
  LoadHistory();
  return TRUE;
}

void CMsgHistoryDlg::LoadHistory() {
  if (!::IsWindow(m_wndReport.GetSafeHwnd())) return;
  CSysMsgRecords records;
  SaveOrLoadHistory(1, records, "");
  m_wndReport.ResetContent(FALSE);
  AddRecords(records);
}

void CMsgHistoryDlg::AddRecords(CSysMsgRecords& records) {
  if (!::IsWindow(m_wndReport.GetSafeHwnd())) return;
  for (auto& r : records)
    if (r) m_wndReport.AddRecord(new CMsgRecord(std::move(r)));
  records.clear();
  m_wndReport.Populate();
}

void CMsgHistoryDlg::OnPaint() {
  if (!IsIconic() || !m_hIcon) {
    CXTResizeDialog::OnPaint();
    return;
  }
  PaintMinimizedIcon(this, m_hIcon);
}

LRESULT CMsgHistoryDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }

void CMsgHistoryDlg::OnMore() {
  if (m_strMoreUrl.IsEmpty()) return;
  CString url = m_strMoreUrl;
  url.Replace("@TSID", Hooks().tradeServiceName ? (LPCSTR)Hooks().tradeServiceName(0) : "");
  const CString headers = Hooks().httpHeaders ? Hooks().httpHeaders() : CString();
  const CString title = LoadText(kTextBrowserTitle);
  if (Hooks().openUrl)
    Hooks().openUrl(url, headers, title);
  else
    OpenUrlInBrowser(url, headers, title, "");
}

void CMsgHistoryDlg::Close() {
  if (m_bModeless)
    DestroyWindow();
  else
    EndDialog(IDCANCEL);
}

void CMsgHistoryDlg::OnOK() { Close(); }
void CMsgHistoryDlg::OnCancel() { Close(); }

void CMsgHistoryDlg::OnDestroy() {
  if (::IsWindow(m_wndReport.GetSafeHwnd())) m_wndReport.DestroyWindow();
  CXTResizeDialog::OnDestroy();
}
