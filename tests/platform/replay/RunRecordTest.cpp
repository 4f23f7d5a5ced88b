// The record file: every entry and input event reads back as written, and a damaged, cut or foreign
// file is refused with its reason and nothing else.
#include "platform/replay/RunRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// The values differ from field to field and include negative and fractional ones, so a swapped or
// truncated field shows up on reading back. The text is 4 bytes long: "h", a zero byte and the two
// UTF-8 bytes of "é".
std::vector<InputEvent> EveryKindOfEvent() {
    return {InputEvent::MouseMove({1.5f, -2.25f}),
            InputEvent::MouseButton(2, true, {640, 480}),
            InputEvent::MouseWheel({0, -3}),
            InputEvent::TouchEvent(7, TouchPhase::Canceled, {0.125f, 99}),
            InputEvent::KeyRepeat(KeyCode::LeftArrow),
            InputEvent::Key(KeyCode::Escape, false),
            InputEvent::GamepadButton(14, true),
            InputEvent::GamepadAxisEvent(GamepadAxis::RightTrigger, 0.75f),
            InputEvent::Text(std::string("h\0é", 4)),
            InputEvent::ReleaseAll()};
}

// A record with one entry of each kind.
RunRecord Sample() {
    RunRecord r;
    r.header = {{"scene", "Stacks"}, {"seed", "42"}, {"empty", ""}};
    r.files = {{"gamedata.json", "{\"Version\":1}"}, {"prefs.db", std::string("SQLite\0\x01", 8)}};
    r.random.words = {1, 2, 3, 0xFFFFFFFFu};
    // The writer appends straight into r.entries, so the order of the calls below is the order in
    // which the entries are read back.
    RunEntryWriter w(r.entries);
    // Negative and far beyond 32 bits, so both the sign and the full width of a reading are
    // exercised.
    w.Reading(OutsideChannel::WallClock, -1'700'000'000'000'000);
    w.Frame(1.0f / 60.0f);
    w.Screen(540, 960, 160.0f);
    w.Input(EveryKindOfEvent());
    w.Text(OutsideChannel::DeviceModel, std::string("Phone\0X", 7));
    w.Arrival(OutsideChannel::WebAnswer, "answer");
    w.Notice(Notification::Focus, false);
    w.Check(0x0123456789ABCDEFull);
    w.Frame(0.0f);
    // Set by hand to match the two Frame calls above, since Decode refuses a record whose count
    // differs from its frames.
    r.frames = 2;
    return r;
}

// Compares the fields of both events whatever their type, so a field that the type doesn't use
// must come back with its default. Floats are compared exactly, because reading back must not
// change a bit.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.position == b.position && a.scroll == b.scroll && a.button == b.button &&
           a.fingerId == b.fingerId && a.phase == b.phase && a.key == b.key && a.axis == b.axis &&
           a.value == b.value && a.down == b.down && a.repeat == b.repeat && a.text == b.text;
}

