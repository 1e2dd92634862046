#pragma once
// The sealed parts of the encode run: the header with the stored name, after the key is
// derived from the password and a fresh salt, and the body in sealed chunks.
#include <string_view>

#include "engine/runs/byte_reader.h"
#include "engine/runs/byte_writer.h"
#include "engine/runs/run_context.h"
#include "engine/sealed/sealed_stream.h"

namespace wex {

// False after the shell's message when the key could not be derived; nothing is written
// then.
bool WriteSealedHeader(RunContext& context, std::string_view storedName, ByteWriter& writer,
                       SealedSealer& sealer);

// Every byte of the original in sealed chunks, while the bar grows; ESC stops it before
// the final chunk.
void WriteSealedBody(RunContext& context, ByteReader& reader, ByteWriter& writer,
                     SealedSealer& sealer);

}  // namespace wex
