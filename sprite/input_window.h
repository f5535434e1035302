#pragma once
// A file read from front to back through a buffer of bounded size, so that a large file can be
// decoded without its bytes being held whole beside what they decode to; or bytes already in
// memory, through the same interface.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zra {

class InputWindow {
public:
    // Fills its span with the input's next bytes; returns how many, fewer only at the input's end.
    using Reader = std::function<std::size_t(std::span<std::uint8_t>)>;

    // All of the input, already in memory.
    explicit InputWindow(std::span<const std::uint8_t> whole);
    // The input from position start on comes from read, through a buffer of capacity bytes (at
    // least kMinCapacity).
    InputWindow(Reader read, std::size_t start, std::size_t capacity);

    static constexpr std::size_t kMinCapacity = 512;

    // The bytes present are those from position Base() on, Size() of them, at Data().
    const std::uint8_t* Data() const { return data_; }
    std::size_t Base() const { return base_; }
    std::size_t Size() const { return size_; }
    // True once the input has no bytes after those present.
    bool AtEnd() const { return atEnd_; }

    // Makes the bytes from position at on present, at least want of them unless the input ends
    // first or the buffer holds fewer, and returns how many are. Bytes before at may be dropped, so
    // at never goes back. A position past the input's end gives 0, with the window at the end.
    std::size_t Reach(std::size_t at, std::size_t want);

    // Position just past the input's last byte; reads and drops what is left of it.
    std::size_t End();

private:
    void ReadMore();

    Reader read_;
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* data_ = nullptr;
    std::size_t base_ = 0;
    std::size_t size_ = 0;
    bool atEnd_ = true;
};

}  // namespace zra
