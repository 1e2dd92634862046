#pragma once
// Commands and option flags of the file dialog.
#include <cstdint>

namespace wex {

// Commands of the dialog's buttons, and the broadcast with which the file list tells the
// other views of the dialog which entry it focuses (InfoPtr: the TFileEntry, or nullptr
// for an empty list).
inline constexpr uint16_t cmFileOpen = 800;
inline constexpr uint16_t cmFileReplace = 801;
inline constexpr uint16_t cmFileClear = 802;
inline constexpr uint16_t cmFileInit = 803;
inline constexpr uint16_t cmFileFocused = 806;

// Options of TFileDialog: the buttons it shows besides Cancel, and whether the constructor
// reads the directory.
inline constexpr uint16_t fdOKButton = 0x0001;
inline constexpr uint16_t fdOpenButton = 0x0002;
inline constexpr uint16_t fdReplaceButton = 0x0004;
inline constexpr uint16_t fdClearButton = 0x0008;
inline constexpr uint16_t fdHelpButton = 0x0010;
inline constexpr uint16_t fdNoLoadDir = 0x0100;

}  // namespace wex
