#pragma once
// A key's data blocks and fixed-page subscriptions.
#include <afxcoll.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zstock {

struct DBBlockItems {
  std::vector<int> dates;
  std::vector<std::unique_ptr<CStringArray>> items;
};

struct FixPageState {
  int subscribers = 0;
  std::string lastRead;  // the page as last read, to tell an update
};

struct KeyInfo {
  std::map<std::pair<int, std::string>, DBBlockItems> blocks;  // (block, parameter)
  std::map<int, FixPageState> pages;
  std::string pageSymbol;  // the id the pages are watched under
  bool teleIndex = false;  // the key of the tele pages' index, no symbol's
  KeyInfo() = default;
  KeyInfo(const KeyInfo&) = delete;
  KeyInfo& operator=(const KeyInfo&) = delete;
  ~KeyInfo();  // gives up the watches still held
};

KeyInfo& InfoOf(std::shared_ptr<KeyInfo>& p);

}  // namespace zstock
