#pragma once
// The environment that makes a built program meet chosen file failures: the fault shim
// preloaded with its rules (see fault_shim.cpp for their form, "call:name:after:what").
#include <map>
#include <string>

namespace wex::testing {

std::map<std::string, std::string> FaultEnvironment(const std::string& rules);

// The line the shim writes on standard error for each call it made fail or meddled with.
inline constexpr const char* kFaultNote = "fault shim: ";

}  // namespace wex::testing
