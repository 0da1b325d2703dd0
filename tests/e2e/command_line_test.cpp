/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * printed text and the files it leaves. Most tests pass a shell command line to runGame and then
 * look into a folder of their own for pictures or the store. The exit status tells the outcomes
 * apart: 0 for a good run, 1 for a path or report that fails, 2 for arguments that are refused.
 * The signal test starts the game directly instead, because it needs the process id, and watches
 * the store through SQLite until the run is under way.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/key_value_store.h"

// POSIX leaves this variable for the program to declare; it hands the test's own environment to
// the spawned game.
extern char** environ;

#include "support/temp_dir.h"

namespace {

// The status is the exit code, or -1 when the command could not be started or did not exit
// normally.
struct CommandLineRun {
  int status;
  std::string output;
};

// Runs the game executable with `args`, collecting stdout and stderr.
CommandLineRun runGame(const std::string& args) {
  // The arguments reach the shell as they are, so callers must quote their paths. The redirection
  // at the end puts stderr into the same pipe as stdout.
  std::string command = std::string("'") + GD_GATEDEFENCE_EXE + "' " + args + " 2>&1";
  CommandLineRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // The pipe is read until fread returns 0, before pclose waits, so a long output cannot leave the
  // game stuck on a full pipe.
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // the macro turns it back into 2.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// A folder of this process's own, so that runs side by side never share one.
std::filesystem::path freshRunDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  // Leftovers under the same name are cleared, but the folder itself is not made; a test that puts
  // files there creates it first.
  std::filesystem::remove_all(dir);
  return dir;
}

// Whether the store file, as another process reads it, holds `key`.
bool storeHolds(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  bool found = false;
  // Opening read-only keeps this check from creating the file. Until the game has made it, the
  // open fails and the answer is false.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM entries WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
      // Any result but a row counts as not found, be it a missing key or a busy database, so a
      // caller that polls simply tries again.
      found = sqlite3_step(query) == SQLITE_ROW;
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is still
    // open. Both calls accept null, and a failed open may still leave a handle to close.
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return found;
}

// Single quotes keep spaces and shell characters literal; the path must not contain a single quote
// itself.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Newlines are counted, so a last line without one is left out: "a\nb" gives 1.
size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(CommandLine, HeadlessRunsTheRequestedFramesAndKeepsTheStoreWhereAsked) {
  const testsupport::TempDir dir("gd-e2e-frames");
  CommandLineRun run = runGame("--headless --frames 30 --data-dir '" + (dir / "store").string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "store/progress.sqlite"));
  EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
}

