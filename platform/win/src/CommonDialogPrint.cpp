// PrintDlg and PageSetupDlg: the desktop's printer choice, answered in
// DEVNAMES and a printer DC. Printing happens as PDF (GdiPrint.cpp).
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "CommonDialogDetail.h"
#include "globalmem.h"
#include "resourceapi.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "WinDiag.h"

namespace {

// Turns the Windows print and page setup structures into one desktop request and writes the answer
// back as DEVNAMES, DEVMODE and, if asked for, a device context. The checks come first, then the
// dialog, and the caller's memory handles are replaced only after the user has accepted. A request
// for defaults skips the dialog and describes the PDF printer in portrait. Both functions use the
// thread's error code in the same way as the file dialogs: FALSE with error 0 is a cancel or a
// refused answer.
constexpr int kA4Width = 2100, kA4Height = 2970;  // tenths of a millimetre
constexpr const char* kPdfPrinter = "PDF";

// Puts the structure and its three strings in one movable block, with offsets counted from the
// start of the block. For "PDF" and no output the driver starts at 8, the device at 17 and the
// output at 21. The caller owns the handle, which is null when memory runs out.
HGLOBAL MakeDevNames(const std::string& device, const std::string& output, bool isDefault) {
  const std::string driver = "winspool";
  size_t chars = driver.size() + 1 + device.size() + 1 + output.size() + 1;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + chars);
  if (!h) return nullptr;
  auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
  char* base = reinterpret_cast<char*>(dn);
  size_t at = sizeof(DEVNAMES);
  dn->wDriverOffset = WORD(at);
  std::memcpy(base + at, driver.c_str(), driver.size() + 1);
  at += driver.size() + 1;
  dn->wDeviceOffset = WORD(at);
  std::memcpy(base + at, device.c_str(), device.size() + 1);
  at += device.size() + 1;
  dn->wOutputOffset = WORD(at);
  std::memcpy(base + at, output.c_str(), output.size() + 1);
  dn->wDefault = isDefault ? DN_DEFAULTPRN : 0;
  GlobalUnlock(h);
  return h;
}

// A file name leads straight to a PDF context of A4 size, with the sides swapped for landscape.
// Otherwise the device is opened by name, and a null result is left for the caller to handle.
HDC MakeDC(const std::string& device, const std::string& fileWin, bool landscape) {
  if (!fileWin.empty())
    return landscape ? zwin::CreatePdfPrinterDC(fileWin.c_str(), kA4Height, kA4Width)
                     : zwin::CreatePdfPrinterDC(fileWin.c_str(), kA4Width, kA4Height);
  DEVMODEA mode{};
  mode.dmSize = sizeof(mode);
  // Tells the device that only the orientation in this mode is filled in.
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return CreateDCA(nullptr, device.c_str(), nullptr, &mode);
}

// The orientation the caller's device mode asks for; portrait without one.
bool DevModeLandscape(HGLOBAL hDevMode) {
  auto* dm = hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(hDevMode)) : nullptr;
  if (!dm) return false;
  // The orientation field counts only when its bit in dmFields is set.
  bool landscape = (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE;
  GlobalUnlock(hDevMode);
  return landscape;
}

// The answer's printer and orientation written into the caller's device mode
// (one is made when the caller gave none, as the common dialog does).
HGLOBAL KeepDevMode(HGLOBAL hDevMode, const std::string& device, bool landscape) {
  if (hDevMode && GlobalSize(hDevMode) < sizeof(DEVMODEA)) {
    GlobalFree(hDevMode);
    hDevMode = nullptr;
  }
  if (!hDevMode) hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  auto* dm = hDevMode ? static_cast<DEVMODEA*>(GlobalLock(hDevMode)) : nullptr;
  if (!dm) return hDevMode;
  std::memset(dm->dmDeviceName, 0, sizeof dm->dmDeviceName);
  // At most one byte less than the field is copied, so the name stays zero-terminated after the
  // memset.
  std::memcpy(dm->dmDeviceName, device.c_str(), std::min(device.size(), sizeof dm->dmDeviceName - 1));
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmSize = sizeof(DEVMODEA);
  dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  dm->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  // A paper size the caller already chose is kept; only an unset one becomes A4.
  if (!dm->dmPaperSize) dm->dmPaperSize = DMPAPER_A4;
  GlobalUnlock(hDevMode);
  return hDevMode;
}

// A template in memory wins over a named one. With neither flag set the result is true and no
// choices are added.
bool PrintTemplateChoices(const PRINTDLGA* pd, std::vector<zwin::DialogChoice>* out) {
  if (pd->Flags & PD_ENABLEPRINTTEMPLATEHANDLE) {
    void* mem = pd->hPrintTemplate ? GlobalLock(pd->hPrintTemplate) : nullptr;
    if (!mem) {
      zwin::SetCommDlgError(CDERR_NOTEMPLATE);
      return false;
    }
    // The block stays locked while it is parsed, because the parser reads straight from it.
    bool ok = zwin::TemplateChoices(nullptr, nullptr, mem, out);
    GlobalUnlock(pd->hPrintTemplate);
    return ok;
  }
  if (pd->Flags & PD_ENABLEPRINTTEMPLATE) {
    if (!pd->lpPrintTemplateName) {
      zwin::SetCommDlgError(CDERR_NOTEMPLATE);
      return false;
    }
    return zwin::TemplateChoices(pd->hInstance, pd->lpPrintTemplateName, nullptr, out);
  }
  return true;
}

