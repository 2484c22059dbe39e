/*
 * Places large cairo image surfaces in memory aligned to 2 MB and leaves small ones, or those
 * whose mapping fails, to cairo. The memory belongs to its surface. A Mapping attached as user
 * data releases it through Unmap when the surface is destroyed.
 */
#include "ImagePixels.h"

#include <sys/mman.h>

#include <cstdint>

namespace zwin {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

struct Mapping {
  void* at;
  size_t length;
};
// Cairo tells keys apart by address, so the content does not matter.
const cairo_user_data_key_t kMappingKey{};

void Unmap(void* data) {
  auto* m = static_cast<Mapping*>(data);
  munmap(m->at, m->length);
  delete m;
}

}  // namespace

cairo_surface_t* NewImageSurface(cairo_format_t format, int width, int height) {
  const int stride = cairo_format_stride_for_width(format, width);
  if (stride <= 0 || height <= 0 || size_t(stride) * size_t(height) < kHugePage)
    return cairo_image_surface_create(format, width, height);
  // Rounds up to whole huge pages: 1920x1080 at 4 bytes is 8294400, which becomes 8388608.
  const size_t length = (size_t(stride) * size_t(height) + kHugePage - 1) & ~(kHugePage - 1);
  // Mapped one huge page longer, then cut to an aligned run: a fresh mapping is zeroed, as cairo's own
  // store is.
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return cairo_image_surface_create(format, width, height);
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  // The head cut is shorter than a huge page, so some tail always remains.
  if (const size_t tail = kHugePage - (aligned - start)) munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* at = reinterpret_cast<void*>(aligned);
  madvise(at, length, MADV_HUGEPAGE);  // advice only: without huge pages the store is as usual
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(at), format, width, height, stride);
  auto* m = new Mapping{at, length};
  // Without the user data attached, cairo would never free the mapping, so it is released by hand.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &kMappingKey, m, Unmap) != CAIRO_STATUS_SUCCESS) {
    Unmap(m);
    cairo_surface_destroy(s);
    return cairo_image_surface_create(format, width, height);
  }
  return s;
}

}  // namespace zwin
