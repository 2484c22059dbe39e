// Printer DCs: a PDF document per print job. Each page is drawn at 600 dpi on
// an image of the page (so lines, fills and ROPs keep their pixel rules) and
// placed in the PDF at EndPage.
#include <cairo-pdf.h>
#include <strings.h>
#include <unistd.h>

#include <cmath>

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "winnls.h"

namespace zwin {
std::shared_ptr<GdiDC> MakeDC(DCKind kind);              // GdiDC.cpp
HDC NewPrinterDCHandle(std::shared_ptr<GdiDC> dc);      // GdiDC.cpp

namespace {
constexpr int kDpi = 600;
constexpr int kA4Width = 2100, kA4Height = 2970;  // tenths of a millimetre

// Gate for the printer calls below: a valid DC of another kind is turned away with
// ERROR_INVALID_HANDLE just like a bad handle, so callers only return their own failure value.
std::shared_ptr<GdiDC> PrinterOf(HDC hdc) {
  auto dc = LookupDC(hdc);
  if (!dc || dc->kind != DCKind::Printer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc;
}

// A null or empty path gives an empty string, which StartDocA reads as no file chosen. Paths
// starting with a slash are kept as they are; others go through ToPosixPath.
std::string PosixOf(const char* path) {
  if (!path || !*path) return {};
  if (path[0] == '/') return path;
  return ToPosixPath(path);
}

// Moves the page image from the DC into the PDF. EndPage, EndDoc and CloseDoc all end a page here,
// and docSurface must still exist because the page is painted on it.
bool FinishPage(GdiDC& dc) {
  if (!dc.pageStarted) return false;
  // The extra reference keeps the image alive once the DC lets go of it on the next line.
  cairo_surface_t* page = dc.surface ? cairo_surface_reference(dc.surface) : nullptr;
  SetDCSurface(dc, nullptr);
  // Cleared before anything can fail, so a page that could not be written is not finished a second
  // time by CloseDoc.
  dc.pageStarted = false;
  if (!page) return false;
  cairo_t* cr = cairo_create(dc.docSurface);
  // PDF units are points, 72 to the inch, so one page pixel becomes 0.12 point: an image 4961
  // pixels wide covers 595.32 points, the width StartDocA gave the PDF.
  cairo_scale(cr, 72.0 / kDpi, 72.0 / kDpi);
  cairo_set_source_surface(cr, page, 0, 0);
  cairo_paint(cr);
  cairo_show_page(cr);
  // The status has to be read before cairo_destroy, as it belongs to the context.
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(page);
  if (ok) ++dc.pageCount;
  return ok;
}

// Common end of EndDoc and AbortDoc. An open page is finished even when the file is thrown away,
// since that also detaches its image from the DC. outputPath survives, so a later StartDocA that
// names no output writes to the same path again.
void CloseDoc(GdiDC& dc, bool keep) {
  if (dc.pageStarted) FinishPage(dc);
  if (dc.docSurface) {
    cairo_surface_finish(dc.docSurface);
    cairo_surface_destroy(dc.docSurface);
    dc.docSurface = nullptr;
  }
  // Deleted only after the surface is finished, when cairo has no more output to write to the
  // file.
  if (!keep && !dc.outputPath.empty()) unlink(dc.outputPath.c_str());
  dc.docStarted = false;
}
}  // namespace

// Only sets up the DC; the PDF file is not created before StartDocA, so the path may still be
// empty here.
HDC CreatePdfPrinterDC(const char* path, int pageWidthTenthsMM, int pageHeightTenthsMM) {
  if (pageWidthTenthsMM <= 0 || pageHeightTenthsMM <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = MakeDC(DCKind::Printer);
  dc->logPixels = kDpi;
  // 254 tenths of a millimetre make an inch. A4 gives 2100 * 600 / 254 = 4960.6, rounded to 4961
  // pixels, and 2970 gives 7016.
  dc->physWidth = static_cast<int>(std::lround(pageWidthTenthsMM * kDpi / 254.0));
  dc->physHeight = static_cast<int>(std::lround(pageHeightTenthsMM * kDpi / 254.0));
  dc->physOffsetX = dc->physOffsetY = 0;  // a PDF page has no unprintable margin
  // Whole millimetres only: a width of 2159 tenths is reported as 215.
  dc->horzSizeMM = pageWidthTenthsMM / 10;
  dc->vertSizeMM = pageHeightTenthsMM / 10;
  dc->outputPath = PosixOf(path);
  return NewPrinterDCHandle(dc);
}

// Knows the single device name PDF, in any letter case; for another name it returns null without
// setting an error.
HDC CreatePrinterDC(const char* device, const char* output, const DEVMODEA* mode) {
  if (strcasecmp(device, "PDF") != 0) return nullptr;
  // dmOrientation counts only when dmFields marks it as filled in; otherwise the page is portrait.
  // Landscape swaps the A4 sides, giving 7016 by 4961 pixels.
  bool landscape = mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
  // The output names the file the pages go to; an empty one leaves it to StartDoc.
  return landscape ? CreatePdfPrinterDC(output, kA4Height, kA4Width) : CreatePdfPrinterDC(output, kA4Width, kA4Height);
}

}  // namespace zwin

using namespace zwin;

// Opens the PDF and returns a positive job number. The DC's document fields are set only after the
// surface proved usable, so a failed start leaves docStarted false and can be tried again.
int StartDocA(HDC hdc, const DOCINFOA* info) {
  auto dc = PrinterOf(hdc);
  if (!dc) return SP_ERROR;
  if (dc->docStarted) {
    SetLastError(ERROR_BUSY);
    return SP_ERROR;
  }
  // An output named here replaces the one given when the DC was created.
  if (info && info->lpszOutput && *info->lpszOutput) dc->outputPath = PosixOf(info->lpszOutput);
  if (dc->outputPath.empty()) {
    // Nowhere to write: no spooler or print dialog stands behind this DC.
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // Sized from the rounded pixel counts, not from the millimetres, so the page image fills the PDF
  // page exactly.
  cairo_surface_t* pdf = cairo_pdf_surface_create(dc->outputPath.c_str(), dc->physWidth * 72.0 / kDpi,
                                                  dc->physHeight * 72.0 / kDpi);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    SetLastError(ERROR_ACCESS_DENIED);
    return SP_ERROR;
  }
  // The name is in the process code page; the PDF's metadata wants UTF-8 (a
  // byte sequence that is not would leave the document unwritable).
  if (info && info->lpszDocName && *info->lpszDocName)
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, ToUtf8(info->lpszDocName, GetACP()).c_str());
  dc->docSurface = pdf;
  dc->docStarted = true;
  dc->pageCount = 0;
  // Shared by all printer DCs of the process and advanced only on success, so the first job is 1
  // and no id equals an error value.
  static int jobId = 0;
  return ++jobId;
}

// Needs a started document and no open page. Drawing calls then land on a fresh image until
// FinishPage takes it away.
int StartPage(HDC hdc) {
  auto dc = PrinterOf(hdc);
  if (!dc) return SP_ERROR;
  if (!dc->docStarted || dc->pageStarted) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // At four bytes a pixel an A4 page takes about 139 MB (4961 * 7016 * 4), so running out of
  // memory is a real case here.
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dc->physWidth, dc->physHeight);
  if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(page);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return SP_ERROR;
  }
  cairo_t* cr = cairo_create(page);
  // A new cairo image is all zero, which is black in RGB24; paper has to be painted white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  SetDCSurface(*dc, page);
  // Gives up this function's own reference; the page is reached through the DC's surface from here
  // on.
  cairo_surface_destroy(page);
  dc->pageStarted = true;
  return 1;
}

