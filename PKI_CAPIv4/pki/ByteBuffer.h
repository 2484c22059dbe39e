#pragma once
// An owned array of bytes, always followed by two zero bytes (a text held
// in it reads as a NUL-terminated string), and the text forms that cross
// the component's interfaces: Base64 (armour, line breaks and spaces read)
// and upper-case hexadecimal.
#include <cstddef>
#include <string>

namespace certkeep {

class CByteBuffer {
 public:
  CByteBuffer() = default;
  explicit CByteBuffer(int n) { Allocate(n); }
  CByteBuffer(const void* bytes, int n);
  CByteBuffer(const CByteBuffer& other);
  CByteBuffer& operator=(const CByteBuffer& other);
  ~CByteBuffer() { Free(); }

  bool Allocate(int n);
  void Zero();
  void Free();
  bool Append(const void* bytes, int n);
  bool AssignReversed(const void* bytes, int n);
  bool Equals(const CByteBuffer& other) const;

  bool ToBase64(const void* bytes, int n);
  bool FromBase64(const char* text);
  bool ToHex(const void* bytes, int n);
  bool FromHex(const char* text);
  bool ReadFromFile(const char* path);
  bool WriteToFile(const char* path) const;

  const unsigned char* Data() const { return m_data; }
  unsigned char* Data() { return m_data; }
  int Length() const { return m_length; }
  const char* Text() const { return m_data ? reinterpret_cast<const char*>(m_data) : ""; }
  std::string Bytes() const { return m_data ? std::string(reinterpret_cast<char*>(m_data), size_t(m_length)) : ""; }

 private:
  unsigned char* m_data = nullptr;
  int m_length = 0;
};

}  // namespace certkeep
