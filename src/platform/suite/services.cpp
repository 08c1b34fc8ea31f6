/*
 * Keeps preferences in an INI file, swaps window texts for preferred ones and matches typed words
 * against a text. The settings are not cached: fetch and update each parse the whole file again
 * through read. An update writes back only what read collected, so lines that are neither a
 * heading nor an entry are dropped, and sections and keys come out sorted.
 */
#include "platform/suite/services.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "platform/values/text.h"

namespace dezor {

IniFile::Sections IniFile::read() const {
    Sections sections;
    try {
        InputFile file(path_);
        std::string section;
        while (const auto read = file.next_line()) {
            const std::string_view line = trimmed(*read);
            const std::size_t equals = line.find('=');
            if (line.starts_with('[') && line.ends_with(']')) {
                section = line.substr(1, line.size() - 2);
            } else if (equals != std::string_view::npos) {
                // Only the first equals sign divides, so "a=b=c" stores "b=c" under "a". A
                // repeated key keeps its last value.
                sections[section][std::string(trimmed(line.substr(0, equals)))] = trimmed(line.substr(equals + 1));
            }
        }
    } catch (const FileError&) {
        // A workstation that has saved no preferences has no file.
    }
    return sections;
}

std::string IniFile::fetch(const std::string& section, const std::string& key, const std::string& fallback) const {
    // The fallback enters only this temporary map, not the file. A key present with an empty value
    // yields that, not the fallback.
    return read()[section].try_emplace(key, fallback).first->second;
}

void IniFile::update(const std::string& section, const std::string& key, const std::string& value) {
    Sections sections = read();
    sections[section][key] = value;

    OutputFile file(path_);
    for (const auto& [title, entries] : sections) {
        file.write_line(fmt::format("[{}]", title));
        for (const auto& [name, text] : entries) file.write_line(fmt::format("{}={}", name, text));
    }
    file.publish();
}

std::string Translator::translated(const std::string& text) const {
    const auto found = translations_.find(text);
    return found == translations_.end() ? text : found->second;
}

bool FuzzyMatcher::matches(std::string_view text, std::string_view query) const {
    const auto comparable = [&](std::string_view words) { return any_case ? upper(words) : std::string(words); };
    // The added blanks let whole-word searches match at either end: " car " is found in " red car
    // ".
    const std::string searched = ' ' + comparable(text) + ' ';
    const std::string_view edge = whole_words ? " " : "";
    return std::ranges::all_of(split(query, ' '), [&](std::string_view word) {
        return word.empty() || searched.find(fmt::format("{0}{1}{0}", edge, comparable(word))) != std::string::npos;
    });
}

}  // namespace dezor
