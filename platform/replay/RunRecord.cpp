// The record file. Sections: encoding primitives, entries, the whole file.
#include "platform/replay/RunRecord.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {

namespace {

// The length is given, so the terminating zero is not part of the mark. A copy whose line feeds
// were turned into CR LF no longer matches it.
constexpr std::string_view kMagic("CINEREC\n", 8);
// The highest type ReadEvent() accepts, so ReleaseAll has to stay the last enumerator; a type
// added after it would be refused on reading.
constexpr int kInputTypeLast = static_cast<int>(InputEvent::Type::ReleaseAll);
constexpr int kScreenLimit = 65535;

// ---- encoding primitives ----

void PutU8(std::string& out, std::uint8_t v) {
    out.push_back(static_cast<char>(v));
}
void PutUvar(std::string& out, std::uint64_t v) {
    // Seven bits per byte, lowest first, with the top bit meaning that more follow: 300 becomes AC
    // 02. Values below 128 take one byte.
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
void PutSvar(std::string& out, std::int64_t v) {
    // Zigzag coding puts the sign in the lowest bit, so small negative numbers stay short: 0, -1,
    // 1, -2 become 0, 1, 2, 3. The left shift is done unsigned so that large values cannot
    // overflow.
    PutUvar(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}
void PutFixed(std::string& out, std::uint64_t v, int bytes) {
    // Lowest byte first whatever the machine's own order: 0x01020304 in 4 bytes is written 04 03
    // 02 01.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutF32(std::string& out, float f) {
    std::uint32_t bits = 0;
    // Copies the bit pattern, so a float comes back exactly; 1.0f is 0x3f800000 and is written 00
    // 00 80 3f.
    std::memcpy(&bits, &f, sizeof bits);
    PutFixed(out, bits, 4);
}
void PutStr(std::string& out, std::string_view s) {
    // The length goes first, so the text may hold any byte, zero included.
    PutUvar(out, s.size());
    out.append(s);
}

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The 64-bit FNV-1a hash: xor, then multiply, wrapping at 64 bits. Reading the bytes as
    // unsigned char matters, since a signed one from 0x80 up would set the high bits of `h` in the
    // xor.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Reads primitives from a byte range; every read checks what is left and fails once for good.
class Cursor {
  public:
    // The position is the caller's own variable and moves as values are read. Next() relies on
    // this to advance its reader, and Decode() to move an existing cursor past the run part. It
    // must never exceed the size of `in`, because the checks below subtract it from that size.
    Cursor(std::string_view in, std::size_t& at) : _in(in), _at(at) {}

    bool U8(std::uint8_t& v) {
        if (_at >= _in.size()) return Fail("the recording ends in the middle of an entry");
        v = static_cast<std::uint8_t>(_in[_at++]);
        return true;
    }
    bool Bool(bool& v) {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        if (b > 1) return Fail("a yes-or-no value is " + std::to_string(b));
        v = b == 1;
        return true;
    }
    bool Uvar(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            // The tenth byte lands at shift 63, where one bit of room is left, so anything above
            // 1, a continuation bit included, cannot fit in 64 bits.
            if (shift == 63 && b > 1) return Fail("a number is too large");
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return Fail("a number is too large");
    }
    bool Svar(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!Uvar(u)) return false;
        // Undoes the zigzag of PutSvar(): 5 has its low bit set, so 5 >> 1 = 2 is xored with -1,
        // giving -3.
        v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    bool Int(int& v) {
        std::int64_t w = 0;
        if (!Svar(w)) return false;
        // Compared at 64 bits, before the cast could drop the high part.
        if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max())
            return Fail("a number is out of range");
        v = static_cast<int>(w);
        return true;
    }
    bool Fixed(std::uint64_t& v, int bytes) {
        if (_in.size() - _at < static_cast<std::size_t>(bytes))
            return Fail("the recording ends in the middle of an entry");
        v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(_in[_at++])) << (8 * i);
        return true;
    }
    bool F32(float& f) {
        std::uint64_t bits = 0;
        if (!Fixed(bits, 4)) return false;
        const auto b32 = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &b32, sizeof f);
        // NaN and the infinities are refused here, so the range checks made later on floats need
        // not consider them.
        if (!std::isfinite(f)) return Fail("a number is not finite");
        return true;
    }
    bool Str(std::string& s) {
        std::uint64_t n = 0;
        if (!Uvar(n)) return false;
        // Compares with what is left instead of adding n to the position, which could wrap for a
        // huge n. It also comes before the copy, so a false length allocates nothing.
        if (n > _in.size() - _at) return Fail("a text is longer than the rest of the recording");
        s.assign(_in.substr(_at, static_cast<std::size_t>(n)));
        _at += static_cast<std::size_t>(n);
        return true;
    }
    bool Channel(OutsideChannel& c) {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        // Channels count from 1, so a zero byte is refused as well.
        if (b < 1 || b > kOutsideChannelLast)
            return Fail("an unknown kind of reading (" + std::to_string(b) + ")");
        c = static_cast<OutsideChannel>(b);
        return true;
    }
    bool Fail(std::string why) {
        // Keeps the first reason. The result is always false, so a check can return it directly or
        // end a condition with it.
        if (_error.empty()) _error = std::move(why);
        return false;
    }
    [[nodiscard]] const std::string& error() const { return _error; }
    [[nodiscard]] std::size_t left() const { return _in.size() - _at; }

