// Icons (and cursors, the same object): a colour image with alpha plus an AND mask, kept in the
// GDI table. Drawing follows Windows: with alpha the image is blended, else mask AND then image XOR.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"
#include "zwin/Icons.h"
#include "zwin/ResourceImages.h"

namespace zwin {
namespace {

// An icon's pixels and flags. argb and andMask both hold width * height entries under the same
// index, y * width + x; the drawing and export code reads them side by side without checking. The
// stock flag, selectCount and deletePending come from GdiObject.
struct GdiIcon : GdiObject {
  DWORD Type() const override { return 0; }  // GetObjectType answers 0 for icons
  int width = 0, height = 0;
  std::vector<uint32_t> argb;    // straight alpha, top row first
  std::vector<uint8_t> andMask;  // 1 = screen shows through
  // When false, the top byte of argb is ignored and andMask alone tells where the screen shows
  // through.
  bool hasAlpha = false;
  bool cursor = false;
  POINT hot{0, 0};
};

// Null for a null handle or one that does not name an icon. The shared pointer keeps the pixels
// alive for the caller even if the handle is freed meanwhile.
std::shared_ptr<GdiIcon> IconOf(HICON h) { return h ? LookupGdiAs<GdiIcon>(reinterpret_cast<HGDIOBJ>(h)) : nullptr; }

HICON Add(std::shared_ptr<GdiIcon> icon) { return reinterpret_cast<HICON>(AllocGdiHandle(std::move(icon))); }

// A COLORREF keeps red in its low byte, so red and blue trade places and alpha is dropped:
// 0xFF102030 becomes 0x00302010.
COLORREF ToColorRef(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }
uint32_t FromColorRef(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

// --- the stock icons, drawn here: 32x32 on a transparent ground ---------------------------

uint32_t Argb(int a, int r, int g, int b) { return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Paints the shapes in order, later ones over earlier ones, so the ground must come before the
// mark on it.
std::vector<uint32_t> StockPixels(WORD id) {
  std::vector<uint32_t> px(32 * 32, 0);
  auto set = [&](int x, int y, uint32_t c) {
    if (x >= 0 && x < 32 && y >= 0 && y < 32) px[size_t(y) * 32 + size_t(x)] = c;
  };
  // The centre 15.5 lies between pixels 15 and 16, which keeps the disc symmetric; it covers
  // columns 2 to 29 at its widest.
  auto disc = [&](uint32_t c) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) <= 14.5 * 14.5) set(x, y, c);
  };
  // Right and bottom edges are excluded, as in a RECT.
  auto box = [&](int l, int t, int r, int b, uint32_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) set(x, y, c);
  };
  const uint32_t white = Argb(255, 255, 255, 255);
  switch (id) {
    case 32513: {  // hand / error: a red disc with a white cross
      disc(Argb(255, 200, 40, 40));
      // Each arm is three pixels wide; 31 - i mirrors the first stroke to make the second.
      for (int i = 9; i < 23; ++i)
        for (int t = -1; t <= 1; ++t) {
          set(i + t, i, white);
          set(31 - i + t, i, white);
        }
      break;
    }
    case 32514: {  // question: a blue disc with a question mark
      disc(Argb(255, 40, 90, 190));
      for (int y = 6; y < 16; ++y)
        for (int x = 10; x < 22; ++x) {
          // A ring about (15.5, 11.5) with its lower left quarter left out forms the hook; the two
          // boxes below add stem and dot.
          double d = std::hypot(x - 15.5, y - 11.5);
          if (d >= 3.0 && d <= 5.5 && !(x < 15 && y > 11)) set(x, y, white);
        }
      box(14, 16, 18, 20, white);
      box(14, 22, 18, 26, white);
      break;
    }
    case 32515: {  // exclamation / warning: a yellow triangle with a mark
      for (int y = 2; y < 30; ++y) {
        // The triangle widens by one pixel a side every two rows: row 2 covers columns 15 and 16,
        // row 29 covers 2 to 29.
        int half = (y - 2) / 2 + 1;
        box(16 - half, y, 16 + half, y + 1, Argb(255, 240, 200, 40));
      }
      box(14, 10, 18, 22, Argb(255, 0, 0, 0));
      box(14, 24, 18, 28, Argb(255, 0, 0, 0));
      break;
    }
    case 32516: {  // asterisk / information: a blue disc with an "i"
      disc(Argb(255, 40, 90, 190));
      box(14, 7, 18, 11, white);
      box(14, 13, 18, 25, white);
      box(12, 23, 20, 25, white);
      break;
    }
    // LoadIconA brings 32512 and 32517 here. The white and blue boxes lie inside the grey one,
    // leaving a one-pixel frame.
    default: {  // application (and the logo): a small window
      box(2, 4, 30, 28, Argb(255, 80, 80, 80));
      box(3, 5, 29, 10, Argb(255, 40, 90, 190));
      box(3, 10, 29, 27, white);
      break;
    }
  }
  return px;
}

}  // namespace

