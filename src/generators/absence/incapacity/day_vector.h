#pragma once

#include <memory>

#include "generators/absence/incapacity/chain.h"

namespace dezor::incapacity {

/// An employee's first 90 days of incapacity, and the terms of the bonus that is paid on them after the last episode.
struct DayVector {
    static constexpr std::size_t capacity = 90;

    struct Day {
        Date fecha{};
        bool of_extension = false;
        Whole cns = 0;    ///< its episode
        Whole diast = 0;  ///< the length of that episode, or of the chain up to it
    };

    /// The days entered, in place: an employee's vector is copied for each episode, to be put back should the episode
    /// be left out, and a chain's is made for each of its parts.
    class Days {
    public:
        Days() {}  // NOLINT: the room past the days entered is never read
        Days(const Days& other) : size_(other.size_) { std::uninitialized_copy_n(other.items_, size_, items_); }
        Days& operator=(const Days& other) {
            size_ = other.size_;
            std::uninitialized_copy_n(other.items_, size_, items_);
            return *this;
        }

        const Day* begin() const { return items_; }
        const Day* end() const { return items_ + size_; }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        void push_back(const Day& day) { std::construct_at(items_ + size_++, day); }

    private:
        std::size_t size_ = 0;
        union {
            Day items_[capacity];
        };
    };

    Days days{};

    Text<4> cpto_bonf{};
    Whole cnsine = 0;           ///< the episode that set these terms
    Whole topedias = 0;         ///< the days of incapacity that earn the bonus
    Whole diasapartir = 0;      ///< the first day that it is paid for, in mode "I"
    double salariohorainc = 0;  ///< the bonus of an hour

    /// Enters each of the dates that it does not hold yet, as a day like `model`.
    void llena_vecinev(DateRange dates, Day model, const Debug& debug);
};

/// A vector that holds nothing but the chain, whose first episode then counts as one more extension. An episode of the
/// chain that was left out paid none of its days, so none of them earns the bonus paid on the vector.
DayVector day_vector_of(const Chain& chain, const Employee& employee, const Debug& debug);

}  // namespace dezor::incapacity
