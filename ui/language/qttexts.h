// Qt's own texts (the buttons and labels of the file, print and message dialogs, the key names in
// menus) in German, as the rest of the program speaks.
#pragma once

namespace ui::language {

/// Loads Qt's German translations from Qt's translations folder into the application, once.
/// Returns false when they are not installed: Qt's dialogs then speak English, and the program
/// still starts.
bool installQtGermanTexts();

} // namespace ui::language
