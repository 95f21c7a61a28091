// Numbered point marks drawn centred on a device point.
#pragma once
#include <cstdint>

class wxDC;
class wxPoint;

// Number of distinct mark shapes; mark numbers 0 to 255 are accepted and a
// number n at or above this count draws shape n % SIGILO_MARK_COUNT.
constexpr int SIGILO_MARK_COUNT = 32;

// Draws mark `markNo` centred on `centre`, `size` device units across, in
// `colour` (24-bit, red in the low byte) with a pen of `penWidth`.
// The device context's pen and brush are restored afterwards. Returns 1
// when something was drawn, 0 for a size below 1.
int Sigilo_DrawMark(wxDC& dc, const wxPoint& centre, int size, int markNo, uint32_t colour, int penWidth);