  private:
    std::string_view _in;
    std::size_t& _at;
    std::string _error;
};

bool ReadEvent(Cursor& c, InputEvent& e) {
    std::uint8_t type = 0;
    if (!c.U8(type)) return false;
    if (type > kInputTypeLast) return c.Fail("an unknown kind of input event (" + std::to_string(type) + ")");
    // Starts from defaults, so fields that this type does not store hold no values from an earlier
    // event.
    e = InputEvent{};
    e.type = static_cast<InputEvent::Type>(type);
    auto position = [&] { return c.F32(e.position.x) && c.F32(e.position.y); };
    switch (e.type) {
        case InputEvent::Type::MouseMove:
            return position();
        case InputEvent::Type::MouseButton:
            return c.Int(e.button) && c.Bool(e.down) && position();
        case InputEvent::Type::MouseWheel:
            return c.F32(e.scroll.x) && c.F32(e.scroll.y);
        case InputEvent::Type::Touch: {
            std::uint8_t phase = 0;
            if (!c.Int(e.fingerId) || !c.U8(phase)) return false;
            // Checked before the cast, with Canceled taken as the highest phase; the byte is
            // unsigned, so no lower check is needed.
            if (phase > static_cast<int>(TouchPhase::Canceled)) return c.Fail("an unknown touch phase");
            e.phase = static_cast<TouchPhase>(phase);
            return position();
        }
        case InputEvent::Type::Key: {
            std::uint64_t key = 0;
            if (!c.Uvar(key)) return false;
            // kKeyCodeCount is one past the last key, hence >= here, while the event type above is
            // compared with the last valid value.
            if (key >= static_cast<std::uint64_t>(kKeyCodeCount)) return c.Fail("an unknown key");
            e.key = static_cast<KeyCode>(key);
            return c.Bool(e.down) && c.Bool(e.repeat);
        }
        case InputEvent::Type::GamepadButton:
            return c.Int(e.button) && c.Bool(e.down);
        case InputEvent::Type::GamepadAxis: {
            std::uint8_t axis = 0;
            if (!c.U8(axis)) return false;
            if (axis >= static_cast<int>(GamepadAxis::Count)) return c.Fail("an unknown gamepad axis");
            e.axis = static_cast<GamepadAxis>(axis);
            return c.F32(e.value);
        }
        case InputEvent::Type::Text:
            return c.Str(e.text);
        case InputEvent::Type::ReleaseAll:
            return true;
    }
    return c.Fail("an unknown kind of input event");
}

