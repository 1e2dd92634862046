#pragma once
// The texts and rectangles of the encode and decode runs' message boxes. The leading and
// double blanks centre the lines by hand; character 13 ("\r") starts a new line.
#include <string>
#include <string_view>

#include "engine/runs/run_shell.h"

namespace wex {

// Encode run: every box is of the information kind with one OK button.
inline constexpr std::string_view kEncodeNoPasswordText = " Please input Password first !";
inline constexpr std::string_view kEncodingFinishedText = "        Encoding finished.";
inline constexpr std::string_view kEncodingAbortedText = "      Encoding aborted";
inline constexpr uint16_t kEncodeBoxOptions = RunShell::mfInformation | RunShell::mfOKButton;

// Decode run.
inline constexpr std::string_view kDecodeNoPasswordText = "   Please input password first !";
inline constexpr uint16_t kDecodeNoPasswordOptions = RunShell::mfInformation | RunShell::mfOKButton;

inline constexpr RunRect kWarningBoxRect{7, 6, 73, 18};
inline constexpr uint16_t kWarningBoxOptions =
    RunShell::mfWarning | RunShell::mfOKButton | RunShell::mfCancelButton;
inline constexpr std::string_view kContinueAnywayLine =
    "          Continue anyway (OK) or abort (cancel) ?";
inline constexpr std::string_view kDifferentVersionLine =
    "Warning  : File was created with a different version !!";
inline constexpr std::string_view kNotAContainerText =
    "\rWarning  : File seems not to be a Wexil! file type !\r\r\r"
    "          Continue anyway (OK) or abort (cancel) ?";

inline constexpr RunRect kHighSecurityNoteRect{7, 6, 72, 16};
inline constexpr uint16_t kHighSecurityNoteOptions =
    RunShell::mfInformation | RunShell::mfOKButton;
inline constexpr std::string_view kHighSecurityNoteText =
    "NOTE : This file was encoded in high security mode. It  is therefore not possible to "
    "verify whether the password  you entered is correct or not. If it is false you'll get  "
    "an even more garbled file instead of the encoded one.";

// The same for a batch run, as one line.
inline constexpr std::string_view kUnverifiedPasswordNote =
    "Note : high security container: the password could not be checked (nothing in the "
    "container can confirm it); if it was wrong, the decoded output is garbage.";

inline constexpr std::string_view kDecodingAbortedText = "        Decoding aborted.";
inline constexpr uint16_t kDecodingAbortedOptions =
    RunShell::mfInformation | RunShell::mfCancelButton;

inline constexpr std::string_view kWrongPasswordText =
    "   You entered a wrong password!\r\r        Decoding aborted.";
inline constexpr uint16_t kWrongPasswordOptions = RunShell::mfWarning | RunShell::mfCancelButton;

inline constexpr RunRect kAlteredBoxRect{17, 7, 63, 18};
inline constexpr std::string_view kAlteredText =
    "   The encoded file has been altered !\r\rDelete (not authentical) decoded file?";
inline constexpr uint16_t kAlteredOptions =
    RunShell::mfConfirmation | RunShell::mfYesButton | RunShell::mfNoButton;

inline constexpr std::string_view kDecodingFinishedText = "         Decoding finished.";
inline constexpr uint16_t kDecodingFinishedOptions =
    RunShell::mfInformation | RunShell::mfOKButton;

// Asked before a high security container is erased: nothing in it could confirm the
// password, and a wrong one leaves only a garbled output beside the erased container.
inline constexpr std::string_view kUnverifiedEraseText =
    " The password could not be verified\r        (high security mode).\r\r"
    "  Erase the encoded file anyway ?";
inline constexpr uint16_t kUnverifiedEraseOptions =
    RunShell::mfConfirmation | RunShell::mfYesButton | RunShell::mfNoButton | RunShell::mfFocusNo;

// Sealed containers. A header whose key the program refuses to derive (an unknown kind, a
// cost out of the accepted range), the key's memory that could not be had, and an altered
// container, whose unverified bytes are never kept: no question is asked.
inline constexpr std::string_view kSealedRefusedText =
    "  This sealed container asks for an\r  unknown format or a key cost out\r"
    "  of range: it is not decoded.";
inline constexpr uint16_t kSealedRefusedOptions = RunShell::mfError | RunShell::mfOKButton;
inline constexpr std::string_view kKeyMemoryText =
    "   Not enough memory to derive\r   the key from the password.";
inline constexpr uint16_t kKeyMemoryOptions = RunShell::mfError | RunShell::mfOKButton;
inline constexpr std::string_view kSealedAlteredText =
    "   The encoded file has been altered !\r\r   No unverified byte has been kept.";
inline constexpr uint16_t kSealedAlteredOptions = RunShell::mfWarning | RunShell::mfOKButton;

// A name that a run would make longer than a name may be (kMaxTextLength characters): it
// is refused, never cut, since the cut name would be another file.
inline constexpr uint16_t kNameTooLongOptions = RunShell::mfError | RunShell::mfOKButton;
std::string NameTooLongText(std::string_view name);

// The version warning: the container's environment byte and the reader's own, described.
std::string DifferentVersionText(uint8_t containerByte, uint8_t currentByte);

// The output's name was taken during the run by an entry the run had not confirmed to
// replace (a file another program made or put there): it stays, and the output is dropped.
// An error box with OK in a WideBoxRect; as one line it reads as a sentence.
inline constexpr uint16_t kNameTakenOptions = RunShell::mfError | RunShell::mfOKButton;
std::string NameTakenText(std::string_view name);

// A box for a message that names a file whatever its length: 66 columns wide (61 for the
// text), centred on the desktop and as high as the text needs, with its buttons.
RunRect WideBoxRect(std::string_view text);

}  // namespace wex
