// Fixed-width names the address-book code uses for its fields and results.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = int;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Impossible states inside the data classes (an ID outside its range, a null
// source) are thrown as this plain integer; callers catch `int&`.
constexpr int ADR_THROW_INVALID = 2;
