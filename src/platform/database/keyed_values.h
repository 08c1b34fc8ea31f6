#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dezor {

/// Values by a text key, for the copies of large tables: the keys' hashes lie side by side in one array, so that a
/// look-up reads one place of it and then the entry found, where a map of nodes reads three places far apart, most of
/// what a look-up costs among a hundred thousand employees.
template <class Value>
class KeyedValues {
public:
    /// The value under `key`, added as Value{} at the key's first use. It stays where it is for as long as this does.
    Value& operator[](std::string key) {
        if (2 * (entries_.size() + 1) > slots_.size()) grow(2 * (entries_.size() + 1));
        const std::size_t hash = std::hash<std::string_view>{}(key);
        Slot& slot = slots_[place_of(key, hash)];
        if (slot.entry == 0) {
            entries_.emplace_back(std::move(key), Value{});
            slot = {hash, entries_.size()};
        }
        return entries_[slot.entry - 1].second;
    }

    /// Null when no value has that key.
    const Value* find(std::string_view key) const {
        if (entries_.empty()) return nullptr;
        const Slot& slot = slots_[place_of(key, std::hash<std::string_view>{}(key))];
        return slot.entry == 0 ? nullptr : &entries_[slot.entry - 1].second;
    }
    Value* find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

    bool empty() const { return entries_.empty(); }

    void reserve(std::size_t count) {
        if (2 * count > slots_.size()) grow(2 * count);
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t entry = 0;  ///< the entry's place plus one; 0 where the slot is free
    };

    /// Where the key is, or else the free slot where it would go.
    std::size_t place_of(std::string_view key, std::size_t hash) const {
        const std::size_t last = slots_.size() - 1;
        std::size_t at = hash & last;
        while (slots_[at].entry != 0 && (slots_[at].hash != hash || entries_[slots_[at].entry - 1].first != key)) {
            at = (at + 1) & last;
        }
        return at;
    }

    /// To a power of two of at least `least` slots.
    void grow(std::size_t least) {
        std::size_t size = 16;
        while (size < least) size *= 2;
        slots_.assign(size, Slot{});
        for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
            const std::size_t hash = std::hash<std::string_view>{}(entries_[entry].first);
            std::size_t at = hash & (size - 1);
            while (slots_[at].entry != 0) at = (at + 1) & (size - 1);
            slots_[at] = {hash, entry + 1};
        }
    }

    std::vector<Slot> slots_;  ///< at most half of them taken
    std::deque<std::pair<std::string, Value>> entries_;
};

}  // namespace dezor
