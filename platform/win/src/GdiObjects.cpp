// The GDI object table, pens, brushes, palettes, stock objects, and the calls
// that dispatch on an object's type (SelectObject, DeleteObject, GetObject).
#include <atomic>
#include <cstring>
#include <mutex>

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"
#include "zwin/HandleTable.h"

namespace zwin {
namespace {
using GdiTable = HandleTable<GdiObject, HGDIOBJ>;
// The function-local static is built on first use, under the language's guarantee that only one
// thread initialises it.
GdiTable& Table() {
  // Lives until exit: objects may be freed late.
  static GdiTable* table = new GdiTable(0x10000, 4);
  return *table;
}

// The size convention behind the GetObjectData methods here: a null buffer asks for the full size,
// otherwise at most cb bytes are copied and that number is returned. With size 16 and cb 10, 10
// bytes are copied; cb of zero or less copies nothing.
int CopyOut(const void* src, int size, int cb, void* buf) {
  if (!buf) return size;
  int n = cb < size ? cb : size;
  if (n <= 0) return 0;
  std::memcpy(buf, src, n);
  return n;
}
}  // namespace

// --- the per-thread cache ------------------------------------------------------
//
// A repaint asks for the same few handles thousands of times (the DC, the
// fonts it switches between), so each thread keeps the last DC and a few
// objects it looked up, with their references. Every handle leaving the table
// bumps a count; a cache that saw another count is dropped whole before its
// next use. A thread's own frees take its entry out first, so what it deletes
// dies at once as before.

namespace gdicache {

// FreeGdiHandle raises this after the table has given up the handle. Threads compare it with their
// own tSlot.seen to tell whether their cached entries may be stale.
std::atomic<uint64_t> gFreed{0};

// The references behind a thread's slot.
struct Block {
  // Must stay a power of two, because SlotOf masks with kSlots - 1.
  static constexpr size_t kSlots = 8;
  std::shared_ptr<GdiDC> dc;  // behind Slot::dc
  // handles[i] and objects[i] form a pair and must change together; a null handle marks an empty
  // slot.
  HGDIOBJ handles[kSlots] = {};
  std::shared_ptr<GdiObject> objects[kSlots];
};

// Constant initialisation lets the lookup paths read the slot without running a thread-local
// initialiser first.
thread_local constinit Slot tSlot{};

}  // namespace gdicache

namespace {
using gdicache::Block;
using gdicache::gFreed;
using gdicache::tSlot;

// Frees the thread's block when it ends; later calls look up uncached.
struct CacheReaper {
  ~CacheReaper() {
    Block* b = tSlot.block;
    // The slot is cleared and marked ended before the block is deleted. Destructors run by the
    // delete may look handles up, and they must then find no block and no leave to make another.
    tSlot = {};
    tSlot.ended = true;
    delete b;  // the objects it kept go with it
  }
};
thread_local CacheReaper tReaper;

// Drops the two lowest bits and keeps the next three: 0x10010 becomes 0x4004, which gives slot 4.
// Handles 32 apart share a slot, and the later one replaces the earlier.
size_t SlotOf(HGDIOBJ h) { return (reinterpret_cast<uintptr_t>(h) >> 2) & (Block::kSlots - 1); }

// Hands the reference to the caller instead of dropping it, so that the DC's destructor runs only
// once the slot no longer names it.
void ForgetDC(Block& b, std::shared_ptr<GdiDC>* out) {
  *out = std::move(b.dc);
  tSlot.dcHandle = nullptr;
  tSlot.dc = nullptr;
}

// Makes the thread's block or brings it up to date (out of line: the common
// case is the check in Cache).
__attribute__((noinline)) Block* RefreshCache() {
  Block* b = tSlot.block;
  if (!b) {
    // A block made now would never be deleted, as the reaper has already run.
    if (tSlot.ended) return nullptr;
    (void)&tReaper;  // registers the reaper
    b = tSlot.block = new Block;
    // The count is taken while the block is empty, so a free after this point shows up as a
    // mismatch before an entry is reused.
    tSlot.seen = gFreed.load(std::memory_order_acquire);
    return b;
  }
  // Dropped references die after the cache is consistent again: their
  // destructors may look handles up.
  std::shared_ptr<GdiDC> dc;
  ForgetDC(*b, &dc);
  std::shared_ptr<GdiObject> objects[Block::kSlots];
  for (size_t i = 0; i < Block::kSlots; ++i) {
    objects[i] = std::move(b->objects[i]);
    b->handles[i] = nullptr;
  }
  // Read before new entries are cached. Taking it after a lookup could hide a free that happened
  // in between.
  tSlot.seen = gFreed.load(std::memory_order_acquire);
  return b;
}

// The thread's block with no handle freed since its entries were taken, or
// null once the thread is ending.
inline Block* Cache() {
  Block* b = tSlot.block;
  // The acquire load pairs with the increment in FreeGdiHandle. A match costs one comparison and
  // means the whole block can be used.
  if (__builtin_expect(b && tSlot.seen == gFreed.load(std::memory_order_acquire), 1)) return b;
  return RefreshCache();
}

bool IsDCType(DWORD t) { return t == OBJ_DC || t == OBJ_MEMDC; }

// The table holds all kinds of GDI object, so the type must be checked before the static cast.
std::shared_ptr<GdiDC> TableDC(HDC hdc) {
  std::shared_ptr<GdiObject> o = Table().Lookup(hdc);
  if (!o || !IsDCType(o->Type())) return nullptr;
  return std::static_pointer_cast<GdiDC>(std::move(o));
}

// The cached DC for hdc, caching it on a miss; null when hdc is no DC.
const std::shared_ptr<GdiDC>* CachedDC(Block& b, HDC hdc) {
  // The test for a non-null hdc matters: an empty slot has a null dcHandle and would otherwise
  // match a null hdc.
  if (tSlot.dcHandle == hdc && hdc) return &b.dc;
  std::shared_ptr<GdiDC> dc = hdc ? TableDC(hdc) : nullptr;
  // A failed lookup leaves the DC cached earlier in place.
  if (!dc) return nullptr;
  std::swap(b.dc, dc);  // the one replaced dies after the cache is set
  tSlot.dcHandle = hdc;
  tSlot.dc = b.dc.get();
  // Points into the block, so it holds only until this thread caches another DC or drops its
  // cache. Callers that keep the DC longer copy the shared_ptr.
  return &b.dc;
}

}  // namespace

HGDIOBJ AllocGdiHandle(std::shared_ptr<GdiObject> object) { return Table().Alloc(std::move(object)); }

namespace {
// The slow path of LookupGdi: a null handle, a stale cache, no block yet, or another handle in the
// slot. Failed lookups are not cached, and a thread that is ending goes straight to the table.
__attribute__((noinline)) std::shared_ptr<GdiObject> LookupGdiMiss(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Block* b = Cache();
  if (!b) return Table().Lookup(handle);
  size_t i = SlotOf(handle);
  // Tested after Cache(), which may just have emptied the slots.
  if (b->handles[i] != handle) {
    std::shared_ptr<GdiObject> o = Table().Lookup(handle);
    if (!o) return nullptr;
    std::swap(b->objects[i], o);  // the one replaced dies after the cache is set
    b->handles[i] = handle;
  }
  return b->objects[i];
}
}  // namespace

// Returns a counted reference, so the object outlives a later free or cache change. The inline
// test repeats what Cache() checks to spare the common hit a call; the null test keeps a null
// handle from matching an empty slot.
std::shared_ptr<GdiObject> LookupGdi(HGDIOBJ handle) {
  Block* b = tSlot.block;
  size_t i = SlotOf(handle);
  if (__builtin_expect(b && b->handles[i] == handle && handle && tSlot.seen == gFreed.load(std::memory_order_acquire), 1))
    return b->objects[i];
  return LookupGdiMiss(handle);
}

bool FreeGdiHandle(HGDIOBJ handle) {
  // This thread's references go first, so that the object dies here when the
  // table's is the last.
  std::shared_ptr<GdiObject> mine;
  std::shared_ptr<GdiDC> mineDC;
  // Brings the cache up to date first, so that the comparison with the old count below can
  // succeed.
  Block* b = Cache();
  if (b && handle) {
    size_t i = SlotOf(handle);
    if (b->handles[i] == handle) {
      mine = std::move(b->objects[i]);
      b->handles[i] = nullptr;
    }
    if (tSlot.dcHandle == handle) ForgetDC(*b, &mineDC);
  }
  // Holds the object past its removal from the table, since its type is still needed and RetireDC
  // works on it.
  std::shared_ptr<GdiObject> o = Table().Lookup(handle);
  // An unknown handle, or one another thread freed first, ends here without raising the count.
  if (!o || !Table().Free(handle)) return false;
  // If the count was 7 and this cache had seen 7, it moves on to 8 and keeps its other entries. If
  // another thread freed something meanwhile, before is 8, the values differ and the next Cache()
  // call drops everything.
  uint64_t before = gFreed.fetch_add(1, std::memory_order_acq_rel);
  // Nothing else changed since this cache was good: it stays good.
  if (b && tSlot.seen == before) tSlot.seen = before + 1;
  // With the cache's former references gone, o is the only one this function still holds.
  mine.reset();
  mineDC.reset();
  if (IsDCType(o->Type())) RetireDC(static_cast<GdiDC&>(*o));
  return true;  // the object dies here unless another thread's cache still holds it
}

// Counts a selection, which is separate from shared ownership: selectCount decides whether
// DeleteObject may free the handle at once. An unknown handle is ignored.
void GdiRetain(HGDIOBJ handle) {
  if (auto o = LookupGdi(handle)) ++o->selectCount;
}

// Ends one selection. When the last ends, a bitmap may enter another DC and a deletion put off by
// DeleteObject is carried out. The caller must hold a reference, because FreeGdiHandle can drop
// the table's.
void GdiRelease(GdiObject& o, HGDIOBJ handle) {
  if (--o.selectCount > 0) return;
  o.selectCount = 0;
  if (o.Type() == OBJ_BITMAP) static_cast<GdiBitmap&>(o).selectedIn = nullptr;
  if (o.deletePending) FreeGdiHandle(handle);
}

void GdiRelease(HGDIOBJ handle) {
  if (auto o = LookupGdi(handle)) GdiRelease(*o, handle);
}

// A weak default: another definition linked into the program takes its place. With this one, the
// font indexes of GetStockObject give null.
__attribute__((weak)) HGDIOBJ GetStockFont(int) { return nullptr; }

// Copies the reference out of the cache, so the result stays valid when the cache moves on to
// another DC.
std::shared_ptr<GdiDC> FindDC(HDC hdc) {
  Block* b = Cache();
  if (!b) return hdc ? TableDC(hdc) : nullptr;
  const std::shared_ptr<GdiDC>* dc = CachedDC(*b, hdc);
  return dc ? *dc : nullptr;
}

std::shared_ptr<GdiDC> LookupDC(HDC hdc) { return FindDC(hdc); }

// Borrows a plain pointer from the cache and so avoids reference counting. That pointer relies on
// the table or this thread's cache keeping the DC. Only without a block does own_ hold a reference
// of its own.
void DCRef::Find(HDC hdc) {
  if (Block* b = Cache()) {
    const std::shared_ptr<GdiDC>* dc = CachedDC(*b, hdc);
    dc_ = dc ? dc->get() : nullptr;
    return;
  }
  std::shared_ptr<GdiDC> dc = hdc ? TableDC(hdc) : nullptr;
  if (!dc) return;
  dc_ = dc.get();
  own_ = new std::shared_ptr<GdiDC>(std::move(dc));
}

// Deleting a null own_ does nothing, so a borrowed DC needs no special case.
void DCRef::Drop() { delete own_; }

// Sets the last error only on failure. Calls that use plain LookupDC leave it alone.
std::shared_ptr<GdiDC> LookupDCOrFail(HDC hdc) {
  auto dc = LookupDC(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

int GdiPen::GetObjectData(int cb, void* buf) const {
  if (extended) {
    size_t n = userStyle.size();
    // The structure has room for at least one entry, so a pen without user styles still counts
    // one. Three styles add 12 bytes to the offset of elpStyleEntry.
    size_t size = offsetof(EXTLOGPEN, elpStyleEntry) + (n ? n : 1) * sizeof(DWORD);
    if (!buf) return static_cast<int>(size);
    // The whole structure is built aside, so that CopyOut can cut it at cb without writing past
    // the caller's buffer.
    std::vector<unsigned char> tmp(size);
    auto* e = reinterpret_cast<EXTLOGPEN*>(tmp.data());
    e->elpPenStyle = style;
    e->elpWidth = width;
    e->elpBrushStyle = brush.lbStyle;
    e->elpColor = brush.lbColor;
    e->elpHatch = brush.lbHatch;
    e->elpNumEntries = static_cast<DWORD>(n);
    for (size_t i = 0; i < n; ++i) e->elpStyleEntry[i] = userStyle[i];
    return CopyOut(tmp.data(), static_cast<int>(size), cb, buf);
  }
  // A simple pen reports its width in x, with y set to 0.
  LOGPEN lp{style, {width, 0}, color};
  return CopyOut(&lp, sizeof lp, cb, buf);
}

int GdiBrush::GetObjectData(int cb, void* buf) const {
  LOGBRUSH lb{style, color, hatch};
  return CopyOut(&lb, sizeof lb, cb, buf);
}

}  // namespace zwin

using namespace zwin;

namespace {
HGDIOBJ StockHandle(int index);

HPEN MakePen(DWORD style, int width, COLORREF color, bool extended, const LOGBRUSH* lb,
             std::vector<DWORD> user) {
  auto p = std::make_shared<GdiPen>();
  p->style = style;
  // Negative widths are stored as 0 for simple and extended pens alike.
  p->width = width < 0 ? 0 : width;
  p->color = color;
  p->extended = extended;
  if (lb) p->brush = *lb;
  p->userStyle = std::move(user);
  return static_cast<HPEN>(AllocGdiHandle(p));
}

// Returns the brush without a handle, so callers can finish it, with a pattern or the stock flag,
// before other threads can find it.
std::shared_ptr<GdiBrush> NewBrush(UINT style, COLORREF color, ULONG_PTR hatch) {
  auto b = std::make_shared<GdiBrush>();
  b->style = style;
  b->color = color;
  b->hatch = hatch;
  return b;
}

struct GdiPalette : GdiObject {
  DWORD Type() const override { return OBJ_PAL; }
  int GetObjectData(int cb, void* buf) const override {
    // A palette reports just its number of entries, as one WORD; the colours are read through
    // GetPaletteEntries.
    WORD n = static_cast<WORD>(entries.size());
    return CopyOut(&n, sizeof n, cb, buf);
  }
  std::vector<PALETTEENTRY> entries;
};

HGDIOBJ MakeStock(int index) {
  std::shared_ptr<GdiObject> o;
  switch (index) {
    case WHITE_BRUSH: o = NewBrush(BS_SOLID, RGB(255, 255, 255), 0); break;
    case LTGRAY_BRUSH: o = NewBrush(BS_SOLID, RGB(192, 192, 192), 0); break;
    case GRAY_BRUSH: o = NewBrush(BS_SOLID, RGB(128, 128, 128), 0); break;
    case DKGRAY_BRUSH: o = NewBrush(BS_SOLID, RGB(64, 64, 64), 0); break;
    case BLACK_BRUSH: o = NewBrush(BS_SOLID, RGB(0, 0, 0), 0); break;
    case NULL_BRUSH: o = NewBrush(BS_NULL, 0, 0); break;
    // This white is what GetObject reports. The colour set with SetDCBrushColor lives in each DC,
    // since the stock brush is shared by all of them.
    case DC_BRUSH: o = NewBrush(BS_SOLID, RGB(255, 255, 255), 0); break;
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
    case DC_PEN: {
      auto p = std::make_shared<GdiPen>();
      p->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
      p->width = 1;
      p->color = index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
      o = p;
      break;
    }
    case DEFAULT_PALETTE: {
      auto pal = std::make_shared<GdiPalette>();
      static const BYTE kBase[20][3] = {
          {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
          {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
          {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
          {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
      // Each row becomes one entry with its flags at 0, so GetPaletteEntries counts 20 for this
      // palette.
      for (auto& c : kBase) pal->entries.push_back({c[0], c[1], c[2], 0});
      o = pal;
      break;
    }
    default: return nullptr;
  }
  // Set before the handle exists, so no thread can find the object unmarked and have DeleteObject
  // free it.
  o->stock = true;
  return AllocGdiHandle(o);
}

// Makes each stock object on first request and returns the same handle from then on. The lock
// keeps two threads from making two handles for one index, which would break the comparisons in
// IsDCBrush and IsDCPen. A null result is not remembered, so the next call tries again.
HGDIOBJ StockHandle(int index) {
  static std::mutex lock;
  static HGDIOBJ handles[DC_PEN + 1] = {};
  if (index < 0 || index > DC_PEN) return nullptr;
  std::lock_guard<std::mutex> g(lock);
  if (!handles[index]) handles[index] = MakeStock(index);
  return handles[index];
}

// The mask has room for values above PS_ALTERNATE, the highest style accepted; the other bits of
// the style are not checked.
bool IsStyleValid(DWORD s) { return (s & PS_STYLE_MASK) <= PS_ALTERNATE; }
}  // namespace

namespace zwin {
// Identity is judged by handle, not colour, so an ordinary white brush does not count. The null
// test matters because StockHandle can itself return null.
bool IsDCBrush(HGDIOBJ h) { return h && h == StockHandle(DC_BRUSH); }
bool IsDCPen(HGDIOBJ h) { return h && h == StockHandle(DC_PEN); }
}  // namespace zwin

HPEN CreatePen(int style, int width, COLORREF color) {
  // User and alternate styles are left to ExtCreatePen, as this call has no way to pass a style
  // array.
  if (!IsStyleValid(style) || (style & PS_STYLE_MASK) == PS_USERSTYLE || (style & PS_STYLE_MASK) == PS_ALTERNATE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Styled pens wider than one pixel are solid, as in GDI.
  if (width > 1 && (style == PS_DASH || style == PS_DOT || style == PS_DASHDOT || style == PS_DASHDOTDOT))
    style = PS_SOLID;
  return MakePen(style, width, color, false, nullptr, {});
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only x of the width is used; y is ignored.
  return CreatePen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  DWORD kind = style & PS_STYLE_MASK;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // Pens that are not geometric must be exactly 1 wide. PS_USERSTYLE and a style array must come
  // together, so PS_USERSTYLE with a count of 0 fails, as does PS_SOLID with a count of 2. At most
  // 16 styles are accepted.
  if (!brush || !IsStyleValid(style) || (!geometric && width != 1) ||
      (kind == PS_USERSTYLE) != (styleCount > 0) || (styleCount && !styles) || styleCount > 16 ||
      (kind == PS_ALTERNATE && geometric)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Hatched and pattern brushes of geometric pens draw in the brush's colour.
  std::vector<DWORD> user(styles, styles + styleCount);
  COLORREF color = brush->lbStyle == BS_NULL ? 0 : brush->lbColor;
  // A null brush makes the pen draw nothing: the style becomes PS_NULL while the type, cap and
  // join bits stay. The LOGBRUSH is still stored as given, so GetObject reports it unchanged.
  DWORD st = brush->lbStyle == BS_NULL ? (style & ~PS_STYLE_MASK) | PS_NULL : style;
  return MakePen(st, static_cast<int>(width), color, true, brush, std::move(user));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(AllocGdiHandle(NewBrush(BS_SOLID, color, 0)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HBRUSH>(AllocGdiHandle(NewBrush(BS_HATCHED, color, hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto bm = LookupGdiAs<GdiBitmap>(bitmap);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The bitmap's handle is kept as a plain value for GetObject and is not counted as a selection,
  // so the caller may delete the bitmap afterwards.
  auto b = NewBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap));
  b->pattern = CopyBitmap(*bm);  // the brush keeps its own copy, as GDI does
  // The brush has no handle yet, so returning here simply lets it go.
  if (!b->pattern) return nullptr;
  return static_cast<HBRUSH>(AllocGdiHandle(b));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  if (!packedDib) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bm = BitmapFromPackedDib(packedDib, usage);
  if (!bm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Records the caller's pointer as a value for GetObject to report; the pattern itself is the
  // bitmap built above.
  auto b = NewBrush(BS_DIBPATTERNPT, 0, reinterpret_cast<ULONG_PTR>(packedDib));
  b->pattern = bm;
  return static_cast<HBRUSH>(AllocGdiHandle(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // lbHatch changes meaning with the style: a hatch index, a bitmap handle or a pointer to a
  // packed DIB. For a DIB, the low word of lbColor carries the usage.
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(AllocGdiHandle(NewBrush(BS_NULL, 0, 0)));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    case BS_DIBPATTERNPT:
      return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(lb->lbHatch), LOWORD(lb->lbColor));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HGDIOBJ GetStockObject(int index) {
  switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: return GetStockFont(index);
    // An index outside the stock range gives null, without setting an error here.
    default: return StockHandle(index);
  }
}

namespace {

// SelectObject for everything but fonts.
__attribute__((noinline)) HGDIOBJ SelectOther(HDC hdc, GdiDC& dc, HGDIOBJ object, std::shared_ptr<GdiObject> o,
                                              DWORD type) {
  HGDIOBJ* slot = nullptr;
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: slot = &dc.st.pen; break;
    case OBJ_BRUSH: slot = &dc.st.brush; break;
    case OBJ_PAL: slot = &dc.st.palette; break;
    // A region is not kept in the DC as a selected object. The result is SelectClipRgn's integer
    // code in the form of a handle, so callers must not select it back.
    case OBJ_REGION: return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(object))));
    case OBJ_BITMAP: {
      auto bm = std::static_pointer_cast<GdiBitmap>(o);
      // A bitmap can be selected only into a memory DC, and into one DC at a time.
      if (dc.kind != DCKind::Memory || (bm->selectedIn && bm->selectedIn != &dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      HGDIOBJ old = dc.st.bitmap;
      // Selecting the same bitmap again must not raise selectCount, since only one release will
      // follow.
      if (old == object) return old;
      ++bm->selectCount;
      bm->selectedIn = &dc;
      dc.st.bitmap = object;
      // Gets nothing but the DC, so st.bitmap has to name the new bitmap by now. The old one is
      // released last, as that may free it.
      AttachBitmap(dc);
      GdiRelease(old);
      return old;
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return nullptr;
  }
  HGDIOBJ old = *slot;
  if (old != object) {
    // The new object is counted and stored before the old one is released, because the release can
    // free a handle whose deletion was pending.
    ++o->selectCount;
    *slot = object;
    GdiRelease(old);
  }
  return old;
}

}  // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DCRef dc(hdc);
  // The object is looked up only when the DC exists; either failure gives the same error and a
  // null result.
  std::shared_ptr<GdiObject> o = dc ? LookupGdi(object) : nullptr;
  if (__builtin_expect(!o, 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DWORD type = o->Type();
  if (type != OBJ_FONT) return SelectOther(hdc, *dc, object, std::move(o), type);
  // The DC keeps the font object beside its handle for the text calls.
  HGDIOBJ old = dc->st.font;
  if (old == object) return old;
  ++o->selectCount;
  // Taking the old object over keeps it alive while its count drops and saves looking it up by
  // handle.
  std::shared_ptr<GdiObject> was = std::move(dc->st.fontObject);
  dc->st.font = object;
  dc->st.fontObject = std::move(o);
  if (!old) return old;
  // Without a kept object, the old font has to be released through its handle.
  if (!was) {
    GdiRelease(old);
  } else if (--was->selectCount <= 0) {  // GdiRelease for a font
    was->selectCount = 0;
    if (was->deletePending) FreeGdiHandle(old);
  }
  return old;
}

// Frees at once only what is neither stock nor selected. DCs are refused here.
BOOL DeleteObject(HGDIOBJ object) {
  auto o = LookupGdi(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD type = o->Type();
  if (type == OBJ_DC || type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Reports success but keeps the object, since its handle is shared by the whole process.
  if (o->stock) return TRUE;
  if (o->selectCount > 0) {
    if (type == OBJ_BITMAP) return FALSE;  // a bitmap in a DC stays until deselected
    // The handle stays usable until the last DC lets go of the object; the release that brings
    // selectCount to zero then frees it.
    o->deletePending = true;
    return TRUE;
  }
  FreeGdiHandle(object);
  return TRUE;
}

// Each type supplies its own data. In the types defined here, a null buffer returns the size
// needed.
int GetObjectA(HANDLE object, int cb, LPVOID buffer) {
  auto o = LookupGdi(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return o->GetObjectData(cb, buffer);
}

DWORD GetObjectType(HGDIOBJ object) {
  auto o = LookupGdi(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return o->Type();
}

// Only tells whether the handle is live; nothing in the object changes.
BOOL UnrealizeObject(HGDIOBJ object) { return LookupGdi(object) ? TRUE : FALSE; }

// The colour is stored whether or not DC_BRUSH is selected, and the previous one is returned. A
// bad handle gives CLR_INVALID without setting an error here.
COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  auto dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.dcBrushColor;
  dc->st.dcBrushColor = color;
  return old;
}
COLORREF GetDCBrushColor(HDC hdc) {
  auto dc = LookupDC(hdc);
  return dc ? dc->st.dcBrushColor : CLR_INVALID;
}
COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
  auto dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.dcPenColor;
  dc->st.dcPenColor = color;
  return old;
}
COLORREF GetDCPenColor(HDC hdc) {
  auto dc = LookupDC(hdc);
  return dc ? dc->st.dcPenColor : CLR_INVALID;
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palVersion != 0x300) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pal = std::make_shared<GdiPalette>();
  // Copies the entries, so the caller's LOGPALETTE need not outlive the call.
  pal->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return static_cast<HPALETTE>(AllocGdiHandle(pal));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  auto o = LookupGdi(palette);
  // SelectObject would accept other types too, so a handle that is no palette must be stopped
  // here. The last parameter is ignored.
  if (!o || o->Type() != OBJ_PAL) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return static_cast<HPALETTE>(SelectObject(hdc, palette));
}

// True colour everywhere: realising a palette maps nothing.
UINT RealizePalette(HDC hdc) { return LookupDC(hdc) ? 0 : GDI_ERROR; }

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  auto pal = LookupGdiAs<GdiPalette>(palette);
  if (!pal) return 0;
  UINT n = static_cast<UINT>(pal->entries.size());
  if (!entries) return n;
  // Must come before the subtraction below, which would wrap round for a start beyond the end.
  if (start >= n) return 0;
  // Clips the request to what is left: with 20 entries, start 18 and count 5, two are copied and 2
  // is returned.
  UINT c = count < n - start ? count : n - start;
  for (UINT i = 0; i < c; ++i) entries[i] = pal->entries[start + i];
  return c;
}

// Reports no entries whatever the arguments, and leaves the caller's buffer untouched.
UINT GetSystemPaletteEntries(HDC hdc, UINT, UINT, LPPALETTEENTRY) { return 0; }

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  auto dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  return ResolveColor(*dc, color);
}
