#pragma once
// The progress windows "  Encoding  ", "  Decoding  " and "  Erasing  ". Each is built
// once, put on the desktop while its run or erase works and taken off again; the bar is
// written onto the text screen by the run on the caption's line (screen line 14), from
// column 35 (37 in the wider decoding window). The key window "  Key  " stands where they
// do while the key of a sealed container is derived.
namespace wex {

class TDialog;

TDialog* BuildEncodingWindow();
TDialog* BuildDecodingWindow();
TDialog* BuildErasingWindow();
TDialog* BuildKeyWindow();

}  // namespace wex
