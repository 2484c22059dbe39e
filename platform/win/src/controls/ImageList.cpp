// Image lists. Each image is kept as straight-alpha ARGB pixels: a mask given at Add time, a
// mask colour or a 32-bpp DIB's alpha all become alpha, so drawing is one composite.
#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "commctrl.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"
#include "zwin/Icons.h"

// Keeps the pixels of same-sized images in memory and owns the two bitmaps made from them for
// callers who ask for handles. Every vector in `images` must hold exactly cx * cy pixels, because
// drawing, merging and export index them by the list's size without checking. Code that changes
// the images must call Changed so that the bitmaps are rebuilt.
struct _IMAGELIST {
  int cx = 0, cy = 0;
  UINT flags = 0;
  std::vector<std::vector<uint32_t>> images;  // cx*cy straight ARGB each, top row first
  // CLR_NONE means no background: transparent pixels let the destination show through.
  COLORREF bk = CLR_NONE;
  // Storing the index plus one lets the zero-filled array mean "no overlay" from the start.
  int overlays[16] = {};  // overlay n (1..15) -> image index + 1
  HBITMAP infoImage = nullptr, infoMask = nullptr;  // ImageList_GetImageInfo's, rebuilt on change
  bool infoStale = true;
};

using namespace zwin;

namespace {

// The lock and the set are function statics, created on first use, so a list made during another
// file's static start-up still finds them ready.
std::mutex& ListLock() {
  static std::mutex m;
  return m;
}
std::set<HIMAGELIST>& Lists() {
  static std::set<HIMAGELIST> lists;
  return lists;
}

// Image lists are used from the UI thread; the lock only guards the live set.
HIMAGELIST Check(HIMAGELIST h) {
  std::lock_guard<std::mutex> lock(ListLock());
  if (h && Lists().count(h)) return h;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

bool HasMask(HIMAGELIST l) { return l->flags & ILC_MASK; }

// Only sets a flag. The old bitmaps stay until the next ImageList_GetImageInfo or the list's end,
// so handles given out earlier do not vanish on each edit.
void Changed(HIMAGELIST l) { l->infoStale = true; }

// Cuts a bitmap into images of the list's size; a mask bitmap (white = transparent) or a mask
// colour turns into alpha. Lists without ILC_MASK keep images opaque unless they came with alpha.
bool Slice(HIMAGELIST l, HBITMAP image, HBITMAP mask, const COLORREF* maskColor,
           std::vector<std::vector<uint32_t>>* out) {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool alpha = false;
  if (!ReadBitmapPixels(image, &w, &h, &px, &alpha)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  std::vector<uint32_t> mpx;
  int mw = 0, mh = 0;
  bool unused = false;
  // A mask counts only if the list has ILC_MASK and the bitmap brought no alpha of its own. If it
  // can't be read, the image is added without it.
  bool useMask = mask && HasMask(l) && !alpha && ReadBitmapPixels(mask, &mw, &mh, &mpx, &unused);
  // Only whole cells count: a bitmap 50 wide in a 16-wide list gives 3 images and drops the last 2
  // columns. One only 10 wide still gives one image, with columns 10 to 15 transparent.
  int count = std::max(1, w / l->cx);
  for (int n = 0; n < count; ++n) {
    // Starting from zero makes each pixel the bitmap does not reach fully transparent.
    std::vector<uint32_t> img(size_t(l->cx) * size_t(l->cy), 0);
    for (int y = 0; y < l->cy && y < h; ++y)
      for (int x = 0; x < l->cx; ++x) {
        int sx = n * l->cx + x;
        if (sx >= w) continue;
        uint32_t p = px[size_t(y) * size_t(w) + size_t(sx)];
        uint32_t a = alpha ? (p >> 24) : 255;
        if (!alpha && HasMask(l)) {
          // Each mask pixel that is not pure black counts as transparent, not just white ones.
          if (useMask && sx < mw && y < mh && (mpx[size_t(y) * size_t(mw) + size_t(sx)] & 0xFFFFFFu) != 0) a = 0;
          if (maskColor && (p & 0xFFFFFFu) == ((uint32_t(GetRValue(*maskColor)) << 16) | (uint32_t(GetGValue(*maskColor)) << 8) |
                                               GetBValue(*maskColor)))
            a = 0;
        }
        // The colour is kept even where alpha is 0.
        img[size_t(y) * size_t(l->cx) + size_t(x)] = (a << 24) | (p & 0xFFFFFFu);
      }
    out->push_back(std::move(img));
  }
  return true;
}

// COLORREF has red in the low byte while the pixels have blue there, so the two ends are swapped:
// RGB(255, 128, 0) is 0x0080FF as a COLORREF and becomes 0xFF8000.
uint32_t Rgb(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

// A premultiplied cairo image of one list image, with the draw style's effects applied.
cairo_surface_t* StyledSurface(HIMAGELIST l, const std::vector<uint32_t>& img, UINT style, COLORREF bk, COLORREF fg) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l->cx, l->cy);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Blending mixes the image with the foreground colour (the highlight by default).
  int blend = (style & ILD_BLEND50) ? 128 : (style & ILD_BLEND25) ? 64 : 0;
  uint32_t blendColor = Rgb(fg == CLR_DEFAULT || fg == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : fg);
  // A background of CLR_NONE gives nothing to flatten onto, so it acts like ILD_TRANSPARENT.
  bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE;
  bool maskOnly = style & ILD_MASK;
  for (int y = 0; y < l->cy; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < l->cx; ++x) {
      uint32_t p = img[size_t(y) * size_t(l->cx) + size_t(x)];
      uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (maskOnly) {
        // The mask itself: black where the image is, white where it is transparent.
        uint32_t v = a ? 0 : 255;
        row[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
        continue;
      }
      // The weight is out of 255: with blend 128, a red of 200 mixed with a highlight red of 0
      // becomes 99. Fully transparent pixels are skipped, as their colour would not show.
      if (blend && a) {
        r = (r * uint32_t(255 - blend) + ((blendColor >> 16) & 0xFF) * uint32_t(blend)) / 255;
        g = (g * uint32_t(255 - blend) + ((blendColor >> 8) & 0xFF) * uint32_t(blend)) / 255;
        b = (b * uint32_t(255 - blend) + (blendColor & 0xFF) * uint32_t(blend)) / 255;
      }
      if (!transparent && a < 255) {
        // Drawn over the list's background colour: the result is opaque.
        uint32_t k = Rgb(bk);
        r = (r * a + ((k >> 16) & 0xFF) * (255 - a)) / 255;
        g = (g * a + ((k >> 8) & 0xFF) * (255 - a)) / 255;
        b = (b * a + (k & 0xFF) * (255 - a)) / 255;
        a = 255;
      }
      // Adding 127 rounds to the nearest value instead of down: alpha 128 with colour 101 gives
      // 51, where plain division would give 50.
      row[x] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
    }
  }
  // Tells cairo the pixels were written behind its back, so that it does not use stale data.
  cairo_surface_mark_dirty(s);
  return s;
}

// Composites a premultiplied surface into the DC at a logical point, scaled to cx x cy logical units.
bool Paint(HDC hdc, int x, int y, int cx, int cy, cairo_surface_t* s) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return false;
  // Both corners are converted, so scaling and flipped axes of the mapping mode are taken into
  // account. The min and abs calls below turn them into an upright rectangle, so the image itself
  // is never mirrored.
  POINT a = LogicalToDevice(dc->st, x, y), b = LogicalToDevice(dc->st, x + cx, y + cy);
  if (!BeginDeviceDraw(*dc)) return false;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_t* cr = dc->cr;
  cairo_save(cr);
  cairo_translate(cr, std::min(a.x, b.x), std::min(a.y, b.y));
  cairo_rectangle(cr, 0, 0, std::abs(b.x - a.x), std::abs(b.y - a.y));
  // Without the clip, painting the source is not bound to the target rectangle.
  cairo_clip(cr);
  cairo_scale(cr, double(std::abs(b.x - a.x)) / w, double(std::abs(b.y - a.y)) / h);
  cairo_set_source_surface(cr, s, 0, 0);
  // Must follow the source call, since the filter belongs to the current source pattern. Nearest
  // keeps hard pixel edges when the image is enlarged.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  EndDeviceDraw(*dc);
  return true;
}

HBITMAP MakeDib(int w, int h, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the DIB top-down, the same row order as the stored images. At 32 bits
  // per pixel the rows need no padding, so y * w + x finds a pixel.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Clears the handles as well as deleting them, so a second call does nothing.
void FreeInfo(HIMAGELIST l) {
  if (l->infoImage) DeleteObject(l->infoImage);
  if (l->infoMask) DeleteObject(l->infoMask);
  l->infoImage = l->infoMask = nullptr;
}

// The drag image state: one per process, as on Windows.
struct DragState {
  HIMAGELIST list = nullptr;  // a private copy of the dragged image
  POINT hot{0, 0};
  // With no lock window the position counts from the screen's origin.
  HWND lock = nullptr;
  HWND tip = nullptr;  // the pop-up showing the image
  POINT pos{0, 0};     // relative to the lock window's upper-left corner
  bool shown = false;
};
DragState g_drag;

LRESULT CALLBACK DragProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Lets mouse hits fall through to the window below on the same thread, so the image under the
    // pointer does not become the target itself.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Claims the background is erased, which avoids a flash before WM_PAINT draws the image.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (g_drag.list) ImageList_Draw(g_drag.list, 0, dc, 0, 0, ILD_NORMAL);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void PlaceDragTip() {
  if (!g_drag.tip) return;
  RECT wr{};
  if (g_drag.lock) GetWindowRect(g_drag.lock, &wr);
  // The hot spot is subtracted so that this point of the image sits under the pointer: a lock
  // window at 100, position 40 and hot spot 8 put the left edge at 132. The same call shows or
  // hides the window without activating it.
  SetWindowPos(g_drag.tip, HWND_TOPMOST, wr.left + g_drag.pos.x - g_drag.hot.x, wr.top + g_drag.pos.y - g_drag.hot.y,
               0, 0, SWP_NOSIZE | SWP_NOACTIVATE | (g_drag.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* l = new _IMAGELIST;
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  // The initial count only reserves room, up to 1024 entries. The new list still holds no images.
  l->images.reserve(size_t(std::max(0, std::min(cInitial, 1024))));
  std::lock_guard<std::mutex> lock(ListLock());
  Lists().insert(l);
  return l;
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST himl) {
  {
    std::lock_guard<std::mutex> lock(ListLock());
    // Erasing doubles as the validity test: a second destroy finds nothing and returns FALSE. The
    // handle leaves the set before the memory is freed, so Check stops accepting it first.
    if (!himl || !Lists().erase(himl)) return FALSE;
  }
  FreeInfo(himl);
  delete himl;
  return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST himl) {
  return Check(himl) ? int(himl->images.size()) : 0;
}

BOOL WINAPI ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount) {
  if (!Check(himl)) return FALSE;
  // Growing adds fully transparent images of the right size, ready for ImageList_Replace.
  // Shrinking drops images from the end.
  himl->images.resize(uNewCount, std::vector<uint32_t>(size_t(himl->cx) * size_t(himl->cy), 0));
  Changed(himl);
  return TRUE;
}

int WINAPI ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  if (!Check(himl)) return -1;
  std::vector<std::vector<uint32_t>> imgs;
  // Slices into a separate vector, so a bitmap that can't be read leaves the list as it was.
  if (!Slice(himl, hbmImage, hbmMask, nullptr, &imgs)) return -1;
  // The result is the index of the first new image. Adding a strip of three to a list of five
  // returns 5, and the new images are 5, 6 and 7.
  int first = int(himl->images.size());
  for (auto& i : imgs) himl->images.push_back(std::move(i));
  Changed(himl);
  return first;
}

int WINAPI ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  if (!Check(himl)) return -1;
  std::vector<std::vector<uint32_t>> imgs;
  if (!Slice(himl, hbmImage, nullptr, &crMask, &imgs)) return -1;
  int first = int(himl->images.size());
  for (auto& i : imgs) himl->images.push_back(std::move(i));
  Changed(himl);
  return first;
}

