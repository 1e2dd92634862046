/*
 * Numbers the commands that menus and buttons send and the topics that help is opened at.
 * TEncoderApp::HandleEvent switches on the cm values, and its ShowHelp takes an hc value. The two
 * ranges, 100 to 113 and 1000 to 1025, do not overlap.
 */
#pragma once
// The commands and help contexts of wexpro. The commands below 256 can be disabled like
// the windowing library's own; the help contexts address the topics of wexil21e.hlp.
#include <cstdint>

#include "vision/commands.h"

namespace wex {

inline constexpr uint16_t cmChooseOriginal = 100;
inline constexpr uint16_t cmChooseEncrypted = 101;
inline constexpr uint16_t cmChooseDecrypted = 102;
inline constexpr uint16_t cmEncrypt = 103;
inline constexpr uint16_t cmDecrypt = 104;
inline constexpr uint16_t cmPassword = 105;
inline constexpr uint16_t cmViewOriginal = 106;
inline constexpr uint16_t cmViewEncrypted = 107;
inline constexpr uint16_t cmViewDecrypted = 108;
// Unlike the three before it, this one has no input line behind it: the viewer is started with
// "*.*".
inline constexpr uint16_t cmViewOther = 109;
inline constexpr uint16_t cmAbout = 110;
inline constexpr uint16_t cmChooseViewer = 111;
// This command opens hcNoContext and the next one hcCommandLine.
inline constexpr uint16_t cmHelpIntro = 112;
inline constexpr uint16_t cmHelpCommandLine = 113;

inline constexpr uint16_t hcPassword = 1000;
inline constexpr uint16_t hcEncrypt = 1001;
inline constexpr uint16_t hcDecrypt = 1002;
inline constexpr uint16_t hcOriginalFile = 1003;
inline constexpr uint16_t hcEncryptedFile = 1004;
inline constexpr uint16_t hcDecryptedFile = 1005;
inline constexpr uint16_t hcFileNames = 1006;
inline constexpr uint16_t hcEraseSource = 1007;
inline constexpr uint16_t hcEraseMethod = 1008;
// The contexts have gaps, such as 1009 and 1010; renumbering one without the help file would open
// another topic.
inline constexpr uint16_t hcViewOriginal = 1011;
inline constexpr uint16_t hcViewEncrypted = 1012;
inline constexpr uint16_t hcViewDecrypted = 1013;
inline constexpr uint16_t hcViewOther = 1014;
inline constexpr uint16_t hcFileViewer = 1016;
inline constexpr uint16_t hcCommandLine = 1017;
inline constexpr uint16_t hcExit = 1023;
inline constexpr uint16_t hcHighSecurity = 1024;
inline constexpr uint16_t hcContainerFormat = 1025;

}  // namespace wex
