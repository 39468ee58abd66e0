// File names for the chart's "Speichern unter …": the name a typed name is saved under, and the
// name the save dialog proposes. Names are UTF-8; only ASCII letters are compared without case.
#pragma once

#include "model/cooling.h"

#include <array>
#include <string>
#include <string_view>

namespace model {

/// The extensions of the files the program saves, without the dot, in lower case: the one table
/// of them, in the order of the save dialog's types (ui::chartcommands::ChartCommands::Format).
inline constexpr std::array<std::string_view, 4> ExportExtensions{"png", "pdf", "svg", "csv"};

/// What a typed name is saved as.
struct SaveName {
    std::string fileName;  ///< the name to save under; empty when nothing is left to name a file
    std::string extension; ///< the format to save, one of ExportExtensions
    friend bool operator==(const SaveName&, const SaveName&) = default;
};

/// The name to save for a typed name when the save dialog's chosen type has chosenExtension
/// (one of ExportExtensions, in any case).
///
/// Spaces and dots at the end of the typed name are dropped first ("Kaffee." is "Kaffee"). A name
/// then ending in one of the program's own extensions, in any case ("bild.PNG"), keeps it, and
/// that extension decides the format, whatever type was chosen: the user has said what file
/// they want. Any other name gets the chosen extension added, even when it holds dots of its own
/// ("Kaffee 16.12.2026" is saved as "Kaffee 16.12.2026.csv"). An extension alone (".csv") or a
/// name ending in a folder separator leaves no file name: fileName is then empty.
SaveName saveName(std::string_view typedName, std::string_view chosenExtension);

/// The words of the proposed name. German unless the window gives those of its language: they are
/// words the program's catalogue already holds, the settings line's word for the milk
/// (WordingContext) and the milk share's unit as the sliders speak it (SpokenUnitContext).
struct FileNameWords {
    std::string_view milk = MilkTempScale.settingsWord;                        ///< "Milch"
    std::string_view percent = MilkFractionScale.spokenUnit.source;            ///< "Prozent"
    std::string_view onePercent = MilkFractionScale.spokenUnitSingular.source; ///< for 1 %
};

/// The name the save dialog proposes, without an extension: the program, the date in ISO form and
/// the milk share rounded to whole percent, "Brauntrunk 2026-12-16 Milch 33 Prozent", in English
/// "Brauntrunk 2026-12-16 Milk 33 percent". Only letters, digits, spaces and hyphens, so every
/// file system takes it: any other character of the words is left out.
std::string defaultFileName(int year, int month, int day, const SliderPositions& positions,
                            const FileNameWords& words = {});

} // namespace model
