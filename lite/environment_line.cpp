#include "lite/environment_line.h"

#include <array>

namespace wex {
namespace {

// By EnvironmentCode; the first runs straight into "processor".
constexpr std::array<std::string_view, 4> kProcessorTexts = {
    "no numeric Co", "with 8087 ", "with 80287 ", "with 80387 "};

}  // namespace

std::string EnvironmentLineText(std::string_view label, uint8_t environmentByte) {
  std::string line(10, ' ');
  line += label;
  line += " : version ";
  line += std::to_string(environmentByte >> 5);
  line += '.';
  line += std::to_string((environmentByte >> 2) & 7);
  line += ", ";
  line += kProcessorTexts[environmentByte & 3];
  line += "processor";
  return line;
}

void EnvironmentLine(Crt& crt, std::string_view label, uint8_t environmentByte) {
  crt.WriteLn(EnvironmentLineText(label, environmentByte));
}

}  // namespace wex
