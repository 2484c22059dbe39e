#pragma once
// The trading protocol's shared secrets, one file beside tsWend.so that the
// client and the broker's web service both read: the 32 lines of the "M1" key
// table, the 14-character text of the time check and the 36-character
// GUID-form key seed of the encrypted URL parameters. The build writes it
// with random values (tools/zephtradekeys); tests write their own.
//
// The file is the owner's only (mode 0600): one that group or others may
// read or write, or that another user owns, is refused. Nothing of it is
// ever logged.
#include <string>
#include <vector>

namespace halvane {

constexpr char kTradeSecretsFile[] = "TradeKeys.txt";
constexpr int kKeyLines = 32;
constexpr size_t kCheckTextLength = 14;
constexpr size_t kKeySeedLength = 36;

struct TradeSecrets {
  std::vector<std::string> keyLines;  // kKeyLines, printable ASCII
  std::string checkText;              // kCheckTextLength
  std::string keySeed;                // kKeySeedLength, GUID form

  ~TradeSecrets() { Wipe(); }
  void Wipe();
  bool Valid() const;
};

// Fresh random values.
bool MakeTradeSecrets(TradeSecrets& out);
// Written beside, then moved over path (mode 0600). false (why in error) on failure.
bool WriteTradeSecrets(const std::string& path, const TradeSecrets& s, std::string* error = nullptr);
bool ReadTradeSecrets(const std::string& path, TradeSecrets& out, std::string* error = nullptr);

}  // namespace halvane
