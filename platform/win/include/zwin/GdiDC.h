#pragma once
// Inside GDI: the object table, the device context and its state, and the
// helpers every drawing call (lines, fills, blits, text) goes through.
// Not part of the Windows surface; included by the GDI and text sources.
#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../wingdi.h"

namespace zwin {

// --- objects -----------------------------------------------------------------

// Every GDI object (pen, brush, font, bitmap, region, palette, DC) derives from
// GdiObject and lives in the GDI handle table (separate from kernel handles),
// so SelectObject/DeleteObject/GetObject/GetObjectType dispatch by Type().
class GdiObject {
 public:
  virtual ~GdiObject() = default;
  // OBJ_PEN, OBJ_EXTPEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, OBJ_PAL,
  // OBJ_DC, OBJ_MEMDC.
  virtual DWORD Type() const = 0;
  // GetObjectA: with buf NULL the size needed; else copies up to cb bytes of the
  // object's description (LOGPEN, LOGBRUSH, LOGFONTA, BITMAP...) and returns the
  // bytes written; 0 when the object has no description.
  virtual int GetObjectData(int cb, void* buf) const { return 0; }

  bool stock = false;          // GetStockObject objects: DeleteObject ignores them
  int selectCount = 0;         // DC states (current and saved) holding it
  bool deletePending = false;  // DeleteObject while selected: freed on release
};

// Adds an object to the GDI table; never NULL.
HGDIOBJ AllocGdiHandle(std::shared_ptr<GdiObject> object);
// Look-ups go through a small per-thread cache of the last handles seen,
// dropped whenever any handle leaves the table, so a freed handle never
// finds its old object.
std::shared_ptr<GdiObject> LookupGdi(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> LookupGdiAs(HGDIOBJ handle) {
  return std::dynamic_pointer_cast<T>(LookupGdi(handle));
}
// Removes the handle from the table (the object dies with its last reference).
bool FreeGdiHandle(HGDIOBJ handle);
// Selection bookkeeping: a DC state took / dropped the object. Release frees a
// handle whose DeleteObject was deferred (the object may die with it).
void GdiRetain(HGDIOBJ handle);
void GdiRelease(HGDIOBJ handle);
void GdiRelease(GdiObject& object, HGDIOBJ handle);

// Stock fonts (SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT, OEM_FIXED_FONT,
// ANSI_FIXED_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT) come from the text
// side: it defines this function (marking the objects stock); a weak default
// answers NULL. GetStockObject and every new DC's default font call it.
HGDIOBJ GetStockFont(int stockIndex);

// --- the objects drawing uses ------------------------------------------------

struct GdiPen : GdiObject {
  DWORD Type() const override { return extended ? OBJ_EXTPEN : OBJ_PEN; }
  int GetObjectData(int cb, void* buf) const override;
  bool extended = false;  // made by ExtCreatePen
  DWORD style = PS_SOLID; // full style incl. PS_GEOMETRIC, end cap, join
  int width = 1;          // logical units (0 = 1 device pixel)
  COLORREF color = 0;
  LOGBRUSH brush{};       // ExtCreatePen's brush
  std::vector<DWORD> userStyle;  // PS_USERSTYLE dashes
};

struct GdiBitmap;

struct GdiBrush : GdiObject {
  DWORD Type() const override { return OBJ_BRUSH; }
  int GetObjectData(int cb, void* buf) const override;
  UINT style = BS_SOLID;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN, BS_DIBPATTERN
  COLORREF color = 0;
  ULONG_PTR hatch = 0;    // HS_* or the pattern bitmap handle as given
  std::shared_ptr<GdiBitmap> pattern;  // a copy of the pattern bitmap
};

// A bitmap is a cairo image surface: CAIRO_FORMAT_RGB24 for colour (also the
// store of monochrome bitmaps, whose pixels are kept exactly black or white).
// A DIB section whose bits cairo can't address directly (bottom-up, < 32 bpp)
// keeps its own bits and is synchronised around each drawing call.
struct GdiBitmap : GdiObject {
  ~GdiBitmap() override;
  DWORD Type() const override { return OBJ_BITMAP; }
  int GetObjectData(int cb, void* buf) const override;

  cairo_surface_t* surface = nullptr;  // owned reference
  int width = 0, height = 0;
  int bpp = 32;             // 1 = monochrome
  bool dibSection = false;
  bool topDown = false;     // DIB rows are stored top row first
  void* bits = nullptr;     // DIB section pixel store (caller-visible)
  bool bitsOwned = false;
  bool direct = false;      // surface renders straight into bits
  std::vector<RGBQUAD> colors;  // DIB colour table (<= 8 bpp)
  int dibStride = 0;        // bytes per DIB row
  SIZE dimension{};         // SetBitmapDimensionEx
  void* selectedIn = nullptr;  // the GdiDC holding it selected, if any
  // A 32-bpp device bitmap's pixels as SetBitmapBits last gave them, top byte
  // included (the surface has no room for it): a pixel that still shows that
  // colour reads back whole, a drawn one with 0 there, as GDI writes them.
  std::vector<uint32_t> setPixels;

  // DIB section: copy the caller's bits into the surface / the surface into
  // the bits (no-ops for direct or plain bitmaps).
  void PullBits();
  void PushBits();
  // Monochrome bitmaps: snap every pixel to black or white after drawing.
  void SnapMonochrome();
};

struct GdiRegion : GdiObject {
  ~GdiRegion() override;
  DWORD Type() const override { return OBJ_REGION; }
  cairo_region_t* rgn = nullptr;  // owned; device coordinates
};

// --- the device context --------------------------------------------------------

enum class DCKind { Screen, Memory, Surface, Printer, Info };

// Everything SaveDC/RestoreDC keep. Selected objects are handles; each one is
// retained (GdiRetain) by every state that holds it.
struct DCState {
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  std::shared_ptr<GdiObject> fontObject;  // the object behind font, so text calls need no look-up
  HGDIOBJ bitmap = nullptr;   // memory DCs
  HGDIOBJ palette = nullptr;
  cairo_region_t* clip = nullptr;  // device coordinates relative to the DC origin; NULL = none (owned)

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  int textCharExtra = 0;            // SetTextCharacterExtra (text side)
  int breakExtra = 0, breakCount = 0;  // SetTextJustification (text side)
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  DWORD layout = 0;

  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
  POINT viewportOrg{0, 0};
  SIZE viewportExt{1, 1};
  POINT brushOrg{0, 0};
  POINT curPos{0, 0};               // logical
  int arcDirection = AD_COUNTERCLOCKWISE;
};

struct GdiDC : GdiObject {
  ~GdiDC() override;
  DWORD Type() const override { return kind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC; }

  DCKind kind = DCKind::Memory;
  cairo_surface_t* surface = nullptr;  // owned reference; the selected bitmap's for memory DCs
  cairo_t* cr = nullptr;               // on surface; state restored after each call
  bool crAntialiasSet = false;         // cr's own (unsaved) antialias is already NONE
  int originX = 0, originY = 0;        // DC device (0,0) in the surface
  cairo_region_t* visRgn = nullptr;    // surface coordinates; NULL = whole surface (owned)
  HWND hwnd = nullptr;                 // WindowFromDC
  int logPixels = 96;
  int bitsPixel = 32;                  // 1 while a monochrome bitmap is selected
  int physWidth = 0, physHeight = 0;   // printers: page in device pixels
  int physOffsetX = 0, physOffsetY = 0;
  int horzSizeMM = 0, vertSizeMM = 0;

  DCState st;
  std::vector<DCState> saved;          // SaveDC stack

  // BeginPath..EndPath: the straight segments drawn meanwhile, in device
  // coordinates, one point list a figure (GdiPath.cpp).
  struct Path {
    bool open = false;    // recording: drawing calls add to it and draw nothing
    bool closed = false;  // ended, ready for PathToRegion
    std::vector<std::vector<POINT>> figures;
  } path;

  // Memory DCs: the bitmap behind st.bitmap, kept by AttachBitmap so drawing
  // needs no lookup.
  std::shared_ptr<GdiBitmap> selectedBitmap;
  // The text calls' last solid source on cr and its colour (a reference of
  // its own, so the pointer names no other pattern): while cr still has it as
  // its source, the next text of that colour sets nothing.
  cairo_pattern_t* textSource = nullptr;
  COLORREF textSourceColor = 0;
  // BeginDeviceDraw's memo of the effective clip, reused while what it was
  // made from (the clip, the surface and its size, the origin) is the same.
  struct ClipMemo {
    bool valid = false;
    bool whole = false;                // the whole surface: nothing to clip
    cairo_region_t* clip = nullptr;    // surface coordinates (owned)
    cairo_region_t* from = nullptr;    // a copy of st.clip it came from; null when none (owned)
    cairo_surface_t* surface = nullptr;
    bool image = false;                // an image surface: its size is fixed
    int width = 0, height = 0, originX = 0, originY = 0;
  } clipMemo;

  // Printer DCs (PDF): pages are drawn on an image of the page and placed in the document.
  bool docStarted = false, pageStarted = false;
  int pageCount = 0;
  cairo_surface_t* docSurface = nullptr;  // the PDF while a document is open (owned)
  std::string outputPath;                 // POSIX path of the document
};

std::shared_ptr<GdiDC> LookupDC(HDC hdc);
std::shared_ptr<GdiDC> FindDC(HDC hdc);
// The same, setting ERROR_INVALID_HANDLE when the handle is not a DC.
std::shared_ptr<GdiDC> LookupDCOrFail(HDC hdc);

// The calling thread's cache of handles (GdiObjects.cpp), the part DCRef
// reads in line.
namespace gdicache {
struct Block;
struct Slot {
  Block* block;   // the references; null before the first look-up and once the thread ends
  uint64_t seen;  // gFreed when the entries were last good
  HDC dcHandle;   // the last DC looked up (its reference is in block)
  GdiDC* dc;
  bool ended;
};
extern thread_local constinit Slot tSlot;
extern std::atomic<uint64_t> gFreed;  // handles freed so far, in any thread
}  // namespace gdicache

// The DC behind a handle for the length of one call, for the calls made
// thousands of times a repaint: the thread's cache keeps the last DC it
// looked up, so a hit takes no lock and no reference. Null (and the last
// error untouched) when the handle is not a DC. The pointer is good until the
// DC is deleted; a call holding one must not delete it.
class DCRef {
 public:
  explicit DCRef(HDC hdc) {
    const gdicache::Slot& s = gdicache::tSlot;
    if (__builtin_expect(s.dcHandle == hdc && hdc && s.seen == gdicache::gFreed.load(std::memory_order_acquire), 1))
      dc_ = s.dc;
    else
      Find(hdc);
  }
  ~DCRef() {
    if (__builtin_expect(own_ != nullptr, 0)) Drop();
  }
  DCRef(const DCRef&) = delete;
  DCRef& operator=(const DCRef&) = delete;
  GdiDC* get() const { return dc_; }
  GdiDC* operator->() const { return dc_; }
  GdiDC& operator*() const { return *dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  void Find(HDC hdc);
  void Drop();
  GdiDC* dc_ = nullptr;
  std::shared_ptr<GdiDC>* own_ = nullptr;  // a reference of its own once the thread's cache is gone (thread exit)
};

// Deleting a DC releases what its states hold at once, even while another
// thread's cache still keeps the object (GdiDC.cpp).
void RetireDC(GdiDC& dc);

// A printer DC writing a PDF document to path (a Windows or POSIX path; "" =
// StartDoc's lpszOutput decides) with pages of the given size in tenths of a
// millimetre, at 600 dots per inch.
HDC CreatePdfPrinterDC(const char* path, int pageWidthTenthsMM, int pageHeightTenthsMM);

// --- coordinates -----------------------------------------------------------------

// Device pixels per logical unit along x / y (signed: negative when the axis
// flips). MM_TEXT keeps both extents at 1, so the usual case needs no division.
inline double ScaleX(const DCState& st) {
  return st.mapMode == MM_TEXT ? 1.0 : static_cast<double>(st.viewportExt.cx) / st.windowExt.cx;
}
inline double ScaleY(const DCState& st) {
  return st.mapMode == MM_TEXT ? 1.0 : static_cast<double>(st.viewportExt.cy) / st.windowExt.cy;
}
// Logical -> device (relative to the DC origin), rounded as GDI does.
POINT ScaledLogicalToDevice(const DCState& st, int x, int y);  // modes other than MM_TEXT
inline POINT LogicalToDevice(const DCState& st, int x, int y) {
  if (st.mapMode == MM_TEXT) return {x - st.windowOrg.x + st.viewportOrg.x, y - st.windowOrg.y + st.viewportOrg.y};
  return ScaledLogicalToDevice(st, x, y);
}
inline void LogicalToDevice(const DCState& st, double x, double y, double* dx, double* dy) {
  *dx = (x - st.windowOrg.x) * ScaleX(st) + st.viewportOrg.x;
  *dy = (y - st.windowOrg.y) * ScaleY(st) + st.viewportOrg.y;
}
POINT DeviceToLogical(const DCState& st, int x, int y);
// A logical rectangle in device coordinates, normalised (left <= right).
inline RECT LogicalRectToDevice(const DCState& st, const RECT& r) {
  POINT a = LogicalToDevice(st, r.left, r.top);
  POINT b = LogicalToDevice(st, r.right, r.bottom);
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
}

// --- drawing -----------------------------------------------------------------------

// The clip that drawing obeys, in surface coordinates: the DC clip (moved by the
// origin), intersected with the visible area and the surface bounds. Caller owns.
cairo_region_t* EffectiveClip(const GdiDC& dc);
// The same clip kept on the DC and worked out again only when the DC clip, the
// origin or the surface changed: the DC owns it, and it holds until the next
// change of those (a call per shape would otherwise build and free regions).
const cairo_region_t* DeviceClip(GdiDC& dc);

// Every call that touches pixels brackets its work with these: Begin saves cr,
// brings DIB bits into the surface, translates cr to the DC origin (so cr works
// in device pixels), applies the effective clip and sets CAIRO_ANTIALIAS_NONE
// (text may turn antialiasing back on for glyphs). End restores cr, flushes,
// writes DIB bits back and snaps monochrome bitmaps. False (and no End needed)
// when the DC has no surface to draw on.
bool BeginDeviceDraw(GdiDC& dc);
void EndDeviceDraw(GdiDC& dc);
// The same for the text calls, which set their own source and font and put
// back any matrix they change: with no clip to apply and no origin to move
// to, cr's state is left as it is (no save and restore), so that a run of
// cells in one font keeps its scaled font from call to call.
bool BeginTextDraw(GdiDC& dc, bool* light);
void EndTextDraw(GdiDC& dc, bool light);

// The colour a COLORREF gives on this DC (PALETTEINDEX etc. fold to RGB;
// monochrome DCs snap to black or white).
COLORREF ResolvePaletteColor(const GdiDC& dc, COLORREF c);
inline COLORREF ResolveColor(const GdiDC& dc, COLORREF c) {
  if ((c >> 24) != 0x01 && dc.bitsPixel != 1) return c & 0xFFFFFF;
  return ResolvePaletteColor(dc, c);
}

}  // namespace zwin