void WriteEvent(std::string& out, const InputEvent& e) {
    // Mirrors ReadEvent(): order and encoding of the fields must change in both together. An event
    // carries no length, so one field read differently shifts all that follows.
    PutU8(out, static_cast<std::uint8_t>(e.type));
    auto position = [&] {
        PutF32(out, e.position.x);
        PutF32(out, e.position.y);
    };
    switch (e.type) {
        case InputEvent::Type::MouseMove:
            position();
            break;
        case InputEvent::Type::MouseButton:
            PutSvar(out, e.button);
            PutU8(out, e.down);
            position();
            break;
        case InputEvent::Type::MouseWheel:
            PutF32(out, e.scroll.x);
            PutF32(out, e.scroll.y);
            break;
        case InputEvent::Type::Touch:
            PutSvar(out, e.fingerId);
            PutU8(out, static_cast<std::uint8_t>(e.phase));
            position();
            break;
        case InputEvent::Type::Key:
            PutUvar(out, static_cast<std::uint64_t>(static_cast<int>(e.key)));
            PutU8(out, e.down);
            PutU8(out, e.repeat);
            break;
        case InputEvent::Type::GamepadButton:
            PutSvar(out, e.button);
            PutU8(out, e.down);
            break;
        case InputEvent::Type::GamepadAxis:
            PutU8(out, static_cast<std::uint8_t>(e.axis));
            PutF32(out, e.value);
            break;
        case InputEvent::Type::Text:
            PutStr(out, e.text);
            break;
        case InputEvent::Type::ReleaseAll:
            break;
    }
}

}  // namespace

// ---- entries ----

void RunEntryWriter::Frame(float seconds) {
    // Each entry opens with a one-byte tag that Next() switches on. No length follows it, so a
    // reader has to understand an entry to find the next one.
    PutU8(_out, 'F');
    PutF32(_out, seconds);
}
void RunEntryWriter::Screen(int width, int height, float dpi) {
    PutU8(_out, 'S');
    // Width and height must be 1 to 65535 and dpi above zero, or Next() refuses the entry.
    PutUvar(_out, static_cast<std::uint64_t>(width));
    PutUvar(_out, static_cast<std::uint64_t>(height));
    PutF32(_out, dpi);
}
void RunEntryWriter::Input(const std::vector<InputEvent>& events) {
    PutU8(_out, 'I');
    // The list must not be empty: Next() refuses a count of zero.
    PutUvar(_out, events.size());
    for (const InputEvent& e : events) WriteEvent(_out, e);
}
void RunEntryWriter::Reading(OutsideChannel channel, std::int64_t value) {
    PutU8(_out, 'V');
    PutU8(_out, static_cast<std::uint8_t>(channel));
    PutSvar(_out, value);
}
void RunEntryWriter::Text(OutsideChannel channel, std::string_view text) {
    PutU8(_out, 'T');
    PutU8(_out, static_cast<std::uint8_t>(channel));
    PutStr(_out, text);
}
void RunEntryWriter::Arrival(OutsideChannel channel, std::string_view what) {
    PutU8(_out, 'A');
    PutU8(_out, static_cast<std::uint8_t>(channel));
    PutStr(_out, what);
}
void RunEntryWriter::Notice(Notification kind, bool value) {
    PutU8(_out, 'N');
    PutU8(_out, static_cast<std::uint8_t>(kind));
    PutU8(_out, value);
}
void RunEntryWriter::Check(std::uint64_t checksum) {
    PutU8(_out, 'C');
    // Fixed width, as a checksum may use all 64 bits; the variable form would need ten bytes once
    // the top bit is set.
    PutFixed(_out, checksum, 8);
}

