// Animated GIFs on gdk-pixbuf's loader. Its iterator loops forever on a
// looping GIF, so the frames are counted from the file's own blocks first and
// the iterator is stepped that many times.
#include "zwin/GifFrames.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace zwin {

namespace {

// The number of images in a GIF; 0 when the block structure is broken.
int CountGifImages(const uint8_t* p, size_t n) {
  // The signature takes 6 bytes and the screen descriptor 7, so the first block or the global
  // palette starts at offset 13.
  if (n < 13 || (memcmp(p, "GIF87a", 6) != 0 && memcmp(p, "GIF89a", 6) != 0)) return 0;
  size_t at = 13;
  // The low three bits give the palette size: 7 means 3 << 8 = 768 bytes, 256 colours of three
  // bytes.
  if (p[10] & 0x80) at += size_t(3) << ((p[10] & 7) + 1);
  // Walks length-prefixed sub-blocks up to the zero-length one. A length may carry `at` past n;
  // the loop then ends and the file counts as broken.
  auto skipSubBlocks = [&]() -> bool {
    while (at < n) {
      const size_t len = p[at++];
      if (len == 0) return true;
      at += len;
    }
    return false;
  };
  int images = 0;
  while (at < n) {
    const uint8_t tag = p[at++];
    if (tag == 0x3B) return images;
    if (tag == 0x21) {
      if (at >= n) return 0;
      at++;
      if (!skipSubBlocks()) return 0;
    } else if (tag == 0x2C) {
      // Nine descriptor bytes follow the tag; the last holds the flags, with the local palette
      // coded as in the header.
      if (at + 9 > n) return 0;
      const uint8_t flags = p[at + 8];
      at += 9;
      if (flags & 0x80) at += size_t(3) << ((flags & 7) + 1);
      if (at >= n) return 0;
      at++;  // LZW minimum code size
      if (!skipSubBlocks()) return 0;
      images++;
    } else {
      return 0;
    }
  }
  return 0;  // no trailer: cut short
}

void CopyPixbuf(GdkPixbuf* pb, GifFrame* f) {
  f->cx = gdk_pixbuf_get_width(pb);
  f->cy = gdk_pixbuf_get_height(pb);
  const int channels = gdk_pixbuf_get_n_channels(pb);
  const int stride = gdk_pixbuf_get_rowstride(pb);
  const guchar* px = gdk_pixbuf_read_pixels(pb);
  f->pixels.resize(size_t(f->cx) * size_t(f->cy));
  for (int y = 0; y < f->cy; y++)
    for (int x = 0; x < f->cx; x++) {
      // Rows are stride bytes apart, which can exceed cx * channels because of padding.
      const guchar* s = px + y * stride + x * channels;
      const uint32_t a = channels == 4 ? s[3] : 255;
      // Packs as 0xAARRGGBB: opaque red becomes 0xFFFF0000.
      f->pixels[size_t(y) * size_t(f->cx) + size_t(x)] = (a << 24) | (uint32_t(s[0]) << 16) | (uint32_t(s[1]) << 8) | s[2];
    }
}

}  // namespace

bool DecodeGifFrames(const void* pData, size_t nSize, std::vector<GifFrame>* pFrames) {
  if (!pFrames) return false;
  pFrames->clear();
  const int images = pData ? CountGifImages(static_cast<const uint8_t*>(pData), nSize) : 0;
  if (images <= 0) return false;
  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("gif", &error);
  if (!loader) {
    g_clear_error(&error);
    return false;
  }
  bool ok = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(pData), nSize, &error);
  // The loader must be closed even after a failed write, so close stands before `&& ok`. It gets
  // &error only while no error is set.
  ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
  g_clear_error(&error);
  // The loader owns the animation, so the loader is released only after the iteration.
  GdkPixbufAnimation* anim = ok ? gdk_pixbuf_loader_get_animation(loader) : nullptr;
  if (anim) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal t = {0, 0};
    GdkPixbufAnimationIter* it = gdk_pixbuf_animation_get_iter(anim, &t);
    for (int i = 0; it && i < images; i++) {
      GifFrame f;
      GdkPixbuf* pb = gdk_pixbuf_animation_iter_get_pixbuf(it);
      if (!pb) break;
      CopyPixbuf(pb, &f);
      const int delay = gdk_pixbuf_animation_iter_get_delay_time(it);
      // A negative delay marks a frame shown forever: it is stored as 100 ms and ends the loop.
      f.nDelayMs = delay > 0 ? delay : 100;
      pFrames->push_back(std::move(f));
      if (delay < 0) break;  // a still picture
      // The clock is simulated from zero, so nothing waits; 40 ms adds 40000 microseconds.
      g_time_val_add(&t, glong(delay) * 1000);
      gdk_pixbuf_animation_iter_advance(it, &t);
    }
    if (it) g_object_unref(it);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  g_object_unref(loader);
  if (pFrames->empty()) return false;
  return true;
}

}  // namespace zwin
