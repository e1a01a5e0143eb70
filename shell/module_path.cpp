#include "shell/module_path.h"

#include <sys/stat.h>

#ifndef TARN_DATADIR
#define TARN_DATADIR "/usr/local/share/tarn"
#endif

std::string findModule(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) == 0) return name;
    const std::string installed = std::string(TARN_DATADIR) + "/" + name;
    if (stat(installed.c_str(), &info) == 0) return installed;
    return name;  // the player names the missing file in its message
}
