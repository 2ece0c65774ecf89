// "notifications.json" as the desktop's reminder store reads it at start-up: due reminders shown and
// moved on, the pending list described, a new reminder scheduled. The next start must read the same
// pending set, and every pending reminder must keep its own identifier.
#include "fuzz/FuzzWorld.h"

#include "engine/Files.h"
#include "engine/local/LocalNotificationService.h"

#include <set>

using namespace pictavo;
using pictavo::fuzz::FuzzWorld;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Clear();
    Files::WriteAtomic(LocalNotificationService::FilePath(), FuzzWorld::Text(bytes, size));

    LocalNotificationService service;
    service.Initialize();
    service.Describe();
    const int id = service.Schedule({"Pictavo", "Hey!", "PictavoNotification"}, std::chrono::hours(24),
                                    NotificationRepeat::HalfMonth);
    if (id <= 0) FuzzWorld::Broken("a reminder one day ahead was not scheduled");
    const auto pending = service.Pending();
    std::set<int> ids;
    for (const auto& n : pending)
        if (!ids.insert(n.id).second) FuzzWorld::Broken("two pending reminders share an identifier");

    LocalNotificationService restarted;
    const auto reread = restarted.Pending();
    if (reread.size() != pending.size()) FuzzWorld::Broken("the next start reads another pending set");
    for (size_t i = 0; i < pending.size(); ++i)
        if (reread[i].id != pending[i].id || reread[i].fireAt != pending[i].fireAt)
            FuzzWorld::Broken("the next start reads another pending set");
    return 0;
}
