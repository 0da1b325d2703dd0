#pragma once
// What a run needs from the file system, checked before anything starts, so
// that a wrong path is one line at once instead of a black screen, a warning
// a frame, or a failure after the whole run.

#include <string>

struct Options;

namespace desktop {

// The asset root's folder holds the root's mark file; else one line saying so.
bool checkAssetRoot(const std::string& root, std::string& error);
// Makes the folders the run writes into (screenshots) and checks that the
// folder of a single screenshot file exists.
bool prepareOutputFolders(const Options& options, std::string& error);
// Makes the folder the progress store lives in.
bool prepareDataFolder(const std::string& folder, std::string& error);

}  // namespace desktop
