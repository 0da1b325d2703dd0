// The desktop command line: what each option sets, and a one-line reason for
// every command line that cannot run.
#include "options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs parseOptions as main would, on a plain list of options. The arguments come by value because
// argv needs writable char pointers, and they die when the call is over, so an Options that kept a
// pointer into argv would dangle by the time a test looks at it. An empty result means the command
// line was refused, with the reason in error.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
  // Takes the place of argv[0], the program's name. It goes in before any pointer is taken:
  // inserting shifts or reallocates the strings, which would leave earlier data() pointers stale.
  args.insert(args.begin(), "gatedefence");
  std::vector<char*> argv;
  // By reference, since a pointer into a loop copy would dangle after each pass.
  for (std::string& a : args) argv.push_back(a.data());
  // No null pointer closes this argv as it does main's, so the parser has to stop at the count.
  return parseOptions(int(argv.size()), argv.data(), error);
}

// Each row pairs a command line with a predicate over just the fields that matter to it, so one
// table can check values of different types. Some rows pin defaults as well: with --script alone
// frames stays 0, and giveUpAfter is 10 until --give-up changes it.
TEST(Options, EachOptionSetsWhatItNames) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
  } cases[] = {
      {{},
       [](const Options& o) { return !o.headless && o.dataDir.empty() && o.assetRoot.empty() && !o.seed; }},
      {{"--headless", "--frames", "300"}, [](const Options& o) { return o.headless && o.frames == 300; }},
      {{"--headless", "--script", "s.txt", "--screenshot-dir", "shots"},
       [](const Options& o) { return o.script == "s.txt" && o.screenshotDir == "shots" && o.frames == 0; }},
      {{"--headless", "--frames", "9", "--screenshot", "a.png", "--screenshot-every", "3", "dir"},
       [](const Options& o) {
         // --screenshot-every takes two values, 3 and then "dir", while --screenshot keeps its own
         // path beside them.
         return o.screenshot == "a.png" && o.screenshotEvery == 3 && o.screenshotEveryDir == "dir";
       }},
      {{"--data-dir", "/d", "--assets", "/a"},
       [](const Options& o) { return o.dataDir == "/d" && o.assetRoot == "/a"; }},
      {{"--seed", "-42"}, [](const Options& o) { return o.seed == -42; }},
      {{"--simulate-ads"}, [](const Options& o) { return o.simulateAds; }},
      {{"--unlock-all"}, [](const Options& o) { return o.unlockAll && !o.simulateAds; }},
      // The stage as its label shows it; 0-based inside.
      {{"--level", "2-6"},
       [](const Options& o) {
         // Both halves drop by one, so 2-6 becomes the pair 1, 5. No bot plays here, so battles
         // stays 0.
         return o.level == std::pair{1, 5} && o.battles == 0;
       }},
      // A level the bot plays ends with its first battle unless told otherwise.
      {{"--headless", "--level", "1-1", "--autopilot"}, [](const Options& o) { return o.battles == 1; }},
      {{"--headless", "--level", "1-1", "--frames", "900"}, [](const Options& o) { return o.frames == 900; }},
      {{"--headless", "--autopilot", "--battles", "5", "--report", "r.json", "--debug-draw"},
       [](const Options& o) { return o.autopilot && o.battles == 5 && o.report == "r.json" && o.debugDraw; }},
      // The bot alone ends where the campaign does: on the closing screen.
      {{"--headless", "--autopilot"},
       [](const Options& o) { return o.autopilot && o.player == PlayerKind::Bot && o.battles == 0; }},
      // A kind of player implies the autopilot.
      {{"--headless", "--player", "weak"},
       [](const Options& o) { return o.autopilot && o.player == PlayerKind::Weak; }},
      {{"--headless", "--player", "idle", "--level", "2-1"},
       [](const Options& o) { return o.autopilot && o.player == PlayerKind::Idle && o.battles == 1; }},
      {{"--headless", "--autopilot"}, [](const Options& o) { return o.giveUpAfter == 10; }},
      {{"--headless", "--autopilot", "--give-up", "3"},
       [](const Options& o) { return o.giveUpAfter == 3 && !o.moveOn; }},
      {{"--headless", "--autopilot", "--move-on"}, [](const Options& o) { return o.moveOn; }},
      {{"--headless", "--autopilot", "--until", "2-6"},
       [](const Options& o) {
         return o.until == std::pair{1, 5};
       }},
      {{"--version"}, [](const Options& o) { return o.showVersion; }},
      {{"-h"}, [](const Options& o) { return o.showHelp; }},
      // Asking for help needs no complete run.
      {{"--headless", "--help"}, [](const Options& o) { return o.showHelp; }},
  };
  for (const Case& c : cases) {
    // New for each row, so a message left by one command line cannot show up under another.
    std::string error;
    auto options = parse(c.args, error);
    // A refused row has no Options to look into, so the test stops here, before the dereference
    // below, and prints the parser's reason.
    ASSERT_TRUE(options) << testing::PrintToString(c.args) << ": " << error;
    EXPECT_TRUE(c.holds(*options)) << testing::PrintToString(c.args);
  }
}

