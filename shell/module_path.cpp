// The installed copy is looked for relative to the running program first, so
// that an install into another prefix than the configured one still finds it.
#include "shell/module_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#ifndef TARN_DATADIR
#define TARN_DATADIR "/usr/local/share/tarn"
#endif

namespace {

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder holding the running program, or "" when it cannot be told.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace

std::vector<std::string> modulePlaces(const std::string& name) {
    std::vector<std::string> places{name};
    const std::string folder = programFolder();
    if (!folder.empty()) places.push_back(folder + "/../share/tarn/" + name);
    places.push_back(std::string(TARN_DATADIR) + "/" + name);
    return places;
}

std::string findModule(const std::string& name) {
    for (const std::string& place : modulePlaces(name)) {
        if (isFile(place)) return place;
    }
    return name;
}
