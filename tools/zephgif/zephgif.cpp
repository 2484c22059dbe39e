// zephgif: draws the new-window wizard's sixteen preview animations, one
// looping GIF per window kind (WizardPreview0.gif .. WizardPreview15.gif),
// into the folder given. Each shows a small picture of its kind: a line that
// grows for the chart kinds, a row highlight that moves down for the boards.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kW = 96, kH = 64, kFrames = 4, kDelayCs = 45;

// Sixteen colours: background, frame, grid, text rows, highlight, lines.
const uint8_t kPalette[16][3] = {
    {225, 244, 253}, {90, 120, 160}, {200, 215, 230}, {120, 130, 140}, {255, 236, 160}, {200, 40, 40},
    {20, 140, 60},   {40, 90, 200},  {250, 250, 250}, {170, 90, 200},  {230, 130, 30},  {0, 0, 0},
    {150, 180, 210}, {60, 60, 60},   {255, 255, 255}, {180, 213, 241}};

struct Canvas {
  std::vector<uint8_t> px = std::vector<uint8_t>(kW * kH, 0);
  void Put(int x, int y, uint8_t c) {
    if (x >= 0 && x < kW && y >= 0 && y < kH) px[size_t(y * kW + x)] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) Put(x, y, c);
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t c) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; i++) Put(x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1), c);
  }
};

// Kinds 1, 3, 7, 10, 12 and 16 are charts; the others boards and lists.
bool IsChart(int index) { return index == 0 || index == 2 || index == 6 || index == 9 || index == 11 || index == 15; }

Canvas Draw(int index, int frame) {
  Canvas c;
  c.Fill(4, 4, kW - 4, kH - 4, 8);
  for (int x = 4; x < kW - 4; x++) c.Put(x, 4, 1), c.Put(x, kH - 5, 1);
  for (int y = 4; y < kH - 4; y++) c.Put(4, y, 1), c.Put(kW - 5, y, 1);
  const uint8_t ink = uint8_t(5 + index % 6);
  if (IsChart(index)) {
    for (int y = 16; y < kH - 8; y += 12) c.Line(8, y, kW - 9, y, 2);
    // A wave whose shape follows the kind, drawn up to this frame's length.
    const int upto = 12 + (kW - 24) * (frame + 1) / kFrames;
    int px = 8, py = kH / 2;
    for (int x = 8; x <= upto; x += 4) {
      const int y = kH / 2 + ((x * (index + 3)) % 23) - 11;
      c.Line(px, py, x, y, ink);
      c.Line(px, py + 1, x, y + 1, ink);
      px = x, py = y;
    }
    if (index == 9)  // the K chart's candles under the line
      for (int x = 12; x < upto; x += 10) c.Fill(x, kH - 20 - (x % 9), x + 4, kH - 10, uint8_t(x % 20 < 10 ? 5 : 6));
  } else {
    c.Fill(5, 5, kW - 5, 12, 12);
    const int rows = 6, top = 14, h = 7;
    c.Fill(5, top + h * (frame % rows), kW - 5, top + h * (frame % rows) + h, 4);
    for (int r = 0; r < rows; r++) {
      const int y = top + r * h + 3;
      c.Line(9, y, 9 + 14 + (r * 7 + index * 3) % 12, y, 3);
      c.Line(40, y, 40 + 10 + (r * 5 + index) % 10, y, uint8_t(r % 2 ? 5 : 6));
      c.Line(68, y, 68 + 8 + (r * 3 + index * 5) % 12, y, ink);
    }
  }
  // The kind's number as dots in the corner, so that no two look the same.
  for (int i = 0; i <= index; i++) c.Put(kW - 8 - (i % 8) * 2, kH - 8 - (i / 8) * 2, 11);
  return c;
}

void PutWord(std::string& s, int v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}

// LZW with a clear code often enough that the code width stays at 5 bits.
std::string Encode(const Canvas& c) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  std::string block;
  auto emit = [&](int code) {
    acc |= uint32_t(code) << bits;
    bits += 5;
    while (bits >= 8) {
      block += char(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
      if (block.size() == 255) {
        out += char(255);
        out += block;
        block.clear();
      }
    }
  };
  emit(16);
  int run = 0;
  for (uint8_t p : c.px) {
    if (run == 12) {
      emit(16);
      run = 0;
    }
    emit(p);
    run++;
  }
  emit(17);
  if (bits > 0) block += char(acc & 0xFF);
  if (!block.empty()) {
    out += char(block.size());
    out += block;
  }
  out += char(0);
  return out;
}

std::string Gif(int index) {
  std::string s = "GIF89a";
  PutWord(s, kW);
  PutWord(s, kH);
  s += char(0xF3);  // global table of 16
  s += char(0);
  s += char(0);
  for (auto& rgb : kPalette) s.append(reinterpret_cast<const char*>(rgb), 3);
  s += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
  PutWord(s, 0);  // loop forever
  s += char(0);
  for (int f = 0; f < kFrames; f++) {
    s += "\x21\xF9\x04";
    s += char(0x04);  // keep the frame
    PutWord(s, kDelayCs);
    s += char(0);
    s += char(0);
    s += char(0x2C);
    PutWord(s, 0);
    PutWord(s, 0);
    PutWord(s, kW);
    PutWord(s, kH);
    s += char(0);
    s += char(4);  // minimum code size
    s += Encode(Draw(index, f));
  }
  s += char(0x3B);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: zephgif <folder>\n");
    return 2;
  }
  for (int i = 0; i < 16; i++) {
    const std::string path = std::string(argv[1]) + "/WizardPreview" + std::to_string(i) + ".gif";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
      fprintf(stderr, "zephgif: cannot write %s\n", path.c_str());
      return 1;
    }
    const std::string gif = Gif(i);
    const bool ok = fwrite(gif.data(), 1, gif.size(), f) == gif.size();
    if (fclose(f) != 0 || !ok) {
      fprintf(stderr, "zephgif: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
