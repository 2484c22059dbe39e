// Reading dialog templates: every field is read through one bounded cursor, so
// a template cut short is reported instead of read past.
#include "zwin/DialogTemplate.h"

#include <cstring>

namespace zwin {

namespace {

// Turns the bytes of a dialog template, in the plain or the extended layout, into a
// DialogTemplate. The cursor hands out little-endian fields in order and remembers the first read
// that would pass the end; from then on its reads yield zero or empty values. That lets
// ReadDialogTemplate read a whole header or item without testing each field, and ask failed() once
// before it accepts the result. The order of the reads is the file format itself, so moving one
// shifts every field after it. The cursor only borrows the bytes.
class Cursor {
 public:
  Cursor(const BYTE* p, size_t size) : m_base(p), m_size(size) {}

  bool failed() const { return m_failed; }
  size_t offset() const { return m_pos; }

  WORD Word() {
    if (!Have(2)) return 0;
    WORD v = WORD(m_base[m_pos] | (m_base[m_pos + 1] << 8));
    m_pos += 2;
    return v;
  }
  DWORD Dword() {
    // The low word comes first. It has its own statement because the order of two Word() calls
    // within one expression is not fixed.
    DWORD lo = Word();
    return lo | (DWORD(Word()) << 16);
  }
  BYTE Byte() {
    if (!Have(1)) return 0;
    return m_base[m_pos++];
  }
  short Short() { return static_cast<short>(Word()); }
  void Align4() {
    // Counted from the template's start, not from the memory address: position 30 skips 2 bytes,
    // position 32 none.
    size_t pad = (4 - m_pos % 4) % 4;
    if (Have(pad)) m_pos += pad;
  }
  // A zero-terminated UTF-16 text, converted to the ANSI code page.
  std::string Text() {
    std::wstring wide;
    for (;;) {
      WORD u = Word();
      if (m_failed || u == 0) break;
      if (u >= 0xD800 && u < 0xDC00) {
        WORD low = Word();
        if (m_failed) break;
        if (low >= 0xDC00 && low < 0xE000) {
          wide += wchar_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
        // A high surrogate without its partner becomes '?', and the unit read in its place is kept
        // as the next character unless it is the terminator.
        wide += L'?';
        u = low;
        if (u == 0) break;
      }
      wide += wchar_t(u);
    }
    if (wide.empty()) return {};
    // The first call only measures and the second fills. The length is passed explicitly, so no
    // terminator is counted in n.
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
  }
  // A menu, class or title field.
  TemplateName Name() {
    TemplateName n;
    if (!Have(2)) return n;
    // Looks at the first word without moving, because for a text that word is already its first
    // character. A zero word goes to Text() as well and gives an empty name.
    WORD first = WORD(m_base[m_pos] | (m_base[m_pos + 1] << 8));
    if (first == 0xFFFF) {
      m_pos += 2;
      n.isOrdinal = true;
      n.ordinal = Word();
    } else {
      n.text = Text();
    }
    return n;
  }
  std::vector<BYTE> Bytes(size_t count) {
    if (!Have(count)) return {};
    std::vector<BYTE> v(m_base + m_pos, m_base + m_pos + count);
    m_pos += count;
    return v;
  }

 private:
  bool Have(size_t n) {
    // m_pos never exceeds m_size, so the subtraction cannot wrap, whereas m_pos + n could for a
    // huge n.
    if (m_failed || m_size - m_pos < n) {
      m_failed = true;
      return false;
    }
    return true;
  }

  const BYTE* m_base;
  size_t m_size;
  size_t m_pos = 0;
  bool m_failed = false;
};

constexpr DWORD kDsSetFont = 0x40;  // DS_SETFONT (and part of DS_SHELLFONT)

// Indexed by class atom minus 0x80, so the order is fixed: 0x82 is "Static".
const char* const kPredefined[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};

}  // namespace

const char* PredefinedClassName(WORD atom) { return atom >= 0x80 && atom <= 0x85 ? kPredefined[atom - 0x80] : nullptr; }

bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate* out, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!data || !out) return fail("no template");
  *out = DialogTemplate{};
  Cursor c(static_cast<const BYTE*>(data), size);
  DialogTemplate& t = *out;
  WORD version = c.Word();
  WORD signature = c.Word();
  t.extended = version == 1 && signature == 0xFFFF;
  if (t.extended) {
    t.helpId = c.Dword();
    t.exStyle = c.Dword();
    t.style = c.Dword();
  } else {
    // Without the extended mark, the two words already read are the low and high halves of the
    // style: 0x0080 and 0x80C8 make 0x80C80080.
    t.style = DWORD(version) | (DWORD(signature) << 16);
    t.exStyle = c.Dword();
  }
  WORD count = c.Word();
  t.x = c.Short();
  t.y = c.Short();
  t.cx = c.Short();
  t.cy = c.Short();
  t.menu = c.Name();
  t.windowClass = c.Name();
  t.title = c.Text();
  if (t.style & kDsSetFont) {
    t.hasFont = true;
    t.pointSize = c.Word();
    if (t.extended) {
      t.weight = c.Word();
      t.italic = c.Byte() != 0;
      t.charset = c.Byte();
    }
    t.faceName = c.Text();
  }
  // Must come before the items, since count is zero or meaningless after a failed read.
  if (c.failed()) return fail("the dialog template's header is cut short");
  t.items.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    c.Align4();
    DialogItem item;
    if (t.extended) {
      item.helpId = c.Dword();
      item.exStyle = c.Dword();
      item.style = c.Dword();
    } else {
      item.style = c.Dword();
      item.exStyle = c.Dword();
    }
    item.x = c.Short();
    item.y = c.Short();
    item.cx = c.Short();
    item.cy = c.Short();
    item.id = t.extended ? c.Dword() : c.Word();
    item.windowClass = c.Name();
    if (item.windowClass.isOrdinal) {
      const char* name = PredefinedClassName(item.windowClass.ordinal);
      if (!name) return fail("a dialog item names an unknown class atom");
      // The ordinal is resolved to its name here, so text holds the class name in both cases.
      item.windowClass.text = name;
    }
    item.title = c.Name();
    // DLGTEMPLATEEX counts the bytes after the size word; DLGTEMPLATE's count
    // includes the size word itself.
    WORD extra = c.Word();
    if (extra) {
      // An extra of 6 means 6 data bytes in the extended layout but 4 in the plain one; a plain
      // extra of 1 gives none rather than wrapping below zero.
      size_t n = t.extended ? extra : (extra >= 2 ? extra - 2u : 0u);
      item.creationData = c.Bytes(n);
    }
    // Tested before the push, so a half-read item never enters the list; items read earlier stay
    // in out.
    if (c.failed()) return fail("a dialog item is cut short");
    t.items.push_back(std::move(item));
  }
  return true;
}

}  // namespace zwin
