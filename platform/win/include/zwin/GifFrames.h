#pragma once
// The frames of an animated GIF as top-down 32-bit BGRA pictures (the layout
// of a CreateDIBSection bitmap with a negative height), each with its delay.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zwin {

struct GifFrame {
  int cx = 0;
  int cy = 0;
  int nDelayMs = 100;
  std::vector<uint32_t> pixels;  // cx * cy, 0xAARRGGBB
};

// FALSE (frames left empty) for a stream that is not a whole GIF.
bool DecodeGifFrames(const void* pData, size_t nSize, std::vector<GifFrame>* pFrames);

}  // namespace zwin