BOOL WINAPI ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  if (!Check(himl) || i < 0 || i >= int(himl->images.size())) return FALSE;
  std::vector<std::vector<uint32_t>> imgs;
  if (!Slice(himl, hbmImage, hbmMask, nullptr, &imgs) || imgs.empty()) return FALSE;
  // Only the first cell is used, even if the bitmap is wide enough for several.
  himl->images[size_t(i)] = std::move(imgs[0]);
  Changed(himl);
  return TRUE;
}

int WINAPI ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  // An index of -1 is valid here and means append. Any other index must name an existing image.
  if (!Check(himl) || i < -1 || i >= int(himl->images.size())) return -1;
  cairo_surface_t* s = IconSurface(hicon, nullptr);
  if (!s) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return -1;
  }
  // The icon is scaled to the list's size, alpha kept.
  cairo_surface_t* fit = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, himl->cx, himl->cy);
  cairo_t* cr = cairo_create(fit);
  cairo_scale(cr, double(himl->cx) / cairo_image_surface_get_width(s), double(himl->cy) / cairo_image_surface_get_height(s));
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(fit);
  std::vector<uint32_t> img(size_t(himl->cx) * size_t(himl->cy));
  const unsigned char* data = cairo_image_surface_get_data(fit);
  int stride = cairo_image_surface_get_stride(fit);
  for (int y = 0; y < himl->cy; ++y)
    for (int x = 0; x < himl->cx; ++x) {
      uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      uint32_t a = p >> 24;
      // Undoes cairo's premultiplied form, since the list stores straight colours: colour 50 at
      // alpha 128 becomes 100. Alpha 0 gives 0 to avoid dividing by zero, and the cap at 255 keeps
      // a rounded value from spilling into the next channel.
      auto un = [&](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      img[size_t(y) * size_t(himl->cx) + size_t(x)] =
          (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  cairo_surface_destroy(fit);
  cairo_surface_destroy(s);
  Changed(himl);
  if (i == -1) {
    himl->images.push_back(std::move(img));
    return int(himl->images.size()) - 1;
  }
  himl->images[size_t(i)] = std::move(img);
  return i;
}

BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i) {
  if (!Check(himl)) return FALSE;
  if (i == -1) {
    himl->images.clear();
  } else {
    if (i < 0 || i >= int(himl->images.size())) return FALSE;
    // Later images move down by one, so indexes a caller kept above i now name a different image.
    himl->images.erase(himl->images.begin() + i);
  }
  Changed(himl);
  return TRUE;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  if (!Check(himl) || !cx || !cy) return FALSE;
  *cx = himl->cx;
  *cy = himl->cy;
  return TRUE;
}

BOOL WINAPI ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy) {
  if (!Check(himl) || cx <= 0 || cy <= 0) return FALSE;
  // A new size empties the list, as on Windows.
  himl->cx = cx;
  himl->cy = cy;
  // The old pixel vectors have the old size, and reading them with the new cx and cy could run
  // past their end.
  himl->images.clear();
  Changed(himl);
  return TRUE;
}

