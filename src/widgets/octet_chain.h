#pragma once
// The '.' key in a row of address octet boxes, as Set Communication and
// Update Device handle it: the point is not typed, the focus moves on.

#include <QLineEdit>

#include <span>

class QEvent;

namespace lw {

// True for a key press that types a point.
bool Is_Point_Key(const QEvent* event);

// Moves the focus from box to the box after it in boxes, with its text
// selected, when that box is shown and enabled. Returns whether box has a box
// after it (false for the last box and for a box not in the chain).
bool Focus_Next_Octet(std::span<QLineEdit* const> boxes, const QObject* box);

} // namespace lw
