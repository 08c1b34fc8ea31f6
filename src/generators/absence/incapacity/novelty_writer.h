#pragma once

#include "generators/absence/incapacity/pay_part.h"
#include "generators/absence/incapacity/report_line.h"

namespace dezor::incapacity {

/// Turns rows into novelties, and adds up what each concept was paid.
class NoveltyWriter {
public:
    /// All the rows or, throwing BadData, none: an episode is never paid by halves.
    void write(const Episode& episode, std::span<const PayPart> rows);

    Summary summary() const;

private:
    void graba_nvn_inc(const Episode& episode, const PayPart& row);

    std::map<Text<4>, Whole> qcl_;
};

}  // namespace dezor::incapacity
