#pragma once

#include <functional>

#include "frame/run/run.h"
#include "platform/dictionary/incapacities.h"

namespace dezor::incapacity {

/// One employee's whole history: every episode, closed or not, oldest first.
using Member = std::function<void(const Emp& emp, std::span<const Ine> episodes)>;

/// How many employees `for_each_member` hands over.
Whole staff_count(Run& run);

/// Hands over, by surname as the report lists them, each employee of the run's payroll who has ever had an
/// incapacity. Only a few hundred employees' episodes are held at a time, so that a large payroll's history is
/// streamed.
void for_each_member(Run& run, const Debug& debug, const Member& take);

/// The statement that debug lines show for one employee's episodes.
Sql episodes_of(const Emp& emp);

}  // namespace dezor::incapacity
