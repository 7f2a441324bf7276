#include "ui/tests/accessibility_events.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace shtormal::testing {
namespace {

AccessibilityEvents* listening = nullptr;

QPlatformAccessibility* platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }

}  // namespace

AccessibilityEvents::AccessibilityEvents() : previous_(QAccessible::installUpdateHandler(&AccessibilityEvents::note)) {
    listening = this;
    // Qt has no public way to say that assistive technology listens; its
    // own tests switch the platform's accessibility on the same way.
    platform()->setActive(true);
}

AccessibilityEvents::~AccessibilityEvents() {
    platform()->setActive(false);
    QAccessible::installUpdateHandler(previous_);
    listening = nullptr;
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::ofType(QAccessible::Event type) const {
    std::vector<Event> found;
    for (const Event& e : events_)
        if (e.type == type) found.push_back(e);
    return found;
}

void AccessibilityEvents::note(QAccessibleEvent* event) {
    if (!listening) return;
    QAccessibleInterface* target = event->accessibleInterface();
    listening->events_.push_back({event->type(), target, target ? target->text(QAccessible::Name) : QString()});
}

}  // namespace shtormal::testing
