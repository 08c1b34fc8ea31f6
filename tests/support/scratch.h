#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace dezor {

/// An empty working folder, left and removed with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

private:
    std::filesystem::path previous_ = std::filesystem::current_path();
    std::filesystem::path path_;
};

/// The address of the PostgreSQL server in DEZOR_SERVER; empty when there is none.
std::string server_address();

/// A database with the whole schema and no rows: on `server`, or else a file in the working folder.
class ScratchDatabase {
public:
    explicit ScratchDatabase(std::string server = server_address());
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;
    ~ScratchDatabase();

    const std::string& address() const { return address_; }

private:
    std::string server_;
    std::string name_;
    std::string address_;
};

/// build/<preset>, which holds bin/, lib/ and a link to demo/.
std::filesystem::path build_folder();

std::string contents_of(const std::filesystem::path& path);

/// The message of the `Error` that `use` throws; "no failure" when it throws none.
template <class Error>
std::string failure_of(const std::function<void()>& use) {
    try {
        use();
    } catch (const Error& error) {
        return error.what();
    }
    return "no failure";
}
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dezor
