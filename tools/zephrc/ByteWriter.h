#pragma once
// Little-endian writing of the binary layouts resources have in memory.
#include <cstdint>
#include <string>

namespace zephrc {

class ByteWriter {
 public:
  void Byte(uint32_t v) { m_data += static_cast<char>(v & 0xFF); }
  void Word(uint32_t v) {
    Byte(v);
    Byte(v >> 8);
  }
  void Dword(uint32_t v) {
    Word(v);
    Word(v >> 16);
  }
  void Bytes(const std::string& bytes) { m_data += bytes; }
  // A zero-terminated UTF-16 text given as UTF-16LE bytes.
  void Text(const std::string& utf16) {
    m_data += utf16;
    Word(0);
  }
  // Pads with zeros to a 4-byte boundary from the start of the resource.
  void Align4() {
    while (m_data.size() % 4) m_data += '\0';
  }
  void PatchWord(size_t at, uint32_t v) {
    m_data[at] = static_cast<char>(v & 0xFF);
    m_data[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  size_t size() const { return m_data.size(); }
  std::string& data() { return m_data; }

 private:
  std::string m_data;
};

}  // namespace zephrc
