#pragma once
// The tools of the picture, one of them active at a time.

#include <optional>

namespace zra {

enum class ToolKind { Cursor, Zoom, Eyedropper, Pen, Line, Rectangle, FilledRectangle, Fill, Marquee };

// Every kind, in order: a view keeps one tool object of each.
inline constexpr ToolKind kToolKinds[] = {
    ToolKind::Cursor,          ToolKind::Zoom, ToolKind::Eyedropper, ToolKind::Pen, ToolKind::Line, ToolKind::Rectangle,
    ToolKind::FilledRectangle, ToolKind::Fill, ToolKind::Marquee};

// The key that picks each drawing tool, Shift held or not.
struct ToolShortcut {
    ToolKind kind;
    char key;
    bool shift;
};
inline constexpr ToolShortcut kToolShortcuts[] = {
    {ToolKind::Line, 'L', false}, {ToolKind::Rectangle, 'U', false}, {ToolKind::FilledRectangle, 'U', true},
    {ToolKind::Fill, 'G', false}, {ToolKind::Marquee, 'M', false},
};

// The tool key (an upper-case letter) picks, with Shift held or not.
inline std::optional<ToolKind> ToolForKey(char key, bool shift) {
    for (const ToolShortcut& s : kToolShortcuts) {
        if (s.key == key && s.shift == shift) return s.kind;
    }
    return std::nullopt;
}

// The mouse button a tool hears of.
enum class PointerButton { Left, Right };

}  // namespace zra
