/*
 * Gives each notification a rising id and a due time of now plus its delay; cancelling empties the
 * pending set but does not restart the ids.
 */
#include "platform/headless/FakeNotificationService.h"

#include "engine/Time.h"

namespace pictavo {

void FakeNotificationService::CancelAllPending() {
    ++cancelCalls;
    pending.clear();
}

int FakeNotificationService::Schedule(const NotificationContent& content, std::chrono::seconds delay, NotificationRepeat repeat) {
    scheduled.push_back({content, delay, repeat});
    const int id = nextId++;
    pending.push_back({id, content, Clock::Now() + delay, repeat});
    return id;
}

} // namespace pictavo
