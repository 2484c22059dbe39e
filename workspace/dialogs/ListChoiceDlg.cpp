/*
 * Lets the user pick one value from a numbered list, with a CListChoice object supplying the rows
 * and translating between list index and stored value. The chooser must have its value and texts
 * loaded before the dialog opens, because FillList only copies them. Each selection change goes
 * straight into the chooser, even if the user then cancels; the settings change only through the
 * chooser's StoreTo. FitToList runs after the rows are in, since it measures them.
 */
#include "ListChoiceDlg.h"

#include "ChartPeriod.h"
#include "FrequencyUtility.h"
#include "KChartModeData.h"

namespace {

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

void CListChoice::FormatItem(int nIndex, int nCount, CString& text) {
  // For index 0 the text "Day" becomes "1", four blanks and "Day"; for index 11 it is "12", three
  // blanks and the text.
  if (nIndex < 0 || nCount < nIndex + 1) return;
  CString out;
  out.Format("%-3d%s%s", nIndex + 1, "  ", static_cast<LPCSTR>(text));
  text = out;
}

// ---- frequency

int CFreqChoice::GetCurIndex() const {
  CChartPeriod p;
  p.Set(m_nValue);
  const int i = p.Index();
  // An index past the selectable count means no selection, so the list opens without a highlighted
  // row.
  return i >= CFrequencyUtility::size(true) ? -1 : i;
}

void CFreqChoice::SetCurIndex(int nIndex) {
  CChartPeriod p;
  int i = 0;
  for (p.SetFirst(); p.Get() != CChartPeriod::kEnd; p.Next(), i++)
    if (i == nIndex) {
      // A position whose frequency is not valid leaves the old value, as does an index the walk
      // never reaches, such as -1.
      if (CFrequencyUtility::IsValid(p.Get())) m_nValue = p.Get();
      return;
    }
}

void CFreqChoice::LoadFrom(CKChartModeData& data) { m_nValue = data.GetFreq(); }
void CFreqChoice::StoreTo(CKChartModeData& data) const { data.SetFreq(m_nValue); }

void CFreqChoice::FillTexts() {
  m_texts.RemoveAll();
  const int nCount = CFrequencyUtility::size(false);
  for (int f : CKChartModeData::SettingFrequencies()) {
    CChartPeriod p;
    p.Set(f);
    CString text = CFrequencyUtility::GetDlgString(f);
    // The number comes from the period's own index, the one GetCurIndex returns, not from a count
    // of this loop.
    FormatItem(p.Index(), nCount, text);
    m_texts.Add(text);
  }
  m_strTitle = LoadText(47360);
}

// ---- chart type

int CChartTypeChoice::GetCurIndex() const {
  for (int i = 0; i < kCount; i++)
    if (kTypes[i] == m_nValue) return i;
  return 1;
}

void CChartTypeChoice::SetCurIndex(int nIndex) {
  // Position 5 stores type 6 and position 6 stores type 5. The range check also drops the -1 of a
  // list without a selection.
  if (nIndex >= 0 && nIndex < kCount) m_nValue = kTypes[nIndex];
}

void CChartTypeChoice::LoadFrom(CKChartModeData& data) { m_nValue = data.GetMainChartType(data.GetFreq()); }
void CChartTypeChoice::StoreTo(CKChartModeData& data) const { data.SetMainChartTypeAll(m_nValue); }

void CChartTypeChoice::FillTexts() {
  m_texts.RemoveAll();
  for (int i = 0; i < kCount; i++) {
    // Text ids follow list positions, not types: type 6 at position 5 uses kFirstText + 5.
    CString text = LoadText(kFirstText + UINT(i));
    FormatItem(i, kCount, text);
    m_texts.Add(text);
  }
  m_strTitle = LoadText(47361);
}

// ---- the dialog

BOOL CListChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HWND hList = ::GetDlgItem(m_hWnd, IDC_LIST)) m_list.SubclassWindow(hList);
  FillList();
  FitToList();
  // Centred last, because FitToList may have changed the dialog's height.
  CenterOverOwner(*this, m_pParentWnd);
  return TRUE;
}

void CListChoiceDlg::FillList() {
  CStringArray texts;
  CString title;
  int nCur = -1;
  if (m_pChoice) {
    m_pChoice->GetTexts(texts);
    title = m_pChoice->GetTitle();
    nCur = m_pChoice->GetCurIndex();
  }
  SetWindowText(title);
  HWND hList = ::GetDlgItem(m_hWnd, IDC_LIST);
  ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
  for (INT_PTR i = 0; i < texts.GetSize(); i++)
    ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(texts[i])));
  ::SendMessageA(hList, LB_SETCURSEL, WPARAM(nCur), 0);
}

void CListChoiceDlg::FitToList() {
  HWND hList = ::GetDlgItem(m_hWnd, IDC_LIST), hFrame = ::GetDlgItem(m_hWnd, IDC_FRAME);
  if (!hList || !hFrame) return;
  int nSum = 0, nLast = 0;
  {
    CClientDC dc(this);
    const int n = int(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++) {
      CString text;
      m_list.GetText(i, text);
      SIZE size{};
      ::GetTextExtentPoint32A(dc.GetSafeHdc(), text, text.GetLength(), &size);
      nSum += size.cy;
      nLast = size.cy;
    }
  }
  if (nSum == 0) return;
  auto rectOf = [this](HWND h) {
    RECT rc{};
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return CRect(rc);
  };
  CRect list = rectOf(hList), frame = rectOf(hFrame);
  // The gap above the list inside its frame; it is kept below the list too when the frame is
  // resized.
  const int g = list.top - frame.top;
  int d = 0;
  // Seven lines of 16 pixels make 112. In a list 200 high, 48 < 88, so d is 72 and the list
  // becomes 128 high, one spare line. In a list 150 high, 48 is not below 38 and d stays 0.
  if (3 * nLast < list.Height() - nSum) {
    d = list.Height() - nLast - nSum;
    ::SetWindowPos(hList, nullptr, 0, 0, list.Width(), nSum + nLast, SWP_NOMOVE | SWP_NOZORDER);
    // Read again because a list box may round its height to whole rows, and the frame has to fit
    // the real one.
    list = rectOf(hList);
  }
  ::SetWindowPos(hFrame, nullptr, 0, 0, frame.Width(), list.Height() + 2 * g, SWP_NOMOVE | SWP_NOZORDER);
  RaiseDialogButtons(*this, d);
}

// Buttons and bottom edge move by the same d, so the margin below the buttons stays. Other
// controls keep their place.
void RaiseDialogButtons(CWnd& dlg, int d) {
  if (d <= 0) return;
  for (int id : {IDOK, IDCANCEL})
    if (HWND h = ::GetDlgItem(dlg.m_hWnd, id)) {
      RECT rc{};
      ::GetWindowRect(h, &rc);
      ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
      ::SetWindowPos(h, nullptr, rc.left, rc.top - d, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  CRect win;
  dlg.GetWindowRect(&win);
  dlg.SetWindowPos(nullptr, 0, 0, win.Width(), win.Height() - d, SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER);
}

void CenterOverOwner(CWnd& dlg, CWnd* pOwner) { dlg.CenterWindow(pOwner && pOwner->m_hWnd ? pOwner : nullptr); }

BOOL CListChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
    if (m_pChoice) m_pChoice->SetCurIndex(m_list.GetCurSel());
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CListChoiceDlg::OnOK() {
  // Read once more at OK; with nothing selected this passes -1, which both choosers ignore.
  if (m_pChoice) m_pChoice->SetCurIndex(int(::SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_GETCURSEL, 0, 0)));
  EndDialog(IDOK);
}
