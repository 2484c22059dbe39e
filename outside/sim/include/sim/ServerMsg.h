#pragma once
// Real-time server messages addressed to an application, a user or a trade
// account: forced log-out, relogin, instant message, server-group change.
// The service sends them as XML: root "Msg" in CP950, or "RTMsg2" in UTF-8
// (instant messages come only in the UTF-8 form).
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct ServerMsg {
  enum Type { ForceLogout = 1, Relogin = 2, Instant = 3, ChangeGroup = 4 };
  enum IdType { App = 1, User = 2, UserPrefix = 3, Account = 4, AccountPrefix = 5 };
  int type = ForceLogout;
  std::string lang;         // "" = "TW"
  std::string appId;
  int idType = App;
  std::string id;           // application id, user id (prefix), "n,account"
  std::string frameTime;    // yyyymmdd-hhmmss (types 1, 2, 4)
  std::string text;         // CP950 (types 1, 3)
  std::string serverGroup;  // type 4, "" = the default group
  std::string date;         // yyyymmdd-hhmmss (type 3)
  std::string sourceId;     // type 3, "" = the default source
  long long seqNo = 0;      // type 3
  std::string url, title;   // type 3, CP950

  // The message as the service sends it; false when a text cannot be
  // converted. utf8 picks the "RTMsg2" form.
  bool ToXml(bool utf8, std::string& out) const;
};

// A strategy-sensor message ("HobbMsg"): type 1 carries its fields as
// <Name val="..."/> children, in the order given; type 3 is a text message.
struct SensorMsg {
  int type = 1;
  std::vector<std::pair<std::string, std::string>> fields;  // UTF-8
  std::string ToXml() const;
};
// A market message ("HobbMarketMsg"); type 1 is a market state change.
std::string MarketMsgXml(int type);

// The quote component's message-event buffers: real-time message data
// ("ttt" decimal type, i32 length n, n bytes of UTF-8 XML, NUL) and
// symbol-alert data ("02", the symbol id blank-padded to 36, the text).
std::vector<char> RTMessageBuffer(int type, const std::string& xml);
// The tail, when given, follows the text after a NUL: the alert's fields for
// the alert lists (see AlertFieldsTail).
std::vector<char> AlertBuffer(const std::string& symbolId, const std::string& text, const std::string& tail = "");

}  // namespace sim