TEST(CommandLine, ScriptAndPeriodicScreenshotsWriteTheirPictures) {
  const testsupport::TempDir dir("gd-e2e-script");
  {
    // The inner block closes the stream, so the script is fully on disk before the game reads it.
    std::ofstream script(dir / "play.txt");
    script << "# a look at the splash, then stop\n"
           << "at 30 tap 512 384\n"
           << "at 45 screenshot splash.png\n"
           << "at 60 end\n";
  }
  // Both picture options name the same folder. With one picture each 20 frames and the script's
  // end at 60, frames 20, 40 and 60 are written, the last frame included, and a picture for 80
  // would mean the run went on.
  CommandLineRun run = runGame("--headless --data-dir '" + (dir / "store").string() + "' --script '" +
                               (dir / "play.txt").string() + "' --screenshot-dir '" + dir.string() +
                               "' --screenshot-every 20 '" + dir.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* picture : {"splash.png", "frame-000020.png", "frame-000040.png", "frame-000060.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / picture)) << picture << "\n" << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "frame-000080.png"));
}

TEST(CommandLine, BadArgumentsAreRefusedWithUsage) {
  // The list covers missing values, values that are no positive number, an unknown option, an
  // empty folder name, and options that are refused for want of another, such as --frames without
  // --headless.
  for (const char* args : {"--frames", "--frames ten", "--frames -3", "--no-such-option", "--data-dir",
                           "--data-dir ''", "--screenshot-every 0 /tmp", "--screenshot-every 5", "--frames 5",
                           "--headless", "--headless --screenshot x.png"}) {
    CommandLineRun run = runGame(args);
    EXPECT_EQ(run.status, 2) << args;
    // rfind with position 0 can match at the start alone, so this asks whether the output begins
    // with the program's name.
    EXPECT_EQ(run.output.rfind("gatedefence: ", 0), 0u) << args << "\n" << run.output;
    EXPECT_NE(run.output.find("\nusage:"), std::string::npos) << args;
  }
  EXPECT_EQ(runGame("--version").status, 0);
}

// Paths that cannot work stop the run before it starts, in one line, and
// nothing is written (not even the store).
TEST(CommandLine, UnusablePathsAreOneLineBeforeTheRun) {
  auto dir = freshRunDir("gatedefence-e2e-paths");
  std::filesystem::create_directories(dir / "empty");
  // This folder has a Data directory but not the monster table, so the directory alone must not
  // pass as an asset root.
  std::filesystem::create_directories(dir / "not-a-root" / "Data");
  std::ofstream(dir / "not-a-root" / "Data" / "Other.csv") << "x\n";
  std::ofstream(dir / "a-file") << "x\n";
  std::ofstream(dir / "read-only.json") << "{}\n";
  // permissions() replaces the whole mode by default, so the owner's write permission goes too.
  std::filesystem::permissions(dir / "read-only.json", std::filesystem::perms::owner_read);
  const bool root = geteuid() == 0;  // root writes read-only files all the same
  // The cases share this store path, and after each one it must still not exist.
  const std::string store = " --data-dir " + quoted(dir / "store");
  struct Case {
    std::string args;
    std::string line;
  } cases[] = {
      {"--assets " + quoted(dir / "missing"),
       (dir / "missing").string() + " is not an asset root: no Data/MonsterData.csv"},
      {"--assets " + quoted(dir / "empty"),
       (dir / "empty").string() + " is not an asset root: no Data/MonsterData.csv"},
      {"--assets " + quoted(dir / "not-a-root"),
       (dir / "not-a-root").string() + " is not an asset root: no Data/MonsterData.csv"},
      {"--screenshot " + quoted(dir / "missing" / "last.png"),
       "cannot write the screenshot " + (dir / "missing" / "last.png").string() + ": no writable folder " +
           (dir / "missing").string()},
      {"--screenshot-every 5 " + quoted(dir / "a-file" / "shots"),
       "cannot write screenshots into " + (dir / "a-file" / "shots").string() + ": Not a directory"},
      {"--report " + quoted(dir / "missing" / "r.json"),
       "cannot write the report " + (dir / "missing" / "r.json").string() + ": no writable folder " +
           (dir / "missing").string()},
      {"--report " + quoted(dir / "empty"),
       "cannot write the report " + (dir / "empty").string() + ": it is a folder"},
      {"--report " + quoted(dir / "read-only.json"),
       "cannot write the report " + (dir / "read-only.json").string() + ": the file is read-only"},
  };
  for (const Case& c : cases) {
    // Root is let off the read-only case alone, which is recognised by the file's name in the
    // arguments.
    if (root && c.args.find("read-only") != std::string::npos) continue;
    CommandLineRun run = runGame("--headless --frames 10 " + c.args + store);
    EXPECT_EQ(run.status, 1) << c.args;
    // The whole output is compared, so a second line or a usage text would fail the case.
    EXPECT_EQ(run.output, "gatedefence: " + c.line + "\n") << c.args;
    EXPECT_FALSE(std::filesystem::exists(dir / "store")) << c.args;
  }
  // A regular file stands where a parent folder is needed, so the store cannot be made there, even
  // by root.
  CommandLineRun run = runGame("--headless --frames 10 --data-dir " + quoted(dir / "a-file" / "store"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lineCount(run.output), 1u) << run.output;
  EXPECT_EQ(run.output.rfind("gatedefence: cannot write the progress store into ", 0), 0u) << run.output;
  std::filesystem::remove_all(dir);
}

// A report that cannot be written after all (a full disk) is an error line
// and a failed run, never a silent success.
TEST(CommandLine, AReportThatCannotBeWrittenFailsTheRun) {
  auto dir = freshRunDir("gatedefence-e2e-full");
  // On Linux /dev/full can be opened but each write fails for lack of space, so the error comes
  // from the writing and not from a bad path.
  CommandLineRun run =
      runGame("--headless --frames 10 --report /dev/full --data-dir " + quoted(dir / "store"));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("gatedefence: cannot write the report /dev/full"), std::string::npos)
      << run.output;
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, MissingScreenshotFoldersAreMade) {
  auto dir = freshRunDir("gatedefence-e2e-folders");
  {
    std::filesystem::create_directories(dir);
    std::ofstream script(dir / "play.txt");
    script << "at 12 screenshot twelve.png\n";
  }
  // Neither a nor c exists yet, so the parents have to be made as well as the last folders.
  CommandLineRun run = runGame("--headless --frames 20 --data-dir " + quoted(dir / "store") + " --script " +
                               quoted(dir / "play.txt") + " --screenshot-dir " + quoted(dir / "a" / "b") +
                               " --screenshot-every 10 " + quoted(dir / "c" / "d"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b" / "twelve.png")) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "c" / "d" / "frame-000020.png")) << run.output;
  std::filesystem::remove_all(dir);
}

// --frames is the frame the run ends at, counted from the start, with a
// script or without: a longer script is cut there, a shorter one is followed
// by frames up to it.
TEST(CommandLine, FramesIsTheRunsLastFrameAlsoWithAScript) {
  auto dir = freshRunDir("gatedefence-e2e-absolute");
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, which puts the script on disk before
  // the runs.
  std::ofstream(dir / "play.txt") << "at 15 tap 512 384\nat 30 screenshot thirty.png\n";
  struct Case {
    int frames;
    std::vector<const char*> present, absent;
  } cases[] = {
      {20, {"frame-000010.png", "frame-000020.png"}, {"frame-000030.png", "thirty.png"}},
      {50, {"thirty.png", "frame-000050.png"}, {"frame-000060.png"}},
  };
  for (const Case& c : cases) {
    // Each case has its own picture folder, shots20 or shots50, so the first run's pictures cannot
    // satisfy the second. At 20 the script's picture at 30 is never reached; at 50 the run goes on
    // after it, but not to 60.
    auto shots = dir / ("shots" + std::to_string(c.frames));
    CommandLineRun run =
        runGame("--headless --frames " + std::to_string(c.frames) + " --data-dir " + quoted(dir / "store") +
                " --script " + quoted(dir / "play.txt") + " --screenshot-dir " + quoted(shots) +
                " --screenshot-every 10 " + quoted(shots));
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* picture : c.present) EXPECT_TRUE(std::filesystem::exists(shots / picture)) << picture;
    for (const char* picture : c.absent) EXPECT_FALSE(std::filesystem::exists(shots / picture)) << picture;
  }
  std::filesystem::remove_all(dir);
}

// Interrupted from the terminal or stopped by the system, a headless run
// ends as a closed window does: exit 0, the store closed whole.
TEST(CommandLine, StopSignalsEndAHeadlessRunCleanly) {
  for (int signalNumber : {SIGINT, SIGTERM}) {
    auto dir = freshRunDir("gatedefence-e2e-signal");
    const std::string dataDir = (dir / "store").string();
    // The frame count is far too large to be reached here, so the run has to end through the
    // signal.
    std::vector<std::string> args = {GD_GATEDEFENCE_EXE, "--headless", "--frames",
                                     "100000000",        "--data-dir", dataDir};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // array ends with a null, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // With no shell in between, pid is the game's own and the signal goes straight to it.
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Well into the run: the first launch has written its defaults, read
    // from the file as another process sees it, however busy the machine is.
    const auto file = dir / "store" / "progress.sqlite";
    // The wait is at most 400 sleeps of 50 ms, about 20 seconds. Running out of tries is no
    // failure here; the key check at the end would show it.
    for (int i = 0; i < 400 && !storeHolds(file, "PlayerLevel"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(kill(pid, signalNumber), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A process that dies of the signal does not count as exited, so this tells a handled stop
    // from the default one.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Closed whole: the write-ahead log was folded in and removed.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    // The game has exited by now, so this process can open the store itself and see that the data
    // survived.
    auto& store = engine::KeyValueStore::instance();
    ASSERT_TRUE(store.open(dataDir, "progress.sqlite"));
    EXPECT_TRUE(store.hasKey("PlayerLevel"));
    // The store object is shared by both rounds, so it is closed before its folder goes and the
    // next round opens another.
    store.close();
    std::filesystem::remove_all(dir);
  }
}
