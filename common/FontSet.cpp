// Font sets: the choices of a pane kind and the fonts last handed out.
#include "FontSet.h"

#include <afxwin.h>

#include "FontMgr2.h"

// Hands out fonts for a chosen size and faces through nine remembered slots. A request picks a
// slot, and FromSlot returns its font while kind, size and face still match, else it asks the
// manager and moves the reference. Changing the size or a face leaves the slots alone; they catch
// up at the next request. The manager owns the fonts, so the slots must be released before it
// deletes them.
CFontSet::~CFontSet() { ReleaseFonts(); }

// Copied slots would hold fonts without having counted a reference, and their later Release would
// take away another set's.
CFontSet::CFontSet(const CFontSet& other)
    : m_nFontSize(other.m_nFontSize), m_strTextFace(other.m_strTextFace), m_strDigitFace(other.m_strDigitFace) {}

CFontSet& CFontSet::operator=(const CFontSet& other) {
  if (this != &other) {
    m_nFontSize = other.m_nFontSize;
    m_strTextFace = other.m_strTextFace;
    m_strDigitFace = other.m_strDigitFace;
  }
  return *this;
}

void CFontSet::ReleaseFonts() {
  for (CFontRefHolder& slot : m_slots) {
    if (slot.m_pFontRef) slot.m_pFontRef->Release();
    // Kind -1 and a null font keep the emptied slot from matching a later request.
    slot = CFontRefHolder();
  }
}

BOOL CFontSet::ResetFontSize() {
  int size = GetFontMgr2()->GetSysDefaultFontSize();
  if (size == m_nFontSize) return FALSE;
  m_nFontSize = size;
  return TRUE;
}

BOOL CFontSet::CanIncreaseFontSize() const { return GetFontMgr2()->CanStepFontSize(m_nFontSize, TRUE); }
BOOL CFontSet::CanDecreaseFontSize() const { return GetFontMgr2()->CanStepFontSize(m_nFontSize, FALSE); }

void CFontSet::UpdateFontSizeCmdUI(CCmdUI* pCmdUI) const {
  if (!pCmdUI) return;
  if (pCmdUI->m_nID == 6105)
    pCmdUI->Enable(CanIncreaseFontSize());
  else if (pCmdUI->m_nID == 6106)
    pCmdUI->Enable(CanDecreaseFontSize());
}

BOOL CFontSet::IncreaseFontSize() {
  int next = GetFontMgr2()->NextFontSize(m_nFontSize, TRUE);
  // 0 covers both the ladder's end and a size off it, so an unset size of 0 stays 0.
  if (next == 0) return FALSE;
  m_nFontSize = next;
  return TRUE;
}

BOOL CFontSet::DecreaseFontSize() {
  int next = GetFontMgr2()->NextFontSize(m_nFontSize, FALSE);
  if (next == 0) return FALSE;
  m_nFontSize = next;
  return TRUE;
}

// The default digit face comes from the string resource, not from the manager, so SetDigitFace
// does not affect it. An unknown kind gives an empty face, which the manager replaces.
CString CFontSet::FaceFor(int nKind, BOOL bDefaultFace) const {
  if (nKind == FONTKIND_TEXT) return bDefaultFace ? GetFontMgr2()->GetSystemFontFace() : m_strTextFace;
  if (nKind == FONTKIND_DIGIT || nKind == FONTKIND_BOLDDIGIT) {
    if (!bDefaultFace) return m_strDigitFace;
    CString face;
    face.LoadString(36022);
    return face;
  }
  return CString();
}

CFontRef* CFontSet::FromSlot(int nSlot, int nKind, int nSize, BOOL bDefaultFace) {
  CFontRefHolder& slot = m_slots[nSlot];
  CString face = FaceFor(nKind, bDefaultFace);
  if (slot.m_pFontRef && slot.m_nKind == nKind && slot.m_nSize == nSize && slot.m_strFace == face)
    return slot.m_pFontRef;
  CFontRef* font = nullptr;
  // On failure the slot keeps its old font and reference.
  if (!GetFontMgr2()->GetFontRef(nKind, face, nSize, &font)) return nullptr;
  // Different requests can resolve to one font: sizes 0 and 15 both mean 15. The count then stays
  // as it is. The reference is what keeps the manager from dropping the font from its cache.
  if (font != slot.m_pFontRef) {
    if (slot.m_pFontRef) slot.m_pFontRef->Release();
    font->AddRef();
  }
  slot.m_nKind = nKind;
  slot.m_strFace = face;
  slot.m_nSize = nSize;
  slot.m_pFontRef = font;
  return font;
}

namespace {
// An unknown kind shares the text slot, keeping the index within its group of three.
int SlotOf(int nKind) { return nKind >= FONTKIND_TEXT && nKind <= FONTKIND_BOLDDIGIT ? nKind : FONTKIND_TEXT; }
}  // namespace

CFontRef* CFontSet::GetFontRef(int nKind, BOOL bDefaultFace) {
  return FromSlot(SlotOf(nKind), nKind, m_nFontSize, bDefaultFace);
}

// From size 16, two steps for digits use slot 4 at size 20. A different step count uses the same
// slot and replaces its font. Off the ladder the step gives 0, which the manager takes as 15.
CFontRef* CFontSet::GetFontRefStepped(int nSteps, int nKind, BOOL bDefaultFace) {
  return FromSlot(3 + SlotOf(nKind), nKind, GetFontMgr2()->StepFontSize(m_nFontSize, nSteps), bDefaultFace);
}

CFontRef* CFontSet::GetFontRefSteppedDown(int nSteps, int nKind, BOOL bDefaultFace) {
  return FromSlot(6 + SlotOf(nKind), nKind, GetFontMgr2()->StepFontSize(m_nFontSize, -nSteps), bDefaultFace);
}

// No slot and no reference is involved, so ReleaseFonts does not reach this font.
CFontRef* CFontSet::CreateFontRef(int nKind, BOOL bDefaultFace) {
  return GetFontMgr2()->CreateFontRefByKind(nKind, FaceFor(nKind, bDefaultFace), m_nFontSize);
}

CFontRef* CFontSet::CreateFontRefStepped(int nSteps, int nKind, BOOL bDefaultFace) {
  return GetFontMgr2()->CreateFontRefByKind(nKind, FaceFor(nKind, bDefaultFace),
                                            GetFontMgr2()->StepFontSize(m_nFontSize, nSteps));
}

CFontRef* CFontSet::CreateFontRefSteppedDown(int nSteps, int nKind, BOOL bDefaultFace) {
  return GetFontMgr2()->CreateFontRefByKind(nKind, FaceFor(nKind, bDefaultFace),
                                            GetFontMgr2()->StepFontSize(m_nFontSize, -nSteps));
}
