#pragma once
// The state of the modifier keys and mouse buttons that comes with every mouse event.

namespace qm {

// The editor's own rules read only the buttons; the modifier keys choose the edit session's transform
// gestures (turn, scale, move a whole triangle).
enum ShiftFlag : unsigned {
    ssShift = 1u << 0,  // Shift key held
    ssAlt = 1u << 1,    // Alt key held
    ssCtrl = 1u << 2,   // Ctrl key held
    ssLeft = 1u << 3,   // left button held (or being pressed)
    ssRight = 1u << 4,  // right button held (or being pressed)
    ssMiddle = 1u << 5, // middle button held (or being pressed)
};
using TShiftState = unsigned; // a set of ShiftFlag

enum class MouseButton { Left, Right, Middle };

} // namespace qm
