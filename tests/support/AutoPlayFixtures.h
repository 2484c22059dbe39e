#pragma once
// An auto-play list of the given pages, with a new identity.
#include <initializer_list>
#include <memory>

#include "AutoPlayList.h"

namespace zephtest {

inline std::unique_ptr<CAutoPlayList> MakeAutoPlayList(LPCSTR lpszName, std::initializer_list<CAutoPlayItem> items) {
  auto list = std::make_unique<CAutoPlayList>();
  list->Name = lpszName;
  list->ID = MakeAutoPlayListId();
  for (const CAutoPlayItem& item : items) list->AddItem(item);
  return list;
}

}  // namespace zephtest