bool RunEntryReader::Next(RunEntry& e, std::string& error) {
    // False means either the end or a bad entry, and only a bad entry writes `error`. A caller
    // that loops on the result has to start with an empty `error` to tell them apart.
    if (atEnd()) return false;
    Cursor c(_in, _at);
    std::uint8_t tag = 0;
    (void)c.U8(tag);
    bool ok = false;
    // The tag becomes the kind unchanged, so the enumerators of Kind have to equal the tag
    // letters. It is set before the tag is checked; `e` means something only when true is
    // returned.
    e.kind = static_cast<RunEntry::Kind>(tag);
    switch (tag) {
        case 'F':
            ok = c.F32(e.seconds) && (e.seconds >= 0.0f || c.Fail("a frame time is negative"));
            break;
        case 'S': {
            std::uint64_t w = 0, h = 0;
            ok = c.Uvar(w) && c.Uvar(h) && c.F32(e.dpi);
            // Tested on the 64-bit values, so an oversized number cannot shrink into range through
            // the casts below.
            if (ok && (w < 1 || h < 1 || w > kScreenLimit || h > kScreenLimit || e.dpi <= 0.0f))
                ok = c.Fail("a screen size is out of range");
            e.width = static_cast<int>(w);
            e.height = static_cast<int>(h);
            break;
        }
        case 'I': {
            std::uint64_t n = 0;
            ok = c.Uvar(n);
            // Every event takes a byte at least.
            if (ok && (n == 0 || n > c.left())) ok = c.Fail("an input entry has a wrong number of events");
            // The caller may pass the same entry again and again, so events of an earlier input
            // entry are dropped first.
            e.events.clear();
            for (std::uint64_t i = 0; ok && i < n; ++i) {
                e.events.emplace_back();
                ok = ReadEvent(c, e.events.back());
            }
            break;
        }
        case 'V':
            ok = c.Channel(e.channel) && c.Svar(e.value);
            break;
        case 'T':
        // Text and arrival entries have the same layout; only the kind tells them apart.
        case 'A':
            ok = c.Channel(e.channel) && c.Str(e.text);
            break;
        case 'N': {
            std::uint8_t kind = 0;
            ok = c.U8(kind) && c.Bool(e.flag);
            // Notifications count from 1, with Quit taken as the last.
            if (ok && (kind < 1 || kind > static_cast<int>(Notification::Quit)))
                ok = c.Fail("an unknown notification");
            e.notice = static_cast<Notification>(kind);
            break;
        }
        case 'C': {
            ok = c.Fixed(e.checksum, 8);
            break;
        }
        default:
            ok = c.Fail("an unknown entry (byte " + std::to_string(tag) + ")");
            break;
    }
    if (!ok) {
        error = c.error();
        // Moving to the end makes the failure final: the start of the next entry is unknown, so
        // later calls find nothing more to read.
        _at = _in.size();
    }
    return ok;
}

// ---- the whole file ----

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // The length 3 is needed to include the zero byte; built from the bare literal, the view would
    // stop after the two slashes. Both slashes are refused on every platform, so a recording made
    // on one stays a plain name on another.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

const std::string* RunRecord::Find(std::string_view key) const {
    // The first match wins, as Decode() lets a key repeat. The pointer leads into `header` and
    // lasts only until that list changes.
    for (const auto& [k, v] : header) {
        if (k == key) return &v;
    }
    return nullptr;
}

std::string RunRecord::Encode() const {
    // The layout is mark, version, 'H' with the header pairs, one 'D' per data file, 'R' with the
    // random state, the entries, then 'E' with frame count and digest. Decode() expects exactly
    // this order.
    std::string out(kMagic);
    PutUvar(out, kVersion);
    PutU8(out, 'H');
    PutUvar(out, header.size());
    for (const auto& [k, v] : header) {
        PutStr(out, k);
        PutStr(out, v);
    }
    for (const DataFile& f : files) {
        PutU8(out, 'D');
        PutStr(out, f.name);
        PutStr(out, f.bytes);
    }
    PutU8(out, 'R');
    for (std::uint32_t w : random.words) PutFixed(out, w, 4);
    // The entries are encoded already and go in without a length; Decode() finds their end by
    // reading them one by one.
    out += entries;
    // Taken before the end mark is added, so it covers everything ahead of 'E' but neither the
    // mark nor the frame count.
    const std::uint64_t digest = Fnv1a(out);
    PutU8(out, 'E');
    // Must equal the number of 'F' entries in `entries`, or Decode() refuses the file.
    PutUvar(out, static_cast<std::uint64_t>(frames));
    PutFixed(out, digest, 8);
    return out;
}