// Reads a bitmap as 32-bit top-down pixels; the alpha byte only from a 32-bpp DIB section.
bool ReadBitmapPixels(HBITMAP bmp, int* w, int* h, std::vector<uint32_t>* px, bool* alpha) {
  BITMAP bm{};
  if (!bmp || !GetObjectA(bmp, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  *w = bm.bmWidth;
  *h = bm.bmHeight;
  px->assign(size_t(*w) * size_t(*h), 0);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = *w;
  // A negative height asks GetDIBits for rows from the top down.
  bi.bmiHeader.biHeight = -*h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(dc, bmp, 0, UINT(*h), px->data(), &bi, DIB_RGB_COLORS);
  DeleteDC(dc);
  // A partial read counts as failure. By now *w, *h and *px have been written, so callers must go
  // by the result.
  if (lines != *h) return false;
  *alpha = false;
  auto b = LookupGdiAs<GdiBitmap>(bmp);
  // Alpha is taken straight from the section's memory. Rows of 32-bit pixels need no padding, so
  // the width serves as the stride.
  if (b && b->dibSection && b->bpp == 32 && b->bits) {
    const uint32_t* src = static_cast<const uint32_t*>(b->bits);
    for (int y = 0; y < *h; ++y)
      for (int x = 0; x < *w; ++x) {
        // A bottom-up section stores its last row first: with a height of 4, output row 0 comes
        // from stored row 3.
        uint32_t a = src[size_t(b->topDown ? y : *h - 1 - y) * size_t(*w) + size_t(x)] & 0xFF000000u;
        (*px)[size_t(y) * size_t(*w) + size_t(x)] = ((*px)[size_t(y) * size_t(*w) + size_t(x)] & 0xFFFFFFu) | a;
        if (a) *alpha = true;
      }
  }
  // Top bytes that are all zero mean no alpha; taken as alpha they would make the whole picture
  // invisible.
  if (!*alpha)
    for (uint32_t& p : *px) p &= 0xFFFFFFu;
  return true;
}


// Copies width * height straight-alpha pixels, so the caller keeps its buffer. The new handle is
// freed with DestroyIcon.
HICON CreateIconFromArgb(int width, int height, const uint32_t* argb, bool cursor, POINT hot) {
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || !argb) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_shared<GdiIcon>();
  icon->width = width;
  icon->height = height;
  icon->argb.assign(argb, argb + size_t(width) * size_t(height));
  icon->andMask.resize(icon->argb.size());
  // Only alpha 0 lets the screen through in the mask; a faint pixel with alpha 1 already counts as
  // solid. The mask serves mask-only drawing and GetIconInfo.
  for (size_t i = 0; i < icon->argb.size(); ++i) icon->andMask[i] = (icon->argb[i] >> 24) == 0;
  icon->hasAlpha = true;
  icon->cursor = cursor;
  icon->hot = hot;
  return Add(std::move(icon));
}

bool IsIconHandle(HICON h) { return IconOf(h) != nullptr; }

// Returns a new surface that the caller must destroy, or null when the handle is no icon. hot may
// be null.
cairo_surface_t* IconSurface(HICON h, POINT* hot) {
  auto icon = IconOf(h);
  if (!icon) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon->width, icon->height);
  // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < icon->height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < icon->width; ++x) {
      size_t i = size_t(y) * size_t(icon->width) + size_t(x);
      uint32_t p = icon->argb[i];
      // Without alpha the mask decides between clear and solid. Pixels that would invert the
      // screen come out clear, as a surface cannot express XOR.
      uint32_t a = icon->hasAlpha ? p >> 24 : (icon->andMask[i] ? 0 : 255);
      // ARGB32 surfaces hold premultiplied colour. The 127 rounds the division: 255 at alpha 128
      // gives 32767 / 255 = 128.
      auto pre = [&](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(s);
  if (hot) *hot = icon->hot;
  return s;
}

}  // namespace zwin