TEST(RunRecordFile, EveryEntryAndEventReadsBackAsWritten) {
    const RunRecord written = Sample();
    RunRecord read;
    std::string error;
    ASSERT_TRUE(RunRecord::Decode(written.Encode(), read, error)) << error;
    EXPECT_EQ(read.header, written.header);
    EXPECT_EQ(read.files, written.files);
    EXPECT_EQ(read.random, written.random);
    EXPECT_EQ(read.frames, 2);
    ASSERT_NE(read.Find("seed"), nullptr);
    EXPECT_EQ(*read.Find("seed"), "42");
    EXPECT_EQ(read.Find("none"), nullptr);

    RunEntryReader reader(read.entries);
    // Nine, one for each writer call in Sample().
    std::vector<RunEntry> e(9);
    for (RunEntry& entry : e) ASSERT_TRUE(reader.Next(entry, error)) << error;
    // Running out of entries and hitting a bad one both return false; an empty error is what marks
    // the normal end.
    EXPECT_FALSE(reader.Next(e[0], error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(e[0].kind, RunEntry::Kind::Reading);
    EXPECT_EQ(e[0].channel, OutsideChannel::WallClock);
    EXPECT_EQ(e[0].value, -1'700'000'000'000'000);
    EXPECT_EQ(e[1].kind, RunEntry::Kind::Frame);
    EXPECT_EQ(e[1].seconds, 1.0f / 60.0f);
    EXPECT_EQ(e[2].kind, RunEntry::Kind::Screen);
    EXPECT_EQ(e[2].width, 540);
    EXPECT_EQ(e[2].height, 960);
    EXPECT_EQ(e[2].dpi, 160.0f);
    ASSERT_EQ(e[3].kind, RunEntry::Kind::Input);
    const std::vector<InputEvent> events = EveryKindOfEvent();
    ASSERT_EQ(e[3].events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(SameEvent(e[3].events[i], events[i])) << i;
    EXPECT_EQ(e[4].kind, RunEntry::Kind::Text);
    EXPECT_EQ(e[4].text, std::string("Phone\0X", 7));
    EXPECT_EQ(e[5].kind, RunEntry::Kind::Arrival);
    EXPECT_EQ(e[5].channel, OutsideChannel::WebAnswer);
    EXPECT_EQ(e[5].text, "answer");
    EXPECT_EQ(e[6].kind, RunEntry::Kind::Notice);
    EXPECT_EQ(e[6].notice, Notification::Focus);
    EXPECT_FALSE(e[6].flag);
    EXPECT_EQ(e[7].kind, RunEntry::Kind::Check);
    EXPECT_EQ(e[7].checksum, 0x0123456789ABCDEFull);
    EXPECT_EQ(e[8].kind, RunEntry::Kind::Frame);
}

// ---- damaged files ----

// Raw pieces of a file, to build ones that the writer never makes.
std::string Uvar(std::uint64_t v) {
    std::string s;
    // Writes seven bits per byte, lowest first, with the high bit set while more follow. For
    // example 1000 = 7 * 128 + 104 becomes 0xE8 0x07; values below 0x80 take one byte and 0 is a
    // single zero byte.
    while (v >= 0x80) {
        s.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    s.push_back(static_cast<char>(v));
    return s;
}
// The length goes in front instead of a terminator, so the text may contain zero bytes.
std::string Str(const std::string& s) {
    return Uvar(s.size()) + s;
}
// Lowest byte first, whatever the machine's own byte order: Fixed(2, 4) gives 02 00 00 00.
std::string Fixed(std::uint64_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return s;
}
// Copies the bit pattern instead of converting the value, so NaN, infinity and negative numbers
// reach the decoder unchanged.
std::string F32(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return Fixed(bits, 4);
}
const std::string kMagic("CINEREC\n", 8);
// The random state is the tag "R" and four 32-bit words. They are not all zero, because the
// decoder refuses such a state.
const std::string kRandom = "R" + Fixed(1, 4) + Fixed(2, 4) + Fixed(3, 4) + Fixed(4, 4);

// 64-bit FNV-1a. The loop variable is unsigned so that bytes from 0x80 up are not sign-extended
// before the XOR.
std::uint64_t Fnv(const std::string& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return h;
}
// A whole file around `middle` (data files, random state and entries), with a right end mark.
std::string File(const std::string& middle, long frames) {
    // Format 1 and a header with no entries; whatever `middle` holds follows directly.
    const std::string body = kMagic + Uvar(1) + "H" + Uvar(0) + middle;
    // The digest covers the body but not the end mark or the frame count, so a wrong count still
    // has a matching digest and has to be caught by comparing it with the frames.
    return body + "E" + Uvar(static_cast<std::uint64_t>(frames)) + Fixed(Fnv(body), 8);
}

TEST(RunRecordFile, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::string good = File(kRandom + "F" + F32(0.5f), 1);
    std::string flipped = good;
    // Counting from the end: 8 digest bytes, 1 for the count, 1 for "E", then the 4 bytes of the
    // float, so 12 back is its third byte. The flip turns 0.5 into 0.50390625, still a valid frame
    // time, which leaves the digest as the one thing that can reveal it.
    flipped[flipped.size() - 12] ^= 0x01;  // inside the frame time
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // Cases built with File() carry a correct digest, so the fault they name is what gets them
    // refused, not general damage. Those built from kMagic directly stop early with no end mark:
    // their error must come up while reading forward, which is how a newer format can be reported
    // without understanding the rest. In the overlong number all 11 bytes say that more follow,
    // while 64 bits need at most 10.
    const Case cases[] = {
        {"empty", "", "the file is not a cinema recording"},
        {"foreign", "PNG\r\n\x1a\n and more", "the file is not a cinema recording"},
        {"newer", kMagic + Uvar(2),
         "the recording was made by a newer build (format 2; this build reads format 1)"},
        {"format zero", kMagic + Uvar(0), "the recording has an unknown format (0)"},
        {"no header", kMagic + Uvar(1) + "R", "the recording has no header"},
        {"overlong number", kMagic + std::string(11, '\x80'), "a number is too large"},
        {"header past the end", kMagic + Uvar(1) + "H" + Uvar(1000),
         "the header has more entries than the file holds"},
        {"no random state", File("F" + F32(0.5f), 1), "the recording has no random state after its header"},
        {"file into a parent folder", File("D" + Str("../prefs.db") + Str("x") + kRandom, 0),
         "a data file of the recording has a name that is not a plain file name"},
        {"file into a sub-folder", File("D" + Str("a/b") + Str("x") + kRandom, 0),
         "a data file of the recording has a name that is not a plain file name"},
        {"file twice", File("D" + Str("a") + Str("x") + "D" + Str("a") + Str("y") + kRandom, 0),
         "the recording holds the data file a twice"},
        {"zero random state", File("R" + Fixed(0, 8) + Fixed(0, 8), 0),
         "the recording's random state is not one the generator can be in"},
        {"unknown entry", File(kRandom + "Z", 0), "an unknown entry (byte 90)"},
        {"unknown reading", File(kRandom + "V" + Fixed(99, 1) + Uvar(0), 0),
         "an unknown kind of reading (99)"},
        {"negative frame time", File(kRandom + "F" + F32(-1.0f), 1), "a frame time is negative"},
        {"frame time not a number", File(kRandom + "F" + F32(std::nanf("")), 1), "a number is not finite"},
        {"screen of no size", File(kRandom + "S" + Uvar(0) + Uvar(10) + F32(160), 0),
         "a screen size is out of range"},
        {"input with no events", File(kRandom + "I" + Uvar(0), 0),
         "an input entry has a wrong number of events"},
        {"unknown key",
         File(kRandom + "I" + Uvar(1) + Fixed(4, 1) + Uvar(5000) + Fixed(1, 1) + Fixed(0, 1), 0),
         "an unknown key"},
        {"position not a number",
         File(kRandom + "I" + Uvar(1) + Fixed(0, 1) + F32(std::numeric_limits<float>::infinity()) + F32(0),
              0),
         "a number is not finite"},
        {"yes-or-no of 2", File(kRandom + "N" + Fixed(1, 1) + Fixed(2, 1), 0), "a yes-or-no value is 2"},
        {"unknown notification", File(kRandom + "N" + Fixed(9, 1) + Fixed(1, 1), 0),
         "an unknown notification"},
        {"wrong frame count", File(kRandom + "F" + F32(0.5f), 3),
         "the recording's frame count does not match its frames"},
        {"bytes after the end", good + "x", "the recording has bytes after its end mark"},
        {"flipped bit", flipped, "the recording is damaged (its digest does not match)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunRecord out;
        // A value that a fresh record doesn't have, so the check below proves that a failed Decode
        // resets the output and leaves no half-read parts in it.
        out.frames = 99;
        std::string error;
        EXPECT_FALSE(RunRecord::Decode(c.bytes, out, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(out.header.empty() && out.files.empty() && out.entries.empty() && out.frames == 0);
    }
    RunRecord out;
    std::string error;
    // The counterpart to the cases: the helpers do build a file that Decode accepts, so the
    // refusals above come from the faults put in.
    EXPECT_TRUE(RunRecord::Decode(good, out, error)) << error;
}

TEST(RunRecordFile, EveryCutOfAFileIsRefused) {
    const std::string whole = Sample().Encode();
    // Runs from the empty file up to one byte short of the whole, so cuts fall inside numbers,
    // texts and the digest as well as between entries. The asserts stop at the first length that
    // fails.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        RunRecord out;
        std::string error;
        ASSERT_FALSE(RunRecord::Decode(std::string_view(whole).substr(0, n), out, error)) << n;
        ASSERT_FALSE(error.empty()) << n;
    }
}

TEST(RunRecordFile, PlainFileNames) {
    // Dots are refused only when they are the whole name, so "..x" and "x.." pass. The longest
    // name allowed is 255 bytes; 256 is in the list below.
    const std::vector<std::string> plain = {"prefs.db", "gamedata.json", "a",
                                            "..x",      "x..",           std::string(255, 'n')};
    for (const std::string& ok : plain) EXPECT_TRUE(IsPlainFileName(ok)) << ok;
    // Both kinds of slash are refused on every platform, and so is a zero byte, at which a C file
    // call would cut the name short. Its explicit length keeps that byte in the test string.
    const std::vector<std::string> notPlain = {
        "", ".", "..", "a/b", "/etc", "a\\b", std::string("a\0b", 3), std::string(256, 'n')};
    for (const std::string& bad : notPlain) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

}  // namespace
