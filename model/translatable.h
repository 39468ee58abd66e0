// Words of the model that the window shows in its language. The model knows no Qt: it writes its
// words in German and marks each once, where it is defined, for the translation tools; the ui
// layer looks the marked words up in the program's catalogue.
//
// The marks do nothing here. lupdate reads BRAUNTRUNK_TR_NOOP as QT_TRANSLATE_NOOP and
// BRAUNTRUNK_TR_NOOP3 as QT_TRANSLATE_NOOP3 (-tr-function-alias, see i18n/translations.cmake).
// Marked texts are written in UTF-8, not with \u escapes: lupdate reads an escape on as long as
// hex digits follow ("\u00b0C" as U+0B0C), and the catalogue would hold a text never asked for.
#pragma once

/// Marks text as a word of context for the translation tools; the text itself. (Spelled as in
/// model/measured/messagetext.h, which marks the reader's messages with it.)
#define BRAUNTRUNK_TR_NOOP(context, text) text

/// Marks text with a disambiguation for the translation tools; the initializer of a
/// model::CatalogueText.
#define BRAUNTRUNK_TR_NOOP3(context, text, disambiguation)                                         \
    { text, disambiguation }

namespace model {

/// A German text of the program's catalogue with its disambiguation, which tells apart equal
/// German texts that other languages word differently ("Grad Celsius": "degree Celsius" for the
/// value 1, "degrees Celsius" for others).
struct CatalogueText {
    const char* source = "";
    const char* disambiguation = nullptr;
};

} // namespace model