BOOL WINAPI ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* info) {
  if (!Check(himl) || !info || i < 0 || i >= int(himl->images.size())) return FALSE;
  // The bitmaps are built only when someone asks, then reused until the images change. Both belong
  // to the list, so callers must not delete them, and a later rebuild makes the handles invalid.
  if (himl->infoStale) {
    FreeInfo(himl);
    int n = int(himl->images.size());
    void* ibits = nullptr;
    void* mbits = nullptr;
    himl->infoImage = MakeDib(himl->cx * n, himl->cy, &ibits);
    if (HasMask(himl)) himl->infoMask = MakeDib(himl->cx * n, himl->cy, &mbits);
    // Leaves infoStale set, so the next call tries again. Without ILC_MASK a null infoMask is
    // normal and not an error.
    if (!himl->infoImage) return FALSE;
    auto* ip = static_cast<uint32_t*>(ibits);
    auto* mp = static_cast<uint32_t*>(mbits);
    for (int k = 0; k < n; ++k)
      for (int y = 0; y < himl->cy; ++y)
        for (int x = 0; x < himl->cx; ++x) {
          uint32_t p = himl->images[size_t(k)][size_t(y) * size_t(himl->cx) + size_t(x)];
          // All images sit side by side in one strip: in a row of three 16-wide images, pixel (2,
          // 1) of image 1 is at 1 * 48 + 16 + 2 = 66.
          size_t at = size_t(y) * size_t(himl->cx * n) + size_t(k * himl->cx + x);
          ip[at] = p;
          // The mask has one level only: partly transparent pixels count as image and become
          // black.
          if (mp) mp[at] = (p >> 24) ? 0 : 0x00FFFFFFu;
        }
    himl->infoStale = false;
  }
  info->hbmImage = himl->infoImage;
  info->hbmMask = himl->infoMask;
  info->Unused1 = info->Unused2 = 0;
  info->rcImage = RECT{i * himl->cx, 0, (i + 1) * himl->cx, himl->cy};
  return TRUE;
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  if (!Check(himl)) return CLR_NONE;
  COLORREF old = himl->bk;
  // No call to Changed is needed, as the exported bitmaps do not contain the background colour.
  himl->bk = clrBk;
  return old;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl) { return Check(himl) ? himl->bk : CLR_NONE; }