// The whole message is compared, so a change of wording in the parser has to be made here too.
// Some rows break two rules at once and thereby fix which one is reported: "--headless --battles
// 0" has a bad count and also no end, and the bad count is what the user must hear about.
TEST(Options, ACommandLineThatCannotRunIsOneLineSayingWhy) {
  // Names the whole group instead of the option given, so the same text serves every row that
  // lacks --headless.
  constexpr const char* kNeedsHeadless =
      "--frames, --script, --autopilot, --battles and the screenshot options need --headless";
  // The last test looks up --frames, --script, --battles and --level in this message, so a
  // rewording has to keep all four names.
  constexpr const char* kNeedsEnd =
      "--headless needs an end: --frames N, --script FILE, or --autopilot (the whole campaign, or with "
      "--battles N or --level W-L less)";
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "ten"}, "--frames wants a frame count above 0, not \"ten\""},
      {{"--headless", "--frames", "-3"}, "--frames wants a frame count above 0, not \"-3\""},
      {{"--headless", "--frames", "0"}, "--frames wants a frame count above 0, not \"0\""},
      {{"--no-such-option"}, "unknown option --no-such-option"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--data-dir", ""}, "--data-dir wants a path, not an empty value"},
      {{"--assets", ""}, "--assets wants a path, not an empty value"},
      {{"--headless", "--frames", "5", "--screenshot", ""}, "--screenshot wants a path, not an empty value"},
      {{"--headless", "--frames", "5", "--screenshot-every", "0", "/tmp"},
       "--screenshot-every wants a frame count above 0, not \"0\""},
      {{"--headless", "--frames", "5", "--screenshot-every", "5"}, "--screenshot-every needs two values"},
      {{"--headless", "--frames", "5", "--screenshot-every", "5", ""},
       "--screenshot-every wants a path, not an empty value"},
      {{"--seed", "1.5"}, "--seed wants a whole number, not \"1.5\""},
      {{"--frames", "5"}, kNeedsHeadless},
      {{"--script", "s.txt"}, kNeedsHeadless},
      {{"--autopilot"}, kNeedsHeadless},
      {{"--battles", "2"}, kNeedsHeadless},
      // Nothing else would end it: it would run forever.
      {{"--headless"}, kNeedsEnd},
      {{"--headless", "--screenshot", "a.png"}, kNeedsEnd},
      {{"--headless", "--player"}, "--player needs a value"},
      {{"--headless", "--player", "Bot"},
       "--player wants bot, slow, inaccurate, weak, tapper or idle, not \"Bot\""},
      // Left alone, a battle waits for ever on its first lesson or board.
      {{"--headless", "--level", "1-1"}, kNeedsEnd},
      {{"--headless", "--battles", "3"}, kNeedsEnd},
      // Numbers too large say so, not that they are below 1 or not numbers.
      {{"--headless", "--frames", "2147483648"},
       "--frames wants a frame count of at most 2147483647, not \"2147483648\""},
      {{"--headless", "--autopilot", "--battles", "99999999999"},
       "--battles wants a count of at most 2147483647, not \"99999999999\""},
      {{"--seed", "18446744073709551616"},
       "--seed wants a whole number from -9223372036854775808 to 9223372036854775807, not "
       "\"18446744073709551616\""},
      // Which of two values was meant cannot be guessed.
      {{"--headless", "--frames", "5", "--frames", "9"}, "--frames is given twice"},
      {{"--seed", "1", "--data-dir", "/a", "--seed", "2"}, "--seed is given twice"},
      {{"--headless", "--autopilot", "--script", "s.txt"}, "--autopilot and --script both play; choose one"},
      {{"--level", "0-1"}, "--level wants a stage from 1-1 to 5-6, not \"0-1\""},
      {{"--level", "2-7"}, "--level wants a stage from 1-1 to 5-6, not \"2-7\""},
      {{"--level", "3"}, "--level wants a stage from 1-1 to 5-6, not \"3\""},
      {{"--until", "6-1"}, "--until wants a stage from 1-1 to 5-6, not \"6-1\""},
      {{"--headless", "--battles", "0"}, "--battles wants a count above 0, not \"0\""},
      {{"--report", ""}, "--report wants a path, not an empty value"},
      {{"--headless", "--autopilot", "--give-up", "0"}, "--give-up wants a count above 0, not \"0\""},
  };
  for (const Case& c : cases) {
    // Starts empty, so a refusal that gives no reason fails the comparison instead of passing on
    // the previous row's text.
    std::string error;
    // Nothing is dereferenced afterwards, so a wrongly accepted row is reported and the remaining
    // rows still run.
    EXPECT_FALSE(parse(c.args, error)) << testing::PrintToString(c.args);
    EXPECT_EQ(error, c.error) << testing::PrintToString(c.args);
  }
}

}  // namespace

