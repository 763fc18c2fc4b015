#pragma once
// The numbers of the dialogs as text, read and written the same way under every user locale:
// the C library's conversions follow the locale the toolkit installs, where "1.5" may read as 1
// and 1.5 may print as "1,5".
#include <cstdint>
#include <string>
#include <string_view>

// The decimal value of the leading digits, as the dialogs read their integer fields: white
// space first is skipped, one '+' or '-' is taken, and reading stops at the first non-digit. Text
// without digits gives 0; a value beyond 32 bits saturates at INT32_MIN or INT32_MAX.
int32_t parse_leading_int(std::string_view text);

// The floating value at the start of the text (white space skipped, one sign, decimal digits with a
// '.' and an exponent). Text that is not a number gives 0, and so do "nan", "inf" and values
// too large for a double: none of them may reach an integer conversion.
double parse_leading_number(std::string_view text);

// The value with six significant digits in the shorter of fixed and exponent notation, trailing
// zeros dropped, as printf's "%g" writes it in the C locale: 1.5 gives "1.5", 1.0 gives "1".
std::string format_number(double value);
