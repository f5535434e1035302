#include "sprite/input_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zra {

InputWindow::InputWindow(std::span<const std::uint8_t> whole) : data_(whole.data()), size_(whole.size()) {}

InputWindow::InputWindow(Reader read, std::size_t start, std::size_t capacity)
    : read_(std::move(read)), buffer_(std::max(capacity, kMinCapacity)), base_(start), atEnd_(false) {
    data_ = buffer_.data();
}

void InputWindow::ReadMore() {
    const std::size_t got = read_(std::span(buffer_).subspan(size_));
    if (size_ + got < buffer_.size()) atEnd_ = true;
    size_ += got;
}

std::size_t InputWindow::Reach(std::size_t at, std::size_t want) {
    // Skipping forward drops whole buffers until the position is in one.
    while (!atEnd_ && at > base_ + size_) {
        base_ += size_;
        size_ = 0;
        ReadMore();
    }
    if (at > base_ + size_) return 0;
    const std::size_t from = at - base_;
    if (!atEnd_ && size_ - from < want) {
        // Only the bytes still wanted move to the front; then the buffer is filled behind them.
        std::memmove(buffer_.data(), buffer_.data() + from, size_ - from);
        base_ = at;
        size_ -= from;
        const std::size_t wanted = std::min(want, buffer_.size());
        while (!atEnd_ && size_ < wanted) ReadMore();
    }
    return base_ + size_ - at;
}

std::size_t InputWindow::End() {
    while (!atEnd_) {
        base_ += size_;
        size_ = 0;
        ReadMore();
    }
    return base_ + size_;
}

}  // namespace zra
