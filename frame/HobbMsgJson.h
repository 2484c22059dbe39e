#pragma once
// A strategy sensor message that arrives as JSON text from the quote
// automation object, read into a sensor message's record (GetRecord).
#include <memory>

#include "RTMessage.h"

// Always a message: a text that is not JSON leaves its record empty. Missing
// texts are empty; missing or non-numeric numbers are StrategyStoreData::kNoValue.
std::shared_ptr<CHobbMsg> ParseHobbMsgJson(LPCSTR lpszText);
