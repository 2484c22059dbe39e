#pragma once
// One page post of a request: what the session sends and what it got back.
#include <string>

namespace tsw {

constexpr int kClientError = 8200;

struct CRequestItem {
  std::string url;
  std::string params;     // the form text
  std::string logParams;  // the form text as logged (secrets masked); params when empty
  bool encryptable = true;
  int timeoutSeconds = 120;
  std::string userId, accountText, field6;
  // Results.
  std::string reply;
  int durationMs = 0;
  int errorCode = 0;  // kClientError when the post failed
  std::string errorMsg;
  std::string logContent;
};

// The text of tsWend's string id (CP950), read from the library's own resources.
std::string TsString(unsigned id);

}  // namespace tsw
