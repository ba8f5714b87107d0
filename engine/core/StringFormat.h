#pragma once
// printf-style formatting into std::string, used to build report messages.
#include <cstdarg>
#include <string>

namespace orbix {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

} // namespace orbix
