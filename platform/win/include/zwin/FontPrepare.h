#pragma once
// Fonts measured ahead of their first use, on a thread of their own. A start
// names the fonts its first windows make; while it loads and sets up other
// things, this thread asks fontconfig and Pango what CreateFontIndirect
// would, so that the first window finds them measured. Every font is measured
// by the same code as CreateFontIndirect's, under the same lock, and the
// glyphs the first window measures in every font are loaded into the cache
// the drawing reads: only the thread differs, so no font's figures or
// drawing change.
#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "wingdi.h"

namespace zwin {

// A LOGFONT of the face (cut to what the structure holds), height, weight,
// character set and pitch, everything else zero.
LOGFONTA Logfont(const char* face, LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily);

// The glyphs the texts shaped from now on take, by face and size, until
// TakeRecordedGlyphs: lines "<Pango font description>\t<characters>" (UTF-8,
// each face's characters once, in code point order), for the next start's
// FontPreparer.
void StartRecordingGlyphs();
std::string TakeRecordedGlyphs();

class FontPreparer {
 public:
  // Glyphs: characters (code page 950) whose glyphs are loaded in every
  // font once all are measured, outside the text lock; then texts[i] (code
  // page 950, one entry a font or fewer) in font i only: the texts a window
  // draws in that font alone. Recorded: what TakeRecordedGlyphs gave an
  // earlier start; a second thread loads and draws those glyphs into the
  // glyph cache, each face's as soon as a font of it is measured (a line it
  // cannot read is left out).
  FontPreparer(std::vector<LOGFONTA> fonts, std::string_view glyphs, std::vector<std::string> texts = {},
               std::string_view recorded = {});
  ~FontPreparer();  // the fonts not begun are left; waits for the one under way
  void Finish();    // waits until every font is measured
  FontPreparer(const FontPreparer&) = delete;
  FontPreparer& operator=(const FontPreparer&) = delete;

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::thread m_glyphThread;  // the recorded glyphs
};

}  // namespace zwin
