#pragma once
// The system's reason for a failed file operation, as a short text for a message.
#include <cerrno>
#include <string>

namespace wex {

// What the file services answer for a name that is no regular file (a device, a FIFO, a
// socket, or a symbolic link to one of them or to a standard stream): it is neither read
// nor written as a file.
inline constexpr int kNotARegularFile = ENXIO;

// The reason of an errno value in the system's words ("Permission denied"); for
// kNotARegularFile a hint at "-", the name of the standard streams.
std::string ErrorReason(int error);

}  // namespace wex
