// The font list: EnumFontFamiliesEx over the installed faces (under the
// Windows names the face table gives them) and AddFontResourceEx.
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "GdiFontDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

namespace {

// Lists installed fonts to a program's callback and registers extra font files with fontconfig.
// Enumeration gathers names under the text lock, table faces first and other installed families
// after them, then releases it, measures one font per name and character set that passes the
// filters, and only then calls back. Describing a face takes the text lock itself while measuring,
// so it must run with the lock released. Adding a file compares the application font count before
// and after, and a gain resets what depends on the face list, so a later enumeration sees the new
// families.
struct Found {
  ENUMLOGFONTEXA elf{};
  NEWTEXTMETRICEXA ntm{};
};

// Judged by name alone: "Noto Serif CJK TC" passes by its letters, while Droid Sans Fallback has
// to be spelled out because its name lacks them.
bool IsCjkFamily(const std::string& utf8) {
  return utf8.find("CJK") != std::string::npos || utf8 == "Droid Sans Fallback";
}

// One face as Windows lists it: a TrueType family in one character set.
Found Describe(const std::string& windowsName, BYTE charSet) {
  Found f;
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = charSet;
  // lf starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name stays terminated.
  std::strncpy(lf.lfFaceName, windowsName.c_str(), LF_FACESIZE - 1);
  auto font = zwin::text::MakeMeasuredFont(lf);
  const TEXTMETRICA& tm = font->m.tm;
  // The request of -16 asked for a character height; the record reports the measured cell instead,
  // so lfHeight becomes the positive tmHeight.
  lf.lfHeight = tm.tmHeight;
  lf.lfWidth = tm.tmAveCharWidth;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = static_cast<BYTE>((font->choice.mono ? FIXED_PITCH : VARIABLE_PITCH) |
                                          font->choice.ffFamily);
  f.elf.elfLogFont = lf;
  std::strncpy(reinterpret_cast<char*>(f.elf.elfFullName), windowsName.c_str(), LF_FULLFACESIZE - 1);
  std::strcpy(reinterpret_cast<char*>(f.elf.elfStyle), "Regular");
  std::strcpy(reinterpret_cast<char*>(f.elf.elfScript),
              charSet == CHINESEBIG5_CHARSET ? "CHINESE_BIG5" : charSet == GB2312_CHARSET ? "CHINESE_GB2312"
                                                                                           : "Western");
  NEWTEXTMETRICA& n = f.ntm.ntmTm;
  // NEWTEXTMETRICA begins with the fields of TEXTMETRICA, so one copy fills them; the ntm fields
  // behind them are set one by one.
  std::memcpy(&n, &tm, sizeof(TEXTMETRICA));
  n.tmCharSet = charSet;
  n.ntmFlags = 0x40;  // NTM_REGULAR
  n.ntmSizeEM = static_cast<UINT>(font->m.emPx);
  n.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
  n.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
  return f;
}

}  // namespace

int WINAPI EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam,
                               DWORD dwFlags) {
  if (!lpLogfont || !lpProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // strnlen keeps a name that fills the whole array without a terminator from being read past its
  // end. An empty name matches every face.
  std::string_view want(lpLogfont->lfFaceName, strnlen(lpLogfont->lfFaceName, LF_FACESIZE));
  BYTE cs = lpLogfont->lfCharSet;
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
  };

  // Collect under the lock; the callbacks run without it (they may draw).
  std::vector<std::pair<std::string, bool>> faces;  // Windows name, CJK
  {
    std::lock_guard lock(zwin::text::TextLock());
    std::vector<std::string> mapped;
    for (const auto& t : zwin::text::TableFaces()) {
      if (!zwin::text::FamilyInstalled(t.choice.family)) continue;
      faces.emplace_back(t.windowsName, t.choice.cjk);
      mapped.push_back(t.choice.family);
    }
    for (const std::string& fam : zwin::text::InstalledFamilies()) {
      bool lossless = false;
      std::string name = zwin::FromUtf8(fam, 0, &lossless);
      // Vertical ("@") faces are not listed; names longer than a LOGFONT holds are cut by Windows too.
      if (!lossless || name.empty() || name[0] == '@' || name.size() >= LF_FACESIZE) continue;
      bool dup = false;
      // A family that repeats a listed name is dropped, so the earlier entry keeps its CJK flag.
      for (const auto& f : faces) dup = dup || same(f.first, name);
      if (!dup) faces.emplace_back(name, IsCjkFamily(fam));
    }
  }
  std::vector<Found> list;
  for (const auto& [name, cjk] : faces) {
    if (!want.empty() && !same(name, want)) continue;
    if (cs == DEFAULT_CHARSET) {
      // Each face once per character set it covers.
      list.push_back(Describe(name, ANSI_CHARSET));
      if (cjk) list.push_back(Describe(name, CHINESEBIG5_CHARSET));
    } else if (cs == ANSI_CHARSET || ((cs == CHINESEBIG5_CHARSET || cs == GB2312_CHARSET) && cjk)) {
      // Chinese character sets list CJK faces only; a set not named here lists nothing.
      list.push_back(Describe(name, cs));
    }
  }
  // Stays 1 when no face matched; otherwise the last callback's value is returned, and a zero ends
  // the walk.
  int ret = 1;
  for (Found& f : list) {
    ret = lpProc(&f.elf.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&f.ntm), TRUETYPE_FONTTYPE, lParam);
    if (ret == 0) break;
  }
  return ret;
}

int WINAPI AddFontResourceExA(LPCSTR name, DWORD fl, void* res) {
  if (!name || !*name || res) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path = zwin::ToPosixPath(name);
  struct stat sb;
  if (stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  std::lock_guard lock(zwin::text::TextLock());
  FcFontSet* before = FcConfigGetFonts(nullptr, FcSetApplication);
  int had = before ? before->nfont : 0;
  // Fontconfig keeps application fonts for this process only, as FR_PRIVATE asks.
  FcBool ok = FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
  FcFontSet* after = FcConfigGetFonts(nullptr, FcSetApplication);
  // One file can hold several faces, so the difference is returned: 3 before and 5 after gives 2.
  int added = ok ? (after ? after->nfont : 0) - had : 0;
  if (added > 0) zwin::text::FontSetChanged();
  if (added <= 0) {
    SetLastError(ERROR_INVALID_DATA);  // no face fontconfig could read
    return 0;
  }
  return added;
}
