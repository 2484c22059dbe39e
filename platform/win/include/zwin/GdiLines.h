#pragma once
// One-pixel solid lines through a single clip rectangle are written straight
// into the pixels (on by default); off, they take the general path that lists
// their pixels first. Tests switch it to compare the two.
namespace zwin {
void SetDirectThinLines(bool on);
}  // namespace zwin