BOOL WINAPI ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay) {
  if (!Check(himl) || iOverlay < 1 || iOverlay > 15 || iImage < -1 || iImage >= int(himl->images.size())) return FALSE;
  // Image 3 is stored as 4, and an image index of -1 stores 0, which removes the overlay.
  himl->overlays[iOverlay] = iImage + 1;
  return TRUE;
}

BOOL WINAPI ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                             COLORREF rgbFg, UINT fStyle) {
  if (!Check(himl) || i < 0 || i >= int(himl->images.size())) return FALSE;
  // CLR_DEFAULT takes the list's own background, while CLR_NONE and real colours override it for
  // this one call.
  COLORREF bk = rgbBk == CLR_DEFAULT ? himl->bk : rgbBk;
  // Without a mask the image covers its whole rectangle.
  if (!HasMask(himl) && bk == CLR_NONE) fStyle &= ~UINT(ILD_TRANSPARENT);
  // A size of 0 means the list's own size for that direction. Any other value scales the image.
  int w = dx ? dx : himl->cx, h = dy ? dy : himl->cy;
  cairo_surface_t* s = StyledSurface(himl, himl->images[size_t(i)], fStyle, bk, rgbFg);
  bool ok = Paint(hdcDst, x, y, w, h, s);
  cairo_surface_destroy(s);
  // The overlay number sits in bits 8 to 11 of the style, so 0x200 picks overlay 2 and 0 means
  // none. The result stays within the 16 array entries.
  int overlay = (fStyle & ILD_OVERLAYMASK) >> 8;
  if (ok && overlay && himl->overlays[overlay] > 0) {
    int oi = himl->overlays[overlay] - 1;
    // The overlay is drawn in the same rectangle but always transparently. Flattening it onto a
    // background would cover the image just painted.
    cairo_surface_t* o = StyledSurface(himl, himl->images[size_t(oi)], (fStyle & ~UINT(ILD_OVERLAYMASK)) | ILD_TRANSPARENT,
                                       CLR_NONE, rgbFg);
    ok = Paint(hdcDst, x, y, w, h, o);
    cairo_surface_destroy(o);
  }
  return ok ? TRUE : FALSE;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL WINAPI ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p) {
  if (!p) return FALSE;
  return ImageList_DrawEx(p->himl, p->i, p->hdcDst, p->x, p->y, p->cx, p->cy, p->rgbBk, p->rgbFg, p->fStyle);
}

