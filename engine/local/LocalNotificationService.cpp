#include "engine/local/LocalNotificationService.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/local/Toast.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace pictavo {
namespace {
using nlohmann::json;
using std::chrono::seconds;
using std::chrono::system_clock;

// The clock counts nanoseconds since 1970 in 64 bits and ends in April 2262. Reminder times stay
// before the start of 2262, so a time moved on by the longest repeat (30 days) still fits.
constexpr int64_t kStartOf2262 = 9'214'646'400; // 2262-01-01 00:00 UTC, in seconds since 1970
// Identifiers are ints (the phone's notification centres use 32-bit numbers).
constexpr int64_t kLastId = std::numeric_limits<int>::max();

bool IsKeptTime(int64_t secondsSince1970) { return secondsSince1970 >= 0 && secondsSince1970 < kStartOf2262; }

constexpr NotificationRepeat kRepeats[] = {NotificationRepeat::None, NotificationRepeat::Day, NotificationRepeat::Week,
                                           NotificationRepeat::HalfMonth, NotificationRepeat::Month};

std::optional<NotificationRepeat> RepeatFromName(const std::string& name) {
    for (auto r : kRepeats)
        if (LocalNotificationService::RepeatName(r) == name) return r;
    return std::nullopt;
}

int64_t ToUnix(system_clock::time_point t) { return std::chrono::duration_cast<seconds>(t.time_since_epoch()).count(); }
system_clock::time_point FromUnix(int64_t s) { return system_clock::time_point(seconds(s)); }

std::string LocalTimeText(system_clock::time_point t) {
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
    return buffer;
}

json ToJson(const PendingNotification& n) {
    return {{"id", n.id}, {"title", n.content.title}, {"body", n.content.body}, {"categoryId", n.content.categoryId},
            {"fireAt", ToUnix(n.fireAt)}, {"repeat", LocalNotificationService::RepeatName(n.repeat)}};
}

std::optional<PendingNotification> FromJsonChecked(const json& j) {
    if (!j.is_object() || !j.value("id", json()).is_number_integer() || !j.value("fireAt", json()).is_number_integer() ||
        !j.value("title", json()).is_string() || !j.value("body", json()).is_string())
        return std::nullopt;
    const auto repeat = RepeatFromName(j.value("repeat", std::string("None")));
    // A time the clock cannot count, or an identifier that is not an int we hand out, was not
    // written by us.
    const int64_t fireAt = j["fireAt"].get<int64_t>();
    const int64_t id = j["id"].get<int64_t>();
    if (!repeat || !IsKeptTime(fireAt) || id < 1 || id > kLastId) return std::nullopt;
    PendingNotification n;
    n.id = int(id);
    n.content = {j["title"].get<std::string>(), j["body"].get<std::string>(), j.value("categoryId", std::string())};
    n.fireAt = FromUnix(fireAt);
    n.repeat = *repeat;
    return n;
}

// The first identifier from `from` on that no pending reminder holds; past the last int the
// numbers start over at 1 (the game never keeps an identifier, and only a few are ever pending).
int64_t FreeId(const std::vector<PendingNotification>& pending, int64_t from) {
    auto used = [&](int64_t id) {
        return std::any_of(pending.begin(), pending.end(), [id](const PendingNotification& n) { return n.id == id; });
    };
    for (int64_t id = std::max<int64_t>(from, 1); id <= kLastId; ++id)
        if (!used(id)) return id;
    Log::Warning("The reminder numbers ran out; they start over from 1");
    for (int64_t id = 1;; ++id)
        if (!used(id)) return id;
}

// An entry of the wrong shape (a number where a text belongs, ...) reads as nothing.
std::optional<PendingNotification> FromJson(const json& j) {
    try {
        return FromJsonChecked(j);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}
} // namespace

std::chrono::seconds LocalNotificationService::Interval(NotificationRepeat repeat) {
    constexpr int64_t day = 24 * 3600;
    switch (repeat) {
    case NotificationRepeat::Day: return seconds(day);
    case NotificationRepeat::Week: return seconds(7 * day);
    case NotificationRepeat::HalfMonth: return seconds(15 * day);
    case NotificationRepeat::Month: return seconds(30 * day);
    case NotificationRepeat::None: break;
    }
    return seconds(0);
}

std::string LocalNotificationService::RepeatName(NotificationRepeat repeat) {
    switch (repeat) {
    case NotificationRepeat::Day: return "Day";
    case NotificationRepeat::Week: return "Week";
    case NotificationRepeat::HalfMonth: return "HalfMonth";
    case NotificationRepeat::Month: return "Month";
    case NotificationRepeat::None: break;
    }
    return "None";
}

std::string LocalNotificationService::FilePath() { return Files::Combine(Files::PersistentDataPath(), kFileName); }

void LocalNotificationService::EnsureLoaded() const {
    if (loadedFrom_ != FilePath()) Load();
}

void LocalNotificationService::Load() const {
    loadedFrom_ = FilePath();
    pending_.clear();
    nextId_ = 1;
    const auto text = Files::ReadAll(loadedFrom_);
    if (!text) return;
    const JsonText parsed = ParseJsonText(*text);
    const json& root = parsed.value;
    if (!root.is_object() || !root.contains("pending") || !root["pending"].is_array()) {
        const auto aside = Files::MoveAside(loadedFrom_);
        const std::string kept = aside ? "moved aside as " + std::filesystem::path(*aside).filename().string()
                                       : "it could not be moved aside";
        const std::string why = parsed.problem.empty() ? "" : " (" + parsed.problem + ")";
        Log::Error(std::string(kFileName) + " could not be read" + why + "; " + kept + ", no reminders pending");
        return;
    }
    if (parsed.replaced) {
        // The file stays as it was until the next write; the original is kept aside for good.
        const auto aside = Files::CopyAside(loadedFrom_, *text);
        Log::Warning(std::string(kFileName) + ": " + parsed.ReplacedNote() + "; " +
                     (aside ? "the original is kept as " + std::filesystem::path(*aside).filename().string()
                            : "the original could not be kept aside"));
    }
    for (const auto& entry : root["pending"]) {
        if (auto n = FromJson(entry)) {
            pending_.push_back(*n);
            nextId_ = std::max(nextId_, int64_t(n->id) + 1);
        } else {
            Log::Warning(std::string("A reminder in ") + kFileName + " is incomplete and was dropped");
        }
    }
    if (root.value("nextId", json()).is_number_integer()) {
        const int64_t next = root["nextId"].get<int64_t>();
        if (next >= 1 && next <= kLastId + 1) nextId_ = std::max(nextId_, next);
        else Log::Warning(std::string(kFileName) + " gives a next reminder number out of range; it is ignored");
    }
    // A reminder is told apart by its number: a second one of a number gets a free one.
    std::set<int> seen;
    for (auto& n : pending_) {
        if (seen.insert(n.id).second) continue;
        n.id = int(FreeId(pending_, nextId_));
        nextId_ = int64_t(n.id) + 1;
        seen.insert(n.id);
        Log::Warning(std::string("Two reminders in ") + kFileName + " had the same number; one was given a new one");
    }
}

void LocalNotificationService::Save() const {
    json list = json::array();
    for (const auto& n : pending_) list.push_back(ToJson(n));
    const json root = {{"nextId", nextId_}, {"pending", list}};
    if (!Files::WriteAtomic(loadedFrom_, root.dump(2)))
        Log::Error(std::string("Could not write ") + kFileName + "; the reminders stay in memory only");
}

// A start after a long absence finds several reminders due: the one due last is shown, in one
// strip that goes after its few seconds; the others, which a phone would have shown while the
// player was away, are only logged.
bool LocalNotificationService::DeliverDue() {
    const auto now = Clock::Now();
    bool changed = false;
    const PendingNotification* last = nullptr;
    for (const auto& n : pending_)
        if (n.fireAt <= now && (!last || n.fireAt >= last->fireAt)) last = &n;
    if (last) Toast::Show(last->content.title + "\n" + last->content.body);
    const int shownId = last ? last->id : 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->fireAt > now) { ++it; continue; }
        if (it->id != shownId)
            Log::Info("A reminder fell due while the game was closed: " + it->content.title + " / " + it->content.body);
        changed = true;
        const auto interval = Interval(it->repeat);
        if (interval.count() == 0) { it = pending_.erase(it); continue; }
        // Missed repeats are not shown one by one: the reminder moves to its next time after now.
        // Counted in seconds, where nothing near the end of the clock's range can overflow.
        const int64_t fireAt = ToUnix(it->fireAt);
        const int64_t next = fireAt + interval.count() * ((ToUnix(now) - fireAt) / interval.count() + 1);
        if (!IsKeptTime(next)) {
            Log::Warning("A repeating reminder would next fall due after the end of 2261; it was removed");
            it = pending_.erase(it);
            continue;
        }
        it->fireAt = FromUnix(next);
        ++it;
    }
    return changed;
}

