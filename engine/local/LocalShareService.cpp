#include "engine/local/LocalShareService.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/local/LocalTexts.h"
#include "engine/local/Toast.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace pictavo {
namespace {
// Letters, digits, '-' and '_' only: the name becomes part of a file name.
std::string SafeStem(const std::string& name) {
    std::string stem;
    for (unsigned char c : name) stem += (std::isalnum(c) || c == '-' || c == '_') ? char(c) : '_';
    return stem.empty() ? std::string("share") : stem.substr(0, 64);
}

std::string Timestamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}
} // namespace

std::string LocalShareService::Folder() { return Files::Combine(Files::PersistentDataPath(), kFolder); }

std::string LocalShareService::NewFilePath(const std::string& screenshotName) const {
    const std::string base = Files::Combine(Folder(), SafeStem(screenshotName) + "-" + Timestamp());
    std::string path = base + ".png";
    for (int n = 2; Files::Exists(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

void LocalShareService::ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) {
    auto* platform = Engine::Get().services().platform;
    if (!platform) {
        Log::Error("Share: no platform to capture the screen");
        return;
    }
    if (SafeStem(screenshotName) != screenshotName)
        Log::Warning("Share: the screenshot name '" + screenshotName + "' was made safe for a file name");
    std::string path;
    if (!Files::MakeDirectories(Folder())) {
        Log::Error("Share: could not create the folder " + Folder());
    } else {
        path = NewFilePath(screenshotName);
        if (!platform->CaptureScreenshot(path)) {
            Log::Error("Share: the screenshot could not be written to " + path);
            path.clear();
        }
    }
    lastPath_ = path;
    platform->SetClipboard(subject.empty() ? message : subject + "\n" + message);
    if (path.empty()) {
        Toast::Show(LocalTexts::Get("share_failed_toast", "Screenshot could not be saved; message copied"));
        return;
    }
    Log::Info("Share: screenshot saved to " + path);
    Toast::Show(LocalTexts::Format(LocalTexts::Get("share_toast", "Screenshot saved to {0}; message copied"), WhereSaved(path)));
}

void LocalShareService::KeepNewest(size_t keep) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, std::string>> pictures;
    std::error_code ec;
    for (const std::string& name : Files::List(Folder())) {
        if (!name.ends_with(".png")) continue;
        const std::string path = Files::Combine(Folder(), name);
        pictures.emplace_back(fs::last_write_time(path, ec), path);
    }
    if (pictures.size() <= keep) return;
    std::sort(pictures.begin(), pictures.end(), std::greater<>()); // newest first
    for (size_t i = keep; i < pictures.size(); ++i) Files::Delete(pictures[i].second);
    Log::Info("Share: " + std::to_string(pictures.size() - keep) + " older pictures removed, " + std::to_string(keep) + " kept");
}

} // namespace pictavo
