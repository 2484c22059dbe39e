// The window resources, written in the layouts Windows keeps in memory, so
// that the loaders and code that walks a template itself read them as there.
#include <cctype>
#include <fstream>
#include <sstream>

#include "ByteWriter.h"
#include "Expression.h"
#include "ImageFiles.h"
#include "Parser.h"

namespace zephrc {

namespace {

constexpr uint16_t kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtMenu = 4, kRtDialog = 5, kRtAccelerator = 9,
                   kRtGroupCursor = 12, kRtGroupIcon = 14, kRtToolbar = 241;

constexpr uint32_t kWsChild = 0x40000000, kWsVisible = 0x10000000, kWsPopup = 0x80000000, kWsBorder = 0x00800000,
                   kWsSysMenu = 0x00080000, kWsCaption = 0x00C00000, kWsGroup = 0x00020000, kWsTabStop = 0x00010000,
                   kDsSetFont = 0x40;

// Menu item flags as the templates carry them.
constexpr uint16_t kMfGrayed = 0x01, kMfDisabled = 0x02, kMfChecked = 0x08, kMfPopup = 0x10, kMfMenuBarBreak = 0x20,
                   kMfMenuBreak = 0x40, kMfEnd = 0x80, kMfHelp = 0x4000;
constexpr uint32_t kMftSeparator = 0x800;

// Accelerator flags.
constexpr uint16_t kFVirtKey = 0x01, kFNoInvert = 0x02, kFShift = 0x04, kFControl = 0x08, kFAlt = 0x10,
                   kAccelLast = 0x80;

// The predefined control classes and their atoms.
struct ClassAtom {
  const char* name;
  uint16_t atom;
};
// The names must stay upper case, because DialogControl compares them with the upper-cased
// spelling from the source.
const ClassAtom kClassAtoms[] = {{"BUTTON", 0x80},  {"EDIT", 0x81},      {"STATIC", 0x82},
                                 {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};

// The control statements with the class and default style rc gives them
// (WS_CHILD | WS_VISIBLE are added to every control).
enum class ControlForm { Text, NoText, Icon };
// One row for each shorthand control statement. The form tells DialogControl what stands before
// the id: Text needs a string, Icon takes a string or a resource number, NoText has neither.
struct ControlKind {
  const char* keyword;
  uint16_t atom;
  uint32_t style;
  ControlForm form;
};
// The style column is or-ed onto the child and visible bits before a style in the source is read,
// so that style starts from these defaults and can also take them away.
const ControlKind kControls[] = {
    {"LTEXT", 0x82, 0x0 | kWsGroup, ControlForm::Text},
    {"RTEXT", 0x82, 0x2 | kWsGroup, ControlForm::Text},
    {"CTEXT", 0x82, 0x1 | kWsGroup, ControlForm::Text},
    {"PUSHBUTTON", 0x80, 0x0 | kWsTabStop, ControlForm::Text},
    {"DEFPUSHBUTTON", 0x80, 0x1 | kWsTabStop, ControlForm::Text},
    {"PUSHBOX", 0x80, 0xA | kWsTabStop, ControlForm::Text},
    {"CHECKBOX", 0x80, 0x2 | kWsTabStop, ControlForm::Text},
    {"AUTOCHECKBOX", 0x80, 0x3 | kWsTabStop, ControlForm::Text},
    {"RADIOBUTTON", 0x80, 0x4 | kWsTabStop, ControlForm::Text},
    {"AUTORADIOBUTTON", 0x80, 0x9 | kWsTabStop, ControlForm::Text},
    {"STATE3", 0x80, 0x5 | kWsTabStop, ControlForm::Text},
    {"AUTO3STATE", 0x80, 0x6 | kWsTabStop, ControlForm::Text},
    {"GROUPBOX", 0x80, 0x7, ControlForm::Text},
    {"EDITTEXT", 0x81, 0x0 | kWsBorder | kWsTabStop, ControlForm::NoText},
    {"COMBOBOX", 0x85, 0x1 | kWsTabStop, ControlForm::NoText},
    {"LISTBOX", 0x83, 0x1 | kWsBorder, ControlForm::NoText},
    {"SCROLLBAR", 0x84, 0x0, ControlForm::NoText},
    {"ICON", 0x82, 0x3, ControlForm::Icon},
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A menu or class field: 0x0000, 0xFFFF + ordinal, or a text.
struct NameOrOrdinal {
  enum { None, Ordinal, Text } kind = None;
  uint16_t ordinal = 0;
  std::string utf16;

  // A reader tells the three forms apart by the first word: 0 means absent, 0xFFFF announces a
  // number, and any other value is the first character of a text.
  void Write(ByteWriter& out) const {
    if (kind == None) {
      out.Word(0);
    } else if (kind == Ordinal) {
      out.Word(0xFFFF);
      out.Word(ordinal);
    } else {
      out.Text(utf16);
    }
  }
};

// Widens each byte to a 16-bit unit, low byte first: "AB" becomes 41 00 42 00. This is right for
// ASCII only, since a byte of a multi-byte character would turn into a character of its own.
std::string AsciiUtf16(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace

// Returns false without consuming a token when the type is not one of these keywords, so the
// caller can still treat it as something else. On a match it steps over the keyword, and the
// chosen parser reads the rest and adds the result to the set.
bool Parser::WindowResource(const Token& typeToken, const ResourceKey& name, const SourceLocation& where,
                            ResourceSet& resources) {
  struct Entry {
    const char* keyword;
    int kind;
  };
  static const Entry kEntries[] = {{"DIALOG", 0}, {"DIALOGEX", 1}, {"MENU", 2},         {"MENUEX", 3}, {"BITMAP", 4},
                                   {"ICON", 5},   {"CURSOR", 6},   {"ACCELERATORS", 7}, {"TOOLBAR", 8}};
  for (const Entry& e : kEntries) {
    if (!IsKeyword(typeToken, e.keyword)) continue;
    Next();
    // Neighbouring kinds share a parser; the comparison with the higher number selects the
    // extended form, or the cursor in the case of 5 and 6.
    switch (e.kind) {
      case 0:
      case 1: Dialog(name, e.kind == 1, where, resources); break;
      case 2:
      case 3: Menu(name, e.kind == 3, where, resources); break;
      case 4: Bitmap(name, where, resources); break;
      case 5:
      case 6: IconOrCursor(name, e.kind == 6, where, resources); break;
      case 7: Accelerators(name, where, resources); break;
      default: Toolbar(name, where, resources); break;
    }
    return true;
  }
  return false;
}

// Starts from the language in force at this point. Parsers whose statement can name its own
// language change r.language afterwards, before the resource is added.
Resource Parser::NewResource(uint16_t type, const ResourceKey& name, const SourceLocation& where) {
  Resource r;
  r.type = ResourceKey::Number(type);
  r.name = name;
  r.language = m_language;
  r.where = where;
  return r;
}

// The argument names what should follow the comma, so the message tells the user which value is
// missing.
void Parser::Comma(const char* before) {
  if (!AcceptPunct(",")) Fail(Peek(), std::string("expected ',' before ") + before + " but found " + Describe(Peek()));
}

// Accepts -32768 to 32767 and fails outside it, so the cast cannot change the value. Callers then
// store the same 16 bits as an unsigned word: -1 is written as 0xFFFF.
int16_t Parser::Coordinate(const char* what) {
  const Token& start = Peek();
  if (!StartsExpression(start)) {
    // An identifier still present here was not replaced by a macro, so it is reported as
    // undefined, which is clearer than a complaint about syntax.
    if (start.kind == Token::Identifier) Fail(start, "undefined symbol '" + start.text + "' (" + what + ")");
    Fail(start, std::string("expected ") + what + " but found " + Describe(start));
  }
  ExprValue v = ParseExpression(m_tokens, m_pos, false);
  if (v.value < -32768 || v.value > 32767)
    Fail(start, std::string(what) + " " + std::to_string(v.value) + " is out of range");
  return static_cast<int16_t>(v.value);
}

// A style list: terms joined by '|'; "NOT x" takes x away from what the
// defaults and the terms before it gave.
uint32_t Parser::Style(uint32_t base) {
  uint32_t v = base;
  do {
    // NOT applies to the one term after it, and terms act from left to right. From a base of
    // 0x50010000, "NOT 0x10000 | 0x2" first gives 0x50000000 and then 0x50000002.
    bool negate = AcceptKeyword("NOT");
    const Token& t = Peek();
    if (!StartsExpression(t)) {
      if (t.kind == Token::Identifier) Fail(t, "undefined symbol '" + t.text + "' (a style)");
      Fail(t, "expected a style but found " + Describe(t));
    }
    uint32_t term = static_cast<uint32_t>(ParseOperand(m_tokens, m_pos, 4).value);
    v = negate ? (v & ~term) : (v | term);
  } while (AcceptPunct("|"));
  return v;
}

// Joins adjacent string literals into one text of 16-bit units. At least one literal is required,
// though it may be empty.
std::string Parser::WindowText(const char* what) {
  if (Peek().kind != Token::String) Fail(Peek(), std::string("expected ") + what + " but found " + Describe(Peek()));
  std::string out;
  while (Peek().kind == Token::String) out += m_converter.WindowText(Next());
  // The step of two keeps the test on whole units. "A" followed by U+0100 is 41 00 00 01, where
  // the two zeros in the middle belong to different characters. A true zero unit must be refused
  // because the template's texts end at the first one.
  for (size_t i = 0; i + 1 < out.size(); i += 2)
    if (out[i] == 0 && out[i + 1] == 0) Fail(Peek(), std::string(what) + " holds a zero character");
  return out;
}

// Reads exactly one string token as the name and returns the file's content unchanged. The pieces
// are joined as they stand in the source, without conversion to the target code page, and the
// search starts from the file that holds the token.
std::string Parser::ReadFileNamed(const char* what) {
  const Token& fileToken = Peek();
  if (fileToken.kind != Token::String)
    Fail(fileToken, std::string("expected the file name of ") + what + " but found " + Describe(fileToken));
  std::string file;
  for (const StringPiece& p : fileToken.pieces) file += p.bytes;
  Next();
  std::string path = m_files.FindDataFile(file, fileToken.where);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The stream is left in a failed state when the file could not be opened. An empty file passes
  // this test and returns an empty string, so judging the content is left to the caller.
  if (!in) Fail(fileToken, "cannot read '" + path + "'");
  return bytes.str();
}

// --- dialogs ------------------------------------------------------------------

void Parser::Dialog(const ResourceKey& name, bool extended, const SourceLocation& where, ResourceSet& resources) {
  // The header values are held in locals until the end, because the optional statements may come
  // in any order while the template has a fixed one. A repeated statement replaces what the
  // earlier one set.
  SkipMemoryFlags();
  Resource r = NewResource(kRtDialog, name, where);
  int16_t x = Coordinate("the dialog's x");
  Comma("the dialog's y");
  int16_t y = Coordinate("the dialog's y");
  Comma("the dialog's width");
  int16_t cx = Coordinate("the dialog's width");
  Comma("the dialog's height");
  int16_t cy = Coordinate("the dialog's height");
  uint32_t helpId = 0;
  if (extended && AcceptPunct(",")) helpId = Number("a help id", 0xFFFFFFFFu);

  // This default holds only without a STYLE statement. STYLE starts from 0, so none of these bits
  // survive it unless the source names them again.
  uint32_t style = kWsPopup | kWsBorder | kWsSysMenu;
  bool styleGiven = false;
  uint32_t exStyle = 0;
  bool hasCaption = false;
  std::string caption;
  bool hasFont = false;
  uint16_t pointSize = 0, weight = 0;
  uint8_t italic = 0, charset = 1;  // DEFAULT_CHARSET
  std::string face;
  NameOrOrdinal menu, windowClass;
  for (;;) {
    const Token& t = Peek();
    if (AcceptKeyword("STYLE")) {
      style = Style(0);
      styleGiven = true;
    } else if (AcceptKeyword("EXSTYLE")) {
      exStyle = Style(0);
    } else if (AcceptKeyword("CAPTION")) {
      caption = WindowText("the caption");
      hasCaption = true;
    } else if (AcceptKeyword("FONT")) {
      hasFont = true;
      pointSize = static_cast<uint16_t>(Number("a point size", 0xFFFF));
      Comma("the font's face name");
      face = WindowText("the font's face name");
      // Weight, italic and character set are optional from the right: each is looked for only if
      // the one before it was given. The others keep their defaults of 0, 0 and 1.
      if (extended && AcceptPunct(",")) {
        weight = static_cast<uint16_t>(Number("a font weight", 1000));
        if (AcceptPunct(",")) {
          italic = static_cast<uint8_t>(Number("the italic flag", 0xFF));
          if (AcceptPunct(",")) charset = static_cast<uint8_t>(Number("a character set", 0xFF));
        }
      } else if (!extended && Peek().IsPunct(",")) {
        Fail(Peek(), "a DIALOG font is a size and a face name (weight, italic and character set need DIALOGEX)");
      }
    } else if (AcceptKeyword("CLASS")) {
      if (Peek().kind == Token::String) {
        windowClass.kind = NameOrOrdinal::Text;
        windowClass.utf16 = WindowText("a class name");
      } else {
        windowClass.kind = NameOrOrdinal::Ordinal;
        windowClass.ordinal = static_cast<uint16_t>(Number("a class atom", 0xFFFF));
      }
    } else if (AcceptKeyword("MENU")) {
      ResourceKey m = Key("a menu name");
      if (m.isString) {
        menu.kind = NameOrOrdinal::Text;
        menu.utf16 = AsciiUtf16(m.name);
      } else {
        menu.kind = NameOrOrdinal::Ordinal;
        menu.ordinal = m.id;
      }
    } else if (AcceptKeyword("LANGUAGE")) {
      r.language = LanguageStatement();
    } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
      // The number is checked and then dropped, since the template written below has no field for
      // it.
      Number("a number", 0xFFFFFFFFu);
    } else {
      if (!AtBegin())
        Fail(t, "expected a dialog statement (STYLE, CAPTION, FONT, ...) or BEGIN but found " + Describe(t));
      break;
    }
  }
  ExpectBegin(extended ? "DIALOGEX" : "DIALOG");
  // A caption brings in the title bar style only when the source gave no style of its own; an
  // explicit STYLE is taken as written.
  if (hasCaption && !styleGiven) style |= kWsCaption;
  // The font bit follows from the FONT statement even when STYLE left it out, because it tells a
  // reader that font fields come before the first control.
  if (hasFont) style |= kDsSetFont;

  // Controls go to a buffer of their own because the header in front of them carries their count,
  // which is known only after the last one is read.
  ByteWriter items;
  int count = 0;
  while (!AtEnd()) {
    const Token& t = Peek();
    if (t.kind == Token::End) Fail(t, "dialog " + name.Describe() + " is missing its END");
    if (t.kind != Token::Identifier) Fail(t, "expected a control statement but found " + Describe(t));
    Next();
    DialogControl(t, extended, items);
    // The count is stored in 16 bits, so a larger one has to be stopped here before it is cut off.
    if (++count > 0xFFFF) Fail(t, "too many controls");
  }
  Next();

  ByteWriter out;
  // The extended form opens with the words 1 and 0xFFFF, by which a loader recognises it. It also
  // has the extended style before the style, the reverse of the plain form.
  if (extended) {
    out.Word(1);
    out.Word(0xFFFF);
    out.Dword(helpId);
    out.Dword(exStyle);
    out.Dword(style);
  } else {
    out.Dword(style);
    out.Dword(exStyle);
  }
  out.Word(static_cast<uint32_t>(count));
  out.Word(static_cast<uint16_t>(x));
  out.Word(static_cast<uint16_t>(y));
  out.Word(static_cast<uint16_t>(cx));
  out.Word(static_cast<uint16_t>(cy));
  // Menu, class and caption have a fixed order, and each is written even when absent, as a single
  // zero word, so that a reader can find the next one.
  menu.Write(out);
  windowClass.Write(out);
  out.Text(caption);
  // The test is on the style bit and not on hasFont, so that the fields always agree with the bit
  // a reader goes by. A STYLE that sets the bit without a FONT statement gets size 0 and an empty
  // face name.
  if (style & kDsSetFont) {
    out.Word(pointSize);
    if (extended) {
      out.Word(weight);
      out.Byte(italic);
      out.Byte(charset);
    }
    out.Text(face);
  }
  // The items were laid out from offset 0, so their padding holds once the
  // header is padded to a 4-byte boundary too.
  out.Align4();
  out.Bytes(items.data());
  r.data = std::move(out.data());
  resources.Add(std::move(r));
}

// Parses one control after its keyword and appends its item to the shared buffer. CONTROL spells
// out class and style; the other statements take both from kControls. Either way the values end up
// in the same locals, and one block at the end writes them.
void Parser::DialogControl(const Token& keyword, bool extended, ByteWriter& items) {
  NameOrOrdinal cls, text;
  uint32_t style = kWsChild | kWsVisible;
  uint32_t exStyle = 0, helpId = 0;
  uint32_t id = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  // A DIALOG item holds its id in 16 bits and a DIALOGEX item in 32, so the permitted range
  // depends on the form.
  const uint32_t idMax = extended ? 0xFFFFFFFFu : 0xFFFF;

  // Also takes the comma after the text, so a caller goes straight on to the id.
  auto readText = [&](bool ordinalAllowed) {
    if (Peek().kind == Token::String) {
      text.kind = NameOrOrdinal::Text;
      text.utf16 = WindowText("the control's text");
    } else if (ordinalAllowed && StartsExpression(Peek())) {
      text.kind = NameOrOrdinal::Ordinal;
      text.ordinal = static_cast<uint16_t>(Number("a resource number", 0xFFFF));
    } else {
      Fail(Peek(), "expected the control's text but found " + Describe(Peek()));
    }
    Comma("the control's id");
  };
  auto readRect = [&]() {
    x = Coordinate("the control's x");
    Comma("the control's y");
    y = Coordinate("the control's y");
    Comma("the control's width");
    cx = Coordinate("the control's width");
    Comma("the control's height");
    cy = Coordinate("the control's height");
  };
  // ", exstyle [, helpid]" after the style.
  auto readTail = [&]() {
    // Extended style and help id can only be given in this order, and a DIALOG control stops after
    // the first. Both stay 0 when left out.
    if (AcceptPunct(",")) {
      exStyle = Style(0);
      if (extended && AcceptPunct(",")) helpId = Number("a help id", 0xFFFFFFFFu);
    }
  };

  if (IsKeyword(keyword, "CONTROL")) {
    readText(true);
    id = Number("a control id", idMax);
    Comma("the control's class");
    if (Peek().kind == Token::String) {
      std::string narrow;
      for (const StringPiece& p : Peek().pieces) narrow += p.bytes;
      bool found = false;
      // The literal is compared without being consumed, because WindowText below has to read it
      // again when the class is not predefined. "Button" matches BUTTON and is written as atom
      // 0x80; an unlisted name is written as text.
      for (const ClassAtom& a : kClassAtoms)
        if (Upper(narrow) == a.name) {
          cls.kind = NameOrOrdinal::Ordinal;
          cls.ordinal = a.atom;
          found = true;
        }
      if (found) {
        Next();
      } else {
        cls.kind = NameOrOrdinal::Text;
        cls.utf16 = WindowText("a class name");
      }
    } else {
      cls.kind = NameOrOrdinal::Ordinal;
      cls.ordinal = static_cast<uint16_t>(Number("a class atom", 0xFFFF));
    }
    Comma("the control's style");
    // Starts from child and visible, so a control can be hidden with NOT WS_VISIBLE but shows when
    // the style does not mention it.
    style = Style(style);
    Comma("the control's x");
    readRect();
    readTail();
  } else {
    const ControlKind* kind = nullptr;
    for (const ControlKind& k : kControls)
      if (IsKeyword(keyword, k.keyword)) kind = &k;
    if (!kind) Fail(keyword, "unknown control statement '" + keyword.text + "'");
    cls.kind = NameOrOrdinal::Ordinal;
    cls.ordinal = kind->atom;
    style |= kind->style;
    if (kind->form == ControlForm::Text) readText(false);
    if (kind->form == ControlForm::Icon) readText(true);
    id = Number("a control id", idMax);
    Comma("the control's x");
    // An icon may leave out its size, which then stays 0 by 0. A style can follow only once both
    // width and height are given.
    if (kind->form == ControlForm::Icon) {
      x = Coordinate("the control's x");
      Comma("the control's y");
      y = Coordinate("the control's y");
      if (AcceptPunct(",")) {
        cx = Coordinate("the control's width");
        Comma("the control's height");
        cy = Coordinate("the control's height");
        if (AcceptPunct(",")) {
          style = Style(style);
          readTail();
        }
      }
    } else {
      readRect();
      if (AcceptPunct(",")) {
        // A combo box's kind (CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST) is the one given, not
        // the default's bit added to it; without one it stays simple.
        bool combo = kind->atom == 0x85;
        style = Style(combo ? style & ~0x3u : style);
        // For example, a given CBS_DROPDOWN (2) stays 2 because the default 1 was cleared first;
        // or-ing the two would make 3, which is CBS_DROPDOWNLIST. A style such as WS_VSCROLL alone
        // leaves both bits clear, and the 1 is put back.
        if (combo && !(style & 0x3u)) style |= 0x1u;
        readTail();
      }
    }
  }
  if (text.kind == NameOrOrdinal::None) text.kind = NameOrOrdinal::Text;  // an empty text

  // Each item must begin on a 4-byte boundary. The padding goes in front of an item and not after
  // it, so no stray bytes follow the last one.
  items.Align4();
  if (extended) {
    items.Dword(helpId);
    items.Dword(exStyle);
    items.Dword(style);
  } else {
    items.Dword(style);
    items.Dword(exStyle);
  }
  items.Word(static_cast<uint16_t>(x));
  items.Word(static_cast<uint16_t>(y));
  items.Word(static_cast<uint16_t>(cx));
  items.Word(static_cast<uint16_t>(cy));
  // The width of the id matters beyond its range: the class field follows directly, so a wrong
  // size would shift everything after it.
  if (extended)
    items.Dword(id);
  else
    items.Word(id);
  cls.Write(items);
  text.Write(items);
  items.Word(0);  // no creation data
}

// --- menus --------------------------------------------------------------------

void Parser::Menu(const ResourceKey& name, bool extended, const SourceLocation& where, ResourceSet& resources) {
  SkipMemoryFlags();
  Resource r = NewResource(kRtMenu, name, where);
  ResourceOptions(r.language);
  const Token& begin = Peek();
  ExpectBegin(extended ? "MENUEX" : "MENU");
  ByteWriter out;
  if (extended) {
    // The offset of 4 covers just the help id that follows, so the first item begins at byte 8,
    // which is already aligned.
    out.Word(1);   // version
    out.Word(4);   // offset of the items from after this word
    out.Dword(0);  // help id
  } else {
    out.Word(0);
    out.Word(0);
  }
  MenuItems(extended, out, begin);
  r.data = std::move(out.data());
  resources.Add(std::move(r));
}

// The items up to END; the last one of the level carries the end flag.
void Parser::MenuItems(bool extended, ByteWriter& out, const Token& owner) {
  // An item is written before it is known whether another follows. Its flag word is therefore
  // remembered and patched once END is reached. Both variables are local, so a nested pop-up keeps
  // its own last item apart from its parent's.
  size_t lastFlags = std::string::npos;  // offset of the last item's flag word
  uint16_t lastValue = 0;
  while (!AtEnd()) {
    const Token& t = Peek();
    // Running out of source is checked first, so a missing END is reported as such and not as an
    // unexpected token.
    if (t.kind == Token::End) Fail(t, "a menu is missing its END");
    bool popup = AcceptKeyword("POPUP");
    if (!popup && !AcceptKeyword("MENUITEM")) Fail(t, "expected MENUITEM or POPUP but found " + Describe(t));
    if (extended) {
      uint32_t type = 0, state = 0, id = 0, helpId = 0;
      std::string text;
      if (!popup && AcceptKeyword("SEPARATOR")) {
        type = kMftSeparator;
      } else {
        text = WindowText("the item's text");
        if (AcceptPunct(",")) {
          // Each field may be left empty between commas and then stays 0. With "File", , , 3 the
          // id and the type are 0 and the state is 3.
          if (StartsExpression(Peek())) id = Number("a command id", 0xFFFFFFFFu);
          if (AcceptPunct(",")) {
            if (StartsExpression(Peek())) type = Number("an item type", 0xFFFFFFFFu);
            if (AcceptPunct(",")) {
              if (StartsExpression(Peek())) state = Number("an item state", 0xFFFFFFFFu);
              if (popup && AcceptPunct(",")) helpId = Number("a help id", 0xFFFFFFFFu);
            }
          }
        }
      }
      out.Align4();
      out.Dword(type);
      out.Dword(state);
      out.Dword(id);
      lastFlags = out.size();
      // In the extended form a pop-up is marked by 0x01 in this word, not by kMfPopup as in the
      // plain form. The end flag 0x80 is the same in both, which lets one patch at the bottom
      // serve them.
      lastValue = popup ? 0x01 : 0;
      out.Word(lastValue);
      out.Text(text);
      out.Align4();
      if (popup) {
        // The help id exists only for a pop-up and stands between its padded text and its first
        // child. The child items follow directly, so the nesting shows only through the pop-up and
        // end flags.
        out.Dword(helpId);
        const Token& begin = Peek();
        ExpectBegin("POPUP");
        MenuItems(true, out, begin);
      }
      continue;
    }
    uint16_t flags = popup ? kMfPopup : 0;
    uint16_t id = 0;
    std::string text;
    if (!popup && AcceptKeyword("SEPARATOR")) {
      // As rc writes it: no flags, id 0 and an empty text.
    } else {
      text = WindowText("the item's text");
      if (!popup) {
        Comma("the item's command id");
        id = static_cast<uint16_t>(Number("a command id", 0xFFFF));
      }
      for (;;) {
        // Commas between options are optional, and options may come in any order. The first token
        // that is not an option ends the list and is left for the outer loop.
        AcceptPunct(",");
        if (AcceptKeyword("CHECKED"))
          flags |= kMfChecked;
        else if (AcceptKeyword("GRAYED"))
          flags |= kMfGrayed;
        else if (AcceptKeyword("INACTIVE"))
          flags |= kMfDisabled;
        else if (AcceptKeyword("MENUBARBREAK"))
          flags |= kMfMenuBarBreak;
        else if (AcceptKeyword("MENUBREAK"))
          flags |= kMfMenuBreak;
        else if (AcceptKeyword("HELP"))
          flags |= kMfHelp;
        else
          break;
      }
    }
    lastFlags = out.size();
    lastValue = flags;
    out.Word(flags);
    // A plain pop-up has no id field; a reader relies on kMfPopup to know that the text comes
    // next.
    if (!popup) out.Word(id);
    out.Text(text);
    if (popup) {
      const Token& begin = Peek();
      ExpectBegin("POPUP");
      MenuItems(false, out, begin);
    }
  }
  // A level with no item cannot be written: the end flag rides on an item.
  if (lastFlags == std::string::npos) Fail(owner, "a menu or pop-up needs at least one item");
  // For a level ending in a checked item, 0x08 becomes 0x88. A pop-up in last place is patched in
  // its own flag word, after its children have been written.
  out.PatchWord(lastFlags, lastValue | kMfEnd);
  // Steps over this level's END; the caller then goes on with the items of the level above.
  Next();
}

// --- accelerators and toolbars --------------------------------------------------

void Parser::Accelerators(const ResourceKey& name, const SourceLocation& where, ResourceSet& resources) {
  SkipMemoryFlags();
  Resource r = NewResource(kRtAccelerator, name, where);
  ResourceOptions(r.language);
  const Token& begin = Peek();
  ExpectBegin("ACCELERATORS");
  ByteWriter out;
  size_t last = std::string::npos;
  uint16_t lastFlags = 0;
  while (!AtEnd()) {
    const Token& event = Peek();
    if (event.kind == Token::End) Fail(event, "ACCELERATORS is missing its END");
    bool isString = event.kind == Token::String;
    bool control = false;
    uint32_t key = 0;
    if (isString) {
      // The length is tested on the converted text, so "one character" means one byte here. A
      // character that converts to two bytes is refused.
      std::string bytes = m_converter.Narrow(Next());
      if (bytes.size() == 2 && bytes[0] == '^' && std::isalpha(static_cast<unsigned char>(bytes[1]))) {
        control = true;
        // Ctrl with a letter is stored as its control character: "^C" gives 0x43 - 0x40 = 3, and
        // "^c" gives the same because of the upper-casing.
        key = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(bytes[1])) - 0x40);
      } else if (bytes.size() == 1) {
        // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 stays 0xE9 and does
        // not become 0xFFFFFFE9.
        key = static_cast<unsigned char>(bytes[0]);
      } else {
        Fail(event, "an accelerator key is one character, \"^X\" for Ctrl+X, or a number");
      }
    } else {
      key = Number("an accelerator key", 0xFFFF);
    }
    Comma("the command id");
    uint32_t id = Number("a command id", 0xFFFF);
    uint16_t flags = 0;
    bool ascii = false;
    for (;;) {
      AcceptPunct(",");
      if (AcceptKeyword("VIRTKEY"))
        flags |= kFVirtKey;
      else if (AcceptKeyword("ASCII"))
        ascii = true;
      else if (AcceptKeyword("NOINVERT"))
        flags |= kFNoInvert;
      else if (AcceptKeyword("SHIFT"))
        flags |= kFShift;
      else if (AcceptKeyword("CONTROL"))
        flags |= kFControl;
      else if (AcceptKeyword("ALT"))
        flags |= kFAlt;
      else
        break;
    }
    // These checks wait until the whole option list is read, since VIRTKEY may come after SHIFT or
    // CONTROL. ASCII sets no flag; it is the default and is noted only to detect the conflict.
    if (ascii && (flags & kFVirtKey)) Fail(event, "an accelerator is either ASCII or VIRTKEY");
    if (!(flags & kFVirtKey) && (flags & (kFShift | kFControl)))
      Fail(event, "SHIFT and CONTROL need VIRTKEY (a character accelerator is matched by its character)");
    if (control && (flags & kFVirtKey)) Fail(event, "\"^X\" is a character; with VIRTKEY write \"X\", CONTROL");
    // A virtual key given as a letter is the key of that letter: its upper case.
    if ((flags & kFVirtKey) && isString) key = static_cast<uint32_t>(std::toupper(static_cast<int>(key)));
    // Each entry takes 8 bytes: flags, key, id and a zero word as padding. The offset of the
    // latest one is kept for the end mark.
    last = out.size();
    lastFlags = flags;
    out.Word(flags);
    out.Word(key);
    out.Word(id);
    out.Word(0);
  }
  if (last == std::string::npos) Fail(begin, "an accelerator table needs at least one entry");
  // A reader finds the end of the table by this flag, as no count is stored. If the last entry is
  // VIRTKEY with CONTROL, 0x09 becomes 0x89.
  out.PatchWord(last, lastFlags | kAccelLast);
  Next();
  r.data = std::move(out.data());
  resources.Add(std::move(r));
}

void Parser::Toolbar(const ResourceKey& name, const SourceLocation& where, ResourceSet& resources) {
  SkipMemoryFlags();
  Resource r = NewResource(kRtToolbar, name, where);
  uint32_t width = Number("the button width", 0xFFFF);
  Comma("the button height");
  uint32_t height = Number("the button height", 0xFFFF);
  ResourceOptions(r.language);
  ExpectBegin("TOOLBAR");
  // The ids are gathered first because the count is written ahead of them. Separators are kept in
  // the list as 0 and are included in that count.
  std::vector<uint32_t> ids;
  while (!AtEnd()) {
    const Token& t = Peek();
    if (t.kind == Token::End) Fail(t, "TOOLBAR is missing its END");
    if (AcceptKeyword("BUTTON")) {
      const Token& idToken = Peek();
      uint32_t id = Number("a command id", 0xFFFF);
      // With 0 reserved in this way, BUTTON 100, SEPARATOR, BUTTON 101 is stored as count 3
      // followed by 100, 0, 101.
      if (id == 0) Fail(idToken, "a button's id 0 would read as a separator");
      ids.push_back(id);
    } else if (AcceptKeyword("SEPARATOR")) {
      ids.push_back(0);
    } else {
      Fail(t, "expected BUTTON or SEPARATOR but found " + Describe(t));
    }
  }
  Next();
  // The class library's toolbar data: version 1, the button size, the count and the ids.
  ByteWriter out;
  out.Word(1);
  out.Word(width);
  out.Word(height);
  out.Word(static_cast<uint32_t>(ids.size()));
  for (uint32_t id : ids) out.Word(id);
  r.data = std::move(out.data());
  resources.Add(std::move(r));
}

// --- images -------------------------------------------------------------------

void Parser::Bitmap(const ResourceKey& name, const SourceLocation& where, ResourceSet& resources) {
  SkipMemoryFlags();
  Resource r = NewResource(kRtBitmap, name, where);
  ResourceOptions(r.language);
  // The token is kept before the name is consumed, so that a fault found in the image data is
  // reported at the file name.
  const Token& fileToken = Peek();
  std::string file = ReadFileNamed("the bitmap");
  r.data = BitmapResource(file, fileToken.where);
  resources.Add(std::move(r));
}

// Each image becomes an RT_ICON / RT_CURSOR resource of its own; the named
// resource is the group directory (RT_GROUP_ICON / RT_GROUP_CURSOR) that lists
// them, as on Windows.
void Parser::IconOrCursor(const ResourceKey& name, bool cursor, const SourceLocation& where, ResourceSet& resources) {
  SkipMemoryFlags();
  Resource group = NewResource(cursor ? kRtGroupCursor : kRtGroupIcon, name, where);
  // The language must be settled before the images are created, because each of them copies it
  // from the group below.
  ResourceOptions(group.language);
  const Token& fileToken = Peek();
  std::string file = ReadFileNamed(cursor ? "the cursor" : "the icon");
  bool isPng = false;
  std::vector<IconImage> images = IconImages(file, cursor, fileToken.where, &isPng);
  // The options differ by file type: a hot spot is taken from the source only for a .png, which
  // has no place for one. It goes to the first image.
  if (IsKeyword(Peek(), "HOTSPOT")) {
    const Token& hot = Next();
    if (!cursor || !isPng) Fail(hot, "HOTSPOT is given only for a cursor made from a .png (a .cur has its own)");
    images[0].hotX = static_cast<uint16_t>(Number("the hot spot's x", 0xFFFF));
    Comma("the hot spot's y");
    images[0].hotY = static_cast<uint16_t>(Number("the hot spot's y", 0xFFFF));
    // Coordinates count from 0, so in a 32 by 32 image the largest permitted hot spot is 31, 31.
    if (images[0].hotX >= images[0].width || images[0].hotY >= images[0].height)
      Fail(hot, "the hot spot lies outside the image");
  }
  const uint16_t imageType = cursor ? kRtCursor : kRtIcon;
  // The directory starts with 6 bytes: a zero word, the type (1 for icons, 2 for cursors) and the
  // image count. Each entry adds 14 bytes in either form, so three images give 6 + 3 * 14 = 48.
  ByteWriter dir;
  dir.Word(0);
  dir.Word(cursor ? 2 : 1);
  dir.Word(static_cast<uint32_t>(images.size()));
  for (const IconImage& img : images) {
    Resource r = NewResource(imageType, ResourceKey::Number(resources.NewImageId(imageType, where)), where);
    r.language = group.language;
    if (cursor) {
      // A cursor resource carries its hot spot as two words in front of the image, since the
      // directory entry has no field for it.
      ByteWriter data;
      data.Word(img.hotX);
      data.Word(img.hotY);
      data.Bytes(img.bytes);
      r.data = std::move(data.data());
      // CURSORDIR: the width and the height as the image's DIB gives it (twice the cursor's).
      dir.Word(static_cast<uint32_t>(img.width));
      dir.Word(static_cast<uint32_t>(img.height * 2));
    } else {
      r.data = img.bytes;
      // The field is one byte, in which 0 stands for 256: a 48 pixel wide icon stores 48, a 256
      // pixel one stores 0.
      dir.Byte(img.width >= 256 ? 0 : static_cast<uint32_t>(img.width));
      dir.Byte(img.height >= 256 ? 0 : static_cast<uint32_t>(img.height));
      dir.Byte(static_cast<uint32_t>(img.colorCount));
      dir.Byte(0);
    }
    dir.Word(static_cast<uint32_t>(img.planes));
    dir.Word(static_cast<uint32_t>(img.bitCount));
    // The size is that of the finished resource, so for a cursor it includes the 4 bytes of the
    // hot spot.
    dir.Dword(static_cast<uint32_t>(r.data.size()));
    // This number is the link from the group to its image. It has to be read before the resource
    // is moved into the set on the next line.
    dir.Word(r.name.id);
    resources.Add(std::move(r));
  }
  group.data = std::move(dir.data());
  resources.Add(std::move(group));
}

}  // namespace zephrc
