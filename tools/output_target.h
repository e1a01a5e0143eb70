// Whether a path may receive one of the capture's outputs. A capture writes
// only regular files it was asked for: never a directory, device, pipe or
// link, never the module it reads, and only names with the output's own
// extension, so that a slip of the command line cannot replace a user's file
// of another kind.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// Throws CaptureError naming the path, why it is refused and what to do.
// `extension` is the ending the name must have (".wav"), whatever its case.
void checkOutputTarget(const std::string& path, const char* extension, const FileIdentity& input);

// The folder that --png fills: missing (it is then created) or a directory,
// never a link, and no entry of it under a frame's name (000000.png, ...) a
// directory, device, link or the module. Frames already there are refused
// unless `overwrite` is set, so that two runs never mix. Throws CaptureError
// like checkOutputTarget; nothing is written before it has passed.
void checkFrameFolder(const std::string& dir, const FileIdentity& input, bool overwrite);

// Removes the frames of an earlier run past `frames` (000000.png to the one
// before it are this run's), after a run with overwrite; throws CaptureError
// when one cannot be removed.
void removeFramesFrom(const std::string& dir, std::uint64_t frames);

// The name of frame `index` in the folder: "000042.png".
std::string frameName(std::uint64_t index);
