#pragma once
// The about box "Encoding software", built once and run modally whenever it is asked for.
namespace wex {

class TDialog;

TDialog* BuildAboutBox();

}  // namespace wex
