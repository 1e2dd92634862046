#include "tests/engine/runs/counting_file_system.h"

#include <algorithm>

namespace wex::testing {

namespace {

class CountingHandle : public FileHandle {
 public:
  CountingHandle(CountingFileSystem& files, std::string name, std::unique_ptr<FileHandle> inner)
      : files_(files), name_(std::move(name)), inner_(std::move(inner)) {}

  int Read(std::span<uint8_t> into, std::size_t& got) override {
    FileEvent event{.Op = FileOp::kRead, .Name = name_, .Bytes = into.size()};
    const std::optional<int> forced = files_.Decide(event);
    int result;
    if (forced && *forced != kShortRead) {
      got = 0;
      result = *forced;
    } else {
      result = inner_->Read(into, got);
      if (forced && got > 0) got -= 1;
    }
    event.Result = result;
    files_.Add(event);
    return result;
  }

  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    FileEvent event{.Op = FileOp::kWrite, .Name = name_, .Bytes = from.size()};
    event.Value = from.empty() ? 0 : from[0];
    event.Uniform = std::all_of(from.begin(), from.end(), [&](uint8_t b) { return b == event.Value; });
    int result;
    if (const std::optional<int> forced = files_.Decide(event)) {
      // A failing write gets half of its bytes to the file, as a full disk does.
      const std::size_t half = from.size() / 2;
      inner_->Write(from.first(half), written);
      result = *forced;
    } else {
      result = inner_->Write(from, written);
    }
    event.Result = result;
    files_.Add(event);
    return result;
  }

  int Size(int64_t& size) override { return Simple(FileOp::kSize, [&] { return inner_->Size(size); }); }
  int Sync() override { return Simple(FileOp::kSync, [&] { return inner_->Sync(); }); }
  int Close() override { return Simple(FileOp::kClose, [&] { return inner_->Close(); }); }

 private:
  template <class Op>
  int Simple(FileOp op, Op operation) {
    FileEvent event{.Op = op, .Name = name_};
    const std::optional<int> forced = files_.Decide(event);
    const int real = operation();
    event.Result = forced ? *forced : real;
    files_.Add(event);
    return event.Result;
  }

  CountingFileSystem& files_;
  std::string name_;
  std::unique_ptr<FileHandle> inner_;
};

}  // namespace

std::vector<FileEvent> CountingFileSystem::EventsOf(FileOp op) const {
  std::vector<FileEvent> out;
  for (const FileEvent& event : events_)
    if (event.Op == op) out.push_back(event);
  return out;
}

int CountingFileSystem::Wrap(FileOp op, std::string_view name, int result,
                             std::unique_ptr<FileHandle>& inner,
                             std::unique_ptr<FileHandle>& file) {
  events_.push_back({.Op = op, .Name = std::string(name), .Result = result});
  if (result == 0) file = std::make_unique<CountingHandle>(*this, std::string(name), std::move(inner));
  return result;
}

int CountingFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  std::unique_ptr<FileHandle> inner;
  return Wrap(FileOp::kOpenExisting, name, os_.OpenExisting(name, inner), inner, file);
}

int CountingFileSystem::Create(std::string_view name, std::unique_ptr<FileHandle>& file) {
  std::unique_ptr<FileHandle> inner;
  return Wrap(FileOp::kCreate, name, os_.Create(name, inner), inner, file);
}

bool CountingFileSystem::FindEntry(std::string_view name) {
  const bool found = os_.FindEntry(name);
  events_.push_back({.Op = FileOp::kFindEntry, .Name = std::string(name), .Result = found});
  return found;
}

int CountingFileSystem::DeleteFile(std::string_view name) {
  FileEvent event{.Op = FileOp::kDelete, .Name = std::string(name)};
  const std::optional<int> forced = Decide(event);
  event.Result = forced ? *forced : os_.DeleteFile(name);
  events_.push_back(event);
  return event.Result;
}

int CountingFileSystem::RenameFile(std::string_view from, std::string_view to) {
  FileEvent event{.Op = FileOp::kRename, .Name = std::string(from), .NewName = std::string(to)};
  event.Result = os_.RenameFile(from, to);
  events_.push_back(event);
  return event.Result;
}

}  // namespace wex::testing
