#pragma once
// What the simulated data/authentication service publishes besides its users:
// program versions, configuration files and system messages (Sim\Service.xml).
//
//   <Service>
//     <Version App="PELOWEND" Version="3.2.1.110" Lang="TW" File="peloWend.zip"
//              Time="20260105090000" Address="update/peloWend.zip"/>
//     <Config Name="PELOWEND" File="User\SysParam.xml" Time="20260105090000"
//             Address="cfg/SysParam.xml"/>
//     <Message Seq="12" Time="20260105090000" Text="..." Address="msg/12.htm"/>
//   </Service>
//
// Times are yyyymmddhhmmss (UTC+8, as the service keeps them). Texts are CP950.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Problems.h"

namespace sim {

struct PublishedVersion {
  std::string app;      // application key, compared without case
  std::string version;  // dotted numbers
  std::string lang;     // empty: every language
  std::string file, time, address;
};

struct PublishedConfig {
  std::string name;     // application key
  std::string file;     // below the install folder
  std::string time;     // yyyymmddhhmmss
  std::string address;
};

struct SystemMessage {
  uint32_t seq = 0;
  std::string time, text, address;
};

struct ServiceNotices {
  std::vector<PublishedVersion> versions;
  std::vector<PublishedConfig> configs;
  std::vector<SystemMessage> messages;  // by sequence

  // A missing file is an empty service (false, no problem); a file that is
  // not XML is refused whole; bad elements are skipped and reported.
  bool Load(const std::string& path, LoadProblems& problems);
  bool LoadText(const std::string& text, const std::string& name, LoadProblems& problems);
};

// -1, 0 or 1 as dotted version a is older, equal or newer than b; missing
// parts count as 0 ("3.2" == "3.2.0").
int CompareVersions(const std::string& a, const std::string& b);

}  // namespace sim
