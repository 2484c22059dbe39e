// XML of the real-time server messages, written with pugixml so that every
// text is escaped.
#include "sim/ServerMsg.h"

#include <iconv.h>

#include <pugixml.hpp>
#include <sstream>

namespace sim {
namespace {

bool Cp950ToUtf8(const std::string& in, std::string& out) {
  out.clear();
  if (in.empty()) return true;
  iconv_t cd = iconv_open("UTF-8", "CP950");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buf(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size(), dstLeft = buf.size();
  char* dst = buf.data();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  buf.resize(buf.size() - dstLeft);
  out = std::move(buf);
  return true;
}

}  // namespace

bool ServerMsg::ToXml(bool utf8, std::string& out) const {
  out.clear();
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(utf8 ? "RTMsg2" : "Msg");
  root.append_attribute("Type") = type;
  if (!lang.empty()) root.append_attribute("Lang") = lang.c_str();
  bool ok = true;
  auto add = [&](const char* name, const std::string& value) {
    std::string v = value;
    if (utf8 && !Cp950ToUtf8(value, v)) ok = false;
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
  doc.save(s, "", pugi::format_raw | (utf8 ? 0u : pugi::format_no_declaration), pugi::encoding_utf8);
  out = s.str();
  return true;
}

}  // namespace sim
