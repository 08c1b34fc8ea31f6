#pragma once

#include "platform/desktop/report/page.h"

namespace dezor {

/// The bytes of the page as a placeable Windows metafile (.wmf).
std::string metafile_of(const Page& page, const Paper& paper);

}  // namespace dezor
