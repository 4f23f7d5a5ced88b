#pragma once
// RunRecord: a recorded run as it is kept in a file (cinema --record FILE, --replay FILE): what the run
// was started with, the data files it found, the random generator's state, then frame by frame every
// frame time, screen size, device input, reading from outside and notification, with checks of the
// engine's state along the way.
//
// The file, format version 1. Little-endian throughout; "uvar" is an unsigned LEB128 number (at most
// 10 bytes), "svar" a signed one in zigzag form, "f32" the 4 bytes of an IEEE-754 float, "u64" 8 bytes,
// "str" a uvar length and that many bytes.
//
//   magic     8 bytes "CINEREC" and a newline
//   version   uvar: 1
//   'H'       uvar count, then count pairs (str key, str value): how the run was started
//   'D'       str name, str bytes: one data file as the run found it (a plain name; none or several)
//   'R'       4 x u32: the random generator's state at the start
//   then the run, in the order it happened, each entry a tag byte and its fields:
//   'F' frame        f32 frame time (finite, 0 or more): a frame starts
//   'S' screen       uvar width, uvar height (1 to 65535), f32 dots per inch (finite, > 0)
//   'I' input        uvar count (1 or more), then count events: this frame's device input
//   'V' reading      u8 channel (OutsideChannel), svar value
//   'T' text         u8 channel, str text
//   'A' arrival      u8 channel, str what
//   'N' notification u8 kind (Notification), u8 value (0 or 1)
//   'C' check        u64: Engine::StateChecksum at the end of the frame
//   'E' end          uvar frames (the number of 'F' entries), u64 FNV-1a digest of every byte before
//                    the 'E'; nothing follows it
//
// An input event is a u8 type (InputEvent::Type) and its fields: MouseMove f32 x, f32 y; MouseButton
// svar button, u8 down, f32 x, f32 y; MouseWheel f32 x, f32 y; Touch svar finger, u8 phase, f32 x, f32 y;
// Key uvar key, u8 down, u8 repeat; GamepadButton svar button, u8 down; GamepadAxis u8 axis, f32 value;
// Text str; ReleaseAll nothing. Floats are finite; numbers fit their fields.
//
// Rules of reading (the file comes from outside):
//   D1. Decode checks every byte before anything is used: a damaged, cut or foreign file, or one of
//       another format version, fails with its reason and hands back an empty record.
//   D2. Data file names are plain names (IsPlainFileName): no folder, no "." or "..", no NUL; a
//       name may appear once.
//   D3. No count or length may exceed what the file holds, no file exceeds kMaxFileBytes, and every
//       number must fit its field; a mark of a kind this version does not know is an error, never
//       skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Outside.h"
#include "platform/core/Random.h"
#include "platform/input/InputEvent.h"

namespace Platform {

struct DataFile {
    std::string name;  // a plain file name inside the data folder
    std::string bytes;
    bool operator==(const DataFile&) const = default;
};

// One entry of the run part of a record.
struct RunEntry {
    enum class Kind : char {
        Frame = 'F',
        Screen = 'S',
        Input = 'I',
        Reading = 'V',
        Text = 'T',
        Arrival = 'A',
        Notice = 'N',
        Check = 'C',
    };
    Kind kind = Kind::Frame;
    float seconds = 0.0f;                                // Frame
    int width = 0;                                       // Screen
    int height = 0;                                      // Screen
    float dpi = 0.0f;                                    // Screen
    std::vector<InputEvent> events;                      // Input
    OutsideChannel channel = OutsideChannel::WallClock;  // Reading, Text, Arrival
    std::int64_t value = 0;                              // Reading
    std::string text;                                    // Text, Arrival
    Notification notice = Notification::Pause;           // Notice
    bool flag = false;                                   // Notice
    std::uint64_t checksum = 0;                          // Check
};

// Appends entries to the run part of a record.
class RunEntryWriter {
  public:
    explicit RunEntryWriter(std::string& out) : _out(out) {}
    void Frame(float seconds);
    void Screen(int width, int height, float dpi);
    void Input(const std::vector<InputEvent>& events);
    void Reading(OutsideChannel channel, std::int64_t value);
    void Text(OutsideChannel channel, std::string_view text);
    void Arrival(OutsideChannel channel, std::string_view what);
    void Notice(Notification kind, bool value);
    void Check(std::uint64_t checksum);

  private:
    std::string& _out;
};

// Reads the run part of a record entry by entry.
class RunEntryReader {
  public:
    explicit RunEntryReader(std::string_view entries) : _in(entries) {}
    // The next entry into `e`; false at the end, or with `error` set when the bytes are not an entry.
    [[nodiscard]] bool Next(RunEntry& e, std::string& error);
    [[nodiscard]] bool atEnd() const { return _at >= _in.size(); }
    // Bytes read so far, and the tag of the next entry (0 at the end).
    [[nodiscard]] std::size_t position() const { return _at; }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : _in[_at]; }

  private:
    std::string_view _in;
    std::size_t _at = 0;
};

struct RunRecord {
    static constexpr std::uint32_t kVersion = 1;
    // The largest record file read (bytes); its data files are limited at recording.
    static constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;

    std::vector<std::pair<std::string, std::string>> header;  // in the order given
    std::vector<DataFile> files;
    Random::State random;
    std::string entries;  // the run part, from its first entry to the last before the end
    long frames = 0;      // 'F' entries in `entries`

    // The value of a header key; null when absent.
    [[nodiscard]] const std::string* Find(std::string_view key) const;
    // The whole file.
    [[nodiscard]] std::string Encode() const;
    // Reads a whole file into `out`; false with the reason in `error` (out is then left empty).
    [[nodiscard]] static bool Decode(std::string_view bytes, RunRecord& out, std::string& error);
};

// Whether a data file name is a plain name: not empty, at most 255 bytes, no '/', '\\' or NUL, not "."
// or "..".
[[nodiscard]] bool IsPlainFileName(std::string_view name);

}  // namespace Platform
