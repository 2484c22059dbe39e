// The printing loop of the views. The "PDF" printer writes each job to a file.
#include "afxwin.h"

#include <cstdio>
#include <mutex>

#include "afxpriv.h"
#include "commdlg.h"
#include "zwin/Utf8.h"
#include "AfxDiag.h"

namespace {
std::mutex g_answerLock;
bool g_bHaveAnswer = false;
AFX_PRINT_ANSWER g_answer;

// A printer DC: IsPrinting answers TRUE.
class CPrinterDC : public CDC {
 public:
  CPrinterDC() { m_bPrinting = TRUE; }
};
}  // namespace

void AFXAPI AfxSetPrintAnswer(const AFX_PRINT_ANSWER* pAnswer) {
  std::lock_guard<std::mutex> lock(g_answerLock);
  g_bHaveAnswer = pAnswer != nullptr;
  if (pAnswer) g_answer = *pAnswer;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  AFX_PRINT_ANSWER answer;
  bool bHave;
  {
    std::lock_guard<std::mutex> lock(g_answerLock);
    bHave = g_bHaveAnswer;
    if (bHave) answer = g_answer;
  }
  if (pInfo->m_bPreview) {
    // Preview needs the printer's measures only, not a file.
    pInfo->m_hPrinterDC = ::CreateDCA(NULL, "PDF", NULL, NULL);
    return pInfo->m_hPrinterDC != NULL;
  }
  if (!bHave) {
    // The print dialog chooses the printer (print to file writes a PDF) and the pages.
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    CWnd* owner = AfxGetMainWnd();
    pd.hwndOwner = owner ? owner->m_hWnd : NULL;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | (pInfo->m_bDirect ? PD_RETURNDEFAULT : 0);
    pd.nMinPage = WORD(pInfo->GetMinPage());
    pd.nMaxPage = WORD(pInfo->GetMaxPage() == 0xFFFF ? 0xFFFF : pInfo->GetMaxPage());
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    pd.nCopies = 1;
    if (!::PrintDlgA(&pd)) {
      SetLastError(ERROR_CANCELLED);
      return FALSE;
    }
    if (pd.Flags & PD_PAGENUMS) {
      pInfo->m_nFromPage = pd.nFromPage;
      pInfo->m_nToPage = pd.nToPage;
    }
    if (pd.hDevNames) ::GlobalFree(pd.hDevNames);
    pInfo->m_hPrinterDC = pd.hDC;
    return pInfo->m_hPrinterDC != NULL;
  }
  if (!answer.bOK || answer.strOutput.IsEmpty()) {
    SetLastError(ERROR_CANCELLED);
    return FALSE;
  }
  pInfo->m_strOutput = answer.strOutput;
  pInfo->m_nFromPage = answer.nFromPage;
  pInfo->m_nToPage = answer.nToPage;
  pInfo->m_hPrinterDC = ::CreateDCA(NULL, "PDF", NULL, NULL);
  return pInfo->m_hPrinterDC != NULL;
}

void CView::OnFilePrint() {
  CPrintInfo printInfo;
  const MSG* pMsg = GetCurrentMessage();
  if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT) printInfo.m_bDirect = TRUE;
  if (!OnPreparePrinting(&printInfo)) {
    if (printInfo.m_hPrinterDC) ::DeleteDC(printInfo.m_hPrinterDC);
    return;
  }
  if (!printInfo.m_hPrinterDC) {
    zafx::diag::kDoc.Error("CView::OnFilePrint: no printer DC");
    return;
  }
  CPrinterDC dcPrint;
  dcPrint.Attach(printInfo.m_hPrinterDC);
  printInfo.m_hPrinterDC = NULL;  // the CDC owns it now

  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA docInfo{};
  docInfo.cbSize = sizeof(docInfo);
  docInfo.lpszDocName = title;
  docInfo.lpszOutput = printInfo.m_strOutput;

  OnBeginPrinting(&dcPrint, &printInfo);
  int nJob = ::StartDocA(dcPrint.m_hDC, &docInfo);
  if (nJob <= 0) {
    zafx::diag::kDoc.Error("CView::OnFilePrint: the print job did not start (error %lu)", (unsigned long)GetLastError());
    OnEndPrinting(&dcPrint, &printInfo);
    return;
  }
  printInfo.m_nJobNumber = (UINT)nJob;

  // The range chosen, within the document's pages.
  UINT nStart = printInfo.GetFromPage(), nEnd = printInfo.GetToPage();
  if (nStart < printInfo.GetMinPage()) nStart = printInfo.GetMinPage();
  if (nEnd > printInfo.GetMaxPage()) nEnd = printInfo.GetMaxPage();
  BOOL bError = FALSE;
  for (printInfo.m_nCurPage = nStart; printInfo.m_nCurPage <= nEnd; printInfo.m_nCurPage++) {
    OnPrepareDC(&dcPrint, &printInfo);
    if (!printInfo.m_bContinuePrinting) break;
    if (::StartPage(dcPrint.m_hDC) <= 0) {
      bError = TRUE;
      break;
    }
    printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
    dcPrint.DPtoLP(&printInfo.m_rectDraw);
    OnPrint(&dcPrint, &printInfo);
    if (::EndPage(dcPrint.m_hDC) <= 0) {
      bError = TRUE;
      break;
    }
  }
  if (bError) {
    zafx::diag::kDoc.Error("CView::OnFilePrint: page %u failed; the job is abandoned", printInfo.m_nCurPage);
    ::AbortDoc(dcPrint.m_hDC);
  } else {
    ::EndDoc(dcPrint.m_hDC);
  }
  OnEndPrinting(&dcPrint, &printInfo);
}
