/*
 * Checks that a path is split into directory, name and extension by DOS length limits, with "/" as
 * the separator.
 */
#include "platform/text/dos_path.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

TEST(SplitDosPath, DirectoryNameAndExtensionParts) {
  struct Case {
    std::string path, directory, name, extension;
  };
  // The name keeps at most 8 characters and the extension 4 including its dot, so
  // "LONGFILENAME.TEXT" gives "LONGFILE" and ".TEX". The limit also explains the backslash row:
  // "C:\DOCS\" is exactly the first 8 characters. A leading dot leaves the name empty.
  const Case cases[] = {
      {"LETTER.TXT", "", "LETTER", ".TXT"},
      {"/docs/LETTER.TXT", "/docs/", "LETTER", ".TXT"},
      {"README", "", "README", ""},
      {"ARCHIVE.TAR.GZ", "", "ARCHIVE", ".TAR"},  // the first dot splits
      {"LONGFILENAME.TEXT", "", "LONGFILE", ".TEX"},
      {"a/b/c", "a/b/", "c", ""},
      {"dir.d/file", "dir.d/", "file", ""},  // dots of the directory do not count
      {"/", "/", "", ""},
      {"dir/", "dir/", "", ""},
      {"", "", "", ""},
      {".bashrc", "", "", ".bas"},
      {"name.", "", "name", "."},
      {"*.WEX", "", "*", ".WEX"},
      {"C:\\DOCS\\LETTER.TXT", "", "C:\\DOCS\\", ".TXT"},  // "\" and ":" are characters here
      {"MiXeD.TxT", "", "MiXeD", ".TxT"},
  };
  for (const Case& c : cases) {
    const DosPathParts parts = SplitDosPath(c.path);
    EXPECT_EQ(parts.Directory, c.directory) << c.path;
    EXPECT_EQ(parts.Name, c.name) << c.path;
    EXPECT_EQ(parts.Extension, c.extension) << c.path;
  }
}

}  // namespace
}  // namespace wex
