#pragma once
// One-pixel solid lines through a single clip rectangle are written straight
// into the pixels (on by default); off, they take the general path that lists
// their pixels first. Tests switch it to compare the two.
namespace zwin {
void SetDirectThinLines(bool on);
// Wide strokes of a shape already stroked at the same place in a mask of the
// same size reuse its coverage (on by default); tests switch it off to compare.
void SetReuseWideStrokes(bool on);
// The outlines of ellipses, round rectangles and arcs are written span by span
// and an arc's sweep found by the sides of its ends (on by default); off,
// through a mask of the figure's box and each pixel's angle.
void SetOutlineSpans(bool on);
// An opaque text rectangle with no text (the class library's solid fill) is
// written straight into the pixels (on by default); off, cairo fills it.
void SetDirectOpaqueText(bool on);
}  // namespace zwin
