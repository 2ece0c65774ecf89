#pragma once
// Authoring commands run from the command line (`pictavo --content-tool NAME`), never while the game
// runs. "languages" lists the language files of the streaming-assets folder and prints the languages
// the game would offer, as CheckAndWriteFilenames derives them.
#include <iosfwd>
#include <string>

namespace pictavo {

class ContentTool {
public:
    // Returns the process exit code: 0 done, 1 the command failed, 2 no such command.
    static int Run(const std::string& command, std::ostream& out);
    static int Languages(std::ostream& out);
};

} // namespace pictavo
