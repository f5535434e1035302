#pragma once
// The tools of the picture, one of them active at a time.

namespace zra {

enum class ToolKind { Cursor, Zoom, Eyedropper, Pen };

}  // namespace zra
