#pragma once
// Message boxes: a 40 x 9 dialog centred on the desktop (or on the whole application with
// mfInsertInApp) with a title by kind, the message in its text area and a row of buttons
// in the order Yes, No, OK, Cancel; the first button has the focus and so is the default
// (the No button with mfFocusNo).
// It returns the command of the button pressed, cmCancel for Esc or the close icon.
#include <cstdint>
#include <string_view>

#include "vision/rect.h"

namespace wex {

// Kinds (the low two bits).
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
// Run by the application instead of the desktop, and placed relative to it.
inline constexpr uint16_t mfInsertInApp = 0x0080;
// The No button has the focus instead of the first one (a question whose Yes destroys
// something): Enter then answers No.
inline constexpr uint16_t mfFocusNo = 0x0040;
// Buttons.
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The title of a kind: "Warning", "Error", "Information", "Confirm".
std::string_view MessageBoxTitle(uint16_t options);
// The left column of button `index` of `count` in a box `width` wide: 10-cell buttons
// 2 cells apart, the row centred.
int MessageBoxButtonX(int width, int count, int index);

// The message (CP437; character 13 starts a new line, character 3 centres one) in the
// standard box.
uint16_t MessageBox(std::string_view msg, uint16_t options);
// The same in the rectangle r, relative to the desktop (or to the application with
// mfInsertInApp).
uint16_t MessageBoxRect(const TRect& r, std::string_view msg, uint16_t options);

}  // namespace wex
