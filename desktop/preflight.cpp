/*
 * Tests the paths a run depends on, and makes some of the folders, before the game starts. Each
 * check returns false with one line in `error` and stops at the first problem. Folders meant to
 * collect many files are created, while the folder of a single named file must already exist.
 */
#include "preflight.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "desktop_identity.h"
#include "options.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {

bool makeFolder(const std::string& folder, const char* what, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories() also returns false for a folder that already exists, so its result is
  // ignored and the error code and the folder itself decide.
  if (!ec && fs::is_directory(folder, ec) && access(folder.c_str(), W_OK) == 0) return true;
  error = std::string("cannot write ") + what + " into " + folder + ": " +
          (ec                         ? ec.message()
           : fs::is_directory(folder) ? "permission denied"
                                      : "not a folder");
  return false;
}

}  // namespace

bool checkAssetRoot(const std::string& root, std::string& error) {
  std::error_code ec;
  // The error code overload makes an unreadable path count as a missing mark file instead of
  // throwing.
  if (fs::is_regular_file(fs::path(root) / kAssetRootMark, ec)) return true;
  error = root + " is not an asset root: no " + kAssetRootMark;
  return false;
}

bool prepareOutputFolders(const Options& options, std::string& error) {
  if (options.screenshotEvery > 0 && !makeFolder(options.screenshotEveryDir, "screenshots", error))
    return false;
  if (!options.script.empty() && !options.screenshotDir.empty() &&
      !makeFolder(options.screenshotDir, "screenshots", error))
    return false;
  if (!options.screenshot.empty()) {
    // A file name is not a folder to make: a typo there should not grow a tree.
    fs::path folder = fs::path(options.screenshot).parent_path();
    // A bare name such as "last.png" has an empty parent path, which means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0) {
      error = "cannot write the screenshot " + options.screenshot + ": no writable folder " + folder.string();
      return false;
    }
  }
  if (!options.report.empty()) {
    // Found out before the run, not after it.
    fs::path folder = fs::path(options.report).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // Creating a file in a folder takes search permission as well as write permission.
    if (!fs::is_directory(folder, ec) || access(folder.c_str(), W_OK | X_OK) != 0) {
      error = "cannot write the report " + options.report + ": no writable folder " + folder.string();
      return false;
    }
    // Overwriting an existing file depends on that file's own permissions, so a writable folder is
    // not enough.
    if (fs::exists(options.report, ec) &&
        (fs::is_directory(options.report, ec) || access(options.report.c_str(), W_OK) != 0)) {
      error = "cannot write the report " + options.report + ": " +
              (fs::is_directory(options.report, ec) ? "it is a folder" : "the file is read-only");
      return false;
    }
  }
  return true;
}

bool prepareDataFolder(const std::string& folder, std::string& error) {
  if (folder.empty()) {
    error = "no data folder (neither XDG_DATA_HOME nor HOME is set); choose one with --data-dir";
    return false;
  }
  if (makeFolder(folder, "the progress store", error)) return true;
  // Added to the line makeFolder() has already written.
  error += "; choose another folder with --data-dir";
  return false;
}

}  // namespace desktop
