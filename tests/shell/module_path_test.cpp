// Finding the music: the current directory first, then the installed copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/module_path.h"

namespace {

namespace fs = std::filesystem;

TEST(FindModule, CurrentDirectoryThenTheCopyBesideTheProgramThenTheBareName) {
    const fs::path home = fs::current_path();
    const fs::path work = fs::temp_directory_path() / ("tarn-module-path-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::current_path(work);
    const std::string name = "module-path-test-" + std::to_string(getpid()) + ".xm";
    // The test program runs from bin/, so ../share/tarn/ beside it is where an
    // install puts the module.
    const fs::path installed = fs::read_symlink("/proc/self/exe").parent_path() / ".." / "share" / "tarn";
    fs::create_directories(installed);

    EXPECT_EQ(findModule(name), name);  // nowhere: the name, for the message
    { std::ofstream(installed / name) << "x"; }
    EXPECT_EQ(fs::weakly_canonical(findModule(name)), fs::weakly_canonical(installed / name));
    { std::ofstream(name) << "x"; }
    EXPECT_EQ(findModule(name), name);  // the current directory wins
    fs::remove(name);
    fs::create_directory(name);         // a folder of that name is no module
    EXPECT_NE(findModule(name), name);

    fs::remove(installed / name);
    fs::current_path(home);
    fs::remove_all(work);
}

}  // namespace
