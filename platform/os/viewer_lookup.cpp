/*
 * Turns a viewer's name or the PAGER variable into a ViewerCommand and runs it on a file. A lookup
 * that finds nothing leaves Program empty but still fills Shown, so a message can name what was
 * missing; RunViewer would then get ENOENT from RunProgram.
 */
#include "platform/os/viewer_lookup.h"

#include "platform/os/directory.h"
#include "platform/os/environment.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

// Blanks and tabs only separate, so "less  -R " gives "less" and "-R"; quotes are ordinary
// characters.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// A program looked up along PATH, with its further words as leading arguments.
ViewerCommand FromPath(std::vector<std::string> words) {
  // Needs at least one word, since front() is read unchecked; the callers here see to that.
  ViewerCommand viewer;
  viewer.Shown = words.front();
  viewer.Program = Utf8ToCp437(SearchPath(Cp437ToUtf8(words.front())));
  viewer.Arguments.assign(words.begin() + 1, words.end());
  return viewer;
}

}  // namespace

ViewerCommand FindViewer(std::string_view viewerName) {
  if (viewerName.find('/') == std::string_view::npos) return FromPath({std::string(viewerName)});
  ViewerCommand named;
  named.Shown = std::string(viewerName);
  if (FindEntry(viewerName)) named.Program = std::string(viewerName);
  return named;
}

ViewerCommand DefaultViewer() {
  // GetEnv gives code page 437, as every text inside the system.
  const std::vector<std::string> pager = Words(GetEnv("PAGER").value_or(""));
  // A PAGER that is unset, empty or only blanks yields no words and falls through to less.
  if (!pager.empty()) return FromPath(pager);
  return FromPath({"less"});
}

ProgramResult RunViewer(const ViewerCommand& viewer, std::string_view file) {
  std::vector<std::string> arguments = viewer.Arguments;
  arguments.emplace_back(file);
  return RunProgram(viewer.Program, arguments);
}

}  // namespace wex