using namespace zwin;

// Builds an icon from copies of the bitmaps' pixels; the caller still owns both bitmaps. The mask
// is required, the colour bitmap optional.
HICON WINAPI CreateIconIndirect(PICONINFO ii) {
  if (!ii || !ii->hbmMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int mw, mh;
  std::vector<uint32_t> mask;
  bool unused;
  if (!ReadBitmapPixels(ii->hbmMask, &mw, &mh, &mask, &unused)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_shared<GdiIcon>();
  icon->cursor = !ii->fIcon;
  icon->hot = POINT{LONG(ii->xHotspot), LONG(ii->yHotspot)};
  int w = mw, h = mh;
  std::vector<uint32_t> color;
  if (ii->hbmColor) {
    int cw, ch;
    // This call also sets hasAlpha. Equal sizes are required because both pixel arrays share one
    // index.
    if (!ReadBitmapPixels(ii->hbmColor, &cw, &ch, &color, &icon->hasAlpha) || cw != mw || ch != mh) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  } else {
    // Monochrome: the mask bitmap holds the AND half on top of the XOR half.
    if (mh % 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    h = mh / 2;
    // A 32x64 mask gives a 32x32 icon: entries 0 to 1023 are AND, 1024 to 2047 XOR. The XOR half
    // must be copied before resize cuts it off.
    color.assign(mask.begin() + ptrdiff_t(size_t(w) * size_t(h)), mask.end());
    mask.resize(size_t(w) * size_t(h));
  }
  icon->width = w;
  icon->height = h;
  icon->argb = std::move(color);
  icon->andMask.resize(icon->argb.size());
  for (size_t i = 0; i < icon->argb.size(); ++i) icon->andMask[i] = (mask[i] & 0xFFFFFFu) != 0;
  return Add(std::move(icon));
}

// Hands out two new bitmaps that the caller must delete. An icon made from a monochrome mask also
// comes back with a separate colour bitmap.
BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO ii) {
  auto icon = IconOf(hIcon);
  if (!icon || !ii) {
    SetLastError(icon ? ERROR_INVALID_PARAMETER : ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  int w = icon->width, h = icon->height;
  std::vector<uint32_t> color(icon->argb);
  if (!icon->hasAlpha)
    for (uint32_t& p : color) p &= 0xFFFFFFu;
  // Monochrome rows are padded to 16 bits.
  int stride = ((w + 15) / 16) * 2;
  // A width of 17 takes 4 bytes a row.
  std::vector<uint8_t> mask(size_t(stride) * size_t(h), 0);
  // The leftmost pixel is the top bit of its byte: x = 10 sets 0x20 in byte 1.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (icon->andMask[size_t(y) * size_t(w) + size_t(x)]) mask[size_t(y) * size_t(stride) + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
  ii->fIcon = !icon->cursor;
  // Only cursors report their stored hot spot; icons report their centre.
  ii->xHotspot = icon->cursor ? DWORD(icon->hot.x) : DWORD(w / 2);
  ii->yHotspot = icon->cursor ? DWORD(icon->hot.y) : DWORD(h / 2);
  ii->hbmColor = CreateBitmap(w, h, 1, 32, color.data());
  ii->hbmMask = CreateBitmap(w, h, 1, 1, mask.data());
  if (!ii->hbmColor || !ii->hbmMask) {
    if (ii->hbmColor) DeleteObject(ii->hbmColor);
    if (ii->hbmMask) DeleteObject(ii->hbmMask);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI DestroyIcon(HICON hIcon) {
  auto icon = IconOf(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  if (icon->stock) return TRUE;  // shared stock icons stay usable
  FreeGdiHandle(reinterpret_cast<HGDIOBJ>(hIcon));
  return TRUE;
}

HICON WINAPI CopyIcon(HICON hIcon) {
  auto icon = IconOf(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return nullptr;
  }
  auto copy = std::make_shared<GdiIcon>(*icon);
  // The copy constructor also took the base object's state. Left set, stock would keep DestroyIcon
  // from ever freeing the copy, so it starts as a fresh, unselected object.
  copy->stock = false;
  copy->selectCount = 0;
  copy->deletePending = false;
  return Add(std::move(copy));
}

// Scales by nearest pixel and combines with the target one pixel at a time through GetPixel and
// SetPixel. The unnamed UINT is ignored.
BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cx, int cy, UINT, HBRUSH hbrFlicker,
                       UINT diFlags) {
  auto icon = IconOf(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  // DI_NORMAL is DI_MASK and DI_IMAGE together, so at least one of them must be set.
  if (!hdc || !(diFlags & DI_NORMAL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Replacing zero sizes here also keeps the divisions by cx and cy below defined.
  if (cx == 0) cx = (diFlags & DI_DEFAULTSIZE) ? 32 : icon->width;
  if (cy == 0) cy = (diFlags & DI_DEFAULTSIZE) ? 32  /* the standard icon size */ : icon->height;
  // The brush goes down first, so the loop reads it back as the background to combine with.
  if (hbrFlicker) {
    RECT r{xLeft, yTop, xLeft + cx, yTop + cy};
    FillRect(hdc, &r, hbrFlicker);
  }
  bool mask = diFlags & DI_MASK, image = diFlags & DI_IMAGE;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      // A 32-pixel icon drawn 16 wide takes column 10 for x = 5; drawn 48 wide, column 3.
      size_t i = size_t(y * icon->height / cy) * size_t(icon->width) + size_t(x * icon->width / cx);
      uint32_t p = icon->argb[i];
      COLORREF dst = GetPixel(hdc, xLeft + x, yTop + y);
      // GetPixel gives CLR_INVALID outside the clipping region; nothing is drawn there.
      if (dst == CLR_INVALID) continue;
      uint32_t d = FromColorRef(dst), out;
      // Blending needs both flags; with one alone, even an alpha icon goes through the raster
      // steps below.
      if (mask && image && icon->hasAlpha) {
        uint32_t a = p >> 24;
        auto mix = [&](int sh) { return ((((p >> sh) & 0xFF) * a + ((d >> sh) & 0xFF) * (255 - a) + 127) / 255) << sh; };
        out = mix(16) | mix(8) | mix(0);
      } else {
        // Mask 0 clears the target so XOR leaves the image colour; mask 1 with black keeps the
        // target, and with white inverts it: 0x102030 becomes 0xEFDFCF.
        out = d;
        if (mask) out = icon->andMask[i] ? out : 0;
        if (image) out = mask ? (out ^ (p & 0xFFFFFFu)) : (p & 0xFFFFFFu);
      }
      if (out != d) SetPixel(hdc, xLeft + x, yTop + y, ToColorRef(out));
    }
  return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }

// Without an instance, ids 32512 to 32517 give shared stock icons, drawn on first use; other
// requests go to the resources.
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  if (!hInstance && IS_INTRESOURCE(lpIconName)) {
    WORD id = WORD(reinterpret_cast<ULONG_PTR>(lpIconName));
    if (id >= 32512 && id <= 32517) {
      static std::mutex lock;
      static HICON made[6] = {};
      // Held through creation, so two threads asking at once get the same handle and neither sees
      // it before it is marked stock. A failed creation leaves the slot null, and the next call
      // tries again.
      std::lock_guard<std::mutex> guard(lock);
      HICON& h = made[id - 32512];
      if (!h) {
        std::vector<uint32_t> px = StockPixels(id);
        h = CreateIconFromArgb(32, 32, px.data(), false, POINT{16, 16});
        if (auto icon = IconOf(h)) icon->stock = true;
      }
      return h;
    }
  }
  return LoadIconResource(hInstance, lpIconName);
}