bool RunRecord::Decode(std::string_view bytes, RunRecord& out, std::string& error) {
    // Cleared here and again on each failure, so a caller never sees half a recording. For the
    // same reason `bytes` must not point into `out`.
    out = RunRecord{};
    auto fail = [&](std::string why) {
        out = RunRecord{};
        error = std::move(why);
        return false;
    };
    if (bytes.size() > kMaxFileBytes) return fail("the file is larger than a recording can be");
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("the file is not a cinema recording");
    std::size_t at = kMagic.size();
    Cursor c(bytes, at);
    std::uint64_t version = 0;
    if (!c.Uvar(version)) return fail(c.error());
    // Checked before anything else is read, since the layout after this number may differ between
    // formats.
    if (version != kVersion) {
        return fail(version > kVersion
                        ? "the recording was made by a newer build (format " + std::to_string(version) +
                              "; this build reads format " + std::to_string(kVersion) + ")"
                        : "the recording has an unknown format (" + std::to_string(version) + ")");
    }
    std::uint8_t tag = 0;
    // An empty error means a byte was read but was the wrong tag; otherwise the cursor's own
    // reason is passed on.
    if (!c.U8(tag) || tag != 'H') return fail(c.error().empty() ? "the recording has no header" : c.error());
    std::uint64_t pairs = 0;
    if (!c.Uvar(pairs)) return fail(c.error());
    // Each pair takes at least two bytes, its two lengths, so a count above the bytes left cannot
    // be true.
    if (pairs > c.left()) return fail("the header has more entries than the file holds");
    for (std::uint64_t i = 0; i < pairs; ++i) {
        std::string k, v;
        if (!c.Str(k) || !c.Str(v)) return fail(c.error());
        out.header.emplace_back(std::move(k), std::move(v));
    }
    // Takes any number of data files, none included, until the 'R' tag.
    for (;;) {
        if (!c.U8(tag)) return fail(c.error());
        if (tag == 'R') break;
        if (tag != 'D') return fail("the recording has no random state after its header");
        DataFile f;
        if (!c.Str(f.name) || !c.Str(f.bytes)) return fail(c.error());
        if (!IsPlainFileName(f.name))
            return fail("a data file of the recording has a name that is not a plain file name");
        // With a repeated name, restoring would write one file over the other.
        for (const DataFile& other : out.files) {
            if (other.name == f.name) return fail("the recording holds the data file " + f.name + " twice");
        }
        out.files.push_back(std::move(f));
    }
    for (std::uint32_t& w : out.random.words) {
        std::uint64_t v = 0;
        if (!c.Fixed(v, 4)) return fail(c.error());
        w = static_cast<std::uint32_t>(v);
    }
    // The or is zero only when all four words are zero; a single set bit anywhere passes.
    if (!(out.random.words[0] | out.random.words[1] | out.random.words[2] | out.random.words[3]))
        return fail("the recording's random state is not one the generator can be in");

    // The run part: every entry must read; it ends at the 'E' that closes the file.
    const std::size_t entriesStart = at;
    // Works on its own view, so its positions count from entriesStart, while `at` stays there
    // until the end mark is found.
    RunEntryReader reader(bytes.substr(entriesStart));
    RunEntry e;
    std::string why;
    long frames = 0;
    for (;;) {
        if (reader.atEnd()) return fail("the recording ends without its end mark (it was cut short)");
        // Looked for only where an entry would start, so an 'E' inside a text or a number does not
        // end the run.
        if (reader.peek() == 'E') break;
        if (!reader.Next(e, why)) return fail(why);
        if (e.kind == RunEntry::Kind::Frame) ++frames;
    }
    // The index of the 'E' in the whole file: entries starting at 100 and 40 bytes long put it at
    // 140. Setting `at` to 141 moves the cursor `c` too, as it holds a reference to it.
    const std::size_t end = entriesStart + reader.position();
    at = end + 1;
    std::uint64_t recordedFrames = 0, digest = 0;
    if (!c.Uvar(recordedFrames) || !c.Fixed(digest, 8)) return fail(c.error());
    if (at != bytes.size()) return fail("the recording has bytes after its end mark");
    if (recordedFrames != static_cast<std::uint64_t>(frames))
        return fail("the recording's frame count does not match its frames");
    // Hashes the same range as Encode(), all bytes before 'E'. This check comes last, so every
    // read above has to cope with damaged input by itself.
    if (digest != Fnv1a(bytes.substr(0, end)))
        return fail("the recording is damaged (its digest does not match)");
    // Kept in encoded form, without the end mark, so a RunEntryReader can step through them again.
    out.entries.assign(bytes.substr(entriesStart, end - entriesStart));
    out.frames = frames;
    return true;
}

}  // namespace Platform
