#include "engine/Links.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>

namespace pictavo {
namespace {
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// What a web address is written with: printable characters (UTF-8 letters too, as in
// "café"), but no spaces, control characters, quotes, angle brackets or backslashes.
bool PlainAddressCharacters(const std::string& address) {
    return std::all_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > ' ' && byte != 0x7F && c != '"' && c != '<' && c != '>' && c != '\\';
    });
}

bool IsWebAddress(const std::string& address) {
    for (std::string_view scheme : {"https://", "http://"})
        if (StartsWithNoCase(address, scheme)) {
            const std::string rest = address.substr(scheme.size());
            return PlainAddressCharacters(address) && !rest.empty() && rest.front() != '/';
        }
    return false;
}

// A page of the assets folder: a safe relative name of letters, digits, '-', '_', '.' and '/'
// ending in ".html" (no scheme, query or fragment the platforms would read differently).
bool IsOwnPage(const std::string& name) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '/';
    });
    return plain && name.size() > 5 && name.ends_with(".html") && Files::IsSafeRelativeName(name);
}
} // namespace

LinkKind Links::Kind(const std::string& address) {
    if (IsWebAddress(address)) return LinkKind::Web;
    if (IsOwnPage(address)) return LinkKind::OwnPage;
    return LinkKind::Refused;
}

void Links::Open(const std::string& address, std::string_view what) {
    const LinkKind kind = Kind(address);
    if (kind == LinkKind::Refused) {
        Log::Warning("The " + std::string(what) + " address \"" + Shown(address) +
                     "\" is neither an http(s) address nor a page of the game; it is not opened");
        return;
    }
    AppPlatform* platform = Engine::Get().services().platform;
    if (!platform) {
        Log::Warning("No platform to open " + Shown(address));
        return;
    }
    if (kind == LinkKind::Web) platform->OpenURL(address);
    else platform->OpenOwnPage(address);
}

bool Links::IsMail(const std::string& address) {
    return StartsWithNoCase(address, "mailto:") && address.size() > 7 && PlainAddressCharacters(address);
}

std::string Links::FileUrl(const std::string& absolutePath) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

std::string Links::Shown(const std::string& address) {
    std::string shown = address.substr(0, 200);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
    return shown;
}

} // namespace pictavo
