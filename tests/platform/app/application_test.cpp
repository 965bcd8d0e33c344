/*
 * These tests cover the version string, the target frame rate and the opening of web addresses.
 * For the last, a fixture puts a fake xdg-open script in front of PATH, and Application::OpenURL
 * then starts that script instead of a browser. The script leaves its arguments in a file, which
 * the test waits for and reads back. PATH, the log echo and the frame rate belong to the whole
 * process, so the tests put them back afterwards.
 */
#include "platform/app/application.h"

#include "platform/app/log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Application, VersionIsTheBuildsProjectVersion) {
  // Three dotted numbers, as CMake's project(VERSION) gives them.
  const std::string version(Application::Version());
  int major = -1, minor = -1, patch = -1, end = 0;
  // The %n stores how many characters were read and does not count towards the result, hence 3.
  // For "1.2.3" end is 5, the full size; "1.2.3-rc" would also give 5 but has size 8 and fails
  // below.
  ASSERT_EQ(std::sscanf(version.c_str(), "%d.%d.%d%n", &major, &minor, &patch, &end), 3) << version;
  EXPECT_EQ(static_cast<size_t>(end), version.size()) << version;
}

TEST(Application, TargetFrameRateIsKept) {
  EXPECT_EQ(Application::TargetFrameRate(), Application::kDefaultFrameRate);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  // The rate is shared by the whole process, so the default is restored for later tests.
  Application::SetTargetFrameRate(Application::kDefaultFrameRate);
}

// Puts a recording `xdg-open` first on PATH: each run writes its arguments, NUL-separated, to
// its own file in the folder.
class RecordingOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path script = dir_.Path() / "xdg-open";
    // The shell's process id in $$ gives each run its own file. The text is written under a .tmp
    // name and then renamed, so a reader never picks up a half-written record.
    std::ofstream(script) << "#!/bin/sh\n"
                             "out=\"$(dirname \"$0\")/call.$$\"\n"
                             "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    fs::permissions(script, fs::perms::owner_all);
    // The old value stays behind the new folder because the script itself needs dirname and mv
    // from it. An unset PATH gives null, which a string cannot be built from.
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_.Path().string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  std::vector<fs::path> Calls() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_.Path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("call.", 0) == 0 && name.find(".tmp") == std::string::npos) out.push_back(e.path());
    }
    return out;
  }
  // The arguments of the next recorded run, waiting for the opener to finish.
  std::vector<std::string> NextCall() {
    // OpenURL may return before the script has written its file, so this polls for up to 1000
    // times 10 ms, about ten seconds.
    for (int i = 0; i < 1000 && Calls().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto calls = Calls();
    // The count comes back as a fake argument such as "<0 calls>", so the caller's comparison
    // fails and shows what happened.
    if (calls.size() != 1) return {"<" + std::to_string(calls.size()) + " calls>"};
    std::ifstream in(calls[0], std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(in), {}};
    // Removing the record lets the next call in the same test start from none.
    fs::remove(calls[0]);
    std::vector<std::string> args;
    // Each argument ends in a NUL, so "a\0b\0" gives a and b and the search then finds no more.
    // Spaces and quotes inside an argument survive, which a split on blanks would lose.
    for (size_t start = 0, end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(raw.substr(start, end - start));
    return args;
  }

  TempFolder dir_;
  std::string oldPath_;
};

TEST_F(RecordingOpener, HttpAddressesArriveAsOneArgument) {
  const std::string addresses[] = {
      "https://example.com/privacy",
      "http://example.com/a;rm -rf ~;b",
      "https://example.com/a b \"c\" 'd' $(touch pwned) `id` | cat",
      "HTTPS://example.com/UPPER",
  };
  for (const auto& address : addresses) {
    ASSERT_TRUE(Application::OpenURL(address)) << address;
    EXPECT_EQ(NextCall(), std::vector<std::string>{address});
  }
  // Had a shell run the third address, its touch would have left this file in the working
  // directory.
  EXPECT_FALSE(fs::exists("pwned"));
}

// Covers a leading space and a leading dash as well as other schemes, so the scheme must stand at
// the very start.
TEST_F(RecordingOpener, OtherSchemesAreRefusedWithAnError) {
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)",
                           "ftp://example.com", "example.com", "", "://x", " https://example.com",
                           "-https://example.com"};
  Log::SetEcho(false);
  for (const char* address : refused) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(address)) << address;
    ASSERT_EQ(log.Errors().size(), 1u) << address;
    EXPECT_NE(log.Errors()[0].find("only http and https"), std::string::npos) << log.Errors()[0];
  }
  Log::SetEcho(true);
  // A run that is let through afterwards is the only one recorded.
  ASSERT_TRUE(Application::OpenURL("https://example.com/after"));
  // A refused address that reached the script would leave a second record, and NextCall would give
  // a count instead of the address.
  EXPECT_EQ(NextCall(), std::vector<std::string>{"https://example.com/after"});
}

TEST_F(RecordingOpener, MissingOpenerIsAnErrorNotACrash) {
  // Nothing creates this folder, and the old PATH is left out, so an xdg-open installed on the
  // machine is not found either. TearDown restores the value.
  setenv("PATH", (dir_.Path() / "empty").c_str(), 1);
  Log::SetEcho(false);
  LogCapture log;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  Log::SetEcho(true);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("could not start xdg-open"), std::string::npos) << log.Errors()[0];
}

}  // namespace
}  // namespace engine
