/*
 * Gathers output bytes in a borrowed buffer and sends them in blocks to an output handle.
 * OpenForWriting comes first, and either Commit or Discard then lets go of the handle. A failed
 * write, sync, commit or delete goes to EndOnIoFailure; a failed open or a taken name is returned
 * to the caller.
 */
#include "engine/runs/byte_writer.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/runs/io_failure.h"

namespace wex {

int ByteWriter::OpenForWriting(std::string_view name) {
  name_ = std::string(name);
  writeCount_ = 0;
  return files_.CreateOutput(name, file_);
}

void ByteWriter::WriteBlock() {
  std::size_t written = 0;
  const int error =
      file_->Write(std::span<const uint8_t>(buffer_.data(), writeCount_), written);
  // A short write is a failure even when error is 0, as the output would lack the remaining bytes.
  if (error != 0 || written != writeCount_)
    EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kWrite, name_, error));
  writeCount_ = 0;
}

void ByteWriter::WriteFrom(std::span<const uint8_t> bytes) {
  // With 10 bytes free and 25 given, 10 fill the buffer, Put writes it out, and the other 15 go
  // into the emptied buffer.
  while (!bytes.empty()) {
    const std::span<uint8_t> space = Space();
    const std::size_t n = std::min(space.size(), bytes.size());
    std::memcpy(space.data(), bytes.data(), n);
    Put(n);
    bytes = bytes.subspan(n);
  }
}

void ByteWriter::Flush() {
  if (file_ && writeCount_ > 0) WriteBlock();
}

namespace {

IoOperation OperationOf(CommitStep step) {
  switch (step) {
    case CommitStep::kSync: return IoOperation::kSync;
    case CommitStep::kClose: return IoOperation::kClose;
    case CommitStep::kName: return IoOperation::kRename;
    case CommitStep::kDirectorySync: return IoOperation::kSyncDirectory;
  }
  return IoOperation::kRename;
}

}  // namespace

bool ByteWriter::Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) {
  if (!file_) return true;
  Flush();
  if (forceToDisk) {
    if (const int error = file_->Sync(); error != 0)
      EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kSync, name_, error));
  }
  const CommitResult result = file_->Commit(forceToDisk, replaceable);
  // The handle goes before the result is judged, so a Discard after any Commit finds nothing to
  // do.
  file_.reset();
  if (result.NameTaken()) return false;
  if (!result.ok())
    EndOnIoFailure(shell_, MakeIoFailure(OperationOf(result.Step), name_, result.Error));
  return true;
}

void ByteWriter::Discard() {
  if (!file_) return;
  writeCount_ = 0;
  const int error = file_->Discard();
  file_.reset();
  if (error != 0) EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kDelete, name_, error));
}

}  // namespace wex
