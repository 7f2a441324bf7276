/*
 * Keeps one fault plan and its call counter for the whole process under planLock, while the atomic
 * planned answers AnyPlan without that lock.
 */
#include "records/files/file_faults.h"

#include <atomic>
#include <mutex>

#include "records/files/counted_call.h"

namespace shtormal {
namespace {

std::atomic<bool> planned{false};
std::mutex planLock;
file_faults::Plan plan;
std::int64_t counted = 0;

}  // namespace

namespace file_faults {

void Set(const Plan& p) {
    const std::lock_guard<std::mutex> hold(planLock);
    plan = p;
    counted = 0;
    planned = true;
}

void Clear() {
    const std::lock_guard<std::mutex> hold(planLock);
    plan = Plan{};
    counted = 0;
    planned = false;
}

std::int64_t CallsCounted() {
    const std::lock_guard<std::mutex> hold(planLock);
    return counted;
}

bool AnyPlan() { return planned; }

CountedCall CountCall() {
    const std::lock_guard<std::mutex> hold(planLock);
    ++counted;
    // The count was raised first, so failAt 1 picks the first call after Set and failAt 0 matches
    // none.
    return {plan, counted == plan.failAt};
}

}  // namespace file_faults
}  // namespace shtormal
