#pragma once
// Writing text from inside a signal handler: no allocation, no stdio, no locks; only write(2) on
// buffers of the caller's (see CrashReport.h, C2).
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Cinema {

// Writes all n bytes (retrying after signals); gives up quietly on an error, such as a full disk.
inline void WriteAll(int fd, const char* p, std::size_t n) {
    while (fd >= 0 && n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Text put together in a buffer on the stack and written to a descriptor when the buffer fills, on
// Flush and at the end of its life. A descriptor below 0 swallows everything.
class SignalSafeOut {
  public:
    explicit SignalSafeOut(int fd) : _fd(fd) {}
    ~SignalSafeOut() { Flush(); }
    SignalSafeOut(const SignalSafeOut&) = delete;
    SignalSafeOut& operator=(const SignalSafeOut&) = delete;

    SignalSafeOut& Text(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (_used == sizeof _buffer) Flush();
            _buffer[_used++] = s[i];
        }
        return *this;
    }
    SignalSafeOut& Text(const char* s) { return Text(s, std::strlen(s)); }
    SignalSafeOut& Number(std::uint64_t v, int minDigits = 1) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0 && n < 24);
        while (n < minDigits && n < 24) digits[n++] = '0';
        while (n > 0) Text(&digits[--n], 1);
        return *this;
    }
    SignalSafeOut& Hex(std::uint64_t v) {
        char digits[20];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[v & 0xf];
            v >>= 4;
        } while (v != 0);
        Text("0x");
        while (n > 0) Text(&digits[--n], 1);
        return *this;
    }
    void Flush() {
        WriteAll(_fd, _buffer, _used);
        _used = 0;
    }

  private:
    int _fd;
    char _buffer[1024];
    std::size_t _used = 0;
};

inline void FormatHex(std::uint64_t v, char* out, std::size_t size) {
    char digits[20];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v & 0xf];
        v >>= 4;
    } while (v != 0);
    std::size_t i = 0;
    if (size < 4) return;
    out[i++] = '0';
    out[i++] = 'x';
    while (n > 0 && i + 1 < size) out[i++] = digits[--n];
    out[i] = '\0';
}

}  // namespace Cinema
