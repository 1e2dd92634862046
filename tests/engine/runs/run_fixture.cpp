/*
 * Keys the fixture's cipher from its settings, runs the real encoder and decoder on them, and
 * builds in memory the container a run is expected to write. Both runs get the one context that
 * refers to the fixture's members, so a change to a setting or to the cipher counts from the next
 * run on. The eraser deletes nothing: it closes the file handed to it and notes the request.
 */
#include "tests/engine/runs/run_fixture.h"

#include <optional>

#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/environment.h"
#include "engine/key_setup.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"

namespace wex::testing {

EraseResult RecordingEraser::EraseFile(const std::string& name, ErasedFileKind kind,
                                       std::unique_ptr<FileHandle> file, const FileIdentity&) {
  const bool open = file != nullptr;
  // Copied before Close, so that closing the source here cannot show up among the events before
  // the erase.
  const std::vector<FileEvent> before = files_.events();
  if (file) file->Close();
  if (!settings_.EraseSource) return EraseResult::kNotAsked;
  erases.push_back({name, kind, open, before});
  return EraseResult::kErased;
}

RunFixture::RunFixture() {
  // These runs are about the Wexil 2.1 container; sealed_run_test.cpp has the sealed ones.
  settings.Format = ContainerFormat::kWexil21;
  // Format and password have to be in place before SetupKey gets the settings.
  settings.Password = kPassword;
  EXPECT_EQ(SetupKey(cipher, settings), KeySetupResult::kKeySet);
}

RunOutcome RunFixture::Encode() { return EncodeFile(context); }
RunOutcome RunFixture::Decode() { return DecodeFile(context); }

void RunFixture::UseKeyOf(const std::string& password) {
  ASSERT_EQ(SetupKey(cipher, std::string_view(password)), KeySetupResult::kKeySet);
}

std::vector<uint8_t> RunFixture::ExpectedContainer(const std::vector<uint8_t>& original,
                                                   bool highSecurity,
                                                   const std::string& originalPath) {
  // A copy, so that building the expected bytes leaves the fixture's cipher as it was for the run
  // itself.
  CipherState<Extended> key = cipher;
  const PlainHeader header = MakePlainHeader(EnvironmentByte<Extended>(), highSecurity, originalPath);
  std::vector<uint8_t> out(header.begin(), header.end());
  if (const std::optional<CheckBytes> check = StartContainerCipher(key, highSecurity))
    out.insert(out.end(), {check->First, check->Second});
  std::vector<uint8_t> body = original;
  EncodeBody(key, std::span<uint8_t>(body));
  out.insert(out.end(), body.begin(), body.end());
  if (!highSecurity) {
    // The sum is taken over the plain bytes and wraps at 2^32: {200, 100} gives 300. It is encoded
    // after the body, with the same key object.
    uint32_t sum = 0;
    for (const uint8_t b : original) sum += b;
    const std::array<uint8_t, 4> checksum = EncodeChecksum(key, sum);
    out.insert(out.end(), checksum.begin(), checksum.end());
  }
  return out;
}

void RunFixture::MakeContainer(const std::vector<uint8_t>& original, bool highSecurity,
                               const std::string& originalName, const std::string& containerName) {
  TempDir::Put(originalName, original);
  const JobSettings saved = settings;
  settings.OriginalName = originalName;
  settings.EncryptedName = containerName;
  settings.HighSecurity = highSecurity;
  settings.EraseSource = false;
  settings.CommandCount = 1;
  ASSERT_EQ(Encode(), RunOutcome::kCompleted);
  settings = saved;
  // This also drops scripted answers, keys and OnCall, so a test has to script the shell after
  // MakeContainer, not before.
  shell.Reset();
  files.Clear();
}

std::vector<int> RunFixture::BarColumns() const {
  std::vector<int> out;
  for (const ShellCall& call : shell.CallsOf(CallKind::kBarCells)) out.push_back(call.Column);
  return out;
}

std::vector<int64_t> RunFixture::BarBytes() const {
  std::vector<int64_t> out;
  for (const ShellCall& call : shell.CallsOf(CallKind::kBarCells)) out.push_back(call.AtByte);
  return out;
}

}  // namespace wex::testing
