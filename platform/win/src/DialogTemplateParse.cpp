// Dialog templates as Windows lays them out in memory: 16-bit units, UTF-16 texts,
// 0xFFFF + ordinal for numbered names, items on DWORD boundaries from the template start.
#include "zwin/DialogTemplate.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "stringapiset.h"
#include "winnls.h"
#include "winuser.h"

namespace zwin {
namespace {

// Parses a dialog template in memory into a DialogDesc, with control items in template order. Each
// Reader call returns false when it cannot deliver its field and keeps the first error with its
// byte position, so calls joined with || stop at the first failure and the message survives to the
// caller. ParseDialogTemplate picks the layout, reads the header and then calls ReadItem once per
// counted item on the same Reader, whose position is the only link between them. This limit serves
// when the size is unknown; half of the range leaves room for pos_ + n without wrapping.
constexpr size_t kUnbounded = SIZE_MAX / 2;

class Reader {
 public:
  // A size of 0 means unknown, not empty: the template's own counts and terminators then decide
  // where reading ends.
  Reader(const BYTE* base, size_t size) : base_(base), size_(size ? size : kUnbounded) {}

  bool Word(WORD* v) { return Raw(v, 2); }
  bool Dword(DWORD* v) { return Raw(v, 4); }
  bool Short(short* v) { return Raw(v, 2); }
  bool Byte(BYTE* v) { return Raw(v, 1); }
  bool Raw(void* v, size_t n) {
    // On failure the position stays at the start of the field, which is the byte the error text
    // names.
    if (pos_ + n > size_) return Fail("cut short");
    // Copied rather than read through a cast pointer, since a field may lie at an unaligned
    // address. The bytes are taken in the machine's own order.
    std::memcpy(v, base_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool AlignWord() { return Skip(pos_ & 1); }
  // Measured from the template's start: position 30 skips 2 bytes, position 32 none.
  bool AlignDword() { return Skip((4 - (pos_ & 3)) & 3); }
  bool Skip(size_t n) {
    if (pos_ + n > size_) return Fail("cut short");
    pos_ += n;
    return true;
  }

  // A zero-terminated UTF-16 string, converted to CP950.
  bool String(std::string* out) {
    std::wstring wide;
    for (;;) {
      WORD u;
      if (!Word(&u)) return false;
      if (!u) break;
      if (u >= 0xD800 && u < 0xDC00) {
        WORD lo;
        if (!Word(&lo)) return false;
        if (lo < 0xDC00 || lo >= 0xE000) return Fail("broken surrogate pair");
        // 0xD842 followed by 0xDFB7 gives 0x10000 + 0x10800 + 0x3B7 = 0x20BB7, stored as one
        // wchar_t, which must therefore be wider than 16 bits.
        wide.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00)));
      } else {
        wide.push_back(static_cast<wchar_t>(u));
      }
    }
    out->clear();
    // An empty text has to leave before the conversion, which returns 0 for zero length and would
    // be reported as not convertible.
    if (wide.empty()) return true;
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return Fail("text not convertible");
    out->resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out->data(), n, nullptr, nullptr);
    return true;
  }

  // 0x0000: none; 0xFFFF: an ordinal follows; else a string.
  bool Name(DialogName* out) {
    WORD first;
    if (!Raw(&first, 2)) return false;
    *out = DialogName{};
    if (first == 0) return true;
    out->present = true;
    if (first == 0xFFFF) return Word(&out->ordinal);
    // The word just read was the text's first character, so step back and let String() read it
    // again.
    pos_ -= 2;
    return String(&out->text);
  }

  size_t Pos() const { return pos_; }
  const BYTE* Here() const { return base_ + pos_; }
  const std::string& Error() const { return error_; }
  bool Fail(const char* what) {
    // Only the first error is kept, because it names the place where reading really stopped.
    if (error_.empty()) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s at byte %zu", what, pos_);
      error_ = buf;
    }
    return false;
  }

 private:
  const BYTE* base_;
  size_t size_;
  size_t pos_ = 0;
  std::string error_;
};