HICON WINAPI ImageList_GetIcon(HIMAGELIST himl, int i, UINT) {
  if (!Check(himl) || i < 0 || i >= int(himl->images.size())) return nullptr;
  return CreateIconFromArgb(himl->cx, himl->cy, himl->images[size_t(i)].data(), false, POINT{0, 0});
}

HIMAGELIST WINAPI ImageList_Merge(HIMAGELIST himl1, int i1, HIMAGELIST himl2, int i2, int dx, int dy) {
  if (!Check(himl1) || !Check(himl2) || i1 < 0 || i1 >= int(himl1->images.size()) || i2 < 0 ||
      i2 >= int(himl2->images.size()))
    return nullptr;
  // The result covers both images, the second drawn over the first at (dx, dy).
  int left = std::min(0, dx), top = std::min(0, dy);
  int right = std::max(himl1->cx, dx + himl2->cx), bottom = std::max(himl1->cy, dy + himl2->cy);
  HIMAGELIST out = ImageList_Create(right - left, bottom - top, ILC_MASK | ILC_COLOR32, 1, 1);
  if (!out) return nullptr;
  std::vector<uint32_t> img(size_t(out->cx) * size_t(out->cy), 0);
  auto put = [&](HIMAGELIST src, int idx, int ox, int oy) {
    for (int y = 0; y < src->cy; ++y)
      for (int x = 0; x < src->cx; ++x) {
        uint32_t p = src->images[size_t(idx)][size_t(y) * size_t(src->cx) + size_t(x)];
        // Pixels replace rather than blend: a partly transparent pixel of the second image
        // overwrites the first, and a fully transparent one leaves it alone.
        if (p >> 24) img[size_t(y + oy) * size_t(out->cx) + size_t(x + ox)] = p;
      }
  };
  put(himl1, i1, -left, -top);
  put(himl2, i2, dx - left, dy - top);
  out->images.push_back(std::move(img));
  return out;
}

