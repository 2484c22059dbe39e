/*
 * Turns back-end callbacks into short text lines kept in arrival order, so one vector comparison
 * checks content and sequence together. The overrides format their arguments and pass them through
 * Add, which puts the window id in front; mouse and key events are also stored whole.
 */
#pragma once
// A sink that writes every event as one line, so tests compare sequences.
#include <string>
#include <vector>

#include "zdisplay/Backend.h"

class RecordingSink : public zdisplay::EventSink {
 public:
  std::vector<std::string> events;
  // Whole events, for the fields that the text lines leave out, such as modifiers, screen position
  // and scan code.
  std::vector<zdisplay::MouseEvent> mice;
  std::vector<zdisplay::KeyEvent> keys;

  void OnMouse(zdisplay::WindowId id, const zdisplay::MouseEvent& e) override {
    mice.push_back(e);
    // Indexed by the numeric value of MouseKind, so the words must stay in the enum's order and a
    // new kind needs a word here.
    static const char* kinds[] = {"move", "down", "up", "wheel", "hwheel", "leave"};
    Add(id, std::string("mouse ") + kinds[static_cast<int>(e.kind)] + " " +
                std::to_string(static_cast<int>(e.button)) + " " + std::to_string(e.x) + "," +
                std::to_string(e.y));
  }
  void OnKey(zdisplay::WindowId id, const zdisplay::KeyEvent& e) override {
    keys.push_back(e);
    Add(id, std::string(e.down ? "keydown " : "keyup ") + std::to_string(e.vk));
  }
  void OnText(zdisplay::WindowId id, const std::string& utf8) override { Add(id, "text " + utf8); }
  void OnFocus(zdisplay::WindowId id, bool gained) override {
    Add(id, gained ? "focus" : "unfocus");
  }
  void OnActivate(zdisplay::WindowId id, bool active) override {
    Add(id, active ? "activate" : "deactivate");
  }
  void OnCloseRequest(zdisplay::WindowId id) override { Add(id, "close"); }
  void OnConfigure(zdisplay::WindowId id, const RECT& r) override {
    Add(id, "configure " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
  // This event belongs to no window, so its line carries id 0.
  void OnMonitorsChanged() override { Add(0, "monitors"); }

 private:
  void Add(zdisplay::WindowId id, const std::string& s) {
    events.push_back(std::to_string(id) + " " + s);
  }
};
