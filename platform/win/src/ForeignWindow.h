#pragma once
// The wire form between window servers: one request and one answer per
// connection, each a 32-bit length then the body (little-endian fields).
#include <cstdint>

namespace zwin::foreign {

constexpr uint32_t kMagic = 0x4E575A31;        // "1ZWN"
constexpr uint32_t kMaxBody = (1u << 20) + 256;  // 1 MB of data and the fields around it
constexpr uint32_t kMaxData = 1u << 20;

enum Request : uint32_t {
  kFind = 1,        // u8 hasClass, u32 len, bytes, u8 hasTitle, u32 len, bytes -> u64 hwnd
  kCopyData = 2,    // u64 target, u64 sender, u64 dwData, u32 timeout, u32 cb, bytes -> status
  kForeground = 3,  // u64 target -> status
};
// A status answer: u32 ok, u32 error, i64 result.

}  // namespace zwin::foreign
