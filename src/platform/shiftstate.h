#pragma once
// The state of the modifier keys and mouse buttons that comes with every mouse event.

namespace qm {

// Only the buttons are read: the editor ignores the modifier keys.
enum ShiftFlag : unsigned {
    ssLeft = 1u << 3,   // left button held (or being pressed)
    ssRight = 1u << 4,  // right button held (or being pressed)
    ssMiddle = 1u << 5, // middle button held (or being pressed)
};
using TShiftState = unsigned; // a set of ShiftFlag

enum class MouseButton { Left, Right, Middle };

} // namespace qm
