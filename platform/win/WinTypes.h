// The Win32 types the code's interfaces use.
#pragma once
#include <cstdint>

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
typedef uint32_t COLORREF;  // 0x00bbggrr, red in the low byte
