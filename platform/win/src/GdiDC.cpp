// Device contexts: creation (memory, screen, window surfaces), SaveDC/RestoreDC,
// device capabilities, and the bracket around every drawing call.
#include <strings.h>

#include <mutex>

#include "GdiRender.h"
#include "WinDiag.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"
#include "zwin/GdiSurface.h"

namespace zwin {

HDC CreatePrinterDC(const char* device, const char* output, const DEVMODEA* mode);  // GdiPrint.cpp

namespace {
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Until the display back end hands over the real screen, the screen is memory.
cairo_surface_t* ScreenSurface() {
  static cairo_surface_t* screen = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    return s;
  }();
  return screen;
}

// The 1x1 monochrome bitmap every new memory DC starts with.
HGDIOBJ DefaultBitmap() {
  static HGDIOBJ h = [] {
    auto bm = NewBitmap(1, 1, 1);
    bm->stock = true;
    return AllocGdiHandle(bm);
  }();
  return h;
}

void TakeState(DCState& st) {
  for (HGDIOBJ h : {st.pen, st.brush, st.font, st.bitmap, st.palette})
    if (h) GdiRetain(h);
}

// Releases the selected objects and forgets their handles.
void ReleaseState(DCState& st) {
  for (HGDIOBJ* h : {&st.pen, &st.brush, &st.font, &st.bitmap, &st.palette}) {
    if (*h) GdiRelease(*h);
    *h = nullptr;
  }
}

void DropState(DCState& st) {
  ReleaseState(st);
  st.fontObject.reset();
  if (st.clip) cairo_region_destroy(st.clip);
  st.clip = nullptr;
}

DCState CloneState(const DCState& st) {
  DCState c = st;
  c.clip = st.clip ? cairo_region_copy(st.clip) : nullptr;
  TakeState(c);
  return c;
}

std::shared_ptr<GdiDC> NewDC(DCKind kind) {
  auto dc = std::make_shared<GdiDC>();
  dc->kind = kind;
  dc->st.pen = GetStockObject(BLACK_PEN);
  dc->st.brush = GetStockObject(WHITE_BRUSH);
  dc->st.font = GetStockFont(SYSTEM_FONT);
  dc->st.fontObject = LookupGdi(dc->st.font);
  dc->st.palette = GetStockObject(DEFAULT_PALETTE);
  if (kind == DCKind::Memory) dc->st.bitmap = DefaultBitmap();
  TakeState(dc->st);
  return dc;
}
}  // namespace

GdiDC::~GdiDC() {
  if (docSurface) {
    cairo_surface_finish(docSurface);
    cairo_surface_destroy(docSurface);
  }
  for (auto& s : saved) DropState(s);
  DropState(st);
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
  if (visRgn) cairo_region_destroy(visRgn);
  if (textSource) cairo_pattern_destroy(textSource);
  if (clipMemo.clip) cairo_region_destroy(clipMemo.clip);
  if (clipMemo.from) cairo_region_destroy(clipMemo.from);
}

void RetireDC(GdiDC& dc) {
  // Only the selections: the rest (surface, clip, the font object the text
  // calls read) stays for whoever still holds the object.
  for (auto& s : dc.saved) ReleaseState(s);
  ReleaseState(dc.st);
}

void SetDCSurface(GdiDC& dc, cairo_surface_t* s) {
  dc.clipMemo.valid = false;
  if (dc.cr) cairo_destroy(dc.cr);
  if (dc.surface) cairo_surface_destroy(dc.surface);
  dc.surface = s ? cairo_surface_reference(s) : nullptr;
  dc.cr = s ? cairo_create(s) : nullptr;
  dc.crAntialiasSet = false;
  // A surface cairo could not make (a window wider than it allows) gives a
  // context in error, whose cairo_get_source makes a new pattern at every
  // call that nobody owns. Without a context the DC draws nothing, as each
  // drawing call already handles.
  if (dc.cr && cairo_status(dc.cr) != CAIRO_STATUS_SUCCESS) {
    diag::kGdi.Unsupported("no drawing on a surface in error: %s", cairo_status_to_string(cairo_status(dc.cr)));
    cairo_destroy(dc.cr);
    dc.cr = nullptr;
  }
}

