// The byte reader on a stream: no size, read until it ends in whatever pieces it gives,
// its last bytes kept back from the body until they are asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/runs/byte_reader.h"
#include "tests/engine/runs/scripted_run_shell.h"

namespace wex::testing {
namespace {

// A stream that hands out at most `piece` bytes per read, as a pipe does.
class PieceStream : public FileHandle {
 public:
  PieceStream(std::vector<uint8_t> bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  int Read(std::span<uint8_t> into, std::size_t& got) override {
    // The smallest of the room given, the piece and what is left. At the end that is 0 with no
    // error, which is how the stream says it is over: 24 bytes in pieces of 3 take eight reads,
    // and the ninth gets 0. A piece of 0 would look like an empty stream.
    got = std::min({into.size(), piece_, bytes_.size() - at_});
    std::copy_n(bytes_.begin() + std::ptrdiff_t(at_), got, into.begin());
    at_ += got;
    ++reads;
    return 0;
  }
  int Write(std::span<const uint8_t>, std::size_t& written) override {
    written = 0;
    return EBADF;
  }
  bool IsStream() const override { return true; }
  // Size and position are refused as a pipe refuses them, so a reader that relied on either would
  // fail here.
  int Size(int64_t&) override { return ESPIPE; }
  int Seek(int64_t) override { return ESPIPE; }
  int Truncate(int64_t) override { return EBADF; }
  int Identify(FileIdentity&) override { return ESPIPE; }
  int Sync() override { return 0; }
  int Close() override { return 0; }
  int ReopenForWriting() override { return EBADF; }
  int reads = 0;

 private:
  std::vector<uint8_t> bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

class OneStream : public FileSystem {
 public:
  explicit OneStream(std::unique_ptr<PieceStream> stream) : stream_(std::move(stream)) {}
  int OpenExisting(std::string_view, std::unique_ptr<FileHandle>& file) override {
    if (!stream_) return ENOENT;
    // The move leaves stream_ null, so a second open gets ENOENT. The name is ignored.
    file = std::move(stream_);
    return 0;
  }
  int CreateOutput(std::string_view, std::unique_ptr<OutputHandle>&) override { return EROFS; }
  int IdentifyName(std::string_view, FileIdentity&) override { return ENOENT; }
  bool FindEntry(std::string_view) override { return false; }
  int DeleteFile(std::string_view) override { return ENOENT; }
  int RenameFile(std::string_view, std::string_view) override { return ENOENT; }

 private:
  std::unique_ptr<PieceStream> stream_;
};

std::vector<uint8_t> Bytes(std::size_t n) {
  std::vector<uint8_t> bytes(n);
  // i * 31 alone repeats every 256 bytes; adding i / 251 breaks that, so data shifted by a whole
  // 256 is noticed. Byte 0 is 0, byte 256 is 1.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = uint8_t(i * 31 + i / 251);
  return bytes;
}

// Reads as a decode run does: `head` bytes one by one, the body in blocks while the last
// `tail` bytes are held back, then those.
struct ReadBack {
  std::vector<uint8_t> head, body, tail;
  bool pastEnd = false;
};

// Keeps the order the reader needs: open, head, reserve the tail, body, release the tail, tail. It
// reports what it got instead of judging it, so short streams can go through it too.
ReadBack ReadLikeADecode(const std::vector<uint8_t>& bytes, std::size_t piece, std::size_t head,
                         std::size_t tail) {
  RunCounters counters;
  ScriptedRunShell shell(counters);
  OneStream files(std::make_unique<PieceStream>(bytes, piece));
  auto buffer = std::make_unique<FileBuffer>();
  ByteReader reader(files, *buffer, shell);
  ReadBack got;
  EXPECT_EQ(reader.OpenForReading("-"), 0);
  EXPECT_TRUE(reader.IsStream());
  EXPECT_EQ(reader.FileSize(), ByteReader::kUnknownSize);
  for (std::size_t i = 0; i < head; ++i) got.head.push_back(reader.ReadNextByte());
  // Reserved before any of the body is taken, since the end of a stream is not known in advance
  // and its last bytes could otherwise pass for body.
  reader.ReserveTail(tail);
  while (!reader.BodyDone()) {
    const std::span<const uint8_t> waiting = reader.Waiting();
    if (waiting.empty()) {
      ADD_FAILURE() << "nothing waiting before the stream has ended";
      // Without the break, a reader that offers nothing and never finishes would keep the test
      // looping forever.
      break;
    }
    // At most 4000 bytes at a time, so that taking often stops in the middle of what is waiting.
    const std::size_t n = std::min<std::size_t>(waiting.size(), 4000);
    got.body.insert(got.body.end(), waiting.begin(), waiting.begin() + std::ptrdiff_t(n));
    // Only after the copy: the span shows the reader's own bytes, which Take gives up.
    reader.Take(n);
  }
  reader.ReleaseTail();
  for (std::size_t i = 0; i < tail; ++i) got.tail.push_back(reader.ReadNextByte());
  // Asked after the tail, because a stream that is too short may run out only there.
  got.pastEnd = reader.ReadPastEnd();
  reader.Close();
  return got;
}

TEST(StreamReader, TheBodyStopsBeforeTheReservedTailWhateverThePieces) {
  struct Case {
    std::size_t size;
    std::size_t piece;
  };
  // Around the fixed 19 + 4 = 23 bytes: 0 and 19 are too short, 23 leaves an empty body and 24 a
  // body of one byte. The others lie at or near multiples of 65536, or are long with pieces that
  // do not divide them evenly.
  const Case cases[] = {{0, 1},          {19, 7},          {23, 1},
                        {24, 3},         {65535, 65535},   {65536 + 4, 1000},
                        {65536, 4096},   {65536 + 3, 65536}, {200000, 65535},
                        {200000, 777},   {3 * 65536, 65536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " in pieces of " + std::to_string(c.piece));
    const std::vector<uint8_t> bytes = Bytes(c.size);
    const ReadBack got = ReadLikeADecode(bytes, c.piece, 19, 4);
    // With 19 bytes the head is complete and the four tail reads run past the end; none of those
    // bytes may turn up as body.
    if (c.size < 23) {
      EXPECT_TRUE(got.pastEnd) << "a stream shorter than its fixed parts ends past its end";
      EXPECT_TRUE(got.body.empty());
      continue;
    }
    EXPECT_FALSE(got.pastEnd);
    EXPECT_EQ(got.head, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 19));
    // For 23 bytes both iterators meet and the expected body is empty.
    EXPECT_EQ(got.body, std::vector<uint8_t>(bytes.begin() + 19, bytes.end() - 4));
    EXPECT_EQ(got.tail, std::vector<uint8_t>(bytes.end() - 4, bytes.end()));
  }
}

TEST(StreamReader, WithoutATailTheBodyIsEverythingAfterTheHead) {
  const std::vector<uint8_t> bytes = Bytes(100000);
  // Nothing is held back, so the body must run to the last byte: 100000 - 17 = 99983 bytes.
  const ReadBack got = ReadLikeADecode(bytes, 5000, 17, 0);
  EXPECT_EQ(got.body, std::vector<uint8_t>(bytes.begin() + 17, bytes.end()));
  EXPECT_FALSE(got.pastEnd);
}

}  // namespace
}  // namespace wex::testing
