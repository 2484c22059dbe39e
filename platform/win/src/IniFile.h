#pragma once
// The lines of one INI file, with the Windows reading rules, and the edits the
// Write functions make. Every line not edited keeps its bytes and line end.
#include <string>
#include <string_view>
#include <vector>

namespace zwin::ini {

class IniFile {
 public:
  void Parse(std::string_view bytes);
  std::string Text() const;

  std::vector<std::string> SectionNames() const;
  bool HasSection(std::string_view section) const;
  // Keys and "key=value" lines of the first section of that name.
  std::vector<std::string> KeyNames(std::string_view section) const;
  std::vector<std::string> SectionLines(std::string_view section) const;
  // The value as written, blanks trimmed; false when the key is missing.
  bool Find(std::string_view section, std::string_view key, std::string* value) const;

  // Each edit returns true when the text changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);
  bool ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

 private:
  struct Line {
    std::string text;  // without its line end
    std::string eol;   // "\r\n", "\n", or "" for a last line without one
  };
  size_t FindHeader(std::string_view section, size_t from = 0) const;
  size_t SectionEnd(size_t header) const;
  void Insert(size_t at, std::string text);

  std::vector<Line> m_lines;
  std::string m_eol = "\r\n";  // new lines follow the file's own line ends
};

// Blanks around section names, keys and values do not count.
std::string_view Trim(std::string_view s);
// Equal but for ASCII case; double-byte characters compare byte for byte.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace zwin::ini
