#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

namespace shtormal::testing {

// Turns Qt's accessibility on, as a screen reader does, and notes every
// event it sends while this object lives.
class AccessibilityEvents {
public:
    struct Event {
        QAccessible::Event type;
        QAccessibleInterface* target;
        QString name;  // the target's name when the event was sent
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }
    // The events of one type, in the order they came.
    std::vector<Event> ofType(QAccessible::Event type) const;

private:
    static void note(QAccessibleEvent* event);

    std::vector<Event> events_;
    QAccessible::UpdateHandler previous_;
};

}  // namespace shtormal::testing
