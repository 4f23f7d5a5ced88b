#pragma once
// LogFile: every run's log, kept in the data folder for the player to find (or send) without a
// terminal.
//
// Rules:
//   L1. Open keeps the previous run's "cinema.log" as "cinema-prev.log" (replacing the one before)
//       and starts a new "cinema.log".
//   L2. The file begins with three lines: "Cinema <build version>", "Date: <local date and time with
//       its UTC offset>" and "GL renderer: <vendor / renderer / version>" ("none (headless run)"
//       where there is no GL context).
//   L3. Every log line that reaches the console reaches the file too, as the console prints it
//       ("[info] text"), each written to the file at once (no buffer of our own), so a crash or a kill
//       loses none of the lines already written.
//   L4. Lines logged before the renderer is known are held back and written right after its line, so
//       the header stays on top; more than kMaxHeldLines of them are written at once instead, and the
//       renderer's line follows whenever it comes.
//   L5. A file that cannot be opened, or a previous log that cannot be kept, is one console error or
//       warning; the game runs on (without a log file in the first case).
#include <string>
#include <vector>

namespace Cinema {

class LogFile {
  public:
    static constexpr const char* kFileName = "cinema.log";
    static constexpr const char* kPreviousName = "cinema-prev.log";
    // Lines held back at most while waiting for the renderer (L4).
    static constexpr std::size_t kMaxHeldLines = 200;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Starts the log in `folder` (L1, L2) and adds the log sink (L3). False, with an error on the
    // console, when the file cannot be made (L5). Opening an open log closes it first.
    [[nodiscard]] bool Open(const std::string& folder, const std::string& version);
    // The GL context's description (empty: none); writes the header's last line (L2, L4). Only the
    // first call counts.
    void SetRenderer(const std::string& description);
    // Writes what is held back, removes the sink and closes the file. Safe to call twice.
    void Close();

    [[nodiscard]] bool isOpen() const { return _fd >= 0; }
    // The open file's descriptor (appending), or -1; valid until Close.
    [[nodiscard]] int fd() const { return _fd; }
    [[nodiscard]] const std::string& path() const { return _path; }

  private:
    void WriteLine(const std::string& line);
    void Release();

    int _fd = -1;
    int _sink = 0;
    std::string _path;
    bool _rendererKnown = false;
    bool _holding = false;  // lines wait for the renderer's line (L4)
    std::vector<std::string> _held;
};

}  // namespace Cinema