int EndPage(HDC hdc) {
  auto dc = PrinterOf(hdc);
  if (!dc) return SP_ERROR;
  if (!dc->pageStarted) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  if (!FinishPage(*dc)) {
    SetLastError(ERROR_CANTWRITE);
    return SP_ERROR;
  }
  return 1;
}

// Decides from the final state of the PDF surface whether the file is kept: on failure CloseDoc
// deletes it and the call reports ERROR_CANTWRITE.
int EndDoc(HDC hdc) {
  auto dc = PrinterOf(hdc);
  if (!dc) return SP_ERROR;
  if (!dc->docStarted) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  if (dc->pageStarted) FinishPage(*dc);
  // Finishing writes out what cairo still holds, so write errors may show up only now. The status
  // must be taken before CloseDoc destroys the surface.
  cairo_surface_finish(dc->docSurface);
  bool ok = cairo_surface_status(dc->docSurface) == CAIRO_STATUS_SUCCESS;
  CloseDoc(*dc, ok);
  if (!ok) {
    SetLastError(ERROR_CANTWRITE);
    return SP_ERROR;
  }
  return 1;
}

// Succeeds without a started document too, in which case nothing is deleted.
int AbortDoc(HDC hdc) {
  auto dc = PrinterOf(hdc);
  if (!dc) return SP_ERROR;
  if (dc->docStarted) CloseDoc(*dc, false);
  return 1;
}

// Nothing here runs a spooler that would call it back.
int SetAbortProc(HDC hdc, ABORTPROC proc) { return PrinterOf(hdc) ? 1 : SP_ERROR; }

int Escape(HDC hdc, int escape, int cbIn, LPCSTR in, LPVOID out) {
  auto dc = PrinterOf(hdc);
  if (!dc) return 0;
  switch (escape) {
    // The input holds the number of the escape asked about; an input shorter than an int counts as
    // unsupported. Keep this list in step with the cases below.
    case QUERYESCSUPPORT: {
      if (!in || cbIn < static_cast<int>(sizeof(int))) return 0;
      int asked = *reinterpret_cast<const int*>(in);
      return asked == QUERYESCSUPPORT || asked == NEWFRAME || asked == ABORTDOC || asked == GETPHYSPAGESIZE ||
                     asked == GETPRINTINGOFFSET
                 ? 1
                 : 0;
    }
    // Ends the page and opens the next one, so it fails when no page is open and leaves a new
    // blank page behind when it succeeds.
    case NEWFRAME:
      if (EndPage(hdc) <= 0) return SP_ERROR;
      return StartPage(hdc);
    case ABORTDOC: return AbortDoc(hdc);
    case GETPHYSPAGESIZE:
      if (!out) return 0;
      *static_cast<POINT*>(out) = {dc->physWidth, dc->physHeight};
      return 1;
    case GETPRINTINGOFFSET:
      if (!out) return 0;
      *static_cast<POINT*>(out) = {dc->physOffsetX, dc->physOffsetY};
      return 1;
    default: SetLastError(ERROR_CALL_NOT_IMPLEMENTED); return 0;
  }
}

int ExtEscape(HDC hdc, int escape, int cbIn, LPCSTR in, int cbOut, LPSTR out) {
  if (escape == QUERYESCSUPPORT || escape == GETPHYSPAGESIZE || escape == GETPRINTINGOFFSET)
    return Escape(hdc, escape, cbIn, in, out);
  // A bad handle is reported as such before the escape is called unimplemented.
  if (!PrinterOf(hdc)) return 0;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return 0;  // no driver-specific escapes
}
