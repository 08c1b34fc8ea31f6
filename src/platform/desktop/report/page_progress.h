#pragma once

#include <memory>
#include <string_view>

class QProgressDialog;

namespace dezor {

/// While the pages of a report are printed or saved, one at a time: a window that tells the user which page it is
/// and lets him stop, and the other windows painted meanwhile. A few thousand pages take a minute.
class PageProgress {
public:
    /// `doing` names what is done to the pages, as "Imprimiendo".
    PageProgress(std::string_view doing, int pages);
    ~PageProgress();
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    /// Before page `number` of `pages`, from 1. False once the user has stopped: the page is not to be done.
    bool goes_on_to(int number);

private:
    std::string doing_;
    int pages_;
    std::unique_ptr<QProgressDialog> window_;
};

}  // namespace dezor
