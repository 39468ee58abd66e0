// The messages of the reader of measured curves and of the fit, kept apart from their words so
// that the ui layer can show them in its language.
//
// A Message is a German template with numbered placeholders %1 … %9 and its arguments. The
// template is one of the program's texts: every template is written in the code inside
// BRAUNTRUNK_TR_NOOP(MessageContext spelled out, text), which does nothing here, and the
// translation tools read it as QT_TRANSLATE_NOOP (lupdate -tr-function-alias, see
// i18n/translations.cmake). An argument is a Message again: a marked text translated in its own
// right ("Zeit in Minuten", "%1 und %2"), or a literal (a line number, text from the file) shown
// as it is in every language. german() fills the placeholders with the German texts; the model's
// German strings (ReadResult::error, CoolingFit::error, the notes) are made by it.
//
// Templates are written in UTF-8, not with \u escapes: lupdate reads an escape on as long as hex
// digits follow ("\u00b0C" as U+0B0C), and the catalogue would hold a text the program never asks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Marks text as a template in context for the translation tools; the text itself.
#define BRAUNTRUNK_TR_NOOP(context, text) text

namespace model::measured {

/// The translation context of every template of the reader and the fit.
inline constexpr char MessageContext[] = "model::measured::Messages";

struct Message {
    /// The German template, written inside BRAUNTRUNK_TR_NOOP; nullptr for a literal.
    const char* text = nullptr;
    /// The arguments of the template's placeholders, %1 the first.
    std::vector<Message> args;
    /// A literal's text, the same in every language.
    std::string literal;
    /// A literal that is a number written with a decimal comma; other languages may write it with
    /// their own decimal separator.
    bool decimal = false;

    bool empty() const { return text == nullptr && literal.empty(); }
};

/// A template with its arguments.
Message message(const char* text, std::vector<Message> args = {});
/// A text shown as it is.
Message literal(std::string text);
/// A whole number.
Message literal(std::size_t number);
/// A number written with a decimal comma.
Message decimal(std::string text);

/// Fills the placeholders of text in one pass: %n (n from 1 to 9) becomes args[n − 1] where there
/// is such an argument; everything else, text inside the arguments too, stays as it is.
std::string substitute(std::string_view text, const std::vector<std::string>& args);

/// The German text of a message: its template with the German texts of its arguments.
std::string german(const Message& message);

} // namespace model::measured