// One list of ends is held against three things that could drift apart: the usage text, what the
// parser accepts, and the message for a headless run without an end.
TEST(Options, TheHelpNamesEveryOptionThatEndsAHeadlessRunAndEachOneIsAccepted) {
  // The usage's --headless entry up to the next option.
  const std::string usage = kUsage;
  // Takes the first mention, so the usage must not name --headless anywhere before its own entry.
  const std::size_t at = usage.find("--headless");
  // substr throws when its start is npos, hence a stop here.
  ASSERT_NE(at, std::string::npos);
  // The next option is recognised by a line indented exactly two spaces before its dashes; deeper
  // continuation lines stay in the entry. If no option follows, find returns npos, and the huge
  // length that results is cut at the end of the string.
  const std::string entry = usage.substr(at, usage.find("\n  --", at) - at);
  // A battle count is an end only with the bot playing (left alone, a battle
  // waits for ever on its first lesson).
  struct End {
    std::string option;
    // What makes the option a complete end, without --headless, which the loop puts in front.
    std::vector<std::string> args;
  };
  const std::vector<End> ends = {{"--frames", {"--frames", "10"}},
                                 {"--script", {"--script", "s.txt"}},
                                 {"--battles", {"--autopilot", "--battles", "1"}},
                                 {"--level", {"--autopilot", "--level", "1-1"}}};
  for (const End& end : ends) {
    EXPECT_NE(entry.find(end.option), std::string::npos) << end.option << " is missing from: " << entry;
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), end.args.begin(), end.args.end());
    std::string error;
    EXPECT_TRUE(parse(args, error)) << end.option << ": " << error;
  }
  // Checked apart because the list has --autopilot only as a companion of --battles and --level,
  // not as an end to look up.
  EXPECT_NE(entry.find("--autopilot"), std::string::npos) << entry;
  std::string error;
  // Must run before the loop below, which searches the message this refusal leaves in error.
  EXPECT_FALSE(parse({"--headless"}, error));
  for (const End& end : ends) EXPECT_NE(error.find(end.option), std::string::npos) << error;
}
