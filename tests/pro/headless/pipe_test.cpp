// "-" for standard input and output: a stream through an encode and back is restored byte
// for byte, a Wexil 2.1 container of it is the one made by name but for the stored name, and
// the run needs no more memory for 64 MiB than for 1 MiB: for a sealed container the key's
// memory and the buffers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "tests/support/program_run.h"

namespace wex::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStoredNameOffset = 5;
constexpr std::size_t kStoredNameSize = 12;

class PipeRun : public ProgramTest {
 protected:

  void PutRandom(const std::string& name, std::size_t size) {
    std::mt19937_64 random(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      const uint64_t v = random();
      for (int k = 0; k < 8; ++k) bytes[i + std::size_t(k)] = char(v >> (8 * k));
    }
    WriteBytes(dir_ / name, bytes);
  }
  // `arguments` with standard input from `input` and standard output kept as `output`.
  ProgramRun Pipe(std::vector<std::string> arguments, const std::string& input,
                  const std::string& output) {
    ProgramCall call;
    call.arguments = std::move(arguments);
    call.input = dir_ / input;
    const ProgramRun run = RunProgram(program_, dir_, call);
    fs::rename(dir_ / "out", dir_ / output);
    return run;
  }
};

TEST_F(PipeRun, A64MiBStreamGoesThroughAndBackInConstantMemory) {
  PutRandom("big", std::size_t{64} << 20);
  PutRandom("small", std::size_t{1} << 20);

  const ProgramRun encode = Pipe({"-c", "-o-", "-y-", "-pmy key"}, "big", "big.wex");
  ASSERT_EQ(encode.exitCode, 0) << encode.err;
  EXPECT_EQ(encode.err, "");
  const ProgramRun decode = Pipe({"-d", "-y-", "-e-", "-pmy key"}, "big.wex", "big.back");
  ASSERT_EQ(decode.exitCode, 0) << decode.err;
  EXPECT_EQ(decode.err, "");
  EXPECT_TRUE(ReadBytes(dir_ / "big.back") == ReadBytes(dir_ / "big")) << "restored byte for byte";

  // A Wexil 2.1 container of the same file by name: the same container but for the stored
  // name, which is blank for a stream.
  ASSERT_EQ(Pipe({"--legacy", "-c", "-o-", "-y-", "-pmy key"}, "big", "big.wex").exitCode, 0);
  ProgramCall byName;
  byName.arguments = {"--legacy", "-c", "-obig", "-ybyname.wex", "-pmy key"};
  ASSERT_EQ(RunProgram(program_, dir_, byName).exitCode, 0);
  std::string piped = ReadBytes(dir_ / "big.wex");
  std::string named = ReadBytes(dir_ / "byname.wex");
  ASSERT_EQ(piped.size(), named.size());
  EXPECT_EQ(piped.substr(kStoredNameOffset, kStoredNameSize), std::string(kStoredNameSize, ' '));
  EXPECT_EQ(named.substr(kStoredNameOffset, kStoredNameSize), "big         ");
  piped.replace(kStoredNameOffset, kStoredNameSize, kStoredNameSize, '.');
  named.replace(kStoredNameOffset, kStoredNameSize, kStoredNameSize, '.');
  EXPECT_TRUE(piped == named) << "the containers differ beyond the stored name";

  const ProgramRun smallEncode = Pipe({"-c", "-o-", "-y-", "-pmy key"}, "small", "small.wex");
  ASSERT_EQ(smallEncode.exitCode, 0);
  const ProgramRun smallDecode = Pipe({"-d", "-y-", "-e-", "-pmy key"}, "small.wex", "small.back");
  ASSERT_EQ(smallDecode.exitCode, 0);
  EXPECT_LE(encode.peakKiB, smallEncode.peakKiB + 1024);
  EXPECT_LE(decode.peakKiB, smallDecode.peakKiB + 1024);
  // The key's 256 MiB and less than 16 MiB besides: against the same program decoding a
  // Wexil 2.1 stream, which derives no key.
  ASSERT_EQ(Pipe({"--legacy", "-c", "-o-", "-y-", "-pmy key"}, "small", "legacy.wex").exitCode, 0);
  const ProgramRun legacy = Pipe({"-d", "-y-", "-e-", "-pmy key"}, "legacy.wex", "legacy.back");
  ASSERT_EQ(legacy.exitCode, 0) << legacy.err;
  EXPECT_LT(decode.peakKiB, legacy.peakKiB + (256 + 16) * 1024);
}

