// The face table: the Windows face names the code asks for, mapped to the
// faces installed here.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>

#include "GdiFontDetail.h"
#include "zwin/FaceNames.h"
#include "ztext/Simplified.h"
#include "zwin/Utf8.h"

namespace zwin::text {
namespace {

// Windows names in UTF-8; each is matched in its CP950 bytes and in GBK bytes,
// and so is its simplified spelling: the name a simplified system lists the
// face by (新细明体, 微软正黑体).
struct Entry {
  const char8_t* name;
  FaceKind kind;
};
// The order here becomes the order of the keys, and so of the faces TableFaces lists. MapFace
// stops at the first key that matches.
const Entry kTable[] = {
    {u8"新細明體", FaceKind::SerifTC},     {u8"細明體", FaceKind::SerifTC},
    {u8"PMingLiU", FaceKind::SerifTC},     {u8"MingLiU", FaceKind::SerifTC},
    {u8"標楷體", FaceKind::SerifTC},       {u8"DFKai-SB", FaceKind::SerifTC},
    {u8"微軟正黑體", FaceKind::SansTC},    {u8"Microsoft JhengHei", FaceKind::SansTC},
    {u8"微软雅黑", FaceKind::SansSC},      {u8"Microsoft YaHei", FaceKind::SansSC},
    {u8"新宋体", FaceKind::SerifSC},       {u8"宋体", FaceKind::SerifSC},
    {u8"SimSun", FaceKind::SerifSC},       {u8"NSimSun", FaceKind::SerifSC},
    {u8"Arial", FaceKind::Sans},           {u8"Tahoma", FaceKind::Sans},
    {u8"Verdana", FaceKind::Sans},         {u8"MS Sans Serif", FaceKind::Sans},
    {u8"MS Shell Dlg", FaceKind::Sans},    {u8"MS Shell Dlg 2", FaceKind::Sans},
    {u8"Segoe UI", FaceKind::Sans},        {u8"System", FaceKind::Sans},
    {u8"Courier New", FaceKind::Mono},     {u8"Courier", FaceKind::Mono},
    {u8"Fixedsys", FaceKind::Mono},        {u8"Terminal", FaceKind::Mono},
    {u8"Consolas", FaceKind::Mono},        {u8"Lucida Console", FaceKind::Mono},
    {u8"Times New Roman", FaceKind::Serif}, {u8"Marlett", FaceKind::Symbol},
    {u8"Wingdings", FaceKind::Symbol},
};

// Installed candidates per kind, best first.
const std::vector<const char*>& Candidates(FaceKind kind) {
  // Each list is built once and handed out by reference, so a lookup copies nothing. The CJK lists
  // try the other style of the same script before the common fallback, which keeps Chinese text
  // covered even if serif turns into sans.
  static const std::vector<const char*> serifTC{"Noto Serif CJK TC", "Noto Sans CJK TC",
                                                "Droid Sans Fallback"};
  static const std::vector<const char*> sansTC{"Noto Sans CJK TC", "Noto Serif CJK TC",
                                               "Droid Sans Fallback"};
  static const std::vector<const char*> serifSC{"Noto Serif CJK SC", "Noto Sans CJK SC",
                                                "Droid Sans Fallback"};
  static const std::vector<const char*> sansSC{"Noto Sans CJK SC", "Noto Serif CJK SC",
                                               "Droid Sans Fallback"};
  static const std::vector<const char*> sans{"DejaVu Sans", "Liberation Sans", "Noto Sans",
                                             "Nimbus Sans"};
  static const std::vector<const char*> mono{"DejaVu Sans Mono", "Liberation Mono",
                                             "Noto Sans Mono", "Noto Mono", "Nimbus Mono PS"};
  static const std::vector<const char*> serif{"DejaVu Serif", "Liberation Serif", "Noto Serif",
                                              "Nimbus Roman"};
  // DejaVu has the arrows and marks Marlett's codes stand for.
  static const std::vector<const char*> symbol{"DejaVu Sans", "Noto Sans Symbols",
                                               "Standard Symbols PS"};
  // An installed face carries its own family name, so its kind has no candidates.
  static const std::vector<const char*> none;
  switch (kind) {
    case FaceKind::SerifTC: return serifTC;
    case FaceKind::SansTC: return sansTC;
    case FaceKind::SerifSC: return serifSC;
    case FaceKind::SansSC: return sansSC;
    case FaceKind::Sans: return sans;
    case FaceKind::Mono: return mono;
    case FaceKind::Serif: return serif;
    case FaceKind::Symbol: return symbol;
    case FaceKind::Installed: return none;
  }
  return none;
}

// The lengths are compared first because a view need not end in a terminator, and strncasecmp
// alone would accept a name that merely begins with the other.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// One spelling a program may pass for a table entry. An entry can own several of these; the listed
// names in them say which spelling each edition shows, and windowsName ties them back to the
// entry.
struct Keyed {
  std::string bytes;  // CP950 or GBK
  std::string cp950;  // empty when Big5 cannot spell it
  std::string listed936;  // the GBK name the simplified edition lists (empty: none)
  FaceKind kind;
  const char8_t* windowsName;  // the table's entry it spells
};

// Built on first use and kept for the process. Each entry gives up to three keys: Big5, GBK and
// simplified GBK, leaving out a spelling that cannot be converted. "Arial" has the same bytes in
// Big5 and GBK, so its GBK key is found known and not added again.
const std::vector<Keyed>& Keys() {
  static const std::vector<Keyed> keys = [] {
    std::vector<Keyed> out;
    const auto known = [&out](const std::string& bytes) {
      return std::any_of(out.begin(), out.end(), [&](const Keyed& k) { return k.bytes == bytes; });
    };
    for (const Entry& e : kTable) {
      std::string utf8(reinterpret_cast<const char*>(e.name));
      bool ok950 = false, ok936 = false, okSimplified = false;
      std::string big5 = FromUtf8(utf8, 950, &ok950);
      std::string gbk = FromUtf8(utf8, 936, &ok936);
      std::string simplified = FromUtf8(ztext::ToSimplifiedUtf8(utf8), 936, &okSimplified);
      // A lossy conversion would give a name no system uses, so it is emptied, which the code
      // below and TableFaces read as no simplified name.
      if (!okSimplified) simplified.clear();
      if (ok950) out.push_back({big5, big5, simplified, e.kind, e.name});
      if (ok936 && !known(gbk)) out.push_back({gbk, ok950 ? big5 : "", simplified, e.kind, e.name});
      if (!simplified.empty() && !known(simplified)) out.push_back({simplified, "", simplified, e.kind, e.name});
    }
    return out;
  }();
  return keys;
}

std::vector<std::string>& Families() {
  static std::vector<std::string> families;
  return families;
}
// A flag of its own, not the emptiness of the list, says whether fontconfig was asked, so a system
// without fonts is not queried again at each lookup. Guarded by TextLock like the list.
bool familiesLoaded = false;

// The first installed candidate wins: without DejaVu Sans but with Liberation Sans, the Sans kind
// resolves to Liberation Sans. The family is never left empty.
FaceChoice ChoiceFor(FaceKind kind) {
  FaceChoice c;
  c.kind = kind;
  for (const char* fam : Candidates(kind)) {
    if (FamilyInstalled(fam)) {
      c.family = fam;
      break;
    }
  }
  if (c.family.empty()) {
    // Generic names that fontconfig resolves by itself, so Pango still gets a usable family. They
    // are normally not in the installed list, and EnumFontFamiliesExA then leaves such a face out.
    c.family = kind == FaceKind::Mono ? "Monospace" : kind == FaceKind::Serif ? "Serif" : "Sans";
  }
  // The flags follow the kind asked for, not the family found, so a Chinese face keeps its
  // half-character byte cells even on a generic family.
  c.cjk = kind == FaceKind::SerifTC || kind == FaceKind::SansTC || kind == FaceKind::SerifSC ||
          kind == FaceKind::SansSC;
  c.mono = kind == FaceKind::Mono;
  c.ffFamily = kind == FaceKind::Mono ? FF_MODERN
               : kind == FaceKind::Serif || kind == FaceKind::SerifTC || kind == FaceKind::SerifSC
                   ? FF_ROMAN
               : kind == FaceKind::Symbol ? FF_DECORATIVE
                                          : FF_SWISS;
  return c;
}

}  // namespace

// The returned reference stays valid, but its strings are replaced by the first call after
// ForgetInstalledFamilies. Finish using them within the same hold of TextLock.
const std::vector<std::string>& InstalledFamilies() {
  if (!familiesLoaded) {
    familiesLoaded = true;
    std::vector<std::string>& out = Families();
    out.clear();
    // An empty pattern matches every font, and the object set limits each result to its family
    // names.
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* fam = nullptr;
        // Only the first (English) name of each family.
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) == FcResultMatch)
          out.emplace_back(reinterpret_cast<const char*>(fam));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    // Several results can share a first name. std::unique removes only neighbours, so the sort has
    // to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return Families();
}

