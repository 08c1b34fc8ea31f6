#include "platform/database/keyed_values.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace dezor {
namespace {

TEST(KeyedValues, FindEachKeyAddedAmongManyAndNoOther) {
    KeyedValues<int> values;
    EXPECT_EQ(values.find("B0000001"), nullptr) << "an empty one";
    constexpr int count = 5'000;  // many times the first size, so that it grows
    for (int number = 0; number < count; ++number) values[fmt::format("B{:07}", number)] = number;
    values["B0000007"] += 100;  // a key added again is the same value
    values[std::string("A\0B", 3)] = -1;

    for (int number = 0; number < count; ++number) {
        const int* found = values.find(fmt::format("B{:07}", number));
        ASSERT_NE(found, nullptr) << number;
        EXPECT_EQ(*found, number == 7 ? 107 : number);
    }
    EXPECT_EQ(*values.find(std::string("A\0B", 3)), -1) << "a key that holds a NUL byte is whole";
    for (const std::string_view absent : {"", "A", "B000000", "B00000001", "B0005000"}) {
        EXPECT_EQ(values.find(absent), nullptr) << absent;
    }
}

}  // namespace
}  // namespace dezor
