/*
 * Turns a player's progress into a code that can be typed, and back. Encode lists the fields as
 * digits of differing radix, folds them into one big number and spells that in base 31 between a
 * header (version and length) and three check characters. Decode goes the same way backwards, and
 * when the check fails it tries small repairs to tell the player where the slip is. A code carries
 * no field names or tags, so Write and Read have to handle the same fields with the same radixes
 * in the same order.
 */
#include "game/data/ProgressCode.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace pictavo {
namespace {
constexpr int kBase = 31;
constexpr int kWeightModulus = 953; // prime, below 31 * 31: the weighted sum fits two characters
constexpr int kHeader = 5;          // "PV", version, length (two characters)
constexpr int kCheck = 3;
constexpr size_t kLongestName = 64;
// A letter is stored as its position plus one, so reordering this string changes how names in
// existing codes read.
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyz0123456789_-";
// It also stops the read of a number that has run out, which would give zero bits without end.
constexpr int kUnaryLimit = 63; // an Exp-Golomb prefix longer than this was not written by us

// An unsigned number of any size, in 32-bit limbs, least significant first.
class BigNumber {
public:
    void MulAdd(uint32_t factor, uint32_t add) {
        uint64_t carry = add;
        for (uint32_t& limb : limbs_) {
            const uint64_t v = uint64_t(limb) * factor + carry;
            limb = uint32_t(v);
            carry = v >> 32;
        }
        if (carry) limbs_.push_back(uint32_t(carry));
    }
    // Divides in place and returns the remainder, by long division from the top limb down; rest
    // stays below divisor, so each quotient fits its limb.
    uint32_t DivMod(uint32_t divisor) {
        uint64_t rest = 0;
        for (size_t i = limbs_.size(); i-- > 0;) {
            const uint64_t v = (rest << 32) | limbs_[i];
            limbs_[i] = uint32_t(v / divisor);
            rest = v % divisor;
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
        return uint32_t(rest);
    }
    bool IsZero() const { return limbs_.empty(); }

private:
    // No zero limb at the top: zero is the empty list, which IsZero relies on.
    std::vector<uint32_t> limbs_;
};

// Fields in mixed radix: the first field written is the first read (the least significant digit).
class FieldWriter {
public:
    // value must be below radix, or it would spill into the fields written after it.
    void Put(uint32_t value, uint32_t radix) { fields_.push_back({value, radix}); }
    void Bit(bool b) { Put(b ? 1 : 0, 2); }
    // Exp-Golomb: the bit length of v + 1 in unary, then its bits below the top one.
    void Count(uint64_t v) {
        // The added 1 gives zero a top bit too. For v = 4, x is 5 (binary 101) and width 3: the
        // bits 0 0 1 and then 0 1; for v = 0 a single 1.
        const uint64_t x = v + 1;
        const int width = int(std::bit_width(x));
        for (int i = 1; i < width; ++i) Bit(false);
        Bit(true);
        for (int i = width - 2; i >= 0; --i) Bit((x >> i) & 1);
    }
    // Folds the sign into the lowest bit, so small amounts of either sign stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void Signed(int64_t v) { Count(v >= 0 ? uint64_t(v) * 2 : uint64_t(-(v + 1)) * 2 + 1); }
    BigNumber Number() const {
        BigNumber n;
        // Backwards, so that the first field ends up lowest. Fields 2 of radix 3 and 1 of radix 4
        // give 1, then 1 * 3 + 2 = 5; reading takes 5 % 3 = 2 and leaves 1.
        for (size_t i = fields_.size(); i-- > 0;) n.MulAdd(fields_[i].radix, fields_[i].value);
        return n;
    }

private:
    struct Field {
        uint32_t value, radix;
    };
    std::vector<Field> fields_;
};

class FieldReader {
public:
    explicit FieldReader(BigNumber n) : n_(std::move(n)) {}
    // The radix has to be the one the field was written with; another one garbles this field and
    // those after it.
    uint32_t Get(uint32_t radix) { return n_.DivMod(radix); }
    bool Bit() { return Get(2) == 1; }
    std::optional<uint64_t> Count() {
        int width = 1;
        while (!Bit())
            if (++width > kUnaryLimit) return std::nullopt;
        uint64_t x = 1;
        for (int i = 1; i < width; ++i) x = (x << 1) | (Bit() ? 1 : 0);
        return x - 1;
    }
    std::optional<int64_t> Signed() {
        const auto v = Count();
        if (!v) return std::nullopt;
        return (*v & 1) ? -int64_t(*v >> 1) - 1 : int64_t(*v >> 1);
    }
    bool Finished() const { return n_.IsZero(); }

private:
    BigNumber n_;
};

int ValueOf(char c) {
    const size_t i = ProgressCode::kAlphabet.find(c);
    return i == std::string_view::npos ? -1 : int(i);
}

CodePlace PlaceOf(int index) { return {index / ProgressCode::kGroup + 1, index % ProgressCode::kGroup + 1}; }

// ---- fields ---------------------------------------------------------------------------------------

bool PutName(FieldWriter& w, const std::string& name) {
    if (name.size() > kLongestName) return false;
    for (char c : name)
        if (kNameLetters.find(c) == std::string_view::npos) return false;
    // Letters take 1 to 38, which leaves 0 to mark the end of the name.
    for (char c : name) w.Put(uint32_t(kNameLetters.find(c) + 1), uint32_t(kNameLetters.size() + 1));
    w.Put(0, uint32_t(kNameLetters.size() + 1));
    return true;
}

std::optional<std::string> GetName(FieldReader& r) {
    std::string name;
    for (;;) {
        const uint32_t v = r.Get(uint32_t(kNameLetters.size() + 1));
        if (v == 0) return name;
        if (name.size() == kLongestName) return std::nullopt;
        name += kNameLetters[v - 1];
    }
}

// A name from a table by its number, the number past the table followed by the name spelled out.
bool PutListed(FieldWriter& w, const std::string& name, const std::vector<std::string_view>& table) {
    // A name not found gets table.size(): for the twelve categories 12 of radix 13, after which
    // PutName spells it.
    const auto it = std::find(table.begin(), table.end(), name);
    w.Put(uint32_t(it - table.begin()), uint32_t(table.size() + 1));
    return it != table.end() || PutName(w, name);
}

std::optional<std::string> GetListed(FieldReader& r, const std::vector<std::string_view>& table) {
    const uint32_t i = r.Get(uint32_t(table.size() + 1));
    if (i < table.size()) return std::string(table[i]);
    return GetName(r);
}

// absent, false, true
void PutSwitch(FieldWriter& w, const std::optional<bool>& v) { w.Put(!v ? 0 : *v ? 2 : 1, 3); }
std::optional<bool> GetSwitch(FieldReader& r) {
    const uint32_t v = r.Get(3);
    return v == 0 ? std::nullopt : std::optional<bool>(v == 2);
}

constexpr int32_t kTextSizes[] = {100, 125, 150};

bool Fits(uint64_t v, int64_t most) { return v <= uint64_t(most); }

// Fails only on a name that PutName refuses, and then says so in why, which may be null; counts
// below their range are raised to its start.
bool Write(FieldWriter& w, const Progress& p, std::string* why) {
    w.Signed(p.coins);
    const ProgressSettings& s = p.settings;
    w.Bit(s.language.has_value());
    if (s.language && !PutListed(w, *s.language, ProgressCode::KnownLanguages())) {
        if (why) *why = "the language \"" + *s.language + "\" is not a name a code can hold";
        return false;
    }
    PutSwitch(w, s.sounds);
    PutSwitch(w, s.music);
    PutSwitch(w, s.vibrate);
    PutSwitch(w, s.reducedMotion);
    const auto size = std::find(std::begin(kTextSizes), std::end(kTextSizes), s.textSize.value_or(0));
    w.Put(size == std::end(kTextSizes) ? 0 : uint32_t(size - std::begin(kTextSizes) + 1), 4);

    w.Count(p.categories.size());
    for (const ProgressCategory& c : p.categories) {
        if (!PutListed(w, c.name, ProgressCode::KnownCategories())) {
            if (why) *why = "the category \"" + c.name + "\" is not a name a code can hold";
            return false;
        }
        // Levels count from 1 and are stored from 0, so the first level takes a single bit; Read
        // adds the 1 back.
        w.Count(uint64_t(std::max(c.currentLevel, 1) - 1));
        w.Count(uint64_t(std::max(c.lettersOppened, 0)));
        w.Bit(c.isLettersRemoved);
        w.Count(c.revealedLettersIndex.size());
        for (int32_t slot : c.revealedLettersIndex) w.Count(uint64_t(std::max(slot, 0)));
    }

    w.Bit(p.daily.has_value());
    if (p.daily) {
        const ProgressDaily& d = *p.daily;
        w.Put(uint32_t(std::clamp(d.day, 0, 7)), 8);
        w.Count(uint64_t(std::max<int64_t>(d.dueMinute, 0)));
        w.Bit(d.jump.has_value());
        if (d.jump) {
            // Kept as differences from dueMinute, because Count takes about two bits for each bit
            // of the value: a difference of -60 is stored as 119 and needs 13 bits.
            w.Signed(d.jump->atMinute - d.dueMinute);
            w.Signed(d.jump->dueBeforeMinute - d.dueMinute);
            w.Signed(d.jump->dueSinceMinute - d.dueMinute);
        }
    }
    return true;
}

// Any field out of the range the game writes makes the whole code unreadable: a code that passes
// the check but reads wrong was not written by the game.
std::optional<Progress> Read(FieldReader& r) {
    constexpr int64_t kMaxCount = 1'000'000;   // LevelInfo::kMaxCount
    constexpr int64_t kMaxMinute = int64_t(1) << 30; // two thousand years of minutes
    Progress p;
    const auto coins = r.Signed();
    if (!coins || *coins < std::numeric_limits<int32_t>::min() || *coins > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    p.coins = int32_t(*coins);
    ProgressSettings& s = p.settings;
    if (r.Bit()) {
        s.language = GetListed(r, ProgressCode::KnownLanguages());
        if (!s.language) return std::nullopt;
    }
    s.sounds = GetSwitch(r);
    s.music = GetSwitch(r);
    s.vibrate = GetSwitch(r);
    s.reducedMotion = GetSwitch(r);
    if (const uint32_t size = r.Get(4)) s.textSize = kTextSizes[size - 1];

    const auto count = r.Count();
    if (!count || !Fits(*count, ProgressCode::kLongestCode)) return std::nullopt;
    for (uint64_t i = 0; i < *count; ++i) {
        ProgressCategory c;
        const auto name = GetListed(r, ProgressCode::KnownCategories());
        // The declarators run left to right, so level is read before solved, as Write put them. On
        // a number that has run out Count fails, which ends a loop whose count was misread.
        const auto level = r.Count(), solved = r.Count();
        if (!name || !level || !solved || !Fits(*level + 1, kMaxCount) || !Fits(*solved, kMaxCount)) return std::nullopt;
        c.name = *name;
        c.currentLevel = int32_t(*level + 1);
        c.lettersOppened = int32_t(*solved);
        c.isLettersRemoved = r.Bit();
        const auto slots = r.Count();
        if (!slots || !Fits(*slots, ProgressCode::kLongestCode)) return std::nullopt;
        for (uint64_t k = 0; k < *slots; ++k) {
            const auto slot = r.Count();
            if (!slot || !Fits(*slot, kMaxCount)) return std::nullopt;
            c.revealedLettersIndex.push_back(int32_t(*slot));
        }
        p.categories.push_back(std::move(c));
    }

    if (r.Bit()) {
        ProgressDaily d;
        d.day = int32_t(r.Get(8));
        const auto due = r.Count();
        if (!due || !Fits(*due, kMaxMinute)) return std::nullopt;
        d.dueMinute = int64_t(*due);
        if (r.Bit()) {
            const auto at = r.Signed(), before = r.Signed(), since = r.Signed();
            if (!at || !before || !since) return std::nullopt;
            // With dueMinute and each difference within 2^30 either way, the sums below cannot
            // overflow.
            for (int64_t delta : {*at, *before, *since})
                if (delta < -kMaxMinute || delta > kMaxMinute) return std::nullopt;
            d.jump = ProgressDaily::Jump{d.dueMinute + *at, d.dueMinute + *before, d.dueMinute + *since};
        }
        p.daily = d;
    }
    if (!r.Finished()) return std::nullopt;
    return p;
}

// ---- the check -------------------------------------------------------------------------------------

struct Sums {
    int plain = 0, weighted = 0;
};

// Over the first `count` values (the checked characters: version, length, progress): values 0..30.
Sums SumsOf(const std::vector<int>& checked, size_t count) {
    Sums s;
    for (size_t i = 0; i < count; ++i) {
        // Values lie within 0 to 30, so changing one of them always changes this sum.
        s.plain = (s.plain + checked[i]) % kBase;
        // The weights tell places apart, which catches swapped neighbours that leave the plain sum
        // alone: 4, 7 at the start give 4 + 14 = 18, but 7, 4 give 7 + 8 = 15.
        s.weighted = int((s.weighted + int64_t(i + 1) * checked[i]) % kWeightModulus);
    }
    return s;
}

// The values of a whole code (without "PV") pass the check.
bool Checks(const std::vector<int>& values) {
    // Six values at least: version, two of length, three of check; this keeps the indexes below in
    // range.
    if (values.size() < size_t(kHeader - 2 + kCheck)) return false;
    const Sums s = SumsOf(values, values.size() - kCheck);
    const int stored = values[values.size() - 2] * kBase + values.back();
    return values[values.size() - kCheck] == s.plain && stored == s.weighted;
}

// Declared early because FindMistake calls it. values must have passed the size test in Checks,
// since the header and the check characters are taken by index.
std::optional<Progress> ReadValues(const std::vector<int>& values);

// The index (into `values`) of the one character whose change makes the code whole, if exactly one
// change of one character (or one swap of neighbours, `swapped`) does.
std::optional<int> FindMistake(const std::vector<int>& values, bool* swapped) {
    std::vector<int> found;
    std::vector<int> trial = values;
    // The check comes first: it is cheap and guards the indexes in ReadValues. The read then drops
    // repairs whose sums fit by chance but whose fields make no sense.
    const auto whole = [&] { return Checks(trial) && ReadValues(trial).has_value(); };
    for (size_t i = 0; i < values.size(); ++i) {
        for (int v = 0; v < kBase; ++v) {
            if (v == values[i]) continue;
            trial[i] = v;
            // Two fitting values for one place go in twice, so they count as ambiguous.
            if (whole()) found.push_back(int(i));
            trial[i] = values[i];
        }
    }
    if (found.size() == 1) {
        *swapped = false;
        return found.front();
    }
    // Several single changes would do, so no place can be named; swaps are tried only when none
    // did.
    if (!found.empty()) return std::nullopt;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        if (values[i] == values[i + 1]) continue;
        std::swap(trial[i], trial[i + 1]);
        if (whole()) found.push_back(int(i));
        std::swap(trial[i], trial[i + 1]);
    }
    if (found.size() != 1) return std::nullopt;
    *swapped = true;
    return found.front();
}

std::optional<Progress> ReadValues(const std::vector<int>& values) {
    const int version = values[0];
    if (version != ProgressCode::kVersion) return std::nullopt;
    // The stored length counts "PV", which values lacks, hence the + 2 below.
    const int length = values[1] * kBase + values[2];
    if (length != int(values.size()) + 2) return std::nullopt;
    BigNumber n;
    // Encode put the lowest digit first, so the digits are taken from the last one back to index
    // 3.
    for (size_t i = values.size() - kCheck; i-- > 3;) n.MulAdd(kBase, uint32_t(values[i]));
    FieldReader reader(std::move(n));
    return Read(reader);
}
} // namespace

const std::vector<std::string_view>& ProgressCode::KnownCategories() {
    // A name's position is stored in codes and the list's size sets the radix, so adding, removing
    // or moving a name changes how existing codes read.
    static const std::vector<std::string_view> names{"animals", "food",     "nature", "home",   "travel", "fun",
                                                     "fruit",   "clothes",  "sports", "vehicles", "people", "school"};
    return names;
}

const std::vector<std::string_view>& ProgressCode::KnownLanguages() {
    static const std::vector<std::string_view> names{"english", "spanish", "turkish", "german", "french", "portuguese"};
    return names;
}

std::string ProgressCode::Grouped(std::string_view characters) {
    std::string out;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i && i % kGroup == 0) out += '-';
        out += characters[i];
    }
    return out;
}

