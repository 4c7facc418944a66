#pragma once
// The state of the modifier keys and mouse buttons that comes with every mouse event.

namespace qm {

enum ShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,   // left button held (or being pressed)
    ssRight = 1u << 4,  // right button held (or being pressed)
    ssMiddle = 1u << 5, // middle button held (or being pressed)
    ssDouble = 1u << 6, // the press is the second of a double click
};
using TShiftState = unsigned; // a set of ShiftFlag

enum class MouseButton { Left, Right, Middle };

} // namespace qm
