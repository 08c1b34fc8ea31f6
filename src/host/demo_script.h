#pragma once

namespace dezor {

/// The statements of demo/*.sql, in the order of their file names.
const char* demo_script();

}  // namespace dezor
