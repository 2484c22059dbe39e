#pragma once
// The key of the sealed logs: 32 random bytes made once per installation and
// kept in the user's settings folder (mode 0600). The key itself is never
// written anywhere else.
#include <string>

#include "LogRecord.h"

namespace zephlog {

// <user settings folder>/ZephLog.key
std::string KeyFilePath();

// Reads the key file; false (with a reason in *error) when it is missing or is
// not a regular file of exactly 32 bytes.
bool ReadKeyFile(const std::string& path, Key* key, std::string* error);

// Reads the key file, making it first when there is none. A new key is written
// to a private temporary file and linked into place, which fails when another
// process got there first: then both use the one that is in place.
bool LoadOrCreateKey(const std::string& path, Key* key, std::string* error);

}  // namespace zephlog
