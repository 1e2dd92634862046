/*
 * Puts ten blanks and this edition's own processor texts around the shared EnvironmentText; the
 * writing function only sends the finished text to the screen, so the text can be had without one.
 */
#include "lite/environment_line.h"

#include "engine/environment.h"

namespace wex {
namespace {

// By EnvironmentCode; the first runs straight into "processor".
constexpr ProcessorTexts kProcessorTexts = {"no numeric Co", "with 8087 ", "with 80287 ",
                                            "with 80387 "};

}  // namespace

std::string EnvironmentLineText(std::string_view label, uint8_t environmentByte) {
  return std::string(10, ' ') + EnvironmentText(label, environmentByte, kProcessorTexts);
}

void EnvironmentLine(Crt& crt, std::string_view label, uint8_t environmentByte) {
  crt.WriteLn(EnvironmentLineText(label, environmentByte));
}

}  // namespace wex