void AttachBitmap(GdiDC& dc) {
  auto bm = LookupGdiAs<GdiBitmap>(dc.st.bitmap);
  dc.selectedBitmap = bm;
  SetDCSurface(dc, bm ? bm->surface : nullptr);
  // Only device-dependent monochrome bitmaps make the DC monochrome; a
  // two-colour DIB section keeps its own colour table.
  dc.bitsPixel = bm && bm->bpp == 1 && !bm->dibSection ? 1 : 32;
}

HDC NewPrinterDCHandle(std::shared_ptr<GdiDC> dc) { return static_cast<HDC>(AllocGdiHandle(std::move(dc))); }
std::shared_ptr<GdiDC> MakeDC(DCKind kind) { return NewDC(kind); }

cairo_region_t* EffectiveClip(const GdiDC& dc) {
  cairo_rectangle_int_t all{0, 0, 0, 0};
  if (dc.surface && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    all.width = cairo_image_surface_get_width(dc.surface);
    all.height = cairo_image_surface_get_height(dc.surface);
  } else if (dc.surface) {
    all.width = dc.physWidth;
    all.height = dc.physHeight;
  }
  cairo_region_t* r = cairo_region_create_rectangle(&all);
  if (dc.visRgn) cairo_region_intersect(r, dc.visRgn);
  if (dc.st.clip) {
    cairo_region_t* c = cairo_region_copy(dc.st.clip);
    cairo_region_translate(c, dc.originX, dc.originY);
    cairo_region_intersect(r, c);
    cairo_region_destroy(c);
  }
  return r;
}

namespace {

// The surface's pixel size (a PDF page has no image to ask).
void SurfaceSize(const GdiDC& dc, int* w, int* h) {
  if (dc.surface && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    *w = cairo_image_surface_get_width(dc.surface);
    *h = cairo_image_surface_get_height(dc.surface);
  } else {
    *w = dc.surface ? dc.physWidth : 0;
    *h = dc.surface ? dc.physHeight : 0;
  }
}

}  // namespace

// A grid repaint draws thousands of cells with one clip, so it is worked out once.
const cairo_region_t* DeviceClip(GdiDC& dc) {
  GdiDC::ClipMemo& m = dc.clipMemo;
  int w = m.width, h = m.height;
  // A new surface resets the memo (SetDCSurface), so an image surface's size
  // needs no asking again.
  if (!m.valid || m.surface != dc.surface || !m.image) SurfaceSize(dc, &w, &h);
  bool same = m.valid && m.surface == dc.surface && m.width == w && m.height == h && m.originX == dc.originX &&
              m.originY == dc.originY &&
              (dc.st.clip ? m.from && cairo_region_equal(m.from, dc.st.clip) : !m.from);
  if (!same) {
    if (m.clip) cairo_region_destroy(m.clip);
    if (m.from) cairo_region_destroy(m.from);
    m.clip = EffectiveClip(dc);
    m.from = dc.st.clip ? cairo_region_copy(dc.st.clip) : nullptr;
    m.surface = dc.surface;
    m.image = dc.surface && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE;
    m.width = w;
    m.height = h;
    m.originX = dc.originX;
    m.originY = dc.originY;
    cairo_rectangle_int_t all{0, 0, w, h}, box;
    cairo_region_get_extents(m.clip, &box);
    m.whole = cairo_region_num_rectangles(m.clip) == 1 && box.x == all.x && box.y == all.y &&
              box.width == all.width && box.height == all.height;
    m.valid = true;
  }
  return m.clip;
}

namespace {

// The effective clip; null when it is the whole surface.
const cairo_region_t* MemoClip(GdiDC& dc) {
  const cairo_region_t* clip = DeviceClip(dc);
  return dc.clipMemo.whole ? nullptr : clip;
}

}  // namespace

