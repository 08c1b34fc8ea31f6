#pragma once

#include <map>
#include <memory>
#include <string>

namespace dezor {

/// One thread's record buffers: the current row of each table, blank at first. They carry rows to and from other
/// modules; inside this one, rows are passed as values.
class Buffers {
public:
    template <class Row>
    Row& of() {
        std::shared_ptr<void>& buffer = buffers_[Row::table().name];
        if (!buffer) buffer = std::make_shared<Row>();
        return *static_cast<Row*>(buffer.get());
    }

private:
    std::map<std::string, std::shared_ptr<void>> buffers_;
};

}  // namespace dezor
