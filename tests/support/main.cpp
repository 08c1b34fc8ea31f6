#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Windows are tried on the smallest screen they must fit, which the build leaves beside the tests' folder.
    const auto screen = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../small_screen.json";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