bool BeginDeviceDraw(GdiDC& dc) {
  if (!dc.cr) return false;
  GdiBitmap* bm = dc.kind == DCKind::Memory ? dc.selectedBitmap.get() : nullptr;
  if (bm) bm->PullBits();
  cairo_save(dc.cr);
  // Between brackets cr has no clip and the identity matrix: only the clip
  // (when there is one) and the origin go on.
  if (const cairo_region_t* clip = MemoClip(dc)) {
    cairo_new_path(dc.cr);
    for (int i = 0, n = cairo_region_num_rectangles(clip); i < n; ++i) {
      cairo_rectangle_int_t rc;
      cairo_region_get_rectangle(clip, i, &rc);
      cairo_rectangle(dc.cr, rc.x, rc.y, rc.width, rc.height);
    }
    cairo_clip(dc.cr);
  }
  if (dc.originX || dc.originY) cairo_translate(dc.cr, dc.originX, dc.originY);
  cairo_set_antialias(dc.cr, CAIRO_ANTIALIAS_NONE);
  return true;
}

void EndDeviceDraw(GdiDC& dc) {
  if (!dc.cr) return;
  cairo_restore(dc.cr);
  cairo_surface_flush(dc.surface);
  GdiBitmap* bm = dc.kind == DCKind::Memory ? dc.selectedBitmap.get() : nullptr;
  if (bm) {
    if (bm->bpp == 1) bm->SnapMonochrome();
    bm->PushBits();
  }
}

namespace {
// A DIB section whose bits are not the surface's own, or a monochrome bitmap:
// text must bring its pixels in and out.
GdiBitmap* SyncedBitmap(const GdiDC& dc) {
  GdiBitmap* bm = dc.kind == DCKind::Memory ? dc.selectedBitmap.get() : nullptr;
  return bm && ((bm->dibSection && !bm->direct) || bm->bpp == 1) ? bm : nullptr;
}
}  // namespace

bool BeginTextDraw(GdiDC& dc, bool* light) {
  *light = false;
  if (!dc.cr) return false;
  // The memo says the whole surface and nothing it was made from changed: no
  // need to ask MemoClip.
  const GdiDC::ClipMemo& m = dc.clipMemo;
  bool whole = m.valid && m.whole && m.image && !m.from && !dc.st.clip && m.surface == dc.surface && !dc.originX &&
               !dc.originY && m.originX == 0 && m.originY == 0;
  if (__builtin_expect(!whole, 0) && (dc.originX || dc.originY || MemoClip(dc))) return BeginDeviceDraw(dc);
  if (GdiBitmap* bm = SyncedBitmap(dc)) bm->PullBits();
  // Nothing sets another antialias on cr outside a save, so once is enough.
  if (!dc.crAntialiasSet) cairo_set_antialias(dc.cr, CAIRO_ANTIALIAS_NONE);
  dc.crAntialiasSet = true;
  *light = true;
  return true;
}

void EndTextDraw(GdiDC& dc, bool light) {
  if (!light) return EndDeviceDraw(dc);
  cairo_surface_flush(dc.surface);
  if (GdiBitmap* bm = SyncedBitmap(dc)) {
    if (bm->bpp == 1) bm->SnapMonochrome();
    bm->PushBits();
  }
}

