/*
 * Reads numbers from text that has a length but need not have a terminator, with the results of
 * atof and atoi. ParseReal sorts out the forms on which from_chars and strtod differ, sends the
 * ordinary ones to ReadDecimal and the rest to strtod on a terminated copy. ParsePlainDecimal is a
 * separate short cut that refuses what it cannot round exactly, leaving the caller to use the
 * general reading.
 */
#include "number_text.h"

#include "field_reader.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pelk::detail {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* SkipSpaces(const char* text, const char* end)
{
    while (text != end && IsSpace(*text)) {
        ++text;
    }
    return text;
}

// strtod itself, for what from_chars leaves to it: hexadecimal numbers and
// values outside the double range. Fields are never longer than MAX_FIELD.
double CStringReal(const char* text, const char* end)
{
    // strtod needs a terminator and would otherwise read on past the end of the field.
    char copy[FieldReader::MAX_FIELD + 1];
    const std::size_t length =
        static_cast<std::size_t>(end - text) < sizeof copy - 1 ? static_cast<std::size_t>(end - text) : sizeof copy - 1;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return std::strtod(copy, nullptr);
}

} // namespace

// from_chars rounds as correctly as strtod; it takes no leading '+' and no
// hexadecimal form, and reports values out of range instead of giving
// HUGE_VAL or 0, so those cases go to strtod.
double ParseReal(const char* text, std::size_t length)
{
    const char* const end = text + length;
    const char* start = SkipSpaces(text, end);
    const char* digits = start;
    if (digits != end && (*digits == '+' || *digits == '-')) {
        ++digits;
    }
    // from_chars would stop at the 'x' and give 0 for "0x1A", where strtod gives 26.
    if (end - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return CStringReal(start, end);
    }
    if (start != end && *start == '+') {
        ++start;
        // With the plus removed, "+-5" would read as -5, but atof finds no number there and gives
        // 0.
        if (start != end && *start == '-') {
            return 0.0;
        }
    }
    double value = 0.0;
    const std::from_chars_result result = ReadDecimal(start, end, value);
    // For example, "1e999" becomes HUGE_VAL in strtod.
    if (result.ec == std::errc::result_out_of_range) {
        return CStringReal(text, end);
    }
    return result.ec == std::errc() ? value : 0.0;
}

bool ParsePlainDecimal(const char* text, const char* end, double& value, const char*& stop)
{
    // Powers of ten up to 10^15 are exact doubles.
    static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MOST_DIGITS = 15;
    const char* at = text;
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    for (; at != end && *at >= '0' && *at <= '9'; ++at, ++digits) {
        // A long run of digits may wrap the unsigned mantissa, which is harmless because the digit
        // count then rejects the result.
        mantissa = mantissa * 10 + std::uint64_t(*at - '0');
    }
    if (at != end && *at == '.') {
        for (++at; at != end && *at >= '0' && *at <= '9'; ++at, ++digits, ++fractionDigits) {
            mantissa = mantissa * 10 + std::uint64_t(*at - '0');
        }
    }
    // An exponent, or too many digits, is left to the general reading.
    if (digits == 0 || digits > MOST_DIGITS || (at != end && (*at == 'e' || *at == 'E'))) {
        return false;
    }
    // "-12.50" gives mantissa 1250 with 2 fraction digits, so 1250 / 100 = 12.5, negated below. At
    // most 15 digits keep the mantissa below 2^53, where doubles hold every integer, and the index
    // inside the table.
    const double magnitude = static_cast<double>(mantissa) / POWERS_OF_TEN[fractionDigits];
    // The sign is applied to the double, not the integer, so that "-0" keeps its negative zero.
    value = negative ? -magnitude : magnitude;
    stop = at;
    return true;
}

int ParseInteger(const char* text, std::size_t length)
{
    const char* const end = text + length;
    const char* digit = SkipSpaces(text, end);
    bool negative = false;
    if (digit != end && (*digit == '+' || *digit == '-')) {
        negative = *digit == '-';
        ++digit;
    }
    // Magnitudes past INT_MAX + 1 saturate either way.
    constexpr std::int64_t most = std::int64_t(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; digit != end && *digit >= '0' && *digit <= '9'; ++digit) {
        magnitude = magnitude * 10 + (*digit - '0');
        // Clamping at each digit keeps the 64-bit value from overflowing however long the number
        // is. The limit is 2147483648, the magnitude of INT_MIN, so "-2147483648" is read exactly
        // while "3000000000" ends as 2147483647.
        if (magnitude > most) {
            magnitude = most;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::from_chars_result ReadDecimal(const char* text, const char* end, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(text, end, value);
#else
    char copy[FieldReader::MAX_FIELD + 1];
    std::size_t length = 0;
    while (text + length != end && length < sizeof copy - 1 && text[length] != 'x' && text[length] != 'X') {
        copy[length] = text[length];
        ++length;
    }
    copy[length] = '\0';
    // strtod would accept leading white space or a plus sign, which from_chars refuses.
    if (length == 0 || IsSpace(copy[0]) || copy[0] == '+') {
        return {text, std::errc::invalid_argument};
    }
    char* stop = copy;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for a new one.
    errno = 0;
    const double parsed = std::strtod(copy, &stop);
    // Carries the stopping place from the copy back to the same offset in the caller's text.
    const char* const after = text + (stop - copy);
    if (stop == copy) {
        return {text, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {after, std::errc::result_out_of_range};
    }
    value = parsed;
    return {after, std::errc()};
#endif
}

} // namespace pelk::detail
