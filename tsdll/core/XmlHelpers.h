#pragma once
// Small text and XML helpers of the trading client: form encoding, Base64,
// XML escaping, reading the configuration document, the broker's date and
// time forms and the server-corrected clock. Texts are CP950 bytes; XML is
// read with pugixml, which passes those bytes through unchanged (no Big5
// trail byte is XML markup).
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace tsw {

// A-Z a-z 0-9 kept, blank "+", every other byte "%XX" (upper case).
std::string UrlEncode(const std::string& bytes);
// "+" a blank, "%XX" (upper-case digits) the byte; the output ends at any
// other "%" or an escape giving 0.
std::string UrlDecode(const std::string& text);
std::string Base64Encode(const unsigned char* bytes, size_t length);
// Characters outside the alphabet ("=" too) are skipped; false when the
// capacity given is below the text's length.
bool Base64Decode(const std::string& text, std::vector<unsigned char>& out, size_t capacity);
void JoinTexts(std::string& out, const std::vector<std::string>& items, char separator);

void XmlEscape(std::string& text);
std::string XmlEscapeCopy(const std::string& text);
// Appends text to out, escaped.
void XmlAppendEscaped(std::string& out, const std::string& text);
// Whether text holds a character XmlAppendEscaped would replace.
bool XmlNeedsEscape(const std::string& text);

// The document element of one loaded text; a failed load keeps what it held.
class CXmlConfigDoc {
 public:
  CXmlConfigDoc();
  virtual ~CXmlConfigDoc();
  bool LoadXml(const char* text);
  // The node's text (that of its whole subtree) at the path; false when absent.
  bool GetNodeText(const char* path, std::string& out) const;
  // Digits only (an empty text is 0); false and out untouched otherwise.
  bool GetNodeInt(const char* path, int& out) const;

 private:
  std::unique_ptr<pugi::xml_document> m_doc;
};

bool SplitDateTime(const std::string& text, std::string& date, std::string& time);
bool SplitDateTimeMs(const std::string& text, std::string& date, std::string& time);
int CompareDateTime(int dateA, int timeA, int dateB, int timeB);

// The server-time offset in seconds (positive when the local clock is ahead).
void SetServerTimeOffset(int seconds);
time_t GetServerTimeNow();
// "yyyymmddhhmm" of the server time.
std::string FormatTimeStamp();

}  // namespace tsw
