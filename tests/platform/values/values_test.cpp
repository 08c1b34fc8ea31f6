/*
 * Checks the value types that the rest of the program computes and prints with: decimal rounding
 * of doubles, fixed-length UTF-8 texts, and dates and moments. Nearly every test is a table of
 * inputs and exact results walked by a loop, and the failing row is named by its amount, text or
 * reason. Nothing is shared between tests, so they run in any order. Doubles are compared with
 * EXPECT_EQ and no tolerance, so a result must be the very double that the expected literal stands
 * for.
 */
#include <gmock/gmock.h>

#include "platform/values/date.h"
#include "platform/values/text.h"

namespace dezor {
namespace {

// Rounding follows the decimal number that a person would read, not the stored binary one. The
// double written 1.005 lies slightly below it, so plain scaling and rounding could give 1.00; here
// it must give 1.01, while 1.00499999 really is below the half and gives 1.
TEST(Rounding, IsDecimal) {
    const struct {
        double amount;
        Unit unit;
        // Half::away takes a tie away from zero, so -1.005 gives -1.01. Half::down takes a tie to
        // the lower number, not towards zero: 2.5 gives 2 but -2.5 gives -3. Off a tie the two
        // agree, as 2.500001 gives 3 under Half::down.
        Half half;
        double expected;
    } cases[] = {
        {1.005, Unit::cents, Half::away, 1.01},
        {-1.005, Unit::cents, Half::away, -1.01},
        {1.00499999, Unit::cents, Half::away, 1},
        {1.15 * 3, Unit::tenths, Half::away, 3.5},
        {123'456'789.125, Unit::cents, Half::away, 123'456'789.13},
        {2.5, Unit::whole, Half::away, 3},
        {2.5, Unit::whole, Half::down, 2},
        {-2.5, Unit::whole, Half::down, -3},
        {2.500001, Unit::whole, Half::down, 3},
        {1.005, Unit::cents, Half::down, 1},
        {1'245, Unit::tens, Half::away, 1'250},
        {1'249.99, Unit::hundreds, Half::away, 1'200},
        {1'500, Unit::thousands, Half::down, 1'000},
        {0.123456785, Unit{8}, Half::away, 0.12345679},
        {1e300, Unit::cents, Half::away, 1e300},
    };
    for (const auto& [amount, unit, half, expected] : cases) EXPECT_EQ(rounded(amount, unit, half), expected) << amount;
}

// The sum 0.1 + 0.2 is stored as 0.30000000000000004 and must come back as the double 0.3. The
// limit matters as much: 2'224'529.3940008543 has digits of its own far behind the point and must
// pass unchanged, as must the tiny 8.5e-7 and the huge 1e300.
TEST(Rounding, TakesBinaryNoiseAwayButNoDigits) {
    const struct {
        double amount;
        double expected;
    } cases[] = {
        {0.1 + 0.2, 0.3},
        {-0.1 - 0.2, -0.3},
        {521'884'998.3099996, 521'884'998.31},
        {1.2345669999999993, 1.234567},
        {2'224'529.3940008543, 2'224'529.3940008543},
        {1.0000005, 1.0000005},
        {8.5e-7, 8.5e-7},
        {1e300, 1e300},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(as_decimal(amount), expected) << amount;
}

TEST(Truncation, IgnoresBinaryNoiseOnly) {
    // The nearest double below 3, which a plain cast would cut to 2. It counts as 3 because the
    // gap is only noise; 2.9999999 is a real fraction and gives 2.
    EXPECT_EQ(truncated(2.9999999999999996), 3);
    EXPECT_EQ(truncated(-2.9999999999999996), -3);
    EXPECT_EQ(truncated(2.9999999), 2);
    // The result needs more than 32 bits.
    EXPECT_EQ(truncated(5e9 + 0.9), 5'000'000'000);
    // Too large an amount stops at a bound, since converting a double beyond the range of the
    // integer type is undefined.
    EXPECT_EQ(truncated(1e300), 9'000'000'000'000'000);
}

TEST(Numbers, AreReadAndShown) {
    // Blanks around the number and a leading plus are accepted.
    EXPECT_EQ(to_number(" +12.5 "), 12.5);
    // Text that is not wholly a finite number reads as 0: "12a" does not yield 12, and "1e999",
    // which overflows a double, does not yield infinity.
    for (const char* text : {"", "S", "12a", "nan", "inf", "1e999"}) EXPECT_EQ(to_number(text), 0) << text;
    EXPECT_EQ(grouped(-1'234'567.895), "-1,234,567.90");
    EXPECT_EQ(grouped(-123, 0), "-123");
    // An amount that rounds to zero loses its minus sign.
    EXPECT_EQ(grouped(-0.001), "0.00");
}

TEST(Texts, CountCharactersAndIgnoreTrailingBlanks) {
    // The length is in characters, not bytes: "ñañá" takes seven bytes in UTF-8, and its first
    // three characters take five.
    EXPECT_EQ(Text<3>("ñañá").str(), "ñañ");
    // The cut to three characters leaves "a" and two blanks, and those blanks are then at the end
    // and dropped.
    EXPECT_EQ(Text<3>("a  b").str(), "a");
    EXPECT_TRUE(Text<4>("01 ") == "01   ");
    // Leading blanks count in a comparison; only trailing ones are ignored.
    EXPECT_FALSE(Text<4>(" 01") == "01");
    // is() also ignores case, accented letters included, which == is not asked to do here.
    EXPECT_TRUE(Text<9>("Muñoz é").is("MUÑOZ É "));
    EXPECT_EQ(padded("ñ", 3), "ñ  ");
}

TEST(Texts, ShowControlCharactersAsVisibleEscapes) {
    const struct {
        const char* reason;
        // The row with a NUL gives its length outright, because a view made from a bare literal
        // would end at the NUL. The literal after \x9b is split because a hex escape would
        // otherwise swallow the digits "31" that follow.
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"a terminal's title and bell", "\x1b]0;pwned\x07", "\\x1b]0;pwned\\x07"},
        {"a line break, a tab and DEL", "a\r\nb\tc\x7f", "a\\x0d\\x0ab\\x09c\\x7f"},
        {"a NUL byte", std::string_view("E\0\x01", 3), "E\\x00\\x01"},
        {"the control that UTF-8 writes in two bytes",
         "\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"letters, accents and symbols stay", "Muñoz ÿ € \\ \xc2\xa0", "Muñoz ÿ € \\ \xc2\xa0"},
    };
    for (const auto& [reason, text, shown] : cases) {
        EXPECT_EQ(visible(text), shown) << reason;
        // The two functions must agree: a text has control characters exactly when visible()
        // changes it. A plain backslash is no control and stays single.
        EXPECT_EQ(has_control_characters(text), text != shown) << reason;
    }
}

TEST(Texts, FindAControlCharacterWhereverItStandsInLinesOfEveryLength) {
    // Lines are looked through several bytes at a time: a control in the first place, the last, or between, of a line
    // short or long, is found all the same, and a byte that only resembles one is not.
    const struct {
        const char* reason;
        std::string_view bytes;
        bool is_control;
    } cases[] = {
        {"a NUL byte", std::string_view("\0", 1), true},
        {"the last control below the blank", "\x1f", true},
        {"DEL", "\x7f", true},
        {"the last control that UTF-8 writes in two bytes", "\xc2\x9f", true},
        {"a blank", " ", false},
        {"a tilde, just below DEL", "~", false},
        {"a no-break space, just above the controls in two bytes", "\xc2\xa0", false},
        {"a letter of the same first byte as none of them", "\xc3\xbf", false},
        {"a continuing byte alone", "\x80", false},
        {"the highest byte", "\xff", false},
    };
    for (const auto& [reason, bytes, is_control] : cases) {
        // Twenty bytes leave room for lines shorter than, equal to and longer than blocks of 8 or
        // 16, so both the blocks and the leftover bytes are tried. The shortest line is the sample
        // alone.
        for (std::size_t length = bytes.size(); length <= 20; ++length) {
            for (std::size_t at = 0; at + bytes.size() <= length; ++at) {
                std::string line(length, 'a');
                // Replaces as many bytes as it puts in, so the line keeps its length: a two-byte
                // sample in a line of 20 stands at 0 to 18 in turn.
                line.replace(at, bytes.size(), bytes);
                EXPECT_EQ(has_control_characters(line), is_control) << reason << ", at " << at << " of " << length;
            }
        }
    }
}

TEST(Texts, KeepShortAndLongValuesWholeThroughCopiesMovesAndSelfAssignment) {
    // The second and third values have 12 and 13 bytes, one on each side of the border between a
    // text held in place and one held on the heap.
    for (const std::string value : {"", "EMP000000012", "EMP0000000123", "Rodríguez de la Santísima Trinidad"}) {
        Text<60> text(value);
        Text<60> copy = text;
        Text<60> moved = std::move(copy);
        copy = moved;  // a moved-from text takes a value again
        const Text<60>& same = copy;
        copy = same;  // and keeps it when given itself
        moved = Text<60>("other");
        moved = std::move(text);
        EXPECT_EQ(copy.str(), value);
        EXPECT_EQ(moved.str(), value);
        EXPECT_EQ(copy, moved);
        EXPECT_EQ(copy.blank(), value.empty());

        // A copy over a text that is held the other way: in place over one on the heap, and the reverse.
        Text<60> overwritten(value.size() > 12 ? "EMP" : "Rodríguez de la Santísima Trinidad");
        overwritten = copy;
        EXPECT_EQ(overwritten.str(), value);

        Text<60> shortened(value);
        // An empty value has no first byte to cut, and substr(1) on it would throw.
        const std::size_t cut = value.empty() ? 0 : 1;
        // The source lies inside the text being overwritten, so assign() must not release or
        // overwrite those bytes before it has read them. The 13-byte value shrinks to 12 here and
        // so crosses the border between the two forms.
        shortened.assign(std::string_view(shortened).substr(cut), 60);  // from its own bytes
        EXPECT_EQ(shortened.str(), value.substr(cut));
    }
    // These differ only in their thirteenth byte, so the comparison must reach the end of the long
    // form.
    EXPECT_LT(Text<20>("EMP0000000123"), Text<20>("EMP0000000124"));
    // A text sorts before a longer one that it begins, even when one is in place and the other on
    // the heap.
    EXPECT_LT(Text<20>("EMP"), Text<20>("EMP000000012"));
}

// Day 1 is Monday, 1 January 1900. That year had no 29 February, so 1 March is 31 + 28 + 1 = 60;
// spreadsheets that count the missing day say 61.
TEST(Dates, AreNumberedFrom1900) {
    const struct {
        const char* text;
        int number;
        int weekday;
    } cases[] = {{"1900-01-01", 1, 1}, {"1900-03-01", 60, 4}, {"2000-02-29", 36'584, 2}, {"9999-12-31", 2'958'464, 5}};
    for (const auto& [text, number, weekday] : cases) {
        EXPECT_EQ(Date::from_iso(text).number(), number) << text;
        EXPECT_EQ(Date::from_number(number).weekday(), weekday) << text;
        EXPECT_EQ(iso(Date::from_number(number)), text);
    }
    // What is no day of the calendar, lies before day 1 or departs from the layout YYYY-MM-DD
    // gives an unset date, not a nearby one.
    for (const char* text : {"", "2026-02-29", "1900-02-29", "2026-04-31", "1899-12-31", "2026-13-01", "2026-1-01",
                             "infinity", "20260-01-01"}) {
        EXPECT_FALSE(Date::from_iso(text).is_set()) << text;
    }
}

TEST(Dates, ReadBackEveryDayThatTheyShow) {
    for (Date day = Date::from_number(1); day <= Date::last(); day = day + 1) {
        // ASSERT stops at the first wrong day; EXPECT would go on through millions of them.
        ASSERT_EQ(Date::from_iso(iso(day)), day) << iso(day);
    }
}

TEST(Dates, ShowDayFirst) {
    EXPECT_EQ(slashed(Date(2026, 3, 6)), "06/03/2026");
    EXPECT_EQ(dotted(Date(1900, 12, 31)), "31.12.1900");
    EXPECT_EQ(slashed(Date()), "");
}

// Another program may store a moment as text: only the layouts that the database itself reads as one are a moment.
TEST(Moments, AreReadOnlyWithATimeOfTheDay) {
    // Missing seconds, or a missing time, read as zero. A fraction is cut, not rounded, so 30.75
    // seconds give 30, and a final Z is dropped without moving the hour.
    const struct {
        const char* text;
        const char* read;
    } moments[] = {
        {"2026-03-20", "2026-03-20 00:00:00"},
        {"2026-03-20 10:15", "2026-03-20 10:15:00"},
        {"2026-03-20 10:15:30", "2026-03-20 10:15:30"},
        {"2026-03-20T23:59:59", "2026-03-20 23:59:59"},
        {"2026-03-20 10:15:30.75", "2026-03-20 10:15:30"},
        {"2026-03-20 10:15:00Z", "2026-03-20 10:15:00"},
        {"2026-03-20 10:15:00 ", "2026-03-20 10:15:00"},
    };
    for (const auto& [text, read] : moments) EXPECT_EQ(iso(DateTime::from_iso(text)), read) << text;
    for (const char* text :
         {"2026-03-20 9:05:00", "2026-03-20 24:00:00", "2026-03-20 10:60", "2026-03-20 10:15:61", "2026-03-20 10",
          "2026-03-20 10:15:", "2026-03-20 10.15", "2026-03-20 ten", "2026-03-20/10:15"}) {
        // A bad time unsets the date too, so a half-read moment cannot pass for midnight of that
        // day.
        EXPECT_FALSE(DateTime::from_iso(text).date.is_set()) << text;
    }
}

TEST(Dates, RunOnIntoTheNextMonth) {
    // Day 0 is the day before the first, here 29 February of a leap year; month 0 is likewise
    // December of the year before.
    EXPECT_EQ(iso(Date(2024, 3, 0)), "2024-02-29");
    EXPECT_EQ(iso(Date(2026, 0, 15)), "2025-12-15");
    EXPECT_EQ(iso(Date(2026, 12, 5).month_end()), "2026-12-31");
    // Hour 25 carries one day over, and 28 February 2026 then runs on into March.
    EXPECT_EQ(iso(DateTime{Date(2026, 2, 28), Time(25, 30)}), "2026-03-01 01:30:00");
    EXPECT_EQ(Time(0, 0, 1).number(), 101);
}

}  // namespace
}  // namespace dezor
