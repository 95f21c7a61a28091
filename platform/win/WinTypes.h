// The Win32 result type the code's interfaces use (the same as the model's).
#pragma once

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
