#include "pro/star_names.h"

#include <string>
#include <string_view>

#include "platform/text/dos_path.h"

namespace wex {
namespace {

// The final component of a path: everything after its last "/".
std::string_view FinalComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A file name without its last extension; a leading dot begins the name, not an extension
// (".bashrc" stays whole).
std::string_view WithoutLastExtension(std::string_view component) {
  const std::size_t dot = component.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? component : component.substr(0, dot);
}

// The name `pattern` stands for after `source`, when its name part is "*".
std::optional<std::string> Derived(const std::string& source, const std::string& pattern,
                                   ContainerFormat format) {
  const DosPathParts own = SplitDosPath(pattern);
  if (own.Name != "*") return std::nullopt;
  std::string name = own.Directory;
  if (format == ContainerFormat::kWexil21) {
    name += SplitDosPath(source).Name + own.Extension;
  } else {
    // The pattern's whole extension: everything after its "*".
    name += WithoutLastExtension(FinalComponent(source));
    name += FinalComponent(pattern).substr(1);
  }
  // Only a "-" the user typed is a standard stream.
  if (name == "-") name = "./-";
  return name;
}

// `target` := its derived name; false when that would be too long (`target` then stays).
bool Derive(const std::string& source, std::string& target, ContainerFormat format, char option,
            std::optional<DerivedNameTooLong>& tooLong) {
  std::optional<std::string> derived = Derived(source, target, format);
  if (!derived) return true;
  if (derived->size() > kMaxTextLength) {
    tooLong = DerivedNameTooLong{option, derived->size()};
    return false;
  }
  target = std::move(*derived);
  return true;
}

}  // namespace

std::optional<DerivedNameTooLong> DeriveStarNames(JobSettings& settings) {
  std::optional<DerivedNameTooLong> tooLong;
  if (Derive(settings.OriginalName, settings.EncryptedName, settings.Format, 'y', tooLong))
    Derive(settings.EncryptedName, settings.DecryptedName, settings.Format, 'e', tooLong);
  return tooLong;
}

}  // namespace wex
