#pragma once
// The text edition's encode run on a sealed container: the key from the password and a
// fresh salt, the header with the stored name (the original's whole file name), and the body
// in sealed chunks. Its steps and reports are those of the Wexil 2.1 run.
#include <string>

#include "lite/lite_session.h"

namespace wex {

// Returns the failure to report, or an empty text.
std::string EncodeSealedContainer(LiteSession& session);

}  // namespace wex
