#pragma once
// The tools of the picture, one of them active at a time.

namespace zra {

enum class ToolKind { Cursor, Zoom, Eyedropper, Pen };

// The mouse button a tool hears of.
enum class PointerButton { Left, Right };

}  // namespace zra
