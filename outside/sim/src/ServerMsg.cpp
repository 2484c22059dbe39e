// XML of the real-time server messages, written with pugixml so that every
// text is escaped.
#include "sim/ServerMsg.h"

#include <pugixml.hpp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "SimText.h"

namespace sim {
// The texts are held in CP950; the UTF-8 form converts each one, the local form writes the bytes
// as they are. If a text cannot be converted, the result is false and out stays empty.
bool ServerMsg::ToXml(bool utf8, std::string& out) const {
  out.clear();
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(utf8 ? "RTMsg2" : "Msg");
  root.append_attribute("Type") = type;
  if (!lang.empty()) root.append_attribute("Lang") = lang.c_str();
  bool ok = true;
  auto add = [&](const char* name, const std::string& value) {
    std::string v = value;
    // A failed conversion is only noted here, so that add can still return a node; the document is
    // thrown away at the end.
    if (utf8 && !detail::ConvertText("CP950", "UTF-8", value, v)) ok = false;
    pugi::xml_node n = root.append_child(name);
    n.text() = v.c_str();
    return n;
  };
  add("AppID", appId);
  add("ID", id).append_attribute("Type") = idType;
  if (type == ForceLogout || type == Relogin || type == ChangeGroup) add("FrameTime", frameTime);
  if (type == ForceLogout || type == Instant) add("Text", text);
  if (type == ChangeGroup) add("ServerGroup", serverGroup);
  if (type == Instant) {
    add("Date", date);
    add("SourceID", sourceId);
    add("SeqNo", std::to_string(seqNo));
    add("Url", url);
    add("Title", title);
  }
  if (!ok) return false;
  std::ostringstream s;
  // The local form declares its code page; the raw bytes are written as they are.
  if (!utf8) s << "<?xml version=\"1.0\" encoding=\"big5\"?>";
  // The UTF-8 form gets pugixml's own declaration. The local form suppresses it, because a second
  // one after the line written by hand would not be valid XML.
  doc.save(s, "", pugi::format_raw | (utf8 ? 0u : pugi::format_no_declaration), pugi::encoding_utf8);
  out = s.str();
  return true;
}

std::string SensorMsg::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("HobbMsg");
  root.append_attribute("Type") = type;
  // One element per field in the order of the list, with the field's name as its tag and the value
  // in "val".
  for (const auto& f : fields) root.append_child(f.first.c_str()).append_attribute("val") = f.second.c_str();
  std::ostringstream s;
  doc.save(s, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return s.str();
}

std::string MarketMsgXml(int type) { return "<HobbMarketMsg Type=\"" + std::to_string(type) + "\"/>"; }

std::vector<char> RTMessageBuffer(int type, const std::string& xml) {
  // Three digits, also for a negative type.
  char head[8];
  // 7 gives "007", 1234 gives "234" and -1 gives "999".
  std::snprintf(head, sizeof head, "%03d", (type % 1000 + 1000) % 1000);
  // The length leaves out the terminator and is copied in the machine's byte order. A text of 5
  // bytes makes a buffer of 13: 3 for the type, 4 for the length, 5 for the text and a zero.
  const int32_t n = static_cast<int32_t>(xml.size());
  // Type, length, text and its terminator, each copied to its place.
  std::vector<char> d(7 + xml.size() + 1, 0);
  std::memcpy(d.data(), head, 3);
  std::memcpy(d.data() + 3, &n, 4);
  if (!xml.empty()) std::memcpy(d.data() + 7, xml.data(), xml.size());
  return d;
}

std::vector<char> AlertBuffer(const std::string& symbolId, const std::string& text, const std::string& tail) {
  // The id takes exactly 36 bytes, cut or padded with blanks, so the text always starts at byte
  // 38.
  std::string id = symbolId.substr(0, 36);
  id.resize(36, ' ');
  // The vector starts zeroed, which supplies the zero byte between text and tail. With 10 bytes of
  // text and a tail of 4 the size is 53: the zero is at 48 and the tail starts at 49. Without a
  // tail no zero follows the text.
  std::vector<char> d(2 + id.size() + text.size() + (tail.empty() ? 0 : 1 + tail.size()));
  d[0] = '0';
  d[1] = '2';
  std::memcpy(d.data() + 2, id.data(), id.size());
  if (!text.empty()) std::memcpy(d.data() + 2 + id.size(), text.data(), text.size());
  if (!tail.empty()) std::memcpy(d.data() + 3 + id.size() + text.size(), tail.data(), tail.size());
  return d;
}

}  // namespace sim