// Decode takes this text as it is: it removes the heading and skips the line breaks.
std::string ProgressCode::FileText(const std::string& code) { return std::string(kFileHeading) + "\n" + code + "\n"; }

std::optional<std::string> ProgressCode::Encode(const Progress& progress, std::string* why) {
    FieldWriter writer;
    if (!Write(writer, progress, why)) return std::nullopt;
    BigNumber n = writer.Number();
    std::vector<int> digits;
    // The body runs before the test, so a number of zero still gives one digit.
    do digits.push_back(int(n.DivMod(kBase)));
    while (!n.IsZero());
    const int length = kHeader + int(digits.size()) + kCheck;
    if (length > kLongestCode) {
        if (why) *why = "the progress needs " + std::to_string(length) + " characters, more than a code holds";
        return std::nullopt;
    }
    std::vector<int> checked{kVersion, length / kBase, length % kBase};
    checked.insert(checked.end(), digits.begin(), digits.end());
    const Sums s = SumsOf(checked, checked.size());
    std::string characters = "PV";
    for (int v : checked) characters += kAlphabet[size_t(v)];
    characters += kAlphabet[size_t(s.plain)];
    characters += kAlphabet[size_t(s.weighted / kBase)];
    characters += kAlphabet[size_t(s.weighted % kBase)];
    return Grouped(characters);
}

