/*
 * Handles the point key in a row of address boxes, moving the focus from one box to the next.
 */
#include "widgets/octet_chain.h"

#include <QKeyEvent>

#include <algorithm>

namespace lw {

bool Is_Point_Key(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->text() == QLatin1String(".");
}

bool Focus_Next_Octet(std::span<QLineEdit* const> boxes, const QObject* box)
{
    const auto at = std::find(boxes.begin(), boxes.end(), box);
    if (at == boxes.end() || at + 1 == boxes.end())
        return false;
    QLineEdit* next = *(at + 1);
    if (next->isVisible() && next->isEnabled()) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
    // True even when the next box is hidden or disabled, so the point is still swallowed.
    return true;
}

} // namespace lw
