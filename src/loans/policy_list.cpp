#include "loans/policy_list.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace dezor::loans {

std::string_view read_by(std::string_view first, unsigned shared_setting) {
    std::vector<std::string_view> readers;
#define DEZOR_IF_IT_READS(NAME, function, reads) \
    if ((reads)&shared_setting) readers.emplace_back(#NAME);
    DEZOR_LOAN_POLICIES(DEZOR_IF_IT_READS)
#undef DEZOR_IF_IT_READS
    std::ranges::sort(readers);

    // Settings are declared as the library loads, and keep a view of their text for as long as it stays loaded.
    static std::deque<std::string> texts;
    std::string& text = texts.emplace_back(first);
    for (const std::string_view reader : readers) {
        if (!text.empty()) text += ' ';
        text += reader;
    }
    return text;
}

}  // namespace dezor::loans