// The tests run in a fixed order and the first that applies is the one reported; a code that
// passes its check is never searched for typos.
DecodedProgress ProgressCode::Decode(std::string_view text) {
    DecodedProgress out;
    CodeError& error = out.error;
    const auto fail = [&](CodeProblem problem) {
        error.problem = problem;
        return out;
    };
    if (text.size() > kLongestText) return fail(CodeProblem::TooLong);
    if (text.starts_with(kFileHeading)) text.remove_prefix(kFileHeading.size());

    // The characters, upper-cased, without the separators a player or a message may add.
    std::string characters;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '\n' || c == '\r' || c == '\t') continue;
        characters += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    if (characters.empty()) return fail(CodeProblem::Empty);
    if (!characters.starts_with("PV")) return fail(CodeProblem::NotOurs);
    // Measured again without separators; it also bounds the work of FindMistake, which tries 30
    // other values for every character.
    if (characters.size() > size_t(kLongestCode)) return fail(CodeProblem::TooLong);
    std::vector<int> values; // after "PV"
    for (size_t i = 2; i < characters.size(); ++i) {
        const int v = ValueOf(characters[i]);
        if (v < 0) {
            error.at = PlaceOf(int(i));
            // A byte of a longer UTF-8 character: the whole character is shown.
            size_t end = i + 1;
            while (end < characters.size() && (static_cast<unsigned char>(characters[end]) & 0xC0) == 0x80) ++end;
            error.character = characters.substr(i, end - i);
            return fail(CodeProblem::BadCharacter);
        }
        values.push_back(v);
    }
    // Comes before the length and check tests, which hold for the layout of this version.
    if (!values.empty() && values[0] > kVersion) {
        error.version = values[0];
        return fail(CodeProblem::NewerVersion);
    }
    const int got = int(characters.size());
    if (values.size() < size_t(kHeader - 2 + kCheck)) {
        error.got = got;
        error.expected = values.size() >= 3 ? values[1] * kBase + values[2] : 0;
        return fail(CodeProblem::Truncated);
    }
    if (Checks(values)) {
        // Sums that fit with fields that do not: no character can be blamed, so the code is
        // reported as damaged.
        out.progress = ReadValues(values);
        if (!out.progress) return fail(CodeProblem::Damaged);
        return out;
    }
    bool swapped = false;
    const std::optional<int> mistake = FindMistake(values, &swapped);
    const int expected = values[1] * kBase + values[2];
    // A length that disagrees is the code cut short (or run on), unless a mistake in the length
    // itself explains it.
    const bool inLength = mistake && (*mistake == 1 || *mistake == 2 || (swapped && *mistake == 0));
    // When the slip is in the length itself, the code goes on to be reported as a typo or swap. A
    // swap at 0 trades the version with the first length character.
    if (expected != got && !inLength) {
        error.expected = expected;
        error.got = got;
        return fail(expected > got ? CodeProblem::Truncated : CodeProblem::ExtraCharacters);
    }
    if (!mistake) return fail(CodeProblem::Typos);
    // The + 2 steps over "PV"; for a swap this is the left one of the pair.
    error.at = PlaceOf(*mistake + 2);
    error.character = std::string(1, characters[size_t(*mistake + 2)]);
    return fail(swapped ? CodeProblem::Swapped : CodeProblem::Typo);
}

} // namespace pictavo