COLORREF ResolvePaletteColor(const GdiDC& dc, COLORREF c) {
  if ((c >> 24) == 0x01) {  // PALETTEINDEX: the default palette's first entries
    static const COLORREF kPal[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                      RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                      RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    c = kPal[(c & 0xFFFF) % 16];
  }
  c &= 0xFFFFFF;
  if (dc.bitsPixel == 1) {
    int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
    return sum >= 384 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  return c;
}

HDC CreateSurfaceDC(cairo_surface_t* surface, int originX, int originY, HRGN clipInSurface) {
  if (!surface) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = NewDC(DCKind::Surface);
  SetDCSurface(*dc, surface);
  dc->originX = originX;
  dc->originY = originY;
  if (clipInSurface) {
    auto r = LookupGdiAs<GdiRegion>(clipInSurface);
    if (!r) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    dc->visRgn = cairo_region_copy(r->rgn);
  }
  return static_cast<HDC>(AllocGdiHandle(dc));
}

void DeleteSurfaceDC(HDC hdc) {
  auto dc = LookupDC(hdc);
  if (dc && dc->kind == DCKind::Surface) FreeGdiHandle(hdc);
}

void SetSurfaceDCWindow(HDC hdc, HWND hwnd) {
  if (auto dc = LookupDC(hdc)) dc->hwnd = hwnd;
}

}  // namespace zwin

using namespace zwin;

HDC CreateCompatibleDC(HDC hdc) {
  std::shared_ptr<GdiDC> ref;
  if (hdc) {
    ref = LookupDC(hdc);
    if (!ref) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  auto dc = NewDC(DCKind::Memory);
  if (ref) dc->logPixels = ref->logPixels;
  AttachBitmap(*dc);
  return static_cast<HDC>(AllocGdiHandle(dc));
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init) {
  bool display = (driver && strcasecmp(driver, "DISPLAY") == 0) ||
                 (!driver && device && strcasecmp(device, "DISPLAY") == 0);
  if (display) {
    auto dc = NewDC(DCKind::Screen);
    SetDCSurface(*dc, ScreenSurface());
    return static_cast<HDC>(AllocGdiHandle(dc));
  }
  const char* name = device ? device : driver;
  if (name) {
    if (HDC pdc = CreatePrinterDC(name, output, init)) return pdc;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init) {
  return CreateDCA(driver, device, output, init);
}

BOOL DeleteDC(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  dc.reset();
  FreeGdiHandle(hdc);
  return TRUE;
}

int SaveDC(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return 0;
  dc->saved.push_back(CloneState(dc->st));
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  int target = savedDC < 0 ? depth + savedDC + 1 : savedDC;
  if (savedDC == 0 || target < 1 || target > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HGDIOBJ oldBitmap = dc->st.bitmap;
  DCState restored = dc->saved[target - 1];  // handles move over with their retains
  dc->saved[target - 1].clip = nullptr;
  for (int i = depth - 1; i >= target; --i) DropState(dc->saved[i]);
  dc->saved.resize(target - 1);
  std::swap(dc->st, restored);
  if (dc->st.bitmap != oldBitmap) {
    if (auto bm = LookupGdiAs<GdiBitmap>(dc->st.bitmap)) bm->selectedIn = dc.get();
    AttachBitmap(*dc);
  }
  DropState(restored);
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return 0;
  bool printer = dc->kind == DCKind::Printer;
  int w = printer ? dc->physWidth - 2 * dc->physOffsetX : kScreenWidth;
  int h = printer ? dc->physHeight - 2 * dc->physOffsetY : kScreenHeight;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return printer ? dc->horzSizeMM : (w * 254 + dc->logPixels * 5) / (dc->logPixels * 10);
    case VERTSIZE: return printer ? dc->vertSizeMM : (h * 254 + dc->logPixels * 5) / (dc->logPixels * 10);
    case HORZRES: return w;
    case VERTRES: return h;
    case DESKTOPHORZRES: return w;
    case DESKTOPVERTRES: return h;
    case BITSPIXEL: return dc->bitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMMARKERS:
    case NUMFONTS: return 0;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return dc->logPixels;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case CLIPCAPS: return CLIP_RECTANGLE;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
             RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB | (printer ? RC_BANDING : 0);
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case PHYSICALWIDTH: return printer ? dc->physWidth : 0;
    case PHYSICALHEIGHT: return printer ? dc->physHeight : 0;
    case PHYSICALOFFSETX: return printer ? dc->physOffsetX : 0;
    case PHYSICALOFFSETY: return printer ? dc->physOffsetY : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return printer ? 0 : 60;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return 0x3F;
    case COLORMGMTCAPS: return 0;
    default: return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_BITMAP: return dc->st.bitmap;
    case OBJ_PAL: return dc->st.palette;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND WindowFromDC(HDC hdc) {
  auto dc = LookupDC(hdc);
  return dc ? dc->hwnd : nullptr;
}

BOOL GetDCOrgEx(HDC hdc, LPPOINT point) {
  auto dc = LookupDC(hdc);
  if (!dc || !point) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  point->x = dc->originX;
  point->y = dc->originY;
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }

DWORD GetLayout(HDC hdc) {
  auto dc = LookupDC(hdc);
  return dc ? dc->st.layout : GDI_ERROR;
}

// Mirrored (right-to-left) layouts are not drawn here, so asking for one fails.
DWORD SetLayout(HDC hdc, DWORD layout) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return GDI_ERROR;
  if (layout & LAYOUT_RTL) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return GDI_ERROR;
  }
  DWORD old = dc->st.layout;
  dc->st.layout = layout;
  return old;
}
