// The Win32 result type the code's interfaces use.
#pragma once

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