TEST_F(PipeRun, ADecodeToStandardOutputWritesAsItGoesAndTellsAnAlteredContainerAtTheEnd) {
  PutRandom("data", 300000);
  ASSERT_EQ(Pipe({"--legacy", "-c", "-o-", "-y-", "-pkey"}, "data", "data.wex").exitCode, 0);
  std::string container = ReadBytes(dir_ / "data.wex");
  container[container.size() - 2] = char(container[container.size() - 2] ^ 1);  // the checksum
  WriteBytes(dir_ / "altered.wex", container);
  const ProgramRun altered = Pipe({"-d", "-y-", "-e-", "-pkey"}, "altered.wex", "altered.out");
  EXPECT_EQ(altered.exitCode, 9);
  EXPECT_EQ(altered.err,
            "wexpro: The encoded file has been altered ! Delete (not authentical) decoded file? No\n");
  EXPECT_TRUE(ReadBytes(dir_ / "altered.out") == ReadBytes(dir_ / "data"));

  // Cut short: every byte that came is written, and the end is told.
  WriteBytes(dir_ / "short.wex", ReadBytes(dir_ / "data.wex").substr(0, 100000));
  const ProgramRun cut = Pipe({"-d", "-y-", "-e-", "-pkey"}, "short.wex", "short.out");
  EXPECT_EQ(cut.exitCode, 9);
  EXPECT_EQ(ReadBytes(dir_ / "short.out"), ReadBytes(dir_ / "data").substr(0, 100000 - 19 - 4));

  // A wrong password writes nothing at all.
  const ProgramRun wrong = Pipe({"-d", "-y-", "-e-", "-pnot it"}, "data.wex", "wrong.out");
  EXPECT_EQ(wrong.exitCode, 8);
  EXPECT_EQ(ReadBytes(dir_ / "wrong.out"), "");
}

TEST_F(PipeRun, ASealedDecodeToStandardOutputWritesOnlyTheChunksThatOpened) {
  PutRandom("data", 300000);
  ASSERT_EQ(Pipe({"-c", "-o-", "-y-", "-pkey"}, "data", "data.wex").exitCode, 0);
  const std::string container = ReadBytes(dir_ / "data.wex");
  ASSERT_EQ(container[0], '\x63');
  // Cut inside the second chunk: the first goes out, then 9.
  WriteBytes(dir_ / "short.wex", container.substr(0, 100000));
  const ProgramRun cut = Pipe({"-d", "-y-", "-e-", "-pkey"}, "short.wex", "short.out");
  EXPECT_EQ(cut.exitCode, 9);
  EXPECT_EQ(cut.err,
            "wexpro: The encoded file has been altered ! No unverified byte has been kept.\n");
  EXPECT_EQ(ReadBytes(dir_ / "short.out"), ReadBytes(dir_ / "data").substr(0, 65536));
  const ProgramRun wrong = Pipe({"-d", "-y-", "-e-", "-pnot it"}, "data.wex", "wrong.out");
  EXPECT_EQ(wrong.exitCode, 8);
  EXPECT_EQ(ReadBytes(dir_ / "wrong.out"), "");
}

TEST_F(PipeRun, StreamsMixWithNamedFiles) {
  PutRandom("data", 70000);
  ASSERT_EQ(Pipe({"-c", "-o-", "-ydata.wex", "-pkey"}, "data", "unused").exitCode, 0);
  EXPECT_EQ(ReadBytes(dir_ / "unused"), "");
  ASSERT_EQ(Pipe({"-d", "-y-", "-eback", "-pkey"}, "data.wex", "unused2").exitCode, 0);
  EXPECT_TRUE(ReadBytes(dir_ / "back") == ReadBytes(dir_ / "data"));
  // Without -e, a stream's blank stored name gives no file name to decode to.
  const ProgramRun noName = Pipe({"-d", "-y-", "-pkey"}, "data.wex", "unused3");
  EXPECT_EQ(noName.exitCode, 6);
  EXPECT_EQ(noName.err,
            "wexpro: Error opening file: \"\" (the container stores no name: give the decoded "
            "file with -e)\n");
  for (const std::string erase : {"-x", "-x0", "-xs"}) {
    const ProgramRun refused = Pipe({"-d", "-y-", "-eback2", erase, "-pkey"}, "data.wex", "unused4");
    EXPECT_EQ(refused.exitCode, 6) << erase;
    EXPECT_FALSE(fs::exists(dir_ / "back2"));
  }
}

}  // namespace
}  // namespace wex::testing