HIMAGELIST WINAPI ImageList_Duplicate(HIMAGELIST himl) {
  if (!Check(himl)) return nullptr;
  HIMAGELIST out = ImageList_Create(himl->cx, himl->cy, himl->flags, 0, 0);
  if (!out) return nullptr;
  // The pixels are copied, so the two lists are independent. The cached bitmaps are not: each list
  // deletes its own, and the new one starts stale and builds them when asked.
  out->images = himl->images;
  out->bk = himl->bk;
  std::copy(std::begin(himl->overlays), std::end(himl->overlays), std::begin(out->overlays));
  return out;
}

BOOL WINAPI ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags) {
  // Windows allows only copies within one list.
  if (!Check(himlDst) || himlDst != himlSrc || iDst < 0 || iSrc < 0 || iDst >= int(himlDst->images.size()) ||
      iSrc >= int(himlDst->images.size()))
    return FALSE;
  // With ILCF_SWAP the two images change places. Otherwise the source stays and the destination is
  // overwritten.
  if (uFlags & ILCF_SWAP)
    std::swap(himlDst->images[size_t(iDst)], himlDst->images[size_t(iSrc)]);
  else
    himlDst->images[size_t(iDst)] = himlDst->images[size_t(iSrc)];
  Changed(himlDst);
  return TRUE;
}

BOOL WINAPI ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot) {
  if (!Check(himlTrack) || iTrack < 0 || iTrack >= int(himlTrack->images.size())) return FALSE;
  // Ends a drag still in progress, but only after the arguments have passed, so a bad call leaves
  // the running drag alone.
  ImageList_EndDrag();
  HIMAGELIST copy = ImageList_Create(himlTrack->cx, himlTrack->cy, himlTrack->flags | ILC_MASK, 1, 0);
  if (!copy) return FALSE;
  // The drag works on a copy, so the source list may change while the image is being dragged.
  copy->images.push_back(himlTrack->images[size_t(iTrack)]);
  g_drag.list = copy;
  g_drag.hot = POINT{dxHotspot, dyHotspot};
  return TRUE;
}

BOOL WINAPI ImageList_DragEnter(HWND hwndLock, int x, int y) {
  if (!g_drag.list) return FALSE;
  // The class is registered once per process, on the first call, and the result is kept for later
  // ones.
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DragProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZephDragImage";
    return RegisterClassA(&wc);
  }();
  if (!atom && !g_drag.tip) return FALSE;
  // The window is made once per drag and used again when the pointer leaves and enters another
  // window. Its size comes from the drag list, which stays the same for the whole drag.
  if (!g_drag.tip)
    g_drag.tip = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE,
                                 "ZephDragImage", "", WS_POPUP, 0, 0, g_drag.list->cx, g_drag.list->cy, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
  g_drag.lock = hwndLock;
  g_drag.pos = POINT{x, y};
  g_drag.shown = true;
  PlaceDragTip();
  return g_drag.tip != nullptr;
}

BOOL WINAPI ImageList_DragMove(int x, int y) {
  if (!g_drag.list) return FALSE;
  // The position is kept even while the image is hidden, so it shows up in the right place later.
  g_drag.pos = POINT{x, y};
  PlaceDragTip();
  return TRUE;
}

BOOL WINAPI ImageList_DragShowNolock(BOOL fShow) {
  if (!g_drag.list) return FALSE;
  g_drag.shown = fShow != FALSE;
  PlaceDragTip();
  return TRUE;
}

BOOL WINAPI ImageList_DragLeave(HWND) {
  if (!g_drag.list) return FALSE;
  // Only hides the window. The list stays, so ImageList_DragEnter can carry on with the same drag
  // over another window.
  g_drag.shown = false;
  PlaceDragTip();
  return TRUE;
}

void WINAPI ImageList_EndDrag(void) {
  // The window goes first because its paint handler draws from the list. With no drag on, both
  // tests fail and the call just resets the state.
  if (g_drag.tip) DestroyWindow(g_drag.tip);
  if (g_drag.list) ImageList_Destroy(g_drag.list);
  g_drag = DragState{};
}

HIMAGELIST WINAPI ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot) {
  if (!g_drag.list) return nullptr;
  if (ppt) *ppt = g_drag.pos;
  if (pptHotspot) *pptHotspot = g_drag.hot;
  // The list still belongs to the drag: callers must not destroy it, and ImageList_EndDrag makes
  // it invalid.
  return g_drag.list;
}
