// The output takes its name only in place of what the run confirmed: a file that another
// program made or put under the name during the run stays, the run ends as refused (batch
// exit 6) with a box that names the file, and nothing it read is erased.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/runs/run_messages.h"
#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

// The two contents differ in length and in bytes, so a comparison tells whether the confirmed file
// or the other program's file is under the name.
const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kTheirs = {'t', 'h', 'e', 'i', 'r', 's'};

struct Case {
  const char* what;
  bool existedAtStart;  // the overwrite is asked and confirmed
  std::function<void(const std::string& output)> meanwhile;  // just before the commit
  bool replaced;
  std::vector<uint8_t> otherwise;  // under the name when not replaced
};

// What counts is which file is under the name, not what it holds. A file renamed over the
// confirmed one is a different file and is kept. The confirmed file written to in place is still
// the one the user gave up, and a name that has become free has nothing to protect.
const Case kCases[] = {
    {"another program made it", false, [](const std::string& o) { TempDir::Put(o, kTheirs); },
     false, kTheirs},
    {"another program replaced the confirmed file", true,
     [](const std::string& o) {
       TempDir::Put("elsewhere", kTheirs);
       // The rename puts another file under the name, where a plain write would have changed the
       // content of the existing one. This is what separates this case from the next.
       std::filesystem::rename("elsewhere", o);
     },
     false, kTheirs},
    {"the confirmed file was written to in place", true,
     [](const std::string& o) { TempDir::Put(o, kTheirs); }, true, {}},
    {"the confirmed file went away", true, [](const std::string& o) { std::filesystem::remove(o); },
     true, {}},
    {"nothing happened", true, [](const std::string&) {}, true, {}},
};

class OutputName : public RunFixture, public ::testing::WithParamInterface<bool> {
 protected:
  bool decode() const { return GetParam(); }
};

// Bool() yields false and true, and the lambda turns them into the test name endings "Encode" and
// "Decode".
INSTANTIATE_TEST_SUITE_P(Runs, OutputName, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Decode" : "Encode"; });

TEST_P(OutputName, OnlyTheConfirmedFileIsReplaced) {
  const std::vector<uint8_t> original = TestBytes(3000, 4);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A completed round leaves its output behind, which would turn the next case into an overwrite
    // it did not ask for.
    for (const char* name : {"A.TXT", "A.WEX", "OUT"}) std::filesystem::remove(name);
    if (decode()) MakeContainer(original, false, "A.TXT", "A.WEX");
    else TempDir::Put("A.TXT", original);
    const std::string source = decode() ? "A.WEX" : "A.TXT";
    const std::string output = decode() ? "OUT" : "A.WEX";
    const std::vector<uint8_t> sourceBytes = TempDir::GetBytes(source);
    settings.OriginalName = "A.TXT";
    settings.EncryptedName = "A.WEX";
    settings.DecryptedName = decode() ? "OUT" : "";
    settings.EraseSource = true;
    settings.EraseMethod = kEraseOnly;
    // The old file has to be there before the run starts, because that is when the overwrite is
    // confirmed.
    if (c.existedAtStart) TempDir::Put(output, kOld);
    shell.Reset();
    files.Clear();
    eraser.erases.clear();
    // The hook acts at the last moment before the output takes its name, after the confirmation
    // and all the writing. The name is compared so that other commits pass untouched.
    files.BeforeCommit = [&](const std::string& name) {
      if (name == output) c.meanwhile(output);
    };

    const RunOutcome outcome = decode() ? Decode() : Encode();
    files.BeforeCommit = nullptr;

    EXPECT_EQ(shell.CallsOf(CallKind::kConfirmOverwrite).size(), c.existedAtStart ? 1u : 0u);
    EXPECT_TRUE(TempDir::TemporaryOutputs().empty());
    // This also holds for completed runs with one erase recorded, because the fixture's eraser
    // notes the call and leaves the file in place.
    EXPECT_EQ(TempDir::GetBytes(source), sourceBytes);
    if (c.replaced) {
      EXPECT_EQ(outcome, RunOutcome::kCompleted);
      if (decode()) {
        EXPECT_EQ(TempDir::GetBytes(output), original);
      } else {
        EXPECT_EQ(TempDir::GetBytes(output), ExpectedContainer(original, false, "A.TXT"));
      }
      EXPECT_EQ(eraser.erases.size(), 1u);
    } else {
      EXPECT_EQ(outcome, RunOutcome::kRefused);
      EXPECT_EQ(TempDir::GetBytes(output), c.otherwise);
      EXPECT_TRUE(eraser.erases.empty()) << "nothing is erased when the output is not kept";
      const auto boxes = shell.CallsOf(CallKind::kMessageBoxRect);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].Text, NameTakenText(output));
      EXPECT_EQ(boxes[0].Options, kNameTakenOptions);
      EXPECT_EQ(boxes[0].Rect, WideBoxRect(boxes[0].Text));
    }
  }
}

// The name appears in quotes as it was passed in, directory included, and carriage returns divide
// the text into its three parts.
TEST(NameTakenText, NamesTheFileAndReadsAsASentenceOnOneLine) {
  EXPECT_EQ(NameTakenText("a/B.WEX"),
            "File exists: \"a/B.WEX\"\rIt appeared or changed during the run:\rit was left as it "
            "is, the output dropped.");
}

}  // namespace
}  // namespace wex::testing
