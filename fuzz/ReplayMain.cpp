// Replays files through one fuzz target, as libFuzzer would replay a corpus, for builds without
// libFuzzer: CTest runs every target over the files the game ships, so the targets keep compiling
// and every shipped file keeps every promise the targets check.
//   fuzz_replay_TARGET [--prefixes BYTES] FILE...
// --prefixes feeds each file once per byte of BYTES, that byte first (the language target reads
// where the file lies from its first byte).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size);

int main(int argc, char** argv) {
    std::string prefixes;
    int fed = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--prefixes") == 0 && i + 1 < argc) {
            prefixes = argv[++i];
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 2;
        }
        const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::vector<std::string> inputs = prefixes.empty() ? std::vector<std::string>{content} : [&] {
            std::vector<std::string> each;
            for (char p : prefixes) each.push_back(p + content);
            return each;
        }();
        for (const std::string& input : inputs) {
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
            ++fed;
        }
    }
    std::printf("replay: %d inputs, no broken promise\n", fed);
    return fed > 0 ? 0 : 2;
}
