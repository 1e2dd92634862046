/*
 * Builds the texts of the erase's boxes from fixed sentences, the file's kind or name and the
 * system's reason, with "\r" where a line ends.
 */
#include "erase/erase_messages.h"

#include "platform/os/error_reason.h"

namespace wex {

std::string NotWritableText(ErasedFileKind kind, int error) {
  const std::string_view file =
      kind == ErasedFileKind::kOriginal ? " The original file" : " The encoded file";
  return std::string(file) + " cannot be\r written: " + ErrorReason(error) +
         ".\r It was not erased.";
}

std::string EraseFailureText(std::string_view name, std::string_view doing, std::string_view reason,
                             std::string_view leftAs) {
  std::string text = "Error erasing file \"" + std::string(name) + "\":\r" + std::string(doing) +
                     " failed (" + std::string(reason) + ");\r";
  // An empty leftAs means that the file still has its own name, which the first line already
  // gives.
  if (leftAs.empty()) text += "it was not deleted.";
  else text += "it was not deleted and is now named \"" + std::string(leftAs) + "\".";
  return text;
}

}  // namespace wex
