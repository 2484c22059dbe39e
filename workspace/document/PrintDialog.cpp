#include "PrintDialog.h"

#include "ZephLog.h"
#include "zwin/CommonDialogs.h"

IMPLEMENT_DYNAMIC(CZephPrintDialog, CPrintDialog)

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

CZephPrintDialog::CZephPrintDialog(BOOL bPrintSetupOnly, BOOL bDisplay, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd), m_bDisplay(bDisplay) {
  m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = 1;
  m_pd.nMaxPage = 65535;
  m_pd.hInstance = AfxGetResourceHandle();
  m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(kTemplate);
  m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
  m_pd.Flags &= ~PD_NOSELECTION;
  // Every printer here is the desktop's print to a PDF file: hidden, it would
  // leave nothing to print on.
  m_pd.Flags &= ~PD_HIDEPRINTTOFILE;
}

int CZephPrintDialog::OrientationOf(HGLOBAL hDevMode) {
  auto* dm = hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(hDevMode)) : nullptr;
  if (!dm) return DMORIENT_PORTRAIT;
  int n = (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE
                                                                                     : DMORIENT_PORTRAIT;
  ::GlobalUnlock(hDevMode);
  return n;
}

void CZephPrintDialog::SetOrientationOf(HGLOBAL hDevMode, int nOrientation) {
  auto* dm = hDevMode ? static_cast<DEVMODEA*>(::GlobalLock(hDevMode)) : nullptr;
  if (!dm) return;
  dm->dmFields |= DM_ORIENTATION;
  dm->dmOrientation = short(nOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  ::GlobalUnlock(hDevMode);
}

INT_PTR CZephPrintDialog::DoModal() {
  if (!m_bDisplay) {
    // The printer chosen before (the program's), without a window.
    CWinApp* pApp = AfxGetApp();
    if (!m_pd.hDevNames && (!pApp || !pApp->GetPrinterDeviceDefaults(&m_pd))) {
      Log()(8).Write("CZephPrintDialog - no printer to print on");
      return IDCANCEL;
    }
    m_nOrientation = OrientationOf(m_pd.hDevMode);
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
    m_pd.hDC = NULL;
    if (!CreatePrinterDC()) {
      Log()(8).Write("CZephPrintDialog - the printer's DC cannot be made");
      return IDCANCEL;
    }
    return IDOK;
  }

  // Without its template (a resource module that lacks it) the dialog still
  // prints; the orientation stays the printer's.
  if ((m_pd.Flags & PD_ENABLEPRINTTEMPLATE) &&
      !::FindResourceA(m_pd.hInstance, m_pd.lpPrintTemplateName, RT_DIALOG)) {
    Log()(8).Write("CZephPrintDialog - template %u is missing", (unsigned)kTemplate);
    m_pd.Flags &= ~PD_ENABLEPRINTTEMPLATE;
  }
  // The radios start at the device mode's orientation.
  const int nBefore = OrientationOf(m_pd.hDevMode);
  m_nOrientation = nBefore;
  std::vector<zwin::DialogChoice>& choices = zwin::DialogChoices();
  choices.clear();
  choices.push_back({IDC_PORTRAIT, "", true, nBefore == DMORIENT_PORTRAIT});
  choices.push_back({IDC_LANDSCAPE, "", true, nBefore == DMORIENT_LANDSCAPE});
  INT_PTR nResult = CPrintDialog::DoModal();
  int nRadio = nBefore;
  for (const zwin::DialogChoice& c : choices)
    if (c.checked && (c.id == IDC_PORTRAIT || c.id == IDC_LANDSCAPE)) {
      nRadio = c.id == IDC_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      break;
    }
  choices.clear();
  if (nResult != IDOK) return nResult;

  if (!m_bAllChoice && PrintAll()) m_pd.Flags |= PD_SELECTION;  // the All range was not on offer
  if (PrintSelection() && !m_bSelectionOrientation) {
    m_nOrientation = nBefore;
  } else {
    // The radios say it when they moved; else the chooser's own orientation.
    int nChooser = OrientationOf(m_pd.hDevMode);
    m_nOrientation = nRadio != nBefore ? nRadio : nChooser;
  }
  if (OrientationOf(m_pd.hDevMode) != m_nOrientation || !m_pd.hDevMode) {
    SetOrientationOf(m_pd.hDevMode, m_nOrientation);
    // The DC was made for the chooser's orientation.
    if (m_pd.hDC) {
      ::DeleteDC(m_pd.hDC);
      m_pd.hDC = NULL;
      if (!CreatePrinterDC()) {
        Log()(8).Write("CZephPrintDialog - the printer's DC cannot be made");
        return IDCANCEL;
      }
    }
  }
  return IDOK;
}
