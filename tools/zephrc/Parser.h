#pragma once
// The resource statements: LANGUAGE, STRINGTABLE, VERSIONINFO, RCDATA,
// DLGINIT and custom types (from a file or inline data), and the window
// resources (DIALOG, DIALOGEX, MENU, MENUEX, ACCELERATORS, TOOLBAR, BITMAP,
// ICON, CURSOR) in the binary layouts Windows keeps them in (WindowResources.cpp).
// Other standard types are recognised and refused with an error.
#include <cstdint>
#include <vector>

#include "CodePage.h"
#include "Preprocessor.h"
#include "ResourceSet.h"
#include "Token.h"

namespace zephrc {

class Parser {
 public:
  Parser(const std::vector<Token>& tokens, Preprocessor& files, const CodePageConverter& converter,
         uint16_t defaultLanguage);

  void Run(ResourceSet& resources);

 private:
  const Token& Peek(size_t ahead = 0) const;
  const Token& Next();
  bool AcceptPunct(const char* p);
  bool AcceptKeyword(const char* k);
  bool AtBegin() const;
  bool AtEnd() const;
  void ExpectBegin(const char* what);
  [[noreturn]] void Fail(const Token& at, const std::string& message) const;

  uint32_t Number(const char* what, uint32_t max);
  std::string Strings(const char* what, bool* wide = nullptr);
  ResourceKey Key(const char* what);
  uint16_t LanguageStatement();
  void SkipMemoryFlags();
  bool ResourceOptions(uint16_t& language);

  void StringTable(ResourceSet& resources);
  void VersionInfo(const ResourceKey& name, uint16_t language, const SourceLocation& where, ResourceSet& resources);
  void VersionBlock(struct VersionRecord& record);
  void DataResource(const ResourceKey& type, const ResourceKey& name, const SourceLocation& where,
                    ResourceSet& resources);

  // Window resources; WindowResource dispatches on the type keyword and
  // answers false for any other type.
  bool WindowResource(const Token& typeToken, const ResourceKey& name, const SourceLocation& where,
                      ResourceSet& resources);
  Resource NewResource(uint16_t type, const ResourceKey& name, const SourceLocation& where);
  void Comma(const char* before);
  int16_t Coordinate(const char* what);
  uint32_t Style(uint32_t base);
  std::string WindowText(const char* what);
  std::string ReadFileNamed(const char* what);
  void Dialog(const ResourceKey& name, bool extended, const SourceLocation& where, ResourceSet& resources);
  void DialogControl(const Token& keyword, bool extended, class ByteWriter& items);
  void Menu(const ResourceKey& name, bool extended, const SourceLocation& where, ResourceSet& resources);
  void MenuItems(bool extended, ByteWriter& out, const Token& owner);
  void Accelerators(const ResourceKey& name, const SourceLocation& where, ResourceSet& resources);
  void Toolbar(const ResourceKey& name, const SourceLocation& where, ResourceSet& resources);
  void Bitmap(const ResourceKey& name, const SourceLocation& where, ResourceSet& resources);
  void IconOrCursor(const ResourceKey& name, bool cursor, const SourceLocation& where, ResourceSet& resources);

  const std::vector<Token>& m_tokens;
  size_t m_pos = 0;
  Preprocessor& m_files;
  const CodePageConverter& m_converter;
  uint16_t m_language;
};

}  // namespace zephrc