// GTK draws the dialog's own texts in the message locale's language.
bool RunInRegionLanguage(const zdisplay::PrintDialogRequest& req, zdisplay::PrintDialogAnswer* answer) {
  zwin::DialogLanguage language;
  return zdisplay::RunPrintDialog(zdisplay::Current(), req, answer);
}

}  // namespace

BOOL PrintDlgA(LPPRINTDLGA pd) {
  zwin::SetCommDlgError(0);
  if (!pd || pd->lStructSize != sizeof(PRINTDLGA)) {
    zwin::SetCommDlgError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (((pd->Flags & PD_ENABLEPRINTHOOK) && !pd->lpfnPrintHook) ||
      ((pd->Flags & PD_ENABLESETUPHOOK) && !pd->lpfnSetupHook)) {
    zwin::SetCommDlgError(CDERR_NOHOOK);
    return FALSE;
  }
  // A request for an information context is answered with an ordinary device context.
  bool wantDC = (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) != 0;
  // Cleared before anything can fail, so that a caller never finds an old context after FALSE.
  pd->hDC = nullptr;

  if (pd->Flags & PD_RETURNDEFAULT) {
    // Defaults are returned in new blocks, so both handles must be null on entry; the caller's own
    // would otherwise be lost.
    if (pd->hDevMode || pd->hDevNames) {
      zwin::SetCommDlgError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    pd->hDevNames = MakeDevNames(kPdfPrinter, "", true);
    pd->hDevMode = KeepDevMode(nullptr, kPdfPrinter, false);
    if (wantDC) pd->hDC = MakeDC(kPdfPrinter, "", false);
    return TRUE;
  }
  bool setup = (pd->Flags & PD_PRINTSETUP) != 0;
  if (pd->Flags & (PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK))
    zwin::diag::kDialog.Unsupported("PrintDlg: the hook is not called (the desktop's dialog has no window for it)");
  std::vector<zwin::DialogChoice> fromTemplate;
  // The print template belongs to the print dialog, so a setup request does not read it.
  if (!setup && !PrintTemplateChoices(pd, &fromTemplate)) return FALSE;

  zdisplay::PrintDialogRequest req;
  req.owner = zwin::DialogOwner(pd->hwndOwner);
  req.setupOnly = setup;
  req.allowPageRange = !(pd->Flags & PD_NOPAGENUMS);
  req.allowSelection = !(pd->Flags & PD_NOSELECTION);
  req.allowPrintToFile = !(pd->Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE));
  req.minPage = pd->nMinPage;
  req.maxPage = pd->nMaxPage;
  req.fromPage = pd->nFromPage;
  req.toPage = pd->nToPage;
  // A count of 0 is offered as one copy.
  req.copies = pd->nCopies ? pd->nCopies : 1;
  req.collate = (pd->Flags & PD_COLLATE) != 0;
  req.landscape = DevModeLandscape(pd->hDevMode);
  std::vector<zwin::DialogChoice> offered;
  req.choices = zwin::ChoicesToOffer(fromTemplate, &offered);

  zdisplay::PrintDialogAnswer answer;
  if (!RunInRegionLanguage(req, &answer)) {
    zwin::diag::kDialog.Unsupported("no print dialog on this display");
    zwin::SetCommDlgError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  if (!answer.ok) return FALSE;
  if (answer.printToFile && (!req.allowPrintToFile || answer.filePath.empty())) {
    zwin::diag::kDialog.Error("PrintDlg: printing to a file was not offered");
    return FALSE;
  }
  // Without this, a page range left in the answer could make the check below refuse a setup.
  if (setup) answer.range = zdisplay::PrintDialogAnswer::Range::All;  // a setup starts no job
  if (answer.range == zdisplay::PrintDialogAnswer::Range::Pages &&
      (!req.allowPageRange || answer.fromPage > answer.toPage ||
       (pd->nMaxPage && (answer.fromPage < pd->nMinPage || answer.toPage > pd->nMaxPage)))) {
    zwin::diag::kDialog.Error("PrintDlg: the page range is outside %u-%u", pd->nMinPage, pd->nMaxPage);
    return FALSE;
  }
  std::string device = answer.printToFile ? std::string(kPdfPrinter) : zwin::FromUtf8(answer.printerUtf8);
  std::string fileWin = answer.printToFile ? zwin::ToWinPath(answer.filePath) : std::string();
  HDC dc = nullptr;
  if (wantDC && !setup) {
    // Made before the caller's handles are touched, so a failure here leaves hDevNames and
    // hDevMode as they were.
    dc = MakeDC(device, fileWin, answer.landscape);
    if (!dc) {
      zwin::diag::kDialog.Error("PrintDlg: printer \"%s\" has no spooler here", device.c_str());
      zwin::SetCommDlgError(PDERR_CREATEICFAILURE);
      return FALSE;
    }
  }
  // The old block is freed, so any copy the caller kept of this handle is no longer valid.
  if (pd->hDevNames) GlobalFree(pd->hDevNames);
  pd->hDevNames = MakeDevNames(device, fileWin, device == kPdfPrinter);
  pd->hDevMode = KeepDevMode(pd->hDevMode, device, answer.landscape);
  pd->hDC = dc;
  if (setup) return TRUE;  // the printer is chosen; the flags and pages stay
  // The answer's flags are cleared first and then set one by one, so nothing from the request
  // survives. When all pages are chosen, none of the range flags is set.
  pd->Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE | PD_CURRENTPAGE);
  switch (answer.range) {
    case zdisplay::PrintDialogAnswer::Range::Pages:
      pd->Flags |= PD_PAGENUMS;
      pd->nFromPage = WORD(answer.fromPage);
      pd->nToPage = WORD(answer.toPage);
      break;
    case zdisplay::PrintDialogAnswer::Range::Selection: pd->Flags |= PD_SELECTION; break;
    default: break;
  }
  if (answer.printToFile) pd->Flags |= PD_PRINTTOFILE;
  if (answer.collate) pd->Flags |= PD_COLLATE;
  pd->nCopies = WORD(answer.copies > 0 ? answer.copies : 1);
  // Reached only by an accepted print. A cancelled dialog or a setup leaves the thread's choices
  // alone.
  zwin::StoreChoices(std::move(offered), answer.choices);
  return TRUE;
}

BOOL PageSetupDlgA(LPPAGESETUPDLGA psd) {
  zwin::SetCommDlgError(0);
  if (!psd || psd->lStructSize != sizeof(PAGESETUPDLGA)) {
    zwin::SetCommDlgError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (((psd->Flags & PSD_ENABLEPAGESETUPHOOK) && !psd->lpfnPageSetupHook) ||
      ((psd->Flags & PSD_ENABLEPAGEPAINTHOOK) && !psd->lpfnPagePaintHook)) {
    zwin::SetCommDlgError(CDERR_NOHOOK);
    return FALSE;
  }
  // These two values are what a request for defaults returns.
  bool landscape = false;
  std::string device = kPdfPrinter;
  if (psd->Flags & PSD_RETURNDEFAULT) {
    if (psd->hDevMode || psd->hDevNames) {
      zwin::SetCommDlgError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
  } else {
    if (psd->Flags & (PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK))
      zwin::diag::kDialog.Unsupported("PageSetupDlg: the hooks are not called (the desktop's dialog has no window for them)");
    zdisplay::PrintDialogRequest req;
    req.owner = zwin::DialogOwner(psd->hwndOwner);
    req.setupOnly = true;
    req.allowPrintToFile = false;
    // The paper's current orientation, as the caller passed it.
    req.landscape = psd->ptPaperSize.x > psd->ptPaperSize.y;
    zdisplay::PrintDialogAnswer answer;
    if (!RunInRegionLanguage(req, &answer)) {
      zwin::diag::kDialog.Unsupported("no page setup dialog on this display");
      zwin::SetCommDlgError(CDERR_DIALOGFAILURE);
      return FALSE;
    }
    if (!answer.ok) return FALSE;
    landscape = answer.landscape;
    // An answer without a printer name keeps the PDF printer.
    if (!answer.printToFile && !answer.printerUtf8.empty()) device = zwin::FromUtf8(answer.printerUtf8);
    // Freed only once the user has accepted, so a cancel leaves the caller's block valid.
    if (psd->hDevNames) GlobalFree(psd->hDevNames);
  }
  psd->hDevNames = MakeDevNames(device, "", device == kPdfPrinter);
  // A4 with 25 mm margins, in the units asked for (hundredths of mm unless inches).
  bool inches = (psd->Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
  // Lengths come in as tenths of a millimetre. The A4 width 2100 becomes 21000 hundredths of a
  // millimetre, or 2100 * 1000 / 254 = 8267 thousandths of an inch, rounded down; a 25 mm margin
  // becomes 2500 or 984.
  auto unit = [inches](int tenthsMM) { return inches ? LONG(tenthsMM * 1000 / 254) : LONG(tenthsMM * 10); };
  psd->ptPaperSize = landscape ? POINT{unit(kA4Height), unit(kA4Width)} : POINT{unit(kA4Width), unit(kA4Height)};
  // With PSD_MARGINS set the caller's own margins stay, and PSD_MINMARGINS does the same for the
  // smallest ones.
  if (!(psd->Flags & PSD_MARGINS)) psd->rtMargin = {unit(250), unit(250), unit(250), unit(250)};
  if (!(psd->Flags & PSD_MINMARGINS)) psd->rtMinMargin = {0, 0, 0, 0};
  return TRUE;
}
