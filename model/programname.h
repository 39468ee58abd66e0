// The program's name, for the parts that have no Qt: the start of every default file name.
#pragma once

namespace model {

/// The program's name in every language.
inline constexpr char ProgramName[] = "Brauntrunk";

} // namespace model