const char* PredefinedClass(WORD atom) {
  switch (atom) {
    case 0x0080: return "Button";
    case 0x0081: return "Edit";
    case 0x0082: return "Static";
    case 0x0083: return "ListBox";
    case 0x0084: return "ScrollBar";
    case 0x0085: return "ComboBox";
  }
  return nullptr;
}

bool ReadItem(Reader& r, bool extended, DialogItemDesc* item) {
  // The previous item or the header can end at any offset, so the padding is skipped on entry
  // rather than after each item.
  if (!r.AlignDword()) return false;
  if (extended) {
    if (!r.Dword(&item->helpId) || !r.Dword(&item->exStyle) || !r.Dword(&item->style)) return false;
  } else {
    if (!r.Dword(&item->style) || !r.Dword(&item->exStyle)) return false;
  }
  if (!r.Short(&item->x) || !r.Short(&item->y) || !r.Short(&item->cx) || !r.Short(&item->cy)) return false;
  if (extended) {
    if (!r.Dword(&item->id)) return false;
  } else {
    WORD id;
    if (!r.Word(&id)) return false;
    // The 16-bit id is widened without its sign: an id stored as -1 arrives here as 65535.
    item->id = id;
  }
  DialogName cls;
  if (!r.Name(&cls)) return false;
  if (!cls.present) return r.Fail("item without a class");
  if (cls.ordinal) {
    const char* name = PredefinedClass(cls.ordinal);
    if (!name) return r.Fail("unknown predefined class");
    item->className = name;
  } else {
    item->className = cls.text;
  }
  if (!r.Name(&item->title)) return false;
  WORD extra;
  if (!r.Word(&extra)) return false;
  if (extra) {
    // The control reads the size word first, as on Windows.
    item->creationData.resize(2 + size_t(extra));
    std::memcpy(item->creationData.data(), &extra, 2);
    if (!r.Raw(item->creationData.data() + 2, extra)) return false;
  }
  return true;
}

}  // namespace

// out must not be null and is reset even when parsing fails; after a false return it may hold the
// fields read so far. error may be null and is written only on failure.
bool ParseDialogTemplate(const void* data, size_t size, DialogDesc* out, std::string* error) {
  *out = DialogDesc{};
  if (!data) {
    if (error) *error = "no template";
    return false;
  }
  Reader r(static_cast<const BYTE*>(data), size);
  auto fail = [&]() {
    if (error) *error = r.Error();
    return false;
  };
  WORD ver, sig;
  if (!r.Word(&ver) || !r.Word(&sig)) return fail();
  WORD count = 0;
  if (ver == 1 && sig == 0xFFFF) {
    out->extended = true;
    if (!r.Dword(&out->helpId) || !r.Dword(&out->exStyle) || !r.Dword(&out->style)) return fail();
  } else {
    // The two words just read belong to the style in this layout, so reading starts again at byte
    // 0.
    r = Reader(static_cast<const BYTE*>(data), size);
    if (!r.Dword(&out->style) || !r.Dword(&out->exStyle)) return fail();
  }
  if (!r.Word(&count) || !r.Short(&out->x) || !r.Short(&out->y) || !r.Short(&out->cx) || !r.Short(&out->cy))
    return fail();
  if (!r.Name(&out->menu) || !r.Name(&out->className) || !r.String(&out->title)) return fail();
  // The font fields exist only when this style bit is set; reading them regardless would consume
  // the first item's bytes.
  if (out->style & DS_SETFONT) {
    out->hasFont = true;
    if (!r.Word(&out->pointSize)) return fail();
    if (out->extended) {
      BYTE italic;
      if (!r.Word(&out->weight) || !r.Byte(&italic) || !r.Byte(&out->charset)) return fail();
      out->italic = italic != 0;
    }
    if (!r.String(&out->face)) return fail();
  }
  // All items are created up front, so after a failure the list has its full length, with the
  // entries past the failing one still at their defaults. The 16-bit count limits it to 65535.
  out->items.resize(count);
  for (DialogItemDesc& item : out->items)
    if (!ReadItem(r, out->extended, &item)) return fail();
  return true;
}

}  // namespace zwin