void LocalNotificationService::Initialize() {
    Load();
    if (DeliverDue()) Save();
}

void LocalNotificationService::CancelAllPending() {
    EnsureLoaded();
    pending_.clear();
    Save();
}

int LocalNotificationService::Schedule(const NotificationContent& content, std::chrono::seconds delay, NotificationRepeat repeat) {
    EnsureLoaded();
    // Checked before adding, so that now + delay cannot overflow either.
    const Clock::TimePoint at = Clock::Now();
    const int64_t now = ToUnix(at);
    if (delay.count() >= kStartOf2262 - now || delay.count() < -now) {
        Log::Error("A reminder due before 1970 or after the end of 2261 was not scheduled");
        return 0;
    }
    const int64_t id = FreeId(pending_, nextId_);
    nextId_ = id + 1;
    PendingNotification n{int(id), content, at + delay, repeat};
    pending_.push_back(n);
    Save();
    return n.id;
}

std::vector<PendingNotification> LocalNotificationService::Pending() const {
    EnsureLoaded();
    return pending_;
}

std::vector<std::string> LocalNotificationService::Describe() const {
    std::vector<std::string> lines;
    for (const auto& n : Pending())
        lines.push_back(LocalTimeText(n.fireAt) + "  " + n.content.title + " — " + n.content.body + "  (repeat: " +
                        RepeatName(n.repeat) + ")");
    return lines;
}

} // namespace pictavo
