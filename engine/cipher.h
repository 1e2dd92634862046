#pragma once
// The system's cipher: key setup and the keystream, over the real type of the build.
#include "engine/key_setup.h"
#include "engine/keystream.h"
