#pragma once
// The kinds of file the editor asks for, each with the folder it was last asked in, and the
// filters its dialogs offer.

namespace zra {

enum class FileKind { Sprite, Frame, Rectangles, Points };

// What each file dialog offers: the kinds of file its command reads or writes, as pairs of
// description and patterns separated by '|'. The open dialogs end with "*.*": a file is read by
// what it holds, and files from old disks often have names in capitals, which the patterns miss.
inline constexpr const char* kSpriteOpenFilter = "*.zra (zra,buf)|*.zra; *.buf|*.*|*.*";
inline constexpr const char* kSpriteSaveFilter = "*.zra|*.zra|*.buf|*.buf";
inline constexpr const char* kFrameOpenFilter = "*.bmp|*.bmp|*.png|*.png|*.*|*.*";
inline constexpr const char* kFrameSaveFilter = "*.bmp|*.bmp|*.png|*.png";
inline constexpr const char* kAnimationSaveFilter = "*.gif|*.gif";
inline constexpr const char* kTextOpenFilter = "*.txt|*.txt|*.*|*.*";
inline constexpr const char* kTextSaveFilter = "*.txt|*.txt";

}  // namespace zra