void ForgetInstalledFamilies() { familiesLoaded = false; }

bool FamilyInstalled(std::string_view utf8Family) {
  for (const std::string& f : InstalledFamilies())
    if (SameName(f, utf8Family)) return true;
  return false;
}

// Tries the table, then the installed families, then a default from pitch and character set. The
// table goes first, so "Arial" takes the Sans candidates even where a family of that name is
// installed.
FaceChoice MapFace(std::string_view face, BYTE charSet, BYTE pitchAndFamily) {
  for (const Keyed& k : Keys()) {
    if (SameName(k.bytes, face)) {
      FaceChoice c = ChoiceFor(k.kind);
      // Decided by name because Wingdings shares the Symbol kind, and its letters must not be
      // drawn as Marlett's symbols.
      c.marlett = SameName(face, "Marlett");
      return c;
    }
  }
  if (!face.empty()) {
    // A face installed here (or added with AddFontResourceEx) under its own name.
    std::string utf8 = ToUtf8(face);
    for (const std::string& f : InstalledFamilies()) {
      if (SameName(f, utf8)) {
        FaceChoice c;
        c.kind = FaceKind::Installed;
        c.family = f;
        // Only the family name is examined here: "Noto Sans Mono CJK TC" sets both cjk and mono,
        // and mono then selects FF_MODERN.
        c.cjk = f.find("CJK") != std::string::npos;
        c.mono = f.find("Mono") != std::string::npos;
        c.ffFamily = c.mono ? FF_MODERN : FF_SWISS;
        return c;
      }
    }
  }
  // Unknown or no face: what Windows' mapper would pick for the charset and family.
  BYTE fam = pitchAndFamily & 0xF0;
  // The low two bits hold the pitch and the high four the family, so 0x31 is FIXED_PITCH with
  // FF_MODERN. This test precedes the character set, so an unknown fixed-pitch face becomes Mono
  // even for Big5.
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || fam == FF_MODERN) return ChoiceFor(FaceKind::Mono);
  if (charSet == GB2312_CHARSET) return ChoiceFor(FaceKind::SansSC);
  if (charSet == CHINESEBIG5_CHARSET || charSet == DEFAULT_CHARSET)
    return ChoiceFor(FaceKind::SerifTC);
  // Reached only by the remaining character sets, such as ANSI; for Big5 and the default set the
  // family bits no longer matter.
  if (fam == FF_ROMAN) return ChoiceFor(FaceKind::Serif);
  return ChoiceFor(FaceKind::Sans);
}

