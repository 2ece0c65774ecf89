#pragma once
// The addresses the game opens in the system's browser (the privacy policy, set in the tuning file):
// a web page, given as an http or https address and opened as it is, or a page the game ships in
// its assets folder, given by its name ("privacy.html") and opened from there by the platform (a
// file on the desktop, the site's own copy in a browser, readable offline). Anything else (another
// scheme, a path out of the assets folder) is refused with a log line, never handed to the system.
#include <string>
#include <string_view>

namespace pictavo {

enum class LinkKind { Web, OwnPage, Refused };

class Links {
public:
    static LinkKind Kind(const std::string& address);
    // Opens `address` through the platform; `what` names it in the log line of a refusal.
    static void Open(const std::string& address, std::string_view what);
    // A "mailto:" address (the feedback mail): the system's mail app opens it.
    static bool IsMail(const std::string& address);
    // The file URL of an absolute path, every byte but letters, digits, "-._~/" percent-encoded.
    static std::string FileUrl(const std::string& absolutePath);
    // An address for the log: at most 200 bytes, control characters shown as '?'.
    static std::string Shown(const std::string& address);
};

} // namespace pictavo
