#pragma once
// The program's version, from the build.

namespace zra {

inline constexpr const char* kProgramVersion = ZRA_VERSION;

}  // namespace zra
