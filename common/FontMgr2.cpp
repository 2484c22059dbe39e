// The program-wide font manager and its cache of fonts.
#include "FontMgr2.h"

#include <cstdlib>
#include <cstring>

#include "ZephLog.h"

namespace {

// Turns a request for a kind, face and size into a shared font. Resolve fills in the defaults and
// settles boldness, DoGetFontRef looks the result up under a text key, and CreateFontRef makes a
// GDI font on a miss. The list owns the cached fonts while the map only points at them, so the two
// must change together. Init loads the default faces; Term drops the default set's references
// before it deletes the fonts.
CZephLog s_log;  // the main log

// The face the system texts fall back to when the text face is not installed:
// the region's (string 36020), else this one.
const char kFallbackSystemFace[] = "微軟正黑體";

// Returns 1 even for a skipped face, since 0 would end the enumeration. A face reported once per
// character set lands on the same key and is kept once.
int CALLBACK CollectFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM param) {
  if (!(type & TRUETYPE_FONTTYPE)) return 1;
  // The enumeration hands an ENUMLOGFONTEX: the full name follows the LOGFONT.
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(lf);
  char name[LF_FULLFACESIZE + 1] = {};
  memcpy(name, elf->elfFullName, LF_FULLFACESIZE);
  if (name[0] == '\0' || name[0] == '@') return 1;  // vertical-writing variants
  reinterpret_cast<CMapStringToString*>(param)->SetAt(name, name);
  return 1;
}

}  // namespace

// Built at the first call; its destructor runs Term at program exit.
CFontMgr2* GetFontMgr2() {
  static CFontMgr2 s_mgr;
  return &s_mgr;
}

CFontMgr2::~CFontMgr2() { Term(); }

int CFontMgr2::GetSysDefaultFontSize() const {
  return m_fnDefaultSize ? m_fnDefaultSize() : GetDefaultFontSize();
}

BOOL CFontMgr2::Init() {
  m_bInitialized = TRUE;
  m_strTextFace.LoadString(36021);
  m_nTextBoldSize = 18;
  m_strDigitFace.LoadString(36022);
  m_nDigitBoldSize = 10;

  m_mapFaces.RemoveAll();
  m_bFacesListed = false;
  // A system face found by an earlier Init is kept, while the text and digit faces and bold sizes
  // above are set again.
  if (m_strSystemFace.IsEmpty()) {
    // Only the text face is asked after; the whole list waits for a caller.
    CMapStringToString text;
    // An empty name would enumerate every face, the cost this branch avoids.
    if (!m_strTextFace.IsEmpty()) ListFaces(m_strTextFace, text);
    CString found;
    // Without an exact match the fallback is taken only if some TrueType face is listed. A
    // non-empty text proves that already and spares the full list. With none listed the system
    // face stays empty, and the next Init looks again.
    if (text.Lookup(m_strTextFace, found))
      m_strSystemFace = m_strTextFace;
    else if ((!text.IsEmpty() || !GetFontFaceMap().IsEmpty()) && !m_strSystemFace.LoadString(36020))
      m_strSystemFace = kFallbackSystemFace;
  }
  return TRUE;
}

