#pragma once
// The program's own names and version.

namespace ombra {

inline constexpr const char* kApplicationTitle = "Ombra";
inline constexpr const char* kProgramVersion = "1.100";
inline constexpr const char* kOptionsFileName = "TRANSOPTS.INI";
inline constexpr const char* kInitialCaption = "Kova Exercise - Ombra";

}  // namespace ombra
