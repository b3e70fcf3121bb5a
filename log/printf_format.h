#pragma once

// Marks a function that takes a printf format and its arguments, so the
// compiler checks the calls: format_index is the format's argument (from 1,
// the object of a member function counting as the first), first_arg the
// first argument it formats.
#if defined(__GNUC__)
#define PELK_PRINTF_FORMAT(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))
#else
#define PELK_PRINTF_FORMAT(format_index, first_arg)
#endif