// Pitch is tested before character set, as in MapFace's fallback, so a fixed-pitch request reports
// Courier New even with a Chinese character set.
std::string DefaultFaceName(BYTE charSet, BYTE pitchAndFamily) {
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
    return "Courier New";
  if (charSet == GB2312_CHARSET) return "SimSun";
  if (charSet == CHINESEBIG5_CHARSET || charSet == DEFAULT_CHARSET) return "新細明體";
  return "Arial";
}

std::vector<TableFace> TableFaces() {
  // Each face once, by the name the edition's system lists it by: its Big5
  // name, or in the simplified edition its simplified GBK name.
  const bool simplified = AnsiCodePage() == 936;
  std::vector<TableFace> out;
  for (const Keyed& k : Keys()) {
    const std::string& name = simplified ? k.listed936 : k.cp950;
    // Of an entry's keys only the one whose bytes are the listed spelling passes, so 新細明體 does not
    // appear a second time for its GBK bytes. An entry the edition cannot spell is left out.
    if (name.empty() || k.bytes != name) continue;
    FaceChoice c = ChoiceFor(k.kind);
    c.marlett = SameName(name, "Marlett");
    out.push_back({name, c});
  }
  return out;
}

bool FamilyHasChar(const std::string& utf8Family, unsigned ucs4) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
  if (!pat) return false;
  // FcFontMatch expects a pattern that has been through both substitutions, configuration first
  // and defaults second.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  bool has = false;
  if (match) {
    FcChar8* fam = nullptr;
    FcCharSet* cs = nullptr;
    // FcFontMatch answers with the nearest font even when the family is missing, so the name is
    // checked before its coverage counts. fam and cs point into match and must be used before it
    // is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
        SameName(reinterpret_cast<const char*>(fam), utf8Family) &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch)
      has = FcCharSetHasChar(cs, ucs4);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return has;
}

}  // namespace zwin::text

namespace zwin {

// Accepts every spelling of the entry, whatever the edition. windowsName has to be written exactly
// as in the table; only face is compared without case.
bool IsFace(std::string_view face, const char8_t* windowsName) {
  const std::u8string_view name(windowsName);
  for (const text::Keyed& k : text::Keys())
    if (k.windowsName == name && text::SameName(k.bytes, face)) return true;
  return false;
}

std::string FaceName(const char8_t* windowsName) {
  const std::u8string_view name(windowsName);
  const bool simplified = AnsiCodePage() == 936;
  for (const text::Keyed& k : text::Keys()) {
    if (k.windowsName != name) continue;
    const std::string& listed = simplified ? k.listed936 : k.cp950;
    // The entry's first key decides. Where the edition has no listed spelling, that key's own
    // bytes are returned, so a name Big5 cannot spell comes back in GBK, which MapFace and IsFace
    // also match.
    return listed.empty() ? k.bytes : listed;
  }
  // A name outside the table is simply converted to the active code page.
  return FromUtf8(reinterpret_cast<const char*>(windowsName), AnsiCodePage());
}

}  // namespace zwin
