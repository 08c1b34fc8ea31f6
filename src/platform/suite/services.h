#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The small objects that a host and its modules hand each other.

namespace dezor {

/// Is told of every failure. A host overrides take() to keep them in its own way.
class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;
    virtual void take(const std::string& failure) { last_failure = failure; }

    std::string procedure_name;  ///< the window that is open
    std::string last_failure;
};

/// The settings manager: preferences of one workstation, in the sections of an INI file.
class IniFile {
public:
    explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

    std::string fetch(const std::string& section, const std::string& key, const std::string& fallback = "") const;

    /// Throws FileError.
    void update(const std::string& section, const std::string& key, const std::string& value);

    using Sections = std::map<std::string, std::map<std::string, std::string>>;
    Sections read() const;

private:
    std::filesystem::path path_;
};

/// Replaces window texts by those an installation prefers.
class Translator {
public:
    void add(const std::string& text, const std::string& translation) { translations_[text] = translation; }
    std::string translated(const std::string& text) const;

private:
    std::map<std::string, std::string> translations_;
};

/// The search of the lookups: every word typed must occur somewhere, in any order.
struct FuzzyMatcher {
    bool matches(std::string_view text, std::string_view query) const;

    bool any_case = true;
    bool whole_words = false;
};

/// A library of the suite that the module starts and stops with itself.
struct SiblingLibrary {
    void init(ErrorHandler* host_errors, IniFile* host_settings) { *this = {name, host_errors, host_settings, true}; }
    void kill() { *this = {name}; }

    std::string_view name;
    ErrorHandler* errors = nullptr;
    IniFile* settings = nullptr;
    bool running = false;
};

/// The objects in use, which the module sets when it is loaded and initialised.
struct Services {
    ErrorHandler* errors = nullptr;
    IniFile* settings = nullptr;
    Translator* translator = nullptr;
    FuzzyMatcher* matcher = nullptr;

    /// In the order in which they are started, and stopped.
    std::vector<SiblingLibrary> siblings{{"KVLQ"}, {"KVNOM"}, {"KVCO2"}, {"KVPL"}, {"KF55"}, {"Varn0"}};
};

}  // namespace dezor
