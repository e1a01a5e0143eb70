// Whether a path may receive one of the capture's outputs. A capture writes
// only regular files it was asked for: never a directory, device, pipe or
// link, never the module it reads, and only names with the output's own
// extension, so that a slip of the command line cannot replace a user's file
// of another kind.
#pragma once
#include <sys/types.h>

#include <string>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// Throws CaptureError naming the path, why it is refused and what to do.
// `extension` is the ending the name must have (".wav"), whatever its case.
void checkOutputTarget(const std::string& path, const char* extension, const FileIdentity& input);

// The folder that --png fills: missing (it is then created) or a directory;
// never a link. Throws CaptureError like checkOutputTarget.
void checkFrameFolder(const std::string& dir);