void CFontMgr2::ListFaces(LPCSTR lpszFace, CMapStringToString& faces) {
  HDC hdc = GetDC(NULL);
  if (!hdc) return;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  if (lpszFace) strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
  EnumFontFamiliesExA(hdc, &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(NULL, hdc);
}

const CMapStringToString& CFontMgr2::GetFontFaceMap() const {
  if (!m_bFacesListed) {
    // Set before listing, so an enumeration that yields nothing is not repeated until Init clears
    // the flag.
    m_bFacesListed = true;
    m_mapFaces.RemoveAll();
    ListFaces(nullptr, m_mapFaces);
  }
  return m_mapFaces;
}

void CFontMgr2::Term() {
  // Releasing touches the font objects, so it must come before the deletes below.
  m_defaultSet.ReleaseFonts();
  m_mapFonts.RemoveAll();
  while (!m_lstFonts.IsEmpty()) delete static_cast<CFontRef*>(m_lstFonts.RemoveHead());
}

void CFontMgr2::SetTextFace(LPCSTR lpszFace) {
  if (lpszFace && *lpszFace) m_strTextFace = lpszFace;
}

void CFontMgr2::SetDigitFace(LPCSTR lpszFace) {
  if (lpszFace && *lpszFace) m_strDigitFace = lpszFace;
}

CFontSet* CFontMgr2::GetDefaultFontSet() {
  // Read again at each call, so a size a caller puts on this shared set lasts only until the next
  // call.
  m_defaultSet.SetFontSize(GetSysDefaultFontSize());
  return &m_defaultSet;
}

// Moves by ladder index, not by pixels: 16 is index 6, so one step up gives 18; 30 with five steps
// is clamped to 32; 17 is not on the ladder and gives 0.
int CFontMgr2::StepFontSize(int nSize, int nSteps) const {
  const int n = GetFontSizeCount();
  for (int i = 0; i < n; ++i) {
    if (kSizes[i] != nSize) continue;
    int j = i + nSteps;
    return kSizes[j < 0 ? 0 : j >= n ? n - 1 : j];
  }
  return 0;
}

BOOL CFontMgr2::CanStepFontSize(int nSize, BOOL bUp) const { return NextFontSize(nSize, bUp) != 0; }

int CFontMgr2::NextFontSize(int nSize, BOOL bUp) const {
  int next = StepFontSize(nSize, bUp ? 1 : -1);
  // An unchanged size means the step was clamped: 32 going up stays 32 and so gives 0.
  return next == nSize ? 0 : next;
}

// Boldness is purely a result here. With Init's limits text is bold from 18 up, so 16 is normal,
// and digits are bold from 10, the whole ladder.
BOOL CFontMgr2::Resolve(int& nKind, CString& strFace, int& nSize, BOOL& bBold) const {
  if (nKind < FONTKIND_TEXT || nKind > FONTKIND_BOLDDIGIT) nKind = FONTKIND_TEXT;
  if (strFace.IsEmpty()) strFace = nKind == FONTKIND_TEXT ? m_strTextFace : m_strDigitFace;
  // This is the fixed default of 15, not the system parameters' size.
  if (nSize <= 0) nSize = GetDefaultFontSize();
  bBold = nKind == FONTKIND_TEXT    ? nSize >= m_nTextBoldSize
          : nKind == FONTKIND_DIGIT ? nSize >= m_nDigitBoldSize
                                    : TRUE;
  return !strFace.IsEmpty() && nSize > 0;
}

BOOL CFontMgr2::GetFontRef(int nKind, LPCSTR lpszFace, int nSize, CFontRef** ppFontRef) {
  if (!ppFontRef) return FALSE;
  *ppFontRef = nullptr;
  CString face = lpszFace;
  BOOL bold = FALSE;
  if (!Resolve(nKind, face, nSize, bold)) return FALSE;
  *ppFontRef = DoGetFontRef(face, nSize, bold);
  return *ppFontRef != nullptr;
}

BOOL CFontMgr2::GetFontRef(int nKind, int nSize, CFontRef** ppFontRef) {
  return GetFontRef(nKind, static_cast<LPCSTR>(nullptr), nSize, ppFontRef);
}

BOOL CFontMgr2::GetFontRef(int nSize, CFontRef** ppFontRef) { return GetFontRef(FONTKIND_TEXT, nSize, ppFontRef); }

BOOL CFontMgr2::GetFontRef(LPCSTR lpszFace, int nSize, BOOL bBold, CFontRef** ppFontRef) {
  if (!ppFontRef) return FALSE;
  *ppFontRef = nullptr;
  // Nothing is filled in for this overload: face, size and boldness are the caller's own.
  if (!lpszFace || !*lpszFace || nSize <= 0) return FALSE;
  *ppFontRef = DoGetFontRef(lpszFace, nSize, bBold ? TRUE : FALSE);
  return *ppFontRef != nullptr;
}

CFontRef* CFontMgr2::DoGetFontRef(const CString& strFace, int nSize, BOOL bBold) {
  CString key;
  // Tahoma at 18 bold gives "Tahoma,18,1".
  key.Format("%s,%d,%d", static_cast<LPCSTR>(strFace), nSize, bBold ? 1 : 0);
  void* found = nullptr;
  // A hit leaves the list order alone, so fonts age by creation, not by use.
  if (m_mapFonts.Lookup(key, found)) return static_cast<CFontRef*>(found);

  CFontRef* font = CreateFontRef(strFace, nSize, bBold);
  if (!font) return nullptr;
  font->SetKey(key);
  // A new font has no references yet; at the head it cannot be the one taken from the tail below.
  m_lstFonts.AddHead(font);
  m_mapFonts.SetAt(key, font);

  // One font at most leaves per creation; one still held by a set goes back
  // to the head instead, so the cache may grow past its size while held.
  if (m_lstFonts.GetCount() > kMaxCachedFonts) {
    auto* oldest = static_cast<CFontRef*>(m_lstFonts.RemoveTail());
    if (oldest->GetRefCount() != 0) {
      m_lstFonts.AddHead(oldest);
    } else {
      s_log(256).Write("CFontMgr2::DoGetFontRef() delete Cache \n");
      // The key is stored in the font, so the map entry must go first.
      m_mapFonts.RemoveKey(oldest->GetKey());
      delete oldest;
    }
  }
  return font;
}

CFontRef* CFontMgr2::CreateFontRef(LPCSTR lpszFace, int nSize, BOOL bBold) {
  if (!lpszFace || !*lpszFace || nSize <= 0) return nullptr;
  LOGFONTA lf{};
  strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);  // at most 31 bytes of the face
  // A negative height asks for the character height without internal leading.
  lf.lfHeight = -nSize;
  lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  HFONT h = CreateFontIndirectA(&lf);
  if (!h) return nullptr;
  auto* font = new CFontRef;
  font->SetHandle(h);
  font->MeasureWhenAsked();
  return font;
}

// Uses the same Resolve as the cached path, so equal arguments give the same look, but the font
// gets no key and no place in the list.
CFontRef* CFontMgr2::CreateFontRefByKind(int nKind, LPCSTR lpszFace, int nSize) {
  CString face = lpszFace;
  BOOL bold = FALSE;
  if (!Resolve(nKind, face, nSize, bold)) return nullptr;
  return CreateFontRef(face, nSize, bold);
}

BOOL CFontMgr2::GetTextFontRef(int nSize, CFontRef** ppFontRef) {
  if (!ppFontRef) return FALSE;
  *ppFontRef = nullptr;
  if (!GetFontRef(FONTKIND_TEXT, nSize, ppFontRef)) {
    *ppFontRef = nullptr;
    return FALSE;
  }
  return *ppFontRef != nullptr;
}

CFontRef* CFontMgr2::GetMaxTextFontRef() {
  CFontRef* font = nullptr;
  GetTextFontRef(GetMaxFontSize(), &font);
  return font;
}

int CFontMgr2::GetTenPointPixelHeight() const {
  HDC hdc = GetDC(NULL);
  int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
  // At 96 dpi 996 / 72 gives 13, at 120 dpi 1236 / 72 gives 17.
  if (hdc) ReleaseDC(NULL, hdc);
  // 10 x dpi / 72 rounded half away from zero, as MulDiv rounds.
  return std::abs((10 * dpi + 36) / 72);
}
