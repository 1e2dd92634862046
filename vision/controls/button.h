#pragma once
// TButton: a face with a title on a shadow that posts its command when pressed. It presses
// on a mouse click released inside the face, on Space while focused, on Alt with its hot
// letter from anywhere in its window, on the plain hot letter when no focused view took the
// key, and on a cmDefault broadcast (Enter in a dialog) while it is the default button. A
// focused button is the default; otherwise the bfDefault button is.
#include <cstdint>
#include <string>

#include "vision/view.h"

namespace wex {

inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;
inline constexpr uint8_t bfGrabFocus = 0x08;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags);

  void Draw() override;
  // The face up or down (pressed: shifted one column right, without its shadow).
  void DrawState(bool down);
  // normal, default, selected, disabled, three shortcut slots, shadow.
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  // Takes (enable) or gives back the default role from the bfDefault button of the owner.
  void MakeDefault(bool enable);
  // Asks every history view to record its input line, then posts the command (or
  // broadcasts it with bfBroadcast), with this button as InfoPtr.
  virtual void Press();

  std::string Title;
  uint16_t Command;
  uint8_t Flags;
  bool AmDefault;

  static constexpr uint8_t kShadowTop = 0xDC;     // ▄
  static constexpr uint8_t kShadowSide = 0xDB;    // █
  static constexpr uint8_t kShadowBottom = 0xDF;  // ▀
};

}  // namespace wex
