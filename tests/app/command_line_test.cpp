/*
 * Feeds argument lists to the command line parser and compares the options and the error text it
 * gives back. Good lines are checked field by field and bad ones by their complete message, so a
 * change of wording in the parser has to be repeated here. The last tests cover the conversion of
 * seconds into a frame count, which must fit a signed 64-bit number, and the help text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace game_app {
namespace {

ParsedCommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, ReadsEveryFlagOfARun) {
  // The flags are spread over several lines because the modes exclude one another: --check takes
  // only --assets, and neither --autoplay nor --screenshot goes with --frames.
  const ParsedCommandLine p =
      Parse({"--headless", "--scene", "Lobby", "--frames", "120", "--seed", "7", "--assets", "/a", "--data-dir", "/d",
             "--input", "in.json", "--report", "r.json", "--dump", "d.json", "--dump-at-frame", "60"});
  // Asserted before the fields are read, since a refused line would make the comparisons below
  // pointless.
  ASSERT_EQ(p.error, "");
  const CommandLine& c = p.options;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.scene, "Lobby");
  EXPECT_EQ(c.frames, 120);
  EXPECT_EQ(c.seed, 7);
  EXPECT_EQ(c.assets, "/a");
  EXPECT_EQ(c.dataDir, "/d");
  EXPECT_EQ(c.input, "in.json");
  EXPECT_EQ(c.report, "r.json");
  EXPECT_EQ(c.dump, "d.json");
  EXPECT_EQ(c.dumpAtFrame, 60);
  EXPECT_TRUE(Parse({"--check", "--assets", "x"}).options.check);
  const ParsedCommandLine autoplay = Parse({"--headless", "--autoplay", "--report", "r.json", "--seed", "3", "--data-dir", "/d"});
  ASSERT_EQ(autoplay.error, "");
  EXPECT_TRUE(autoplay.options.autoplay);
  EXPECT_EQ(Parse({"--headless", "--autoplay", "--scene", "Merge_01"}).options.scene, "Merge_01");
  const ParsedCommandLine shot = Parse({"--screenshot", "s.png", "--at-frame", "60", "--scene", "Lobby", "--input", "i.json"});
  ASSERT_EQ(shot.error, "");
  EXPECT_EQ(shot.options.screenshot, "s.png");
  EXPECT_EQ(shot.options.atFrame, 60);
}

TEST(CommandLineTest, BadLinesNameTheirFault) {
  // Shared by two cases: whichever foreign flag is given, autoplay answers with the same full list
  // of what it takes.
  const std::string kAutoplayTakes =
      "--autoplay takes --headless, --scene, --report, --seed, --assets and --data-dir only; it plays from the boot "
      "scene until one rotation ends, or the one scene";
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  // A number above the limit is called out of range together with that limit, while a negative one
  // is simply not valid, however large: 99999999999999999999 and its negative get different
  // messages. Frame 0 is refused for both --at-frame and --dump-at-frame. Text left over after a
  // number, as in '2s', spoils the value, and '1e3' is no whole number for --frames although
  // --seconds reads exponents.
  for (const Case& c : std::vector<Case>{
           {{"--sceen", "A"}, "unknown flag '--sceen' (game --help lists the flags)"},
           {{"--scene"}, "--scene needs a value: --scene NAME"},
           {{"--scene", ""}, "--scene: '' is not a valid NAME"},
           {{"--seed", "x"}, "--seed: 'x' is not a valid N"},
           {{"--dump-at-frame", "0", "--dump", "d"}, "--dump-at-frame: '0' is not a valid N"},
           {{"--dump-at-frame", "5"}, "--dump-at-frame needs --dump FILE"},
           {{"--check", "--frames", "3"}, "--check takes only --assets; it runs no frames"},
           {{"--frames", "3", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
           {{"--screenshot", "a.png"}, "--screenshot needs --at-frame N"},
           {{"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
           {{"--screenshot", "a.png", "--at-frame", "0"}, "--at-frame: '0' is not a valid N"},
           {{"--screenshot", "a.png", "--at-frame", "3", "--frames", "9"},
            "--screenshot takes --at-frame, --scene, --input, --seed, --assets and --data-dir only"},
           {{"--autoplay", "--input", "i.json"}, kAutoplayTakes},
           {{"--autoplay", "--seconds", "5"}, kAutoplayTakes},
           // Numbers beyond what a run can count or a generator can take.
           {{"--seconds", "1e18"}, "--seconds: '1e18' is too long: the run's frame count would not fit in a whole number"},
           {{"--seconds", "inf"}, "--seconds: 'inf' is not a finite number of seconds"},
           {{"--seconds", "-inf"}, "--seconds: '-inf' is not a finite number of seconds"},
           {{"--seconds", "nan"}, "--seconds: 'nan' is not a finite number of seconds"},
           {{"--seconds", "1e400"}, "--seconds: '1e400' is beyond the range of numbers"},
           {{"--seconds", "-1"}, "--seconds: '-1' is not a valid S"},
           {{"--seconds", "2s"}, "--seconds: '2s' is not a valid S"},
           {{"--frames", "99999999999999999999"}, "--frames: '99999999999999999999' is out of range: at most 9223372036854775807"},
           {{"--frames", "-99999999999999999999"}, "--frames: '-99999999999999999999' is not a valid N"},
           {{"--frames", "1e3"}, "--frames: '1e3' is not a valid N"},
           {{"--seed", "4294967296"}, "--seed: '4294967296' is out of range: at most 4294967295"},
           {{"--seed", "-1"}, "--seed: '-1' is not a valid N"},
           {{"--screenshot", "a.png", "--at-frame", "9223372036854775808"},
            "--at-frame: '9223372036854775808' is out of range: at most 9223372036854775807"},
           {{"--dump", "d", "--dump-at-frame", "-5"}, "--dump-at-frame: '-5' is not a valid N"},
       }) {
    // Compared whole, not searched for a fragment, so exactly this one message must come out.
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

TEST(CommandLineTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  // The only complaint is about the pair, which shows that the values themselves were accepted.
  // 1e15 seconds are 6e16 frames at 60 a second, well below the limit of about 9.22e18, and
  // 4294967295 is the largest seed.
  const ParsedCommandLine p = Parse({"--seed", "4294967295", "--seconds", "1e15", "--frames", "0"});
  EXPECT_EQ(p.error, "--frames and --seconds cannot be used together");
  // The options keep what was read even though the line as a whole is refused.
  EXPECT_EQ(p.options.seed, 4294967295L);
  EXPECT_EQ(p.options.seconds, 1e15);
  EXPECT_EQ(Parse({"--frames", "9223372036854775807"}).options.frames, 9223372036854775807L);
}

TEST(CommandLineTest, FrameCountsOfARunFitOrAreNone) {
  // 0.5 divided by 1/60 is 30 on paper but may come out slightly above it in doubles. Part of a
  // frame is rounded up, so that tiny excess has to be ignored.
  EXPECT_EQ(FrameCountFor(0.5, 1.0 / 60), 30);  // not 31 for a rounding error
  EXPECT_EQ(FrameCountFor(0, 1.0 / 60), 0);
  // 0.001 s is 0.06 of a frame, and any time above zero must run at least one.
  EXPECT_EQ(FrameCountFor(0.001, 1.0 / 60), 1);
  // 1e17 x 60 = 6e18 still fits below 9.22e18; ten times as much, in the next line, does not and
  // gives no count.
  EXPECT_EQ(FrameCountFor(1e17, 1.0 / 60), 6000000000000000000L);
  EXPECT_EQ(FrameCountFor(1e18, 1.0 / 60), std::nullopt);
  EXPECT_EQ(FrameCountFor(std::numeric_limits<double>::infinity(), 1.0 / 60), std::nullopt);
  EXPECT_EQ(FrameCountFor(-1, 1.0 / 60), std::nullopt);
}

TEST(CommandLineTest, HelpListsEveryFlag) {
  const std::string help = HelpText();
  // Flags are searched together with the name of their value, so the help has to use the same
  // NAME, N or FILE as the error messages do.
  for (const char* flag : {"--headless", "--frames N", "--seconds S", "--scene NAME", "--seed N", "--assets DIR",
                           "--data-dir DIR", "--input FILE", "--report FILE", "--dump FILE", "--dump-at-frame N",
                           "--check", "--autoplay", "--screenshot FILE", "--at-frame N", "--help"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace game_app
