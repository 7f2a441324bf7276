#include "accessibility_events.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace shtormal::testing {
namespace {

AccessibilityEvents* listening = nullptr;

QPlatformAccessibility* Platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }

}  // namespace

AccessibilityEvents::AccessibilityEvents() : previous_(QAccessible::installUpdateHandler(&AccessibilityEvents::Note)) {
    listening = this;
    // Qt has no public way to say that assistive technology listens; its
    // own tests switch the platform's accessibility on the same way.
    Platform()->setActive(true);
}

AccessibilityEvents::~AccessibilityEvents() {
    Platform()->setActive(false);
    QAccessible::installUpdateHandler(previous_);
    listening = nullptr;
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::OfType(QAccessible::Event type) const {
    std::vector<Event> found;
    for (const Event& e : events_)
        if (e.type == type) found.push_back(e);
    return found;
}

void AccessibilityEvents::Note(QAccessibleEvent* event) {
    if (!listening) return;
    QAccessibleInterface* target = event->accessibleInterface();
    listening->events_.push_back({event->type(), target, target ? target->text(QAccessible::Name) : QString()});
}

}  // namespace shtormal::testing
